// Installation of the generated data set into a loudspeaker-data folder that
// earlier installs, catalogue downloads or a developer may already have filled.
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include "Application/QelCryptFile.h"
#include "SpeakerData/QelPhyFileParser.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Raised when what the generator writes changes for the same definition.
constexpr int kGeneratorFormat = 2;

// What an install recorded of a file it wrote: the stamp it was written under,
// its size and time. A file whose size or time differs has been replaced since
// and is no longer the install's.
// An enciphered file's footprint also holds the digest of the password it was written with
// (never the password itself), so that a file of another password is known and rewritten.
QJsonObject Footprint(const QString& path, const QByteArray& stamp, const QByteArray& passwordDigest)
{
  const QFileInfo info(path);
  QJsonObject o;
  o.insert("stamp", QString::fromLatin1(stamp));
  if (!passwordDigest.isEmpty())
    o.insert("password", QString::fromLatin1(passwordDigest));
  o.insert("size", static_cast<double>(info.size()));
  o.insert("modified", static_cast<double>(info.lastModified().toMSecsSinceEpoch()));
  return o;
}

// The entry of a file an install has begun to write: recorded before the write, so that a run
// killed half-way (the stamp then names it so) leaves a file a later install knows as its own
// and rewrites. A whole file's footprint replaces it before the next file is begun.
QJsonObject WritingFootprint(const QByteArray& stamp, const QByteArray& passwordDigest)
{
  QJsonObject o;
  o.insert("stamp", QString::fromLatin1(stamp));
  if (!passwordDigest.isEmpty())
    o.insert("password", QString::fromLatin1(passwordDigest));
  o.insert("writing", true);
  return o;
}

bool IsBeingWritten(const QJsonObject& footprint) { return footprint.value("writing").toBool(); }

