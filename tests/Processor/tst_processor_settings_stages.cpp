// The response stages of the processor window's outputs, checked against the
// section formulas over every family: the outputs one computation covers
// (the group of four, missing outputs), the inputs each stage gathers and
// its unity rules, the filter-type table, slope codes, the atmospheric gain
// factor, the delay-integration presets and defaults with their polarity,
// the array-correction shaping with its mid-shaping takeover and release and
// two enabled rows keeping both corrections, the filter tables of the product
// definition, the plots a whole chain leaves, and the response plots by pixels.
#include "ProcessorSettingsFixture.h"

#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Plots/QelPlot.h"
#include "Plots/QelPlotAxis.h"
#include "Plots/QelPlotTrace.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelPQ44Section.h"
#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorArrayItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Processor/QelVRSKAllPassSettings.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <complex>

namespace {

using StagesComplex = std::complex<double>;

// The comparison is exact because a bypassed stage is filled with literal ones. A stage that is
// computed and merely comes out flat differs by rounding and is checked with a tolerance instead.
// An empty stage is not unity, since its size is wrong.
bool StagesIsUnity(const QVector<StagesComplex> &stage)
{
    if (stage.size() != QelCalculation::axisPointCount)
        return false;
    for (const StagesComplex &v : stage)
        if (v != StagesComplex(1.0, 0.0))
            return false;
    return true;
}

// b is the reference. The tolerance is relative above magnitude 1 and absolute below it: with the
// default, a reference of 4 allows a difference of 4e-9 and one of 0.01 still allows 1e-9.
// Different sizes never match.
bool StagesSame(const QVector<StagesComplex> &a, const QVector<StagesComplex> &b, double tolerance = 1e-9)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (std::abs(a.at(i) - b.at(i)) > tolerance * std::max(1.0, std::abs(b.at(i))))
            return false;
    return true;
}

// Product of the parametric sections at the exact axis.
QVector<StagesComplex> StagesParametric(const QVector<float> &f, const QVector<float> &bw, const QVector<float> &g)
{
    // The length of f decides the number of sections, so bw and g must be at least as long. Empty
    // lists give ones along the whole axis.
    QVector<StagesComplex> out;
    for (int k = 0; k < QelCalculation::axisPointCount; ++k) {
        StagesComplex r(1.0, 0.0);
        for (int i = 0; i < f.size(); ++i)
            r *= ComputePQ44WithFrequcies(double(f[i]), double(bw[i]), double(g[i]), QelCalculation::ExactAxisFrequency(k));
        out.append(r);
    }
    return out;
}

// The four-band shelving G0 LP0 + G1 HP0 LP1 + G2 HP0 HP1 LP2 + G3 HP0 HP1 HP2
// at the rounded axis.
QVector<StagesComplex> StagesShelving(const float g[4], const float f[3])
{
    // This reference takes the rounded axis, the parametric one above the exact axis. Mixing the
    // two up would shift each point by the rounding and break the tight comparison.
    const QVector<float> &axis = QelCalculation::GetInstance()->frequencyVector;
    QVector<StagesComplex> out;
    for (float x : axis) {
        // Each section is first order: lp = w / (w + s) and hp = 1 - lp, so a pair adds up to 1.
        // With four gains of 0 dB the sum telescopes to 1 at any frequency. Far below f[0], lp[0]
        // nears 1 and the result nears G[0]; far above f[2] it nears G[3].
        const StagesComplex s(0.0, 2.0 * M_PI * double(x));
        StagesComplex lp[3];
        StagesComplex hp[3];
        for (int k = 0; k < 3; ++k) {
            const double w = 2.0 * M_PI * double(f[k]);
            lp[k] = w / (w + s);
            hp[k] = 1.0 - lp[k];
        }
        double G[4];
        // Decibels to amplitude: 0 dB gives 1, -20 dB gives 0.1.
        for (int k = 0; k < 4; ++k)
            G[k] = std::pow(10.0, double(g[k]) / 20.0);
        out.append(G[0] * lp[0] + G[1] * hp[0] * lp[1] + G[2] * hp[0] * hp[1] * lp[2] +
                   G[3] * hp[0] * hp[1] * hp[2]);
    }
    return out;
}

} // namespace

class TestProcessorSettingsStages : public QObject
{
    Q_OBJECT

    QelProject *project = nullptr;
    // Owns the window for one test; init() makes it anew after the project, and cleanup() destroys
    // it.
    std::unique_ptr<ProcessorSettingsFixture> f;

    QelProcessorSettings &window() { return *f->window; }
    // Shows the processor of this type and returns what the window then holds. Calling it again
    // for another type changes which processor the window's Compute calls work on.
    QelDeviceConfigurationSettings *Show(const QString &type)
    {
        window().AddSignalProcessor(ProcessorSettingsFixture::NameFor(type));
        return window().deviceSettings;
    }
    static QelOutputChannel *Output(QelDeviceConfigurationSettings *p, int o)
    {
        return p->getOutputProcessing()->GetChannelAt(o);
    }
    // Gives the ten bands distinct values, so a swapped or skipped band changes the response. It
    // also switches on both the parametric stage and the equalisation as a whole; with either off
    // the stage would be unity.
    static void EveryBand(QelOutputChannel *channel)
    {
        QelProcessorParametricSettings *p = channel->getParametricSettings();
        for (int j = 0; j < 10; ++j) {
            p->setEnableAt(j, true);
            p->setFrequencyAt(j, 100.0f * float(j + 1));
            p->setBandWidthAt(j, 0.5f + 0.1f * float(j));
            // Even bands boost and odd bands cut, drifting by 0.25 dB a band: 4, -2.75, 4.5, -2.25
            // and so on.
            p->setGainAt(j, (j % 2 ? -3.0f : 4.0f) + float(j) * 0.25f);
        }
        channel->setIsParametericEnabled(true);
        channel->setIsEqualisationEnabled(true);
    }

private slots:
    void initTestCase()
    {
        // Answers a message box at once, so none can hold up the run.
        QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    }
    void cleanupTestCase()
    {
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook(nullptr);
    }
    void init()
    {
        project = ProcessorSettingsFixture::ProjectWithEveryType(1);
        QVERIFY(project);
        f = std::make_unique<ProcessorSettingsFixture>();
        // The helpers above compare against axisPointCount and walk frequencyVector, so the two
        // must agree before a test relies on them.
        QCOMPARE(QelCalculation::GetInstance()->frequencyVector.size(), QelCalculation::axisPointCount);
    }
    void cleanup() { f.reset(); }

