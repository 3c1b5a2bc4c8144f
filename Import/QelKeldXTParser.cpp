// The frame of the older-project reader and its short sections: layers, the
// active layer, the prediction plane, the atmosphere and the project details.
#include "Import/QelKeldXTParser.h"

#include "Application/QelBoundedXML.h"
#include "Application/QelLogWriter.h"
#include "Import/QelKeldXTReading.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Processor/QelProcessorValueCheck.h"
#include "Project/QelMissingModelQuestion.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelXMLSection.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QDomDocument>
#include <QDomElement>
#include <QJsonArray>

#include <cmath>

namespace {

const QString kKeldXTScenarioRoot = QStringLiteral("ns2:scenario");

} // namespace

QelKeldXTParser::QelKeldXTParser(const QString &givenPath) : path(givenPath)
{
    for (const QelProductRoleRow &row : QelProductDefinition::BuiltIn().roles)
        if (row.role == QLatin1String("olderDesignation"))
            for (const QJsonValue &older : row.values.value(QStringLiteral("older")).toArray())
                modelTranslation.insert(older.toString(), row.model);
}

QelKeldXTParser::~QelKeldXTParser() = default;

QelMissingModelQuestion *QelKeldXTParser::DefaultInsert()
{
    if (!defaultInsert)
        defaultInsert = QelMissingModelQuestion::Make();
    return defaultInsert.get();
}

namespace {

// Elements directly under the first child of root with the name.
int KeldXTSectionCount(const QDomElement &root, const char *name)
{
    int count = 0;
    for (QDomElement e = root.firstChildElement(QLatin1String(name)).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        ++count;
    return count;
}

// The bounds of the project's own parts: 5,000 layers (as many as the
// loudspeaker part's systems; the largest venue we know of has some
// hundreds), 5,000 loudspeakers and arrays together, 5,000 microphones and
// a thousand processor configurations a snapshot.
bool WithinProjectCounts(const QDomElement &root, QString *reason)
{
    struct Bound {
        const char *what;
        int count;
        int most;
    };
    const Bound bounds[] = {
        {"layers", KeldXTSectionCount(root, "layers"), 5000},
        {"loudspeakers and arrays",
         KeldXTSectionCount(root, "loudspeakers") + KeldXTSectionCount(root, "virtualLoudspeakerArrays") +
             KeldXTSectionCount(root, "cardioidArrays"),
         5000},
        {"microphones", KeldXTSectionCount(root, "microphones"), 5000},
        {"processor snapshots", KeldXTSectionCount(root, "deviceConfiguration"), QelProcessorValueCheck::MAX_PROCESSORS},
    };
    for (const Bound &bound : bounds) {
        if (bound.count > bound.most) {
            *reason = QStringLiteral("the project holds %1 %2, more than the %3 a project may hold")
                          .arg(bound.count)
                          .arg(QLatin1String(bound.what))
                          .arg(bound.most);
            return false;
        }
    }
    return true;
}

} // namespace

bool QelKeldXTParser::ReadXMLData(QelProject &project, const QString &documentPath, QString *error)
{
    QelKeldXTReading::Trace(true, "ReadXMLData");
    QDomDocument document;
    QString reason;
    // The bounded reader refuses a document too large, too deep or with a
    // type declaration before it is built, and one whose root is not ours.
    if (!QelBoundedXML::ReadFile(documentPath, document, &reason, kKeldXTScenarioRoot)) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file") + reason);
        if (error)
            *error = reason;
        return false;
    }
    const QDomElement root = document.documentElement();
    auto section = [&root](const char *name) { return root.firstChildElement(QLatin1String(name)); };
    // The counts a project of ours may hold, checked before anything is
    // built: a document past one of them changes nothing of the project.
    if (!WithinProjectCounts(root, &reason)) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: ") + reason);
        if (error)
            *error = reason;
        return false;
    }

    ReadLayersData(section("layers"), project);
    ReadActiveLayerData(section("activeLayerName"), project);
    ReadDeviceConfigurationData(section("deviceConfiguration"), section("pathexFilters"), project);
    ReadPredictionPlaneData(section("predictionPlane"), project);
    ReadIndividualLoudSpeakersData(section("loudspeakers"), project);
    ReadVirtualLoudspeakerArrayData(section("virtualLoudspeakerArrays"), project);
    ReadCardioidArrayData(section("cardioidArrays"), project);
    ReadMicrophonesData(section("microphones"), project);
    ReadEnvironmentsData(section("naturalEnvironment"), project);
    ReadProjDetailsData(section("projectSignature"), project);
    ReadMultiLevelVisualAidData(section("multiLevelVisualAids"), project);
    ReadArchitecturalVisualAidData(section("architecturalVisualAids"), project);
    QelKeldXTReading::Trace(false, "ReadXMLData");
    return true;
}

