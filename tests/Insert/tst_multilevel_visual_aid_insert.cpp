// The multilevel visual aid window driven as a user drives it from the
// Insert menu: Synch per distance unit, the layer list, rows and the point
// count, the outline's corners against values worked out by hand (pi taken
// as 3.14285), aids of two and three levels (one drawing, or segments
// grouped under the aid's name), duplicate rows, the edit path (unchanged
// rows never rebuild, a real change does, a rename), a refusal midway that
// leaves nothing behind, the rebuild the main window calls (6 and 9
// values, the advanced-properties apply, the mirror), OK, Cancel and keys.
// Every box is answered through the message hook.
#include "tests/Insert/InsertWindowsFixture.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Insert/QelMultilevelVisualAidInsert.h"
#include "MainWindow/QelCustomComboBox.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelPointTable.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelVisualAidMirror.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QPushButton>
#include <QSignalSpy>

#include <cmath>

#include <vtkNew.h>
#include <vtkPoints.h>

#include <memory>
#include <vector>

class TestMultilevelVisualAidInsert : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertWindowsFixture> x;

    QelMultilevelVisualAidInsert *aidWindow() const { return x->window()->multilevelInsert; }
    template <typename T>
    T *widget(const char *name) const
    {
        return aidWindow()->findChild<T *>(QLatin1String(name));
    }
    QTableWidget *table() const { return widget<QTableWidget>("insertGeometryTable"); }
    QLineEdit *nameField() const { return widget<QLineEdit>("geoName"); }
    QelCustomDoubleSpinBox *refField(const char *name) const { return widget<QelCustomDoubleSpinBox>(name); }
    void click(const char *name) { QTest::mouseClick(widget<QPushButton>(name), Qt::LeftButton); }
    int undoCount() const { return x->project()->getActionExe()->GetActionHistory()->UndoList().size(); }
    QelObject *named(const QString &name) const { return QelPointTable::FindNamedObject(x->project(), name); }
    int drawingCount() const
    {
        int count = 0;
        for (QelLayer *layer : x->project()->layerManager->GetLayerList())
            for (QelObject *object : layer->GetObjectList())
                count += object->GetPrimitiveType() == QEL_FREE_DRAW || object->GetPrimitiveType() == QEL_GROUPED_OBJECT;
        return count;
    }
    QStringList geometryRows() const
    {
        QStringList names;
        QTableWidget *rows = x->f->ui()->GeometryTable;
        for (int row = 0; row < rows->rowCount(); ++row)
            names << (rows->item(row, 0) ? rows->item(row, 0)->text() : QString());
        return names;
    }

    // Opened once the window a case before closed has lost the focus.
    bool openFromMenu()
    {
        return InsertWindowFocus::Open(aidWindow(), x->window(), [this] { x->f->ui()->actionMultilevelVisualAid->trigger(); });
    }
    // Rows as a user makes them: added after the last and typed.
    void enterRows(const QList<QStringList> &rows)
    {
        while (table()->rowCount() < rows.size()) {
            InsertWindowsFixture::clickRow(table(), table()->rowCount() - 1);
            click("insertElementGeometry");
        }
        for (int row = 0; row < rows.size(); ++row)
            InsertWindowsFixture::typeRow(table(), row, rows[row], nameField());
    }
    void typeReference(double xValue, double yValue, double zValue, double azimuth)
    {
        InsertWindowsFixture::typeInto(refField("xRefPos"), QString::number(xValue), nameField());
        InsertWindowsFixture::typeInto(refField("yRefPos"), QString::number(yValue), nameField());
        InsertWindowsFixture::typeInto(refField("zRefPos"), QString::number(zValue), nameField());
        InsertWindowsFixture::typeInto(refField("toeAngle"), QString::number(azimuth), nameField());
    }
    void typeName(const QString &name) { InsertWindowsFixture::typeInto(nameField(), name, nullptr); }
    void useUnit(int code, const QString &name)
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, code);
        x->project()->projectSettings->distanceUnit = name;
    }
    // The drawing's corners in its own frame (before its turn).
    static std::vector<float> pointsOf(QelObject *object)
    {
        std::vector<float> points;
        vtkNew<vtkPoints> local;
        if (auto *drawing = dynamic_cast<QelFreeDraw *>(object))
            drawing->GetOriginalPoints(local);
        for (vtkIdType i = 0; i < local->GetNumberOfPoints(); ++i) {
            const double *p = local->GetPoint(i);
            points.insert(points.end(), {float(p[0]), float(p[1]), float(p[2])});
        }
        return points;
    }
    // Counts the window's geometryAdded and keeps the last points.
    struct AddedPoints
    {
        int count = 0;
        std::vector<float> last;
    };
    std::shared_ptr<AddedPoints> watchAdded()
    {
        auto added = std::make_shared<AddedPoints>();
        connect(aidWindow(), &QelMultilevelVisualAidInsert::geometryAdded, this, [added](std::vector<float> &points) {
            ++added->count;
            added->last = points;
        });
        return added;
    }
    static bool near(double a, double b, double tolerance = 1e-4) { return qAbs(a - b) <= tolerance; }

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
        if (aidWindow() && aidWindow()->isVisible())
            click("cancelButton");
    }

    // Synch per distance unit: the second row's distance, the precisions
    // (elevation always two decimals), the titles and the default name.
    void synchPerDistanceUnit_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("unitName");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("abbreviation");
        QTest::newRow("metres") << 2 << "Meters" << "10.000" << "10.000" << "m";
        QTest::newRow("centimetres") << 1 << "Centimeters" << "1000.0" << "1000.0" << "cm";
        QTest::newRow("feet") << 5 << "Feet" << "30.00" << "30.00" << "ft";
        QTest::newRow("inches") << 4 << "Inches" << "360.0" << "360.0" << "in";
    }
    void synchPerDistanceUnit()
    {
        QFETCH(int, code);
        QFETCH(QString, unitName);
        QFETCH(QString, distance);
        QFETCH(QString, width);
        QFETCH(QString, abbreviation);
        useUnit(code, unitName);
        QVERIFY(openFromMenu());
        QCOMPARE(aidWindow()->windowTitle(), QStringLiteral("Insert Free Draw Geometry(Multilevel Visual Aid)"));
        QCOMPARE(aidWindow()->windowModality(), Qt::ApplicationModal);
        QCOMPARE(InsertWindowsFixture::rowNames(table()), (QStringList{"  Point 1", "  Point 2"}));
        QCOMPARE(InsertWindowsFixture::rowField(table(), 1, 1)->text(), distance);
        QCOMPARE(InsertWindowsFixture::rowField(table(), 1, 2)->text(), QStringLiteral("0.00"));
        QCOMPARE(InsertWindowsFixture::rowField(table(), 0, 3)->text(), width);
        QCOMPARE(InsertWindowsFixture::rowField(table(), 1, 3)->text(), width);
        QCOMPARE(widget<QLabel>("RefPosLabel")->text(), QStringLiteral("Reference Point Position (%1)").arg(abbreviation));
        QCOMPARE(widget<QLabel>("distanceLabel")->text(), QStringLiteral("Distance (%1)").arg(abbreviation));
        QCOMPARE(widget<QLabel>("widthLabel")->text(), QStringLiteral("Width (%1)").arg(abbreviation));
        QCOMPARE(widget<QLabel>("label_4")->text(), QStringLiteral("Elevation (°)"));
        const QString name = QStringLiteral("Multilevel Visual Aid %1").arg(x->project()->GetNumberOfPrimitives(QEL_FREE_DRAW) + 1);
        QCOMPARE(nameField()->text(), name);
        QCOMPARE(aidWindow()->CurrentName(), name);
        QCOMPARE(aidWindow()->PointCount(), 2);
        QVERIFY(widget<QPushButton>("okBtn")->isEnabled());
        if (code == 2)
            InsertWindowsFixture::SaveShot(aidWindow(), QStringLiteral("visual_aid_insert.png"));
    }

    // The reference position survives closing and reopening, the number
    // unchanged, shown with the new unit's decimals.
    void referenceKeepsItsNumberAcrossUnits()
    {
        QVERIFY(openFromMenu());
        InsertWindowsFixture::typeInto(refField("xRefPos"), QStringLiteral("12.5"), nameField());
        QCOMPARE(refField("xRefPos")->text(), QStringLiteral("12.500"));
        click("cancelButton");
        useUnit(5, QStringLiteral("Feet"));
        QVERIFY(openFromMenu());
        QCOMPARE(refField("xRefPos")->value(), 12.5);
        QCOMPARE(refField("xRefPos")->text(), QStringLiteral("12.50"));
    }

    // No layer able to take the aid: OK disabled.
    void noOpenLayerDisablesOk()
    {
        QVERIFY(openFromMenu());
        QVERIFY(widget<QPushButton>("okBtn")->isEnabled());
        // The menu refuses a locked current layer; the window's own
        // preparation then finds no layer at all.
        x->f->FirstLayer()->SetLockLayer(true);
        aidWindow()->Synch();
        QCOMPARE(widget<QelCustomComboBox>("layerList")->count(), 0);
        QVERIFY(!widget<QPushButton>("okBtn")->isEnabled());
    }

    // The corners from values worked out by hand.
    void outlineCorners_data()
    {
        QTest::addColumn<QVector<double>>("next");
        QTest::addColumn<QVector<double>>("reference");
        QTest::addColumn<QVector<double>>("corner");
        QTest::addColumn<double>("tolerance");
        // distance 10, elevation 30: x = 10 cos(30 * 3.14285 / 180) = 8.6592, z = 5.0018
        QTest::newRow("30 degrees") << QVector<double>{10, 30, 0} << QVector<double>{0, 0, 0}
                                    << QVector<double>{8.6592, 0, 5.0018} << 1e-4;
        QTest::newRow("90 degrees") << QVector<double>{10, 90, 0} << QVector<double>{0, 0, 0}
                                    << QVector<double>{-0.0063, 0, 9.999998} << 1e-6;
        QTest::newRow("width about y") << QVector<double>{10, 0, 4} << QVector<double>{0, 1, 0}
                                       << QVector<double>{10, 3, 0} << 1e-6;
        QTest::newRow("reference moved") << QVector<double>{10, 30, 2} << QVector<double>{1, 2, 3}
                                         << QVector<double>{9.6592, 3, 8.0018} << 1e-4;
    }
    void outlineCorners()
    {
        QFETCH(QVector<double>, next);
        QFETCH(QVector<double>, reference);
        QFETCH(QVector<double>, corner);
        QFETCH(double, tolerance);
        const double first[3] = {0, 0, 0};
        const std::vector<float> outline =
            QelMultilevelVisualAidInsert::SegmentOutline(first, next.data(), reference.data(), 1.0);
        QCOMPARE(outline.size(), size_t(12));
        // Corner 2 at the next level on the +y edge, corner 3 on the -y edge.
        QVERIFY2(near(outline[3], corner[0]) && near(outline[4], corner[1]) && near(outline[5], corner[2], tolerance),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(outline[3]).arg(outline[4]).arg(outline[5], 0, 'f', 7)));
        QVERIFY(near(outline[6], corner[0]) && near(outline[7], 2 * reference[1] - corner[1]));
        // Corners 1 and 4 at the first level, the reference point's.
        QVERIFY(near(outline[0], reference[0]) && near(outline[2], reference[2]) && near(outline[9], reference[0]));
    }

    // Two rows: one drawing named as the aid with the four corners, the
    // rows, reference point and azimuth stored; the window stays open.
    void twoRowsMakeOneDrawing()
    {
        QVERIFY(openFromMenu());
        enterRows({{"0", "0", "0"}, {"10", "30", "4"}});
        typeReference(0, 1, 0, 12.5);
        typeName(QStringLiteral("Front"));
        const auto added = watchAdded();
        const int undo = undoCount();
        click("insertButton");
        QVERIFY2(x->shownTexts().isEmpty(), qPrintable(x->shownTexts().join("; ")));
        QelObject *aid = named(QStringLiteral("Front"));
        QVERIFY(aid);
        QCOMPARE(aid->GetPrimitiveType(), QEL_FREE_DRAW);
        const std::vector<float> corners = pointsOf(aid);
        QCOMPARE(corners.size(), size_t(12));
        QVERIFY(near(corners[3], 8.6592) && near(corners[4], 3.0) && near(corners[5], 5.0018));
        QVERIFY(near(corners[7], -1.0));
        QVERIFY(aid->getIsMultiLevelVA());
        QCOMPARE(aid->getMLVAidPoints(), (QList<double>{0, 0, 0, 10, 30, 4}));
        QCOMPARE(aid->getMlvaFaceCount(), 1);
        QCOMPARE(aid->GetReferencePoint(false)[1], 1.0);
        QCOMPARE(aid->GetPrimitiveProperties()->getRotZ(), 12.5f);
        QCOMPARE(undoCount(), undo + 1);
        QCOMPARE(added->count, 1);
        QVERIFY(aidWindow()->isVisible());
        QVERIFY(aidWindow()->IsInserted());
        QCOMPARE(aidWindow()->CurrentName(), QStringLiteral("Front"));
        QCOMPARE(aidWindow()->PointCount(), 1);
        QCOMPARE(x->project()->GetSelectedObjects(), QList<QelObject *>{aid});
    }

    // The point count decides Delete, not the rows on screen: after an
    // Insert of five rows (count 1) Delete refuses, one row added still
    // refuses, a second lets one Delete through.
    void deleteFollowsThePointCount()
    {
        QVERIFY(openFromMenu());
        enterRows({{"0", "0", "0"}, {"10", "30", "4"}, {"20", "40", "4"}, {"30", "45", "4"}, {"40", "50", "4"}});
        typeName(QStringLiteral("Five"));
        click("insertButton");
        auto *group = QelObjectAssembly::FromObject(named(QStringLiteral("Five")));
        QVERIFY(group);
        // Four segments made within a second or two, each its own name.
        QSet<QString> names;
        for (QelObject *segment : group->GetIndependentObjects())
            names << segment->GetName();
        QCOMPARE(names.size(), 4);
        QCOMPARE(aidWindow()->PointCount(), 1);
        InsertWindowsFixture::clickRow(table(), 4);
        click("deleteElementGeometry");
        QCOMPARE(table()->rowCount(), 5);
        click("insertElementGeometry");
        QCOMPARE(aidWindow()->PointCount(), 2);
        click("deleteElementGeometry");
        QCOMPARE(table()->rowCount(), 6);
        click("insertElementGeometry");
        QCOMPARE(aidWindow()->PointCount(), 3);
        click("deleteElementGeometry");
        QCOMPARE(table()->rowCount(), 6);
        QCOMPARE(aidWindow()->PointCount(), 2);
        click("deleteElementGeometry");
        QCOMPARE(table()->rowCount(), 6);
    }

    // Three rows in feet: two segments with distinct names, grouped under
    // the aid's name; the group carries nine values in metres and level
    // count 2, each segment level count 2 and no turn.
    void threeRowsAreGrouped()
    {
        useUnit(5, QStringLiteral("Feet"));
        QVERIFY(openFromMenu());
        enterRows({{"0", "0", "0"}, {"10", "10", "20"}, {"20", "20", "30"}});
        typeName(QStringLiteral("Stand"));
        const auto added = watchAdded();
        const int before = drawingCount();
        click("insertButton");
        QVERIFY2(x->shownTexts().isEmpty(), qPrintable(x->shownTexts().join("; ")));
        auto *group = QelObjectAssembly::FromObject(named(QStringLiteral("Stand")));
        QVERIFY(group);
        QCOMPARE(group->GetPrimitiveType(), QEL_GROUPED_OBJECT);
        const QList<QelObject *> segments = group->GetIndependentObjects();
        QCOMPARE(segments.size(), 2);
        QVERIFY(segments[0]->GetName() != segments[1]->GetName());
        for (QelObject *segment : segments) {
            QVERIFY(segment->GetName().startsWith(QStringLiteral("Stand")));
            QVERIFY(segment->getIsMultiLevelVA());
            QCOMPARE(segment->getMlvaFaceCount(), 2);
            QCOMPARE(segment->GetPrimitiveProperties()->getRotZ(), 0.0f);
        }
        const QList<double> stored = group->getMLVAidPoints();
        QCOMPARE(stored.size(), 9);
        QVERIFY(near(stored[3], 3.048, 1e-9) && near(stored[4], 10.0, 1e-9) && near(stored[5], 6.096, 1e-9));
        QCOMPARE(group->getMlvaFaceCount(), 2);
        QVERIFY(group->getIsMultiLevelVA());
        QCOMPARE(drawingCount(), before + 3);
        // The corners handed back are in feet.
        QCOMPARE(added->count, 2);
        // Corner 2 of the second segment: 20 ft along 20 degrees.
        QCOMPARE(added->last.size(), size_t(12));
        QVERIFY(near(added->last[3], 20 * std::cos(20 * 3.14285 / 180), 1e-3));
        QVERIFY(geometryRows().contains(QStringLiteral("Stand")));
    }

    // Rows 1 and 3 equal within 1e-5: the warning names them, nothing made.
    void duplicateRowsRefused()
    {
        QVERIFY(openFromMenu());
        enterRows({{"5", "10", "2"}, {"8", "10", "2"}, {"5", "10", "2"}});
        const int before = drawingCount();
        click("insertButton");
        QCOMPARE(x->shownTexts(), QStringList{QStringLiteral("Duplicate points exist in Point 1 and Point 3")});
        QCOMPARE(x->shownKinds(), QList<int>{int(QEL_MESSAGE_WARNING)});
        QCOMPARE(drawingCount(), before);
        QVERIFY(!aidWindow()->IsInserted());
        click("okBtn");
        QVERIFY(aidWindow()->isVisible());
    }

    // The default rows insert an outline with an area; a level between
    // two rows of width 0 has none and is refused by Insert and OK alike,
    // naming its rows, and nothing is made. One row of width 0 (an apex)
    // still makes a triangle.
    void zeroWidthLevelRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("namedRow");
        const QList<QStringList> two{{"0", "0", "0"}, {"10", "0", "0"}};
        const QList<QStringList> first{{"0", "0", "0"}, {"10", "0", "0"}, {"20", "10", "4"}};
        const QList<QStringList> last{{"0", "0", "4"}, {"10", "0", "0"}, {"20", "10", "0"}};
        QTest::newRow("Insert, two rows") << "insertButton" << two << 1;
        QTest::newRow("OK, two rows") << "okBtn" << two << 1;
        QTest::newRow("Insert, first level of two") << "insertButton" << first << 1;
        QTest::newRow("OK, last level of two") << "okBtn" << last << 2;
    }
    void zeroWidthLevelRefused()
    {
        QFETCH(QString, button);
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, namedRow);
        QVERIFY(openFromMenu());
        enterRows(rows);
        const int before = drawingCount();
        const int undo = undoCount();
        click(button.toLatin1().constData());
        QCOMPARE(x->shownTexts(),
                 QStringList{QStringLiteral("Point %1 and Point %2 have no width: the level between them would not draw")
                                 .arg(namedRow)
                                 .arg(namedRow + 1)});
        QCOMPARE(x->shownKinds(), QList<int>{int(QEL_MESSAGE_WARNING)});
        QCOMPARE(drawingCount(), before);
        QCOMPARE(undoCount(), undo);
        QVERIFY(!aidWindow()->IsInserted());
        QVERIFY(aidWindow()->isVisible());
    }

    void defaultRowsDraw()
    {
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("Default"));
        click("insertButton");
        QVERIFY2(x->shownTexts().isEmpty(), qPrintable(x->shownTexts().join("; ")));
        QelObject *aid = named(QStringLiteral("Default"));
        QVERIFY(aid);
        // Both edges 10 m apart across y: the outline has an area.
        const std::vector<float> corners = pointsOf(aid);
        QCOMPARE(corners.size(), size_t(12));
        QVERIFY(near(corners[1] - corners[10], 10.0));
        QVERIFY(near(corners[4] - corners[7], 10.0));
        QCOMPARE(aid->getMLVAidPoints(), (QList<double>{0, 0, 10, 10, 0, 10}));
    }

    // The edit path: unchanged rows, reference and azimuth (a third decimal
    // and 12.3 degrees included) never rebuild; a changed width deletes the
    // aid and makes it again under the same name.
    void editPathRebuildsOnlyOnARealChange()
    {
        QVERIFY(openFromMenu());
        enterRows({{"0", "0", "0"}, {"10.125", "30", "4"}, {"20", "35", "6"}});
        typeReference(1.5, 0, 2.25, 12.3);
        typeName(QStringLiteral("Seats"));
        click("insertButton");
        QelObject *aid = named(QStringLiteral("Seats"));
        QVERIFY(aid);
        const QString id = aid->GetObjectGUID();
        const int undo = undoCount();
        const int drawings = drawingCount();
        click("insertButton");
        QTest::keyClick(nameField(), Qt::Key_Return);
        QVERIFY2(x->shownTexts().isEmpty(), qPrintable(x->shownTexts().join("; ")));
        QCOMPARE(named(QStringLiteral("Seats"))->GetObjectGUID(), id);
        QCOMPARE(undoCount(), undo);
        QCOMPARE(drawingCount(), drawings);
        // A real change: the width of the last row.
        InsertWindowsFixture::typeInto(InsertWindowsFixture::rowField(table(), 2, 3), QStringLiteral("8"), nameField());
        click("insertButton");
        QelObject *rebuilt = named(QStringLiteral("Seats"));
        QVERIFY(rebuilt);
        QVERIFY(rebuilt->GetObjectGUID() != id);
        QCOMPARE(rebuilt->getMLVAidPoints().value(8), 8.0);
        QCOMPARE(rebuilt->GetPrimitiveProperties()->getRotZ(), 12.3f);
        QCOMPARE(drawingCount(), drawings);
        QVERIFY(aidWindow()->IsInserted());
        QVERIFY(aidWindow()->isVisible());
        // OK closes whether or not anything changed.
        click("okBtn");
        QVERIFY(!aidWindow()->isVisible());
        QVERIFY(!aidWindow()->IsInserted());
        QCOMPARE(table()->rowCount(), 0);
        QCOMPARE(aidWindow()->PointCount(), 1);
    }

    // A new name in the edit path renames the aid and becomes the current
    // one; a taken one is refused with the error and put back.
    void renameInTheEditPath()
    {
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("Taken"));
        click("okBtn");
        QVERIFY(named(QStringLiteral("Taken")));
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("Riser"));
        click("insertButton");
        QelObject *aid = named(QStringLiteral("Riser"));
        QVERIFY(aid);
        typeName(QStringLiteral("Riser B"));
        click("insertButton");
        QCOMPARE(aid->GetName(), QStringLiteral("Riser B"));
        QCOMPARE(aidWindow()->CurrentName(), QStringLiteral("Riser B"));
        QVERIFY(geometryRows().contains(QStringLiteral("Riser B")));
        x->f->shown.clear();
        typeName(QStringLiteral("Taken"));
        click("insertButton");
        QCOMPARE(x->shownTexts(), QStringList{QStringLiteral("Geometry name Taken is already exists")});
        QCOMPARE(x->shownKinds(), QList<int>{int(QEL_MESSAGE_ERROR)});
        QCOMPARE(nameField()->text(), QStringLiteral("Riser B"));
        QCOMPARE(aid->GetName(), QStringLiteral("Riser B"));
    }

    // A segment refused midway (the hidden-layer question answered No the
    // second time) leaves nothing behind: no segment, no undo entry, no row,
    // the counter as it was, and the window open for another try.
    void refusalMidwayLeavesNothing()
    {
        QelLayer *layer = x->f->FirstLayer();
        layer->SetLayerVisibility(false, false, false, std::string());
        QVERIFY(openFromMenu());
        enterRows({{"0", "0", "0"}, {"10", "10", "2"}, {"20", "20", "2"}});
        typeName(QStringLiteral("Half"));
        const int undo = undoCount();
        const int drawings = drawingCount();
        const int counter = x->project()->GetNumberOfPrimitives(QEL_FREE_DRAW);
        const QStringList rows = geometryRows();
        x->questionReplies = {QMessageBox::Yes, QMessageBox::No};
        click("insertButton");
        QCOMPARE(x->shownKinds(), (QList<int>{int(QEL_MESSAGE_QUESTION), int(QEL_MESSAGE_QUESTION)}));
        QCOMPARE(drawingCount(), drawings);
        QCOMPARE(undoCount(), undo);
        QCOMPARE(x->project()->GetNumberOfPrimitives(QEL_FREE_DRAW), counter);
        QCOMPARE(geometryRows(), rows);
        QVERIFY(!named(QStringLiteral("Half")));
        QVERIFY(!aidWindow()->IsInserted());
        QVERIFY(aidWindow()->isVisible());
        // Both answered Yes: the segments cannot be grouped on the hidden
        // layer, and loose segments are no aid either.
        x->questionReplies = {QMessageBox::Yes, QMessageBox::Yes};
        click("insertButton");
        QCOMPARE(drawingCount(), drawings);
        QCOMPARE(undoCount(), undo);
        QCOMPARE(x->project()->GetNumberOfPrimitives(QEL_FREE_DRAW), counter);
        QCOMPARE(geometryRows(), rows);
        QVERIFY(!aidWindow()->IsInserted());
        // Shown again, the layer takes the aid whole.
        layer->SetLayerVisibility(true, false, false, std::string());
        click("okBtn");
        QVERIFY(QelObjectAssembly::FromObject(named(QStringLiteral("Half"))));
        QCOMPARE(drawingCount(), drawings + 3);
        QVERIFY(!aidWindow()->isVisible());
    }

    // The rebuild the main window calls: 6 values make one drawing named
    // exactly; 9 make segments Stage0, Stage1 grouped as Stage; a name
    // already taken makes nothing.
    void rebuildWithSixAndNineValues()
    {
        double reference[3] = {1, 2, 3};
        aidWindow()->on_advancedPropertiesApplyBtn_clicked({0, 0, 0, 10, 20, 4}, QStringLiteral("Single"), 15, 0, reference);
        QelObject *single = named(QStringLiteral("Single"));
        QVERIFY(single);
        QCOMPARE(single->GetPrimitiveType(), QEL_FREE_DRAW);
        QCOMPARE(single->getMlvaFaceCount(), 1);
        QCOMPARE(single->GetPrimitiveProperties()->getRotZ(), 15.0f);
        QCOMPARE(single->GetReferencePoint(false)[2], 3.0);
        aidWindow()->on_advancedPropertiesApplyBtn_clicked({0, 0, 0, 10, 20, 4, 20, 30, 6}, QStringLiteral("Stage"), 0, 0,
                                                           reference);
        auto *group = QelObjectAssembly::FromObject(named(QStringLiteral("Stage")));
        QVERIFY(group);
        QStringList members;
        for (QelObject *member : group->GetIndependentObjects())
            members << member->GetName();
        members.sort();
        QCOMPARE(members, (QStringList{"Stage0", "Stage1"}));
        QCOMPARE(group->getMLVAidPoints().size(), 9);
        QCOMPARE(group->getMlvaFaceCount(), 2);
        const int drawings = drawingCount();
        aidWindow()->on_advancedPropertiesApplyBtn_clicked({0, 0, 0, 5, 5, 5}, QStringLiteral("Stage"), 0, 0, reference);
        QCOMPARE(drawingCount(), drawings);
        QCOMPARE(aidWindow()->PointCount(), 1);
    }

    // The advanced-properties apply reaches the rebuild through its signal:
    // rows handed back as they are shown change nothing, edited rows
    // rebuild the aid in place of the old one.
    void advancedPropertiesApplyRebuilds()
    {
        QVERIFY(openFromMenu());
        enterRows({{"0", "0", "0"}, {"10.125", "20", "4"}});
        typeName(QStringLiteral("Edited"));
        click("okBtn");
        QelObject *aid = named(QStringLiteral("Edited"));
        QVERIFY(aid);
        const QString id = aid->GetObjectGUID();
        emit x->window()->advancedProperties->getMLTablepoints({0, 0, 0, 10.125, 20, 4}, QStringLiteral("Edited"), 0);
        QCOMPARE(named(QStringLiteral("Edited"))->GetObjectGUID(), id);
        emit x->window()->advancedProperties->getMLTablepoints({0, 0, 0, 12, 20, 4}, QStringLiteral("Edited"), 7);
        QelObject *rebuilt = named(QStringLiteral("Edited"));
        QVERIFY(rebuilt && rebuilt->GetObjectGUID() != id);
        QCOMPARE(rebuilt->getMLVAidPoints().value(3), 12.0);
        QCOMPARE(rebuilt->GetPrimitiveProperties()->getRotZ(), 7.0f);
        // The mirror builds a copy under the next default name; the aid stays.
        x->project()->AddToPickedList(rebuilt->GetObjectGUID(), true);
        const QString copyName = QelVisualAidMirror::NextName(*x->project());
        x->window()->mirrorMultiLevelVisualAid(1);
        QVERIFY(named(QStringLiteral("Edited")));
        QelObject *copy = named(copyName);
        QVERIFY(copy);
        QCOMPARE(copy->getMLVAidPoints().value(3), 12.0);
    }

    // OK inserts and closes; a taken name closes without inserting; Cancel
    // after an Insert keeps the aid and starts the next opening afresh.
    void okAndCancel()
    {
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("Kept"));
        click("insertButton");
        QVERIFY(named(QStringLiteral("Kept")));
        click("cancelButton");
        QVERIFY(!aidWindow()->isVisible());
        QVERIFY(!aidWindow()->IsInserted());
        QVERIFY(named(QStringLiteral("Kept")));
        QVERIFY(openFromMenu());
        QVERIFY(!aidWindow()->IsInserted());
        const int drawings = drawingCount();
        typeName(QStringLiteral("Kept"));
        click("okBtn");
        QCOMPARE(x->shownTexts(), QStringList{QStringLiteral("Geometry name Kept already exists")});
        QVERIFY(!aidWindow()->isVisible());
        QCOMPARE(drawingCount(), drawings);
        // The title bar's close resets the window too.
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("Closed"));
        click("insertButton");
        QVERIFY(aidWindow()->IsInserted());
        aidWindow()->close();
        QVERIFY(!aidWindow()->IsInserted());
        QCOMPARE(table()->rowCount(), 0);
    }

    // The window follows a drag on its background; a highlighted layer
    // entry ends the drag.
    void dragsByItsBackground()
    {
        QVERIFY(openFromMenu());
        const QPoint start = aidWindow()->pos();
        const QPoint grip(250, 455);
        QMouseEvent press(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(aidWindow(), &press);
        QMouseEvent move(QEvent::MouseMove, grip + QPoint(-40, 25), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(aidWindow(), &move);
        QCOMPARE(aidWindow()->pos(), start + QPoint(-40, 25));
        QApplication::sendEvent(aidWindow(), &press);
        QMetaObject::invokeMethod(widget<QelCustomComboBox>("layerList"), "highlighted",
                                  Q_ARG(QString, QStringLiteral("Layer 0")));
        const QPoint rest = aidWindow()->pos();
        QApplication::sendEvent(aidWindow(), &move);
        QCOMPARE(aidWindow()->pos(), rest);
    }

    // Return and Shift+Enter insert; Tab runs name, reference point and
    // azimuth, table, back to the name.
    void keysAndTabRing()
    {
        QVERIFY(openFromMenu());
        nameField()->setFocus(Qt::MouseFocusReason);
        QList<QWidget *> ring;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ring << QApplication::focusWidget();
        }
        QCOMPARE(ring, (QList<QWidget *>{refField("xRefPos"), refField("yRefPos"), refField("zRefPos"),
                                          refField("toeAngle"), table(), nameField()}));
        typeName(QStringLiteral("Keyed"));
        QTest::keyClick(nameField(), Qt::Key_Enter);
        QVERIFY(!named(QStringLiteral("Keyed")));
        QTest::keyClick(nameField(), Qt::Key_Enter, Qt::ShiftModifier);
        QVERIFY(named(QStringLiteral("Keyed")));
    }
};

QTEST_MAIN(TestMultilevelVisualAidInsert)
#include "tst_multilevel_visual_aid_insert.moc"
