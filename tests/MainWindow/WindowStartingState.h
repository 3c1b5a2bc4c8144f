// Test helper for programs that share one main window between their cases:
// a description of what a case can see of the window (actions; the shown
// buttons, tables, selectors, pages and fields with their states; the shown
// windows; the views' tools; the window's remembered selection), taken as
// the window is built and compared after each reset, so that every case
// starts where a freshly built window would have started it; and the reset
// itself, through the window's own paths where a user has one.
#pragma once

#include "Application/QelInstallation.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelHomePage.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelToolBar.h"
#include "Processor/Window/QelExpressSettingsTab.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Viewer/Window/QelMeasurementViewer.h"
#include "ui_QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace WindowStartingState {

inline QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// One line per thing a case can see; the names make a difference readable.
inline QStringList Describe(const QelHomePage *window)
{
    QStringList lines;
    for (const QAction *action : window->findChildren<QAction *>()) {
        if (action->objectName().isEmpty())
            continue;
        lines << QStringLiteral("action %1 enabled=%2 checked=%3 visible=%4")
                     .arg(action->objectName(), Flag(action->isEnabled()), Flag(action->isChecked()),
                          Flag(action->isVisible()));
    }
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QString head = QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()), name);
        // What a hidden page holds is filled again when it is shown for an
        // object; a widget shown or hidden since shows as a line more or less.
        if (!widget->isVisibleTo(window))
            continue;
        QString line = head + QStringLiteral(" enabled=") + Flag(widget->isEnabled());
        if (!widget->styleSheet().isEmpty())
            line += QStringLiteral(" style=") + widget->styleSheet();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            line += QStringLiteral(" checked=") + Flag(button->isChecked());
        } else if (const auto *table = qobject_cast<const QTableWidget *>(widget)) {
            line += QStringLiteral(" rows=%1 selected=%2 mode=%3 widths=")
                        .arg(table->rowCount())
                        .arg(table->selectedItems().size())
                        .arg(int(table->selectionMode()));
            for (int column = 0; column < table->columnCount(); ++column)
                line += QString::number(table->columnWidth(column)) + QLatin1Char(',');
        } else if (const auto *tree = qobject_cast<const QTreeWidget *>(widget)) {
            line += QStringLiteral(" current=") + (tree->currentItem() ? tree->currentItem()->text(0) : QString());
            line += QStringLiteral(" items=");
            for (int item = 0; item < tree->topLevelItemCount(); ++item)
                line += tree->topLevelItem(item)->text(0) + QLatin1Char(',');
        } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            line += QStringLiteral(" count=%1 current=%2").arg(combo->count()).arg(combo->currentIndex());
        } else if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
            line += QStringLiteral(" current=%1 count=%2").arg(tabs->currentIndex()).arg(tabs->count());
        } else if (const auto *stack = qobject_cast<const QStackedWidget *>(widget)) {
            line += QStringLiteral(" current=%1").arg(stack->currentIndex());
        } else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget)) {
            line += QStringLiteral(" text=") + spin->text();
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
            if (!qobject_cast<const QComboBox *>(edit->parentWidget()))
                line += QStringLiteral(" text=") + edit->text();
        }
        lines << line;
    }
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible())
            lines << QStringLiteral("window shown %1 %2")
                         .arg(QString::fromLatin1(top->metaObject()->className()), top->objectName());
    }
    // The window and the windows it owns paint (the reset turns the window's updates off):
    // a window that does not is named (windows made on first use and Qt's popups come and go).
    lines << QStringLiteral("updates %1").arg(Flag(window->updatesEnabled()));
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (child->isWindow() && !child->updatesEnabled())
            lines << QStringLiteral("window without updates %1 %2")
                         .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName());
    }
    if (QelCanvasManager::Exists()) {
        QelCanvasManager *views = QelCanvasManager::GetCanvasManager(nullptr);
        for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
            if (const QelModelSpaceView *view = views->GetCanvas(QEL_CANVAS_POSITION(position)))
                lines << QStringLiteral("view %1 tool=%2").arg(position).arg(int(view->GetCurrentTool()));
        }
    }
    const auto field = [&lines](const char *name, const QString &value) {
        lines << QStringLiteral("window %1 %2").arg(QLatin1String(name), value);
    };
    // The advanced properties: a window of their own until an object's
    // settings take them into the page, and the layers they offer.
    if (const QelAdvancedProperties *advanced = window->advancedProperties) {
        QString layers;
        if (const auto *list = advanced->findChild<QComboBox *>(QStringLiteral("layerComboBox"))) {
            for (int item = 0; item < list->count(); ++item)
                layers += list->itemText(item) + QLatin1Char(',');
        }
        field("advancedProperties", QStringLiteral("window=%1 shown=%2 layers=%3")
                                        .arg(Flag(advanced->isWindow()), Flag(advanced->isVisible()), layers));
    }
    field("autoPredictTimer", !window->autoPredictTimer           ? QStringLiteral("none")
                              : window->autoPredictTimer->isActive() ? QStringLiteral("running")
                                                                     : QStringLiteral("stopped"));
    field("autoPredictArmed", Flag(window->autoPredictArmed));
    field("autoSaveTimer", Flag(window->autoSaveTimer && window->autoSaveTimer->isActive()));
    field("helpBaseUrl", window->helpBaseUrl);
    field("helpPage", window->helpPage);
    field("currentSystemName", window->currentSystemName);
    field("currentMicrophoneName", window->currentMicrophoneName);
    field("selectedLayerName", window->selectedLayerName);
    field("selectedLoudspeakerName", window->selectedLoudspeakerName);
    field("selectedMicrophoneName", window->selectedMicrophoneName);
    field("selectedProcessorName", window->selectedProcessorName);
    field("selectedGeometryName", window->selectedGeometryName);
    field("selectedProcessorRow", QString::number(window->selectedProcessorRow));
    field("selectedGeometryRow", QString::number(window->selectedGeometryRow));
    field("controlKeyDown", Flag(window->controlKeyDown));
    field("projectChanging", Flag(window->projectChanging));
    field("predictionRunning", Flag(window->predictionRunning));
    field("progressThread", Flag(window->progressThread));
    field("toolsLocked", Flag(window->toolsLocked));
    field("rotateButtonEnabled", Flag(window->rotateButtonEnabled));
    field("scaleButtonEnabled", Flag(window->scaleButtonEnabled));
    field("singleTrimMode", Flag(window->singleTrimMode));
    field("micIndexChangePending", Flag(window->micIndexChangePending));
    field("highlightGuard", Flag(window->highlightGuard));
    field("currentModifierButton",
          window->currentModifierButton ? window->currentModifierButton->objectName() : QString());
    field("currentModelButton", window->currentModelButton ? window->currentModelButton->objectName() : QString());
    return lines;
}

