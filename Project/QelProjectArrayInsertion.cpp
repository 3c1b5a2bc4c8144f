// Insertion of point-source, N-point-source and gradient arrays. Like the
// flown builder, each builder only turns its arguments into the cabinets and
// anchor the cabinet chain takes and hands the chain's result to
// AddPrimitive: the fans and the gradient column are placed by the same walks
// that rebuild the scene object later, so an inserted system and its rebuild
// agree.
#include "Project/QelProject.h"

#include "Application/QelLogWriter.h"
#include "Systems/QelCabinetChain.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace {

const double kOrigin[3] = {0.0, 0.0, 0.0};

// What every array builder gets besides its own choices.
struct ArrayArguments
{
    const char *method;
    const double *position;
    const double *rotation;
    const QStringList &models;
    const QList<double> &splayAngles;
    const QList<bool> &elementCenterLines;
    const QString &name;
    bool isCenterLine;
    int anchorPointIndex;
};

void LogError(const char *method, const QString &why)
{
    QelLogWriter::GetWriter()->WriteLog(
        QEL_LOG_ERROR, QStringLiteral("Exception occured in QelProject::%1 %2").arg(QLatin1String(method), why));
}

// The record's cabinets and anchor the chain reads, built from a builder's
// arguments; recordSplay(i) gives cabinet i's splay as the record holds it.
struct ChainInput
{
    std::vector<std::unique_ptr<QelSystemLoudSpeakerElement>> owned;
    QList<QelSystemLoudSpeakerElement *> elements;
    std::unique_ptr<QelSystemLoudSpeakerAnchor> anchor;

    ChainInput(const ArrayArguments &a, const std::function<double(int)> &recordSplay)
    {
        for (int i = 0; i < a.models.size(); ++i) {
            owned.emplace_back(new QelSystemLoudSpeakerElement(a.models[i], QString::number(recordSplay(i), 'g', 17),
                                                               a.elementCenterLines[i], QString(), QString()));
            elements.append(owned.back().get());
        }
        const double *at = a.position ? a.position : kOrigin;
        const double *turn = a.rotation ? a.rotation : kOrigin;
        // The engine's SetRotation(roll, tilt, toe): x is the roll, y the tilt, z the toe.
        anchor.reset(new QelSystemLoudSpeakerAnchor(a.name, QString(), at[0], at[1], at[2], turn[1], turn[2],
                                                    turn[0], a.isCenterLine, false, QEL_FOS_STANDARD_5_1,
                                                    QEL_PICKUP_POINTS_2));
        anchor->setAnchorPoint(static_cast<QelAnchorPoints>(a.anchorPointIndex));
    }
};

// One splay angle and one centre-line flag per model, or a level-0 line.
bool ListsCover(const ArrayArguments &a)
{
    if (a.splayAngles.size() >= a.models.size() && a.elementCenterLines.size() >= a.models.size())
        return true;
    LogError(a.method, QStringLiteral("%1 models, %2 splay angles, %3 centre-line flags")
                           .arg(a.models.size())
                           .arg(a.splayAngles.size())
                           .arg(a.elementCenterLines.size()));
    return false;
}

// Whether the chain built the whole system; a level-0 line says why not.
// A refused result releases all it made when it goes.
bool Complete(const ArrayArguments &a, const QelCabinetChainResult &result)
{
    if (result.records.isEmpty() || !result.mesh) {
        LogError(a.method, QStringLiteral("nothing was built for \"%1\"").arg(a.name));
        return false;
    }
    if (result.missingMeshes > 0) {
        LogError(a.method, QStringLiteral("%1 cabinets of \"%2\" have no mesh").arg(result.missingMeshes).arg(a.name));
        return false;
    }
    return true;
}

// Runs one builder's body between its trace lines, with every exception
// logged and turned into false.
bool Traced(const char *method, const QStringList &models, const std::function<bool()> &body)
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG,
                  QStringLiteral("Add Loudspeaker... Method QelProject::%1 Start").arg(QLatin1String(method)));
    if (models.isEmpty())
        return false;
    try {
        const bool added = body();
        if (added)
            log->WriteLog(QEL_LOG_DEBUG,
                          QStringLiteral("Add Loudspeaker... Method QelProject::%1 End").arg(QLatin1String(method)));
        return added;
    } catch (const std::exception &e) {
        LogError(method, QString::fromUtf8(e.what()));
        return false;
    } catch (...) {
        LogError(method, QString());
        return false;
    }
}

