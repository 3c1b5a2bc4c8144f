#include "Systems/QelSystemLoudSpeakerElement.h"

#include <cmath>

QelSystemLoudSpeakerElement::QelSystemLoudSpeakerElement(const QString &model, const QString &splayAngle,
                                                         bool isCenterLine, const QString &processorName,
                                                         const QString &outputChannel)
    : model(model), splayAngle(splayAngle), isCenterLine(isCenterLine), processorName(processorName),
      outputChannel(outputChannel)
{
}

QString QelSystemLoudSpeakerElement::getModel() const { return model; }
void QelSystemLoudSpeakerElement::setModel(const QString &value) { model = value; }
QString QelSystemLoudSpeakerElement::getSplayAngle() const { return splayAngle; }
void QelSystemLoudSpeakerElement::setSplayAngle(const QString &value) { splayAngle = value; }
bool QelSystemLoudSpeakerElement::getIsCenterLine() const { return isCenterLine; }
void QelSystemLoudSpeakerElement::setIsCenterLine(bool value) { isCenterLine = value; }
QString QelSystemLoudSpeakerElement::getProcessorName() const { return processorName; }
void QelSystemLoudSpeakerElement::setProcessorName(const QString &value) { processorName = value; }
QString QelSystemLoudSpeakerElement::getOutputChannel() const { return outputChannel; }
void QelSystemLoudSpeakerElement::setOutputChannel(const QString &value) { outputChannel = value; }

bool QelSystemLoudSpeakerElement::IsLinked(const QString &processorName, const QString &outputChannel)
{
    return !processorName.isEmpty() && !outputChannel.isEmpty() &&
           processorName != QLatin1String("Select Processor") && outputChannel != QLatin1String("Select Channel");
}

bool QelSystemLoudSpeakerElement::IsLinked() const { return IsLinked(processorName, outputChannel); }

double QelSystemLoudSpeakerElement::GetSplayAngleValue() const
{
    // Only a trailing degree sign is dropped, so a text saved without its unit
    // ("5") still reads as 5; "00", the text of cabinets without a selector,
    // reads as 0.
    QString text = splayAngle;
    if (text.endsWith(QChar(0x00B0)))
        text.chop(1);
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QelSystemLoudSpeakerElement *QelSystemLoudSpeakerElement::GetDuplicate() const
{
    return new QelSystemLoudSpeakerElement(model, splayAngle, isCenterLine, processorName, outputChannel);
}
