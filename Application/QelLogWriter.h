// The one log of a run: a file "KELD3D_Log_<yyyyMMddHHmmss>.log" in the "Logs"
// folder of the user data folder, opened by Init at start-up and closed (with
// "KELD 3D End") by DeleteWriter at shut-down. Lines written while no file is
// open are dropped. Process-wide singleton (GetWriter); safe to call from
// several threads: each line is formatted, written and flushed under one lock.
// DeleteWriter closes the file but keeps the object, so that a thread still
// holding the pointer from GetWriter writes into nothing instead of freed memory;
// the next GetWriter returns it with no file open, as a fresh writer.
#pragma once

#include <QString>

#include <fstream>

// With a fixed underlying type every int a file or a caller gives is a value
// of the type, which the switches' defaults answer (without one an unlisted
// value is undefined behaviour).
enum QEL_LOG_LEVELS : int {
    QEL_LOG_ERROR = 0,   // errors and caught exceptions: always written
    QEL_LOG_GENERAL = 1, // general events: always written
    QEL_LOG_DEBUG = 2    // traces and details: only with EnableDebugLogs on
};

class QelLogWriter : public std::ofstream
{
public:
    static QelLogWriter *GetWriter();
    static void DeleteWriter();

    // Opens this run's file and writes "KELD 3D Started".
    void Init();
    void WriteLog(const QEL_LOG_LEVELS &level, const QString &message);
    // The graphics adapters' count and memory, at level 1.
    void WriteGPUInfo();

    // Path of the open file; empty while none is open.
    QString GetLogFilePath() const;

    ~QelLogWriter() override;

private:
    QelLogWriter() = default;
    void writeLine(const QString &message);
    void closeFile();

    static QelLogWriter *logWriter;
    QString filePath;
};
