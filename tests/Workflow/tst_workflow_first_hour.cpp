// A designer's first hour, through the real main window started as the
// program starts it: a new project (its default processor deleted from the
// processor window); a venue drawn from the side bar's primitives and
// modifiers (a floor, a stage, a balcony extruded from a plane, a wall with
// a door cut out by a subtraction); listening surfaces on the floor and the
// balcony, ticked in the advanced properties' face table; two processors
// through the Insert Processor window; through the Insert Loudspeaker window
// a flown array of a grid and eight cabinets (splays, processor and output
// per row, the rig read-outs against the rigging calculation of the inserted
// array), a name and a position it refuses, two ground-stacked subwoofers, a
// point-source fill and a gradient pair; a microphone through its insert
// window; the project settings dialog (feet applied and reverted, the map's
// scale); Predict; the processor window (an output's gain, delay and a
// parametric band heard at the microphone, the factory snapshot recalled
// back to the first map); the response viewer's page (Ctrl+4, processor,
// output and microphone picked, Predict, the live trace stored, renamed in
// the trace management window and recalled beside it); the map in the four
// views; undo and redo of a move; a splay changed in the flown array's
// settings panel (a step of the history) and put back; the report PDF, the
// inventory workbook, a 150 dpi screenshot and the loudspeakers' DXF; Save,
// Close, Open and Predict again, and the stored trace recalled in the
// reopened project. Each step checks what the window shows and that no box
// appeared that the step did not expect; the reopened design is compared
// with the saved one value by value and the second map with the first at
// every mesh point. The steps are the
// test functions, run in their order on one window. Screenshots of the main
// window at four moments, of each window after its step and pictures of the
// four views go to the build folder.
#include "tests/MainWindow/PredictionRunHarness.h"
#include "tests/Project/SystemBuilds.h"
#include "tests/Workflow/WorkflowChecks.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Dialogs/QelProjectPreferences.h"
#include "Dialogs/QelProjectProperties.h"
#include "DataManager/Window/QelLoudspeakerSystemReport.h"
#include "DataManager/Window/QelScreenShotPreview.h"
#include "DataManager/QelXlsSheet.h"
#include "DataManager/QelXlsWorkbook.h"
#include "Dialogs/QelMicrophoneInsert.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Insert/QelAutoSplay.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertReadouts.h"
#include "Insert/QelProcessorInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelInventoryBoxes.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/Window/QelProcessorSettings.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Rigging/QelRiggingCalculation.h"
#include "Graphics/QelObject.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelScalarBarActor.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelListeningSurfaceActor.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelMicrophone.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/Window/QelMeasurementViewer.h"
#include "Viewer/QelTraceItem.h"
#include "Viewer/Window/QelTraceManagement.h"
#include "Plots/QelPlot.h"
#include "Plots/QelPlotTrace.h"
#include "Dialogs/QelRename.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <vtkActor.h>
#include <vtkCoordinate.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkScalarsToColors.h>

#include <cmath>
#include <limits>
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

