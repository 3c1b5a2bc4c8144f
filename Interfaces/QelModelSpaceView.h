// One 3D/2D view of the venue model: a VTK render widget with one renderer,
// the program's interactor style, a reference grid, an axes triad, a colour
// legend for the pressure map and a cross-line marker shown while panning or
// orbiting, plus the transient actors of picking, snapping, measuring and
// trimming. The canvas manager creates the four views of the main window's
// grid and three preview views; each is a child of its Qt parent and owns
// every VTK object it creates. The style interprets the mouse; the view acts
// on its requests and reports to the main window through signals only. GUI
// thread only.
#pragma once

#include "Graphics/QelObjectTypes.h"
#include "Graphics/QelViewTypes.h"
#include "Interfaces/QelScreenShotTypes.h"

#include <QCursor>
#include <QList>
#include <QString>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkSmartPointer.h>

#include <unordered_set>
#include <vector>

class QComboBox;
class QelActor;
class QelBorderWidget;
class QelCustomMenu;
class QelCrossLineMarker;
class QelGrid;
class QelInteractorStyle;
class QelObject;
class QelProject;
class QelPropertiesTab;
class QelScalarBarActor;
class QelTrimEntity;
class QelViewport;
class vtkActor;
class vtkActor2D;
class vtkCamera;
class vtkDataSet;
class vtkImageActor;
class vtkOrientationMarkerWidget;
class QelCrossLineWidget;
class vtkProp;
class vtkProp3DCollection;
class vtkPropCollection;
class vtkRenderer;
class vtkRenderWindowInteractor;

class QelModelSpaceView : public QVTKOpenGLNativeWidget
{
    Q_OBJECT
public:
    QelModelSpaceView(QWidget *parent, const QEL_VIEW_TYPES &type);
    ~QelModelSpaceView() override;

    // Builds the axes triad in the lower-left fifth of the view.
    void CreateModelViewUCS();
    // (Re)builds the hidden pressure-map legend.
    void createColourBarActor();
    // The view's signal wiring, once, from the constructor.
    void MakeConnections();

    QEL_CANVAS_POSITION getCanvasPosition() const { return canvasPosition; }
    QEL_VIEW_TYPES GetViewportType() const { return viewType; }
    void SetViewComboBox(QComboBox *comboBox) { viewComboBox = comboBox; }
    QComboBox *GetViewComboBox() const { return viewComboBox; }
    vtkRenderer *GetCurrentRenderer() const;
    QelInteractorStyle *GetInteractorStyle() const { return interactorStyle; }
    QelViewport *GetCurrentViewSettings() const { return currentViewSettings; }
    QelGrid *GetGrid() const { return grid; }
    QelScalarBarActor *GetColourBarActor() const { return colourBarActor; }
    vtkOrientationMarkerWidget *GetAxesWidget() const;
    vtkOrientationMarkerWidget *GetCrossLineWidget() const;
    QelCrossLineMarker *GetCrossLineMarker() const { return crossLineMarker; }
    // The name also goes to the interactor style; the preview names change
    // how the view handles tools and keys.
    void setModelspaceViewName(const QString &name);
    QString getModelspaceViewName() const { return modelspaceViewName; }

