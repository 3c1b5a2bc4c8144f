// Ctrl+Z and the redo keys are the main window's Undo and Redo wherever the
// focus is inside it: a text field of a panel or of the side bar (a name
// field) leaves their keys to the window's commands instead of taking them
// for its own text undo, as the window's number fields do. So after a name
// committed with Return, the first Ctrl+Z takes the project's last step
// back. An editor open in a table cell keeps its keys (its edit is not
// committed yet), and so does every field of another window. One
// application-wide event filter, made and owned by the main window; GUI
// thread only.
#pragma once

#include <QObject>

class QWidget;

class QelWindowUndoKeys : public QObject
{
public:
    // Watches the application's events for the fields inside window.
    explicit QelWindowUndoKeys(QWidget *window);
    ~QelWindowUndoKeys() override;

    QelWindowUndoKeys(const QelWindowUndoKeys &) = delete;
    QelWindowUndoKeys &operator=(const QelWindowUndoKeys &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the field's own text undo gives way to the window's commands.
    bool LeavesUndoToWindow(const QObject *watched) const;

    QWidget *window;
};
