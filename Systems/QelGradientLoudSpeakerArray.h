// The inventory record of a gradient (cardioid) subwoofer array: the common record plus its
// typed anchor, which it owns and deletes (a setter hands the replaced one
// back to the caller).
#pragma once

#include "Systems/QelSystemLoudSpeakerArray.h"

class QelGradientLoudSpeakerAnchor;

class QelGradientLoudSpeakerArray : public QelSystemLoudSpeakerArray
{
public:
    QelGradientLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelGradientLoudSpeakerAnchor *gradientAnchor,
          const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel);
    ~QelGradientLoudSpeakerArray() override;

    QelGradientLoudSpeakerAnchor *getGradientAnchor() const;
    void setGradientAnchor(QelGradientLoudSpeakerAnchor *value);

    // Centre-line flag, processor and output of the rear-facing cabinets;
    // the front-facing ones use the first cabinet record's.
    bool getRearIsCenterLine() const;
    void setRearIsCenterLine(bool value);
    QString getRearProcessorName() const;
    void setRearProcessorName(const QString &value);
    QString getRearOutputChannel() const;
    void setRearOutputChannel(const QString &value);
    // The quantity selector's text; its trailing number is the cabinet count.
    QString getQuantity() const;
    void setQuantity(const QString &value);
    // Whether the array is steered: its reversed row's output carries the
    // steering delay of its model and quantity on top of its own delay.
    bool getSteered() const { return steered; }
    void setSteered(bool value) { steered = value; }

private:
    QelGradientLoudSpeakerAnchor *gradientAnchor;
    // Records restored from a project or an undo step never set it, so it
    // needs a defined start: the rear cabinets show no centre line.
    bool rearIsCenterLine = false;
    QString rearProcessorName;
    QString rearOutputChannel;
    QString quantity;
    bool steered = false;
};