    // ---- Camera, viewport and zoom (QelModelSpaceViewCamera.cpp).
    // Stores the canvas position; with an active project also creates the
    // reference grid and puts the camera of the view type on. False without
    // a project.
    bool InitializeCanvas(QEL_CANVAS_POSITION position);
    // Puts the current viewport's camera, or without one the default camera
    // of the view type, on the renderer's camera; the project's projection
    // setting applies to viewports only.
    void UpdateViewPort(vtkRenderer *renderer, bool unused = false);
    // Takes the project's projection setting over (the flag changes nothing).
    void UpdateProjection(const bool &unused);
    // Shows the viewport and selects its entry in the view combo box. Null
    // unbinds: the view lets go of its viewport (its project's views may be
    // about to go) and the combo box shows no entry; the camera stays.
    void SetViewportSettings(QelViewport *viewport);
    // Copies the live camera into the viewport. With checkOrientation a
    // camera turned off every axis marks the viewport a perspective one and
    // is pushed far out along the view's axis, once; back on an axis it
    // loses the mark. Nothing for null.
    void ReflectCameraSettingsInViewObj(QelViewport *viewport, bool checkOrientation);
    // A new viewport (the caller's) with the current viewport's settings and
    // the live camera; null without a current viewport.
    QelViewport *GetCapturedViewSettings();
    // The next ZoomToExtents shows the venue limits, once.
    void setZoomAll(bool zoom) { zoomAll = zoom; }
    // Fits every object, or the venue limits (an empty project, or after
    // setZoomAll), into the view.
    void ZoomToExtents();
    // Centres the box (xmin, xmax, ymin, ymax, zmin, zmax) in the view and,
    // under parallel projection, zooms it and a 2-pixel margin to fill the
    // tighter direction. The camera first takes in every visible prop of
    // the view, or with boxOnly the box alone (a preview fits its object,
    // never the grid beside it).
    void ApplyZoomLimits(double *bounds, bool boxOnly = false);
    // Display width and height of the box in whole pixels; its display
    // extent stays in boundingBoxLimits.
    void GetWidthAndHeightOfBoundingBox(double *bounds, int *width, int *height);
    // Widens boundingBoxLimits by the display position of one world point.
    void GetDisplayPoints(double x, double y, double z);
    // The interaction tool; the object-settings preview takes the four
    // navigation tools only. The cross-line marker shows for pan and orbit.
    void SetCurrentTool(const QelTools &tool);
    QelTools GetCurrentTool() const;
    // The picked objects of that layer lose their highlight, and the view its
    // picked actor and vertex marker.
    void ClearHighlighetedObjectsOnLayer(QString layerName);
    // Sizes the selected objects' handles to the zoom (not in the previews
    // of object settings and beam control), then renders.
    void UpdateSelectedObjects();
    void UpdateAxis(bool visible);
    // Adds the actor to the renderer and the pick list once; canvas 0
    // reports a scene object's actor with actorAdded.
    void AddActor(vtkActor *actor, const bool &resetCamera, const bool &noRender);

    // ---- View commands (QelModelSpaceViewCommands.cpp).
    // Every highlight of the view and of the project's actors goes.
    void ClearHighlighetedPrimitives();
    // Takes the actor out of the renderer and the pick list (its handle off);
    // canvas 0 reports a scene object's actor with actorRemoved.
    void RemoveActor(vtkActor *actor);
    // As RemoveActor for each of the actors and RemoveVtkProp for each of the
    // props, in one pass over the renderer's props and the pick list, so
    // that clearing a large project costs its size and not its square.
    void RemoveActors(const std::vector<vtkActor *> &actors, const std::vector<vtkProp *> &props);

    // ---- Preview canvases (QelModelSpaceViewPreview.cpp).
    // Puts the camera of the project's first view (fourth with
    // useFourthView) on the renderer, always parallel, and fits the bounds;
    // zoomIn then goes four times closer. Nothing without a project or view.
    void ResetPreviewCanvas(vtkRenderer *renderer, double *bounds, bool useFourthView, bool zoomIn);
    // Takes the vertex or face highlight out, then renders.
    void ClearFaceAndVertexActor();
    // Keeps and applies the normal cursor; the cross-line marker shows while
    // canvas 0 pans or orbits.
    void SetCursor(QCursor &newCursor);

    // ---- Screenshots (QelModelSpaceViewCapture.cpp). A capture blocks the
    // GUI thread while it writes. It returns false, with the reason in error
    // when one is given and in the log, when nothing was written; an existing
    // file at the target is then left as it was. Intermediate images live in
    // the program's private temporary folder, never beside the target.
    // The page frame in the view (created on first show), or hidden.
    void ToggleExportOverlayLines(const bool &show, const bool &portrait, QelScreenShotSize size);
    // The frame: the window's height less 10 pixels, with the page's aspect
    // ratio; out (width, height) is left alone for the view size (0).
    void CalculateExportPixel(int *out, QelScreenShotSize size, const bool &portrait);
    // Keeps the window size in old and sets the window to the page in pixels
    // at the window's DPI.
    void ResizeRenderWindow(QelScreenShotSize size, int *old, const bool &portrait);
    // This view to path as PNG or JPG (at 1, 2, 4 or 8 times the window,
    // tagged with the resolution unless forPreview), PDF, EPS or SVG; fitted
    // to the page of size while the project shows the export overlay. An EPS
    // or SVG target whose suffix is not "eps" or "svg" (any case) gets the
    // format's suffix in place of its own. name is not used.
    bool SaveScreenshot(const QString &path, QEL_IMAGE_TYPES type, const bool &forPreview,
                        const bool &includePalette, const QString &name, bool includeWatermark,
                        QelScreenShotSize size, QelExportResolution resolution, const bool &portrait,
                        QString *error = nullptr);
    // The listed views (1 to 4, canvas positions 0 to 3) composed into one
    // 1189 x 674 raster image, in the format of path's suffix. The two ints
    // are not used.
    bool SaveMultipleScreenShots(const QString &path, const QList<int> &views, QEL_IMAGE_TYPES type, int, int,
                                 const bool &includePalette, bool includeWatermark, QelExportResolution resolution,
                                 QelScreenShotSize size, const bool &portrait, QString *error = nullptr);
    // The faint logo over the view, drawn by a second renderer on layer 1.
    void AddImageActor(const bool &resetCamera);
    void RemoveImageActor();
    bool HasImageActor() const;
    QelBorderWidget *GetBorderWidget() const { return borderWidget; }

