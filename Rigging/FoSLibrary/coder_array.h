#pragma once
// The factor-of-safety solver's dynamic array: a column-major block of T with
// N extents. It owns the block it allocated and frees it; copies are deep.
// Growth follows one rule (see grownCapacity) so that repeated resizing stays
// cheap; an allocation failure throws std::bad_alloc and leaves the array as
// it was. Plain C++: the solver library has no Qt.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

namespace coder {

template <typename T, int N>
class array
{
    static_assert(N >= 1, "an array has at least one extent");

public:
    T *data = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
    bool ownsData = false;
    int32_t size[N] = {};

    array() = default;

    array(const array &other) { *this = other; }

    array &operator=(const array &other)
    {
        if (data == other.data) {
            // Same block (or both empty, or a copy into itself): nothing to move.
            count = other.count;
        } else {
            T *block = other.count > 0 ? new T[other.count] : nullptr;
            std::copy(other.data, other.data + other.count, block);
            release();
            data = block;
            count = other.count;
            capacity = other.count;
            ownsData = block != nullptr;
        }
        std::copy(other.size, other.size + N, size);
        return *this;
    }

    ~array() { release(); }

    // Capacity for a block of `allocated` elements that must hold `needed`:
    // at least 16, doubled until it fits; a doubling from above 2^30 - 1
    // stops at the largest int32.
    static int32_t grownCapacity(int32_t allocated, int32_t needed)
    {
        if (needed <= allocated)
            return allocated;
        int32_t result = std::max<int32_t>(allocated, 16);
        while (result < needed)
            result = result > 1073741823 ? INT32_MAX : result * 2;
        return result;
    }

    // Sets the extents; growing allocates by grownCapacity and keeps the old
    // elements, shrinking keeps the block. New elements are not initialised.
    // Negative extents count as 0.
    template <typename... Extents>
    void set_size(Extents... extents)
    {
        static_assert(sizeof...(Extents) == N, "one extent per dimension");
        const int32_t wanted[N] = {static_cast<int32_t>(extents)...};
        int64_t total = 1;
        for (int d = 0; d < N; ++d)
            total *= std::max<int32_t>(wanted[d], 0);
        if (total > INT32_MAX)
            throw std::bad_alloc();
        const int32_t newCount = static_cast<int32_t>(total);
        if (newCount > capacity) {
            const int32_t newCapacity = grownCapacity(capacity, newCount);
            T *block = new T[newCapacity];
            if (data)
                std::copy(data, data + count, block);
            release();
            data = block;
            capacity = newCapacity;
            ownsData = true;
        }
        for (int d = 0; d < N; ++d)
            size[d] = std::max<int32_t>(wanted[d], 0);
        count = newCount;
    }

    int32_t numel() const { return count; }
    T &operator[](int32_t index) { return data[index]; }
    const T &operator[](int32_t index) const { return data[index]; }
    // Column-major element (row, column) of a two-dimensional array.
    T &at(int32_t row, int32_t column) { return data[row + column * size[0]]; }
    const T &at(int32_t row, int32_t column) const { return data[row + column * size[0]]; }

private:
    void release()
    {
        if (ownsData)
            delete[] data;
        data = nullptr;
        capacity = 0;
        count = 0;
        ownsData = false;
    }
};

} // namespace coder
