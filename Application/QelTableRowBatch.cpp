#include "Application/QelTableRowBatch.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>

#include <algorithm>

QelTableRowBatch::QelTableRowBatch(QAbstractItemView *itemView) : view(itemView)
{
    if (!itemView || !itemView->model())
        return;
    model = itemView->model();
    // The view listens to its model's inserted rows through this slot; only
    // this connection waits.
    holding = QObject::disconnect(model, SIGNAL(rowsInserted(QModelIndex, int, int)), itemView,
                                  SLOT(rowsInserted(QModelIndex, int, int)));
    if (!holding)
        return;
    counting = QObject::connect(model, &QAbstractItemModel::rowsInserted,
                                [this](const QModelIndex &parent, int from, int to) {
                                    if (parent.isValid())
                                        return;
                                    first = first < 0 ? from : std::min(first, from);
                                    last = std::max(last, to);
                                });
}

QelTableRowBatch::~QelTableRowBatch()
{
    if (!holding)
        return;
    QObject::disconnect(counting);
    if (!model || !view || view->model() != model)
        return;
    QObject::connect(model, SIGNAL(rowsInserted(QModelIndex, int, int)), view,
                     SLOT(rowsInserted(QModelIndex, int, int)));
    const int rows = model->rowCount();
    if (first < 0 || rows == 0)
        return;
    // Rows taken out again since are no longer there to tell of.
    const int from = std::min(first, rows - 1);
    const int to = std::min(last, rows - 1);
    QMetaObject::invokeMethod(view, "rowsInserted", Qt::DirectConnection, Q_ARG(QModelIndex, QModelIndex()),
                              Q_ARG(int, from), Q_ARG(int, to));
}
