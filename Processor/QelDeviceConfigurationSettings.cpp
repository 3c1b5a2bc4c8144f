/*
 * Holds the settings of one processor device, owns their child objects and makes deep copies of
 * the parts that one device can take over from another. Each object enters itself in a
 * process-wide table under a fresh serial number and leaves it when destroyed, so code that kept a
 * pointer and a serial can ask whether that very object still exists. Copying goes through the
 * local CopyOf helpers, which build new children that share no settings objects with the source.
 * The setters for the output container and beam steering take over the pointer they are given.
 */
#include "Processor/QelDeviceConfigurationSettings.h"

#include "Processor/QelAllPassSettings.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelMidBeamControlItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorArrayItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Processor/QelProcessorSnapShot.h"
#include "Processor/QelVRSKAllPassSettings.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <QHash>

#include <algorithm>

namespace {

// Every configuration in existence, by address, with the serial it was made
// with (an address can be reused by a later one), and their lock.
QMutex &DeviceConfigurationLiveLock()
{
    // A function-local static is made on first use, so a configuration created during static
    // initialisation finds the lock ready.
    static QMutex lock;
    return lock;
}
QHash<const QelDeviceConfigurationSettings *, quint64> &DeviceConfigurationLiveSet()
{
    // Callers hold the live lock while they use this table and the serial counter below.
    static QHash<const QelDeviceConfigurationSettings *, quint64> live;
    return live;
}
quint64 &DeviceConfigurationLastSerial()
{
    // Raised before use, so the first object gets 1 and 0 remains free to mean "not live".
    static quint64 last = 0;
    return last;
}

// Every processor output has this many assignment flags in a row.
constexpr size_t ASSIGNMENT_FLAGS = 16;

// The per-output settings hold values only, so a plain copy is a full one.
template <class T>
T *Clone(const T *s)
{
    // The caller owns the result, and null stays null. For the channel settings this also carries
    // over the steering share and a polarity hold, as they are ordinary members.
    return s ? new T(*s) : nullptr;
}

// The response vectors are not copied: the copy starts with those of a new
// output until the calculation fills them again.
QelOutputChannel *CopyOf(const QelOutputChannel *s)
{
    // Each settings group is cloned, so later edits to the copy's settings do not reach the
    // source.
    auto *copy = new QelOutputChannel(s->getIsParametericEnabled(), s->getIsYstrelEnabled(),
                                      s->getIsEqualisationEnabled(), s->getIsAllPassEnabled(),
                                      Clone(s->getChannelSettings()), Clone(s->getParametricSettings()),
                                      Clone(s->getShapingSettings()), Clone(s->getDelayIntSettings()),
                                      Clone(s->getAllPassSettings()), Clone(s->getVrskAllPassSettings()));
    // This flag is not among the constructor's arguments and would otherwise stay at its start
    // value.
    copy->setIsDelayIntAPFEnabled(s->getIsDelayIntAPFEnabled());
    return copy;
}

// Keys 0 to count - 1 only, as the outputs are numbered; a source without a
// container gives an empty one with the start values.
QelOutputProcessingItem *CopyOf(const QelOutputProcessingItem *s)
{
    auto *copy = new QelOutputProcessingItem();
    if (s == nullptr)
        return copy;
    copy->setActiveChannel(s->getActiveChannel());
    copy->setIsMultiChannel(s->getIsMultiChannel());
    copy->setIsQuorvelZR9ModeEnabled(s->getIsQuorvelZR9ModeEnabled());
    std::map<int, QelOutputChannel *> outputs;
    const int count = s->getChannelListSize();
    for (int key = 0; key < count; ++key) {
        const QelOutputChannel *output = s->GetChannelAt(key);
        // Empty outputs get no entry, so the map may have gaps between its keys.
        if (output != nullptr)
            outputs[key] = CopyOf(output);
    }
    copy->setChannelList(outputs);
    return copy;
}

// The end output is laid out by the processor window and not copied.
QelMidBeamControlItem *CopyOf(const QelMidBeamControlItem *s)
{
    return new QelMidBeamControlItem(s->getArrayName(), s->getIsEnabled(), s->getControlType(),
                                     s->getElementsPerOut(), s->getStartOnOutput(), s->getNoOfElements(),
                                     s->getElementLocation(), s->getProductsType(), s->getBeamAngle(),
                                     s->getAssociatedOutputs());
}

// The assignment is cut or padded (false) to one flag per output; the
// mid-shaping fields are kept only for a mid-shaping type.
QelProcessorArrayItem *CopyOf(const QelProcessorArrayItem *s)
{
    auto *copy = new QelProcessorArrayItem();
    copy->setArrayName(s->getArrayName());
    copy->setIsEnabled(s->getIsEnabled());
    copy->setType(s->getType());
    copy->setSize(s->getSize());
    // For other types the new item keeps its own start values in these fields, whatever the source
    // holds.
    if (QelProductDefinition::BuiltIn().IsProcessorMidShapingType(s->getType())) {
        copy->setIsMidShapeCorrectionEnabled(s->getIsMidShapeCorrectionEnabled());
        copy->setLowSize(s->getLowSize());
        copy->setLowMidSize(s->getLowMidSize());
    }
    std::vector<bool> flags = s->getAssignment();
    // Twelve flags gain four false ones at the end; of twenty, the last four are dropped.
    flags.resize(ASSIGNMENT_FLAGS, false);
    copy->setAssignment(flags);
    return copy;
}

// Empty entries are dropped.
template <typename Row>
std::vector<Row *> CopyRows(const std::vector<Row *> &rows)
{
    std::vector<Row *> copies;
    for (const Row *row : rows)
        if (row != nullptr)
            copies.push_back(CopyOf(row));
    return copies;
}

} // namespace

