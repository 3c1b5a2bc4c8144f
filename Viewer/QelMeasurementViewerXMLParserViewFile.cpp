// The view file, "measurementviewer.xml": the working copy that a project
// leaves in its working folder, read back when it becomes active again, and
// the archive copy that goes into the project file. Elements only, values as
// leaf texts; reals as C "%g" with six digits.
#include "Viewer/QelMeasurementViewerXMLParser.h"

#include "Application/QelBoundedXML.h"
#include "Application/QelLogWriter.h"
#include "Application/QelNumberText.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelXMLPartFile.h"
#include "Project/QelXMLSection.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelHeadRoom.h"
#include "Viewer/QelMeasurementViewerSettings.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QXmlStreamWriter>

#include <climits>
#include <functional>

namespace {

// These names are used by both the writers and the readers below, so changing one means that files
// already on disk no longer give up that part of their state.
const QString VIEW_ROOT = QStringLiteral("MeasurementViewer");
const QString VIEW_IFFT = QStringLiteral("Ifft");
const QString VIEW_HEADROOM = QStringLiteral("Headroom");
const QString VIEW_DELAYS = QStringLiteral("MicrophoneDelayList");
const QString VIEW_DELAY_COUNT = QStringLiteral("NumberOfMicrophoneDelayList");
const QString VIEW_TRUE = QStringLiteral("true");

// How a value is written and read.
QString viewFlagWord(bool on)
{
    return on ? VIEW_TRUE : QStringLiteral("false");
}

// The comparison is exact and case-sensitive: "true" is on, while "TRUE", "1" and an empty text
// are all off. A flag read without a prior test for its element is therefore switched off when the
// element is missing.
bool viewReadFlagWord(const QString &text)
{
    return text == VIEW_TRUE;
}

// Takes the whole text as one decimal integer or gives 0, so "1" and "01" give 1, while "1.0",
// "yes" and an empty text give 0.
int viewReadInteger(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// One leaf of the Ifft or Headroom element: its name, whether the archive
// copy carries it, and how its text is taken from and given to the state.
template <typename State>
struct ViewLeaf {
    QString element;
    // False keeps the leaf to the working copy: writeViewLeaves leaves it out of the archive copy,
    // and the archive reader passes over it even when the document holds it.
    bool archive;
    // text and take have to mirror each other, since what one writes the other reads back. take
    // must also cope with an empty text, which ReadXMLData hands it for a missing Ifft child.
    std::function<QString(const State &)> text;
    std::function<void(State &, const QString &)> take;
};

using ViewResponseLeaf = ViewLeaf<QelFrequencyResponse>;
using ViewHeadRoomLeaf = ViewLeaf<QelHeadRoom>;

// The text goes to the setter unchecked and unchanged, so an empty text from a missing element
// clears the value wherever the reader does not test for presence first.
template <typename State>
ViewLeaf<State> viewTextLeaf(const char *element, bool archive, QString (State::*get)() const,
                         void (State::*set)(const QString &))
{
    return {QLatin1String(element), archive, [get](const State &s) { return (s.*get)(); },
            [set](State &s, const QString &text) { (s.*set)(text); }};
}

// A text that holds a plot's vertical resolution in dB a division: another
// text (not a number, not positive) is counted and leaves the state's value.
template <typename State>
ViewLeaf<State> viewResolutionLeaf(const char *element, bool archive, QString (State::*get)() const,
                                   void (State::*set)(const QString &))
{
    const QString name = QLatin1String(element);
    return {name, archive, [get](const State &s) { return (s.*get)(); },
            [set, name](State &s, const QString &text) {
                // The setter receives the text as it stood in the file, not a number formatted
                // anew, so the spelling of an accepted resolution survives a read and a save.
                if (QelXMLSection::NumberTextIn(text, QelProjectSettings::VIEWER_RESOLUTION_LOWEST,
                                                QelProjectSettings::VIEWER_RESOLUTION_HIGHEST, name))
                    (s.*set)(text);
            }};
}

template <typename State>
ViewLeaf<State> viewFlagLeaf(const char *element, bool archive, bool (State::*get)() const, void (State::*set)(bool))
{
    return {QLatin1String(element), archive, [get](const State &s) { return viewFlagWord((s.*get)()); },
            [set](State &s, const QString &text) { (s.*set)(viewReadFlagWord(text)); }};
}

// The reading lambda captures the bare element pointer, not a copy of the text, so the name must
// live as long as the leaf table, which string literals do. The fallback handed to WholeIn is 0
// and not the state's present value, unlike the ranged leaves, which pass the value they hold.
template <typename State>
ViewLeaf<State> viewIntegerLeaf(const char *element, bool archive, int (State::*get)() const, void (State::*set)(int))
{
    return {QLatin1String(element), archive, [get](const State &s) { return QString::number((s.*get)()); },
            [element, set](State &s, const QString &text) {
                // A whole number, as the plots' axis boxes keep one; another text is counted.
                (s.*set)(QelXMLSection::WholeIn(text, INT_MIN, INT_MAX, 0, QLatin1String(element)));
            }};
}

template <typename State>
ViewLeaf<State> viewRealLeaf(const char *element, bool archive, double (State::*get)() const,
                             void (State::*set)(double))
{
    return {QLatin1String(element), archive, [get](const State &s) { return QelNumberText::Real((s.*get)()); },
            [set](State &s, const QString &text) { (s.*set)(QelXMLSection::RealOf(text)); }};
}

// A number within [low, high], as the viewer's own box allows, an empty
// text 0 as for every real: another number is counted and leaves the
// state's value.
double viewRealIn(const QString &text, double low, double high, double kept, const QString &name)
{
    // The empty test has to come before the range test, or a missing element would count as a bad
    // number. With the range 0 to 1120 and a kept value of 20, an empty text gives 0, "35.5" gives
    // 35.5 and "1500" gives 20. The ranges used in this document all contain 0, so the empty case
    // stays within them.
    return text.isEmpty() ? 0.0 : QelXMLSection::RealIn(text, low, high, kept, name);
}

template <typename State>
ViewLeaf<State> viewRangedLeaf(const char *element, bool archive, double (State::*get)() const,
                               void (State::*set)(double), double low, double high)
{
    const QString name = QLatin1String(element);
    // The reading lambda needs the getter as well as the setter: it fetches the state's present
    // value at the time of reading and passes it on as the one to keep when the text is refused.
    return {name, archive, [get](const State &s) { return QelNumberText::Real((s.*get)()); },
            [get, set, name, low, high](State &s, const QString &text) {
                (s.*set)(viewRealIn(text, low, high, (s.*get)(), name));
            }};
}

// The delay box's range, in milliseconds (the impulse window's half width).
const double VIEW_LONGEST_DELAY = 1120.0;
// The toolbar's generator level range, in dB.
const double VIEW_LEVEL_LOWEST = -90.0;
const double VIEW_LEVEL_HIGHEST = 50.0;

// The children of Ifft, in the order written (the offsets follow them).
const QVector<ViewResponseLeaf> &viewResponseLeaves()
{
    using R = QelFrequencyResponse;
    // Built once, on the first call, and shared by both writers and both readers, so a leaf added
    // here is written and read without further code. The order fixes only how the file is laid
    // out, because reading looks each element up by name. A new name beginning with "IsMax" also
    // falls under the special rule for missing flags in ReadXMLDataOnSaveLoad.
    static const QVector<ViewResponseLeaf> leaves = {
        // A flag written as a digit, true for any text that is the integer 1.
        {QStringLiteral("IsPredicted"), false,
         [](const R &r) { return r.GetIsPredicted() ? QStringLiteral("1") : QStringLiteral("0"); },
         [](R &r, const QString &text) { r.SetIsPredicted(viewReadInteger(text) == 1); }},
        {QStringLiteral("autoDelayDuration"), true,
         [](const R &r) { return QelNumberText::Real(double(r.getAutoDelayDuration())); },
         [](R &r, const QString &text) {
             // The state holds this delay as a float; it is widened for the range test and the
             // kept value, then narrowed again for the setter. Six written digits can drop the
             // last part of a float: 12.34567 is written as 12.3457 and comes back as that.
             r.setAutoDelayDuration(float(viewRealIn(text, 0.0, VIEW_LONGEST_DELAY, double(r.getAutoDelayDuration()),
                                                     QStringLiteral("autoDelayDuration"))));
         }},
        viewRangedLeaf<R>("delayValue", true, &R::getDelayValue, &R::setDelayValue, 0.0, VIEW_LONGEST_DELAY),
        viewFlagLeaf<R>("IsMaxResultPlot", true, &R::GetIsMaxResultPlot, &R::SetIsMaxResultPlot),
        viewFlagLeaf<R>("IsMaxRoomProcessorPlot", true, &R::GetIsMaxRoomProcessorPlot, &R::SetIsMaxRoomProcessorPlot),
        viewFlagLeaf<R>("IsMaxPhasePlot", true, &R::GetIsMaxPhasePlot, &R::SetIsMaxPhasePlot),
        viewFlagLeaf<R>("IsMaxImpulsePlot", true, &R::GetIsMaxImpulsePlot, &R::SetIsMaxImpulsePlot),
        viewTextLeaf<R>("frequencyResponse1", true, &R::getFreqResponse1, &R::setFreqResponse1),
        viewTextLeaf<R>("frequencyResponse2", true, &R::getFreqResponse2, &R::setFreqResponse2),
        viewTextLeaf<R>("frequencyResponse3", true, &R::getFreqResponse3, &R::setFreqResponse3),
        viewTextLeaf<R>("frequencyResponse4", true, &R::getFreqResponse4, &R::setFreqResponse4),
        viewTextLeaf<R>("ifftAnalysisTime", true, &R::getIfftAnalysisTime, &R::setIfftAnalysisTime),
        // The impulse's peak, in milliseconds within the impulse window.
        viewRangedLeaf<R>("peakImpulse", true, &R::getPeakImpulse, &R::setPeakImpulse, -VIEW_LONGEST_DELAY,
                          VIEW_LONGEST_DELAY),
        // A flag digit, "1" or "0", an empty text off: another text is
        // counted and leaves the polarity.
        {QStringLiteral("processorInverted"), true,
         [](const R &r) { return r.getProcessorInverted() ? QStringLiteral("1") : QStringLiteral("0"); },
         [](R &r, const QString &text) {
             // Stricter than IsPredicted, which goes through an integer: "01" sets that flag, but
             // here it is noted in the tally and the setter is not called. An empty text passes
             // the test and, not being "1", switches the inversion off.
             if (text.isEmpty() || text == QLatin1String("1") || text == QLatin1String("0"))
                 r.SetProcessorInverted(text == QLatin1String("1"));
             else
                 QelXMLSection::ValueTally::Note(QStringLiteral("processorInverted"), text);
         }},
        viewTextLeaf<R>("smoothing", true, &R::getSmoothing, &R::setSmoothing),
        viewTextLeaf<R>("ResultXAxisRange", true, &R::GetResultXAxisRange, &R::SetResultXAxisRange),
        viewTextLeaf<R>("RoomProcessorXAxisRange", true, &R::GetRoomProcessorXAxisRange,
                        &R::SetRoomProcessorXAxisRange),
        viewTextLeaf<R>("PhaseXAxisRange", true, &R::GetPhaseXAxisRange, &R::SetPhaseXAxisRange),
        viewTextLeaf<R>("IfftXAxisRange", true, &R::GetIfftXAxisRange, &R::SetIfftXAxisRange),
        viewTextLeaf<R>("ResultYAxisRange", true, &R::GetResultYAxisRange, &R::SetResultYAxisRange),
        viewTextLeaf<R>("RoomProcessorYAxisRange", true, &R::GetRoomProcessorYAxisRange,
                        &R::SetRoomProcessorYAxisRange),
        viewTextLeaf<R>("PhaseYAxisRange", true, &R::GetPhaseYAxisRange, &R::SetPhaseYAxisRange),
        viewTextLeaf<R>("IfftYAxisRange", true, &R::GetIfftYAxisRange, &R::SetIfftYAxisRange),
        viewResolutionLeaf<R>("ResultYAxisResolution", true, &R::GetResultYAxisResolution, &R::SetResultYAxisResolution),
        viewResolutionLeaf<R>("RoomProcessorYAxisResolution", true, &R::GetRoomProcessorYAxisResolution,
                    &R::SetRoomProcessorYAxisResolution),
        viewResolutionLeaf<R>("PhaseYAxisResolution", true, &R::GetPhaseYAxisResolution, &R::SetPhaseYAxisResolution),
        viewResolutionLeaf<R>("IfftYAxisResolution", true, &R::GetIfftYAxisResolution, &R::SetIfftYAxisResolution),
        viewTextLeaf<R>("ResultIfftTime", true, &R::GetResultIfftTime, &R::SetResultIfftTime),
        viewTextLeaf<R>("RoomProcessorIfftTime", true, &R::GetRoomProcessorIfftTime, &R::SetRoomProcessorIfftTime),
        viewTextLeaf<R>("PhaseIfftTime", true, &R::GetPhaseIfftTime, &R::SetPhaseIfftTime),
        viewTextLeaf<R>("IfftTime", true, &R::GetIfftTime, &R::SetIfftTime),
        viewTextLeaf<R>("TextBoxIfftAutoDelay", true, &R::GetAutoDelayOfTextBox, &R::SetAutoDelayOfTextBox),
        viewTextLeaf<R>("SelectedProcessor", true, &R::GetSelectedProcessor, &R::SetSelectedProcessor),
        viewTextLeaf<R>("SelectedChannel", true, &R::GetSelectedChannel, &R::SetSelectedChannel),
        viewTextLeaf<R>("SelectedMicroPhone", true, &R::GetSelectedMicrophone, &R::SetSelectedMicrophone),
        viewIntegerLeaf<R>("WidgetResultMaxAmp", true, &R::GetWidgetResultMaxAmp, &R::SetWidgetResultMaxAmp),
        viewIntegerLeaf<R>("WidgetResultMaxVal", true, &R::GetWidgetResultMaxVal, &R::SetWidgetResultMaxVal),
        viewIntegerLeaf<R>("WidgetResultMinVal", true, &R::GetWidgetResultMinVal, &R::SetWidgetResultMinVal),
        viewIntegerLeaf<R>("WidgetRoomProcResultMaxAmp", true, &R::GetWidgetRPResultMaxAmplitude,
                       &R::SetWidgetRPResultMaxAmplitude),
        viewIntegerLeaf<R>("WidgetRoomProcResultMaxVal", true, &R::GetWidgetRPResultMaxVal,
                           &R::SetWidgetRPResultMaxVal),
        viewIntegerLeaf<R>("WidgetRoomProcResultMinVal", true, &R::GetWidgetRPResultMinVal,
                           &R::SetWidgetRPResultMinVal),
        viewIntegerLeaf<R>("WidgetPhaseResultMaxAmp", true, &R::GetWidgetPResultMaxAmplitude,
                       &R::SetWidgetPResultMaxAmplitude),
        viewIntegerLeaf<R>("WidgetPhaseResultMaxVal", true, &R::GetWidgetPResultMaxVal, &R::SetWidgetPResultMaxVal),
        viewIntegerLeaf<R>("WidgetPhaseResultMinVal", true, &R::GetWidgetPResultMinVal, &R::SetWidgetPResultMinVal),
        viewIntegerLeaf<R>("WidgetImpulseResultMaxAmp", true, &R::GetWidgetIResultMaxAmplitude,
                       &R::SetWidgetIResultMaxAmplitude),
        viewIntegerLeaf<R>("WidgetImpulseResultMaxVal", true, &R::GetWidgetIResultMaxVal, &R::SetWidgetIResultMaxVal),
        viewIntegerLeaf<R>("WidgetImpulseResultMinVal", true, &R::GetWidgetIResultMinVal, &R::SetWidgetIResultMinVal),
        viewIntegerLeaf<R>("WidgetResultRoomMaxAmp", true, &R::GetWidgetRRoomMaxAmplitude,
                           &R::SetWidgetRRoomMaxAmplitude),
        viewIntegerLeaf<R>("WidgetResultRoomMaxVal", true, &R::GetWidgetRRoomMaxVal, &R::SetWidgetRRoomMaxVal),
        viewIntegerLeaf<R>("WidgetResultRoomMinVal", true, &R::GetWidgetRRoomMinVal, &R::SetWidgetRRoomMinVal),
        viewIntegerLeaf<R>("WidgetRoomProcRoomMaxAmp", true, &R::GetWidgetRPRoomMaxAmplitude,
                       &R::SetWidgetRPRoomMaxAmplitude),
        viewIntegerLeaf<R>("WidgetRoomProcRoomMaxVal", true, &R::GetWidgetRPRoomMaxVal, &R::SetWidgetRPRoomMaxVal),
        viewIntegerLeaf<R>("WidgetRoomProcRoomMinVal", true, &R::GetWidgetRPRoomMinVal, &R::SetWidgetRPRoomMinVal),
        viewIntegerLeaf<R>("WidgetPhaseRoomMaxAmp", true, &R::GetWidgetPRoomMaxAmplitude,
                           &R::SetWidgetPRoomMaxAmplitude),
        viewIntegerLeaf<R>("WidgetPhaseRoomMaxVal", true, &R::GetWidgetPRoomMaxVal, &R::SetWidgetPRoomMaxVal),
        viewIntegerLeaf<R>("WidgetPhaseRoomMinVal", true, &R::GetWidgetPRoomMinVal, &R::SetWidgetPRoomMinVal),
        viewIntegerLeaf<R>("WidgetImpulseRoomMaxAmp", true, &R::GetWidgetIRoomMaxAmplitude,
                       &R::SetWidgetIRoomMaxAmplitude),
        viewIntegerLeaf<R>("WidgetImpulseRoomMaxVal", true, &R::GetWidgetIRoomMaxVal, &R::SetWidgetIRoomMaxVal),
        viewIntegerLeaf<R>("WidgetImpulseRoomMinVal", true, &R::GetWidgetIRoomMinVal, &R::SetWidgetIRoomMinVal),
    };
    return leaves;
}

// The children of Headroom, in the order written.
const QVector<ViewHeadRoomLeaf> &viewHeadRoomLeaves()
{
    using H = QelHeadRoom;
    // The first seven leaves travel in both copies. The last six, the axis ranges, the resolution
    // and the widget limits, stay in the working copy, so opening an archive copy leaves whatever
    // the project's state already holds for them.
    static const QVector<ViewHeadRoomLeaf> leaves = {
        viewFlagLeaf<H>("ShowRMSSpectrum", true, &H::GetShowRMSSpectrum, &H::SetShowRMSSpectrum),
        viewFlagLeaf<H>("ShowRMSSpectrumMax", true, &H::GetShowRMSSpectrum_Max, &H::SetShowRMSSpectrum_Max),
        viewFlagLeaf<H>("ShowPeakSpectrum", true, &H::GetShowPeakSpectrum, &H::SetShowPeakSpectrum),
        viewFlagLeaf<H>("ShowPeakSpectrumMax", true, &H::GetShowPeakSpectrum_Max, &H::SetShowPeakSpectrum_Max),
        viewFlagLeaf<H>("CompensateGain", true, &H::GetCompensateGain, &H::SetCompensateGain),
        viewTextLeaf<H>("selectedNoise", true, &H::GetSelectedNoise, &H::SetSelectedNoise),
        viewRangedLeaf<H>("SignalLevel", true, &H::GetSignalLevel, &H::SetSignalLevel, VIEW_LEVEL_LOWEST,
                          VIEW_LEVEL_HIGHEST),
        viewTextLeaf<H>("HeadRoomXAxisRange", false, &H::GetHeadRoomXAxisRange, &H::SetHeadRoomXAxisRange),
        viewTextLeaf<H>("HeadRoomYAxisRange", false, &H::GetHeadRoomYAxisRange, &H::SetHeadRoomYAxisRange),
        viewResolutionLeaf<H>("HeadRoomYAxisResolution", false, &H::GetHeadRoomYAxisResolution,
                    &H::SetHeadRoomYAxisResolution),
        viewIntegerLeaf<H>("WidgetHeadRoomMaxAmp", false, &H::GetWidgetHeadRoomMaxAmplitude,
                       &H::SetWidgetHeadRoomMaxAmplitude),
        viewIntegerLeaf<H>("WidgetHeadRoomMaxVal", false, &H::GetWidgetHeadRoomMaxVal, &H::SetWidgetHeadRoomMaxVal),
        viewIntegerLeaf<H>("WidgetHeadRoomMinVal", false, &H::GetWidgetHeadRoomMinVal, &H::SetWidgetHeadRoomMinVal),
    };
    return leaves;
}

// The three switches of the root, in the order written.
struct ViewSwitch {
    QString element;
    // The getter has to be const because the document is written from const settings.
    bool (QelMeasurementViewerSettings::*get)() const;
    void (QelMeasurementViewerSettings::*set)(bool);
};

const QVector<ViewSwitch> &viewSwitches()
{
    using S = QelMeasurementViewerSettings;
    // Switches carry no archive mark: both copies write all of them as direct children of the
    // root, after the Ifft, delay and Headroom elements.
    static const QVector<ViewSwitch> switches = {
        {QStringLiteral("zoom"), &S::getZoom, &S::setZoom},
        {QStringLiteral("linkAll"), &S::getLinkAll, &S::setLinkAll},
        {QStringLiteral("pan"), &S::getPan, &S::setPan},
    };
    return switches;
}

template <typename State>
void writeViewLeaves(QXmlStreamWriter &xml, const QVector<ViewLeaf<State>> &leaves, const State &state,
                     bool archive)
{
    // The working copy takes every leaf, the archive copy only the marked ones. For the Ifft table
    // that drops IsPredicted alone.
    for (const ViewLeaf<State> &leaf : leaves)
        if (!archive || leaf.archive)
            QelXMLSection::WriteText(xml, leaf.element, leaf.text(state));
}

// The whole document; archive: the archive copy's subset.
void writeViewDocument(QXmlStreamWriter &xml, const QelMeasurementViewerSettings &settings,
                       const QelMeasurementViewerXMLParser &parser, bool archive)
{
    // The frequency response object must exist, as it is dereferenced at once. The headroom object
    // may be null, and its element is then left out.
    const QelFrequencyResponse &response = *settings.getfreqResponseObj();
    xml.writeStartElement(VIEW_ROOT);
    xml.writeStartElement(VIEW_IFFT);
    writeViewLeaves(xml, viewResponseLeaves(), response, archive);
    // The offset rows belong to the working copy only, so the archive reader has no step for them.
    // They come from the parser's own lists and not from the settings, which is why the parser is
    // passed in.
    if (!archive) {
        // The room list alone decides how many rows are written, numbered from 0. The other two
        // lists are read with value(), which gives an empty text past their end: with three room
        // offsets and two processor offsets, ProcessorOffset2 is written from an empty text.
        // Entries of those lists beyond the room list are not written.
        for (int i = 0; i < parser.roomOffsetList.size(); ++i) {
            const QString row = QString::number(i);
            QelXMLSection::WriteText(xml, QStringLiteral("RoomOffset") + row, parser.roomOffsetList.at(i));
            QelXMLSection::WriteText(xml, QStringLiteral("ProcessorOffset") + row,
                                     parser.processorOffsetList.value(i));
            QelXMLSection::WriteText(xml, QStringLiteral("ResultOffset") + row, parser.resultOffsetList.value(i));
        }
    }
    xml.writeEndElement();

    // A QMap is walked in key order, so the entries come out sorted by microphone name and the
    // same delays give the same text on each save.
    const QMap<QString, double> delays = response.GetMicrophoneDelayList();
    // With no delays the whole list element is left out, which readViewDelays takes as a sign to
    // leave the settings' delays as they are.
    if (!delays.isEmpty()) {
        xml.writeStartElement(VIEW_DELAYS);
        // The reader uses this number as the upper limit of its loop, so it must equal the number
        // of entries written below.
        xml.writeTextElement(VIEW_DELAY_COUNT, QString::number(delays.size()));
        for (auto it = delays.cbegin(); it != delays.cend(); ++it) {
            // The entry repeats the name of the list around it, so two delays give three elements
            // of that name. The reader's indexing depends on this nesting; renaming the entries on
            // one side only would lose the delays.
            xml.writeStartElement(VIEW_DELAYS);
            QelXMLSection::WriteText(xml, QStringLiteral("microphoneName"), it.key());
            xml.writeTextElement(QStringLiteral("delay"), QelNumberText::Real(it.value()));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }

    if (const QelHeadRoom *headRoom = settings.getHeadRoomObj()) {
        xml.writeStartElement(VIEW_HEADROOM);
        writeViewLeaves(xml, viewHeadRoomLeaves(), *headRoom, archive);
        xml.writeEndElement();
    }
    for (const ViewSwitch &flag : viewSwitches())
        xml.writeTextElement(flag.element, viewFlagWord((settings.*flag.get)()));
    xml.writeEndElement();
}

// The first element of the name anywhere in the document; null when none.
QDomElement firstViewElement(const QDomDocument &document, const QString &name)
{
    // The search runs in document order and takes in nested elements, so for the root's name it
    // finds the root itself. On an empty list item(0) is a null node, and its element is null too.
    return document.elementsByTagName(name).item(0).toElement();
}

// The view file comes from outside this process (a project archive, an
// earlier run): it is read within the bounded reader's limits of depth, size
// and elements, and only when it is a regular file.
bool readViewDocument(const QString &path, QDomDocument &document, QStringList *unreadable = nullptr)
{
    // The view file holds a few sections (the Ifft and Headroom states, the
    // delay list, the switches): a file of more is refused whole, with its
    // reason, rather than read for its first and the rest passed over.
    const qint64 sections = 1000;
    QString reason;
    if (QelBoundedXML::ReadFile(path, document, &reason, QString(), QelBoundedXML::MAX_BYTES, sections))
        return true;
    // Each failure is logged, a missing file included. The caller's list gets an entry only when
    // something exists at the path, so a project without a view file is not reported as holding a
    // damaged one. An entry has the form "measurementviewer.xml (reason)".
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file ") + reason);
    if (unreadable && QFileInfo::exists(path))
        *unreadable << QFileInfo(path).fileName() + QStringLiteral(" (") + reason + QLatin1Char(')');
    return false;
}

// The delays of the document replace the settings' ones, unless the document
// has no delay list at all. The outer list and its entries share one name:
// the first element of that name is the list, the ones after it its entries.
void readViewDelays(const QDomDocument &document, QelMeasurementViewerSettings *settings)
{
    // The list is in document order and a parent precedes its children, so index 0 is the outer
    // element and the entries begin at index 1.
    const QDomNodeList lists = document.elementsByTagName(VIEW_DELAYS);
    if (lists.isEmpty())
        return;
    // The count can shorten the reading but not lengthen it. Stated as 2 with three entries
    // present, only the first two are read; stated as 5 with three entries, there are four
    // elements of the name and the loop ends after index 3. A count of 0 reads nothing, and the
    // empty map then replaces the settings' delays.
    const int count = QelXMLSection(lists.item(0).toElement()).Integer(VIEW_DELAY_COUNT);
    QMap<QString, double> delays;
    // A count beyond the entries present adds nothing for the missing ones.
    for (int i = 1; i <= count && i < lists.size(); ++i) {
        // insert replaces an earlier value, so of two entries with the same microphone name the
        // later delay stays. A delay of 1500 lies beyond the box and is stored as 0 under its
        // name.
        const QelXMLSection entry(lists.item(i).toElement());
        // Within the delay box: another is counted, and the microphone has none.
        delays.insert(entry.Text(QStringLiteral("microphoneName")),
                      entry.DoubleIn(QStringLiteral("delay"), 0.0, VIEW_LONGEST_DELAY, 0.0));
    }
    // ReadXMLData can arrive here without settings; the entries have then been gone through, but
    // there is nothing to store them in.
    if (settings)
        settings->getfreqResponseObj()->SetMicrophoneDelayList(delays);
}

// Each Headroom child only when present.
void readViewHeadRoom(const QDomElement &element, QelHeadRoom &headRoom, bool archive)
{
    // The presence test keeps the state's value for a missing child, where ReadXMLData resets a
    // missing Ifft child. With archive set, the leaves of the working copy are skipped even if the
    // document happens to carry them.
    const QelXMLSection section(element);
    for (const ViewHeadRoomLeaf &leaf : viewHeadRoomLeaves())
        if ((!archive || leaf.archive) && section.Has(leaf.element))
            leaf.take(headRoom, section.Text(leaf.element));
}

void readViewSwitches(const QDomElement &root, QelMeasurementViewerSettings &settings)
{
    // A missing switch keeps its setting, while one that is present with any text but "true" is
    // turned off.
    const QelXMLSection section(root);
    for (const ViewSwitch &flag : viewSwitches())
        if (section.Has(flag.element))
            (settings.*flag.set)(viewReadFlagWord(section.Text(flag.element)));
}

} // namespace

// Writes the working copy, with all leaves and the offset rows. The settings come from the parser
// itself, or from the active project when the parser holds none yet.
bool QelMeasurementViewerXMLParser::SaveXMLFile(const QString &path)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                        QStringLiteral("Begin -> QelMeasurementViewerXMLParser::SaveXMLFile"));
    if (!mvSettings) {
        // The settings found here stay in mvSettings after the call, so later saves go on using
        // them without asking for the active project again. With no active project the pointer
        // stays null and the save ends below.
        if (QelProject *active = QelProjectManager::GetCurrentInstance()->GetActiveProject())
            mvSettings = active->GetMeasurementViewerSettings();
    }
    // The path is recorded before anything can fail, so it names the last file asked for and not
    // the last one written.
    viewManagementXmlPath = path;
    // Nothing to write: the file is left as it is.
    if (!mvSettings) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: Cannot write %1: no viewer settings")
                                                               .arg(QelXMLSection::Printable(path)));
        return false;
    }
    const QelMeasurementViewerSettings &settings = *mvSettings;
    // The lambda refers to locals and to this parser by reference, which holds because the
    // document is written during the call. The null argument stands where the other overload
    // passes its error text.
    if (!QelXMLPartFile::Write(path, nullptr,
                               [&](QXmlStreamWriter &xml) { writeViewDocument(xml, settings, *this, false); }))
        return false;
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                        QStringLiteral("End   <- QelMeasurementViewerXMLParser::SaveXMLFile"));
    return true;
}

