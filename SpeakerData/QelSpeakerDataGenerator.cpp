/*
 * Turns the models of a product definition into data files on disk and describes those files in a
 * JSON catalogue. DataModels picks the models, Outputs expands them into an ordered list of files,
 * and WriteOutput sends each file to the writer for its kind; the install code draws on the same
 * list. The catalogue side works from the files themselves, so the data has to be in the folder
 * before CatalogJson, WriteCatalog or PublishCatalogue runs. PublishCatalogue then takes the files
 * out of that folder, so publishing again needs the data generated anew. Failures come back as
 * false with a message in error, which may be null.
 */
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include "Application/QelCryptFile.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelBalloonModel.h"
#include "SpeakerData/QelObjFileWriter.h"
#include "SpeakerData/QelPhyFileWriter.h"
#include "SpeakerData/QelPol3dWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Matching is exact and case-sensitive. Any other text, an empty one included, counts as a piston.
QelBalloon::Radiator RadiatorOf(const QString& text)
{
  if (text == QLatin1String("line"))
    return QelBalloon::Radiator::Line;
  if (text == QLatin1String("monopole"))
    return QelBalloon::Radiator::Monopole;
  if (text == QLatin1String("cardioid"))
    return QelBalloon::Radiator::Cardioid;
  if (text == QLatin1String("omni"))
    return QelBalloon::Radiator::Omni;
  return QelBalloon::Radiator::Piston;
}

// Describes one file as it lies on disk, so for an enciphered file the checksum and size are those
// of the enciphered bytes. An empty object means failure; a success always carries three keys,
// which lets callers test with isEmpty().
QJsonObject CatalogueFileProperties(const QString& path, const QString& updated, QString* error)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = QStringLiteral("Cannot read %1 for the catalogue: %2").arg(path, file.errorString());
    return QJsonObject();
  }
  // Hashing straight from the device avoids loading a whole directivity file into memory.
  QCryptographicHash md5(QCryptographicHash::Md5);
  if (!md5.addData(&file)) {
    if (error)
      *error = QStringLiteral("Cannot read %1 for the catalogue").arg(path);
    return QJsonObject();
  }
  QJsonObject o;
  // Four hexadecimal digits are the first two bytes of the digest: one that starts with the bytes
  // 9a 3f gives "9a3f". The same digits become part of the published file name, so changing this
  // length renames every published file.
  o.insert("checksum", QString::fromLatin1(md5.result().toHex().left(4)));
  // JSON numbers are doubles here, which hold whole byte counts exactly up to 2^53.
  o.insert("size", static_cast<double>(file.size()));
  o.insert("updated", updated);
  return o;
}

} // namespace

// The definition is held by reference and must outlive the generator; the password is copied.
QelSpeakerDataGenerator::QelSpeakerDataGenerator(const QelProductDefinition& definition_,
                                                 const QByteArray& password_)
    : definition(definition_), password(password_)
{
}

QelBalloon::Parameters QelSpeakerDataGenerator::BalloonParameters(const QelProductModel& model)
{
  const QelProductAcoustic& a = model.acoustic;
  QelBalloon::Parameters p;
  p.radiator = RadiatorOf(a.radiator);
  p.sensitivityDb = a.sensitivityDb;
  p.lowHz = a.lowHz;
  p.lowOrder = a.lowOrder;
  p.highHz = a.highHz;
  p.highOrder = a.highOrder;
  p.coverageHorizontalDeg = a.coverageHorizontalDeg;
  p.coverageVerticalDeg = a.coverageVerticalDeg;
  // The definition gives the radiator size in millimetres and the balloon takes metres: 250 mm
  // becomes 0.25.
  p.radiatorWidthM = a.radiatorWidthMm / 1000.0;
  p.radiatorHeightM = a.radiatorHeightMm / 1000.0;
  p.frontToBackDb = a.frontToBackDb;
  // The balloon's phase is referenced to the acoustic centre, which is the
  // model's accessory point (".phy" key HOOK): the prediction places the
  // source there, so no offset enters the balloon.
  for (int i = 0; i < 3; ++i)
    p.gainLimitsDb[i] = a.gainLimitsDb[i];
  p.referenceDistanceM = a.referenceDistanceM;
  p.peakLimitDb = a.peakLimitDb;
  return p;
}

