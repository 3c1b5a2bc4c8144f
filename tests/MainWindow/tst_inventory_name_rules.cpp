/*
 * Feeds hand-written facts to the rename rules and checks the verdict that comes back, with no
 * table, layer or message box involved. Whether a name is taken, a layer locked or a processor so
 * named is a plain input here, so the rows can combine these freely and pin which check wins. A
 * verdict carries flags instead of final texts: the tests work out the cell and the remembered
 * name from restorePrevious and forgetPrevious. The type texts at the top serve both as the types
 * of rows and as names to be refused.
 */
#include "MainWindow/QelInventoryNameRules.h"

#include <QTest>

// Test data columns store their values by meta type, so the enum has to be declared before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(QelLoudspeakerRowKind)
#ifndef KELD_TEST_METATYPE_QELMESSAGETYPE
#define KELD_TEST_METATYPE_QELMESSAGETYPE
Q_DECLARE_METATYPE(QelMessageType)
#endif

namespace {

// These texts are compared letter for letter, so a change of case or spacing here turns a known
// kind into Unknown.
const QString flown = QStringLiteral("Flown Loudspeaker System");
const QString ground = QStringLiteral("Ground Stacked Loudspeaker System");
const QString pointSource = QStringLiteral("Point Source Array System");
const QString nPointSource = QStringLiteral("N-Point Source Array System");
const QString gradient = QStringLiteral("Gradient Flown Subwoofer Array");
const QString single = QStringLiteral("Individual Loudspeaker");
const QString column = QStringLiteral("KOL Loudspeaker System");
const QString group = QStringLiteral("Grouped Loudspeakers");

// The leading blank and the ".!" are part of the expected message. Column and group rows have
// wordings of their own, written out at their cases.
const QString typeRefusal = QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type.!");

// Takes the new name as trimmed, not the raw cell text.
QString takenMessage(const QString &name)
{
    return QStringLiteral("Loudspeaker with name ") + name + QStringLiteral(" already exists");
}

} // namespace

// The rules of the loudspeaker and microphone tables on their own: for each
// edit, whether it is applied, the message and its kind, and what the cell
// and the remembered old name hold afterwards.
class TestInventoryNameRules : public QObject
{
    Q_OBJECT

private slots:
    void rowKindFollowsTheTypeTextExactly_data()
    {
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QelLoudspeakerRowKind>("kind");
        QTest::newRow("flown") << flown << QelLoudspeakerRowKind::Flown;
        QTest::newRow("ground-stacked") << ground << QelLoudspeakerRowKind::GroundStacked;
        QTest::newRow("point source") << pointSource << QelLoudspeakerRowKind::PointSource;
        QTest::newRow("N-point source") << nPointSource << QelLoudspeakerRowKind::NPointSource;
        QTest::newRow("gradient") << gradient << QelLoudspeakerRowKind::Gradient;
        QTest::newRow("single") << single << QelLoudspeakerRowKind::Single;
        QTest::newRow("column") << column << QelLoudspeakerRowKind::Column;
        QTest::newRow("group") << group << QelLoudspeakerRowKind::Group;
        // The insert window's page title is not a row's type text.
        QTest::newRow("insert page title") << QStringLiteral("Groundstacked Loudspeaker System")
                                           << QelLoudspeakerRowKind::Unknown;
        QTest::newRow("other case") << QStringLiteral("flown loudspeaker system") << QelLoudspeakerRowKind::Unknown;
        // The type text is not trimmed before it is matched, unlike a name typed into a cell.
        QTest::newRow("trailing blank") << flown + QLatin1Char(' ') << QelLoudspeakerRowKind::Unknown;
        QTest::newRow("empty") << QString() << QelLoudspeakerRowKind::Unknown;
    }

