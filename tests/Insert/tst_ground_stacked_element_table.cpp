// The ground-stacked page's element table over the product data's
// ground-stack rows, driven as a user drives it: the default rows per
// workspace mode, adding up to the limit and deleting down to two rows, the
// ids counted from the bottom past the frames, what an added row takes over,
// every case of the upward model walk with the splays kept, the processor and
// output lists per processor type and after the project's processors change,
// and the rebuild from an array of one and of several elements.
#include "tests/Systems/SystemObjectFixture.h"

#include "Application/QelConstants.h"
#include "Insert/QelGroundStackedLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "ui_QelGroundStackedLSInsert.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// These values index the cells of the page's table from left to right, so their order has to match
// the page's column order. A wrong position makes cell() look in another column and return null or
// a different widget.
enum GsTableTestColumn { kGsId, kGsModel, kGsSplay, kGsCentre, kGsProcessor, kGsOutput };

// The degree sign is built from its code point, as in GsTableTestSplays, so expected texts compare
// equal to item texts whatever the source encoding. The number is passed on as written: "-2.5"
// must not be given as "-2.50".
QString GsTableTestDeg(const QString &number)
{
    return number + QChar(0x00B0);
}

// The models that may stand directly on the given one. A model without constraints gives an empty
// list, the same result as a model that allows nothing above it.
QStringList GsTableTestNext(const QString &model)
{
    QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model);
    return constraints ? constraints->GetallowedNextRiggableObjectsGS() : QStringList();
}

// The splay items the product data gives model standing on below.
QStringList GsTableTestSplays(const QString &model, const QString &below)
{
    // Format 'g' with six digits drops trailing zeros, so an angle of -2.5 becomes "-2.5" and 0
    // becomes "0", each followed by the degree sign. An unknown model, or a pair the data does not
    // hold, gives an empty list.
    QStringList items;
    if (QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model)) {
        for (const QelRigContext &context : constraints->GetRigContextMapGS().value(below))
            items << QString::number(context.getSplayAngleDegrees(), 'g', 6) + QChar(0x00B0);
    }
    return items;
}

// A model without constraints counts as no grid, so the tests then expect it to have an id, a line
// button, a processor and an output.
bool GsTableTestIsGrid(const QString &model)
{
    QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model);
    return constraints && constraints->isGridModel();
}

// A null combo gives an empty list, because the loop condition tests the pointer first. A missing
// box and an empty box therefore look alike here; a test that means "no box" has to check the
// pointer itself.
QStringList GsTableTestItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// An index past the end of the role's list gives an empty string, not a failure.
// defaultRowRolesAreGroundStackCabinets checks that the roles used here really have models.
QString GsTableTestRole(const char *role, int index = 0)
{
    return QelProductDefinition::BuiltIn().ModelsWithRole(QLatin1String(role)).value(index);
}

} // namespace

// Two ways of counting meet in these tests. Table rows run from 0 at the top, while elements run
// from 0 at the bottom, so element = bottom() - row. In a stack of four, element 1 is row 2.
class TestGroundStackedElementTable : public QObject
{
    Q_OBJECT

    std::unique_ptr<SystemObjectFixture> fixture;
    // Null until a test calls makePage. It is declared after the fixture so that it is also
    // destroyed before it, the order that cleanup() keeps explicitly.
    std::unique_ptr<QelGroundStackedLSInsert> page;

    // Looked up again at each call, since makePage replaces the page and a stored table pointer
    // would then dangle.
    QTableWidget *table() const { return page->Form()->systemElements_tableWidget; }
    template <class T>
    T *cell(int row, int column) const
    {
        // The result can be null, and the tests use that: the bottom row has no splay box, so
        // combo(bottom(), kGsSplay) is expected to be null.
        return QelCellFrame::ChildAt<T>(table(), row, column);
    }
    QComboBox *combo(int row, int column) const { return cell<QComboBox>(row, column); }
    // The combo is used without a null check, so the row has to exist.
    QString model(int row) const { return combo(row, kGsModel)->currentText(); }
    int bottom() const { return table()->rowCount() - 1; }

