// Reading of the loudspeaker part: the frame (parsing, the loop over the
// system elements, layer, identity and grouping of the rebuilt scene
// objects, the model checks and the closing warnings) and the readers of
// every kind of system.
#include "Project/QelLoudspeakerXMLParser.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelDefaultLSInsert.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelXMLSection.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Rigging/QelRigContext.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerAnchor.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QDomDocument>
#include <QFile>
#include <QMap>

#include <limits>

namespace {

const int METRES = 2;
const QChar DEGREE(0x00B0);

const QString NOT_IN_CATALOGUE_WARNING =
    QStringLiteral("Loading project contains missing Speaker types that are not part of the current KELD 3D "
                   "catalog. These Objects will not be loaded");
const QString MISSING_TYPES_WARNING =
    QStringLiteral("Loading project contains missing Speaker types. These Objects will not be loaded");

void log(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}


bool onWord(const QelXMLSection &e, const char *name, const char *word)
{
    return e.Text(QLatin1String(name)) == QLatin1String(word);
}

// The centre of gravity the scene object of a registered system is built
// with, in millimetres; a system without cabinets has none. The calculation
// works on a copy of the record's anchor so the record keeps its own.
void systemCog(QelProject &project, const QelSystemLoudSpeakerArray *record, double cog[3])
{
    cog[0] = cog[1] = cog[2] = 0.0;
    const QList<QelSystemLoudSpeakerElement *> cabinets = record->getLsSystemelement();
    if (cabinets.isEmpty())
        return;
    QelSystemLoudSpeakerAnchor copy(*record->getAnchor());
    project.CalculateCOG(cog[0], cog[1], cog[2], cabinets, &copy);
    const double factor = QelUnitManager::GetUnitFactor(METRES, 0, QEL_UNIT_DISTANCE);
    for (int k = 0; k < 3; ++k)
        cog[k] *= factor;
}

// A model name that may be looked up: a plain name of the product-name table.
bool isPlainProductName(const QelProductNames &names, const QString &model)
{
    if (model.isEmpty() || model.contains(QLatin1Char('/')) || model.contains(QLatin1Char('\\')) ||
        model.contains(QLatin1String("..")) || model.contains(QChar(0)))
        return false;
    return names.knownModelList.contains(model);
}

// The anchor values every kind reads the same way.
struct AnchorValues
{
    QString name;
    double x = 0.0, y = 0.0, z = 0.0;
    double roll = 0.0, tilt = 0.0, toe = 0.0;
    bool centreLine = false;
    int anchorPoint = 0;
    double ec100 = 0.0, ec115 = 0.0, ec230 = 0.0;

    AnchorValues(const QelXMLSection &e, double factor)
        : name(e.Text(QStringLiteral("Name"))), x(e.Double(QStringLiteral("X")) * factor),
          y(e.Double(QStringLiteral("Y")) * factor), z(e.Double(QStringLiteral("Z")) * factor),
          roll(e.Double(QStringLiteral("RollAngle"))), tilt(e.Double(QStringLiteral("TiltAngle"))),
          toe(e.Double(QStringLiteral("ToeAngle"))), centreLine(onWord(e, "CenterLine", "On")),
          anchorPoint(e.Integer(QStringLiteral("AnchorPoint"))), ec100(e.Double(QStringLiteral("ecTotal_100"))),
          ec115(e.Double(QStringLiteral("ecTotal_115"))), ec230(e.Double(QStringLiteral("ecTotal_230")))
    {
    }

    // The common anchor: soloed, no factor-of-safety standard or pick-up.
    QelSystemLoudSpeakerAnchor *Make(const QString &type) const
    {
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, type, x, y, z, tilt, toe, roll, centreLine, true,
                                                      QEL_FOS_STANDARD_BGV_C1, QEL_PICKUP_POINTS_0);
        anchor->setAnchorPoint(static_cast<QelAnchorPoints>(anchorPoint));
        return anchor;
    }
    void SetTotals(QelSystemLoudSpeakerAnchor *anchor) const
    {
        anchor->setecTotal_100(ec100);
        anchor->setEcTotal_115(ec115);
        anchor->setEcTotal_230(ec230);
    }
};

