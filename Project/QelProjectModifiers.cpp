// The modelling commands started from the main window's modifier buttons,
// the modifier the views finish a boolean with, layer locking by name, typed
// properties applied to the picked object, the current extrude and offset
// settings, and the check for objects outside the user venue box.
#include "Project/QelProject.h"

#include "Application/QelLogWriter.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelModifier.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelOffsetModifierProperties.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"

#include <vtkActor.h>

void QelProject::setModifierTool(QelModifier *tool)
{
    if (tool == modifierTool)
        return;
    // The project owns the modifier it keeps: the one held before goes.
    delete modifierTool;
    modifierTool = tool;
}

int QelProject::ApplyModifiers(const QEL_MODIFIERS &modifiers)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                        QStringLiteral("Apply modifier action... Method QelProject::ApplyModifiers Start"));
    int result = -1;
    switch (modifiers) {
    case QEL_MODIFIERS_UNION:
    case QEL_MODIFIERS_INTERSECTION:
    case QEL_MODIFIERS_SUBTRACTION:
        // Kept for the views, which finish a subtraction on the next pick
        // and then release it through the project.
        setModifierTool(new QelModifier);
        result = modifierTool->PerformBooleanOperation(this, modifiers);
        break;
    case QEL_MODIFIERS_EXTRUSION: {
        QelModifier modifier;
        result = modifier.PerformExtrudeOperation(this);
        break;
    }
    case QEL_MODIFIERS_OFFSET: {
        QelModifier modifier;
        result = modifier.PerformOffsetOperation(this);
        break;
    }
    }
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Method QelProject::ApplyModifiers End"));
    return result;
}

void QelProject::LockActors(const std::string &layerName, const bool &lock)
{
    if (!layerManager)
        return;
    if (QelLayer *layer = layerManager->GetLayerWithName(layerName))
        layer->Lock(lock);
}

void QelProject::SetPropertiesToPickedObjects(QelPrimitiveProperties *properties)
{
    if (!properties)
        return;
    // Whatever the selection, the next inserted primitive takes these.
    QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties = properties;
    if (pickedIdList.size() != 1 || !layerManager)
        return;
    const QString id = pickedIdList.first();
    QelObject *object = layerManager->GetObjectWithId(id);
    if (!object)
        return;
    if (QelViewRequests::Exist())
        QelViewRequests::Views()->Render(false, false, false);
    RecordObjectTransformBegin(id, false);
    object->SetPrimitiveProperties(properties);
    object->ApplyPrimitiveProperties(false, false);
    RecordObjectTransformEnd(id, false, true, true, true, false);
}

void QelProject::SetExtrudePropsToPickedObjects(const QelExtrudeModifierProperties *properties)
{
    if (properties)
        extrudeModifierProps->DeepCopy(properties);
}

void QelProject::SetOffsetPropsToPickedObjects(const QelOffsetModifierProperties *properties)
{
    if (properties)
        offsetModifierProps->DeepCopy(properties);
}

bool QelProject::IsObjFallsBeyondGridLimit() const
{
    if (!layerManager)
        return false;
    const QelVenueLimiter *limiter = QelVenueLimiter::GetLimiterInstance();
    for (QelLayer *layer : layerManager->GetLayerList()) {
        if (!layer)
            continue;
        for (QelObject *object : layer->GetObjectList()) {
            if (!object || object->IsGrouped())
                continue;
            const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
            if (kind == QEL_DXF_MODEL || kind == QEL_SKP_MODEL)
                continue;
            vtkActor *actor = object->GetActor();
            if (!actor)
                continue;
            double bounds[6];
            actor->GetBounds(bounds);
            if (!limiter->IsValidBounds(bounds))
                return true;
        }
    }
    return false;
}
