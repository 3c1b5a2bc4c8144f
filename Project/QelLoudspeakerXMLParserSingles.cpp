// Reading of the loudspeaker part: single loudspeakers (column loudspeakers
// among them) and point-source arrays.
#include "Project/QelLoudspeakerXMLParserReading.h"

#include "Graphics/QelObject.h"
#include "Project/QelProject.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerAnchor.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <climits>

using namespace QelLoudspeakerPartReading;

void QelLoudspeakerXMLParser::ReadIndividual(ReadState &state, SystemItem &item)
{
    QelProject &project = state.project;
    const QelXMLSection &e = item.element;
    const AnchorValues anchor(e, state.factor);
    const bool inverted = onWord(e, "Inverted", "true");
    item.ResolveLayer(project);

    // Only the first cabinet is read.
    const QDomElement first = item.node.firstChildElement(QStringLiteral("IndividualLSElement"));
    const QelXMLSection cabinet(first);
    // The column models' short names are their catalogue names, which are
    // development-only: mapped first, they cannot pass that check.
    QString model = cabinet.Text(QStringLiteral("Name"));
    if (model == QLatin1String("KOL32"))
        model = QelProductNames::KOL32;
    else if (model == QLatin1String("KOL64"))
        model = QelProductNames::KOL64;
    else if (model == QLatin1String("KOL96"))
        model = QelProductNames::KOL96;
    if (state.RefusedAsDevelopmentOnly(model, anchor.name))
        return;
    if (first.isNull() || !first.hasChildNodes()) {
        log(QEL_LOG_ERROR, QStringLiteral("QelLoudspeakerXMLParser: the single loudspeaker \"%1\" has no readable "
                                          "cabinet and was left out")
                               .arg(QelXMLSection::Printable(anchor.name)));
        state.leftOut.LeftOut(anchor.name, QStringLiteral("it has no readable cabinet"));
        return;
    }

    if (!model.isEmpty() && state.substitutes.contains(model))
        model = state.substitutes.value(model);
    if (!state.HasPhysicalData(model) && !SubstituteMissingModel(state, model, anchor.name))
        return;
    if (state.missingModels.contains(model))
        state.notInCatalogue = true;

    Cabinets cabinets;
    // The text as stored: single loudspeakers carry no degree sign.
    cabinets.Add(cabinet, model, cabinet.Text(QStringLiteral("SplayAngle")));

    if (!nameAvailable(state, item, anchor.name))
        return;
    const bool column = QelProductDefinition::BuiltIn().IsColumnArrayModel(model);
    QelSystemLoudSpeakerArray *record = nullptr;
    if (column)
        record = new QelKolLoudSpeakerArray(anchor.Make(QStringLiteral("KOL Loudspeaker")),
                                            new QelKolLoudSpeakerAnchor(inverted, item.LayerGuid()),
                                            cabinets.Release(), cabinets.countModel);
    else
        record = new QelIndividualLoudSpeakerArray(anchor.Make(QStringLiteral("Individual Loudspeaker")),
                                                   new QelIndividualLoudSpeakerAnchor(inverted, item.LayerGuid()),
                                                   cabinets.Release(), cabinets.countModel);

    if (column) {
        project.AddKolArrayToMapList(record);
        ++project.kolCount;
    } else {
        project.singleArrays.insert(anchor.name, record);
        ++project.singleCount;
    }

    const Filing filing = column ? Filing{project.kolArrays, project.kolCount}
                                 : Filing{project.singleArrays, project.singleCount};
    buildFiled(state, item, anchor, filing, record, [&](const double *position, const double *rotation) {
        if (!project.AddLoudSpeaker(position, rotation, cabinets.models, cabinets.splays,
                                    item.layerName.toStdString(), true, anchor.name, anchor.centreLine,
                                    cabinets.centreLines, 0.0, 0.0, 0.0, QList<QList<double>>(), true,
                                    anchor.anchorPoint, QEL_SPEAKER_SINGLE, false, false, true, false))
            return false;
        // Hung from a point of its model, the cabinet keeps that point as its
        // reference point, as the single insert page leaves it. The file holds
        // the cabinet's origin, which is where the add operation put it; with
        // the reference point at the origin instead, every save and reopen would
        // move the system by that point's offset.
        const LoudSpeakerData *data = QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model);
        if (data && anchor.anchorPoint != QEL_ANCHOR_FRONT_OF_LOUDSPEAKER && record->GetModelObject()) {
            double point[3];
            data->GetAnchorPoint(anchor.anchorPoint, point);
            for (double &v : point)
                v *= 0.001;
            record->GetModelObject()->SetReferencePoint(point);
        }
        return true;
    });
}

void QelLoudspeakerXMLParser::ReadPointSource(ReadState &state, SystemItem &item)
{
    QelProject &project = state.project;
    const QelXMLSection &e = item.element;
    const AnchorValues anchor(e, state.factor);
    const double topSplay = angleWithinATurn(e, "TopSplayAngle");
    const bool front = onWord(e, "ReferencePoint", "Front");
    // The reference cabinet's index; -1 (never set) is the first cabinet, and
    // so is a text that is no whole number, which is counted. One beyond the
    // cabinets is the add operation's to refuse.
    const int reference = qMax(0, e.IntegerIn(QStringLiteral("SpeakerIndex"), INT_MIN, INT_MAX, 0));
    const QString referenceLs = e.Text(QStringLiteral("RefLs"));
    item.ResolveLayer(project);

    Cabinets cabinets;
    readRiggedCabinets(item.node, QStringLiteral("PointSourceLSElement"), state.missingModels, state.names,
                       state.missingTypes, cabinets);

    if (!nameAvailable(state, item, anchor.name))
        return;
    QelSystemLoudSpeakerAnchor *common = anchor.Make(QStringLiteral("Point Source Array System"));
    common->setSpeakerIndex(reference);
    auto *record = new QelPointSourceLoudSpeakerArray(
        common, new QelPointSourceLoudSpeakerAnchor(front, topSplay, item.LayerGuid(), referenceLs),
        cabinets.Release(), cabinets.countModel);
    project.AddPSArrayToMapList(record);
    ++project.pointSourceCount;

    // The fan turns the cabinets from the reference on the other way.
    QList<double> splays = cabinets.splays;
    for (int i = reference; i < splays.size(); ++i)
        splays[i] = -splays[i];
    buildFiled(state, item, anchor, {project.pointSourceArrays, project.pointSourceCount}, record,
               [&](const double *position, const double *rotation) {
                   return project.AddPSLoudSpeaker(position, rotation, cabinets.models, splays,
                                                   item.layerName.toStdString(), true, anchor.name, anchor.centreLine,
                                                   cabinets.centreLines, 0.0, 0.0, 0.0, cabinets.allowedSplays,
                                                   reference, false, false, anchor.anchorPoint, true, false);
               });
}
