#include "tests/Workflow/WorkflowChecks.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelScalarBarActor.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Prediction/QelGmshFaceMesher.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelPrediction.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectXMLParser.h"
#include "Project/QelProjectZipCreator.h"
#include "Project/QelXMLPartFile.h"
#include "Systems/QelMicrophone.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkLookupTable.h>
#include <vtkActor.h>
#include <vtkMath.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// ---------------------------------------------------------------------------
// Snapshot lines: "where" TAB "value". A value starting with "~" is a number
// (or numbers) that passed through the project file's six-digit text and is
// compared to that precision; every other value is compared as text.

const QChar SEPARATOR = QLatin1Char('\t');
const QChar NEAR_MARK = QLatin1Char('~');

QString Exact(double value)
{
    return QString::number(value, 'g', 17);
}

// A number that the file keeps as C "%g" with six significant digits and that
// an open reads back from that text or computes from such values: the
// reopened value agrees to about 1e-6 relative, never to 17 digits.
QString Near(double value)
{
    return NEAR_MARK + Exact(value);
}

QString Switch(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

QString Colour(double r, double g, double b, double a)
{
    return NEAR_MARK + QStringList{Exact(r), Exact(g), Exact(b), Exact(a)}.join(QLatin1Char(' '));
}

struct Lines {
    QStringList lines;
    void Add(const QString &where, const QString &value) { lines << where + SEPARATOR + value; }
};

// The relative precision of the file's numbers, with the slack of values
// computed from them (a transform from a rounded angle, a length in feet
// converted back to metres).
constexpr double kFileRelativePrecision = 1.5e-5;

bool NearNumbers(const QString &a, const QString &b)
{
    const QStringList x = a.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList y = b.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (x.size() != y.size())
        return false;
    for (int i = 0; i < x.size(); ++i) {
        bool okX = false, okY = false;
        const double u = x[i].toDouble(&okX), v = y[i].toDouble(&okY);
        if (!okX || !okY) {
            if (x[i] != y[i])
                return false;
            continue;
        }
        if (std::isnan(u) || std::isnan(v)) {
            if (std::isnan(u) != std::isnan(v))
                return false;
            continue;
        }
        if (u == v)
            continue;
        if (std::abs(u - v) > kFileRelativePrecision * std::max({1.0, std::abs(u), std::abs(v)}))
            return false;
    }
    return true;
}

bool SameValue(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const bool nearA = a.startsWith(NEAR_MARK), nearB = b.startsWith(NEAR_MARK);
    if (!nearA && !nearB)
        return false;
    return NearNumbers(nearA ? a.mid(1) : a, nearB ? b.mid(1) : b);
}

// ---------------------------------------------------------------------------
// The live objects.

QString ObjectKey(QelObject *object)
{
    const QString id = object->GetObjectGUID();
    return QStringLiteral("object ") + (id.isEmpty() ? QStringLiteral("named ") + object->GetName() : id);
}

void AddLayers(QelProject *project, Lines &out)
{
    if (!project->layerManager)
        return;
    int position = 0;
    for (QelLayer *layer : project->layerManager->GetLayerList()) {
        if (!layer)
            continue;
        const QString key = QStringLiteral("layer ") + layer->GetGUID();
        out.Add(key + QStringLiteral(" / name"), QString::fromStdString(layer->GetLayerName()));
        // The layer window's order is the one the part keeps.
        out.Add(key + QStringLiteral(" / position"), QString::number(position++));
        out.Add(key + QStringLiteral(" / index"), QString::number(layer->GetLayerIndex()));
        out.Add(key + QStringLiteral(" / visible"), Switch(layer->GetLayerVisibility()));
        out.Add(key + QStringLiteral(" / locked"), Switch(layer->IsLocked()));
        out.Add(key + QStringLiteral(" / colour index"), QString::number(layer->GetColourIndex()));
        const double *c = layer->GetLayerColor();
        out.Add(key + QStringLiteral(" / colour"), Colour(c[0], c[1], c[2], c[3]));
        out.Add(key + QStringLiteral(" / objects"), QString::number(layer->GetNumberOfObjects()));
    }
}

void AddObject(QelObject *object, Lines &out)
{
    const QString key = ObjectKey(object);
    out.Add(key + QStringLiteral(" / type"), QString::number(object->GetPrimitiveType()));
    out.Add(key + QStringLiteral(" / name"), object->GetName());
    const QelLayer *layer = object->GetLayer();
    out.Add(key + QStringLiteral(" / layer"), layer ? layer->GetGUID() : QString());
    out.Add(key + QStringLiteral(" / visible"), Switch(object->IsVisible()));
    out.Add(key + QStringLiteral(" / 2D"), Switch(object->getIs2D()));
    out.Add(key + QStringLiteral(" / grouped"), Switch(object->IsGrouped()));
    out.Add(key + QStringLiteral(" / layer colour"), Switch(object->GetLayerColourFlag()));
    const QelColour c = object->GetColour();
    out.Add(key + QStringLiteral(" / colour"), Colour(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()));
    if (const QelPrimitiveProperties *p = object->GetPrimitiveProperties()) {
        out.Add(key + QStringLiteral(" / record kind"), QString::number(p->GetType()));
        const struct {
            const char *name;
            float value;
        } values[] = {{"x", p->getX()},           {"y", p->getY()},          {"z", p->getZ()},
                      {"rotX", p->getRotX()},     {"rotY", p->getRotY()},    {"rotZ", p->getRotZ()},
                      {"length", p->getLength()}, {"width", p->getWidth()},  {"height", p->getHeight()},
                      {"depth", p->getDepth()},   {"radius", p->getRadius()}, {"rearWidth", p->GetWidth2()},
                      {"totalAngle", p->getTotalAngle()}};
        for (const auto &v : values)
            out.Add(key + QStringLiteral(" / ") + QLatin1String(v.name), Near(double(v.value)));
    }
    // Where the object stands in the world: the bounds of what its actor
    // draws. Not its transform: a moved object keeps the move in its
    // transform, a rebuilt one (after an open) in its drawing data, and both
    // stand in the same place.
    if (vtkActor *actor = object->GetActor()) {
        double b[6];
        actor->GetBounds(b);
        if (vtkMath::AreBoundsInitialized(b)) {
            QStringList bounds;
            for (double v : b)
                bounds << Exact(v);
            out.Add(key + QStringLiteral(" / world bounds"), NEAR_MARK + bounds.join(QLatin1Char(' ')));
        }
    }
    // The faces: listening surfaces and their prediction, through and
    // reflective states, and the listening offset.
    const int faces = object->GetNumberOfFaces();
    out.Add(key + QStringLiteral(" / faces"), QString::number(faces));
    for (int face = 0; face < faces; ++face) {
        const QString f = key + QStringLiteral(" / face %1 / ").arg(face);
        out.Add(f + QStringLiteral("prediction"), QString::number(object->GetFacePredictionState(face)));
        out.Add(f + QStringLiteral("through"), QString::number(object->GetFaceThroughState(face)));
        out.Add(f + QStringLiteral("reflective"), QString::number(object->GetReflectiveProperty(face)));
        out.Add(f + QStringLiteral("partial prediction"), QString::number(object->GetPredictionPartialValues(face)));
        out.Add(f + QStringLiteral("partial through"), QString::number(object->GetThroughPartialValues(face)));
        out.Add(f + QStringLiteral("partial reflective"), QString::number(object->GetReflectivePartialValues(face)));
        out.Add(f + QStringLiteral("listening offset"), Near(object->GetLSOffsetForFace(face)));
    }
    QString name;
    int face = -1;
    bool atEnd = false;
    QStringList surfaceNames;
    object->GetFirstListeningSurfaceName(name, face);
    while (!atEnd) {
        if (face >= 0)
            surfaceNames << QString::number(face) + QLatin1Char('=') + name;
        face = -1;
        object->GetNextListeningSurfaceName(name, face, atEnd);
    }
    surfaceNames.sort();
    out.Add(key + QStringLiteral(" / surface names"), surfaceNames.join(QLatin1Char('|')));
    if (const QelObjectAssembly *group = QelObjectAssembly::FromObject(object)) {
        QStringList members;
        for (QelObject *member : group->GetIndependentObjects())
            members << (member ? member->GetObjectGUID() : QString());
        out.Add(key + QStringLiteral(" / members"), members.join(QLatin1Char(' ')));
    }
}

void AddObjects(QelProject *project, Lines &out)
{
    if (!project->layerManager)
        return;
    QSet<QelObject *> seen;
    const std::function<void(QelObject *)> walk = [&](QelObject *object) {
        if (!object || seen.contains(object))
            return;
        seen.insert(object);
        AddObject(object, out);
        if (const QelObjectAssembly *group = QelObjectAssembly::FromObject(object)) {
            for (QelObject *member : group->GetIndependentObjects())
                walk(member);
        }
    };
    for (QelLayer *layer : project->layerManager->GetLayerList()) {
        if (!layer)
            continue;
        for (const QString &id : layer->GetObjectIDList())
            walk(layer->GetObjectWithId(id));
    }
}

void AddSystems(QelProject *project, Lines &out)
{
    const struct {
        const char *kind;
        const QMap<QString, QelSystemLoudSpeakerArray *> *map;
    } kinds[] = {{"flown", &project->flownArrays},
                 {"single", &project->singleArrays},
                 {"column", &project->kolArrays},
                 {"gradient", &project->gradientArrays},
                 {"ground stacked", &project->groundStackedArrays},
                 {"point source", &project->pointSourceArrays},
                 {"N-point source", &project->nPointSourceArrays}};
    for (const auto &kind : kinds) {
        for (auto it = kind.map->constBegin(); it != kind.map->constEnd(); ++it) {
            const QString key = QStringLiteral("system ") + it.key();
            out.Add(key + QStringLiteral(" / kind"), QLatin1String(kind.kind));
            QelSystemLoudSpeakerArray *array = it.value();
            if (!array)
                continue;
            if (const QelSystemLoudSpeakerAnchor *a = array->getAnchor()) {
                out.Add(key + QStringLiteral(" / name"), a->getName());
                out.Add(key + QStringLiteral(" / type"), a->getType());
                out.Add(key + QStringLiteral(" / position"), NEAR_MARK + Exact(a->getX()) + QLatin1Char(' ') +
                                                                 Exact(a->getY()) + QLatin1Char(' ') + Exact(a->getZ()));
                out.Add(key + QStringLiteral(" / roll tilt toe"),
                        NEAR_MARK + Exact(a->getRollAngle()) + QLatin1Char(' ') + Exact(a->getTiltAngle()) +
                            QLatin1Char(' ') + Exact(a->getToeAngle()));
                out.Add(key + QStringLiteral(" / anchor point"), QString::number(int(a->getAnchorPoint())));
                out.Add(key + QStringLiteral(" / speaker index"), QString::number(a->getSpeakerIndex()));
                out.Add(key + QStringLiteral(" / centre line"), Switch(a->getIsCenterLine()));
                // Not compared: the solo switch is not read back; every system
                // opens soloed.
            }
            const QList<QelSystemLoudSpeakerElement *> cabinets = array->getLsSystemelement();
            out.Add(key + QStringLiteral(" / cabinets"), QString::number(cabinets.size()));
            for (int i = 0; i < cabinets.size(); ++i) {
                const QelSystemLoudSpeakerElement *e = cabinets[i];
                if (!e)
                    continue;
                const QString c = key + QStringLiteral(" / cabinet %1 / ").arg(i + 1);
                out.Add(c + QStringLiteral("model"), e->getModel());
                QString splay = e->getSplayAngle();
                if (splay.endsWith(QChar(0x00B0)))
                    splay.chop(1);
                // A stack's bottom cabinet has no splay: its text is the one
                // U+0000 character, which the project file writes as nothing.
                if (splay == QString(QChar(0)))
                    splay.clear();
                out.Add(c + QStringLiteral("splay"), splay);
                out.Add(c + QStringLiteral("centre line"), Switch(e->getIsCenterLine()));
                // The link: processor and output feeding the cabinet.
                out.Add(c + QStringLiteral("link"), e->getProcessorName() + QStringLiteral(" / ") + e->getOutputChannel());
            }
        }
    }
    QStringList loudspeakerObjects = project->loudspeakerObjects.keys();
    out.Add(QStringLiteral("systems / scene objects"), loudspeakerObjects.join(QLatin1Char('|')));
}

void AddMicrophones(QelProject *project, Lines &out)
{
    for (auto it = project->microphones.constBegin(); it != project->microphones.constEnd(); ++it) {
        const QString key = QStringLiteral("microphone ") + it.key();
        const QelMicrophone *m = it.value();
        if (!m)
            continue;
        out.Add(key + QStringLiteral(" / position"), NEAR_MARK + Exact(double(m->x)) + QLatin1Char(' ') +
                                                         Exact(double(m->y)) + QLatin1Char(' ') + Exact(double(m->z)));
        out.Add(key + QStringLiteral(" / layer"), m->layerGuid);
        out.Add(key + QStringLiteral(" / in a K-microphone"), Switch(m->belongsToKMic));
    }
    for (auto it = project->kMicrophones.constBegin(); it != project->kMicrophones.constEnd(); ++it) {
        const QString key = QStringLiteral("K-microphone ") + it.key();
        const QelMicrophone *m = it.value();
        if (!m)
            continue;
        out.Add(key + QStringLiteral(" / layer"), m->layerGuid);
        QStringList members;
        for (QelSystemObject *member : m->kMicMembers)
            members << (member ? member->GetObjectGUID() : QString());
        out.Add(key + QStringLiteral(" / members"), members.join(QLatin1Char(' ')));
    }
    out.Add(QStringLiteral("microphones / names"), project->microphoneNames.join(QLatin1Char('|')));
    out.Add(QStringLiteral("microphones / scene objects"), QStringList(project->microphoneObjects.keys()).join('|'));
    // Not compared: the microphone chosen for the response is the window's
    // choice, which the project file does not keep.
}

void AddProcessors(QelProject *project, Lines &out)
{
    // Creation order is what the processor lists show.
    out.Add(QStringLiteral("processors / order"), project->processorNames.join(QLatin1Char('|')));
    for (auto it = project->processors.constBegin(); it != project->processors.constEnd(); ++it) {
        const QString key = QStringLiteral("processor ") + it.key();
        const QelDeviceConfigurationSettings *p = it.value();
        if (!p)
            continue;
        out.Add(key + QStringLiteral(" / name"), p->getDeviceName());
        out.Add(key + QStringLiteral(" / type"), p->getDeviceType());
        out.Add(key + QStringLiteral(" / layer"), p->getDeviceLayer());
    }
}

void AddSettings(QelProject *project, Lines &out)
{
    if (const QelProjectSettings *s = project->projectSettings) {
        const QString k = QStringLiteral("settings / ");
        const auto text = [&](const char *name, const QString &v) { out.Add(k + QLatin1String(name), v); };
        const auto real = [&](const char *name, double v) { out.Add(k + QLatin1String(name), Near(v)); };
        const auto whole = [&](const char *name, int v) { out.Add(k + QLatin1String(name), QString::number(v)); };
        const auto flag = [&](const char *name, bool v) { out.Add(k + QLatin1String(name), Switch(v)); };
        text("distanceUnit", s->distanceUnit);
        text("temperatureUnit", s->temperatureUnit);
        text("weightUnit", s->weightUnit);
        text("pressureUnit", s->pressureUnit);
        real("temperature", double(s->temperature));
        real("pressure", double(s->pressure));
        real("relativeHumidity", double(s->relativeHumidity));
        real("alt800Value", s->alt800Value);
        real("alt2200Value", s->alt2200Value);
        whole("altitude", s->altitude);
        flag("useAirAttenuation", s->useAirAttenuation);
        whole("splOrAttenuation", s->splOrAttenuation);
        real("splMaxValue", double(s->splMaxValue));
        real("splRange", double(s->splRange));
        whole("colorPalette", s->colorPalette);
        // Not compared while its automatic switch is on: the open then takes
        // the automatic range whatever the file holds.
        if (!s->attenuationRangeAuto)
            real("attenuationRange", double(s->attenuationRange));
        flag("splMaxValueAuto", s->splMaxValueAuto);
        flag("splRangeAuto", s->splRangeAuto);
        flag("attenuationRangeAuto", s->attenuationRangeAuto);
        text("verticalAxisRange", s->verticalAxisRange);
        text("verticalAxisResolution", s->verticalAxisResolution);
        text("horizontalAxisRange", s->horizontalAxisRange);
        text("ifftWindowSize", s->ifftWindowSize);
        text("headroomMaxSpl", s->headroomMaxSpl);
        flag("enableWindowCentering", s->enableWindowCentering);
        whole("windowCenterRange", s->windowCenterRange);
        whole("electricalVoltage", s->electricalVoltage);
        flag("atmosCorrResponse", s->atmosCorrResponse);
        flag("useDithering", s->useDithering);
        text("ditherPercent", s->ditherPercent);
        text("traceColours", s->traceColours.join(QLatin1Char(' ')));
        text("dxfUnit", s->dxfUnit);
        text("skpUnit", s->skpUnit);
        whole("viewProjection", s->viewProjection);
        whole("geometryRepresentation", int(s->geometryRepresentation));
        whole("objectRepresentation", int(s->objectRepresentation));
        whole("cogExtentionSetting", s->cogExtentionSetting);
        whole("applicationMode", s->applicationMode);
        flag("showSPLValues", s->showSPLValues);
        whole("meshType", int(s->meshType));
        flag("centreLinesVisible", s->centreLinesVisible);
        flag("exportOverlayVisible", s->exportOverlayVisible);
        flag("beamLinesVisible", s->beamLinesVisible);
        flag("frontRPmarkerVisible", s->frontRPmarkerVisible);
        flag("rearRPmarkerVisible", s->rearRPmarkerVisible);
        flag("showLayerColour", s->showLayerColour);
        flag("showCentreLineColour", s->showCentreLineColour);
        flag("showListeningSurface", s->showListeningSurface);
        flag("showAnnotations", s->showAnnotations);
        flag("viewPointsVisible", s->viewPointsVisible);
        flag("baseRPmarkerVisible", s->baseRPmarkerVisible);
        flag("cogLineVisible", s->cogLineVisible);
        flag("enableReflectiveProperty", s->enableReflectiveProperty);
        QStringList ground;
        for (bool on : s->groundPlaneVisibility)
            ground << Switch(on);
        text("groundPlaneVisibility", ground.join(QLatin1Char(' ')));
        whole("groundPlaneRow", s->groundPlaneRow);
        real("sizeOfTriangle", s->sizeOfTriangle);
        real("pressureMapOpacity", s->pressureMapOpacity);
        flag("backgroundMode", s->backgroundMode);
    }
    if (const QelGridLimits *g = project->gridLimits) {
        const QString k = QStringLiteral("grid / ");
        out.Add(k + QStringLiteral("showGrid"), Switch(g->showGrid));
        out.Add(k + QStringLiteral("showAxis"), Switch(g->showAxis));
        out.Add(k + QStringLiteral("showGridScale"), Switch(g->showGridScale));
        out.Add(k + QStringLiteral("resolutionType"), QString::number(g->resolutionType));
        out.Add(k + QStringLiteral("autoGrid"), QString::number(g->autoGrid));
        out.Add(k + QStringLiteral("venue box"), NEAR_MARK + QStringList{Exact(g->xMin), Exact(g->yMin), Exact(g->zMin),
                                                                         Exact(g->xLength), Exact(g->yLength),
                                                                         Exact(g->zLength)}
                                                                 .join(QLatin1Char(' ')));
        out.Add(k + QStringLiteral("gridOpacity"), Near(double(g->gridOpacity)));
    }
    if (const QelProjectInfo *i = project->projectInfo) {
        const QString k = QStringLiteral("project properties / ");
        out.Add(k + QStringLiteral("title"), i->projectTitle);
        out.Add(k + QStringLiteral("venue"), i->venue);
        out.Add(k + QStringLiteral("designer"), i->designer);
        out.Add(k + QStringLiteral("date"), i->date);
        out.Add(k + QStringLiteral("notes"), i->notes);
    }
    const QString k = QStringLiteral("prediction / ");
    out.Add(k + QStringLiteral("frequency"), Near(double(project->currentFrequency)));
    out.Add(k + QStringLiteral("frequency index"), QString::number(project->currentIndex));
    out.Add(k + QStringLiteral("octave range index"), QString::number(project->octaveRangeIndex));
    out.Add(k + QStringLiteral("bandwidth index"), QString::number(project->GetBandwidthIndex()));
}

void AddViews(QelProject *project, Lines &out)
{
    if (!project->viewManager)
        return;
    for (QelViewport *view : project->viewManager->GetListOfViews()) {
        // Standard views are made anew by every project; the user's own are saved.
        if (!view || view->isStandardView)
            continue;
        const QString key = QStringLiteral("view ") + view->cameraViewName;
        out.Add(key + QStringLiteral(" / unsaved"), Switch(view->isUnsavedView));
        out.Add(key + QStringLiteral(" / perspective"), Switch(view->isPerspectiveView));
        out.Add(key + QStringLiteral(" / camera"), NEAR_MARK + QStringList{Exact(view->cameraX), Exact(view->cameraY),
                                                                            Exact(view->cameraZ)}
                                                                .join(QLatin1Char(' ')));
        out.Add(key + QStringLiteral(" / zoom"), Near(view->zoomRatio));
    }
}

// ---------------------------------------------------------------------------
// The parts as the project file writes them, flattened: one line per element
// text and attribute, repeated elements told apart by their identity or name
// where those are unique among their siblings, by position otherwise.

QString SiblingKey(const QDomElement &element)
{
    for (const char *child : {"gUID", "layerGUID", "cameraViewId", "Name", "name", "layerName", "DeviceName"}) {
        const QDomElement e = element.firstChildElement(QLatin1String(child));
        if (!e.isNull() && !e.text().isEmpty())
            return QLatin1String(child) + QLatin1Char('=') + e.text();
    }
    // A K-microphone's members.
    if (element.tagName() == QLatin1String("MicId"))
        return QStringLiteral("id=") + element.attribute(QStringLiteral("id"));
    return QString();
}

// Values that the reopened project does not give back by the reader's own
// rule; each is named where it is left out.
bool LeftOut(const QString &part, const QString &path, const QDomElement &element)
{
    if (part == QLatin1String("project.xml")) {
        // The reader makes "Layer 0" current, whatever layer was current at the save.
        if (element.tagName() == QLatin1String("activeLayerName"))
            return true;
        // A microphone's layer index: the insert window files 2, the reader
        // the layer's number, and nothing reads it back.
        if (element.tagName() == QLatin1String("microphoneLayersIndex")
            || (element.tagName() == QLatin1String("layer")
                && element.parentNode().parentNode().toElement().tagName() == QLatin1String("microphone")))
            return true;
        // While the automatic switch is on, the reader takes the automatic range.
        if (element.tagName() == QLatin1String("attenuationRange")) {
            const QDomElement section = element.parentNode().toElement();
            return section.firstChildElement(QStringLiteral("AttenuationRangeAuto")).text() == QLatin1String("true");
        }
    }
    // Never read: every system opens soloed.
    if (part == QLatin1String("loudspeaker.xml") && element.tagName() == QLatin1String("Solo"))
        return true;
    if (part == QLatin1String("geometry.xml")) {
        // The reference point of an object that is not multilevel is the
        // pivot of its handle, read back only for multilevel objects.
        const QString tag = element.tagName();
        if (tag == QLatin1String("px") || tag == QLatin1String("py") || tag == QLatin1String("pz")) {
            const QDomElement geometry = element.parentNode().toElement();
            if (geometry.firstChildElement(QStringLiteral("isMultiLevelVA")).text() != QLatin1String("true"))
                return true;
        }
    }
    Q_UNUSED(path)
    return false;
}

bool LooksNumeric(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        word.toDouble(&ok);
        if (!ok)
            return false;
    }
    return true;
}

