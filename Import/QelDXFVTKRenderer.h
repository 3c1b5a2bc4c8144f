// Turns the entity records of one DXF drawing, handed over one by one in file
// order by the DXF reader, into VTK geometry: per drawing layer and kind of
// geometry, block definitions with one actor per insert, one piece of
// geometry per line and curve for picking, and end- and mid-point snap
// vertices, in model units. Entities are placed by their entity coordinate
// systems; a layer that no LAYER entry declares is made from its name, as
// CAD programs do. Blocks may insert blocks (up to kMaxBlockNesting levels);
// what an insert decides (colour by block, by its layer for layer "0") is
// settled per insert. The drawing's model object owns the renderer and the
// layer/insert list it fills; the renderer owns every poly data and actor it
// makes. GUI thread only.
#pragma once

#include "Import/QelDXFEntities.h"
#include "Import/QelDXFGeometry.h"
#include "Import/QelDXFLayerBlockList.h"

#include <QString>
#include <QVariant>
#include <QVector3D>

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

class vtkFloatArray;
class vtkPoints;
class vtkPolyData;

class QelDXFVTKRenderer
{
public:
    // How deep blocks may insert blocks; an insert below that is left out.
    static constexpr int kMaxBlockNesting = 16;
    // The most points (and inserts visited) one insert's expanded geometry
    // may take, and all expanded geometry of a drawing together; the inserts
    // of a block expanded past them are left out from there on.
    static constexpr long long kMaxInsertPoints = 1000000;
    static constexpr long long kMaxExpandedPoints = 4000000;
    // The most copies that array inserts (rows and columns) make past their
    // first, all arrays of a drawing together.
    static constexpr long long kMaxArrayCopies = 10000;
    // The colour number of a layer made from an entity's layer name.
    static constexpr int kMadeLayerColour = 7;
    // The most layers (declared or made from entities' names) and block
    // inserts drawn outside blocks (each copy of an array counting) a drawing
    // may have, well above venue drawings (a stadium's seats are some 10^5
    // inserts); each layer takes actors and their pipelines in every view,
    // so a drawing of 10^5 layers would take gigabytes before it showed. A
    // drawing past one is refused (see Refusal), as is one whose inserts
    // drawn into their layers (below) expand past kMaxExpandedPoints.
    static constexpr size_t kMaxLayers = 5000;
    static constexpr long long kMaxInserts = 1000000;
    // The most points the drawing's curves may take when drawn, on its
    // layers and in its block definitions together: arcs, circles,
    // ellipses, splines and the arcs of bulged polyline segments, snap
    // points included. A curve is a few dozen bytes of the file and may take
    // hundreds of points of some 40 bytes each, in every view again once
    // shown (what other entities take grows only with the file). A drawing
    // past it is refused (see Refusal) before the points are made. Far above
    // venue drawings: a plan of 10^5 entities takes some 2 * 10^6.
    static constexpr long long kMaxDrawingPoints = 16000000;
    // The most points everything else of the drawing may take when drawn,
    // on its layers and in its block definitions together: the ends of its
    // lines and of the straight segments of polylines, lightweight ones and
    // polyface meshes (a thickness's copy and uprights among them), points,
    // the corners of 3D faces, and the snap points at their middles. A line
    // is some 60 bytes of the file and takes three points: without this a
    // file of 1 GiB of lines would take some 50 million. A drawing past it
    // is refused (see Refusal), as for the curves' points. Far above venue
    // drawings: a plan of 10^6 lines takes some 3 * 10^6.
    static constexpr long long kMaxStraightPoints = 24000000;
    // The first inserts outside blocks are drawn by actors of their own;
    // the ones after them are drawn into their layer's "INSERT" entry,
    // placed, which takes only the points of their blocks.
    static constexpr long long kMaxInsertActors = 1000;

