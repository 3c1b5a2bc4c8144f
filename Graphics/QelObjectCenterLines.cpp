// Centre lines of a loudspeaker system's cabinets: where each cabinet aims,
// cut at the first through surface it meets. The lines are dashed by a
// repeating texture over unchanged geometry (two points and one line per
// cabinet), because line stipple does not exist in the OpenGL core profile.

#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObject.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkImageData.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTexture.h>
#include <vtkTransform.h>
#include <vtkUnsignedCharArray.h>

#include <cmath>

namespace {

// Length of a centre line that hits nothing, in the system object's frame (metres).
constexpr double kCenterLineLength = 200.0;
// One dash and one gap together, along the line (metres).
constexpr double kDashPeriod = 1.0;

void LogObjectCenterLines(QEL_LOG_LEVELS level, const QString &message) { QelLogWriter::GetWriter()->WriteLog(level, message); }

// Unit direction from r to f; f - r itself when the two points coincide.
void AimDirection(const double *f, const double *r, double *d)
{
    for (int i = 0; i < 3; ++i)
        d[i] = f[i] - r[i];
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length != 0.0) {
        for (int i = 0; i < 3; ++i)
            d[i] /= length;
    }
}

// A cabinet's line under t: its front point f, unit aim d (from the rear
// through the front) and the far end of the uncut line.
void CabinetLine(vtkTransform *t, const QelFrontRearCenter *record, double *f, double *d, double *far)
{
    double r[3];
    t->TransformPoint(record->front, f);
    t->TransformPoint(record->rear, r);
    AimDirection(f, r, d);
    for (int i = 0; i < 3; ++i)
        far[i] = f[i] + kCenterLineLength * d[i];
}

// Cuts the line f + kCenterLineLength * d at the first through surface hit
// between the two world points; gives the face's name (empty when none).
void CutAtThroughSurface(QelProject *project, const double *f, const double *d, const double *worldStart,
                         const double *worldEnd, double *end, QString &faceName)
{
    for (int i = 0; i < 3; ++i)
        end[i] = f[i] + kCenterLineLength * d[i];
    if (!project)
        return;
    double distance = kCenterLineLength;
    double a[3] = {worldStart[0], worldStart[1], worldStart[2]};
    double b[3] = {worldEnd[0], worldEnd[1], worldEnd[2]};
    if (project->RaycastScene(a, b, distance, faceName)) {
        for (int i = 0; i < 3; ++i)
            end[i] = f[i] + distance * d[i];
    }
}

// A two-texel repeating pattern, opaque then clear; shared by every line.
vtkTexture *DashTexture()
{
    static vtkSmartPointer<vtkTexture> texture;
    if (!texture) {
        vtkNew<vtkImageData> image;
        image->SetDimensions(2, 1, 1);
        image->AllocateScalars(VTK_UNSIGNED_CHAR, 4);
        auto *texels = static_cast<unsigned char *>(image->GetScalarPointer());
        const unsigned char pattern[8] = {255, 255, 255, 255, 255, 255, 255, 0};
        std::copy(pattern, pattern + 8, texels);
        texture = vtkSmartPointer<vtkTexture>::New();
        texture->SetInputData(image);
        texture->RepeatOn();
        texture->InterpolateOff();
        texture->EdgeClampOff();
    }
    return texture;
}

} // namespace

QStringList QelObject::UpdateCenteralLines()
{
    LogObjectCenterLines(QEL_LOG_DEBUG, QStringLiteral("Begin -> UpdateCenteralLines"));
    LogObjectCenterLines(QEL_LOG_DEBUG, QStringLiteral("Speaker Name  ") + GetName());
    QStringList result;
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project || !project->projectSettings || !project->projectSettings->centreLinesVisible ||
        faceDataList.isEmpty())
        return result;

    centerLinePoints->Reset();
    centerLineCells->Reset();
    vtkNew<vtkDoubleArray> dashCoordinates;
    dashCoordinates->SetNumberOfComponents(1);
    dashCoordinates->SetName("CenterLineDash");

    // The tilt a single loudspeaker's model gives its own axis.
    double modelAim[3] = {0.0, 0.0, 0.0};
    if (speakerType == QEL_SPEAKER_SINGLE && mathModel && mathModel->GetNumberOfSpeakers() > 0) {
        if (const QelSpeakerMathModel *first = mathModel->GetSpeakerMathModel(0)) {
            if (const LoudSpeakerData *data =
                    QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(first->modelName))
                std::copy(data->clXyz, data->clXyz + 3, modelAim);
        }
    }

    vtkNew<vtkTransform> cabinet;
    vtkIdType k = 0;
    for (int i = 0; i < faceDataList.size(); ++i) {
        result.insert(i, QString());
        const QelFrontRearCenter *record = faceDataList.at(i);
        if (!record->cabinetCenterLine)
            continue;
        cabinet->Identity();
        cabinet->PreMultiply();
        if (record->transform)
            cabinet->Concatenate(record->transform->GetMatrix());
        if (speakerType == QEL_SPEAKER_SINGLE)
            QelSpeakerSystemMathModel::AppendXYZRotation(cabinet, modelAim);
        double f[3], d[3], end[3], worldEnd[3];
        CabinetLine(cabinet, record, f, d, worldEnd);
        double worldStart[3] = {f[0], f[1], f[2]};
        if (!cabinetTransformsInWorld && transform) {
            transform->TransformPoint(worldStart, worldStart);
            transform->TransformPoint(worldEnd, worldEnd);
        }
        QString faceName;
        CutAtThroughSurface(project, f, d, worldStart, worldEnd, end, faceName);
        result[i] = GetName() + QStringLiteral(" - ") + faceName;

        centerLinePoints->InsertPoint(2 * k, f);
        centerLinePoints->InsertPoint(2 * k + 1, end);
        const double length = std::sqrt((end[0] - f[0]) * (end[0] - f[0]) + (end[1] - f[1]) * (end[1] - f[1]) +
                                        (end[2] - f[2]) * (end[2] - f[2]));
        dashCoordinates->InsertValue(2 * k, 0.0);
        dashCoordinates->InsertValue(2 * k + 1, length / kDashPeriod);
        const vtkIdType line[2] = {2 * k, 2 * k + 1};
        centerLineCells->InsertNextCell(2, line);
        ++k;
    }
    centerLinePolyData->GetPointData()->SetTCoords(dashCoordinates);
    centerLinePolyData->Modified();

    // One colour pass covers the centre lines and, for a column, its beams.
    if (!centerLineActors.empty() || IsKolColumn())
        SetCenterLineColour(project->projectSettings->showCentreLineColour);
    if (!centerLineActors.empty()) {
        const bool visible =
            faceDataList.first()->systemCenterLine && showCenterLine && layerCenterLineVisible && !IsKolColumn();
        for (vtkActor *a : centerLineActors) {
            QelActor *actor = QelActor::SafeDownCast(a);
            if (!actor)
                continue;
            if (cabinetTransformsInWorld || !transform) {
                vtkNew<vtkTransform> identity;
                actor->SetUserTransform(identity);
            } else {
                actor->SetUserTransform(transform);
            }
            actor->SetVisibility(visible);
            actor->SetTexture(DashTexture());
            if (vtkMapper *mapper = actor->GetMapper()) {
                mapper->Modified();
                if (vtkDataObject *input = mapper->GetInputDataObject(0, 0))
                    input->Modified();
            }
            actor->Modified();
        }
    }
    if (IsKolColumn()) {
        // A column shows its beams instead, pivoted about this centre line.
        CalculateBeamSpread(GetName());
    }
    LogObjectCenterLines(QEL_LOG_DEBUG, QStringLiteral("End   <- UpdateCenteralLines"));
    return result;
}

