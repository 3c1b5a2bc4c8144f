// The flown page's rig read-outs against figures worked out by hand, in the
// main window opened from the Insert menu: every row of the table gets the
// rigging cases' box data (the frame 20 kg, pick-ups 400 mm apart; each
// cabinet 50 kg drawing 1.25 / 1.0 / 0.5 A), every splay picked at 0
// degrees. With n cabinets:
//   weight W = 20 + 50 n kg, currents n times the cabinet's,
//   loads by the lever rule from the centre of gravity's x (metres from the
//   front pick-up) over the spacing d = -0.4 m: rear = W x / d,
//   front = W - rear.
// (Where the cabinets hang follows the joining rules of the table's product
// models, which the rigging tests work out; here x is taken as calculated.)
// Shown in millimetres and kilograms, metres and pounds; toe turns the
// centre of gravity about the vertical and leaves its height and the loads.
// On a frame with factor-of-safety rules every load status appears with its
// colour: links rated far above or below the loads, a rating that is not a
// number, and pick-ups too close together for the centre of gravity. The
// cases share one main window, each starting from the window put back and
// checked against its description as built.
#include "tests/Insert/InsertWindowFocus.h"
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Rigging/GroundStackFixture.h"

#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertReadouts.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Rigging/QelRiggingCalculation.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

bool FlownRigFiguresNear(double actual, double expected)
{
    return std::fabs(actual - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
}

} // namespace

class TestFlownRigFigures : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // What a case could see of the insert window as built.
    LoudspeakerInsertState::AsBuilt insertAsBuilt;
    // The models of the table and the frame with factor-of-safety rules as
    // loaded, put back before each case (a case gives them figures of its
    // own).
    LoudspeakerInsertState::LoadedModels loaded;

    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    template <typename T>
    T *part(const char *name) const
    {
        return insertWindow()->findChild<T *>(QLatin1String(name));
    }
    QTableWidget *table() const { return part<QTableWidget>("systemElements_tableWidget"); }
    QString label(const char *name) const { return part<QLabel>(name)->text(); }
    bool openFromMenu() { return InsertWindowFocus::OpenFromMenu(f->window.get()); }
    static bool Pick(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        if (index < 0)
            return false;
        if (index == box->currentIndex())
            return true;
        box->showPopup();
        QAbstractItemView *view = box->view();
        if (!QTest::qWaitFor([view] { return view->isVisible(); }))
            return false;
        const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        if (!QTest::qWaitFor([view] { return !view->isVisible(); }))
            return false;
        return box->currentIndex() == index;
    }
    QStringList tableModels() const { return LoudspeakerInsertState::ElementModels(table()); }
    // The first frame of the frame list with factor-of-safety rules.
    QString ruledFrame() const
    {
        auto *frame = QelCellFrame::ChildAt<QComboBox>(table(), 0, 1);
        for (const QString &name : QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames) {
            if (frame->findText(name) >= 0)
                return name;
        }
        return QString();
    }
    // The rigging cases' box data under every row's model, every splay 0.
    bool giveRowsTheCaseModels()
    {
        for (int row = 0; row < table()->rowCount(); ++row) {
            const QString model = QelCellFrame::ChildAt<QComboBox>(table(), row, 1)->currentText();
            if (!(row == 0 ? LoadStackFrame(model) : LoadStackCabinet(model)))
                return false;
            if (row == 0)
                SetFlags(model, false, true, true);
            else
                SetFlags(model);
        }
        for (int row = 1; row < table()->rowCount(); ++row) {
            auto *splay = QelCellFrame::ChildAt<QComboBox>(table(), row, 2);
            if (!splay || !Pick(splay, QStringLiteral("0") + QChar(0x00B0)))
                return false;
        }
        return true;
    }
    struct Expected
    {
        double weight, rear, front;
    };
    static Expected Worked(int n, double x)
    {
        const double w = 20.0 + 50.0 * n;
        const double rear = w * x / -0.4;
        return {w, rear, w - rear};
    }

    // Every link of every model of the table rated at the same newtons.
    void rateEveryLink(double newtons)
    {
        for (int row = 0; row < table()->rowCount(); ++row) {
            const QString model = QelCellFrame::ChildAt<QComboBox>(table(), row, 1)->currentText();
            QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(model);
            QelFactorOfSafetyReferences *r = rig ? rig->getFactorOfSafety() : nullptr;
            if (!r)
                continue;
            r->setTFront(newtons);
            r->setTRear(newtons);
            r->setCfront(newtons);
            r->setCRear(newtons);
            r->setStot(newtons);
        }
    }

