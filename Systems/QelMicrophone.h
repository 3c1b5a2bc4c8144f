// The inventory record of one microphone (one measurement position) or of a
// composite microphone built over several microphones of one layer. Plain
// data: the users read and write its fields directly. The maker creates it on
// the heap and registers it in the active project's microphone map and name
// list; the scene object that draws the microphone owns and deletes it.
#pragma once

#include "Systems/QelInventoriesBase.h"

#include <QList>
#include <QString>

class QelSystemObject;

class QelMicrophone : public QelInventoriesBase
{
public:
    // Position in metres; the inventory kind becomes 0 (microphone).
    QelMicrophone(const QString &name, int layerIndex, const QString &layerGuid, float x, float y, float z);

    float x;
    float y;
    float z;
    QString name;
    // As the maker passes it (2 for an ordinary microphone); nothing reads it back.
    int layerIndex;
    QString layerGuid;
    // Not owned; set when the scene object first looks its record up.
    QelSystemObject *systemObject = nullptr;
    bool belongsToKMic = false;
    bool isKMic = false;
    // A composite's member objects in the order they were selected; not owned.
    QList<QelSystemObject *> kMicMembers;
};
