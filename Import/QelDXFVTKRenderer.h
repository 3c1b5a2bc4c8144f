// Turns the entity records of one DXF drawing, handed over one by one in file
// order by the DXF reader, into VTK geometry: per drawing layer and kind of
// geometry, block definitions with one actor per insert, one piece of
// geometry per line and curve for picking, and end- and mid-point snap
// vertices, in model units. The drawing's model object owns the renderer and
// the layer/insert list it fills; the renderer owns every poly data and
// actor it makes. GUI thread only.
#pragma once

#include "Import/QelDXFEntities.h"
#include "Import/QelDXFLayerBlockList.h"

#include <QVariant>
#include <QVector3D>

#include <map>
#include <string>
#include <vector>

class vtkFloatArray;
class vtkPoints;
class vtkPolyData;

class QelDXFVTKRenderer
{
public:
    explicit QelDXFVTKRenderer(QelDXFLayerBlockList &list);
    ~QelDXFVTKRenderer();
    QelDXFVTKRenderer(const QelDXFVTKRenderer &) = delete;
    QelDXFVTKRenderer &operator=(const QelDXFVTKRenderer &) = delete;

    // Releases every layer, insert actor, block, individual entry, header
    // variable and open sequence, as after construction; the units and the
    // conversion factor stay. A read that fails leaves the renderer so.
    void Clear();

    // The attributes of the entity about to be handed on, written by the reader.
    void SetCurrentAttributes(int colourNumber, int lineweight, const std::string &layerName);
    void SetCurrentPlacement(const float extrusion[3], double elevation);
    int GetCurrentColourNumber() const { return currentColour; }
    int GetCurrentLineweight() const { return currentLineweight; }
    const std::string &GetCurrentLayerName() const { return currentLayer; }
    double GetCurrentElevation() const { return elevation; }
    // Arcs left out because their tessellation needed too many points.
    int GetSkippedArcCount() const { return skippedArcCount; }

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

    // Copies of the pointers; the poly data stay the renderer's.
    std::vector<vtkPolyData *> getIndividualDXFList() const;
    // Takes ownership of the given poly data and releases the current ones.
    void setIndividualDXFList(const std::vector<vtkPolyData *> &list);

    void AddPoint(const QelDXFPoint &point);
    void AddLine(const QelDXFLine &line);
    void Add3dFace(const QelDXF3dFace &face);
    void AddMidPoint(QVector3D point);
    void CalculateMidPointOfLine(double *first, double *second);

    void AddBlock(const QelDXFBlock &block);
    void EndBlock();
    void CreateInsertPolyData();
    void AddInsert(const QelDXFInsert &insert);
    // The stored geometry of a finished block definition; null when none.
    vtkPolyData *GetBlockGeometry(const std::string &name) const;
    bool IsInBlock() const { return inBlock; }

    void AddArc(const QelDXFArc &arc);
    void AddCircle(const QelDXFCircle &circle);
    void AddEllipse(const QelDXFEllipse &ellipse);
    void CalculateMidPointOfArc() {}

    void AddPolyline(const QelDXFPolyline &polyline);
    void AddVertex(const QelDXFVertex &vertex);
    void AddPolyFaceMesh(const QelDXFPolyFace &face);
    void EndSequence();

private:
    // Where the geometry of the entity being handed on goes.
    struct Target {
        vtkPolyData *data = nullptr;
        QelDXFLayerRecord *layer = nullptr;
    };

    float EntityColour() const;
    QelDXFLayerRecord *CurrentLayer();
    // The current layer's entry of that name, made on first use; null when
    // the current layer has no record.
    vtkPolyData *LayerEntry(const char *name);
    // Block geometry inside a definition, else the layer's entry; null when the entity is dropped.
    vtkPolyData *TargetFor(const char *entryName);
    void ReleaseAll();

    int skippedArcCount = 0;
    int currentColour = 256;
    int currentLineweight = -1;
    std::string currentLayer;
    std::map<std::string, QelDXFLayerRecord> &layerMap;
    std::map<std::string, std::vector<QelActor *>> &insertActorMap;
    std::map<std::string, vtkPolyData *> blockMap;
    vtkPolyData *blockGeometry = nullptr;
    vtkPoints *sequenceVertices = nullptr;
    vtkFloatArray *sequenceColours = nullptr;
    std::vector<int> faceIndices;
    std::map<std::string, QVariant> headerVariables;
    bool closedFlag = false;
    bool inPolyline = false;
    bool inBlock = false;
    std::string currentBlockName;
    double conversionFactor = 1.0;
    int dxfUnits = 2;
    float extrusion[3] = {0.0f, 0.0f, 1.0f};
    double elevation = 0.0;
    std::vector<vtkPolyData *> individualList;
};
