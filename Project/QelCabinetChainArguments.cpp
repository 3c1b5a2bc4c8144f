#include "Project/QelCabinetChainArguments.h"

#include "Application/QelLogWriter.h"
#include "Systems/QelCabinetChain.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

QelCabinetChainArguments::QelCabinetChainArguments(const char *builder, const double *at, const double *rotation,
                                                   const QStringList &models, const QList<double> &splayAngles,
                                                   const QList<bool> &elementCenterLines, const QString &name,
                                                   bool isCenterLine, int anchorPointIndex)
{
    if (at) {
        for (int k = 0; k < 3; ++k)
            position[k] = at[k];
    }
    const double none[3] = {0.0, 0.0, 0.0};
    const double *turn = rotation ? rotation : none;
    anchor.reset(new QelSystemLoudSpeakerAnchor(name, QString(), position[0], position[1], position[2], turn[1],
                                                turn[2], turn[0], isCenterLine, false, QEL_FOS_STANDARD_5_1,
                                                QEL_PICKUP_POINTS_2));
    anchor->setAnchorPoint(static_cast<QelAnchorPoints>(anchorPointIndex));

    complete = splayAngles.size() >= models.size() && elementCenterLines.size() >= models.size();
    if (!complete) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception occured in %1 %2 models, %3 "
                                                                          "splay angles, %4 centre-line flags")
                                                               .arg(QLatin1String(builder))
                                                               .arg(models.size())
                                                               .arg(splayAngles.size())
                                                               .arg(elementCenterLines.size()));
        return;
    }
    for (int i = 0; i < models.size(); ++i) {
        // Full precision: the chain reads the text back in single precision,
        // as the rebuild reads the record's.
        cabinets.emplace_back(new QelSystemLoudSpeakerElement(models[i], QString::number(-splayAngles[i], 'g', 17),
                                                              elementCenterLines[i], QString(), QString()));
        elements.append(cabinets.back().get());
    }
}

QelCabinetChainArguments::~QelCabinetChainArguments() = default;

QelCabinetChain QelCabinetChainArguments::Chain() const
{
    return QelCabinetChain(elements, anchor.get());
}
