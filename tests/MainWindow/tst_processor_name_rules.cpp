/*
 * Runs the rename rules as plain functions, with text and flags going in and a verdict coming out,
 * so neither a window nor a project is needed. Most slots come in pairs: the one ending in _data
 * fills a table, and its partner runs once per row, fetches the columns by name and compares the
 * verdict field by field. What is already taken reaches the table rule through two lookup
 * callbacks, which the test answers from string lists. The slots share no state and may run in any
 * order.
 */
#include "MainWindow/QelProcessorNameRules.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

namespace Rules = QelProcessorNameRules;

// QTest::addColumn and QFETCH carry values by their Qt metatype, so these enums must be declared
// before a column can hold them. The macro has to stand outside any namespace, hence the qualified
// names.
Q_DECLARE_METATYPE(Rules::TableVerdict::Outcome)
Q_DECLARE_METATYPE(Rules::PopUpVerdict::Outcome)
#ifndef KELD_TEST_METATYPE_QELMESSAGETYPE
#define KELD_TEST_METATYPE_QELMESSAGETYPE
Q_DECLARE_METATYPE(QelMessageType)
#endif

// The processor rename rules without a window: the table's in-place edit
// with its refusals in their order, the processor window's name and the
// rename pop-up's name, each with its exact message.
class TestProcessorNameRules : public QObject
{
    Q_OBJECT

private slots:
    // A row reads as typed text, old name, two flags and the two lists of taken names, followed by
    // the expected verdict. Values are streamed in the order of the addColumn calls, so a new
    // column needs a value at the same place in each row.
    void tableEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<bool>("project");
        QTest::addColumn<QStringList>("loudspeakerCells");
        QTest::addColumn<QStringList>("processors");
        QTest::addColumn<Rules::TableVerdict::Outcome>("outcome");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("cellAfter");
        QTest::addColumn<bool>("shown");
        // Compared just for rows whose message is shown; in the silent rows the warning kind is a
        // filler.
        QTest::addColumn<QelMessageType>("kind");
        QTest::addColumn<QString>("text");

        // The lists overlap on purpose: "Column 1" is in both, "KOL 32" is a type and a
        // loudspeaker cell, "KOL 96" is a type and a processor. Such names break two rules at
        // once, and the message that comes back tells which rule is asked first.
        const QStringList cells{QStringLiteral("Main L"), QStringLiteral("KOL 32"), QStringLiteral("Column 1")};
        const QStringList procs{QStringLiteral("Amp 1"), QStringLiteral("Amp 2"), QStringLiteral("KOL 96"),
                                QStringLiteral("Column 1")};
        const auto none = Rules::TableVerdict::NoRename;
        const auto refused = Rules::TableVerdict::Refused;
        const auto rename = Rules::TableVerdict::Rename;
        const QString noText;
        const auto W = QEL_MESSAGE_WARNING;
        const auto E = QEL_MESSAGE_ERROR;
        // The leading blank belongs to the message, and the texts are compared exactly.
        const QString lsName = QStringLiteral(" Processor name is already existing as loudspeaker name.");
        const QString typeName = QStringLiteral(" Processor name cannot be the same as processor type.");
        const QString taken = QStringLiteral(" Processor name is already exists");

