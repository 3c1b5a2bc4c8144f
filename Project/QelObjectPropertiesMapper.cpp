#include "Project/QelObjectPropertiesMapper.h"

#include "Application/QelLogWriter.h"

#include <QCoreApplication>
#include <QThread>

QelObjectPropertiesMapper *QelObjectPropertiesMapper::sharedInstance = nullptr;

// Receivers act on widgets at once; a queued emission from a worker would act
// on a state the worker already left behind, so it is refused outright.
#define QEL_HUB_ON_OWN_THREAD() OnOwnThread(Q_FUNC_INFO, __FILE__, __LINE__)

QelObjectPropertiesMapper *QelObjectPropertiesMapper::GetSharedInstance()
{
    if (!sharedInstance) {
        sharedInstance = new QelObjectPropertiesMapper;
        // Made by a stray first call off the GUI thread, it still belongs there.
        if (QCoreApplication::instance())
            sharedInstance->moveToThread(QCoreApplication::instance()->thread());
    }
    return sharedInstance;
}

void QelObjectPropertiesMapper::DeleteSharedInstance()
{
    QelObjectPropertiesMapper *instance = sharedInstance;
    sharedInstance = nullptr;
    delete instance;
}

bool QelObjectPropertiesMapper::OnOwnThread(const char *operation, const char *file, int line) const
{
    const QThread *gui = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : thread();
    if (QThread::currentThread() == gui)
        return true;
    const QString message = QStringLiteral("Programming error: %1 called off the GUI thread (%2:%3); nothing emitted")
                                .arg(QLatin1String(operation), QLatin1String(file))
                                .arg(line);
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, message);
    qWarning("%s", qPrintable(message));
    return false;
}

void QelObjectPropertiesMapper::UpdatePropertiesOnUI(QelPrimitiveProperties *properties, bool const &flag)
{
    if (!properties || !QEL_HUB_ON_OWN_THREAD())
        return;
    emit objectPropertiesUpdated(properties, flag);
    emit disableModifierButton();
}

void QelObjectPropertiesMapper::UpdatePropertiesOnObjectSettings(bool const &flag)
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit updateObjectSettings(flag);
}

void QelObjectPropertiesMapper::UpdateFreeDrawPointsInUI(vtkPoints *points, bool editing)
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit updateFreeDrawPoints(points, editing);
}

void QelObjectPropertiesMapper::UpdateMultiLevelPointsInUI()
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit UpdateMultiLevelPoints();
}

void QelObjectPropertiesMapper::UpdatePredictionAndThroughCheckBoxesInUI(QelObject *object, bool checked)
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit updatePredictionAndThroughCheckBoxesInUI(object, checked);
}

void QelObjectPropertiesMapper::ClearLoudSpeakerArray()
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit clearLoudSpeakerArray();
}

void QelObjectPropertiesMapper::HidePropertiesWidgetUI()
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit hidePropertiesWidgetUI();
}

void QelObjectPropertiesMapper::LSInsertedInHiddenLayer(QString name, QString type, bool layerVisible,
                                                        QEL_INVENTORY_TYPE kind)
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit LSInserted(name, type, layerVisible, kind);
}

void QelObjectPropertiesMapper::MicInserted(QString name, bool layerVisible, QEL_INVENTORY_TYPE kind)
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit micInserted(name, layerVisible, kind);
}

void QelObjectPropertiesMapper::AddObjectToMeshList(QelObject *object)
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit addObjToMeshList(object);
}

void QelObjectPropertiesMapper::RemoveObjectFromMeshList(QelObject *object)
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit removeObjFromMeshList(object);
}

void QelObjectPropertiesMapper::ClearMeasurementViewTrace()
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit ClearMVTrace();
}

void QelObjectPropertiesMapper::InsertKOLProcessor(QString type, QString name)
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit insertKOLProcessor(type.trimmed(), name.trimmed());
}

void QelObjectPropertiesMapper::ShowAdvancedProperites()
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit showAdvancedProp();
}

void QelObjectPropertiesMapper::RemoveKmicrophone(QString name)
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit removeKmicFromInventory(name);
}

void QelObjectPropertiesMapper::ToggleRotateScaleBtn(bool rotateEnabled, bool scaleEnabled)
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit ToggleRotateScaleBtnSignal(rotateEnabled, scaleEnabled);
}

void QelObjectPropertiesMapper::onUndoRedoGeometryTableRefresh(QString objectName)
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit onUndoRedoGeometryRefresh(objectName);
}

void QelObjectPropertiesMapper::ToggleObjectsInInventory(QString layerName)
{
    if (QEL_HUB_ON_OWN_THREAD())
        emit toggleObjectsInInventory(layerName);
}
