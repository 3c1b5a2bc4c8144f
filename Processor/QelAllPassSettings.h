// A list of all-pass filters of one processor output; every output has two
// (the delay-integration all-pass and the all-pass). Entry 0 of the enabled
// list switches all filters at once, entry k enables filter k - 1. Owned by
// its QelOutputChannel.
#pragma once

#include <QVector>

#include <vector>

class QelAllPassSettings
{
public:
    std::vector<float> getFrequency() const;
    std::vector<float> getQNode() const;
    QVector<bool> getIsEnabled() const;

    void setFrequency(const std::vector<float> &value);
    void setQNode(const std::vector<float> &value);
    void setIsEnabled(const QVector<bool> &value);

    void setFrequencyAt(const int &index, float value);
    void setQNodeAt(const int &index, float value);
    void setisEnabledAt(const int &index, bool value);

private:
    QVector<bool> isEnabled;
    std::vector<float> frequency;
    std::vector<float> qNode;
};
