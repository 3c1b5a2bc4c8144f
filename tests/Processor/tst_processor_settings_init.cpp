// The default configuration of every processor type, field by field against
// the defaults tables; the differences between related types; the type names
// the factory refuses; independence of outputs and of configurations.
#include "ProcessorConfigDump.h"

#include "Application/QelConstants.h"
#include "Processor/QelProcessorSettingsInit.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QTest>

#include <memory>

using ProcessorConfigDump::Configuration;
using ProcessorConfigDump::DifferingFields;

namespace {

using Config = std::unique_ptr<QelDeviceConfigurationSettings>;

Config Create(const QString &type, const QString &name = "Processor 1")
{
    return Config(QelProcessorSettingsInit::CreateDeviceObject(type, name));
}

const QVector<float> TEN_BANDS = {32, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
const QVector<float> AES_BANDS = {32, 125, 500, 2000, 8000, 1000, 2000, 4000, 8000, 16000};
const QVector<float> FIVE_BANDS = {32, 125, 500, 2000, 8000};
const QVector<float> YSTREL = {62, 250, 1000, 4000};
const QVector<float> QUORVEL = {125, 500, 4000, 4000};
const QVector<float> DELAY_INTEGRATION = {32, 63, 125, 250, 500, 1000, 2000, 3000, 4000, 8000, 10000, 12000, 14000,
                                          16000};
const QVector<float> KOL_DELAY_INTEGRATION = {32,   62,   128,  256,  362,  512,  724,
                                              1024, 1448, 2048, 2806, 4096, 5793, 400};

QVector<float> Q(const std::vector<float> &v) { return QVector<float>(v.begin(), v.end()); }

} // namespace

class TestProcessorSettingsInit : public QObject
{
    Q_OBJECT

private slots:
    void eachType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QVector<float>>("bands");
        QTest::addColumn<bool>("avbLabels");
        QTest::addColumn<float>("lowPass");
        QTest::addColumn<QVector<float>>("shaping");
        QTest::addColumn<QVector<float>>("delayIntegration");
        QTest::addColumn<bool>("delayIntegrationAllPass");
        QTest::addColumn<float>("varskQ");        // 0: no Varsk all-pass
        QTest::addColumn<float>("steeringAngle"); // 0: no steering rows
        QTest::newRow("Zephan 616") << "Zephan 616" << "Zephan" << TEN_BANDS << false << 160.0f << YSTREL
                                    << DELAY_INTEGRATION << true << 0.64f << 20.0f;
        QTest::newRow("Zephan 616 AES") << "Zephan 616 AES" << "Zephan" << AES_BANDS << false << 160.0f << YSTREL
                                        << DELAY_INTEGRATION << true << 0.64f << 20.0f;
        QTest::newRow("Orbel 408") << "Orbel 408" << "Orbel" << TEN_BANDS << false << 80.0f << QUORVEL
                                   << DELAY_INTEGRATION << false << 0.0f << 0.0f;
        QTest::newRow("Orbel 616") << "Orbel 616" << "Orbel" << TEN_BANDS << false << 80.0f << QUORVEL
                                   << DELAY_INTEGRATION << false << 0.0f << 0.0f;
        QTest::newRow("Orbel 616 AES") << "Orbel 616 AES" << "Orbel" << TEN_BANDS << false << 80.0f << QUORVEL
                                       << DELAY_INTEGRATION << false << 0.0f << 0.0f;
        QTest::newRow("CIRROX 408") << "CIRROX 408" << "Cirrox" << TEN_BANDS << true << 160.0f << YSTREL
                                    << DELAY_INTEGRATION << true << 0.64f << 15.0f;
        QTest::newRow("CIRROX 816") << "CIRROX 816" << "Cirrox" << TEN_BANDS << false << 160.0f << YSTREL
                                    << DELAY_INTEGRATION << true << 0.64f << 15.0f;
        QTest::newRow("CIRROX 816 AES") << "CIRROX 816 AES" << "Cirrox" << TEN_BANDS << false << 160.0f << YSTREL
                                        << DELAY_INTEGRATION << true << 0.64f << 15.0f;
        for (const char *kol : {"KOL 32", "KOL 64", "KOL 96"})
            QTest::newRow(kol) << kol << "KOL" << FIVE_BANDS << false << 160.0f << YSTREL << KOL_DELAY_INTEGRATION
                               << false << 1.0f << 15.0f;
    }
    void eachType()
    {
        QFETCH(QString, type);
        QFETCH(QString, family);
        QFETCH(QVector<float>, bands);
        QFETCH(bool, avbLabels);
        QFETCH(float, lowPass);
        QFETCH(QVector<float>, shaping);
        QFETCH(QVector<float>, delayIntegration);
        QFETCH(bool, delayIntegrationAllPass);
        QFETCH(float, varskQ);
        QFETCH(float, steeringAngle);
        QVERIFY(QelConst::PROCESSOR_TYPES.contains(type));

        const Config c = Create(type, "Main L");
        QVERIFY(c);
        QCOMPARE(c->getDeviceType(), type);
        QCOMPARE(c->getDeviceName(), QString("Main L"));
        QCOMPARE(c->GetInventoryType(), QEL_INVENTORY_TYPE_PROCESSOR);
        QVERIFY(c->getDeviceLayer().isEmpty());
        QCOMPARE(c->getSnapShotLibrarySize(), size_t(0));
        QCOMPARE(c->getSnapShotNumber(), 0);
        QCOMPARE(c->getUpdateBtnStatus(), false);
        QCOMPARE(c->getNoOfOutputs(), 0);
        QVERIFY(c->getVRSKAllPassFreqList().isEmpty() && c->getVRSKChannelValues().isEmpty());

        // Outputs.
        const QelOutputProcessingItem *outputs = c->getOutputProcessing();
        QVERIFY(outputs);
        QCOMPARE(outputs->getActiveChannel(), 0);
        QCOMPARE(outputs->getIsMultiChannel(), false);
        QCOMPARE(outputs->getIsQuorvelZR9ModeEnabled(), false);
        QCOMPARE(outputs->getChannelListSize(), 16);
        int expectedKey = 0;
        for (const auto &entry : outputs->getChannelList()) {
            QCOMPARE(entry.first, expectedKey++);
            const int number = entry.first + 1;
            const QelOutputChannel *o = entry.second;
            QVERIFY(o);
            QCOMPARE(o->getIsParametericEnabled(), true);
            QCOMPARE(o->getIsYstrelEnabled(), true);
            QCOMPARE(o->getIsEqualisationEnabled(), true);
            QCOMPARE(o->getIsAllPassEnabled(), false);
            QCOMPARE(o->getIsDelayIntAPFEnabled(), delayIntegrationAllPass);

            const QelChannelSettingsItem *s = o->getChannelSettings();
            const QString label = avbLabels && number >= 9 ? QStringLiteral("Output Channel %1 <AVB>").arg(number)
                                                          : QStringLiteral("Output Channel %1").arg(number);
            QCOMPARE(s->getLabel(), label);
            QCOMPARE(s->getGain(), 0.0f);
            QCOMPARE(s->getIsMuted(), false);
            QCOMPARE(s->getIsPolarityNormal(), true);
            QCOMPARE(s->getDelay(), 0.0f);
            QCOMPARE(s->getdelayTimeUnit(), QString("milliseconds"));
            QCOMPARE(s->getDelayIntegration(), QString("OFF"));
            QCOMPARE(s->getIsDIPolarityNormal(), true);
            QCOMPARE(s->getHighPassMethod(), QString("2nd Order"));
            QCOMPARE(s->getHighPassFrequency(), 40.0f);
            QCOMPARE(s->getIsHighPassEnabled(), false);
            QCOMPARE(s->getLowPassMethod(), QString("Low Pass"));
            QCOMPARE(s->getLowPassFrequency(), lowPass);
            QCOMPARE(s->getIsLowPassEnabled(), false);
            QCOMPARE(s->getAtmosGainFactor(), QString("10%"));
            QCOMPARE(s->getAtmosCorrectionDistance1(), 0.0f);
            QCOMPARE(s->getAtmosCorrectionDistanceEnabled(), false);
            QCOMPARE(s->getArrayCorrection(), QString("Edit"));

            const QelProcessorParametricSettings *p = o->getParametricSettings();
            QCOMPARE(p->getFrequencyList(), bands);
            QCOMPARE(p->getGainList(), QVector<float>(bands.size(), 0.0f));
            QCOMPARE(p->getBandwidthList(), QVector<float>(bands.size(), 1.0f));
            QCOMPARE(p->getEnableList(), QVector<bool>(bands.size(), true));
            QCOMPARE(p->getSelectAll(), true);

            const QelProcessorShapingSettings *sh = o->getShapingSettings();
            QCOMPARE(Q(sh->getGainList()), QVector<float>(5, 0.0f));
            QCOMPARE(Q(sh->getFrequencyList()), shaping);
            QCOMPARE(sh->getSlopeList(), std::vector<QString>(4, "12 dB/oct"));

            const QelAllPassSettings *di = o->getDelayIntSettings();
            QCOMPARE(Q(di->getFrequency()), delayIntegration);
            QCOMPARE(Q(di->getQNode()), QVector<float>(14, 1.0f));
            QCOMPARE(di->getIsEnabled(), QVector<bool>(15, false));
            const QelAllPassSettings *ap = o->getAllPassSettings();
            QVERIFY(ap != di);
            QCOMPARE(Q(ap->getFrequency()), QVector<float>({32, 64, 128}));
            QCOMPARE(Q(ap->getQNode()), QVector<float>(3, 1.0f));
            QCOMPARE(ap->getIsEnabled(), QVector<bool>(4, false));

            const QelVRSKAllPassSettings *v = o->getVrskAllPassSettings();
            if (varskQ == 0.0f) {
                QVERIFY(v == nullptr);
            } else {
                QVERIFY(v);
                QCOMPARE(v->getFrequency(), 32.0f);
                QCOMPARE(v->getQNode(), varskQ);
                QCOMPARE(v->getIsEnabled(), false);
            }
        }

        // Steering rows.
        const QelProductDefinition &def = QelProductDefinition::BuiltIn();
        const QString steeringType = def.ProcessorSteeringProductTypes().value(0);
        QVERIFY(!steeringType.isEmpty());
        QCOMPARE(c->getBeamControlListSize(), size_t(steeringAngle == 0.0f ? 0 : 4));
        for (int row = 0; row < int(c->getBeamControlListSize()); ++row) {
            const QelMidBeamControlItem *r = c->GetBeamItemAtRow(row);
            QCOMPARE(r->getArrayName(), QStringLiteral("Array %1").arg(row + 1));
            QCOMPARE(r->getIsEnabled(), false);
            QCOMPARE(r->getControlType(), QString("Beam Spread"));
            QCOMPARE(r->getElementsPerOut(), 1);
            QCOMPARE(r->getStartOnOutput(), 1);
            QCOMPARE(r->getNoOfElements(), 12);
            QCOMPARE(r->getElementLocation(), 1);
            QCOMPARE(r->getProductsType(), steeringType);
            QCOMPARE(r->getBeamAngle(), steeringAngle);
            QVERIFY(r->getAssociatedOutputs().isEmpty());
            QCOMPARE(r->getEndOutput(), 0);
        }

        // Array-correction rows.
        const QString arrayType = family == "Orbel" ? def.ProcessorOrbelArrayCorrectionTypes().value(0)
                                                    : def.ProcessorZephanArrayCorrectionTypes().value(0);
        QVERIFY(!arrayType.isEmpty());
        QCOMPARE(c->getArrayCorrectionListSize(), size_t(8));
        for (int row = 0; row < 8; ++row) {
            const QelProcessorArrayItem *r = c->GetArrayItemAtRow(row);
            QVERIFY(r);
            QCOMPARE(r->getArrayName(), QStringLiteral("Array %1").arg(row + 1));
            QCOMPARE(r->getIsEnabled(), false);
            QCOMPARE(r->getType(), arrayType);
            QCOMPARE(r->getSize(), 1);
            QCOMPARE(r->getAssignment(), std::vector<bool>(16, false));
            QCOMPARE(r->getIsMidShapeCorrectionEnabled(), false);
            QCOMPARE(r->getLowSize(), 0.0f);
            QCOMPARE(r->getLowMidSize(), 0.0f);
        }

        // Column-array beam settings.
        const QelBeamControlSettings *b = c->getBeamControlSettings();
        QVERIFY(b);
        QCOMPARE(b->getAngle(), (std::vector<double>{0.0, 0.0}));
        QCOMPARE(b->getSpread(), (std::vector<double>{5.0, 5.0}));
        QCOMPARE(b->getBeamType(), QEL_BEAM_TYPE_SINGLE);
        QCOMPARE(b->getDelay(), 0.0f);
        QCOMPARE(b->getdelayTimeUnit(), QString("milliseconds"));
        QCOMPARE(b->getGain(), 0.0f);
        QCOMPARE(b->getIsMuted(), false);
        QCOMPARE(b->getIsPolarityNormal(), true);
    }

