// The scene object of one imported DXF drawing (object kind 0). Owns the
// drawing's reader, its renderer and the layer and insert list the renderer
// fills, the list of its drawing layers with their visible and locked flags,
// the actors it builds for the four views (clipped to the venue limits) and
// the actors of its lines and curves one by one. Those individual actors are
// in no view: only their list and its pickability are asked for, so they are
// made when the list is first asked for, not when the file is read. Created by the layer manager for a file in
// the project's working folder and owned by the drawing layer that holds it.
// GUI thread only.
#pragma once

#include "Graphics/QelObject.h"
#include "Import/QelDXFLayerAttributes.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QelActor;
class QelDXF;
class QelDXFVTKRenderer;
class QelDrawingActors;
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
    // The whole drawing: its shown drawing layers follow visible, and the
    // drawing takes picks only while visible.
    void SetVisible(const bool &visible) override;
    // Nothing of a locked drawing takes picks.
    void Lock(const bool &locked) override;
    // Reads the file into the renderer; the individual actors follow on
    // the first request of their list. False when the file cannot be opened or is not well-formed DXF:
    // the drawing then holds no geometry, and GetLastError gives the
    // reader's message (also logged at level 0).
    bool Initialize() override;
    // One actor per geometry entry of every drawing layer in each of the four
    // views, clipped to the venue limits, and the block inserts (unclipped).
    // Built once: nothing happens while the rendered flag is set. A rebuild
    // (flag cleared) drops this drawing's actors from the views' lists first.
    void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview) override;
    // State and the project layer's flag (visible or locked, as isLock says)
    // for one drawing layer, or every one with "ALL".
    void ToggleDXFLayer(const bool &state, const bool &parentState, const std::string &layerName,
                        const bool &isLock) override;
    // The bounds of what the first view shows: x, y and z minimum and maximum
    // (the start values, largest and lowest double, while it shows nothing:
    // readers take a minimum above its maximum as empty).
    bool GetBounds(double *bounds) override;
    // The bounds of the whole drawing as the first view would show it
    // without the venue's clip (the same layout as GetBounds): what "Limits
    // from file" takes, so that a drawing larger than the venue widens it.
    bool GetDrawingBounds(double *bounds);

    const QString &GetFilePath() const { return filePath; }
    // The reader's message after a failed Initialize; empty otherwise.
    const QString &GetLastError() const { return lastError; }
    // The DXF unit code, handed to the renderer.
    void SetCurrentUnits(const int &units);
    void SetExtentsFlag(const bool &extents) { extentsFlag = extents; }
    bool GetExtentsFlag() const { return extentsFlag; }
    // Whether the reader met entities it cannot draw.
    bool GetUnsupportedEntityPresent() const;
    // The lines of the warning the read showed: what of the drawing is not
    // drawn, each kind with its count; empty when everything is drawn.
    QStringList GetImportWarnings() const;
    // The drawing's layers, filled from the renderer's layer records on the
    // first request (visible when the layer is on); owned by the drawing.
    QelDXFLayerList *GetDXFLayerList();
    // The actors drawn one by one, made on the first request after a
    // successful read, pickable as the toggles since the read left them;
    // owned by the drawing.
    std::vector<QelActor *> *getIndividualActorList();
    // The same list for a holder that only keeps its address (the project):
    // it is not filled by this, but by the first getIndividualActorList.
    std::vector<QelActor *> *IndividualActorListAddress() { return &individualActors; }
    void UpdateIndividualActorList();
    // The actors Update made for a drawing layer, in all four views (empty
    // for a name it does not know).
    std::vector<QelActor *> GetLayerActors(const std::string &layerName) const;

private:
    bool LayerShown(const std::string &layerName) const;
    void ReleaseIndividualActors();
    void SetIndividualPickable(bool pickable);

    QString filePath;
    QString lastError;
    std::unique_ptr<QelDXFLayerBlockList> layerBlockList;
    std::unique_ptr<QelDXFVTKRenderer> renderer;
    std::unique_ptr<QelDXF> reader;
    QelDXFLayerList layerList;
    std::unique_ptr<QelDrawingActors> built;
    std::vector<QelActor *> individualActors;
    // Whether the individual actors are still to be made from the read, and
    // whether they take picks.
    bool individualActorsPending = false;
    bool individualPickable = true;
    bool extentsFlag = false;
};
