// Shared by the number-field tests: the range warning's text, and a message
// hook that answers every box and keeps the texts of the warnings shown.
#pragma once

#include "MainWindow/QelMessageBox.h"

#include <QStringList>

namespace RangeWarnings {

inline QString Text(const QString &entered, const QString &minimum, const QString &maximum)
{
    return QStringLiteral("Entered value %1 is out of range. Valid range is between %2 and %3")
        .arg(entered, minimum, maximum);
}

// Until the hook is reset, every warning's text lands in shown.
inline void Record(QStringList *shown)
{
    shown->clear();
    QelMessageBox::SetHook([shown](const QelShownMessage &message) {
        if (message.kind == QEL_MESSAGE_WARNING && message.title == QLatin1String("WARNING"))
            *shown << message.text;
        return QMessageBox::Ok;
    });
}

} // namespace RangeWarnings