namespace {

// A poppler tool's standard output, empty when it is missing or fails.
QString RunTool(const QString &tool, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return QString();
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The texts of the shown boxes that end with text.
bool ShownEndsWith(const QStringList &shown, const QString &text)
{
    return shown.size() == 1 && shown.first().endsWith(QStringLiteral(": ") + text);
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
    QStringList loadedModels;
    // The flown page's weight and span read-outs, as the report must print them.
    QStringList flownFigures;
    QVector<MapSample> firstMap;
    double firstRange[2] = {0.0, 0.0};
    QStringList firstLevels;
    // The response the viewer stored, under the name it was given in the
    // trace management window.
    QVector<float> storedResponse;
    // The microphone's response of the first prediction.
    QVector<float> firstResponse;
    const QString storedName = QStringLiteral("Front of house");

    QelProject *P() const { return w.Project(); }
    QTableWidget *Geometry() const { return w.ui()->GeometryTable; }
    // The object of that name on any layer.
    QelObject *Object(const QString &name) const { return w.Object(name); }
    // The processor deleted from the processor window's page, the question
    // answered Yes: empty, else what was asked or what went wrong.
    QString DeleteProcessorRow(const QString &name)
    {
        if (!w.ShowCentralTab(QStringLiteral("Processor Settings")))
            return QStringLiteral("no processor page");
        QelProcessorSettings *settings = w.window->ProcessorSettingsWindow();
        if (!settings || !WorkflowWindow::Pick(WorkflowWindow::In<QComboBox>(settings, "deviceNameComboBox"), name)
            || !WorkflowWindow::ClickIn(settings, "deleteProcessorBtn"))
            return QStringLiteral("no Delete for ") + name;
        const QStringList asked = w.TakeShown();
        w.ShowCentralTab(QStringLiteral("Model View"));
        if (w.ui()->SignalProcessorTable->rowCount() != 0 || P()->processors.contains(name))
            return QStringLiteral("still there after: ") + asked.join(QLatin1Char('|'));
        return asked.size() == 1 && asked.first().contains(name) ? QString() : asked.join(QLatin1Char('|'));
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
    QelFlownLSInsert *Insert() const { return w.window->loudspeakerInsert; }
    // The shown element table of the Insert Loudspeaker window's current page.
    QTableWidget *ElementTable() const { return WorkflowWindow::In<QTableWidget>(Insert(), "systemElements_tableWidget"); }
    // The window opened from the Insert menu on the page of that title.
    QString OpenInsertPage(const QString &title);
    // Mesh, rigging points and (for a cabinet that sounds) directivity data
    // for every model the shown table's rows name, as the catalogue's
    // download installs them.
    bool InstallRowModels();
    // Each row from `first` on routed to processor's outputs, two rows on an
    // output from `output` on (one each when `perOutput` is 1).
    bool RouteRows(int first, const QString &processor, int output, int perOutput, int count = -1);
    // The rigging figures of the inserted flown array worked out directly
    // from its record, as the read-outs show them.
    QStringList RigFiguresOf(const QString &name) const;
    QStringList RigReadouts() const;
    // The face of the object whose outward normal points up and that lies highest.
    // Ticks the face's prediction box in the advanced properties of the object.
    bool MakeListeningSurface(const QString &name);
    QelMeasurementViewer *Viewer() const { return w.window->measurementViewer; }
    QTableWidget *TraceRows() const { return WorkflowWindow::In<QTableWidget>(Viewer(), "tableWidgetStoreTrace"); }
    QComboBox *RecallSlot(int slot) const
    {
        QTableWidget *rows = TraceRows();
        return rows ? qobject_cast<QComboBox *>(rows->cellWidget(slot, 2)) : nullptr;
    }
    // The y values the Result plot draws for a trace-table row (0 live).
    QVector<float> PlottedResponse(int row) const;
    // The largest difference of two curves; infinite when their sizes differ.
    static double LargestDifference(const QVector<float> &a, const QVector<float> &b);
    // The measurement view brought forward with Ctrl+4.
    bool ShowViewer();

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startsEmpty();
    void newProject();
    void floorAndStage();
    void balconyByExtrusion();
    void wallCutBySubtraction();
    void listeningSurfaces();
    void processorsInserted();
    void flownArray();
    void autoSplayOverTheFloor();
    void refusedInsertions();
    void subwoofers();
    void pointSourceFillAndGradientPair();
    void microphone();
    void projectSettings();
    void predict();
    void processorWindow();
    void responseViewer();
    void mapInTheFourViews();
    void undoAndRedoOfAMove();
    void splayChangedInThePanel();
    void exports();
    void save();
    void closeAndReopen();
    void predictAgain();
    void storedTracesAfterReopening();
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
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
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
    QCOMPARE(DeleteProcessorRow(defaultProcessor), QString());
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
    QCOMPARE(DeleteProcessorRow(defaultProcessor), QString());
    QVERIFY(P() && P() != first);
    QCOMPARE(manager->GetActiveProject(), P());
    QCOMPARE(ObjectsPerLayer(P()), QStringList{QStringLiteral("Layer 0: ")});
    QCOMPARE(Geometry()->rowCount(), 0);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
}

QString TestWorkflowFirstHour::InsertPrimitive(const char *button, const QList<QPair<const char *, double>> &fields)
{
    QList<QPair<const char *, QString>> typed;
    for (const auto &field : fields)
        typed.append({field.first, Typed(field.second)});
    return w.InsertPrimitive(button, typed);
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
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QCOMPARE(Bounds(Object(floor)), QStringLiteral("-6.00 6.00 -5.00 5.00 -0.20 0.00"));
    const QString stage = InsertPrimitive("cuboidPrimitiveBtn", {{"depthSpinBox", 3.0},
                                                                  {"WidthSpinBox", 8.0},
                                                                  {"heightSpinBox", 1.0},
                                                                  {"lineEditXPos", -4.5},
                                                                  {"lineEditYPos", 0.0},
                                                                  {"lineEditZPos", 0.5}});
    QVERIFY(!stage.isEmpty());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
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
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(WorkflowWindow::ClickRow(Geometry(), plane));
    QVERIFY(w.Trigger("actionExtrude"));
    QVERIFY(w.Type("extrudeAlongLenthLineEdit", Typed(0.3)));
    QVERIFY(w.Click("applyExtrude"));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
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
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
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
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(WorkflowWindow::ClickRow(Geometry(), door));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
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

bool TestWorkflowFirstHour::MakeListeningSurface(const QString &name)
{
    QelObject *object = Object(name);
    return object && w.MakeListeningSurface(name, TopFace(object));
}

void TestWorkflowFirstHour::listeningSurfaces()
{
    QVERIFY(MakeListeningSurface(floor));
    QVERIFY(MakeListeningSurface(balcony));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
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
        const QTableWidgetItem *box = QelInventoryBoxes::At(Geometry(), InventoryWindow::RowOf(Geometry(), name), 1);
        QVERIFY2(box, qPrintable(name));
        QCOMPARE(box->checkState() != Qt::Unchecked, expected.contains(name));
    }
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    QVERIFY(w.Trigger("actionZoom_Extents"));
    w.Screenshot(shots, QStringLiteral("2-venue.png"));
}

QString TestWorkflowFirstHour::OpenInsertPage(const QString &title)
{
    if (!w.Open("actionLoudspeaker_System", Insert()))
        return QStringLiteral("the window did not open (%1, %2)")
            .arg(Insert()->isVisible() ? "shown" : "hidden", w.TakeShown().join(QLatin1Char('|')));
    auto *pages = WorkflowWindow::In<QComboBox>(Insert(), "pageSwitch");
    if (!WorkflowWindow::Pick(pages, title))
        return QStringLiteral("no page %1 among %2 (%3 shown)")
            .arg(title, pages ? QString::number(pages->count()) : QStringLiteral("none"),
                 pages ? pages->currentText() : QString());
    if (!QTest::qWaitFor([this, title] { return Insert()->CurrentPageTitle() == title; }, 2000))
        return QStringLiteral("the window shows %1").arg(Insert()->CurrentPageTitle());
    return QString();
}

bool TestWorkflowFirstHour::InstallRowModels()
{
    QTableWidget *table = ElementTable();
    if (!table)
        return false;
    const double cabinetMin[3] = {-400.0, -600.0, -350.0}, cabinetMax[3] = {0.0, 600.0, 0.0};
    for (int row = 0; row < table->rowCount(); ++row) {
        auto *box = QelCellFrame::ChildAt<QComboBox>(table, row, 1);
        const QString model = box ? box->currentText() : QString();
        if (model.isEmpty() || loadedModels.contains(model))
            continue;
        if (!LoadModel(model, cabinetMin, cabinetMax))
            return false;
        LoudSpeakerData *data = PhysicalData(model);
        FillPoints(data);
        QelSystemObjectManager::GetCurrentInstance()->missingModelList.removeOne(model);
        // A cabinet that sounds gets a directivity fixture; a frame none, and
        // its pick-ups 400 mm apart front to rear.
        QelRigConstraints *rigging = QelRigConstraintsHash::getRigConstraints(model);
        if (rigging && rigging->isGridModel()) {
            const double points[4][3] = {{0, -300, 50}, {-400, -300, 50}, {0, 300, 50}, {-400, 300, 50}};
            for (int k = 0; k < 3; ++k) {
                data->grpFlm[k] = points[0][k];
                data->grpRlm[k] = points[1][k];
                data->grpFrm[k] = points[2][k];
                data->grpRrm[k] = points[3][k];
            }
        } else {
            const QString file = QelPrediction::DirectivityFileName(model, QelProductNames().filePrefixMap);
            if (!rig::writeModel(QDir(installed->folder).filePath(file), loadedModels.size() % 2))
                return false;
        }
        loadedModels << model;
    }
    // The rows' preview is drawn again with the data in place, as after a catalogue update.
    QApplication::processEvents();
    return true;
}

bool TestWorkflowFirstHour::RouteRows(int first, const QString &processor, int output, int perOutput, int count)
{
    QTableWidget *table = ElementTable();
    const int end = table && count >= 0 ? first + count : table ? table->rowCount() : 0;
    for (int row = first; table && row < end; ++row) {
        if (!WorkflowWindow::Pick(QelCellFrame::ChildAt<QComboBox>(table, row, 4), processor))
            return false;
        const QString channel = QStringLiteral("Output Channel %1").arg(output + (row - first) / perOutput);
        if (!WorkflowWindow::Pick(QelCellFrame::ChildAt<QComboBox>(table, row, 5), channel))
            return false;
    }
    return table != nullptr;
}

QStringList TestWorkflowFirstHour::RigReadouts() const
{
    QStringList out;
    for (const char *name : {"totalWeightLabel", "arraySpanLabel", "arrayDepthLabel", "arrayWidthLabel",
                             "rearRiggingLoadLabel", "frontRiggingLoadLabel", "ecCountTotal", "bottomBoxAngle"}) {
        auto *label = WorkflowWindow::In<QLabel>(Insert(), name);
        out << QLatin1String(name) + QStringLiteral(": ") + (label ? label->text() : QStringLiteral("none"));
    }
    return out;
}

QStringList TestWorkflowFirstHour::RigFiguresOf(const QString &name) const
{
    QelSystemLoudSpeakerArray *array = P()->flownArrays.value(name);
    if (!array)
        return {};
    // The record's own elements and anchor through the rigging calculation.
    QList<QelSystemLoudSpeakerElement *> elements;
    double splaySum = 0.0;
    for (QelSystemLoudSpeakerElement *e : array->getLsSystemelement()) {
        elements << new QelSystemLoudSpeakerElement(e->getModel(), e->getSplayAngle(), e->getIsCenterLine(),
                                                    e->getProcessorName(), e->getOutputChannel());
        QString splay = e->getSplayAngle();
        splay.remove(QChar(0x00B0));
        splaySum += splay.toDouble();
    }
    QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
    QelRigCalculatorResult r;
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    QelFactorOfSafetyResult safety;
    QelRiggingCalculation calculation;
    calculation.CalculateLoudspeakerProperties(
        anchor, elements, r.totalWeight, r.arraySpan, r.arrayDepth, r.arrayWidth, r.xCog, r.yCog, r.zCog,
        r.rearRiggingLoad, r.frontRiggingLoad, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230,
        r.individualModelWeight, r.element_Front_Tension_Capacity, r.element_Front_Compression_Capacity,
        r.element_Rear_Tension_Capacity, r.element_Rear_Compression_Capacity, r.element_Total_Shear_Capacity,
        r.elementCoG, r.topLeftConnection, r.topRightConnection, r.bottomLeftConnection, r.bottomRightConnection,
        r.element_Is_Facing_Left, r.element_Angel_Overall, anchor->getPickUpPoint(), anchor->getFactorofSafety(),
        relative, safety, r.elementFOS, r.element_FOS_Overall, r.element_Links_Extend_from_Top);
    qDeleteAll(elements);
    double x = 0.0, y = 0.0, z = 0.0, rear = 0.0, front = 0.0;
    calculation.CalculateCog(name, QEL_SPEAKER_FLOWN, x, y, z, relative, rear, front, false, false);
    // The loads as the factor-of-safety solver settles them on the hung array.
    calculation.CalculateFoS(array, r.elementFOS, r.element_FOS_Overall, safety, rear, front,
                             anchor->getFactorofSafety());
    const int weightUnit = QelUnitManager::GetCurrentUnit(QEL_UNIT_WEIGHT);
    const double toWeight = QelUnitManager::GetUnitFactor(1, weightUnit, QEL_UNIT_WEIGHT);
    const QString kg = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, false);
    const QString unit = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false);
    int cabinets = 0;
    for (QelSystemLoudSpeakerElement *e : array->getLsSystemelement()) {
        QelRigConstraints *rigging = QelRigConstraintsHash::getRigConstraints(e->getModel());
        cabinets += rigging && rigging->isGridModel() ? 0 : 1;
    }
    return {QStringLiteral("totalWeightLabel: ") + ReadoutWithUnit(r.totalWeight * toWeight, kg),
            QStringLiteral("arraySpanLabel: ") + ReadoutWithUnit(r.arraySpan, unit),
            // The page shows the width under depth and the depth under width.
            QStringLiteral("arrayDepthLabel: ") + ReadoutWithUnit(r.arrayWidth, unit),
            QStringLiteral("arrayWidthLabel: ") + ReadoutWithUnit(r.arrayDepth, unit),
            QStringLiteral("rearRiggingLoadLabel: ") + ReadoutWithUnit(rear * toWeight, kg),
            QStringLiteral("frontRiggingLoadLabel: ") + ReadoutWithUnit(front * toWeight, kg),
            QStringLiteral("ecCountTotal: ") + QString::number(cabinets),
            QStringLiteral("bottomBoxAngle: ") + ReadoutSplaySum(splaySum)};
}

void TestWorkflowFirstHour::processorsInserted()
{
    // Two processors through the Insert Processor window, each typed and inserted.
    QelProcessorInsert *insert = w.window->processorInsert;
    for (const QString &name : {QStringLiteral("Amp 1"), QStringLiteral("Amp 2")}) {
        QVERIFY(w.Open("actionSignal_Processor", insert));
        QVERIFY(WorkflowWindow::Pick(WorkflowWindow::In<QComboBox>(insert, "typeList"), QelConst::PROCESSOR_ORBEL_616));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In<QLineEdit>(insert, "processorName"), name));
        QVERIFY(WorkflowWindow::ClickIn(insert, "insertButton"));
        QTRY_VERIFY(!insert->isVisible());
    }
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QCOMPARE(InventoryWindow::Names(w.ui()->SignalProcessorTable), (QStringList{"Amp 1", "Amp 2"}));
    QCOMPARE(P()->processors.value(QStringLiteral("Amp 2"))->getDeviceType(), QelConst::PROCESSOR_ORBEL_616);
}

