// The point tables of a free drawing or multilevel visual aid, driven in the
// properties tab and the advanced-properties window together as a user
// drives them: the cell contract of each table, rows inserted and deleted
// from either window with labels and "Row" properties renumbered in both, a
// typed edit reaching the matching cell of the other table without coming
// back, fills from the main window (a trailing incomplete triple, six
// significant digits, the drawing operations), the three refusals with their
// texts and the focus they leave, a drawing applied in centimetres reaching
// the object in metres, a visual aid shown in millimetres and handed on, and
// the Tab cycle through the last row. Messages are answered by the hook.
#include "tests/Panels/PanelDriving.h"
#include "tests/Project/InsertionFixture.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelPropertiesTab.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVector3D>

#include <vtkNew.h>
#include <vtkPoints.h>

#include <memory>
#include <vector>

using Points = QList<QVector3D>;

namespace {

// Row i (0-based) of the fills: every value tells its row and column.
QVector3D P(int number)
{
    return QVector3D(float(number), float(10 * number), float(100 * number));
}

Points FirstRows(int count)
{
    Points points;
    for (int i = 1; i <= count; ++i)
        points << P(i);
    return points;
}

std::vector<float> Flat(const Points &points)
{
    std::vector<float> xyz;
    for (const QVector3D &p : points)
        xyz.insert(xyz.end(), {p.x(), p.y(), p.z()});
    return xyz;
}

QelCustomDoubleSpinBox *Field(const QTableWidget *table, int row, int column)
{
    QWidget *frame = table->cellWidget(row, column);
    return frame ? frame->findChild<QelCustomDoubleSpinBox *>() : nullptr;
}

Points Shown(const QTableWidget *table)
{
    Points points;
    for (int row = 0; row < table->rowCount(); ++row) {
        QelCustomDoubleSpinBox *x = Field(table, row, 1);
        QelCustomDoubleSpinBox *y = Field(table, row, 2);
        QelCustomDoubleSpinBox *z = Field(table, row, 3);
        if (!x || !y || !z)
            return {};
        points << QVector3D(float(x->value()), float(y->value()), float(z->value()));
    }
    return points;
}

// Labels "P1".. and every field's "Row" and "Column": the first fault as text.
QString NumberingFault(const QTableWidget *table)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *label = table->item(row, 0);
        if (!label || label->text() != QStringLiteral("P%1").arg(row + 1))
            return QStringLiteral("label of row %1: %2").arg(row).arg(label ? label->text() : QStringLiteral("none"));
        for (int column = 1; column <= 3; ++column) {
            QelCustomDoubleSpinBox *field = Field(table, row, column);
            if (!field)
                return QStringLiteral("no field at %1,%2").arg(row).arg(column);
            if (field->property("Row").toInt() != row || field->property("Column").toInt() != column)
                return QStringLiteral("field at %1,%2 says %3,%4")
                    .arg(row)
                    .arg(column)
                    .arg(field->property("Row").toInt())
                    .arg(field->property("Column").toInt());
        }
    }
    return QString();
}

QList<int> SelectedRows(const QTableWidget *table)
{
    QList<int> rows;
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

std::vector<float> DrawingPoints(QelFreeDraw *drawing)
{
    std::vector<float> out;
    drawing->GetPoints(out);
    return out;
}

} // namespace

