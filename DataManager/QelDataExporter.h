// Writes project data into .xls workbooks: the inventory (loudspeaker systems
// with their models, processors with their types), the microphone data
// (frequency responses of the live and stored traces in three smoothings,
// the live impulse), the prediction-plane SPL values and the two-pass rigging
// report. Static operations only, never instantiated; each builds its
// workbook in memory and writes it whole beside the target, renamed over it
// once complete, so a failed write leaves the old file as it was.
//
// Every operation returns kNoProject (17) without a project, kWritten (0)
// when the workbook was written, else kFailed with a message naming the file
// in *failure (when given) for the caller to show.
#pragma once

#include <QList>
#include <QString>
#include <QVector4D>
#include <QVector>

class QelProject;
class QelSystemLoudSpeakerArray;
class QelXlsSheet;
class QelXlsWorkbook;

class QelDataExporter
{
public:
    QelDataExporter() = delete;

    static constexpr int kWritten = 0;
    static constexpr int kFailed = 1;
    static constexpr int kNoProject = 17;
    // Rows the SPL workbook holds besides its header.
    static constexpr int kMaxSplPoints = 65535;

    static int ExportExcelSheet(QelProject *project, const QString &fileName, QList<QString> &systemNames,
                                QList<QString> &processorNames, QString *failure = nullptr);
    // Traces come from the project manager's active project; project only
    // gates the export. A workbook written without live results (a design
    // change cleared them, or nothing was predicted yet) is kWritten with
    // *emptyColumns saying which columns are empty and that the results are
    // out of date; it stays empty when every live column holds values.
    // A live impulse longer than the "IFFT" sheet holds is written around its
    // largest value; *cutSheet then says how much of it the sheet holds and
    // where the whole response can be had (empty when nothing was cut).
    static int ExportMicDataExcelSheet(QelProject *project, const QString &fileName, QVector<QString> slotNames,
                                       QString *failure = nullptr, QString *emptyColumns = nullptr,
                                       QString *cutSheet = nullptr);
    // More than kMaxSplPoints points are refused, nothing written. After a
    // successful write the message "Prediction Plane SPL Report Saved" is
    // shown.
    static int ExportPredictionSPLDataExcelSheet(QelProject *project, const QString &fileName,
                                                 QList<QVector4D> points, QString *failure = nullptr);
    // sheetIndex 1: a new workbook, the one-case report on sheet 1. 0: the
    // workbook in the file loaded, the three-case report on sheet 0, written
    // back and "Rigging Report Saved" shown; a file that does not load is
    // reported and left as it was.
    static int ExportRiggingExcelSheet(QelProject *project, const QString &fileName,
                                       QelSystemLoudSpeakerArray *system, int sheetIndex,
                                       QString *failure = nullptr);

private:
    // The standard font (Arial, 10 pt, weight 1, automatic colour) added to
    // the workbook; its index.
    static int StandardFontIndex(QelXlsWorkbook &book);
    // The outcome of a write as a status, with the message handed on.
    static int WriteStatus(bool ok, const QString &message, QString *failure);
    // The microphone-data sheets' parts (QelDataExporterMicData.cpp).
    // Each true when it wrote live values; the impulse's *written and
    // *samples are the rows it wrote and the live impulse's length.
    static bool WriteMicFrequencyResponse(QelXlsSheet &sheet, int format, const QVector<QString> &slotNames);
    static bool WriteMicImpulse(QelXlsSheet &sheet, int format, qint64 *written = nullptr, qint64 *samples = nullptr);
};
