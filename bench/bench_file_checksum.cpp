// Checksum of installed loudspeaker data files (the comparison with the
// catalogue hashes every listed file whole) against a plain sequential read of
// the same sparse file, and the peak memory of each. The files are sparse: a
// few written blocks in holes, so the read costs page-cache copies rather
// than disk time, and the ratio shows the cost of hashing itself.
//
// Counters: bytes_per_second (throughput), ratio (checksum time over plain
// read time, measured back to back in the ratio run, in wall and in CPU time)
// and rss_growth_MiB (how much the process's peak resident memory grew).
#include "Application/QelUISettings.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr qint64 MIB = 1 << 20;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A sparse file of the size with a 4 KiB written block every 64 MiB.
qint64 plainRead(const QString &path);

QString sparseFile(qint64 mib)
{
    const QString path = folder().filePath(QStringLiteral("sparse-%1.bin").arg(mib));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(mib * MIB))
        return QString();
    const QByteArray block(4096, 'k');
    for (qint64 at = 0; at < mib * MIB; at += 64 * MIB) {
        file.seek(at);
        file.write(block);
    }
    file.close();
    // The first read fills the page cache with the holes' zero pages; every
    // measured run then reads from the cache.
    plainRead(path);
    return path;
}

double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

qint64 plainRead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    std::vector<char> buffer(MIB);
    qint64 total = 0;
    for (;;) {
        const qint64 n = file.read(buffer.data(), MIB);
        if (n <= 0)
            break;
        total += n;
    }
    return total;
}

template <typename Work>
void run(benchmark::State &state, Work work)
{
    const QString path = sparseFile(state.range(0));
    if (path.isEmpty()) {
        state.SkipWithError("cannot create the sparse file");
        return;
    }
    const double before = peakRssMiB();
    for (auto _ : state)
        benchmark::DoNotOptimize(work(path));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * MIB);
    state.counters["rss_growth_MiB"] = peakRssMiB() - before;
    state.counters["peak_rss_MiB"] = peakRssMiB();
}

void BM_PlainRead(benchmark::State &state)
{
    run(state, [](const QString &path) { return plainRead(path); });
}

void BM_FileChecksum(benchmark::State &state)
{
    run(state, [](const QString &path) { return QelUISettings::GetFileChecksum(path); });
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Both, back to back on a warm cache: the time of the checksum over the time
// of the plain read, in wall time ("ratio") and in this thread's CPU time
// ("cpu_ratio", the steadier figure on a busy machine).
void BM_ChecksumOverReadRatio(benchmark::State &state)
{
    const QString path = sparseFile(state.range(0));
    if (path.isEmpty()) {
        state.SkipWithError("cannot create the sparse file");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double readSeconds = 0;
    double hashSeconds = 0;
    double readCpu = 0;
    double hashCpu = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = threadCpuSeconds();
        benchmark::DoNotOptimize(plainRead(path));
        const auto t1 = Clock::now();
        const double c1 = threadCpuSeconds();
        benchmark::DoNotOptimize(QelUISettings::GetFileChecksum(path));
        const auto t2 = Clock::now();
        const double c2 = threadCpuSeconds();
        readSeconds += std::chrono::duration<double>(t1 - t0).count();
        hashSeconds += std::chrono::duration<double>(t2 - t1).count();
        readCpu += c1 - c0;
        hashCpu += c2 - c1;
    }
    state.counters["ratio"] = readSeconds > 0 ? hashSeconds / readSeconds : 0.0;
    state.counters["cpu_ratio"] = readCpu > 0 ? hashCpu / readCpu : 0.0;
}

} // namespace

BENCHMARK(BM_PlainRead)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileChecksum)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChecksumOverReadRatio)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
