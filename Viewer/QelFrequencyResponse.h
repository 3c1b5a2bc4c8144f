// A project's memory of the frequency-response half of the response viewer:
// what each of the four plots (result, room/processor, phase, impulse) shows
// and how it is scaled, the chosen processor, channel and microphone, the
// smoothing, the IFFT window, the delays, and the project's frequency-response
// traces, by name (the stored traces, unique exact names) and by trace-table
// row (row 0 the live trace, a row may hold no trace). Both maps share their
// traces with whoever else holds them (the viewer's rows): a trace lives until
// its last holder lets it go, so taking a name out while a row shows the
// trace leaves the row valid. Getters hand out values and non-owning
// pointers. Owned by the project's viewer settings. GUI thread only.
#pragma once

#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVector>

// The declaration is enough because this header only passes pointers to traces around; code that
// reads a trace must include the trace's own header.
class QelFrequencyResponseTrace;

// A passive store: each setter overwrites one value and does nothing else. No setter checks its
// input, notifies anyone or adjusts a related value, so a caller that changes one of several
// values that belong together must set the others too.
class QelFrequencyResponse
{
public:
    using TraceNames = QMap<QString, QSharedPointer<QelFrequencyResponseTrace>>;
    using TraceRows = QMap<int, QSharedPointer<QelFrequencyResponseTrace>>;

    // A new object has empty menu texts apart from the smoothing, scales running from 0 to 90, and
    // no traces. The row map is empty as well, so not even row 0 exists until the viewer has set
    // the rows.
    QelFrequencyResponse();
    ~QelFrequencyResponse();
    // A copy would share its traces with the original through the shared pointers, so changing a
    // trace through one memory would show up in the other.
    QelFrequencyResponse(const QelFrequencyResponse &) = delete;
    QelFrequencyResponse &operator=(const QelFrequencyResponse &) = delete;

