#include "Application/QelUISettings.h"
#include "tests/MainWindow/InventoryWindow.h"

#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "Panels/QelToolBar.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

QStringList entryTexts(const QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    return texts;
}

// A right (or other) press where a user would make it: on the deepest
// child under the point, from which an unused press travels to the area.
void pressAt(QWidget *area, Qt::MouseButton button, const QPoint &at)
{
    if (at == QPoint(-1, -1)) {
        QTest::mousePress(area, button, Qt::NoModifier, QPoint(1, 1));
        return;
    }
    QWidget *target = area->childAt(at);
    if (!target)
        target = area;
    QTest::mousePress(target, button, Qt::NoModifier, target->mapFrom(area, at));
}

// A point of the area that no child takes a right press from: its own
// frame or margins, else a push button placed right on it (buttons take the
// left button only, so the press travels on to the area).
QPoint openPoint(QWidget *area)
{
    for (int y : {area->height() - 1, 0}) {
        for (int x = 0; x < area->width(); x += 2) {
            if (!area->childAt(x, y))
                return QPoint(x, y);
        }
    }
    for (int x : {0, area->width() - 1}) {
        for (int y = 0; y < area->height(); y += 2) {
            if (!area->childAt(x, y))
                return QPoint(x, y);
        }
    }
    if (auto *button = area->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
        return button->mapTo(area, button->rect().center());
    // No such point (a frameless item view): the press on the area's edge itself.
    return QPoint(-1, -1);
}

} // namespace

// The main window's filter over its areas: each area's context menu with its
// entries and help page, nothing on a left press, the menu released when it
// closes, and Control turning the focused inventory table (and its
// neighbours) to multi-selection while it is held.
class TestMainWindowInventoryMenus : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;

    QWidget *area(const QString &name) const
    {
        QelHomePage *w = f->window.get();
        if (name == QLatin1String("modelViewPage"))
            return w->modelViewPage;
        if (name == QLatin1String("objectSettingsPage"))
            return w->objectSettingsPage;
        if (name == QLatin1String("toolBarWidget_2"))
            return w->ui->mainToolBar->findChild<QWidget *>(name);
        for (QWidget *side : {static_cast<QWidget *>(w->sideBarUi->primitivesWidget),
                              static_cast<QWidget *>(w->sideBarUi->modifiersWidget),
                              static_cast<QWidget *>(w->sideBarUi->propertiesWidget),
                              static_cast<QWidget *>(w->sideBarUi->treeWidget),
                              static_cast<QWidget *>(w->sideBarUi->viewportWidget),
                              static_cast<QWidget *>(w->sideBarUi->toolsWidget)}) {
            if (side->objectName() == name)
                return side;
        }
        return w->findChild<QWidget *>(name);
    }

    // Brings the area's page forward where it lives in a stack of pages.
    void bringForward(QWidget *widget)
    {
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
                stack->setCurrentWidget(w);
            if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        }
        for (QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget()) {
            for (QWidget *up = w->parentWidget(); up; up = up->parentWidget()) {
                if (auto *tabs = qobject_cast<QelDetachableTabWidget *>(up)) {
                    if (tabs->widgets().contains(w))
                        tabs->raiseTab(w);
                }
            }
        }
        QApplication::processEvents();
    }

