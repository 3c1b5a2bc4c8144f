// The interactor style of a model view: owns the view's reference plane (the
// plane on which clicks become model points and in which the grid lies), zooms
// with the mouse wheel towards the cursor within the limits the grid sets, and
// keeps VTK's character-key bindings out of the views. Created with New() and
// reference-counted; each model view owns one. GUI thread only.
#pragma once

#include <QObject>

#include <vtkInteractorStyle.h>

class vtkPlane;

class QelInteractorStyle : public QObject, public vtkInteractorStyle
{
    Q_OBJECT
public:
    static QelInteractorStyle *New();
    vtkTypeMacro(QelInteractorStyle, vtkInteractorStyle);

    void OnMouseWheelForward() override;
    void OnMouseWheelBackward() override;
    using vtkInteractorStyle::Dolly;
    // Zooms by factor towards the point captured by CalculateZoomParameters.
    virtual void Dolly(double factor);
    double GetMotionFactor() const { return MotionFactor; }
    void SetMotionFactor(double factor) { MotionFactor = factor; }
    // VTK's key bindings (reset camera, wireframe, exit, ...) do nothing here.
    void OnChar() override {}

    // Origin first, then normal.
    void SetReferencePlaneParameter(const double *origin, const double *normal);
    vtkPlane *GetReferencePlane() const { return referencePlane; }

    // Which wheel directions may zoom: 0 only forward (in), 1 only backward
    // (out), 2 both.
    void SetZoomControlValue(int value) { zoomControlValue = value; }
    int GetZoomControlValue() const { return zoomControlValue; }

    float GetDynamicScaleFactor() const { return dynamicScaleFactor; }
    void SetDynamicScaleFactor(float factor) { dynamicScaleFactor = factor; }
    void UpdateDynamicScaleFactor();

    // Camera focal point and position as they are now.
    void CaptureCameraSettings();
    // The model point under the event position at the focal point's depth,
    // and the camera's distance and parallel scale, for the next Dolly.
    void CalculateZoomParameters();

signals:
    void viewPointModified(bool orbit);
    void saveZoomLevels(const double &distance, const double &parallelScale);
    void updateGrid();

protected:
    QelInteractorStyle();
    ~QelInteractorStyle() override;

private:
    QelInteractorStyle(const QelInteractorStyle &) = delete;
    void operator=(const QelInteractorStyle &) = delete;

    // Counts one wheel event; after quietEvents more, zooms in (direction 1)
    // or out (-1) when allowed and starts counting again.
    void WheelEvent(int &count, int quietEvents, double direction, bool allowed);
    void PanToPoint(double ratio, bool parallel);

    int zoomControlValue = 2;
    float dynamicScaleFactor = 1.0f;
    double savedDistance = 0.0;
    double savedParallelScale = 0.0;
    double savedFocalPoint[3] = {0.0, 0.0, 0.0};
    double savedPosition[3] = {0.0, 0.0, 0.0};
    double cursorWorldPoint[3] = {0.0, 0.0, 0.0};
    double cursorCentredPosition[3] = {0.0, 0.0, 0.0};
    int wheelForwardCount = 0;
    int wheelBackwardCount = 0;
    vtkPlane *referencePlane = nullptr;
    double MotionFactor = 10.0;
};
