// Reading an XML document that came from outside this process (a project
// part, the settings file, a viewer or trace file, an older project) into a
// DOM document, with limits checked while the document is built, in the one
// streaming pass that builds it: an element is added only within the limits.
// It refuses a document nested deeper than MAX_DEPTH (a deep DOM tree
// overflows the stack while it is built and while it is freed), one with
// more than MAX_ELEMENTS elements, one larger than the caller's byte limit and
// one with a document type declaration (whose entities could expand without
// end). Our own writers' plain form is read straight from its bytes, with
// the same limits, by a reader that leaves anything else (and every refusal,
// with its reason) to the streaming pass. An allocation failure while the
// document is built is caught and reported as a failure like any other. No
// state; any thread.
#pragma once

#include <QString>
#include <QStringView>
#include <QVector>
#include <QtGlobal>

class QByteArray;
class QIODevice;
class QDomDocument;

class QelBoundedXML
{
public:
    QelBoundedXML() = delete;

    // Our writers nest at most a dozen levels; no file of ours comes near this.
    static constexpr int MAX_DEPTH = 256;
    // The largest design we know of (bench_project_file: 2,000 venue objects,
    // 200 arrays of 1,668 cabinets and a modified object of 200,000
    // triangles) writes 2.76 million elements and 159 MB in its geometry
    // part; the limits are about seven and three times that.
    static constexpr qint64 MAX_ELEMENTS = 20 * 1000 * 1000;
    static constexpr qint64 MAX_BYTES = qint64(512) * 1024 * 1024;

    // Parses bytes into document (which is cleared first). False, with the
    // reason in *error (when given), when the bytes are not well-formed, go
    // past a limit, carry a document type declaration, or their top element
    // is not root (when root is given); document is then empty.
    //
    // maxRecords, when not negative, bounds the elements directly under the
    // top element (a part's microphones, systems or processors): a part of a
    // million microphones is refused while it is read, before its tree takes
    // the memory of a million.
    static bool Parse(const QByteArray &bytes, QDomDocument &document, QString *error,
                      const QString &root = QString(), qint64 maxRecords = -1);

    // A bound on the elements nested in the top element's records (a
    // loudspeaker array's cabinets, a composite microphone's members, the
    // layers of the layer section), checked in the pass that builds the
    // tree: a record holding more than most of the elements counted is left
    // out of the tree (read to its end and counted, never built) and told in
    // the bounds' leftOut, so that its reader names it and reads the rest.
    struct NestedCap {
        // The records it bounds, by element name; empty: every record.
        QString record;
        // The elements counted, at any depth in such a record: by name, or,
        // after a leading '*', by the end of their name.
        QString counted;
        qint64 most = -1;
    };
    // A record that a nested cap left out of the tree.
    struct LeftOutRecord {
        // The cap's place in the bounds' list.
        int cap = -1;
        // Its place among the top element's child elements, from 0.
        qint64 position = 0;
        QString recordName;
        // The text of its first "Name" child element; empty without one.
        QString name;
        // The elements of the cap it holds.
        qint64 count = 0;
    };
    struct Bounds {
        // As maxRecords above.
        qint64 maxRecords = -1;
        QVector<NestedCap> nested;
        // Where the records left out are told (in document order), when given.
        QVector<LeftOutRecord> *leftOut = nullptr;
    };
    // Parse and ReadFile with nested caps. A document that only the DOM's
    // reader reads (see ParseStreamed) cannot leave a record out of its
    // tree: one with a record past a nested cap is refused, the record named.
    static bool Parse(const QByteArray &bytes, QDomDocument &document, QString *error, const QString &root,
                      const Bounds &bounds);
    static bool ReadFile(const QString &path, QDomDocument &document, QString *error, const QString &root,
                         qint64 maxBytes, const Bounds &bounds);
    // Parse as it reads a document outside our writers' plain form: the
    // streaming reader builds the tree (or the DOM's reader, for the
    // characters the streaming reader would normalise). The same result as
    // Parse for any bytes; Parse reads the plain form faster.
    static bool ParseStreamed(const QByteArray &bytes, QDomDocument &document, QString *error,
                              const QString &root = QString(), qint64 maxRecords = -1);
    // Parse on the bytes of the regular file at path, which must not be larger
    // than maxBytes. Only a regular file is opened: a pipe or a device named
    // like a part would block the reader or never end.
    static bool ReadFile(const QString &path, QDomDocument &document, QString *error,
                         const QString &root = QString(), qint64 maxBytes = MAX_BYTES, qint64 maxRecords = -1);
    // What a read that builds no tree tells its reader, in document order:
    // each element as it opens and closes, and between them the character
    // data the tree would hold (texts that are not white space alone, and
    // CDATA sections; comments, instructions and attributes are left out),
    // as Parse's tree holds it. Implemented by the reader.
    class Visitor
    {
    public:
        virtual ~Visitor() = default;
        // The read begins again from the first byte: what was told is void.
        virtual void Restart() = 0;
        virtual void StartElement(const QString &name) = 0;
        virtual void EndElement() = 0;
        virtual void Characters(QStringView text) = 0;
    };
    // Parse without the tree: the same limits, refusals and reasons, the
    // document told to visitor while it is read (Restart first, as Parse
    // clears its document). On false, what was told is no document (the
    // refusal may come after the last element).
    static bool Visit(const QByteArray &bytes, Visitor &visitor, QString *error, const QString &root = QString(),
                      qint64 maxRecords = -1);
    // Visit on the bytes of the regular file at path, as ReadFile reads them.
    static bool VisitFile(const QString &path, Visitor &visitor, QString *error, const QString &root = QString(),
                          qint64 maxBytes = MAX_BYTES, qint64 maxRecords = -1);
    // What ReadFile reads of a device measured at size bytes: up to limit and
    // one byte, as one read of that many gives them (the device may have
    // grown since it was measured), with room asked for the measured size
    // only unless it has grown.
    static QByteArray ReadAtMost(QIODevice &device, qint64 size, qint64 limit);
    // The streaming pass alone: true when bytes are well-formed and within
    // the limits; the first refusal's reason in *error.
    static bool Check(const QByteArray &bytes, QString *error, const QString &root = QString(),
                      qint64 maxRecords = -1);
};
