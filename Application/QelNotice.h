// What the model says to the user or asks of the user: a message of a kind
// (warning, information, error, question), a critical message, a question
// with buttons of its own, and the answer to the latest question. The model
// calls these and never a window class; the window side answers them (the
// message box, MainWindow/QelMessageBox, installs itself as the answerer when
// its library is loaded, and its test hook answers in tests). Without an
// answerer a notice is written to the log and a question is answered No.
// Static operations only; GUI thread.
#pragma once

#include <QString>

#include <functional>

// With a fixed underlying type every int a file or a caller gives is a value
// of the type, which the switches' defaults answer (without one an unlisted
// value is undefined behaviour).
enum QelMessageType : int {
    QEL_MESSAGE_WARNING = 0,
    QEL_MESSAGE_INFORMATION = 1,
    QEL_MESSAGE_ERROR = 2,
    QEL_MESSAGE_QUESTION = 3
};

class QelNotice
{
public:
    QelNotice() = delete;

    // The answers of a question, numbered as the message box's standard buttons.
    enum Answer : int { NoAnswer = 0, Ok = 0x00000400, Yes = 0x00004000, No = 0x00010000, Cancel = 0x00400000 };

    // A message of the kind; a question (Yes and No) leaves its answer for Reply().
    static void Show(QelMessageType kind, const QString &text, const QString &title);
    // A critical message with the title given.
    static void ShowCritical(const QString &title, const QString &text);
    // A question with the buttons given (answers or-ed together); returns the
    // one pressed, NoAnswer when the question was closed otherwise.
    static int Ask(const QString &title, const QString &text, int buttons);
    // The answer to the latest question Show asked: Yes or No.
    static int Reply();

    struct Answerer {
        std::function<void(QelMessageType, const QString &, const QString &)> show;
        std::function<void(const QString &, const QString &)> showCritical;
        std::function<int(const QString &, const QString &, int)> ask;
        std::function<int()> reply;
    };
    // The window side's answerer; an empty one takes the log's place again.
    static void SetAnswerer(const Answerer &answerer);
};
