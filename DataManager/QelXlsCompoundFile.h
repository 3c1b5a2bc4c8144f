// The compound-file container of an .xls workbook (version 3, 512-byte
// sectors) holding one stream, "Workbook". The writer pads a stream under
// the 4,096-byte cut-off to that size, so the container never needs a mini
// stream; the reader takes back exactly that layout, checks every sector
// number, chain and size against the bytes it was given, and refuses
// anything else with a message. Static operations only.
#pragma once

#include <QByteArray>
#include <QString>

class QelXlsCompoundFile
{
public:
    QelXlsCompoundFile() = delete;

    static constexpr int kSectorSize = 512;
    static constexpr int kMiniStreamCutoff = 4096;

    // The container's bytes for the given workbook stream.
    static QByteArray Build(const QByteArray &workbookStream);
    // The workbook stream of a container, with its padding; false with a
    // fault for anything Build does not write.
    static bool ExtractWorkbook(const QByteArray &file, QByteArray *stream, QString *fault);
};
