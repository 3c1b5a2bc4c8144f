// The Insert Microphone window driven as a user drives it, from the main
// window's Insert menu and a model view's context menu: the proposed name,
// the layer list, the position in the display unit, the checks at opening
// and at Insert, the keys, Revert, and the live preview that follows the
// fields and the layer and leaves nothing behind in the project or a saved
// file. Every box is answered through the message hook.
#include "tests/Insert/InsertWindowsFixture.h"
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Dialogs/QelMicrophoneInsert.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Graphics/QelActor.h"
#include "Project/QelProjectZipCreator.h"
#include "Systems/QelMicrophone.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <memory>

namespace {

const char kMicInsertNameTaken[] = "Microphone name is already exists.";
const char kMicInsertNameEmpty[] = "Microphone name cannot be empty.! or At least one layer should be unlocked!";

} // namespace

class TestMicrophoneInsert : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // The reply the hook gives to questions (the hidden-layer question).
    QMessageBox::StandardButton questionReply = QMessageBox::Yes;
    // The distance unit, the venue limits and the insert points as the
    // window was built.
    QStringList processAsBuilt;

    QStringList insertPositions() const
    {
        QStringList lines;
        const char *kinds[2] = {"loudspeaker", "microphone"};
        for (int kind = 0; kind < 2; ++kind) {
            const double *point = f->window->insertPosition[kind];
            lines << QStringLiteral("insert-point %1 %2 %3 %4").arg(QLatin1String(kinds[kind])).arg(point[0]).arg(point[1]).arg(point[2]);
        }
        return lines;
    }

    QelMicrophoneInsert *insertWindow() const { return f->window->MicrophoneInsertWindow(); }
    QelProject *project() const { return f->project; }
    template <typename T>
    T *widget(const char *name) const
    {
        T *found = insertWindow()->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }
    QLineEdit *nameField() const { return widget<QLineEdit>("microphoneLbl"); }
    QelCustomComboBox *layerBox() const { return widget<QelCustomComboBox>("layersComboBox"); }
    QelCustomDoubleSpinBox *field(int axis) const
    {
        const char *names[3] = {"xValue", "yValue", "zValue"};
        return widget<QelCustomDoubleSpinBox>(names[axis]);
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const QelShownMessage &message : f->shown)
            texts << message.text;
        return texts;
    }
    int undoCount() const { return project()->getActionExe()->GetActionHistory()->UndoList().size(); }

    // The answers of the hook: questions as the case says, Ok otherwise.
    void answerQuestionsWith(QMessageBox::StandardButton reply)
    {
        questionReply = reply;
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            f->shown << message;
            return message.kind == QEL_MESSAGE_QUESTION ? questionReply : QMessageBox::Ok;
        });
    }

    // The keyboard goes to the window, as it does for a user's, once the
    // window a case before closed has lost the focus (the window is made by
    // its first opening).
    bool openFromMenu()
    {
        const QWidget *closed = f->window->microphoneInsert;
        if (closed && !InsertWindowFocus::AwaitFocusLeaves(closed, f->window.get()))
            return false;
        f->ui()->actionMicrophone->trigger();
        QApplication::processEvents();
        return InsertWindowFocus::AwaitKeyboard(insertWindow());
    }
    // What a user types into a field: everything selected, the text, and
    // the field left with Tab (Z by a click elsewhere).
    void typeInto(QWidget *edit, const QString &text)
    {
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(edit, Qt::MouseFocusReason));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    void typePosition(int axis, const QString &text)
    {
        QelCustomDoubleSpinBox *box = field(axis);
        typeInto(box, text);
        // Leaving the field commits it.
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(nameField(), Qt::MouseFocusReason));
        QApplication::processEvents();
    }
    void clickInsert() { QTest::mouseClick(widget<QPushButton>("insertButton"), Qt::LeftButton); }
    void chooseLayer(const QString &name)
    {
        const int index = layerBox()->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        layerBox()->setCurrentIndex(index);
        QApplication::processEvents();
    }

    // No trace of the preview in the project.
    void checkNoPreviewLeft()
    {
        const QString preview = QelMicrophoneInsert::PreviewName();
        QVERIFY(!project()->microphones.contains(preview));
        QVERIFY(!project()->microphoneNames.contains(preview));
        QVERIFY(!project()->microphoneObjects.contains(preview));
        QVERIFY(!project()->GetMicObjectPreview());
        for (QelLayer *layer : project()->layerManager->GetLayerList()) {
            for (QelObject *object : layer->GetObjectList())
                QVERIFY(object->GetName() != preview);
        }
    }
    QelSystemObject *inserted(const QString &name) const
    {
        return QelSystemObject::FromObject(project()->microphoneObjects.value(name, nullptr));
    }
    QelLayer *makeLayer(const std::string &name)
    {
        QelLayer *layer = f->NewLayer();
        project()->layerManager->ChangeLayerName(layer, name);
        return layer;
    }

