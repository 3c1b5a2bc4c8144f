// The trace file, "MVTraceManagement.xml": a trace as text, the three ways
// traces are written (a whole file from records, the first trace of an
// empty file, one trace appended) and reading one trace back into new trace
// objects. Numbers as C "%g" with six digits, lists joined by ",".
#include "Viewer/QelMeasurementViewerXMLParser.h"

#include "Application/QelLogWriter.h"
#include "Application/QelNumberText.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelXMLPartFile.h"
#include "Project/QelXMLSection.h"
#include "Viewer/MVStoreTrace.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelHeadRoomTrace.h"
#include "Viewer/QelTraceFileIndex.h"
#include "Viewer/QelTraceItem.h"

#include <QColor>
#include <QDebug>
#include <QDomElement>
#include <QHash>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <complex>
#include <system_error>

namespace {

// Writing.

QString traceNumberList(const QVector<float> &values)
{
    QString text;
    // The reserve is an estimate that saves reallocations; a longer text still grows as needed.
    text.reserve(values.size() * 10);
    for (const float value : values) {
        text += QelNumberText::Real(double(value));
        text += QLatin1Char(',');
    }
    // Removes the comma after the last value: {1, 2.5} gives "1,2.5". For an empty list the text
    // is empty and chop does nothing; traceReadNumbers later reads that empty text as a single 0.
    text.chop(1);
    return text;
}

// Flattens each value into two parts, real before imaginary: {1+2i, 3-4i} becomes "1,2,3,-4".
// traceReadComplex relies on this alternation, so both must change together.
QString traceComplexList(const QVector<std::complex<double>> &values)
{
    QString text;
    text.reserve(values.size() * 20);
    for (const std::complex<double> &value : values) {
        text += QelNumberText::Real(value.real());
        text += QLatin1Char(',');
        text += QelNumberText::Real(value.imag());
        text += QLatin1Char(',');
    }
    text.chop(1);
    return text;
}

// The 32 value elements of a data element, in their order.
void writeTraceValues(QXmlStreamWriter &xml, const MVStoreTrace &record)
{
    // The table pairs each element name with a pointer to the record's member holding its text.
    // TakeValuesAsRead walks the same table, so an element entered there is both written and
    // checked.
    const MVStoreTrace::Element *values = MVStoreTrace::Elements();
    for (int i = 0; i < MVStoreTrace::ELEMENT_COUNT; ++i)
        QelXMLSection::WriteText(xml, QLatin1String(values[i].name), record.*values[i].field);
}

// The name is built from the number just as for the trace's index entry, and this is what ties the
// name in the list to these values. A caller must give both the same number.
void writeTraceDataElement(QXmlStreamWriter &xml, int number, const MVStoreTrace &record)
{
    xml.writeStartElement(QelTraceFileIndex::ElementName(number));
    writeTraceValues(xml, record);
    xml.writeEndElement();
}

// Reading.

// QStringRef::toDouble's result. A part in the plain form the writers give
// ("-12.5", "1.5e-05": an optional minus, digits, an optional fraction, an
// optional exponent of up to three digits) is read by std::from_chars,
// which rounds to the nearest double as toDouble does, and so gives the
// same value at a fraction of the cost; any other part, and one whose value
// is zero or not finite, is left to toDouble, which decides it as it did.
double traceReadDouble(const QStringRef &part, bool *ok)
{
    constexpr int longest = 40;
    const int size = part.size();
    if (size > 0 && size <= longest) {
        char text[longest];
        const QChar *chars = part.constData();
        int at = 0;
        // Moves over a run of ASCII digits and returns its length, so 0 means that digits were
        // expected but not found. The bound is tested first because the characters of a QStringRef
        // have no terminator of their own.
        const auto digits = [&]() {
            const int first = at;
            while (at < size && chars[at] >= QLatin1Char('0') && chars[at] <= QLatin1Char('9'))
                ++at;
            return at - first;
        };
        if (chars[at] == QLatin1Char('-'))
            ++at;
        bool plain = digits() > 0;
        if (plain && at < size && chars[at] == QLatin1Char('.')) {
            ++at;
            plain = digits() > 0;
        }
        if (plain && at < size && (chars[at] == QLatin1Char('e') || chars[at] == QLatin1Char('E'))) {
            ++at;
            if (at < size && (chars[at] == QLatin1Char('-') || chars[at] == QLatin1Char('+')))
                ++at;
            // The count covers the digits without the sign: "1.5e-05" has two and stays plain,
            // while "1e0005" has four and does not.
            const int exponent = digits();
            plain = exponent > 0 && exponent <= 3;
        }
        // Reaching the end proves that nothing follows the number. "-12.5" moves at from 0 to 1,
        // 3, 4 and then 5, its size; a trailing blank would stop it short.
        if (plain && at == size) {
            // The scan has let through only digits, signs, a point and an exponent letter, so the
            // narrowing to Latin-1 loses nothing.
            for (int i = 0; i < size; ++i)
                text[i] = chars[i].toLatin1();
            double value = 0.0;
            const std::from_chars_result read = std::from_chars(text, text + size, value);
            if (read.ec == std::errc() && read.ptr == text + size && std::isfinite(value) && value != 0.0) {
                *ok = true;
                return value;
            }
        }
    }
    return part.toDouble(ok);
}

// The parts of a list refused (no number, not finite, beyond their type),
// counted in the read's summary under the list's name with the first of them.
class TraceRefusals
{
public:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    explicit TraceRefusals(const char *name) : name(name) {}
    ~TraceRefusals()
    {
        // Reporting at the end of the scope gives one note per list, however many of its parts
        // were refused, and none when all were taken.
        if (count > 0)
            QelXMLSection::ValueTally::Note(QLatin1String(name), first, count);
    }
    // A copy would report the same refusals a second time from its own destructor.
    TraceRefusals(const TraceRefusals &) = delete;
    TraceRefusals &operator=(const TraceRefusals &) = delete;
    void Refuse(const QStringRef &part)
    {
        // The old count is compared, so only the first refusal stores its text. It is copied into
        // a string because the part merely refers to the text being read.
        if (count++ == 0)
            first = part.toString();
    }

private:
    const char *name;
    QString first;
    int count = 0;
};

// Empty parts are kept: an empty text is one value 0, as is an empty part.
// A part that is no number, is not finite or lies beyond single precision is
// refused and counted: 0 in its place.
QVector<float> traceReadNumbers(const QString &text, const char *name)
{
    // Splitting keeps empty parts, so later values hold their positions: "1,,3" gives 1, 0, 3.
    // Even an empty text yields one part, which is why the result has at least one value.
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char(','));
    QVector<float> values;
    values.reserve(parts.size());
    TraceRefusals refusals(name);
    for (const QStringRef &part : parts) {
        bool ok = false;
        const double value = traceReadDouble(part, &ok);
        // The range is tested before the cast because converting a double beyond the range of
        // float is undefined. "1e39" is a finite double but lies above FLT_MAX, so it is refused.
        const bool kept = ok && std::isfinite(value) && std::fabs(value) <= double(FLT_MAX);
        // An empty part also becomes 0 but is not counted, so a list written from no values raises
        // no refusal when read back.
        if (!kept && !part.isEmpty())
            refusals.Refuse(part);
        values.append(kept ? float(value) : 0.0f);
    }
    return values;
}

