#include "Project/QelProject.h"

#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelOffsetModifierProperties.h"
#include "Layers/QelLayerManager.h"
#include "Panels/QelObjectPropertiesMapper.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelInventoryRecorder.h"
#include "Undo/QelActionExecution.h"

#include <QUuid>

int QelProject::projectCount = 0;

QelProject::QelProject()
    : projectSettings(new QelProjectSettings),
      projectId(QUuid::createUuid().toString()),
      extrudeModifierProps(new QelExtrudeModifierProperties),
      offsetModifierProps(new QelOffsetModifierProperties)
{
    ++projectCount;
    layerManager = new QelLayerManager(this);
    actionExecution = new QelActionExecution;
    actionExecution->SetProject(this);
    // A record applied in another project must not shape this one's primitives.
    QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties = nullptr;
    inventoryRecorder = new QelInventoryRecorder;
}

QelProject::~QelProject()
{
    // The recorded actions hold only copies, never the scene objects.
    delete actionExecution;
    actionExecution = nullptr;
    // First, while the project still stands: the layers delete every scene object.
    delete layerManager;
    layerManager = nullptr;
    delete projectSettings;
    delete extrudeModifierProps;
    delete offsetModifierProps;
    delete gridLimits;
    qDeleteAll(processors);
    delete inventoryRecorder;
    --projectCount;
}

void QelProject::setExtrudeModifierProps(const QelExtrudeModifierProperties *props)
{
    extrudeModifierProps->DeepCopy(props);
}

QString QelProject::GetStringWithTypeAndCount(QEL_OBJECT_TYPE kind, int count) const
{
    QString pattern;
    switch (kind) {
    case QEL_CUBOID: pattern = QStringLiteral("Cuboid %1"); break;
    case QEL_CYLINDER: pattern = QStringLiteral("Cylinder %1"); break;
    case QEL_RECTANGLE: pattern = QStringLiteral("Rectangle %1"); break;
    case QEL_HALF_OCTAGON: pattern = QStringLiteral("Half Octagon %1"); break;
    case QEL_TRAPEZOID: pattern = QStringLiteral("Trapezoid %1"); break;
    case QEL_ELLIPSE: pattern = QStringLiteral("Ellipse %1"); break;
    case QEL_MODIFIED_OBJECT: pattern = QStringLiteral("Modified %1"); break;
    case QEL_GROUPED_OBJECT:
    case QEL_GROUPED_SYSTEM_OBJECT: pattern = QStringLiteral("Grouped Object %1"); break;
    case QEL_SYSTEM_OBJECT: pattern = QStringLiteral("SystemObject %1"); break;
    case QEL_FREE_DRAW: pattern = QStringLiteral("Free draw %1"); break;
    default: return QString();
    }
    return pattern.arg(count);
}

int *QelProject::CounterForKind(QEL_OBJECT_TYPE kind)
{
    switch (kind) {
    case QEL_CUBOID: return &cuboidCount;
    case QEL_CYLINDER: return &cylinderCount;
    case QEL_RECTANGLE: return &rectangleCount;
    case QEL_HALF_OCTAGON: return &halfOctagonCount;
    case QEL_TRAPEZOID: return &trapezoidCount;
    case QEL_ELLIPSE: return &ellipseCount;
    case QEL_MODIFIED_OBJECT: return &modifiedCount;
    case QEL_GROUPED_OBJECT: return &groupedCount;
    case QEL_SYSTEM_OBJECT: return &systemObjectCount;
    case QEL_FREE_DRAW: return &freeDrawCount;
    case QEL_GROUPED_SYSTEM_OBJECT: return &groupedSystemCount;
    default: break;
    }
    if (static_cast<int>(kind) == 1)
        return &kind1Count;
    return nullptr;
}

int QelProject::GetNumberOfPrimitives(QEL_OBJECT_TYPE kind) const
{
    int *counter = const_cast<QelProject *>(this)->CounterForKind(kind);
    return counter ? *counter : 0;
}

QString QelProject::GetNameForObjectType(QEL_OBJECT_TYPE kind)
{
    auto it = objectNamesByType.find(kind);
    if (it == objectNamesByType.end()) {
        const QString name = GetStringWithTypeAndCount(kind, 1);
        objectNamesByType.insert(kind, QStringList{name});
        return name;
    }
    int *counter = (static_cast<int>(kind) == 1) ? nullptr : CounterForKind(kind);
    int number = counter ? *counter + 1 : 1;
    QString name = GetStringWithTypeAndCount(kind, number);
    while (it->contains(name))
        name = GetStringWithTypeAndCount(kind, ++number);
    it->append(name);
    return name;
}
