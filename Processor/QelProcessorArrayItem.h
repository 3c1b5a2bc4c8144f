// One array-correction row of a processor: a correction for one array type and
// size, applied to the outputs whose assignment flag is set (one flag per
// output). The mid-shaping fields are used only for the mid-shaping types.
// Owned by its QelDeviceConfigurationSettings.
#pragma once

#include <QString>

#include <vector>

class QelProcessorArrayItem
{
public:
    QString getArrayName() const;
    void setArrayName(const QString &value);
    bool getIsEnabled() const;
    void setIsEnabled(bool value);
    QString getType() const;
    void setType(const QString &value);
    int getSize() const;
    void setSize(int value);
    bool getIsMidShapeCorrectionEnabled() const;
    void setIsMidShapeCorrectionEnabled(bool value);
    float getLowSize() const;
    void setLowSize(float value);
    float getLowMidSize() const;
    void setLowMidSize(float value);

    std::vector<bool> getAssignment() const;
    void setAssignment(const std::vector<bool> &value);
    void setAssignmentAt(const int &index, bool value);

private:
    QString arrayName;
    bool isEnabled = false;
    QString type;
    int size = 0;
    std::vector<bool> assignment;
    bool isMidShapeCorrectionEnabled = false;
    float lowMidSize = 0.0f;
    float lowSize = 0.0f;
};
