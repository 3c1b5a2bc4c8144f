// Rows put into a shown item view one after another, told to the view once.
// A shown view answers every inserted row by placing all its cell widgets
// again (and laying itself out first when a cell widget added since asked
// for that), so that filling a table of n rows that carry cell widgets cost
// n squared. While a batch stands, the view's own answer to inserted rows
// waits; when the batch ends the view hears once of the rows inserted
// meanwhile, and is then laid out as it would have been row by row. The
// model, its other listeners (headers, indexes of names) and every row
// operation are untouched. A batch inside a batch of the same view does
// nothing. GUI thread only.
#pragma once

#include <QMetaObject>
#include <QPointer>

class QAbstractItemModel;
class QAbstractItemView;

class QelTableRowBatch
{
public:
    explicit QelTableRowBatch(QAbstractItemView *view);
    ~QelTableRowBatch();
    QelTableRowBatch(const QelTableRowBatch &) = delete;
    QelTableRowBatch &operator=(const QelTableRowBatch &) = delete;

    // Whether this batch holds the view's answer (false for a batch inside
    // another, or a view without a model).
    bool IsHolding() const { return holding; }

private:
    QPointer<QAbstractItemView> view;
    QPointer<QAbstractItemModel> model;
    QMetaObject::Connection counting;
    bool holding = false;
    int first = -1;
    int last = -1;
};
