#include "Application/QelNotice.h"

#include "Application/QelLogWriter.h"

namespace {

QelNotice::Answerer &installedAnswerer()
{
    static QelNotice::Answerer answerer;
    return answerer;
}

// What no answerer heard goes to the log, so that it is not lost.
void logUnanswered(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Notice (no window to show it): ") + text);
}

} // namespace

void QelNotice::Show(QelMessageType kind, const QString &text, const QString &title)
{
    const Answerer &answerer = installedAnswerer();
    if (answerer.show)
        answerer.show(kind, text, title);
    else
        logUnanswered(text);
}

void QelNotice::ShowCritical(const QString &title, const QString &text)
{
    const Answerer &answerer = installedAnswerer();
    if (answerer.showCritical)
        answerer.showCritical(title, text);
    else
        logUnanswered(text);
}

int QelNotice::Ask(const QString &title, const QString &text, int buttons)
{
    const Answerer &answerer = installedAnswerer();
    if (answerer.ask)
        return answerer.ask(title, text, buttons);
    logUnanswered(text);
    return (buttons & No) ? No : NoAnswer;
}

int QelNotice::Reply()
{
    const Answerer &answerer = installedAnswerer();
    return answerer.reply ? answerer.reply() : No;
}

void QelNotice::SetAnswerer(const Answerer &answerer)
{
    installedAnswerer() = answerer;
}
