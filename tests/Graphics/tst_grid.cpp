// The reference grid in a fixed-size window with a known parallel camera, so
// that the on-screen length of a cell is known: the cell-size fitting and its
// zoom limits, per distance unit; corners from display rays; grid and axis
// lines per view type; the isometric rectangle and both clamps; the ruler; a
// rendered front view checked by pixels.
#include "Application/QelUnitManager.h"
#include "Graphics/QelGrid.h"
#include "Graphics/QelRuler.h"
#include "Project/QelGridLimits.h"

#include "GridTestView.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkActorCollection.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkIdList.h>
#include <vtkImageData.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkMapper.h>
#include <vtkMath.h>
#include <vtkPlane.h>
#include <vtkNew.h>
#include <vtkPNGWriter.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkUnsignedCharArray.h>
#include <vtkWindowToImageFilter.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kMetres = 2;
constexpr int kInches = 4;
constexpr int kFeet = 5;

using Colour = std::array<int, 3>;
const Colour kGrey{64, 64, 64};
const Colour kRed{255, 0, 0};
const Colour kGreen{0, 255, 0};
const Colour kBlue{0, 0, 255};

struct LineGrid {
    double a[3];
    double b[3];
    Colour colour;
};

std::vector<LineGrid> LinesOf(vtkActor *actor)
{
    std::vector<LineGrid> lines;
    if (!actor || !actor->GetMapper())
        return lines;
    auto *data = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput());
    if (!data)
        return lines;
    auto *colours = vtkUnsignedCharArray::SafeDownCast(data->GetCellData()->GetScalars());
    vtkNew<vtkIdList> ids;
    for (vtkIdType cell = 0; cell < data->GetNumberOfCells(); ++cell) {
        data->GetCellPoints(cell, ids);
        LineGrid line{};
        data->GetPoint(ids->GetId(0), line.a);
        data->GetPoint(ids->GetId(1), line.b);
        for (int c = 0; c < 3; ++c)
            line.colour[c] = colours ? colours->GetTypedComponent(cell, c) : -1;
        lines.push_back(line);
    }
    return lines;
}

bool NearGrid(const double *p, double x, double y, double z, double tol = 1e-9)
{
    return std::fabs(p[0] - x) <= tol && std::fabs(p[1] - y) <= tol && std::fabs(p[2] - z) <= tol;
}

std::vector<vtkProp *> PropsOf(vtkRenderer *renderer)
{
    std::vector<vtkProp *> props;
    vtkPropCollection *collection = renderer->GetViewProps();
    collection->InitTraversal();
    while (vtkProp *prop = collection->GetNextProp())
        props.push_back(prop);
    return props;
}

QString Describe(const LineGrid &l)
{
    return QStringLiteral("(%1, %2, %3)-(%4, %5, %6) rgb %7 %8 %9")
        .arg(l.a[0]).arg(l.a[1]).arg(l.a[2]).arg(l.b[0]).arg(l.b[1]).arg(l.b[2])
        .arg(l.colour[0]).arg(l.colour[1]).arg(l.colour[2]);
}

} // namespace

#ifndef KELD_TEST_METATYPE_STD_ARRAY_INT_3
#define KELD_TEST_METATYPE_STD_ARRAY_INT_3
Q_DECLARE_METATYPE(Colour)
#endif

class TestGrid : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newGrid();
    void cellFitting_data();
    void cellFitting();
    void fittingFollowsZoomStepByStep();
    void isometricCellSizes_data();
    void isometricCellSizes();
    void isometricMetresCoarse();
    void farCornerBoundsTheDivisions();
    void cornersFromDisplayRays_data();
    void cornersFromDisplayRays();
    void missedRaysKeepCorners();
    void withoutGridStyle();
    void gridSwitchedOff();
    void axisColours_data();
    void axisColours();
    void gridClamp();
    void axisClamp_data();
    void axisClamp();
    void rulerFollowsViewType();
    void updatesKeepGridAndAxesLast();
    void renderedFrontView();
    void renderedIsometricView();

private:
    void UpdateGrid() { grid->Update({view->interactor.Get()}, false); }
    // Renders the window and keeps a copy of the picture in the temporary folder.
    vtkSmartPointer<vtkImageData> Render(const QString &fileName);

    std::unique_ptr<GridTestView> view;
    std::unique_ptr<QelGrid> grid;
};

void TestGrid::init()
{
    QelUnitManager::ResetToDefaults();
    view = std::make_unique<GridTestView>();
    grid = std::make_unique<QelGrid>();
    grid->GetProperty()->viewportWidth = GridTestView::kWidth;
    grid->GetProperty()->viewportHeight = GridTestView::kHeight;
}

void TestGrid::cleanup()
{
    grid.reset();
    view.reset();
    QelUnitManager::ResetToDefaults();
}

