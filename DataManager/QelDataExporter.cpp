// QelDataExporter: the conventions all workbooks share, the inventory
// workbook (every kind of system, N-point sources included) and the
// prediction-plane SPL workbook.
#include "DataManager/QelDataExporter.h"

#include "Application/QelNotice.h"
#include "DataManager/QelXlsWorkbook.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProject.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <algorithm>

namespace {

// The models of a system and how many of each it holds. An N-point source's
// model count leaves out the top frame that heads a stacked array and counts
// each joint once, though a joint is an upper and a lower plate: its parts
// are counted from its elements instead (the top frame, then loudspeakers
// and joints in turn), so that the list names every part of the hang.
QMap<QString, int> InventoryCounts(const QelSystemLoudSpeakerArray &system, QEL_SPEAKER_TYPE kind)
{
    const QList<QelSystemLoudSpeakerElement *> elements = system.getLsSystemelement();
    if (kind != QEL_SPEAKER_N_POINT_SOURCE || elements.isEmpty())
        return system.getCountModel();
    const QString topFrame =
        QelProductDefinition::BuiltIn().ModelsWithRole(QStringLiteral("nPointSourceTopFrame")).value(0);
    const bool stacked = elements.first() && !topFrame.isEmpty() && elements.first()->getModel() == topFrame;
    QMap<QString, int> counts;
    for (int i = 0; i < elements.size(); ++i) {
        const QString model = elements.at(i) ? elements.at(i)->getModel().trimmed() : QString();
        if (model.isEmpty() || model == QLatin1String("None"))
            continue;
        const int block = stacked ? i - 1 : i;
        const bool joint = block >= 0 && block % 2 == 1;
        counts[model] += joint ? 2 : 1;
    }
    return counts;
}

} // namespace

int QelDataExporter::StandardFontIndex(QelXlsWorkbook &book)
{
    QelXlsFont font;
    font.name = QStringLiteral("Arial");
    font.height = 200;
    font.weight = 1;
    font.options = 0;
    font.colour = 0x7fff;
    return book.FontIndex(font);
}

int QelDataExporter::WriteStatus(bool ok, const QString &message, QString *failure)
{
    if (ok)
        return kWritten;
    if (failure)
        *failure = message;
    return kFailed;
}

