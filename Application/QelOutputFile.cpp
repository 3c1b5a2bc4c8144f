#include "Application/QelOutputFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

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
    printedByName = false;

    // The draft is a new file of its own (never a link an attacker laid),
    // so it gets 0666 less the umask from the system.
    const QString resolved = ResolvedTarget(target);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString candidate = resolved + QLatin1Char('.')
            + QString::number(QRandomGenerator::global()->generate() & 0x7fffffff, 36).rightJustified(6, QLatin1Char('0'));
        draft.setFileName(candidate);
        if (draft.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            draftPath = candidate;
            break;
        }
        if (QFileInfo::exists(candidate))
            continue;
        Fail(draft.errorString());
        return false;
    }
    if (draftPath.isEmpty()) {
        Fail(QStringLiteral("no free name for a temporary file"));
        return false;
    }

    // A replaced file keeps its mode.
    struct stat existing;
    const QByteArray nativeTarget = QFile::encodeName(resolved);
    if (::stat(nativeTarget.constData(), &existing) == 0 && S_ISREG(existing.st_mode)
        && ::fchmod(draft.handle(), existing.st_mode & 07777) != 0) {
        Fail(SystemReason(errno));
        RemoveDraft();
        return false;
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

bool QelOutputFile::SetPermissions(QFileDevice::Permissions permissions)
{
    if (draftPath.isEmpty() || !draft.setPermissions(permissions)) {
        Fail(draft.errorString());
        return false;
    }
    return true;
}

bool QelOutputFile::OpenForPrinter()
{
    if (!open())
        return false;
    draft.close();
    QIODevice::close();
    if (draft.error() != QFileDevice::NoError) {
        Fail(draft.errorString());
        RemoveDraft();
        return false;
    }
    printedByName = true;
    return true;
}

qint64 QelOutputFile::readData(char *, qint64)
{
    return -1;
}

qint64 QelOutputFile::writeData(const char *data, qint64 size)
{
    if (Failed())
        return -1;
    const qint64 at = draft.pos();
    const qint64 written = draft.write(data, size);
    if (written != size) {
        Fail(draft.errorString().isEmpty() ? QStringLiteral("the write was cut short") : draft.errorString());
        return -1;
    }
    extent = qMax(extent, at + written);
    return written;
}

bool QelOutputFile::seek(qint64 pos)
{
    if (!draft.isOpen() || !draft.seek(pos)) {
        Fail(draft.errorString());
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

bool QelOutputFile::Finish(bool printedPdf)
{
    if (draftPath.isEmpty()) {
        Fail(QStringLiteral("the file was not opened"));
        return false;
    }
    const bool wasOpen = draft.isOpen();
    if (wasOpen && !Failed()) {
        // What the buffer still holds reaches the file here, and the system
        // reports a full disk at the latest when the data is synced.
        if (!draft.flush())
            Fail(draft.errorString());
        else if (::fsync(draft.handle()) != 0)
            Fail(SystemReason(errno));
    }
    if (wasOpen) {
        draft.close();
        if (!Failed() && draft.error() != QFileDevice::NoError)
            Fail(draft.errorString());
    }
    QIODevice::close();

    if (!Failed()) {
        const QFileInfo written(draftPath);
        if (!written.exists())
            Fail(QStringLiteral("the temporary file vanished"));
        else if (printedPdf) {
            QString incomplete;
            if (!IsCompletePdf(draftPath, &incomplete))
                Fail(incomplete + WhyPrintingStopped());
        } else if (written.size() != extent)
            Fail(QStringLiteral("%1 of %2 bytes reached the disk").arg(written.size()).arg(extent));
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

QString QelOutputFile::WhyPrintingStopped()
{
    // A printer does not report its failed writes; writing on where it
    // stopped meets the same refusal and names it.
    QFile probe(draftPath);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        return QStringLiteral(": ") + probe.errorString();
    const QByteArray block(64 * 1024, '\0');
    const bool written = probe.write(block) == block.size() && probe.flush() && ::fsync(probe.handle()) == 0;
    const QString why = written ? QString() : QStringLiteral(": ") + (probe.errorString().isEmpty()
                                                                            ? SystemReason(errno)
                                                                            : probe.errorString());
    probe.close();
    return why;
}

void QelOutputFile::Cancel()
{
    if (draftPath.isEmpty())
        return;
    if (draft.isOpen())
        draft.close();
    QIODevice::close();
    RemoveDraft();
}

void QelOutputFile::RemoveDraft()
{
    if (draft.isOpen())
        draft.close();
    if (!draftPath.isEmpty())
        QFile::remove(draftPath);
    draftPath.clear();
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
