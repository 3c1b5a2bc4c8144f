// The pressure map in the canvas manager's four model views: a synthetic
// meshed surface with bands of 60 to 100 dB drawn in the colour table's
// colours, the cells without a result leaving the background, four records
// per surface built once per result, the legend configured and placed where
// the placement rule puts it in the grid and in the single view (this file
// also runs with QT_SCALE_FACTOR=2 and 1.5), clearing the map of one object keeping
// the others, and clearing everything. Pictures are saved and read back.
#include "tests/Interfaces/ModelViewTestAccess.h"
#include "tests/Interfaces/RendererViewsFixture.h"

#include "Interfaces/QelColourLegendPlacement.h"
#include "Interfaces/QelPressureMapScale.h"
#include "Interfaces/QelScalarBarActor.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelListeningSurfaceActor.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProjectXMLParser.h"

#include <QApplication>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTest>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCallbackCommand.h>
#include <vtkCellArray.h>
#include <vtkCommand.h>
#include <vtkDoubleArray.h>
#include <vtkIntArray.h>
#include <vtkLookupTable.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkStringArray.h>

#include <cmath>
#include <memory>

namespace {

// Stands for a point without a level. Tests compare against it with ==, which is exact because the
// bands store this very constant.
const double kNoResult = 9999.99;
// Ten bands of 1 m along x from x0, each of one level: 60 to 100 dB in
// steps of 5, then one band without a result.
const double kLevels[10] = {60, 65, 70, 75, 80, 85, 90, 95, 100, kNoResult};

// A meshed surface as the prediction leaves it: bands of two triangles whose
// points all carry the band's level, with the "labels" and "sizes" arrays.
QelListeningSurefaceData *BandSurface(const QString &objectId, double x0, double y0, const QString &layer)
{
    // The mesh starts with the one reference from New() and is handed to the surface without a
    // Delete() here. The surface itself is returned as a raw pointer, which the tests pass on to
    // the prediction.
    vtkPolyData *mesh = vtkPolyData::New();
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> cells;
    vtkNew<vtkDoubleArray> levels;
    levels->SetName("levels");
    vtkNew<vtkStringArray> labels;
    labels->SetName("labels");
    vtkNew<vtkIntArray> sizes;
    sizes->SetName("sizes");
    for (int band = 0; band < 10; ++band) {
        const double x = x0 + band;
        // Index of the band's first point. Bands share no points, so at a common border two sets
        // of points lie on the same spot with different levels, and no colour blends from one band
        // into the next. Band 1 starts at 4 and has the triangles 4, 5, 6 and 4, 6, 7.
        const vtkIdType p = points->GetNumberOfPoints();
        points->InsertNextPoint(x, y0, 0.0);
        points->InsertNextPoint(x + 1.0, y0, 0.0);
        points->InsertNextPoint(x + 1.0, y0 + 4.0, 0.0);
        points->InsertNextPoint(x, y0 + 4.0, 0.0);
        for (int k = 0; k < 4; ++k) {
            // One entry per point in all three arrays, in the order the points were inserted, so
            // that entry i of each belongs to point i.
            levels->InsertNextValue(kLevels[band]);
            labels->InsertNextValue(QString::number(kLevels[band]).toStdString());
            sizes->InsertNextValue(1);
        }
        const vtkIdType a[3] = {p, p + 1, p + 2};
        const vtkIdType b[3] = {p, p + 2, p + 3};
        cells->InsertNextCell(3, a);
        cells->InsertNextCell(3, b);
    }
    mesh->SetPoints(points);
    mesh->SetPolys(cells);
    // Makes the levels the active scalars, which is how surfaceWithoutResultsStillCountsAsAMap
    // finds them again through GetScalars().
    mesh->GetPointData()->SetScalars(levels);
    mesh->GetPointData()->AddArray(labels);
    mesh->GetPointData()->AddArray(sizes);
    auto *surface = new QelListeningSurefaceData;
    surface->polyData = mesh;
    surface->layerName = layer;
    surface->objectId = objectId;
    // An arbitrary number that builtOncePerResult expects to find again in the record.
    surface->faceId = 3;
    return surface;
}

bool NearPressureMapView(QRgb pixel, const double rgb[3], int tolerance)
{
    // The table gives channels from 0 to 1 and the picture from 0 to 255, so the table's are
    // scaled and cut to whole numbers first. One channel outside the tolerance is enough to fail.
    return std::abs(qRed(pixel) - int(rgb[0] * 255)) <= tolerance &&
           std::abs(qGreen(pixel) - int(rgb[1] * 255)) <= tolerance &&
           std::abs(qBlue(pixel) - int(rgb[2] * 255)) <= tolerance;
}

QString Rgb(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

} // namespace

// Each test builds a fresh fixture in Setup, hands band surfaces to the prediction and lets the
// canvas display them. It then looks at the result on up to three levels: the records kept per
// view, the props and legends in the renderers, and the pixels of a saved picture. Only private
// slots are run as tests, which is why the helpers stand outside that section.
class TestPressureMapView : public QObject
{
    Q_OBJECT

