// libFuzzer entry: any bytes as the content of the settings file
// ("settings.xml") must be read by the settings object at start-up, or set
// aside with the defaults in use, without a memory fault or a hang. The bytes
// are enciphered with the machine's key as the program saves the file, so
// that the reading of the document itself is explored, and the settings object
// is made anew for each, as a start makes it. A file that reads must save, and
// what was saved must read again, with no problem reported and the same
// values; every unit it names must be one a project can take.
#include "tests/Sanitizers/FuzzPrivateHome.h"

#include "Application/QelCryptFile.h"
#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

QString settingsPath;
QByteArray machineKey;

// What the program takes from the settings file.
QStringList values(const QelUISettings &s)
{
    return QStringList{QString::number(s.GetShowWelcomePage()), QString::number(s.GetLogLevel()),
                       s.getApplicationMode(), s.getDistanceUnit(), s.getWeightUnit(), s.getTemperatureUnit(),
                       s.getPressureUnit(), QString::number(s.GetEnableDebugLogs())} +
           s.GetRecentProjectList();
}

// A new project adopts the user's units: each name must come to a unit of its kind.
void adoptUnits(const QelUISettings &s)
{
    const struct
    {
        QelUnitType type;
        QString name;
    } units[] = {{QEL_UNIT_DISTANCE, s.getDistanceUnit()},
                 {QEL_UNIT_WEIGHT, s.getWeightUnit()},
                 {QEL_UNIT_TEMPERATURE, s.getTemperatureUnit()},
                 {QEL_UNIT_PRESSURE, s.getPressureUnit()}};
    for (const auto &unit : units) {
        QelUnitManager::SetCurrentUnit(unit.type, unit.name);
        if (QelUnitManager::ConvertUnitsToString(QelUnitManager::GetCurrentUnit(unit.type), unit.type, true).isEmpty())
            std::abort();
    }
    QelUnitManager::ResetToDefaults();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    QTemporaryDir &folder = KeldFuzz::StartPrivateHome();
    static QCoreApplication application(*argc, *argv);
    // The seeds' recent projects are named relative to the current folder,
    // where they are files.
    const QString projects = folder.filePath(QStringLiteral("projects"));
    if (!QDir().mkpath(projects) || !QDir::setCurrent(projects))
        std::abort();
    for (const char *name : {"Show.keld", "Hall.keld"}) {
        QFile project{QString::fromLatin1(name)};
        if (!project.open(QIODevice::WriteOnly) || project.write("zip") != 3)
            std::abort();
    }
    // The first start makes the folders and the key the file is enciphered with.
    const QelUISettings *first = QelUISettings::GetInstance();
    settingsPath = first->getAppDataLocalDir() + QStringLiteral("/settings.xml");
    machineKey = QelUISettings::GetMachineKey();
    std::atexit([] { QelUISettings::ResetInstance(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString kept = settingsPath + QStringLiteral(".unreadable");
    QFile::remove(kept);
    const QByteArray content(reinterpret_cast<const char *>(data), int(size));
    if (!QelCryptFile::WriteWholeFile(settingsPath, machineKey, content))
        std::abort();

    QelUISettings::ResetInstance();
    QelUISettings *read = QelUISettings::GetInstance();
    const QStringList was = values(*read);
    adoptUnits(*read);
    if (!read->GetStartupProblems().isEmpty()) {
        // Refused: kept aside whole, never to be written over, and the defaults in use.
        QByteArray aside;
        if (QFileInfo::exists(settingsPath) || !QelCryptFile::ReadWholeFile(kept, machineKey, aside) || aside != content)
            std::abort();
        if (was != QStringList({"1", "0", "PUBLIC", "Meters", "Kilograms", "Celcius", "Millibars", "0"}))
            std::abort();
        return 0;
    }
    if (!read->SaveSettings())
        std::abort();
    QelUISettings::ResetInstance();
    const QelUISettings *again = QelUISettings::GetInstance();
    if (!again->GetStartupProblems().isEmpty() || values(*again) != was)
        std::abort();
    return 0;
}
