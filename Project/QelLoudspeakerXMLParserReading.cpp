// Reading of the loudspeaker part: the frame (parsing, the loop over the
// system elements, layer, identity and grouping of the rebuilt scene
// objects, the model checks and the closing warnings). The kind readers are
// in QelLoudspeakerXMLParserSingles.cpp, ...StacksAndHangs.cpp and
// ...NPointAndGradient.cpp; what they share in ...Cabinets.cpp.
#include "Project/QelLoudspeakerXMLParserReading.h"

#include "Application/QelBoundedXML.h"
#include "Application/QelNotice.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelMissingModelQuestion.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemObject.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

using namespace QelLoudspeakerPartReading;

namespace {

const QString NOT_IN_CATALOGUE_WARNING =
    QStringLiteral("Loading project contains missing Speaker types that are not part of the current KELD 3D "
                   "catalog. These Objects will not be loaded");
const QString MISSING_TYPES_WARNING =
    QStringLiteral("Loading project contains missing Speaker types. These Objects will not be loaded");

// Systems one part may bring: far more than any design has (the largest we
// know of holds 200), few enough that an open cannot hold the window for
// long. A part with more is refused whole.
const int LOUDSPEAKER_PART_MAX_SYSTEMS = 5000;
// The cabinets of one array when the product definition names no cap for
// its first model.
const int DEFAULT_ARRAY_CABINET_CAP = 64;

// The most cabinets any array may have: the largest cap of the definition's
// models and of a model without a cap of its own.
int LargestArrayCabinetCap(const QelProductDefinition &definition)
{
    const QString role = QStringLiteral("arrayCabinetCap");
    const QString key = QStringLiteral("maxCabinets");
    int largest = definition.RoleValue(role, QString(), key).toInt(DEFAULT_ARRAY_CABINET_CAP);
    for (const QString &model : definition.ModelsWithRole(role))
        largest = std::max(largest, definition.RoleValue(role, model, key).toInt(DEFAULT_ARRAY_CABINET_CAP));
    return largest;
}

} // namespace

namespace QelLoudspeakerPartReading {

bool nameAvailable(ReadState &state, const SystemItem &item, const QString &name)
{
    if (!item.layer) {
        state.LeaveOut(name, QStringLiteral("no layer to place it on"));
        return false;
    }
    if (name.trimmed().isEmpty() || state.project.IsLoudspeakerNameTaken(name)) {
        log(QEL_LOG_ERROR, QStringLiteral("QelLoudspeakerXMLParser: a system named \"%1\" was left out: the name is "
                                          "empty or taken")
                               .arg(QelXMLSection::Printable(name)));
        state.leftOut.LeftOut(name, QStringLiteral("its name is empty or taken"));
        return false;
    }
    return true;
}

void withdrawUnbuilt(ReadState &state, const Filing &filing, QelSystemLoudSpeakerArray *record)
{
    const QString name = record->getAnchor()->getName();
    log(QEL_LOG_ERROR,
        QStringLiteral("QelLoudspeakerXMLParser: the system \"%1\" could not be rebuilt").arg(QelXMLSection::Printable(name)));
    const QStringList models = record->getCountModel().keys();
    state.leftOut.LeftOut(name, models.isEmpty() ? QStringLiteral("it could not be built")
                                                 : QStringLiteral("it could not be built from %1")
                                                       .arg(QelXMLSection::Printable(models.join(QStringLiteral(", ")))));
    if (filing.map.value(name, nullptr) == record) {
        filing.map.remove(name);
        --filing.count;
    }
    delete record;
}

void ReadState::LeaveOut(const QString &name, const QString &why)
{
    log(QEL_LOG_ERROR, QStringLiteral("QelLoudspeakerXMLParser: the system \"%1\" was left out: %2")
                           .arg(QelXMLSection::Printable(name), why));
    leftOut.LeftOut(name, why);
}

bool ReadState::RefusedAsDevelopmentOnly(const QString &model, const QString &system)
{
    if ((project.projectSettings && project.projectSettings->IsDevelopmentMode()) ||
        !QelProductDefinition::BuiltIn().IsDevelopmentOnly(model))
        return false;
    QelNotice::Show(QEL_MESSAGE_WARNING,
                               QStringLiteral("Unsupported Loudspeaker model '") + model +
                                   QStringLiteral("' cannot be loaded"),
                               QString());
    leftOut.LeftOut(system, QStringLiteral("its model %1 is not supported here").arg(QelXMLSection::Printable(model)));
    return true;
}

bool ReadState::HasPhysicalData(const QString &model) const
{
    if (!isPlainProductName(names, model)) {
        log(QEL_LOG_ERROR, QStringLiteral("QelLoudspeakerXMLParser: model \"%1\" is no product name")
                               .arg(QelXMLSection::Printable(model)));
        return false;
    }
    return QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model) != nullptr;
}

