// The single-loudspeaker page of the Insert Loudspeaker window, built alone
// and hosted by the window, driven as a user drives it: its constructed
// state without and with processors, the field ranges and the clamping of a
// typed quantity, the model list over installed models with and without
// physical data, the processor and output lists per processor type and
// after a rebuild, the weight and current figures per weight unit and mains
// setting, the reference points, the Tab wrap in the toe field, switching
// between "Individual Loudspeaker" and "Uncoupled Array" and the destruction
// after a rebuild.
#include "tests/Insert/InsertWindowFocus.h"
#include "tests/Systems/SpeakerDataFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelIndividualLSInsert.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "ui_QelIndividualLSInsert.h"
#include "ui_QelUncoupledArrayPolar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Gives the item texts in index order. A null combo yields an empty list, so a box that was not
// found shows up as a failed comparison in the calling test rather than as a crash.
QStringList IndividualPageItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Single loudspeakers of the product line with a built-in model file, in list order.
QStringList IndividualPageModels()
{
    QStringList models;
    // List() may name entries that Model() does not resolve, hence the pointer test before any
    // member is read. A model with an empty prefix is dropped because its prefix is what the model
    // file is named after.
    for (const QString &name : def().List(QStringLiteral("individual"))) {
        const QelProductModel *model = def().Model(name);
        if (model && !model->prefix.isEmpty() && model->kind == QLatin1String("loudspeaker"))
            models << name;
    }
    return models;
}

// The file is named after the model's prefix, not after its display name. The model must be one
// that def() knows, as the names from IndividualPageModels() are, because the pointer is used at
// once.
QString IndividualPageModelFile(const QString &model)
{
    return QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).filePath(def().Model(model)->prefix + ".obj");
}

// Writes a one-vertex model file, replacing an earlier one, so a model can be installed again
// after its file was removed. The result of mkpath() is not looked at: a folder that could not be
// made shows up as a failed open().
bool IndividualPageInstall(const QString &model)
{
    QDir().mkpath(QelUISettings::GetInstance()->getAppSpeakerDataDir());
    QFile file(IndividualPageModelFile(model));
    return file.open(QIODevice::WriteOnly) && file.write("v 0 0 0\n") > 0;
}

// Chooses an entry with a mouse click in the open popup, so the box emits the signals of a user's
// choice, which setCurrentIndex() alone would not all do. The text must match whole and in case. A
// failed check returns from this helper only, and the calling test runs on.
void IndividualPagePick(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(text));
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    // The popup view shows one column of the box's model under the box's root index, so the row
    // number from findText() has to be turned into an index with both.
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    // An entry outside the visible part of a long list has a rectangle outside the viewport, and
    // the click would miss it, so it is scrolled into view before visualRect() is asked.
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    // The popup closes some time after the click, so both the closing and the new current text are
    // looked at only once the view is gone.
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), text);
}

} // namespace

// The models are installed once for the whole run, while init() gives each test a new project, an
// empty warning list and the single-loudspeaker state. A test builds its page after init() and
// holds it in a local variable, so the page is gone before cleanup() drops the project it works
// on. The unit manager, the unCoupledflag and the physical data records outlive a page and have to
// be put back by hand.
class TestIndividualInsertPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<SystemObjectFixture> fixture;
    // Texts of the message boxes shown during the current test. The hook set in initTestCase()
    // appends to it and init() empties it, so its size is the number of boxes since the test
    // began.
    QStringList warnings;
    // Three installed models with physical data, one installed without.
    QStringList withData;
    // Installed like the others but never loaded, so PhysicalData() has nothing for it. The tests
    // on the shortened model list and on the zero figures depend on this.
    QString withoutData;

    // The page gets no parent widget, so the returned pointer is its only owner and the page goes
    // at the end of the test, or earlier through reset().
    std::unique_ptr<QelIndividualLSInsert> makePage()
    {
        return std::unique_ptr<QelIndividualLSInsert>(new QelIndividualLSInsert(nullptr));
    }