// A splay text loses only a trailing degree sign before it is read as a number.
double splayNumber(QString text)
{
    if (text.endsWith(DEGREE))
        text.chop(1);
    return QelXMLSection::RealOf(text);
}

// What a fan's or an array's cabinet record keeps: the stored number with its degree sign.
QString splayWithDegree(const QString &text)
{
    return text.endsWith(DEGREE) ? text : text + DEGREE;
}

// The cabinets of one system as the add operations take them.
struct Cabinets
{
    QList<QelSystemLoudSpeakerElement *> records;  // owned until a system record takes them
    QStringList models;
    QList<double> splays;
    QList<bool> centreLines;
    QMap<QString, int> countModel;
    QList<QList<double>> allowedSplays;

    ~Cabinets() { qDeleteAll(records); }

    // splayText is what the record keeps; the number is read from the text as stored.
    void Add(const QelXMLSection &e, const QString &model, const QString &splayText)
    {
        const bool centreLine = onWord(e, "CenterLine", "On");
        centreLines << centreLine;
        records << new QelSystemLoudSpeakerElement(model, splayText, centreLine,
                                                   e.Text(QStringLiteral("ProcessorName")),
                                                   e.Text(QStringLiteral("OutputChannelName")));
        countModel[model] += 1;
        splays << splayNumber(e.Text(QStringLiteral("SplayAngle")));
        models << model;
    }
    // Hands the cabinet records over to a system record.
    QList<QelSystemLoudSpeakerElement *> Release()
    {
        QList<QelSystemLoudSpeakerElement *> out = records;
        records.clear();
        return out;
    }
};

// The splays the model's rigging allows between it and the cabinet before:
// none without constraints, a single 0 for constraints without contexts.
QList<double> allowedSplayAngles(const QString &model)
{
    QList<double> allowed;
    QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model);
    if (!constraints)
        return allowed;
    const QelRigContextMap contexts = constraints->getrigContextMap();
    if (contexts.isEmpty()) {
        allowed << 0.0;
        return allowed;
    }
    for (const QelRigContext &context : contexts.value(model))
        allowed << context.getSplayAngleDegrees();
    return allowed;
}


// The cabinet elements of a system, from the first on while each holds
// something; visit returns false to stop early.
template <typename Visit>
void walkCabinets(const QDomElement &system, const QString &tag, Visit &&visit)
{
    for (QDomElement node = system.firstChildElement(tag); !node.isNull() && node.hasChildNodes();
         node = node.nextSiblingElement(tag)) {
        if (!visit(QelXMLSection(node)))
            return;
    }
}

// The cabinets of a fan or a stack, at most cap of them, each with the
// splays its rigging allows. A model whose files are missing, or that is no
// product name (and so never looked up), is read all the same and only
// raises the closing warning about missing types.
void readRiggedCabinets(const QDomElement &system, const QString &tag, const QStringList &missingModels,
                        const QelProductNames &names, bool &missingTypes, Cabinets &cabinets,
                        int cap = std::numeric_limits<int>::max())
{
    walkCabinets(system, tag, [&](const QelXMLSection &cabinet) {
        if (cabinets.models.size() >= cap)
            return false;
        const QString model = cabinet.Text(QStringLiteral("Name"));
        if (missingModels.contains(model) || !isPlainProductName(names, model))
            missingTypes = true;
        cabinets.Add(cabinet, model, splayWithDegree(cabinet.Text(QStringLiteral("SplayAngle"))));
        cabinets.allowedSplays << allowedSplayAngles(model);
        return true;
    });
}

QString firstCabinetModel(const QDomElement &system, const QString &tag)
{
    return QelXMLSection(system.firstChildElement(tag)).Text(QStringLiteral("Name"));
}

QList<double> negated(QList<double> values)
{
    for (double &v : values)
        v = -v;
    return values;
}