// Real and imaginary parts in turn; an empty text is an empty list. An odd
// last part is dropped, and counted as refused unless it is empty. A part
// that is no number, is not finite or lies beyond single precision (as every
// value of a trace) is refused and counted: 0 in its place.
QVector<std::complex<double>> traceReadComplex(const QString &text, const char *name)
{
    // An empty text splits into one empty part; the pair loop then does not run and the result is
    // empty, unlike traceReadNumbers, which gives one 0.
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char(','));
    QVector<std::complex<double>> values;
    values.reserve(parts.size() / 2);
    TraceRefusals refusals(name);
    // Reads one half of a pair. A refused half becomes 0 alone and the other half is kept: "1,x"
    // gives 1+0i with one refusal.
    const auto read = [&](const QStringRef &part) {
        bool ok = false;
        const double value = traceReadDouble(part, &ok);
        if (ok && std::isfinite(value) && std::fabs(value) <= double(FLT_MAX))
            return value;
        if (!part.isEmpty())
            refusals.Refuse(part);
        return 0.0;
    };
    // Testing i + 1 keeps the second access inside the list and leaves an odd last part untouched:
    // "1,2,3" gives the single value 1+2i.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const double real = read(parts.at(i));
        const double imaginary = read(parts.at(i + 1));
        values.append(std::complex<double>(real, imaginary));
    }
    // The 3 left over from "1,2,3" is counted here, while the empty part left by "1,2," is dropped
    // without a note. The last part can be taken unchecked because a split yields at least one.
    if (parts.size() % 2 == 1 && !parts.last().isEmpty())
        refusals.Refuse(parts.last());
    return values;
}