    // ---- Props (QelModelSpaceViewProps.cpp), for the canvas manager, the
    // renderer, the object panels and the insert dialogs.
    // 2D actors (text, legends) go to the renderer's 2D layer, others to its props.
    void AddVtkProp(vtkProp *prop);
    void RemoveVtkProp(vtkProp *prop);
    // Shows or hides the pressure-map legend.
    void ShowColorBar(const bool &show);

    // ---- Picking and selection (QelModelSpaceViewPicking.cpp). A click or a
    // band acts on the active project's selection as the current tool says.
    // The scene actor under display pixel (x, y): an exact pick among the
    // pick list first; then, in the default (wireframe) representation only,
    // a 12 x 12 pixel box, whose find counts only when the object's outline
    // crosses the box (or acceptWithoutOutline). Drawings are never found by
    // the box. Null without a project.
    QelActor *PickActor(const int &x, const int &y, bool acceptWithoutOutline);
    // Whether an outline segment of the object, projected to the display,
    // crosses an edge of the box with corners (x1, y1) and (x2, y2).
    bool isIntersecting(QelObject *object, int *corner1, int *corner2);
    // Keeps the first count points of a poly data; the cells stay.
    static void RetrieveOriginalPolyData(vtkDataSet *data, int count);
    // A copy of the object's data cut down to its own outline points, ours to
    // release; closed tells whether the outline has a closing segment.
    static vtkSmartPointer<vtkDataSet> OutlineCopy(QelObject *object, bool &closed);
    // ---- Snapping and the distance tape (QelModelSpaceViewSnapping.cpp,
    // QelModelSpaceViewTape.cpp). None of these renders by itself.
    // The text at the centre of the snap marker; nothing without one.
    void SnapPointIndication(QString text);
    // The next DXF drawing actor of the candidate props after the one last
    // snapped to, or null.
    QelActor *GetNextDXFProp();
    // Drawing snap on or off; off takes a shown snap marker away at once.
    void OnSnappingToolClick(bool on);

