// The main window's modelling commands, started from the side bar's modifier
// buttons as a user starts them: the message each status code shows (and its
// box kind), what a refusal leaves alone, and what a success brings up to
// date (the new object shown and its geometry row current, the views drawn,
// Predict re-evaluated, the project marked modified). The window is built once; each case works
// on objects of its own, which go again afterwards (the layers it adds stay).
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/MainWindow/InventoryWindow.h"

#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelModifier.h"
#include "Graphics/QelOffsetModifierProperties.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelHomePageModifiers.h"
#include "MainWindow/QelStatusBar.h"
#include "Panels/QelAdvancedProperties.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QSignalSpy>

#include <vtkActor.h>
#include <vtkRenderer.h>
#include <QTest>

#include <memory>
#include <vector>

class TestMainWindowModifierCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> w;

    QelProject *P() const { return w->project; }
    QelHomePage *W() const { return w->window.get(); }
    QelModelSpaceView *FirstView() const { return InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST); }

    // A primitive of kind at (x, y, z) with dimensions (depth, width,
    // height), inserted as the primitives panel inserts it and drawn.
    QelObject *Insert(QEL_OBJECT_TYPE kind, double x, double y, double z, std::vector<double> dimensions,
                      QelLayer *layer = nullptr)
    {
        QelLayer *target = layer ? layer : w->FirstLayer();
        const std::vector<QString> before = target->GetObjectIDList();
        dimensions.resize(7, 0.0);
        std::vector<double> rotation(3, 0.0);
        if (!P()->AddPrimitive(x, y, z, kind, target->GetLayerName(), nullptr, false, nullptr, QString(), true, 0, 0, 0,
                               nullptr, {}, false, 0, QEL_SPEAKER_FLOWN, false, true, false, false, rotation.data(),
                               dimensions.data(), true))
            return nullptr;
        InventoryWindow::Canvases()->Render(false, false, false);
        for (const QString &id : target->GetObjectIDList()) {
            if (std::find(before.begin(), before.end(), id) == before.end())
                return target->GetObjectWithId(id);
        }
        return nullptr;
    }

    QelObject *Cube(double x, QelLayer *layer = nullptr) { return Insert(QEL_CUBOID, x, 0, 0, {1, 1, 1}, layer); }

    // The objects picked as a click in the views picks them.
    void Pick(const QList<QelObject *> &objects)
    {
        QList<QString> ids;
        for (QelObject *object : objects)
            ids << object->GetObjectGUID();
        P()->setPickedIdList(ids);
        P()->HighLightActors(true);
    }

    QList<QelObject *> Objects() const
    {
        QList<QelObject *> all;
        for (QelLayer *layer : P()->layerManager->GetLayerList())
            for (QelObject *object : layer->GetObjectList())
                all << object;
        return all;
    }

    QStringList Messages() const
    {
        QStringList texts;
        for (const QelShownMessage &message : w->shown)
            texts << message.title + QLatin1String(": ") + message.text;
        return texts;
    }

    void Click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    Ui_QelHomePageSideBarWidget *Side() const { return W()->sideBarUi; }

    // Renders asked of the canvas manager in the calls logged.
    static int Renders(const QStringList &calls) { return int(calls.filter(QStringLiteral("Render(")).size()); }

