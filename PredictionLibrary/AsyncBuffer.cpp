/*
 * Keeps a stream of samples in a ring that is written and read in blocks of any length. Slots are
 * numbered from 1; the read pointer names the last slot consumed and the write pointer the next
 * one to fill, so 1 and 2 mean empty and equal pointers mean full. A write that does not fit drops
 * the oldest unread samples, and a read that asks for too much is padded with zeros; both add to
 * saturating counters. The first write sets the buffer up, also after a release.
 */
#include "PredictionLibrary/AsyncBuffer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

int saturatingAdd(int a, int b)
{
    const std::int64_t s = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(s, INT_MIN), INT_MAX));
}

// Slot after `slot`, wrapping from the last to the first.
int nextSlot(int slot)
{
    return slot == AsyncBuffer::kSlots ? 1 : slot + 1;
}

} // namespace

AsyncBuffer::AsyncBuffer()
    : m_storage(new double[kSlots]())
{
}

AsyncBuffer::~AsyncBuffer()
{
    m_isDeleted = true;
    release();
    delete[] m_storage;
}

void AsyncBuffer::setup()
{
    m_lifecycleState = 1;
    m_isSetupComplete = true;
    m_frameSize[0] = kCapacity;
    for (int i = 1; i < 8; ++i)
        m_frameSize[i] = 1;
    m_channelCount = 1;
    std::fill(m_storage, m_storage + kSlots, 0.0);
    m_readPointer = 1;
    m_writePointer = 2;
}

void AsyncBuffer::reset()
{
    m_readPointer = 1;
    m_writePointer = 2;
    std::fill(m_storage, m_storage + kSlots, 0.0);
}

// Acts only on a buffer that is set up. This is also where the overrun and underrun counters
// return to zero; setup() and reset() leave them as they are.
void AsyncBuffer::release()
{
    if (m_lifecycleState == 1) {
        m_lifecycleState = 2;
        m_overrun = 0;
        m_underrun = 0;
        m_readPointer = 1;
        m_writePointer = 2;
        m_channelCount = -1;
    }
}

int AsyncBuffer::numUnreadSamples() const
{
    if (m_readPointer < m_writePointer)
        return m_writePointer - m_readPointer - 1;
    if (m_readPointer == m_writePointer)
        return kCapacity;
    return kCapacity - (m_readPointer - m_writePointer);
}

void AsyncBuffer::write(const double *x, int k)
{
    if (m_lifecycleState != 1)
        setup();
    if (k <= 0)
        return;
    // Taken before the write pointer moves, because the overrun below is worked out from the old
    // fill level.
    const int unread = numUnreadSamples();
    // Only the last kSlots samples can survive a longer write.
    int first = 0;
    int slot = m_writePointer;
    if (k > kSlots) {
        first = k - kSlots;
        // Starts where the skipped samples would have left the pointer. With 5 slots, the pointer
        // at 2 and 7 samples, first is 2 and the slot is (2 - 1 + 2) % 5 + 1 = 4.
        slot = static_cast<int>((static_cast<std::int64_t>(m_writePointer) - 1 + first) % kSlots) + 1;
    }
    for (int i = first; i < k;) {
        const int run = std::min(k - i, kSlots - slot + 1);
        std::copy(x + i, x + i + run, m_storage + slot - 1);
        i += run;
        slot += run;
        if (slot > kSlots)
            slot = 1;
    }
    m_writePointer = slot;
    const std::int64_t overrun = static_cast<std::int64_t>(unread) + k - kCapacity;
    if (overrun > 0) {
        m_overrun = saturatingAdd(m_overrun, static_cast<int>(std::min<std::int64_t>(overrun, INT_MAX)));
        // Equal pointers mark the buffer as full, so the oldest samples that were overwritten no
        // longer count as unread.
        m_readPointer = m_writePointer;
    }
}

void AsyncBuffer::writeZeroFrame()
{
    static const double zeros[kCapacity] = {};
    // Samples still unread are pushed out by the zeros and counted as overrun.
    write(zeros, kCapacity);
}

int AsyncBuffer::read(int k, double *out)
{
    if (k <= 0)
        return 0;
    const int unread = numUnreadSamples();
    const int available = std::min(k, unread);
    int slot = nextSlot(m_readPointer);
    int lastRead = m_readPointer;
    for (int i = 0; i < available;) {
        const int run = std::min(available - i, kSlots - slot + 1);
        std::copy(m_storage + slot - 1, m_storage + slot - 1 + run, out + i);
        i += run;
        lastRead = slot + run - 1;
        slot = nextSlot(lastRead);
    }
    std::fill(out + available, out + k, 0.0);
    const int underrun = k - available;
    if (underrun > 0) {
        m_underrun = saturatingAdd(m_underrun, underrun);
        // Places the read pointer just behind the write pointer, which is the empty state; behind
        // slot 1 lies the last slot.
        m_readPointer = m_writePointer == 1 ? kSlots : m_writePointer - 1;
    } else {
        m_readPointer = lastRead;
    }
    return underrun;
}
