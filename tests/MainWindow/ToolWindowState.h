// Test helper for programs that share one main window between their cases:
// a description of what a case can see of one of the window's own tool
// windows (the window's frame, place and modality, and every named widget
// with its state and value), to be taken as the window is built and
// compared after each reset with WindowStartingState::Differences.
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>

namespace ToolWindowState {

// One line per named widget of the window ("<class> <name> <state>"),
// then the window's own ("window <name> ...") and the accessors' lines.
inline QStringList Describe(const QWidget *top, const QStringList &accessors = {})
{
    const QString name = top->objectName();
    QStringList lines;
    lines << QStringLiteral("window %1 visible %2 title \"%3\" size %4x%5 pos %6,%7 modality %8 flags %9")
                 .arg(name)
                 .arg(top->isVisible())
                 .arg(top->windowTitle())
                 .arg(top->width())
                 .arg(top->height())
                 .arg(top->x())
                 .arg(top->y())
                 .arg(int(top->windowModality()))
                 .arg(int(top->windowFlags()), 0, 16);
    lines << accessors;
    for (const QWidget *widget : top->findChildren<QWidget *>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString line = QStringLiteral("%1 %2 enabled %3 hidden %4")
                           .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                           .arg(widget->isEnabled())
                           .arg(widget->isHidden());
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            line += QStringLiteral(" text \"%1\" max %2").arg(edit->text()).arg(edit->maxLength());
        else if (const auto *number = qobject_cast<const QDoubleSpinBox *>(widget))
            // The text and decimals follow the unit, set by every opening
            // (Synch) before a case reads them; the number is kept.
            line += QStringLiteral(" value %1").arg(number->value(), 0, 'g', 12);
        else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
            line += QStringLiteral(" text \"%1\"").arg(spin->text());
        else if (const auto *choice = qobject_cast<const QComboBox *>(widget)) {
            QStringList items;
            for (int i = 0; i < choice->count(); ++i)
                items << choice->itemText(i);
            line += QStringLiteral(" current %1 items \"%2\"").arg(choice->currentIndex()).arg(items.join(QLatin1Char('|')));
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            line += QStringLiteral(" checked %1 text \"%2\"").arg(button->isChecked()).arg(button->text());
        else if (const auto *label = qobject_cast<const QLabel *>(widget))
            line += QStringLiteral(" text \"%1\"").arg(label->text());
        else if (const auto *text = qobject_cast<const QTextEdit *>(widget))
            line += QStringLiteral(" text \"%1\"").arg(text->toPlainText());
        else if (const auto *table = qobject_cast<const QTableWidget *>(widget))
            line += QStringLiteral(" rows %1 columns %2").arg(table->rowCount()).arg(table->columnCount());
        lines << line;
    }
    return lines;
}

} // namespace ToolWindowState
