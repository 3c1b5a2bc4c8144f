// The advanced properties window's face table driven as a user drives it:
// the rows of a cuboid, a cylinder, a planar rectangle, an open line without
// faces and groups with and without a loudspeaker; single row changes, the
// master boxes and the inventory's switches with their signals, remembered
// patterns and one undo entry each (undone and redone); offsets typed in
// feet, refused at the z-axis and venue limits; face renames; the preview's
// surface actors; the inventory traces; and the rows' widgets after Synch.
// Messages are answered by the hook.
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/Panels/PanelDriving.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Project/ModifiedBox.h"
#include "tests/SpeakerData/LogTail.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewManager.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelPropertiesTab.h"
#include "Systems/QelSystemObject.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkLinearTransform.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#ifndef KELD_TEST_METATYPE_STD_STRING
#define KELD_TEST_METATYPE_STD_STRING
Q_DECLARE_METATYPE(std::string)
#endif

namespace {

bool HasActorFaceTable(vtkRenderer *renderer, vtkActor *actor)
{
    if (!actor)
        return false;
    vtkActorCollection *actors = renderer->GetActors();
    actors->InitTraversal();
    while (vtkActor *a = actors->GetNextActor())
        if (a == actor)
            return true;
    return false;
}

// One face state per character: "101000" is faces 0 and 2 on.
QString Pattern(const std::function<int(int)> &value, int faces)
{
    QString out;
    for (int face = 0; face < faces; ++face)
        out += value(face) > 0 ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

enum Column { Prediction = 1, Through = 2 };

// The pressure-map clears asked of the canvas manager since the last take,
// each once: a single change may ask more than once.
QStringList MapClears(CanvasCallLog &calls)
{
    QStringList out;
    for (const QString &call : calls.take())
        if (call.startsWith(QLatin1String("ClearPressureMap")))
            out << call;
    out.removeDuplicates();
    return out;
}

QString ClearFor(const QStringList &ids)
{
    return QStringLiteral("ClearPressureMapForObject(") + ids.join(QLatin1Char('|')) + QLatin1Char(')');
}

} // namespace

class TestFaceTable : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    std::unique_ptr<QelPropertiesTab> tab;
    std::unique_ptr<QelAdvancedProperties> window;
    LogTail log;

    QTableWidget *Table() const { return window->findChild<QTableWidget *>(QStringLiteral("objectFaceTable")); }
    template<typename T>
    T *Cell(int row, int column) const
    {
        QWidget *cell = Table()->cellWidget(row, column);
        return cell ? cell->findChild<T *>() : nullptr;
    }
    QCheckBox *Box(Column column, int row) const { return Cell<QCheckBox>(row, column == Prediction ? 1 : 3); }
    QelCustomDoubleSpinBox *Offset(int row) const { return Cell<QelCustomDoubleSpinBox>(row, 2); }
    QLineEdit *Name(int row) const { return Cell<QLineEdit>(row, 0); }
    QCheckBox *Master(Column column) const
    {
        return window->findChild<QCheckBox *>(column == Prediction ? QStringLiteral("masterPredictionCheckBox")
                                                                   : QStringLiteral("masterThroughCheckBox"));
    }
    QelCustomDoubleSpinBox *MasterOffset() const
    {
        return window->findChild<QelCustomDoubleSpinBox *>(QStringLiteral("masterOffsetSpinBox"));
    }
    vtkRenderer *Preview() const { return window->GetPreviewView()->GetCurrentRenderer(); }