    std::unique_ptr<RendererViewsFixture> f;

    // Fixes the scale at 100 - 40 = 60 up to 100 dB with palette 0, the 256 colours. The automatic
    // values are off, so a test that wants them has to switch them on itself.
    void Setup(bool grid)
    {
        f.reset(new RendererViewsFixture(grid));
        QelProjectSettings *settings = f->project->projectSettings;
        settings->splOrAttenuation = 0;
        settings->splMaxValue = 100.0f;
        settings->splRange = 40.0f;
        settings->splMaxValueAuto = false;
        settings->splRangeAuto = false;
        settings->splMaxValueDefault = 100.0;
        settings->splRangeDefault = 40.0;
        settings->colorPalette = 0;
    }
    QelPrediction *Prediction() const { return f->project->prediction; }
    // Returns a copy of the list, so one taken earlier can be compared with a later one to see
    // whether the same records are still in use. View indices start at 0, and 3 falls to the
    // default case.
    std::vector<QelListeningSurfaceActor *> Records(int view) const
    {
        switch (view) {
        case 0: return Prediction()->GetView1PressureMapActors();
        case 1: return Prediction()->GetView2PressureMapActors();
        case 2: return Prediction()->GetView3PressureMapActors();
        default: return Prediction()->GetView4PressureMapActors();
        }
    }
    // True only if the object has at least one record in the view and the actors of all its
    // records are in the renderer. False can therefore also mean that there is no record, so tests
    // that need to tell the two apart check the number of records as well.
    bool Drawn(int view, const QString &objectId) const
    {
        bool any = false;
        for (QelListeningSurfaceActor *record : Records(view)) {
            if (record->objectId != objectId)
                continue;
            if (!f->RendererOf(view)->HasViewProp(record->actor))
                return false;
            any = true;
        }
        return any;
    }
    // Where the legend of the view must sit, from its render window and screen.
    QelColourLegendPlacement Expected(int view, bool grid) const
    {
        // VTK returns a pointer to the window's own size, in device pixels. It is read anew on
        // every call, so an expectation has to be computed after a resize or a change of layout,
        // not before.
        const int *size = f->views.at(view)->renderWindow()->GetSize();
        QelColourLegendPlacement placement;
        const int scale = QelColourLegendPlacement::PixelScale(f->views.at(view));
        QelColourLegendPlacement::Compute(size[0], size[1], grid, scale, placement);
        return placement;
    }
    // A failed check in here returns from this helper only. The failure is recorded, but the
    // calling test goes on with its next line.
    void CheckLegendPicture(int view, bool grid, const QString &name);

private slots:
    // Qt Test calls this after every test and every data row, also after a failed one, so no
    // window, project or record of one test reaches the next.
    void cleanup() { f.reset(); }
    void scaleFactorAsAsked();
    void bandsInTheTableColoursAndNoResultCellsShowTheBackground();
    void colouredByTheMaximumInUseOfASavedProject();
    void builtOncePerResult();
    void legendPlacedForTheLayout_data();
    void legendPlacedForTheLayout();
    void screenshotLegendRelativeToThePicture();
    void clearingOneObjectKeepsTheOthers();
    void clearingEverything();
    void surfaceWithoutResultsStillCountsAsAMap();
    void labelsOnlyWhenAsked();
    void nothingWithoutSurfacesOrProject();
};

void TestPressureMapView::scaleFactorAsAsked()
{
    Setup(true);
    // A ratio of 1.5 counts as 1: only its whole part is looked at.
    const double ratio = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") ? 1.0 : qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    // With the factor unset the ratio is 1 and the expected scale 1. A factor of 1.5 still gives
    // 1, and 2 gives 2.
    QCOMPARE(QelColourLegendPlacement::PixelScale(f->views.first()), ratio >= 2.0 ? 2 : 1);
    // The views' render windows count device pixels.
    QCOMPARE(f->views.first()->renderWindow()->GetSize()[0], qRound(f->views.first()->width() * ratio));
}

void TestPressureMapView::bandsInTheTableColoursAndNoResultCellsShowTheBackground()
{
    Setup(true);
    // The surface covers x from -5 to 5 and y from -2 to 2, so it is centred on the point the
    // views are turned to below.
    Prediction()->AddListeningSurfaceData(BandSurface(QStringLiteral("{a}"), -5.0, -2.0, QStringLiteral("Layer 0")));
    f->canvas->DisplayPressureMap(false);
    for (int view = 0; view < 4; ++view) {
        QCOMPARE(int(Records(view).size()), 1);
        QVERIFY(Drawn(view, QStringLiteral("{a}")));
        QVERIFY(f->views.at(view)->GetColourBarActor()->GetVisibility());
        f->LookDown(view, 0.0, 0.0, 10.0);
    }
    // The table is fetched by name from the shared instance after the display call, because its
    // range is expected to have been set by then. The cast gives null for another kind of table,
    // hence the check before it is used.
    vtkLookupTable *table =
        vtkLookupTable::SafeDownCast(QelLookupTable::GetInstance()->GetLookupTable("jetMatlabColorMap"));
    QVERIFY(table);
    QCOMPARE(table->GetNumberOfTableValues(), vtkIdType(256));
    QCOMPARE(table->GetRange()[0], 60.0);
    QCOMPARE(table->GetRange()[1], 100.0);
    for (int view : {0, 3}) {
        const QImage picture = f->Picture(view, QStringLiteral("pressure-map-bands-view%1").arg(view + 1));
        for (int band = 0; band < 10; ++band) {
            // Samples the middle of the band, half a metre from its borders: x is -4.5 for band 0
            // and 4.5 for band 9.
            const QPoint at = f->PixelOf(view, -5.0 + band + 0.5, 0.0);
            const QRgb pixel = picture.pixel(at);
            if (kLevels[band] == kNoResult) {
                // The dark background: grey, at most 0.136 bright.
                QVERIFY2(std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) <= 40 &&
                             std::abs(qRed(pixel) - qBlue(pixel)) <= 3,
                         qPrintable(Rgb(pixel)));
                continue;
            }
            double rgb[3];
            // The expected colour is asked of the table itself, so the test holds for whatever
            // colours the table contains. What it checks is that each level lands on its own
            // entry, for example 80 dB halfway between 60 and 100.
            table->GetColor(kLevels[band], rgb);
            QVERIFY2(NearPressureMapView(pixel, rgb, 4), qPrintable(QStringLiteral("view %1 band %2: %3, table (%4, %5, %6)")
                                                         .arg(view + 1)
                                                         .arg(kLevels[band])
                                                         .arg(Rgb(pixel))
                                                         .arg(int(rgb[0] * 255))
                                                         .arg(int(rgb[1] * 255))
                                                         .arg(int(rgb[2] * 255))));
        }
    }
    QelScalarBarActor *legend = f->views.first()->GetColourBarActor();
    QCOMPARE(QString::fromUtf8(legend->GetTitle()), QStringLiteral("SPL "));
    QCOMPARE(QString::fromUtf8(legend->GetLabelFormat()), QStringLiteral("  %3.0f "));
    // The range of 40 dB holds six full steps of 6 dB, plus one label.
    QCOMPARE(legend->GetNumberOfLabels(), 7);
    // The legend must use the very table the map is coloured with. The cast is there because
    // QCOMPARE wants both sides to be of one type.
    QCOMPARE(legend->GetLookupTable(), static_cast<vtkScalarsToColors *>(table));
}

