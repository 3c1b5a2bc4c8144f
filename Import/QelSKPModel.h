// The scene object of one imported SketchUp model (object kind 24), the twin
// of the DXF model object: owns the model's reader and renderer and the layer
// map the renderer fills, keeps the list of the model's layers with visible,
// locked and colour, and builds one clipped actor per line entry of every
// layer in each of the four views. Created by the layer manager for a file in
// the project's working folder and owned by the drawing layer that holds it.
// GUI thread only.
#pragma once

#include "Graphics/QelObject.h"
#include "Import/QelSKPLayer.h"
#include "Import/QelSKPLayerAttributes.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QelActor;
class QelDrawingActors;
class QelSKPInterface;
class QelSKPParser;
class QelSKPVTKRenderer;

class QelSKPModel : public QelObject
{
public:
    explicit QelSKPModel(const QString &filePath);
    ~QelSKPModel() override;

    QelSKPModel(const QelSKPModel &) = delete;
    QelSKPModel &operator=(const QelSKPModel &) = delete;

    // The model object for a file, as the layer manager makes it: this class
    // unless a test has put a model of its own in place (with a reader it
    // controls); an empty maker restores this class.
    using Maker = std::function<QelSKPModel *(const QString &filePath)>;
    static QelSKPModel *Make(const QString &filePath);
    static void ReplaceMaker(Maker maker);

    vtkDataSet *GetData(const bool &) override { return nullptr; }
    void SetVisible(const bool &visible) override;
    void Lock(const bool &locked) override;
    // Reads the model through the SketchUp library. False without one on this
    // platform ("SketchUp import is not available on this platform") or when
    // it cannot open the file; GetLastError then says which (also logged at
    // level 0), and the model holds no geometry.
    bool Initialize() override;
    // One actor per line entry of every layer in each of the four views,
    // clipped to the venue limits, in the layer's colour; never turned for
    // the plane view. Built once (rendered flag); nothing without layers.
    void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview) override;
    void ToggleSKPLayer(const bool &state, const bool &parentState, const std::string &layerName,
                        const bool &isLock) override;
    // As the DXF drawing's: what the first view shows, the start values
    // (minimum above maximum) while it shows nothing.
    bool GetBounds(double *bounds) override;

    const QString &GetFilePath() const { return filePath; }
    const QString &GetLastError() const { return lastError; }
    // The library the reader uses; the platform's (none here) by default. Not owned.
    void SetInterface(QelSKPInterface *binding);
    // The renderer takes the current SketchUp and distance units.
    void UpdateCurrentUnit();
    void SetExtentsFlag(const bool &extents) { extentsFlag = extents; }
    bool GetExtentsFlag() const { return extentsFlag; }
    // The model's layers, filled from the renderer's records on the first
    // request; owned by the model.
    QelSKPLayerList *GetSKPLayerList();
    // The actors Update made for a layer, in all four views.
    std::vector<QelActor *> GetLayerActors(const std::string &layerName) const;
    const QelSKPLayerMap &GetLayerMap() const { return layerMap; }

private:
    bool LayerShown(const std::string &layerName) const;

    QString filePath;
    QString lastError;
    QelSKPLayerMap layerMap;
    std::unique_ptr<QelSKPVTKRenderer> renderer;
    std::unique_ptr<QelSKPParser> parser;
    QelSKPLayerList layerList;
    std::unique_ptr<QelDrawingActors> built;
    bool extentsFlag = false;
};
