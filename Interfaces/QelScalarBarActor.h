// The colour legend of a model view's pressure map: a VTK scalar bar whose
// colour swatches are laid out by this class; every other layout step is the
// base class's. Below the bar's colours sits a black cap (the colour of
// levels under the scale), above them a white cap (levels over it), each ten
// swatch steps long, so the table's own colours keep every swatch of the bar.
// Created with New() and reference-counted; each model view owns one,
// hidden until a pressure map is drawn. GUI thread only.
#pragma once

#include <vtkScalarBarActor.h>

class vtkPolyData;

class QelScalarBarActor : public vtkScalarBarActor
{
public:
    static QelScalarBarActor *New();
    vtkTypeMacro(QelScalarBarActor, vtkScalarBarActor);

    // The swatches as last laid out (points, quadrilaterals, cell colours).
    vtkPolyData *GetSwatchPolyData() const { return ScalarBar; }

protected:
    QelScalarBarActor() = default;
    ~QelScalarBarActor() override = default;

    void ConfigureScalarBar() override;

private:
    QelScalarBarActor(const QelScalarBarActor &) = delete;
    void operator=(const QelScalarBarActor &) = delete;
};
