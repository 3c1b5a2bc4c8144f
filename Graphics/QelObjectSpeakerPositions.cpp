// Cabinet positions of a loudspeaker system's scene object: the face-data
// records handed over by the system rebuilds, the world positions derived from
// them and the per-kind queries the prediction gathers its sources with.

#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObject.h"

#include "Application/QelLogWriter.h"
#include "Project/QelProcessorLinks.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <vtkNew.h>
#include <vtkTransform.h>

#include <QSet>

QelFrontRearCenter::QelFrontRearCenter() : transform(vtkSmartPointer<vtkTransform>::New()) {}

QelFrontRearCenter::~QelFrontRearCenter() = default;

void ProjectOnPlane(const double *origin, const double *normal, const double *point, double *out)
{
    const double c = (point[0] - origin[0]) * normal[0] + (point[1] - origin[1]) * normal[1] +
                     (point[2] - origin[2]) * normal[2];
    for (int i = 0; i < 3; ++i)
        out[i] = point[i] - c * normal[i];
}

namespace {

void LogSkipped(const QString &objectName, const QString &what)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                        QStringLiteral("Cabinet position of ") + objectName + QStringLiteral(" skipped: ") + what);
}

QVector3D MapPoint(vtkTransform *t, const QVector3D &p)
{
    const double in[4] = {p.x(), p.y(), p.z(), 1.0};
    double out[4];
    t->MultiplyPoint(in, out);
    return QVector3D(static_cast<float>(out[0]), static_cast<float>(out[1]), static_cast<float>(out[2]));
}

} // namespace

void QelObject::SetSpeakerPosition(QList<QVector3D> &positions) { speakerPositions = positions; }

void QelObject::SetSpeakerFaceData(const QList<QelFrontRearCenter *> &records)
{
    // A caller may hand back some of the records it was given; only those the
    // new list no longer holds belong to nobody now.
    const QSet<QelFrontRearCenter *> kept(records.begin(), records.end());
    for (QelFrontRearCenter *old : faceDataList) {
        if (!kept.contains(old))
            delete old;
    }
    faceDataList = records;
    UpdateCenteralLines();
    UpdateSpeakerPositions(nullptr);
}

void QelObject::SetMathModel(QelSpeakerSystemMathModel *model)
{
    if (model == mathModel)
        return;
    delete mathModel;
    mathModel = model;
}

void QelObject::CabinetWorldTransform(const QelFrontRearCenter *record, vtkTransform *given, vtkTransform *out)
{
    out->Identity();
    out->PreMultiply();
    // Matrices, not the transforms themselves: a transform handed back to a
    // caller must not change when the object or the record moves later.
    if (!cabinetTransformsInWorld) {
        if (given)
            out->Concatenate(given->GetMatrix());
        else if (transform)
            out->Concatenate(transform->GetMatrix());
    }
    if (record && record->transform)
        out->Concatenate(record->transform->GetMatrix());
    out->Update();
}

void QelObject::UpdateSpeakerPositions(vtkTransform *t)
{
    speakerWorldPositions.clear();
    if (speakerType == QEL_SPEAKER_POINT_SOURCE || speakerType == QEL_SPEAKER_N_POINT_SOURCE) {
        UpdatePSSpeakerPositions(t);
        return;
    }
    if (speakerPositions.isEmpty() || faceDataList.isEmpty())
        return;
    vtkNew<vtkTransform> world;
    for (int i = 0; i < faceDataList.size(); ++i) {
        if (i >= speakerPositions.size()) {
            // Keeps one entry per record so that later entries stay at their
            // element's index; the cabinet itself has no position to map.
            LogSkipped(GetName(), QStringLiteral("no position for cabinet %1").arg(i));
            speakerWorldPositions.append(QVector3D());
            continue;
        }
        CabinetWorldTransform(faceDataList.at(i), t, world);
        speakerWorldPositions.append(MapPoint(world, speakerPositions.at(i)));
    }
}

