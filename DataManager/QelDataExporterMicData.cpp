// QelDataExporter: the microphone-data workbook, sheets "Frequency Response"
// (the live and the stored traces, each in three smoothings) and "IFFT" (the
// live impulse around its first largest value).
#include "DataManager/QelDataExporter.h"

#include "DataManager/QelXlsWorkbook.h"
#include "Prediction/QelCalculation.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelTraceItem.h"

namespace {

// The curves the sheet takes hold exactly this many values.
constexpr int kMicCurveLength = 512;
constexpr int kMicFirstValueRow = 4;
// Impulse rows: indexes from peak - 32766 to peak + 32765, at most 65532
// rows from row 3, so the sheet stays within 65536 rows.
constexpr int kMicImpulseBefore = 32766;
constexpr int kMicImpulseAfter = 32765;
constexpr int kMicImpulseFirstRow = 3;

QelFrequencyResponse *MicActiveFrequencyResponse()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    QelProject *active = manager ? manager->GetActiveProject() : nullptr;
    QelMeasurementViewerSettings *settings = active ? active->GetMeasurementViewerSettings() : nullptr;
    return settings ? settings->getfreqResponseObj() : nullptr;
}

void MicPut(QelXlsSheet &sheet, int row, int column, const QString &text, int format)
{
    QelXlsCell *cell = sheet.Cell(row, column);
    cell->SetText(text);
    cell->SetFormat(format);
}

// One trace's six curves for a smoothing, from column first on, and the
// frequencies in column 0; a curve without exactly 512 values is left out.
// True when at least one of the six curves was written.
bool MicWriteTraceGroup(QelXlsSheet &sheet, int format, const QelFrequencyResponseTrace &trace,
                        const QString &smoothing, int first)
{
    QVector<float> resultMagnitude, resultPhase, roomMagnitude, roomPhase;
    QelCalculation::GetInstance()->GetFrequencyResponseTraceBasedOnSmoothing(
        smoothing, &trace, &resultMagnitude, &resultPhase, &roomMagnitude, &roomPhase);
    const QVector<float> frequencies = trace.getResultAmplitude()->getXList();
    if (frequencies.isEmpty())
        return false;
    const QVector<float> curves[6] = {trace.getProcessorAmplitude()->getYList(),
                                      trace.getProcessorPhase()->getYList(),
                                      roomMagnitude,
                                      roomPhase,
                                      resultMagnitude,
                                      resultPhase};
    auto column = [&](int at, const QVector<float> &values) {
        if (values.size() != kMicCurveLength)
            return false;
        for (int i = 0; i < kMicCurveLength; ++i) {
            QelXlsCell *cell = sheet.Cell(kMicFirstValueRow + i, at);
            cell->SetDouble(values[i]);
            cell->SetFormat(format);
        }
        return true;
    };
    column(0, frequencies);
    bool any = false;
    for (int k = 0; k < 6; ++k)
        any = column(first + k, curves[k]) || any;
    return any;
}

} // namespace

bool QelDataExporter::WriteMicFrequencyResponse(QelXlsSheet &sheet, int format, const QVector<QString> &slotNames)
{
    const QString blockTitles[] = {QStringLiteral("NARROW"), QStringLiteral("1/6 OCTAVE"),
                                   QStringLiteral("1/3 OCTAVE")};
    const QString traceTitles[] = {QStringLiteral("Live"), QStringLiteral("Memory 1"), QStringLiteral("Memory 2"),
                                   QStringLiteral("Memory 3"), QStringLiteral("Memory 4")};
    const QString curveTitles[] = {QStringLiteral("Processor Mag"), QStringLiteral("Processor Phase"),
                                   QStringLiteral("Room Mag"),      QStringLiteral("Room Phase"),
                                   QStringLiteral("Result Mag"),    QStringLiteral("Result Phase")};
    for (int b = 0; b < 3; ++b) {
        MicPut(sheet, 0, 2 + 35 * b, blockTitles[b], format);
        sheet.MergeCells(0, 2 + 35 * b, 1, 34);
    }
    MicPut(sheet, 1, 0, QStringLiteral("Frequency"), format);
    for (int g = 0; g < 15; ++g) {
        const int c = 2 + 7 * g;
        MicPut(sheet, 1, c, traceTitles[g % 5], format);
        sheet.MergeCells(1, c, 1, 6);
        for (int k = 0; k < 6; ++k)
            MicPut(sheet, 2, c + k, curveTitles[k], format);
    }

    const QelFrequencyResponse *response = MicActiveFrequencyResponse();
    if (!response)
        return false;
    bool liveWritten = false;
    const QMap<int, QelFrequencyResponseTrace *> rows = response->getFreqResponseTraceList();
    const QelFrequencyResponseTrace *live = rows.value(0, nullptr);
    const QString smoothings[] = {QStringLiteral("No Smoothing"), QStringLiteral("1/6 Octave Smoothing"),
                                  QStringLiteral("1/3 Octave Smoothing")};
    for (int b = 0; b < 3; ++b) {
        const int offset = 35 * b;
        if (live && live->GetVisible())
            liveWritten = MicWriteTraceGroup(sheet, format, *live, smoothings[b], offset + 2) || liveWritten;
        for (int k = 0; k < slotNames.size(); ++k) {
            const QString &name = slotNames.at(k);
            if (name == QLatin1String("Live Trace") || name == QLatin1String("Recall Trace"))
                continue;
            const QelFrequencyResponseTrace *trace = response->GetTraceByName(name);
            if (!trace || !trace->GetVisible())
                continue;
            const int first = k < 4 ? offset + 7 * (k + 1) + 2 : offset + 2;
            MicWriteTraceGroup(sheet, format, *trace, smoothings[b], first);
        }
    }
    return liveWritten;
}

