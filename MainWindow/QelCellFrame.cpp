#include "MainWindow/QelCellFrame.h"

#include <QHBoxLayout>
#include <QVariant>

namespace QelCellFrame {

QFrame *Wrap(QWidget *child, const char *key, const QMargins &margins, Qt::Alignment alignment)
{
    auto *frame = new QFrame();
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(margins);
    if (child) {
        layout->addWidget(child);
        if (alignment)
            layout->setAlignment(child, alignment);
        if (key && *key)
            frame->setProperty(key, QVariant::fromValue<qulonglong>(quintptr(child)));
    }
    return frame;
}

QFrame *Put(QTableWidget *table, int row, int column, QWidget *child, const char *key, const QMargins &margins,
            Qt::Alignment alignment)
{
    QFrame *frame = Wrap(child, key, margins, alignment);
    table->setCellWidget(row, column, frame);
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
