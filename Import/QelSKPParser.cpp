/*
 * Walks a SketchUp model depth first and passes each edge to the renderer as a line in model
 * space. ReadFile opens the library and the model, sends the layers, then starts the recursion in
 * GetGeometriesFromEntities, which combines placements on the way down. The layer of a line is not
 * passed with it but set beforehand as the renderer's current layer. The nesting counter is shared
 * by the whole recursion and reset for each file.
 */
#include "Import/QelSKPParser.h"

#include "Application/QelLogWriter.h"
#include "Import/QelSKPVTKRenderer.h"

#include <QDebug>

bool QelSKPParser::ReadFile(const QString &path)
{
    if (!sketchUp || !renderer)
        return false;
    sketchUp->Initialize();
    nesting = 0;
    nestingReported = false;
    QelSKPInterface::Ref model = 0;
    if (!sketchUp->CreateModelFromFile(path.toStdString(), model)) {
        qDebug() << "inside return";
        sketchUp->Terminate();
        return false;
    }
    // Layers come first because the renderer drops lines whose layer has no record yet.
    GetLayersFromModel(model);
    GetGeometriesFromModel(model);
    // Handles are valid only while the model is open, so it is released after the last read and
    // before the library is terminated.
    sketchUp->ReleaseModel(model);
    sketchUp->Terminate();
    return true;
}

void QelSKPParser::GetLayersFromModel(QelSKPInterface::Ref model)
{
    for (QelSKPInterface::Ref layer : sketchUp->GetLayers(model)) {
        const std::string name = GetLayerName(layer);
        const bool visible = sketchUp->GetLayerVisibility(layer);
        // Black unless the layer's material is a colour (plain or over a
        // texture) that can be read.
        int colour[3] = {0, 0, 0};
        QelSKPInterface::Ref material = 0;
        if (sketchUp->GetLayerMaterial(layer, material)) {
            const QelSKPInterface::MaterialType type = sketchUp->GetMaterialType(material);
            // Read into a separate array, so that a failed read which has written some values
            // still leaves the layer black.
            int rgb[3] = {0, 0, 0};
            if ((type == QelSKPInterface::COLOURED || type == QelSKPInterface::COLOURISED_TEXTURE)
                && sketchUp->GetMaterialColour(material, rgb)) {
                for (int i = 0; i < 3; ++i)
                    colour[i] = rgb[i];
            }
        }
        renderer->AddLayer(name, visible, colour);
    }
}

void QelSKPParser::GetGeometriesFromModel(QelSKPInterface::Ref model)
{
    // The top level starts from the identity placement, so its own edges keep their coordinates.
    GetGeometriesFromEntities(sketchUp->GetModelEntities(model), QelSKPTransform());
}

namespace {

// Deeper nesting than this is not a model's own (a definition that holds
// itself would never end): what lies below is left out.
const int MAX_NESTING = 64;

} // namespace

void QelSKPParser::GetGeometriesFromEntities(QelSKPInterface::Ref entities, const QelSKPTransform &placement)
{
    // The top level runs at nesting 0, so 64 levels including it are walked and the call at
    // nesting 64 returns. It returns before the increment, which keeps the counter balanced, and
    // the flag limits the log to one line per file.
    if (nesting >= MAX_NESTING) {
        if (!nestingReported)
            QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                                QStringLiteral("SketchUp model nested deeper than %1 levels: the "
                                                               "deeper entities are left out")
                                                    .arg(MAX_NESTING));
        nestingReported = true;
        return;
    }
    ++nesting;
    // A definition placed n times is walked n times, each with its own placement.
    for (QelSKPInterface::Ref instance : sketchUp->GetInstances(entities)) {
        const QelSKPTransform inner = sketchUp->GetInstanceTransform(instance);
        // The surrounding placement goes on the left, so a point is placed by the instance first.
        // If the instance moves by 10 in x and the surroundings scale by 2, x = 1 becomes 22; the
        // other order would give 12.
        GetGeometriesFromEntities(sketchUp->GetInstanceDefinitionEntities(instance),
                                  sketchUp->Multiply(placement, inner));
    }
    for (QelSKPInterface::Ref group : sketchUp->GetGroups(entities)) {
        const QelSKPInterface::Ref inside = sketchUp->GetGroupEntities(group);
        GetGeometriesFromEntities(inside, sketchUp->Multiply(placement, sketchUp->GetGroupTransform(group)));
    }
    for (QelSKPInterface::Ref face : sketchUp->GetFaces(entities)) {
        // The face's layer applies to its edges, whatever layer they have themselves. It is set
        // after the recursion above, which leaves the renderer on some nested layer.
        renderer->SetCurrentLayer(GetLayerName(sketchUp->GetFaceLayer(face)));
        for (QelSKPInterface::Ref edge : sketchUp->GetFaceEdges(face))
            GetVerticesFromEdges(edge, placement);
    }
    for (QelSKPInterface::Ref edge : sketchUp->GetStandaloneEdges(entities)) {
        renderer->SetCurrentLayer(GetLayerName(sketchUp->GetEdgeLayer(edge)));
        GetVerticesFromEdges(edge, placement);
    }
    // Undoes the increment, so that sibling instances and groups start at the same depth.
    --nesting;
}

std::string QelSKPParser::GetLayerName(QelSKPInterface::Ref layer)
{
    return sketchUp->GetLayerName(layer);
}

void QelSKPParser::GetVerticesFromEdges(QelSKPInterface::Ref edge, const QelSKPTransform &placement)
{
    // Both ends are placed but still in inches; the renderer does the scaling.
    AddLine(sketchUp->Transform(placement, sketchUp->GetEdgeStart(edge)),
            sketchUp->Transform(placement, sketchUp->GetEdgeEnd(edge)));
}

void QelSKPParser::AddLine(const QelSKPPoint &start, const QelSKPPoint &end)
{
    const double a[3] = {start.x, start.y, start.z};
    const double b[3] = {end.x, end.y, end.z};
    renderer->AddLine(a, b);
}
