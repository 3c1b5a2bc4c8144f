#include "Application/QelOutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a write to target lands in: a link to an existing file is
// followed, so the link stays and its file is replaced.
QString ResolvedTarget(const QString &target)
{
    const QFileInfo info(target);
    if (info.isSymLink()) {
        const QString linked = info.symLinkTarget();
        if (!linked.isEmpty() && QFileInfo(linked).isFile())
            return linked;
    }
    return info.absoluteFilePath();
}

} // namespace

QelOutputFile::QelOutputFile(const QString &target) : target(target)
{
}

QelOutputFile::~QelOutputFile()
{
    if (!draftPath.isEmpty())
        Cancel();
}

QString QelOutputFile::ErrorMessage() const
{
    return QStringLiteral("Cannot write %1: %2").arg(target, reason);
}

void QelOutputFile::Fail(const QString &why)
{
    if (reason.isEmpty())
        reason = why.isEmpty() ? QStringLiteral("the write failed") : why;
}

bool QelOutputFile::open(OpenMode mode)
{
    if (isOpen() || !draftPath.isEmpty()) {
        Fail(QStringLiteral("the file is open already"));
        return false;
    }
    if (!(mode & QIODevice::WriteOnly) || (mode & QIODevice::ReadOnly)) {
        Fail(QStringLiteral("an output file is only written"));
        return false;
    }
    if (target.isEmpty()) {
        Fail(QStringLiteral("no file name"));
        return false;
    }
    reason.clear();
    extent = 0;
    pending.clear();
    pendingAt = 0;
    printedByName = false;

    // The draft is a new file of its own (never a link laid in its place),
    // so the system gives it 0666 less the umask.
    const QString resolved = ResolvedTarget(target);
    for (int attempt = 0; attempt < 64 && draft < 0; ++attempt) {
        const QString candidate = resolved + QLatin1Char('.')
            + QString::number(QRandomGenerator::global()->generate() & 0x7fffffff, 36).rightJustified(6, QLatin1Char('0'));
        const QByteArray native = QFile::encodeName(candidate);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            draft = fd;
            draftPath = candidate;
        } else if (errno != EEXIST) {
            Fail(SystemReason(errno));
            return false;
        }
    }
    if (draft < 0) {
        Fail(QStringLiteral("no free name for a temporary file"));
        return false;
    }

    // A replaced file keeps its mode.
    struct stat existing;
    const QByteArray nativeTarget = QFile::encodeName(resolved);
    if (::stat(nativeTarget.constData(), &existing) == 0 && S_ISREG(existing.st_mode)
        && ::fchmod(draft, existing.st_mode & 07777) != 0) {
        Fail(SystemReason(errno));
        RemoveDraft();
        return false;
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

bool QelOutputFile::SetPermissions(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto &bit : bits)
        if (permissions & bit.first)
            mode |= bit.second;
    const QByteArray native = QFile::encodeName(draftPath);
    if (draftPath.isEmpty() || ::chmod(native.constData(), mode) != 0) {
        Fail(draftPath.isEmpty() ? QStringLiteral("the file was not opened") : SystemReason(errno));
        return false;
    }
    return true;
}

bool QelOutputFile::OpenForPrinter()
{
    if (!open())
        return false;
    CloseDraft();
    QIODevice::close();
    if (Failed()) {
        RemoveDraft();
        return false;
    }
    printedByName = true;
    return true;
}

QString QelOutputFile::PrinterDraftRefusal() const
{
    if (draftPath.isEmpty())
        return QString();
    // Writing on where the printer stopped meets the same refusal.
    const QByteArray native = QFile::encodeName(draftPath);
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return SystemReason(errno);
    const QByteArray block(64 * 1024, '\0');
    QString why;
    const ssize_t written = ::write(fd, block.constData(), size_t(block.size()));
    if (written < 0)
        why = SystemReason(errno);
    else if (written < block.size() && ::write(fd, block.constData(), size_t(block.size() - written)) < 0)
        why = SystemReason(errno);
    else if (::fsync(fd) != 0)
        why = SystemReason(errno);
    ::close(fd);
    return why;
}

qint64 QelOutputFile::readData(char *, qint64)
{
    return -1;
}

