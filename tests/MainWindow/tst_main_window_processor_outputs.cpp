// The main window's processor-output slots: the pressure map cleared with
// the listening surfaces only when the changed processor feeds a shown
// loudspeaker, never while a prediction runs nor without a project; the
// processor page's menu at the rounded press position with its two entries,
// "Insert Processor" running the Insert > Signal Processor command and
// "Help" opening the processor settings page, the menu and its group gone
// once it closes; the Predict button judged again from the project as it
// stands when a processor's outputs change.
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Prediction/PredictableFlown.h"

#include "Application/QelUISettings.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestMainWindowProcessorOutputs : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;

    static QStringList EntryTexts(const QMenu *menu)
    {
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << action->text();
        return texts;
    }

    // The processor window's right press, at a screen position between pixels.
    QPointer<QMenu> OpenMenu(const QPointF &screen)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), screen, Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        f->window->InsertProcessorMenu(&press);
        QApplication::processEvents();
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

    QList<QActionGroup *> Groups() const
    {
        return f->window->findChildren<QActionGroup *>(QStringLiteral("insertProcessorActions"));
    }

private slots:
    void initTestCase() { f.reset(new InventoryWindow); }
    void cleanupTestCase() { f.reset(); }
    void init() { f->StartNextCase(); }
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    void pressureMapGoesOnlyForAFeedingProcessor_data()
    {
        QTest::addColumn<QString>("cabinetProcessor");
        QTest::addColumn<QString>("cabinetOutput");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("feeding processor") << "Front" << "Output Channel 1" << "Front" << false << true << true;
        QTest::newRow("another processor") << "Front" << "Output Channel 1" << "Delay" << false << true << false;
        QTest::newRow("name differs in case") << "Front" << "Output Channel 1" << "front" << false << true << false;
        QTest::newRow("cabinet without output")
            << "Front" << "Select Channel" << "Front" << false << true << false;
        QTest::newRow("prediction running") << "Front" << "Output Channel 1" << "Front" << true << true << false;
        QTest::newRow("no project") << "Front" << "Output Channel 1" << "Front" << false << false << false;
    }
    void pressureMapGoesOnlyForAFeedingProcessor()
    {
        QFETCH(QString, cabinetProcessor);
        QFETCH(QString, cabinetOutput);
        QFETCH(QString, changed);
        QFETCH(bool, running);
        QFETCH(bool, withProject);
        QFETCH(bool, cleared);
        QelSystemObject *system = f->System(QStringLiteral("Main"), SystemKind::GroundStacked);
        QelSystemLoudSpeakerElement *cabinet = system->GetLsArray()->getLsSystemelement().first();
        cabinet->setProcessorName(cabinetProcessor);
        cabinet->setOutputChannel(cabinetOutput);
        QVERIFY(f->project->CreateProcessor(QStringLiteral("Orbel 616"), QStringLiteral("Front")));
        QVERIFY(f->project->CreateProcessor(QStringLiteral("Orbel 616"), QStringLiteral("Delay")));
        // The fixture is sound: the linked processor feeds a shown system.
        QVERIFY(f->project->IsProcessorLinkedToSource(QStringLiteral("Front"))
                == (cabinetOutput != QLatin1String("Select Channel")));

        f->window->predictionRunning = running;
        QelProject *project = f->window->currentProject;
        if (!withProject)
            f->window->currentProject = nullptr;
        CanvasCallLog calls;
        f->window->ClearModelViewPressureMap(changed);
        f->window->currentProject = project;
        f->window->predictionRunning = false;
        QCOMPARE(calls.take().filter(QStringLiteral("ClearPressureMap")),
                 cleared ? QStringList{QStringLiteral("ClearPressureMap(true)")} : QStringList());
    }

    // The button's look and the Clear button follow the project, whatever
    // the button showed before: a stale look is corrected both ways.
    void predictButtonJudgedFromTheProject()
    {
        auto *predict = f->window->findChild<QPushButton *>(QStringLiteral("predict"));
        auto *clear = f->window->findChild<QPushButton *>(QStringLiteral("clear"));
        QVERIFY(predict && clear);
        const auto looksReady = [predict] {
            return predict->styleSheet().contains(QStringLiteral("border:1px solid #404040;"));
        };

        // Nothing to predict, though the button was left looking ready.
        f->window->EnablePredictButton(true);
        f->window->checkPredictButtonStatus();
        QVERIFY(!looksReady());
        QVERIFY(!clear->isEnabled());

        // A listening surface and a system fed by a processor.
        QelObject *floor = f->Venue(QEL_CUBOID, QStringLiteral("Floor"));
        floor->SetFaceAsListeningSurface(5, QEL_LISTENING_SURFACE, 0.0, true, false);
        AddPredictableFlown(f->project, f->FirstLayer(), QStringLiteral("Model"), 4.0);
        auto *system = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(QStringLiteral("Flown 1")));
        QVERIFY(system);
        QelSystemLoudSpeakerArray *record = f->project->flownArrays.value(QStringLiteral("Flown 1"));
        system->ConnectToLsArray(record);
        record->ConnectToModel(system);
        f->window->EnablePredictButton(false);
        f->window->checkPredictButtonStatus();
        QVERIFY(looksReady());
        QVERIFY(clear->isEnabled());

        // Without a project the button can only look idle.
        QelProject *project = f->window->currentProject;
        f->window->currentProject = nullptr;
        f->window->checkPredictButtonStatus();
        f->window->currentProject = project;
        QVERIFY(!looksReady());
        QVERIFY(!clear->isEnabled());

        f->project->processors.remove(QStringLiteral("Amp 1"));
        f->project->processorNames.removeAll(QStringLiteral("Amp 1"));
        f->project->flownArrays.remove(QStringLiteral("Flown 1"));
        f->project->loudspeakerObjects.remove(QStringLiteral("Flown 1"));
        f->Delete(system);
        f->Delete(floor);
    }

    void processorMenuOpensAtThePressWithItsEntries()
    {
        QSignalSpy inserts(f->ui()->actionSignal_Processor, &QAction::triggered);
        QPointer<QMenu> menu = OpenMenu(QPointF(300.6, 200.4));
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("insertProcessorMenu"));
        QVERIFY(!menu->parent());
        QCOMPARE(EntryTexts(menu), QStringList({"Insert Processor", "Help"}));
        QCOMPARE(menu->pos(), QPoint(301, 200));
        QCOMPARE(f->window->helpPage, QStringLiteral("processor_settings.html"));
        QCOMPARE(f->window->helpAction.data(), menu->actions().last());
        QCOMPARE(Groups().size(), 1);
        QVERIFY(Groups().first()->isExclusive());
        QCOMPARE(Groups().first()->actions(), QList<QAction *>{menu->actions().first()});
        f->Screenshot(menu, QStringLiteral("insert_processor_menu.png"));

        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().first()).center());
        QCOMPARE(inserts.count(), 1);
        QVERIFY(f->opened.isEmpty());
        QTRY_VERIFY(menu.isNull());
        QTRY_VERIFY(Groups().isEmpty());
        QVERIFY(!f->window->helpAction);
    }

    void helpEntryOpensTheProcessorPage()
    {
        QSignalSpy inserts(f->ui()->actionSignal_Processor, &QAction::triggered);
        // A menu opened and closed before leaves nothing behind.
        QPointer<QMenu> first = OpenMenu(QPointF(100.2, 100.7));
        QVERIFY(first);
        QCOMPARE(first->pos(), QPoint(100, 101));
        QTest::keyClick(first, Qt::Key_Escape);
        QTRY_VERIFY(first.isNull());
        QTRY_VERIFY(Groups().isEmpty());

        QPointer<QMenu> menu = OpenMenu(QPointF(400, 300));
        QVERIFY(menu);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().last()).center());
        // Off the network the page installed in the application-data folder.
        QCOMPARE(f->opened, QList<QUrl>{QUrl::fromLocalFile(QelUISettings::GetInstance()->getAppDataLocalDir()
                                                            + QStringLiteral("/Help/KELD_3D_Help/processor_settings.html"))});
        QCOMPARE(inserts.count(), 0);
        QTRY_VERIFY(menu.isNull());
        QTRY_VERIFY(Groups().isEmpty());
    }
};

QTEST_MAIN(TestMainWindowProcessorOutputs)
#include "tst_main_window_processor_outputs.moc"
