// The set-up the array-kind insert pages share (see the header).
#include "Insert/QelInsertPageSupport.h"

#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Panels/QelObjectSettingsSupport.h"
#include "Prediction/QelPrediction.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"

#include <QBrush>
#include <QEvent>
#include <QHash>
#include <QTimer>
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

const char *const kNoDirectivityTip =
    "No directivity data installed: predictions need it. Install it from Help > Check For Updates...";

namespace {

// Whether the model is listed without its directivity, cached until the event
// loop runs again: one fill looks each model up once, the next fill afresh.
bool LacksDirectivity(const QString &model)
{
    static QHash<QString, bool> lacking;
    static bool clearPending = false;
    const auto known = lacking.constFind(model);
    if (known != lacking.constEnd())
        return known.value();
    if (!clearPending) {
        clearPending = true;
        QTimer::singleShot(0, [] {
            lacking.clear();
            clearPending = false;
        });
    }
    const QelRigConstraints *rigging = QelRigConstraintsHash::getRigConstraints(model);
    const bool lacks = !(rigging && rigging->isGridModel()) && !QelPrediction::DirectivityInstalled(model);
    lacking.insert(model, lacks);
    return lacks;
}

} // namespace

void MarkModelsWithoutDirectivity(QComboBox *combo)
{
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        const bool lacks = LacksDirectivity(combo->itemText(i));
        combo->setItemData(i, lacks ? QVariant(QBrush(Qt::gray)) : QVariant(), Qt::ForegroundRole);
        combo->setItemData(i, lacks ? QVariant(QString::fromLatin1(kNoDirectivityTip)) : QVariant(), Qt::ToolTipRole);
    }
}

void DeleteHostedContent(QPointer<QWidget> &content, const QWidget *page)
{
    if (content && content->window() != page)
        delete content.data();
}

} // namespace QelInsertPageSupport