    explicit QelDXFVTKRenderer(QelDXFLayerBlockList &list);
    ~QelDXFVTKRenderer();
    QelDXFVTKRenderer(const QelDXFVTKRenderer &) = delete;
    QelDXFVTKRenderer &operator=(const QelDXFVTKRenderer &) = delete;

    // Releases every layer, insert actor, block, individual entry, header
    // variable and open sequence, as after construction; the units and the
    // conversion factor stay. A read that fails leaves the renderer so.
    void Clear();
    // Gives back the room the layers' geometry took for growing, and holds
    // their points in single precision where that keeps them within 0.1 mm
    // (QelDXFGeometry::ToSinglePrecision); the reader calls it after a file.
    void SqueezeGeometry();

    // The attributes of the entity about to be handed on, written by the reader.
    void SetCurrentAttributes(int colourNumber, int lineweight, const std::string &layerName);
    void SetCurrentPlacement(const float extrusion[3], double elevation);
    int GetCurrentColourNumber() const { return currentColour; }
    int GetCurrentLineweight() const { return currentLineweight; }
    const std::string &GetCurrentLayerName() const { return currentLayer; }
    double GetCurrentElevation() const { return elevation; }
    // Arcs left out because their tessellation needed too many points.
    int GetSkippedArcCount() const { return skippedArcCount; }
    // Circles and arcs whose radius was negative (drawn with its size).
    int GetNegativeRadiusCount() const { return negativeRadiusCount; }
    // Points of the drawing's curves made so far (kMaxDrawingPoints).
    long long GetDrawnPointCount() const { return drawnPoints; }
    // Points of everything else made so far (kMaxStraightPoints).
    long long GetStraightPointCount() const { return straightPoints; }
    // Inserts inside blocks left out because they lay deeper than
    // kMaxBlockNesting, or past kMaxInsertPoints of their insert's geometry.
    int GetDeepInsertCount() const { return deepInsertCount; }
    int GetOversizedInsertCount() const { return oversizedInsertCount; }
    // Array inserts cut by kMaxArrayCopies.
    int GetCutArrayCount() const { return cutArrayCount; }
    // Inserts, outside blocks and in them, of a block name that no BLOCK of
    // the drawing defines (in any letter case): nothing is drawn for them.
    int GetUndefinedInsertCount() const;
    // Why the drawing cannot be shown whole (it has more layers or inserts
    // than the limits above); empty while it can. The reader refuses the
    // file with it.
    const QString &Refusal() const { return refusal; }

    void AddLayer(const QelDXFLayerInfo &info);

    void SetVariableString(const std::string &name, const std::string &value, int code);
    void SetVariableVector(const std::string &name, double x, double y, double z, int code);
    void SetVariableInt(const std::string &name, int value, int code);
    void SetVariableDouble(const std::string &name, double value, int code);
    bool GetVariableInt(const std::string &name, int &value) const;
    bool GetVariableString(const std::string &name, std::string &value) const;
    bool GetVariableDouble(const std::string &name, double &value) const;
    bool GetVariableVector(const std::string &name, double &x, double &y, double &z) const;

    void UpdateConversionFactor();
    void SetConversionFactor(const double &factor);
    void SetDXFUnits(const int &units);
    double GetConversionFactor() const { return conversionFactor; }
    // How many model units (the DXF units set) make a metre.
    double GetModelUnitsPerMetre() const;

    // Copies of the pointers; the poly data stay the renderer's. Each line
    // and curve keeps only where its points lie in its layer's entry until
    // this first asks for it: its own poly data is made then, once.
    std::vector<vtkPolyData *> getIndividualDXFList() const;
    // How many pieces the individual list holds, without making any.
    size_t GetIndividualCount() const { return individualPieces.size(); }
    // Takes ownership of the given poly data and releases the current ones.
    void setIndividualDXFList(const std::vector<vtkPolyData *> &list);

    void AddPoint(const QelDXFPoint &point);
    void AddLine(const QelDXFLine &line);
    void Add3dFace(const QelDXF3dFace &face);
    void AddMidPoint(QVector3D point);
    void CalculateMidPointOfLine(double *first, double *second);

