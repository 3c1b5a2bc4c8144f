// One Varsk beam-control row of a processor: steers an array over a range of
// the processor's outputs with all-pass filters. Owned by its
// QelDeviceConfigurationSettings. The end output is laid out by the processor
// window only; it is never saved or copied.
#pragma once

#include <QString>

class QelMidBeamControlItem
{
public:
    QelMidBeamControlItem(QString arrayName, bool isEnabled, QString controlType, int elementsPerOut,
                          int startOnOutput, int noOfElements, int elementLocation, QString productsType,
                          float beamAngle, QString associatedOutputs);

    QString getArrayName() const;
    void setArrayName(const QString &value);
    bool getIsEnabled() const;
    void setIsEnabled(bool value);
    QString getControlType() const;
    void setControlType(const QString &value);
    int getElementsPerOut() const;
    void setElementsPerOut(int value);
    int getStartOnOutput() const;
    void setStartOnInput(int value);
    int getNoOfElements() const;
    void setNoOfElements(int value);
    int getElementLocation() const;
    void setElementLocation(int value);
    QString getProductsType() const;
    void setProductsType(const QString &value);
    float getBeamAngle() const;
    void setBeamAngle(float value);
    QString getAssociatedOutputs() const;
    void setAssociatedOutputs(const QString &value);
    int getEndOutput() const;
    void setEndOutput(int value);

private:
    QString arrayName;
    bool isEnabled;
    QString controlType;
    int elementsPerOut;
    int startOnOutput;
    int noOfElements;
    int elementLocation;
    QString productsType;
    float beamAngle;
    QString associatedOutputs;
    int endOutput = 0;
};
