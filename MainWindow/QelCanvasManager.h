// The process-wide owner of the model-space canvases: every request that must
// reach the model views (draw, refresh, listening surfaces) is made once here
// and fanned out to the views. Singleton created on first use; GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

class QWidget;
class QVTKOpenGLNativeWidget;
class QelActor;
class QelProject;
class vtkActor;
class vtkRenderer;

class QelCanvasManager : public QObject
{
    Q_OBJECT
public:
    // The parent widget is used on the first call only.
    static QelCanvasManager *GetCanvasManager(QWidget *parent);
    static void DeleteCanvasManager();

    // Test seam: while a recorder is set, every request made of the manager
    // is reported to it, by name and with its arguments (pointers as
    // quintptr), before it is carried out. An empty recorder ends recording.
    using CallRecorder = std::function<void(const QString &request, const QVariantList &arguments)>;
    static void SetCallRecorder(CallRecorder recorder);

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

    QWidget *parentWidget = nullptr;
    // Index = canvas position (0 top left .. 3 bottom right).
    QList<QVTKOpenGLNativeWidget *> modelViews;
    QelProject *currentProject = nullptr;

    static QelCanvasManager *canvasManagerInstance;
    static CallRecorder callRecorder;
};
