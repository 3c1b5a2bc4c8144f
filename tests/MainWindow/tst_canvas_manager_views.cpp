// The canvas manager's seven views: made once, whatever parent later calls
// pass; named, typed, placed and shown as the main window expects; tool and
// cursor requests fanned out to the four model views and the object-settings
// preview; the views go with the manager, also when their parent went first.
#include "tests/Interfaces/ModelViewTestAccess.h"

#include "Interfaces/QelInteractorStyle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>

#include <vtkOrientationMarkerWidget.h>

#include <memory>

class TestCanvasManagerViews : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QelCanvasManager::DeleteCanvasManager(); }
    void sevenViewsOnce();
    void viewsAsCreated_data();
    void viewsAsCreated();
    void toolFannedOut();
    void toolSwitchedOnlyFromTheExpectedOne();
    void cursorFannedOut();
    void viewsGoWithTheManager();
    void parentDeletedFirst();
};

void TestCanvasManagerViews::sevenViewsOnce()
{
    QWidget mainWindow;
    QWidget other;
    QelCanvasManager *manager = QelCanvasManager::GetCanvasManager(&mainWindow);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(QelCanvasManager::GetCanvasManager(i == 1 ? &other : nullptr), manager);
    // The previews are the main window's; each model view sits in its canvas
    // container, below the container's combo box.
    QCOMPARE(mainWindow.findChildren<QelModelSpaceView *>().size(), 3);
    QCOMPARE(other.findChildren<QelModelSpaceView *>().size(), 0);
    for (int i = 0; i < 4; ++i) {
        const auto position = static_cast<QEL_CANVAS_POSITION>(i);
        QWidget *container = manager->GetParentView(position);
        QVERIFY(container && !container->parentWidget());
        QCOMPARE(container->findChildren<QelModelSpaceView *>(), {manager->GetCanvas(position)});
        QComboBox *combo = manager->GetCanvas(position)->GetViewComboBox();
        QVERIFY(combo && container->isAncestorOf(combo));
        QCOMPARE(combo->size(), QSize(150, 25));
        QCOMPARE(combo->count(), 0);
    }
    QVERIFY(!manager->GetParentView(QEL_CANVAS_POSITION_NONE));
    QVERIFY(!manager->IsGridViewShown());
    QVERIFY(QelCanvasManager::Exists());
}

void TestCanvasManagerViews::viewsAsCreated_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("viewType");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("1") << QStringLiteral("Viewport 1") << 0 << 0 << false;
    QTest::newRow("2") << QStringLiteral("Viewport 2") << 1 << 1 << true;
    QTest::newRow("3") << QStringLiteral("Viewport 3") << 2 << 3 << true;
    QTest::newRow("4") << QStringLiteral("Viewport 4") << 3 << 5 << true;
    QTest::newRow("beam") << QStringLiteral("PreviewForBeamControl") << -1 << 0 << true;
    QTest::newRow("settings") << QStringLiteral("PreviewForObjectSettings") << -1 << 0 << true;
    QTest::newRow("flown") << QStringLiteral("PreviewForFlownInsert") << -1 << 0 << true;
}

void TestCanvasManagerViews::viewsAsCreated()
{
    QFETCH(QString, name);
    QFETCH(int, position);
    QFETCH(int, viewType);
    QFETCH(bool, hidden);
    QWidget mainWindow;
    QelCanvasManager *manager = QelCanvasManager::GetCanvasManager(&mainWindow);
    const auto canvas = static_cast<QEL_CANVAS_POSITION>(position);
    auto *view = position >= 0 ? manager->GetCanvas(canvas) : mainWindow.findChild<QelModelSpaceView *>(name);
    QVERIFY(view);
    QCOMPARE(view->objectName(), name);
    QCOMPARE(view->parentWidget(), position >= 0 ? manager->GetParentView(canvas) : &mainWindow);
    QCOMPARE(view->getModelspaceViewName(), name);
    QCOMPARE(view->GetInteractorStyle()->getInteractorStyleName(), name);
    QCOMPARE(int(view->GetViewportType()), viewType);
    QCOMPARE(view->isHidden(), hidden);
    if (position >= 0) {
        QCOMPARE(manager->GetCanvas(static_cast<QEL_CANVAS_POSITION>(position)), view);
        QCOMPARE(int(view->getCanvasPosition()), position);
    } else {
        QCOMPARE(view->getCanvasPosition(), QEL_CANVAS_POSITION_FIRST);
        const QelModelSpaceView *preview = name.endsWith(QLatin1String("BeamControl"))
                                               ? manager->previewForBeamControl.data()
                                           : name.endsWith(QLatin1String("ObjectSettings"))
                                               ? manager->previewForObjectSettings.data()
                                               : manager->previewForFlownInsert.data();
        QCOMPARE(preview, view);
    }
    QVERIFY(!manager->GetCanvas(static_cast<QEL_CANVAS_POSITION>(4)));
}

void TestCanvasManagerViews::toolFannedOut()
{
    QWidget mainWindow;
    QelCanvasManager *manager = QelCanvasManager::GetCanvasManager(&mainWindow);
    auto tools = [&] {
        QList<int> result;
        for (int i = 0; i < 4; ++i)
            result << manager->GetCanvas(static_cast<QEL_CANVAS_POSITION>(i))->GetCurrentTool();
        result << manager->previewForObjectSettings->GetCurrentTool()
               << manager->previewForBeamControl->GetCurrentTool();
        return result;
    };
    manager->SetCurrentTool(QEL_TOOLS_PAN);
    QCOMPARE(tools(), (QList<int>{1, 1, 1, 1, 1, 0}));
    for (int i = 0; i < 4; ++i)
        QVERIFY(manager->GetCanvas(static_cast<QEL_CANVAS_POSITION>(i))->GetCrossLineWidget()->GetEnabled());
    // The object-settings preview only takes the navigation tools.
    manager->SetCurrentTool(QEL_TOOLS_CUBOID);
    QCOMPARE(tools(), (QList<int>{14, 14, 14, 14, 1, 0}));
    manager->SetCurrentTool(QEL_TOOLS_ZOOM_OUT);
    QCOMPARE(tools(), (QList<int>{4, 4, 4, 4, 4, 0}));
}

