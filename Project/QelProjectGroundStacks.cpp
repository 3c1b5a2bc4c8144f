// Ground-stacked systems: the inventory record filed under its anchor's name,
// and the builder, which stands the cabinets on one another with the cabinet
// chain's ground-stack walk (the walk the scene object's rebuild uses) and
// inserts the stack as one system object.
#include "Project/QelProject.h"

#include "Project/QelCabinetChainArguments.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

void QelProject::AddGSArrayToMapList(QelSystemLoudSpeakerArray *array)
{
    if (!array || !array->getAnchor())
        return;
    groundStackedArrays.insert(array->getAnchor()->getName(), array);
}

bool QelProject::AddGSLoudSpeaker(const double *position, const double *rotation, const QStringList &models,
                                  const QList<double> &splayAngles, const std::string &layerName,
                                  bool isLoudspeaker, const QString &name, bool isCenterLine,
                                  const QList<bool> &elementCenterLines, double cogX, double cogY, double cogZ,
                                  const QList<QList<double>> &allowedSplayAngles, bool isPreview,
                                  const bool &addToLayer, int anchorPointIndex, bool ignoreLayerLock,
                                  bool skipHiddenLayerQuestion)
{
    const QelCabinetChainInput input{"QelProject::AddGSLoudSpeaker", position, rotation, models, splayAngles,
                                     elementCenterLines, name, isCenterLine, anchorPointIndex, isLoudspeaker};
    return BuildCabinetChainSystem(
        input,
        [&](QelCabinetChain &chain) -> std::optional<QelCabinetChainResult> {
            QList<bool> flags;
            const bool rear = GetRearModelList(models, flags);
            chain.SetRearFacing(rear, flags);
            return chain.BuildGroundStack();
        },
        [&](QelCabinetChainResult &result, const double *at) {
            return InsertCabinetChain(result, at, layerName, isLoudspeaker, name, cogX, cogY, cogZ,
                                      allowedSplayAngles, false, anchorPointIndex, QEL_SPEAKER_GROUND_STACKED,
                                      isPreview, addToLayer, ignoreLayerLock, skipHiddenLayerQuestion);
        });
}