void TestWorkflowFirstHour::flownArray()
{
    QCOMPARE(OpenInsertPage(QelConst::INSERT_PAGE_FLOWN), QString());
    QTableWidget *table = ElementTable();
    QVERIFY(table);
    // The default table shortened to the grid and eight cabinets.
    while (table->rowCount() > 9)
        QVERIFY(WorkflowWindow::ClickIn(Insert(), "deleteElementFlownLS"));
    QCOMPARE(table->rowCount(), 9);
    QVERIFY(InstallRowModels());
    auto *grid = QelCellFrame::ChildAt<QComboBox>(table, 0, 1);
    QelRigConstraints *gridRigging = QelRigConstraintsHash::getRigConstraints(grid->currentText());
    QVERIFY2(gridRigging && gridRigging->isGridModel(), qPrintable(grid->currentText()));
    // Cabinets below the first splayed by 2 degrees where the rules offer it.
    for (int row = 2; row < table->rowCount(); ++row) {
        auto *splay = QelCellFrame::ChildAt<QComboBox>(table, row, 2);
        QVERIFY(splay && splay->count() > 0);
        const QString two = QStringLiteral("2") + QChar(0x00B0);
        QVERIFY(WorkflowWindow::Pick(splay, splay->findText(two) >= 0 ? two : splay->itemText(splay->count() / 2)));
    }
    // The cabinets on Amp 1's outputs by pairs.
    QVERIFY(RouteRows(1, QStringLiteral("Amp 1"), 1, 2));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "insertObjectName"), QStringLiteral("Main")));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "xRefPos"), Typed(-2.5)));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "yRefPos"), Typed(0.0)));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "zRefPos"), Typed(7.0)));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "tiltAngle"), QStringLiteral("-10")));
    QStringList models;
    for (int row = 0; row < table->rowCount(); ++row)
        models << QelCellFrame::ChildAt<QComboBox>(table, row, 1)->currentText();
    const QStringList readouts = RigReadouts();
    Insert()->grab().save(QDir(shots).filePath(QStringLiteral("insert-flown.png")));
    QVERIFY(WorkflowWindow::ClickIn(Insert(), "okBtn"));
    QTRY_VERIFY(!Insert()->isVisible());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QelSystemLoudSpeakerArray *main = P()->flownArrays.value(QStringLiteral("Main"));
    QVERIFY(main);
    QStringList inserted;
    for (QelSystemLoudSpeakerElement *e : main->getLsSystemelement())
        inserted << e->getModel();
    QCOMPARE(inserted, models);
    const QList<QelSystemLoudSpeakerElement *> cabinets = main->getLsSystemelement();
    for (int i = 1; i < cabinets.size(); ++i) {
        QCOMPARE(cabinets[i]->getProcessorName(), QStringLiteral("Amp 1"));
        QCOMPARE(cabinets[i]->getOutputChannel(), QStringLiteral("Output Channel %1").arg((i + 1) / 2));
    }
    QCOMPARE(main->getAnchor()->getTiltAngle(), -10.0);
    // What the page read out is what the rigging calculation gives for the array inserted,
    // loads included.
    const QStringList figures = RigFiguresOf(QStringLiteral("Main"));
    flownFigures = QStringList{readouts.value(0).section(QStringLiteral(": "), 1)};
    for (int i = 0; i < figures.size(); ++i)
        QCOMPARE(readouts.value(i), figures.value(i));
    QCOMPARE(InventoryWindow::Names(w.ui()->LoudSpeakerTable), QStringList{"Main"});
    QVERIFY(P()->IsProcessorLinkedToSource(QStringLiteral("Amp 1")));
}

// Tools > Auto-Splay lists, for the array hung over the floor, the prediction
// planes its vertical plane cuts ahead of it: the floor's and the balcony's top
// faces; turned round in the window to aim back over the stage, the floor
// alone, the balcony being behind it then.
void TestWorkflowFirstHour::autoSplayOverTheFloor()
{
    QVERIFY(w.Trigger("actionAuto_Splay"));
    QelAutoSplay *window = w.window->autoSplayDialog;
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    auto *planes = WorkflowWindow::In<QTableWidget>(window, "predictionPlaneTable");
    QVERIFY(planes);
    const auto listed = [planes] {
        QStringList names;
        QWidget *cell = planes->rowCount() > 0 ? planes->cellWidget(0, 0) : nullptr;
        auto *combo = cell ? cell->findChild<QComboBox *>() : nullptr;
        for (int k = 1; combo && k < combo->count(); ++k)
            names << combo->itemText(k).section(QStringLiteral(" - "), 0, 0);
        names.sort();
        return names;
    };
    QStringList both{floor, balcony};
    both.sort();
    QCOMPARE(planes->rowCount(), 2);
    QCOMPARE(listed(), both);
    window->grab().save(QDir(shots).filePath(QStringLiteral("auto-splay.png")));

    auto *turn = WorkflowWindow::In<QDoubleSpinBox>(window, "zRot");
    QVERIFY(turn);
    turn->setValue(180.0);
    QApplication::processEvents();
    QCOMPARE(listed(), QStringList{floor});
    turn->setValue(0.0);
    QApplication::processEvents();
    QCOMPARE(listed(), both);
    QCOMPARE(Object(QStringLiteral("Main"))->GetPrimitiveProperties()->getRotZ(), 0.0f);

    QVERIFY(WorkflowWindow::ClickIn(window, "cancelBtn"));
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
}

