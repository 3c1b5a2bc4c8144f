// The process-wide owner of the model-space canvases: it creates and owns the
// four model views of the main window's view grid, each in a container below
// its view combo box, and the three preview views that dialogs borrow; every
// request that must reach the views (draw, refresh, listening surfaces, tool,
// cursor, camera markers) is made once here and fanned out to them. It keeps
// the current project's list of views, mirrored in the four combo boxes, and
// places the project's chosen views on the canvases. Singleton created on
// first use; GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

#include "Graphics/QelViewRequests.h"
#include "Graphics/QelViewTypes.h"

class QComboBox;
class QWidget;
class QCursor;
class QKeyEvent;
class QelActor;
class QelCameraObject;
class QelObject;
class QelModelSpaceView;
class QelProject;
class QelViewport;
class vtkActor;
class vtkRenderWindowInteractor;
class vtkRenderer;

class QelCanvasManager : public QObject, public QelViewRequests
{
    Q_OBJECT
public:
    // The parent widget is used on the first call only: it becomes the Qt
    // parent of the seven views. Views are made only where widgets can be (a
    // QApplication runs); without one the manager fans out to nothing.
    static QelCanvasManager *GetCanvasManager(QWidget *parent);
    static void DeleteCanvasManager();
    // Whether the instance exists, without creating it.
    static bool Exists() { return canvasManagerInstance != nullptr; }

    // Test seam: while a recorder is set, every request made of the manager
    // is reported to it, by name and with its arguments (pointers as
    // quintptr), before it is carried out. An empty recorder ends recording.
    using CallRecorder = std::function<void(const QString &request, const QVariantList &arguments)>;
    static void SetCallRecorder(CallRecorder recorder);

    // Display names and ids of the current project's views, in the order of
    // the combo-box entries; entry i of both describes entry i. The view
    // manager appends the id of every view it creates; the names go through
    // AddViewToComboBox and RemoveViewFromComboBox.
    QStringList viewNames;
    QStringList viewIds;
    // A view made by the view manager: its id joins viewIds.
    void AppendViewId(const QString &id) override { viewIds.append(id); }

    // ---- Views and the combo boxes (QelCanvasManagerViews.cpp).
    // Binds the project (null unbinds), makes its missing standard views,
    // rebuilds both lists and the four combo boxes from its views (unsaved
    // ones listed greyed out, not selectable) and places its chosen views.
    // The model views lose every camera marker they held (the previous
    // project need not exist any more) and take the bound project's, shown
    // or hidden as its settings say.
    void SetCurrentProject(QelProject *project);
    QelProject *GetCurrentProject() const override { return currentProject; }
    // Places the project's chosen view of each canvas on it; a canvas
    // without one gets its default (isometric, top, front, left).
    void SetViews();
    // Shows the view of that id in the model view at the position (a
    // standard view fitted to the extents); "Invalid window index " is
    // logged for a position from 4 on. Nothing for an unknown id.
    void SetViewportToCanvas(const QString &id, const QEL_CANVAS_POSITION &position) override;
    // Appends the name to viewNames and an entry to every combo box (all
    // emptied first with clear); a disabled entry cannot be chosen.
    void AddViewToComboBox(QString name, const bool &clear, const bool &disabled);
    // Takes the entry of the first equal name out of viewNames and every
    // combo box, without their signals; an unknown name changes nothing.
    void RemoveViewFromComboBox(const QString &name);
    // Renames the view and its entry in every combo box; false, nothing
    // changed, when the view manager refuses the name or the id is unknown.
    bool RenameViewPort(const QString &id, const QString &name);
    // Deletes the view (its marker leaves the model views) and its own entry
    // of both lists and the combo boxes, by its index, so an earlier view of
    // the same name keeps its entry. Nothing for an unknown id.
    void DeleteViewport(QString id) override;
    // The view of the first entry with that name, or null.
    QelViewport *GetFirstViewByName(const QString &name) const;
    // Records the camera of the visible model view at the position as a new
    // named view (a saved one gets its marker), lists it and shows it there.
    // Null when no visible view sits at the position.
    QelViewport *CaptureViewport(QString name, bool unsaved, QEL_CANVAS_POSITION position) override;
    // The visible model view at the position copies its view and live camera
    // into view (checkOrientation: the orbit rule of the view). Nothing from
    // position 4 on or without a project.
    void UpdateViewWithSettingAtCanvas(QelViewport *view, bool checkOrientation,
                                       QEL_CANVAS_POSITION position) override;
    // The widget holding the combo box and the model view of a canvas, for
    // the layout of the views panel; null from position 4 on.
    QWidget *GetParentView(const QEL_CANVAS_POSITION &position) const;
    // Whether the four-view grid is shown; setting it places every legend
    // for the layout (QelCanvasManagerPressureMaps.cpp).
    bool IsGridViewShown() const override { return gridViewShown; }
    void SetGridViewShown(const bool &shown);
    // The visible model views fit their extents.
    void ZoomToExtents();
    // The next ZoomToExtents of each visible view fits the venue limits.
    void SetZoomToAll(const bool &zoomAll);

