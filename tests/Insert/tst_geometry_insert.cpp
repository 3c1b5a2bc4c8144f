// The Insert Free Draw window driven as a user drives it from the Insert
// menu: the two rows Synch proposes in each distance unit, the layers it
// offers, rows added and removed with their numbering, Insert's refusals by
// row (axis limits, duplicates) and of a taken name, the outline reaching
// the project in metres with its reference point and undo step, the Tab
// ring and the keys. Every box is answered through the message hook.
#include "tests/Insert/InsertWindowsFixture.h"
#include "tests/Layers/LayerTestObjects.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Insert/QelGeometryInsert.h"
#include "MainWindow/QelCustomComboBox.h"
#include "Panels/QelPointTable.h"
#include "Project/QelProjectSettings.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

class TestGeometryInsert : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertWindowsFixture> x;

    QelGeometryInsert *insertWindow() const { return x->window()->geometryInsert; }
    template <typename T>
    T *widget(const char *name) const
    {
        return insertWindow()->findChild<T *>(QLatin1String(name));
    }
    QTableWidget *table() const { return widget<QTableWidget>("insertGeometryTable"); }
    QLineEdit *nameField() const { return widget<QLineEdit>("geoName"); }
    QelCustomComboBox *layerList() const { return widget<QelCustomComboBox>("layerList"); }
    void click(const char *name) { QTest::mouseClick(widget<QPushButton>(name), Qt::LeftButton); }
    int undoCount() const { return x->project()->getActionExe()->GetActionHistory()->UndoList().size(); }

    // Opened once the window a case before closed has lost the focus.
    bool openFromMenu()
    {
        return InsertWindowFocus::Open(insertWindow(), x->window(), [this] { x->f->ui()->actionFreeDrawGeometry->trigger(); });
    }
    void typeRow(int row, const QStringList &values)
    {
        InsertWindowsFixture::typeRow(table(), row, values, nameField());
    }
    QString cellText(int row, int column) const
    {
        QelCustomDoubleSpinBox *field = InsertWindowsFixture::rowField(table(), row, column);
        return field ? field->text() : QStringLiteral("<none>");
    }
    void useUnit(int code, const QString &name)
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, code);
        x->project()->projectSettings->distanceUnit = name;
    }
    QelFreeDraw *drawingNamed(const QString &name) const
    {
        return dynamic_cast<QelFreeDraw *>(QelPointTable::FindNamedObject(x->project(), name));
    }
    QelLayer *makeLayer(const std::string &name)
    {
        QelLayer *layer = x->f->NewLayer();
        x->project()->layerManager->ChangeLayerName(layer, name);
        return layer;
    }

