// The flown page's rig calculation in the main window: the read-outs in
// several distance and weight units, roll and tilt that cannot be judged,
// loads that are not numbers, the currents by mains setting, the total
// splay and quantity. The cases share one main window, each starting from
// the window put back and checked against its description as built.
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertReadouts.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProjectSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <memory>

class TestFlownRigCalculator : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // What a case could see of the insert window as built.
    LoudspeakerInsertState::AsBuilt insertAsBuilt;
    // The table's models as loaded, put back before each case (a case gives
    // them figures of its own).
    LoudspeakerInsertState::LoadedModels loaded;

    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    template <typename T>
    T *part(const char *name) const
    {
        return insertWindow()->findChild<T *>(QLatin1String(name));
    }
    QString label(const char *name) const { return part<QLabel>(name)->text(); }
    bool openFromMenu()
    {
        f->ui()->actionLoudspeaker_System->trigger();
        QApplication::processEvents();
        return insertWindow()->isVisible() && QTest::qWaitForWindowExposed(insertWindow());
    }
    // Every model of the table with figures of our choosing: the frame 20 kg
    // without current, each cabinet 40 kg drawing 2.5 A, 2.0 A and 1.0 A at
    // 100 V, 115 V and 230 V. The rows are then calculated again.
    QStringList tableModels() const
    {
        return LoudspeakerInsertState::ElementModels(part<QTableWidget>("systemElements_tableWidget"));
    }
    // A model loaded with the box every case gives it.
    static bool LoadCaseModel(const QString &model)
    {
        const double boxMin[3] = {-500.0, -300.0, -400.0}, boxMax[3] = {0.0, 300.0, 0.0};
        return LoadModel(model, boxMin, boxMax);
    }
    bool giveModelsData()
    {
        auto *table = part<QTableWidget>("systemElements_tableWidget");
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString model = QelCellFrame::ChildAt<QComboBox>(table, row, 1)->currentText();
            if (!PhysicalData(model) && !LoadCaseModel(model))
                return false;
            LoudSpeakerData *data = PhysicalData(model);
            data->weight = row == 0 ? 20.0 : 40.0;
            data->ecMc100 = row == 0 ? 0.0 : 2.5;
            data->ecMc115 = row == 0 ? 0.0 : 2.0;
            data->ecMc230 = row == 0 ? 0.0 : 1.0;
        }
        return true;
    }
    int cabinets() const { return part<QTableWidget>("systemElements_tableWidget")->rowCount() - 1; }
    void setAngles(double roll, double tilt, double toe)
    {
        part<QelCustomDoubleSpinBox>("rollAngle")->setValue(roll);
        part<QelCustomDoubleSpinBox>("tiltAngle")->setValue(tilt);
        part<QelCustomDoubleSpinBox>("toeAngle")->setValue(toe);
        insertWindow()->RigCalculator();
    }