QString PartValue(const QString &text)
{
    return LooksNumeric(text) ? NEAR_MARK + text : text;
}

// The surface a modified object is drawn with, as its bounds and area. The
// part carries the surface as the object had it, but an open makes the
// object again from its shape (the side file, compared byte for byte) and
// draws it from a new tessellation of that shape, whose points and triangles
// need not be those of the command that made it (an extrusion draws its own).
void SummariseSurface(const QString &path, const QDomElement &polydata, Lines &out)
{
    std::vector<std::array<double, 3>> points;
    const QDomElement list = polydata.firstChildElement(QStringLiteral("Points"));
    for (QDomElement p = list.firstChildElement(QStringLiteral("Point")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("Point")))
        points.push_back({p.attribute(QStringLiteral("X")).toDouble(), p.attribute(QStringLiteral("Y")).toDouble(),
                          p.attribute(QStringLiteral("Z")).toDouble()});
    double bounds[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (size_t i = 0; i < points.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            bounds[2 * c] = i == 0 ? points[i][size_t(c)] : std::min(bounds[2 * c], points[i][size_t(c)]);
            bounds[2 * c + 1] = i == 0 ? points[i][size_t(c)] : std::max(bounds[2 * c + 1], points[i][size_t(c)]);
        }
    }
    double area = 0.0;
    const QDomElement cells = polydata.firstChildElement(QStringLiteral("Cells"));
    for (QDomElement cell = cells.firstChildElement(); !cell.isNull(); cell = cell.nextSiblingElement()) {
        std::vector<size_t> ids;
        for (QDomElement id = cell.firstChildElement(QStringLiteral("PointIds")); !id.isNull();
             id = id.nextSiblingElement(QStringLiteral("PointIds"))) {
            const long long index = id.attribute(QStringLiteral("id")).toLongLong();
            if (index >= 0 && size_t(index) < points.size())
                ids.push_back(size_t(index));
        }
        // A fan of triangles from the polygon's first point.
        for (size_t k = 1; k + 1 < ids.size(); ++k) {
            const auto &a = points[ids[0]], &b = points[ids[k]], &c = points[ids[k + 1]];
            const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            area += 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        }
    }
    QStringList box;
    for (double b : bounds)
        box << Exact(b);
    out.Add(path + QStringLiteral("/bounds"), NEAR_MARK + box.join(QLatin1Char(' ')));
    out.Add(path + QStringLiteral("/area"), Near(area));
}

