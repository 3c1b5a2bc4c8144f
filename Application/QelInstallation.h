// Settings of the installation rather than of the user: where the bundle's
// resources are, the file password and the catalogue-server accounts. The
// secrets live here and nowhere else; they are never logged or shown.
//
// Every compiled-in value may be overridden by the installation file
// "installation.ini" (InstallationFile: /etc/keld3d in the Debian package;
// group "Secrets", keys
// FilePassword, StandardUser, StandardPassword, PlusUser, PlusPassword; group
// "Catalogue", key BaseAddress; group "Help", keys SiteAddress, ReleaseNotes,
// RiggingSafetyLimits; group "Tools", key AmperageCalculator), so an
// installation can change them without a new build. Class-wide, no instances.
#pragma once

#include <QByteArray>
#include <QString>

class QelInstallation
{
public:
    QelInstallation() = delete;

    // The bundle's resources folder with a trailing "/": "../Resources/" beside
    // the executable in the build tree, "../share/keld3d/" in an install tree.
    static QString ResourcesPath();
    // Whether the program runs from an install tree (cmake --install, the Debian package):
    // the same rule as ResourcesPath's.
    static bool Installed();

    // THE FILE PASSWORD: enciphers the template projects, the installed
    // loudspeaker data files and the enciphered project part (QelCryptFile).
    // Data-file generators use this accessor too.
    static QByteArray FilePassword();
    // The file password the program's own enciphered resources (the built-in
    // microphone model) were written with: the compiled-in value, which the
    // installation file does not change.
    static QByteArray ResourceFilePassword();

    // Catalogue-server accounts (basic authentication of the downloads).
    static QString StandardUser();
    static QString StandardPassword();
    static QString PlusUser();
    static QString PlusPassword();

    // The catalogue server's base address: an "https" scheme and host without a
    // trailing "/". Empty unless the installation names one: a build carries no
    // server of its own, so nothing is requested until one is configured.
    static QString CatalogueBaseAddress();

    // The online documentation: the help site, its release-notes page and its
    // page on the rigging safety limits analysis.
    static QString HelpSiteAddress();
    static QString ReleaseNotesAddress();
    static QString RiggingSafetyLimitsAddress();
    // The maker's amperage (heat-load) calculator page.
    static QString AmperageCalculatorAddress();

    // The administrator's settings file, "installation.ini": in a build tree, in the resources
    // folder; in an install tree, in ConfigurationFolder of its prefix (the folder above the
    // executable's). Absent, every value keeps its compiled-in default.
    static QString InstallationFile();
    // The configuration folder of an installation prefix: "/etc/keld3d" for "/usr" (the Debian
    // package, whose conffile it holds), "<prefix>/etc/keld3d" for any other prefix
    // (cmake --install --prefix), so that an installation outside /usr never reads /etc.
    static QString ConfigurationFolder(const QString &prefix);

    // The installation file the values were read from (InstallationFile, or the file given
    // to Reload).
    static QString ReadFile();
    // What is wrong with that file, for the user: it exists but is no regular file (a FIFO, a
    // folder) or is larger than 4 MB (with its size), and is not read. Empty when it is read
    // or absent.
    static QString Problem();
    // Whether the file sets FilePassword (rather than the built-in value holding).
    static bool FilePasswordSet();
    // The plain statement that the file password in force does not open the installed data,
    // naming which password it is (the settings file's FilePassword, or the built-in one when
    // the settings file sets none), the settings file and what (unopened: a file, or files in
    // a folder) the password failed to open.
    static QString FilePasswordMismatch(const QString &unopened);

    // Reads the values again, from the given installation file or, when none is
    // given, from InstallationFile (tests use both).
    static void Reload(const QString &installationFile = QString());
};