void TestCanvasManagerViews::toolSwitchedOnlyFromTheExpectedOne()
{
    QWidget mainWindow;
    QelCanvasManager *manager = QelCanvasManager::GetCanvasManager(&mainWindow);
    QelModelSpaceView *first = manager->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    QelModelSpaceView *second = manager->GetCanvas(QEL_CANVAS_POSITION_SECOND);
    manager->SetCurrentTool(QEL_TOOLS_FREE_DRAW_ACTIVE);
    QVERIFY(manager->SwitchCanvasTool(QEL_CANVAS_POSITION_FIRST, QEL_TOOLS_FREE_DRAW_ACTIVE, QEL_TOOLS_FREE_DRAW));
    QCOMPARE(first->GetCurrentTool(), QEL_TOOLS_FREE_DRAW);
    QCOMPARE(second->GetCurrentTool(), QEL_TOOLS_FREE_DRAW_ACTIVE);
    // A view holding another tool keeps it.
    QVERIFY(!manager->SwitchCanvasTool(QEL_CANVAS_POSITION_FIRST, QEL_TOOLS_FREE_DRAW_ACTIVE, QEL_TOOLS_PAN));
    QCOMPARE(first->GetCurrentTool(), QEL_TOOLS_FREE_DRAW);
    QVERIFY(!manager->SwitchCanvasTool(static_cast<QEL_CANVAS_POSITION>(4), QEL_TOOLS_FREE_DRAW, QEL_TOOLS_PAN));
}

void TestCanvasManagerViews::cursorFannedOut()
{
    QWidget mainWindow;
    QelCanvasManager *manager = QelCanvasManager::GetCanvasManager(&mainWindow);
    QCursor cross(Qt::CrossCursor);
    manager->SetCursor(cross, false);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(manager->GetCanvas(static_cast<QEL_CANVAS_POSITION>(i))->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(manager->previewForObjectSettings->cursor().shape(), Qt::ArrowCursor);
    QCursor hand(Qt::OpenHandCursor);
    manager->SetCursor(hand, true);
    QCOMPARE(manager->previewForObjectSettings->cursor().shape(), Qt::OpenHandCursor);
    QCOMPARE(manager->previewForBeamControl->cursor().shape(), Qt::ArrowCursor);

    // The marker follows the first canvas's tool in every view.
    manager->GetCanvas(QEL_CANVAS_POSITION_FIRST)->GetInteractorStyle()->SetCurrentTool(QEL_TOOLS_ORBIT);
    manager->SetCursor(cross, false);
    for (int i = 0; i < 4; ++i)
        QVERIFY(manager->GetCanvas(static_cast<QEL_CANVAS_POSITION>(i))->GetCrossLineWidget()->GetEnabled());
    manager->GetCanvas(QEL_CANVAS_POSITION_FIRST)->GetInteractorStyle()->SetCurrentTool(QEL_TOOLS_SELECT);
    manager->GetCanvas(QEL_CANVAS_POSITION_SECOND)->GetInteractorStyle()->SetCurrentTool(QEL_TOOLS_PAN);
    manager->SetCursor(cross, false);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!manager->GetCanvas(static_cast<QEL_CANVAS_POSITION>(i))->GetCrossLineWidget()->GetEnabled());
}

void TestCanvasManagerViews::viewsGoWithTheManager()
{
    QWidget mainWindow;
    QelCanvasManager::GetCanvasManager(&mainWindow);
    QList<QPointer<QWidget>> views;
    for (QelModelSpaceView *view : mainWindow.findChildren<QelModelSpaceView *>())
        views << view;
    for (int i = 0; i < 4; ++i) {
        views << QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(static_cast<QEL_CANVAS_POSITION>(i));
        views << QelCanvasManager::GetCanvasManager(nullptr)->GetParentView(static_cast<QEL_CANVAS_POSITION>(i));
    }
    QCOMPARE(views.size(), 11);
    QelCanvasManager::DeleteCanvasManager();
    QVERIFY(!QelCanvasManager::Exists());
    for (const QPointer<QWidget> &view : views)
        QVERIFY(view.isNull());
    // A second deletion finds nothing to delete; a new manager makes new views.
    QelCanvasManager::DeleteCanvasManager();
    QelCanvasManager::GetCanvasManager(&mainWindow);
    QCOMPARE(mainWindow.findChildren<QelModelSpaceView *>().size(), 3);
}

void TestCanvasManagerViews::parentDeletedFirst()
{
    auto mainWindow = std::make_unique<QWidget>();
    QelCanvasManager *manager = QelCanvasManager::GetCanvasManager(mainWindow.get());
    mainWindow.reset();
    QVERIFY(!manager->previewForObjectSettings && !manager->previewForBeamControl);
    manager->Refresh();
    QCursor cross(Qt::CrossCursor);
    manager->SetCursor(cross, true);
    manager->SetCurrentTool(QEL_TOOLS_PAN);
    QelCanvasManager::DeleteCanvasManager();
}

KELD_VTK_WIDGET_TEST_MAIN(TestCanvasManagerViews)
#include "tst_canvas_manager_views.moc"