void TestGrid::newGrid()
{
    const QelGridLimits *g = grid->GetProperty();
    QVERIFY(g->showGrid && g->showAxis && !g->showGridScale);
    QCOMPARE(g->viewportWidth, double(GridTestView::kWidth)); // set by init
    QCOMPARE(g->referenceWidth, 100.0);
    QCOMPARE(g->referenceHeight, 100.0);
    QCOMPARE(g->cellWidth, 1.0);
    QCOMPARE(g->cellHeight, 1.0);
    QCOMPARE(g->pixelsPerCell, 0.0);
    QCOMPARE(g->viewType, 3);
    QCOMPARE(g->resolutionType, 1);
    QCOMPARE(g->autoGrid, 0);
    QCOMPARE(g->xMin, -20.0);
    QCOMPARE(g->yMin, -50.0);
    QCOMPARE(g->planeZ, -20.0);
    QCOMPARE(g->xLength, 100.0);
    QCOMPARE(g->yLength, 100.0);
    QCOMPARE(g->zLength, 100.0);
    QCOMPARE(g->zMin, -20.0);
    QCOMPARE(g->gridOpacity, 0.5f);
    QCOMPARE(QelGridLimits().viewportHeight, 100.0);

    QCOMPARE(grid->GetPrimitiveType(), QEL_UNSPECIFIED_OBJECT);
    QVERIFY(grid->Initialize());
    QVERIFY(!grid->GetActor());
    QVERIFY(!grid->GetAxesActor());
    QVERIFY(grid->getAxisVisibility());
    QCOMPARE(grid->GetRuler()->IsVisible(), 0);
    // The corners start at the isometric rectangle of the venue box.
    const auto corners = grid->GetGridCorners();
    QVERIFY(NearGrid(corners[0], -20, -50, -20));
    QVERIFY(NearGrid(corners[1], 80, -50, -20));
    QVERIFY(NearGrid(corners[2], 80, 50, -20));
    QVERIFY(NearGrid(corners[3], -20, 50, -20));
}

void TestGrid::cellFitting_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("cell");
    QTest::addColumn<double>("pixelsPerMetre");
    QTest::addColumn<double>("expectedCell");
    QTest::addColumn<int>("zoomControl");
    QTest::addColumn<double>("pixelsPerCell"); // -1: left as it was

    const double k = QelUnitManager::GetUnitFactor(2, kInches, QEL_UNIT_DISTANCE);
    const double kf = QelUnitManager::GetUnitFactor(2, kFeet, QEL_UNIT_DISTANCE);
    QTest::newRow("250-pixel cell") << 3 << kMetres << 1.0 << 250.0 << 0.1 << 2 << 25.0;
    QTest::newRow("cell in range") << 3 << kMetres << 1.0 << 100.0 << 1.0 << 2 << 100.0;
    QTest::newRow("small cell on screen") << 1 << kMetres << 1.0 << 10.0 << 10.0 << 2 << 100.0;
    QTest::newRow("below the smallest") << 1 << kMetres << 0.001 << 300000.0 << 0.001 << 1 << -1.0;
    QTest::newRow("at the smallest") << 1 << kMetres << 0.01 << 25000.0 << 0.001 << 2 << 25.0;
    QTest::newRow("above the largest") << 1 << kMetres << 100.0 << 0.15 << 100.0 << 0 << -1.0;
    QTest::newRow("at the largest") << 5 << kMetres << 10.0 << 1.5 << 100.0 << 2 << 150.0;
    QTest::newRow("metres to feet") << 1 << kFeet << 1.0 << 20.0 << 1.0 * 10.0 / kf << 2 << 20.0 * 10.0 / kf;
    QTest::newRow("metres to inches") << 1 << kInches << 1.0 << 20.0 << 2.54 << 2 << 50.8;
    QTest::newRow("feet cell in metres") << 1 << kMetres << 10.0 / kf << 10.0 << 10.0 << 2 << 100.0;
    QTest::newRow("feet cell in inches") << 1 << kInches << 3.0479999999999996 << 200.0 << 10.0 / k << 2 << 50.8;
    QTest::newRow("inch cell in feet") << 1 << kFeet << 0.254 << 20.0 << 10.0 / kf << 2 << 200.0 / kf;
    QTest::newRow("below the smallest inch") << 1 << kInches << 0.00254 << 100000.0 << 0.00254 << 1 << -1.0;
    QTest::newRow("below the smallest foot") << 1 << kFeet << 0.003048 << 100000.0 << 0.003048 << 1 << -1.0;
}

