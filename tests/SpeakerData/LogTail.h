// Test helper: opens this run's log with debug lines on and returns the
// messages written since the last mark.
#pragma once

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

// Keeps a byte offset into the log file and hands back the lines added after it, stripped of their
// time prefix. Call open() first: it starts the writer if it has no path yet and sets the first
// mark.
class LogTail
{
public:
    void open()
    {
        QelUISettings::GetInstance()->SetEnableDebugLogs(true);
        if (QelLogWriter::GetWriter()->GetLogFilePath().isEmpty())
            QelLogWriter::GetWriter()->Init();
        mark();
    }

    void mark() { offset = QFile(QelLogWriter::GetWriter()->GetLogFilePath()).size(); }

    QStringList messages()
    {
        QFile file(QelLogWriter::GetWriter()->GetLogFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<log unreadable>")};
        file.seek(offset);
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        mark();
        // Cuts a prefix such as "12345678,01:02:03> ", so tests compare the message text alone.
        static const QRegularExpression prefix(QStringLiteral("^\\d{8},\\d{2}:\\d{2}:\\d{2}> "));
        QStringList out;
        for (QString line : lines)
            out << line.remove(prefix);
        return out;
    }

private:
    qint64 offset = 0;
};