// A project saved with the automatic maximum on and a stored maximum of 0 is
// coloured, labelled and handed to the prediction with the maximum in use
// (110 dB, range 42 dB): the 70 to 100 dB bands take their own colours of
// the table, not the colour above its top.
void TestPressureMapView::colouredByTheMaximumInUseOfASavedProject()
{
    Setup(true);
    QelProjectSettings *settings = f->project->projectSettings;
    settings->splMaxValue = 0.0f;
    settings->splMaxValueAuto = true;
    settings->splRangeAuto = true;
    QString error;
    QVERIFY2(QelProjectXMLParser().SaveXMLFile(*f->project, f->scratch.filePath(QStringLiteral("auto.xml")), &error),
             qPrintable(error));
    // Clears the 100 dB left by Setup before reading. A maximum of 110 afterwards can then come
    // neither from that value nor from the stored 0.
    settings->splMaxValueDefault = 0.0;
    QVERIFY(QelProjectXMLParser().ReadXMLData(*f->project, f->scratch.filePath(QStringLiteral("auto.xml"))));
    // Confirms that the file really brought back a maximum of 0 with the automatic switched on;
    // otherwise the scale below would prove nothing.
    QCOMPARE(settings->splMaxValue, 0.0f);
    QVERIFY(settings->splMaxValueAuto);
    const QelPressureMapScale scale = QelPressureMapScale::FromSettings(*settings);
    // 110 - 42 = 68, and palette 0 does not lower the bottom further.
    QCOMPARE(scale.minimum, 68.0);
    QCOMPARE(scale.maximum, 110.0);

    Prediction()->AddListeningSurfaceData(BandSurface(QStringLiteral("{a}"), -5.0, -2.0, QStringLiteral("Layer 0")));
    f->canvas->DisplayPressureMap(false);
    f->LookDown(0, 0.0, 0.0, 10.0);
    vtkLookupTable *table =
        vtkLookupTable::SafeDownCast(QelLookupTable::GetInstance()->GetLookupTable("jetMatlabColorMap"));
    QVERIFY(table);
    QCOMPARE(table->GetRange()[0], 68.0);
    QCOMPARE(table->GetRange()[1], 110.0);
    double above[3];
    // Any value over 110 would do here; it fetches the colour the table gives to levels above its
    // top.
    table->GetColor(1000.0, above);
    const QImage picture = f->Picture(0, QStringLiteral("pressure-map-maximum-in-use"));
    // Bands 0 and 1, at 60 and 65 dB, lie below the bottom of 68, and band 9 has no result, so
    // only 70 to 100 dB are compared.
    for (int band = 2; band < 9; ++band) {
        const QRgb pixel = picture.pixel(f->PixelOf(0, -5.0 + band + 0.5, 0.0));
        double rgb[3];
        table->GetColor(kLevels[band], rgb);
        // Being close to its own colour is not enough: the pixel must also differ from the colour
        // above the top by more than 8 in at least one channel.
        QVERIFY2(NearPressureMapView(pixel, rgb, 4) && !NearPressureMapView(pixel, above, 8),
                 qPrintable(QStringLiteral("band %1: %2").arg(kLevels[band]).arg(Rgb(pixel))));
    }
    // The legend's labels are whole numbers: the bottom in use is 68 dB.
    QCOMPARE(QString::fromUtf8(f->views.first()->GetColourBarActor()->GetLabelFormat()), QStringLiteral("  %3.0f "));
    QCOMPARE(f->views.first()->GetColourBarActor()->GetNumberOfLabels(), 8);
}