// A whole number; another text ("nan", "1e308") is counted under the
// value's name and reads as 0.
int traceReadInteger(const QString &text, const char *name)
{
    return QelXMLSection::WholeIn(text, INT_MIN, INT_MAX, 0, QLatin1String(name));
}

// A colour component lies within 0 to 255, a switch is 0 or 1: another
// text is refused, counted and reads as 0.
int traceReadComponent(const QString &text, const char *name)
{
    return QelXMLSection::WholeIn(text, 0, 255, 0, QLatin1String(name));
}

bool traceReadSwitch(const QString &text, const char *name)
{
    // A refused text reads as 0, so "2" or "yes" switches off rather than on.
    return QelXMLSection::WholeIn(text, 0, 1, 0, QLatin1String(name)) == 1;
}

// A single number (a delay, a level) within single precision, as the
// trace's curves; another text is refused, counted and reads as 0.
double traceReadReal(const QString &text, const char *name)
{
    // The lower bound is the negated FLT_MAX because FLT_MIN is the smallest positive normal
    // value, not the most negative one.
    return QelXMLSection::RealIn(text, -double(FLT_MAX), double(FLT_MAX), 0.0, QLatin1String(name));
}

// How each value element of a data element is read.
enum class TraceValueKind { Numbers, Complex, Whole, Switch, Component, Real, Text };

// A name that is not in the table counts as a number list, which is how the curves and spectra are
// covered. A new element of another kind must be entered here, or TakeValuesAsRead would rewrite
// its text as numbers.
TraceValueKind traceValueKind(const char *name)
{
    static const QHash<QString, TraceValueKind> kinds = {
        {QStringLiteral("ResultFrequencyResponse"), TraceValueKind::Complex},
        {QStringLiteral("ProcessorChannelResponse"), TraceValueKind::Complex},
        {QStringLiteral("ProcOffset"), TraceValueKind::Whole},
        {QStringLiteral("RoomOffset"), TraceValueKind::Whole},
        {QStringLiteral("ResultOffset"), TraceValueKind::Whole},
        {QStringLiteral("TraceVisible"), TraceValueKind::Switch},
        {QStringLiteral("TraceColorR"), TraceValueKind::Component},
        {QStringLiteral("TraceColorG"), TraceValueKind::Component},
        {QStringLiteral("TraceColorB"), TraceValueKind::Component},
        {QStringLiteral("ResultValue"), TraceValueKind::Real},
        {QStringLiteral("SPL_A"), TraceValueKind::Real},
        {QStringLiteral("SPL_C"), TraceValueKind::Real},
        {QStringLiteral("SPL_Z"), TraceValueKind::Real},
        {QStringLiteral("SPL_Peak"), TraceValueKind::Real},
        {QStringLiteral("SPL_Peak_max"), TraceValueKind::Real},
        {QStringLiteral("MicName"), TraceValueKind::Text},
        {QStringLiteral("ProcName"), TraceValueKind::Text},
        {QStringLiteral("ChanName"), TraceValueKind::Text},
    };
    return kinds.value(QLatin1String(name), TraceValueKind::Numbers);
}

