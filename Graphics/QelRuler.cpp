#include "Graphics/QelRuler.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelViewStyle.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCellArray.h>
#include <vtkDataSetMapper.h>
#include <vtkDoubleArray.h>
#include <vtkInteractorObserver.h>
#include <vtkLabeledDataMapper.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkTextProperty.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

const char *const kDivisions = "Divisions";

vtkPolyData *NewLineData(vtkPoints *points)
{
    vtkPolyData *data = vtkPolyData::New();
    data->SetPoints(points);
    vtkNew<vtkCellArray> lines;
    const vtkIdType ids[2] = {0, 1};
    lines->InsertNextCell(2, ids);
    data->SetLines(lines);
    return data;
}

vtkActor *NewLineActor(vtkPolyData *data)
{
    vtkActor *actor = vtkActor::New();
    vtkNew<vtkDataSetMapper> mapper;
    mapper->SetInputData(data);
    actor->SetMapper(mapper);
    actor->GetProperty()->SetColor(0.33, 0.33, 0.33);
    actor->GetProperty()->SetLineWidth(1.0f);
    return actor;
}

vtkPolyData *NewLabelData(vtkPoints *points, vtkDoubleArray *values)
{
    vtkPolyData *data = vtkPolyData::New();
    data->SetPoints(points);
    values->SetName(kDivisions);
    data->GetPointData()->AddArray(values);
    return data;
}

vtkSmartPointer<vtkLabeledDataMapper> NewLabelMapper(vtkPolyData *data)
{
    auto mapper = vtkSmartPointer<vtkLabeledDataMapper>::New();
    mapper->SetInputData(data);
    mapper->SetLabelModeToLabelFieldData();
    mapper->SetFieldDataName(kDivisions);
    mapper->SetLabelFormat("%3.1lf");
    vtkTextProperty *text = mapper->GetLabelTextProperty();
    text->SetFontSize(10);
    QString fontPath;
    if (QelCommonUtils::GetFontFileName(QStringLiteral("Helvetica.ttc"), fontPath)) {
        text->SetFontFamily(VTK_FONT_FILE);
        text->SetFontFile(fontPath.toUtf8().constData());
    }
    return mapper;
}

vtkActor2D *NewLabelActor(vtkLabeledDataMapper *mapper)
{
    vtkActor2D *actor = vtkActor2D::New();
    actor->SetMapper(mapper);
    actor->GetProperty()->SetColor(0.66, 0.66, 0.66);
    return actor;
}

// Whether cell size s (metres) is that many of the imperial unit, counted in
// millionths of the unit. The grid makes its imperial cells from metric ones
// rounded to six decimals, or by a plain division when the unit changes, so
// one tenth of a foot reaches the ruler as 0.03048, 0.030480000000000004 or
// 12 * 0.0254 / 10: the same cell to the grid, three doubles to an exact test.
bool IsImperialCell(double s, int unit, double size)
{
    const double perMetre = QelUnitManager::GetUnitFactor(2, unit, QEL_UNIT_DISTANCE);
    return std::round(s * perMetre * 1e6) == std::round(size * 1e6);
}

// The label format for cell size s in the current distance unit; null keeps
// the previous one. Exact comparisons: the grid stores these sizes so.
const char *LabelFormat(int unit, double s)
{
    if (s >= 1 || unit == 0)
        return "%3.0lf";
    if (unit == 2)
        return s == 0.01 ? "%3.2lf" : s == 0.001 ? "%3.3lf" : "%3.1lf";
    if (unit == 1 && s == 0.001)
        return "%3.1lf";
    if (unit == 4 || unit == 5) {
        if (IsImperialCell(s, unit, 0.1))
            return "%3.1lf";
        if (IsImperialCell(s, unit, 0.01))
            return "%3.2lf";
    }
    return nullptr;
}

// First and last division index of an axis whose visible ends lie at low and
// high along it, with the margin beyond each end; the range always holds 0.
void DivisionRange(double low, double high, double s, int &start, int &end)
{
    const double margin = (s == 100 ? 30 : 3 * s) + (s == 0.1 ? 3 : 0);
    const double lo = std::floor(low / s);
    const double hi = std::ceil(high / s);
    start = lo >= 1 ? 0 : static_cast<int>(std::trunc(lo - margin));
    end = hi < 0 ? 0 : static_cast<int>(std::trunc(hi + margin));
}

// Labels of one axis along u, offset by p along the other axis v, at least 50
// pixels apart: outward from 0 in both directions.
void EmitLabels(int start, int end, double s, double d, const double *u, const double *v, double p, double factor,
                vtkPoints *points, vtkDoubleArray *values)
{
    auto emitAt = [&](int k) {
        double point[3];
        for (int i = 0; i < 3; ++i)
            point[i] = k * s * u[i] + p * v[i];
        points->InsertNextPoint(point);
        values->InsertNextValue(vtkMath::Dot(point, u) * factor);
    };
    if (end >= 1) {
        double last = start * d;
        for (int k = 0; k < end; ++k) {
            if ((k * d - last) / 50.0 >= 1.0) {
                emitAt(k);
                last = k * d;
            }
        }
    }
    if (start < 0) {
        double last = end * d;
        for (int k = 0; k > start; --k) {
            if ((last - k * d) / 50.0 >= 1.0) {
                emitAt(k);
                last = k * d;
            }
        }
    }
}

