// Puts the scene of one project into the four model views and takes it out
// again: the actor lists of every scene object (list n in view n), their text
// labels, the markers of saved viewpoints, single listening-surface actors,
// imported drawings, and the pressure map with its colour legends
// (QelRendererPressureMap.cpp). It keeps nothing between calls: every
// operation is handed the project and the views in view order (index 0 to 3
// = views 1 to 4). Its walks over the layers go by order number and leave the
// layer manager's stored cursor alone, except the drawing updates, which use
// it. Singleton with no state; the canvas manager is its only caller. GUI
// thread only.
#pragma once

#include <QList>
#include <QString>

#include <vector>

class QelActor;
class QelCameraObject;
class QelLayer;
class QelLayerManager;
struct QelListeningSurfaceActor;
class QelModelSpaceView;
class QelObject;
class QelProject;
class vtkActor;
class vtkProp;

class QelRenderer
{
public:
    static QelRenderer *GetRendererInstance();
    static void DeleteRendererInstance();

    // Objects not drawn yet are built and shown; drawn ones are re-shown or
    // taken out by their flags when redrawRendered is set, and take their
    // layer's visibility. False without a project or views.
    bool Render(QelProject *project, const QList<QelModelSpaceView *> &views, const bool &redrawRendered,
                const bool &skipRender);
    // Every object's actors (or only the picked ones on unlocked layers) and
    // every viewpoint marker out of the views; with deleteListeningSurfaces
    // (not with pickedOnly) every face's listening surfaces are deleted.
    bool Clear(QelProject *project, const QList<QelModelSpaceView *> &views, const bool &pickedOnly,
               const bool &deleteListeningSurfaces);
    // The objects of these ids (on unlocked layers) out of the views;
    // predictionAffected becomes true (never false) when one of them is a
    // loudspeaker system or microphone or has a listening surface.
    bool ClearByIds(QelProject *project, const QList<QelModelSpaceView *> &views, const std::vector<QString> &ids,
                    bool &predictionAffected);

    // A camera marker's actors, one per view; a marker without exactly one
    // actor per view is left alone.
    void AddViewPoint(QelCameraObject *camera, const QList<QelModelSpaceView *> &views);
    void RemoveViewPoint(QelCameraObject *camera, const QList<QelModelSpaceView *> &views);
    void RestoreViewPoints(QelProject *project, const QList<QelModelSpaceView *> &views);

    void AddListeningSurfaceActor(QelActor *actor, QelModelSpaceView *view);
    void RemoveListeningSurfaceActor(QelActor *actor, QelModelSpaceView *view);

    // The first layer holding a drawing of that kind has the drawing's actors
    // rebuilt from its sublayers' state and put back into the views.
    void UpdateDXFModelVisibility(QelProject *project, const QList<QelModelSpaceView *> &views,
                                  const bool &skipRender);
    void UpdateSKPModelVisibility(QelProject *project, const QList<QelModelSpaceView *> &views);

    // The object's four actor lists into (out of) the four views, and its
    // text actors by the one-per-view rule.
    void ShowObject(QelObject *object, bool show, const QList<QelModelSpaceView *> &views, bool skipRender);
    void UpdateActorInRenderWindow(bool add, const std::vector<vtkActor *> &actors, QelModelSpaceView *view,
                                   bool skipRender);
    // Text actor i to (from) view i, only when there is one per view.
    void AddTextActor(bool add, const std::vector<vtkProp *> &textActors, const QList<QelModelSpaceView *> &views);

    // ---- Pressure map and colour legends (QelRendererPressureMap.cpp).
    // Builds the map once per result (while the prediction holds no records),
    // shows it and a legend in every view; forScreenshot sizes the legends
    // relative to the picture.
    void RenderPressureMap(QelProject *project, const QList<QelModelSpaceView *> &views, const bool &gridView,
                           bool forScreenshot);
    // The map and the legends out of the views; with clearSurfaces the
    // prediction's meshed surfaces and records go too.
    void ClearPressureMap(QelProject *project, const QList<QelModelSpaceView *> &views, const bool &clearSurfaces);
    // One object's map out of the views and the prediction; the legends go
    // when no map is left.
    void ClearPressureMapForObject(QelProject *project, const QList<QelModelSpaceView *> &views,
                                   const QString &objectId);
    // Adds (removes) the records' actors, all of them or with byObject only
    // those of objectId, and their labels while labels are on.
    void addPressureMapActors(bool add, const std::vector<QelListeningSurfaceActor *> &records,
                              QelModelSpaceView *view, const QString &objectId, const bool &byObject);

    QelRenderer(const QelRenderer &) = delete;
    QelRenderer &operator=(const QelRenderer &) = delete;

private:
    QelRenderer() = default;
    ~QelRenderer() = default;

    void RebuildFirstDrawing(QelProject *project, const QList<QelModelSpaceView *> &views, bool sketchUp,
                             bool skipRender);
    // The first layer in order holding an object of that id, or null.
    static QelLayer *LayerHolding(QelLayerManager *layers, const QString &id);

    static QelRenderer *instance;
};