        QTest::newRow("a new name, trimmed") << "  Delay Rack " << "Amp 1" << false << true << cells << procs
                                             << rename << "Delay Rack" << "Delay Rack" << false << W << noText;
        // With no old name there is nothing to rename, yet the cell still gets the trimmed text.
        QTest::newRow("nothing remembered") << " Delay Rack" << "" << false << true << cells << procs << none
                                            << "Delay Rack" << "Delay Rack" << false << W << noText;
        // Trimming comes before the comparison with the old name: "  Amp 1  " becomes "Amp 1",
        // which equals it, so no rename follows and the cell loses its blanks.
        QTest::newRow("the same name with blanks") << "  Amp 1  " << "Amp 1" << false << true << cells << procs
                                                   << none << "Amp 1" << "Amp 1" << false << W << noText;
        // The skip flag stops the rename, not the edit: the cell keeps "Column 9" although the
        // remembered name is "Column 1".
        QTest::newRow("a column array writes the cell") << "Column 9" << "Column 1" << true << true << cells
                                                        << procs << none << "Column 9" << "Column 9" << false << W
                                                        << noText;
        // Same input as a valid rename, but without an active project the verdict is NoRename and
        // the cell keeps the new text.
        QTest::newRow("no project") << "Delay Rack" << "Amp 1" << false << false << cells << procs << none
                                    << "Delay Rack" << "Delay Rack" << false << W << noText;
        // An empty name is refused silently: the cell goes back to "Amp 1" and no message is
        // shown.
        QTest::newRow("empty") << "" << "Amp 1" << false << true << cells << procs << refused << "" << "Amp 1"
                               << false << W << noText;
        // Four blanks trim to nothing, so this ends like the empty name.
        QTest::newRow("blanks only") << "    " << "Amp 1" << false << true << cells << procs << refused << ""
                                     << "Amp 1" << false << W << noText;
        // The lookup gets the trimmed name: " Main L " is found as "Main L". newName still reports
        // what was asked for, while the cell text returns to the old name.
        QTest::newRow("a loudspeaker's name") << " Main L " << "Amp 1" << false << true << cells << procs
                                              << refused << "Main L" << "Amp 1" << true << E << lsName;
        // Names are compared case-sensitively.
        QTest::newRow("a loudspeaker's name in other letters") << "main l" << "Amp 1" << false << true << cells
                                                               << procs << rename << "main l" << "main l" << false
                                                               << W << noText;
        // "KOL 64" is in neither list, so the type rule alone can refuse it.
        QTest::newRow("a column-array type") << "KOL 64" << "Amp 1" << false << true << cells << procs << refused
                                             << "KOL 64" << "Amp 1" << true << E << typeName;
        // Refusals in order: a loudspeaker cell comes before the type.
        QTest::newRow("a type that a loudspeaker cell reads") << "KOL 32" << "Amp 1" << false << true << cells
                                                              << procs << refused << "KOL 32" << "Amp 1" << true
                                                              << E << lsName;
        // ... and the type before a processor of that name.
        QTest::newRow("a type that a processor bears") << "KOL 96" << "Amp 1" << false << true << cells << procs
                                                       << refused << "KOL 96" << "Amp 1" << true << E << typeName;
        // A name taken by another processor gives a warning, whereas the loudspeaker and type
        // refusals above are errors.
        QTest::newRow("another processor's name") << "Amp 2 " << "Amp 1" << false << true << cells << procs
                                                  << refused << "Amp 2" << "Amp 1" << true << W << taken;
        // The loudspeaker cell before the processor of the same name.
        QTest::newRow("a column array and its processor") << "Column 1" << "Amp 1" << false << true << cells
                                                          << procs << refused << "Column 1" << "Amp 1" << true
                                                          << E << lsName;
        // The other processor types are the project's to refuse.
        QTest::newRow("a processor type of another family") << "Orbel 408" << "Amp 1" << false << true << cells
                                                            << procs << rename << "Orbel 408" << "Orbel 408"
                                                            << false << W << noText;
    }

    void tableEdit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, remembered);
        QFETCH(bool, skip);
        QFETCH(bool, project);
        QFETCH(QStringList, loudspeakerCells);
        QFETCH(QStringList, processors);
        QFETCH(Rules::TableVerdict::Outcome, outcome);
        QFETCH(QString, newName);
        QFETCH(QString, cellAfter);
        QFETCH(bool, shown);
        QFETCH(QelMessageType, kind);
        QFETCH(QString, text);

        Rules::TableEdit edit;
        edit.cellText = typed;
        edit.rememberedName = remembered;
        edit.skipRename = skip;
        edit.projectActive = project;
        // The lambdas hold the fetched lists by reference, which is fine because the edit is
        // judged before this function returns. QStringList::contains matches whole strings and
        // case, so the rule sees exact hits.
        edit.loudspeakerCellReads = [&](const QString &name) { return loudspeakerCells.contains(name); };
        edit.processorExists = [&](const QString &name) { return processors.contains(name); };
        const Rules::TableVerdict verdict = Rules::JudgeTableEdit(edit);
        QCOMPARE(verdict.outcome, outcome);
        QCOMPARE(verdict.newName, newName);
        QCOMPARE(verdict.cellText, cellAfter);
        // Refused and shown are separate: an empty name is refused with shown false, so a caller
        // cannot take a missing message for consent.
        QCOMPARE(verdict.refusal.refused, outcome == Rules::TableVerdict::Refused);
        QCOMPARE(verdict.refusal.shown, shown);
        QCOMPARE(verdict.refusal.text, text);
        if (shown)
            QCOMPARE(verdict.refusal.kind, kind);
    }

    // Without the lookups a rule still answers (nothing is taken).
    void tableEditWithoutLookups()
    {
        // Both flags keep their defaults too. As tableEdit expects NoRename for a skipped edit or
        // an inactive project, the Rename below also requires defaults of no skip and an active
        // project. With lookups "Main L" would be refused as a loudspeaker's name.
        Rules::TableEdit edit;
        edit.cellText = QStringLiteral("Main L");
        edit.rememberedName = QStringLiteral("Amp 1");
        QCOMPARE(Rules::JudgeTableEdit(edit).outcome, Rules::TableVerdict::Rename);
    }

    // One exact text is refused here; the other rows are near misses that must pass.
    void windowName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the column-array loudspeaker type") << "KOL Loudspeaker System" << true;
        QTest::newRow("another loudspeaker type") << "Flown Loudspeaker System" << false;
        QTest::newRow("in other letters") << "KOL loudspeaker system" << false;
        // The table edit refuses this same name; the window rule checks against a loudspeaker type
        // instead and lets it through.
        QTest::newRow("a column-array processor type") << "KOL 64" << false;
        QTest::newRow("a plain name") << "Delay Rack" << false;
    }

    void windowName()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const Rules::Refusal refusal = Rules::JudgeWindowName(name);
        QCOMPARE(refusal.refused, refused);
        // Unlike the table edit, this rule has no silent refusal in its rows, so one expected flag
        // serves for both fields.
        QCOMPARE(refusal.shown, refused);
        if (refused) {
            QCOMPARE(refusal.kind, QEL_MESSAGE_ERROR);
            QCOMPARE(refusal.text, QStringLiteral(" Processor name cannot be the same as loudspeaker type."));
        }
    }

    // The selector is the present name of the entry, and kind is a plain number for the sort of
    // request. In these rows a new name is applied for kind 0 and ignored for kinds 1 and 3.
    void popUpName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("kind");
        QTest::addColumn<Rules::PopUpVerdict::Outcome>("outcome");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("text");

        // These texts differ from the table edit's in wording and have no leading blank, so the
        // constants cannot be shared between the two tests.
        const QString lsType = QStringLiteral("Loudspeaker name cannot be the same as loudspeaker type.!");
        const QString procType = QStringLiteral("Processor name cannot be same as processor type");
        const QStringList loudspeakerTypes{"Flown Loudspeaker System",     "Groundstacked Loudspeaker System",
                                           "Point Source Array System",    "N-Point Source Array System",
                                           "Gradient Flown Subwoofer Array", "Individual Loudspeaker",
                                           "KOL Loudspeaker System",       "Grouped Loudspeakers"};
        const QStringList processorTypes{"CIRROX 816",     "CIRROX 816 AES", "CIRROX 408", "Zephan 616",
                                         "Zephan 616 AES", "Orbel 616",      "Orbel 616 AES", "Orbel 408"};
        // The added blank shows that the name is trimmed before it is held against the types: "
        // Individual Loudspeaker" is still refused, and trimmed comes back without the blank.
        for (const QString &type : loudspeakerTypes)
            QTest::newRow(qPrintable(QStringLiteral("loudspeaker type ") + type))
                << (QStringLiteral(" ") + type) << "Main L" << 0 << Rules::PopUpVerdict::Refused << type << lsType;
        for (const QString &type : processorTypes)
            QTest::newRow(qPrintable(QStringLiteral("processor type ") + type))
                << type << "Amp 1" << 0 << Rules::PopUpVerdict::Refused << type << procType;
        // The type rules hold for every kind of request.
        QTest::newRow("a trace named as a processor type") << "Orbel 408" << "Main L" << 1
                                                           << Rules::PopUpVerdict::Refused << "Orbel 408" << procType;
        // The selector "Main L" plays no part here: the type check refuses the name whatever the
        // request.
        QTest::newRow("a layer memory named as a loudspeaker type")
            << "Grouped Loudspeakers" << "Main L" << 2 << Rules::PopUpVerdict::Refused << "Grouped Loudspeakers"
            << lsType;
        // An unchanged name asks for no rename, so the verdict is Close instead of Apply.
        QTest::newRow("the entry's own name") << "Main L" << "Main L" << 0 << Rules::PopUpVerdict::Close << "Main L"
                                              << "";
        // Compared as given: with blanks it is a rename to the trimmed name.
        QTest::newRow("the entry's own name with blanks") << " Main L" << "Main L" << 0
                                                          << Rules::PopUpVerdict::Apply << "Main L" << "";
        QTest::newRow("a new object name") << "  Delay Rack " << "Amp 1" << 0 << Rules::PopUpVerdict::Apply
                                           << "Delay Rack" << "";
        // Column-array processor types are not among the pop-up's types.
        QTest::newRow("a column-array type") << "KOL 64" << "Amp 1" << 0 << Rules::PopUpVerdict::Apply << "KOL 64"
                                             << "";
        // Type names are matched with their case, so "orbel 408" passes where "Orbel 408" is
        // refused.
        QTest::newRow("a processor type in other letters") << "orbel 408" << "Amp 1" << 0
                                                           << Rules::PopUpVerdict::Apply << "orbel 408" << "";
        // Unlike the table edit, an empty result is ignored here and not refused, so the refusal
        // stays unset.
        QTest::newRow("blanks only") << "   " << "Amp 1" << 0 << Rules::PopUpVerdict::Ignore << "" << "";
        QTest::newRow("empty") << "" << "Amp 1" << 0 << Rules::PopUpVerdict::Ignore << "" << "";
        // The trimmed name is filled in even when the verdict is Ignore.
        QTest::newRow("a trace") << "Trace A" << "Amp 1" << 1 << Rules::PopUpVerdict::Ignore << "Trace A" << "";
        QTest::newRow("the processor window's request") << "Delay Rack" << "Amp 1" << 3
                                                        << Rules::PopUpVerdict::Ignore << "Delay Rack" << "";
    }

    void popUpName()
    {
        QFETCH(QString, name);
        QFETCH(QString, selector);
        QFETCH(int, kind);
        QFETCH(Rules::PopUpVerdict::Outcome, outcome);
        QFETCH(QString, trimmed);
        QFETCH(QString, text);
        const Rules::PopUpVerdict verdict = Rules::JudgePopUpName(name, selector, kind);
        QCOMPARE(verdict.outcome, outcome);
        QCOMPARE(verdict.trimmed, trimmed);
        // Ignore, Close and Apply must all leave the refusal unset; a row that expects Refused
        // must set it.
        QCOMPARE(verdict.refusal.refused, outcome == Rules::PopUpVerdict::Refused);
        QCOMPARE(verdict.refusal.text, text);
        // Both type refusals are warnings in the pop-up, while the window rule reports its type
        // refusal as an error.
        if (verdict.refusal.refused)
            QCOMPARE(verdict.refusal.kind, QEL_MESSAGE_WARNING);
    }

    // The match is exact in case, blanks and size, and a type of another family does not count.
    void columnArrayTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("columnArray");
        QTest::newRow("KOL 32") << "KOL 32" << true;
        QTest::newRow("KOL 64") << "KOL 64" << true;
        QTest::newRow("KOL 96") << "KOL 96" << true;
        QTest::newRow("other letters") << "kol 32" << false;
        // The function does no trimming of its own, so text typed by a user has to be trimmed
        // before the call.
        QTest::newRow("with a blank") << "KOL 32 " << false;
        QTest::newRow("another size") << "KOL 128" << false;
        QTest::newRow("another family") << "Orbel 408" << false;
        QTest::newRow("empty") << "" << false;
    }

    void columnArrayTypes()
    {
        QFETCH(QString, type);
        QFETCH(bool, columnArray);
        QCOMPARE(Rules::IsColumnArrayType(type), columnArray);
    }
};

// The rules need no widgets, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestProcessorNameRules)
#include "tst_processor_name_rules.moc"
