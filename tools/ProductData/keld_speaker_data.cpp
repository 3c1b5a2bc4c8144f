// keld-speaker-data: writes the loudspeaker data set of the product definition.
// Its commands, as --help prints them, are the usage text below.
#include "Application/QelBuildVersion.h"
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataSyncService.h"
#include "Application/QelCryptFile.h"
#include "SpeakerData/QelObjFileWriter.h"
#include "tools/ProductData/QelProductNameConstantsWriter.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Turns one command word into a run over the product definition and reports the result through the
// exit code. main parses the options, answers help and version first, then loads the definition,
// which the commands share, and walks a chain of command tests whose blocks each return. The
// file-writing work is handed to the generator and the writer classes; a failure comes back as
// text in one shared error string and leaves through Fail. This text is also the parser's
// application description, so --help prints it ahead of the option list.
const char kUsage[] = R"(Writes the KELD 3D loudspeaker data set.

 keld-speaker-data install [--speaker-data DIR] [--all-directivity]
     Brings the application's "Speaker Data" folder (or DIR) up to the
     definition: the enciphered ".phy" and ".obj" of every built-in model and
     of the catalogue's rigging parts that the insert pages hang systems
     from and of the catalogue models the pages offer (the definition's
     "defaultInstall" models), the ".pol3d" of the default models and of the models the insert
     pages start with (of every model with --all-directivity, about 130 MB
     and a few seconds each), and the stamp file "keld-data-stamp.json";
     nothing is written outside that folder. The stamp records which files
     an install wrote under which definition and with which file password
     (a digest of it, never the password): those are rewritten when the
     definition or the password changed, missing ones are written, others
     are left alone (--replace rewrites them too); others that the password
     in force does not open are named, and nothing is written.
 keld-speaker-data install --catalogue [--out DIR] [--model NAME]...
     Writes the loudspeaker catalogue the program's update window reads
     when no catalogue server is configured: DIR (by default "Speaker
     Catalogue" in the application-data folder) gets "catalog_plus" with
     "catalog.json" and every file it lists under its catalogue name, and
     "catalog_standard" linked to it. Every catalogue model with its
     directivity file (about 130 MB and a few seconds each), or only the
     models named by --model (repeatable).
 keld-speaker-data generate --out DIR [--plain]
     The complete data set as the catalogue server offers it: every model
     including those only the catalogue names, all directivity files and
     "catalog.json". --plain writes unenciphered files (the form of the
     "Development Speaker Data" folder).
 keld-speaker-data pol3d --model NAME --out FILE
     One directivity file; prints the time it took.
 keld-speaker-data names --out DIR
     Writes QelProductNameConstants.inc and QelProductNameConstants.cpp, the
     display-name constants of QelProductNames, into DIR (SpeakerData).
 keld-speaker-data microphone --out FILE
     The built-in microphone model, enciphered like the installed data files
     (Resources/Images/Mic_Object.obj).
 keld-speaker-data check
     Reads the definition and prints its counts.

--definition FILE reads another definition instead of the built-in one.
)";

// Returns the exit code so that a caller can report and leave in one statement. The temporary
// stream flushes when it is destroyed, so the message is out before main returns.
int Fail(const QString& message)
{
  QTextStream(stderr) << "keld-speaker-data: " << message << '\n';
  return 1;
}

// Prints the usage or the version on standard output: 0, or 1 with the reason when it could
// not be written (a full disk, a closed pipe), as GNU tools end.
int Tell(const QString& text)
{
  // The stdio calls set errno only when they fail, so a value left by earlier code would otherwise
  // be reported as the reason.
  errno = 0;
  const bool written = std::fputs(text.toLocal8Bit().constData(), stdout) >= 0;
  // Standard output is buffered: a short text can pass fputs and meet the full disk only here, so
  // both results count.
  const bool flushed = std::fflush(stdout) == 0;
  if (written && flushed && !std::ferror(stdout))
    return 0;
  // Saved before fprintf, which may change errno itself. A failure that left no code is reported
  // as a general input/output error.
  const int reason = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "keld-speaker-data: write error: %s\n", std::strerror(reason));
  return 1;
}

} // namespace

