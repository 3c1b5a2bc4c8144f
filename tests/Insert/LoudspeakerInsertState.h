// Test helper for programs that share one main window between their cases:
// the Insert Loudspeaker window, made with the main window, lives on between
// the cases as it lives on between a user's openings. A description of all a
// case can see of it, opened or not (its pages hosted or not yet: each page's
// fields, choices, switches and element rows; the opening's flags, snapshots,
// previews and remembered names), taken as the window is built and compared
// after each reset, so that a case that leaves something behind fails naming
// it; and the reset itself: the window closed as a user closes it, and every
// field a case changed chosen, typed or clicked back.
#pragma once

#include "tests/Insert/InsertWindowFocus.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/MainWindow/WindowStartingState.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelGradientLSInsert.h"
#include "Insert/QelGroundStackedLSInsert.h"
#include "Insert/QelIndividualLSInsert.h"
#include "Insert/QelKOLLSInsert.h"
#include "Insert/QelNPointSourceLSInsert.h"
#include "Insert/QelPointSourceLSInsert.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

namespace LoudspeakerInsertState {

using WindowStartingState::Flag;
using WindowStartingState::PaintsHeld;

// The hosted pages: windows of their own, whose content widgets the insert
// window takes into its layout when it first shows them.
inline QList<QWidget *> HostedPages()
{
    QList<QWidget *> pages;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QelGradientLSInsert *>(top) || qobject_cast<QelGroundStackedLSInsert *>(top)
            || qobject_cast<QelIndividualLSInsert *>(top) || qobject_cast<QelKOLLSInsert *>(top)
            || qobject_cast<QelNPointSourceLSInsert *>(top) || qobject_cast<QelPointSourceLSInsert *>(top))
            pages << top;
    }
    return pages;
}

// The widgets of the window and of its pages, each once.
inline QList<QWidget *> Widgets(const QelFlownLSInsert *insert, const QList<QWidget *> &pages = HostedPages())
{
    QList<QWidget *> widgets = insert->findChildren<QWidget *>();
    for (QWidget *page : pages) {
        for (QWidget *widget : page->findChildren<QWidget *>()) {
            if (!widgets.contains(widget))
                widgets << widget;
        }
    }
    return widgets;
}

// The value a field shows, as a user reads it.
inline QString ValueOf(const QWidget *widget)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        QString items;
        for (int item = 0; item < combo->count(); ++item)
            items += combo->itemText(item) + QLatin1Char('|');
        return QStringLiteral("current=%1 \"%2\" items=%3").arg(combo->currentIndex()).arg(combo->currentText(), items);
    }
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return QStringLiteral("text=") + spin->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return qobject_cast<const QComboBox *>(edit->parentWidget()) ? QString() : QStringLiteral("text=") + edit->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return QStringLiteral("checked=%1 text=%2").arg(Flag(button->isChecked()), button->text());
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return QStringLiteral("text=") + label->text();
    if (const auto *tabs = qobject_cast<const QTabWidget *>(widget))
        return QStringLiteral("current=%1").arg(tabs->currentIndex());
    if (const auto *stack = qobject_cast<const QStackedWidget *>(widget))
        return QStringLiteral("current=%1").arg(stack->currentIndex());
    return QString();
}

// Where a widget is shown within its window: itself not hidden, nor any
// parent up to the window.
inline bool ShownInItsWindow(const QWidget *widget)
{
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->isHidden())
            return false;
    }
    return true;
}

// A layer a page remembers by its GUID, named as the active project names
// it (each project's layers have GUIDs of their own).
inline QString LayerOfGuid(const QString &guid)
{
    if (guid.isEmpty())
        return QString();
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    const QelLayer *layer =
        project && project->layerManager ? project->layerManager->GetLayerWithGUID(guid.toStdString()) : nullptr;
    return layer ? QStringLiteral("layer ") + QString::fromStdString(layer->GetLayerName())
                 : QStringLiteral("not in the project");
}

// The columns of a table a user sees: a grid hides the block a user
// removes, and shows it again when a block is added.
inline int ShownColumns(const QTableWidget *table)
{
    int shown = 0;
    for (int column = 0; column < table->columnCount(); ++column)
        shown += table->isColumnHidden(column) ? 0 : 1;
    return shown;
}

