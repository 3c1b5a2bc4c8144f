#include "Interfaces/QelColourLegendPlacement.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelScalarBarActor.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelNetworkCheck.h"
#include "Project/QelProjectManager.h"

#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

QelCanvasManager *canvases()
{
    return QelCanvasManager::GetCanvasManager(nullptr);
}

QelModelSpaceView *view(int position)
{
    return canvases()->GetCanvas(QEL_CANVAS_POSITION(position));
}

// Observers of a change of size on the window that run the legend placement.
int placementObservers(vtkRenderWindow *window)
{
    int count = 0;
    // Tags are handed out from 1 upwards per object; a few hundred cover
    // everything the views and widgets add.
    for (unsigned long tag = 0; tag < 1000; ++tag) {
        auto *command = vtkCallbackCommand::SafeDownCast(window->GetCommand(tag));
        if (command && command->Callback == &QelColourLegendPlacement::WindowModifiedCallback)
            ++count;
    }
    return count;
}

} // namespace

// The main window's resize observer on model view 0: attached once however
// often the window is resized, and every shown legend placed by the rule for
// the layout from the render window's size in device pixels, on the screen's
// pixel ratio (this test also runs under QT_SCALE_FACTOR=2).
class TestMainWindowLegend : public QObject
{
    Q_OBJECT

    std::unique_ptr<QelHomePage> window;
    QList<QWidget *> containers;

    void showViews(const QSize &size)
    {
        containers.clear();
        for (int position = 0; position < 4; ++position) {
            QWidget *container = view(position)->window();
            container->resize(size);
            container->show();
            QVERIFY(QTest::qWaitForWindowExposed(container));
            view(position)->ShowColorBar(true);
            containers << container;
        }
    }

    // Changes the size of every container, so that each render window
    // reports it; view 0's report runs the placement.
    void resizeViews(const QSize &size)
    {
        // A container holds its view below the view combo box: it grows by what
        // it holds beside the view, so that the view itself gets the size.
        for (int position = 0; position < containers.size(); ++position) {
            QWidget *container = containers.at(position);
            const QSize around = container->size() - view(position)->size();
            container->resize(size + around);
        }
        QTest::qWait(50);
        for (int position = 0; position < 4; ++position)
            view(position)->renderWindow()->Render();
    }

    static int scale() { return qApp->primaryScreen()->devicePixelRatio() > 1.0 ? 2 : 1; }

private slots:
    void initTestCase()
    {
        QelNetworkCheck::SetHook([] { return false; });
        QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    }

    void init()
    {
        window.reset(new QelHomePage(nullptr));
        QVERIFY(window->currentProject);
    }

    void cleanup()
    {
        for (QWidget *container : qAsConst(containers))
            container->hide();
        containers.clear();
        window.reset();
        QelProjectManager::DeleteInstance();
    }

    void attachedOnceHoweverOftenResized()
    {
        vtkRenderWindow *first = view(0)->renderWindow();
        QCOMPARE(placementObservers(first), 0);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        for (int step = 0; step < 5; ++step) {
            window->resize(1400 + 20 * step, 900 + 10 * step);
            QTest::qWait(10);
        }
        QCOMPARE(placementObservers(first), 1);
        QVERIFY(window->AttachWindowModifiedCallback());
        QCOMPARE(placementObservers(first), 1);
        // The other views' windows are not observed.
        for (int position = 1; position < 4; ++position)
            QCOMPARE(placementObservers(view(position)->renderWindow()), 0);
    }

    void legendsFollowTheRule_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("single view") << false;
        QTest::newRow("four-view grid") << true;
    }

    void legendsFollowTheRule()
    {
        QFETCH(bool, grid);
        QVERIFY(window->AttachWindowModifiedCallback());
        showViews(QSize(640, 480));
        canvases()->SetGridViewShown(grid);
        resizeViews(QSize(1000, 800));
        const int r = scale();
        const int *size = view(0)->renderWindow()->GetSize();
        const int w = size[0];
        const int h = size[1];
        QCOMPARE(w, 1000 * r);
        QCOMPARE(h, 800 * r);
        // The legends of the views the layout shows, all placed from view 0's size.
        for (int position = 0; position < (grid ? 4 : 1); ++position) {
            QelScalarBarActor *legend = view(position)->GetColourBarActor();
            QVERIFY(legend);
            const double *at = legend->GetPosition();
            if (grid) {
                QCOMPARE(at[0], (w - 75.2 * r) / w);
                QCOMPARE(at[1], (h - 191.9 * r) / h);
                QCOMPARE(legend->GetMaximumWidthInPixels(), 45 * r);
                QCOMPARE(legend->GetMaximumHeightInPixels(), r == 2 ? 337 : 168);
            } else {
                QCOMPARE(at[0], double(w - 90 * r) / w);
                QCOMPARE(at[1], double(h - 250 * r) / h);
                QCOMPARE(legend->GetMaximumWidthInPixels(), 50 * r);
                QCOMPARE(legend->GetMaximumHeightInPixels(), 225 * r);
            }
        }

        // On the saved picture of view 0 the legend's box begins where the
        // rule puts it: inside it the legend, left of it the view.
        QTemporaryDir folder;
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        const QString path = QDir(shots.isEmpty() ? folder.path() : shots)
                                 .filePath(QStringLiteral("main_window_legend_%1_x%2.png")
                                               .arg(grid ? QStringLiteral("grid") : QStringLiteral("single"))
                                               .arg(r));
        view(0)->renderWindow()->Render();
        QVERIFY(view(0)->grabFramebuffer().save(path));
        QImage picture(path);
        QCOMPARE(picture.size(), QSize(w, h));
        const double left = grid ? w - 75.2 * r : w - 90.0 * r;
        const double bottom = grid ? h - 191.9 * r : h - 250.0 * r; // from the foot of the picture
        const int insideX = int(left) + 6 * r;
        const int insideY = h - 1 - int(bottom) - 40 * r;
        const int outsideX = int(left) - 6 * r;
        const QColor inside = picture.pixelColor(insideX, insideY);
        const QColor outside = picture.pixelColor(outsideX, insideY);
        const QColor outsideBelow = picture.pixelColor(insideX, h - 1 - int(bottom) + 6 * r);
        QVERIFY2(inside != outside, qPrintable(QStringLiteral("%1 vs %2").arg(inside.name(), outside.name())));
        QVERIFY2(inside != outsideBelow, qPrintable(QStringLiteral("%1 vs %2").arg(inside.name(), outsideBelow.name())));
    }
};

QTEST_MAIN(TestMainWindowLegend)
#include "tst_main_window_legend.moc"
