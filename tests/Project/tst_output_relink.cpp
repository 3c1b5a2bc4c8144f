// Cabinets following a processor output that gets a new label: two
// processors of one type share their default labels, so only the links of
// the relabelled processor move, in every kind of system; labels compare
// with their letter case; a gradient array's rear link moves on its own;
// a flown array's frame moves with its cabinets; nothing moves for an
// unchanged label or a processor without name.
#include "tests/Project/ProcessorLinkDesign.h"

#include "Project/QelOutputRelink.h"

#include <QTest>

#include <memory>

#ifndef KELD_TEST_METATYPE_SYSTEMKIND
#define KELD_TEST_METATYPE_SYSTEMKIND
// QTest keeps the values of a data column as variants, so SystemKind must be registered as a
// metatype before QFETCH can read it back. Q_DECLARE_METATYPE specialises a template, which may
// happen only once per type in a source file; the surrounding guard skips this one when a header
// has already declared it.
Q_DECLARE_METATYPE(SystemKind)
#endif

class TestOutputRelink : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorLinkDesign> d;
    // The first two labels of a new processor, which every processor of the
    // type starts with.
    QString first, second;

    // Keeps the order of the cabinets, so one comparison shows both which links moved and that the
    // others stayed in place. A gradient array's rear link is not in this list; it is a value of
    // the array itself and is read separately.
    static QStringList Outputs(const QelSystemLoudSpeakerArray *record)
    {
        QStringList labels;
        for (const QelSystemLoudSpeakerElement *cabinet : record->getLsSystemelement())
            labels << cabinet->getOutputChannel();
        return labels;
    }

    // The cast gives null for a record of any other kind, so the caller checks the result before
    // using it.
    static QelGradientLoudSpeakerArray *Gradient(QelSystemLoudSpeakerArray *record)
    {
        return dynamic_cast<QelGradientLoudSpeakerArray *>(record);
    }

    // A new kind has to be added here by hand, or the tests that loop over this list pass it over
    // without a word.
    static QList<SystemKind> AllKinds()
    {
        return {SystemKind::Flown,  SystemKind::GroundStacked, SystemKind::PointSource, SystemKind::NPointSource,
                SystemKind::Single, SystemKind::Column,        SystemKind::Gradient};
    }

    // The text names the data rows and, in everySystemOfTheDesignMoves, the systems themselves, so
    // it has to differ from kind to kind.
    static const char *KindName(SystemKind kind)
    {
        switch (kind) {
        case SystemKind::Flown: return "flown";
        case SystemKind::GroundStacked: return "ground-stacked";
        case SystemKind::PointSource: return "point source";
        case SystemKind::NPointSource: return "n-point source";
        case SystemKind::Single: return "single";
        case SystemKind::Column: return "column";
        case SystemKind::Gradient: return "gradient";
        }
        // Reached only by a value without a case above. As the switch has no default, a compiler
        // that checks enum switches can report a kind that was forgotten.
        return "?";
    }

