// The toolbar's electrical-consumption figures: which systems count (a scene
// object on a visible layer, never a hidden copy kept for pasting, never a
// record without an anchor), the processors' allowance in single precision,
// the order in which the kinds are summed, the 30 % margin, the warning for
// systems that draw nothing at the chosen voltage and its message, the log
// line, the project's record and voltage index, and the voltage combo's
// signals as a user's pick delivers them. Messages are answered by the hook.
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "MainWindow/QelMessageBox.h"
#include "Panels/QelToolBar.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProjectElectricalConsumption.h"
#include "Project/QelProjectSettings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kLogText = QStringLiteral(
    "Electrical consumption (Max Continous) calculated for all the objects in the current project : ");

void SetTotals(QelSystemLoudSpeakerArray *record, double at100, double at115, double at230)
{
    record->getAnchor()->setecTotal_100(at100);
    record->getAnchor()->setEcTotal_115(at115);
    record->getAnchor()->setEcTotal_230(at230);
}

void AddProcessors(QelProject *project, int count)
{
    for (int i = 0; i < count; ++i)
        project->processors.insert(QStringLiteral("Processor %1").arg(i + 1), new QelDeviceConfigurationSettings());
}

template <typename T>
T *ChildElectricalConsumption(QelToolBar &bar, const char *name)
{
    T *child = bar.findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no widget %s", name);
    return child;
}

// All 17 digits: QCOMPARE on doubles is fuzzy and would hide a last-digit
// difference, which is all the order of a sum changes.
QString Exact(double value)
{
    return QString::number(value, 'g', 17);
}

QStringList ConsumptionLines(LogTail &log)
{
    QStringList lines;
    for (const QString &line : log.messages())
        if (line.startsWith(kLogText))
            lines << line.mid(kLogText.size());
    return lines;
}

} // namespace

class TestElectricalConsumption : public QObject
{
    Q_OBJECT
private slots:
    void init() { log.open(); }
    void cleanup() { QelMessageBox::SetHook(QelMessageBox::Hook()); }
    void processorsOnly_data();
    void processorsOnly();
    void countedSystemsAndWarning_data();
    void countedSystemsAndWarning();
    void kindsSummedInOrder();
    void systemWithoutAnchorSkipped();
    void hiddenLayerShownAgainCounts();
    void unknownVoltageAndEmptyProject();
    void withoutProjectNothingHappens();
    void warningMessage();
    void userPickAndSameVoltageAgain();
    void homePageIndex();

private:
    LogTail log;
};

void TestElectricalConsumption::processorsOnly_data()
{
    QTest::addColumn<int>("voltage");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("shownPlus30");
    QTest::newRow("100 V") << 0 << "1.4" << "1.82";
    QTest::newRow("115 V") << 1 << "1.2" << "1.56";
    QTest::newRow("230 V") << 2 << "0.6" << "0.78";
}

void TestElectricalConsumption::processorsOnly()
{
    QFETCH(int, voltage);
    QFETCH(QString, shown);
    QFETCH(QString, shownPlus30);
    SystemObjectFixture fixture;
    AddProcessors(fixture.project, 2);
    QelToolBar bar;
    bar.EcValuesInHomePgConvertToIndividual(voltage);

    // Two processors at 0.7, 0.6 or 0.3 A, multiplied in single precision.
    const float allowance[3] = {0.7f, 0.6f, 0.3f};
    const double expected = double(2.0f * allowance[voltage]);
    QCOMPARE(bar.GetEcMaxCont(), expected);
    const QelProjectElectricalConsumption *record = fixture.project->getProjectElectricalConsumption();
    QCOMPARE(record->getEcMaxCont(), expected);
    QCOMPARE(record->getEcMaxContPlus30(), 0.3 * expected + expected);
    QCOMPARE(ChildElectricalConsumption<QLabel>(bar, "ecMaxValue")->text(), shown);
    QCOMPARE(ChildElectricalConsumption<QLabel>(bar, "ecMaxVal_Plus_30Percent")->text(), shownPlus30);
    QVERIFY(ChildElectricalConsumption<QPushButton>(bar, "VoltageOutOfRange")->isHidden());
    QCOMPARE(ConsumptionLines(log), QStringList{shown});
    // The combo and the project's voltage were not touched.
    QCOMPARE(ChildElectricalConsumption<QComboBox>(bar, "electricalConsumption")->currentIndex(), 0);
    QCOMPARE(fixture.project->projectSettings->electricalVoltage, 2);
}

