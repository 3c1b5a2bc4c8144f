// libFuzzer entry: any bytes read as an .xls workbook are either refused with
// a fault named, changing nothing, or taken whole; a workbook taken is written
// again, and that file reads back to the same bytes.
#include "DataManager/QelXlsWorkbook.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QelXlsWorkbook book;
    book.New(1);
    book.Sheet(0)->Cell(0, 0)->SetText(QStringLiteral("before"));
    QString fault;
    if (!book.FromBytes(bytes, &fault)) {
        if (fault.isEmpty() || book.SheetCount() != 1 || book.Sheet(0)->Cells().size() != 1)
            std::abort();
        return 0;
    }
    const QByteArray again = book.ToBytes(&fault);
    if (again.isEmpty())
        std::abort();
    QelXlsWorkbook second;
    if (!second.FromBytes(again, &fault) || second.ToBytes() != again)
        std::abort();
    return 0;
}
