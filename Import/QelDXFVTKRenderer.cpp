// The renderer's frame: layers and the colour rule, header variables, units,
// points, lines, faces, blocks and inserts, and its lifetime. Curves and
// polyline sequences have their own sources.
#include "Import/QelDXFVTKRenderer.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXFGeometry.h"

#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkTransform.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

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
    for (auto &block : blockMap) {
        for (auto &cut : block.second.cuts)
            cut.second->Delete();
    }
    blockMap.clear();
    for (auto &cut : openCuts) {
        if (cut.second)
            cut.second->Delete();
    }
    openCuts.clear();
    definedBlocks.clear();
    undefinedInsertCount = 0;
    for (auto &placed : insertGeometries) {
        if (placed.second)
            placed.second->Delete();
    }
    insertGeometries.clear();
    if (blockGeometry) {
        blockGeometry->Delete();
        blockGeometry = nullptr;
    }
    openBlock = BlockDefinition();
    for (vtkPolyData *data : individualList) {
        if (data)
            data->Delete();
    }
    individualList.clear();
    individualPieces.clear();
    layerSlots.clear();
    cachedLayerName = nullptr;
    cachedSlot = nullptr;
    for (SlotMemo &memo : slotMemos)
        memo = SlotMemo();
}

void QelDXFVTKRenderer::Clear()
{
    ReleaseAll();
    sequenceVertices->Reset();
    sequenceColours->Reset();
    sequenceBulges.clear();
    sequencePlanePoints.clear();
    faceIndices.clear();
    headerVariables.clear();
    closedFlag = inPolyline = inBlock = false;
    sequenceLayer.clear();
    sequenceFlat = false;
    currentBlockName.clear();
    insertClasses.clear();
    blockClasses.clear();
    openBlockScale = 1.0;
    drawingCut = false;
    skippedArcCount = 0;
    negativeRadiusCount = 0;
    drawnPoints = 0;
    straightPoints = 0;
    deepInsertCount = 0;
    oversizedInsertCount = 0;
    cutArrayCount = 0;
    arrayCopies = 0;
    expandedPoints = 0;
    drawnInserts = 0;
    refusal.clear();
}

void QelDXFVTKRenderer::CountLayer()
{
    if (layerMap.size() > kMaxLayers && refusal.isEmpty())
        refusal = QStringLiteral("the drawing has more than %1 layers; each layer is drawn by its own actors in every "
                                 "view, and a venue drawing needs far fewer")
                      .arg(kMaxLayers);
}

bool QelDXFVTKRenderer::AdmitPoints(long long count)
{
    if (count > kMaxDrawingPoints - drawnPoints) {
        if (refusal.isEmpty())
            refusal = QStringLiteral("the drawing's curves take more than %1 points when drawn, far more than a "
                                     "venue drawing needs; each point takes memory in every view")
                          .arg(kMaxDrawingPoints);
        return false;
    }
    drawnPoints += count;
    return true;
}

bool QelDXFVTKRenderer::AdmitStraightPoints(long long count)
{
    if (count > kMaxStraightPoints - straightPoints) {
        if (refusal.isEmpty())
            refusal = QStringLiteral("the drawing's lines, polylines, points and faces take more than %1 points when "
                                     "drawn, far more than a venue drawing needs; each point takes memory in every "
                                     "view")
                          .arg(kMaxStraightPoints);
        return false;
    }
    straightPoints += count;
    return true;
}

