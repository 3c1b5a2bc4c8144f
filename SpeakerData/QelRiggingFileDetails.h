// One rigging part of the loudspeaker catalogue: display name, file prefix and
// the catalogue properties of its ".obj" and ".phy" files, which it owns.
#pragma once

#include <QString>

class FileProperties;

class QelRiggingFileDetails
{
public:
    QelRiggingFileDetails(const QString &name, const QString &prefixName, FileProperties *objDetails,
                          FileProperties *phyDetails);
    ~QelRiggingFileDetails();
    QelRiggingFileDetails(const QelRiggingFileDetails &) = delete;
    QelRiggingFileDetails &operator=(const QelRiggingFileDetails &) = delete;

    QString getName() const;
    void setName(const QString &value);
    QString getPrefixName() const;
    void setPrefixName(const QString &value);
    // The setters take ownership and delete the record they replace.
    FileProperties *getObjDetails() const;
    void setObjDetails(FileProperties *value);
    FileProperties *getPhyDetails() const;
    void setPhyDetails(FileProperties *value);

private:
    QString name;
    QString prefixName;
    FileProperties *objDetails;
    FileProperties *phyDetails;
};
