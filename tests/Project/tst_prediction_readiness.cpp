// Whether a design can be predicted, over a matrix of designs: shown and
// hidden systems, microphones or a prediction plane, linked, unlinked and
// placeholder links, muted outputs and beams, picked systems; a design counts
// only when one system is both linked and not fully muted. Then the mute
// test of a cabinet list and the two questions of the response viewer.
#include "tests/Project/ProcessorLinkDesign.h"

#include "tests/Layers/LayerTestObjects.h"

#include <QTest>

#include <functional>
#include <memory>

using DesignSetup = std::function<void(ProcessorLinkDesign &)>;
// Lets a data column carry a function. QTest checks the type of each value streamed into a row
// against its column, and every lambda has a type of its own, which is why the rows wrap theirs in
// DesignSetup(...).
Q_DECLARE_METATYPE(DesignSetup)

namespace {

// These must equal the labels that the processor "P" starts with, since links find their output by
// text. If the defaults changed, rows meant to be linked would end with status 4, like "output the
// processor lacks".
const QString out1 = QStringLiteral("Output Channel 1");
const QString out2 = QStringLiteral("Output Channel 2");

// A venue object on the layer with one face to predict at.
QelObject *AddPredictionPlane(QelLayer *layer)
{
    auto *plane = new TestCuboid(QVector3D(0, 0, 0), QStringLiteral("Floor"));
    // The faces have to exist before face 0 can be marked as a listening surface on the next line.
    plane->CalculateFaces();
    plane->SetFaceAsListeningSurface(0, 1, 0.0, false, false);
    plane->SetLayer(layer);
    layer->InsertObject(plane);
    return plane;
}

// The column processor with its beam split in two.
QelDeviceConfigurationSettings *SplitBeam(QelDeviceConfigurationSettings *processor)
{
    // With a split beam the direct column depends on "Upper Beam" and "Lower Beam" instead of
    // "Single Beam", as the split rows of readiness_data show.
    processor->getBeamControlSettings()->setBeamType(QEL_BEAM_TYPE_TOP_SPLIT);
    return processor;
}

// The common start of most designs: a microphone and the processor "P".
QelDeviceConfigurationSettings *MicAndProcessor(ProcessorLinkDesign &d)
{
    // Gives a design somewhere to predict at, without which the answer would be status 2 whatever
    // the links are. The processor is returned so that a row can mute its outputs.
    d.AddMicrophone(QStringLiteral("Mic 1"), nullptr, 0, 0, 0);
    return d.Processor(QStringLiteral("P"));
}

} // namespace

// The tables hold functions instead of finished designs: each row's setup fills the fresh design
// made by init, and the test function then asks the project its questions and compares the
// answers. Since the design is new for every row, mutes, picks and hidden objects never carry
// over.
class TestPredictionReadiness : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorLinkDesign> d;

