// Test helpers of the trace-file tests: the two traces the hand-laid golden
// files were written from, and trace files laid out entry by entry.
#pragma once

#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelHeadRoomTrace.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"
#include "Viewer/QelTraceItem.h"

#include <QByteArray>
#include <QColor>
#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include <complex>
#include <memory>

namespace TraceFileFixture {

// Trace "A" of the golden files, value by value as they list it.
inline void FillTraceA(QelFrequencyResponseTrace &t, QelHeadRoomTrace &h)
{
    t.SetTraceName("A");
    t.SetResultfreqResponse({{1.0, -2.0}, {0.5, 0.0}});
    t.SetProcessorChannelResponse({{0.25, 0.00001}});
    t.getResultAmplitude()->setXList({1000.0f, 0.5f, 20000.0f});
    t.getResultAmplitude()->setYList({1234567.0f, 0.1f, -3.0f});
    t.getResultPhase()->setXList({1000.0f, 0.5f, 20000.0f});
    t.getResultPhase()->setYList({90.0f, -90.0f, 0.0f});
    t.getProcessorAmplitude()->setYList({6.0f});
    t.getInvertedProcessorMagnitude()->setYList({-6.0f});
    // Not in the file.
    t.getInvertedProcessorPhase()->setYList({45.0f});
    t.getIFFT()->setXList({0.0f, 0.5f});
    t.getIFFT()->setYList({1.0f, -0.25f});
    t.SetMicrophoneName("Mic 1");
    t.SetProcessorName("Processor 1");
    t.SetChannelName("Ch <1>&");
    t.SetProcessorOffset(-3);
    t.SetRoomOffset(2);
    t.SetResultOffset(4);
    t.SetResultValue(12.5);
    t.SetVisible(true);
    t.SetTraceColor(QColor(255, 128, 0));
    h.SetTraceName("A");
    h.GetRMSSpectrum()->setXList({20.0f, 40.0f});
    h.GetRMSSpectrum()->setYList({100.0f, 101.5f});
    h.GetPeakSpectrum()->setYList({110.0f});
    h.GetPeakSpectrum_Max()->setYList({120.25f});
    h.SetAvgSPL_A(95.5);
    h.SetAvgSPL_C(97.0);
    h.SetAvgSPL_Z(99.125);
    h.SetLinearPeakSPL(110.0);
    h.SetMaxLinearPeakSPL(121.0);
}

// Trace "B": a new trace with only its name set.
inline void FillTraceB(QelFrequencyResponseTrace &t, QelHeadRoomTrace &h)
{
    t.SetTraceName("B");
    h.SetTraceName("B");
}

// Traces "A" and "B" stored in the trace file at path, as storing a trace
// writes them; false, with why in *error, when one was not stored.
inline bool StoreTracesAAndB(const QString &path, QString *error)
{
    QelMeasurementViewerXMLParser *viewer = QelMeasurementViewerXMLParser::GetInstance();
    viewer->SetTraceManagementXmlPath(path);
    for (auto fill : {&FillTraceA, &FillTraceB}) {
        QelFrequencyResponseTrace trace;
        QelHeadRoomTrace headRoom;
        fill(trace, headRoom);
        if (!viewer->AddTrace(&trace, &headRoom, error))
            return false;
        viewer->SetTraceCount(viewer->GetTraceCount() + 1);
    }
    return true;
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A trace file as written by hand: "noOfTraces" count, then the index
// entries (number, name) and for each a data element whose values tell the
// trace apart: MicName "mic <name> <number>", ResultValue the number,
// RoomAmplitude "1,2" and SPL_A the number plus a half. Entries with
// withData false get no data element.
struct TraceFileEntry {
    int number;
    QString name;
    bool withData = true;
};

inline QByteArray TraceFileText(int count, const QVector<TraceFileEntry> &entries)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TraceMangement>\n<TraceList>\n";
    text += "<noOfTraces>" + QByteArray::number(count) + "</noOfTraces>\n";
    for (const TraceFileEntry &e : entries)
        text += "<StoredTrace" + QByteArray::number(e.number) + ">" + e.name.toUtf8() + "</StoredTrace" +
                QByteArray::number(e.number) + ">\n";
    text += "</TraceList>\n";
    for (const TraceFileEntry &e : entries) {
        if (!e.withData)
            continue;
        const QByteArray n = QByteArray::number(e.number);
        text += "<StoredTrace" + n + "><MicName>mic " + e.name.toUtf8() + " " + n + "</MicName><ResultValue>" + n +
                "</ResultValue><RoomAmplitude>1,2</RoomAmplitude><FrequencyResponse>10,20</FrequencyResponse>"
                "<SPL_A>" + n + ".5</SPL_A></StoredTrace" + n + ">\n";
    }
    return text + "</TraceMangement>\n";
}

// The file's traces in file order: (number, name) of each index entry, and
// the non-empty texts of each data element's children keyed by the entry's
// name (a missing value element and an empty one read alike).
struct TraceFileContent {
    int count = -1;
    QVector<QPair<int, QString>> entries;
    QMap<QString, QMap<QString, QString>> values;
};

inline TraceFileContent ReadTraceFile(const QString &path)
{
    TraceFileContent content;
    QDomDocument document;
    if (!document.setContent(ReadBytes(path)))
        return content;
    const QDomElement root = document.documentElement();
    const QDomElement list = root.firstChildElement("TraceList");
    content.count = list.firstChildElement("noOfTraces").text().toInt();
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == "noOfTraces")
            continue;
        const int number = e.tagName().mid(11).toInt();
        content.entries.append({number, e.text()});
        QMap<QString, QString> values;
        for (QDomElement v = root.firstChildElement(e.tagName()).firstChildElement(); !v.isNull();
             v = v.nextSiblingElement())
            if (!v.text().isEmpty())
                values.insert(v.tagName(), v.text());
        content.values.insert(e.text(), values);
    }
    return content;
}

} // namespace TraceFileFixture
