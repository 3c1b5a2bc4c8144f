// One undo step per committed edit of the window of a loudspeaker system, a
// microphone or a group: a settings panel, or a page of the express
// settings (for a microphone or a group the step is its placement). The windows
// write every committed value (a typed value's Return or focus loss, a
// combo's choice, a button, a spin's step) straight into the live system
// from many slots; this watcher brackets them all in one place. Each user
// input that reaches the window or one of its pop-ups (a key, a click, a
// wheel turn, a field losing the focus) first opens a QelSystemUpdateStep
// of the bound object (its Input span: the step may outlive the input
// across the event loop); once the input has been handled and control is
// back in the event loop that delivered it, the step ends, which records
// nothing when the system's stored form did not change. Keys that only type
// into a field therefore record nothing; the value they make is one step
// when it is committed. A stepping key held down (its auto-repeats) is one
// step until it is let go, and a spin of the wheel one step until the wheel
// rests; any other input ends such a step before it is handled, and so does
// any input once the window is bound to another system. A road that
// knows where its edit ends (a placement or a name committed) finishes the
// step there and then; a road with a step of its own joins the open one.
// Owned by its window (a child QObject), watching the application's events.
// GUI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QEvent;
class QWidget;
class QelObject;
class QelSystemUpdateStep;

class QelSystemPanelEditStep : public QObject
{
public:
    // panel: the window whose widgets are watched; system: the scene object
    // the window is bound to now (a system, a microphone, a group), null
    // when none.
    QelSystemPanelEditStep(QWidget *panel, std::function<QelObject *()> system);
    ~QelSystemPanelEditStep() override;

    QelSystemPanelEditStep(const QelSystemPanelEditStep &) = delete;
    QelSystemPanelEditStep &operator=(const QelSystemPanelEditStep &) = delete;

    // The edit in hand is complete: its step is recorded now, and what the
    // same input does after it is no part of it. Nothing when none is open.
    void Finish();
    // The same, but the step of a stepping key held down, or of a spin of
    // the wheel, goes on: what the next repeats or turns change joins it,
    // and it is recorded when the key is let go or the wheel rests.
    void FinishUnlessHeld();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A widget of the shown panel, or of a pop-up that one of its widgets opened.
    bool IsPanelInput(QObject *watched) const;
    // An input that goes on with the step still open: the held key's
    // repeats and its release, or a further turn of the wheel.
    bool ContinuesStep(const QEvent *event) const;
    // Whether the window is bound to the system of that scene-object id now.
    bool BoundTo(const QString &objectGuid) const;
    void Open(const QEvent *event);
    // Records the step, or, while a nested event loop (a modal dialog the
    // edit opened) runs, waits for the loop the input came from.
    void CloseWhenBack();
    void Close();

    QWidget *panel;
    std::function<QelObject *()> system;
    // The step of the input in hand; null when none is open.
    std::unique_ptr<QelSystemUpdateStep> step;
    // The scene-object id of the system the open step is of.
    QString stepSystem;
    // The stepping key held since the step opened (0: none, or let go),
    // whether the wheel opened it, and whether its close waits for the key
    // to be let go or the wheel to rest.
    int heldKey = 0;
    bool wheel = false;
    bool lingering = false;
    QTimer wheelRest;
    // The event-loop level of the input that opened the step.
    int loopLevel = 0;
};
