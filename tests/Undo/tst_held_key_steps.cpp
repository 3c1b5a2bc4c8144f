// A key held down in a placement field is one undo step, on the pages and
// panels that place a microphone or a group as on those of a system: in the
// started program with the default install of loudspeaker data, a
// microphone inserted from Insert > Microphone and shown in the Express
// Settings tab, two loudspeakers grouped with Edit > Group and shown in
// Object Settings, Up held in the X field. The object follows every repeat,
// nothing is recorded while the key is down, its release records one step,
// and one Undo puts the object back where the hold began (not one repeat
// back), Redo where it ended. A hold that runs into the model's limits is
// refused there with one box and is still one step, whether the box is
// answered at once or is a window of its own that takes the focus, the
// repeats and the release while it is up.
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/MainWindow/WindowStartingState.h"
#include "tests/Panels/PanelWindowDriving.h"
#include "tests/Workflow/HeldKeys.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Dialogs/QelMicrophoneInsert.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelSettingsPanelRow.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Panels/QelGroupedLSObjectSettings.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Processor/Window/QelExpressSettingsTab.h"
#include "Project/QelProject.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "ui_QelExpressSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

// Where a case holds its key.
enum class Holder { ExpressMicrophone, MicrophonePanel, GroupedPanel, FlownPanel };

// How the box of the model's limits is answered.
enum class BoxAnswer { AtOnce, OwnWindow };

} // namespace

Q_DECLARE_METATYPE(Holder)
Q_DECLARE_METATYPE(BoxAnswer)

class TestHeldKeySteps : public QObject
{
    Q_OBJECT

