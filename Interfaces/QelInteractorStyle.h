// The interactor style of a model view: turns the interactor's mouse and wheel
// events into camera motion (pan, orbit, zoom towards the cursor), a
// rubber-band area selection, and requests emitted as signals for the view to
// carry out (pick at a pixel, insert a primitive, a free-draw step, drawing
// snap, context menu). What a button does depends on the current tool, which
// the style holds. It owns the view's reference plane (the plane on which
// clicks become model points and in which the grid lies) and the dynamic scale
// factor that sizes the handles to the zoom, and keeps VTK's character-key
// bindings out of the views. Created with New() and reference-counted; each
// model view owns one and talks to it only through signals; the scene reads
// and sets its plane, scale factor and zoom directions through QelViewStyle.
// GUI thread only.
#pragma once

#include "Graphics/QelObjectTypes.h"
#include "Graphics/QelViewStyle.h"
#include "Graphics/QelViewTypes.h"

#include <QObject>
#include <QString>

#include <vtkInteractorStyle.h>
#include <vtkSmartPointer.h>

#include <functional>

class vtkCallbackCommand;
class vtkPlane;
class vtkProp3DCollection;
class vtkUnsignedCharArray;

class QelInteractorStyle : public QObject, public vtkInteractorStyle, public QelViewStyle
{
    Q_OBJECT
public:
    static QelInteractorStyle *New();
    vtkTypeMacro(QelInteractorStyle, vtkInteractorStyle);

    void OnMouseMove() override;
    void OnLeftButtonDown() override;
    void OnLeftButtonUp() override;
    void OnMiddleButtonDown() override;
    void OnMiddleButtonUp() override;
    void OnRightButtonDown() override;
    void OnRightButtonUp() override;
    void OnMouseWheelForward() override;
    void OnMouseWheelBackward() override;
    void Rotate() override;
    void Spin() override;
    void Pan() override;
    using vtkInteractorStyle::Dolly;
    // Zooms by factor towards the point captured by CalculateZoomParameters.
    virtual void Dolly(double factor);
    double GetMotionFactor() const { return MotionFactor; }
    void SetMotionFactor(double factor) { MotionFactor = factor; }
    // Area pick over the band rectangle; emits pickedActor when props were hit.
    virtual void Pick();
    // VTK's key bindings (reset camera, wireframe, exit, ...) do nothing here.
    void OnChar() override {}

    // A different tool becomes current (the select tool stands for the
    // current selection tool) and sets the move, rotate and mirror flags of
    // the view's actors; the same tool again does nothing.
    void SetCurrentTool(const QelTools &tool);
    QelTools GetCurrentTool() const { return currentTool; }
    // Only the object (12) and vertex (11) selection tools are taken.
    void SetCurrentSelectionTool(const QelTools &tool);
    // Scalable, rotatable, translatable, for every QelActor of the renderer.
    void SetTransformationOnActors(const bool &scalable, const bool &rotatable, const bool &translatable);
    void SetEnableViewRotation(bool enabled) { viewRotationEnabled = enabled; }
    bool IsViewRotationEnabled() const { return viewRotationEnabled; }

    // Origin first, then normal.
    void SetReferencePlaneParameter(const double *origin, const double *normal);
    vtkPlane *GetReferencePlane() const override { return referencePlane; }

    // Which wheel directions may zoom: 0 only forward (in), 1 only backward
    // (out), 2 both.
    void SetZoomControlValue(int value) override { zoomControlValue = value; }
    int GetZoomControlValue() const { return zoomControlValue; }

    float GetDynamicScaleFactor() const override { return dynamicScaleFactor; }
    void SetDynamicScaleFactor(float factor) { dynamicScaleFactor = factor; }
    void UpdateDynamicScaleFactor();
    // proportionalScalingRequested, as the handles read it.
    bool IsProportionalScalingRequested() const override { return proportionalScalingRequested; }

    // Camera focal point and position as they are now.
    void CaptureCameraSettings();
    // The model point under the event position at the focal point's depth,
    // and the camera's distance and parallel scale, for the next Dolly.
    void CalculateZoomParameters();

    // Display position of the last left press, of the last right press, and
    // the model point under the last right press.
    void GetMouseUpPosition(double *x, double *y) const;
    void GetRightMouseDownPosition(double *x, double *y) const;
    void GetRightClickPosition(double *point) const;

    void setGravityEnabled(bool enabled) { gravityEnabled = enabled; }
    bool isGravityEnabled() const { return gravityEnabled; }
    void setInteractorStyleName(const QString &name) { interactorStyleName = name; }
    QString getInteractorStyleName() const { return interactorStyleName; }