private slots:
    void initTestCase() { f.reset(new InventoryWindow); }
    void cleanupTestCase() { f.reset(); }
    void init() { f->StartNextCase(); }

    void rightPressOpensTheAreasMenu_data()
    {
        QTest::addColumn<QString>("areaName");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("page");
        const QStringList help{QStringLiteral("Help")};
        QTest::newRow("model view") << "modelViewPage" << help << "model_view.html";
        QTest::newRow("object settings")
            << "objectSettingsPage"
            << QStringList{QStringLiteral("Insert Loudspeaker System"), QStringLiteral("Insert Microphone"),
                           QStringLiteral("Help")}
            << "object_settings.html";
        QTest::newRow("toolbar") << "toolBarWidget_2" << help << "toolbar.html";
        QTest::newRow("primitives") << "primitivesWidget" << help << "primitives.html";
        QTest::newRow("modifiers") << "modifiersWidget" << help << "modifiers.html";
        QTest::newRow("properties") << "propertiesWidget" << help << "properties.html";
        QTest::newRow("layers") << "treeWidget" << help << "layers.html";
        QTest::newRow("viewports") << "viewportWidget" << help << "viewports.html";
        QTest::newRow("tools") << "toolsWidget" << help << "tools.html";
        QTest::newRow("geometry group")
            << "GeometryGroup"
            << QStringList{QStringLiteral("Insert Primitives"), QStringLiteral("Insert Free Draw Geometry"),
                           QStringLiteral("Insert Multilevel Visual Aid"), QStringLiteral("Help")}
            << "inventory.html";
        QTest::newRow("loudspeaker group")
            << "LoudspeakerGroup" << QStringList{QStringLiteral("Insert Loudspeaker System"), QStringLiteral("Help")}
            << "inventory.html";
        QTest::newRow("processor group")
            << "SignalProcessorGroup" << QStringList{QStringLiteral("Insert Processor"), QStringLiteral("Help")}
            << "inventory.html";
        QTest::newRow("microphone group")
            << "MicrophoneGroup" << QStringList{QStringLiteral("Insert Microphone"), QStringLiteral("Help")}
            << "inventory.html";
        QTest::newRow("express settings") << "tab_2" << help << "express_settings.html";
        QTest::newRow("measurement view") << "measurementViewer" << help << "measurement_view.html";
    }

    void rightPressOpensTheAreasMenu()
    {
        QFETCH(QString, areaName);
        QFETCH(QStringList, entries);
        QFETCH(QString, page);
        QWidget *widget = area(areaName);
        QVERIFY2(widget, qPrintable(areaName));
        bringForward(widget);
        QTRY_VERIFY2(widget->isVisible(), qPrintable(areaName));
        // The raised page settles into its place first.
        QTest::qWait(50);
        const QPoint at = openPoint(widget);
        // A left press opens nothing.
        pressAt(widget, Qt::LeftButton, at);
        QVERIFY(!QApplication::activePopupWidget());
        pressAt(widget, Qt::RightButton, at);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(entryTexts(menu), entries);
        QCOMPARE(f->window->helpPage, page);
        QVERIFY(f->window->helpAction);
        QCOMPARE(f->window->helpAction->text(), QStringLiteral("Help"));
        // The menu opens where the press was.
        const QPoint pressed = widget->mapToGlobal(at.x() < 0 ? QPoint(1, 1) : at);
        QVERIFY2(menu->geometry().adjusted(-2, -2, 2, 2).contains(pressed),
                 qPrintable(QStringLiteral("%1,%2 %3,%4 %5x%6").arg(pressed.x()).arg(pressed.y()).arg(menu->x()).arg(menu->y()).arg(menu->width()).arg(menu->height())));
        if (areaName == QLatin1String("GeometryGroup")) {
            QMenu *primitives = menu->actions().first()->menu();
            QVERIFY(primitives);
            QCOMPARE(entryTexts(primitives),
                     (QStringList{QStringLiteral("Cuboid"), QStringLiteral("Cylinder"), QStringLiteral("Trapezoid"),
                                  QStringLiteral("HalfOctagon"), QStringLiteral("Rectangle"),
                                  QStringLiteral("Ellipse"), QStringLiteral("FreeDraw")}));
        }
        // Insert entries live in one exclusive group of the window while the menu is open.
        const QList<QActionGroup *> groups =
            f->window->findChildren<QActionGroup *>(QStringLiteral("areaMenuActions"));
        QCOMPARE(groups.size(), entries.size() > 1 ? 1 : 0);
        if (!groups.isEmpty())
            QVERIFY(groups.first()->isExclusive());
        // Choosing Help opens the area's page through the hook; the menu,
        // its group and the window's hold on its Help entry go.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(menu->actions().last()).center());
        // Off the network the area's page installed in the application-data folder.
        QCOMPARE(f->opened, QList<QUrl>{QUrl::fromLocalFile(QelUISettings::GetInstance()->getAppDataLocalDir()
                                                            + QStringLiteral("/Help/KELD_3D_Help/") + page)});
        QTRY_VERIFY(menu.isNull());
        QTRY_VERIFY(f->window->findChildren<QActionGroup *>(QStringLiteral("areaMenuActions")).isEmpty());
        QVERIFY(!f->window->helpAction);
    }

    void releasesAndOtherAreasOpenNothing()
    {
        QWidget *page = f->window->modelViewPage;
        QTest::mouseRelease(page, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!QApplication::activePopupWidget());
        // The inventory tables and the filter buttons are watched without a menu.
        QTest::mousePress(f->ui()->viewAllBtn, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(f->window->helpPage, QString());
    }

    // A right press in a model view travels on to the Model View page; the
    // view's own menu is the only one that opens, and it takes the keys.
    void rightPressInAModelViewOpensOnlyTheViewsMenu()
    {
        QWidget *page = f->window->modelViewPage;
        bringForward(page);
        QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(f->window.get())->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QVERIFY(page->isAncestorOf(view));
        const QString pageBefore = f->window->helpPage;
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, view->rect().center());
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QTest::qWait(50);
        QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(menu->objectName(), QStringLiteral("ModelViewContextMenu"));
        QStringList shown;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu *>(top) && top->isVisible())
                shown << top->objectName();
        }
        QCOMPARE(shown, QStringList{QStringLiteral("ModelViewContextMenu")});
        QCOMPARE(f->window->helpPage, pageBefore);
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(
                QDir(shots).filePath(QStringLiteral("model_view_context_menu.png"))));
        // The arrow keys move in the view's menu.
        QTest::keyClick(menu, Qt::Key_Down);
        QVERIFY(menu->activeAction());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, view->rect().center());
        // Beside the views the page still offers its Help.
        QVERIFY(f->window->findChild<QMenu *>(QStringLiteral("areaContextMenu")) == nullptr);
    }

    void insertEntriesKnowWhereTheyCameFrom()
    {
        QWidget *microphones = f->ui()->MicrophoneGroup;
        pressAt(microphones, Qt::RightButton, openPoint(microphones));
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(menu->actions().first()->property("MicrophoneAction").toString(), QStringLiteral("Microphone"));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(menu.isNull());
        // The same entry of the object-settings menu carries nothing.
        QWidget *settings = f->window->objectSettingsPage;
        bringForward(settings);
        pressAt(settings, Qt::RightButton, openPoint(settings));
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Insert Microphone"));
        QVERIFY(!menu->actions().at(1)->property("MicrophoneAction").isValid());
        QCOMPARE(f->window->helpPage, QStringLiteral("object_settings.html"));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(menu.isNull());
        // A later menu changes the page even when its Help is not chosen.
        // The user goes back to the model views, where the side bar's tools
        // are not locked as they are beside the settings page.
        bringForward(f->window->modelViewPage);
        QWidget *tools = f->window->sideBarUi->toolsWidget;
        bringForward(tools);
        auto *button = tools->findChild<QPushButton *>();
        QVERIFY(button);
        // The button leaves the right press to the tools area.
        QTest::mousePress(button, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QCOMPARE(f->window->helpPage, QStringLiteral("tools.html"));
        QApplication::activePopupWidget()->close();
        QVERIFY(f->opened.isEmpty());
    }

    void controlWithEachTableFocused_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QStringList>("multi");
        QTest::newRow("geometry") << "GeometryTable"
                                  << QStringList{"LoudSpeakerTable", "microPhonesTableWidget", "GeometryTable"};
        QTest::newRow("loudspeakers") << "LoudSpeakerTable"
                                      << QStringList{"LoudSpeakerTable", "microPhonesTableWidget"};
        QTest::newRow("microphones") << "microPhonesTableWidget"
                                     << QStringList{"LoudSpeakerTable", "microPhonesTableWidget"};
        QTest::newRow("processors") << "SignalProcessorTable" << QStringList();
    }

    void controlWithEachTableFocused()
    {
        QFETCH(QString, focused);
        QFETCH(QStringList, multi);
        const QStringList all{"GeometryTable", "LoudSpeakerTable", "microPhonesTableWidget", "SignalProcessorTable"};
        auto *table = f->window->findChild<QTableWidget *>(focused);
        QVERIFY(table);
        f->window->activateWindow();
        table->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(table->hasFocus());
        QTest::keyPress(table, Qt::Key_Control);
        QVERIFY(f->window->controlKeyDown);
        for (const QString &name : all) {
            const auto mode = f->window->findChild<QTableWidget *>(name)->selectionMode();
            QCOMPARE(mode == QAbstractItemView::MultiSelection, multi.contains(name));
        }
        QTest::keyRelease(table, Qt::Key_Control);
        QVERIFY(!f->window->controlKeyDown);
        for (const QString &name : all)
            QCOMPARE(f->window->findChild<QTableWidget *>(name)->selectionMode(), QAbstractItemView::SingleSelection);
        // Other keys leave the flag alone.
        QTest::keyPress(table, Qt::Key_Shift);
        QVERIFY(!f->window->controlKeyDown);
        QTest::keyRelease(table, Qt::Key_Shift);
    }

    // With Control held, clicks in the geometry table build a selection of
    // several rows; a click without it goes back to one.
    void controlClicksSelectSeveralGeometryRows()
    {
        for (const char *name : {"Stage", "Riser", "Pit"})
            f->Venue(QEL_CUBOID, QLatin1String(name));
        QTableWidget *table = f->ui()->GeometryTable;
        table->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(table->hasFocus());
        const auto click = [table](int row, Qt::KeyboardModifiers modifiers) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                              table->visualItemRect(table->item(row, 0)).center());
        };
        click(0, Qt::NoModifier);
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(f->window->selectedGeometryName, QStringLiteral("Stage"));
        QTest::keyPress(table, Qt::Key_Control);
        click(2, Qt::ControlModifier);
        QCOMPARE(table->selectionModel()->selectedRows().size(), 2);
        QCOMPARE(f->window->selectedGeometryName, QStringLiteral("Pit"));
        QTest::keyRelease(table, Qt::Key_Control);
        click(1, Qt::NoModifier);
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
        QVERIFY(table->selectionModel()->isRowSelected(1, QModelIndex()));
    }
};

QTEST_MAIN(TestMainWindowInventoryMenus)
#include "tst_main_window_inventory_menus.moc"
