#include "DataManager/QelXlsWorkbook.h"

#include "Application/QelOutputFile.h"
#include "DataManager/QelXlsCompoundFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Files larger than this are not workbooks of ours (the largest we write is
// a few megabytes): refused before they are read into memory.
constexpr qint64 kXlsLargestFile = qint64(256) * 1024 * 1024;

} // namespace

bool QelXlsFont::operator==(const QelXlsFont &other) const
{
    return name == other.name && height == other.height && options == other.options && colour == other.colour
           && weight == other.weight && escapement == other.escapement && underline == other.underline
           && family == other.family && charset == other.charset;
}

QelXlsWorkbook::QelXlsWorkbook() = default;
QelXlsWorkbook::~QelXlsWorkbook() = default;

void QelXlsWorkbook::New(int sheetCount)
{
    if (sheetCount < 1 || sheetCount > kMaxSheets)
        sheetCount = 1;
    sheets.clear();
    for (int i = 0; i < sheetCount; ++i)
        sheets.emplace_back(new QelXlsSheet(QStringLiteral("Sheet%1").arg(i + 1)));
    fonts = QVector<QelXlsFont>(4, QelXlsFont());
    cellFormats = {QelXlsCellFormat()};
    filePath.clear();
}

QelXlsSheet *QelXlsWorkbook::Sheet(int index)
{
    return index >= 0 && index < SheetCount() ? sheets[size_t(index)].get() : nullptr;
}

const QelXlsSheet *QelXlsWorkbook::Sheet(int index) const
{
    return index >= 0 && index < SheetCount() ? sheets[size_t(index)].get() : nullptr;
}

bool QelXlsWorkbook::RenameSheet(int index, const QString &name)
{
    QelXlsSheet *sheet = Sheet(index);
    if (!sheet || name.isEmpty() || name.size() > kMaxSheetNameLength)
        return false;
    for (QChar c : name)
        if (QStringLiteral(":\\/?*[]").contains(c) || c.unicode() < 0x20)
            return false;
    for (int i = 0; i < SheetCount(); ++i)
        if (i != index && sheets[size_t(i)]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return false;
    sheet->SetName(name);
    return true;
}

int QelXlsWorkbook::FontIndex(const QelXlsFont &font)
{
    const int found = fonts.indexOf(font);
    const int entry = found >= 0 ? found : fonts.size();
    if (found < 0) {
        if (fonts.size() >= kMaxFonts || font.name.isEmpty() || font.name.size() > 255)
            return -1;
        fonts.append(font);
    }
    return entry < 4 ? entry : entry + 1;
}

const QelXlsFont *QelXlsWorkbook::Font(int index) const
{
    const int entry = index < 4 ? index : index - 1;
    if (index < 0 || index == 4 || entry >= fonts.size())
        return nullptr;
    return &fonts[entry];
}

int QelXlsWorkbook::CellFormatIndex(const QelXlsCellFormat &format)
{
    if (!Font(format.fontIndex) || format.numberFormat < 0 || format.numberFormat > 163)
        return -1;
    const int found = cellFormats.indexOf(format);
    if (found >= 0)
        return kFirstCellFormat + found;
    if (cellFormats.size() >= kMaxCellFormats)
        return -1;
    cellFormats.append(format);
    return kFirstCellFormat + cellFormats.size() - 1;
}

const QelXlsCellFormat *QelXlsWorkbook::CellFormat(int index) const
{
    const int entry = index - kFirstCellFormat;
    return entry >= 0 && entry < cellFormats.size() ? &cellFormats[entry] : nullptr;
}

QByteArray QelXlsWorkbook::ToBytes(QString *fault) const
{
    const QByteArray stream = WorkbookStream(fault);
    if (stream.isEmpty())
        return {};
    return QelXlsCompoundFile::Build(stream);
}

bool QelXlsWorkbook::FromBytes(const QByteArray &bytes, QString *fault)
{
    QByteArray stream;
    if (!QelXlsCompoundFile::ExtractWorkbook(bytes, &stream, fault))
        return false;
    return ReadWorkbookStream(stream, fault);
}

QelXlsResult QelXlsWorkbook::SaveAs(const QString &path)
{
    QString fault;
    const QByteArray bytes = ToBytes(&fault);
    if (bytes.isEmpty())
        return QelXlsResult::Failure(QStringLiteral("The workbook \"%1\" was not written: %2").arg(path, fault));
    QString reason;
    if (!QelOutputFile::WriteAll(path, bytes, &reason))
        return QelXlsResult::Failure(QStringLiteral("The workbook \"%1\" could not be written: %2").arg(path, reason));
    filePath = path;
    return {};
}

QelXlsResult QelXlsWorkbook::Save()
{
    if (filePath.isEmpty())
        return QelXlsResult::Failure(QStringLiteral("The workbook has no file to be saved to."));
    return SaveAs(filePath);
}

QelXlsResult QelXlsWorkbook::Load(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QelXlsResult::Failure(QStringLiteral("The workbook \"%1\" does not exist.").arg(path));
    if (!info.isFile())
        return QelXlsResult::Failure(QStringLiteral("\"%1\" is not a file.").arg(path));
    if (info.size() > kXlsLargestFile)
        return QelXlsResult::Failure(QStringLiteral("\"%1\" is too large for a workbook.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QelXlsResult::Failure(
            QStringLiteral("The workbook \"%1\" could not be read: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.read(kXlsLargestFile + 1);
    QString fault;
    if (!FromBytes(bytes, &fault))
        return QelXlsResult::Failure(QStringLiteral("\"%1\" is not a workbook this program reads: %2").arg(path, fault));
    filePath = path;
    return {};
}
