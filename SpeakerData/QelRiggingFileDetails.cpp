#include "SpeakerData/QelRiggingFileDetails.h"

#include "SpeakerData/FileProperties.h"

QelRiggingFileDetails::QelRiggingFileDetails(const QString &name, const QString &prefixName,
                                             FileProperties *objDetails, FileProperties *phyDetails)
    : name(name), prefixName(prefixName), objDetails(objDetails), phyDetails(phyDetails)
{
}

QelRiggingFileDetails::~QelRiggingFileDetails()
{
    delete objDetails;
    if (phyDetails != objDetails)
        delete phyDetails;
}

QString QelRiggingFileDetails::getName() const { return name; }
void QelRiggingFileDetails::setName(const QString &value) { name = value; }
QString QelRiggingFileDetails::getPrefixName() const { return prefixName; }
void QelRiggingFileDetails::setPrefixName(const QString &value) { prefixName = value; }
FileProperties *QelRiggingFileDetails::getObjDetails() const { return objDetails; }
FileProperties *QelRiggingFileDetails::getPhyDetails() const { return phyDetails; }

void QelRiggingFileDetails::setObjDetails(FileProperties *value)
{
    if (value != objDetails)
        delete objDetails;
    objDetails = value;
}

void QelRiggingFileDetails::setPhyDetails(FileProperties *value)
{
    if (value != phyDetails)
        delete phyDetails;
    phyDetails = value;
}
