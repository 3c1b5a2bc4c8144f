// The one rule of every "...At" write of the processor records: an index that
// is negative or not below the checked length changes nothing and reports
// nothing. The checked length is the list's own unless the caller names
// another (the parametric band count); the list is never written past its end.
#pragma once

#include <cstddef>

template <typename List, typename Value>
void QelWriteAt(List &list, int index, const Value &value, std::ptrdiff_t bound = -1)
{
    const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(list.size());
    if (bound < 0)
        bound = size;
    if (index < 0 || index >= bound || index >= size)
        return;
    list[index] = value; // a shared Qt vector detaches here, so handed-out copies keep their values
}
