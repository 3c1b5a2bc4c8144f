#include "Panels/QelSystemPanelEditStep.h"

#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelSystemUpdateStep.h"
#include "Graphics/QelObject.h"
#include "Undo/QelActionExecution.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// How long a step waits, while a modal dialog of the edit is up, before it
// looks again whether the input's own event loop is back.
constexpr int kNestedLoopWaitMs = 50;
// How long the wheel rests before the turns of one spin are one step.
constexpr int kWheelRestMs = 400;

// The keys that step a field or a list, whose auto-repeat a user holds.
bool IsSteppingKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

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

QelSystemPanelEditStep::QelSystemPanelEditStep(QWidget *panel, std::function<QelObject *()> system)
    : QObject(panel)
    , panel(panel)
    , system(std::move(system))
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
    wheelRest.setSingleShot(true);
    wheelRest.setInterval(kWheelRestMs);
    connect(&wheelRest, &QTimer::timeout, this, &QelSystemPanelEditStep::CloseWhenBack);
}

QelSystemPanelEditStep::~QelSystemPanelEditStep()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    // An input the panel's end interrupted is recorded as far as it went.
    if (step)
        Close();
}

void QelSystemPanelEditStep::Finish()
{
    if (step)
        Close();
}

void QelSystemPanelEditStep::FinishUnlessHeld()
{
    if (step && heldKey == 0 && !wheel)
        Close();
}

bool QelSystemPanelEditStep::eventFilter(QObject *watched, QEvent *event)
{
    if (step && heldKey != 0 && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // The held key let go: its step ends once this release is handled.
        if (key->key() == heldKey && !key->isAutoRepeat()) {
            heldKey = 0;
            QTimer::singleShot(0, this, &QelSystemPanelEditStep::CloseWhenBack);
            return false;
        }
    }
    // Another window losing the focus (one that closes or steps back) is
    // no input of the user's: the held or spun step goes on.
    const bool elsewhere = event->type() == QEvent::FocusOut && !IsPanelInput(watched);
    // While a box the held edit opened is up (a loop deeper than the one
    // the hold came from), what reaches the box, and the field's focus
    // going to it, are no new input: the hold goes on through it.
    const bool inEditsBox = QThread::currentThread()->loopLevel() > loopLevel;
    if (step && lingering && MayCommit(event) && !elsewhere && !inEditsBox) {
        if (ContinuesStep(event)) {
            if (event->type() == QEvent::Wheel)
                wheelRest.start();
            return false;
        }
        // Another input: the held or spun step ends before it is handled.
        Close();
    }
    // The window now shows another system (or none): the step of the one
    // it showed is over before any input reaches the other.
    if (step && MayCommit(event) && !BoundTo(stepSystem))
        Close();
    if (!step && MayCommit(event) && IsPanelInput(watched))
        Open(event);
    return false;
}

bool QelSystemPanelEditStep::ContinuesStep(const QEvent *event) const
{
    if (event->type() == QEvent::Wheel)
        return wheel;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return heldKey != 0 && key->key() == heldKey;
}

bool QelSystemPanelEditStep::BoundTo(const QString &objectGuid) const
{
    const QelObject *scene = system ? system() : nullptr;
    return scene && scene->GetObjectGUID() == objectGuid;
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

void QelSystemPanelEditStep::Open(const QEvent *event)
{
    QelObject *scene = system ? system() : nullptr;
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    QelProject *active = projects ? projects->GetActiveProject() : nullptr;
    QelActionExecution *undo = active ? active->getActionExe() : nullptr;
    if (!scene || !undo || !undo->GetActionHistory())
        return;
    lingering = false;
    wheel = event->type() == QEvent::Wheel;
    heldKey = 0;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent *>(event)->key();
        heldKey = IsSteppingKey(key) ? key : 0;
    }
    loopLevel = QThread::currentThread()->loopLevel();
    stepSystem = scene->GetObjectGUID();
    step = std::make_unique<QelSystemUpdateStep>(active, scene, QelSystemUpdateStep::Span::Input);
    // Queued: it runs once the input (and whatever it set off) is handled.
    QTimer::singleShot(0, this, &QelSystemPanelEditStep::CloseWhenBack);
}

void QelSystemPanelEditStep::CloseWhenBack()
{
    if (!step)
        return;
    if (QThread::currentThread()->loopLevel() > loopLevel) {
        QTimer::singleShot(kNestedLoopWaitMs, this, &QelSystemPanelEditStep::CloseWhenBack);
        return;
    }
    // A key still held, or a wheel still turning, goes on with this step.
    if (heldKey != 0 || (wheel && !lingering)) {
        lingering = true;
        if (wheel)
            wheelRest.start();
        return;
    }
    Close();
}

void QelSystemPanelEditStep::Close()
{
    lingering = false;
    heldKey = 0;
    wheel = false;
    wheelRest.stop();
    // Taken out first: what its end sets off may come back here.
    std::unique_ptr<QelSystemUpdateStep> ending = std::move(step);
    if (ending)
        ending->End();
}
