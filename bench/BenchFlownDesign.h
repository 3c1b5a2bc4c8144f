// Benchmark helper: the parts of a large design that more than one benchmark
// builds: a box cabinet of the product line loaded from files of our own,
// and flown systems of it filed and inserted as the flown insert page does.
#pragma once

#include "BenchCabinetModel.h"

#include "Layers/QelLayer.h"
#include "Project/QelProject.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

// A cabinet of the product line, loaded from small files of our own: a box
// mesh and physical data with the points the flown chain reads.
inline QString BenchFlownCabinetModel()
{
    return QelProductDefinition::BuiltIn().ModelsWithRole(QStringLiteral("flownCabinetGroup8")).value(0);
}

inline bool LoadBenchBoxCabinet(const QString &model)
{
    QFile obj(QDir(BenchModelFolder()).filePath(QStringLiteral("bench-cabinet.obj")));
    if (!obj.open(QIODevice::WriteOnly))
        return false;
    // A 500 x 600 x 400 mm box, its front face at x 0.
    obj.write("v 0 -300 -200\nv 0 300 -200\nv 0 300 200\nv 0 -300 200\n"
              "v -500 -300 -200\nv -500 300 -200\nv -500 300 200\nv -500 -300 200\n"
              "f 1 2 3\nf 1 3 4\nf 5 7 6\nf 5 8 7\nf 1 5 6\nf 1 6 2\n"
              "f 4 3 7\nf 4 7 8\nf 1 4 8\nf 1 8 5\nf 2 6 7\nf 2 7 3\n");
    obj.close();
    const double fcb[3] = {0.0, 0.0, -200.0}, fct[3] = {0.0, 0.0, 200.0}, ddf[3] = {-40.0, 0.0, -200.0};
    return LoadBenchCabinet(model, QStringLiteral("bench-cabinet"), fcb, fct, ddf, 500.0) != nullptr;
}

// Flown system n of n % mostCabinets + 1 cabinets, filed as the flown insert
// page files it, hung in a row 3 m apart at 20 m; its cabinet count, or 0
// when the project refused it.
inline int AddBenchFlownSystem(QelProject *project, const QString &model, QelLayer *layer, int n, int mostCabinets)
{
    const int count = n % mostCabinets + 1;
    const QString name = QStringLiteral("Array %1").arg(n + 1);
    const double position[3] = {-15.0 + 3.0 * (n % 25), -40.0 + 10.0 * (n / 25), 20.0};
    QStringList models;
    QList<double> angles;
    QList<bool> centreLines;
    QList<QelSystemLoudSpeakerElement *> elements;
    for (int i = 0; i < count; ++i) {
        models << model;
        angles << -double(i % 5);
        centreLines << false;
        elements << new QelSystemLoudSpeakerElement(model, QStringLiteral("%1\u00B0").arg(i % 5), false, QString(),
                                                    QString());
    }
    auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Flown Loudspeaker System"), position[0],
                                                  position[1], position[2], 0.0, 0.0, 0.0, false, false,
                                                  QEL_FOS_STANDARD_5_1, QEL_PICKUP_POINTS_2);
    project->flownArrays.insert(name, new QelFlownLoudSpeakerArray(anchor, new QelFlownLoudSpeakerAnchor(true, 0.0,
                                                                                                        layer->GetGUID()),
                                                                   elements, {{model, count}}));
    const double rotation[3] = {0.0, 0.0, 0.0};
    if (!project->AddLoudSpeaker(position, rotation, models, angles, layer->GetLayerName(), true, name, false, centreLines, 0.0, 0.0,
                                 0.0, {}, false, 0, QEL_SPEAKER_FLOWN))
        return 0;
    return count;
}
