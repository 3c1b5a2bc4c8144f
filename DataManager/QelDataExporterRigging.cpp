// QelDataExporter: the rigging report workbook, written in two passes into
// one file: sheet index 1 makes a new workbook with the one-case report on
// sheet 1; sheet index 0 loads it and adds the three pullback cases on
// sheet 0.
#include "DataManager/QelDataExporter.h"

#include "Application/QelNotice.h"
#include "Application/QelUnitManager.h"
#include "DataManager/QelXlsWorkbook.h"
#include "Rigging/QelFoSLib.h"
#include "Systems/QelRiggingData.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

namespace {

struct RigReportTitle
{
    int column;
    int columns;
    const char *title;
};

const RigReportTitle kRigReportTitles[] = {
    {0, 4, "Element Information (kilograms)"},
    {4, 12, "Element Geometry (Left Facing converted, reference to local UCS, degrees, meters)"},
    {16, 5, "Element Capacity (newtons)"},
    {21, 3, "Pullback Information (meters)"},
    {24, 4, "Pullback Capacity (newtons)"},
};

const char *const kRigReportHeaders[] = {
    "Element Number", "Element Model", "Element Weight", "Element Links Extend from Top", "Element is Facing Left",
    "Element Angle Overall", "Element COG.X", "Element COG.Z", "Top Front Connection .X", "Top Front Connection .Z",
    "Top Rear Connection .X", "Top Rear Connection .Z", "Bottom Front Connection .X", "Bottom Front Connection .Z",
    "Bottom Rear Connection .X", "Bottom Rear Connection .Z", "Element Front Tension Capacity",
    "Element Front Compression Capacity", "Element Rear Tension Capacity", "Element Rear Compression Capacity",
    "Element Total Shear Capacity", "Pullback on This Element", "Element Pullback.x", "Element Pullback.y",
    "Tension Capacity Upward", "Tension Capacity Rearward", "Tension Capacity Downward", "Tension Capacity Forward",
};

const char *const kRigReportFosHeaders[] = {"Front", "Rear", "Shear", "Overall"};

void RigPutDouble(QelXlsSheet &sheet, int row, int column, const QList<double> &list, int i)
{
    if (i < list.size())
        sheet.Cell(row, column)->SetDouble(list.at(i));
}

// x then z of a point, in metres.
void RigPutPoint(QelXlsSheet &sheet, int row, int column, const QList<QVector2D> &list, int i, double factor)
{
    if (i >= list.size())
        return;
    sheet.Cell(row, column)->SetDouble(double(list.at(i).x()) * factor);
    sheet.Cell(row, column + 1)->SetDouble(double(list.at(i).y()) * factor);
}

} // namespace