void Flatten(const QString &part, const QString &path, const QDomElement &element, Lines &out)
{
    if (LeftOut(part, path, element))
        return;
    if (part == QLatin1String("geometry.xml") && element.tagName() == QLatin1String("Polydata")) {
        SummariseSurface(path, element, out);
        return;
    }
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        out.Add(path + QLatin1Char('@') + a.name(), PartValue(a.value()));
    }
    QMap<QString, QList<QDomElement>> byTag;
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (!byTag.contains(child.tagName()))
            tags << child.tagName();
        byTag[child.tagName()] << child;
    }
    if (tags.isEmpty()) {
        QString text = element.text();
        // The viewer records an amplitude axis's range and resolution as the
        // menu's text ("90 dB") or as its number ("90") depending on which
        // redraw came last, and reads both as the same scale: they are
        // compared by the number.
        const QString tag = element.tagName();
        if (part == QLatin1String("measurementviewer.xml")
            && (tag.endsWith(QLatin1String("YAxisRange")) || tag.endsWith(QLatin1String("YAxisResolution")))
            && text.endsWith(QLatin1String(" dB")))
            text.chop(3);
        if (attributes.count() == 0 || !text.isEmpty())
            out.Add(path, PartValue(text));
        return;
    }
    for (const QString &tag : qAsConst(tags)) {
        const QList<QDomElement> &children = byTag[tag];
        // An element with an identity is named by it even when it has no
        // sibling of its kind, so that a second one does not rename it.
        if (children.size() == 1) {
            const QString key = SiblingKey(children.first());
            Flatten(part, path + QLatin1Char('/') + tag + (key.isEmpty() ? QString() : QLatin1Char('[') + key + QLatin1Char(']')),
                    children.first(), out);
            continue;
        }
        QStringList keys;
        for (const QDomElement &child : children)
            keys << SiblingKey(child);
        const bool named = !keys.contains(QString()) && QSet<QString>(keys.begin(), keys.end()).size() == keys.size();
        for (int i = 0; i < children.size(); ++i)
            Flatten(part, path + QLatin1Char('/') + tag + QLatin1Char('[') + (named ? keys[i] : QString::number(i + 1)) +
                              QLatin1Char(']'),
                    children[i], out);
    }
}

