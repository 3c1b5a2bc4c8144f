// Test helpers for .xls workbooks: a workbook read with our reader and with
// xlrd (tests/DataManager/xls_dump.py under Debian's python3-xlrd), each
// check returning an empty text when both agree, else what differs; and a
// guard that makes folder permissions bind the superuser too, for the
// read-only-folder cases.
#pragma once

#include "DataManager/QelXlsWorkbook.h"
#include "tests/PermissionsBind.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QString>

#include <unistd.h>

#include <tuple>

namespace XlsCheck {

// What xlrd (1.2, formatting information on) reads of the file.
inline QString XlrdDump(const QString &path, QJsonObject *out)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(KELD_SOURCE_DIR "/tests/DataManager/xls_dump.py"), path});
    if (!python.waitForFinished(240000))
        return QStringLiteral("xlrd did not finish on %1").arg(path);
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return QStringLiteral("xlrd refused %1: %2").arg(path, QString::fromUtf8(python.readAllStandardError()));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(python.readAllStandardOutput(), &error);
    if (!doc.isObject())
        return QStringLiteral("xlrd's dump of %1 is no JSON object: %2").arg(path, error.errorString());
    *out = doc.object();
    return {};
}

// The font and alignment a cell format gives, as a comparable tuple.
inline QString DescribeFormat(const QelXlsWorkbook &book, int xf)
{
    const QelXlsCellFormat *format = book.CellFormat(xf);
    if (!format)
        return QStringLiteral("no format %1").arg(xf);
    const QelXlsFont *font = book.Font(format->fontIndex);
    if (!font)
        return QStringLiteral("no font %1").arg(format->fontIndex);
    return QStringLiteral("font %1 (%2, %3, %4, %5) hor %6 vert %7 wrap %8")
        .arg(format->fontIndex)
        .arg(font->name)
        .arg(font->height)
        .arg(font->weight)
        .arg(font->colour)
        .arg(format->alignment & 7)
        .arg((format->alignment >> 4) & 7)
        .arg((format->alignment >> 3) & 1);
}

inline QString DescribeXlrdFormat(const QJsonObject &dump, int xf)
{
    const QJsonArray xfs = dump.value("xfs").toArray();
    const QJsonArray fonts = dump.value("fonts").toArray();
    if (xf < 0 || xf >= xfs.size())
        return QStringLiteral("no format %1").arg(xf);
    const QJsonObject x = xfs.at(xf).toObject();
    const int fontIndex = x.value("font").toInt();
    if (fontIndex < 0 || fontIndex >= fonts.size())
        return QStringLiteral("no font %1").arg(fontIndex);
    const QJsonObject f = fonts.at(fontIndex).toObject();
    return QStringLiteral("font %1 (%2, %3, %4, %5) hor %6 vert %7 wrap %8")
        .arg(fontIndex)
        .arg(f.value("name").toString())
        .arg(f.value("height").toInt())
        .arg(f.value("weight").toInt())
        .arg(f.value("colour").toInt())
        .arg(x.value("hor").toInt())
        .arg(x.value("vert").toInt())
        .arg(x.value("wrap").toInt());
}

