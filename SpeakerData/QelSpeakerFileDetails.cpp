#include "SpeakerData/QelSpeakerFileDetails.h"

#include "SpeakerData/FileProperties.h"

#include <QSet>

QelSpeakerFileDetails::QelSpeakerFileDetails(const QString &name, const QString &prefixName,
                                             FileProperties *objDetails, FileProperties *phyDetails,
                                             FileProperties *pol3dDetails)
    : name(name), prefixName(prefixName), objDetails(objDetails), phyDetails(phyDetails), pol3dDetails(pol3dDetails)
{
}

QelSpeakerFileDetails::~QelSpeakerFileDetails()
{
    const QSet<FileProperties *> owned = {objDetails, phyDetails, pol3dDetails};
    for (FileProperties *details : owned)
        delete details;
}

QString QelSpeakerFileDetails::getName() const { return name; }
void QelSpeakerFileDetails::setName(const QString &value) { name = value; }
QString QelSpeakerFileDetails::getPrefixName() const { return prefixName; }
void QelSpeakerFileDetails::setPrefixName(const QString &value) { prefixName = value; }
FileProperties *QelSpeakerFileDetails::getObjDetails() const { return objDetails; }
FileProperties *QelSpeakerFileDetails::getPhyDetails() const { return phyDetails; }
FileProperties *QelSpeakerFileDetails::getPol3dDetails() const { return pol3dDetails; }

void QelSpeakerFileDetails::setObjDetails(FileProperties *value)
{
    if (value != objDetails)
        delete objDetails;
    objDetails = value;
}

void QelSpeakerFileDetails::setPhyDetails(FileProperties *value)
{
    if (value != phyDetails)
        delete phyDetails;
    phyDetails = value;
}

void QelSpeakerFileDetails::setPol3dDetails(FileProperties *value)
{
    if (value != pol3dDetails)
        delete pol3dDetails;
    pol3dDetails = value;
}
