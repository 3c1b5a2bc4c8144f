// The judgement of a prediction request: which checks run for each tab in
// focus, detached page and automatic request, which refusal wins, when the
// branded noise is compared, and what the response viewer's automatic
// prediction does with the readiness it finds.
#include "Prediction/QelPredictionStartRule.h"

#include <QString>
#include <QTest>

using Rule = QelPredictionStartRule;

// QTest stores column values through Qt's meta-type system, so an enum used in addColumn or QFETCH
// has to be declared here, before the functions that use it.
Q_DECLARE_METATYPE(QelPredictionStartRule::Refusal)
Q_DECLARE_METATYPE(QelPredictionStartRule::AutoAction)

class TestPredictionStartRule : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs a slot with its table by name: judgeStart_data runs first, then judgeStart runs
    // once for each row. Renaming one without the other breaks the pair.
    void judgeStart_data();
    void judgeStart();
    void noiseComparedOnlyWhenNeeded_data();
    void noiseComparedOnlyWhenNeeded();
    void refusalTexts_data();
    void refusalTexts();
    void judgeAuto_data();
    void judgeAuto();
};

void TestPredictionStartRule::judgeStart_data()
{
    // Each row below must stream its values in exactly this column order and with these types.
    // Tabs are plain numbers, named by the rows: 0 model view, 1 object settings, 2 processor
    // settings, 3 measurement view.
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("modelFloating");
    QTest::addColumn<bool>("viewerFloating");
    QTest::addColumn<bool>("armed");
    // Readiness as the rows use it: 0 ready, 1 no loudspeaker, 2 no plane, 3 no microphone chosen,
    // 4 not linked.
    QTest::addColumn<int>("status");
    // The flavour held before the request. Accepted rows that should change it start from the
    // opposite value, so a verdict that merely copied the input would fail.
    QTest::addColumn<bool>("pressureMapBefore");
    QTest::addColumn<Rule::Refusal>("refusal");
    // "M" measurement checks ran, "P" model (pressure-map) checks ran.
    QTest::addColumn<QString>("checks");
    // Counts only for accepted rows; judgeStart() compares a refused row with pressureMapBefore
    // instead.
    QTest::addColumn<bool>("pressureMap");

    QTest::newRow("model view ready") << 0 << false << false << false << 0 << false << Rule::NoRefusal << "P" << true;
    QTest::newRow("model view, no loudspeaker") << 0 << false << false << false << 1 << true << Rule::NoLoudspeaker << "P"
                                                << true;
    QTest::newRow("model view, no plane") << 0 << false << false << false << 2 << true << Rule::NoPlane << "P" << true;
    QTest::newRow("model view, no microphone chosen is no objection")
        << 0 << false << false << false << 3 << false << Rule::NoRefusal << "P" << true;
    QTest::newRow("model view, not linked") << 0 << false << false << false << 4 << true << Rule::NotLinked << "P"
                                            << true;
    QTest::newRow("object settings, model docked") << 1 << false << false << false << 0 << true << Rule::WrongTab << ""
                                                   << true;
    // Status 4 alone would give NotLinked. WrongTab together with an empty check list shows that
    // the tab is judged first and ends the judgement.
    QTest::newRow("the tab refuses before the readiness")
        << 2 << false << false << false << 4 << true << Rule::WrongTab << "" << true;
    // A detached model view lifts the tab restriction: the same tab 2 with the model docked is
    // refused two rows above.
    QTest::newRow("processor settings, model detached") << 2 << true << false << false << 0 << false << Rule::NoRefusal
                                                        << "P" << true;
    QTest::newRow("object settings, model detached, no plane")
        << 1 << true << false << false << 2 << true << Rule::NoPlane << "P" << true;
    // Status 2 refuses a model view but not a measurement, which needs no plane. The flavour goes
    // from true to false, so the start is microphone-only.
    QTest::newRow("measurement view without plane") << 3 << false << false << false << 2 << true << Rule::NoRefusal
                                                    << "M" << false;
    QTest::newRow("measurement view, no loudspeaker") << 3 << false << false << false << 1 << true
                                                      << Rule::NoLoudspeaker << "M" << true;
    QTest::newRow("measurement view, not linked") << 3 << false << false << false << 4 << true << Rule::NotLinked
                                                  << "M" << true;
    // Both sets of checks run. Status 2 passes the measurement checks, as in the row without a
    // detached model, and is then refused by the model checks.
    QTest::newRow("measurement view, model detached: the model checks decide")
        << 3 << true << false << false << 2 << true << Rule::NoPlane << "MP" << true;
    // When both sets pass, the pressure-map flavour wins: it goes from false to true, although a
    // measurement view alone would give false.
    QTest::newRow("measurement view, model detached, ready")
        << 3 << true << false << false << 0 << false << Rule::NoRefusal << "MP" << true;
    // Armed with a detached viewer is judged as a measurement whatever tab has the focus: tab 0
    // would otherwise run the model checks and refuse status 2.
    QTest::newRow("armed with the viewer detached") << 0 << false << true << true << 2 << true << Rule::NoRefusal << "M"
                                                    << false;
    QTest::newRow("armed, viewer detached, not linked") << 1 << false << true << true << 4 << true << Rule::NotLinked
                                                        << "M" << true;
    // Armed with the viewer docked skips everything: neither tab 1 nor status 4 refuses. This row
    // keeps false and the next keeps true, so together they show that the flavour is left alone,
    // not set.
    QTest::newRow("armed in a settings tab: no check, flavour kept")
        << 1 << false << false << true << 4 << false << Rule::NoRefusal << "" << false;
    QTest::newRow("armed in the model view: no check") << 0 << false << false << true << 2 << true << Rule::NoRefusal
                                                       << "" << true;
    // A detached viewer changes nothing by itself; without armed, tab 0 still goes through the
    // model checks.
    QTest::newRow("viewer detached but not armed") << 0 << false << true << false << 2 << false << Rule::NoPlane << "P"
                                                   << false;
}

