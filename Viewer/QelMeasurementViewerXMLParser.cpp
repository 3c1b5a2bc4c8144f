/*
 * Manages the parser's single instance, made on first request, its borrowed settings pointer and
 * the reset of its offset lists.
 */
#include "Viewer/QelMeasurementViewerXMLParser.h"

QelMeasurementViewerXMLParser *QelMeasurementViewerXMLParser::qelMVXmlParser = nullptr;

QelMeasurementViewerXMLParser::QelMeasurementViewerXMLParser()
    : processorOffsetList(TRACE_ROW_COUNT, QStringLiteral("0"))
    , roomOffsetList(TRACE_ROW_COUNT, QStringLiteral("0"))
    , resultOffsetList(TRACE_ROW_COUNT, QStringLiteral("0"))
{
}

QelMeasurementViewerXMLParser::~QelMeasurementViewerXMLParser() = default;

QelMeasurementViewerXMLParser *QelMeasurementViewerXMLParser::GetInstance()
{
    if (!qelMVXmlParser)
        qelMVXmlParser = new QelMeasurementViewerXMLParser;
    return qelMVXmlParser;
}

void QelMeasurementViewerXMLParser::ResetInstance()
{
    // Deleting null does nothing, so a reset before first use works; without the clearing that
    // follows, GetInstance would return the freed object.
    delete qelMVXmlParser;
    qelMVXmlParser = nullptr;
}

void QelMeasurementViewerXMLParser::DetachSettings(const QelMeasurementViewerSettings *settings)
{
    // Only a match is cleared: if another project's settings were attached meanwhile, destroying
    // the old ones leaves that binding alone.
    if (qelMVXmlParser && settings && qelMVXmlParser->mvSettings == settings)
        qelMVXmlParser->mvSettings = nullptr;
}

void QelMeasurementViewerXMLParser::ResetTraceOffset()
{
    // The lists keep their five rows whatever a caller did to them.
    processorOffsetList = QVector<QString>(TRACE_ROW_COUNT, QStringLiteral("0"));
    roomOffsetList = QVector<QString>(TRACE_ROW_COUNT, QStringLiteral("0"));
    resultOffsetList = QVector<QString>(TRACE_ROW_COUNT, QStringLiteral("0"));
}
