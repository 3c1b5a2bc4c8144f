#include "Import/QelDXFPairReader.h"

#include <charconv>
#include <cstring>

namespace {

constexpr size_t kChunk = 1 << 16;
constexpr char kBinarySentinel[] = "AutoCAD Binary DXF";

std::string_view Trimmed(std::string_view text)
{
    const char *blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::string_view();
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace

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
    file.setFileName(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        fault = QStringLiteral("The DXF file %1 could not be opened: %2").arg(filePath, file.errorString());
        return false;
    }
    fileSize = file.size();
    buffer.resize(kChunk);
    Refill();
    const size_t sentinelLength = sizeof(kBinarySentinel) - 1;
    if (end - begin >= sentinelLength && std::memcmp(buffer.data() + begin, kBinarySentinel, sentinelLength) == 0) {
        fault = QStringLiteral("The DXF file %1 is a binary DXF drawing, which cannot be read; save it as ASCII DXF")
                    .arg(filePath);
        return false;
    }
    return true;
}

bool QelDXFPairReader::Refill()
{
    if (begin > 0) {
        std::memmove(buffer.data(), buffer.data() + begin, end - begin);
        end -= begin;
        begin = 0;
    }
    // A line longer than the buffer grows it: memory stays that of the longest line.
    if (end == buffer.size())
        buffer.resize(buffer.size() * 2);
    const qint64 got = file.read(buffer.data() + end, qint64(buffer.size() - end));
    if (got <= 0)
        return false;
    end += size_t(got);
    return true;
}

bool QelDXFPairReader::ReadLine(std::string_view &line)
{
    size_t scanned = 0;
    for (;;) {
        const char *start = buffer.data() + begin;
        const void *newline = std::memchr(start + scanned, '\n', end - begin - scanned);
        if (newline) {
            const size_t length = size_t(static_cast<const char *>(newline) - start);
            line = std::string_view(start, length);
            begin += length + 1;
            consumed += qint64(length + 1);
            ++lineNumber;
            return true;
        }
        scanned = end - begin;
        if (!Refill()) {
            // The last line of a file without a final line end.
            if (end == begin)
                return false;
            line = std::string_view(buffer.data() + begin, end - begin);
            consumed += qint64(end - begin);
            begin = end;
            ++lineNumber;
            return true;
        }
    }
}

QelDXFPairReader::Status QelDXFPairReader::Next(int &code, std::string_view &value)
{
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
