// Everyday edits through the real main window, each saved and the saved
// project read back: a microphone moved from its Object Settings, from the
// Express Settings page and by Undo and Redo is saved, reopened and predicted
// where it was typed, also near the model limits.
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelVenueLimiter.h"
#include "Dialogs/QelMicrophoneInsert.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Processor/Window/QelExpressSettingsTab.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelMicrophone.h"
#include "ui_QelExpressSettings.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vtkActor.h>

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

private slots:
    void initTestCase()
    {
        QVERIFY(files.isValid());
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
};

KELD_WORKFLOW_TEST_MAIN(TestWorkflowSavedEdits)
#include "tst_workflow_saved_edits.moc"