// The name a line describes: the second word (an object's or a field's name).
inline QString NameOf(const QString &line)
{
    return line.section(QLatin1Char(' '), 1, 1);
}

// What is in one description and not in the other, each line marked with
// the side it came from ("-" as built, "+" now); lines of the names ignored
// are left out.
inline QStringList Differences(QStringList asBuilt, QStringList now, const QStringList &ignored = {})
{
    const auto drop = [&ignored](QStringList &lines) {
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&ignored](const QString &line) { return ignored.contains(NameOf(line)); }),
                    lines.end());
    };
    drop(asBuilt);
    drop(now);
    std::sort(asBuilt.begin(), asBuilt.end());
    std::sort(now.begin(), now.end());
    QStringList onlyBefore, onlyNow;
    std::set_difference(asBuilt.begin(), asBuilt.end(), now.begin(), now.end(), std::back_inserter(onlyBefore));
    std::set_difference(now.begin(), now.end(), asBuilt.begin(), asBuilt.end(), std::back_inserter(onlyNow));
    QStringList lines;
    for (const QString &line : onlyBefore)
        lines << QStringLiteral("- ") + line;
    for (const QString &line : onlyNow)
        lines << QStringLiteral("+ ") + line;
    return lines;
}

// What a case could see of the window as it was built, and the filter
// buttons' look then (View All gives them the same look in other words).
struct AsBuilt
{
    QStringList lines;
    QStringList filterStyles;
    // The ticks of the menus' switches (entries of exclusive groups left out).
    QHash<QString, bool> switches;
    // The page in front of each of the window's tab areas.
    QList<QPair<QelDetachableTabWidget *, QWidget *>> fronts;
    // The side bar's tool and modifier buttons' looks.
    QList<QPair<QPushButton *, QString>> sideBarLooks;
    // The choices, levels and looks of the main toolbar (the prediction
    // toolbar's strip among them).
    QList<QPair<QComboBox *, int>> toolBarChoices;
    QList<QPair<QelDoubleSpinBox *, float>> toolBarLevels;
    QList<QPair<QWidget *, QString>> toolBarLooks;
};