void TestGrid::cellFitting()
{
    QFETCH(int, viewType);
    QFETCH(int, unit);
    QFETCH(double, cell);
    QFETCH(double, pixelsPerMetre);
    QFETCH(double, expectedCell);
    QFETCH(int, zoomControl);
    QFETCH(double, pixelsPerCell);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
    view->SetView(viewType, pixelsPerMetre);
    QelGridLimits *g = grid->GetProperty();
    g->viewType = viewType;
    g->cellWidth = g->cellHeight = cell;
    g->pixelsPerCell = -7.0;
    view->style->SetZoomControlValue(5);
    UpdateGrid();
    QVERIFY2(qAbs(g->cellWidth - expectedCell) <= 1e-12 * expectedCell,
             qPrintable(QString::number(g->cellWidth, 'g', 17)));
    QCOMPARE(view->style->GetZoomControlValue(), zoomControl);
    if (pixelsPerCell < 0) {
        QCOMPARE(g->pixelsPerCell, -7.0);
    } else {
        QVERIFY2(qAbs(g->pixelsPerCell - pixelsPerCell) < 0.01, qPrintable(QString::number(g->pixelsPerCell)));
        QCOMPARE(g->cellHeight, g->cellWidth);
    }
}

void TestGrid::fittingFollowsZoomStepByStep()
{
    // Zoomed far out at once, the cell grows one decade per update until a
    // cell spans between 20 and 200 pixels.
    view->SetView(1, 0.01);
    grid->GetProperty()->viewType = 1;
    const double expected[] = {10.0, 100.0};
    for (double cell : expected) {
        UpdateGrid();
        QCOMPARE(grid->GetProperty()->cellWidth, cell);
        QCOMPARE(view->style->GetZoomControlValue(), 2);
    }
    UpdateGrid();
    QCOMPARE(grid->GetProperty()->cellWidth, 100.0);
    QCOMPARE(view->style->GetZoomControlValue(), 0);
    // Then zoomed far in: one decade down per update, rounded to six decimals,
    // down to the smallest cell.
    view->SetView(1, 3.0e5);
    const double down[] = {10.0, 1.0, 0.1, 0.01, 0.001, 0.001};
    for (double cell : down) {
        UpdateGrid();
        QCOMPARE(grid->GetProperty()->cellWidth, cell);
    }
    QCOMPARE(view->style->GetZoomControlValue(), 1);
}

void TestGrid::isometricCellSizes_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<double>("cell");
    const double k = QelUnitManager::GetUnitFactor(2, kInches, QEL_UNIT_DISTANCE);
    const double kf = QelUnitManager::GetUnitFactor(2, kFeet, QEL_UNIT_DISTANCE);
    QTest::newRow("metres coarse") << kMetres << 2 << 100.0;
    QTest::newRow("metres medium") << kMetres << 1 << 10.0;
    QTest::newRow("metres fine") << kMetres << 0 << 1.0;
    QTest::newRow("inches coarse") << kInches << 2 << 1200.0 / k;
    QTest::newRow("inches medium") << kInches << 1 << 120.0 / k;
    QTest::newRow("inches fine") << kInches << 0 << 12.0 / k;
    QTest::newRow("feet coarse") << kFeet << 2 << 100.0 / kf;
    QTest::newRow("feet fine") << kFeet << 0 << 1.0 / kf;
    QTest::newRow("millimetres coarse") << 0 << 2 << 100.0;
    // Another resolution keeps a metric cell as it is.
    QTest::newRow("unknown resolution") << kMetres << 7 << 1.0;
}

void TestGrid::isometricCellSizes()
{
    QFETCH(int, unit);
    QFETCH(int, resolution);
    QFETCH(double, cell);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
    view->SetView(0, 5.0);
    QelGridLimits *g = grid->GetProperty();
    g->viewType = 0;
    g->resolutionType = resolution;
    g->pixelsPerCell = -7.0;
    UpdateGrid();
    QCOMPARE(g->cellWidth, cell);
    // The isometric fitting measures but changes neither the on-screen length
    // nor the zoom limits.
    QCOMPARE(g->pixelsPerCell, -7.0);
    QCOMPARE(view->style->GetZoomControlValue(), 2);
    if (unit == kInches && resolution == 2)
        QVERIFY(qAbs(g->cellWidth - 30.48) < 1e-12);
}