    // Chooses an item by opening the popup and clicking it, because setCurrentIndex would not emit
    // activated(), which Qt sends for user choices alone. A failed check returns from this helper
    // only; the calling test goes on.
    static void Pick(QComboBox *box, const QString &text)
    {
        QVERIFY2(box, qPrintable(text));
        // The whole text has to match, since one model name can be the start of another: "KS118"
        // must not find "KS118 (front facing)".
        const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(index >= 0, qPrintable(text + QStringLiteral(" in ") + GsTableTestItems(box).join(QLatin1Char(','))));
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
        // An item outside the viewport has a rectangle that cannot be clicked, so a long list is
        // scrolled to the item first.
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        // Waiting for the popup to close lets the choice be handled before anything is compared.
        // The box is read afterwards, so this helper suits only boxes that survive the change they
        // trigger.
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(box->currentText(), text);
    }

    void clickAdd() { QTest::mouseClick(page->Form()->insertElementGroundStackLS, Qt::LeftButton); }
    void clickDelete() { QTest::mouseClick(page->Form()->deleteElementGroundStackLS, Qt::LeftButton); }

    // Processors that the rows should offer from the start have to be created before this call;
    // later ones need UpdateProcessorList, as in processorRefreshLeavesColumnArraysOut.
    void makePage(int mode)
    {
        // Set before the page is constructed, because the default rows are built with it and
        // differ between the modes.
        fixture->project->projectSettings->applicationMode = mode;
        page = std::make_unique<QelGroundStackedLSInsert>();
        page->resize(965, 661);
        page->show();
        // The clicks and popups that follow need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    // Rebuilds the table from the models, bottom first, with the splays given.
    void stack(const QStringList &models, const QStringList &splays = {})
    {
        // Splays may be shorter than models: value(i) then gives an empty string. The bottom
        // element's splay is left empty by the tests, as that row has no splay box.
        QList<QelSystemLoudSpeakerElement *> elements;
        for (int i = 0; i < models.size(); ++i)
            elements << new QelSystemLoudSpeakerElement(models.at(i), splays.value(i), true,
                                                        QStringLiteral("Select Processor"),
                                                        QStringLiteral("Select Channel"));
        // The elements are deleted straight after this call, so the rebuild has to copy what it
        // needs and keep no pointer to them.
        page->UpdateElementsTable(elements.size(), elements);
        qDeleteAll(elements);
        QCOMPARE(table()->rowCount(), models.size());
    }

    // Every row holds a model the row below allows and the splays the
    // product data gives it there.
    void checkRowsFollowTheRules() const
    {
        // The bottom row is left out because it has no row below to be checked against. Forty rows
        // give 39 pairs; a single row gives none and passes.
        for (int row = 0; row < bottom(); ++row) {
            QVERIFY2(GsTableTestNext(model(row + 1)).contains(model(row)), qPrintable(QString::number(row)));
            // Compares the complete list in order, so a leftover item from an earlier model below
            // fails as well as a missing one.
            QCOMPARE(GsTableTestItems(combo(row, kGsSplay)), GsTableTestSplays(model(row), model(row + 1)));
        }
    }

private slots:
    // Runs once before the first test, because the helpers above take their expected values from
    // this hash.
    void initTestCase() { QelRigConstraintsHash::UpdaterigConstraints(); }

    void init()
    {
        // A new fixture for each test keeps the processors and the mode set by one test out of the
        // next.
        fixture = std::make_unique<SystemObjectFixture>();
    }

    void cleanup()
    {
        // The page goes first, while the project it was working with still exists. Qt Test calls
        // this after a failed test too.
        page.reset();
        fixture.reset();
    }

    // ---- The default rows.

    void defaultRowsFollowTheModeAndTheRoles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("development") << 0;
        QTest::newRow("public") << 2;
    }
    void defaultRowsFollowTheModeAndTheRoles()
    {
        QFETCH(int, mode);
        makePage(mode);
        // Read after makePage, which has set the mode, so the expected list and the page's list
        // come from the same mode.
        const QStringList bottomList = QelProductNames::GetGroundStackLoudpeakerDefault();
        QCOMPARE(table()->rowCount(), 6);
        QCOMPARE(page->ElementRowCount(), 6);
        QCOMPARE(GsTableTestItems(combo(5, kGsModel)), bottomList);
        QCOMPARE(model(5), bottomList.first());
        // A splay is an angle against the row below, and the bottom row has none.
        QVERIFY(!combo(5, kGsSplay));
        // The second row: the fixed model where offered, the three splays
        // when its first model is one of the two cabinets of the role.
        const QString fixedModel = GsTableTestRole("groundStackDefaultModel");
        const QStringList second = GsTableTestNext(bottomList.first());
        QCOMPARE(GsTableTestItems(combo(4, kGsModel)), second);
        QCOMPARE(model(4), second.contains(fixedModel) ? fixedModel : second.first());
        // The splays depend on the first model offered, not on the one selected: the row may show
        // the fixed model and still take its splays by second.first().
        const bool threeSplays =
            QelProductDefinition::BuiltIn().HasRole(second.first(), QStringLiteral("groundStackThreeSplay"));
        // Ties the expectation to the product data: mode 0 has to reach the three-splay branch and
        // mode 2 the single "0" branch, so both are covered.
        QCOMPARE(threeSplays, mode == 0);
        const QStringList secondSplays =
            threeSplays ? QStringList{GsTableTestDeg("-2"), GsTableTestDeg("-5"), GsTableTestDeg("-8")}
                        : QStringList{GsTableTestDeg("0")};
        QCOMPARE(GsTableTestItems(combo(4, kGsSplay)), secondSplays);
        // Each list follows from the first item of the list below, even where another model is
        // selected there. Row 3 thus depends on second.first(), not on the fixed model shown in
        // row 4. The splays are those of the list's first model standing on itself.
        for (int row = 3; row >= 0; --row) {
            const QStringList list = GsTableTestNext(GsTableTestItems(combo(row + 1, kGsModel)).first());
            QCOMPARE(GsTableTestItems(combo(row, kGsModel)), list);
            QCOMPARE(GsTableTestItems(combo(row, kGsSplay)), GsTableTestSplays(list.first(), list.first()));
            QCOMPARE(combo(row, kGsSplay)->currentIndex(), 0);
        }
        // Ids from the bottom, the frame without id, line, processor or output.
        int id = 1;
        // Walks upwards, because ids are given from the bottom and a frame uses none up. With a
        // frame at the bottom the other five rows get 1 to 5 and the next id is 6; with six
        // cabinets it is 7.
        for (int row = 5; row >= 0; --row) {
            const bool grid = GsTableTestIsGrid(model(row));
            // isHidden() tells whether the widget itself was hidden, so a row scrolled out of
            // sight does not count as hidden.
            QCOMPARE(cell<QLabel>(row, kGsId)->isHidden(), grid);
            QCOMPARE(cell<QPushButton>(row, kGsCentre)->isHidden(), grid);
            QCOMPARE(combo(row, kGsProcessor)->isHidden(), grid);
            QCOMPARE(combo(row, kGsOutput)->isHidden(), grid);
            if (!grid)
                QCOMPARE(cell<QLabel>(row, kGsId)->text(), QString::number(id++));
            QCOMPARE(combo(row, kGsProcessor)->currentText(), QStringLiteral("Select Processor"));
            QCOMPARE(GsTableTestItems(combo(row, kGsOutput)), QStringList{QStringLiteral("Select Channel")});
            // The property holds the element index from the bottom: row 5 has 0 and row 0 has 5.
            QCOMPARE(combo(row, kGsModel)->property("ColumnNumber").toInt(), 5 - row);
        }
        QCOMPARE(page->NextElementId(), id);
        QVERIFY(page->Form()->okBtn->isDefault());
        QVERIFY(page->Form()->frontRefPt->isChecked());
        QVERIFY(page->Form()->centreLine->isChecked());
        QCOMPARE(page->Form()->arraySpanLabel->text(), QStringLiteral("4.9m"));
    }

