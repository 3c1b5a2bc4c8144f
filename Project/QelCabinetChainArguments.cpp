/*
 * Turns a loudspeaker builder's raw arguments into elements and an anchor, and runs the builder's
 * two callbacks over them. BuildCabinetChainSystem creates the arguments object on its stack,
 * hands its chain to the build callback, checks the result and passes it to the insert callback
 * with the same position. The chain gets raw pointers into that object, so the object has to
 * outlast both callbacks. Short lists, an incomplete result and exceptions all end in false.
 */
#include "Project/QelCabinetChainArguments.h"

#include "Application/QelLogWriter.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <exception>

QelCabinetChainArguments::QelCabinetChainArguments(const QelCabinetChainInput &input)
    : isLoudspeaker(input.isLoudspeaker)
{
    if (input.position) {
        for (int k = 0; k < 3; ++k)
            position[k] = input.position[k];
    }
    const double none[3] = {0.0, 0.0, 0.0};
    const double *turn = input.rotation ? input.rotation : none;
    // The angles arrive as x, y, z but are passed as y, z, x: a rotation of {10, 20, 30} goes in
    // as 20, 30, 10.
    anchor.reset(new QelSystemLoudSpeakerAnchor(input.name, QString(), position[0], position[1], position[2], turn[1],
                                                turn[2], turn[0], input.isCenterLine, false, QEL_FOS_STANDARD_5_1,
                                                QEL_PICKUP_POINTS_2));
    anchor->setAnchorPoint(static_cast<QelAnchorPoints>(input.anchorPointIndex));

    const QStringList &models = input.models;
    // Longer lists pass, and their surplus entries are ignored. Shorter ones must stop here,
    // because the loop below indexes both lists by model.
    complete = input.splayAngles.size() >= models.size() && input.elementCenterLines.size() >= models.size();
    if (!complete) {
        LogBuilderRefusal(input.builder, QStringLiteral("%1 models, %2 splay angles, %3 centre-line flags")
                                             .arg(models.size())
                                             .arg(input.splayAngles.size())
                                             .arg(input.elementCenterLines.size()));
        return;
    }
    for (int i = 0; i < models.size(); ++i) {
        // With unnegatedBefore 2, splays 3, 4, 5 become 3, 4, -5; with the default 0 each one is
        // negated.
        const double splay = i < input.unnegatedBefore ? input.splayAngles[i] : -input.splayAngles[i];
        // Full precision: the chain reads the text back in single precision,
        // as the rebuild reads the record's.
        cabinets.emplace_back(new QelSystemLoudSpeakerElement(models[i], QString::number(splay, 'g', 17),
                                                              input.elementCenterLines[i], QString(), QString()));
        // The vector owns the element and this list only borrows it. Growth of the vector moves
        // the owning pointers, not the elements, so the borrowed addresses stay valid.
        elements.append(cabinets.back().get());
    }
}

// Defined here because the unique_ptr members need the complete element and anchor types, which
// the header only forward-declares.
QelCabinetChainArguments::~QelCabinetChainArguments() = default;

QelCabinetChain QelCabinetChainArguments::Chain() const
{
    QelCabinetChain chain(elements, anchor.get());
    chain.SetLoudspeaker(isLoudspeaker);
    return chain;
}

void LogBuilderRefusal(const char *builder, const QString &why)
{
    QelLogWriter::GetWriter()->WriteLog(
        QEL_LOG_ERROR, QStringLiteral("Exception occured in %1 %2").arg(QLatin1String(builder), why));
}

namespace {

// Whether the chain built the whole system; an array builder's level-0 line
// says why not.
bool Whole(const QelCabinetChainInput &input, const QelCabinetChainResult &result)
{
    // The mesh test comes first, so a result with no records or no mesh is reported as nothing
    // built, whatever its missing count.
    QString why;
    if (result.records.isEmpty() || !result.mesh)
        why = QStringLiteral("nothing was built for \"%1\"").arg(input.name);
    else if (result.missingMeshes > 0)
        why = QStringLiteral("%1 cabinets of \"%2\" have no mesh").arg(result.missingMeshes).arg(input.name);
    else
        return true;
    if (input.arrayBuilder)
        LogBuilderRefusal(input.builder, why);
    return false;
}

} // namespace

bool BuildCabinetChainSystem(const QelCabinetChainInput &input, const QelCabinetChainBuild &build,
                             const QelCabinetChainInsert &insert)
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    const QLatin1String builder(input.builder);
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Add Loudspeaker... Method %1 Start").arg(builder));
    if (input.models.isEmpty())
        return false;
    // Covers the argument setup as well as both callbacks, so an exception from any of them
    // becomes a logged false.
    try {
        const QelCabinetChainArguments arguments(input);
        if (!arguments.IsComplete())
            return false;
        QelCabinetChain chain = arguments.Chain();
        std::optional<QelCabinetChainResult> result = build(chain);
        // A refused result releases all it built when it goes.
        if (!result || !Whole(input, *result))
            return false;
        const bool added = insert(*result, arguments.Position());
        // A refused insertion leaves an array builder's trace without an end line, while the other
        // builders still write theirs.
        if (added || !input.arrayBuilder)
            log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Add Loudspeaker... Method %1 End").arg(builder));
        return added;
    } catch (const std::exception &e) {
        LogBuilderRefusal(input.builder, QString::fromUtf8(e.what()));
        return false;
    } catch (...) {
        // Something thrown outside std::exception carries no message, so the line names only the
        // builder.
        LogBuilderRefusal(input.builder, QString());
        return false;
    }
}
