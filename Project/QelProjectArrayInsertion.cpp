// Insertion of point-source, N-point-source and gradient arrays. Like the
// flown builder, each builder only turns its arguments into the cabinets and
// anchor the cabinet chain takes and hands the chain's result to
// AddPrimitive: the fans and the gradient column are placed by the same walks
// that rebuild the scene object later, so an inserted system and its rebuild
// agree.
#include "Project/QelProject.h"

#include "Project/QelCabinetChainArguments.h"
#include "Project/QelGradientArrayMap.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

namespace {

// The point-source and N-point-source builders: a fan around the cabinet
// referenceIndex that walk places. The walks find the reference's element
// themselves; one that is no element at all is refused here, one past the
// cabinets by what they build.
bool BuildFan(const QelCabinetChainInput &input, int referenceIndex,
              const std::function<QelCabinetChainResult(const QelCabinetChain &, int)> &walk,
              const QelCabinetChainInsert &insert)
{
    return BuildCabinetChainSystem(
        input,
        [&](QelCabinetChain &chain) -> std::optional<QelCabinetChainResult> {
            if (referenceIndex < 0 || referenceIndex >= input.models.size()) {
                LogBuilderRefusal(input.builder, QStringLiteral("reference %1 outside the %2 models")
                                                     .arg(referenceIndex)
                                                     .arg(input.models.size()));
                return std::nullopt;
            }
            return walk(chain, referenceIndex);
        },
        insert);
}

} // namespace

bool QelProject::AddPSLoudSpeaker(const double *position, const double *rotation, const QStringList &models,
                                  const QList<double> &splayAngles, const std::string &layerName,
                                  bool isLoudspeaker, const QString &name, bool isCenterLine,
                                  const QList<bool> &elementCenterLines, double cogX, double cogY, double cogZ,
                                  const QList<QList<double>> &allowedSplayAngles, int referenceIndex,
                                  bool isPreview, const bool &addToLayer, int anchorPointIndex,
                                  bool ignoreLayerLock, bool skipHiddenLayerQuestion)
{
    // The two sides of the reference turn opposite ways: the record keeps
    // the splays before the reference as given and the others negated.
    const QelCabinetChainInput input{"QelProject::AddPSLoudSpeaker", position, rotation, models, splayAngles,
                                     elementCenterLines, name, isCenterLine, anchorPointIndex, isLoudspeaker,
                                     referenceIndex, true};
    return BuildFan(input, referenceIndex, &QelCabinetChain::BuildPointSource,
                    [&](QelCabinetChainResult &result, const double *at) {
                        return InsertCabinetChain(result, at, layerName, isLoudspeaker, name, cogX, cogY, cogZ,
                                                  allowedSplayAngles, false, anchorPointIndex,
                                                  QEL_SPEAKER_POINT_SOURCE, isPreview, addToLayer, ignoreLayerLock,
                                                  skipHiddenLayerQuestion);
                    });
}

bool QelProject::AddNPSLoudSpeaker(const double *position, const double *rotation, const QStringList &models,
                                   const QList<double> &splayAngles, const std::string &layerName,
                                   bool isLoudspeaker, const QString &name, bool isCenterLine,
                                   const QList<bool> &elementCenterLines, double cogX, double cogY, double cogZ,
                                   const QList<QList<double>> &allowedSplayAngles, int referenceIndex,
                                   bool isPreview, const bool &addToLayer, int anchorPointIndex,
                                   bool ignoreLayerLock, bool skipHiddenLayerQuestion)
{
    const QelCabinetChainInput input{"QelProject::AddNPSLoudSpeaker", position, rotation, models, splayAngles,
                                     elementCenterLines, name, isCenterLine, anchorPointIndex, isLoudspeaker,
                                     0, true};
    return BuildFan(input, referenceIndex, &QelCabinetChain::BuildNPointSource,
                    [&](QelCabinetChainResult &result, const double *at) {
                        return InsertCabinetChain(result, at, layerName, isLoudspeaker, name, cogX, cogY, cogZ,
                                                  allowedSplayAngles, false, anchorPointIndex,
                                                  QEL_SPEAKER_N_POINT_SOURCE, isPreview, addToLayer,
                                                  ignoreLayerLock, skipHiddenLayerQuestion);
                    });
}

bool QelProject::AddGradientLoudSpeaker(const double *position, const double *rotation, const QStringList &models,
                                        const QList<double> &splayAngles, const std::string &layerName,
                                        bool isLoudspeaker, const QString &name, bool isCenterLine,
                                        const QList<bool> &elementCenterLines, double cogX, double cogY,
                                        double cogZ, const QList<QList<double>> &allowedSplayAngles,
                                        bool isIndividual, int anchorPointIndex, QEL_SPEAKER_TYPE speakerType,
                                        bool isPreview, const bool &addToLayer, bool ignoreLayerLock,
                                        bool skipHiddenLayerQuestion)
{
    const QelCabinetChainInput input{"QelProject::AddGradientLoudSpeaker", position, rotation, models,
                                     splayAngles, elementCenterLines, name, isCenterLine, anchorPointIndex,
                                     isLoudspeaker, 0, true};
    return BuildCabinetChainSystem(
        input,
        [&](QelCabinetChain &chain) -> std::optional<QelCabinetChainResult> {
            if (models.size() < 2) {
                LogBuilderRefusal(input.builder,
                                  QStringLiteral("no subwoofer below the frame of \"%1\"").arg(name));
                return std::nullopt;
            }
            // The column is made from the first subwoofer's model, one
            // position per subwoofer; the front-facing subwoofers show the
            // first one's centre line, the rear-facing ones that of the first
            // rear-facing one.
            const int quantity = models.size() - 1;
            bool rearCenterLine = false;
            for (int k = 1; k <= quantity; ++k) {
                if (QelSpeakerSystemMathModel::GradientFacesRear(k, quantity)) {
                    rearCenterLine = elementCenterLines[k];
                    break;
                }
            }
            return chain.BuildGradient(quantity, rearCenterLine);
        },
        [&](QelCabinetChainResult &result, const double *at) {
            return InsertCabinetChain(result, at, layerName, isLoudspeaker, name, cogX, cogY, cogZ,
                                      allowedSplayAngles, isIndividual, anchorPointIndex, speakerType, isPreview,
                                      addToLayer, ignoreLayerLock, skipHiddenLayerQuestion);
        });
}

void QelProject::AddPSArrayToMapList(QelSystemLoudSpeakerArray *array)
{
    if (array && array->getAnchor())
        pointSourceArrays.insert(array->getAnchor()->getName(), array);
}

void QelProject::AddNPSArrayToMapList(QelSystemLoudSpeakerArray *array)
{
    if (array && array->getAnchor())
        nPointSourceArrays.insert(array->getAnchor()->getName(), array);
}

void QelProject::AddFlownArrayToMapList(QelSystemLoudSpeakerArray *array)
{
    if (array && array->getAnchor())
        flownArrays.insert(array->getAnchor()->getName(), array);
}

void AddGradientArrayToMap(QelProject *project, QelSystemLoudSpeakerArray *array)
{
    if (project && array && array->getAnchor())
        project->gradientArrays.insert(array->getAnchor()->getName(), array);
}