void TestPressureMapView::builtOncePerResult()
{
    Setup(true);
    Prediction()->AddListeningSurfaceData(BandSurface(QStringLiteral("{a}"), -5.0, -2.0, QStringLiteral("Layer 0")));
    // A null surface between two real ones must leave no record, so that {b} ends up at index 1
    // and the count is 2.
    Prediction()->AddListeningSurfaceData(nullptr);
    Prediction()->AddListeningSurfaceData(BandSurface(QStringLiteral("{b}"), -5.0, 3.0, QStringLiteral("Layer 0")));
    f->canvas->DisplayPressureMap(false);
    const std::vector<QelListeningSurfaceActor *> before = Records(0);
    QCOMPARE(int(before.size()), 2);
    // Every view has its own actors and meshes; they share the colour table.
    QVERIFY(Records(0)[0]->actor != Records(1)[0]->actor);
    QVERIFY(Records(0)[0]->actor->GetMapper() != Records(1)[0]->actor->GetMapper());
    QCOMPARE(Records(0)[0]->faceId, 3);
    QCOMPARE(Records(3)[1]->objectId, QStringLiteral("{b}"));
    QVERIFY(!Records(0)[0]->actor->GetPickable());
    f->canvas->ClearPressureMap(false);
    QVERIFY(!Drawn(0, QStringLiteral("{a}")));
    f->canvas->DisplayPressureMap(false);
    // Clearing with false only takes the actors out of the renderers. The second display must
    // bring back the same records, which comparing the pointers shows; equal but newly built ones
    // would fail.
    QCOMPARE(Records(0), before);
    QVERIFY(Drawn(2, QStringLiteral("{a}")) && Drawn(2, QStringLiteral("{b}")));
}

