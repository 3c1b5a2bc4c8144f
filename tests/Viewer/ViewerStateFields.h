// Test helper: every plain field of the response viewer's view states as a
// (getter name, getter, setter) row, by kind, so tests can fill, compare and
// check defaults over all of them without a line per field.
#pragma once

#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelHeadRoom.h"

#include <QVector>

template <typename T, typename Owner = QelFrequencyResponse>
struct ViewerField {
    const char *name;
    T (Owner::*get)() const;
    void (Owner::*set)(T);
};

// Setters of class-typed fields take a reference.
template <typename T, typename Owner = QelFrequencyResponse>
struct ViewerRefField {
    const char *name;
    T (Owner::*get)() const;
    void (Owner::*set)(const T &);
};

inline const QVector<ViewerRefField<QString>> &ResponseTextFields()
{
    static const QVector<ViewerRefField<QString>> fields = {
        {"getFreqResponse1", &QelFrequencyResponse::getFreqResponse1, &QelFrequencyResponse::setFreqResponse1},
        {"getFreqResponse2", &QelFrequencyResponse::getFreqResponse2, &QelFrequencyResponse::setFreqResponse2},
        {"getFreqResponse3", &QelFrequencyResponse::getFreqResponse3, &QelFrequencyResponse::setFreqResponse3},
        {"getFreqResponse4", &QelFrequencyResponse::getFreqResponse4, &QelFrequencyResponse::setFreqResponse4},
        {"getIfftAnalysisTime", &QelFrequencyResponse::getIfftAnalysisTime, &QelFrequencyResponse::setIfftAnalysisTime},
        {"getSmoothing", &QelFrequencyResponse::getSmoothing, &QelFrequencyResponse::setSmoothing},
        {"GetResultXAxisRange", &QelFrequencyResponse::GetResultXAxisRange, &QelFrequencyResponse::SetResultXAxisRange},
        {"GetRoomProcessorXAxisRange", &QelFrequencyResponse::GetRoomProcessorXAxisRange,
         &QelFrequencyResponse::SetRoomProcessorXAxisRange},
        {"GetPhaseXAxisRange", &QelFrequencyResponse::GetPhaseXAxisRange, &QelFrequencyResponse::SetPhaseXAxisRange},
        {"GetIfftXAxisRange", &QelFrequencyResponse::GetIfftXAxisRange, &QelFrequencyResponse::SetIfftXAxisRange},
        {"GetResultYAxisRange", &QelFrequencyResponse::GetResultYAxisRange, &QelFrequencyResponse::SetResultYAxisRange},
        {"GetRoomProcessorYAxisRange", &QelFrequencyResponse::GetRoomProcessorYAxisRange,
         &QelFrequencyResponse::SetRoomProcessorYAxisRange},
        {"GetPhaseYAxisRange", &QelFrequencyResponse::GetPhaseYAxisRange, &QelFrequencyResponse::SetPhaseYAxisRange},
        {"GetIfftYAxisRange", &QelFrequencyResponse::GetIfftYAxisRange, &QelFrequencyResponse::SetIfftYAxisRange},
        {"GetResultXAxisRangeMinValue", &QelFrequencyResponse::GetResultXAxisRangeMinValue,
         &QelFrequencyResponse::SetResultXAxisRangeMinValue},
        {"GetRoomProcessorXAxisRangeMinValue", &QelFrequencyResponse::GetRoomProcessorXAxisRangeMinValue,
         &QelFrequencyResponse::SetRoomProcessorXAxisRangeMinValue},
        {"GetPhaseXAxisRangeMinValue", &QelFrequencyResponse::GetPhaseXAxisRangeMinValue,
         &QelFrequencyResponse::SetPhaseXAxisRangeMinValue},
        {"GetIfftXAxisRangeMinValue", &QelFrequencyResponse::GetIfftXAxisRangeMinValue,
         &QelFrequencyResponse::SetIfftXAxisRangeMinValue},
        {"GetResultXAxisRangeMaxValue", &QelFrequencyResponse::GetResultXAxisRangeMaxValue,
         &QelFrequencyResponse::SetResultXAxisRangeMaxValue},
        {"GetRoomProcessorXAxisRangeMaxValue", &QelFrequencyResponse::GetRoomProcessorXAxisRangeMaxValue,
         &QelFrequencyResponse::SetRoomProcessorXAxisRangeMaxValue},
        {"GetPhaseXAxisRangeMaxValue", &QelFrequencyResponse::GetPhaseXAxisRangeMaxValue,
         &QelFrequencyResponse::SetPhaseXAxisRangeMaxValue},
        {"GetIfftXAxisRangeMaxValue", &QelFrequencyResponse::GetIfftXAxisRangeMaxValue,
         &QelFrequencyResponse::SetIfftXAxisRangeMaxValue},
        {"GetResultYAxisRangeMinValue", &QelFrequencyResponse::GetResultYAxisRangeMinValue,
         &QelFrequencyResponse::SetResultYAxisRangeMinValue},
        {"GetResultYAxisRangeMaxValue", &QelFrequencyResponse::GetResultYAxisRangeMaxValue,
         &QelFrequencyResponse::SetResultYAxisRangeMaxValue},
        {"GetRoomProcessorYAxisRangeMinValue", &QelFrequencyResponse::GetRoomProcessorYAxisRangeMinValue,
         &QelFrequencyResponse::SetRoomProcessorYAxisRangeMinValue},
        {"GetRoomProcessorYAxisRangeMaxValue", &QelFrequencyResponse::GetRoomProcessorYAxisRangeMaxValue,
         &QelFrequencyResponse::SetRoomProcessorYAxisRangeMaxValue},
        {"GetPhaseYAxisRangeMinValue", &QelFrequencyResponse::GetPhaseYAxisRangeMinValue,
         &QelFrequencyResponse::SetPhaseYAxisRangeMinValue},
        {"GetPhaseYAxisRangeMaxValue", &QelFrequencyResponse::GetPhaseYAxisRangeMaxValue,
         &QelFrequencyResponse::SetPhaseYAxisRangeMaxValue},
        {"GetIfftYAxisRangeMinValue", &QelFrequencyResponse::GetIfftYAxisRangeMinValue,
         &QelFrequencyResponse::SetIfftYAxisRangeMinValue},
        {"GetIfftYAxisRangeMaxValue", &QelFrequencyResponse::GetIfftYAxisRangeMaxValue,
         &QelFrequencyResponse::SetIfftYAxisRangeMaxValue},
        {"GetResultYRightAxisRangeMinValue", &QelFrequencyResponse::GetResultYRightAxisRangeMinValue,
         &QelFrequencyResponse::SetResultYRightAxisRangeMinValue},
        {"GetResultYRightAxisRangeMaxValue", &QelFrequencyResponse::GetResultYRightAxisRangeMaxValue,
         &QelFrequencyResponse::SetResultYRightAxisRangeMaxValue},
        {"GetRoomProcessorYRightAxisRangeMinValue", &QelFrequencyResponse::GetRoomProcessorYRightAxisRangeMinValue,
         &QelFrequencyResponse::SetRoomProcessorYRightAxisRangeMinValue},
        {"GetRoomProcessorYRightAxisRangeMaxValue", &QelFrequencyResponse::GetRoomProcessorYRightAxisRangeMaxValue,
         &QelFrequencyResponse::SetRoomProcessorYRightAxisRangeMaxValue},
        {"GetPhaseYRightAxisRangeMinValue", &QelFrequencyResponse::GetPhaseYRightAxisRangeMinValue,
         &QelFrequencyResponse::SetPhaseYRightAxisRangeMinValue},
        {"GetPhaseYRightAxisRangeMaxValue", &QelFrequencyResponse::GetPhaseYRightAxisRangeMaxValue,
         &QelFrequencyResponse::SetPhaseYRightAxisRangeMaxValue},
        {"GetIfftYRightAxisRangeMinValue", &QelFrequencyResponse::GetIfftYRightAxisRangeMinValue,
         &QelFrequencyResponse::SetIfftYRightAxisRangeMinValue},
        {"GetIfftYRightAxisRangeMaxValue", &QelFrequencyResponse::GetIfftYRightAxisRangeMaxValue,
         &QelFrequencyResponse::SetIfftYRightAxisRangeMaxValue},
        {"GetResultYAxisResolution", &QelFrequencyResponse::GetResultYAxisResolution,
         &QelFrequencyResponse::SetResultYAxisResolution},
        {"GetRoomProcessorYAxisResolution", &QelFrequencyResponse::GetRoomProcessorYAxisResolution,
         &QelFrequencyResponse::SetRoomProcessorYAxisResolution},
        {"GetPhaseYAxisResolution", &QelFrequencyResponse::GetPhaseYAxisResolution,
         &QelFrequencyResponse::SetPhaseYAxisResolution},
        {"GetIfftYAxisResolution", &QelFrequencyResponse::GetIfftYAxisResolution,
         &QelFrequencyResponse::SetIfftYAxisResolution},
        {"GetResultIfftTime", &QelFrequencyResponse::GetResultIfftTime, &QelFrequencyResponse::SetResultIfftTime},
        {"GetRoomProcessorIfftTime", &QelFrequencyResponse::GetRoomProcessorIfftTime,
         &QelFrequencyResponse::SetRoomProcessorIfftTime},
        {"GetPhaseIfftTime", &QelFrequencyResponse::GetPhaseIfftTime, &QelFrequencyResponse::SetPhaseIfftTime},
        {"GetIfftTime", &QelFrequencyResponse::GetIfftTime, &QelFrequencyResponse::SetIfftTime},
        {"GetAutoDelayOfTextBox", &QelFrequencyResponse::GetAutoDelayOfTextBox,
         &QelFrequencyResponse::SetAutoDelayOfTextBox},
        {"GetSelectedProcessor", &QelFrequencyResponse::GetSelectedProcessor,
         &QelFrequencyResponse::SetSelectedProcessor},
        {"GetSelectedChannel", &QelFrequencyResponse::GetSelectedChannel, &QelFrequencyResponse::SetSelectedChannel},
        {"GetSelectedMicrophone", &QelFrequencyResponse::GetSelectedMicrophone,
         &QelFrequencyResponse::SetSelectedMicrophone},
    };
    return fields;
}

