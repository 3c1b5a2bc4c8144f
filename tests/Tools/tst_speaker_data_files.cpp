// The generated physical-data, cabinet-model and catalogue files, read back by
// checks of their own: an OpenSSL decipherer, a line parser of the physical-data
// format with the key table of the format, a mesh check of the Wavefront file
// and a JSON walk of the catalogue shape.
#include "Application/QelInstallation.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelPhyFileParser.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTest>

#include <openssl/evp.h>

#include <array>
#include <cmath>

namespace {

// AES-256-CTR with key and counter from EVP_BytesToKey(SHA-256, no salt, 1 round).
QByteArray Decipher(const QByteArray& data, const QByteArray& password)
{
  // The 48 bytes needed here exceed one SHA-256 digest: the first digest of 32 bytes becomes the
  // key, and a second, chained on the first, supplies the 16 counter bytes. The call returns the
  // key length, so 32 is its success value.
  unsigned char key[32], iv[16];
  if (EVP_BytesToKey(EVP_aes_256_ctr(), EVP_sha256(), nullptr,
                     reinterpret_cast<const unsigned char*>(password.constData()), password.size(), 1, key, iv) != 32)
    return QByteArray();
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // Counter mode is a stream mode: the output is exactly as long as the input, with no padding to
  // strip, so one update call yields everything and no final call is needed.
  QByteArray out(data.size(), '\0');
  int n = 0;
  EVP_DecryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, key, iv);
  EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                    reinterpret_cast<const unsigned char*>(data.constData()), data.size());
  EVP_CIPHER_CTX_free(ctx);
  return out;
}

// A file that cannot be opened and an empty file both come back as an empty array, which is why
// callers test the result with isEmpty before using it.
QByteArray ReadFileSpeakerDataFiles(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The keys of the physical-data format: points take three numbers, the rest one.
const QSet<QString>& PointKeys()
{
  // The set is built once, on the first call. The loop adds the two numbered families, CRP-FL1 to
  // CRP-FL7 and CRP-FR1 to CRP-FR7. The accessory point's key is not listed, because ParsePhy
  // receives it as an argument.
  static const QSet<QString> keys = [] {
    QSet<QString> k = {"LRP-FC-RP1", "LRP-FC-RP2", "LRP-FC-RP3", "LRP-FC-RP4", "LRP-FCT", "LRP-FCB", "LRP-MCT",
                       "LRP-MCB", "LRP-RCT", "LRP-RCB", "GRP-B-AP1", "CoG", "GRP-B-AP2", "GRP-T-AP1", "GRP-T-AP2",
                       "GRP-B-AP3", "GRP-B-AP4", "GRP-FOSB-AP1", "GRP-FOSB-AP2", "GRP-FOSB-AP3", "GRP-FOSB-AP4",
                       "LRP-RC-RP1", "LRP-RC-RP2", "LRP-FC", "FoL", "CL-XYZ", "LAP-FLT", "LAP-FCT", "LAP-FRT",
                       "LAP-FLB", "LAP-FCB", "LAP-FRB", "LAP-RLT", "LAP-RCT", "LAP-RRT", "LAP-RLB", "LAP-RCB",
                       "LAP-RRB", "GRP-FLM", "GRP-FRM", "GRP-RLM", "GRP-RRM", "LRP-DDF-RP1", "LRP-DDF-RP2",
                       "LRP-DDF-RP3", "LRP-PUF-RP1", "LRP-PUF-RP2", "LRP-PUR-RP1", "LRP-PUR-RP2", "LBP-001",
                       "LBP-002", "LBP-003", "LBP-004", "LBC-001", "LBC-002", "LBC-003", "LBC-004", "LBC-005",
                       "CRP-RL1", "CRP-RL2", "CRP-RL3", "CRP-RR1", "CRP-RR2", "CRP-MC1", "CRP-RC1"};
    for (int i = 1; i <= 7; ++i) {
      k.insert(QString("CRP-FL%1").arg(i));
      k.insert(QString("CRP-FR%1").arg(i));
    }
    return k;
  }();
  return keys;
}
// A key found neither here nor among the point keys makes ParsePhy report a problem, so a key
// newly written by the generator must also be entered in one of the two sets.
const QSet<QString> kSingleKeys = {"Weight", "EC-MC100", "EC-MC115", "EC-MC230", "Front Height",
                                   "Rear Height",  "Depth", "Front Width", "Rear Width", "phy file version"};

// An empty problem means the whole text was accepted. Otherwise values may hold only the lines
// read before the fault, so problem has to be checked first.
struct Phy {
  QMap<QString, QVector<double>> values;
  QString problem;
};

// Reads the format as the loader does: "#" comments, key = text before the colon
// less its last character, numbers separated by blanks.
Phy ParsePhy(const QByteArray& text, const QString& accessoryKey)
{
  Phy phy;
  const QList<QByteArray> lines = text.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    // Text ending in a newline splits into one extra empty element, e.g. "a\nb\n" gives "a", "b"
    // and "", so an empty line is accepted in last place only. One found earlier is noted as a
    // problem, but reading goes on.
    if (line.isEmpty()) {
      if (i != lines.size() - 1)
        phy.problem = "empty line inside the file";
      continue;
    }
    if (line.startsWith('#'))
      continue;
    const int colon = line.indexOf(':');
    // The limit of 2 covers a missing colon (-1), keeps the index before the colon valid and
    // demands at least one key character. For "Weight : 93" the colon is at 7, the blank at 6, and
    // the key is the first 6 characters.
    if (colon < 2 || line[colon - 1] != ' ') {
      phy.problem = "no ' :' separator in " + line;
      return phy;
    }
    const QString key = QString::fromLatin1(line.left(colon - 1));
    QVector<double> numbers;
    // simplified() collapses runs of blanks, so no empty parts arise between numbers. A line with
    // nothing after the colon still gives one empty part, which fails the conversion and is
    // reported as not a number.
    for (const QByteArray& part : line.mid(colon + 1).simplified().split(' ')) {
      bool ok = false;
      numbers.append(part.toDouble(&ok));
      if (!ok) {
        phy.problem = "not a number in " + line;
        return phy;
      }
    }
    const bool point = PointKeys().contains(key) || key == accessoryKey;
    if (!point && !kSingleKeys.contains(key)) {
      phy.problem = "unknown key " + key;
      return phy;
    }
    if (numbers.size() != (point ? 3 : 1)) {
      phy.problem = "wrong count of numbers for " + key;
      return phy;
    }
    // Inserting replaces an earlier entry, so for a repeated key the last line counts.
    phy.values.insert(key, numbers);
  }
  return phy;
}

