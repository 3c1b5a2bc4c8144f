// The flown page's element table driven as a user drives it, over the
// product data's rigging rows: the default table, adding and deleting at the
// limits and with the at-most-twice model, the take-over below a cabinet and
// below a frame, every case of a model change with the splay retention and
// the trimming, the routing per processor type and after the project's
// processors change, the rebuild from an element list (one with an unknown
// first model among them) and the shared name reaching every page.
#include "tests/Insert/InsertPageDouble.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "MainWindow/QelCellFrame.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QAbstractItemView>
#include <QJsonArray>
#include <QJsonObject>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// The values 0 to 5 are used directly as column indices, so their order has to follow the columns
// of the table.
enum ElementTableColumn { kTableId, kTableModel, kTableSplay, kTableCentre, kTableProcessor, kTableOutput };

// A model without constraints gives an empty list, the same answer as a model that allows nothing
// below it. Tests that need to tell the two apart ask the hash themselves.
QStringList ElementTableAllowed(const QString &model)
{
    QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model);
    return constraints ? constraints->getallowedNextRiggableObjectsVt() : QStringList();
}

bool ElementTableIsGrid(const QString &model)
{
    QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model);
    return constraints && constraints->isGridModel();
}

// Takes the first model with the role. If no model has it, value(0) returns an empty string
// instead of failing on the index.
QString ElementTableRole(const char *role)
{
    return QelProductDefinition::BuiltIn().ModelsWithRole(QLatin1String(role)).value(0);
}

QStringList ElementTableItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Works out the expected splay texts from the rules of the lower model, looked up under the model
// above it. The format 'g' drops trailing zeros, so 2.5 becomes "2.5°" and 0 becomes "0°".
// Repeated angles stay repeated, and a pair without rules gives an empty list.
QStringList ElementTableSplays(const QString &model, const QString &above)
{
    QStringList splays;
    if (QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model)) {
        for (const QelRigContext &context : constraints->getrigContextMap().value(above))
            splays << QString::number(context.getSplayAngleDegrees(), 'g', 6) + QChar(0x00B0);
    }
    return splays;
}

} // namespace

// The expected values are mostly read from the rig constraints at run time, not written down as
// model names, so the tests follow the product data. Where the data cannot supply a needed
// combination, a test skips or uses hand-made rows.
class TestFlownElementTable : public QObject
{
    Q_OBJECT

    std::unique_ptr<SystemObjectFixture> fixture;
    // Declared after the fixture, so that it would also be destroyed before it; cleanup() keeps
    // the same order explicitly.
    std::unique_ptr<QelFlownLSInsert> window;
    // Set by UseHandMadeRows() and read by cleanup(), which then has to bring the product data's
    // rows back.
    bool handMade = false;

    // Looked up anew on each call, because a test may replace the window and a stored pointer
    // would then be stale.
    QTableWidget *table() const { return window->findChild<QTableWidget *>(QStringLiteral("systemElements_tableWidget")); }
    template <class T>
    T *cell(int row, int column) const
    {
        // A table cell holds a frame and the wanted widget is a child of it, found by its type.
        // Row 0 has no splay frame, so code that walks over row 0 tests that combo for null.
        return QelCellFrame::ChildAt<T>(table(), row, column);
    }
    QComboBox *combo(int row, int column) const { return cell<QComboBox>(row, column); }
    QString model(int row) const { return combo(row, kTableModel)->currentText(); }

    // Opens the combo's list and clicks the item, as a user picks.
    static void Pick(QComboBox *box, const QString &text)
    {
        // findText() returns the first exact match. Where a list holds "0°" twice, the first one
        // is clicked.
        const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(index >= 0, qPrintable(text));
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
        view->scrollTo(item);
        // The position is read after scrolling, since the scroll moves the item within the
        // viewport.
        const QPoint at = view->visualRect(item).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!view->isVisible());
        // A pick may rebuild or remove the rows below. The box that was clicked has to survive
        // that and still show the chosen text.
        QCOMPARE(box->currentText(), text);
    }

    // Presses the real button, so the limits are tested where a user meets them: a refused click
    // shows only in an unchanged row count.
    void clickAdd() { QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("insertElementFlownLS")), Qt::LeftButton); }
    void clickDelete() { QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("deleteElementFlownLS")), Qt::LeftButton); }

    // A flown frame whose allowed cabinets lead to the at-most-twice model,
    // with the cabinet between them.
    static bool FrameReachingLimited(QString &frame, QString &between)
    {
        // Looks for a chain of three: a frame for row 0, a cabinet for row 1 and the limited model
        // for row 2. The first chain found is taken. Without one the result is false and both
        // arguments stay as they were.
        const QString limited = ElementTableRole("flownAtMostTwice");
        for (const QString &candidate : QelProductNames::GetFlownLoudpeakerDefault()) {
            for (const QString &next : ElementTableAllowed(candidate)) {
                if (ElementTableAllowed(next).contains(limited)) {
                    frame = candidate;
                    between = next;
                    return true;
                }
            }
        }
        return false;
    }

    void checkRowsAllowed() const
    {
        // Starts at row 1, as nothing hangs above row 0. Two rules are checked for each pair of
        // neighbours: the upper model allows the lower one, and the splay list is exactly the one
        // for that pair, with its order and its repeats.
        for (int row = 1; row < table()->rowCount(); ++row) {
            QVERIFY2(ElementTableAllowed(model(row - 1)).contains(model(row)), qPrintable(QString::number(row)));
            QCOMPARE(ElementTableItems(combo(row, kTableSplay)), ElementTableSplays(model(row), model(row - 1)));
        }
    }

