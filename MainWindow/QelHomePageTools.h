// The logic behind the side bar's Tools page: its buttons choose the
// interaction tool of the model views (select, pan, orbit, zoom in and out,
// scale, rotate, mirror, align, distance tape) and open the array dialog.
// Tools that work on picked objects check the selection first and warn when
// it does not fit; scale and rotate open their page of the properties tab
// filled from the selected object; mirror opens a small menu of mirror
// entries at the mouse pointer. It also holds the side bar's active button
// and the object selected in the inventory tables, both written by the main
// window. It reaches the main window only through its signals, connected
// directly by the main window, so each has taken effect when it returns.
//
// A plain widget that is never shown. The main window creates exactly one,
// after the modifiers panel, and deletes it with itself; the form, the
// properties tab, the array dialog and the modifiers panel are borrowed.
// GUI thread only.
#pragma once

#include "Graphics/QelViewTypes.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QelArrayRectangle;
class QelHomePageModifiers;
class QelObject;
class QelPropertiesTab;
class Ui_QelHomePageSideBarWidget;

class QelHomePageTools : public QWidget
{
    Q_OBJECT
public:
    QelHomePageTools(Ui_QelHomePageSideBarWidget *sideBarForm, QelPropertiesTab *propertiesTab,
                     QelArrayRectangle *arrayDialog, QelHomePageModifiers *modifiersPanel);
    ~QelHomePageTools() override;
    // Without a dialog of its own, the Array command asks this for one when
    // it first opens it.
    void SetArrayDialogSource(std::function<QelArrayRectangle *()> source) { arrayDialogSource = std::move(source); }

    // The side bar's armed tool or primitive button; written only by the
    // main window when the armed tool changes, null before the first.
    QPushButton *activeButton = nullptr;

    QelObject *getCurrentObj() const { return currentObj; }
    void setCurrentObj(QelObject *object) { currentObj = object; }
    // The flip choice of the mirror menu (true at first).
    bool getFlipObjectStatus() const { return flipObjectStatus; }
    // The mirror menu and where it was opened last; null before the first
    // opening with an object selected.
    QMenu *getMirrorMenu() const { return mirrorMenu; }
    QPoint getMirrorMenuPos() const { return mirrorMenuPos; }

signals:
    void setModelButtonStateTools(QPushButton *button, bool shouldDisable, const bool &changeCursor);
    void enableRotatePan();
    void xMirrorTool();
    void yMirrorTool();
    void zMirrorTool();
    void flipMirrorTool();
    // Asks the main window for the object selected in the inventory tables
    // (setCurrentObj).
    void selectedObject();
    void escKeyEnabled();

public slots:
    void onArrowBtnClicked();
    void onMoveBtnClicked();
    void onRotateBtnClicked();
    void onArrayBtnClicked();
    void onMirrorBtnClicked();
    void onPalmBtnClicked();
    void onAlignBtnClicked();
    void onOrbitBtnClicked();
    void onZoomInClicked();
    void onZoomOutBtnClicked();
    void onDistanceBtnClicked();
    void onZoomToExtentBtnClicked();
    // The mirror menu's entries.
    void xMirrorToolClicked();
    void yMirrorToolClicked();
    void zMirrorToolClicked();
    void flipMirroredObjectClicked();
    void HideAllProperties();

private:
    QWidget *Tab(const char *name) const;
    void SetPage(const char *name, bool shown) const;
    void SetTool(QelTools tool) const;
    void MarkActive(QPushButton *button, bool shouldDisable, bool changeCursor);
    // The select tool back under arrowBtn, its properties page shown.
    void RestoreSelectTool();
    // The properties page back in place of the rotate or scale page.
    void LeaveTransformPage() const;
    void CloseModifierPage() const;
    // The two zoom tools: the properties page goes with the rotate or scale page.
    void ChooseZoom(QelTools tool, QPushButton *button);
    // Objects the distance tape can measure from, in the active project.
    static int MeasurableObjectCount();
    void FillScalePage();
    // The mirror menu's entries, made once and kept.
    void BuildMirrorMenu();

    // A child of the panel, made at the first opening.
    QMenu *mirrorMenu = nullptr;
    QPoint mirrorMenuPos;
    QelPropertiesTab *propertiesTab = nullptr;
    QPointer<QelArrayRectangle> arrayDialog;
    std::function<QelArrayRectangle *()> arrayDialogSource;
    Ui_QelHomePageSideBarWidget *sideBarForm = nullptr;
    QelHomePageModifiers *modifiersPanel = nullptr;
    QAction *flipAction = nullptr;
    bool flipObjectStatus = true;
    QelObject *currentObj = nullptr;
};
