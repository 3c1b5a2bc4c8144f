// The inventory record of one loudspeaker system: its anchor, its cabinets in
// table order (top cabinet first for hung systems), the number of cabinets per
// model and the scene object that shows it. The seven system kinds derive from
// it; the base itself serves previews, snapshots and duplicates (kind 11).
//
// Ownership: a record owns the anchor and the cabinet records it holds when it
// is destroyed and deletes them then (each cabinet once, even when listed
// twice). A setter that replaces the anchor or the cabinet list does not
// delete what it replaces: the replaced records go back to the caller, who
// already holds their pointers. A record that only lists another record's
// parts (a preview, a snapshot, a duplicate whose parts have been moved into
// a record of the right kind) is switched to borrowing with
// setOwnsParts(false) and then deletes nothing but itself. A preview's record
// owns the anchor made for it but borrows the real system's cabinets:
// setOwnsCabinets(false) alone.
#pragma once

#include "Graphics/QelObjectTypes.h"
#include "Systems/QelInventoriesBase.h"

#include <QList>
#include <QMap>
#include <QString>

class QelSystemLoudSpeakerAnchor;
class QelSystemLoudSpeakerElement;
class QelSystemObject;

class QelSystemLoudSpeakerArray : public QelInventoriesBase
{
public:
    QelSystemLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor,
                              const QList<QelSystemLoudSpeakerElement *> &lsSystemElement,
                              const QMap<QString, int> &countModel);
    virtual ~QelSystemLoudSpeakerArray();

    QelSystemLoudSpeakerArray(const QelSystemLoudSpeakerArray &) = delete;
    QelSystemLoudSpeakerArray &operator=(const QelSystemLoudSpeakerArray &) = delete;

    // A kind-11 record with its own anchor (new name) and its own cabinet
    // records, equal to this one's; the two share nothing. The caller owns it.
    virtual QelSystemLoudSpeakerArray *GetDuplicate(const QString &newName);

    QelSystemLoudSpeakerAnchor *getAnchor() const;
    void setAnchor(QelSystemLoudSpeakerAnchor *value);
    QList<QelSystemLoudSpeakerElement *> getLsSystemelement() const;
    void setLsSystemelement(const QList<QelSystemLoudSpeakerElement *> &value);
    QMap<QString, int> getCountModel() const;
    void setCountModel(const QMap<QString, int> &value);

    // Keeps the first non-null scene object it is given.
    void ConnectToModel(QelSystemObject *object);
    QelSystemObject *GetModelObject() const;
    // The record no longer names a scene object (one refused at insertion).
    void DisconnectModel() { modelObject = nullptr; }

    // Whether both the anchor and the cabinets are owned; the setter sets both.
    bool getOwnsParts() const;
    void setOwnsParts(bool owns);
    bool getOwnsAnchor() const { return ownsAnchor; }
    bool getOwnsCabinets() const { return ownsCabinets; }
    void setOwnsCabinets(bool owns) { ownsCabinets = owns; }

private:
    QelSystemLoudSpeakerAnchor *anchor;
    QList<QelSystemLoudSpeakerElement *> lsSystemElement;
    QMap<QString, int> countModel;
    QelSystemObject *modelObject = nullptr;
    bool ownsAnchor = true;
    bool ownsCabinets = true;
};

// Whether the typed anchor of a record of the given kind puts the system's
// reference at the front of its cabinets. A kind without a typed anchor, a
// record of another class or one without its typed anchor counts as front.
bool TypedAnchorIsFront(QEL_SPEAKER_TYPE kind, const QelSystemLoudSpeakerArray *array);
