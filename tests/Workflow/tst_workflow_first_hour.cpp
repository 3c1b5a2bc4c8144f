// A designer's first hour, through the real main window started as the
// program starts it: a new project; a venue drawn from the side bar's
// primitives and modifiers (a floor, a stage, a balcony extruded from a
// plane, a wall with a door cut out by a subtraction); listening surfaces on
// the floor and the balcony, ticked in the advanced properties' face table; a
// flown array of eight cabinets under a grid, two ground-stacked subwoofers
// and a microphone (inserted as their insert windows will insert them);
// two processors and their links; Predict; the map in the four views and
// the microphone's response; undo and redo of a move; Save, Close, Open and
// Predict again. Each step checks what the window shows (objects per layer,
// inventory rows, the read-out and the legend's range) and that no box
// appeared that the step did not expect; the reopened design is compared
// with the saved one value by value and the second map with the first at
// every mesh point. The steps are the test functions, run in their order on
// one window. Screenshots of the window at four moments and pictures of the
// four views go to the build folder.
#include "tests/MainWindow/PredictionRunHarness.h"
#include "tests/Project/SystemBuilds.h"
#include "tests/Workflow/WorkflowChecks.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Dialogs/QelProjectProperties.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelScalarBarActor.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelObjectPropertiesMapper.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelGmshFaceMesher.h"
#include "Prediction/QelListeningSurfaceActor.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QDir>
#include <QTableWidget>
#include <QTest>

#include <vtkActor.h>
#include <vtkCoordinate.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>

#include <vtkScalarsToColors.h>

#include <cmath>
#include <vector>

