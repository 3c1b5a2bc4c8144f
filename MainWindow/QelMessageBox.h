// The one way the program shows a modal message or asks a Yes/No question: the
// toolkit's standard message box, opened over the window that asks (placed
// there and kept above it, though not its child: a box never dies with a
// window that closes while it is up). Static operations only. It answers the
// model's notices (Application/QelNotice) from the moment its library is
// loaded.
//
// Headless operation: a hook installed with SetHook receives every box instead
// of the screen and answers it, so tests (and any run without a user) record
// what was shown and choose the reply.
#pragma once

#include "Application/QelNotice.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>


// What one box shows.
struct QelShownMessage {
    QelMessageType kind;
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    // A question with push buttons of its own: their texts in the order they
    // were added (buttons is then empty).
    QStringList pushButtons;
    // The window that asks, over which the box opens: the active modal
    // window, else the active window, else the program's main window; null
    // when no window is shown. Set when the box is presented.
    QWidget *over = nullptr;
};

// One push button of a question and its role in the box.
struct QelQuestionButton {
    QString text;
    QMessageBox::ButtonRole role;
};

class QelMessageBox
{
public:
    QelMessageBox() = delete;

    // Kinds 0 to 2 carry the fixed titles "WARNING", "KELD 3D" and "ERROR" and
    // an Ok button; a question carries the title given, Yes and No, and leaves
    // the pressed button in reply. Other kinds show nothing.
    static void ShowMessage(const QelMessageType &type, const QString &message, const QString &title);
    // A message of kind 0 to 2 as ShowMessage shows it, for a process that
    // has no window of its own yet: the box stays above every other window,
    // asks for the focus, and closes by itself after timeoutMs (0: never).
    static void ShowAboveOthers(const QelMessageType &type, const QString &message, int timeoutMs);
    // A critical box with the title given and an OK button.
    static void ShowCritical(const QString &title, const QString &message);
    // "Microphone name is already exists." as an error.
    static void MicInsertErrMsg();
    // A question with the buttons given (such as OK and Cancel); returns the
    // button pressed, NoButton when the box was closed otherwise.
    static QMessageBox::StandardButton Ask(const QString &title, const QString &text,
                                           QMessageBox::StandardButtons buttons);

    // A question whose push buttons are added in the order given (such as
    // "Yes", "No", "Cancel" for the yes, no and reject roles). Returns Yes,
    // No or Cancel by the role of the button pressed; closing the box
    // counts as its reject button, Cancel without one. A hook answers with
    // Yes, No or Cancel as for any question.
    static QMessageBox::StandardButton AskWithButtons(const QString &title, const QString &text,
                                                      const QVector<QelQuestionButton> &buttons,
                                                      QMessageBox::Icon icon = QMessageBox::Question);

    // The answer to the latest question: QMessageBox::Yes (0x4000) or
    // QMessageBox::No (0x10000); Yes before the first question.
    static int reply;

    // Returns the button pressed; a button the box does not offer counts as
    // closing it (No for a question).
    using Hook = std::function<QMessageBox::StandardButton(const QelShownMessage &)>;
    // An empty hook shows real boxes again.
    static void SetHook(Hook hook);
};