void TestElectricalConsumption::countedSystemsAndWarning_data()
{
    QTest::addColumn<int>("voltage");
    QTest::addColumn<double>("systems");
    QTest::addColumn<bool>("warning");
    // Flown 10/8/4 A, single 2/0/1 A, column 0.25/0.5/0.125 A; the hidden and the
    // copied systems draw 100 A at every voltage and never count.
    QTest::newRow("100 V") << 0 << 12.25 << false;
    QTest::newRow("115 V, the single draws nothing") << 1 << 8.5 << true;
    QTest::newRow("230 V") << 2 << 5.125 << false;
}

void TestElectricalConsumption::countedSystemsAndWarning()
{
    QFETCH(int, voltage);
    QFETCH(double, systems);
    QFETCH(bool, warning);
    SystemObjectFixture fixture;
    QelSystemLoudSpeakerArray *record = nullptr;
    fixture.AddSystem(SystemKind::Flown, QStringLiteral("Flown 1"), &record)->GetLsArray();
    SetTotals(record, 10, 8, 4);
    fixture.AddSystem(SystemKind::Single, QStringLiteral("Single 1"), &record)->GetLsArray();
    SetTotals(record, 2, 0, 1);
    fixture.AddSystem(SystemKind::Column, QStringLiteral("Column 1"), &record)->GetLsArray();
    SetTotals(record, 0.25, 0.5, 0.125);
    QelSystemObject *hidden = fixture.AddSystem(SystemKind::Gradient, QStringLiteral("Gradient 1"), &record);
    hidden->GetLsArray();
    SetTotals(record, 100, 0, 100);
    hidden->SetLayer(fixture.second);
    fixture.second->SetLayerVisibility(false, false, false, std::string());
    QelSystemObject *copy = fixture.AddSystem(SystemKind::PointSource, QStringLiteral("Point 1"), &record);
    copy->GetLsArray();
    SetTotals(record, 100, 0, 100);
    copy->SetInClipboard(true);
    // A record without a scene object counts neither.
    fixture.AddSystem(SystemKind::GroundStacked, QStringLiteral("Ground 1"), &record);
    SetTotals(record, 100, 0, 100);
    AddProcessors(fixture.project, 3);

    QelToolBar bar;
    bar.EcValuesInHomePgConvertToIndividual(voltage);
    const float allowance[3] = {0.7f, 0.6f, 0.3f};
    const double expected = double(3.0f * allowance[voltage]) + systems;
    QCOMPARE(bar.GetEcMaxCont(), expected);
    QCOMPARE(fixture.project->getProjectElectricalConsumption()->getEcMaxContPlus30(), 0.3 * expected + expected);
    QCOMPARE(ChildElectricalConsumption<QPushButton>(bar, "VoltageOutOfRange")->isHidden(), !warning);
    QCOMPARE(ConsumptionLines(log), QStringList{QString::number(expected)});
    QCOMPARE(ChildElectricalConsumption<QLabel>(bar, "ecMaxValue")->text(), QString::number(expected));
}

void TestElectricalConsumption::kindsSummedInOrder()
{
    SystemObjectFixture fixture;
    // One counted system of each kind at 230 V, filed in the project's map
    // order (column before gradient), none of them exact in binary.
    struct Kind {
        SystemKind kind;
        const char *name;
        double at230;
    };
    const Kind kinds[] = {{SystemKind::Flown, "Flown 1", 0.3},      {SystemKind::GroundStacked, "Ground 1", 0.4},
                          {SystemKind::PointSource, "Point 1", 0.6}, {SystemKind::NPointSource, "N-Point 1", 0.2},
                          {SystemKind::Single, "Single 1", 0.1},     {SystemKind::Column, "Column 1", 0.9},
                          {SystemKind::Gradient, "Gradient 1", 0.7}};
    for (const Kind &k : kinds) {
        QelSystemLoudSpeakerArray *record = nullptr;
        fixture.AddSystem(k.kind, QString::fromLatin1(k.name), &record)->GetLsArray();
        SetTotals(record, 1, 1, k.at230);
    }
    AddProcessors(fixture.project, 3);
    QelToolBar bar;
    bar.EcValuesInHomePgConvertToIndividual(2);

    // The allowance first, then flown, ground-stacked, point source,
    // N-point source, single, gradient, column.
    const double allowance = double(3.0f * 0.3f);
    const double expected = allowance + 0.3 + 0.4 + 0.6 + 0.2 + 0.1 + 0.7 + 0.9;
    // The fixture can tell the order: the map order, and the allowance added
    // last, give other doubles.
    const double mapOrder = allowance + 0.3 + 0.4 + 0.6 + 0.2 + 0.1 + 0.9 + 0.7;
    const double allowanceLast = 0.3 + 0.4 + 0.6 + 0.2 + 0.1 + 0.7 + 0.9 + allowance;
    QVERIFY(Exact(mapOrder) != Exact(expected));
    QVERIFY(Exact(allowanceLast) != Exact(expected));

    QCOMPARE(Exact(bar.GetEcMaxCont()), Exact(expected));
    const QelProjectElectricalConsumption *record = fixture.project->getProjectElectricalConsumption();
    QCOMPARE(Exact(record->getEcMaxCont()), Exact(expected));
    QCOMPARE(Exact(record->getEcMaxContPlus30()), Exact(0.3 * expected + expected));
    QCOMPARE(ChildElectricalConsumption<QLabel>(bar, "ecMaxValue")->text(), QStringLiteral("4.1"));
    QCOMPARE(ChildElectricalConsumption<QLabel>(bar, "ecMaxVal_Plus_30Percent")->text(), QStringLiteral("5.33"));
    QCOMPARE(ConsumptionLines(log), QStringList{QStringLiteral("4.1")});
    QVERIFY(ChildElectricalConsumption<QPushButton>(bar, "VoltageOutOfRange")->isHidden());
}