inline const QVector<ViewerField<int>> &ResponseIntegerFields()
{
    static const QVector<ViewerField<int>> fields = {
        {"GetRoomOffset", &QelFrequencyResponse::GetRoomOffset, &QelFrequencyResponse::SetRoomOffset},
        {"GetProcessorOffset", &QelFrequencyResponse::GetProcessorOffset, &QelFrequencyResponse::SetProcesssorOffset},
        {"GetResultOffset", &QelFrequencyResponse::GetResultOffset, &QelFrequencyResponse::SetResultOffset},
        {"GetWidgetResultMaxAmp", &QelFrequencyResponse::GetWidgetResultMaxAmp,
         &QelFrequencyResponse::SetWidgetResultMaxAmp},
        {"GetWidgetResultMaxVal", &QelFrequencyResponse::GetWidgetResultMaxVal,
         &QelFrequencyResponse::SetWidgetResultMaxVal},
        {"GetWidgetResultMinVal", &QelFrequencyResponse::GetWidgetResultMinVal,
         &QelFrequencyResponse::SetWidgetResultMinVal},
        {"GetWidgetRPResultMaxAmplitude", &QelFrequencyResponse::GetWidgetRPResultMaxAmplitude,
         &QelFrequencyResponse::SetWidgetRPResultMaxAmplitude},
        {"GetWidgetRPResultMaxVal", &QelFrequencyResponse::GetWidgetRPResultMaxVal,
         &QelFrequencyResponse::SetWidgetRPResultMaxVal},
        {"GetWidgetRPResultMinVal", &QelFrequencyResponse::GetWidgetRPResultMinVal,
         &QelFrequencyResponse::SetWidgetRPResultMinVal},
        {"GetWidgetPResultMaxAmplitude", &QelFrequencyResponse::GetWidgetPResultMaxAmplitude,
         &QelFrequencyResponse::SetWidgetPResultMaxAmplitude},
        {"GetWidgetPResultMaxVal", &QelFrequencyResponse::GetWidgetPResultMaxVal,
         &QelFrequencyResponse::SetWidgetPResultMaxVal},
        {"GetWidgetPResultMinVal", &QelFrequencyResponse::GetWidgetPResultMinVal,
         &QelFrequencyResponse::SetWidgetPResultMinVal},
        {"GetWidgetIResultMaxAmplitude", &QelFrequencyResponse::GetWidgetIResultMaxAmplitude,
         &QelFrequencyResponse::SetWidgetIResultMaxAmplitude},
        {"GetWidgetIResultMaxVal", &QelFrequencyResponse::GetWidgetIResultMaxVal,
         &QelFrequencyResponse::SetWidgetIResultMaxVal},
        {"GetWidgetIResultMinVal", &QelFrequencyResponse::GetWidgetIResultMinVal,
         &QelFrequencyResponse::SetWidgetIResultMinVal},
        {"GetWidgetRRoomMaxAmplitude", &QelFrequencyResponse::GetWidgetRRoomMaxAmplitude,
         &QelFrequencyResponse::SetWidgetRRoomMaxAmplitude},
        {"GetWidgetRRoomMaxVal", &QelFrequencyResponse::GetWidgetRRoomMaxVal,
         &QelFrequencyResponse::SetWidgetRRoomMaxVal},
        {"GetWidgetRRoomMinVal", &QelFrequencyResponse::GetWidgetRRoomMinVal,
         &QelFrequencyResponse::SetWidgetRRoomMinVal},
        {"GetWidgetRPRoomMaxAmplitude", &QelFrequencyResponse::GetWidgetRPRoomMaxAmplitude,
         &QelFrequencyResponse::SetWidgetRPRoomMaxAmplitude},
        {"GetWidgetRPRoomMaxVal", &QelFrequencyResponse::GetWidgetRPRoomMaxVal,
         &QelFrequencyResponse::SetWidgetRPRoomMaxVal},
        {"GetWidgetRPRoomMinVal", &QelFrequencyResponse::GetWidgetRPRoomMinVal,
         &QelFrequencyResponse::SetWidgetRPRoomMinVal},
        {"GetWidgetPRoomMaxAmplitude", &QelFrequencyResponse::GetWidgetPRoomMaxAmplitude,
         &QelFrequencyResponse::SetWidgetPRoomMaxAmplitude},
        {"GetWidgetPRoomMaxVal", &QelFrequencyResponse::GetWidgetPRoomMaxVal,
         &QelFrequencyResponse::SetWidgetPRoomMaxVal},
        {"GetWidgetPRoomMinVal", &QelFrequencyResponse::GetWidgetPRoomMinVal,
         &QelFrequencyResponse::SetWidgetPRoomMinVal},
        {"GetWidgetIRoomMaxAmplitude", &QelFrequencyResponse::GetWidgetIRoomMaxAmplitude,
         &QelFrequencyResponse::SetWidgetIRoomMaxAmplitude},
        {"GetWidgetIRoomMaxVal", &QelFrequencyResponse::GetWidgetIRoomMaxVal,
         &QelFrequencyResponse::SetWidgetIRoomMaxVal},
        {"GetWidgetIRoomMinVal", &QelFrequencyResponse::GetWidgetIRoomMinVal,
         &QelFrequencyResponse::SetWidgetIRoomMinVal},
    };
    return fields;
}