vtkPolyData *QelObject::GetCenterLinePolyData() const { return centerLinePolyData; }

void QelObject::UpdateCenterLineColour()
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (project && project->projectSettings)
        SetCenterLineColour(project->projectSettings->showCentreLineColour);
}

void QelObject::SetCenterLineColour(const bool &useObjectColour)
{
    double rgb[3] = {0.8, 0.8, 0.8};
    if (useObjectColour) {
        if (vtkActor *own = GetActor())
            own->GetProperty()->GetColor(rgb);
        else {
            rgb[0] = colour.GetRed();
            rgb[1] = colour.GetGreen();
            rgb[2] = colour.GetBlue();
        }
    }
    // The views' actors of one line share one property: the first colours all.
    std::vector<const std::vector<vtkActor *> *> lines{&centerLineActors};
    if (IsKolColumn()) {
        lines.push_back(&beamCenterLine1Actor);
        lines.push_back(&beamCenterLine2Actor);
    }
    for (const std::vector<vtkActor *> *actors : lines) {
        if (!actors->empty() && actors->front())
            actors->front()->GetProperty()->SetColor(rgb);
    }
}

void QelObject::getCenterLineDataForBeam(double *start, double *end, double *centre)
{
    if (!mathModel || mathModel->GetNumberOfSpeakers() == 0)
        return;
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    // A column has one cabinet; with more, the last switched-on one counts.
    for (const QelFrontRearCenter *record : faceDataList) {
        if (!record->cabinetCenterLine || !record->transform)
            continue;
        vtkTransform *cabinet = record->transform;
        double f[3], d[3], far[3];
        CabinetLine(cabinet, record, f, d, far);
        // The pivot needs only the first cabinet's front point, not its cut line.
        double pivot[3] = {0.0, 0.0, 0.0};
        CenterLineFrontInWorld(0, pivot);
        cabinet->TransformPoint(pivot, centre);
        double worldStart[3] = {f[0], f[1], f[2]};
        double worldEnd[3] = {far[0], far[1], far[2]};
        if (transform) {
            transform->TransformPoint(worldStart, worldStart);
            transform->TransformPoint(worldEnd, worldEnd);
        }
        QString faceName;
        double cut[3];
        CutAtThroughSurface(project, f, d, worldStart, worldEnd, cut, faceName);
        std::copy(f, f + 3, start);
        std::copy(cut, cut + 3, end);
        start[3] = end[3] = centre[3] = 1.0;
    }
}

bool QelObject::CenterLineInWorld(int index, double *f, double *d, double *far) const
{
    if (index < 0 || index >= faceDataList.size() || !mathModel) {
        LogObjectCenterLines(QEL_LOG_ERROR, QStringLiteral("Data of center line with index ") + QString::number(index) +
                               QStringLiteral(" of ") + GetName() + QStringLiteral(" does not exist"));
        return false;
    }
    vtkNew<vtkTransform> world;
    mathModel->GetTransform(world, CS_WORLD, static_cast<unsigned long>(index));
    CabinetLine(world, faceDataList.at(index), f, d, far);
    return true;
}

bool QelObject::CenterLineFrontInWorld(int index, double *start) const
{
    double d[3], far[3];
    return CenterLineInWorld(index, start, d, far);
}

void QelObject::GetStartEndOfCenterLineInWorld(int index, double *start, double *end)
{
    double f[3], d[3], far[3];
    if (!CenterLineInWorld(index, f, d, far))
        return;
    QString faceName;
    double cut[3];
    CutAtThroughSurface(QelProjectManager::GetCurrentInstance()->GetActiveProject(), f, d, f, far, cut, faceName);
    std::copy(f, f + 3, start);
    std::copy(cut, cut + 3, end);
}
