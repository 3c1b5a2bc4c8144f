// The set-up the array-kind insert pages share (see the header).
#include "Insert/QelInsertPageSupport.h"

#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Panels/QelObjectSettingsSupport.h"

#include <QEvent>
#include <QTableWidget>

namespace QelInsertPageSupport {

void UseListDelegates(std::initializer_list<QComboBox *> combos)
{
    for (QComboBox *combo : combos)
        combo->setItemDelegate(new QelComboBoxDelegate(combo));
}

void HideSpinButtons(const QelPositionFields &fields)
{
    for (QelCustomDoubleSpinBox *field : {fields.x, fields.y, fields.z, fields.roll, fields.tilt, fields.toe})
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
}

void ChainFields(const QelPositionFields &fields, QObject *filter)
{
    QelObjectSettingsSupport::ChainFocus({fields.x, fields.y, fields.z, fields.roll, fields.tilt, fields.toe});
    fields.toe->installEventFilter(filter);
}

bool FilterTabWrap(QMainWindow *page, QObject *watched, QEvent *event, QObject *last, bool &pending,
                   QWidget *target)
{
    if (QelObjectSettingsSupport::HandleTabWrap(watched, event, last, pending, target))
        return true;
    return page->QMainWindow::eventFilter(watched, event);
}

void SetUpElementTable(QTableWidget *table, int rows, QHeaderView::ResizeMode sizedMode,
                       std::initializer_list<std::pair<int, int>> sizedColumns, bool stretchAll)
{
    QHeaderView *columns = table->horizontalHeader();
    if (stretchAll)
        columns->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    table->setRowCount(rows);
    table->verticalHeader()->setDefaultSectionSize(35);
    for (const auto &column : sizedColumns) {
        columns->setSectionResizeMode(column.first, sizedMode);
        columns->resizeSection(column.first, column.second);
    }
    for (int column : {1, 4, 5})
        columns->setSectionResizeMode(column, QHeaderView::Stretch);
}

bool RefillProcessors(QComboBox *combo, const QelProject *project)
{
    combo->clear();
    if (!project)
        return false;
    combo->addItems(QelProcessorRouting::ProcessorChoices(project, false));
    return true;
}

void DeleteHostedContent(QPointer<QWidget> &content, const QWidget *page)
{
    if (content && content->window() != page)
        delete content.data();
}

} // namespace QelInsertPageSupport