void TestElectricalConsumption::systemWithoutAnchorSkipped()
{
    SystemObjectFixture fixture;
    QelSystemLoudSpeakerArray *record = nullptr;
    // A drawn flown system whose record lost its anchor: no currents to read.
    fixture.AddSystem(SystemKind::Flown, QStringLiteral("Flown 1"), &record)->GetLsArray();
    QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
    record->setAnchor(nullptr);
    delete anchor;
    fixture.AddSystem(SystemKind::Single, QStringLiteral("Single 1"), &record)->GetLsArray();
    SetTotals(record, 2.5, 3.5, 1.5);
    AddProcessors(fixture.project, 1);
    QelToolBar bar;
    for (int voltage = 0; voltage < 3; ++voltage) {
        bar.EcValuesInHomePgConvertToIndividual(voltage);
        const float allowance[3] = {0.7f, 0.6f, 0.3f};
        const double single[3] = {2.5, 3.5, 1.5};
        QCOMPARE(bar.GetEcMaxCont(), double(allowance[voltage]) + single[voltage]);
        // It neither adds nor stands for a system that cannot run here.
        QVERIFY2(ChildElectricalConsumption<QPushButton>(bar, "VoltageOutOfRange")->isHidden(), qPrintable(QString::number(voltage)));
    }
}

void TestElectricalConsumption::hiddenLayerShownAgainCounts()
{
    SystemObjectFixture fixture;
    QelSystemLoudSpeakerArray *record = nullptr;
    QelSystemObject *object = fixture.AddSystem(SystemKind::NPointSource, QStringLiteral("N-Point 1"), &record);
    object->GetLsArray();
    SetTotals(record, 12.34567, 0, 3);
    object->SetLayer(fixture.second);
    fixture.second->SetLayerVisibility(false, false, false, std::string());
    QelToolBar bar;
    bar.EcValuesInHomePgConvertToIndividual(1);
    QCOMPARE(bar.GetEcMaxCont(), 0.0);
    QVERIFY(ChildElectricalConsumption<QPushButton>(bar, "VoltageOutOfRange")->isHidden());
    QCOMPARE(ChildElectricalConsumption<QLabel>(bar, "ecMaxValue")->text(), QStringLiteral("0"));

    fixture.second->SetLayerVisibility(true, false, false, std::string());
    bar.EcValuesInHomePgConvertToIndividual(0);
    QCOMPARE(bar.GetEcMaxCont(), 12.34567);
    QCOMPARE(ChildElectricalConsumption<QLabel>(bar, "ecMaxValue")->text(), QStringLiteral("12.3457"));
    bar.EcValuesInHomePgConvertToIndividual(1);
    QVERIFY(!ChildElectricalConsumption<QPushButton>(bar, "VoltageOutOfRange")->isHidden());
    QCOMPARE(ConsumptionLines(log), QStringList({"0", "12.3457", "0"}));
}

void TestElectricalConsumption::unknownVoltageAndEmptyProject()
{
    SystemObjectFixture fixture;
    QelSystemLoudSpeakerArray *record = nullptr;
    fixture.AddSystem(SystemKind::Flown, QStringLiteral("Flown 1"), &record)->GetLsArray();
    SetTotals(record, 0, 0, 0);
    AddProcessors(fixture.project, 1);
    QelToolBar bar;
    bar.EcValuesInHomePgConvertToIndividual(0);
    QVERIFY(!ChildElectricalConsumption<QPushButton>(bar, "VoltageOutOfRange")->isHidden());

    // Not one of the three texts (matched exactly): zero, stored and shown, no warning.
    bar.DisplayEcValues(QStringLiteral("230 v"));
    QCOMPARE(bar.GetEcMaxCont(), 0.0);
    QCOMPARE(fixture.project->getProjectElectricalConsumption()->getEcMaxCont(), 0.0);
    QCOMPARE(ChildElectricalConsumption<QLabel>(bar, "ecMaxVal_Plus_30Percent")->text(), QStringLiteral("0"));
    QVERIFY(ChildElectricalConsumption<QPushButton>(bar, "VoltageOutOfRange")->isHidden());
    QCOMPARE(ConsumptionLines(log), QStringList({"0.7", "0"}));

    // Any other index does nothing at all.
    bar.EcValuesInHomePgConvertToIndividual(3);
    bar.ECValuesInHomePg(-1);
    QCOMPARE(ConsumptionLines(log), QStringList());
}

