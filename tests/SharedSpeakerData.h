// The product line's loudspeaker data installed into a test's folder as
// QelSpeakerDataGenerator::Install installs it, generated once for a whole ctest run.
//
// An install of the default data set writes about 900 MB and takes several seconds of processor
// time, mostly computing the directivity files; the set is a pure function of the product
// definition and the file password (QelSpeakerDataGenerator: the same bytes every time), so a
// test whose subject is not the install itself may take the files another test of the run
// generated. With KELD_TEST_SPEAKER_DATA_CACHE set (ctest sets it to a folder of the run's test
// homes, which every run starts without), the first test to ask generates the set there under a
// lock and every test links its files into its own folder; the stamp file is copied, since an
// install rewrites it. The folder then holds what Install writes (the same files, the same stamp
// with each file's size and time), which the generator's own check (Holds) confirms: a cached set found
// incomplete or changed (a test that wrote into a linked file) is generated again, and a folder
// the links do not make whole is installed the usual way. Without the variable, or into a folder
// that already holds files, it is Install.
#ifndef KELD_TESTS_SHARED_SPEAKER_DATA_H
#define KELD_TESTS_SHARED_SPEAKER_DATA_H

#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace KeldSharedSpeakerData {

// Holds an exclusive lock on a file for as long as it lives (released with the descriptor, also
// when the test dies).
class FolderLock
{
public:
    explicit FolderLock(const QString &path)
        : descriptor(::open(QFile::encodeName(path).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600))
    {
        if (descriptor >= 0)
            while (::flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    bool Held() const { return descriptor >= 0; }

private:
    int descriptor;
};

// Links (or, for the stamp, copies) every file of the cached set into folder; false when one
// could not be made.
inline bool LinkFiles(const QString &cached, const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    const QDir from(cached);
    const QDir to(folder);
    for (const QString &name : from.entryList(QDir::Files | QDir::Hidden)) {
        const QString source = from.filePath(name);
        const QString target = to.filePath(name);
        if (name == QLatin1String(QelSpeakerDataGenerator::STAMP_FILE_NAME)) {
            if (!QFile::copy(source, target))
                return false;
        } else if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0) {
            return false;
        }
    }
    return true;
}

inline bool Install(const QelSpeakerDataGenerator &generator, const QString &folder,
                    QelSpeakerDataGenerator::Directivity directivity, QelSpeakerDataGenerator::Report *report,
                    QString *error)
{
    const QString root = QFile::decodeName(qgetenv("KELD_TEST_SPEAKER_DATA_CACHE"));
    const QDir target(folder);
    if (root.isEmpty() || (target.exists() && !target.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)))
        return generator.Install(folder, directivity, false, report, error);
    const QByteArray key = QCryptographicHash::hash(generator.Stamp() + '/' + QByteArray::number(int(directivity)),
                                                    QCryptographicHash::Sha1)
                               .toHex()
                               .left(16);
    const QString cached = root + QLatin1Char('/') + QString::fromLatin1(key);
    if (!QDir().mkpath(root))
        return generator.Install(folder, directivity, false, report, error);
    const FolderLock lock(cached + QStringLiteral(".lock"));
    if (!lock.Held())
        return generator.Install(folder, directivity, false, report, error);
    QelSpeakerDataGenerator::Report made;
    if (!QFileInfo(cached).isDir() || !generator.Holds(cached, directivity)) {
        QDir(cached).removeRecursively();
        if (!generator.Install(cached, directivity, false, &made, error))
            return false;
    }
    if (!LinkFiles(cached, folder) || !generator.Holds(folder, directivity)) {
        // Whatever the links left out is written the usual way, and said as Install says it.
        return generator.Install(folder, directivity, false, report, error);
    }
    if (report) {
        // As an install into the empty folder reports it: every file of the set written.
        *report = QelSpeakerDataGenerator::Report();
        for (const QString &name : QDir(cached).entryList(QDir::Files | QDir::Hidden))
            report->written += name != QLatin1String(QelSpeakerDataGenerator::STAMP_FILE_NAME) ? 1 : 0;
    }
    return true;
}

} // namespace KeldSharedSpeakerData

#endif
