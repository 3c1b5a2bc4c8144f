// The project's imported drawings: one DXF drawing and one SketchUp model as
// reference geometry, read from the project's copies in its working folder,
// with their units, extents flags, bounds and the DXF actors drawn one by one.
#include "Project/QelProject.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelViewRequests.h"
#include "Import/QelDXFModel.h"
#include "Import/QelSKPModel.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"

namespace {

// The drawing of the kind on the first layer, in layer order, that holds one.
template <class Drawing>
Drawing *FirstDrawing(const QelLayerManager *layers, QEL_OBJECT_TYPE kind)
{
    if (!layers)
        return nullptr;
    for (QelLayer *layer : layers->GetLayerList()) {
        QelObject *drawing = nullptr;
        if (kind == QEL_DXF_MODEL && layer->HasDXFModel())
            drawing = layer->GetDXFObject();
        else if (kind == QEL_SKP_MODEL && layer->HasSKPModel())
            drawing = layer->GetSKPObject();
        if (drawing)
            return dynamic_cast<Drawing *>(drawing);
    }
    return nullptr;
}

QelDXFModel *DXFDrawing(const QelLayerManager *layers) { return FirstDrawing<QelDXFModel>(layers, QEL_DXF_MODEL); }
QelSKPModel *SKPDrawing(const QelLayerManager *layers) { return FirstDrawing<QelSKPModel>(layers, QEL_SKP_MODEL); }

template <class Drawing>
void DrawingLimits(Drawing *drawing, bool &valid, double *bounds)
{
    if (drawing)
        valid = drawing->GetBounds(bounds);
}

template <class Drawing>
void DrawingProperties(Drawing *drawing, QelUnitType type, std::string &unit, bool &extents)
{
    unit = QelUnitManager::GetCurrentUnitAsString(type, true).toStdString();
    extents = drawing ? drawing->GetExtentsFlag() : false;
}

template <class Drawing>
void SetDrawingProperties(Drawing *drawing, QelUnitType type, const std::string &unit, bool extents)
{
    QelUnitManager::SetCurrentUnit(type, QString::fromStdString(unit));
    if (drawing)
        drawing->SetExtentsFlag(extents);
}

// The common start of both loads: the log line, the stored file name and the
// path of the project's copy. Empty when there is nothing to load: no name
// (the stored one is cleared), a name that is not a plain file name (refused,
// the stored one kept) or no layers.
QString DrawingPathToLoad(QelProject &project, const QString &fileName, const QString &kind, QString &storedName)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                        QStringLiteral("User opens the ") + kind + QStringLiteral(" model : ") + fileName);
    if (fileName.isEmpty()) {
        storedName.clear();
        return QString();
    }
    const QString path = project.DrawingFilePath(fileName);
    if (path.isEmpty())
        return QString();
    storedName = fileName;
    return project.layerManager ? path : QString();
}

} // namespace

bool QelProject::loadDXFModel(const QString &fileName, bool extents, const QString &layerName,
                              const QString &layerId, const std::function<void()> &beforePlacing)
{
    const QString path = DrawingPathToLoad(*this, fileName, QStringLiteral("DXF"), dxfFileName);
    // The drawing is read in metres and rescaled by its unit afterwards.
    const int metres = 2;
    if (path.isEmpty()
        || !layerManager->CreateObjectFromFile(path, metres, extents, !layerName.isEmpty(), layerId, layerName,
                                             beforePlacing))
        return false;
    // The project keeps the list's address; the drawing fills it on its first request.
    if (QelDXFModel *drawing = DXFDrawing(layerManager))
        dxfIndividualActorList = drawing->IndividualActorListAddress();
    return true;
}

bool QelProject::loadSKPModel(const QString &fileName, bool extents, const QString &layerName,
                              const QString &layerId, const std::function<void()> &beforePlacing)
{
    const QString path = DrawingPathToLoad(*this, fileName, QStringLiteral("SKP"), skpFileName);
    return !path.isEmpty()
           && layerManager->CreateSKPModelFromFile(path, extents, !layerName.isEmpty(), layerId, layerName,
                                                     beforePlacing);
}

bool QelProject::HasReferenceFile(std::string &layerName) const
{
    return layerManager && layerManager->HasReferenceVenueModel(layerName);
}

bool QelProject::HasSKPFile(std::string &layerName) const
{
    return layerManager && layerManager->HasReferenceSKPModel(layerName);
}

bool QelProject::IsUnsuportedEntityFoundInDXF() const
{
    const QelDXFModel *drawing = DXFDrawing(layerManager);
    return drawing && drawing->GetUnsupportedEntityPresent();
}

void QelProject::GetDXFModelLimits(bool &valid, double *bounds) const
{
    DrawingLimits(DXFDrawing(layerManager), valid, bounds);
}

void QelProject::GetSKPModelLimits(bool &valid, double *bounds) const
{
    DrawingLimits(SKPDrawing(layerManager), valid, bounds);
}

void QelProject::GetDXFProperties(std::string &unit, bool &extents) const
{
    DrawingProperties(DXFDrawing(layerManager), QEL_UNIT_DXF, unit, extents);
}

void QelProject::GetSKPProperties(std::string &unit, bool &extents) const
{
    DrawingProperties(SKPDrawing(layerManager), QEL_UNIT_SKP, unit, extents);
}

void QelProject::SetDXFProperties(const std::string &unit, bool extents)
{
    SetDrawingProperties(DXFDrawing(layerManager), QEL_UNIT_DXF, unit, extents);
}

void QelProject::SetSKPProperties(const std::string &unit, bool extents)
{
    SetDrawingProperties(SKPDrawing(layerManager), QEL_UNIT_SKP, unit, extents);
}

void QelProject::SetDXFExtentFlag(bool extents)
{
    if (QelDXFModel *drawing = DXFDrawing(layerManager))
        drawing->SetExtentsFlag(extents);
}

void QelProject::SetSKPExtentFlag(bool extents)
{
    if (QelSKPModel *drawing = SKPDrawing(layerManager))
        drawing->SetExtentsFlag(extents);
}

void QelProject::UpdateRenderdFlagForDXF(bool rendered)
{
    if (!layerManager)
        return;
    QelDXFModel *drawing = DXFDrawing(layerManager);
    if (drawing && !rendered)
        drawing->SetRendered(false);
    QelViewRequests::Views()->Refresh();
}
