// The .xls workbook kit: workbooks written, read back by our reader and by
// xlrd (same sheets, cells, merges, fonts and alignment); the layout rules
// the format is strict about (font index 4 unused, style formats first,
// record bodies within 8,224 bytes, shared strings continued with their flag
// byte, dimensions, padded small streams, sector tables marked as such, a
// table beyond the header's 109 sectors); the limits of the in-memory model;
// and refusals: truncated, foreign and damaged files are refused whole,
// naming the file, and a failed write keeps the old file.
#include "XlsCheck.h"

#include "DataManager/QelXlsCompoundFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

namespace {

using Builder = std::function<void(QelXlsWorkbook &)>;

// The records of a workbook stream: (type, offset of the body, length).
struct StreamRecord
{
    // Read little-endian from the first two bytes of a record's four-byte header; the length comes
    // from the next two.
    quint16 type;
    // Counted from the start of the stream, even when the walk began at a sheet, so it indexes the
    // stream directly. In the built files, whose stream starts at sector 0, adding 512 gives the
    // file offset.
    int body;
    int length;
};

// Walks record headers from the given offset, which must be the start of a record. The walk ends
// after an end-of-file record, at a zero header, or when fewer than four bytes are left.
QVector<StreamRecord> StreamRecords(const QByteArray &stream, int from)
{
    QVector<StreamRecord> out;
    int at = from;
    while (at + 4 <= stream.size()) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        const int length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (type == 0 && length == 0)
            break; // padding
        out.append({type, at + 4, length});
        at += 4 + length;
        // The end-of-file record is kept in the list and closes one substream only. A walk from 0
        // therefore yields the workbook globals, and each sheet needs its own walk from its own
        // offset.
        if (type == 0x000A)
            break;
    }
    return out;
}

// Cycles through 50 consecutive code units starting at base, so the base decides the stored width:
// 'A' gives A to r, 0x4E00 gives U+4E00 to U+4E31, and 0xE0 gives U+00E0 to U+0111.
QString LongText(int length, ushort base)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(QChar(ushort(base + i % 50)));
    return text;
}

} // namespace

// Lets QTest keep a Builder in a data column and QFETCH take it out again. It has to stand at
// global scope, outside the unnamed namespace, and before the first use.
Q_DECLARE_METATYPE(Builder)

class TstXlsWorkbook : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // All tests share the one temporary folder, so each must use file names of its own.
    QString Path(const QString &name) const { return dir.filePath(name); }