// One line per thing a case can see; a table's rows with what each shown
// cell shows.
inline QStringList Describe(const QelFlownLSInsert *insert)
{
    // The pages are looked for among all the application's widgets: once.
    const QList<QWidget *> pages = HostedPages();
    QStringList lines;
    for (const QWidget *widget : Widgets(insert, pages)) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        QString line = QStringLiteral("%1 %2 shown=%3 enabled=%4 ")
                           .arg(QString::fromLatin1(widget->metaObject()->className()), name,
                                Flag(ShownInItsWindow(widget)), Flag(widget->isEnabled()))
                       + ValueOf(widget);
        if (!widget->styleSheet().isEmpty())
            line += QStringLiteral(" style=") + widget->styleSheet();
        lines << line;
        if (const auto *table = qobject_cast<const QTableWidget *>(widget)) {
            lines << QStringLiteral("table %1 rows=%2 columns=%3").arg(name).arg(table->rowCount()).arg(ShownColumns(table));
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < table->columnCount(); ++column) {
                    if (table->isColumnHidden(column))
                        continue;
                    QString cell;
                    if (const QTableWidgetItem *item = table->item(row, column))
                        cell += QStringLiteral("item=") + item->text() + QLatin1Char(' ');
                    if (QWidget *holder = table->cellWidget(row, column)) {
                        QList<QWidget *> parts{holder};
                        parts += holder->findChildren<QWidget *>();
                        for (const QWidget *part : qAsConst(parts)) {
                            const QString value = ValueOf(part);
                            if (!value.isEmpty())
                                cell += QStringLiteral("[%1 shown=%2 enabled=%3 %4] ")
                                            .arg(QString::fromLatin1(part->metaObject()->className()),
                                                 Flag(ShownInItsWindow(part)), Flag(part->isEnabled()), value);
                        }
                    }
                    lines << QStringLiteral("cell %1 %2,%3 %4").arg(name).arg(row).arg(column).arg(cell);
                }
            }
        }
    }
    const auto field = [&lines](const char *name, const QString &value) {
        lines << QStringLiteral("insert %1 %2").arg(QLatin1String(name), value);
    };
    field("shown", Flag(insert->isVisible()));
    field("title", insert->CurrentPageTitle());
    field("flownApplied", Flag(QelFlownLSInsert::isAppliedButtonClicked));
    field("gradientApplied", Flag(QelGradientLSInsert::isAppliedButtonClicked));
    field("groundStackedApplied", Flag(QelGroundStackedLSInsert::isAppliedButtonClicked));
    field("pointSourceApplied", Flag(QelPointSourceLSInsert::isAppliedButtonClicked));
    field("nPointSourceApplied", Flag(QelNPointSourceLSInsert::isAppliedButtonClicked));
    field("individualApplied", Flag(QelIndividualLSInsert::isAppliedButtonClicked));
    field("uncoupledApplied", Flag(QelIndividualLSInsert::isUncoupledAppliedButtonClicked));
    field("uncoupled", Flag(QelIndividualLSInsert::unCoupledflag));
    field("columnApplied", Flag(QelKOLLSInsert::isAppliedButtonClicked));
    field("appliedArray", Flag(insert->AppliedArray()));
    field("flownSnapshot", Flag(insert->FlownSnapshot()));
    field("flownLayerName", insert->FlownLayerName());
    field("elementRows", QString::number(insert->ElementRowCount()));
    field("nextElementNumber", QString::number(insert->NextElementNumber()));
    field("previewModel", insert->CurrentPreviewModel());
    field("revertElements", QString::number(insert->RevertRecord().elements.size()));
    for (QWidget *top : pages) {
        if (const auto *gradient = qobject_cast<QelGradientLSInsert *>(top)) {
            field("gradientAppliedArray", Flag(gradient->appliedLsArray));
            field("gradientSnapshot", Flag(gradient->revertLsArray));
            field("gradientLayerName", gradient->layerName);
            field("gradientLayerId", LayerOfGuid(gradient->layerId));
            field("gradientRows", QString::number(gradient->rowCount));
            field("gradientElements", QString::number(gradient->elementList.size()));
            field("gradientModelName", gradient->modelName);
            field("gradientProcessor", gradient->processorName + QLatin1Char('/') + gradient->outputChannel);
        }
    }
    for (int unit = QEL_UNIT_WEIGHT; unit <= QEL_UNIT_SKP; ++unit)
        lines << QStringLiteral("insert unit%1 %2").arg(unit).arg(QelUnitManager::GetCurrentUnit(QelUnitType(unit)));
    for (QWidget *top : pages) {
        if (const auto *ground = qobject_cast<QelGroundStackedLSInsert *>(top)) {
            field("groundStackedAppliedArray", Flag(ground->AppliedArray()));
            field("groundStackedSnapshot", Flag(ground->RevertSnapshot()));
            field("groundStackedSplays", ground->SplayRecord().join(QLatin1Char(',')));
        }
    }
    for (QWidget *top : pages) {
        if (const auto *nPoint = qobject_cast<QelNPointSourceLSInsert *>(top)) {
            field("nPointSourceAppliedArray", Flag(nPoint->AppliedArray()));
            field("nPointSourceSnapshot", Flag(nPoint->RevertSnapshot()));
            field("nPointSourceLayer", nPoint->LayerName());
        } else if (const auto *point = qobject_cast<QelPointSourceLSInsert *>(top)) {
            field("pointSourceAppliedArray", Flag(point->AppliedArray()));
            field("pointSourceSnapshot", Flag(point->RevertSnapshot()));
            field("pointSourceLayer", point->LayerName());
            field("pointSourceRows", QString::number(point->ElementRowCount()));
            field("pointSourceSplays", point->SplayList().join(QLatin1Char(',')) + QLatin1Char('/')
                                           + point->PointSourceSplayList().join(QLatin1Char(',')));
        }
    }
    if (QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject()) {
        field("groundStackedPreview", Flag(project->GetGroundObjecrForPreview()));
        field("pointSourcePreview", Flag(project->GetPointObjectForPreview()));
        field("nPointSourcePreview", Flag(project->GetNPointObjectForPreview()));
        field("individualPreview", Flag(project->GetIndividualObjectForPreview()));
        field("columnPreview", Flag(project->GetKolObjectForPreview()));
        field("undoEntries", QString::number(project->getActionExe()->GetActionHistory()->UndoList().size()));
        field("redoEntries", QString::number(project->getActionExe()->GetActionHistory()->RedoList().size()));
        field("flownPreview", Flag(project->GetFlownObjecrForPreview()));
        field("gradientPreview", Flag(project->GetGradientObjectForPreview()));
    }
    return lines;
}

