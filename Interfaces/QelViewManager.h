// The registry of one project's views: which view each of the four canvases
// shows, which canvas is current, whether the four-view grid is shown, the
// counter that names saved cameras and the camera markers of saved views.
// Owned by its project (one each); the markers belong to their viewports.
// GUI thread only.
#pragma once

#include <QList>
#include <QString>

#include "Interfaces/QelViewTypes.h"

#include <cstdint>

class QelCameraObject;
class QelViewport;

class QelViewManager
{
public:
    QelViewManager() = default;
    ~QelViewManager();
    QelViewManager(const QelViewManager &) = delete;
    QelViewManager &operator=(const QelViewManager &) = delete;

    QString getIdOfView1() const { return canvasViewIds[0]; }
    QString getIdOfView2() const { return canvasViewIds[1]; }
    QString getIdOfView3() const { return canvasViewIds[2]; }
    QString getIdOfView4() const { return canvasViewIds[3]; }
    void setIdOfView1(const QString &id) { canvasViewIds[0] = id; }
    void setIdOfView2(const QString &id) { canvasViewIds[1] = id; }
    void setIdOfView3(const QString &id) { canvasViewIds[2] = id; }
    void setIdOfView4(const QString &id) { canvasViewIds[3] = id; }
    // "Viewport 1" to "Viewport 4"; empty at first.
    QString getCurrentViewport() const { return currentViewport; }
    void setCurrentViewport(const QString &name) { currentViewport = name; }
    bool IsGridViewShown() const { return gridViewShown; }
    void SetIsGridViewShown(bool shown) { gridViewShown = shown; }

    // The next number of a saved camera's id; the standard views take the
    // first eleven, wrapping past the largest value, so their ids are the
    // same on every load.
    std::uint64_t GetCameraCounter() const { return cameraCounter; }

    // A new view of that type: an unsaved view takes its name as its id, any
    // other gets the next camera id (and, with an empty name, is named after
    // it). The id is listed with the canvas manager. Null, logged, when the
    // view cannot be made.
    QelViewport *CreateViewport(QEL_VIEW_TYPES type, QString name, bool unsaved);
    QList<QelViewport *> GetListOfViews() const { return views; }
    bool HasViewport(const QString &id) const { return GetViewportSettings(id) != nullptr; }
    // The view of that id, or null.
    QelViewport *GetViewportSettings(const QString &id) const;

    // The scratch view of each canvas position ("Unsaved View 1" to "4");
    // not owned (the list of views owns them), null until set.
    QelViewport *GetUnsavedTopLeftView() const { return unsavedViews[0]; }
    QelViewport *GetUnsavedTopRightView() const { return unsavedViews[1]; }
    QelViewport *GetUnsavedBottomLeftView() const { return unsavedViews[2]; }
    QelViewport *GetUnsavedBottomRightView() const { return unsavedViews[3]; }
    void SetUnsavedTopLeftView(QelViewport *view) { unsavedViews[0] = view; }
    void SetUnsavedTopRightView(QelViewport *view) { unsavedViews[1] = view; }
    void SetUnsavedBottomLeftView(QelViewport *view) { unsavedViews[2] = view; }
    void SetUnsavedBottomRightView(QelViewport *view) { unsavedViews[3] = view; }

    // A new camera marker with the viewport's id, built at its camera looking
    // at its focal point and listed with the markers; the caller hands it to
    // the viewport, which owns it.
    QelCameraObject *GetViewMarkerForViewport(const QelViewport *viewport);
    QList<QelCameraObject *> getViewpointsList() const { return viewMarkers; }
    // Shows or hides every view marker.
    void SetCameraVisibility(const bool &visible);

private:
    std::uint64_t cameraCounter = UINT64_MAX - 4;
    // In creation order; not owned.
    QList<QelCameraObject *> viewMarkers;
    // Every view made by CreateViewport, in creation order; owned.
    QList<QelViewport *> views;
    QString canvasViewIds[4];
    QelViewport *unsavedViews[4] = {nullptr, nullptr, nullptr, nullptr};
    QString currentViewport;
    bool gridViewShown = false;
};
