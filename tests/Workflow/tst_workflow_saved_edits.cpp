// Everyday edits through the real main window, each saved and the saved
// project read back: a microphone moved from its Object Settings, from the
// Express Settings page and by Undo and Redo is saved, reopened and predicted
// where it was typed, also near the model limits; Save As after opening each
// built-in template starts outside the program's working folder and refuses
// a path inside it; a file already open, opened again from File > Open or
// from Open Recent, shows its project instead of a second copy, and no save
// writes over the file of another open project.
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelInstallation.h"
#include "Application/QelTempFolder.h"
#include "Application/QelUISettings.h"
#include "Application/QelVenueLimiter.h"
#include "Application/QelConstants.h"
#include "Dialogs/QelWelcomePage.h"
#include "Insert/QelAutoSplay.h"
#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "tests/Workflow/WorkflowChecks.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "Dialogs/QelMicrophoneInsert.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Panels/QelGroupedLSObjectSettings.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Processor/Window/QelExpressSettingsTab.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "tests/MainWindow/SwitchSettled.h"
#include "tests/SharedSpeakerData.h"
#include "Systems/QelMicrophone.h"
#include "ui_QelExpressSettings.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDomDocument>
#include <QLabel>
#include <QMenu>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vtkActor.h>
#include <vtkCommand.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

namespace {

// The text of one member of a saved project; empty when it cannot be read.
QByteArray SavedMember(const QString &archive, const QString &member)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(member))
        return QByteArray();
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The saved X, Y, Z of the microphone of that name in a project file; NaN
// for a value (or a microphone) the file does not hold.
QVector<double> SavedMicrophonePlace(const QString &archive, const QString &name)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    QDomDocument document;
    if (!document.setContent(SavedMember(archive, QStringLiteral("microphone.xml"))))
        return {none, none, none};
    const QDomNodeList mics = document.elementsByTagName(QStringLiteral("Mic"));
    for (int i = 0; i < mics.size(); ++i) {
        const QDomElement mic = mics.at(i).toElement();
        if (mic.firstChildElement(QStringLiteral("Name")).text() != name)
            continue;
        QVector<double> place;
        for (const char *axis : {"X", "Y", "Z"}) {
            bool ok = false;
            const double value = mic.firstChildElement(QLatin1String(axis)).text().toDouble(&ok);
            place << (ok ? value : none);
        }
        return place;
    }
    return {none, none, none};
}

// The names of the microphones a saved project holds, sorted.
QStringList SavedMicrophones(const QString &archive)
{
    QDomDocument document;
    if (!document.setContent(SavedMember(archive, QStringLiteral("microphone.xml"))))
        return {QStringLiteral("(no microphone part)")};
    QStringList names;
    const QDomNodeList mics = document.elementsByTagName(QStringLiteral("Mic"));
    for (int i = 0; i < mics.size(); ++i)
        names << mics.at(i).toElement().firstChildElement(QStringLiteral("Name")).text();
    names.sort();
    return names;
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The welcome page's template row whose label shows the name; -1 when none does.
int TemplateRow(QTableWidget *table, const QString &shown)
{
    for (int row = 0; table && row < table->rowCount(); ++row) {
        QWidget *frame = table->cellWidget(row, 0);
        auto *label = frame ? frame->findChild<QLabel *>(QStringLiteral("templateName")) : nullptr;
        if (label && label->text() == shown)
            return row;
    }
    return -1;
}

// A value of the saved system of that name in loudspeaker.xml (its tag, as
// "X" or "TiltAngle"); NaN when the file does not hold it.
double SavedSystemValue(const QString &archive, const QString &name, const QString &tag)
{
    QDomDocument document;
    if (!document.setContent(SavedMember(archive, QStringLiteral("loudspeaker.xml"))))
        return std::numeric_limits<double>::quiet_NaN();
    const QDomNodeList names = document.elementsByTagName(QStringLiteral("Name"));
    for (int i = 0; i < names.size(); ++i) {
        const QDomElement system = names.at(i).parentNode().toElement();
        if (names.at(i).toElement().text() != name || system.firstChildElement(QStringLiteral("TiltAngle")).isNull())
            continue;
        bool ok = false;
        const double value = system.firstChildElement(tag).text().toDouble(&ok);
        return ok ? value : std::numeric_limits<double>::quiet_NaN();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The splay texts of the saved system's cabinets, in order.
QStringList SavedSplays(const QString &archive, const QString &name)
{
    QDomDocument document;
    if (!document.setContent(SavedMember(archive, QStringLiteral("loudspeaker.xml"))))
        return {};
    QStringList splays;
    const QDomNodeList names = document.elementsByTagName(QStringLiteral("Name"));
    for (int i = 0; i < names.size(); ++i) {
        const QDomElement system = names.at(i).parentNode().toElement();
        if (names.at(i).toElement().text() != name || system.firstChildElement(QStringLiteral("TiltAngle")).isNull())
            continue;
        const QDomNodeList angles = system.elementsByTagName(QStringLiteral("SplayAngle"));
        for (int k = 0; k < angles.size(); ++k)
            splays << angles.at(k).toElement().text();
    }
    return splays;
}

QString Place(const QVector<double> &p)
{
    QStringList parts;
    for (double v : p)
        parts << QString::number(v, 'f', 3);
    return parts.join(QStringLiteral(", "));
}

bool Near(const QVector<double> &a, const QVector<double> &b, double tolerance = 1e-3)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!(std::abs(a[i] - b[i]) <= tolerance))
            return false;
    return true;
}

} // namespace

class TestWorkflowSavedEdits : public QObject
{
    Q_OBJECT

    WorkflowWindow w;
    QTemporaryDir files;
    QelProject *P() const { return w.Project(); }