    // ---- Camera markers (QelCanvasManagerViews.cpp); each re-renders.
    // Marker actor n goes into model view n.
    void AddViewpoint(QelCameraObject *marker) override;
    void RemoveViewpointObject(QelCameraObject *marker) override;
    // The markers of the current project's saved views back into the views.
    void RestoreViewPoints();

    // Takes on a view of the current project read from a project file (the
    // view manager made it): a view that is not standard gets its camera
    // marker; an unsaved view named "Unsaved View 1" to "Unsaved View 4"
    // becomes the current project's unsaved view of that canvas position
    // (another name is not assigned); the view is listed. Nothing without a
    // current project, for null or for another project's view.
    void InsertNewView(QelViewport *view) override;

    // The model view at a canvas position, or null from position 4 on.
    QelModelSpaceView *GetCanvas(const QEL_CANVAS_POSITION &position) const;
    // The model view at the position takes tool to when its tool is from;
    // true when it switched (never without views).
    bool SwitchCanvasTool(const QEL_CANVAS_POSITION &position, QelTools from, QelTools to) override;
    // The interactor of the model view at a canvas position, or null.
    vtkRenderWindowInteractor *GetCanvasInteractor(const QEL_CANVAS_POSITION &position) const override;

    // ---- Drawing, through the renderer (QelCanvasManagerRender.cpp); each
    // re-renders the visible views unless said otherwise.
    // Draws the current project into the four model views (re-showing drawn
    // objects with refreshDrawn, without rendering per actor with noRender),
    // then zooms the visible views to their extents when zoom is set.
    void Render(const bool &refreshDrawn, const bool &zoom, const bool &noRender) override;
    void Refresh() override;
    // Operation 1 shows a listening- or through-surface actor in the model
    // view at position view (0 to 3), only while the current project shows
    // listening surfaces; any other operation takes it out. No re-render.
    void ActOnListeningSurface(QelActor *actor, int operation, int view) override;
    // Takes the actors and labels of the current project's objects with
    // these identities (on unlocked layers) out of every model view.
    void ClearByPrimitiveIds(const std::vector<QString> &ids) override;
    // Takes the current project's objects (only the picked ones with
    // pickedOnly) and every camera marker out of the views; with surfacesToo
    // the objects' listening surfaces are deleted as well.
    void ClearViews(const bool &pickedOnly, const bool &surfacesToo) override;
    // Takes the prop out of every model view.
    void RemoveActor(vtkActor *actor) override;
    // The first imported drawing's actors rebuilt from its sublayers.
    void UpdateDXFModelVisibility(const bool &noRender);
    void UpdateSKPModelVisibility();
    // Backgrounds of the four model views from the project's dark-background
    // setting; no re-render.
    void RendererModeChange();
    // The picked objects of that layer of the current project lose their
    // highlight; the views are re-rendered.
    void ClearHighlights(QString layerName) override;
    // The object's actors into (out of) the four model views, through the
    // renderer.
    void ShowObjectInViews(QelObject *object, bool show, bool skipRender) override;

