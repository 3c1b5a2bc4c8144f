// The older-project reader's gradient arrays: a flying frame and the
// quantity's subwoofers, front and rear facing in turn, linked to the
// processor outputs the document names per facing.
#include "Import/QelKeldXTParser.h"

#include "Application/QelNotice.h"
#include "Import/QelKeldXTReading.h"
#include "Import/QelKeldXTSystemReading.h"
#include "Layers/QelLayer.h"
#include "Project/QelProject.h"
#include "Project/QelXMLSection.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QDomElement>

#include <algorithm>

namespace {

const char kKeldXTGradientsSection[] = "gradient arrays";

// The processor output one facing of a gradient array is linked to.
struct KeldXTGradientLink
{
    QString processor;
    QString channel;
    bool centreLine = false;
};

} // namespace

void QelKeldXTParser::ReadCardioidArrayData(QDomElement arrays, QelProject &project)
{
    using namespace QelKeldXTSystemReading;
    QelKeldXTReading::Trace(true, "ReadCardioidArrayData");
    int n = 0;
    for (QDomElement e = arrays.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ++n;
    if (n > 0)
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                            QStringLiteral("Number of Loudspeakers fetched") + QString::number(n));

    const QelProductNames names;
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    for (QDomElement entry = arrays.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        if (QelKeldXTReading::Text(entry, QStringLiteral("cardioidArrayType")) != QLatin1String("GRADIENT"))
            continue;
        const QString quantityText = QelKeldXTReading::Text(entry, QStringLiteral("quantity"));
        const QString product =
            QelKeldXTReading::Text(entry, QStringLiteral("product")).replace(QChar(0x00B0), QStringLiteral(" deg"));
        const QDomElement a = entry.firstChildElement(QStringLiteral("loudspeakerArrayAnchor"));
        const QString name = QelKeldXTReading::Text(a, QStringLiteral("loudspeakerArrayName"));
        if (!NameAvailable(project, name, kKeldXTGradientsSection, &leftOut))
            continue;
        const bool planeView = project.getIsPlaneView();
        double position[3];
        QelKeldXTReading::Place(planeView, QelKeldXTReading::Double(a, QStringLiteral("x")),
                                QelKeldXTReading::Double(a, QStringLiteral("y")), position);
        const bool centreLine = QelKeldXTReading::Flag(a, QStringLiteral("centerLine"));
        const double angle = QelKeldXTReading::Double(a, QStringLiteral("angle"));
        const bool front = QelKeldXTReading::Text(a, QStringLiteral("referencePoint")) == QLatin1String("front");
        const QelAnchorPoints anchorPoint = front ? QEL_ANCHOR_FRONT_OF_LOUDSPEAKER : QEL_ANCHOR_REAR_REFERENCE;
        QString layerName;
        QelLayer *layer = SystemLayer(project, QelKeldXTReading::Text(a, QStringLiteral("layerName")), layerName);
        if (!layer) {
            LogError(QStringLiteral("%1: the array \"%2\" was left out: there is no layer to place it on")
                         .arg(QLatin1String(kKeldXTGradientsSection), QelXMLSection::Printable(name)));
            leftOut.LeftOut(name, QStringLiteral("no layer to place it on"));
            continue;
        }

        // One settings element per facing; a later one of a facing replaces
        // an earlier one, and an empty one ends the run.
        KeldXTGradientLink frontLink, rearLink;
        for (QDomElement s = entry.firstChildElement(QStringLiteral("cardioidArraySettings"));
             !s.isNull() && s.hasChildNodes(); s = s.nextSiblingElement(QStringLiteral("cardioidArraySettings"))) {
            KeldXTGradientLink link;
            link.centreLine = QelKeldXTReading::Flag(s, QStringLiteral("centerLine"));
            ProcessorLink(project, QelKeldXTReading::Integer(s, QStringLiteral("processorAddressIndex")),
                          QelKeldXTReading::Integer(s, QStringLiteral("processorChannelIndex")), link.processor,
                          link.channel);
            const QString facing = QelKeldXTReading::Text(s, QStringLiteral("facingOrientation"));
            if (facing == QLatin1String("front"))
                frontLink = link;
            else if (facing == QLatin1String("rear"))
                rearLink = link;
        }

        // Only a loaded subwoofer with a frame of its own is built; any
        // other product skips its array alone.
        const QString frame = IsLoadedModel(names, product) ? definition.GradientFrameOfOlderDesignation(product)
                                                            : QString();
        if (frame.isEmpty()) {
            QelNotice::Show(QEL_MESSAGE_WARNING,
                            QStringLiteral("Unsupported Loudspeaker model '") + product +
                                QStringLiteral("' cannot be loaded"),
                            QString());
            leftOut.LeftOut(name, QStringLiteral("its model %1 is not supported").arg(QelXMLSection::Printable(product)));
            continue;
        }
        // The quantity sizes the cabinet list: only the quantities the
        // subwoofer is offered in reach it.
        bool integer = false;
        int quantity = quantityText.trimmed().toInt(&integer, 10);
        if (!integer)
            quantity = 0;
        const QVector<int> offered = definition.GradientQuantities(product);
        const int largest = offered.isEmpty() ? 0 : *std::max_element(offered.cbegin(), offered.cend());
        if (quantity < 0 || quantity > largest) {
            LogError(QStringLiteral("%1: the array \"%2\" was left out: %3 subwoofers, at most %4")
                         .arg(QLatin1String(kKeldXTGradientsSection), QelXMLSection::Printable(name))
                         .arg(quantity)
                         .arg(largest));
            leftOut.LeftOut(name, QStringLiteral("%1 subwoofers, at most %2").arg(quantity).arg(largest));
            continue;
        }

        QList<QelSystemLoudSpeakerElement *> cabinets;
        QStringList models;
        QList<double> splays;
        QList<bool> lines;
        QMap<QString, int> counts;
        for (int i = 0; i <= quantity; ++i) {
            const KeldXTGradientLink *link = i == 0 ? nullptr : (i % 2 ? &frontLink : &rearLink);
            const QString model = i == 0 ? frame : product;
            const bool line = link && link->centreLine;
            cabinets << new QelSystemLoudSpeakerElement(model, QStringLiteral("0"), line,
                                                        link ? link->processor : QString(),
                                                        link ? link->channel : QString());
            models << model;
            splays << 0.0;
            lines << line;
            counts[model] += 1;
        }

        auto *record = new QelGradientLoudSpeakerArray(
            new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Gradient Flown Subwoofer Array"), position[0],
                                           position[1], position[2], 0.0, 0.0, 0.0, centreLine, true,
                                           QEL_FOS_STANDARD_BGV_C1, QEL_PICKUP_POINTS_0),
            new QelGradientLoudSpeakerAnchor(front, false, layer->GetGUID()), cabinets, counts);
        record->getAnchor()->setAnchorPoint(anchorPoint);
        // Filed before the centre of gravity and the scene object: both find
        // the record by its name.
        project.gradientArrays.insert(name, record);
        ++project.gradientCount;
        record->setQuantity(QStringLiteral("Quantity ") + quantityText);
        record->setRearIsCenterLine(rearLink.centreLine);
        record->setRearOutputChannel(rearLink.channel);
        record->setRearProcessorName(rearLink.processor);
        double cog[3];
        CentreOfGravity(project, record, cog);
        const double rotation[3] = {planeView ? -90.0 : 0.0, planeView ? 0.0 : -angle, planeView ? angle : 0.0};
        if (!project.AddGradientLoudSpeaker(position, rotation, models, splays, layerName.toStdString(), true, name,
                                            centreLine, lines, cog[0], cog[1], cog[2], QList<QList<double>>(), false,
                                            anchorPoint, QEL_SPEAKER_GRADIENT, false, false, true, false)) {
            Withdraw(project.gradientArrays, project.gradientCount, record, name, &leftOut);
            continue;
        }
        PlaceInLayer(project, name, layer);
    }
    QelKeldXTReading::Trace(false, "ReadCardioidArrayData");
}
