// The project-properties form driven as a user drives it, in its three
// situations: the fields shown, the 80-character title and the OK look,
// blank titles refused by every path, Tab and Return moving on, the Tab
// ring, a picked date, and OK, Cancel and the title-bar close with their
// signals in order and what reaches the project's record.
#include "Dialogs/QelProjectProperties.h"
#include "MainWindow/QelCalendar.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectManager.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

// Drives one real form through simulated mouse and key events and checks both what it shows and
// what lands in the active project's info record. Qt Test calls init() and cleanup() around every
// test function and every data row, so each starts with a fresh project, form and empty logs. Most
// tests fill the record with Describe(), show the form with Open(), act on its child widgets, then
// read the record back through Info(). Handlers connected in init() append to a log, which the
// tests compare as a whole list, so a missing, extra or swapped signal fails.
class TestProjectProperties : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void form();
    void showingBySituation_data();
    void showingBySituation();
    void longPastedTitle();
    void titleLengthLimit_data();
    void titleLengthLimit();
    void blankTitleRefused_data();
    void blankTitleRefused();
    void tabAndReturnMoveOn();
    void pickedDate();
    void okWritesAndSignals_data();
    void okWritesAndSignals();
    void cancelBySituation_data();
    void cancelBySituation();
    void titleBarCloseBySituation_data();
    void titleBarCloseBySituation();
    void revert();
    void keysNeedAProject();

private:
    // Made in init() without a parent, so nothing else deletes it; cleanup() does.
    QelProjectProperties *form_ = nullptr;
    // Messages caught by the hook that init() installs, in the order they came.
    QList<QelShownMessage> shown;
    // Signal log. Tests that use the form twice clear it in between, so the second comparison
    // covers the second use alone.
    QStringList order;

    // Looks the child up by object name. A wrong name yields null, and callers use the result
    // unchecked, so names here must match the form's.
    QTextEdit *Field(const char *name) const { return form_->findChild<QTextEdit *>(QString::fromLatin1(name)); }
    QPushButton *Button(const char *name) const { return form_->findChild<QPushButton *>(QString::fromLatin1(name)); }
    // Asks the manager afresh on each call, because OK on a new project can change which project
    // is active. A pointer kept from before then still refers to the earlier project's record.
    // Returns null when no project is active.
    static QelProjectInfo *Info()
    {
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        return project ? project->projectInfo : nullptr;
    }
    // Sets both flags before show(), since they decide what the fields are filled with. A failed
    // QVERIFY here returns from this helper alone: the test is marked failed, but its remaining
    // lines still run.
    void Open(bool newProject, bool createFile)
    {
        form_->SetNewProjectFlag(newProject);
        form_->setFileCreateNew(createFile);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_));
        // Focus and key checks depend on an active window; being exposed on screen is not enough
        // for QApplication::focusWidget() to report a field.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
    }
    // Writes straight into the active record, bypassing the form, so it belongs before Open() and
    // needs an active project. The line break in the notes shows whether multi-line text survives.
    void Describe(const QString &title)
    {
        QelProjectInfo *info = Info();
        info->projectTitle = title;
        info->venue = QStringLiteral("Town Hall");
        info->designer = QStringLiteral("R. Vale");
        info->date = QStringLiteral("2023/11/02");
        info->notes = QStringLiteral("Balcony fill\nsecond line");
    }
};

void TestProjectProperties::init()
{
    // Comes first because the tests reach the record through Info() straight away. This project is
    // already active without a call to SetActiveProject().
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    shown.clear();
    order.clear();
    // Records each message and answers Ok in code, so a refusal can be checked without anyone
    // clicking a box.
    QelMessageBox::SetHook([this](const QelShownMessage &message) {
        shown << message;
        return QMessageBox::Ok;
    });
    form_ = new QelProjectProperties(nullptr);
    // The flag is logged as a number: a new project gives "ok=1", an existing one "ok=0".
    connect(form_, &QelProjectProperties::okButtonClicked, this,
            [this](bool newProject) { order << QStringLiteral("ok=%1").arg(int(newProject)); });
    connect(form_, &QelProjectProperties::closeButtonClicked, this, [this] { order << QStringLiteral("close"); });
    connect(form_, &QelProjectProperties::onDisableEditMenuTabs, this, [this] { order << QStringLiteral("disable"); });
    // The receiver makes a new project the active one before it returns.
    connect(form_, &QelProjectProperties::createNewProj, this, [this] {
        // This runs inside the form's emit, as a direct call on the same thread. When the form
        // carries on with OK, the active project is already the new one, and the typed text goes
        // there instead of into the previous record.
        order << QStringLiteral("create");
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        manager->SetActiveProject(manager->CreateProject(QString()));
        form_->setFileCreateNew(false);
    });
}

