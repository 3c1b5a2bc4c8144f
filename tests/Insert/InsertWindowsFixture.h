// Test helper for the processor, free-draw and visual aid insert windows:
// the main window with its default project (tests/MainWindow/InventoryWindow.h),
// every box answered through the message hook (questions by a queue of
// replies, Yes when it runs dry) and recorded, and a user's way of typing
// into fields and choosing from lists. A program whose cases share the one
// window starts each case with StartNextCase, which also gives the insert
// windows back as the window built them (InsertWindowsState).
#pragma once

#include "tests/Insert/InsertWindowFocus.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/MainWindow/ToolWindowState.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Insert/QelGeometryInsert.h"
#include "Insert/QelMultilevelVisualAidInsert.h"
#include "Insert/QelProcessorInsert.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelWindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStringList>
#include <QTableWidget>
#include <QTest>

#include <memory>

// What a case can see of the main window's own insert windows and of the
// process-wide state the insert cases touch, taken as the window is built
// and compared after each reset; and the reset itself.
namespace InsertWindowsState {

// The distance unit every case starts in (metres).
constexpr int kStartingDistanceUnit = 2;

// The free-draw window's accessors; the selected row is set by every
// opening (Synch), the built window's -1 by none.
inline QStringList Accessors(const QelGeometryInsert *insert)
{
    return {QStringLiteral("accessor PointCount %1").arg(insert->PointCount()),
            QStringLiteral("accessor SelectedRow %1").arg(insert->SelectedRow())};
}

inline QStringList Accessors(const QelMultilevelVisualAidInsert *insert)
{
    return {QStringLiteral("accessor PointCount %1").arg(insert->PointCount()),
            QStringLiteral("accessor SelectedRow %1").arg(insert->SelectedRow()),
            QStringLiteral("accessor IsInserted %1").arg(insert->IsInserted()),
            QStringLiteral("accessor CurrentName \"%1\"").arg(insert->CurrentName())};
}

// What every opening through the Insert menu sets afresh before a case can
// read it (the windows' Synch: the layer list, the rows' selection, the
// proposed name, Insert or OK by the layers offered, the free-draw
// window's tick), and what the closed window keeps of the last opening but
// no case reads before opening it again. The windows' closing clears the
// rows and the point count, and the aid's the inserted mark: those are
// compared.
inline QStringList SetByEveryGeometryOpening()
{
    return {QStringLiteral("layerList"), QStringLiteral("geoName"), QStringLiteral("insertButton"),
            QStringLiteral("checkBox"), QStringLiteral("SelectedRow")};
}

inline QStringList SetByEveryAidOpening()
{
    return {QStringLiteral("layerList"), QStringLiteral("geoName"), QStringLiteral("okBtn"),
            QStringLiteral("SelectedRow"), QStringLiteral("CurrentName")};
}

// The process-wide state the insert cases change: the distance unit and the
// venue limits (a new project sets its own).
inline QStringList ProcessState()
{
    double limits[6] = {0, 0, 0, 0, 0, 0};
    QelVenueLimiter *limiter = QelVenueLimiter::GetLimiterInstance();
    limiter->GetUserDefinedLimits(limits);
    QStringList lines;
    lines << QStringLiteral("unit distance %1").arg(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE));
    lines << QStringLiteral("limiter limits %1 %2 %3 %4 %5 %6 set %7")
                 .arg(limits[0])
                 .arg(limits[1])
                 .arg(limits[2])
                 .arg(limits[3])
                 .arg(limits[4])
                 .arg(limits[5])
                 .arg(limiter->HasUserDefinedLimits());
    return lines;
}

// Where a window was built, its modality and frame (the menus' commands
// set both as they show it).
struct Placement
{
    QPoint pos;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::WindowFlags flags;
};

inline Placement PlacementOf(const QWidget *window)
{
    return {window->pos(), window->windowModality(), window->windowFlags()};
}

struct AsBuilt
{
    QStringList processor, geometry, aid, process;
    Placement processorPlace, geometryPlace, aidPlace;
    int processorType = -1;
    QString processorName;
    // The values of the number fields the closed windows keep (the aid's
    // reference point and azimuth).
    QHash<QString, double> aidNumbers;
};