bool QelOutputFile::FlushBuffer()
{
    qint64 done = 0;
    while (done < pending.size()) {
        const ssize_t written =
            ::pwrite(draft, pending.constData() + done, size_t(pending.size() - done), off_t(pendingAt + done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(SystemReason(errno));
            return false;
        }
        done += written;
    }
    pendingAt += pending.size();
    pending.clear();
    return true;
}

qint64 QelOutputFile::writeData(const char *data, qint64 size)
{
    if (Failed() || draft < 0)
        return -1;
    // Bytes gather until 64 KiB or a seek elsewhere: one system call each.
    const qint64 at = pos();
    if (at != pendingAt + pending.size()) {
        if (!FlushBuffer())
            return -1;
        pendingAt = at;
    }
    pending.append(data, int(size));
    if (pending.size() >= 64 * 1024 && !FlushBuffer())
        return -1;
    extent = qMax(extent, at + size);
    return size;
}

bool QelOutputFile::seek(qint64 pos)
{
    if (draft < 0 || pos < 0) {
        Fail(QStringLiteral("the file cannot seek"));
        return false;
    }
    return QIODevice::seek(pos);
}

qint64 QelOutputFile::size() const
{
    return extent;
}

bool QelOutputFile::Commit()
{
    return Finish(printedByName);
}

bool QelOutputFile::CommitPrintedPdf()
{
    printedByName = true;
    return Finish(true);
}

void QelOutputFile::CloseDraft()
{
    if (draft < 0)
        return;
    if (::close(draft) != 0 && !Failed())
        Fail(SystemReason(errno));
    draft = -1;
}

bool QelOutputFile::Finish(bool printedPdf)
{
    if (draftPath.isEmpty()) {
        Fail(QStringLiteral("the file was not opened"));
        return false;
    }
    if (draft >= 0 && !Failed()) {
        // What the buffer still holds reaches the file here, and the system
        // reports a full disk at the latest when the data is synced.
        if (FlushBuffer() && ::fsync(draft) != 0)
            Fail(SystemReason(errno));
    }
    CloseDraft();
    QIODevice::close();

    if (!Failed()) {
        struct stat written;
        const QByteArray native = QFile::encodeName(draftPath);
        if (::stat(native.constData(), &written) != 0)
            Fail(SystemReason(errno));
        else if (printedPdf) {
            QString incomplete;
            if (!IsCompletePdf(draftPath, &incomplete)) {
                const QString refusal = PrinterDraftRefusal();
                Fail(refusal.isEmpty() ? incomplete : incomplete + QStringLiteral(": ") + refusal);
            }
        } else if (qint64(written.st_size) != extent)
            Fail(QStringLiteral("%1 of %2 bytes reached the disk").arg(qint64(written.st_size)).arg(extent));
    }
    if (Failed()) {
        RemoveDraft();
        return false;
    }
    const QByteArray from = QFile::encodeName(draftPath);
    const QByteArray to = QFile::encodeName(ResolvedTarget(target));
    if (::rename(from.constData(), to.constData()) != 0) {
        Fail(SystemReason(errno));
        RemoveDraft();
        return false;
    }
    draftPath.clear();
    return true;
}

void QelOutputFile::Cancel()
{
    if (draftPath.isEmpty())
        return;
    const QString kept = reason;
    CloseDraft();
    reason = kept;
    QIODevice::close();
    RemoveDraft();
}

void QelOutputFile::RemoveDraft()
{
    if (draft >= 0) {
        ::close(draft);
        draft = -1;
    }
    if (!draftPath.isEmpty())
        ::unlink(QFile::encodeName(draftPath).constData());
    pending.clear();
    draftPath.clear();
}

bool QelOutputFile::PutInPlace(const QString &draftFile, const QString &targetFile, QString *why)
{
    const auto fail = [why](int error) {
        if (why)
            *why = SystemReason(error);
        return false;
    };
    const QByteArray from = QFile::encodeName(draftFile);
    const int fd = ::open(from.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    if (::close(fd) != 0 && synced)
        return fail(errno);
    if (!synced)
        return fail(syncError);
    const QByteArray to = QFile::encodeName(ResolvedTarget(targetFile));
    if (::rename(from.constData(), to.constData()) != 0)
        return fail(errno);
    return true;
}

bool QelOutputFile::AppendToDraft(const QString &draftFile, const char *data, qint64 size, QString *why)
{
    const auto fail = [why](int error) {
        if (why)
            *why = SystemReason(error);
        return false;
    };
    // The draft must still be there: it is never made anew here.
    const QByteArray native = QFile::encodeName(draftFile);
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    qint64 done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, data + done, size_t(size - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0) {
            const int error = errno;
            ::close(fd);
            return fail(error);
        }
        done += written;
    }
    if (::close(fd) != 0)
        return fail(errno);
    return true;
}

QFileDevice::Permissions QelOutputFile::NewFilePermissions()
{
    // The umask can only be read by setting it; it is put back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup}, {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto &bit : bits)
        if (mode & bit.first)
            permissions |= bit.second;
    return permissions;
}

bool QelOutputFile::WriteAll(const QString &target, const QByteArray &bytes, QString *why)
{
    QelOutputFile file(target);
    if (file.open() && file.write(bytes) == bytes.size() && file.Commit())
        return true;
    file.Cancel();
    if (why)
        *why = file.Reason();
    return false;
}

bool QelOutputFile::IsCompletePdf(const QString &path, QString *why)
{
    const auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly))
        return fail(pdf.errorString());
    const qint64 size = pdf.size();
    if (size == 0)
        return fail(QStringLiteral("the PDF document is empty"));
    const qint64 tailSize = qMin<qint64>(size, 1024);
    if (!pdf.seek(size - tailSize))
        return fail(pdf.errorString());
    const QByteArray tail = pdf.read(tailSize).trimmed();
    const int mark = tail.lastIndexOf("startxref");
    if (!tail.endsWith("%%EOF") || mark < 0)
        return fail(QStringLiteral("the PDF document is incomplete (%1 bytes)").arg(size));
    bool ok = false;
    const qint64 offset = tail.mid(mark + 9, tail.size() - 5 - mark - 9).trimmed().toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= size || !pdf.seek(offset) || !pdf.read(4).startsWith("xref"))
        return fail(QStringLiteral("the PDF document is incomplete (%1 bytes)").arg(size));
    return true;
}
