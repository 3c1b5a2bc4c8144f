// QelProjectXMLParser: the sections from "appearance" to "groundPlane" (how
// the project is drawn, the processors' atmospheric-correction switch, the
// workspace mode, the marker switches and the four ground planes).
#include "Project/QelProjectXMLParser.h"

#include "Application/QelUISettings.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelXMLSection.h"

#include <QXmlStreamWriter>

namespace {

const int GROUND_PLANES = 4;
const QString DEVELOPMENT = QStringLiteral("DEVELOPMENT");

// The marker switches in the part's order.
struct MarkerSwitch {
    const char *element;
    bool QelProjectSettings::*value;
};
const MarkerSwitch MARKERS[] = {
    {"centreLinesVisible", &QelProjectSettings::centreLinesVisible},
    {"cogLineVisible", &QelProjectSettings::cogLineVisible},
    {"baseRPmarkerVisible", &QelProjectSettings::baseRPmarkerVisible},
    {"frontRPmarkerVisible", &QelProjectSettings::frontRPmarkerVisible},
    {"rearRPmarkerVisible", &QelProjectSettings::rearRPmarkerVisible},
};

QString numbered(const char *prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

QString defaultPlaneName(int plane)
{
    return QStringLiteral("Ground Plane %1").arg(plane);
}

// Solid unless the text is exactly "0".
// 0 wireframe, 1 surface, a missing or empty one surface (as files without
// it were always read); any other text is refused and keeps the drawing a
// new project has.
int representation(const QelXMLSection &section, const char *name, int kept)
{
    if (section.Text(QLatin1String(name)).trimmed().isEmpty())
        return QEL_SURFACE;
    return section.IntegerIn(QLatin1String(name), QEL_WIREFRAME, QEL_SURFACE, kept);
}

// A plane lies within the venue's reach (the venue limits stay within 1 km of
// the origin, in metres) and is turned by at most a turn either way.
const double PLANE_REACH = 1000.0;
const double PLANE_TURN = 360.0;

// Appends the triple numbered from first when any of its three elements is
// in the section; a missing one of them reads as 0, as does one beyond the
// limit either way (refused).
void readTriple(const QelXMLSection &section, const char *prefix, int first, double limit, QList<double> &values)
{
    bool any = false;
    for (int n = first; n < first + 3; ++n)
        any = any || section.Has(numbered(prefix, n));
    if (!any)
        return;
    for (int n = first; n < first + 3; ++n)
        values << section.DoubleIn(numbered(prefix, n), -limit, limit, 0.0);
}

} // namespace

void QelProjectXMLParser::WriteAppearanceSections(QelProject &project, QXmlStreamWriter &xml)
{
    const QelProjectSettings &s = *project.projectSettings;

    xml.writeStartElement(QStringLiteral("appearance"));
    QelXMLSection::WriteInteger(xml, QStringLiteral("geometryRepresentation"), s.geometryRepresentation);
    QelXMLSection::WriteInteger(xml, QStringLiteral("objectRepresentation"), s.objectRepresentation);
    QelXMLSection::WriteInteger(xml, QStringLiteral("viewProjection"), s.viewProjection);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("showAnnotations"), s.showAnnotations);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("showLayerColour"), s.showLayerColour);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("showCentreLineColour"), s.showCentreLineColour);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("showListeningSurface"), s.showListeningSurface);
    QelXMLSection::WriteInteger(xml, QStringLiteral("COGExtentionSetting"), s.cogExtentionSetting);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("backgroundMode"), s.backgroundMode);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("processorSettings"));
    QelXMLSection::WriteSwitch(xml, QStringLiteral("atmosCorrResponse"), s.atmosCorrResponse);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("applicationMode"));
    const QStringList modes = QelProjectSettings::ApplicationModeTexts();
    if (s.applicationMode >= 0 && s.applicationMode < modes.size())
        xml.writeTextElement(QStringLiteral("applicationMode"), modes.at(s.applicationMode));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("markerVisibility"));
    for (const MarkerSwitch &marker : MARKERS)
        QelXMLSection::WriteSwitch(xml, QLatin1String(marker.element), s.*marker.value);
    xml.writeEndElement();

    // Planes the prediction does not hold (it always should) are written as
    // a new project holds them, so the part always carries four.
    const QStringList names = project.prediction ? project.prediction->getGroundPlaneNames() : QStringList();
    const QList<double> positions =
        project.prediction ? project.prediction->getGroundPlanePredictionPosition() : QList<double>();
    const QList<double> rotations =
        project.prediction ? project.prediction->getGroundPlanePredictionRotation() : QList<double>();
    xml.writeStartElement(QStringLiteral("groundPlane"));
    for (int n = 1; n <= GROUND_PLANES; ++n)
        QelXMLSection::WriteText(xml, numbered("groundPlaneName", n), names.value(n - 1, defaultPlaneName(n)));
    for (int n = 1; n <= 3 * GROUND_PLANES; ++n)
        QelXMLSection::WriteReal(xml, numbered("groundPlanePosition", n), positions.value(n - 1, 0.0));
    for (int n = 1; n <= 3 * GROUND_PLANES; ++n)
        QelXMLSection::WriteReal(xml, numbered("groundPlaneRotation", n), rotations.value(n - 1, 0.0));
    QelXMLSection::WriteInteger(xml, QStringLiteral("groundPlaneRow"), s.groundPlaneRow);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("enableReflectiveProperty"), s.enableReflectiveProperty);
    for (int n = 1; n <= GROUND_PLANES; ++n)
        QelXMLSection::WriteSwitch(xml, numbered("groundPlaneVisibility", n), s.groundPlaneVisibility.value(n - 1));
    xml.writeEndElement();
}