void SystemItem::ResolveLayer(QelProject &project)
{
    if (!project.layerManager)
        return;
    layerName = element.Text(QStringLiteral("LayerName"));
    layer = project.layerManager->GetLayerWithName(layerName.toStdString());
    if (!layer) {
        layer = project.layerManager->GetCurrentLayer();
        layerName = layer ? QString::fromStdString(layer->GetLayerName()) : QString();
    }
}

QString SystemItem::LayerGuid() const
{
    return layer ? layer->GetGUID() : QString();
}

void finishSystem(QelProject &project, const QString &name, const SystemItem &item)
{
    QelSystemObject *object = QelSystemObject::FromObject(project.loudspeakerObjects.value(name, nullptr));
    if (!object || !item.layer)
        return;
    if (!item.identity.isEmpty()) {
        object->SetIsGrouped(item.grouped);
        QelObject *holder = project.layerManager ? project.layerManager->GetObjectWithId(item.identity) : nullptr;
        if (QelProject::IsBracedUuid(item.identity) && (!holder || holder == object))
            object->SetObjectID(item.identity);
        else
            log(QEL_LOG_ERROR, QStringLiteral("QelLoudspeakerXMLParser: the system \"%1\" keeps a fresh identity: "
                                              "\"%2\" is no braced UUID or is taken")
                                   .arg(QelXMLSection::Printable(name), QelXMLSection::Printable(item.identity)));
    }
    item.layer->InsertObject(object);
}

} // namespace QelLoudspeakerPartReading

