// The gradient subwoofer array settings panel driven as a user drives it, on
// arrays of the product definition's gradient models A to D: the steering
// delay of every model and quantity; the write-back's facing pattern and
// channels for odd and even quantities; outputs kept apart for processors of
// one type and independent for two; the polarity and the steering request's
// argument order; the three centre-line toggles; a model change keeping or
// resetting the quantity; a layer move undone and synchronised; the rig
// read-out at the roll and tilt limits, in feet and at each mains voltage; a
// failed binding followed by every edit; the form's texts. Boxes are
// answered by the hook.
#include "tests/Panels/ObjectSettingsFixture.h"
#include "tests/Panels/SizeRecords.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertReadouts.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelGradientLSObjectSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QAbstractItemView>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

#ifndef KELD_TEST_METATYPE_QELSYSTEMLOUDSPEAKERARRAY
#define KELD_TEST_METATYPE_QELSYSTEMLOUDSPEAKERARRAY
// The macro around each declaration lets several test sources declare the same type in one
// translation unit; a second Q_DECLARE_METATYPE for it would not compile.
Q_DECLARE_METATYPE(QelSystemLoudSpeakerArray *)
#endif
#ifndef KELD_TEST_METATYPE_QELGRADIENTLOUDSPEAKERARRAY
#define KELD_TEST_METATYPE_QELGRADIENTLOUDSPEAKERARRAY
Q_DECLARE_METATYPE(QelGradientLoudSpeakerArray *)
#endif

namespace {

// The values are the table's column numbers, so the order must follow the form: 0 for the running
// number up to 6 for the polarity.
enum GradientPanelTestColumn { kGrTestId, kGrTestModel, kGrTestFacing, kGrTestCentre, kGrTestProcessor, kGrTestOutput,
                               kGrTestPolarity };

// Gradient model A to D: the rows of the product definition's gradient table in order.
QString GrTestModel(char letter)
{
    // A letter past the table gives an empty text, not an error, which Open() then refuses;
    // steeringDelay() therefore replaces 'Z' before it comes here.
    return def().GradientModels(true).value(letter - 'A');
}

QStringList GrTestItems(const QComboBox *combo)
{
    // A null combo gives an empty list, so the helper can also build a failure message.
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Picks the entry of that text from the open list, as a user does.
void GrTestPick(QComboBox *box, const QString &text)
{
    // A failed check in a helper returns from the helper only. The failure is recorded, but the
    // calling test goes on with its next line.
    QVERIFY2(box, qPrintable(text));
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(text + QStringLiteral(" in ") + GrTestItems(box).join(QLatin1Char(','))));
    // Setting the index by code would not emit the signals a combo reserves for a user's choice,
    // such as activated(); opening the list and clicking an entry does.
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    // An entry outside the visible part has its rectangle outside the viewport and the click would
    // miss it, so it is scrolled into view first.
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    // The list closes some time after the click; waiting for it keeps the popup from catching the
    // next mouse event of the test.
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), text);
}

// "F" and "R" for the subwoofers of the list (the frame left out).
QString GrTestFacing(const QList<QelSystemLoudSpeakerElement *> &elements, const QString &frontOutput)
{
    QString facing;
    // Whatever is not the front output counts as "R", an unset channel too. The result means
    // something only if the two rows have different outputs, which patternAndChannels() checks
    // first.
    for (int k = 1; k < elements.size(); ++k)
        facing += elements.at(k)->getOutputChannel() == frontOutput ? QLatin1Char('F') : QLatin1Char('R');
    return facing;
}

} // namespace

