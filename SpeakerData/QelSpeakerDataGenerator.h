// Generates the loudspeaker data set of the product definition: per model the
// physical-data file (".phy") and the cabinet model (".obj"), enciphered with the
// file password as installed data files are, the directivity file (".pol3d") from
// the model's radiator description, and the catalogue "catalog.json" that lists
// them with their checksums. Every output is a pure function of the definition
// (and the password), so generating twice gives identical bytes.
#pragma once

#include "SpeakerData/QelBalloonParameters.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <string>
#include <vector>

class QJsonObject;
class QelProductDefinition;
struct QelProductModel;

class QelSpeakerDataGenerator {
public:
  // An empty password writes plain files (the "Development Speaker Data" form).
  QelSpeakerDataGenerator(const QelProductDefinition& definition, const QByteArray& password);

  static QelBalloon::Parameters BalloonParameters(const QelProductModel& model);
  static std::string DirectivityHeaderText(const QelProductModel& model);

  // Models with data files: those with a built-in prefix, and with
  // withCatalogueModels also those that only the catalogue names.
  QVector<const QelProductModel*> DataModels(bool withCatalogueModels) const;

  // Writes the model's directivity file; with directions, only those records
  // (a sparse file of full size).
  // cancelled (optional) is asked between blocks of the file: true stops the write, removes
  // what was written of it and reports "Cancelled" as the error.
  bool WriteDirectivity(const QelProductModel& model, const QString& path,
                        const std::vector<int>* directions, QString* error,
                        const std::function<bool()>& cancelled = {}) const;

  enum class Directivity { None, Defaults, All };
  struct Report {
    int written = 0;    // new or rewritten
    int kept = 0;       // already as this definition makes them
    int foreign = 0;    // not written by an install: left alone
    bool cancelled = false;  // an install told to stop before its end
  };
  // What an install tells and asks as it goes, on the thread that runs it; each member may be
  // empty. step follows every file written, with the count written and the count the run
  // writes in all; cancelled is asked before each file and between the blocks of a directivity
  // file: true ends the run, the file being written is removed, and the files written so far
  // stay the install's (the stamp lists them).
  struct Progress {
    std::function<void(int written, int total)> step;
    std::function<bool()> cancelled;
  };
  // The directivity files (prefix.pol3d) a generation with that choice
  // writes for the built-in models.
  QStringList DirectivityFiles(Directivity directivity) const;
  // Writes the data files into folder (created when missing). Existing files are
  // kept unless overwrite is set; a failed file is reported and stops the run.
  bool Generate(const QString& folder, bool withCatalogueModels, Directivity directivity,
                bool overwrite, Report* report, QString* error) const;

  // Brings an installation up to this definition. The stamp file in folder
  // records the definition's hash and each file an install wrote (size and
  // time), each as it is written (a file begun is claimed before its write, so a
  // killed run leaves none unclaimed and the next run rewrites the one cut off):
  // such a file is rewritten when the stamp differs or it was enciphered with another password
  // (the stamp records a digest of each file's password), a missing file is
  // written, and a file the stamp does not know as ours (a catalogue download,
  // a hand-made development file) is left alone, unless replaceUnknown is set
  // (an installation made before stamps existed). With progress it tells of
  // each file written and stops when told to: a stopped run returns false with
  // "Cancelled" as the error and report->cancelled set.
  static const char* const STAMP_FILE_NAME;
  QByteArray Stamp() const;
  bool Install(const QString& folder, Directivity directivity, bool replaceUnknown, Report* report,
               QString* error, const Progress* progress = nullptr) const;
  // The files an install with that choice (without replaceUnknown) would write into folder:
  // the missing ones and the install's own written under another stamp. Empty when the folder
  // holds the definition's data.
  // With replaceUnknown, also the files an install with it would rewrite.
  QStringList Pending(const QString& folder, Directivity directivity, bool replaceUnknown = false) const;
  // Whether folder holds every file of that choice as an install under this stamp wrote it: none
  // missing, none of another stamp, none written into since (a file Pending leaves alone as
  // another's counts here).
  bool Holds(const QString& folder, Directivity directivity) const;