private slots:
    void init() { d.reset(new ProcessorLinkDesign); }
    void cleanup() { d.reset(); }

    void readiness_data()
    {
        QTest::addColumn<DesignSetup>("setup");
        QTest::addColumn<bool>("predictable");
        // In these rows 0 goes with a predictable design, 1 with no shown system, 2 with nowhere
        // to predict at, and 4 with no system that is both linked and heard.
        QTest::addColumn<int>("status");

        // Systems and microphones are both missing here, and the answer is 1, so the missing
        // system is reported ahead of the missing place to predict at.
        QTest::newRow("empty design") << DesignSetup([](ProcessorLinkDesign &) {}) << false << 1;
        QTest::newRow("only hidden systems") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            ProcessorLinkDesign::Hide(d.System(SystemKind::Single, "S", {Plain("P", out1)}));
        }) << false << 1;
        QTest::newRow("nothing to predict at") << DesignSetup([](ProcessorLinkDesign &d) {
            d.Processor("P");
            d.System(SystemKind::Single, "S", {Plain("P", out1)});
        }) << false << 2;
        QTest::newRow("no microphone chosen") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            // The microphone still exists and is shown, but the project's current name is the
            // placeholder text, and that alone takes away the place to predict at.
            d.project->currentMicrophoneName = QStringLiteral("Select Microphone");
            d.System(SystemKind::Single, "S", {Plain("P", out1)});
        }) << false << 2;
        QTest::newRow("only hidden microphones") << DesignSetup([](ProcessorLinkDesign &d) {
            for (const QString &name : {QStringLiteral("Mic 1"), QStringLiteral("Mic 2")}) {
                QelMicrophone *record = nullptr;
                QelSystemObject *microphone = d.AddMicrophone(name, &record, 0, 0, 0);
                // Ties the record to the object that Hide acts on, so the hidden state can be
                // reached from the microphone's record.
                record->systemObject = microphone;
                ProcessorLinkDesign::Hide(microphone);
            }
            d.Processor("P");
            d.System(SystemKind::Single, "S", {Plain("P", out1)});
        }) << false << 2;
        QTest::newRow("a shown microphone after a hidden one") << DesignSetup([](ProcessorLinkDesign &d) {
            QelMicrophone *record = nullptr;
            QelSystemObject *hidden = d.AddMicrophone("Mic 1", &record, 0, 0, 0);
            record->systemObject = hidden;
            ProcessorLinkDesign::Hide(hidden);
            // One shown microphone is enough, and it need not be the first; a check that stopped
            // at "Mic 1" would give 2 here.
            QelSystemObject *shown = d.AddMicrophone("Mic 2", &record, 1, 0, 0);
            record->systemObject = shown;
            d.Processor("P");
            d.System(SystemKind::Single, "S", {Plain("P", out1)});
        }) << true << 0;
        QTest::newRow("prediction plane instead of a microphone") << DesignSetup([](ProcessorLinkDesign &d) {
            d.Processor("P");
            AddPredictionPlane(d.second);
            d.System(SystemKind::Single, "S", {Plain("P", out1)});
        }) << true << 0;
        QTest::newRow("plane on a hidden layer") << DesignSetup([](ProcessorLinkDesign &d) {
            d.Processor("P");
            AddPredictionPlane(d.second);
            // Hiding this layer removes the plane but not the system: the status is 2, while a
            // hidden system would have given 1.
            d.second->SetLayerVisibility(false, false, false, std::string());
            d.System(SystemKind::Single, "S", {Plain("P", out1)});
        }) << false << 2;
        QTest::newRow("no processor") << DesignSetup([](ProcessorLinkDesign &d) {
            d.AddMicrophone("Mic 1", nullptr, 0, 0, 0);
            // The cabinet names "P", but the project has no such processor. The text of a link
            // counts only when it leads to an existing processor.
            d.System(SystemKind::Single, "S", {Plain("P", out1)});
        }) << false << 4;
        QTest::newRow("linked and heard") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            // The unlinked cabinet does no harm, as one linked and heard cabinet is enough for its
            // system.
            d.System(SystemKind::PointSource, "S", {Plain(), Plain("P", out2)});
        }) << true << 0;
        QTest::newRow("every linked output muted") << DesignSetup([](ProcessorLinkDesign &d) {
            QelDeviceConfigurationSettings *p = MicAndProcessor(d);
            ProcessorLinkDesign::Mute(p, out1);
            ProcessorLinkDesign::Mute(p, out2);
            d.System(SystemKind::GroundStacked, "S", {Plain("P", out1), Plain("P", out2)});
        }) << false << 4;
        QTest::newRow("one of two outputs heard") << DesignSetup([](ProcessorLinkDesign &d) {
            // Only the first output is muted, so the second cabinet still makes the system heard;
            // a system counts as muted only when all its linked outputs are.
            ProcessorLinkDesign::Mute(MicAndProcessor(d), out1);
            d.System(SystemKind::GroundStacked, "S", {Plain("P", out1), Plain("P", out2)});
        }) << true << 0;
        QTest::newRow("muted link and a heard unlinked system") << DesignSetup([](ProcessorLinkDesign &d) {
            ProcessorLinkDesign::Mute(MicAndProcessor(d), out1);
            // System A is linked but muted, and B is not linked at all. Asking "is anything
            // linked?" and "is anything not muted?" over the whole design would accept this pair,
            // so both have to hold for the same system.
            d.System(SystemKind::Flown, "A", {Plain("P", out1)});
            d.System(SystemKind::Single, "B", {Plain("P", "Select Channel")});
        }) << false << 4;
        QTest::newRow("muted link beside an unlinked cabinet") << DesignSetup([](ProcessorLinkDesign &d) {
            ProcessorLinkDesign::Mute(MicAndProcessor(d), out1);
            // The same trap inside one system: the cabinet without a chosen output must not pass
            // as a heard one, or it would hide that the only real link is muted.
            d.System(SystemKind::NPointSource, "S", {Plain("P", out1), Plain("P", "Select Channel")});
        }) << false << 4;
        QTest::newRow("placeholder processor") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            d.System(SystemKind::Single, "S", {Plain("Select Processor", out1)});
        }) << false << 4;
        QTest::newRow("empty links") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            d.System(SystemKind::Single, "S", {Plain("", "")});
        }) << false << 4;
        QTest::newRow("processor the project lacks") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            d.System(SystemKind::Single, "S", {Plain("Ghost", out1)});
        }) << false << 4;
        QTest::newRow("output the processor lacks") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            d.System(SystemKind::Single, "S", {Plain("P", "Output Channel 99")});
        }) << false << 4;
        QTest::newRow("flown array linked on its frame only") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            // The output on the frame exists and is not muted, yet the status is 4, because a
            // frame's link does not count for a prediction.
            d.System(SystemKind::Flown, "S", {Frame("P", out1), Plain()});
        }) << false << 4;
        QTest::newRow("frameless flown array linked on its top cabinet") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            // Here the first entry of the flown array is a real cabinet. A frame has to be
            // recognised by its model, since skipping the first entry would lose this link.
            d.System(SystemKind::Flown, "S", {Plain("P", out1), Plain()});
        }) << true << 0;
        QTest::newRow("gradient array") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            d.System(SystemKind::Gradient, "S", {Plain("P", out1)});
        }) << true << 0;
        QTest::newRow("linked system hidden from the views") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            // SetVisible(false) is not the same as ProcessorLinkDesign::Hide. After Hide the
            // system is missing from the design and the status is 1; here the system is still
            // found but its link does not count, which gives 4.
            d.System(SystemKind::Single, "S", {Plain("P", out1)})->SetVisible(false);
        }) << false << 4;
        QTest::newRow("direct column, beam heard") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            d.Processor("Col", "KOL 32");
            // A direct column carries fixed texts instead of a real link. Its processor is the one
            // with the same name as the system, which is why both are called "Col".
            d.System(SystemKind::Column, "Col", {Plain("Direct", "N/A")});
        }) << true << 0;
        QTest::newRow("direct column, single beam muted") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            ProcessorLinkDesign::Mute(d.Processor("Col", "KOL 32"), "Single Beam");
            d.System(SystemKind::Column, "Col", {Plain("Direct", "N/A")});
        }) << false << 4;
        QTest::newRow("direct column, beam control muted") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            // Mutes the beam control as a whole. No single beam is muted by name here, so both
            // places have to be asked.
            ProcessorLinkDesign::MuteBeam(d.Processor("Col", "KOL 32"));
            d.System(SystemKind::Column, "Col", {Plain("Direct", "N/A")});
        }) << false << 4;
        QTest::newRow("direct column, split beam heard, single beam muted") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            // With the beam split, the mute on "Single Beam" has no effect, and only "Upper Beam"
            // and "Lower Beam" count. The lower one is not muted, and one heard beam is enough.
            QelDeviceConfigurationSettings *col = SplitBeam(d.Processor("Col", "KOL 32"));
            ProcessorLinkDesign::Mute(col, "Single Beam");
            ProcessorLinkDesign::Mute(col, "Upper Beam");
            d.System(SystemKind::Column, "Col", {Plain("Direct", "N/A")});
        }) << true << 0;
        QTest::newRow("direct column, split beam, both beams muted") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            QelDeviceConfigurationSettings *col = SplitBeam(d.Processor("Col", "KOL 64"));
            ProcessorLinkDesign::Mute(col, "Upper Beam");
            ProcessorLinkDesign::Mute(col, "Lower Beam");
            d.System(SystemKind::Column, "Col", {Plain("Direct", "N/A")});
        }) << false << 4;
        QTest::newRow("direct column without its processor") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            // "P" exists but no processor is called "Col", so the direct column has nothing to
            // drive it and the status is 4.
            d.System(SystemKind::Column, "Col", {Plain("Direct", "N/A")});
        }) << false << 4;
        QTest::newRow("picked system unlinked, other linked") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            d.System(SystemKind::Single, "A", {Plain("P", out1)});
            QelSystemObject *b = d.System(SystemKind::Single, "B", {Plain()});
            // As soon as a system is picked, only the picked ones are judged: A is linked and
            // heard but not picked, so the status is 4.
            d.project->setPickedIdList({b->GetObjectGUID()});
        }) << false << 4;
        QTest::newRow("picked system linked") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            QelSystemObject *a = d.System(SystemKind::Single, "A", {Plain("P", out1)});
            d.System(SystemKind::Single, "B", {Plain()});
            d.project->setPickedIdList({a->GetObjectGUID()});
        }) << true << 0;
        QTest::newRow("only venue objects picked") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            QelObject *plane = AddPredictionPlane(d.first);
            d.System(SystemKind::Single, "A", {Plain("P", out1)});
            // Neither id belongs to a system: one is a venue object and the other matches nothing.
            // Such a pick does not narrow the choice, so A still counts.
            d.project->setPickedIdList({plane->GetObjectGUID(), QStringLiteral("{gone}")});
        }) << true << 0;
    }
    void readiness()
    {
        QFETCH(DesignSetup, setup);
        QFETCH(bool, predictable);
        QFETCH(int, status);
        setup(*d);
        // Sets a status that no row expects. Without it, a call that never wrote the status could
        // pass on a value left from before.
        d->project->SetPredictStatus(QEL_PREDICT_OTHER);
        QCOMPARE(d->project->IsConfigurationPredictable(QStringLiteral("Output Channel 1"), true), predictable);
        QCOMPARE(int(d->project->GetPredictStatus()), status);
        // The viewer's channel does not change the answer.
        QCOMPARE(d->project->IsConfigurationPredictable(QString(), false), predictable);
        // The question is asked silently: the reason goes into the status, and no message is
        // shown, even for a design that cannot be predicted.
        QVERIFY(d->shown.isEmpty());
    }

    // Without layers nothing can be predicted, yet no objection is recorded.
    void noLayerManager()
    {
        MicAndProcessor(*d);
        d->System(SystemKind::Single, "S", {Plain("P", out1)});
        // Proves first that the design is predictable, so the later refusals can only come from
        // the missing layer manager.
        QVERIFY(d->project->IsConfigurationPredictable(QString(), false));
        QelLayerManager *layers = d->project->layerManager;
        // The answers go into local variables and the pointer is put back before the first check.
        // A failed QVERIFY returns at once, and the design would then be destroyed without its
        // layer manager.
        d->project->layerManager = nullptr;
        d->project->SetPredictStatus(QEL_PREDICT_OTHER);
        const bool predictable = d->project->IsConfigurationPredictable(QString(), false);
        const QelPredictStatus status = d->project->GetPredictStatus();
        const bool mvPredictable = d->project->IsMVConfigurationPredictable(QStringLiteral("P"));
        const bool linked = d->project->IsProcessorLinkedToSource(QStringLiteral("P"));
        d->project->layerManager = layers;
        QVERIFY(!predictable);
        // The status was set to QEL_PREDICT_OTHER just before, so the call did reset it. A caller
        // therefore cannot rely on the status alone; the returned value is what says no.
        QCOMPARE(status, QEL_PREDICT_OK);
        QVERIFY(!mvPredictable);
        QVERIFY(!linked);
    }

    // Unmuting one output of a fully muted system makes the design predictable.
    void unmutingMakesPredictable()
    {
        QelDeviceConfigurationSettings *p = MicAndProcessor(*d);
        ProcessorLinkDesign::Mute(p, out1);
        d->System(SystemKind::Flown, "S", {Frame(), Plain("P", out1)});
        QVERIFY(!d->project->IsConfigurationPredictable(QString(), false));
        QCOMPARE(d->project->GetPredictStatus(), QEL_PREDICT_NOT_LINKED);
        // The false takes the mute back. Nothing else is touched between the two questions, so the
        // answer has to be worked out anew on each call and not kept from the last one.
        ProcessorLinkDesign::Mute(p, out1, false);
        QVERIFY(d->project->IsConfigurationPredictable(QString(), false));
        QCOMPARE(d->project->GetPredictStatus(), QEL_PREDICT_OK);
    }

    // In every row the second output of "P" is muted and the first is heard. The expected value is
    // false only when a cabinet that is not a frame links to the heard output.
    void channelMute_data()
    {
        QTest::addColumn<QList<CabinetLink>>("cabinets");
        QTest::addColumn<bool>("muted");
        // With no cabinets nothing can be heard, so an empty list counts as muted.
        QTest::newRow("no cabinets") << QList<CabinetLink>{} << true;
        QTest::newRow("one heard output") << QList<CabinetLink>{Plain("P", out1), Plain("P", out2)} << false;
        QTest::newRow("muted output only") << QList<CabinetLink>{Plain("P", out2)} << true;
        // The frame holds the heard output and is passed over; the cabinet left is on the muted
        // one, so the list counts as muted.
        QTest::newRow("heard output on a frame") << QList<CabinetLink>{Frame("P", out1), Plain("P", out2)} << true;
        // Only frames are passed over. A cabinet with an unknown model still counts, so its heard
        // output makes the list not muted.
        QTest::newRow("heard output on an unknown model")
            << QList<CabinetLink>{{CabinetLink::UNKNOWN, "P", out1}} << false;
        QTest::newRow("heard output not linked") << QList<CabinetLink>{Plain("P", "Select Channel")} << true;
        QTest::newRow("unknown processor") << QList<CabinetLink>{Plain("Ghost", out1)} << true;
        // An output or processor that cannot be found is treated like a muted one, the same way as
        // an output that was never chosen.
        QTest::newRow("unknown output") << QList<CabinetLink>{Plain("P", "Output Channel 99")} << true;
    }
    void channelMute()
    {
        QFETCH(QList<CabinetLink>, cabinets);
        QFETCH(bool, muted);
        ProcessorLinkDesign::Mute(d->Processor(QStringLiteral("P")), out2);
        QList<QelSystemLoudSpeakerElement *> elements;
        for (const CabinetLink &c : cabinets)
            elements << new QelSystemLoudSpeakerElement(d->ModelOf(c.model), QStringLiteral("0"), false, c.processor,
                                                        c.output);
        // The output passed in is the muted one in every row, yet rows on the first output give
        // false, so the answer follows the cabinets' own links.
        QCOMPARE(d->project->ChannelMute(elements, out2, true), muted);
        // The list does not own its elements; they were created with new above and are deleted
        // here.
        qDeleteAll(elements);
    }

    // The two questions are put to the same design but follow different rules, so the expected
    // values differ in several rows. Clearing traces asks only whether the processor feeds
    // something, while predicting also needs a shown system and a place to predict at.
    void viewerQuestions_data()
    {
        QTest::addColumn<DesignSetup>("setup");
        QTest::addColumn<QString>("processor");
        QTest::addColumn<bool>("mvPredictable");
        QTest::addColumn<bool>("clearTraces");

        QTest::newRow("no processors") << DesignSetup([](ProcessorLinkDesign &d) {
            d.AddMicrophone("Mic 1", nullptr, 0, 0, 0);
            d.System(SystemKind::Single, "S", {Plain("P", out1)});
        }) << "P" << false << false;
        QTest::newRow("fed, muted and hidden") << DesignSetup([](ProcessorLinkDesign &d) {
            ProcessorLinkDesign::Mute(MicAndProcessor(d), out1);
            // The extra system is there only to be shown. The muted and hidden one is still
            // accepted for "P", but without any shown system the first answer would be false, as
            // in the row "no shown system".
            d.System(SystemKind::Single, "Shown", {Plain()});
            ProcessorLinkDesign::Hide(d.System(SystemKind::PointSource, "S", {Plain("P", out1)}));
        }) << "P" << true << true;
        QTest::newRow("nothing to predict at") << DesignSetup([](ProcessorLinkDesign &d) {
            d.Processor("P");
            // The missing microphone stops the prediction but not the clearing of traces, since
            // the link to "P" exists.
            d.System(SystemKind::Single, "S", {Plain("P", out1)});
        }) << "P" << false << true;
        QTest::newRow("no shown system") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            ProcessorLinkDesign::Hide(d.System(SystemKind::Single, "S", {Plain("P", out1)}));
        }) << "P" << false << true;
        QTest::newRow("no output chosen") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            d.System(SystemKind::Single, "S", {Plain("P", "Select Channel")});
        }) << "P" << false << false;
        QTest::newRow("flown frame only") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            // Neither question counts a frame's link, in line with the readiness rows.
            d.System(SystemKind::Flown, "S", {Frame("P", out1), Plain()});
        }) << "P" << false << false;
        QTest::newRow("gradient front cabinets only") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            d.System(SystemKind::Gradient, "S", {Plain("P", out1)});
        }) << "P" << true << true;
        QTest::newRow("gradient rear cabinets only") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            QelSystemLoudSpeakerArray *record = nullptr;
            d.System(SystemKind::Gradient, "S", {Plain()}, &record);
            auto *gradient = dynamic_cast<QelGradientLoudSpeakerArray *>(record);
            gradient->setRearProcessorName("P");
            // Only the rear is linked, and the answers part: the rear link is enough to clear
            // traces but not to predict, while the front link in the row above satisfies both.
            gradient->setRearOutputChannel(out2);
        }) << "P" << false << true;
        QTest::newRow("direct column, its own processor") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            // The project has no processor called "Col", yet both answers are true: for a direct
            // column the asked name is compared with the system's own name. The readiness check is
            // stricter and gives status 4 for the same design.
            d.System(SystemKind::Column, "Col", {Plain("Direct", "N/A")});
        }) << "Col" << true << true;
        QTest::newRow("direct column, another processor") << DesignSetup([](ProcessorLinkDesign &d) {
            MicAndProcessor(d);
            // The same design asked about "P". The processor exists but the direct column does not
            // belong to it, so both answers are false.
            d.System(SystemKind::Column, "Col", {Plain("Direct", "N/A")});
        }) << "P" << false << false;
    }
    void viewerQuestions()
    {
        QFETCH(DesignSetup, setup);
        QFETCH(QString, processor);
        QFETCH(bool, mvPredictable);
        QFETCH(bool, clearTraces);
        setup(*d);
        QCOMPARE(d->project->IsMVConfigurationPredictable(processor), mvPredictable);
        QCOMPARE(d->project->ClearTraceOnChannelMute(processor), clearTraces);
    }
};

QTEST_GUILESS_MAIN(TestPredictionReadiness)
#include "tst_prediction_readiness.moc"
