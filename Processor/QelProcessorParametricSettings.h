// The parametric equaliser of one processor output: one entry per band in
// each of the four lists. Owned by its QelOutputChannel. Getters hand out
// copies; a write by index outside the band range is ignored.
#pragma once

#include <QVector>

class QelProcessorParametricSettings
{
public:
    QVector<float> getGainList() const;
    QVector<float> getFrequencyList() const;
    QVector<float> getBandwidthList() const;
    QVector<bool> getEnableList() const;

    int getGainListSize() const;
    int getFrequencyListSize() const;
    int getBandwidthListSize() const;
    int getEnableListSize() const;

    void setGainList(const QVector<float> &value);
    void setFrequencyList(const QVector<float> &value);
    void setBandwidthList(const QVector<float> &value);
    void setEnableList(const QVector<bool> &value);

    void setGainAt(const int &index, float value);
    void setFrequencyAt(const int &index, float value);
    // Bounded by the band count (the frequency list), like the enable write.
    void setBandWidthAt(const int &index, float value);
    void setEnableAt(const int &index, bool value);

    void setSelectAll(bool value);
    bool getSelectAll() const;

private:
    bool selectAll = false;
    QVector<float> gainList;
    QVector<float> frequencyList;
    QVector<float> bandwidthList;
    QVector<bool> enableList;
};