bool QelLoudspeakerXMLParser::ReadXMLData(QelProject &project, const QString &path, QStringList *unreadable)
{
    log(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelLoudspeakerXMLParser:ReadXMLData"));
    QDomDocument document;
    QString parseError;
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    // An array of more cabinets than any model allows is left out while the
    // part is read, before its tree is built (a million cabinets took 2.7 GB
    // and six seconds to build and then to leave out); it is named below
    // with the arrays that pass that bound but not their own model's.
    const int streamedCap = LargestArrayCabinetCap(definition);
    QVector<QelBoundedXML::LeftOutRecord> leftOut;
    QelBoundedXML::Bounds bounds;
    bounds.maxRecords = LOUDSPEAKER_PART_MAX_SYSTEMS;
    bounds.nested = {{QString(), QStringLiteral("*LSElement"), streamedCap}};
    bounds.leftOut = &leftOut;
    if (!QelBoundedXML::ReadFile(path, document, &parseError, QStringLiteral("Loudspeakers"), QelBoundedXML::MAX_BYTES,
                                 bounds)) {
        log(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file") + path + QStringLiteral(": ") + parseError);
        // The reason, where the file is there to have one.
        if (unreadable && QFileInfo::exists(path))
            *unreadable << QStringLiteral("loudspeaker.xml (") + parseError + QLatin1Char(')');
        return false;
    }

    ReadState state(project);
    state.factor =
        QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), METRES, QEL_UNIT_DISTANCE);
    state.missingModels = QelSystemObjectManager::GetCurrentInstance()->missingModelList;

    const QDomElement root = document.documentElement();
    const QDomNodeList systems = root.childNodes();
    const int n = systems.count();
    if (n > LOUDSPEAKER_PART_MAX_SYSTEMS) {
        log(QEL_LOG_ERROR, QStringLiteral("Error: loudspeaker.xml holds %1 systems, more than the %2 a part may hold")
                               .arg(n)
                               .arg(LOUDSPEAKER_PART_MAX_SYSTEMS));
        return false;
    }
    if (n > 0)
        log(QEL_LOG_DEBUG, QStringLiteral("Number of Loudspeakers fetched") + QString::number(n));
    QStringList tooLarge;
    // The arrays left out while the part was read, told in their place.
    int nextLeftOut = 0;
    qint64 place = 0;
    const auto tellLeftOut = [&](qint64 upTo) {
        for (; nextLeftOut < leftOut.size() && leftOut.at(nextLeftOut).position <= upTo; ++nextLeftOut)
            tooLarge << QStringLiteral("%1 (%2 cabinets, at most %3)")
                            .arg(QelXMLSection::Printable(leftOut.at(nextLeftOut).name))
                            .arg(leftOut.at(nextLeftOut).count)
                            .arg(streamedCap);
    };
    for (int i = 0; i < n; ++i) {
        const QDomElement element = systems.item(i).toElement();
        if (element.isNull())
            continue;
        // The records left out before this one held their places.
        while (nextLeftOut < leftOut.size() && leftOut.at(nextLeftOut).position == place) {
            tellLeftOut(place);
            ++place;
        }
        ++place;
        // An array of a million cabinets would hold the window for minutes:
        // one of more than its first model allows is left out before any of
        // it is built.
        int cabinetCount = 0;
        QString firstModel;
        for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (!e.tagName().endsWith(QLatin1String("LSElement")))
                continue;
            if (cabinetCount++ == 0)
                firstModel = QelXMLSection(e).Text(QStringLiteral("Name"));
        }
        const int cabinetCap = definition.RoleValue(QStringLiteral("arrayCabinetCap"), firstModel,
                                                    QStringLiteral("maxCabinets"))
                                   .toInt(DEFAULT_ARRAY_CABINET_CAP);
        if (cabinetCount > cabinetCap) {
            tooLarge << QStringLiteral("%1 (%2 cabinets, at most %3)")
                            .arg(QelXMLSection::Printable(QelXMLSection(element).Text(QStringLiteral("Name"))))
                            .arg(cabinetCount)
                            .arg(cabinetCap);
            continue;
        }
        SystemItem item;
        item.node = element;
        item.element = QelXMLSection(element);
        item.grouped = onWord(item.element, "isGrouped", "true");
        item.identity = item.element.Text(QStringLiteral("gUID"));
        const QString kind = element.tagName();
        if (kind == QLatin1String("IndividualLS"))
            ReadIndividual(state, item);
        else if (kind == QLatin1String("PointSourceLSArray"))
            ReadPointSource(state, item);
        else if (kind == QLatin1String("FlownLSArray"))
            ReadFlown(state, item);
        else if (kind == QLatin1String("GroundStackedLSArray"))
            ReadGroundStacked(state, item);
        else if (kind == QLatin1String("NPointSourceLSArray"))
            ReadNPointSource(state, item);
        else if (kind == QLatin1String("GradientLSArray"))
            ReadGradient(state, item);
    }

    tellLeftOut(std::numeric_limits<qint64>::max());
    if (!tooLarge.isEmpty()) {
        QStringList named = tooLarge.mid(0, 10);
        if (tooLarge.size() > named.size())
            named << QStringLiteral("...");
        const QString what = QStringLiteral("%1 arrays of more cabinets than their model allows were left out: %2")
                                 .arg(tooLarge.size())
                                 .arg(named.join(QStringLiteral(", ")));
        log(QEL_LOG_ERROR, QStringLiteral("loudspeaker.xml: ") + what);
        if (unreadable)
            *unreadable << QStringLiteral("loudspeaker.xml (") + what + QLatin1Char(')');
    }
    // Left out at the user's word or because they could not be built, yet
    // the open says so by name: the project saved again would lose them.
    for (const QString &what : state.leftOut.Texts()) {
        log(QEL_LOG_ERROR, QStringLiteral("loudspeaker.xml: ") + what);
        if (unreadable)
            *unreadable << QStringLiteral("loudspeaker.xml (") + what + QLatin1Char(')');
    }
    if (state.notInCatalogue)
        QelNotice::Show(QEL_MESSAGE_WARNING, NOT_IN_CATALOGUE_WARNING, QString());
    if (state.missingTypes)
        QelNotice::Show(QEL_MESSAGE_WARNING, MISSING_TYPES_WARNING, QString());
    log(QEL_LOG_DEBUG, QStringLiteral("End   <- QelLoudspeakerXMLParser:ReadXMLData"));
    return true;
}

bool QelLoudspeakerXMLParser::SubstituteMissingModel(ReadState &state, QString &model, const QString &systemName)
{
    QelMissingModelQuestion *dialog = DefaultInsert();
    if (!dialog || dialog->ModelCount() < 2) {
        state.notInCatalogue = true;
        state.LeaveOut(systemName, QStringLiteral("its model %1 is not installed and no installed model can stand in")
                                       .arg(QelXMLSection::Printable(model)));
        return false;
    }
    const int answer = dialog->AskStandIn(model);
    if (answer == QelMissingModelQuestion::DECLINED
        || (answer == QelMissingModelQuestion::TAKEN && dialog->GetChosenModelName().isEmpty())) {
        state.leftOut.Declined(systemName, model);
        return false;
    }
    if (answer == QelMissingModelQuestion::TAKEN) {
        state.substitutes.insert(model, dialog->GetChosenModelName());
        model = dialog->GetChosenModelName();
    }
    return true;
}