    // The scales block inserts draw their blocks at, told by the reader
    // before the drawing's entities: an insert (or dimension) of the block
    // inside the container block ("" outside blocks) at that scale, the
    // largest of its axes without sign. A scale falls in the class of the
    // next power of sqrt 2 at or above it (kScaleClassSteps classes to a
    // factor of 2); along a nesting chain the classes add up, as the scales
    // multiply. SettleBlockScales then works out every class each block is
    // drawn at, as deep as inserts are expanded; a block's curves are cut
    // once for each of them (classes at or below scale 1 share the cut as
    // drawn), so that every chord of every copy lies within the tolerance of
    // its curve as placed, and no copy takes more than the cut of its own
    // class: at most some 19% more pieces than its exact scale asks (a
    // nested copy rounds up once more for each block it lies in).
    void NoteInsertScale(const std::string &container, const std::string &block, double scale);
    void SettleBlockScales();
    // How many cuts of a finished block's geometry are kept: one per class
    // above scale 1 that its inserts use, and the cut as drawn.
    size_t GetBlockCutCount(const std::string &name) const;
    // The class of a scale (its largest axis without sign), and the scale a
    // class's cut is made for.
    static int ScaleClass(double scale);
    static double ClassScale(int scaleClass);
    static constexpr int kScaleClassSteps = 2;
    static constexpr int kLeastScaleClass = -80;
    static constexpr int kLargestScaleClass = 80;

    void AddBlock(const QelDXFBlock &block);
    void EndBlock();
    void CreateInsertPolyData();
    void AddInsert(const QelDXFInsert &insert);
    // The stored geometry of a finished block definition's own entities, in
    // block coordinates; null when none.
    vtkPolyData *GetBlockGeometry(const std::string &name) const;
    // Whether a finished block definition of that name holds entities or
    // inserts. Block names are found as DXF finds them, in any letter case
    // ("Seat" names the block "SEAT"), here and by inserts alike.
    bool HasBlock(const std::string &name) const;
    bool IsInBlock() const { return inBlock; }

    void AddArc(const QelDXFArc &arc);
    void AddCircle(const QelDXFCircle &circle);
    void AddEllipse(const QelDXFEllipse &ellipse);
    // Evaluated from its control points, weights and knots (de Boor), in
    // segments that turn by about a degree each; one without control points
    // is the cubic through its fit points that its writer's own reader
    // draws: natural knots, leaving and reaching its ends along its end
    // tangents, as stored or by the five-point estimate.
    // A spline without valid knots is drawn along its control points.
    void AddSpline(const QelDXFSpline &spline);
    void CalculateMidPointOfArc() {}

    void AddPolyline(const QelDXFPolyline &polyline);
    void AddVertex(const QelDXFVertex &vertex);
    void AddPolyFaceMesh(const QelDXFPolyFace &face);
    void EndSequence();

private:
    // Orders block names without regard to the case of their letters.
    struct BlockNameLess {
        bool operator()(const std::string &a, const std::string &b) const;
    };
    // An INSERT inside a block definition: the block it inserts, its
    // placement in the definition (without the inserted block's base
    // point), and its colour and layer colour as the definition holds
    // colours (kByBlockColour and kByInsertLayerColour left to the insert).
    struct NestedInsert {
        std::string block;
        QelDXFGeometry::Matrix placement;
        float colour = 0.0f;
        float layerColour = 0.0f;
        // The class of its scale (ScaleClass), added to its container's.
        int scaleClass = 0;
    };
    struct BlockDefinition {
        // The cut of the lowest class (geometry of its own), one of cuts.
        vtkPolyData *geometry = nullptr;
        // Each class the block is cut for (scale 1 and below as 0) and its
        // geometry, by class; the block's own.
        std::vector<std::pair<int, vtkPolyData *>> cuts;
        double base[3] = {0.0, 0.0, 0.0};
        std::vector<NestedInsert> inserts;
        // The geometry holds colours that each insert decides.
        bool insertColours = false;
        // The cut an insert of that class shows: of the lowest class at or
        // above it, else the finest.
        vtkPolyData *CutFor(int scaleClass) const;
    };
    // Draws the open block's entity (draw) once into the cut of every class
    // the block is drawn at, each cut for its scale; on a layer once.
    template <typename Draw>
    void InEveryCut(Draw &&draw);
    // Whether InEveryCut is drawing one of the cuts.
    bool drawingCut = false;