// The radiator appears as the definition spells it, even where RadiatorOf falls back to a piston.
// Numbers have fixed decimals: a sensitivity of 98 reads "98.0" and a distance of 1 reads "1.00".
std::string QelSpeakerDataGenerator::DirectivityHeaderText(const QelProductModel& model)
{
  const QelProductAcoustic& a = model.acoustic;
  const QString text = QStringLiteral("KELD 3D directivity data\nModel = %1\nRadiator = %2\n"
                                      "Sensitivity = %3 dB\nDistance = %4 m\n")
                           .arg(model.name, a.radiator)
                           .arg(a.sensitivityDb, 0, 'f', 1)
                           .arg(a.referenceDistanceM, 0, 'f', 2);
  return text.toStdString();
}

QVector<const QelProductModel*> QelSpeakerDataGenerator::DataModels(bool withCatalogueModels) const
{
  // The catalogue's rigging parts (the gradient frames, the KH9 cluster plates,
  // top bracket and channel) are small, yet the insert pages hang their default
  // systems from them, and a page offers a few catalogue models beside built-in
  // ones: the built-in set carries them too (QelProductModel::InDefaultInstall).
  QVector<const QelProductModel*> out;
  // The result points into definition.models and keeps its order, so it is valid only while that
  // list stays unchanged.
  for (const QelProductModel& m : definition.models) {
    if (!m.HasDataFiles())
      continue;
    if (!withCatalogueModels && !m.InDefaultInstall())
      continue;
    out.append(&m);
  }
  return out;
}

bool QelSpeakerDataGenerator::WriteDirectivity(const QelProductModel& model, const QString& path,
                                               const std::vector<int>* directions, QString* error,
                                               const std::function<bool()>& cancelled) const
{
  // Checked before the balloon is built, so a model without acoustic data leaves the path
  // untouched.
  if (!model.HasDirectivity()) {
    if (error)
      *error = QStringLiteral("Model %1 has no acoustic description").arg(model.name);
    return false;
  }
  const QelBalloon::Model balloon(BalloonParameters(model));
  std::string message;
  if (!QelBalloon::Pol3dWriter::WriteFile(balloon, DirectivityHeaderText(model),
                                          QFile::encodeName(path).toStdString(), directions, &message, cancelled)) {
    if (error)
      *error = QString::fromStdString(message);
    return false;
  }
  return true;
}

// Writes the bytes as they are, with no password involved. The catalogue and the install stamp
// come through here even when the data files are enciphered.
bool QelSpeakerDataGenerator::WritePlainFile(const QString& path, const QByteArray& bytes, QString* error)
{
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and puts it in place only on commit. A failed open, a
  // short write or a failed commit therefore leaves an earlier file at this path whole.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (error)
      *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

bool QelSpeakerDataGenerator::CreateFolder(const QString& folder, QString* error)
{
  // mkpath creates missing parents too and succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) {
    if (error)
      *error = QStringLiteral("Cannot create the folder %1").arg(folder);
    return false;
  }
  return true;
}

// Used for the .phy and .obj files only. Directivity files go through WriteDirectivity and stay
// plain whatever the password, which is why OutputDigest returns an empty digest for them.
bool QelSpeakerDataGenerator::WriteBytes(const QString& path, const QByteArray& plain, QString* error) const
{
  if (!password.isEmpty())
    return QelCryptFile::WriteWholeFile(path, password, plain, error);
  return WritePlainFile(path, plain, error);
}

// Files come model by model, .phy before .obj before .pol3d, and are written in that order. With
// Directivity::None a model gives two files, with All three if it has directivity.
QVector<QelSpeakerDataGenerator::Output> QelSpeakerDataGenerator::Outputs(bool withCatalogueModels,
                                                                        Directivity directivity) const
{
  QVector<Output> out;
  for (const QelProductModel* m : DataModels(withCatalogueModels)) {
    const QString prefix = m->FilePrefix();
    out.append({m, prefix + ".phy", Output::Kind::Phy});
    out.append({m, prefix + ".obj", Output::Kind::Obj});
    // Under Defaults, a prefix in either of the two lists is enough.
    const bool wanted = directivity == Directivity::All ||
                        (directivity == Directivity::Defaults && (definition.defaultModels.contains(prefix) ||
                                                                   definition.pageDefaultDirectivity.contains(prefix)));
    if (wanted && m->HasDirectivity())
      out.append({m, prefix + ".pol3d", Output::Kind::Pol3d});
  }
  return out;
}

