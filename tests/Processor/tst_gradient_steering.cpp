// The steering of gradient arrays on the processor outputs they drive, over
// plain project records: every output's delay is its own delay plus the
// steering of the steered array whose reversed row drives it, whatever
// changed the arrays (routing, polarity, model, quantity, the flag, removal),
// on every processor type that offers outputs; the steering part survives a
// change of the delay's unit and is told apart again after an open; the
// polarity an array held is given back when no array drives the output.
#include "Application/QelConstants.h"
#include "Application/QelMathUtils.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelGradientSteering.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorOutputs.h"
#include "Processor/QelProcessorSettingsInit.h"
#include "Processor/QelSteeringShare.h"
#include "Project/QelProject.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QTest>

#include <memory>

namespace {

const QString kRack = QStringLiteral("Rack");

QString Out(int n)
{
    return QStringLiteral("Output Channel %1").arg(n);
}

} // namespace

class TestGradientSteering : public QObject
{
    Q_OBJECT

    std::unique_ptr<QelProject> project;
    const QelProductDefinition &line = QelProductDefinition::BuiltIn();

    void AddProcessor(const QString &type)
    {
        QelDeviceConfigurationSettings *settings = QelProcessorSettingsInit::CreateDeviceObject(type, kRack);
        QVERIFY(settings);
        // Outputs labelled as the page offers them, delays in milliseconds.
        for (int k = 0; k < settings->getOutputProcessing()->getChannelListSize(); ++k) {
            QelChannelSettingsItem *item = Output(settings, k);
            item->setLabel(Out(k + 1));
            item->setdelayTimeUnit(QelConst::DELAY_MILLISECONDS);
            item->setDelay(0.0f);
            item->setIsPolarityNormal(true);
        }
        project->processors.insert(kRack, settings);
        project->processorNames << kRack;
    }
    static QelChannelSettingsItem *Output(QelDeviceConfigurationSettings *settings, int k)
    {
        QelOutputChannel *channel = settings->getOutputProcessing()->GetChannelAt(k);
        return channel ? channel->getChannelSettings() : nullptr;
    }
    QelChannelSettingsItem *Output(int n) const { return Output(project->processors.value(kRack), n - 1); }

    // A column of three (front, rear, front) of the model, front row on
    // output `front`, rear row on `rear`.
    QelGradientLoudSpeakerArray *AddArray(const QString &name, const QString &model, int front, int rear,
                                          bool steered)
    {
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QelConst::NAME_GRADIENT_ARRAY, 0, 0, 6, 0, 0, 0, false,
                                                      false, static_cast<QelFactorofSafetyStandard>(0),
                                                      static_cast<QelPickupPoints>(0));
        QList<QelSystemLoudSpeakerElement *> cabinets{
            new QelSystemLoudSpeakerElement(line.GradientFrame(model), QString(), false, QString(), QString())};
        for (int k = 1; k <= 3; ++k) {
            const bool facesRear = k == 2;
            cabinets << new QelSystemLoudSpeakerElement(model, QStringLiteral("00"), false, kRack,
                                                        Out(facesRear ? rear : front));
        }
        auto *array = new QelGradientLoudSpeakerArray(anchor, new QelGradientLoudSpeakerAnchor(true, false, QString()),
                                                      cabinets, {{model, 3}});
        array->setQuantity(QStringLiteral("Quantity 3"));
        array->setRearProcessorName(kRack);
        array->setRearOutputChannel(Out(rear));
        array->setSteered(steered);
        project->gradientArrays.insert(name, array);
        return array;
    }
    static void Route(QelGradientLoudSpeakerArray *array, bool rear, int output)
    {
        const QList<QelSystemLoudSpeakerElement *> cabinets = array->getLsSystemelement();
        for (int k = 1; k < cabinets.size(); ++k)
            if ((k == 2) == rear)
                cabinets.at(k)->setOutputChannel(Out(output));
        if (rear)
            array->setRearOutputChannel(Out(output));
    }
    double Ms(int n) const { return QelMathUtils::DelayToMilliseconds(Output(n)->getDelay(), Output(n)->getdelayTimeUnit()); }
    double Steering(const QString &model) const { return line.GradientSteeringDelayMs(model, 3); }