void TestPressureMapView::legendPlacedForTheLayout_data()
{
    QTest::addColumn<bool>("grid");
    QTest::newRow("grid") << true;
    QTest::newRow("single view") << false;
}

void TestPressureMapView::CheckLegendPicture(int view, bool grid, const QString &name)
{
    const QelColourLegendPlacement expected = Expected(view, grid);
    const QelScalarBarActor *legend = f->views.at(view)->GetColourBarActor();
    // The VTK getters are not const, hence the casts. The pointer refers to the actor's own
    // position, given as fractions of the view and counted from the lower left.
    const double *position = const_cast<QelScalarBarActor *>(legend)->GetPosition();
    QCOMPARE(position[0], expected.x);
    QCOMPARE(position[1], expected.y);
    QCOMPARE(const_cast<QelScalarBarActor *>(legend)->GetMaximumWidthInPixels(), expected.maximumWidth);
    QCOMPARE(const_cast<QelScalarBarActor *>(legend)->GetMaximumHeightInPixels(), expected.maximumHeight);

    // In the picture: what is not background right of the map is the legend.
    const QImage picture = f->Picture(view, name);
    const int width = picture.width();
    const int height = picture.height();
    // The surface ends at x = 5. The search starts 8 pixels further right so that the edge of the
    // map is not taken for the legend.
    const int mapRight = f->PixelOf(view, 5.0, 0.0).x();
    QRect found;
    for (int y = 0; y < height; ++y) {
        for (int x = mapRight + 8; x < width; ++x) {
            const QRgb c = picture.pixel(x, y);
            // The limit of 45 lies just above the 40 that the other tests allow for the
            // background. The box grows with every brighter pixel, so nothing but the legend may
            // be drawn in this part of the view.
            if (std::max({qRed(c), qGreen(c), qBlue(c)}) > 45)
                found |= QRect(x, y, 1, 1);
        }
    }
    const int left = qRound(expected.x * width);
    // The position counts from the bottom, picture rows from the top. With 800 rows and y =
    // 0.52025 the offset is 416, so the lowest legend row is 799 - 416 = 383.
    const int bottom = height - 1 - qRound(expected.y * height);
    const QString where = QStringLiteral("%1: legend pixels %2,%3 to %4,%5; expected left %6 bottom %7 size %8 x %9")
                              .arg(name)
                              .arg(found.left())
                              .arg(found.top())
                              .arg(found.right())
                              .arg(found.bottom())
                              .arg(left)
                              .arg(bottom)
                              .arg(expected.maximumWidth)
                              .arg(expected.maximumHeight);
    // Comes first because an empty box still has coordinates, which would make the checks below
    // report a misleading position.
    QVERIFY2(!found.isEmpty(), qPrintable(where));
    QVERIFY2(std::abs(found.left() - left) <= 3, qPrintable(where));
    QVERIFY2(std::abs(found.bottom() - bottom) <= 3, qPrintable(where));
    // The drawn legend must fill its pixel limits, not merely stay within them; a few pixels are
    // left for rounding and soft edges.
    QVERIFY2(std::abs(found.width() - expected.maximumWidth) <= 4, qPrintable(where));
    QVERIFY2(std::abs(found.height() - expected.maximumHeight) <= 4, qPrintable(where));
}

