// The calls the SketchUp reader makes of a SketchUp model library, as a small
// interface of our own: open a model, its layers with visibility and
// material colour, its entities (component instances, groups, faces and free
// edges), the vertices of an edge, and the product and point transform of a
// 4 x 4 placement. A binding to a real library implements it; this platform
// has none (Platform() is null). Handles are the binding's own numbers,
// valid while the model is open; 0 is none. GUI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct QelSKPPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// A placement as SketchUp keeps it: m[row][column], a point is a column
// vector (x, y, z, 1), so the translation is the last column.
struct QelSKPTransform {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

class QelSKPInterface
{
public:
    using Ref = std::uint64_t;
    // Material kinds: a plain colour, a texture, a colourised texture.
    enum MaterialType { COLOURED = 0, TEXTURED = 1, COLOURISED_TEXTURE = 2 };

    virtual ~QelSKPInterface() = default;

    // The binding of this platform; null where no SketchUp library exists.
    static QelSKPInterface *Platform();

    virtual void Initialize() = 0;
    virtual void Terminate() = 0;
    // False when the file is not a model the library can open.
    virtual bool CreateModelFromFile(const std::string &path, Ref &model) = 0;
    virtual void ReleaseModel(Ref model) = 0;

    virtual std::vector<Ref> GetLayers(Ref model) = 0;
    // UTF-8.
    virtual std::string GetLayerName(Ref layer) = 0;
    virtual bool GetLayerVisibility(Ref layer) = 0;
    // False when the layer has no material.
    virtual bool GetLayerMaterial(Ref layer, Ref &material) = 0;
    virtual MaterialType GetMaterialType(Ref material) = 0;
    // Red, green, blue, 0 to 255; false when the colour cannot be read.
    virtual bool GetMaterialColour(Ref material, int rgb[3]) = 0;

    virtual Ref GetModelEntities(Ref model) = 0;
    virtual std::vector<Ref> GetInstances(Ref entities) = 0;
    virtual QelSKPTransform GetInstanceTransform(Ref instance) = 0;
    // The entities of the instance's component definition.
    virtual Ref GetInstanceDefinitionEntities(Ref instance) = 0;
    virtual std::vector<Ref> GetGroups(Ref entities) = 0;
    virtual Ref GetGroupEntities(Ref group) = 0;
    virtual QelSKPTransform GetGroupTransform(Ref group) = 0;
    virtual std::vector<Ref> GetFaces(Ref entities) = 0;
    virtual Ref GetFaceLayer(Ref face) = 0;
    virtual std::vector<Ref> GetFaceEdges(Ref face) = 0;
    // The edges bound to no face.
    virtual std::vector<Ref> GetStandaloneEdges(Ref entities) = 0;
    virtual Ref GetEdgeLayer(Ref edge) = 0;
    virtual QelSKPPoint GetEdgeStart(Ref edge) = 0;
    virtual QelSKPPoint GetEdgeEnd(Ref edge) = 0;

    // outer * inner: a point placed by inner, then by outer.
    virtual QelSKPTransform Multiply(const QelSKPTransform &outer, const QelSKPTransform &inner);
    virtual QelSKPPoint Transform(const QelSKPTransform &t, const QelSKPPoint &p);
};
