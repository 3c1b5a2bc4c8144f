#include "Panels/QelSystemPanelEditStep.h"

#include "Graphics/QelObject.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// How long a step waits, while a modal dialog of the edit is up, before it
// looks again whether the input's own event loop is back.
constexpr int kNestedLoopWaitMs = 50;

bool MayCommit(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::FocusOut:
        return true;
    default:
        return false;
    }
}

} // namespace

QelSystemPanelEditStep::QelSystemPanelEditStep(QWidget *panel, std::function<QelSystemObject *()> system)
    : QObject(panel)
    , panel(panel)
    , system(std::move(system))
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

QelSystemPanelEditStep::~QelSystemPanelEditStep()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    // An input the panel's end interrupted is recorded as far as it went.
    if (open)
        Close();
}

void QelSystemPanelEditStep::Finish()
{
    if (open)
        Close();
}

bool QelSystemPanelEditStep::eventFilter(QObject *watched, QEvent *event)
{
    if (!open && MayCommit(event) && IsPanelInput(watched))
        Open();
    return false;
}

bool QelSystemPanelEditStep::IsPanelInput(QObject *watched) const
{
    if (!panel || !panel->isVisible() || !watched || !watched->isWidgetType())
        return false;
    // The parent chain, not QWidget::isAncestorOf: a combo's list is a
    // window of its own whose parent is the combo.
    for (const QObject *object = watched; object; object = object->parent()) {
        if (object == panel)
            return true;
    }
    return false;
}

void QelSystemPanelEditStep::Open()
{
    QelSystemObject *scene = system ? system() : nullptr;
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    QelProject *active = projects ? projects->GetActiveProject() : nullptr;
    QelActionExecution *undo = active ? active->getActionExe() : nullptr;
    const QelActionHistory *history = undo ? undo->GetActionHistory() : nullptr;
    if (!scene || !history)
        return;
    open = true;
    project = active;
    objectGuid = scene->GetObjectGUID();
    loopLevel = QThread::currentThread()->loopLevel();
    newestUndo = history->UndoList().isEmpty() ? nullptr : history->UndoList().first();
    redoCount = history->RedoList().size();
    undo->BeginSystemUpdate(scene);
    // Queued: it runs once the input (and whatever it set off) is handled.
    QTimer::singleShot(0, this, &QelSystemPanelEditStep::CloseWhenBack);
}

void QelSystemPanelEditStep::CloseWhenBack()
{
    if (!open)
        return;
    if (QThread::currentThread()->loopLevel() > loopLevel) {
        QTimer::singleShot(kNestedLoopWaitMs, this, &QelSystemPanelEditStep::CloseWhenBack);
        return;
    }
    Close();
}

void QelSystemPanelEditStep::Close()
{
    open = false;
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    if (!project || !projects || !projects->IsOpen(project))
        return;
    QelActionExecution *undo = project->getActionExe();
    const QelActionHistory *history = undo ? undo->GetActionHistory() : nullptr;
    if (!history)
        return;
    // An undo or redo performed meanwhile moved the newest action and the
    // redo list: what changed is the history's doing, no edit to record.
    const QelAction *newest = history->UndoList().isEmpty() ? nullptr : history->UndoList().first();
    const bool stepped = newest != newestUndo && history->RedoList().size() != redoCount;
    QelObject *object =
        stepped || !project->layerManager ? nullptr : project->layerManager->GetObjectWithId(objectGuid);
    // Without the object, End only lets go of what Begin took.
    undo->EndSystemUpdate(object);
    project = nullptr;
}