private slots:
    void init()
    {
        // The fixture comes first because the window reads the project while it is built.
        fixture = std::make_unique<SystemObjectFixture>();
        window = std::make_unique<QelFlownLSInsert>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        // The window goes while the project it refers to still exists.
        window.reset();
        fixture.reset();
        // The rig constraints are shared by the whole process, so the hand-made rows would
        // otherwise carry over into the next test. They are replaced only after the window that
        // used them is gone.
        if (handMade) {
            QelRigConstraintsHash::ResetForTests();
            QelRigConstraintsHash::UpdaterigConstraints();
            handMade = false;
        }
    }

    // As built, before the page is first shown (showing re-derives the rows
    // from the frame row 0 shows).
    void defaultTable()
    {
        // The window from init() has already been shown, so it is replaced by one that has not.
        window = std::make_unique<QelFlownLSInsert>();
        // One frame row plus twelve cabinets. As row 0 has no visible number, the next number
        // equals the row count.
        QCOMPARE(table()->rowCount(), 13);
        QCOMPARE(window->ElementRowCount(), 13);
        QCOMPARE(window->NextElementNumber(), 13);
        // Row 0: the first frame of the list, its link cells hidden, no splay cell.
        QCOMPARE(ElementTableItems(combo(0, kTableModel)), QelProductNames::GetFlownLoudpeakerDefault());
        QVERIFY(ElementTableIsGrid(model(0)));
        QVERIFY(!QelCellFrame::FrameAt(table(), 0, kTableSplay));
        // isHidden() tells whether the widget itself was hidden. isVisible() would be of no use
        // here, since it is false for every widget of a window that is not shown.
        QVERIFY(cell<QLabel>(0, kTableId)->isHidden());
        QVERIFY(cell<QPushButton>(0, kTableCentre)->isHidden());
        QVERIFY(combo(0, kTableProcessor)->isHidden());
        QVERIFY(combo(0, kTableOutput)->isHidden());
        QCOMPARE(combo(0, kTableModel)->property("ColumnNumber").toInt(), 0);
        // Row 0 shows the default frame, one with factor-of-safety rules; row 1
        // hangs below it.
        const QString defaultFrame = ElementTableRole("flownDefaultFrame");
        QCOMPARE(combo(0, kTableModel)->currentText(), defaultFrame);
        QVERIFY(QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames.contains(defaultFrame));
        QCOMPARE(ElementTableItems(combo(1, kTableModel)), ElementTableAllowed(defaultFrame));
        // Below the default frame the first cabinet is offered a single angle, so its splay list
        // cannot be the one that the cabinets further down have.
        QCOMPARE(ElementTableItems(combo(1, kTableSplay)), QStringList{QString("0") + QChar(0x00B0)});
        for (int row = 1; row <= 12; ++row) {
            QCOMPARE(cell<QLabel>(row, kTableId)->text(), QString::number(row));
            QVERIFY(!cell<QLabel>(row, kTableId)->isHidden());
            QCOMPARE(combo(row, kTableProcessor)->currentText(), QStringLiteral("Select Processor"));
            QCOMPARE(combo(row, kTableOutput)->currentText(), QStringLiteral("Select Channel"));
            QVERIFY(cell<QPushButton>(row, kTableCentre)->isChecked());
            // Despite their different names, the three properties checked here all hold the row
            // number.
            QCOMPARE(combo(row, kTableModel)->property("ColumnNumber").toInt(), row);
            QCOMPARE(combo(row, kTableProcessor)->property("processorName").toInt(), row);
            QCOMPARE(combo(row, kTableOutput)->property("outputChannel").toInt(), row);
            QCOMPARE(table()->rowHeight(row), 35);
            // From row 2 on, the model above is the same as the row's own, so the expected list is
            // that of a model below itself. Row 1 hangs below the frame and was compared above.
            if (row >= 2)
                QCOMPARE(ElementTableItems(combo(row, kTableSplay)), ElementTableSplays(model(row), model(row)));
        }
        // The frames name their widgets under the keys other code reads.
        QCOMPARE(QelCellFrame::Named(QelCellFrame::FrameAt(table(), 3, kTableModel), "systemElementsModelsFrame"),
                 combo(3, kTableModel));
        QCOMPARE(QelCellFrame::Named(QelCellFrame::FrameAt(table(), 3, kTableSplay), "systemElementsSplayFrame"),
                 combo(3, kTableSplay));
        QCOMPARE(QelCellFrame::Named(QelCellFrame::FrameAt(table(), 3, kTableCentre), "buttonFrame"),
                 cell<QPushButton>(3, kTableCentre));
        QCOMPARE(QelCellFrame::Named(QelCellFrame::FrameAt(table(), 3, kTableProcessor),
                                     "systemElementsProcessorNameFrame"),
                 combo(3, kTableProcessor));
        QCOMPARE(QelCellFrame::Named(QelCellFrame::FrameAt(table(), 3, kTableOutput), "systemElementsOutputChannelFrame"),
                 combo(3, kTableOutput));
    }

    void addAndDeleteAtTheirLimits()
    {
        // Stops one row short of the limit, so that the last accepted click (39 to 40) and the
        // first refused one are checked separately.
        while (table()->rowCount() < 39)
            clickAdd();
        QCOMPARE(table()->rowCount(), 39);
        clickAdd();
        QCOMPARE(table()->rowCount(), 40);
        QCOMPARE(window->NextElementNumber(), 40);
        clickAdd();
        QCOMPARE(table()->rowCount(), 40);
        QCOMPARE(window->ElementRowCount(), 40);
        // The lower limit is handled the same way: 3 to 2 still works, and the next click changes
        // nothing. The frame and one cabinet remain.
        while (table()->rowCount() > 3)
            clickDelete();
        QCOMPARE(table()->rowCount(), 3);
        clickDelete();
        QCOMPARE(table()->rowCount(), 2);
        clickDelete();
        QCOMPARE(table()->rowCount(), 2);
        QCOMPARE(window->ElementRowCount(), 2);
        // The next row takes the number the deleted one had.
        clickAdd();
        QCOMPARE(cell<QLabel>(2, kTableId)->text(), QStringLiteral("2"));
        checkRowsAllowed();
    }

    void theLimitedModelAtMostTwice()
    {
        QString frame, between;
        // The chain has to be set from the top down, because each row offers only what the row
        // above it allows.
        QVERIFY(FrameReachingLimited(frame, between));
        const QString limited = ElementTableRole("flownAtMostTwice");
        Pick(combo(0, kTableModel), frame);
        checkRowsAllowed();
        Pick(combo(1, kTableModel), between);
        const int last = table()->rowCount() - 1;
        // Cut down to three rows, so that row 2 is the only one that can hold the limited model
        // and the count starts at exactly 1.
        while (table()->rowCount() > 3)
            clickDelete();
        Pick(combo(2, kTableModel), limited);
        QCOMPARE(window->GetWideArrayCount(), 1);
        clickAdd();
        QCOMPARE(table()->rowCount(), 4);
        // The new row takes a model by itself, which need not be the limited one. It is picked
        // only if it is not there yet, so that the count reaches 2 either way.
        if (model(3) != limited)
            Pick(combo(3, kTableModel), limited);
        QCOMPARE(window->GetWideArrayCount(), 2);
        // Two of them: nothing more is added, whatever the new row would hold.
        clickAdd();
        QCOMPARE(table()->rowCount(), 4);
        Q_UNUSED(last)
    }

    // Picking the limited model in row 2 re-derives the rows below from the
    // models it allows; with the limited model in n > 2 rows, n - 2 rows go
    // from the end.
    void trimmingToTwoOfTheLimitedModel()
    {
        QString frame, between;
        QVERIFY(FrameReachingLimited(frame, between));
        const QString limited = ElementTableRole("flownAtMostTwice");
        Pick(combo(0, kTableModel), frame);
        Pick(combo(1, kTableModel), between);
        QCOMPARE(table()->rowCount(), 13);
        // The row count expected below holds only if the limited model puts itself first among the
        // models it allows, because re-derived rows are then filled with it down to the end. Other
        // product data makes the test skip.
        if (ElementTableAllowed(limited).value(0) != limited || ElementTableAllowed(between).contains(model(2)) == false)
            QSKIP("the rows do not chain the limited model below itself");
        Pick(combo(2, kTableModel), limited);
        // Rows 2 to 12 became the limited model (11 rows): 9 are removed.
        QCOMPARE(table()->rowCount(), 4);
        QCOMPARE(window->ElementRowCount(), 4);
        QCOMPARE(window->GetWideArrayCount(), 2);
        // The rows are cut from the end, so row 3 is the second one kept and its number needs no
        // change.
        QCOMPARE(model(3), limited);
        QCOMPARE(cell<QLabel>(3, kTableId)->text(), QStringLiteral("3"));
        checkRowsAllowed();
    }

    void takeOverBelowACabinet()
    {
        // "Small" is created first and "Large" is the one picked later, so a new row that simply
        // took the first processor would be noticed.
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small"));
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Large"));
        window->UpdateProcessorList();
        const int last = table()->rowCount() - 1;
        QComboBox *splay = combo(last, kTableSplay);
        // Splay, toggle, processor and output are all moved away from what a new row would start
        // with, so that each match further down can only come from the row above.
        Pick(splay, splay->itemText(splay->count() - 1));
        QTest::mouseClick(cell<QPushButton>(last, kTableCentre), Qt::LeftButton);
        QVERIFY(!cell<QPushButton>(last, kTableCentre)->isChecked());
        Pick(combo(last, kTableProcessor), QStringLiteral("Large"));
        // The placeholder plus sixteen outputs.
        QCOMPARE(combo(last, kTableOutput)->count(), 17);
        Pick(combo(last, kTableOutput), combo(last, kTableOutput)->itemText(5));
        const QString output = combo(last, kTableOutput)->currentText();
        clickAdd();
        const int added = last + 1;
        QCOMPARE(table()->rowCount(), added + 1);
        // The combo of the row above is read again after the click, so adding a row must not
        // rebuild the rows that are already there.
        QCOMPARE(combo(added, kTableSplay)->currentText(), splay->currentText());
        QVERIFY(!cell<QPushButton>(added, kTableCentre)->isChecked());
        QCOMPARE(combo(added, kTableProcessor)->currentText(), QStringLiteral("Large"));
        // The output list has to be filled for the taken-over processor before the output can be
        // selected in it: 17 entries for "Large", where "Small" would give 9.
        QCOMPARE(combo(added, kTableOutput)->count(), 17);
        QCOMPARE(combo(added, kTableOutput)->currentText(), output);
        QCOMPARE(cell<QLabel>(added, kTableId)->text(), QString::number(added));
    }

    void takeOverBelowAFrame()
    {
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small"));
        const QString frame = QelProductNames::GetFlownLoudpeakerDefault().first();
        QelSystemLoudSpeakerElement head(frame, QString(), false, QStringLiteral("Select Processor"),
                                         QStringLiteral("Select Channel"));
        // A list with one element leaves the frame alone. The delete button cannot produce this
        // state, as it stops at two rows.
        window->UpdateElementsTable(1, {&head});
        QCOMPARE(table()->rowCount(), 1);
        clickAdd();
        QCOMPARE(table()->rowCount(), 2);
        // The last exact-0 splay (or the first), a checked toggle, the first processor and its first output.
        const QStringList splays = ElementTableSplays(model(1), frame);
        // lastIndexOf() gives -1 when no angle reads exactly "0°", and index 0 is then expected.
        // For a list of "0°", "0°" the expected index is 1.
        const int zero = splays.lastIndexOf(QString("0") + QChar(0x00B0));
        QCOMPARE(combo(1, kTableSplay)->currentIndex(), zero >= 0 ? zero : 0);
        QVERIFY(cell<QPushButton>(1, kTableCentre)->isChecked());
        QCOMPARE(combo(1, kTableProcessor)->currentText(), QStringLiteral("Small"));
        QCOMPARE(combo(1, kTableOutput)->count(), 9);
        // Index 0 is the placeholder, so 1 is the first real output.
        QCOMPARE(combo(1, kTableOutput)->currentIndex(), 1);
        QCOMPARE(cell<QLabel>(1, kTableId)->text(), QStringLiteral("1"));
    }

    // A frame whose cabinets do not include row 1's model re-derives every
    // row; the splay texts stay where the new lists offer them, else "0°".
    void frameChangeRederivesEveryRow()
    {
        const QString rowOne = model(1);
        QString other;
        // Three conditions are needed: the model is a frame, it allows at least one cabinet, and
        // row 1's present model is not among them. If it were, row 1 could keep its model and
        // nothing would need to be re-derived.
        for (const QString &frame : QelProductNames::GetFlownLoudpeakerDefault()) {
            if (ElementTableIsGrid(frame) && !ElementTableAllowed(frame).isEmpty()
                && !ElementTableAllowed(frame).contains(rowOne)) {
                other = frame;
                break;
            }
        }
        QVERIFY(!other.isEmpty());
        Pick(combo(0, kTableModel), other);
        // The old model is no longer on offer in row 1, so the first allowed one takes its place
        // and the rows below follow from it.
        QCOMPARE(model(1), ElementTableAllowed(other).first());
        checkRowsAllowed();
        const QString zero = QString("0") + QChar(0x00B0);
        for (int row = 1; row < table()->rowCount(); ++row) {
            // A list without "0°" is left out of the check, since the fallback cannot be selected
            // there.
            if (combo(row, kTableSplay)->findText(zero) >= 0)
                QCOMPARE(combo(row, kTableSplay)->currentText(), zero);
        }
        QCOMPARE(cell<QLabel>(table()->rowCount() - 1, kTableId)->text(), QString::number(table()->rowCount() - 1));
    }

    // A middle row picks another model under which the next row's model
    // stays allowed: every model below stays, the splay texts are reselected.
    void middleRowKeepsTheRowsBelow()
    {
        QString middle;
        const QStringList offered = ElementTableItems(combo(3, kTableModel));
        for (const QString &candidate : offered) {
            // The candidate has to differ from the present model, allow the model of row 4 below
            // it, and leave that row at least one angle; otherwise the rows below could not stay
            // as they are.
            if (candidate != model(3) && ElementTableAllowed(candidate).contains(model(4))
                && !ElementTableSplays(model(4), candidate).isEmpty()) {
                middle = candidate;
                break;
            }
        }
        if (middle.isEmpty())
            QSKIP("no second model in row 3 keeps row 4");
        // Row 5 hangs below row 4, whose model does not change, so its list of angles stays the
        // same and the picked text has to survive. The last entry is taken to move away from the
        // first.
        QComboBox *splay5 = combo(5, kTableSplay);
        Pick(splay5, splay5->itemText(splay5->count() - 1));
        const QString kept = splay5->currentText();
        QStringList below;
        for (int row = 4; row < table()->rowCount(); ++row)
            below << model(row);
        Pick(combo(3, kTableModel), middle);
        QStringList after;
        for (int row = 4; row < table()->rowCount(); ++row)
            after << model(row);
        QCOMPARE(after, below);
        QCOMPARE(combo(5, kTableSplay)->currentText(), kept);
        checkRowsAllowed();
    }