void TestPredictionStartRule::judgeStart()
{
    QFETCH(int, tab);
    QFETCH(bool, modelFloating);
    QFETCH(bool, viewerFloating);
    QFETCH(bool, armed);
    QFETCH(int, status);
    QFETCH(bool, pressureMapBefore);
    QFETCH(Rule::Refusal, refusal);
    QFETCH(QString, checks);
    QFETCH(bool, pressureMap);
    Rule::StartInput input;
    input.tabInFocus = tab;
    input.modelViewFloating = modelFloating;
    input.viewerFloating = viewerFloating;
    input.armed = armed;
    input.status = status;
    input.pressureMapBefore = pressureMapBefore;
    const Rule::StartVerdict verdict = Rule::JudgeStart(input);
    QCOMPARE(verdict.refusal, refusal);
    // Both flags are compared in both directions, so a check that ran without its letter in the
    // row fails just like one that was left out.
    QCOMPARE(verdict.measurementChecks, checks.contains(QLatin1Char('M')));
    QCOMPARE(verdict.modelChecks, checks.contains(QLatin1Char('P')));
    // A refused start leaves the flavour as it was.
    QCOMPARE(verdict.pressureMap, refusal == Rule::NoRefusal ? pressureMap : pressureMapBefore);
}

void TestPredictionStartRule::noiseComparedOnlyWhenNeeded_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("branded");
    QTest::addColumn<bool>("intact");
    QTest::addColumn<int>("status");
    // How many times the noiseIntact callback must be called, which shows whether the comparison
    // was skipped and not merely ignored.
    QTest::addColumn<int>("comparisons");
    QTest::addColumn<Rule::Refusal>("refusal");
    QTest::newRow("branded, intact") << 3 << true << true << 0 << 1 << Rule::NoRefusal;
    QTest::newRow("branded, corrupted") << 3 << true << false << 0 << 1 << Rule::CorruptNoise;
    // The measurement view accepts status 2, so the judgement still reaches the noise and refuses
    // for that reason.
    QTest::newRow("branded, corrupted, no plane is no objection here") << 3 << true << false << 2 << 1
                                                                      << Rule::CorruptNoise;
    // Intact is false here, so the rule would have a reason to refuse if it asked; acceptance with
    // zero calls proves it did not.
    QTest::newRow("another noise is never compared") << 3 << false << false << 0 << 0 << Rule::NoRefusal;
    QTest::newRow("not linked refuses before the comparison") << 3 << true << false << 4 << 0 << Rule::NotLinked;
    QTest::newRow("the model view never compares") << 0 << true << false << 0 << 0 << Rule::NoRefusal;
}

void TestPredictionStartRule::noiseComparedOnlyWhenNeeded()
{
    QFETCH(int, tab);
    QFETCH(bool, branded);
    QFETCH(bool, intact);
    QFETCH(int, status);
    QFETCH(int, comparisons);
    QFETCH(Rule::Refusal, refusal);
    // Incremented through the lambda's reference capture, so it must be read after JudgeStart has
    // returned; the two comparisons below depend on that order.
    int compared = 0;
    Rule::StartInput input;
    input.tabInFocus = tab;
    input.status = status;
    input.brandedNoise = branded;
    input.noiseIntact = [&] {
        ++compared;
        return intact;
    };
    QCOMPARE(Rule::JudgeStart(input).refusal, refusal);
    QCOMPARE(compared, comparisons);
}