void TestPressureMapView::legendPlacedForTheLayout()
{
    QFETCH(bool, grid);
    Setup(grid);
    Prediction()->AddListeningSurfaceData(BandSurface(QStringLiteral("{a}"), -5.0, -2.0, QStringLiteral("Layer 0")));
    f->canvas->DisplayPressureMap(false);
    for (int view = 0; view < 4; ++view)
        f->LookDown(view, 0.0, 0.0, 10.0);
    const QString scale = QString::number(QelColourLegendPlacement::PixelScale(f->views.first()));
    CheckLegendPicture(0, grid, QStringLiteral("pressure-map-legend-%1-x%2").arg(grid ? "grid" : "single", scale));
    // The fourth view is looked at only in the grid; for the single view the first one is enough.
    if (grid)
        CheckLegendPicture(3, grid, QStringLiteral("pressure-map-legend-grid-view4-x%1").arg(scale));

    // Switching the layout moves the legend by the same rule.
    f->canvas->SetGridViewShown(!grid);
    // Computed after the switch, since the view may have another size in the new layout. Nothing
    // is rendered in between by the test, so the switch itself has to move the legend.
    const QelColourLegendPlacement other = Expected(0, !grid);
    QCOMPARE(f->views.first()->GetColourBarActor()->GetPosition()[0], other.x);
    QCOMPARE(f->views.first()->GetColourBarActor()->GetMaximumHeightInPixels(), other.maximumHeight);

    // The main window's resize observer on the first view's render window
    // places them for the layout shown and the new size.
    f->canvas->SetGridViewShown(grid);
    vtkNew<vtkCallbackCommand> resized;
    // No client data is set, so the callback receives null there. The window keeps its own
    // reference to the command, which therefore outlives the local variable.
    resized->SetCallback(&QelColourLegendPlacement::WindowModifiedCallback);
    f->views.first()->renderWindow()->AddObserver(vtkCommand::WindowResizeEvent, resized);
    const int widthBefore = f->views.first()->renderWindow()->GetSize()[0];
    f->window.setFixedSize(f->window.width() + 160, f->window.height() + 80);
    // The new size reaches the render window through the event loop. The loop waits in steps of 50
    // ms, for about a second at most, and ends as soon as the width changes.
    for (int turn = 0; turn < 20 && f->views.first()->renderWindow()->GetSize()[0] == widthBefore; ++turn)
        QTest::qWait(50);
    f->views.first()->renderWindow()->Render();
    // Without this check a resize that never arrived would go unnoticed: the expected place would
    // be computed from the old size and match the old position.
    QVERIFY(f->views.first()->renderWindow()->GetSize()[0] > widthBefore);
    QCOMPARE(f->views.first()->GetColourBarActor()->GetPosition()[0], Expected(0, grid).x);
    QCOMPARE(f->views.first()->GetColourBarActor()->GetPosition()[1], Expected(0, grid).y);
}

void TestPressureMapView::screenshotLegendRelativeToThePicture()
{
    Setup(true);
    Prediction()->AddListeningSurfaceData(BandSurface(QStringLiteral("{a}"), -5.0, -2.0, QStringLiteral("Layer 0")));
    f->canvas->DisplayPressureMap(true);
    QelScalarBarActor *legend = f->views.at(1)->GetColourBarActor();
    const QelColourLegendPlacement expected = Expected(1, true);
    // For a screenshot the size is set as a fraction of the picture, so the legend keeps its
    // proportion when the picture is rendered larger.
    QCOMPARE(legend->GetWidth(), expected.width);
    QCOMPARE(legend->GetHeight(), expected.height);
    // The pixel limit has to be far beyond any real picture, or it would cap the relative size.
    // The next normal display must put the usual limit back.
    QVERIFY(legend->GetMaximumWidthInPixels() > 100000);
    f->canvas->DisplayPressureMap(false);
    QCOMPARE(legend->GetMaximumWidthInPixels(), expected.maximumWidth);
}

