/*
 * Drives one main window, kept for the whole run, with synthetic clicks and key presses, and
 * checks that a deletion keeps the inventory rows, the project's name maps, the selector entries,
 * the picked list and the views in step. A typical case builds objects through the fixture f,
 * clicks a table row so that the project picks the object, sends a command through run() and then
 * compares. Message boxes do not wait for a user: the hook set in initTestCase() records them in
 * f->shown and returns an answer at once. init() only checks that the inventory is empty, so a
 * case depends on cleanup() having removed what the case before it built.
 */
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Project/SystemBuilds.h"

#include "Application/QelConstants.h"
#include "Graphics/QelCameraObject.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelTreeWidget.h"
#include "MainWindow/QelHomePageTools.h"
#include "Panels/QelPropertiesTab.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelMicrophone.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidgetItem>

#include <vtkActor.h>
#include <vtkRenderer.h>

namespace {

// How the user asks for the deletion.
enum class CommandDelete { BackspaceKey, DeleteKey, EditMenu, ModelViewKey };

} // namespace

// The test tables carry the command through QVariant, which needs the type registered. The macro
// specialises a Qt template and has to stand at global scope, hence after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(CommandDelete)

// The delete commands of the main window, built once for the program: the
// Delete and Backspace keys and Edit > Delete over what the inventory tables
// select, K-Microphones and their members, objects on locked layers, the
// layer tree's Delete button with its questions and refusals, and the
// commands without a project. Messages are answered through the hook; every
// case starts from an inventory holding nothing but "Layer 0".
class TestMainWindowDelete : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // Returned by the message hook for questions only. init() sets it back to Yes, so a case that
    // chooses No does not change the next one.
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    QelHomePage *window() const { return f->window.get(); }
    Ui_QelHomePage *ui() const { return f->ui(); }
    // Read from the fixture and not from window()->currentProject, which commandsWithoutAProject()
    // sets to null for a while.
    QelProject *project() const { return f->project; }
    QTableWidget *loudspeakers() const { return ui()->LoudSpeakerTable; }
    QTableWidget *microphones() const { return ui()->microPhonesTableWidget; }
    QTableWidget *processors() const { return ui()->SignalProcessorTable; }
    QTableWidget *geometry() const { return ui()->GeometryTable; }
    QelTreeWidget *tree() const { return window()->sideBarUi->treeWidget; }

    static QString nameOf(const QelLayer *layer) { return QString::fromStdString(layer->GetLayerName()); }

    // Flattens the recorded messages into strings that one QCOMPARE can check for text, number and
    // order. A question keeps its title, as in "question|Delete layer|...", a warning only its
    // text, as in "warning|Failed deleting layer 'Stray'", and another kind shows up as its
    // number.
    QStringList messages() const
    {
        QStringList texts;
        for (const QelShownMessage &message : f->shown) {
            const QString kind = message.kind == QEL_MESSAGE_QUESTION ? QStringLiteral("question|") + message.title
                                 : message.kind == QEL_MESSAGE_WARNING ? QStringLiteral("warning")
                                                                       : QString::number(message.kind);
            texts << kind + QLatin1Char('|') + message.text;
        }
        return texts;
    }

    // cleanup() does not empty the history, so the absolute count depends on the cases run before.
    // Compare it with a count taken earlier in the same case.
    int undoSteps() const { return project()->getActionExe()->GetActionHistory()->UndoList().size(); }

    // Looks up by identity and not by pointer, so it can be asked after the object is gone. The
    // caller has to fetch the identity before the deletion.
    bool inProject(const QString &id) const { return project()->GetObjectById(id) != nullptr; }

    // A system with its inventory row and selector entry as its insertion
    // leaves them, every cabinet fed by the processor.
    QelSystemObject *system(const QString &name, SystemKind kind, const QString &processor, QelLayer *layer = nullptr)
    {
        // The last argument grows with the rows already listed, 0.0 for the first system and 2.0
        // for the second, so two systems in one case do not get the same value.
        QelSystemObject *object = f->System(name, kind, layer, 2.0 * loudspeakers()->rowCount());
        project()->UpdateSystemObjectLayerGUID(object);
        // The processor is named on each cabinet, not on the system as a whole.
        for (QelSystemLoudSpeakerElement *cabinet : object->GetLsArray()->getLsSystemelement())
            cabinet->setProcessorName(processor);
        window()->UpdateLoudspeaker(name, KindTypeText(kind), true, InventoryTypeOf(kind));
        return object;
    }

    // Microphones on the layer made one K-Microphone by the project's
    // command (which lists it); its name.
    QString kMicrophone(const QList<QelSystemObject *> &members)
    {
        // The flag is true for the first member alone; the later calls add to the same picked
        // list, which is what CreateK_Microphone() works from.
        for (QelSystemObject *member : members)
            project()->AddToPickedList(member->GetObjectGUID(), member == members.first());
        // Zero is success. Otherwise the caller gets an empty name in place of a composite's.
        if (project()->CreateK_Microphone() != 0)
            return QString();
        // The members are unpicked again, so that the row a case clicks next decides alone what
        // the command deletes.
        project()->HighLightActors(false);
        project()->setPickedIdList({});
        // The name is put together from the counter as the command left it: with kMicrophoneCount
        // at 3 it is "K-Microphone 3". Nothing may create another K-Microphone between the command
        // and this line.
        return QStringLiteral("K-Microphone ") + QString::number(project()->kMicrophoneCount);
    }

    // An unregistered composite gives an empty list, which is how a case sees that the record is
    // gone. A null member gives an empty string and not a shorter list, so it cannot pass
    // unnoticed in a comparison.
    QStringList memberNames(const QString &composite) const
    {
        QStringList names;
        // value() with a default leaves the map as it is, where operator[] would add an entry for
        // an unknown name and spoil later contains() checks.
        if (const QelMicrophone *record = project()->kMicrophones.value(composite, nullptr)) {
            for (const QelSystemObject *member : record->kMicMembers)
                names << (member ? member->GetName() : QString());
        }
        return names;
    }

    // Sends a mouse click to the viewport, so the pick comes about through the window's own
    // handling of the table. A failing QVERIFY2 leaves only this helper, not the case, which is
    // why cases check the picked list afterwards where it matters.
    void click(QTableWidget *table, const QString &name)
    {
        QTableWidgetItem *item = table->item(InventoryWindow::RowOf(table, name), 0);
        QVERIFY2(item, qPrintable(name));
        // visualItemRect() is relative to the viewport, so for a row scrolled out of sight the
        // click would land outside it.
        table->scrollToItem(item);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
    }

    // Sends one delete command and returns when its handlers have run, so the caller can check the
    // result at once. Key events go to the widget named here, whichever widget has the focus.
    void run(CommandDelete command)
    {
        switch (command) {
        case CommandDelete::BackspaceKey:
            QTest::keyClick(window(), Qt::Key_Backspace);
            break;
        case CommandDelete::DeleteKey:
            QTest::keyClick(window(), Qt::Key_Delete);
            break;
        case CommandDelete::EditMenu:
            ui()->actionDelete->trigger();
            break;
        case CommandDelete::ModelViewKey:
            // The view's own key handler asks the window to delete.
            QTest::keyClick(InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST), Qt::Key_Backspace);
            break;
        }
    }

    // A user's click on the layer's name in the layer tree.
    void chooseLayerRow(QTreeWidgetItem *row)
    {
        // Takes x from the first header section, which stays right when the header is scrolled,
        // and y from the row, so the click falls on the name and not on another column.
        QVERIFY(row);
        tree()->scrollToItem(row);
        const int x = tree()->header()->sectionViewportPosition(0) + 10;
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, tree()->visualItemRect(row).center().y()));
        // The Delete button's click names no layer, so the case has to be sure that the right row
        // is current before pressing it.
        QCOMPARE(tree()->currentItem(), row);
    }

    // The questions are answered by the hook during the click, so the whole exchange is over when
    // this returns.
    void pressLayerDelete() { QTest::mouseClick(window()->sideBarUi->layersDeleteBtn, Qt::LeftButton); }

    // Puts the four actions into the opposite of the state that verifyActionsAfterDeletion()
    // expects. Without it the later check could pass on a state that was there before the command.
    void enableActionsThatDeletionDisables()
    {
        for (QAction *action : {ui()->actionConvert_to_Flown_LoudSpeaker_System,
                                ui()->actionConvert_to_individual_Loudspeakers, ui()->actionLoudSpeaker_Report})
            action->setEnabled(true);
        ui()->actionUndo->setEnabled(false);
    }

    // Counterpart of enableActionsThatDeletionDisables(), which has to run before the command for
    // these checks to prove a change.
    void verifyActionsAfterDeletion()
    {
        QVERIFY(ui()->actionUndo->isEnabled());
        QVERIFY(!ui()->actionConvert_to_Flown_LoudSpeaker_System->isEnabled());
        QVERIFY(!ui()->actionConvert_to_individual_Loudspeakers->isEnabled());
        QVERIFY(!ui()->actionLoudSpeaker_Report->isEnabled());
    }

