#include "Graphics/QelGrid.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelRuler.h"
#include "Graphics/QelViewPropAppend.h"
#include "Graphics/QelViewStyle.h"
#include "Project/QelGridLimits.h"

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkInteractorObserver.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

constexpr int kInches = 4;
constexpr int kFeet = 5;

const unsigned char kGrey[3] = {64, 64, 64};
const unsigned char kRed[3] = {255, 0, 0};
const unsigned char kGreen[3] = {0, 255, 0};
const unsigned char kBlue[3] = {0, 0, 255};

bool IsIsometric(int viewType)
{
    return viewType == 0 || (viewType >= 8 && viewType <= 10);
}

// The metric cell sizes.
bool IsMetricSize(double c)
{
    return c == 100.0 || c == 10.0 || c == 1.0 || c == 0.1 || c == 0.01 || c == 0.001;
}

// Cell size of a resolution: 2 coarse, 1 medium, 0 fine; false for others.
bool ResolutionSize(int resolutionType, double &size)
{
    switch (resolutionType) {
    case 2: size = 100.0; return true;
    case 1: size = 10.0; return true;
    case 0: size = 1.0; return true;
    default: return false;
    }
}

// x printed with six decimals and read back.
double Round6(double x)
{
    return QString::number(x, 'f', 6).toDouble();
}

bool EqualsOneOf(double c, std::initializer_list<double> values)
{
    for (double v : values) {
        if (c == v)
            return true;
    }
    return false;
}

// On-screen length of the world vector length * v laid from the origin.
double DisplayLength(vtkRenderer *renderer, const double *v, double length)
{
    double a[3], b[3];
    vtkInteractorObserver::ComputeWorldToDisplay(renderer, 0.0, 0.0, 0.0, a);
    vtkInteractorObserver::ComputeWorldToDisplay(renderer, length * v[0], length * v[1], length * v[2], b);
    return std::hypot(b[0] - a[0], b[1] - a[1]);
}

void UnitOrZero(double *v)
{
    if (vtkMath::Norm(v) > 0.0)
        vtkMath::Normalize(v);
}

// floor or ceil of a division index as int; a corner that is not finite, or
// one beyond int, gives no division rather than an undefined conversion.
int DivisionIndex(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<int>::max() / 2)
        return 0;
    return static_cast<int>(value);
}

vtkPolyData *NewLinesData(vtkUnsignedCharArray *&colours)
{
    vtkPolyData *data = vtkPolyData::New();
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> lines;
    data->SetPoints(points);
    data->SetLines(lines);
    colours = vtkUnsignedCharArray::New();
    colours->SetNumberOfComponents(3);
    data->GetCellData()->SetScalars(colours);
    colours->Delete();
    return data;
}

// The lines into the actor through a mapper of their own; the actor's
// resources of its former lines go first, as the renderer frees a prop's
// when it lets it go.
void SetLines(vtkActor *actor, vtkPolyData *data, vtkRenderer *renderer)
{
    if (renderer && renderer->GetVTKWindow() && actor->GetMapper())
        actor->ReleaseGraphicsResources(renderer->GetVTKWindow());
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputData(data);
    mapper->ReleaseDataFlagOn();
    actor->SetMapper(mapper);
    actor->PickableOff();
}

} // namespace

QelGrid::QelGrid()
    : gridProperty(new QelGridLimits),
      ruler(new QelRuler)
{
    // Until a view's rays set them, the corners are the isometric rectangle of
    // the venue box.
    SetVenueRectangleCorners();
}

QelGrid::~QelGrid()
{
    if (gridActor)
        gridActor->Delete();
    if (axesActor)
        axesActor->Delete();
    delete gridProperty;
    delete ruler;
}

