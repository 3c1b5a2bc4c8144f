// The geometry rebuilds of a loudspeaker scene object: the chain of its
// inventory record's cabinets, built by QelCabinetChain for the object's kind
// of array, replaces the object's cabinet model, face-data records, accessory
// points and mesh.
#include "Systems/QelSystemObject.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Interfaces/QelAxesIndicator.h"
#include "Systems/QelCabinetChain.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <vtkPolyData.h>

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
    QList<bool> flags;
    const bool rear = QelCabinetChain::RearFacingFromProject(elements, flags);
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
