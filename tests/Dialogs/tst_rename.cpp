// The shared rename pop-up driven as a user drives it: the label of each
// kind of request, the trimmed name reported with the kind, a second request
// while one is on display, Cancel, restoring the old name, the keys with and
// without a project, dragging, and the shared instance's life.
#include "Dialogs/QelRename.h"
#include "Project/QelProjectManager.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestRename : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void labelsByKind_data();
    void labelsByKind();
    void saveReportsTheTrimmedName();
    void blankNameIsReportedAndThePopUpStays();
    void showWhileShownChangesNothing();
    void noRequestKeepsTheLabel();
    void cancel();
    void oldNameRestored();
    void keys_data();
    void keys();
    void keysNeedAProject();
    void dragging();
    void sharedInstance();

private:
    QelRename *popup = nullptr;
    QLineEdit *Field() const { return popup->findChild<QLineEdit *>(QStringLiteral("renameTextEdit")); }
    QLabel *Label() const { return popup->findChild<QLabel *>(QStringLiteral("label")); }
    QPushButton *Button(const char *name) const { return popup->findChild<QPushButton *>(QString::fromLatin1(name)); }
};

void TestRename::initTestCase()
{
    qRegisterMetaType<QEL_CUSTOM_RENAME_POP_UP>();
}

void TestRename::init()
{
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    popup = QelRename::GetRenameInstance();
}

void TestRename::cleanup()
{
    QelRename::DeleteRenameInstance();
    popup = nullptr;
    QelProjectManager::DeleteInstance();
}

void TestRename::form()
{
    QVERIFY(!popup->isVisible());
    QVERIFY(!popup->parent());
    QCOMPARE(popup->objectName(), QStringLiteral("QelRename"));
    QCOMPARE(popup->minimumSize(), QSize(395, 100));
    QCOMPARE(popup->maximumSize(), QSize(395, 100));
    QVERIFY(popup->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(popup->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(popup->windowModality(), Qt::ApplicationModal);
    QCOMPARE(popup->GetKind(), QEL_RENAME_POP_UP_NONE);
    QCOMPARE(Label()->text(), QStringLiteral("New Device Name"));
    QCOMPARE(Field()->placeholderText(), QStringLiteral("Cannot be empty"));
    QCOMPARE(Field()->size(), QSize(266, 28));
    QCOMPARE(Button("cancelBtn")->text(), QStringLiteral("Cancel"));
    QVERIFY(Button("cancelBtn")->isCheckable());
    QCOMPARE(Button("renameBtn")->text(), QStringLiteral("Save"));
    QVERIFY(Button("renameBtn")->autoDefault());
    QCOMPARE(Button("renameBtn")->size(), QSize(120, 28));

    // Under the application's style sheet, as the user sees it.
    QFile sheet(QStringLiteral(":/QSS/MacStylesheet.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    popup->Show(QEL_RENAME_POP_UP_LAYER_MEMORY, QStringLiteral("Layer Memory 0"));
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QImage picture = popup->grab().toImage();
    const QByteArray folder = qgetenv("KELD_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + QStringLiteral("/rename_popup.png"));
    qApp->setStyleSheet(QString());
    // The inner panel's grey inside the black one-pixel frame.
    QCOMPARE(QColor(picture.pixel(0, 50)), QColor(0, 0, 0));
    QCOMPARE(QColor(picture.pixel(5, 50)), QColor(0x55, 0x55, 0x55));
}

void TestRename::labelsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::newRow("inventory name") << 0 << QStringLiteral("New Name");
    QTest::newRow("trace") << 1 << QStringLiteral("New Trace Name");
    QTest::newRow("layer memory") << 2 << QStringLiteral("New Layer Memory \n Name");
    QTest::newRow("signal processor") << 3 << QStringLiteral("New Signal Processor \n Name");
}

void TestRename::labelsByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, label);
    QVERIFY(popup->Show(QEL_CUSTOM_RENAME_POP_UP(kind), QStringLiteral("Name")));
    QVERIFY(popup->isVisible());
    QCOMPARE(Label()->text(), label);
    QCOMPARE(popup->GetKind(), QEL_CUSTOM_RENAME_POP_UP(kind));
}

void TestRename::saveReportsTheTrimmedName()
{
    QSignalSpy saved(popup, &QelRename::renameOpSuccess);
    QVERIFY(popup->Show(QEL_RENAME_POP_UP_TRACE, QStringLiteral("  Stored Trace 1 ")));
    QCOMPARE(Field()->text(), QStringLiteral("Stored Trace 1"));
    QCOMPARE(Label()->text(), QStringLiteral("New Trace Name"));
    QTest::mouseClick(Button("renameBtn"), Qt::LeftButton);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), QStringLiteral("Stored Trace 1"));
    QCOMPARE(saved.at(0).at(1).value<QEL_CUSTOM_RENAME_POP_UP>(), QEL_RENAME_POP_UP_TRACE);

    // What the user types is trimmed too; the pop-up stays open with its kind.
    Field()->clear();
    QTest::keyClicks(Field(), QStringLiteral("  Front fill "));
    QTest::mouseClick(Button("renameBtn"), Qt::LeftButton);
    QCOMPARE(saved.count(), 2);
    QCOMPARE(saved.at(1).at(0).toString(), QStringLiteral("Front fill"));
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->GetKind(), QEL_RENAME_POP_UP_TRACE);
}