// The fields a user sets, with the values they had as built.
struct AsBuilt
{
    QStringList lines;
    QList<QPair<QPointer<QComboBox>, int>> choices;
    QList<QPair<QPointer<QDoubleSpinBox>, double>> numbers;
    QList<QPair<QPointer<QSpinBox>, int>> counts;
    QList<QPair<QPointer<QAbstractButton>, bool>> switches;
    QList<QPair<QPointer<QLineEdit>, QString>> texts;
    // The units every page reads, current as the window was built.
    QList<int> units;
    // What the element tables' cells hold: the choice shown and the
    // switches' ticks, by table, row, column and part.
    struct Cell
    {
        QPointer<QTableWidget> table;
        int row = 0;
        int column = 0;
        int part = 0;
        QString choice;
        bool checked = false;
        bool isChoice = false;
    };
    QList<Cell> cells;
    // The element tables' row counts, with the page's buttons that add
    // and delete a row.
    struct Rows
    {
        QPointer<QTableWidget> table;
        int count = 0;
        QPointer<QAbstractButton> add;
        QPointer<QAbstractButton> remove;
        // Columns (the grid's blocks) rather than rows.
        bool columns = false;
        // The nearest of the table's parents holding the buttons.
        QPointer<QWidget> holder;
        int Count() const { return !table ? count : columns ? ShownColumns(table) : table->rowCount(); }
    };
    QList<Rows> rows;
    // The labels of the pages' own header strips, which stay in the pages'
    // hidden windows (the insert window's header serves every page), and
    // their texts: Revert writes the name into one of them.
    QList<QPair<QPointer<QLabel>, QString>> headerLabels;
    // The gradient page's front row number as its rows were first made.
    QString gradientFrontNumber;
};