void TestGrid::isometricMetresCoarse()
{
    view->SetView(1, 50.0);
    QelGridLimits *g = grid->GetProperty();
    g->viewType = 1;
    g->showGridScale = true;
    UpdateGrid();
    QCOMPARE(grid->GetRuler()->IsVisible(), 1);

    view->SetView(9, 5.0);
    g->viewType = 9;
    g->resolutionType = 2;
    UpdateGrid();
    QCOMPARE(g->cellWidth, 100.0);
    QCOMPARE(grid->GetRuler()->IsVisible(), 0);
    QVERIFY(!view->renderer->HasViewProp(grid->GetRuler()->GetBottomLineActor()));
    const auto corners = grid->GetGridCorners();
    QVERIFY(NearGrid(corners[0], -20, -50, -20));
    QVERIFY(NearGrid(corners[2], 80, 50, -20));

    // Grey lines every 100 m, clamped into the venue box.
    const auto lines = LinesOf(grid->GetActor());
    QCOMPARE(lines.size(), size_t(6));
    const double xs[3] = {-20, 0, 80};
    const double ys[3] = {-50, 0, 50};
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(NearGrid(lines[i].a, xs[i], -50, 0) && NearGrid(lines[i].b, xs[i], 50, 0), qPrintable(Describe(lines[i])));
        QVERIFY2(NearGrid(lines[3 + i].a, -20, ys[i], 0) && NearGrid(lines[3 + i].b, 80, ys[i], 0),
                 qPrintable(Describe(lines[3 + i])));
        QCOMPARE(lines[i].colour, kGrey);
        QCOMPARE(lines[3 + i].colour, kGrey);
    }
    QCOMPARE(grid->GetActor()->GetProperty()->GetOpacity(), 0.5);
    QVERIFY(!grid->GetActor()->GetPickable());
    QVERIFY(view->renderer->HasViewProp(grid->GetActor()));

    // Green along y and red along x just above 0; blue upright through the box.
    const auto axes = LinesOf(grid->GetAxesActor());
    QCOMPARE(axes.size(), size_t(3));
    QVERIFY2(NearGrid(axes[0].a, 0, -50, 1e-5) && NearGrid(axes[0].b, 0, 50, 1e-5), qPrintable(Describe(axes[0])));
    QCOMPARE(axes[0].colour, kGreen);
    QVERIFY2(NearGrid(axes[1].a, 0, 0, -20) && NearGrid(axes[1].b, 0, 0, 80), qPrintable(Describe(axes[1])));
    QCOMPARE(axes[1].colour, kBlue);
    QVERIFY2(NearGrid(axes[2].a, -20, 0, 1e-5) && NearGrid(axes[2].b, 80, 0, 1e-5), qPrintable(Describe(axes[2])));
    QCOMPARE(axes[2].colour, kRed);
    QCOMPARE(grid->GetAxesActor()->GetProperty()->GetOpacity(), 1.0);
    QVERIFY(!grid->GetAxesActor()->GetPickable());

    // An update replaces both actors in the renderer.
    UpdateGrid();
    int gridActors = 0;
    vtkActorCollection *actors = view->renderer->GetActors();
    actors->InitTraversal();
    while (vtkActor *a = actors->GetNextActor())
        gridActors += (a == grid->GetActor() || a == grid->GetAxesActor());
    QCOMPARE(gridActors, 2);
    QCOMPARE(actors->GetNumberOfItems(), 2);
}

void TestGrid::cornersFromDisplayRays_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<QVector<double>>("corners"); // P0..P3
    // 80 pixels per metre in a 400 x 300 window: 5 m by 3.75 m round the origin.
    const double w = 2.5, h = 1.875;
    QTest::newRow("front") << 3 << QVector<double>{0, -w, -h, 0, w, -h, 0, w, h, 0, -w, h};
    QTest::newRow("top") << 1 << QVector<double>{-w, -h, 0, w, -h, 0, w, h, 0, -w, h, 0};
    QTest::newRow("second top") << 7 << QVector<double>{h, -w, 0, h, w, 0, -h, w, 0, -h, -w, 0};
    QTest::newRow("right") << 6 << QVector<double>{w, 0, -h, -w, 0, -h, -w, 0, h, w, 0, h};
}

void TestGrid::cornersFromDisplayRays()
{
    QFETCH(int, viewType);
    QFETCH(QVector<double>, corners);
    view->SetView(viewType, 80.0);
    grid->GetProperty()->viewType = viewType;
    UpdateGrid();
    QCOMPARE(grid->GetProperty()->cellWidth, 1.0);
    const auto got = grid->GetGridCorners();
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(NearGrid(got[i], corners[3 * i], corners[3 * i + 1], corners[3 * i + 2], 1e-6),
                 qPrintable(QStringLiteral("P%1 = %2 %3 %4").arg(i).arg(got[i][0]).arg(got[i][1]).arg(got[i][2])));
    }
    // Division ranges -3..3 along the width and -2..2 along the height: seven
    // lines 4 m long and five 6 m long, every line in the reference plane.
    int range1[2], range2[2];
    double flat[12];
    for (int i = 0; i < 12; ++i)
        flat[i] = got[i / 3][i % 3];
    grid->CalculateRangeOfDivisions(flat, range1, range2);
    QCOMPARE(range1[0], -3);
    QCOMPARE(range1[1], 3);
    QCOMPARE(range2[0], -2);
    QCOMPARE(range2[1], 2);
    const auto lines = LinesOf(grid->GetActor());
    QCOMPARE(lines.size(), size_t(12));
    double normal[3];
    view->style->GetReferencePlane()->GetNormal(normal);
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineGrid &l = lines[i];
        QVERIFY(qAbs(vtkMath::Dot(l.a, normal)) < 1e-9 && qAbs(vtkMath::Dot(l.b, normal)) < 1e-9);
        const double length = std::hypot(l.b[0] - l.a[0], std::hypot(l.b[1] - l.a[1], l.b[2] - l.a[2]));
        QVERIFY2(qAbs(length - (i < 7 ? 4.0 : 6.0)) < 1e-9, qPrintable(Describe(l)));
    }
}

