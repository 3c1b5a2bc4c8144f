// Where the processor window's equaliser handles sit: each sub-tab's map and
// handle kind for the families that show it, the lowest-frequency threshold,
// hidden handles at (-10, -10), the conditions that empty a map, the beam
// plots of column arrays, the Quorvel mid-shaping bar and the Q map keys;
// and on screen, handles drawn where the axes put them and hidden ones absent.
#include "ProcessorSettingsFixture.h"

#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Plots/PlotHandleNode.h"
#include "Plots/QelPlot.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorArrayItem.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The point stored for a handle that exists but is not shown. It differs from the (0, 0) that
// QMap::value returns for a missing key, so a comparison with it also proves that the key is
// there.
const QPoint kHandlesTestHidden(-10, -10);

} // namespace

// The tests put captions and values into the window's controls, have the window rebuild its handle
// maps, and compare each stored point with one computed from the same plot's axes. The two pixel
// tests go further and sample a grab of the plot. Captions matter here because the window takes
// the enabled or bypassed state from a button's text, so the helpers set text instead of clicking.
class TestProcessorSettingsHandles : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorSettingsFixture> f;
    QelProcessorSettings &window() { return *f->window; }
    Ui_QelProcessorSettings &form() { return *f->window->ui; }
    QelPlot *main() { return form().output1_2; }
    // Returns the settings of the processor now shown, so callers can both check for null and
    // change its rows.
    QelDeviceConfigurationSettings *Show(const QString &type)
    {
        window().AddSignalProcessor(ProcessorSettingsFixture::NameFor(type));
        return window().deviceSettings;
    }
    // The all-pass sub-tabs of the delay integration and the low-mid
    // steering come with the development workspace.
    QelDeviceConfigurationSettings *ShowDeveloping(const QString &type)
    {
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        if (!project || !project->projectSettings)
            return nullptr;
        // Set before Show(), because the callers go straight on to look up sub-tabs that depend on
        // this mode.
        project->projectSettings->applicationMode = 0;
        return Show(type);
    }
    // Matches the whole title and returns false when this type does not offer the sub-tab, so a
    // missing page fails the test instead of leaving another page selected.
    bool SubTab(const QString &title)
    {
        QTabWidget *tabs = form().secondwidgetTabs_2;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == title) {
                tabs->setCurrentIndex(i);
                return true;
            }
        return false;
    }
    // Gives the expected point for a frequency and gain. Coordinates are cut to whole pixels by
    // int(), and the points are compared exactly, so rounding here instead would put some
    // expectations one pixel off. The default gain of 0 suits handles that have a frequency only,
    // which sit on the 0 dB line.
    QPoint At(QelPlot *plot, double frequency, double gain = 0.0)
    {
        return QPoint(int(plot->GetPixelValueFreq(float(frequency))), int(plot->GetPixelValueGain(float(gain))));
    }
    // Sets the caption that carries the on or off state, then the frequency. setText does not run
    // the button's click handling, so the maps need an explicit update afterwards.
    static void Band(QPushButton *button, const QString &text, QelDoubleSpinBox *freq, double frequency)
    {
        button->setText(text);
        freq->setValue(frequency);
    }
    // The parametric page with every band on, band n at n × 100 Hz.
    void ParametricOn()
    {
        // A failed QVERIFY returns from this helper only: the test is marked as failed, but its
        // caller carries on.
        QVERIFY(SubTab(QStringLiteral("Parametric")));
        form().parametricEqualizationEnabledButton->setText(QStringLiteral("Equalization\n Enabled"));
        form().zeph_CS_ParametricEnabled->setText(QStringLiteral("Parametric\n Enabled"));
        for (int n = 1; n <= 10; ++n) {
            Band(window().parametricEnableButtons[n - 1], QString::number(n) + QStringLiteral(" Enabled"),
                 window().parametricFreqBoxes[n - 1], 100.0 * n);
            // Odd bands get 6 dB and even bands -4.5 dB, and every bandwidth differs, from 0.3 for
            // band 1 to 1.2 for band 10, so values stored under the wrong band are noticed.
            window().parametricGainBoxes[n - 1]->setValue(n % 2 ? 6.0 : -4.5);
            window().parametricBandwidthBoxes[n - 1]->setValue(0.1 * (n + 2));
        }
    }
    // The kind is used twice, as the sub-tab's title and as the first line of the switch's
    // caption; the window shows shaping handles only when the two agree.
    void ShapingOn(const QString &kind)
    {
        QVERIFY(SubTab(kind));
        form().yStrelEqualizationEnabled->setText(QStringLiteral("Equalization\n Enabled"));
        form().yStrelBtn->setText(kind + QStringLiteral("\n Enabled"));
        const double freqs[4] = {100, 400, 1600, 6400};
        const double gains[5] = {-6, -3, 2, 4, 8};
        // All four frequencies and five gains are filled for both kinds, although the Quorvel
        // handles use only the first three frequencies and four gains.
        for (int k = 0; k < 4; ++k)
            window().shapingFreqBoxes[k]->setValue(freqs[k]);
        for (int k = 0; k < 5; ++k)
            window().shapingGainBoxes[k]->setValue(gains[k]);
    }
    // Counts from 1 like the handle keys, and reads the box back instead of repeating the number,
    // so any rounding or range limit of the box enters the expectation too.
    double F(int k) { return window().shapingFreqBoxes[k - 1]->value(); }
    double G(int k) { return window().shapingGainBoxes[k - 1]->value(); }
    // Whether a pixel of the given colour lies within two pixels of p.
    static bool ColourNear(const QImage &image, QPoint p, const QColor &colour, int tolerance = 40)
    {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const QColor c = image.pixelColor(p.x() + dx, p.y() + dy);
                if (qAbs(c.red() - colour.red()) < tolerance && qAbs(c.green() - colour.green()) < tolerance
                    && qAbs(c.blue() - colour.blue()) < tolerance)
                    return true;
            }
        return false;
    }
    // A bar's fill at alpha 100 over the plot's black.
    static QColor OverBlack(const QColor &colour)
    {
        return QColor(colour.red() * 100 / 255, colour.green() * 100 / 255, colour.blue() * 100 / 255);
    }
    // The fixed size keeps the plot wide enough for the pixel checks, and waiting for exposure
    // makes sure the layout has a visible window to work on.
    void ShowWindow()
    {
        window().resize(1400, 900);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }

private slots:
    // With the hook in place message boxes are answered with Ok, so none can block the run.
    void initTestCase() { QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; }); }
    void cleanupTestCase()
    {
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook(nullptr);
    }
    // Every data row starts from a new project and a new window, so captions, maps and assignments
    // set by one row do not reach the next.
    void init()
    {
        QVERIFY(ProcessorSettingsFixture::ProjectWithEveryType(1));
        f = std::make_unique<ProcessorSettingsFixture>();
    }
    void cleanup() { f.reset(); }

    void parametricBands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("bands");
        QTest::newRow("networked") << "CIRROX 816" << 10;
        QTest::newRow("zephan") << "Zephan 616" << 10;
        // This type has five bands although the window has ten sets of boxes: keys 6 to 10 must
        // still be in the map, but hidden.
        QTest::newRow("zephan aes") << "Zephan 616 AES" << 5;
        QTest::newRow("orbel") << "Orbel 616" << 10;
    }
    void parametricBands()
    {
        QFETCH(QString, type);
        QFETCH(int, bands);
        QVERIFY(Show(type));
        ParametricOn();
        // Band 3 bypassed, band 2 at the threshold: both hidden, both keep a bandwidth.
        window().parametricEnableButtons[2]->setText(QStringLiteral("3 Bypassed"));
        // 11.9 Hz is the highest frequency tested that still hides a handle; lowestFrequency()
        // shows that 11.95 Hz is already drawn.
        window().parametricFreqBoxes[1]->setValue(11.9);
        window().UpdateNodeMapsBasedOnTabs(true);
        QelPlot *plot = main();
        // The list has one entry for each band the type has, hidden ones included, because it is
        // indexed by band number minus one and a gap would shift the later bands.
        QCOMPARE(plot->bandwidthList.size(), bands);
        for (int n = 1; n <= 10; ++n) {
            const bool shown = n <= bands && n != 2 && n != 3;
            // The default of (1, 1) matches neither a hidden handle nor a missing key's usual (0,
            // 0), so a band left out of the map fails. For example, band 4 is expected at 400 Hz
            // and -4.5 dB, and band 3, being bypassed, at the hidden point.
            QCOMPARE(plot->parametricNodeMap.value(n, QPoint(1, 1)),
                     shown ? At(plot, 100.0 * n, n % 2 ? 6.0 : -4.5) : kHandlesTestHidden);
            if (n <= bands)
                QCOMPARE(plot->bandwidthList.at(n - 1), float(window().parametricBandwidthBoxes[n - 1]->value()));
        }
        QVERIFY(plot->ystrelFreqNodeMap.isEmpty());
        QVERIFY(plot->ystrelGainNodeMap.isEmpty());
    }

    void lowestFrequency_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<bool>("shown");
        QTest::newRow("11.9") << 11.9 << false;
        QTest::newRow("11.95") << 11.95 << true;
        QTest::newRow("12") << 12.0 << true;
        QTest::newRow("10") << 10.0 << false;
    }
    void lowestFrequency()
    {
        QFETCH(double, frequency);
        QFETCH(bool, shown);
        // The development mode is needed for the second half of the test, which uses the low-mid
        // sub-tab.
        QVERIFY(ShowDeveloping(QStringLiteral("CIRROX 816")));
        ParametricOn();
        // Two decimals let the box hold 11.95; with one it would be rounded to a neighbouring
        // tenth and the row would test another frequency.
        window().parametricFreqBoxes[3]->setDecimals(2);
        window().parametricFreqBoxes[3]->setValue(frequency);
        window().UpdateNodeMapsBasedOnTabs(true);
        // Band 4 is even, so ParametricOn() gave it -4.5 dB.
        QCOMPARE(main()->parametricNodeMap.value(4), shown ? At(main(), frequency, -4.5) : kHandlesTestHidden);
        // The low-mid box, on its own tab, follows the same rule.
        QVERIFY(SubTab(QStringLiteral("Low-Mid (APF)")));
        form().EQVRSKBtn->setText(QStringLiteral("Equalization\n Enabled"));
        form().VRSKEnableBtn->setText(QStringLiteral("Enabled"));
        form().VRSKFreq->setDecimals(2);
        form().VRSKFreq->setValue(frequency);
        window().UpdateNodeMapsBasedOnTabs(true);
        QCOMPARE(main()->lowMidNodeMap.value(1), shown ? At(main(), frequency) : kHandlesTestHidden);
    }

    void parametricEmptied_data()
    {
        QTest::addColumn<int>("condition");
        QTest::newRow("multiple view") << 0;
        QTest::newRow("equaliser bypassed") << 1;
        QTest::newRow("parametric bypassed") << 2;
        QTest::newRow("show false") << 3;
        QTest::newRow("other sub-tab") << 4;
    }
    void parametricEmptied()
    {
        QFETCH(int, condition);
        QVERIFY(Show(QStringLiteral("CIRROX 816")));
        ParametricOn();
        window().UpdatenodeMapParametricBasedOnFreqGainValues(true);
        // Proves that the map was full beforehand; without this the empty check at the end could
        // pass on a map that was never filled.
        QCOMPARE(main()->parametricNodeMap.size(), 10);
        bool show = true;
        if (condition == 0)
            form().zeph_CS_MultipleChannelSelect->setChecked(true);
        else if (condition == 1)
            form().parametricEqualizationEnabledButton->setText(QStringLiteral("Equalization\n Bypassed"));
        else if (condition == 2)
            form().zeph_CS_ParametricEnabled->setText(QStringLiteral("Parametric\n Bypassed"));
        else if (condition == 3)
            show = false;
        else
            form().secondwidgetTabs_2->setCurrentIndex(0);
        window().UpdatenodeMapParametricBasedOnFreqGainValues(show);
        QVERIFY(main()->parametricNodeMap.isEmpty());
        QVERIFY(main()->bandwidthList.isEmpty());
    }

    void beamBands_data()
    {
        QTest::addColumn<int>("output");
        QTest::addColumn<bool>("second");
        // Outputs 0 and 1 both use the first beam plot, and output 2 uses the second.
        QTest::newRow("output 0") << 0 << false;
        QTest::newRow("output 1") << 1 << false;
        QTest::newRow("output 2") << 2 << true;
    }
    void beamBands()
    {
        QFETCH(int, output);
        QFETCH(bool, second);
        QVERIFY(Show(QStringLiteral("KOL 64")));
        QelPlot *beam1 = form().beamOutput_1;
        QelPlot *beam2 = form().beamOutput_2;
        // Stale handles on both plots: the one not in use loses its own.
        for (QelPlot *plot : {beam1, beam2}) {
            plot->parametricNodeMap[1] = QPoint(5, 5);
            plot->bandwidthList = {1.0f};
        }
        for (int n = 1; n <= 5; ++n) {
            Band(window().beamParametricEnableButtons[n - 1],
                 QString::number(n) + (n == 4 ? QStringLiteral(" Bypassed") : QStringLiteral(" Enabled")),
                 window().beamParametricFreqBoxes[n - 1], 200.0 * n);
            window().beamParametricGainBoxes[n - 1]->setValue(-2.0 * n);
            window().beamParametricBandwidthBoxes[n - 1]->setValue(0.2 * n);
        }
        // Assigned directly once the boxes are filled, so only the choice of target plot depends
        // on it.
        window().activeChannel = output;
        window().UpdatenodeMapBeamParametricBasedOnFreqGainValues(true);
        QelPlot *target = second ? beam2 : beam1;
        QelPlot *other = second ? beam1 : beam2;
        QVERIFY(other->parametricNodeMap.isEmpty());
        QVERIFY(other->bandwidthList.isEmpty());
        // The map has ten keys although a column array has five beam bands; keys 6 to 10 are
        // present but hidden. The bandwidth list has just the five.
        QCOMPARE(target->parametricNodeMap.size(), 10);
        QCOMPARE(target->bandwidthList.size(), 5);
        for (int n = 1; n <= 10; ++n)
            QCOMPARE(target->parametricNodeMap.value(n),
                     n <= 5 && n != 4 ? At(target, 200.0 * n, -2.0 * n) : kHandlesTestHidden);
        // Band 4 is bypassed and its handle hidden, yet its bandwidth of 0.8 stays at index 3.
        QCOMPARE(target->bandwidthList.at(3), float(window().beamParametricBandwidthBoxes[3]->value()));
        window().UpdatenodeMapBeamParametricBasedOnFreqGainValues(false);
        QVERIFY(beam1->parametricNodeMap.isEmpty());
        QVERIFY(beam1->bandwidthList.isEmpty());
    }

    // For a type that is not a column array the beam update must leave both plots as they are,
    // whether it is asked to show or to hide: the planted point survives both calls, and the other
    // plot gains nothing.
    void beamOtherFamilies()
    {
        QVERIFY(Show(QStringLiteral("CIRROX 816")));
        form().beamOutput_1->parametricNodeMap[1] = QPoint(5, 5);
        window().UpdatenodeMapBeamParametricBasedOnFreqGainValues(true);
        window().UpdatenodeMapBeamParametricBasedOnFreqGainValues(false);
        QCOMPARE(form().beamOutput_1->parametricNodeMap.value(1), QPoint(5, 5));
        QVERIFY(form().beamOutput_2->parametricNodeMap.isEmpty());
    }

    void ystrelHandles()
    {
        QVERIFY(Show(QStringLiteral("CIRROX 816")));
        ShapingOn(QStringLiteral("Ystrel"));
        // A leftover parametric handle, which the update for the shaping page has to remove.
        main()->parametricNodeMap[1] = QPoint(5, 5);
        window().UpdateNodeMapsBasedOnTabs(true);
        QelPlot *plot = main();
        QCOMPARE(plot->ystrelFreqNodeMap.keys(), QList<int>({1, 2, 3, 4}));
        // Frequency handles carry no gain, so they are expected on the 0 dB line.
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(plot->ystrelFreqNodeMap.value(k), At(plot, F(k)));
        // Each row holds a key, a frequency number and a gain number. The gain steps at every
        // frequency, so each has two corners, one per neighbouring band: key 8 is 400 Hz at -3 dB
        // and key 7 is 400 Hz at 2 dB. The order of the pair alternates, with the left band first
        // at F1 and F3 and the right band first at F2 and F4, so keys cannot be worked out by
        // simple counting.
        const int corners[8][3] = {{5, 1, 1}, {6, 1, 2}, {7, 2, 3}, {8, 2, 2},
                                   {9, 3, 3}, {10, 3, 4}, {11, 4, 5}, {12, 4, 4}};
        QCOMPARE(plot->ystrelGainNodeMap.size(), 8);
        for (const auto &c : corners)
            QCOMPARE(plot->ystrelGainNodeMap.value(c[0]), At(plot, F(c[1]), G(c[2])));
        QCOMPARE(plot->ystrelGainHandleStartMap.keys(), QList<int>({13, 14, 15, 16, 17}));
        // A bar's key is its gain number plus 12, and it runs between the frequencies on either
        // side. The outer bars have no frequency on one side and end at 12.5 Hz or 19900 Hz
        // instead.
        QCOMPARE(plot->ystrelGainHandleStartMap.value(13), At(plot, 12.5, G(1)));
        QCOMPARE(plot->ystrelGainHandleEndMap.value(13), At(plot, F(1), G(1)));
        QCOMPARE(plot->ystrelGainHandleStartMap.value(14), At(plot, F(1), G(2)));
        QCOMPARE(plot->ystrelGainHandleEndMap.value(15), At(plot, F(3), G(3)));
        QCOMPARE(plot->ystrelGainHandleEndMap.value(16), At(plot, F(4), G(4)));
        QCOMPARE(plot->ystrelGainHandleStartMap.value(17), At(plot, F(4), G(5)));
        QCOMPARE(plot->ystrelGainHandleEndMap.value(17), At(plot, 19900.0, G(5)));
        QVERIFY(plot->parametricNodeMap.isEmpty());
        // The Quorvel switch text on a Ystrel tab shows nothing.
        form().yStrelBtn->setText(QStringLiteral("Quorvel\n Enabled"));
        window().UpdateNodeMapsBasedOnTabs(true);
        QVERIFY(plot->ystrelFreqNodeMap.isEmpty());
        QVERIFY(plot->ystrelGainHandleStartMap.isEmpty());
    }

    void quorvelHandles_data()
    {
        QTest::addColumn<bool>("midShaping");
        QTest::addColumn<bool>("assigned");
        QTest::newRow("no mid-shaping") << false << true;
        QTest::newRow("mid-shaping on output") << true << true;
        // The array row corrects output 1 but not output 0, which is in view, so output 0 must
        // keep all its handles.
        QTest::newRow("mid-shaping elsewhere") << true << false;
    }
    void quorvelHandles()
    {
        QFETCH(bool, midShaping);
        QFETCH(bool, assigned);
        QelDeviceConfigurationSettings *p = Show(QStringLiteral("Orbel 616"));
        QVERIFY(p && p->getArrayCorrectionListSize() > 0);
        QelProcessorArrayItem *row = p->GetArrayItemAtRow(0);
        row->setIsMidShapeCorrectionEnabled(midShaping);
        row->setAssignmentAt(0, assigned);
        // Keeps the row assigned to some output in every case; only the assignment of the output
        // in view varies.
        row->setAssignmentAt(1, true);
        ShapingOn(QStringLiteral("Quorvel"));
        QCOMPARE(window().activeChannel, 0);
        window().UpdateNodeMapsBasedOnTabs(true);
        QelPlot *plot = main();
        // Handles are withdrawn only if the row has mid-shaping on and is assigned to the output
        // in view. Either condition alone changes nothing.
        const bool taken = midShaping && assigned;
        // Withdrawn handles keep their keys and move to the hidden point, so the key lists are the
        // same in all three rows.
        QCOMPARE(plot->ystrelFreqNodeMap.keys(), QList<int>({1, 2, 3}));
        QCOMPARE(plot->ystrelGainNodeMap.keys(), QList<int>({5, 6, 7, 8, 9, 10}));
        // Quorvel has one frequency and one gain fewer than Ystrel, which leaves three frequency
        // handles, six corners and four bars.
        QCOMPARE(plot->ystrelGainHandleStartMap.keys(), QList<int>({13, 14, 15, 16}));
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(plot->ystrelFreqNodeMap.value(k), taken ? kHandlesTestHidden : At(plot, F(k)));
        QCOMPARE(plot->ystrelGainNodeMap.value(10), taken ? kHandlesTestHidden : At(plot, F(3), G(4)));
        QCOMPARE(plot->ystrelGainNodeMap.value(7), taken ? kHandlesTestHidden : At(plot, F(2), G(3)));
        // Bars 13 to 15 must have both ends hidden when mid-shaping takes over and neither end
        // hidden otherwise; a half-hidden bar fails in both cases.
        for (int k = 13; k <= 15; ++k) {
            QCOMPARE(plot->ystrelGainHandleStartMap.value(k) == kHandlesTestHidden, taken);
            QCOMPARE(plot->ystrelGainHandleEndMap.value(k) == kHandlesTestHidden, taken);
        }
        // The top bar is not affected by mid-shaping, so its ends are compared without regard to
        // the row.
        QCOMPARE(plot->ystrelGainHandleStartMap.value(16), At(plot, F(3), G(4)));
        QCOMPARE(plot->ystrelGainHandleEndMap.value(16), At(plot, 19900.0, G(4)));
        // Ystrel's text on a Quorvel tab: nothing shows.
        form().yStrelBtn->setText(QStringLiteral("Ystrel\n Enabled"));
        window().UpdateNodeMapsBasedOnTabs(true);
        QVERIFY(plot->ystrelGainHandleEndMap.isEmpty());
    }

    void channelSettingsPoints_data()
    {
        QTest::addColumn<bool>("high");
        QTest::addColumn<bool>("low");
        QTest::newRow("both") << true << true;
        QTest::newRow("high pass bypassed") << false << true;
        QTest::newRow("low pass bypassed") << true << false;
    }
    void channelSettingsPoints()
    {
        QFETCH(bool, high);
        QFETCH(bool, low);
        QVERIFY(Show(QStringLiteral("Zephan 616")));
        QVERIFY(SubTab(QStringLiteral("Channel Settings")));
        form().zeph_CS_EqualizationEnabled->setText(QStringLiteral("Equalization\n Enabled"));
        // Despite the control's name, the checked state means that the filter is on and its handle
        // is shown.
        form().zeph_CS_HighPassBypassed->setChecked(high);
        form().zeph_CS_LowPassBypassed->setChecked(low);
        // Below the handles' threshold still places the point: no threshold here.
        form().zeph_CS_HighPassFrequency->setValue(16.0);
        form().zeph_CS_LowPassFrequency->setValue(12000.0);
        window().UpdateNodeMapsBasedOnTabs(true);
        // Key 1 is the high-pass point and key 2 the low-pass point; switching one filter off
        // hides its own point and leaves the other in place.
        QCOMPARE(main()->channelSettingsNodeMap.value(1), high ? At(main(), 16.0) : kHandlesTestHidden);
        QCOMPARE(main()->channelSettingsNodeMap.value(2), low ? At(main(), 12000.0) : kHandlesTestHidden);
        form().zeph_CS_MultipleChannelSelect->setChecked(true);
        window().UpdateNodeMapsBasedOnTabs(true);
        // Viewing several channels at once empties the map altogether, unlike a filter switched
        // off, which leaves a hidden point.
        QVERIFY(main()->channelSettingsNodeMap.isEmpty());
    }

    void allPassPoints()
    {
        QVERIFY(Show(QStringLiteral("CIRROX 816")));
        QVERIFY(SubTab(QStringLiteral("All Pass")));
        QCOMPARE(form().secondwidgetTabs_2->currentIndex(), 3);
        form().eqEnableAllPass_2->setText(QStringLiteral("Equalization\n Enabled"));
        form().allPassEnabledButton->setText(QStringLiteral("All Pass\n Enabled"));
        for (int n = 1; n <= 3; ++n) {
            // The button array is offset from the box arrays: point n has button n but boxes n -
            // 1. Button 2 below therefore belongs to the second point.
            Band(window().allPassEnableButtons[n], QStringLiteral("Enabled"), window().allPassFreqBoxes[n - 1],
                 300.0 * n);
            window().allPassQBoxes[n - 1]->setValue(1.5 * n);
        }
        // A marker under the second point's Q key, set after the boxes are filled. That point is
        // bypassed next and its box holds 3.0, so finding 7.25 afterwards proves that a hidden
        // point does not write its Q.
        main()->qValueMap[5] = 7.25f;
        window().allPassEnableButtons[2]->setText(QStringLiteral("Bypassed"));
        window().UpdateNodeMapsBasedOnTabs(true);
        QCOMPARE(main()->allPassNodeMap.value(1), At(main(), 300.0));
        QCOMPARE(main()->allPassNodeMap.value(2), kHandlesTestHidden);
        QCOMPARE(main()->allPassNodeMap.value(3), At(main(), 900.0));
        // All-pass Q values are stored under the point number plus 3, so points 1 to 3 use keys 4
        // to 6.
        QCOMPARE(main()->qValueMap.value(4), 1.5f);
        QCOMPARE(main()->qValueMap.value(5), 7.25f);
        QCOMPARE(main()->qValueMap.value(6), 4.5f);
        form().allPassEnabledButton->setText(QStringLiteral("All Pass\n Bypassed"));
        window().UpdateNodeMapsBasedOnTabs(true);
        QVERIFY(main()->allPassNodeMap.isEmpty());
    }

    void delayIntegrationPoints_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("networked") << "CIRROX 816";
        QTest::newRow("zephan") << "Zephan 616";
    }
    void delayIntegrationPoints()
    {
        QFETCH(QString, type);
        QVERIFY(ShowDeveloping(type));
        QVERIFY(SubTab(QStringLiteral("Delay Int (APF)")));
        form().eqEnableAllPass->setText(QStringLiteral("Equalization\n Enabled"));
        form().APFEnabledButton->setText(QStringLiteral("APF\n Enabled"));
        for (int n = 1; n <= 14; ++n) {
            // Point 7 is bypassed while the rest are on, which gives one hidden point in the
            // middle of the run.
            Band(window().delayIntApfEnableButtons[n - 1], n == 7 ? QStringLiteral("Bypassed") : QStringLiteral("Enabled"),
                 window().delayIntApfFreqBoxes[n - 1], 50.0 * n);
            window().delayIntApfQBoxes[n - 1]->setValue(0.5 + 0.25 * n);
        }
        // The Q map is shared between sub-tabs and a bypassed point leaves its key untouched, so
        // the map is emptied first to make a missing key meaningful.
        main()->qValueMap.clear();
        window().UpdateNodeMapsBasedOnTabs(true);
        QCOMPARE(main()->delayIntNodeMap.size(), 14);
        for (int n = 1; n <= 14; ++n) {
            QCOMPARE(main()->delayIntNodeMap.value(n), n == 7 ? kHandlesTestHidden : At(main(), 50.0 * n));
            // Delay integration Q values use the point number plus 14, keys 15 to 28. Key 21, for
            // the bypassed point 7, must be absent.
            QCOMPARE(main()->qValueMap.contains(n + 14), n != 7);
        }
        // The last point's Q, 0.5 + 0.25 × 14 = 4.0, is read back from its box so that the
        // comparison includes any rounding there.
        QCOMPARE(main()->qValueMap.value(28), float(window().delayIntApfQBoxes[13]->value()));
        form().APFEnabledButton->setText(QStringLiteral("APF\n Bypassed"));
        window().UpdateNodeMapsBasedOnTabs(true);
        QVERIFY(main()->delayIntNodeMap.isEmpty());
    }

    void lowMidPoint()
    {
        QVERIFY(ShowDeveloping(QStringLiteral("Zephan 616")));
        QVERIFY(SubTab(QStringLiteral("Low-Mid (APF)")));
        form().EQVRSKBtn->setText(QStringLiteral("Equalization\n Enabled"));
        form().VRSKEnableBtn->setText(QStringLiteral("Enabled"));
        form().VRSKFreq->setValue(180.0);
        form().VRSKQ->setValue(2.5);
        window().UpdateNodeMapsBasedOnTabs(true);
        QCOMPARE(main()->lowMidNodeMap.value(1), At(main(), 180.0));
        // The low-mid Q has key 2, which stays clear of the all-pass keys 4 to 6 and the delay
        // integration keys 15 to 28 in the same map.
        QCOMPARE(main()->qValueMap.value(2), 2.5f);
        // Bypassing the point hides it but keeps its key, whereas bypassing the equalisation below
        // removes the key as well.
        form().VRSKEnableBtn->setText(QStringLiteral("Bypassed"));
        window().UpdateNodeMapsBasedOnTabs(true);
        QCOMPARE(main()->lowMidNodeMap.value(1), kHandlesTestHidden);
        // Equalisation bypassed: the point goes.
        form().EQVRSKBtn->setText(QStringLiteral("Equalization\n Bypassed"));
        window().UpdateNodeMapsBasedOnTabs(true);
        QVERIFY(main()->lowMidNodeMap.isEmpty());
    }

    // On screen: the filter bars stand at the columns the axes give, the
    // parametric squares at their band points; a hidden one is not drawn.
    void handlesByPixels()
    {
        QVERIFY(Show(QStringLiteral("CIRROX 816")));
        ShowWindow();
        // The output-processing page, where the main plot is laid out.
        QTabWidget *pages = form().deviceConfigTabWidget;
        // The page is looked up by its title, so the test does not depend on the order of the
        // tabs.
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == QLatin1String("Output Processing"))
                pages->setCurrentIndex(i);
        QVERIFY(SubTab(QStringLiteral("Channel Settings")));
        QTest::qWait(50);
        window().PlotParametricEq(window().deviceSettings->getOutputProcessing()->GetChannelAt(0), 0);
        // Guards the pixel checks: on a plot that has not been laid out the columns would lie too
        // close together to tell the bars apart.
        QVERIFY(main()->GetViewPort().width() > 300);
        form().zeph_CS_EqualizationEnabled->setText(QStringLiteral("Equalization\n Enabled"));
        form().zeph_CS_HighPassBypassed->setChecked(true);
        // The low-pass filter is off, so the same image gives one bar that must be drawn and one
        // that must not.
        form().zeph_CS_LowPassBypassed->setChecked(false);
        form().zeph_CS_HighPassFrequency->setValue(100.0);
        form().zeph_CS_LowPassFrequency->setValue(8000.0);
        // The sub-tab's layout settles the plot's size before the handles are placed.
        QTest::qWait(50);
        window().UpdateNodeMapsBasedOnTabs(true);
        QImage image = main()->grab().toImage();
        // The result of saving is not checked, so a temporary folder that cannot be written does
        // not fail the test.
        image.save(QDir::tempPath() + QStringLiteral("/keld_handles_channel.png"));
        const int high = int(main()->GetPixelValueFreq(100.0f));
        const int low = int(main()->GetPixelValueFreq(8000.0f));
        // Samples 30 pixels above the 0 dB line; rows grow downwards, hence the minus.
        const int middle = int(main()->GetPixelValueGain(0.0f)) - 30;
        QVERIFY(ColourNear(image, QPoint(high, middle), OverBlack(QelPlot::HighPassBarColour), 20));
        QVERIFY(!ColourNear(image, QPoint(low, middle), OverBlack(QelPlot::LowPassBarColour), 20));
        // 40 pixels to the side the colour must be gone, which shows that the match above came
        // from a narrow bar and not from the background.
        QVERIFY(!ColourNear(image, QPoint(high + 40, middle), OverBlack(QelPlot::HighPassBarColour), 20));

        // Also switches to the parametric sub-tab, so the filter bar found above has to disappear
        // from the next image.
        ParametricOn();
        window().parametricEnableButtons[4]->setText(QStringLiteral("5 Bypassed"));
        QTest::qWait(50);
        window().UpdateNodeMapsBasedOnTabs(true);
        image = main()->grab().toImage();
        image.save(QDir::tempPath() + QStringLiteral("/keld_handles_parametric.png"));
        // The square's white outline 7 pixels left of the band point.
        const auto outlined = [&](int band) {
            const QPoint p = At(main(), 100.0 * band, band % 2 ? 6.0 : -4.5);
            int white = 0;
            for (int dy = -5; dy <= 5; ++dy) {
                const QColor c = image.pixelColor(p.x() - 7, p.y() + dy);
                white += (c.red() > 200 && c.green() > 200 && c.blue() > 200) ? 1 : 0;
            }
            return white >= 8;
        };
        QVERIFY(outlined(3));
        QVERIFY(outlined(7));
        // Band 5 is bypassed, so nothing may be outlined at 500 Hz and 6 dB, where its square
        // would otherwise be.
        QVERIFY(!outlined(5));
        QVERIFY(!ColourNear(image, QPoint(high, middle), OverBlack(QelPlot::HighPassBarColour), 20));
    }

    // The Quorvel bars and corners on screen; with mid-shaping on the output
    // in view only the top bar is drawn.
    void quorvelByPixels_data()
    {
        QTest::addColumn<bool>("midShaping");
        QTest::newRow("free") << false;
        QTest::newRow("mid-shaping") << true;
    }
    void quorvelByPixels()
    {
        QFETCH(bool, midShaping);
        QelDeviceConfigurationSettings *p = Show(QStringLiteral("Orbel 616"));
        QVERIFY(p && p->getArrayCorrectionListSize() > 0);
        // The row is assigned to output 0, the one plotted below, so midShaping alone decides
        // whether the lower handles are drawn.
        p->GetArrayItemAtRow(0)->setIsMidShapeCorrectionEnabled(midShaping);
        p->GetArrayItemAtRow(0)->setAssignmentAt(0, true);
        ShowWindow();
        QTabWidget *pages = form().deviceConfigTabWidget;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == QLatin1String("Output Processing"))
                pages->setCurrentIndex(i);
        // Called after the page is chosen and the window shown; the wait that follows lets the
        // layout settle before the plot is measured.
        ShapingOn(QStringLiteral("Quorvel"));
        QTest::qWait(50);
        window().PlotParametricEq(p->getOutputProcessing()->GetChannelAt(0), 0);
        QVERIFY(main()->GetViewPort().width() > 300);
        window().UpdateNodeMapsBasedOnTabs(true);
        const QImage image = main()->grab().toImage();
        image.save(QDir::tempPath() + QStringLiteral("/keld_handles_quorvel.png"));
        const QColor bar = OverBlack(PlotHandleNode::GainHandleColour);
        // Bar 16 halfway between F3 and 19900 Hz at G4; bar 14 halfway between F1 and F2 at G2.
        const QPoint top((At(main(), F(3), G(4)).x() + At(main(), 19900.0, G(4)).x()) / 2, At(main(), F(3), G(4)).y());
        const QPoint second((At(main(), F(1), G(2)).x() + At(main(), F(2), G(2)).x()) / 2, At(main(), F(1), G(2)).y());
        QVERIFY(ColourNear(image, top, bar, 20));
        // Expects the bar exactly when mid-shaping is off, so one line checks both that it is
        // drawn and that it is absent.
        QCOMPARE(ColourNear(image, second, bar, 20), !midShaping);
        // The corner square of key 7 (F2, G3): its magenta outline 7 pixels left of the point.
        const QPoint corner = At(main(), F(2), G(3)) - QPoint(7, 0);
        QCOMPARE(ColourNear(image, corner, QColor(Qt::magenta), 40), !midShaping);
        // The red frequency bar of F1 a little above the baseline.
        const QPoint f1 = At(main(), F(1), 9.0);
        QCOMPARE(ColourNear(image, f1, OverBlack(QelPlot::ShapingBarColour), 20), !midShaping);
    }
};

QTEST_MAIN(TestProcessorSettingsHandles)
#include "tst_processor_settings_handles.moc"