void UnitDirection(const double *from, const double *to, double *u)
{
    for (int i = 0; i < 3; ++i)
        u[i] = to[i] - from[i];
    if (vtkMath::Norm(u) > 0.0)
        vtkMath::Normalize(u);
}

} // namespace

vtkRenderer *StyleRenderer(vtkRenderWindowInteractor *interactor)
{
    auto *style = interactor ? vtkInteractorObserver::SafeDownCast(interactor->GetInteractorStyle()) : nullptr;
    return style ? style->GetCurrentRenderer() : nullptr;
}

void CalculateWorldSpacePoints(vtkRenderWindowInteractor *interactor, const double *display, double *world)
{
    QelViewStyle *style = QelViewStyle::Of(interactor);
    vtkRenderer *renderer = style ? StyleRenderer(interactor) : nullptr;
    vtkPlane *plane = style ? style->GetReferencePlane() : nullptr;
    if (!renderer || !plane)
        return;
    for (int p = 0; p < 2; ++p) {
        double ends[2][3];
        for (int e = 0; e < 2; ++e) {
            double w[4];
            vtkInteractorObserver::ComputeDisplayToWorld(renderer, display[2 * p], display[2 * p + 1],
                                                         e == 0 ? -1.0 : 1.0, w);
            std::copy(w, w + 3, ends[e]);
        }
        double t = 0.0;
        double hit[3];
        if (plane->IntersectWithLine(ends[0], ends[1], t, hit))
            std::copy(hit, hit + 3, world + 3 * p);
    }
}

QelRuler::QelRuler()
    : bottomLabelPoints(vtkPoints::New()),
      leftLabelPoints(vtkPoints::New()),
      bottomLinePoints(vtkPoints::New()),
      leftLinePoints(vtkPoints::New()),
      leftValues(vtkDoubleArray::New()),
      bottomValues(vtkDoubleArray::New())
{
    bottomLinePoints->SetNumberOfPoints(2);
    leftLinePoints->SetNumberOfPoints(2);
    for (vtkIdType i = 0; i < 2; ++i) {
        bottomLinePoints->SetPoint(i, 0.0, 0.0, 0.0);
        leftLinePoints->SetPoint(i, 0.0, 0.0, 0.0);
    }
    bottomLabelData = NewLabelData(bottomLabelPoints, bottomValues);
    leftLabelData = NewLabelData(leftLabelPoints, leftValues);
    bottomLineData = NewLineData(bottomLinePoints);
    leftLineData = NewLineData(leftLinePoints);
    bottomLineActor = NewLineActor(bottomLineData);
    leftLineActor = NewLineActor(leftLineData);
}

void QelRuler::MakeLabels() const
{
    if (bottomLabelActor)
        return;
    bottomLabelMapper = NewLabelMapper(bottomLabelData);
    leftLabelMapper = NewLabelMapper(leftLabelData);
    leftLabelActor = NewLabelActor(leftLabelMapper);
    bottomLabelActor = NewLabelActor(bottomLabelMapper);
}

QelRuler::~QelRuler()
{
    bottomLineActor->Delete();
    leftLineActor->Delete();
    if (leftLabelActor)
        leftLabelActor->Delete();
    if (bottomLabelActor)
        bottomLabelActor->Delete();
    leftValues->Delete();
    bottomValues->Delete();
    bottomLabelData->Delete();
    leftLabelData->Delete();
    bottomLineData->Delete();
    leftLineData->Delete();
    bottomLabelPoints->Delete();
    leftLabelPoints->Delete();
    bottomLinePoints->Delete();
    leftLinePoints->Delete();
}

vtkLabeledDataMapper *QelRuler::GetBottomLabelMapper() const
{
    MakeLabels();
    return bottomLabelMapper;
}

vtkLabeledDataMapper *QelRuler::GetLeftLabelMapper() const
{
    MakeLabels();
    return leftLabelMapper;
}

vtkActor2D *QelRuler::GetBottomLabelActor() const
{
    MakeLabels();
    return bottomLabelActor;
}

vtkActor2D *QelRuler::GetLeftLabelActor() const
{
    MakeLabels();
    return leftLabelActor;
}