// Faces hold zero-based indices into vertices, ready for direct lookup.
struct Mesh {
  QVector<std::array<double, 3>> vertices;
  QVector<std::array<int, 3>> faces;
};

Mesh ParseObj(const QByteArray& text)
{
  Mesh mesh;
  for (const QByteArray& line : text.split('\n')) {
    const QList<QByteArray> parts = line.simplified().split(' ');
    // Only vertices with three coordinates and triangles are taken; Wavefront indices start at 1,
    // so "f 1 2 3" becomes {0, 1, 2}. Any other line is skipped: a four-cornered face has five
    // parts and would show up as a wrong face count in cabinetModels.
    if (parts.size() == 4 && parts[0] == "v")
      mesh.vertices.append({parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble()});
    else if (parts.size() == 4 && parts[0] == "f")
      mesh.faces.append({parts[1].toInt() - 1, parts[2].toInt() - 1, parts[3].toInt() - 1});
  }
  return mesh;
}

} // namespace

// Qt Test runs initTestCase first, and it fills one folder with the complete set of files. The
// other tests treat that folder as read-only reference data; those that generate, alter or delete
// files work in temporary folders of their own, so they do not depend on each other's order.
class TestSpeakerDataFiles : public QObject {
  Q_OBJECT

private:
  const QelProductDefinition& def = QelProductDefinition::BuiltIn();
  QTemporaryDir first;

private slots:
  void initTestCase()
  {
    QVERIFY(def.IsLoaded());
    QVERIFY(first.isValid());
    QCOMPARE(def.accessoryKey, QString::fromLatin1(LoudSpeakerData::ACCESSORY_KEY));
    QelSpeakerDataGenerator generator(def, QelInstallation::FilePassword());
    QelSpeakerDataGenerator::Report report;
    QString error;
    QVERIFY2(generator.Generate(first.path(), true, QelSpeakerDataGenerator::Directivity::None, false, &report, &error),
             qPrintable(error));
    QCOMPARE(report.kept, 0);
    // Two files per model, .phy and .obj, because directivity is switched off. Nothing can be
    // kept, as the folder starts out empty.
    QCOMPARE(report.written, 2 * generator.DataModels(true).size());
  }

