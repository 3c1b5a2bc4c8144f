#include "Application/QelLookupTable.h"
#include "Interfaces/QelColourLegendPlacement.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelRenderer.h"
#include "Interfaces/QelScalarBarActor.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelNetworkCheck.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <vtkCallbackCommand.h>
#include <vtkCellArray.h>
#include <vtkCommand.h>
#include <vtkDoubleArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkRenderWindow.h>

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

// A result of 80 dB on a square of 4 m at the origin: enough for the map,
// and with it every view's legend, to show.
QelListeningSurefaceData *resultSurface()
{
    vtkPolyData *mesh = vtkPolyData::New();
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(-2.0, -2.0, 0.0);
    points->InsertNextPoint(2.0, -2.0, 0.0);
    points->InsertNextPoint(2.0, 2.0, 0.0);
    points->InsertNextPoint(-2.0, 2.0, 0.0);
    vtkNew<vtkCellArray> cells;
    const vtkIdType first[3] = {0, 1, 2};
    const vtkIdType second[3] = {0, 2, 3};
    cells->InsertNextCell(3, first);
    cells->InsertNextCell(3, second);
    vtkNew<vtkDoubleArray> levels;
    levels->SetName("levels");
    for (int point = 0; point < 4; ++point)
        levels->InsertNextValue(80.0);
    mesh->SetPoints(points);
    mesh->SetPolys(cells);
    mesh->GetPointData()->SetScalars(levels);
    auto *surface = new QelListeningSurefaceData;
    surface->polyData = mesh;
    surface->layerName = QStringLiteral("Layer 0");
    surface->objectId = QStringLiteral("{5b0e3c1e-legend-test}");
    surface->faceId = 1;
    return surface;
}

// The rule's whole pixel ratio, from the screen rather than from the rule.
int screenScale()
{
    return int(qApp->primaryScreen()->devicePixelRatio()) > 1 ? 2 : 1;
}

} // namespace

// The main window's resize observer on model view 0: attached once however
// often the window is resized, and on a change of size every legend the
// layout shows placed by the shared placement rule from its view's render
// window (device pixels) and screen; this test also runs under
// QT_SCALE_FACTOR=2.
class TestMainWindowLegend : public QObject
{
    Q_OBJECT

    std::unique_ptr<QelHomePage> window;
    // Stands in for the view grid of the Model View page: the canvases'
    // containers two by two, or the first alone.
    std::unique_ptr<QWidget> viewGrid;