    // Curve menus of the four plots, as shown.
    QString getFreqResponse1() const { return freqResponse1; }
    void setFreqResponse1(const QString &value) { freqResponse1 = value; }
    QString getFreqResponse2() const { return freqResponse2; }
    void setFreqResponse2(const QString &value) { freqResponse2 = value; }
    QString getFreqResponse3() const { return freqResponse3; }
    void setFreqResponse3(const QString &value) { freqResponse3 = value; }
    QString getFreqResponse4() const { return freqResponse4; }
    void setFreqResponse4(const QString &value) { freqResponse4 = value; }
    QString getIfftAnalysisTime() const { return ifftAnalysisTime; }
    // Separate from the four per-plot IFFT window presets further down; setting this one leaves
    // those as they are.
    void setIfftAnalysisTime(const QString &value) { ifftAnalysisTime = value; }
    QString getSmoothing() const { return smoothing; }
    // Held as the menu text, not as a number, so code comparing it must use the exact wording of
    // the menu entry, as in the initial "No Smoothing".
    void setSmoothing(const QString &value) { smoothing = value; }
    // Range and resolution menus of the four plots, as shown.
    QString GetResultXAxisRange() const { return resultXAxisRange; }
    // Stores the menu choice only. The minimum and maximum texts of the same axis keep their old
    // values until their own setters are called.
    void SetResultXAxisRange(const QString &value) { resultXAxisRange = value; }
    QString GetRoomProcessorXAxisRange() const { return roomProcessorXAxisRange; }
    void SetRoomProcessorXAxisRange(const QString &value) { roomProcessorXAxisRange = value; }
    QString GetPhaseXAxisRange() const { return phaseXAxisRange; }
    void SetPhaseXAxisRange(const QString &value) { phaseXAxisRange = value; }
    QString GetIfftXAxisRange() const { return ifftXAxisRange; }
    void SetIfftXAxisRange(const QString &value) { ifftXAxisRange = value; }
    QString GetResultYAxisRange() const { return resultYAxisRange; }
    void SetResultYAxisRange(const QString &value) { resultYAxisRange = value; }
    QString GetRoomProcessorYAxisRange() const { return roomProcessorYAxisRange; }
    void SetRoomProcessorYAxisRange(const QString &value) { roomProcessorYAxisRange = value; }
    QString GetPhaseYAxisRange() const { return phaseYAxisRange; }
    void SetPhaseYAxisRange(const QString &value) { phaseYAxisRange = value; }
    QString GetIfftYAxisRange() const { return ifftYAxisRange; }
    void SetIfftYAxisRange(const QString &value) { ifftYAxisRange = value; }
    // Axis bounds as the plots last reported them, as text.
    QString GetResultXAxisRangeMinValue() const { return resultXAxisRangeMinValue; }
    // Bounds are empty until a plot has reported them. An empty text converts to 0 with the ok
    // flag false, so a reader has to check the conversion before treating the result as a bound.
    void SetResultXAxisRangeMinValue(const QString &value) { resultXAxisRangeMinValue = value; }
    QString GetRoomProcessorXAxisRangeMinValue() const { return roomProcessorXAxisRangeMinValue; }
    void SetRoomProcessorXAxisRangeMinValue(const QString &value) { roomProcessorXAxisRangeMinValue = value; }
    QString GetPhaseXAxisRangeMinValue() const { return phaseXAxisRangeMinValue; }
    void SetPhaseXAxisRangeMinValue(const QString &value) { phaseXAxisRangeMinValue = value; }
    QString GetIfftXAxisRangeMinValue() const { return ifftXAxisRangeMinValue; }
    void SetIfftXAxisRangeMinValue(const QString &value) { ifftXAxisRangeMinValue = value; }
    QString GetResultXAxisRangeMaxValue() const { return resultXAxisRangeMaxValue; }
    // Minimum and maximum are stored one at a time and never compared. Going from 20..200 to
    // 500..5000 by setting the minimum first leaves 500..200 in place until this call follows, so
    // read the pair only after both are set.
    void SetResultXAxisRangeMaxValue(const QString &value) { resultXAxisRangeMaxValue = value; }
    QString GetRoomProcessorXAxisRangeMaxValue() const { return roomProcessorXAxisRangeMaxValue; }
    void SetRoomProcessorXAxisRangeMaxValue(const QString &value) { roomProcessorXAxisRangeMaxValue = value; }
    QString GetPhaseXAxisRangeMaxValue() const { return phaseXAxisRangeMaxValue; }
    void SetPhaseXAxisRangeMaxValue(const QString &value) { phaseXAxisRangeMaxValue = value; }
    QString GetIfftXAxisRangeMaxValue() const { return ifftXAxisRangeMaxValue; }
    void SetIfftXAxisRangeMaxValue(const QString &value) { ifftXAxisRangeMaxValue = value; }
    QString GetResultYAxisRangeMinValue() const { return resultYAxisRangeMinValue; }
    // The y bounds follow the same rules as the x bounds: plain text, empty at first, with no
    // check that the minimum lies below the maximum.
    void SetResultYAxisRangeMinValue(const QString &value) { resultYAxisRangeMinValue = value; }
    QString GetResultYAxisRangeMaxValue() const { return resultYAxisRangeMaxValue; }
    void SetResultYAxisRangeMaxValue(const QString &value) { resultYAxisRangeMaxValue = value; }
    QString GetRoomProcessorYAxisRangeMinValue() const { return roomProcessorYAxisRangeMinValue; }
    void SetRoomProcessorYAxisRangeMinValue(const QString &value) { roomProcessorYAxisRangeMinValue = value; }
    QString GetRoomProcessorYAxisRangeMaxValue() const { return roomProcessorYAxisRangeMaxValue; }
    void SetRoomProcessorYAxisRangeMaxValue(const QString &value) { roomProcessorYAxisRangeMaxValue = value; }
    QString GetPhaseYAxisRangeMinValue() const { return phaseYAxisRangeMinValue; }
    void SetPhaseYAxisRangeMinValue(const QString &value) { phaseYAxisRangeMinValue = value; }
    QString GetPhaseYAxisRangeMaxValue() const { return phaseYAxisRangeMaxValue; }
    void SetPhaseYAxisRangeMaxValue(const QString &value) { phaseYAxisRangeMaxValue = value; }
    QString GetIfftYAxisRangeMinValue() const { return ifftYAxisRangeMinValue; }
    void SetIfftYAxisRangeMinValue(const QString &value) { ifftYAxisRangeMinValue = value; }
    QString GetIfftYAxisRangeMaxValue() const { return ifftYAxisRangeMaxValue; }
    void SetIfftYAxisRangeMaxValue(const QString &value) { ifftYAxisRangeMaxValue = value; }
    // Right axis, while it has a scale of its own.
    QString GetResultYRightAxisRangeMinValue() const { return resultYRightAxisRangeMinValue; }
    // Changing a left bound does not move the right one. No flag in this class tells whether the
    // right axis has its own scale at the moment, so stored texts alone do not prove that it has.
    void SetResultYRightAxisRangeMinValue(const QString &value) { resultYRightAxisRangeMinValue = value; }
    QString GetResultYRightAxisRangeMaxValue() const { return resultYRightAxisRangeMaxValue; }
    void SetResultYRightAxisRangeMaxValue(const QString &value) { resultYRightAxisRangeMaxValue = value; }
    QString GetRoomProcessorYRightAxisRangeMinValue() const { return roomProcessorYRightAxisRangeMinValue; }
    void SetRoomProcessorYRightAxisRangeMinValue(const QString &value) { roomProcessorYRightAxisRangeMinValue = value; }
    QString GetRoomProcessorYRightAxisRangeMaxValue() const { return roomProcessorYRightAxisRangeMaxValue; }
    void SetRoomProcessorYRightAxisRangeMaxValue(const QString &value) { roomProcessorYRightAxisRangeMaxValue = value; }
    QString GetPhaseYRightAxisRangeMinValue() const { return phaseYRightAxisRangeMinValue; }
    void SetPhaseYRightAxisRangeMinValue(const QString &value) { phaseYRightAxisRangeMinValue = value; }
    QString GetPhaseYRightAxisRangeMaxValue() const { return phaseYRightAxisRangeMaxValue; }
    void SetPhaseYRightAxisRangeMaxValue(const QString &value) { phaseYRightAxisRangeMaxValue = value; }
    QString GetIfftYRightAxisRangeMinValue() const { return ifftYRightAxisRangeMinValue; }
    void SetIfftYRightAxisRangeMinValue(const QString &value) { ifftYRightAxisRangeMinValue = value; }
    QString GetIfftYRightAxisRangeMaxValue() const { return ifftYRightAxisRangeMaxValue; }
    void SetIfftYRightAxisRangeMaxValue(const QString &value) { ifftYRightAxisRangeMaxValue = value; }
    QString GetResultYAxisResolution() const { return resultYAxisResolution; }
    // Only the y axes have a resolution. The tick values are kept separately in the label lists
    // and are not recalculated when this text changes.
    void SetResultYAxisResolution(const QString &value) { resultYAxisResolution = value; }
    QString GetRoomProcessorYAxisResolution() const { return roomProcessorYAxisResolution; }
    void SetRoomProcessorYAxisResolution(const QString &value) { roomProcessorYAxisResolution = value; }
    QString GetPhaseYAxisResolution() const { return phaseYAxisResolution; }
    void SetPhaseYAxisResolution(const QString &value) { phaseYAxisResolution = value; }
    QString GetIfftYAxisResolution() const { return ifftYAxisResolution; }
    void SetIfftYAxisResolution(const QString &value) { ifftYAxisResolution = value; }
    // IFFT window presets of the four plots, as shown.
    QString GetResultIfftTime() const { return resultIfftTime; }
    void SetResultIfftTime(const QString &value) { resultIfftTime = value; }
    QString GetRoomProcessorIfftTime() const { return roomProcessorIfftTime; }
    void SetRoomProcessorIfftTime(const QString &value) { roomProcessorIfftTime = value; }
    QString GetPhaseIfftTime() const { return phaseIfftTime; }
    void SetPhaseIfftTime(const QString &value) { phaseIfftTime = value; }
    QString GetIfftTime() const { return ifftTime; }
    // The fourth plot's preset, despite the missing plot name; it is not the same value as
    // ifftAnalysisTime.
    void SetIfftTime(const QString &value) { ifftTime = value; }
    QString GetAutoDelayOfTextBox() const { return autoDelayOfTextBox; }
    // The text form of the automatic delay, kept apart from the numbers autoDelayDuration and
    // delayValue. None of the three is converted into another here, so they agree only if the
    // caller sets them together.
    void SetAutoDelayOfTextBox(const QString &value) { autoDelayOfTextBox = value; }
    QString GetSelectedProcessor() const { return selectedProcessor; }
    // The choice is kept as text and not checked against the processors that exist. The selected
    // channel stays unchanged, even if it belonged to the previous processor.
    void SetSelectedProcessor(const QString &value) { selectedProcessor = value; }
    QString GetSelectedChannel() const { return selectedChannel; }
    void SetSelectedChannel(const QString &value) { selectedChannel = value; }
    QString GetSelectedMicrophone() const { return selectedMicrophone; }
    // Choosing a microphone does not look up its entry in the delay list; delayValue stays as it
    // was.
    void SetSelectedMicrophone(const QString &value) { selectedMicrophone = value; }
    // Propagation delay per microphone name, milliseconds.
    QMap<QString, double> GetMicrophoneDelayList() const { return microphoneDelayList; }
    // Replaces the whole list, so a microphone missing from the new map loses its delay. To change
    // one entry, take the list, edit the copy and set it again. Looking up an unknown name with
    // value() gives 0.0, the same as a real delay of zero; contains() tells them apart.
    void SetMicrophoneDelayList(const QMap<QString, double> &value) { microphoneDelayList = value; }
    // Not 0 while the automatic delay is on.
    float getAutoDelayDuration() const { return autoDelayDuration; }
    // The number doubles as the on/off switch, so switching off means storing exactly 0. A small
    // remainder such as 0.001 still counts as on.
    void setAutoDelayDuration(float value) { autoDelayDuration = value; }
    // The delay box, milliseconds.
    double getDelayValue() const { return delayValue; }
    void setDelayValue(double value) { delayValue = value; }
    bool getProcessorInverted() const { return processorInverted; }
    // Starts as true, unlike the other switches in this class, so code that expects a plain
    // default has to set it.
    void SetProcessorInverted(bool value) { processorInverted = value; }
    double getPeakImpulse() const { return peakImpulse; }
    // The initial 0.0 cannot be told from a measured peak of 0.
    void setPeakImpulse(double value) { peakImpulse = value; }
    // From a prediction that filled the live trace until the live trace is
    // cleared.
    bool GetIsPredicted() const { return isPredicted; }
    // The flag does not follow the trace maps: ClearTrace and setFreqResponseTraceList leave it
    // alone, so whoever clears the live trace must also reset it.
    void SetIsPredicted(bool value) { isPredicted = value; }
    // Eye button of each trace-table row, row 0 first.
    QVector<bool> GetView() const { return view; }
    // The index is the row number, so the entry for row 3 exists only if the vector has at least
    // four elements. The vector is not resized when the row map changes; value(row) returns false
    // beyond the end, where at(row) would be out of range.
    void SetView(const QVector<bool> &value) { view = value; }
    // The live row's offsets, whole dB.
    int GetRoomOffset() const { return roomOffset; }
    // A fractional argument is cut towards zero by the conversion to int: 2.7 is stored as 2 and
    // -2.7 as -2. Round first if the nearest whole dB is wanted.
    void SetRoomOffset(int value) { roomOffset = value; }
    int GetProcessorOffset() const { return processorOffset; }
    void SetProcesssorOffset(int value) { processorOffset = value; }
    int GetResultOffset() const { return resultOffset; }
    // Not calculated from the other two offsets: with room 3 and processor -2 set, the result
    // offset still holds whatever was last stored here.
    void SetResultOffset(int value) { resultOffset = value; }