void QelGrid::Update(std::vector<vtkRenderWindowInteractor *> interactors, bool)
{
    if (interactors.empty() || !interactors.front())
        return;
    vtkRenderWindowInteractor *interactor = interactors.front();
    vtkRenderer *renderer = StyleRenderer(interactor);
    QelGridLimits &g = *gridProperty;

    vtkUnsignedCharArray *colours = nullptr;
    vtkPolyData *lines = NewLinesData(colours);

    const int unit = QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE);
    const double k = QelUnitManager::GetUnitFactor(2, unit, QEL_UNIT_DISTANCE);
    if (IsIsometric(g.viewType)) {
        double size = 0.0;
        if (ResolutionSize(g.resolutionType, size)) {
            // 100, 10 or 1 feet in the imperial units.
            if (unit == kInches)
                size = size * 12.0 / k;
            else if (unit == kFeet)
                size = size / k;
            g.cellWidth = g.cellHeight = size;
        }
        CalculateDynamicCellSize(interactor, false);
    } else {
        CalculateDynamicCellSize(interactor, true);
    }

    if (g.showGridScale) {
        if (IsIsometric(g.viewType)) {
            if (ruler->IsVisible())
                ruler->ToggleVisibility(interactor);
        } else {
            if (!ruler->IsVisible())
                ruler->ToggleVisibility(interactor);
            ruler->CalculateMarkers(interactor, g.cellWidth, static_cast<QEL_VIEW_TYPES>(g.viewType), g.pixelsPerCell);
        }
    } else if (ruler->IsVisible()) {
        ruler->ToggleVisibility(interactor);
    }

    CalculateGridBoundaries(interactor);
    int range1[2] = {0, 0};
    int range2[2] = {0, 0};
    CalculateRangeOfDivisions(&gridCorners[0][0], range1, range2);
    CalculateVericalLines(range1, range2, lines, colours, false);
    CalculateHorizontalLines(range1, range2, lines, colours, false);
    ShowActors(renderer, lines, AxesLines(range1, range2));
    lines->Delete();
}

bool QelGrid::LastPropsOf(vtkRenderer *renderer) const
{
    return gridActor && axesActor && placed.StillLastIn(renderer) && gridActor->IsConsumer(renderer)
           && axesActor->IsConsumer(renderer);
}

void QelGrid::ShowActors(vtkRenderer *renderer, vtkPolyData *gridLines, vtkPolyData *axesLines)
{
    // The grid and its axes are the renderer's last props after each update,
    // the grid before the axes. Where they still are, they keep their place
    // and take the new lines; otherwise they are taken out and made anew at
    // the end, each removal a walk of every prop of the view. They are taken
    // out of every renderer that holds them (a renderer going away lets go of
    // its props, so its consumers are live), not only the one of this update:
    // an update with no renderer, or with another one, leaves none behind.
    const bool inPlace = LastPropsOf(renderer);
    if (!inPlace) {
        for (vtkActor **actor : {&gridActor, &axesActor}) {
            if (!*actor)
                continue;
            for (int i = (*actor)->GetNumberOfConsumers() - 1; i >= 0; --i)
                if (auto *holder = vtkRenderer::SafeDownCast((*actor)->GetConsumer(i)))
                    holder->RemoveActor(*actor);
            (*actor)->Delete();
            *actor = nullptr;
        }
        placed.Clear();
        gridActor = vtkActor::New();
        axesActor = vtkActor::New();
    }
    const QelGridLimits &g = *gridProperty;
    gridActor->GetProperty()->SetOpacity(g.gridOpacity > 0.0f ? double(g.gridOpacity) : 1.0);
    SetLines(gridActor, gridLines, renderer);
    axesActor->GetProperty()->SetOpacity(1.0);
    axesActor->SetVisibility(axisVisibility);
    SetLines(axesActor, axesLines, renderer);
    axesLines->Delete();
    if (inPlace || !renderer)
        return;
    AppendViewProp(renderer, gridActor);
    AppendViewProp(renderer, axesActor);
    placed.Set(renderer);
}