void TestWorkflowFirstHour::refusedInsertions()
{
    const int systems = P()->loudspeakerObjects.size();
    const int steps = P()->getActionExe()->GetActionHistory()->UndoList().size();
    QCOMPARE(OpenInsertPage(QelConst::INSERT_PAGE_FLOWN), QString());
    // A name the project holds: refused, the window stays open.
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "insertObjectName"), QStringLiteral("Main")));
    QVERIFY(WorkflowWindow::ClickIn(Insert(), "okBtn"));
    QCOMPARE(w.TakeShown(), QStringList{QStringLiteral("ERROR: Loudspeaker with name Main already exists")});
    QVERIFY(Insert()->isVisible());
    // A free name at a position outside the limits of the model views.
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "insertObjectName"), QStringLiteral("Far")));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "xRefPos"), Typed(2000.0)));
    QVERIFY(WorkflowWindow::ClickIn(Insert(), "okBtn"));
    QCOMPARE(w.TakeShown(), QStringList{QStringLiteral("WARNING: Insert position is outside Model View Axis Limits")});
    QVERIFY(Insert()->isVisible());
    // The position put back inside, then the insertion given up.
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "xRefPos"), Typed(-2.5)));
    QVERIFY(WorkflowWindow::ClickIn(Insert(), "cancelFlown"));
    QTRY_VERIFY(!Insert()->isVisible());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QCOMPARE(P()->loudspeakerObjects.size(), systems);
    QVERIFY(!P()->flownArrays.contains(QStringLiteral("Far")));
    QCOMPARE(P()->getActionExe()->GetActionHistory()->UndoList().size(), steps);
    QCOMPARE(InventoryWindow::Names(w.ui()->LoudSpeakerTable), QStringList{"Main"});
}

void TestWorkflowFirstHour::subwoofers()
{
    // Two stacks of one subwoofer each on the ground-stacked page, each on an output of Amp 2.
    int output = 1;
    for (const auto &sub : {qMakePair(QStringLiteral("Sub L"), -3.0), qMakePair(QStringLiteral("Sub R"), 3.0)}) {
        QCOMPARE(OpenInsertPage(QelConst::INSERT_PAGE_GROUND_STACKED), QString());
        QTableWidget *table = ElementTable();
        QVERIFY(table);
        // Rows taken off the top down to the bottom one, a subwoofer picked
        // there, and what the rules then put above it taken off too.
        auto shorten = [&] {
            for (int rows = table->rowCount(); rows > 1; rows = table->rowCount()) {
                if (!WorkflowWindow::ClickIn(Insert(), "deleteElementGroundStackLS") || table->rowCount() == rows)
                    break;
            }
        };
        shorten();
        int cabinetRow = -1;
        QString subwoofer;
        for (int row = table->rowCount() - 1; row >= 0 && subwoofer.isEmpty(); --row) {
            auto *box = QelCellFrame::ChildAt<QComboBox>(table, row, 1);
            for (int i = 0; box && i < box->count() && subwoofer.isEmpty(); ++i) {
                const QelProductModel *m = def().Model(box->itemText(i));
                if (m && m->kind == QLatin1String("subwoofer")) {
                    subwoofer = m->name;
                    cabinetRow = row;
                }
            }
        }
        QVERIFY2(!subwoofer.isEmpty(), "no row of the stack offers a subwoofer");
        QVERIFY(WorkflowWindow::Pick(QelCellFrame::ChildAt<QComboBox>(table, cabinetRow, 1), subwoofer));
        shorten();
        cabinetRow = -1;
        for (int row = 0; row < table->rowCount(); ++row)
            if (QelCellFrame::ChildAt<QComboBox>(table, row, 1)->currentText() == subwoofer)
                cabinetRow = row;
        QVERIFY(cabinetRow >= 0);
        QVERIFY(InstallRowModels());
        // Every cabinet of the stack on one output of Amp 2.
        QVERIFY(RouteRows(0, QStringLiteral("Amp 2"), output++, table->rowCount()));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "insertObjectName"), sub.first));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "xRefPos"), Typed(-2.8)));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "yRefPos"), Typed(sub.second)));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "zRefPos"), Typed(0.0)));
        if (output == 2)
            Insert()->grab().save(QDir(shots).filePath(QStringLiteral("insert-ground-stacked.png")));
        QVERIFY(WorkflowWindow::ClickIn(Insert(), "okBtn"));
        QTRY_VERIFY(!Insert()->isVisible());
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QelSystemLoudSpeakerArray *stack = P()->groundStackedArrays.value(sub.first);
        QVERIFY(stack);
        QStringList models, routes;
        for (QelSystemLoudSpeakerElement *e : stack->getLsSystemelement()) {
            models << e->getModel();
            routes << e->getProcessorName() + QLatin1Char('/') + e->getOutputChannel();
        }
        QVERIFY2(models.contains(subwoofer), qPrintable(models.join(QLatin1Char(','))));
        routes.removeDuplicates();
        QCOMPARE(routes, QStringList{QStringLiteral("Amp 2/Output Channel %1").arg(output - 1)});
    }
    QCOMPARE(InventoryWindow::Names(w.ui()->LoudSpeakerTable), (QStringList{"Main", "Sub L", "Sub R"}));
    QVERIFY(P()->IsProcessorLinkedToSource(QStringLiteral("Amp 2")));
}

void TestWorkflowFirstHour::pointSourceFillAndGradientPair()
{
    // A point-source fill at the stage's edge on Amp 2's third output.
    QCOMPARE(OpenInsertPage(QelConst::INSERT_PAGE_POINT_SOURCE), QString());
    QVERIFY(InstallRowModels());
    QVERIFY(RouteRows(0, QStringLiteral("Amp 2"), 3, 2));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "insertObjectName"), QStringLiteral("Fill")));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "xRefPos"), Typed(-3.2)));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "yRefPos"), Typed(0.0)));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "zRefPos"), Typed(1.5)));
    Insert()->grab().save(QDir(shots).filePath(QStringLiteral("insert-point-source.png")));
    QVERIFY(WorkflowWindow::ClickIn(Insert(), "okBtn"));
    QTRY_VERIFY(!Insert()->isVisible());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(P()->pointSourceArrays.contains(QStringLiteral("Fill")));

    // The gradient models, their frames and front-facing variants with data
    // before the page draws its preview; a pair of the default model.
    const QelProductDefinition &products = QelProductDefinition::BuiltIn();
    const double boxMin[3] = {-600.0, -300.0, -300.0}, boxMax[3] = {0.0, 300.0, 300.0};
    for (const QString &model : products.GradientModels(true)) {
        for (const QString &part : {model, products.GradientFrame(model), products.GradientFrontFacingModel(model)}) {
            if (part.isEmpty() || loadedModels.contains(part) || !LoadModel(part, boxMin, boxMax))
                continue;
            loadedModels << part;
            if (part == products.GradientFrame(model)) {
                LoudSpeakerData *data = PhysicalData(part);
                data->depth = 400.0;
                data->grpFlm[0] = 0.0;
                data->grpRlm[0] = 400.0;
            }
        }
    }
    QCOMPARE(OpenInsertPage(QelConst::INSERT_PAGE_GRADIENT), QString());
    // The smallest quantity offered: one front-facing and one rear-facing cabinet per pair.
    auto *quantity = WorkflowWindow::In<QComboBox>(Insert(), "quantityComboBox");
    QVERIFY(quantity && quantity->count() > 0);
    const QString fewest = quantity->itemText(0);
    QVERIFY(WorkflowWindow::Pick(quantity, fewest));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "insertObjectName"), QStringLiteral("Gradient")));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "xRefPos"), Typed(-2.5)));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "yRefPos"), Typed(4.0)));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "zRefPos"), Typed(6.0)));
    Insert()->grab().save(QDir(shots).filePath(QStringLiteral("insert-gradient.png")));
    QVERIFY(WorkflowWindow::ClickIn(Insert(), "okBtn"));
    QTRY_VERIFY2(!Insert()->isVisible(), qPrintable(w.TakeShown().join(QLatin1Char('|'))));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QelSystemLoudSpeakerArray *gradient = P()->gradientArrays.value(QStringLiteral("Gradient"));
    QVERIFY(gradient);
    // The quantity counts the subwoofers; the frame they hang from is no subwoofer.
    QStringList frames;
    for (const QString &model : products.GradientModels(true))
        frames << products.GradientFrame(model);
    int cabinets = 0;
    for (QelSystemLoudSpeakerElement *e : gradient->getLsSystemelement())
        cabinets += frames.contains(e->getModel()) ? 0 : 1;
    QCOMPARE(QStringLiteral("Quantity %1").arg(cabinets), fewest);

    QCOMPARE(InventoryWindow::Names(w.ui()->LoudSpeakerTable),
             (QStringList{"Main", "Sub L", "Sub R", "Fill", "Gradient"}));
}