QelDeviceConfigurationSettings::QelDeviceConfigurationSettings()
{
    SetInventoryType(QEL_INVENTORY_TYPE_PROCESSOR);
    // Held to the end of the constructor, so raising the counter and inserting the entry are one
    // step for other threads.
    const QMutexLocker locker(&DeviceConfigurationLiveLock());
    DeviceConfigurationLiveSet().insert(this, ++DeviceConfigurationLastSerial());
}

quint64 QelDeviceConfigurationSettings::LiveSerial(const QelDeviceConfigurationSettings *settings)
{
    const QMutexLocker locker(&DeviceConfigurationLiveLock());
    // The pointer serves only as a key and is not dereferenced, so the address of a destroyed
    // object may be passed. Null and unknown addresses give 0. The answer describes the moment of
    // the call, because the lock is released on return.
    return settings ? DeviceConfigurationLiveSet().value(settings, 0) : 0;
}

bool QelDeviceConfigurationSettings::IsLive(const QelDeviceConfigurationSettings *settings, quint64 serial)
{
    // The serial tells apart two objects that had the same address in turn: if serial 4 is
    // destroyed and serial 7 is made in its place, asking for 4 gives false. Serial 0 is refused
    // first, or it would match the 0 given for an unknown address.
    return serial != 0 && LiveSerial(settings) == serial;
}

// Children go in this order, whatever the name: rows, outputs, snapshots with
// their copies, beam steering.
QelDeviceConfigurationSettings::~QelDeviceConfigurationSettings()
{
    {
        // The entry goes first, so the object no longer counts as live while its children are
        // being released. The inner scope frees the lock before that work starts; QMutex is not
        // recursive by default, so a child asking for liveness under the held lock would block.
        const QMutexLocker locker(&DeviceConfigurationLiveLock());
        DeviceConfigurationLiveSet().remove(this);
    }
    // The order is written out because members left to the language would be destroyed in reverse
    // order of declaration, and moving a declaration would then change it.
    beamControlList.ReleaseAll();
    arrayCorrectionList.ReleaseAll();
    outputProcessing.reset();
    snapShotLibrary.ReleaseAll();
    beamControlSettings.reset();
}