// The label numbering the gradient page's front row.
inline QLabel *GradientFrontNumber(const QelFlownLSInsert *insert)
{
    // The page's content, in the insert window once it was first shown.
    QList<QWidget *> contents = insert->findChildren<QWidget *>(QStringLiteral("gradientLSInsertWidget"));
    for (QWidget *top : HostedPages()) {
        if (qobject_cast<QelGradientLSInsert *>(top))
            contents += top->findChildren<QWidget *>(QStringLiteral("gradientLSInsertWidget"));
    }
    for (QWidget *content : qAsConst(contents)) {
        auto *table = content->findChild<QTableWidget *>(QStringLiteral("systemElements_tableWidget"));
        QWidget *holder = table && table->rowCount() > 0 ? table->cellWidget(0, 0) : nullptr;
        if (!holder)
            continue;
        if (auto *label = qobject_cast<QLabel *>(holder))
            return label;
        return holder->findChild<QLabel *>();
    }
    return nullptr;
}

// The page's buttons beside a table that add and delete an element row (or
// a block of the grid): the nearest of the table's parents holding them.
inline QPair<QAbstractButton *, QAbstractButton *> RowButtons(const QTableWidget *table, const QString &add,
                                                              const QString &remove, QWidget **found = nullptr)
{
    for (QWidget *holder = table->parentWidget(); holder; holder = holder->parentWidget()) {
        if (found)
            *found = holder;
        QAbstractButton *adds = nullptr, *removes = nullptr;
        for (QAbstractButton *button : holder->findChildren<QAbstractButton *>()) {
            if (button->objectName().startsWith(add))
                adds = button;
            else if (button->objectName().startsWith(remove))
                removes = button;
        }
        if (adds && removes)
            return {adds, removes};
        if (holder->isWindow())
            break;
    }
    return {nullptr, nullptr};
}

// The parts of a cell that a user sets: its choices and its switches.
inline QList<QWidget *> CellParts(const QTableWidget *table, int row, int column)
{
    QList<QWidget *> parts;
    QWidget *holder = table->cellWidget(row, column);
    if (!holder)
        return parts;
    QList<QWidget *> all{holder};
    all += holder->findChildren<QWidget *>();
    for (QWidget *part : qAsConst(all)) {
        if (qobject_cast<QComboBox *>(part))
            parts << part;
        else if (auto *button = qobject_cast<QAbstractButton *>(part); button && button->isCheckable())
            parts << part;
    }
    return parts;
}

inline AsBuilt Take(const QelFlownLSInsert *insert)
{
    AsBuilt taken;
    taken.lines = Describe(insert);
    if (const QLabel *number = GradientFrontNumber(insert))
        taken.gradientFrontNumber = number->text();
    for (int unit = QEL_UNIT_WEIGHT; unit <= QEL_UNIT_SKP; ++unit)
        taken.units << QelUnitManager::GetCurrentUnit(QelUnitType(unit));
    for (QWidget *widget : Widgets(insert)) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            taken.choices.append({combo, combo->currentIndex()});
        else if (auto *number = qobject_cast<QDoubleSpinBox *>(widget))
            taken.numbers.append({number, number->value()});
        else if (auto *count = qobject_cast<QSpinBox *>(widget))
            taken.counts.append({count, count->value()});
        else if (auto *button = qobject_cast<QAbstractButton *>(widget); button && button->isCheckable())
            taken.switches.append({button, button->isChecked()});
        else if (auto *edit = qobject_cast<QLineEdit *>(widget);
                 edit && !qobject_cast<QComboBox *>(edit->parentWidget()))
            taken.texts.append({edit, edit->text()});
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->window() != insert)
            taken.headerLabels.append({label, label->text()});
        if (auto *table = qobject_cast<QTableWidget *>(widget)) {
            QWidget *holder = nullptr;
            const auto rows =
                RowButtons(table, QStringLiteral("insertElement"), QStringLiteral("deleteElement"), &holder);
            if (rows.first)
                taken.rows.append({table, table->rowCount(), rows.first, rows.second, false, holder});
            const auto gridRows =
                RowButtons(table, QStringLiteral("addRowButton"), QStringLiteral("removeRowButton"), &holder);
            if (gridRows.first)
                taken.rows.append({table, table->rowCount(), gridRows.first, gridRows.second, false, holder});
            const auto columns =
                RowButtons(table, QStringLiteral("addColumnButton"), QStringLiteral("removeColumnButton"), &holder);
            if (columns.first)
                taken.rows.append({table, ShownColumns(table), columns.first, columns.second, true, holder});
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < table->columnCount(); ++column) {
                    const QList<QWidget *> parts = CellParts(table, row, column);
                    for (int part = 0; part < parts.size(); ++part) {
                        AsBuilt::Cell cell;
                        cell.table = table;
                        cell.row = row;
                        cell.column = column;
                        cell.part = part;
                        if (auto *combo = qobject_cast<QComboBox *>(parts.at(part))) {
                            cell.isChoice = true;
                            cell.choice = combo->currentText();
                        } else {
                            cell.checked = static_cast<QAbstractButton *>(parts.at(part))->isChecked();
                        }
                        taken.cells << cell;
                    }
                }
            }
        }
    }
    return taken;
}