    // The two roles the default rows read: one cabinet offered above a base
    // of the ground-stack list, and two cabinets of one family that stand on
    // a base of that list.
    void defaultRowRolesAreGroundStackCabinets()
    {
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        // No page is made in this test, so the mode is set directly, before the list of bases is
        // read.
        fixture->project->projectSettings->applicationMode = 0;
        const QStringList bases = QelProductNames::GetGroundStackLoudpeakerDefault();
        const QStringList fixedModel = definition.ModelsWithRole(QStringLiteral("groundStackDefaultModel"));
        // Exactly one model is required, since GsTableTestRole takes the first entry and would
        // silently ignore others.
        QCOMPARE(fixedModel.size(), 1);
        const QStringList threeSplay = definition.ModelsWithRole(QStringLiteral("groundStackThreeSplay"));
        QCOMPARE(threeSplay.size(), 2);
        QStringList offered;
        for (const QString &base : bases)
            offered << GsTableTestNext(base);
        QVERIFY(offered.contains(fixedModel.first()));
        // One of the two is enough, so the test does not depend on their order in the role.
        QVERIFY(offered.contains(threeSplay.first()) || offered.contains(threeSplay.last()));
        // Checked before the next line dereferences both results.
        QVERIFY(definition.Model(threeSplay.first()) && definition.Model(threeSplay.last()));
        QCOMPARE(definition.Model(threeSplay.first())->family, definition.Model(threeSplay.last())->family);
        for (const QString &model : threeSplay + fixedModel) {
            QVERIFY2(!GsTableTestIsGrid(model), qPrintable(model));
            QVERIFY2(!GsTableTestNext(model).isEmpty(), qPrintable(model));
        }
    }

