// Opening the Insert Loudspeaker window from the main window as a user does
// (the Insert menu, the insert shortcut, a model view's context menu): the
// openings the current layer refuses and those outside the venue limits
// (not shown, every page's reference point zeroed), the point a view hands
// over and its unit, the current label of the mains voltage, the keys that
// run the shown page's OK, the Tab wrap of the toe field, dragging the
// window, and a main window built without a failed connection. Every box
// is answered through the message hook. The cases share one main window,
// each starting from the window put back and checked against its
// description as built: one with the window's own pages, then one whose
// pages are page doubles (fresh ones before each case).
#include "tests/Insert/InsertPageDouble.h"
#include "tests/Insert/InsertWindowFocus.h"
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Interfaces/QelCustomMenu.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Project/QelProjectSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include <vtkCommand.h>
#include <vtkRenderWindowInteractor.h>

#include <memory>

namespace {

QStringList gFlownOpeningWarnings;

void FlownOpeningCollect(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        gFlownOpeningWarnings << message;
}

} // namespace

class TestFlownInsertOpening : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    InsertPageDoubles doubles;
    double limitsBefore[6] = {0, 0, 0, 0, 0, 0};
    // What a case could see of the insert window as built.
    LoudspeakerInsertState::AsBuilt insertAsBuilt;
    // The shared window's pages are page doubles; where the window was built.
    bool withDoubles = false;
    QPoint insertPlace;

    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    QelProject *project() const { return f->project; }
    template <typename T>
    T *part(const char *name) const
    {
        return insertWindow()->findChild<T *>(QLatin1String(name));
    }
    QelCustomDoubleSpinBox *field(const char *name) const { return part<QelCustomDoubleSpinBox>(name); }
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const QelShownMessage &message : f->shown)
            texts << message.title + QLatin1Char('|') + message.text;
        return texts;
    }
    bool openFromMenu() { return InsertWindowFocus::OpenFromMenu(f->window.get()); }
    void choosePage(const QString &title)
    {
        auto *pages = part<QComboBox>("pageSwitch");
        const int index = pages->findText(title);
        QVERIFY2(index >= 0, qPrintable(title));
        pages->setCurrentIndex(index);
        emit pages->activated(index);
    }
    // What a user types into a field and commits by leaving it.
    void typeInto(QelCustomDoubleSpinBox *box, const QString &text)
    {
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(box, Qt::MouseFocusReason));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(part<QLineEdit>("insertObjectName"), Qt::MouseFocusReason));
        QApplication::processEvents();
    }
    QelLayer *DrawingLayer(QEL_OBJECT_TYPE kind)
    {
        auto *drawing = new TestDrawing(kind);
        drawing->AddLayers({"0"});
        return PlaceTestDrawing(project()->layerManager, drawing);
    }

    // The cases whose window hosts page doubles (the doubles replace the
    // window's own pages for good).
    static bool WithPageDoubles()
    {
        const QLatin1String name(QTest::currentTestFunction());
        return name == "refusedOutsideTheLimits" || name == "theShownPagesCheckDecides"
               || name == "keysRunTheShownPagesOk";
    }
    // Page doubles of their own in place of the last ones (which the window
    // deletes).
    void HostFreshDoubles()
    {
        doubles = InsertPageDoubles();
        doubles.HostOn(insertWindow());
    }
    void CloseWindow() { LoudspeakerInsertState::Release(f); }
    // The window shared by the cases, the failed connections of its
    // construction collected, with page doubles or with its own pages, its
    // insert window described so.
    void BuildWindow(bool pageDoubles)
    {
        CloseWindow();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        gFlownOpeningWarnings.clear();
        qInstallMessageHandler(FlownOpeningCollect);
        f.reset(new InventoryWindow);
        qInstallMessageHandler(nullptr);
        withDoubles = pageDoubles;
        if (withDoubles)
            HostFreshDoubles();
        insertPlace = insertWindow()->pos();
        LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
    }

