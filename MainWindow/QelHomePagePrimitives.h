// The logic behind the side bar's primitives page: a click on one of its
// seven buttons puts every model view into the drawing tool of that venue
// primitive (or of a free drawing) and shows the properties page with the
// kind's default dimensions in the current distance unit. The panel makes no
// object itself: the model views and the properties tab do once the tool is
// armed. It reaches the main window only by its three signals. Made once by
// the main window, which keeps it for its life; never shown. It owns neither
// the form nor the tab, and leaves the canvas manager alone. GUI thread only.
#pragma once

#include "Graphics/QelObjectTypes.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QelPropertiesTab;
class Ui_QelHomePageSideBarWidget;

class QelHomePagePrimitives : public QWidget
{
    Q_OBJECT
public:
    // The arming slots need a tab; the constructor and HideAllProperties
    // tolerate none.
    QelHomePagePrimitives(Ui_QelHomePageSideBarWidget *sideBarForm, QelPropertiesTab *propertiesTab);
    ~QelHomePagePrimitives() override;

public slots:
    void onCuboidPrimitiveBtnClicked();
    void onCylinderPrimitiveBtnClicked();
    void onTrapezoidBtnClicked();
    void onHalfOctagonBtnClicked();
    void onRectangleBtnClicked();
    void onEllipseBtnClicked();
    void onFreeDrawClicked();
    // The tab shows the fields the kind uses.
    void UpdatePrimitivePropertiesTab(const QEL_OBJECT_TYPE &kind);
    // The tab's extrusion, offset, properties and free-draw pages hidden.
    void HideAllProperties();
    // The kind's default record, from metres to the current distance unit,
    // shown and sent by the tab.
    void ShowDefaultProperties(QEL_OBJECT_TYPE kind);

signals:
    // The button becomes the side bar's active one (disabled too with
    // shouldDisable); changeCursor false abandons a trim and sets the arrow.
    void setModelButtonState(QPushButton *button, bool shouldDisable, const bool &changeCursor);
    // The main window's tools, menus and modifier and tool buttons.
    void enableTools(bool enable);
    void showPropertiesTabOnPrimitivesClick();

private:
    // Entry of the button table in the source: its tool, kind and log names.
    void ArmPrimitive(QPushButton *button, int entry);
    // A widget of the tab's form; the main window moves some of them into the
    // side bar, so they are found once, while they are still the tab's.
    QWidget *TabWidget(const char *name) const;

    QelPropertiesTab *propertiesTab = nullptr;
    Ui_QelHomePageSideBarWidget *sideBarForm = nullptr;
    // extrudeWidget, propertiesWidget, offsetWidget and freeDrawWidget.
    QPointer<QWidget> propertyPages[4];
    QPointer<QWidget> applyPrimitive;
    QPointer<QWidget> insertElementGeometry;
    QPointer<QWidget> deleteElementGeometry;
};
