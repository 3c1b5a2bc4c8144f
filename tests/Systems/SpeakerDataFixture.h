// Product models by role, and models loaded into the speaker-data manager
// from small generated files in the development folder of the test's own
// HOME: a one-line physical-data file and a mesh box. Tests then set the
// fields they need on the loaded records.
#pragma once

#include "Application/QelUISettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>

inline const QelProductDefinition &def()
{
    return QelProductDefinition::BuiltIn();
}

// The model in row index of the role: tests name models by their role.
inline QString roleModel(const char *role, int index = 0)
{
    return def().ModelsWithRole(QLatin1String(role)).value(index);
}

inline LoudSpeakerData *PhysicalData(const QString &model)
{
    return QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model);
}

// Writes the physical-data file <prefix><hash>.phy for model, and the mesh
// file beside it when a box is given, then loads the model.
inline bool LoadSpeakerFiles(const QString &model, const char *prefix, const double *boxMin, const double *boxMax)
{
    const QString folder =
        QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("Development Speaker Data"));
    if (!QDir().mkpath(folder))
        return false;
    const QString base = QLatin1String(prefix) + QString::number(qHash(model));
    QFile phy(QDir(folder).filePath(base + QStringLiteral(".phy")));
    if (!phy.open(QIODevice::WriteOnly))
        return false;
    phy.write("Weight : 1\n");
    phy.close();
    if (boxMin && boxMax) {
        QFile obj(QDir(folder).filePath(base + QStringLiteral(".obj")));
        if (!obj.open(QIODevice::WriteOnly))
            return false;
        obj.write(QString::asprintf("v %g %g %g\nv %g %g %g\nv %g %g %g\nf 1 2 3\n", boxMin[0], boxMin[1], boxMin[2],
                                    boxMax[0], boxMax[1], boxMax[2], boxMin[0], boxMax[1], boxMax[2])
                      .toLatin1());
        obj.close();
    }
    QHash<QString, QString> request;
    request.insert(model, QStringLiteral("Development Speaker Data/") + base);
    QelSystemObjectManager::GetCurrentInstance()->ReadSpeakerData(request, true);
    return PhysicalData(model) != nullptr;
}

// Loads the model with a mesh spanning boxMin to boxMax (millimetres; a unit
// box when not given).
inline bool LoadModel(const QString &model, const double *boxMin = nullptr, const double *boxMax = nullptr)
{
    static const double unitMin[3] = {0.0, 0.0, 0.0}, unitMax[3] = {1.0, 1.0, 1.0};
    if (!boxMin || !boxMax) {
        boxMin = unitMin;
        boxMax = unitMax;
    }
    return LoadSpeakerFiles(model, "geometry-case-", boxMin, boxMax);
}

// Loads only the physical data of model (no mesh file), with the points of
// the caller's choosing set afterwards.
inline bool LoadDataOnly(const QString &model)
{
    return LoadSpeakerFiles(model, "data-only-", nullptr, nullptr);
}
