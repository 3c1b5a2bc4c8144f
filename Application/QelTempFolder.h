// The program's private temporary folder: the platform's temporary location
// followed by "keld3d-<user>", created with mode 0700 and refused when it is a
// link or belongs to someone else. Every temporary path of the program (the
// application's temporary folder, the "projects" work folders) lives under it,
// so users of one machine never share, or race for, a fixed /tmp name.
#pragma once

#include <QString>

class QelTempFolder
{
public:
    QelTempFolder() = delete;

    // Absolute path without a trailing "/"; empty when it cannot be made safe.
    static QString GetPrivateTempRoot();
};
