// The Insert Processor window driven as a user drives it from the Insert
// menu: the type list without the column loudspeakers' processors, the
// names proposed from the project's processor counter (a new project, type
// changes, every insertion), the project's refusals that leave the window
// open with what was typed, the three kinds of close and which of them
// keeps the chosen type, the keys, and dragging by the background.
#include "tests/Insert/InsertWindowsFixture.h"

#include "Application/QelConstants.h"
#include "Insert/QelProcessorInsert.h"
#include "MainWindow/QelCustomComboBox.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

class TestProcessorInsert : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertWindowsFixture> x;

    QelProcessorInsert *insertWindow() const { return x->window()->processorInsert; }
    QelCustomComboBox *typeList() const { return insertWindow()->findChild<QelCustomComboBox *>(QStringLiteral("typeList")); }
    QLineEdit *nameField() const { return insertWindow()->findChild<QLineEdit *>(QStringLiteral("processorName")); }
    QPushButton *button(const char *name) const { return insertWindow()->findChild<QPushButton *>(QLatin1String(name)); }

    // Opened once the window a case before closed has lost the focus.
    bool openFromMenu()
    {
        return InsertWindowFocus::Open(insertWindow(), x->window(), [this] { x->f->ui()->actionSignal_Processor->trigger(); });
    }
    void typeName(const QString &text) { InsertWindowsFixture::typeInto(nameField(), text, nullptr); }
    QStringList inventoryNames() const
    {
        QStringList names;
        QTableWidget *table = x->f->ui()->SignalProcessorTable;
        for (int row = 0; row < table->rowCount(); ++row)
            names << table->item(row, 0)->text();
        return names;
    }
    // A project without processors, its counter at 0.
    void freshProject()
    {
        x->f->ShowFreshProject();
        QVERIFY(x->project());
        QCOMPARE(x->project()->processors.size(), 0);
        QCOMPARE(x->project()->processorCount, 0);
    }

