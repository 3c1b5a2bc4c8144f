// What the model asks of the views: draw the scene again, refresh the views'
// decorations, clear the pressure map, the picks and the highlights, show a
// listening surface or a built object, switch a view's tool, the views'
// interactors, and the views the current project places: the list of view
// ids, the camera markers, the grid layout, the cameras the views hold. The model
// calls these through Views() and never the class that keeps the views: the
// canvas manager (MainWindow/QelCanvasManager) implements them and gives its
// access here when its library is loaded, so Views() makes the canvas
// manager when first asked, as the canvas manager's own access does.
#pragma once

#include <QList>
#include <QString>

#include "Graphics/QelViewTypes.h"

#include <functional>
#include <vector>

class QelActor;
class QelCameraObject;
class QelObject;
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

    // The object's actors into (show) or out of the four model views, each
    // view rendered unless skipRender.
    virtual void ShowObjectInViews(QelObject *object, bool show, bool skipRender) = 0;
    // The interactor of the model view at the position; null where there
    // is none.
    virtual vtkRenderWindowInteractor *GetCanvasInteractor(const QEL_CANVAS_POSITION &position) const = 0;
    // The model view at the position takes tool to when its tool is from;
    // true when it switched.
    virtual bool SwitchCanvasTool(const QEL_CANVAS_POSITION &position, QelTools from, QelTools to) = 0;

    // The current project's views, as the views list them: a new view's id
    // is appended to the list of ids.
    virtual void AppendViewId(const QString &id) = 0;
    virtual bool IsGridViewShown() const = 0;
    virtual void AddViewpoint(QelCameraObject *marker) = 0;
    virtual void RemoveViewpointObject(QelCameraObject *marker) = 0;
    virtual void SetViewportToCanvas(const QString &id, const QEL_CANVAS_POSITION &position) = 0;
    virtual void DeleteViewport(QString id) = 0;
    virtual QelViewport *CaptureViewport(QString name, bool unsaved, QEL_CANVAS_POSITION position) = 0;
    virtual void UpdateViewWithSettingAtCanvas(QelViewport *view, bool checkOrientation,
                                               QEL_CANVAS_POSITION position) = 0;

    // The views, made when first asked for; where no views are linked into
    // the program, NoViews(). Never null.
    static QelViewRequests *Views();
    // The requests of a program without views: each does nothing, and each
    // view, interactor or project asked for is none.
    static QelViewRequests *NoViews();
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