int QelDataExporter::ExportRiggingExcelSheet(QelProject *project, const QString &fileName,
                                             QelSystemLoudSpeakerArray *system, int sheetIndex, QString *failure)
{
    if (!project)
        return kNoProject;
    if (sheetIndex != 0 && sheetIndex != 1)
        return WriteStatus(false, QStringLiteral("The rigging report \"%1\" was not written: no report page %2.")
                                      .arg(fileName)
                                      .arg(sheetIndex),
                           failure);
    if (!system || !system->getAnchor())
        return WriteStatus(
            false, QStringLiteral("The rigging report \"%1\" was not written: no loudspeaker system.").arg(fileName),
            failure);
    const double toMetres = QelUnitManager::GetUnitFactor(0, 2, QEL_UNIT_DISTANCE);
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    const int n = elements.size();
    if (2 + n > QelXlsSheet::kMaxRows)
        return WriteStatus(false,
                           QStringLiteral("The rigging report \"%1\" was not written: %2 cabinets are more rows "
                                          "than a workbook sheet holds.")
                               .arg(fileName)
                               .arg(n),
                           failure);

    QelXlsWorkbook book;
    if (sheetIndex == 1) {
        book.New(2);
        book.RenameSheet(0, QStringLiteral("KELD Rigging Report"));
        book.RenameSheet(1, QStringLiteral("KELD Rigging Report(Old)"));
    } else {
        const QelXlsResult loaded = book.Load(fileName);
        if (!loaded.ok)
            return WriteStatus(false, loaded.message, failure);
    }
    QelXlsSheet *sheet = book.Sheet(sheetIndex);
    if (!sheet)
        return WriteStatus(false,
                           QStringLiteral("The rigging report \"%1\" was not written: the workbook has no sheet %2.")
                               .arg(fileName)
                               .arg(sheetIndex),
                           failure);
    const int standard = book.CellFormatIndex({StandardFontIndex(book), 0, 0x20});
    const int title = book.CellFormatIndex({0, 0, 0x1a});
    const int groups = sheetIndex == 1 ? 1 : 3;

    auto putTitle = [&](int row, int column, const QString &text) {
        QelXlsCell *cell = sheet->Cell(row, column);
        cell->SetText(text);
        cell->SetFormat(title);
    };
    for (const RigReportTitle &t : kRigReportTitles) {
        putTitle(0, t.column, QString::fromUtf8(t.title));
        sheet->MergeCells(0, t.column, 1, t.columns);
    }
    const QString fosTitles[] = {sheetIndex == 1 ? QStringLiteral("Element FOS")
                                                 : QStringLiteral("Pullback -10 deg Element FOS"),
                                 QStringLiteral("Pullback 0 deg Element FOS"),
                                 QStringLiteral("Pullback +10 deg Element FOS")};
    for (int g = 0; g < groups; ++g) {
        putTitle(0, 28 + 4 * g, fosTitles[g]);
        sheet->MergeCells(0, 28 + 4 * g, 1, 4);
    }
    for (int c = 0; c < 28; ++c)
        putTitle(1, c, QString::fromUtf8(kRigReportHeaders[c]));
    for (int g = 0; g < groups; ++g)
        for (int k = 0; k < 4; ++k)
            putTitle(1, 28 + 4 * g + k, QString::fromUtf8(kRigReportFosHeaders[k]));

    const QelRiggingData rig = system->getAnchor()->getRigData();
    // A top frame the solver does not rate has no factors: its columns say
    // so instead of staying empty, and so does the message.
    QelFoSLib::UpdatefactorOfSafetyRules();
    const QString topFrame = n > 0 && elements.first() ? elements.first()->getModel() : QString();
    const bool unratedFrame = n > 0 && !QelFoSLib::HasFactorOfSafetyRules(topFrame)
                              && (rig.elementFOS.size() < n * groups || rig.elementFOSOverall.size() < n * groups);
    const QString notAvailable =
        QStringLiteral("The factor of safety is not available for the top frame %1: the solver does not rate it.")
            .arg(topFrame);
    for (int i = 0; i < n; ++i) {
        const int row = 2 + i;
        sheet->Cell(row, 0)->SetInteger(i + 1);
        sheet->Cell(row, 1)->SetText(elements.at(i) ? elements.at(i)->getModel() : QString());
        RigPutDouble(*sheet, row, 2, rig.individualModelWeight, i);
        if (i < rig.elementLinksExtendFromTop.size())
            sheet->Cell(row, 3)->SetText(rig.elementLinksExtendFromTop.at(i) ? QStringLiteral("TRUE")
                                                                             : QStringLiteral("FALSE"));
        sheet->Cell(row, 4)->SetText(QStringLiteral("TRUE"));
        if (i < rig.elementAngleOverall.size())
            sheet->Cell(row, 5)->SetDouble(-rig.elementAngleOverall.at(i));
        RigPutPoint(*sheet, row, 6, rig.elementCoG, i, toMetres);
        RigPutPoint(*sheet, row, 8, rig.topFrontConnection, i, toMetres);
        RigPutPoint(*sheet, row, 10, rig.topRearConnection, i, toMetres);
        RigPutPoint(*sheet, row, 12, rig.bottomFrontConnection, i, toMetres);
        RigPutPoint(*sheet, row, 14, rig.bottomRearConnection, i, toMetres);
        RigPutDouble(*sheet, row, 16, rig.elementFrontTensionCapacity, i);
        RigPutDouble(*sheet, row, 17, rig.elementFrontCompressionCapacity, i);
        RigPutDouble(*sheet, row, 18, rig.elementRearTensionCapacity, i);
        RigPutDouble(*sheet, row, 19, rig.elementRearCompressionCapacity, i);
        RigPutDouble(*sheet, row, 20, rig.elementTotalShearCapacity, i);
        sheet->Cell(row, 21)->SetText(QStringLiteral("FALSE"));
        for (int c = 22; c < 28; ++c)
            sheet->Cell(row, c)->SetDouble(0.0);
        for (int g = 0; g < groups; ++g) {
            const int entry = n * g + i;
            const int c = 28 + 4 * g;
            if (entry < rig.elementFOS.size()) {
                sheet->Cell(row, c)->SetDouble(rig.elementFOS.at(entry).x());
                sheet->Cell(row, c + 1)->SetDouble(rig.elementFOS.at(entry).y());
            }
            if (entry < rig.elementFOSOverall.size()) {
                sheet->Cell(row, c + 2)->SetDouble(rig.elementFOSOverall.at(entry).y());
                sheet->Cell(row, c + 3)->SetDouble(rig.elementFOSOverall.at(entry).x());
            }
            if (unratedFrame && i == 0 && entry >= rig.elementFOS.size())
                sheet->Cell(row, c)->SetText(notAvailable);
        }
    }
    // The standard format goes on the last cell of the report.
    if (n > 0)
        sheet->Cell(1 + n, 31 + 4 * (groups - 1))->SetFormat(standard);
    else
        sheet->Cell(2, 0)->SetFormat(standard);

    if (sheetIndex == 1) {
        const QelXlsResult saved = book.SaveAs(fileName);
        return WriteStatus(saved.ok, saved.message, failure);
    }
    const QelXlsResult saved = book.Save();
    if (saved.ok)
        QelNotice::Show(QEL_MESSAGE_INFORMATION,
                        unratedFrame ? QStringLiteral("Rigging Report Saved\n") + notAvailable
                                     : QStringLiteral("Rigging Report Saved"),
                        QString());
    return WriteStatus(saved.ok, saved.message, failure);
}
