// The Camera Management window driven as a user drives it: its form, ticking
// rows and the header box, deleting the ticked cameras from the highest row
// down, renaming in place with refused names put back, closing (which only
// hides), Return and Shift+Enter, and moving the window by its background.
// The cameras are real views of an active project, renamed and deleted
// through the canvas manager; every message box goes to the hook, and the
// window must show none.
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelViewManagement.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

const QStringList kCameras{"Stage", "FOH", "Balcony", "Delay"};

} // namespace

class TestViewManagement : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void form();
    void rowsOfTheSavedCameras();
    void tickingRowByRow();
    void headerBoxTicksEveryRow();
    void headerBoxWithoutRows();
    void deletingFromTheHighestTickedRow();
    void renaming_data();
    void renaming();
    void closeButtonHidesAndUnticks();
    void okButton();
    void keys_data();
    void keys();
    void keysWithoutAProject();
    void dragging();

private:
    // Views of the project, saved as the side bar saves them, and the window
    // filled as the main window fills it.
    void SaveCameras(const QStringList &names);
    void Fill();
    void Open();

    QTableWidget *Table() const { return window->findChild<QTableWidget *>(QStringLiteral("ViewPointTable")); }
    QCheckBox *HeaderBox() const { return window->findChild<QCheckBox *>(QStringLiteral("checkBox")); }
    QPushButton *Button(const char *name) const { return window->findChild<QPushButton *>(QString::fromLatin1(name)); }
    QStringList RowNames() const;
    // The names the canvas manager lists for the saved cameras, in its order.
    QStringList ListedNames() const;
    // The name the view manager holds for that id.
    QString StoredName(const QString &id) const;
    QList<int> TickedInTable() const;
    // A user's click on the check box of a row, and on the name of a row.
    void ClickTick(int row);
    void DoubleClickName(int row);
    // Types a new name into the open editor and presses Return.
    void Rename(const QString &typed);
    // A press, a move or a release of the left button with the pointer at
    // that point of the screen, over the window's background.
    void Mouse(QEvent::Type type, const QPoint &pointer);

    QStringList messages;
    QStringList requests;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<QelViewManagement> window;
    QelProject *project = nullptr;
    // Ids of the saved cameras, in saving order.
    QStringList ids;
};

void TestViewManagement::init()
{
    messages.clear();
    requests.clear();
    ids.clear();
    QelMessageBox::SetHook([this](const QelShownMessage &message) {
        messages << message.title + QLatin1Char('|') + message.text;
        return message.kind == QEL_MESSAGE_QUESTION ? QMessageBox::No : QMessageBox::Ok;
    });
    host = std::make_unique<QWidget>();
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(host.get());
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    QVERIFY(project && project->viewManager);
    canvases->SetCurrentProject(project);
    window = std::make_unique<QelViewManagement>();
    QelCanvasManager::SetCallRecorder([this](const QString &request, const QVariantList &arguments) {
        QStringList texts;
        for (const QVariant &argument : arguments)
            texts << argument.toString();
        requests << request + QLatin1Char('(') + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
    });
}

void TestViewManagement::cleanup()
{
    QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());
    window.reset();
    QelProjectManager::DeleteInstance();
    QelCanvasManager::DeleteCanvasManager();
    host.reset();
    QelMessageBox::SetHook(QelMessageBox::Hook());
    // The window asks nothing and reports nothing, in any case.
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void TestViewManagement::SaveCameras(const QStringList &names)
{
    for (const QString &name : names) {
        QelViewport *view = project->viewManager->CreateViewport(QEL_VIEW_TYPES_TOP_1, name, false);
        QVERIFY(view);
        view->isStandardView = false;
        ids << view->cameraViewId;
    }
    // As when the project is opened: the canvases list its views.
    QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(project);
}

QStringList TestViewManagement::ListedNames() const
{
    const QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(nullptr);
    QStringList names;
    for (int i = 0; i < canvases->viewIds.size(); ++i) {
        if (ids.contains(canvases->viewIds.at(i)))
            names << canvases->viewNames.value(i);
    }
    return names;
}