inline const QVector<ViewerField<bool>> &ResponseFlagFields()
{
    static const QVector<ViewerField<bool>> fields = {
        {"getProcessorInverted", &QelFrequencyResponse::getProcessorInverted,
         &QelFrequencyResponse::SetProcessorInverted},
        {"GetIsPredicted", &QelFrequencyResponse::GetIsPredicted, &QelFrequencyResponse::SetIsPredicted},
        {"GetIsMaxResultPlot", &QelFrequencyResponse::GetIsMaxResultPlot, &QelFrequencyResponse::SetIsMaxResultPlot},
        {"GetIsMaxRoomProcessorPlot", &QelFrequencyResponse::GetIsMaxRoomProcessorPlot,
         &QelFrequencyResponse::SetIsMaxRoomProcessorPlot},
        {"GetIsMaxPhasePlot", &QelFrequencyResponse::GetIsMaxPhasePlot, &QelFrequencyResponse::SetIsMaxPhasePlot},
        {"GetIsMaxImpulsePlot", &QelFrequencyResponse::GetIsMaxImpulsePlot, &QelFrequencyResponse::SetIsMaxImpulsePlot},
        {"GetResultXAxisZoom", &QelFrequencyResponse::GetResultXAxisZoom, &QelFrequencyResponse::SetResultXAxisZoom},
        {"GetRoomProcXAxisZoom", &QelFrequencyResponse::GetRoomProcXAxisZoom,
         &QelFrequencyResponse::SetRoomProcXAxisZoom},
        {"GetRoomXAxisZoom", &QelFrequencyResponse::GetRoomXAxisZoom, &QelFrequencyResponse::SetRoomXAxisZoom},
        {"GetImpulseXAxisZoom", &QelFrequencyResponse::GetImpulseXAxisZoom, &QelFrequencyResponse::SetImpulseXAxisZoom},
    };
    return fields;
}

