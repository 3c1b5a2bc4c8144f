// Holds back the messages shown while a file is read, so that a file that
// repeats one fault a million times gives one summary instead of a million
// modal boxes. While a collector lives (on the stack of the code that reads
// the file), QelMessageBox passes every warning, information and error to it
// instead of the screen; questions still reach the user, since they need an
// answer. Collectors nest: the innermost one collects. GUI thread only.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QelMessageCollector
{
public:
    QelMessageCollector();
    ~QelMessageCollector();
    QelMessageCollector(const QelMessageCollector &) = delete;
    QelMessageCollector &operator=(const QelMessageCollector &) = delete;

    // Distinct texts kept with their counts; any further text is counted
    // among the others only, so that a file of a million distinct faults
    // keeps a bounded record.
    static constexpr int MAX_DISTINCT = 200;
    // Distinct texts a summary names.
    static constexpr int SUMMARY_TEXTS = 5;

    // Messages held back, every one counted.
    qint64 Count() const { return total; }
    // One text for the user: how many messages were held back, the first few
    // distinct texts each with its count, and how many more there were; empty
    // when none was.
    QString Summary(const QString &what) const;

    // Takes text when a collector is active; false (nothing taken) otherwise.
    static bool Collect(const QString &text);

private:
    QelMessageCollector *outer;
    qint64 total = 0;
    qint64 others = 0;
    QStringList order;
    QHash<QString, qint64> counts;
};