    void showViews(bool grid, const QSize &size)
    {
        viewGrid.reset(new QWidget);
        viewGrid->setObjectName(QStringLiteral("viewGrid"));
        auto *layout = new QGridLayout(viewGrid.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (int position = 0; position < 4; ++position) {
            QWidget *container = canvases()->GetParentView(QEL_CANVAS_POSITION(position));
            QVERIFY(container);
            layout->addWidget(container, position / 2, position % 2);
            container->setVisible(grid || position == 0);
            view(position)->setVisible(grid || position == 0);
        }
        viewGrid->setFixedSize(size);
        viewGrid->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewGrid.get()));
        canvases()->SetGridViewShown(grid);
    }

    // The legend's box on a saved picture of the view: the pixels that
    // differ from a picture of the same view with its legend hidden.
    QRect legendInPicture(int position, const QString &name)
    {
        QelModelSpaceView *shown = view(position);
        shown->ShowColorBar(false);
        shown->renderWindow()->Render();
        const QImage without = shown->grabFramebuffer();
        shown->ShowColorBar(true);
        shown->renderWindow()->Render();
        const QString path = QDir(pictureDir()).filePath(name + QStringLiteral(".png"));
        if (!shown->grabFramebuffer().save(path))
            return QRect(0, 0, -1, -2);
        const QImage with = QImage(path).convertToFormat(without.format());
        if (with.size() != without.size())
            return QRect(0, 0, -3, -4);
        QRect box;
        for (int y = 0; y < with.height(); ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(with.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(without.constScanLine(y));
            for (int x = 0; x < with.width(); ++x) {
                if (a[x] != b[x])
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }

    QString pictureDir()
    {
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        return shots.isEmpty() ? scratch.path() : shots;
    }

    QTemporaryDir scratch;

private slots:
    void initTestCase()
    {
        QelNetworkCheck::SetHook([] { return false; });
        QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
        QDir().mkpath(pictureDir());
    }

    void init()
    {
        window.reset(new QelHomePage(nullptr));
        QVERIFY(window->currentProject);
    }

    void cleanup()
    {
        // The window's canvas manager takes the containers out of the grid.
        window.reset();
        viewGrid.reset();
        QelRenderer::DeleteRendererInstance();
        QelProjectManager::DeleteInstance();
        QelLookupTable::ResetInstance();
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
        showViews(grid, QSize(640, 480));
        if (QTest::currentTestFailed())
            return;
        window->currentProject->prediction->AddListeningSurfaceData(resultSurface());
        canvases()->DisplayPressureMap(false);
        const QList<int> shown = grid ? QList<int>{0, 1, 2, 3} : QList<int>{0};
        QList<QSize> before;
        for (int position : shown) {
            QVERIFY(view(position)->GetColourBarActor()->GetVisibility());
            before << QSize(view(position)->renderWindow()->GetSize()[0], view(position)->renderWindow()->GetSize()[1]);
        }

        // Only model view 0's window is observed, and the placement runs
        // there; every shown legend must follow its own view's new size. A
        // grid layout gives the last cell its size first, so view 0 reports
        // after the others have theirs.
        viewGrid->setFixedSize(960, 720);
        for (int turn = 0; turn < 40 && view(0)->renderWindow()->GetSize()[0] == before.first().width(); ++turn)
            QTest::qWait(25);
        const qreal ratio = view(0)->devicePixelRatioF();
        const int r = screenScale();
        QCOMPARE(QelColourLegendPlacement::PixelScale(view(0)), r);
        for (int index = 0; index < shown.size(); ++index) {
            QelModelSpaceView *resized = view(shown.at(index));
            const int *size = resized->renderWindow()->GetSize();
            // The render window counts device pixels.
            QCOMPARE(size[0], qRound(resized->width() * ratio));
            QCOMPARE(size[1], qRound(resized->height() * ratio));
            QVERIFY(QSize(size[0], size[1]) != before.at(index));
            QelColourLegendPlacement expected;
            QVERIFY(QelColourLegendPlacement::Compute(size[0], size[1], grid, r, expected));
            QelScalarBarActor *legend = resized->GetColourBarActor();
            const QString where = QStringLiteral("view %1 of %2 x %3").arg(shown.at(index)).arg(size[0]).arg(size[1]);
            QVERIFY2(qFuzzyCompare(legend->GetPosition()[0], expected.x), qPrintable(where));
            QVERIFY2(qFuzzyCompare(legend->GetPosition()[1], expected.y), qPrintable(where));
            QCOMPARE(legend->GetMaximumWidthInPixels(), expected.maximumWidth);
            QCOMPARE(legend->GetMaximumHeightInPixels(), expected.maximumHeight);
        }

        // On the saved pictures the legend's box sits where the rule puts it,
        // in its capped size: view 0 and, in the grid, the last view.
        for (int position : grid ? QList<int>{0, 3} : QList<int>{0}) {
            const int *size = view(position)->renderWindow()->GetSize();
            const int w = size[0];
            const int h = size[1];
            QelColourLegendPlacement expected;
            QVERIFY(QelColourLegendPlacement::Compute(w, h, grid, r, expected));
            const QString name = QStringLiteral("main_window_legend_%1_view%2_x%3")
                                     .arg(grid ? QStringLiteral("grid") : QStringLiteral("single"))
                                     .arg(position + 1)
                                     .arg(r);
            const QRect box = legendInPicture(position, name);
            const int left = qRound(expected.x * w);
            const int bottom = h - 1 - qRound(expected.y * h);
            const QString where = QStringLiteral("%1: legend pixels %2,%3 to %4,%5; expected left %6 bottom %7 size %8 x %9")
                                      .arg(name)
                                      .arg(box.left())
                                      .arg(box.top())
                                      .arg(box.right())
                                      .arg(box.bottom())
                                      .arg(left)
                                      .arg(bottom)
                                      .arg(expected.maximumWidth)
                                      .arg(expected.maximumHeight);
            QVERIFY2(box.isValid(), qPrintable(where));
            QVERIFY2(qAbs(box.left() - left) <= 3, qPrintable(where));
            QVERIFY2(qAbs(box.bottom() - bottom) <= 3, qPrintable(where));
            QVERIFY2(qAbs(box.width() - expected.maximumWidth) <= 4, qPrintable(where));
            QVERIFY2(qAbs(box.height() - expected.maximumHeight) <= 4, qPrintable(where));
        }
    }
};

QTEST_MAIN(TestMainWindowLegend)
#include "tst_main_window_legend.moc"
