#include "Import/QelDXFModel.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXF.h"
#include "Import/QelDXFLayerBlockList.h"
#include "Import/QelDXFVTKRenderer.h"

#include <QElapsedTimer>

#include <vtkDataSet.h>
#include <vtkMapper.h>

#include <algorithm>
#include <cstdio>
#include <limits>

QelDXFModel::QelDXFModel(const QString &filePath)
    : filePath(filePath), layerBlockList(new QelDXFLayerBlockList),
      renderer(new QelDXFVTKRenderer(*layerBlockList)), reader(new QelDXF)
{
    reader->SetVtkRenderer(renderer.get());
    objectType = QEL_DXF_MODEL;
}

QelDXFModel::~QelDXFModel()
{
    for (QelActor *actor : individualActors) {
        if (actor)
            actor->Delete();
    }
    individualActors.clear();
    layerList.clear();
    // The reader hands records to the renderer, and the renderer owns what
    // the layer and insert list refer to: reader first, list last.
    reader.reset();
    renderer.reset();
    layerBlockList.reset();
}

bool QelDXFModel::Initialize()
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    QElapsedTimer timer;
    timer.start();
    log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Started reading DXF file"));
    renderer->SetConversionFactor(GetConversionFactor());
    if (!reader->ReadDxfFile(filePath)) {
        std::fprintf(stderr, "%s could not be opened.\n", qPrintable(filePath));
        log->WriteLog(QEL_LOG_ERROR, reader->GetLastError());
        return false;
    }
    log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Completed reading DXF file. Time elapsed to read is %1 seconds")
                                       .arg(timer.elapsed() / 1000));
    return true;
}

void QelDXFModel::Update(std::vector<vtkRenderWindowInteractor *>, bool) {}

bool QelDXFModel::GetBounds(double *bounds)
{
    if (!renderer)
        return false;
    double b[6] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                   std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                   std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (vtkActor *actor : viewPort1Actors) {
        vtkMapper *mapper = actor ? actor->GetMapper() : nullptr;
        vtkDataSet *data = mapper ? mapper->GetInput() : nullptr;
        if (!data || data->GetNumberOfPoints() == 0)
            continue;
        double d[6];
        data->GetBounds(d);
        for (int axis = 0; axis < 3; ++axis) {
            b[2 * axis] = std::min(b[2 * axis], d[2 * axis]);
            b[2 * axis + 1] = std::max(b[2 * axis + 1], d[2 * axis + 1]);
        }
    }
    std::copy(b, b + 6, bounds);
    return true;
}

void QelDXFModel::SetCurrentUnits(const int &units)
{
    if (renderer)
        renderer->SetDXFUnits(units);
}

bool QelDXFModel::GetUnsupportedEntityPresent() const
{
    return reader && reader->GetUnSupportedEntityFound();
}

QelDXFLayerList *QelDXFModel::GetDXFLayerList()
{
    if (layerList.empty()) {
        for (const auto &layer : layerBlockList->layers) {
            QelDXFLayerAttributes &entry = layerList[layer.first];
            entry.visible = layer.second.on;
            entry.locked = false;
            entry.colourCode = layer.second.colourNumber;
        }
    }
    return &layerList;
}
