// QelXlsWorkbook: the BIFF8 workbook stream read back. Only the records the
// writer writes are taken, in its order; every length, index and offset is
// checked against the bytes before it is used, and the first fault ends the
// read with nothing of the workbook changed.
#include "DataManager/QelXlsBiffCodes.h"
#include "DataManager/QelXlsWorkbook.h"

#include <QtEndian>

#include <cstring>

namespace {

// A view of one record: body points into the stream's own bytes, so a record is good only while
// the byte array behind it lives unchanged. The accessors take offsets within the body and test
// nothing, so callers compare length first.
struct XlsBiffRecord
{
    quint16 type = 0;
    const uchar *body = nullptr;
    int length = 0;
    // Position of the record's header in the stream, kept for the fault texts.
    qint64 at = 0;

    quint16 U16(int offset) const { return qFromLittleEndian<quint16>(body + offset); }
    quint32 U32(int offset) const { return qFromLittleEndian<quint32>(body + offset); }
    // Reads the eight little-endian bytes as an integer and copies the bits into a double with
    // memcpy, since body has no guaranteed alignment and a pointer cast would break the aliasing
    // rules.
    double F64(int offset) const
    {
        const quint64 bits = qFromLittleEndian<quint64>(body + offset);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
};

// Walks the records of the stream from a position, each one checked to lie
// whole within the stream.
class XlsBiffIn
{
public:
    // Keeps a pointer into the stream and no copy of it, so the byte array must outlive this
    // object and every record taken from it.
    explicit XlsBiffIn(const QByteArray &stream) : data(reinterpret_cast<const uchar *>(stream.constData())),
                                                   size(stream.size()) {}

