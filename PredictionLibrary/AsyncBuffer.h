#pragma once
// Single-channel ring buffer of samples that feeds the frequency-domain FIR
// filter and holds its pending output: 16130 slots (addressed 1 .. 16130), a
// capacity of 16129 samples, one slot always free. Writes beyond the capacity
// drop the oldest samples (counted as overrun); reads beyond the unread
// samples return zeros (counted as underrun). Both counters saturate.
// One thread at a time.

class AsyncBuffer
{
public:
    static constexpr int kCapacity = 16129;
    static constexpr int kSlots = kCapacity + 1;

    AsyncBuffer();
    ~AsyncBuffer();
    AsyncBuffer(const AsyncBuffer &) = delete;
    AsyncBuffer &operator=(const AsyncBuffer &) = delete;

    // Appends k samples; sets the ring up on its first write.
    void write(const double *x, int k);
    // Returns k samples in out; samples beyond the unread ones are zeros.
    // Returns the underrun of this read.
    int read(int k, double *out);
    // Writes one frame of 16129 zeros (the latency of the FIR filter).
    void writeZeroFrame();
    // Empty ring: pointers 1 and 2, storage zeroed.
    void setup();
    void reset();
    void release();

    int numUnreadSamples() const;
    int readPointer() const { return m_readPointer; }
    int writePointer() const { return m_writePointer; }
    int cumulativeOverrun() const { return m_overrun; }
    int cumulativeUnderrun() const { return m_underrun; }
    bool isSetUp() const { return m_lifecycleState == 1; }

private:
    bool m_isDeleted = false;
    int m_lifecycleState = 0;
    bool m_isSetupComplete = false;
    int m_frameSize[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int m_channelCount = -1;
    double *m_storage = nullptr; // m_storage[slot - 1]
    int m_overrun = 0;
    int m_underrun = 0;
    int m_readPointer = 1;
    int m_writePointer = 2;
};
