// The gradient page of the Insert Loudspeaker window driven as a user drives
// it, over the product data's gradient rows: the form and the constructed
// rows, the model list per workspace mode, every steering delay of every
// model and quantity, the quantity kept or reset on a model change, the
// quantity-number and frame rules, the routing of the front and rear rows per
// processor type, the rebuild from an array and the refresh after it, the Tab
// wrap, destruction after a rebuild, and the page picked in the window.
#include "tests/Systems/SystemObjectFixture.h"

#include "Application/QelConstants.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelGradientLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "ui_QelGradientLSInsert.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Positions of the columns in the element table, used by the cell helpers below. The order must
// follow the table's own: kGradFacing is 2, the same column whose header text and width
// formAndConstructedRows checks with a plain 2.
enum GradientPageColumn { kGradId, kGradModel, kGradFacing, kGradCentre, kGradProcessor, kGradOutput, kGradPolarity };

// The subwoofer model of the gradient row labelled A to D.
QString GradientPageModel(const QString &label)
{
    // The first matching row wins. An unknown label runs off the loop and gives an empty string,
    // so a wrong letter shows up as a failed comparison or a failed pick.
    for (const QelProductRoleRow &row : QelProductDefinition::BuiltIn().roles) {
        if (row.role == QLatin1String("gradientModel") && row.values.value("label").toString() == label)
            return row.model;
    }
    return QString();
}

// Goes from label to model and from model to role row, then reads the row's frame. A missing row
// gives an empty string; riggingFrame checks for that, as two empty strings would compare equal.
QString GradientPageFrame(const QString &label)
{
    const QelProductRoleRow *row =
        QelProductDefinition::BuiltIn().RoleRow(QStringLiteral("gradientModel"), GradientPageModel(label));
    return row ? row->values.value("frame").toString() : QString();
}

// The null check stands in the loop condition, so a cell without a combo gives an empty list and
// the caller's comparison fails instead of the test crashing.
QStringList GradientPageItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Keeps the order of the counts, so a comparison with GradientPageItems checks the order of the
// entries as well as their presence.
QStringList GradientPageQuantities(std::initializer_list<int> counts)
{
    QStringList texts;
    for (int n : counts)
        texts << QStringLiteral("Quantity %1").arg(n);
    return texts;
}

// Opens the combo's list and clicks the item, as a user picks.
void GradientPagePick(QComboBox *box, const QString &text)
{
    // The match is on the whole text, so "Quantity 1" would not find "Quantity 15". A failed check
    // here returns from this helper only; the calling test carries on with its next line.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(text));
    box->showPopup();
    QAbstractItemView *view = box->view();
    // The item's rectangle is only worth asking for once the list is on screen, hence the wait
    // before the click position is worked out.
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    // An item scrolled out of view has a rectangle outside the viewport, and a click at its centre
    // would miss it.
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    // The choice is complete when the list closes. Picking the entry that is already current
    // passes the text check too, but changes no index.
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), text);
}

// With KELD_INSERT_SHOTS set, a picture in the program's own style for a reviewer.
void GradientPageShot(QWidget *window, const QString &file)
{
    // Without the variable the helper leaves before it touches the style, so ordinary runs measure
    // the widgets unstyled.
    const QString folder = qEnvironmentVariable("KELD_INSERT_SHOTS");
    if (folder.isEmpty())
        return;
    QFile style(QStringLiteral(":/QSS/MacStylesheet.qss"));
    if (style.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    // Lets the new style take effect and the widgets lay themselves out before the picture is
    // taken.
    QApplication::processEvents();
    window->grab().save(folder + QLatin1Char('/') + file);
    // The style sheet belongs to the application, not to this window, so it is taken off again;
    // otherwise the size and visibility checks that run later would see styled widgets.
    qApp->setStyleSheet(QString());
    QApplication::processEvents();
}

// The arrow keys on the closed list, as a user steps through it.
bool GradientPageChooseByKeys(QComboBox *box, const QString &text)
{
    const int target = box->findText(text);
    if (target < 0)
        return false;
    // Goes through each entry between the current one and the target, so the handlers of the
    // entries in between run too. GradientPagePick jumps straight to its entry.
    box->setFocus(Qt::MouseFocusReason);
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
    return box->currentIndex() == target;
}

} // namespace