    // ---- Pressure maps and legends (QelCanvasManagerPressureMaps.cpp).
    // Nothing without a current project.
    // Draws the prediction's pressure map and the legends (sized for a
    // screenshot with forScreenshot); no re-render.
    void DisplayPressureMap(bool forScreenshot);
    // Every pressure map of the views, and with surfacesToo the prediction's
    // listening surfaces as well; the venue objects get their look back.
    void ClearPressureMap(const bool &surfacesToo) override;
    // The pressure maps of these objects, in list order; one re-render.
    void ClearPressureMapForObject(QList<QString> objectIds) override;

    // The tool of the four model views, then of the object-settings preview.
    void SetCurrentTool(const QelTools &tool);
    // The cursor of the four model views; with previewToo also the plain
    // widget cursor of the object-settings preview.
    void SetCursor(QCursor &cursor, const bool &previewToo);

    // ---- View-state requests (QelCanvasManagerRequests.cpp). Hidden views
    // are left alone where said.
    // The temporary pan (orbit) mode of the visible model views.
    void SetTemporaryPanning(const bool &on);
    void SetTemporaryOrbit(const bool &on);
    // The main window's key events, handled by each visible model view as
    // its own; null is ignored.
    void ModelSpaceViewKeyPressEvent(QKeyEvent *event);
    void ModelSpaceViewKeyReleaseEvent(QKeyEvent *event);
    // The reference grid of all four model views from the project's limits.
    void UpdateGrid();
    // The grid axes of all four model views shown or hidden.
    void UpdateAxis(bool visible);
    // All four model views re-apply their viewport's projection (the flag
    // changes nothing); then the visible ones are re-rendered.
    void UpdateProjection(const bool &unused);
    // The visible model views size the selected objects' handles to their zoom.
    void UpdateAxisIndicatorSize();
    // The vertex or face highlight leaves all four model views.
    void RemoveFaceAndVertexActor();
    // Every distance tape leaves all four model views.
    void ClearAllDistanceTapeMeasure();
    // Free drawing armed or disarmed in the model view at position 0 only.
    void freeDrawClicked(bool active);

    // Borrowed by the settings panels and insert windows; owned here.
    QPointer<QelModelSpaceView> previewForObjectSettings;
    QPointer<QelModelSpaceView> previewForBeamControl;
    QPointer<QelModelSpaceView> previewForFlownInsert;

public slots:
    void RefreshDisplay() override;

private:
    explicit QelCanvasManager(QWidget *parent);
    ~QelCanvasManager() override;

    static void Record(const QString &request, const QVariantList &arguments);
    // Re-renders the visible model views.
    void RefreshViews();
    // The four model views in position order (null where one is gone).
    QList<QelModelSpaceView *> ModelViews() const;
    // The model views shown at the moment, in position order.
    QList<QelModelSpaceView *> VisibleModelViews() const;

    // The seven views, made once by the constructor.
    void CreateViews();
    // The combo box and container of each canvas, after the views.
    void CreateCanvasContainers();
    // The visible model view at the position, or null.
    QelModelSpaceView *VisibleCanvas(QEL_CANVAS_POSITION position) const;
    // The entry at index leaves both lists and every combo box.
    void RemoveViewEntry(int index);
    // Every camera marker's actor leaves the view (renderer and pick list).
    void RemoveCameraMarkers(QelModelSpaceView *view);

    QWidget *parentWidget = nullptr;
    // Index = canvas position (0 top left .. 3 bottom right). Guarded: a
    // parent deleted first takes its views with it.
    QList<QPointer<QelModelSpaceView>> modelViews;
    // One per canvas position: the combo box row above the model view.
    QList<QPointer<QWidget>> canvasContainers;
    QList<QPointer<QComboBox>> viewComboBoxes;
    QelProject *currentProject = nullptr;
    bool gridViewShown = false;

    static QelCanvasManager *canvasManagerInstance;
    static CallRecorder callRecorder;
};