void TestPredictionStartRule::refusalTexts_data()
{
    QTest::addColumn<Rule::Refusal>("refusal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("critical");
    // Texts are compared character for character, so any change of wording in the rule has to be
    // repeated here.
    QTest::newRow("tab") << Rule::WrongTab << "Prediction can not be performed in current tab" << false;
    QTest::newRow("loudspeaker") << Rule::NoLoudspeaker << "Loudspeaker is required to perform prediction" << false;
    QTest::newRow("plane") << Rule::NoPlane << "Prediction Plane is required to perform prediction" << false;
    QTest::newRow("link") << Rule::NotLinked
                          << "Loudspeaker is either not linked to processor or processor channel is mute" << false;
    // The one refusal in this table that is reported as critical.
    QTest::newRow("noise") << Rule::CorruptNoise << "Vorl file is corrupted. Vorl SPL can not be calculated" << true;
    QTest::newRow("none") << Rule::NoRefusal << QString() << false;
}

void TestPredictionStartRule::refusalTexts()
{
    QFETCH(Rule::Refusal, refusal);
    QFETCH(QString, text);
    QFETCH(bool, critical);
    QCOMPARE(Rule::RefusalText(refusal), text);
    QCOMPARE(Rule::IsCritical(refusal), critical);
}

void TestPredictionStartRule::judgeAuto_data()
{
    QTest::addColumn<bool>("inFocus");
    QTest::addColumn<bool>("floating");
    QTest::addColumn<bool>("channelChanged");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<bool>("armed");
    // Index 0 stands for no channel; the rows with a channel use 1 or 2.
    QTest::addColumn<int>("channelIndex");
    // What the evaluation answers and the status it leaves.
    QTest::addColumn<bool>("predictable");
    // Used when no evaluation is asked or when its answer is false; the rows with a true answer
    // all carry 0.
    QTest::addColumn<int>("status");
    // The channel-changed argument of each evaluation asked, in order ("t", "f").
    QTest::addColumn<QString>("asked");
    QTest::addColumn<Rule::AutoAction>("action");

    // With the viewer neither in focus nor detached, all three triggers together still cause no
    // evaluation.
    QTest::newRow("viewer hidden: nothing") << false << false << true << true << true << 1 << true << 0 << ""
                                            << Rule::AutoNothing;
    QTest::newRow("channel changed, predictable") << true << false << true << false << false << 1 << true << 0 << "t"
                                                  << Rule::AutoPredict;
    QTest::newRow("inserted, predictable, viewer detached")
        << false << true << false << true << false << 1 << true << 0 << "t" << Rule::AutoPredict;
    QTest::newRow("armed, predictable") << true << false << false << false << true << 1 << true << 0 << "f"
                                        << Rule::AutoPredict;
    // One "t" means a single evaluation, although three triggers are set; armed alone would have
    // asked with "f".
    QTest::newRow("channel changed wins over inserted and armed")
        << true << false << true << true << true << 1 << true << 0 << "t" << Rule::AutoPredict;
    // Without a trigger the evaluation is not asked, so predictable = false has no effect and
    // status 0 alone leads to a prediction.
    QTest::newRow("nothing asked, ready") << true << false << false << false << false << 1 << false << 0 << ""
                                          << Rule::AutoPredict;
    QTest::newRow("channel changed, not predictable, no channel")
        << true << false << true << false << false << 0 << false << 4 << "t" << Rule::AutoClear;
    QTest::newRow("channel changed, not predictable, a channel")
        << true << false << true << false << false << 2 << false << 4 << "t" << Rule::AutoDefaultGraphs;
    // Status 5 after a failed evaluation shows the default graphs, while the same status with no
    // evaluation clears, as the "status 5 clears" row expects.
    QTest::newRow("channel changed, inactive status, a channel")
        << true << false << true << false << false << 2 << false << 5 << "t" << Rule::AutoDefaultGraphs;
    QTest::newRow("inserted, no microphone") << true << false << false << true << false << 1 << false << 3 << "t"
                                             << Rule::AutoDefaultGraphs;
    QTest::newRow("armed, no loudspeaker") << true << false << false << false << true << 1 << false << 1 << "f"
                                           << Rule::AutoDefaultGraphs;
    QTest::newRow("status 2 shows the default graphs") << true << false << false << false << false << 1 << false << 2
                                                       << "" << Rule::AutoDefaultGraphs;
    QTest::newRow("status 5 clears") << true << false << false << false << false << 1 << false << 5 << ""
                                     << Rule::AutoClear;
    // Status 3 with channel 1 gives the default graphs in the "inserted, no microphone" row; index
    // 0 overrides that.
    QTest::newRow("no channel clears whatever the status") << false << true << false << false << true << 0 << false
                                                           << 3 << "f" << Rule::AutoClear;
}

void TestPredictionStartRule::judgeAuto()
{
    QFETCH(bool, inFocus);
    QFETCH(bool, floating);
    QFETCH(bool, channelChanged);
    QFETCH(bool, inserted);
    QFETCH(bool, armed);
    QFETCH(int, channelIndex);
    QFETCH(bool, predictable);
    QFETCH(int, status);
    QFETCH(QString, asked);
    QFETCH(Rule::AutoAction, action);
    Rule::AutoInput input;
    input.viewerInFocus = inFocus;
    input.viewerFloating = floating;
    input.channelChanged = channelChanged;
    input.inserted = inserted;
    input.armed = armed;
    input.channelIndex = channelIndex;
    // Collects one letter per evaluation, so the final comparison checks the number of calls,
    // their order and their argument at once: a second call would give "tt" or "tf" and fail.
    QString seen;
    const Rule::AutoAction got = Rule::JudgeAuto(
        input,
        [&](bool changed) {
            seen += changed ? QLatin1Char('t') : QLatin1Char('f');
            return predictable;
        },
        [&] { return status; });
    QCOMPARE(got, action);
    QCOMPARE(seen, asked);
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPredictionStartRule)
#include "tst_prediction_start_rule.moc"