inline QList<QPushButton *> SideBarButtons(const QelHomePage *window)
{
    return window->sideBarUi->toolsWidget->findChildren<QPushButton *>()
           + window->sideBarUi->modifiersWidget->findChildren<QPushButton *>();
}

inline QList<QAction *> Switches(const QelHomePage *window)
{
    QList<QAction *> switches;
    for (QAction *action : window->findChildren<QAction *>()) {
        if (!action->objectName().isEmpty() && action->isCheckable()
            && !(action->actionGroup() && action->actionGroup()->isExclusive()))
            switches << action;
    }
    return switches;
}

inline QList<QPushButton *> FilterButtons(const QelHomePage *window)
{
    return {window->ui->geometryBtn, window->ui->signalBtn, window->ui->loudspeakerBtn, window->ui->micBtn};
}

inline AsBuilt Take(const QelHomePage *window)
{
    AsBuilt taken;
    taken.lines = Describe(window);
    for (const QPushButton *filter : FilterButtons(window))
        taken.filterStyles << filter->styleSheet();
    for (const QAction *action : Switches(window))
        taken.switches.insert(action->objectName(), action->isChecked());
    for (QPushButton *button : SideBarButtons(window))
        taken.sideBarLooks.append({button, button->styleSheet()});
    // The toolbar's strip lives in the main toolbar.
    for (QWidget *bar : {static_cast<QWidget *>(window->predictionToolBar), static_cast<QWidget *>(window->ui->mainToolBar)}) {
        if (!bar)
            continue;
        for (QComboBox *choice : bar->findChildren<QComboBox *>())
            taken.toolBarChoices.append({choice, choice->currentIndex()});
        for (QelDoubleSpinBox *level : bar->findChildren<QelDoubleSpinBox *>())
            taken.toolBarLevels.append({level, level->value()});
        for (QWidget *part : bar->findChildren<QWidget *>())
            taken.toolBarLooks.append({part, part->styleSheet()});
    }
    for (QelDetachableTabWidget *tabs : window->findChildren<QelDetachableTabWidget *>()) {
        for (QWidget *page : tabs->widgets()) {
            if (page->isVisibleTo(window))
                taken.fronts.append({tabs, page});
        }
    }
    return taken;
}

// Every project goes but a new, empty one, which the window shows with an
// empty inventory; the window's project.
inline QelProject *FreshProject(QelHomePage *window)
{
    window->CreateNewProject();
    // The projects close here behind the window's close command: the express
    // settings let go of the system they show, as that command has them do.
    if (window->expressSettingsTab)
        window->expressSettingsTab->NullifyCurrentLoudspeaker();
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    while (manager->GetNumberOfOpenedProjects() > 1) {
        manager->SetActiveProject(1);
        manager->CloseProject(QString(), false);
    }
    manager->SetActiveProject(1);
    // The window adopted the new project as it made it; only a change of
    // the active project makes it adopt again.
    if (window->currentProject != manager->GetActiveProject())
        window->UpdateCurrentProject(false);
    // The Project menu lists what is open now, as after a close.
    for (QAction *entry : {window->ui->actionProject_1, window->ui->actionProject_2, window->ui->actionProject_3,
                           window->ui->actionProject_4, window->ui->actionProject_5}) {
        entry->setText(QStringLiteral("Project <empty>"));
        entry->setChecked(false);
    }
    window->UpdateProjectMenu();
    window->ClearInventory();
    return window->currentProject;
}