// The value text read as its reader reads it and written as the writers
// write that value.
QString traceValueAsRead(const QString &text, const char *name)
{
    // Each kind must go through the same reader that the trace loaders use for the element;
    // otherwise the rewritten text would differ from what loading the old text gives. As a number
    // list, "1,abc,3" comes back as "1,0,3".
    switch (traceValueKind(name)) {
    case TraceValueKind::Numbers:
        return traceNumberList(traceReadNumbers(text, name));
    case TraceValueKind::Complex:
        return traceComplexList(traceReadComplex(text, name));
    case TraceValueKind::Whole:
        return QString::number(traceReadInteger(text, name));
    case TraceValueKind::Switch:
        return traceReadSwitch(text, name) ? QStringLiteral("1") : QStringLiteral("0");
    case TraceValueKind::Component:
        return QString::number(traceReadComponent(text, name));
    case TraceValueKind::Real:
        return QelNumberText::Real(traceReadReal(text, name));
    // Free text has no reader that could refuse it, so it is returned unchanged.
    case TraceValueKind::Text:
        break;
    }
    return text;
}

QString traceValue(const QelTraceFileIndex::Values &data, const char *name)
{
    // A missing element yields an empty text, the same as an element that is there but empty. Its
    // reader then decides: one 0 for a number list, no values for a complex list.
    return data.value(QLatin1String(name));
}

// Builds the frequency-response half of a trace from the texts of its data element. The headroom
// values lie in the same element and are read by GetHeadRoomStoredTrace.
QSharedPointer<QelFrequencyResponseTrace> traceFromValues(const QelTraceFileIndex::Values &data, const QString &name)
{
    QSharedPointer<QelFrequencyResponseTrace> trace(new QelFrequencyResponseTrace);
    trace->SetTraceName(name);
    // This element holds the frequency axis. It is read once and reused for the curves, so its
    // refused parts are counted once and not again for each curve.
    const QVector<float> frequencies = traceReadNumbers(traceValue(data, "FrequencyResponse"), "FrequencyResponse");
    // A missing or empty element gives one 0 here, not an empty list, so the test below asks for
    // two values; asking for one would succeed even without room data.
    const QVector<float> room = traceReadNumbers(traceValue(data, "RoomAmplitude"), "RoomAmplitude");
    // The room and processor curves share the frequency axis only when the
    // trace carries room values at all.
    const QVector<float> shared = room.size() >= 2 ? frequencies : QVector<float>();
    trace->getResultAmplitude()->setXList(frequencies);
    trace->getResultPhase()->setXList(frequencies);
    for (QelTraceItem *curve : {trace->getRoomAmplitude(), trace->getRoomPhase(), trace->getProcessorAmplitude(),
                                trace->getProcessorPhase(), trace->getInvertedProcessorMagnitude()})
        curve->setXList(shared);
    trace->getResultAmplitude()->setYList(traceReadNumbers(traceValue(data, "ResultAmplitude"), "ResultAmplitude"));
    trace->getResultPhase()->setYList(traceReadNumbers(traceValue(data, "ResultPhase"), "ResultPhase"));
    // Uses the list read above for the axis test; reading the text again would count its refusals
    // twice.
    trace->getRoomAmplitude()->setYList(room);
    trace->getRoomPhase()->setYList(traceReadNumbers(traceValue(data, "RoomPhase"), "RoomPhase"));
    trace->getProcessorAmplitude()->setYList(traceReadNumbers(traceValue(data, "ProcessorAmplitude"), "ProcessorAmplitude"));
    trace->getInvertedProcessorMagnitude()->setYList(
        traceReadNumbers(traceValue(data, "ProcessorAmplitudeInverted"), "ProcessorAmplitudeInverted"));
    trace->getProcessorPhase()->setYList(traceReadNumbers(traceValue(data, "ProcessorPhase"), "ProcessorPhase"));
    // The IFFT curve has a time axis of its own in the file and takes no part in the shared
    // frequencies.
    trace->getIFFT()->setXList(traceReadNumbers(traceValue(data, "IFFTTime"), "IFFTTime"));
    trace->getIFFT()->setYList(traceReadNumbers(traceValue(data, "IFFTAmplitude"), "IFFTAmplitude"));
    trace->SetResultfreqResponse(traceReadComplex(traceValue(data, "ResultFrequencyResponse"), "ResultFrequencyResponse"));
    trace->SetProcessorChannelResponse(traceReadComplex(traceValue(data, "ProcessorChannelResponse"), "ProcessorChannelResponse"));
    trace->SetMicrophoneName(traceValue(data, "MicName"));
    trace->SetChannelName(traceValue(data, "ChanName"));
    trace->SetProcessorName(traceValue(data, "ProcName"));
    trace->SetResultOffset(traceReadInteger(traceValue(data, "ResultOffset"), "ResultOffset"));
    trace->SetRoomOffset(traceReadInteger(traceValue(data, "RoomOffset"), "RoomOffset"));
    trace->SetProcessorOffset(traceReadInteger(traceValue(data, "ProcOffset"), "ProcOffset"));
    trace->SetResultValue(traceReadReal(traceValue(data, "ResultValue"), "ResultValue"));
    trace->SetVisible(traceReadSwitch(traceValue(data, "TraceVisible"), "TraceVisible"));
    // Only red, green and blue are stored, so the colour comes back fully opaque.
    trace->SetTraceColor(QColor(traceReadComponent(traceValue(data, "TraceColorR"), "TraceColorR"),
                                traceReadComponent(traceValue(data, "TraceColorG"), "TraceColorG"),
                                traceReadComponent(traceValue(data, "TraceColorB"), "TraceColorB"), 255));
    return trace;
}

} // namespace