// A corner far off (a ray that meets the plane near its horizon) gives at most
// kMostDivisions, counted from the first corner; the near range is untouched.
void TestGrid::farCornerBoundsTheDivisions()
{
    grid->GetProperty()->cellWidth = 1.0;
    double corners[12] = {0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 10.0, 1.0e8, 0.0, 0.0, 1.0e8, 0.0};
    int range1[2], range2[2];
    grid->CalculateRangeOfDivisions(corners, range1, range2);
    QCOMPARE(range1[0], 0);
    QCOMPARE(range1[1], 10);
    QCOMPARE(range2[0], 0);
    QCOMPARE(range2[1], QelGrid::kMostDivisions);
}

void TestGrid::missedRaysKeepCorners()
{
    // The front camera looks along the plane z = 0: no ray meets it.
    view->SetView(3, 100.0);
    const double origin[3] = {0, 0, 0};
    const double up[3] = {0, 0, 1};
    view->style->SetReferencePlaneParameter(origin, up);
    UpdateGrid();
    QVERIFY(NearGrid(grid->GetGridCorners()[0], -20, -50, -20));
    QVERIFY(NearGrid(grid->GetGridCorners()[2], 80, 50, -20));
    // A plane that the rays meet sets them; a missing one afterwards keeps them.
    view->SetView(3, 100.0);
    UpdateGrid();
    QVERIFY(NearGrid(grid->GetGridCorners()[0], 0, -2, -1.5, 1e-6));
    view->style->SetReferencePlaneParameter(origin, up);
    UpdateGrid();
    QVERIFY(NearGrid(grid->GetGridCorners()[0], 0, -2, -1.5, 1e-6));
    QVERIFY(NearGrid(grid->GetGridCorners()[2], 0, 2, 1.5, 1e-6));
}

void TestGrid::withoutGridStyle()
{
    // Another interactor style: only the unit reset of the fitting happens and
    // the corners stay where they were.
    vtkNew<vtkInteractorStyleTrackballCamera> other;
    view->SetView(1, 20.0);
    view->interactor->SetInteractorStyle(other);
    other->SetCurrentRenderer(view->renderer);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, kInches);
    QelGridLimits *g = grid->GetProperty();
    g->viewType = 1;
    UpdateGrid();
    QCOMPARE(g->cellWidth, 2.54);
    QCOMPARE(g->pixelsPerCell, 0.0);
    QVERIFY(NearGrid(grid->GetGridCorners()[0], -20, -50, -20));
    QVERIFY(!LinesOf(grid->GetActor()).empty());
}

void TestGrid::gridSwitchedOff()
{
    view->SetView(3, 80.0);
    QelGridLimits *g = grid->GetProperty();
    g->showGrid = false;
    UpdateGrid();
    QVERIFY(LinesOf(grid->GetActor()).empty());
    QCOMPARE(LinesOf(grid->GetAxesActor()).size(), size_t(2));
    QVERIFY(grid->GetAxesActor()->GetVisibility());

    grid->setAxisVisibility(false);
    QVERIFY(grid->GetAxesActor()->GetVisibility()); // only at the next update
    UpdateGrid();
    QVERIFY(!grid->GetAxesActor()->GetVisibility());
    QCOMPARE(LinesOf(grid->GetAxesActor()).size(), size_t(2));

    g->showGrid = true;
    g->gridOpacity = 0.0f;
    UpdateGrid();
    QCOMPARE(LinesOf(grid->GetActor()).size(), size_t(12));
    QCOMPARE(grid->GetActor()->GetProperty()->GetOpacity(), 1.0);
}

void TestGrid::axisColours_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<Colour>("vertical");
    QTest::addColumn<Colour>("horizontal");
    QTest::newRow("isometric 1") << 0 << kGreen << kRed;
    QTest::newRow("top 1") << 1 << kGreen << kRed;
    QTest::newRow("bottom") << 2 << kGreen << kRed;
    QTest::newRow("front") << 3 << kBlue << kGreen;
    QTest::newRow("back") << 4 << kBlue << kGreen;
    QTest::newRow("left") << 5 << kBlue << kRed;
    QTest::newRow("right") << 6 << kBlue << kRed;
    QTest::newRow("top 2") << 7 << kRed << kGreen;
    QTest::newRow("isometric 2") << 8 << kGreen << kRed;
    QTest::newRow("isometric 3") << 9 << kGreen << kRed;
    QTest::newRow("isometric 4") << 10 << kGreen << kRed;
    QTest::newRow("further view") << 11 << kGrey << kGrey;
}

