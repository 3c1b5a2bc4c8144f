#include "Interfaces/QelViewManagement.h"

#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelOkKeys.h"
#include "MainWindow/QelWindowTeardown.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "ui_QelViewManagement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace {

// The header box under the strip's grey background (which every child
// inherits) draws the rows' own pictures; otherwise its indicator is hardly
// seen.
const char *const kHeaderBoxStyleSheet =
    "QCheckBox::indicator{width:12px;height:12px;} "
    "QCheckBox::indicator:unchecked {image: url(:/Images/check_box_without_tick.png);} "
    "QCheckBox::indicator:checked {image: url(:/Images/Checkbox-selected.png);}";

const char *const kListStyleSheet =
    "QTableWidget::indicator{width:12px;height:12px;} "
    "QTableWidget::indicator:unchecked {image: url(:/Images/check_box_without_tick.png);} "
    "QTableWidget::indicator:checked {image: url(:/Images/Checkbox-selected.png);} "
    "QTableWidget::item{padding-left:5px;border-bottom:1px solid  #222222;border-right:1px solid  #222222} "
    "QScrollBar:vertical{border-left: 1px solid #222222;background:#404040;width: 7px;height: 20px;margin: 0px;} "
    "QScrollBar::handle:vertical {background: #9a9a9a;min-height: 20px;width: 1px;} "
    "QScrollBar::sub-line:vertical {border-left: 1px solid #222222;background: #404040;height: 27px;"
    "subcontrol-position: top; subcontrol-origin: margin;} "
    "QScrollBar::add-line:vertical {border-left: 1px solid #222222;background: #404040;height: 20px;"
    "subcontrol-position: bottom;subcontrol-origin: bottom;} "
    "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical {border: none; width: 0px;height: "
    "0px;background: #222222;} "
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none;}";

QelProject *ActiveProjectViewManagement()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

QelCanvasManager *CanvasManager()
{
    // The main window made it first, with itself as the views' parent.
    return QelCanvasManager::GetCanvasManager(nullptr);
}

} // namespace

QelViewManagement::QelViewManagement(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::QelViewManagement)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    QTableWidget *table = Table();
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(30);
    table->setColumnWidth(0, 40);
    table->setColumnWidth(1, 359);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    auto *header = new QTableWidgetItem;
    header->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    header->setCheckState(Qt::Unchecked);
    table->setHorizontalHeaderItem(0, header);

    ui->checkBox->setStyleSheet(QString::fromLatin1(kHeaderBoxStyleSheet));

    ui->okButton->setFocus();
    ui->okButton->installEventFilter(this);

    connect(table, &QTableWidget::itemClicked, this, &QelViewManagement::OnItemClicked);
    connect(table, &QTableWidget::itemDoubleClicked, this, &QelViewManagement::OnItemDoubleClicked);
    connect(table, &QTableWidget::itemChanged, this, &QelViewManagement::OnItemChanged);
}

QelViewManagement::~QelViewManagement()
{
    // A shown window destroyed hides in QWidget's destructor, after this body:
    // a field with the focus then commits its open edit, and the table's item
    // slot (an open name editor commits) would run on this half-destroyed
    // window and its deleted form.
    QelWindowTeardown::DisconnectChildren(this);
    delete ui;
}

QTableWidget *QelViewManagement::Table() const
{
    return ui->ViewPointTable;
}

void QelViewManagement::AddNewViewport(const QString &name, const QString &id)
{
    QTableWidget *table = Table();
    cameraIds.insert(std::min(rowCount, cameraIds.size()), id);
    auto *tick = new QTableWidgetItem;
    tick->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    tick->setCheckState(Qt::Unchecked);
    auto *title = new QTableWidgetItem(name);
    title->setFlags(Qt::ItemIsEditable | Qt::ItemIsEnabled);
    // Placing the items must not read as a rename.
    {
        const QSignalBlocker quiet(table);
        table->setRowCount(table->rowCount() + 1);
        table->setItem(table->rowCount() - 1, 0, tick);
        table->setItem(table->rowCount() - 1, 1, title);
    }
    table->setStyleSheet(QString::fromLatin1(kListStyleSheet));
    ++rowCount;
    RefreshHeaderBox();
}

