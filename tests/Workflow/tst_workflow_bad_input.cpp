// A small design saved through the window, then bad files fed back at each
// file boundary: project archives cut short, archives without one of their
// parts (the venue part holds which faces are listening surfaces), an archive
// with a damaged part, and a directivity file cut short before a prediction.
// Each must end in a message that says what went wrong, a window that still
// works on the design it had, and no good file replaced or left with a
// half-written neighbour. One main window, started as the program starts it,
// for the whole program; dialogs and boxes answered through the hooks.
#include "tests/MainWindow/PredictionRunHarness.h"
#include "tests/Project/ProjectArchiveFixture.h"
#include "tests/Project/SystemBuilds.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Workflow/WorkflowChecks.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelStartup.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectZipCreator.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

// A helper's failed check ends the case that called it.
#define CHECKED(call)                                                                                           \
    do {                                                                                                       \
        call;                                                                                                  \
        if (QTest::currentTestFailed())                                                                        \
            return;                                                                                            \
    } while (false)

namespace {

const char goodName[] = "Arena.keld";

// What a user sees of a design and what the project holds of it.
struct DesignState {
    QString name;
    QString file;
    QStringList geometry;
    QStringList loudspeakers;
    QStringList microphones;
    QStringList processors;
    QStringList geometryRows;
    QStringList loudspeakerRows;
    QStringList microphoneRows;
    int listeningFaces = 0;
};

// The venue objects on the project's layers (the layers own them).
QList<QelObject *> VenueObjects(const QelProject &project)
{
    QList<QelObject *> venue;
    if (!project.layerManager)
        return venue;
    for (QelLayer *layer : project.layerManager->GetLayerList()) {
        for (QelObject *object : layer->GetObjectList())
            if (object && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
                venue << object;
    }
    return venue;
}

QStringList VenueNames(const QelProject &project)
{
    QStringList names;
    for (QelObject *object : VenueObjects(project))
        names << object->GetName();
    names.sort();
    return names;
}

int ListeningFaces(const QelProject &project)
{
    int faces = 0;
    for (QelObject *object : VenueObjects(project)) {
        for (int face = 0; object && face < object->GetNumberOfFaces(); ++face)
            faces += object->GetFacePredictionState(face) != 0 ? 1 : 0;
    }
    return faces;
}

DesignState StateOf(const QelProject &project, const Ui_QelHomePage *ui)
{
    DesignState s;
    s.name = project.projectName;
    s.file = project.projectFilePath;
    s.geometry = VenueNames(project);
    s.loudspeakers = project.loudspeakerObjects.keys();
    s.microphones = project.microphones.keys();
    s.processors = project.processorNames;
    s.geometryRows = InventoryWindow::Names(ui->GeometryTable);
    s.loudspeakerRows = InventoryWindow::Names(ui->LoudSpeakerTable);
    s.microphoneRows = InventoryWindow::Names(ui->microPhonesTableWidget);
    s.listeningFaces = ListeningFaces(project);
    return s;
}

quint32 Le32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

quint16 Le16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

// Where an archive is cut: inside the stored bytes of a member, inside the
// directory at its end, inside the directory's end record; -1 when the
// archive is not laid out as expected.
int CutPoint(const QByteArray &archive, const QString &where)
{
    const int end = archive.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > archive.size())
        return -1;
    const int directory = int(Le32(archive, end + 16));
    if (where == QLatin1String("end record"))
        return end + 11;
    if (where == QLatin1String("directory"))
        return directory + 20;
    if (where == QLatin1String("part")) {
        const int name = archive.indexOf("geometry.xml");
        const int header = name - 30;
        if (header < 0 || archive.mid(header, 4) != QByteArray("PK\x03\x04", 4))
            return -1;
        const int data = header + 30 + Le16(archive, header + 26) + Le16(archive, header + 28);
        return data + int(Le32(archive, header + 18)) / 2;
    }
    return 0;
}

// The archive's members, but the one named, written afresh to target.
bool CopyWithout(const QString &source, const QString &target, const QString &left)
{
    ArchiveFixture::Members members;
    QuaZip zip(source);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        QuaZipFile member(&zip);
        if (!member.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = member.readAll();
        member.close();
        if (name != left)
            members.append({name, bytes});
    }
    zip.close();
    return ArchiveFixture::WriteZip(target, members);
}

// The text of one member of an archive; empty when it cannot be read.
QString MemberText(const QString &archive, const QString &member)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(member))
        return QString();
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList Texts(const QList<QelShownMessage> &shown)
{
    QStringList texts;
    for (const QelShownMessage &m : shown)
        texts << m.text;
    return texts;
}

} // namespace

