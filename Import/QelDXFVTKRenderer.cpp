// The renderer's frame: layers and the colour rule, header variables, units,
// points, lines, faces, and its lifetime. Blocks and inserts, curves and
// polyline sequences have their own sources.
#include "Import/QelDXFVTKRenderer.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXFGeometry.h"

#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

// Keeps references into the caller's list, not copies, and the destructor still walks and empties
// those maps, so the list must outlive the renderer.
QelDXFVTKRenderer::QelDXFVTKRenderer(QelDXFLayerBlockList &list)
    : layerMap(list.layers), insertActorMap(list.insertActors)
{
    // Made once and kept for the renderer's whole life: Clear only empties these two, and the
    // destructor releases them.
    sequenceVertices = vtkPoints::New();
    sequenceColours = vtkFloatArray::New();
}

QelDXFVTKRenderer::~QelDXFVTKRenderer()
{
    ReleaseAll();
    sequenceVertices->Delete();
    sequenceColours->Delete();
}

// Every container is emptied and every single pointer set to null after its objects are released,
// so a second call (Clear, then the destructor) finds nothing left to delete.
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
    // Only the cuts are released: a definition's geometry pointer is one of its cuts, and deleting
    // it as well would release it twice.
    for (auto &block : blockMap) {
        for (auto &cut : block.second.cuts)
            cut.second->Delete();
    }
    blockMap.clear();
    // Cuts of a definition that is still open have not reached blockMap and are released from
    // here. A cut is null while no geometry has been made for it.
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
    // InEveryCut hands this pointer back to openCuts and sets it to null when it ends, so between
    // entities it is not one of the cuts released above.
    if (blockGeometry) {
        blockGeometry->Delete();
        blockGeometry = nullptr;
    }
    openBlock = BlockDefinition();
    // Entries are null for pieces nobody has asked for yet.
    for (vtkPolyData *data : individualList) {
        if (data)
            data->Delete();
    }
    individualList.clear();
    individualPieces.clear();
    // The slots, the cached pair and the memos hold bare pointers into layerMap and into one
    // another. They must go together with the layers, or the next FindSlot could serve a released
    // record.
    layerSlots.clear();
    cachedLayerName = nullptr;
    cachedSlot = nullptr;
    for (SlotMemo &memo : slotMemos)
        memo = SlotMemo();
}