namespace {

const QString shots = QStringLiteral(KELD_WORKFLOW_SCREENSHOTS);

// The objects of each layer by name, layer by layer, as "Layer 0: Floor,
// Stage".
QStringList ObjectsPerLayer(QelProject *project)
{
    QStringList out;
    for (QelLayer *layer : project->layerManager->GetLayerList()) {
        QStringList names;
        for (QelObject *object : layer->GetObjectList())
            names << object->GetName();
        names.sort();
        out << QString::fromStdString(layer->GetLayerName()) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    return out;
}

QString Bounds(QelObject *object)
{
    double b[6] = {0, 0, 0, 0, 0, 0};
    if (object && object->GetActor())
        object->GetActor()->GetBounds(b);
    QStringList out;
    for (double value : b)
        out << QString::number(std::round(value * 100.0) / 100.0 + 0.0, 'f', 2);
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestWorkflowFirstHour : public QObject
{
    Q_OBJECT

    WorkflowWindow w;
    // The venue's objects by role, as the window named them.
    QString floor, stage, balcony, cutWall;
    QString movedStage;
    QStringList venueRows;
    // The product line's first two models, with directivity data installed.
    rig::Models models = rig::productModels();
    QString frame;
    std::unique_ptr<predictable::InstalledModels> installed;
    QTemporaryDir files;
    QString projectFile;
    ProjectSnapshot saved;
    QVector<MapSample> firstMap;
    double firstRange[2] = {0.0, 0.0};
    QStringList firstLevels;

    QelProject *P() const { return w.Project(); }
    QTableWidget *Geometry() const { return w.ui()->GeometryTable; }
    // The object of that name on any layer.
    QelObject *Object(const QString &name) const
    {
        for (QelLayer *layer : P()->layerManager->GetLayerList())
            for (QelObject *object : layer->GetObjectList())
                if (object->GetName() == name)
                    return object;
        return nullptr;
    }
    // The names of the geometry rows, sorted.
    QStringList GeometryRows() const
    {
        QStringList names = InventoryWindow::Names(Geometry());
        names.sort();
        return names;
    }
    // The venue's objects (sorted) are the geometry rows and all of layer 0.
    void CheckVenueShown()
    {
        venueRows.sort();
        QCOMPARE(GeometryRows(), venueRows);
        QCOMPARE(ObjectsPerLayer(P()),
                 QStringList{QStringLiteral("Layer 0: ") + venueRows.join(QStringLiteral(", "))});
    }
    // The names of the project's objects on any layer that venueRows does not hold.
    QStringList NewObjects() const
    {
        QStringList out;
        for (QelLayer *layer : P()->layerManager->GetLayerList())
            for (QelObject *object : layer->GetObjectList())
                if (!venueRows.contains(object->GetName()))
                    out << object->GetName();
        return out;
    }
    // Distances typed in the unit the panels show.
    QString Typed(double metres) const
    {
        const int unit = QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE);
        const double factor = unit == 5 ? 1.0 / 0.3048 : 1.0;
        return QString::number(metres * factor, 'f', 3);
    }
    // The side bar's primitive of that button, its distances typed and applied: the new
    // object's name (the one geometry row that was not there).
    QString InsertPrimitive(const char *button, const QList<QPair<const char *, double>> &fields);
    // The legend's range in each of the four views, "low .. high" ("hidden"
    // for a view without a shown legend).
    QStringList LegendRanges() const;
    // The toolbar's SPL read-out: minimum, maximum and spread as shown.
    QStringList ShownLevels() const;
    // Waits until the prediction the Predict button started is over.
    bool PredictFromTheToolbar();
    // A system of the kind filed and inserted as its insert page does, then
    // announced to the inventory; models from the top (a stack: the
    // bottom), each cabinet splayed by splay degrees from the one above.
    bool InsertArray(SystemKind kind, const QString &name, const QStringList &models, double splay,
                     const double *position, double tilt);
    // The face of the object whose outward normal points up and that lies highest.
    static int TopFace(QelObject *object);
    // Ticks the face's prediction box in the advanced properties of the object.
    bool MakeListeningSurface(const QString &name);

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startsEmpty();
    void newProject();
    void floorAndStage();
    void balconyByExtrusion();
    void wallCutBySubtraction();
    void listeningSurfaces();
    void loudspeakersAndMicrophone();
    void processorsLinked();
    void predict();
    void mapInTheFourViews();
    void undoAndRedoOfAMove();
    void save();
    void closeAndReopen();
    void predictAgain();
};

void TestWorkflowFirstHour::initTestCase()
{
    QVERIFY(w.Start());
    // The product data a catalogue download installs: the directivity of
    // two models, the cabinets' meshes and rigging points, a rigging grid
    // and the microphone's mesh.
    installed.reset(new predictable::InstalledModels);
    QVERIFY(!installed->folder.isEmpty());
    LoadChainRegistry();
    // A rigging grid of the catalogue's known models, in no geometry rule.
    const QelProductNames names;
    for (const QelProductModel &m : def().models) {
        if (frame.isEmpty() && m.rigging.value(QStringLiteral("grid")).toBool() && !InGeometryRoles(m.name)
            && names.knownModelList.contains(m.name))
            frame = m.name;
    }
    const double cabinetMin[3] = {-400.0, -600.0, -350.0}, cabinetMax[3] = {0.0, 600.0, 0.0};
    for (const QString &model : {models.name[0], models.name[1], frame, QStringLiteral("Microphone")}) {
        QVERIFY2(!model.isEmpty() && LoadModel(model, cabinetMin, cabinetMax), qPrintable(model));
        FillPoints(PhysicalData(model));
        // As the catalogue's download does once it has reloaded a model.
        QelSystemObjectManager::GetCurrentInstance()->missingModelList.removeOne(model);
    }
    // The start shows nothing to answer: no warning, no question.
    QCOMPARE(w.TakeShown(), QStringList());
}

void TestWorkflowFirstHour::cleanupTestCase()
{
}

void TestWorkflowFirstHour::startsEmpty()
{
    QVERIFY(P());
    QVERIFY(w.window->isMaximized());
    QCOMPARE(Geometry()->rowCount(), 0);
    QCOMPARE(w.ui()->LoudSpeakerTable->rowCount(), 0);
    // Named at launch, the first project, like every new one, starts with
    // the default processor; this show uses its own two, so that one goes.
    const QString defaultProcessor = QelConst::PROCESSOR_CIRROX_816 + QStringLiteral(" 1");
    QCOMPARE(InventoryWindow::Names(w.ui()->SignalProcessorTable), QStringList{defaultProcessor});
    w.window->DeleteSignalProcessor(defaultProcessor);
    QApplication::processEvents();
    QCOMPARE(w.ui()->SignalProcessorTable->rowCount(), 0);
    QCOMPARE(P()->projectInfo->projectTitle, QStringLiteral("Unnamed"));
    w.Screenshot(shots, QStringLiteral("1-empty.png"));
}

void TestWorkflowFirstHour::newProject()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    const int before = manager->GetNumberOfOpenedProjects();
    QelProject *first = P();
    QVERIFY(w.Trigger("actionNew_Project"));
    // The project is made when its properties form is accepted.
    QelProjectProperties *form = w.window->projectProperties;
    QVERIFY(form && QTest::qWaitForWindowExposed(form));
    QCOMPARE(manager->GetNumberOfOpenedProjects(), before);
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QCOMPARE(manager->GetNumberOfOpenedProjects(), before + 1);
    // A new project starts with the default processor; this show uses its
    // own two, so that one goes again.
    const QString defaultProcessor = QelConst::PROCESSOR_CIRROX_816 + QStringLiteral(" 1");
    QCOMPARE(InventoryWindow::Names(w.ui()->SignalProcessorTable), QStringList{defaultProcessor});
    w.window->DeleteSignalProcessor(defaultProcessor);
    QApplication::processEvents();
    QCOMPARE(w.ui()->SignalProcessorTable->rowCount(), 0);
    QVERIFY(P() && P() != first);
    QCOMPARE(manager->GetActiveProject(), P());
    QCOMPARE(ObjectsPerLayer(P()), QStringList{QStringLiteral("Layer 0: ")});
    QCOMPARE(Geometry()->rowCount(), 0);
    QCOMPARE(w.TakeShown(), QStringList());
}

QString TestWorkflowFirstHour::InsertPrimitive(const char *button, const QList<QPair<const char *, double>> &fields)
{
    const QStringList before = InventoryWindow::Names(Geometry());
    if (!w.Click(button))
        return QString();
    for (const auto &field : fields) {
        if (!w.Type(field.first, Typed(field.second)))
            return QString();
    }
    if (!w.Click("applyPrimitive"))
        return QString();
    const QStringList after = InventoryWindow::Names(Geometry());
    QStringList added;
    for (const QString &name : after)
        if (!before.contains(name))
            added << name;
    return added.size() == 1 ? added.first() : QString();
}

void TestWorkflowFirstHour::floorAndStage()
{
    floor = InsertPrimitive("cuboidPrimitiveBtn", {{"depthSpinBox", 12.0},
                                                   {"WidthSpinBox", 10.0},
                                                   {"heightSpinBox", 0.2},
                                                   {"lineEditXPos", 0.0},
                                                   {"lineEditYPos", 0.0},
                                                   {"lineEditZPos", -0.1}});
    QVERIFY(!floor.isEmpty());
    QCOMPARE(w.TakeShown(), QStringList());
    QCOMPARE(Bounds(Object(floor)), QStringLiteral("-6.00 6.00 -5.00 5.00 -0.20 0.00"));
    const QString stage = InsertPrimitive("cuboidPrimitiveBtn", {{"depthSpinBox", 3.0},
                                                                  {"WidthSpinBox", 8.0},
                                                                  {"heightSpinBox", 1.0},
                                                                  {"lineEditXPos", -4.5},
                                                                  {"lineEditYPos", 0.0},
                                                                  {"lineEditZPos", 0.5}});
    QVERIFY(!stage.isEmpty());
    QCOMPARE(w.TakeShown(), QStringList());
    QCOMPARE(Bounds(Object(stage)), QStringLiteral("-6.00 -3.00 -4.00 4.00 0.00 1.00"));
    venueRows = QStringList{floor, stage};
    CheckVenueShown();
}

void TestWorkflowFirstHour::balconyByExtrusion()
{
    const QString plane = InsertPrimitive("rectangleBtn", {{"depthSpinBox", 2.0},
                                                           {"WidthSpinBox", 10.0},
                                                           {"lineEditXPos", 5.0},
                                                           {"lineEditYPos", 0.0},
                                                           {"lineEditZPos", 3.0}});
    QVERIFY(!plane.isEmpty());
    QCOMPARE(w.TakeShown(), QStringList());
    QVERIFY(WorkflowWindow::ClickRow(Geometry(), plane));
    QVERIFY(w.Trigger("actionExtrude"));
    QVERIFY(w.Type("extrudeAlongLenthLineEdit", Typed(0.3)));
    QVERIFY(w.Click("applyExtrude"));
    QCOMPARE(w.TakeShown(), QStringList());
    // The plane became the balcony, a solid 0.3 m thick.
    const QStringList added = NewObjects();
    QCOMPARE(added.size(), 1);
    balcony = added.first();
    QVERIFY(!Object(plane));
    QCOMPARE(int(Object(balcony)->GetPrimitiveType()), int(QEL_MODIFIED_OBJECT));
    QCOMPARE(Bounds(Object(balcony)), QStringLiteral("4.00 6.00 -5.00 5.00 3.00 3.30"));
    venueRows << balcony;
    CheckVenueShown();
}

void TestWorkflowFirstHour::wallCutBySubtraction()
{
    // The balcony's settings came forward; the user goes back to the model
    // views to draw the wall.
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    const QString wall = InsertPrimitive("cuboidPrimitiveBtn", {{"depthSpinBox", 0.2},
                                                                 {"WidthSpinBox", 10.0},
                                                                 {"heightSpinBox", 6.0},
                                                                 {"lineEditXPos", 6.1},
                                                                 {"lineEditYPos", 0.0},
                                                                 {"lineEditZPos", 3.0}});
    const QString door = InsertPrimitive("cuboidPrimitiveBtn", {{"depthSpinBox", 1.0},
                                                                 {"WidthSpinBox", 1.5},
                                                                 {"heightSpinBox", 2.2},
                                                                 {"lineEditXPos", 6.1},
                                                                 {"lineEditYPos", 0.0},
                                                                 {"lineEditZPos", 1.1}});
    QVERIFY(!wall.isEmpty() && !door.isEmpty());
    QCOMPARE(w.TakeShown(), QStringList());
    // Both picked in the inventory, Subtract, then the door chosen as the
    // part to take away by a click on its row.
    QVERIFY(WorkflowWindow::ClickRow(Geometry(), wall));
    QVERIFY(WorkflowWindow::ClickRow(Geometry(), door, true));
    QCOMPARE(P()->GetNumberOfHighlightedItems(), 2);
    // The wall's settings came forward with the first click and hold the
    // views in orbit: the subtraction starts from the model views.
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    QCOMPARE(P()->GetNumberOfHighlightedItems(), 2);
    QVERIFY(w.Trigger("actionSubtract"));
    QCOMPARE(w.TakeShown(), QStringList());
    QVERIFY(WorkflowWindow::ClickRow(Geometry(), door));
    QCOMPARE(w.TakeShown(), QStringList());
    const QStringList added = NewObjects();
    QCOMPARE(added.size(), 1);
    cutWall = added.first();
    QelObject *cut = Object(cutWall);
    QVERIFY(cut);
    QCOMPARE(int(cut->GetPrimitiveType()), int(QEL_MODIFIED_OBJECT));
    QCOMPARE(Bounds(cut), QStringLiteral("6.00 6.20 -5.00 5.00 0.00 6.00"));
    QVERIFY(!Object(wall) && !Object(door));
    venueRows << cutWall;
    CheckVenueShown();
}

int TestWorkflowFirstHour::TopFace(QelObject *object)
{
    // The flat face (no height of its own) that lies highest.
    int best = -1;
    double bestZ = -1e300;
    for (int face = 0; object->GetShape() && face < object->GetNumberOfFaces(); ++face) {
        TopoDS_Shape shape;
        if (!QelGmshFaceMesher::NthFace(*object->GetShape(), face, shape))
            continue;
        Bnd_Box box;
        BRepBndLib::Add(shape, box);
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        if (z1 - z0 < 1e-6 && z1 > bestZ) {
            bestZ = z1;
            best = face;
        }
    }
    return best;
}

bool TestWorkflowFirstHour::MakeListeningSurface(const QString &name)
{
    QelObject *object = Object(name);
    if (!object || !WorkflowWindow::ClickRow(Geometry(), name))
        return false;
    const int face = TopFace(object);
    auto *faces = w.Find<QTableWidget>("objectFaceTable");
    if (face < 0 || !faces || !faces->isVisible() || face >= faces->rowCount()) {
        qWarning("face %d of %s not listed", face, qPrintable(name));
        return false;
    }
    QWidget *cell = faces->cellWidget(face, 1);
    auto *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
    if (!box)
        return false;
    faces->scrollTo(faces->model()->index(face, 1));
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QApplication::processEvents();
    return object->GetFacePredictionState(face) == 1;
}

void TestWorkflowFirstHour::listeningSurfaces()
{
    QVERIFY(MakeListeningSurface(floor));
    QVERIFY(MakeListeningSurface(balcony));
    QCOMPARE(w.TakeShown(), QStringList());
    QStringList surfaces;
    for (const QString &name : qAsConst(venueRows))
        if (Object(name)->ContainsPrediction())
            surfaces << name;
    QStringList expected{floor, balcony};
    expected.sort();
    QCOMPARE(surfaces, expected);
    // The geometry rows' Prediction boxes show it: on in part for the two
    // surfaces (one face each), off for the rest.
    for (const QString &name : qAsConst(venueRows)) {
        QWidget *cell = Geometry()->cellWidget(InventoryWindow::RowOf(Geometry(), name), 1);
        auto *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
        QVERIFY2(box, qPrintable(name));
        QCOMPARE(box->checkState() != Qt::Unchecked, expected.contains(name));
    }
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    QVERIFY(w.Trigger("actionZoom_Extents"));
    w.Screenshot(shots, QStringLiteral("2-venue.png"));
}

bool TestWorkflowFirstHour::InsertArray(SystemKind kind, const QString &name, const QStringList &cabinets,
                                        double splay, const double *position, double tilt)
{
    QStringList splays;
    QList<double> angles;
    QList<bool> lines;
    for (int i = 0; i < cabinets.size(); ++i) {
        const double degrees = i < 2 ? 0.0 : splay;
        splays << QString::number(degrees) + QStringLiteral("\u00B0");
        angles << -degrees;
        lines << false;
    }
    QelSystemLoudSpeakerArray *record = NewRecord(kind, name, splays);
    const QList<QelSystemLoudSpeakerElement *> elements = record->getLsSystemelement();
    QMap<QString, int> counts;
    for (int i = 0; i < elements.size(); ++i) {
        elements[i]->setModel(cabinets[i]);
        elements[i]->setIsCenterLine(false);
        ++counts[cabinets[i]];
    }
    record->setCountModel(counts);
    QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
    anchor->setType(KindTypeText(kind));
    anchor->setX(position[0]);
    anchor->setY(position[1]);
    anchor->setZ(position[2]);
    anchor->setTiltAngle(tilt);
    anchor->setAnchorPoint(QEL_ANCHOR_FRONT_CENTER_TOP);
    // The insert page's record names the layer it inserts on.
    const QString layer = P()->layerManager->GetLayerWithName("Layer 0")->GetGUID();
    if (auto *flown = dynamic_cast<QelFlownLoudSpeakerArray *>(record))
        flown->getFlownAnchor()->setCurrLayerGUID(layer);
    if (auto *stack = dynamic_cast<QelGroundLoudSpeakerArray *>(record))
        stack->getGroundAnchor()->setCurrLayerGUID(layer);
    MapOf(P(), kind).insert(name, record);
    const double rotation[3] = {0.0, tilt, 0.0};
    const bool added =
        kind == SystemKind::GroundStacked
            ? P()->AddGSLoudSpeaker(position, rotation, cabinets, angles, "Layer 0", true, name, false, lines, 0, 0, 0,
                                    {}, false, true, QEL_ANCHOR_FRONT_CENTER_TOP)
            : P()->AddLoudSpeaker(position, rotation, cabinets, angles, "Layer 0", true, name, false, lines, 0, 0, 0, {},
                                  false, QEL_ANCHOR_FRONT_CENTER_TOP, QEL_SPEAKER_FLOWN);
    if (!added) {
        MapOf(P(), kind).remove(name);
        delete record;
        return false;
    }
    // What the insert page does once the system stands: the inventory hears of it.
    QelObjectPropertiesMapper::GetSharedInstance()->LSInsertedInHiddenLayer(name, anchor->getType(), true,
                                                                           InventoryTypeOf(kind));
    QApplication::processEvents();
    return true;
}

void TestWorkflowFirstHour::loudspeakersAndMicrophone()
{
    QStringList flown{frame};
    for (int i = 0; i < 8; ++i)
        flown << models.name[0];
    const double main[3] = {-2.5, 0.0, 7.0};
    QVERIFY(InsertArray(SystemKind::Flown, QStringLiteral("Main"), flown, 2.0, main, -10.0));
    const double left[3] = {-2.8, -3.0, 0.0}, right[3] = {-2.8, 3.0, 0.0};
    QVERIFY(InsertArray(SystemKind::GroundStacked, QStringLiteral("Sub L"), {models.name[1]}, 0.0, left, 0.0));
    QVERIFY(InsertArray(SystemKind::GroundStacked, QStringLiteral("Sub R"), {models.name[1]}, 0.0, right, 0.0));
    QelLayer *layer = P()->layerManager->GetLayerWithName("Layer 0");
    QVERIFY(InsertMicrophone(P(), QStringLiteral("Mic 1"), "Layer 0", layer->GetGUID(), 2.0f,
                             0.0f, 1.2f));
    // The microphone window files the index of the layer it inserts on.
    P()->microphones.value(QStringLiteral("Mic 1"))->layerIndex = 0;
    QelObjectPropertiesMapper::GetSharedInstance()->MicInserted(QStringLiteral("Mic 1"), true,
                                                               QEL_INVENTORY_TYPE_MICROPHONE);
    QApplication::processEvents();
    QCOMPARE(w.TakeShown(), QStringList());
    QCOMPARE(InventoryWindow::Names(w.ui()->LoudSpeakerTable), (QStringList{"Main", "Sub L", "Sub R"}));
    QCOMPARE(InventoryWindow::Names(w.ui()->microPhonesTableWidget), QStringList{"Mic 1"});
    QCOMPARE(P()->flownArrays.value(QStringLiteral("Main"))->getLsSystemelement().size(), 9);
    QStringList systems = QStringList{"Main", "Sub L", "Sub R", "Mic 1"} + venueRows;
    systems.sort();
    QCOMPARE(ObjectsPerLayer(P()), QStringList{QStringLiteral("Layer 0: ") + systems.join(QStringLiteral(", "))});
}

void TestWorkflowFirstHour::processorsLinked()
{
    // What the processor insert window hands the window.
    w.window->onInsertSignalProcessor(QelConst::PROCESSOR_ORBEL_616, QStringLiteral("Amp 1"));
    w.window->onInsertSignalProcessor(QelConst::PROCESSOR_ORBEL_616, QStringLiteral("Amp 2"));
    QCOMPARE(w.TakeShown(), QStringList());
    QCOMPARE(InventoryWindow::Names(w.ui()->SignalProcessorTable), (QStringList{"Amp 1", "Amp 2"}));
    // Each cabinet on an output, as the system's panel links it: the flown
    // array's cabinets on Amp 1's outputs by pairs, the subwoofers on Amp 2.
    const QList<QelSystemLoudSpeakerElement *> cabinets =
        P()->flownArrays.value(QStringLiteral("Main"))->getLsSystemelement();
    for (int i = 1; i < cabinets.size(); ++i) {
        cabinets[i]->setProcessorName(QStringLiteral("Amp 1"));
        cabinets[i]->setOutputChannel(QStringLiteral("Output Channel %1").arg((i + 1) / 2));
    }
    int output = 1;
    for (const QString &sub : {QStringLiteral("Sub L"), QStringLiteral("Sub R")}) {
        QelSystemLoudSpeakerElement *cabinet = P()->groundStackedArrays.value(sub)->getLsSystemelement().first();
        cabinet->setProcessorName(QStringLiteral("Amp 2"));
        cabinet->setOutputChannel(QStringLiteral("Output Channel %1").arg(output++));
    }
    QVERIFY(P()->IsProcessorLinkedToSource(QStringLiteral("Amp 1")));
    QVERIFY(P()->IsProcessorLinkedToSource(QStringLiteral("Amp 2")));
    // The microphone came before the links, and Predict was off since.
    // Looking at the flown array's row makes the window judge it again.
    QVERIFY(WorkflowWindow::ClickRow(w.ui()->LoudSpeakerTable, QStringLiteral("Main")));
    QVERIFY(predictionrun::ToolBarButton(*w.window, "predict")->isEnabled());
    // Nothing stays picked: a prediction with picked systems predicts only those.
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    QApplication::processEvents();
    QVERIFY(P()->getPickedIdList().isEmpty());
    QCOMPARE(w.TakeShown(), QStringList());
}

bool TestWorkflowFirstHour::PredictFromTheToolbar()
{
    if (!w.ShowCentralTab(QStringLiteral("Model View")) || !w.Click("predict"))
        return false;
    return predictionrun::RunEnded(*w.window, 120000);
}

QStringList TestWorkflowFirstHour::LegendRanges() const
{
    QStringList out;
    for (int k = 0; k < 4; ++k) {
        QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION(k));
        QelScalarBarActor *legend = view ? view->GetColourBarActor() : nullptr;
        if (!legend || !legend->GetVisibility() || !legend->GetLookupTable()) {
            out << QStringLiteral("hidden");
            continue;
        }
        const double *range = legend->GetLookupTable()->GetRange();
        out << QStringLiteral("%1 .. %2").arg(range[0], 0, 'f', 2).arg(range[1], 0, 'f', 2);
    }
    return out;
}