class TestWorkflowBadInput : public QObject
{
    Q_OBJECT

    SystemModels systemModels;
    // The directivity file of the flown array's model, where predictions read it.
    QString directivity;
    WorkflowWindow w;
    QTemporaryDir folder;
    LogTail log;

    QString goodPath;
    QByteArray goodBytes;
    QDateTime goodTime;
    QelProject *design = nullptr;
    DesignState designState;
    // The design as each case found it.
    ProjectSnapshot caseStart;

    QelHomePage *window() const { return w.window.get(); }
    Ui_QelHomePage *ui() const { return w.ui(); }
    QelLayer *FirstLayer() const { return design->layerManager->GetLayerWithName("Layer 0"); }
    static QelProjectManager *manager() { return QelProjectManager::GetCurrentInstance(); }
    QPushButton *PredictButton() const { return predictionrun::ToolBarButton(*window(), "predict"); }

    // The design: a floor whose top is a listening surface, a flown system
    // of three cabinets on a processor output, a microphone.
    void BuildDesign();
    // The window's Open with the file dialog answered, until the load (if
    // one started) is over.
    void OpenThroughTheWindow(const QString &path);
    // The window's Predict until the run is over.
    bool PredictThroughTheWindow();
    // The design is what the window shows, as it was saved and as the case
    // found it.
    void CheckDesignShown();
    // One more edit works: a cuboid inserted, then taken back by Undo.
    void CheckAnEditAndItsUndo();
    // The good archive is as saved, and the folder holds only what the
    // test put there.
    void CheckGoodFileKept(const QStringList &expectedFiles);
    // Every project but the design closes; the design is shown again.
    void BackToTheDesign();
    // The window's Close on the project a bad file made, which asks nothing
    // and leaves the design alone in the window.
    void CloseTheOpenedProject();
    // After a bad file: the design shown as the case found it, an edit and
    // its undo working, the bad file as made and the good one as saved.
    void CheckNothingLost(const QString &bad, const QByteArray &badBytes);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void truncatedArchiveIsRefused_data();
    void truncatedArchiveIsRefused();
    void archiveWithoutAPart_data();
    void archiveWithoutAPart();
    void damagedPartLeavesTheDesignShown();
    void directivityFileCutShortStopsThePrediction();
};

void TestWorkflowBadInput::initTestCase()
{
    QVERIFY(folder.isValid());
    QVERIFY(w.Start());
    QCOMPARE(w.TakeShown(), QStringList());
    // Named at launch, the project starts with the default processor; the
    // design brings its own.
    const QString defaultProcessor = QelConst::PROCESSOR_CIRROX_816 + QStringLiteral(" 1");
    QCOMPARE(InventoryWindow::Names(ui()->SignalProcessorTable), QStringList{defaultProcessor});
    window()->DeleteSignalProcessor(defaultProcessor);
    QApplication::processEvents();
    log.open();
    QVERIFY(systemModels.Load());
    // The flown model's directivity data in the user's development data folder.
    const QString prefix = QelProductNames().filePrefixMap.key(systemModels.plain);
    QVERIFY(!prefix.isEmpty());
    const QString data = QelUISettings::GetInstance()->getAppDataLocalDir() + QStringLiteral("/Development Speaker Data");
    QVERIFY(QDir().mkpath(data));
    directivity = data + QLatin1Char('/') + prefix + QStringLiteral(".pol3d");
    QVERIFY(rig::writeModel(directivity, 0));
    // The test home holds no installed loudspeaker data, so the start listed
    // the model as missing; its physical data are loaded above and its
    // directivity file is in place, so a reopened design may rebuild it.
    QelSystemObjectManager::GetCurrentInstance()->missingModelList.removeAll(systemModels.plain);
    CHECKED(BuildDesign());

    // Saved through the window's Save, into the temporary folder.
    goodPath = folder.filePath(QLatin1String(goodName));
    w.nextFile = goodPath;
    QVERIFY(w.Trigger("actionSave_Project"));
    QCOMPARE(w.fileRequests.size(), 1);
    QCOMPARE(w.fileRequests.first().kind, QelFileDialogRequest::Save);
    QVERIFY2(w.shown.isEmpty(), qPrintable(Texts(w.shown).join('\n')));
    QVERIFY(QFileInfo(goodPath).isFile());
    QCOMPARE(design->projectFilePath, goodPath);
    goodBytes = ArchiveFixture::ReadAll(goodPath);
    QVERIFY(!goodBytes.isEmpty());
    goodTime = QFileInfo(goodPath).lastModified();
    // Each part of the design is in the file.
    QVERIFY(MemberText(goodPath, QStringLiteral("loudspeaker.xml")).contains(QLatin1String("Flown 1")));
    QVERIFY(MemberText(goodPath, QStringLiteral("microphone.xml")).contains(QLatin1String("Mic 1")));
    QVERIFY(MemberText(goodPath, QStringLiteral("deviceconfiguration.xml")).contains(QLatin1String("Amp 1")));
    designState = StateOf(*design, ui());
    // Shown again as the window shows a project it switches back to: the
    // layer tree hands its layers their colours at eight bits each the
    // first time, which the cases must not take for a change they made.
    window()->UpdateCurrentProject(false);
    QCOMPARE(designState.name, QStringLiteral("Arena"));
    QCOMPARE(designState.geometry.size(), 1);
    QVERIFY(MemberText(goodPath, QStringLiteral("geometry.xml")).contains(designState.geometry.first()));
    QCOMPARE(designState.geometryRows, designState.geometry);
    QCOMPARE(designState.listeningFaces, 1);
    QCOMPARE(designState.loudspeakers, QStringList{QStringLiteral("Flown 1")});
    QCOMPARE(designState.microphones, QStringList{QStringLiteral("Mic 1")});
    QCOMPARE(designState.processors, QStringList{QStringLiteral("Amp 1")});
    QCOMPARE(designState.loudspeakerRows, designState.loudspeakers);
    QCOMPARE(designState.microphoneRows, designState.microphones);
}

