// The cell frame of the program's widget tables (insert pages, settings
// panels, processor window): a frame whose horizontal layout holds exactly one
// widget, set into a table cell. The frame names its widget under a lookup key
// (a dynamic property holding the widget's address as an unsigned 64-bit
// number, the form other code and the project's callers expect); reading the
// key back finds the widget among the frame's own children, so an address is
// never turned back into a pointer: a stale or foreign value finds nothing.
// Plain functions, GUI thread only. The table owns its cell frames, the frame
// its widget.
#pragma once

#include <QFrame>
#include <QMargins>
#include <QTableWidget>

class QHBoxLayout;

namespace QelCellFrame {

// Margins and alignment the cell layouts use.
inline const QMargins kComboMargins(4, 0, 4, 0);
inline const QMargins kNoMargins(0, 0, 0, 0);

// A parentless frame with a horizontal layout (margins, alignment) holding
// child; key (may be null or empty: no property) names the child on the frame.
QFrame *Wrap(QWidget *child, const char *key, const QMargins &margins, Qt::Alignment alignment = {});

// Places child in a frame Wrap made empty (with its layout), aligned, and
// names it on the frame under key as Wrap does.
void Fill(QFrame *frame, QWidget *child, const char *key, Qt::Alignment alignment = {});

// Wraps child and makes the frame the widget of cell (row, column); the
// table takes the frame (a widget already there is deleted by the table).
QFrame *Put(QTableWidget *table, int row, int column, QWidget *child, const char *key, const QMargins &margins,
            Qt::Alignment alignment = {});

// The frame in cell (row, column); null when the cell holds no plain QFrame
// (a label, itself a frame by class, is none).
QFrame *FrameAt(const QTableWidget *table, int row, int column);

// The widget the frame names under key: the frame's child whose address the
// property holds. Null for a null frame, a missing or zero property, or a
// value that is none of the frame's children.
QWidget *Named(const QFrame *frame, const char *key);

template <class T>
T *NamedAs(const QFrame *frame, const char *key)
{
    return qobject_cast<T *>(Named(frame, key));
}

// The first child of class T inside the cell's frame (searched recursively);
// null when the cell has no frame or no such child.
template <class T>
T *ChildAt(const QTableWidget *table, int row, int column)
{
    QFrame *frame = FrameAt(table, row, column);
    return frame ? frame->findChild<T *>() : nullptr;
}

} // namespace QelCellFrame
