// A VTK source of a flat ellipse in a plane of constant z: its outline as line
// segments and its area as one polygon, with point normals. The semi-major
// axis runs along x, the semi-minor along y, whatever their lengths.
#pragma once

#include <vtkPolyDataAlgorithm.h>

class QelEllipseSource : public vtkPolyDataAlgorithm
{
public:
    static QelEllipseSource *New();
    vtkTypeMacro(QelEllipseSource, vtkPolyDataAlgorithm);

    vtkSetMacro(SemiMajorAxisLength, double);
    vtkGetMacro(SemiMajorAxisLength, double);
    vtkSetMacro(SemiMinorAxisLength, double);
    vtkGetMacro(SemiMinorAxisLength, double);
    vtkSetVector3Macro(Center, double);
    vtkGetVectorMacro(Center, double, 3);
    vtkSetClampMacro(NumberOfSteps, int, 2, 1024);
    vtkGetMacro(NumberOfSteps, int);

    // Gives mesh the point normals that vtkPolyDataNormals (point normals,
    // no splitting, consistent and auto-oriented) computes for it, without
    // the filter, where mesh is one polygon in a plane of constant z of
    // which every point is a corner once: each corner then carries the
    // polygon's own normal, and the filter's search for a polygon facing
    // along x, which would turn it, finds none. False, with mesh as it was,
    // for any other mesh (the filter is then needed).
    static bool FlatOutlineNormals(vtkPolyData *mesh);

protected:
    QelEllipseSource();
    ~QelEllipseSource() override = default;

    int RequestData(vtkInformation *request, vtkInformationVector **inputs, vtkInformationVector *output) override;

    double SemiMajorAxisLength = 1.0;
    double SemiMinorAxisLength = 0.5;
    int NumberOfSteps = 90;
    double Center[3] = {0.0, 0.0, 0.0};

private:
    QelEllipseSource(const QelEllipseSource &) = delete;
    void operator=(const QelEllipseSource &) = delete;
};
