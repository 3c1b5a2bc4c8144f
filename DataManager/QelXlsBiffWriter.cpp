// QelXlsWorkbook: the BIFF8 workbook stream written from the workbook in
// memory. Globals first (fonts, the 15 style formats before the cell
// formats, the sheet directory, the shared strings), then one substream per
// sheet, whose offsets are patched into the sheet directory once laid out.
#include "DataManager/QelXlsBiffCodes.h"
#include "DataManager/QelXlsWorkbook.h"

#include <QHash>
#include <QtEndian>

#include <cstring>

namespace {

// A growing little-endian byte buffer of BIFF records.
class XlsBiffOut
{
public:
    // The bytes written so far. Positions in them are kept as offsets, because appending may move
    // the buffer.
    QByteArray bytes;

    void U8(quint8 v) { bytes.append(char(v)); }
    void U16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    }
    void U32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    }
    // Goes through the bit pattern as an integer, the reverse of F64 in the reader.
    void F64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        bytes.append(b, 8);
    }
    // Starts a record; End fills in its length.
    int Begin(quint16 type)
    {
        // Writes the type and a zero length, and returns where the body starts. The caller hands
        // that offset to End once the body is complete.
        U16(type);
        U16(0);
        return bytes.size();
    }
    void End(int bodyStart)
    {
        // The body is everything appended since Begin, so records must not nest. The length goes
        // into the two bytes just before the body.
        const int length = bytes.size() - bodyStart;
        Q_ASSERT(length <= QelXlsBiff::kMaxRecordBody);
        qToLittleEndian(quint16(length), bytes.data() + bodyStart - 2);
    }
};

// One character above 0xFF makes the whole string wide: "é" (0xE9) still fits one byte, "€"
// (0x20AC) does not.
bool XlsTextNeedsWide(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return true;
    return false;
}

// When wide is false the upper byte of each character is dropped, so wide must come from
// XlsTextNeedsWide for the whole text.
void XlsAppendChars(XlsBiffOut &out, const QString &text, int from, int count, bool wide)
{
    for (int i = from; i < from + count; ++i) {
        if (wide)
            out.U16(text.at(i).unicode());
        else
            out.U8(quint8(text.at(i).unicode()));
    }
}

// A string with an 8-bit length (font and sheet names).
void XlsShortString(XlsBiffOut &out, const QString &text)
{
    // The length byte counts UTF-16 units, not bytes, and holds at most 255. A wide string of 10
    // units takes 2 + 20 bytes.
    const bool wide = XlsTextNeedsWide(text);
    out.U8(quint8(text.size()));
    out.U8(wide ? 1 : 0);
    XlsAppendChars(out, text, 0, text.size(), wide);
}

// Writes the 20-byte body the reader expects, for style and cell formats alike; type tells the two
// apart.
void XlsXfRecord(XlsBiffOut &out, int font, int numberFormat, quint16 type, quint8 alignment, quint8 used)
{
    const int at = out.Begin(QelXlsBiff::kXf);
    out.U16(quint16(font));
    out.U16(quint16(numberFormat));
    out.U16(type);
    out.U8(alignment);
    out.U8(0);    // rotation
    out.U8(0);    // indent, shrink
    out.U8(used); // attributes this format sets
    out.U32(0);   // borders
    out.U32(0);
    out.U16(0x20C0); // pattern colours: automatic
    out.End(at);
}

// The shared strings, split over CONTINUE records: a string's length and
// flags never straddle two records; its characters may, and the record that
// carries on repeats the flag byte first.
void XlsSharedStrings(XlsBiffOut &out, const QVector<QString> &strings, quint32 uses)
{
    quint16 type = QelXlsBiff::kSst;
    XlsBiffOut part;
    // Writes the collected part as one record and empties it. The first call gives the SST record,
    // every later one a CONTINUE.
    auto flush = [&]() {
        const int at = out.Begin(type);
        out.bytes.append(part.bytes);
        out.End(at);
        part.bytes.clear();
        type = QelXlsBiff::kContinue;
    };
    part.U32(uses);
    part.U32(quint32(strings.size()));
    for (const QString &s : strings) {
        const bool wide = XlsTextNeedsWide(s);
        const int charBytes = wide ? 2 : 1;
        // Keeps the three header bytes and the first character together. With 8220 bytes in the
        // part, a narrow string needs 4 more and just fits at 8224, while a wide one needs 5 and
        // starts a new record. An empty string needs only its header.
        if (part.bytes.size() + 3 + (s.isEmpty() ? 0 : charBytes) > QelXlsBiff::kMaxRecordBody)
            flush();
        part.U16(quint16(s.size()));
        part.U8(wide ? 1 : 0);
        int done = 0;
        while (done < s.size()) {
            // Whole characters only: with one byte left and a wide string the room is 0, and the
            // record ends a byte short instead of splitting the character.
            int room = (QelXlsBiff::kMaxRecordBody - part.bytes.size()) / charBytes;
            if (room == 0) {
                flush();
                part.U8(wide ? 1 : 0);
                // The repeated flag byte takes one of the 8224 bytes, which leaves room for 8223
                // narrow or 4111 wide characters.
                room = (QelXlsBiff::kMaxRecordBody - 1) / charBytes;
            }
            const int n = qMin(room, s.size() - done);
            XlsAppendChars(part, s, done, n, wide);
            done += n;
        }
    }
    // Writes the last part. With no strings at all this still gives an SST record holding just the
    // two counts.
    flush();
}