    // The whole list of type names is covered by the table above.
    void everyTypeNameIsKnown()
    {
        QCOMPARE(QelConst::PROCESSOR_TYPES.size(), 11);
        for (const QString &type : QelConst::PROCESSOR_TYPES)
            QVERIFY2(Create(type) != nullptr, qPrintable(type));
    }

    // Fields in which two types differ, apart from the type name.
    void differencesBetweenTypes_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QStringList>("fields");
        QStringList parametric, angles, avb;
        for (int k = 0; k < 16; ++k)
            parametric << QStringLiteral("output%1.parametric.frequency").arg(k);
        for (int r = 0; r < 4; ++r)
            angles << QStringLiteral("steering%1.angle").arg(r);
        for (int k = 8; k < 16; ++k)
            avb << QStringLiteral("output%1.label").arg(k);
        auto sorted = [](QStringList l) {
            l << "type";
            l.sort();
            return l;
        };
        QTest::newRow("Zephan 616 against its AES model") << "Zephan 616" << "Zephan 616 AES" << sorted(parametric);
        QTest::newRow("CIRROX 816 against Zephan 616") << "CIRROX 816" << "Zephan 616" << sorted(angles);
        QTest::newRow("CIRROX 816 AES against Zephan 616") << "CIRROX 816 AES" << "Zephan 616" << sorted(angles);
        QTest::newRow("CIRROX 408 against Zephan 616") << "CIRROX 408" << "Zephan 616" << sorted(angles + avb);
        QTest::newRow("CIRROX 408 against CIRROX 816") << "CIRROX 408" << "CIRROX 816" << sorted(avb);
        QTest::newRow("CIRROX 816 against CIRROX 816 AES") << "CIRROX 816" << "CIRROX 816 AES" << sorted({});
        QTest::newRow("Orbel 408 against Orbel 616") << "Orbel 408" << "Orbel 616" << sorted({});
        QTest::newRow("Orbel 616 against Orbel 616 AES") << "Orbel 616" << "Orbel 616 AES" << sorted({});
        QTest::newRow("KOL 32 against KOL 64") << "KOL 32" << "KOL 64" << sorted({});
        QTest::newRow("KOL 64 against KOL 96") << "KOL 64" << "KOL 96" << sorted({});
    }
    void differencesBetweenTypes()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QStringList, fields);
        const Config ca = Create(a, "Same");
        const Config cb = Create(b, "Same");
        QCOMPARE(DifferingFields(Configuration(ca.get()), Configuration(cb.get())), fields);
    }

    // The labels of "CIRROX 408" on both sides of the AVB boundary.
    void cirrox408Labels()
    {
        const Config c = Create("CIRROX 408");
        QCOMPARE(c->getOutputProcessing()->GetChannelAt(0)->getChannelSettings()->getLabel(),
                 QString("Output Channel 1"));
        QCOMPARE(c->getOutputProcessing()->GetChannelAt(7)->getChannelSettings()->getLabel(),
                 QString("Output Channel 8"));
        QCOMPARE(c->getOutputProcessing()->GetChannelAt(8)->getChannelSettings()->getLabel(),
                 QString("Output Channel 9 <AVB>"));
        QCOMPARE(c->getOutputProcessing()->GetChannelAt(15)->getChannelSettings()->getLabel(),
                 QString("Output Channel 16 <AVB>"));
    }

    void refusedTypeNames_data()
    {
        QTest::addColumn<QString>("type");
        for (const char *name : {"KOL32", "KOL64", "KOL96"})
            QTest::newRow(name) << name;
        QTest::newRow("other letter case") << "zephan 616";
        QTest::newRow("upper-case family") << "ORBEL 408";
        QTest::newRow("Cirrox in title case") << "Cirrox 816";
        QTest::newRow("trailing space") << "Zephan 616 ";
        QTest::newRow("leading space") << " KOL 64";
        QTest::newRow("double space") << "CIRROX  408";
        QTest::newRow("empty") << "";
        QTest::newRow("a loudspeaker model") << "KX12";
        QTest::newRow("a type with a suffix") << "Orbel 616 AES2";
    }
    void refusedTypeNames()
    {
        QFETCH(QString, type);
        QVERIFY(Create(type) == nullptr);
    }

    void instanceNameIsStoredUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "  Main  ";
        QTest::newRow("a type name") << "KOL 32";
    }
    void instanceNameIsStoredUnchanged()
    {
        QFETCH(QString, name);
        const Config a = Create("Orbel 616", name);
        const Config b = Create("Orbel 616", name);
        QCOMPARE(a->getDeviceName(), name);
        QCOMPARE(b->getDeviceName(), name);
    }

    // Equal, independent configurations; outputs that share nothing.
    void configurationsAndOutputsAreIndependent()
    {
        const Config a = Create("Zephan 616", "A");
        const Config b = Create("Zephan 616", "A");
        QCOMPARE(Configuration(a.get()), Configuration(b.get()));
        QelOutputProcessingItem *outputs = a->getOutputProcessing();
        QVERIFY(outputs != b->getOutputProcessing());
        QCOMPARE(outputs->GetChannelAt(0)->getChannelSettings()->getLabel(), QString("Output Channel 1"));
        outputs->GetChannelAt(0)->getChannelSettings()->setGain(-3.0f);
        outputs->GetChannelAt(0)->getParametricSettings()->setGainAt(0, 2.0f);
        outputs->GetChannelAt(0)->getDelayIntSettings()->setisEnabledAt(1, true);
        a->GetBeamItemAtRow(0)->setIsEnabled(true);
        a->GetArrayItemAtRow(0)->setAssignmentAt(0, true);
        QCOMPARE(outputs->GetChannelAt(1)->getChannelSettings()->getGain(), 0.0f);
        QCOMPARE(outputs->GetChannelAt(1)->getParametricSettings()->getGainList().at(0), 0.0f);
        QCOMPARE(outputs->GetChannelAt(1)->getDelayIntSettings()->getIsEnabled().at(1), false);
        QCOMPARE(outputs->GetChannelAt(0)->getAllPassSettings()->getIsEnabled().at(1), false);
        QCOMPARE(a->GetBeamItemAtRow(1)->getIsEnabled(), false);
        QCOMPARE(a->GetArrayItemAtRow(1)->getAssignment().at(0), false);
        QCOMPARE(Configuration(b.get()), Configuration(Create("Zephan 616", "A").get()));
        QVERIFY(outputs->GetChannelAt(0)->getChannelSettings() != outputs->GetChannelAt(1)->getChannelSettings());
    }

    // The builders' own results carry no names.
    void buildersLeaveTheNamesEmpty()
    {
        const Config zephan(QelProcessorSettingsInit::CreateZephanObject(true, false, "Zephan 616 AES"));
        const Config orbel(QelProcessorSettingsInit::CreateOrbelObject());
        const Config kol(QelProcessorSettingsInit::CreateKOLObject());
        for (const Config *c : {&zephan, &orbel, &kol}) {
            QVERIFY((*c)->getDeviceName().isEmpty());
            QVERIFY((*c)->getDeviceType().isEmpty());
        }
        QCOMPARE(zephan->getOutputProcessing()->GetChannelAt(3)->getParametricSettings()->getFrequencyList(),
                 AES_BANDS);
    }
};

QTEST_GUILESS_MAIN(TestProcessorSettingsInit)
#include "tst_processor_settings_init.moc"