private slots:
    // The window shared by the cases, with the table's models loaded as a
    // case's first load leaves them (the models' files stay for the windows
    // to come), its insert window described after loading them.
    void initTestCase()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, 1);
        f.reset(new InventoryWindow);
        // The rows as an opening shows them.
        QVERIFY(openFromMenu());
        const QStringList models = tableModels();
        insertWindow()->close();
        QVERIFY(!models.isEmpty());
        for (const QString &model : models)
            QVERIFY2(LoadCaseModel(model), qPrintable(model));
        loaded.Keep(models);
        LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
    }

    void cleanupTestCase()
    {
        if (f && insertWindow()->isVisible())
            insertWindow()->close();
        f.reset();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, 1);
    }

    void init()
    {
        loaded.Restore();
        // The cases show the flown page alone.
        LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt, {}, {}, {QelConst::INSERT_PAGE_FLOWN});
    }

    void cleanup()
    {
        if (insertWindow()->isVisible())
            insertWindow()->close();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, 1);
    }

    void readoutsInUnits_data()
    {
        QTest::addColumn<int>("distanceUnit");
        QTest::addColumn<QString>("distanceText");
        QTest::addColumn<double>("perMetre");
        QTest::addColumn<int>("weightUnit");
        QTest::addColumn<QString>("weightText");
        QTest::addColumn<double>("perKilogram");
        QTest::newRow("m kg") << 2 << QStringLiteral("m") << 1.0 << 1 << QStringLiteral("kg") << 1.0;
        QTest::newRow("mm lb") << 0 << QStringLiteral("mm") << 1000.0 << 3 << QStringLiteral("lb")
                               << 1.0 / 0.45359237;
        QTest::newRow("ft kg") << 5 << QStringLiteral("ft") << 1.0 / 0.3048 << 1 << QStringLiteral("kg") << 1.0;
    }

    // The weight is the elements' sum, shown in the weight unit; the centre
    // of gravity (metres in the result) in the distance unit; the caption
    // names the unit.
    void readoutsInUnits()
    {
        QFETCH(int, distanceUnit);
        QFETCH(QString, distanceText);
        QFETCH(double, perMetre);
        QFETCH(int, weightUnit);
        QFETCH(QString, weightText);
        QFETCH(double, perKilogram);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, distanceUnit);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, weightUnit);
        QVERIFY(openFromMenu());
        QVERIFY(giveModelsData());
        setAngles(0.0, 0.0, 0.0);
        const QelRigCalculatorResult &r = insertWindow()->RigResult();
        QCOMPARE(r.totalWeight, 20.0 + 40.0 * cabinets());
        QCOMPARE(r.individualModelWeight.size(), cabinets() + 1);
        QCOMPARE(label("totalWeightLabel"),
                 QString::number(r.totalWeight * perKilogram, 'f', 2) + QLatin1Char(' ') + weightText);
        QCOMPARE(label("RefPosLabel"), QStringLiteral("Reference Point Position (") + distanceText + ")");
        QVERIFY(label("arraySpanLabel").endsWith(QLatin1Char(' ') + distanceText));
        // Depth and width shown by content.
        QCOMPARE(label("arrayDepthLabel"), ReadoutWithUnit(r.arrayWidth, distanceText));
        QCOMPARE(label("arrayWidthLabel"), ReadoutWithUnit(r.arrayDepth, distanceText));
        // The absolute centre of gravity from the front reference point.
        const double x = part<QelCustomDoubleSpinBox>("xRefPos")->value() + r.xCog * perMetre;
        const double z = part<QelCustomDoubleSpinBox>("zRefPos")->value() + r.zCog * perMetre;
        QVERIFY(label("absCOGPosLabel").startsWith(QLatin1Char('(') + QString::number(x, 'f', 2) + ','));
        QVERIFY(label("absCOGPosLabel").endsWith(",\n" + QString::number(z, 'f', 2) + ") " + distanceText));
        // The test models carry no pick-up points: loads that are not
        // numbers read "N/A", never "nan".
        QVERIFY(!std::isfinite(r.rearRiggingLoad));
        QCOMPARE(label("rearRiggingLoadLabel"), QStringLiteral("N/A"));
        QCOMPARE(label("frontRiggingLoadLabel"), QStringLiteral("N/A"));
    }

    void rollAndTilt_data()
    {
        QTest::addColumn<double>("roll");
        QTest::addColumn<double>("tilt");
        QTest::newRow("roll 2") << 2.0 << 0.0;
        QTest::newRow("roll 2 tilt 10") << 2.0 << 10.0;
        QTest::newRow("roll -0.5") << -0.5 << 0.0;
        QTest::newRow("tilt 90") << 0.0 << 90.0;
        QTest::newRow("tilt -90") << 0.0 << -90.0;
        QTest::newRow("tilt 120") << 0.0 << 120.0;
    }

    // Roll not 0 or tilt at or beyond 90 either way: loads and centre of
    // gravity "N/A" and the red status after the load status, whatever the
    // factor of safety said.
    void rollAndTilt()
    {
        QFETCH(double, roll);
        QFETCH(double, tilt);
        QVERIFY(openFromMenu());
        QVERIFY(giveModelsData());
        setAngles(roll, tilt, 0.0);
        const QLabel *status = part<QLabel>("label_2");
        QCOMPARE(label("rearRiggingLoadLabel"), QStringLiteral("N/A"));
        QCOMPARE(label("frontRiggingLoadLabel"), QStringLiteral("N/A"));
        QCOMPARE(label("COGLabel"), QStringLiteral("N/A"));
        QCOMPARE(status->text(), QStringLiteral("Load Status:Loudspeaker Configuration not Supported"));
        QCOMPARE(status->styleSheet(), QStringLiteral("color:#F65B5B;"));
        QCOMPARE(insertWindow()->RigResult().relativeCog, int(QEL_COG_NOT_SUPPORTED));
    }

    void currents_data()
    {
        QTest::addColumn<int>("mains");
        QTest::addColumn<QString>("caption");
        QTest::newRow("100 V") << 0 << QStringLiteral("Current @ 100 V");
        QTest::newRow("115 V") << 1 << QStringLiteral("Current @ 115 V");
        QTest::newRow("230 V") << 2 << QStringLiteral("Current @ 230 V");
    }

    // The currents of the project's mains setting, with the 30 % margin.
    void currents()
    {
        QFETCH(int, mains);
        QFETCH(QString, caption);
        f->project->projectSettings->electricalVoltage = mains;
        QVERIFY(openFromMenu());
        QVERIFY(giveModelsData());
        setAngles(0.0, 0.0, 0.0);
        const QelRigCalculatorResult &r = insertWindow()->RigResult();
        const double current = mains == 0 ? r.ecTotalVal_100 : mains == 1 ? r.ecTotalVal_115 : r.ecTotalVal_230;
        QCOMPARE(r.ecTotalVal_100, 2.5 * cabinets());
        QCOMPARE(r.ecTotalVal_115, 2.0 * cabinets());
        QCOMPARE(r.ecTotalVal_230, 1.0 * cabinets());
        QCOMPARE(label("ecSelectedVolts"), caption);
        QCOMPARE(label("ecTotals"), QString::number(current, 'f', 2));
        QCOMPARE(label("ecTotals_30_percent"), QString::number(current * 1.3, 'f', 2));
    }

    // Total splay is the sum of the splay combos; quantity counts the
    // cabinets below the frame.
    void splaySumAndQuantity()
    {
        QVERIFY(openFromMenu());
        insertWindow()->RigCalculator();
        auto *table = part<QTableWidget>("systemElements_tableWidget");
        double sum = 0.0;
        int splays = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            auto *splay = QelCellFrame::ChildAt<QComboBox>(table, row, 2);
            if (!splay)
                continue;
            ++splays;
            sum += splay->currentText().chopped(1).toDouble();
        }
        QVERIFY(splays > 0);
        QCOMPARE(label("bottomBoxAngle"), QString::number(sum, 'g', 6));
        QCOMPARE(insertWindow()->RigResult().speakerCount, table->rowCount() - 1);
        QCOMPARE(label("ecCountTotal"), QString::number(table->rowCount() - 1));
        QCOMPARE(label("ecCountTotal_30Percent"), QString::number(table->rowCount() - 1));
    }
};

QTEST_MAIN(TestFlownRigCalculator)
#include "tst_flown_rig_calculator.moc"