    // File > New Project, its properties accepted as they come.
    bool NewProject()
    {
        if (!w.Trigger("actionNew_Project"))
            return false;
        QelProjectProperties *form = w.window->projectProperties;
        if (!form || !QTest::qWaitForWindowExposed(form))
            return false;
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
        QApplication::processEvents();
        return !form->isVisible();
    }

    // Insert > Microphone with its label and place typed, then Insert.
    bool InsertMicrophone(const QString &name, double x, double y, double z)
    {
        QelMicrophoneInsert *insert = w.window->MicrophoneInsertWindow();
        if (!w.Open("actionMicrophone", insert))
            return false;
        if (!WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "microphoneLbl"), name)
            || !WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "xValue"), QString::number(x))
            || !WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "yValue"), QString::number(y))
            || !WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "zValue"), QString::number(z))
            || !WorkflowWindow::ClickIn(insert, "insertButton"))
            return false;
        return QTest::qWaitFor([insert] { return !insert->isVisible(); }, 5000)
               && InventoryWindow::RowOf(w.ui()->microPhonesTableWidget, name) >= 0;
    }

    // Ctrl+S answered with that path.
    bool SaveTo(const QString &path)
    {
        w.nextFile = path;
        return w.Trigger("actionSave_Project") && QFileInfo(path).size() > 0;
    }

    // File > Open answered with that path, the load let end.
    bool OpenFile(const QString &path)
    {
        w.nextFile = path;
        if (!w.Trigger("actionOpen_Project"))
            return false;
        return QTest::qWaitFor([this] { return !w.window->progressThread; }, 30000);
    }

    QelSystemObject *Microphone(const QString &name) const
    {
        return QelSystemObject::FromObject(P()->microphoneObjects.value(name, nullptr));
    }

    // Where the microphone's drawing is: the centre of its actor's bounds.
    QVector<double> Drawn(const QString &name) const
    {
        QelSystemObject *mic = Microphone(name);
        vtkActor *actor = mic ? mic->GetActor() : nullptr;
        if (!actor)
            return {};
        double b[6];
        actor->GetBounds(b);
        return {(b[0] + b[1]) / 2, (b[2] + b[3]) / 2, (b[4] + b[5]) / 2};
    }

    // What each road that reads a microphone's place reads: its record (the
    // prediction's), its object's properties (the file's), the prediction's
    // own gathering.
    QString Places(const QString &name) const
    {
        QelSystemObject *mic = Microphone(name);
        const QelMicrophone *record = P()->microphones.value(name, nullptr);
        const QelPrimitiveProperties *p = mic ? mic->GetPrimitiveProperties() : nullptr;
        if (!record || !p)
            return QStringLiteral("(no microphone %1)").arg(name);
        P()->SetCurrentMicrophoneName(name);
        QelPredictionWorkerThread worker;
        worker.SetCurrentProject(P());
        worker.GatherRunInputs();
        return QStringLiteral("record %1; properties %2; predicted %3")
            .arg(Place({record->x, record->y, record->z}), Place({p->getX(), p->getY(), p->getZ()}),
                 Place(worker.GetMicPositions()));
    }

    // A drawing about its place: the microphone's mesh lies within a
    // quarter metre of its capsule.
    static bool DrawnNear(const QVector<double> &drawn, const QVector<double> &place)
    {
        return Near(drawn, place, 0.25);
    }

    // Moves the microphone's x from its Object Settings, typed and Return.
    bool TypeObjectSettingsX(const QString &name, double x)
    {
        QelMicrophoneObjectSettings *panel = ObjectSettings(name);
        return panel && WorkflowWindow::TypeInto(WorkflowWindow::In(panel, "xValue"), QString::number(x), Qt::Key_Return)
               && WorkflowWindow::In<QDoubleSpinBox>(panel, "xValue")->value() == x;
    }

    static QString Expected(const QVector<double> &at)
    {
        return QStringLiteral("record %1; properties %1; predicted %1").arg(Place(at));
    }

    // The microphone's Object Settings, shown from its inventory row.
    QelMicrophoneObjectSettings *ObjectSettings(const QString &name)
    {
        w.ui()->InventoryExpressTab->setCurrentWidget(w.ui()->tab);
        if (!WorkflowWindow::ClickRow(w.ui()->microPhonesTableWidget, name))
            return nullptr;
        QelMicrophoneObjectSettings *panel = w.window->microphoneSettings;
        if (!panel || !QTest::qWaitFor([panel] { return panel->isVisible(); }, 5000))
            return nullptr;
        return panel;
    }

    // The Express Settings page of the microphone, picked from its selector.
    Ui_QelExpressSettings *ExpressPage(const QString &name)
    {
        w.ui()->InventoryExpressTab->setCurrentWidget(w.ui()->tab_2);
        QApplication::processEvents();
        if (!WorkflowWindow::Pick(w.ui()->comboBoxSwitch, name))
            return nullptr;
        Ui_QelExpressSettings *page = w.window->expressSettingsUi;
        if (!page || !QTest::qWaitFor([page] { return page->x_val_Mic->isVisible(); }, 5000))
            return nullptr;
        return page;
    }

    // The model limits' upper end along x.
    static double UpperX()
    {
        double limits[6];
        QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(limits);
        return limits[1];
    }

    // Insert > Loudspeaker System, the page picked, its name typed, OK with
    // the page's defaults: true once the table lists it.
    bool InsertSystem(const QString &page, const QString &name)
    {
        QelFlownLSInsert *insert = w.window->loudspeakerInsert;
        if (!w.Open("actionLoudspeaker_System", insert))
            return false;
        if (!WorkflowWindow::Pick(WorkflowWindow::In<QComboBox>(insert, "pageSwitch"), page)
            || !QTest::qWaitFor([insert, page] { return insert->CurrentPageTitle() == page; }, 2000))
            return false;
        if (!WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "insertObjectName"), name)
            || !WorkflowWindow::ClickIn(insert, "okBtn"))
            return false;
        return QTest::qWaitFor([insert] { return !insert->isVisible(); }, 10000)
               && InventoryWindow::RowOf(w.ui()->LoudSpeakerTable, name) >= 0;
    }

    QStringList SelectorEntries() const
    {
        QStringList entries;
        for (int i = 0; i < w.ui()->comboBoxSwitch->count(); ++i)
            entries << w.ui()->comboBoxSwitch->itemText(i);
        entries.sort();
        return entries;
    }

    // The flown page, the grid and that many cabinets of the model, the
    // name and reference point typed, Apply and the window closed: true
    // once the table lists it.
    bool InsertFlown(const QString &name, const QString &grid, const QString &model, int cabinets, double x, double z)
    {
        QelFlownLSInsert *insert = w.window->loudspeakerInsert;
        if (!w.Open("actionLoudspeaker_System", insert))
            return false;
        if (!WorkflowWindow::Pick(WorkflowWindow::In<QComboBox>(insert, "pageSwitch"), QelConst::INSERT_PAGE_FLOWN)
            || !QTest::qWaitFor([insert] { return insert->CurrentPageTitle() == QelConst::INSERT_PAGE_FLOWN; }, 5000))
            return false;
        auto *table = WorkflowWindow::In<QTableWidget>(insert, "systemElements_tableWidget");
        if (!WorkflowWindow::Pick(QelCellFrame::ChildAt<QComboBox>(table, 0, 1), grid))
            return false;
        auto *add = WorkflowWindow::In<QPushButton>(insert, "insertElementFlownLS");
        for (int guard = 0; table->rowCount() < cabinets + 1 && guard < 40; ++guard)
            QTest::mouseClick(add, Qt::LeftButton);
        while (table->rowCount() > cabinets + 1)
            QTest::mouseClick(WorkflowWindow::In<QPushButton>(insert, "deleteElementFlownLS"), Qt::LeftButton);
        for (int row = 1; row < table->rowCount(); ++row) {
            QComboBox *box = QelCellFrame::ChildAt<QComboBox>(table, row, 1);
            if (!box || (box->currentText() != model && !WorkflowWindow::Pick(box, model)))
                return false;
        }
        const bool typed = WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "insertObjectName"), name)
                           && WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "xRefPos"), QString::number(x))
                           && WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "yRefPos"), QStringLiteral("0"))
                           && WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "zRefPos"), QString::number(z));
        if (!typed || !WorkflowWindow::ClickIn(insert, "apply"))
            return false;
        insert->close();
        QApplication::processEvents();
        return InventoryWindow::RowOf(w.ui()->LoudSpeakerTable, name) >= 0;
    }

    int OpenCount() const { return QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects(); }

    // The Open Recent entry of that file, triggered as its menu entry is.
    bool OpenRecent(const QString &path)
    {
        for (QAction *entry : w.ui()->menu_Open_Recent->actions()) {
            if (entry->property("ProjectPath").toString() != path)
                continue;
            entry->trigger();
            QApplication::processEvents();
            return SwitchSettled(w.window.get(), 30000);
        }
        qWarning("no recent entry %s", qPrintable(path));
        return false;
    }

    // The Project menu's entry of that number, the switch let end.
    bool SwitchTo(int number)
    {
        const QByteArray name = "actionProject_" + QByteArray::number(number);
        return w.Trigger(name.constData()) && SwitchSettled(w.window.get(), 30000);
    }

    // The welcome page's Templates tab, the venue's row, Choose: true once
    // the template is the project shown.
    bool OpenTemplate(const QString &shown)
    {
        QelWelcomePage *page = w.window->welcomePage;
        if (!page->isVisible())
            w.window->OpenWelcomeWindow();
        if (!QTest::qWaitForWindowExposed(page) || !WorkflowWindow::ClickIn(page, "templateBtn"))
            return false;
        auto *table = WorkflowWindow::In<QTableWidget>(page, "tableWidget");
        const int row = TemplateRow(table, shown);
        if (row < 0)
            return false;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 0)).center());
        if (!WorkflowWindow::ClickIn(page, "chooseBtn"))
            return false;
        return QTest::qWaitFor([page] { return !page->isVisible(); }, 30000) && SwitchSettled(w.window.get(), 30000)
               && P()->projectInfo->templateFlag && P()->projectInfo->projectTitle == shown;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        // The default install of loudspeaker data, which the templates' systems use.
        QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword());
        QelSpeakerDataGenerator::Report report;
        QString error;
        QVERIFY2(KeldSharedSpeakerData::Install(generator, QelUISettings::GetInstance()->getAppSpeakerDataDir(),
                                                QelSpeakerDataGenerator::Directivity::Defaults, &report, &error),
                 qPrintable(error));
        QVERIFY(w.Start());
    }

    // Every project of the case closed without saving, but one: the
    // window holds at most five.
    void cleanup()
    {
        const QMessageBox::StandardButton answer = w.questionAnswer;
        w.questionAnswer = QMessageBox::No;
        for (int left = 8; left > 0 && QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects() > 1; --left)
            w.Trigger("actionClose_Project");
        w.questionAnswer = answer;
        w.TakeShown();
    }

    void init()
    {
        w.TakeShown();
        w.fileRequests.clear();
        QVERIFY(NewProject());
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    }

    // A microphone moved along x from a panel, saved and reopened: every
    // road reads the typed place, the drawing moved by the step typed.
    void movedMicrophoneSavedWhereTyped_data()
    {
        QTest::addColumn<bool>("express");
        QTest::addColumn<bool>("nearLimit");
        QTest::newRow("object settings") << false << false;
        QTest::newRow("express settings") << true << false;
        QTest::newRow("object settings, near the limit") << false << true;
        QTest::newRow("express settings, near the limit") << true << true;
    }

    void movedMicrophoneSavedWhereTyped()
    {
        QFETCH(bool, express);
        QFETCH(bool, nearLimit);
        const QString name = QStringLiteral("M3");
        QVERIFY(InsertMicrophone(name, 10.0, 0.0, 1.2));
        QCOMPARE(Places(name), Expected({10.0, 0.0, 1.2}));
        const QVector<double> drawnBefore = Drawn(name);
        QVERIFY2(DrawnNear(drawnBefore, {10.0, 0.0, 1.2}), qPrintable(Place(drawnBefore)));
        // Near the limit the sum of old and new place would lie outside it.
        const double x = nearLimit ? UpperX() - 1.0 : 12.0;
        QVERIFY(x > 10.0);
        if (express) {
            Ui_QelExpressSettings *page = ExpressPage(name);
            QVERIFY(page);
            QVERIFY(WorkflowWindow::TypeInto(page->x_val_Mic, QString::number(x), Qt::Key_Return));
            QCOMPARE(page->x_val_Mic->value(), x);
        } else {
            QVERIFY(TypeObjectSettingsX(name, x));
        }
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QCOMPARE(Places(name), Expected({x, 0.0, 1.2}));
        const QVector<double> drawn = Drawn(name);
        QVERIFY2(Near(drawn, {drawnBefore[0] + x - 10.0, drawnBefore[1], drawnBefore[2]}), qPrintable(Place(drawn)));

        const QString path = files.filePath(QStringLiteral("%1.keld").arg(QTest::currentDataTag()).replace(',', '_'));
        QVERIFY(SaveTo(path));
        QVERIFY2(Near(SavedMicrophonePlace(path, name), {x, 0.0, 1.2}), qPrintable(Place(SavedMicrophonePlace(path, name))));

        QVERIFY(OpenFile(path));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QCOMPARE(P()->projectFilePath, path);
        QCOMPARE(Places(name), Expected({x, 0.0, 1.2}));
        QVERIFY2(Near(Drawn(name), drawn), qPrintable(Place(Drawn(name))));
    }

    // A move from the Object Settings undone and redone from the Edit menu:
    // each state saved and read back at its place, the drawing with it.
    void microphoneMoveUndoneAndRedone()
    {
        const QString name = QStringLiteral("M4");
        QVERIFY(InsertMicrophone(name, 10.0, 0.0, 1.2));
        QVERIFY(TypeObjectSettingsX(name, 12.0));
        QCOMPARE(Places(name), Expected({12.0, 0.0, 1.2}));
        const QString path = files.filePath(QStringLiteral("undo-redo.keld"));
        struct Step {
            const char *action;
            double x;
        };
        for (const Step &step : {Step{"actionUndo", 10.0}, Step{"actionRedo", 12.0}, Step{"actionUndo", 10.0}}) {
            QVERIFY(w.Trigger(step.action));
            QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
            QCOMPARE(Places(name), Expected({step.x, 0.0, 1.2}));
            QVERIFY2(DrawnNear(Drawn(name), {step.x, 0.0, 1.2}), qPrintable(Place(Drawn(name))));
            QVERIFY(SaveTo(path));
            QVERIFY2(Near(SavedMicrophonePlace(path, name), {step.x, 0.0, 1.2}),
                     qPrintable(QStringLiteral("%1: %2").arg(step.action, Place(SavedMicrophonePlace(path, name)))));
        }
        // The panel follows the undo.
        QelMicrophoneObjectSettings *panel = ObjectSettings(name);
        QVERIFY(panel);
        QCOMPARE(WorkflowWindow::In<QDoubleSpinBox>(panel, "xValue")->value(), 10.0);
        QVERIFY(OpenFile(path));
        QCOMPARE(Places(name), Expected({10.0, 0.0, 1.2}));
        QVERIFY2(DrawnNear(Drawn(name), {10.0, 0.0, 1.2}), qPrintable(Place(Drawn(name))));
    }

    // The microphone picked from its row and its handle's sphere dragged in
    // the first model view, as a user moves it: saved and reopened where the
    // handle left it, the drawing with it; Undo puts it back.
    void microphoneMovedByItsHandle()
    {
        const QString name = QStringLiteral("M5");
        QVERIFY(InsertMicrophone(name, 10.0, 0.0, 1.2));
        QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
        QVERIFY(WorkflowWindow::ClickRow(w.ui()->microPhonesTableWidget, name));
        QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
        QelSystemObject *mic = Microphone(name);
        QVERIFY(mic);
        auto *actor = QelActor::SafeDownCast(mic->GetActor());
        QelAxesIndicator *handle = actor ? actor->GetAxisIndicator() : nullptr;
        QVERIFY(handle);
        QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        QVERIFY(view && view->interactor() && view->GetCurrentRenderer());
        view->SetCurrentTool(QEL_TOOLS_SELECT);
        QVERIFY(handle->GetEnabled());
        double before[3];
        handle->GetPosition(before);
        QVERIFY2(Near({before[0], before[1], before[2]}, {10.0, 0.0, 1.2}), qPrintable(Place({before[0], before[1], before[2]})));
        const auto toDisplay = [view](const double *world, int *out) {
            vtkRenderer *renderer = view->GetCurrentRenderer();
            renderer->SetWorldPoint(world[0], world[1], world[2], 1.0);
            renderer->WorldToDisplay();
            const double *d = renderer->GetDisplayPoint();
            out[0] = int(std::lround(d[0]));
            out[1] = int(std::lround(d[1]));
        };
        const auto send = [view](unsigned long event, int x, int y) {
            view->interactor()->SetEventInformation(x, y, 0, 0);
            view->interactor()->InvokeEvent(event);
        };
        int p[2];
        toDisplay(before, p);
        // A pixel of the sphere beside the arrows.
        p[0] -= 4;
        p[1] -= 4;
        const int steps = P()->getActionExe()->GetActionHistory()->UndoList().size();
        send(vtkCommand::LeftButtonPressEvent, p[0], p[1]);
        QCOMPARE(handle->GetState(), 1);
        for (int i = 1; i <= 8; ++i)
            send(vtkCommand::MouseMoveEvent, p[0] + 6 * i, p[1] + 3 * i);
        send(vtkCommand::LeftButtonReleaseEvent, p[0] + 48, p[1] + 24);
        QApplication::processEvents();
        QCOMPARE(P()->getActionExe()->GetActionHistory()->UndoList().size(), steps + 1);
        double moved[3];
        handle->GetPosition(moved);
        const QVector<double> at{moved[0], moved[1], moved[2]};
        QVERIFY2(!Near(at, {10.0, 0.0, 1.2}, 0.05), qPrintable(Place(at)));
        QCOMPARE(Places(name), Expected(at));
        QVERIFY2(DrawnNear(Drawn(name), at), qPrintable(Place(Drawn(name))));

        const QString path = files.filePath(QStringLiteral("handle.keld"));
        QVERIFY(SaveTo(path));
        QVERIFY2(Near(SavedMicrophonePlace(path, name), at), qPrintable(Place(SavedMicrophonePlace(path, name))));
        QVERIFY(w.Trigger("actionUndo"));
        QCOMPARE(Places(name), Expected({10.0, 0.0, 1.2}));
        QVERIFY(w.Trigger("actionRedo"));
        QCOMPARE(Places(name), Expected(at));
        QVERIFY(OpenFile(path));
        QCOMPARE(Places(name), Expected(at));
        QVERIFY2(DrawnNear(Drawn(name), at), qPrintable(Place(Drawn(name))));
    }

    // Save As of a template starts where Save starts, outside the working
    // folder; a path typed inside it is refused by both with a message and
    // nothing is written there; a folder of the user's takes the project.
    void saveAsAfterATemplate_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::newRow("small hall") << QStringLiteral("Small Hall with Balcony");
        QTest::newRow("theatre") << QStringLiteral("Theatre");
        QTest::newRow("arena") << QStringLiteral("Arena");
        QTest::newRow("outdoor stage") << QStringLiteral("Outdoor Stage");
    }

    void saveAsAfterATemplate()
    {
        QFETCH(QString, shown);
        QVERIFY(OpenTemplate(shown));
        w.TakeShown();
        const QString working = QelTempFolder::GetPrivateTempRoot();
        QVERIFY(!working.isEmpty());
        // The template's own file is the program's copy in its working folder.
        QVERIFY(QelTempFolder::Holds(P()->projectFilePath));
        QVERIFY(!QelTempFolder::Holds(files.path()));
        const QString templateFolder = QFileInfo(P()->projectFilePath).absolutePath();
        const QString inside = QDir(templateFolder).filePath(QStringLiteral("My Venue.keld"));
        const QString under = QDir(working).filePath(QStringLiteral("mine/My Venue.keld"));
        QVERIFY(QDir().mkpath(QFileInfo(under).absolutePath()));
        for (const char *command : {"actionSave_Project_As", "actionSave_Project"}) {
            for (const QString &refusedPath : {inside, under}) {
                w.fileRequests.clear();
                w.nextFile = refusedPath;
                QVERIFY(w.Trigger(command));
                QCOMPARE(w.fileRequests.size(), 1);
                // The dialog starts outside the working folder.
                const QString start = w.fileRequests.first().folder;
                QVERIFY2(!QelTempFolder::Holds(start), qPrintable(start));
                const QStringList boxes = w.TakeShown();
                QCOMPARE(boxes.size(), 1);
                QVERIFY2(boxes.first().contains(QStringLiteral("working folder"))
                             && boxes.first().contains(QStringLiteral("Please choose another folder")),
                         qPrintable(boxes.first()));
                QVERIFY2(!QFileInfo::exists(refusedPath), qPrintable(refusedPath));
                QVERIFY(P()->projectInfo->templateFlag);
            }
        }
        const QString mine = files.filePath(QStringLiteral("My Venue %1.keld").arg(QTest::currentDataTag()));
        w.nextFile = mine;
        QVERIFY(w.Trigger("actionSave_Project_As"));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QVERIFY(QFileInfo(mine).size() > 0);
        QCOMPARE(P()->projectFilePath, mine);
        QVERIFY(!P()->projectInfo->templateFlag);
        QCOMPARE(QString::fromUtf8(SavedMember(mine, QStringLiteral("project.xml"))).contains(shown), true);
    }

    // One file, one project: opened again from File > Open and from Open
    // Recent it shows the project that holds it; the edits of both visits
    // are in the file; another project's Save As onto it is refused.
    void oneFileOpenOnce()
    {
        const QString file = files.filePath(QStringLiteral("mic-test.keld"));
        QVERIFY(InsertMicrophone(QStringLiteral("M3"), 3.0, 0.0, 1.2));
        QVERIFY(SaveTo(file));
        // Closed, it joins the recent list.
        QVERIFY(w.Trigger("actionClose_Project"));
        QVERIFY(SwitchSettled(w.window.get(), 30000));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        const int before = OpenCount();

        QVERIFY(OpenFile(file));
        QVERIFY(SwitchSettled(w.window.get(), 30000));
        QelProject *first = P();
        QCOMPARE(first->projectFilePath, file);
        QCOMPARE(OpenCount(), before + 1);
        // Ctrl+O on the same file: the same project, no second copy.
        QVERIFY(OpenFile(file));
        QVERIFY(SwitchSettled(w.window.get(), 30000));
        QCOMPARE(OpenCount(), before + 1);
        QCOMPARE(P(), first);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QVERIFY(InsertMicrophone(QStringLiteral("M9"), 4.0, 0.0, 1.2));
        QVERIFY(SaveTo(file));

        // From another project, Ctrl+O and then Open Recent switch to it.
        QVERIFY(NewProject());
        QelProject *second = P();
        QVERIFY(second != first);
        const int withSecond = OpenCount();
        QVERIFY(OpenFile(file));
        QVERIFY(SwitchSettled(w.window.get(), 30000));
        QCOMPARE(P(), first);
        QCOMPARE(OpenCount(), withSecond);
        QVERIFY(SwitchTo(QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects()));
        QCOMPARE(P(), second);
        QVERIFY(OpenRecent(file));
        QCOMPARE(P(), first);
        QCOMPARE(OpenCount(), withSecond);
        // And the welcome page's list of recent projects, which loads into
        // the project shown, shows it as well instead of a copy in the second.
        QVERIFY(SwitchTo(withSecond));
        QCOMPARE(P(), second);
        QVERIFY(w.window->welcomePage);
        emit w.window->welcomePage->recentProjectClicked(file);
        QVERIFY(SwitchSettled(w.window.get(), 30000));
        QCOMPARE(P(), first);
        QCOMPARE(OpenCount(), withSecond);
        QVERIFY(second->microphones.isEmpty());
        QCOMPARE(InventoryWindow::Names(w.ui()->microPhonesTableWidget), (QStringList{"M3", "M9"}));
        QVERIFY(InsertMicrophone(QStringLiteral("M8"), 5.0, 0.0, 1.2));
        QVERIFY(SaveTo(file));
        QCOMPARE(SavedMicrophones(file), (QStringList{"M3", "M8", "M9"}));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());

        // The other project's Save As onto that file is refused with a word.
        QVERIFY(SwitchTo(withSecond));
        QCOMPARE(P(), second);
        const QByteArray saved = Bytes(file);
        w.nextFile = file;
        QVERIFY(w.Trigger("actionSave_Project_As"));
        const QStringList boxes = w.TakeShown();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().contains(QStringLiteral("open project \"mic-test\"")), qPrintable(boxes.first()));
        QCOMPARE(Bytes(file), saved);
        QVERIFY(second->projectFilePath.isEmpty());
        QCOMPARE(first->projectFilePath, file);
    }

    // Two flown arrays grouped from the Edit menu: the group's row at once,
    // in the table and the selector; Undo gives both arrays back to both
    // lists; Redo groups again; the saved file agrees each time.
    void groupAndUndoOfTwoSystems()
    {
        QVERIFY(InsertSystem(QelConst::INSERT_PAGE_FLOWN, QStringLiteral("Left")));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QTableWidget *systems = w.ui()->LoudSpeakerTable;
        QVERIFY(WorkflowWindow::ClickRow(systems, QStringLiteral("Left")));
        QVERIFY(w.Trigger("actionDuplicate"));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QStringList members = InventoryWindow::Names(systems);
        QCOMPARE(members.size(), 2);
        members.sort();
        // The selector's other entries (the processors) stay as they are.
        QStringList processors;
        for (const QString &entry : SelectorEntries())
            if (!members.contains(entry))
                processors << entry;
        const auto selectorWith = [&processors](QStringList entries) {
            entries << processors;
            entries.sort();
            return entries;
        };
        QCOMPARE(SelectorEntries(), selectorWith(members));
        QVERIFY(WorkflowWindow::ClickRow(systems, members[0]));
        QVERIFY(WorkflowWindow::ClickRow(systems, members[1], true));
        QCOMPARE(P()->getPickedIdList().size(), 2);
        const QString path = files.filePath(QStringLiteral("grouped.keld"));

        // Ctrl+G (Edit > Group): the group's row at once, in the table and the selector.
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        QTest::keyClick(systems, Qt::Key_G, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QCOMPARE(P()->GetSelectedObjects().size(), 1);
        QelObject *group = P()->GetSelectedObjects().first();
        QCOMPARE(group->GetPrimitiveType(), QEL_GROUPED_SYSTEM_OBJECT);
        const QString groupName = group->GetName();
        QCOMPARE(InventoryWindow::Names(systems), QStringList{groupName});
        const int row = InventoryWindow::RowOf(systems, groupName);
        QCOMPARE(systems->item(row, 1)->text(), QStringLiteral("Grouped Loudspeakers"));
        QCOMPARE(SelectorEntries(), selectorWith({groupName}));
        QVERIFY(SaveTo(path));
        QVERIFY(QString::fromUtf8(SavedMember(path, QStringLiteral("geometry.xml"))).contains(groupName));
        // Its settings panel opens from its row.
        QVERIFY(WorkflowWindow::ClickRow(systems, groupName));
        QVERIFY(w.ShowCentralTab(QStringLiteral("Object Settings")));
        QTRY_VERIFY(w.window->groupedLSSettings && w.window->groupedLSSettings->isVisible());
        QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));

        // Undo: both arrays back in both lists, the group gone; the file agrees.
        QVERIFY(w.Trigger("actionUndo"));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QStringList back = InventoryWindow::Names(systems);
        back.sort();
        QCOMPARE(back, members);
        QCOMPARE(SelectorEntries(), selectorWith(members));
        QVERIFY(SaveTo(path));
        QVERIFY(!QString::fromUtf8(SavedMember(path, QStringLiteral("geometry.xml"))).contains(groupName));
        for (const QString &member : members)
            QVERIFY2(QString::fromUtf8(SavedMember(path, QStringLiteral("loudspeaker.xml"))).contains(member),
                     qPrintable(member));
        // Each row selects its own array again.
        for (const QString &member : members) {
            QVERIFY(WorkflowWindow::ClickRow(systems, member));
            QCOMPARE(P()->GetSelectedObjects().size(), 1);
            QCOMPARE(P()->GetSelectedObjects().first()->GetName(), member);
        }

        // Redo: the group's row again, alone.
        QVERIFY(w.Trigger("actionRedo"));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QCOMPARE(InventoryWindow::Names(systems), QStringList{groupName});
        QCOMPARE(SelectorEntries(), selectorWith({groupName}));
        // Reopened, the file shows what the window showed.
        QVERIFY(SaveTo(path));
        QVERIFY(OpenFile(path));
        QVERIFY(SwitchSettled(w.window.get(), 30000));
        QCOMPARE(InventoryWindow::Names(systems), QStringList{groupName});
        QCOMPARE(SelectorEntries(), selectorWith({groupName}));
    }

    // Tools > Auto-Splay with the array's position and rotation typed, then
    // OK: the array hangs where the window placed it, its splays aimed from
    // there, the tilt as computed; the window, the settings panel, the
    // record and the saved file agree.
    void autoSplayWithATypedPlacement()
    {
        const QString floor = w.InsertPrimitive("cuboidPrimitiveBtn", {{"depthSpinBox", "30"}, {"WidthSpinBox", "20"},
                                                                       {"heightSpinBox", "0.2"}, {"lineEditXPos", "17"},
                                                                       {"lineEditYPos", "0"}, {"lineEditZPos", "-0.1"}});
        QVERIFY(!floor.isEmpty());
        QVERIFY(w.MakeListeningSurface(floor, TopFace(w.Object(floor))));
        const QString name = QStringLiteral("Main");
        QVERIFY(InsertFlown(name, QStringLiteral("KX12 Grid (Forward)"), QStringLiteral("KX12"), 12, 2.0, 10.0));
        w.TakeShown();

        QelAutoSplay *dialog = w.window->autoSplayDialog;
        QVERIFY(w.Open("actionAuto_Splay", dialog));
        auto *systems = WorkflowWindow::In<QTableWidget>(dialog, "loudspeakerTable");
        QWidget *systemCell = systems ? systems->cellWidget(0, 0) : nullptr;
        QVERIFY(WorkflowWindow::Pick(systemCell ? systemCell->findChild<QComboBox *>() : nullptr, name));
        auto *planes = WorkflowWindow::In<QTableWidget>(dialog, "predictionPlaneTable");
        const auto planeCell = [planes](int column) {
            QWidget *frame = planes && planes->rowCount() > 0 ? planes->cellWidget(0, column) : nullptr;
            return frame ? frame->findChild<QComboBox *>() : nullptr;
        };
        QComboBox *plane = planeCell(0);
        QString planeName;
        for (int k = 0; plane && k < plane->count(); ++k)
            if (plane->itemText(k).startsWith(floor + QStringLiteral(" - ")))
                planeName = plane->itemText(k);
        QVERIFY(WorkflowWindow::Pick(plane, planeName));
        QComboBox *count = planeCell(1);
        QVERIFY(count && WorkflowWindow::Pick(count, count->itemText(count->count() - 1)));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(dialog, "xPos"), QStringLiteral("4")));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(dialog, "zRot"), QStringLiteral("30")));
        QCOMPARE(WorkflowWindow::In<QDoubleSpinBox>(dialog, "xPos")->value(), 4.0);
        QCOMPARE(WorkflowWindow::In<QDoubleSpinBox>(dialog, "zRot")->value(), 30.0);
        QVERIFY(WorkflowWindow::ClickIn(dialog, "okBtn"));
        QTRY_VERIFY(!dialog->isVisible());
        w.TakeShown();

        // The record and the scene object: where the window placed it.
        QelSystemLoudSpeakerArray *record = P()->flownArrays.value(name);
        QVERIFY(record && record->getAnchor());
        QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
        QelObject *object = P()->loudspeakerObjects.value(name);
        QVERIFY(object && object->GetPrimitiveProperties());
        const QelPrimitiveProperties *p = object->GetPrimitiveProperties();
        QCOMPARE(anchor->getX(), 4.0);
        QCOMPARE(anchor->getY(), 0.0);
        QCOMPARE(anchor->getZ(), 10.0);
        QCOMPARE(anchor->getToeAngle(), 30.0);
        QCOMPARE(p->getX(), 4.0f);
        QCOMPARE(p->getRotZ(), 30.0f);
        // The tilt as computed: aimed down at the floor, to more than the
        // panel's two decimals, the object's record the same.
        const double tilt = anchor->getTiltAngle();
        QVERIFY2(tilt > 1.0 && tilt < 60.0, qPrintable(QString::number(tilt, 'g', 10)));
        QVERIFY2(std::fabs(tilt * 100.0 - std::round(tilt * 100.0)) > 1e-6, qPrintable(QString::number(tilt, 'g', 10)));
        QCOMPARE(p->getRotY(), float(tilt));
        QStringList splays;
        for (const QelSystemLoudSpeakerElement *element : record->getLsSystemelement())
            splays << element->getSplayAngle();

        // The file holds the same.
        const QString path = files.filePath(QStringLiteral("auto-splay.keld"));
        QVERIFY(SaveTo(path));
        QCOMPARE(SavedSystemValue(path, name, QStringLiteral("X")), 4.0);
        QCOMPARE(SavedSystemValue(path, name, QStringLiteral("Z")), 10.0);
        QCOMPARE(SavedSystemValue(path, name, QStringLiteral("ToeAngle")), 30.0);
        QVERIFY2(std::fabs(SavedSystemValue(path, name, QStringLiteral("TiltAngle")) - tilt) < 1e-4 * tilt,
                 qPrintable(QString::number(SavedSystemValue(path, name, QStringLiteral("TiltAngle")), 'g', 10)));
        QCOMPARE(SavedSplays(path, name).size(), splays.size());

        // The settings panel shows it so.
        QVERIFY(WorkflowWindow::ClickRow(w.ui()->LoudSpeakerTable, name));
        QVERIFY(w.ShowCentralTab(QStringLiteral("Object Settings")));
        QelFlownLSObjectSettings *panel = w.window->flownSettings;
        QTRY_VERIFY(panel && panel->isVisible());
        QCOMPARE(WorkflowWindow::In<QDoubleSpinBox>(panel, "xRefPos")->value(), 4.0);
        QCOMPARE(WorkflowWindow::In<QDoubleSpinBox>(panel, "toeAngle")->value(), 30.0);
        QCOMPARE(WorkflowWindow::In<QDoubleSpinBox>(panel, "tiltAngle")->text(), QString::number(tilt, 'f', 2));
        QCOMPARE(anchor->getTiltAngle(), tilt);
        QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
        // And so does the Express Settings page (the turn about z in the XY plane).
        Ui_QelExpressSettings *express = w.window->expressSettingsUi;
        w.ui()->InventoryExpressTab->setCurrentWidget(w.ui()->tab_2);
        QVERIFY(WorkflowWindow::Pick(w.ui()->comboBoxSwitch, name));
        QTRY_VERIFY(express->XPos->isVisible());
        QCOMPARE(express->XPos->value(), 4.0);
        QCOMPARE(express->XYRot->value(), 30.0);
        w.ui()->InventoryExpressTab->setCurrentWidget(w.ui()->tab);

        // Auto-Splay again from where it hangs, nothing typed: the splays
        // were aimed from there, so they and the tilt come out the same.
        QVERIFY(w.Open("actionAuto_Splay", dialog));
        QVERIFY(WorkflowWindow::Pick(systemCell ? systemCell->findChild<QComboBox *>() : nullptr, name));
        QCOMPARE(WorkflowWindow::In<QDoubleSpinBox>(dialog, "xPos")->value(), 4.0);
        QCOMPARE(WorkflowWindow::In<QDoubleSpinBox>(dialog, "zRot")->value(), 30.0);
        plane = planeCell(0);
        QVERIFY(WorkflowWindow::Pick(plane, planeName));
        count = planeCell(1);
        QVERIFY(count && WorkflowWindow::Pick(count, count->itemText(count->count() - 1)));
        QVERIFY(WorkflowWindow::ClickIn(dialog, "okBtn"));
        QTRY_VERIFY(!dialog->isVisible());
        w.TakeShown();
        QStringList again;
        for (const QelSystemLoudSpeakerElement *element : record->getLsSystemelement())
            again << element->getSplayAngle();
        QCOMPARE(again, splays);
        QVERIFY2(std::fabs(anchor->getTiltAngle() - tilt) < 1e-6,
                 qPrintable(QStringLiteral("%1 then %2").arg(tilt, 0, 'g', 10).arg(anchor->getTiltAngle(), 0, 'g', 10)));
        QCOMPARE(anchor->getX(), 4.0);
        QCOMPARE(anchor->getToeAngle(), 30.0);
    }

    // Ctrl+A in the Geometry table, then Delete: every highlighted object
    // goes, in one undo step; the file agrees.
    void selectAllThenDeleteInTheGeometryTable()
    {
        QStringList made;
        for (int i = 0; i < 3; ++i) {
            // The pointer rests outside the window, as a user's does between
            // two inserts (a settings page under it would lock the side bar).
            InventoryWindow::RestThePointer();
            QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
            const QString name = w.InsertPrimitive("cuboidPrimitiveBtn", {{"depthSpinBox", "2"}, {"WidthSpinBox", "2"},
                                                                          {"heightSpinBox", "1"},
                                                                          {"lineEditXPos", QString::number(3 * i)},
                                                                          {"lineEditYPos", "0"}, {"lineEditZPos", "0.5"}});
            QVERIFY2(!name.isEmpty(), qPrintable(w.TakeShown().join('|')));
            made << name;
        }
        made.sort();
        QTableWidget *geometry = w.ui()->GeometryTable;
        QStringList listed = InventoryWindow::Names(geometry);
        listed.sort();
        QCOMPARE(listed, made);
        const QString path = files.filePath(QStringLiteral("select-all.keld"));
        QVERIFY(SaveTo(path));
        const QString before = QString::fromUtf8(SavedMember(path, QStringLiteral("geometry.xml")));
        for (const QString &name : made)
            QVERIFY(before.contains(name));

        // The first row clicked, then Ctrl+A: every row highlighted and every
        // object picked.
        QVERIFY(WorkflowWindow::ClickRow(geometry, made[0]));
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        geometry->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(geometry, Qt::Key_A, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(geometry->selectionModel()->selectedRows().size(), made.size());
        QCOMPARE(P()->getPickedIdList().size(), made.size());

        // Delete: both go, the table and the file agree.
        const int steps = P()->getActionExe()->GetActionHistory()->UndoList().size();
        QTest::keyClick(geometry, Qt::Key_Delete);
        QApplication::processEvents();
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QCOMPARE(InventoryWindow::Names(geometry), QStringList{});
        QCOMPARE(P()->getActionExe()->GetActionHistory()->UndoList().size(), steps + 1);
        QVERIFY(SaveTo(path));
        const QString deleted = QString::fromUtf8(SavedMember(path, QStringLiteral("geometry.xml")));
        for (const QString &name : made)
            QVERIFY2(!deleted.contains(name), qPrintable(name));

        // One Undo brings both back.
        QVERIFY(w.Trigger("actionUndo"));
        listed = InventoryWindow::Names(geometry);
        listed.sort();
        QCOMPARE(listed, made);
        QVERIFY(SaveTo(path));
        const QString back = QString::fromUtf8(SavedMember(path, QStringLiteral("geometry.xml")));
        for (const QString &name : made)
            QVERIFY2(back.contains(name), qPrintable(name));
    }
};

KELD_WORKFLOW_TEST_MAIN(TestWorkflowSavedEdits)
#include "tst_workflow_saved_edits.moc"