// The largest number of subwoofers any gradient model is offered with.
int largestGradientQuantity()
{
    const QelProductDefinition &d = QelProductDefinition::BuiltIn();
    int largest = 0;
    QStringList models = d.GradientModels(true);
    models << QString();  // the fallback of a model outside the table
    for (const QString &model : models)
        for (int q : d.GradientQuantities(model))
            largest = qMax(largest, q);
    return largest;
}

} // namespace

// What one read keeps from system to system.
struct QelLoudspeakerXMLParser::ReadState
{
    explicit ReadState(QelProject &project) : project(project) {}

    QelProject &project;
    double factor = 1.0;
    QStringList missingModels;
    QelProductNames names;
    QMap<QString, QString> substitutes;
    bool missingTypes = false;
    bool notInCatalogue = false;

    // Outside the development workspace mode a development-only model is
    // refused with a warning.
    bool RefusedAsDevelopmentOnly(const QString &model) const
    {
        if ((project.projectSettings && project.projectSettings->IsDevelopmentMode()) ||
            !QelProductDefinition::BuiltIn().IsDevelopmentOnly(model))
            return false;
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("Unsupported Loudspeaker model '") + model +
                                       QStringLiteral("' cannot be loaded"),
                                   QString());
        return true;
    }
    // The model's physical data; a name that is not a plain name of the
    // product-name table is never looked up and counts as not installed.
    bool HasPhysicalData(const QString &model) const
    {
        if (!isPlainProductName(names, model)) {
            log(QEL_LOG_ERROR, QStringLiteral("QelLoudspeakerXMLParser: model \"%1\" is no product name")
                                   .arg(QelXMLSection::Printable(model)));
            return false;
        }
        return QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model) != nullptr;
    }
};

// One system element with what the frame reads for every kind.
struct QelLoudspeakerXMLParser::SystemItem
{
    QDomElement node;
    QelXMLSection element;
    bool grouped = false;
    QString identity;
    // The layer the system goes to and the name passed to the add operation;
    // null when there is neither the named nor a current layer.
    QelLayer *layer = nullptr;
    QString layerName;

    void ResolveLayer(QelProject &project)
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
    QString LayerGuid() const { return layer ? layer->GetGUID() : QString(); }
};

namespace {

// A name the project can take for a rebuilt system: names are unique over
// the system maps, and a second system of one name would take over the first
// one's entries.
bool nameAvailable(const QelProject &project, const QString &name)
{
    if (name.trimmed().isEmpty() || project.IsLoudspeakerNameTaken(name)) {
        log(QEL_LOG_ERROR, QStringLiteral("QelLoudspeakerXMLParser: a system named \"%1\" was left out: the name is "
                                          "empty or taken")
                               .arg(QelXMLSection::Printable(name)));
        return false;
    }
    return true;
}

// When the add operation built no scene object, the record filed for it
// (under a name nothing else held) goes again, and the count with it, unless
// the add operation already took both back when it refused its object.
void withdrawUnbuilt(QMap<QString, QelSystemLoudSpeakerArray *> &map, int &counter,
                     QelSystemLoudSpeakerArray *record)
{
    const QString name = record->getAnchor()->getName();
    log(QEL_LOG_ERROR,
        QStringLiteral("QelLoudspeakerXMLParser: the system \"%1\" could not be rebuilt").arg(QelXMLSection::Printable(name)));
    if (map.value(name, nullptr) == record) {
        map.remove(name);
        --counter;
    }
    delete record;
}

} // namespace

bool QelLoudspeakerXMLParser::ReadXMLData(QelProject &project, const QString &path)
{
    log(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelLoudspeakerXMLParser:ReadXMLData"));
    QFile file(path);
    QDomDocument document;
    QString parseError;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || !document.setContent(&file, false, &parseError)) {
        log(QEL_LOG_DEBUG, QStringLiteral("Error: Cannot read file") + path +
                               (parseError.isEmpty() ? file.errorString() : parseError));
        return false;
    }
    file.close();

    ReadState state(project);
    state.factor =
        QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), METRES, QEL_UNIT_DISTANCE);
    state.missingModels = QelSystemObjectManager::GetCurrentInstance()->missingModelList;

    const QDomElement root = document.firstChildElement(QStringLiteral("Loudspeakers"));
    const QDomNodeList systems = root.childNodes();
    const int n = root.isNull() ? 0 : systems.count();
    if (n > 0)
        log(QEL_LOG_DEBUG, QStringLiteral("Number of Loudspeakers fetched") + QString::number(n));
    for (int i = 0; i < n; ++i) {
        const QDomElement element = systems.item(i).toElement();
        if (element.isNull())
            continue;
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

    if (state.notInCatalogue)
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, NOT_IN_CATALOGUE_WARNING, QString());
    if (state.missingTypes)
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, MISSING_TYPES_WARNING, QString());
    log(QEL_LOG_DEBUG, QStringLiteral("End   <- QelLoudspeakerXMLParser:ReadXMLData"));
    return true;
}