void QelDXFVTKRenderer::SqueezeGeometry()
{
    for (auto &layer : layerMap) {
        for (auto &entry : layer.second.entries) {
            QelDXFGeometry::Squeeze(entry.second);
            QelDXFGeometry::ToSinglePrecision(entry.second);
        }
    }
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

inline QelDXFVTKRenderer::LayerSlot *QelDXFVTKRenderer::FindSlot(const std::string &layer) const
{
    if (cachedSlot && layer == *cachedLayerName)
        return cachedSlot;
    // The layers met lately are found by their length and last letters
    // before the name is hashed: names that differ in one of their last two
    // letters (as numbered layers do) never share a place.
    const size_t n = layer.size();
    const size_t last = n == 0 ? 0 : size_t(static_cast<unsigned char>(layer[n - 1]));
    const size_t before = n < 2 ? 0 : size_t(static_cast<unsigned char>(layer[n - 2]));
    const size_t memoIndex = (((last & 15) << 4 | (before & 15)) ^ (n * 37 + (last >> 4) * 101 + (before >> 4) * 7)) % kSlotMemos;
    SlotMemo &memo = slotMemos[memoIndex];
    if (memo.name && *memo.name == layer) {
        cachedLayerName = memo.name;
        cachedSlot = memo.slot;
        return cachedSlot;
    }
    auto known = layerSlots.find(layer);
    if (known == layerSlots.end()) {
        auto found = layerMap.find(layer);
        if (found == layerMap.end())
            return nullptr;
        known = layerSlots.emplace(layer, LayerSlot()).first;
        known->second.record = &found->second;
    }
    // The map's own copy of the name: it stays where it is, as the slot does.
    cachedLayerName = &known->first;
    cachedSlot = &known->second;
    memo.name = cachedLayerName;
    memo.slot = cachedSlot;
    return cachedSlot;
}

float QelDXFVTKRenderer::LayerColour(const std::string &layer) const
{
    const LayerSlot *slot = FindSlot(layer);
    long long colour = slot ? slot->record->colourNumber : kMadeLayerColour;
    // A layer switched off keeps its colour for when it is switched on.
    if (colour < 0)
        colour = -colour;
    return colour < 1 ? 255.0f : static_cast<float>(colour);
}

float QelDXFVTKRenderer::EntityColour() const
{
    const int colour = currentColour;
    if (inBlock) {
        if (colour == 0)
            return QelDXFGeometry::kByBlockColour;
        // Layer "0" inside a block stands for the layer of each insert.
        if (colour == 256 && currentLayer == "0")
            return QelDXFGeometry::kByInsertLayerColour;
    }
    if (colour == 256)
        return LayerColour(currentLayer);
    return colour < 1 ? 255.0f : static_cast<float>(colour);
}

QelDXFLayerRecord *QelDXFVTKRenderer::DrawingLayer(const std::string &layer)
{
    if (LayerSlot *slot = FindSlot(layer))
        return slot->record;
    QelDXFLayerRecord record;
    record.on = true;
    record.colourNumber = kMadeLayerColour;
    layerMap.emplace(layer, std::move(record));
    CountLayer();
    return FindSlot(layer)->record;
}

namespace {

// The slot of an entry name among the renderer's kept entries; -1 for a name it does not keep.
int RendererEntrySlot(const char *name)
{
    static const char *const names[7] = {"POINT", "MID_POINT", "LINE", "ARCS", "POLYGON", "TRIANGLE", "QUAD"};
    int slot = -1;
    switch (name[0]) {
    case 'P':
        slot = name[1] == 'O' && name[2] == 'L' ? 4 : 0;
        break;
    case 'M':
        slot = 1;
        break;
    case 'L':
        slot = 2;
        break;
    case 'A':
        slot = 3;
        break;
    case 'T':
        slot = 5;
        break;
    case 'Q':
        slot = 6;
        break;
    default:
        break;
    }
    return slot >= 0 && std::strcmp(name, names[slot]) == 0 ? slot : -1;
}

} // namespace

vtkPolyData *QelDXFVTKRenderer::LayerEntry(const char *name, const std::string &layerName)
{
    DrawingLayer(layerName);
    LayerSlot *layer = cachedSlot;
    const int slot = RendererEntrySlot(name);
    if (slot >= 0 && layer->entries[slot])
        return layer->entries[slot];
    vtkPolyData *&entry = layer->record->entries[name];
    // Placed block inserts hold every kind of cell their blocks hold.
    if (!entry)
        entry = std::strcmp(name, "INSERT") == 0 ? QelDXFGeometry::NewBlockData()
                                                 : QelDXFGeometry::NewData(QelDXFGeometry::KindOfEntry(name));
    if (slot >= 0)
        layer->entries[slot] = entry;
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
    CountLayer();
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

double QelDXFVTKRenderer::GetModelUnitsPerMetre() const
{
    return QelUnitManager::GetUnitFactor(dxfUnits, QEL_UNIT_DXF);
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
    individualList.resize(individualPieces.size(), nullptr);
    std::vector<double> widened;
    for (size_t i = 0; i < individualPieces.size(); ++i) {
        const IndividualPiece &piece = individualPieces[i];
        if (individualList[i] || !piece.entry)
            continue;
        vtkPoints *points = piece.entry->GetPoints();
        vtkDataArray *colours = piece.entry->GetPointData()->GetScalars();
        if (!points || !colours)
            continue;
        const float colour = piece.pointCount > 0 ? float(colours->GetTuple1(vtkIdType(piece.firstPoint))) : 0.0f;
        // A read drawing's points may be held as floats (ToSinglePrecision).
        const double *first = nullptr;
        if (auto *doubles = vtkDoubleArray::FastDownCast(points->GetData())) {
            first = doubles->GetPointer(0) + 3 * vtkIdType(piece.firstPoint);
        } else {
            widened.resize(3 * size_t(piece.pointCount));
            for (std::uint32_t k = 0; k < piece.pointCount; ++k)
                points->GetPoint(vtkIdType(piece.firstPoint) + k, widened.data() + 3 * k);
            first = widened.data();
        }
        individualList[i] = QelDXFGeometry::NewSegments(reinterpret_cast<const double(*)[3]>(first),
                                                        size_t(piece.pointCount), colour);
    }
    return individualList;
}

void QelDXFVTKRenderer::setIndividualDXFList(const std::vector<vtkPolyData *> &list)
{
    getIndividualDXFList();
    for (vtkPolyData *data : individualList) {
        bool kept = !data;
        for (vtkPolyData *other : list)
            kept = kept || other == data;
        if (!kept)
            data->Delete();
    }
    individualList = list;
    // What was handed over is made already: no piece stands behind it.
    individualPieces.assign(list.size(), IndividualPiece());
}

void QelDXFVTKRenderer::AddIndividual(vtkPolyData *entry, long long first)
{
    IndividualPiece piece;
    const long long count = entry->GetNumberOfPoints() - first;
    // An entry past what 32 bits count holds no pieces of its own.
    if (first + count <= (long long)UINT32_MAX) {
        piece.entry = entry;
        piece.firstPoint = std::uint32_t(first);
        piece.pointCount = std::uint32_t(count);
    }
    individualPieces.push_back(piece);
}

void QelDXFVTKRenderer::AddPoint(const QelDXFPoint &point)
{
    if (inBlock && !drawingCut)
        return InEveryCut([&]() { AddPoint(point); });
    vtkPolyData *target = TargetFor("POINT");
    if (!target || !AdmitStraightPoints(1))
        return;
    const double f = conversionFactor;
    const double p[3] = {point.x * f, point.y * f, point.z * f};
    QelDXFGeometry::AddVertex(target, p, EntityColour());
}

void QelDXFVTKRenderer::AddLine(const QelDXFLine &line)
{
    if (inBlock && !drawingCut)
        return InEveryCut([&]() { AddLine(line); });
    const double f = conversionFactor;
    double start[3] = {line.startX * f, line.startY * f, line.startZ * f};
    double end[3] = {line.endX * f, line.endY * f, line.endZ * f};
    const float colour = EntityColour();
    // Its ends, and on a layer its snap point at the middle.
    if (!AdmitStraightPoints(inBlock ? 2 : 3))
        return;
    if (vtkPolyData *target = TargetFor("LINE")) {
        const vtkIdType first = target->GetNumberOfPoints();
        QelDXFGeometry::AddSegment(target, start, end, colour, colour);
        if (!inBlock) {
            // The mid point as CalculateMidPointOfLine makes it, in its colour, without a vector between.
            const double middle[3] = {double(float((start[0] + end[0]) / 2.0)), double(float((start[1] + end[1]) / 2.0)),
                                      double(float((start[2] + end[2]) / 2.0))};
            QelDXFGeometry::AddVertex(LayerEntry("MID_POINT"), middle, colour);
            AddIndividual(target, first);
        }
    }
    QelDXFGeometry::Trace(QStringLiteral("Exiting AddLine"));
}

void QelDXFVTKRenderer::Add3dFace(const QelDXF3dFace &face)
{
    if (inBlock && !drawingCut)
        return InEveryCut([&]() { Add3dFace(face); });
    QelDXFGeometry::Trace(QStringLiteral("Quitting Add3DFace"));
    if (!AdmitStraightPoints(4))
        return;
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
    const double p[3] = {point.x(), point.y(), point.z()};
    QelDXFGeometry::AddVertex(entry, p, EntityColour());
}

void QelDXFVTKRenderer::CalculateMidPointOfLine(double *first, double *second)
{
    AddMidPoint(QVector3D(float((first[0] + second[0]) / 2.0), float((first[1] + second[1]) / 2.0),
                          float((first[2] + second[2]) / 2.0)));
}

namespace {

// A block name as DXF compares it: its letters in lower case.
std::string FoldedName(const std::string &name)
{
    std::string folded = name;
    for (char &c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return folded;
}

} // namespace

bool QelDXFVTKRenderer::BlockNameLess::operator()(const std::string &a, const std::string &b) const
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

int QelDXFVTKRenderer::GetUndefinedInsertCount() const
{
    long long count = undefinedInsertCount;
    for (const auto &block : blockMap) {
        for (const NestedInsert &nested : block.second.inserts)
            count += definedBlocks.count(nested.block) ? 0 : 1;
    }
    return int(std::min<long long>(count, INT_MAX));
}

int QelDXFVTKRenderer::ScaleClass(double scale)
{
    scale = std::fabs(scale);
    if (!(scale > 0.0))
        return kLeastScaleClass;
    if (!std::isfinite(scale))
        return kLargestScaleClass;
    // The next power of sqrt 2 at or above the scale; one that lies a
    // rounding above a power still falls in its class.
    const double exact = double(kScaleClassSteps) * std::log2(scale);
    return int(std::clamp(std::ceil(exact - 1e-6), double(kLeastScaleClass), double(kLargestScaleClass)));
}

double QelDXFVTKRenderer::ClassScale(int scaleClass)
{
    // A copy drawn smaller than its block is cut as the block is drawn.
    return scaleClass <= 0 ? 1.0 : std::exp2(double(scaleClass) / double(kScaleClassSteps));
}

namespace {

// The class along a chain: a container's class and its insert's own.
int ChainClass(int container, int insert)
{
    return std::clamp(container + insert, QelDXFVTKRenderer::kLeastScaleClass,
                      QelDXFVTKRenderer::kLargestScaleClass);
}

} // namespace

void QelDXFVTKRenderer::NoteInsertScale(const std::string &container, const std::string &block, double scale)
{
    if (std::isnan(scale))
        return;
    insertClasses[{FoldedName(container), FoldedName(block)}].insert(ScaleClass(scale));
}

void QelDXFVTKRenderer::SettleBlockScales()
{
    // Level by level down the chains from the inserts outside blocks (class
    // 0, scale 1): the classes that reach each block at that depth. A block
    // that inserts itself stops at the depth inserts are expanded to.
    std::unordered_map<std::string, std::set<int>> level{{std::string(), {0}}};
    blockClasses.clear();
    for (int depth = 0; depth <= kMaxBlockNesting && !level.empty(); ++depth) {
        std::unordered_map<std::string, std::set<int>> next;
        for (const auto &[pair, classes] : insertClasses) {
            auto reached = level.find(pair.first);
            if (reached == level.end())
                continue;
            std::set<int> &drawn = next[pair.second];
            for (int container : reached->second)
                for (int own : classes)
                    drawn.insert(ChainClass(container, own));
        }
        for (const auto &[block, classes] : next)
            blockClasses[block].insert(classes.begin(), classes.end());
        level = std::move(next);
    }
    insertClasses.clear();
}

size_t QelDXFVTKRenderer::GetBlockCutCount(const std::string &name) const
{
    auto found = blockMap.find(name);
    return found == blockMap.end() ? 0 : found->second.cuts.size();
}

vtkPolyData *QelDXFVTKRenderer::BlockDefinition::CutFor(int scaleClass) const
{
    for (const auto &cut : cuts) {
        if (cut.first >= scaleClass)
            return cut.second;
    }
    return cuts.empty() ? nullptr : cuts.back().second;
}

void QelDXFVTKRenderer::AddBlock(const QelDXFBlock &block)
{
    // An external reference names another drawing, which is not read: what
    // its definition holds is drawn where it stands. Every other block,
    // anonymous ones (dimensions, hatches) included, is a definition.
    const int externalReference = 4 | 8;
    definedBlocks.emplace(block.name, true);
    if (block.flags & externalReference)
        return;
    inBlock = true;
    currentBlockName = block.name;
    // Any definition still open is discarded.
    if (blockGeometry) {
        blockGeometry->Delete();
        blockGeometry = nullptr;
    }
    for (auto &cut : openCuts) {
        if (cut.second)
            cut.second->Delete();
    }
    openCuts.clear();
    // A cut for every class above scale 1 its inserts draw it at, and the
    // cut as drawn for the others (and for a block no insert reaches).
    std::set<int> cuts;
    auto found = blockClasses.find(FoldedName(block.name));
    if (found != blockClasses.end()) {
        for (int scaleClass : found->second)
            cuts.insert(std::max(0, scaleClass));
    }
    if (cuts.empty())
        cuts.insert(0);
    for (int scaleClass : cuts)
        openCuts.emplace_back(scaleClass, nullptr);
    openBlockScale = ClassScale(openCuts.front().first);
    openBlock = BlockDefinition();
    const double f = conversionFactor;
    openBlock.base[0] = block.baseX * f;
    openBlock.base[1] = block.baseY * f;
    openBlock.base[2] = block.baseZ * f;
}

void QelDXFVTKRenderer::CreateInsertPolyData()
{
    if (!blockGeometry)
        blockGeometry = QelDXFGeometry::NewBlockData();
}

void QelDXFVTKRenderer::EndBlock()
{
    // Geometry made outside a cut's drawing belongs to the lowest cut.
    if (blockGeometry) {
        if (!openCuts.empty() && !openCuts.front().second)
            openCuts.front().second = blockGeometry;
        else
            blockGeometry->Delete();
        blockGeometry = nullptr;
    }
    bool drawn = false;
    for (const auto &cut : openCuts)
        drawn = drawn || cut.second;
    // The first definition of a name is kept.
    if ((drawn || !openBlock.inserts.empty()) && !blockMap.count(currentBlockName)) {
        for (const auto &cut : openCuts) {
            if (cut.second)
                openBlock.cuts.push_back(cut);
        }
        openBlock.geometry = openBlock.cuts.empty() ? nullptr : openBlock.cuts.front().second;
        openBlock.insertColours = QelDXFGeometry::HoldsInsertColours(openBlock.geometry);
        blockMap.emplace(currentBlockName, std::move(openBlock));
    } else {
        for (const auto &cut : openCuts) {
            if (cut.second)
                cut.second->Delete();
        }
    }
    openCuts.clear();
    openBlockScale = 1.0;
    openBlock = BlockDefinition();
    inBlock = false;
}

vtkPolyData *QelDXFVTKRenderer::GetBlockGeometry(const std::string &name) const
{
    auto found = blockMap.find(name);
    return found == blockMap.end() ? nullptr : found->second.geometry;
}

bool QelDXFVTKRenderer::HasBlock(const std::string &name) const
{
    return blockMap.count(name) != 0;
}

void QelDXFVTKRenderer::ExpandInserts(vtkPolyData *target, const BlockDefinition &block,
                                      const QelDXFGeometry::Matrix &placement, float colour, float layerColour,
                                      int depth, int scaleClass)
{
    if (expansionCut)
        return;
    vtkPolyData *geometry = block.CutFor(std::max(0, scaleClass));
    const vtkIdType adding = geometry ? geometry->GetNumberOfPoints() : 0;
    if (++expansionSteps > kMaxInsertPoints || target->GetNumberOfPoints() + adding > kMaxInsertPoints ||
        expandedPoints + expansionSteps + target->GetNumberOfPoints() + adding > kMaxExpandedPoints) {
        expansionCut = true;
        return;
    }
    if (geometry)
        QelDXFGeometry::AppendPlaced(target, geometry, placement, colour, layerColour);
    for (const NestedInsert &nested : block.inserts) {
        auto found = blockMap.find(nested.block);
        if (found == blockMap.end())
            continue;
        // A block that inserts itself, directly or not, ends here too.
        if (depth + 1 > kMaxBlockNesting) {
            ++deepInsertCount;
            continue;
        }
        const BlockDefinition &inner = found->second;
        const QelDXFGeometry::Matrix moved = QelDXFGeometry::Multiply(
            QelDXFGeometry::Multiply(placement, nested.placement),
            QelDXFGeometry::Translation(-inner.base[0], -inner.base[1], -inner.base[2]));
        const auto decided = [&](float held) {
            if (held == QelDXFGeometry::kByBlockColour)
                return colour;
            return held == QelDXFGeometry::kByInsertLayerColour ? layerColour : held;
        };
        ExpandInserts(target, inner, moved, decided(nested.colour), decided(nested.layerColour), depth + 1,
                      ChainClass(scaleClass, nested.scaleClass));
        if (expansionCut)
            return;
    }
}

vtkPolyData *QelDXFVTKRenderer::InsertGeometry(const std::string &name, const BlockDefinition &block, int scaleClass,
                                               float colour, float layerColour)
{
    // The classes at or below scale 1 share the cut as drawn; only the
    // blocks that inserts below them take differ by the class itself.
    if (block.inserts.empty())
        scaleClass = std::max(0, scaleClass);
    if (!block.insertColours && block.inserts.empty())
        return block.CutFor(scaleClass);
    const auto key = std::make_tuple(name, scaleClass, colour, layerColour);
    auto found = insertGeometries.find(key);
    if (found != insertGeometries.end())
        return found->second;
    vtkPolyData *placed = QelDXFGeometry::NewBlockData();
    expansionSteps = 0;
    expansionCut = false;
    ExpandInserts(placed, block, QelDXFGeometry::Matrix(), colour, layerColour, 0, scaleClass);
    if (expansionCut)
        ++oversizedInsertCount;
    expandedPoints += expansionSteps + placed->GetNumberOfPoints();
    if (placed->GetNumberOfPoints() == 0) {
        placed->Delete();
        placed = nullptr;
    }
    insertGeometries.emplace(key, placed);
    return placed;
}

void QelDXFVTKRenderer::AddInsert(const QelDXFInsert &insert)
{
    const double f = conversionFactor;
    const QelDXFGeometry::Frame frame =
        QelDXFGeometry::FrameOf(insert.extrusionX, insert.extrusionY, insert.extrusionZ);
    const double scale[3] = {insert.scaleX, insert.scaleY, insert.scaleZ};
    // An array insert puts a copy in every column and row, spaced along the
    // insert's turned x and y axes; the copies past the first of all arrays
    // of the drawing together stop at kMaxArrayCopies.
    const long long columns = std::max(1, insert.columns), rows = std::max(1, insert.rows);
    long long copies = columns * rows;
    if (copies - 1 > kMaxArrayCopies - arrayCopies) {
        ++cutArrayCount;
        copies = 1 + kMaxArrayCopies - arrayCopies;
    }
    const double radians = insert.rotation * M_PI / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    const BlockDefinition *block = nullptr;
    vtkPolyData *geometry = nullptr;
    if (!inBlock) {
        auto found = blockMap.find(insert.blockName);
        if (found == blockMap.end()) {
            if (!definedBlocks.count(insert.blockName))
                ++undefinedInsertCount;
            return;
        }
        block = &found->second;
        // The cut of the insert's own scale class.
        const int scaleClass = ScaleClass(std::max({std::fabs(scale[0]), std::fabs(scale[1]), std::fabs(scale[2])}));
        geometry = InsertGeometry(found->first, *block, scaleClass, EntityColour(), LayerColour(currentLayer));
        if (!geometry)
            return;
    }
    arrayCopies += copies - 1;
    for (long long copy = 0; copy < copies; ++copy) {
        double position[3] = {insert.x * f, insert.y * f, insert.z * f};
        if (copy > 0) {
            const double dx = double(copy % columns) * insert.columnSpacing * f;
            const double dy = double(copy / columns) * insert.rowSpacing * f;
            position[0] += dx * c - dy * s;
            position[1] += dx * s + dy * c;
        }
        if (inBlock) {
            // Expanded by each insert of the definition being read.
            NestedInsert nested;
            nested.block = insert.blockName;
            nested.placement = QelDXFGeometry::Placement(frame, position, insert.rotation, scale);
            nested.colour = EntityColour();
            nested.layerColour =
                currentLayer == "0" ? QelDXFGeometry::kByInsertLayerColour : LayerColour(currentLayer);
            nested.scaleClass =
                ScaleClass(std::max({std::fabs(scale[0]), std::fabs(scale[1]), std::fabs(scale[2])}));
            openBlock.inserts.push_back(std::move(nested));
            continue;
        }
        // Past the limit the drawing is refused.
        if (++drawnInserts > kMaxInserts) {
            if (refusal.isEmpty())
                refusal = QStringLiteral("the drawing has more than %1 block inserts outside blocks, far more than a "
                                         "venue drawing has")
                              .arg(kMaxInserts);
            return;
        }
        // Past the first inserts, each is drawn into its layer's geometry,
        // placed: an actor per insert in every view would take tens of
        // kilobytes each, the placed points only what the block holds.
        if (drawnInserts > kMaxInsertActors) {
            const long long adding = geometry->GetNumberOfPoints();
            if (expandedPoints + adding > kMaxExpandedPoints) {
                if (refusal.isEmpty())
                    refusal = QStringLiteral("the drawing's block inserts expand to more than %1 points, far more "
                                             "than a venue drawing needs")
                                  .arg(kMaxExpandedPoints);
                return;
            }
            expandedPoints += adding;
            const QelDXFGeometry::Matrix placed = QelDXFGeometry::Multiply(
                QelDXFGeometry::Placement(frame, position, insert.rotation, scale),
                QelDXFGeometry::Translation(-block->base[0], -block->base[1], -block->base[2]));
            QelDXFGeometry::AppendPlaced(LayerEntry("INSERT"), geometry, placed, EntityColour(),
                                         LayerColour(currentLayer));
            continue;
        }
        vtkPolyDataMapper *mapper = vtkPolyDataMapper::New();
        mapper->SetInputData(geometry);
        QelActor *actor = QelActor::New();
        actor->SetMapper(mapper);
        mapper->Delete();
        const QelDXFLayerRecord *layer = CurrentLayer();
        actor->SetVisibility(layer->on);
        actor->SetScale(scale[0], scale[1], scale[2]);
        // The actor's matrix: the insert's frame, its point, its turn about the
        // frame's z axis and its scale, after the block's base point is taken away.
        if (!frame.identity) {
            vtkNew<vtkMatrix4x4> axes;
            for (int r = 0; r < 3; ++r) {
                axes->SetElement(r, 0, frame.ax[r]);
                axes->SetElement(r, 1, frame.ay[r]);
                axes->SetElement(r, 2, frame.az[r]);
            }
            vtkNew<vtkTransform> turn;
            turn->SetMatrix(axes);
            actor->SetOrientation(turn->GetOrientation());
        }
        actor->RotateZ(insert.rotation);
        if (block->base[0] != 0.0 || block->base[1] != 0.0 || block->base[2] != 0.0 || !frame.identity) {
            const double base[3] = {-block->base[0], -block->base[1], -block->base[2]};
            QelDXFGeometry::Apply(QelDXFGeometry::Placement(frame, position, insert.rotation, scale), base,
                                  position);
        }
        actor->SetPosition(position);
        insertActorMap[currentLayer].push_back(actor);
    }
}
