/*
 * Drives QelMessageBox::ShowMessage by two routes and checks both what was shown and which value
 * is left in the static reply. On the first route a hook set by the test records the message and
 * returns a canned answer; on the second no hook is set, and a timer armed beforehand finds the
 * modal box and answers it. Because reply outlives a single test, cases that depend on its old
 * value set it themselves, and the check of its starting value has to come before any question.
 */
#include "MainWindow/QelMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

// Message boxes: what each kind shows and what a question leaves in reply,
// through the test hook and through real boxes answered from the keyboard.
class TestMessageBox : public QObject
{
    Q_OBJECT

    QList<QelShownMessage> shown;

    // Replaces the hook but leaves the recorded list alone, so a test that calls this twice goes
    // on counting: in questionsThroughTheHook the second message is shown[1].
    void record(QMessageBox::StandardButton answer)
    {
        QelMessageBox::SetHook([this, answer](const QelShownMessage &message) {
            shown << message;
            return answer;
        });
    }

    // Answers the next real box once it is up, and notes what it showed:
    // presses the given button, or Escape for NoButton.
    struct BoxSeen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QMessageBox::StandardButton> buttons;
        QString objectName;
        bool seen = false;
    };
    // Call this before ShowMessage: the box holds its caller until it closes, and the timer fires
    // in the event loop that runs meanwhile. The lambda keeps just the address, so the caller's
    // BoxSeen must live until the box is answered.
    static void answer(BoxSeen *seen, QMessageBox::StandardButton press)
    {
        QTimer::singleShot(20, [seen, press] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The box may not be up after 20 ms, so the timer is armed again with the same
            // arguments.
            if (!box) {
                answer(seen, press);
                return;
            }
            seen->seen = true;
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            seen->objectName = box->objectName();
            for (QAbstractButton *b : box->buttons())
                seen->buttons << box->standardButton(b);
            // Whichever branch runs ends the box. done(-1) covers a box that lacks the wanted
            // button, which would otherwise stay open and leave the test hanging inside
            // ShowMessage.
            if (press == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else if (QAbstractButton *button = box->button(press))
                button->click();
            else
                box->done(-1);
        });
    }

private slots:
    // Must run first: nothing has been asked yet in this process.
    void replyIsYesBeforeAnyQuestion()
    {
        // Qt Test runs the slots in the order of their declaration, so this one has to stay on
        // top. The second comparison pins the number itself, not just the Qt name for it.
        QCOMPARE(QelMessageBox::reply, int(QMessageBox::Yes));
        QCOMPARE(QelMessageBox::reply, 0x4000);
    }

    void init()
    {
        shown.clear();
    }

    void cleanup()
    {
        // Without this the last hook would stay in place and realBoxes would never get a real box.
        QelMessageBox::SetHook({});
    }

    void fixedKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::newRow("warning") << 0 << "WARNING" << int(QMessageBox::Warning);
        QTest::newRow("information") << 1 << "KELD 3D" << int(QMessageBox::Information);
        QTest::newRow("error") << 2 << "ERROR" << int(QMessageBox::Critical);
    }
    void fixedKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, icon);
        // Starts from No while the hook answers Yes: had the answer been stored, reply would be
        // 0x4000 and the last comparison would fail.
        QelMessageBox::reply = QMessageBox::No;
        record(QMessageBox::Yes); // a stray answer must not reach reply
        QelMessageBox::ShowMessage(QelMessageType(kind), QStringLiteral("body text"), QStringLiteral("ignored title"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, title);
        QCOMPARE(shown[0].text, QStringLiteral("body text"));
        QCOMPARE(int(shown[0].icon), icon);
        QCOMPARE(shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(QelMessageBox::reply, int(QMessageBox::No));
    }

    void questionsThroughTheHook()
    {
        record(QMessageBox::No);
        QelMessageBox::ShowMessage(QEL_MESSAGE_QUESTION, QStringLiteral("Delete the layer?"), QStringLiteral("Layers"));
        QCOMPARE(QelMessageBox::reply, 0x10000);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("Layers"));
        QCOMPARE(int(shown[0].icon), int(QMessageBox::Question));
        QCOMPARE(shown[0].buttons, QMessageBox::Yes | QMessageBox::No);

        record(QMessageBox::Yes);
        QelMessageBox::ShowMessage(QEL_MESSAGE_QUESTION, QString(), QString());
        QCOMPARE(QelMessageBox::reply, 0x4000);
        // The list still holds the first question, so the newest message is read with last().
        QCOMPARE(shown.last().title, QString());
        QCOMPARE(shown.last().text, QString());

        // Closing the box without a choice is No.
        record(QMessageBox::NoButton);
        QelMessageBox::ShowMessage(QEL_MESSAGE_QUESTION, QStringLiteral("Overwrite?"), QString());
        QCOMPARE(QelMessageBox::reply, int(QMessageBox::No));
    }

    void otherKindsShowNothing()
    {
        // Reply starts as Yes and the hook would answer No, so a stored answer would be noticed as
        // well as a recorded message.
        QelMessageBox::reply = QMessageBox::Yes;
        record(QMessageBox::No);
        QelMessageBox::ShowMessage(QelMessageType(4), QStringLiteral("x"), QStringLiteral("y"));
        QelMessageBox::ShowMessage(QelMessageType(-1), QStringLiteral("x"), QStringLiteral("y"));
        QVERIFY(shown.isEmpty());
        QCOMPARE(QelMessageBox::reply, int(QMessageBox::Yes));
    }

    void microphoneNameTaken()
    {
        record(QMessageBox::Ok);
        QelMessageBox::MicInsertErrMsg();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("ERROR"));
        QCOMPARE(shown[0].text, QStringLiteral("Microphone name is already exists."));
        QCOMPARE(int(shown[0].icon), int(QMessageBox::Critical));
    }

    void realBoxes()
    {
        // This test sets no hook, and cleanup has emptied the one of the test before.
        BoxSeen seen;
        answer(&seen, QMessageBox::Yes);
        QelMessageBox::ShowMessage(QEL_MESSAGE_QUESTION, QStringLiteral("Keep?"), QStringLiteral("Question title"));
        QVERIFY(seen.seen);
        QCOMPARE(seen.objectName, QStringLiteral("QelMessageBox"));
        QCOMPARE(seen.title, QStringLiteral("Question title"));
        QCOMPARE(seen.text, QStringLiteral("Keep?"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons.size(), 2);
        // Membership is checked instead of position, since the order of dialog buttons can differ
        // between platforms.
        QVERIFY(seen.buttons.contains(QMessageBox::Yes) && seen.buttons.contains(QMessageBox::No));
        QCOMPARE(QelMessageBox::reply, 0x4000);

        BoxSeen escaped;
        answer(&escaped, QMessageBox::NoButton);
        QelMessageBox::ShowMessage(QEL_MESSAGE_QUESTION, QStringLiteral("Keep?"), QString());
        QVERIFY(escaped.seen);
        // The first question left 0x4000 here, so 0x10000 shows that Escape was stored as No.
        QCOMPARE(QelMessageBox::reply, 0x10000);

        BoxSeen warning;
        answer(&warning, QMessageBox::Ok);
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Careful"), QStringLiteral("not used"));
        QVERIFY(warning.seen);
        QCOMPARE(warning.title, QStringLiteral("WARNING"));
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(warning.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        // The Ok of the warning leaves the No of the escaped question untouched.
        QCOMPARE(QelMessageBox::reply, 0x10000);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_message_box.moc"