void QelRuler::ToggleVisibility(vtkRenderWindowInteractor *interactor)
{
    vtkRenderer *renderer = StyleRenderer(interactor);
    if (!renderer)
        return;
    if (visible == 1) {
        renderer->RemoveActor(bottomLineActor);
        renderer->RemoveActor(leftLineActor);
        // Shown, so its labels were made when it was added.
        renderer->RemoveActor2D(leftLabelActor);
        renderer->RemoveActor2D(bottomLabelActor);
        visible = 0;
    } else if (visible == 0) {
        AddActorsTo(renderer);
        visible = 1;
    }
}

void QelRuler::AddActorsTo(vtkRenderer *renderer)
{
    MakeLabels();
    renderer->AddActor(bottomLineActor);
    renderer->AddActor(leftLineActor);
    renderer->AddActor2D(leftLabelActor);
    renderer->AddActor2D(bottomLabelActor);
}

void QelRuler::CalculateMarkers(vtkRenderWindowInteractor *interactor, double spacing, QEL_VIEW_TYPES view,
                                double divisionLength)
{
    if (!interactor || !interactor->GetRenderWindow())
        return;
    const double s = spacing;
    const double d = divisionLength;
    const int *size = interactor->GetRenderWindow()->GetActualSize();
    const double W = size[0];
    const double H = size[1];
    bottomLabelPoints->Reset();
    leftLabelPoints->Reset();
    bottomValues->Reset();
    leftValues->Reset();

    MakeLabels();
    const int unit = QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE);
    if (const char *format = LabelFormat(unit, s)) {
        bottomLabelMapper->SetLabelFormat(format);
        leftLabelMapper->SetLabelFormat(format);
    }
    bottomLabelMapper->Modified();
    leftLabelMapper->Modified();

    // Two pixels in from the bottom and the left border; a ray that misses the
    // plane leaves its end at the origin.
    double bottom[6] = {0, 0, 0, 0, 0, 0};
    double left[6] = {0, 0, 0, 0, 0, 0};
    const double bottomDisplay[4] = {0.0, 2.0, W, 2.0};
    const double leftDisplay[4] = {2.0, 0.0, 2.0, H};
    CalculateWorldSpacePoints(interactor, bottomDisplay, bottom);
    CalculateWorldSpacePoints(interactor, leftDisplay, left);
    double *A1 = bottom;
    double *A2 = bottom + 3;
    double *B1 = left;
    double *B2 = left + 3;
    double uA[3], uB[3];
    UnitDirection(A1, A2, uA);
    UnitDirection(B1, B2, uB);
    const double pA = vtkMath::Dot(A1, uA);
    const double pB = vtkMath::Dot(B1, uB);
    // In the bottom, back and right views the bottom numbers grow leftwards; in
    // the second top view the left numbers grow downwards.
    if (view == QEL_VIEW_TYPES_BOTTOM || view == QEL_VIEW_TYPES_BACK || view == QEL_VIEW_TYPES_RIGHT) {
        for (double &c : uA)
            c = -c;
        std::swap(A1, A2);
    }
    if (view == QEL_VIEW_TYPES_TOP_2) {
        for (double &c : uB)
            c = -c;
        std::swap(B1, B2);
    }
    // The screen's bottom-left ends, measured along the (possibly reversed) axes.
    const double positionA = (A1 == bottom) ? pA : -pA;
    const double positionB = (B1 == left) ? pB : -pB;

    int startA = 0, endA = 0, startB = 0, endB = 0;
    DivisionRange(vtkMath::Dot(uA, A1), vtkMath::Dot(uA, A2), s, startA, endA);
    DivisionRange(vtkMath::Dot(uB, B1), vtkMath::Dot(uB, B2), s, startB, endB);
    const int countA = std::abs(endA - startA);
    const int countB = std::abs(endB - startB);

    bottomLinePoints->SetPoint(0, A1);
    bottomLinePoints->SetPoint(1, A2);
    leftLinePoints->SetPoint(0, B1);
    leftLinePoints->SetPoint(1, B2);
    bottomLinePoints->Modified();
    leftLinePoints->Modified();

    if (countA > 0 && countB > 0) {
        const double f = QelUnitManager::GetUnitFactor(2, unit, QEL_UNIT_DISTANCE);
        bottomValues->Allocate(countA);
        leftValues->Allocate(countB);
        EmitLabels(startA, endA, s, d, uA, uB, positionB, f, bottomLabelPoints, bottomValues);
        EmitLabels(startB, endB, s, d, uB, uA, positionA, f, leftLabelPoints, leftValues);
    }
    bottomLabelPoints->Modified();
    leftLabelPoints->Modified();
    bottomValues->Modified();
    leftValues->Modified();
    bottomLabelData->Modified();
    leftLabelData->Modified();

    if (!addedToRenderer) {
        if (vtkRenderer *renderer = StyleRenderer(interactor)) {
            AddActorsTo(renderer);
            addedToRenderer = true;
        }
    } else {
        bottomLineActor->Modified();
        leftLineActor->Modified();
        leftLabelActor->Modified();
        bottomLabelActor->Modified();
    }
}
