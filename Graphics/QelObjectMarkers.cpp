// Rigging markers of a loudspeaker system's scene object: front- and
// rear-of-line markers at the first cabinet, the base marker under the lowest
// cabinet, the centre-of-gravity marker and the vertical COG line.

#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObject.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelCrossLineMarker.h"
#include "Layers/QelLayer.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"

#include <vtkCellArray.h>
#include <vtkMapper.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <QString>

namespace {

void LogObjectMarkers(QEL_LOG_LEVELS level, const QString &message) { QelLogWriter::GetWriter()->WriteLog(level, message); }

// Bottom of a cabinet below its origin when its model has no data (mm).
constexpr double kDefaultCabinetBottom = -141.0;

// Five decimals through text, so that the value matches what is shown and stored.
double RoundToFiveDecimals(double v) { return QString::number(v, 'f', 5).toDouble(); }


void Place(QelCrossLineMarker *marker, vtkTransform *t)
{
    if (!marker)
        return;
    marker->SetTransform(t);
    marker->Reset();
}

} // namespace

void QelObject::ShowMarker(QelCrossLineMarker *marker, bool visible)
{
    if (!marker)
        return;
    // The marker's own list leaves its actor alone; that actor is what the
    // owner put in the views, so it is switched here with the followers.
    marker->SetMarkerVisibility(visible);
    if (marker->markerActor)
        marker->markerActor->SetVisibility(visible);
}

const LoudSpeakerData *QelObject::ElementData(const QelSpeakerSystemMathModel *model, int index)
{
    if (!model || index < 0 || static_cast<unsigned long>(index) >= model->GetNumberOfSpeakers())
        return nullptr;
    const QelSpeakerMathModel *speaker = model->GetSpeakerMathModel(static_cast<unsigned long>(index));
    if (!speaker)
        return nullptr;
    return QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(speaker->modelName);
}

void QelObject::SetCOGPosition(const double *p)
{
    for (int i = 0; i < 3; ++i)
        cogPosition[i] = p[i];
}

vtkPolyData *QelObject::GetCogLinePolyData() const { return cogLinePolyData; }