void XlsBof(XlsBiffOut &out, quint16 kind)
{
    const int at = out.Begin(QelXlsBiff::kBof);
    out.U16(QelXlsBiff::kVersion);
    out.U16(kind);
    out.U16(0x0DBB); // build
    out.U16(0x07CC); // year
    out.U32(0);      // file history
    out.U32(0x06);   // lowest version that reads it
    out.End(at);
}

void XlsEof(XlsBiffOut &out)
{
    // EOF has no body, so the record is ended as soon as it is begun.
    out.End(out.Begin(QelXlsBiff::kEof));
}

} // namespace

// Returns an empty array on failure; a finished stream is never empty. Everything that can fail is
// tested before the first byte is written.
QByteArray QelXlsWorkbook::WorkbookStream(QString *fault) const
{
    auto fail = [fault](const QString &text) {
        if (fault)
            *fault = text;
        return QByteArray();
    };
    if (sheets.empty())
        return fail(QStringLiteral("it has no sheet"));
    if (fonts.isEmpty() || cellFormats.isEmpty())
        return fail(QStringLiteral("it has no fonts or formats"));

    // Shared strings in order of first use, and a check of every cell's format.
    QVector<QString> strings;
    QHash<QString, quint32> stringIndex;
    quint32 uses = 0;
    for (const auto &sheet : sheets) {
        for (const auto &entry : sheet->Cells()) {
            const QelXlsCell &cell = entry.second;
            // Tested for every cell, blank ones included, because the number is later written as
            // it stands and the reader refuses a format that is missing.
            if (!CellFormat(cell.format))
                return fail(QStringLiteral("a cell of sheet \"%1\" has format %2, which the workbook lacks")
                                .arg(sheet->Name())
                                .arg(cell.format));
            if (cell.kind != QelXlsCell::Text)
                continue;
            // The same limit as in XlsReadSharedStrings; it also keeps the length within its
            // 16-bit field.
            if (cell.text.size() > 32767)
                return fail(QStringLiteral("a text of sheet \"%1\" is longer than 32767 characters").arg(sheet->Name()));
            // Counts every text cell, while strings takes each text once: cells "a", "b", "a" give
            // 3 uses, 2 strings and the indexes 0, 1, 0.
            ++uses;
            if (!stringIndex.contains(cell.text)) {
                stringIndex.insert(cell.text, quint32(strings.size()));
                strings.append(cell.text);
            }
        }
    }

    XlsBiffOut out;
    XlsBof(out, QelXlsBiff::kGlobalsKind);
    int at = out.Begin(QelXlsBiff::kCodePage);
    out.U16(QelXlsBiff::kUtf16CodePage);
    out.End(at);
    at = out.Begin(QelXlsBiff::kWindow1);
    // Nine 16-bit fields, the 18 bytes the reader asks for.
    for (quint16 v : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        out.U16(v);
    out.End(at);
    for (const QelXlsFont &font : fonts) {
        at = out.Begin(QelXlsBiff::kFont);
        out.U16(font.height);
        out.U16(font.options);
        out.U16(font.colour);
        out.U16(font.weight);
        out.U16(font.escapement);
        out.U8(font.underline);
        out.U8(font.family);
        out.U8(font.charset);
        out.U8(0);
        XlsShortString(out, font.name);
        out.End(at);
    }
    // The 15 style formats, fonts 0 to 2 as the format's defaults have them,
    // then the cell formats.
    for (int i = 0; i < kFirstCellFormat; ++i) {
        // Falls back to font 0 when the workbook has fewer fonts, so that no style format names a
        // missing one.
        const int font = (i == 1 || i == 2) && fonts.size() > 1 ? 1 : (i == 3 || i == 4) && fonts.size() > 2 ? 2 : 0;
        XlsXfRecord(out, font, 0, QelXlsBiff::kStyleXfType, 0x20, i == 0 ? 0x00 : 0xF4);
    }
    // These follow the style formats directly, so entry i has the number kFirstCellFormat + i in
    // the file.
    for (int i = 0; i < cellFormats.size(); ++i) {
        const QelXlsCellFormat &f = cellFormats[i];
        XlsXfRecord(out, f.fontIndex, f.numberFormat, QelXlsBiff::kCellXfType, f.alignment, i == 0 ? 0x00 : 0xFC);
    }
    at = out.Begin(QelXlsBiff::kStyle);
    out.U16(0x8000); // built-in style on format 0
    out.U8(0);       // "Normal"
    out.U8(0xFF);
    out.End(at);
    QVector<int> sheetOffsetFields;
    for (const auto &sheet : sheets) {
        at = out.Begin(QelXlsBiff::kBoundSheet);
        // Remembers where this sheet's offset field lies. The value is known only once the globals
        // and the sheets before it are written.
        sheetOffsetFields.append(out.bytes.size());
        out.U32(0); // patched below
        out.U8(0);  // visible
        out.U8(0);  // worksheet
        XlsShortString(out, sheet->Name());
        out.End(at);
    }
    // Written even when no cell holds text; the order of strings must match stringIndex, which the
    // text cells use below.
    XlsSharedStrings(out, strings, uses);
    XlsEof(out);

    for (size_t s = 0; s < sheets.size(); ++s) {
        const QelXlsSheet &sheet = *sheets[s];
        // The current size is where the sheet's BOF is about to start, so this has to come before
        // XlsBof.
        qToLittleEndian(quint32(out.bytes.size()), out.bytes.data() + sheetOffsetFields[int(s)]);
        XlsBof(out, QelXlsBiff::kSheetKind);
        at = out.Begin(QelXlsBiff::kDimensions);
        const QelXlsSheet::CellMap &cells = sheet.Cells();
        // A cell's key is row * kMaxColumns + column. The first key gives the lowest row, but the
        // lowest column may sit in any row, so all cells are scanned for it.
        int firstColumn = QelXlsSheet::kMaxColumns;
        for (const auto &entry : cells)
            firstColumn = qMin(firstColumn, int(entry.first % QelXlsSheet::kMaxColumns));
        out.U32(cells.empty() ? 0 : cells.begin()->first / QelXlsSheet::kMaxColumns);
        out.U32(quint32(sheet.RowEnd()));
        out.U16(cells.empty() ? 0 : quint16(firstColumn));
        out.U16(quint16(sheet.ColumnEnd()));
        out.U16(0);
        out.End(at);
        at = out.Begin(QelXlsBiff::kWindow2);
        out.U16(s == 0 ? 0x06B6 : 0x00B6); // the first sheet selected and shown
        out.U16(0);
        out.U16(0);
        out.U16(0x40);
        out.U16(0);
        out.U16(0);
        out.U16(0);
        out.U32(0);
        out.End(at);
        // 18 bytes is the largest cell record, a NUMBER with 4 bytes of header and 14 of body.
        out.bytes.reserve(out.bytes.size() + int(cells.size()) * 18);
        for (const auto &entry : cells) {
            const quint16 row = quint16(entry.first / QelXlsSheet::kMaxColumns);
            const quint16 column = quint16(entry.first % QelXlsSheet::kMaxColumns);
            const QelXlsCell &cell = entry.second;
            // Whole numbers from -536870912 to 536870911 fit the compact form. Others are written
            // as doubles and so come back as doubles.
            const bool compact = cell.kind == QelXlsCell::Integer && cell.number >= QelXlsBiff::kRkIntMin
                                 && cell.number <= QelXlsBiff::kRkIntMax;
            // Chosen by the cell's kind, not its value: a double that happens to be whole stays a
            // NUMBER, so the reader does not turn it into an integer.
            const quint16 type = cell.kind == QelXlsCell::Text ? QelXlsBiff::kLabelSst
                                 : cell.kind == QelXlsCell::Empty ? QelXlsBiff::kBlank
                                 : compact ? QelXlsBiff::kRk : QelXlsBiff::kNumber;
            at = out.Begin(type);
            out.U16(row);
            out.U16(column);
            out.U16(quint16(cell.format));
            // A compact number is shifted left by two with bit 1 set as the whole-number mark: 5
            // becomes 22 and -1 becomes 0xFFFFFFFE. The shift is done unsigned, since shifting a
            // negative value left is not well defined in older C++.
            if (type == QelXlsBiff::kLabelSst)
                out.U32(stringIndex.value(cell.text));
            else if (type == QelXlsBiff::kRk)
                out.U32((quint32(qint32(cell.number)) << 2) | 0x2u);
            else if (type == QelXlsBiff::kNumber)
                out.F64(cell.number);
            out.End(at);
        }
        const QVector<QelXlsMerge> &merges = sheet.Merges();
        // A full record takes 2 + 1027 * 8 = 8218 bytes; one more range would pass the limit. 1500
        // ranges give records of 1027 and 473, and a sheet without ranges gets none.
        for (int first = 0; first < merges.size(); first += QelXlsBiff::kMergesPerRecord) {
            const int count = qMin(QelXlsBiff::kMergesPerRecord, merges.size() - first);
            at = out.Begin(QelXlsBiff::kMergedCells);
            out.U16(quint16(count));
            for (int m = first; m < first + count; ++m) {
                // First and last are both inclusive: 3 rows from row 2 are written as 2 and 4.
                out.U16(quint16(merges[m].row));
                out.U16(quint16(merges[m].row + merges[m].rows - 1));
                out.U16(quint16(merges[m].column));
                out.U16(quint16(merges[m].column + merges[m].columns - 1));
            }
            out.End(at);
        }
        XlsEof(out);
    }
    return out.bytes;
}