QString QelDeviceConfigurationSettings::getDeviceName() const { return deviceName; }
void QelDeviceConfigurationSettings::setDeviceName(const QString &value) { deviceName = value; }
QString QelDeviceConfigurationSettings::getDeviceType() const { return deviceType; }
void QelDeviceConfigurationSettings::setDeviceType(const QString &value) { deviceType = value; }
QString QelDeviceConfigurationSettings::getDeviceLayer() const { return deviceLayer; }
void QelDeviceConfigurationSettings::setDeviceLayer(const QString &value) { deviceLayer = value; }

QelOutputProcessingItem *QelDeviceConfigurationSettings::getOutputProcessing() const
{
    // The record keeps ownership; the pointer is good until another container is set or the record
    // is destroyed.
    return outputProcessing.get();
}

void QelDeviceConfigurationSettings::setOutputProcessing(QelOutputProcessingItem *value)
{
    // Setting the container already held must do nothing, because a reset with the same pointer
    // would destroy the object and keep its address. Null empties the holder.
    if (outputProcessing.get() != value)
        outputProcessing.reset(value);
}

QelBeamControlSettings *QelDeviceConfigurationSettings::getBeamControlSettings() const
{
    return beamControlSettings.get();
}

void QelDeviceConfigurationSettings::setBeamControlSettings(QelBeamControlSettings *value)
{
    // The same guard as for the output container: handing back the result of the getter must not
    // destroy it.
    if (beamControlSettings.get() != value)
        beamControlSettings.reset(value);
}

std::vector<QelMidBeamControlItem *> QelDeviceConfigurationSettings::getBeamControlList() const
{
    // The caller gets its own vector of pointers: adding or removing entries there does not change
    // this record, but the items pointed to are the record's own.
    return beamControlList.Get();
}
void QelDeviceConfigurationSettings::setBeamControlList(const std::vector<QelMidBeamControlItem *> &value)
{
    beamControlList.Replace(value);
}
std::vector<QelProcessorArrayItem *> QelDeviceConfigurationSettings::getArrayCorrectionList() const
{
    return arrayCorrectionList.Get();
}
void QelDeviceConfigurationSettings::setArrayCorrectionList(const std::vector<QelProcessorArrayItem *> &value)
{
    arrayCorrectionList.Replace(value);
}
std::vector<QelProcessorSnapShot *> QelDeviceConfigurationSettings::getSnapShotLibrary() const
{
    return snapShotLibrary.Get();
}
void QelDeviceConfigurationSettings::setSnapShotLibrary(const std::vector<QelProcessorSnapShot *> &value)
{
    snapShotLibrary.Replace(value);
}
size_t QelDeviceConfigurationSettings::getBeamControlListSize() const { return beamControlList.Get().size(); }
size_t QelDeviceConfigurationSettings::getArrayCorrectionListSize() const
{
    return arrayCorrectionList.Get().size();
}
size_t QelDeviceConfigurationSettings::getSnapShotLibrarySize() const { return snapShotLibrary.Get().size(); }

int QelDeviceConfigurationSettings::getSnapShotNumber() const { return snapShotNumber; }
void QelDeviceConfigurationSettings::setSnapShotNumber(int value) { snapShotNumber = value; }
void QelDeviceConfigurationSettings::incrementSnapShotNumber() { ++snapShotNumber; }
void QelDeviceConfigurationSettings::initializeSnapShotNumber() { snapShotNumber = 1; }
void QelDeviceConfigurationSettings::setUpdateBtnstatus(bool value) { updateBtnStatus = value; }
bool QelDeviceConfigurationSettings::getUpdateBtnStatus() const { return updateBtnStatus; }