QString TestViewManagement::StoredName(const QString &id) const
{
    QelViewport *view = project->viewManager->GetViewportSettings(id);
    return view ? view->cameraViewName : QStringLiteral("(none)");
}

void TestViewManagement::Fill()
{
    window->ClearAllEntries();
    for (QelViewport *view : project->viewManager->GetListOfViews()) {
        if (!view->isStandardView && !view->isUnsavedView)
            window->AddNewViewport(view->cameraViewName, view->cameraViewId);
    }
}

void TestViewManagement::Open()
{
    window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

QStringList TestViewManagement::RowNames() const
{
    QStringList names;
    for (int row = 0; row < Table()->rowCount(); ++row)
        names << Table()->item(row, 1)->text();
    return names;
}

QList<int> TestViewManagement::TickedInTable() const
{
    QList<int> rows;
    for (int row = 0; row < Table()->rowCount(); ++row) {
        if (Table()->item(row, 0)->checkState() == Qt::Checked)
            rows << row;
    }
    return rows;
}

void TestViewManagement::ClickTick(int row)
{
    QTableWidget *table = Table();
    QTableWidgetItem *item = table->item(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.rect = table->visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = item->checkState();
    const QRect box = table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

void TestViewManagement::DoubleClickName(int row)
{
    QTableWidget *table = Table();
    const QPoint at = table->visualItemRect(table->item(row, 1)).center();
    // What a mouse sends: a click, then the second press as a double click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void TestViewManagement::Mouse(QEvent::Type type, const QPoint &pointer)
{
    // Where the pointer is on the panel, from the window's own position (the
    // platform learns of a move later).
    QWidget *panel = window->findChild<QWidget *>(QStringLiteral("widget_6"));
    const QPoint at = pointer - window->pos() - panel->mapTo(window.get(), QPoint(0, 0));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, pointer, button, held, Qt::NoModifier);
    QApplication::sendEvent(panel, &event);
}

// ---------------------------------------------------------------- the form

void TestViewManagement::form()
{
    SaveCameras(kCameras);
    Fill();
    Open();
    QCOMPARE(window->objectName(), QStringLiteral("QelViewManagement"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Camera Management"));
    QCOMPARE(window->accessibleName(), QStringLiteral("viewManagement_MainWindow"));
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(window->size(), QSize(641, 397));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    QCOMPARE(window->centralWidget()->accessibleName(), QStringLiteral("viewManagement_central"));
    QCOMPARE(window->findChild<QWidget *>(QStringLiteral("widget_6"))->accessibleName(),
             QStringLiteral("viewManagement_Widget"));
    QPushButton *remove = Button("deleteButton");
    QCOMPARE(remove->text(), QStringLiteral("Delete"));
    QCOMPARE(remove->accessibleName(), QStringLiteral("viewMgtButton"));
    QCOMPARE(remove->size(), QSize(75, 28));
    QPushButton *ok = Button("okButton");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(ok->accessibleName(), QStringLiteral("viewManagament_okBtn"));
    QCOMPARE(ok->size(), QSize(80, 28));
    QVERIFY(ok->isDefault());
    QVERIFY(ok->styleSheet().startsWith(QStringLiteral("QPushButton{font-size:11px;\nbackground: #6a6a6a;")));
    QCOMPARE(window->focusWidget(), static_cast<QWidget *>(ok));
    QWidget *strip = window->findChild<QWidget *>(QStringLiteral("widget"));
    QCOMPARE(strip->size(), QSize(400, 30));
    QCOMPARE(strip->styleSheet(), QStringLiteral("background:#444444"));
    QWidget *holder = window->findChild<QWidget *>(QStringLiteral("widget_5"));
    QCOMPARE(holder->accessibleName(), QStringLiteral("viewManagement_Widget2"));
    QCOMPARE(holder->width(), 40);
    QCOMPARE(holder->styleSheet(), QStringLiteral("\nheight:26px;\nfont-size:11px;\n"));
    QCOMPARE(HeaderBox()->accessibleName(), QStringLiteral("viewManagement_checkBox"));
    QVERIFY(HeaderBox()->text().isEmpty());
    QVERIFY(HeaderBox()->width() >= 12 && HeaderBox()->width() <= 13);
    auto *label = window->findChild<QLabel *>(QStringLiteral("label"));
    QCOMPARE(label->text(), QStringLiteral("  Cameras"));
    QCOMPARE(label->accessibleName(), QStringLiteral("viewManagement_label"));

    QTableWidget *table = Table();
    QCOMPARE(table->size(), QSize(400, 181));
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!table->hasAutoScroll());
    QVERIFY(!table->showGrid());
    QVERIFY(table->horizontalHeader()->isHidden());
    QVERIFY(table->verticalHeader()->isHidden());
    QVERIFY(table->horizontalHeader()->stretchLastSection());
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Viewpoints"));
    QTableWidgetItem *headerItem = table->horizontalHeaderItem(0);
    QVERIFY(headerItem->flags() & Qt::ItemIsUserCheckable);
    QCOMPARE(headerItem->checkState(), Qt::Unchecked);
    QCOMPARE(table->columnWidth(0), 40);
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    QCOMPARE(table->rowHeight(0), 30);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(table->styleSheet().contains(QStringLiteral("image: url(:/Images/check_box_without_tick.png)")));
    QVERIFY(table->styleSheet().contains(QStringLiteral("image: url(:/Images/Checkbox-selected.png)")));
    QVERIFY(!QPixmap(QStringLiteral(":/Images/check_box_without_tick.png")).isNull());
    QVERIFY(!QPixmap(QStringLiteral(":/Images/Checkbox-selected.png")).isNull());

    // Pictures of the window under the program's style sheet: the second
    // row ticked, then every row through the header box. A ticked box shows
    // the blue picture, an unticked one the grey.
    QFile sheet(QStringLiteral(":/QSS/MacStylesheet.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    auto blueIn = [](const QImage &picture, const QRect &area) {
        int blue = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                blue += c.blue() > 180 && c.red() < 120;
            }
        return blue;
    };
    auto tickArea = [&](int row) {
        const QRect cell = table->visualItemRect(table->item(row, 0));
        return cell.translated(table->viewport()->mapTo(window.get(), QPoint(0, 0)));
    };
    const QRect headerArea(HeaderBox()->mapTo(window.get(), QPoint(0, 0)), HeaderBox()->size());
    ClickTick(1);
    QImage picture = window->grab().toImage();
    picture.save(QDir::tempPath() + QStringLiteral("/camera-management.png"));
    QVERIFY(blueIn(picture, tickArea(1)) > 20);
    QCOMPARE(blueIn(picture, tickArea(0)), 0);
    QCOMPARE(blueIn(picture, headerArea), 0);
    // The header box's grey picture stands out of the strip's background.
    int light = 0;
    for (int y = headerArea.top(); y <= headerArea.bottom(); ++y)
        for (int x = headerArea.left(); x <= headerArea.right(); ++x)
            light += QColor(picture.pixel(x, y)).value() > 0x80;
    QVERIFY2(light > 10, qPrintable(QString::number(light)));
    QTest::mouseClick(HeaderBox(), Qt::LeftButton);
    picture = window->grab().toImage();
    picture.save(QDir::tempPath() + QStringLiteral("/camera-management-all.png"));
    qApp->setStyleSheet(QString());
    QVERIFY(blueIn(picture, headerArea) > 20);
    for (int row = 0; row < 4; ++row)
        QVERIFY(blueIn(picture, tickArea(row)) > 20);
}

void TestViewManagement::rowsOfTheSavedCameras()
{
    SaveCameras(kCameras);
    Fill();
    QCOMPARE(RowNames(), kCameras);
    QCOMPARE(window->GetCameraIds(), ids);
    QCOMPARE(window->GetRowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        QTableWidgetItem *tick = Table()->item(row, 0);
        QCOMPARE(tick->flags(), Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        QCOMPARE(tick->checkState(), Qt::Unchecked);
        QCOMPARE(Table()->item(row, 1)->flags(), Qt::ItemIsEditable | Qt::ItemIsEnabled);
    }
    // Filling again starts from no rows; nothing of the old rows is left ticked.
    ClickTick(2);
    Fill();
    QCOMPARE(RowNames(), kCameras);
    QCOMPARE(window->GetTickedRows(), QList<int>());
    QCOMPARE(TickedInTable(), QList<int>());
    window->ClearAllEntries();
    QCOMPARE(Table()->rowCount(), 0);
    QCOMPARE(window->GetCameraIds(), QStringList());
    QCOMPARE(window->GetRowCount(), 0);
}

// ---------------------------------------------------------------- ticking

void TestViewManagement::tickingRowByRow()
{
    SaveCameras(kCameras);
    Fill();
    Open();
    // In any order: the header box follows once every row is ticked.
    for (int row : {2, 0, 3}) {
        ClickTick(row);
        QVERIFY(!HeaderBox()->isChecked());
    }
    ClickTick(1);
    QCOMPARE(window->GetTickedRows(), (QList<int>{2, 0, 3, 1}));
    QVERIFY(HeaderBox()->isChecked());
    // Unticking one unticks the header box again.
    ClickTick(0);
    QCOMPARE(window->GetTickedRows(), (QList<int>{2, 3, 1}));
    QCOMPARE(TickedInTable(), (QList<int>{1, 2, 3}));
    QVERIFY(!HeaderBox()->isChecked());
    // A click on a name only refreshes the header box.
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Table()->visualItemRect(Table()->item(0, 1)).center());
    QCOMPARE(window->GetTickedRows(), (QList<int>{2, 3, 1}));
    QVERIFY(!HeaderBox()->isChecked());
}

void TestViewManagement::headerBoxTicksEveryRow()
{
    SaveCameras(kCameras);
    Fill();
    Open();
    ClickTick(3);
    QTest::mouseClick(HeaderBox(), Qt::LeftButton);
    QVERIFY(HeaderBox()->isChecked());
    QCOMPARE(window->GetTickedRows(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(TickedInTable(), (QList<int>{0, 1, 2, 3}));
    // A camera saved meanwhile comes in unticked, and so not every row is.
    SaveCameras({QStringLiteral("Wing")});
    window->AddNewViewport(QStringLiteral("Wing"), ids.last());
    QVERIFY(!HeaderBox()->isChecked());
    QCOMPARE(window->GetTickedRows(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(TickedInTable(), (QList<int>{0, 1, 2, 3}));
    ClickTick(4);
    QVERIFY(HeaderBox()->isChecked());
    QTest::mouseClick(HeaderBox(), Qt::LeftButton);
    QVERIFY(!HeaderBox()->isChecked());
    QCOMPARE(window->GetTickedRows(), QList<int>());
    QCOMPARE(TickedInTable(), QList<int>());
}

void TestViewManagement::headerBoxWithoutRows()
{
    Fill();
    Open();
    QTest::mouseClick(HeaderBox(), Qt::LeftButton);
    QCOMPARE(window->GetTickedRows(), QList<int>());
    QCOMPARE(Table()->rowCount(), 0);
    // Deleting then takes nothing and asks the canvas manager for nothing.
    QTest::mouseClick(Button("deleteButton"), Qt::LeftButton);
    QCOMPARE(requests.filter(QStringLiteral("DeleteViewport")), QStringList());
    QVERIFY(!HeaderBox()->isChecked());
}

// ---------------------------------------------------------------- deleting

void TestViewManagement::deletingFromTheHighestTickedRow()
{
    SaveCameras(kCameras);
    Fill();
    Open();
    // Rows 1 and 3 of four, the lower one ticked last.
    ClickTick(2);
    ClickTick(0);
    requests.clear();
    QTest::mouseClick(Button("deleteButton"), Qt::LeftButton);
    QCOMPARE(requests.filter(QStringLiteral("DeleteViewport")),
             (QStringList{QStringLiteral("DeleteViewport(%1)").arg(ids[2]),
                          QStringLiteral("DeleteViewport(%1)").arg(ids[0])}));
    QCOMPARE(RowNames(), (QStringList{QStringLiteral("FOH"), QStringLiteral("Delay")}));
    QCOMPARE(window->GetCameraIds(), (QStringList{ids[1], ids[3]}));
    QCOMPARE(window->GetRowCount(), 2);
    QCOMPARE(window->GetTickedRows(), QList<int>());
    QCOMPARE(TickedInTable(), QList<int>());
    QVERIFY(!HeaderBox()->isChecked());
    QVERIFY(!project->viewManager->HasViewport(ids[0]));
    QVERIFY(!project->viewManager->HasViewport(ids[2]));
    QCOMPARE(ListedNames(), (QStringList{QStringLiteral("FOH"), QStringLiteral("Delay")}));
    // The rows left still name their own cameras: renaming the new first row
    // renames FOH.
    DoubleClickName(0);
    Rename(QStringLiteral("Front of house"));
    QCOMPARE(StoredName(ids[1]), QStringLiteral("Front of house"));
    QCOMPARE(StoredName(ids[3]), QStringLiteral("Delay"));

    // Everything ticked through the header box goes; nothing is asked.
    QTest::mouseClick(HeaderBox(), Qt::LeftButton);
    QTest::mouseClick(Button("deleteButton"), Qt::LeftButton);
    QCOMPARE(Table()->rowCount(), 0);
    QCOMPARE(window->GetCameraIds(), QStringList());
    QCOMPARE(ListedNames(), QStringList());
    QVERIFY(!HeaderBox()->isChecked());
}

// ---------------------------------------------------------------- renaming

void TestViewManagement::renaming_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // in the row afterwards
    QTest::addColumn<QString>("stored"); // the view's name afterwards
    QTest::newRow("new name") << "Side fill" << "Side fill" << "Side fill";
    QTest::newRow("blanks kept") << "  Wing " << "  Wing " << "  Wing ";
    QTest::newRow("another camera's name") << "Balcony" << "FOH" << "FOH";
    QTest::newRow("taken once trimmed") << " Delay " << "FOH" << "FOH";
    QTest::newRow("a standard view's name") << "Top View 1" << "FOH" << "FOH";
    QTest::newRow("empty") << "" << "FOH" << "FOH";
    QTest::newRow("blank") << "   " << "FOH" << "FOH";
}

void TestViewManagement::renaming()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    SaveCameras(kCameras);
    Fill();
    Open();
    DoubleClickName(1);
    Rename(typed);
    QCOMPARE(Table()->item(1, 1)->text(), shown);
    QCOMPARE(StoredName(ids[1]), stored);
    QStringList listed = kCameras;
    listed[1] = stored;
    QCOMPARE(ListedNames(), listed);
    QCOMPARE(RowNames(), listed);
    // Another attempt at the same row works as the first.
    DoubleClickName(1);
    Rename(QStringLiteral("Mix position"));
    QCOMPARE(StoredName(ids[1]), QStringLiteral("Mix position"));
    QCOMPARE(Table()->item(1, 1)->text(), QStringLiteral("Mix position"));
}

void TestViewManagement::Rename(const QString &typed)
{
    // The editor is open on the row; the user replaces its text and presses Return.
    QPointer<QLineEdit> editor = Table()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!editor || !editor->isVisible());
    // Return ends the editing only; the window stays.
    QVERIFY(window->isVisible());
}

// ---------------------------------------------------------------- closing

void TestViewManagement::closeButtonHidesAndUnticks()
{
    SaveCameras(kCameras);
    Fill();
    Open();
    QTest::mouseClick(HeaderBox(), Qt::LeftButton);
    // The title bar's close button closes the window from outside.
    QVERIFY(!window->close());
    QVERIFY(window->isHidden());
    QCOMPARE(TickedInTable(), QList<int>());
    QCOMPARE(window->GetTickedRows(), QList<int>());
    QVERIFY(!HeaderBox()->isChecked());
    QCOMPARE(RowNames(), kCameras);
    for (const QString &id : qAsConst(ids))
        QVERIFY(project->viewManager->HasViewport(id));
    QVERIFY(!project->isModified);
    // It opens again as it was left, and the close slot does the same.
    Open();
    ClickTick(0);
    ClickTick(2);
    window->onCloseWindowClicked();
    QVERIFY(window->isHidden());
    QCOMPARE(TickedInTable(), QList<int>());
    QCOMPARE(window->GetTickedRows(), QList<int>());
    QCOMPARE(RowNames(), kCameras);
}

void TestViewManagement::okButton()
{
    SaveCameras(kCameras);
    Fill();
    Open();
    ClickTick(1);
    QTest::mouseClick(Button("okButton"), Qt::LeftButton);
    QVERIFY(window->isHidden());
    QVERIFY(project->isModified);
    // OK keeps the ticks; the window is only hidden.
    QCOMPARE(window->GetTickedRows(), QList<int>{1});
    Open();
    QVERIFY(window->isVisible());
    QCOMPARE(RowNames(), kCameras);
}

void TestViewManagement::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier) << true;
    QTest::newRow("Shift+keypad Enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::NoModifier) << false;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

void TestViewManagement::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);
    SaveCameras(kCameras);
    Fill();
    Open();
    // The key goes where the keyboard focus is: the OK button.
    QWidget *focus = window->focusWidget();
    QCOMPARE(focus, static_cast<QWidget *>(Button("okButton")));
    QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(window->isHidden(), closes);
    QCOMPARE(project->isModified, closes);
    QCOMPARE(RowNames(), kCameras);
}

void TestViewManagement::keysWithoutAProject()
{
    SaveCameras(kCameras);
    Fill();
    QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(nullptr);
    QelProjectManager::DeleteInstance();
    project = nullptr;
    Open();
    QTest::keyClick(Button("okButton"), Qt::Key_Return);
    QTest::keyClick(Button("okButton"), Qt::Key_Enter, Qt::ShiftModifier);
    QTest::keyClick(window.get(), Qt::Key_Return);
    QVERIFY(window->isVisible());
    // The OK button still closes the window.
    QTest::mouseClick(Button("okButton"), Qt::LeftButton);
    QVERIFY(window->isHidden());
}

// ---------------------------------------------------------------- moving

void TestViewManagement::dragging()
{
    Fill();
    Open();
    const QPoint start = window->pos();
    // The background beside the Delete button.
    QWidget *panel = window->findChild<QWidget *>(QStringLiteral("widget_6"));
    const QPoint grip(300, 10);
    QCOMPARE(panel->childAt(grip), nullptr);
    const QPoint pointer = start + panel->mapTo(window.get(), grip);
    Mouse(QEvent::MouseButtonPress, pointer);
    Mouse(QEvent::MouseMove, pointer + QPoint(30, 20));
    QCOMPARE(window->pos(), start + QPoint(30, 20));
    Mouse(QEvent::MouseMove, pointer + QPoint(45, -25));
    QCOMPARE(window->pos(), start + QPoint(45, -25));
    Mouse(QEvent::MouseButtonRelease, pointer + QPoint(45, -25));
    // Released: moving the mouse no longer moves the window.
    Mouse(QEvent::MouseMove, pointer + QPoint(80, 80));
    QCOMPARE(window->pos(), start + QPoint(45, -25));
}

QTEST_MAIN(TestViewManagement)
#include "tst_view_management.moc"
