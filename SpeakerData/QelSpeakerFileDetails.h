// One loudspeaker model of the catalogue: display name, file prefix and the
// catalogue properties of its ".obj", ".phy" and ".pol3d" files, which it owns.
#pragma once

#include <QString>

class FileProperties;

class QelSpeakerFileDetails
{
public:
    QelSpeakerFileDetails(const QString &name, const QString &prefixName, FileProperties *objDetails,
                          FileProperties *phyDetails, FileProperties *pol3dDetails);
    ~QelSpeakerFileDetails();
    QelSpeakerFileDetails(const QelSpeakerFileDetails &) = delete;
    QelSpeakerFileDetails &operator=(const QelSpeakerFileDetails &) = delete;

    QString getName() const;
    void setName(const QString &value);
    QString getPrefixName() const;
    void setPrefixName(const QString &value);
    // The setters take ownership and delete the record they replace.
    FileProperties *getObjDetails() const;
    void setObjDetails(FileProperties *value);
    FileProperties *getPhyDetails() const;
    void setPhyDetails(FileProperties *value);
    FileProperties *getPol3dDetails() const;
    void setPol3dDetails(FileProperties *value);

private:
    QString name;
    QString prefixName;
    FileProperties *objDetails;
    FileProperties *phyDetails;
    FileProperties *pol3dDetails;
};