QStringList TestWorkflowFirstHour::ShownLevels() const
{
    QStringList out;
    for (const char *name : {"minSPLValue", "maxSPLValue", "deltaSPLValue"}) {
        QLabel *label = nullptr;
        for (QLabel *candidate : w.window->findChildren<QLabel *>(QLatin1String(name)))
            if (!label || candidate->isVisible())
                label = candidate;
        out << (label ? label->text() : QStringLiteral("none"));
    }
    return out;
}

void TestWorkflowFirstHour::predict()
{
    // The generator at its top, and the map's scale (the project settings'
    // SPL maximum in use, whose dialog is not part of the window yet) where
    // the product line's test data lands with that level: 50 dB over 42 dB.
    QVERIFY(w.Type("genLevelValue", QStringLiteral("50")));
    P()->projectSettings->splMaxValue = 50.0f;
    P()->projectSettings->splMaxValueAuto = false;
    P()->projectSettings->splMaxValueDefault = 50.0;
    QVERIFY(PredictFromTheToolbar());
    const QStringList shownNow = w.TakeShown();
    QVERIFY2(shownNow.isEmpty(), qPrintable(shownNow.join(QLatin1Char('\n'))));
    QVERIFY(P()->prediction);
    QVERIFY(P()->prediction->isPressureMapCalculated);
    QVERIFY(Object(floor)->GetIsMeshed());
    // A map with levels: a fresh project's surfaces are meshed where the prediction reads them.
    const double low = P()->prediction->GetMinimumSPLValue(), high = P()->prediction->GetMaximumSPLValue();
    QVERIFY2(std::isfinite(low) && std::isfinite(high) && high > low && high < 200.0,
             qPrintable(QStringLiteral("%1 .. %2").arg(low).arg(high)));
    // The read-out shows the map's extremes; the legend the map's range.
    QCOMPARE(ShownLevels().mid(0, 2),
             (QStringList{QString::number(std::floor(low)), QString::number(std::ceil(high))}));
    P()->prediction->GetSPLRange(firstRange);
    QVERIFY(firstRange[0] < firstRange[1]);
    const QString range = QStringLiteral("%1 .. %2").arg(firstRange[0], 0, 'f', 2).arg(firstRange[1], 0, 'f', 2);
    QCOMPARE(LegendRanges().value(0), range);
    firstLevels = ShownLevels();
    // The microphone's response came with the map.
    QVERIFY(P()->prediction->isFrequencyResponseCalculated);
    const QVector<float> &amplitude = QelCalculation::GetInstance()->resultAmplitude;
    QVERIFY(!amplitude.empty());
    QVERIFY(std::all_of(amplitude.begin(), amplitude.end(), [](float a) { return std::isfinite(a); }));
    firstMap = MapSamples(P());
    QVERIFY(!firstMap.isEmpty());
    QVERIFY(w.Trigger("actionZoom_Extents"));
    w.Screenshot(shots, QStringLiteral("3-predicted.png"));
}