QStringList QelSpeakerDataGenerator::DirectivityFiles(Directivity directivity) const
{
  QStringList files;
  for (const Output& output : Outputs(false, directivity))
    if (output.kind == Output::Kind::Pol3d)
      files << output.fileName;
  return files;
}

bool QelSpeakerDataGenerator::WriteOutput(const Output& output, const QString& path, QString* error,
                                          const std::function<bool()>& cancelled) const
{
  switch (output.kind) {
  case Output::Kind::Phy:
    return WriteBytes(path, QelPhyFileWriter::Text(*output.model), error);
  case Output::Kind::Obj:
    return WriteBytes(path, QelObjFileWriter::Text(*output.model), error);
  // Directivity leaves the switch for the call below. It alone receives cancelled, since the other
  // two kinds are written in one go.
  case Output::Kind::Pol3d:
    break;
  }
  return WriteDirectivity(*output.model, path, nullptr, error, cancelled);
}

// Counts are added to the report rather than reset. No stamp is recorded, so a later Install into
// a fresh folder filled here counts the files as foreign unless replaceUnknown is set.
bool QelSpeakerDataGenerator::Generate(const QString& folder, bool withCatalogueModels, Directivity directivity,
                                       bool overwrite, Report* report, QString* error) const
{
  Report local;
  Report& r = report ? *report : local;
  if (!CreateFolder(folder, error))
    return false;
  const QDir dir(folder);
  for (const Output& output : Outputs(withCatalogueModels, directivity)) {
    const QString path = dir.filePath(output.fileName);
    // Only the name is checked, not the content: after a change to the definition, old files stay
    // unless overwrite is set.
    if (!overwrite && QFileInfo::exists(path)) {
      ++r.kept;
      continue;
    }
    // The first failure ends the run; files already written stay.
    if (!WriteOutput(output, path, error))
      return false;
    ++r.written;
  }
  return true;
}

bool QelSpeakerDataGenerator::CatalogJson(const QString& folder, QByteArray* json, QString* error,
                                          const QStringList* onlyModels) const
{
  const QDir dir(folder);
  const QString updated = definition.catalogUpdated;
  auto properties = [&](const QString& prefix, const char* extension, QJsonObject* out) {
    *out = CatalogueFileProperties(dir.filePath(prefix + QLatin1String(extension)), updated, error);
    return !out->isEmpty();
  };
  QJsonArray parts;
  // Rigging parts have no .pol3d entry and are listed in full even when onlyModels is given.
  for (const QString& name : definition.catalogRiggingParts) {
    const QelProductModel* m = definition.Model(name);
    QJsonObject part;
    part.insert("name", name);
    part.insert("prefix", m->FilePrefix());
    QJsonObject obj, phy;
    if (!properties(m->FilePrefix(), ".obj", &obj) || !properties(m->FilePrefix(), ".phy", &phy))
      return false;
    part.insert("obj", obj);
    part.insert("phy", phy);
    parts.append(part);
  }
  QJsonArray families;
  for (const QelProductCatalogFamily& f : definition.catalogFamilies) {
    QJsonArray speakers;
    for (const QString& name : f.models) {
      if (onlyModels && !onlyModels->contains(name))
        continue;
      const QelProductModel* m = definition.Model(name);
      QJsonObject speaker;
      speaker.insert("name", name);
      speaker.insert("prefix", m->FilePrefix());
      QJsonObject obj, phy, pol3d;
      // Each listed speaker needs all three files. A folder generated with Directivity::Defaults
      // can lack some .pol3d files, and the first one missing fails the whole catalogue.
      if (!properties(m->FilePrefix(), ".obj", &obj) || !properties(m->FilePrefix(), ".phy", &phy) ||
          !properties(m->FilePrefix(), ".pol3d", &pol3d))
        return false;
      speaker.insert("obj", obj);
      speaker.insert("phy", phy);
      speaker.insert("pol3d", pol3d);
      speakers.append(speaker);
    }
    // A family emptied by the filter is dropped; without a filter, a family with no models is
    // still listed.
    if (speakers.isEmpty() && onlyModels)
      continue;
    QJsonObject family;
    family.insert("name", f.name);
    family.insert("speakers", speakers);
    families.append(family);
  }
  QJsonObject rigging;
  rigging.insert("name", definition.catalogRiggingName);
  rigging.insert("parts", parts);
  QJsonObject catalog;
  catalog.insert("rigging", rigging);
  catalog.insert("speaker_families", families);
  // The output is assigned only once every file has been described, so a failure leaves the
  // caller's bytes as they were.
  QJsonObject root;
  root.insert("catalog", catalog);
  *json = QJsonDocument(root).toJson(QJsonDocument::Indented);
  return true;
}