// Nothing of the windows held is painted while a reset puts them back: the
// main window and the insert window hold OpenGL views, so each pass of the
// event loop with something to show on the way (a clicked button's, each
// page an opening shows, the main window losing and taking back the
// activation) would compose and flush the whole window. Each is painted
// once, whole, at the next pass after the outermost hold (a window held
// already is left to the hold that has it). What a reset sets back and
// checks (fields, records and previews, the focus) is no paint's doing: the
// description of the built window is taken with every paint.
class PaintsHeld
{
public:
    explicit PaintsHeld(std::initializer_list<QWidget *> windows)
    {
        for (QWidget *window : windows) {
            if (window && window->updatesEnabled()) {
                window->setUpdatesEnabled(false);
                held << window;
            }
        }
    }
    ~PaintsHeld()
    {
        for (const QPointer<QWidget> &window : qAsConst(held)) {
            if (!window)
                continue;
            window->setUpdatesEnabled(true);
            // A widget that became a window of its own on the way (a panel
            // undocked) keeps the updates it had as a child, which the
            // window's own no longer reach.
            for (QWidget *child : window->findChildren<QWidget *>()) {
                if (child->isWindow() && child->testAttribute(Qt::WA_UpdatesDisabled)
                    && !child->testAttribute(Qt::WA_ForceUpdatesDisabled))
                    child->setUpdatesEnabled(true);
            }
        }
    }
    PaintsHeld(const PaintsHeld &) = delete;
    PaintsHeld &operator=(const PaintsHeld &) = delete;

private:
    QList<QPointer<QWidget>> held;
};

// A widget's look set back where a case changed it: setting a style sheet,
// even the one the widget has, polishes the widget and its children again.
inline void SetLook(QWidget *widget, const QString &look)
{
    if (widget->styleSheet() != look)
        widget->setStyleSheet(look);
}

// The window as a user leaves it before the next case: the windows a case
// opened closed, tools ended, the menus' switches and the toolbar's choices
// and levels turned back, selections
// cleared, a new project in place of every open one, the first pages and
// every inventory section in front.
// The window's new project.
inline QelProject *Restore(QelHomePage *window, const AsBuilt &asBuilt)
{
    // Nothing of the window is painted while it is put back; it is painted once, whole,
    // at the next pass after this (or after the caller's hold).
    const PaintsHeld held{window};
    Ui_QelHomePage *ui = window->ui;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible()
            && !asBuilt.lines.contains(QStringLiteral("window shown %1 %2")
                                           .arg(QString::fromLatin1(top->metaObject()->className()), top->objectName())))
            top->close();
    }
    // Back to the first pages before anything else: the settings page in
    // front keeps the side bar's tools locked, and unlocking them gives the
    // move and rotate buttons back the states they had.
    for (const auto &front : asBuilt.fronts)
        front.first->raiseTab(front.second);
    if (window->controlKeyDown)
        QTest::keyRelease(window, Qt::Key_Control);
    // A trim ends as Escape ends it; any other tool gives way to selecting
    // as the views ask for it.
    window->EscapeTrimOperation();
    window->SelectTools(QEL_TOOLS_SELECT);
    // The side bar's pointer button, as the user ends the other tools.
    if (window->sideBarUi->arrowBtn->isEnabled())
        QTest::mouseClick(window->sideBarUi->arrowBtn, Qt::LeftButton);
    for (QTableWidget *table :
         {ui->GeometryTable, ui->SignalProcessorTable, ui->LoudSpeakerTable, ui->microPhonesTableWidget}) {
        table->clearSelection();
        table->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    // The toolbar's choices and levels a case changed, chosen and typed back;
    // the toolbar marks a typed level, the built window's look again.
    for (const auto &choice : asBuilt.toolBarChoices) {
        if (choice.first->currentIndex() != choice.second)
            choice.first->setCurrentIndex(choice.second);
    }
    for (const auto &level : asBuilt.toolBarLevels) {
        if (level.first->value() != level.second)
            level.first->setValue(level.second);
    }
    // The level typed back is the built window's; the prediction the viewer
    // would gather from it a second later is not.
    if (window->measurementViewer)
        window->measurementViewer->DiscardGeneratorLevelTimer();
    for (const auto &look : asBuilt.toolBarLooks)
        SetLook(look.first, look.second);
    // The menus' switches a case turned, turned back as the user does.
    for (QAction *action : Switches(window)) {
        if (asBuilt.switches.contains(action->objectName())
            && action->isChecked() != asBuilt.switches.value(action->objectName()))
            action->trigger();
    }
    // Nothing picked, as after a click on empty space in a view: a new
    // project leaves the Move and Rotate buttons as the last picks set them.
    if (window->currentProject) {
        window->currentProject->HighLightActors(false);
        // The views' notice of the picks, which sets the selection's commands.
        window->OnObjectsHighlighted();
    }
    QelProject *project = FreshProject(window);
    // The advanced properties go back to a window of their own, hidden, and
    // list the new project's layers, as the built window has them.
    if (QelAdvancedProperties *advanced = window->advancedProperties) {
        if (!advanced->isWindow()) {
            window->objectSettingsLayout->removeWidget(advanced);
            advanced->setParent(window, Qt::Window);
        }
        advanced->hide();
        advanced->Synch();
    }
    // The names of the outgoing project's picks, which each click sets
    // again before they are read.
    for (QString *name : {&window->currentSystemName, &window->currentMicrophoneName, &window->selectedLoudspeakerName,
                          &window->selectedMicrophoneName, &window->selectedProcessorName,
                          &window->selectedGeometryName})
        name->clear();
    window->selectedProcessorRow = window->selectedGeometryRow = 0;
    // A microphone's highlight marks a change for the microphone-index
    // slot; a case that ends before the slot ran leaves the mark.
    window->micIndexChangePending = false;
    // A settings page raised beside the docked response viewer asks for the
    // viewer's prediction; the next run takes the request, and a case that
    // ends before any run leaves it.
    window->autoPredictArmed = false;
    // The help address read from the installation and the page of the last
    // help menu, as the window's construction sets them.
    window->helpBaseUrl = QelInstallation::HelpSiteAddress();
    window->helpPage.clear();
    for (const auto &front : asBuilt.fronts)
        front.first->raiseTab(front.second);
    ui->InventoryExpressTab->setCurrentWidget(ui->tab);
    // View All, once or twice, where a case collapsed or filtered the
    // sections: every section open, no filter marked.
    bool sectionsOpen = ui->viewAllBtn->isChecked();
    for (QWidget *body : {ui->geo_widget, ui->signal_widget, ui->loud_widget, ui->mic_widget})
        sectionsOpen = sectionsOpen && !body->isHidden();
    if (!sectionsOpen) {
        if (ui->viewAllBtn->isChecked())
            QTest::mouseClick(ui->viewAllBtn, Qt::LeftButton);
        QTest::mouseClick(ui->viewAllBtn, Qt::LeftButton);
    }
    const QList<QPushButton *> filters = FilterButtons(window);
    for (int i = 0; i < filters.size(); ++i)
        SetLook(filters[i], asBuilt.filterStyles.value(i));
    QApplication::processEvents();
    // The removed rows' cell widgets go now, as they went with the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Escape (which the conversion commands run too) leaves the side bar's
    // buttons in the window's own unmarked look, the orbit button marked:
    // the looks of the built window again.
    for (const auto &look : asBuilt.sideBarLooks)
        SetLook(look.first, look.second);
    return project;
}

