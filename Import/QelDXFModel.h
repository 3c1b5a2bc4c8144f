// The scene object of one imported DXF drawing (object kind 0). Owns the
// drawing's reader, its renderer and the layer and insert list the renderer
// fills, the list of its drawing layers with their visible and locked flags,
// and the actors it draws one by one. Created by the layer manager for a file
// in the project's working folder and owned by the drawing layer that holds
// it. GUI thread only.
#pragma once

#include "Graphics/QelObject.h"
#include "Import/QelDXFLayerAttributes.h"

#include <QString>

#include <memory>
#include <vector>

class QelActor;
class QelDXF;
class QelDXFVTKRenderer;
struct QelDXFLayerBlockList;

class QelDXFModel : public QelObject
{
public:
    explicit QelDXFModel(const QString &filePath);
    ~QelDXFModel() override;

    QelDXFModel(const QelDXFModel &) = delete;
    QelDXFModel &operator=(const QelDXFModel &) = delete;

    // A drawing has no data set of its own.
    vtkDataSet *GetData(const bool &) override { return nullptr; }
    // Reads the file into the renderer. False, with a level-0 line naming the
    // reader's fault, when the file cannot be opened or is not well-formed
    // DXF; the renderer then holds nothing of it.
    bool Initialize() override;
    // The drawing's actors are built by the views' import of drawings; until
    // then the drawing shows nothing and this changes nothing.
    void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview) override;
    // The bounds of what the first view shows: x, y and z minimum and maximum
    // (the start values, largest and lowest double, while it shows nothing).
    bool GetBounds(double *bounds) override;

    const QString &GetFilePath() const { return filePath; }
    // The DXF unit code, handed to the renderer.
    void SetCurrentUnits(const int &units);
    void SetExtentsFlag(const bool &extents) { extentsFlag = extents; }
    bool GetExtentsFlag() const { return extentsFlag; }
    // Whether the reader met entities it cannot draw.
    bool GetUnsupportedEntityPresent() const;
    // The drawing's layers, filled from the renderer's layer records on the
    // first request (visible when the layer is on); owned by the drawing.
    QelDXFLayerList *GetDXFLayerList();
    // The actors drawn one by one; owned by the drawing.
    std::vector<QelActor *> *getIndividualActorList() { return &individualActors; }

private:
    QString filePath;
    std::unique_ptr<QelDXFLayerBlockList> layerBlockList;
    std::unique_ptr<QelDXFVTKRenderer> renderer;
    std::unique_ptr<QelDXF> reader;
    QelDXFLayerList layerList;
    std::vector<QelActor *> individualActors;
    bool extentsFlag = false;
};