    // The colour number of an entity on a layer as drawn: by layer, the
    // layer's own (a layer switched off keeps its colour); inside a block
    // definition by block, and by layer on layer "0", are left to the insert.
    float EntityColour() const;
    float LayerColour(const std::string &layer) const;
    // The layer's record, made from the name when no LAYER entry declared it.
    QelDXFLayerRecord *DrawingLayer(const std::string &layer);
    QelDXFLayerRecord *CurrentLayer() { return DrawingLayer(currentLayer); }
    // The layer's entry of that name, made on first use; the last layer's
    // record and entries are kept at hand, as most entities follow one
    // another on one layer.
    vtkPolyData *LayerEntry(const char *name, const std::string &layer);
    vtkPolyData *LayerEntry(const char *name) { return LayerEntry(name, currentLayer); }
    // Block geometry inside a definition, else the current layer's entry.
    vtkPolyData *TargetFor(const char *entryName);
    // The geometry an insert of the block shows, in block coordinates: the
    // definition's own when the insert decides nothing, else a copy (kept
    // per block and colours) with its colours settled and its inserts expanded.
    vtkPolyData *InsertGeometry(const std::string &name, const BlockDefinition &block, int scaleClass, float colour,
                                float layerColour);
    void ExpandInserts(vtkPolyData *target, const BlockDefinition &block, const QelDXFGeometry::Matrix &placement,
                       float colour, float layerColour, int depth, int scaleClass);
    // The polyline sequence buffered, drawn into the open cut or on its
    // layer; EndSequence then empties the buffer.
    void DrawSequence();
    void ReleaseAll();
    // A line or curve of the individual list: its segments' points, a run in
    // a layer's entry, all of the curve's one colour.
    struct IndividualPiece {
        vtkPolyData *entry = nullptr;
        std::uint32_t firstPoint = 0;
        std::uint32_t pointCount = 0;
    };
    // Notes the points the entry received since it held first.
    void AddIndividual(vtkPolyData *entry, long long first);