void TestRename::blankNameIsReportedAndThePopUpStays()
{
    QSignalSpy saved(popup, &QelRename::renameOpSuccess);
    popup->Show(QEL_RENAME_POP_UP_NAME, QStringLiteral("Main"));
    Field()->clear();
    QTest::keyClicks(Field(), QStringLiteral("   "));
    QTest::mouseClick(Button("renameBtn"), Qt::LeftButton);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), QString());
    QCOMPARE(saved.at(0).at(1).value<QEL_CUSTOM_RENAME_POP_UP>(), QEL_RENAME_POP_UP_NAME);
    QVERIFY(popup->isVisible());
}

void TestRename::showWhileShownChangesNothing()
{
    QVERIFY(popup->Show(QEL_RENAME_POP_UP_LAYER_MEMORY, QStringLiteral("Layer Memory 0")));
    Field()->setText(QStringLiteral("Typed"));
    QVERIFY(!popup->Show(QEL_RENAME_POP_UP_TRACE, QStringLiteral("Other")));
    QCOMPARE(Label()->text(), QStringLiteral("New Layer Memory \n Name"));
    QCOMPARE(popup->GetKind(), QEL_RENAME_POP_UP_LAYER_MEMORY);
    QCOMPARE(Field()->text(), QStringLiteral("Typed"));
    // The old name is still the first request's.
    popup->SetOldName();
    QCOMPARE(Field()->text(), QStringLiteral("Layer Memory 0"));
}

void TestRename::noRequestKeepsTheLabel()
{
    popup->Show(QEL_RENAME_POP_UP_NONE, QStringLiteral("A"));
    QCOMPARE(Label()->text(), QStringLiteral("New Device Name"));
    popup->OnCloseRenamePopupClicked();
    QVERIFY(!popup->isVisible());
    popup->Show(QEL_RENAME_POP_UP_SIGNAL_PROCESSOR, QStringLiteral("B"));
    popup->OnCloseRenamePopupClicked();
    popup->Show(QEL_RENAME_POP_UP_NONE, QStringLiteral("C"));
    QCOMPARE(Label()->text(), QStringLiteral("New Signal Processor \n Name"));
}

void TestRename::cancel()
{
    QSignalSpy saved(popup, &QelRename::renameOpSuccess);
    QSignalSpy cancelled(popup, &QelRename::renameOpCanceled);
    popup->Show(QEL_RENAME_POP_UP_TRACE, QStringLiteral("Trace"));
    QTest::mouseClick(Button("cancelBtn"), Qt::LeftButton);
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(cancelled.at(0).at(0).value<QEL_CUSTOM_RENAME_POP_UP>(), QEL_RENAME_POP_UP_TRACE);
    QCOMPARE(saved.count(), 0);
    QVERIFY(!popup->isVisible());
    QCOMPARE(popup->GetKind(), QEL_RENAME_POP_UP_NONE);
    QVERIFY(popup->Show(QEL_RENAME_POP_UP_NAME, QStringLiteral("Next")));
    QCOMPARE(popup->GetKind(), QEL_RENAME_POP_UP_NAME);
}