// Besides the units and the conversion factor, the last entity's attributes and placement stay
// too, until the reader sets new ones.
void QelDXFVTKRenderer::Clear()
{
    ReleaseAll();
    // Reset sets the count to zero but keeps the memory, which the next drawing's sequences use
    // again.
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

// Runs after the layer is in the map, so the layer numbered kMaxLayers still passes and the next
// one refuses the drawing. That layer is made all the same, which lets DrawingLayer return a
// record. The first reason found is kept.
void QelDXFVTKRenderer::CountLayer()
{
    if (layerMap.size() > kMaxLayers && refusal.isEmpty())
        refusal = QStringLiteral("the drawing has more than %1 layers; each layer is drawn by its own actors in every "
                                 "view, and a venue drawing needs far fewer")
                      .arg(kMaxLayers);
}

bool QelDXFVTKRenderer::AdmitPoints(long long count)
{
    // Comparing with the room left, instead of adding first, cannot overflow on a huge count. With
    // 15999990 points drawn, 10 more are admitted and 11 are not.
    if (count > kMaxDrawingPoints - drawnPoints) {
        if (refusal.isEmpty())
            refusal = QStringLiteral("the drawing's curves take more than %1 points when drawn, far more than a "
                                     "venue drawing needs; each point takes memory in every view")
                          .arg(kMaxDrawingPoints);
        // A refused count is not added, so a smaller one may still be admitted later; it is the
        // refusal text, once set, that marks the drawing.
        return false;
    }
    drawnPoints += count;
    return true;
}

// Counts apart from the curves' points but shares the refusal text, so whichever limit is passed
// first gives the reason.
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

// Works on the layers' entries only, not on block cuts. From here on an entry may hold its points
// as floats, which getIndividualDXFList allows for.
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

// Points, lines and 3D faces in this source do not read these values: their coordinates are only
// scaled.
void QelDXFVTKRenderer::SetCurrentPlacement(const float direction[3], double elevationValue)
{
    for (int i = 0; i < 3; ++i)
        extrusion[i] = direction[i];
    elevation = elevationValue;
}

// Tries the slot served last, then the memo table, then the hash map, and last the drawing's layer
// map. On success the cached pair names the layer asked for, which LayerEntry relies on; an
// unknown layer gives null and is not remembered, so it is found once it has been made.
inline QelDXFVTKRenderer::LayerSlot *QelDXFVTKRenderer::FindSlot(const std::string &layer) const
{
    if (cachedSlot && layer == *cachedLayerName)
        return cachedSlot;
    // The layers met lately are found by their length and last letters
    // before the name is hashed: names that differ in one of their last two
    // letters (as numbered layers do) never share a place.
    const size_t n = layer.size();
    // The casts keep bytes above 127 from turning negative, and the length checks let empty and
    // one-letter names through. "LAYER12" gives 33 ^ 583 = 614, place 102; "LAYER13" gives 49 ^
    // 583 = 630, place 118.
    const size_t last = n == 0 ? 0 : size_t(static_cast<unsigned char>(layer[n - 1]));
    const size_t before = n < 2 ? 0 : size_t(static_cast<unsigned char>(layer[n - 2]));
    const size_t memoIndex = (((last & 15) << 4 | (before & 15)) ^ (n * 37 + (last >> 4) * 101 + (before >> 4) * 7)) % kSlotMemos;
    SlotMemo &memo = slotMemos[memoIndex];
    // Different names can fall on one place, so the whole name is compared; on a miss the layer
    // found below takes the place over.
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
        // A std::map leaves its elements where they are as others are added, so the record's
        // address holds until layerMap is emptied.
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
    // An unknown layer gets the colour it would be made with, without being made here. The wider
    // type lets even the least int change sign without overflow.
    long long colour = slot ? slot->record->colourNumber : kMadeLayerColour;
    // A layer switched off keeps its colour for when it is switched on.
    if (colour < 0)
        colour = -colour;
    // A layer colour of -3 is drawn as 3, and 0 as 255.
    return colour < 1 ? 255.0f : static_cast<float>(colour);
}

float QelDXFVTKRenderer::EntityColour() const
{
    const int colour = currentColour;
    // The two marker colours stay in the block's geometry until an insert settles them, so they
    // must not be replaced by a real colour here.
    if (inBlock) {
        if (colour == 0)
            return QelDXFGeometry::kByBlockColour;
        // Layer "0" inside a block stands for the layer of each insert.
        if (colour == 256 && currentLayer == "0")
            return QelDXFGeometry::kByInsertLayerColour;
    }
    if (colour == 256)
        return LayerColour(currentLayer);
    // Reached with a colour of the entity's own: 5 stays 5, while a negative number, or 0 outside
    // a block, becomes 255.
    return colour < 1 ? 255.0f : static_cast<float>(colour);
}

// Does not return null, and leaves cachedSlot on this layer whether it was known or has just been
// made.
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
    // A name's position here is its index in LayerSlot::entries, so the list, the switch below and
    // that array's size must change together.
    static const char *const names[7] = {"POINT", "MID_POINT", "LINE", "ARCS", "POLYGON", "TRIANGLE", "QUAD"};
    int slot = -1;
    // The first letters pick the single candidate and one comparison confirms it: "POLYGON" gives
    // 4 and "POINT" 0, while "INSERT" matches no case and gives -1.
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
    // Called for its side effect: it makes the layer if need be and points cachedSlot at it.
    // Reading cachedSlot before this call would give the previous layer's entries.
    DrawingLayer(layerName);
    LayerSlot *layer = cachedSlot;
    const int slot = RendererEntrySlot(name);
    if (slot >= 0 && layer->entries[slot])
        return layer->entries[slot];
    // A reference into the record's map, so the geometry made below is stored there at once. The
    // map's pointer is the one ReleaseAll deletes; the slot only holds a copy for speed.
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
    // A block keeps all kinds of geometry in one poly data, so the entry name plays no part here.
    // InEveryCut stores blockGeometry back after each draw, so a geometry first made here stays
    // with its cut.
    if (inBlock) {
        CreateInsertPolyData();
        return blockGeometry;
    }
    return LayerEntry(entryName);
}