    // ---- Adding and deleting.

    void addingStopsAtFortyRows()
    {
        makePage(2);
        // Stops one row short of the limit, so the next click tests the last permitted add. Each
        // click has to add a row, or this loop would not end.
        while (table()->rowCount() < 39)
            clickAdd();
        QCOMPARE(table()->rowCount(), 39);
        clickAdd();
        QCOMPARE(table()->rowCount(), QelGroundStackedLSInsert::kMaximumRows);
        // Scrolled away from the top on purpose: the click at the limit adds no row but is still
        // expected to bring the view back to the top, which the value 0 below shows.
        table()->verticalScrollBar()->setValue(table()->verticalScrollBar()->maximum());
        clickAdd();
        QCOMPARE(table()->rowCount(), 40);
        QCOMPARE(page->ElementRowCount(), 40);
        QCOMPARE(table()->verticalScrollBar()->value(), 0);
        checkRowsFollowTheRules();
        // The element index of every row, from the bottom.
        for (int row = 0; row < 40; ++row)
            QCOMPARE(combo(row, kGsModel)->property("ColumnNumber").toInt(), 39 - row);
    }

    void deletingKeepsTwoRows()
    {
        makePage(2);
        // The list is given bottom first, so KX10 is the top row and the one that the first delete
        // removes.
        stack({QStringLiteral("KS118"), QStringLiteral("KS118 (front facing)"), QStringLiteral("KX10")});
        clickDelete();
        QCOMPARE(table()->rowCount(), 2);
        QCOMPARE(model(0), QStringLiteral("KS118 (front facing)"));
        clickDelete();
        QCOMPARE(table()->rowCount(), 2);
        QCOMPARE(page->ElementRowCount(), 2);
        // Two cabinets remain with the ids 1 and 2, so the id of the deleted row is free again.
        QCOMPARE(page->NextElementId(), 3);
    }