void AddParts(QelProject *project, Lines &out)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        out.Add(QStringLiteral("parts"), QStringLiteral("no temporary folder"));
        return;
    }
    for (const QelProjectPart &part : QelProjectZipCreator::StandardParts()) {
        if (!part.write)
            continue;
        const QString path = folder.filePath(part.fileName);
        QString error;
        bool written;
        if (part.fileName == QLatin1String("project.xml")) {
            // The part's own writer names an unnamed project first; the root
            // alone changes nothing.
            written = QelXMLPartFile::Write(path, &error,
                                            [&](QXmlStreamWriter &xml) { QelProjectXMLParser::WriteRoot(*project, xml); });
        } else if (part.fileName == QLatin1String("MVTraceManagement.xml")) {
            // A save writes the traces into the project's working copy, which
            // holds the stored traces already: the copy is written here as the
            // save leaves it. The writer takes the path it is given for the
            // parser's working file and counts a live trace it adds to a file
            // without one: both are put back, so that taking a snapshot
            // changes nothing a later one or a save reads.
            QelMeasurementViewerXMLParser *parser = QelMeasurementViewerXMLParser::GetInstance();
            const QString working = parser->GetTraceManagementXmlPath();
            const int count = parser->GetTraceCount();
            if (!project->traceManagementXmlPath.isEmpty() && QFile::exists(project->traceManagementXmlPath))
                QFile::copy(project->traceManagementXmlPath, path);
            written = part.write(*project, path, &error);
            parser->SetTraceManagementXmlPath(working);
            parser->SetTraceCount(count);
        } else {
            written = part.write(*project, path, &error);
        }
        if (!written) {
            out.Add(part.fileName, QStringLiteral("not written: ") + error);
            continue;
        }
        // A part with nothing to write (the traces of a project without any).
        if (!part.stopsSave && !QFile::exists(path))
            continue;
        QFile file(path);
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(file.readAll())) {
            out.Add(part.fileName, QStringLiteral("not readable"));
            continue;
        }
        const QDomElement root = document.documentElement();
        Flatten(part.fileName, part.fileName + QLatin1Char(':') + root.tagName(), root, out);
    }
    // The files the parts write beside them (a modified object's shape).
    QStringList names = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    for (const QString &name : qAsConst(names)) {
        if (name.endsWith(QLatin1String(".xml")))
            continue;
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        out.Add(QStringLiteral("file ") + name,
                QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()));
    }
}

