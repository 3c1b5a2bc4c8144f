// One trace of the trace file ("MVTraceManagement.xml") entirely as text:
// the name of its index entry and the texts of the 32 value elements of its
// data element. Filled from a frequency-response trace and its headroom half
// (QelMeasurementViewerXMLParser::ConvertToXmlData), or copied verbatim from
// an entry of an existing file, so a rewrite never converts values back and
// forth. A plain value; whoever holds one owns it.
#pragma once

#include <QString>

struct MVStoreTrace {
    QString TraceName;
    QString ResultFrequencyResponse;
    QString ProcessorChannelResponse;
    QString FrequencyResponse;
    QString ResultAmplitude;
    QString ResultPhase;
    QString RoomAmplitude;
    QString RoomPhase;
    QString ProcessorAmplitude;
    QString ProcessorPhase;
    QString ProcessorAmplitudeInverted;
    QString IFFTTime;
    QString IFFTAmplitude;
    QString RoomOffset;
    QString ProcOffset;
    QString ResultOffset;
    QString ResultValue;
    QString MicName;
    QString ProcName;
    QString ChanName;
    QString TraceVisible;
    QString TraceColorR;
    QString TraceColorG;
    QString TraceColorB;
    QString RMSSpectrum;
    QString PeakSpectrum;
    QString RMSSpectrumMax;
    QString PeakSpectrumMax;
    QString SPL_A;
    QString SPL_C;
    QString SPL_Z;
    QString SPL_Peak;
    QString SPL_Peak_max;

    // The value elements of a data element, in the order every writer
    // emits them (which is not the field order above), each with its field.
    struct Element {
        const char *name;
        QString MVStoreTrace::*field;
    };
    static constexpr int ELEMENT_COUNT = 32;
    static const Element *Elements()
    {
        static const Element elements[ELEMENT_COUNT] = {
            {"ResultFrequencyResponse", &MVStoreTrace::ResultFrequencyResponse},
            {"ProcessorChannelResponse", &MVStoreTrace::ProcessorChannelResponse},
            {"FrequencyResponse", &MVStoreTrace::FrequencyResponse},
            {"ResultAmplitude", &MVStoreTrace::ResultAmplitude},
            {"ResultPhase", &MVStoreTrace::ResultPhase},
            {"RoomAmplitude", &MVStoreTrace::RoomAmplitude},
            {"RoomPhase", &MVStoreTrace::RoomPhase},
            {"ProcessorAmplitude", &MVStoreTrace::ProcessorAmplitude},
            {"ProcessorAmplitudeInverted", &MVStoreTrace::ProcessorAmplitudeInverted},
            {"ProcessorPhase", &MVStoreTrace::ProcessorPhase},
            {"IFFTAmplitude", &MVStoreTrace::IFFTAmplitude},
            {"IFFTTime", &MVStoreTrace::IFFTTime},
            {"MicName", &MVStoreTrace::MicName},
            {"ProcName", &MVStoreTrace::ProcName},
            {"ChanName", &MVStoreTrace::ChanName},
            {"ProcOffset", &MVStoreTrace::ProcOffset},
            {"RoomOffset", &MVStoreTrace::RoomOffset},
            {"ResultOffset", &MVStoreTrace::ResultOffset},
            {"ResultValue", &MVStoreTrace::ResultValue},
            {"TraceVisible", &MVStoreTrace::TraceVisible},
            {"TraceColorR", &MVStoreTrace::TraceColorR},
            {"TraceColorG", &MVStoreTrace::TraceColorG},
            {"TraceColorB", &MVStoreTrace::TraceColorB},
            {"RMSSpectrum", &MVStoreTrace::RMSSpectrum},
            {"PeakSpectrum", &MVStoreTrace::PeakSpectrum},
            {"RMSSpectrumMax", &MVStoreTrace::RMSSpectrumMax},
            {"PeakSpectrumMax", &MVStoreTrace::PeakSpectrumMax},
            {"SPL_A", &MVStoreTrace::SPL_A},
            {"SPL_C", &MVStoreTrace::SPL_C},
            {"SPL_Z", &MVStoreTrace::SPL_Z},
            {"SPL_Peak", &MVStoreTrace::SPL_Peak},
            {"SPL_Peak_max", &MVStoreTrace::SPL_Peak_max},
        };
        return elements;
    }
};