bool QelLoudspeakerXMLParser::SubstituteMissingModel(ReadState &state, QString &model)
{
    QelDefaultLSInsert *dialog = DefaultInsert();
    if (dialog->ModelCount() < 2) {
        state.notInCatalogue = true;
        return false;
    }
    dialog->SelectModel(0);
    dialog->SetLSName(model);
    const int answer = dialog->Run();
    if (answer == QDialog::Rejected)
        return false;
    if (answer == QDialog::Accepted) {
        state.substitutes.insert(model, dialog->GetChosenModelName());
        model = dialog->GetChosenModelName();
    }
    return true;
}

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
    if (state.RefusedAsDevelopmentOnly(model))
        return;
    if (first.isNull() || !first.hasChildNodes()) {
        log(QEL_LOG_ERROR, QStringLiteral("QelLoudspeakerXMLParser: the single loudspeaker \"%1\" has no readable "
                                          "cabinet and was left out")
                               .arg(QelXMLSection::Printable(anchor.name)));
        return;
    }

    if (!model.isEmpty() && state.substitutes.contains(model))
        model = state.substitutes.value(model);
    if (!state.HasPhysicalData(model) && !SubstituteMissingModel(state, model))
        return;
    if (state.missingModels.contains(model))
        state.notInCatalogue = true;

    Cabinets cabinets;
    // The text as stored: single loudspeakers carry no degree sign.
    cabinets.Add(cabinet, model, cabinet.Text(QStringLiteral("SplayAngle")));

    if (!item.layer || !nameAvailable(project, anchor.name))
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
    anchor.SetTotals(record->getAnchor());

    if (column) {
        project.AddKolArrayToMapList(record);
        ++project.kolCount;
    } else {
        project.singleArrays.insert(anchor.name, record);
        ++project.singleCount;
    }

    const double position[3] = {anchor.x, anchor.y, anchor.z};
    const double rotation[3] = {anchor.roll, anchor.tilt, anchor.toe};
    if (!project.AddLoudSpeaker(position, rotation, cabinets.models, cabinets.splays, item.layerName.toStdString(),
                                true, anchor.name, anchor.centreLine, cabinets.centreLines, 0.0, 0.0, 0.0,
                                QList<QList<double>>(), true, anchor.anchorPoint, QEL_SPEAKER_SINGLE, false, false,
                                true, false)) {
        withdrawUnbuilt(column ? project.kolArrays : project.singleArrays,
                        column ? project.kolCount : project.singleCount, record);
        return;
    }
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
    FinishSystem(project, anchor.name, item);
}

