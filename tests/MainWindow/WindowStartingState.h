// Test helper for programs that share one main window between their cases:
// a description of what a case can see of the window (actions; the shown
// buttons, tables, selectors, pages and fields with their states; the shown
// windows; the views' tools; the window's remembered selection), taken as
// the window is built and compared after each reset, so that every case
// starts where a freshly built window would have started it.
#pragma once

#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePage.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>

namespace WindowStartingState {

inline QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// One line per thing a case can see; the names make a difference readable.
inline QStringList Describe(const QelHomePage *window)
{
    QStringList lines;
    for (const QAction *action : window->findChildren<QAction *>()) {
        if (action->objectName().isEmpty())
            continue;
        lines << QStringLiteral("action %1 enabled=%2 checked=%3 visible=%4")
                     .arg(action->objectName(), Flag(action->isEnabled()), Flag(action->isChecked()),
                          Flag(action->isVisible()));
    }
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QString head = QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()), name);
        // What a hidden page holds is filled again when it is shown for an
        // object; a widget shown or hidden since shows as a line more or less.
        if (!widget->isVisibleTo(window))
            continue;
        QString line = head + QStringLiteral(" enabled=") + Flag(widget->isEnabled());
        if (!widget->styleSheet().isEmpty())
            line += QStringLiteral(" style=") + widget->styleSheet();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            line += QStringLiteral(" checked=") + Flag(button->isChecked());
        } else if (const auto *table = qobject_cast<const QTableWidget *>(widget)) {
            line += QStringLiteral(" rows=%1 selected=%2 mode=%3 widths=")
                        .arg(table->rowCount())
                        .arg(table->selectedItems().size())
                        .arg(int(table->selectionMode()));
            for (int column = 0; column < table->columnCount(); ++column)
                line += QString::number(table->columnWidth(column)) + QLatin1Char(',');
        } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            line += QStringLiteral(" count=%1 current=%2").arg(combo->count()).arg(combo->currentIndex());
        } else if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
            line += QStringLiteral(" current=%1 count=%2").arg(tabs->currentIndex()).arg(tabs->count());
        } else if (const auto *stack = qobject_cast<const QStackedWidget *>(widget)) {
            line += QStringLiteral(" current=%1").arg(stack->currentIndex());
        } else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget)) {
            line += QStringLiteral(" text=") + spin->text();
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
            if (!qobject_cast<const QComboBox *>(edit->parentWidget()))
                line += QStringLiteral(" text=") + edit->text();
        }
        lines << line;
    }
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible())
            lines << QStringLiteral("window shown %1 %2")
                         .arg(QString::fromLatin1(top->metaObject()->className()), top->objectName());
    }
    if (QelCanvasManager::Exists()) {
        QelCanvasManager *views = QelCanvasManager::GetCanvasManager(nullptr);
        for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
            if (const QelModelSpaceView *view = views->GetCanvas(QEL_CANVAS_POSITION(position)))
                lines << QStringLiteral("view %1 tool=%2").arg(position).arg(int(view->GetCurrentTool()));
        }
    }
    const auto field = [&lines](const char *name, const QString &value) {
        lines << QStringLiteral("window %1 %2").arg(QLatin1String(name), value);
    };
    field("currentSystemName", window->currentSystemName);
    field("currentMicrophoneName", window->currentMicrophoneName);
    field("selectedLayerName", window->selectedLayerName);
    field("selectedLoudspeakerName", window->selectedLoudspeakerName);
    field("selectedMicrophoneName", window->selectedMicrophoneName);
    field("selectedProcessorName", window->selectedProcessorName);
    field("selectedGeometryName", window->selectedGeometryName);
    field("selectedProcessorRow", QString::number(window->selectedProcessorRow));
    field("selectedGeometryRow", QString::number(window->selectedGeometryRow));
    field("controlKeyDown", Flag(window->controlKeyDown));
    field("projectChanging", Flag(window->projectChanging));
    field("predictionRunning", Flag(window->predictionRunning));
    field("progressThread", Flag(window->progressThread));
    field("toolsLocked", Flag(window->toolsLocked));
    field("rotateButtonEnabled", Flag(window->rotateButtonEnabled));
    field("scaleButtonEnabled", Flag(window->scaleButtonEnabled));
    field("singleTrimMode", Flag(window->singleTrimMode));
    field("micIndexChangePending", Flag(window->micIndexChangePending));
    field("highlightGuard", Flag(window->highlightGuard));
    field("currentModifierButton",
          window->currentModifierButton ? window->currentModifierButton->objectName() : QString());
    field("currentModelButton", window->currentModelButton ? window->currentModelButton->objectName() : QString());
    return lines;
}

// The name a line describes: the second word (an object's or a field's name).
inline QString NameOf(const QString &line)
{
    return line.section(QLatin1Char(' '), 1, 1);
}

// What is in one description and not in the other, each line marked with
// the side it came from ("-" as built, "+" now); lines of the names ignored
// are left out.
inline QStringList Differences(QStringList asBuilt, QStringList now, const QStringList &ignored = {})
{
    const auto drop = [&ignored](QStringList &lines) {
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&ignored](const QString &line) { return ignored.contains(NameOf(line)); }),
                    lines.end());
    };
    drop(asBuilt);
    drop(now);
    std::sort(asBuilt.begin(), asBuilt.end());
    std::sort(now.begin(), now.end());
    QStringList onlyBefore, onlyNow;
    std::set_difference(asBuilt.begin(), asBuilt.end(), now.begin(), now.end(), std::back_inserter(onlyBefore));
    std::set_difference(now.begin(), now.end(), asBuilt.begin(), asBuilt.end(), std::back_inserter(onlyNow));
    QStringList lines;
    for (const QString &line : onlyBefore)
        lines << QStringLiteral("- ") + line;
    for (const QString &line : onlyNow)
        lines << QStringLiteral("+ ") + line;
    return lines;
}

} // namespace WindowStartingState
