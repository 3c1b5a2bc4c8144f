// Test helper: records every request made of the canvas manager while it
// lives, as "Name(arg, arg, ...)" texts in call order.
#pragma once

#include "MainWindow/QelCanvasManager.h"

#include <QStringList>
#include <QVariant>

class CanvasCallLog
{
public:
    CanvasCallLog()
    {
        QelCanvasManager::SetCallRecorder([this](const QString &request, const QVariantList &arguments) {
            QStringList texts;
            for (const QVariant &argument : arguments)
                texts << (argument.type() == QVariant::StringList ? argument.toStringList().join(QLatin1Char('|'))
                                                                    : argument.toString());
            calls << request + QLatin1Char('(') + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
        });
    }
    ~CanvasCallLog() { QelCanvasManager::SetCallRecorder(nullptr); }
    CanvasCallLog(const CanvasCallLog &) = delete;
    CanvasCallLog &operator=(const CanvasCallLog &) = delete;

    // The calls since the last take.
    QStringList take()
    {
        QStringList out;
        out.swap(calls);
        return out;
    }

private:
    QStringList calls;
};