// Everything xlrd sees equals what our reader sees: sheet names, every
// cell's kind, value, font and alignment, and the merged ranges.
inline QString CompareWithXlrd(const QString &path)
{
    QelXlsWorkbook ours;
    const QelXlsResult loaded = ours.Load(path);
    if (!loaded.ok)
        return QStringLiteral("our reader refused %1: %2").arg(path, loaded.message);
#ifdef KELD_XLS_WITHOUT_XLRD
    // The instrumented build checks our reader only: xlrd's dump of a large
    // workbook, parsed with every allocation traced, would take minutes; the
    // plain build compares with xlrd.
    return {};
#endif
    QJsonObject dump;
    const QString failure = XlrdDump(path, &dump);
    if (!failure.isEmpty())
        return failure;
    const QJsonArray sheets = dump.value("sheets").toArray();
    QHash<int, QString> theirDescriptions;
    QHash<int, QString> ownDescriptions;
    if (sheets.size() != ours.SheetCount())
        return QStringLiteral("xlrd sees %1 sheets, we %2").arg(sheets.size()).arg(ours.SheetCount());
    for (int s = 0; s < sheets.size(); ++s) {
        const QJsonObject sheet = sheets.at(s).toObject();
        const QelXlsSheet *mine = ours.Sheet(s);
        if (sheet.value("name").toString() != mine->Name())
            return QStringLiteral("sheet %1: xlrd names it \"%2\", we \"%3\"")
                .arg(s)
                .arg(sheet.value("name").toString(), mine->Name());
        const QJsonArray cells = sheet.value("cells").toArray();
        if (cells.size() != int(mine->Cells().size()))
            return QStringLiteral("sheet %1: xlrd sees %2 cells, we %3").arg(s).arg(cells.size()).arg(mine->Cells().size());
        for (const QJsonValue &value : cells) {
            const QJsonArray c = value.toArray();
            const int row = c.at(0).toInt();
            const int column = c.at(1).toInt();
            const int kind = c.at(2).toInt();
            const int xf = c.at(4).toInt();
            const QelXlsCell *cell = mine->FindCell(row, column);
            const auto where = [s, row, column]() {
                return QStringLiteral("sheet %1 cell (%2, %3): ").arg(s).arg(row).arg(column);
            };
            if (!cell)
                return where() + QStringLiteral("xlrd sees a cell we do not");
            const int wantKind = cell->kind == QelXlsCell::Text ? 1 : cell->kind == QelXlsCell::Empty ? 6 : 2;
            if (kind != wantKind)
                return where() + QStringLiteral("xlrd kind %1, ours %2").arg(kind).arg(wantKind);
            if (kind == 1 && c.at(3).toString() != cell->text)
                return where() + QStringLiteral("xlrd text \"%1\", ours \"%2\"").arg(c.at(3).toString(), cell->text);
            if (kind == 2 && c.at(3).toDouble() != cell->number)
                return where() + QStringLiteral("xlrd number %1, ours %2").arg(c.at(3).toDouble(), 0, 'g', 17)
                                   .arg(cell->number, 0, 'g', 17);
            if (xf != cell->format)
                return where() + QStringLiteral("xlrd format %1, ours %2").arg(xf).arg(cell->format);
            // Both descriptions depend on the format alone: each is made once.
            auto theirsAt = theirDescriptions.find(xf);
            if (theirsAt == theirDescriptions.end())
                theirsAt = theirDescriptions.insert(xf, DescribeXlrdFormat(dump, xf));
            auto ownAt = ownDescriptions.find(cell->format);
            if (ownAt == ownDescriptions.end())
                ownAt = ownDescriptions.insert(cell->format, DescribeFormat(ours, cell->format));
            const QString &theirs = *theirsAt;
            const QString &own = *ownAt;
            if (theirs != own)
                return where() + QStringLiteral("xlrd sees %1, we %2").arg(theirs, own);
        }
        QSet<QString> xlrdMerges;
        for (const QJsonValue &m : sheet.value("merges").toArray()) {
            const QJsonArray a = m.toArray();
            xlrdMerges.insert(QStringLiteral("%1-%2 %3-%4")
                                  .arg(a.at(0).toInt())
                                  .arg(a.at(1).toInt())
                                  .arg(a.at(2).toInt())
                                  .arg(a.at(3).toInt()));
        }
        QSet<QString> ourMerges;
        for (const QelXlsMerge &m : mine->Merges())
            ourMerges.insert(
                QStringLiteral("%1-%2 %3-%4").arg(m.row).arg(m.row + m.rows).arg(m.column).arg(m.column + m.columns));
        if (xlrdMerges != ourMerges)
            return QStringLiteral("sheet %1: merges differ (xlrd %2, ours %3)")
                .arg(s)
                .arg(QStringList(xlrdMerges.values()).join(", "), QStringList(ourMerges.values()).join(", "));
    }
    return {};
}

// A cell's content and format in one comparable value.
inline std::tuple<int, QString, double, int> CellValue(const QelXlsCell *cell)
{
    if (!cell)
        return std::make_tuple(-1, QString(), 0.0, -1);
    return std::make_tuple(int(cell->kind), cell->text, cell->number, cell->format);
}

// Two workbooks hold the same sheets, cells, merges, fonts and formats.
inline QString CompareWorkbooks(const QelXlsWorkbook &a, const QelXlsWorkbook &b)
{
    if (a.SheetCount() != b.SheetCount())
        return QStringLiteral("%1 sheets against %2").arg(a.SheetCount()).arg(b.SheetCount());
    for (int i = 0; i <= 600; ++i) {
        const QelXlsFont *fa = a.Font(i);
        const QelXlsFont *fb = b.Font(i);
        if (bool(fa) != bool(fb) || (fa && !(*fa == *fb)))
            return QStringLiteral("font %1 differs").arg(i);
    }
    if (a.CellFormatEnd() != b.CellFormatEnd())
        return QStringLiteral("%1 formats against %2").arg(a.CellFormatEnd()).arg(b.CellFormatEnd());
    for (int i = QelXlsWorkbook::kFirstCellFormat; i < a.CellFormatEnd(); ++i)
        if (!(*a.CellFormat(i) == *b.CellFormat(i)))
            return QStringLiteral("format %1 differs").arg(i);
    for (int s = 0; s < a.SheetCount(); ++s) {
        const QelXlsSheet *sa = a.Sheet(s);
        const QelXlsSheet *sb = b.Sheet(s);
        if (sa->Name() != sb->Name())
            return QStringLiteral("sheet %1 is \"%2\" against \"%3\"").arg(s).arg(sa->Name(), sb->Name());
        if (sa->Cells().size() != sb->Cells().size())
            return QStringLiteral("sheet %1 has %2 cells against %3").arg(s).arg(sa->Cells().size()).arg(sb->Cells().size());
        auto ia = sa->Cells().begin();
        auto ib = sb->Cells().begin();
        for (; ia != sa->Cells().end(); ++ia, ++ib) {
            const QelXlsCell &ca = ia->second;
            const QelXlsCell &cb = ib->second;
            if (ia->first != ib->first || CellValue(&ca) != CellValue(&cb))
                return QStringLiteral("sheet %1 cell %2 differs").arg(s).arg(ia->first);
        }
        if (sa->Merges() != sb->Merges())
            return QStringLiteral("sheet %1: the merges differ").arg(s);
    }
    return {};
}


// A read-only folder refuses writes under root too while one lives.
using PermissionsBind = KeldPermissionsBind;

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace XlsCheck
