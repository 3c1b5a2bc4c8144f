// The colour legend of a model view's pressure map: a VTK scalar bar whose
// colour swatches are laid out by this class; every other layout step is the
// base class's. Created with New() and reference-counted; each model view
// owns one, hidden until a pressure map is drawn. GUI thread only.
#pragma once

#include <vtkScalarBarActor.h>

class QelScalarBarActor : public vtkScalarBarActor
{
public:
    static QelScalarBarActor *New();
    vtkTypeMacro(QelScalarBarActor, vtkScalarBarActor);

protected:
    QelScalarBarActor() = default;
    ~QelScalarBarActor() override = default;

private:
    QelScalarBarActor(const QelScalarBarActor &) = delete;
    void operator=(const QelScalarBarActor &) = delete;
};
