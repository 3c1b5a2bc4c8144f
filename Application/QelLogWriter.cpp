#include "Application/QelLogWriter.h"

#include "Application/QelUISettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <vtkDummyGPUInfoList.h>
#include <vtkGPUInfo.h>
#include <vtkGPUInfoList.h>
#include <vtkSmartPointer.h>

QelLogWriter *QelLogWriter::logWriter = nullptr;

namespace {
// Serialises the writer's creation and deletion and every line.
QRecursiveMutex writerLock;
}

QelLogWriter *QelLogWriter::GetWriter()
{
    QMutexLocker lock(&writerLock);
    if (!logWriter)
        logWriter = new QelLogWriter();
    return logWriter;
}

void QelLogWriter::DeleteWriter()
{
    QMutexLocker lock(&writerLock);
    if (logWriter)
        logWriter->closeFile();
}

QelLogWriter::~QelLogWriter()
{
    closeFile();
}

void QelLogWriter::closeFile()
{
    QMutexLocker lock(&writerLock);
    if (is_open()) {
        writeLine(QStringLiteral("KELD 3D End"));
        close();
    }
    clear();
    filePath.clear();
}

void QelLogWriter::Init()
{
    QMutexLocker lock(&writerLock);
    const QString userData = QelUISettings::GetInstance()->getUserHomeDirPath();
    QDir dir(userData);
    if (!dir.cd(QStringLiteral("Logs"))) {
        dir.mkdir(QStringLiteral("Logs"));
        dir.cd(QStringLiteral("Logs"));
    }

    if (!is_open()) {
        // Two runs started in the same second must not share (and truncate) one
        // file: the name is claimed by creating the file exclusively, and a taken
        // name gets a counter.
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        const QString base = dir.absoluteFilePath(QStringLiteral("KELD3D_Log_") + stamp);
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const QString candidate = attempt == 0 ? base + QStringLiteral(".log")
                                                   : base + QStringLiteral("_%1.log").arg(attempt);
            QFile claim(candidate);
            if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                claim.close();
                open(QFile::encodeName(candidate).constData(), std::ios::out | std::ios::trunc);
                if (is_open())
                    filePath = candidate;
                break;
            }
            if (!QFile::exists(candidate))
                break; // not a clash: the folder cannot take files
        }
        if (!is_open())
            setstate(std::ios::failbit);
    }
    WriteLog(QEL_LOG_GENERAL, QStringLiteral("KELD 3D Started"));
}

void QelLogWriter::WriteLog(const QEL_LOG_LEVELS &level, const QString &message)
{
    QMutexLocker lock(&writerLock);
    if (!is_open())
        return;
    switch (level) {
    case QEL_LOG_DEBUG:
        if (!QelUISettings::IsDebugLogEnabled())
            return;
        Q_FALLTHROUGH();
    case QEL_LOG_ERROR:
    case QEL_LOG_GENERAL:
        writeLine(message);
        break;
    default:
        break;
    }
}

void QelLogWriter::writeLine(const QString &message)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray line = now.toString(QStringLiteral("yyyyMMdd")).toUtf8() + ','
        + now.toString(QStringLiteral("HH:mm:ss")).toUtf8() + "> " + message.toUtf8() + '\n';
    clear();
    write(line.constData(), line.size());
    flush();
}

void QelLogWriter::WriteGPUInfo()
{
    // The factory has no platform list on Linux: the dummy reports no adapter.
    vtkSmartPointer<vtkGPUInfoList> list = vtkSmartPointer<vtkGPUInfoList>::Take(vtkGPUInfoList::New());
    if (!list)
        list = vtkSmartPointer<vtkGPUInfoList>::Take(vtkDummyGPUInfoList::New());
    list->Probe();
    const int count = list->GetNumberOfGPUs();
    WriteLog(QEL_LOG_GENERAL, QStringLiteral("There is %1 number of GPU(s)").arg(count));
    for (int i = 0; i < count; ++i) {
        vtkGPUInfo *info = list->GetGPUInfo(i);
        WriteLog(QEL_LOG_GENERAL, QStringLiteral("     GPU %1").arg(i + 1));
        WriteLog(QEL_LOG_GENERAL, QStringLiteral("          Dedicated VRAM = %1 MiB")
                                      .arg(static_cast<qulonglong>(info->GetDedicatedVideoMemory() / 1048576)));
        WriteLog(QEL_LOG_GENERAL, QStringLiteral("          Dedicated RAM = %1 MiB")
                                      .arg(static_cast<qulonglong>(info->GetDedicatedSystemMemory() / 1048576)));
        WriteLog(QEL_LOG_GENERAL, QStringLiteral("          Shared RAM = %1 MiB")
                                      .arg(static_cast<qulonglong>(info->GetSharedSystemMemory() / 1048576)));
    }
}

QString QelLogWriter::GetLogFilePath() const
{
    QMutexLocker lock(&writerLock);
    return is_open() ? filePath : QString();
}