// The opening ready for the keyboard and the field with the focus before
// keys go to it (see InsertWindowFocus.h).
using InsertWindowFocus::AwaitFocusLeavesClosed;
using InsertWindowFocus::OpenFromMenu;
using InsertWindowFocus::TakeKeyboardFocus;

// An opening through the Insert menu, every page shown once from the page
// switch as a user looks through them, the page of the opening in front
// again, and the window closed as its close button closes it: what showing a
// page computes (its model lists, read-outs, snapshots, previews) is then
// computed from its fields as they are, and what closing drops is dropped.
// The description of the built window is taken after one such opening, and
// so is each reset's: a page's lists and read-outs are then those of the
// built fields, whatever a case computed. A program whose cases show only
// some pages names them (`looked`): the reset's opening shows only those,
// the others keep what the built window's look-through computed (the check
// after the reset still compares every page). Fails unless the opening
// showed the window without a message and the focus then left the closed
// window.
inline void OpenAndClose(QelHomePage *window, QList<QelShownMessage> &shown, const QStringList &looked = {})
{
    QelFlownLSInsert *insert = window->loudspeakerInsert;
    const int before = shown.size();
    window->ui->actionLoudspeaker_System->trigger();
    QApplication::processEvents();
    const bool opened = insert->isVisible();
    if (auto *titles = insert->findChild<QComboBox *>(QStringLiteral("pageSwitch"))) {
        const int first = titles->currentIndex();
        for (int title = 0; title < titles->count(); ++title) {
            if (!looked.isEmpty() && !looked.contains(titles->itemText(title)))
                continue;
            titles->setCurrentIndex(title);
            QApplication::processEvents();
        }
        titles->setCurrentIndex(first);
        QApplication::processEvents();
    }
    insert->close();
    QApplication::processEvents();
    QVERIFY2(shown.size() == before, qPrintable(shown.value(before).text));
    QVERIFY(opened);
    QVERIFY(!insert->isVisible());
    QVERIFY(AwaitFocusLeavesClosed(window));
}

// The rows' processor lists from the active project's processors, as a
// change of its processors refills them: a new project (the reset's) brings
// none, but nothing refills the lists for it. The built window's lists are
// taken after one such refill too (it adds the rows' fixed choices).
inline void RefillProcessorLists(QelFlownLSInsert *insert)
{
    insert->UpdateProcessorList();
    QApplication::processEvents();
}

// The units as the window was built, as the preferences set them.
inline void RestoreUnits(const AsBuilt &asBuilt)
{
    for (int unit = 0; unit < asBuilt.units.size(); ++unit)
        QelUnitManager::SetCurrentUnit(QelUnitType(unit), asBuilt.units.at(unit));
}

// A choice made as a user makes it: the current item changes, then the
// combo tells what was picked (the pages react to the pick).
inline void Choose(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    emit combo->textActivated(combo->itemText(index));
}

// The cells' choices and switches as built, where the row is there.
inline void RestoreCells(const AsBuilt &asBuilt)
{
    for (const AsBuilt::Cell &cell : asBuilt.cells) {
        if (!cell.table || cell.row >= cell.table->rowCount())
            continue;
        const QList<QWidget *> parts = CellParts(cell.table, cell.row, cell.column);
        if (cell.part >= parts.size())
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(parts.at(cell.part)); combo && cell.isChoice) {
            const int index = combo->findText(cell.choice, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0 && index != combo->currentIndex())
                Choose(combo, index);
        } else if (auto *button = qobject_cast<QAbstractButton *>(parts.at(cell.part));
                   button && !cell.isChoice && button->isChecked() != cell.checked) {
            button->click();
        }
    }
}

