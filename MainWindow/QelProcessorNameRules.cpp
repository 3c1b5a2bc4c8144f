#include "MainWindow/QelProcessorNameRules.h"

#include "Application/QelConstants.h"

namespace QelProcessorNameRules {

namespace {

Refusal Refuse(QelMessageType kind, const QString &text)
{
    Refusal refusal;
    refusal.refused = true;
    refusal.shown = !text.isEmpty();
    refusal.kind = kind;
    refusal.text = text;
    return refusal;
}

// The loudspeaker type of a column array, which its processor's name shares
// the table with.
const QString columnArrayLoudspeakerType = QStringLiteral("KOL Loudspeaker System");

} // namespace

bool IsColumnArrayType(const QString &type)
{
    return type == QelConst::PROCESSOR_KOL_32 || type == QelConst::PROCESSOR_KOL_64
           || type == QelConst::PROCESSOR_KOL_96;
}

const QStringList &PopUpLoudspeakerTypes()
{
    static const QStringList types{QStringLiteral("Flown Loudspeaker System"),
                                   QStringLiteral("Groundstacked Loudspeaker System"),
                                   QStringLiteral("Point Source Array System"),
                                   QStringLiteral("N-Point Source Array System"),
                                   QStringLiteral("Gradient Flown Subwoofer Array"),
                                   QStringLiteral("Individual Loudspeaker"),
                                   columnArrayLoudspeakerType,
                                   QStringLiteral("Grouped Loudspeakers")};
    return types;
}

const QStringList &PopUpProcessorTypes()
{
    static const QStringList types{QelConst::PROCESSOR_CIRROX_816, QelConst::PROCESSOR_CIRROX_816_AES,
                                   QelConst::PROCESSOR_CIRROX_408, QelConst::PROCESSOR_ZEPHAN_616,
                                   QelConst::PROCESSOR_ZEPHAN_616_AES, QelConst::PROCESSOR_ORBEL_616,
                                   QelConst::PROCESSOR_ORBEL_616_AES, QelConst::PROCESSOR_ORBEL_408};
    return types;
}

TableVerdict JudgeTableEdit(const TableEdit &edit)
{
    TableVerdict verdict;
    verdict.newName = edit.cellText.trimmed();
    verdict.cellText = verdict.newName;
    if (edit.rememberedName.isEmpty() || verdict.newName == edit.rememberedName || edit.skipRename
        || !edit.projectActive)
        return verdict;

    const QString &name = verdict.newName;
    if (name.isEmpty())
        verdict.refusal = Refuse(QEL_MESSAGE_WARNING, QString());
    else if (edit.loudspeakerCellReads && edit.loudspeakerCellReads(name))
        verdict.refusal = Refuse(QEL_MESSAGE_ERROR, QStringLiteral(" Processor name is already existing as loudspeaker name."));
    else if (IsColumnArrayType(name))
        verdict.refusal = Refuse(QEL_MESSAGE_ERROR, QStringLiteral(" Processor name cannot be the same as processor type."));
    else if (edit.processorExists && edit.processorExists(name))
        verdict.refusal = Refuse(QEL_MESSAGE_WARNING, QStringLiteral(" Processor name is already exists"));

    if (verdict.refusal.refused) {
        verdict.outcome = TableVerdict::Refused;
        verdict.cellText = edit.rememberedName;
    } else {
        verdict.outcome = TableVerdict::Rename;
    }
    return verdict;
}

Refusal JudgeWindowName(const QString &newName)
{
    if (newName == columnArrayLoudspeakerType)
        return Refuse(QEL_MESSAGE_ERROR, QStringLiteral(" Processor name cannot be the same as loudspeaker type."));
    return Refusal();
}

PopUpVerdict JudgePopUpName(const QString &name, const QString &selectorText, int kind)
{
    PopUpVerdict verdict;
    verdict.trimmed = name.trimmed();
    if (name == selectorText) {
        verdict.outcome = PopUpVerdict::Close;
        return verdict;
    }
    if (PopUpLoudspeakerTypes().contains(verdict.trimmed))
        verdict.refusal = Refuse(QEL_MESSAGE_WARNING, QStringLiteral("Loudspeaker name cannot be the same as loudspeaker type.!"));
    else if (PopUpProcessorTypes().contains(verdict.trimmed))
        verdict.refusal = Refuse(QEL_MESSAGE_WARNING, QStringLiteral("Processor name cannot be same as processor type"));
    if (verdict.refusal.refused) {
        verdict.outcome = PopUpVerdict::Refused;
        return verdict;
    }
    // Object names only (kind 0); traces, layer memories and the processor
    // window's own requests are applied by their windows.
    if (kind == 0 && !name.isEmpty() && !verdict.trimmed.isEmpty())
        verdict.outcome = PopUpVerdict::Apply;
    return verdict;
}

} // namespace QelProcessorNameRules