private slots:
    // One main window for the program. Every case starts where a freshly
    // built one starts it (InventoryWindow::StartNextCase), with no Insert
    // Microphone window yet: the one a case used goes as the main window
    // lets it go, and the window's accessor makes and wires a new one at
    // its next use. The points the views last handed over for an insert,
    // the distance unit and the venue limits as at the start.
    void initTestCase()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, InsertWindowsState::kStartingDistanceUnit);
        f.reset(new InventoryWindow);
        QVERIFY(!f->window->microphoneInsert);
        processAsBuilt = InsertWindowsState::ProcessState() << insertPositions();
    }
    void cleanupTestCase()
    {
        f.reset();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, InsertWindowsState::kStartingDistanceUnit);
    }
    void init()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, InsertWindowsState::kStartingDistanceUnit);
        QelHomePage *window = f->window.get();
        // Closed first, so that its preview leaves the case's project.
        if (window->microphoneInsert) {
            window->microphoneInsert->close();
            delete window->microphoneInsert;
            window->microphoneInsert = nullptr;
        }
        for (bool forMicrophone : {false, true}) {
            double x = 0.0, y = 0.0, z = 0.0;
            window->SetLoudSpeakerPosition(x, y, z, forMicrophone);
        }
        f->StartNextCase();
        answerQuestionsWith(QMessageBox::Yes);
        const QStringList differences =
            WindowStartingState::Differences(processAsBuilt, InsertWindowsState::ProcessState() << insertPositions());
        for (const QString &line : differences)
            qWarning("not as built: %s", qPrintable(line));
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    }

    // Choosing another layer recolours the preview at once (its actors, and
    // the pixels of the preview view), Revert to the first layer recolours
    // it back.
    void previewTakesTheLayerColour()
    {
        QelLayer *red = makeLayer("Red");
        QelLayer *first = f->FirstLayer();
        red->SetLayerColor(1.0, 0.0, 0.0, 1.0);
        first->SetLayerColor(0.0, 1.0, 0.0, 1.0);
        project()->layerManager->SetCurrentLayer(first);
        QVERIFY(openFromMenu());
        QelModelSpaceView *view = insertWindow()->PreviewView();
        QVERIFY(view);
        // The most red and the most green of the view's pixels.
        const auto counts = [view]() {
            view->renderWindow()->Render();
            const QImage image = view->grabFramebuffer();
            int reds = 0, greens = 0;
            for (int y = 0; y < image.height(); y += 2) {
                for (int x = 0; x < image.width(); x += 2) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.red() > 120 && c.red() > 2 * c.green() + 20 && c.red() > 2 * c.blue() + 20)
                        ++reds;
                    if (c.green() > 120 && c.green() > 2 * c.red() + 20 && c.green() > 2 * c.blue() + 20)
                        ++greens;
                }
            }
            return qMakePair(reds, greens);
        };
        const auto onFirst = counts();
        QelSystemObject *preview = project()->GetMicObjectPreview();
        QVERIFY(preview);
        // Every drawn actor of the preview takes the chosen layer's colour.
        const auto actorsColoured = [preview](double r, double g, double b) {
            int coloured = 0;
            for (vtkActor *actor : preview->GetViewPort1ActorList()) {
                if (QelActor *drawn = QelActor::SafeDownCast(actor)) {
                    const double *c = drawn->GetProperty()->GetColor();
                    if (c[0] != r || c[1] != g || c[2] != b)
                        return -1;
                    ++coloured;
                }
            }
            return coloured;
        };
        chooseLayer(QStringLiteral("Red"));
        const auto onRed = counts();
        QVERIFY(actorsColoured(1.0, 0.0, 0.0) > 0);
        if (!qEnvironmentVariableIsEmpty("KELD_MIC_INSERT_SHOT"))
            insertWindow()->grab().save(qEnvironmentVariable("KELD_MIC_INSERT_SHOT") + QStringLiteral(".red.png"));
        QVERIFY2(onRed.first > 50 && onRed.first > 4 * onFirst.first,
                 qPrintable(QStringLiteral("red %1 -> %2").arg(onFirst.first).arg(onRed.first)));
        QVERIFY2(onFirst.second > 50 && onFirst.second > 4 * onRed.second,
                 qPrintable(QStringLiteral("green %1 -> %2").arg(onFirst.second).arg(onRed.second)));
        QTest::mouseClick(widget<QPushButton>("revertButton"), Qt::LeftButton);
        const auto reverted = counts();
        QVERIFY(actorsColoured(0.0, 1.0, 0.0) > 0);
        QVERIFY2(reverted.second > 50 && reverted.first < onRed.first / 4,
                 qPrintable(QStringLiteral("after revert red %1 green %2").arg(reverted.first).arg(reverted.second)));
        insertWindow()->close();
    }

    // The shared view may draw a grid of its own (one made while a project
    // existed makes it): spanning the venue, it is far larger than the
    // microphone. The camera is fitted to the microphone all the same, which
    // then fills a good part of the preview rather than a pixel or two.
    void previewFitsTheMicrophoneNotTheGrid()
    {
        // Magenta: none of the grid's lines and axes has it.
        QelLayer *magenta = makeLayer("Magenta");
        magenta->SetLayerColor(1.0, 0.0, 1.0, 1.0);
        project()->layerManager->SetCurrentLayer(f->FirstLayer());
        QelModelSpaceView *view = InventoryWindow::Canvases()->previewForFlownInsert;
        QVERIFY(view->InitializeCanvas(QEL_CANVAS_POSITION_FIRST));
        QVERIFY(openFromMenu());
        QCOMPARE(insertWindow()->PreviewView(), view);
        chooseLayer(QStringLiteral("Magenta"));
        QTest::qWait(20);
        // The grid is drawn beside the microphone, tens of metres across.
        double shown[6];
        view->GetCurrentRenderer()->ComputeVisiblePropBounds(shown);
        QVERIFY2(shown[1] - shown[0] > 20.0, qPrintable(QString::number(shown[1] - shown[0])));
        view->renderWindow()->Render();
        const QImage image = view->grabFramebuffer();
        if (!qEnvironmentVariableIsEmpty("KELD_MIC_INSERT_SHOT"))
            insertWindow()->grab().save(qEnvironmentVariable("KELD_MIC_INSERT_SHOT") + QStringLiteral(".grid.png"));
        int magentas = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 120 && c.blue() > 120 && 2 * c.green() + 20 < std::min(c.red(), c.blue()))
                    ++magentas;
            }
        }
        // A twentieth of the preview at least.
        const int pixels = image.width() * image.height();
        QVERIFY2(magentas * 20 > pixels, qPrintable(QStringLiteral("%1 of %2 pixels").arg(magentas).arg(pixels)));
        insertWindow()->close();
    }

    // The main path: the Insert menu opens the one window with its proposal
    // and preview; the typed name and position make the microphone on the
    // chosen layer in one undo step, selected and listed; the preview goes.
    void insertMenuInsertsTheTypedMicrophone()
    {
        QelMicrophoneInsert *window = insertWindow();
        QVERIFY(window);
        QVERIFY(!window->parent());
        QVERIFY(!window->isVisible());
        QVERIFY(openFromMenu());
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QCOMPARE(window->size(), QSize(966, 255));
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(nameField()->text(), QStringLiteral("Microphone 1"));
        QCOMPARE(layerBox()->currentText(), QStringLiteral("Layer 0"));
        QCOMPARE(widget<QLabel>("label")->text(), QStringLiteral("Reference Point Position (m)"));
        QCOMPARE(field(0)->value(), 10.0);
        QCOMPARE(field(0)->buttonSymbols(), QAbstractSpinBox::NoButtons);
        // The preview: its own record in the map and list, the shared view
        // in the window's left column.
        QelSystemObject *preview = project()->GetMicObjectPreview();
        QVERIFY(preview);
        QCOMPARE(preview->GetName(), QelMicrophoneInsert::PreviewName());
        QVERIFY(project()->microphones.contains(QelMicrophoneInsert::PreviewName()));
        QVERIFY(project()->microphoneNames.contains(QelMicrophoneInsert::PreviewName()));
        QelModelSpaceView *view = InventoryWindow::Canvases()->previewForFlownInsert;
        QCOMPARE(window->PreviewView(), view);
        QVERIFY(window->isAncestorOf(view));
        QVERIFY(view->isVisible());
        if (!qEnvironmentVariableIsEmpty("KELD_MIC_INSERT_SHOT"))
            window->grab().save(qEnvironmentVariable("KELD_MIC_INSERT_SHOT"));

        typeInto(nameField(), QStringLiteral("  Stage Left "));
        typePosition(0, QStringLiteral("3.5"));
        typePosition(1, QStringLiteral("-2.25"));
        typePosition(2, QStringLiteral("1.2"));
        // The preview followed the fields.
        QelMicrophone *shown = preview->getMicrophone();
        QVERIFY(shown);
        QCOMPARE(shown->x, 3.5f);
        QCOMPARE(shown->y, -2.25f);
        const int undoBefore = undoCount();
        clickInsert();
        QApplication::processEvents();
        QVERIFY2(f->shown.isEmpty(), qPrintable(shownTexts().join(QLatin1String("; "))));
        QVERIFY(!window->isVisible());
        const QString name = QStringLiteral("Stage Left");
        QelMicrophone *record = project()->microphones.value(name, nullptr);
        QVERIFY(record);
        QCOMPARE(record->x, 3.5f);
        QCOMPARE(record->y, -2.25f);
        QCOMPARE(record->z, 1.2f);
        QCOMPARE(record->layerIndex, 2);
        QCOMPARE(record->layerGuid, f->FirstLayer()->GetGUID());
        QCOMPARE(project()->microphoneNames.count(name), 1);
        QelSystemObject *object = inserted(name);
        QVERIFY(object);
        QCOMPARE(object->GetLayer(), f->FirstLayer());
        QCOMPARE(record->systemObject, object);
        QCOMPARE(undoCount(), undoBefore + 1);
        QCOMPARE(project()->GetNumberOfHighlightedItems(), 1);
        QVERIFY(InventoryWindow::RowOf(f->ui()->microPhonesTableWidget, name) >= 0);
        checkNoPreviewLeft();

        // Undo takes the microphone away again.
        f->ui()->actionUndo->trigger();
        QApplication::processEvents();
        QVERIFY(!project()->microphoneObjects.contains(name));
    }

    // Proposals follow the project's counter: a cancel gives the number
    // back, an insert keeps it, and a name already held is passed over.
    void proposalsAcrossCancelInsertAndTakenNames()
    {
        QVERIFY(openFromMenu());
        QCOMPARE(nameField()->text(), QStringLiteral("Microphone 1"));
        QTest::mouseClick(widget<QPushButton>("cancelButton"), Qt::LeftButton);
        QVERIFY(!insertWindow()->isVisible());
        checkNoPreviewLeft();
        QCOMPARE(project()->microphoneCount, 0);
        QVERIFY(openFromMenu());
        QCOMPARE(nameField()->text(), QStringLiteral("Microphone 1"));
        clickInsert();
        QVERIFY(!insertWindow()->isVisible());
        QVERIFY(project()->microphones.contains(QStringLiteral("Microphone 1")));
        QVERIFY(openFromMenu());
        QCOMPARE(nameField()->text(), QStringLiteral("Microphone 2"));
        typeInto(nameField(), QStringLiteral("Microphone 3"));
        clickInsert();
        QVERIFY(!insertWindow()->isVisible());
        // The counter stands at 2; 3 is taken, so 4 is proposed.
        QVERIFY(openFromMenu());
        QCOMPARE(nameField()->text(), QStringLiteral("Microphone 4"));
        insertWindow()->close();
        checkNoPreviewLeft();
    }

    // After a deletion the proposal is a free name the insert accepts, never
    // the name of a microphone still there.
    void proposalAfterADeletion()
    {
        for (int i = 0; i < 2; ++i) {
            QVERIFY(openFromMenu());
            clickInsert();
            QVERIFY(!insertWindow()->isVisible());
        }
        QelSystemObject *first = inserted(QStringLiteral("Microphone 1"));
        QVERIFY(first && inserted(QStringLiteral("Microphone 2")));
        project()->AddToPickedList(first->GetObjectGUID(), true);
        project()->HighLightActors(true);
        f->ui()->actionDelete->trigger();
        QApplication::processEvents();
        QVERIFY(!project()->microphoneObjects.contains(QStringLiteral("Microphone 1")));
        QVERIFY(openFromMenu());
        // Never the name of the microphone that is still there.
        QCOMPARE(nameField()->text(), QStringLiteral("Microphone 3"));
        clickInsert();
        QVERIFY2(!insertWindow()->isVisible(), qPrintable(shownTexts().join(QLatin1String("; "))));
        QVERIFY(project()->microphones.contains(QStringLiteral("Microphone 3")));
    }

    // Names refused at Insert: the window stays open with the opening's
    // name back, nothing is made.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank") << "   " << kMicInsertNameEmpty;
        QTest::newRow("taken") << "Taken" << kMicInsertNameTaken;
        QTest::newRow("taken, padded") << "  Taken  " << kMicInsertNameTaken;
        QTest::newRow("the preview's own") << "InsertPreview" << kMicInsertNameTaken;
    }
    void refusedNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QVERIFY(openFromMenu());
        typeInto(nameField(), QStringLiteral("Taken"));
        clickInsert();
        QVERIFY(project()->microphones.contains(QStringLiteral("Taken")));
        QVERIFY(openFromMenu());
        const QString proposed = nameField()->text();
        const int objects = project()->microphoneObjects.size();
        f->shown.clear();
        typeInto(nameField(), typed);
        clickInsert();
        QCOMPARE(shownTexts(), QStringList{message});
        QVERIFY(insertWindow()->isVisible());
        QCOMPARE(nameField()->text(), proposed);
        QCOMPARE(project()->microphoneObjects.size(), objects);
        // The preview is untouched by the refusal.
        QVERIFY(project()->GetMicObjectPreview());
        insertWindow()->close();
        checkNoPreviewLeft();
    }

    // A layer that left the project while the window was open is refused
    // like an empty layer list; nothing is made.
    void layerGoneMeanwhileIsRefused()
    {
        makeLayer("Balcony");
        project()->layerManager->SetCurrentLayer(f->FirstLayer());
        QVERIFY(openFromMenu());
        chooseLayer(QStringLiteral("Balcony"));
        QVERIFY(project()->layerManager->ChangeLayerName(std::string("Balcony"), std::string("Gallery")) == QEL_LAYER_DONE);
        f->shown.clear();
        clickInsert();
        QCOMPARE(shownTexts(), QStringList{kMicInsertNameEmpty});
        QVERIFY(insertWindow()->isVisible());
        QVERIFY(!project()->microphones.contains(QStringLiteral("Microphone 1")));
        QVERIFY(!project()->microphoneObjects.contains(QStringLiteral("Microphone 1")));
        insertWindow()->close();
        checkNoPreviewLeft();
    }

    // The current layer decides at opening: a locked one refuses and the
    // window stays hidden with the counter where it was; the list holds
    // the unlocked layers only.
    void lockedCurrentLayerRefusesTheOpening()
    {
        QelLayer *locked = makeLayer("Stage");
        locked->SetLockLayer(true);
        makeLayer("Balcony");
        project()->layerManager->SetCurrentLayer(locked);
        f->ui()->actionMicrophone->trigger();
        QApplication::processEvents();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Microphones cannot be inserted in Locked Layer")});
        QVERIFY(!insertWindow()->isVisible());
        QCOMPARE(project()->microphoneCount, 0);
        checkNoPreviewLeft();
        project()->layerManager->SetCurrentLayer(f->FirstLayer());
        f->shown.clear();
        QVERIFY(openFromMenu());
        QStringList listed;
        for (int i = 0; i < layerBox()->count(); ++i)
            listed << layerBox()->itemText(i);
        QCOMPARE(listed, (QStringList{QStringLiteral("Layer 0"), QStringLiteral("Balcony")}));
        insertWindow()->close();
    }

    // A hidden layer: the project asks; declined, the record is withdrawn
    // and the window stays open with the input.
    void hiddenLayerDeclinedKeepsTheInput()
    {
        QelLayer *hidden = makeLayer("Hidden");
        hidden->SetLayerVisibility(false, false, false, std::string());
        answerQuestionsWith(QMessageBox::No);
        QVERIFY(openFromMenu());
        chooseLayer(QStringLiteral("Hidden"));
        typeInto(nameField(), QStringLiteral("Back Wall"));
        clickInsert();
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().kind, QEL_MESSAGE_QUESTION);
        QVERIFY(insertWindow()->isVisible());
        QCOMPARE(nameField()->text(), QStringLiteral("Back Wall"));
        QVERIFY(!project()->microphones.contains(QStringLiteral("Back Wall")));
        QVERIFY(!project()->microphoneNames.contains(QStringLiteral("Back Wall")));
        QVERIFY(!project()->microphoneObjects.contains(QStringLiteral("Back Wall")));
        QCOMPARE(insertWindow()->focusWidget(), field(0));
        // Accepted the second time, it is made on the hidden layer.
        answerQuestionsWith(QMessageBox::Yes);
        clickInsert();
        QVERIFY(!insertWindow()->isVisible());
        QCOMPARE(inserted(QStringLiteral("Back Wall"))->GetLayer(), hidden);
        checkNoPreviewLeft();
    }

    // In feet the label says so and 10 typed is 3.048 m.
    void anotherDistanceUnit()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
        QVERIFY(openFromMenu());
        QCOMPARE(widget<QLabel>("label")->text(), QStringLiteral("Reference Point Position (ft)"));
        typePosition(0, QStringLiteral("10"));
        clickInsert();
        QelMicrophone *record = project()->microphones.value(QStringLiteral("Microphone 1"), nullptr);
        QVERIFY(record);
        QCOMPARE(record->x, float(10.0f * (1.0 / 3.28084)));
    }

    // Return runs the insert; keypad Enter only with Shift.
    void keysRunTheInsert_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("inserts");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
        QTest::newRow("Shift keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier | Qt::ShiftModifier)
                                            << true;
        QTest::newRow("Control Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    }
    void keysRunTheInsert()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, inserts);
        QVERIFY(openFromMenu());
        typeInto(field(0), QStringLiteral("4"));
        QTest::keyClick(field(0), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QApplication::processEvents();
        QCOMPARE(insertWindow()->isVisible(), !inserts);
        QelMicrophone *record = project()->microphones.value(QStringLiteral("Microphone 1"), nullptr);
        QCOMPARE(record != nullptr, inserts);
        if (record)
            QCOMPARE(record->x, 4.0f);
        if (insertWindow()->isVisible())
            insertWindow()->close();
        checkNoPreviewLeft();
    }

    // Revert brings back the opening's name, layer and position, and the
    // preview goes back with them.
    void revertRestoresNameLayerAndPosition()
    {
        makeLayer("Balcony");
        project()->layerManager->SetCurrentLayer(f->FirstLayer());
        QVERIFY(openFromMenu());
        typeInto(nameField(), QStringLiteral("Other"));
        chooseLayer(QStringLiteral("Balcony"));
        typePosition(0, QStringLiteral("7"));
        typePosition(2, QStringLiteral("2"));
        QTest::mouseClick(widget<QPushButton>("revertButton"), Qt::LeftButton);
        QCOMPARE(nameField()->text(), QStringLiteral("Microphone 1"));
        QCOMPARE(layerBox()->currentText(), QStringLiteral("Layer 0"));
        QCOMPARE(field(0)->value(), 10.0);
        QCOMPARE(field(2)->value(), 0.0);
        QelMicrophone *shown = project()->GetMicObjectPreview()->getMicrophone();
        QVERIFY(shown);
        QCOMPARE(shown->x, 10.0f);
        QCOMPARE(shown->z, 0.0f);
        insertWindow()->close();
    }

    // Tab in Z moves the focus to the panel, not along the tab order.
    void tabInZGoesToThePanel()
    {
        QVERIFY(openFromMenu());
        insertWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(insertWindow()));
        field(2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field(2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), widget<QWidget>("widget_6"));
        insertWindow()->close();
    }

    // Outside the venue limits: at opening the fields go to 0 and the
    // window stays hidden; at Insert the input stays and nothing is made.
    void positionsOutsideTheLimits()
    {
        double before[6];
        QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(before);
        double limits[6] = {-20, 20, -20, 20, -5, 10};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        QVERIFY(openFromMenu());
        typePosition(0, QStringLiteral("50"));
        f->shown.clear();
        clickInsert();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Insert position is outside Model View Axis Limits")});
        QVERIFY(insertWindow()->isVisible());
        QCOMPARE(field(0)->value(), 50.0);
        QVERIFY(!project()->microphones.contains(QStringLiteral("Microphone 1")));
        insertWindow()->close();
        f->shown.clear();
        // The next opening keeps the 50 and refuses it.
        f->ui()->actionMicrophone->trigger();
        QApplication::processEvents();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Objects cannot be inserted outside Model View Axis Limits")});
        QVERIFY(!insertWindow()->isVisible());
        QCOMPARE(field(0)->value(), 0.0);
        QCOMPARE(project()->microphoneCount, 0);
        checkNoPreviewLeft();
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(before);
    }

    // The side panel's pop-up entry opens the window as the menu does: the
    // fields keep the last opening's values, not the view's clicked point.
    void sidePanelEntryKeepsTheLastValues()
    {
        QVERIFY(openFromMenu());
        typePosition(0, QStringLiteral("4.5"));
        insertWindow()->close();
        QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        double x = 1.0, y = 1.0, z = 1.0;
        emit view->loudSpeakerPosition(x, y, z, true);
        auto *area = f->window->findChild<QWidget *>(QStringLiteral("MicrophoneGroup"));
        QVERIFY(area);
        QPoint spot(1, 1);
        for (int px = 0; px < area->width(); px += 2) {
            if (!area->childAt(px, area->height() - 1)) {
                spot = QPoint(px, area->height() - 1);
                break;
            }
        }
        QTest::mousePress(area, Qt::RightButton, Qt::NoModifier, spot);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("Insert Microphone"))
                chosen = action;
        }
        QVERIFY(chosen);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
        QTRY_VERIFY(insertWindow()->isVisible());
        QCOMPARE(field(0)->value(), 4.5);
        QCOMPARE(field(1)->value(), 0.0);
        insertWindow()->close();
    }

    // Another window that borrowed the shared view (the loudspeaker insert
    // window does) gives it up at the next opening, and the view then shows
    // the microphone alone.
    void openingTakesTheSharedViewBack()
    {
        QelModelSpaceView *view = InventoryWindow::Canvases()->previewForFlownInsert;
        QWidget other;
        auto *otherLayout = new QVBoxLayout(&other);
        otherLayout->addWidget(view);
        vtkNew<vtkActor> stray;
        view->GetCurrentRenderer()->AddActor(stray);
        QVERIFY(other.isAncestorOf(view));
        QVERIFY(openFromMenu());
        QVERIFY(insertWindow()->isAncestorOf(view));
        QVERIFY(!other.isAncestorOf(view));
        QelSystemObject *preview = project()->GetMicObjectPreview();
        QVERIFY(preview);
        QVERIFY(!view->GetCurrentRenderer()->HasViewProp(stray));
        for (vtkActor *actor : preview->GetViewPort1ActorList())
            QVERIFY(view->GetCurrentRenderer()->HasViewProp(actor));
        insertWindow()->close();
        // The window never deletes the view it borrowed.
        QVERIFY(InventoryWindow::Canvases()->previewForFlownInsert);
    }

    // A left-button drag of the window's background moves the window by
    // the pointer's offset; the release ends it.
    void dragMovesTheWindow()
    {
        QVERIFY(openFromMenu());
        QelMicrophoneInsert *window = insertWindow();
        const QPoint start = window->pos();
        // The button bar's free part: the press goes up to the window.
        QWidget *bar = widget<QWidget>("widget_42");
        const QPoint grip(2, 2);
        QVERIFY(!bar->childAt(grip));
        const auto send = [bar](QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                                Qt::MouseButtons held) {
            QMouseEvent event(type, at, bar->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
        };
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, grip + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window->pos(), start + QPoint(30, 20));
        send(QEvent::MouseButtonRelease, grip + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
        const QPoint after = window->pos();
        send(QEvent::MouseMove, grip + QPoint(60, 40), Qt::NoButton, Qt::NoButton);
        QCOMPARE(window->pos(), after);
        window->close();
    }

    // The view's context menu opens at the clicked point; the menu entry
    // keeps the last values.
    void contextMenuOpensAtTheClickedPoint()
    {
        QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        double x = 2.5, y = -1.5, z = 0.5;
        emit view->loudSpeakerPosition(x, y, z, true);
        emit view->ShowMicrophoneSignal();
        QApplication::processEvents();
        QVERIFY(insertWindow()->isVisible());
        QCOMPARE(field(0)->value(), 2.5);
        QCOMPARE(field(1)->value(), -1.5);
        QCOMPARE(field(2)->value(), 0.5);
        insertWindow()->close();
        QVERIFY(openFromMenu());
        QCOMPARE(field(0)->value(), 2.5);
        QCOMPARE(field(1)->value(), -1.5);
        insertWindow()->close();
    }

    // A right press in the first model view opens the view's own menu, and
    // its Insert Microphone entry, clicked as a user clicks it, opens the
    // window at the ground point under the pointer (within a pixel).
    void viewMenuOpensAtTheRightClickedPoint()
    {
        QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        vtkRenderer *renderer = view->GetCurrentRenderer();
        // Close enough that a pixel is a few centimetres.
        vtkCamera *camera = renderer->GetActiveCamera();
        camera->Zoom(10.0);
        view->renderWindow()->Render();
        // Where a ground point shows in the widget (VTK counts rows upwards).
        const auto toWidget = [view, renderer](double x, double y) {
            renderer->SetWorldPoint(x, y, 0.0, 1.0);
            renderer->WorldToDisplay();
            const double *display = renderer->GetDisplayPoint();
            const double ratio = view->devicePixelRatioF();
            const int rows = view->renderWindow()->GetSize()[1];
            return QPointF(display[0] / ratio, (rows - 1 - display[1]) / ratio);
        };
        // A ground point off the middle of the view: the camera's line of
        // sight meets the ground there.
        double eye[3], sight[3];
        camera->GetPosition(eye);
        camera->GetDirectionOfProjection(sight);
        QVERIFY(sight[2] < -0.1);
        const double along = -eye[2] / sight[2];
        const double target[2] = {eye[0] + along * sight[0] + 1.3, eye[1] + along * sight[1] - 0.7};
        const QPointF exact = toWidget(target[0], target[1]);
        const QPoint at = exact.toPoint();
        QVERIFY2(view->rect().adjusted(2, 2, -2, -2).contains(at),
                 qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
        // A pixel and a half of the view in metres, at the clicked point.
        const double pixelsPerMetre = std::min(QLineF(exact, toWidget(target[0] + 1.0, target[1])).length(),
                                               QLineF(exact, toWidget(target[0], target[1] + 1.0)).length());
        QVERIFY2(pixelsPerMetre > 20.0, qPrintable(QString::number(pixelsPerMetre)));
        const double tolerance = 1.5 / pixelsPerMetre;

        QTest::mouseMove(view, at);
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, at);
        // The menu is the view's, among the top-level widgets.
        QPointer<QMenu> menu;
        QTRY_VERIFY([&menu]() {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *shown = qobject_cast<QMenu *>(top);
                if (shown && shown->isVisible() && shown->objectName() == QLatin1String("ModelViewContextMenu"))
                    menu = shown;
            }
            return !menu.isNull();
        }());
        QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, at);
        QVERIFY(menu && menu->isVisible());
        QAction *entry = menu->findChild<QAction *>(QStringLiteral("OnMicrophoneContextMenuClick"));
        QVERIFY(entry);
        QCOMPARE(entry->text().trimmed(), QStringLiteral("Insert Microphone"));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
        QTRY_VERIFY(insertWindow()->isVisible());
        QTRY_VERIFY(menu.isNull() || !menu->isVisible());
        QVERIFY2(qAbs(field(0)->value() - target[0]) <= tolerance,
                 qPrintable(QStringLiteral("x %1 within %2").arg(field(0)->value()).arg(tolerance)));
        QVERIFY2(qAbs(field(1)->value() - target[1]) <= tolerance,
                 qPrintable(QStringLiteral("y %1 within %2").arg(field(1)->value()).arg(tolerance)));
        QCOMPARE(field(2)->value(), 0.0);
        // The preview stands at the clicked point too.
        QelSystemObject *preview = project()->GetMicObjectPreview();
        QVERIFY(preview && preview->getMicrophone());
        QCOMPARE(preview->getMicrophone()->x, float(field(0)->value()));
        QCOMPARE(preview->getMicrophone()->y, float(field(1)->value()));
        insertWindow()->close();
        checkNoPreviewLeft();
    }

    // An automatic backup written while the window is open stores the
    // microphones and never the preview; the reopened project has none.
    void projectSavedMeanwhileReopensWithoutThePreview()
    {
        QVERIFY(openFromMenu());
        typeInto(nameField(), QStringLiteral("Kept"));
        clickInsert();
        QVERIFY(project()->microphones.contains(QStringLiteral("Kept")));
        QVERIFY(openFromMenu());
        QVERIFY(project()->GetMicObjectPreview());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("backup.keld"));
        QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
        QVERIFY(projects->SaveProject(path, true).ok);
        // The save left the preview standing.
        QVERIFY(project()->GetMicObjectPreview());
        insertWindow()->close();
        checkNoPreviewLeft();
        const int shownNumber = projects->GetActiveProjectNumber();
        QCOMPARE(projects->CreateProject(QStringLiteral("Reopened")), int(QelProjectManager::PROJECT_CREATED));
        QelProject *reopened = projects->GetActiveProject();
        QVERIFY(reopened && reopened != project());
        QVERIFY(projects->OpenProject(*reopened, path).ok);
        QVERIFY(reopened->microphones.contains(QStringLiteral("Kept")));
        QVERIFY(reopened->microphoneObjects.contains(QStringLiteral("Kept")));
        QVERIFY(!reopened->microphones.contains(QelMicrophoneInsert::PreviewName()));
        QVERIFY(!reopened->microphoneNames.contains(QelMicrophoneInsert::PreviewName()));
        QVERIFY(!reopened->microphoneObjects.contains(QelMicrophoneInsert::PreviewName()));
        projects->SetActiveProject(shownNumber);
    }
};

QTEST_MAIN(TestMicrophoneInsert)
#include "tst_microphone_insert.moc"