void TestGrid::axisColours()
{
    QFETCH(int, viewType);
    QFETCH(Colour, vertical);
    QFETCH(Colour, horizontal);
    view->SetView(viewType, 100.0);
    grid->GetProperty()->viewType = viewType;
    UpdateGrid();
    const auto axes = LinesOf(grid->GetAxesActor());
    const bool isometric = viewType == 0 || (viewType >= 8 && viewType <= 10);
    QCOMPARE(axes.size(), size_t(isometric ? 3 : 2));
    QCOMPARE(axes.front().colour, vertical);
    QCOMPARE(axes.back().colour, horizontal);
    if (isometric)
        QCOMPARE(axes[1].colour, kBlue);
    // Each axis line runs through the origin along a side of the grid.
    for (const LineGrid &l : axes) {
        double d[3] = {l.b[0] - l.a[0], l.b[1] - l.a[1], l.b[2] - l.a[2]};
        double cross[3];
        double toOrigin[3] = {-l.a[0], -l.a[1], -l.a[2] + (isometric && l.colour != kBlue ? 1e-5 : 0)};
        vtkMath::Cross(d, toOrigin, cross);
        QVERIFY2(vtkMath::Norm(cross) < 1e-6, qPrintable(Describe(l)));
    }
    // Every grid line is grey.
    for (const LineGrid &l : LinesOf(grid->GetActor()))
        QCOMPARE(l.colour, kGrey);
}

void TestGrid::gridClamp()
{
    double start[3] = {-100, -70, 3};
    double end[3] = {120, 60, 4};
    grid->LimitsOfGrid(start, end);
    QVERIFY(NearGrid(start, -20, -50, 3));
    QVERIFY(NearGrid(end, 80, 50, 4));
    double inside[3] = {1, 2, 3};
    double alsoInside[3] = {-20, 50, -9};
    grid->LimitsOfGrid(inside, alsoInside);
    QVERIFY(NearGrid(inside, 1, 2, 3));
    QVERIFY(NearGrid(alsoInside, -20, 50, -9));
    // Other limits are read at each call.
    grid->GetProperty()->xMin = 0;
    grid->GetProperty()->xLength = 10;
    double a[3] = {-5, 0, 0};
    double b[3] = {15, 0, 0};
    grid->LimitsOfGrid(a, b);
    QCOMPARE(a[0], 0.0);
    QCOMPARE(b[0], 10.0);
}

void TestGrid::axisClamp_data()
{
    QTest::addColumn<QVector<double>>("in");  // start x, y; end x, y
    QTest::addColumn<QVector<double>>("out");
    // Default box: x -20 to 80, y -50 to 50.
    QTest::newRow("beyond both ends") << QVector<double>{-100, -100, 100, 100} << QVector<double>{-20, -50, 80, 50};
    QTest::newRow("inside") << QVector<double>{-10, -40, 70, 40} << QVector<double>{-10, -40, 70, 40};
    QTest::newRow("end x carries its sign") << QVector<double>{0, 0, -100, 0} << QVector<double>{0, 0, -80, 0};
    QTest::newRow("start beyond the far sides") << QVector<double>{90, 60, 0, 0} << QVector<double>{80, 50, 0, 0};
    QTest::newRow("start x short of the far side")
        << QVector<double>{-50, 0, 0, 0} << QVector<double>{-50, 0, 0, 0};
    QTest::newRow("end y only from above") << QVector<double>{0, 0, 0, -60} << QVector<double>{0, 0, 0, -60};
}

void TestGrid::axisClamp()
{
    QFETCH(QVector<double>, in);
    QFETCH(QVector<double>, out);
    double start[3] = {in[0], in[1], 7};
    double end[3] = {in[2], in[3], -7};
    grid->LimitsOfAxis(start, end);
    QVERIFY2(NearGrid(start, out[0], out[1], 1e-5) && NearGrid(end, out[2], out[3], 1e-5),
             qPrintable(QStringLiteral("%1 %2 %3 / %4 %5 %6")
                            .arg(start[0]).arg(start[1]).arg(start[2]).arg(end[0]).arg(end[1]).arg(end[2])));
}

