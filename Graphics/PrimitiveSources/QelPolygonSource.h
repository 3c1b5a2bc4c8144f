// A VTK source of a right prism over a regular polygon (or over its first
// sides, closed by a chord), axis along y, with point normals for smooth
// sides and flat caps.
#pragma once

#include <vtkPolyDataAlgorithm.h>

class QelPolygonSource : public vtkPolyDataAlgorithm
{
public:
    static QelPolygonSource *New();
    vtkTypeMacro(QelPolygonSource, vtkPolyDataAlgorithm);

    vtkSetMacro(OutputPointsPrecision, int);
    vtkGetMacro(OutputPointsPrecision, int);
    vtkSetVector3Macro(Center, double);
    vtkGetVectorMacro(Center, double, 3);
    vtkSetMacro(NumOfSides, int);
    vtkSetMacro(NumOfSidesInActualPoly, int);
    vtkSetMacro(HeightOfPoly, float);
    vtkGetMacro(HeightOfPoly, float);
    vtkSetMacro(Radius, float);
    vtkGetMacro(Radius, float);

protected:
    QelPolygonSource();
    ~QelPolygonSource() override = default;

    int RequestData(vtkInformation *request, vtkInformationVector **inputs, vtkInformationVector *output) override;

    double Center[3] = {0.0, 0.0, 0.0};
    int NumOfSides = 5;
    int NumOfSidesInActualPoly = 5;
    int OutputPointsPrecision = 0;
    float HeightOfPoly = 10.0f;
    float Radius = 5.0f;

private:
    QelPolygonSource(const QelPolygonSource &) = delete;
    void operator=(const QelPolygonSource &) = delete;
};