    // Counted against the limits.
    void CountLayer();
    // Counts points about to be made against kMaxDrawingPoints: false (and
    // the drawing refused) when they would pass it, and then nothing is made.
    bool AdmitPoints(long long count);
    // The same for the points of straight pieces against kMaxStraightPoints.
    bool AdmitStraightPoints(long long count);
    // The farthest a chord may lie from its curve, in model units.
    double ChordTolerance() const;
    // The scale classes of each (container, block) pair of inserts, and of
    // each block along its chains (names in lower case); the scale the cut
    // being drawn is for, and the open definition's cuts by class.
    std::map<std::pair<std::string, std::string>, std::set<int>> insertClasses;
    std::unordered_map<std::string, std::set<int>> blockClasses;
    double openBlockScale = 1.0;
    std::vector<std::pair<int, vtkPolyData *>> openCuts;
    int skippedArcCount = 0;
    int negativeRadiusCount = 0;
    long long drawnPoints = 0;
    long long straightPoints = 0;
    long long drawnInserts = 0;
    QString refusal;
    int currentColour = 256;
    int currentLineweight = -1;
    std::string currentLayer;
    std::map<std::string, QelDXFLayerRecord> &layerMap;
    std::map<std::string, std::vector<QelActor *>> &insertActorMap;
    std::map<std::string, BlockDefinition, BlockNameLess> blockMap;
    // Every name a BLOCK of the drawing defines, empty and external ones too.
    std::map<std::string, bool, BlockNameLess> definedBlocks;
    // Inserts outside blocks whose block no BLOCK defines.
    int undefinedInsertCount = 0;
    // The open definition's geometry and inserts.
    vtkPolyData *blockGeometry = nullptr;
    BlockDefinition openBlock;
    std::map<std::tuple<std::string, int, float, float>, vtkPolyData *> insertGeometries;
    int deepInsertCount = 0;
    int oversizedInsertCount = 0;
    int cutArrayCount = 0;
    long long arrayCopies = 0;
    // The expansion under way: inserts visited, and whether it was cut.
    long long expansionSteps = 0;
    bool expansionCut = false;
    // What all expansions of the drawing have taken.
    long long expandedPoints = 0;
    vtkPoints *sequenceVertices = nullptr;
    vtkFloatArray *sequenceColours = nullptr;
    // Each buffered vertex's bulge (0 outside a flat polyline) and its point
    // in the polyline's entity coordinate system, in model units: a bulged
    // segment is drawn there as its arc.
    std::vector<double> sequenceBulges;
    std::vector<double> sequencePlanePoints;
    std::vector<int> faceIndices;
    // The open polyline's layer, colour and placement: a flat one's vertices
    // lie in its frame at its elevation; a thickness repeats it along the
    // frame's z axis.
    std::string sequenceLayer;
    float sequenceColour = 255.0f;
    QelDXFGeometry::Frame sequenceFrame;
    bool sequenceFlat = false;
    double sequenceElevation = 0.0;
    double sequenceThickness = 0.0;
    std::map<std::string, QVariant> headerVariables;
    bool closedFlag = false;
    bool inPolyline = false;
    bool inBlock = false;
    std::string currentBlockName;
    double conversionFactor = 1.0;
    int dxfUnits = 2;
    float extrusion[3] = {0.0f, 0.0f, 1.0f};
    double elevation = 0.0;
    // Grown without copies: a drawing may hold millions.
    std::deque<IndividualPiece> individualPieces;
    // The pieces' poly data, null until asked for.
    mutable std::vector<vtkPolyData *> individualList;
    // Each layer met so far: its record and its entries by kind, found by
    // one hash of the name (drawings switch layers from entity to entity);
    // the one served last is kept at hand. Records stay where they are until
    // the map is emptied, and so do the slots.
    struct LayerSlot {
        QelDXFLayerRecord *record = nullptr;
        vtkPolyData *entries[7] = {};
    };
    // The slot of a layer the map holds, null for one it does not.
    inline LayerSlot *FindSlot(const std::string &layer) const;
    mutable std::unordered_map<std::string, LayerSlot> layerSlots;
    // The name (the map's key) and slot served last.
    mutable const std::string *cachedLayerName = nullptr;
    mutable LayerSlot *cachedSlot = nullptr;
    struct SlotMemo {
        const std::string *name = nullptr;
        LayerSlot *slot = nullptr;
    };
    static constexpr size_t kSlotMemos = 256;
    mutable SlotMemo slotMemos[kSlotMemos];
};

template <typename Draw>
void QelDXFVTKRenderer::InEveryCut(Draw &&draw)
{
    drawingCut = true;
    // What an entity counts (refused arcs, negative radii) it counts once.
    int skipped = skippedArcCount, negative = negativeRadiusCount;
    for (size_t i = 0; i < openCuts.size(); ++i) {
        blockGeometry = openCuts[i].second;
        openBlockScale = ClassScale(openCuts[i].first);
        draw();
        openCuts[i].second = blockGeometry;
        if (i == 0) {
            skipped = skippedArcCount;
            negative = negativeRadiusCount;
        }
        if (!refusal.isEmpty())
            break;
    }
    skippedArcCount = skipped;
    negativeRadiusCount = negative;
    blockGeometry = nullptr;
    drawingCut = false;
}