private slots:
    // The window shared by the cases, with the rows' models and the frame
    // with factor-of-safety rules loaded with the rigging cases' box data
    // (the models' files stay for the windows to come), its insert window
    // described after loading them.
    void initTestCase()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, 1);
        QelRigConstraintsHash::UpdaterigConstraints();
        f.reset(new InventoryWindow);
        // The rows as an opening shows them.
        QVERIFY(openFromMenu());
        QStringList models = tableModels();
        const QString ruled = ruledFrame();
        insertWindow()->close();
        QVERIFY(models.size() > 1);
        QVERIFY2(!ruled.isEmpty(), "the frame list offers no frame with factor-of-safety rules");
        QVERIFY2(LoadStackFrame(models.first()), qPrintable(models.first()));
        QVERIFY2(LoadStackFrame(ruled), qPrintable(ruled));
        for (const QString &model : models.mid(1))
            QVERIFY2(LoadStackCabinet(model), qPrintable(model));
        models << ruled;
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
        // The registry's ratings and joining flags a case set, as loaded,
        // before the next case's reset works out the rows again.
        QelRigConstraintsHash::ResetForTests();
        QelRigConstraintsHash::UpdaterigConstraints();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, 1);
    }

    void figures_data()
    {
        QTest::addColumn<int>("distanceUnit");
        QTest::addColumn<QString>("distanceText");
        QTest::addColumn<double>("perMetre");
        QTest::addColumn<int>("weightUnit");
        QTest::addColumn<QString>("weightText");
        QTest::addColumn<double>("perKilogram");
        QTest::addColumn<int>("mains");
        QTest::newRow("mm kg 230 V") << 0 << QStringLiteral("mm") << 1000.0 << 1 << QStringLiteral("kg") << 1.0 << 2;
        QTest::newRow("m lb 100 V") << 2 << QStringLiteral("m") << 1.0 << 3 << QStringLiteral("lb")
                                    << 1.0 / 0.45359237 << 0;
    }

    // Weight, loads and currents as worked out by hand, in the units of the
    // case, and the absolute centre of gravity from the reference point.
    void figures()
    {
        QFETCH(int, distanceUnit);
        QFETCH(QString, distanceText);
        QFETCH(double, perMetre);
        QFETCH(int, weightUnit);
        QFETCH(QString, weightText);
        QFETCH(double, perKilogram);
        QFETCH(int, mains);
        // The unit manager's own factor (a rounded one for pounds) converts.
        QVERIFY(std::fabs(QelUnitManager::GetUnitFactor(1, weightUnit, QEL_UNIT_WEIGHT) - perKilogram) < 1e-5);
        perKilogram = QelUnitManager::GetUnitFactor(1, weightUnit, QEL_UNIT_WEIGHT);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, distanceUnit);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, weightUnit);
        f->project->projectSettings->electricalVoltage = mains;
        QVERIFY(openFromMenu());
        QVERIFY(giveRowsTheCaseModels());
        insertWindow()->RigCalculator();
        const int n = table()->rowCount() - 1;
        QVERIFY(n > 0);
        const QelRigCalculatorResult &r = insertWindow()->RigResult();
        const Expected e = Worked(n, r.xCog);
        QVERIFY2(FlownRigFiguresNear(r.totalWeight, e.weight), qPrintable(QString::number(r.totalWeight)));
        QVERIFY2(FlownRigFiguresNear(r.yCog, 0.0), qPrintable(QString::number(r.yCog, 'g', 12)));
        QVERIFY2(FlownRigFiguresNear(r.rearRiggingLoad, e.rear), qPrintable(QString::number(r.rearRiggingLoad)));
        QVERIFY2(FlownRigFiguresNear(r.frontRiggingLoad, e.front), qPrintable(QString::number(r.frontRiggingLoad)));
        QCOMPARE(label("totalWeightLabel"), ReadoutWithUnit(e.weight * perKilogram, weightText));
        QCOMPARE(label("rearRiggingLoadLabel"), ReadoutWithUnit(e.rear * perKilogram, weightText));
        QCOMPARE(label("frontRiggingLoadLabel"), ReadoutWithUnit(e.front * perKilogram, weightText));
        const double x0 = part<QelCustomDoubleSpinBox>("xRefPos")->value();
        const double y0 = part<QelCustomDoubleSpinBox>("yRefPos")->value();
        const double z0 = part<QelCustomDoubleSpinBox>("zRefPos")->value();
        QCOMPARE(label("absCOGPosLabel"),
                 ReadoutPoint(x0 + r.xCog * perMetre, y0, z0 + r.zCog * perMetre, distanceText));
        const double perCabinet = mains == 0 ? 1.25 : mains == 1 ? 1.0 : 0.5;
        QCOMPARE(label("ecTotals"), ReadoutNumber(perCabinet * n));
        QCOMPARE(label("ecTotals_30_percent"), ReadoutNumber(perCabinet * n * 1.3));
    }

    void statuses_data()
    {
        QTest::addColumn<double>("rating");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<bool>("between");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        const QString red = QStringLiteral("color:#F65B5B;");
        // 1e7 N against a few hundred kilograms: every factor far above 5.
        QTest::newRow("within") << 1e7 << 400.0 << true << int(QEL_FOS_WITHIN_CAPACITY)
                                << QStringLiteral("Load Status:Loudspeaker Configuration is Within the Rated Load Capacities")
                                << QStringLiteral("color:#00CA88;");
        // 10 N: every factor far below 1.
        QTest::newRow("exceeds") << 10.0 << 400.0 << true << int(QEL_FOS_EXCEEDS_CAPACITY)
                                 << QStringLiteral("Load Status:Loudspeaker Configuration Exceeds the Rated Load Capacities")
                                 << red;
        // A rating that is not a number is never a pass: the cabinet below
        // the frame has no rated links, and the status says so.
        QTest::newRow("not available") << std::nan("") << 400.0 << true << int(QEL_FOS_NOT_AVAILABLE)
                                       << QStringLiteral("Load Status:%1 has no rated links")
                                       << QStringLiteral("color:#FFED3C;");
        // Pick-ups 10 mm apart: the centre of gravity, more than 10 mm behind
        // the front one, lies behind the rear one (rear = W x / -0.01 > W, a
        // negative front load), whatever the ratings.
        QTest::newRow("outside") << 1e7 << 10.0 << false << int(QEL_FOS_COG_OUTSIDE_PICKUPS)
                                 << QStringLiteral("Load Status:Loudspeaker Configuration COG is outside of Grid Pickup Points")
                                 << red;
    }

    // Each load status with its colour on a frame with factor-of-safety
    // rules; where the case wants the centre of gravity between the pick-ups
    // the delete button shortens the array until it is.
    void statuses()
    {
        QFETCH(double, rating);
        QFETCH(double, spacing);
        QFETCH(bool, between);
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QVERIFY(openFromMenu());
        // A frame with factor-of-safety rules, as the user picks it.
        auto *frame = QelCellFrame::ChildAt<QComboBox>(table(), 0, 1);
        const QString ruled = ruledFrame();
        QVERIFY2(!ruled.isEmpty(), "the frame list offers no frame with factor-of-safety rules");
        QVERIFY(Pick(frame, ruled));
        QApplication::processEvents();
        QVERIFY(giveRowsTheCaseModels());
        rateEveryLink(rating);
        Set(Data(ruled)->grpRlm, -spacing, -300, 50);
        insertWindow()->RigCalculator();
        auto inside = [this] {
            const QelRigCalculatorResult &r = insertWindow()->RigResult();
            return r.frontRiggingLoad > 0.0 && r.rearRiggingLoad > 0.0;
        };
        while (between && !inside() && table()->rowCount() > 2) {
            QTest::mouseClick(part<QPushButton>("deleteElementFlownLS"), Qt::LeftButton);
            QApplication::processEvents();
            insertWindow()->RigCalculator();
        }
        QVERIFY2(inside() == between, qPrintable(QString::number(table()->rowCount())));
        QCOMPARE(int(insertWindow()->FactorOfSafety().getFactorOfSafetyStatus()), status);
        if (text.contains(QLatin1String("%1")))
            text = text.arg(QelCellFrame::ChildAt<QComboBox>(table(), 1, 1)->currentText());
        QCOMPARE(label("label_2"), text);
        QCOMPARE(part<QLabel>("label_2")->styleSheet(), colour);
    }

    void toe_data()
    {
        QTest::addColumn<double>("toe");
        QTest::newRow("toe 90") << 90.0;
        QTest::newRow("toe -30") << -30.0;
        QTest::newRow("toe 180") << 180.0;
    }

    // Toe turns the centre of gravity about the vertical; its height and
    // the loads stay.
    void toe()
    {
        QFETCH(double, toe);
        QVERIFY(openFromMenu());
        QVERIFY(giveRowsTheCaseModels());
        insertWindow()->RigCalculator();
        const QelRigCalculatorResult straight = insertWindow()->RigResult();
        QVERIFY(straight.xCog != 0.0);
        part<QelCustomDoubleSpinBox>("toeAngle")->setValue(toe);
        insertWindow()->RigCalculator();
        const QelRigCalculatorResult &r = insertWindow()->RigResult();
        const double a = toe * M_PI / 180.0;
        // (x, 0) turned about z by the toe: (x cos a, x sin a).
        QVERIFY2(FlownRigFiguresNear(r.xCog, std::cos(a) * straight.xCog), qPrintable(QString::number(r.xCog, 'g', 12)));
        QVERIFY2(FlownRigFiguresNear(r.yCog, std::sin(a) * straight.xCog), qPrintable(QString::number(r.yCog, 'g', 12)));
        QVERIFY(FlownRigFiguresNear(r.zCog, straight.zCog));
        QVERIFY(FlownRigFiguresNear(r.rearRiggingLoad, straight.rearRiggingLoad));
        QVERIFY(FlownRigFiguresNear(r.frontRiggingLoad, straight.frontRiggingLoad));
        QCOMPARE(r.relativeCog, straight.relativeCog);
    }

    void pageAgreesWithTheInsertedArray_data()
    {
        QTest::addColumn<double>("tilt");
        QTest::addColumn<int>("splayStep");
        QTest::newRow("tilt -10, splayed") << -10.0 << 2;
        QTest::newRow("tilt 15, splayed") << 15.0 << 1;
        QTest::newRow("level, splayed") << 0.0 << 1;
    }

    // What the page reads out for the rows and fields it shows is what the
    // rigging calculation gives on the array OK inserts from them: the
    // centre of gravity with the tilt typed, and the loads on the pick-ups.
    void pageAgreesWithTheInsertedArray()
    {
        QFETCH(double, tilt);
        QFETCH(int, splayStep);
        QVERIFY(openFromMenu());
        QVERIFY(giveRowsTheCaseModels());
        // Cabinets below the first splayed by the splay list's entry
        // `splayStep` places above 0 degrees, then the tilt typed.
        for (int row = 2; row < table()->rowCount(); ++row) {
            auto *splay = QelCellFrame::ChildAt<QComboBox>(table(), row, 2);
            QVERIFY(splay);
            const int index = qMin(splay->count() - 1, splay->currentIndex() + splayStep);
            QVERIFY(Pick(splay, splay->itemText(index)));
        }
        auto *field = part<QelCustomDoubleSpinBox>("tiltAngle");
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(field));
        field->selectAll();
        QTest::keyClicks(field, QString::number(tilt));
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(field->value(), tilt);
        const QelRigCalculatorResult page = insertWindow()->RigResult();
        const QString absolute = label("absCOGPosLabel");
        const QString rear = label("rearRiggingLoadLabel");
        const QString front = label("frontRiggingLoadLabel");
        const double x0 = part<QelCustomDoubleSpinBox>("xRefPos")->value();
        const double y0 = part<QelCustomDoubleSpinBox>("yRefPos")->value();
        const double z0 = part<QelCustomDoubleSpinBox>("zRefPos")->value();

        const QString name = part<QLineEdit>("insertObjectName")->text().trimmed();
        QTest::mouseClick(part<QPushButton>("okBtn"), Qt::LeftButton);
        QTRY_VERIFY(!insertWindow()->isVisible());
        QelSystemLoudSpeakerArray *array = f->project->flownArrays.value(name);
        QVERIFY(array && array->getAnchor());
        QCOMPARE(array->getAnchor()->getTiltAngle(), tilt);
        QelRiggingCalculation calculation;
        double x = 0.0, y = 0.0, z = 0.0, rearLoad = 0.0, frontLoad = 0.0;
        QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
        calculation.CalculateCog(name, QEL_SPEAKER_FLOWN, x, y, z, relative, rearLoad, frontLoad, false, false);
        QVERIFY2(FlownRigFiguresNear(page.xCog, x), qPrintable(QString("%1 %2").arg(page.xCog).arg(x)));
        QVERIFY2(FlownRigFiguresNear(page.yCog, y), qPrintable(QString("%1 %2").arg(page.yCog).arg(y)));
        QVERIFY2(FlownRigFiguresNear(page.zCog, z), qPrintable(QString("%1 %2").arg(page.zCog).arg(z)));
        QCOMPARE(absolute, ReadoutPoint(x0 + x, y0 + y, z0 + z, QStringLiteral("m")));
        // The loads as the factor-of-safety evaluation settles them on the
        // inserted array.
        QList<QVector2D> elementFos, overallFos;
        QelFactorOfSafetyResult safety;
        calculation.CalculateFoS(array, elementFos, overallFos, safety, rearLoad, frontLoad,
                                 array->getAnchor()->getFactorofSafety());
        QCOMPARE(rear, ReadoutWithUnit(rearLoad, QStringLiteral("kg")));
        QCOMPARE(front, ReadoutWithUnit(frontLoad, QStringLiteral("kg")));
    }
};

QTEST_MAIN(TestFlownRigFigures)
#include "tst_flown_rig_figures.moc"
