// The loudspeaker systems one open of a project leaves out, each with why,
// for the open's one summary: a system missing from the opened design is
// named there, never only in the log. Kept by a project-part reader or the
// older-project reader for one read.
#pragma once

#include <QString>
#include <QStringList>

class QelLeftOutSystems
{
public:
    // The user chose no installed model in place of the system's missing one.
    void Declined(const QString &system, const QString &model);
    // Left out for another reason; why is a short phrase ("its name is taken").
    void LeftOut(const QString &system, const QString &why);

    bool IsEmpty() const { return declined.isEmpty() && others.isEmpty(); }
    int Count() const { return int(declined.size() + others.size()); }

    // One sentence per kind of leaving out, naming at most ten systems each
    // (then "..."), in reading order; empty when nothing was left out.
    QStringList Texts() const;

private:
    QStringList declined;
    QStringList others;
};