void TestWorkflowBadInput::cleanupTestCase()
{
    QFile::remove(directivity);
}

void TestWorkflowBadInput::init()
{
    // A failed case's bad file must not fail the next one.
    for (const QString &name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
        if (name != QLatin1String(goodName))
            QFile::remove(folder.filePath(name));
    CHECKED(BackToTheDesign());
    caseStart = TakeProjectSnapshot(design);
    QVERIFY(!caseStart.lines.isEmpty());
    w.shown.clear();
    w.fileRequests.clear();
    w.nextFile.clear();
    log.mark();
}

void TestWorkflowBadInput::BuildDesign()
{
    design = window()->currentProject;
    QVERIFY(design);
    QVERIFY(design->AddPrimitive(0, 0, 0, QEL_CUBOID, std::string()));
    QCOMPARE(VenueObjects(*design).size(), 1);
    QelObject *floor = VenueObjects(*design).first();
    QVERIFY(floor);
    // The top face is where the audience stands.
    floor->SetFaceAsListeningSurface(5, 1, 0.5, true, false);
    InventoryWindow::Canvases()->Render(false, false, false);
    // The processor as the processor insert makes it, and one cabinet on its
    // first output.
    window()->onInsertSignalProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Amp 1"));
    QVERIFY(design->processors.contains(QStringLiteral("Amp 1")));
    // A flown array of three cabinets and a microphone, filed and built as
    // their insert pages do; the cabinets fed by the processor's first output.
    QelSystemLoudSpeakerArray *record = nullptr;
    QVERIFY(InsertSystem(design, systemModels, SystemKind::Flown, QStringLiteral("Flown 1"), "Layer 0", &record));
    for (QelSystemLoudSpeakerElement *element : record->getLsSystemelement()) {
        element->setProcessorName(QStringLiteral("Amp 1"));
        element->setOutputChannel(QStringLiteral("Output Channel 1"));
    }
    QVERIFY(InsertMicrophone(design, QStringLiteral("Mic 1"), "Layer 0", FirstLayer()->GetGUID(), 2.0f, 0.0f, 1.2f));
    design->projectSettings->sizeOfTriangle = 0.8;
    window()->ClearInventory();
    window()->LoadInventory();
}

void TestWorkflowBadInput::OpenThroughTheWindow(const QString &path)
{
    w.fileRequests.clear();
    w.nextFile = path;
    QVERIFY(w.Trigger("actionOpen_Project"));
    QCOMPARE(w.fileRequests.size(), 1);
    QCOMPARE(w.fileRequests.first().kind, QelFileDialogRequest::Open);
    QTRY_VERIFY_WITH_TIMEOUT(!window()->progressThread, 20000);
    QTRY_VERIFY(!window()->openProgressDialog || window()->openProgressDialog->isHidden());
    QVERIFY(!window()->projectChanging);
}

bool TestWorkflowBadInput::PredictThroughTheWindow()
{
    // Maps are predicted from the model views' page.
    window()->centralTabs->raiseTab(window()->modelViewPage);
    QPushButton *predict = PredictButton();
    if (!predict || !predict->isEnabled())
        return false;
    QTest::mouseClick(predict, Qt::LeftButton);
    return predictionrun::RunEnded(*window(), 120000);
}

void TestWorkflowBadInput::CheckDesignShown()
{
    QCOMPARE(window()->currentProject, design);
    QCOMPARE(manager()->GetActiveProject(), design);
    const DesignState now = StateOf(*design, ui());
    QCOMPARE(now.name, designState.name);
    QCOMPARE(now.file, designState.file);
    QCOMPARE(now.geometry, designState.geometry);
    QCOMPARE(now.loudspeakers, designState.loudspeakers);
    QCOMPARE(now.microphones, designState.microphones);
    QCOMPARE(now.processors, designState.processors);
    QCOMPARE(now.geometryRows, designState.geometryRows);
    QCOMPARE(now.loudspeakerRows, designState.loudspeakerRows);
    QCOMPARE(now.microphoneRows, designState.microphoneRows);
    QCOMPARE(now.listeningFaces, designState.listeningFaces);
    // And all of it, value by value, as the case found it.
    const QStringList differences = SnapshotDifferences(caseStart, TakeProjectSnapshot(design));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
}

void TestWorkflowBadInput::CheckAnEditAndItsUndo()
{
    const int before = VenueObjects(*design).size();
    QVERIFY(design->AddPrimitive(6, 6, 0, QEL_CUBOID, std::string()));
    InventoryWindow::Canvases()->Render(false, false, false);
    QCOMPARE(VenueObjects(*design).size(), before + 1);
    QTRY_COMPARE(ui()->GeometryTable->rowCount(), designState.geometryRows.size() + 1);
    QVERIFY(ui()->actionUndo->isEnabled());
    QVERIFY(w.Trigger("actionUndo"));
    QCOMPARE(VenueObjects(*design).size(), before);
    QTRY_COMPARE(InventoryWindow::Names(ui()->GeometryTable), designState.geometryRows);
    QCOMPARE(Texts(w.shown), QStringList());
}

void TestWorkflowBadInput::CheckGoodFileKept(const QStringList &expectedFiles)
{
    QCOMPARE(ArchiveFixture::ReadAll(goodPath), goodBytes);
    QCOMPARE(QFileInfo(goodPath).lastModified(), goodTime);
    QStringList expected = expectedFiles;
    expected << QLatin1String(goodName);
    expected.sort();
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             expected);
}