void TestWorkflowFirstHour::mapInTheFourViews()
{
    QVERIFY(w.Click("gridViewBtn"));
    QVERIFY(w.Trigger("actionZoom_Extents"));
    const QString range = QStringLiteral("%1 .. %2").arg(firstRange[0], 0, 'f', 2).arg(firstRange[1], 0, 'f', 2);
    QCOMPARE(LegendRanges(), (QStringList{range, range, range, range}));
    const QVector<QColor> legend = LegendColours(w.window.get());
    QVERIFY(legend.size() > 2);
    const std::vector<QelListeningSurfaceActor *> mapActors[4] = {
        P()->prediction->GetView1PressureMapActors(), P()->prediction->GetView2PressureMapActors(),
        P()->prediction->GetView3PressureMapActors(), P()->prediction->GetView4PressureMapActors()};
    for (int k = 0; k < 4; ++k) {
        QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION(k));
        QVERIFY(view && view->isVisible());
        // Each view draws both surfaces' maps.
        int drawn = 0;
        for (QelListeningSurfaceActor *record : mapActors[k])
            drawn += record && record->actor && record->actor->GetVisibility()
                             && view->GetCurrentRenderer()->HasViewProp(record->actor)
                         ? 1
                         : 0;
        QCOMPARE(drawn, 2);
        view->renderWindow()->Render();
        const QString file = QDir(shots).filePath(QStringLiteral("view-%1.png").arg(k + 1));
        QVERIFY(view->grabFramebuffer().save(file));
        // The saved picture, its legend painted over: the legend's own
        // swatches are no map.
        QImage image(file);
        QelScalarBarActor *bar = view->GetColourBarActor();
        const int *from = bar->GetPositionCoordinate()->GetComputedDisplayValue(view->GetCurrentRenderer());
        const int *to = bar->GetPosition2Coordinate()->GetComputedDisplayValue(view->GetCurrentRenderer());
        const double ratio = double(image.height()) / view->renderWindow()->GetSize()[1];
        double rgb[3] = {0, 0, 0};
        view->GetCurrentRenderer()->GetBackground(rgb);
        const QColor background = QColor::fromRgbF(rgb[0], rgb[1], rgb[2]);
        QPainter painter(&image);
        painter.fillRect(QRectF(QPointF(from[0] * ratio - 4, image.height() - to[1] * ratio - 4),
                                QPointF(to[0] * ratio + 4, image.height() - from[1] * ratio + 4)),
                         background);
        painter.end();
        const MapPixelReport report = CheckMapPixels(image, legend, background);
        QVERIFY2(report.pixelsOffLegend == 0, qPrintable(QStringLiteral("view %1: %2").arg(k + 1).arg(report.detail)));
        // Looked at from above (isometric and top) the maps fill much of the
        // view; the front and left views see the flat surfaces edge on.
        if (k < 2)
            QVERIFY2(report.mapPixels > image.width() * image.height() / 10,
                     qPrintable(QStringLiteral("view %1: %2 map pixels").arg(k + 1).arg(report.mapPixels)));
    }
    QCOMPARE(w.TakeShown(), QStringList());
}