// Whether the footprint's file was written under this stamp and, where the file is enciphered,
// with the password whose digest is given (empty for a plain file).
bool IsCurrent(const QJsonObject& footprint, const QByteArray& stamp, const QByteArray& passwordDigest)
{
  return footprint.value("stamp").toString().toLatin1() == stamp &&
         footprint.value("password").toString().toLatin1() == passwordDigest;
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

QByteArray QelSpeakerDataGenerator::PasswordDigest() const
{
  if (password.isEmpty())
    return QByteArray();
  // Salted, so that the digest is of no use against another program's files.
  return "sha256:" +
         QCryptographicHash::hash("KELD 3D loudspeaker data\n" + password, QCryptographicHash::Sha256).toHex();
}

QString QelSpeakerDataGenerator::NameFiles(const QString& folder, const QStringList& fileNames)
{
  if (fileNames.size() == 1)
    return QDir(folder).filePath(fileNames.first());
  return QStringLiteral("%1 files in %2").arg(fileNames.size()).arg(folder);
}

QByteArray QelSpeakerDataGenerator::OutputDigest(const Output& output) const
{
  return output.kind == Output::Kind::Pol3d ? QByteArray() : PasswordDigest();
}

QStringList QelSpeakerDataGenerator::UnopenedData(const QString& folder) const
{
  QStringList unopened;
  const QDir dir(folder);
  for (const Output& output : Outputs(true, Directivity::None)) {
    const QString path = dir.filePath(output.fileName);
    if (output.kind != Output::Kind::Phy || !QFileInfo(path).isFile())
      continue;
    QByteArray content;
    bool read = false;
    if (password.isEmpty()) {
      QFile file(path);
      read = file.open(QIODevice::ReadOnly);
      if (read)
        content = file.readAll();
    } else {
      read = QelCryptFile::ReadWholeFile(path, password, content);
    }
    if (!read || !QelPhyFileParser::LooksLikeText(content) || !QelPhyFileParser::LooksLikePhysicalData(content))
      unopened << output.fileName;
  }
  return unopened;
}

QJsonObject QelSpeakerDataGenerator::StampedFiles(const QString& folder)
{
  QFile stampFile(QDir(folder).filePath(QString::fromLatin1(STAMP_FILE_NAME)));
  if (!stampFile.open(QIODevice::ReadOnly))
    return QJsonObject();
  // An unreadable stamp claims no file: everything present is left alone.
  return QJsonDocument::fromJson(stampFile.readAll()).object().value("files").toObject();
}

QVector<QPair<QelSpeakerDataGenerator::Output, QelSpeakerDataGenerator::InstallStep>>
QelSpeakerDataGenerator::InstallPlan(const QString& folder, Directivity directivity, bool replaceUnknown,
                                     QJsonObject* oldFiles) const
{
  const QDir dir(folder);
  const QJsonObject known = StampedFiles(folder);
  const QByteArray stamp = Stamp();
  QVector<QPair<Output, InstallStep>> plan;
  for (const Output& output : Outputs(false, directivity)) {
    const QString path = dir.filePath(output.fileName);
    InstallStep step = InstallStep::Write;
    if (QFileInfo::exists(path)) {
      const QJsonObject footprint = known.value(output.fileName).toObject();
      const bool writing = IsBeingWritten(footprint);
      const bool ours = !footprint.isEmpty() && (writing || IsUnchanged(footprint, path));
      if (!ours && !replaceUnknown)
        step = InstallStep::Foreign;
      else if (ours && !writing && IsCurrent(footprint, stamp, OutputDigest(output)))
        step = InstallStep::Keep;
    }
    plan.append({output, step});
  }
  if (oldFiles)
    *oldFiles = known;
  return plan;
}

QStringList QelSpeakerDataGenerator::Pending(const QString& folder, Directivity directivity, bool replaceUnknown) const
{
  QStringList files;
  for (const auto& planned : InstallPlan(folder, directivity, replaceUnknown, nullptr))
    if (planned.second == InstallStep::Write)
      files << planned.first.fileName;
  return files;
}

bool QelSpeakerDataGenerator::Holds(const QString& folder, Directivity directivity) const
{
  const auto plan = InstallPlan(folder, directivity, false, nullptr);
  return !plan.isEmpty() && std::all_of(plan.begin(), plan.end(), [](const QPair<Output, InstallStep>& planned) {
    return planned.second == InstallStep::Keep;
  });
}

bool QelSpeakerDataGenerator::Install(const QString& folder, Directivity directivity, bool replaceUnknown,
                                      Report* report, QString* error, const Progress* progress) const
{
  Report local;
  Report& r = report ? *report : local;
  if (!CreateFolder(folder, error))
    return false;
  QJsonObject oldFiles;
  const auto plan = InstallPlan(folder, directivity, replaceUnknown, &oldFiles);
  // Entries of files this run does not reach (a model that left the
  // definition, a run that failed or was cancelled half-way) stay as they were.
  return WritePlan(folder, plan, oldFiles, r, error, progress);
}

bool QelSpeakerDataGenerator::WritePlan(const QString& folder, const QVector<QPair<Output, InstallStep>>& plan,
                                        QJsonObject files, Report& r, QString* error, const Progress* progress) const
{
  const QDir dir(folder);
  int total = 0;
  for (const auto& planned : plan)
    total += planned.second == InstallStep::Write ? 1 : 0;
  const std::function<bool()> noCancel;
  const std::function<bool()>& cancelled = progress ? progress->cancelled : noCancel;
  const QByteArray stamp = Stamp();
  bool ok = true;
  for (const auto& planned : plan) {
    const Output& output = planned.first;
    if (planned.second == InstallStep::Foreign) {
      files.remove(output.fileName);
      ++r.foreign;
      continue;
    }
    if (planned.second == InstallStep::Keep) {
      ++r.kept;
      continue;
    }
    if (cancelled && cancelled()) {
      r.cancelled = true;
      break;
    }
    const QString path = dir.filePath(output.fileName);
    // The stamp claims the file before it is written (and with it the files written so far),
    // so that a run killed at any point leaves no file of its own unclaimed.
    const QJsonValue oldEntry = files.value(output.fileName);
    files.insert(output.fileName, WritingFootprint(stamp, OutputDigest(output)));
    QString writeError;
    if (!WriteStamp(dir.filePath(QString::fromLatin1(STAMP_FILE_NAME)), stamp, files, &writeError)) {
      files.insert(output.fileName, oldEntry); // an undefined entry removes the name
      if (error)
        *error = writeError;
      ok = false;
      break;
    }
    if (!WriteOutput(output, path, &writeError, cancelled)) {
      // A file stopped half-way leaves nothing of itself; an older file it
      // was to replace stays, with its old entry, for the next run to rewrite.
      files.insert(output.fileName, oldEntry);
      if (cancelled && cancelled()) {
        r.cancelled = true;
        break;
      }
      if (error)
        *error = writeError;
      ok = false;
      break;
    }
    files.insert(output.fileName, Footprint(path, stamp, OutputDigest(output)));
    ++r.written;
    if (progress && progress->step)
      progress->step(r.written, total);
  }
  // Written also after a failure or a cancel, so the files written so far stay the install's.
  QString stampError;
  const bool stamped = WriteStamp(dir.filePath(QString::fromLatin1(STAMP_FILE_NAME)), stamp, files, &stampError);
  if (ok && !stamped && error)
    *error = stampError;
  if (ok && stamped && r.cancelled && error)
    *error = QStringLiteral("Cancelled");
  return ok && stamped && !r.cancelled;
}

QStringList QelSpeakerDataGenerator::Outdated(const QString& folder) const
{
  const QDir dir(folder);
  const QJsonObject known = StampedFiles(folder);
  const QByteArray stamp = Stamp();
  const QByteArray digest = PasswordDigest();
  QStringList files;
  for (auto it = known.constBegin(); it != known.constEnd(); ++it) {
    const QJsonObject footprint = it.value().toObject();
    const QString path = dir.filePath(it.key());
    const bool writing = IsBeingWritten(footprint);
    const bool directivity = it.key().endsWith(QLatin1String(".pol3d"));
    if ((writing || !IsCurrent(footprint, stamp, directivity ? QByteArray() : digest)) && QFileInfo(path).isFile() &&
        (writing || IsUnchanged(footprint, path)))
      files << it.key();
  }
  return files;
}

QStringList QelSpeakerDataGenerator::ModelFiles(const QelProductModel& model)
{
  if (!model.HasDataFiles())
    return {};
  const QString prefix = model.FilePrefix();
  QStringList files{prefix + ".phy", prefix + ".obj"};
  if (model.HasDirectivity())
    files << prefix + ".pol3d";
  return files;
}

bool QelSpeakerDataGenerator::InstallFiles(const QString& folder, const QStringList& fileNames, Report* report,
                                           QString* error, const Progress* progress) const
{
  Report local;
  Report& r = report ? *report : local;
  // Every name is checked before the first write: a bad list changes nothing.
  QVector<Output> outputs;
  const QVector<Output> all = Outputs(true, Directivity::All);
  for (const QString& name : fileNames) {
    const auto found = std::find_if(all.cbegin(), all.cend(), [&name](const Output& o) { return o.fileName == name; });
    if (found == all.cend()) {
      if (error)
        *error = QStringLiteral("%1 is no data file of the product definition").arg(name);
      return false;
    }
    outputs.append(*found);
  }
  if (!CreateFolder(folder, error))
    return false;
  QVector<QPair<Output, InstallStep>> plan;
  for (const Output& output : outputs)
    plan.append({output, InstallStep::Write});
  return WritePlan(folder, plan, StampedFiles(folder), r, error, progress);
}