    // ---- Keyboard, wheel and temporary navigation (QelModelSpaceViewKeys.cpp).
    // False in the previews: keys are then ignored, except that releasing
    // Control is still reported.
    void SetAcceptKeyPress(bool accept) { acceptKeyPress = accept; }
    // The temporary pan (orbit) mode and cursor of all four model views;
    // this view shows its cross-line marker while the mode is on.
    void setTempPanSettings(bool on, QCursor cursor);
    void setTempOrbitSettings(bool on, QCursor cursor);
    // This view's style only, for keys the main window handles itself.
    void SetTemporaryPanning(bool on);
    void SetTemporaryOrbit(bool on);

public slots:
    void onPickPrimitive(const int &x, const int &y, const QelTools &tool, bool doubleClick,
                         bool acceptWithoutOutline);
    void onActorPicked(vtkProp3DCollection *props);
    void highlightObj();
    // The pair trim of the Trim button: 0 ready, else the code of the
    // refusal shown (the tools enabled again and the select tool chosen).
    int PrepareForTrim(QelActor *first, QelActor *second);
    // The object clicked in the geometry table as the second operand of a
    // subtraction the project holds.
    void subtractSelectedObject(QelObject *object);
    // ---- Placing by click (QelModelSpaceViewPlacing.cpp). A shown snap
    // marker's centre wins over the given point.
    void AddPrimitive(double &x, double &y, double &z, const QEL_OBJECT_TYPE &kind, bool usePanelValues);
    void AddPointToFreeDraw(double x, double y, double z, const QEL_FREE_DRAW_OPERATIONS &step);
    void ShowPositionErrorMessage();
    void onSnapDXFObject(const int &x, const int &y, double *point, const QelTools &tool);
    void onSnapDistanceMeasure(const int &x, const int &y, double *point, const QelTools &tool);
    // The first point after a clear starts a tape; the second draws it.
    void CalculateDistanceAndRenderActor(double *point);
    void ClearAllDistanceTapeActors();
    // ---- Mirror, align, cut, copy and paste (QelModelSpaceViewClipboard.cpp).
    // The axis setters act at once; the flip only changes the next mirror.
    void MirrorAlongXAxis();
    void MirrorAlongYAxis();
    void MirrorAlongZAxis();
    void FlipMirroredObject();
    // A mirror image of the selected object, which then becomes the picked one.
    void MirrorObject();
    void AlignOnXAxis();
    void AlignOnYAxis();
    void AlignOnZAxis();
    // The picked objects line up with the object of the picked actor.
    void AlignObjects();
    void CutOperation();
    void CopyOperation();
    // Pastes around the point of the last right click.
    void PasteOperation();

signals:
    void RefreshCanvas();
    void selectTool(QelTools tool);
    void subtractResult(int result);
    void LoadFreeDrawPointsSignal(std::vector<float> &points);
    void HighlightInsertedObject();
    void RenderObject(bool zoom);
    void escKeyPress();
    // Asks the main window for the cutter of the single trim (setSingleTrimActor).
    void singleTrim();
    // Answered by the main window with its properties tab; null unconnected.
    QelPropertiesTab *getPrimitiveProperties();
    void AddPointSignal(double x, double y, double z, const QEL_FREE_DRAW_OPERATIONS &step);
    void controlKeyPress();
    void controlKeyRelease();
    void deletePress();
    void startPrediction();
    void clearPrediction();
    void clearAllInventorySelections();
    void clearAdvancedPropsModelView();
    void RefreshAdvancedProperties(const bool &refresh);
    void onGroupSignal();
    void onUnGroupSignal();
    void CuboidInsertSignal();
    void CylinderInsertSignal();
    void TrapezoidInsertSignal();
    void HalfOctagonInsertSignal();
    void RectangleInsertSignal();
    void EllipseInsertSignal();
    void enableToolsForOS(const bool &enable);

private:
    // A marker of point id of the actor's input, moved by the actor's user
    // transform: a new actor (the caller's) of one vertex.
    static QelActor *NewPointMarker(vtkActor *actor, long long id, double pointSize, const double *colour);
    static void ReleaseMarker(vtkRenderer *renderer, QelActor *&marker);
    void RemoveSnapMarker();
    // The centre of the shown snap marker into point; false without one.
    bool SnapMarkerCentre(double *point) const;
    // A one-label pipeline at point for a 2D actor.
    static void ShowLabel(vtkActor2D *label, const double *point, const QString &text, bool fullStyle);
public slots:
    // Rebuilds the reference grid after a camera change.
    void UpdateGrid();
    // Stores the zoom in the current viewport unless it is a standard view.
    void UpdateZoomLevel(const double &distance, const double &parallelScale);
    void onViewPointModified(bool orbit);
    void ChangePanIcon(const int &state);
    void onMouseUpPosChanged(float x, float y, float z);
    // The view combo box: shows the viewport listed at that index. Leaving
    // an unsaved view for a saved one reports it for deletion first; a
    // standard view is zoomed to the extents.
    void onViewportComboChanged(int index);

signals:
    void viewPointModified(const QelViewport *viewport, bool orbit, QEL_CANVAS_POSITION position);
    void viewPointChangedInCombo(const QelViewport *viewport, QEL_CANVAS_POSITION position);
    void deleteUnsavedView(QEL_CANVAS_POSITION position);
    void actorAdded(QelActor *actor);
    void actorRemoved(QelActor *actor);
    // Around the actorRemoved reports of one removal of several actors, so
    // a listener may take its rows out together.
    void actorRemovalsBegun();
    void actorRemovalsEnded();
    void objectsHighlighted();

public:
    // ---- Context menu (QelModelSpaceViewMenu.cpp).
    // The menu of a right click for the current tool, selection, settings
    // and layers, a child of the view that the caller releases; null when
    // no menu is due (no project, or a tool without one). showNow is the
    // request's: the alignment entries answer a pick, which does not ask to
    // show. showAtOnce tells that the menu is shown whatever the request
    // says (the alignment and free-draw menus).
    QelCustomMenu *BuildContextMenu(bool showNow, bool &showAtOnce);