void QelViewManagement::ClearAllEntries()
{
    QTableWidget *table = Table();
    while (table->rowCount() > 0) {
        table->removeRow(0);
        if (!cameraIds.isEmpty())
            cameraIds.removeFirst();
    }
    cameraIds.clear();
    tickedRows.clear();
    rowCount = 0;
    SetHeaderBox(false);
}

void QelViewManagement::SetHeaderBox(bool checked)
{
    const QSignalBlocker quiet(ui->checkBox);
    ui->checkBox->setChecked(checked);
}

void QelViewManagement::RefreshHeaderBox()
{
    SetHeaderBox(rowCount > 0 && tickedRows.size() == rowCount);
}

void QelViewManagement::OnItemClicked(QTableWidgetItem *item)
{
    if (!item)
        return;
    if (item->column() == 0) {
        const int row = item->row();
        tickedRows.removeAll(row);
        if (item->checkState() == Qt::Checked)
            tickedRows.append(row);
    }
    RefreshHeaderBox();
}

void QelViewManagement::on_checkBox_clicked(bool checked)
{
    tickedRows.clear();
    QTableWidget *table = Table();
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *tick = table->item(row, 0);
        if (!tick)
            continue;
        tick->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        if (checked)
            tickedRows.append(row);
    }
}

void QelViewManagement::UncheckAllChkBoxes()
{
    QTableWidget *table = Table();
    for (int row : tickedRows) {
        if (QTableWidgetItem *tick = table->item(row, 0))
            tick->setCheckState(Qt::Unchecked);
    }
    SetHeaderBox(false);
}

void QelViewManagement::on_deleteButton_clicked()
{
    QList<int> rows = tickedRows;
    std::sort(rows.begin(), rows.end());
    QTableWidget *table = Table();
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (*row < 0 || *row >= cameraIds.size())
            continue;
        CanvasManager()->DeleteViewport(cameraIds.at(*row));
        cameraIds.removeAt(*row);
        table->removeRow(*row);
        --rowCount;
    }
    tickedRows.clear();
    SetHeaderBox(false);
}

void QelViewManagement::OnItemDoubleClicked(QTableWidgetItem *item)
{
    if (item && item->column() == 1 && item->row() < rowCount)
        Table()->editItem(item);
}

void QelViewManagement::OnItemChanged(QTableWidgetItem *item)
{
    if (!item || item->column() != 1 || item->row() >= cameraIds.size())
        return;
    const QString id = cameraIds.at(item->row());
    if (CanvasManager()->RenameViewPort(id, item->text()))
        return;
    // Refused (empty, blank or already used): the row shows the stored name.
    QelProject *project = ActiveProjectViewManagement();
    QelViewport *view = project && project->viewManager ? project->viewManager->GetViewportSettings(id) : nullptr;
    if (!view)
        return;
    const QSignalBlocker quiet(Table());
    item->setText(view->cameraViewName);
}

void QelViewManagement::on_okButton_clicked()
{
    if (QelProject *project = ActiveProjectViewManagement())
        project->isModified = true;
    closing = true;
    close();
}

void QelViewManagement::onCloseWindowClicked()
{
    closing = true;
    UncheckAllChkBoxes();
    close();
    tickedRows.clear();
}

void QelViewManagement::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
    if (!closing) {
        closing = true;
        UncheckAllChkBoxes();
        close();
        tickedRows.clear();
    }
    closing = false;
}

void QelViewManagement::keyPressEvent(QKeyEvent *event)
{
    if (!ActiveProjectViewManagement())
        return;
    if (QelOkKeys::IsOk(event))
        on_okButton_clicked();
}

bool QelViewManagement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->okButton && QelOkKeys::IsReturnOrEnterPress(event)) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void QelViewManagement::mousePressEvent(QMouseEvent *event)
{
    drag.Press(event);
}

void QelViewManagement::mouseMoveEvent(QMouseEvent *event)
{
    drag.Move(this, event);
}

void QelViewManagement::mouseReleaseEvent(QMouseEvent *event)
{
    drag.Release(event);
}
