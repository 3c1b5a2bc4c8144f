// The names handed out per object kind, each kind's list in the order handed
// out (a name may stand twice), with a count of each name beside the lists so
// that asking whether a kind holds a name takes one look-up, not a walk of the
// list: a file's read asks it for every object. Every change goes through
// this class, which keeps the counts with the lists. GUI thread only.
#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class QelNamesByKind
{
public:
    using Lists = QMap<int, QStringList>;

    const Lists &lists() const { return byKind; }
    bool isEmpty() const { return byKind.isEmpty(); }
    // Whether the kind has a list, even an empty one.
    bool contains(int kind) const { return byKind.contains(kind); }
    QStringList value(int kind) const { return byKind.value(kind); }
    Lists::const_iterator constBegin() const { return byKind.constBegin(); }
    Lists::const_iterator constEnd() const { return byKind.constEnd(); }

    // Whether the kind's list holds the name.
    bool HasName(int kind, const QString &name) const
    {
        const auto it = counts.constFind(kind);
        return it != counts.constEnd() && it->contains(name);
    }
    // The name's first or last place in the kind's list, or -1.
    int IndexOf(int kind, const QString &name) const
    {
        return HasName(kind, name) ? byKind.value(kind).indexOf(name) : -1;
    }
    int LastIndexOf(int kind, const QString &name) const
    {
        return HasName(kind, name) ? byKind.value(kind).lastIndexOf(name) : -1;
    }

    // The name at the end of the kind's list, which is made when missing.
    void Append(int kind, const QString &name)
    {
        byKind[kind].append(name);
        ++counts[kind][name];
    }
    // The kind's list becomes names (an empty list stays as a list).
    void SetNames(int kind, const QStringList &names)
    {
        byKind.insert(kind, names);
        QHash<QString, int> &count = counts[kind];
        count.clear();
        for (const QString &name : names)
            ++count[name];
    }
    // The name at index of the kind's list becomes name; false when the
    // kind or the index is not there.
    bool Replace(int kind, int index, const QString &name)
    {
        const auto it = byKind.find(kind);
        if (it == byKind.end() || index < 0 || index >= it->size())
            return false;
        Forget(kind, it->at(index));
        (*it)[index] = name;
        ++counts[kind][name];
        return true;
    }
    // The name at index leaves the kind's list; a list left empty goes with
    // its kind. False when the kind or the index is not there.
    bool RemoveAt(int kind, int index)
    {
        const auto it = byKind.find(kind);
        if (it == byKind.end() || index < 0 || index >= it->size())
            return false;
        Forget(kind, it->at(index));
        it->removeAt(index);
        if (it->isEmpty()) {
            byKind.erase(it);
            counts.remove(kind);
        }
        return true;
    }
    void clear()
    {
        byKind.clear();
        counts.clear();
    }

    bool operator==(const QelNamesByKind &other) const { return byKind == other.byKind; }
    bool operator!=(const QelNamesByKind &other) const { return byKind != other.byKind; }

private:
    void Forget(int kind, const QString &name)
    {
        QHash<QString, int> &count = counts[kind];
        const auto it = count.find(name);
        if (it != count.end() && --*it == 0)
            count.erase(it);
    }

    Lists byKind;
    QHash<int, QHash<QString, int>> counts;
};