void TestWorkflowFirstHour::microphone()
{
    QelMicrophoneInsert *insert = w.window->MicrophoneInsertWindow();
    QVERIFY(w.Open("actionMicrophone", insert));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "xValue"), Typed(2.0)));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "yValue"), Typed(0.0)));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "zValue"), Typed(1.2)));
    insert->grab().save(QDir(shots).filePath(QStringLiteral("insert-microphone.png")));
    QVERIFY(WorkflowWindow::ClickIn(insert, "insertButton"));
    QTRY_VERIFY(!insert->isVisible());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QCOMPARE(InventoryWindow::Names(w.ui()->microPhonesTableWidget), QStringList{"Microphone 1"});
    QelMicrophone *mic = P()->microphones.value(QStringLiteral("Microphone 1"));
    QVERIFY(mic);
    QStringList systems = QStringList{"Main", "Sub L", "Sub R", "Fill", "Gradient", "Microphone 1"} + venueRows;
    systems.sort();
    QCOMPARE(ObjectsPerLayer(P()), QStringList{QStringLiteral("Layer 0: ") + systems.join(QStringLiteral(", "))});
    // Linked systems and a microphone: Predict is on once the window judged the selection again.
    QVERIFY(WorkflowWindow::ClickRow(w.ui()->LoudSpeakerTable, QStringLiteral("Main")));
    QVERIFY(predictionrun::ToolBarButton(*w.window, "predict")->isEnabled());
    // Nothing stays picked: a prediction with picked systems predicts only those.
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    QApplication::processEvents();
    QVERIFY(P()->getPickedIdList().isEmpty());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
}

void TestWorkflowFirstHour::projectSettings()
{
    QelProjectPreferences *dialog = w.window->ProjectPreferencesDialog();
    QVERIFY(dialog);
    // File > Project Settings: the dialog opens on its Units tab.
    QVERIFY(w.Open("actionPreferences", dialog));
    auto *tabs = WorkflowWindow::In<QTabWidget>(dialog, "EC_cancel");
    QCOMPARE(tabs->currentIndex(), 0);
    auto *distance = WorkflowWindow::In<QComboBox>(dialog, "MU_distanceUnitValue");
    QCOMPARE(distance->currentText(), QStringLiteral("Meters"));
    // Feet applied: the panels speak feet.
    QVERIFY(WorkflowWindow::Pick(distance, QStringLiteral("Feet")));
    QVERIFY(WorkflowWindow::ClickIn(dialog, "applyButton_1"));
    QCOMPARE(P()->projectSettings->distanceUnit, QStringLiteral("Feet"));
    QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false), QStringLiteral("ft"));
    dialog->grab().save(QDir(shots).filePath(QStringLiteral("settings-units.png")));
    // Metres picked, then Revert: the field goes back to what was applied.
    QVERIFY(WorkflowWindow::Pick(distance, QStringLiteral("Meters")));
    QVERIFY(WorkflowWindow::ClickIn(dialog, "restoreButton_1"));
    QCOMPARE(distance->currentText(), QStringLiteral("Feet"));
    // And metres applied again: the design is where it was.
    QVERIFY(WorkflowWindow::Pick(distance, QStringLiteral("Meters")));
    QVERIFY(WorkflowWindow::ClickIn(dialog, "applyButton_1"));
    QCOMPARE(P()->projectSettings->distanceUnit, QStringLiteral("Meters"));
    QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false), QStringLiteral("m"));
    QCOMPARE(Bounds(Object(floor)), QStringLiteral("-6.00 6.00 -5.00 5.00 -0.20 0.00"));
    // The SPL tab by a click on its tab: the scale's lowest manual maximum
    // and its widest range, 72 dB over 72 dB, where the product line's test
    // data lands; OK.
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    QCOMPARE(tabs->currentIndex(), 3);
    QVERIFY(WorkflowWindow::ClickIn(dialog, "SPL_MaxManualBtn"));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(dialog, "SPL_MaxValue"), QStringLiteral("72")));
    QVERIFY(WorkflowWindow::ClickIn(dialog, "SPL_rangeManualBtn"));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(dialog, "SPL_Range"), QStringLiteral("72")));
    dialog->grab().save(QDir(shots).filePath(QStringLiteral("settings-spl.png")));
    QVERIFY(WorkflowWindow::ClickIn(dialog, "SPL_ok"));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(P()->projectSettings->splMaxValue, 72.0f);
    QCOMPARE(P()->projectSettings->splRange, 72.0f);
    QVERIFY(!P()->projectSettings->splMaxValueAuto && !P()->projectSettings->splRangeAuto);
    QCOMPARE(P()->projectSettings->splMaxValueDefault, 72.0);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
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
    // The generator at its top; the map's scale is the one set in the
    // project settings.
    QVERIFY(w.Type("genLevelValue", QStringLiteral("50")));
    QCOMPARE(P()->projectSettings->splMaxValue, 72.0f);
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
    firstResponse = amplitude;
    firstMap = MapSamples(P());
    QVERIFY(!firstMap.isEmpty());
    QVERIFY(w.Trigger("actionZoom_Extents"));
    w.Screenshot(shots, QStringLiteral("3-predicted.png"));
}