    // For the Butterworth and Linkwitz-Riley texts the high-pass code is the low-pass code plus
    // 12: 1 and 13, 4 and 16, 10 and 22. The second-order and elliptical texts have a high-pass
    // code alone, and 0 stands for no match.
    void filterTypeTable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::newRow("2nd") << "2nd Order" << 11 << 0;
        QTest::newRow("ell") << "Elliptical" << 12 << 0;
        QTest::newRow("2nd hp") << "2nd Order High Pass" << 11 << 0;
        QTest::newRow("ell hp") << "Elliptical High Pass" << 12 << 0;
        QTest::newRow("lp") << "Low Pass" << 0 << 0;
        QTest::newRow("bw6") << "Butterworth 6 dB/oct" << 13 << 1;
        QTest::newRow("bw12") << "Butterworth 12 dB/oct" << 14 << 2;
        QTest::newRow("bw18") << "Butterworth 18 dB/oct" << 15 << 3;
        QTest::newRow("bw24") << "Butterworth 24 dB/oct" << 16 << 4;
        QTest::newRow("bw48") << "Butterworth 48 dB/oct" << 20 << 8;
        QTest::newRow("lr12") << "Linkwitz-Riley 12 dB/oct" << 21 << 9;
        QTest::newRow("lr24") << "Linkwitz-Riley 24 dB/oct" << 22 << 10;
        // The match is case-sensitive, so the lower-case spelling falls through to 0 like an
        // unknown name.
        QTest::newRow("case") << "butterworth 6 dB/oct" << 0 << 0;
        QTest::newRow("other") << "Bessel" << 0 << 0;
    }
    void filterTypeTable()
    {
        QFETCH(QString, text);
        QFETCH(int, high);
        QFETCH(int, low);
        QCOMPARE(QelProcessorSettings::HighPassLowPassEnumType(text, true), high);
        QCOMPARE(QelProcessorSettings::HighPassLowPassEnumType(text, false), low);
    }

    void parametricBandsByFamily_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("bands");
        // The column-array types and one Zephan type use five bands, the others ten. EveryBand()
        // sets ten regardless, so on a five-band type bands 5 to 9 are enabled but must not enter
        // the response.
        for (const QString &type : ProcessorSettingsFixture::Types())
            QTest::newRow(qPrintable(type))
                << type << ((type.startsWith("KOL") || type == QLatin1String("Zephan 616 AES")) ? 5 : 10);
    }
    void parametricBandsByFamily()
    {
        QFETCH(QString, type);
        QFETCH(int, bands);
        QelDeviceConfigurationSettings *p = Show(type);
        QVERIFY(p);
        QelOutputChannel *channel = Output(p, 0);
        EveryBand(channel);
        // One band in the middle is off, so the stage must skip it and still take the bands after
        // it.
        channel->getParametricSettings()->setEnableAt(1, false);
        window().ComputePQ44(0);
        QVector<float> fr, bw, g;
        const QelProcessorParametricSettings *s = channel->getParametricSettings();
        for (int j = 0; j < bands; ++j)
            if (j != 1) {
                // The expected lists are gathered band by band from the same settings, leaving out
                // band 1 and stopping at the family's band count.
                fr << s->getFrequencyList()[j];
                bw << s->getBandwidthList()[j];
                g << s->getGainList()[j];
            }
        QVERIFY(StagesSame(channel->parametricResponse, StagesParametric(fr, bw, g)));
        QCOMPARE(channel->magnitudeList.size(), QelCalculation::axisPointCount);

        // Every band off: the stage is empty; parametric off: unity.
        for (int j = 0; j < 10; ++j)
            channel->getParametricSettings()->setEnableAt(j, false);
        window().ComputePQ44(0);
        // Callers have to tell the two cases apart: an enabled stage with no band on is an empty
        // list, while a disabled stage is a full-length list of ones.
        QVERIFY(channel->parametricResponse.isEmpty());
        channel->setIsParametericEnabled(false);
        window().ComputePQ44(0);
        QVERIFY(StagesIsUnity(channel->parametricResponse));
    }

    void equalisationOffMakesUnity_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString &type : ProcessorSettingsFixture::Types())
            QTest::newRow(qPrintable(type)) << type;
    }
    void equalisationOffMakesUnity()
    {
        QFETCH(QString, type);
        QelDeviceConfigurationSettings *p = Show(type);
        QelOutputChannel *channel = Output(p, 0);
        EveryBand(channel);
        // The single stages are switched on one by one, so the unity found below comes from the
        // equalisation switch and not from a stage that was off anyway.
        channel->setIsYstrelEnabled(true);
        channel->setIsAllPassEnabled(true);
        channel->setIsDelayIntAPFEnabled(true);
        QelChannelSettingsItem *s = channel->getChannelSettings();
        s->setIsHighPassEnabled(true);
        s->setIsLowPassEnabled(true);
        s->setAtmosCorrectionDistanceEnabled(true);
        channel->setIsEqualisationEnabled(false);
        // The value 2 is neither unity nor empty. A stage that still holds it afterwards was not
        // written at all.
        const QVector<StagesComplex> garbage(QelCalculation::axisPointCount, StagesComplex(2.0, 0.0));
        channel->parametricResponse = channel->highPassResponse = channel->lowPassResponse = garbage;
        channel->ystrelResponse = channel->quorvelResponse = channel->atmosphericResponse = garbage;
        channel->allPassResponse = channel->delayIntegrationAllPassResponse = garbage;
        channel->vrskAllPassResponse = garbage;
        window().ApplyParametricValues(0);
        QVERIFY(StagesIsUnity(channel->parametricResponse));
        QVERIFY(StagesIsUnity(channel->highPassResponse));
        QVERIFY(StagesIsUnity(channel->lowPassResponse));
        QVERIFY(StagesIsUnity(channel->atmosphericResponse));
        QVERIFY(StagesIsUnity(channel->delayIntegrationAllPassResponse));
        // The Orbel family shapes with the Quorvel stage, the others with the Ystrel stage. The
        // stage a family does not use must keep the filler value.
        const bool orbel = type.startsWith("Orbel");
        QVERIFY(StagesIsUnity(orbel ? channel->quorvelResponse : channel->ystrelResponse));
        QCOMPARE(orbel ? channel->ystrelResponse : channel->quorvelResponse, garbage);
        // The three-band all-pass of the default record has its flags: unity.
        if (!channel->getAllPassSettings()->getIsEnabled().isEmpty())
            QVERIFY(StagesIsUnity(channel->allPassResponse));
        // The Varsk stage only on the Zephan and networked families.
        const bool varsk = type.startsWith("Zephan") || type.startsWith("CIRROX");
        // On the remaining families the stage keeps the filler value 2, so the helper returns
        // false there, as expected.
        QCOMPARE(StagesIsUnity(channel->vrskAllPassResponse), varsk);
    }

    // On the Orbel one filter setting, held in the low-pass fields, serves both directions. Its
    // text decides which response stage it fills.
    void orbelFilterGoesByType_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("toHigh");
        QTest::newRow("low pass") << "Low Pass" << false;
        QTest::newRow("2nd order") << "2nd Order High Pass" << true;
        QTest::newRow("elliptical") << "Elliptical High Pass" << true;
    }
    void orbelFilterGoesByType()
    {
        QFETCH(QString, method);
        QFETCH(bool, toHigh);
        QelOutputChannel *channel = Output(Show("Orbel 616"), 2);
        channel->setIsEqualisationEnabled(true);
        QelChannelSettingsItem *s = channel->getChannelSettings();
        s->setIsLowPassEnabled(true);
        // Two of the three cases put a high-pass name into the low-pass method. With "Elliptical
        // High Pass" the result must land in highPassResponse although the low-pass setters were
        // used.
        s->setLowPassMethod(method);
        s->setLowPassFrequency(800.0f);
        window().ComputeHighLowPass(2);
        const QVector<StagesComplex> &filled = toHigh ? channel->highPassResponse : channel->lowPassResponse;
        const QVector<StagesComplex> &empty = toHigh ? channel->lowPassResponse : channel->highPassResponse;
        QCOMPARE(filled.size(), QelCalculation::axisPointCount);
        QVERIFY(!StagesIsUnity(filled));
        // The stage not chosen is left empty, not filled with ones.
        QVERIFY(empty.isEmpty());
        // A high-pass text the table lacks fills the low-pass stage on others.
        QelOutputChannel *other = Output(Show("CIRROX 816"), 0);
        other->setIsEqualisationEnabled(true);
        other->getChannelSettings()->setIsHighPassEnabled(true);
        other->getChannelSettings()->setHighPassMethod("Bessel");
        other->getChannelSettings()->setIsLowPassEnabled(false);
        // Emptied so that a later write would show.
        other->highPassResponse.clear();
        window().ComputeHighLowPass(0);
        // Type 0 went to the low-pass stage (then made unity, low pass being
        // off): the high-pass stage was not written.
        QVERIFY(StagesIsUnity(other->lowPassResponse));
        QVERIFY(other->highPassResponse.isEmpty());
    }

    // Choosing a processor, then an output, leaves every preview and the
    // output plot with the response a fresh rebuild of its output makes from
    // the stages the fill left, over families with and without the group view.
    void chosenProcessorPlotsShowFinalResponses_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("outputs");
        QTest::newRow("networked") << QStringLiteral("CIRROX 816") << 16;
        QTest::newRow("zephan") << QStringLiteral("Zephan 616") << 16;
        // Only the Orbel's first outputs: its fill leaves the previews past
        // its ninth as they were.
        QTest::newRow("orbel") << QStringLiteral("Orbel 616") << 8;
    }
    void chosenProcessorPlotsShowFinalResponses()
    {
        QFETCH(QString, type);
        QFETCH(int, outputs);
        // Fetched from the project and set up before the window shows it, so the plots depend on
        // what the window's own fill computes; no Compute call of the test helps them.
        QelDeviceConfigurationSettings *p = project->GetProcessorByName(ProcessorSettingsFixture::NameFor(type));
        QVERIFY(p);
        // Each third output gets a response of its own, and those between keep their defaults. A
        // preview that shows its neighbour's curve is then noticed.
        for (int o = 0; o < outputs; o += 3) {
            QelOutputChannel *channel = Output(p, o);
            QVERIFY(channel);
            EveryBand(channel);
            QelChannelSettingsItem *s = channel->getChannelSettings();
            s->setIsHighPassEnabled(true);
            s->setHighPassMethod(QStringLiteral("Butterworth 24 dB/oct"));
            // Output 3 gets 450 Hz and output 6 gets 600 Hz, so the changed outputs differ from
            // one another. The polarity on the next line adds a difference in phase for the odd
            // ones.
            s->setHighPassFrequency(300.0f + 50.0f * float(o));
            s->setIsPolarityNormal(o % 2 == 0);
        }
        QCOMPARE(Show(type), p);
        window().UpdateOutputChannelOnSelect(3);
        // True when the plot's two traces hold exactly the output's current lists. No tolerance is
        // needed, since the values are passed on and not computed again; a missing trace counts as
        // a mismatch.
        auto shows = [](const QelPlot *plot, const QelOutputChannel *channel) {
            const QelPlotTrace *amplitude = plot->GetPlotTrace(QStringLiteral("ProcessorAmplitude"));
            const QelPlotTrace *phase = plot->GetPlotTrace(QStringLiteral("ProcessorPhase"));
            return amplitude && phase && amplitude->GetyValue() == channel->magnitudeList &&
                   phase->GetyValue() == channel->phaseList && amplitude->GetxValue() == channel->frequencyList;
        };
        for (int o = 0; o < outputs; ++o) {
            QelOutputChannel *channel = Output(p, o);
            // The list is copied before the rebuild overwrites it. If the two differ, the fill
            // computed the magnitude before some stage had its last value.
            const QVector<float> filled = channel->magnitudeList;
            window().calculation->UpdateMagnitudeAndPhase(channel);
            QVERIFY2(channel->magnitudeList == filled, qPrintable(QString::number(o)));
            QVERIFY2(shows(window().previewPlots[o], channel), qPrintable(QString::number(o)));
        }
        // The large plot follows the chosen output, 3, not the first one.
        QVERIFY(shows(window().ui->output1_2, Output(p, 3)));
        // The chosen output's stages differ from unity: the check compares
        // real responses.
        QVERIFY(!StagesIsUnity(Output(p, 3)->parametricResponse));
    }

    void groupOfFourAndMissingOutputs()
    {
        QelDeviceConfigurationSettings *p = Show("Zephan 616");
        window().ui->zeph_CS_MultipleChannelSelect->setChecked(true);
        // With equalisation off, computing a stage replaces the filler with ones, so the outputs
        // that were computed can be read off directly.
        const QVector<StagesComplex> garbage(QelCalculation::axisPointCount, StagesComplex(3.0, 0.0));
        for (int o = 0; o < 16; ++o) {
            Output(p, o)->setIsEqualisationEnabled(false);
            Output(p, o)->parametricResponse = garbage;
        }
        // Output 6 lies in the group from 4 to 7, since 6 / 4 * 4 is 4 in integer arithmetic.
        // Asking for one output must compute its whole group and none outside it.
        window().ComputePQ44(6);
        for (int o = 0; o < 16; ++o)
            QCOMPARE(StagesIsUnity(Output(p, o)->parametricResponse), o >= 4 && o <= 7);
        window().ui->zeph_CS_MultipleChannelSelect->setChecked(false);
    }

    void ystrelSlopeCodes()
    {
        QelOutputChannel *channel = Output(Show("CIRROX 816"), 0);
        QelProcessorShapingSettings *s = channel->getShapingSettings();
        // "Unknown" gives 0. The unreadable "bad" gives 3, the same code as the band before it.
        // The codes are not the slope divided by 6: 18 dB/oct is 3, but 48 dB/oct is 7 and not 8.
        s->setSlopeAt(0, "Unknown");
        s->setSlopeAt(1, "18 dB/oct");
        s->setSlopeAt(2, "bad");
        s->setSlopeAt(3, "48 dB/oct");
        channel->setIsYstrelEnabled(true);
        channel->setIsEqualisationEnabled(true);
        window().ComputeYstrel(0);
        QCOMPARE(QelCalculation::GetInstance()->ystrelSlopes, QVector<int>({0, 3, 3, 7}));
        QCOMPARE(QelCalculation::GetInstance()->ystrelGains.size(), int(s->getGainListSize()));
        QCOMPARE(channel->ystrelResponse.size(), QelCalculation::axisPointCount);
    }

    // The percentage text becomes a factor, "50%" giving 0.5. A text that is no number gives 0 and
    // not 1, so the correction gets no gain.
    void atmosphericGainFactor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("factor");
        QTest::newRow("100") << "100%" << 1.0f;
        QTest::newRow("50") << "50%" << 0.5f;
        QTest::newRow("10") << "10%" << 0.1f;
        QTest::newRow("unreadable") << "x%" << 0.0f;
    }
    void atmosphericGainFactor()
    {
        QFETCH(QString, text);
        QFETCH(float, factor);
        QelOutputChannel *channel = Output(Show("Zephan 616"), 0);
        channel->setIsEqualisationEnabled(true);
        QelChannelSettingsItem *s = channel->getChannelSettings();
        s->setAtmosCorrectionDistanceEnabled(true);
        s->setAtmosCorrectionDistance1(60.0f);
        s->setAtmosGainFactor(text);
        window().ComputeAtomosphericCorrection(0);
        QelCalculation *c = QelCalculation::GetInstance();
        QelProjectSettings *settings = project->projectSettings;
        // The same lookup is called with the factor the test expects, so this covers the reading
        // of the text, the settings passed and the bandwidth limit, not the coefficients
        // themselves. Humidity is stored as a percentage and passed as a fraction: 50 becomes 0.5.
        int band = settings->altitude;
        float humidity = settings->relativeHumidity / 100.0f;
        float temperature = settings->temperature;
        float distance = 60.0f;
        QVector<float> fr, bw, g;
        c->findParametricCoefficients(band, humidity, temperature, distance, factor, fr, bw, g);
        // The window limits bandwidths to 2 after the lookup, so a coefficient of 2.6 would be
        // used as 2. The expected list needs the same limit.
        for (float &b : bw)
            b = qMin(b, 2.0f);
        // The calculation object is shared, and its lists still hold the inputs of the last stage
        // computed. They must be read before another Compute call replaces them.
        QCOMPARE(*c->parametricGains, g);
        QCOMPARE(*c->parametricBandwidths, bw);
        if (!fr.isEmpty())
            QVERIFY(StagesSame(channel->atmosphericResponse, StagesParametric(fr, bw, g)));
    }

    void allPassEmptyListKeepsStage()
    {
        QelOutputChannel *channel = Output(Show("Orbel 616"), 0);
        channel->setIsEqualisationEnabled(true);
        channel->setIsAllPassEnabled(true);
        channel->getAllPassSettings()->setIsEnabled({});
        const QVector<StagesComplex> garbage(QelCalculation::axisPointCount, StagesComplex(2.0, 1.0));
        // The filler has an imaginary part as well, so neither ones nor a cleared stage could pass
        // for it.
        channel->allPassResponse = garbage;
        window().ComputeNewAllPass(0);
        QCOMPARE(channel->allPassResponse, garbage);
        // Entry 0 is not a band: band b has its flag at b + 1. Entries 1 and 3 are on and entry 2
        // is off, which gives bands 0 and 2 as the keys below.
        channel->getAllPassSettings()->setIsEnabled({true, true, false, true});
        window().ComputeNewAllPass(0);
        QelCalculation *c = QelCalculation::GetInstance();
        QCOMPARE(c->outputAllPassFrequencies.keys(), QList<int>({0, 2}));
        QCOMPARE(channel->allPassResponse.size(), QelCalculation::axisPointCount);
    }

    void delayIntegrationPresetAndDefaults()
    {
        QelDeviceConfigurationSettings *p = Show("Zephan 616");
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        const QStringList types = definition.ProcessorZephanArrayCorrectionTypes();
        QCOMPARE(types.size(), 7);
        // Output 3 is changed once while output 0 is the active one and once while it is active
        // itself. Its settings must follow both times; the controls are compared in the second
        // round, when they show this output.
        for (int active : {0, 3}) {
            p->getOutputProcessing()->setActiveChannel(active);
            QelOutputChannel *channel = Output(p, 3);
            channel->setIsEqualisationEnabled(true);
            channel->setIsDelayIntAPFEnabled(true);
            window().UpdateDelayIntegrationAPF(types.at(6), 3, true, true, 0);
            const QVector<bool> enabled = channel->getDelayIntSettings()->getIsEnabled();
            int count = 0;
            // Flags 1 to 14 belong to the bands, and flag 0 is left out of the count. value()
            // gives false past the end, so a short list lowers the count instead of crashing.
            for (int b = 1; b <= 14; ++b)
                count += enabled.value(b) ? 1 : 0;
            // Type 6 uses preset 6, which has five bands in use, the same number the table test
            // below expects for it.
            QCOMPARE(count, 5);
            QCOMPARE(channel->getDelayIntSettings()->getFrequency()[0], 3820.0f);
            QCOMPARE(channel->getDelayIntSettings()->getQNode()[4], 7.0f);
            // This type inverts the polarity of the output. The flag is part of the preset's
            // effect and has to be undone when the type changes or the output leaves the row.
            QVERIFY(!channel->getChannelSettings()->getIsDIPolarityNormal());
            QVERIFY(!StagesIsUnity(channel->delayIntegrationAllPassResponse));
            // The five bands in use are the first five, so button 0 is checked and button 5 is the
            // first one that is not.
            if (active == 3) {
                QCOMPARE(window().delayIntApfFreqBoxes[1]->value(), 6610.0f);
                QVERIFY(window().delayIntApfEnableButtons[0]->isChecked());
                QVERIFY(!window().delayIntApfEnableButtons[5]->isChecked());
            }
            // A combination type keeps the polarity normal.
            window().UpdateDelayIntegrationAPF(types.at(2), 3, true, true, 0);
            QVERIFY(channel->getChannelSettings()->getIsDIPolarityNormal());
            QCOMPARE(channel->getDelayIntSettings()->getFrequency()[0], 100.0f);
            QCOMPARE(channel->getDelayIntSettings()->getQNode()[0], 0.6f);
            // Leaving the row: default frequencies, Q 1, all bypassed, normal.
            window().UpdateDelayIntegrationAPF(types.at(6), 3, true, true, 0);
            window().UpdateDelayIntegrationAPF(types.at(6), 3, false, true, 0);
            // Listed by band, not by frequency: the last band's default is 400 Hz, after 5793 Hz.
            // Sorting the list would break the comparison.
            const float defaults[14] = {32, 62, 128, 256, 362, 512, 724, 1024, 1448, 2048, 2806, 4096, 5793, 400};
            for (int b = 0; b < 14; ++b) {
                QCOMPARE(channel->getDelayIntSettings()->getFrequency()[size_t(b)], defaults[b]);
                QCOMPARE(channel->getDelayIntSettings()->getQNode()[size_t(b)], 1.0f);
                QVERIFY(!channel->getDelayIntSettings()->getIsEnabled().value(b + 1));
            }
            QVERIFY(channel->getChannelSettings()->getIsDIPolarityNormal());
            QVERIFY(StagesIsUnity(channel->delayIntegrationAllPassResponse));
        }
        // An unknown type takes preset 0 and leaves the polarity alone.
        QelOutputChannel *channel = Output(p, 5);
        channel->setIsEqualisationEnabled(true);
        // Set to inverted beforehand, because a normal polarity could not show whether the call
        // left it alone or reset it. The preset then in force has one band on, at 50 Hz.
        channel->getChannelSettings()->setIsDIPolarityNormal(false);
        window().UpdateDelayIntegrationAPF("No such array", 5, true, true, 0);
        QVERIFY(!channel->getChannelSettings()->getIsDIPolarityNormal());
        QCOMPARE(channel->getDelayIntSettings()->getFrequency()[0], 50.0f);
        QVERIFY(channel->getDelayIntSettings()->getIsEnabled().value(1));
        QVERIFY(!channel->getDelayIntSettings()->getIsEnabled().value(2));
    }

    void arrayCorrectionShaping()
    {
        QelDeviceConfigurationSettings *p = Show("Orbel 616");
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        const QStringList types = definition.ProcessorOrbelArrayCorrectionTypes();
        QCOMPARE(types.size(), 9);
        QelOutputChannel *channel = Output(p, 0);
        channel->setIsEqualisationEnabled(true);
        // The row's record assigns the output as the calls below say.
        p->GetArrayItemAtRow(0)->setAssignmentAt(0, true);
        // The record has to agree with the flags passed to the calls: outputs are also judged by
        // the rows' records, as the test with two enabled rows shows.
        p->GetArrayItemAtRow(0)->setIsEnabled(true);
        // Size 8 of type 0: -7 dB at 700 Hz, -4 dB at 1800 Hz.
        window().UpdateArrayCorrectionQuorvelFIlter(types.at(0), 8, 0, true, true, 0, false, 0, 0);
        {
            const float g[4] = {-7, -4, 0, 0};
            const float fr[3] = {700, 1800, 8000};
            QVERIFY(StagesSame(channel->arrayCorrectionResponse, StagesShelving(g, fr)));
        }
        // Size 0 is flat; a size past 24 is clamped; an unknown type takes row 0.
        window().UpdateArrayCorrectionQuorvelFIlter(types.at(1), 0, 0, true, true, 0, false, 0, 0);
        // A flat row still goes through the shelving formula, whose sum equals 1 only up to
        // rounding. The exact unity check would be too strict here.
        for (const StagesComplex &v : channel->arrayCorrectionResponse)
            QVERIFY(std::abs(v - StagesComplex(1.0, 0.0)) < 1e-9);
        // 99 must behave as 24, the last size. For type 0 that is -14 dB at 361 Hz and -4 dB at
        // 1000 Hz.
        window().UpdateArrayCorrectionQuorvelFIlter(types.at(0), 99, 0, true, true, 0, false, 0, 0);
        {
            const float g[4] = {-14, -4, 0, 0};
            const float fr[3] = {361, 1000, 8000};
            QVERIFY(StagesSame(channel->arrayCorrectionResponse, StagesShelving(g, fr)));
        }
        // Unassigned: unity, the Quorvel stage left alone.
        const QVector<StagesComplex> garbage(QelCalculation::axisPointCount, StagesComplex(2.0, 0.0));
        channel->quorvelResponse = garbage;
        // Mid-shaping is requested here too, yet with the output unassigned neither the correction
        // nor the takeover may happen.
        window().UpdateArrayCorrectionQuorvelFIlter(types.at(7), 3, 0, false, true, 0, true, -3, -2);
        QVERIFY(StagesIsUnity(channel->arrayCorrectionResponse));
        QCOMPARE(channel->quorvelResponse, garbage);
        // Mid-shaping takes the shaping EQ over, and lets it go.
        window().ui->shapeGain3->setValue(1.5f);
        window().ui->shapeGain4->setValue(-2.5f);
        // The first two shaping gains are the -3 and -2 passed here. Their frequencies, 800 and
        // 4600 Hz, come from the correction's row, and the third frequency is set equal to the
        // second.
        window().UpdateArrayCorrectionQuorvelFIlter(types.at(7), 3, 0, true, true, 0, true, -3, -2);
        {
            const float g[4] = {-11, -8, 0, 0};
            const float fr[3] = {800, 4600, 8000};
            QVERIFY(StagesSame(channel->arrayCorrectionResponse, StagesShelving(g, fr)));
            const float q[4] = {-3, -2, 1.5f, -2.5f};
            const float qf[3] = {800, 4600, 4600};
            QVERIFY(StagesSame(channel->quorvelResponse, StagesShelving(q, qf)));
        }
        // During the takeover the boxes holding values set by the array correction are locked,
        // while the fourth gain stays open to the user.
        QVERIFY(!window().ui->shapeGain1->isEnabled());
        QVERIFY(!window().ui->shapeFreq3->isEnabled());
        QVERIFY(window().ui->shapeGain4->isEnabled());
        window().UpdateArrayCorrectionQuorvelFIlter(types.at(7), 3, 0, true, true, 0, false, -3, -2);
        // The release flattens the whole stage, including the gains 1.5 and -2.5 set by hand
        // above. It is computed flat, hence the tolerance.
        for (const StagesComplex &v : channel->quorvelResponse)
            QVERIFY(std::abs(v - StagesComplex(1.0, 0.0)) < 1e-9);
        QVERIFY(window().ui->shapeGain1->isEnabled());
        // A non-mid-shaping type never touches the Quorvel stage.
        channel->quorvelResponse = garbage;
        // Mid-shaping is asked for with a type that does not offer it. The type decides, and the
        // request is ignored.
        window().UpdateArrayCorrectionQuorvelFIlter(types.at(2), 5, 0, true, true, 0, true, -3, -2);
        QCOMPARE(channel->quorvelResponse, garbage);
    }

    void twoEnabledRowsKeepBothCorrections()
    {
        QelDeviceConfigurationSettings *p = Show("Orbel 616");
        const QStringList types = QelProductDefinition::BuiltIn().ProcessorOrbelArrayCorrectionTypes();
        QelProcessorArrayItem *row0 = p->GetArrayItemAtRow(0);
        QelProcessorArrayItem *row1 = p->GetArrayItemAtRow(1);
        QVERIFY(row0 && row1);
        // Each row is enabled and given an output of its own in the records, because an update of
        // one row looks at the other rows too.
        row0->setIsEnabled(true);
        row0->setAssignmentAt(0, true);
        row1->setIsEnabled(true);
        row1->setAssignmentAt(1, true);
        Output(p, 0)->setIsEqualisationEnabled(true);
        Output(p, 1)->setIsEqualisationEnabled(true);
        window().UpdateArrayCorrectionQuorvelFIlter(types.at(1), 10, 1, true, true, 1, false, 0, 0);
        // A copy taken before row 0 is updated. The list must be identical afterwards: the update
        // may not reset outputs that another enabled row holds.
        const QVector<StagesComplex> second = Output(p, 1)->arrayCorrectionResponse;
        QVERIFY(!StagesIsUnity(second));
        window().UpdateArrayCorrectionQuorvelFIlter(types.at(0), 8, 0, true, true, 0, false, 0, 0);
        QCOMPARE(Output(p, 1)->arrayCorrectionResponse, second);
        // A row that goes bypassed gives its outputs back.
        row1->setIsEnabled(false);
        // Only the record of row 1 has changed, and the call is for row 0. That output 1 becomes
        // unity here shows that an update goes through the other rows as well.
        window().UpdateArrayCorrectionQuorvelFIlter(types.at(0), 8, 0, true, true, 0, false, 0, 0);
        QVERIFY(StagesIsUnity(Output(p, 1)->arrayCorrectionResponse));
    }

    void filterTablesOfTheDefinition()
    {
        const QelProductDefinition &d = QelProductDefinition::BuiltIn();
        QCOMPARE(d.processorDelayIntegrationPresets.size(), 7);
        // Bands in use per preset. Preset 1 has none, so choosing it bypasses the fourteen bands.
        const int active[7] = {1, 0, 1, 10, 10, 13, 5};
        for (int i = 0; i < 7; ++i) {
            const auto &preset = d.processorDelayIntegrationPresets.at(i);
            QCOMPARE(preset.size(), 14);
            int count = 0;
            for (const auto &band : preset) {
                // A bypassed band still holds a usable frequency and a Q of 1, not zeros.
                if (band.bypassed) {
                    QVERIFY(band.frequency == 100.0f || band.frequency == 400.0f);
                    QCOMPARE(band.q, 1.0f);
                } else {
                    ++count;
                    if (i >= 3 && i <= 5) {
                        QVERIFY(band.frequency >= 1900.0f && band.frequency <= 15650.0f);
                        QVERIFY(band.q >= 0.7f && band.q <= 10.0f);
                    }
                }
            }
            QCOMPARE(count, active[i]);
        }
        // Nine types of 25 sizes each, 0 to 24, stored one after the other: type t and size s are
        // at 25 * t + s, so type 8 and size 13 are at 213. Adding a type or a size changes this
        // arithmetic everywhere it is used.
        QCOMPARE(d.processorArrayCorrectionShaping.size(), 225);
        for (int t = 0; t < 9; ++t)
            for (int s = 0; s < 25; ++s) {
                const QVector<float> row = d.processorArrayCorrectionShaping.at(25 * t + s);
                QCOMPARE(row.size(), 7);
                // Gains and frequencies alternate: gain, frequency, gain, frequency, gain,
                // frequency, gain. Entries 4 and 6 are the upper two gains, 0 dB in the whole
                // table, and entry 5 is the last frequency, 8000 Hz.
                QCOMPARE(row.at(4), 0.0f);
                QCOMPARE(row.at(5), 8000.0f);
                QCOMPARE(row.at(6), 0.0f);
                // Types 0 to 5 start flat at size 0 and cut more, or at least no less, with each
                // size, down to between -11.5 and -15 dB at size 24. Types 6 to 8 are left out of
                // these rules.
                if (t < 6 && s == 0) {
                    QCOMPARE(row.at(0), 0.0f);
                    QCOMPARE(row.at(2), 0.0f);
                }
                if (t < 6 && s == 24)
                    QVERIFY(row.at(0) <= -11.5f && row.at(0) >= -15.0f);
                if (t < 6 && s > 0)
                    QVERIFY(row.at(0) <= d.processorArrayCorrectionShaping.at(25 * t + s - 1).at(0));
                // Types 2 and 4 repeat type 0, whose rows are the first 25 of the table.
                if (t == 2 || t == 4)
                    QCOMPARE(row, d.processorArrayCorrectionShaping.at(s));
            }
        QCOMPARE(d.ArrayCorrectionShapingRow(d.ProcessorOrbelArrayCorrectionTypes().at(0), 1),
                 QVector<float>({-0.5f, 240, 0, 1000, 0, 8000, 0}));
        QCOMPARE(d.ArrayCorrectionShapingRow(d.ProcessorOrbelArrayCorrectionTypes().at(8), 13),
                 QVector<float>({-14, 800, -8, 4600, 0, 8000, 0}));
        // An unknown type gives row 0 whatever the size, not row 9. A negative size is raised to
        // 0, so type 6 with -4 is row 25 * 6 = 150.
        QCOMPARE(d.ArrayCorrectionShapingRow(QStringLiteral("Unknown"), 9), d.processorArrayCorrectionShaping.at(0));
        QCOMPARE(d.ArrayCorrectionShapingRow(d.ProcessorOrbelArrayCorrectionTypes().at(6), -4),
                 d.processorArrayCorrectionShaping.at(150));
    }

    void chainShowsItsLastResponse_data()
    {
        QTest::addColumn<bool>("multiple");
        QTest::newRow("single view") << false;
        QTest::newRow("group of four") << true;
    }

    // The whole chain of an output, run with the window shown: each plot of
    // its view ends with the traces of the output's final response and the
    // picture an immediate draw of them makes, although stages after the
    // first change the response. The pictures are made unlike any drawing
    // first, so a plot left undrawn cannot pass.
    void chainShowsItsLastResponse()
    {
        QFETCH(bool, multiple);
        QelDeviceConfigurationSettings *p = Show("CIRROX 816");
        window().resize(1400, 900);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        // The output-processing page in front, as its button brings it.
        QTest::mouseClick(window().ui->opProcessingButton, Qt::LeftButton);
        if (multiple)
            QTest::mouseClick(window().ui->zeph_CS_MultipleChannelSelect, Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(window().ui->zeph_CS_MultipleChannelSelect->isChecked(), multiple);
        QVERIFY(window().ui->output1_2->isVisible());
        // A plot that has not been laid out yet would make the picture comparisons meaningless, so
        // a real width is required first.
        QVERIFY(window().ui->output1_2->width() > 300);
        const int outputs = multiple ? 4 : 1;
        for (int o = 0; o < outputs; ++o) {
            QelOutputChannel *channel = Output(p, o);
            EveryBand(channel);
            // A stage after the parametric one changes the response again.
            QelChannelSettingsItem *s = channel->getChannelSettings();
            s->setIsHighPassEnabled(true);
            s->setHighPassMethod(QStringLiteral("Butterworth 24 dB/oct"));
            // EveryBand() gives the outputs the same bands, so this frequency, from 400 Hz for
            // output 0 to 700 Hz for output 3, is what sets them apart. Without it the search
            // below could match a plot to the wrong output.
            s->setHighPassFrequency(400.0f + 100.0f * float(o));
        }
        p->getOutputProcessing()->setActiveChannel(0);
        QVector<QelPlot *> plots{window().ui->output1_2};
        if (multiple)
            plots = {window().ui->output1_2, window().ui->output2_2, window().ui->output3_2, window().ui->output4_2};
        for (QelPlot *plot : plots) {
            QVERIFY(plot->isVisible());
            plot->plotPixmap.fill(Qt::magenta);
        }
        const QImage magenta = plots.first()->plotPixmap.toImage();

        window().ApplyParametricValues(0);
        QVERIFY(!StagesIsUnity(Output(p, 0)->highPassResponse));
        QVector<QImage> drawn;
        for (int i = 0; i < plots.size(); ++i) {
            QelPlot *plot = plots.at(i);
            // The plot of output i (the group's plots follow the outputs' order).
            const QelOutputChannel *channel = nullptr;
            const QelPlotTrace *amplitude = plot->GetPlotTrace(QStringLiteral("ProcessorAmplitude"));
            QVERIFY2(amplitude, qPrintable(QString::number(i)));
            // The output is found by its data, since the magnitude lists differ. A plot left with
            // the parametric stage alone equals none of them and fails the check after the loop.
            for (int o = 0; o < outputs && !channel; ++o)
                if (amplitude->GetyValue() == Output(p, o)->magnitudeList)
                    channel = Output(p, o);
            QVERIFY2(channel, qPrintable(QStringLiteral("plot %1 shows no output's final response").arg(i)));
            const QImage picture = plot->plotPixmap.toImage();
            QVERIFY2(picture != magenta, qPrintable(QStringLiteral("plot %1 not drawn").arg(i)));
            // Kept before the immediate draws below overwrite the plots' pixmaps.
            drawn.append(picture);
        }
        // The pictures an immediate draw of those traces makes.
        for (int i = 0; i < plots.size(); ++i) {
            // Given no target, DrawPlot() draws into the plot's own pixmap, which can then be
            // compared pixel by pixel with the kept picture.
            plots.at(i)->DrawPlot(QPoint(0, 0), QString(), false, nullptr, 1.0f);
            QVERIFY2(plots.at(i)->plotPixmap.toImage() == drawn.at(i), qPrintable(QString::number(i)));
        }
        // The first stage's picture differs: the parametric stage alone
        // shown is not what the chain leaves.
        Output(p, 0)->highPassResponse = QVector<StagesComplex>(QelCalculation::axisPointCount, StagesComplex(1.0, 0.0));
        window().ComputePQ44(0);
        QVERIFY(window().ui->output1_2->plotPixmap.toImage() != drawn.first());
        window().ui->zeph_CS_MultipleChannelSelect->setChecked(false);
    }

    // The output plot and the previews draw at their next paint, the output
    // plot hidden with its page when the page shows again: changes made
    // between two paints, or while the page is hidden, show in the grabbed
    // picture as the picture an immediate draw of the last traces makes,
    // never as that of an earlier change or of the picture before.
    void changesBetweenPaintsAndWhileHiddenAreDrawn()
    {
        QelDeviceConfigurationSettings *p = Show("CIRROX 816");
        window().resize(1400, 900);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        QTest::mouseClick(window().ui->opProcessingButton, Qt::LeftButton);
        QelPlot *plot = window().ui->output1_2;
        QelPlot *preview = window().previewPlots[0];
        QVERIFY(plot->isVisible() && !preview->isVisible());
        // The draw owed from showing the window has to be done first; a pending draw found later
        // then comes from a change made by the test.
        QTRY_VERIFY(!plot->IsDrawPending());
        // grab() makes the widget paint itself, which carries out a pending draw as a normal paint
        // would. Both helpers convert to RGB32, so the pictures are compared without their alpha
        // channel.
        const auto grabbed = [](QelPlot *shown) {
            return shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        // Draws the current traces into a pixmap of its own and leaves the plot's picture alone,
        // so it can serve as a reference at any moment.
        const auto immediate = [](QelPlot *drawn) {
            QPixmap target(drawn->size());
            drawn->DrawPlot(QPoint(0, 0), QString(), false, &target, 1.0f);
            return target.toImage().convertToFormat(QImage::Format_RGB32);
        };
        QelOutputChannel *channel = Output(p, 0);
        // The offset replaces EveryBand()'s gains: 2 gives bands of 6 and -1 dB, -4 gives 0 and -7
        // dB, 6 gives 10 and 3 dB. The curves lie far enough apart for the pictures to differ.
        const auto change = [&](float gainOffset) {
            EveryBand(channel);
            for (int j = 0; j < 10; ++j)
                channel->getParametricSettings()->setGainAt(j, (j % 2 ? -3.0f : 4.0f) + gainOffset);
            window().ApplyParametricValues(0);
        };
        const QImage flat = grabbed(plot);

        change(2.0f);
        QVERIFY(plot->IsDrawPending());
        const QImage first = immediate(plot);
        QVERIFY(first != flat);
        // A second change with no paint in between. The grab that follows must show this one and
        // not the first.
        change(-4.0f);
        QVERIFY(plot->IsDrawPending());
        const QImage second = grabbed(plot);
        QVERIFY(!plot->IsDrawPending());
        QCOMPARE(second, immediate(plot));
        QVERIFY(second != first && second != flat);

        // The overview in front: the output plot waits for its page, the
        // shown preview for its paint.
        QTest::mouseClick(window().ui->deviceOverviewButton, Qt::LeftButton);
        QVERIFY(!plot->isVisible() && preview->isVisible());
        QTRY_VERIFY(!preview->IsDrawPending());
        const QImage previewBefore = grabbed(preview);
        change(6.0f);
        QVERIFY(plot->IsDrawPending() && preview->IsDrawPending());
        // Painting the preview settles the preview's draw alone; the output plot, still hidden,
        // must go on waiting.
        const QImage previewAfter = grabbed(preview);
        QCOMPARE(previewAfter, immediate(preview));
        QVERIFY(previewAfter != previewBefore);
        QVERIFY(plot->IsDrawPending());
        QTest::mouseClick(window().ui->opProcessingButton, Qt::LeftButton);
        QVERIFY(plot->isVisible());
        // Showing the page only queues a paint, so the event loop has to run before the pending
        // draw is done.
        QTRY_VERIFY(!plot->IsDrawPending());
        const QImage third = grabbed(plot);
        QCOMPARE(third, immediate(plot));
        QVERIFY(third != second);
    }

    void responsePlotsByPixels()
    {
        QelDeviceConfigurationSettings *p = Show("CIRROX 816");
        QelOutputChannel *channel = Output(p, 0);
        EveryBand(channel);
        window().ApplyParametricValues(0);
        QelPlot *plot = window().ui->output1_2;
        window().resize(1400, 900);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        window().PlotParametricEq(channel, 0);
        QCOMPARE(plot->GetPlotName(), QStringLiteral("ProcessorSetting"));
        QCOMPARE(plot->GetTraceKeys(), QStringList({"ProcessorAmplitude", "ProcessorPhase"}));
        QCOMPARE(plot->GetAxis(3)->getTickValue().size(), 13);
        QCOMPARE(plot->GetAxis(0)->GetTickLabel().last(), QStringLiteral(" 16k"));
        QCOMPARE(plot->GetAxis(3)->GetTickLabel().first(), QString("+180") + QChar(0x00B0));
        const QImage image = plot->grab().toImage();
        // The amplitude trace along the curve at points computed from the axes.
        int hits = 0;
        int tried = 0;
        // Ten points, 100 to 460 in steps of 40, which keeps clear of both ends of the curve.
        for (int i = 100; i < 480; i += 40) {
            const float x = plot->GetPixelValueFreq(channel->frequencyList.at(i));
            const float y = plot->GetPixelValueGain(channel->magnitudeList.at(i));
            ++tried;
            bool hit = false;
            // A point counts as hit when one of the 25 pixels around it has the trace colour. Two
            // pixels each way allow for rounding and line width, and the colour limits for
            // smoothed edges.
            for (int dx = -2; dx <= 2 && !hit; ++dx)
                for (int dy = -2; dy <= 2 && !hit; ++dy) {
                    const QColor c = image.pixelColor(qRound(x) + dx, qRound(y) + dy);
                    hit = qAbs(c.red() - 202) < 30 && qAbs(c.green() - 116) < 30 && c.blue() < 40;
                }
            hits += hit ? 1 : 0;
        }
        QVERIFY2(hits == tried, qPrintable(QString("%1 of %2").arg(hits).arg(tried)));
        // The multiple-channel view: 7 phase ticks, output 6 in the third plot.
        window().ui->zeph_CS_MultipleChannelSelect->setChecked(true);
        // Output 6 is the third of its group of four, since 6 % 4 is 2 counted from 0. It also
        // keeps its own preview, number 6, whatever the view.
        window().PlotParametricEq(Output(p, 6), 6);
        QCOMPARE(window().ui->output3_2->GetAxis(3)->getTickValue().size(), 7);
        QCOMPARE(window().ui->output3_2->GetTraceKeys().size(), 2);
        QCOMPARE(window().previewPlots[6]->GetTraceKeys().size(), 2);
        window().ui->zeph_CS_MultipleChannelSelect->setChecked(false);
        // Column-array: output 3 draws nothing.
        QelDeviceConfigurationSettings *kol = Show("KOL 64");
        // Traces left from showing the processor are removed first, so a count of 0 means the call
        // drew nothing. Output 2, drawn last, must fill both plots, which shows that the plots do
        // work.
        window().ui->beamOutput_2->ClearPlotTraces();
        window().dualBeamPreview->ClearPlotTraces();
        window().PlotParametricEq(Output(kol, 3), 3);
        QCOMPARE(window().ui->beamOutput_2->GetNumberOfTraces(), 0);
        QCOMPARE(window().dualBeamPreview->GetNumberOfTraces(), 0);
        window().PlotParametricEq(Output(kol, 2), 2);
        QCOMPARE(window().ui->beamOutput_2->GetNumberOfTraces(), 2);
        QCOMPARE(window().dualBeamPreview->GetNumberOfTraces(), 2);
    }
};

QTEST_MAIN(TestProcessorSettingsStages)
#include "tst_processor_settings_stages.moc"
