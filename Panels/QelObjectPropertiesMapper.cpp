#include "Panels/QelObjectPropertiesMapper.h"

QelObjectPropertiesMapper *QelObjectPropertiesMapper::sharedInstance = nullptr;

QelObjectPropertiesMapper *QelObjectPropertiesMapper::GetSharedInstance()
{
    if (!sharedInstance)
        sharedInstance = new QelObjectPropertiesMapper;
    return sharedInstance;
}

void QelObjectPropertiesMapper::DeleteSharedInstance()
{
    QelObjectPropertiesMapper *instance = sharedInstance;
    sharedInstance = nullptr;
    delete instance;
}

void QelObjectPropertiesMapper::onUndoRedoGeometryTableRefresh(QString objectName)
{
    emit onUndoRedoGeometryRefresh(objectName);
}

void QelObjectPropertiesMapper::ToggleObjectsInInventory(QString layerName)
{
    emit toggleObjectsInInventory(layerName);
}
