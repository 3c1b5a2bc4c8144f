// Test helper: the ground-plane window's widgets as a user reaches them (the
// buttons by name, the table's cell widgets inside their frames) and the
// user's typing and clicking.
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace GroundPlaneWindowDriver {

inline QTableWidget *Table(QWidget &window)
{
    QTableWidget *table = window.findChild<QTableWidget *>(QStringLiteral("groundPlaneTable"));
    if (!table)
        qFatal("no ground-plane table");
    return table;
}

// The widget in a table cell, found inside the cell's frame.
template <typename T>
T *Cell(QWidget &window, int row, int column)
{
    QWidget *frame = Table(window)->cellWidget(row, column);
    T *widget = frame ? frame->findChild<T *>() : nullptr;
    if (!widget)
        qFatal("no widget in cell %d, %d", row, column);
    return widget;
}

inline QPushButton *Button(QWidget &window, const char *name)
{
    QPushButton *button = window.findChild<QPushButton *>(QLatin1String(name));
    if (!button)
        qFatal("no button %s", name);
    return button;
}

// Replaces a box's text by typing, committed with Return.
inline void Type(QAbstractSpinBox *box, const QString &text)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

inline void Click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

} // namespace GroundPlaneWindowDriver
