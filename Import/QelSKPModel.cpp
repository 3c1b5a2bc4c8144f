#include "Import/QelSKPModel.h"

#include "Application/QelLogWriter.h"

namespace {

QelSKPModel::Maker &maker()
{
    static QelSKPModel::Maker replaced;
    return replaced;
}

} // namespace

QelSKPModel *QelSKPModel::Make(const QString &filePath)
{
    return maker() ? maker()(filePath) : new QelSKPModel(filePath);
}

void QelSKPModel::ReplaceMaker(Maker replacement)
{
    maker() = std::move(replacement);
}

QelSKPModel::QelSKPModel(const QString &filePath)
    : filePath(filePath)
{
    objectType = QEL_SKP_MODEL;
}

bool QelSKPModel::Initialize()
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                        QStringLiteral("SketchUp import is not available on this platform: ")
                                            + filePath);
    return false;
}

void QelSKPModel::Update(std::vector<vtkRenderWindowInteractor *>, bool) {}

bool QelSKPModel::GetBounds(double *)
{
    // Without a renderer there are no bounds: the caller's values stay.
    return false;
}