inline AsBuilt Take(const QelHomePage *window)
{
    // The windows as their first showing leaves them: placed in the screen
    // and grown to what their layouts ask (a pixel or two where this
    // platform's fonts are wider than the forms'), which stays for good.
    for (QWidget *insert : {static_cast<QWidget *>(window->processorInsert), static_cast<QWidget *>(window->geometryInsert),
                            static_cast<QWidget *>(window->multilevelInsert)})
        QelWindowPlacement::FitIntoScreen(insert);
    AsBuilt taken;
    taken.processor = ToolWindowState::Describe(window->processorInsert);
    taken.geometry = ToolWindowState::Describe(window->geometryInsert, Accessors(window->geometryInsert));
    taken.aid = ToolWindowState::Describe(window->multilevelInsert, Accessors(window->multilevelInsert));
    taken.process = ProcessState();
    taken.processorPlace = PlacementOf(window->processorInsert);
    taken.geometryPlace = PlacementOf(window->geometryInsert);
    taken.aidPlace = PlacementOf(window->multilevelInsert);
    if (auto *types = window->processorInsert->findChild<QComboBox *>(QStringLiteral("typeList")))
        taken.processorType = types->currentIndex();
    if (auto *name = window->processorInsert->findChild<QLineEdit *>(QStringLiteral("processorName")))
        taken.processorName = name->text();
    for (QDoubleSpinBox *field : window->multilevelInsert->findChildren<QDoubleSpinBox *>())
        taken.aidNumbers.insert(field->objectName(), field->value());
    return taken;
}

// A press left without its release (a drag begun on a window's background)
// ends as the user lets go of the button.
inline void ReleaseTheButton(QWidget *insert)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(insert, &release);
}

// The insert windows as a user leaves them before the next case, while the
// case's project is still the active one: each closed by its own close
// (which every window runs whether shown or hidden, clearing its rows, the
// aid's inserted mark, the processor list's type), the button let go, the
// window where it was built; the fields the closed windows keep put back:
// the processor's type and proposal as the window's construction sets them
// (without proposing, so that no project's counter moves), the aid's
// reference point and azimuth; the distance unit of the start, and the
// unit's labels as the window's refill gives them.
inline void Restore(QelHomePage *window, const AsBuilt &asBuilt)
{
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, kStartingDistanceUnit);
    const std::pair<QWidget *, Placement> windows[] = {{window->processorInsert, asBuilt.processorPlace},
                                                      {window->geometryInsert, asBuilt.geometryPlace},
                                                      {window->multilevelInsert, asBuilt.aidPlace}};
    for (const auto &insert : windows) {
        QWidget *shown = insert.first;
        ReleaseTheButton(shown);
        shown->close();
        // Closed, the window takes its frame and modality back as it had
        // them before any showing (the next command sets them again).
        if (shown->windowFlags() != insert.second.flags)
            shown->setWindowFlags(insert.second.flags);
        if (shown->windowModality() != insert.second.modality)
            shown->setWindowModality(insert.second.modality);
    }
    // The moves of a drag reach the windows' positions late: taken in
    // before the windows go back where they were built.
    QApplication::processEvents();
    for (const auto &insert : windows) {
        QWidget *shown = insert.first;
        if (shown->pos() != insert.second.pos) {
            shown->move(insert.second.pos);
            if (!QTest::qWaitFor([&] { return shown->pos() == insert.second.pos; }, 2000))
                qWarning("%s is not back at %d,%d", qPrintable(shown->objectName()), insert.second.pos.x(),
                         insert.second.pos.y());
        }
    }
    auto *types = window->processorInsert->findChild<QComboBox *>(QStringLiteral("typeList"));
    auto *name = window->processorInsert->findChild<QLineEdit *>(QStringLiteral("processorName"));
    if (types && name) {
        const QSignalBlocker quiet(types);
        types->setCurrentIndex(asBuilt.processorType);
        name->setText(asBuilt.processorName);
    }
    for (QDoubleSpinBox *field : window->multilevelInsert->findChildren<QDoubleSpinBox *>()) {
        const auto kept = asBuilt.aidNumbers.constFind(field->objectName());
        if (kept != asBuilt.aidNumbers.constEnd() && field->value() != kept.value())
            field->setValue(kept.value());
    }
    window->geometryInsert->UpdateLableWithUnit();
    window->multilevelInsert->UpdateLableWithUnit();
}