void TestWorkflowBadInput::BackToTheDesign()
{
    for (int i = manager()->GetNumberOfOpenedProjects(); i >= 1; --i) {
        if (manager()->GetProjectAt(i - 1) == design)
            continue;
        manager()->SetActiveProject(i);
        manager()->CloseProject(QString(), false);
    }
    for (int i = 1; i <= manager()->GetNumberOfOpenedProjects(); ++i)
        if (manager()->GetProjectAt(i - 1) == design)
            manager()->SetActiveProject(i);
    if (window()->currentProject != design) {
        window()->UpdateCurrentProject(false);
        window()->ClearInventory();
        window()->LoadInventory();
    }
    QCOMPARE(window()->currentProject, design);
}

void TestWorkflowBadInput::CloseTheOpenedProject()
{
    QCOMPARE(manager()->GetNumberOfOpenedProjects(), 2);
    QVERIFY(window()->currentProject != design);
    w.shown.clear();
    QVERIFY(w.Trigger("actionClose_Project"));
    QCOMPARE(Texts(w.shown), QStringList());
    QCOMPARE(manager()->GetNumberOfOpenedProjects(), 1);
}

void TestWorkflowBadInput::CheckNothingLost(const QString &bad, const QByteArray &badBytes)
{
    w.shown.clear();
    CHECKED(CheckDesignShown());
    CHECKED(CheckAnEditAndItsUndo());
    QCOMPARE(ArchiveFixture::ReadAll(bad), badBytes);
    CHECKED(CheckGoodFileKept({QFileInfo(bad).fileName()}));
}

// ----------------------------------------------------------- project archives

void TestWorkflowBadInput::truncatedArchiveIsRefused_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("why");
    QTest::newRow("zero length") << "nothing" << "the file is empty";
    QTest::newRow("inside a part") << "part" << "cut short";
    QTest::newRow("inside the central directory") << "directory" << "cut short";
    QTest::newRow("inside the end record") << "end record" << "cut short";
}

