#include "MainWindow/QelMessageBox.h"

int QelMessageBox::reply = QMessageBox::Yes;

namespace {
QelMessageBox::Hook &hook()
{
    static QelMessageBox::Hook current;
    return current;
}
// The hook's answer, or the button pressed in a real box.
int present(const QelShownMessage &shown)
{
    if (hook())
        return hook()(shown);
    QMessageBox box(shown.icon, shown.title, shown.text, shown.buttons);
    box.setObjectName(QStringLiteral("QelMessageBox"));
    return box.exec();
}

} // namespace

void QelMessageBox::SetHook(Hook value)
{
    hook() = std::move(value);
}

void QelMessageBox::ShowMessage(const QelMessageType &type, const QString &message, const QString &title)
{
    QelShownMessage shown{type, QMessageBox::NoIcon, QString(), message, QMessageBox::Ok};
    switch (type) {
    case QEL_MESSAGE_WARNING:
        shown.icon = QMessageBox::Warning;
        shown.title = QStringLiteral("WARNING");
        break;
    case QEL_MESSAGE_INFORMATION:
        shown.icon = QMessageBox::Information;
        shown.title = QStringLiteral("KELD 3D");
        break;
    case QEL_MESSAGE_ERROR:
        shown.icon = QMessageBox::Critical;
        shown.title = QStringLiteral("ERROR");
        break;
    case QEL_MESSAGE_QUESTION:
        shown.icon = QMessageBox::Question;
        shown.title = title;
        shown.buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    default:
        return;
    }

    const int pressed = present(shown);
    if (type == QEL_MESSAGE_QUESTION)
        reply = pressed == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}

void QelMessageBox::ShowCritical(const QString &title, const QString &message)
{
    present(QelShownMessage{QEL_MESSAGE_ERROR, QMessageBox::Critical, title, message, QMessageBox::Ok});
}

void QelMessageBox::MicInsertErrMsg()
{
    ShowMessage(QEL_MESSAGE_ERROR, QStringLiteral("Microphone name is already exists."), QString());
}

QMessageBox::StandardButton QelMessageBox::Ask(const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons)
{
    const QelShownMessage shown{QEL_MESSAGE_QUESTION, QMessageBox::Question, title, text, buttons};
    const int pressed = present(shown);
    // A reply the box does not offer counts as closing it.
    if (!(buttons & QMessageBox::StandardButton(pressed)))
        return QMessageBox::NoButton;
    return QMessageBox::StandardButton(pressed);
}
