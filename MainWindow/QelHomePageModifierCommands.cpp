// The main window's side of the modelling commands: the project does the
// geometry and answers with a status code, the window shows what the code
// means and, after a success, brings the advanced-properties window, the
// geometry inventory, the views and Predict up to date. A subtraction ends
// with a pick in model view 0 (or a click on a geometry row, which the view
// takes as its pick), whose status arrives in DoSubtractModifiers.
#include "MainWindow/QelHomePage.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePageModifiers.h"
#include "MainWindow/QelInventoryRows.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelStatusBar.h"
#include "Panels/QelAdvancedProperties.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelHomePage.h"

#include <QSignalBlocker>
#include <QTableWidget>

#include <exception>

namespace {

// Shows the code's message; false when the code has none (a success).
bool ShowModifierStatus(int code, QEL_MODIFIERS kind, bool pickStep)
{
    bool error = false;
    const QString text = QelModifier::StatusMessage(code, kind, pickStep, &error);
    if (text.isEmpty())
        return false;
    QelMessageBox::ShowMessage(error ? QEL_MESSAGE_ERROR : QEL_MESSAGE_WARNING, text, QString());
    return true;
}

// The refusals of a subtraction that all read "Subtract can only be
// performed on 2 intersecting 3D objects": the user starts again from the
// selection tool.
bool EndsSubtraction(int code, bool pickStep)
{
    if (code == QelModifier::PLANAR_OPERAND || code == QelModifier::NOT_INTERSECTING)
        return true;
    return !pickStep && (code == QelModifier::GROUPED_OBJECT || code == QelModifier::SYSTEM_OBJECT);
}

} // namespace

void QelHomePage::DoApplyModifiers(const QEL_MODIFIERS &modifier)
{
    if (!currentProject)
        return;
    try {
        const int code = currentProject->ApplyModifiers(modifier);
        // Not two objects: the modifiers panel only asks with two picked,
        // so nothing changed and nothing is worth saying or refreshing.
        if (code == QelModifier::NOT_TWO_SELECTED)
            return;
        if (ShowModifierStatus(code, modifier, false)) {
            if (modifier == QEL_MODIFIERS_SUBTRACTION && EndsSubtraction(code, false)) {
                SelectTools(QEL_TOOLS_SELECT);
                currentProject->HighLightActors(true);
            }
            return;
        }
        // The subtraction waits for its pick with the subtract tool, and
        // says so.
        if (modifier == QEL_MODIFIERS_SUBTRACTION) {
            QelStatusBar::GetStatusBar(this)->SetStatusMessage(
                QStringLiteral("Subtract: click the object to take away from the other (Esc cancels)"), false);
            return;
        }
        if (modifier != QEL_MODIFIERS_OFFSET)
            RefreshAfterModifier();
        CompleteModifier();
    } catch (const std::exception &exception) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Subtract Operation Error")
                                                               + QString::fromLocal8Bit(exception.what()));
    }
}

void QelHomePage::DoSubtractModifiers(int result)
{
    if (!currentProject)
        return;
    // The pick is made: the prompt gives way to the views' hint.
    QelStatusBar::GetStatusBar(this)->SetStatusMessage(QStringLiteral("Hold Shift to pan, Space to orbit"), false);
    if (ShowModifierStatus(result, QEL_MODIFIERS_SUBTRACTION, true)) {
        if (EndsSubtraction(result, true)) {
            SelectTools(QEL_TOOLS_SELECT);
            currentProject->HighLightActors(true);
        }
        return;
    }
    RefreshAfterModifier();
    CompleteModifier();
}

void QelHomePage::RefreshAfterModifier()
{
    if (advancedProperties && currentProject) {
        advancedProperties->Synch();
        const QList<QelObject *> selected = currentProject->GetSelectedObjects();
        if (selected.size() == 1) {
            QelObject *object = selected.first();
            object->SetShowNames(currentProject->projectSettings && currentProject->projectSettings->showAnnotations);
            advancedProperties->AddToModelSpace(object);
            if (QTableWidgetItem *row = QelInventoryRows::FirstItemNamed(ui->GeometryTable, object->GetName())) {
                const QSignalBlocker blocked(ui->GeometryTable);
                ui->GeometryTable->setCurrentItem(row);
            }
        }
    }
    ToggleToolbarControls();
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(this);
    canvases->UpdateAxisIndicatorSize();
    canvases->Refresh();
}

void QelHomePage::CompleteModifier()
{
    QelCanvasManager::GetCanvasManager(this)->Render(false, false, false);
    EnablePredictButton(true);
    SelectTools(QEL_TOOLS_SELECT);
    if (currentProject)
        currentProject->isModified = true;
}

void QelHomePage::ConnectModifierCommands()
{
    connect(modifiersController, &QelHomePageModifiers::doApplyModifiers, this, &QelHomePage::DoApplyModifiers);
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(this);
    if (QelModelSpaceView *first = canvases->GetCanvas(QEL_CANVAS_POSITION_FIRST)) {
        connect(first, &QelModelSpaceView::subtractResult, this, &QelHomePage::DoSubtractModifiers);
        // The second operand may also be clicked in the geometry table; the
        // first view takes it, as it takes a pick, so that its result comes back.
        connect(this, &QelHomePage::selectdObjectFromInventory, first, &QelModelSpaceView::subtractSelectedObject);
    }
    for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
        if (QelModelSpaceView *view = canvases->GetCanvas(QEL_CANVAS_POSITION(position))) {
            connect(view, &QelModelSpaceView::controlKeyPress, this, &QelHomePage::OnControlKeyPressed);
            connect(view, &QelModelSpaceView::controlKeyRelease, this, &QelHomePage::OnControlKeyReleased);
        }
    }
}