void QelGrid::CalculateDynamicCellSize(vtkRenderWindowInteractor *interactor, bool adjust)
{
    QelGridLimits &g = *gridProperty;
    const int unit = QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE);
    const double k = QelUnitManager::GetUnitFactor(2, unit, QEL_UNIT_DISTANCE);
    double c = g.cellWidth;
    double size = 0.0;
    const bool hasSize = ResolutionSize(g.resolutionType, size);

    // A cell size left over from another unit is replaced.
    if (unit == kInches) {
        // Feet cells as stored: 100, 10, 1, 0.1, 0.001 and 0.01 feet.
        if (EqualsOneOf(c, {30.479999999999997, 3.0479999999999996, 0.30479999999999996, 0.030479999999999997,
                            0.0003048, 0.0030479999999999995})) {
            if (hasSize)
                g.cellWidth = size / k;
        } else if (IsMetricSize(c) && adjust) {
            g.cellWidth = Round6(c * 100.0 / k);
        }
    } else if (unit == kFeet) {
        // Inch cells: 1000, 100, 10, 1, 0.01 and 0.1 inches.
        if (EqualsOneOf(c, {25.4, 2.54, 0.254, 0.0254, 0.000254, 0.00254})) {
            if (hasSize)
                g.cellWidth = size / k;
        } else if (IsMetricSize(c) && adjust) {
            g.cellWidth = c * 10.0 / k;
        }
    } else if (!IsMetricSize(c) && hasSize) {
        g.cellWidth = size;
    }

    if (!adjust)
        return;

    c = g.cellWidth;
    QelViewStyle *style = QelViewStyle::Of(interactor);
    vtkRenderer *renderer = style ? StyleRenderer(interactor) : nullptr;
    if (!style || !renderer || !style->GetReferencePlane())
        return;

    // The direction in the plane closest to the space diagonal.
    double n[3];
    style->GetReferencePlane()->GetNormal(n);
    const double diagonal = 0.5773502691896258;
    const double d[3] = {diagonal, diagonal, diagonal};
    const double along = vtkMath::Dot(d, n);
    double v[3] = {d[0] - along * n[0], d[1] - along * n[1], d[2] - along * n[2]};
    UnitOrZero(v);

    const double p = DisplayLength(renderer, v, c);
    if (p > 200.0)
        c = Round6(c / 10.0);
    const double smallest = unit == kInches ? 0.1 / k : unit == kFeet ? 0.01 / k : 0.001;
    const double candidate = p < 20.0 ? 10.0 * c : c;
    if (candidate < smallest) {
        style->SetZoomControlValue(1);
        return;
    }
    if (candidate > 100.0) {
        style->SetZoomControlValue(0);
        return;
    }
    g.pixelsPerCell = DisplayLength(renderer, v, candidate);
    g.cellWidth = g.cellHeight = candidate;
    if ((unit == kInches || unit == kFeet) && IsMetricSize(candidate))
        g.cellWidth = g.cellHeight = Round6(candidate / k);
    style->SetZoomControlValue(2);
}

void QelGrid::CalculateGridBoundaries(vtkRenderWindowInteractor *interactor)
{
    const QelGridLimits &g = *gridProperty;
    if (IsIsometric(g.viewType)) {
        SetVenueRectangleCorners();
        return;
    }
    const double w = g.viewportWidth;
    const double h = g.viewportHeight;
    // The view's corners (0, 0), (w, 0) and (w, h), (0, h) in pairs. A corner
    // whose ray misses the plane keeps its previous position.
    const double display[2][4] = {{0.0, 0.0, w, 0.0}, {w, h, 0.0, h}};
    for (int pair = 0; pair < 2; ++pair)
        CalculateWorldSpacePoints(interactor, display[pair], &gridCorners[2 * pair][0]);
}

