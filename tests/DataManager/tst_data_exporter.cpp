// The project workbooks, written from synthetic projects and read back with
// our reader and with xlrd: the inventory (kinds in order, N-point sources
// after the point sources, flown models descending, the flown quantity cell
// formatted, the processor block's rows), the microphone data (headers and
// merges, memory slots, "Recall Trace" skipped, curves of 511 and 513 values
// left out, impulse rows around the first largest value and the note of a
// sheet that cut them), the SPL values (the most points, one too many
// refused) and the two-pass rigging report; a null project, non-ASCII names,
// and failed writes that keep the old file.
#include "XlsCheck.h"

#include "DataManager/QelDataExporter.h"
#include "MainWindow/QelMessageBox.h"
#include "Prediction/QelCalculation.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelRiggingData.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelTraceItem.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

namespace {

// A cell as a test expects it: text or number, and whether it carries the
// standard font (with the given alignment) or no format.
struct Want
{
    int row;
    int column;
    QVariant value;
    int alignment; // -1: unformatted
};

QString CheckCell(const QelXlsWorkbook &book, const QelXlsSheet &sheet, const Want &w)
{
    const QelXlsCell *cell = sheet.FindCell(w.row, w.column);
    const QString where = QStringLiteral("(%1, %2): ").arg(w.row).arg(w.column);
    if (!cell)
        return where + "missing";
    if (!w.value.isValid()) {
        if (cell->kind != QelXlsCell::Empty)
            return where + "not empty";
    } else if (w.value.type() == QVariant::String) {
        if (cell->kind != QelXlsCell::Text || cell->text != w.value.toString())
            return where + QStringLiteral("\"%1\", not \"%2\"").arg(cell->text, w.value.toString());
    } else if (w.value.type() == QVariant::Int) {
        if (cell->kind != QelXlsCell::Integer || cell->number != w.value.toInt())
            return where + QStringLiteral("%1 (kind %2), not the integer %3").arg(cell->number).arg(cell->kind).arg(w.value.toInt());
    } else if (cell->kind != QelXlsCell::Double || std::abs(cell->number - w.value.toDouble()) > 1e-9) {
        return where + QStringLiteral("%1 (kind %2), not %3").arg(cell->number).arg(cell->kind).arg(w.value.toDouble());
    }
    if (w.alignment < 0)
        return cell->format == QelXlsWorkbook::kFirstCellFormat ? QString() : where + "formatted";
    const QelXlsCellFormat *format = book.CellFormat(cell->format);
    const QelXlsFont *font = format ? book.Font(format->fontIndex) : nullptr;
    if (!font || font->name != "Arial" || font->height != 200 || font->weight != 1 || font->colour != 0x7fff
        || font->options != 0 || format->alignment != w.alignment)
        return where + "not in the standard format";
    return {};
}

QVector<float> Ramp(int count, float start, float step)
{
    QVector<float> v(count);
    for (int i = 0; i < count; ++i)
        v[i] = start + step * i;
    return v;
}

} // namespace

class TstDataExporter : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QelSystemLoudSpeakerArray>> records;
    QStringList shown;

    QelProject *Project() const { return QelProjectManager::GetCurrentInstance()->GetActiveProject(); }
    QString Path(const QString &name) const { return dir.filePath(name); }

    QelSystemLoudSpeakerArray *File(QEL_SPEAKER_TYPE kind, bool column, const QString &name,
                                    const QMap<QString, int> &counts, const QStringList &models = {})
    {
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, "Loudspeaker System", 0, 0, 0, 0, 0, 0, false, false,
                                                      QEL_FOS_STANDARD_7_1, QEL_PICKUP_POINTS_0);
        QList<QelSystemLoudSpeakerElement *> elements;
        for (const QString &model : models)
            elements.append(new QelSystemLoudSpeakerElement(model, "0°", false, "", ""));
        records.emplace_back(new QelSystemLoudSpeakerArray(anchor, elements, counts));
        Project()->SystemRecordMap(kind, column)->insert(name, records.back().get());
        return records.back().get();
    }

    static QString Verify(const QString &path, int sheetIndex, const QVector<Want> &wants, int cellCount = -1)
    {
        QelXlsWorkbook book;
        const QelXlsResult loaded = book.Load(path);
        if (!loaded.ok)
            return loaded.message;
        const QelXlsSheet *sheet = book.Sheet(sheetIndex);
        if (!sheet)
            return QStringLiteral("no sheet %1").arg(sheetIndex);
        for (const Want &w : wants) {
            const QString fault = CheckCell(book, *sheet, w);
            if (!fault.isEmpty())
                return QStringLiteral("sheet %1 ").arg(sheetIndex) + fault;
        }
        if (cellCount >= 0 && int(sheet->Cells().size()) != cellCount)
            return QStringLiteral("sheet %1 holds %2 cells, not %3").arg(sheetIndex).arg(sheet->Cells().size()).arg(cellCount);
        return {};
    }

