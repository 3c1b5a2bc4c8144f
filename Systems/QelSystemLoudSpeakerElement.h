// One cabinet of a loudspeaker system: its model, the splay against the
// cabinet above and the processor output that feeds it. Created on the heap by
// whoever builds a system; the inventory record that lists it owns it (see
// QelSystemLoudSpeakerArray).
#pragma once

#include <QString>

class QelSystemLoudSpeakerElement
{
public:
    QelSystemLoudSpeakerElement(const QString &model, const QString &splayAngle, bool isCenterLine,
                                const QString &processorName, const QString &outputChannel);

    QString getModel() const;
    void setModel(const QString &value);
    QString getSplayAngle() const;
    void setSplayAngle(const QString &value);
    bool getIsCenterLine() const;
    void setIsCenterLine(bool value);
    QString getProcessorName() const;
    void setProcessorName(const QString &value);
    QString getOutputChannel() const;
    void setOutputChannel(const QString &value);

    // The splay text without its trailing degree sign, as a number; 0 when
    // unreadable.
    double GetSplayAngleValue() const;

    // Whether a processor output feeds the cabinet: neither the processor nor
    // the channel is empty or its placeholder text. The one rule for every
    // caller; unlinked cabinets carry no source into a prediction.
    static bool IsLinked(const QString &processorName, const QString &outputChannel);
    bool IsLinked() const;

    // A new cabinet with the same fields; the caller owns it.
    QelSystemLoudSpeakerElement *GetDuplicate() const;

private:
    QString model;
    QString splayAngle;
    bool isCenterLine;
    QString processorName;
    QString outputChannel;
};