private slots:
    // Runs before every data row, not just once per test, so a link moved by one row is never seen
    // by the next.
    void init()
    {
        d.reset(new ProcessorLinkDesign);
        const QStringList front = d->Processor(QStringLiteral("Front"))->getOutputProcessing()->GetChannelNames();
        const QStringList delay = d->Processor(QStringLiteral("Delay"))->getOutputProcessing()->GetChannelNames();
        // Guards the two index accesses below. A failed check in init makes QTest skip the test
        // function for that row.
        QVERIFY(front.size() >= 2);
        // The fault this guards against needs labels that repeat.
        QCOMPARE(delay, front);
        // The labels are read from the processor instead of being written out, so the tests hold
        // whatever wording the defaults have.
        first = front[0];
        second = front[1];
    }
    // QTest calls this even when a check has left the test function early.
    void cleanup() { d.reset(); }

    void onlyTheRelabelledProcessorsLinksMove_data()
    {
        QTest::addColumn<SystemKind>("kind");
        for (SystemKind kind : AllKinds())
            QTest::newRow(KindName(kind)) << kind;
    }
    void onlyTheRelabelledProcessorsLinksMove()
    {
        QFETCH(SystemKind, kind);
        QelSystemLoudSpeakerArray *record = nullptr;
        // The four cabinets cover a match, the same label on another processor, another label on
        // the same processor, and a second match behind the two that must stay. Cabinets 0 and 3
        // move, so the count is 2, and a walk that ended at its first hit would return 1.
        d->System(kind, QStringLiteral("Main"),
                  {Plain("Front", first), Plain("Delay", first), Plain("Front", second), Plain("Front", first)},
                  &record);
        QCOMPARE(QelOutputRelink::RelabelOutput(*d->project, QStringLiteral("Front"), first, QStringLiteral("Main L")),
                 2);
        QCOMPARE(Outputs(record), QStringList({"Main L", first, second, "Main L"}));
        // Only the output label may change; a relabel that also touched the processor names would
        // pass the check above and fail here.
        QCOMPARE(d->ProcessorNamesOfCabinets(record), QStringList({"Front", "Delay", "Front", "Front"}));
    }

    // One call walks every map, not only the first that holds a link.
    void everySystemOfTheDesignMoves()
    {
        QList<QelSystemLoudSpeakerArray *> records;
        for (SystemKind kind : AllKinds()) {
            QelSystemLoudSpeakerArray *record = nullptr;
            // Both cabinets carry the same label, but only the one on "Delay" may move. That is
            // one link per system, so the returned total equals the number of systems built.
            d->System(kind, QString::fromLatin1(KindName(kind)), {Plain("Delay", second), Plain("Front", second)},
                      &record);
            records << record;
        }
        QCOMPARE(QelOutputRelink::RelabelOutput(*d->project, QStringLiteral("Delay"), second, QStringLiteral("Fill")),
                 records.size());
        for (const QelSystemLoudSpeakerArray *record : records)
            QCOMPARE(Outputs(record), QStringList({"Fill", second}));
    }

    // Only the first row moves its link. The others change the case on the cabinet's side, the
    // case on the caller's side, and the length, since a comparison could be lenient in any of
    // these.
    void lettersCompareWithTheirCase_data()
    {
        QTest::addColumn<QString>("cabinetLabel");
        QTest::addColumn<QString>("oldLabel");
        QTest::addColumn<bool>("moves");
        QTest::newRow("same letters") << "Sub Left" << "Sub Left" << true;
        QTest::newRow("cabinet in small letters") << "sub left" << "Sub Left" << false;
        QTest::newRow("old label in capitals") << "Sub Left" << "SUB LEFT" << false;
        // Labels are not trimmed: one blank at the end makes it another output.
        QTest::newRow("trailing blank") << "Sub Left " << "Sub Left" << false;
    }
    void lettersCompareWithTheirCase()
    {
        QFETCH(QString, cabinetLabel);
        QFETCH(QString, oldLabel);
        QFETCH(bool, moves);
        QelSystemLoudSpeakerArray *record = nullptr;
        d->System(SystemKind::GroundStacked, QStringLiteral("Stack"), {Plain("Front", cabinetLabel)}, &record);
        // No output is renamed on the processor in this test. The relabel works from the texts
        // stored in the links and the two labels it is given.
        QCOMPARE(QelOutputRelink::RelabelOutput(*d->project, QStringLiteral("Front"), oldLabel, QStringLiteral("Sub")),
                 moves ? 1 : 0);
        QCOMPARE(Outputs(record), QStringList(moves ? QStringLiteral("Sub") : cabinetLabel));
    }

    void gradientRearLinkMovesOnItsOwn_data()
    {
        QTest::addColumn<QString>("frontLabel");
        QTest::addColumn<QString>("rearProcessor");
        QTest::addColumn<QString>("frontAfter");
        QTest::addColumn<QString>("rearAfter");
        QTest::addColumn<int>("moved");
        // The front cabinet sits on the second label and the rear on the first, so relabelling the
        // first moves the rear alone and counts 1.
        QTest::newRow("rear only") << second << "Front" << second << "Cardioid" << 1;
        // The rear link counts as a link of its own: one front cabinet and the rear give 2.
        QTest::newRow("front and rear") << first << "Front" << "Cardioid" << "Cardioid" << 2;
        // The same label on another processor's output is another output.
        QTest::newRow("rear on the other processor") << first << "Delay" << "Cardioid" << first << 1;
    }
    void gradientRearLinkMovesOnItsOwn()
    {
        QFETCH(QString, frontLabel);
        QFETCH(QString, rearProcessor);
        QFETCH(QString, frontAfter);
        QFETCH(QString, rearAfter);
        QFETCH(int, moved);
        QelSystemLoudSpeakerArray *record = nullptr;
        d->System(SystemKind::Gradient, QStringLiteral("Subs"), {Plain("Front", frontLabel)}, &record);
        QelGradientLoudSpeakerArray *gradient = Gradient(record);
        QVERIFY(gradient);
        // The cabinet list passed to System describes the front only, so the rear link is set on
        // the record afterwards and before the relabel.
        gradient->setRearProcessorName(rearProcessor);
        gradient->setRearOutputChannel(first);
        QCOMPARE(QelOutputRelink::RelabelOutput(*d->project, QStringLiteral("Front"), first, QStringLiteral("Cardioid")),
                 moved);
        QCOMPARE(Outputs(record), QStringList(frontAfter));
        QCOMPARE(gradient->getRearOutputChannel(), rearAfter);
        QCOMPARE(gradient->getRearProcessorName(), rearProcessor);
    }

    // A frame's link is not counted for a prediction, but it must still
    // name an output the processor has.
    void flownFrameMovesWithItsCabinets()
    {
        QelSystemLoudSpeakerArray *record = nullptr;
        // Frame and cabinet carry the same link. If frames were skipped, the call would return 1
        // and the frame would keep the old label.
        d->System(SystemKind::Flown, QStringLiteral("Hang"), {Frame("Front", first), Plain("Front", first)}, &record);
        QCOMPARE(QelOutputRelink::RelabelOutput(*d->project, QStringLiteral("Front"), first, QStringLiteral("Hang L")),
                 2);
        QCOMPARE(Outputs(record), QStringList({"Hang L", "Hang L"}));
    }

    void nothingMoves_data()
    {
        QTest::addColumn<QString>("processor");
        QTest::addColumn<QString>("oldLabel");
        QTest::addColumn<QString>("newLabel");
        // The third cabinet matches processor and label exactly, so the 0 shows that equal old and
        // new labels do not count as a move.
        QTest::newRow("unchanged label") << "Front" << "Output" << "Output";
        // Unlinked cabinets carry empty texts; they follow no processor.
        QTest::newRow("unnamed processor") << "" << "" << "Output";
        // The second cabinet names "Front" and has an empty output, so it would match by plain
        // text; an empty old label has to be refused before the comparison.
        QTest::newRow("empty old label") << "Front" << "" << "Output";
        QTest::newRow("processor feeding nothing") << "Amp" << "Output" << "Main";
    }
    void nothingMoves()
    {
        QFETCH(QString, processor);
        QFETCH(QString, oldLabel);
        QFETCH(QString, newLabel);
        QelSystemLoudSpeakerArray *record = nullptr;
        // One cabinet has no link, one has a processor without an output, and one is fully linked,
        // so the rows with empty texts meet a cabinet that they could wrongly match.
        d->System(SystemKind::PointSource, QStringLiteral("Fan"), {Plain("", ""), Plain("Front", ""), Plain("Front", "Output")},
                  &record);
        QCOMPARE(QelOutputRelink::RelabelOutput(*d->project, processor, oldLabel, newLabel), 0);
        QCOMPARE(Outputs(record), QStringList({"", "", "Output"}));
        QCOMPARE(d->ProcessorNamesOfCabinets(record), QStringList({"", "Front", "Front"}));
    }
};

// Runs the tests under a QCoreApplication, so no window system is needed. Because the Q_OBJECT
// class is declared in this source file, its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestOutputRelink)
#include "tst_output_relink.moc"