MVStoreTrace QelMeasurementViewerXMLParser::ConvertToXmlData(const QelFrequencyResponseTrace *trace,
                                                             const QelHeadRoomTrace *headRoom)
{
    MVStoreTrace record;
    // With either half missing the record stays as constructed, with nothing converted and no
    // error told; AddTrace checks both pointers itself so that it can give a reason.
    if (!trace || !headRoom)
        return record;
    record.TraceName = trace->GetTraceName();
    record.ResultFrequencyResponse = traceComplexList(trace->GetResultfreqResponse());
    record.ProcessorChannelResponse = traceComplexList(trace->GetProcessorChannelResponse());
    // Only this curve's frequencies are written. The axes of the phase, room and processor curves
    // are not stored, and traceFromValues gives them this one again.
    record.FrequencyResponse = traceNumberList(trace->getResultAmplitude()->getXList());
    record.ResultAmplitude = traceNumberList(trace->getResultAmplitude()->getYList());
    record.ResultPhase = traceNumberList(trace->getResultPhase()->getYList());
    record.RoomAmplitude = traceNumberList(trace->getRoomAmplitude()->getYList());
    record.RoomPhase = traceNumberList(trace->getRoomPhase()->getYList());
    record.ProcessorAmplitude = traceNumberList(trace->getProcessorAmplitude()->getYList());
    record.ProcessorPhase = traceNumberList(trace->getProcessorPhase()->getYList());
    record.ProcessorAmplitudeInverted = traceNumberList(trace->getInvertedProcessorMagnitude()->getYList());
    record.IFFTTime = traceNumberList(trace->getIFFT()->getXList());
    record.IFFTAmplitude = traceNumberList(trace->getIFFT()->getYList());
    record.RoomOffset = QString::number(trace->GetRoomOffset());
    record.ProcOffset = QString::number(trace->GetProcessorOffset());
    record.ResultOffset = QString::number(trace->GetResultOffset());
    record.ResultValue = QelNumberText::Real(trace->GetResultValue());
    // The names come from the frequency-response half alone; the headroom half gets its microphone
    // name from this same element when it is read back.
    record.MicName = trace->GetMicrophoneName();
    record.ProcName = trace->GetProcessorName();
    record.ChanName = trace->GetChannelName();
    record.TraceVisible = trace->GetVisible() ? QStringLiteral("1") : QStringLiteral("0");
    const QColor color = trace->GetTraceColor();
    record.TraceColorR = QString::number(color.red());
    record.TraceColorG = QString::number(color.green());
    record.TraceColorB = QString::number(color.blue());
    // Only the y values of the spectra are stored, and GetHeadRoomStoredTrace sets no x values
    // when it reads them back.
    record.RMSSpectrum = traceNumberList(headRoom->GetRMSSpectrum()->getYList());
    record.PeakSpectrum = traceNumberList(headRoom->GetPeakSpectrum()->getYList());
    record.RMSSpectrumMax = traceNumberList(headRoom->GetRMSSpectrum_Max()->getYList());
    record.PeakSpectrumMax = traceNumberList(headRoom->GetPeakSpectrum_Max()->getYList());
    record.SPL_A = QelNumberText::Real(headRoom->GetAvgSPL_A());
    record.SPL_C = QelNumberText::Real(headRoom->GetAvgSPL_C());
    record.SPL_Z = QelNumberText::Real(headRoom->GetAvgSPL_Z());
    record.SPL_Peak = QelNumberText::Real(headRoom->GetLinearPeakSPL());
    record.SPL_Peak_max = QelNumberText::Real(headRoom->GetMaxLinearPeakSPL());
    return record;
}