void TestWorkflowFirstHour::processorWindow()
{
    const QVector<float> first = QelCalculation::GetInstance()->resultAmplitude;
    QVERIFY(!first.isEmpty());
    // The processor window's page, Amp 1 chosen in its list, its output
    // processing with the first output in view.
    QVERIFY(w.ShowCentralTab(QStringLiteral("Processor Settings")));
    QelProcessorSettings *settings = w.window->ProcessorSettingsWindow();
    QVERIFY(settings && settings->isVisible());
    QVERIFY(WorkflowWindow::Pick(WorkflowWindow::In<QComboBox>(settings, "deviceNameComboBox"), QStringLiteral("Amp 1")));
    QelDeviceConfigurationSettings *amp = P()->processors.value(QStringLiteral("Amp 1"));
    QVERIFY(amp);
    // The snapshot library holds the processor's factory settings; the
    // public workspace makes no snapshots of its own (New is off there).
    QVERIFY(WorkflowWindow::ClickIn(settings, "SnapshotButton"));
    QVERIFY(!WorkflowWindow::In<QPushButton>(settings, "createNew")->isEnabled());
    QCOMPARE(int(amp->getSnapShotLibrarySize()), 1);
    QVERIFY(WorkflowWindow::ClickIn(settings, "opProcessingButton"));
    QVERIFY(WorkflowWindow::ClickIn(settings, "outputProcessingChannel1"));
    QCOMPARE(settings->GetActiveChannel(), 0);
    QelChannelSettingsItem *output = amp->getOutputProcessing()->GetChannelAt(0)->getChannelSettings();
    // Output 1 (the array's top pair) 6 dB down and 2 ms late.
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(settings, "zeph_CS_Gain"), QStringLiteral("-6"), Qt::Key_Return));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(settings, "zeph_CS_Delay"), QStringLiteral("2"), Qt::Key_Return));
    QCOMPARE(output->getGain(), -6.0f);
    QCOMPARE(output->getDelay(), 2.0f);
    w.window->grab().save(QDir(shots).filePath(QStringLiteral("processor-window.png")));
    // Its first parametric band switched on, 6 dB up at 1 kHz, on the Parametric tab.
    auto *subTabs = WorkflowWindow::In<QTabWidget>(settings, "secondwidgetTabs_2");
    QVERIFY(subTabs);
    int parametric = -1;
    for (int i = 0; i < subTabs->count(); ++i)
        if (subTabs->tabText(i) == QStringLiteral("Parametric"))
            parametric = i;
    QVERIFY(parametric >= 0);
    QTest::mouseClick(subTabs->tabBar(), Qt::LeftButton, {}, subTabs->tabBar()->tabRect(parametric).center());
    QCOMPARE(subTabs->currentIndex(), parametric);
    QelProcessorParametricSettings *bands = amp->getOutputProcessing()->GetChannelAt(0)->getParametricSettings();
    QVERIFY(bands && bands->getEnableListSize() > 0);
    if (!bands->getEnableList().value(0))
        QVERIFY(WorkflowWindow::ClickIn(settings, "parameter1EnabledButton"));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(settings, "G_sliderDoubleSpinBox_1"), QStringLiteral("1000"),
                                     Qt::Key_Return));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(settings, "gainValue1"), QStringLiteral("6"), Qt::Key_Return));
    QVERIFY(bands->getEnableList().value(0));
    QCOMPARE(bands->getFrequencyList().value(0), 1000.0f);
    QCOMPARE(bands->getGainList().value(0), 6.0f);
    w.window->grab().save(QDir(shots).filePath(QStringLiteral("processor-parametric.png")));
    // The microphone hears it.
    QVERIFY(PredictFromTheToolbar());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    const QVector<float> changed = QelCalculation::GetInstance()->resultAmplitude;
    QCOMPARE(changed.size(), first.size());
    double largest = 0.0;
    for (int i = 0; i < first.size(); ++i)
        largest = std::max(largest, double(std::abs(changed[i] - first[i])));
    QVERIFY2(largest > 0.5, qPrintable(QString::number(largest)));
    // The factory snapshot recalled (Yes to the question): the output as
    // it was, the response and the map as the first prediction left them.
    QVERIFY(w.ShowCentralTab(QStringLiteral("Processor Settings")));
    QVERIFY(WorkflowWindow::ClickIn(settings, "SnapshotButton"));
    auto *snapshots = WorkflowWindow::In<QTableWidget>(settings, "snapShotTable");
    QVERIFY(snapshots && snapshots->rowCount() == 1);
    const QRect row = snapshots->visualItemRect(snapshots->item(0, 1));
    QTest::mouseClick(snapshots->viewport(), Qt::LeftButton, {}, row.center());
    QVERIFY(WorkflowWindow::ClickIn(settings, "recallBtn"));
    const QStringList asked = w.TakeShown();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().contains(QStringLiteral("with the snapshot")), qPrintable(asked.first()));
    // The recall replaces the processor's outputs: the channel is read anew.
    output = amp->getOutputProcessing()->GetChannelAt(0)->getChannelSettings();
    QVERIFY(output);
    QCOMPARE(output->getGain(), 0.0f);
    QCOMPARE(output->getDelay(), 0.0f);
    bands = amp->getOutputProcessing()->GetChannelAt(0)->getParametricSettings();
    QVERIFY(bands && bands->getGainList().value(0) != 6.0f);
    QVERIFY(PredictFromTheToolbar());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    const QVector<float> recalled = QelCalculation::GetInstance()->resultAmplitude;
    QCOMPARE(recalled.size(), first.size());
    for (int i = 0; i < first.size(); ++i)
        QVERIFY2(std::abs(recalled[i] - first[i]) < 1e-4, qPrintable(QString::number(i)));
    const QStringList differences = MapDifferences(firstMap, MapSamples(P()), 1e-9);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 10).join(QLatin1Char('\n'))));
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
}

QVector<float> TestWorkflowFirstHour::PlottedResponse(int row) const
{
    QelPlot *plot = Viewer()->GetPlot(0);
    QelPlotTrace *trace = plot ? plot->GetPlotTrace(QStringLiteral("Result Amplitude") + QString::number(row)) : nullptr;
    return trace ? trace->GetyValue() : QVector<float>();
}

double TestWorkflowFirstHour::LargestDifference(const QVector<float> &a, const QVector<float> &b)
{
    if (a.size() != b.size())
        return std::numeric_limits<double>::infinity();
    double largest = 0.0;
    for (int i = 0; i < a.size(); ++i)
        largest = std::max(largest, double(std::abs(a[i] - b[i])));
    return largest;
}

bool TestWorkflowFirstHour::ShowViewer()
{
    // Ctrl+4 with the focus in the inventory, as the designer reaches for it.
    if (!w.window->isActiveWindow()) {
        w.window->activateWindow();
        // The shortcut reaches only the active window.
        if (!QTest::qWaitForWindowActive(w.window.get(), 2000))
            return false;
    }
    QTableWidget *table = w.ui()->GeometryTable;
    table->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(table, Qt::Key_4, Qt::ControlModifier);
    return QTest::qWaitFor(
        [this] { return w.window->centralTabs->getCentralTabInFocus() == 3 && Viewer()->isVisible(); }, 2000);
}

