// Loudspeaker insertion: the builder turns its arguments into the cabinets
// and anchor the cabinet chain takes, and hands the chain's result to
// AddPrimitive. Every placement rule lives in the chain, which the scene
// object's rebuilds use as well, so an inserted system and its rebuild agree.
#include "Project/QelProject.h"

#include "Graphics/QelFrontRearCenter.h"
#include "Project/QelCabinetChainArguments.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <memory>

namespace {

// Face records that nobody has taken over yet are deleted with the guard.
struct FaceRecordsGuard
{
    QList<QelFrontRearCenter *> list;
    ~FaceRecordsGuard() { qDeleteAll(list); }
};

} // namespace

bool QelProject::AddLoudSpeaker(const double *position, const double *rotation, const QStringList &models,
                                const QList<double> &splayAngles, const std::string &layerName,
                                bool isLoudspeaker, const QString &name, bool isCenterLine,
                                const QList<bool> &elementCenterLines, double cogX, double cogY, double cogZ,
                                const QList<QList<double>> &allowedSplayAngles, bool isIndividual,
                                int anchorPointIndex, QEL_SPEAKER_TYPE speakerType, bool isPreview,
                                const bool &addToLayer, bool ignoreLayerLock, bool skipHiddenLayerQuestion)
{
    const QelCabinetChainInput input{"QelProject::AddLoudSpeaker", position, rotation, models, splayAngles,
                                     elementCenterLines, name, isCenterLine, anchorPointIndex, isLoudspeaker};
    return BuildCabinetChainSystem(
        input,
        [&](QelCabinetChain &chain) -> std::optional<QelCabinetChainResult> {
            if (speakerType == QEL_SPEAKER_SINGLE)
                return chain.BuildSingle();
            QList<bool> flags;
            const bool rear = GetRearModelList(models, flags);
            chain.SetRearFacing(rear, flags);
            return chain.BuildFlown();
        },
        [&](QelCabinetChainResult &result, const double *at) {
            // The chain names its cabinet entry only from loaded physical
            // data; the preview's slot goes by the model asked for.
            return InsertCabinetChain(result, at, layerName, isLoudspeaker, name, cogX, cogY, cogZ,
                                      allowedSplayAngles, isIndividual, anchorPointIndex, speakerType, isPreview,
                                      addToLayer, ignoreLayerLock, skipHiddenLayerQuestion, models.first());
        });
}

bool QelProject::InsertCabinetChain(QelCabinetChainResult &result, const double *position,
                                    const std::string &layerName, bool isLoudspeaker, const QString &name,
                                    double cogX, double cogY, double cogZ,
                                    const QList<QList<double>> &allowedSplayAngles, bool isIndividual,
                                    int anchorPointIndex, QEL_SPEAKER_TYPE speakerType, bool isPreview,
                                    const bool &addToLayer, bool ignoreLayerLock, bool skipHiddenLayerQuestion,
                                    const QString &firstCabinetModel)
{
    vtkSmartPointer<vtkPolyData> mesh;
    mesh.TakeReference(result.TakeMesh());
    std::unique_ptr<QelSpeakerSystemMathModel> model(result.TakeModel());
    FaceRecordsGuard records{result.TakeRecords()};
    if (isLoudspeaker)
        speakerPositionList.append(result.accessoryPoints);
    const bool added = AddPrimitive(position[0], position[1], position[2], QEL_SYSTEM_OBJECT, layerName, mesh, false,
                                    &records.list, name, isLoudspeaker, cogX, cogY, cogZ, model.get(),
                                    allowedSplayAngles, isIndividual, anchorPointIndex, speakerType, isPreview,
                                    addToLayer, ignoreLayerLock, skipHiddenLayerQuestion, nullptr, nullptr, false,
                                    firstCabinetModel);
    if (added) {
        // The object owns the model now, and a loudspeaker's object the face
        // records; a microphone keeps none.
        model.release();
        if (isLoudspeaker)
            records.list.clear();
    } else if (isLoudspeaker && !speakerPositionList.isEmpty()) {
        // A refusal leaves the project as it was.
        speakerPositionList.removeLast();
    }
    return added;
}

void QelProject::AddKolArrayToMapList(QelSystemLoudSpeakerArray *array)
{
    if (!array || !array->getAnchor())
        return;
    kolArrays.insert(array->getAnchor()->getName(), array);
}

void QelProject::AddIndividualArrayToMapList(QelSystemLoudSpeakerArray *array)
{
    if (!array || !array->getAnchor())
        return;
    singleArrays.insert(array->getAnchor()->getName(), array);
}