void QelKeldXTParser::ReadLayersData(QDomElement layers, QelProject &project)
{
    QelKeldXTReading::Trace(true, "ReadLayersData");
    QelLayerManager *manager = project.layerManager;
    for (QDomElement entry = layers.firstChildElement(); manager && !entry.isNull();
         entry = entry.nextSiblingElement()) {
        const QString given = QelKeldXTReading::Text(entry, QStringLiteral("layerName"));
        // Drawing layers of the older project are not imported.
        if (given.contains(QLatin1String("DXF"), Qt::CaseSensitive))
            continue;
        const QString name = given.trimmed();
        if (name.isEmpty()) {
            QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                                QStringLiteral("QelKeldXTParser: a layer without a name was left out"));
            continue;
        }
        QelLayer *layer = manager->GetLayerWithName(name.toStdString());
        if (!layer) {
            QelReturnValue result = QEL_LAYER_NOT_FOUND;
            layer = manager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
            if (!layer || result != QEL_LAYER_DONE)
                continue;
            if (manager->ChangeLayerName(layer, name.toStdString()) != QEL_LAYER_DONE)
                QelLogWriter::GetWriter()->WriteLog(
                    QEL_LOG_ERROR, QStringLiteral("QelKeldXTParser: the layer \"%1\" keeps the name %2")
                                       .arg(QelXMLSection::Printable(name),
                                            QString::fromStdString(layer->GetLayerName())));
        }
        layer->SetLayerVisibility(QelKeldXTReading::Flag(entry, QStringLiteral("visible")), false, false,
                                  std::string());
        layer->SetLockLayer(QelKeldXTReading::Flag(entry, QStringLiteral("locked")));
    }
    QelKeldXTReading::Trace(false, "ReadLayersData");
}

void QelKeldXTParser::ReadActiveLayerData(QDomElement activeLayerName, QelProject &project)
{
    if (activeLayerName.isNull() || !project.layerManager)
        return;
    // Untrimmed, unlike every other layer name of the document.
    if (QelLayer *layer = project.layerManager->GetLayerWithName(activeLayerName.text().toStdString()))
        project.layerManager->SetCurrentLayer(layer);
}

void QelKeldXTParser::ReadPredictionPlaneData(QDomElement plane, QelProject &project)
{
    QelKeldXTReading::Trace(true, "ReadPredictionPlaneData");
    const QDomElement minimum = plane.firstChildElement(QStringLiteral("minimum"));
    const QDomElement size = plane.firstChildElement(QStringLiteral("size"));
    const QString x = QStringLiteral("x"), y = QStringLiteral("y");
    // A plane of unknown extent is no plane: without all four values the
    // project keeps the surfaces it has.
    if (QelKeldXTReading::Has(minimum, x) && QelKeldXTReading::Has(minimum, y) && QelKeldXTReading::Has(size, x) &&
        QelKeldXTReading::Has(size, y)) {
        // A plane lies within 100 km of the origin and has a size: anything
        // else (a value that is no finite number, a size of zero or below)
        // is refused, counted, and the project keeps the surfaces it has.
        constexpr float reach = 1e5f;
        const QString texts[4] = {QelKeldXTReading::Text(minimum, x).trimmed(), QelKeldXTReading::Text(minimum, y).trimmed(),
                                  QelKeldXTReading::Text(size, x).trimmed(), QelKeldXTReading::Text(size, y).trimmed()};
        float values[4] = {};
        bool numbers = true;
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            values[i] = texts[i].toFloat(&ok);
            numbers = numbers && ok && std::isfinite(values[i]);
        }
        const bool within = numbers && std::fabs(values[0]) <= reach && std::fabs(values[1]) <= reach &&
                            values[2] > 0.0f && values[2] <= reach && values[3] > 0.0f && values[3] <= reach;
        if (within)
            project.CreateKeldXTPredictionPlane(values[0], values[1], values[2], values[3]);
        else
            QelXMLSection::ValueTally::Note(QStringLiteral("predictionPlane"),
                                            QStringList({texts[0], texts[1], texts[2], texts[3]}).join(QLatin1Char(' ')));
    }
    QelKeldXTReading::Trace(false, "ReadPredictionPlaneData");
}

void QelKeldXTParser::ReadEnvironmentsData(QDomElement environment, QelProject &project)
{
    QelKeldXTReading::Trace(true, "ReadEnvironmentsData");
    if (QelProjectSettings *settings = project.projectSettings) {
        // A value the document does not give leaves the project's own.
        // A value no air has (not finite, out of the bounds the project
        // reader holds too) is refused, counted, and the project's own kept.
        const auto take = [&environment](const char *name, float &value, float low, float high) {
            if (QelKeldXTReading::Has(environment, QLatin1String(name)))
                value = QelKeldXTReading::FloatIn(environment, QLatin1String(name), low, high, value);
        };
        take("temperature", settings->temperature, -100.0f, 200.0f);
        take("pressure", settings->pressure, 1e-3f, 2000.0f);
        take("relativeHumidity", settings->relativeHumidity, 0.0f, 100.0f);
        if (QelKeldXTReading::Has(environment, QStringLiteral("enabled")))
            settings->useAirAttenuation = QelKeldXTReading::Flag(environment, QStringLiteral("enabled"));
    }
    QelKeldXTReading::Trace(false, "ReadEnvironmentsData");
}

void QelKeldXTParser::ReadProjDetailsData(QDomElement details, QelProject &project)
{
    QelKeldXTReading::Trace(true, "ReadProjDetailsData");
    if (QelProjectInfo *info = project.projectInfo) {
        info->projectTitle = QelKeldXTReading::Text(details, QStringLiteral("projectName"));
        info->venue = QelKeldXTReading::Text(details, QStringLiteral("projectVenue"));
        info->designer = QelKeldXTReading::Text(details, QStringLiteral("projectDesigner"));
        info->date = QelKeldXTReading::Text(details, QStringLiteral("projectDate"));
        info->notes = QelKeldXTReading::Text(details, QStringLiteral("projectNotes"));
    }
    QelKeldXTReading::Trace(false, "ReadProjDetailsData");
}