void TestRename::oldNameRestored()
{
    popup->Show(QEL_RENAME_POP_UP_NAME, QStringLiteral(" Main Left  "));
    Field()->clear();
    QTest::keyClicks(Field(), QStringLiteral("Main Right"));
    popup->SetOldName();
    QCOMPARE(Field()->text(), QStringLiteral("Main Left"));
    QVERIFY(popup->isVisible());
}

void TestRename::keys_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("saves");
    for (const QString &target : {QStringLiteral("renameTextEdit"), QStringLiteral("renameBtn")}) {
        const QByteArray at = (QStringLiteral(" in ") + target).toUtf8();
        QTest::newRow("Return" + at) << target << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+Return" + at) << target << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Control+Return" + at) << target << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
        QTest::newRow("Enter" + at) << target << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
        QTest::newRow("Shift+Enter" + at) << target << int(Qt::Key_Enter)
                                          << int(Qt::ShiftModifier | Qt::KeypadModifier) << true;
        QTest::newRow("Escape" + at) << target << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    }
}

void TestRename::keys()
{
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, saves);
    QSignalSpy saved(popup, &QelRename::renameOpSuccess);
    popup->Show(QEL_RENAME_POP_UP_NAME, QStringLiteral("Main"));
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QWidget *widget = popup->findChild<QWidget *>(target);
    QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(saved.count(), saves ? 1 : 0);
    // No key closes the pop-up or changes the request.
    QVERIFY(popup->isVisible());
    QCOMPARE(Field()->text(), QStringLiteral("Main"));
    QCOMPARE(popup->GetKind(), QEL_RENAME_POP_UP_NAME);
}

void TestRename::keysNeedAProject()
{
    QelProjectManager::DeleteInstance();
    QSignalSpy saved(popup, &QelRename::renameOpSuccess);
    popup->Show(QEL_RENAME_POP_UP_NAME, QStringLiteral("Main"));
    QTest::keyClick(Field(), Qt::Key_Return);
    QTest::keyClick(Button("renameBtn"), Qt::Key_Return);
    QCOMPARE(saved.count(), 0);
    // The button itself still saves.
    QTest::mouseClick(Button("renameBtn"), Qt::LeftButton);
    QCOMPARE(saved.count(), 1);
}

void TestRename::dragging()
{
    popup->Show(QEL_RENAME_POP_UP_NAME, QStringLiteral("Main"));
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QPoint start = popup->pos();
    const QPoint press(200, 90);
    // A right press starts nothing.
    QTest::mousePress(popup, Qt::RightButton, Qt::NoModifier, press);
    QMouseEvent stray(QEvent::MouseMove, press + QPoint(40, 40), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(popup, &stray);
    QCOMPARE(popup->pos(), start);
    QTest::mouseRelease(popup, Qt::RightButton, Qt::NoModifier, press);

    QTest::mousePress(popup, Qt::LeftButton, Qt::NoModifier, press);
    QMouseEvent move(QEvent::MouseMove, press + QPoint(25, -10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(popup, &move);
    QCOMPARE(popup->pos(), start + QPoint(25, -10));
    QTest::mouseRelease(popup, Qt::LeftButton, Qt::NoModifier, press + QPoint(25, -10));
    const QPoint released = popup->pos();
    QMouseEvent later(QEvent::MouseMove, press + QPoint(90, 90), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(popup, &later);
    QCOMPARE(popup->pos(), released);
}

void TestRename::sharedInstance()
{
    QCOMPARE(QelRename::GetRenameInstance(), popup);
    QelRename::DeleteRenameInstance();
    QelRename::DeleteRenameInstance();
    QelRename *fresh = QelRename::GetRenameInstance();
    QVERIFY(fresh);
    QCOMPARE(fresh->GetKind(), QEL_RENAME_POP_UP_NONE);
    QCOMPARE(fresh->findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("New Device Name"));
    popup = fresh;
}

QTEST_MAIN(TestRename)
#include "tst_rename.moc"