    QelObject *getSelectedObject() const { return selectedObject; }
    void setSelectedObject(QelObject *object) { selectedObject = object; }
    QelActor *getSingleTrimActor() const { return singleTrimActor; }
    void setSingleTrimActor(QelActor *actor) { singleTrimActor = actor; }
    bool IsFreeDrawActive() const { return freeDrawActive; }

    // ---- Trim (QelModelSpaceViewTrim.cpp).
    // The pair preparation: 0 pieces shown, else the refusal's code (27
    // grouped, 39 missing, 40 3D, 41 no crossing, 42 layers, 43 already
    // prepared, 44 not in the plane z = 0).
    int EnableTrimmableObjects(QelActor *first, QelActor *second);
    // The single preparation against the cutter: true when ready.
    bool EnableTrimForSingleObj(QelActor *cutting);
    // The next candidate of the area pick for the cutter; null at the end.
    QelActor *GetNextTrimmableVTKProp(QelActor *cutting);
    // Applies the prepared trim, or with cancel brings every source back.
    void FinaliseTrim(bool cancel);
    // Every piece out of the renderer and released.
    void ClearTrimEntityList();
    int GetTrimPieceCount() const { return int(trimEntities.size()); }
    // The outlines the kept pieces make: chained where they meet (x and y
    // within 1e-5), each closed when its ends meet, without repeated points.
    static void TrimOutlines(const std::vector<QelTrimEntity *> &pieces, std::vector<std::vector<float>> &outlines,
                             std::vector<bool> &closed);

public slots:
    // Builds the context menu and, when asked to or when the menu is one
    // that shows itself, pops it up at the cursor; it is released once it
    // hides (or at once when it is not shown).
    void MouseEvent(const bool &showNow);

