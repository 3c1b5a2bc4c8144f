// The register of the product line's model names: the display-name constants,
// and per instance the known-model list, the file-prefix map (lower-case file
// prefix to display name), the installed-file list and the model-path table,
// with the models of "catalog.json" merged in. Also the model lists that the
// insert pages and panels offer per array kind. Instances are short-lived: each
// user makes one for the operation at hand, on the thread that uses it. The
// built-in tables come from the product definition (Resources/ProductData).
#pragma once

#include <QHash>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QByteArray;
class QelSpeakerCatalogData;
struct QelProductModel;

class QelProductNames
{
public:
#include "SpeakerData/QelProductNameConstants.inc"

public:
    QelProductNames();
    ~QelProductNames();
    QelProductNames(const QelProductNames &) = delete;
    QelProductNames &operator=(const QelProductNames &) = delete;

    // Reads "catalog.json" of the application-data folder. The constructor
    // merges the catalogue into the tables; a catalogue of the same bytes as
    // the last one merged over the same built-in tables is not read again:
    // the tables (and the catalogue data) of that merge are taken, shared.
    void ReadSpeakerCatalogData();
    // Replaces the installed-file list by the base names of the model files
    // (".obj", any letter case) of the "Speaker Data" folder.
    void fileNamesFromFolder();
    // Fills the model-path table for the file base names and the folder
    // ("Speaker Data/" or "Development Speaker Data/") and returns a copy.
    QHash<QString, QString> GetProductName(QStringList &fileNames, QString folder);

    // Lists of the array kinds; three depend on the active project's workspace mode.
    static QStringList GetFlownLoudpeakerDefault();
    static QStringList GetGradientFlownSALoudpeakerDefault();
    static QStringList GetPointSourceLoudpeakerDefault();
    static QStringList GetNPointSourceLoudpeakerDefault();
    static QStringList GetGroundStackLoudpeakerDefault();
    static QStringList GetKolLoudspeakerDefault();
    static QStringList GetIndividualLoudpeakerDefault();
    // The single loudspeakers whose files are installed (run fileNamesFromFolder first).
    QStringList GetIndivividualLS();

    // The one rule for model files in a folder: regular files whose name ends in
    // ".obj" in any letter case, named by the text before that extension, in the
    // file system's order. An absent folder gives an empty list.
    static QStringList ModelFileBaseNames(const QString &folder);
    // The path every model without files of its own falls back to (the microphone).
    static const QString FALLBACK_PATH;

    // What a caller asks the file prefix of a catalogue-only model for.
    enum class CatalogueFiles {
        // To name installed files (the file-prefix table): every such model but
        // the rigging parts, which GetProductName finds by their files.
        Named,
        // To read the model's files: the models a default install writes (the
        // rigging parts and the models marked so).
        Read,
    };
    // The one rule for the file prefix of a model that only the catalogue names
    // (a model of the product definition without a built-in prefix): its
    // catalogue prefix, where the use takes the model; empty for a built-in
    // model, a name the definition does not hold (compared whole, in its letter
    // case) and a model the use leaves out. With installedIn (a folder), only
    // once the model's physical data (".phy") is there.
    static QString CatalogueFilePrefix(const QString &model, CatalogueFiles use, const QString &installedIn = QString());
    static QString CatalogueFilePrefix(const QelProductModel &model, CatalogueFiles use,
                                       const QString &installedIn = QString());

    QHash<QString, QString> productPathTable;
    QStringList knownModelList;
    QStringList installedFileList;
    QString fallbackPath;
    QMap<QString, QString> filePrefixMap;
    // The catalogue read (null without one); held by catalogHeld, and
    // shared with the merge it came from.
    QelSpeakerCatalogData *catalogData = nullptr;

private:
    void MergeCatalogue();
    // The tables of the last merge of these catalogue bytes over the tables
    // as they stand, taken; false where there is none to take.
    bool TakeMerged(const QByteArray &catalogue);
    void KeepMerged(const QByteArray &catalogue, const QMap<QString, QString> &prefixesBefore,
                    const QStringList &knownBefore);

    QSharedPointer<QelSpeakerCatalogData> catalogHeld;
};