    WorkflowWindow w;
    QelProject *P() const { return w.Project(); }
    int UndoCount() const { return P()->getActionExe()->GetActionHistory()->UndoList().size(); }
    static double ToDisplay()
    {
        return QelUnitManager::GetUnitFactor(2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    }
    static QString Typed(double metres) { return QString::number(metres * ToDisplay(), 'f', 3); }

    // The held object's X in metres, as the project keeps it, and the field
    // the case holds its key in.
    std::function<double()> heldX;
    QPointer<QDoubleSpinBox> field;
    // Shows the panel again after a step, where the window cannot pick the
    // object from the inventory (no row lists it): null otherwise.
    std::function<void()> showAgain;

    // After a step the page or panel shows the object, where it is now.
    void CheckShown()
    {
        if (field && !field->isVisible() && showAgain)
            showAgain();
        QVERIFY(field && field->isVisible());
        QTRY_VERIFY2(Follows(), qPrintable(Held()));
    }

    // The hook of the workflow window, recording every box and answering it.
    void AnswerBoxesAtOnce()
    {
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            w.shown << message;
            return message.kind == QEL_MESSAGE_QUESTION ? w.questionAnswer : QMessageBox::Ok;
        });
    }

    // Each box recorded, then shown as a window of its own that takes the
    // focus: while it is up the held key's repeats and its release reach
    // it (the key is let go there), then its OK is clicked.
    void ShowBoxesAsWindows(Qt::Key held)
    {
        QelMessageBox::SetHook([this, held](const QelShownMessage &message) {
            w.shown << message;
            QMessageBox box(QMessageBox::Warning, message.title, message.text, QMessageBox::Ok, w.window.get());
            QTimer::singleShot(0, &box, [&box, held] {
                if (!QTest::qWaitForWindowActive(&box))
                    qWarning("the box did not take the focus");
                for (int repeat = 0; repeat < 3; ++repeat) {
                    HeldKeys::SendKey(&box, QEvent::KeyRelease, held, true, false);
                    HeldKeys::SendKey(&box, QEvent::KeyPress, held, true);
                }
                HeldKeys::SendKey(&box, QEvent::KeyRelease, held, false);
                QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
            });
            box.exec();
            return QMessageBox::Ok;
        });
    }

    bool ShowExpressTab()
    {
        QTabWidget *tabs = w.ui()->InventoryExpressTab;
        const int express = tabs->indexOf(w.ui()->tab_2);
        if (express < 0)
            return false;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(express).center());
        return QTest::qWaitFor([&] { return tabs->currentIndex() == express; });
    }

    // Insert > Microphone at (x, 0, 1.2) metres: its name.
    QString InsertMicrophone(double x)
    {
        QelMicrophoneInsert *insert = w.window->MicrophoneInsertWindow();
        const QStringList before = InventoryWindow::Names(w.ui()->microPhonesTableWidget);
        if (!w.Open("actionMicrophone", insert)
            || !WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "xValue"), Typed(x))
            || !WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "yValue"), Typed(0.0))
            || !WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "zValue"), Typed(1.2))
            || !WorkflowWindow::ClickIn(insert, "insertButton")
            || !QTest::qWaitFor([insert] { return !insert->isVisible(); }))
            return QString();
        QStringList added = InventoryWindow::Names(w.ui()->microPhonesTableWidget);
        for (const QString &name : before)
            added.removeAll(name);
        return added.size() == 1 ? added.first() : QString();
    }

    // A microphone at x metres shown on the Express Settings' microphone page.
    bool HoldOnExpressMicrophone(double x)
    {
        const QString name = InsertMicrophone(x);
        if (name.isEmpty() || !ShowExpressTab() || !WorkflowWindow::Pick(w.ui()->comboBoxSwitch, name))
            return false;
        QelMicrophone *microphone = P()->microphones.value(name);
        if (!microphone)
            return false;
        heldX = [this, name] {
            const QelMicrophone *now = P()->microphones.value(name);
            return now ? double(now->x) : std::nan("");
        };
        field = w.window->expressSettingsUi->x_val_Mic;
        return QTest::qWaitFor([this] { return field->isVisible() && field->isEnabled(); });
    }

    // A microphone at x metres, its row clicked, its panel shown in Object Settings.
    bool HoldInMicrophonePanel(double x)
    {
        QelHomePage *window = w.window.get();
        const QString name = InsertMicrophone(x);
        if (name.isEmpty() || !PanelWindowDriving::ShowCentralTab(window, QStringLiteral("Model View"))
            || !WorkflowWindow::ClickRow(w.ui()->microPhonesTableWidget, name)
            || !PanelWindowDriving::ShowCentralTab(window, QStringLiteral("Object Settings")))
            return false;
        heldX = [this, name] {
            const QelMicrophone *now = P()->microphones.value(name);
            return now ? double(now->x) : std::nan("");
        };
        // A step lets go of the pick: the user clicks the row again.
        showAgain = [this, window, name] {
            WorkflowWindow::ClickRow(w.ui()->microPhonesTableWidget, name);
            PanelWindowDriving::ShowCentralTab(window, QStringLiteral("Object Settings"));
        };
        field = PanelWindowDriving::Visible<QDoubleSpinBox>(window->microphoneSettings, "xValue");
        return field && QTest::qWaitFor([this] { return field->isVisible() && field->isEnabled(); });
    }

    // Two single loudspeakers grouped by Edit > Group, the group's row
    // picked and its panel shown in Object Settings.
    bool HoldInGroupedPanel()
    {
        QelHomePage *window = w.window.get();
        const QString first = PanelWindowDriving::InsertDefault(window, QelConst::INSERT_PAGE_INDIVIDUAL);
        const QString second = PanelWindowDriving::InsertDefault(window, QelConst::INSERT_PAGE_INDIVIDUAL);
        if (first.isEmpty() || second.isEmpty() || !PanelWindowDriving::ShowCentralTab(window, "Model View"))
            return false;
        QTableWidget *table = w.ui()->LoudSpeakerTable;
        if (!WorkflowWindow::ClickRow(table, first) || !WorkflowWindow::ClickRow(table, second, true)
            || !w.Trigger("actionGroup"))
            return false;
        // The new group: the one loudspeaker object that is neither member.
        QString group;
        const bool grouped = QTest::qWaitFor([&] {
            QStringList added = P()->loudspeakerObjects.keys();
            added.removeAll(first);
            added.removeAll(second);
            group = added.size() == 1 ? added.first() : QString();
            return !group.isEmpty();
        });
        if (!grouped) {
            qWarning("grouping %s and %s made no one group", qPrintable(first), qPrintable(second));
            return false;
        }
        // Its row clicked where the inventory lists it; else the panel the
        // window shows for the group it picked.
        if (InventoryWindow::RowOf(table, group) >= 0) {
            if (!PanelWindowDriving::Pick(window, group))
                return false;
            // A step that lets go of the pick: the user clicks the row again.
            showAgain = [window, group] { PanelWindowDriving::Pick(window, group); };
        } else {
            if (!PanelWindowDriving::ShowCentralTab(window, QStringLiteral("Object Settings")))
                return false;
            showAgain = [window, group] {
                window->ShowSettingsPanel(QelSettingsPanel::GroupedLoudspeakers, true, group);
            };
            if (!window->groupedLSSettings->isVisible())
                showAgain();
        }
        heldX = [this, group] {
            const QelObject *object = P()->loudspeakerObjects.value(group, nullptr);
            const QelPrimitiveProperties *record = object ? object->GetPrimitiveProperties() : nullptr;
            return record ? double(record->getX()) : std::nan("");
        };
        field = PanelWindowDriving::Visible<QDoubleSpinBox>(window->groupedLSSettings, "xRefPos");
        return field && QTest::qWaitFor([this] { return field->isVisible() && field->isEnabled(); });
    }

    // A flown system of the page's defaults picked, its panel shown.
    bool HoldInFlownPanel()
    {
        QelHomePage *window = w.window.get();
        const QString name = PanelWindowDriving::InsertDefault(window, QelConst::INSERT_PAGE_FLOWN);
        if (name.isEmpty() || !PanelWindowDriving::Pick(window, name))
            return false;
        heldX = [this, name] {
            const QelSystemLoudSpeakerArray *record = P()->flownArrays.value(name, nullptr);
            return record && record->getAnchor() ? record->getAnchor()->getX() : std::nan("");
        };
        field = PanelWindowDriving::Visible<QDoubleSpinBox>(window->flownSettings, "xRefPos");
        return field && QTest::qWaitFor([this] { return field->isVisible() && field->isEnabled(); });
    }

    bool SetUp(Holder holder, double microphoneX = 10.0)
    {
        switch (holder) {
        case Holder::ExpressMicrophone: return HoldOnExpressMicrophone(microphoneX);
        case Holder::MicrophonePanel: return HoldInMicrophonePanel(microphoneX);
        case Holder::GroupedPanel: return HoldInGroupedPanel();
        case Holder::FlownPanel: return HoldInFlownPanel();
        }
        return false;
    }

    // The field shows what the project holds, in the unit shown.
    bool Follows() const
    {
        return field && std::fabs(heldX() * ToDisplay() - field->value()) < 1e-3 * ToDisplay();
    }

    // The keyboard on the field, its window active as after the user's click.
    bool Focus() const
    {
        QWidget *window = field ? field->window() : nullptr;
        if (!window)
            return false;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window) && InsertWindowFocus::TakeKeyboardFocus(field);
    }

    QString Held() const
    {
        return QStringLiteral("X %1 m held, field %2").arg(heldX()).arg(field ? field->value() : std::nan(""));
    }

    static void AddHolders()
    {
        QTest::addColumn<Holder>("holder");
        QTest::newRow("Express microphone page") << Holder::ExpressMicrophone;
        QTest::newRow("microphone panel") << Holder::MicrophonePanel;
        QTest::newRow("grouped-loudspeaker panel") << Holder::GroupedPanel;
        QTest::newRow("flown panel") << Holder::FlownPanel;
    }