inline const QVector<ViewerRefField<QVector<float>>> &ResponseLabelFields()
{
    static const QVector<ViewerRefField<QVector<float>>> fields = {
        {"GetResultYAxisLabelList", &QelFrequencyResponse::GetResultYAxisLabelList,
         &QelFrequencyResponse::SetResultYAxisLabelList},
        {"GetRoomProcYAxisLabelList", &QelFrequencyResponse::GetRoomProcYAxisLabelList,
         &QelFrequencyResponse::SetRoomProcYAxisLabelList},
        {"GetRoomYAxisLabelList", &QelFrequencyResponse::GetRoomYAxisLabelList,
         &QelFrequencyResponse::SetRoomYAxisLabelList},
        {"GetIfftYAxisLabelList", &QelFrequencyResponse::GetIfftYAxisLabelList,
         &QelFrequencyResponse::SetIfftYAxisLabelList},
        {"GetResultYRightAxisLabelList", &QelFrequencyResponse::GetResultYRightAxisLabelList,
         &QelFrequencyResponse::SetResultYRightAxisLabelList},
        {"GetRoomProcYRightAxisLabelList", &QelFrequencyResponse::GetRoomProcYRightAxisLabelList,
         &QelFrequencyResponse::SetRoomProcYRightAxisLabelList},
        {"GetRoomYRightAxisLabelList", &QelFrequencyResponse::GetRoomYRightAxisLabelList,
         &QelFrequencyResponse::SetRoomYRightAxisLabelList},
        {"GetIfftYRightAxisLabelList", &QelFrequencyResponse::GetIfftYRightAxisLabelList,
         &QelFrequencyResponse::SetIfftYRightAxisLabelList},
    };
    return fields;
}