    // ---- Menu commands (QelModelSpaceViewCommands.cpp). Most of them only
    // raise the signal by which the main window runs the same command as
    // from its toolbars; the action's checked state is ignored.
    void OnEditLoudSpeakerContextMenuClick(bool checked = false);
    void OnEditMicContextMenuClick(bool checked = false);
    void OnEditPrimitiveContextMenuClick(bool checked = false);
    void OnCameraContextMenuClick(bool checked = false);
    void OnHideCentreLinesContextMenuClick(bool checked = false);
    void OnShowCentreLinesContextMenuClick(bool checked = false);
    void OnGeometryClick();
    void OnGeometryContextMenuClick(bool checked = false);
    void OnMultilevelVisualAidClick(bool checked = false);
    void OnSelectContextMenuClick(bool checked = false);
    void OnScaleContextMenuClick(bool checked = false);
    void OnRotateContextMenuClick(bool checked = false);
    void OnPlaceholderContextMenuClick(bool checked = false);
    void OnPanContextMenuClick(bool checked = false);
    void OnAlignContextMenuClick(bool checked = false);
    void OnOrbitContextMenuClick(bool checked = false);
    void OnZoomInContextMenuClick(bool checked = false);
    void OnZoomOutContextMenuClick(bool checked = false);
    void OnZoomToExtentsContextMenuClick(bool checked = false);
    void OnDistanceTapeMeasureContextMenuClick(bool checked = false);
    void OnExtrudeContextMenuClick(bool checked = false);
    void OnTrimContextMenuClick(bool checked = false);
    void OnOffsetContextMenuClick(bool checked = false);
    void OnUnionContextMenuClick(bool checked = false);
    void OnIntersectContextMenuClick(bool checked = false);
    void OnSubtractContextMenuClick(bool checked = false);
    void OnShowMaxSPLContextMenuClick(bool checked = false);
    void OnExportLoudspeakerDataContextMenuClick(bool checked = false);
    void OnExportRiggingReportContextMenuClick(bool checked = false);
    // The insert dialogs open at the snap marker's centre, else at the
    // right-click point.
    void OnLoudSpeakerContextMenuClick(bool checked = false);
    void OnMicrophoneContextMenuClick(bool checked = false);
    // A primitive at the right-click point, then picked as the selection.
    void OnCuboidPrimitiveClick(bool checked = false);
    void OnCylinderPrimitiveClick(bool checked = false);
    void OnTrapezoidPrimitiveClick(bool checked = false);
    void OnHalfOctagonPrimitiveClick(bool checked = false);
    void OnRectanglePrimitiveClick(bool checked = false);
    void OnEllipsePrimitiveClick(bool checked = false);
    // A free drawing started at the right-click point.
    void OnFreeDrawClick(bool checked = false);
    // The free drawing ends closed or open; every view returns to the select tool.
    void CloseGeometry();
    void StopFreeDraw();
    void UpdateSelectTool();
    void UpdateSetSelectVertex();
    // Every call flips the layer-colour display, whatever the argument.
    void OnDisplayLayerColors(bool checked = false);
    void freeDrawClicked(bool active) { freeDrawActive = active; }

signals:
    void EditLoudSpeakerSignal();
    void EditMicSignal();
    void EditPrimitiveSignal();
    void ShowCameraSignal(QEL_CANVAS_POSITION position);
    void ShowHideCentreLinesSignal(bool show);
    void ShowGeometrySignal();
    void ShowMultilevelVisualAidSignal();
    void SelectSignal();
    void ScaleSignal();
    void RotateSignal();
    void ArraySignal();
    void PanSignal();
    void AlignSignal();
    void OrbitSignal();
    void ZoomInSignal();
    void ZoomOutSignal();
    void ZoomToExtentsSignal();
    void DistanceTapeMeasureSignal();
    void ExtrudeSignal();
    void TrimSignal();
    void OffsetSignal();
    void UnionSignal();
    void IntersectSignal();
    void SubtractSignal();
    void ShowMaxSPLSignal();
    void ShowLoudspeakerDataSignal();
    void ExportRiggingReportSignal();
    void ShowInsertLoudspeakerSignal();
    void ShowMicrophoneSignal();
    // The point for the next loudspeaker (false) or microphone (true) insertion.
    void loudSpeakerPosition(double &x, double &y, double &z, bool microphone);
    void UpdateProperties(QEL_OBJECT_TYPE kind);
    void showPropertiesTabOnPrimitivesClick();
    void FreeDrawInsertSignal();
    void EnableToolsAndMenus(const bool &enable);
    void clearSplValues();

private:
    // The menu's insertion steps: the object at the right-click point, then
    // the pick under the right press that makes it the selection.
    void InsertPrimitiveAtRightClick(QEL_OBJECT_TYPE kind);
    void PickAtRightPress();
    void FinishFreeDraw(QEL_FREE_DRAW_OPERATIONS step);
    // Trim steps: piece actors, the held pick, a refusal, the apply.
    void AddTrimPieceActors();
    void SetTrimmableProps(vtkProp3DCollection *props);
    void RefuseTrim(const QString &warning);
    void ApplyTrim(QelProject *project, bool single);
    void TakeBackCutter();
    // The prop into the renderer once, without the renderer's walk of its
    // props where the prop shows it is not there (QelModelSpaceViewProps.cpp).
    void AddToRenderer(vtkProp *prop);
    // What the view keeps of an actor it no longer shows goes, and canvas 0
    // reports a scene object's actor with actorRemoved.
    void ForgetActor(vtkActor *actor);

public:
    // ---- Drawing (QelModelSpaceViewFrames.cpp).
    // Asks for one frame of this view once control is back in the event
    // loop. One command changes tools, cursors, cameras and actors many times
    // over, in every view: each asked for its own frame before, so a project
    // switch drew some 170 frames where one per view shows the same. A paint
    // or grab of the view, and any render in between, draws the asked-for
    // frame; a hidden view draws it when it is painted again. With
    // resetClippingRange the camera's clipping range is fitted to the scene
    // again just before the frame.
    void RequestRender(bool resetClippingRange = false);
    // Draws an asked-for frame now (nothing when none is pending or the view
    // is hidden).
    void FlushRender();
    bool IsRenderPending() const { return renderPending; }
    // For code that holds only an interactor (VTK widgets, markers): asks
    // the model view drawing through it for a frame, or draws at once when
    // the interactor belongs to no model view.
    static void RequestRenderOf(vtkRenderWindowInteractor *viewInteractor);

protected:
    // Draws a pending frame first, so that a paint or a grab never shows an
    // older picture than the scene holds.
    void paintGL() override;
    // Double clicks are told apart by the interactor style itself.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Keys and the wheel stay with the view (QelModelSpaceViewKeys.cpp).
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class ModelViewTestAccess;