private slots:
    // One main window for the program; every case starts where a freshly
    // built one starts it (InsertWindowsFixture::StartNextCase).
    void initTestCase()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, InsertWindowsState::kStartingDistanceUnit);
        x.reset(new InsertWindowsFixture);
    }
    void cleanupTestCase()
    {
        x.reset();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, InsertWindowsState::kStartingDistanceUnit);
    }
    void init() { x->StartNextCase(); }
    void cleanup()
    {
        if (insertWindow() && insertWindow()->isVisible())
            insertWindow()->close();
    }

    // Synch: (0, 0, 0) and 10 m along x in the display unit (30 ft and
    // 360 in by the project's unit name), the unit in the title, the default
    // name; the window as built.
    void synchPerDistanceUnit_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("unitName");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("zero");
        QTest::addColumn<QString>("title");
        QTest::newRow("metres") << 2 << "Meters" << "10.000" << "0.000" << "Position (m)";
        QTest::newRow("centimetres") << 1 << "Centimeters" << "1000.0" << "0.0" << "Position (cm)";
        QTest::newRow("millimetres") << 0 << "Millimeters" << "10000" << "0" << "Position (mm)";
        QTest::newRow("feet") << 5 << "Feet" << "30.00" << "0.00" << "Position (ft)";
        QTest::newRow("inches") << 4 << "Inches" << "360.0" << "0.0" << "Position (in)";
    }
    void synchPerDistanceUnit()
    {
        QFETCH(int, code);
        QFETCH(QString, unitName);
        QFETCH(QString, second);
        QFETCH(QString, zero);
        QFETCH(QString, title);
        QVERIFY(insertWindow());
        QVERIFY(!insertWindow()->parent());
        useUnit(code, unitName);
        QVERIFY(openFromMenu());
        QCOMPARE(insertWindow()->windowTitle(), QStringLiteral("Insert Free Draw "));
        // The form's size, grown where the layout asks for more.
        QCOMPARE(insertWindow()->size(), QSize(500, 431).expandedTo(insertWindow()->minimumSizeHint()));
        QCOMPARE(insertWindow()->windowModality(), Qt::ApplicationModal);
        QCOMPARE(InsertWindowsFixture::rowNames(table()), (QStringList{"  Point 1", "  Point 2"}));
        QCOMPARE(cellText(0, 1), zero);
        QCOMPARE(cellText(1, 1), second);
        QCOMPARE(cellText(1, 2), zero);
        QCOMPARE(cellText(1, 3), zero);
        QCOMPARE(widget<QLabel>("positionLabel")->text(), title);
        QCOMPARE(nameField()->text(), QStringLiteral("Free draw %1").arg(x->project()->GetNumberOfPrimitives(QEL_FREE_DRAW) + 1));
        QCOMPARE(insertWindow()->PointCount(), 2);
        QCOMPARE(insertWindow()->SelectedRow(), 1);
        QVERIFY(!widget<QCheckBox>("checkBox")->isChecked());
        QelCustomDoubleSpinBox *field = InsertWindowsFixture::rowField(table(), 0, 1);
        QCOMPARE(field->size(), QSize(58, 22));
        QCOMPARE(field->buttonSymbols(), QAbstractSpinBox::NoButtons);
        // The range as the unit's decimals round it.
        QVERIFY(field->minimum() <= -99999.99 && field->minimum() >= -100000.0);
        QVERIFY(field->maximum() >= 99999.99 && field->maximum() <= 100000.0);
        QCOMPARE(table()->cellWidget(0, 1)->size(), QSize(72, 28));
        QVERIFY(table()->cellWidget(0, 1)->property("Point Field").isValid());
        if (code == 2)
            InsertWindowsFixture::SaveShot(insertWindow(), QStringLiteral("geometry_insert.png"));
        // A value handed to a row keeps six significant digits.
        if (code == 2) {
            const double big[3] = {12345.678, 0.0, 0.0};
            insertWindow()->InsertPoints(big, -1);
            QCOMPARE(InsertWindowsFixture::rowField(table(), 2, 1)->value(), 12345.7);
        }
    }

    // The layers that can take a drawing, the current one chosen; none at
    // all disables Insert.
    void layerListOffersOpenLayers()
    {
        QelLayer *first = x->f->FirstLayer();
        QelLayer *second = makeLayer("Stage");
        QelLayer *locked = makeLayer("Locked");
        locked->SetLockLayer(true);
        QelLayer *dxf = PlaceTestDrawing(x->project()->layerManager, new TestDrawing(QEL_DXF_MODEL));
        QelLayer *skp = PlaceTestDrawing(x->project()->layerManager, new TestDrawing(QEL_SKP_MODEL));
        QVERIFY(dxf && skp);
        x->project()->layerManager->SetCurrentLayer(second);
        QVERIFY(openFromMenu());
        QStringList offered;
        for (int i = 0; i < layerList()->count(); ++i)
            offered << layerList()->itemText(i);
        QCOMPARE(offered, (QStringList{QString::fromStdString(first->GetLayerName()), QStringLiteral("Stage")}));
        QCOMPARE(layerList()->currentText(), QStringLiteral("Stage"));
        QVERIFY(widget<QPushButton>("insertButton")->isEnabled());
        click("cancelButton");
        // The menu refuses a locked current layer; the window's own
        // preparation then finds no layer at all.
        QVERIFY(openFromMenu());
        first->SetLockLayer(true);
        second->SetLockLayer(true);
        insertWindow()->Synch();
        QCOMPARE(layerList()->count(), 0);
        QVERIFY(!widget<QPushButton>("insertButton")->isEnabled());
    }

    // Rows added after the selected one and removed, numbered "Point n";
    // two rows always stay.
    void rowsAreNumberedAfterAddsAndDeletes()
    {
        QVERIFY(openFromMenu());
        click("deleteElementGeometry");
        QCOMPARE(table()->rowCount(), 2);
        // After the second row (Synch selects it): a third.
        click("insertElementGeometry");
        QCOMPARE(InsertWindowsFixture::rowNames(table()), (QStringList{"  Point 1", "  Point 2", "  Point 3"}));
        QCOMPARE(insertWindow()->SelectedRow(), 2);
        typeRow(2, {"3", "3", "3"});
        // After the first of three: the new row is the second, the old
        // second and third become 3 and 4.
        InsertWindowsFixture::clickRow(table(), 0);
        QCOMPARE(insertWindow()->SelectedRow(), 0);
        click("insertElementGeometry");
        QCOMPARE(InsertWindowsFixture::rowNames(table()), (QStringList{"  Point 1", "  Point 2", "Point 3", "Point 4"}));
        QCOMPARE(insertWindow()->SelectedRow(), 1);
        QCOMPARE(table()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table()->selectionModel()->selectedRows().first().row(), 1);
        QCOMPARE(cellText(3, 1), QStringLiteral("3.000"));
        QCOMPARE(insertWindow()->PointCount(), 4);
        // Removing the second renumbers the rows below it.
        click("deleteElementGeometry");
        QCOMPARE(InsertWindowsFixture::rowNames(table()), (QStringList{"  Point 1", "Point 2", "Point 3"}));
        QCOMPARE(cellText(2, 1), QStringLiteral("3.000"));
        QCOMPARE(insertWindow()->SelectedRow(), 1);
        // Removing the last row selects the new last one.
        InsertWindowsFixture::clickRow(table(), 2);
        click("deleteElementGeometry");
        QCOMPARE(InsertWindowsFixture::rowNames(table()), (QStringList{"  Point 1", "Point 2"}));
        QCOMPARE(insertWindow()->SelectedRow(), 1);
        click("deleteElementGeometry");
        QCOMPARE(table()->rowCount(), 2);
        QCOMPARE(insertWindow()->PointCount(), 2);
    }

    // Rows are examined in order and the first failure stops Insert with
    // nothing added: limits, then duplicates within 1e-5 over the collected
    // single-precision values.
    void refusalsByRow_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focusRow");
        QTest::newRow("duplicate")
            << QList<QStringList>{{"1", "2", "3"}, {"1", "2", "3"}} << "Duplicate points exist in Point 1 and Point 2" << -1;
        QTest::newRow("limits before a duplicate")
            << QList<QStringList>{{"0", "0", "0"}, {"1", "0", "0"}, {"500", "0", "0"}, {"2", "0", "0"}, {"0", "0", "0"}}
            << "Point 3 is outside Model View Axis Limits" << 2;
        QTest::newRow("duplicate of the first later on")
            << QList<QStringList>{{"1", "1", "1"}, {"2", "0", "0"}, {"1", "1", "1"}} << "Duplicate points exist in Point 1 and Point 3"
            << -1;
    }
    void refusalsByRow()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, message);
        QFETCH(int, focusRow);
        double before[6];
        QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(before);
        double limits[6] = {-100, 100, -100, 100, -100, 100};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        const int drawings = x->project()->GetNumberOfPrimitives(QEL_FREE_DRAW);
        const int undo = undoCount();
        QVERIFY(openFromMenu());
        while (table()->rowCount() < rows.size())
            click("insertElementGeometry");
        for (int row = 0; row < rows.size(); ++row)
            typeRow(row, rows[row]);
        x->f->shown.clear();
        click("insertButton");
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(before);
        QCOMPARE(x->shownTexts(), QStringList{message});
        QCOMPARE(x->shownKinds(), QList<int>{int(QEL_MESSAGE_WARNING)});
        QVERIFY(insertWindow()->isVisible());
        QCOMPARE(table()->rowCount(), rows.size());
        QCOMPARE(x->project()->GetNumberOfPrimitives(QEL_FREE_DRAW), drawings);
        QCOMPARE(undoCount(), undo);
        if (focusRow >= 0)
            QCOMPARE(QApplication::focusWidget(), InsertWindowsFixture::rowField(table(), focusRow, 1));
    }

    // Points 1 mm apart in metres are two points.
    void nearPointsAreNotDuplicates()
    {
        QVERIFY(openFromMenu());
        typeRow(0, {"1", "2", "3"});
        typeRow(1, {"1", "2", "3.001"});
        nameField()->setText(QStringLiteral("Near"));
        click("insertButton");
        QVERIFY(x->shownTexts().isEmpty());
        QVERIFY(drawingNamed(QStringLiteral("Near")));
    }

    // A taken name (blanks around it do not matter, letter case does) is
    // refused and the next default name proposed.
    void takenNameIsRefused()
    {
        QVERIFY(openFromMenu());
        nameField()->setText(QStringLiteral("Outline"));
        click("insertButton");
        QVERIFY(drawingNamed(QStringLiteral("Outline")));
        const int drawings = x->project()->GetNumberOfPrimitives(QEL_FREE_DRAW);
        QVERIFY(openFromMenu());
        InsertWindowsFixture::typeInto(nameField(), QStringLiteral("  Outline "), nullptr);
        x->f->shown.clear();
        click("insertButton");
        QCOMPARE(x->shownTexts(), QStringList{QStringLiteral("Geometry name Outline already exists")});
        QCOMPARE(nameField()->text(), QStringLiteral("Free draw %1").arg(drawings + 1));
        QCOMPARE(x->project()->GetNumberOfPrimitives(QEL_FREE_DRAW), drawings);
        QVERIFY(insertWindow()->isVisible());
        InsertWindowsFixture::typeInto(nameField(), QStringLiteral("outline"), nullptr);
        x->f->shown.clear();
        click("insertButton");
        QVERIFY(x->shownTexts().isEmpty());
        QVERIFY(drawingNamed(QStringLiteral("outline")));
    }

    // In feet, (10, 0, 0) reaches the project as 3.048 m, the reference
    // point is the first point, one undo step records it, the main window
    // shows the points in feet, and the window closes emptied.
    void pointsReachTheProjectInMetres()
    {
        useUnit(5, QStringLiteral("Feet"));
        QelLayer *stage = makeLayer("Stage");
        QVERIFY(openFromMenu());
        QVERIFY(InsertWindowsFixture::chooseByKeys(layerList(), QStringLiteral("Stage")));
        click("insertElementGeometry");
        typeRow(0, {"10", "0", "0"});
        typeRow(1, {"20", "0", "0"});
        typeRow(2, {"20", "10", "0"});
        widget<QCheckBox>("checkBox")->click();
        InsertWindowsFixture::typeInto(nameField(), QStringLiteral(" Balcony "), nullptr);
        std::vector<float> shown;
        int added = 0;
        // The window outlives the case: the watch ends with it.
        QObject watch;
        connect(insertWindow(), &QelGeometryInsert::geometryAdded, &watch, [&](std::vector<float> &points) {
            ++added;
            shown = points;
        });
        const int undo = undoCount();
        click("insertButton");
        QVERIFY2(x->shownTexts().isEmpty(), qPrintable(x->shownTexts().join("; ")));
        QVERIFY(!insertWindow()->isVisible());
        QCOMPARE(insertWindow()->PointCount(), 1);
        QCOMPARE(table()->rowCount(), 0);
        QelFreeDraw *drawing = drawingNamed(QStringLiteral("Balcony"));
        QVERIFY(drawing);
        QCOMPARE(drawing->GetPrimitiveType(), QEL_FREE_DRAW);
        QCOMPARE(drawing->GetLayer(), stage);
        QVERIFY(drawing->IsClosedSurface());
        std::vector<float> points;
        drawing->GetPoints(points);
        QVERIFY(points.size() >= 9);
        QVERIFY(qAbs(points[0] - 3.048f) < 1e-5f);
        QVERIFY(qAbs(points[4] - 0.0f) < 1e-6f);
        QVERIFY(qAbs(points[7] - 3.048f) < 1e-5f);
        const double *reference = drawing->GetReferencePoint(false);
        QVERIFY(qAbs(reference[0] - 3.048) < 1e-5);
        QCOMPARE(QelActor::SafeDownCast(drawing->GetActor())->GetRefPointId(), 0LL);
        QCOMPARE(undoCount(), undo + 1);
        // Handed to the main window in feet.
        QCOMPARE(added, 1);
        QCOMPARE(shown.size(), size_t(9));
        QVERIFY(qAbs(shown[0] - 10.0f) < 1e-4f);
        QVERIFY(qAbs(shown[7] - 10.0f) < 1e-4f);
        QVERIFY(x->project()->GetSelectedObjects().contains(drawing));
        QTableWidget *geometryRows = x->f->ui()->GeometryTable;
        bool listed = false;
        for (int row = 0; row < geometryRows->rowCount(); ++row)
            listed |= geometryRows->item(row, 0) && geometryRows->item(row, 0)->text() == QLatin1String("Balcony");
        QVERIFY(listed);
    }

    // Two points stay an open outline even with Close Geometry ticked.
    void twoPointsStayOpen()
    {
        QVERIFY(openFromMenu());
        widget<QCheckBox>("checkBox")->click();
        nameField()->setText(QStringLiteral("Line"));
        click("insertButton");
        QelFreeDraw *drawing = drawingNamed(QStringLiteral("Line"));
        QVERIFY(drawing);
        QVERIFY(!drawing->IsClosedSurface());
    }

    // Return inserts; Enter needs Shift; Tab runs name -> table -> name and
    // Shift+Tab from the name reaches the table; Cancel and the title bar
    // empty the window.
    void keysTabRingAndClosing()
    {
        QVERIFY(openFromMenu());
        nameField()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), table());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), nameField());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), table());
        nameField()->setText(QStringLiteral("Keyed"));
        QTest::keyClick(nameField(), Qt::Key_Enter);
        QVERIFY(!drawingNamed(QStringLiteral("Keyed")));
        QTest::keyClick(nameField(), Qt::Key_Enter, Qt::ShiftModifier);
        QVERIFY(drawingNamed(QStringLiteral("Keyed")));
        QVERIFY(openFromMenu());
        nameField()->setText(QStringLiteral("Returned"));
        QTest::keyClick(nameField(), Qt::Key_Return);
        QVERIFY(drawingNamed(QStringLiteral("Returned")));
        QVERIFY(openFromMenu());
        click("cancelButton");
        QVERIFY(!insertWindow()->isVisible());
        QCOMPARE(table()->rowCount(), 0);
        QCOMPARE(insertWindow()->PointCount(), 1);
        QVERIFY(openFromMenu());
        QCOMPARE(table()->rowCount(), 2);
        insertWindow()->close();
        QVERIFY(!insertWindow()->isVisible());
        QCOMPARE(table()->rowCount(), 0);
        QCOMPARE(insertWindow()->PointCount(), 1);
    }
};

QTEST_MAIN(TestGeometryInsert)
#include "tst_geometry_insert.moc"