inline const QVector<ViewerRefField<QString, QelHeadRoom>> &HeadRoomTextFields()
{
    static const QVector<ViewerRefField<QString, QelHeadRoom>> fields = {
        {"GetSelectedNoise", &QelHeadRoom::GetSelectedNoise, &QelHeadRoom::SetSelectedNoise},
        {"GetHeadRoomXAxisRange", &QelHeadRoom::GetHeadRoomXAxisRange, &QelHeadRoom::SetHeadRoomXAxisRange},
        {"GetHeadRoomYAxisRange", &QelHeadRoom::GetHeadRoomYAxisRange, &QelHeadRoom::SetHeadRoomYAxisRange},
        {"GetHeadRoomYAxisResolution", &QelHeadRoom::GetHeadRoomYAxisResolution,
         &QelHeadRoom::SetHeadRoomYAxisResolution},
        {"GetHeadRoomXAxisRangeMinValue", &QelHeadRoom::GetHeadRoomXAxisRangeMinValue,
         &QelHeadRoom::SetHeadRoomXAxisRangeMinValue},
        {"GetHeadRoomXAxisRangeMaxValue", &QelHeadRoom::GetHeadRoomXAxisRangeMaxValue,
         &QelHeadRoom::SetHeadRoomXAxisRangeMaxValue},
        {"GetHeadRoomYAxisRangeMinValue", &QelHeadRoom::GetHeadRoomYAxisRangeMinValue,
         &QelHeadRoom::SetHeadRoomYAxisRangeMinValue},
        {"GetHeadRoomYAxisRangeMaxValue", &QelHeadRoom::GetHeadRoomYAxisRangeMaxValue,
         &QelHeadRoom::SetHeadRoomYAxisRangeMaxValue},
    };
    return fields;
}

inline const QVector<ViewerField<bool, QelHeadRoom>> &HeadRoomFlagFields()
{
    static const QVector<ViewerField<bool, QelHeadRoom>> fields = {
        {"GetCompensateGain", &QelHeadRoom::GetCompensateGain, &QelHeadRoom::SetCompensateGain},
        {"GetShowRMSSpectrum", &QelHeadRoom::GetShowRMSSpectrum, &QelHeadRoom::SetShowRMSSpectrum},
        {"GetShowRMSSpectrum_Max", &QelHeadRoom::GetShowRMSSpectrum_Max, &QelHeadRoom::SetShowRMSSpectrum_Max},
        {"GetShowPeakSpectrum", &QelHeadRoom::GetShowPeakSpectrum, &QelHeadRoom::SetShowPeakSpectrum},
        {"GetShowPeakSpectrum_Max", &QelHeadRoom::GetShowPeakSpectrum_Max, &QelHeadRoom::SetShowPeakSpectrum_Max},
        {"GetHeadRoomXAxisZoom", &QelHeadRoom::GetHeadRoomXAxisZoom, &QelHeadRoom::SetHeadRoomXAxisZoom},
    };
    return fields;
}

inline const QVector<ViewerField<int, QelHeadRoom>> &HeadRoomIntegerFields()
{
    static const QVector<ViewerField<int, QelHeadRoom>> fields = {
        {"GetWidgetHeadRoomMaxAmplitude", &QelHeadRoom::GetWidgetHeadRoomMaxAmplitude,
         &QelHeadRoom::SetWidgetHeadRoomMaxAmplitude},
        {"GetWidgetHeadRoomMaxVal", &QelHeadRoom::GetWidgetHeadRoomMaxVal, &QelHeadRoom::SetWidgetHeadRoomMaxVal},
        {"GetWidgetHeadRoomMinVal", &QelHeadRoom::GetWidgetHeadRoomMinVal, &QelHeadRoom::SetWidgetHeadRoomMinVal},
    };
    return fields;
}