private slots:
    void initTestCase()
    {
        // The window comes before the hook, because the hook writes into f->shown.
        f.reset(new InventoryWindow);
        // Questions get the answer the case chooses.
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            f->shown << message;
            // The member is read when the message appears, so a case may set it at any time before
            // its command. Messages that are not questions get Ok.
            return message.kind == QEL_MESSAGE_QUESTION ? answer : QMessageBox::Ok;
        });
    }

    void cleanupTestCase() { f.reset(); }

    // Checks the starting state and does not create it. What a case left behind shows up here, in
    // the case after it, and a failure here keeps that case from running. The one layer expected
    // is the first one. The message list is cleared last, so that messages from the previous
    // cleanup() are not counted.
    void init()
    {
        QCOMPARE(loudspeakers()->rowCount(), 0);
        QCOMPARE(microphones()->rowCount(), 0);
        QCOMPARE(processors()->rowCount(), 0);
        QCOMPARE(geometry()->rowCount(), 0);
        QCOMPARE(int(project()->layerManager->GetLayerList().size()), 1);
        answer = QMessageBox::Yes;
        f->shown.clear();
    }

    // Runs after a failed case too, so it assumes nothing about how far the case came. The order
    // matters: locks first, then K-Microphones, then objects, then the layers that held them, and
    // at the end the processors and leftover rows.
    void cleanup()
    {
        // The delete commands keep what lies on a locked layer, so the locks are lifted before
        // anything is removed.
        for (QelLayer *layer : project()->layerManager->GetLayerList()) {
            layer->SetLockLayer(false);
            window()->ToggleItemSelectionInInventory(nameOf(layer));
        }
        // The composites go before their members, since deleting a member can take its
        // K-Microphone along. keys() is a copy, so the map may shrink while the loop runs.
        for (const QString &composite : project()->kMicrophones.keys()) {
            window()->RemoveKmic(composite);
            project()->RemoveKMicrophone(composite);
        }
        for (QelLayer *layer : project()->layerManager->GetLayerList()) {
            for (QelObject *object : layer->GetObjectList())
                f->Delete(object);
        }
        // The first layer stays, because init() expects exactly one.
        for (QelLayer *layer : project()->layerManager->GetLayerList()) {
            if (nameOf(layer) != QLatin1String("Layer 0"))
                tree()->RemoveLayer(nameOf(layer));
        }
        // Again a copy of the keys, as the call in the loop takes entries out of the map.
        for (const QString &name : project()->processors.keys())
            window()->DeleteKOLSignalProcessorSelected(name);
        // Signals are blocked for each table while it is emptied, so that the loss of its
        // selection does not reach the window's handlers. The blocker ends with each round of the
        // loop. The selection mode is set as well, so that cases start with the same one.
        for (QTableWidget *table : {loudspeakers(), microphones(), processors(), geometry()}) {
            const QSignalBlocker blocked(table);
            table->setRowCount(0);
            table->setSelectionMode(QAbstractItemView::SingleSelection);
        }
        // Picks and the modified mark belong to the project, which outlives the case, and are put
        // back by hand.
        project()->setPickedIdList({});
        project()->isModified = false;
    }

    // ---------------------------------------------------------------- systems

    void deletingASystem_data()
    {
        // The command is a column of its own because the key and the menu do not give the same
        // result for each kind, as singleCountDrop shows.
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<CommandDelete>("command");
        // False for column arrays, whose processor has the array's own name and goes with it. The
        // other kinds use "Amp 1", which the system "Other" names too, so its row stays.
        QTest::addColumn<bool>("keepsProcessorRow");
        // How far singleCount falls: from 4, say, Backspace on a single loudspeaker leaves 3 and
        // Edit > Delete leaves 4.
        QTest::addColumn<int>("singleCountDrop");
        QTest::newRow("column array, Backspace") << SystemKind::Column << CommandDelete::BackspaceKey << false << 0;
        QTest::newRow("column array, Edit > Delete") << SystemKind::Column << CommandDelete::EditMenu << false << 0;
        QTest::newRow("column array, Backspace in a model view") << SystemKind::Column << CommandDelete::ModelViewKey << false
                                                                 << 0;
        QTest::newRow("flown array, Delete key") << SystemKind::Flown << CommandDelete::DeleteKey << true << 0;
        QTest::newRow("flown array, Edit > Delete") << SystemKind::Flown << CommandDelete::EditMenu << true << 0;
        // The key's unregistering hands the default name back.
        QTest::newRow("single loudspeaker, Backspace") << SystemKind::Single << CommandDelete::BackspaceKey << true << 1;
        QTest::newRow("single loudspeaker, Edit > Delete") << SystemKind::Single << CommandDelete::EditMenu << true << 0;
    }

    void deletingASystem()
    {
        QFETCH(SystemKind, kind);
        QFETCH(CommandDelete, command);
        QFETCH(bool, keepsProcessorRow);
        QFETCH(int, singleCountDrop);
        const QString name = QStringLiteral("Main");
        // For a column array both names are "Main"; a flown array or a single loudspeaker is fed
        // by "Amp 1". The processor is inserted before the system whose cabinets name it.
        const QString processor = kind == SystemKind::Column ? name : QStringLiteral("Amp 1");
        window()->onInsertSignalProcessor(
            kind == SystemKind::Column ? QelConst::PROCESSOR_KOL_64 : QelConst::PROCESSOR_ORBEL_408, processor);
        QelSystemObject *object = system(name, kind, processor);
        // The bystander: it has to survive the deletion in the table and in loudspeakerObjects.
        // For the flown kind it is also in the same record map as "Main".
        system(QStringLiteral("Other"), SystemKind::Flown, QStringLiteral("Amp 1"));
        // The map is chosen by the object's type, so it is fetched now, while the object can still
        // be asked. The contains() check makes sure that its later absence means something.
        QMap<QString, QelSystemLoudSpeakerArray *> *records =
            project()->SystemRecordMap(object->getSpeakerType(), object->getIsKOL());
        QVERIFY(records && records->contains(name));
        QVERIFY(InventoryWindow::Names(processors()).contains(processor));
        // Kept apart from the object, which cannot be asked after the deletion.
        const QString id = object->GetObjectGUID();
        // Raised by hand so that there is a count to give back; the value read on the next line is
        // the base for the comparison.
        ++project()->singleCount;
        const int singleCount = project()->singleCount;
        enableActionsThatDeletionDisables();
        // Taken after the set-up, so that only the deletion's own step makes the difference.
        const int steps = undoSteps();

        click(loudspeakers(), name);
        // The click alone has to have picked the system, and nothing else, or the command would be
        // tested on the wrong selection.
        QCOMPARE(project()->getPickedIdList(), QList<QString>{id});
        // Opened just before the command, so that canvas calls made while building and clicking
        // are not taken for the deletion's.
        CanvasCallLog calls;
        run(command);

        QVERIFY(!inProject(id));
        QCOMPARE(InventoryWindow::Names(loudspeakers()), QStringList{QStringLiteral("Other")});
        QVERIFY(!records->contains(name));
        QVERIFY(!project()->loudspeakerObjects.contains(name));
        QVERIFY(project()->loudspeakerObjects.contains(QStringLiteral("Other")));
        // An index of -1 means that the selector no longer lists the name.
        QCOMPARE(project()->getInventoryRecorder()->GetComboBoxIndexOfInventory(name, InventoryTypeOf(kind)), -1);
        QCOMPARE(InventoryWindow::Names(processors()).contains(processor), keepsProcessorRow);
        QCOMPARE(project()->processors.contains(processor), keepsProcessorRow);
        QCOMPARE(project()->singleCount, singleCount - singleCountDrop);
        // A loudspeaker took part in every result: the whole map goes.
        QVERIFY2(calls.take().contains(QStringLiteral("ClearPressureMap(true)")), "whole pressure map cleared");
        // An identity left in the picked list would name an object that is gone.
        QVERIFY(project()->getPickedIdList().isEmpty());
        verifyActionsAfterDeletion();
        // One step brings the system back.
        QCOMPARE(undoSteps(), steps + 1);
    }

    // What lies on a locked layer stays where it is, registered, and the
    // geometry row still selected is the selection again.
    void lockedLayerKeepsWhatLiesOnIt_data()
    {
        // Chooses between a flown array "Main" in the loudspeaker table and a cuboid "Stage" in
        // the geometry table.
        QTest::addColumn<bool>("loudspeaker");
        QTest::addColumn<CommandDelete>("command");
        QTest::newRow("system, Backspace") << true << CommandDelete::BackspaceKey;
        QTest::newRow("system, Edit > Delete") << true << CommandDelete::EditMenu;
        QTest::newRow("venue object, Delete key") << false << CommandDelete::DeleteKey;
        QTest::newRow("venue object, Edit > Delete") << false << CommandDelete::EditMenu;
        QTest::newRow("venue object, Backspace in a model view") << false << CommandDelete::ModelViewKey;
    }

    void lockedLayerKeepsWhatLiesOnIt()
    {
        QFETCH(bool, loudspeaker);
        QFETCH(CommandDelete, command);
        QelLayer *locked = f->NewLayer();
        const QString name = loudspeaker ? QStringLiteral("Main") : QStringLiteral("Stage");
        QelObject *object = loudspeaker ? static_cast<QelObject *>(system(name, SystemKind::Flown, QString(), locked))
                                        : f->Venue(QEL_CUBOID, name, locked);
        QTableWidget *table = loudspeaker ? loudspeakers() : geometry();
        click(table, name);
        QCOMPARE(project()->getPickedIdList(), QList<QString>{object->GetObjectGUID()});
        // Locked only after the click, so that the object is already picked when the command comes
        // and the refusal has to come from the command itself.
        locked->SetLockLayer(true);

        run(command);

        // Asked of the layer and compared by pointer: the same object has to be on the same layer
        // still, not a copy put back.
        QCOMPARE(locked->GetObjectWithId(object->GetObjectGUID()), object);
        QCOMPARE(InventoryWindow::Names(table), QStringList{name});
        if (loudspeaker) {
            QVERIFY(project()->flownArrays.contains(name));
            QCOMPARE(project()->loudspeakerObjects.value(name), object);
        } else {
            QCOMPARE(project()->geometryObjects.value(name), object);
            // After the key the row the table still selects is picked again.
            QCOMPARE(project()->getPickedIdList(), command == CommandDelete::EditMenu ? QList<QString>()
                                                                                : QList<QString>{object->GetObjectGUID()});
        }
    }

    // ---------------------------------------------------------------- microphones

    void deletingAMicrophone()
    {
        QelSystemObject *foh = f->Microphone(QStringLiteral("FOH"));
        f->Microphone(QStringLiteral("Stage"), nullptr, 2.0);
        // The identity is read before the key press, as foh may not be used afterwards.
        const QString id = foh->GetObjectGUID();
        click(microphones(), QStringLiteral("FOH"));
        QTest::keyClick(window(), Qt::Key_Backspace);
        QVERIFY(!inProject(id));
        QCOMPARE(InventoryWindow::Names(microphones()), QStringList{QStringLiteral("Stage")});
        // A microphone is registered three times, in microphones, in microphoneObjects and in the
        // microphoneNames list, and has to leave them together. Comparing the whole name list also
        // shows a duplicate.
        QVERIFY(!project()->microphones.contains(QStringLiteral("FOH")));
        QVERIFY(!project()->microphoneObjects.contains(QStringLiteral("FOH")));
        QCOMPARE(project()->microphoneNames, QStringList{QStringLiteral("Stage")});
    }

    // A K-Microphone needs two members: one of two going takes it along,
    // one of three leaves it with the other two.
    void deletingAMemberOfAKMicrophone_data()
    {
        // The number of microphones put into the composite; "Mic 1" is the one deleted. The checks
        // turn on members > 2, which says whether two or more remain.
        QTest::addColumn<int>("members");
        QTest::addColumn<CommandDelete>("command");
        QTest::newRow("one of two, Backspace") << 2 << CommandDelete::BackspaceKey;
        QTest::newRow("one of two, Edit > Delete") << 2 << CommandDelete::EditMenu;
        QTest::newRow("one of three, Delete key") << 3 << CommandDelete::DeleteKey;
        QTest::newRow("one of three, Edit > Delete") << 3 << CommandDelete::EditMenu;
    }

    void deletingAMemberOfAKMicrophone()
    {
        QFETCH(int, members);
        QFETCH(CommandDelete, command);
        QelLayer *layer = f->NewLayer();
        QList<QelSystemObject *> mics;
        QStringList names;
        // Gives "Mic 1" at 2.0, "Mic 2" at 4.0 and, with three members, "Mic 3" at 6.0.
        for (int i = 1; i <= members; ++i) {
            names << QStringLiteral("Mic %1").arg(i);
            mics << f->Microphone(names.last(), layer, 2.0 * i);
        }
        const QString composite = kMicrophone(mics);
        QVERIFY(InventoryWindow::Names(microphones()).contains(composite));

        // The deleted microphone's record goes: its identity is kept for the check.
        const QString firstIdentity = mics.first()->GetObjectGUID();
        click(microphones(), QStringLiteral("Mic 1"));
        run(command);

        QVERIFY(!inProject(firstIdentity));
        // For two members this is just "Mic 2", for three it is "Mic 2" and "Mic 3".
        const QStringList rest = names.mid(1);
        QCOMPARE(memberNames(composite), members > 2 ? rest : QStringList());
        QCOMPARE(project()->kMicrophones.contains(composite), members > 2);
        QCOMPARE(project()->microphones.contains(composite), members > 2);
        // The composite was made last and so stands behind the microphones: "Mic 2", "Mic 3", then
        // the K-Microphone. With two members only "Mic 2" is left.
        QCOMPARE(project()->microphoneNames, members > 2 ? rest + QStringList{composite} : rest);
        QCOMPARE(InventoryWindow::Names(microphones()), members > 2 ? rest + QStringList{composite} : rest);
        // Only whether the selector lists the composite matters, not where, so the index is
        // reduced to a yes or no.
        QCOMPARE(project()->getInventoryRecorder()->GetComboBoxIndexOfInventory(composite,
                                                                                  QEL_INVENTORY_TYPE_MICROPHONE)
                     >= 0,
                 members > 2);
        // A microphone no longer standing for a K-Microphone says so.
        QCOMPARE(project()->microphones.value(QStringLiteral("Mic 2"))->belongsToKMic, members > 2);
    }

    // Choosing a K-Microphone's row picks its members; deleting it deletes
    // the K-Microphone alone, and Undo brings it back.
    void deletingAKMicrophone_data()
    {
        QTest::addColumn<CommandDelete>("command");
        QTest::newRow("Backspace") << CommandDelete::BackspaceKey;
        QTest::newRow("Edit > Delete") << CommandDelete::EditMenu;
    }

    void deletingAKMicrophone()
    {
        QFETCH(CommandDelete, command);
        QelLayer *layer = f->NewLayer();
        QList<QelSystemObject *> mics = {f->Microphone(QStringLiteral("Mic A"), layer, 2.0),
                                         f->Microphone(QStringLiteral("Mic B"), layer, 4.0)};
        const QString composite = kMicrophone(mics);
        click(microphones(), composite);
        // The one row stands for both members in the picked list. The command therefore sees two
        // picked microphones and still has to leave them in the project.
        QCOMPARE(project()->getPickedIdList().size(), 2);
        enableActionsThatDeletionDisables();

        run(command);

        QVERIFY(!project()->kMicrophones.contains(composite));
        QVERIFY(!project()->microphones.contains(composite));
        QVERIFY(!project()->microphoneNames.contains(composite));
        QCOMPARE(InventoryWindow::Names(microphones()), (QStringList{QStringLiteral("Mic A"), QStringLiteral("Mic B")}));
        // The members are the same objects as before, still registered under their names, but
        // their records no longer claim to belong to a composite.
        for (QelSystemObject *mic : mics) {
            QVERIFY(inProject(mic->GetObjectGUID()));
            QCOMPARE(project()->microphoneObjects.value(mic->GetName()), mic);
            QVERIFY(!project()->microphones.value(mic->GetName())->belongsToKMic);
        }
        verifyActionsAfterDeletion();

        QVERIFY(project()->Undo());
        // Undo has to restore the record with both members in their old order, not merely the row.
        QCOMPARE(memberNames(composite), (QStringList{QStringLiteral("Mic A"), QStringLiteral("Mic B")}));
        QVERIFY(InventoryWindow::Names(microphones()).contains(composite));
        // Redo takes it out of the inventory again through the hub.
        QVERIFY(project()->Redo());
        QVERIFY(!project()->kMicrophones.contains(composite));
        QCOMPARE(InventoryWindow::Names(microphones()), (QStringList{QStringLiteral("Mic A"), QStringLiteral("Mic B")}));
    }

    // While a project is replaced the rows go and its registers stay: the
    // project goes with them.
    void kMicrophoneRegistersStayWhileAProjectChanges()
    {
        QelLayer *layer = f->NewLayer();
        QList<QelSystemObject *> mics = {f->Microphone(QStringLiteral("Mic A"), layer, 2.0),
                                         f->Microphone(QStringLiteral("Mic B"), layer, 4.0)};
        const QString composite = kMicrophone(mics);
        // The flag is raised only around the removal of the member's actor, which is what sets the
        // clearing of the rows going. It is down again before the checks and before cleanup().
        window()->projectChanging = true;
        InventoryWindow::Canvases()->RemoveActor(mics.first()->GetActor());
        window()->projectChanging = false;

        QVERIFY(!InventoryWindow::Names(microphones()).contains(composite));
        QCOMPARE(project()->getInventoryRecorder()->GetComboBoxIndexOfInventory(composite,
                                                                                  QEL_INVENTORY_TYPE_MICROPHONE),
                 -1);
        // Both members are still named although the actor of "Mic A" was removed, so the record
        // itself was not touched.
        QCOMPARE(memberNames(composite), (QStringList{QStringLiteral("Mic A"), QStringLiteral("Mic B")}));
        QVERIFY(project()->microphones.contains(composite));
        QVERIFY(project()->microphoneNames.contains(composite));
        // The change over, the old project's entries would go with it.
        project()->microphoneObjects.remove(QStringLiteral("Mic A"));
        project()->microphones.remove(QStringLiteral("Mic A"));
        project()->microphoneNames.removeAll(QStringLiteral("Mic A"));
    }

    // ---------------------------------------------------------------- pointers

    // A view or tool still naming the deleted object would act on freed memory.
    void noViewKeepsADeletedObject()
    {
        QelObject *box = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        click(geometry(), QStringLiteral("Stage"));
        // What the tools panel does when an object is chosen for a tool.
        window()->selectedObjectFromTable();
        QelModelSpaceView *first = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        // Both pointers have to be set before the key press, or finding them null afterwards would
        // prove nothing.
        QCOMPARE(first->getSelectedObject(), box);
        QCOMPARE(window()->toolsController->getCurrentObj(), box);
        CanvasCallLog calls;

        QTest::keyClick(window(), Qt::Key_Backspace);

        QVERIFY(InventoryWindow::Names(geometry()).isEmpty());
        QVERIFY(!project()->geometryObjects.contains(QStringLiteral("Stage")));
        // The checks compare pointers only; box is not dereferenced after the deletion.
        QCOMPARE(first->getSelectedObject(), nullptr);
        QCOMPARE(window()->toolsController->getCurrentObj(), nullptr);
        QCOMPARE(window()->propertiesTab->getObjSelected(), nullptr);
        // A venue object without a listening surface leaves the map alone.
        QVERIFY(!calls.take().contains(QStringLiteral("ClearPressureMap(true)")));
    }

    // Deleting takes the picked objects out of the views; a saved view's
    // camera marker is not one of them.
    void savedViewMarkersStay()
    {
        QelViewport *camera =
            project()->viewManager->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
        // Cleared before InsertNewView(), so that the canvases receive the camera as a saved view.
        camera->isStandardView = false;
        InventoryWindow::Canvases()->InsertNewView(camera);
        const QelCameraObject *marker = camera->GetViewMarker();
        QVERIFY(marker);
        const QList<vtkActor *> actors = marker->GetCameraActorList();
        // One actor for each of the four canvases. The loop below relies on this count when it
        // asks for actors.at(k) with k from 0 to 3.
        QCOMPARE(actors.size(), 4);
        f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        click(geometry(), QStringLiteral("Stage"));

        QTest::keyClick(window(), Qt::Key_Backspace);

        QVERIFY(InventoryWindow::Names(geometry()).isEmpty());
        for (int k = 0; k < 4; ++k) {
            // Actor k belongs to the view at position k, so each view is asked for its own marker
            // and not for just one of them.
            QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION(k));
            QVERIFY2(view->GetCurrentRenderer()->HasViewProp(actors.at(k)), qPrintable(QString::number(k)));
        }
        // cleanup() does not deal with saved views, so the case removes its own.
        InventoryWindow::Canvases()->DeleteViewport(camera->cameraViewId);
    }

    // ---------------------------------------------------------------- layers

    void deletingALayer_data()
    {
        // The kind decides how the layer and the tree are prepared, yes how a question is
        // answered, expected which messages appear and in which order, and removed whether the
        // layer is gone at the end.
        QTest::addColumn<QString>("layerKind");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("removed");
        const QString shortQuestion = QStringLiteral("question|Delete layer|Do you really want to delete the layer?");
        const QString longQuestion = QStringLiteral("question|Delete layer|Object(s) which are lying on the layer will "
                                                    "also be deleted.\nDo you really want to delete the layer?");
        // %1 stands for the layer's name.
        QTest::newRow("default layer") << "default" << true << QStringList{"warning|Cannot delete '%1'."} << false;
        QTest::newRow("empty, Yes") << "empty" << true << QStringList{shortQuestion} << true;
        QTest::newRow("empty, No") << "empty" << false << QStringList{shortQuestion} << false;
        QTest::newRow("holding objects, Yes") << "holding" << true << QStringList{longQuestion} << true;
        QTest::newRow("holding objects, No") << "holding" << false << QStringList{longQuestion} << false;
        // The question comes before the refusal: the user says Yes and only then learns that the
        // layer is locked, so two messages are expected.
        QTest::newRow("locked") << "locked" << true
                                << QStringList{longQuestion,
                                               "warning|Cannot delete locked layer '%1'. Unlock it before deleting"}
                                << false;
        QTest::newRow("no such layer") << "ghost" << true
                                       << QStringList{shortQuestion, "warning|Failed deleting layer '%1'"} << false;
        QTest::newRow("no other layer") << "alone" << true
                                        << QStringList{shortQuestion, "warning|'%1' cannot be deleted"} << false;
    }

    void deletingALayer()
    {
        QFETCH(QString, layerKind);
        QFETCH(bool, yes);
        QFETCH(QStringList, expected);
        QFETCH(bool, removed);
        answer = yes ? QMessageBox::Yes : QMessageBox::No;
        QelLayer *layer = layerKind == QLatin1String("default") ? f->FirstLayer() : f->NewLayer();
        QString name = nameOf(layer);
        // Stays empty for the kinds that put nothing on the layer, and the object checks further
        // down are then skipped.
        QStringList ids;
        // One object for each of three inventory tables, so that a removed layer has to clear the
        // loudspeaker, microphone and geometry rows alike.
        if (layerKind == QLatin1String("holding") || layerKind == QLatin1String("locked")) {
            ids << system(QStringLiteral("Main"), SystemKind::Flown, QString(), layer)->GetObjectGUID()
                << f->Microphone(QStringLiteral("FOH"), layer, 3.0)->GetObjectGUID()
                << f->Venue(QEL_CUBOID, QStringLiteral("Stage"), layer)->GetObjectGUID();
        }
        if (layerKind == QLatin1String("locked"))
            layer->SetLockLayer(true);
        QTreeWidgetItem *row = layer->GetTreeWidgetItem();
        // The tree owns the row while it holds it; takeTopLevelItem() below hands it back to this
        // pointer.
        std::unique_ptr<QTreeWidgetItem> ghost;
        // The first layer's row while it is out of the tree, otherwise null. The project keeps
        // both layers; only the tree is reduced to one row.
        QTreeWidgetItem *firstRow = nullptr;
        if (layerKind == QLatin1String("ghost")) {
            // A row whose layer is gone: the tree names no layer of the project.
            name = QStringLiteral("Stray");
            ghost.reset(new QTreeWidgetItem(QStringList{name}));
            tree()->addTopLevelItem(ghost.get());
            row = ghost.get();
        } else if (layerKind == QLatin1String("alone")) {
            // The layer's row is the tree's only one.
            firstRow = tree()->takeTopLevelItem(tree()->indexOfTopLevelItem(f->FirstLayer()->GetTreeWidgetItem()));
        }
        chooseLayerRow(row);
        // Building the case may have marked the project, so the mark is cleared here and a later
        // true can only come from the button.
        project()->isModified = false;
        CanvasCallLog calls;

        pressLayerDelete();

        // The tree is repaired before the first comparison, because a failing QCOMPARE leaves the
        // function at once and later cases need the first layer's row.
        if (firstRow)
            tree()->insertTopLevelItem(0, firstRow);
        if (ghost)
            tree()->takeTopLevelItem(tree()->indexOfTopLevelItem(ghost.get()));
        QStringList shown;
        // Only texts with a place marker go through arg(), which warns at run time when there is
        // none. For the stray row, "warning|Failed deleting layer '%1'" becomes "warning|Failed
        // deleting layer 'Stray'".
        for (const QString &text : expected)
            shown << (text.contains(QLatin1String("%1")) ? text.arg(name) : text);
        QCOMPARE(messages(), shown);
        // Looked up by name, since the layer pointer may not be used once the layer is removed.
        const bool layerNamed = project()->layerManager->GetLayerWithName(name.toStdString()) != nullptr;
        // The stray row never had a layer, so its name is not found although nothing was removed.
        // For "empty, No" removed is false and the layer is still found.
        QCOMPARE(layerNamed, !removed && layerKind != QLatin1String("ghost"));
        // A refused or declined deletion must not mark the project as changed.
        QCOMPARE(project()->isModified, removed);
        // The objects share the layer's fate: either they are all gone or they are all still
        // there.
        for (const QString &id : ids)
            QCOMPARE(inProject(id), !removed);
        if (!ids.isEmpty()) {
            QCOMPARE(InventoryWindow::Names(loudspeakers()).contains(QStringLiteral("Main")), !removed);
            QCOMPARE(InventoryWindow::Names(microphones()).contains(QStringLiteral("FOH")), !removed);
            QCOMPARE(InventoryWindow::Names(geometry()).contains(QStringLiteral("Stage")), !removed);
            QCOMPARE(project()->flownArrays.contains(QStringLiteral("Main")), !removed);
            QCOMPARE(project()->microphones.contains(QStringLiteral("FOH")), !removed);
            // A system lay on the removed layer: the whole map goes.
            QCOMPARE(calls.take().contains(QStringLiteral("ClearPressureMap(true)")), removed);
        }
        // After a removal another row has to be current. The old row is compared by address only,
        // as it may no longer exist.
        if (removed)
            QVERIFY(tree()->currentItem() && tree()->currentItem() != row);
    }

    // ---------------------------------------------------------------- no project

    // Many objects picked in the views and deleted at once: their rows go
    // together, the rows of the others stay in their order, each with its
    // own object's switches; Undo brings every row back with its object's.
    void deletingManyPickedObjectsKeepsTheOthersRows()
    {
        QList<QelObject *> objects;
        for (const char *name : {"Riser", "Stage", "Stairs", "Tower", "Wing", "Truss"})
            objects << f->Venue(QEL_CUBOID, QLatin1String(name));
        // "Stairs", "Tower" and "Truss" are picked.
        const QList<QelObject *> picked = {objects[2], objects[3], objects[5]};
        // The picks are rows 2, 3 and 5 of six. Taking out row 2 moves row 3 up to 2 and row 5 to
        // 4, so a removal that went by the old row numbers would hit the wrong objects.
        for (QelObject *object : picked)
            project()->AddToPickedList(object->GetObjectGUID(), object == picked.first());
        project()->HighLightActors(true);
        // Reads the identity held by the box in column 1 and not the name in column 0, so that a
        // box left on another object's row is noticed.
        const auto rowIds = [this] {
            QStringList ids;
            for (int row = 0; row < geometry()->rowCount(); ++row) {
                ids << QelInventoryBoxes::ObjectId(QelInventoryBoxes::At(geometry(), row, 1));
            }
            return ids;
        };
        // Rows stand in the order of insertion, so allIds[i] belongs to objects[i]. The later
        // checks use these strings for the deleted objects in place of their pointers.
        const QStringList allIds = rowIds();

        QCOMPARE(allIds.size(), objects.size());
        ui()->actionDelete->trigger();

        QCOMPARE(InventoryWindow::Names(geometry()), (QStringList{"Riser", "Stage", "Wing"}));
        // Objects 0, 1 and 4 remain, in that order, which matches the names "Riser", "Stage" and
        // "Wing" above.
        QCOMPARE(rowIds(), (QStringList{objects[0]->GetObjectGUID(), objects[1]->GetObjectGUID(),
                                        objects[4]->GetObjectGUID()}));
        for (int i : {2, 3, 5})
            QVERIFY(!inProject(allIds[i]));

        // One Undo has to bring back the three objects together, as one command deleted them.
        ui()->actionUndo->trigger();
        QCOMPARE(geometry()->rowCount(), 6);
        QStringList names = InventoryWindow::Names(geometry());
        // Sorted, because the place at which Undo puts a row back is not part of the check.
        names.sort();
        QCOMPARE(names, (QStringList{"Riser", "Stage", "Stairs", "Tower", "Truss", "Wing"}));
        QStringList ids = rowIds(), expected = allIds;
        ids.sort();
        expected.sort();
        QCOMPARE(ids, expected);
        // Each row's switches carry the object of its name.
        for (int row = 0; row < geometry()->rowCount(); ++row) {
            // Sorting the names and the identities apart loses which belongs to which. Here each
            // row's identity is followed to its object, whose name has to be the text of that same
            // row.
            const QelObject *object = project()->GetObjectById(rowIds()[row]);
            QVERIFY(object);
            QCOMPARE(geometry()->item(row, 0)->text(), object->GetName());
        }
    }

    void commandsWithoutAProject()
    {
        QelLayer *layer = f->NewLayer();
        chooseLayerRow(layer->GetTreeWidgetItem());
        // Kept so that the window can be given its project back before the checks.
        QelProject *active = project();
        window()->currentProject = nullptr;
        enableActionsThatDeletionDisables();
        ui()->actionDelete->trigger();
        // The states are stored and not checked on the spot: a failing QVERIFY would return while
        // currentProject is still null. They are read before the key press, so they show what the
        // menu command did.
        const bool undoEnabled = ui()->actionUndo->isEnabled();
        const bool anyDisabledEnabled = ui()->actionConvert_to_Flown_LoudSpeaker_System->isEnabled()
                                        || ui()->actionConvert_to_individual_Loudspeakers->isEnabled()
                                        || ui()->actionLoudSpeaker_Report->isEnabled();
        // The key does nothing without a project, and the layer is refused.
        QTest::keyClick(window(), Qt::Key_Backspace);
        pressLayerDelete();
        window()->currentProject = active;

        // Edit > Delete switches the four actions even without a project.
        QVERIFY(undoEnabled);
        QVERIFY(!anyDisabledEnabled);
        // Exactly one message, from the layer button: neither the menu command nor the key may say
        // anything.
        QCOMPARE(messages(), QStringList{QStringLiteral("warning|Cannot delete '") + nameOf(layer) + "'."});
        QVERIFY(project()->layerManager->GetLayerWithName(layer->GetLayerName()));
    }
};

// Creates the QApplication and runs the slots on one instance of the class. As the Q_OBJECT class
// is defined in a .cpp file, its moc output has to be included after it.
QTEST_MAIN(TestMainWindowDelete)
#include "tst_main_window_delete.moc"
