// Loudspeaker insertion: the builder turns its arguments into the cabinets
// and anchor the cabinet chain takes, and hands the chain's result to
// AddPrimitive. Every placement rule lives in the chain, which the scene
// object's rebuilds use as well, so an inserted system and its rebuild agree.
#include "Project/QelProject.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Systems/QelCabinetChain.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <exception>
#include <memory>
#include <vector>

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
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Add Loudspeaker... Method QelProject::AddLoudSpeaker Start"));
    if (models.isEmpty())
        return false;
    try {
        if (splayAngles.size() < models.size() || elementCenterLines.size() < models.size()) {
            log->WriteLog(QEL_LOG_ERROR,
                          QStringLiteral("Exception occured in QelProject::AddLoudSpeaker %1 models, %2 splay "
                                         "angles, %3 centre-line flags")
                              .arg(models.size())
                              .arg(splayAngles.size())
                              .arg(elementCenterLines.size()));
            return false;
        }
        // The chain reads the record's form: splay texts carry the record's
        // values, the opposite of the builder's angles.
        std::vector<std::unique_ptr<QelSystemLoudSpeakerElement>> owned;
        QList<QelSystemLoudSpeakerElement *> elements;
        for (int i = 0; i < models.size(); ++i) {
            owned.emplace_back(new QelSystemLoudSpeakerElement(models[i], QString::number(-splayAngles[i], 'g', 17),
                                                               elementCenterLines[i], QString(), QString()));
            elements.append(owned.back().get());
        }
        const double origin[3] = {0.0, 0.0, 0.0};
        const double *at = position ? position : origin;
        const double *turn = rotation ? rotation : origin;
        QelSystemLoudSpeakerAnchor anchor(name, QString(), at[0], at[1], at[2], turn[1], turn[2], turn[0],
                                          isCenterLine, false, QEL_FOS_STANDARD_5_1, QEL_PICKUP_POINTS_2);
        anchor.setAnchorPoint(static_cast<QelAnchorPoints>(anchorPointIndex));

        QelCabinetChain chain(elements, &anchor);
        chain.SetLoudspeaker(isLoudspeaker);
        const bool single = speakerType == QEL_SPEAKER_SINGLE;
        if (!single) {
            QList<bool> flags;
            const bool rear = GetRearModelList(models, flags);
            chain.SetRearFacing(rear, flags);
        }
        QelCabinetChainResult result = single ? chain.BuildSingle() : chain.BuildFlown();
        const bool added = InsertCabinetChain(result, at, layerName, isLoudspeaker, name, cogX, cogY, cogZ,
                                              allowedSplayAngles, isIndividual, anchorPointIndex, speakerType,
                                              isPreview, addToLayer, ignoreLayerLock, skipHiddenLayerQuestion);
        log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Add Loudspeaker... Method QelProject::AddLoudSpeaker End"));
        return added;
    } catch (const std::exception &e) {
        log->WriteLog(QEL_LOG_ERROR,
                      QStringLiteral("Exception occured in QelProject::AddLoudSpeaker ") + QString::fromUtf8(e.what()));
        return false;
    } catch (...) {
        log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelProject::AddLoudSpeaker "));
        return false;
    }
}

bool QelProject::InsertCabinetChain(QelCabinetChainResult &result, const double *position,
                                    const std::string &layerName, bool isLoudspeaker, const QString &name,
                                    double cogX, double cogY, double cogZ,
                                    const QList<QList<double>> &allowedSplayAngles, bool isIndividual,
                                    int anchorPointIndex, QEL_SPEAKER_TYPE speakerType, bool isPreview,
                                    const bool &addToLayer, bool ignoreLayerLock, bool skipHiddenLayerQuestion)
{
    if (result.missingMeshes > 0 || !result.mesh)
        return false;  // the result releases all it built

    vtkSmartPointer<vtkPolyData> mesh;
    mesh.TakeReference(result.TakeMesh());
    std::unique_ptr<QelSpeakerSystemMathModel> model(result.TakeModel());
    FaceRecordsGuard records{result.TakeRecords()};
    if (isLoudspeaker)
        speakerPositionList.append(result.accessoryPoints);
    const bool added = AddPrimitive(position[0], position[1], position[2], QEL_SYSTEM_OBJECT, layerName, mesh, false,
                                    &records.list, name, isLoudspeaker, cogX, cogY, cogZ, model.get(),
                                    allowedSplayAngles, isIndividual, anchorPointIndex, speakerType, isPreview,
                                    addToLayer, ignoreLayerLock, skipHiddenLayerQuestion);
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