void TestPressureMapView::clearingOneObjectKeepsTheOthers()
{
    Setup(true);
    // {a} covers y from -6 to -2 and {b} from 2 to 6. They do not overlap, so a pixel at y = -4
    // can belong only to {a} and one at y = 4 only to {b}.
    Prediction()->AddListeningSurfaceData(BandSurface(QStringLiteral("{a}"), -5.0, -6.0, QStringLiteral("Layer 0")));
    Prediction()->AddListeningSurfaceData(BandSurface(QStringLiteral("{b}"), -5.0, 2.0, QStringLiteral("Layer 0")));
    f->canvas->DisplayPressureMap(false);
    // Set by hand so that the test can see the flag survive the first removal and drop with the
    // last one.
    Prediction()->isPressureMapShown = true;
    for (int view = 0; view < 4; ++view)
        f->LookDown(view, 0.0, 0.0, 10.0);
    // Kept for comparing addresses only. It must not be dereferenced after the clear, which may
    // have freed the actor.
    vtkActor *goneActor = Records(2)[0]->actor;
    f->canvas->ClearPressureMapForObject({QStringLiteral("{a}")});
    for (int view = 0; view < 4; ++view) {
        QCOMPARE(int(Records(view).size()), 1);
        QVERIFY(Drawn(view, QStringLiteral("{b}")));
        QVERIFY(f->views.at(view)->GetColourBarActor()->GetVisibility());
    }
    QVERIFY(goneActor != Records(2)[0]->actor);
    QCOMPARE(Prediction()->GetNumberOfListeningSurfaces(), 1);
    QVERIFY(Prediction()->isPressureMapShown);
    const QImage picture = f->Picture(2, QStringLiteral("pressure-map-one-object-cleared"));
    double rgb[3];
    QelLookupTable::GetInstance()->GetLookupTable("jetMatlabColorMap")->GetColor(80.0, rgb);
    // x = -0.5 lies in band 4, which runs from -1 to 0 and carries 80 dB.
    QVERIFY(NearPressureMapView(picture.pixel(f->PixelOf(2, -0.5, 4.0)), rgb, 4));
    const QRgb cleared = picture.pixel(f->PixelOf(2, -0.5, -4.0));
    QVERIFY2(std::max({qRed(cleared), qGreen(cleared), qBlue(cleared)}) <= 40, qPrintable(Rgb(cleared)));

    // The last map takes the legends with it.
    f->canvas->ClearPressureMapForObject({QStringLiteral("{b}")});
    QVERIFY(Records(0).empty());
    QVERIFY(!Prediction()->isPressureMapShown);
    for (int view = 0; view < 4; ++view)
        QVERIFY(!f->views.at(view)->GetColourBarActor()->GetVisibility());
}

void TestPressureMapView::clearingEverything()
{
    Setup(true);
    Prediction()->AddListeningSurfaceData(BandSurface(QStringLiteral("{a}"), -5.0, -2.0, QStringLiteral("Layer 0")));
    f->canvas->DisplayPressureMap(false);
    Prediction()->isPressureMapShown = true;
    vtkActor *actor = Records(1)[0]->actor;
    // The test's own reference keeps the actor alive through the clear with true, so that the
    // renderer can still be asked about a valid pointer. It is given back at the end.
    actor->Register(nullptr);
    f->canvas->ClearPressureMap(false);
    QVERIFY(!f->RendererOf(1)->HasViewProp(actor));
    // With false the map is hidden, its flag reset and the legend switched off, but the record
    // stays for the next display.
    QCOMPARE(int(Records(1).size()), 1);
    QVERIFY(!Prediction()->isPressureMapShown);
    QVERIFY(!f->views.at(1)->GetColourBarActor()->GetVisibility());
    // Shown again first, so that the clear with true has drawn actors to take out besides dropping
    // the records and the surfaces.
    f->canvas->DisplayPressureMap(false);
    f->canvas->ClearPressureMap(true);
    QVERIFY(Records(1).empty());
    QCOMPARE(Prediction()->GetNumberOfListeningSurfaces(), 0);
    QVERIFY(!f->RendererOf(1)->HasViewProp(actor));
    actor->UnRegister(nullptr);
}

