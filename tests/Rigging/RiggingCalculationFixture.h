// What the rigging-calculation tests share: box-shaped models loaded into the
// speaker-data manager from small generated files (a closed box mesh and a
// one-line physical-data file, then the points set on the loaded record), the
// product models the cases use, named by role, and one flown calculation with
// every output kept.
#pragma once

#include "Application/QelUISettings.h"
#include "Rigging/QelFlownRigRoles.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Rigging/QelRiggingCalculation.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QDir>
#include <QFile>
#include <QHash>

inline LoudSpeakerData *Data(const QString &model)
{
    return QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model);
}

inline void Set(double *p, double x, double y, double z)
{
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

// Loads the model with a closed box mesh from lo to hi (millimetres).
inline bool LoadBox(const QString &model, const QVector3D &lo, const QVector3D &hi)
{
    const QString folder =
        QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("Development Speaker Data"));
    if (!QDir().mkpath(folder))
        return false;
    const QString base = QStringLiteral("rig-case-%1").arg(qHash(model));
    QFile phy(QDir(folder).filePath(base + QStringLiteral(".phy")));
    if (!phy.open(QIODevice::WriteOnly))
        return false;
    phy.write("Weight : 1\n");
    phy.close();
    QFile obj(QDir(folder).filePath(base + QStringLiteral(".obj")));
    if (!obj.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (int k = 0; k < 8; ++k)
        text += QString::asprintf("v %g %g %g\n", (k & 1) ? hi.x() : lo.x(), (k & 2) ? hi.y() : lo.y(),
                                  (k & 4) ? hi.z() : lo.z());
    // Twelve triangles: two per face.
    const int faces[12][3] = {{1, 2, 4}, {1, 4, 3}, {5, 7, 8}, {5, 8, 6}, {1, 5, 6}, {1, 6, 2},
                              {3, 4, 8}, {3, 8, 7}, {1, 3, 7}, {1, 7, 5}, {2, 6, 8}, {2, 8, 4}};
    for (const auto &f : faces)
        text += QString::asprintf("f %d %d %d\n", f[0], f[1], f[2]);
    obj.write(text.toLatin1());
    obj.close();
    QHash<QString, QString> request;
    request.insert(model, QStringLiteral("Development Speaker Data/") + base);
    QelSystemObjectManager::GetCurrentInstance()->ReadSpeakerData(request, true);
    return Data(model) != nullptr;
}

// Every joining flag of the model's registry row as the case wants it.
inline void SetFlags(const QString &model, bool rearBottom = false, bool frontAttachment = false,
                     bool rearAttachment = false, bool oneRotationPoint = false, bool diffRotPoint = false)
{
    QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(model);
    if (!rig)
        return;
    rig->setIsRearBottomRigPoint(rearBottom);
    rig->setIsFrontAttachmentPoint(frontAttachment);
    rig->setIsRearAttachmentPoint(rearAttachment);
    rig->setIsOneRotationPoint(oneRotationPoint);
    rig->setDiffRotPoint(diffRotPoint);
}

// A cabinet model of the product line that no joining rule names.
inline QString PlainCabinet()
{
    const QelProductDefinition &def = QelProductDefinition::BuiltIn();
    for (const QelProductModel &m : def.models) {
        const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(m.name);
        if (!rig || rig->isGridModel() || rig->getFactorOfSafety() == nullptr)
            continue;
        bool named = false;
        for (const QelProductRoleRow &row : def.roles)
            named = named || row.model == m.name;
        if (!named)
            return m.name;
    }
    return QString();
}

// The cabinet of the cases: 400 mm deep, 600 mm wide, 200 mm high, its model
// origin 100 mm behind and 50 mm below its front top corner, so that element
// 0's outline origin and its model origin differ.
//   front top (100, 0, 50), rear top (-300, 0, 50), front bottom (100, 0, -150),
//   rear bottom (-300, 0, -150), centre of gravity (-50, 0, -50), 50 kg;
//   rotation points: front 1 at the front top corner, front 2 20 mm behind it,
//   rear at the rear top corner.
inline bool LoadCabinet(const QString &model)
{
    if (!LoadBox(model, QVector3D(-300, -300, -150), QVector3D(100, 300, 50)))
        return false;
    LoudSpeakerData *d = Data(model);
    Set(d->lrpFct, 100, 0, 50);
    Set(d->lrpRct, -300, 0, 50);
    Set(d->lrpFcb, 100, 0, -150);
    Set(d->lrpRcb, -300, 0, -150);
    Set(d->cog, -50, 0, -50);
    Set(d->lrpFcRp1, 100, 0, 50);
    Set(d->lrpFcRp2, 80, 0, 50);
    Set(d->lrpRcRp1, -300, 0, 50);
    d->depth = 400;
    d->weight = 50;
    d->ecMc100 = 1.25;
    d->ecMc115 = 1.0;
    d->ecMc230 = 0.5;
    return true;
}

// The frame: 400 mm deep, 600 mm wide, 50 mm high, pick-ups on its top edge.
//   front pick-up (0, -300, 50), rear pick-up (-400, -300, 50) (spacing 400),
//   the other side's (0, 300, 0) and (-400, 300, 0) as its bottom corners,
//   bottom points 1 (0, 0, 0) and 2 (-400, 0, 0), top points 1 (0, 0, 50) and
//   2 (-400, 0, 50), centre of gravity (-200, 0, 25), 20 kg.
inline bool LoadFrame(const QString &model)
{
    if (!LoadBox(model, QVector3D(-400, -300, 0), QVector3D(0, 300, 50)))
        return false;
    LoudSpeakerData *d = Data(model);
    Set(d->grpFlm, 0, -300, 50);
    Set(d->grpRlm, -400, -300, 50);
    Set(d->grpFrm, 0, 300, 0);
    Set(d->grpRrm, -400, 300, 0);
    Set(d->grpBAp1, 0, 0, 0);
    Set(d->grpBAp2, -400, 0, 0);
    Set(d->grpTAp1, 0, 0, 50);
    Set(d->grpTAp2, -400, 0, 50);
    Set(d->cog, -200, 0, 25);
    d->depth = 400;
    d->weight = 20;
    return true;
}

// One flown calculation with all its outputs.
struct Flown
{
    double weight = 0.0, span = 0.0, depth = 0.0, width = 0.0, x = 0.0, y = 0.0, z = 0.0, rear = 0.0, front = 0.0;
    double ec100 = 0.0, ec115 = 0.0, ec230 = 0.0;
    QList<double> weights, frontTension, frontCompression, rearTension, rearCompression, shear, angles;
    QList<QVector2D> cog, topLeft, topRight, bottomLeft, bottomRight, fos, fosOverall;
    QList<bool> facing, extendFromTop;
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    QelFactorOfSafetyResult result;

    Flown(const QStringList &models, const QStringList &splays, double roll = 0.0, double tilt = 0.0,
          QelFactorofSafetyStandard standard = QEL_FOS_STANDARD_7_1)
    {
        QelSystemLoudSpeakerAnchor anchor("Rig", "Flown Loudspeaker System", 1000, 2000, 3000, tilt, 30, roll, false,
                                          false, standard, QEL_PICKUP_POINTS_0);
        QList<QelSystemLoudSpeakerElement *> elements;
        for (int i = 0; i < models.size(); ++i)
            elements.append(new QelSystemLoudSpeakerElement(models.at(i), splays.value(i), false, "", ""));
        QelRiggingCalculation calc;
        calc.CalculateLoudspeakerProperties(&anchor, elements, weight, span, depth, width, x, y, z, rear, front,
                                            ec100, ec115, ec230, weights, frontTension, frontCompression,
                                            rearTension, rearCompression, shear, cog, topLeft, topRight,
                                            bottomLeft, bottomRight, facing, angles, QEL_PICKUP_POINTS_0, standard,
                                            relative, result, fos, fosOverall, extendFromTop);
        qDeleteAll(elements);
    }
};
