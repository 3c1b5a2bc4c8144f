// What the scene reads from, and sets on, the interactor style of a model
// view: the view's reference plane (where clicks become model points and the
// grid lies), the dynamic scale factor that sizes the handles to the zoom,
// whether proportional scaling is asked for, and which wheel directions may
// zoom. The grid, its ruler and the objects' handles hold only an interactor
// and reach its style through Of(); the model views' style
// (Interfaces/QelInteractorStyle) implements it.
#pragma once

class vtkPlane;
class vtkRenderWindowInteractor;

class QelViewStyle
{
public:
    virtual ~QelViewStyle() = default;

    virtual vtkPlane *GetReferencePlane() const = 0;
    virtual float GetDynamicScaleFactor() const = 0;
    virtual bool IsProportionalScalingRequested() const = 0;
    // 0 only forward (in), 1 only backward (out), 2 both.
    virtual void SetZoomControlValue(int value) = 0;

    // The interactor's style when it is a model view's, else null (also for
    // a null interactor).
    static QelViewStyle *Of(vtkRenderWindowInteractor *interactor);
};
