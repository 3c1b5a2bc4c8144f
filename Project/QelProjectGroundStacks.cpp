// Ground-stacked systems: the inventory record filed under its anchor's name,
// and the builder, which stands the cabinets on one another with the cabinet
// chain's ground-stack walk (the walk the scene object's rebuild uses) and
// inserts the stack as one system object.
#include "Project/QelProject.h"

#include "Application/QelLogWriter.h"
#include "Project/QelCabinetChainArguments.h"
#include "Systems/QelCabinetChain.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <exception>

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
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Add Loudspeaker... Method QelProject::AddGSLoudSpeaker Start"));
    if (models.isEmpty())
        return false;
    try {
        const QelCabinetChainArguments arguments("QelProject::AddGSLoudSpeaker", position, rotation, models,
                                                 splayAngles, elementCenterLines, name, isCenterLine,
                                                 anchorPointIndex);
        if (!arguments.IsComplete())
            return false;
        QelCabinetChain chain = arguments.Chain();
        chain.SetLoudspeaker(isLoudspeaker);
        QList<bool> flags;
        const bool rear = GetRearModelList(models, flags);
        chain.SetRearFacing(rear, flags);
        QelCabinetChainResult result = chain.BuildGroundStack();
        if (result.missingMeshes > 0 || !result.mesh)
            return false;  // a model without a mesh: nothing reaches the project, no end trace
        const bool added = InsertCabinetChain(result, arguments.Position(), layerName, isLoudspeaker, name, cogX,
                                              cogY, cogZ, allowedSplayAngles, false, anchorPointIndex,
                                              QEL_SPEAKER_GROUND_STACKED, isPreview, addToLayer, ignoreLayerLock,
                                              skipHiddenLayerQuestion);
        log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Add Loudspeaker... Method QelProject::AddGSLoudSpeaker End"));
        return added;
    } catch (const std::exception &e) {
        log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelProject::AddGSLoudSpeaker ")
                                         + QString::fromUtf8(e.what()));
        return false;
    } catch (...) {
        log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelProject::AddGSLoudSpeaker "));
        return false;
    }
}
