// libFuzzer entry: any bytes as a project's trace file ("MVTraceManagement.xml")
// must be indexed or refused without a memory fault or a hang; every entry the
// index lists must copy out, and a file that indexes must take one more trace
// and index again with that trace last.
#include "Viewer/QelTraceFileIndex.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QXmlStreamWriter>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QelTraceFileIndex bare;
    bare.Parse(bytes, nullptr, false);
    QelTraceFileIndex index;
    QString error;
    if (!index.Parse(bytes, &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    // The count is the highest entry held, whatever the file says.
    if (!index.Entries().isEmpty() && index.Entries().lastKey() != index.Count())
        std::abort();
    for (auto it = index.Entries().cbegin(); it != index.Entries().cend(); ++it) {
        const MVStoreTrace record = index.Copy(it.key());
        if (record.TraceName != it.value())
            std::abort();
        if (!it.value().isEmpty() && index.Find(it.value()) == 0)
            std::abort();
    }
    if (!index.HasList() || index.Count() >= 1000000)
        return 0;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    MVStoreTrace added;
    added.TraceName = QStringLiteral("Fuzzed");
    const int number = index.Count() + 1;
    index.WriteAppended(xml, number, added);
    if (xml.hasError())
        std::abort();
    QelTraceFileIndex again;
    if (!again.Parse(buffer.data(), &error) || again.Name(number) != added.TraceName || again.Count() != number)
        std::abort();
    return 0;
}
