// The tab container whose pages tear off into floating windows, driven as a
// user drives it: double clicks on tabs, tab moves, the floating window's
// close button, Escape and title-bar double clicks; where pages dock again,
// when the container hides, and the visibility signals the main window's
// tool bar and Predict button follow.
#include "MainWindow/QelDetachableDialog.h"
#include "MainWindow/QelDetachableTabWidget.h"

#include <QPointer>
#include <QStackedLayout>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

// The position in this list is also the number getCentralTabInFocus() is expected to return: 0 for
// Model View up to 3 for Measurement View.
const QStringList centralTitles = {QStringLiteral("Model View"), QStringLiteral("Object Settings"),
                                   QStringLiteral("Processor Settings"), QStringLiteral("Measurement View")};

// Every visibility signal as one line, in the order of emission.
class SignalLog : public QObject
{
public:
    explicit SignalLog(QelDetachableTabWidget *container)
    {
        // The log is the context object of both connections, so they end with it. A bool passed to
        // arg() is written as 0 or 1, which is why the expected lines read model(0) or
        // measurement(0,1).
        connect(container, &QelDetachableTabWidget::ModelSpaceTabVisibilityChanged, this,
                [this](bool visible) { lines << QStringLiteral("model(%1)").arg(visible); });
        connect(container, &QelDetachableTabWidget::MeasurementViewTabVisibilityChanged, this,
                [this](bool visible, bool update) {
                    lines << QStringLiteral("measurement(%1,%2)").arg(visible).arg(update);
                });
    }
    // Public so that tests can compare it directly, and clear it to drop what their own
    // preparation emitted.
    QStringList lines;
};

// Reads the labels from the tab bar alone. Comparing the result with titles() of the docked pages
// shows whether the bar and the container's page order agree.
QStringList tabTexts(const QelDetachableTabWidget &container)
{
    QStringList texts;
    for (int tab = 0; tab < container.tabBar()->count(); ++tab)
        texts << container.tabBar()->tabText(tab);
    return texts;
}

// Keeps the order of the given list and calls page->windowTitle() on each entry, so the list must
// not hold null pointers.
QStringList titles(const QList<QWidget *> &pages)
{
    QStringList texts;
    for (const QWidget *page : pages)
        texts << page->windowTitle();
    return texts;
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot whose name ends in _data fills the
// table for the slot of the same name, which then runs once per row. Each run gets its own
// container from init() and loses it in cleanup(), so tests share no state and need no order
// between them.
class TestDetachableTabWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void addingKeepsOrderAndIgnoresRepeats();
    void reattachOrder_data();
    void reattachOrder();
    void floatingWindowLooksAndStays();
    void closingDocksThePageAgain_data();
    void closingDocksThePageAgain();
    void onlyDockedPage_data();
    void onlyDockedPage();
    void visibilitySignals_data();
    void visibilitySignals();
    void reattachReportsModelFocus();
    void raiseTabLeavesFloatingPagesAlone();
    void showWidgetBringsObjectSettings();
    void removingPages();
    void pagesDeletedElsewhere();
    void deletedPageLeavesStackAndBarInStep();
    void looks();

private:
    // A page per title, added in order; the container shown at a fixed size.
    void build(const QStringList &pageTitles);
    // Looks through all pages the container holds, floating ones included, so a test can still
    // reach a page after tearing it off. Gives nullptr for a title that is not held, such as a
    // removed page.
    QWidget *page(const QString &title) const;
    void doubleClickTab(QWidget *page);

    // Owns the container and, through it, the pages it holds. A page taken out with removeWidget()
    // has no parent and belongs to the test from then on.
    std::unique_ptr<QelDetachableTabWidget> container;
};

void TestDetachableTabWidget::init()
{
    // Built without a parent and not shown yet, so a test can still set a style sheet before
    // build() shows it.
    container.reset(new QelDetachableTabWidget);
    container->resize(800, 560);
}