bool QelSpeakerDataGenerator::WriteCatalog(const QString& folder, const QString& catalogPath, QString* error) const
{
  // The catalogue is complete in memory before anything is written, so a missing data file leaves
  // an existing catalogue alone.
  QByteArray json;
  if (!CatalogJson(folder, &json, error))
    return false;
  return WritePlainFile(catalogPath, json, error);
}

bool QelSpeakerDataGenerator::PublishCatalogue(const QString& dataFolder, const QString& catalogueRoot,
                                               const QStringList* onlyModels, QString* error) const
{
  // Has to come before the moves below, because the checksums are read from the files while they
  // are still in dataFolder.
  QByteArray json;
  if (!CatalogJson(dataFolder, &json, error, onlyModels))
    return false;
  const QString plus = QDir(catalogueRoot).filePath(QStringLiteral("catalog_plus"));
  if (!CreateFolder(plus, error))
    return false;
  // Every entry with files: the rigging parts and the speakers of each family.
  QJsonArray entries = QJsonDocument::fromJson(json).object().value("catalog").toObject().value("rigging")
                           .toObject().value("parts").toArray();
  // Reading the entries back from the JSON just built makes the files moved, and the checksums in
  // their names, agree with the catalogue that is written.
  for (const QJsonValue family : QJsonDocument::fromJson(json).object().value("catalog").toObject()
                                     .value("speaker_families").toArray())
    for (const QJsonValue speaker : family.toObject().value("speakers").toArray())
      entries.append(speaker);
  const QDir from(dataFolder);
  const QDir to(plus);
  for (const QJsonValue value : entries) {
    const QJsonObject entry = value.toObject();
    const QString prefix = entry.value("prefix").toString();
    for (const char* extension : {"obj", "phy", "pol3d"}) {
      // This passes over "pol3d" for the rigging parts.
      if (!entry.contains(QLatin1String(extension)))
        continue;
      const QString checksum = entry.value(QLatin1String(extension)).toObject().value("checksum").toString();
      const QString source = from.filePath(prefix + QLatin1Char('.') + QLatin1String(extension));
      // For a prefix "AB" and a checksum "9a3f", the file AB.phy becomes AB.9a3f.phy. Changed
      // content normally gets a new name, and files published under older checksums are not
      // removed.
      const QString target = to.filePath(prefix + QLatin1Char('.') + checksum + QLatin1Char('.') + QLatin1String(extension));
      // Neither rename nor copy in QFile replaces an existing file, so publishing the same content
      // twice would fail without this.
      QFile::remove(target);
      // The copy is tried only if the rename fails, and it leaves the source in dataFolder.
      if (!QFile::rename(source, target) && !QFile::copy(source, target)) {
        if (error)
          *error = QStringLiteral("Cannot put %1 into the catalogue folder %2").arg(source, plus);
        return false;
      }
    }
  }
  // Written after the files it lists, so a run that fails during the moves leaves an earlier
  // catalog.json in place.
  if (!WritePlainFile(to.filePath(QStringLiteral("catalog.json")), json, error))
    return false;
  const QString standard = QDir(catalogueRoot).filePath(QStringLiteral("catalog_standard"));
  // exists() follows links and is false for one whose target is gone; the isSymLink() test keeps
  // such a link from being created a second time. A folder or link already there is left as it is.
  // The link target is a relative name, so on Unix-like systems catalogueRoot can be moved as a
  // whole.
  if (!QFileInfo(standard).exists() && !QFileInfo(standard).isSymLink() &&
      !QFile::link(QStringLiteral("catalog_plus"), standard)) {
    if (error)
      *error = QStringLiteral("Cannot link %1 to the catalogue folder").arg(standard);
    return false;
  }
  return true;
}
