// The window's rename and delete buttons for the processor in view, pressed
// as a user presses them: the rename pop-up opens with the processor's name
// and its answer comes back as a rename request with the trimmed name; the
// delete question names the processor, and only Delete writes the log line
// and asks the main window to delete it.
#include "ProcessorSettingsFixture.h"

#include "../SpeakerData/LogTail.h"
#include "Dialogs/QelRename.h"
#include "MainWindow/QelMessageBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// NameFor() turns this type into the processor's name in the project, so Show() and both tests
// below build the name from the same constant.
const char kRenameDeleteType[] = "Orbel 616";

} // namespace

class TestProcessorSettingsRenameDelete : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorSettingsFixture> fixture;
    LogTail log;
    // Emptied by cleanup() after each test or data row, so a size check counts the messages of
    // that run alone.
    QList<QelShownMessage> shown;
    // Keeps its last value from one test to the next; a test that depends on a reply sets it
    // before the click.
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    // Returns null when a step fails, since QVERIFY cannot be used in a function that returns a
    // value; the caller checks the pointer with QVERIFY. The fixture owns the window, so the
    // pointer holds until cleanup().
    QelProcessorSettings *Show()
    {
        if (!ProcessorSettingsFixture::ProjectWithEveryType(0))
            return nullptr;
        fixture = std::make_unique<ProcessorSettingsFixture>();
        QelProcessorSettings &w = *fixture->window;
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return nullptr;
        w.AddSignalProcessor(ProcessorSettingsFixture::NameFor(QString::fromLatin1(kRenameDeleteType)));
        // A null deviceSettings means the window did not take up the processor, and the tests
        // would then press buttons with nothing in view.
        return w.deviceSettings ? &w : nullptr;
    }

private slots:
    void initTestCase()
    {
        // The hook captures this object, so cleanupTestCase() has to take it out again before the
        // object goes.
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return answer;
        });
        log.open();
    }
    void cleanupTestCase()
    {
        QelMessageBox::SetHook(nullptr);
        QelProjectManager::DeleteInstance();
    }
    void cleanup()
    {
        // QTest runs this after a failed test too, so the next one starts without the old window
        // or rename pop-up.
        fixture.reset();
        QelRename::DeleteRenameInstance();
        shown.clear();
    }

    void renameOpensThePopUpAndForwardsTheName()
    {
        QelProcessorSettings *w = Show();
        QVERIFY(w);
        const QString name = ProcessorSettingsFixture::NameFor(QString::fromLatin1(kRenameDeleteType));
        QSignalSpy requested(w, &QelProcessorSettings::processorRenameRequested);
        QTest::mouseClick(w->ui->renameBtn, Qt::LeftButton);
        QelRename *popUp = QelRename::GetRenameInstance();
        QVERIFY(popUp->isVisible());
        QCOMPARE(popUp->GetKind(), QEL_RENAME_POP_UP_SIGNAL_PROCESSOR);
        QLineEdit *edit = popUp->findChild<QLineEdit *>(QStringLiteral("renameTextEdit"));
        QVERIFY(edit);
        QCOMPARE(edit->text(), name);
        // Emitting the signal stands in for typing and confirming. The blanks go in with the
        // signal, so the trimming seen below happens in the window: "  Delay rack  " comes out as
        // "Delay rack", followed by the old name as second argument.
        emit popUp->renameOpSuccess(QStringLiteral("  Delay rack  "), QEL_RENAME_POP_UP_SIGNAL_PROCESSOR);
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.at(0).at(0).toString(), QStringLiteral("Delay rack"));
        QCOMPARE(requested.at(0).at(1).toString(), name);
    }

    void deleteQuestion_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("deleted");
        // Yes is the one reply that deletes. No and Cancel are separate values, so code that
        // merely tested for "not No" would fail the "closed" row.
        QTest::newRow("Delete") << int(QMessageBox::Yes) << true;
        QTest::newRow("Cancel") << int(QMessageBox::No) << false;
        QTest::newRow("closed") << int(QMessageBox::Cancel) << false;
    }
    void deleteQuestion()
    {
        QFETCH(int, reply);
        QFETCH(bool, deleted);
        QelProcessorSettings *w = Show();
        QVERIFY(w);
        const QString name = ProcessorSettingsFixture::NameFor(QString::fromLatin1(kRenameDeleteType));
        answer = static_cast<QMessageBox::StandardButton>(reply);
        QSignalSpy triggered(w, &QelProcessorSettings::deleteTriggered);
        log.mark();
        QTest::mouseClick(w->ui->deleteProcessorBtn, Qt::LeftButton);
        // Checked before the at(0) calls, which must not run on an empty list.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).title, QStringLiteral("Delete Processor"));
        QCOMPARE(shown.at(0).icon, QMessageBox::Question);
        QCOMPARE(shown.at(0).text, QStringLiteral("Deleting a signal processor cannot be undone. \n\nAre you sure "
                                                  "you want to delete ") + name + QStringLiteral("?"));
        QCOMPARE(shown.at(0).pushButtons, (QStringList{QStringLiteral("Delete"), QStringLiteral("Cancel")}));
        // Filtering by the prefix keeps unrelated log output out of the comparison; after No or
        // Cancel the filtered list has to be empty.
        const QStringList lines = log.messages().filter(QStringLiteral("Deleting the processor : "));
        if (deleted) {
            QCOMPARE(triggered.count(), 1);
            QCOMPARE(triggered.at(0).at(0).toString(), name);
            QCOMPARE(lines, QStringList{QStringLiteral("Deleting the processor : ") + name});
        } else {
            QCOMPARE(triggered.count(), 0);
            QCOMPARE(lines, QStringList());
        }
        // The window only asks: the processor stays until the main window
        // deletes it.
        QVERIFY(QelProjectManager::GetCurrentInstance()->GetActiveProject()->GetProcessorByName(name));
    }

    void deleteWithoutAProcessorAsksNothing()
    {
        // Built without Show(), so no processor is added before the click and there is no name to
        // ask about.
        fixture = std::make_unique<ProcessorSettingsFixture>();
        QTest::mouseClick(fixture->window->ui->deleteProcessorBtn, Qt::LeftButton);
        QCOMPARE(shown.size(), 0);
    }
};

QTEST_MAIN(TestProcessorSettingsRenameDelete)
#include "tst_processor_settings_rename_delete.moc"
