#include "Import/QelDXFPairReader.h"

#include <QFile>
#include <QFileInfo>

#include <sys/mman.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// What a file without a known size is read on by.
constexpr size_t kPairReaderChunk = 1 << 20;
constexpr char kBinarySentinel[] = "AutoCAD Binary DXF";

bool IsPairBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text)
{
    size_t first = 0, last = text.size();
    while (first < last && IsPairBlank(text[first]))
        ++first;
    if (first == last)
        return std::string_view();
    while (IsPairBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Files from this size on are copied into memory mapped for them.
constexpr size_t kPairReaderMappedFrom = size_t(4) << 20;
constexpr size_t kPairReaderHugePage = size_t(2) << 20;

} // namespace

QelDXFPairReader::~QelDXFPairReader()
{
    Release();
}

void QelDXFPairReader::Release()
{
    if (mapped)
        munmap(mapped, mappedLength);
    mapped = nullptr;
    mappedLength = 0;
    heap.reset();
    data = nullptr;
}

char *QelDXFPairReader::Reserve(size_t bytes)
{
    Release();
    if (bytes >= kPairReaderMappedFrom) {
        // A huge page must start on its own boundary: a page more is mapped
        // and what lies before the first boundary and after the room is given back.
        const size_t length = (bytes + 4095) & ~size_t(4095);
        void *room = mmap(nullptr, length + kPairReaderHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (room != MAP_FAILED) {
            char *start = static_cast<char *>(room);
            const size_t lead = (kPairReaderHugePage - reinterpret_cast<std::uintptr_t>(start) % kPairReaderHugePage) %
                                kPairReaderHugePage;
            if (lead > 0)
                munmap(start, lead);
            const size_t trail = kPairReaderHugePage - lead;
            if (trail > 0)
                munmap(start + lead + length, trail);
            mapped = start + lead;
            mappedLength = length;
#ifdef MADV_HUGEPAGE
            madvise(mapped, mappedLength, MADV_HUGEPAGE);
#endif
            data = mapped;
            return data;
        }
    }
    heap.reset(new char[std::max<size_t>(bytes, 1)]);
    data = heap.get();
    return data;
}

QString QelDXFPairReader::Shown(std::string_view text)
{
    const bool cut = text.size() > 40;
    QString shown;
    for (char c : text.substr(0, 40))
        shown += (c >= 32 && c < 127) ? QChar::fromLatin1(c) : QChar('?');
    if (cut)
        shown += QStringLiteral("...");
    return shown;
}

bool QelDXFPairReader::Open(const QString &filePath)
{
    path = filePath;
    // Only a regular file is a drawing: a pipe or a device may never end
    // (or never open), and would hold the window.
    const QFileInfo info(filePath);
    if (info.exists() && !info.isFile()) {
        fault = QStringLiteral("The DXF file %1 could not be opened: it is not a regular file").arg(filePath);
        return false;
    }
    if (info.size() > kMaxDrawingBytes) {
        fault = QStringLiteral("The DXF file %1 could not be opened: it is larger than %2 MB")
                    .arg(filePath)
                    .arg(kMaxDrawingBytes >> 20);
        return false;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        fault = QStringLiteral("The DXF file %1 could not be opened: %2").arg(filePath, file.errorString());
        return false;
    }
    // One read of the whole file; a file that is longer than its size said
    // (or has none, as a pipe) is read on in chunks until it ends.
    size_t room = file.isSequential() ? 0 : size_t(std::max<qint64>(file.size(), 0));
    // Not cleared first: the read writes every byte that is kept.
    Reserve(room);
    size_t filled = 0;
    for (;;) {
        if (filled == room) {
            // A file that grows past the limit while it is read is refused too.
            if (qint64(filled) >= kMaxDrawingBytes) {
                fault = QStringLiteral("The DXF file %1 could not be opened: it is larger than %2 MB")
                            .arg(filePath)
                            .arg(kMaxDrawingBytes >> 20);
                return false;
            }
            // Whether the file goes on past its size, without copying the buffer when it does not.
            char probe[4096];
            const qint64 more = file.read(probe, qint64(sizeof probe));
            if (more <= 0)
                break;
            std::unique_ptr<char[]> larger(new char[room + kPairReaderChunk + size_t(more)]);
            std::memcpy(larger.get(), data, filled);
            std::memcpy(larger.get() + filled, probe, size_t(more));
            Release();
            heap = std::move(larger);
            data = heap.get();
            room += kPairReaderChunk + size_t(more);
            filled += size_t(more);
            continue;
        }
        const qint64 got = file.read(data + filled, qint64(room - filled));
        if (got <= 0)
            break;
        filled += size_t(got);
    }
    size = filled;
    fileSize = qint64(filled);
    begin = 0;
    const size_t sentinelLength = sizeof(kBinarySentinel) - 1;
    if (filled >= sentinelLength && std::memcmp(data, kBinarySentinel, sentinelLength) == 0) {
        fault = QStringLiteral("The DXF file %1 is a binary DXF drawing, which cannot be read; save it as ASCII DXF")
                    .arg(filePath);
        return false;
    }
    return true;
}

// Inline: called for every line, and only here.
inline bool QelDXFPairReader::ReadLine(std::string_view &line)
{
    const size_t end = size;
    if (begin >= end)
        return false;
    const char *start = data + begin;
    const size_t left = end - begin;
    // Values are mostly short: the first bytes are looked at here, sixteen
    // at a time where the processor compares them at once, the rest of a
    // long line by memchr.
    const void *newline = nullptr;
    size_t nearby = 0;
#ifdef __SSE2__
    const __m128i lineEnds = _mm_set1_epi8('\n');
    for (; nearby < 64 && nearby + 16 <= left; nearby += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(start + nearby));
        const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineEnds));
        if (found) {
            newline = start + nearby + __builtin_ctz(unsigned(found));
            break;
        }
    }