void QelObject::UpdateSpeakerMarkers(double zMin, double zHeight, QelCOGExtension extension, int anchorPoint)
{
    LogObjectMarkers(QEL_LOG_DEBUG, QStringLiteral("Begin -> UpdateSpeakerMarkers"));
    if (faceDataList.isEmpty() || !isLoudspeaker || !mathModel)
        return;
    const double u = QelUnitManager::GetUnitFactor(0, 2, QEL_UNIT_DISTANCE);
    const QelFrontRearCenter *first = faceDataList.first();
    const LoudSpeakerData *firstData = ElementData(mathModel, 0);
    vtkNew<vtkTransform> t;
    // The cabinet's world transform followed by a point p of the cabinet.
    auto atCabinetPoint = [&](const QelFrontRearCenter *record, const double *p) {
        CabinetWorldTransform(record, nullptr, t);
        t->Translate(p[0], p[1], p[2]);
    };

    // Front of line
    atCabinetPoint(first, first->front);
    if (speakerType == QEL_SPEAKER_GROUND_STACKED && firstData)
        t->Translate(0.0, 0.0, -0.5 * firstData->frontHeight);
    else if (speakerType == QEL_SPEAKER_FLOWN && firstData)
        t->Translate(firstData->grpFlm);
    Place(folMarker, t);

    // Rear of line; a flown system's marker sits at the model's rear line point.
    atCabinetPoint(first, first->rear);
    if (speakerType == QEL_SPEAKER_GROUND_STACKED && firstData)
        t->Translate(0.0, 0.0, -0.5 * firstData->rearHeight);
    else if (speakerType == QEL_SPEAKER_FLOWN && firstData)
        t->Translate(firstData->grpRlm[0] - first->rear[0], firstData->grpRlm[1] - first->rear[1],
                     firstData->grpRlm[2] - first->rear[2]);
    Place(rolMarker, t);

    if (baseMarker) {
        // The lowest cabinet, whose bottom the base marker marks; on equal
        // heights the earlier one.
        const double origin[3] = {0.0, 0.0, 0.0};
        atCabinetPoint(first, origin);
        double lowest = t->GetPosition()[2];
        int k = 0;
        double bottomK[3] = {0.0, 0.0, 0.0};
        for (int i = 1; i < faceDataList.size(); ++i) {
            const LoudSpeakerData *data = ElementData(mathModel, i);
            const double bottom[3] = {0.0, 0.0, data ? -0.5 * data->frontHeight : kDefaultCabinetBottom};
            atCabinetPoint(faceDataList.at(i), bottom);
            const double z = t->GetPosition()[2];
            if (z < lowest) {
                lowest = z;
                k = i;
                std::copy(bottom, bottom + 3, bottomK);
            }
        }

        // Base marker. Anchors at the rear reference points follow the
        // object's own translation, which then becomes the stored position.
        if (anchorPoint == 11 || anchorPoint == 14) {
            const double *moved = transform->GetPosition();
            mathModel->SetPosition(moved[0], moved[1], moved[2]);
        }
        const double *stored = mathModel->GetPosition();
        const double P[3] = {stored[0], stored[1], stored[2]};
        if (k > 0) {
            atCabinetPoint(faceDataList.at(k), bottomK);
        } else {
            double offset[3] = {0.0, 0.0, 0.0};
            if (firstData) {
                const double h = firstData->frontHeight * 0.5 * 0.001;
                const double hr = RoundToFiveDecimals(h);
                vtkNew<vtkTransform> world;
                mathModel->GetTransform(world, CS_WORLD, 0);
                double wxyz[4];
                world->GetOrientationWXYZ(wxyz);
                double axis[3] = {wxyz[1], wxyz[2], wxyz[3]};
                if (vtkMath::Norm(axis) != 0.0)
                    vtkMath::Normalize(axis);
                vtkNew<vtkTransform> turn;
                turn->Translate(0.0, 0.0, h);
                turn->RotateWXYZ(wxyz[0], axis);
                double p[3] = {0.0, 0.0, hr};
                turn->TransformPoint(p, p);
                offset[0] = p[0];
                offset[1] = p[1];
                offset[2] = RoundToFiveDecimals(p[2]) - hr;
            }
            t->Identity();
            t->PreMultiply();
            t->Translate(P[0] + offset[0], P[1] + offset[1], P[2] + offset[2]);
            t->Scale(u, u, u);
        }
        Place(baseMarker, t);

        // The COG line at the COG's x and y; no extension, no line.
        cogLinePoints->Reset();
        cogLineCells->Reset();
        const double g[3] = {P[0] + u * cogPosition[0], P[1] + u * cogPosition[1], P[2] + u * cogPosition[2]};
        const double top[3] = {g[0], g[1], zMin + zHeight};
        const double bottom[3] = {g[0], g[1], zMin};
        const double *ends[2] = {nullptr, nullptr};
        if (extension == QEL_COG_EXTENSION_UP) {
            ends[0] = top;
            ends[1] = g;
        } else if (extension == QEL_COG_EXTENSION_DOWN) {
            ends[0] = g;
            ends[1] = bottom;
        } else if (extension == QEL_COG_EXTENSION_BOTH) {
            ends[0] = top;
            ends[1] = bottom;
        }
        if (ends[0]) {
            cogLinePoints->InsertPoint(0, ends[0]);
            cogLinePoints->InsertPoint(1, ends[1]);
            const vtkIdType line[2] = {0, 1};
            cogLineCells->InsertNextCell(2, line);
        }
        cogLinePolyData->Modified();

        // COG line actors
        for (vtkActor *a : cogLineActors) {
            QelActor *actor = QelActor::SafeDownCast(a);
            if (!actor)
                continue;
            actor->GetProperty()->SetColor(0.0, 0.8, 0.9);
            actor->GetProperty()->SetLineWidth(3.0f);
            vtkNew<vtkTransform> identity;
            actor->SetUserTransform(identity);
            if (actor->GetMapper())
                actor->GetMapper()->Modified();
            actor->Modified();
        }
        if (!cogLineActors.empty())
            LogObjectMarkers(QEL_LOG_DEBUG, QStringLiteral("COG Line of ") + GetName() + QStringLiteral(" is updated"));

        // COG marker
        t->Identity();
        t->PreMultiply();
        t->Translate(P[0], P[1], P[2]);
        t->Scale(u, u, u);
        t->Translate(cogPosition);
        Place(cogMarker, t);
    }

    // Each marker's visibility from its switch and the layer, then the rules
    // of each kind: those rules win, so they come last.
    const bool layerVisible = !layer || layer->GetLayerVisibility();
    bool fol = showFOLMarker && layerVisible;
    bool rol = showROLMarker && layerVisible;
    bool base = showBaseMarker && layerVisible;
    bool cogLine = showCOGLine && layerVisible;
    bool cog = showCOGLine && (!layer || (showCOGMarker && layerVisible));
    if (speakerType == QEL_SPEAKER_POINT_SOURCE || speakerType == QEL_SPEAKER_N_POINT_SOURCE ||
        speakerType == QEL_SPEAKER_SINGLE) {
        fol = rol = base = cogLine = cog = false;
    } else if (speakerType == QEL_SPEAKER_GROUND_STACKED) {
        base = false;
    }
    ShowMarker(folMarker, fol);
    ShowMarker(rolMarker, rol);
    ShowMarker(baseMarker, base);
    for (vtkActor *actor : cogLineActors) {
        if (actor)
            actor->SetVisibility(cogLine);
    }
    ShowMarker(cogMarker, cog);
    LogObjectMarkers(QEL_LOG_DEBUG, QStringLiteral("End <- UpdateSpeakerMarkers"));
}