// Qt Test calls initTestCase() and cleanupTestCase() once, and init() and cleanup() around each
// function and each data row. A test calls Open() to file, build and bind one array, and then
// works through the panel's widgets and compares with record and scene.
class TestGradientLSObjectSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<ObjectSettingsFixture> f;
    // Lives longer than the fixture: the rows of one function share it while each gets a new
    // project, so cleanup() must detach it before the project goes.
    std::unique_ptr<QelGradientLSObjectSettings> panel;
    // The test function the panel was made for.
    QByteArray panelFunction;
    // Set by Open() and filed in the project; the test only borrows it, and cleanup() clears the
    // pointer without deleting.
    QelGradientLoudSpeakerArray *record = nullptr;
    // The placed object that belongs to the record, looked up by name after the insertion and
    // borrowed in the same way.
    QelSystemObject *scene = nullptr;
    // Subwoofers cut from a record; freed after the project.
    QList<QelSystemLoudSpeakerElement *> cut;

    template <typename T = QWidget>
    T *Find(const char *name) const
    {
        // Type and name must both match, so a widget of another class counts as missing. The
        // warning gives the name before a caller such as Label() uses the null result.
        T *widget = panel->findChild<T *>(QLatin1String(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QTableWidget *Table() const { return Find<QTableWidget>("systemElements_tableWidget"); }
    // Row 0 is the front row and row 1 the rear row. The widget sits inside a cell frame and is
    // looked up at each call, since a rebinding may replace the rows.
    QComboBox *Cell(int row, int column) const { return QelCellFrame::ChildAt<QComboBox>(Table(), row, column); }
    QPushButton *Centre(int row) const { return QelCellFrame::ChildAt<QPushButton>(Table(), row, kGrTestCentre); }
    QLabel *CellLabel(int row, int column) const { return QelCellFrame::ChildAt<QLabel>(Table(), row, column); }
    QComboBox *Quantity() const { return Find<QComboBox>("quantityComboBox"); }
    QString Label(const char *name) const { return Find<QLabel>(name)->text(); }

    // A gradient array of the model's frame and quantity subwoofers, filed
    // and built as the insert page files one, the panel shown and bound.
    void Open(const QString &model, int quantity, bool front = true, bool normal = false,
              const QString &name = QStringLiteral("Cardioid"), bool frameOnly = false)
    {
        // An empty name means that the product definition has no such model; nothing is built
        // then.
        QVERIFY(!model.isEmpty());
        const QString frame = def().GradientFrame(model);
        // The frame is element 0 and the subwoofers follow from 1, the numbering all checks below
        // use. Elements, models and lines must keep equal length and order.
        QList<QelSystemLoudSpeakerElement *> elements{
            new QelSystemLoudSpeakerElement(frame, QString(), false, QString(), QString())};
        QStringList models{frame};
        QList<bool> lines{false};
        for (int k = 1; k <= quantity; ++k) {
            // The rule counts subwoofers from 1 and needs the total, because the pattern depends
            // on it: number 4 faces the front among 6 but the rear among 7... the flag goes with
            // its model into the insertion.
            const bool rear = QelSpeakerSystemMathModel::GradientFacesRear(k, quantity);
            elements << new QelSystemLoudSpeakerElement(model, QStringLiteral("00"), false,
                                                        QStringLiteral("Select Processor"),
                                                        QStringLiteral("Select Channel"));
            models << model;
            lines << rear;
        }
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Gradient Flown Subwoofer Array"), 2.0, -3.0,
                                                      6.0, 0.0, 0.0, 0.0, true, true, QEL_FOS_STANDARD_7_1,
                                                      QelPickupPoints(0));
        // Point 0 is the front reference and 14 the rear one; the same choice goes to the gradient
        // anchor and to the insertion below, so record and scene agree.
        anchor->setAnchorPoint(QelAnchorPoints(front ? 0 : 14));
        record = new QelGradientLoudSpeakerArray(
            anchor, new QelGradientLoudSpeakerAnchor(front, normal, f->layer->GetGUID()), elements, {{model, 1}});
        // The text has to match an entry of the quantity combo, or the binding shows the first
        // entry instead, as storedQuantityNotOfferedShowsTheFirst() does on purpose.
        record->setQuantity(QStringLiteral("Quantity %1").arg(quantity));
        record->setRearProcessorName(QStringLiteral("Select Processor"));
        record->setRearOutputChannel(QStringLiteral("Select Channel"));
        f->project->gradientArrays.insert(name, record);
        // The same position and angles as in the anchor above; other numbers here would leave the
        // scene object away from its record.
        const double position[3] = {2.0, -3.0, 6.0}, rotation[3] = {0.0, 0.0, 0.0};
        // One flat angle for each model, the frame included.
        const QList<double> flat = QVector<double>(models.size(), 0.0).toList();
        QVERIFY(f->project->AddGradientLoudSpeaker(position, rotation, models, flat, f->layer->GetLayerName(), true,
                                                   name, true, lines, 0, 0, 0, {}, false, front ? 0 : 14));
        scene = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(name, nullptr));
        QVERIFY(scene);
        if (frameOnly) {
            // The insertion refuses a frame alone: the record is cut to it afterwards.
            cut = elements.mid(1);
            record->setLsSystemelement({elements.first()});
        }
        // cleanup() has taken the former project from the manager, so the new one is attached
        // before anything is rendered.
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f->project);
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
        panel->resize(950, 559);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        // Binding comes last: it looks the array up by name, and the record and the scene object
        // must both exist by then. The events it leaves behind are handled before the test goes
        // on.
        panel->updateGradientTab(name);
        QCoreApplication::processEvents();
    }

    // Both rows on processors (new ones of the types given) and an output each.
    void Route(const QString &frontType, const QString &rearType)
    {
        // The combos offer a new processor only after UpdateProcessorList(), so both units are
        // created first. Only processors are picked here; tests that need particular outputs
        // choose them afterwards.
        f->project->CreateProcessor(frontType, QStringLiteral("Front Unit"));
        f->project->CreateProcessor(rearType, QStringLiteral("Rear Unit"));
        panel->UpdateProcessorList();
        GrTestPick(Cell(0, kGrTestProcessor), QStringLiteral("Front Unit"));
        GrTestPick(Cell(1, kGrTestProcessor), QStringLiteral("Rear Unit"));
    }

    // The panel and the views go (the preview view with the panel it is in).
    void ReleasePanel()
    {
        // The panel goes first because it holds the preview view. Clearing the function name
        // leaves init() with the state of a first run.
        panel.reset();
        panelFunction.clear();
        QelCanvasManager::DeleteCanvasManager();
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy can store arguments of these pointer types only if they are registered when a
        // spy is made, so this precedes all tests.
        qRegisterMetaType<QelSystemLoudSpeakerArray *>();
        qRegisterMetaType<QelGradientLoudSpeakerArray *>();
        LoadChainRegistry();
        const double boxMin[3] = {-610.0, -280.0, -300.0}, boxMax[3] = {-20.0, 330.0, 340.0};
        for (const QString &m : def().GradientModels(true)) {
            // Each model needs up to three parts. A model without a front-facing variant gives an
            // empty name, and a part already loaded for another model is not loaded twice.
            for (const QString &part : {m, def().GradientFrame(m), def().GradientFrontFacingModel(m)}) {
                if (part.isEmpty() || PhysicalData(part))
                    continue;
                QVERIFY2(LoadModel(part, boxMin, boxMax), qPrintable(part));
                FillPoints(PhysicalData(part));
                // Equal round numbers let the read-outs be checked by hand: a frame and nine
                // subwoofers weigh 10 * 50 = 500 kg and draw 20, 15 or 10 in the three current
                // columns.
                PhysicalData(part)->weight = 50.0;
                PhysicalData(part)->ecMc100 = 2.0;
                PhysicalData(part)->ecMc115 = 1.5;
                PhysicalData(part)->ecMc230 = 1.0;
            }
            // The frame's pick-up points 800 mm apart, so that the loads are numbers.
            LoudSpeakerData *frame = PhysicalData(def().GradientFrame(m));
            // Done outside the loop over the parts, so a frame that was already loaded gets its
            // points as well.
            frame->grpFlm[0] = -400.0;
            frame->grpRlm[0] = 400.0;
        }
    }
    void cleanupTestCase()
    {
        // The panel and the views are released while the speaker data they were built from is
        // still loaded.
        ReleasePanel();
        ReleaseChainRegistry();
    }

    // Each test function starts with a new panel and new views; the rows of a
    // data-driven function share them, each row with a project of its own, as
    // the program's one panel serves system after system and project after
    // project. A new panel is a new window with a drawing context of its own
    // for the preview, which cost a row most of its time.
    void init()
    {
        const QByteArray function(QTest::currentTestFunction());
        // The first row of the next function finds a panel made for another one and drops it;
        // later rows find their own name and keep it.
        if (panel && function != panelFunction)
            ReleasePanel();
        f = std::make_unique<ObjectSettingsFixture>();
        // The project and its views exist before the panel is made or used again.
        f->CanvasesWithFirstView();
        // The development workspace lists model A too.
        f->project->projectSettings->applicationMode = 0;
        if (!panel) {
            // The name is stored together with the panel, since the comparison above relies on the
            // two belonging together.
            panel = std::make_unique<QelGradientLSObjectSettings>();
            panelFunction = function;
        }
    }

    void cleanup()
    {
        // What the main window does before its project closes: the panel lets
        // go of the system and of its preview, the views of the project.
        if (panel) {
            // Must come before f.reset(): the panel survives into the next row and would otherwise
            // keep pointers into a project that no longer exists.
            panel->ResetGradient();
            panel->ClearModelSpaceViewForPreview();
        }
        if (QelCanvasManager::Exists())
            QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(nullptr);
        // The project goes before the cut subwoofers, and both borrowed pointers are cleared after
        // it, as they point to nothing from here on.
        f.reset();
        qDeleteAll(cut);
        cut.clear();
        record = nullptr;
        scene = nullptr;
        // The units are shared by the whole program, so the feet chosen in
        // readoutInFeetAtEachVoltage() would otherwise reach the next test.
        QelUnitManager::ResetToDefaults();
    }

    // ---- The form and the binding.

    void formTextsAndBinding()
    {
        // Checked before Open(), while the labels still hold the texts of the form itself; binding
        // an array overwrites the weight and centre-of-gravity samples. The blanks at the end of
        // some texts are part of them.
        QCOMPARE(panel->windowTitle(), QStringLiteral("Gradient Flown Subwoofer Array"));
        QCOMPARE(Find<QRadioButton>("frontRefPt")->text(), QStringLiteral("Front "));
        QCOMPARE(Find<QCheckBox>("checkBox")->text(), QStringLiteral("Add to Existing Assigned Processor Channel Delay "));
        QCOMPARE(Label("totalWeightLabel"), QStringLiteral(" 1.251.01kg"));
        QCOMPARE(Label("absCOGPosLabel"), QStringLiteral("(9.54,7.71)m "));
        QCOMPARE(Table()->horizontalHeaderItem(2)->text(), QStringLiteral("Facing Orientation "));
        QCOMPARE(Table()->horizontalHeaderItem(4)->text(), QStringLiteral("Processor "));
        for (const char *angle : {"rollAngle", "tiltAngle", "toeAngle"})
            QCOMPARE(Find<QelCustomDoubleSpinBox>(angle)->suffix(), QString());
        QCOMPARE(Find<QPushButton>("normal")->text(), QStringLiteral("Normal"));
        QCOMPARE(Find<QWidget>("widget_9")->accessibleName(), QStringLiteral("mainHeader_Background_Obj"));

        // A reversed array at its rear point: the button reads "Reversed"
        // without a request, the rear binding announces the array once, and
        // binding opens no transform bracket.
        QSignalSpy request(panel.get(), &QelGradientLSObjectSettings::DelayCheckBoxClicked);
        QSignalSpy updated(panel.get(), &QelGradientLSObjectSettings::loudspeakerUpdatedFromObjSettings);
        QSignalSpy bracket(panel.get(), &QelGradientLSObjectSettings::gradientPropertiesChanged);
        QSignalSpy settings(panel.get(), &QelGradientLSObjectSettings::GradientSpeakerSettingsChanged);
        // The last argument sets the anchor's normal flag, and with that flag true the button is
        // checked and reads "Reversed": the flag has the opposite sense of its name on the form.
        Open(GrTestModel('B'), 9, false, true);
        QVERIFY(Find<QPushButton>("normal")->isChecked());
        QCOMPARE(Find<QPushButton>("normal")->text(), QStringLiteral("Reversed"));
        QCOMPARE(request.count(), 0);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(bracket.count(), 0);
        QCOMPARE(settings.count(), 0);
        QVERIFY(Find<QRadioButton>("rearRefPt")->isChecked());
        // Two rows, one "1" and one model cell across both.
        QCOMPARE(Table()->rowCount(), 2);
        // Both rows describe one array, so the number and the model cover them together, while
        // facing, processor, output and polarity differ by row.
        QCOMPARE(Table()->rowSpan(0, kGrTestId), 2);
        QCOMPARE(Table()->rowSpan(0, kGrTestModel), 2);
        QCOMPARE(CellLabel(0, kGrTestId)->text(), QStringLiteral("1"));
        QCOMPARE(CellLabel(0, kGrTestFacing)->text(), QStringLiteral("Front"));
        QCOMPARE(CellLabel(1, kGrTestFacing)->text(), QStringLiteral("Rear"));
        QCOMPARE(CellLabel(0, kGrTestPolarity)->text(), QStringLiteral("Reversed"));
        QCOMPARE(CellLabel(1, kGrTestPolarity)->text(), QStringLiteral("Normal"));
        QCOMPARE(panel->ModelCombo()->currentText(), GrTestModel('B'));
        QCOMPARE(Quantity()->currentText(), QStringLiteral("Quantity 9"));
        QCOMPARE(Label("label_2"), QStringLiteral("Steering Delay: 2.5 ms"));
        QCOMPARE(Find<QLineEdit>("insertObjectName")->text(), QStringLiteral("Cardioid"));
        SaveWidgetPicture(panel.get(), QStringLiteral("gradient_panel"));
    }

    // ---- Steering delay.

    void steeringDelay_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<double>("delay");
        // Indexed by quantity less 3. A has its delay at 3, 5, 6, 7 and 9, D also at 12 and 15;
        // other quantities give 0. These are the same quantities the combo offers for the two
        // models.
        const double a[] = {2.33, 0, 2.33, 2.33, 2.33, 0, 2.33, 0, 0, 0, 0, 0, 0};
        const double d[] = {1.8, 0, 1.8, 1.8, 1.8, 0, 1.8, 0, 0, 1.8, 0, 0, 1.8};
        for (int q = 3; q <= 15; ++q) {
            QTest::addRow("A %d", q) << 'A' << q << a[q - 3];
            // B and C have one delay for every quantity, so they need no table.
            QTest::addRow("B %d", q) << 'B' << q << 2.5;
            QTest::addRow("C %d", q) << 'C' << q << 2.21;
            QTest::addRow("D %d", q) << 'D' << q << d[q - 3];
        }
        // The quantities just outside the two tables must give 0 and not read a neighbouring
        // value.
        QTest::addRow("A 16, past its table") << 'A' << 16 << 0.0;
        QTest::addRow("D 2, before its table") << 'D' << 2 << 0.0;
        QTest::addRow("unknown model") << 'Z' << 9 << 2.5;
    }
    void steeringDelay()
    {
        QFETCH(char, letter);
        QFETCH(int, quantity);
        QFETCH(double, delay);
        // Each row starts from quantity 3, so the rows for 3 need no pick and the others make
        // exactly one.
        Open(GrTestModel(letter == 'Z' ? 'B' : letter), 3);
        if (letter == 'Z') {
            // With the signals blocked the unknown name only appears in the combo. The panel does
            // not rebuild the array for a model that has no data, and the delay then falls back to
            // 2.5.
            const QSignalBlocker blocker(panel->ModelCombo());
            panel->ModelCombo()->addItem(QStringLiteral("Unknown Subwoofer"));
            panel->ModelCombo()->setCurrentIndex(panel->ModelCombo()->count() - 1);
        }
        const QString text = QStringLiteral("Quantity %1").arg(quantity);
        if (Quantity()->findText(text) < 0) {
            // Quantities such as 4 are not offered, so they are added quietly; the pick below is
            // then the only change the panel sees.
            const QSignalBlocker blocker(Quantity());
            Quantity()->addItem(text);
        }
        QSignalSpy settings(panel.get(), &QelGradientLSObjectSettings::GradientSpeakerSettingsChanged);
        if (Quantity()->currentText() != text)
            GrTestPick(Quantity(), text);
        QCOMPARE(panel->GetDelayVal(), delay);
        // The format drops trailing zeros, so a missing delay reads "0 ms" and 1.8 stays "1.8 ms".
        QCOMPARE(Label("label_2"), QStringLiteral("Steering Delay: ") + QString::number(delay, 'g', 6) + " ms");
        // A user's pick asks once for the map to be cleared.
        QCOMPARE(settings.count(), quantity == 3 ? 0 : 1);
    }

    // Another quantity picked rebuilds the array; its size records take the
    // new mesh's size.
    void quantityPickResizesTheObject()
    {
        Open(GrTestModel('B'), 3);
        QVERIFY(Quantity()->count() > 1);
        // An empty text means that no size record differs from the mesh. Checked before the pick
        // too, so that a difference found later comes from the pick.
        QCOMPARE(sizerecords::Stale(scene), QString());
        const QList<float> before = sizerecords::MeshSize(scene);
        // Takes the last entry, or the first if the last is current, so the pick is a real change
        // whatever the combo offers.
        const int other = Quantity()->currentIndex() == Quantity()->count() - 1 ? 0 : Quantity()->count() - 1;
        const QString text = Quantity()->itemText(other);
        GrTestPick(Quantity(), text);
        QCOMPARE(record->getQuantity(), text);
        // Without a change of size the check below would pass even if the records were never
        // renewed.
        QVERIFY2(sizerecords::MeshSize(scene) != before, "the quantity did not change the array");
        QCOMPARE(sizerecords::Stale(scene), QString());
    }

    // ---- Write-back: the frame, then the pattern.

    void patternAndChannels_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("facing");
        // Multiples of three repeat the group FRF, so 6 is FRF FRF with two fronts side by side; 5
        // and 7 alternate from front to front.
        QTest::newRow("3") << 3 << "FRF";
        QTest::newRow("5") << 5 << "FRFRF";
        QTest::newRow("6") << 6 << "FRFFRF";
        QTest::newRow("7") << 7 << "FRFRFRF";
        QTest::newRow("9") << 9 << "FRFFRFFRF";
        QTest::newRow("12") << 12 << "FRFFRFFRFFRF";
        QTest::newRow("15") << 15 << "FRFFRFFRFFRFFRF";
    }
    void patternAndChannels()
    {
        QFETCH(int, quantity);
        QFETCH(QString, facing);
        // The array is opened with another quantity than the row's, since picking the current one
        // would not rebuild anything.
        Open(GrTestModel('D'), quantity == 3 ? 5 : 3);
        Route(QelConst::PROCESSOR_ORBEL_616, QelConst::PROCESSOR_ORBEL_616);
        GrTestPick(Cell(0, kGrTestOutput), Cell(0, kGrTestOutput)->itemText(1));
        GrTestPick(Cell(1, kGrTestOutput), Cell(1, kGrTestOutput)->itemText(2));
        const QString frontOutput = Cell(0, kGrTestOutput)->currentText();
        const QString rearOutput = Cell(1, kGrTestOutput)->currentText();
        // The pattern is read back from the outputs, so equal outputs would make every cabinet
        // look like a front one.
        QVERIFY(frontOutput != rearOutput);
        QSignalSpy changed(panel.get(), &QelGradientLSObjectSettings::ModelChangedGradient);
        QSignalSpy ec(panel.get(), &QelGradientLSObjectSettings::ElectricalConsumptionValueChangedGradientObjectSettings);
        // The pick asks once for the map to be cleared, after the cabinets were rebuilt.
        QList<int> cabinetsAtClear;
        // The panel outlives this row, but the handler refers to a local list. As context object,
        // rowScope ends the connection when the function returns, also after a failed check.
        const QObject rowScope;
        connect(panel.get(), &QelGradientLSObjectSettings::GradientSpeakerSettingsChanged, &rowScope,
                [&cabinetsAtClear, this] { cabinetsAtClear << record->getLsSystemelement().size(); });
        GrTestPick(Quantity(), QStringLiteral("Quantity %1").arg(quantity));
        // One number shows that the signal came once, and its value that the new cabinets were
        // already in place: for 3 it must be 4, not the 6 of the array opened with 5.
        QCOMPARE(cabinetsAtClear, QList<int>{quantity + 1});
        const QList<QelSystemLoudSpeakerElement *> elements = record->getLsSystemelement();
        QCOMPARE(elements.size(), quantity + 1);
        // The frame carries empty texts and no centre line.
        QCOMPARE(elements.at(0)->getModel(), def().GradientFrame(GrTestModel('D')));
        QCOMPARE(elements.at(0)->getSplayAngle(), QString());
        QCOMPARE(elements.at(0)->getProcessorName(), QString());
        QCOMPARE(elements.at(0)->getOutputChannel(), QString());
        QVERIFY(!elements.at(0)->getIsCenterLine());
        QCOMPARE(GrTestFacing(elements, frontOutput), facing);
        // The cabinets count from 1 and the pattern text from 0, hence k - 1.
        for (int k = 1; k <= quantity; ++k) {
            const bool rear = facing.at(k - 1) == QLatin1Char('R');
            QCOMPARE(elements.at(k)->getSplayAngle(), QStringLiteral("00"));
            QCOMPARE(elements.at(k)->getModel(), GrTestModel('D'));
            QCOMPARE(elements.at(k)->getProcessorName(), rear ? QStringLiteral("Rear Unit") : QStringLiteral("Front Unit"));
            QCOMPARE(elements.at(k)->getOutputChannel(), rear ? rearOutput : frontOutput);
        }
        QCOMPARE(record->getRearOutputChannel(), rearOutput);
        QCOMPARE(record->getRearProcessorName(), QStringLiteral("Rear Unit"));
        QCOMPARE(record->getQuantity(), QStringLiteral("Quantity %1").arg(quantity));
        // The model is counted once for the array, whatever the quantity.
        QCOMPARE(record->getCountModel(), (QMap<QString, int>{{GrTestModel('D'), 1}}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ec.count(), 1);
        // The scene object was rebuilt for the new cabinets, the read-out counts them.
        QCOMPARE(scene->GetLsArray()->getLsSystemelement().size(), quantity + 1);
        // The labels count subwoofers only, without the frame.
        QCOMPARE(Label("ecCountTotal"), QString::number(quantity));
        QCOMPARE(Label("ecCountTotal_30Percent"), QString::number(quantity));
    }

    // ---- Routing.

    void outputsOfOneTypeKeptApart()
    {
        Open(GrTestModel('B'), 6);
        Route(QelConst::PROCESSOR_ORBEL_616, QelConst::PROCESSOR_ORBEL_616);
        // 16 outputs and the placeholder at index 0.
        QCOMPARE(Cell(0, kGrTestOutput)->count(), 17);
        // The rear row chooses first, so that the front pick below has to respect an output
        // already in use.
        GrTestPick(Cell(1, kGrTestOutput), Cell(1, kGrTestOutput)->itemText(1));
        const QString rearOutput = Cell(1, kGrTestOutput)->currentText();
        // Taken from the front list after the rear's output has left it, so it is an output the
        // rear row does not hold.
        const QString third = Cell(0, kGrTestOutput)->itemText(3);
        GrTestPick(Cell(0, kGrTestOutput), third);
        // The rear row no longer offers the front's output and keeps its own.
        QVERIFY(!GrTestItems(Cell(1, kGrTestOutput)).contains(third));
        QCOMPARE(Cell(1, kGrTestOutput)->currentText(), rearOutput);
        QVERIFY(!GrTestItems(Cell(0, kGrTestOutput)).contains(rearOutput));
        // The front cabinets (1, 3, 4, 6 of six) took the front output.
        const QList<QelSystemLoudSpeakerElement *> elements = record->getLsSystemelement();
        // The facing pattern of six is FRFFRF, which puts 2 and 5 at the rear.
        for (int k : {1, 3, 4, 6})
            QCOMPARE(elements.at(k)->getOutputChannel(), third);
        for (int k : {2, 5})
            QCOMPARE(elements.at(k)->getOutputChannel(), rearOutput);
        // Bound again, the rows show what the cabinets hold and still keep apart.
        panel->updateGradientTab(QStringLiteral("Cardioid"));
        // The rebinding rebuilds the rows from the cabinets, so this also shows that the picks
        // were stored and were not only visible in the combos.
        QCOMPARE(Cell(0, kGrTestOutput)->currentText(), third);
        QCOMPARE(Cell(1, kGrTestOutput)->currentText(), rearOutput);
        QVERIFY(!GrTestItems(Cell(1, kGrTestOutput)).contains(third));
        QVERIFY(!GrTestItems(Cell(0, kGrTestOutput)).contains(rearOutput));
        // The 17 entries less the one the rear row uses.
        QCOMPARE(Cell(0, kGrTestOutput)->count(), 16);
    }

    void outputsOfTwoTypesIndependent()
    {
        Open(GrTestModel('B'), 7);
        // Created before Route(), whose update of the lists therefore already knows it.
        f->project->CreateProcessor(QelConst::PROCESSOR_KOL_64, QStringLiteral("Column"));
        Route(QelConst::PROCESSOR_ORBEL_408, QelConst::PROCESSOR_CIRROX_816);
        // 8 outputs and the placeholder for the front unit, 16 and the placeholder for the rear
        // one.
        QCOMPARE(Cell(0, kGrTestOutput)->count(), 9);
        QCOMPARE(Cell(1, kGrTestOutput)->count(), 17);
        const QString shared = Cell(0, kGrTestOutput)->itemText(2);
        GrTestPick(Cell(0, kGrTestOutput), shared);
        QCOMPARE(Cell(1, kGrTestOutput)->count(), 17);
        // The same position is taken in both rows. With different processor types neither list may
        // lose an entry, so the counts stay at 9 and 17.
        GrTestPick(Cell(1, kGrTestOutput), Cell(1, kGrTestOutput)->itemText(2));
        QCOMPARE(Cell(0, kGrTestOutput)->count(), 9);
        // Quantity 7: cabinets 1, 3, 5 and 7 face the front.
        const QList<QelSystemLoudSpeakerElement *> elements = record->getLsSystemelement();
        for (int k : {1, 3, 5, 7})
            QCOMPARE(elements.at(k)->getOutputChannel(), shared);
        // A column-array processor is offered to the rear row only (after a rebinding).
        panel->updateGradientTab(QStringLiteral("Cardioid"));
        // Read after the rebinding, which fills both processor combos again; the two rows then
        // offer different units.
        QVERIFY(GrTestItems(Cell(1, kGrTestProcessor)).contains(QStringLiteral("Column")));
        QVERIFY(!GrTestItems(Cell(0, kGrTestProcessor)).contains(QStringLiteral("Column")));
        // A row without processor offers only the placeholder.
        GrTestPick(Cell(1, kGrTestProcessor), QStringLiteral("Select Processor"));
        QCOMPARE(GrTestItems(Cell(1, kGrTestOutput)), QStringList{QStringLiteral("Select Channel")});
        // Removing the processor must also clear the stored channel, or the record would keep an
        // output of a unit that is no longer chosen.
        QCOMPARE(record->getRearOutputChannel(), QStringLiteral("Select Channel"));
    }

    // ---- Polarity and the steering request.

    void polarityAndRequest()
    {
        Open(GrTestModel('C'), 5);
        Route(QelConst::PROCESSOR_CIRROX_408, QelConst::PROCESSOR_CIRROX_408);
        GrTestPick(Cell(0, kGrTestOutput), Cell(0, kGrTestOutput)->itemText(1));
        GrTestPick(Cell(1, kGrTestOutput), Cell(1, kGrTestOutput)->itemText(2));
        const QString front = Cell(0, kGrTestOutput)->currentText();
        const QString rear = Cell(1, kGrTestOutput)->currentText();
        QSignalSpy request(panel.get(), &QelGradientLSObjectSettings::DelayCheckBoxClicked);
        // The request carries the state, the delay, then processor and output of the reversed row,
        // then those of the other row. The order follows the polarity, not the row number: with
        // the front reversed, "Front Unit" comes first.
        const auto verifyLast = [&](bool state, double delay, bool frontReversed) {
            QVERIFY(!request.isEmpty());
            const QList<QVariant> args = request.last();
            QCOMPARE(args.at(0).toBool(), state);
            QCOMPARE(args.at(1).toDouble(), delay);
            const QString unit[2] = {QStringLiteral("Front Unit"), QStringLiteral("Rear Unit")};
            const QString output[2] = {front, rear};
            // Index 0 is the front row and 1 the rear row, so 1 - reversed is always the other
            // one.
            const int reversed = frontReversed ? 0 : 1;
            QCOMPARE(args.at(2).toString(), unit[reversed]);
            QCOMPARE(args.at(3).toString(), output[reversed]);
            QCOMPARE(args.at(4).toString(), unit[1 - reversed]);
            QCOMPARE(args.at(5).toString(), output[1 - reversed]);
        };
        // Normal: the rear row is the reversed one; the box sends the model's delay.
        QTest::mouseClick(Find<QCheckBox>("checkBox"), Qt::LeftButton);
        QCOMPARE(request.count(), 1);
        verifyLast(true, 2.21, false);
        QTest::mouseClick(Find<QCheckBox>("checkBox"), Qt::LeftButton);
        // Clearing the box sends a delay of 0 with the state false.
        verifyLast(false, 0.0, false);
        QTest::mouseClick(Find<QPushButton>("normal"), Qt::LeftButton);
        QCOMPARE(Find<QPushButton>("normal")->text(), QStringLiteral("Reversed"));
        QCOMPARE(CellLabel(0, kGrTestPolarity)->text(), QStringLiteral("Reversed"));
        QCOMPARE(CellLabel(1, kGrTestPolarity)->text(), QStringLiteral("Normal"));
        // The flag is true while the button reads "Reversed", so code that reads it must not go by
        // its name.
        QVERIFY(record->getGradientAnchor()->getIsNormal());
        // The polarity change still sends the model's delay of 2.21 although the state is false,
        // unlike clearing the box.
        verifyLast(false, 2.21, true);
        // A channel change re-sends the roles without a delay state.
        const int before = request.count();
        GrTestPick(Cell(1, kGrTestOutput), Cell(1, kGrTestOutput)->itemText(3));
        QVERIFY(request.count() > before);
        // The front is the reversed row now, so the rear row's output stands last, at position 5.
        QCOMPARE(request.last().at(5).toString(), Cell(1, kGrTestOutput)->currentText());
        QCOMPARE(request.last().at(0).toBool(), false);
        QTest::mouseClick(Find<QPushButton>("normal"), Qt::LeftButton);
        QVERIFY(!record->getGradientAnchor()->getIsNormal());
        QCOMPARE(Find<QPushButton>("normal")->text(), QStringLiteral("Normal"));
    }

    // ---- Centre lines.

    void centreLineToggles()
    {
        // Nine subwoofers give FRFFRFFRF: front cabinets 1, 3, 4, 6, 7 and 9, rear cabinets 2, 5
        // and 8.
        Open(GrTestModel('D'), 9);
        QSignalSpy updated(panel.get(), &QelGradientLSObjectSettings::loudspeakerUpdatedFromObjSettings);
        QVERIFY(!Centre(0)->isChecked());
        QTest::mouseClick(Centre(0), Qt::LeftButton);
        QList<QelSystemLoudSpeakerElement *> elements = record->getLsSystemelement();
        for (int k : {1, 3, 4, 6, 7, 9})
            QVERIFY2(elements.at(k)->getIsCenterLine(), qPrintable(QString::number(k)));
        for (int k : {2, 5, 8})
            QVERIFY2(!elements.at(k)->getIsCenterLine(), qPrintable(QString::number(k)));
        // The frame never takes part in the row's switch, and the rear row keeps its own state.
        QVERIFY(!elements.at(0)->getIsCenterLine());
        QVERIFY(!record->getRearIsCenterLine());

        GrTestPick(Quantity(), QStringLiteral("Quantity 5"));
        // The front switch is still on after the new quantity, so this click turns it off, while
        // the next one turns the rear row on for the first time.
        QTest::mouseClick(Centre(0), Qt::LeftButton);
        QTest::mouseClick(Centre(1), Qt::LeftButton);
        // Read again because the new quantity has rebuilt the cabinets; the list taken before no
        // longer describes the array.
        elements = record->getLsSystemelement();
        QCOMPARE(elements.size(), 6);
        for (int k : {2, 4})
            QVERIFY(elements.at(k)->getIsCenterLine());
        for (int k : {1, 3, 5})
            QVERIFY(!elements.at(k)->getIsCenterLine());
        QVERIFY(record->getRearIsCenterLine());

        // The whole array's switch.
        const int announced = updated.count();
        // Open() files the array with its centre line on, so the click turns it off. This switch
        // belongs to the anchor and is separate from those of the two rows.
        QVERIFY(record->getAnchor()->getIsCenterLine());
        QTest::mouseClick(Find<QPushButton>("centreLine"), Qt::LeftButton);
        QVERIFY(!record->getAnchor()->getIsCenterLine());
        QCOMPARE(updated.count(), announced + 1);
    }

    // ---- Model changes.

    void modelChangeResetsOrKeepsQuantity()
    {
        // 15 is among the seven quantities of D but not among the five of A, which forces the
        // reset to the first entry.
        Open(GrTestModel('D'), 15);
        QCOMPARE(Quantity()->count(), 7);
        QSignalSpy settings(panel.get(), &QelGradientLSObjectSettings::GradientSpeakerSettingsChanged);
        GrTestPick(panel->ModelCombo(), GrTestModel('A'));
        QCOMPARE(GrTestItems(Quantity()), (QStringList{"Quantity 3", "Quantity 5", "Quantity 6", "Quantity 7", "Quantity 9"}));
        QCOMPARE(Quantity()->currentText(), QStringLiteral("Quantity 3"));
        QCOMPARE(Label("label_2"), QStringLiteral("Steering Delay: 2.33 ms"));
        // The text change asks once; no quantity pick runs.
        QCOMPARE(settings.count(), 1);
        QCOMPARE(record->getQuantity(), QStringLiteral("Quantity 3"));
        // The frame and three subwoofers; the frame is replaced too, since it depends on the
        // model.
        QCOMPARE(record->getLsSystemelement().size(), 4);
        QCOMPARE(record->getLsSystemelement().at(0)->getModel(), def().GradientFrame(GrTestModel('A')));
        QCOMPARE(record->getLsSystemelement().at(1)->getModel(), GrTestModel('A'));

        GrTestPick(panel->ModelCombo(), GrTestModel('B'));
        // 12 is offered by both B and C, so the second model change has no reason to reset it and
        // only the delay follows the model.
        GrTestPick(Quantity(), QStringLiteral("Quantity 12"));
        GrTestPick(panel->ModelCombo(), GrTestModel('C'));
        QCOMPARE(Quantity()->currentText(), QStringLiteral("Quantity 12"));
        QCOMPARE(record->getLsSystemelement().size(), 13);
        QCOMPARE(Label("label_2"), QStringLiteral("Steering Delay: 2.21 ms"));
    }

    void storedQuantityNotOfferedShowsTheFirst()
    {
        Open(GrTestModel('A'), 12);
        // Binding changes only what is shown; the record keeps its 12 until an edit.
        QCOMPARE(Quantity()->currentText(), QStringLiteral("Quantity 3"));
        QCOMPARE(record->getQuantity(), QStringLiteral("Quantity 12"));
        // Any write-back takes the shown quantity, so even a centre-line click cuts the stored
        // array to three subwoofers and the frame.
        QTest::mouseClick(Centre(1), Qt::LeftButton);
        QCOMPARE(record->getQuantity(), QStringLiteral("Quantity 3"));
        QCOMPARE(record->getLsSystemelement().size(), 4);
    }

    // ---- Layer move and undo.

    void layerMoveUndoneAndSynchronised()
    {
        Open(GrTestModel('B'), 3);
        QelLayer *home = scene->GetLayer();
        QelLayer *other = f->NewLayer();
        // The layer was made after the binding and is offered only once the list has been filled
        // again.
        panel->updateLayersList();
        auto *layers = Find<QComboBox>("layersComboBox");
        QCOMPARE(layers->currentText(), QString::fromStdString(home->GetLayerName()));
        QSignalSpy moved(panel.get(), &QelGradientLSObjectSettings::ObjectLayerChanged);
        const int undos = f->UndoCount();
        // The layer it is on: nothing moves, nothing is recorded.
        GrTestPick(layers, QString::fromStdString(home->GetLayerName()));
        // A user can pick the current entry as well; it must not leave an undo step that does
        // nothing.
        QCOMPARE(moved.count(), 0);
        QCOMPARE(f->UndoCount(), undos);
        GrTestPick(layers, QString::fromStdString(other->GetLayerName()));
        QCOMPARE(scene->GetLayer(), other);
        // The preview is an object of its own, so its layer has to follow along with the scene
        // object and the GUID kept in the record.
        QCOMPARE(panel->GetPreviewObject()->GetLayer(), other);
        QCOMPARE(record->getGradientAnchor()->getCurrLayerGUID(), other->GetGUID());
        QCOMPARE(moved.count(), 1);
        QCOMPARE(f->UndoCount(), undos + 1);
        QVERIFY(f->project->Undo());
        QCOMPARE(scene->GetLayer(), home);
        // Undo works on the project and restores the scene object; the preview and the combo
        // follow through this call.
        panel->UndoRedoSync();
        QCOMPARE(panel->GetPreviewObject()->GetLayer(), home);
        QCOMPARE(layers->currentText(), QString::fromStdString(home->GetLayerName()));
        // The synchronisation must not announce a move again.
        QCOMPARE(moved.count(), 1);
    }

    // ---- Rig read-out.

    void readout_data()
    {
        QTest::addColumn<double>("roll");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<bool>("loads");
        // Roll already removes the loads at 5 degrees, while tilt keeps them up to 89 and loses
        // them at 90 in either direction.
        QTest::newRow("level") << 0.0 << 0.0 << true;
        QTest::newRow("rolled 5") << 5.0 << 0.0 << false;
        QTest::newRow("tilted 89") << 0.0 << 89.0 << true;
        QTest::newRow("tilted 90") << 0.0 << 90.0 << false;
        QTest::newRow("tilted -90") << 0.0 << -90.0 << false;
    }
    void readout()
    {
        QFETCH(double, roll);
        QFETCH(double, tilt);
        QFETCH(bool, loads);
        Open(GrTestModel('C'), 9);
        // The angles are typed and committed as by a user, so the checks below also cover the way
        // from the field to the anchor.
        CommitTyped(Find<QelCustomDoubleSpinBox>("rollAngle"), QString::number(roll));
        CommitTyped(Find<QelCustomDoubleSpinBox>("tiltAngle"), QString::number(tilt));
        QCOMPARE(record->getAnchor()->getRollAngle(), roll);
        QCOMPARE(record->getAnchor()->getTiltAngle(), tilt);
        // The frame and nine subwoofers of 50 kg each.
        QCOMPARE(Label("totalWeightLabel"), QStringLiteral("500.00 kg"));
        // Weight and count do not depend on the angles, so they stay available in the rows without
        // loads.
        QCOMPARE(Label("ecCountTotal"), QStringLiteral("9"));
        if (loads) {
            // The exact load is left open; a unit at the end shows that a number was written and
            // not "N/A".
            QVERIFY2(Label("rearRiggingLoadLabel").endsWith(QStringLiteral(" kg")), qPrintable(Label("rearRiggingLoadLabel")));
            QVERIFY(Label("frontRiggingLoadLabel").endsWith(QStringLiteral(" kg")));
            QVERIFY(Label("COGLabel") != QStringLiteral("N/A"));
        } else {
            QCOMPARE(Label("rearRiggingLoadLabel"), QStringLiteral("N/A"));
            QCOMPARE(Label("frontRiggingLoadLabel"), QStringLiteral("N/A"));
            QCOMPARE(Label("COGLabel"), QStringLiteral("N/A"));
        }
    }

    void readoutInFeetAtEachVoltage()
    {
        Open(GrTestModel('B'), 9);
        const QString inMetres = Label("arraySpanLabel");
        QVERIFY(inMetres.endsWith(QStringLiteral(" m")));
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
        // Bound again so that the labels, the fields and the captions are all written in the new
        // unit.
        panel->updateGradientTab(QStringLiteral("Cardioid"));
        for (const char *label : {"arraySpanLabel", "arrayDepthLabel", "arrayWidthLabel", "absCOGPosLabel", "relCOGPosLabel"})
            QVERIFY2(Label(label).endsWith(QStringLiteral(" ft")), qPrintable(Label(label)));
        QCOMPARE(Label("RefPosLabel"), QStringLiteral("Reference Point Position (ft)"));
        // 2 m are 6.56 ft; the tolerance leaves room for the rounding of the field.
        QVERIFY(qAbs(Find<QelCustomDoubleSpinBox>("xRefPos")->value() - 2.0 / 0.3048) < 0.01);
        // Nine subwoofers and the frame: 10 cabinets of the currents set.
        const double perVoltage[3] = {20.0, 15.0, 10.0};
        for (int index : {0, 1, 2}) {
            f->project->projectSettings->electricalVoltage = index;
            panel->UpdateVoltageCaption(index);
            // The caption and the numbers are refreshed by separate calls, and the voltage must be
            // stored in the project settings before the calculation.
            panel->RigCalculator();
            QCOMPARE(Label("gradientEcLabel"), QelObjectSettingsSupport::VoltageCaption(index));
            QCOMPARE(Label("ecTotals"), ReadoutNumber(perVoltage[index]));
            // The second total is the first with 30 percent added, not 30 percent of it: 26, 19.5
            // and 13.
            QCOMPARE(Label("ecTotals_30_percent"), ReadoutNumber(perVoltage[index] * 1.3));
        }
    }

    // The default model is weighed as its front-facing variant; the others as themselves.
    void defaultModelWeighsAsItsFrontFacingVariant_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<QString>("total");
        // The frame and three variants, 50 + 3 * 80 = 290; C has its own weight, 50 + 3 * 50 =
        // 200.
        QTest::newRow("B, the default") << 'B' << "290.00 kg";
        QTest::newRow("C") << 'C' << "200.00 kg";
    }
    void defaultModelWeighsAsItsFrontFacingVariant()
    {
        QFETCH(char, letter);
        QFETCH(QString, total);
        QCOMPARE(def().GradientDefaultModel(), GrTestModel('B'));
        LoudSpeakerData *variant = PhysicalData(def().GradientFrontFacingModel(GrTestModel('B')));
        QVERIFY(variant);
        // Set before Open(), since binding already calculates the weight.
        variant->weight = 80.0;
        Open(GrTestModel(letter), 3);
        // The speaker data is shared with later tests, so the weight is put back before the
        // comparison, which would leave the function on a failure.
        variant->weight = 50.0;
        // The frame (50 kg) and three subwoofers.
        QCOMPARE(Label("totalWeightLabel"), total);
    }

    // The absolute centre of gravity: the fields plus the array's own, less
    // the rear offset only at the rear reference point.
    void absoluteCogAndTheRearOffset()
    {
        Open(GrTestModel('D'), 6);
        // Reads the fields and the last result when it is called, so each use compares the label
        // with the state at that moment.
        const auto expected = [this](const double *offset) {
            const QelRigCalculatorResult &r = panel->RigResult();
            const auto field = [this](const char *name) { return Find<QelCustomDoubleSpinBox>(name)->value(); };
            return ReadoutPoint(field("xRefPos") + r.xCog - offset[0], field("yRefPos") + r.yCog - offset[1],
                                field("zRefPos") + r.zCog - offset[2], QStringLiteral("m"));
        };
        const double none[3] = {0.0, 0.0, 0.0};
        panel->RigCalculator();
        QCOMPARE(Label("absCOGPosLabel"), expected(none));
        QTest::mouseClick(Find<QRadioButton>("rearRefPt"), Qt::LeftButton);
        QVERIFY(!record->getGradientAnchor()->getIsFront());
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 14);
        double offset[3] = {0.0, 0.0, 0.0};
        scene->GetRearRefOffset(offset);
        // With an offset of zero the front and rear texts would be the same and the next
        // comparison would prove nothing.
        QVERIFY(offset[0] != 0.0 || offset[1] != 0.0 || offset[2] != 0.0);
        QCOMPARE(Label("absCOGPosLabel"), expected(offset));
        QTest::mouseClick(Find<QRadioButton>("frontRefPt"), Qt::LeftButton);
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 0);
        // Going back to the front point must drop the offset again.
        QCOMPARE(Label("absCOGPosLabel"), expected(none));
    }

    // ---- A failed binding, then every edit.

    void failedBindingThenEveryEdit()
    {
        Open(GrTestModel('D'), 9);
        // The comparison is by pointer, so a rebuild with equal values would be noticed too.
        const QList<QelSystemLoudSpeakerElement *> before = record->getLsSystemelement();
        QSignalSpy request(panel.get(), &QelGradientLSObjectSettings::DelayCheckBoxClicked);
        QSignalSpy updated(panel.get(), &QelGradientLSObjectSettings::loudspeakerUpdatedFromObjSettings);
        panel->updateGradientTab(QStringLiteral("Nowhere"));
        QCOMPARE(Table()->rowCount(), 0);
        // Without rows there is no model combo, so callers have to expect null.
        QVERIFY(!panel->ModelCombo());
        QCOMPARE(Find<QLineEdit>("insertObjectName")->text(), QStringLiteral("Cardioid"));
        QCOMPARE(updated.count(), 0);
        // The delay is the bound array's model's.
        QCOMPARE(panel->GetDelayVal(), 1.8);
        // Every edit: nothing reads a removed row, nothing rewrites the cabinets.
        GrTestPick(Quantity(), QStringLiteral("Quantity 12"));
        // A quantity pick normally rebuilds the cabinets from the rows; without rows it must leave
        // them alone.
        QCOMPARE(record->getLsSystemelement(), before);
        QTest::mouseClick(Find<QCheckBox>("checkBox"), Qt::LeftButton);
        QCOMPARE(request.count(), 1);
        // The request is still sent, with an empty processor name in place of that of the missing
        // row.
        QCOMPARE(request.last().at(2).toString(), QString());
        QTest::mouseClick(Find<QPushButton>("normal"), Qt::LeftButton);
        // Edits that need no row still reach the array bound before: polarity, centre line,
        // position and reference point.
        QVERIFY(record->getGradientAnchor()->getIsNormal());
        QTest::mouseClick(Find<QPushButton>("centreLine"), Qt::LeftButton);
        QVERIFY(!record->getAnchor()->getIsCenterLine());
        CommitTyped(Find<QelCustomDoubleSpinBox>("xRefPos"), QStringLiteral("4"));
        QCOMPARE(record->getAnchor()->getX(), 4.0);
        QTest::mouseClick(Find<QRadioButton>("rearRefPt"), Qt::LeftButton);
        QVERIFY(!record->getGradientAnchor()->getIsFront());
        // These calls come from elsewhere in the program at any time, so they must cope with an
        // empty table.
        panel->RigCalculator();
        panel->UpdateProcessorList();
        panel->UpdateOutputChannelList();
        panel->DeleteFromProcessorList();
        panel->UndoRedoSync();
        QCOMPARE(record->getLsSystemelement(), before);
        // After a reset no edit reaches the record.
        panel->ResetGradient();
        QTest::mouseClick(Find<QPushButton>("normal"), Qt::LeftButton);
        // The flag was true before the click. Had the click reached the record, it would now be
        // false.
        QVERIFY(record->getGradientAnchor()->getIsNormal());
    }

    void frameAloneShowsNoRows()
    {
        Open(GrTestModel('B'), 3, true, false, QStringLiteral("Bare"), true);
        // Open() has already bound the bare frame once; binding it again must not add subwoofers
        // for the quantity shown.
        QCOMPARE(record->getLsSystemelement().size(), 1);
        panel->updateGradientTab(QStringLiteral("Bare"));
        QCOMPARE(Table()->rowCount(), 0);
        QCOMPARE(record->getLsSystemelement().size(), 1);
        GrTestPick(Quantity(), QStringLiteral("Quantity 5"));
        QCOMPARE(record->getLsSystemelement().size(), 1);
        // Neither the cabinets nor the stored quantity may change, or the record would name five
        // subwoofers it does not have.
        QCOMPARE(record->getQuantity(), QStringLiteral("Quantity 3"));
    }

    // The read-out of a name the project does not file: the centre of
    // gravity, the loads and the class are not available.
    void readoutUnderAnUnfiledName()
    {
        Open(GrTestModel('B'), 3);
        // Only the filing is removed; the panel stays bound and the record lives on. The
        // calculation looks the array up by name and finds nothing.
        f->project->gradientArrays.remove(QStringLiteral("Cardioid"));
        panel->RigCalculator();
        for (const char *label : {"relCOGPosLabel", "absCOGPosLabel", "rearRiggingLoadLabel", "frontRiggingLoadLabel", "COGLabel"})
            QCOMPARE(Label(label), QStringLiteral("N/A"));
        // Filed again so that the project closes with the array it was given.
        f->project->gradientArrays.insert(QStringLiteral("Cardioid"), record);
    }

    // A placement edit is one bracketed step, with the map cleared after it.
    void placementEditIsBracketed()
    {
        Open(GrTestModel('B'), 3);
        QSignalSpy bracket(panel.get(), &QelGradientLSObjectSettings::gradientPropertiesChanged);
        QSignalSpy settings(panel.get(), &QelGradientLSObjectSettings::GradientSpeakerSettingsChanged);
        CommitTyped(Find<QelCustomDoubleSpinBox>("yRefPos"), QStringLiteral("-1"));
        QCOMPARE(record->getAnchor()->getY(), -1.0);
        // One signal with true opens the step and one with false closes it, so the edit can be
        // taken as a whole; both cannot be missing or doubled without changing the count.
        QCOMPARE(bracket.count(), 2);
        QCOMPARE(bracket.at(0).at(1).toBool(), true);
        QCOMPARE(bracket.at(1).at(1).toBool(), false);
        // The first argument names the scene object that is being changed, by its GUID.
        QCOMPARE(bracket.at(0).at(0).toString(), scene->GetObjectGUID());
        QCOMPARE(settings.count(), 1);
    }
};

QTEST_MAIN(TestGradientLSObjectSettings)
#include "tst_gradient_ls_object_settings.moc"