    // The render window began a frame: an asked-for frame is met by it.
    void RenderStarted();
    // The view answers RequestRenderOf for its render window (or no more).
    void RegisterRenderWindow(bool add);
    // The vertex marker out of the renderer and deleted.
    void RemoveVertexHighlight();
    // The temporary orbit (or pan) flag and the cursor of the four model
    // views; this view's cross-line marker shows while it is on.
    void ApplyTemporaryMode(bool orbit, bool on, const QCursor &cursor);
    // The picked actor lets go and the vertex marker goes; then reported
    // (objectsHighlighted) and rendered.
    void ReleaseViewHighlights();
    // The fixed camera every placement starts from: parallel, scale 10,
    // distance 40, no turn.
    static void ResetCameraDefaults(vtkCamera *camera);
    // Position, view-up, focal point, azimuth and parallel scale of the viewport.
    static void PlaceCamera(vtkCamera *camera, const QelViewport &viewport);

    bool vertexHighlighted = false;
    bool distanceTapeCleared = true;
    bool zoomAll = false;
    bool snapMarkerShown = false;
    bool mirrorFlipped = true;
    bool lastPrimitiveAdded = false;
    bool acceptKeyPress = true;
    bool renderPending = false;
    bool renderFlushQueued = false;
    bool renderResetsClipping = false;
    unsigned long renderStartObserver = 0;
    int trimCandidateCount = 0;
    int trimRejectReason = 3;
    QComboBox *viewComboBox = nullptr;
    float mouseUpPosition[3] = {0.0f, 0.0f, 0.0f};
    double distanceTapeStart[3] = {0.0, 0.0, 0.0};
    double boundingBoxLimits[4] = {0.0, 0.0, 0.0, 0.0};
    QString modelspaceViewName;
    vtkSmartPointer<vtkRenderer> currentRenderer;
    vtkSmartPointer<vtkRenderer> logoRenderer;
    vtkSmartPointer<vtkImageActor> logoImageActor;
    vtkSmartPointer<vtkPropCollection> pickList;
    // What pickList holds, for a look-up without a walk of the list.
    std::unordered_set<vtkProp *> pickListed;
    vtkActor *snappedProp = nullptr;
    vtkActor2D *snapLabelActor = nullptr;
    vtkActor *distanceTapeLineActor = nullptr;
    vtkActor2D *distanceTapeLabelActor = nullptr;
    vtkProp3DCollection *trimmableProps = nullptr;
    vtkPropCollection *dxfCandidateProps = nullptr;
    QelActor *vertexHighlightActor = nullptr;
    QelActor *distanceTapeStartMarker = nullptr;
    QelActor *distanceTapeEndMarker = nullptr;
    QelActor *distanceTapeHoverMarker = nullptr;
    vtkActor *trimPreviewActor = nullptr;
    QEL_VIEW_TYPES viewType;
    QEL_CANVAS_POSITION canvasPosition = QEL_CANVAS_POSITION_FIRST;
    int alignAxis = 0;
    std::vector<QelTrimEntity *> trimEntities;
    std::vector<QelActor *> trimmableActors;
    QelInteractorStyle *interactorStyle = nullptr;
    QelGrid *grid = nullptr;
    QelViewport *currentViewSettings = nullptr;
    QelActor *currentActor = nullptr;
    QelActor *currentDXFProp = nullptr;
    // Named apart from QWidget::cursor(), which it would hide.
    QCursor viewCursor;
    QelBorderWidget *borderWidget = nullptr;
    QelObject *selectedObject = nullptr;
    QelActor *singleTrimActor = nullptr;
    bool temporaryPanActive = false;
    vtkSmartPointer<vtkOrientationMarkerWidget> axesWidget;
    QelScalarBarActor *colourBarActor = nullptr;
    bool freeDrawActive = false;
    QelCrossLineMarker *crossLineMarker = nullptr;
    vtkSmartPointer<QelCrossLineWidget> crossLineWidget;
    int wheelDelta = 0;
    QEL_Mirror_Axis mirrorAxis = QEL_MIRROR_X;
};