void TestWorkflowBadInput::truncatedArchiveIsRefused()
{
    QFETCH(QString, where);
    QFETCH(QString, why);
    const int cut = CutPoint(goodBytes, where);
    QVERIFY(cut >= 0 && cut < goodBytes.size());
    const QString bad = folder.filePath(QStringLiteral("Cut.keld"));
    const QByteArray badBytes = goodBytes.left(cut);
    QVERIFY(ArchiveFixture::WriteFile(bad, badBytes));

    CHECKED(OpenThroughTheWindow(bad));
    // The box names the file and why, as the log does.
    QCOMPARE(w.shown.size(), 1);
    QVERIFY2(w.shown.first().text.startsWith(QStringLiteral("Invalid Project\n\nFile: ") + bad + QStringLiteral("\nReason: ")),
             qPrintable(w.shown.first().text));
    QVERIFY2(w.shown.first().text.contains(why), qPrintable(w.shown.first().text));
    QCOMPARE(w.shown.first().kind, QEL_MESSAGE_ERROR);
    // The log says which file and why.
    const QStringList lines = log.messages().filter(bad);
    QVERIFY2(!lines.filter(QStringLiteral("not a project archive")).filter(why).isEmpty(), qPrintable(lines.join('\n')));
    w.shown.clear();

    // No project was made of it: the design is still in front, as it was.
    QCOMPARE(manager()->GetNumberOfOpenedProjects(), 1);
    CHECKED(CheckNothingLost(bad, badBytes));
    QVERIFY(QFile::remove(bad));
}

void TestWorkflowBadInput::archiveWithoutAPart_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("opens");
    // The venue part holds the objects and which of their faces are
    // listening surfaces; without the project part a file is no project.
    QTest::newRow("venue and listening surfaces") << "geometry.xml" << true;
    QTest::newRow("microphones") << "microphone.xml" << true;
    QTest::newRow("project settings") << "project.xml" << false;
}

void TestWorkflowBadInput::archiveWithoutAPart()
{
    QFETCH(QString, part);
    QFETCH(bool, opens);
    const QString bad = folder.filePath(QStringLiteral("Partial.keld"));
    QVERIFY(CopyWithout(goodPath, bad, part));
    const QByteArray badBytes = ArchiveFixture::ReadAll(bad);
    QVERIFY(!ArchiveFixture::ZipInfoNames(bad).contains(part));
    QVERIFY(ArchiveFixture::ZipInfoNames(goodPath).contains(part));

    CHECKED(OpenThroughTheWindow(bad));
    QVERIFY2(w.shown.size() == 1, qPrintable(Texts(w.shown).join(QStringLiteral(" | "))));
    if (!opens) {
        QCOMPARE(w.shown.first().kind, QEL_MESSAGE_ERROR);
        QCOMPARE(w.shown.first().text, QStringLiteral("Invalid Project\n\nFile: ") + bad
                                           + QStringLiteral("\nReason: no readable project.xml"));
        QVERIFY(!log.messages().filter(bad).filter(part).isEmpty());
        QCOMPARE(manager()->GetNumberOfOpenedProjects(), 1);
    } else {
        // The open goes ahead with what the file holds, and says what it lacks.
        QCOMPARE(w.shown.first().kind, QEL_MESSAGE_WARNING);
        QVERIFY2(w.shown.first().text.contains(part), qPrintable(w.shown.first().text));
        QVERIFY2(w.shown.first().text.contains(bad), qPrintable(w.shown.first().text));
        QVERIFY2(!log.messages().filter(part).filter(QStringLiteral("missing")).isEmpty(),
                 "the missing part is not logged");
        QelProject *opened = window()->currentProject;
        QVERIFY(opened != design);
        QCOMPARE(opened->projectName, QStringLiteral("Partial"));
        QCOMPARE(opened->projectFilePath, bad);
        // What the other parts hold is there; what the missing one held is not.
        const bool venue = part == QLatin1String("geometry.xml");
        const bool microphones = part == QLatin1String("microphone.xml");
        QCOMPARE(VenueNames(*opened), venue ? QStringList() : designState.geometry);
        QCOMPARE(ListeningFaces(*opened), venue ? 0 : designState.listeningFaces);
        QCOMPARE(opened->microphones.keys().join(QStringLiteral(", ")),
                 microphones ? QString() : designState.microphones.join(QStringLiteral(", ")));
        QCOMPARE(opened->processorNames, designState.processors);
        QCOMPARE(opened->loudspeakerObjects.keys().join(QStringLiteral(", ")),
                 designState.loudspeakers.join(QStringLiteral(", ")));

        // The design is still open beside it, untouched; closing the partial
        // project asks nothing and brings the design back.
        CHECKED(CloseTheOpenedProject());
    }
    CHECKED(CheckNothingLost(bad, badBytes));
    QVERIFY(QFile::remove(bad));
}