  void physicalDataFiles()
  {
    const QByteArray password = QelInstallation::FilePassword();
    QVERIFY(!password.isEmpty());
    int checked = 0;
    for (const QelProductModel& m : def.models) {
      if (!m.HasDataFiles())
        continue;
      const QByteArray stored = ReadFileSpeakerDataFiles(QDir(first.path()).filePath(m.FilePrefix() + ".phy"));
      QVERIFY2(!stored.isEmpty(), qPrintable(m.name));
      // Stored enciphered: the plain text must not show through.
      QVERIFY(!stored.contains("Weight :"));
      // Counter mode carries no integrity check, so a wrong password yields garbage instead of an
      // error. It is the strict parsing that follows which exposes it.
      const QByteArray text = Decipher(stored, password);
      const Phy phy = ParsePhy(text, def.accessoryKey);
      QVERIFY2(phy.problem.isEmpty(), qPrintable(m.name + ": " + phy.problem));
      // These keys are checked before any value is used: looking up a missing key yields an empty
      // vector, and taking element 0 of that would be out of range.
      for (const char* key : {"Weight", "Front Height", "Rear Height", "Depth", "Front Width", "Rear Width", "CoG",
                              "LAP-FLT", "LAP-RRB", "FoL"})
        QVERIFY2(phy.values.contains(key), qPrintable(m.name + " lacks " + key));
      // Dimensions in inches agree with the cabinet outline in millimetres.
      QVERIFY(std::fabs(phy.values["Depth"][0] * 25.4 - m.depth) < 0.01);
      // A height of 508 mm, for example, must be stored as 20 inches. The 0.01 mm tolerance is
      // about 0.0004 inch, so values rounded to four decimals pass, while rounding to three could
      // fail.
      QVERIFY(std::fabs(phy.values["Front Height"][0] * 25.4 - m.frontHeight) < 0.01);
      QVERIFY(std::fabs(phy.values["Front Width"][0] * 25.4 - m.frontWidth) < 0.01);
      QVERIFY(phy.values["Weight"][0] > 0.0);
      // Every anchor, attachment and rigging point lies on or in the cabinet's outline box.
      for (const QString& key : phy.values.keys()) {
        // Other points, such as CoG, FoL and the LBP and LBC groups, are not held to the box.
        if (!key.startsWith("LAP-") && !key.startsWith("LRP-") && !key.startsWith("GRP-") && !key.startsWith("CRP-"))
          continue;
        const QVector<double> p = phy.values[key];
        // x runs backwards from the front face and z downwards from the top edge, so both are zero
        // or negative, while y is centred. For a depth of 500 mm, x may lie between -500.01 and
        // 0.01.
        QVERIFY2(p[0] * 25.4 <= 0.01 && p[0] * 25.4 >= -m.depth - 0.01, qPrintable(m.name + " " + key));
        QVERIFY(std::fabs(p[1] * 25.4) <= m.frontWidth / 2 + 0.01);
        QVERIFY(p[2] * 25.4 <= 0.01 && p[2] * 25.4 >= -m.frontHeight - 0.01);
      }
      // Grid attachment points come with a versioned file.
      const bool grid = phy.values.contains("GRP-B-AP1");
      // The comparison works both ways: a grid point without a version line fails, and so does a
      // version line without a grid point.
      QCOMPARE(text.contains("phy file version :"), grid);
      if (grid)
        QVERIFY(phy.values.contains("GRP-FOSB-AP1") && phy.values["phy file version"][0] >= 1);
      if (m.kind == "column")
        QVERIFY(phy.values.contains("LBP-001") && phy.values.contains("LBC-005"));
      // The program's own reader takes the same values, converted to millimetres and kilograms.
      LoudSpeakerData* record = nullptr;
      // The reader hands the new record back through the pointer, and the test owns it and deletes
      // it after the comparisons.
      QelPhyFileParser::FetchLSData(text, m.name, record);
      QVERIFY(record);
      QVERIFY(std::fabs(record->depth - m.depth) < 0.01);
      QVERIFY(std::fabs(record->frontWidth - m.frontWidth) < 0.01);
      // The file gives pounds, the record kilograms: 100 lb becomes about 45.359 kg. The tolerance
      // can be this tight because both sides start from the same number in the text.
      QVERIFY(std::fabs(record->weight - phy.values["Weight"][0] / 2.2046232402) < 1e-9);
      QVERIFY(std::fabs(record->accessoryPoint[0] - phy.values[def.accessoryKey][0] * 25.4) < 1e-9);
      QVERIFY(std::fabs(record->lapRrb[1] - phy.values["LAP-RRB"][1] * 25.4) < 1e-9);
      if (grid)
        QVERIFY(std::fabs(record->grpFosbAp3[0] - phy.values["GRP-FOSB-AP3"][0] * 25.4) < 1e-9);
      delete record;
      ++checked;
    }
    // The fixed count shows that the loop really covered the models and did not skip them. It has
    // to be changed together with the number of models that have data files.
    QCOMPARE(checked, 85);
  }