private:
    // Hand-made rigging rows under the first frame of the flown list: a
    // cabinet with two 0-degree contexts below itself, one that allows
    // nothing below it, and a listed model without rows of its own.
    void UseHandMadeRows()
    {
        // The hand-made rows use a real frame at the top because row 0 offers only the models of
        // the flown list.
        const QString frame = QelProductNames::GetFlownLoudpeakerDefault().first();
        // Builds the flown part of one row: the models allowed below it, and the angles it may
        // have, grouped by the model above it.
        auto flown = [](const QStringList &next, const QJsonArray &contexts) {
            return QJsonObject{{"next", QJsonArray::fromStringList(next)}, {"contexts", contexts}};
        };
        auto row = [](bool grid, const QJsonObject &flownTable) {
            return QJsonObject{{"grid", grid}, {"angleEditableVt", true}, {"angleEditableHz", false},
                               {"defaultCountVt", 0}, {"defaultCountHz", 0}, {"flown", flownTable}};
        };
        // The angles depend on what the cabinet hangs from: 0 and 0 below the frame, and 0, 1, 0,
        // 2.5 below another "Hand Cabinet". The repeated zeros are needed to tell the first zero
        // from the last.
        const QJsonArray cabinetContexts{
            QJsonObject{{"after", QJsonArray{frame}}, {"angles", QJsonArray{0, 0}}},
            QJsonObject{{"after", QJsonArray{"Hand Cabinet"}}, {"angles", QJsonArray{0, 1, 0, 2.5}}}};
        const QJsonArray deadContexts{QJsonObject{{"after", QJsonArray{frame, "Hand Cabinet"}}, {"angles", QJsonArray{3}}}};
        // The hash is emptied first, so that the rows given here are the only ones it holds.
        QelRigConstraintsHash::ResetForTests();
        // "Hand Loose" is named among the frame's allowed models but gets no entry of its own,
        // which makes it a listed model without constraints.
        QelRigConstraintsHash::UpdaterigConstraints(
            {{frame, row(true, flown({"Hand Cabinet", "Hand Dead End", "Hand Loose"}, {}))},
             {"Hand Cabinet", row(false, flown({"Hand Cabinet", "Hand Dead End"}, cabinetContexts))},
             {"Hand Dead End", row(false, flown({}, deadContexts))}});
        handMade = true;
    }

    // Builds the frame plus the given number of cabinets, so RebuildHandMade(4) gives five rows
    // and RebuildHandMade(0) the frame alone. The hand-made rows have to be in place first,
    // because the rebuild looks up what each row allows.
    void RebuildHandMade(int cabinets)
    {
        QList<QelSystemLoudSpeakerElement *> elements;
        elements << new QelSystemLoudSpeakerElement(QelProductNames::GetFlownLoudpeakerDefault().first(), QString(),
                                                    false, QStringLiteral("Select Processor"),
                                                    QStringLiteral("Select Channel"));
        for (int i = 0; i < cabinets; ++i)
            elements << new QelSystemLoudSpeakerElement(QStringLiteral("Hand Cabinet"), QString("0") + QChar(0x00B0),
                                                        true, QStringLiteral("Select Processor"),
                                                        QStringLiteral("Select Channel"));
        window->UpdateElementsTable(elements.size(), elements);
        // The elements belong to this function and are freed right after the call, so the table
        // must have copied what it needs into its widgets by then.
        qDeleteAll(elements);
    }

