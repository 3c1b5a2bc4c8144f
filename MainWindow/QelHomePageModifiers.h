// The logic behind the side bar's Modifiers page: union, intersection,
// subtraction, trim, offset and extrusion of venue objects. Each button (or
// Modifiers-menu entry, or view context-menu entry through the main window)
// checks the selection, warns when it does not fit, and otherwise hands the
// operation to the main window at once, opens the modifier's page of the
// properties tab (offset, extrusion) or arms the trim tool once the main
// window has validated the picked objects. The panel computes no modifier
// itself and reaches the main window only through its signals, which the main
// window connects directly, so each has taken effect when it returns.
//
// A plain widget that is never shown. The main window creates exactly one,
// keeps it for its own life and deletes it; the side-bar form and the
// properties tab are borrowed. GUI thread only.
#pragma once

#include "Graphics/QelModifier.h"
#include "Graphics/QelViewTypes.h"

#include <QWidget>

#include <initializer_list>

class QPushButton;
class QelActor;
class QelExtrudeModifierProperties;
class QelOffsetModifierProperties;
class QelPropertiesTab;
class Ui_QelHomePageSideBarWidget;

class QelHomePageModifiers : public QWidget
{
    Q_OBJECT
public:
    QelHomePageModifiers(Ui_QelHomePageSideBarWidget *sideBarForm, QelPropertiesTab *propertiesTab);
    // Owns nothing: the canvas manager, the form and the tab outlive it.
    ~QelHomePageModifiers() override = default;

    // Set while this panel has the offset or extrusion page open; the main
    // window clears it whenever the active side-bar button changes, and the
    // tools panel reads it to close the page.
    bool modifierPageOpen = false;

    // The main window's answer to the latest enableSingleTrim or
    // enableMultipleTrim.
    void setTrimValidation(bool valid) { trimValidation = valid; }
    bool getTrimValidation() const { return trimValidation; }

    // A widget of the properties tab's form by object name, wherever the
    // main window has put it: the tab's pages move into the side bar's
    // Properties page after the panels are made. Null without the tab.
    static QWidget *TabWidget(QelPropertiesTab *tab, Ui_QelHomePageSideBarWidget *form, const char *name);
    // Hides the extrusion, properties, offset and free-draw pages.
    static void HidePropertyPages(QelPropertiesTab *tab, Ui_QelHomePageSideBarWidget *form);
    // The tool of the model view at canvas position 0; QEL_TOOLS_NONE
    // without that view.
    static QelTools FirstViewTool();
    // Whether that tool is one whose page (rotate or scale) is showing.
    static bool IsTransformTool(QelTools tool) { return tool == QEL_TOOLS_ROTATE || tool == QEL_TOOLS_MOVE; }

signals:
    void setModelButtonState(QPushButton *button, bool shouldDisable, const bool &changeCursor);
    void setModifiersButtonState(QPushButton *button);
    void doApplyModifiers(const QEL_MODIFIERS &modifier);
    void resetModifiersMenuOptions(bool isExtrudeClicked);
    void enableSingleTrim(QelActor *actor);
    void enableMultipleTrim(QelActor *actor1, QelActor *actor2);
    void selectPrimitiveTool(QelTools tool);
    void escapeKeyPressed();

public slots:
    void onUnionBtnClicked();
    void onIntersectBtnClicked();
    void onSubtractBtnClicked();
    void onTrimBtnClicked();
    void onOffsetBtnClicked();
    void onExtrudeBtnClicked();
    // The Apply buttons of the offset and extrusion pages.
    void ApplyOffset();
    void ApplyExtrude();
    // Each edit of the offset or extrusion page: the active project keeps a
    // copy of the record for the modifier applied later.
    void OnOffsetModifierPropsChanged(QelOffsetModifierProperties *properties);
    void OnExtrudeModifierPropsChanged(QelExtrudeModifierProperties *properties);
    void HideAllProperties();

private:
    // Union and intersection differ only in texts and modifier.
    void ApplyBoolean(const QString &name, const QString &warning, QEL_MODIFIERS modifier);
    void ApplyFromPage(QEL_MODIFIERS modifier, QPushButton *button);
    // No side-bar tool or primitive button stays marked active.
    void ResetActiveButton();
    QWidget *Tab(const char *name) const { return TabWidget(propertiesTab, sideBarForm, name); }
    void HideTransformPagesUnder(QelTools tool);
    // The page's fields shown again in the current precision.
    void RedisplayFields(std::initializer_list<const char *> names);

    Ui_QelHomePageSideBarWidget *sideBarForm = nullptr;
    QelPropertiesTab *propertiesTab = nullptr;
    bool trimValidation = false;
};