    // The model point under display pixel (x, y) on the reference plane;
    // false when the ray misses it (or there is no renderer).
    bool ModelPointAt(int x, int y, double *point) const;

    // Area pick over the band whose result is not used, then a render.
    void PickForTrim();

    // Test seam: the clock of the double-click test, in milliseconds. An
    // empty function restores the monotonic clock.
    using Clock = std::function<qint64()>;
    static void SetClock(Clock clock);

    // Shared by every view: false while a camera's view-up points below the
    // horizon, which stops the orbit tool from starting.
    static bool isOrbitEnabled;

    // Read and written directly by the owning view.
    QelTools currentTool = QEL_TOOLS_NONE;
    QelTools currentSelectionTool = QEL_TOOLS_SELECT;
    QelTools previousSelectionTool = QEL_TOOLS_SELECT;
    bool proportionalScalingRequested = false;
    double lastElevationStep = 0.1;
    bool temporaryPanMode = false;
    bool temporaryOrbitMode = false;
    bool snappingEnabled = false;

public slots:
    void ZoomIn();
    void ZoomOut();

signals:
    void drawObject(double &x, double &y, double &z, const QEL_OBJECT_TYPE &kind, bool limitsChecked);
    void ShowPositionError();
    void pickObject(const int &x, const int &y, const QelTools &tool, bool doubleClick, bool flag);
    void snapDXFObject(const int &x, const int &y, double *point, const QelTools &tool);
    void snapDistanceTape(const int &x, const int &y, double *point, const QelTools &tool);
    void pickedActor(vtkProp3DCollection *props);
    void popupMenu(const bool &show);
    void updateGrid();
    void mousePosChanged(float x, float y, float z);
    void leftUpMousePos(float x, float y, float z);
    void viewPointModified(bool orbit);
    void AddPoint(double x, double y, double z, const QEL_FREE_DRAW_OPERATIONS &operation);
    void saveZoomLevels(const double &distance, const double &parallelScale);
    void highlightObj();
    void ChangePanIcon(const int &state);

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
    // Dolly state around one zoom step by factor.
    void ZoomStep(double factor);
    // Moves a clicked point to the venue limits as the first view's type says.
    void OnObjectPosUpdate(double *point) const;
    // The model point under the cursor converted to the current distance unit.
    bool CursorPointInUnits(double *point) const;
    // Keeps world z up: watches the active camera's view-up.
    void GuardViewUp();
    static void ViewUpGuard(vtkObject *caller, unsigned long, void *, void *);
    // Rubber band.
    void SelectOn();
    void SelectOff(const bool &pick);
    void RedrawBand();
    void AreaPick(bool emitResult);
    static qint64 Now();

    int bandState = -1;
    bool bandDrawn = false;
    qint64 lastReleaseTime = 0;
    double lastReleasePosition[2] = {0.0, 0.0};
    double leftPressPosition[2] = {0.0, 0.0};
    double rightPressPosition[2] = {0.0, 0.0};
    double rightClickWorldPoint[3] = {0.0, 0.0, 0.0};
    int zoomControlValue = 2;
    float dynamicScaleFactor = 1.0f;
    bool gravityEnabled = true;
    double savedDistance = 0.0;
    double savedParallelScale = 0.0;
    double savedFocalPoint[3] = {0.0, 0.0, 0.0};
    double savedPosition[3] = {0.0, 0.0, 0.0};
    double cursorWorldPoint[3] = {0.0, 0.0, 0.0};
    double cursorCentredPosition[3] = {0.0, 0.0, 0.0};
    QString interactorStyleName;
    int wheelForwardCount = 0;
    int wheelBackwardCount = 0;
    vtkPlane *referencePlane = nullptr;
    double MotionFactor = 10.0;
    bool viewRotationEnabled = true;
    bool temporaryOrbitDragging = false;
    bool temporaryPanDragging = false;
    int selecting = 0;
    int bandStart[2] = {0, 0};
    int bandEnd[2] = {0, 0};
    vtkUnsignedCharArray *savedFrame = nullptr;
    vtkSmartPointer<vtkCallbackCommand> viewUpGuard;

    static Clock clock;
};

Q_DECLARE_METATYPE(QelTools)
Q_DECLARE_METATYPE(QEL_OBJECT_TYPE)
Q_DECLARE_METATYPE(QEL_FREE_DRAW_OPERATIONS)