bool QelMeasurementViewerXMLParser::TakeValuesAsRead(MVStoreTrace *record)
{
    bool refused = false;
    const MVStoreTrace::Element *values = MVStoreTrace::Elements();
    for (int i = 0; i < MVStoreTrace::ELEMENT_COUNT; ++i) {
        // A reference into the record, so the assignment further down changes the caller's text in
        // place.
        QString &text = record->*values[i].field;
        QString again, first;
        int count = 0;
        {
            // The element's refusals apart, to know whether it changes.
            QelXMLSection::ValueTally element;
            // The count and the first text are copied out before the block ends, because the
            // element's own tally is gone by the time they are passed on.
            again = traceValueAsRead(text, values[i].name);
            count = element.Count();
            first = element.First();
        }
        // Without a refusal the text stays exactly as it was, even where writing it anew would
        // shorten it: "1.23456789" keeps all its digits.
        if (count == 0)
            continue;
        QelXMLSection::ValueTally::NoteShown(first, count);
        // One refused part renews the whole list, so its good values are rounded to six digits
        // too: "1.23456789,abc" becomes "1.23457,0".
        text = again;
        refused = true;
    }
    return refused;
}

void QelMeasurementViewerXMLParser::WriteStoreTraces(QXmlStreamWriter &xml, const QVector<MVStoreTrace> &records)
{
    xml.writeStartElement(QelTraceFileIndex::ROOT);
    xml.writeStartElement(QelTraceFileIndex::LIST);
    // The index is written first and the data elements in a second pass. Both loops number by i +
    // 1, which keeps each name with its own values; two records become entries 1 and 2, with a
    // count of 2.
    for (int i = 0; i < records.size(); ++i)
        QelXMLSection::WriteText(xml, QelTraceFileIndex::ElementName(i + 1), records.at(i).TraceName);
    xml.writeTextElement(QelTraceFileIndex::COUNT, QString::number(records.size()));
    xml.writeEndElement();
    for (int i = 0; i < records.size(); ++i)
        writeTraceDataElement(xml, i + 1, records.at(i));
    xml.writeEndElement();
}

bool QelMeasurementViewerXMLParser::StoreFirstTraceToXml(const MVStoreTrace &record, QString *error)
{
    const QFileInfo file(traceManagementXmlPath);
    // An absent file and a regular file of zero bytes both pass, so existing content is not
    // replaced here. A directory is refused whatever size it reports.
    if (traceManagementXmlPath.isEmpty() || (file.exists() && (!file.isFile() || file.size() > 0))) {
        if (error)
            *error = QStringLiteral("Error: Cannot write %1: the file is not empty")
                         .arg(QelXMLSection::Printable(traceManagementXmlPath));
        return false;
    }
    // Readers look at the numbers from 1: a count below that would leave the
    // trace in the file unseen.
    const int number = std::max(traceCount, 1);
    return QelXMLPartFile::Write(traceManagementXmlPath, error, [&](QXmlStreamWriter &xml) {
        xml.writeStartElement(QelTraceFileIndex::ROOT);
        xml.writeStartElement(QelTraceFileIndex::LIST);
        // The count and the entry carry the same number, so AddTrace continues after it. With a
        // trace count of 3 the first trace is "StoredTrace3", the count reads 3 and the next trace
        // becomes "StoredTrace4".
        xml.writeTextElement(QelTraceFileIndex::COUNT, QString::number(number));
        QelXMLSection::WriteText(xml, QelTraceFileIndex::ElementName(number), record.TraceName);
        xml.writeEndElement();
        writeTraceDataElement(xml, number, record);
        xml.writeEndElement();
    });
}

