// The configuration of one signal processor: its names, its outputs, its Varsk
// beam-control and array-correction rows, the beam steering of a column-array
// processor and its library of snapshots, with the snapshot counter, the state
// of the snapshot table's Update button and the last Varsk all-pass
// distribution. Owned by the project (or, as a snapshot's copy, by its
// snapshot); it owns every child it references: a setter that replaces a child
// or a list destroys what the new value no longer holds, and destruction
// destroys all children. Plain class, no lock: the GUI thread is the only
// writer, and a worker gets its own copy made with copyFrom.
#pragma once

#include "Processor/QelOwnedPointers.h"
#include "Systems/QelInventoriesBase.h"

#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class QelBeamControlSettings;
class QelMidBeamControlItem;
class QelOutputProcessingItem;
class QelProcessorArrayItem;
class QelProcessorSnapShot;

class QelDeviceConfigurationSettings : public QelInventoriesBase
{
public:
    QelDeviceConfigurationSettings();
    ~QelDeviceConfigurationSettings();
    QelDeviceConfigurationSettings(const QelDeviceConfigurationSettings &) = delete;
    QelDeviceConfigurationSettings &operator=(const QelDeviceConfigurationSettings &) = delete;
    // The serial of the configuration at that address while it exists, 0
    // otherwise; every configuration gets a new one, so a later one made at
    // a reused address has another.
    static quint64 LiveSerial(const QelDeviceConfigurationSettings *settings);
    // True while the configuration taken with that serial exists: a window
    // that still points at one whose project went can tell without reading it.
    static bool IsLive(const QelDeviceConfigurationSettings *settings, quint64 serial);

    QString getDeviceName() const;
    void setDeviceName(const QString &value);
    QString getDeviceType() const;
    void setDeviceType(const QString &value);
    QString getDeviceLayer() const;
    void setDeviceLayer(const QString &value);

    QelOutputProcessingItem *getOutputProcessing() const;
    void setOutputProcessing(QelOutputProcessingItem *value);
    QelBeamControlSettings *getBeamControlSettings() const;
    void setBeamControlSettings(QelBeamControlSettings *value);

    // Getters copy the list of references (the rows are this record's own);
    // setters take the new list, so a caller that appends builds it from the old.
    std::vector<QelMidBeamControlItem *> getBeamControlList() const;
    void setBeamControlList(const std::vector<QelMidBeamControlItem *> &value);
    std::vector<QelProcessorArrayItem *> getArrayCorrectionList() const;
    void setArrayCorrectionList(const std::vector<QelProcessorArrayItem *> &value);
    std::vector<QelProcessorSnapShot *> getSnapShotLibrary() const;
    void setSnapShotLibrary(const std::vector<QelProcessorSnapShot *> &value);
    size_t getBeamControlListSize() const;
    size_t getArrayCorrectionListSize() const;
    size_t getSnapShotLibrarySize() const;

    int getSnapShotNumber() const;
    void setSnapShotNumber(int value);
    void incrementSnapShotNumber();
    void initializeSnapShotNumber();
    void setUpdateBtnstatus(bool value);
    bool getUpdateBtnStatus() const;

    int getNoOfOutputs() const;
    void setNoOfOutputs(int value);
    QVector<float> getVRSKAllPassFreqList() const;
    void setVRSKAllPassFreqList(const QVector<float> &value);
    QVector<int> getVRSKChannelValues() const;
    void setVRSKChannelValues(const QVector<int> &value);

    // Throws std::out_of_range for an index outside the list.
    QelMidBeamControlItem *GetBeamItemAtRow(const int &row) const;
    // Null for an index outside the list or an empty entry.
    QelProcessorArrayItem *GetArrayItemAtRow(const int &row) const;
    // Throws std::out_of_range for an index outside the list.
    QelProcessorSnapShot *GetSnapShotAtRow(const int &row) const;
    // False for -1 or an empty entry; throws std::out_of_range for any other
    // index outside the library. Otherwise takes the first entry referring to
    // that snapshot out of the library, destroys the snapshot and returns true.
    bool RemoveSnapShotAtRow(const int &row);

    // Makes this record a deep, independent copy of the source's
    // configuration: names, outputs (keys 0 to count - 1, without their
    // responses), rows and beam steering. The inventory kind, the snapshot
    // library and counter, the Update-button state and the Varsk distribution
    // stay this record's own. What it replaces is destroyed. Null: no change.
    void copyFrom(const QelDeviceConfigurationSettings *source);

private:
    QString deviceName;
    QString deviceType;
    QString deviceLayer;
    QelOwnedPointers<std::vector<QelMidBeamControlItem *>> beamControlList;
    QelOwnedPointers<std::vector<QelProcessorArrayItem *>> arrayCorrectionList;
    std::unique_ptr<QelOutputProcessingItem> outputProcessing;
    QelOwnedPointers<std::vector<QelProcessorSnapShot *>> snapShotLibrary;
    int snapShotNumber = 0;
    bool updateBtnStatus = false;
    std::unique_ptr<QelBeamControlSettings> beamControlSettings;
    int noOfOutputs = 0;
    QVector<float> vrskAllPassFreqList;
    QVector<int> vrskChannelValues;
};