void TestPressureMapView::surfaceWithoutResultsStillCountsAsAMap()
{
    Setup(true);
    QelListeningSurefaceData *surface = BandSurface(QStringLiteral("{a}"), -5.0, -2.0, QStringLiteral("Layer 0"));
    vtkDataArray *levels = surface->polyData->GetPointData()->GetScalars();
    // The levels are overwritten before the surface is handed over, so the map is built from a
    // mesh in which no point has a result. A record and a visible legend are still expected, while
    // all ten bands show the background.
    for (vtkIdType i = 0; i < levels->GetNumberOfTuples(); ++i)
        levels->SetTuple1(i, kNoResult);
    Prediction()->AddListeningSurfaceData(surface);
    f->canvas->DisplayPressureMap(false);
    QCOMPARE(int(Records(0).size()), 1);
    QVERIFY(f->views.first()->GetColourBarActor()->GetVisibility());
    f->LookDown(0, 0.0, 0.0, 10.0);
    const QImage picture = f->Picture(0, QStringLiteral("pressure-map-no-results"));
    for (int band = 0; band < 10; ++band) {
        const QRgb pixel = picture.pixel(f->PixelOf(0, -5.0 + band + 0.5, 0.0));
        QVERIFY2(std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) <= 40, qPrintable(Rgb(pixel)));
    }
}

void TestPressureMapView::labelsOnlyWhenAsked()
{
    Setup(true);
    f->project->projectSettings->applicationMode = 0;
    f->project->projectSettings->showSPLValues = true;
    Prediction()->AddListeningSurfaceData(BandSurface(QStringLiteral("{a}"), -5.0, -2.0, QStringLiteral("Layer 0")));
    f->canvas->DisplayPressureMap(false);
    for (int view = 0; view < 4; ++view) {
        vtkActor2D *labels = Records(view)[0]->labelActor;
        QVERIFY(labels);
        // The label actors are built and added to the renderer but stay hidden: displaying the map
        // does not switch them on.
        QVERIFY(!labels->GetVisibility());
        QVERIFY(f->RendererOf(view)->HasViewProp(labels));
    }
    // Drops the records made with labels. They would otherwise be used again and the change of
    // mode would have no effect, which is also why a new surface is added below.
    f->canvas->ClearPressureMap(true);
    // Outside development mode no labels are made.
    f->project->projectSettings->applicationMode = 2;
    Prediction()->AddListeningSurfaceData(BandSurface(QStringLiteral("{a}"), -5.0, -2.0, QStringLiteral("Layer 0")));
    f->canvas->DisplayPressureMap(false);
    QVERIFY(!Records(0)[0]->labelActor);
}

void TestPressureMapView::nothingWithoutSurfacesOrProject()
{
    Setup(true);
    f->canvas->DisplayPressureMap(false);
    QVERIFY(!f->views.first()->GetColourBarActor()->GetVisibility());
    // The renderer is called directly with no project. There is nothing to compare afterwards; the
    // calls pass if they return.
    QelRenderer::GetRendererInstance()->RenderPressureMap(nullptr, f->views, true, false);
    QelRenderer::GetRendererInstance()->ClearPressureMap(nullptr, f->views, true);
    QelRenderer::GetRendererInstance()->ClearPressureMapForObject(nullptr, f->views, QStringLiteral("{a}"));
    Prediction()->AddListeningSurfaceData(BandSurface(QStringLiteral("{a}"), -5.0, -2.0, QStringLiteral("Layer 0")));
    f->canvas->SetCurrentProject(nullptr);
    f->canvas->DisplayPressureMap(false);
    // The records are read through the fixture's project, which still holds the surface. The list
    // is empty because the canvas had no project to build from.
    QVERIFY(Records(0).empty());
    f->canvas->ClearPressureMapForObject({});
    // Puts the project back so that the fixture is taken down with it current again.
    f->canvas->SetCurrentProject(f->project);
}

// ctest runs this program on screens of other pixel ratios too (QT_SCALE_FACTOR, set by
// tests/Interfaces/CMakeLists.txt).
KELD_VTK_WIDGET_TEST_MAIN(TestPressureMapView)

#include "tst_pressure_map_view.moc"