void TestElectricalConsumption::withoutProjectNothingHappens()
{
    QelProjectManager::DeleteInstance();
    QelToolBar bar;
    QSignalSpy update(&bar, &QelToolBar::UpdateLsOnEcIndexChanged);
    ChildElectricalConsumption<QComboBox>(bar, "electricalConsumption")->setCurrentIndex(2);
    QCOMPARE(update.size(), 1);
    QCOMPARE(ChildElectricalConsumption<QLabel>(bar, "ecMaxValue")->text(), QStringLiteral("0.00"));
    QCOMPARE(bar.GetEcMaxCont(), 0.0);
    QCOMPARE(ConsumptionLines(log), QStringList());
    QelProjectManager::DeleteInstance();
}

void TestElectricalConsumption::warningMessage()
{
    QList<QelShownMessage> shown;
    QelMessageBox::SetHook([&shown](const QelShownMessage &m) {
        shown << m;
        return QMessageBox::Ok;
    });
    QelToolBar bar;
    QPushButton *button = ChildElectricalConsumption<QPushButton>(bar, "VoltageOutOfRange");
    QVERIFY(!button->icon().isNull());
    button->click();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, QEL_MESSAGE_WARNING);
    QCOMPARE(shown.at(0).text, QStringLiteral("Some speakers will not work in this voltage range and may require "
                                              "either a QDX Distribution Module or an PVW Power Supply"));
}

void TestElectricalConsumption::userPickAndSameVoltageAgain()
{
    SystemObjectFixture fixture;
    AddProcessors(fixture.project, 2);
    fixture.project->projectSettings->electricalVoltage = 0;
    QelToolBar bar;
    QComboBox *combo = ChildElectricalConsumption<QComboBox>(bar, "electricalConsumption");
    QSignalSpy update(&bar, &QelToolBar::UpdateLsOnEcIndexChanged);
    // The voltage chooser is kept hidden in the program; shown here to be picked from.
    ChildElectricalConsumption<QWidget>(bar, "EcWidget")->show();
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    // A pick of 115 V by the keyboard: the index stored, computed twice (the
    // text overload, then activated), the panels told once.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("115 V"));
    QCOMPARE(fixture.project->projectSettings->electricalVoltage, 1);
    QCOMPARE(update.size(), 1);
    QCOMPARE(ConsumptionLines(log), QStringList({"1.2", "1.2"}));
    QCOMPARE(ChildElectricalConsumption<QLabel>(bar, "ecMaxValue")->text(), QStringLiteral("1.2"));

    // Picking 115 V again from the list computes once and changes nothing.
    fixture.project->projectSettings->electricalVoltage = 7;
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(update.size(), 1);
    QCOMPARE(fixture.project->projectSettings->electricalVoltage, 7);
    QCOMPARE(ConsumptionLines(log), QStringList({"1.2"}));
}

void TestElectricalConsumption::homePageIndex()
{
    SystemObjectFixture fixture;
    AddProcessors(fixture.project, 1);
    QelToolBar bar;
    QComboBox *combo = ChildElectricalConsumption<QComboBox>(bar, "electricalConsumption");
    QSignalSpy update(&bar, &QelToolBar::UpdateLsOnEcIndexChanged);

    // The index already shown: computed once, no combo signal.
    bar.ECValuesInHomePg(0);
    QCOMPARE(update.size(), 0);
    QCOMPARE(fixture.project->projectSettings->electricalVoltage, 2);
    QCOMPARE(ConsumptionLines(log), QStringList({"0.7"}));

    // Another index: the combo moves (storing the index and computing), then computed again.
    bar.ECValuesInHomePg(2);
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(update.size(), 1);
    QCOMPARE(fixture.project->projectSettings->electricalVoltage, 2);
    QCOMPARE(ConsumptionLines(log), QStringList({"0.3", "0.3"}));
    bar.ECValuesInHomePg(1);
    QCOMPARE(fixture.project->projectSettings->electricalVoltage, 1);
    QCOMPARE(ChildElectricalConsumption<QLabel>(bar, "ecMaxVal_Plus_30Percent")->text(), QString::number(double(0.6f) * 1.3));
}

QTEST_MAIN(TestElectricalConsumption)
#include "tst_electrical_consumption.moc"