    // Checks the mapping both ways for the known kinds. Unknown is left out of the way back, since
    // several texts lead to it and no single one could be returned.
    void rowKindFollowsTheTypeTextExactly()
    {
        QFETCH(QString, typeText);
        QFETCH(QelLoudspeakerRowKind, kind);
        QCOMPARE(QelInventoryNameRules::LoudspeakerRowKind(typeText), kind);
        if (kind != QelLoudspeakerRowKind::Unknown)
            QCOMPARE(QelInventoryNameRules::LoudspeakerTypeText(kind), typeText);
    }

    // The twelve columns are filled by position: the row helper streams the first three, and each
    // case goes on with the four remaining facts, then apply, the two texts afterwards, the
    // message and its kind. A new column needs a value at the same place in all cases.
    void loudspeakerRename_data()
    {
        QTest::addColumn<QString>("cellText");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<bool>("hasTypeCell");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("processor");
        QTest::addColumn<bool>("apply");
        QTest::addColumn<QString>("cellAfter");
        QTest::addColumn<QString>("rememberedAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QelMessageType>("messageKind");

        // Returns the row by reference so that the case can stream the rest into it. The return
        // type must be spelled out: a plain lambda would return by value, and QTestData cannot be
        // copied.
        const auto row = [](const char *name, const QString &cell, const QString &previous,
                            const QString &type) -> QTestData & {
            return QTest::newRow(name) << cell << previous << type;
        };
        // Constants of the enum type give the streamed value the type declared for the column.
        const QelMessageType warning = QEL_MESSAGE_WARNING;
        const QelMessageType error = QEL_MESSAGE_ERROR;
        // A null string, which compares equal to an empty one. It stands for no message as well as
        // for an old name that is forgotten.
        const QString none;

        // An accepted name keeps the old one remembered: "Main" is still there after "Main 2" is
        // applied.
        row("accepted, blanks trimmed", " Main 2 ", "Main", flown)
            << true << false << false << false << true << "Main 2" << "Main" << none << warning;
        row("other letter case is a new name", "main", "Main", flown)
            << true << false << false << false << true << "main" << "Main" << none << warning;
        // The comparison with the old name comes after trimming: "  Main  " becomes "Main", so
        // this is no edit. Nothing is applied or said, and the old name is forgotten.
        row("old name with blanks", "  Main  ", "Main", flown)
            << true << false << false << false << false << "Main" << none << none << warning;
        // Trims to an empty name, which puts "Main" back without a message.
        row("only blanks", "   ", "Main", flown)
            << true << false << false << false << false << "Main" << none << none << warning;
        // A lock puts the old name back but keeps it remembered, unlike the unchanged and blank
        // names above.
        row("locked layer", "New", "Main", flown)
            << true << true << false << false << false << "Main" << "Main" << none << warning;
        // The lock is looked at before the name rule: a locked row says nothing.
        row("locked layer and a taken name", "Fill", "Main", flown)
            << true << true << true << false << false << "Main" << "Main" << none << warning;
        // Without a type cell nothing is judged: the typed text stays in the cell and the old name
        // stays remembered.
        row("no type cell", "New", "Main", flown)
            << false << false << false << false << false << "New" << "Main" << none << warning;
        // A taken name restores the old one and keeps it remembered, whereas the refusals of type
        // texts below forget it.
        row("taken by another kind", "Main", "Fill", single)
            << true << false << true << false << false << "Fill" << "Fill" << takenMessage("Main") << warning;
        row("taken, checked before the type text", "Main", "Fill", flown)
            << true << false << true << false << false << "Fill" << "Fill" << takenMessage("Main") << warning;
        // A type text of no known kind is refused with the taken message although newNameTaken is
        // false here.
        row("unknown type", "New", "Old", "Mystery")
            << true << false << false << false << false << "Old" << none << takenMessage("New") << warning;
        // The empty old name is looked at before the unknown type, so this row stays quiet and
        // keeps "New", where the row above restores "Old" with a message.
        row("unknown type, nothing remembered", "New", "", "Mystery")
            << true << false << false << false << false << "New" << none << none << warning;
        // With no old name there is nothing to rename from or to restore, so the edit is not
        // applied and the typed text stays.
        row("nothing remembered", "New", "", flown)
            << true << false << false << false << false << "New" << none << none << warning;

        row("flown type text", flown, "Main", flown)
            << true << false << false << false << false << "Main" << none << typeRefusal << warning;
        row("ground-stacked type text", ground, "Stack", ground)
            << true << false << false << false << false << "Stack" << none << typeRefusal << warning;
        row("point-source type text", pointSource, "Arc", pointSource)
            << true << false << false << false << false << "Arc" << none << typeRefusal << warning;
        row("N-point-source type text", nPointSource, "Arc", nPointSource)
            << true << false << false << false << false << "Arc" << none << typeRefusal << warning;
        row("gradient type text", gradient, "Sub", gradient)
            << true << false << false << false << false << "Sub" << none << typeRefusal << warning;
        // Same wording as for the kinds above, but the message kind is an error instead of a
        // warning.
        row("single type text", single, "Fill", single)
            << true << false << false << false << false << "Fill" << none << typeRefusal << error;
        // Only the row's own type text is refused.
        row("another kind's type text", flown, "Fill", single)
            << true << false << false << false << true << flown << "Fill" << none << warning;
        // Processor names matter for column arrays only.
        row("processor name on a flown row", "Orbel 1", "Main", flown)
            << true << false << false << true << true << "Orbel 1" << "Main" << none << warning;

        // Here the processor fact counts: the same name "Orbel 1" passes on the flown row above
        // and is refused on a column row.
        row("column: processor name", "Orbel 1", "Column", column)
            << true << false << false << true << false << "Column" << none
            << " Loudspeaker name cannot be the same as existing processor name" << warning;
        // The processor fact is false in these rows, so the three model names are refused by their
        // text alone.
        for (const char *model : {"KOL 32", "KOL 64", "KOL 96"}) {
            row(qPrintable(QStringLiteral("column: %1").arg(QLatin1String(model))), model, "Column", column)
                << true << false << false << false << false << "Column" << none
                << "Loudspeaker name cannot be the same as processor type.!" << warning;
        }
        // The column wording has a blank before the exclamation mark, so typeRefusal cannot be
        // used here.
        row("column: type text", column, "Column", column)
            << true << false << false << false << false << "Column" << none
            << " Loudspeaker name cannot be the same as loudspeaker type. !" << warning;
        // Both refusals fit "KOL 64" when the processor fact is true; the message about an
        // existing processor wins over the one about its type.
        row("column: processor name and type text order", "KOL 64", "Column", column)
            << true << false << false << true << false << "Column" << none
            << " Loudspeaker name cannot be the same as existing processor name" << warning;
        row("column accepted", "Column 2", "Column", column)
            << true << false << false << false << true << "Column 2" << "Column" << none << warning;
        // The missing old name is looked at before the column's own checks, so even a model name
        // stays in the cell without a message.
        row("column, nothing remembered", "KOL 64", "", column)
            << true << false << false << false << false << "KOL 64" << none << none << warning;

        // Groups have their own wording and report it as an error, while a taken group name below
        // gives the common warning.
        row("group: type text", group, "Group 1", group)
            << true << false << false << false << false << "Group 1" << none
            << "Grouped Loudspeakers name cannot be the same as loudspeaker type.!" << error;
        row("group: taken", "Main", "Group 1", group)
            << true << false << true << false << false << "Group 1" << "Group 1" << takenMessage("Main") << warning;
        row("group accepted", " Group 2", "Group 1", group)
            << true << false << false << false << true << "Group 2" << "Group 1" << none << warning;
        row("group, nothing remembered", "Group 2", "", group)
            << true << false << false << false << false << "Group 2" << none << none << warning;
    }

    void loudspeakerRename()
    {
        QFETCH(QString, cellText);
        QFETCH(QString, previous);
        QFETCH(QString, typeText);
        QFETCH(bool, hasTypeCell);
        QFETCH(bool, locked);
        QFETCH(bool, taken);
        QFETCH(bool, processor);
        QFETCH(bool, apply);
        QFETCH(QString, cellAfter);
        QFETCH(QString, rememberedAfter);
        QFETCH(QString, message);
        QFETCH(QelMessageType, messageKind);

        // The facts are handed over untrimmed, as typed; trimming is part of what is tested.
        QelLoudspeakerRenameFacts facts;
        facts.cellText = cellText;
        facts.previousName = previous;
        facts.typeText = typeText;
        facts.hasTypeCell = hasTypeCell;
        facts.previousOnLockedLayer = locked;
        facts.newNameTaken = taken;
        facts.newNameIsProcessor = processor;
        const QelLoudspeakerRenameVerdict verdict = QelInventoryNameRules::JudgeLoudspeakerRename(facts);

        QCOMPARE(verdict.apply, apply);
        // The trimmed name is expected in refused verdicts too, since the cell text below may be
        // taken from it.
        QCOMPARE(verdict.newName, cellText.trimmed());
        // The cell ends up with the old name if the verdict asks to restore it, otherwise with the
        // trimmed new name. For "  Main  " both ways give "Main", so that row does not tell which
        // flag value was returned.
        QCOMPARE(verdict.restorePrevious ? previous : verdict.newName, cellAfter);
        QCOMPARE(verdict.forgetPrevious ? QString() : previous, rememberedAfter);
        QCOMPARE(verdict.message, message);
        // The kind is compared only when there is a message, so the warning given in the quiet
        // rows is a filler.
        if (!message.isEmpty())
            QCOMPARE(verdict.messageKind, messageKind);
        // The kind is checked for applied renames alone; refused rows leave it open.
        if (apply)
            QCOMPARE(verdict.kind, QelInventoryNameRules::LoudspeakerRowKind(typeText));
    }

    // The row helper streams the first two of eleven columns and the cases the other nine, in the
    // order declared here. Two facts describe a clash, a microphone record and a microphone object
    // of the new name, because group rows treat them differently.
    void microphoneRename_data()
    {
        QTest::addColumn<QString>("cellText");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("isGroup");
        QTest::addColumn<bool>("recordTaken");
        QTest::addColumn<bool>("objectTaken");
        QTest::addColumn<bool>("apply");
        QTest::addColumn<QString>("cellAfter");
        QTest::addColumn<QString>("rememberedAfter");
        QTest::addColumn<bool>("criticalBox");
        QTest::addColumn<QString>("message");

        const auto row = [](const char *name, const QString &cell, const QString &previous) -> QTestData & {
            return QTest::newRow(name) << cell << previous;
        };
        const QString none;
        // The placeholder takes the trimmed new name, so "Group 1 " is reported as "Group 1".
        const QString groupTaken = QStringLiteral("Grouped Microphones with name %1 already exists");

        row("accepted", "Mic 9", "Mic 1")
            << false << false << false << false << true << "Mic 9" << "Mic 1" << false << none;
        row("accepted, blanks trimmed", "  Mic 9 ", "Mic 1")
            << false << false << false << false << true << "Mic 9" << "Mic 1" << false << none;
        // The name finds itself in both duplicate facts, yet no box is asked for: the comparison
        // with the old name comes first.
        row("unchanged", "Mic 1", "Mic 1")
            << false << false << true << true << false << "Mic 1" << none << false << none;
        row("empty", "", "Mic 1") << false << false << false << false << false << "Mic 1" << none << false << none;
        row("only blanks", "  ", "Mic 1")
            << false << false << false << false << false << "Mic 1" << none << false << none;
        // As with loudspeakers, a lock restores the old name and keeps it remembered.
        row("locked layer", "Mic 9", "Mic 1")
            << true << false << false << false << false << "Mic 1" << "Mic 1" << false << none;
        // Compared before trimming: the blank makes it an edit, and the
        // duplicate check then finds the microphone itself.
        row("own name with a trailing blank", "Mic 1 ", "Mic 1")
            << false << false << true << true << false << "Mic 1" << none << true << none;
        // Unlike a taken loudspeaker name, a taken microphone name makes the old name forgotten.
        // The clash is reported through the criticalBox column, with an empty message.
        row("another microphone's name", "Mic 2", "Mic 1")
            << false << false << true << true << false << "Mic 1" << none << true << none;
        // No record has this name, only an object. For a single microphone that is enough for the
        // box; for a group the same facts give the message instead.
        row("a group's name", "Group 1", "Mic 1")
            << false << false << false << true << false << "Mic 1" << none << true << none;
        // Without an old name the duplicate facts are not reported, and the typed text stays in
        // the cell.
        row("taken, nothing remembered", "Mic 2", "")
            << false << false << true << true << false << "Mic 2" << none << false << none;
        row("nothing remembered", "Mic 9", "")
            << false << false << false << false << false << "Mic 9" << none << false << none;

        row("group: another group's name", "Group 2", "Group 1")
            << false << true << false << true << false << "Group 1" << none << false << groupTaken.arg("Group 2");
        // The microphone check comes first.
        row("group: a microphone's name", "Mic 1", "Group 1")
            << false << true << true << true << false << "Group 1" << none << true << none;
        // The trailing blank makes this an edit, and the group then meets its own object, so it is
        // refused with the group message.
        row("group: own name with a trailing blank", "Group 1 ", "Group 1")
            << false << true << false << true << false << "Group 1" << none << false << groupTaken.arg("Group 1");
        row("group accepted", "Group 2", "Group 1")
            << false << true << false << false << true << "Group 2" << "Group 1" << false << none;
        row("group on a locked layer", "Group 2", "Group 1")
            << true << true << false << false << false << "Group 1" << "Group 1" << false << none;
    }

    void microphoneRename()
    {
        QFETCH(QString, cellText);
        QFETCH(QString, previous);
        QFETCH(bool, locked);
        QFETCH(bool, isGroup);
        QFETCH(bool, recordTaken);
        QFETCH(bool, objectTaken);
        QFETCH(bool, apply);
        QFETCH(QString, cellAfter);
        QFETCH(QString, rememberedAfter);
        QFETCH(bool, criticalBox);
        QFETCH(QString, message);

        // isGroup tells what the renamed row is, not what the new name belongs to.
        QelMicrophoneRenameFacts facts;
        facts.cellText = cellText;
        facts.previousName = previous;
        facts.previousOnLockedLayer = locked;
        facts.previousIsGroup = isGroup;
        facts.newNameIsMicrophoneRecord = recordTaken;
        facts.newNameIsMicrophoneObject = objectTaken;
        const QelMicrophoneRenameVerdict verdict = QelInventoryNameRules::JudgeMicrophoneRename(facts);

        QCOMPARE(verdict.apply, apply);
        QCOMPARE(verdict.newName, cellText.trimmed());
        QCOMPARE(verdict.restorePrevious ? previous : verdict.newName, cellAfter);
        QCOMPARE(verdict.forgetPrevious ? QString() : previous, rememberedAfter);
        // The box and the message are separate results; no row here expects both.
        QCOMPARE(verdict.microphoneNameTaken, criticalBox);
        QCOMPARE(verdict.message, message);
        if (!message.isEmpty())
            QCOMPARE(verdict.messageKind, QEL_MESSAGE_WARNING);
        // Whether the rename is for a group matters once it is applied, so refused rows do not
        // check it.
        if (apply)
            QCOMPARE(verdict.group, isGroup);
    }
};

// The rules need no widgets, so the tests run on a core application without a display.
QTEST_GUILESS_MAIN(TestInventoryNameRules)
#include "tst_inventory_name_rules.moc"
