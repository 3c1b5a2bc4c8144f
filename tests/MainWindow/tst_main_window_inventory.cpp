/*
 * Drives the inventory of the real main window and checks what its tables, check boxes, name maps
 * and layers hold after each action. One InventoryWindow serves the whole run, and init prepares
 * it before each case. The cases put objects into the project through its helpers, then click,
 * remove actors or call the window's methods, and compare table rows with the project's maps. A
 * function ending in _data feeds the case of the same name, so its column names and types must
 * match that case's QFETCH lines. The window is shared, so flags a case raises on it are lowered
 * before the next check that could leave the function.
 */
#include "tests/MainWindow/InventoryWindow.h"

#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelInventoryRows.h"
#include "Panels/QelAdvancedProperties.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelInventoryRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QStandardItemModel>

// QSignalSpy keeps signal arguments as QVariants, and itemChanged carries this pointer type, so
// the type has to be declared to the meta-type system here and registered in initTestCase.
Q_DECLARE_METATYPE(QTableWidgetItem *)

namespace {

// Renders the icon at one fixed size and in one fixed pixel format, because QImage equality takes
// size and format into account as well as the pixels.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(9, 9)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The button shows the picture at path, which must exist.
bool showsIcon(QPushButton *button, const char *path)
{
    const QIcon expected{QString::fromLatin1(path)};
    // A missing picture gives a null pixmap. Without the first condition a wrong path and a button
    // without an icon would compare as two equal empty images.
    return !expected.pixmap(QSize(9, 9)).isNull() && iconImage(button->icon()) == iconImage(expected);
}

// In the geometry table column 0 holds the name and columns 1 and 2 hold the boxes. These are the
// two columns the cases below pass in.
QTableWidgetItem *box(QTableWidget *table, int row, int column)
{
    return QelInventoryBoxes::At(table, row, column);
}

} // namespace

// The inventory of the main window with its default project: the sections
// and their filters, the column widths, geometry rows following the actors of
// model view 0 with the project's name maps, in-place renames and their
// refusals, and the rows following their layers' visibility and lock.
class TestMainWindowInventory : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;