void QelProjectXMLParser::ReadAppearanceSections(QelProject &project, const QDomElement &root)
{
    QelProjectSettings &s = *project.projectSettings;

    // Read whether or not the section exists.
    const QelXMLSection appearance = QelXMLSection::Find(root, QStringLiteral("appearance"));
    s.geometryRepresentation = static_cast<QEL_ACTOR_REPRESENTATION>(
        representation(appearance, "geometryRepresentation", s.geometryRepresentation));
    s.objectRepresentation = static_cast<QEL_ACTOR_REPRESENTATION>(
        representation(appearance, "objectRepresentation", s.objectRepresentation));
    s.viewProjection = representation(appearance, "viewProjection", s.viewProjection);
    s.showAnnotations = appearance.Switch(QStringLiteral("showAnnotations"));
    s.showLayerColour = appearance.Switch(QStringLiteral("showLayerColour"));
    appearance.TakeSwitch(QStringLiteral("showCentreLineColour"), s.showCentreLineColour);
    s.showListeningSurface = appearance.Switch(QStringLiteral("showListeningSurface"));
    appearance.TakeSwitch(QStringLiteral("backgroundMode"), s.backgroundMode);
    static const QStringList cogWords{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3")};
    appearance.TakeWord(QStringLiteral("COGExtentionSetting"), cogWords, s.cogExtentionSetting);

    const QelXMLSection processors = QelXMLSection::Find(root, QStringLiteral("processorSettings"));
    if (processors.Exists())
        s.atmosCorrResponse = processors.Switch(QStringLiteral("atmosCorrResponse"));

    // A stored workspace mode can admit development-only models; only a
    // development build of the application takes it.
    const QelXMLSection mode = QelXMLSection::Find(root, QStringLiteral("applicationMode"));
    if (mode.Exists() && QelUISettings::GetInstance()->getApplicationMode() == DEVELOPMENT)
        mode.TakeWord(QStringLiteral("applicationMode"), QelProjectSettings::ApplicationModeTexts(), s.applicationMode);

    const QelXMLSection markers = QelXMLSection::Find(root, QStringLiteral("markerVisibility"));
    if (markers.Exists()) {
        for (const MarkerSwitch &marker : MARKERS)
            markers.TakeSwitch(QLatin1String(marker.element), s.*marker.value);
    }

    const QelXMLSection planes = QelXMLSection::Find(root, QStringLiteral("groundPlane"));
    if (!planes.Exists() || !project.prediction)
        return;
    QStringList names;
    QList<double> positions;
    QList<double> rotations;
    for (int n = 1; n <= GROUND_PLANES; ++n)
        if (planes.Has(numbered("groundPlaneName", n)))
            names << planes.Text(numbered("groundPlaneName", n));
    for (int first = 1; first <= 3 * GROUND_PLANES; first += 3) {
        readTriple(planes, "groundPlanePosition", first, PLANE_REACH, positions);
        readTriple(planes, "groundPlaneRotation", first, PLANE_TURN, rotations);
    }
    // A section with planes missing leaves shorter lists; they are completed
    // as a new project holds its planes, so everything that walks four
    // planes finds them.
    for (int n = names.size() + 1; n <= GROUND_PLANES; ++n)
        names << defaultPlaneName(n);
    while (positions.size() < 3 * GROUND_PLANES)
        positions << 0.0;
    while (rotations.size() < 3 * GROUND_PLANES)
        rotations << 0.0;

    QelPrediction &prediction = *project.prediction;
    prediction.clearGroundPlaneData();
    for (const QString &name : qAsConst(names))
        prediction.setGroundPlaneNames(name);
    for (int i = 0; i < positions.size(); i += 3) {
        prediction.setGroundPlanePredictionPosition(positions.at(i), positions.at(i + 1), positions.at(i + 2));
        prediction.setGroundPlanePredictionRotation(rotations.at(i), rotations.at(i + 1), rotations.at(i + 2));
    }
    // A row of the ground-plane table: another value ("nan", "-1") is
    // refused and counted, and the first row taken.
    s.groundPlaneRow = planes.IntegerIn(QStringLiteral("groundPlaneRow"), 0, GROUND_PLANES - 1, 0);
    s.enableReflectiveProperty = planes.Switch(QStringLiteral("enableReflectiveProperty"));
    s.groundPlaneVisibility.clear();
    for (int n = 1; n <= GROUND_PLANES; ++n)
        s.groundPlaneVisibility << planes.Switch(numbered("groundPlaneVisibility", n));
}
