// Reads an ASCII DXF file as its pairs of lines, a group code and a value,
// each trimmed of blanks, tabs and line ends at both ends. The file is read
// into memory once, whole, and the pairs are views into that copy: no line
// becomes a string of its own. Tells a clean end from a file that breaks off
// inside a pair and refuses code lines that are not integers and binary DXF,
// naming the line. One reader per file; not shared between threads.
#pragma once

#include <QString>

#include <memory>
#include <string_view>

class QelDXFPairReader
{
public:
    QelDXFPairReader() = default;
    ~QelDXFPairReader();
    QelDXFPairReader(const QelDXFPairReader &) = delete;
    QelDXFPairReader &operator=(const QelDXFPairReader &) = delete;

    enum Status {
        PAIR,  // code and value were read
        END,   // the file ended where a pair could begin
        FAULT  // the file cannot be read as pairs; see Fault()
    };

    // False with a message when the file cannot be opened or is a binary DXF.
    bool Open(const QString &path);
    // The value stays valid as long as the reader.
    Status Next(int &code, std::string_view &value);

    // 1-based line of the value just read (of the code line for a fault there).
    long long ValueLine() const { return valueLine; }
    // Bytes after the value just read: what the rest of the file could still hold.
    qint64 RemainingBytes() const { return fileSize - consumed; }
    const QString &Fault() const { return fault; }

    // The line as shown in a message: short, with unprintable bytes as '?'.
    static QString Shown(std::string_view text);

private:
    // The next line without its line end; false at the end of the file.
    inline bool ReadLine(std::string_view &line);

    // Room for the file of at least bytes; the copy of a large file lies in
    // memory mapped for it, in huge pages where the system gives them (a
    // drawing of tens of megabytes would otherwise take a page fault every
    // four kilobytes), else on the heap.
    char *Reserve(size_t bytes);
    void Release();

    QString path;
    // The whole file, size bytes: data points into mapped or heap.
    char *data = nullptr;
    char *mapped = nullptr;
    size_t mappedLength = 0;
    std::unique_ptr<char[]> heap;
    size_t size = 0;
    size_t begin = 0; // first unread byte in buffer
    qint64 fileSize = 0;
    qint64 consumed = 0;
    long long lineNumber = 0;
    long long valueLine = 0;
    QString fault;
};
