// The registry of one project's views: the eleven standard views, the cameras
// the user saves and the unsaved view that follows the user's camera in each
// canvas; which view each of the four canvases shows, which canvas is
// current, whether the four-view grid is shown, the counter that names saved
// cameras and the camera markers of saved views. Owned by its project (one
// each); its viewports manager owns every viewport, each viewport its marker.
// The canvas manager drives it. GUI thread only.
#pragma once

#include <QList>
#include <QString>

#include "Graphics/QelViewTypes.h"

#include <cstdint>

class QelCameraObject;
class QelViewport;
class QelViewportsManager;

class QelViewManager
{
public:
    // Empty: the standard views come with LoadViews.
    QelViewManager();
    // Deletes every viewport and every marker.
    ~QelViewManager();
    QelViewManager(const QelViewManager &) = delete;
    QelViewManager &operator=(const QelViewManager &) = delete;

    // The number of standard views LoadViews makes.
    static constexpr int STANDARD_VIEW_COUNT = 11;

    // Makes each standard view that is still missing, in a fixed order
    // (isometric 1 to 4, top 1 and 2, left, right, front, back, bottom), so a
    // fresh project's standard views always take the same camera ids: the
    // counter's first eleven numbers, wrapping past the largest value.
    void LoadViews();

    QString getIdOfView1() const { return canvasViewIds[0]; }
    QString getIdOfView2() const { return canvasViewIds[1]; }
    QString getIdOfView3() const { return canvasViewIds[2]; }
    QString getIdOfView4() const { return canvasViewIds[3]; }
    void setIdOfView1(const QString &id) { canvasViewIds[0] = id; }
    void setIdOfView2(const QString &id) { canvasViewIds[1] = id; }
    void setIdOfView3(const QString &id) { canvasViewIds[2] = id; }
    void setIdOfView4(const QString &id) { canvasViewIds[3] = id; }
    // The same by canvas position 0 to 3: empty, and nothing stored, for
    // any other.
    QString GetIdOfCanvas(int canvas) const { return canvas >= 0 && canvas < 4 ? canvasViewIds[canvas] : QString(); }
    void SetIdOfCanvas(int canvas, const QString &id)
    {
        if (canvas >= 0 && canvas < 4)
            canvasViewIds[canvas] = id;
    }

    // Ids of the standard views, empty until LoadViews made them.
    QString getIdOfDefaultIsoView() const { return standardIds[0]; }
    QString getIdOfDefaultIsoView1() const { return standardIds[1]; }
    QString getIdOfDefaultIsoView2() const { return standardIds[2]; }
    QString getIdOfDefaultIsoView3() const { return standardIds[3]; }
    QString getIdOfDefaultTopView() const { return standardIds[4]; }
    QString getIdOfDefaultTopView1() const { return standardIds[5]; }
    QString getIdOfDefaultLeftView() const { return standardIds[6]; }
    QString getIdOfDefaultRightView() const { return standardIds[7]; }
    QString getIdOfDefaultFrontView() const { return standardIds[8]; }
    QString getIdOfDefaultBakcView() const { return standardIds[9]; }
    QString getIdOfDefaultBottomView() const { return standardIds[10]; }
    void setIdOfDefaultIsoView(const QString &id) { standardIds[0] = id; }
    void setIdOfDefaultIsoView1(const QString &id) { standardIds[1] = id; }
    void setIdOfDefaultIsoView2(const QString &id) { standardIds[2] = id; }
    void setIdOfDefaultIsoView3(const QString &id) { standardIds[3] = id; }
    void setIdOfDefaultTopView(const QString &id) { standardIds[4] = id; }
    void setIdOfDefaultTopView1(const QString &id) { standardIds[5] = id; }
    void setIdOfDefaultLeftView(const QString &id) { standardIds[6] = id; }
    void setIdOfDefaultRightView(const QString &id) { standardIds[7] = id; }
    void setIdOfDefaultFrontView(const QString &id) { standardIds[8] = id; }
    void setIdOfDefaultBakcView(const QString &id) { standardIds[9] = id; }
    void setIdOfDefaultBottomView(const QString &id) { standardIds[10] = id; }
    // The standard view in LoadViews' order (0 to 10), or null.
    QelViewport *GetStandardView(int index) const;

    // "Viewport 1" to "Viewport 4"; empty at first.
    QString getCurrentViewport() const { return currentViewport; }
    void setCurrentViewport(const QString &name) { currentViewport = name; }
    bool IsGridViewShown() const { return gridViewShown; }
    void SetIsGridViewShown(bool shown) { gridViewShown = shown; }

    // The next number of a saved camera's id.
    std::uint64_t GetCameraCounter() const { return cameraCounter; }
    void SetCameraCounter(std::uint64_t counter) { cameraCounter = counter; }