    void addedRowTakesOverTheRowBelow()
    {
        // "Small" is created first and so is the default choice. Picking "Large" below lets a
        // value taken over be told from a default.
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small"));
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Large"));
        makePage(2);
        stack({QStringLiteral("KS118"), QStringLiteral("KS118 (front facing)")},
              {QString(), GsTableTestDeg("-2.5")});
        Pick(combo(0, kGsProcessor), QStringLiteral("Large"));
        // Picking a processor already selects item 1, so item 3 is used to show that the output is
        // copied rather than chosen anew.
        Pick(combo(0, kGsOutput), combo(0, kGsOutput)->itemText(3));
        const QString output = combo(0, kGsOutput)->currentText();
        QTest::mouseClick(cell<QPushButton>(0, kGsCentre), Qt::LeftButton);
        QVERIFY(!cell<QPushButton>(0, kGsCentre)->isChecked());
        clickAdd();
        QCOMPARE(table()->rowCount(), 3);
        QCOMPARE(GsTableTestItems(combo(0, kGsModel)), GsTableTestNext(QStringLiteral("KS118 (front facing)")));
        QCOMPARE(combo(0, kGsSplay)->currentText(), GsTableTestDeg("-2.5"));
        QVERIFY(!cell<QPushButton>(0, kGsCentre)->isChecked());
        QCOMPARE(combo(0, kGsProcessor)->currentText(), QStringLiteral("Large"));
        QCOMPARE(combo(0, kGsOutput)->currentText(), output);
        QCOMPARE(cell<QLabel>(0, kGsId)->text(), QStringLiteral("3"));
        // Above a frame nothing is taken over: the first processor and its output 0.
        stack({QStringLiteral("KS Ground Stack Frame")});
        clickAdd();
        QCOMPARE(table()->rowCount(), 2);
        QCOMPARE(combo(0, kGsProcessor)->currentText(), QStringLiteral("Small"));
        // Item 0 is the "Select Channel" placeholder, so the processor's output 0 is item 1.
        QCOMPARE(combo(0, kGsOutput)->currentIndex(), 1);
        QVERIFY(cell<QPushButton>(0, kGsCentre)->isChecked());
        QCOMPARE(cell<QLabel>(0, kGsId)->text(), QStringLiteral("1"));
        QVERIFY(cell<QLabel>(1, kGsId)->isHidden());
    }

    void nothingIsAddedAboveAModelThatAllowsNothing()
    {
        makePage(2);
        stack({QStringLiteral("KS Ground Stack Frame"), QStringLiteral("KX10-W")});
        // Confirms that the product data allows nothing here; otherwise the unchanged row count
        // would not show why the click was refused.
        QVERIFY(GsTableTestNext(QStringLiteral("KX10-W")).isEmpty());
        clickAdd();
        QCOMPARE(table()->rowCount(), 2);
    }

    // ---- The model walk.