bool QelMeasurementViewerXMLParser::AddTrace(const QelFrequencyResponseTrace *trace,
                                             const QelHeadRoomTrace *headRoom, QString *error)
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> AddTrace"));
    // Started before the path lookup, so the time covers the conversion, the reading of the file
    // and the write.
    addTraceTimer.start();
    // The project's path is kept in the member, so later calls use it as well. Without an active
    // project it stays empty and the check below ends the call.
    if (traceManagementXmlPath.isEmpty()) {
        if (QelProject *active = QelProjectManager::GetCurrentInstance()->GetActiveProject())
            traceManagementXmlPath = active->traceManagementXmlPath;
    }
    // Fills only an empty message, so that a reason already set is not overwritten, and returns
    // false so that a caller can return its result directly.
    const auto fail = [error](const QString &message) {
        if (error && error->isEmpty())
            *error = message;
        return false;
    };
    // An old text left in the caller's string would keep fail from setting the new one.
    if (error)
        error->clear();
    if (traceManagementXmlPath.isEmpty())
        return fail(QStringLiteral("Error: Cannot store the trace: no project holds a trace file"));
    if (!trace || !headRoom)
        return fail(QStringLiteral("Error: Cannot store the trace: it has no data"));
    const MVStoreTrace record = ConvertToXmlData(trace, headRoom);
    const QString shownPath = QelXMLSection::Printable(traceManagementXmlPath);

    const QFileInfo file(traceManagementXmlPath);
    // The same test as in StoreFirstTraceToXml, turned round: what that method would refuse is
    // taken as an existing trace file and has to parse.
    if (!file.exists() || (file.isFile() && file.size() == 0)) {
        if (!StoreFirstTraceToXml(record, error))
            return false;
    } else {
        QelTraceFileIndex index;
        QString reason;
        if (!index.Read(traceManagementXmlPath, &reason, false)) {
            qDebug() << "Failed to parse the file into a DOM tree.";
            return fail(QStringLiteral("Error: Cannot add the trace to %1: %2").arg(shownPath, reason));
        }
        if (!index.HasList())
            return fail(QStringLiteral("Error: Cannot add the trace to %1: it has no \"TraceList\"").arg(shownPath));
        bool ok = false;
        // A text that is no number leaves ok false, and the number below then starts from 0.
        const int present = index.CountText().toInt(&ok, 10);
        // Adding one to INT_MAX would overflow a signed int, which is undefined, so the call ends
        // before the addition.
        if (ok && present == INT_MAX)
            return fail(QStringLiteral("Error: Cannot add the trace to %1: it holds no more numbers").arg(shownPath));
        // A count of "4" gives 5; "-2" and "abc" both give 1, because a negative or unreadable
        // count is taken as 0.
        const int number = (ok ? std::max(present, 0) : 0) + 1;
        // The whole document once, one blank per level.
        if (!QelXMLPartFile::Write(traceManagementXmlPath, error,
                                   [&](QXmlStreamWriter &xml) { index.WriteAppended(xml, number, record); })) {
            qDebug() << "Failed to open file for writing.";
            return false;
        }
    }
    // Milliseconds become seconds, so 1234 gives "1.234". A failed call returns earlier and leaves
    // the text of the last success in place.
    addTraceElapsedText = QString::number(double(addTraceTimer.elapsed()) / 1000.0, 'g', 6);
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("AddTrace Completion Time ") + addTraceElapsedText + QLatin1Char('s'));
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("End <- AddTrace"));
    return true;
}

