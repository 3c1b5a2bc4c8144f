// The one wrapper of the acoustic prediction library: every call into the
// library goes through it. Owned by the calculation singleton (QelCalculation).
// For now it holds the library's start and end and the jet colour map of the
// pressure map; the prediction inputs and results arrive with the prediction.
#pragma once

class vtkLookupTable;

class QelTeskLib
{
public:
    QelTeskLib();
    ~QelTeskLib();

    QelTeskLib(const QelTeskLib &) = delete;
    QelTeskLib &operator=(const QelTeskLib &) = delete;

    // Writes the n jet colours of the library into entries 0 .. n-1 of the
    // table (opacity 1); the table must already hold n entries.
    void getColorMap(unsigned int n, vtkLookupTable *table);
};