void TestWorkflowFirstHour::responseViewer()
{
    // The page brought forward predicts the viewer's choices by itself;
    // the designer lets that run end before picking.
    QVERIFY(ShowViewer());
    QVERIFY(predictionrun::RunEnded(*w.window, 120000));
    QelMeasurementViewer *viewer = Viewer();
    auto *processors = WorkflowWindow::In<QComboBox>(viewer, "comboBoxSelectProcessor");
    auto *channels = WorkflowWindow::In<QComboBox>(viewer, "comboBox");
    auto *microphones = WorkflowWindow::In<QComboBox>(viewer, "ifftMicrophoneCMB");
    QVERIFY(processors && channels && microphones);
    // Amp 2 and back to Amp 1, its first output (the array's top pair) and
    // the microphone, each picked from its list; a pick may start the
    // viewer's own prediction, which is let to end.
    QVERIFY(WorkflowWindow::Pick(processors, QStringLiteral("Amp 2")));
    QVERIFY(predictionrun::RunEnded(*w.window, 120000));
    QVERIFY(WorkflowWindow::Pick(processors, QStringLiteral("Amp 1")));
    QVERIFY(predictionrun::RunEnded(*w.window, 120000));
    QVERIFY(channels->count() > 1);
    QVERIFY(WorkflowWindow::Pick(channels, channels->itemText(1)));
    QVERIFY(predictionrun::RunEnded(*w.window, 120000));
    QVERIFY(WorkflowWindow::Pick(microphones, QStringLiteral("Microphone 1")));
    QVERIFY(predictionrun::RunEnded(*w.window, 120000));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    // Predict from the toolbar with the viewer in front: the microphone's
    // response only, the same as the model views' first run heard.
    QVERIFY(w.Click("predict"));
    QVERIFY(predictionrun::RunEnded(*w.window, 120000));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    const QVector<float> response = QelCalculation::GetInstance()->resultAmplitude;
    QVERIFY(LargestDifference(response, firstResponse) < 1e-4);
    QelFrequencyResponseTrace *live = viewer->GetFrequencyResponseTrace(0);
    QVERIFY(live);
    QCOMPARE(live->getResultAmplitude()->getYList(), response);
    // The Result plot draws the live trace as predicted; its row names the microphone.
    QCOMPARE(PlottedResponse(0), response);
    QTableWidgetItem *liveMicrophone = TraceRows()->item(0, 4);
    QCOMPARE(liveMicrophone ? liveMicrophone->text() : QString(), QStringLiteral("Microphone 1"));
    // Stored under the name typed into the pop-up.
    QVERIFY(WorkflowWindow::ClickIn(viewer, "storeTraceButton"));
    QelRename *popUp = QelRename::GetRenameInstance();
    QVERIFY(QTest::qWaitFor([popUp] { return popUp->isVisible(); }, 2000));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(popUp, "renameTextEdit"), QStringLiteral("First run")));
    QVERIFY(WorkflowWindow::ClickIn(popUp, "renameBtn"));
    QTRY_VERIFY_WITH_TIMEOUT(!viewer->IsStoringTrace(), 10000);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(RecallSlot(1) && RecallSlot(1)->findText(QStringLiteral("First run")) > 0);
    // Renamed in Tools > Trace Management: a double-click on its name, the
    // new name typed, OK.
    QVERIFY(w.Trigger("action_Trace_Management"));
    QPointer<QelTraceManagement> manager = w.window->traceManagementWindow;
    QVERIFY(manager && QTest::qWaitForWindowExposed(manager));
    manager->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(manager));
    auto *names = WorkflowWindow::In<QTableWidget>(manager, "TraceTable");
    QVERIFY(names && names->rowCount() == 1);
    QCOMPARE(names->item(0, 1)->text(), QStringLiteral("First run"));
    const QPoint cell = names->visualItemRect(names->item(0, 1)).center();
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(names->viewport(), Qt::LeftButton, {}, cell);
    auto *editor = names->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor && editor->isVisible());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, storedName);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(names->viewport()->findChildren<QLineEdit *>().isEmpty());
    manager->grab().save(QDir(shots).filePath(QStringLiteral("trace-management.png")));
    QVERIFY(WorkflowWindow::ClickIn(manager, "okButton"));
    QTRY_VERIFY(!manager || !manager->isVisible());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(RecallSlot(1)->findText(QStringLiteral("First run")) < 0);
    // Recalled in the first slot under its new name and shown by its row's
    // view button: the stored response, drawn beside the live one.
    QVERIFY(WorkflowWindow::Pick(RecallSlot(1), storedName));
    QelFrequencyResponseTrace *recalled = viewer->GetFrequencyResponseTrace(1);
    QVERIFY(recalled);
    QTableWidgetItem *recalledMicrophone = TraceRows()->item(1, 4);
    QCOMPARE(recalledMicrophone ? recalledMicrophone->text() : QString(), QStringLiteral("Microphone 1"));
    storedResponse = recalled->getResultAmplitude()->getYList();
    const double stored = LargestDifference(storedResponse, response);
    QVERIFY2(stored < 1e-3, qPrintable(QString::number(stored)));
    auto *shown = qobject_cast<QPushButton *>(TraceRows()->cellWidget(1, 0));
    QVERIFY(shown);
    if (!shown->property("Visible").toBool())
        QTest::mouseClick(shown, Qt::LeftButton);
    QVERIFY(shown->property("Visible").toBool());
    const QVector<float> plotted = PlottedResponse(1);
    // Drawn as stored, to the float rounding of the plot's copy.
    QVERIFY2(LargestDifference(plotted, storedResponse) < 1e-4, qPrintable(QStringLiteral("%1 of %2 points, largest difference %3, first %4 / %5")
                                                       .arg(plotted.size()).arg(storedResponse.size())
                                                       .arg(LargestDifference(plotted, storedResponse))
                                                       .arg(plotted.value(0)).arg(storedResponse.value(0))));
    QCOMPARE(PlottedResponse(0), response);
    w.Screenshot(shots, QStringLiteral("viewer-recalled.png"));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    // The viewer's run left the map alone.
    QVERIFY(MapDifferences(firstMap, MapSamples(P()), 1e-9).isEmpty());
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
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
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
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
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    const QString moved = Bounds(object = Object(stage));
    QCOMPARE(moved, QStringLiteral("-5.50 -2.50 -4.00 4.00 0.00 1.00"));
    QCOMPARE(history->UndoList().size(), steps + 1);
    QVERIFY(w.Trigger("actionUndo"));
    QCOMPARE(Bounds(Object(stage)), before);
    QVERIFY(w.Trigger("actionRedo"));
    QCOMPARE(Bounds(Object(stage)), moved);
    movedStage = moved;
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    // The map stands: the stage holds no listening surface.
    QVERIFY(MapDifferences(firstMap, MapSamples(P()), 1e-9).isEmpty());
}

void TestWorkflowFirstHour::splayChangedInThePanel()
{
    // The flown array picked, its settings panel: the fourth cabinet's splay
    // changed and put back.
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    QVERIFY(WorkflowWindow::ClickRow(w.ui()->LoudSpeakerTable, QStringLiteral("Main")));
    QVERIFY(w.ShowCentralTab(QStringLiteral("Object Settings")));
    QWidget *panel = w.window->flownSettings;
    QVERIFY(panel && panel->isVisible());
    auto *table = WorkflowWindow::In<QTableWidget>(panel, "systemElements_tableWidget");
    QVERIFY(table && table->rowCount() == 9);
    auto *splay = QelCellFrame::ChildAt<QComboBox>(table, 4, 2);
    QVERIFY(splay && splay->count() > 1);
    QelSystemLoudSpeakerArray *main = P()->flownArrays.value(QStringLiteral("Main"));
    auto splays = [this] {
        QStringList out;
        for (QelSystemLoudSpeakerElement *e : P()->flownArrays.value(QStringLiteral("Main"))->getLsSystemelement())
            out << e->getSplayAngle();
        return out;
    };
    QVERIFY(main && Object(QStringLiteral("Main")));
    const QStringList before = splays();
    const QString boundsBefore = Bounds(Object(QStringLiteral("Main")));
    const QString other = splay->itemText(splay->currentIndex() == splay->count() - 1 ? 0 : splay->count() - 1);
    QelActionHistory *history = P()->getActionExe()->GetActionHistory();
    const int steps = history->UndoList().size();
    QVERIFY(WorkflowWindow::Pick(splay, other));
    QApplication::processEvents();
    panel->grab().save(QDir(shots).filePath(QStringLiteral("panel-flown.png")));
    const QStringList changed = splays();
    QCOMPARE(changed.value(4), other);
    QVERIFY(changed != before);
    const QString boundsChanged = Bounds(Object(QStringLiteral("Main")));
    QVERIFY2(boundsChanged != boundsBefore, qPrintable(boundsChanged));
    // The change is one step of the undo history. The designer puts the
    // splay back by hand, which is the next step.
    QCOMPARE(history->UndoList().size(), steps + 1);
    QVERIFY(WorkflowWindow::Pick(QelCellFrame::ChildAt<QComboBox>(table, 4, 2), before.value(4)));
    QApplication::processEvents();
    QCOMPARE(splays(), before);
    QCOMPARE(Bounds(Object(QStringLiteral("Main"))), boundsBefore);
    QCOMPARE(history->UndoList().size(), steps + 2);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    QApplication::processEvents();
}