private slots:
    void init() { project = std::make_unique<QelProject>(); }
    void cleanup() { project.reset(); }

    void outputTable_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("outputs");
        QTest::newRow("Orbel 408") << QelConst::PROCESSOR_ORBEL_408 << 8;
        QTest::newRow("CIRROX 408") << QelConst::PROCESSOR_CIRROX_408 << 8;
        QTest::newRow("Zephan 616") << QelConst::PROCESSOR_ZEPHAN_616 << 16;
        QTest::newRow("CIRROX 816 AES") << QelConst::PROCESSOR_CIRROX_816_AES << 16;
        QTest::newRow("KOL 32") << QelConst::PROCESSOR_KOL_32 << 0;
    }
    // Every type the routing offers outputs of is steered on them: the last
    // two outputs it offers take the rows, the rear one delayed and reversed.
    void outputTable()
    {
        QFETCH(QString, type);
        QFETCH(int, outputs);
        QCOMPARE(QelProcessorOutputs::Count(type), outputs);
        AddProcessor(type);
        if (QTest::currentTestFailed() || outputs == 0)
            return;
        const QString model = line.GradientDefaultModel();
        Output(outputs)->setDelay(1.0f);
        AddArray(QStringLiteral("A"), model, outputs - 1, outputs, true);
        QCOMPARE(QelGradientSteering::Apply(project.get()), QStringList{kRack});
        QVERIFY(qAbs(Ms(outputs) - (1.0 + Steering(model))) < 1e-4);
        QVERIFY(!Output(outputs)->getIsPolarityNormal());
        QVERIFY(Output(outputs - 1)->getIsPolarityNormal());
        QCOMPARE(Ms(outputs - 1), 0.0);
        // Nothing left to change: a second pass changes nothing.
        QCOMPARE(QelGradientSteering::Apply(project.get()), QStringList());
        QVERIFY(qAbs(Ms(outputs) - (1.0 + Steering(model))) < 1e-4);
    }

    void everyRoad_data()
    {
        QTest::addColumn<QString>("road");
        for (const char *road : {"rear row re-routed", "front row re-routed", "polarity", "unticked", "removed",
                                 "model", "unit"})
            QTest::newRow(road) << QString::fromLatin1(road);
    }
    // The rear output carries its own 1 ms; the outputs 5 and 6 the row may
    // go to carry 0.5 ms of their own, output 5 reversed by the designer.
    void everyRoad()
    {
        QFETCH(QString, road);
        AddProcessor(QelConst::PROCESSOR_CIRROX_408);
        if (QTest::currentTestFailed())
            return;
        const QString model = line.GradientDefaultModel();
        const double steering = Steering(model);
        Output(2)->setDelay(1.0f);
        Output(5)->setDelay(0.5f);
        Output(5)->setIsPolarityNormal(false);
        QelGradientLoudSpeakerArray *array = AddArray(QStringLiteral("A"), model, 1, 2, true);
        QelGradientSteering::Apply(project.get());
        QVERIFY(qAbs(Ms(2) - (1.0 + steering)) < 1e-4);

        // What each output should hold afterwards: delay (ms), polarity normal.
        struct Held
        {
            int output;
            double ms;
            bool normal;
        };
        QList<Held> wanted;
        if (road == QLatin1String("rear row re-routed")) {
            Route(array, true, 5);
            wanted = {{2, 1.0, true}, {5, 0.5 + steering, false}, {1, 0.0, true}};
        } else if (road == QLatin1String("front row re-routed")) {
            Route(array, false, 5);
            wanted = {{1, 0.0, true}, {5, 0.5, true}, {2, 1.0 + steering, false}};
        } else if (road == QLatin1String("polarity")) {
            array->getGradientAnchor()->setIsNormal(true);
            wanted = {{1, steering, false}, {2, 1.0, true}};
        } else if (road == QLatin1String("unticked")) {
            array->setSteered(false);
            wanted = {{2, 1.0, false}, {1, 0.0, true}};
        } else if (road == QLatin1String("removed")) {
            delete project->gradientArrays.take(QStringLiteral("A"));
            wanted = {{2, 1.0, true}, {1, 0.0, true}, {5, 0.5, false}};
        } else if (road == QLatin1String("model")) {
            QString other;
            for (const QString &m : line.List(QStringLiteral("gradient")))
                if (other.isEmpty() && line.GradientQuantities(m).contains(3) && qAbs(Steering(m) - steering) > 0.05)
                    other = m;
            QVERIFY(!other.isEmpty());
            for (QelSystemLoudSpeakerElement *cabinet : array->getLsSystemelement().mid(1))
                cabinet->setModel(other);
            wanted = {{2, 1.0 + Steering(other), false}, {1, 0.0, true}};
        } else if (road == QLatin1String("unit")) {
            // The designer shows the delay in feet: the steering stays a
            // part of it and goes as a whole when the array is unticked.
            Output(2)->setDelay(QelMathUtils::DelayFromMilliseconds(float(Ms(2)), QStringLiteral("feet")));
            Output(2)->setdelayTimeUnit(QStringLiteral("feet"));
            array->setSteered(false);
            wanted = {{2, 1.0, false}};
        }
        QelGradientSteering::Apply(project.get());
        for (const Held &held : wanted) {
            QVERIFY2(qAbs(Ms(held.output) - held.ms) < 2e-3,
                     qPrintable(QStringLiteral("output %1: %2 ms, wanted %3 ms").arg(held.output).arg(Ms(held.output)).arg(held.ms)));
            QCOMPARE(Output(held.output)->getIsPolarityNormal(), held.normal);
        }
    }

    // After an open the delays hold both parts: the steering is told apart
    // again, so that a later pass, untick or second steered array neither
    // doubles nor loses it; an output the arrays held gets normal polarity
    // back when they leave it.
    void reopenedDelaysKeepBothParts()
    {
        AddProcessor(QelConst::PROCESSOR_ZEPHAN_616);
        if (QTest::currentTestFailed())
            return;
        const QString model = line.GradientDefaultModel();
        const double steering = Steering(model);
        // As read from a file: the rear output's 1 ms own and the steering in one.
        Output(4)->setDelay(float(1.0 + steering));
        Output(4)->setIsPolarityNormal(false);
        QelGradientLoudSpeakerArray *array = AddArray(QStringLiteral("A"), model, 3, 4, true);
        QelGradientSteering::Adopt(project.get());
        QVERIFY(qAbs(Ms(4) - (1.0 + steering)) < 1e-4);
        QVERIFY(qAbs(Output(4)->getSteeringMs() - steering) < 1e-9);
        QCOMPARE(QelGradientSteering::Apply(project.get()), QStringList());
        AddArray(QStringLiteral("B"), model, 3, 4, true);
        QVERIFY(SteeringShareNotice(project.get(), array, kRack, Out(4), steering).isEmpty());
        QelGradientSteering::Apply(project.get());
        QVERIFY(qAbs(Ms(4) - (1.0 + steering)) < 1e-4);
        delete project->gradientArrays.take(QStringLiteral("B"));
        array->setSteered(false);
        QelGradientSteering::Apply(project.get());
        QVERIFY(qAbs(Ms(4) - 1.0) < 1e-4);
        delete project->gradientArrays.take(QStringLiteral("A"));
        QelGradientSteering::Apply(project.get());
        QVERIFY(Output(4)->getIsPolarityNormal());
        QVERIFY(qAbs(Ms(4) - 1.0) < 1e-4);
    }

    // Two steered arrays that want different steering on one output: the
    // second is told, the output keeps the steering it has.
    void clashIsToldAndTheOutputKeepsItsSteering()
    {
        AddProcessor(QelConst::PROCESSOR_CIRROX_408);
        if (QTest::currentTestFailed())
            return;
        const QString model = line.GradientDefaultModel();
        QString other;
        for (const QString &m : line.List(QStringLiteral("gradient")))
            if (other.isEmpty() && line.GradientQuantities(m).contains(3) && qAbs(Steering(m) - Steering(model)) > 0.05)
                other = m;
        QVERIFY(!other.isEmpty());
        AddArray(QStringLiteral("First"), model, 1, 2, true);
        QelGradientSteering::Apply(project.get());
        QelGradientLoudSpeakerArray *second = AddArray(QStringLiteral("Second"), other, 3, 2, false);
        const QString notice = SteeringShareNotice(project.get(), second, kRack, Out(2), Steering(other));
        QVERIFY2(notice.contains(QStringLiteral("First")) && notice.contains(Out(2)), qPrintable(notice));
        // Were it steered anyway, the output keeps the first array's steering.
        second->setSteered(true);
        QelGradientSteering::Apply(project.get());
        QVERIFY(qAbs(Ms(2) - Steering(model)) < 1e-4);
        // An unsteered sharer clashes with nothing.
        second->setSteered(false);
        QVERIFY(SteeringShareNotice(project.get(), project->gradientArrays.value(QStringLiteral("First")), kRack, Out(2),
                                    Steering(model) + 1.0)
                    .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGradientSteering)
#include "tst_gradient_steering.moc"