private slots:
    void cleanupTestCase()
    {
        CloseWindow();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    }

    void init()
    {
        if (!f || withDoubles != WithPageDoubles()) {
            BuildWindow(WithPageDoubles());
        } else {
            if (withDoubles)
                HostFreshDoubles();
            // The point a view handed over and the window's place, as the
            // window's construction leaves them (neither is described).
            for (auto &position : f->window->insertPosition)
                position[0] = position[1] = position[2] = 0.0;
            if (insertWindow()->isVisible())
                insertWindow()->close();
            if (insertWindow()->pos() != insertPlace)
                insertWindow()->move(insertPlace);
            // With the window's own pages the cases show the flown page
            // alone; the doubles are all looked through, as for the window's
            // description (their contents join the window as they are shown).
            LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt, {}, {},
                                                  withDoubles ? QStringList() : QStringList{QelConst::INSERT_PAGE_FLOWN});
        }
        doubles = InsertPageDoubles();
        QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(limitsBefore);
    }
    void cleanup()
    {
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limitsBefore);
        if (insertWindow()->isVisible())
            insertWindow()->close();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    }

    // The main window makes the window once, hidden, with every connection
    // it names made: no failed connection is reported on the way.
    void mainWindowBuildsTheWindowCleanly()
    {
        for (const QString &warning : qAsConst(gFlownOpeningWarnings))
            QVERIFY2(!warning.contains(QLatin1String("QObject::connect")), qPrintable(warning));
        QVERIFY(insertWindow());
        QVERIFY(!insertWindow()->isVisible());
        QVERIFY(!insertWindow()->parent());
        QCOMPARE(insertWindow()->findChildren<QWidget *>(QStringLiteral("flownInsertWidget")).size(), 1);
    }

    // The menu opens the window application-modal with the current label
    // of the project's mains voltage; another index leaves the label.
    void menuOpensWithTheMainsVoltage_data()
    {
        QTest::addColumn<int>("voltage");
        QTest::addColumn<QString>("label");
        QTest::newRow("100 V") << 0 << "Current @ 100 V";
        QTest::newRow("115 V") << 1 << "Current @ 115 V";
        QTest::newRow("230 V") << 2 << "Current @ 230 V";
        QTest::newRow("another index") << 5 << "Current @ 115 V";
    }
    void menuOpensWithTheMainsVoltage()
    {
        QFETCH(int, voltage);
        QFETCH(QString, label);
        project()->projectSettings->electricalVoltage = 1;
        QVERIFY(openFromMenu());
        insertWindow()->close();
        project()->projectSettings->electricalVoltage = voltage;
        QVERIFY(openFromMenu());
        QCOMPARE(part<QLabel>("ecSelectedVolts")->text(), label);
        QVERIFY(insertWindow()->isModal());
        QCOMPARE(insertWindow()->windowModality(), Qt::ApplicationModal);
        QVERIFY(part<QWidget>("flownInsertWidget")->isVisible());
        QVERIFY(shownTexts().isEmpty());
    }

    void refusedByTheCurrentLayer_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QString>("warning");
        QTest::newRow("DXF drawing") << "dxf" << "Loudspeakers cannot be inserted in DXF Layer";
        QTest::newRow("SketchUp model") << "skp" << "Loudspeakers cannot be inserted in SKP Layer";
        QTest::newRow("locked") << "locked" << "Loudspeakers cannot be inserted in Locked Layer";
        QTest::newRow("locked DXF drawing") << "locked dxf" << "Loudspeakers cannot be inserted in DXF Layer";
    }
    void refusedByTheCurrentLayer()
    {
        QFETCH(QString, layer);
        QFETCH(QString, warning);
        QelLayer *target = nullptr;
        if (layer.contains(QLatin1String("dxf")))
            target = DrawingLayer(QEL_DXF_MODEL);
        else if (layer == QLatin1String("skp"))
            target = DrawingLayer(QEL_SKP_MODEL);
        else
            target = NewNamedLayer(project()->layerManager, "Locked");
        if (layer.contains(QLatin1String("locked")))
            target->SetLockLayer(true);
        project()->layerManager->SetCurrentLayer(target);
        f->ui()->actionLoudspeaker_System->trigger();
        QApplication::processEvents();
        QCOMPARE(shownTexts(), QStringList{"WARNING|" + warning});
        QCOMPARE(f->shown.first().kind, QEL_MESSAGE_WARNING);
        QVERIFY(!insertWindow()->isVisible());
        // The page switch the refusal ran took no snapshot or preview that
        // outlives it.
        QVERIFY(!insertWindow()->FlownSnapshot());
        QVERIFY(!project()->GetFlownObjecrForPreview());
        // The workspace mode had its say before the refusal.
        // (the public mode: the flown, ground-stacked, gradient,
        // point-source, N-point-source and single-loudspeaker pages).
        QComboBox *titles = part<QComboBox>("pageSwitch");
        QCOMPARE(titles->count(), 6);
        QCOMPARE(titles->itemText(0), QStringLiteral("Flown Loudspeaker System"));
        QCOMPARE(titles->itemText(1), QStringLiteral("Groundstacked Loudspeaker System"));
        QCOMPARE(titles->itemText(2), QStringLiteral("Gradient Flown Subwoofer Array"));
        QCOMPARE(titles->itemText(3), QStringLiteral("Point Source Array System"));
        QCOMPARE(titles->itemText(4), QStringLiteral("N-Point Source Array System"));
        QCOMPARE(titles->itemText(5), QStringLiteral("Individual Loudspeaker"));
    }

    // A model view's context menu opens the window at the clicked point,
    // shown in the display unit; the menu keeps the last opening's values,
    // and the stored point stays in metres for openings to come.
    void viewContextMenuOpensAtTheClickedPoint()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 1);
        QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        QVERIFY(view);
        view->SetCurrentTool(QEL_TOOLS_SELECT);
        vtkRenderWindowInteractor *interactor = view->interactor();
        interactor->SetEventInformation(view->width() / 2 + 7, view->height() / 2 - 5, 0, 0);
        interactor->InvokeEvent(vtkCommand::RightButtonPressEvent);
        interactor->InvokeEvent(vtkCommand::RightButtonReleaseEvent);
        QPointer<QMenu> menu;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QAction *entry = menu->findChild<QAction *>(QStringLiteral("OnLoudSpeakerContextMenuClick"));
        QVERIFY(entry);
        QTest::mouseClick(menu.data(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
        QTRY_VERIFY(insertWindow()->isVisible());
        const double stored[3] = {f->window->insertPosition[0][0], f->window->insertPosition[0][1],
                                  f->window->insertPosition[0][2]};
        QVERIFY(stored[0] != 0.0 || stored[1] != 0.0 || stored[2] != 0.0);
        const char *axes[3] = {"xRefPos", "yRefPos", "zRefPos"};
        for (int axis = 0; axis < 3; ++axis)
            QCOMPARE(field(axes[axis])->value(), QString::number(stored[axis] * 100.0, 'f', field(axes[axis])->decimals()).toDouble());
        insertWindow()->close();
        // The insert shortcut takes the stored point again: not converted twice.
        QVERIFY(InsertWindowFocus::AwaitFocusLeavesClosed(f->window.get()));
        QTest::keyClick(f->window.get(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(insertWindow()->isVisible());
        QVERIFY(InsertWindowFocus::AwaitKeyboard(insertWindow()));
        for (int axis = 0; axis < 3; ++axis) {
            QCOMPARE(f->window->insertPosition[0][axis], stored[axis]);
            QCOMPARE(field(axes[axis])->value(), QString::number(stored[axis] * 100.0, 'f', field(axes[axis])->decimals()).toDouble());
        }
        typeInto(field("xRefPos"), QStringLiteral("150"));
        insertWindow()->close();
        QVERIFY(openFromMenu());
        QCOMPARE(field("xRefPos")->value(), 150.0);
    }

    // One Tab in the toe field sends the keyboard back to the position
    // fields' group; Shift+Tab there and Tab in the roll field move along
    // the chain as usual.
    void tabWrapsFromTheToeField()
    {
        QVERIFY(openFromMenu());
        QWidget *toe = part<QWidget>("toeAngle");
        toe->setFocus(Qt::TabFocusReason);
        QTest::keyClick(toe, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), part<QWidget>("widget_36"));
        // The wrap is complete: the next Tab in the toe field wraps again.
        toe->setFocus(Qt::TabFocusReason);
        QTest::keyClick(toe, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), part<QWidget>("widget_36"));
        toe->setFocus(Qt::TabFocusReason);
        QTest::keyClick(toe, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), part<QWidget>("tiltAngle"));
        QWidget *roll = part<QWidget>("rollAngle");
        roll->setFocus(Qt::TabFocusReason);
        QTest::keyClick(roll, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), part<QWidget>("tiltAngle"));
    }

    // A left-button drag of the window's body moves the window by the
    // pointer's offset, halves rounded upwards; other buttons and a drag
    // after a list was opened do not.
    void draggingTheWindow()
    {
        QVERIFY(openFromMenu());
        QelFlownLSInsert *window = insertWindow();
        QWidget *body = part<QWidget>("widget_7");
        const QPointF grip(body->width() / 2.0, 2.0);
        QVERIFY(!body->childAt(grip.toPoint()));
        const auto send = [body](QEvent::Type type, const QPointF &at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, at, body->mapToGlobal(at.toPoint()), button, held, Qt::NoModifier);
            QApplication::sendEvent(body, &event);
        };
        const auto drag = [&](Qt::MouseButton button, const QPointF &from, const QPointF &to) {
            const QPoint start = window->pos();
            send(QEvent::MouseButtonPress, from, button, button);
            send(QEvent::MouseMove, to, Qt::NoButton, button);
            const QPoint moved = window->pos() - start;
            send(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
            return moved;
        };
        QCOMPARE(drag(Qt::LeftButton, grip, grip + QPointF(30, 20)), QPoint(30, 20));
        // Press at x.5 is x + 1, a move to y.4 is y, to -z.5 is -z.
        const QPointF base = grip + QPointF(0.5, 0.0);
        QCOMPARE(drag(Qt::LeftButton, base, base + QPointF(9.9, -2.5)), QPoint(10, -2));
        QCOMPARE(drag(Qt::RightButton, grip, grip + QPointF(40, 40)), QPoint(0, 0));
        // After the release nothing follows the pointer.
        const QPoint rest = window->pos();
        send(QEvent::MouseMove, grip + QPointF(50, 50), Qt::NoButton, Qt::NoButton);
        QCOMPARE(window->pos(), rest);
        // A press that opened a list leaves no drag behind.
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        QMetaObject::invokeMethod(part<QComboBox>("pageSwitch"), "highlighted",
                                  Q_ARG(QString, QStringLiteral("Flown Loudspeaker System")));
        send(QEvent::MouseMove, grip + QPointF(25, 25), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window->pos(), rest);
        send(QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        QMetaObject::invokeMethod(part<QComboBox>("layersComboBox"), "highlighted",
                                  Q_ARG(QString, QStringLiteral("Layer 0")));
        send(QEvent::MouseMove, grip + QPointF(25, 25), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window->pos(), rest);
    }

    // Outside the venue limits the window stays hidden and every page's
    // reference point goes to 0, 0, 0, from which the next opening starts.
    void refusedOutsideTheLimits()
    {
        doubles.HostOn(insertWindow());
        double limits[6] = {-20, 20, -20, 20, -5, 10};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        QVERIFY(openFromMenu());
        // A point on a limit passes.
        typeInto(field("xRefPos"), QStringLiteral("20"));
        insertWindow()->close();
        QVERIFY(openFromMenu());
        QCOMPARE(field("xRefPos")->value(), 20.0);
        typeInto(field("xRefPos"), QStringLiteral("50"));
        for (auto &page : doubles.pages)
            page.second->fields[1]->setValue(7.0);
        insertWindow()->close();
        f->shown.clear();
        f->ui()->actionLoudspeaker_System->trigger();
        QApplication::processEvents();
        QCOMPARE(shownTexts(), QStringList{"WARNING|Objects cannot be inserted outside Model View Axis Limits"});
        QVERIFY(!insertWindow()->isVisible());
        QVERIFY(!insertWindow()->FlownSnapshot());
        QVERIFY(!project()->GetFlownObjecrForPreview());
        for (const char *name : {"xRefPos", "yRefPos", "zRefPos"})
            QCOMPARE(field(name)->value(), 0.0);
        for (auto &page : doubles.pages) {
            for (QelCustomDoubleSpinBox *box : page.second->fields)
                QCOMPARE(box->value(), 0.0);
        }
        f->shown.clear();
        QVERIFY(openFromMenu());
        QVERIFY(f->shown.isEmpty());
    }

    // The check is the shown page's own; "Uncoupled Array" has none.
    void theShownPagesCheckDecides_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("opens");
        QTest::newRow("ground-stacked") << "Groundstacked Loudspeaker System" << int(QelHostedPage::GroundStacked) << false;
        QTest::newRow("column array") << "KOL Loudspeaker System" << int(QelHostedPage::KOL) << false;
        QTest::newRow("individual") << "Individual Loudspeaker" << int(QelHostedPage::Individual) << false;
        QTest::newRow("uncoupled") << "Uncoupled Array" << int(QelHostedPage::Individual) << true;
    }
    void theShownPagesCheckDecides()
    {
        QFETCH(QString, title);
        QFETCH(int, page);
        QFETCH(bool, opens);
        doubles.HostOn(insertWindow());
        project()->projectSettings->applicationMode = 0;
        QVERIFY(openFromMenu());
        choosePage(title);
        insertWindow()->close();
        doubles[QelHostedPage(page)]->validPosition = false;
        doubles.Take();
        f->shown.clear();
        f->ui()->actionLoudspeaker_System->trigger();
        QApplication::processEvents();
        QCOMPARE(insertWindow()->isVisible(), opens);
        QCOMPARE(shownTexts().isEmpty(), opens);
        const QString tag = doubles[QelHostedPage(page)]->tag;
        QCOMPARE(doubles.Take().contains(tag + QStringLiteral(":check")), !opens);
    }

    // Return alone and Shift with the keypad's Enter run the OK of the
    // page shown, whichever field has the keyboard; every other key,
    // Escape included, is the window's and does nothing.
    void keysRunTheShownPagesOk_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("runs");
        const Qt::KeyboardModifiers shiftPad = Qt::ShiftModifier | Qt::KeypadModifier;
        for (const QString &title : {QStringLiteral("Groundstacked Loudspeaker System"),
                                     QStringLiteral("Point Source Array System"),
                                     QStringLiteral("N-Point Source Array System"),
                                     QStringLiteral("Gradient Flown Subwoofer Array"),
                                     QStringLiteral("Individual Loudspeaker"), QStringLiteral("KOL Loudspeaker System")})
            QTest::newRow(qPrintable(title + ", Return")) << title << int(Qt::Key_Return) << 0 << "okBtn" << true;
        const QString ground = QStringLiteral("Groundstacked Loudspeaker System");
        QTest::newRow("Return in the name field") << ground << int(Qt::Key_Return) << 0 << "insertObjectName" << true;
        QTest::newRow("Return on Cancel") << ground << int(Qt::Key_Return) << 0 << "cancelFlown" << true;
        QTest::newRow("Shift+keypad Enter") << ground << int(Qt::Key_Enter) << int(shiftPad) << "okBtn" << true;
        QTest::newRow("Shift+Return") << ground << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "okBtn" << false;
        QTest::newRow("keypad Enter alone") << ground << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "okBtn"
                                            << false;
        QTest::newRow("Control+Return") << ground << int(Qt::Key_Return) << int(Qt::ControlModifier) << "okBtn"
                                        << false;
        QTest::newRow("Escape") << ground << int(Qt::Key_Escape) << 0 << "okBtn" << false;
        QTest::newRow("uncoupled, Return") << "Uncoupled Array" << int(Qt::Key_Return) << 0 << "okBtn" << false;
    }
    void keysRunTheShownPagesOk()
    {
        QFETCH(QString, title);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, target);
        QFETCH(bool, runs);
        doubles.HostOn(insertWindow());
        project()->projectSettings->applicationMode = 0;
        QVERIFY(openFromMenu());
        choosePage(title);
        QWidget *receiver = part<QWidget>(qPrintable(target));
        QVERIFY(receiver);
        receiver->setFocus(Qt::TabFocusReason);
        doubles.Take();
        QTest::keyClick(receiver, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QApplication::processEvents();
        const QStringList oks = doubles.Take().filter(QStringLiteral(":ok "));
        QCOMPARE(oks.size(), runs ? 1 : 0);
        if (runs)
            QVERIFY2(oks.first().endsWith(QLatin1String(":ok ") + title), qPrintable(oks.first()));
        // No key closes the window.
        QVERIFY(insertWindow()->isVisible());
    }
};

QTEST_MAIN(TestFlownInsertOpening)
#include "tst_flown_insert_opening.moc"
