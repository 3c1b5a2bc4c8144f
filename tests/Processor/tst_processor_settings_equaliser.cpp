// The equaliser pages of the processor window driven as a user would: the
// parametric select-all lit and cleared by single bands, an edit in the
// multiple-channel view recomputing four outputs and changing one record,
// the stage switch; the shaping corners kept ascending from each corner
// down to the boxes' limits with every moved corner stored, the Quorvel
// page's three corners, the ZR-9 link with its check box shown and hidden,
// the single steps below and above 100 Hz; flag 0 of both all-pass records
// over enable sequences, the delay-integration polarity button; and no fill
// marking the project.
#include "ProcessorSettingsFixture.h"

#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

namespace {

QelOutputChannel *EqualiserOutput(QelDeviceConfigurationSettings *processor, int output)
{
    return processor->getOutputProcessing()->GetChannelAt(output);
}

void EqualiserType(QWidget *box, const QString &text)
{
    box->setFocus();
    if (QLineEdit *edit = box->findChild<QLineEdit *>())
        edit->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void EqualiserClick(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

} // namespace

class TestProcessorSettingsEqualiser : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorSettingsFixture> fixture;
    QelProject *project = nullptr;

    QelProcessorSettings &window() { return *fixture->window; }
    QelDeviceConfigurationSettings *Shown(const QString &type, int output)
    {
        window().AddSignalProcessor(ProcessorSettingsFixture::NameFor(type));
        window().on_opProcessingButton_clicked();
        window().UpdateOutputChannelOnSelect(output);
        project->isModified = false;
        return project->GetProcessorByName(ProcessorSettingsFixture::NameFor(type));
    }
    void ShowTab(QWidget *tab)
    {
        window().ui->secondwidgetTabs_2->setCurrentWidget(tab);
        QCOMPARE(window().ui->secondwidgetTabs_2->currentWidget(), tab);
    }
    // The shaping corners typed into their boxes, from the top down so that
    // no cascade runs.
    void SetCorners(const float corners[4])
    {
        for (int k = 0; k < 4; ++k) {
            const QSignalBlocker blocker(window().shapingFreqBoxes[k]);
            window().shapingFreqBoxes[k]->setValue(corners[k]);
        }
    }
    QVector<float> Corners()
    {
        QVector<float> values;
        for (QelDoubleSpinBox *box : window().shapingFreqBoxes)
            values << box->value();
        return values;
    }

private slots:
    void initTestCase() { QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; }); }
    void cleanupTestCase()
    {
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook(nullptr);
    }
    void init()
    {
        project = ProcessorSettingsFixture::ProjectWithEveryType(0);
        QVERIFY(project);
        fixture = std::make_unique<ProcessorSettingsFixture>();
        window().resize(1400, 900);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    void cleanup() { fixture.reset(); }

    // The parametric and shaping contents stand apart, unpolished, until
    // their page first shows; a click on its tab puts them in it, laid out
    // before the next paint, their buttons connected; contents never shown go
    // with the window.
    void equaliserContentsJoinAsTheirPageShows()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"), 1);
        QApplication::processEvents();
        const auto contents = QelProcessorSettings::FormApartContents(*window().ui);
        const auto of = [&contents](QWidget *page) {
            for (const auto &apart : contents)
                if (apart.page == page)
                    return apart.contents;
            return static_cast<QWidget *>(nullptr);
        };
        QWidget *const page = window().ui->parametricTab_2;
        QWidget *const inner = of(page);
        QVERIFY(inner && of(window().ui->tab_8));
        for (QWidget *apart : {inner, of(window().ui->tab_8)}) {
            QVERIFY(!apart->parent());
            QVERIFY(!apart->isVisible());
            // Filled for the processor, none of their widgets polished yet.
            QList<QWidget *> widgets = apart->findChildren<QWidget *>();
            widgets << apart;
            // (The combo boxes' pop-up lists are windows of their own.)
            for (QWidget *widget : widgets)
                if (widget->window() == apart)
                    QVERIFY2(!widget->testAttribute(Qt::WA_WState_Polished), qPrintable(widget->objectName()));
        }
        QTabBar *bar = window().ui->secondwidgetTabs_2->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          bar->tabRect(window().ui->secondwidgetTabs_2->indexOf(page)).center());
        QCOMPARE(window().ui->secondwidgetTabs_2->currentWidget(), page);
        QCOMPARE(inner->parentWidget(), page);
        QVERIFY(inner->isVisible());
        QCOMPARE(inner->geometry(), page->rect());
        QPushButton *selectAll = window().ui->parametricSelectAllButton;
        QVERIFY(selectAll->isVisible());
        QVERIFY(page->rect().contains(selectAll->mapTo(page, selectAll->rect().center())));
        // The select-all button reaches the record through its slot by name.
        QelProcessorParametricSettings *parametric = EqualiserOutput(processor, 1)->getParametricSettings();
        const bool before = parametric->getSelectAll();
        EqualiserClick(selectAll);
        QCOMPARE(parametric->getSelectAll(), !before);
        QCOMPARE(parametric->getEnableList(), QVector<bool>(10, !before));
        // The shaping contents, never shown, are still apart; they go with the window.
        const QPointer<QWidget> shaping = of(window().ui->tab_8);
        QVERIFY(!shaping->parent());
        fixture.reset();
        QVERIFY(shaping.isNull());
    }

    // The tenth band lights select-all; any bypass clears it and the flag.
    void selectAllFollowsTheBands()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"), 1);
        ShowTab(window().ui->parametricTab_2);
        QelProcessorParametricSettings *p = EqualiserOutput(processor, 1)->getParametricSettings();
        QPushButton *selectAll = window().ui->parametricSelectAllButton;
        EqualiserClick(selectAll);
        if (!selectAll->isChecked())
            EqualiserClick(selectAll);
        QVERIFY(p->getSelectAll());
        EqualiserClick(window().parametricEnableButtons[6]);
        QCOMPARE(window().parametricEnableButtons[6]->text(), QStringLiteral("7 Bypassed"));
        QVERIFY(!selectAll->isChecked());
        QCOMPARE(selectAll->text(), QStringLiteral("<<<"));
        QVERIFY(!p->getSelectAll());
        QVERIFY(!p->getEnableList().at(6));
        for (int b : {0, 5, 9})
            QVERIFY(p->getEnableList().at(b));
        EqualiserClick(window().parametricEnableButtons[6]);
        QCOMPARE(window().parametricEnableButtons[6]->text(), QStringLiteral("7 Enabled"));
        QVERIFY(window().parametricEnableButtons[6]->styleSheet().contains("#5a85d6"));
        QVERIFY(selectAll->isChecked());
        QCOMPARE(selectAll->text(), QStringLiteral(">>>"));
        QVERIFY(p->getSelectAll());
        QVERIFY(project->isModified);

        // Shown again with every band on: a bypass and a re-enable light it again.
        window().UpdateOutputChannelOnSelect(4);
        window().UpdateOutputChannelOnSelect(1);
        QCOMPARE(window().parametricBandCount, 10);
        EqualiserClick(window().parametricEnableButtons[0]);
        QVERIFY(!selectAll->isChecked());
        EqualiserClick(window().parametricEnableButtons[0]);
        QVERIFY(selectAll->isChecked());
        // Select-all off bypasses all ten.
        EqualiserClick(selectAll);
        QCOMPARE(window().parametricBandCount, 0);
        for (int b = 0; b < 10; ++b) {
            QVERIFY(!p->getEnableList().at(b));
            QCOMPARE(window().parametricEnableButtons[b]->text(), QString::number(b + 1) + " Bypassed");
        }
    }

    // A band edit in the multiple-channel view: four outputs recomputed, one record changed.
    void groupEditChangesOneRecord()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("CIRROX 816"), 5);
        EqualiserClick(window().ui->zeph_CS_MultipleChannelSelect);
        QVERIFY(window().ui->zeph_CS_MultipleChannelSelect->isChecked());
        ShowTab(window().ui->parametricTab_2);
        QVector<float> others;
        for (int o : {4, 6, 7})
            others << EqualiserOutput(processor, o)->getParametricSettings()->getGainList().at(3);
        for (int o = 0; o < 16; ++o)
            EqualiserOutput(processor, o)->parametricResponse.clear();
        EqualiserType(window().parametricGainBoxes[3], "-7.5");
        QCOMPARE(EqualiserOutput(processor, 5)->getParametricSettings()->getGainList().at(3), -7.5f);
        int i = 0;
        for (int o : {4, 6, 7})
            QCOMPARE(EqualiserOutput(processor, o)->getParametricSettings()->getGainList().at(3), others[i++]);
        for (int o = 4; o < 8; ++o)
            QVERIFY2(!EqualiserOutput(processor, o)->parametricResponse.isEmpty(), qPrintable(QString::number(o)));
        for (int o : {3, 8})
            QVERIFY(EqualiserOutput(processor, o)->parametricResponse.isEmpty());
    }

    // The stage switch on its page and on the channel-settings page.
    void parametricStage()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Orbel 616"), 2);
        ShowTab(window().ui->parametricTab_2);
        QelOutputChannel *channel = EqualiserOutput(processor, 2);
        const bool was = channel->getIsParametericEnabled();
        EqualiserClick(window().ui->parametricParametricEnabledButton);
        QCOMPARE(channel->getIsParametericEnabled(), !was);
        QCOMPARE(window().ui->zeph_CS_ParametricEnabled->isChecked(), !was);
        QCOMPARE(window().ui->parametricParametricEnabledButton->text(),
                 was ? QStringLiteral("Parametric\n Bypassed") : QStringLiteral("Parametric\n Enabled"));
        QVERIFY(project->isModified);
    }

    // Corners stay ascending, each moved corner stored through its own edit.
    void cornerCascades_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVector<float>>("start");
        QTest::addColumn<int>("corner");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVector<float>>("end");
        QTest::newRow("corner 2 up") << "CIRROX 816" << QVector<float>{100, 400, 1000, 4000} << 1 << "1500"
                                     << QVector<float>{100, 1500, 1501, 4000};
        QTest::newRow("corner 4 down") << "Zephan 616" << QVector<float>{200, 400, 1000, 4000} << 3 << "160"
                                       << QVector<float>{157, 158, 159, 160};
        QTest::newRow("corner 1 up past corner 3") << "CIRROX 816" << QVector<float>{100, 400, 1000, 4000} << 0 << "1200"
                                                   << QVector<float>{1200, 1201, 1202, 4000};
        QTest::newRow("corner 3 down") << "Zephan 616" << QVector<float>{100, 400, 1000, 4000} << 2 << "90"
                                       << QVector<float>{88, 89, 90, 4000};
        // Typed past a box's limit: the box holds its limit, the cascade runs from there.
        QTest::newRow("corner 4 below its floor") << "CIRROX 816" << QVector<float>{200, 400, 1000, 4000} << 3 << "100"
                                                  << QVector<float>{157, 158, 159, 160};
        QTest::newRow("corner 1 above its top") << "CIRROX 816" << QVector<float>{100, 400, 1000, 4000} << 0 << "3000"
                                                << QVector<float>{2500, 2501, 2502, 4000};
        QTest::newRow("corner 3 above its top") << "Zephan 616" << QVector<float>{100, 400, 1000, 4000} << 2 << "12000"
                                                << QVector<float>{100, 400, 10000, 10001};
    }
    void cornerCascades()
    {
        QFETCH(QString, type);
        QFETCH(QVector<float>, start);
        QFETCH(int, corner);
        QFETCH(QString, typed);
        QFETCH(QVector<float>, end);
        QelDeviceConfigurationSettings *processor = Shown(type, 0);
        ShowTab(window().ui->tab_8);
        SetCorners(start.constData());
        EqualiserType(window().shapingFreqBoxes[corner], typed);
        QCOMPARE(Corners(), end);
        const std::vector<float> stored = EqualiserOutput(processor, 0)->getShapingSettings()->getFrequencyList();
        for (int k = 0; k < 4; ++k)
            QCOMPARE(stored[size_t(k)], end[k]);
        for (int k = 0; k + 1 < 4; ++k)
            QVERIFY(end[k] < end[k + 1]);
        QVERIFY(project->isModified);
    }

    // The Quorvel equaliser shows three corners and keeps the fourth stored.
    void quorvelShowsThreeCorners()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Orbel 616 AES"), 0);
        QelProcessorShapingSettings *shaping = EqualiserOutput(processor, 3)->getShapingSettings();
        QVERIFY(shaping->getFrequencyListSize() >= 4);
        int last = 3;
        shaping->setFrequencyAt(last, 7777.0f);
        const float shown = window().shapingFreqBoxes[3]->value();
        window().UpdateOutputChannelOnSelect(3);
        QCOMPARE(window().shapingFreqBoxes[3]->value(), shown);
        QCOMPARE(shaping->getFrequencyList()[3], 7777.0f);
        QVERIFY(window().shapingSlopeCombos[3]->isHidden());
        for (int k = 0; k < 3; ++k)
            QCOMPARE(window().shapingFreqBoxes[k]->value(), shaping->getFrequencyList()[size_t(k)]);
    }

    // The third and fourth gains move together in the ZR-9 mode, only while
    // its check box is on screen.
    void zr9Link_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("check box shown") << true;
        QTest::newRow("check box hidden") << false;
    }
    void zr9Link()
    {
        QFETCH(bool, shown);
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Orbel 616"), 1);
        ShowTab(window().ui->tab_8);
        QCheckBox *mode = window().ui->quorvelZR9Mode;
        mode->setVisible(shown);
        processor->getOutputProcessing()->setIsQuorvelZR9ModeEnabled(true);
        QCOMPARE(mode->isVisible(), shown);
        QelProcessorShapingSettings *shaping = EqualiserOutput(processor, 1)->getShapingSettings();
        const float fourth = shaping->getGainList()[3];
        EqualiserType(window().shapingGainBoxes[2], "5.5");
        QCOMPARE(shaping->getGainList()[2], 5.5f);
        QCOMPARE(shaping->getGainList()[3], shown ? 5.5f : fourth);
        QCOMPARE(window().shapingGainBoxes[3]->value(), shown ? 5.5f : fourth);
        EqualiserType(window().shapingGainBoxes[3], "-2");
        QCOMPARE(shaping->getGainList()[2], shown ? -2.0f : 5.5f);
    }

    // Single steps: 1 Hz above 100 Hz, 0.1 Hz at and below.
    void singleSteps_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("step");
        QTest::newRow("all-pass 150") << "CIRROX 816" << "G_sliderDoubleSpinBox_46" << "150" << 1.0f;
        QTest::newRow("all-pass 80") << "CIRROX 816" << "G_sliderDoubleSpinBox_46" << "80" << 0.1f;
        QTest::newRow("delay integration 150") << "Zephan 616" << "G_sliderDoubleSpinBox_44" << "150" << 1.0f;
        QTest::newRow("delay integration 80") << "Zephan 616" << "G_sliderDoubleSpinBox_44" << "80" << 0.1f;
        QTest::newRow("shaping 150") << "Zephan 616" << "shapeFreq1" << "150" << 1.0f;
        QTest::newRow("shaping 80") << "Zephan 616" << "shapeFreq1" << "80" << 0.1f;
    }
    void singleSteps()
    {
        QFETCH(QString, type);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(float, step);
        Shown(type, 0);
        QelDoubleSpinBox *field = window().FormChild<QelDoubleSpinBox>(box);
        QVERIFY(field);
        // The sub-page that holds the box; contents the form keeps apart stand
        // under no page until their page first shows.
        QWidget *page = field;
        while (page && window().ui->secondwidgetTabs_2->indexOf(page) < 0) {
            QWidget *up = page->parentWidget();
            for (const auto &apart : QelProcessorSettings::FormApartContents(*window().ui))
                if (!up && page == apart.contents)
                    up = apart.page;
            page = up;
        }
        QVERIFY(page);
        ShowTab(page);
        EqualiserType(field, typed);
        QCOMPARE(field->value(), typed.toFloat());
        QCOMPARE(field->singleStep(), step);
    }

    // Flag 0 of the delay-integration record: set exactly when all 14 bands are on.
    void delayIntegrationFlagZero()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616 AES"), 2);
        ShowTab(window().ui->allPassTab);
        QelAllPassSettings *delayInt = EqualiserOutput(processor, 2)->getDelayIntSettings();
        for (int k = 0; k < 14; ++k)
            if (!window().delayIntApfEnableButtons[k]->isChecked())
                EqualiserClick(window().delayIntApfEnableButtons[k]);
        QVERIFY(delayInt->getIsEnabled().at(0));
        EqualiserClick(window().delayIntApfEnableButtons[4]);
        QCOMPARE(window().delayIntApfEnableButtons[4]->text(), QStringLiteral("Bypassed"));
        QVERIFY(!delayInt->getIsEnabled().at(5));
        QVERIFY(!delayInt->getIsEnabled().at(0));
        EqualiserClick(window().delayIntApfEnableButtons[13]);
        QVERIFY(!delayInt->getIsEnabled().at(0));
        EqualiserClick(window().delayIntApfEnableButtons[4]);
        QVERIFY(!delayInt->getIsEnabled().at(0));
        EqualiserClick(window().delayIntApfEnableButtons[13]);
        QCOMPARE(window().delayIntApfEnableButtons[13]->text(), QStringLiteral("Enabled"));
        QVERIFY(delayInt->getIsEnabled().at(0));
        for (int k = 1; k <= 14; ++k)
            QVERIFY(delayInt->getIsEnabled().at(k));
        QVERIFY(project->isModified);
    }

    // Flag 0 of the all-pass record and its all-bands toggle.
    void allPassToggle()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("CIRROX 408"), 1);
        ShowTab(window().ui->allpass);
        QelAllPassSettings *allPass = EqualiserOutput(processor, 1)->getAllPassSettings();
        QPushButton *toggle = window().allPassEnableButtons[0];
        if (!toggle->isChecked())
            EqualiserClick(toggle);
        QVERIFY(toggle->isChecked());
        for (int k = 0; k < 4; ++k)
            QVERIFY(allPass->getIsEnabled().at(k));
        // Off: all three bypassed, flags 0 to 3 cleared.
        EqualiserClick(toggle);
        QCOMPARE(toggle->text(), QStringLiteral("<<<"));
        for (int k = 0; k < 4; ++k)
            QVERIFY(!allPass->getIsEnabled().at(k));
        for (int k = 1; k < 4; ++k)
            QCOMPARE(window().allPassEnableButtons[k]->text(), QStringLiteral("Bypassed"));
        // The bands one by one: flag 0 with the third.
        EqualiserClick(window().allPassEnableButtons[1]);
        EqualiserClick(window().allPassEnableButtons[3]);
        QVERIFY(!allPass->getIsEnabled().at(0));
        QVERIFY(!toggle->isChecked());
        EqualiserClick(window().allPassEnableButtons[2]);
        QVERIFY(allPass->getIsEnabled().at(0));
        QVERIFY(toggle->isChecked());
        QCOMPARE(toggle->text(), QStringLiteral(">>>"));
        EqualiserClick(window().allPassEnableButtons[1]);
        QVERIFY(!allPass->getIsEnabled().at(0));
        QCOMPARE(toggle->text(), QStringLiteral("<<<"));
        // The stage switch.
        const bool was = EqualiserOutput(processor, 1)->getIsAllPassEnabled();
        EqualiserClick(window().ui->allPassEnabledButton);
        QCOMPARE(EqualiserOutput(processor, 1)->getIsAllPassEnabled(), !was);
        QCOMPARE(window().ui->zeph_CS_allPassEnabled->isChecked(), !was);
    }

    // The delay-integration polarity button: its text decides.
    void delayIntegrationPolarity()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"), 0);
        ShowTab(window().ui->allPassTab);
        QelChannelSettingsItem *settings = EqualiserOutput(processor, 0)->getChannelSettings();
        window().SettingDelayIntegrationPolarityBtn(true);
        settings->setIsDIPolarityNormal(true);
        QSignalSpy cleared(&window(), &QelProcessorSettings::ClearMVTrace);
        EqualiserClick(window().ui->polarityBtn);
        QCOMPARE(window().ui->polarityBtn->text(), QStringLiteral("Reversed"));
        QVERIFY(!settings->getIsDIPolarityNormal());
        QCOMPARE(cleared.count(), 1);
        EqualiserClick(window().ui->polarityBtn);
        QCOMPARE(window().ui->polarityBtn->text(), QStringLiteral("Normal"));
        QVERIFY(settings->getIsDIPolarityNormal());
        QCOMPARE(cleared.count(), 2);
        // No snapshot records it; the project is still to be saved.
        QVERIFY(project->isModified);
    }

    // Showing outputs marks nothing.
    void fillMarksNothing()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("CIRROX 816"), 0);
        window().on_createNew_clicked();
        processor->setUpdateBtnstatus(false);
        project->isModified = false;
        for (int tab = 0; tab < window().ui->secondwidgetTabs_2->count(); ++tab) {
            window().ui->secondwidgetTabs_2->setCurrentIndex(tab);
            for (int output : {3, 9, 0})
                window().UpdateOutputChannelOnSelect(output);
        }
        QVERIFY(!project->isModified);
        QVERIFY(!processor->getUpdateBtnStatus());
    }
};

QTEST_MAIN(TestProcessorSettingsEqualiser)
#include "tst_processor_settings_equaliser.moc"