// Writes the archive copy from the settings of the given project. Unlike the other overload it
// neither reads nor changes mvSettings, so saving a project does not alter which settings the
// viewer works on.
bool QelMeasurementViewerXMLParser::SaveXMLFile(QelProject &project, const QString &path, QString *error)
{
    viewManagementXmlPath = path;
    const QelMeasurementViewerSettings *settings = project.GetMeasurementViewerSettings();
    if (!settings) {
        const QString message =
            QStringLiteral("Error: Cannot write %1: no viewer settings").arg(QelXMLSection::Printable(path));
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, message);
        // The caller may pass no error text; the message is in the log either way.
        if (error)
            *error = message;
        return false;
    }
    // The parser is handed over here too, but its offset lists are not used, because the archive
    // flag turns the offset rows off.
    return QelXMLPartFile::Write(path, error,
                                 [&](QXmlStreamWriter &xml) { writeViewDocument(xml, *settings, *this, true); });
}

// Reads the working copy back. Ifft children are reset when missing, while Headroom children and
// switches are kept when missing. A false result means that the file could not be read, and then
// no viewer state has been changed.
bool QelMeasurementViewerXMLParser::ReadXMLData(QelProject &project, const QString &path)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                        QStringLiteral("Begin -> QelMeasurementViewerXMLParser:ReadXMLData"));
    // Set before the file is opened, so the project keeps this path even when the reading fails.
    project.measurementViewerXmlPath = path;
    QDomDocument document;
    if (!readViewDocument(path, document))
        return false;
    const QDomElement ifft = firstViewElement(document, VIEW_IFFT);
    const QDomElement headRoom = firstViewElement(document, VIEW_HEADROOM);
    const QDomElement root = firstViewElement(document, VIEW_ROOT);

    if (mvSettings) {
        // The pointer moves to the project's settings before any value is taken, so the values
        // land there and not in the settings held until now.
        mvSettings = project.GetMeasurementViewerSettings();
        if (mvSettings) {
            // Every Ifft child, present or not: a missing one reads as an
            // empty text.
            const QelXMLSection section(ifft);
            QelFrequencyResponse &response = *mvSettings->getfreqResponseObj();
            // With an empty text for a missing child, a flag goes off, a whole number or a ranged
            // real becomes 0 and a plain text is cleared. This way nothing from the state held
            // before shows through where the file is silent on those.
            for (const ViewResponseLeaf &leaf : viewResponseLeaves())
                leaf.take(response, section.Text(leaf.element));
            // The lists keep their length: they must already have their rows when the file is
            // read, and rows in the file beyond the room list are passed over. A row missing from
            // the file becomes an empty text.
            for (int i = 0; i < roomOffsetList.size(); ++i) {
                const QString row = QString::number(i);
                roomOffsetList[i] = section.Text(QStringLiteral("RoomOffset") + row);
                // The lists may differ in length. With four room offsets and two processor
                // offsets, rows 2 and 3 set only the room side, where an unguarded index would run
                // past the end.
                if (i < processorOffsetList.size())
                    processorOffsetList[i] = section.Text(QStringLiteral("ProcessorOffset") + row);
                if (i < resultOffsetList.size())
                    resultOffsetList[i] = section.Text(QStringLiteral("ResultOffset") + row);
            }
            if (QelHeadRoom *state = mvSettings->getHeadRoomObj())
                readViewHeadRoom(headRoom, *state, false);
            readViewSwitches(root, *mvSettings);
        }
    }
    // Stands outside the block above because it copes with null settings itself.
    readViewDelays(document, mvSettings);
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                        QStringLiteral("End   <- QelMeasurementViewerXMLParser:ReadXMLData"));
    return true;
}