// The archive's directory is whole but a member's bytes are not: the format
// check passes, the unpacking fails. The window then shows a new, empty
// project beside the design; it keeps no path, so a Save asks where to go
// rather than replacing the damaged file (which may be the only copy).
// A file with a damaged part leaves no empty project named after it: the
// project made for the file goes again and the design is shown as it was,
// still saved to its own file (a later Save cannot reach the damaged one).
void TestWorkflowBadInput::damagedPartLeavesTheDesignShown()
{
    const QString bad = folder.filePath(QStringLiteral("Damaged.keld"));
    QVERIFY(QFile::copy(goodPath, bad));
    QVERIFY(ArchiveFixture::DamageMember(bad, "geometry.xml"));
    const QByteArray badBytes = ArchiveFixture::ReadAll(bad);
    const int openBefore = manager()->GetNumberOfOpenedProjects();

    CHECKED(OpenThroughTheWindow(bad));
    QCOMPARE(w.shown.size(), 1);
    QCOMPARE(w.shown.first().kind, QEL_MESSAGE_ERROR);
    QVERIFY2(w.shown.first().text.contains(QLatin1String("geometry.xml")), qPrintable(w.shown.first().text));
    QVERIFY2(w.shown.first().text.contains(bad), qPrintable(w.shown.first().text));
    w.shown.clear();
    QCOMPARE(window()->currentProject, design);
    QCOMPARE(manager()->GetNumberOfOpenedProjects(), openBefore);
    QCOMPARE(design->projectFilePath, goodPath);
    for (int i = 0; i < manager()->GetNumberOfOpenedProjects(); ++i)
        QVERIFY(manager()->GetProjectAt(i)->projectFilePath != bad);

    CHECKED(CheckNothingLost(bad, badBytes));
}

// ------------------------------------------------------------ directivity data

void TestWorkflowBadInput::directivityFileCutShortStopsThePrediction()
{
    const QByteArray whole = ArchiveFixture::ReadAll(directivity);
    QVERIFY(whole.size() > 1024);

    // The design predicts with the whole file.
    QVERIFY(PredictThroughTheWindow());
    QCOMPARE(Texts(w.shown).join(QStringLiteral(" | ")), QString());
    QVERIFY(design->prediction && design->prediction->isPressureMapCalculated);
    // A prediction meshes the floor: the failed one is judged from here.
    caseStart = TakeProjectSnapshot(design);

    const QByteArray cutBytes = whole.left(whole.size() / 2);
    QVERIFY(ArchiveFixture::WriteFile(directivity, cutBytes));
    design->prediction->isPressureMapCalculated = false;
    QVERIFY(PredictThroughTheWindow());
    QVERIFY2(w.shown.size() == 1, qPrintable(Texts(w.shown).join(QStringLiteral(" | "))));
    QCOMPARE(w.shown.first().kind, QEL_MESSAGE_ERROR);
    const QString text = w.shown.first().text;
    QVERIFY2(text.contains(QFileInfo(directivity).fileName()), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("not found")), qPrintable(text));
    QVERIFY(!design->prediction->isPressureMapCalculated);
    w.shown.clear();
    QCOMPARE(ArchiveFixture::ReadAll(directivity), cutBytes);

    // The window goes on: the design as it was, an edit, and with the file
    // whole again a prediction that succeeds.
    CHECKED(CheckDesignShown());
    CHECKED(CheckAnEditAndItsUndo());
    QVERIFY(PredictButton()->isEnabled());
    QVERIFY(ArchiveFixture::WriteFile(directivity, whole));
    QVERIFY(PredictThroughTheWindow());
    QCOMPARE(Texts(w.shown), QStringList());
    QVERIFY(design->prediction->isPressureMapCalculated);
    CHECKED(CheckGoodFileKept({}));
}

// The process starts as the program's does, up to its event loop.
KELD_WORKFLOW_TEST_MAIN(TestWorkflowBadInput)
#include "tst_workflow_bad_input.moc"