    qint64 Position() const { return position; }
    // A target equal to the size is refused too, as no record can start there. After a refusal the
    // position is what it was before.
    bool Seek(qint64 to)
    {
        if (to < 0 || to >= size)
            return false;
        position = to;
        return true;
    }
    // False at the end of the stream or for a record running past it.
    bool Next(XlsBiffRecord *record, QString *fault)
    {
        // Type and length take four bytes, so in a stream of 20 bytes the last header can start at
        // byte 16.
        if (position + 4 > size) {
            *fault = QStringLiteral("the workbook stream ends inside a record at byte %1").arg(position);
            return false;
        }
        record->type = qFromLittleEndian<quint16>(data + position);
        record->length = qFromLittleEndian<quint16>(data + position + 2);
        record->at = position;
        // The length field could say up to 65535, so it is held against the format's limit as well
        // as the bytes left. On a fault the position stays put, but the record already carries its
        // new type, length and position for the text.
        if (record->length > QelXlsBiff::kMaxRecordBody || position + 4 + record->length > size) {
            *fault = QStringLiteral("record 0x%1 at byte %2 runs past its limits")
                         .arg(record->type, 4, 16, QLatin1Char('0'))
                         .arg(position);
            return false;
        }
        record->body = data + position + 4;
        position += 4 + record->length;
        return true;
    }
    // The type of the next record without taking it; 0 when none follows.
    quint16 PeekType() const
    {
        // No record the caller peeks for has type 0, so a loop waiting for one type ends by itself
        // at the end of the stream.
        return position + 4 <= size ? qFromLittleEndian<quint16>(data + position) : 0;
    }

private:
    const uchar *data;
    qint64 size;
    qint64 position = 0;
};

// Puts the record's number in four hex digits and its position before the complaint: type 0x00FC
// at byte 120 gives "record 0x00fc at byte 120: ...".
QString XlsRecordFault(const XlsBiffRecord &r, const QString &what)
{
    return QStringLiteral("record 0x%1 at byte %2: %3").arg(r.type, 4, 16, QLatin1Char('0')).arg(r.at).arg(what);
}

// A string with an 8-bit length inside one record, from offset; advances it.
bool XlsReadShortString(const XlsBiffRecord &r, int *offset, QString *out)
{
    if (*offset + 2 > r.length)
        return false;
    const int count = r.body[*offset];
    const quint8 flags = r.body[*offset + 1];
    // Bit 0 chooses two-byte characters over one-byte ones. Other flags would announce extra
    // fields that this function does not step over, so they are refused.
    if (flags & ~0x01)
        return false;
    const int charBytes = (flags & 1) ? 2 : 1;
    *offset += 2;
    // The length counts characters, not bytes: 5 wide characters need 10 bytes. By now the offset
    // has passed the two header bytes, so after a failure it is of no use to the caller.
    if (*offset + count * charBytes > r.length)
        return false;
    out->resize(count);
    for (int i = 0; i < count; ++i)
        (*out)[i] = QChar(charBytes == 2 ? r.U16(*offset + 2 * i) : r.body[*offset + i]);
    *offset += count * charBytes;
    return true;
}

// The shared-string table: the SST record's body and its CONTINUE bodies.
bool XlsReadSharedStrings(const QVector<XlsBiffRecord> &parts, QVector<QString> *strings, QString *fault)
{
    const XlsBiffRecord &sst = parts.first();
    if (sst.length < 8) {
        *fault = XlsRecordFault(sst, QStringLiteral("a string table without its counts"));
        return false;
    }
    // The table starts with two counts. The first, the number of uses, is not read; the second,
    // the number of distinct strings, drives the loop below.
    const quint32 unique = sst.U32(4);
    int part = 0;
    int offset = 8;
    // Each string takes at least three bytes of some record.
    qint64 available = 0;
    for (const XlsBiffRecord &r : parts)
        available += r.length;
    // Bounds the count before memory is reserved for it: a table with 300 bytes in all its parts
    // can claim at most 100 strings. The exact test is made string by string in the loop.
    if (qint64(unique) * 3 > available) {
        *fault = XlsRecordFault(sst, QStringLiteral("more strings counted than the table holds"));
        return false;
    }
    strings->reserve(int(unique));
    for (quint32 n = 0; n < unique; ++n) {
        // A string that starts exactly at a record boundary has its length and flags at the very
        // start of the next record, with no repeated flag byte before them. That byte appears only
        // when characters carry on, as handled further down.
        if (offset == parts[part].length && part + 1 < parts.size()) {
            ++part;
            offset = 0;
        }
        const XlsBiffRecord &r = parts[part];
        // The length and flags must lie in one record, which is how XlsSharedStrings lays them
        // out.
        if (offset + 3 > r.length) {
            *fault = XlsRecordFault(r, QStringLiteral("string %1 is cut short").arg(n));
            return false;
        }
        const int count = r.U16(offset);
        quint8 flags = r.body[offset + 2];
        offset += 3;
        if ((flags & ~0x01) || count > 32767) {
            *fault = XlsRecordFault(r, QStringLiteral("string %1 has options or a length this reader does not take").arg(n));
            return false;
        }
        QString text;
        text.reserve(count);
        // Collects the characters piece by piece, one piece per record. An empty string skips the
        // loop and is appended as it is.
        while (text.size() < count) {
            if (offset == parts[part].length) {
                if (part + 1 >= parts.size()) {
                    *fault = XlsRecordFault(parts[part], QStringLiteral("string %1 is cut short").arg(n));
                    return false;
                }
                ++part;
                offset = 0;
                // A record that carries on a string opens with a fresh flag byte, so the character
                // width may change in the middle of a string. Its characters start at offset 1.
                if (parts[part].length < 1 || (parts[part].body[0] & ~0x01)) {
                    *fault = XlsRecordFault(parts[part], QStringLiteral("a continued string without its flags"));
                    return false;
                }
                flags = parts[part].body[0];
                offset = 1;
            }
            const XlsBiffRecord &c = parts[part];
            const int charBytes = (flags & 1) ? 2 : 1;
            // Takes what the string still needs or what the record still holds, whichever is less:
            // with 10 wide characters missing and 8 bytes left, 4 are read now and 6 from the next
            // record.
            const int fit = qMin(count - text.size(), (c.length - offset) / charBytes);
            // Reached when one byte is left for a two-byte character, or when a continuing record
            // holds nothing but its flags. Without this the loop would never advance.
            if (fit == 0) {
                *fault = XlsRecordFault(c, QStringLiteral("string %1 splits a character").arg(n));
                return false;
            }
            for (int i = 0; i < fit; ++i)
                text.append(QChar(charBytes == 2 ? c.U16(offset + 2 * i) : c.body[offset + i]));
            offset += fit * charBytes;
        }
        strings->append(text);
    }
    // The last string must end at the last byte of the last part. A table with no strings passes
    // with a single record of exactly 8 bytes.
    if (part + 1 != parts.size() || offset != parts[part].length) {
        *fault = XlsRecordFault(parts[part], QStringLiteral("bytes left over after the last string"));
        return false;
    }
    return true;
}

// The length is compared before the fields are read, so the && order matters. The body is the 16
// bytes that XlsBof writes.
bool XlsCheckBof(const XlsBiffRecord &r, quint16 kind)
{
    return r.type == QelXlsBiff::kBof && r.length == 16 && r.U16(0) == QelXlsBiff::kVersion && r.U16(2) == kind;
}

} // namespace

// Works in two passes: the globals are gathered into local lists up to their EOF, then each listed
// sheet is filled in a separate workbook, read. This object changes only in the last statements,
// so every earlier return leaves it as it was.
bool QelXlsWorkbook::ReadWorkbookStream(const QByteArray &stream, QString *fault)
{
    QString scratch;
    // Lets the code below and the helpers write to fault without testing it for null.
    if (!fault)
        fault = &scratch;
    auto fail = [fault](const QString &text) {
        *fault = text;
        return false;
    };
    XlsBiffIn in(stream);
    XlsBiffRecord r;
    if (!in.Next(&r, fault))
        return false;
    if (!XlsCheckBof(r, QelXlsBiff::kGlobalsKind))
        return fail(QStringLiteral("the stream does not start as a BIFF8 workbook"));

    QVector<QelXlsFont> readFonts;
    QVector<QelXlsCellFormat> readFormats;
    int styleFormats = 0;
    struct SheetEntry
    {
        quint32 offset;
        QString name;
    };
    QVector<SheetEntry> entries;
    QVector<QString> strings;
    bool haveStrings = false;
    for (;;) {
        if (!in.Next(&r, fault))
            return false;
        if (r.type == QelXlsBiff::kEof)
            break;
        switch (r.type) {
        case QelXlsBiff::kCodePage:
            if (r.length != 2 || r.U16(0) != QelXlsBiff::kUtf16CodePage)
                return fail(XlsRecordFault(r, QStringLiteral("a code page other than UTF-16")));
            break;
        case QelXlsBiff::kWindow1:
            if (r.length != 18)
                return fail(XlsRecordFault(r, QStringLiteral("a window record of the wrong size")));
            break;
        case QelXlsBiff::kStyle:
            if (r.length != 4)
                return fail(XlsRecordFault(r, QStringLiteral("a style record of the wrong size")));
            break;
        case QelXlsBiff::kFont: {
            // Fonts must come before every format, so that the font numbers in XF records can be
            // tested against a complete list.
            if (!readFormats.isEmpty() || styleFormats > 0 || readFonts.size() >= kMaxFonts || r.length < 16)
                return fail(XlsRecordFault(r, QStringLiteral("a font out of place or of the wrong size")));
            QelXlsFont font;
            font.height = r.U16(0);
            font.options = r.U16(2);
            font.colour = r.U16(4);
            font.weight = r.U16(6);
            font.escapement = r.U16(8);
            font.underline = r.body[10];
            font.family = r.body[11];
            font.charset = r.body[12];
            // The fixed fields end at byte 14, where the name's length byte stands. The name must
            // fill the rest of the record exactly.
            int offset = 14;
            if (!XlsReadShortString(r, &offset, &font.name) || offset != r.length || font.name.isEmpty())
                return fail(XlsRecordFault(r, QStringLiteral("a font name that does not fit its record")));
            readFonts.append(font);
            break;
        }
        case QelXlsBiff::kXf: {
            if (r.length != 20 || !entries.isEmpty())
                return fail(XlsRecordFault(r, QStringLiteral("a cell format out of place or of the wrong size")));
            const bool style = r.U16(4) & QelXlsBiff::kXfStyleBit;
            // Formats are told apart by position as well as by the style bit: the first
            // kFirstCellFormat records must be style formats, which are counted but not kept, and
            // all later ones cell formats.
            if (styleFormats < kFirstCellFormat) {
                if (!style)
                    return fail(XlsRecordFault(r, QStringLiteral("a cell format among the style formats")));
                ++styleFormats;
            } else {
                if (style || readFormats.size() >= kMaxCellFormats)
                    return fail(XlsRecordFault(r, QStringLiteral("a style format among the cell formats")));
                // Of the 20 bytes only the font, the number format and the alignment are kept; the
                // writer sets the other fields itself.
                readFormats.append(QelXlsCellFormat{r.U16(0), r.U16(2), r.body[6]});
            }
            const int font = r.U16(0);
            // BIFF never uses font number 4, so numbers above it are one higher than the list
            // position: font 3 is entry 3, font 5 is entry 4 and needs at least five fonts.
            if (font == 4 || (font < 4 ? font : font - 1) >= readFonts.size())
                return fail(XlsRecordFault(r, QStringLiteral("a format naming font %1, which is missing").arg(font)));
            // Numbers from 164 up belong to formats defined by the workbook in records of their
            // own, which this loop refuses.
            if (r.U16(2) > 163)
                return fail(XlsRecordFault(r, QStringLiteral("a number format this reader does not take")));
            break;
        }
        case QelXlsBiff::kBoundSheet: {
            // Bytes 4 and 5 must be 0, the values the writer gives a visible worksheet. Hidden
            // sheets and other kinds, such as charts, are refused.
            if (entries.size() >= kMaxSheets || r.length < 8 || r.body[4] != 0 || r.body[5] != 0)
                return fail(XlsRecordFault(r, QStringLiteral("a sheet entry this reader does not take")));
            SheetEntry entry{r.U32(0), QString()};
            int offset = 6;
            if (!XlsReadShortString(r, &offset, &entry.name) || offset != r.length)
                return fail(XlsRecordFault(r, QStringLiteral("a sheet name that does not fit its record")));
            entries.append(entry);
            break;
        }
        case QelXlsBiff::kSst: {
            if (haveStrings)
                return fail(XlsRecordFault(r, QStringLiteral("a second string table")));
            QVector<XlsBiffRecord> parts{r};
            // Gathers the CONTINUE records directly behind the table, since a string may run from
            // one into the next. A CONTINUE anywhere else falls to the default case.
            while (in.PeekType() == QelXlsBiff::kContinue) {
                XlsBiffRecord c;
                if (!in.Next(&c, fault))
                    return false;
                parts.append(c);
            }
            if (!XlsReadSharedStrings(parts, &strings, fault))
                return false;
            haveStrings = true;
            break;
        }
        default:
            return fail(XlsRecordFault(r, QStringLiteral("a record this reader does not take")));
        }
    }
    if (readFonts.isEmpty() || styleFormats != kFirstCellFormat || readFormats.isEmpty())
        return fail(QStringLiteral("the workbook lacks its fonts or formats"));
    if (entries.isEmpty())
        return fail(QStringLiteral("the workbook has no sheet"));
    // Position just behind the globals' EOF, the lowest offset a sheet may have.
    const qint64 globalsEnd = in.Position();

    // The sheets, each from its recorded offset; renaming checks each name.
    QelXlsWorkbook read;
    // The formats go in before the sheets are read, because each cell's format is looked up in
    // read and not in this workbook.
    read.fonts = readFonts;
    read.cellFormats = readFormats;
    // All sheets exist under numbered placeholders before the first is renamed. The leading
    // control character keeps these apart from ordinary sheet names.
    for (int s = 0; s < entries.size(); ++s)
        read.sheets.emplace_back(new QelXlsSheet(QStringLiteral("\x01%1").arg(s)));
    for (int s = 0; s < entries.size(); ++s) {
        const QString where = QStringLiteral("sheet %1: ").arg(s);
        if (!read.RenameSheet(s, entries[s].name))
            return fail(where + QStringLiteral("a sheet name that is empty, too long, not allowed or taken twice"));
        // Each sheet is found by its offset and not by following the one before it. The lower
        // bound keeps an offset from pointing back into the globals.
        if (qint64(entries[s].offset) < globalsEnd || !in.Seek(entries[s].offset))
            return fail(where + QStringLiteral("an offset outside the sheets' part of the stream"));
        if (!in.Next(&r, fault))
            return fail(where + *fault);
        if (!XlsCheckBof(r, QelXlsBiff::kSheetKind))
            return fail(where + QStringLiteral("no worksheet starts at its offset"));
        QelXlsSheet *sheet = read.sheets[size_t(s)].get();
        for (;;) {
            if (!in.Next(&r, fault))
                return fail(where + *fault);
            if (r.type == QelXlsBiff::kEof)
                break;
            switch (r.type) {
            // Only the size is tested here; the writer works the extent out again from the cells.
            case QelXlsBiff::kDimensions:
                if (r.length != 14)
                    return fail(where + XlsRecordFault(r, QStringLiteral("dimensions of the wrong size")));
                break;
            case QelXlsBiff::kWindow2:
                if (r.length != 18)
                    return fail(where + XlsRecordFault(r, QStringLiteral("a window record of the wrong size")));
                break;
            case QelXlsBiff::kLabelSst:
            case QelXlsBiff::kNumber:
            case QelXlsBiff::kRk:
            case QelXlsBiff::kBlank: {
                // Body sizes: row, column and format take 6 bytes, then a double adds 8, a string
                // index or compact number adds 4, and a blank cell adds nothing.
                const int expected = r.type == QelXlsBiff::kNumber ? 14 : r.type == QelXlsBiff::kBlank ? 6 : 10;
                if (r.length != expected)
                    return fail(where + XlsRecordFault(r, QStringLiteral("a cell of the wrong size")));
                const int row = r.U16(0);
                const int column = r.U16(2);
                const int format = r.U16(4);
                // The lookup must come before Cell below: a cell already there means the position
                // was given twice, and the later record would overwrite the earlier one.
                if (column >= QelXlsSheet::kMaxColumns || sheet->FindCell(row, column))
                    return fail(where + XlsRecordFault(r, QStringLiteral("a cell outside the sheet or given twice")));
                if (!read.CellFormat(format))
                    return fail(where + XlsRecordFault(r, QStringLiteral("a cell naming a missing format")));
                QelXlsCell *cell = sheet->Cell(row, column);
                cell->SetFormat(format);
                if (r.type == QelXlsBiff::kLabelSst) {
                    const quint32 index = r.U32(6);
                    if (index >= quint32(strings.size()))
                        return fail(where + XlsRecordFault(r, QStringLiteral("a text cell naming a missing string")));
                    cell->SetText(strings[int(index)]);
                } else if (r.type == QelXlsBiff::kNumber) {
                    cell->SetDouble(r.F64(6));
                } else if (r.type == QelXlsBiff::kRk) {
                    const quint32 rk = r.U32(6);
                    // Bit 1 marks a whole number in the upper 30 bits and bit 0 a division by 100.
                    // With only bit 1 set the value stays an integer: 22 is binary 10110, and
                    // shifted right by two gives 5. The signed shift keeps negative values, so
                    // 0xFFFFFFFE gives -1.
                    if ((rk & 0x3u) == 0x2u) {
                        cell->SetInteger(qint32(rk) >> 2);
                    } else {
                        double value;
                        // The other three forms become doubles. With both bits set, 49383 holds
                        // 12345 and gives 123.45. With bit 1 clear, the upper 30 bits are the top
                        // of a double whose remaining bits are zero: 0x3FF00000 gives 1.0 and
                        // 0x3FF00001 gives 0.01.
                        if (rk & 0x2u) {
                            value = double(qint32(rk) >> 2);
                        } else {
                            const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
                            std::memcpy(&value, &bits, sizeof value);
                        }
                        cell->SetDouble((rk & 0x1u) ? value / 100.0 : value);
                    }
                }
                break;
            }
            case QelXlsBiff::kMergedCells: {
                // The count has to match the length exactly, which keeps the loop's offsets inside
                // the body: 3 ranges need 26 bytes.
                if (r.length < 2 || r.length != 2 + 8 * r.U16(0))
                    return fail(where + XlsRecordFault(r, QStringLiteral("merged ranges of the wrong size")));
                for (int m = 0; m < r.U16(0); ++m) {
                    const int rowFirst = r.U16(2 + 8 * m);
                    const int rowLast = r.U16(4 + 8 * m);
                    const int columnFirst = r.U16(6 + 8 * m);
                    const int columnLast = r.U16(8 + 8 * m);
                    // The order of the bounds is tested first, so MergeCells gets sizes of at
                    // least 1. Both ends are inclusive: rows 2 to 4 make 3 rows.
                    if (rowLast < rowFirst || columnLast < columnFirst
                        || !sheet->MergeCells(rowFirst, columnFirst, rowLast - rowFirst + 1,
                                              columnLast - columnFirst + 1))
                        return fail(where + XlsRecordFault(r, QStringLiteral("a merged range that is not allowed")));
                }
                break;
            }
            default:
                return fail(where + XlsRecordFault(r, QStringLiteral("a record this reader does not take")));
            }
        }
    }
    // Nothing can fail from here on. The former sheets move into read and go when it is destroyed
    // on return.
    sheets.swap(read.sheets);
    fonts = readFonts;
    cellFormats = readFormats;
    return true;
}