void TestGrid::rulerFollowsViewType()
{
    QelGridLimits *g = grid->GetProperty();
    QelRuler *ruler = grid->GetRuler();
    view->SetView(3, 60.0);
    UpdateGrid();
    QCOMPARE(ruler->IsVisible(), 0); // the scale is off
    g->showGridScale = true;
    UpdateGrid();
    QCOMPARE(ruler->IsVisible(), 1);
    QVERIFY(view->renderer->HasViewProp(ruler->GetLeftLabelActor()));
    // The ruler's labels follow the cell: 1 m divisions of 60 pixels.
    QVERIFY(ruler->GetBottomValues()->GetNumberOfTuples() > 0);
    QCOMPARE(ruler->GetBottomValues()->GetValue(1), 1.0);
    UpdateGrid();
    QCOMPARE(ruler->IsVisible(), 1);
    g->showGridScale = false;
    UpdateGrid();
    QCOMPARE(ruler->IsVisible(), 0);
    QVERIFY(!view->renderer->HasViewProp(ruler->GetLeftLabelActor()));
}

void TestGrid::updatesKeepGridAndAxesLast()
{
    // After every update the grid and then its axes end the renderer's props,
    // once each, whatever came into the renderer or left it in between.
    QelGridLimits *g = grid->GetProperty();
    view->SetView(3, 60.0);
    vtkNew<vtkActor> early;
    view->renderer->AddActor(early);
    UpdateGrid();
    const auto endsWithGrid = [this](const std::vector<vtkProp *> &before) {
        const std::vector<vtkProp *> props = PropsOf(view->renderer);
        std::vector<vtkProp *> expected = before;
        expected.push_back(grid->GetActor());
        expected.push_back(grid->GetAxesActor());
        return props == expected;
    };
    QVERIFY(endsWithGrid({early.Get()}));
    const size_t gridLines = LinesOf(grid->GetActor()).size();
    QVERIFY(gridLines > 2);

    // Nothing in between: the actors keep their place and take the new lines,
    // opacity and visibility as new actors would have them.
    vtkActor *gridActor = grid->GetActor();
    vtkActor *axesActor = grid->GetAxesActor();
    g->showGrid = false;
    g->gridOpacity = 0.0f;
    grid->setAxisVisibility(false);
    UpdateGrid();
    QVERIFY(endsWithGrid({early.Get()}));
    QCOMPARE(grid->GetActor(), gridActor);
    QCOMPARE(grid->GetAxesActor(), axesActor);
    QCOMPARE(LinesOf(grid->GetActor()).size(), size_t(0));
    QCOMPARE(LinesOf(grid->GetAxesActor()).size(), size_t(2));
    QCOMPARE(grid->GetActor()->GetProperty()->GetOpacity(), 1.0);
    QVERIFY(!grid->GetAxesActor()->GetVisibility());
    QVERIFY(!grid->GetActor()->GetPickable() && !grid->GetAxesActor()->GetPickable());
    g->showGrid = true;
    g->gridOpacity = 0.25f;
    grid->setAxisVisibility(true);
    UpdateGrid();
    QVERIFY(endsWithGrid({early.Get()}));
    QCOMPARE(LinesOf(grid->GetActor()).size(), gridLines);
    QCOMPARE(grid->GetActor()->GetProperty()->GetOpacity(), 0.25);
    QVERIFY(grid->GetAxesActor()->GetVisibility());

    // A prop added after the grid: the grid and the axes go behind it.
    vtkNew<vtkActor> late;
    view->renderer->AddActor(late);
    UpdateGrid();
    QVERIFY(endsWithGrid({early.Get(), late.Get()}));
    QCOMPARE(LinesOf(grid->GetActor()).size(), gridLines);

    // The ruler that the update itself shows comes before them too.
    g->showGridScale = true;
    UpdateGrid();
    QCOMPARE(grid->GetRuler()->IsVisible(), 1);
    const std::vector<vtkProp *> props = PropsOf(view->renderer);
    QCOMPARE(props.size(), size_t(8)); // two actors, four of the ruler, grid, axes
    QVERIFY(endsWithGrid(std::vector<vtkProp *>(props.begin(), props.end() - 2)));
    QCOMPARE(int(std::count(props.begin(), props.end(), grid->GetRuler()->GetLeftLabelActor())), 1);

    // A prop removed, or all of them: the grid and the axes are back, once.
    view->renderer->RemoveActor(early);
    UpdateGrid();
    QCOMPARE(PropsOf(view->renderer).size(), size_t(7));
    QVERIFY(endsWithGrid({late.Get(), props[2], props[3], props[4], props[5]}));
    view->renderer->RemoveAllViewProps();
    g->showGridScale = false;
    UpdateGrid();
    QVERIFY(endsWithGrid({}));
    QCOMPARE(LinesOf(grid->GetAxesActor()).size(), size_t(2));

    // An update while the view has no renderer of its own, or another one:
    // the actors leave every renderer that held them, and the next update
    // puts the new ones at the end, once, with the lines of that update.
    for (const bool other : {false, true}) {
        vtkNew<vtkRenderer> second;
        view->style->SetCurrentRenderer(other ? second.Get() : nullptr);
        UpdateGrid();
        QVERIFY(PropsOf(view->renderer).empty());
        QCOMPARE(PropsOf(second).size(), size_t(other ? 2 : 0));
        view->style->SetCurrentRenderer(view->renderer);
        g->showGrid = false;
        UpdateGrid();
        QVERIFY(endsWithGrid({}));
        QVERIFY(PropsOf(second).empty());
        QCOMPARE(LinesOf(grid->GetActor()).size(), size_t(0));
        g->showGrid = true;
        UpdateGrid();
        QVERIFY(endsWithGrid({}));
        QCOMPARE(LinesOf(grid->GetActor()).size(), gridLines);
    }
}