  // The physical-data files (prefix.phy) of the definition's models present in folder that the
  // generator's password does not open into physical data (for a generator of plain files:
  // that are not plain physical data), by file name; empty when all open or none is there.
  QStringList UnopenedData(const QString& folder) const;
  // Files of folder named for a message: the one file's path, or the count and the folder.
  static QString NameFiles(const QString& folder, const QStringList& fileNames);
  // The digest of the generator's password that the stamp records for each enciphered file
  // written with it ("sha256:" and hexadecimal digits; never the password itself); empty for
  // a generator of plain files.
  QByteArray PasswordDigest() const;

  // The files of folder that an install wrote under another stamp and that are unchanged since
  // (an older definition's), and those a killed install had begun to write: what bringing the
  // folder up to this definition rewrites.
  QStringList Outdated(const QString& folder) const;
  // The data files of one model: prefix.phy, prefix.obj and, with directivity, prefix.pol3d;
  // empty for a model without data files.
  static QStringList ModelFiles(const QelProductModel& model);
  // Writes the named data files into folder (created when missing) as Install writes them,
  // replacing what is there, and records each file written in the stamp, so that a later
  // install counts it as its own. A name is a model's data file (ModelFiles, the models only
  // the catalogue names included); any other name fails the run before anything is written.
  // Files are written in the order given; progress and a cancel as for Install (the file being
  // written is removed, those written before stay and are stamped).
  bool InstallFiles(const QString& folder, const QStringList& fileNames, Report* report, QString* error,
                    const Progress* progress = nullptr) const;

  // "catalog.json" describing the files of folder; fails when a listed file is
  // missing. With onlyModels, the families list those models alone.
  bool CatalogJson(const QString& folder, QByteArray* json, QString* error,
                   const QStringList* onlyModels = nullptr) const;
  bool WriteCatalog(const QString& folder, const QString& catalogPath, QString* error) const;

  // The catalogue as the program's update window reads it from a local
  // folder: catalogueRoot/"catalog_plus" holds "catalog.json" and every file
  // it lists under its catalogue name (prefix.checksum.extension), moved
  // there from dataFolder; "catalog_standard" is a link to it. With
  // onlyModels the catalogue lists those models (and the rigging parts).
  bool PublishCatalogue(const QString& dataFolder, const QString& catalogueRoot, const QStringList* onlyModels,
                        QString* error) const;

private:
  struct Output {
    const QelProductModel* model = nullptr;
    QString fileName;
    enum class Kind { Phy, Obj, Pol3d } kind = Kind::Phy;
  };
  QVector<Output> Outputs(bool withCatalogueModels, Directivity directivity) const;
  // The password digest the stamp records for the output: empty for the plain directivity files.
  QByteArray OutputDigest(const Output& output) const;
  // An install's choice for each output, from the stamp's record of the files it wrote.
  enum class InstallStep { Write, Keep, Foreign };
  QVector<QPair<Output, InstallStep>> InstallPlan(const QString& folder, Directivity directivity, bool replaceUnknown,
                                                 QJsonObject* oldFiles) const;
  static QJsonObject StampedFiles(const QString& folder);
  // Carries a plan out in folder (which exists): writes its Write outputs in
  // order, counts the others, and stamps what was written over files (the
  // stamp's entries so far), also after a failure or a cancel.
  bool WritePlan(const QString& folder, const QVector<QPair<Output, InstallStep>>& plan, QJsonObject files,
                 Report& r, QString* error, const Progress* progress) const;
  bool WriteOutput(const Output& output, const QString& path, QString* error,
                   const std::function<bool()>& cancelled = {}) const;
  bool WriteBytes(const QString& path, const QByteArray& plain, QString* error) const;
  static bool WritePlainFile(const QString& path, const QByteArray& bytes, QString* error);
  static bool CreateFolder(const QString& folder, QString* error);
  static bool WriteStamp(const QString& path, const QByteArray& stamp, const QJsonObject& files, QString* error);

  const QelProductDefinition& definition;
  QByteArray password;
};
