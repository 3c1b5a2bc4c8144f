// Mirroring a multilevel visual aid by the values it is built from.
#include "Project/QelVisualAidMirror.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"

namespace {

int axisIndex(QEL_Mirror_Axis axis)
{
    return axis == QEL_MIRROR_Y ? 1 : axis == QEL_MIRROR_Z ? 2 : 0;
}

// The property record's position coordinate along an axis.
float coordinate(const QelPrimitiveProperties &p, int axis)
{
    return axis == 0 ? p.getX() : axis == 1 ? p.getY() : p.getZ();
}

void setCoordinate(QelPrimitiveProperties &p, int axis, float value)
{
    if (axis == 0)
        p.setX(value);
    else if (axis == 1)
        p.setY(value);
    else
        p.setZ(value);
}

} // namespace

QString QelVisualAidMirror::OutsideLimitsText()
{
    return QStringLiteral("Cannot perform Mirror Operation. Mirror Object is outside of Model View Axis Limits");
}

QString QelVisualAidMirror::NextName(const QelProject &project)
{
    int drawings = 0;
    if (project.layerManager) {
        for (const QelLayer *layer : project.layerManager->GetLayerList())
            for (const QelObject *object : layer->GetObjectList())
                drawings += object && object->GetPrimitiveType() == QEL_FREE_DRAW ? 1 : 0;
    }
    return QStringLiteral("Multilevel Visual Aid %1").arg(drawings + 1);
}

QelVisualAidMirror::Copy QelVisualAidMirror::Mirror(const QelProject &project, QelObject &aid, QEL_Mirror_Axis axis,
                                                    bool flip)
{
    Copy copy;
    QelPrimitiveProperties *properties = aid.GetPrimitiveProperties();
    if (!properties)
        return copy;
    const int along = axisIndex(axis);
    // Asked of the aid itself with the coordinate negated, then put back.
    const float kept = coordinate(*properties, along);
    setCoordinate(*properties, along, -kept);
    copy.valid = aid.ArePropertiesValid();
    setCoordinate(*properties, along, kept);
    if (!copy.valid)
        return copy;

    copy.name = NextName(project);
    copy.rotationZ = properties->getRotZ();
    copy.rotationX = properties->getRotX();
    if (flip) {
        if (axis == QEL_MIRROR_X)
            copy.rotationZ = 180.0 - copy.rotationZ;
        else if (axis == QEL_MIRROR_Y)
            copy.rotationZ = -copy.rotationZ;
        else
            copy.rotationX = 180.0 - copy.rotationX;
    }

    // The insert page takes lengths in the current distance unit; the aid
    // keeps them in metres.
    const double toShown =
        QelUnitManager::GetUnitFactor(2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    const double *reference = aid.GetReferencePoint(false);
    for (int k = 0; k < 3; ++k)
        copy.position[k] = reference[k] * toShown;
    copy.position[along] = -copy.position[along];
    const QList<double> levels = aid.getMLVAidPoints();
    for (int i = 0; i < levels.size(); ++i)
        copy.levels << (i % 3 == 1 ? levels.at(i) : levels.at(i) * toShown);
    return copy;
}
