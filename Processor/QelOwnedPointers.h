// A container of pointers that owns what it points to: the processor records
// hand their children out as plain pointers (getters return copies of the
// list or map) and take whole new lists back, so ownership is kept here.
// Replacing the contents releases every child the new contents no longer
// hold; destruction releases them all. A pointer listed twice is released
// once, and empty entries are kept as they are. Not copyable: children
// belong to exactly one record.
#pragma once

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

template <typename Container>
class QelOwnedPointers
{
public:
    QelOwnedPointers() = default;
    explicit QelOwnedPointers(Container initial) : items(std::move(initial)) {}
    ~QelOwnedPointers() { ReleaseAll(); }
    QelOwnedPointers(const QelOwnedPointers &) = delete;
    QelOwnedPointers &operator=(const QelOwnedPointers &) = delete;

    const Container &Get() const { return items; }
    Container &Items() { return items; }

    // Takes the new contents; children of the old contents that the new ones
    // do not hold are destroyed.
    void Replace(const Container &now)
    {
        Container old = items;
        items = now;
        std::unordered_set<const void *> kept;
        for (const auto &entry : items)
            kept.insert(Pointer(entry));
        Release(old, kept);
    }

    void ReleaseAll()
    {
        Container old;
        std::swap(old, items);
        Release(old, {});
    }

private:
    template <typename T>
    static T *Pointer(T *entry)
    {
        return entry;
    }
    template <typename K, typename T>
    static T *Pointer(const std::pair<const K, T *> &entry)
    {
        return entry.second;
    }

    static void Release(const Container &old, std::unordered_set<const void *> kept)
    {
        for (const auto &entry : old) {
            auto *child = Pointer(entry);
            if (child == nullptr || kept.count(child) != 0)
                continue;
            kept.insert(child);
            delete child;
        }
    }

    Container items;
};