private slots:
    // One main window for the program; every case starts where a freshly
    // built one starts it (InsertWindowsFixture::StartNextCase).
    void initTestCase() { x.reset(new InsertWindowsFixture); }
    void cleanupTestCase() { x.reset(); }
    void init() { x->StartNextCase(); }

    // The window as built and opened: frame, size, the eight offered types
    // (no column loudspeaker processors), the default type and its focus.
    void windowAsOpened()
    {
        QelProcessorInsert *window = insertWindow();
        QVERIFY(window);
        QVERIFY(!window->parent());
        QVERIFY(!window->isVisible());
        QVERIFY(openFromMenu());
        QCOMPARE(window->windowTitle(), QStringLiteral("Insert Processor"));
        // The form's size, grown where this platform's fonts make the
        // layout ask for more (no control clipped).
        QCOMPARE(window->size(), QSize(641, 309).expandedTo(window->minimumSizeHint()));
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QStringList offered;
        for (int i = 0; i < typeList()->count(); ++i)
            offered << typeList()->itemText(i);
        QCOMPARE(offered, QelConst::PROCESSOR_TYPES.mid(0, 8));
        QCOMPARE(typeList()->currentText(), QStringLiteral("CIRROX 816"));
        QCOMPARE(nameField()->maxLength(), 50);
        QVERIFY(button("insertButton")->isDefault());
        QCOMPARE(button("insertButton")->accessibleName(), QStringLiteral("processorInsert_insertBtn"));
        QCOMPARE(button("cancelButton")->accessibleName(), QStringLiteral("processorInsert_cancelBtn"));
        InsertWindowsFixture::SaveShot(window, QStringLiteral("processor_insert.png"));
        QTest::mouseClick(button("cancelButton"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
    }

    // A new project with its default processor starts the window at
    // CIRROX 816 2; with the counter at 0 a type change numbers 1, its
    // insertion brings the list back to the default type at 2, later ones
    // keep the chosen type and only advance the number.
    void namesFollowTheCounter()
    {
        freshProject();
        // The default processor of a new project enters the inventory.
        x->window()->onInsertSignalProcessor(QStringLiteral("CIRROX 816"), QStringLiteral("CIRROX 816 1"));
        QCOMPARE(x->project()->processorCount, 2);
        QVERIFY(openFromMenu());
        QCOMPARE(typeList()->currentText(), QStringLiteral("CIRROX 816"));
        QCOMPARE(nameField()->text(), QStringLiteral("CIRROX 816 2"));
        QTest::mouseClick(button("cancelButton"), Qt::LeftButton);

        freshProject();
        QVERIFY(openFromMenu());
        QVERIFY(InsertWindowsFixture::chooseByKeys(typeList(), QStringLiteral("Orbel 408")));
        QCOMPARE(x->project()->processorCount, 1);
        QCOMPARE(nameField()->text(), QStringLiteral("Orbel 408 1"));
        QTest::mouseClick(button("insertButton"), Qt::LeftButton);
        QVERIFY(x->shownTexts().isEmpty());
        QVERIFY(x->project()->processors.contains(QStringLiteral("Orbel 408 1")));
        QCOMPARE(inventoryNames(), QStringList{QStringLiteral("Orbel 408 1")});
        QVERIFY(!insertWindow()->isVisible());
        QCOMPARE(x->project()->processorCount, 2);
        QCOMPARE(typeList()->currentText(), QStringLiteral("CIRROX 816"));
        QCOMPARE(nameField()->text(), QStringLiteral("CIRROX 816 2"));

        QVERIFY(openFromMenu());
        QVERIFY(InsertWindowsFixture::chooseByKeys(typeList(), QStringLiteral("Zephan 616")));
        QCOMPARE(nameField()->text(), QStringLiteral("Zephan 616 2"));
        QTest::mouseClick(button("insertButton"), Qt::LeftButton);
        QVERIFY(x->project()->processors.contains(QStringLiteral("Zephan 616 2")));
        QCOMPARE(x->project()->processorCount, 3);
        // The close after an Insert keeps the chosen type.
        QCOMPARE(typeList()->currentText(), QStringLiteral("Zephan 616"));
        QCOMPARE(nameField()->text(), QStringLiteral("Zephan 616 3"));
        QVERIFY(openFromMenu());
        QCOMPARE(nameField()->text(), QStringLiteral("Zephan 616 3"));
        QTest::mouseClick(button("insertButton"), Qt::LeftButton);
        QCOMPARE(inventoryNames(), (QStringList{QStringLiteral("Orbel 408 1"), QStringLiteral("Zephan 616 2"),
                                                QStringLiteral("Zephan 616 3")}));
        QCOMPARE(nameField()->text(), QStringLiteral("Zephan 616 4"));
    }

    // The project's refusals: the warning, nothing created, the window open
    // with the type and name as typed and the counter where it stood.
    void refusedNamesKeepTheWindowOpen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << QStringLiteral("Processor Name cannot be empty");
        QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("Processor Name cannot be empty");
        QTest::newRow("taken") << QStringLiteral("Front") << QStringLiteral("Processor with name Front already exists");
        QTest::newRow("taken with blanks") << QStringLiteral("  Front ")
                                           << QStringLiteral("Processor with name Front already exists");
        QTest::newRow("a type's name") << QStringLiteral("KOL 64")
                                       << QStringLiteral("Processor name cannot be identical to processor type");
    }
    void refusedNamesKeepTheWindowOpen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        freshProject();
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("Front"));
        QTest::mouseClick(button("insertButton"), Qt::LeftButton);
        QVERIFY(x->project()->processors.contains(QStringLiteral("Front")));
        const int counter = x->project()->processorCount;
        QVERIFY(openFromMenu());
        QVERIFY(InsertWindowsFixture::chooseByKeys(typeList(), QStringLiteral("CIRROX 408")));
        typeName(typed);
        x->f->shown.clear();
        QTest::mouseClick(button("insertButton"), Qt::LeftButton);
        QCOMPARE(x->shownTexts(), QStringList{message});
        QCOMPARE(x->shownKinds(), QList<int>{int(QEL_MESSAGE_WARNING)});
        QCOMPARE(x->project()->processors.size(), 1);
        QCOMPARE(inventoryNames(), QStringList{QStringLiteral("Front")});
        QVERIFY(insertWindow()->isVisible());
        QCOMPARE(typeList()->currentText(), QStringLiteral("CIRROX 408"));
        QCOMPARE(nameField()->text(), typed);
        QCOMPARE(x->project()->processorCount, counter);
        // The user's close by the title bar after that Insert still keeps the type.
        insertWindow()->close();
        QVERIFY(!insertWindow()->isVisible());
        QCOMPARE(typeList()->currentText(), QStringLiteral("CIRROX 408"));
        // The next one returns to the default type.
        QVERIFY(openFromMenu());
        insertWindow()->close();
        QCOMPARE(typeList()->currentText(), QStringLiteral("CIRROX 816"));
    }

    // A name with blanks around it is inserted without them.
    void insertedNameIsTrimmed()
    {
        freshProject();
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("  Delay line  "));
        QTest::mouseClick(button("insertButton"), Qt::LeftButton);
        QVERIFY(x->project()->processors.contains(QStringLiteral("Delay line")));
        QCOMPARE(inventoryNames(), QStringList{QStringLiteral("Delay line")});
    }

    // Cancel and the title bar's close both return the list to the default
    // type and its proposal; neither creates anything.
    void closesReturnToTheDefaultType_data()
    {
        QTest::addColumn<bool>("byCancel");
        QTest::newRow("Cancel") << true;
        QTest::newRow("title bar") << false;
    }
    void closesReturnToTheDefaultType()
    {
        QFETCH(bool, byCancel);
        freshProject();
        QVERIFY(openFromMenu());
        QVERIFY(InsertWindowsFixture::chooseByKeys(typeList(), QStringLiteral("Orbel 616 AES")));
        QCOMPARE(nameField()->text(), QStringLiteral("Orbel 616 AES 1"));
        if (byCancel)
            QTest::mouseClick(button("cancelButton"), Qt::LeftButton);
        else
            insertWindow()->close();
        QVERIFY(!insertWindow()->isVisible());
        QCOMPARE(typeList()->currentText(), QStringLiteral("CIRROX 816"));
        QCOMPARE(nameField()->text(), QStringLiteral("CIRROX 816 1"));
        QVERIFY(x->project()->processors.isEmpty());
    }

    // Return and Shift+Enter insert, Enter alone does not; without a
    // project no key does anything and no proposal changes.
    void keysInsertOnlyWithAProject()
    {
        freshProject();
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("By return"));
        QTest::keyClick(nameField(), Qt::Key_Return);
        QVERIFY(x->project()->processors.contains(QStringLiteral("By return")));
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("By enter"));
        QTest::keyClick(nameField(), Qt::Key_Enter);
        QVERIFY(!x->project()->processors.contains(QStringLiteral("By enter")));
        QVERIFY(insertWindow()->isVisible());
        QTest::keyClick(nameField(), Qt::Key_Enter, Qt::ShiftModifier);
        QVERIFY(x->project()->processors.contains(QStringLiteral("By enter")));
        QVERIFY(openFromMenu());
        typeName(QStringLiteral("By control return"));
        QTest::keyClick(nameField(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!x->project()->processors.contains(QStringLiteral("By control return")));
        insertWindow()->close();

        // Without a project: no proposal and no key; Insert emits all the same.
        x->window()->CloseAllOpenProjects();
        QVERIFY(!QelProjectManager::GetCurrentInstance()->GetActiveProject());
        const QString before = nameField()->text();
        QVERIFY(InsertWindowsFixture::chooseByKeys(typeList(), QStringLiteral("Orbel 408")));
        QCOMPARE(nameField()->text(), before);
        QSignalSpy emitted(insertWindow(), &QelProcessorInsert::insertSignalProcessor);
        QTest::keyClick(nameField(), Qt::Key_Return);
        QCOMPARE(emitted.count(), 0);
        QTest::mouseClick(button("insertButton"), Qt::LeftButton);
        QCOMPARE(emitted.count(), 1);
        QCOMPARE(emitted.first().at(0).toString(), QStringLiteral("Orbel 408"));
    }

    // The window follows a drag on its background; a press that opens the
    // type list leaves no drag behind.
    void dragsByItsBackground()
    {
        QVERIFY(openFromMenu());
        QWidget *background = insertWindow()->findChild<QWidget *>(QStringLiteral("widget"));
        QVERIFY(background);
        const QPoint start = insertWindow()->pos();
        const QPoint grip(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(insertWindow(), &press);
        QMouseEvent move(QEvent::MouseMove, grip + QPoint(30, 15), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(insertWindow(), &move);
        QCOMPARE(insertWindow()->pos(), start + QPoint(30, 15));
        QMouseEvent release(QEvent::MouseButtonRelease, grip + QPoint(30, 15), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(insertWindow(), &release);
        const QPoint rest = insertWindow()->pos();
        QMouseEvent after(QEvent::MouseMove, grip + QPoint(80, 80), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(insertWindow(), &after);
        QCOMPARE(insertWindow()->pos(), rest);
        // A press, then the list's pop-up highlights an entry: no drag.
        QApplication::sendEvent(insertWindow(), &press);
        QMetaObject::invokeMethod(typeList(), "highlighted", Q_ARG(QString, QStringLiteral("Orbel 408")));
        QApplication::sendEvent(insertWindow(), &after);
        QCOMPARE(insertWindow()->pos(), rest);
        insertWindow()->close();
    }
};

QTEST_MAIN(TestProcessorInsert)
#include "tst_processor_insert.moc"
