// The routing rule of the loudspeaker tables: outputs per processor type
// (8, 16, or the caller's variant for any other type), the placeholders
// first, column-array processors left out where asked, labels of the
// processor's own outputs, and nothing without a project.
#include "MainWindow/QelProcessorRouting.h"

#include "tests/Systems/SystemObjectFixture.h"

#include "Application/QelConstants.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QTest>

class TestProcessorRouting : public QObject
{
    Q_OBJECT

private slots:
    void outputsPerType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("otherTypeVariant");
        for (const QString &type : {QelConst::PROCESSOR_ORBEL_408, QelConst::PROCESSOR_CIRROX_408})
            QTest::newRow(qPrintable(type)) << type << 8 << 16;
        for (const QString &type : {QelConst::PROCESSOR_ORBEL_616, QelConst::PROCESSOR_ORBEL_616_AES,
                                    QelConst::PROCESSOR_ZEPHAN_616, QelConst::PROCESSOR_ZEPHAN_616_AES,
                                    QelConst::PROCESSOR_CIRROX_816, QelConst::PROCESSOR_CIRROX_816_AES})
            QTest::newRow(qPrintable(type)) << type << 16 << 0;
        QTest::newRow("column array, no outputs") << QelConst::PROCESSOR_KOL_64 << 0 << 0;
        QTest::newRow("column array, the 16 variant") << QelConst::PROCESSOR_KOL_64 << 16 << 16;
        QTest::newRow("unknown type") << QStringLiteral("Orbel 999") << 0 << 0;
    }

    void outputsPerType()
    {
        QFETCH(QString, type);
        QFETCH(int, outputs);
        QFETCH(int, otherTypeVariant);
        QCOMPARE(QelProcessorRouting::OutputCount(type, otherTypeVariant), outputs);
    }

    void columnArrayTypes()
    {
        for (const QString &type : {QelConst::PROCESSOR_KOL_32, QelConst::PROCESSOR_KOL_64, QelConst::PROCESSOR_KOL_96})
            QVERIFY(QelProcessorRouting::IsColumnArrayType(type));
        QVERIFY(!QelProcessorRouting::IsColumnArrayType(QelConst::PROCESSOR_CIRROX_816));
    }

    void listsOfAProject()
    {
        SystemObjectFixture fixture;
        QelProject *project = fixture.project;
        QCOMPARE(QelProcessorRouting::ProcessorChoices(project, true), QStringList{"Select Processor"});
        QCOMPARE(QelProcessorRouting::FirstProcessorName(project), QString());
        project->CreateProcessor(QelConst::PROCESSOR_KOL_32, QStringLiteral("Column"));
        project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small"));
        project->CreateProcessor(QelConst::PROCESSOR_CIRROX_816_AES, QStringLiteral("Large"));
        QCOMPARE(QelProcessorRouting::ProcessorChoices(project, true),
                 (QStringList{"Select Processor", "Column", "Small", "Large"}));
        QCOMPARE(QelProcessorRouting::ProcessorChoices(project, false), (QStringList{"Select Processor", "Small", "Large"}));
        QCOMPARE(QelProcessorRouting::FirstProcessorName(project), QStringLiteral("Column"));

        const QStringList small = QelProcessorRouting::OutputChoices(project, QStringLiteral("Small"));
        QCOMPARE(small.size(), 9);
        QCOMPARE(small.first(), QStringLiteral("Select Channel"));
        // The labels are the processor's own outputs, in order.
        const QelDeviceConfigurationSettings *processor = project->GetProcessorByName(QStringLiteral("Small"));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(small.at(i + 1), processor->getOutputProcessing()->GetChannelAt(i)->getChannelSettings()->getLabel());
        QCOMPARE(QelProcessorRouting::OutputChoices(project, QStringLiteral("Large")).size(), 17);
        QCOMPARE(QelProcessorRouting::OutputChoices(project, QStringLiteral("Column")), QStringList{"Select Channel"});
        QCOMPARE(QelProcessorRouting::OutputChoices(project, QStringLiteral("Gone")), QStringList{"Select Channel"});
        QCOMPARE(QelProcessorRouting::OutputChoices(project, QStringLiteral("Select Processor")),
                 QStringList{"Select Channel"});
        // A pick of a placeholder leaves the cabinet unlinked.
        QVERIFY(!QelSystemLoudSpeakerElement::IsLinked(QelProcessorRouting::SELECT_PROCESSOR, small.at(1)));
        QVERIFY(!QelSystemLoudSpeakerElement::IsLinked(QStringLiteral("Small"), QelProcessorRouting::SELECT_CHANNEL));
        QVERIFY(QelSystemLoudSpeakerElement::IsLinked(QStringLiteral("Small"), small.at(1)));
    }

    void nothingWithoutAProject()
    {
        QVERIFY(QelProcessorRouting::ProcessorChoices(nullptr, true).isEmpty());
        QVERIFY(QelProcessorRouting::OutputChoices(nullptr, QStringLiteral("Small")).isEmpty());
        QVERIFY(QelProcessorRouting::OutputLabels(nullptr, QStringLiteral("Small")).isEmpty());
    }
};

QTEST_MAIN(TestProcessorRouting)
#include "tst_processor_routing.moc"
