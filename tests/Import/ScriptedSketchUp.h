// A SketchUp library for the tests: a model the test scripts entity by
// entity (layers with materials, collections of component instances, groups,
// faces and free edges), and the names of the calls the reader made, in order.
#pragma once

#include "Import/QelSKPInterface.h"

#include <map>
#include <string>
#include <vector>

class ScriptedSketchUp : public QelSKPInterface
{
public:
    struct Layer {
        std::string name;
        bool visible = true;
        bool hasMaterial = false;
        MaterialType type = COLOURED;
        int rgb[3] = {0, 0, 0};
        bool colourReadable = true;
    };
    struct Entities {
        std::vector<Ref> instances, groups, faces, edges;
    };
    struct Placed {
        QelSKPTransform transform;
        Ref entities = 0;
    };
    struct Face {
        Ref layer = 0;
        std::vector<Ref> edges;
    };
    struct Edge {
        Ref layer = 0;
        QelSKPPoint start, end;
    };

    bool openable = true;
    std::vector<Ref> layerOrder;
    std::map<Ref, Layer> layers;
    std::map<Ref, Entities> collections;
    std::map<Ref, Placed> instances, groups;
    std::map<Ref, Face> faces;
    std::map<Ref, Edge> edges;
    std::vector<std::string> calls;
    static constexpr Ref MODEL = 1;
    static constexpr Ref TOP = 2;

    ScriptedSketchUp() { collections[TOP]; }

    // Script helpers: each returns the new entity's handle.
    Ref AddLayer(const Layer &layer)
    {
        const Ref ref = Next();
        layers[ref] = layer;
        layerOrder.push_back(ref);
        return ref;
    }
    Ref AddCollection()
    {
        const Ref ref = Next();
        collections[ref];
        return ref;
    }
    Ref AddEdge(Ref in, Ref layer, QelSKPPoint a, QelSKPPoint b, bool free = true)
    {
        const Ref ref = Next();
        edges[ref] = {layer, a, b};
        if (free)
            collections[in].edges.push_back(ref);
        return ref;
    }
    Ref AddFace(Ref in, Ref layer, const std::vector<Ref> &faceEdges)
    {
        const Ref ref = Next();
        faces[ref] = {layer, faceEdges};
        collections[in].faces.push_back(ref);
        return ref;
    }
    Ref AddInstance(Ref in, const QelSKPTransform &t, Ref definition)
    {
        const Ref ref = Next();
        instances[ref] = {t, definition};
        collections[in].instances.push_back(ref);
        return ref;
    }
    Ref AddGroup(Ref in, const QelSKPTransform &t, Ref inside)
    {
        const Ref ref = Next();
        groups[ref] = {t, inside};
        collections[in].groups.push_back(ref);
        return ref;
    }
    static QelSKPTransform Translation(double x, double y, double z)
    {
        QelSKPTransform t;
        t.m[0][3] = x;
        t.m[1][3] = y;
        t.m[2][3] = z;
        return t;
    }
    // A quarter turn about z.
    static QelSKPTransform QuarterTurn()
    {
        QelSKPTransform t;
        t.m[0][0] = 0;
        t.m[0][1] = -1;
        t.m[1][0] = 1;
        t.m[1][1] = 0;
        return t;
    }

    void Initialize() override { calls.push_back("Initialize"); }
    void Terminate() override { calls.push_back("Terminate"); }
    bool CreateModelFromFile(const std::string &, Ref &model) override
    {
        calls.push_back("CreateModelFromFile");
        model = openable ? MODEL : 0;
        return openable;
    }
    void ReleaseModel(Ref) override { calls.push_back("ReleaseModel"); }
    std::vector<Ref> GetLayers(Ref) override
    {
        calls.push_back("GetLayers");
        return layerOrder;
    }
    std::string GetLayerName(Ref layer) override { return layers[layer].name; }
    bool GetLayerVisibility(Ref layer) override { return layers[layer].visible; }
    bool GetLayerMaterial(Ref layer, Ref &material) override
    {
        material = layer;
        return layers[layer].hasMaterial;
    }
    MaterialType GetMaterialType(Ref material) override { return layers[material].type; }
    bool GetMaterialColour(Ref material, int rgb[3]) override
    {
        const Layer &layer = layers[material];
        for (int i = 0; i < 3; ++i)
            rgb[i] = layer.rgb[i];
        return layer.colourReadable;
    }
    Ref GetModelEntities(Ref) override
    {
        calls.push_back("GetModelEntities");
        return TOP;
    }
    std::vector<Ref> GetInstances(Ref entities) override { return collections[entities].instances; }
    QelSKPTransform GetInstanceTransform(Ref instance) override { return instances[instance].transform; }
    Ref GetInstanceDefinitionEntities(Ref instance) override { return instances[instance].entities; }
    std::vector<Ref> GetGroups(Ref entities) override { return collections[entities].groups; }
    Ref GetGroupEntities(Ref group) override { return groups[group].entities; }
    QelSKPTransform GetGroupTransform(Ref group) override { return groups[group].transform; }
    std::vector<Ref> GetFaces(Ref entities) override { return collections[entities].faces; }
    Ref GetFaceLayer(Ref face) override { return faces[face].layer; }
    std::vector<Ref> GetFaceEdges(Ref face) override { return faces[face].edges; }
    std::vector<Ref> GetStandaloneEdges(Ref entities) override { return collections[entities].edges; }
    Ref GetEdgeLayer(Ref edge) override { return edges[edge].layer; }
    QelSKPPoint GetEdgeStart(Ref edge) override { return edges[edge].start; }
    QelSKPPoint GetEdgeEnd(Ref edge) override { return edges[edge].end; }

private:
    Ref Next() { return next++; }
    Ref next = 100;
};
