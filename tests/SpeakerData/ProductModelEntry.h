// Test helper: the catalogue entry of the product line's first default model,
// with the ".obj" and ".phy" files the data generator writes for it, so that a
// test can watch that model being installed and reloaded.
#pragma once

#include "Application/QelInstallation.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include "CatalogueBytes.h"

#include <QDir>

// Generates into the folder; an entry without files (and the reason) when
// that fails. The entry's name is the model's display name.
inline CatalogueEntry productModelEntry(const QString &folder, QString *error)
{
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    QelSpeakerDataGenerator generator(definition, QelInstallation::FilePassword());
    CatalogueEntry entry;
    if (!generator.Generate(folder, false, QelSpeakerDataGenerator::Directivity::None, true, nullptr, error))
        return entry;
    entry.prefix = definition.defaultModels.value(0);
    entry.name = QelProductNames().filePrefixMap.value(entry.prefix);
    if (entry.prefix.isEmpty() || entry.name.isEmpty()) {
        *error = QStringLiteral("no default model with a display name");
        return entry;
    }
    for (const QString &ext : {QStringLiteral(".obj"), QStringLiteral(".phy")}) {
        const QByteArray bytes = readFile(QDir(folder).filePath(entry.prefix + ext));
        if (bytes.isEmpty()) {
            *error = QStringLiteral("the generator wrote no ") + entry.prefix + ext;
            return CatalogueEntry();
        }
        entry.files.insert(ext, bytes);
    }
    return entry;
}
