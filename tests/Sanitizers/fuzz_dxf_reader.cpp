// libFuzzer entry: any bytes as a DXF drawing must either read, with no
// message, or be refused with a message and leave the renderer empty; never
// a memory fault, a leak or a hang.
#include "Import/QelDXF.h"
#include "Import/QelDXFVTKRenderer.h"
#include "MainWindow/QelMessageBox.h"

#include <QTemporaryFile>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One file in the temporary folder, rewritten for every input and removed at exit.
    static QTemporaryFile *file = [] {
        QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
        auto *made = new QTemporaryFile();
        if (!made->open())
            std::abort();
        std::atexit([] { delete file; });
        return made;
    }();
    file->resize(0);
    file->seek(0);
    file->write(reinterpret_cast<const char *>(data), qint64(size));
    file->flush();

    QelDXFLayerBlockList list;
    {
        QelDXFVTKRenderer renderer(list);
        renderer.SetConversionFactor(0.001);
        QelDXF reader;
        reader.SetVtkRenderer(&renderer);
        const bool read = reader.ReadDxfFile(file->fileName());
        if (read != reader.GetLastError().isEmpty())
            std::abort();
        if (!read && (!list.layers.empty() || !list.insertActors.empty() ||
                      !renderer.getIndividualDXFList().empty() || renderer.GetSkippedArcCount() != 0))
            std::abort();
    }
    if (!list.layers.empty() || !list.insertActors.empty())
        std::abort();
    return 0;
}