class TestPointTables : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    std::unique_ptr<QelAdvancedProperties> advanced;
    std::unique_ptr<QelPropertiesTab> tab;

    QWidget *Window(const QString &window) const
    {
        return window == QLatin1String("tab") ? static_cast<QWidget *>(tab.get()) : advanced.get();
    }
    QTableWidget *Table(const QString &window) const
    {
        return Window(window)->findChild<QTableWidget *>(QStringLiteral("freeDrawGeometryTable"));
    }
    QTableWidget *TabTable() const { return Table(QStringLiteral("tab")); }
    QTableWidget *AdvancedTable() const { return Table(QStringLiteral("advanced")); }
    QPushButton *Button(const QString &window, const char *tabName, const char *advancedName) const
    {
        return Window(window)->findChild<QPushButton *>(
            QString::fromLatin1(window == QLatin1String("tab") ? tabName : advancedName));
    }
    QPushButton *AddButton(const QString &window) const
    {
        return Button(window, "insertElementGeometry", "add");
    }
    QPushButton *DelButton(const QString &window) const
    {
        return Button(window, "deleteElementGeometry", "deleteElementGeometry");
    }
    QPushButton *ApplyButton(const QString &window) const { return Button(window, "applyFreeDraw", "applyFreeDraw"); }
    int Current(const QString &window) const
    {
        return window == QLatin1String("tab") ? tab->GetCurrentFreeDrawRow() : advanced->GetCurrentFreeDrawRow();
    }

    // The main window's fill of both tables.
    void Fill(const Points &points)
    {
        std::vector<float> xyz = Flat(points);
        tab->ReplaceFreeDrawTableWithPoints(xyz);
        advanced->replaceFreeDrawTableWithPoints(xyz);
    }

    void ClickRow(const QString &window, int row)
    {
        QTableWidget *table = Table(window);
        const QRect cell = table->visualItemRect(table->item(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    void Activate(QWidget *window)
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // An open drawing of those points (metres), picked and shown in the
    // advanced window as the main window shows a selected drawing.
    QelFreeDraw *ShownDrawing(const std::vector<float> &xyz)
    {
        if (!f->project->AddPrimitive(0.0, 0.0, 0.0, QEL_FREE_DRAW, std::string()))
            return nullptr;
        QelFreeDraw *drawing = f->project->getCurFreeDrawObject();
        if (!drawing)
            return nullptr;
        f->project->AddPointToFreeDrawObject(xyz, false, true);
        f->project->setCurFreeDrawObject(nullptr);
        f->project->setPickedIdList({drawing->GetObjectGUID()});
        advanced->Synch();
        advanced->AddToModelSpace(drawing);
        ShowTabTable();
        return drawing;
    }

    // The tab's layout for a drawing, with its section shown as while the
    // user draws (the tab hides it for a drawing merely selected).
    void ShowTabTable()
    {
        tab->EnableFieldsForPrimitive(QEL_FREE_DRAW);
        tab->ShowPropertiesWidget(true);
    }

private slots:
    void init()
    {
        f.reset(new InsertionFixture);
        advanced.reset(new QelAdvancedProperties);
        tab.reset(new QelPropertiesTab);
        tab->SetAdvancedProperties(advanced.get());
        advanced->SetPrimitivePropertyTab(tab.get());
        ShowTabTable();
        advanced->setPrimitiveType(QEL_FREE_DRAW);
        tab->move(0, 0);
        tab->resize(182, 1000);
        advanced->move(220, 0);
        advanced->resize(900, 900);
        tab->show();
        advanced->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        QVERIFY(QTest::qWaitForWindowExposed(advanced.get()));
    }

    void cleanup()
    {
        tab.reset();
        advanced.reset();
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
    }

    // What every row of either table is made of, and how the two differ.
    void cellContract()
    {
        Fill(FirstRows(5));
        for (const QString &window : {QStringLiteral("tab"), QStringLiteral("advanced")}) {
            QTableWidget *table = Table(window);
            const bool inTab = window == QLatin1String("tab");
            QCOMPARE(table->rowCount(), 5);
            QCOMPARE(NumberingFault(table), QString());
            const QTableWidgetItem *label = table->item(3, 0);
            QCOMPARE(label->text(), QStringLiteral("P4"));
            QCOMPARE(label->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
            QVERIFY(label->flags() & Qt::ItemIsSelectable);
            QVERIFY(!(label->flags() & Qt::ItemIsEditable));
            for (int column = 1; column <= 3; ++column) {
                QWidget *frame = table->cellWidget(3, column);
                QCOMPARE(frame->minimumHeight(), 29);
                QCOMPARE(frame->maximumHeight(), 29);
                QCOMPARE(frame->minimumWidth(), inTab ? 40 : 42);
                QCOMPARE(frame->maximumWidth(), inTab ? 40 : 5000);
                QCOMPARE(frame->layout()->contentsMargins(), QMargins(2, 2, 2, 2));
                QelCustomDoubleSpinBox *field = Field(table, 3, column);
                QCOMPARE(field->minimum(), -99999.99);
                QCOMPARE(field->maximum(), 99999.99);
                QCOMPARE(field->singleStep(), 1.0);
                QCOMPARE(field->alignment(), Qt::AlignCenter);
                QVERIFY(!field->keyboardTracking());
                QVERIFY(field->styleSheet().contains(
                    QLatin1String("QDoubleSpinBox::up-button{border:none;width:0px;height:0px;}"
                                  "QDoubleSpinBox::down-button{border:none;width:0px;height:0px;}")));
                QVERIFY(field->styleSheet().contains(QLatin1String("background-color:#222222")));
                QVERIFY(field->isVisible());
                QCOMPARE(field->value(), double(P(4)[column - 1]));
            }
            QHeaderView *header = table->horizontalHeader();
            if (inTab) {
                QVERIFY(!header->isVisible());
                QCOMPARE(header->sectionSize(0), 32);
                for (int column = 1; column <= 3; ++column)
                    QCOMPARE(header->sectionSize(column), 41);
            } else {
                QVERIFY(header->isVisible());
                for (int column = 0; column <= 3; ++column)
                    QCOMPARE(header->sectionResizeMode(column), QHeaderView::Stretch);
            }
        }
        QCOMPARE(AddButton(QStringLiteral("tab"))->text(), QStringLiteral("Add"));
        QCOMPARE(DelButton(QStringLiteral("tab"))->text(), QStringLiteral("Del"));
        ClickRow(QStringLiteral("tab"), 1);
        SaveWidgetPicture(tab.get(), QStringLiteral("point-table-tab"));
        SaveWidgetPicture(advanced.get(), QStringLiteral("point-table-advanced"));
    }

    void insertAndDelete_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("clicked"); // -1: rows built without a current row
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("add");
        QTest::addColumn<Points>("expected");
        QTest::addColumn<int>("current");
        const QVector3D zero;
        const QString tabWindow = QStringLiteral("tab");
        const QString advancedWindow = QStringLiteral("advanced");
        for (const QString &window : {tabWindow, advancedWindow}) {
            QTest::addRow("add after P2 of five, %s", qPrintable(window))
                << 5 << 1 << window << true << Points{P(1), P(2), zero, P(3), P(4), P(5)} << 2;
            QTest::addRow("del P2 of four, %s", qPrintable(window))
                << 4 << 1 << window << false << Points{P(1), P(3), P(4)} << 1;
        }
        QTest::newRow("add after the last row") << 3 << 2 << advancedWindow << true
                                                << Points{P(1), P(2), P(3), zero} << 3;
        QTest::newRow("add without a current row") << 2 << -1 << tabWindow << true << Points{zero, P(1), P(2)} << 0;
        QTest::newRow("add to an empty table") << 0 << -1 << tabWindow << true << Points{zero} << 0;
        QTest::newRow("del the last of four") << 4 << 3 << advancedWindow << false << Points{P(1), P(2), P(3)} << 2;
        QTest::newRow("del the first of three") << 3 << 0 << tabWindow << false << Points{P(2), P(3)} << 0;
        QTest::newRow("del refused with two rows") << 2 << 0 << tabWindow << false << Points{P(1), P(2)} << 0;
        QTest::newRow("del refused without a current row")
            << 3 << -1 << advancedWindow << false << Points{P(1), P(2), P(3)} << -1;
    }

    // The user picks a row in one window and presses Add or Del there: both
    // tables change alike, with labels and "Row" right below the change.
    void insertAndDelete()
    {
        QFETCH(int, rows);
        QFETCH(int, clicked);
        QFETCH(QString, window);
        QFETCH(bool, add);
        QFETCH(Points, expected);
        QFETCH(int, current);
        if (clicked < 0) {
            tab->ClearFreedrawPoints(false, 0, 0, 0);
            advanced->ClearFreedrawPoints(false, 0, 0, 0);
            for (int i = 1; i <= rows; ++i) {
                float values[3] = {P(i).x(), P(i).y(), P(i).z()};
                tab->InsertRow(values, -1);
                advanced->InsertRow(values, -1);
            }
            QCOMPARE(tab->GetCurrentFreeDrawRow(), -1);
        } else {
            Fill(FirstRows(rows));
            ClickRow(window, clicked);
        }
        QTest::mouseClick(add ? AddButton(window) : DelButton(window), Qt::LeftButton);

        for (const QString &other : {QStringLiteral("tab"), QStringLiteral("advanced")}) {
            QTableWidget *table = Table(other);
            QCOMPARE(Shown(table), expected);
            QCOMPARE(NumberingFault(table), QString());
            QCOMPARE(Current(other), current);
            QCOMPARE(SelectedRows(table), current >= 0 ? QList<int>{current} : QList<int>());
        }
    }

    void editReachesMatchingCell_data()
    {
        QTest::addColumn<QString>("typedIn");
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("column");
        QTest::newRow("x in the tab") << "tab" << "advanced" << 1;
        QTest::newRow("z in the advanced window") << "advanced" << "tab" << 3;
    }

    // After an insert after P2 of five, the former P3 is P4 in both tables: a
    // value typed there reaches P4 of the other table, set there quietly.
    void editReachesMatchingCell()
    {
        QFETCH(QString, typedIn);
        QFETCH(QString, other);
        QFETCH(int, column);
        Fill(FirstRows(5));
        ClickRow(QStringLiteral("tab"), 1);
        QTest::mouseClick(AddButton(QStringLiteral("tab")), Qt::LeftButton);

        Activate(Window(typedIn));
        QelCustomDoubleSpinBox *typed = Field(Table(typedIn), 3, column);
        QelCustomDoubleSpinBox *mirror = Field(Table(other), 3, column);
        QSignalSpy typedSpy(typed, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
        QSignalSpy mirrorSpy(mirror, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
        CommitTyped(typed, QStringLiteral("7.25"));

        QCOMPARE(typedSpy.count(), 1);
        QCOMPARE(mirror->value(), 7.25);
        QCOMPARE(mirrorSpy.count(), 0);
        Points expected{P(1), P(2), QVector3D(), P(3), P(4), P(5)};
        expected[3][column - 1] = 7.25f;
        QCOMPARE(Shown(TabTable()), expected);
        QCOMPARE(Shown(AdvancedTable()), expected);
        QVERIFY(f->shown.isEmpty());
    }

    // A value typed and left open in a cell of the tab's table: the tab closed
    // takes it as the cell loses the focus, and the matching cell of the
    // advanced window follows; the tab destroyed while shown (its owner gone)
    // lets it go, and nothing reaches the half-destroyed tab.
    void openCellEditAtTheEnd_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::addColumn<double>("mirrored");
        QTest::newRow("destroyed") << true << double(P(2).y());
        QTest::newRow("closed") << false << 7.25;
    }

    void openCellEditAtTheEnd()
    {
        QFETCH(bool, destroyed);
        QFETCH(double, mirrored);
        Fill(FirstRows(5));
        Activate(tab.get());
        QelCustomDoubleSpinBox *mirror = Field(AdvancedTable(), 1, 2);
        QCOMPARE(mirror->value(), double(P(2).y()));
        TypeLeftOpen(Field(TabTable(), 1, 2), QStringLiteral("7.25"));
        QCOMPARE(mirror->value(), double(P(2).y()));
        if (destroyed)
            tab.reset();
        else
            tab->close();
        QCOMPARE(mirror->value(), mirrored);
    }

    // Ten floats are three points and a stray value; the fill leaves the last
    // row current and nothing selected.
    void trailingIncompleteTriple()
    {
        ClickRow(QStringLiteral("tab"), 0);
        std::vector<float> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        tab->ReplaceFreeDrawTableWithPoints(ten);
        advanced->replaceFreeDrawTableWithPoints(ten);
        const Points three{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
        for (const QString &window : {QStringLiteral("tab"), QStringLiteral("advanced")}) {
            QCOMPARE(Shown(Table(window)), three);
            QCOMPARE(NumberingFault(Table(window)), QString());
            QCOMPARE(Current(window), 2);
            QVERIFY(SelectedRows(Table(window)).isEmpty());
        }
    }

    void sixSignificantDigits_data()
    {
        QTest::addColumn<double>("entered");
        QTest::addColumn<double>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("five digits before the point") << 12345.678 << 12345.7 << "12345.700";
        QTest::newRow("negative") << -98765.4321 << -98765.4 << "-98765.400";
        QTest::newRow("small") << 2.5 << 2.5 << "2.500";
        // Six digits round the range end up; the field keeps it in range.
        QTest::newRow("the range end") << 99999.99 << 99999.99 << "99999.990";
    }

    // Values that enter a cell, from a fill or from a drawing's click, keep
    // six significant digits (metres show three decimals).
    void sixSignificantDigits()
    {
        QFETCH(double, entered);
        QFETCH(double, shown);
        QFETCH(QString, text);
        float values[3] = {float(entered), 0.0f, float(entered)};
        tab->ClearFreedrawPoints(false, 0, 0, 0);
        advanced->ClearFreedrawPoints(false, 0, 0, 0);
        tab->InsertRow(values, -1);
        advanced->InsertRow(values, -1);
        tab->AddPointInFreedrawTable(0.0, entered, 0.0);
        for (QTableWidget *table : {TabTable(), AdvancedTable()}) {
            QCOMPARE(Field(table, 0, 1)->value(), shown);
            QCOMPARE(Field(table, 0, 1)->text(), text);
            QCOMPARE(Field(table, 0, 3)->value(), shown);
        }
        QCOMPARE(Field(TabTable(), 1, 2)->value(), shown);
        QCOMPARE(Field(TabTable(), 1, 2)->text(), text);
    }

    void refusals_data()
    {
        QTest::addColumn<Points>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focusRow"); // -1: the Apply button keeps it
        QTest::newRow("P3 outside") << Points{{0, 0, 0}, {1, 0, 0}, {600, 0, 0}}
                                    << "P3point is outside Model View Axis Limits" << 2;
        QTest::newRow("P1 outside below") << Points{{0, 0, -501}, {1, 0, 0}}
                                          << "P1point is outside Model View Axis Limits" << 0;
        QTest::newRow("P1 and P3 equal") << Points{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}
                                         << "Duplicate points exist in P1 and P3" << -1;
        QTest::newRow("a duplicate before a point outside") << Points{{1, 2, 3}, {1, 2, 3}, {600, 0, 0}}
                                                            << "Duplicate points exist in P1 and P2" << -1;
    }

    // Apply refuses a table with a point outside the venue or two equal
    // points: one warning, the drawing and both tables as they were.
    void refusals()
    {
        QFETCH(Points, rows);
        QFETCH(QString, message);
        QFETCH(int, focusRow);
        const std::vector<float> outline{0, 0, 0, 2, 0, 0, 2, 3, 0};
        QelFreeDraw *drawing = ShownDrawing(outline);
        QVERIFY(drawing);
        const std::vector<float> before = DrawingPoints(drawing);
        const int undo = f->UndoCount();
        Fill(rows);
        Activate(tab.get());
        QTest::mouseClick(ApplyButton(QStringLiteral("tab")), Qt::LeftButton);

        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().kind, QEL_MESSAGE_WARNING);
        QCOMPARE(f->shown.first().text, message);
        QCOMPARE(f->shown.first().title, QStringLiteral("WARNING"));
        QCOMPARE(DrawingPoints(drawing), before);
        QCOMPARE(f->UndoCount(), undo);
        QCOMPARE(Shown(TabTable()), rows);
        QCOMPARE(Shown(AdvancedTable()), rows);
        QWidget *focus = QApplication::focusWidget();
        if (focusRow < 0)
            QCOMPARE(focus, static_cast<QWidget *>(ApplyButton(QStringLiteral("tab"))));
        else
            QCOMPARE(focus, static_cast<QWidget *>(Field(TabTable(), focusRow, 1)));
    }

    void appliedInCentimetres_data()
    {
        QTest::addColumn<QString>("typedIn");
        QTest::addColumn<QString>("appliedFrom");
        QTest::newRow("typed and applied in the tab") << "tab" << "tab";
        QTest::newRow("typed in the advanced window, applied in the tab") << "advanced" << "tab";
        QTest::newRow("typed in the tab, applied in the advanced window") << "tab" << "advanced";
    }

    // With the display unit centimetres, P1 typed as (100, 0, 0) reaches the
    // drawing as (1, 0, 0) m, as one undoable step, and the advanced window
    // shows the drawing again.
    void appliedInCentimetres()
    {
        QFETCH(QString, typedIn);
        QFETCH(QString, appliedFrom);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 1);
        QelFreeDraw *drawing = ShownDrawing({0, 0, 0, 2, 0, 0, 2, 3, 0});
        QVERIFY(drawing);
        Fill(Points{{0, 0, 0}, {200, 0, 0}, {200, 300, 0}});
        const int undo = f->UndoCount();

        Activate(Window(typedIn));
        CommitTyped(Field(Table(typedIn), 0, 1), QStringLiteral("100"));
        QCOMPARE(Field(TabTable(), 0, 1)->value(), 100.0);
        QCOMPARE(Field(AdvancedTable(), 0, 1)->value(), 100.0);
        // Nothing reaches the drawing before Apply.
        QCOMPARE(DrawingPoints(drawing), (std::vector<float>{0, 0, 0, 2, 0, 0, 2, 3, 0}));

        Activate(Window(appliedFrom));
        QTest::mouseClick(ApplyButton(appliedFrom), Qt::LeftButton);
        QVERIFY2(f->shown.isEmpty(), f->shown.isEmpty() ? "" : qPrintable(f->shown.first().text));
        const std::vector<float> after = DrawingPoints(drawing);
        const std::vector<float> expected{1, 0, 0, 2, 0, 0, 2, 3, 0};
        QCOMPARE(after.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(qAbs(after[i] - expected[i]) < 1e-6f, qPrintable(QString::number(i)));
        QCOMPARE(f->UndoCount(), undo + 1);
        QCOMPARE(advanced->GetCurFocusObject(), static_cast<QelObject *>(drawing));
    }

    // A visual aid keeps metres; with the display unit millimetres its rows
    // show distance and width times 1000 and the elevation as it is, under
    // the visual aid's captions and without x and y rotation; Apply hands
    // the rows on as shown, with the name and the turn about z.
    void visualAidInMillimetres()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        QelFreeDraw *aid = ShownDrawing({0, 0, 0, 2, 0, 0, 2, 3, 0});
        QVERIFY(aid);
        aid->setIsMultiLevelVA(true);
        aid->setMLVApoints(10, 5, 2);
        aid->setMLVApoints(20, 0, 3.5);
        aid->GetPrimitiveProperties()->setRotZ(30.0f);
        advanced->Synch();
        advanced->AddToModelSpace(aid);
        ShowTabTable();
        const QString name = aid->GetName();
        QVERIFY(!name.isEmpty());
        advanced->ReplaceMultiLevelTableWithPoints(name);
        tab->ReplaceFreeDrawTableWithMLVAidPoints(name);

        const Points rows{{10000, 5, 2000}, {20000, 0, 3500}};
        for (const QString &window : {QStringLiteral("tab"), QStringLiteral("advanced")}) {
            QCOMPARE(Shown(Table(window)), rows);
            QCOMPARE(Current(window), 1);
        }
        QCOMPARE(tab->findChild<QLabel *>(QStringLiteral("label_14"))->text(), QStringLiteral("D (mm)"));
        QCOMPARE(tab->findChild<QLabel *>(QStringLiteral("label_16"))->text(), QStringLiteral("E (\u00b0)"));
        QCOMPARE(tab->findChild<QLabel *>(QStringLiteral("label_18"))->text(), QStringLiteral("W (mm)"));
        QStringList headers;
        for (int column = 0; column < 4; ++column)
            headers << AdvancedTable()->horizontalHeaderItem(column)->text();
        QCOMPARE(headers, (QStringList{QString(), "Distance (mm)", QStringLiteral("Elevation (\u00b0)"), "Width (mm)"}));
        bool titled = false;
        for (QLabel *label : advanced->findChildren<QLabel *>(QStringLiteral("label_12")))
            titled = titled || label->text() == QLatin1String("Multi Level Visual Aid Properties");
        QVERIFY(titled);
        for (const char *hidden : {"label_7", "label_8", "lineEditXRot", "lineEditYRot"})
            QVERIFY2(tab->findChild<QWidget *>(QString::fromLatin1(hidden))->isHidden(), hidden);
        for (const char *hidden : {"label_10", "roll", "label_9", "tilt", "DimensionWidgetTable"})
            QVERIFY2(advanced->findChild<QWidget *>(QString::fromLatin1(hidden))->isHidden(), hidden);
        SaveWidgetPicture(tab.get(), QStringLiteral("visual-aid-tab"));
        SaveWidgetPicture(advanced.get(), QStringLiteral("visual-aid-advanced"));

        QSignalSpy handed(advanced.get(), &QelAdvancedProperties::getMLTablepoints);
        for (const QString &window : {QStringLiteral("advanced"), QStringLiteral("tab")}) {
            Activate(Window(window));
            QTest::mouseClick(ApplyButton(window), Qt::LeftButton);
        }
        QCOMPARE(handed.count(), 2);
        for (const QList<QVariant> &arguments : qAsConst(handed)) {
            QCOMPARE(arguments.at(0).value<QList<double>>(), (QList<double>{10000, 5, 2000, 20000, 0, 3500}));
            QCOMPARE(arguments.at(1).toString(), name);
            QCOMPARE(arguments.at(2).toDouble(), 30.0);
        }
        QVERIFY(f->shown.isEmpty());
        // The aid's rows never reach it as drawing points.
        QCOMPARE(DrawingPoints(aid), (std::vector<float>{0, 0, 0, 2, 0, 0, 2, 3, 0}));

        // A drawing's points bring the free drawing's captions back.
        vtkNew<vtkPoints> points;
        points->InsertNextPoint(1, 2, 3);
        points->InsertNextPoint(4, 5, 6);
        tab->ReplaceFreeDrawTableWithPoints(points);
        advanced->ReplaceFreeDrawTableWithPoints(points);
        QCOMPARE(tab->findChild<QLabel *>(QStringLiteral("label_14"))->text(), QStringLiteral("X"));
        QCOMPARE(AdvancedTable()->horizontalHeaderItem(3)->text(), QStringLiteral("Z"));
        QCOMPARE(Shown(TabTable()), (Points{{1, 2, 3}, {4, 5, 6}}));
        QCOMPARE(Shown(AdvancedTable()), (Points{{1, 2, 3}, {4, 5, 6}}));
    }

    // Equal rows of a visual aid are refused by the advanced window: nothing
    // is handed on and the focus stays on Apply. An unknown name shows nothing.
    void visualAidDuplicateRefused()
    {
        QelFreeDraw *aid = ShownDrawing({0, 0, 0, 2, 0, 0, 2, 3, 0});
        QVERIFY(aid);
        aid->setIsMultiLevelVA(true);
        for (int i = 0; i < 2; ++i) {
            aid->setMLVApoints(10, 5, 2);
            aid->setMLVApoints(20, 0, 3);
        }
        advanced->ReplaceMultiLevelTableWithPoints(aid->GetName());
        QCOMPARE(AdvancedTable()->rowCount(), 4);
        QSignalSpy handed(advanced.get(), &QelAdvancedProperties::getMLTablepoints);
        Activate(advanced.get());
        QTest::mouseClick(ApplyButton(QStringLiteral("advanced")), Qt::LeftButton);
        QCOMPARE(handed.count(), 0);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().kind, QEL_MESSAGE_WARNING);
        QCOMPARE(f->shown.first().text, QStringLiteral("Duplicate points exist in Point 1 and Point 3"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ApplyButton(QStringLiteral("advanced"))));

        advanced->ReplaceMultiLevelTableWithPoints(QStringLiteral("no such aid"));
        QCOMPARE(AdvancedTable()->rowCount(), 0);
        QCOMPARE(advanced->GetCurrentFreeDrawRow(), -1);
    }

    // Without an object shown in the advanced window neither Apply checks or
    // writes anything.
    void applyWithoutShownObject()
    {
        Fill(Points{{0, 0, 0}, {0, 0, 0}, {900, 0, 0}});
        for (const QString &window : {QStringLiteral("tab"), QStringLiteral("advanced")}) {
            Activate(Window(window));
            QTest::mouseClick(ApplyButton(window), Qt::LeftButton);
        }
        QVERIFY(f->shown.isEmpty());
        QCOMPARE(f->UndoCount(), 0);
    }

    void tooFewRowsLeaveDrawing_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("emptied table") << 0;
        QTest::newRow("one row") << 1;
    }

    // A table the main window emptied, or left with one point, is no
    // outline: Apply leaves the drawing and the undo history alone.
    void tooFewRowsLeaveDrawing()
    {
        QFETCH(int, rows);
        QelFreeDraw *drawing = ShownDrawing({0, 0, 0, 2, 0, 0, 2, 3, 0});
        QVERIFY(drawing);
        const std::vector<float> before = DrawingPoints(drawing);
        const int undo = f->UndoCount();
        tab->ClearFreedrawPoints(rows > 0, 1, 1, 0);
        advanced->ClearFreedrawPoints(rows > 0, 1, 1, 0);
        QCOMPARE(TabTable()->rowCount(), rows);
        Activate(tab.get());
        QTest::mouseClick(ApplyButton(QStringLiteral("tab")), Qt::LeftButton);
        QCOMPARE(DrawingPoints(drawing), before);
        QCOMPARE(f->UndoCount(), undo);
        QVERIFY(f->shown.isEmpty());
    }

    void tabCycleThroughLastRow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("tab") << "tab";
        QTest::newRow("advanced") << "advanced";
    }

    // Tab on the last row's Z cell wraps to P1's X cell, also after a row was
    // added at the end (the watch moves with the last row).
    void tabCycleThroughLastRow()
    {
        QFETCH(QString, window);
        QVERIFY(ShownDrawing({0, 0, 0, 2, 0, 0, 2, 3, 0}));
        Fill(FirstRows(3));
        ClickRow(window, 2);
        QTest::mouseClick(AddButton(window), Qt::LeftButton);
        QTableWidget *table = Table(window);
        QCOMPARE(table->rowCount(), 4);
        Activate(Window(window));
        // The former last row is watched no more: no wrap from there.
        QelCustomDoubleSpinBox *former = Field(table, 2, 3);
        former->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(former));
        PressTabKey();
        QVERIFY(QApplication::focusWidget() != Field(table, 0, 1));

        QelCustomDoubleSpinBox *last = Field(table, 3, 3);
        last->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(last));
        PressTabKey();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Field(table, 0, 1)));
    }

    // The main window's operations while the user draws, on the tab's table.
    void drawingOperations()
    {
        QTableWidget *table = TabTable();
        tab->ClearFreedrawPoints(true, 1, 2, 3);
        QCOMPARE(Shown(table), (Points{{1, 2, 3}}));
        QCOMPARE(tab->GetCurrentFreeDrawRow(), 0);
        tab->AddPointInFreedrawTable(4, 5, 6);
        QCOMPARE(tab->GetCurrentFreeDrawRow(), 1);

        // The point under the mouse: quietly.
        QSignalSpy quiet(Field(table, 1, 1), QOverload<double>::of(&QDoubleSpinBox::valueChanged));
        tab->UpdatePointInFreedrawTable(7, 8, 9);
        QCOMPARE(Shown(table), (Points{{1, 2, 3}, {7, 8, 9}}));
        QCOMPARE(quiet.count(), 0);
        // A row by number: with its signals.
        QSignalSpy loud(Field(table, 0, 2), QOverload<double>::of(&QDoubleSpinBox::valueChanged));
        tab->UpdatePointInFreedrawTable(1, 1, 1, 0);
        QCOMPARE(loud.count(), 1);

        tab->UpdatePointInFreeDrawTableAtRow(5, 5, 5, 7);
        QCOMPARE(Shown(table), (Points{{1, 1, 1}, {7, 8, 9}, {5, 5, 5}}));
        QCOMPARE(tab->GetCurrentFreeDrawRow(), 2);
        tab->UpdatePointInFreeDrawTableAtRow(2, 2, 2, 0);
        tab->UpdatePointInFreeDrawTableAtRow(9, 9, 9, -1);
        QCOMPARE(Shown(table), (Points{{2, 2, 2}, {7, 8, 9}, {5, 5, 5}}));
        QCOMPARE(tab->GetCurrentFreeDrawRow(), 2);

        float out[3] = {-1, -1, -1};
        tab->GetValuesInFreedrawTable(3, out);
        QCOMPARE(QVector3D(out[0], out[1], out[2]), QVector3D(-1, -1, -1));
        tab->GetValuesInFreedrawTable(0, out);
        QCOMPARE(QVector3D(out[0], out[1], out[2]), QVector3D(2, 2, 2));

        tab->RemoveRowInFreedrawPointTable(0);
        tab->RemoveRowInFreedrawPointTable(5);
        QCOMPARE(Shown(table), (Points{{7, 8, 9}, {5, 5, 5}}));
        QCOMPARE(NumberingFault(table), QString());
        QCOMPARE(tab->GetCurrentFreeDrawRow(), 1);

        tab->AddPointInFreedrawTableAtRow(3, 3, 3, 1);
        QCOMPARE(Shown(table), (Points{{7, 8, 9}, {3, 3, 3}, {3, 3, 3}}));
        QCOMPARE(NumberingFault(table), QString());
        QCOMPARE(tab->GetNumberOfRowsInFreedrawPointTable(), 3);
        QCOMPARE(tab->GetCurrentFreeDrawRow(), 2);
        tab->SetEnableFreedrawPointTable(false);
        QVERIFY(!table->isEnabled());
        tab->SetEnableFreedrawPointTable(true);
        QVERIFY(table->isEnabled());

        advanced->ClearFreedrawPoints(true, 4, 5, 6);
        QCOMPARE(Shown(AdvancedTable()), (Points{{4, 5, 6}}));
        QCOMPARE(AdvancedTable()->horizontalHeaderItem(1)->text(), QStringLiteral("X"));
        advanced->removeRowInFreeDrawTable(0);
        QCOMPARE(AdvancedTable()->rowCount(), 0);
        QCOMPARE(advanced->GetCurrentFreeDrawRow(), -1);
    }
};

QTEST_MAIN(TestPointTables)
#include "tst_point_tables.moc"