#else
    for (const size_t first = std::min<size_t>(left, 32); nearby < first; ++nearby) {
        if (start[nearby] == '\n') {
            newline = start + nearby;
            break;
        }
    }
#endif
    if (!newline && nearby < left)
        newline = std::memchr(start + nearby, '\n', left - nearby);
    // The last line of a file without a final line end runs to the end.
    const size_t length = newline ? size_t(static_cast<const char *>(newline) - start) : end - begin;
    line = std::string_view(start, length);
    const size_t taken = newline ? length + 1 : length;
    begin += taken;
    consumed += qint64(taken);
    ++lineNumber;
    return true;
}

std::string_view QelDXFPairReader::TrimmedValue(std::string_view line)
{
    return Trimmed(line);
}

QelDXFPairReader::Status QelDXFPairReader::NextLine(int &code, std::string_view &value)
{
    // A code line the look at 32 bytes does not settle: read straight from
    // the buffer where it is a few digits between blanks; anything else
    // takes the general road below.
    size_t i = begin;
    while (i < size && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r'))
        ++i;
    const bool negative = i < size && data[i] == '-';
    if (negative)
        ++i;
    const size_t digits = i;
    int number = 0;
    while (i < size && i - digits < 9 && data[i] >= '0' && data[i] <= '9')
        number = number * 10 + (data[i++] - '0');
    if (i > digits && !(i < size && data[i] >= '0' && data[i] <= '9')) {
        while (i < size && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r'))
            ++i;
        if (i < size && data[i] == '\n') {
            consumed += qint64(i + 1 - begin);
            begin = i + 1;
            const long long codeLine = ++lineNumber;
            code = negative ? -number : number;
            std::string_view line;
            if (!ReadLine(line)) {
                valueLine = codeLine;
                fault = QStringLiteral("line %1: the file ends inside a group, code %2 has no value")
                            .arg(codeLine)
                            .arg(code);
                return FAULT;
            }
            valueLine = lineNumber;
            value = Trimmed(line);
            return PAIR;
        }
    }

    std::string_view line;
    if (!ReadLine(line))
        return END;
    std::string_view codeText = Trimmed(line);
    if (codeText.empty() && RemainingBytes() == 0)
        return END;
    const long long codeLine = lineNumber;
    const char *first = codeText.data();
    const char *last = first + codeText.size();
    const auto parsed = std::from_chars(first, last, code);
    if (codeText.empty() || parsed.ec != std::errc() || parsed.ptr != last) {
        valueLine = codeLine;
        fault = QStringLiteral("line %1: the group code \"%2\" is not an integer").arg(codeLine).arg(Shown(codeText));
        return FAULT;
    }
    if (!ReadLine(line)) {
        valueLine = codeLine;
        fault = QStringLiteral("line %1: the file ends inside a group, code %2 has no value").arg(codeLine).arg(code);
        return FAULT;
    }
    valueLine = lineNumber;
    value = Trimmed(line);
    return PAIR;
}
