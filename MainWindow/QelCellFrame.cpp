#include "MainWindow/QelCellFrame.h"

#include <QHBoxLayout>
#include <QVariant>

namespace QelCellFrame {

void Fill(QFrame *frame, QWidget *child, const char *key, Qt::Alignment alignment)
{
    auto *layout = static_cast<QHBoxLayout *>(frame->layout());
    layout->addWidget(child);
    if (alignment)
        layout->setAlignment(child, alignment);
    if (key && *key)
        frame->setProperty(key, QVariant::fromValue<qulonglong>(quintptr(child)));
}

QFrame *Wrap(QWidget *child, const char *key, const QMargins &margins, Qt::Alignment alignment)
{
    auto *frame = new QFrame();
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(margins);
    if (child)
        Fill(frame, child, key, alignment);
    return frame;
}

QFrame *Put(QTableWidget *table, int row, int column, QWidget *child, const char *key, const QMargins &margins,
            Qt::Alignment alignment)
{
    // Every move of a widget with a style sheet of its own into a styled
    // parent polishes it and all its children again. In a table not shown
    // yet the empty frame goes into the cell first and the child moves once,
    // into its final place. In a shown table the child goes with its frame:
    // added to a shown frame it would show only at the next turn of the
    // event loop.
    if (!child || table->isVisible()) {
        QFrame *frame = Wrap(child, key, margins, alignment);
        table->setCellWidget(row, column, frame);
        return frame;
    }
    QFrame *frame = Wrap(nullptr, nullptr, margins);
    table->setCellWidget(row, column, frame);
    Fill(frame, child, key, alignment);
    return frame;
}

QFrame *FrameAt(const QTableWidget *table, int row, int column)
{
    if (!table || row < 0 || column < 0 || row >= table->rowCount() || column >= table->columnCount())
        return nullptr;
    // A label is a frame too by class; only a plain frame is a cell frame.
    QWidget *cell = table->cellWidget(row, column);
    return cell && cell->metaObject() == &QFrame::staticMetaObject ? static_cast<QFrame *>(cell) : nullptr;
}

QWidget *Named(const QFrame *frame, const char *key)
{
    if (!frame || !key)
        return nullptr;
    const qulonglong address = frame->property(key).toULongLong();
    if (address == 0)
        return nullptr;
    const QList<QWidget *> children = frame->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (qulonglong(quintptr(child)) == address)
            return child;
    }
    return nullptr;
}

} // namespace QelCellFrame