private slots:
    // Each row is a function that fills the one-sheet workbook roundTrip hands it. A QVERIFY that
    // fails inside a lambda leaves only the lambda; the failure is recorded, but roundTrip goes
    // on.
    void roundTrip_data()
    {
        QTest::addColumn<Builder>("build");
        QTest::newRow("empty sheet") << Builder([](QelXlsWorkbook &) {});
        QTest::newRow("kinds and formats") << Builder([](QelXlsWorkbook &b) {
            QelXlsFont bold;
            bold.weight = 1;
            const int font = b.FontIndex(bold);
            const int centred = b.CellFormatIndex({font, 0, 0x02});
            const int title = b.CellFormatIndex({0, 0, 0x1a});
            QelXlsSheet *s = b.Sheet(0);
            s->Cell(0, 0)->SetText("Text");
            s->Cell(0, 0)->SetFormat(centred);
            s->Cell(0, 1)->SetInteger(-42);
            // The float widens to about 0.10000000149, not 0.1, so the value needs more digits
            // than a short decimal.
            s->Cell(0, 2)->SetDouble(0.1f);
            // -536870912 is the lowest value that still comes back as an integer; see
            // integersKeepTheirKindWithin30Bits.
            s->Cell(0, 3)->SetInteger(-(1 << 29));
            s->Cell(2, 5)->SetFormat(title);    // format only
            s->Cell(3, 255)->SetDouble(-1e300);
            // The arguments are row, column, row count and column count: this merges row 5,
            // columns 2 to 35. The next merge takes rows 6 to 8, columns 0 and 1, so the two do
            // not overlap.
            QVERIFY(s->MergeCells(5, 2, 1, 34));
            QVERIFY(s->MergeCells(6, 0, 3, 2));
        });
        QTest::newRow("non-ASCII names and texts") << Builder([](QelXlsWorkbook &b) {
            QVERIFY(b.RenameSheet(0, QStringLiteral("Übersicht – 扬声器")));
            // Every character here is below U+0100, while the next text has characters above it,
            // so both the 8-bit and the 16-bit string forms are exercised.
            b.Sheet(0)->Cell(0, 0)->SetText(QStringLiteral("Bühne Süd"));
            b.Sheet(0)->Cell(1, 0)->SetText(QStringLiteral("主扩声 ✓"));
            b.Sheet(0)->Cell(2, 0)->SetText(QString());
            QelXlsFont font;
            font.name = QStringLiteral("Schrift ß");
            b.Sheet(0)->Cell(3, 0)->SetFormat(b.CellFormatIndex({b.FontIndex(font), 0, 0x20}));
        });
        // The 3000 short strings differ from each other, so sharing cannot shrink them. At 10
        // characters plus a 3-byte header each they take 39,000 bytes, which puts record
        // boundaries among short strings as well as inside the long ones.
        QTest::newRow("strings over continued records") << Builder([](QelXlsWorkbook &b) {
            QelXlsSheet *s = b.Sheet(0);
            for (int i = 0; i < 3000; ++i)
                s->Cell(i, 0)->SetText(QStringLiteral("name %1").arg(i, 5, 10, QLatin1Char('0')));
            // 20,000 characters of 16 bits are 40,000 bytes, far more than one record body of
            // 8,224 can hold.
            s->Cell(0, 1)->SetText(LongText(20000, 0x4E00)); // wide, over three records
            s->Cell(1, 1)->SetText(LongText(17000, 'A'));    // narrow, over three records
            s->Cell(2, 1)->SetText(LongText(9000, 0xE0));    // narrow with Latin-1 letters
        });
        QTest::newRow("every row, several sheets") << Builder([](QelXlsWorkbook &b) {
            // Replaces the single sheet roundTrip made, so the builder can use sheets 0 to 2.
            b.New(3);
            QVERIFY(b.RenameSheet(2, "Last"));
            for (int r = 0; r < QelXlsSheet::kMaxRows; ++r) {
                b.Sheet(1)->Cell(r, 0)->SetInteger(r);
                // Even rows give whole numbers that were set as doubles, odd rows give halves.
                b.Sheet(1)->Cell(r, 1)->SetDouble(r * 0.5);
            }
            // The only cell of this sheet is the last one possible. Its exclusive row bound is
            // 65536, which no longer fits in 16 bits.
            b.Sheet(2)->Cell(65535, 255)->SetText("corner");
        });
        QTest::newRow("many merges") << Builder([](QelXlsWorkbook &b) {
            // A merged range takes 8 bytes, so 2100 of them need 16,800 bytes and cannot fit in
            // one record of 8,224.
            for (int i = 0; i < 2100; ++i)
                QVERIFY(b.Sheet(0)->MergeCells(i, 0, 1, 2));
        });
    }
    // Saves the built workbook, loads it into a second one and compares the two models, then lets
    // xlrd judge the same file on disk. The second check catches mistakes that our writer and
    // reader might share.
    void roundTrip()
    {
        QFETCH(Builder, build);
        QelXlsWorkbook book;
        // Must come before build, because the builders use sheet 0 at once.
        book.New(1);
        build(book);
        const QString path = Path(QStringLiteral("round-%1.xls").arg(QTest::currentDataTag()).replace(' ', '-'));
        const QelXlsResult saved = book.SaveAs(path);
        QVERIFY2(saved.ok, qPrintable(saved.message));
        QCOMPARE(book.FilePath(), path);
        QelXlsWorkbook back;
        const QelXlsResult loaded = back.Load(path);
        QVERIFY2(loaded.ok, qPrintable(loaded.message));
        QString diff = XlsCheck::CompareWorkbooks(book, back);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        diff = XlsCheck::CompareWithXlrd(path);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // Written again unchanged, the bytes are the same.
        QCOMPARE(back.ToBytes(), book.ToBytes());
    }

    // The compact number form holds a signed 30-bit integer, from -536870912 to 536870911. One
    // above the top, 1 << 29, keeps its value but comes back as a double.
    void integersKeepTheirKindWithin30Bits()
    {
        QelXlsWorkbook book;
        book.New(1);
        book.Sheet(0)->Cell(0, 0)->SetInteger((1 << 29) - 1);
        book.Sheet(0)->Cell(0, 1)->SetInteger(-(1 << 29));
        book.Sheet(0)->Cell(0, 2)->SetInteger(1 << 29);
        QelXlsWorkbook back;
        QString fault;
        QVERIFY2(back.FromBytes(book.ToBytes(), &fault), qPrintable(fault));
        QCOMPARE(back.Sheet(0)->FindCell(0, 0)->kind, QelXlsCell::Integer);
        QCOMPARE(back.Sheet(0)->FindCell(0, 1)->kind, QelXlsCell::Integer);
        QCOMPARE(back.Sheet(0)->FindCell(0, 1)->number, double(-(1 << 29)));
        QCOMPARE(back.Sheet(0)->FindCell(0, 2)->kind, QelXlsCell::Double);
        QCOMPARE(back.Sheet(0)->FindCell(0, 2)->number, double(1 << 29));
    }

    // Checks the raw records of the written stream rather than reading it back, since a reader of
    // our own could accept a layout that other programs refuse.
    void layoutRules()
    {
        QelXlsWorkbook book;
        book.New(2);
        // Fonts 0 to 3 are the defaults; the next one is 5, never 4.
        QelXlsFont a;
        a.weight = 1;
        QelXlsFont b;
        b.height = 300;
        QCOMPARE(book.FontIndex(QelXlsFont()), 0);
        QCOMPARE(book.FontIndex(a), 5);
        QCOMPARE(book.FontIndex(b), 6);
        // Asking again for an equal font returns the index it already has; nothing is added.
        QCOMPARE(book.FontIndex(a), 5);
        QVERIFY(!book.Font(4));
        // Formats 0 to 14 are style formats and 15 is the default cell format, so the first new
        // one is 16. Asking twice must not add a second.
        QCOMPARE(book.CellFormatIndex({5, 0, 0x02}), 16);
        QCOMPARE(book.CellFormatIndex({5, 0, 0x02}), 16);
        QCOMPARE(book.CellFormatIndex(QelXlsCellFormat()), 15);
        // A format may name only a font that exists: 4 is the gap in the numbering, and 7 is one
        // past the last font added. Both give -1.
        QCOMPARE(book.CellFormatIndex({4, 0, 0x20}), -1);
        QCOMPARE(book.CellFormatIndex({7, 0, 0x20}), -1);
        // Being the first string in the workbook and 40,000 bytes long, it is sure to be split by
        // the first continuation record, which the flag byte check below relies on.
        book.Sheet(1)->Cell(0, 0)->SetText(LongText(20000, 0x400));
        for (int i = 1; i < 4000; ++i)
            book.Sheet(1)->Cell(i, 0)->SetText(QString::number(i));
        // Column 7 is the rightmost one used, so the exclusive column bound becomes 8. The cell in
        // column 2 on the next line must not lower it.
        book.Sheet(1)->Cell(3, 7)->SetInteger(1);
        book.Sheet(1)->Cell(9, 2)->SetInteger(1);

        QByteArray stream;
        QString fault;
        QVERIFY2(QelXlsCompoundFile::ExtractWorkbook(book.ToBytes(), &stream, &fault), qPrintable(fault));
        const QVector<StreamRecord> globals = StreamRecords(stream, 0);
        int xfs = 0;
        int fontRecords = 0;
        int continues = 0;
        QVector<quint32> sheetOffsets;
        for (int i = 0; i < globals.size(); ++i) {
            const StreamRecord &r = globals[i];
            QVERIFY(r.length <= 8224);
            if (r.type == 0x0031)
                ++fontRecords;
            if (r.type == 0x00E0) {
                // Bytes 4 and 5 of a format record hold its flags, and bit 0x0004 marks a style
                // format. At this point xfs is the index of the current record, so exactly the
                // first 15 must carry the bit.
                const bool style = qFromLittleEndian<quint16>(stream.constData() + r.body + 4) & 0x0004;
                QCOMPARE(style, xfs < 15);
                ++xfs;
            }
            // The body of a sheet's entry in the globals begins with the 32-bit stream offset of
            // that sheet's first record.
            if (r.type == 0x0085)
                sheetOffsets.append(qFromLittleEndian<quint32>(stream.constData() + r.body));
            if (r.type == 0x003C) {
                // The long wide string is split here: the record carries its
                // flag byte (wide: 1) first.
                if (continues++ == 0)
                    QCOMPARE(quint8(stream.at(r.body)), quint8(1));
            }
        }
        // Four default fonts and the two added ones. Index 4 gets no record, so the sixth record
        // is font 6.
        QCOMPARE(fontRecords, 6);
        // 15 style formats, the default cell format 15 and the added format 16.
        QCOMPARE(xfs, 17);
        QVERIFY(continues >= 2);
        QCOMPARE(sheetOffsets.size(), 2);
        // Each sheet offset points at a worksheet's BOF; DIMENSIONS follows
        // with rows 0..4000 and columns 0..8 on the second sheet.
        for (int s = 0; s < 2; ++s) {
            const QVector<StreamRecord> records = StreamRecords(stream, int(sheetOffsets[s]));
            QCOMPARE(records.at(0).type, quint16(0x0809));
            // The second field of the BOF body tells the kind of substream; 0x0010 is a worksheet.
            QCOMPARE(qFromLittleEndian<quint16>(stream.constData() + records.at(0).body + 2), quint16(0x0010));
            QCOMPARE(records.at(1).type, quint16(0x0200));
            const char *d = stream.constData() + records.at(1).body;
            QCOMPARE(qFromLittleEndian<quint32>(d), 0u);
            // The upper bounds are one past the last cell used: row 3999 gives 4000 and column 7
            // gives 8. The first sheet has no cells, so all its bounds are 0.
            QCOMPARE(qFromLittleEndian<quint32>(d + 4), s == 0 ? 0u : 4000u);
            QCOMPARE(qFromLittleEndian<quint16>(d + 8), quint16(0));
            QCOMPARE(qFromLittleEndian<quint16>(d + 10), quint16(s == 0 ? 0 : 8));
        }
    }

    void smallStreamsArePaddedAndLargeOnesGetAnExtendedTable()
    {
        QelXlsWorkbook small;
        small.New(1);
        const QByteArray smallFile = small.ToBytes();
        QByteArray stream;
        QString fault;
        QVERIFY(QelXlsCompoundFile::ExtractWorkbook(smallFile, &stream, &fault));
        // The compound file format keeps streams below 4096 bytes in a separate small-sector area.
        // Padding to exactly 4096 keeps the workbook in ordinary sectors.
        QCOMPARE(stream.size(), 4096);
        // The header, then 8 sectors for the stream, one for the directory and one for the sector
        // table: 5632 bytes.
        QCOMPARE(smallFile.size(), 512 + 512 * (8 + 1 + 1));

        // About 9.5 MB of numbers need more sector-table sectors than the
        // header lists: the extended table carries the rest.
        QelXlsWorkbook large;
        large.New(1);
        // 524,288 numbers at 18 bytes a record are about 9.4 MB, or 18,432 sectors. One table
        // sector describes 128 sectors, so at least 144 are needed, above the 109 the header can
        // list.
        for (int r = 0; r < 65536; ++r)
            for (int c = 0; c < 8; ++c)
                large.Sheet(0)->Cell(r, c)->SetDouble(r + c / 8.0);
        const QByteArray largeFile = large.ToBytes();
        // Header offset 44 holds the number of sector-table sectors, and offset 72 the number of
        // extended-table sectors.
        QVERIFY(qFromLittleEndian<quint32>(largeFile.constData() + 44) > 109);
        QVERIFY(qFromLittleEndian<quint32>(largeFile.constData() + 72) >= 1);
        const QString path = Path("large.xls");
        QVERIFY(large.SaveAs(path).ok);
        const QString diff = XlsCheck::CompareWithXlrd(path);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void modelLimits()
    {
        QelXlsWorkbook book;
        QCOMPARE(book.SheetCount(), 0);
        QString fault;
        // A workbook without sheets cannot be written: the result is empty and the reason goes
        // into fault.
        QVERIFY(book.ToBytes(&fault).isEmpty());
        QVERIFY(!fault.isEmpty());
        // A count of 0 still gives one sheet.
        book.New(0);
        QCOMPARE(book.SheetCount(), 1);
        book.New(2);
        QCOMPARE(book.Sheet(1)->Name(), QStringLiteral("Sheet2"));
        QVERIFY(!book.Sheet(2));
        QVERIFY(!book.Sheet(-1));
        QVERIFY(!book.Sheet(0)->Cell(65536, 0));
        QVERIFY(!book.Sheet(0)->Cell(0, 256));
        QVERIFY(!book.Sheet(0)->Cell(-1, 0));
        // Cell creates the cell when it is absent and gives null only outside the grid. FindCell,
        // on the next line, only looks and gives null for a cell never made.
        QVERIFY(book.Sheet(0)->Cell(65535, 255));
        QVERIFY(!book.Sheet(0)->FindCell(1, 1));
        // A merge of a single cell is refused. The next two run off the sheet: row 65535 with 2
        // rows, and column 250 with 7 columns, which would end at column 256.
        QVERIFY(!book.Sheet(0)->MergeCells(0, 0, 1, 1));
        QVERIFY(!book.Sheet(0)->MergeCells(65535, 0, 2, 1));
        QVERIFY(!book.Sheet(0)->MergeCells(0, 250, 1, 7));
        QVERIFY(book.Sheet(0)->MergeCells(0, 0, 1, 4));
        // Shares cell (0, 3) with the merge above, which covers columns 0 to 3. The next one
        // starts at column 4 and only touches it, which is allowed.
        QVERIFY(!book.Sheet(0)->MergeCells(0, 3, 2, 2));
        QVERIFY(book.Sheet(0)->MergeCells(0, 4, 2, 2));
        // A cell naming a format the workbook lacks is not written.
        book.Sheet(1)->Cell(0, 0)->SetFormat(99);
        // The unknown index comes to light when the workbook is written, and the message has to
        // name it.
        QVERIFY(book.ToBytes(&fault).isEmpty());
        QVERIFY2(fault.contains("99"), qPrintable(fault));
    }

    // Here taken means that the rename is accepted, not that the name is already in use.
    void renameRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("plain") << "KELD Rigging Report(Old)" << true;
        QTest::newRow("31 characters") << QString(31, 'x') << true;
        QTest::newRow("32 characters") << QString(32, 'x') << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("colon") << "a:b" << false;
        QTest::newRow("bracket") << "a[1]" << false;
        QTest::newRow("slash") << "a/b" << false;
        // Names are compared without regard to case, so this clashes with the second sheet,
        // Sheet2. A sheet's own name is no clash, as the next row shows.
        QTest::newRow("other sheet's name, other case") << "SHEET2" << false;
        QTest::newRow("its own name") << "Sheet1" << true;
    }
    void renameRules()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QelXlsWorkbook book;
        book.New(2);
        QCOMPARE(book.RenameSheet(0, name), taken);
        // A refused name leaves the old one in place.
        QCOMPARE(book.Sheet(0)->Name(), taken ? name : QStringLiteral("Sheet1"));
        QVERIFY(!book.RenameSheet(2, "x"));
    }

    // Apart from the first two rows, each row is a copy of one good file with a single fault, so a
    // refusal can be traced to that fault.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QelXlsWorkbook book;
        book.New(2);
        book.Sheet(0)->Cell(0, 0)->SetText("text");
        book.Sheet(0)->Cell(1, 0)->SetDouble(2.5);
        QVERIFY(book.Sheet(0)->MergeCells(3, 0, 1, 3));
        const QByteArray good = book.ToBytes();
        QByteArray stream;
        QString fault;
        QVERIFY(QelXlsCompoundFile::ExtractWorkbook(good, &stream, &fault));
        // The stream starts at sector 0, right after the header.
        auto withStream = [&](int at, const QByteArray &patch) {
            QByteArray bytes = good;
            // Overwrites as many bytes as the patch has, so the file keeps its size and nothing
            // after the patch moves.
            bytes.replace(512 + at, patch.size(), patch);
            return bytes;
        };
        const QVector<StreamRecord> globals = StreamRecords(stream, 0);
        int sst = -1;
        int sheet = -1;
        for (const StreamRecord &r : globals) {
            if (r.type == 0x00FC)
                sst = r.body;
            // Keeps the offset of the first sheet only, the one that holds the cells.
            if (r.type == 0x0085 && sheet < 0)
                sheet = int(qFromLittleEndian<quint32>(stream.constData() + r.body));
        }
        // Stops before any row is built if a record was not found, since the offsets below would
        // then patch the wrong bytes.
        QVERIFY(sst > 0 && sheet > 0);
        QByteArray le(4, '\0');
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text file") << QByteArray("Loudspeaker;Model;Qty\n");
        QTest::newRow("cut after the header") << good.left(512);
        // This length is no whole number of sectors. The next row removes a full sector instead,
        // so the size alone looks regular.
        QTest::newRow("cut mid-sector") << good.left(good.size() - 100);
        QTest::newRow("cut a sector short") << good.left(good.size() - 512);
        QTest::newRow("no sector table") << [&] {
            QByteArray b = good;
            qToLittleEndian(quint32(0), b.data() + 44);
            return b;
        }();
        QTest::newRow("sector table not marked") << [&] {
            QByteArray b = good;
            const quint32 fatSector = qFromLittleEndian<quint32>(b.constData() + 76);
            // Sector n starts at 512 + 512 * n, and its table entry lies 4 * n bytes into the
            // table. The table sector has an entry for itself, which must carry a special mark;
            // 0xFFFFFFFF says the sector is free.
            qToLittleEndian(quint32(0xFFFFFFFF), b.data() + 512 + 512 * int(fatSector) + 4 * int(fatSector));
            return b;
        }();
        QTest::newRow("looping stream chain") << [&] {
            QByteArray b = good;
            const quint32 fatSector = qFromLittleEndian<quint32>(b.constData() + 76);
            // Entry 1 now names sector 0 as its successor, so the chain runs 0, 1, 0 and never
            // ends.
            qToLittleEndian(quint32(0), b.data() + 512 + 512 * int(fatSector) + 4);
            return b;
        }();
        QTest::newRow("other stream name") << [&] {
            QByteArray b = good;
            const quint32 dirSector = qFromLittleEndian<quint32>(b.constData() + 48);
            // Directory entries are 128 bytes long, and the second one, after the root, is the
            // stream. Changing the first letter of its name to lower case is enough for a refusal.
            b[512 + 512 * int(dirSector) + 128] = 'w';
            return b;
        }();
        // The version is the first field of the BOF body, and these bytes make it 0x0500 instead
        // of 0x0600. The explicit length is needed because the literal begins with a zero byte.
        QTest::newRow("not BIFF8") << withStream(4, QByteArray("\x00\x05", 2));
        QTest::newRow("unknown record") << withStream(sheet, QByteArray("\x99\x09", 2));
        QTest::newRow("string index out of range") << [&] {
            // The first text cell of sheet 0 follows BOF (20), DIMENSIONS
            // (18) and WINDOW2 (22): its string index is 10 bytes in.
            qToLittleEndian(quint32(7), le.data());
            // 60 bytes of earlier records, the 4-byte record header, then row, column and format
            // at 2 bytes each. The workbook has one text, so only index 0 is valid, not 7.
            return withStream(sheet + 20 + 18 + 22 + 4 + 6, le);
        }();
        QTest::newRow("string count beyond the table") << [&] {
            qToLittleEndian(quint32(100000), le.data());
            // The string table begins with two 32-bit counts, first all uses and then the distinct
            // strings. This patches the second.
            return withStream(sst + 4, le);
        }();
        QTest::newRow("sheet offset outside the stream") << [&] {
            QByteArray b = good;
            for (const StreamRecord &r : globals)
                if (r.type == 0x0085) {
                    // So close to the largest 32-bit signed integer that adding 16 would overflow
                    // it, so a bounds check has to hold without such a sum.
                    qToLittleEndian(quint32(0x7FFFFFF0), b.data() + 512 + r.body);
                    break;
                }
            return b;
        }();
        // Sets the length of the sheet's first record to 0x1FFF, or 8191. That is within the
        // record limit of 8,224, so only the check against the stream's end can refuse it.
        QTest::newRow("record running past the stream") << withStream(sheet + 2, QByteArray("\xFF\x1F", 2));
    }
    // Loads the bad file into a workbook that already has content, so Load may replace that
    // content only after the whole file has been accepted.
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        const QString path = Path(QStringLiteral("bad-%1.xls").arg(QTest::currentDataTag()).replace(' ', '-'));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QelXlsWorkbook book;
        book.New(1);
        book.Sheet(0)->Cell(0, 0)->SetText("kept");
        const QelXlsResult result = book.Load(path);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(path), qPrintable(result.message));
        // Nothing of the workbook changed.
        QCOMPARE(book.SheetCount(), 1);
        QCOMPARE(book.Sheet(0)->FindCell(0, 0)->text, QStringLiteral("kept"));
        QVERIFY(book.FilePath().isEmpty());
    }

    void missingFileAndSaveWithoutFile()
    {
        QelXlsWorkbook book;
        const QString path = Path("absent.xls");
        const QelXlsResult result = book.Load(path);
        QVERIFY(!result.ok);
        QVERIFY(result.message.contains(path));
        // Save needs a path from an earlier Load or SaveAs. It fails first without a sheet or a
        // path, then with a sheet but still no path.
        QVERIFY(!book.Save().ok);
        book.New(1);
        QVERIFY(!book.Save().ok);
    }

    void loadFillSave()
    {
        const QString path = Path("again.xls");
        QelXlsWorkbook first;
        first.New(2);
        first.Sheet(1)->Cell(0, 0)->SetText("first pass");
        QVERIFY(first.SaveAs(path).ok);
        QelXlsWorkbook second;
        QVERIFY(second.Load(path).ok);
        QCOMPARE(second.FilePath(), path);
        second.Sheet(0)->Cell(0, 0)->SetText("second pass");
        // Writes to the path that Load took over. The third workbook then shows that the new text
        // was saved and that the sheet left alone kept its own.
        QVERIFY(second.Save().ok);
        QelXlsWorkbook third;
        QVERIFY(third.Load(path).ok);
        QCOMPARE(third.Sheet(0)->FindCell(0, 0)->text, QStringLiteral("second pass"));
        QCOMPARE(third.Sheet(1)->FindCell(0, 0)->text, QStringLiteral("first pass"));
    }

    void failedWriteKeepsTheOldFile()
    {
        const QString folder = Path("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/book.xls";
        QelXlsWorkbook book;
        book.New(1);
        book.Sheet(0)->Cell(0, 0)->SetText("old");
        QVERIFY(book.SaveAs(path).ok);
        const QByteArray old = XlsCheck::FileBytes(path);
        book.Sheet(0)->Cell(0, 0)->SetText("new");
        // Takes away the right to create or rename entries in the folder, after the first save has
        // put the old file there. The file's own permissions stay as they were.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QelXlsResult result;
        {
            XlsCheck::PermissionsBind bind;
            if (!bind.Bound()) {
                // QSKIP returns at once, so the folder has to be made writable first, or the
                // temporary folder could not be cleaned up.
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                QSKIP("folder permissions cannot be made to bind the superuser here");
            }
            result = book.SaveAs(path);
        }
        // Done before the checks, because a failing QVERIFY returns and would leave the folder
        // locked.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(path), qPrintable(result.message));
        QCOMPARE(XlsCheck::FileBytes(path), old);
        // Hidden files are listed too, so a leftover temporary file would also fail the test.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"book.xls"});
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc output is included next
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstXlsWorkbook)
#include "tst_xls_workbook.moc"
