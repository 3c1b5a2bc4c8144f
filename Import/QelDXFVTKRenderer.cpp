// The renderer's frame: layers and the colour rule, header variables, units,
// points, lines, faces, blocks and inserts, and its lifetime. Curves and
// polyline sequences have their own sources.
#include "Import/QelDXFVTKRenderer.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXFGeometry.h"

#include <vtkFloatArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>

QelDXFVTKRenderer::QelDXFVTKRenderer(QelDXFLayerBlockList &list)
    : layerMap(list.layers), insertActorMap(list.insertActors)
{
    sequenceVertices = vtkPoints::New();
    sequenceColours = vtkFloatArray::New();
}

QelDXFVTKRenderer::~QelDXFVTKRenderer()
{
    ReleaseAll();
    sequenceVertices->Delete();
    sequenceColours->Delete();
}

void QelDXFVTKRenderer::ReleaseAll()
{
    for (auto &layer : layerMap) {
        for (auto &entry : layer.second.entries)
            entry.second->Delete();
        layer.second.entries.clear();
    }
    layerMap.clear();
    for (auto &actors : insertActorMap) {
        for (QelActor *actor : actors.second)
            actor->Delete();
    }
    insertActorMap.clear();
    for (auto &block : blockMap)
        block.second->Delete();
    blockMap.clear();
    if (blockGeometry) {
        blockGeometry->Delete();
        blockGeometry = nullptr;
    }
    for (vtkPolyData *data : individualList)
        data->Delete();
    individualList.clear();
}

void QelDXFVTKRenderer::Clear()
{
    ReleaseAll();
    sequenceVertices->Reset();
    sequenceColours->Reset();
    faceIndices.clear();
    headerVariables.clear();
    closedFlag = inPolyline = inBlock = false;
    currentBlockName.clear();
    skippedArcCount = 0;
}

void QelDXFVTKRenderer::SetCurrentAttributes(int colourNumber, int lineweight, const std::string &layerName)
{
    currentColour = colourNumber;
    currentLineweight = lineweight;
    currentLayer = layerName;
}

void QelDXFVTKRenderer::SetCurrentPlacement(const float direction[3], double elevationValue)
{
    for (int i = 0; i < 3; ++i)
        extrusion[i] = direction[i];
    elevation = elevationValue;
}

float QelDXFVTKRenderer::EntityColour() const
{
    int colour = currentColour;
    if (colour == 256) {
        auto found = layerMap.find(currentLayer);
        if (found == layerMap.end())
            colour = 255;
        else
            colour = found->second.colourNumber < 1 ? 255 : found->second.colourNumber;
    } else if (colour < 1) {
        colour = 255;
    }
    return static_cast<float>(colour);
}

QelDXFLayerRecord *QelDXFVTKRenderer::CurrentLayer()
{
    auto found = layerMap.find(currentLayer);
    return found == layerMap.end() ? nullptr : &found->second;
}

vtkPolyData *QelDXFVTKRenderer::LayerEntry(const char *name)
{
    QelDXFLayerRecord *layer = CurrentLayer();
    if (!layer)
        return nullptr;
    vtkPolyData *&entry = layer->entries[name];
    if (!entry)
        entry = QelDXFGeometry::NewData(QelDXFGeometry::KindOfEntry(name));
    return entry;
}

vtkPolyData *QelDXFVTKRenderer::TargetFor(const char *entryName)
{
    if (inBlock) {
        CreateInsertPolyData();
        return blockGeometry;
    }
    return LayerEntry(entryName);
}

void QelDXFVTKRenderer::AddLayer(const QelDXFLayerInfo &info)
{
    if (layerMap.count(info.name))
        return;
    QelDXFLayerRecord record;
    record.on = currentColour >= 0;
    record.colourNumber = currentColour;
    layerMap.emplace(info.name, std::move(record));
}

// Header variables: the first value of a name is kept.

void QelDXFVTKRenderer::SetVariableString(const std::string &name, const std::string &value, int)
{
    headerVariables.emplace(name, QVariant(QString::fromStdString(value)));
}

void QelDXFVTKRenderer::SetVariableVector(const std::string &name, double x, double y, double z, int)
{
    headerVariables.emplace(name, QVariant(QVariantList{x, y, z}));
}

void QelDXFVTKRenderer::SetVariableInt(const std::string &name, int value, int)
{
    if (name == "$INSUNITS")
        UpdateConversionFactor();
    headerVariables.emplace(name, QVariant(value));
}

void QelDXFVTKRenderer::SetVariableDouble(const std::string &name, double value, int)
{
    headerVariables.emplace(name, QVariant(value));
}

bool QelDXFVTKRenderer::GetVariableInt(const std::string &name, int &value) const
{
    auto found = headerVariables.find(name);
    if (found == headerVariables.end())
        return false;
    value = found->second.toInt();
    return true;
}

bool QelDXFVTKRenderer::GetVariableString(const std::string &name, std::string &value) const
{
    auto found = headerVariables.find(name);
    if (found == headerVariables.end())
        return false;
    value = found->second.toString().toStdString();
    return true;
}

bool QelDXFVTKRenderer::GetVariableDouble(const std::string &name, double &value) const
{
    auto found = headerVariables.find(name);
    if (found == headerVariables.end())
        return false;
    value = found->second.toDouble();
    return true;
}