QString Where(const QString &line)
{
    return line.section(SEPARATOR, 0, 0);
}

QString Value(const QString &line)
{
    return line.section(SEPARATOR, 1);
}

QString Shown(const QString &value)
{
    return QLatin1Char('"') + (value.startsWith(NEAR_MARK) ? value.mid(1) : value) + QLatin1Char('"');
}

} // namespace

ProjectSnapshot TakeProjectSnapshot(QelProject *project)
{
    ProjectSnapshot snapshot;
    if (!project)
        return snapshot;
    Lines out;
    AddLayers(project, out);
    AddObjects(project, out);
    AddSystems(project, out);
    AddMicrophones(project, out);
    AddProcessors(project, out);
    AddSettings(project, out);
    AddViews(project, out);
    AddParts(project, out);
    snapshot.lines = out.lines;
    // Several lines of one place (a repeated element without identity at one
    // position) keep their order: the sort is stable.
    std::stable_sort(snapshot.lines.begin(), snapshot.lines.end(),
                     [](const QString &a, const QString &b) { return Where(a) < Where(b); });
    return snapshot;
}

QStringList SnapshotDifferences(const ProjectSnapshot &saved, const ProjectSnapshot &reopened)
{
    // Lines of one place are compared in order.
    QMap<QString, QStringList> a, b;
    for (const QString &line : saved.lines)
        a[Where(line)] << Value(line);
    for (const QString &line : reopened.lines)
        b[Where(line)] << Value(line);
    QStringList differences;
    QSet<QString> places;
    for (auto it = a.constBegin(); it != a.constEnd(); ++it)
        places.insert(it.key());
    for (auto it = b.constBegin(); it != b.constEnd(); ++it)
        places.insert(it.key());
    QStringList ordered(places.begin(), places.end());
    ordered.sort();
    for (const QString &place : qAsConst(ordered)) {
        const QStringList x = a.value(place), y = b.value(place);
        if (x.isEmpty()) {
            differences << QStringLiteral("%1: only in the reopened project (%2)").arg(place, Shown(y.first()));
            continue;
        }
        if (y.isEmpty()) {
            differences << QStringLiteral("%1: missing in the reopened project (saved %2)").arg(place, Shown(x.first()));
            continue;
        }
        for (int i = 0; i < std::max(x.size(), y.size()); ++i) {
            if (i < x.size() && i < y.size() && SameValue(x[i], y[i]))
                continue;
            differences << QStringLiteral("%1: saved %2, reopened %3")
                               .arg(place, i < x.size() ? Shown(x[i]) : QStringLiteral("nothing"),
                                    i < y.size() ? Shown(y[i]) : QStringLiteral("nothing"));
        }
    }
    return differences;
}