void TestProjectProperties::cleanup()
{
    delete form_;
    form_ = nullptr;
    // The hook captures this test object, so it is taken out rather than left in place between
    // tests.
    QelMessageBox::SetHook({});
    // Drops all projects, so the next init() starts again from a count of one.
    QelProjectManager::DeleteInstance();
}

// Checks the fixed properties while the form is still hidden, then shows it under the style sheet
// to check how it is painted.
void TestProjectProperties::form()
{
    QVERIFY(!form_->isVisible());
    QVERIFY(!form_->parent());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Project Properties"));
    QCOMPARE(form_->accessibleName(), QStringLiteral("projectProperties_Widget1"));
    QCOMPARE(form_->windowModality(), Qt::ApplicationModal);
    QCOMPARE(form_->minimumSize(), QSize(780, 400));
    QCOMPARE(form_->maximumSize(), QSize(784, 436));
    QVERIFY(form_->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(form_->windowFlags() & Qt::WindowMinimizeButtonHint));
    const QList<QPair<const char *, QString>> labels{
        {"ProjectTitleLabel", QStringLiteral("Project Title:")}, {"Venuelabel", QStringLiteral("Venue:")},
        {"designerLabel", QStringLiteral("Designer:")}, {"dateLabel", QStringLiteral("Date:")},
        {"notesLabel", QStringLiteral("Notes:")}};
    for (const auto &label : labels)
        QCOMPARE(form_->findChild<QLabel *>(QString::fromLatin1(label.first))->text(), label.second);
    for (int i = 1; i <= 5; ++i) {
        const QString name = QStringLiteral("projectProperties_textEdit%1").arg(i);
        bool found = false;
        // Accessible names are separate from object names and findChild() cannot search by them,
        // so every text edit is compared.
        for (QTextEdit *edit : form_->findChildren<QTextEdit *>())
            found |= edit->accessibleName() == name;
        QVERIFY2(found, qPrintable(name));
    }
    QCOMPARE(Field("title_textEdit")->size(), QSize(638, 25));
    QCOMPARE(Field("date_textEdit")->size(), QSize(595, 25));
    QCOMPARE(Field("notes_textEdit")->size(), QSize(638, 110));
    QVERIFY(Button("okBtn")->isDefault());
    QCOMPARE(Button("cancelBtn")->accessibleName(), QStringLiteral("Push_Btn"));
    QVERIFY(!Button("calendarButton")->icon().isNull());

    // Under the application's style sheet, as the user sees it.
    QFile sheet(QStringLiteral(":/QSS/MacStylesheet.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    // Applies to the whole application, not just this form, so it has to be undone before the test
    // ends.
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    Describe(QStringLiteral("Main hall"));
    Open(false, false);
    // No field holds the cursor when the form opens.
    QVERIFY(!qobject_cast<QTextEdit *>(QApplication::focusWidget()));
    // Grabbed while the style sheet is in force. The colour check below reads this image, so it
    // still holds after the sheet is removed.
    const QImage picture = form_->grab().toImage();
    // The picture is saved only when this variable names a folder; otherwise the test writes no
    // file.
    const QByteArray folder = qgetenv("KELD_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + QStringLiteral("/project_properties.png"));
    // Cleared ahead of the colour check because a failing QCOMPARE returns at once and would leave
    // the sheet on for later tests.
    qApp->setStyleSheet(QString());
    // The enabled OK's grey.
    QCOMPARE(QColor(picture.pixel(Button("okBtn")->mapTo(form_, QPoint(5, 5)))), QColor(0x6a, 0x6a, 0x6a));
}

// The three situations as flag pairs. Creating a file without the new-project flag is not among
// them.
void TestProjectProperties::showingBySituation_data()
{
    QTest::addColumn<bool>("newProject");
    QTest::addColumn<bool>("createFile");
    QTest::newRow("start of work") << true << false;
    QTest::newRow("New Project") << true << true;
    QTest::newRow("Project Properties") << false << false;
}

// The record is filled in every row, so a new project showing "Unnamed" and empty fields proves
// that the form ignores the record there. The last check shows that the record still says "Arena"
// even while the field says "Unnamed".
void TestProjectProperties::showingBySituation()
{
    QFETCH(bool, newProject);
    QFETCH(bool, createFile);
    Describe(QStringLiteral("Arena"));
    Open(newProject, createFile);
    if (newProject) {
        QCOMPARE(Field("title_textEdit")->toPlainText(), QStringLiteral("Unnamed"));
        QVERIFY(Field("venue_textEdit")->toPlainText().isEmpty());
        QVERIFY(Field("designer_textEdit")->toPlainText().isEmpty());
        QVERIFY(Field("notes_textEdit")->toPlainText().isEmpty());
        QCOMPARE(Field("date_textEdit")->toPlainText(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    } else {
        QCOMPARE(Field("title_textEdit")->toPlainText(), QStringLiteral("Arena"));
        QCOMPARE(Field("venue_textEdit")->toPlainText(), QStringLiteral("Town Hall"));
        QCOMPARE(Field("designer_textEdit")->toPlainText(), QStringLiteral("R. Vale"));
        QCOMPARE(Field("date_textEdit")->toPlainText(), QStringLiteral("2023/11/02"));
        QCOMPARE(Field("notes_textEdit")->toPlainText(), QStringLiteral("Balcony fill\nsecond line"));
    }
    // Showing writes nothing.
    QCOMPARE(Info()->projectTitle, QStringLiteral("Arena"));
}

void TestProjectProperties::longPastedTitle()
{
    Open(false, false);
    QTextEdit *title = Field("title_textEdit");
    title->setFocus();
    // The paste replaces the old title; otherwise its characters would count towards the limit as
    // well.
    title->selectAll();
    const QString pasted = QStringLiteral("Festival main stage, left and right hangs, front fills and delay towers 1-4!");
    // The base text has 76 characters, and ten letters make it 86. Cutting at 80 keeps "ABCD" and
    // drops "EFGHIJ". The guard makes sure the cut falls inside those letters, so the start of the
    // paste is seen to be kept and only its end lost.
    QVERIFY(pasted.size() < 80);
    QApplication::clipboard()->setText(pasted + QStringLiteral("ABCDEFGHIJ"));
    QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
    const QString expected = (pasted + QStringLiteral("ABCDEFGHIJ")).left(80);
    QCOMPARE(title->toPlainText(), expected);
    // The cursor must stay at the end after the cut, where the user would go on typing.
    QCOMPARE(title->textCursor().position(), 80);
    QVERIFY(Button("okBtn")->isEnabled());
    // Typing on at the limit adds nothing.
    QTest::keyClicks(title, QStringLiteral("xyz"));
    QCOMPARE(title->toPlainText(), expected);
}

// Rows lie on both sides of the limit: 80 is kept whole, and 81 is the first length to lose a
// character.
void TestProjectProperties::titleLengthLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kept");
    QTest::newRow("78") << 78 << 78;
    QTest::newRow("79") << 79 << 79;
    QTest::newRow("80") << 80 << 80;
    QTest::newRow("81") << 81 << 80;
    QTest::newRow("85") << 85 << 80;
}

void TestProjectProperties::titleLengthLimit()
{
    QFETCH(int, length);
    QFETCH(int, kept);
    Open(false, false);
    QTextEdit *title = Field("title_textEdit");
    // Sets the text from code, so the limit is shown to hold without any key press or paste.
    title->setPlainText(QString(length, QLatin1Char('t')));
    QCOMPARE(title->toPlainText().size(), kept);
}

// Three titles times three ways of confirming. The number in "how" selects the case in the test: 0
// for OK, 1 for Return, 2 for Shift+Enter.
void TestProjectProperties::blankTitleRefused_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("how");
    for (const QString &title : {QString(), QStringLiteral("   "), QStringLiteral(" \t ")}) {
        const QByteArray name = title.isEmpty() ? QByteArray("empty") : QByteArray("blanks");
        QTest::newRow(name + " by OK") << title << 0;
        QTest::newRow(name + " by Return") << title << 1;
        QTest::newRow(name + " by Shift+Enter") << title << 2;
    }
}

// Whichever way is used, there must be exactly one message, the form stays open with the typed
// blanks, the record keeps its old title and no signal goes out.
void TestProjectProperties::blankTitleRefused()
{
    QFETCH(QString, title);
    QFETCH(int, how);
    Describe(QStringLiteral("Kept"));
    Open(false, false);
    Field("title_textEdit")->setPlainText(title);
    // The button is already disabled by the text change alone, before anything tries to confirm.
    QVERIFY(!Button("okBtn")->isEnabled());
    QVERIFY(Button("okBtn")->styleSheet().startsWith(QStringLiteral("background-color:#404040;")));
    switch (how) {
    case 0:
        // The disabled button takes no click; a click that reaches it anyway is refused.
        QTest::mouseClick(Button("okBtn"), Qt::LeftButton);
        QVERIFY(shown.isEmpty());
        // Calls the slot by its name at run time. If the slot is renamed this still compiles, and
        // the test then fails on the message count.
        QMetaObject::invokeMethod(form_, "on_okBtn_clicked");
        break;
    case 1:
        // Focus sits on Cancel, yet Return must still count as confirming: the checks below expect
        // the refusal message and an open form, not a cancel.
        Button("cancelBtn")->setFocus();
        QTest::keyClick(form_, Qt::Key_Return);
        break;
    default:
        // Shift is what makes the keypad Enter confirm; keysNeedAProject() shows that without it
        // the key does nothing.
        QTest::keyClick(form_, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
        break;
    }
    // Checked first so that reading entry 0 below is valid.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, QEL_MESSAGE_ERROR);
    QCOMPARE(shown.at(0).text, QStringLiteral("Project name cannot be empty"));
    QVERIFY(form_->isVisible());
    QCOMPARE(Field("title_textEdit")->toPlainText(), title);
    QCOMPARE(Info()->projectTitle, QStringLiteral("Kept"));
    QVERIFY(order.isEmpty());
    // A name again enables OK with its look.
    QTest::keyClicks(Field("title_textEdit"), QStringLiteral("x"));
    // One visible character is enough, even beside the blanks left from before.
    QVERIFY(Button("okBtn")->isEnabled());
    QCOMPARE(Button("okBtn")->styleSheet(),
             QStringLiteral("background-color:#6a6a6a;border:1px solid #404040;border-radius:3px;font-size:11px;"));
}

void TestProjectProperties::tabAndReturnMoveOn()
{
    Open(false, false);
    const QStringList chain{QStringLiteral("title_textEdit"), QStringLiteral("venue_textEdit"),
                            QStringLiteral("designer_textEdit"), QStringLiteral("date_textEdit"),
                            QStringLiteral("notes_textEdit")};
    Field("title_textEdit")->setFocus();
    const QString title = Field("title_textEdit")->toPlainText();
    // Tab round the ring twice, through the notes back to the title.
    for (int step = 1; step <= 10; ++step) {
        // Sent to whichever widget has focus now, so a wrong jump shows at the step where it
        // happens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), chain.at(step % 5));
    }
    // Shift+Tab on the title goes to the notes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("notes_textEdit"));
    // Return in the four one-line fields moves on and inserts nothing.
    Field("title_textEdit")->setFocus();
    // Four steps only, the last going from date to notes. A fifth would type a line break into the
    // notes.
    for (int step = 1; step <= 4; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), chain.at(step));
    }
    QCOMPARE(Field("title_textEdit")->toPlainText(), title);
    QVERIFY(!Field("venue_textEdit")->toPlainText().contains(QLatin1Char('\n')));
    // The notes take Return as a new line; the form stays open.
    QTest::keyClicks(Field("notes_textEdit"), QStringLiteral("a"));
    QTest::keyClick(Field("notes_textEdit"), Qt::Key_Return);
    QVERIFY(Field("notes_textEdit")->toPlainText().contains(QLatin1Char('\n')));
    QVERIFY(form_->isVisible());
    QVERIFY(order.isEmpty());
}

void TestProjectProperties::pickedDate()
{
    Open(false, false);
    QPushButton *button = Button("calendarButton");
    QTest::mouseClick(button, Qt::LeftButton);
    QelCalendar *calendar = form_->Calendar();
    QVERIFY(QTest::qWaitForWindowExposed(calendar));
    // The calendar opens with its top left corner at the button's bottom left, compared in screen
    // coordinates.
    QCOMPARE(calendar->pos(), button->mapToGlobal(button->rect().bottomLeft()));
    auto *month = calendar->findChild<QCalendarWidget *>(QStringLiteral("calendarWidget"));
    QVERIFY(month);
    month->setSelectedDate(QDate(2024, 3, 5));
    // Selecting a date from code does not emit clicked(), which belongs to the mouse, so the test
    // emits it by hand to stand for the user's pick.
    emit month->clicked(QDate(2024, 3, 5));
    QCOMPARE(Field("date_textEdit")->toPlainText(), QStringLiteral("2024/03/05"));
    QVERIFY(!calendar->isVisible());
    // Free text is kept as typed.
    Field("date_textEdit")->setPlainText(QStringLiteral("next spring"));
    QTest::mouseClick(Button("okBtn"), Qt::LeftButton);
    // The date is stored as plain text: something that is no date at all passes OK unchanged.
    QCOMPARE(Info()->date, QStringLiteral("next spring"));
}

// Only "New Project" emits "create", and it must come before "ok". It is also the only row that
// ends with two projects instead of one.
void TestProjectProperties::okWritesAndSignals_data()
{
    QTest::addColumn<bool>("newProject");
    QTest::addColumn<bool>("createFile");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<int>("projects");
    QTest::newRow("start of work") << true << false << QStringList{"ok=1", "disable"} << 1;
    QTest::newRow("New Project") << true << true << QStringList{"create", "ok=1", "disable"} << 2;
    QTest::newRow("Project Properties") << false << false << QStringList{"ok=0", "disable"} << 1;
}

void TestProjectProperties::okWritesAndSignals()
{
    QFETCH(bool, newProject);
    QFETCH(bool, createFile);
    QFETCH(QStringList, emitted);
    QFETCH(int, projects);
    Describe(QStringLiteral("Before"));
    // Kept now because Info() returns a different record once OK has made the new project active.
    QelProjectInfo *before = Info();
    Open(newProject, createFile);
    QTextEdit *title = Field("title_textEdit");
    title->selectAll();
    // The two trailing spaces are deliberate: the title must reach the record untrimmed, although
    // a title of blanks alone is refused.
    QTest::keyClicks(title, QStringLiteral("Riverside  "));
    Field("venue_textEdit")->setPlainText(QStringLiteral("Quay"));
    QTest::mouseClick(Button("okBtn"), Qt::LeftButton);
    QVERIFY(!form_->isVisible());
    QCOMPARE(order, emitted);
    QCOMPARE(QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects(), projects);
    QelProjectInfo *info = Info();
    QCOMPARE(info->projectTitle, QStringLiteral("Riverside  "));
    QCOMPARE(info->venue, QStringLiteral("Quay"));
    if (createFile) {
        // The new project took the text; the previous one kept its own.
        QVERIFY(info != before);
        QCOMPARE(before->projectTitle, QStringLiteral("Before"));
    }
    // Shown again as "Project Properties...", OK creates nothing more.
    order.clear();
    Open(false, false);
    QTest::mouseClick(Button("okBtn"), Qt::LeftButton);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    QCOMPARE(order, (QStringList{"ok=0", "disable"}));
    QCOMPARE(QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects(), projects);
}

void TestProjectProperties::cancelBySituation_data()
{
    QTest::addColumn<bool>("newProject");
    QTest::addColumn<bool>("createFile");
    QTest::addColumn<QStringList>("emitted");
    QTest::newRow("start of work") << true << false << QStringList{"close"};
    QTest::newRow("New Project") << true << true << QStringList{};
    QTest::newRow("Project Properties") << false << false << QStringList{};
}

// Cancel drops the typed title and leaves the record alone in every situation. Only at the start
// of work does it also signal "close".
void TestProjectProperties::cancelBySituation()
{
    QFETCH(bool, newProject);
    QFETCH(bool, createFile);
    QFETCH(QStringList, emitted);
    Describe(QStringLiteral("Stays"));
    Open(newProject, createFile);
    Field("title_textEdit")->setPlainText(QStringLiteral("Typed"));
    QTest::mouseClick(Button("cancelBtn"), Qt::LeftButton);
    QVERIFY(!form_->isVisible());
    QCOMPARE(order, emitted);
    // Matters for the "New Project" row: a cancelled creation must not leave the flag set for the
    // next time the form is used.
    QVERIFY(!form_->GetFileCreateNew());
    QCOMPARE(QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects(), 1);
    QCOMPARE(Info()->projectTitle, QStringLiteral("Stays"));
    QCOMPARE(Info()->venue, QStringLiteral("Town Hall"));
}

void TestProjectProperties::titleBarCloseBySituation_data()
{
    QTest::addColumn<bool>("newProject");
    QTest::addColumn<bool>("createFile");
    QTest::addColumn<bool>("reset");
    QTest::newRow("start of work") << true << false << true;
    QTest::newRow("New Project") << true << true << false;
    QTest::newRow("Project Properties") << false << false << false;
}

// Differs from Cancel at the start of work: there the title-bar close also resets the record,
// turning "Named" into "Unnamed" and emptying venue and notes. In the other two situations the
// record stays as it was.
void TestProjectProperties::titleBarCloseBySituation()
{
    QFETCH(bool, newProject);
    QFETCH(bool, createFile);
    QFETCH(bool, reset);
    Describe(QStringLiteral("Named"));
    Open(newProject, createFile);
    // close() returns false when the close event is ignored. The window is hidden all the same, so
    // the form hides itself and can be shown again, as happens further down.
    QVERIFY(!form_->close());
    QVERIFY(!form_->isVisible());
    QCOMPARE(order, reset ? QStringList{"close"} : QStringList{});
    QVERIFY(!form_->GetFileCreateNew());
    QCOMPARE(QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects(), 1);
    QCOMPARE(Info()->projectTitle, reset ? QStringLiteral("Unnamed") : QStringLiteral("Named"));
    QCOMPARE(Info()->venue, reset ? QString() : QStringLiteral("Town Hall"));
    QCOMPARE(Info()->notes.isEmpty(), reset);
    // The close path runs once for each close: OK's own close runs none.
    order.clear();
    // The title shown is "Unnamed" or "Named", never blank, so OK is accepted. With the second
    // flag false no project is created.
    Open(newProject, false);
    QTest::mouseClick(Button("okBtn"), Qt::LeftButton);
    QVERIFY(!order.contains(QStringLiteral("close")));
}

// Opened as a new project on purpose: the fields then differ from the record, so the button's
// effect is visible.
void TestProjectProperties::revert()
{
    Describe(QStringLiteral("Original"));
    Open(true, true);
    QCOMPARE(Field("title_textEdit")->toPlainText(), QStringLiteral("Unnamed"));
    QTest::mouseClick(Button("revertBtn"), Qt::LeftButton);
    // Revert shows the active project's record in every situation.
    QCOMPARE(Field("title_textEdit")->toPlainText(), QStringLiteral("Original"));
    QCOMPARE(Field("notes_textEdit")->toPlainText(), QStringLiteral("Balcony fill\nsecond line"));
    QVERIFY(form_->isVisible());
}

void TestProjectProperties::keysNeedAProject()
{
    Open(false, false);
    // Gives a title that is not blank, so a Return that has no effect cannot be put down to a
    // refused title.
    Field("title_textEdit")->setPlainText(QStringLiteral("Hall"));
    Button("cancelBtn")->setFocus();
    // Other modified Returns and the plain keypad Enter do nothing.
    QTest::keyClick(form_, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(form_, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(form_->isVisible());
    QVERIFY(order.isEmpty());
    // Comes after the keys that must do nothing, because this one closes the form.
    QTest::keyClick(form_, Qt::Key_Return);
    QVERIFY(!form_->isVisible());
    QCOMPARE(order, (QStringList{"ok=0", "disable"}));
    QCOMPARE(Info()->projectTitle, QStringLiteral("Hall"));
    // Without a project the keys do nothing.
    order.clear();
    QelProjectManager::DeleteInstance();
    // Asking for the instance after deletion gives a manager with no active project. Info() would
    // return null from here on, so the rest checks only visibility and the signal log.
    QVERIFY(!QelProjectManager::GetCurrentInstance()->GetActiveProject());
    Open(false, false);
    QTest::keyClick(form_, Qt::Key_Return);
    QVERIFY(form_->isVisible());
    QVERIFY(order.isEmpty());
}

// Supplies main() with a QApplication and runs the private slots. The include after it is needed
// because a Q_OBJECT class declared in a .cpp file has its meta-object code compiled in here.
QTEST_MAIN(TestProjectProperties)
#include "tst_project_properties.moc"