void TestWorkflowFirstHour::exports()
{
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    // The flown array's report: picked in the inventory, File > Report,
    // Generate, the PDF's pages rasterised and its text read.
    QVERIFY(WorkflowWindow::ClickRow(w.ui()->LoudSpeakerTable, QStringLiteral("Main")));
    QelLoudspeakerSystemReport *report = w.window->systemReport;
    QVERIFY(w.Open("actionLoudSpeaker_Report", report));
    report->grab().save(QDir(shots).filePath(QStringLiteral("report-window.png")));
    const QString pdf = files.filePath(QStringLiteral("Main report.pdf"));
    w.nextFile = pdf;
    QVERIFY(WorkflowWindow::ClickIn(report, "generateReportBtn"));
    QVERIFY(ShownEndsWith(w.TakeShown(), QStringLiteral("Loudspeaker System Report Saved Successfully")));
    report->close();
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Main")), qPrintable(text.left(400)));
    QelSystemLoudSpeakerArray *main = P()->flownArrays.value(QStringLiteral("Main"));
    QVERIFY(text.contains(main->getLsSystemelement().last()->getModel()));
    // The figure the flown page read out: the total weight.
    for (const QString &figure : qAsConst(flownFigures))
        QVERIFY2(text.contains(figure), qPrintable(figure + QStringLiteral(" not in ") + text.left(2000)));
    // Every page rasterised: A4 portrait at 72 dpi (595 by 842 points), none blank.
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    const int pageCount = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    QVERIFY2(pageCount >= 1, qPrintable(info));
    for (int n = 1; n <= pageCount; ++n) {
        const QString stem = files.filePath(QStringLiteral("report-page-%1").arg(n));
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                             QString::number(n), QStringLiteral("-r"), QStringLiteral("72"),
                                             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
        const QImage page(stem + QStringLiteral(".png"));
        QVERIFY2(!page.isNull(), qPrintable(QString::number(n)));
        QVERIFY2(std::abs(page.width() - 595) <= 1 && std::abs(page.height() - 842) <= 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
        int inked = 0;
        for (int y = 0; y < page.height(); y += 2)
            for (int x = 0; x < page.width(); x += 2)
                inked += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(inked > 50, qPrintable(QStringLiteral("page %1 is blank").arg(n)));
        page.save(QDir(shots).filePath(QStringLiteral("report-page-%1.png").arg(n)));
    }
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    QApplication::processEvents();

    // The inventory workbook, read back by the project's own reader.
    const QString workbook = files.filePath(QStringLiteral("inventory.xls"));
    w.nextFile = workbook;
    QVERIFY(w.Trigger("actionInventory_to_Excel"));
    const QStringList shownBook = w.TakeShown();
    QVERIFY2(!shownBook.join(QString()).contains(QStringLiteral("Unable")), qPrintable(shownBook.join('|')));
    QelXlsWorkbook book;
    QVERIFY(book.Load(workbook).ok);
    QStringList cells;
    for (int sheet = 0; book.Sheet(sheet); ++sheet)
        for (const auto &entry : book.Sheet(sheet)->Cells())
            cells << entry.second.text;
    for (const char *name : {"Main", "Sub L", "Sub R", "Fill", "Amp 1", "Amp 2"})
        QVERIFY2(cells.contains(QLatin1String(name)), name);

    // A screenshot of the model view at 150 dpi.
    QelScreenShotPreview *dialog = w.window->ScreenShotPreviewDialog();
    QVERIFY(w.Open("actionMS_Screenshot", dialog));
    QVERIFY(WorkflowWindow::Pick(WorkflowWindow::In<QComboBox>(dialog, "exportFileTypeCMB"), QStringLiteral("PNG")));
    auto *resolution = WorkflowWindow::In<QComboBox>(dialog, "resolutionCMB");
    QVERIFY2(resolution->isVisible() && resolution->isEnabled() && resolution->findText(QStringLiteral("150 dpi")) >= 0,
             qPrintable(QStringLiteral("%1 %2 %3").arg(resolution->isVisible()).arg(resolution->isEnabled()).arg(resolution->count())));
    QVERIFY(WorkflowWindow::Pick(resolution, QStringLiteral("150 dpi")));
    w.nextFile = files.path();
    QVERIFY(WorkflowWindow::ClickIn(dialog, "browseBtn"));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(dialog, "screenShotName"), QStringLiteral("hall")));
    dialog->grab().save(QDir(shots).filePath(QStringLiteral("screenshot-dialog.png")));
    QVERIFY(WorkflowWindow::ClickIn(dialog, "saveBtn"));
    QVERIFY(ShownEndsWith(w.TakeShown(), QStringLiteral("Screenshot Saved")));
    const QImage shot(files.filePath(QStringLiteral("hall.png")));
    QVERIFY(!shot.isNull());
    // 150 dots per inch is 5906 per metre.
    QVERIFY2(std::abs(shot.dotsPerMeterX() - 5906) <= 1, qPrintable(QString::number(shot.dotsPerMeterX())));
    shot.save(QDir(shots).filePath(QStringLiteral("screenshot-150dpi.png")));

    // The loudspeakers' faces as DXF.
    const QString dxf = files.filePath(QStringLiteral("loudspeakers.dxf"));
    w.nextFile = dxf;
    QVERIFY(w.Trigger("actionLoud_Speaker_To_DXF"));
    QVERIFY(ShownEndsWith(w.TakeShown(), QStringLiteral("Loudspeaker Data exported Successfully")));
    QFile faces(dxf);
    QVERIFY(faces.open(QIODevice::ReadOnly));
    const QByteArray drawing = faces.readAll();
    QVERIFY(drawing.contains("3DFACE"));
    QVERIFY(drawing.contains("EOF"));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
}

void TestWorkflowFirstHour::save()
{
    projectFile = files.filePath(QStringLiteral("First Hour.keld"));
    saved = TakeProjectSnapshot(P());
    w.fileRequests.clear();
    w.nextFile = projectFile;
    QVERIFY(w.Trigger("actionSave_Project"));
    QCOMPARE(w.fileRequests.size(), 1);
    QCOMPARE(int(w.fileRequests.last().kind), int(QelFileDialogRequest::Save));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(QFileInfo(projectFile).size() > 0);
    QVERIFY(!P()->isModified);
}

void TestWorkflowFirstHour::closeAndReopen()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    const int open = manager->GetNumberOfOpenedProjects();
    QVERIFY(w.Trigger("actionClose_Project"));
    // Saved: nothing to ask.
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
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
    QCOMPARE(InventoryWindow::Names(w.ui()->LoudSpeakerTable), (QStringList{"Main", "Sub L", "Sub R", "Fill", "Gradient"}));
    QCOMPARE(InventoryWindow::Names(w.ui()->microPhonesTableWidget), QStringList{"Microphone 1"});
    QCOMPARE(InventoryWindow::Names(w.ui()->SignalProcessorTable), (QStringList{"Amp 1", "Amp 2"}));
}

void TestWorkflowFirstHour::predictAgain()
{
    QVERIFY(PredictFromTheToolbar());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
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

void TestWorkflowFirstHour::storedTracesAfterReopening()
{
    // The reopened project's viewer lists the stored trace under its new
    // name, and recalls it as it was stored.
    QVERIFY(ShowViewer());
    QComboBox *slot = RecallSlot(1);
    QVERIFY(slot);
    QStringList listed;
    for (int i = 1; i < slot->count(); ++i)
        listed << slot->itemText(i);
    QCOMPARE(listed, QStringList{storedName});
    if (slot->currentText() != storedName)
        QVERIFY(WorkflowWindow::Pick(slot, storedName));
    QelFrequencyResponseTrace *recalled = Viewer()->GetFrequencyResponseTrace(1);
    QVERIFY(recalled);
    QCOMPARE(recalled->GetTraceName(), storedName);
    const double reread = LargestDifference(recalled->getResultAmplitude()->getYList(), storedResponse);
    QVERIFY2(reread < 1e-4, qPrintable(QString::number(reread)));
    auto *shown = qobject_cast<QPushButton *>(TraceRows()->cellWidget(1, 0));
    QVERIFY(shown);
    if (!shown->property("Visible").toBool())
        QTest::mouseClick(shown, Qt::LeftButton);
    QVERIFY(shown->property("Visible").toBool());
    const double plotted = LargestDifference(PlottedResponse(1), storedResponse);
    QVERIFY2(plotted < 1e-4, qPrintable(QString::number(plotted)));
    w.Screenshot(shots, QStringLiteral("viewer-reopened.png"));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
}

KELD_WORKFLOW_TEST_MAIN(TestWorkflowFirstHour)
#include "tst_workflow_first_hour.moc"