bool QelDXFVTKRenderer::GetVariableVector(const std::string &name, double &x, double &y, double &z) const
{
    auto found = headerVariables.find(name);
    if (found == headerVariables.end())
        return false;
    // A name stored as something other than a point has no three components to give.
    const QVariantList list = found->second.toList();
    if (list.size() < 3)
        return false;
    x = list[0].toDouble();
    y = list[1].toDouble();
    z = list[2].toDouble();
    return true;
}

void QelDXFVTKRenderer::UpdateConversionFactor()
{
    conversionFactor =
        QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DXF), dxfUnits, QEL_UNIT_DXF);
}

void QelDXFVTKRenderer::SetConversionFactor(const double &factor)
{
    conversionFactor = factor;
}

void QelDXFVTKRenderer::SetDXFUnits(const int &units)
{
    dxfUnits = units;
    UpdateConversionFactor();
}

std::vector<vtkPolyData *> QelDXFVTKRenderer::getIndividualDXFList() const
{
    return individualList;
}

void QelDXFVTKRenderer::setIndividualDXFList(const std::vector<vtkPolyData *> &list)
{
    for (vtkPolyData *data : individualList) {
        bool kept = false;
        for (vtkPolyData *other : list)
            kept = kept || other == data;
        if (!kept)
            data->Delete();
    }
    individualList = list;
}

void QelDXFVTKRenderer::AddPoint(const QelDXFPoint &point)
{
    vtkPolyData *target = TargetFor("POINT");
    if (!target)
        return;
    const double f = conversionFactor;
    const double p[3] = {point.x * f, point.y * f, point.z * f};
    QelDXFGeometry::AddVertex(target, p, EntityColour());
}

void QelDXFVTKRenderer::AddLine(const QelDXFLine &line)
{
    const double f = conversionFactor;
    double start[3] = {line.startX * f, line.startY * f, line.startZ * f};
    double end[3] = {line.endX * f, line.endY * f, line.endZ * f};
    const float colour = EntityColour();
    if (vtkPolyData *target = TargetFor("LINE")) {
        QelDXFGeometry::AddSegment(target, start, end, colour, colour);
        if (!inBlock) {
            CalculateMidPointOfLine(start, end);
            const double ends[2][3] = {{start[0], start[1], start[2]}, {end[0], end[1], end[2]}};
            individualList.push_back(QelDXFGeometry::NewSegments(ends, 2, colour));
        }
    }
    QelDXFGeometry::Trace(QStringLiteral("Exiting AddLine"));
}

void QelDXFVTKRenderer::Add3dFace(const QelDXF3dFace &face)
{
    QelDXFGeometry::Trace(QStringLiteral("Quitting Add3DFace"));
    if (vtkPolyData *target = TargetFor("QUAD")) {
        const double f = conversionFactor;
        double corners[4][3];
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k)
                corners[i][k] = face.corner[i][k] * f;
        QelDXFGeometry::AddQuad(target, corners, EntityColour());
    }
    QelDXFGeometry::Trace(QStringLiteral("Exiting Add3DFace"));
}

void QelDXFVTKRenderer::AddMidPoint(QVector3D point)
{
    vtkPolyData *entry = LayerEntry("MID_POINT");
    if (!entry)
        return;
    const double p[3] = {point.x(), point.y(), point.z()};
    QelDXFGeometry::AddVertex(entry, p, EntityColour());
}

void QelDXFVTKRenderer::CalculateMidPointOfLine(double *first, double *second)
{
    AddMidPoint(QVector3D(float((first[0] + second[0]) / 2.0), float((first[1] + second[1]) / 2.0),
                          float((first[2] + second[2]) / 2.0)));
}

void QelDXFVTKRenderer::AddBlock(const QelDXFBlock &block)
{
    if (block.flags > 0)
        return;
    inBlock = true;
    currentBlockName = block.name;
    if (blockGeometry) {
        blockGeometry->Delete();
        blockGeometry = nullptr;
    }
}

void QelDXFVTKRenderer::CreateInsertPolyData()
{
    if (!blockGeometry)
        blockGeometry = QelDXFGeometry::NewBlockData();
}

void QelDXFVTKRenderer::EndBlock()
{
    if (blockGeometry) {
        if (blockMap.count(currentBlockName))
            blockGeometry->Delete();
        else
            blockMap.emplace(currentBlockName, blockGeometry);
        blockGeometry = nullptr;
    }
    inBlock = false;
}

vtkPolyData *QelDXFVTKRenderer::GetBlockGeometry(const std::string &name) const
{
    auto found = blockMap.find(name);
    return found == blockMap.end() ? nullptr : found->second;
}

void QelDXFVTKRenderer::AddInsert(const QelDXFInsert &insert)
{
    vtkPolyData *geometry = GetBlockGeometry(insert.blockName);
    if (!geometry)
        return;
    vtkPolyDataMapper *mapper = vtkPolyDataMapper::New();
    mapper->SetInputData(geometry);
    QelActor *actor = QelActor::New();
    actor->SetMapper(mapper);
    mapper->Delete();
    const QelDXFLayerRecord *layer = CurrentLayer();
    actor->SetVisibility(!layer || layer->on);
    actor->SetScale(insert.scaleX, insert.scaleY, insert.scaleZ);
    const double f = conversionFactor;
    actor->SetPosition(insert.x * f, insert.y * f, insert.z * f);
    actor->RotateZ(insert.rotation);
    insertActorMap[currentLayer].push_back(actor);
}
