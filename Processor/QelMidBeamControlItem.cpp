/*
 * Holds the settings of one beam-control row as plain values, with no logic linking them. Setters
 * store what they are given without range checks and never adjust another field, so changing the
 * start output or the element count leaves the end output as it was. A caller that alters the
 * layout must therefore set the end output again itself.
 */
#include "Processor/QelMidBeamControlItem.h"

#include <utility>

// Inside the initialiser list the bracketed names are the parameters, not the fields. The strings
// are moved from, so a constructor body must not read those parameters afterwards. The end output
// is no parameter and starts at 0.
QelMidBeamControlItem::QelMidBeamControlItem(QString arrayName, bool isEnabled, QString controlType,
                                             int elementsPerOut, int startOnOutput, int noOfElements,
                                             int elementLocation, QString productsType, float beamAngle,
                                             QString associatedOutputs)
    : arrayName(std::move(arrayName)), isEnabled(isEnabled), controlType(std::move(controlType)),
      elementsPerOut(elementsPerOut), startOnOutput(startOnOutput), noOfElements(noOfElements),
      elementLocation(elementLocation), productsType(std::move(productsType)), beamAngle(beamAngle),
      associatedOutputs(std::move(associatedOutputs))
{
}

QString QelMidBeamControlItem::getArrayName() const { return arrayName; }
void QelMidBeamControlItem::setArrayName(const QString &value) { arrayName = value; }
// Switching a row off keeps its other values, so switching it on again finds the same settings.
bool QelMidBeamControlItem::getIsEnabled() const { return isEnabled; }
void QelMidBeamControlItem::setIsEnabled(bool value) { isEnabled = value; }
QString QelMidBeamControlItem::getControlType() const { return controlType; }
void QelMidBeamControlItem::setControlType(const QString &value) { controlType = value; }
int QelMidBeamControlItem::getElementsPerOut() const { return elementsPerOut; }
void QelMidBeamControlItem::setElementsPerOut(int value) { elementsPerOut = value; }
int QelMidBeamControlItem::getStartOnOutput() const { return startOnOutput; }
// Despite its name this writes the start output, the value getStartOnOutput returns.
void QelMidBeamControlItem::setStartOnInput(int value) { startOnOutput = value; }
int QelMidBeamControlItem::getNoOfElements() const { return noOfElements; }
void QelMidBeamControlItem::setNoOfElements(int value) { noOfElements = value; }
int QelMidBeamControlItem::getElementLocation() const { return elementLocation; }
void QelMidBeamControlItem::setElementLocation(int value) { elementLocation = value; }
QString QelMidBeamControlItem::getProductsType() const { return productsType; }
void QelMidBeamControlItem::setProductsType(const QString &value) { productsType = value; }
float QelMidBeamControlItem::getBeamAngle() const { return beamAngle; }
void QelMidBeamControlItem::setBeamAngle(float value) { beamAngle = value; }
QString QelMidBeamControlItem::getAssociatedOutputs() const { return associatedOutputs; }
void QelMidBeamControlItem::setAssociatedOutputs(const QString &value) { associatedOutputs = value; }
// Stays 0 until setEndOutput is called; it is not derived from the start output.
int QelMidBeamControlItem::getEndOutput() const { return endOutput; }
void QelMidBeamControlItem::setEndOutput(int value) { endOutput = value; }