    static void Click(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()); }

    QelLayer *FirstLayer() const { return f->project->layerManager->GetLayerList().front(); }

    QelObject *Insert(QEL_OBJECT_TYPE kind, double x = 0.0)
    {
        QelLayer *layer = f->project->layerManager->GetCurrentLayer();
        const std::vector<QelObject *> before = layer ? layer->GetObjectList() : std::vector<QelObject *>();
        if (!f->project->AddPrimitive(x, 0.0, 0.0, kind, std::string()))
            return nullptr;
        for (QelObject *object : f->project->layerManager->GetCurrentLayer()->GetObjectList())
            if (object->GetPrimitiveType() == kind && std::find(before.begin(), before.end(), object) == before.end()) {
                f->project->geometryObjects.insert(object->GetName(), object);
                return object;
            }
        return nullptr;
    }

    QelObject *Make(const QString &what)
    {
        if (what == QLatin1String("cuboid"))
            return Insert(QEL_CUBOID);
        if (what == QLatin1String("cylinder"))
            return Insert(QEL_CYLINDER);
        if (what == QLatin1String("rectangle"))
            return Insert(QEL_RECTANGLE);
        if (what == QLatin1String("open line")) {
            if (!Insert(QEL_FREE_DRAW))
                return nullptr;
            f->project->AddPointToFreeDrawObject({0, 0, 0, 2, 0, 0, 2, 3, 0}, false, true);
            return f->project->getCurFreeDrawObject();
        }
        if (what == QLatin1String("group")) {
            QelObject *a = Insert(QEL_CUBOID, 0.0);
            QelObject *b = Insert(QEL_CUBOID, 4.0);
            return a && b ? f->project->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT) : nullptr;
        }
        if (what == QLatin1String("group with loudspeaker")) {
            // The cuboid first: it makes the project's first layer.
            QelObject *cuboid = Insert(QEL_CUBOID, 10.0);
            if (!cuboid)
                return nullptr;
            auto *loudspeaker = new QelSystemObject();
            loudspeaker->SetIsLoudspeaker(true);
            loudspeaker->SetLayer(FirstLayer());
            FirstLayer()->InsertObject(loudspeaker);
            return f->project->GetObjectsAssembly({loudspeaker, cuboid}, QEL_GROUPED_OBJECT);
        }
        if (what == QLatin1String("group of loudspeakers")) {
            if (!Insert(QEL_CUBOID, 10.0))
                return nullptr;
            QList<QelObject *> loudspeakers;
            for (int i = 0; i < 2; ++i) {
                auto *loudspeaker = new QelSystemObject();
                loudspeaker->SetIsLoudspeaker(true);
                loudspeaker->SetLayer(FirstLayer());
                FirstLayer()->InsertObject(loudspeaker);
                loudspeakers << loudspeaker;
            }
            return f->project->GetObjectsAssembly(loudspeakers, QEL_GROUPED_OBJECT);
        }
        return nullptr;
    }

    // Shown as the main window shows it: the window reset, then the object.
    void Show(QelObject *object)
    {
        QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        if (!object->IsRendered() && view && view->renderWindow())
            object->Update({view->renderWindow()->GetInteractor(), nullptr, nullptr, nullptr}, false);
        window->Synch();
        window->AddToModelSpace(object);
        QCoreApplication::processEvents();
    }

    // A cuboid shown with the faces of the patterns made listening surfaces
    // ('1' in listening) and not through ('0' in through) before it was shown.
    QelObject *ShownCuboid(const QString &listening = QString(), const QString &through = QString())
    {
        QelObject *cuboid = Insert(QEL_CUBOID);
        if (!cuboid)
            return nullptr;
        cuboid->CalculateFaces();
        for (int face = 0; face < listening.size(); ++face)
            if (listening[face] == QLatin1Char('1'))
                cuboid->SetFaceAsListeningSurface(face, QEL_LISTENING_SURFACE, 0.0, true, false);
        for (int face = 0; face < through.size(); ++face)
            if (through[face] == QLatin1Char('0'))
                cuboid->SetAsThrough(face, QEL_THROUGH_SURFACE, true, false);
        Show(cuboid);
        return cuboid;
    }

    QString States(QelObject *object, Column column) const
    {
        return Pattern([&](int face) { return column == Prediction ? object->GetFacePredictionState(face)
                                                                   : object->GetFaceThroughState(face); },
                       object->GetNumberOfFaces());
    }
    QString Remembered(QelObject *object, Column column) const
    {
        return Pattern([&](int face) { return column == Prediction ? object->GetPredictionPartialValues(face)
                                                                   : object->GetThroughPartialValues(face) == 1; },
                       object->GetNumberOfFaces());
    }
    QString Rows(Column column) const
    {
        return Pattern([&](int row) { return Box(column, row)->isChecked() ? 1 : 0; }, Table()->rowCount());
    }
    // The copy in the preview follows the shown object, actors included.
    void CheckCopyFollows(QelObject *object, Column column)
    {
        QelObject *copy = window->GetLocalObject();
        QVERIFY(copy);
        QCOMPARE(States(copy, column), States(object, column));
        for (int face = 0; face < copy->GetNumberOfFaces(); ++face) {
            if (column == Prediction) {
                const bool on = copy->GetFacePredictionState(face) == 1;
                QCOMPARE(HasActorFaceTable(Preview(), copy->GetListeningSurface(face, false)), on);
                QCOMPARE(bool(object->GetListeningSurface(face, false)), on);
            } else {
                const bool blocking = copy->GetFaceThroughState(face) == 0;
                QCOMPARE(HasActorFaceTable(Preview(), copy->GetListeningSurface(face, true)), blocking);
                QCOMPARE(bool(object->GetListeningSurface(face, true)), blocking);
            }
        }
    }

    // Every face's offset, on the object, its copy and in its row.
    void CheckOffsets(QelObject *object, double offset)
    {
        for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
            QCOMPARE(object->GetLSOffsetForFace(face), offset);
            QCOMPARE(window->GetLocalObject()->GetLSOffsetForFace(face), offset);
            QCOMPARE(Offset(face)->value(), offset);
        }
    }

    // Face 0's offset left the venue: back to 0 everywhere, said once.
    void CheckFaceZeroReset(QelObject *object)
    {
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(int(f->shown.at(0).kind), int(QEL_MESSAGE_WARNING));
        QCOMPARE(f->shown.at(0).text, QStringLiteral("Listening surface/s has offset outside Model View Axis Limits. "
                                                     "Reseting listening surface"));
        QCOMPARE(object->GetLSOffsetForFace(0), 0.0);
        QCOMPARE(window->GetLocalObject()->GetLSOffsetForFace(0), 0.0);
        QCOMPARE(Offset(0)->value(), 0.0);
    }

    bool Undo() { return f->project->getActionExe()->PerfromLastOperation(QEL_ACTION_STATE_UNDO); }
    bool Redo() { return f->project->getActionExe()->PerfromLastOperation(QEL_ACTION_STATE_REDO); }

    // Undo puts before back, redo after; the window follows as after the
    // main window's undo.
    void CheckUndoRedo(QelObject *object, Column column, const QString &before, const QString &after)
    {
        QVERIFY(Undo());
        window->UndoRedoSync();
        QCOMPARE(States(object, column), before);
        QCOMPARE(Rows(column), before);
        CheckCopyFollows(object, column);
        QVERIFY(Redo());
        window->UndoRedoSync();
        QCOMPARE(States(object, column), after);
        QCOMPARE(Rows(column), after);
        CheckCopyFollows(object, column);
    }

    void TypeOffset(QAbstractSpinBox *field, const QString &text)
    {
        window->activateWindow();
        CommitTyped(field, text);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<std::string>();
        qRegisterMetaType<Qt::CheckState>();
        log.open();
    }

    void init()
    {
        f.reset(new InsertionFixture);
        tab.reset(new QelPropertiesTab);
        window.reset(new QelAdvancedProperties);
        tab->SetAdvancedProperties(window.get());
        window->SetPrimitivePropertyTab(tab.get());
        QVERIFY(f->project->viewManager->CreateViewport(QEL_VIEW_TYPES_ISOMETRIC_1, QStringLiteral("Isometric View 1"),
                                                        false));
        window->resize(950, 662);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanup()
    {
        window.reset();
        tab.reset();
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
    }

    // Rows, cells and master boxes after a fill, by kind of object.
    void fill_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("planar");
        // rows -1: one per face of the object, at least one.
        QTest::newRow("cuboid") << "cuboid" << 6 << false;
        QTest::newRow("cylinder") << "cylinder" << -1 << false;
        QTest::newRow("rectangle") << "rectangle" << -1 << true;
        QTest::newRow("open line, no faces") << "open line" << 0 << false;
        QTest::newRow("group of cuboids") << "group" << -1 << false;
        QTest::newRow("group with loudspeaker") << "group with loudspeaker" << 0 << false;
        QTest::newRow("group of loudspeakers") << "group of loudspeakers" << 0 << false;
    }

    void fill()
    {
        QFETCH(QString, what);
        QFETCH(int, rows);
        QFETCH(bool, planar);
        QelObject *object = Make(what);
        QVERIFY(object);
        Show(object);
        QTableWidget *table = Table();
        if (rows < 0) {
            rows = object->GetNumberOfFaces();
            QVERIFY(rows > 0);
        }
        QCOMPARE(table->rowCount(), rows);
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("objectName"))->text(), object->GetName());
        if (planar) {
            QVERIFY(window->findChild<QWidget *>(QStringLiteral("objectPropertyHeader2D"))->isVisibleTo(window.get()));
            QVERIFY(!window->findChild<QWidget *>(QStringLiteral("objectPropertyHeader3D"))->isVisibleTo(window.get()));
            QVERIFY(!window->findChild<QWidget *>(QStringLiteral("objectPropertyData"))->isVisibleTo(window.get()));
        } else if (rows > 0) {
            QVERIFY(window->findChild<QWidget *>(QStringLiteral("objectPropertyHeader3D"))->isVisibleTo(window.get()));
            QVERIFY(!window->findChild<QWidget *>(QStringLiteral("objectPropertyHeader2D"))->isVisibleTo(window.get()));
        }
        QHeaderView *header = table->horizontalHeader();
        if (rows > 0) {
            QCOMPARE(header->sectionSize(1), 89);
            QCOMPARE(header->sectionSize(2), 89);
            QCOMPARE(header->sectionSize(4), 81);
            QCOMPARE(header->sectionResizeMode(0), QHeaderView::Stretch);
        }
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 5; ++column) {
                auto *frame = qobject_cast<QFrame *>(table->cellWidget(row, column));
                QVERIFY(frame);
                QCOMPARE(frame->property("TableRow").toInt(), row);
                QCOMPARE(frame->property("name").toString(), QStringLiteral("TableItem"));
                QVERIFY(frame->hasMouseTracking());
                const int left = column == 1 || column == 3 ? 9 : 0;
                QCOMPARE(frame->layout()->contentsMargins(), QMargins(left, 0, 0, 0));
            }
            QCOMPARE(Name(row)->text(), object->GetListeningSurfaceName(row));
            QCOMPARE(Name(row)->property("row").toInt(), row);
            QCOMPARE(Box(Prediction, row)->property("Row").toInt(), row);
            QCOMPARE(Box(Prediction, row)->isChecked(), object->GetFacePredictionState(row) == 1);
            QCOMPARE(Box(Through, row)->isChecked(), object->GetFaceThroughState(row) == 1);
            QCOMPARE(Box(Through, row)->property("Row").toInt(), row);
            QCOMPARE(int(Name(row)->alignment()), int(Qt::AlignCenter));
            QelCustomDoubleSpinBox *offset = Offset(row);
            QCOMPARE(offset->property("Row").toInt(), row);
            QCOMPARE(offset->minimum(), -10000000.0);
            QCOMPARE(offset->maximum(), 10000000.0);
            QCOMPARE(offset->buttonSymbols(), QAbstractSpinBox::NoButtons);
            QCOMPARE(offset->size(), QSize(50, 21));
            QVERIFY(offset->styleSheet().contains(QLatin1String("background-color:#222222")));
            QVERIFY(!offset->keyboardTracking());
            auto *reflective = Cell<QCheckBox>(row, 4);
            QVERIFY(!reflective->isEnabled());
            QCOMPARE(reflective->property("Row").toInt(), row);
            QCOMPARE(reflective->isChecked(), object->GetReflectiveProperty(row) >= 1);
        }
        const Qt::CheckState all = Qt::Checked;
        if (rows == 0) {
            // No faces: all of none are on, so both masters show checked;
            // a group of systems only, which has no faces to list, leaves
            // them unchecked.
            const Qt::CheckState none = what == QLatin1String("group of loudspeakers") ? Qt::Unchecked : all;
            QCOMPARE(Master(Prediction)->checkState(), none);
            QCOMPARE(Master(Through)->checkState(), none);
        } else {
            QCOMPARE(Master(Prediction)->checkState(), Qt::Unchecked);
            QCOMPARE(Master(Through)->checkState(), all);
        }
        QVERIFY(!Master(Prediction)->signalsBlocked());
        QVERIFY(!Master(Through)->signalsBlocked());
        if (what == QLatin1String("cuboid"))
            SaveWidgetPicture(window.get(), QStringLiteral("face-table-cuboid"));
    }

    // An object without faces: both masters checked, and clicks on them
    // still reach the inventory.
    void mastersAnswerWithoutRows_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("clearPredictions");
        QTest::addColumn<bool>("canvasManager");
        // Whether the canvas manager is asked to clear the object's own map.
        QTest::addColumn<bool>("ownMap");
        QTest::newRow("open line") << "open line" << 0 << true << true;
        QTest::newRow("group with loudspeaker") << "group with loudspeaker" << 1 << true << false;
        QTest::newRow("group of loudspeakers") << "group of loudspeakers" << 1 << true << false;
        // The systems' prediction goes by signal, canvas manager or not.
        QTest::newRow("group with loudspeaker, no canvas manager") << "group with loudspeaker" << 1 << false << false;
    }

    void mastersAnswerWithoutRows()
    {
        QFETCH(QString, what);
        QFETCH(int, clearPredictions);
        QFETCH(bool, canvasManager);
        QFETCH(bool, ownMap);
        QelObject *object = Make(what);
        QVERIFY(object);
        Show(object);
        QCOMPARE(Table()->rowCount(), 0);
        if (!canvasManager) {
            QelCanvasManager::DeleteCanvasManager();
            QVERIFY(!QelCanvasManager::Exists());
        }
        QSignalSpy inventory(window.get(), &QelAdvancedProperties::UpdateGeometryStateInInventory);
        QSignalSpy cleared(window.get(), &QelAdvancedProperties::ClearPrediction);
        QSignalSpy changed(window.get(), &QelAdvancedProperties::AdvancedPropertiesChanged);
        CanvasCallLog calls;
        Click(Master(Prediction));
        QCOMPARE(MapClears(calls), ownMap ? QStringList{ClearFor({object->GetObjectGUID()})} : QStringList());
        QCOMPARE(inventory.count(), 1);
        QCOMPARE(inventory.at(0).at(0).toString(), object->GetObjectGUID());
        QCOMPARE(inventory.at(0).at(1).toInt(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cleared.count(), clearPredictions);
        if (clearPredictions)
            QCOMPARE(cleared.at(0).at(0).toBool(), true);
        // A through change never clears the pressure map.
        Click(Master(Through));
        QCOMPARE(inventory.count(), 2);
        QCOMPARE(inventory.at(1).at(1).toInt(), 2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cleared.count(), clearPredictions);
        QCOMPARE(MapClears(calls), QStringList());
    }

    // A group of venue objects switches the faces of its members as one.
    void groupOfCuboidsSwitchesItsFaces()
    {
        QelObject *a = Insert(QEL_CUBOID, 0.0);
        QelObject *b = Insert(QEL_CUBOID, 4.0);
        QVERIFY(a && b);
        QelObject *group = f->project->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT);
        QVERIFY(group);
        Show(group);
        QVERIFY(Table()->rowCount() > 0);
        QSignalSpy cleared(window.get(), &QelAdvancedProperties::ClearPrediction);
        CanvasCallLog calls;
        const int records = f->UndoCount();
        Click(Box(Prediction, 1));
        QCOMPARE(group->GetFacePredictionState(1), int(QEL_LISTENING_SURFACE));
        CheckCopyFollows(group, Prediction);
        QCOMPARE(f->UndoCount(), records + 1);
        // Its map is cleared through the canvas manager, not by a prediction
        // signal: the members' maps, then the group's own.
        QCOMPARE(cleared.count(), 0);
        QCOMPARE(MapClears(calls),
                 QStringList{ClearFor({a->GetObjectGUID(), b->GetObjectGUID(), group->GetObjectGUID()})});
        Click(Box(Through, 1));
        QCOMPARE(group->GetFaceThroughState(1), 0);
        QCOMPARE(MapClears(calls), QStringList());
    }

    void cylinderCurvedFaceShowsPicture()
    {
        QelObject *cylinder = Make(QStringLiteral("cylinder"));
        QVERIFY(cylinder);
        Show(cylinder);
        int curved = 0;
        for (int row = 0; row < Table()->rowCount(); ++row) {
            QCheckBox *reflective = Cell<QCheckBox>(row, 4);
            const bool picture = reflective->styleSheet()
                                 == QLatin1String("QCheckBox::indicator{image: url(:/Images/check_box_disabled.png);}");
            QCOMPARE(picture, cylinder->CheckObjectFaceIsCurvedSurface(row));
            curved += picture ? 1 : 0;
            const bool before = reflective->isChecked();
            Click(reflective);
            QCOMPARE(reflective->isChecked(), before);
        }
        QVERIFY(curved >= 1);
        QVERIFY(curved < Table()->rowCount());
        // The box is no inventory of the object's faces: the cuboid has none.
        QelObject *cuboid = Insert(QEL_CUBOID, 20.0);
        Show(cuboid);
        for (int row = 0; row < Table()->rowCount(); ++row)
            QVERIFY(Cell<QCheckBox>(row, 4)->styleSheet().isEmpty());
    }

    // A modified object's faces all show the disabled picture, curved or not.
    void modifiedObjectShowsPicture()
    {
        QVERIFY(Insert(QEL_CUBOID, 20.0));
        QelObject *modified = NewModifiedObject(FirstLayer());
        QVERIFY(modified);
        f->project->geometryObjects.insert(modified->GetName(), modified);
        Show(modified);
        QCOMPARE(Table()->rowCount(), modified->GetNumberOfFaces());
        QVERIFY(Table()->rowCount() >= 6);
        for (int row = 0; row < Table()->rowCount(); ++row) {
            QCheckBox *reflective = Cell<QCheckBox>(row, 4);
            QVERIFY(reflective);
            QCOMPARE(reflective->styleSheet(),
                     QStringLiteral("QCheckBox::indicator{image: url(:/Images/check_box_disabled.png);}"));
            QVERIFY(!modified->CheckObjectFaceIsCurvedSurface(row));
            QVERIFY(!reflective->isEnabled());
        }
    }

    // One row switched by the user: the object, its copy and the preview
    // follow; the master box from the rows, the pattern stored, one
    // inventory signal and one undo entry, undone and redone.
    void singleRow_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("master");
        QTest::newRow("prediction on, from none") << int(Prediction) << "000000" << 4 << "000010" << int(Qt::PartiallyChecked);
        QTest::newRow("prediction off, faces 0 and 2") << int(Prediction) << "101000" << 0 << "001000" << int(Qt::PartiallyChecked);
        QTest::newRow("prediction on, the last one") << int(Prediction) << "111110" << 5 << "111111" << int(Qt::Checked);
        QTest::newRow("through off") << int(Through) << "111111" << 3 << "111011" << int(Qt::PartiallyChecked);
        QTest::newRow("through on, the last one") << int(Through) << "011111" << 0 << "111111" << int(Qt::Checked);
    }

    void singleRow()
    {
        QFETCH(int, column);
        QFETCH(QString, before);
        QFETCH(int, row);
        QFETCH(QString, after);
        QFETCH(int, master);
        const Column c = Column(column);
        QelObject *cuboid = c == Prediction ? ShownCuboid(before) : ShownCuboid(QString(), before);
        QVERIFY(cuboid);
        CheckCopyFollows(cuboid, c);
        QCOMPARE(States(cuboid, c), before);
        QCOMPARE(Rows(c), before);

        QSignalSpy inventory(window.get(), &QelAdvancedProperties::UpdateGeometryStateInInventory);
        QSignalSpy changed(window.get(), &QelAdvancedProperties::AdvancedPropertiesChanged);
        QSignalSpy through(window.get(), &QelAdvancedProperties::ThroughStateChanged);
        QSignalSpy cleared(window.get(), &QelAdvancedProperties::ClearPrediction);
        CanvasCallLog calls;
        const int records = f->UndoCount();
        Click(Box(c, row));
        // A prediction change clears the cuboid's map; a through change never.
        QCOMPARE(MapClears(calls), c == Prediction ? QStringList{ClearFor({cuboid->GetObjectGUID()})} : QStringList());
        QCOMPARE(States(cuboid, c), after);
        QCOMPARE(Rows(c), after);
        CheckCopyFollows(cuboid, c);
        QCOMPARE(int(Master(c)->checkState()), master);
        QCOMPARE(Remembered(cuboid, c), after);
        QCOMPARE(inventory.count(), 1);
        QCOMPARE(inventory.at(0).at(0).toString(), cuboid->GetObjectGUID());
        QCOMPARE(inventory.at(0).at(1).toInt(), column);
        QCOMPARE(int(inventory.at(0).at(2).value<Qt::CheckState>()), master);
        QCOMPARE(inventory.at(0).at(3).toBool(), c == Prediction);
        QCOMPARE(inventory.at(0).at(4).toBool(), c == Through);
        // Only a prediction change reports the window changed; only a
        // through change moves the centre lines.
        QCOMPARE(changed.count(), c == Prediction ? 1 : 0);
        QCOMPARE(through.count(), c == Through ? 1 : 0);
        QCOMPARE(cleared.count(), 0);
        QCOMPARE(f->UndoCount(), records + 1);
        CheckUndoRedo(cuboid, c, before, after);
    }

    // A planar object's faces switch as a solid's do; with one face the
    // master box is never partial.
    void planarObjectFaces()
    {
        QelObject *rectangle = Make(QStringLiteral("rectangle"));
        QVERIFY(rectangle);
        Show(rectangle);
        const int n = Table()->rowCount();
        QVERIFY(n >= 1);
        QSignalSpy inventory(window.get(), &QelAdvancedProperties::UpdateGeometryStateInInventory);
        const int records = f->UndoCount();
        Click(Box(Prediction, 0));
        QCOMPARE(rectangle->GetFacePredictionState(0), int(QEL_LISTENING_SURFACE));
        CheckCopyFollows(rectangle, Prediction);
        QCOMPARE(Master(Prediction)->checkState(), n == 1 ? Qt::Checked : Qt::PartiallyChecked);
        QCOMPARE(inventory.count(), 1);
        QCOMPARE(f->UndoCount(), records + 1);
        const QString after = States(rectangle, Prediction);
        CheckUndoRedo(rectangle, Prediction, QString(n, QLatin1Char('0')), after);
        Click(Box(Through, 0));
        QCOMPARE(rectangle->GetFaceThroughState(0), 0);
        CheckCopyFollows(rectangle, Through);
        QCOMPARE(f->UndoCount(), records + 2);
    }

    // The master boxes in Qt's tristate order; the partial state brings back
    // the pattern last chosen row by row, or every face when there is none.
    void masterCycle_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("prediction") << int(Prediction);
        QTest::newRow("through") << int(Through);
    }

    void masterCycle()
    {
        QFETCH(int, column);
        const Column c = Column(column);
        QelObject *cuboid = ShownCuboid();
        QVERIFY(cuboid);
        QCheckBox *master = Master(c);
        QSignalSpy inventory(window.get(), &QelAdvancedProperties::UpdateGeometryStateInInventory);
        QSignalSpy changed(window.get(), &QelAdvancedProperties::AdvancedPropertiesChanged);
        QSignalSpy through(window.get(), &QelAdvancedProperties::ThroughStateChanged);
        CanvasCallLog calls;
        const auto click = [&](const QString &faces, Qt::CheckState shown) {
            const QString remembered = Remembered(cuboid, c);
            const QString before = States(cuboid, c);
            const int records = f->UndoCount();
            const int reports = inventory.count();
            const int changes = changed.count();
            const int moves = through.count();
            calls.take();
            Click(master);
            QCOMPARE(MapClears(calls),
                     c == Prediction ? QStringList{ClearFor({cuboid->GetObjectGUID()})} : QStringList());
            QCOMPARE(States(cuboid, c), faces);
            QCOMPARE(Rows(c), faces);
            CheckCopyFollows(cuboid, c);
            QCOMPARE(master->checkState(), shown);
            QCOMPARE(Remembered(cuboid, c), remembered);
            QCOMPARE(inventory.count(), reports + 1);
            QCOMPARE(inventory.last().at(1).toInt(), column);
            QCOMPARE(inventory.last().at(2).value<Qt::CheckState>(), shown);
            int switched = 0;
            for (int face = 0; face < 6; ++face)
                switched += before[face] != faces[face] ? 1 : 0;
            // Each switched row reports itself; the prediction master once more.
            QCOMPARE(changed.count() - changes, c == Prediction ? switched + 1 : 0);
            QCOMPARE(through.count() - moves, c == Through ? switched : 0);
            QCOMPARE(f->UndoCount(), records + (before != faces ? 1 : 0));
        };
        if (c == Prediction) {
            // Never chosen row by row: the partial state turns every face on.
            QCOMPARE(master->checkState(), Qt::Unchecked);
            click(QStringLiteral("111111"), Qt::Checked);
            CheckUndoRedo(cuboid, c, QStringLiteral("000000"), QStringLiteral("111111"));
        }
        QCOMPARE(master->checkState(), Qt::Checked);
        click(QStringLiteral("000000"), Qt::Unchecked);
        CheckUndoRedo(cuboid, c, QStringLiteral("111111"), QStringLiteral("000000"));
        click(QStringLiteral("111111"), Qt::Checked);
        // Face 3 off alone, then the column off and back to its pattern.
        Click(Box(c, 3));
        QCOMPARE(Remembered(cuboid, c), QStringLiteral("111011"));
        QCOMPARE(master->checkState(), Qt::PartiallyChecked);
        click(QStringLiteral("111111"), Qt::Checked);
        click(QStringLiteral("000000"), Qt::Unchecked);
        click(QStringLiteral("111011"), Qt::PartiallyChecked);
        CheckUndoRedo(cuboid, c, QStringLiteral("000000"), QStringLiteral("111011"));
    }

    // The master offset sets every row's offset; a face that refuses keeps
    // its own and the master shows 0 in grey.
    void masterOffset()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        QelObject *cuboid = ShownCuboid(QStringLiteral("100000"));
        QVERIFY(cuboid);
        TypeOffset(MasterOffset(), QStringLiteral("1.25"));
        CheckOffsets(cuboid, 1.25);
        QCOMPARE(MasterOffset()->value(), 1.25);
        QVERIFY(MasterOffset()->styleSheet().contains(QLatin1String("#222222")));
        // The object and its preview copy keep the common offset as their own.
        QCOMPARE(cuboid->GetListeningSurfaceOffset(), 1.25);
        QCOMPARE(window->GetLocalObject()->GetListeningSurfaceOffset(), 1.25);
        // 90 is past the z-axis limit for face 0, the only listening surface.
        TypeOffset(MasterOffset(), QStringLiteral("90"));
        QCOMPARE(cuboid->GetLSOffsetForFace(0), 1.25);
        QCOMPARE(Offset(0)->value(), 1.25);
        for (int face = 1; face < 6; ++face)
            QCOMPARE(cuboid->GetLSOffsetForFace(face), 90.0);
        QCOMPARE(MasterOffset()->value(), 0.0);
        QVERIFY(MasterOffset()->styleSheet().contains(QLatin1String("#6a6a6a")));
        QVERIFY(f->shown.isEmpty());
        // Faces that differ leave the object no common offset.
        QCOMPARE(cuboid->GetListeningSurfaceOffset(), 0.0);
        QCOMPARE(window->GetLocalObject()->GetListeningSurfaceOffset(), 0.0);
        // All faces at one offset again; shown anew, the master starts from the
        // object's own offset and the faces keep theirs.
        TypeOffset(MasterOffset(), QStringLiteral("2"));
        QCOMPARE(cuboid->GetListeningSurfaceOffset(), 2.0);
        Show(cuboid);
        QCOMPARE(MasterOffset()->value(), 2.0);
        for (int face = 0; face < 6; ++face)
            QCOMPARE(cuboid->GetLSOffsetForFace(face), 2.0);
    }

    // Offsets are typed in the display unit and kept in metres.
    void offsetsInFeet()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
        QelObject *cuboid = ShownCuboid(QStringLiteral("110000"));
        QVERIFY(cuboid);
        TypeOffset(Offset(0), QStringLiteral("3.28084"));
        QVERIFY(std::abs(cuboid->GetLSOffsetForFace(0) - 1.0) < 1e-6);
        QVERIFY(std::abs(window->GetLocalObject()->GetLSOffsetForFace(0) - 1.0) < 1e-6);
        QVERIFY(cuboid->getIsObjPropChanged());
        // One face differs: grey and 0.
        QCOMPARE(MasterOffset()->value(), 0.0);
        QVERIFY(MasterOffset()->styleSheet().contains(QLatin1String("#6a6a6a")));
        for (int face = 1; face < 6; ++face)
            TypeOffset(Offset(face), QStringLiteral("3.28084"));
        for (int face = 0; face < 6; ++face)
            QVERIFY(std::abs(cuboid->GetLSOffsetForFace(face) - 1.0) < 1e-6);
        QCOMPARE(MasterOffset()->value(), 3.28084);
        QVERIFY(MasterOffset()->styleSheet().contains(QLatin1String("#222222")));
        // Shown again, the rows show feet.
        Show(cuboid);
        QCOMPARE(Offset(2)->value(), 3.28084);
        QCOMPARE(MasterOffset()->value(), 3.28084);
    }

    // The z-axis limits are compared, strictly, with the value shown, and
    // only for listening surfaces; the venue limits for every listening
    // surface. A refused offset stays as it was, without a message.
    void offsetLimits_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<double>("zMax");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("marked");
        QTest::newRow("at the z-axis maximum") << true << 80.0 << "80" << false << true;
        QTest::newRow("just below it") << true << 80.0 << "79.9" << true << true;
        QTest::newRow("at the z-axis minimum") << true << 80.0 << "-20" << false << true;
        QTest::newRow("just above it") << true << 80.0 << "-19.9" << true << true;
        QTest::newRow("not a listening surface, at the maximum") << false << 80.0 << "80" << true << false;
        QTest::newRow("out of the venue") << true << 100000.0 << "600" << false << false;
        QTest::newRow("not a listening surface, out of the venue") << false << 100000.0 << "600" << true << false;
    }

    void offsetLimits()
    {
        QFETCH(bool, listening);
        QFETCH(double, zMax);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(bool, marked);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        QelObject *cuboid = ShownCuboid(listening ? QStringLiteral("100000") : QString());
        QVERIFY(cuboid);
        window->ZaxisLimitValueChanged(zMax, -20.0);
        QCOMPARE(window->GetZAxisMax(), zMax);
        TypeOffset(Offset(0), QStringLiteral("2"));
        QCOMPARE(cuboid->GetLSOffsetForFace(0), 2.0);
        cuboid->setIsObjPropChanged(false);
        // Where the surface stands: its placement moves the face's origin.
        const auto height = [&]() {
            auto *placement = vtkLinearTransform::SafeDownCast(cuboid->GetListeningSurface(0, false)->GetUserTransform());
            double origin[3] = {0, 0, 0};
            double moved[3] = {0, 0, 0};
            if (placement)
                placement->TransformPoint(origin, moved);
            return moved[2];
        };
        const double at2 = listening ? height() : 0.0;
        const int records = f->UndoCount();
        TypeOffset(Offset(0), typed);
        const double expected = accepted ? typed.toDouble() : 2.0;
        QCOMPARE(cuboid->GetLSOffsetForFace(0), expected);
        QCOMPARE(window->GetLocalObject()->GetLSOffsetForFace(0), expected);
        QCOMPARE(Offset(0)->value(), expected);
        QCOMPARE(cuboid->getIsObjPropChanged(), marked);
        if (listening)
            QVERIFY2(std::abs(height() - at2 - (expected - 2.0)) < 1e-6, qPrintable(QString::number(height() - at2)));
        QVERIFY(f->shown.isEmpty());
        QCOMPARE(f->UndoCount(), records);
    }

    // Checking a face whose offset would leave the venue makes it a
    // listening surface at 0, with the information message.
    void predictionOutOfVenueResetsOffset()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        QelObject *cuboid = ShownCuboid();
        QVERIFY(cuboid);
        TypeOffset(Offset(1), QStringLiteral("600"));
        QCOMPARE(cuboid->GetLSOffsetForFace(1), 600.0);
        const int records = f->UndoCount();
        Click(Box(Prediction, 1));
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(int(f->shown.at(0).kind), int(QEL_MESSAGE_INFORMATION));
        QCOMPARE(f->shown.at(0).text,
                 QStringLiteral("Listening surface/s has offset beyond limits. Reseting  listening surface!"));
        QCOMPARE(cuboid->GetFacePredictionState(1), int(QEL_LISTENING_SURFACE));
        QCOMPARE(cuboid->GetLSOffsetForFace(1), 0.0);
        QCOMPARE(window->GetLocalObject()->GetLSOffsetForFace(1), 0.0);
        QCOMPARE(Offset(1)->value(), 0.0);
        QVERIFY(cuboid->isOffsetWithinBounds(1));
        QCOMPARE(f->UndoCount(), records + 1);
        // Undo takes the surface away and the offset back.
        QVERIFY(Undo());
        window->UndoRedoSync();
        QCOMPARE(cuboid->GetFacePredictionState(1), 0);
        QCOMPARE(cuboid->GetLSOffsetForFace(1), 600.0);
        QCOMPARE(window->GetLocalObject()->GetLSOffsetForFace(1), 600.0);
        QCOMPARE(Offset(1)->value(), 600.0);
        QCOMPARE(MasterOffset()->value(), 0.0);
        QVERIFY(MasterOffset()->styleSheet().contains(QLatin1String("#6a6a6a")));
        QCOMPARE(Rows(Prediction), QStringLiteral("000000"));
        CheckCopyFollows(cuboid, Prediction);
        QVERIFY(Redo());
        window->UndoRedoSync();
        QCOMPARE(cuboid->GetFacePredictionState(1), int(QEL_LISTENING_SURFACE));
        QCOMPARE(cuboid->GetLSOffsetForFace(1), 0.0);
        QCOMPARE(window->GetLocalObject()->GetLSOffsetForFace(1), 0.0);
        QCOMPARE(Offset(1)->value(), 0.0);
        QCOMPARE(MasterOffset()->value(), 0.0);
        QVERIFY(MasterOffset()->styleSheet().contains(QLatin1String("#222222")));
        QCOMPARE(Rows(Prediction), QStringLiteral("010000"));
        CheckCopyFollows(cuboid, Prediction);
        QCOMPARE(f->shown.size(), 1);
    }

    // Undo and redo of a listening surface made at an offset bring the
    // offset back with it.
    void undoKeepsOffsets()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        QelObject *cuboid = ShownCuboid();
        QVERIFY(cuboid);
        TypeOffset(Offset(2), QStringLiteral("1.5"));
        Click(Box(Prediction, 2));
        QCOMPARE(cuboid->GetLSOffsetForFace(2), 1.5);
        Click(Box(Prediction, 2));
        QVERIFY(Undo());
        window->UndoRedoSync();
        QCOMPARE(cuboid->GetFacePredictionState(2), int(QEL_LISTENING_SURFACE));
        QCOMPARE(cuboid->GetLSOffsetForFace(2), 1.5);
        QVERIFY(Undo());
        window->UndoRedoSync();
        QCOMPARE(cuboid->GetFacePredictionState(2), 0);
        QVERIFY(Redo());
        window->UndoRedoSync();
        QCOMPARE(cuboid->GetLSOffsetForFace(2), 1.5);
        QVERIFY(HasActorFaceTable(Preview(), window->GetLocalObject()->GetListeningSurface(2, false)));
    }

    // The geometry changed: offset surfaces out of the venue go back to 0.
    void boundsCheckAfterGeometryChange()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        window->ZaxisLimitValueChanged(1000.0, -1000.0);
        QelObject *cuboid = ShownCuboid(QStringLiteral("110000"));
        QVERIFY(cuboid);
        TypeOffset(Offset(0), QStringLiteral("300"));
        TypeOffset(Offset(1), QStringLiteral("2"));
        QCOMPARE(cuboid->GetLSOffsetForFace(0), 300.0);
        double limits[6] = {-100, 100, -100, 100, -100, 100};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        f->shown.clear();
        window->ValidationOfBoundsForListeningSurface();
        CheckFaceZeroReset(cuboid);
        QCOMPARE(cuboid->GetLSOffsetForFace(1), 2.0);
        // Nothing out of bounds: nothing said.
        window->ValidationOfBoundsForListeningSurface();
        QCOMPARE(f->shown.size(), 1);
    }

    // The window's own geometry paths run the same check: a dimension typed
    // in the window (the offset fields live, so the master is restyled) and
    // properties reflected from the properties tab (the fields blocked).
    void boundsCheckThroughTheWindow_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("dimension typed") << true;
        QTest::newRow("properties reflected") << false;
    }

    void boundsCheckThroughTheWindow()
    {
        QFETCH(bool, typed);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        window->ZaxisLimitValueChanged(1000.0, -1000.0);
        QelObject *cuboid = ShownCuboid(QStringLiteral("110000"));
        QVERIFY(cuboid);
        TypeOffset(Offset(0), QStringLiteral("300"));
        QCOMPARE(cuboid->GetLSOffsetForFace(0), 300.0);
        QVERIFY(MasterOffset()->styleSheet().contains(QLatin1String("#6a6a6a")));
        double limits[6] = {-100, 100, -100, 100, -100, 100};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        f->shown.clear();
        if (typed) {
            TypeOffset(window->findChild<QAbstractSpinBox *>(QStringLiteral("dimensionSpinbox1")), QStringLiteral("2"));
            QCOMPARE(double(cuboid->GetPrimitiveProperties()->getWidth()), 2.0);
        } else {
            QelPrimitiveProperties wider;
            wider.SetType(QEL_CUBOID);
            wider.DeepCopy(cuboid->GetPrimitiveProperties());
            wider.setWidth(2.0f);
            window->ReflectProperites(&wider);
            QCOMPARE(double(window->GetLocalObject()->GetPrimitiveProperties()->getWidth()), 2.0);
        }
        CheckFaceZeroReset(cuboid);
        QCOMPARE(cuboid->GetFacePredictionState(0), int(QEL_LISTENING_SURFACE));
        if (typed) {
            // Every face at 0 now: the master shows their common offset.
            QCOMPARE(MasterOffset()->value(), 0.0);
            QVERIFY(MasterOffset()->styleSheet().contains(QLatin1String("#222222")));
        }
    }

    // Refused by every face, the master offset shows 0 in grey, as when the
    // faces differ, not the offset the faces kept.
    void masterOffsetRefusedByEveryFace()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        QelObject *cuboid = ShownCuboid(QStringLiteral("111111"));
        QVERIFY(cuboid);
        TypeOffset(MasterOffset(), QStringLiteral("1.25"));
        QCOMPARE(MasterOffset()->value(), 1.25);
        QVERIFY(MasterOffset()->styleSheet().contains(QLatin1String("#222222")));
        // 90 is past the z-axis limit for every face.
        TypeOffset(MasterOffset(), QStringLiteral("90"));
        CheckOffsets(cuboid, 1.25);
        QCOMPARE(MasterOffset()->value(), 0.0);
        QVERIFY(MasterOffset()->styleSheet().contains(QLatin1String("#6a6a6a")));
        QVERIFY(f->shown.isEmpty());
        // A value the faces take brings the dark style back.
        TypeOffset(MasterOffset(), QStringLiteral("2"));
        CheckOffsets(cuboid, 2.0);
        QCOMPARE(MasterOffset()->value(), 2.0);
        QVERIFY(MasterOffset()->styleSheet().contains(QLatin1String("#222222")));
    }

    void rename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("warned");
        QTest::newRow("new name, trimmed") << "  Stage floor " << "Stage floor" << false;
        QTest::newRow("own name with blanks") << "  Face 1  " << "Face 1" << false;
        QTest::newRow("empty") << "   " << "Face 1" << false;
        QTest::newRow("another face's name") << "Face 2" << "Face 1" << true;
    }

    void rename()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, warned);
        QelObject *cuboid = ShownCuboid();
        QVERIFY(cuboid);
        QCOMPARE(Name(0)->text(), QStringLiteral("Face 1"));
        QSignalSpy inventory(window.get(), &QelAdvancedProperties::UpdateGeometryStateInInventory);
        QSignalSpy changed(window.get(), &QelAdvancedProperties::AdvancedPropertiesChanged);
        const int records = f->UndoCount();
        QLineEdit *name = Name(0);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(name->text(), shown);
        QCOMPARE(cuboid->GetListeningSurfaceName(0), shown);
        QCOMPARE(cuboid->GetListeningSurfaceName(1), QStringLiteral("Face 2"));
        QCOMPARE(f->shown.size(), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(int(f->shown.at(0).kind), int(QEL_MESSAGE_WARNING));
            QCOMPARE(f->shown.at(0).text, QStringLiteral("Object face name Face 2 already exists"));
        }
        QCOMPARE(inventory.count(), 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(f->UndoCount(), records);
    }

    // The inventory's switches: the faces directly, the rows' signals
    // blocked, one undo entry, no pattern stored and nothing reported but
    // the centre lines for through.
    void inventoryToggle_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("after");
        QTest::newRow("prediction on") << 1 << int(Qt::Checked) << "111111";
        QTest::newRow("prediction off") << 1 << int(Qt::Unchecked) << "000000";
        QTest::newRow("prediction pattern") << 1 << int(Qt::PartiallyChecked) << "011010";
        QTest::newRow("through on") << 2 << int(Qt::Checked) << "111111";
        QTest::newRow("through off") << 2 << int(Qt::Unchecked) << "000000";
        QTest::newRow("through pattern") << 2 << int(Qt::PartiallyChecked) << "011010";
    }

    void inventoryToggle()
    {
        QFETCH(int, kind);
        QFETCH(int, state);
        QFETCH(QString, after);
        const Column c = Column(kind);
        QelObject *cuboid = ShownCuboid();
        QVERIFY(cuboid);
        // The pattern chosen row by row: faces 1, 2 and 4.
        for (int face = 0; face < 6; ++face)
            if (QString(QStringLiteral("011010"))[face] != Rows(c)[face])
                Click(Box(c, face));
        QCOMPARE(Remembered(cuboid, c), QStringLiteral("011010"));
        QVERIFY(window->IsPartiallyChecked(kind));
        // Away from the pattern, so that every target is a change.
        window->ToggleCheckbox(kind, state == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
        const QString before = States(cuboid, c);

        QSignalSpy inventory(window.get(), &QelAdvancedProperties::UpdateGeometryStateInInventory);
        QSignalSpy changed(window.get(), &QelAdvancedProperties::AdvancedPropertiesChanged);
        QSignalSpy through(window.get(), &QelAdvancedProperties::ThroughStateChanged);
        QSignalSpy cleared(window.get(), &QelAdvancedProperties::ClearPrediction);
        CanvasCallLog calls;
        const int records = f->UndoCount();
        window->ToggleCheckbox(kind, Qt::CheckState(state));
        // The main window clears the maps for its own switches.
        QCOMPARE(MapClears(calls), QStringList());
        QCOMPARE(States(cuboid, c), after);
        QCOMPARE(Rows(c), after);
        CheckCopyFollows(cuboid, c);
        QCOMPARE(int(Master(c)->checkState()), state);
        QCOMPARE(Remembered(cuboid, c), QStringLiteral("011010"));
        QCOMPARE(f->UndoCount(), records + 1);
        QCOMPARE(inventory.count(), 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(cleared.count(), 0);
        QCOMPARE(through.count(), c == Through ? 1 : 0);
        QVERIFY(c == Prediction ? cuboid->GetMainPredictionSwitch() : cuboid->GetMainThroughSwitch());
        CheckUndoRedo(cuboid, c, before, after);
    }

    void partialValues()
    {
        QVERIFY(!window->IsPartiallyChecked(1));
        QelObject *cuboid = ShownCuboid();
        QVERIFY(cuboid);
        QVERIFY(!window->IsPartiallyChecked(1));
        QVERIFY(!window->IsPartiallyChecked(2));
        QVERIFY(!window->IsPartiallyChecked(3));
        cuboid->SetReflectivePartialValues(4, 1);
        QVERIFY(window->IsPartiallyChecked(3));
        QVERIFY(!window->IsPartiallyChecked(1));
        Click(Box(Through, 5));
        QVERIFY(window->IsPartiallyChecked(2));
        QVERIFY(!window->IsPartiallyChecked(1));
        // The reflective kind switches nothing and records nothing.
        const int records = f->UndoCount();
        const Qt::CheckState prediction = Master(Prediction)->checkState();
        const Qt::CheckState through = Master(Through)->checkState();
        window->ToggleCheckbox(3, Qt::Checked);
        QCOMPARE(f->UndoCount(), records);
        QCOMPARE(Master(Prediction)->checkState(), prediction);
        QCOMPARE(Master(Through)->checkState(), through);
        QCOMPARE(States(cuboid, Prediction), QStringLiteral("000000"));
        QCOMPARE(States(cuboid, Through), QStringLiteral("111110"));
        QVERIFY(window->IsPartiallyChecked(3));
        QelObject *line = Make(QStringLiteral("open line"));
        Show(line);
        QVERIFY(!window->IsPartiallyChecked(1));
    }

    // The inventory's traces, in order, with debug logging on. The switch's
    // failure branch (the error line, no closing trace) is not driven here:
    // nothing it calls on the objects or the preview can be made to throw.
    void inventoryTraces_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("faceLines");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        const QStringList removePrediction{"Start Remove Listening Surface Prediction",
                                           "End Remove Listening Surface Prediction"};
        const QStringList addPrediction{"Start Add Listening Surface Prediction",
                                        "End Add Listening Surface Prediction"};
        // Face 0 is a listening surface, face 1 is not through.
        QTest::newRow("prediction on")
            << 1 << int(Qt::Checked) << QStringList(removePrediction + addPrediction) + QStringList(addPrediction)
            << "Start ToggleCheckbox Prediction" << "End ToggleCheckbox Prediction";
        QTest::newRow("prediction off") << 1 << int(Qt::Unchecked) << removePrediction << "Start ToggleCheckbox Prediction"
                                        << "End ToggleCheckbox Prediction";
        const QStringList throughTrue{"Start Add Listening Surface ToggleCheckbox Through True",
                                      "End Add Listening Surface ToggleCheckbox Through True"};
        const QStringList throughFalse{"Start Add Listening Surface ToggleCheckbox Through false",
                                       "End Add Listening Surface ToggleCheckbox Through false"};
        const QStringList removeThrough{"Start Remove Listening Surface ToggleCheckbox Through",
                                        "End Remove Listening Surface ToggleCheckbox Through"};
        QTest::newRow("through on") << 2 << int(Qt::Checked) << QStringList(throughTrue + removeThrough + throughTrue)
                                    << "Start ToggleCheckbox Through" << "End ToggleCheckbox Through";
        QTest::newRow("through off") << 2 << int(Qt::Unchecked)
                                     << QStringList(throughFalse + removeThrough + throughFalse)
                                     << "Start ToggleCheckbox Through" << "End ToggleCheckbox Through";
        QTest::newRow("neither") << 3 << int(Qt::Checked) << QStringList() << QString() << QString();
    }

    void inventoryTraces()
    {
        QFETCH(int, kind);
        QFETCH(int, state);
        QFETCH(QStringList, faceLines);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QelObject *cuboid = ShownCuboid(QStringLiteral("1"));
        QVERIFY(cuboid);
        Click(Box(Through, 1));
        QCOMPARE(cuboid->GetFaceThroughState(1), 0);
        log.mark();
        window->ToggleCheckbox(kind, Qt::CheckState(state));
        QStringList lines;
        for (const QString &line : log.messages())
            if (line.contains(QLatin1String("ToggleCheckbox")) || line.contains(QLatin1String("Listening Surface")))
                lines << line;
        QStringList expected{QStringLiteral("Begin -> ToggleCheckbox")};
        if (!start.isEmpty())
            expected << start;
        // Faces 0 and 1 first, as the data says; the rest alike to face 1
        // (or to face 0 for prediction off: only face 0 was on).
        QStringList perFace = faceLines;
        if (kind == 1 && state == Qt::Checked)
            for (int face = 2; face < 6; ++face)
                perFace << QStringLiteral("Start Add Listening Surface Prediction")
                        << QStringLiteral("End Add Listening Surface Prediction");
        if (kind == 2)
            for (int face = 2; face < 6; ++face)
                perFace << (state == Qt::Checked ? QStringLiteral("Start Add Listening Surface ToggleCheckbox Through True")
                                                 : QStringLiteral("Start Add Listening Surface ToggleCheckbox Through false"))
                        << (state == Qt::Checked ? QStringLiteral("End Add Listening Surface ToggleCheckbox Through True")
                                                 : QStringLiteral("End Add Listening Surface ToggleCheckbox Through false"));
        expected << perFace;
        if (!end.isEmpty())
            expected << end;
        expected << QStringLiteral("End -> ToggleCheckbox");
        QCOMPARE(lines, expected);
    }

    // The preview's surface actors, all at once.
    void previewActors()
    {
        QelObject *cuboid = ShownCuboid(QStringLiteral("011000"));
        QVERIFY(cuboid);
        Click(Box(Through, 0));
        QelObject *copy = window->GetLocalObject();
        QVERIFY(HasActorFaceTable(Preview(), copy->GetListeningSurface(1, false)));
        QVERIFY(HasActorFaceTable(Preview(), copy->GetListeningSurface(0, true)));
        window->RemoveAllListeningSurface(false);
        QVERIFY(window->GetLocalObject() == copy);
        for (int face = 0; face < 6; ++face) {
            QVERIFY(!HasActorFaceTable(Preview(), copy->GetListeningSurface(face, false)));
            QVERIFY(!HasActorFaceTable(Preview(), copy->GetListeningSurface(face, true)));
        }
        QVERIFY(!HasActorFaceTable(Preview(), copy->GetActor()));
        window->AddAllListeningSurface();
        QVERIFY(HasActorFaceTable(Preview(), copy->GetListeningSurface(1, false)));
        QVERIFY(HasActorFaceTable(Preview(), copy->GetListeningSurface(2, false)));
        QVERIFY(HasActorFaceTable(Preview(), copy->GetListeningSurface(0, true)));
        QVERIFY(HasActorFaceTable(Preview(), copy->GetActor()));
        SaveWidgetPicture(window.get(), QStringLiteral("face-table-surfaces"));
        const QList<vtkActor *> drawn{copy->GetActor(), copy->GetListeningSurface(1, false),
                                      copy->GetListeningSurface(2, false), copy->GetListeningSurface(0, true)};
        window->RemoveAllListeningSurface(true);
        QVERIFY(!window->GetLocalObject());
        // Compared by address only: the copy went with its actors.
        for (vtkActor *actor : drawn)
            QVERIFY(!HasActorFaceTable(Preview(), actor));
        window->AddAllListeningSurface();
        window->RemoveAllListeningSurface(true);
        // A null object or actor is no error.
        window->AddListeningSurface(nullptr, 0, false);
        window->RemoveListeningSurface(cuboid, 4, false);
    }

    // Synch releases the rows: no later call reaches their widgets, even
    // before Qt has deleted them.
    void synchForgetsRows()
    {
        QelObject *cuboid = ShownCuboid(QStringLiteral("1"));
        QVERIFY(cuboid);
        QPointer<QelCustomDoubleSpinBox> offset = Offset(0);
        QPointer<QCheckBox> box = Box(Prediction, 0);
        QVERIFY(offset && box);
        window->Synch();
        // Released later, not now: the window must have forgotten them.
        QVERIFY(offset && box);
        QCOMPARE(Table()->rowCount(), 0);
        window->BlockSignalsForFields(true);
        QVERIFY(!offset->signalsBlocked());
        window->BlockSignalsForFields(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(offset.isNull());
        QVERIFY(box.isNull());
        window->BlockSignalsForFields(true);
        window->BlockSignalsForFields(false);
        window->UndoRedoSync();
        window->ValidationOfBoundsForListeningSurface();
        window->ToggleCheckbox(1, Qt::Checked);
        // And the next object fills afresh.
        Show(cuboid);
        QCOMPARE(Table()->rowCount(), 6);
        QVERIFY(Box(Prediction, 0)->isChecked());
    }
};

QTEST_MAIN(TestFaceTable)
#include "tst_face_table.moc"