void QelDXFVTKRenderer::AddLayer(const QelDXFLayerInfo &info)
{
    // The first record of a name wins, also one made earlier from an entity's layer name, which
    // then keeps kMadeLayerColour.
    if (layerMap.count(info.name))
        return;
    QelDXFLayerRecord record;
    // A negative colour number marks a layer switched off. The number is stored with its sign, and
    // LayerColour drops the sign when drawing.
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

// The caller's value is left untouched when the name is missing. A stored value that cannot be
// read as a number gives 0 and still returns true.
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

// Replaces any factor given to SetConversionFactor. Coordinates are multiplied as entities are
// added, so a new factor does not move what is already drawn.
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
    // Pieces added since the last call get null entries at the end; poly data already made keep
    // their places.
    individualList.resize(individualPieces.size(), nullptr);
    std::vector<double> widened;
    for (size_t i = 0; i < individualPieces.size(); ++i) {
        const IndividualPiece &piece = individualPieces[i];
        // Pieces without an entry were handed over ready made or lay past the 32-bit range; the
        // latter stay null in the list returned, so callers must expect nulls.
        if (individualList[i] || !piece.entry)
            continue;
        vtkPoints *points = piece.entry->GetPoints();
        vtkDataArray *colours = piece.entry->GetPointData()->GetScalars();
        if (!points || !colours)
            continue;
        // A piece has one colour throughout, so its first point's speaks for all; an empty piece
        // has no point to read.
        const float colour = piece.pointCount > 0 ? float(colours->GetTuple1(vtkIdType(piece.firstPoint))) : 0.0f;
        // A read drawing's points may be held as floats (ToSinglePrecision).
        const double *first = nullptr;
        // Doubles are read in place, three to a point: a piece starting at point 10 begins at
        // value 30. Floats are first widened into a buffer that the loop uses again for each
        // piece.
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

// Poly data that also appear in the given list are kept, so a caller may take the current list,
// drop or reorder some pointers and hand it back.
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

// Call it after the points are added, with the entry's point count from before: an entry grown
// from 40 to 42 points gives a piece of 2 starting at 40.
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
    // Pushed even when left empty, so the piece count still matches the lines and curves noted.
    individualPieces.push_back(piece);
}

void QelDXFVTKRenderer::AddPoint(const QelDXFPoint &point)
{
    // Inside a block the call hands itself to InEveryCut, which runs it again for each cut with
    // drawingCut set. That flag lets the inner call pass this test; without it the two would call
    // each other without end.
    if (inBlock && !drawingCut)
        return InEveryCut([&]() { AddPoint(point); });
    vtkPolyData *target = TargetFor("POINT");
    // Tested in this order, a missing target uses up none of the limit. Inside a block each cut
    // counts its own point.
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
        // Must be read before the segment is added, as it marks where the line's own points begin.
        const vtkIdType first = target->GetNumberOfPoints();
        QelDXFGeometry::AddSegment(target, start, end, colour, colour);
        // Snap points and pickable pieces belong to layers only; a line in a block definition is
        // drawn as its segment alone.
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
    // Four points are counted for each face, and before TargetFor, so a refused face does not make
    // a layer or an entry.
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

// Takes a point already in model units, as no conversion factor is applied, and puts it on the
// current layer in the current entity's colour.
void QelDXFVTKRenderer::AddMidPoint(QVector3D point)
{
    vtkPolyData *entry = LayerEntry("MID_POINT");
    const double p[3] = {point.x(), point.y(), point.z()};
    QelDXFGeometry::AddVertex(entry, p, EntityColour());
}

// Both ends must already be scaled to model units. The middle is worked out in double and then
// rounded to float, as QVector3D holds floats: (0, 0, 0) and (10, 4, 0) give (5, 2, 0).
void QelDXFVTKRenderer::CalculateMidPointOfLine(double *first, double *second)
{
    AddMidPoint(QVector3D(float((first[0] + second[0]) / 2.0), float((first[1] + second[1]) / 2.0),
                          float((first[2] + second[2]) / 2.0)));
}
