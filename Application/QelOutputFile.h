// One file the program writes whole, or not at all: the one way every writer
// (workbooks, PDFs, EPS and SVG, DXF, XML parts, archives, settings) puts a
// file on disk. The content goes to a draft beside the target (same folder,
// so the last step is a rename on one file system); every write, the flush,
// the sync and the close are checked and the draft's size on disk is compared
// with what was written; only then does the draft replace the target. On any
// failure the target is untouched, the draft is removed and Reason() holds the
// system's reason ("No space left on device", "Permission denied", "File too
// large"). A new file gets the mode a new file of the user gets (0666 less the
// umask), a replaced file keeps its mode.
//
// It is a QIODevice, so stream writers (QXmlStreamWriter, QuaZip, QPdfWriter)
// write into it; writers that can only name a file (QPrinter) take DraftPath()
// and have the finished draft checked by CommitPrintedPdf(). Owned by the
// writer on its stack; an uncommitted draft is removed at destruction.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>

class QelOutputFile : public QIODevice
{
public:
    explicit QelOutputFile(const QString &target);
    ~QelOutputFile() override;
    QelOutputFile(const QelOutputFile &) = delete;
    QelOutputFile &operator=(const QelOutputFile &) = delete;

    // Creates the draft beside the target; mode must be WriteOnly (Truncate,
    // Text and the like are ignored: a draft is always new). False with the
    // reason when the folder refuses it.
    bool open(OpenMode mode) override;
    bool open() { return open(QIODevice::WriteOnly); }
    // Creates the draft and leaves it closed, for a printer that opens
    // DraftPath() itself; commit with CommitPrintedPdf().
    bool OpenForPrinter();

    // A mode of the writer's own (a private key file's owner-only mode)
    // instead of the umask's or the replaced file's; after open.
    bool SetPermissions(QFileDevice::Permissions permissions);
    // Puts the draft in place after every check; false (target untouched,
    // draft removed) on the first failure, including any earlier failed write
    // or a failure reported through Fail().
    bool Commit();
    // The draft is for QPrinter, which writes a file of its own name: Commit
    // after the printer's end() additionally asks for a complete PDF.
    bool CommitPrintedPdf();
    // Removes the draft; the target stays as it was.
    void Cancel();
    // A failure the writer found itself (a stream writer's error, an encoder
    // that gave up): the commit will refuse. The first failure is kept.
    void Fail(const QString &reason);

    const QString &Target() const { return target; }
    // The draft's path while open (empty before open and after commit).
    QString DraftPath() const { return draftPath; }
    // The system's reason for the first failure; empty while none.
    const QString &Reason() const { return reason; }
    bool Failed() const { return !reason.isEmpty(); }
    // "Cannot write <target>: <reason>".
    QString ErrorMessage() const;
    // For a printer's draft, which the printer wrote without reporting its
    // failures: the system's refusal of writing on where it stopped, empty
    // when the draft still takes bytes.
    QString PrinterDraftRefusal() const;

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;

    // For a writer that keeps its own draft beside the target: syncs the
    // draft and renames it over the target; false with the system's reason
    // (the draft then stays for the caller to remove).
    static bool PutInPlace(const QString &draft, const QString &target, QString *reason = nullptr);
    // Appends bytes to an existing draft of such a writer, every write and
    // the close checked; false with the system's reason.
    static bool AppendToDraft(const QString &draft, const char *data, qint64 size, QString *reason = nullptr);
    // The mode of a new file of the user: 0666 less the umask.
    static QFileDevice::Permissions NewFilePermissions();

    // Writes bytes to target whole; false with *reason set (when given).
    static bool WriteAll(const QString &target, const QByteArray &bytes, QString *reason = nullptr);
    // Whether path holds a complete PDF: it ends with "%%EOF" and its
    // "startxref" names an offset inside the file where the cross-reference
    // section starts. *reason says what is wrong.
    static bool IsCompletePdf(const QString &path, QString *reason = nullptr);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool Finish(bool printedPdf);
    bool FlushBuffer();
    void CloseDraft();
    void RemoveDraft();

    QString target;
    QString draftPath;
    int draft = -1;     // the draft's descriptor while open
    QByteArray pending; // bytes not yet written, from pendingAt on
    qint64 pendingAt = 0;
    QString reason;
    qint64 extent = 0; // the highest byte written + 1
    bool printedByName = false;
};