    // A new view of that type: an unsaved view takes its name as its id, any
    // other gets "Camera " and the next counter value (and, with an empty
    // name, is named after it). The id is listed with the canvas manager.
    // Null, logged, when the view cannot be made (an id already taken, such
    // as a second unsaved view of one name, makes none).
    QelViewport *CreateViewport(QEL_VIEW_TYPES type, QString name, bool unsaved);
    // A saved camera read back under the id its file gave it, so that the
    // file's canvas ids name the same cameras again: only "Camera " and a
    // number in plain decimal that no view holds yet; null, nothing made,
    // for any other id. The counter moves past the number, so that no later
    // camera takes it again.
    QelViewport *CreateViewportWithId(QEL_VIEW_TYPES type, QString name, const QString &id);
    // Takes on a view of this manager read from a project file: a view that
    // is not standard gets its camera marker, an unsaved view named "Unsaved
    // View 1" to "Unsaved View 4" becomes the unsaved view of that canvas
    // (another name is not assigned). Nothing for null or another manager's
    // view.
    void TakeOnReadView(QelViewport *view);
    // Whether the canvas manager shows this manager's project: only then do
    // new ids reach its lists and new markers its model views.
    bool IsShown() const;
    // Every view made by CreateViewport and not removed, in creation order.
    QList<QelViewport *> GetListOfViews() const { return views; }
    QelViewportsManager *GetViewportsManager() const { return viewports; }
    bool HasViewport(const QString &id) const;
    // The view of that id, or null.
    QelViewport *GetViewportSettings(const QString &id) const;
    // The view a canvas shows, or null.
    QelViewport *GetViewportSettingsAt(QEL_CANVAS_POSITION position) const;
    // The canvas shows the view of that id from now on; false for an id that
    // is not registered.
    bool MapViewportToPosition(const QString &id, QEL_CANVAS_POSITION position);
    // Refused (false) when the name, without its leading and trailing
    // blanks, is empty or already some view's name, or the id is unknown;
    // the name is stored as given, blanks included.
    bool RenameViewPort(const QString &id, const QString &name);
    // Removes the view and deletes it; its marker leaves the model views
    // first. False for an id that is not registered.
    bool RemoveViewportSetting(const QString &id);
    // Whether the view is one of the eleven standard views (by id).
    bool IsAStandardView(const QelViewport *viewport) const;

    // Records the id as the one shown by the canvas that the current
    // viewport names; in the grid layout the position names the canvas first.
    void UpdateViewCurrentIds(const QString &id, QEL_CANVAS_POSITION position);
    // The user moved the camera of a canvas (the position, in the grid
    // layout): its unsaved view takes the canvas's camera, and is made the
    // first time. changed is the view the canvas showed; nothing without it.
    void UpdateUnsavedViewPoints(const QelViewport *changed, bool checkOrientation, QEL_CANVAS_POSITION position);
    // Deletes the unsaved view of the canvas (named by the position in the
    // grid layout, else by the current viewport) and empties its slot.
    void DeleteUnsavedViewInPosition(QEL_CANVAS_POSITION position);

    // The scratch view of each canvas ("Unsaved View 1" to "4"); not owned
    // here (the viewports manager owns them), null until set.
    QelViewport *GetUnsavedTopLeftView() const { return unsavedViews[0]; }
    QelViewport *GetUnsavedTopRightView() const { return unsavedViews[1]; }
    QelViewport *GetUnsavedBottomLeftView() const { return unsavedViews[2]; }
    QelViewport *GetUnsavedBottomRightView() const { return unsavedViews[3]; }
    void SetUnsavedTopLeftView(QelViewport *view) { unsavedViews[0] = view; }
    void SetUnsavedTopRightView(QelViewport *view) { unsavedViews[1] = view; }
    void SetUnsavedBottomLeftView(QelViewport *view) { unsavedViews[2] = view; }
    void SetUnsavedBottomRightView(QelViewport *view) { unsavedViews[3] = view; }

    // A new camera marker with the viewport's id, built at its camera looking
    // at its focal point, put into the model views (while shown) and listed
    // with the markers; the caller hands it to the viewport, which owns it.
    // A viewport whose marker is listed here gets that marker back, no
    // second one.
    QelCameraObject *GetViewMarkerForViewport(const QelViewport *viewport);
    QList<QelCameraObject *> getViewpointsList() const { return viewMarkers; }
    // Shows or hides every view marker.
    void SetCameraVisibility(const bool &visible);

private:
    // 0 to 3 for "Viewport 1" to "Viewport 4", else -1.
    int CurrentCanvas() const;
    // In the grid layout the current viewport follows the position.
    void CurrentFromPosition(QEL_CANVAS_POSITION position);
    // Registers a new view under that id (the name defaults to it); null,
    // logged, when the id is taken.
    QelViewport *AddView(QEL_VIEW_TYPES type, QString name, const QString &id);
    // Brings the canvas's unsaved view up to date, making it when missing.
    QelViewport *GetModifiedUnsavedView(QelViewport *unsaved, const QelViewport *changed, bool checkOrientation,
                                        QEL_CANVAS_POSITION position, const QString &name);

    // Starts at 2^64 - 5: the standard views take the five largest numbers
    // and 0 to 5, the first saved camera 6.
    std::uint64_t cameraCounter = UINT64_MAX - 4;
    QelViewport *standardViews[STANDARD_VIEW_COUNT] = {};
    QString standardIds[STANDARD_VIEW_COUNT];
    // In creation order; the markers belong to their viewports.
    QList<QelCameraObject *> viewMarkers;
    QelViewport *unsavedViews[4] = {nullptr, nullptr, nullptr, nullptr};
    QString canvasViewIds[4];
    QString currentViewport;
    QelViewportsManager *viewports = nullptr;
    // Every view made by CreateViewport, in creation order; owned through
    // the viewports manager.
    QList<QelViewport *> views;
    bool gridViewShown = false;
};
