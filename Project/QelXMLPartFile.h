// Writing one XML part of a project file whole: the part goes to a temporary
// file beside its place, which replaces the file there only when every byte
// is on disk, so a failed save never leaves a half-written part over a good
// one. Shared by the part writers; no state.
#pragma once

#include <QString>

#include <functional>

class QXmlStreamWriter;

class QelXMLPartFile
{
public:
    QelXMLPartFile() = delete;

    // Opens the temporary file, hands body a stream writer set up as every
    // part is written (UTF-8, an XML declaration, one element per line,
    // four blanks per level) and puts the file in place. body writes the
    // root element; no end-of-document step follows, so the root's end tag
    // is the last byte. False on any file or stream error, with
    // "Error: Cannot write <path>: <reason>" in the log and in *error (when
    // given); the previous file is then untouched and body may not have run.
    static bool Write(const QString &path, QString *error, const std::function<void(QXmlStreamWriter &)> &body);
};
