// The geometry rebuilds of a loudspeaker scene object: the chain of its
// inventory record's cabinets, built by QelCabinetChain for the object's kind
// of array, replaces the object's cabinet model, face-data records, accessory
// points and mesh.
#include "Systems/QelSystemObject.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelCabinetChain.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

bool QelSystemObject::ResetForRebuild()
{
    // A microphone keeps whatever record it was given; nothing is reset.
    if (!isLoudspeaker)
        return lsArray != nullptr;
    if (!GetLsArray())
        return false;
    SetMathModel(nullptr);
    qDeleteAll(faceDataList);
    faceDataList.clear();
    speakerPositions.clear();
    if (inputData) {
        inputData->Delete();
        inputData = nullptr;
    }
    return true;
}

void QelSystemObject::TakeChainResult(QelCabinetChainResult &result)
{
    SetMathModel(result.TakeModel());
    faceDataList = result.TakeRecords();
    speakerPositions = result.accessoryPoints;
    inputData = result.TakeMesh();
    UpdateMappers();
    UpdateLSModelFromSettings();
    UpdateCenteralLines();
    UpdateSpeakerPositions(nullptr);
}

void QelSystemObject::RebuildArray(QelCabinetChainResult (QelCabinetChain::*build)() const)
{
    const QList<QelSystemLoudSpeakerElement *> elements = lsArray->getLsSystemelement();
    QelCabinetChain chain(elements, lsArray->getAnchor());
    QStringList models;
    for (const QelSystemLoudSpeakerElement *e : elements)
        models.append(e ? e->getModel() : QString());
    QList<bool> flags;
    const bool rear = QelSpeakerSystemMathModel::RearFacingFlags(models, flags);
    SetRearModelAvailabilty(rear);
    chain.SetRearFacing(rear, flags);
    chain.SetLoudspeaker(isLoudspeaker);
    QelCabinetChainResult result = (chain.*build)();
    TakeChainResult(result);
}

void QelSystemObject::UpdateDataWithChangeInModel()
{
    if (!ResetForRebuild())
        return;
    cabinetTransformsInWorld = false;
    RebuildArray(&QelCabinetChain::BuildFlown);
}

void QelSystemObject::UpdateDataWithChangeInModelIndividualLs()
{
    // The first build (no cabinet model yet) starts the handle from its
    // default pivot; later builds keep where the user put it.
    const bool firstBuild = isLoudspeaker && !mathModel;
    if (!ResetForRebuild())
        return;
    if (firstBuild) {
        if (QelActor *actor = QelActor::SafeDownCast(GetActor())) {
            if (QelAxesIndicator *handle = actor->GetAxisIndicator())
                handle->SetPivotDefaultValue();
        }
    }
    QelCabinetChain chain(lsArray->getLsSystemelement(), lsArray->getAnchor());
    chain.SetLoudspeaker(isLoudspeaker);
    QelCabinetChainResult result = chain.BuildSingle();
    TakeChainResult(result);
}

void QelSystemObject::UpdateDataWithChangeInModelForGS()
{
    if (!ResetForRebuild())
        return;
    RebuildArray(&QelCabinetChain::BuildGroundStack);
}

void QelSystemObject::RebuildFan(const std::function<QelCabinetChainResult(const QelCabinetChain &)> &build)
{
    if (!ResetForRebuild())
        return;
    QelCabinetChain chain(lsArray->getLsSystemelement(), lsArray->getAnchor());
    chain.SetLoudspeaker(isLoudspeaker);
    QelCabinetChainResult result = build(chain);
    TakeChainResult(result);
}

void QelSystemObject::UpdateDataWithChangeInModelForPS(int r)
{
    RebuildFan([r](const QelCabinetChain &chain) { return chain.BuildPointSource(r); });
}

void QelSystemObject::UpdateDataWithChangeInModelForNPS(int r)
{
    RebuildFan([r](const QelCabinetChain &chain) { return chain.BuildNPointSource(r); });
}

void QelSystemObject::UpdateDataWithChangeInModelForGradient(bool given, int quantity, bool rearCenterLine)
{
    if (!GetLsArray())
        return;
    if (lsArray->getLsSystemelement().size() < 2) {
        // Without element 1 there is no subwoofer model to build from; the
        // object keeps what it shows.
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR,
            QStringLiteral("Gradient array \"%1\": no subwoofer model in its record; nothing rebuilt").arg(GetName()));
        return;
    }
    if (!given) {
        quantity = 0;
        rearCenterLine = false;
        const QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        const QelSystemLoudSpeakerAnchor *anchor = lsArray->getAnchor();
        if (project && anchor) {
            // Looked up, never added: value() leaves the map as it is.
            const auto *array =
                dynamic_cast<const QelGradientLoudSpeakerArray *>(project->gradientArrays.value(anchor->getName()));
            if (array) {
                quantity = GetSpeakerval(array->getQuantity());
                rearCenterLine = array->getRearIsCenterLine();
            }
        }
    }
    RebuildFan([quantity, rearCenterLine](const QelCabinetChain &chain) {
        return chain.BuildGradient(quantity, rearCenterLine);
    });
}

void QelSystemObject::GetRearRefOffset(double *out)
{
    if (!isLoudspeaker || !GetLsArray() || !lsArray->getAnchor())
        return;
    const QelSystemLoudSpeakerAnchor *anchor = lsArray->getAnchor();
    const double *r = GetReferencePoint(false);
    // The anchor's angles, which an editor has just set, not the rotation the
    // cabinet model was last placed with; turned the way the cabinet model
    // turns the system, roll first.
    vtkNew<vtkTransform> turn;
    turn->PreMultiply();
    turn->Translate(r[0], r[1], r[2]);
    const double angles[3] = {anchor->getRollAngle(), anchor->getTiltAngle(), anchor->getToeAngle()};
    QelSpeakerSystemMathModel::AppendXYZRotation(turn, angles);
    double q[3];
    const double depth[3] = {r[0], 0.0, 0.0};
    turn->TransformPoint(depth, q);
    out[0] = q[0] - r[0];
    out[1] = q[1];
    out[2] = q[2];
}

void QelSystemObject::GetPsMidRefPoint(double k, double *out) const
{
    if (!isLoudspeaker || !lsArray)
        return;
    out[0] = out[1] = out[2] = 0.0;
    const QelSystemLoudSpeakerAnchor *anchor = lsArray->getAnchor();
    if (!anchor)
        return;
    for (const QelFrontRearCenter *record : faceDataList) {
        if (static_cast<double>(record->elementIndex) != k)
            continue;
        double front[3], back[3];
        record->transform->TransformPoint(record->front, front);
        record->transform->TransformPoint(record->rear, back);
        switch (static_cast<int>(anchor->getAnchorPoint())) {
        case 0:
        case 15:
            out[0] = front[0] * 0.5;
            out[1] = front[1] * 0.5;
            break;
        case 14:
        case 16:
            out[0] = back[0];
            out[1] = back[1];
            break;
        default:
            break;
        }
        return;
    }
}