int QelDeviceConfigurationSettings::getNoOfOutputs() const { return noOfOutputs; }
// A stored number of its own; setting the output container or copying from another record does not
// update it.
void QelDeviceConfigurationSettings::setNoOfOutputs(int value) { noOfOutputs = value; }
// Returned by value, yet cheap: QVector shares its data until one side changes it, so edits to the
// result do not reach this record.
QVector<float> QelDeviceConfigurationSettings::getVRSKAllPassFreqList() const { return vrskAllPassFreqList; }
void QelDeviceConfigurationSettings::setVRSKAllPassFreqList(const QVector<float> &value)
{
    vrskAllPassFreqList = value;
}
QVector<int> QelDeviceConfigurationSettings::getVRSKChannelValues() const { return vrskChannelValues; }
void QelDeviceConfigurationSettings::setVRSKChannelValues(const QVector<int> &value) { vrskChannelValues = value; }

QelMidBeamControlItem *QelDeviceConfigurationSettings::GetBeamItemAtRow(const int &row) const
{
    // There is no null result for a bad row: at() throws std::out_of_range, also for -1, which the
    // cast turns into a very large index.
    return beamControlList.Get().at(static_cast<size_t>(row));
}

QelProcessorArrayItem *QelDeviceConfigurationSettings::GetArrayItemAtRow(const int &row) const
{
    const auto &rows = arrayCorrectionList.Get();
    // Unlike the beam and snapshot lookups, a row outside the list gives null here, so callers can
    // test the result instead of the row.
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return nullptr;
    return rows[static_cast<size_t>(row)];
}

QelProcessorSnapShot *QelDeviceConfigurationSettings::GetSnapShotAtRow(const int &row) const
{
    // Throws for a row outside the list, as GetBeamItemAtRow does.
    return snapShotLibrary.Get().at(static_cast<size_t>(row));
}

bool QelDeviceConfigurationSettings::RemoveSnapShotAtRow(const int &row)
{
    // Row -1 and an empty entry are reported with false; another row outside the list throws from
    // at() below.
    if (row == -1)
        return false;
    // The list itself, not a copy, since the erase below has to take effect in this record.
    std::vector<QelProcessorSnapShot *> &library = snapShotLibrary.Items();
    QelProcessorSnapShot *snapshot = library.at(static_cast<size_t>(row));
    if (snapshot == nullptr)
        return false;
    // Erased before the search below, which thereby looks only at the remaining entries when it
    // decides on deletion.
    library.erase(std::find(library.begin(), library.end(), snapshot));
    // A snapshot listed twice stays alive for its remaining entry.
    if (std::find(library.begin(), library.end(), snapshot) == library.end())
        delete snapshot;
    return true;
}

void QelDeviceConfigurationSettings::copyFrom(const QelDeviceConfigurationSettings *source)
{
    // A null source leaves the record as it is.
    if (source == nullptr)
        return;
    // Each part is built completely from the source before it replaces this
    // record's own, so a record may copy itself.
    deviceName = source->deviceName;
    deviceType = source->deviceType;
    deviceLayer = source->deviceLayer;
    // The helper accepts a missing container, so after this call the record has one even if the
    // source had none.
    setOutputProcessing(CopyOf(source->outputProcessing.get()));
    // An empty list in the source leaves this record's rows in place, and the same holds for the
    // array rows below. Snapshots and their counter, the number of outputs and the all-pass lists
    // take no part in the copy. The live serial stays as well, so pointers to this record remain
    // valid by IsLive.
    if (!source->beamControlList.Get().empty())
        setBeamControlList(CopyRows(source->beamControlList.Get()));
    if (!source->arrayCorrectionList.Get().empty())
        setArrayCorrectionList(CopyRows(source->arrayCorrectionList.Get()));
    // A source without beam steering gives one with the start values.
    const QelBeamControlSettings *beam = source->beamControlSettings.get();
    // A new object in either case, so the two records do not share one beam steering object.
    setBeamControlSettings(new QelBeamControlSettings(beam ? *beam : QelBeamControlSettings()));
}