void QelLoudspeakerXMLParser::ReadPointSource(ReadState &state, SystemItem &item)
{
    QelProject &project = state.project;
    const QelXMLSection &e = item.element;
    const AnchorValues anchor(e, state.factor);
    const double topSplay = e.Double(QStringLiteral("TopSplayAngle"));
    const bool front = onWord(e, "ReferencePoint", "Front");
    // The reference cabinet's index; -1 (never set) is the first cabinet.
    const int reference = qMax(0, e.Integer(QStringLiteral("SpeakerIndex")));
    const QString referenceLs = e.Text(QStringLiteral("RefLs"));
    item.ResolveLayer(project);

    Cabinets cabinets;
    readRiggedCabinets(item.node, QStringLiteral("PointSourceLSElement"), state.missingModels, state.names,
                       state.missingTypes, cabinets);

    if (!item.layer || !nameAvailable(project, anchor.name))
        return;
    QelSystemLoudSpeakerAnchor *common = anchor.Make(QStringLiteral("Point Source Array System"));
    common->setSpeakerIndex(reference);
    anchor.SetTotals(common);
    auto *record = new QelPointSourceLoudSpeakerArray(
        common, new QelPointSourceLoudSpeakerAnchor(front, topSplay, item.LayerGuid(), referenceLs),
        cabinets.Release(), cabinets.countModel);
    project.AddPSArrayToMapList(record);
    ++project.pointSourceCount;

    // The fan turns the cabinets from the reference on the other way.
    QList<double> splays = cabinets.splays;
    for (int i = reference; i < splays.size(); ++i)
        splays[i] = -splays[i];
    const double position[3] = {anchor.x, anchor.y, anchor.z};
    const double rotation[3] = {anchor.roll, anchor.tilt, anchor.toe};
    if (!project.AddPSLoudSpeaker(position, rotation, cabinets.models, splays, item.layerName.toStdString(), true,
                                  anchor.name, anchor.centreLine, cabinets.centreLines, 0.0, 0.0, 0.0,
                                  cabinets.allowedSplays, reference, false, false, anchor.anchorPoint, true, false)) {
        withdrawUnbuilt(project.pointSourceArrays, project.pointSourceCount, record);
        return;
    }
    FinishSystem(project, anchor.name, item);
}