// Fails the case, naming every difference, unless the insert windows and
// the process-wide state are as built.
inline void Check(const QelHomePage *window, const AsBuilt &asBuilt)
{
    QStringList differences;
    for (const QString &line : WindowStartingState::Differences(asBuilt.processor, ToolWindowState::Describe(window->processorInsert)))
        differences << QStringLiteral("processor insert: ") + line;
    for (const QString &line : WindowStartingState::Differences(
             asBuilt.geometry, ToolWindowState::Describe(window->geometryInsert, Accessors(window->geometryInsert)),
             SetByEveryGeometryOpening()))
        differences << QStringLiteral("free-draw insert: ") + line;
    for (const QString &line : WindowStartingState::Differences(
             asBuilt.aid, ToolWindowState::Describe(window->multilevelInsert, Accessors(window->multilevelInsert)),
             SetByEveryAidOpening()))
        differences << QStringLiteral("visual aid insert: ") + line;
    for (const QString &line : WindowStartingState::Differences(asBuilt.process, ProcessState()))
        differences << line;
    for (const QString &line : differences)
        qWarning("not as built: %s", qPrintable(line));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

} // namespace InsertWindowsState

struct InsertWindowsFixture
{
    std::unique_ptr<InventoryWindow> f;
    QList<QMessageBox::StandardButton> questionReplies;

    // The insert windows and the process-wide state as the window was built.
    InsertWindowsState::AsBuilt insertsAsBuilt;

    InsertWindowsFixture()
    {
        f.reset(new InventoryWindow);
        SetHook();
        insertsAsBuilt = InsertWindowsState::Take(f->window.get());
    }

    void SetHook()
    {
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            f->shown << message;
            if (message.kind != QEL_MESSAGE_QUESTION)
                return QMessageBox::Ok;
            return questionReplies.isEmpty() ? QMessageBox::Yes : questionReplies.takeFirst();
        });
    }

    // The insert windows put back while the case's project is still open
    // (InsertWindowsState::Restore), then the main window as it was built
    // (InventoryWindow::StartNextCase), the hook with no replies queued.
    // Fails the case, naming what differs, unless the main window, the
    // insert windows and the process-wide state are as built.
    void StartNextCase()
    {
        InsertWindowsState::Restore(f->window.get(), insertsAsBuilt);
        f->StartNextCase();
        questionReplies.clear();
        SetHook();
        InsertWindowsState::Check(f->window.get(), insertsAsBuilt);
    }

    QelHomePage *window() const { return f->window.get(); }
    QelProject *project() const { return f->window->currentProject; }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const QelShownMessage &message : f->shown)
            texts << message.text;
        return texts;
    }
    QList<int> shownKinds() const
    {
        QList<int> kinds;
        for (const QelShownMessage &message : f->shown)
            kinds << int(message.kind);
        return kinds;
    }

    // With KELD_INSERT_SHOTS set, a picture of the window in the program's
    // own style for a reviewer (the style is taken off again).
    static void SaveShot(QWidget *window, const QString &file)
    {
        const QString folder = qEnvironmentVariable("KELD_INSERT_SHOTS");
        if (folder.isEmpty())
            return;
        QFile style(QStringLiteral(":/QSS/MacStylesheet.qss"));
        if (style.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
        QApplication::processEvents();
        window->grab().save(folder + QLatin1Char('/') + file);
        qApp->setStyleSheet(QString());
        QApplication::processEvents();
    }

    // Everything selected, then the text typed; the field is left by a
    // click elsewhere (focus moved with the mouse reason).
    static void typeInto(QWidget *edit, const QString &text, QWidget *elsewhere)
    {
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(edit, Qt::MouseFocusReason));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        if (elsewhere)
            QVERIFY(InsertWindowFocus::TakeKeyboardFocus(elsewhere, Qt::MouseFocusReason));
        QApplication::processEvents();
    }

    // The arrow keys on the closed list, as a user steps through it.
    static bool chooseByKeys(QComboBox *box, const QString &text)
    {
        const int target = box->findText(text);
        if (target < 0)
            return false;
        box->setFocus(Qt::MouseFocusReason);
        while (box->currentIndex() < target)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > target)
            QTest::keyClick(box, Qt::Key_Up);
        return box->currentIndex() == target;
    }

    // A click on the row's name cell.
    static void clickRow(QTableWidget *table, int row)
    {
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    static QelCustomDoubleSpinBox *rowField(QTableWidget *table, int row, int column)
    {
        QWidget *frame = table->cellWidget(row, column);
        return frame ? frame->findChild<QelCustomDoubleSpinBox *>() : nullptr;
    }
    static QStringList rowNames(QTableWidget *table)
    {
        QStringList names;
        for (int row = 0; row < table->rowCount(); ++row)
            names << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
        return names;
    }
    // Types a row's three values as a user does.
    static void typeRow(QTableWidget *table, int row, const QStringList &values, QWidget *elsewhere)
    {
        for (int column = 1; column <= 3 && column <= values.size(); ++column)
            typeInto(rowField(table, row, column), values[column - 1], elsewhere);
    }
};
