// Benchmark helper: a cabinet model of the product line loaded from files the
// benchmark writes into the development folder of its own HOME, with the
// points the flown chain reads.
#pragma once

#include "Application/QelUISettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>

// The folder the model files go into, made when missing.
inline QString BenchModelFolder()
{
    const QString folder =
        QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("Development Speaker Data"));
    QDir().mkpath(folder);
    return folder;
}

// Writes "<base>.phy" beside the mesh "<base>.obj" the caller wrote into
// BenchModelFolder(), loads model from them and gives it its front bottom,
// front top (also the first rotation point) and first rigging points and its
// depth, in millimetres; null when the model could not be loaded.
inline LoudSpeakerData *LoadBenchCabinet(const QString &model, const QString &base, const double *frontBottom,
                                         const double *frontTop, const double *rigging, double depth)
{
    QFile phy(QDir(BenchModelFolder()).filePath(base + QStringLiteral(".phy")));
    if (!phy.open(QIODevice::WriteOnly))
        return nullptr;
    phy.write("Weight : 1\n");
    phy.close();
    QHash<QString, QString> request;
    request.insert(model, QStringLiteral("Development Speaker Data/") + base);
    QelSystemObjectManager::GetCurrentInstance()->ReadSpeakerData(request, true);
    LoudSpeakerData *d = QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model);
    if (!d)
        return nullptr;
    // The start listed the model as missing (its installed files are not
    // there); now it has data, as after the catalogue's download, which
    // takes a reloaded model off that list. Left on it, every open of a
    // design of it warned of missing speaker types.
    QelSystemObjectManager::GetCurrentInstance()->missingModelList.removeAll(model);
    for (int i = 0; i < 3; ++i) {
        d->lrpFcb[i] = frontBottom[i];
        d->lrpFct[i] = frontTop[i];
        d->lrpFcRp1[i] = frontTop[i];
        d->lrpDdfRp1[i] = rigging[i];
    }
    d->depth = depth;
    return d;
}
