#include "Systems/QelGradientLoudSpeakerArray.h"

#include "Systems/QelGradientLoudSpeakerAnchor.h"

QelGradientLoudSpeakerArray::QelGradientLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelGradientLoudSpeakerAnchor *gradientAnchor,
    const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel)
    : QelSystemLoudSpeakerArray(anchor, lsSystemElement, countModel), gradientAnchor(gradientAnchor)
{
    SetInventoryType(QEL_INVENTORY_TYPE_GRADIENT);
}

QelGradientLoudSpeakerArray::~QelGradientLoudSpeakerArray()
{
    delete gradientAnchor;
    gradientAnchor = nullptr;
}

QelGradientLoudSpeakerAnchor *QelGradientLoudSpeakerArray::getGradientAnchor() const { return gradientAnchor; }
void QelGradientLoudSpeakerArray::setGradientAnchor(QelGradientLoudSpeakerAnchor *value) { gradientAnchor = value; }

bool QelGradientLoudSpeakerArray::getRearIsCenterLine() const { return rearIsCenterLine; }
void QelGradientLoudSpeakerArray::setRearIsCenterLine(bool value) { rearIsCenterLine = value; }
QString QelGradientLoudSpeakerArray::getRearProcessorName() const { return rearProcessorName; }
void QelGradientLoudSpeakerArray::setRearProcessorName(const QString &value) { rearProcessorName = value; }
QString QelGradientLoudSpeakerArray::getRearOutputChannel() const { return rearOutputChannel; }
void QelGradientLoudSpeakerArray::setRearOutputChannel(const QString &value) { rearOutputChannel = value; }
QString QelGradientLoudSpeakerArray::getQuantity() const { return quantity; }
void QelGradientLoudSpeakerArray::setQuantity(const QString &value) { quantity = value; }