QSharedPointer<QelFrequencyResponseTrace> QelMeasurementViewerXMLParser::GetFrequencyResponseStoredTrace(
    const QString &name)
{
    QelTraceFileIndex index;
    if (!index.Read(traceManagementXmlPath, nullptr))
        return {};
    return GetFrequencyResponseStoredTrace(index, name);
}

QSharedPointer<QelFrequencyResponseTrace>
QelMeasurementViewerXMLParser::GetFrequencyResponseStoredTrace(const QelTraceFileIndex &index, const QString &name)
{
    // The settings are only a precondition here; nothing is read from them.
    if (!mvSettings)
        return {};
    // Traces are numbered from 1, which leaves 0 free to mean that the name was not found.
    const int number = index.Find(name);
    if (number == 0)
        return {};
    return traceFromValues(index.Data(number), index.Name(number));
}

QSharedPointer<QelHeadRoomTrace> QelMeasurementViewerXMLParser::GetHeadRoomStoredTrace(const QDomElement &element,
                                                                                         const QString &name)
{
    QelTraceFileIndex::Values values;
    // Of children with equal names the first counts; inserting without the check would let the
    // last one win. Only direct children are visited.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (!values.contains(child.tagName()))
            values.insert(child.tagName(), child.text());
    return GetHeadRoomStoredTrace(values, name);
}

QSharedPointer<QelHeadRoomTrace> QelMeasurementViewerXMLParser::GetHeadRoomStoredTrace(
    const QHash<QString, QString> &element, const QString &name)
{
    if (!mvSettings)
        return {};
    QSharedPointer<QelHeadRoomTrace> trace(new QelHeadRoomTrace);
    trace->SetTraceName(name);
    // A missing spectrum element leaves the curve with a single y value of 0, as traceReadNumbers
    // gives for an empty text.
    trace->GetRMSSpectrum()->setYList(traceReadNumbers(traceValue(element, "RMSSpectrum"), "RMSSpectrum"));
    trace->GetPeakSpectrum()->setYList(traceReadNumbers(traceValue(element, "PeakSpectrum"), "PeakSpectrum"));
    trace->GetRMSSpectrum_Max()->setYList(traceReadNumbers(traceValue(element, "RMSSpectrumMax"), "RMSSpectrumMax"));
    trace->GetPeakSpectrum_Max()->setYList(traceReadNumbers(traceValue(element, "PeakSpectrumMax"), "PeakSpectrumMax"));
    trace->SetMicrophoneName(traceValue(element, "MicName"));
    trace->SetAvgSPL_A(traceReadReal(traceValue(element, "SPL_A"), "SPL_A"));
    trace->SetAvgSPL_C(traceReadReal(traceValue(element, "SPL_C"), "SPL_C"));
    trace->SetAvgSPL_Z(traceReadReal(traceValue(element, "SPL_Z"), "SPL_Z"));
    trace->SetLinearPeakSPL(traceReadReal(traceValue(element, "SPL_Peak"), "SPL_Peak"));
    trace->SetMaxLinearPeakSPL(traceReadReal(traceValue(element, "SPL_Peak_max"), "SPL_Peak_max"));
    return trace;
}

QSharedPointer<QelFrequencyResponseTrace> QelMeasurementViewerXMLParser::GetFrequencyResponseLiveTrace()
{
    // The name is exact: a trace called "live trace" is a stored trace.
    return GetFrequencyResponseStoredTrace(QLatin1String(LIVE_TRACE_NAME));
}

// Parses the file by itself, as GetFrequencyResponseLiveTrace does, so fetching both halves of the
// live trace reads the file twice.
QSharedPointer<QelHeadRoomTrace> QelMeasurementViewerXMLParser::GetHeadRoomLiveTrace()
{
    QelTraceFileIndex index;
    if (!index.Read(traceManagementXmlPath, nullptr) || !mvSettings)
        return {};
    const QString live = QLatin1String(LIVE_TRACE_NAME);
    const int number = index.Find(live);
    // The empty pointer is spelled out because a conditional expression cannot take {} as one of
    // its branches.
    return number ? GetHeadRoomStoredTrace(index.Data(number), live) : QSharedPointer<QelHeadRoomTrace>();
}