void TestWorkflowFirstHour::undoAndRedoOfAMove()
{
    // The stage, moved 0.5 m along x in its advanced properties.
    stage = InventoryWindow::Names(Geometry()).value(1);
    QelObject *object = Object(stage);
    QVERIFY(object);
    const QString before = Bounds(object);
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    QVERIFY(WorkflowWindow::ClickRow(Geometry(), stage));
    QVERIFY(w.ShowCentralTab(QStringLiteral("Object Settings")));
    QelActionHistory *history = P()->getActionExe()->GetActionHistory();
    const int steps = history->UndoList().size();
    QVERIFY(w.Type("xPos", Typed(-4.0)));
    QCOMPARE(w.TakeShown(), QStringList());
    const QString moved = Bounds(object = Object(stage));
    QCOMPARE(moved, QStringLiteral("-5.50 -2.50 -4.00 4.00 0.00 1.00"));
    QCOMPARE(history->UndoList().size(), steps + 1);
    QVERIFY(w.Trigger("actionUndo"));
    QCOMPARE(Bounds(Object(stage)), before);
    QVERIFY(w.Trigger("actionRedo"));
    QCOMPARE(Bounds(Object(stage)), moved);
    movedStage = moved;
    QCOMPARE(w.TakeShown(), QStringList());
    // The map stands: the stage holds no listening surface.
    QVERIFY(MapDifferences(firstMap, MapSamples(P()), 1e-9).isEmpty());
}