    void modelWalkCases_data()
    {
        // The lists run from the bottom up and element counts the same way. The bottom entry is
        // empty in splays but "00" in splaysAfter, where it marks a row without a splay box.
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QStringList>("splays");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("splaysAfter");
        // The row above still allowed: kept, its splay list rebuilt against
        // the new model and its splay restored.
        QTest::newRow("rows above kept")
            << QStringList{"KS118", "KS118 (front facing)", "KS118 (front facing)", "KS118 (front facing)"}
            << QStringList{"", GsTableTestDeg("-1.25"), GsTableTestDeg("-2.5"), GsTableTestDeg("-5")} << 1
            << "KS118 (rear facing)"
            << QStringList{"KS118", "KS118 (rear facing)", "KS118 (front facing)", "KS118 (front facing)"}
            << QStringList{"00", GsTableTestDeg("-1.25"), GsTableTestDeg("-2.5"), GsTableTestDeg("-5")};
        // A model allowing nothing above it: the rows above go.
        QTest::newRow("rows above removed")
            << QStringList{"KS Ground Stack Frame", "KX10", "KX10", "KX10"}
            << QStringList{"", GsTableTestDeg("0"), GsTableTestDeg("-2"), GsTableTestDeg("-3")} << 1 << "KX10-W"
            << QStringList{"KS Ground Stack Frame", "KX10-W"} << QStringList{"00", GsTableTestDeg("0")};
        // A model not allowing the model above: every row above takes the
        // first model allowed, keeping its splay where offered, else 0.
        QTest::newRow("rows above reset")
            << QStringList{"KS118", "KS118 (front facing)", "KS118 (front facing)", "KS118 (front facing)"}
            << QStringList{"", GsTableTestDeg("-2.5"), GsTableTestDeg("-1.25"), GsTableTestDeg("-5")} << 1 << "KX10"
            << QStringList{"KS118", "KX10", "KX10", "KX10"}
            << QStringList{"00", "", GsTableTestDeg("0"), GsTableTestDeg("-5")};
        // The bottom row's change walks the whole stack.
        QTest::newRow("bottom") << QStringList{"KS212", "KS212 (front facing)", "KX10"}
                                << QStringList{"", GsTableTestDeg("-1.6"), GsTableTestDeg("-2")} << 0 << "KS118"
                                << QStringList{"KS118", "KS118 (front facing)", "KS118 (front facing)"}
                                << QStringList{"00", GsTableTestDeg("0"), GsTableTestDeg("0")};
    }
    void modelWalkCases()
    {
        QFETCH(QStringList, models);
        QFETCH(QStringList, splays);
        QFETCH(int, element);
        QFETCH(QString, choice);
        QFETCH(QStringList, after);
        QFETCH(QStringList, splaysAfter);
        makePage(0);
        stack(models, splays);
        // Makes sure the starting splays were really selected, as a splay missing from its list
        // would make the later comparison meaningless. It starts at 1 because the bottom row has
        // no box.
        for (int i = 1; i < models.size(); ++i)
            QCOMPARE(combo(bottom() - i, kGsSplay)->currentText(), splays.at(i));
        const int row = bottom() - element;
        // The models under the changed element. For element 0 this is empty, and the last loop of
        // the test then has nothing to check.
        const QStringList below = QStringList(models.mid(0, element));
        Pick(combo(row, kGsModel), choice);
        QStringList now;
        QStringList splaysNow;
        // bottom() is read again because the choice may have removed rows: in "rows above removed"
        // four rows become two.
        for (int r = bottom(); r >= 0; --r) {
            now << model(r);
            splaysNow << (combo(r, kGsSplay) ? combo(r, kGsSplay)->currentText() : QStringLiteral("00"));
        }
        QCOMPARE(now, after);
        // In "rows above reset", element 2 had -1.25 and ends at 0, since KX10 on KX10 does not
        // offer it, while element 3 keeps its -5.
        QCOMPARE(splaysNow, splaysAfter);
        QCOMPARE(page->ElementRowCount(), after.size());
        checkRowsFollowTheRules();
        // The record of the splays as the change began, bottom first.
        QStringList recorded{QStringLiteral("00")};
        // The record keeps the splays from before the change, also for rows that are gone: after
        // "rows above removed" it still has four entries for two rows.
        recorded << splays.mid(1);
        QCOMPARE(page->SplayRecord(), recorded);
        // The rows below the changed one never change.
        for (int i = 0; i < below.size(); ++i)
            QCOMPARE(model(bottom() - i), below.at(i));
    }

    // ---- Processors and outputs.

