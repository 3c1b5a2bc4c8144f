#include "MainWindow/QelPatchListPdf.h"

#include "Application/QelTempFolder.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRectF>
#include <QSaveFile>
#include <QSizeF>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

bool Fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// A4, 20 mm margins, 96 dots an inch, writing to path.
void SetUpPatchListPrinter(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    printer.setResolution(96);
}

// Paints the pages onto a printer writing to draftPath.
bool PaintPages(const QStringList &pages, const QString &draftPath, QString *error)
{
    QPrinter printer(QPrinter::ScreenResolution);
    SetUpPatchListPrinter(printer, draftPath);

    QPainter painter;
    if (!painter.begin(&printer))
        return Fail(error, QStringLiteral("the PDF document could not be started"));
    for (int i = 0; i < pages.size(); ++i) {
        const QRectF page = printer.pageRect(QPrinter::DevicePixel);
        painter.save();
        painter.translate(30, 50);
        const QSizeF size(page.width() - 70, page.height() - 20);
        QTextDocument document;
        document.setHtml(pages[i]);
        document.setPageSize(size);
        document.setTextWidth(size.width());
        document.drawContents(&painter, QRectF(QPointF(0, 0), size));
        if (i + 1 < pages.size() && !printer.newPage()) {
            painter.restore();
            painter.end();
            return Fail(error, QStringLiteral("a new PDF page could not be started"));
        }
        painter.restore();
    }
    if (!painter.end())
        return Fail(error, QStringLiteral("the PDF document could not be completed"));
    return true;
}

} // namespace

int QelPatchListPdf::TextWidth()
{
    QPrinter printer(QPrinter::ScreenResolution);
    SetUpPatchListPrinter(printer, QString());
    return int(printer.pageRect(QPrinter::DevicePixel).width()) - 70;
}

bool QelPatchListPdf::Write(const QStringList &pages, const QString &path, QString *error)
{
    const QString root = QelTempFolder::GetPrivateTempRoot();
    if (root.isEmpty())
        return Fail(error, QStringLiteral("no private temporary folder"));
    QTemporaryDir drafts(root + QStringLiteral("/patch-list-XXXXXX"));
    if (!drafts.isValid())
        return Fail(error, drafts.errorString());
    const QString draftPath = drafts.filePath(QStringLiteral("patch-list.pdf"));
    if (!PaintPages(pages, draftPath, error))
        return false;

    QFile draft(draftPath);
    if (!draft.open(QIODevice::ReadOnly))
        return Fail(error, draft.errorString());
    const QByteArray bytes = draft.readAll();
    if (bytes.isEmpty())
        return Fail(error, QStringLiteral("the PDF document is empty"));
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        return Fail(error, target.errorString());
    if (target.write(bytes) != bytes.size()) {
        const QString reason = target.errorString();
        target.cancelWriting();
        return Fail(error, reason);
    }
    if (!target.commit())
        return Fail(error, target.errorString());
    return true;
}