private slots:
    void initTestCase()
    {
        const QString installed = WorkflowWindow::InstallDefaultLoudspeakerData();
        QVERIFY2(installed.isEmpty(), qPrintable(installed));
        QVERIFY(w.Start());
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    void init()
    {
        WindowStartingState::FreshProject(w.window.get());
        AnswerBoxesAtOnce();
        w.TakeShown();
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    }

    void cleanup()
    {
        AnswerBoxesAtOnce();
        w.ui()->InventoryExpressTab->setCurrentIndex(w.ui()->InventoryExpressTab->indexOf(w.ui()->tab));
        heldX = nullptr;
        showAgain = nullptr;
    }

    void heldKeyIsOneStep_data() { AddHolders(); }
    // Up held for 36 repeats (a second and a half of the keyboard's repeat):
    // X goes up by the field's step at every repeat, one step is recorded at
    // the release, and one Undo takes the whole hold back.
    void heldKeyIsOneStep()
    {
        QFETCH(Holder, holder);
        QVERIFY(SetUp(holder));
        QVERIFY2(Follows(), qPrintable(Held()));
        const double startX = heldX();
        const double step = field->singleStep() / ToDisplay();
        const int stepsBefore = UndoCount();
        QVERIFY(Focus());

        HeldKeys::Hold(field, Qt::Key_Up, 36, [&] {
            QVERIFY2(Follows(), qPrintable(Held()));
            QCOMPARE(UndoCount(), stepsBefore);
        });
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(UndoCount(), stepsBefore + 1);
        const double heldTo = heldX();
        // The keys step the field until the toolkit's own repeat takes over
        // (past its threshold, half a second), which then steps at its timer's
        // pace rather than at every key: how many steps 36 repeats make
        // depends on the machine's speed (29 on two loaded cores), but they
        // are whole steps of the field, many of them.
        const double steps = (heldTo - startX) / step;
        QVERIFY2(std::lround(steps) >= 12
                     && std::fabs(steps - std::round(steps)) < 1e-3,
                 qPrintable(QString::number(steps)));
        QVERIFY2(Follows(), qPrintable(Held()));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());

        QVERIFY(w.Trigger("actionUndo"));
        QVERIFY2(std::fabs(heldX() - startX) < 1e-3, qPrintable(QString::number(heldX())));
        CheckShown();
        QCOMPARE(UndoCount(), stepsBefore);
        QVERIFY(w.Trigger("actionRedo"));
        QCOMPARE(UndoCount(), stepsBefore + 1);
        QVERIFY2(std::fabs(heldX() - heldTo) < 1e-3,
                 qPrintable(QStringLiteral("%1 redone to %2").arg(heldTo).arg(heldX())));
        CheckShown();
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    void holdIntoTheModelLimitIsOneStep_data()
    {
        QTest::addColumn<Holder>("holder");
        QTest::addColumn<BoxAnswer>("box");
        // The Express microphone page tests no venue limits: its microphone goes on.
        const QList<QPair<const char *, Holder>> holders{{"microphone panel", Holder::MicrophonePanel},
                                                         {"grouped-loudspeaker panel", Holder::GroupedPanel},
                                                         {"flown panel", Holder::FlownPanel}};
        for (const auto &holder : holders) {
            QTest::addRow("%s, box answered at once", holder.first) << holder.second << BoxAnswer::AtOnce;
            QTest::addRow("%s, box of its own", holder.first) << holder.second << BoxAnswer::OwnWindow;
        }
    }
    // The object typed to 70 m, then Up held until the model's limit (80 m)
    // refuses a repeat with its box: the hold stops there, at the last X
    // the limits take, as one step.
    void holdIntoTheModelLimitIsOneStep()
    {
        QFETCH(Holder, holder);
        QFETCH(BoxAnswer, box);
        QVERIFY(SetUp(holder, 70.0));
        QVERIFY(WorkflowWindow::TypeInto(field, Typed(70.0), Qt::Key_Return));
        QTRY_VERIFY(std::fabs(heldX() - 70.0) < 1e-3);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        const int stepsBefore = UndoCount();
        QVERIFY(Focus());
        if (box == BoxAnswer::OwnWindow)
            ShowBoxesAsWindows(Qt::Key_Up);

        // Pressed, then repeated until the box comes (in its own window it
        // takes the rest of the hold and the release).
        HeldKeys::SendKey(field, QEvent::KeyPress, Qt::Key_Up, false);
        for (int repeat = 0; repeat < 40 && w.shown.isEmpty(); ++repeat) {
            QVERIFY2(Follows(), qPrintable(Held()));
            QCOMPARE(UndoCount(), stepsBefore);
            HeldKeys::SendKey(field, QEvent::KeyRelease, Qt::Key_Up, true, false);
            HeldKeys::SendKey(field, QEvent::KeyPress, Qt::Key_Up, true);
        }
        QVERIFY2(w.shown.size() == 1, qPrintable(QStringLiteral("%1 boxes").arg(w.shown.size())));
        if (box == BoxAnswer::AtOnce)
            HeldKeys::SendKey(field, QEvent::KeyRelease, Qt::Key_Up, false);
        QCOMPARE(w.TakeShown(), QStringList{QStringLiteral("WARNING: Insert position is outside Model View Axis Limits")});
        const double heldTo = heldX();
        QVERIFY2(heldTo > 75.0 && heldTo <= 80.0, qPrintable(QString::number(heldTo)));
        QTRY_COMPARE(UndoCount(), stepsBefore + 1);
        // Nothing more comes of it once the loop is idle.
        QTest::qWait(100);
        QCOMPARE(UndoCount(), stepsBefore + 1);
        QTRY_VERIFY2(Follows(), qPrintable(Held()));

        AnswerBoxesAtOnce();
        QVERIFY(w.Trigger("actionUndo"));
        QVERIFY2(std::fabs(heldX() - 70.0) < 1e-3, qPrintable(QString::number(heldX())));
        CheckShown();
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }
};

KELD_WORKFLOW_TEST_MAIN(TestHeldKeySteps)
#include "tst_held_key_steps.moc"
