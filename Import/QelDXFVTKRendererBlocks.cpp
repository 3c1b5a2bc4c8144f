// The renderer's blocks and inserts: block names as DXF compares them, the
// scale classes a block is cut for, block definitions with a cut per
// class, and inserts, drawn by actors of their own or placed into their
// layer's geometry, their nested inserts expanded.
#include "Import/QelDXFVTKRenderer.h"

#include "Graphics/QelActor.h"
#include "Import/QelDXFGeometry.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkTransform.h>

#include <algorithm>
#include <climits>
#include <cmath>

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