// ---------------------------------------------------------------------------
// Map samples.

QVector<MapSample> MapSamples(QelProject *project)
{
    QVector<MapSample> samples;
    if (!project || !project->prediction)
        return samples;
    const QelPrediction *prediction = project->prediction;
    QMap<QString, const QelListeningSurefaceData *> surfaces;
    for (int i = 0; i < prediction->GetNumberOfListeningSurfaces(); ++i) {
        const QelListeningSurefaceData *surface = prediction->GetListeningSurfaceData(i);
        if (!surface || !surface->polyData)
            continue;
        QString name;
        if (QelObject *object = project->GetObjectById(surface->objectId))
            name = QStringLiteral("%1 (%2) face %3").arg(object->GetName(), surface->objectId).arg(surface->faceId);
        else
            name = QStringLiteral("layer surface %1 (%2)").arg(surface->layerName, surface->objectId);
        // One surface meshed twice keeps both, in meshing order.
        QString key = name;
        for (int copy = 2; surfaces.contains(key); ++copy)
            key = name + QStringLiteral(" #%1").arg(copy);
        surfaces.insert(key, surface);
    }
    for (auto it = surfaces.constBegin(); it != surfaces.constEnd(); ++it) {
        vtkDataArray *levels = it.value()->polyData->GetPointData()->GetScalars();
        const vtkIdType points = it.value()->polyData->GetNumberOfPoints();
        for (vtkIdType p = 0; p < points; ++p) {
            MapSample sample;
            sample.surface = it.key();
            sample.point = int(p);
            sample.level = levels && p < levels->GetNumberOfTuples() ? levels->GetTuple1(p)
                                                                    : std::numeric_limits<double>::quiet_NaN();
            samples << sample;
        }
    }
    return samples;
}

