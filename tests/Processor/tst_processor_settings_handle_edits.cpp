// Handle drags of the processor window's equaliser plots: each slot writes
// its spin box only (frequency before gain), bandwidths from a dragged upper
// edge (the column-array boxes for column arrays), band numbers outside their
// array writing nothing, and the shaping gain band under a press at and just
// inside the 7.5-pixel and 0.5 dB limits, Ystrel against Quorvel.
#include "ProcessorSettingsFixture.h"

#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Plots/QelPlot.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"

#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>

#include <cmath>

// Each test shows one processor type in a real window, then either emits a plot signal, calls a
// window slot directly or hands the window a made-up mouse press, and reads the result back from
// the spin boxes or from the returned handle number. Band and point numbers count from 1 in the
// signals and slots but from 0 in the box arrays, so band 3 is checked in box 2.
class TestProcessorSettingsHandleEdits : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorSettingsFixture> f;
    // Dereferences f, so it is valid only between init() and cleanup().
    QelProcessorSettings &window() { return *f->window; }
    void Show(const QString &type) { window().AddSignalProcessor(ProcessorSettingsFixture::NameFor(type)); }
    // Finds the tab by its exact title, so a processor type without that tab gives false and fails
    // the caller's QVERIFY.
    bool SelectShapingTab(const QString &title)
    {
        QTabWidget *tabs = window().ui->secondwidgetTabs_2;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == title) {
                tabs->setCurrentIndex(i);
                return true;
            }
        return false;
    }
    // The event is not delivered through Qt: it is built on the stack and passed straight to the
    // lookup, which returns the handle number and may also set the plot's activeNode.
    int PressAt(double x, double y)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(x, y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        return window().GetGainHandlesForActiveNode(&event);
    }

