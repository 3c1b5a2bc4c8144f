// Installing the data set into a loudspeaker-data folder: a changed definition
// reaches an existing installation on the next run, files the installer did
// not write (catalogue downloads, development copies) are left alone, and an
// unchanged definition rewrites nothing.
#include "Application/QelCryptFile.h"
#include "Application/QelInstallation.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelPhyFileParser.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Directivity = QelSpeakerDataGenerator::Directivity;

QByteArray ReadFileSpeakerDataInstall(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestSpeakerDataInstall : public QObject {
  Q_OBJECT

private:
  QTemporaryDir dir;
  QelProductDefinition original;
  QelProductDefinition changed;
  QString changedModel;     // its weight differs between the two definitions
  double changedPounds = 0.0;

  QString Folder(const QString& name) const { return dir.filePath(name); }

  QByteArray StampIn(const QString& folder) const
  {
    const QJsonObject root =
        QJsonDocument::fromJson(ReadFileSpeakerDataInstall(QDir(folder).filePath(QelSpeakerDataGenerator::STAMP_FILE_NAME))).object();
    return root.value("stamp").toString().toLatin1();
  }

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    QString error;
    QVERIFY2(original.Load(QelProductDefinition::DefaultPath(), &error), qPrintable(error));
    // The same definition with one model's weight changed.
    QJsonObject root = QJsonDocument::fromJson(ReadFileSpeakerDataInstall(QelProductDefinition::DefaultPath())).object();
    QJsonArray models = root.value("models").toArray();
    for (int i = 0; i < models.size() && changedModel.isEmpty(); ++i) {
      QJsonObject model = models.at(i).toObject();
      if (model.value("prefix").toString().isEmpty())
        continue;
      QJsonArray phy = model.value("phy").toArray();
      for (int k = 0; k < phy.size(); ++k) {
        QJsonArray row = phy.at(k).toArray();
        if (row.at(0).toString() != QLatin1String("Weight"))
          continue;
        changedPounds = row.at(1).toDouble() + 11.0;
        row[1] = changedPounds;
        phy[k] = row;
        model.insert("phy", phy);
        models[i] = model;
        changedModel = model.value("name").toString();
        break;
      }
    }
    QVERIFY(!changedModel.isEmpty());
    root.insert("models", models);
    const QString path = dir.filePath("changed.json");
    QVERIFY(WriteFile(path, QJsonDocument(root).toJson()));
    QVERIFY2(changed.Load(path, &error), qPrintable(error));
    QVERIFY(changed.sourceHash != original.sourceHash);
  }

  void changedDefinitionReachesAnInstallation()
  {
    const QByteArray password = QelInstallation::FilePassword();
    const QString folder = Folder("Speaker Data");
    const QDir data(folder);
    QelSpeakerDataGenerator first(original, password);
    const int files = 2 * first.DataModels(false).size();
    QString error;

    QelSpeakerDataGenerator::Report r;
    QVERIFY2(first.Install(folder, Directivity::None, false, &r, &error), qPrintable(error));
    QCOMPARE(r.written, files);
    QCOMPARE(r.kept + r.foreign, 0);
    QCOMPARE(StampIn(folder), first.Stamp());

    // The same definition again: nothing to do.
    r = {};
    QVERIFY2(first.Install(folder, Directivity::None, false, &r, &error), qPrintable(error));
    QCOMPARE(r.written, 0);
    QCOMPARE(r.kept, files);

    // A file replaced from elsewhere and a file removed.
    const QVector<const QelProductModel*> models = first.DataModels(false);
    const QString foreign = data.filePath(models[0]->FilePrefix() + ".obj");
    const QString removed = data.filePath(models[1]->FilePrefix() + ".phy");
    QVERIFY(WriteFile(foreign, "downloaded from the catalogue"));
    QVERIFY(QFile::remove(removed));

    QelSpeakerDataGenerator second(changed, password);
    QVERIFY(second.Stamp() != first.Stamp());
    r = {};
    QVERIFY2(second.Install(folder, Directivity::None, false, &r, &error), qPrintable(error));
    QCOMPARE(r.foreign, 1);
    QCOMPARE(r.written, files - 1);
    QCOMPARE(ReadFileSpeakerDataInstall(foreign), QByteArray("downloaded from the catalogue"));
    QVERIFY(QFileInfo::exists(removed));
    QCOMPARE(StampIn(folder), second.Stamp());

    // The changed model's physical data, as the program reads it.
    QByteArray plain;
    const QString phy = data.filePath(changed.Model(changedModel)->FilePrefix() + ".phy");
    QVERIFY2(QelCryptFile::ReadWholeFile(phy, password, plain, &error), qPrintable(error));
    LoudSpeakerData* record = nullptr;
    QelPhyFileParser::FetchLSData(plain, changedModel, record);
    QVERIFY(record);
    QVERIFY(qAbs(record->weight - changedPounds * 0.45359237) < 1e-3);
    delete record;

    // Up to date now; the foreign file stays foreign.
    r = {};
    QVERIFY2(second.Install(folder, Directivity::None, false, &r, &error), qPrintable(error));
    QCOMPARE(r.written, 0);
    QCOMPARE(r.foreign, 1);

    // Replacing claims it as well.
    r = {};
    QVERIFY2(second.Install(folder, Directivity::None, true, &r, &error), qPrintable(error));
    QCOMPARE(r.written, 1);
    QCOMPARE(r.kept, files - 1);
    QVERIFY(ReadFileSpeakerDataInstall(foreign) != QByteArray("downloaded from the catalogue"));
  }

  // An install killed part-way (the machine's power, a kill -9) leaves files the next install
  // knows as its own: a later change of the definition rewrites every file, the killed run's
  // as well as the rest, and claims none as foreign.
  void killedInstallIsUpdatedAsAWholeOne_data()
  {
    // Killed in the step that tells of file n written: n files on the disk, the stamp claiming
    // the first n - 1 whole and the last as begun (its footprint goes with the next claim).
    // Killed at the first cancel question: nothing written, no stamp yet.
    QTest::addColumn<int>("killedAfter");
    QTest::newRow("before the first file") << 0;
    QTest::newRow("after the first file") << 1;
    QTest::newRow("after the fourth file") << 4;
  }

  void killedInstallIsUpdatedAsAWholeOne()
  {
    QFETCH(int, killedAfter);
    const QByteArray password = QelInstallation::FilePassword();
    const QString folder = Folder(QStringLiteral("Killed after %1").arg(killedAfter));
    const QelSpeakerDataGenerator first(original, password);
    const int files = 2 * first.DataModels(false).size();

    std::fflush(nullptr);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      QelSpeakerDataGenerator::Progress progress;
      progress.step = [killedAfter](int done, int) {
        if (done == killedAfter)
          ::raise(SIGKILL);
      };
      progress.cancelled = [killedAfter] {
        if (killedAfter == 0)
          ::raise(SIGKILL);
        return false;
      };
      first.Install(folder, Directivity::None, false, nullptr, nullptr, &progress);
      ::_exit(3); // not reached: the install was to be killed
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const QStringList present = QDir(folder).entryList(QDir::Files);
    QCOMPARE(present.size(), killedAfter == 0 ? 0 : killedAfter + 1); // the files and the stamp

    // Finished by the same definition: the whole files kept, the one begun written again with
    // the rest, nothing called foreign.
    const int whole = qMax(killedAfter - 1, 0);
    QelSpeakerDataGenerator::Report r;
    QString error;
    QVERIFY2(first.Install(folder, Directivity::None, false, &r, &error), qPrintable(error));
    QCOMPARE(r.foreign, 0);
    QCOMPARE(r.kept, whole);
    QCOMPARE(r.written, files - whole);

    // A changed definition rewrites every file.
    const QelSpeakerDataGenerator second(changed, password);
    QCOMPARE(second.Outdated(folder).size(), files);
    r = {};
    QVERIFY2(second.Install(folder, Directivity::None, false, &r, &error), qPrintable(error));
    QCOMPARE(r.foreign, 0);
    QCOMPARE(r.kept, 0);
    QCOMPARE(r.written, files);
    QVERIFY(second.Outdated(folder).isEmpty());
    QVERIFY(second.Pending(folder, Directivity::None).isEmpty());
  }

  // The same kill on a folder an older definition filled: the files the killed update had not
  // reached are still the older definition's and are rewritten with the rest.
  void killedUpdateIsFinished()
  {
    const QByteArray password = QelInstallation::FilePassword();
    const QString folder = Folder(QStringLiteral("Killed update"));
    const QelSpeakerDataGenerator older(original, password);
    const QelSpeakerDataGenerator newer(changed, password);
    const int files = 2 * older.DataModels(false).size();
    QString error;
    QVERIFY2(older.Install(folder, Directivity::None, false, nullptr, &error), qPrintable(error));

    std::fflush(nullptr);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      QelSpeakerDataGenerator::Progress progress;
      progress.step = [](int done, int) {
        if (done == 2)
          ::raise(SIGKILL);
      };
      newer.Install(folder, Directivity::None, false, nullptr, nullptr, &progress);
      ::_exit(3);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    QCOMPARE(newer.Outdated(folder).size(), files - 1);
    QelSpeakerDataGenerator::Report r;
    QVERIFY2(newer.Install(folder, Directivity::None, false, &r, &error), qPrintable(error));
    QCOMPARE(r.foreign, 0);
    QCOMPARE(r.written, files - 1);
    QCOMPARE(r.kept, 1);
    QVERIFY(newer.Outdated(folder).isEmpty());
  }

  // Without a readable stamp nothing present is known as the installer's:
  // an installation made before stamps keeps its files, and only what is
  // missing is written.
  void unreadableStampClaimsNothing()
  {
    const QString folder = Folder("Old Install");
    QelSpeakerDataGenerator generator(original, QelInstallation::FilePassword());
    QelSpeakerDataGenerator::Report r;
    QString error;
    QVERIFY2(generator.Generate(folder, false, Directivity::None, false, &r, &error), qPrintable(error));
    const QString some = QDir(folder).filePath(generator.DataModels(false).first()->FilePrefix() + ".phy");
    QVERIFY(QFile::remove(some));
    QVERIFY(WriteFile(QDir(folder).filePath(QelSpeakerDataGenerator::STAMP_FILE_NAME), "{ not json"));
    r = {};
    QVERIFY2(generator.Install(folder, Directivity::None, false, &r, &error), qPrintable(error));
    QCOMPARE(r.written, 1);
    QCOMPARE(r.foreign, 2 * generator.DataModels(false).size() - 1);
    QCOMPARE(StampIn(folder), generator.Stamp());
  }

  void unwritableFolderIsReported()
  {
    const QString blocker = Folder("a file");
    QVERIFY(WriteFile(blocker, "x"));
    QelSpeakerDataGenerator generator(original, QelInstallation::FilePassword());
    QString error;
    QVERIFY(!generator.Install(blocker + "/Speaker Data", Directivity::None, false, nullptr, &error));
    QVERIFY(!error.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestSpeakerDataInstall)
#include "tst_speaker_data_install.moc"