private slots:
    void initTestCase()
    {
        w.reset(new InventoryWindow);
        QVERIFY(FirstView());
    }
    void cleanupTestCase() { w.reset(); }

    void init()
    {
        // Each case works in the model views, where the user goes back to
        // after a result was shown on the Object Settings page (which locks
        // the side bar's tools while it is in front).
        W()->centralTabs->raiseTab(W()->modelViewPage);
        QCOMPARE(W()->centralTabs->getCentralTabInFocus(), 0);
        InventoryWindow::Canvases()->SetCurrentTool(QEL_TOOLS_SELECT);
        P()->isModified = false;
        w->shown.clear();
    }

    void cleanup()
    {
        P()->HighLightActors(false);
        P()->setPickedIdList({});
        P()->ReleaseModifierTool();
        // A loudspeaker leaves the project's registers first, as the delete
        // command takes it out.
        P()->singleArrays.clear();
        P()->loudspeakerObjects.clear();
        for (QelObject *object : Objects())
            w->Delete(object);
    }

    // Two intersecting cubes become one modified object on their layer: the
    // cubes go, the result is the selection, shown in the advanced
    // properties; the views are drawn and the project is modified. (Its
    // geometry row is checked with resultRows.)
    void unionOfIntersectingCuboids()
    {
        QelObject *a = Cube(0.0);
        QelObject *b = Cube(0.5);
        QVERIFY(a && b);
        const QString idA = a->GetObjectGUID(), idB = b->GetObjectGUID();
        Pick({a, b});
        P()->isModified = false;
        CanvasCallLog log;
        Click(Side()->unionBtn);
        const QStringList calls = log.take();

        QVERIFY2(w->shown.isEmpty(), qPrintable(Messages().join(QLatin1Char('\n'))));
        QVERIFY(!P()->GetObjectById(idA) && !P()->GetObjectById(idB));
        const QList<QelObject *> all = Objects();
        QCOMPARE(all.size(), 1);
        QelObject *result = all.first();
        QCOMPARE(result->GetPrimitiveType(), QEL_MODIFIED_OBJECT);
        QCOMPARE(result->GetLayer(), w->FirstLayer());
        QCOMPARE(P()->getPickedIdList(), QList<QString>{result->GetObjectGUID()});
        QCOMPARE(W()->advancedProperties->GetCurFocusObject(), result);
        QVERIFY(calls.contains(QStringLiteral("UpdateAxisIndicatorSize()")));
        QVERIFY(calls.contains(QStringLiteral("Refresh()")));
        QVERIFY(calls.contains(QStringLiteral("Render(false, false, false)")));
        QCOMPARE(QelHomePageModifiers::FirstViewTool(), QEL_TOOLS_SELECT);
        QVERIFY(P()->isModified);
    }

    // Refusals of the two-object commands: one message each, of its kind,
    // and nothing changes; a subtraction refused as not two intersecting
    // solids gives the selection back highlighted, the others keep the
    // subtract tool.
    void booleanRefusals_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("toolAfter");
        const int select = QEL_TOOLS_SELECT, subtract = QEL_TOOLS_SUBTRACT;
        QTest::newRow("union with a rectangle")
            << "union" << "flat" << "WARNING: Boolean operation can only be performed on 3d objects" << select;
        QTest::newRow("intersection apart")
            << "intersect" << "apart" << "WARNING: Boolean operation can't be performed on non intersecting objects"
            << select;
        QTest::newRow("union with a loudspeaker")
            << "union" << "system" << "WARNING: Modifier operation can't be performed on System object" << select;
        QTest::newRow("union across layers")
            << "union" << "layers" << "WARNING: Selected objects are not in same layer" << select;
        QTest::newRow("subtract with a rectangle")
            << "subtract" << "flat" << "WARNING: Subtract can only be performed on 2 intersecting 3D objects" << select;
        QTest::newRow("subtract apart")
            << "subtract" << "apart" << "WARNING: Subtract can only be performed on 2 intersecting 3D objects" << select;
        QTest::newRow("subtract with a loudspeaker")
            << "subtract" << "system" << "WARNING: Subtract can only be performed on 2 intersecting 3D objects"
            << select;
        QTest::newRow("subtract across layers")
            << "subtract" << "layers" << "WARNING: Selected objects are not in same layer" << subtract;
    }

    void booleanRefusals()
    {
        QFETCH(QString, button);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(int, toolAfter);
        QelObject *a = Cube(0.0);
        QelObject *b = nullptr;
        if (setup == QLatin1String("flat"))
            b = Insert(QEL_RECTANGLE, 0.2, 0.2, 0.5, {0.5, 0.5, 0});
        else if (setup == QLatin1String("apart"))
            b = Cube(3.0);
        else if (setup == QLatin1String("system"))
            b = w->System(QStringLiteral("Refused System"), SystemKind::Single, nullptr, 0.2);
        else
            b = Cube(0.5, w->NewLayer());
        QVERIFY(a && b);
        Pick({a, b});
        const QList<QelObject *> before = Objects();
        P()->isModified = false;
        QPushButton *const clicked = button == QLatin1String("union")       ? Side()->unionBtn
                                     : button == QLatin1String("intersect") ? Side()->intersectBtn
                                                                            : Side()->subtractBtn;
        CanvasCallLog log;
        Click(clicked);
        const QStringList calls = log.take();

        QCOMPARE(Messages(), QStringList{message});
        QCOMPARE(Objects(), before);
        QCOMPARE(P()->GetNumberOfHighlightedItems(), 2);
        QCOMPARE(int(QelHomePageModifiers::FirstViewTool()), toolAfter);
        QCOMPARE(Renders(calls), 0);
        QVERIFY(!P()->isModified);
    }

    // The second step of a subtraction: the object picked in model view 0 is
    // cut away from the other, and the result takes the other one's place.
    void subtractionCheckThenPick()
    {
        QelObject *kept = Cube(0.0);
        QelObject *cutter = Cube(0.5);
        QVERIFY(kept && cutter);
        const QString keptName = kept->GetName();
        Pick({kept, cutter});
        P()->isModified = false;
        Click(Side()->subtractBtn);
        QVERIFY2(w->shown.isEmpty(), qPrintable(Messages().join(QLatin1Char('\n'))));
        // The check changes nothing and waits under the subtract tool.
        QCOMPARE(Objects().size(), 2);
        QCOMPARE(QelHomePageModifiers::FirstViewTool(), QEL_TOOLS_SUBTRACT);
        QVERIFY(!P()->isModified);

        CanvasCallLog log;
        FirstView()->subtractSelectedObject(cutter);
        const QStringList calls = log.take();
        QVERIFY2(w->shown.isEmpty(), qPrintable(Messages().join(QLatin1Char('\n'))));
        const QList<QelObject *> all = Objects();
        QCOMPARE(all.size(), 1);
        QelObject *result = all.first();
        QCOMPARE(result->GetPrimitiveType(), QEL_MODIFIED_OBJECT);
        QVERIFY(result->GetName() != keptName);
        double bounds[6];
        result->GetActor()->GetBounds(bounds);
        // The cube at 0 (-0.5 .. 0.5) loses what the one at 0.5 covers.
        QVERIFY2(qAbs(bounds[0] + 0.5) < 1e-3 && qAbs(bounds[1]) < 1e-3,
                 qPrintable(QString::number(bounds[0]) + QLatin1Char(' ') + QString::number(bounds[1])));
        QCOMPARE(W()->advancedProperties->GetCurFocusObject(), result);
        QVERIFY(calls.contains(QStringLiteral("Render(false, false, false)")));
        QVERIFY(P()->isModified);
    }

    // A subtraction's second step picked in a wireframe view: the status
    // strip asks for the pick, and the object under the pointer is the one
    // taken away, though a wireframe draws nothing but lines there.
    void subtractionPicksTheObjectUnderThePointer()
    {
        QelObject *wall = Insert(QEL_CUBOID, 0, 0, 0, {10, 10, 10});
        QelObject *niche = Insert(QEL_CUBOID, 6, 0, 0, {4, 4, 4});
        QVERIFY(wall && niche);
        QCOMPARE(P()->projectSettings->geometryRepresentation, QEL_WIREFRAME);
        P()->ToggleRepresentation(QEL_WIREFRAME, true);
        W()->centralTabs->raiseTab(W()->modelViewPage);
        QelModelSpaceView *view = FirstView();
        QTRY_VERIFY(view->isVisible());
        InventoryWindow::Canvases()->Render(false, false, false);
        QTest::qWait(100);
        double wallBounds[6];
        wall->GetActor()->GetBounds(wallBounds);
        Pick({wall, niche});
        Click(Side()->subtractBtn);
        QVERIFY2(w->shown.isEmpty(), qPrintable(Messages().join(QLatin1Char('\n'))));
        QTRY_VERIFY(QelStatusBar::GetStatusBar(nullptr)->GetLeftLabel()->text().startsWith(QStringLiteral("Subtract: click")));

        // Inside the niche's outline, off its lines: a point a quarter of the
        // way from its middle towards a corner.
        double niched[6];
        niche->GetActor()->GetBounds(niched);
        vtkRenderer *renderer = view->GetCurrentRenderer();
        renderer->SetWorldPoint((3 * (niched[0] + niched[1]) / 2 + niched[1]) / 4,
                                (3 * (niched[2] + niched[3]) / 2 + niched[3]) / 4,
                                (3 * (niched[4] + niched[5]) / 2 + niched[5]) / 4, 1.0);
        renderer->WorldToDisplay();
        const double *display = renderer->GetDisplayPoint();
        const qreal ratio = view->devicePixelRatioF();
        const QPoint at(qRound(display[0] / ratio), view->height() - qRound(display[1] / ratio));
        QVERIFY(view->rect().contains(at));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();

        QVERIFY2(w->shown.isEmpty(), qPrintable(Messages().join(QLatin1Char('\n'))));
        const QList<QelObject *> all = Objects();
        QCOMPARE(all.size(), 1);
        double bounds[6];
        all.first()->GetActor()->GetBounds(bounds);
        // What is left is the wall less its niche, not the niche less the wall.
        QVERIFY2(qAbs(bounds[0] - wallBounds[0]) < 1e-3 && qAbs(bounds[3] - wallBounds[3]) < 1e-3,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(bounds[0]).arg(bounds[1]).arg(bounds[2]).arg(bounds[3])));
        QTRY_COMPARE(QelStatusBar::GetStatusBar(nullptr)->GetLeftLabel()->text(), QStringLiteral("Hold Shift to pan, Space to orbit"));
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(W()->grab().save(QDir(shots).filePath(QStringLiteral("subtracted_in_wireframe.png"))));
    }

    // The second step taken in the geometry inventory instead: a click on the
    // cutter's row under the subtract tool is the first view's pick.
    void subtractionPickedInTheGeometryTable()
    {
        QelObject *kept = Cube(0.0);
        QelObject *cutter = Cube(0.5);
        QVERIFY(kept && cutter);
        Pick({kept, cutter});
        Click(Side()->subtractBtn);
        QCOMPARE(QelHomePageModifiers::FirstViewTool(), QEL_TOOLS_SUBTRACT);
        QTableWidget *rows = W()->ui->GeometryTable;
        const int row = InventoryWindow::RowOf(rows, cutter->GetName());
        QVERIFY(row >= 0);
        rows->scrollToItem(rows->item(row, 0));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                          rows->visualItemRect(rows->item(row, 0)).center());
        QVERIFY2(w->shown.isEmpty(), qPrintable(Messages().join(QLatin1Char('\n'))));
        const QList<QelObject *> all = Objects();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first()->GetPrimitiveType(), QEL_MODIFIED_OBJECT);
        double bounds[6];
        all.first()->GetActor()->GetBounds(bounds);
        QVERIFY2(qAbs(bounds[0] + 0.5) < 1e-3 && qAbs(bounds[1]) < 1e-3,
                 qPrintable(QString::number(bounds[0]) + QLatin1Char(' ') + QString::number(bounds[1])));
        QCOMPARE(QelHomePageModifiers::FirstViewTool(), QEL_TOOLS_SELECT);
    }

    // After a success the one selected object is shown in the advanced
    // properties and its geometry row becomes current without the table's
    // own selection handling; with two selected neither changes.
    void oneSelectedObjectShown_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("one selected") << 1;
        QTest::newRow("two selected") << 2;
    }

    void oneSelectedObjectShown()
    {
        QFETCH(int, selected);
        QelObject *a = Cube(0.0);
        QelObject *b = Cube(3.0);
        QVERIFY(a && b);
        QTableWidget *geometry = w->ui()->GeometryTable;
        QVERIFY(InventoryWindow::RowOf(geometry, b->GetName()) >= 0);
        W()->advancedProperties->setCurFocusObject(nullptr);
        geometry->setCurrentItem(nullptr);
        P()->projectSettings->showAnnotations = true;
        Pick(selected == 1 ? QList<QelObject *>{b} : QList<QelObject *>{a, b});
        QSignalSpy tableSelection(geometry, &QTableWidget::itemSelectionChanged);
        emit FirstView()->subtractResult(0);
        QVERIFY(w->shown.isEmpty());
        if (selected == 1) {
            QCOMPARE(W()->advancedProperties->GetCurFocusObject(), b);
            QVERIFY(geometry->currentItem());
            QCOMPARE(geometry->currentItem()->text(), b->GetName());
            QVERIFY(b->GetShowNames());
            QCOMPARE(tableSelection.size(), 0);
        } else {
            QVERIFY(!W()->advancedProperties->GetCurFocusObject());
            QVERIFY(!geometry->currentItem());
        }
        P()->projectSettings->showAnnotations = false;
        QVERIFY(P()->isModified);
    }

    // Every status the pick step of a subtraction can report, as model view
    // 0 reports it: its message in its box, and no success steps after a
    // failure.
    void subtractionPickStatus_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QString shared = QStringLiteral("WARNING: Subtract can only be performed on 2 intersecting 3D objects");
        QTest::newRow("2") << 2 << "WARNING: Non-planar free draw primitive is not fully supported";
        QTest::newRow("17") << 17 << "ERROR: Project file error";
        QTest::newRow("22") << 22 << "WARNING: Zero objects selected";
        QTest::newRow("24") << 24 << "ERROR: One of the object is NULL";
        QTest::newRow("25") << 25 << shared;
        QTest::newRow("26") << 26 << "ERROR: One of the dataset is NULL";
        QTest::newRow("27") << 27 << "WARNING: Modifier operation can't be performed on grouped object";
        QTest::newRow("28") << 28 << "WARNING: Extrude operation can be perfomed only on one primitive";
        QTest::newRow("29") << 29 << "WARNING: Extrude operation can be perfomed only on 2d primitives";
        QTest::newRow("30") << 30 << "WARNING: Offset operation can be perfomed only on one primitive";
        QTest::newRow("31") << 31 << "WARNING: Modifier operation can't be performed on System object";
        QTest::newRow("34") << 34 << "WARNING: Offset value is outside Model View Axis Limits";
        QTest::newRow("36") << 36 << "WARNING: Modified object is outside Model View Axis Limits";
        QTest::newRow("37") << 37 << shared;
        QTest::newRow("38") << 38 << "WARNING: Selected objects are not in same layer";
        QTest::newRow("39") << 39 << "WARNING: Boolean operation failed";
        QTest::newRow("40") << 40 << "WARNING: Extrusion error";
        QTest::newRow("done") << 0 << QString();
    }

    void subtractionPickStatus()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        // Predict's Clear follows EnablePredictButton, which only a success runs.
        QWidget *clear = W()->findChild<QWidget *>(QStringLiteral("clear"));
        QVERIFY(clear);
        clear->setEnabled(false);
        InventoryWindow::Canvases()->SetCurrentTool(QEL_TOOLS_SUBTRACT);
        CanvasCallLog log;
        emit FirstView()->subtractResult(code);
        const QStringList calls = log.take();
        QCOMPARE(clear->isEnabled(), message.isEmpty());
        // Done, or refused as not two intersecting solids: back to selecting.
        const bool selecting = message.isEmpty() || code == 25 || code == 37;
        QCOMPARE(QelHomePageModifiers::FirstViewTool(), selecting ? QEL_TOOLS_SELECT : QEL_TOOLS_SUBTRACT);
        QCOMPARE(Messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(calls.contains(QStringLiteral("Render(false, false, false)")), message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(Renders(calls), 0);
        QCOMPARE(P()->isModified, message.isEmpty());
    }

    // Extrusion and offset beyond the limits leave nothing behind; an offset
    // copy stays beside its source and refreshes neither the advanced
    // properties nor the geometry table.
    void extrusionAndOffset_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("objectsAfter");
        QTest::newRow("extrusion beyond the limits")
            << "extrude" << 600.0 << "WARNING: Modified object is outside Model View Axis Limits" << 1;
        QTest::newRow("offset beyond the limits")
            << "offset" << 600.0 << "WARNING: Offset value is outside Model View Axis Limits" << 1;
        QTest::newRow("extrusion") << "extrude" << 2.0 << QString() << 1;
        QTest::newRow("offset") << "offset" << 2.0 << QString() << 2;
    }

    void extrusionAndOffset()
    {
        QFETCH(QString, command);
        QFETCH(double, amount);
        QFETCH(QString, message);
        QFETCH(int, objectsAfter);
        const bool extrude = command == QLatin1String("extrude");
        QelObject *source = extrude ? Insert(QEL_RECTANGLE, 0, 0, 0, {2, 2, 0}) : Cube(0.0);
        QVERIFY(source);
        const QString sourceId = source->GetObjectGUID();
        if (extrude) {
            QelExtrudeModifierProperties *settings = P()->getExtrudeModifierProps();
            settings->setExtrusionType(QEL_LINEAR_EXTRUSION);
            settings->setExtrusionAxis(Z_Axis);
            settings->setLengthInZ(amount);
            settings->setXRot(0.0);
            settings->setYRot(0.0);
        } else {
            QelOffsetModifierProperties *settings = P()->getOffsetModifierProps();
            settings->setIsLocalOffset(false);
            settings->setXPos(amount);
            settings->setYPos(0.0);
            settings->setZPos(0.0);
        }
        Pick({source});
        // Whatever the advanced properties and the table showed before.
        W()->advancedProperties->setCurFocusObject(nullptr);
        w->ui()->GeometryTable->setCurrentItem(nullptr);
        P()->isModified = false;
        Click(extrude ? Side()->extrudeBtn : Side()->offsetBtn);
        QVERIFY2(w->shown.isEmpty(), qPrintable(Messages().join(QLatin1Char('\n'))));
        CanvasCallLog log;
        if (extrude)
            W()->modifiersController->ApplyExtrude();
        else
            W()->modifiersController->ApplyOffset();
        const QStringList calls = log.take();

        QCOMPARE(Messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Objects().size(), objectsAfter);
        const bool done = message.isEmpty();
        // The extruded body takes the rectangle's place; the others keep it.
        QCOMPARE(P()->GetObjectById(sourceId) != nullptr, !(done && extrude));
        QCOMPARE(P()->isModified, done);
        QCOMPARE(calls.contains(QStringLiteral("Render(false, false, false)")), done);
        if (!done)
            QCOMPARE(Renders(calls), 0);
        if (done && extrude) {
            QelObject *body = Objects().first();
            QCOMPARE(body->GetPrimitiveType(), QEL_MODIFIED_OBJECT);
            QCOMPARE(W()->advancedProperties->GetCurFocusObject(), body);
        } else {
            QVERIFY(!W()->advancedProperties->GetCurFocusObject());
            QVERIFY(!w->ui()->GeometryTable->currentItem());
        }
    }

    // A modifier's result is listed in the geometry table as a drawn
    // primitive is: its name, on its layer, with the prediction and through
    // boxes, and it is in the views. The operands' rows go with the
    // operands; undo brings them back and takes the result's away, redo
    // swaps them again. (A subtraction picked from the inventory is three
    // undo steps: the result, then each operand.)
    void resultRows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("undoSteps");
        QTest::newRow("union") << "union" << 1;
        QTest::newRow("intersection") << "intersection" << 1;
        QTest::newRow("subtraction") << "subtraction" << 3;
        QTest::newRow("extrusion") << "extrusion" << 1;
    }

    void resultRows()
    {
        QFETCH(QString, command);
        QFETCH(int, undoSteps);
        QTableWidget *geometry = w->ui()->GeometryTable;
        const bool extrude = command == QLatin1String("extrusion");
        QList<QelObject *> operands;
        if (extrude) {
            operands << Insert(QEL_RECTANGLE, 0, 0, 0, {2, 2, 0});
            QelExtrudeModifierProperties *settings = P()->getExtrudeModifierProps();
            settings->setExtrusionType(QEL_LINEAR_EXTRUSION);
            settings->setExtrusionAxis(Z_Axis);
            settings->setLengthInZ(2.0);
            settings->setXRot(0.0);
            settings->setYRot(0.0);
        } else {
            operands << Cube(0.0) << Cube(0.5);
        }
        QStringList operandNames;
        for (QelObject *operand : operands) {
            QVERIFY(operand);
            operandNames << operand->GetName();
            QVERIFY(InventoryWindow::RowOf(geometry, operand->GetName()) >= 0);
        }
        Pick(operands);
        if (command == QLatin1String("union")) {
            Click(Side()->unionBtn);
        } else if (command == QLatin1String("intersection")) {
            Click(Side()->intersectBtn);
        } else if (command == QLatin1String("subtraction")) {
            Click(Side()->subtractBtn);
            FirstView()->subtractSelectedObject(operands.last());
        } else {
            Click(Side()->extrudeBtn);
            W()->modifiersController->ApplyExtrude();
        }
        QVERIFY2(w->shown.isEmpty(), qPrintable(Messages().join(QLatin1Char('\n'))));
        QCOMPARE(Objects().size(), 1);
        QelObject *result = Objects().first();
        QCOMPARE(result->GetPrimitiveType(), QEL_MODIFIED_OBJECT);
        const QString resultName = result->GetName();
        QVERIFY(!resultName.isEmpty());

        const auto resultListed = [&](bool listed) {
            const int row = InventoryWindow::RowOf(geometry, resultName);
            QCOMPARE(row >= 0, listed);
            for (const QString &name : operandNames)
                QCOMPARE(InventoryWindow::RowOf(geometry, name) >= 0, !listed);
            QCOMPARE(geometry->rowCount(), listed ? 1 : operandNames.size());
            if (!listed)
                return;
            QVERIFY(!geometry->isRowHidden(row));
            QCOMPARE(P()->geometryObjects.value(resultName), result);
            for (int column : {1, 2}) {
                const QTableWidgetItem *box = QelInventoryBoxes::At(geometry, row, column);
                QVERIFY2(box, qPrintable(QStringLiteral("column %1").arg(column)));
                QVERIFY(QelInventoryBoxes::IsEnabled(box));
                QVERIFY(QelInventoryBoxes::IsShown(box));
            }
            QVERIFY(FirstView()->GetCurrentRenderer()->HasViewProp(result->GetActor()));
        };
        resultListed(true);
        if (QTest::currentTestFailed())
            return;

        for (int step = 0; step < undoSteps; ++step)
            w->ui()->actionUndo->trigger();
        QCOMPARE(Objects().size(), operandNames.size());
        resultListed(false);
        if (QTest::currentTestFailed())
            return;

        for (int step = 0; step < undoSteps; ++step)
            w->ui()->actionRedo->trigger();
        QCOMPARE(Objects().size(), 1);
        result = Objects().first();
        QCOMPARE(result->GetName(), resultName);
        resultListed(true);
    }

    // A boolean asked without exactly two picked objects (the panel never
    // asks so): nothing is shown, drawn or marked modified. Without a
    // project the command does nothing at all.
    void notTwoObjectsAndNoProject()
    {
        QelObject *a = Cube(0.0);
        QVERIFY(a);
        Pick({a});
        P()->isModified = false;
        CanvasCallLog log;
        emit W()->modifiersController->doApplyModifiers(QEL_MODIFIERS_UNION);
        QVERIFY(w->shown.isEmpty());
        QCOMPARE(Renders(log.take()), 0);
        QVERIFY(!P()->isModified);
        QCOMPARE(Objects(), QList<QelObject *>{a});

        P()->setPickedIdList({});
        W()->currentProject = nullptr;
        emit W()->modifiersController->doApplyModifiers(QEL_MODIFIERS_UNION);
        emit FirstView()->subtractResult(22);
        W()->currentProject = P();
        QVERIFY(w->shown.isEmpty());
        QCOMPARE(Renders(log.take()), 0);
    }
};

QTEST_MAIN(TestMainWindowModifierCommands)
#include "tst_main_window_modifier_commands.moc"
