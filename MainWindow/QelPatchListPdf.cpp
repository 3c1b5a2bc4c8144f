#include "MainWindow/QelPatchListPdf.h"

#include "Application/QelOutputFile.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRectF>
#include <QSizeF>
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
    // The printer writes the draft beside the target; the draft replaces the
    // target only when it is a complete PDF.
    QelOutputFile target(path);
    if (!target.OpenForPrinter())
        return Fail(error, target.Reason());
    if (!PaintPages(pages, target.DraftPath(), error)) {
        // The printer gives up without saying why; the system says it.
        const QString refusal = target.PrinterDraftRefusal();
        if (error && !refusal.isEmpty())
            *error += QStringLiteral(": ") + refusal;
        target.Cancel();
        return false;
    }
    if (!target.CommitPrintedPdf())
        return Fail(error, target.Reason());
    return true;
}
