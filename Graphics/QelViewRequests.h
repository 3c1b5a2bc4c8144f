// What the model asks of the views: draw the scene again, refresh the views'
// decorations, clear the pressure map, the picks and the highlights, show a
// listening surface, and the views the current project places. The model
// calls these through Views() and never the class that keeps the views: the
// canvas manager (MainWindow/QelCanvasManager) implements them and gives its
// access here when its library is loaded, so Views() makes the canvas
// manager when first asked, as the canvas manager's own access does.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QelActor;
class QelProject;
class QelViewport;
class vtkActor;
class vtkRenderWindowInteractor;

class QelViewRequests
{
public:
    virtual ~QelViewRequests() = default;

    virtual void Render(const bool &refreshDrawn, const bool &zoom, const bool &noRender) = 0;
    virtual void Refresh() = 0;
    virtual void RefreshDisplay() = 0;
    virtual void ActOnListeningSurface(QelActor *actor, int operation, int view) = 0;
    virtual void ClearByPrimitiveIds(const std::vector<QString> &ids) = 0;
    virtual void ClearViews(const bool &pickedOnly, const bool &surfacesToo) = 0;
    virtual void RemoveActor(vtkActor *actor) = 0;
    virtual void ClearHighlights(QString layerName) = 0;
    virtual void ClearPressureMap(const bool &surfacesToo) = 0;
    virtual void ClearPressureMapForObject(QList<QString> objectIds) = 0;
    virtual void InsertNewView(QelViewport *view) = 0;
    virtual QelProject *GetCurrentProject() const = 0;

    // The views, made when first asked for; null only where no views are
    // linked into the program.
    static QelViewRequests *Views();
    // Whether the views exist, without making them.
    static bool Exist();

    struct Access {
        std::function<QelViewRequests *()> views;
        std::function<bool()> exist;
    };
    static void SetAccess(const Access &access);

    // For scene content that holds only an interactor (the objects' handles):
    // asks the model view drawing through it for a frame, or draws at once
    // when the interactor belongs to no model view or no views are linked.
    // The model views give the way to ask when their library is loaded.
    static void RequestRenderOf(vtkRenderWindowInteractor *interactor);
    using RenderOf = std::function<void(vtkRenderWindowInteractor *)>;
    static void SetRenderOf(const RenderOf &renderOf);
};