private slots:
    // The hook answers message boxes with Ok, so a test run does not wait for a user.
    void initTestCase() { QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; }); }
    void cleanupTestCase()
    {
        // The hook is removed last, so a message raised while the project manager is being deleted
        // still gets its answer.
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook(nullptr);
    }
    // Runs before every data row as well as every plain test, so no row sees box values left by
    // another. If the QVERIFY fails, Qt Test skips the test function and f is not dereferenced.
    void init()
    {
        QVERIFY(ProcessorSettingsFixture::ProjectWithEveryType(1));
        f = std::make_unique<ProcessorSettingsFixture>();
    }
    void cleanup() { f.reset(); }

    void bandwidthFromEdge_data()
    {
        QTest::addColumn<float>("centre");
        QTest::addColumn<float>("edge");
        QTest::addColumn<float>("octaves");
        // The edge lies half the bandwidth above the centre, so the octaves are twice log2(edge /
        // centre): 2000 / 1000 gives 2 × 1 = 2, and 475.68 / 400 = 1.1892 gives 2 × 0.25 = 0.5.
        QTest::newRow("two") << 1000.0f << 2000.0f << 2.0f;
        QTest::newRow("one") << 1000.0f << 1414.2f << 1.0f;
        QTest::newRow("half") << 400.0f << 475.68f << 0.5f;
    }
    void bandwidthFromEdge()
    {
        QFETCH(float, centre);
        QFETCH(float, edge);
        QFETCH(float, octaves);
        QVERIFY(qAbs(QelProcessorSettings::BandwidthFromUpperEdge(centre, edge) - octaves) < 2e-4f);
        // Through the slot: the output's boxes, or the beam boxes of a column array.
        Show("CIRROX 816");
        window().parametricFreqBoxes[2]->setValue(centre);
        window().UpdateBWChangedByHandleParametric(3, edge);
        // The tolerance is wider than for the direct call because the value has passed through a
        // spin box; 0.006 leaves room for rounding to hundredths.
        QVERIFY(qAbs(window().parametricBandwidthBoxes[2]->value() - octaves) < 0.006f);
        Show("KOL 64");
        // Read before the drag, to show that a column array's edge drag leaves the output's own
        // box for the same band alone.
        const float before = window().parametricBandwidthBoxes[1]->value();
        window().beamParametricFreqBoxes[1]->setValue(centre);
        window().UpdateBWChangedByHandleParametric(2, edge);
        QVERIFY(qAbs(window().beamParametricBandwidthBoxes[1]->value() - octaves) < 0.006f);
        QCOMPARE(window().parametricBandwidthBoxes[1]->value(), before);
    }

    void slotsWriteBoxesFrequencyFirst()
    {
        Show("CIRROX 816");
        QelProcessorSettings &w = window();
        QStringList order;
        // A spin box emits valueChanged only when its value really changes, so the list records
        // actual writes. The comparison below therefore also fails if either box is written twice
        // with different values.
        connect(w.parametricFreqBoxes[4], &QelDoubleSpinBox::valueChanged, this, [&order] { order << "freq"; });
        connect(w.parametricGainBoxes[4], &QelDoubleSpinBox::valueChanged, this, [&order] { order << "gain"; });
        emit w.ui->output1_2->FreqGainChangedParametric(5, 2500.0f, -4.5f);
        QCOMPARE(order, QStringList({"freq", "gain"}));
        QCOMPARE(w.parametricFreqBoxes[4]->value(), 2500.0f);
        QCOMPARE(w.parametricGainBoxes[4]->value(), -4.5f);
        emit w.ui->output1_2->HighFreqChangedChannelSettings(85.0f);
        QCOMPARE(w.ui->zeph_CS_HighPassFrequency->value(), 85.0f);
        emit w.ui->output1_2->LowFreqChangedChannelSettings(9000.0f);
        QCOMPARE(w.ui->zeph_CS_LowPassFrequency->value(), 9000.0f);
        emit w.ui->output1_2->FreqChangedYstrel(2, 650.0f);
        QCOMPARE(w.shapingFreqBoxes[1]->value(), 650.0f);
        emit w.ui->output1_2->GainChangedYstrel(5, 3.0f);
        QCOMPARE(w.shapingGainBoxes[4]->value(), 3.0f);
        emit w.ui->output1_2->FreqChangedDelayInt(1200.0f, 14);
        QCOMPARE(w.delayIntApfFreqBoxes[13]->value(), 1200.0f);
        // The Q signals carry the value first and the point number second, as the all-pass and
        // delay frequency signals do, while the parametric and Ystrel signals put the number
        // first.
        emit w.ui->output1_2->ChangeQnodeDelayInt(2.5f, 1);
        QCOMPARE(w.delayIntApfQBoxes[0]->value(), 2.5f);
        emit w.ui->output1_2->FreqChangedAllPass(300.0f, 3);
        QCOMPARE(w.allPassFreqBoxes[2]->value(), 300.0f);
        emit w.ui->output1_2->ChangeQnodeAllPass(1.5f, 2);
        QCOMPARE(w.allPassQBoxes[1]->value(), 1.5f);
        emit w.ui->output1_2->FreqChangedLowMid(90.0f);
        QCOMPARE(w.ui->VRSKFreq->value(), 90.0f);
        emit w.ui->output1_2->ChangeQnodeLowMid(0.8f);
        QCOMPARE(w.ui->VRSKQ->value(), 0.8f);
        emit w.ui->beamOutput_2->FreqGainChangedParametric(1, 700.0f, 2.0f);
        QCOMPARE(w.beamParametricFreqBoxes[0]->value(), 700.0f);
        QCOMPARE(w.beamParametricGainBoxes[0]->value(), 2.0f);

        // A band outside its array writes nothing.
        const float kept = w.parametricFreqBoxes[9]->value();
        // Band 11 is one past the ten boxes. The last box is the one watched, so a number clamped
        // to the end of the array would show up as a change.
        w.UpdateFreqGainChangedByHandleParametric(11, 5000.0f, 1.0f);
        w.UpdateFreqGainChangedByHandleParametric(0, 5000.0f, 1.0f);
        QCOMPARE(w.parametricFreqBoxes[9]->value(), kept);
        const float q3 = w.allPassQBoxes[2]->value();
        // Writing q3 + 1 rather than q3 makes a stray write to the third box visible.
        w.UpdateQnodeAllPass(q3 + 1.0f, 4);
        QCOMPARE(w.allPassQBoxes[2]->value(), q3);
    }

    void gainBandUnderPress_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("tab");
        QTest::newRow("ystrel") << "CIRROX 816" << "Ystrel";
        QTest::newRow("quorvel") << "Orbel 616" << "Quorvel";
    }
    void gainBandUnderPress()
    {
        QFETCH(QString, type);
        QFETCH(QString, tab);
        Show(type);
        QelProcessorSettings &w = window();
        w.resize(1400, 900);
        w.show();
        // The limits below are in pixels, so the window needs its real size and the plot its
        // layout before a coordinate is computed.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.on_opProcessingButton_clicked();
        QVERIFY(SelectShapingTab(tab));
        QCoreApplication::processEvents();
        const float freqs[4] = {100.0f, 1000.0f, 4000.0f, 10000.0f};
        // Neighbouring gains differ by at least 5 dB, far more than the 0.5 dB limit, so a press
        // at one band's gain cannot also hit the band beside it.
        const float gains[5] = {3.0f, -2.0f, 4.0f, -5.0f, 1.0f};
        for (int k = 0; k < 4; ++k)
            w.shapingFreqBoxes[k]->setValue(freqs[k]);
        for (int k = 0; k < 5; ++k)
            w.shapingGainBoxes[k]->setValue(gains[k]);
        QelPlot *plot = w.ui->output1_2;
        QelOutputChannel *channel = w.deviceSettings->getOutputProcessing()->GetChannelAt(0);
        w.PlotParametricEq(channel, 0);
        auto X = [plot](float v) { return double(plot->GetPixelValueFreq(v)); };
        auto Y = [plot](float v) { return double(plot->GetPixelValueGain(v)); };
        // Pixel rows grow downwards, so the higher gain must have the smaller y. The message
        // prints both rows and the plot's size to tell a missing layout from a wrong axis.
        QVERIFY2(Y(0.5f) < Y(-0.5f), qPrintable(QStringLiteral("%1 %2 %3x%4").arg(Y(0.5f)).arg(Y(-0.5f)).arg(plot->width()).arg(plot->height())));
        // A press that hits nothing returns the active handle unchanged, so it is reset to 0
        // before the checks that must tell a miss from an earlier hit.
        plot->activeNode = 0;

        // Band 2 (handle 14) between corners 1 and 2.
        const double mid = (X(freqs[0]) + X(freqs[1])) / 2.0;
        QCOMPARE(PressAt(mid, Y(gains[1])), 14);
        QCOMPARE(plot->activeNode, 14);
        // Just inside and at the 7.5-pixel limit next to corner 2.
        const double limit = X(freqs[1]) - 7.5;
        plot->activeNode = 0;
        // Takes the last whole pixel strictly inside the limit. With corner 2 at x = 500 the limit
        // is 492.5, so 492 hits and 493 misses; if the limit is itself a whole pixel, one more is
        // subtracted, because a press exactly on it misses.
        QCOMPARE(PressAt(std::floor(limit) - (std::floor(limit) == limit ? 1.0 : 0.0), Y(gains[1])), 14);
        plot->activeNode = 0;
        QCOMPARE(PressAt(std::ceil(limit), Y(gains[1])), 0);
        // Just inside and past the 0.5 dB limit above the band's gain.
        const double top = Y(gains[1] + 0.5f);
        plot->activeNode = 0;
        // The limit is the row of -1.5 dB, above the band's -2 dB. Adding 1 to its floor gives the
        // first whole row strictly below that line, which is inside the band; the floor itself is
        // on or above the line and misses.
        QCOMPARE(PressAt(mid, std::floor(top) + 1.0), 14);
        QCOMPARE(PressAt(mid, std::floor(top)), 14);  // no hit: the active handle stays
        plot->activeNode = 0;
        QCOMPARE(PressAt(mid, std::floor(top)), 0);
        // Band 1 (13) left of corner 1; band 5 (17) right of corner 4.
        QCOMPARE(PressAt((X(12.0f) + X(freqs[0])) / 2.0, Y(gains[0])), 13);
        // Between corner 3 and 20 kHz at the fourth gain: 16 for Quorvel
        // everywhere, for Ystrel only left of corner 4 (and 17 right of it
        // at the fifth gain).
        const double pastFourth = (X(freqs[3]) + X(20000.0f)) / 2.0;
        plot->activeNode = 0;
        // The fourth gain is -5 dB and the fifth 1 dB, so these presses tell bands 16 and 17 apart
        // by row, while the column decides whether band 16 still reaches that far.
        QCOMPARE(PressAt((X(freqs[2]) + X(freqs[3])) / 2.0, Y(gains[3])), 16);
        plot->activeNode = 0;
        QCOMPARE(PressAt(pastFourth, Y(gains[3])), tab == QLatin1String("Quorvel") ? 16 : 0);
        plot->activeNode = 0;
        QCOMPARE(PressAt(pastFourth, Y(gains[4])), 17);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestProcessorSettingsHandleEdits)
#include "tst_processor_settings_handle_edits.moc"
