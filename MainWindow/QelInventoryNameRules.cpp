#include "MainWindow/QelInventoryNameRules.h"

#include "MainWindow/QelProcessorNameRules.h"

namespace {

struct RowType {
    QelLoudspeakerRowKind kind;
    const char *text;
};

// The type texts the loudspeaker rows carry, as the inventory writes them.
constexpr RowType rowTypes[] = {
    {QelLoudspeakerRowKind::Flown, "Flown Loudspeaker System"},
    {QelLoudspeakerRowKind::GroundStacked, "Ground Stacked Loudspeaker System"},
    {QelLoudspeakerRowKind::PointSource, "Point Source Array System"},
    {QelLoudspeakerRowKind::NPointSource, "N-Point Source Array System"},
    {QelLoudspeakerRowKind::Gradient, "Gradient Flown Subwoofer Array"},
    {QelLoudspeakerRowKind::Single, "Individual Loudspeaker"},
    {QelLoudspeakerRowKind::Column, "KOL Loudspeaker System"},
    {QelLoudspeakerRowKind::Group, "Grouped Loudspeakers"},
};

QelLoudspeakerRenameVerdict &refuse(QelLoudspeakerRenameVerdict &verdict, bool forget, const QString &message,
                                    QelMessageType kind = QEL_MESSAGE_WARNING)
{
    verdict.restorePrevious = true;
    verdict.forgetPrevious = forget;
    verdict.message = message;
    verdict.messageKind = kind;
    return verdict;
}

} // namespace

QelLoudspeakerRowKind QelInventoryNameRules::LoudspeakerRowKind(const QString &typeText)
{
    for (const RowType &type : rowTypes) {
        if (typeText == QLatin1String(type.text))
            return type.kind;
    }
    return QelLoudspeakerRowKind::Unknown;
}

QString QelInventoryNameRules::LoudspeakerTypeText(QelLoudspeakerRowKind kind)
{
    for (const RowType &type : rowTypes) {
        if (type.kind == kind)
            return QLatin1String(type.text);
    }
    return QString();
}

QelLoudspeakerRenameVerdict QelInventoryNameRules::JudgeLoudspeakerRename(const QelLoudspeakerRenameFacts &facts)
{
    QelLoudspeakerRenameVerdict verdict;
    verdict.newName = facts.cellText.trimmed();
    const QString &previous = facts.previousName;
    if (verdict.newName == previous || verdict.newName.isEmpty())
        return refuse(verdict, true, QString());
    if (facts.previousOnLockedLayer)
        return refuse(verdict, false, QString());
    if (!facts.hasTypeCell)
        return verdict;
    const QString taken =
        QStringLiteral("Loudspeaker with name ") + verdict.newName + QStringLiteral(" already exists");
    if (facts.newNameTaken)
        return refuse(verdict, false, taken);

    verdict.kind = LoudspeakerRowKind(facts.typeText);
    if (verdict.kind == QelLoudspeakerRowKind::Unknown)
        return previous.isEmpty() ? verdict : refuse(verdict, true, taken);
    // Without a remembered name the cell keeps the new text and nothing moves.
    if (previous.isEmpty())
        return verdict;

    switch (verdict.kind) {
    case QelLoudspeakerRowKind::Column:
        if (facts.newNameIsProcessor)
            return refuse(verdict, true, QStringLiteral(" Loudspeaker name cannot be the same as existing processor name"));
        if (QelProcessorNameRules::IsColumnArrayType(verdict.newName))
            return refuse(verdict, true, QStringLiteral("Loudspeaker name cannot be the same as processor type.!"));
        if (verdict.newName == facts.typeText)
            return refuse(verdict, true, QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type. !"));
        break;
    case QelLoudspeakerRowKind::Group:
        if (verdict.newName == facts.typeText)
            return refuse(verdict, true,
                          QStringLiteral("Grouped Loudspeakers name cannot be the same as loudspeaker type.!"),
                          QEL_MESSAGE_ERROR);
        break;
    default:
        if (verdict.newName == facts.typeText)
            return refuse(verdict, true, QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type.!"),
                          verdict.kind == QelLoudspeakerRowKind::Single ? QEL_MESSAGE_ERROR : QEL_MESSAGE_WARNING);
        break;
    }
    verdict.apply = true;
    return verdict;
}

QelMicrophoneRenameVerdict QelInventoryNameRules::JudgeMicrophoneRename(const QelMicrophoneRenameFacts &facts)
{
    QelMicrophoneRenameVerdict verdict;
    verdict.newName = facts.cellText.trimmed();
    const QString &previous = facts.previousName;
    // Compared before trimming: the own name with a blank added goes on to
    // the duplicate check, which finds the microphone itself.
    if (facts.cellText == previous || verdict.newName.isEmpty()) {
        verdict.restorePrevious = verdict.forgetPrevious = true;
        return verdict;
    }
    if (facts.previousOnLockedLayer) {
        verdict.restorePrevious = true;
        return verdict;
    }
    // A microphone may not take a group's name either: both are filed by
    // name with the microphone scene objects, where one would replace the other.
    if (facts.newNameIsMicrophoneRecord || (!facts.previousIsGroup && facts.newNameIsMicrophoneObject)) {
        if (previous.isEmpty())
            return verdict;
        verdict.restorePrevious = verdict.forgetPrevious = verdict.microphoneNameTaken = true;
        return verdict;
    }
    if (previous.isEmpty())
        return verdict;
    verdict.group = facts.previousIsGroup;
    if (verdict.group && facts.newNameIsMicrophoneObject) {
        verdict.restorePrevious = verdict.forgetPrevious = true;
        verdict.message =
            QStringLiteral("Grouped Microphones with name ") + verdict.newName + QStringLiteral(" already exists");
        return verdict;
    }
    verdict.apply = true;
    return verdict;
}