private slots:
    // A middle row picks a model that allows nothing below: the rows below go.
    void modelAllowingNothingEndsTheArray()
    {
        UseHandMadeRows();
        RebuildHandMade(4);
        QCOMPARE(table()->rowCount(), 5);
        QCOMPARE(ElementTableItems(combo(2, kTableModel)), (QStringList{"Hand Cabinet", "Hand Dead End"}));
        // Rows 0 to 2 stay and rows 3 and 4 go, so five rows become three.
        Pick(combo(2, kTableModel), QStringLiteral("Hand Dead End"));
        QCOMPARE(table()->rowCount(), 3);
        QCOMPARE(window->ElementRowCount(), 3);
        // The picked model gets its own angles for hanging below "Hand Cabinet", which is the
        // single value 3.
        QCOMPARE(ElementTableItems(combo(2, kTableSplay)), QStringList{QString("3") + QChar(0x00B0)});
        QCOMPARE(cell<QLabel>(1, kTableId)->text(), QStringLiteral("1"));
        QCOMPARE(cell<QLabel>(2, kTableId)->text(), QStringLiteral("2"));
        QCOMPARE(window->NextElementNumber(), 3);
        // Nothing may be added below it either.
        clickAdd();
        QCOMPARE(table()->rowCount(), 3);
    }

    // A listed model without rig constraints is one without constraints: an
    // empty splay list, nothing below it, and the numbering ends there.
    void listedModelWithoutConstraints()
    {
        UseHandMadeRows();
        RebuildHandMade(3);
        // Of the four rows only the frame and the picked row remain.
        Pick(combo(1, kTableModel), QStringLiteral("Hand Loose"));
        QCOMPARE(table()->rowCount(), 2);
        QCOMPARE(combo(1, kTableSplay)->count(), 0);
        // Here the number and the row count part: the table has two rows, but the next number is
        // 1, because a row without constraints ends the numbering.
        QCOMPARE(window->NextElementNumber(), 1);
        clickAdd();
        QCOMPARE(table()->rowCount(), 2);
    }

    // The last exact-0 context is the new row's splay: the second of two
    // below the frame, the third entry below a cabinet.
    void newRowTakesTheLastZeroSplay()
    {
        UseHandMadeRows();
        // Only the frame is there, so the first click adds the row directly below it.
        RebuildHandMade(0);
        QCOMPARE(table()->rowCount(), 1);
        clickAdd();
        QCOMPARE(ElementTableItems(combo(1, kTableSplay)).size(), 2);
        // Both entries read "0°", so only the index shows that the last one was taken.
        QCOMPARE(combo(1, kTableSplay)->currentIndex(), 1);
        // Below a cabinet the row above's splay text is taken over when offered.
        clickAdd();
        QCOMPARE(ElementTableItems(combo(2, kTableSplay)),
                 (QStringList{QString("0") + QChar(0x00B0), QString("1") + QChar(0x00B0), QString("0") + QChar(0x00B0),
                              QString("2.5") + QChar(0x00B0)}));
        // Only the text is compared, because two entries of this list read the same and the rule
        // is to take over a text.
        QCOMPARE(combo(2, kTableSplay)->currentText(), QString("0") + QChar(0x00B0));
        // Moves row 2 off zero. Row 3 hangs below the same model and is offered 2.5 as well, so
        // the text can be taken over.
        Pick(combo(2, kTableSplay), QString("2.5") + QChar(0x00B0));
        clickAdd();
        QCOMPARE(combo(3, kTableSplay)->currentText(), QString("2.5") + QChar(0x00B0));
    }

    void lastRowChangeRebuildsOnlyItsSplays()
    {
        const int last = table()->rowCount() - 1;
        QStringList before;
        // Row 0 has no splay combo and adds an empty string instead, which keeps two entries per
        // row in both lists.
        for (int row = 0; row < last; ++row)
            before << model(row) << (combo(row, kTableSplay) ? combo(row, kTableSplay)->currentText() : QString());
        const QStringList offered = ElementTableItems(combo(last, kTableModel));
        QString other;
        // The loop runs to the end, so the last differing model is the one used. With only one
        // model on offer there is nothing to change and the test skips.
        for (const QString &candidate : offered) {
            if (candidate != model(last))
                other = candidate;
        }
        if (other.isEmpty())
            QSKIP("the last row offers one model");
        Pick(combo(last, kTableModel), other);
        QCOMPARE(table()->rowCount(), last + 1);
        // The model above has not changed, so the new list depends only on the newly picked model.
        QCOMPARE(ElementTableItems(combo(last, kTableSplay)), ElementTableSplays(other, model(last - 1)));
        QStringList after;
        for (int row = 0; row < last; ++row)
            after << model(row) << (combo(row, kTableSplay) ? combo(row, kTableSplay)->currentText() : QString());
        QCOMPARE(after, before);
    }

    void showingThePageKeepsTheFrame()
    {
        const QStringList frames = QelProductNames::GetFlownLoudpeakerDefault();
        Pick(combo(0, kTableModel), frames.at(2));
        // Refilling the frame list must select the chosen frame again and not fall back to the
        // default one; the rows below then still have to fit it.
        window->UpdateFlownLsModelList();
        QCOMPARE(model(0), frames.at(2));
        checkRowsAllowed();
    }

    void routingPerProcessorType_data()
    {
        // The number of entries includes the placeholder: 9 stands for eight outputs and 17 for
        // sixteen. The column processor offers none for this table, so only the placeholder is
        // left.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("entries");
        QTest::newRow("CIRROX 408") << QelConst::PROCESSOR_CIRROX_408 << 9;
        QTest::newRow("Orbel 408") << QelConst::PROCESSOR_ORBEL_408 << 9;
        QTest::newRow("CIRROX 816 AES") << QelConst::PROCESSOR_CIRROX_816_AES << 17;
        QTest::newRow("Zephan 616") << QelConst::PROCESSOR_ZEPHAN_616 << 17;
        QTest::newRow("KOL 64") << QelConst::PROCESSOR_KOL_64 << 1;
    }

    void routingPerProcessorType()
    {
        QFETCH(QString, type);
        QFETCH(int, entries);
        fixture->project->CreateProcessor(type, QStringLiteral("Picked"));
        // The rows list the project's processors, column arrays included, as built.
        window->UpdateElementsTable(0, {});
        QelSystemLoudSpeakerElement frame(QelProductNames::GetFlownLoudpeakerDefault().first(), QString(), false,
                                          QStringLiteral("Select Processor"), QStringLiteral("Select Channel"));
        QelSystemLoudSpeakerElement cabinet(ElementTableAllowed(frame.getModel()).first(),
                                            QString("0") + QChar(0x00B0), true, QStringLiteral("Select Processor"),
                                            QStringLiteral("Select Channel"));
        window->UpdateElementsTable(2, {&frame, &cabinet});
        // A rebuild from elements lists any processor of the project, so "KOL 64" can be picked
        // here, while UpdateProcessorList() leaves such processors out.
        QCOMPARE(ElementTableItems(combo(1, kTableProcessor)), (QStringList{"Select Processor", "Picked"}));
        Pick(combo(1, kTableProcessor), QStringLiteral("Picked"));
        QCOMPARE(combo(1, kTableOutput)->count(), entries);
        QCOMPARE(combo(1, kTableOutput)->itemText(0), QStringLiteral("Select Channel"));
        // With real outputs the first one is selected; with the placeholder alone, index 0 is the
        // only choice.
        QCOMPARE(combo(1, kTableOutput)->currentIndex(), entries > 1 ? 1 : 0);
        Pick(combo(1, kTableProcessor), QStringLiteral("Select Processor"));
        // Going back to the placeholder must also clear the outputs of the processor that was
        // picked before.
        QCOMPARE(ElementTableItems(combo(1, kTableOutput)), QStringList{"Select Channel"});
    }

    void routingAfterTheProcessorsChange()
    {
        window->UpdateProcessorList();
        // Row 0 is included: its combos are hidden, but they exist and are filled like the others.
        for (int row = 0; row < table()->rowCount(); ++row)
            QCOMPARE(ElementTableItems(combo(row, kTableProcessor)), QStringList{"Select Processor"});
        // The creation order matters: the column processor has to be the project's first one for
        // the rows to stay on the placeholder.
        fixture->project->CreateProcessor(QelConst::PROCESSOR_KOL_32, QStringLiteral("Column"));
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small"));
        window->UpdateProcessorList();
        // The first processor is a column array one: left out, the rows stay on the placeholder.
        for (int row = 0; row < table()->rowCount(); ++row) {
            QCOMPARE(ElementTableItems(combo(row, kTableProcessor)), (QStringList{"Select Processor", "Small"}));
            QCOMPARE(combo(row, kTableProcessor)->currentText(), QStringLiteral("Select Processor"));
        }
        fixture->project->DeleteProcessor(QStringLiteral("Column"));
        window->UpdateProcessorList();
        // With "Column" gone, "Small" is the project's first processor, so the rows switch to it
        // and to its first output. The frame in row 0 is not checked for a selection.
        for (int row = 1; row < table()->rowCount(); ++row) {
            QCOMPARE(combo(row, kTableProcessor)->currentText(), QStringLiteral("Small"));
            QCOMPARE(combo(row, kTableOutput)->count(), 9);
            QCOMPARE(combo(row, kTableOutput)->currentIndex(), 1);
        }
    }

    void hostedPagesRefreshTheirProcessorLists()
    {
        InsertPageDoubles doubles;
        doubles.HostOn(window.get());
        QStringList refreshed;
        for (QelHostedPage page : {QelHostedPage::GroundStacked, QelHostedPage::PointSource,
                                   QelHostedPage::NPointSource, QelHostedPage::Gradient, QelHostedPage::Individual,
                                   QelHostedPage::KOL}) {
            // The double's own entry is taken and only its refresh callback is replaced, then the
            // page is hosted again with it.
            QelHostedPageEntry entry = doubles[page]->Entry();
            // The page is captured by value because the loop variable changes, and the list by
            // reference so that the six callbacks write into one record.
            entry.updateProcessorList = [&refreshed, page] { refreshed << QString::number(int(page)); };
            window->HostPage(entry);
        }
        window->UpdateProcessorList();
        // Point source, ground-stacked, gradient, single, column array, N-point source.
        QCOMPARE(refreshed, (QStringList{"1", "0", "3", "4", "5", "2"}));
    }

    void rebuildFromAList()
    {
        fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Large"));
        const QString frame = QelProductNames::GetFlownLoudpeakerDefault().first();
        const QString cabinet = ElementTableAllowed(frame).first();
        // This is an angle for a cabinet below a cabinet, so it goes into the second cabinet's
        // element; the first one hangs below the frame and gets "0°".
        const QString splay = ElementTableSplays(cabinet, cabinet).last();
        const QString output = OutputLabel(3);
        QelSystemLoudSpeakerElement head(frame, QString(), true, QStringLiteral("Select Processor"),
                                         QStringLiteral("Select Channel"));
        QelSystemLoudSpeakerElement first(cabinet, QString("0") + QChar(0x00B0), false, QStringLiteral("Large"), output);
        QelSystemLoudSpeakerElement second(cabinet, splay, true, QStringLiteral("Large"), output);
        // The three elements become rows 0 to 2. Row 0 shows its model only: its number and
        // processor stay hidden even though the element carries routing texts.
        window->UpdateElementsTable(3, {&head, &first, &second});
        QCOMPARE(table()->rowCount(), 3);
        QVERIFY(cell<QLabel>(0, kTableId)->isHidden());
        QVERIFY(combo(0, kTableProcessor)->isHidden());
        QCOMPARE(cell<QLabel>(1, kTableId)->text(), QStringLiteral("1"));
        QCOMPARE(cell<QLabel>(2, kTableId)->text(), QStringLiteral("2"));
        QVERIFY(!cell<QPushButton>(1, kTableCentre)->isChecked());
        QCOMPARE(combo(2, kTableSplay)->currentText(), splay);
        QCOMPARE(combo(2, kTableProcessor)->currentText(), QStringLiteral("Large"));
        QCOMPARE(combo(2, kTableOutput)->currentText(), output);
        // The combo also keeps the chosen name in a property, which the rebuild has to set along
        // with the selection.
        QCOMPARE(combo(2, kTableProcessor)->property("currentProcessor").toString(), QStringLiteral("Large"));
        QCOMPARE(window->NextElementNumber(), 3);
        // The preview shows the cabinet and not the frame that heads the list.
        QCOMPARE(window->CurrentPreviewModel(), cabinet);
    }

    void rebuildFromAnUnknownFirstModel()
    {
        QelSystemLoudSpeakerElement unknown(QStringLiteral("No such model in any catalogue"), QString(), true,
                                            QStringLiteral("Select Processor"), QStringLiteral("Select Channel"));
        QelSystemLoudSpeakerElement cabinet(model(1), QString("0") + QChar(0x00B0), true,
                                            QStringLiteral("Select Processor"), QStringLiteral("Select Channel"));
        // Two elements are passed but one row results, because the rebuild stops below a first
        // model that nothing may hang from.
        window->UpdateElementsTable(2, {&unknown, &cabinet});
        QCOMPARE(table()->rowCount(), 1);
        QCOMPARE(window->ElementRowCount(), 1);
        // Nothing hangs below a model without constraints: adding does nothing.
        if (QelRigConstraintsHash::getRigConstraints(model(0)) == nullptr) {
            clickAdd();
            QCOMPARE(table()->rowCount(), 1);
        }
    }

    void speakerCount()
    {
        const QString frame = QelProductNames::GetFlownLoudpeakerDefault().first();
        int count = 3;
        // The count is added to, not set: from 3 only the cabinet counts, while the frame and the
        // unknown name do not, which gives 4.
        window->GetSpeakerCount(count, {frame, ElementTableAllowed(frame).first(), QStringLiteral("No such model")});
        QCOMPARE(count, 4);
    }

    void sharedNameReachesEveryPage()
    {
        InsertPageDoubles doubles;
        doubles.HostOn(window.get());
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("insertObjectName"));
        // The field is emptied first, as the typed letters would otherwise join the text already
        // in it.
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Main"));
        // The name is kept as a property on each page's content widget, so it has to arrive at all
        // six pages, whichever one is showing.
        for (QelHostedPage page : {QelHostedPage::GroundStacked, QelHostedPage::PointSource,
                                   QelHostedPage::NPointSource, QelHostedPage::Gradient, QelHostedPage::Individual,
                                   QelHostedPage::KOL})
            QCOMPARE(doubles[page]->content->property("InsertObjectName").toString(), QStringLiteral("Main"));
    }

private:
    // The label is read from the processor and not written out, so the test follows the actual
    // naming. A processor called "Large" has to exist before the call, as the result of the lookup
    // is used without a test for null.
    QString OutputLabel(int index) const
    {
        const QelDeviceConfigurationSettings *processor = fixture->project->GetProcessorByName(QStringLiteral("Large"));
        return processor->getOutputProcessing()->GetChannelAt(index)->getChannelSettings()->getLabel();
    }
};

// The generated meta-object code is included below because the class, with its private slots, is
// declared in this .cpp file.
QTEST_MAIN(TestFlownElementTable)
#include "tst_flown_element_table.moc"