// A fan around the cabinet referenceIndex: point source and N-point source
// differ in the walk and in which splays the record keeps unnegated (those
// before the reference for a point source, none for an N-point source).
// Null when the arguments or what the chain built are refused.
std::unique_ptr<QelCabinetChainResult> BuildFan(const ArrayArguments &a, bool isLoudspeaker, int referenceIndex,
                                                int unnegatedBefore,
                                                QelCabinetChainResult (QelCabinetChain::*build)(int) const)
{
    if (!ListsCover(a))
        return nullptr;
    // The walks find the reference's element themselves; one that is no
    // element at all is refused here, one past the cabinets by what they build.
    if (referenceIndex < 0 || referenceIndex >= a.models.size()) {
        LogError(a.method,
                 QStringLiteral("reference %1 outside the %2 models").arg(referenceIndex).arg(a.models.size()));
        return nullptr;
    }
    ChainInput in(a, [&](int i) { return i < unnegatedBefore ? a.splayAngles[i] : -a.splayAngles[i]; });
    QelCabinetChain chain(in.elements, in.anchor.get());
    chain.SetLoudspeaker(isLoudspeaker);
    std::unique_ptr<QelCabinetChainResult> result(new QelCabinetChainResult((chain.*build)(referenceIndex)));
    return Complete(a, *result) ? std::move(result) : nullptr;
}

const double *Position(const ArrayArguments &a)
{
    return a.position ? a.position : kOrigin;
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
    const ArrayArguments a{"AddPSLoudSpeaker", position, rotation, models, splayAngles, elementCenterLines, name,
                           isCenterLine, anchorPointIndex};
    return Traced(a.method, models, [&]() {
        // The two sides of the reference turn opposite ways: the record keeps
        // the splays before the reference as given and the others negated.
        std::unique_ptr<QelCabinetChainResult> result =
            BuildFan(a, isLoudspeaker, referenceIndex, referenceIndex, &QelCabinetChain::BuildPointSource);
        return result
               && InsertCabinetChain(*result, Position(a), layerName, isLoudspeaker, name, cogX, cogY, cogZ,
                                     allowedSplayAngles, false, anchorPointIndex, QEL_SPEAKER_POINT_SOURCE, isPreview,
                                     addToLayer, ignoreLayerLock, skipHiddenLayerQuestion);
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
    const ArrayArguments a{"AddNPSLoudSpeaker", position, rotation, models, splayAngles, elementCenterLines, name,
                           isCenterLine, anchorPointIndex};
    return Traced(a.method, models, [&]() {
        std::unique_ptr<QelCabinetChainResult> result =
            BuildFan(a, isLoudspeaker, referenceIndex, 0, &QelCabinetChain::BuildNPointSource);
        return result
               && InsertCabinetChain(*result, Position(a), layerName, isLoudspeaker, name, cogX, cogY, cogZ,
                                     allowedSplayAngles, false, anchorPointIndex, QEL_SPEAKER_N_POINT_SOURCE,
                                     isPreview, addToLayer, ignoreLayerLock, skipHiddenLayerQuestion);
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
    const ArrayArguments a{"AddGradientLoudSpeaker", position, rotation, models, splayAngles, elementCenterLines,
                           name, isCenterLine, anchorPointIndex};
    return Traced(a.method, models, [&]() {
        if (!ListsCover(a))
            return false;
        if (models.size() < 2) {
            LogError(a.method, QStringLiteral("no subwoofer below the frame of \"%1\"").arg(name));
            return false;
        }
        // The column is made from the first subwoofer's model, one position
        // per subwoofer; the front-facing subwoofers show the first one's
        // centre line, the rear-facing ones that of the first rear-facing one.
        const int quantity = models.size() - 1;
        bool rearCenterLine = false;
        for (int k = 1; k <= quantity; ++k) {
            if (QelSpeakerSystemMathModel::GradientFacesRear(k, quantity)) {
                rearCenterLine = elementCenterLines[k];
                break;
            }
        }
        ChainInput in(a, [&](int i) { return -splayAngles[i]; });
        QelCabinetChain chain(in.elements, in.anchor.get());
        chain.SetLoudspeaker(isLoudspeaker);
        QelCabinetChainResult result = chain.BuildGradient(quantity, rearCenterLine);
        return Complete(a, result)
               && InsertCabinetChain(result, Position(a), layerName, isLoudspeaker, name, cogX, cogY, cogZ,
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