  void cabinetModels()
  {
    const QByteArray password = QelInstallation::FilePassword();
    for (const QelProductModel& m : def.models) {
      if (!m.HasDataFiles())
        continue;
      const Mesh mesh = ParseObj(Decipher(ReadFileSpeakerDataFiles(QDir(first.path()).filePath(m.FilePrefix() + ".obj")), password));
      // Eight corners and six sides of two triangles each: a box, which may taper towards the
      // rear.
      QCOMPARE(mesh.vertices.size(), 8);
      QCOMPARE(mesh.faces.size(), 12);
      // The bounds start reversed and far beyond any cabinet size in millimetres, so the first
      // vertex replaces them all.
      double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
      for (const auto& v : mesh.vertices)
        for (int i = 0; i < 3; ++i) {
          lo[i] = std::min(lo[i], v[i]);
          hi[i] = std::max(hi[i], v[i]);
        }
      // Millimetres; front face at x = 0, top front edge at z = 0, centred across.
      QVERIFY(std::fabs(hi[0]) < 1e-9 && std::fabs(lo[0] + m.depth) < 0.001);
      QVERIFY(std::fabs(hi[2]) < 1e-9 && std::fabs(lo[2] + m.frontHeight) < 0.001);
      QVERIFY(std::fabs(hi[1] - m.frontWidth / 2) < 0.001 && std::fabs(lo[1] + m.frontWidth / 2) < 0.001);
      // Closed and consistently wound: every directed edge once, its reverse once.
      QMap<QPair<int, int>, int> edges;
      double volume = 0.0;
      for (const auto& f : mesh.faces) {
        // Triangle {0, 1, 2} adds the edges 0-1, 1-2 and 2-0; the modulo closes the loop. A
        // neighbour wound the same way runs along the shared edge in the opposite direction.
        for (int i = 0; i < 3; ++i)
          ++edges[qMakePair(f[i], f[(i + 1) % 3])];
        const auto& a = mesh.vertices[f[0]];
        const auto& b = mesh.vertices[f[1]];
        const auto& c = mesh.vertices[f[2]];
        // Each term is the signed volume of the tetrahedron between the triangle and the origin.
        // Over a closed mesh the parts outside the body cancel, leaving the enclosed volume,
        // negative if the triangles face inwards. The edge check alone cannot tell that, since a
        // mesh wound entirely inwards also passes it.
        volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                   a[2] * (b[0] * c[1] - b[1] * c[0])) / 6.0;
      }
      for (auto it = edges.begin(); it != edges.end(); ++it) {
        QCOMPARE(it.value(), 1);
        // value() returns 0 for a missing edge without inserting it, so the map stays unchanged
        // during the iteration.
        QCOMPARE(edges.value(qMakePair(it.key().second, it.key().first)), 1);
      }
      // Outward normals give a positive volume no larger than the outline box.
      QVERIFY2(volume > 0.0, qPrintable(m.name));
      // A straight box reaches the product exactly and a tapered one stays below it; the factor
      // leaves room for rounding of the coordinates.
      QVERIFY(volume <= m.depth * m.frontWidth * m.frontHeight * 1.0001);
    }
  }

  void regenerationIsByteIdentical()
  {
    QTemporaryDir second;
    QelSpeakerDataGenerator generator(def, QelInstallation::FilePassword());
    QString error;
    QVERIFY(generator.Generate(second.path(), true, QelSpeakerDataGenerator::Directivity::None, false, nullptr, &error));
    // Both listings are sorted by name, so they can be compared directly, and the loop then covers
    // the files of both folders.
    const QStringList names = QDir(first.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(QDir(second.path()).entryList(QDir::Files, QDir::Name), names);
    for (const QString& n : names)
      QVERIFY2(ReadFileSpeakerDataFiles(QDir(first.path()).filePath(n)) == ReadFileSpeakerDataFiles(QDir(second.path()).filePath(n)), qPrintable(n));
  }

  void installKeepsExistingFiles()
  {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Speaker Data");
    QelSpeakerDataGenerator generator(def, QelInstallation::FilePassword());
    QString error;
    QelSpeakerDataGenerator::Report report;
    QVERIFY(generator.Generate(folder, false, QelSpeakerDataGenerator::Directivity::None, false, &report, &error));
    // The 60 models with a built-in prefix, the catalogue's rigging parts
    // the insert pages hang their systems from (the gradient page's frames,
    // the KH9 cluster plates, top bracket and channel), and the catalogue
    // models a page offers beside built-in ones (the cardioid subwoofer).
    QStringList riggingParts, offeredCatalogueModels;
    for (const QelProductModel& m : def.models) {
      // A part of kind rigging is counted here even if it is also marked for default installation,
      // so no model falls into both lists.
      if (m.prefix.isEmpty() && m.HasDataFiles() && m.kind == QLatin1String("rigging"))
        riggingParts << m.name;
      else if (m.prefix.isEmpty() && m.HasDataFiles() && m.defaultInstall)
        offeredCatalogueModels << m.name;
    }
    QCOMPARE(offeredCatalogueModels.size(), 1);
    for (const auto& list : def.modelLists)
      if (list.first == QLatin1String("gradient"))
        for (const QString& model : list.second)
          QVERIFY2(riggingParts.contains(def.GradientFrame(model)), qPrintable(model));
    QVERIFY(riggingParts.contains(QStringLiteral("KH9 Cluster Plate (10-50)")));
    QCOMPARE(riggingParts.size(), 8);
    const int builtIn = generator.DataModels(false).size();
    // 69 models, hence 138 files in the first run.
    QCOMPARE(builtIn, 60 + 8 + 1);
    QCOMPARE(report.written, 2 * builtIn);
    // Only those are installed.
    for (const QelProductModel* m : generator.DataModels(true))
      QCOMPARE(QFileInfo::exists(QDir(folder).filePath(m->FilePrefix() + ".phy")),
               !m->prefix.isEmpty() || riggingParts.contains(m->name) || offeredCatalogueModels.contains(m->name));
    const QString phy = QDir(folder).filePath(def.defaultModels.first() + ".phy");
    const QString obj = QDir(folder).filePath(def.defaultModels.first() + ".obj");
    QFile f(phy);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Opening for writing has truncated the file, so this text is its entire content. It must be
    // closed before the next run so that the text is on disk.
    f.write("a newer file");
    f.close();
    QVERIFY(QFile::remove(obj));
    // A fresh report keeps the first run's counts out of the second.
    report = QelSpeakerDataGenerator::Report();
    QVERIFY(generator.Generate(folder, false, QelSpeakerDataGenerator::Directivity::None, false, &report, &error));
    // Of the 138 files only the deleted .obj is written again; the other 137, including the
    // altered .phy, are kept.
    QCOMPARE(report.written, 1);
    QCOMPARE(report.kept, 2 * builtIn - 1);
    QCOMPARE(ReadFileSpeakerDataFiles(phy), QByteArray("a newer file"));
    QCOMPARE(ReadFileSpeakerDataFiles(obj), ReadFileSpeakerDataFiles(QDir(first.path()).filePath(def.defaultModels.first() + ".obj")));
  }

  void unwritableFolderIsReported()
  {
    QTemporaryDir dir;
    // A plain file stands where the parent folder would have to be, so creating the folder fails
    // regardless of the user's access rights.
    QFile blocker(dir.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QelSpeakerDataGenerator generator(def, QelInstallation::FilePassword());
    QString error;
    QVERIFY(!generator.Generate(dir.filePath("file/Speaker Data"), false, QelSpeakerDataGenerator::Directivity::None,
                                false, nullptr, &error));
    QVERIFY(!error.isEmpty());
  }

  void catalogue()
  {
    // Directivity files stand in as small files here; the catalogue only hashes them.
    QTemporaryDir dir;
    QelSpeakerDataGenerator generator(def, QelInstallation::FilePassword());
    QString error;
    QVERIFY(generator.Generate(dir.path(), true, QelSpeakerDataGenerator::Directivity::None, false, nullptr, &error));
    QByteArray json;
    // The catalogue must be refused while directivity files are absent, so this check has to come
    // before the loop that creates them.
    QVERIFY(!generator.CatalogJson(dir.path(), &json, &error));
    QVERIFY2(error.contains(".pol3d"), qPrintable(error));
    for (const QelProductModel* m : generator.DataModels(true)) {
      if (!m->HasDirectivity())
        continue;
      QFile f(QDir(dir.path()).filePath(m->FilePrefix() + ".pol3d"));
      QVERIFY(f.open(QIODevice::WriteOnly));
      // Including the prefix makes each file's content differ, so an entry that describes another
      // speaker's file can be noticed by its checksum.
      f.write("stand-in for " + m->FilePrefix().toUtf8());
    }
    const QString path = dir.filePath("catalog.json");
    QVERIFY2(generator.WriteCatalog(dir.path(), path, &error), qPrintable(error));
    const QJsonDocument doc = QJsonDocument::fromJson(ReadFileSpeakerDataFiles(path));
    QVERIFY(doc.isObject());
    const QJsonObject catalog = doc.object().value("catalog").toObject();
    const QJsonObject rigging = catalog.value("rigging").toObject();
    QVERIFY(!rigging.value("name").toString().isEmpty());

    // The checksum is the first four hex digits of the MD5 over the bytes as stored, without
    // deciphering. A failed check leaves only the lambda: the test is marked as failed, but the
    // surrounding loop goes on.
    auto checkFile = [&](const QJsonObject& o, const QString& file) {
      const QByteArray bytes = ReadFileSpeakerDataFiles(QDir(dir.path()).filePath(file));
      QVERIFY2(!bytes.isEmpty(), qPrintable(file));
      QCOMPARE(o.value("checksum").toString(),
               QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(4)));
      QCOMPARE(o.value("size").toInt(), bytes.size());
      QVERIFY(o.value("updated").isString());
    };
    QSet<QString> prefixes;
    const QJsonArray parts = rigging.value("parts").toArray();
    QCOMPARE(parts.size(), def.catalogRiggingParts.size());
    for (const QJsonValue& v : parts) {
      const QJsonObject part = v.toObject();
      const QString prefix = part.value("prefix").toString();
      QCOMPARE(def.Model(part.value("name").toString())->FilePrefix(), prefix);
      QVERIFY(!part.contains("pol3d"));
      checkFile(part.value("obj").toObject(), prefix + ".obj");
      checkFile(part.value("phy").toObject(), prefix + ".phy");
      prefixes.insert(prefix);
    }
    const QJsonArray families = catalog.value("speaker_families").toArray();
    QCOMPARE(families.size(), def.catalogFamilies.size());
    for (const QJsonValue& fv : families) {
      const QJsonObject family = fv.toObject();
      QVERIFY(!family.value("name").toString().isEmpty());
      for (const QJsonValue& sv : family.value("speakers").toArray()) {
        const QJsonObject speaker = sv.toObject();
        const QString prefix = speaker.value("prefix").toString();
        QCOMPARE(def.Model(speaker.value("name").toString())->FilePrefix(), prefix);
        for (const char* ext : {"obj", "phy", "pol3d"})
          checkFile(speaker.value(ext).toObject(), prefix + "." + ext);
        prefixes.insert(prefix);
      }
    }
    // Parts and speakers share one set of prefixes, so a model listed in several families counts
    // once, while a model absent from the catalogue makes the total too small.
    QCOMPARE(prefixes.size(), generator.DataModels(true).size());
    // Written twice, the catalogue is the same text.
    QByteArray again;
    // This time catalog.json itself already lies in the data folder, and its presence must not
    // alter the result.
    QVERIFY(generator.CatalogJson(dir.path(), &again, &error));
    QCOMPARE(again, ReadFileSpeakerDataFiles(path));
  }
};

// The guiless main runs the tests without a display. The moc include below it is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSpeakerDataFiles)
#include "tst_speaker_data_files.moc"
