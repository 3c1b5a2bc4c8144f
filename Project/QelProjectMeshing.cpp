// The project's share of the listening-surface mesh bookkeeping.
#include "Project/QelProject.h"

#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"

#include <QFile>
#include <QThread>

int QelProject::DeleteMeshFiles(QelObject *object, bool keepListeningFaces)
{
    if (!object)
        return 0;
    auto meshFile = [object](int index) {
        return object->GetMeshPath() + object->GetObjectGUID() + QLatin1Char('_') + QString::number(index)
               + QStringLiteral(".vtk");
    };
    int index = 0;
    // A curved free drawing is meshed per triangle, everything else per face.
    // The counts are read again at each step: they may change meanwhile.
    if (object->GetPrimitiveType() == QEL_FREE_DRAW && !object->IsPlanarSurface()) {
        for (; index < object->GetNoOfTriangles(); ++index) {
            if (!object->GetMeshPath().isEmpty() && QFile::exists(meshFile(index)))
                QFile::remove(meshFile(index));
        }
        return index;
    }
    for (; index < object->GetNumberOfFaces(); ++index) {
        if (object->GetMeshPath().isEmpty() || !QFile::exists(meshFile(index)))
            continue;
        if (!keepListeningFaces || object->GetFacePredictionState(index) == 0)
            QFile::remove(meshFile(index));
    }
    return index;
}

void QelProject::StopMeshing(QelObject *object)
{
    if (!object)
        return;
    if (object->getBeingMeshed()) {
        // The mesh worker abandons an object marked deleted and then clears
        // the flag.
        object->setIsDeleted(true);
        while (object->getBeingMeshed())
            QThread::msleep(2);
    }
    DeleteMeshFiles(object, false);
}

void QelProject::RemoveObjectsFromMeshList(QelLayer *layer)
{
    if (!layer)
        return;
    for (QelObject *object : layer->GetObjectList()) {
        if (object && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT && object->ContainsPrediction())
            StopMeshing(object);
    }
}