QStringList MapDifferences(const QVector<MapSample> &a, const QVector<MapSample> &b, double toleranceDb)
{
    QMap<QString, QMap<int, double>> x, y;
    for (const MapSample &s : a)
        x[s.surface].insert(s.point, s.level);
    for (const MapSample &s : b)
        y[s.surface].insert(s.point, s.level);
    QStringList differences;
    QStringList surfaces = x.keys();
    for (const QString &s : y.keys()) {
        if (!x.contains(s))
            surfaces << s;
    }
    surfaces.sort();
    for (const QString &surface : qAsConst(surfaces)) {
        if (!y.contains(surface)) {
            differences << QStringLiteral("%1: only in the first map (%2 points)").arg(surface).arg(x[surface].size());
            continue;
        }
        if (!x.contains(surface)) {
            differences << QStringLiteral("%1: only in the second map (%2 points)").arg(surface).arg(y[surface].size());
            continue;
        }
        const QMap<int, double> &u = x[surface], &v = y[surface];
        if (u.size() != v.size())
            differences << QStringLiteral("%1: %2 points, then %3").arg(surface).arg(u.size()).arg(v.size());
        for (auto it = u.constBegin(); it != u.constEnd(); ++it) {
            if (!v.contains(it.key()))
                continue;
            const double p = it.value(), q = v.value(it.key());
            const bool same = (std::isnan(p) && std::isnan(q)) || p == q || std::abs(p - q) <= toleranceDb;
            if (!same)
                differences << QStringLiteral("%1 point %2: %3 dB, then %4 dB (%5 dB apart)")
                                   .arg(surface)
                                   .arg(it.key())
                                   .arg(Exact(p), Exact(q), Exact(q - p));
        }
    }
    return differences;
}

// ---------------------------------------------------------------------------
// Map pixels.

namespace {

// A pixel is drawn in map colours when its channels spread at least this far
// (0 to 255): every colour of the map's table spreads 127 or more, while the
// background, grid, text and markers are greys and the venue's shaded
// surfaces greys or pale layer colours (the first layer's beige spreads 50).
// Blends of the scale's ends with the black and white caps spread less and
// are not judged. A surface drawn in a strong layer colour reads as map.
constexpr int kMapChroma = 80;
// How far (RGB distance, 0 to 255 a channel) a map pixel may lie from the
// line through the legend's colours: the colours inside a triangle are
// blends of its corners' colours, and a blend of two colours some way apart
// on the legend cuts a corner of that line.
constexpr double kLegendDistance = 48.0;
// A pixel off the legend counts when every pixel within this many pixels of
// it is off the legend too: thinner things (the map's anti-aliased rim, a
// line, a glyph, an axis drawn over the map) are not the map's colours.
constexpr int kRim = 2;

double SegmentDistance(const double *p, const double *a, const double *b)
{
    double ab[3], ap[3];
    double length = 0.0, along = 0.0;
    for (int c = 0; c < 3; ++c) {
        ab[c] = b[c] - a[c];
        ap[c] = p[c] - a[c];
        length += ab[c] * ab[c];
        along += ab[c] * ap[c];
    }
    const double t = length > 0.0 ? std::clamp(along / length, 0.0, 1.0) : 0.0;
    double d = 0.0;
    for (int c = 0; c < 3; ++c) {
        const double e = ap[c] - t * ab[c];
        d += e * e;
    }
    return std::sqrt(d);
}

bool IsMapColour(QRgb pixel, QRgb background)
{
    if ((pixel & 0xFFFFFF) == (background & 0xFFFFFF))
        return false;
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return std::max({r, g, b}) - std::min({r, g, b}) >= kMapChroma;
}

} // namespace