// The numbers typed as built (positions and angles).
inline void RestoreNumbers(const AsBuilt &asBuilt)
{
    for (const auto &number : asBuilt.numbers) {
        if (number.first && number.first->value() != number.second)
            number.first->setValue(number.second);
    }
}

// The element rows a case added or deleted, deleted or added again with
// the page's buttons; then the rows' models (they choose what the page
// offers), the page's fields, and the rows those rebuilt. A choice `kept`
// stays as it is (the page switch of an opening, which shows the page
// being set back).
inline void RestoreFields(const QelFlownLSInsert *insert, const AsBuilt &asBuilt, const QComboBox *kept = nullptr)
{
    QList<QPointer<QWidget>> rebuilt;
    for (const AsBuilt::Rows &rows : asBuilt.rows) {
        if (!rows.table || rows.Count() == rows.count)
            continue;
        for (int guard = 0; rows.Count() > rows.count && rows.remove->isEnabled() && guard < 100; ++guard)
            rows.remove->click();
        for (int guard = 0; rows.Count() < rows.count && rows.add->isEnabled() && guard < 100; ++guard)
            rows.add->click();
        rebuilt << rows.holder;
    }
    RestoreCells(asBuilt);
    // The choices a case changed picked again as built; beside a table whose
    // rows were deleted or added again, every choice, also where it shows
    // the built item already: a row deleted gives the reference choice its
    // first item back, and only the pick makes the page work out the rows'
    // splays from it.
    for (const auto &choice : asBuilt.choices) {
        if (!choice.first || choice.first == kept || choice.second >= choice.first->count() || choice.second < 0)
            continue;
        bool besideRows = false;
        for (QWidget *holder : qAsConst(rebuilt))
            besideRows = besideRows || (holder && holder->isAncestorOf(choice.first));
        if (besideRows || choice.first->currentIndex() != choice.second)
            Choose(choice.first, choice.second);
    }
    RestoreNumbers(asBuilt);
    for (const auto &count : asBuilt.counts) {
        if (count.first && count.first->value() != count.second)
            count.first->setValue(count.second);
    }
    for (const auto &button : asBuilt.switches) {
        if (button.first && button.first->isChecked() != button.second)
            button.first->click();
    }
    for (const auto &text : asBuilt.texts) {
        if (text.first && text.first->text() != text.second)
            text.first->setText(text.second);
    }
    RestoreCells(asBuilt);
    for (const auto &label : asBuilt.headerLabels) {
        if (label.first && label.first->window() != insert && label.first->text() != label.second)
            label.first->setText(label.second);
    }
    // The gradient page numbers its front row 0 as it first makes its rows,
    // 1 when Revert or an update makes them again from a record; no path of
    // the window numbers it 0 again.
    if (QLabel *number = GradientFrontNumber(insert); number && !asBuilt.gradientFrontNumber.isEmpty())
        number->setText(asBuilt.gradientFrontNumber);
    QApplication::processEvents();
}

// The window as a user leaves it before the next case: closed as its close
// button closes it (the opening's snapshots, flags and previews dropped),
// then every field a case changed set back as a user sets it, each change
// reaching the page's own slots; twice (a field set back may offer other
// choices to the rows).
inline void Restore(QelFlownLSInsert *insert, const AsBuilt &asBuilt)
{
    if (insert->isVisible())
        insert->close();
    RestoreUnits(asBuilt);
    // The project's processors went with it.
    RefillProcessorLists(insert);
    for (int pass = 0; pass < 2; ++pass)
        RestoreFields(insert, asBuilt);
}

// The fields of a page that works some of them out only while it is shown,
// set back during an opening with that page in front, as a user sets them
// back: the point-source page moves its rows' splays to a new reference
// only while it holds the opening's snapshot and preview, so a reference
// set back on the closed window would name the built entry over rows
// placed about another. The numbers go back first: an opening refuses a
// page whose position lies outside the venue. Fails if the page is not
// offered or a message was shown.
inline void RestoreShown(QelHomePage *window, QList<QelShownMessage> &shown, const AsBuilt &asBuilt,
                         const QString &title)
{
    QelFlownLSInsert *insert = window->loudspeakerInsert;
    const int before = shown.size();
    RestoreNumbers(asBuilt);
    QVERIFY(OpenFromMenu(window));
    auto *titles = insert->findChild<QComboBox *>(QStringLiteral("pageSwitch"));
    QVERIFY(titles);
    const int page = titles->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(page >= 0, qPrintable(title));
    titles->setCurrentIndex(page);
    QApplication::processEvents();
    for (int pass = 0; pass < 2; ++pass)
        RestoreFields(insert, asBuilt, titles);
    insert->close();
    QApplication::processEvents();
    QVERIFY2(shown.size() == before, qPrintable(shown.value(before).text));
}