int QelDataExporter::ExportExcelSheet(QelProject *project, const QString &fileName, QList<QString> &systemNames,
                                      QList<QString> &processorNames, QString *failure)
{
    if (!project)
        return kNoProject;
    QelXlsWorkbook book;
    book.New(1);
    QelXlsSheet &sheet = *book.Sheet(0);
    const int standard = book.CellFormatIndex({StandardFontIndex(book), 0, 0x20});

    if (!systemNames.isEmpty()) {
        sheet.Cell(0, 0)->SetText(QStringLiteral("Loudspeaker"));
        sheet.Cell(0, 0)->SetFormat(standard);
        sheet.Cell(0, 1)->SetText(QStringLiteral("Model"));
        sheet.Cell(0, 2)->SetText(QStringLiteral("Qty"));
    }
    // Kinds in the order the inventory lists them. N-point sources follow the
    // point-source arrays: an equipment list that missed them would be short
    // of boxes.
    struct Kind
    {
        QEL_SPEAKER_TYPE type;
        bool column;
    };
    const Kind kinds[] = {{QEL_SPEAKER_FLOWN, false},          {QEL_SPEAKER_GRADIENT, false},
                          {QEL_SPEAKER_GROUND_STACKED, false}, {QEL_SPEAKER_POINT_SOURCE, false},
                          {QEL_SPEAKER_N_POINT_SOURCE, false}, {QEL_SPEAKER_SINGLE, false},
                          {QEL_SPEAKER_SINGLE, true}};
    int cursor = 1;
    for (const Kind &kind : kinds) {
        const QMap<QString, QelSystemLoudSpeakerArray *> *systems = project->SystemRecordMap(kind.type, kind.column);
        if (!systems)
            continue;
        for (const QString &name : systemNames) {
            const QelSystemLoudSpeakerArray *system = systems->value(name, nullptr);
            if (!system)
                continue;
            const int nameRow = cursor + 1;
            const QMap<QString, int> counts = InventoryCounts(*system, kind.type);
            if (nameRow + counts.size() >= QelXlsSheet::kMaxRows)
                return WriteStatus(false,
                                   QStringLiteral("The inventory \"%1\" was not written: it needs more rows than a "
                                                  "workbook sheet holds.")
                                       .arg(fileName),
                                   failure);
            sheet.Cell(nameRow, 0)->SetText(name);
            QList<QString> models = counts.keys();
            const bool flown = kind.type == QEL_SPEAKER_FLOWN;
            if (flown)
                std::reverse(models.begin(), models.end());
            QelXlsCell *last = sheet.Cell(nameRow, 0);
            for (const QString &model : models) {
                ++cursor;
                sheet.Cell(cursor, 1)->SetText(model);
                last = sheet.Cell(cursor, 2);
                last->SetInteger(counts.value(model));
            }
            // A system without models still takes its row, so the next
            // system's name does not overwrite it.
            cursor = qMax(cursor, nameRow);
            if (flown)
                last->SetFormat(standard);
        }
    }
    if (!processorNames.isEmpty()) {
        int row = systemNames.isEmpty() ? cursor : cursor + 3;
        sheet.Cell(row, 0)->SetText(QStringLiteral("Signal Processor"));
        sheet.Cell(row, 0)->SetFormat(standard);
        sheet.Cell(row, 1)->SetText(QStringLiteral("Type"));
        for (const QString &name : processorNames) {
            const QelDeviceConfigurationSettings *processor = project->GetProcessorByName(name);
            if (!processor)
                continue;
            ++row;
            if (!sheet.Cell(row, 0))
                break; // past the format's last row
            sheet.Cell(row, 0)->SetText(name);
            sheet.Cell(row, 1)->SetText(processor->getDeviceType());
        }
    }
    const QelXlsResult saved = book.SaveAs(fileName);
    return WriteStatus(saved.ok, saved.message, failure);
}

int QelDataExporter::ExportPredictionSPLDataExcelSheet(QelProject *project, const QString &fileName,
                                                       QList<QVector4D> points, QString *failure)
{
    if (!project)
        return kNoProject;
    if (points.size() > kMaxSplPoints)
        return WriteStatus(false,
                           QStringLiteral("Prediction Plane SPL Report is not saved as maximum number of row "
                                          "exceeds. (\"%1\" was not written: %2 points, at most %3.)")
                               .arg(fileName)
                               .arg(points.size())
                               .arg(kMaxSplPoints),
                           failure);
    QelXlsWorkbook book;
    book.New(1);
    book.RenameSheet(0, QStringLiteral("Prediction Plane SPL values"));
    QelXlsSheet &sheet = *book.Sheet(0);
    const int centred = book.CellFormatIndex({StandardFontIndex(book), 0, 0x02});
    const QString headers[] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
                               QStringLiteral("SPL Value")};
    for (int c = 0; c < 4; ++c) {
        sheet.Cell(0, c)->SetText(headers[c]);
        sheet.Cell(0, c)->SetFormat(centred);
    }
    for (int i = 0; i < points.size(); ++i) {
        const QVector4D &p = points.at(i);
        sheet.Cell(i + 1, 0)->SetDouble(p.x());
        sheet.Cell(i + 1, 1)->SetDouble(p.y());
        sheet.Cell(i + 1, 2)->SetDouble(p.z());
        sheet.Cell(i + 1, 3)->SetDouble(p.w());
    }
    const QelXlsResult saved = book.SaveAs(fileName);
    if (saved.ok)
        QelNotice::Show(QEL_MESSAGE_INFORMATION, QStringLiteral("Prediction Plane SPL Report Saved"),
                        QString());
    return WriteStatus(saved.ok, saved.message, failure);
}