void TestWorkflowFirstHour::save()
{
    projectFile = files.filePath(QStringLiteral("First Hour.keld"));
    saved = TakeProjectSnapshot(P());
    w.nextFile = projectFile;
    QVERIFY(w.Trigger("actionSave_Project"));
    QCOMPARE(w.fileRequests.size(), 1);
    QCOMPARE(int(w.fileRequests.last().kind), int(QelFileDialogRequest::Save));
    QCOMPARE(w.TakeShown(), QStringList());
    QVERIFY(QFileInfo(projectFile).size() > 0);
    QVERIFY(!P()->isModified);
}

void TestWorkflowFirstHour::closeAndReopen()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    const int open = manager->GetNumberOfOpenedProjects();
    QVERIFY(w.Trigger("actionClose_Project"));
    // Saved: nothing to ask.
    QCOMPARE(w.TakeShown(), QStringList());
    QCOMPARE(manager->GetNumberOfOpenedProjects(), open - 1);
    w.nextFile = projectFile;
    QVERIFY(w.Trigger("actionOpen_Project"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.window->progressThread, 30000);
    QTRY_VERIFY(!w.window->openProgressDialog || w.window->openProgressDialog->isHidden());
    QCOMPARE(manager->GetNumberOfOpenedProjects(), open);
    const QStringList shownNow = w.TakeShown();
    QVERIFY2(shownNow.isEmpty(), qPrintable(shownNow.join(QLatin1Char('\n'))));
    // The stage stands where the redone move left it.
    QCOMPARE(Bounds(Object(stage)), movedStage);
    const QStringList differences = SnapshotDifferences(saved, TakeProjectSnapshot(P()));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 40).join(QLatin1Char('\n'))));
    QCOMPARE(InventoryWindow::Names(w.ui()->LoudSpeakerTable), (QStringList{"Main", "Sub L", "Sub R"}));
    QCOMPARE(InventoryWindow::Names(w.ui()->microPhonesTableWidget), QStringList{"Mic 1"});
    QCOMPARE(InventoryWindow::Names(w.ui()->SignalProcessorTable), (QStringList{"Amp 1", "Amp 2"}));
}

void TestWorkflowFirstHour::predictAgain()
{
    QVERIFY(PredictFromTheToolbar());
    QCOMPARE(w.TakeShown(), QStringList());
    QVERIFY(P()->prediction && P()->prediction->isPressureMapCalculated);
    const QVector<MapSample> secondMap = MapSamples(P());
    QCOMPARE(secondMap.size(), firstMap.size());
    const QStringList near = MapDifferences(firstMap, secondMap, 1e-4);
    QVERIFY2(near.isEmpty(), qPrintable(near.mid(0, 40).join(QLatin1Char('\n'))));
    const QStringList differences = MapDifferences(firstMap, secondMap, 1e-9);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 40).join(QLatin1Char('\n'))));
    QCOMPARE(ShownLevels(), firstLevels);
    QCOMPARE(LegendRanges().value(0),
             QStringLiteral("%1 .. %2").arg(firstRange[0], 0, 'f', 2).arg(firstRange[1], 0, 'f', 2));
    w.Screenshot(shots, QStringLiteral("4-reopened.png"));
}

KELD_WORKFLOW_TEST_MAIN(TestWorkflowFirstHour)
#include "tst_workflow_first_hour.moc"
