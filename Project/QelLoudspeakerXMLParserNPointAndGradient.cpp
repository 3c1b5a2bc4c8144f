// Reading of the loudspeaker part: N-point-source arrays and gradient
// subwoofer arrays.
#include "Project/QelLoudspeakerXMLParserReading.h"

#include "Project/QelProject.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

using namespace QelLoudspeakerPartReading;

void QelLoudspeakerXMLParser::ReadNPointSource(ReadState &state, SystemItem &item)
{
    QelProject &project = state.project;
    const QelXMLSection &e = item.element;
    const AnchorValues anchor(e, state.factor);
    const double topSplay = angleWithinATurn(e, "TopSplayAngle");
    const bool front = onWord(e, "ReferencePoint", "Front");
    // The reference among the system's first three cabinets (-1: never set); another value is refused.
    const int speakerIndex = e.IntegerIn(QStringLiteral("SpeakerIndex"), -1, 2, 0);
    const QString referenceLs = e.Text(QStringLiteral("RefLs"));
    item.ResolveLayer(project);
    const QString tag = QStringLiteral("NPointSourceLSElement");
    const int cap = QelProductDefinition::BuiltIn()
                        .RoleValue(QStringLiteral("nPointSourceElementCap"), firstCabinetModel(item.node, tag),
                                   QStringLiteral("maxElements"))
                        .toInt(5);

    Cabinets cabinets;
    readRiggedCabinets(item.node, tag, state.missingModels, state.names, state.missingTypes, cabinets, cap);

    if (!nameAvailable(state, item, anchor.name))
        return;
    QelSystemLoudSpeakerAnchor *common = anchor.Make(QStringLiteral("N-Point Source Array System"));
    common->setSpeakerIndex(speakerIndex);
    auto *record = new QelNPointSourceLoudSpeakerArray(
        common, new QelNPointSourceLoudSpeakerAnchor(front, topSplay, item.LayerGuid(), referenceLs),
        cabinets.Release(), cabinets.countModel);
    project.AddNPSArrayToMapList(record);
    ++project.nPointSourceCount;

    // The anchor keeps the index as read; a fan never told its reference
    // (-1) turns about its first cabinet.
    buildFiled(state, item, anchor, {project.nPointSourceArrays, project.nPointSourceCount}, record,
               [&](const double *position, const double *rotation) {
                   return project.AddNPSLoudSpeaker(position, rotation, cabinets.models, negated(cabinets.splays),
                                                    item.layerName.toStdString(), true, anchor.name,
                                                    anchor.centreLine, cabinets.centreLines, 0.0, 0.0, 0.0,
                                                    cabinets.allowedSplays, qMax(0, speakerIndex), false, false,
                                                    anchor.anchorPoint, true, false);
               });
}

void QelLoudspeakerXMLParser::ReadGradient(ReadState &state, SystemItem &item)
{
    QelProject &project = state.project;
    const QelXMLSection &e = item.element;
    const AnchorValues anchor(e, state.factor);
    const bool front = onWord(e, "ReferencePoint", "Front");
    const bool normal = onWord(e, "Normal", "true");
    const bool rearCentreLine = onWord(e, "isRearCentreLine", "On");
    const QString quantity = e.Text(QStringLiteral("quantity"));
    const QString rearProcessor = e.Text(QStringLiteral("rearProcessorName"));
    const QString rearChannel = e.Text(QStringLiteral("rearOutputChannel"));
    // Older files say nothing: an array of theirs counts as not steered.
    const bool steered = onWord(e, "SteeringDelay", "On");
    item.ResolveLayer(project);
    const QString tag = QStringLiteral("GradientLSElement");
    if (state.RefusedAsDevelopmentOnly(firstCabinetModel(item.node, tag), anchor.name))
        return;

    Cabinets cabinets;
    walkCabinets(item.node, tag, [&](const QelXMLSection &cabinet) {
        const QString model = cabinet.Text(QStringLiteral("Name"));
        if (state.missingModels.contains(model))
            state.missingTypes = true;
        cabinets.Add(cabinet, model, splayWithDegree(cabinet.Text(QStringLiteral("SplayAngle"))));
        return true;
    });

    if (!nameAvailable(state, item, anchor.name))
        return;
    // The column is rebuilt from its first subwoofer, below the frame.
    const int n = QelProject::GetSpeakerval(quantity);
    if (cabinets.models.size() < 2 || n < 1 || n > largestGradientQuantity()) {
        log(QEL_LOG_ERROR, QStringLiteral("QelLoudspeakerXMLParser: the gradient array \"%1\" was left out: %2")
                               .arg(QelXMLSection::Printable(anchor.name),
                                    cabinets.models.size() < 2
                                        ? QStringLiteral("it has no subwoofer below its frame")
                                        : QStringLiteral("no quantity of subwoofers in \"%1\"")
                                              .arg(QelXMLSection::Printable(quantity))));
        state.leftOut.LeftOut(anchor.name, cabinets.models.size() < 2
                                               ? QStringLiteral("it has no subwoofer below its frame")
                                               : QStringLiteral("its quantity of subwoofers cannot be read"));
        return;
    }
    // Only the subwoofer's name reaches the add operation, and only as a product name.
    const QString subwoofer = cabinets.models[1];
    if (!isPlainProductName(state.names, subwoofer)) {
        log(QEL_LOG_ERROR, QStringLiteral("QelLoudspeakerXMLParser: the gradient array \"%1\" was left out: its "
                                          "subwoofer \"%2\" is no product name")
                               .arg(QelXMLSection::Printable(anchor.name), QelXMLSection::Printable(subwoofer)));
        state.leftOut.LeftOut(anchor.name, QStringLiteral("its subwoofer is no product name"));
        return;
    }
    auto *record = new QelGradientLoudSpeakerArray(anchor.Make(QStringLiteral("Gradient Flown Subwoofer Array")),
                                                   new QelGradientLoudSpeakerAnchor(front, normal, item.LayerGuid()),
                                                   cabinets.Release(), cabinets.countModel);
    record->setQuantity(quantity);
    record->setRearIsCenterLine(rearCentreLine);
    record->setRearOutputChannel(rearChannel);
    record->setRearProcessorName(rearProcessor);
    record->setSteered(steered);
    project.gradientArrays.insert(anchor.name, record);
    ++project.gradientCount;

    // The records keep the file's cabinets; the add operation takes the
    // subwoofer's frame and the quantity's subwoofers, all unsplayed.
    QStringList models{QelProductDefinition::BuiltIn().GradientFrame(subwoofer)};
    QList<double> splays{0.0};
    for (int k = 0; k < n; ++k) {
        models << subwoofer;
        splays << 0.0;
    }
    // One centre-line flag per place; places the file has no cabinet for
    // take the rear flag.
    QList<bool> lines = cabinets.centreLines;
    while (lines.size() < models.size())
        lines << rearCentreLine;

    double cog[3];
    systemCog(project, record, cog);
    buildFiled(state, item, anchor, {project.gradientArrays, project.gradientCount}, record,
               [&](const double *position, const double *rotation) {
                   return project.AddGradientLoudSpeaker(position, rotation, models, splays,
                                                         item.layerName.toStdString(), true, anchor.name,
                                                         anchor.centreLine, lines, cog[0], cog[1], cog[2],
                                                         QList<QList<double>>(), false, anchor.anchorPoint,
                                                         QEL_SPEAKER_GRADIENT, false, false, true, false);
               });
}
