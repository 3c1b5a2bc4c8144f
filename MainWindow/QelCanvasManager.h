// The process-wide owner of the model-space canvases: it creates and owns the
// four model views of the main window's view grid and the three preview views
// that dialogs borrow; every request that must reach the views (draw, refresh,
// listening surfaces, tool, cursor) is made once here and fanned out to them.
// Singleton created on first use; GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

#include "Interfaces/QelViewTypes.h"

class QWidget;
class QCursor;
class QelActor;
class QelObject;
class QelModelSpaceView;
class QelProject;
class QelViewport;
class vtkActor;
class vtkRenderer;

class QelCanvasManager : public QObject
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
    // manager appends the id of every view it creates.
    QStringList viewNames;
    QStringList viewIds;

    // Takes on a view read from a project file (the view manager made it):
    // a view that is not standard gets its camera marker; an unsaved view
    // named "Unsaved View 1" to "Unsaved View 4" becomes the current
    // project's unsaved view of that canvas position (another name is not
    // assigned). Nothing without a current project or for null.
    void InsertNewView(QelViewport *view);

    // The model view at a canvas position, or null from position 4 on.
    QelModelSpaceView *GetCanvas(const QEL_CANVAS_POSITION &position) const;
    // The model view at the position takes tool to when its tool is from;
    // true when it switched (never without views).
    bool SwitchCanvasTool(const QEL_CANVAS_POSITION &position, QelTools from, QelTools to);

    void SetCurrentProject(QelProject *project) { currentProject = project; }
    QelProject *GetCurrentProject() const { return currentProject; }

    // Draws the current project into every model view and re-renders the
    // visible views (zooming them to their extents when zoom is set).
    void Render(const bool &refreshDrawn, const bool &zoom, const bool &noRender);
    void Refresh();
    // Operation 1 shows a listening- or through-surface actor in the model
    // view at position view (0 to 3), only while the current project shows
    // listening surfaces; any other operation takes it out of that view.
    void ActOnListeningSurface(QelActor *actor, int operation, int view);
    // Takes the actors and labels of the current project's objects with
    // these identities out of every model view, then re-renders.
    void ClearByPrimitiveIds(const std::vector<QString> &ids);
    // Takes the rendered objects of the current project (only the picked
    // ones with pickedOnly) out of every model view, then re-renders; the
    // next Render draws them again. surfacesToo is handed on for the
    // listening surfaces, which the views do not draw yet.
    void ClearViews(const bool &pickedOnly, const bool &surfacesToo);
    // Takes the actor out of every model view, then re-renders.
    void RemoveActor(vtkActor *actor);
    // The picked objects of that layer of the current project lose their
    // highlight; the views are re-rendered.
    void ClearHighlights(QString layerName);

    // ---- Pressure maps (QelCanvasManagerPressureMaps.cpp). Nothing without
    // a current project; the visible views are re-rendered once.
    // Every pressure map of the views, and with surfacesToo the prediction's
    // listening surfaces as well.
    void ClearPressureMap(const bool &surfacesToo);
    // The pressure maps of these objects, in list order.
    void ClearPressureMapForObject(QList<QString> objectIds);

    // The tool of the four model views, then of the object-settings preview.
    void SetCurrentTool(const QelTools &tool);
    // The cursor of the four model views; with previewToo also the plain
    // widget cursor of the object-settings preview.
    void SetCursor(QCursor &cursor, const bool &previewToo);

    // Borrowed by the settings panels and insert windows; owned here.
    QPointer<QelModelSpaceView> previewForObjectSettings;
    QPointer<QelModelSpaceView> previewForBeamControl;
    QPointer<QelModelSpaceView> previewForFlownInsert;

public slots:
    void RefreshDisplay();

private:
    explicit QelCanvasManager(QWidget *parent);
    ~QelCanvasManager() override;

    static void Record(const QString &request, const QVariantList &arguments);
    // Re-renders the visible model views.
    void RefreshViews();
    // The renderer of the model view at position view, or null.
    vtkRenderer *ModelViewRenderer(int view) const;
    // The object's actors and labels out of every model view; no re-render.
    void RemoveObjectActors(QelObject *object);

    // The seven views, made once by the constructor.
    void CreateViews();

    QWidget *parentWidget = nullptr;
    // Index = canvas position (0 top left .. 3 bottom right). Guarded: a
    // parent deleted first takes its views with it.
    QList<QPointer<QelModelSpaceView>> modelViews;
    QelProject *currentProject = nullptr;

    static QelCanvasManager *canvasManagerInstance;
    static CallRecorder callRecorder;
};
