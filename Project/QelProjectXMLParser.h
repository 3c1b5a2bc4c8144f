// Reader of a project's "project.xml" part. For now it answers only whether a
// file is a project part at all (the template check at start-up); the reading
// of the part arrives with the project file.
#pragma once

#include <QString>

class QelProjectXMLParser
{
public:
    explicit QelProjectXMLParser(const QString &path = QString());

    // True when the file parses as XML and its top element is KELD3D.
    bool IsValidKELD3DProject(const QString &path);

private:
    QString path;
};