void TestDetachableTabWidget::cleanup()
{
    // The container goes first, so that deletions posted while it is destroyed are also carried
    // out by the call below. After a test that has already reset the pointer this does nothing.
    container.reset();
    // Dialogs let go with deleteLater go now, so no test sees another's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestDetachableTabWidget::build(const QStringList &pageTitles)
{
    for (const QString &title : pageTitles) {
        auto *widget = new QWidget;
        widget->setObjectName(title);
        // Set before the page is handed over, because the tests expect the tab to carry this text
        // from the start. The object name is the same string, so a page can be told by either.
        widget->setWindowTitle(title);
        container->addWidget(widget);
    }
    container->show();
    // A failing QVERIFY returns from this helper only. The calling test is marked as failed but
    // carries on with its next statement.
    QVERIFY(QTest::qWaitForWindowExposed(container.get()));
}

QWidget *TestDetachableTabWidget::page(const QString &title) const
{
    for (QWidget *widget : container->widgets()) {
        if (widget->windowTitle() == title)
            return widget;
    }
    return nullptr;
}

void TestDetachableTabWidget::doubleClickTab(QWidget *widget)
{
    // Position in dockedWidgets() is used as tab index, which holds only while both have the same
    // order; reattachOrder() checks that after tab moves.
    const int tab = container->dockedWidgets().indexOf(widget);
    // A floating or removed page has no tab and gives -1, so the test fails here instead of
    // clicking at an empty rectangle.
    QVERIFY(tab >= 0);
    QTest::mouseDClick(container->tabBar(), Qt::LeftButton, {}, container->tabBar()->tabRect(tab).center());
}

void TestDetachableTabWidget::addingKeepsOrderAndIgnoresRepeats()
{
    build(centralTitles);
    QCOMPARE(tabTexts(*container), centralTitles);
    QWidget *object = page(QStringLiteral("Object Settings"));
    // A docked page is a direct child of the container, with no widget in between. Other tests use
    // the same check to tell that a page is back.
    QCOMPARE(object->parentWidget(), container.get());

    // Object Settings already sits at position 1. Neither adding it again nor inserting it at 0
    // may move or double it, and a null page must be ignored, so order and count stay as they
    // were.
    container->addWidget(object);
    container->insertWidget(0, object);
    container->addWidget(nullptr);
    QCOMPARE(tabTexts(*container), centralTitles);
    QCOMPARE(titles(container->widgets()), centralTitles);
    QCOMPARE(container->tabBar()->count(), 4);

    // A page inserted at the front of the page list docks before every tab.
    auto *first = new QWidget;
    first->setWindowTitle(QStringLiteral("Tools"));
    container->insertWidget(0, first);
    QCOMPARE(tabTexts(*container).first(), QStringLiteral("Tools"));
    // The answer is the tab of the next docked page in the page list, in front of which this page
    // belongs. Tools is tab 0 and Model View, its follower, is tab 1, hence 1.
    QCOMPARE(container->tabInsertIndexForWidget(first), 1);
    // A widget that was never added has no place in the page list and gives -1. It is made a child
    // of the container so that it is deleted along with it.
    QCOMPARE(container->tabInsertIndexForWidget(new QWidget(container.get())), -1);
    QVERIFY(!container->isFloating(first));
    // isFloating() is true even for a widget that is no page at all, so it does not prove that a
    // floating window exists. Tests that need the window ask dialogForWidget() as well.
    QVERIFY(container->isFloating(container.get()));
}

void TestDetachableTabWidget::reattachOrder_data()
{
    // The pairs lie flat in one list: {3, 0} moves tab 3 to position 0, and an empty list moves
    // nothing.
    QTest::addColumn<QList<int>>("moveFromTo"); // pairs of tab moves before detaching
    QTest::addColumn<QStringList>("detach");    // in this order, by double clicks
    QTest::addColumn<QStringList>("attach");    // in this order
    QTest::addColumn<QStringList>("tabs");      // afterwards

    // With Processor Settings gone, Measurement View slides to tab 2. It is the next page, so the
    // returning page goes in at 2.
    QTest::newRow("processor settings goes back between its neighbours")
        << QList<int>() << QStringList{"Processor Settings"} << QStringList{"Processor Settings"} << centralTitles;
    // The move gives Measurement, Model, Object, Processor. Without Model View, Object Settings is
    // tab 1, so Model View returns at 1, not at its first position 0.
    QTest::newRow("model view goes back before object settings after a move")
        << QList<int>{3, 0} << QStringList{"Model View"} << QStringList{"Model View"}
        << QStringList{"Measurement View", "Model View", "Object Settings", "Processor Settings"};
    // Processor Settings returns first, before Measurement View at tab 1. Object Settings then
    // finds Processor Settings at tab 1 and goes in before it, so the order of return does not
    // matter.
    QTest::newRow("two pages back in reverse order")
        << QList<int>() << QStringList{"Object Settings", "Processor Settings"}
        << QStringList{"Processor Settings", "Object Settings"} << centralTitles;
    // No page follows Measurement View, so there is no tab to go in front of and it is appended.
    QTest::newRow("last page back at the end after its neighbour moved")
        << QList<int>{2, 0} << QStringList{"Measurement View"} << QStringList{"Measurement View"}
        << QStringList{"Processor Settings", "Model View", "Object Settings", "Measurement View"};
    // Object Settings, the direct follower of Model View, is still floating and has no tab. The
    // search moves on to Processor Settings at tab 0, so Model View returns at 0.
    QTest::newRow("next docked page decides when its own neighbour floats")
        << QList<int>() << QStringList{"Object Settings", "Model View"} << QStringList{"Model View"}
        << QStringList{"Model View", "Processor Settings", "Measurement View"};
}

void TestDetachableTabWidget::reattachOrder()
{
    QFETCH(QList<int>, moveFromTo);
    QFETCH(QStringList, detach);
    QFETCH(QStringList, attach);
    QFETCH(QStringList, tabs);
    build(centralTitles);

    // The bound i + 1 keeps at(i + 1) inside the list, and makes an empty list skip the loop.
    for (int i = 0; i + 1 < moveFromTo.size(); i += 2)
        container->tabBar()->moveTab(moveFromTo.at(i), moveFromTo.at(i + 1));
    // The stack follows the tab bar: the current tab's page is the one shown.
    QCOMPARE(titles(container->dockedWidgets()), tabTexts(*container));
    // Each page is looked up and clicked afresh, because every page that leaves shifts the tabs
    // behind it.
    for (const QString &title : detach) {
        doubleClickTab(page(title));
        QVERIFY2(container->isFloating(page(title)), qPrintable(title));
        QVERIFY(container->dialogForWidget(page(title)));
    }
    // Docks through the direct call; the way through the window's close button is covered by
    // closingDocksThePageAgain().
    for (const QString &title : attach)
        container->attachWidget(page(title));
    QCOMPARE(tabTexts(*container), tabs);
    QCOMPARE(titles(container->dockedWidgets()), tabs);
    for (QWidget *widget : container->dockedWidgets())
        QCOMPARE(widget->parentWidget(), container.get());
    // Using the current tab index on dockedWidgets() is valid because both orders were compared
    // just above.
    QWidget *current = container->dockedWidgets().at(container->tabBar()->currentIndex());
    QVERIFY(current->isVisible());
}

void TestDetachableTabWidget::floatingWindowLooksAndStays()
{
    build({QStringLiteral("Primitives"), QStringLiteral("Modifiers")});
    QWidget *modifiers = page(QStringLiteral("Modifiers"));
    // Taken while the page is still docked, since the floating window must come out at exactly
    // this size. Equal minimum and maximum sizes below mean that the user cannot resize it.
    const QSize size = modifiers->size();
    doubleClickTab(modifiers);

    QelDetachableDialog *dialog = container->dialogForWidget(modifiers);
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->contentWidget(), modifiers);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Modifiers"));
    // Having no parent, the window is not deleted by Qt along with the container, which must see
    // to that itself; pagesDeletedElsewhere() checks it.
    QVERIFY(!dialog->parent());
    QCOMPARE(dialog->size(), size);
    QCOMPARE(dialog->minimumSize(), size);
    QCOMPARE(dialog->maximumSize(), size);
    // CustomizeWindowHint switches off the default title bar hints, so only buttons asked for by
    // flag appear: a close button, but no minimize or maximize button.
    const Qt::WindowFlags flags = dialog->windowFlags();
    for (Qt::WindowType flag : {Qt::Window, Qt::MSWindowsFixedSizeDialogHint, Qt::WindowStaysOnTopHint,
                                Qt::CustomizeWindowHint, Qt::WindowCloseButtonHint})
        QVERIFY(flags.testFlag(flag));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(modifiers->isVisible());
    QCOMPARE(tabTexts(*container), QStringList{"Primitives"});

    // Keys, Escape included, neither close the window nor send the page back.
    QTest::keyClick(dialog, Qt::Key_Escape);
    // A key the page does not handle travels up to its parent window, so Escape has to be harmless
    // when pressed inside the page too.
    QTest::keyClick(modifiers, Qt::Key_Escape);
    QTest::keyClick(dialog, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    // Accepting on Return would make the result 1. Rejecting on Escape leaves 0, the same as at
    // the start, so that case is caught by the visibility check above.
    QCOMPARE(dialog->result(), 0);
    QVERIFY(container->isFloating(modifiers));

    // The picture is taken only when the variable is set. The folder must already exist, because
    // save() does not create it and a failed save fails the test.
    const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(dialog->grab().save(QDir(shots).filePath(QStringLiteral("detachable_dialog.png"))));
}

void TestDetachableTabWidget::closingDocksThePageAgain_data()
{
    QTest::addColumn<bool>("byTitleBar");
    QTest::newRow("close button") << false;
    QTest::newRow("double click on the title bar") << true;
}

void TestDetachableTabWidget::closingDocksThePageAgain()
{
    QFETCH(bool, byTitleBar);
    build({QStringLiteral("Properties"), QStringLiteral("Layers")});
    QWidget *properties = page(QStringLiteral("Properties"));
    doubleClickTab(properties);
    // A QPointer turns null when the window is deleted, which lets the test tell a hidden window
    // from a deleted one.
    QPointer<QelDetachableDialog> dialog = container->dialogForWidget(properties);
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    if (byTitleBar) {
        // The title bar belongs to the window system and lies outside the widget, out of reach of
        // QTest's mouse functions. The event is therefore made by hand, with a y of -10 for a
        // point above the client area.
        QMouseEvent doubleClick(QEvent::NonClientAreaMouseButtonDblClick, QPointF(20, -10), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog, &doubleClick);
    } else {
        QVERIFY(dialog->close());
    }
    // Properties is expected back in front of Layers, its follower, and at once, without waiting
    // for the event loop.
    QCOMPARE(tabTexts(*container), (QStringList{"Properties", "Layers"}));
    QVERIFY(!container->isFloating(properties));
    QCOMPARE(properties->parentWidget(), container.get());
    // The link between page and window is gone as soon as the page docks, although the window
    // object itself still exists for a moment.
    QVERIFY(!container->dialogForWidget(properties));
    // The emptied window goes once the event loop turns.
    QVERIFY(dialog);
    QVERIFY(dialog->isHidden());
    QTRY_VERIFY(!dialog);
    QVERIFY(properties);

    // A second tear-off makes a new window that works the same way.
    doubleClickTab(properties);
    QVERIFY(container->dialogForWidget(properties));
    QVERIFY(container->dialogForWidget(properties)->close());
    QCOMPARE(tabTexts(*container), (QStringList{"Properties", "Layers"}));
}

void TestDetachableTabWidget::onlyDockedPage_data()
{
    QTest::addColumn<QStringList>("pageTitles");
    QTest::addColumn<bool>("autoHide");
    QTest::addColumn<bool>("detached"); // whether the last docked page could leave
    QTest::addColumn<bool>("visible");  // the container afterwards

    // Object Settings leaves first, so Model View is the last docked page when it is
    // double-clicked, and it keeps its tab.
    QTest::newRow("the only central page stays") << QStringList{"Model View", "Object Settings"} << true << false
                                                 << true;
    QTest::newRow("the only tools page leaves, the container hides") << QStringList{"Tools"} << true << true
                                                                     << false;
    QTest::newRow("automatic hiding off keeps the empty container")
        << QStringList{"Properties", "Layers"} << false << true << true;
}

void TestDetachableTabWidget::onlyDockedPage()
{
    QFETCH(QStringList, pageTitles);
    QFETCH(bool, autoHide);
    QFETCH(bool, detached);
    QFETCH(bool, visible);
    build(pageTitles);
    // Switching automatic hiding off changes no visibility.
    container->setAutoHide(autoHide);
    QVERIFY(container->isVisible());
    QCOMPARE(container->autoHide(), autoHide);

    // Starts at 1 so that the first title is the last page still docked when its turn comes.
    for (int i = 1; i < pageTitles.size(); ++i)
        doubleClickTab(page(pageTitles.at(i)));
    QWidget *last = page(pageTitles.first());
    doubleClickTab(last);
    QCOMPARE(container->isFloating(last), detached);
    QCOMPARE(container->isVisible(), visible);
    QCOMPARE(container->tabBar()->count(), detached ? 0 : 1);

    // A double click beside the tabs does nothing.
    container->onTabBarDoubleClicked(-1);
    // -1 is the index QTabBar reports for a double click that hits no tab.
    QCOMPARE(container->tabBar()->count(), detached ? 0 : 1);

    // Coming back shows the container again.
    container->dialogForWidget(pageTitles.size() > 1 ? page(pageTitles.at(1)) : last)->close();
    // With several pages it is the second that returns, as in the first row the first page never
    // left. One docked page is enough for the container to be visible.
    QVERIFY(container->isVisible());
    if (detached) {
        // Switching automatic hiding on hides at once only an empty container.
        container->setAutoHide(true);
        QVERIFY(container->isVisible());
    }
}

void TestDetachableTabWidget::visibilitySignals_data()
{
    QTest::addColumn<QStringList>("floating");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("signalLines");
    // The central page expected in focus afterwards, as a position in centralTitles and not as a
    // tab index. -1 means that the focus must stay what it was.
    QTest::addColumn<int>("focus");

    // Model View and Measurement View are both docked behind the chosen page, so both are reported
    // as not visible, the model first.
    QTest::newRow("object settings, model and measurement docked")
        << QStringList() << "Object Settings" << QStringList{"model(0)", "measurement(0,0)"} << 1;
    // A floating Model View stays in sight whichever tab is current, hence model(1). No
    // measurement line is expected in this case. The focus is 1 although Object Settings is now
    // tab 0.
    QTest::newRow("object settings without the model view")
        << QStringList{"Model View"} << "Object Settings" << QStringList{"model(1)"} << 1;
    // With only Measurement View floating, the single line is measurement(0,1): the first value
    // stays 0 and the second becomes 1, against (0,0) when it is docked.
    QTest::newRow("object settings without the measurement view")
        << QStringList{"Measurement View"} << "Object Settings" << QStringList{"measurement(0,1)"} << 1;
    QTest::newRow("processor settings, model and measurement docked")
        << QStringList() << "Processor Settings" << QStringList{"model(0)", "measurement(0,0)"} << 2;
    QTest::newRow("processor settings without the model view")
        << QStringList{"Model View"} << "Processor Settings" << QStringList{"model(1)"} << 2;
    QTest::newRow("processor settings without the measurement view")
        << QStringList{"Measurement View"} << "Processor Settings" << QStringList{"measurement(0,1)"} << 2;
    QTest::newRow("model view") << QStringList() << "Model View" << QStringList{"model(1)"} << 0;
    QTest::newRow("measurement view") << QStringList() << "Measurement View" << QStringList{"measurement(1,1)"}
                                      << 3;
    QTest::newRow("another page changes nothing")
        << QStringList() << "Notes" << QStringList() << -1;
}

void TestDetachableTabWidget::visibilitySignals()
{
    QFETCH(QStringList, floating);
    QFETCH(QString, current);
    QFETCH(QStringList, signalLines);
    QFETCH(int, focus);
    // "Notes" stands for a page of another kind; it docks before the
    // measurement view, which stays the last non-central page.
    build({"Model View", "Object Settings", "Processor Settings", "Notes", "Measurement View"});
    // Notes takes part only in its own row; in the other rows it is removed so that the four
    // central pages remain.
    if (current != QLatin1String("Notes"))
        container->removeWidget(page(QStringLiteral("Notes")));
    for (const QString &title : floating)
        doubleClickTab(page(title));
    // Start from a page other than the one to choose; the focus it leaves is
    // what "another page" keeps.
    const int target = container->dockedWidgets().indexOf(page(current));
    QVERIFY(target >= 0);
    // Clicking the tab that is already current would change nothing. With Model View floating,
    // Object Settings is tab 0, so the start is tab 1; for any other target it is tab 0.
    container->tabBar()->setCurrentIndex(target == 0 ? 1 : 0);
    const int focusBefore = container->getCentralTabInFocus();

    // Created only now, so that signals from tearing off pages and from choosing the start tab are
    // not logged.
    SignalLog log(container.get());
    QTest::mouseClick(container->tabBar(), Qt::LeftButton, {}, container->tabBar()->tabRect(target).center());
    QCOMPARE(container->tabBar()->currentIndex(), target);
    QVERIFY(page(current)->isVisible());
    QCOMPARE(log.lines, signalLines);
    QCOMPARE(container->getCentralTabInFocus(), focus < 0 ? focusBefore : focus);
}

void TestDetachableTabWidget::reattachReportsModelFocus()
{
    build(centralTitles);
    // A newly filled container has its first page, Model View, in focus.
    QCOMPARE(container->getCentralTabInFocus(), 0);
    doubleClickTab(page(QStringLiteral("Processor Settings")));
    // Made after the page has left, so the log holds only what its return emits.
    SignalLog log(container.get());
    container->dialogForWidget(page(QStringLiteral("Processor Settings")))->close();
    QCOMPARE(log.lines, QStringList{"model(1)"});

    // With another central page in focus the same return reports false.
    container->raiseTab(page(QStringLiteral("Measurement View")));
    doubleClickTab(page(QStringLiteral("Object Settings")));
    // Raising and tearing off may have logged lines of their own; only the return is to be
    // compared.
    log.lines.clear();
    container->attachWidget(page(QStringLiteral("Object Settings")));
    QCOMPARE(log.lines, QStringList{"model(0)"});
    QCOMPARE(tabTexts(*container), centralTitles);
}

void TestDetachableTabWidget::raiseTabLeavesFloatingPagesAlone()
{
    build(centralTitles);
    container->raiseTab(page(QStringLiteral("Processor Settings")));
    QCOMPARE(container->tabBar()->currentIndex(), 2);
    QCOMPARE(container->getCentralTabInFocus(), 2);
    doubleClickTab(page(QStringLiteral("Object Settings")));
    // Both values are read after Object Settings has left, because its leaving shifts Processor
    // Settings from tab 2 to a lower index.
    const int current = container->tabBar()->currentIndex();
    const int focus = container->getCentralTabInFocus();

    SignalLog log(container.get());
    // Neither a floating page nor a null pointer has a tab to raise, so index, focus and log must
    // all stay unchanged.
    container->raiseTab(page(QStringLiteral("Object Settings")));
    container->raiseTab(nullptr);
    QCOMPARE(container->tabBar()->currentIndex(), current);
    QCOMPARE(container->getCentralTabInFocus(), focus);
    QVERIFY(log.lines.isEmpty());
    QVERIFY(container->isFloating(page(QStringLiteral("Object Settings"))));
}

void TestDetachableTabWidget::showWidgetBringsObjectSettings()
{
    build(centralTitles);
    container->showWidget();
    QCOMPARE(container->tabBar()->currentIndex(), 1);
    QVERIFY(page(QStringLiteral("Object Settings"))->isVisible());

    // Floating, it is left where it is.
    container->raiseTab(page(QStringLiteral("Model View")));
    doubleClickTab(page(QStringLiteral("Object Settings")));
    container->showWidget();
    // Still Model View at tab 0: the call neither docks the floating page nor picks another one in
    // its place.
    QCOMPARE(container->tabBar()->currentIndex(), 0);
}

void TestDetachableTabWidget::removingPages()
{
    build({QStringLiteral("Primitives"), QStringLiteral("Modifiers"), QStringLiteral("Tools")});
    QWidget *primitives = page(QStringLiteral("Primitives"));
    QWidget *modifiers = page(QStringLiteral("Modifiers"));
    QWidget *tools = page(QStringLiteral("Tools"));

    container->removeWidget(primitives);
    // Removal gives up ownership. The page has to be added again, as happens to this one below, or
    // deleted by the test.
    QVERIFY(!primitives->parent());
    QCOMPARE(tabTexts(*container), (QStringList{"Modifiers", "Tools"}));
    QCOMPARE(titles(container->widgets()), (QStringList{"Modifiers", "Tools"}));
    container->removeWidget(primitives); // not held any more: nothing
    QCOMPARE(container->tabBar()->count(), 2);

    doubleClickTab(modifiers);
    QPointer<QelDetachableDialog> dialog = container->dialogForWidget(modifiers);
    QVERIFY(dialog);
    // A window that closes normally docks its page and reports the model's visibility, so an empty
    // log shows that this did not happen here.
    SignalLog log(container.get());
    container->removeWidget(modifiers);
    QVERIFY(!modifiers->parent());
    QVERIFY(!container->dialogForWidget(modifiers));
    QCOMPARE(tabTexts(*container), QStringList{"Tools"});
    QVERIFY(log.lines.isEmpty()); // its closing window docked nothing
    QTRY_VERIFY(!dialog);

    // A removed page can be added again, at the end.
    container->addWidget(primitives);
    QCOMPARE(tabTexts(*container), (QStringList{"Tools", "Primitives"}));
    // Tools is tab 0 and the page added after it is tab 1, so Tools belongs in front of index 1. A
    // page added again counts as new and does not get its old place back.
    QCOMPARE(container->tabInsertIndexForWidget(tools), 1);
    // No longer held by the container, so nothing else would delete it.
    delete modifiers;
}

void TestDetachableTabWidget::pagesDeletedElsewhere()
{
    build({QStringLiteral("Primitives"), QStringLiteral("Modifiers"), QStringLiteral("Tools")});
    // Deleted directly, without removeWidget(). The container has to drop both the tab and the
    // list entry by itself, before the next statement runs.
    delete page(QStringLiteral("Modifiers"));
    QCOMPARE(tabTexts(*container), (QStringList{"Primitives", "Tools"}));
    QCOMPARE(titles(container->widgets()), (QStringList{"Primitives", "Tools"}));

    QWidget *tools = page(QStringLiteral("Tools"));
    doubleClickTab(tools);
    QPointer<QelDetachableDialog> dialog = container->dialogForWidget(tools);
    delete tools;
    // The list is right at once, while the emptied window is only gone after the event loop has
    // run, hence the waiting check that follows.
    QCOMPARE(container->widgets().size(), 1);
    QTRY_VERIFY(!dialog);

    // A container going away takes its floating windows with it.
    QWidget *primitives = page(QStringLiteral("Primitives"));
    auto *modifiers = new QWidget;
    modifiers->setWindowTitle(QStringLiteral("Modifiers"));
    container->addWidget(modifiers);
    doubleClickTab(primitives);
    QPointer<QelDetachableDialog> floating = container->dialogForWidget(primitives);
    QPointer<QWidget> floatingPage = primitives;
    QVERIFY(floating);
    container.reset();
    // Checked without waiting: unlike a window closed by the user, this one must be gone when the
    // container's destructor returns, and the page inside it too.
    QVERIFY(!floating);
    QVERIFY(!floatingPage);
}

void TestDetachableTabWidget::deletedPageLeavesStackAndBarInStep()
{
    build({QStringLiteral("Primitives"), QStringLiteral("Modifiers"), QStringLiteral("Tools")});
    // The layout is a child object of the container, so the test can find it by type and compare
    // it with the tab bar.
    auto *stack = container->findChild<QStackedLayout *>();
    QVERIFY(stack);
    QWidget *tools = page(QStringLiteral("Tools"));
    container->raiseTab(tools);
    QCOMPARE(stack->currentWidget(), tools);

    // The first page goes while the last one is current: the bar keeps the
    // last tab, and the page shown must be that tab's.
    delete page(QStringLiteral("Primitives"));
    QCOMPARE(tabTexts(*container), (QStringList{"Modifiers", "Tools"}));
    // Tools was tab 2 and moves to 1 when the first tab goes. A stack still showing index 1 of the
    // old order would show Modifiers instead.
    QCOMPARE(container->tabBar()->currentIndex(), 1);
    QCOMPARE(stack->count(), 2);
    QCOMPARE(stack->currentWidget(), tools);
    QVERIFY(tools->isVisible());
    QVERIFY(!page(QStringLiteral("Modifiers"))->isVisible());
}

void TestDetachableTabWidget::looks()
{
    // The right-hand column gives each container this background; the
    // container paints it itself, below its pages.
    container->setStyleSheet(QStringLiteral("background-color: #555555;"));
    build({QStringLiteral("Primitives"), QStringLiteral("Modifiers")});
    // Without this the container would hide as soon as the second page leaves, and there would be
    // no empty area to look at.
    container->setAutoHide(false);
    doubleClickTab(page(QStringLiteral("Modifiers")));
    doubleClickTab(page(QStringLiteral("Primitives")));
    const QImage empty = container->grab().toImage();
    // The middle of the container lies well away from the tab bar and has no page over it, so only
    // the container's own painting can give this colour.
    QCOMPARE(empty.pixelColor(empty.width() / 2, empty.height() / 2), QColor(0x55, 0x55, 0x55));
    container->dialogForWidget(page(QStringLiteral("Primitives")))->close();
    container->dialogForWidget(page(QStringLiteral("Modifiers")))->close();

    // Selected tab #555555, the other #404040, each 22 pixels high plus
    // its one-pixel bottom border.
    QTabBar *bar = container->tabBar();
    bar->setCurrentIndex(0);
    QCOMPARE(bar->tabRect(0).height(), 23);
    // The bar gets its new height from the layout once events are handled, so this check waits,
    // while tabRect() above is right at once.
    QTRY_COMPARE(bar->height(), 23);
    const QImage tabs = bar->grab().toImage();
    const QRect selected = bar->tabRect(0);
    const QRect other = bar->tabRect(1);
    // A point just inside the tab's top left corner, clear of its centred text and its bottom
    // border.
    QCOMPARE(tabs.pixelColor(selected.left() + 3, selected.top() + 2), QColor(0x55, 0x55, 0x55));
    QCOMPARE(tabs.pixelColor(other.left() + 3, other.top() + 2), QColor(0x40, 0x40, 0x40));
    QVERIFY(bar->isMovable());
    QVERIFY(!bar->drawBase());
}

// The test class is declared in a source file, so the moc output included below is what supplies
// its meta-object; without it the test would not link.
QTEST_MAIN(TestDetachableTabWidget)
#include "tst_detachable_tab_widget.moc"