// What a new project shows otherwise than the window's first project, which
// no case of the programs sharing a window reads: the modifier fields show
// the new project's unit where the built window leaves them blank, Predict
// and the hidden Clear of the prediction toolbar follow the last readiness
// asked (the built window's form has both enabled), the layer tree
// remembers its first layer, and the generator level's box and labels take
// the colour of the response viewer's last live result once it was cleared.
inline QStringList NewProjectDifferences()
{
    return {QStringLiteral("extrudeAlongLenthLineEdit"), QStringLiteral("extrudeRefPointXValue"),
            QStringLiteral("extrudeRefPointYValue"),     QStringLiteral("extrudeRefPointZValue"),
            QStringLiteral("offsetXLineEdit"),           QStringLiteral("offsetYLineEdit"),
            QStringLiteral("offsetZLineEdit"),           QStringLiteral("predict"),
            QStringLiteral("clear"),                     QStringLiteral("selectedLayerName"),
            QStringLiteral("genLevelValue"),             QStringLiteral("label_2"),
            QStringLiteral("label_6")};
}

// Fails the case, naming every difference, unless the window is as built.
inline void Check(const QelHomePage *window, const AsBuilt &asBuilt)
{
    const QStringList differences = Differences(asBuilt.lines, Describe(window), NewProjectDifferences());
    // The failure message is cut short: every line goes to the log first.
    for (const QString &line : differences)
        qWarning("not as built: %s", qPrintable(line));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

} // namespace WindowStartingState
