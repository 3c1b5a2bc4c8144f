// A stored walk over a map, for callers that take one entry per call and keep
// their place in between. It survives erasing the entry it stands on: the
// erase leaves it on the next entry, which its next step hands out.
#pragma once

template <typename Map>
class QelStoredCursor
{
public:
    using Iterator = typename Map::iterator;

    explicit QelStoredCursor(Map &walked)
        : map(walked)
        , at(walked.end())
    {
    }

    // The first entry (end for an empty map).
    Iterator Start()
    {
        at = map.begin();
        onNext = false;
        return at;
    }

    // The next entry; end once the walk is through.
    Iterator Step()
    {
        if (onNext)
            onNext = false; // The entry it stood on was erased; it already stands on the next one.
        else if (at != map.end())
            ++at;
        return at;
    }

    // Back to a walk never started.
    void Reset()
    {
        at = map.end();
        onNext = false;
    }

    // Erasing an entry: asked before the erase, then told what the erase returned.
    bool StandsOn(Iterator it) const { return at == it; }
    void OnErase(Iterator next)
    {
        at = next;
        onNext = true;
    }

private:
    Map &map;
    Iterator at;
    bool onNext = false;
};