int main(int argc, char* argv[])
{
  // Has to exist before arguments() is read and before application-data paths are asked for.
  QCoreApplication app(argc, argv);
  // The same identity as the program, so that the application-data folder matches.
  QCoreApplication::setApplicationName(QStringLiteral("KELD 3D"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QString::fromUtf8(kUsage));
  // Only registers the option. Because the command line goes through parse() and not process(), Qt
  // neither prints nor exits by itself, and main decides the stream and the exit code.
  const QCommandLineOption helpOption = parser.addHelpOption();
  // Declared by hand so that the version line is printed through Tell, with its check for write
  // errors.
  const QCommandLineOption versionOption(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                         QStringLiteral("Prints the version and ends."));
  parser.addOption(versionOption);
  parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("install, generate, pol3d, names, microphone or check"));
  const QCommandLineOption definitionOption(QStringLiteral("definition"), QStringLiteral("Product definition file."),
                                            QStringLiteral("file"));
  const QCommandLineOption speakerDataOption(QStringLiteral("speaker-data"), QStringLiteral("Target folder of install."),
                                             QStringLiteral("dir"));
  const QCommandLineOption allOption(QStringLiteral("all-directivity"), QStringLiteral("Install every directivity file."));
  const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Output folder or file."), QStringLiteral("path"));
  const QCommandLineOption plainOption(QStringLiteral("plain"), QStringLiteral("Write plain, unenciphered files."));
  const QCommandLineOption modelOption(QStringLiteral("model"), QStringLiteral("Model display name."), QStringLiteral("name"));
  const QCommandLineOption replaceOption(QStringLiteral("replace"),
                                         QStringLiteral("install: rewrite every file, also those of unknown origin."));
  const QCommandLineOption catalogueOption(QStringLiteral("catalogue"),
                                           QStringLiteral("install: write the local loudspeaker catalogue."));
  parser.addOptions({definitionOption, speakerDataOption, allOption, outOption, plainOption, modelOption, replaceOption,
                     catalogueOption});
  // A command line the tool does not take says why, with the usage, and ends with 2.
  if (!parser.parse(QCoreApplication::arguments())) {
    QTextStream(stderr) << "keld-speaker-data: " << parser.errorText() << '\n' << parser.helpText();
    return 2;
  }
  // Tested before the command count and before the definition is loaded, so help and version work
  // without a command and with a definition that cannot be read.
  if (parser.isSet(helpOption))
    return Tell(parser.helpText());
  if (parser.isSet(versionOption))
    return Tell(QelBuildVersion::VersionLine(QStringLiteral("keld-speaker-data")));
  const QStringList args = parser.positionalArguments();
  // Exactly one positional argument is accepted. A value that lost its option, as in "pol3d NAME",
  // counts as a second command and ends here.
  if (args.size() != 1) {
    QTextStream(stderr) << "keld-speaker-data: " << (args.isEmpty() ? "no command given" : "one command at a time")
                        << '\n' << parser.helpText();
    return 2;
  }
  const QString command = args.first();
  // A problem with the installation is only reported; the run goes on, since a command may not
  // depend on what is wrong.
  if (!QelInstallation::Problem().isEmpty())
    QTextStream(stderr) << "keld-speaker-data: " << QelInstallation::Problem() << '\n';

  QelProductDefinition definition;
  QString error;
  const QString path = parser.isSet(definitionOption) ? parser.value(definitionOption) : QelProductDefinition::DefaultPath();
  // Loaded ahead of the command tests, so a definition that fails to load ends every command with
  // 1, an unknown one included.
  if (!definition.Load(path, &error))
    return Fail(error);

  // Buffered, and flushed when main returns or by an explicit flush.
  QTextStream out(stdout);
  if (command == QLatin1String("check")) {
    int files = 0;
    for (const QelProductModel& m : definition.models)
      files += m.HasDataFiles() ? 1 : 0;
    out << "models: " << definition.models.size() << ", known: " << definition.knownModels.size()
        << ", grid groups: " << definition.gridGroups.size() << ", facing rows: " << definition.facingVariants.size()
        << ", models with data files: " << files << '\n';
    return 0;
  }
  if (command == QLatin1String("names")) {
    if (!parser.isSet(outOption))
      return Fail(QStringLiteral("names needs --out"));
    const QDir dir(parser.value(outOption));
    // Both texts are complete before the first file is opened.
    const QPair<QString, QByteArray> files[] = {
        {QStringLiteral("QelProductNameConstants.inc"), QelProductNameConstantsWriter::Declarations(definition)},
        {QStringLiteral("QelProductNameConstants.cpp"), QelProductNameConstantsWriter::Definitions(definition)}};
    for (const auto& file : files) {
      // QSaveFile writes to a temporary file and replaces the target only in commit(). A failed
      // open, short write or failed commit therefore leaves the previous file of that name as it
      // was.
      QSaveFile f(dir.filePath(file.first));
      if (!f.open(QIODevice::WriteOnly) || f.write(file.second) != file.second.size() || !f.commit())
        return Fail(QStringLiteral("cannot write %1").arg(f.fileName()));
    }
    out << "wrote the display-name constants into " << dir.path() << '\n';
    return 0;
  }
  if (command == QLatin1String("microphone")) {
    if (!parser.isSet(outOption))
      return Fail(QStringLiteral("microphone needs --out"));
    // Takes the resource password, not the FilePassword that generate and install use for the data
    // set.
    if (!QelCryptFile::WriteWholeFile(parser.value(outOption), QelInstallation::ResourceFilePassword(),
                                      QelObjFileWriter::MicrophoneText(), &error))
      return Fail(error);
    out << "wrote " << parser.value(outOption) << '\n';
    return 0;
  }
  if (command == QLatin1String("pol3d")) {
    // Without --model the value is an empty string, which goes through the same lookup; a null
    // result ends the command before anything is written.
    const QelProductModel* model = definition.Model(parser.value(modelOption));
    if (!model || !parser.isSet(outOption))
      return Fail(QStringLiteral("pol3d needs --model with a known model name and --out"));
    // An empty password means unenciphered output, the same convention that --plain uses in
    // generate.
    QelSpeakerDataGenerator generator(definition, QByteArray());
    QElapsedTimer timer;
    // Started after the definition is loaded, so the printed time covers the directivity file
    // alone.
    timer.start();
    if (!generator.WriteDirectivity(*model, parser.value(outOption), nullptr, &error))
      return Fail(error);
    out << "wrote " << parser.value(outOption) << " in " << timer.elapsed() << " ms\n";
    return 0;
  }
  if (command == QLatin1String("generate")) {
    if (!parser.isSet(outOption))
      return Fail(QStringLiteral("generate needs --out"));
    const QString folder = parser.value(outOption);
    QelSpeakerDataGenerator generator(definition, parser.isSet(plainOption) ? QByteArray() : QelInstallation::FilePassword());
    QelSpeakerDataGenerator::Report report;
    // The catalogue is written only once Generate has succeeded; either failure leaves its reason
    // in error.
    if (!generator.Generate(folder, true, QelSpeakerDataGenerator::Directivity::All, true, &report, &error) ||
        !generator.WriteCatalog(folder, QDir(folder).filePath(QStringLiteral("catalog.json")), &error))
      return Fail(error);
    out << "wrote " << report.written << " files and catalog.json into " << folder << '\n';
    return 0;
  }
  // Must stand before the plain install test below: both match the word "install", and the other
  // order would ignore --catalogue.
  if (command == QLatin1String("install") && parser.isSet(catalogueOption)) {
    const QString root = parser.isSet(outOption) ? parser.value(outOption)
                                                 : QelSpeakerDataSyncService::DefaultCatalogueFolder();
    QStringList models;
    for (const QelProductCatalogFamily& family : definition.catalogFamilies)
      models += family.models;
    // Every name is checked before the staging folder is touched, so one misspelt --model ends the
    // run with nothing written.
    const QStringList chosen = parser.values(modelOption);
    for (const QString& name : chosen)
      if (!models.contains(name))
        return Fail(QStringLiteral("%1 is no model of the catalogue").arg(name));
    // From here models is the list to compute, while chosen still tells a partial run from a full
    // one for PublishCatalogue.
    if (!chosen.isEmpty())
      models = chosen;
    QelSpeakerDataGenerator generator(definition, QelInstallation::FilePassword());
    const QString staging = QDir(root).filePath(QStringLiteral(".staging"));
    // Clears what an earlier run left behind, because the error returns below do not remove the
    // folder. Stale files would otherwise mix with the new set.
    QDir(staging).removeRecursively();
    // Directivity is left out here because the loop below writes it for the selected models only,
    // at a few seconds each.
    if (!generator.Generate(staging, true, QelSpeakerDataGenerator::Directivity::None, true, nullptr, &error))
      return Fail(error);
    for (const QString& name : models) {
      const QelProductModel* model = definition.Model(name);
      // A name without a model stops at the first test and leaves error empty, which is why the
      // message below has a fallback.
      if (!model || !generator.WriteDirectivity(*model, QDir(staging).filePath(model->FilePrefix() + ".pol3d"), nullptr,
                                                &error))
        return Fail(error.isEmpty() ? QStringLiteral("no directivity for %1").arg(name) : error);
      out << "directivity of " << name << '\n';
      // Shows progress after each slow file instead of holding it in the stream's buffer until the
      // end.
      out.flush();
    }
    // A null list stands for the whole catalogue, a given one for just those models. The result is
    // kept in a variable so that staging is removed on success and failure alike.
    const bool published = generator.PublishCatalogue(staging, root, chosen.isEmpty() ? nullptr : &chosen, &error);
    QDir(staging).removeRecursively();
    if (!published)
      return Fail(error);
    out << "Speaker catalogue: " << models.size() << " models in " << root << '\n';
    return 0;
  }
  if (command == QLatin1String("install")) {
    const QString folder = parser.isSet(speakerDataOption) ? parser.value(speakerDataOption)
                                                           : QelUISettings::GetInstance()->getAppSpeakerDataDir();
    QelSpeakerDataGenerator generator(definition, QelInstallation::FilePassword());
    const auto directivity = parser.isSet(allOption) ? QelSpeakerDataGenerator::Directivity::All
                                                     : QelSpeakerDataGenerator::Directivity::Defaults;
    // Files of another password that the install leaves in place (not its own, without
    // --replace) would read as corrupted in the program: said, and nothing is written. Its
    // own files of another password are rewritten.
    QStringList unopened = generator.UnopenedData(folder);
    // Takes the same folder, directivity and --replace setting as Install below, so that the check
    // and the writing refer to the same files.
    const QStringList rewritten = generator.Pending(folder, directivity, parser.isSet(replaceOption));
    // Leaves only files that would stay unreadable. With a.phy and b.obj unopened and a.phy
    // pending, b.obj remains and the install is refused.
    unopened.erase(std::remove_if(unopened.begin(), unopened.end(),
                                  [&rewritten](const QString& name) { return rewritten.contains(name); }),
                   unopened.end());
    if (!unopened.isEmpty())
      return Fail(QelInstallation::FilePasswordMismatch(QelSpeakerDataGenerator::NameFiles(folder, unopened)) +
                  QStringLiteral(" (or --replace them)"));
    QelSpeakerDataGenerator::Report report;
    // --replace: files the stamp does not know are rewritten too (an
    // installation made before stamps existed).
    if (!generator.Install(folder, directivity, parser.isSet(replaceOption), &report, &error))
      return Fail(error);
    // Install counts each output once. Of ten files, seven current, one edited by hand and two
    // missing, it reports 2 written, 7 up to date and 1 left alone.
    out << "Speaker Data: " << report.written << " files written, " << report.kept << " up to date, "
        << report.foreign << " not from this installer left alone in " << folder << '\n';
    return 0;
  }
  // Reached when no block above matched. This ends with 1, unlike a malformed command line, which
  // ends with 2.
  return Fail(QStringLiteral("unknown command %1").arg(command));
}