// Reads the archive copy into the given project. Only leaves marked for the archive are taken,
// most of them just when present, so the project's own values remain for the rest. The offset rows
// are not looked for, as the archive copy has none.
bool QelMeasurementViewerXMLParser::ReadXMLDataOnSaveLoad(QelProject &project, const QString &path,
                                                          QStringList *unreadable)
{
    project.measurementViewerXmlPath = path;
    QDomDocument document;
    if (!readViewDocument(path, document, unreadable))
        return false;
    // The copy goes into the project being opened, whichever settings the
    // viewer holds at the moment.
    QelMeasurementViewerSettings *settings = project.GetMeasurementViewerSettings();
    // Still a success: false is kept for a file that could not be read, and here there is merely
    // nowhere to put the values.
    if (!settings)
        return true;

    const QDomElement ifft = firstViewElement(document, VIEW_IFFT);
    // Without an Ifft element the response is left wholly alone, the maximised-plot flags
    // included.
    if (!ifft.isNull()) {
        const QelXMLSection section(ifft);
        QelFrequencyResponse &response = *settings->getfreqResponseObj();
        for (const ViewResponseLeaf &leaf : viewResponseLeaves()) {
            // In this table only IsPredicted is passed over here, so an opened project keeps the
            // value its state already has.
            if (!leaf.archive)
                continue;
            // The four maximised-plot flags read as off when missing; every
            // other value the archive copy carries is taken when present.
            if (leaf.element.startsWith(QLatin1String("IsMax")) || section.Has(leaf.element))
                leaf.take(response, section.Text(leaf.element));
        }
    }
    // Comes after the Ifft leaves but does not depend on them: the list is a sibling of the Ifft
    // element and is read even when that one is missing.
    readViewDelays(document, settings);
    if (QelHeadRoom *state = settings->getHeadRoomObj())
        readViewHeadRoom(firstViewElement(document, VIEW_HEADROOM), *state, true);
    readViewSwitches(firstViewElement(document, VIEW_ROOT), *settings);
    return true;
}