bool QelDataExporter::WriteMicImpulse(QelXlsSheet &sheet, int format, qint64 *written, qint64 *samples)
{
    if (written)
        *written = 0;
    if (samples)
        *samples = 0;
    MicPut(sheet, 1, 0, QStringLiteral("Time"), format);
    MicPut(sheet, 1, 2, QStringLiteral("Live"), format);
    sheet.MergeCells(1, 2, 1, 3);
    MicPut(sheet, 2, 2, QStringLiteral("Processor"), format);
    MicPut(sheet, 2, 3, QStringLiteral("Room"), format);
    MicPut(sheet, 2, 4, QStringLiteral("Result"), format);

    const QelFrequencyResponse *response = MicActiveFrequencyResponse();
    const QelFrequencyResponseTrace *live = response ? response->getFreqResponseTraceList().value(0, nullptr)
                                                     : nullptr;
    if (!live)
        return false;
    const QVector<float> times = live->getIFFT()->getXList();
    const QVector<float> amplitudes = live->getIFFT()->getYList();
    if (times.isEmpty())
        return false;
    int peak = -1;
    for (int i = 0; i < amplitudes.size(); ++i)
        if (peak < 0 || amplitudes[i] > amplitudes[peak])
            peak = i;
    int row = kMicImpulseFirstRow;
    const qint64 from = qMax<qint64>(1, qint64(peak) - kMicImpulseBefore);
    const qint64 to = qMin<qint64>(qint64(amplitudes.size()) - 1, qint64(peak) + kMicImpulseAfter);
    for (qint64 j = from; j <= to; ++j, ++row) {
        // A time list shorter than the amplitudes leaves its cells empty.
        if (j < times.size()) {
            QelXlsCell *time = sheet.Cell(row, 0);
            time->SetDouble(times[int(j)]);
            time->SetFormat(format);
        }
        QelXlsCell *amplitude = sheet.Cell(row, 4);
        amplitude->SetDouble(amplitudes[int(j)]);
        amplitude->SetFormat(format);
    }
    if (written)
        *written = row - kMicImpulseFirstRow;
    if (samples)
        *samples = amplitudes.size();
    return row > kMicImpulseFirstRow;
}

int QelDataExporter::ExportMicDataExcelSheet(QelProject *project, const QString &fileName,
                                             QVector<QString> slotNames, QString *failure, QString *emptyColumns,
                                             QString *cutSheet)
{
    if (!project)
        return kNoProject;
    QelXlsWorkbook book;
    book.New(2);
    book.RenameSheet(0, QStringLiteral("Frequency Response"));
    book.RenameSheet(1, QStringLiteral("IFFT"));
    const int centred = book.CellFormatIndex({StandardFontIndex(book), 0, 0x02});
    const bool liveColumns = WriteMicFrequencyResponse(*book.Sheet(0), centred, slotNames);
    qint64 impulseRows = 0;
    qint64 impulseSamples = 0;
    const bool impulse = WriteMicImpulse(*book.Sheet(1), centred, &impulseRows, &impulseSamples);
    const QelXlsResult saved = book.SaveAs(fileName);
    if (cutSheet) {
        cutSheet->clear();
        // The sheet starts at the impulse's second sample; a sheet that holds
        // fewer rows than that leaves part of the response out.
        if (saved.ok && impulse && impulseRows < impulseSamples - 1)
            *cutSheet = QStringLiteral("The \"IFFT\" sheet of %1 holds %2 of the live impulse response's %3 samples, "
                                       "around its largest value: a workbook sheet holds at most 65,536 rows. The "
                                       "whole response can be exported as a plot with File > Export > Measurement "
                                       "View Screenshot.")
                            .arg(fileName)
                            .arg(impulseRows)
                            .arg(impulseSamples);
    }
    if (saved.ok && emptyColumns) {
        emptyColumns->clear();
        // What the user needs to know before relying on the file: which parts
        // hold no values, and why.
        QStringList empty;
        if (!liveColumns)
            empty << QStringLiteral("the Live columns of the \"Frequency Response\" sheet");
        if (!impulse)
            empty << QStringLiteral("the \"IFFT\" sheet");
        if (!empty.isEmpty())
            *emptyColumns = QStringLiteral("Mic Data exported to %1, but the microphone results are out of date "
                                           "(predict first): %2 %3 empty.")
                                .arg(fileName, empty.join(QStringLiteral(" and ")),
                                     empty.size() > 1 ? QStringLiteral("are") : QStringLiteral("is"));
    }
    return WriteStatus(saved.ok, saved.message, failure);
}