private slots:
    // Qt Test runs this once before the first case. The type is registered before any spy on
    // itemChanged is made.
    void initTestCase()
    {
        qRegisterMetaType<QTableWidgetItem *>();
        f.reset(new InventoryWindow);
    }
    // The window is destroyed here, while the application object still exists, and not left to the
    // destructor of the test object.
    void cleanupTestCase() { f.reset(); }
    // Qt Test calls this before each case and also before each data row. The cases count on a
    // fresh start: filterButtonShowsOneSection ends with View All unchecked, yet its next row
    // begins by requiring it checked.
    void init() { f->StartNextCase(); }

    // ---------------------------------------------------------------- sections

    void collapsingEverySectionLetsTheSpacerTakeTheHeight()
    {
        Ui_QelHomePage *ui = f->ui();
        // headers and bodies are parallel arrays: header i opens and closes body i, so a change of
        // order in one needs the same change in the other.
        QPushButton *headers[4] = {ui->geoPB, ui->signalPB, ui->loudspeakerPB, ui->microphonePB};
        QWidget *bodies[4] = {ui->geo_widget, ui->signal_widget, ui->loud_widget, ui->mic_widget};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!bodies[i]->isHidden());
            QTest::mouseClick(headers[i], Qt::LeftButton);
            // The checked state of a header is the reverse of its section's visibility: checked
            // means collapsed.
            QVERIFY(headers[i]->isChecked());
            QVERIFY(bodies[i]->isHidden());
            QVERIFY(showsIcon(headers[i], ":/Images/Collapsed_Triangle.png"));
            // The second look proves that the two triangle pictures differ at this size. If they
            // were equal, the positive check would say nothing about the state.
            QVERIFY(!showsIcon(headers[i], ":/Images/Expanded_Triangle.png"));
            // Until the last one closes the spacer keeps its fixed size.
            QCOMPARE(ui->inventorySpacer->sizePolicy().verticalPolicy(),
                     i < 3 ? QSizePolicy::Fixed : QSizePolicy::MinimumExpanding);
        }
        // QSpacerItem::changeSize sets both policies at once, so a change of the vertical one
        // could carry a wrong horizontal one along.
        QCOMPARE(ui->inventorySpacer->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        // The four headers stand at the top; the spacer fills what is left.
        QTRY_VERIFY(ui->inventorySpacer->geometry().height() > 40);
        // A widget's position is relative to its parent, so the button's corner is mapped into
        // invWidget before it is compared with half the height of invWidget.
        QVERIFY(ui->microphonePB->mapTo(ui->invWidget, QPoint(0, 0)).y() < ui->invWidget->height() / 2);
        // Opening a single section is enough to give the spacer its fixed size back, although the
        // other three are still collapsed.
        QTest::mouseClick(ui->signalPB, Qt::LeftButton);
        QVERIFY(!ui->signal_widget->isHidden());
        QVERIFY(showsIcon(ui->signalPB, ":/Images/Expanded_Triangle.png"));
        QCOMPARE(ui->inventorySpacer->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        // The height of 40 in this hint is the same figure the stretched spacer had to exceed
        // while the four sections were collapsed.
        QCOMPARE(ui->inventorySpacer->sizeHint(), QSize(20, 40));
        f->Screenshot(ui->InventoryExpressTab, QStringLiteral("inventory_collapsed.png"));
    }

    void filterButtonShowsOneSection_data()
    {
        // The number is an index into the parallel arrays of filters, headers and bodies in the
        // case, so the row names must keep to the order of those arrays.
        QTest::addColumn<int>("chosen");
        QTest::newRow("geometry") << 0;
        QTest::newRow("signal processors") << 1;
        QTest::newRow("loudspeakers") << 2;
        QTest::newRow("microphones") << 3;
    }

    void filterButtonShowsOneSection()
    {
        QFETCH(int, chosen);
        Ui_QelHomePage *ui = f->ui();
        QPushButton *filters[4] = {ui->geometryBtn, ui->signalBtn, ui->loudspeakerBtn, ui->micBtn};
        QPushButton *headers[4] = {ui->geoPB, ui->signalPB, ui->loudspeakerPB, ui->microphonePB};
        QWidget *bodies[4] = {ui->geo_widget, ui->signal_widget, ui->loud_widget, ui->mic_widget};
        // The filter is tried from the open state; a click on a section's filter has to take the
        // mark off View All by itself.
        QVERIFY(ui->viewAllBtn->isChecked());
        QTest::mouseClick(filters[chosen], Qt::LeftButton);
        QVERIFY(!ui->viewAllBtn->isChecked());
        for (int i = 0; i < 4; ++i) {
            // For chosen 1, sections 0, 2 and 3 are hidden with their headers checked, and section
            // 1 is open with its header unchecked. The filter thus works through the same header
            // state as a click on a header.
            QCOMPARE(bodies[i]->isHidden(), i != chosen);
            QCOMPARE(headers[i]->isChecked(), i != chosen);
            // The chosen filter is marked by its style sheet alone, and the strings are compared
            // whole, so a change of blanks or order in the window's style text fails here.
            QCOMPARE(filters[i]->styleSheet(), i == chosen ? QStringLiteral("background:#262626;padding:none;")
                                                           : QStringLiteral("background:none;padding:none;"));
        }
        // Another filter moves the mark; View All opens everything again.
        QTest::mouseClick(filters[(chosen + 1) % 4], Qt::LeftButton);
        // The index wraps round: with chosen 3 the next filter is (3 + 1) % 4 = 0, the geometry
        // filter.
        QVERIFY(bodies[chosen]->isHidden());
        QVERIFY(!bodies[(chosen + 1) % 4]->isHidden());
        QCOMPARE(filters[chosen]->styleSheet(), QStringLiteral("background:none;padding:none;"));
        QTest::mouseClick(ui->viewAllBtn, Qt::LeftButton);
        QVERIFY(ui->viewAllBtn->isChecked());
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!bodies[i]->isHidden());
            QVERIFY(!headers[i]->isChecked());
            // View All is no section filter: after it is clicked none of the four filter buttons
            // carries the dark background.
            QCOMPARE(filters[i]->styleSheet(), QStringLiteral("background:none;padding:none;"));
        }
        QCOMPARE(ui->inventorySpacer->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        // Unchecking View All collapses all four.
        QTest::mouseClick(ui->viewAllBtn, Qt::LeftButton);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(bodies[i]->isHidden());
            QVERIFY(headers[i]->isChecked());
        }
        QCOMPARE(ui->inventorySpacer->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    }

    // ---------------------------------------------------------------- widths

    void geometryColumnsNarrowWhileRowsOverflow()
    {
        Ui_QelHomePage *ui = f->ui();
        QTableWidget *table = ui->GeometryTable;
        f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        // The three widths add up to 70 + 70 + 71 = 211. Once the rows overflow they add up to 67
        // + 66 + 71 = 204, so the first two columns give up 7 pixels and the last one keeps its
        // width.
        QCOMPARE(InventoryWindow::Widths(table), (QList<int>{70, 70, 71}));
        // Rows on a second layer until they need more than the table's height.
        QelLayer *extra = f->NewLayer();
        // Counts a row as 30 pixels high. For a table height of 300 this gives 300 / 30 + 1 = 11
        // risers; with Stage that makes 12 rows or 360 pixels. The 1 makes up for the remainder
        // the integer division drops.
        const int fit = table->height() / 30 + 1;
        for (int i = 0; i < fit; ++i)
            f->Venue(QEL_CUBOID, QStringLiteral("Riser %1").arg(i), extra);
        QCOMPARE(InventoryWindow::Widths(table), (QList<int>{67, 66, 71}));
        // Hidden rows do not count: hiding the layer gives the room back.
        extra->SetLayerVisibility(false, false, false, std::string());
        // Setting the layer's visibility does not touch the table. This call, made with the
        // layer's name, brings the rows and then the column widths into line with the layer.
        f->window->ToggleItemVisibiltyInInventory(QString::fromStdString(extra->GetLayerName()));
        QCOMPARE(InventoryWindow::Widths(table), (QList<int>{70, 70, 71}));
        extra->SetLayerVisibility(true, false, false, std::string());
        f->window->ToggleItemVisibiltyInInventory(QString::fromStdString(extra->GetLayerName()));
        QCOMPARE(InventoryWindow::Widths(table), (QList<int>{67, 66, 71}));
        f->Screenshot(ui->InventoryExpressTab, QStringLiteral("inventory_filled.png"));
    }

    void otherTablesNarrowWhileRowsOverflow_data()
    {
        // The table is given by its object name, as findChild looks it up. The sums match those of
        // the geometry table: 106 + 105 = 211 turns into 102 + 102 = 204, and the single
        // microphone column goes from 211 to 204.
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QList<int>>("normal");
        QTest::addColumn<QList<int>>("narrow");
        QTest::addColumn<bool>("hiddenRowsCount");
        QTest::newRow("processors") << "SignalProcessorTable" << QList<int>{106, 105} << QList<int>{102, 102} << true;
        QTest::newRow("loudspeakers") << "LoudSpeakerTable" << QList<int>{106, 105} << QList<int>{102, 102} << false;
        QTest::newRow("microphones") << "microPhonesTableWidget" << QList<int>{211} << QList<int>{204} << false;
    }

    void otherTablesNarrowWhileRowsOverflow()
    {
        QFETCH(QString, tableName);
        QFETCH(QList<int>, normal);
        QFETCH(QList<int>, narrow);
        QFETCH(bool, hiddenRowsCount);
        // A misspelt object name gives a null pointer, which the next check stops before the table
        // is used.
        auto *table = f->window->findChild<QTableWidget *>(tableName);
        QVERIFY(table);
        // Each of the three tables has its own resize method in the window. The widths are
        // recomputed by calling it explicitly after rows were added or hidden.
        const auto resize = [&] {
            if (table == f->ui()->SignalProcessorTable)
                f->window->processorTableResize();
            else if (table == f->ui()->LoudSpeakerTable)
                f->window->loudspeakerTableResize();
            else
                f->window->microphoneTableResize();
        };
        InventoryWindow::AddRow(table, QStringLiteral("Row 0"), QStringLiteral("Type"));
        resize();
        QCOMPARE(InventoryWindow::Widths(table), normal);
        // Adds rows until, counted at 20 pixels each, they come to at least twice the table's
        // height. For a height of 300 that is 30 rows, since 30 * 20 = 600, which leaves a wide
        // margin over the point of overflow.
        while (table->rowCount() * 20 < table->height() * 2)
            InventoryWindow::AddRow(table, QStringLiteral("Row %1").arg(table->rowCount()), QStringLiteral("Type"));
        resize();
        QCOMPARE(InventoryWindow::Widths(table), narrow);
        // All but the first row hidden: only the processor table still counts them.
        for (int row = 1; row < table->rowCount(); ++row)
            table->setRowHidden(row, true);
        resize();
        // In the processor table the hidden rows still count, so it stays narrow with one row in
        // sight. The other two go back to their normal widths.
        QCOMPARE(InventoryWindow::Widths(table), hiddenRowsCount ? narrow : normal);
    }

    // ---------------------------------------------------------------- actors

    void venueObjectGetsItsRowAndBoxes()
    {
        Ui_QelHomePage *ui = f->ui();
        // The actions are switched off first, so that finding them enabled further down proves
        // that the drawing of the object switched them on.
        for (QAction *action : {ui->actionUndo, ui->actionDelete, ui->actionGroup, ui->action_Cut})
            action->setEnabled(false);
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        QTableWidget *table = ui->GeometryTable;
        QCOMPARE(InventoryWindow::Names(table), QStringList{QStringLiteral("Stage")});
        QCOMPARE(f->project->geometryObjects.value(QStringLiteral("Stage")), stage);
        QVERIFY(!table->isRowHidden(0));
        for (int column : {1, 2}) {
            QTableWidgetItem *check = box(table, 0, column);
            QVERIFY(check);
            QVERIFY(check->flags() & Qt::ItemIsUserTristate);
            QVERIFY(QelInventoryBoxes::IsEnabled(check) && QelInventoryBoxes::IsShown(check));
            // The box carries the GUID of its object, so a click on it can be traced to the object
            // without going through the name in column 0.
            QCOMPARE(QelInventoryBoxes::ObjectId(check), stage->GetObjectGUID());
            // Column 1 asks the object for its switch with false and column 2 with true. The
            // result is cast straight to Qt::CheckState, so it has to use that enum's numbers.
            QCOMPARE(check->checkState(), Qt::CheckState(stage->GetMainSwitchFromFaces(column == 2)));
            // In a new row the remembered previous state equals the state shown; it does not start
            // out at some fixed value.
            QCOMPARE(QelInventoryBoxes::PreviousState(check), int(check->checkState()));
        }
        for (QAction *action : {ui->actionUndo, ui->actionDelete, ui->actionGroup, ui->action_Cut})
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));

        // Deleting the object has to clear both places, the row and the map entry. An entry left
        // in the map would still hold the pointer of the deleted object.
        f->Delete(stage);
        QVERIFY(InventoryWindow::Names(table).isEmpty());
        QVERIFY(!f->project->geometryObjects.contains(QStringLiteral("Stage")));
    }

    // The box cells draw as a check box centred by a frame's margin-free
    // layout did: a row made that way in the same table, under the same
    // style sheets and column widths, gives the same pixels, for each state,
    // for a disabled box and on a selected row.
    void boxCellsDrawAsAFrameHeldBox_data()
    {
        // The state travels as an int and is cast back to Qt::CheckState in the case.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("selected");
        QTest::newRow("unchecked") << int(Qt::Unchecked) << true << false;
        QTest::newRow("partly") << int(Qt::PartiallyChecked) << true << false;
        QTest::newRow("checked") << int(Qt::Checked) << true << false;
        QTest::newRow("checked, disabled") << int(Qt::Checked) << false << false;
        QTest::newRow("checked, row selected") << int(Qt::Checked) << true << true;
    }

    void boxCellsDrawAsAFrameHeldBox()
    {
        QFETCH(int, state);
        QFETCH(bool, enabled);
        QFETCH(bool, selected);
        f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        QTableWidget *table = f->ui()->GeometryTable;
        QCOMPARE(table->rowCount(), 1);
        // The object's own row is row 0. The reference row is put right behind it and belongs to
        // no object of the project.
        const int reference = 1;
        table->insertRow(reference);
        if (selected) {
            // Both rows, the reference's name cell given an item to select.
            const QSignalBlocker quiet(table);
            // The table's signals are blocked while this item is set and the rows are selected, so
            // slots connected to the table do not take the reference row for an object's row or
            // react to the selection.
            table->setItem(reference, 0, new QTableWidgetItem(QStringLiteral("Stage")));
            // In single selection the second selectRow would drop the first row again. The mode is
            // changed only while both rows are being selected.
            table->setSelectionMode(QAbstractItemView::MultiSelection);
            table->selectRow(0);
            table->selectRow(reference);
            table->setSelectionMode(QAbstractItemView::SingleSelection);
        }
        for (int column : {1, 2}) {
            QTableWidgetItem *listed = box(table, 0, column);
            QVERIFY(listed);
            // Only the look is wanted: the object's faces stay as they are.
            QelInventoryBoxes::SetState(listed, Qt::CheckState(state));
            QelInventoryBoxes::SetEnabled(listed, enabled);
            auto *frame = new QFrame;
            auto *layout = new QHBoxLayout(frame);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *held = new QCheckBox(frame);
            held->setTristate(true);
            held->setCheckState(Qt::CheckState(state));
            held->setEnabled(enabled);
            layout->addWidget(held, 0, Qt::AlignCenter);
            // The table takes ownership of the frame, and the frame owns its layout and check box,
            // so nothing is deleted here: the frame goes when the reference row is removed.
            table->setCellWidget(reference, column, frame);
        }
        // Lets the pending layout and resize events run, so that the frames fill their cells and
        // the check boxes are centred before the picture is taken.
        QApplication::processEvents();
        // The viewport is grabbed, not the whole table, because visualRect gives viewport
        // coordinates. One grab serves both rows, so they are compared in the same state of the
        // table.
        const QImage drawn = table->viewport()->grab().toImage();
        QVERIFY(!drawn.isNull());
        for (int column : {1, 2}) {
            const QRect cell = table->visualRect(table->model()->index(0, column));
            const QRect frame = table->visualRect(table->model()->index(reference, column));
            // The frame must fill its cell and both cells must have the same size. Otherwise the
            // pixel comparison would fail for a reason of geometry and not of drawing.
            QCOMPARE(table->cellWidget(reference, column)->geometry(), frame);
            QCOMPARE(cell.size(), frame.size());
            QVERIFY2(drawn.copy(cell) == drawn.copy(frame), qPrintable(QStringLiteral("column %1").arg(column)));
        }
        // Clears the selection with the table's signals blocked again, before the reference row is
        // taken out.
        if (selected) {
            const QSignalBlocker quiet(table);
            table->clearSelection();
        }
        table->removeRow(reference);
    }

    void boxesFollowTheKind_data()
    {
        // The kind decides how the case builds the object. Two kinds share the last branch:
        // "cuboids" is the plain group, "with system" the same group changed and redrawn.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("closed free drawing") << "closed drawing" << true << true;
        QTest::newRow("open free drawing") << "open drawing" << true << false;
        QTest::newRow("group of cuboids") << "cuboids" << true << true;
        QTest::newRow("group of open drawings") << "open drawings" << true << false;
        QTest::newRow("group made with a system") << "with system" << false << true;
    }

    void boxesFollowTheKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        QelObject *object = nullptr;
        if (kind == QLatin1String("closed drawing")) {
            object = f->FreeDrawing(QStringLiteral("Outline"), true);
        } else if (kind == QLatin1String("open drawing")) {
            object = f->FreeDrawing(QStringLiteral("Outline"), false);
            // An object without faces: no prediction, through everywhere.
            QCOMPARE(object->GetNumberOfFaces(), 0);
            // The drawing is the first object of the case, so its row is row 0.
            QCOMPARE(box(f->ui()->GeometryTable, 0, 1)->checkState(), Qt::Unchecked);
            QCOMPARE(box(f->ui()->GeometryTable, 0, 2)->checkState(), Qt::Checked);
        } else if (kind == QLatin1String("open drawings")) {
            // The group is named "Outline" like the single drawings, so one lookup by name below
            // serves every kind.
            object = f->Group({f->FreeDrawing(QStringLiteral("Line A"), false),
                               f->FreeDrawing(QStringLiteral("Line B"), false)},
                              QStringLiteral("Outline"));
        } else {
            object = f->Group({f->Venue(QEL_CUBOID, QStringLiteral("Box A")),
                               f->Venue(QEL_CUBOID, QStringLiteral("Box B"))},
                              QStringLiteral("Outline"));
            if (kind == QLatin1String("with system"))
                f->Redraw(object, [&] { QelObjectAssembly::FromObject(object)->SetContainsSystemObject(false); });
        }
        QVERIFY(object);
        QTableWidget *table = f->ui()->GeometryTable;
        const int row = InventoryWindow::RowOf(table, QStringLiteral("Outline"));
        // A negative row means that the name is not listed. The message then prints the names that
        // are, since the table cannot be seen from the test output.
        QVERIFY2(row >= 0, qPrintable(InventoryWindow::Names(table).join(QLatin1Char(','))));
        for (int column : {1, 2}) {
            QCOMPARE(QelInventoryBoxes::IsShown(box(table, row, column)), shown);
            // The enabled state is compared only for boxes that are shown, so the value given for
            // the group made with a system is not looked at.
            if (shown)
                QCOMPARE(QelInventoryBoxes::IsEnabled(box(table, row, column)), enabled);
        }
    }

    void specialNamesAndLayers()
    {
        QTableWidget *table = f->ui()->GeometryTable;
        // Nameless: listed and removed as "Unidentified object".
        QelObject *nameless = f->Venue(QEL_CYLINDER, QString());
        QCOMPARE(InventoryWindow::Names(table), QStringList{QStringLiteral("Unidentified object")});
        QCOMPARE(f->project->geometryObjects.value(QStringLiteral("Unidentified object")), nameless);
        // A name that is already listed once its blanks go gets no row, and
        // the edit actions are left as they were.
        f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        // Delete is switched off again because drawing Stage has just enabled the edit actions. If
        // it is still off after the twin was drawn, the refusal left the actions alone.
        f->ui()->actionDelete->setEnabled(false);
        QelObject *twin = f->Venue(QEL_CUBOID, QStringLiteral("  Stage "));
        QCOMPARE(InventoryWindow::Names(table), (QStringList{QStringLiteral("Unidentified object"), QStringLiteral("Stage")}));
        // The twin's trimmed name is the key of the first Stage, so a lookup by name would not
        // tell them apart. The search goes through the values for the twin's own pointer.
        QVERIFY(!f->project->geometryObjects.values().contains(twin));
        QVERIFY(!f->ui()->actionDelete->isEnabled());
        // On a hidden layer the row is there but hidden.
        QelLayer *hidden = f->NewLayer();
        // The layer is hidden before the object is drawn on it, so the row has to start out hidden
        // without a call to ToggleItemVisibiltyInInventory.
        hidden->SetLayerVisibility(false, false, false, std::string());
        f->Venue(QEL_TRAPEZOID, QStringLiteral("Back wall"), hidden);
        const int row = InventoryWindow::RowOf(table, QStringLiteral("Back wall"));
        QVERIFY(row >= 0);
        QVERIFY(table->isRowHidden(row));

        f->Delete(nameless);
        QCOMPARE(InventoryWindow::Names(table), (QStringList{QStringLiteral("Stage"), QStringLiteral("Back wall")}));
        QVERIFY(!f->project->geometryObjects.contains(QStringLiteral("Unidentified object")));
    }

    void systemsAndMicrophonesJoinTheMaps()
    {
        QelProject *project = f->project;
        // Not filed before they are drawn: the window files them.
        QelSystemObject *main = f->System(QStringLiteral("Main L"), SystemKind::Flown, nullptr, 0.0, true, false);
        QCOMPARE(project->loudspeakerObjects.value(QStringLiteral("Main L")), main);
        // The object and its array are filed separately: loudspeakerObjects holds the object,
        // while the map of its kind holds the array that GetLsArray returns, both under the same
        // name.
        QCOMPARE(project->flownArrays.value(QStringLiteral("Main L")), main->GetLsArray());
        QelSystemObject *column =
            f->System(QStringLiteral("Column 1"), SystemKind::Column, nullptr, 2.0, true, false);
        QCOMPARE(project->kolArrays.value(QStringLiteral("Column 1")), column->GetLsArray());
        // A column has a map of its own, kolArrays, and must not be entered among the single
        // arrays as well.
        QVERIFY(!project->singleArrays.contains(QStringLiteral("Column 1")));
        QelSystemObject *microphone = f->Microphone(QStringLiteral("FOH"), nullptr, 4.0);
        QCOMPARE(project->microphoneObjects.value(QStringLiteral("FOH")), microphone);
        // microphoneNames is a list and would take a name twice, so the count is checked and not
        // just that the name is there.
        QCOMPARE(project->microphoneNames.count(QStringLiteral("FOH")), 1);
        // Nothing of them in the geometry table.
        QVERIFY(InventoryWindow::Names(f->ui()->GeometryTable).isEmpty());
        // On a hidden layer they are not registered at all.
        QelLayer *hidden = f->NewLayer();
        // This is where systems differ from geometry: a geometry object on a hidden layer gets a
        // hidden row, while a loudspeaker or microphone drawn there gets no map entry, and the
        // microphone no row either.
        hidden->SetLayerVisibility(false, false, false, std::string());
        f->System(QStringLiteral("Delay 1"), SystemKind::Single, hidden, 6.0, true, false);
        f->Microphone(QStringLiteral("Balcony"), hidden, 8.0);
        QVERIFY(!project->loudspeakerObjects.contains(QStringLiteral("Delay 1")));
        QVERIFY(!project->singleArrays.contains(QStringLiteral("Delay 1")));
        QVERIFY(!project->microphoneObjects.contains(QStringLiteral("Balcony")));
        QVERIFY(!project->microphoneNames.contains(QStringLiteral("Balcony")));
        // The registered microphone has its row; the one on the hidden layer none.
        QCOMPARE(InventoryWindow::Names(f->ui()->microPhonesTableWidget), QStringList{QStringLiteral("FOH")});
    }

    // A group of systems joins the map of its first member's kind when it is
    // drawn on a visible layer, and leaves it when its actor goes, with or
    // without a row in its table.
    void groupsJoinAndLeaveTheirKindsMap_data()
    {
        QTest::addColumn<bool>("microphones");
        QTest::addColumn<bool>("visibleLayer");
        QTest::addColumn<bool>("withRow");
        QTest::addColumn<bool>("changingProject");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("loudspeakers") << false << true << false << false << false;
        QTest::newRow("loudspeakers with a row") << false << true << true << false << false;
        QTest::newRow("microphones") << true << true << false << false << false;
        QTest::newRow("microphones with a row") << true << true << true << false << false;
        QTest::newRow("hidden layer") << false << false << false << false << false;
        // While the project is changing, removing the actor still takes the row out but must leave
        // the map entry in place.
        QTest::newRow("project changing") << true << true << true << true << false;
        // The group's name and its key in the map differ by the time the actor goes: the object is
        // called "Stage group", the entry is still under "Front group".
        QTest::newRow("renamed since") << false << true << false << false << true;
    }

    void groupsJoinAndLeaveTheirKindsMap()
    {
        QFETCH(bool, microphones);
        QFETCH(bool, visibleLayer);
        QFETCH(bool, withRow);
        QFETCH(bool, changingProject);
        QFETCH(bool, renamed);
        QelProject *project = f->project;
        QelLayer *layer = f->NewLayer();
        const QString name = QStringLiteral("Front group");
        QList<QelObject *> members;
        if (microphones)
            members = {f->Microphone(QStringLiteral("Mic A"), layer, 3.0), f->Microphone(QStringLiteral("Mic B"), layer, 4.0)};
        else
            members = {f->System(QStringLiteral("Array 1"), SystemKind::Flown, layer),
                       f->System(QStringLiteral("Array 2"), SystemKind::Flown, layer, 2.0)};
        // The layer is hidden after the members were drawn but before the group is, so it is the
        // group's own drawing that meets a hidden layer.
        if (!visibleLayer)
            layer->SetLayerVisibility(false, false, false, std::string());
        QelObject *group = f->Group(members, name);
        QVERIFY(group);
        QCOMPARE(group->GetPrimitiveType(), QEL_GROUPED_SYSTEM_OBJECT);
        // Picks the map the group belongs in and the one it must stay out of, so that the checks
        // below read the same for loudspeakers and microphones.
        QMap<QString, QelObject *> &own = microphones ? project->microphoneObjects : project->loudspeakerObjects;
        QMap<QString, QelObject *> &other = microphones ? project->loudspeakerObjects : project->microphoneObjects;
        // QMap::value gives a null pointer for a missing key, so this one comparison covers both
        // the group being entered and its absence on a hidden layer.
        QCOMPARE(own.value(name), visibleLayer ? group : nullptr);
        QVERIFY(!other.contains(name));
        // Nor is the group a geometry row.
        QVERIFY(!InventoryWindow::Names(f->ui()->GeometryTable).contains(name));

        QTableWidget *table = microphones ? f->ui()->microPhonesTableWidget : f->ui()->LoudSpeakerTable;
        // A group drawn on a visible layer brings its row along, a group of
        // loudspeaker systems as "Grouped Loudspeakers".
        QCOMPARE(InventoryWindow::Names(table).contains(name), visibleLayer);
        if (visibleLayer && !microphones)
            QCOMPARE(table->item(InventoryWindow::RowOf(table, name), 1)->text(), QStringLiteral("Grouped Loudspeakers"));
        if (withRow && !InventoryWindow::Names(table).contains(name))
            InventoryWindow::AddRow(table, name);
        // Takes away the row that came with the drawing, to show that the map entry is cleared
        // even when there is no row to find. The signals are blocked so that connected slots do
        // not react to this preparation.
        if (!withRow && InventoryWindow::Names(table).contains(name)) {
            const QSignalBlocker blocked(table);
            table->removeRow(InventoryWindow::RowOf(table, name));
        }
        // A panel renames the group, the map keeps the name it was entered under.
        if (renamed)
            group->SetName(QStringLiteral("Stage group"));
        // The flag is raised only around the removal and lowered before the checks. A failing
        // QVERIFY or QCOMPARE returns from the function at once and would otherwise leave the
        // shared window in that state for the cases after it.
        f->window->projectChanging = changingProject;
        InventoryWindow::Canvases()->RemoveActor(group->GetActor());
        f->window->projectChanging = false;
        QVERIFY(!InventoryWindow::Names(table).contains(name));
        // The entry survives only in the row with a changing project. In the "renamed since" row
        // it has to be found and removed although the group no longer answers to the name it is
        // filed under.
        QCOMPARE(own.contains(name), changingProject);
        QVERIFY(!other.contains(name));
    }

    void removedSystemsLeaveTheirRowsAndMaps_data()
    {
        // SystemKind is passed as an int and cast back in the case. The first seven rows take one
        // kind each; the last two repeat the flown kind with one condition changed.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("changingProject");
        QTest::newRow("flown") << int(SystemKind::Flown) << false << false;
        QTest::newRow("single") << int(SystemKind::Single) << false << false;
        QTest::newRow("column") << int(SystemKind::Column) << false << false;
        QTest::newRow("gradient") << int(SystemKind::Gradient) << false << false;
        QTest::newRow("ground stacked") << int(SystemKind::GroundStacked) << false << false;
        QTest::newRow("point source") << int(SystemKind::PointSource) << false << false;
        QTest::newRow("n-point source") << int(SystemKind::NPointSource) << false << false;
        QTest::newRow("group member") << int(SystemKind::Flown) << true << false;
        QTest::newRow("project changing") << int(SystemKind::Flown) << false << true;
    }

    void removedSystemsLeaveTheirRowsAndMaps()
    {
        QFETCH(int, kind);
        QFETCH(bool, grouped);
        QFETCH(bool, changingProject);
        const SystemKind systemKind = SystemKind(kind);
        QelProject *project = f->project;
        QTableWidget *table = f->ui()->LoudSpeakerTable;
        QelSystemObject *first = f->System(QStringLiteral("Array 1"), systemKind);
        f->System(QStringLiteral("Array 2"), systemKind, nullptr, 2.0);
        InventoryWindow::AddRow(table, QStringLiteral("Array 1"), QStringLiteral("System"));
        InventoryWindow::AddRow(table, QStringLiteral("Array 2"), QStringLiteral("System"));
        // Row 1 is the row of "Array 2", the system that stays. Its selection has to be gone after
        // the removal, even though its own row was not removed.
        table->selectRow(1);
        first->SetIsGrouped(grouped);
        f->window->projectChanging = changingProject;
        InventoryWindow::Canvases()->RemoveActor(first->GetActor());
        f->window->projectChanging = false;
        QCOMPARE(InventoryWindow::Names(table), QStringList{QStringLiteral("Array 2")});
        QVERIFY(table->selectedItems().isEmpty());
        // A group member loses its row but keeps its array in the map of its kind. With a changing
        // project the array stays too.
        QCOMPARE(MapOf(project, systemKind).contains(QStringLiteral("Array 1")), grouped || changingProject);
        QVERIFY(MapOf(project, systemKind).contains(QStringLiteral("Array 2")));
        // For the group member this differs from the map of its kind: its object leaves
        // loudspeakerObjects while its array stays. Only a changing project keeps both.
        QCOMPARE(project->loudspeakerObjects.contains(QStringLiteral("Array 1")), changingProject);
    }

    void removedMicrophoneLeavesItsRowAndMaps()
    {
        QelProject *project = f->project;
        QTableWidget *table = f->ui()->microPhonesTableWidget;
        QelSystemObject *foh = f->Microphone(QStringLiteral("FOH"));
        f->Microphone(QStringLiteral("Stage"), nullptr, 2.0);
        QCOMPARE(InventoryWindow::Names(table), (QStringList{QStringLiteral("FOH"), QStringLiteral("Stage")}));
        InventoryWindow::Canvases()->RemoveActor(foh->GetActor());
        QCOMPARE(InventoryWindow::Names(table), QStringList{QStringLiteral("Stage")});
        // Apart from its row the microphone is filed in three places, microphones, microphoneNames
        // and microphoneObjects, and the removal has to clear each of them.
        QVERIFY(!project->microphones.contains(QStringLiteral("FOH")));
        QCOMPARE(project->microphoneNames, QStringList{QStringLiteral("Stage")});
        QVERIFY(!project->microphoneObjects.contains(QStringLiteral("FOH")));
        QVERIFY(project->microphoneObjects.contains(QStringLiteral("Stage")));
    }

    // A geometry row that goes (its object's actor leaves view 0, or the
    // whole inventory is emptied) takes its boxes. A press on a box moves
    // the focus first, and what leaving the old focus commits may take the
    // pressed box's row out before the press is done: the release then
    // changes no other row's box.
    void goneGeometryRowsTakeTheirBoxes()
    {
        QTableWidget *table = f->ui()->GeometryTable;
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        f->Venue(QEL_CUBOID, QStringLiteral("Tower"));
        QelObject *mast = f->Venue(QEL_CUBOID, QStringLiteral("Mast"));
        QCOMPARE(table->rowCount(), 3);
        InventoryWindow::Canvases()->RemoveActor(stage->GetActor());
        QCOMPARE(InventoryWindow::Names(table), (QStringList{QStringLiteral("Tower"), QStringLiteral("Mast")}));
        for (int row = 0; row < table->rowCount(); ++row) {
            // Ties each box to the name in its own row: the name leads to the object, and the
            // object's GUID must be the one in both boxes. Boxes that did not move up with their
            // row would still carry the GUID of the removed object.
            const QString id = f->project->geometryObjects.value(table->item(row, 0)->text())->GetObjectGUID();
            for (int column : {1, 2})
                QCOMPARE(QelInventoryBoxes::ObjectId(box(table, row, column)), id);
        }
        {
            // The field lives only in this block. Its end destroys the field and with it the
            // connection made below.
            QLineEdit field(f->window.get());
            field.show();
            field.setFocus();
            // The focus may arrive only after events have been processed, so the check waits for
            // it. Without focus the field would have none to lose when the box is pressed.
            QTRY_VERIFY(field.hasFocus());
            connect(&field, &QLineEdit::editingFinished, &field,
                    [mast] { InventoryWindow::Canvases()->RemoveActor(mast->GetActor()); });
            // The typed character makes this a field with an edit to commit, so that losing the
            // focus emits editingFinished.
            QTest::keyClicks(&field, QStringLiteral("2"));
            // The rectangle of Mast's box is taken before the press, because row 1 no longer
            // exists when the release is sent to the same spot.
            const QRect place = QelInventoryBoxes::Rect(table, 1, 1);
            const Qt::CheckState towerBefore = box(table, 0, 1)->checkState();
            // The press takes the focus from the field, editingFinished removes Mast's actor, and
            // row 1 goes while the press is still being handled. Tower in row 0 is all that is
            // left.
            QTest::mousePress(table->viewport(), Qt::LeftButton, {}, place.center());
            QCOMPARE(InventoryWindow::Names(table), QStringList{QStringLiteral("Tower")});
            QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, place.center());
            QCOMPARE(box(table, 0, 1)->checkState(), towerBefore);
            QVERIFY(table->selectedItems().isEmpty());
        }
        f->window->ClearInventory();
        QCOMPARE(table->rowCount(), 0);
    }

    // A listening surface of an object comes and goes in view 0 with its
    // face's state; the object's row stays.
    void surfaceActorsLeaveTheRowAlone()
    {
        f->project->projectSettings->showListeningSurface = true;
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        QVERIFY(stage->GetNumberOfFaces() > 0);
        QelModelSpaceView *first = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        // The spies make sure that the surface really came and went in view 0. Without them the
        // unchanged row at the end could simply mean that nothing had happened.
        QSignalSpy added(first, &QelModelSpaceView::actorAdded);
        QSignalSpy removed(first, &QelModelSpaceView::actorRemoved);
        stage->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.0, true, true);
        QelActor *surface = stage->GetListeningSurfaceInView(0, false, 0);
        QVERIFY(surface);
        InventoryWindow::Canvases()->ActOnListeningSurface(surface, 1, 0);
        QVERIFY(added.count() >= 1);
        // The state 0 takes the listening surface off face 0 again, after QEL_LISTENING_SURFACE
        // had put it there.
        stage->SetFaceAsListeningSurface(0, 0, 0.0, true, true);
        // View 0 reported the surface gone (its owner is the object).
        QVERIFY(removed.count() >= 1);
        QCOMPARE(InventoryWindow::Names(f->ui()->GeometryTable), QStringList{QStringLiteral("Stage")});
        QVERIFY(f->project->geometryObjects.contains(QStringLiteral("Stage")));
    }

    // ---------------------------------------------------------------- clicks

    void clickedRowShowsItsObject()
    {
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        QelObject *riser = f->Venue(QEL_CUBOID, QStringLiteral("Riser"));
        QTableWidget *table = f->ui()->GeometryTable;
        QelAdvancedProperties *advanced = f->window->advancedProperties;
        // The click goes to the viewport because that is the widget which receives the table's
        // mouse events, and visualItemRect gives its coordinates.
        const auto click = [table](int row) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                              table->visualItemRect(table->item(row, 0)).center());
        };
        click(1);
        QCOMPARE(advanced->GetCurFocusObject(), riser);
        // indexOf gives -1 for a widget the layout does not hold, so this says that the click has
        // put the properties panel into the settings area.
        QCOMPARE(f->window->objectSettingsLayout->indexOf(advanced) >= 0, true);
        QCOMPARE(f->window->selectedGeometryName, QStringLiteral("Riser"));
        click(0);
        QCOMPARE(advanced->GetCurFocusObject(), stage);
        // No row selected: the window lets go of the object.
        table->clearSelection();
        QVERIFY(!advanced->GetCurFocusObject());
        // A locked layer's row picks nothing.
        f->FirstLayer()->SetLockLayer(true);
        // The list as it stands now is the measure for the rest of the case: the locked clicks
        // must not change it, and the unlocked pair must bring it back to exactly this.
        const QStringList before = f->project->getPickedIdList();
        // The window's own flag stands in for the held key, while the clicks are sent without a
        // modifier. The flag is lowered before the comparison, which returns from the function if
        // it fails.
        f->window->controlKeyDown = true;
        click(1);
        click(1);
        f->window->controlKeyDown = false;
        QCOMPARE(f->project->getPickedIdList(), before);
        // Unlocked, a Control-click adds the object to the picks and the
        // click that takes the row out of the selection takes it out again.
        f->FirstLayer()->SetLockLayer(false);
        f->window->controlKeyDown = true;
        click(1);
        QVERIFY(f->project->getPickedIdList().contains(riser->GetObjectGUID()));
        // The size is checked as well, so that the click adds the riser to the picks already there
        // and neither replaces nor doubles one.
        QCOMPARE(f->project->getPickedIdList().size(), before.size() + 1);
        click(1);
        f->window->controlKeyDown = false;
        QVERIFY(!f->project->getPickedIdList().contains(riser->GetObjectGUID()));
        QCOMPARE(f->project->getPickedIdList(), before);
    }

    void subtractToolTakesTheClickedObject()
    {
        f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        QelObject *tool = f->Venue(QEL_CYLINDER, QStringLiteral("Hole"));
        InventoryWindow::Canvases()->SetCurrentTool(QEL_TOOLS_SUBTRACT);
        // The list and not just the last object is kept, so an object handed over twice for one
        // click would show up in the comparison.
        QList<QelObject *> handed;
        // The window outlives the case: the receiver goes before the list.
        QObject receiver;
        connect(f->window.get(), &QelHomePage::selectdObjectFromInventory, &receiver,
                [&handed](QelObject *object) { handed << object; });
        QTableWidget *table = f->ui()->GeometryTable;
        // The pointer is where the user clicks: the object's settings that
        // open meanwhile are not entered (entering them locks the tools).
        const QPoint at = table->visualItemRect(table->item(1, 0)).center();
        QCursor::setPos(table->viewport()->mapToGlobal(at));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(handed, QList<QelObject *>{tool});
        // With the selection tool nothing is handed over.
        InventoryWindow::Canvases()->SetCurrentTool(QEL_TOOLS_SELECT);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(0, 0)).center());
        // Still the one entry from the subtract tool: the click on Stage was an ordinary
        // selection.
        QCOMPARE(handed.size(), 1);
    }

    // ---------------------------------------------------------------- renames

    void inPlaceRename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // An expected message is its kind number, text and title joined by blanks, the form the
        // case builds from the messages shown. An empty list means that no message may appear.
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("new name") << "  Main stage " << "Main stage" << QStringList();
        QTest::newRow("taken name") << "Riser" << "Stage"
                                    << QStringList{QStringLiteral("2 Geometry name Riser is already exists ERROR")};
        // A name of nothing but blanks is refused silently, unlike a taken one: the old name comes
        // back and no message is shown.
        QTest::newRow("blanks only") << "   " << "Stage" << QStringList();
        QTest::newRow("same name") << "Stage" << "Stage" << QStringList();
    }

    void inPlaceRename()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        f->Venue(QEL_CUBOID, QStringLiteral("Riser"), nullptr);
        QTableWidget *table = f->ui()->GeometryTable;
        // The spy is made after both objects have been listed, so it counts only the changes the
        // rename itself causes.
        QSignalSpy changes(table, &QTableWidget::itemChanged);
        InventoryWindow::RenameInPlace(table, 0, typed);
        QCOMPARE(table->item(0, 0)->text(), shown);
        QCOMPARE(stage->GetName(), shown);
        // The object must be found under the name now shown. With the size still 2, an accepted
        // rename has moved the entry to the new key and left none behind under the old one.
        QCOMPARE(f->project->geometryObjects.value(shown), stage);
        QCOMPARE(f->project->geometryObjects.size(), 2);
        QStringList got;
        for (const QelShownMessage &m : f->shown)
            got << QString::number(m.kind) + QLatin1Char(' ') + m.text + QLatin1Char(' ') + m.title;
        QCOMPARE(got, messages);
        // This applies to the "taken name" and "blanks only" rows. The first change is the typed
        // text, the second the old name being written back.
        if (shown == QLatin1String("Stage") && typed != QLatin1String("Stage")) {
            // The name put back ran the handler a second time, which forgot
            // the remembered name.
            QCOMPARE(changes.count(), 2);
            QVERIFY(f->window->selectedGeometryName.isEmpty());
        }
    }

    void renameFromAnotherWindow()
    {
        // The two ways in take their names in opposite order: nameChanged gives the old name and
        // then the new one, OnGeometryNameUpdated the new name and then the one shown in the
        // table.
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        f->Venue(QEL_CUBOID, QStringLiteral("Riser"));
        QTableWidget *table = f->ui()->GeometryTable;
        // The advanced properties window names the old name first.
        emit f->window->advancedProperties->nameChanged(QStringLiteral("Stage"), QStringLiteral("Apron"));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Apron"));
        QCOMPARE(stage->GetName(), QStringLiteral("Apron"));
        QCOMPARE(f->project->geometryObjects.value(QStringLiteral("Apron")), stage);
        // A refused name from elsewhere is refused as in the table.
        f->window->OnGeometryNameUpdated(QStringLiteral("Riser"), QStringLiteral("Apron"));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Apron"));
        // One message so far, from the refused name. The count is still 1 at the end of the case,
        // which shows that the unknown row and the locked layer stay silent.
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown[0].text, QStringLiteral("Geometry name Riser is already exists"));
        QCOMPARE(f->shown[0].kind, QEL_MESSAGE_ERROR);
        // An error box carries its fixed title.
        QCOMPARE(f->shown[0].title, QStringLiteral("ERROR"));
        // A shown name no row has changes nothing.
        f->window->OnGeometryNameUpdated(QStringLiteral("Pit"), QStringLiteral("Nowhere"));
        QCOMPARE(InventoryWindow::Names(table), (QStringList{QStringLiteral("Apron"), QStringLiteral("Riser")}));
        // An object on a locked layer keeps its name, without a message.
        stage->GetLayer()->SetLockLayer(true);
        f->window->OnGeometryNameUpdated(QStringLiteral("Pit"), QStringLiteral("Apron"));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Apron"));
        QCOMPARE(stage->GetName(), QStringLiteral("Apron"));
        QCOMPARE(f->shown.size(), 1);
        // The remembered name is empty after a refusal for a locked layer too, so a later edit
        // does not start from a stale one.
        QVERIFY(f->window->selectedGeometryName.isEmpty());
    }

    // ---------------------------------------------------------------- layers

    void hidingALayerHidesItsRows()
    {
        Ui_QelHomePage *ui = f->ui();
        QelLayer *layer = f->NewLayer();
        const QString name = QString::fromStdString(layer->GetLayerName());
        // Stage goes on the new layer and Riser on none that is named, so the pair shows that only
        // rows of the layer being hidden are affected.
        f->Venue(QEL_CUBOID, QStringLiteral("Stage"), layer);
        f->Venue(QEL_CUBOID, QStringLiteral("Riser"));
        f->System(QStringLiteral("Column 1"), SystemKind::Column, layer);
        InventoryWindow::AddRow(ui->LoudSpeakerTable, QStringLiteral("Column 1"), QStringLiteral("Column"));
        // The processor table gets a row under the loudspeaker's name as well, because hiding the
        // layer has to reach each table that lists the system.
        InventoryWindow::AddRow(ui->SignalProcessorTable, QStringLiteral("Column 1"), QStringLiteral("Column"));
        QelObject *group = f->Group({f->Microphone(QStringLiteral("Mic A"), layer, 3.0),
                                     f->Microphone(QStringLiteral("Mic B"), layer, 4.0)},
                                    QStringLiteral("Mic group"));
        QVERIFY(group);
        QCOMPARE(group->GetPrimitiveType(), QEL_GROUPED_SYSTEM_OBJECT);

        layer->SetLayerVisibility(false, false, false, std::string());
        // The window is given only the layer's name and reads from the layer whether the rows are
        // to be shown or hidden, so the visibility has to be set before this call.
        f->window->ToggleItemVisibiltyInInventory(name);
        QVERIFY(ui->GeometryTable->isRowHidden(InventoryWindow::RowOf(ui->GeometryTable, QStringLiteral("Stage"))));
        QVERIFY(!ui->GeometryTable->isRowHidden(InventoryWindow::RowOf(ui->GeometryTable, QStringLiteral("Riser"))));
        QVERIFY(ui->LoudSpeakerTable->isRowHidden(0));
        QVERIFY(ui->SignalProcessorTable->isRowHidden(0));
        QVERIFY(ui->microPhonesTableWidget->isRowHidden(0));

        layer->SetLayerVisibility(true, false, false, std::string());
        f->window->ToggleItemVisibiltyInInventory(name);
        QVERIFY(!ui->GeometryTable->isRowHidden(InventoryWindow::RowOf(ui->GeometryTable, QStringLiteral("Stage"))));
        QVERIFY(!ui->LoudSpeakerTable->isRowHidden(0));
        QVERIFY(!ui->SignalProcessorTable->isRowHidden(0));
        QVERIFY(!ui->microPhonesTableWidget->isRowHidden(0));

        // A name that is no layer changes nothing.
        layer->SetLayerVisibility(false, false, false, std::string());
        f->window->ToggleItemVisibiltyInInventory(QStringLiteral("No such layer"));
        QVERIFY(!ui->LoudSpeakerTable->isRowHidden(0));
    }

    void systemWithoutActorStaysHidden()
    {
        Ui_QelHomePage *ui = f->ui();
        QelLayer *layer = f->NewLayer();
        const QString name = QString::fromStdString(layer->GetLayerName());
        // Filed on the layer, never drawn: no actor yet.
        auto *system = new QelSystemObject();
        system->SetName(QStringLiteral("Fill 1"));
        system->SetIsLoudspeaker(true);
        QelSystemLoudSpeakerArray *record = NewRecord(SystemKind::Single, QStringLiteral("Fill 1"));
        record->SetInventoryType(QEL_INVENTORY_TYPE_SINGLE);
        system->ConnectToLsArray(record);
        // Object and layer are linked in both directions: the object is told its layer, and the
        // layer gets the object into its list.
        system->SetLayer(layer);
        layer->InsertObject(system);
        InventoryWindow::AddRow(ui->LoudSpeakerTable, QStringLiteral("Fill 1"), QStringLiteral("Single"));
        // The layer is visible, so the call below would show the row if the system had an actor.
        // It starts out hidden to make that difference visible.
        ui->LoudSpeakerTable->setRowHidden(0, true);
        f->window->ToggleItemVisibiltyInInventory(name);
        QVERIFY(ui->LoudSpeakerTable->isRowHidden(0));
        // Hiding needs no actor.
        ui->LoudSpeakerTable->setRowHidden(0, false);
        // Now the other way round: the row is in sight, the layer hidden, and the row has to go
        // although the system still has no actor.
        layer->SetLayerVisibility(false, false, false, std::string());
        f->window->ToggleItemVisibiltyInInventory(name);
        QVERIFY(ui->LoudSpeakerTable->isRowHidden(0));
    }

    void lockingALayerLocksItsNames()
    {
        Ui_QelHomePage *ui = f->ui();
        QelLayer *layer = f->NewLayer();
        const QString name = QString::fromStdString(layer->GetLayerName());
        f->Venue(QEL_CUBOID, QStringLiteral("Stage"), layer);
        f->Venue(QEL_CUBOID, QStringLiteral("Riser"));
        f->System(QStringLiteral("Main L"), SystemKind::Flown, layer);
        InventoryWindow::AddRow(ui->LoudSpeakerTable, QStringLiteral("Main L"), QStringLiteral("Flown"));
        QelObject *group = f->Group({f->Microphone(QStringLiteral("Mic A"), layer, 3.0),
                                     f->Microphone(QStringLiteral("Mic B"), layer, 4.0)},
                                    QStringLiteral("Mic group"));
        QVERIFY(group);
        // The express-settings selector offers them, each known by name and kind
        // (the group's row and entry came with its drawing).
        f->window->AddInventorytoExpressSettings(QStringLiteral("Main L"), QEL_INVENTORY_TYPE_FLOWN);
        // The entries can be disabled one by one only through the items of a QStandardItemModel.
        // The cast gives null for another kind of model, which the next check catches.
        auto *selector = qobject_cast<QStandardItemModel *>(ui->comboBoxSwitch->model());
        QVERIFY(selector);
        const QelInventoryRecorder *recorder = f->project->getInventoryRecorder();
        const int mainEntry = recorder->GetComboBoxIndexOfInventory(QStringLiteral("Main L"), QEL_INVENTORY_TYPE_FLOWN);
        const int groupEntry =
            recorder->GetComboBoxIndexOfInventory(QStringLiteral("Mic group"), QEL_INVENTORY_TYPE_GROUPED_MICROPHONES);
        // The entries are looked up by name and kind, and both must be found before their indexes
        // are used on the model.
        QVERIFY(mainEntry >= 0 && groupEntry >= 0);
        // The lock is judged by these two flags alone. Masking with them keeps other flags, such
        // as the one for selecting, out of the comparison.
        const Qt::ItemFlags both = Qt::ItemIsEditable | Qt::ItemIsEnabled;
        const auto nameFlags = [](QTableWidget *table, const QString &row) {
            return table->item(InventoryWindow::RowOf(table, row), 0)->flags();
        };
        // The spy starts after the rows were made, so that it counts nothing but what the lock
        // does to the geometry table.
        QSignalSpy geometryChanges(ui->GeometryTable, &QTableWidget::itemChanged);

        layer->SetLockLayer(true);
        f->window->ToggleItemSelectionInInventory(name);
        QCOMPARE(nameFlags(ui->GeometryTable, QStringLiteral("Stage")) & both, Qt::ItemFlags());
        QCOMPARE(nameFlags(ui->GeometryTable, QStringLiteral("Riser")) & both, both);
        QCOMPARE(nameFlags(ui->LoudSpeakerTable, QStringLiteral("Main L")) & both, Qt::ItemFlags());
        QCOMPARE(nameFlags(ui->microPhonesTableWidget, QStringLiteral("Mic group")) & both, Qt::ItemFlags());
        QCOMPARE(selector->item(mainEntry)->flags(), Qt::NoItemFlags);
        QCOMPARE(selector->item(groupEntry)->flags(), Qt::NoItemFlags);
        // Changing an item's flags normally emits itemChanged, the same signal an edit of a name
        // causes. Locking must keep it quiet, or it would pass for a rename.
        QCOMPARE(geometryChanges.count(), 0);
        // A locked name cannot be opened for editing.
        const QRect cell = ui->GeometryTable->visualItemRect(ui->GeometryTable->item(0, 0));
        QTest::mouseDClick(ui->GeometryTable->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        // The editor for a cell is a QLineEdit under the viewport. Either there is none, or one
        // left over from before is not visible.
        QVERIFY(!ui->GeometryTable->viewport()->findChild<QLineEdit *>()
                || !ui->GeometryTable->viewport()->findChild<QLineEdit *>()->isVisible());

        layer->SetLockLayer(false);
        f->window->ToggleItemSelectionInInventory(name);
        QCOMPARE(nameFlags(ui->GeometryTable, QStringLiteral("Stage")) & both, both);
        QCOMPARE(nameFlags(ui->LoudSpeakerTable, QStringLiteral("Main L")) & both, both);
        QCOMPARE(nameFlags(ui->microPhonesTableWidget, QStringLiteral("Mic group")) & both, both);
        // An unlocked entry can be chosen again but not edited: the selector gets back the flags
        // for selecting and enabling, unlike the table names, which become editable too.
        QCOMPARE(selector->item(mainEntry)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QCOMPARE(selector->item(groupEntry)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }

    // The walks take the layer's list: a walk of the layer's stored cursor
    // under way elsewhere goes on where it was.
    void layerWalksLeaveTheStoredCursorAlone()
    {
        QelLayer *layer = f->FirstLayer();
        for (const char *name : {"A", "B", "C"})
            f->Venue(QEL_CUBOID, QLatin1String(name));
        // The list is copied before the walks, so the order to compare with does not depend on the
        // cursor under test.
        const std::vector<QelObject *> order = layer->GetObjectList();
        // Puts the layer's stored cursor on the first object, as a walk under way elsewhere would
        // have done.
        QCOMPARE(layer->GetFirstObject(), order[0]);
        f->window->ToggleItemVisibiltyInInventory(QStringLiteral("Layer 0"));
        f->window->ToggleItemSelectionInInventory(QStringLiteral("Layer 0"));
        // The next object is still the second one after both walks. A walk that used the stored
        // cursor would have moved it on to the end of the list.
        QCOMPARE(layer->GetNextObject(), order[1]);
        QCOMPARE(layer->GetNextObject(), order[2]);
    }
};

// Provides main with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindowInventory)
#include "tst_main_window_inventory.moc"