private slots:
    void initTestCase()
    {
        const QStringList models = IndividualPageModels();
        // Three models receive data and a fourth none, so five leaves at least one that this test
        // never installs.
        QVERIFY(models.size() >= 5);
        // value(0) gives an empty string when no model has the role, which then fails the
        // contains() check instead of reading past the end of a list.
        const QString defaultModel = def().ModelsWithRole(QStringLiteral("individualDefaultModel")).value(0);
        QVERIFY(models.contains(defaultModel));
        // The default model has to stay first: the tests take withData.first() as the model that a
        // newly built page has chosen.
        withData = QStringList{defaultModel};
        for (const QString &model : models) {
            if (withData.size() < 3 && model != defaultModel)
                withData << model;
        }
        // The first model in list order that received no data. With the default model at the head
        // of the list, the loop above takes the first three and this one picks the fourth.
        for (const QString &model : models) {
            if (!withData.contains(model)) {
                withoutData = model;
                break;
            }
        }
        // The two steps have different effects. An installed file gets a model offered by the
        // page's constructor; loaded data keeps it in the list after
        // UpdateIndividualLsModelList().
        for (const QString &model : withData) {
            QVERIFY(IndividualPageInstall(model));
            QVERIFY(LoadDataOnly(model));
        }
        QVERIFY(IndividualPageInstall(withoutData));
        // Loading the other three must not have brought in data for this one too, or the tests
        // that expect it to be left out or to show zeros would mean nothing.
        QVERIFY(!PhysicalData(withoutData));
        // Every box is answered with Ok at once, so no modal dialog halts the run. The hook holds
        // a pointer to this object and is therefore taken out again in cleanupTestCase().
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            warnings << message.text;
            return QMessageBox::Ok;
        });
    }
    void init()
    {
        // cleanup() has already emptied the pointer, so the old project is gone before the new one
        // is built; reset() alone would build the new one first.
        fixture.reset(new SystemObjectFixture);
        warnings.clear();
        // The flag is static and keeps its value from one page to the next, so a test that ended
        // on the uncoupled page would otherwise hand that state on.
        QelIndividualLSInsert::unCoupledflag = false;
        // Unit 1 shows kilograms, as the rows of figures_data() use it.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, 1);
    }
    // Runs after a failed test as well, so a figures() row that stops early in pounds or grams
    // still leaves kilograms behind.
    void cleanup()
    {
        fixture.reset();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, 1);
    }
    void cleanupTestCase() { QelMessageBox::SetHook({}); }

    // ---- Construction.

    void constructedWithoutProcessors()
    {
        auto page = makePage();
        Ui::QelIndividualLSInsert *form = page->Form();
        // isHidden() is used because the page was never shown: isVisible() would be false for
        // every child, hidden or not, and would prove nothing about widget_9.
        QVERIFY(page->isHidden());
        QVERIFY(form->widget_9->isHidden());
        QVERIFY(page->PolarForm()->arrayPolarWidget->isHidden());
        QVERIFY(page->IsRectangularArray());
        QCOMPARE(form->arraySelection->currentText(), QStringLiteral("Rectangle Array"));
        QVERIFY(form->centreLine->isChecked());
        // QWidget::focusWidget() names the child that last asked for the focus even while the
        // window is not shown, so this needs no active window.
        QCOMPARE(page->focusWidget(), form->okBtn);
        QVERIFY(form->okBtn->isDefault());
        QCOMPARE(form->individualLoudspeakerWidget->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(form->systemElements_tableWidget->rowCount(), 1);
        QCOMPARE(form->systemElements_tableWidget->columnCount(), 3);
        QCOMPARE(IndividualPageItems(page->ProcessorCombo()), QStringList{"Select Processor"});
        // toInt() of a property that was never set gives 0, so the 1 also proves that the property
        // exists. The same goes for outputChannel below.
        QCOMPARE(page->ProcessorCombo()->property("processorName").toInt(), 1);
        QCOMPARE(IndividualPageItems(page->OutputChannelCombo()), QStringList{"Select Channel"});
        QCOMPARE(page->OutputChannelCombo()->property("outputChannel").toInt(), 1);
        // Every installed single loudspeaker is offered at construction, the
        // default one chosen, and its name is the tool tip and the preview's model.
        const QStringList offered = IndividualPageItems(page->ModelCombo());
        // The model without data belongs to the list here; it disappears only with
        // UpdateIndividualLsModelList().
        for (const QString &model : withData + QStringList{withoutData})
            QVERIFY2(offered.contains(model), qPrintable(model));
        QCOMPARE(page->ModelCombo()->currentText(), withData.first());
        QCOMPARE(page->ModelCombo()->toolTip(), withData.first());
        QCOMPARE(page->ModelName(), withData.first());
        QCOMPARE(form->refresh->focusPolicy(), Qt::NoFocus);
        QCOMPARE(form->xRefPos->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(form->toeAngle->buttonSymbols(), QAbstractSpinBox::NoButtons);
    }

    void constructedWithProcessors()
    {
        // The processors exist before the page is built, so the list comes from the constructor
        // alone, without a call to UpdateProcessorList().
        for (const char *name : {"First", "Second", "Third"})
            QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QString::fromLatin1(name)));
        auto page = makePage();
        QCOMPARE(IndividualPageItems(page->ProcessorCombo()),
                 (QStringList{"Select Processor", "First", "Second", "Third"}));
        QCOMPARE(page->ProcessorCombo()->currentText(), QStringLiteral("Select Processor"));
        // One change of the processor refills the output channels once.
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // Taking out the old rows in one go gives one rowsRemoved. If a second slot also refilled
        // the channels for the same choice, the count would be 2. The spy must be in place before
        // the choice is made.
        QSignalSpy refills(page->OutputChannelCombo()->model(), &QAbstractItemModel::rowsRemoved);
        IndividualPagePick(page->ProcessorCombo(), QStringLiteral("Second"));
        QCOMPARE(refills.count(), 1);
        // The entry "Select Channel" plus the eight outputs of this type. Index 1 is therefore the
        // first real output, and choosing a processor selects it.
        QCOMPARE(page->OutputChannelCombo()->count(), 1 + 8);
        QCOMPARE(page->OutputChannelCombo()->currentIndex(), 1);
    }

    void referencePoints()
    {
        auto page = makePage();
        QComboBox *points = page->Form()->referencePointComboBox;
        const QStringList expected{"Front of Loudspeaker", "Front Left Top",     "Front Center Top",
                                   "Front Right Top",      "Front Left Bottom",  "Front Center Bottom",
                                   "Front Right Bottom",   "Rear Left Top",      "Rear Center Top",
                                   "Rear Right Top",       "Rear Left Bottom",   "Rear Center Bottom",
                                   "Rear Right Bottom"};
        // Index = anchor point code; the last, code 13, is the rigging accessory point.
        QCOMPARE(points->count(), 14);
        // Codes 0 to 12 are compared by text and in order, because the index itself is the code: a
        // swapped pair would attach the loudspeaker at another point. Of entry 13 only a text of
        // its own is asked.
        QCOMPARE(IndividualPageItems(points).mid(0, 13), expected);
        QVERIFY(!points->itemText(13).isEmpty());
        QVERIFY(!expected.contains(points->itemText(13)));
        QCOMPARE(points->currentIndex(), 0);
    }

    // ---- Field ranges and clamping.

    void fieldRanges_data()
    {
        // Holds the object name in the form, by which fieldRanges() looks the field up, so
        // renaming a field there means changing its row here.
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("start");
        // Lengths show the decimals of the current distance unit (metres: 3).
        QTest::newRow("xRefPos") << "xRefPos" << -99999.99 << 99999.99 << 3 << 0.0;
        QTest::newRow("zRefPos") << "zRefPos" << -99999.99 << 99999.99 << 3 << 0.0;
        QTest::newRow("toeAngle") << "toeAngle" << -360.0 << 360.0 << 2 << 0.0;
        // Quantities are whole numbers and start at their minimum of 1, while the other fields
        // start at 0.
        QTest::newRow("xQty") << "xQty" << 1.0 << 100.0 << 0 << 1.0;
        QTest::newRow("zQty") << "zQty" << 1.0 << 100.0 << 0 << 1.0;
        QTest::newRow("ySpacing") << "ySpacing" << -99.0 << 99.99 << 3 << 0.0;
        QTest::newRow("noOfItems") << "noOfItems" << 1.0 << 99.0 << 0 << 1.0;
        QTest::newRow("angle") << "angle" << -360.0 << 360.0 << 2 << 0.0;
        QTest::newRow("xRef") << "xRef" << -999999.99 << 10000000.99 << 3 << 0.0;
        QTest::newRow("zRef") << "zRef" << -999999.99 << 10000000.99 << 3 << 0.0;
    }
    void fieldRanges()
    {
        QFETCH(QString, field);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(int, decimals);
        QFETCH(double, start);
        auto page = makePage();
        // Looks for name and class together, so a field that became a plain spin box gives null
        // and stops at the next line.
        auto *spin = page->findChild<QelCustomDoubleSpinBox *>(field);
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->decimals(), decimals);
        QCOMPARE(spin->value(), start);
        QCOMPARE(spin->singleStep(), 1.0);
        // Of all the fields in the table only zRef starts disabled.
        QCOMPARE(spin->isEnabled(), field != QLatin1String("zRef"));
    }

    void typedQuantityIsClamped()
    {
        auto page = makePage();
        // A new page hides widget_9, and a field inside a hidden widget cannot take the keyboard
        // focus.
        page->Form()->widget_9->show();
        page->show();
        QVERIFY(InsertWindowFocus::AwaitKeyboard(page.get()));
        QelCustomDoubleSpinBox *quantity = page->Form()->xQty;
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(quantity));
        // The field already holds 1, so the digits must replace it; typed beside it they would
        // make 1150 or 1501.
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("150"));
        QTest::keyClick(quantity, Qt::Key_Return);
        // 150 lies above the maximum of 100 and becomes 100 when Return ends the input. The single
        // warning shows that the user is told once, not again for a later step of the same input.
        QCOMPARE(quantity->value(), 100.0);
        QCOMPARE(warnings.size(), 1);
    }

    // ---- The model list.

    void modelListLeavesOutModelsWithoutData()
    {
        auto page = makePage();
        // The constructor lists whatever is installed; this call narrows the list to the models
        // that have physical data.
        page->UpdateIndividualLsModelList();
        const QStringList offered = IndividualPageItems(page->ModelCombo());
        QVERIFY(!offered.contains(withoutData));
        for (const QString &model : withData)
            QVERIFY2(offered.contains(model), qPrintable(model));
        // Together with the loop above this shows that the list is exactly the three loaded
        // models, with no duplicate.
        QCOMPARE(offered.size(), withData.size());
    }

    void indexBeyondTheListFallsBackToModelZero()
    {
        auto page = makePage();
        page->UpdateIndividualLsModelList();
        QelCustomComboBox *models = page->ModelCombo();
        // Index 2 of the three entries is chosen, the one that a list of one entry can no longer
        // hold.
        models->setCurrentIndex(models->count() - 1);
        QCOMPARE(models->count(), withData.size());
        // The two models behind the first are removed from the installation:
        // the remembered index is beyond the refilled list.
        const QStringList removed = IndividualPageItems(models).mid(1);
        const QString kept = models->itemText(0);
        for (const QString &model : removed)
            QVERIFY(QFile::remove(IndividualPageModelFile(model)));
        page->UpdateIndividualLsModelList();
        // The files are put back before anything is compared, because a failed comparison leaves
        // the function at once and later tests would then lack two models.
        for (const QString &model : removed)
            QVERIFY(IndividualPageInstall(model));
        QCOMPARE(IndividualPageItems(models), QStringList{kept});
        // Index 2 does not fit a list of one entry, so the page goes to 0. The model name and the
        // tool tip must move along, or the page would go on naming a removed model.
        QCOMPARE(models->currentIndex(), 0);
        QCOMPARE(page->ModelName(), models->itemText(0));
        QCOMPARE(models->toolTip(), models->itemText(0));
    }

    // ---- Processors and output channels.

    void processorsPerType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("outputs");
        // Each type is paired with its number of outputs. The test adds one for "Select Channel",
        // so 8 outputs make 9 entries and 16 make 17.
        QTest::newRow("CIRROX 408") << QelConst::PROCESSOR_CIRROX_408 << 8;
        QTest::newRow("Orbel 408") << QelConst::PROCESSOR_ORBEL_408 << 8;
        QTest::newRow("Zephan 616 AES") << QelConst::PROCESSOR_ZEPHAN_616_AES << 16;
        QTest::newRow("CIRROX 816") << QelConst::PROCESSOR_CIRROX_816 << 16;
    }
    void processorsPerType()
    {
        QFETCH(QString, type);
        QFETCH(int, outputs);
        auto page = makePage();
        // The processor comes after the page here, so the list has to be filled by
        // UpdateProcessorList(). Unlike the constructor, which leaves "Select Processor" chosen,
        // that call selects a processor.
        QVERIFY(fixture->project->CreateProcessor(type, QStringLiteral("Main")));
        page->UpdateProcessorList();
        // The project's first processor is chosen, its first output with it.
        QCOMPARE(IndividualPageItems(page->ProcessorCombo()), (QStringList{"Select Processor", "Main"}));
        QCOMPARE(page->ProcessorCombo()->currentText(), QStringLiteral("Main"));
        QCOMPARE(page->OutputChannelCombo()->count(), 1 + outputs);
        QCOMPARE(page->OutputChannelCombo()->itemText(0), QStringLiteral("Select Channel"));
        QCOMPARE(page->OutputChannelCombo()->currentIndex(), 1);
    }

    void columnArrayProcessorLeftOutUntilRebuilt()
    {
        auto page = makePage();
        // The order matters: the column processor must be the project's first one, the one
        // UpdateProcessorList() would like to choose, while a listed processor stands behind it.
        QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_KOL_32, QStringLiteral("Column")));
        QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Stage")));
        page->UpdateProcessorList();
        QCOMPARE(IndividualPageItems(page->ProcessorCombo()), (QStringList{"Select Processor", "Stage"}));
        // The project's first processor is the column one, not listed:
        // nothing is chosen.
        QCOMPARE(page->ProcessorCombo()->currentText(), QStringLiteral("Select Processor"));

        QelSystemLoudSpeakerElement element(withData.value(1), QString(), false, QStringLiteral("Stage"),
                                            QString());
        // A QPointer turns null if the rebuild deletes the old box, so the later comparison never
        // uses a dangling address and holds whether the old box is gone yet or not.
        QPointer<QComboBox> oldModels = page->ModelCombo();
        page->UpdateElementsTable(1, {&element});
        // The rebuilt row lists the column processor that UpdateProcessorList() left out, and
        // takes its choice of processor and model from the element.
        QCOMPARE(IndividualPageItems(page->ProcessorCombo()), (QStringList{"Select Processor", "Column", "Stage"}));
        QCOMPARE(page->ProcessorCombo()->currentText(), QStringLiteral("Stage"));
        QCOMPARE(page->OutputChannelCombo()->count(), 1 + 8);
        QCOMPARE(page->ModelCombo()->currentText(), withData.value(1));
        QCOMPARE(page->ModelName(), withData.value(1));
        QVERIFY(page->ModelCombo() != oldModels.data());
        // The rebuilt row's processor drives its outputs.
        QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_ZEPHAN_616, QStringLiteral("Wide")));
        // The name is added by hand so that the list is not filled anew; the outputs can then
        // change only through the new box's own signal, from 1 + 8 to 1 + 16 entries.
        page->ProcessorCombo()->addItem(QStringLiteral("Wide"));
        page->ProcessorCombo()->setCurrentText(QStringLiteral("Wide"));
        QCOMPARE(page->OutputChannelCombo()->count(), 1 + 16);
    }

    // ---- Rig figures.

    void figures_data()
    {
        QTest::addColumn<int>("weightUnit");
        QTest::addColumn<int>("mains");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("withMargin");
        // 50.5 kg; 1.2 A at 100 V, 2.0 A at 115 V, 3.1 A at 230 V.
        QTest::newRow("kg, 230 V") << 1 << 2 << "50.50 kg" << "Current @ 230 V" << "3.10" << "4.03";
        QTest::newRow("kg, 100 V") << 1 << 0 << "50.50 kg" << "Current @ 100 V" << "1.20" << "1.56";
        // 50.5 x 2.20462 = 111.333 lb.
        QTest::newRow("lb, 115 V") << 3 << 1 << "111.33 lb" << "Current @ 115 V" << "2.00" << "2.60";
        // 50.5 kg x 1000 = 50500 g, written without a thousands separator.
        QTest::newRow("g, 230 V") << 2 << 2 << "50500.00 gm" << "Current @ 230 V" << "3.10" << "4.03";
    }
    void figures()
    {
        QFETCH(int, weightUnit);
        QFETCH(int, mains);
        QFETCH(QString, weight);
        QFETCH(QString, caption);
        QFETCH(QString, current);
        QFETCH(QString, withMargin);
        // This is the record the page itself reads, not a copy, so the values written here turn up
        // in the figures.
        LoudSpeakerData *data = PhysicalData(withData.first());
        QVERIFY(data);
        data->weight = 50.5;
        data->ecMc100 = 1.2;
        data->ecMc115 = 2.0;
        data->ecMc230 = 3.1;
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, weightUnit);
        fixture->project->projectSettings->electricalVoltage = mains;
        // With German as the default locale a locale-aware text would read "50,50 kg", so the
        // expected decimal points also show that the figures do not follow the locale.
        QLocale::setDefault(QLocale(QLocale::German));
        auto page = makePage();
        page->RigCalculator();
        // Put back before the first comparison, since a failing one would return and leave German
        // set for the tests that follow.
        QLocale::setDefault(QLocale::c());
        Ui::QelIndividualLSInsert *form = page->Form();
        QCOMPARE(form->weight->text(), weight);
        QCOMPARE(form->ec_label->text(), caption);
        QCOMPARE(form->ec_Max->text(), current);
        QCOMPARE(form->ec_Max_30->text(), withMargin);
        QCOMPARE(form->ec_Qty_Total->text(), QStringLiteral("1"));
        QCOMPARE(form->ec_Qty_Tot_30->text(), QStringLiteral("1"));
        QCOMPARE(form->refPos->text(), QStringLiteral("Reference Point Position (m)"));
        // Stays in kilograms in the pound and gram rows too: the unit changes only the shown text,
        // not the stored value.
        QCOMPARE(weight_Individual, 50.5);
        // Holds the 230 V current whichever mains setting is chosen, so it is 3.1 in the 100 V and
        // 115 V rows as well.
        QCOMPARE(ecVal_230_Individual, 3.1);
        // The record outlives this test, and later pages with the same model would otherwise show
        // 50.5 kg and these currents.
        data->weight = 1.0;
        data->ecMc100 = data->ecMc115 = data->ecMc230 = 0.0;
    }

    void figuresWithoutPhysicalDataAreZero()
    {
        fixture->project->projectSettings->electricalVoltage = 2;
        auto page = makePage();
        // The list must still be the one from the constructor; after UpdateIndividualLsModelList()
        // this model could not be picked.
        IndividualPagePick(page->ModelCombo(), withoutData);
        QCOMPARE(page->Form()->weight->text(), QStringLiteral("0.00 kg"));
        QCOMPARE(page->Form()->ec_Max->text(), QStringLiteral("0.00"));
        QCOMPARE(page->Form()->ec_Max_30->text(), QStringLiteral("0.00"));
        QCOMPARE(weight_Individual, 0.0);
        QCOMPARE(page->ModelName(), withoutData);
        QCOMPARE(page->ModelCombo()->toolTip(), withoutData);
    }

    // ---- Focus.

    void tabInToeAngleWrapsToThePositionPanel()
    {
        auto page = makePage();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->activateWindow();
        // QApplication::focusWidget() is null as long as no window of the program is active, and
        // the key clicks below are sent to whatever it returns.
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        Ui::QelIndividualLSInsert *form = page->Form();
        // First the ordinary case: from another field Tab follows the normal chain, so only the
        // toe field is treated differently.
        form->xRefPos->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->yRefPos);
        form->toeAngle->setFocus(Qt::TabFocusReason);
        // A digit must stay in the toe field and leave the focus alone; only Tab may be caught
        // there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        QCOMPARE(QApplication::focusWidget(), form->toeAngle);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->widget_2);
        // The next Tab follows the chain again.
        form->toeAngle->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->widget_2);
    }

    // ---- Lifetime.

    void destructionAfterRebuild()
    {
        auto page = makePage();
        // Turns null when the box is deleted, which makes the deletion visible without touching
        // freed memory.
        QPointer<QWidget> oldFrameCombo = page->ProcessorCombo();
        QelSystemLoudSpeakerElement element(withData.first(), QString(), false, QStringLiteral("Select Processor"),
                                            QString());
        page->UpdateElementsTable(1, {&element});
        page->UpdateElementsTable(1, {&element});
        // Widgets released with deleteLater() wait for the event loop, which does not run inside a
        // test function, so their deletion is carried out here by hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(oldFrameCombo.isNull());
        QPointer<QWidget> models = page->ModelCombo();
        QPointer<QWidget> outputs = page->OutputChannelCombo();
        QVERIFY(models && outputs);
        // No events are handled between this and the checks, so the boxes of the current row must
        // go within the destructor itself; a deleteLater() there would leave them alive.
        page.reset();
        QVERIFY(models.isNull());
        QVERIFY(outputs.isNull());
    }

    // ---- Hosted by the Insert Loudspeaker window.

    void switchingBetweenSingleAndUncoupled()
    {
        QelFlownLSInsert window;
        QelIndividualLSInsert *page = window.IndividualPage();
        QVERIFY(page);
        window.resize(1300, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *titles = window.findChild<QComboBox *>(QStringLiteral("pageSwitch"));
        auto *name = window.findChild<QLineEdit *>(QStringLiteral("insertObjectName"));
        QVERIFY(titles && name);
        // The window shows this inner widget of the page rather than the page, so visibility is
        // asked of the content.
        QWidget *content = page->Form()->individualLoudspeakerWidget;
        QelCustomComboBox *models = page->ModelCombo();

        IndividualPagePick(titles, QelConst::INSERT_PAGE_INDIVIDUAL);
        QTRY_VERIFY(content->isVisible());
        QCOMPARE(content->window(), &window);
        QVERIFY(!page->Form()->widget_9->isVisible());
        QVERIFY(!QelIndividualLSInsert::unCoupledflag);
        QCOMPARE(name->text(), QStringLiteral("Individual Loudspeaker 1"));
        QCOMPARE(content->property("InsertObjectName").toString(), QStringLiteral("Individual Loudspeaker 1"));
        // The page works with the window's own layer box and not with a second one, so both see
        // the same choice.
        QCOMPARE(page->layersComboBox, window.findChild<QComboBox *>(QStringLiteral("layersComboBox")));
        QVERIFY(!page->Form()->weight->text().isEmpty());
        InsertWindowsShot(&window, QStringLiteral("individual-page.png"));

        IndividualPagePick(titles, QelConst::INSERT_PAGE_UNCOUPLED);
        QVERIFY(content->isVisible());
        QVERIFY(page->Form()->widget_9->isVisible());
        // The uncoupled page is the same page with widget_9 shown and this flag set, so the two
        // must change together.
        QVERIFY(QelIndividualLSInsert::unCoupledflag);
        InsertWindowsShot(&window, QStringLiteral("uncoupled-page.png"));

        IndividualPagePick(titles, QelConst::INSERT_PAGE_INDIVIDUAL);
        QVERIFY(!page->Form()->widget_9->isVisible());
        QVERIFY(!QelIndividualLSInsert::unCoupledflag);
        // The same page and row throughout.
        QCOMPARE(window.IndividualPage(), page);
        // Switching may not rebuild the row, or what the user had chosen in it would be lost with
        // the old boxes.
        QCOMPARE(page->ModelCombo(), models);

        IndividualPagePick(titles, QelConst::INSERT_PAGE_FLOWN);
        QVERIFY(!content->isVisible());
        QVERIFY(!QelIndividualLSInsert::unCoupledflag);
    }

    void processorsChangedReachThePage()
    {
        QelFlownLSInsert window;
        QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Front")));
        // The processor was created after the window, and the test calls only the window, so the
        // page's list can change only if the window passes the call on.
        window.UpdateProcessorList();
        QelIndividualLSInsert *page = window.IndividualPage();
        QCOMPARE(IndividualPageItems(page->ProcessorCombo()), (QStringList{"Select Processor", "Front"}));
        QCOMPARE(page->OutputChannelCombo()->count(), 1 + 16);
    }

private:
    // With KELD_INSERT_SHOTS set, a picture for a reviewer.
    static void InsertWindowsShot(QWidget *window, const QString &file)
    {
        const QString folder = qEnvironmentVariable("KELD_INSERT_SHOTS");
        // An unset variable and an empty one both read as an empty string, so an ordinary test run
        // takes no pictures.
        if (folder.isEmpty())
            return;
        QFile style(QStringLiteral(":/QSS/MacStylesheet.qss"));
        if (style.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
        // Lets the style sheet and the pending layout take effect before the window is grabbed.
        QApplication::processEvents();
        window->grab().save(folder + QLatin1Char('/') + file);
        // The sheet applies to the whole application, so it is taken off again and the checks
        // after the picture run on unstyled widgets.
        qApp->setStyleSheet(QString());
        QApplication::processEvents();
    }
};

// Creates a QApplication, which widgets, popups and key clicks need. The .moc include must follow
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestIndividualInsertPage)
#include "tst_individual_insert_page.moc"