void QelObject::UpdatePSSpeakerPositions(vtkTransform *t)
{
    if (speakerPositions.isEmpty())
        return;
    speakerWorldPositions.clear();
    for (int i = 0; i < faceDataList.size(); ++i)
        speakerWorldPositions.append(QVector3D());
    vtkNew<vtkTransform> world;
    for (const QelFrontRearCenter *record : faceDataList) {
        const int k = record->elementIndex;
        if (k < 0 || k >= speakerPositions.size() || k >= speakerWorldPositions.size()) {
            LogSkipped(GetName(), QStringLiteral("element index %1 out of range").arg(k));
            continue;
        }
        CabinetWorldTransform(record, t, world);
        speakerWorldPositions[k] = MapPoint(world, speakerPositions.at(k));
    }
}

QList<QVector3D> QelObject::LinkedSpeakerPositions(QMap<QString, QelSystemLoudSpeakerArray *> QelProject::*map,
                                                   bool leaveOutGrids) const
{
    QList<QVector3D> result;
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project)
        return result;
    const QMap<QString, QelSystemLoudSpeakerArray *> &systems = project->*map;
    const auto found = systems.constFind(GetName());
    if (found == systems.constEnd() || !found.value())
        return result;
    const QList<QelSystemLoudSpeakerElement *> elements = found.value()->getLsSystemelement();
    for (int j = 0; j < elements.size(); ++j) {
        const QelSystemLoudSpeakerElement *element = elements.at(j);
        if (!element || !element->IsLinked())
            continue;
        if (leaveOutGrids) {
            // Rigging frames and grids carry no source; a model without a
            // constraint record is no grid (its processor-channel record is
            // made too, and the two lists stay paired).
            if (QelProcessorLinks::IsRiggingFrame(element->getModel()))
                continue;
        }
        if (j >= speakerWorldPositions.size()) {
            LogSkipped(GetName(), QStringLiteral("no world position for element %1").arg(j));
            continue;
        }
        result.append(speakerWorldPositions.at(j));
    }
    return result;
}

QList<QVector3D> QelObject::GetSpeakerPosition() const { return LinkedSpeakerPositions(&QelProject::flownArrays, true); }

QList<QVector3D> QelObject::GetGradientSpeakerPosition() const
{
    return LinkedSpeakerPositions(&QelProject::gradientArrays, true);
}

QList<QVector3D> QelObject::GetGSSpeakerPosition() const
{
    return LinkedSpeakerPositions(&QelProject::groundStackedArrays, true);
}

QList<QVector3D> QelObject::GetPSSpeakerPosition() const
{
    return LinkedSpeakerPositions(&QelProject::pointSourceArrays, true);
}

QList<QVector3D> QelObject::GetNPSSpeakerPosition() const
{
    return LinkedSpeakerPositions(&QelProject::nPointSourceArrays, true);
}

QList<QVector3D> QelObject::GetIndividualSpeakerPosition() const
{
    return LinkedSpeakerPositions(&QelProject::singleArrays, false);
}

QList<QVector3D> QelObject::GetKolSpeakerPosition() const { return LinkedSpeakerPositions(&QelProject::kolArrays, false); }

void QelObject::GetAccessoryPointTransform(int index, vtkTransform *t)
{
    if (!t || index < 0 || index >= faceDataList.size())
        return;
    CabinetWorldTransform(faceDataList.at(index), nullptr, t);
}

void QelObject::GetPSAccessoryPointTransform(int elementIndex, vtkTransform *t)
{
    if (!t || elementIndex < 0 || elementIndex > faceDataList.size())
        return;
    const QelFrontRearCenter *match = nullptr;
    for (const QelFrontRearCenter *record : faceDataList) {
        if (record->elementIndex == elementIndex) {
            match = record;
            break;
        }
    }
    CabinetWorldTransform(match, nullptr, t);
}
