// The scene object of one imported SketchUp model (object kind 24), the twin
// of the DXF model object: keeps the model's layer list with visible and
// locked flags and the extents flag. Created by the layer manager for a file
// in the project's working folder and owned by the drawing layer that holds
// it. GUI thread only.
#pragma once

#include "Graphics/QelObject.h"
#include "Import/QelSKPLayerAttributes.h"

#include <QString>

#include <functional>
#include <vector>

class QelSKPModel : public QelObject
{
public:
    explicit QelSKPModel(const QString &filePath);
    ~QelSKPModel() override = default;

    QelSKPModel(const QelSKPModel &) = delete;
    QelSKPModel &operator=(const QelSKPModel &) = delete;

    // The model object for a file, as the layer manager makes it: this class
    // unless a test has put a model of its own in place (with a reader it
    // controls); an empty maker restores this class.
    using Maker = std::function<QelSKPModel *(const QString &filePath)>;
    static QelSKPModel *Make(const QString &filePath);
    static void ReplaceMaker(Maker maker);

    vtkDataSet *GetData(const bool &) override { return nullptr; }
    // No SketchUp reader exists on this platform: false, with a level-0 line.
    bool Initialize() override;
    // Nothing is read, so nothing is drawn.
    void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview) override;
    // False, bounds untouched: nothing is drawn.
    bool GetBounds(double *bounds) override;

    const QString &GetFilePath() const { return filePath; }
    void SetExtentsFlag(const bool &extents) { extentsFlag = extents; }
    bool GetExtentsFlag() const { return extentsFlag; }
    // The model's layers; owned by the model.
    QelSKPLayerList *GetSKPLayerList() { return &layerList; }

private:
    QString filePath;
    QelSKPLayerList layerList;
    bool extentsFlag = false;
};