// Each test gets a new project and a new page from init, so no routing or model choice carries
// over. The helpers look widgets up in the table at each call, because a rebuild replaces them and
// a pointer kept from before would dangle.
class TestGradientInsertPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<SystemObjectFixture> fixture;
    // Declared after the fixture and so destroyed before it, the same order that cleanup follows.
    std::unique_ptr<QelGradientLSInsert> page;

    QTableWidget *table() const { return page->ui->systemElements_tableWidget; }
    template <class T>
    T *cell(int row, int column) const
    {
        // Finds the widget of type T inside the frame that fills the cell. The result holds only
        // until the next UpdateElementsTable, so fetch it again after a rebuild.
        return QelCellFrame::ChildAt<T>(table(), row, column);
    }
    QComboBox *combo(int row, int column) const { return cell<QComboBox>(row, column); }
    QComboBox *quantity() const { return page->ui->quantityComboBox; }
    QString delayLabel() const { return page->ui->label_2->text(); }
    QString outputLabel(const QString &processor, int index) const
    {
        // Reads the label from the project, so the tests do not depend on its spelling. The index
        // counts from 0: index 2 is output 3. The processor must already have been created under
        // this name, as the pointer is used at once.
        const QelDeviceConfigurationSettings *settings = fixture->project->GetProcessorByName(processor);
        return settings->getOutputProcessing()->GetChannelAt(index)->getChannelSettings()->getLabel();
    }
    void setMode(int mode)
    {
        // The mode comes first because the refresh builds the model list from it. Mode 0 offers
        // models A to D; mode 2 leaves A out.
        fixture->project->projectSettings->applicationMode = mode;
        page->UpdateGradientLsModelList();
    }
    void makePage()
    {
        page = std::make_unique<QelGradientLSInsert>();
        page->show();
        // Clicks, popups and the visibleRegion checks need a window that is really on screen. A
        // failure here ends makePage, not the test that follows.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

private slots:
    void init()
    {
        // The fixture brings the project, so it has to stand before the page is built.
        fixture = std::make_unique<SystemObjectFixture>();
        makePage();
    }
    void cleanup()
    {
        // The page goes first so that it never outlives the project it works on. Tests that have
        // already reset the page are fine, as resetting an empty pointer does nothing.
        page.reset();
        fixture.reset();
        // This flag is static and survives the page, so it is put back by hand to keep one test
        // from colouring the next.
        QelGradientLSInsert::isAppliedButtonClicked = false;
    }

    // Looks at the page as the constructor leaves it: no mode set, no processor created and no
    // entry picked beforehand. Any such call added at the top would hide what the constructor
    // itself does.
    void formAndConstructedRows()
    {
        QCOMPARE(page->windowTitle(), QStringLiteral("Gradient Flown Subwoofer Array"));
        QVERIFY(page->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(page->accessibleName(), QStringLiteral("gradientInsert_mainWindow"));
        QCOMPARE(page->ui->pageSwitch->itemText(0), QStringLiteral(" Ground Stacked Loudspeaker System"));
        QCOMPARE(page->ui->layersComboBox->currentText(), QStringLiteral("Layer 1"));
        QVERIFY(page->ui->okBtn->isDefault());
        QVERIFY(page->ui->centreLine->isChecked());
        QVERIFY(!page->ui->normal->isChecked());
        QVERIFY(page->ui->frontRefPt->isChecked());
        QCOMPARE(page->ui->toeAngle->minimum(), -360.0);
        QCOMPARE(page->ui->xRefPos->maximum(), 99999.99);
        QCOMPARE(table()->horizontalHeaderItem(2)->text(), QStringLiteral("Facing Orientation "));
        QCOMPARE(table()->horizontalHeader()->sectionSize(2), 104);

        QCOMPARE(table()->rowCount(), 2);
        QCOMPARE(page->rowCount, 2);
        QCOMPARE(cell<QLabel>(0, kGradId)->text(), QStringLiteral("0"));
        // The number cell of row 0 spans both rows. Row 1 still has a label of its own reading
        // "1", but it lies covered, which is why its visible region must be empty while that of
        // row 0 is not.
        QCOMPARE(table()->rowSpan(0, kGradId), 2);
        QCOMPARE(cell<QLabel>(1, kGradId)->text(), QStringLiteral("1"));
        QVERIFY(!cell<QLabel>(0, kGradId)->visibleRegion().isEmpty());
        QVERIFY(cell<QLabel>(1, kGradId)->visibleRegion().isEmpty());
        QCOMPARE(table()->rowSpan(0, kGradModel), 2);
        QCOMPARE(page->modelComboBox->currentText(), GradientPageModel("B"));
        QCOMPARE(page->modelComboBox->toolTip(), GradientPageModel("B"));
        QCOMPARE(page->modelName, GradientPageModel("B"));
        // The combo found by name inside the cell's frame and the page's member must be the same
        // object, so that code using either way acts on one widget.
        QCOMPARE(QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(table(), 0, kGradModel),
                                                  "systemElementsModelsFrame"),
                 page->modelComboBox);
        QCOMPARE(cell<QLabel>(0, kGradFacing)->text(), QStringLiteral("Front"));
        QCOMPARE(cell<QLabel>(1, kGradFacing)->text(), QStringLiteral("Rear"));
        for (int row = 0; row < 2; ++row) {
            QVERIFY(cell<QPushButton>(row, kGradCentre)->isChecked());
            // The project has no processor yet, so the placeholders are the only entries.
            QCOMPARE(GradientPageItems(combo(row, kGradProcessor)), QStringList{"Select Processor"});
            QCOMPARE(GradientPageItems(combo(row, kGradOutput)), QStringList{"Select Channel"});
            // The dynamic properties carry the row number, 0 for the front row and 1 for the rear.
            QCOMPARE(combo(row, kGradProcessor)->property("processorName").toInt(), row);
            QCOMPARE(combo(row, kGradOutput)->property("outputChannel").toInt(), row);
        }
        QCOMPARE(page->frontPolarityLabel->text(), QStringLiteral("Normal"));
        QCOMPARE(page->rearPolarityLabel->text(), QStringLiteral("Reversed"));
        QCOMPARE(cell<QLabel>(1, kGradPolarity), page->rearPolarityLabel);

        // The constructor's own list, not a model's, with no quantity slot run.
        QCOMPARE(GradientPageItems(quantity()), GradientPageQuantities({3, 5, 6, 7, 9}));
        // The list stops at 9 although the model is B, whose own quantities run to 12. The 12
        // appears once the model list is refreshed, as modelListPerWorkspaceMode and
        // pickedInTheInsertWindow show.
        QCOMPARE(quantity()->currentText(), QStringLiteral("Quantity 6"));
        QCOMPARE(delayLabel(), QStringLiteral("Steering Delay: 2.5 ms"));
        QVERIFY(page->outputChannelsReady);
        GradientPageShot(page.get(), QStringLiteral("gradient_page.png"));
    }

    void productTableMatchesTheHandCopy()
    {
        const QelProductDefinition &products = QelProductDefinition::BuiltIn();
        // The flag decides whether model A is included. The two lists are the ones the page shows
        // in modes 0 and 2.
        QCOMPARE(products.GradientModels(true),
                 (QStringList{GradientPageModel("A"), GradientPageModel("B"), GradientPageModel("C"),
                              GradientPageModel("D")}));
        QCOMPARE(products.GradientModels(false),
                 (QStringList{GradientPageModel("B"), GradientPageModel("C"), GradientPageModel("D")}));
        QCOMPARE(products.GradientDefaultModel(), GradientPageModel("B"));
        // The quantities are written out as numbers here, so a change in the product data shows up
        // as a failure instead of being compared with itself.
        QCOMPARE(products.GradientQuantities(GradientPageModel("A")), (QVector<int>{3, 5, 6, 7, 9}));
        QCOMPARE(products.GradientQuantities(GradientPageModel("C")), (QVector<int>{3, 5, 6, 7, 9, 12}));
        // An unknown model gets the longest list, up to 15, the same one the page shows for model
        // D.
        QCOMPARE(products.GradientQuantities(QStringLiteral("no such model")), (QVector<int>{3, 5, 6, 7, 9, 12, 15}));
        // The front-facing variant of a model is its frame's conversion row's front value.
        for (const QString label : {"A", "B", "C", "D"}) {
            const QelProductRoleRow *family =
                products.RoleRow(QStringLiteral("gradientToFlownFamily"), GradientPageFrame(label));
            // The lookup takes two steps: the label gives the frame, and the frame is the key of
            // the conversion row. Without the row the next line would read through a null pointer.
            QVERIFY(family);
            QCOMPARE(products.GradientFrontFacingModel(GradientPageModel(label)), family->values.value("front").toString());
            // The comparison above would also pass with both sides empty, so the value is checked
            // for content as well.
            QVERIFY(!products.GradientFrontFacingModel(GradientPageModel(label)).isEmpty());
        }
        // An unknown model is treated as model B, which is also the default model.
        QCOMPARE(products.GradientFrontFacingModel(QStringLiteral("no such model")),
                 products.GradientFrontFacingModel(GradientPageModel("B")));
    }

    void steeringDelay_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("count");
        // The delay is kept as text because the label is compared letter by letter: "2.5" must not
        // turn into "2.50". Where a number is needed the test converts it.
        QTest::addColumn<QString>("delay");
        // Copied by hand: model B 2.5, model C 2.21, A 2.33 and D 1.8 for
        // every quantity (the time sound takes to cross each cabinet).
        for (int n : {3, 5, 6, 7, 9, 12})
            QTest::addRow("B %d", n) << "B" << n << "2.5";
        for (int n : {3, 5, 6, 7, 9, 12})
            QTest::addRow("C %d", n) << "C" << n << "2.21";
        // Model A ends at 9 and model D goes on to 15, while B and C end at 12. A count outside a
        // model's list would fail in the pick, so these rows must follow the quantity lists of the
        // models.
        const std::pair<int, const char *> a[] = {{3, "2.33"}, {5, "2.33"}, {6, "2.33"}, {7, "2.33"}, {9, "2.33"}};
        for (const auto &row : a)
            QTest::addRow("A %d", row.first) << "A" << row.first << row.second;
        const std::pair<int, const char *> d[] = {{3, "1.8"}, {5, "1.8"}, {6, "1.8"}, {7, "1.8"},
                                                  {9, "1.8"}, {12, "1.8"}, {15, "1.8"}};
        for (const auto &row : d)
            QTest::addRow("D %d", row.first) << "D" << row.first << row.second;
    }
    void steeringDelay()
    {
        QFETCH(QString, label);
        QFETCH(int, count);
        QFETCH(QString, delay);
        // Mode 0 is needed for the rows of model A, which mode 2 does not offer.
        setMode(0);
        // The model is picked before the quantity, because changing the model refills the quantity
        // list and can reset the choice.
        GradientPagePick(page->modelComboBox, GradientPageModel(label));
        GradientPagePick(quantity(), QStringLiteral("Quantity %1").arg(count));
        QCOMPARE(delayLabel(), QStringLiteral("Steering Delay: %1 ms").arg(delay));
        // The label, the page's number and the product table must agree. The last two comparisons
        // are of doubles, for which QCOMPARE allows a tiny relative difference.
        QCOMPARE(page->GetDelayVal(), delay.toDouble());
        QCOMPARE(QelProductDefinition::BuiltIn().GradientSteeringDelayMs(GradientPageModel(label), count),
                 delay.toDouble());
    }

    void modelChangeKeepsOrResetsQuantity()
    {
        setMode(0);
        // Counts index changes of the quantity combo. The spy tells a quiet refill by the page
        // from a pick by the user, and only the latter may show here.
        QSignalSpy quantityChanges(quantity(), QOverload<int>::of(&QComboBox::currentIndexChanged));
        GradientPagePick(page->modelComboBox, GradientPageModel("D"));
        QCOMPARE(GradientPageItems(quantity()), GradientPageQuantities({3, 5, 6, 7, 9, 12, 15}));
        QCOMPARE(quantity()->currentText(), QStringLiteral("Quantity 6"));
        // Going from B to D refilled the list and kept 6, with no index change signalled.
        QCOMPARE(quantityChanges.count(), 0);
        GradientPagePick(quantity(), QStringLiteral("Quantity 15"));
        // The pick of 15 was itself counted, so the spy starts again from zero before the step
        // that matters.
        quantityChanges.clear();
        // D with 15 to A: the list shrinks, the first entry is taken, no quantity slot runs.
        GradientPagePick(page->modelComboBox, GradientPageModel("A"));
        QCOMPARE(GradientPageItems(quantity()), GradientPageQuantities({3, 5, 6, 7, 9}));
        QCOMPARE(quantity()->currentText(), QStringLiteral("Quantity 3"));
        // No quantity signal was sent, yet the label must move from 1.8 to 2.33. The model change
        // therefore has to update the delay itself.
        QCOMPARE(delayLabel(), QStringLiteral("Steering Delay: 2.33 ms"));
        QCOMPARE(quantityChanges.count(), 0);
        QCOMPARE(page->modelComboBox->toolTip(), GradientPageModel("A"));
        QCOMPARE(page->modelName, GradientPageModel("A"));
        // B with 12 to D keeps 12.
        GradientPagePick(page->modelComboBox, GradientPageModel("B"));
        GradientPagePick(quantity(), QStringLiteral("Quantity 12"));
        GradientPagePick(page->modelComboBox, GradientPageModel("D"));
        QCOMPARE(quantity()->currentText(), QStringLiteral("Quantity 12"));
        QCOMPARE(delayLabel(), QStringLiteral("Steering Delay: 1.8 ms"));
    }

    void modelListPerWorkspaceMode()
    {
        setMode(0);
        QCOMPARE(GradientPageItems(page->modelComboBox),
                 (QStringList{GradientPageModel("A"), GradientPageModel("B"), GradientPageModel("C"),
                              GradientPageModel("D")}));
        // Kept across the refresh.
        QCOMPARE(page->modelComboBox->currentText(), GradientPageModel("B"));
        // Model A is chosen because it is the one that disappears in mode 2, which forces the page
        // to find another model.
        GradientPagePick(page->modelComboBox, GradientPageModel("A"));
        setMode(2);
        QCOMPARE(GradientPageItems(page->modelComboBox),
                 (QStringList{GradientPageModel("B"), GradientPageModel("C"), GradientPageModel("D")}));
        // With A gone the first entry is taken, which is B. The checks below show that the
        // quantities and the delay follow: 12 is offered again and 2.33 ms becomes 2.5 ms.
        QCOMPARE(page->modelComboBox->currentIndex(), 0);
        QCOMPARE(GradientPageItems(quantity()), GradientPageQuantities({3, 5, 6, 7, 9, 12}));
        QCOMPARE(delayLabel(), QStringLiteral("Steering Delay: 2.5 ms"));
    }

    void quantityNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("twelve") << "Quantity 12" << 12;
        QTest::newRow("three") << "Quantity 3" << 3;
        QTest::newRow("no number") << "Quantity" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("whole text") << "15" << 15;
        // A number in front of the word does not count and gives 0, just like a text without any
        // number.
        QTest::newRow("number inside") << "3 Quantity" << 0;
    }
    void quantityNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(page->getSpeakerval(text), number);
    }

    void riggingFrame_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("frame");
        for (const char *label : {"A", "B", "C", "D"})
            QTest::newRow(label) << GradientPageModel(label) << GradientPageFrame(label);
        // Unknown and empty names both fall back to the frame of model B, so the caller gets a
        // usable frame name either way.
        QTest::newRow("other") << "no such model" << GradientPageFrame("B");
        QTest::newRow("empty") << "" << GradientPageFrame("B");
    }
    void riggingFrame()
    {
        QFETCH(QString, model);
        QFETCH(QString, frame);
        // Guards against a label missing from the product data, where expected and actual could
        // both be empty and still match.
        QVERIFY(!frame.isEmpty());
        QCOMPARE(page->GetModelName(model), frame);
    }

    void processorsLeaveColumnArraysOut()
    {
        // The column array processor is created first, so the test also shows that leaving it out
        // does not hide the one after it.
        fixture->project->CreateProcessor(QelConst::PROCESSOR_KOL_64, QStringLiteral("Column"));
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small"));
        page->UpdateProcessorList();
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(GradientPageItems(combo(row, kGradProcessor)), (QStringList{"Select Processor", "Small"}));
            // Both rows stay unrouted here although "Small" is on offer, so their output lists
            // hold the placeholder alone. In outputsPerProcessorType the project's one processor
            // is taken by both rows at once.
            QCOMPARE(combo(row, kGradProcessor)->currentText(), QStringLiteral("Select Processor"));
            QCOMPARE(GradientPageItems(combo(row, kGradOutput)), QStringList{"Select Channel"});
        }
    }

    void outputsPerProcessorType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("entries");
        // The entries count the placeholder as well: 8 outputs and "Select Channel" make 9, and 16
        // outputs make 17.
        QTest::newRow("CIRROX 408") << QelConst::PROCESSOR_CIRROX_408 << 9;
        QTest::newRow("Zephan 616 AES") << QelConst::PROCESSOR_ZEPHAN_616_AES << 17;
    }
    void outputsPerProcessorType()
    {
        QFETCH(QString, type);
        QFETCH(int, entries);
        fixture->project->CreateProcessor(type, QStringLiteral("P"));
        page->UpdateProcessorList();
        // Both rows took the processor: the rear list lacks the front row's output.
        QCOMPARE(combo(1, kGradOutput)->count(), entries - 1);
        QVERIFY(combo(1, kGradOutput)->findText(outputLabel(QStringLiteral("P"), 0)) < 0);
        // With the front row unrouted the rear row offers every output.
        GradientPagePick(combo(0, kGradProcessor), QStringLiteral("Select Processor"));
        // Taking the processor away from a row also empties its output list down to the
        // placeholder, which frees the output for the other row.
        QCOMPARE(GradientPageItems(combo(0, kGradOutput)), QStringList{"Select Channel"});
        QCOMPARE(combo(1, kGradOutput)->count(), entries);
        QCOMPARE(combo(1, kGradOutput)->itemText(0), QStringLiteral("Select Channel"));
        // The rear row defaults to the second output.
        QCOMPARE(combo(1, kGradOutput)->currentText(), outputLabel(QStringLiteral("P"), 1));
    }

    void sameTypeExcludesTheOtherRowsOutput()
    {
        // Two processors of one type have the same output labels. The page leaves an output out by
        // comparing across the rows even when the processors differ, so output 3 of "Two" also
        // blocks output 3 of "One".
        fixture->project->CreateProcessor(QelConst::PROCESSOR_ORBEL_616, QStringLiteral("One"));
        fixture->project->CreateProcessor(QelConst::PROCESSOR_ORBEL_616, QStringLiteral("Two"));
        page->UpdateProcessorList();
        GradientPagePick(combo(1, kGradProcessor), QStringLiteral("Two"));
        const QString third = outputLabel(QStringLiteral("One"), 2);
        // Makes sure that one text stands for output 3 on both processors; the checks below use it
        // for either row.
        QCOMPARE(outputLabel(QStringLiteral("Two"), 2), third);
        GradientPagePick(combo(1, kGradOutput), third);
        // The front row loses the rear row's output, and the other way round.
        QCOMPARE(combo(0, kGradOutput)->currentText(), outputLabel(QStringLiteral("One"), 0));
        QVERIFY(combo(0, kGradOutput)->findText(third) < 0);
        QVERIFY(combo(1, kGradOutput)->findText(outputLabel(QStringLiteral("One"), 0)) < 0);
        // The front row takes output 3: the rear row, there before, falls back.
        GradientPagePick(combo(0, kGradProcessor), QStringLiteral("One"));
        // A front list out of step with the rear row (refilled quietly) offers output 3 again.
        {
            // Clearing and refilling would otherwise signal index changes, and the page could
            // answer them by filtering the list again. The blocker ends with the braces, so the
            // pick that follows is heard.
            const QSignalBlocker quiet(combo(0, kGradOutput));
            combo(0, kGradOutput)->clear();
            combo(0, kGradOutput)->addItems(QelProcessorRouting::OutputChoices(fixture->project, QStringLiteral("One")));
        }
        GradientPagePick(combo(0, kGradOutput), third);
        // The rear row loses its choice and goes back to the placeholder; it does not move on to
        // another output by itself.
        QCOMPARE(combo(1, kGradOutput)->currentText(), QStringLiteral("Select Channel"));
        QVERIFY(combo(1, kGradOutput)->findText(third) < 0);
        QCOMPARE(combo(1, kGradOutput)->itemText(0), QStringLiteral("Select Channel"));
    }

    void differentTypesKeepEveryOutput()
    {
        fixture->project->CreateProcessor(QelConst::PROCESSOR_ORBEL_616, QStringLiteral("Orbel"));
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Cirrox"));
        page->UpdateProcessorList();
        GradientPagePick(combo(1, kGradProcessor), QStringLiteral("Cirrox"));
        const QString rearChoice = combo(1, kGradOutput)->currentText();
        QCOMPARE(rearChoice, outputLabel(QStringLiteral("Cirrox"), 1));
        // Both rows now use the second output of their processor. As the types differ, nothing is
        // removed: each list keeps 16 outputs and the placeholder, 17 in all, and the rear choice
        // stands.
        GradientPagePick(combo(0, kGradOutput), outputLabel(QStringLiteral("Orbel"), 1));
        QCOMPARE(combo(1, kGradOutput)->count(), 17);
        QCOMPARE(combo(1, kGradOutput)->currentText(), rearChoice);
        QCOMPARE(combo(0, kGradOutput)->count(), 17);
    }

    void onlyTheFrontRowRoutedRemovesNothing()
    {
        fixture->project->CreateProcessor(QelConst::PROCESSOR_ORBEL_616, QStringLiteral("One"));
        page->UpdateProcessorList();
        // The rear row is unrouted before the front row picks, so there is no rear output to take
        // out of the front list and it keeps all 17 entries.
        GradientPagePick(combo(1, kGradProcessor), QStringLiteral("Select Processor"));
        GradientPagePick(combo(0, kGradOutput), outputLabel(QStringLiteral("One"), 4));
        QCOMPARE(combo(0, kGradOutput)->count(), 17);
        QCOMPARE(GradientPageItems(combo(1, kGradOutput)), QStringList{"Select Channel"});
    }

    void rebuildFromAnArray()
    {
        // The array uses model A, which only the mode 0 list contains.
        setMode(0);
        // Two types with different output counts keep the rows from excluding each other's
        // outputs. The rear index 6 used below is the seventh of the eight outputs of the 408.
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Front"));
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Rear"));
        page->UpdateProcessorList();
        const QString modelA = GradientPageModel("A");
        // The first element is the frame, with placeholders for its routing. The second is the
        // front cabinet and carries the model and the front row's processor and output.
        QList<QelSystemLoudSpeakerElement *> elements{
            new QelSystemLoudSpeakerElement(GradientPageFrame("A"), QString(), false, "Select Processor", "Select Channel"),
            new QelSystemLoudSpeakerElement(modelA, QString(), false, "Front", outputLabel("Front", 5))};
        QelGradientLoudSpeakerArray array(NewAnchor(QStringLiteral("G")),
                                          new QelGradientLoudSpeakerAnchor(true, true, QString()), elements, {});
        // The quantity and everything about the rear row are set on the array itself, not on an
        // element. 7 is in the list of model A, so the rebuild can keep it.
        array.setQuantity(QStringLiteral("Quantity 7"));
        array.setRearIsCenterLine(true);
        array.setRearProcessorName(QStringLiteral("Rear"));
        array.setRearOutputChannel(outputLabel("Rear", 6));
        // These pointers turn null when their widget is deleted, so they can tell after the
        // rebuild whether the old widgets are gone.
        QPointer<QComboBox> oldModel = page->modelComboBox;
        QPointer<QLabel> oldId = cell<QLabel>(0, kGradId);

        page->UpdateElementsTable(&array);
        // Widgets released with deleteLater go only when their event is handled. This handles
        // those events now, so that the two null checks do not depend on an event loop running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(oldModel.isNull());
        QVERIFY(oldId.isNull());
        QCOMPARE(cell<QLabel>(0, kGradId)->text(), QStringLiteral("1"));
        QCOMPARE(page->modelComboBox->currentText(), modelA);
        QCOMPARE(page->modelComboBox->width(), 164);
        // The front row takes its centre flag from the element, false, and the rear row from the
        // array, true. The two must not be mixed up.
        QVERIFY(!cell<QPushButton>(0, kGradCentre)->isChecked());
        QVERIFY(cell<QPushButton>(1, kGradCentre)->isChecked());
        QVERIFY(page->ui->normal->isChecked());
        QCOMPARE(combo(0, kGradProcessor)->currentText(), QStringLiteral("Front"));
        QCOMPARE(combo(0, kGradOutput)->currentText(), outputLabel("Front", 5));
        QCOMPARE(combo(1, kGradProcessor)->currentText(), QStringLiteral("Rear"));
        QCOMPARE(combo(1, kGradOutput)->currentText(), outputLabel("Rear", 6));
        QCOMPARE(GradientPageItems(quantity()), GradientPageQuantities({3, 5, 6, 7, 9}));
        QCOMPARE(quantity()->currentText(), QStringLiteral("Quantity 7"));
        QCOMPARE(delayLabel(), QStringLiteral("Steering Delay: 2.33 ms"));
        QCOMPARE(table()->rowSpan(0, kGradModel), 2);
        // The array is reversed: the button and both polarity labels say so.
        QCOMPARE(page->ui->normal->text(), QStringLiteral("Reversed"));
        QCOMPARE(page->frontPolarityLabel->text(), QStringLiteral("Reversed"));
        QCOMPARE(page->rearPolarityLabel->text(), QStringLiteral("Normal"));

        // The rebuilt model combo still answers the refresh and the user.
        QSignalSpy settings(page.get(), SIGNAL(GradientSpeakerSettingsChanged(bool)));
        setMode(2);
        // Mode 2 has no model A, so the rebuilt combo falls back to B, just as the constructed one
        // does.
        QCOMPARE(page->modelComboBox->currentText(), GradientPageModel("B"));
        QCOMPARE(GradientPageItems(quantity()), GradientPageQuantities({3, 5, 6, 7, 9, 12}));
        // The refresh may signal more than once, so the test asks for at least one signal and
        // looks at the argument of the first.
        QVERIFY(settings.count() >= 1);
        QCOMPARE(settings.first().at(0).toBool(), true);
        GradientPagePick(page->modelComboBox, GradientPageModel("D"));
        QCOMPARE(delayLabel(), QStringLiteral("Steering Delay: 1.8 ms"));

        // Destruction deletes the current row widgets once and skips the replaced ones.
        QPointer<QComboBox> current = page->modelComboBox;
        page.reset();
        QVERIFY(current.isNull());
    }

    void tabInTheToeFieldWrapsToThePosition()
    {
        // Keyboard focus is given only within an active window, so the focus checks below depend
        // on this wait.
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        page->ui->toeAngle->setFocus(Qt::TabFocusReason);
        // QTRY_COMPARE needs both sides to be of one type, hence the cast to a plain widget
        // pointer.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page->ui->toeAngle));
        // The press reaches the filter as a shortcut override and as the
        // press itself; the release goes where the focus now is.
        QTest::keyPress(page->ui->toeAngle, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), page->ui->widget_2);
        // The flag must be down again as soon as the press has been dealt with. Left up, it could
        // make a later key event wrap the focus a second time.
        QVERIFY(!page->tabWrapPending);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!page->tabWrapPending);
        // Elsewhere Tab follows the tab order.
        page->ui->xRefPos->setFocus(Qt::TabFocusReason);
        // The key goes to whichever widget holds the focus, as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page->ui->yRefPos));
        // Other events of the toe field pass the filter.
        QTest::mouseClick(page->ui->toeAngle, Qt::LeftButton);
        QVERIFY(!page->tabWrapPending);
    }

    void pickedInTheInsertWindow()
    {
        // The page made by init has to go: the search among the top-level widgets further down
        // must find the page belonging to the window, and it would accept any page of this class.
        page.reset();
        // Set before the window is built, so the window and its page start in the mode that leaves
        // model A out.
        fixture->project->projectSettings->applicationMode = 2;
        QelFlownLSInsert window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.ApplicationModesVisibility();
        auto *pageSwitch = window.findChild<QComboBox *>(QStringLiteral("pageSwitch"));
        QVERIFY(pageSwitch->findText(QelConst::INSERT_PAGE_GRADIENT) >= 0);
        QVERIFY(GradientPageChooseByKeys(pageSwitch, QelConst::INSERT_PAGE_GRADIENT));
        // The visible content is found as a child of the window, while the page object that owns
        // the signals is looked up separately below.
        auto *content = window.findChild<QWidget *>(QStringLiteral("gradientLSInsertWidget"));
        QVERIFY(content);
        QTRY_VERIFY(content->isVisible());
        auto *name = window.findChild<QLineEdit *>(QStringLiteral("insertObjectName"));
        QCOMPARE(name->text(), QStringLiteral("Gradient Flown Subwoofer Array 1"));
        QCOMPARE(content->property("InsertObjectName").toString(), QStringLiteral("Gradient Flown Subwoofer Array 1"));
        // The model list was refreshed on showing: model B's quantities.
        auto *quantities = content->findChild<QComboBox *>(QStringLiteral("quantityComboBox"));
        // The 12 proves the refresh, since the list the constructor makes ends at 9.
        QCOMPARE(GradientPageItems(quantities), GradientPageQuantities({3, 5, 6, 7, 9, 12}));
        // The window's processor refresh reaches the page's rows.
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small"));
        window.UpdateProcessorList();
        auto *rows = content->findChild<QTableWidget *>(QStringLiteral("systemElements_tableWidget"));
        QCOMPARE(QelCellFrame::ChildAt<QComboBox>(rows, 1, kGradProcessor)->currentText(), QStringLiteral("Small"));
        // Both rows on it: the rear list lacks the front row's output.
        QCOMPARE(QelCellFrame::ChildAt<QComboBox>(rows, 1, kGradOutput)->count(), 8);
        GradientPageShot(&window, QStringLiteral("gradient_in_window.png"));
        // The insert relay reaches the window's signal.
        QSignalSpy inserted(&window, &QelFlownLSInsert::gradientLoudspeakerInserted);
        QelGradientLSInsert *hosted = nullptr;
        // The hosted page is still listed as a top-level widget although its content shows in the
        // window, so findChild on the window is not used to reach it.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<QelGradientLSInsert *>(top))
                hosted = candidate;
        }
        QVERIFY(hosted);
        // The signals are sent straight from the page, so these checks cover the passing on to the
        // window and not the buttons that normally cause them.
        emit hosted->gradientLoudspeakerInserted("G", "T", true, QEL_INVENTORY_TYPE_GRADIENT);
        QCOMPARE(inserted.count(), 1);
        QSignalSpy delay(&window, &QelFlownLSInsert::DelayCheckBoxClicked);
        QSignalSpy applySettings(&window, &QelFlownLSInsert::UpdateApplySettings);
        QSignalSpy renamed(&window, &QelFlownLSInsert::FlownNameChanged);
        emit hosted->DelayCheckBoxClicked(true, 2.5, "P1", "Out 2", "P1", "Out 1");
        emit hosted->UpdateApplySettingsGradient();
        emit hosted->GradientSpeakerNameChanged("New", "Old");
        emit hosted->LoudSpeakerNameChanged(QStringLiteral("Typed"));
        QCOMPARE(delay.count(), 1);
        // Argument 1 is the delay; checking its value shows that the arguments arrive in place and
        // not just that a signal came.
        QCOMPARE(delay.first().at(1).toDouble(), 2.5);
        QCOMPARE(applySettings.count(), 1);
        // Two name signals were sent, yet FlownNameChanged comes once. The typed name shows up in
        // the window's name field and in the content's property instead.
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(name->text(), QStringLiteral("Typed"));
        QCOMPARE(content->property("InsertObjectName").toString(), QStringLiteral("Typed"));
    }
};

// Supplies a main function with a QApplication, which widgets need. The moc include has to follow
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestGradientInsertPage)
#include "tst_gradient_insert_page.moc"