void QelGrid::SetVenueRectangleCorners()
{
    const QelGridLimits &g = *gridProperty;
    const double x1 = g.xMin + g.xLength;
    const double y1 = g.yMin + g.yLength;
    const double rectangle[4][3] = {
        {g.xMin, g.yMin, g.planeZ}, {x1, g.yMin, g.planeZ}, {x1, y1, g.planeZ}, {g.xMin, y1, g.planeZ}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            gridCorners[i][j] = rectangle[i][j];
}

void QelGrid::GridAxes(double *a, double *b) const
{
    for (int i = 0; i < 3; ++i) {
        a[i] = gridCorners[1][i] - gridCorners[0][i];
        b[i] = gridCorners[3][i] - gridCorners[0][i];
    }
    UnitOrZero(a);
    UnitOrZero(b);
}

void QelGrid::CalculateRangeOfDivisions(double *corners, int *range1, int *range2)
{
    double a[3], b[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = corners[3 + i] - corners[i];
        b[i] = corners[9 + i] - corners[i];
    }
    UnitOrZero(a);
    UnitOrZero(b);
    const double c = gridProperty->cellWidth;
    range1[0] = DivisionIndex(std::floor(vtkMath::Dot(corners, a) / c));
    range1[1] = DivisionIndex(std::ceil(vtkMath::Dot(corners + 3, a) / c));
    range2[0] = DivisionIndex(std::floor(vtkMath::Dot(corners, b) / c));
    range2[1] = DivisionIndex(std::ceil(vtkMath::Dot(corners + 9, b) / c));
    for (int *range : {range1, range2}) {
        if (static_cast<long long>(range[1]) - range[0] > kMostDivisions)
            range[1] = range[0] + kMostDivisions;
    }
}

void QelGrid::AddLine(vtkPolyData *lines, vtkUnsignedCharArray *colours, const double *start, const double *end,
                      const unsigned char *colour)
{
    colours->InsertNextTypedTuple(colour);
    vtkPoints *points = lines->GetPoints();
    const vtkIdType ids[2] = {points->InsertNextPoint(start), points->InsertNextPoint(end)};
    lines->GetLines()->InsertNextCell(2, ids);
}

void QelGrid::AppendLines(const int *spaced, const int *running, const double *spacing, const double *runningDir,
                          bool axis, const unsigned char *axisColour, vtkPolyData *lines,
                          vtkUnsignedCharArray *colours)
{
    const QelGridLimits &g = *gridProperty;
    const bool isometric = IsIsometric(g.viewType);
    const double c = g.cellWidth;
    double start[3], end[3];
    if (!axis) {
        if (!g.showGrid)
            return;
        for (int i = spaced[0]; i <= spaced[1]; ++i) {
            for (int j = 0; j < 3; ++j) {
                start[j] = i * c * spacing[j] + running[0] * c * runningDir[j];
                end[j] = i * c * spacing[j] + running[1] * c * runningDir[j];
            }
            if (isometric)
                LimitsOfGrid(start, end);
            AddLine(lines, colours, start, end, kGrey);
        }
        return;
    }
    // The axis line through the origin, across the whole grid even when the
    // origin lies outside it.
    const int first = std::min(running[0], 0);
    const int last = std::max(running[1], 0);
    for (int j = 0; j < 3; ++j) {
        start[j] = first * c * runningDir[j];
        end[j] = last * c * runningDir[j];
    }
    if (isometric)
        LimitsOfAxis(start, end);
    AddLine(lines, colours, start, end, axisColour);
}

void QelGrid::CalculateVericalLines(int *range1, int *range2, vtkPolyData *lines, vtkUnsignedCharArray *colours,
                                    bool axis)
{
    const QelGridLimits &g = *gridProperty;
    const int type = g.viewType;
    const bool isometric = IsIsometric(type);
    const unsigned char *colour = kGrey;
    if (isometric || type == 1 || type == 2)
        colour = kGreen;
    else if (type >= 3 && type <= 6)
        colour = kBlue;
    else if (type == 7)
        colour = kRed;
    double a[3], b[3];
    GridAxes(a, b);
    AppendLines(range1, range2, a, b, axis, colour, lines, colours);
    if (axis && isometric) {
        const double bottom[3] = {0.0, 0.0, g.zMin};
        const double top[3] = {0.0, 0.0, g.zMin + g.zLength};
        AddLine(lines, colours, bottom, top, kBlue);
    }
}

void QelGrid::CalculateHorizontalLines(int *range1, int *range2, vtkPolyData *lines, vtkUnsignedCharArray *colours,
                                       bool axis)
{
    const int type = gridProperty->viewType;
    const unsigned char *colour = kGrey;
    if (IsIsometric(type) || type == 1 || type == 2 || type == 5 || type == 6)
        colour = kRed;
    else if (type == 3 || type == 4 || type == 7)
        colour = kGreen;
    double a[3], b[3];
    GridAxes(a, b);
    AppendLines(range2, range1, b, a, axis, colour, lines, colours);
}

vtkPolyData *QelGrid::AxesLines(int *range1, int *range2)
{
    vtkUnsignedCharArray *colours = nullptr;
    vtkPolyData *lines = NewLinesData(colours);
    CalculateVericalLines(range1, range2, lines, colours, true);
    CalculateHorizontalLines(range1, range2, lines, colours, true);
    return lines;
}

void QelGrid::LimitsOfGrid(double *start, double *end)
{
    const QelGridLimits &g = *gridProperty;
    const double x1 = g.xMin + g.xLength;
    const double y1 = g.yMin + g.yLength;
    for (double *p : {start, end}) {
        p[0] = std::min(std::max(p[0], g.xMin), x1);
        p[1] = std::min(std::max(p[1], g.yMin), y1);
    }
}

void QelGrid::LimitsOfAxis(double *start, double *end)
{
    const QelGridLimits &g = *gridProperty;
    const double X = g.xMin + g.xLength;
    const double Y = g.yMin + g.yLength;
    if (std::fabs(start[0]) > X)
        start[0] = start[0] < 0.0 ? g.xMin : X;
    if (std::fabs(end[0]) > X)
        end[0] = std::copysign(X, end[0]);
    if (std::fabs(start[1]) > Y)
        start[1] = start[1] < 0.0 ? g.yMin : Y;
    if (end[1] > Y)
        end[1] = Y;
    start[2] = end[2] = 0.00001;
}