// Fails the case, naming every difference, unless the window is as built.
inline void Check(const QelFlownLSInsert *insert, const AsBuilt &asBuilt, const QStringList &ignored = {})
{
    const QStringList differences = WindowStartingState::Differences(asBuilt.lines, Describe(insert), ignored);
    for (const QString &line : differences)
        qWarning("insert window not as built: %s", qPrintable(line));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

// The description of the built insert window, taken after the rows' lists
// are filled from the project's processors and after one opening (see
// OpenAndClose); the window's messages of that opening forgotten.
inline void TakeAsBuilt(InventoryWindow &f, AsBuilt &asBuilt)
{
    RefillProcessorLists(f.window->loudspeakerInsert);
    OpenAndClose(f.window.get(), f.shown);
    f.shown.clear();
    asBuilt = Take(f.window->loudspeakerInsert);
}

// The model chosen in each row of a table of system elements, top row first.
inline QStringList ElementModels(QTableWidget *table)
{
    QStringList models;
    for (int row = 0; row < table->rowCount(); ++row)
        models << QelCellFrame::ChildAt<QComboBox>(table, row, 1)->currentText();
    return models;
}

// A program's shared main window let go, its insert window closed first
// (nothing when there is none).
inline void Release(std::unique_ptr<InventoryWindow> &f)
{
    if (!f)
        return;
    if (f->window->loudspeakerInsert->isVisible())
        f->window->loudspeakerInsert->close();
    f.reset();
}

// The next case of a program sharing one main window: the insert window
// closed, the units, then the main window (see InventoryWindow::
// StartNextCase), the new project made ready as the built one was, the
// fields of the pages titled `shownPages` set back while each is shown (see
// RestoreShown), the insert window's fields, one opening (showing the pages
// titled `lookedPages`, every page when none is named; see OpenAndClose), and
// the check that the insert window is as built, nothing of either window
// painted from the pages' restore to the check (see PaintsHeld). Fails the
// case, naming what differs, otherwise.
inline void StartNextCase(InventoryWindow &f, const AsBuilt &asBuilt,
                          const std::function<void(QelProject *)> &projectReady = {},
                          const QStringList &shownPages = {}, const QStringList &lookedPages = {})
{
    QelFlownLSInsert *insert = f.window->loudspeakerInsert;
    if (insert->isVisible())
        insert->close();
    RestoreUnits(asBuilt);
    f.StartNextCase();
    if (QTest::currentTestFailed())
        return;
    if (projectReady)
        projectReady(f.project);
    {
        const PaintsHeld held{f.window.get(), insert};
        if (!shownPages.isEmpty()) {
            RefillProcessorLists(insert);
            for (const QString &title : shownPages) {
                RestoreShown(f.window.get(), f.shown, asBuilt, title);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        Restore(insert, asBuilt);
        OpenAndClose(f.window.get(), f.shown, lookedPages);
    }
    f.shown.clear();
    if (QTest::currentTestFailed())
        return;
    // The gradient page takes its layer from the project's layers as it is
    // shown, before it reads it; not shown, it names the last project's.
    QStringList ignored;
    if (!lookedPages.isEmpty() && !lookedPages.contains(QelConst::INSERT_PAGE_GRADIENT))
        ignored << QStringLiteral("gradientLayerId");
    Check(insert, asBuilt, ignored);
}

// The physical data of loaded models as loaded, put back before each case
// (a case may change a model's figures to make its point).
struct LoadedModels
{
    QList<QPair<QString, LoudSpeakerData>> models;

    void Keep(const QStringList &names)
    {
        for (const QString &name : names) {
            if (const LoudSpeakerData *data = name.isEmpty() ? nullptr : PhysicalData(name))
                models.append({name, *data});
        }
    }
    void Restore() const
    {
        for (const auto &model : models) {
            if (LoudSpeakerData *data = PhysicalData(model.first))
                *data = model.second;
        }
    }
};

} // namespace LoudspeakerInsertState