    // The name map. A name already present keeps its trace; the given one is
    // not stored (its holder keeps it).
    void AddNewTrace(const QString &name, const QSharedPointer<QelFrequencyResponseTrace> &trace);
    // Both take the name's entry out; the trace lives on while another holder
    // (a row) has it.
    void DeleteTrace(const QString &name);
    // Has the same effect as DeleteTrace. A name that is not in the map is no error; the call then
    // changes nothing.
    void DeleteStoredTrace(const QString &name);
    // Empties the name map only: rows, current list and visibility stay.
    void ClearTrace();
    // Returns nullptr for an unknown name, and also for a name stored with a null trace. The
    // pointer does not keep the trace alive, so do not hold it across a call that may remove the
    // name or replace the rows.
    QelFrequencyResponseTrace *GetTraceByName(const QString &name) const;
    // Use this one when the trace must outlast a removal: the returned pointer counts as a holder
    // of its own.
    QSharedPointer<QelFrequencyResponseTrace> GetSharedTraceByName(const QString &name) const;
    // Names are compared exactly, including case, so "Left" and "left" are two traces.
    bool ContainsTrace(const QString &name) const { return traceList.contains(name); }
    // Counts names, not table rows. A trace that is only in the row map, as the live one can be,
    // is not included.
    int GetNumberOfTraces() const { return traceList.size(); }
    // A snapshot built on each call, sorted by name. Later additions and removals do not show in
    // it, and its pointers are valid only as long as some holder keeps the traces.
    QMap<QString, QelFrequencyResponseTrace *> getTraceList() const;
    // The returned map shares ownership, so every trace in it lives at least as long as that copy
    // does. Inserting into the copy does not change this object.
    TraceNames getSharedTraceList() const { return traceList; }
    // Replaces all names at once, without the keep-the-first rule of AddNewTrace. Traces that only
    // the old map held are destroyed here, and plain pointers to them become invalid. The rows are
    // not adjusted.
    void setTraceList(const TraceNames &names) { traceList = names; }

