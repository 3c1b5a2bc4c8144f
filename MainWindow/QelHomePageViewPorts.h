// The logic behind the side bar's viewport page: it decides whether the main
// window's model area shows the top-left model view alone (showing the view
// of one of the four slots "Viewport 1" to "Viewport 4") or the four model
// views in a two-by-two grid, marks the six buttons, and saves the camera of
// a canvas as a named view. The canvases, their containers and the view
// records belong to the canvas manager and the project's view manager: the
// panel only moves the containers between the two layouts of the model area.
// Made once by the main window, which sets the two flags and keeps the panel
// for its life; never shown. GUI thread only.
#pragma once

#include "Graphics/QelViewTypes.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QelViewManagement;
class Ui_QelHomePageSideBarWidget;

class QelHomePageViewPorts : public QWidget
{
    Q_OBJECT
public:
    // The form, the model area and the camera-management window stay the
    // caller's. The model area takes the panel's single-view layout.
    QelHomePageViewPorts(Ui_QelHomePageSideBarWidget *sideBarForm, QWidget *viewContainer,
                         QelViewManagement *viewManagement);
    // Deletes the grid layout; the canvas manager and its containers stay.
    ~QelHomePageViewPorts() override;

    // With reset, the six buttons get their normal looks and are enabled;
    // then the given button (when there is one) is enabled and selected.
    void SetViewButtonState(QPushButton *button, bool reset);
    // Takes every item out of the layout; a widget's wrapper is deleted, the
    // widget itself stays alive with its parent.
    void clearLayout(QLayout *layout);

    // The single view shows a view the user has changed and not saved: only
    // then does the create-view button save it there.
    bool unsavedViewShown = false;
    // A canvas of the grid asked to save its camera (set by the main window
    // with capturePosition).
    bool viewpointActive = false;
    // The canvas whose camera the next save takes; the single layout shows 0.
    QEL_CANVAS_POSITION capturePosition = QEL_CANVAS_POSITION_FIRST;

public slots:
    void onIsoBtnClicked();
    void onTopBtnClicked();
    void onFrontBtnClicked();
    void onSideBtnClicked();
    void onGridViewBtnClicked();
    void onCreateViewBtnClicked();

signals:
    void refreshViewportButton();
    void addViewEntrytoViewManagement(const QString &viewName, const QString &viewId);

private:
    // The single layout with the view of slot 0 to 3 on the top-left canvas.
    void ShowSingleView(QPushButton *button, int slot);
    // The top-left canvas's container becomes the model area's only item.
    void PlaceFirstCanvas();
    // A save that cannot go ahead is not kept for a later click.
    void ForgetCaptureRequest();

    Ui_QelHomePageSideBarWidget *sideBarForm = nullptr;
    QPointer<QWidget> viewContainer;
    QPointer<QelViewManagement> viewManagement;
    // The model area's layout: the top-left canvas's container or the grid's.
    QPointer<QHBoxLayout> singleViewLayout;
    // The four canvas containers of the grid; on gridContainer once it exists.
    QPointer<QGridLayout> gridViewLayout;
    // Made by the first switch to the grid and used by every later one; a
    // child of the model area, hidden while the single layout is shown, so
    // that the other three canvases are not shown behind the first.
    QPointer<QWidget> gridContainer;
};