void QelLoudspeakerXMLParser::FinishSystem(QelProject &project, const QString &name, const SystemItem &item)
{
    QelSystemObject *object = project.loudspeakerObjects.value(name, nullptr);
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

// ---- Ground-stacked, flown, N-point-source and gradient arrays.

void QelLoudspeakerXMLParser::ReadGroundStacked(ReadState &state, SystemItem &item)
{
    QelProject &project = state.project;
    const QelXMLSection &e = item.element;
    const AnchorValues anchor(e, state.factor);
    const double topBox = e.Double(QStringLiteral("TopBoxAngle"));
    const bool front = onWord(e, "ReferencePoint", "Front");
    item.ResolveLayer(project);
    const QString tag = QStringLiteral("GroundStackedLSElement");
    if (state.RefusedAsDevelopmentOnly(firstCabinetModel(item.node, tag)))
        return;

    // A stack keeps the allowed angles as its rigging states them.
    Cabinets cabinets;
    readRiggedCabinets(item.node, tag, state.missingModels, state.names, state.missingTypes, cabinets);

    if (!item.layer || !nameAvailable(project, anchor.name))
        return;
    QelSystemLoudSpeakerAnchor *common = anchor.Make(QStringLiteral("Ground Stacked Loudspeaker System"));
    anchor.SetTotals(common);
    auto *record = new QelGroundLoudSpeakerArray(common, new QelGroundLoudSpeakerAnchor(front, topBox, item.LayerGuid()),
                                                 cabinets.Release(), cabinets.countModel);
    project.AddGSArrayToMapList(record);
    ++project.groundStackedCount;

    double cog[3];
    systemCog(project, record, cog);
    const double position[3] = {anchor.x, anchor.y, anchor.z};
    const double rotation[3] = {anchor.roll, anchor.tilt, anchor.toe};
    if (!project.AddGSLoudSpeaker(position, rotation, cabinets.models, negated(cabinets.splays),
                                  item.layerName.toStdString(), true, anchor.name, anchor.centreLine,
                                  cabinets.centreLines, cog[0], cog[1], cog[2], cabinets.allowedSplays, false, false,
                                  anchor.anchorPoint, true, false)) {
        withdrawUnbuilt(project.groundStackedArrays, project.groundStackedCount, record);
        return;
    }
    FinishSystem(project, anchor.name, item);
}

void QelLoudspeakerXMLParser::ReadFlown(ReadState &state, SystemItem &item)
{
    QelProject &project = state.project;
    const QelXMLSection &e = item.element;
    const AnchorValues anchor(e, state.factor);
    const bool front = onWord(e, "ReferencePoint", "Front");
    const double bottomBox = e.Double(QStringLiteral("BottomBoxAngle"));
    const auto standard = static_cast<QelFactorofSafetyStandard>(e.Integer(QStringLiteral("Factor_Of_Safety")));
    const auto pickUp = static_cast<QelPickupPoints>(e.Integer(QStringLiteral("Pick_Up_Point")));
    item.ResolveLayer(project);
    const QString tag = QStringLiteral("FlownLSElement");
    if (state.RefusedAsDevelopmentOnly(firstCabinetModel(item.node, tag)))
        return;

    // Every model is looked at before anything is built: one model that is
    // neither installed nor known refuses the whole hang.
    bool refused = false;
    walkCabinets(item.node, tag, [&](const QelXMLSection &cabinet) {
        const QString model = cabinet.Text(QStringLiteral("Name"));
        const bool known = state.names.knownModelList.contains(model);
        if (known && state.missingModels.contains(model))
            state.missingTypes = true;
        if (!known && !state.HasPhysicalData(model)) {
            refused = true;
            return false;
        }
        return true;
    });
    if (refused) {
        state.notInCatalogue = true;
        log(QEL_LOG_ERROR, QStringLiteral("QelLoudspeakerXMLParser: the flown array \"%1\" holds a model that is not "
                                          "in the catalogue and was left out")
                               .arg(QelXMLSection::Printable(anchor.name)));
        return;
    }

    Cabinets cabinets;
    walkCabinets(item.node, tag, [&](const QelXMLSection &cabinet) {
        const QString model = cabinet.Text(QStringLiteral("Name"));
        cabinets.Add(cabinet, model, splayWithDegree(cabinet.Text(QStringLiteral("SplayAngle"))));
        // A hang turns downwards: its allowed angles change sign with its splays.
        cabinets.allowedSplays << negated(allowedSplayAngles(model));
        return true;
    });

    if (!item.layer || !nameAvailable(project, anchor.name))
        return;
    QelSystemLoudSpeakerAnchor *common = anchor.Make(QStringLiteral("Flown Loudspeaker System"));
    anchor.SetTotals(common);
    common->setFactorofSafety(standard);
    common->setPickUpPoint(pickUp);
    auto *record = new QelFlownLoudSpeakerArray(common, new QelFlownLoudSpeakerAnchor(front, bottomBox, item.LayerGuid()),
                                                cabinets.Release(), cabinets.countModel);
    project.flownArrays.insert(anchor.name, record);
    ++project.flownCount;

    double cog[3];
    systemCog(project, record, cog);
    const double position[3] = {anchor.x, anchor.y, anchor.z};
    const double rotation[3] = {anchor.roll, anchor.tilt, anchor.toe};
    if (!project.AddLoudSpeaker(position, rotation, cabinets.models, negated(cabinets.splays),
                                item.layerName.toStdString(), true, anchor.name, anchor.centreLine,
                                cabinets.centreLines, cog[0], cog[1], cog[2], cabinets.allowedSplays, false,
                                anchor.anchorPoint, QEL_SPEAKER_FLOWN, false, false, true, false)) {
        withdrawUnbuilt(project.flownArrays, project.flownCount, record);
        return;
    }
    FinishSystem(project, anchor.name, item);
}

void QelLoudspeakerXMLParser::ReadNPointSource(ReadState &state, SystemItem &item)
{
    QelProject &project = state.project;
    const QelXMLSection &e = item.element;
    const AnchorValues anchor(e, state.factor);
    const double topSplay = e.Double(QStringLiteral("TopSplayAngle"));
    const bool front = onWord(e, "ReferencePoint", "Front");
    int speakerIndex = e.Integer(QStringLiteral("SpeakerIndex"));
    if (speakerIndex > 2)
        speakerIndex = 0;
    const QString referenceLs = e.Text(QStringLiteral("RefLs"));
    item.ResolveLayer(project);
    const QString tag = QStringLiteral("NPointSourceLSElement");
    const int cap = QelProductDefinition::BuiltIn()
                        .RoleValue(QStringLiteral("nPointSourceElementCap"), firstCabinetModel(item.node, tag),
                                   QStringLiteral("maxElements"))
                        .toInt(5);

    Cabinets cabinets;
    readRiggedCabinets(item.node, tag, state.missingModels, state.names, state.missingTypes, cabinets, cap);

    if (!item.layer || !nameAvailable(project, anchor.name))
        return;
    QelSystemLoudSpeakerAnchor *common = anchor.Make(QStringLiteral("N-Point Source Array System"));
    common->setSpeakerIndex(speakerIndex);
    anchor.SetTotals(common);
    auto *record = new QelNPointSourceLoudSpeakerArray(
        common, new QelNPointSourceLoudSpeakerAnchor(front, topSplay, item.LayerGuid(), referenceLs),
        cabinets.Release(), cabinets.countModel);
    project.AddNPSArrayToMapList(record);
    ++project.nPointSourceCount;

    // The anchor keeps the index as read; a fan never told its reference
    // (-1) turns about its first cabinet.
    const double position[3] = {anchor.x, anchor.y, anchor.z};
    const double rotation[3] = {anchor.roll, anchor.tilt, anchor.toe};
    if (!project.AddNPSLoudSpeaker(position, rotation, cabinets.models, negated(cabinets.splays),
                                   item.layerName.toStdString(), true, anchor.name, anchor.centreLine,
                                   cabinets.centreLines, 0.0, 0.0, 0.0, cabinets.allowedSplays, qMax(0, speakerIndex),
                                   false, false, anchor.anchorPoint, true, false)) {
        withdrawUnbuilt(project.nPointSourceArrays, project.nPointSourceCount, record);
        return;
    }
    FinishSystem(project, anchor.name, item);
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
    item.ResolveLayer(project);
    const QString tag = QStringLiteral("GradientLSElement");
    if (state.RefusedAsDevelopmentOnly(firstCabinetModel(item.node, tag)))
        return;

    Cabinets cabinets;
    walkCabinets(item.node, tag, [&](const QelXMLSection &cabinet) {
        const QString model = cabinet.Text(QStringLiteral("Name"));
        if (state.missingModels.contains(model))
            state.missingTypes = true;
        cabinets.Add(cabinet, model, splayWithDegree(cabinet.Text(QStringLiteral("SplayAngle"))));
        return true;
    });

    if (!item.layer || !nameAvailable(project, anchor.name))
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
        return;
    }
    // Only the subwoofer's name reaches the add operation, and only as a product name.
    const QString subwoofer = cabinets.models[1];
    if (!isPlainProductName(state.names, subwoofer)) {
        log(QEL_LOG_ERROR, QStringLiteral("QelLoudspeakerXMLParser: the gradient array \"%1\" was left out: its "
                                          "subwoofer \"%2\" is no product name")
                               .arg(QelXMLSection::Printable(anchor.name), QelXMLSection::Printable(subwoofer)));
        return;
    }
    QelSystemLoudSpeakerAnchor *common = anchor.Make(QStringLiteral("Gradient Flown Subwoofer Array"));
    anchor.SetTotals(common);
    auto *record = new QelGradientLoudSpeakerArray(common, new QelGradientLoudSpeakerAnchor(front, normal, item.LayerGuid()),
                                                   cabinets.Release(), cabinets.countModel);
    record->setQuantity(quantity);
    record->setRearIsCenterLine(rearCentreLine);
    record->setRearOutputChannel(rearChannel);
    record->setRearProcessorName(rearProcessor);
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
    const double position[3] = {anchor.x, anchor.y, anchor.z};
    const double rotation[3] = {anchor.roll, anchor.tilt, anchor.toe};
    if (!project.AddGradientLoudSpeaker(position, rotation, models, splays, item.layerName.toStdString(), true,
                                        anchor.name, anchor.centreLine, lines, cog[0], cog[1], cog[2],
                                        QList<QList<double>>(), false, anchor.anchorPoint, QEL_SPEAKER_GRADIENT,
                                        false, false, true, false)) {
        withdrawUnbuilt(project.gradientArrays, project.gradientCount, record);
        return;
    }
    FinishSystem(project, anchor.name, item);
}
