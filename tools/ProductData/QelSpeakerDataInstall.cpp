// Installation of the generated data set into a loudspeaker-data folder that
// earlier installs, catalogue downloads or a developer may already have filled.
#include "tools/ProductData/QelSpeakerDataGenerator.h"

#include "SpeakerData/QelProductDefinition.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Raised when what the generator writes changes for the same definition.
constexpr int kGeneratorFormat = 2;

// What an install recorded of a file it wrote: the stamp it was written under,
// its size and time. A file whose size or time differs has been replaced since
// and is no longer the install's.
QJsonObject Footprint(const QString& path, const QByteArray& stamp)
{
  const QFileInfo info(path);
  QJsonObject o;
  o.insert("stamp", QString::fromLatin1(stamp));
  o.insert("size", static_cast<double>(info.size()));
  o.insert("modified", static_cast<double>(info.lastModified().toMSecsSinceEpoch()));
  return o;
}

bool IsUnchanged(const QJsonObject& footprint, const QString& path)
{
  const QFileInfo info(path);
  return footprint.value("size").toDouble(-1.0) == static_cast<double>(info.size()) &&
         footprint.value("modified").toDouble(-1.0) == static_cast<double>(info.lastModified().toMSecsSinceEpoch());
}

} // namespace

const char* const QelSpeakerDataGenerator::STAMP_FILE_NAME = "keld-data-stamp.json";

bool QelSpeakerDataGenerator::WriteStamp(const QString& path, const QByteArray& stamp, const QJsonObject& files,
                                         QString* error)
{
  QJsonObject root;
  root.insert("stamp", QString::fromLatin1(stamp));
  root.insert("files", files);
  return WritePlainFile(path, QJsonDocument(root).toJson(QJsonDocument::Indented), error);
}

QByteArray QelSpeakerDataGenerator::Stamp() const
{
  return definition.sourceHash + '-' + QByteArray::number(kGeneratorFormat) + (password.isEmpty() ? "-plain" : "");
}

bool QelSpeakerDataGenerator::Install(const QString& folder, Directivity directivity, bool replaceUnknown,
                                      Report* report, QString* error) const
{
  Report local;
  Report& r = report ? *report : local;
  if (!CreateFolder(folder, error))
    return false;
  const QDir dir(folder);
  const QString stampPath = dir.filePath(QString::fromLatin1(STAMP_FILE_NAME));
  QJsonObject oldFiles;
  QFile stampFile(stampPath);
  if (stampFile.open(QIODevice::ReadOnly)) {
    // An unreadable stamp claims no file: everything present is left alone.
    const QJsonObject root = QJsonDocument::fromJson(stampFile.readAll()).object();
    oldFiles = root.value("files").toObject();
    stampFile.close();
  }
  const QByteArray stamp = Stamp();
  // Entries of files this run does not reach (a model that left the
  // definition, a run that failed half-way) stay as they were.
  QJsonObject files = oldFiles;
  bool ok = true;
  for (const Output& output : Outputs(false, directivity)) {
    const QString path = dir.filePath(output.fileName);
    if (QFileInfo::exists(path)) {
      const QJsonObject footprint = oldFiles.value(output.fileName).toObject();
      const bool ours = !footprint.isEmpty() && IsUnchanged(footprint, path);
      if (!ours && !replaceUnknown) {
        files.remove(output.fileName);
        ++r.foreign;
        continue;
      }
      if (ours && footprint.value("stamp").toString().toLatin1() == stamp) {
        ++r.kept;
        continue;
      }
    }
    if (!WriteOutput(output, path, error)) {
      ok = false;
      break;
    }
    files.insert(output.fileName, Footprint(path, stamp));
    ++r.written;
  }
  // Written also after a failure, so the files written so far stay the install's.
  QString stampError;
  const bool stamped = WriteStamp(stampPath, stamp, files, &stampError);
  if (ok && !stamped && error)
    *error = stampError;
  return ok && stamped;
}