private slots:
    void init()
    {
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        shown.clear();
        QelMessageBox::SetHook([this](const QelShownMessage &m) {
            shown << m.text;
            return QMessageBox::Ok;
        });
    }
    void cleanup()
    {
        if (QelProject *project = Project())
            for (QMap<QString, QelSystemLoudSpeakerArray *> *map : project->SystemRecordMaps())
                map->clear();
        records.clear();
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook({});
    }

    void nullProjectWritesNothing()
    {
        const QString path = Path("null.xls");
        QList<QString> names{"a"}, processors{"b"};
        QCOMPARE(QelDataExporter::ExportExcelSheet(nullptr, path, names, processors), 17);
        QCOMPARE(QelDataExporter::ExportMicDataExcelSheet(nullptr, path, {}), 17);
        QCOMPARE(QelDataExporter::ExportPredictionSPLDataExcelSheet(nullptr, path, {QVector4D()}), 17);
        QelSystemLoudSpeakerArray *system = File(QEL_SPEAKER_FLOWN, false, "Main", {{"A", 1}}, {"A"});
        QCOMPARE(QelDataExporter::ExportRiggingExcelSheet(nullptr, path, system, 1), 17);
        QVERIFY(!QFile::exists(path));
        QVERIFY(shown.isEmpty());
    }

    void inventory_data()
    {
        QTest::addColumn<bool>("withSystems");
        QTest::addColumn<bool>("withProcessors");
        QTest::newRow("both lists") << true << true;
        QTest::newRow("loudspeakers only") << true << false;
        QTest::newRow("processors only") << false << true;
        QTest::newRow("both empty") << false << false;
    }
    void inventory()
    {
        QFETCH(bool, withSystems);
        QFETCH(bool, withProcessors);
        const QMap<QString, int> models{{"Model A", 2}, {"Model B", 3}};
        File(QEL_SPEAKER_GROUND_STACKED, false, "Sub Stack", models);
        File(QEL_SPEAKER_FLOWN, false, QStringLiteral("Bühne Süd"), models);
        File(QEL_SPEAKER_N_POINT_SOURCE, false, "Fan", models);
        File(QEL_SPEAKER_SINGLE, true, "Column", {{QStringLiteral("扬声器"), 1}});
        File(QEL_SPEAKER_SINGLE, false, "Fill", {});
        File(QEL_SPEAKER_POINT_SOURCE, false, "Point", {{"Model C", 4}});
        QVERIFY(Project()->CreateProcessor("Zephan 616", "FOH"));
        const QString type = Project()->GetProcessorByName("FOH")->getDeviceType();
        QList<QString> names;
        if (withSystems)
            names = {"Sub Stack", "Column", "Fan", "Nobody", QStringLiteral("Bühne Süd"), "Fill", "Point"};
        QList<QString> processors;
        if (withProcessors)
            processors = {"Nobody", "FOH"};
        const QString path = Path(QStringLiteral("inventory-%1-%2.xls").arg(withSystems).arg(withProcessors));
        QString failure;
        QCOMPARE(QelDataExporter::ExportExcelSheet(Project(), path, names, processors, &failure), 0);
        QVERIFY(failure.isEmpty());

        QVector<Want> wants;
        int row = 1;
        if (withSystems) {
            wants << Want{0, 0, "Loudspeaker", 0x20} << Want{0, 1, "Model", -1} << Want{0, 2, "Qty", -1};
            // Flown first, models descending, the last quantity formatted;
            // then ground-stacked, point source, N-point source, single,
            // column; the unknown name passed over.
            wants << Want{2, 0, QStringLiteral("Bühne Süd"), -1} << Want{2, 1, "Model B", -1} << Want{2, 2, 3, -1}
                  << Want{3, 1, "Model A", -1} << Want{3, 2, 2, 0x20};
            wants << Want{4, 0, "Sub Stack", -1} << Want{4, 1, "Model A", -1} << Want{4, 2, 2, -1}
                  << Want{5, 1, "Model B", -1} << Want{5, 2, 3, -1};
            wants << Want{6, 0, "Point", -1} << Want{6, 1, "Model C", -1} << Want{6, 2, 4, -1};
            wants << Want{7, 0, "Fan", -1} << Want{7, 1, "Model A", -1} << Want{7, 2, 2, -1}
                  << Want{8, 1, "Model B", -1} << Want{8, 2, 3, -1};
            wants << Want{9, 0, "Fill", -1};
            wants << Want{10, 0, "Column", -1} << Want{10, 1, QStringLiteral("扬声器"), -1} << Want{10, 2, 1, -1};
            row = 10 + 3;
        }
        if (withProcessors)
            wants << Want{row, 0, "Signal Processor", 0x20} << Want{row, 1, "Type", -1} << Want{row + 1, 0, "FOH", -1}
                  << Want{row + 1, 1, type, -1};
        QString fault = Verify(path, 0, wants, wants.size());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = XlsCheck::CompareWithXlrd(path);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // An N-point source is listed by its parts: the top frame heading a
    // stacked hang once, each loudspeaker once, each joint as its upper and
    // lower plate; "None" is no part.
    void nPointSourcePartsFromElements_data()
    {
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("side by side") << false << QStringList{"Cab", "Plate", "Cab", "Plate", "Cab"};
        QTest::newRow("stacked") << true << QStringList{"Cab", "Plate", "Cab"};
    }
    void nPointSourcePartsFromElements()
    {
        QFETCH(bool, stacked);
        QFETCH(QStringList, parts);
        const QString top =
            QelProductDefinition::BuiltIn().ModelsWithRole(QStringLiteral("nPointSourceTopFrame")).value(0);
        QVERIFY(!top.isEmpty());
        QStringList models = parts;
        if (stacked)
            models.prepend(top);
        models << QStringLiteral("None");
        // The model count the insert pages record: the top frame left out, one per joint.
        File(QEL_SPEAKER_N_POINT_SOURCE, false, "Fan", {{"Cab", 3}, {"Plate", 1}}, models);
        QList<QString> names{"Fan"}, processors;
        const QString path = Path(QStringLiteral("n-point-%1.xls").arg(stacked));
        QCOMPARE(QelDataExporter::ExportExcelSheet(Project(), path, names, processors), 0);
        const int cabinets = parts.count("Cab"), joints = parts.count("Plate");
        // Models ascending: the frame's name sorts between the two.
        QVector<Want> wants{{0, 0, "Loudspeaker", 0x20}, {0, 1, "Model", -1}, {0, 2, "Qty", -1},
                            {2, 0, "Fan", -1},          {2, 1, "Cab", -1},   {2, 2, cabinets, -1}};
        QVERIFY(QStringLiteral("Cab") < top && top < QStringLiteral("Plate"));
        if (stacked)
            wants << Want{3, 1, top, -1} << Want{3, 2, 1, -1};
        wants << Want{stacked ? 4 : 3, 1, "Plate", -1} << Want{stacked ? 4 : 3, 2, 2 * joints, -1};
        const QString fault = Verify(path, 0, wants, wants.size());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void micData()
    {
        QelFrequencyResponse *response = Project()->GetMeasurementViewerSettings()->getfreqResponseObj();
        auto makeTrace = [](int processorValues, int phaseValues, bool visible, float level) {
            auto trace = QSharedPointer<QelFrequencyResponseTrace>::create();
            QVector<std::complex<double>> result(512);
            for (int i = 0; i < 512; ++i)
                result[i] = std::polar(double(level) + i * 0.01, 0.001 * i);
            trace->SetResultfreqResponse(result);
            trace->SetProcessorChannelResponse(QVector<std::complex<double>>(512, {0.5, 0.1}));
            trace->getResultAmplitude()->setXList(Ramp(512, 20.0f, 40.0f));
            trace->getProcessorAmplitude()->setYList(Ramp(processorValues, level, 0.25f));
            trace->getProcessorPhase()->setYList(Ramp(phaseValues, -level, 0.5f));
            trace->SetVisible(visible);
            return trace;
        };
        auto live = makeTrace(512, 512, true, 1.0f);
        live->getIFFT()->setXList(Ramp(1000, 0.0f, 0.001f));
        QVector<float> impulse(1000, 0.0f);
        impulse[10] = 0.9f;
        impulse[500] = 0.9f; // the same value later: the first one is the peak
        impulse[20] = -2.0f; // a larger magnitude, but negative
        live->getIFFT()->setYList(impulse);
        response->setFreqResponseTraceList({{0, live}});
        response->AddNewTrace("Stored A", makeTrace(512, 512, true, 2.0f));
        response->AddNewTrace("Stored C", makeTrace(511, 513, true, 3.0f));
        response->AddNewTrace("Hidden", makeTrace(512, 512, false, 4.0f));

        const QString path = Path("mic.xls");
        QCOMPARE(QelDataExporter::ExportMicDataExcelSheet(Project(), path,
                                                          {"Stored A", "Recall Trace", "Stored C", "Hidden"}),
                 0);
        QelXlsWorkbook book;
        QVERIFY(book.Load(path).ok);
        QCOMPARE(book.Sheet(0)->Name(), QStringLiteral("Frequency Response"));
        QCOMPARE(book.Sheet(1)->Name(), QStringLiteral("IFFT"));
        QVector<Want> wants{{0, 2, "NARROW", 0x02},     {0, 37, "1/6 OCTAVE", 0x02}, {0, 72, "1/3 OCTAVE", 0x02},
                            {1, 0, "Frequency", 0x02},  {1, 2, "Live", 0x02},        {1, 9, "Memory 1", 0x02},
                            {1, 30, "Memory 4", 0x02},  {1, 100, "Memory 4", 0x02},  {2, 2, "Processor Mag", 0x02},
                            {2, 105, "Result Phase", 0x02}, {4, 0, 20.0, 0x02},      {515, 0, 20.0 + 511 * 40.0, 0x02}};
        const QString smoothings[] = {"No Smoothing", "1/6 Octave Smoothing", "1/3 Octave Smoothing"};
        const QelFrequencyResponseTrace *traces[] = {live.data(), response->GetTraceByName("Stored A"),
                                                     response->GetTraceByName("Stored C")};
        const int groups[] = {0, 1, 3}; // live, memory 1, memory 3
        for (int b = 0; b < 3; ++b) {
            for (int t = 0; t < 3; ++t) {
                QVector<float> lists[4];
                QelCalculation::GetInstance()->GetFrequencyResponseTraceBasedOnSmoothing(
                    smoothings[b], traces[t], &lists[0], &lists[1], &lists[2], &lists[3]);
                const int c = 35 * b + 7 * groups[t] + 2;
                for (int row : {4, 300, 515}) {
                    const int i = row - 4;
                    if (t != 2) {
                        wants << Want{row, c, double(traces[t]->getProcessorAmplitude()->getYList()[i]), 0x02};
                        wants << Want{row, c + 1, double(traces[t]->getProcessorPhase()->getYList()[i]), 0x02};
                    }
                    wants << Want{row, c + 2, double(lists[2][i]), 0x02} << Want{row, c + 3, double(lists[3][i]), 0x02}
                          << Want{row, c + 4, double(lists[0][i]), 0x02} << Want{row, c + 5, double(lists[1][i]), 0x02};
                }
                // Memory 3's 511 and 513 processor values leave their columns empty.
                if (t == 2)
                    for (int k = 0; k < 2; ++k)
                        QVERIFY(!book.Sheet(0)->FindCell(4, c + k));
            }
            // "Recall Trace" (memory 2) and the hidden trace (memory 4) leave nothing.
            for (int g : {2, 4})
                for (int k = 0; k < 6; ++k)
                    QVERIFY(!book.Sheet(0)->FindCell(4, 35 * b + 7 * g + 2 + k));
        }
        QVERIFY(!book.Sheet(0)->FindCell(3, 2));
        QString fault = Verify(path, 0, wants);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Headers: 3 + 1 + 15 titles + 90 curve names; values: the frequency
        // column and 3 blocks of 6 + 6 + 4 columns, 512 rows each.
        QCOMPARE(int(book.Sheet(0)->Cells().size()), 109 + 512 * (1 + 3 * 16));
        QCOMPARE(book.Sheet(0)->Merges().size(), 18);
        QVERIFY(book.Sheet(0)->Merges().contains(QelXlsMerge{0, 37, 1, 34}));
        QVERIFY(book.Sheet(0)->Merges().contains(QelXlsMerge{1, 93, 1, 6}));

        // The impulse: peak at 10, so rows start at index 1 (index 0 never)
        // and run to the last of the 1000 values.
        QVector<Want> impulseWants{{1, 0, "Time", 0x02},      {1, 2, "Live", 0x02}, {2, 2, "Processor", 0x02},
                                   {2, 3, "Room", 0x02},      {2, 4, "Result", 0x02},
                                   {3, 0, double(0.001f), 0x02}, {3, 4, 0.0, 0x02},
                                   {12, 4, double(0.9f), 0x02}, {1001, 0, double(999 * 0.001f), 0x02}};
        fault = Verify(path, 1, impulseWants, 5 + 2 * 999);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(book.Sheet(1)->Merges().contains(QelXlsMerge{1, 2, 1, 3}));
        fault = XlsCheck::CompareWithXlrd(path);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void impulseRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("peak");
        QTest::addColumn<int>("firstIndex");
        QTest::addColumn<int>("rows");
        QTest::newRow("early peak") << 70000 << 10 << 1 << 32775;
        QTest::newRow("peak mid-way in a long impulse") << 200000 << 100000 << 100000 - 32766 << 65532;
        QTest::newRow("peak at the end") << 40000 << 39999 << 39999 - 32766 << 32767;
        QTest::newRow("no amplitudes") << 0 << -1 << 0 << 0;
        QTest::newRow("short impulse, whole") << 1000 << 10 << 1 << 999;
    }
    void impulseRows()
    {
        QFETCH(int, count);
        QFETCH(int, peak);
        QFETCH(int, firstIndex);
        QFETCH(int, rows);
        auto live = QSharedPointer<QelFrequencyResponseTrace>::create();
        live->getIFFT()->setXList(Ramp(qMax(count, 1), 0.0f, 1.0f));
        QVector<float> impulse(count, 0.0f);
        if (peak >= 0)
            impulse[peak] = 1.0f;
        live->getIFFT()->setYList(impulse);
        Project()->GetMeasurementViewerSettings()->getfreqResponseObj()->setFreqResponseTraceList({{0, live}});
        const QString path = Path(QStringLiteral("impulse-%1.xls").arg(count));
        QString cut = QStringLiteral("not asked");
        QCOMPARE(QelDataExporter::ExportMicDataExcelSheet(Project(), path, {}, nullptr, nullptr, &cut), 0);
        // A sheet that holds less than the impulse from its second sample on
        // says so, how much and where the whole response can be had.
        if (rows > 0 && rows < count - 1)
            QCOMPARE(cut, QStringLiteral("The \"IFFT\" sheet of %1 holds %2 of the live impulse response's %3 "
                                         "samples, around its largest value: a workbook sheet holds at most 65,536 "
                                         "rows. The whole response can be exported as a plot with File > Export > "
                                         "Measurement View Screenshot.")
                              .arg(path)
                              .arg(rows)
                              .arg(count));
        else
            QCOMPARE(cut, QString());
        QelXlsWorkbook book;
        QVERIFY(book.Load(path).ok);
        const QelXlsSheet *sheet = book.Sheet(1);
        QCOMPARE(int(sheet->Cells().size()), 5 + 2 * rows);
        if (rows > 0) {
            QCOMPARE(sheet->FindCell(3, 0)->number, double(firstIndex));
            QCOMPARE(sheet->FindCell(3 + rows - 1, 0)->number, double(firstIndex + rows - 1));
            QVERIFY(3 + rows - 1 <= 65534);
        }
        if (rows == 65532) {
            const QString fault = XlsCheck::CompareWithXlrd(path);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    void splValues_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("written");
        QTest::newRow("three points") << 3 << true;
        QTest::newRow("no points") << 0 << true;
        QTest::newRow("the most points") << 65535 << true;
        QTest::newRow("one too many") << 65536 << false;
    }
    void splValues()
    {
        QFETCH(int, count);
        QFETCH(bool, written);
        QList<QVector4D> points;
        for (int i = 0; i < count; ++i)
            points.append(QVector4D(i * 0.5f, -i * 0.25f, 1.2f, 90.0f + (i % 300) * 0.1f));
        const QString path = Path(QStringLiteral("spl-%1.xls").arg(count));
        QString failure;
        const int status = QelDataExporter::ExportPredictionSPLDataExcelSheet(Project(), path, points, &failure);
        if (!written) {
            QCOMPARE(status, QelDataExporter::kFailed);
            QVERIFY2(failure.contains(path), qPrintable(failure));
            QVERIFY(failure.startsWith("Prediction Plane SPL Report is not saved as maximum number of row exceeds."));
            QVERIFY(!QFile::exists(path));
            QVERIFY(shown.isEmpty());
            return;
        }
        QCOMPARE(status, 0);
        QCOMPARE(shown, QStringList{"Prediction Plane SPL Report Saved"});
        QVector<Want> wants{{0, 0, "X", 0x02}, {0, 1, "Y", 0x02}, {0, 2, "Z", 0x02}, {0, 3, "SPL Value", 0x02}};
        for (int i : {0, count / 2, count - 1}) {
            if (i < 0 || i >= count)
                continue;
            const QVector4D &p = points.at(i);
            wants << Want{i + 1, 0, double(p.x()), -1} << Want{i + 1, 1, double(p.y()), -1}
                  << Want{i + 1, 2, double(p.z()), -1} << Want{i + 1, 3, double(p.w()), -1};
        }
        QString fault = Verify(path, 0, wants, 4 + 4 * count);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QelXlsWorkbook book;
        QVERIFY(book.Load(path).ok);
        QCOMPARE(book.Sheet(0)->Name(), QStringLiteral("Prediction Plane SPL values"));
        if (count == 65535) {
            QCOMPARE(book.Sheet(0)->RowEnd(), 65536);
            fault = XlsCheck::CompareWithXlrd(path);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // After a design change cleared the live trace (and before the next
    // prediction) the workbook is written with what there is, and the note
    // says which columns are empty and that the results are out of date; a
    // complete live trace gives no note.
    void staleMicrophoneResultsAreNamed_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("impulse");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("complete live trace") << false << true << QStringList{};
        QTest::newRow("live trace cleared by a design change")
            << true << true << QStringList{"Live columns", "\"IFFT\" sheet"};
        QTest::newRow("live curves without an impulse") << false << false << QStringList{"\"IFFT\" sheet"};
    }
    void staleMicrophoneResultsAreNamed()
    {
        QFETCH(bool, cleared);
        QFETCH(bool, impulse);
        QFETCH(QStringList, named);
        auto live = QSharedPointer<QelFrequencyResponseTrace>::create();
        live->SetResultfreqResponse(QVector<std::complex<double>>(512, {0.25, 0.5}));
        live->SetProcessorChannelResponse(QVector<std::complex<double>>(512, {0.5, 0.1}));
        live->getResultAmplitude()->setXList(Ramp(512, 20.0f, 40.0f));
        live->getProcessorAmplitude()->setYList(Ramp(512, 1.0f, 0.25f));
        live->getProcessorPhase()->setYList(Ramp(512, -1.0f, 0.5f));
        live->SetVisible(true);
        if (impulse) {
            live->getIFFT()->setXList(Ramp(100, 0.0f, 0.001f));
            live->getIFFT()->setYList(Ramp(100, 1.0f, -0.01f));
        }
        if (cleared)
            live->ClearTrace();
        Project()->GetMeasurementViewerSettings()->getfreqResponseObj()->setFreqResponseTraceList({{0, live}});
        const QString path = Path(QStringLiteral("stale-%1.xls").arg(QString::fromUtf8(QTest::currentDataTag()).size()));
        QString failure, note;
        QCOMPARE(QelDataExporter::ExportMicDataExcelSheet(Project(), path, {}, &failure, &note),
                 QelDataExporter::kWritten);
        QelXlsWorkbook book;
        QVERIFY(book.Load(path).ok);
        QCOMPARE(bool(book.Sheet(0)->FindCell(4, 2 + 4)), !cleared);
        if (named.isEmpty()) {
            QVERIFY2(note.isEmpty(), qPrintable(note));
            return;
        }
        QVERIFY2(note.contains(path), qPrintable(note));
        QVERIFY2(note.contains(QStringLiteral("out of date (predict first)")), qPrintable(note));
        for (const QString &part : named)
            QVERIFY2(note.contains(part), qPrintable(note));
        if (named.size() == 1)
            QVERIFY2(!note.contains(QStringLiteral("Live columns")), qPrintable(note));
    }

    // A top frame the solver does not rate leaves no factors: the rigging
    // report's message and the first factor cell of each case say that the
    // factor of safety is not available for that frame.
    void unratedTopFrameIsNamed()
    {
        QelSystemLoudSpeakerArray *system =
            File(QEL_SPEAKER_FLOWN, false, "Main", {{"Box", 2}}, {"Unrated Frame", "Box"});
        QelRiggingData rig;
        for (int i = 0; i < 2; ++i) {
            rig.individualModelWeight << 40.0;
            rig.elementFrontTensionCapacity << 1000.0;
            rig.elementCoG << QVector2D(100, -200);
        }
        system->getAnchor()->setRigData(rig);
        const QString path = Path(QStringLiteral("rigging-unrated.xls"));
        QString failure;
        QCOMPARE(QelDataExporter::ExportRiggingExcelSheet(Project(), path, system, 1, &failure), 0);
        QCOMPARE(QelDataExporter::ExportRiggingExcelSheet(Project(), path, system, 0, &failure), 0);
        const QString sentence = QStringLiteral(
            "The factor of safety is not available for the top frame Unrated Frame: the solver does not rate it.");
        QCOMPARE(shown, QStringList{QStringLiteral("Rigging Report Saved\n") + sentence});
        QelXlsWorkbook book;
        QVERIFY(book.Load(path).ok);
        for (int g = 0; g < 3; ++g) {
            const QelXlsCell *cell = book.Sheet(0)->FindCell(2, 28 + 4 * g);
            QVERIFY2(cell && cell->kind == QelXlsCell::Text && cell->text == sentence, qPrintable(QString::number(g)));
            QVERIFY(!book.Sheet(0)->FindCell(3, 28 + 4 * g));
        }
        const QelXlsCell *single = book.Sheet(1)->FindCell(2, 28);
        QVERIFY(single && single->text == sentence);
    }

    void failedWriteKeepsTheOldFileAndShowsNothing()
    {
        const QString folder = Path("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/spl.xls";
        QVERIFY(QelDataExporter::ExportPredictionSPLDataExcelSheet(Project(), path, {QVector4D(1, 2, 3, 4)}) == 0);
        const QByteArray old = XlsCheck::FileBytes(path);
        shown.clear();
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        int status = 0;
        QString failure;
        {
            XlsCheck::PermissionsBind bind;
            if (!bind.Bound()) {
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                QSKIP("folder permissions cannot be made to bind the superuser here");
            }
            status = QelDataExporter::ExportPredictionSPLDataExcelSheet(Project(), path, {QVector4D(5, 6, 7, 8)},
                                                                        &failure);
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(status, QelDataExporter::kFailed);
        QVERIFY2(failure.contains(path), qPrintable(failure));
        QVERIFY(shown.isEmpty());
        QCOMPARE(XlsCheck::FileBytes(path), old);
    }

    void riggingTwoPasses()
    {
        QelSystemLoudSpeakerArray *system = File(QEL_SPEAKER_FLOWN, false, "Main", {{"Box", 4}},
                                                 {"Box", "Box", QStringLiteral("Kasten Ü"), "Box"});
        QelRiggingData rig;
        for (int i = 0; i < 4; ++i) {
            rig.individualModelWeight << 50.0 + i;
            rig.elementFrontTensionCapacity << 1000.0 + i;
            rig.elementFrontCompressionCapacity << 2000.0 + i;
            rig.elementRearTensionCapacity << 3000.0 + i;
            rig.elementRearCompressionCapacity << 4000.0 + i;
            rig.elementTotalShearCapacity << 5000.0 + i;
            rig.elementCoG << QVector2D(1250, -400 - i);
            rig.topFrontConnection << QVector2D(100, 50);
            rig.topRearConnection << QVector2D(-300, 50);
            rig.bottomFrontConnection << QVector2D(100, -150);
            rig.elementAngleOverall << 3.5 + i;
            rig.elementLinksExtendFromTop << (i % 2 == 0);
            rig.elementFOS << QVector2D(10 + i, 20 + i);
            rig.elementFOSOverall << QVector2D(30 + i, 40 + i);
        }
        // Three cabinets only in the rear-bottom list: the fourth's cells stay empty.
        rig.bottomRearConnection << QVector2D(-300, -150) << QVector2D(-300, -150) << QVector2D(-300, -150);
        system->getAnchor()->setRigData(rig);

        const QString path = Path(QStringLiteral("rigging-Bühne.xls"));
        QString failure;
        QCOMPARE(QelDataExporter::ExportRiggingExcelSheet(Project(), path, system, 1, &failure), 0);
        QVERIFY(shown.isEmpty());
        auto rowWants = [&](int groups) {
            QVector<Want> w{{0, 0, "Element Information (kilograms)", -2},
                            {0, 4, "Element Geometry (Left Facing converted, reference to local UCS, degrees, meters)", -2},
                            {0, 28, groups == 1 ? "Element FOS" : "Pullback -10 deg Element FOS", -2},
                            {1, 0, "Element Number", -2}, {1, 27, "Tension Capacity Forward", -2},
                            {1, 28, "Front", -2}, {1, 31 + 4 * (groups - 1), "Overall", -2}};
            for (int i = 0; i < 4; ++i) {
                const int r = 2 + i;
                w << Want{r, 0, i + 1, -1} << Want{r, 1, i == 2 ? QStringLiteral("Kasten Ü") : QStringLiteral("Box"), -1}
                  << Want{r, 2, 50.0 + i, -1} << Want{r, 3, i % 2 == 0 ? "TRUE" : "FALSE", -1}
                  << Want{r, 4, "TRUE", -1} << Want{r, 5, -(3.5 + i), -1} << Want{r, 6, 1.25, -1}
                  << Want{r, 7, (-400.0 - i) * 0.001, -1} << Want{r, 10, -0.3, -1} << Want{r, 13, -0.15, -1}
                  << Want{r, 16, 1000.0 + i, -1} << Want{r, 20, 5000.0 + i, -1} << Want{r, 21, "FALSE", -1}
                  << Want{r, 22, 0.0, -1} << Want{r, 27, 0.0, -1};
                if (i < 3)
                    w << Want{r, 14, -0.3, -1} << Want{r, 15, -0.15, -1};
            }
            return w;
        };
        // Title cells carry font 0 with alignment 0x1a: checked apart.
        auto checkTitles = [](const QelXlsWorkbook &book, const QelXlsSheet &sheet) {
            for (int c : {0, 4, 16, 21, 24, 28}) {
                const QelXlsCellFormat *f = book.CellFormat(sheet.FindCell(0, c)->format);
                QVERIFY(f);
                QCOMPARE(f->fontIndex, 0);
                QCOMPARE(int(f->alignment), 0x1a);
            }
        };
        auto strip = [](QVector<Want> w) {
            QVector<Want> out;
            for (const Want &x : w)
                if (x.alignment != -2)
                    out << x;
            return out;
        };
        QVector<Want> pass1 = strip(rowWants(1));
        for (int i = 0; i < 4; ++i)
            pass1 << Want{2 + i, 28, 10.0 + i, -1} << Want{2 + i, 29, 20.0 + i, -1} << Want{2 + i, 30, 40.0 + i, -1};
        pass1 << Want{2 + 3, 31, 33.0, 0x20};
        QString fault = Verify(path, 1, pass1);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        {
            QelXlsWorkbook book;
            QVERIFY(book.Load(path).ok);
            QCOMPARE(book.Sheet(0)->Name(), QStringLiteral("KELD Rigging Report"));
            QCOMPARE(book.Sheet(1)->Name(), QStringLiteral("KELD Rigging Report(Old)"));
            QVERIFY(book.Sheet(0)->Cells().empty());
            QCOMPARE(book.Sheet(1)->ColumnEnd(), 32);
            QCOMPARE(book.Sheet(1)->RowEnd(), 6);
            QVERIFY(!book.Sheet(1)->FindCell(5, 14));
            QCOMPARE(book.Sheet(1)->Merges().size(), 6);
            QVERIFY(book.Sheet(1)->Merges().contains(QelXlsMerge{0, 4, 1, 12}));
            checkTitles(book, *book.Sheet(1));
        }
        fault = XlsCheck::CompareWithXlrd(path);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QByteArray afterPass1 = XlsCheck::FileBytes(path);

        // Second pass: three cases, n entries each.
        for (int g = 1; g < 3; ++g)
            for (int i = 0; i < 4; ++i) {
                rig.elementFOS << QVector2D(100 * g + i, 200 * g + i);
                rig.elementFOSOverall << QVector2D(300 * g + i, 400 * g + i);
            }
        system->getAnchor()->setRigData(rig);
        QCOMPARE(QelDataExporter::ExportRiggingExcelSheet(Project(), path, system, 0, &failure), 0);
        QCOMPARE(shown, QStringList{"Rigging Report Saved"});
        QVector<Want> pass0 = strip(rowWants(3));
        for (int i = 0; i < 4; ++i)
            for (int g = 0; g < 3; ++g) {
                const double f = g == 0 ? 10 + i : 100 * g + i;
                const double r = g == 0 ? 20 + i : 200 * g + i;
                const double s = g == 0 ? 40 + i : 400 * g + i;
                pass0 << Want{2 + i, 28 + 4 * g, f, -1} << Want{2 + i, 29 + 4 * g, r, -1}
                      << Want{2 + i, 30 + 4 * g, s, -1};
            }
        pass0 << Want{5, 39, 603.0, 0x20};
        fault = Verify(path, 0, pass0);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        {
            QelXlsWorkbook book;
            QVERIFY(book.Load(path).ok);
            QCOMPARE(book.Sheet(0)->ColumnEnd(), 40);
            QCOMPARE(book.Sheet(0)->FindCell(0, 36)->text, QStringLiteral("Pullback +10 deg Element FOS"));
            checkTitles(book, *book.Sheet(0));
            // Sheet 1 is as the first pass wrote it.
            QelXlsWorkbook first;
            QString ignored;
            QVERIFY(first.FromBytes(afterPass1, &ignored));
            QCOMPARE(int(book.Sheet(1)->Cells().size()), int(first.Sheet(1)->Cells().size()));
            for (const auto &entry : first.Sheet(1)->Cells())
                QVERIFY(XlsCheck::CellValue(&entry.second)
                        == XlsCheck::CellValue(book.Sheet(1)->FindCell(int(entry.first / 256), int(entry.first % 256))));
            QCOMPARE(book.Sheet(1)->Merges(), first.Sheet(1)->Merges());
        }
        fault = XlsCheck::CompareWithXlrd(path);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void riggingPassZeroWithoutWorkbook_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("no file") << QByteArray() << false;
        QTest::newRow("not a workbook") << QByteArray("Element;Model\n1;Box\n") << true;
    }
    void riggingPassZeroWithoutWorkbook()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QelSystemLoudSpeakerArray *system = File(QEL_SPEAKER_FLOWN, false, "Main", {{"Box", 1}}, {"Box"});
        const QString path = Path(QStringLiteral("pass0-%1.xls").arg(exists));
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QString failure;
        QCOMPARE(QelDataExporter::ExportRiggingExcelSheet(Project(), path, system, 0, &failure),
                 QelDataExporter::kFailed);
        QVERIFY2(failure.contains(path), qPrintable(failure));
        QVERIFY(shown.isEmpty());
        QCOMPARE(QFile::exists(path), exists);
        if (exists)
            QCOMPARE(XlsCheck::FileBytes(path), content);
    }

    void riggingWithoutElements()
    {
        QelSystemLoudSpeakerArray *system = File(QEL_SPEAKER_FLOWN, false, "Empty", {}, {});
        const QString path = Path("rigging-empty.xls");
        QCOMPARE(QelDataExporter::ExportRiggingExcelSheet(Project(), path, system, 1), 0);
        const QVector<Want> wants{{2, 0, QVariant(), 0x20}};
        const QString fault = Verify(path, 1, wants, 32 + 6 + 1);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(QelDataExporter::ExportRiggingExcelSheet(Project(), path, system, 0), 0);
        const QString again = Verify(path, 0, wants, 40 + 8 + 1);
        QVERIFY2(again.isEmpty(), qPrintable(again));
        QCOMPARE(QelDataExporter::ExportRiggingExcelSheet(Project(), path, system, 2), QelDataExporter::kFailed);
        QCOMPARE(QelDataExporter::ExportRiggingExcelSheet(Project(), path, nullptr, 1), QelDataExporter::kFailed);
    }
};

QTEST_GUILESS_MAIN(TstDataExporter)
#include "tst_data_exporter.moc"