    // The row map, replaced whole by the viewer.
    QMap<int, QelFrequencyResponseTrace *> getFreqResponseTraceList() const;
    // Row numbers come out in ascending order, so row 0 is first if present. A row without a trace
    // may appear as a key with a null pointer, so check the pointer before using it.
    TraceRows getSharedFreqResponseTraceList() const { return traceRows; }
    // Setting the rows does not register their traces by name. A trace that is given only here
    // cannot be found by GetTraceByName and is released when a later call leaves it out, unless
    // someone else holds it.
    void setFreqResponseTraceList(const TraceRows &rows) { traceRows = rows; }
    // The names the four recall menus show, slot 1 first.
    QVector<QString> getCurrentTraceList() const { return currentTraceList; }
    // Slot 1 is index 0. These are names only and hold no trace: after DeleteTrace a removed name
    // can still be listed here, so look each one up and expect a null result. The length is not
    // forced to four.
    void setCurrentTraceList(const QVector<QString> &names) { currentTraceList = names; }

    // Scale fit values, whole dB: the maximum amplitude the scale was last
    // fitted to, the axis maximum and the axis minimum; the result scales of
    // the four plots first, then their room scales.
    int GetWidgetResultMaxAmp() const { return widgetResultMaxAmp; }
    // The three numbers of one scale describe one fit and belong together, but each is stored
    // alone. Setting a new maximum amplitude does not move the axis maximum or minimum; the caller
    // works out all three.
    void SetWidgetResultMaxAmp(int value) { widgetResultMaxAmp = value; }
    int GetWidgetResultMaxVal() const { return widgetResultMaxVal; }
    void SetWidgetResultMaxVal(int value) { widgetResultMaxVal = value; }
    int GetWidgetResultMinVal() const { return widgetResultMinVal; }
    void SetWidgetResultMinVal(int value) { widgetResultMinVal = value; }
    int GetWidgetRPResultMaxAmplitude() const { return widgetRPResultMaxAmplitude; }
    // Every plot has its own triple, so fitting one plot leaves the scales of the other three
    // untouched.
    void SetWidgetRPResultMaxAmplitude(int value) { widgetRPResultMaxAmplitude = value; }
    int GetWidgetRPResultMaxVal() const { return widgetRPResultMaxVal; }
    void SetWidgetRPResultMaxVal(int value) { widgetRPResultMaxVal = value; }
    int GetWidgetRPResultMinVal() const { return widgetRPResultMinVal; }
    void SetWidgetRPResultMinVal(int value) { widgetRPResultMinVal = value; }
    int GetWidgetPResultMaxAmplitude() const { return widgetPResultMaxAmplitude; }
    void SetWidgetPResultMaxAmplitude(int value) { widgetPResultMaxAmplitude = value; }
    int GetWidgetPResultMaxVal() const { return widgetPResultMaxVal; }
    void SetWidgetPResultMaxVal(int value) { widgetPResultMaxVal = value; }
    int GetWidgetPResultMinVal() const { return widgetPResultMinVal; }
    void SetWidgetPResultMinVal(int value) { widgetPResultMinVal = value; }
    int GetWidgetIResultMaxAmplitude() const { return widgetIResultMaxAmplitude; }
    void SetWidgetIResultMaxAmplitude(int value) { widgetIResultMaxAmplitude = value; }
    int GetWidgetIResultMaxVal() const { return widgetIResultMaxVal; }
    void SetWidgetIResultMaxVal(int value) { widgetIResultMaxVal = value; }
    int GetWidgetIResultMinVal() const { return widgetIResultMinVal; }
    void SetWidgetIResultMinVal(int value) { widgetIResultMinVal = value; }
    int GetWidgetRRoomMaxAmplitude() const { return widgetRRoomMaxAmplitude; }
    // The room scales start here. This triple belongs to the same plot as widgetResultMaxAmp,
    // widgetResultMaxVal and widgetResultMinVal, whose names lack the extra R; for the other plots
    // the prefixes match, as in widgetRPResult and widgetRPRoom.
    void SetWidgetRRoomMaxAmplitude(int value) { widgetRRoomMaxAmplitude = value; }
    int GetWidgetRRoomMaxVal() const { return widgetRRoomMaxVal; }
    void SetWidgetRRoomMaxVal(int value) { widgetRRoomMaxVal = value; }
    int GetWidgetRRoomMinVal() const { return widgetRRoomMinVal; }
    void SetWidgetRRoomMinVal(int value) { widgetRRoomMinVal = value; }
    int GetWidgetRPRoomMaxAmplitude() const { return widgetRPRoomMaxAmplitude; }
    void SetWidgetRPRoomMaxAmplitude(int value) { widgetRPRoomMaxAmplitude = value; }
    int GetWidgetRPRoomMaxVal() const { return widgetRPRoomMaxVal; }
    void SetWidgetRPRoomMaxVal(int value) { widgetRPRoomMaxVal = value; }
    int GetWidgetRPRoomMinVal() const { return widgetRPRoomMinVal; }
    void SetWidgetRPRoomMinVal(int value) { widgetRPRoomMinVal = value; }
    int GetWidgetPRoomMaxAmplitude() const { return widgetPRoomMaxAmplitude; }
    void SetWidgetPRoomMaxAmplitude(int value) { widgetPRoomMaxAmplitude = value; }
    int GetWidgetPRoomMaxVal() const { return widgetPRoomMaxVal; }
    void SetWidgetPRoomMaxVal(int value) { widgetPRoomMaxVal = value; }
    int GetWidgetPRoomMinVal() const { return widgetPRoomMinVal; }
    void SetWidgetPRoomMinVal(int value) { widgetPRoomMinVal = value; }
    int GetWidgetIRoomMaxAmplitude() const { return widgetIRoomMaxAmplitude; }
    // As with the other plots, the room triple is independent of the result triple, so refitting
    // one has to leave the other alone or set it explicitly.
    void SetWidgetIRoomMaxAmplitude(int value) { widgetIRoomMaxAmplitude = value; }
    int GetWidgetIRoomMaxVal() const { return widgetIRoomMaxVal; }
    void SetWidgetIRoomMaxVal(int value) { widgetIRoomMaxVal = value; }
    int GetWidgetIRoomMinVal() const { return widgetIRoomMinVal; }
    void SetWidgetIRoomMinVal(int value) { widgetIRoomMinVal = value; }
    // Maximise buttons of the four plots.
    bool GetIsMaxResultPlot() const { return isMaxResultPlot; }
    // The four flags are independent, and setting one does not clear the rest. If only one plot
    // may be maximised at a time, the caller has to reset the other three.
    void SetIsMaxResultPlot(bool value) { isMaxResultPlot = value; }
    bool GetIsMaxRoomProcessorPlot() const { return isMaxRoomProcessorPlot; }
    void SetIsMaxRoomProcessorPlot(bool value) { isMaxRoomProcessorPlot = value; }
    bool GetIsMaxPhasePlot() const { return isMaxPhasePlot; }
    void SetIsMaxPhasePlot(bool value) { isMaxPhasePlot = value; }
    bool GetIsMaxImpulsePlot() const { return isMaxImpulsePlot; }
    void SetIsMaxImpulsePlot(bool value) { isMaxImpulsePlot = value; }
    // Tick values of the left and right axes; "Room" without "Proc" is the
    // phase plot.
    QVector<float> GetResultYAxisLabelList() const { return resultYAxisLabelList; }
    // Holds the ticks as numbers while the axis bounds are texts. Neither is derived from the
    // other here, so a new range needs both a new list and new bounds.
    void SetResultYAxisLabelList(const QVector<float> &value) { resultYAxisLabelList = value; }
    QVector<float> GetRoomProcYAxisLabelList() const { return roomProcYAxisLabelList; }
    void SetRoomProcYAxisLabelList(const QVector<float> &value) { roomProcYAxisLabelList = value; }
    QVector<float> GetRoomYAxisLabelList() const { return roomYAxisLabelList; }
    void SetRoomYAxisLabelList(const QVector<float> &value) { roomYAxisLabelList = value; }
    QVector<float> GetIfftYAxisLabelList() const { return ifftYAxisLabelList; }
    void SetIfftYAxisLabelList(const QVector<float> &value) { ifftYAxisLabelList = value; }
    QVector<float> GetResultYRightAxisLabelList() const { return resultYRightAxisLabelList; }
    // The right axis has its own ticks, and an empty list means that none have been stored yet.
    // Replacing the left list does not update it.
    void SetResultYRightAxisLabelList(const QVector<float> &value) { resultYRightAxisLabelList = value; }
    QVector<float> GetRoomProcYRightAxisLabelList() const { return roomProcYRightAxisLabelList; }
    void SetRoomProcYRightAxisLabelList(const QVector<float> &value) { roomProcYRightAxisLabelList = value; }
    QVector<float> GetRoomYRightAxisLabelList() const { return roomYRightAxisLabelList; }
    void SetRoomYRightAxisLabelList(const QVector<float> &value) { roomYRightAxisLabelList = value; }
    QVector<float> GetIfftYRightAxisLabelList() const { return ifftYRightAxisLabelList; }
    void SetIfftYRightAxisLabelList(const QVector<float> &value) { ifftYRightAxisLabelList = value; }
    // Set once the plot reported an x range of its own (dragged, zoomed).
    bool GetResultXAxisZoom() const { return resultXAxisZoom; }
    // Nothing in this class resets the flag: storing a new range text or new bounds leaves it true
    // until a caller passes false.
    void SetResultXAxisZoom(bool value) { resultXAxisZoom = value; }
    bool GetRoomProcXAxisZoom() const { return roomProcXAxisZoom; }
    void SetRoomProcXAxisZoom(bool value) { roomProcXAxisZoom = value; }
    bool GetRoomXAxisZoom() const { return roomXAxisZoom; }
    // The third plot's flag, named like its label list: "Room" without "Proc" again stands for the
    // phase plot.
    void SetRoomXAxisZoom(bool value) { roomXAxisZoom = value; }
    bool GetImpulseXAxisZoom() const { return impulseXAxisZoom; }
    void SetImpulseXAxisZoom(bool value) { impulseXAxisZoom = value; }

private:
    QString freqResponse1;
    QString freqResponse2;
    QString freqResponse3;
    QString freqResponse4;
    QString ifftAnalysisTime;
    // The only menu text with an initial value, so a project whose smoothing was never set still
    // reports a valid choice.
    QString smoothing = QStringLiteral("No Smoothing");
    QString resultXAxisRange;
    QString roomProcessorXAxisRange;
    QString phaseXAxisRange;
    QString ifftXAxisRange;
    QString resultYAxisRange;
    QString roomProcessorYAxisRange;
    QString phaseYAxisRange;
    QString ifftYAxisRange;
    QString resultXAxisRangeMinValue;
    QString roomProcessorXAxisRangeMinValue;
    QString phaseXAxisRangeMinValue;
    QString ifftXAxisRangeMinValue;
    QString resultXAxisRangeMaxValue;
    QString roomProcessorXAxisRangeMaxValue;
    QString phaseXAxisRangeMaxValue;
    QString ifftXAxisRangeMaxValue;
    QString resultYAxisRangeMinValue;
    QString resultYAxisRangeMaxValue;
    QString roomProcessorYAxisRangeMinValue;
    QString roomProcessorYAxisRangeMaxValue;
    QString phaseYAxisRangeMinValue;
    QString phaseYAxisRangeMaxValue;
    QString ifftYAxisRangeMinValue;
    QString ifftYAxisRangeMaxValue;
    QString resultYRightAxisRangeMinValue;
    QString resultYRightAxisRangeMaxValue;
    QString roomProcessorYRightAxisRangeMinValue;
    QString roomProcessorYRightAxisRangeMaxValue;
    QString phaseYRightAxisRangeMinValue;
    QString phaseYRightAxisRangeMaxValue;
    QString ifftYRightAxisRangeMinValue;
    QString ifftYRightAxisRangeMaxValue;
    QString resultYAxisResolution;
    QString roomProcessorYAxisResolution;
    QString phaseYAxisResolution;
    QString ifftYAxisResolution;
    QString resultIfftTime;
    QString roomProcessorIfftTime;
    QString phaseIfftTime;
    QString ifftTime;
    QString autoDelayOfTextBox;
    QString selectedProcessor;
    QString selectedChannel;
    QString selectedMicrophone;
    QMap<QString, double> microphoneDelayList;
    // Starts at 0, which means that the automatic delay is off.
    float autoDelayDuration = 0.0f;
    double delayValue = 0.0;
    bool processorInverted = true;
    double peakImpulse = 0.0;
    bool isPredicted = false;
    QVector<bool> view;
    int roomOffset = 0;
    int processorOffset = 0;
    int resultOffset = 0;
    // Members are destroyed in reverse order, so the rows let go of their traces before this map
    // does. A trace found in both is freed when this map goes, unless a holder outside still has
    // it.
    TraceNames traceList;
    TraceRows traceRows;
    // Empty until set, so check the size before reading a slot.
    QVector<QString> currentTraceList;
    // Initial fit of every scale below: a maximum amplitude of 90 on an axis from 0 to 90, a span
    // of 90 dB. The three values agree with each other from the start; keep that if one default is
    // changed.
    int widgetResultMaxAmp = 90;
    int widgetResultMaxVal = 90;
    int widgetResultMinVal = 0;
    int widgetRPResultMaxAmplitude = 90;
    int widgetRPResultMaxVal = 90;
    int widgetRPResultMinVal = 0;
    int widgetPResultMaxAmplitude = 90;
    int widgetPResultMaxVal = 90;
    int widgetPResultMinVal = 0;
    int widgetIResultMaxAmplitude = 90;
    int widgetIResultMaxVal = 90;
    int widgetIResultMinVal = 0;
    int widgetRRoomMaxAmplitude = 90;
    int widgetRRoomMaxVal = 90;
    int widgetRRoomMinVal = 0;
    int widgetRPRoomMaxAmplitude = 90;
    int widgetRPRoomMaxVal = 90;
    int widgetRPRoomMinVal = 0;
    int widgetPRoomMaxAmplitude = 90;
    int widgetPRoomMaxVal = 90;
    int widgetPRoomMinVal = 0;
    int widgetIRoomMaxAmplitude = 90;
    int widgetIRoomMaxVal = 90;
    int widgetIRoomMinVal = 0;
    bool isMaxResultPlot = false;
    bool isMaxRoomProcessorPlot = false;
    bool isMaxPhasePlot = false;
    bool isMaxImpulsePlot = false;
    QVector<float> resultYAxisLabelList;
    QVector<float> roomProcYAxisLabelList;
    QVector<float> roomYAxisLabelList;
    QVector<float> ifftYAxisLabelList;
    QVector<float> resultYRightAxisLabelList;
    QVector<float> roomProcYRightAxisLabelList;
    QVector<float> roomYRightAxisLabelList;
    QVector<float> ifftYRightAxisLabelList;
    // False means that the plot has not reported an x range of its own, which is the state of a
    // new project.
    bool resultXAxisZoom = false;
    bool roomProcXAxisZoom = false;
    bool roomXAxisZoom = false;
    bool impulseXAxisZoom = false;
};
