// The shaping equaliser of one processor output (read by the Ystrel and the
// Quorvel shaping). The three lists are independent: the defaults hold five
// gains, four frequencies and four slopes. Owned by its QelOutputChannel.
#pragma once

#include <QString>

#include <vector>

class QelProcessorShapingSettings
{
public:
    QelProcessorShapingSettings(std::vector<float> gains, std::vector<float> frequencies,
                                std::vector<QString> slopes);

    std::vector<float> getGainList() const;
    std::vector<float> getFrequencyList() const;
    std::vector<QString> getSlopeList() const;
    size_t getGainListSize() const;
    size_t getFrequencyListSize() const;
    size_t getSlopeListSize() const;

    void setGainList(const std::vector<float> &value);
    void setFrequencyList(const std::vector<float> &value);
    void setSlopeList(const std::vector<QString> &value);

    void setGainAt(const int &index, float value);
    void setFrequencyAt(const int &index, float value);
    void setSlopeAt(const int &index, const QString &value);

private:
    std::vector<float> gainList;
    std::vector<float> frequencyList;
    std::vector<QString> slopeList;
};