MapPixelReport CheckMapPixels(const QImage &viewImage, const QVector<QColor> &legendColours, const QColor &background)
{
    MapPixelReport report;
    if (viewImage.isNull())
        return report;
    const QImage image = viewImage.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const QRgb back = background.rgb();

    // The legend's line, neighbouring repeats dropped.
    std::vector<std::array<double, 3>> line;
    for (const QColor &c : legendColours) {
        const std::array<double, 3> p{double(c.red()), double(c.green()), double(c.blue())};
        if (line.empty() || line.back() != p)
            line.push_back(p);
    }
    const auto distanceToLegend = [&line](QRgb pixel) {
        const double p[3] = {double(qRed(pixel)), double(qGreen(pixel)), double(qBlue(pixel))};
        if (line.empty())
            return std::numeric_limits<double>::infinity();
        double best = SegmentDistance(p, line.front().data(), line.front().data());
        for (size_t i = 1; i < line.size(); ++i)
            best = std::min(best, SegmentDistance(p, line[i - 1].data(), line[i].data()));
        return best;
    };

    // Map pixels, and those of them off the legend's line.
    QHash<QRgb, double> distances;
    double farthest = 0.0;
    int offAnywhere = 0;
    std::vector<char> off(size_t(w) * size_t(h), 0);
    std::vector<double> distance(size_t(w) * size_t(h), 0.0);
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (!IsMapColour(row[x], back))
                continue;
            ++report.mapPixels;
            const QRgb pixel = row[x] & 0xFFFFFF;
            auto found = distances.constFind(pixel);
            const double d =
                found != distances.constEnd() ? found.value() : distances.insert(pixel, distanceToLegend(pixel)).value();
            const size_t at = size_t(y) * size_t(w) + size_t(x);
            distance[at] = d;
            off[at] = d > kLegendDistance;
            farthest = std::max(farthest, d);
            offAnywhere += off[at];
        }
    }
    // Only what is off the legend all around counts: a rim blended with what
    // lies beside the map, a thin line or a glyph drawn over it are no
    // colours of the map.
    const auto offAllAround = [&](int x, int y) {
        if (x < kRim || y < kRim || x >= w - kRim || y >= h - kRim)
            return false;
        for (int dy = -kRim; dy <= kRim; ++dy)
            for (int dx = -kRim; dx <= kRim; ++dx)
                if (!off[size_t(y + dy) * size_t(w) + size_t(x + dx)])
                    return false;
        return true;
    };
    struct Worst {
        double distance;
        int x, y;
        QRgb pixel;
    };
    std::vector<Worst> worst;
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (!off[size_t(y) * size_t(w) + size_t(x)] || !offAllAround(x, y))
                continue;
            ++report.pixelsOffLegend;
            const double d = distance[size_t(y) * size_t(w) + size_t(x)];
            if (worst.size() == 5 && worst.back().distance >= d)
                continue;
            worst.push_back({d, x, y, row[x] & 0xFFFFFF});
            std::sort(worst.begin(), worst.end(), [](const Worst &a, const Worst &b) { return a.distance > b.distance; });
            if (worst.size() > 5)
                worst.pop_back();
        }
    }
    QStringList detail;
    detail << QStringLiteral("%1 map pixels, %2 off the legend's %3 colours (%4 with rims and lines), the farthest "
                             "%5 from them")
                  .arg(report.mapPixels)
                  .arg(report.pixelsOffLegend)
                  .arg(legendColours.size())
                  .arg(offAnywhere)
                  .arg(farthest, 0, 'f', 1);
    for (const Worst &p : worst)
        detail << QStringLiteral("(%1, %2): rgb(%3, %4, %5), %6 from the legend")
                      .arg(p.x)
                      .arg(p.y)
                      .arg(qRed(p.pixel))
                      .arg(qGreen(p.pixel))
                      .arg(qBlue(p.pixel))
                      .arg(p.distance, 0, 'f', 1);
    report.detail = detail.join(QStringLiteral("; "));
    return report;
}

QVector<QColor> LegendColours(QelHomePage *window)
{
    QVector<QColor> colours;
    // The legends are the canvas manager's views' (the window's own canvas).
    Q_UNUSED(window)
    if (!QelCanvasManager::Exists())
        return colours;
    QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    QelScalarBarActor *legend = view ? view->GetColourBarActor() : nullptr;
    if (!legend || !legend->GetVisibility())
        return colours;
    // As last laid out: the swatches the legend draws, bottom to top.
    if (vtkPolyData *swatches = legend->GetSwatchPolyData()) {
        vtkDataArray *cells = swatches->GetCellData() ? swatches->GetCellData()->GetScalars() : nullptr;
        const vtkIdType n = swatches->GetNumberOfCells();
        if (cells && n > 0 && cells->GetNumberOfComponents() >= 3) {
            for (vtkIdType i = 0; i < n && i < cells->GetNumberOfTuples(); ++i)
                colours << QColor(int(cells->GetComponent(i, 0)), int(cells->GetComponent(i, 1)),
                                  int(cells->GetComponent(i, 2)));
            return colours;
        }
    }
    // Not laid out yet: its table, between the caps for levels off the scale.
    auto *table = vtkLookupTable::SafeDownCast(legend->GetLookupTable());
    if (!table)
        return colours;
    const auto add = [&colours](const double *rgba) {
        colours << QColor::fromRgbF(std::clamp(rgba[0], 0.0, 1.0), std::clamp(rgba[1], 0.0, 1.0),
                                    std::clamp(rgba[2], 0.0, 1.0));
    };
    if (table->GetUseBelowRangeColor())
        add(table->GetBelowRangeColor());
    for (vtkIdType i = 0; i < table->GetNumberOfTableValues(); ++i)
        add(table->GetTableValue(i));
    if (table->GetUseAboveRangeColor())
        add(table->GetAboveRangeColor());
    return colours;
}

int TopFace(QelObject *object)
{
    int best = -1;
    double bestZ = -1e300;
    for (int face = 0; object && object->GetShape() && face < object->GetNumberOfFaces(); ++face) {
        TopoDS_Shape shape;
        if (!QelGmshFaceMesher::NthFace(*object->GetShape(), face, shape))
            continue;
        Bnd_Box box;
        BRepBndLib::Add(shape, box);
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        if (z1 - z0 < 1e-6 && z1 > bestZ) {
            bestZ = z1;
            best = face;
        }
    }
    return best;
}
