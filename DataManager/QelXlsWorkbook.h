// An Excel 97-2003 workbook (.xls: a BIFF8 workbook stream in a compound
// file) held in memory, with just what our exports need: sheets by index,
// their names, text, whole-number and floating-point cells, merged ranges,
// fonts and cell formats (font, number format, alignment) by index; written
// whole (temporary file renamed over the target) and read back. The reader
// takes back what the writer writes and refuses anything else whole, naming
// the file and the fault. Value object, owned by its caller; GUI thread or
// any single thread.
#pragma once

#include "DataManager/QelXlsSheet.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

struct QelXlsFont
{
    QString name = QStringLiteral("Arial");
    quint16 height = 200; // twentieths of a point
    quint16 options = 0;
    quint16 colour = 0x7fff;
    quint16 weight = 400;
    quint16 escapement = 0;
    quint8 underline = 0;
    quint8 family = 0;
    quint8 charset = 0;
    bool operator==(const QelXlsFont &other) const;
};

// A cell format. alignment is the format's alignment byte: bits 0-2 the
// horizontal alignment (2 centred), bit 3 wrapped text, bits 4-6 the
// vertical alignment (0 top, 1 centred, 2 bottom); 0x20 is bottom-aligned.
struct QelXlsCellFormat
{
    int fontIndex = 0;
    int numberFormat = 0;
    quint8 alignment = 0x20;
    bool operator==(const QelXlsCellFormat &other) const
    {
        return fontIndex == other.fontIndex && numberFormat == other.numberFormat && alignment == other.alignment;
    }
};

// The outcome of a write or a read: message names the file and the fault.
struct QelXlsResult
{
    bool ok = true;
    QString message;
    static QelXlsResult Failure(const QString &text) { return QelXlsResult{false, text}; }
};

class QelXlsWorkbook
{
public:
    // Style formats take indexes 0 to 14; cell formats start at 15, the
    // plain one (first font, bottom-aligned).
    static constexpr int kFirstCellFormat = 15;
    static constexpr int kMaxSheets = 255;
    static constexpr int kMaxSheetNameLength = 31;
    static constexpr int kMaxFonts = 500;
    static constexpr int kMaxCellFormats = 4000;

    // A workbook without sheets; New or Load gives it some.
    QelXlsWorkbook();
    ~QelXlsWorkbook();
    QelXlsWorkbook(const QelXlsWorkbook &) = delete;
    QelXlsWorkbook &operator=(const QelXlsWorkbook &) = delete;

    // Starts afresh with sheets "Sheet1" ... (1 to kMaxSheets; others are
    // taken as 1), four default fonts and the plain cell format; forgets the
    // file of a Load.
    void New(int sheets);
    int SheetCount() const { return int(sheets.size()); }
    // Null outside 0 .. SheetCount() - 1.
    QelXlsSheet *Sheet(int index);
    const QelXlsSheet *Sheet(int index) const;
    // False (nothing changes) for an index outside the sheets, an empty name,
    // one over 31 characters, one holding : \ / ? * [ ] or one that another
    // sheet has (compared without case).
    bool RenameSheet(int index, const QString &name);

    // The font's index, added when new; index 4 is never used (the format
    // reserves it). -1 when the table is full.
    int FontIndex(const QelXlsFont &font);
    // Null for 4 and indexes without a font.
    const QelXlsFont *Font(int index) const;
    // The cell format's index (15 or more), added when new; -1 for a font
    // index without a font, a number format outside 0..163 or a full table.
    int CellFormatIndex(const QelXlsCellFormat &format);
    // Null below 15 and for indexes without a format.
    const QelXlsCellFormat *CellFormat(int index) const;
    int CellFormatEnd() const { return kFirstCellFormat + int(cellFormats.size()); }

    // Writes the workbook to path: to a temporary file beside it, renamed
    // over the target once complete, so a failure leaves the old file as it
    // was. On success path becomes the workbook's file.
    QelXlsResult SaveAs(const QString &path);
    // Reads the workbook at path, replacing this one's content only when the
    // whole file was read; on failure nothing changes.
    QelXlsResult Load(const QString &path);
    // Writes to the file of the last Load or SaveAs; a failure without one.
    QelXlsResult Save();
    QString FilePath() const { return filePath; }

    // The file's bytes; empty, with fault set, when a sheet holds more than
    // the format takes.
    QByteArray ToBytes(QString *fault = nullptr) const;
    // Reads bytes as written by ToBytes into this workbook; on failure
    // nothing changes and fault says what is wrong.
    bool FromBytes(const QByteArray &bytes, QString *fault);

private:
    // Topic sources: QelXlsBiffWriter.cpp and QelXlsBiffReader.cpp.
    QByteArray WorkbookStream(QString *fault) const;
    bool ReadWorkbookStream(const QByteArray &stream, QString *fault);

    std::vector<std::unique_ptr<QelXlsSheet>> sheets;
    // In table order: entry k has index k below 4 and k + 1 from 4 on.
    QVector<QelXlsFont> fonts;
    // Entry k has index 15 + k.
    QVector<QelXlsCellFormat> cellFormats;
    QString filePath;
};