    void outputsFollowTheProcessorType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("outputs");
        QTest::newRow("8 outputs") << QelConst::PROCESSOR_ORBEL_408 << 8;
        QTest::newRow("16 outputs") << QelConst::PROCESSOR_ZEPHAN_616_AES << 16;
        // With no outputs to offer, the box keeps the placeholder alone, so the count is 1 and the
        // index stays 0.
        QTest::newRow("column array") << QelConst::PROCESSOR_KOL_32 << 0;
    }
    void outputsFollowTheProcessorType()
    {
        QFETCH(QString, type);
        QFETCH(int, outputs);
        fixture->project->CreateProcessor(type, QStringLiteral("Routed"));
        makePage(2);
        stack({QStringLiteral("KS118"), QStringLiteral("KS118 (front facing)"), QStringLiteral("KX10")});
        // A row's processor list offers every processor when the row is made.
        Pick(combo(1, kGsProcessor), QStringLiteral("Routed"));
        // The placeholder adds one item: 8 outputs give 9 entries.
        QCOMPARE(combo(1, kGsOutput)->count(), outputs + 1);
        QCOMPARE(combo(1, kGsOutput)->itemText(0), QStringLiteral("Select Channel"));
        QCOMPARE(combo(1, kGsOutput)->currentIndex(), outputs > 0 ? 1 : 0);
        // Only the picked row changed.
        QCOMPARE(GsTableTestItems(combo(0, kGsOutput)), QStringList{QStringLiteral("Select Channel")});
    }

    void processorRefreshLeavesColumnArraysOut()
    {
        makePage(2);
        // Created after the page, so the rows can learn of these processors only through
        // UpdateProcessorList. The column processor comes first to show that being first does not
        // get it selected.
        fixture->project->CreateProcessor(QelConst::PROCESSOR_KOL_64, QStringLiteral("Column"));
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Wide"));
        page->UpdateProcessorList();
        for (int row = 0; row < table()->rowCount(); ++row) {
            // The extra parentheses keep the commas inside the braces from being read as separate
            // macro arguments.
            QCOMPARE(GsTableTestItems(combo(row, kGsProcessor)),
                     (QStringList{QStringLiteral("Select Processor"), QStringLiteral("Wide")}));
            // The project's first processor is a column one: not chosen.
            QCOMPARE(combo(row, kGsProcessor)->currentText(), QStringLiteral("Select Processor"));
        }
    }

    // ---- Rebuilds.

    void rebuildFromOneElement()
    {
        makePage(2);
        stack({QStringLiteral("KS212")});
        QVERIFY(!combo(0, kGsSplay));
        // With a single element the bottom row still offers the full list of bases, not just the
        // model it was rebuilt from.
        QCOMPARE(GsTableTestItems(combo(0, kGsModel)), QelProductNames::GetGroundStackLoudpeakerDefault());
        QCOMPARE(cell<QLabel>(0, kGsId)->text(), QStringLiteral("1"));
    }

    void rebuildFromSeveralElements()
    {
        fixture->project->CreateProcessor(QelConst::PROCESSOR_ORBEL_408, QStringLiteral("Rack"));
        makePage(2);
        // The third label is used because it differs from the first output, which a fresh
        // processor choice would select. The check below rules out an empty label, which would
        // prove nothing.
        const QString output = QelProcessorRouting::OutputLabels(fixture->project, QStringLiteral("Rack")).value(2);
        QVERIFY(!output.isEmpty());
        QList<QelSystemLoudSpeakerElement *> elements{
            new QelSystemLoudSpeakerElement(QStringLiteral("KS212"), QString(), true, QStringLiteral("Rack"), output),
            new QelSystemLoudSpeakerElement(QStringLiteral("KS212 (front facing)"), GsTableTestDeg("-3.2"), false,
                                            QStringLiteral("Rack"), output),
            new QelSystemLoudSpeakerElement(QStringLiteral("KX10"), GsTableTestDeg("-4"), true,
                                            QStringLiteral("Gone"), QStringLiteral("Nothing"))};
        page->UpdateElementsTable(elements.size(), elements);
        qDeleteAll(elements);
        // Element 0 is now row 2, so the rows below are checked in the reverse order of the list
        // above.
        QCOMPARE(table()->rowCount(), 3);
        QCOMPARE(model(2), QStringLiteral("KS212"));
        QCOMPARE(model(1), QStringLiteral("KS212 (front facing)"));
        QCOMPARE(model(0), QStringLiteral("KX10"));
        QCOMPARE(combo(1, kGsSplay)->currentText(), GsTableTestDeg("-3.2"));
        QCOMPARE(combo(0, kGsSplay)->currentText(), GsTableTestDeg("-4"));
        QCOMPARE(GsTableTestItems(combo(0, kGsSplay)), GsTableTestSplays(QStringLiteral("KX10"),
                                                                         QStringLiteral("KS212 (front facing)")));
        QVERIFY(cell<QPushButton>(2, kGsCentre)->isChecked());
        QVERIFY(!cell<QPushButton>(1, kGsCentre)->isChecked());
        QCOMPARE(cell<QPushButton>(1, kGsCentre)->property("id").toInt(), 1);
        QCOMPARE(combo(1, kGsProcessor)->currentText(), QStringLiteral("Rack"));
        QCOMPARE(combo(1, kGsOutput)->currentText(), output);
        // A processor the project no longer has is not selected.
        QCOMPARE(combo(0, kGsProcessor)->currentText(), QStringLiteral("Select Processor"));
        // The name is kept in this property although the box shows the placeholder, so what the
        // element asked for is not lost.
        QCOMPARE(combo(0, kGsProcessor)->property("currentProcessor").toString(), QStringLiteral("Gone"));
        QCOMPARE(page->NextElementId(), 4);
    }

};

// Creates the application object that widgets need and runs the private slots. The moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestGroundStackedElementTable)
#include "tst_ground_stacked_element_table.moc"