vtkSmartPointer<vtkImageData> TestGrid::Render(const QString &fileName)
{
    view->window->Render();
    vtkNew<vtkWindowToImageFilter> capture;
    capture->SetInput(view->window);
    capture->ReadFrontBufferOff();
    capture->Update();
    vtkSmartPointer<vtkImageData> image = capture->GetOutput();
    const QString path = QDir::tempPath() + QLatin1Char('/') + fileName;
    vtkNew<vtkPNGWriter> writer;
    writer->SetFileName(path.toUtf8().constData());
    writer->SetInputData(image);
    writer->Write();
    if (!QFileInfo::exists(path))
        qWarning("screenshot not written: %s", qPrintable(path));
    return image;
}

void TestGrid::renderedFrontView()
{
    // 100 pixels per metre: grey lines every 100 pixels, the blue upright axis
    // at the window's middle column and the green horizontal one at its middle
    // row.
    view->SetView(3, 100.0);
    QelGridLimits *g = grid->GetProperty();
    g->showGridScale = true;
    UpdateGrid();
    vtkSmartPointer<vtkImageData> image = Render(QStringLiteral("grid-front.png"));

    auto pixel = [&](int x, int y) {
        Colour c;
        for (int i = 0; i < 3; ++i)
            c[i] = int(image->GetScalarComponentAsDouble(x, y, 0, i));
        return c;
    };
    // Look a pixel either side of where a line should fall.
    auto findNear = [&](int x, int y, bool alongX, auto accept) {
        for (int d = -1; d <= 1; ++d) {
            const Colour c = alongX ? pixel(x + d, y) : pixel(x, y + d);
            if (accept(c))
                return true;
        }
        return false;
    };
    // The translucent grid line at the axis may blend over it.
    auto isBlue = [](const Colour &c) { return c[2] > 120 && c[2] > 2 * c[0] && c[2] > 2 * c[1]; };
    auto isGreen = [](const Colour &c) { return c[1] > 120 && c[1] > 2 * c[0] && c[1] > 2 * c[2]; };
    auto isGrey = [](const Colour &c) { return c[0] > 15 && c[0] < 100 && c[0] == c[1] && c[1] == c[2]; };
    QVERIFY(findNear(200, 60, true, isBlue));
    QVERIFY(findNear(320, 150, false, isGreen));
    QVERIFY(findNear(100, 220, true, isGrey));
    QVERIFY(findNear(300, 220, true, isGrey));
    QVERIFY(findNear(150, 250, false, isGrey));
    // Between lines the background shows.
    QCOMPARE(pixel(150, 200), (Colour{0, 0, 0}));
    QCOMPARE(pixel(250, 100), (Colour{0, 0, 0}));
}

void TestGrid::renderedIsometricView()
{
    // The whole venue box seen from the side of x, y and z positive: all three
    // axis colours show.
    view->SetView(0, 3.0);
    QelGridLimits *g = grid->GetProperty();
    g->viewType = 0;
    g->resolutionType = 1;
    UpdateGrid();
    vtkSmartPointer<vtkImageData> image = Render(QStringLiteral("grid-isometric.png"));
    int red = 0, green = 0, blue = 0, grey = 0;
    for (int y = 0; y < GridTestView::kHeight; ++y) {
        for (int x = 0; x < GridTestView::kWidth; ++x) {
            const int r = int(image->GetScalarComponentAsDouble(x, y, 0, 0));
            const int gg = int(image->GetScalarComponentAsDouble(x, y, 0, 1));
            const int b = int(image->GetScalarComponentAsDouble(x, y, 0, 2));
            red += r > 120 && r > 2 * gg && r > 2 * b;
            green += gg > 120 && gg > 2 * r && gg > 2 * b;
            blue += b > 120 && b > 2 * r && b > 2 * gg;
            grey += r > 15 && r < 100 && r == gg && gg == b;
        }
    }
    QVERIFY2(red > 50 && green > 50 && blue > 50 && grey > 500,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(red).arg(green).arg(blue).arg(grey)));
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
