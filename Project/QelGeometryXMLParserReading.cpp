// Reading of the geometry part: every "Geometry" element, wherever it stands
// in the document, becomes a property record and per-face lists that the
// project re-creates the object from.
#include "Project/QelGeometryXMLParser.h"

#include "Application/QelBoundedXML.h"
#include "Application/QelLogWriter.h"
#include "Application/QelNotice.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelObjectTypes.h"
#include "Project/QelProject.h"
#include "Project/QelXMLSection.h"
#include "Undo/QelObjectProperties.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <vtkPolyData.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <vector>

namespace {

const int METRESGeometryXMLParserReading = 2;
// Refusals of one kind told one by one in the log; beyond, only their count.
const int GEOMETRY_LOGGED_REFUSALS = 10;
// Venue objects one part may bring: twenty-five times the largest design we
// know of (2,000 objects). Each object costs a scene object and its surfaces
// on the GUI thread, so a file of millions would hold the window for hours.
const int MAX_GEOMETRY_OBJECTS = 50000;

// The words of the eight elements of a face, each followed by the face index.
const char *const FACE_WORDS[] = {"FacePredictionOffset", "FacePredictionState",    "FaceThroughState",
                                  "FaceReflectiveState",  "PartialPredictionState", "PartialThroughState",
                                  "PartialReflectiveState", "FaceName"};

void logGeometryXMLParserReading(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}


// The children of one "Geometry" element, found by name: a value is the text
// of the first child of its name. Indexed once, so that the face elements of
// a large object are found without walking its children again and again.
// The largest size the properties tab's size boxes take (metres).
constexpr double LARGEST_SIZE = 1.0e7;
// A turn, in degrees.
constexpr double FULL_TURN = 360.0;

class GeometryElement
{
public:
    explicit GeometryElement(const QDomElement &element)
    {
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString name = child.tagName();
            if (!children.contains(name))
                children.insert(name, child);
            const int face = FaceIndexOf(name);
            if (face >= 0) {
                lastFace = std::max(lastFace, face);
                ++faceElements;
            }
        }
    }

    QDomElement Child(const QString &name) const { return children.value(name); }
    bool Has(const QString &name) const { return children.contains(name); }
    QString Text(const QString &name) const { return children.value(name).text(); }
    double Double(const QString &name) const { return QelXMLSection::RealOf(Text(name)); }
    int Integer(const QString &name) const { return Text(name).toInt(nullptr, 10); }
    // A size (width, length, radius, ...) in metres after the file's unit
    // factor, within what the properties tab's size boxes allow, or 0 for a
    // size the object's kind leaves unused. Any other value (negative, not a
    // number, or one the factor makes infinite) is counted and reads as 0;
    // checked after the factor, so that no size is saved as "inf".
    double Size(const QString &name, double factor) const
    {
        const QString text = Text(name);
        if (text.isEmpty())
            return 0.0;
        bool ok = false;
        const double size = text.toDouble(&ok) * factor;
        if (ok && std::isfinite(size) && size >= 0.0 && size <= LARGEST_SIZE)
            return size;
        QelXMLSection::ValueTally::Note(name, text);
        return 0.0;
    }
    bool Switch(const QString &name) const { return Text(name) == QLatin1String("true"); }
    // A number within [low, high]; missing or empty reads as the fallback,
    // uncounted, and any other text as the fallback, counted.
    double DoubleIn(const QString &name, double low, double high, double fallback) const
    {
        return QelXMLSection::RealIn(Text(name), low, high, fallback, name);
    }
    // A face's switch: "1" on, "0" off, missing or empty off (as files
    // without it were always read); any other text is refused and counted,
    // and the face keeps the switch a new face has.
    int State(const QString &name, int fallback) const
    {
        const QString text = Text(name);
        if (text == QLatin1String("1"))
            return 1;
        if (text == QLatin1String("0") || text.isEmpty())
            return 0;
        QelXMLSection::ValueTally::Note(name, text);
        return fallback;
    }
    // How many faces the element's face elements reach: up to the highest
    // face index they name, but no more than eight per face element present
    // (the writer writes eight per face), so that one element with a huge
    // index cannot make the reader build lists for millions of empty faces.
    int FacesPresent() const { return int(std::min<qint64>(lastFace + 1, qint64(faceElements) * 8)); }

private:
    static int FaceIndexOf(const QString &name)
    {
        for (const char *word : FACE_WORDS) {
            const QLatin1String prefix(word);
            if (!name.startsWith(prefix) || name.size() == prefix.size())
                continue;
            bool ok = false;
            const int index = name.midRef(prefix.size()).toInt(&ok, 10);
            // Only the names the writer forms: decimal digits, no sign.
            if (ok && index >= 0 && name.at(prefix.size()).isDigit())
                return index;
        }
        return -1;
    }

    QHash<QString, QDomElement> children;
    int lastFace = -1;
    int faceElements = 0;
};

// A count read from an attribute, held to the values that can be there: no
// more than the element's attributes. A count that is no whole number or is
// negative ("nan", "1e308", "-1") is refused and counted, and the items the
// element lists (item0, item1, ... as far as they run) are read in its
// place, so that a group keeps its members; a missing count reads as none.
int attributeCount(const QDomElement &element, const QString &name, const QString &item)
{
    const QString text = element.attribute(name);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong count = text.trimmed().toLongLong(&ok, 10);
    if (ok && count >= 0)
        return int(std::min<qlonglong>(count, element.attributes().count()));
    QelXMLSection::ValueTally::Note(name, text);
    int listed = 0;
    while (listed < element.attributes().count() && element.hasAttribute(item + QString::number(listed)))
        ++listed;
    return listed;
}

// What one read gathers across elements.
struct ReadStateGeometryXMLParserReading
{
    explicit ReadStateGeometryXMLParserReading(QelProject &project) : project(project) {}

    QelProject &project;
    QString folder;
    double factor = 1.0;
    QStringList *unreadable = nullptr;
    // Identities of the file that were not braced UUIDs, and their stand-ins.
    QHash<QString, QString> replacedIds;
    int replacedCount = 0;
    QStringList outsideVenue;
    // Objects whose record was read but which could not be made, and
    // whether the element being read failed so.
    QStringList notCreated;
    bool failed = false;
};

QString ReadIdentity(ReadStateGeometryXMLParserReading &state, const QString &stored, const QString &name)
{
    if (QelProject::IsBracedUuid(stored))
        return stored;
    const QString fresh = QUuid::createUuid().toString();
    state.replacedIds.insert(stored, fresh);
    // A file of a million such elements must not write a million lines: the
    // first few are told one by one, the rest by their count at the end.
    if (++state.replacedCount <= GEOMETRY_LOGGED_REFUSALS)
        logGeometryXMLParserReading(QEL_LOG_ERROR, QStringLiteral("The identity \"%1\" of %2 is not a braced UUID; it is read as %3")
                               .arg(QelXMLSection::Printable(stored), QelXMLSection::Printable(name), fresh));
    return fresh;
}

// A path for a side-file name that stays directly inside the part's folder.
QString SideFilePath(const QString &folder, const QString &fileName)
{
    if (!QelProject::IsPlainFileName(fileName))
        return QString();
    const QString path = folder + QLatin1Char('/') + fileName;
    const QFileInfo info(path);
    if (info.isSymLink() || info.absolutePath() != folder)
        return QString();
    return path;
}

// The shape of a modified object: the side file named by its identity, else
// the one named by its cleaned name. Logged and listed when neither could be
// read; the record then has no shape, and no object is made of it.
void ReadShape(ReadStateGeometryXMLParserReading &state, const QString &storedId, QelObjectProperties &record)
{
    QString path;
    if (QelProject::IsBracedUuid(storedId)) {
        path = SideFilePath(state.folder, storedId + QStringLiteral(".brep"));
        if (!QFileInfo::exists(path))
            path.clear();
    }
    const QString fallbackName = QelGeometryXMLParser::CleanedShapeName(record.objectName) + QStringLiteral(".brep");
    if (path.isEmpty())
        path = SideFilePath(state.folder, fallbackName);
    const QString fileName = path.isEmpty() ? fallbackName : QFileInfo(path).fileName();

    TopoDS_Shape shape;
    QString reason;
    if (path.isEmpty()) {
        reason = QStringLiteral("Cannot read the shape file %1: not a plain file name").arg(QelXMLSection::Printable(fallbackName));
    } else if (QelGeometryXMLParser::ReadShapeFile(path, shape, &reason)) {
        record.shape = new TopoDS_Shape(shape);
        return;
    }
    logGeometryXMLParserReading(QEL_LOG_ERROR, reason + QStringLiteral(" (object ") + QelXMLSection::Printable(record.objectName) + QLatin1Char(')'));
    if (state.unreadable)
        *state.unreadable << QelXMLSection::Printable(fileName);
}

// One "Geometry" element into a record and its lists, and the object made of it.
void ReadGeometry(ReadStateGeometryXMLParserReading &state, const QDomElement &node)
{
    const GeometryElement e(node);
    const double f = state.factor;
    QelObjectProperties record;
    const float x = float(e.Double(QStringLiteral("x")) * f);
    const float y = float(e.Double(QStringLiteral("y")) * f);
    const float z = float(e.Double(QStringLiteral("z")) * f);
    // A flag: another value is refused, and the face is meshed again.
    bool isMeshed = QelXMLSection::WholeIn(e.Text(QStringLiteral("isMeshed")), 0, 1, 0, QStringLiteral("isMeshed")) == 1;
    const QString storedId = e.Text(QStringLiteral("gUID"));
    record.objectName = e.Text(QStringLiteral("objectName"));
    double venuePoint[3] = {x, y, z};
    int axes = 0;
    if (!QelVenueLimiter::GetLimiterInstance()->IsValidPosition(venuePoint, axes)) {
        state.outsideVenue << QelXMLSection::Printable(record.objectName);
        return;
    }

    record.objectGUID = ReadIdentity(state, storedId, record.objectName);
    record.layerName = e.Text(QStringLiteral("layerName"));
    record.isOffset = e.Switch(QStringLiteral("isOffset"));
    if (e.Has(QStringLiteral("isGrouped")))
        record.isGrouped = e.Switch(QStringLiteral("isGrouped"));
    record.objectType = e.Integer(QStringLiteral("objectType"));
    record.centerPosition = QVector3D(x, y, z);
    // Turns within a turn either way, as the properties tab gives them.
    record.rotX = e.DoubleIn(QStringLiteral("rotX"), -FULL_TURN, FULL_TURN, 0.0);
    record.rotY = e.DoubleIn(QStringLiteral("rotY"), -FULL_TURN, FULL_TURN, 0.0);
    record.rotZ = e.DoubleIn(QStringLiteral("rotZ"), -FULL_TURN, FULL_TURN, 0.0);
    record.mlvaRotZ = record.rotZ;
    record.width = e.Size(QStringLiteral("width"), f);
    record.height = e.Size(QStringLiteral("height"), f);
    record.length = e.Size(QStringLiteral("length"), f);
    record.depth = e.Size(QStringLiteral("depth"), f);
    record.rearWidth = e.Size(QStringLiteral("rearWidth"), f);
    record.radius = e.Size(QStringLiteral("radius"), f);
    // A point of the object's surface, or -1 for its centre; the point is
    // looked for once the surface is made.
    // A whole number: another text is refused, and the centre taken.
    record.referencePointId =
        QelXMLSection::WholeIn(e.Text(QStringLiteral("refPointId")), -1, INT_MAX, -1, QStringLiteral("refPointId"));

    const int kind = record.objectType;
    if (kind == QEL_GROUPED_SYSTEM_OBJECT || kind == QEL_GROUPED_OBJECT) {
        const QDomElement members = e.Child(QStringLiteral("assemblyList"));
        const int count = attributeCount(members, QStringLiteral("NoOfIds"), QStringLiteral("gUID"));
        for (int i = 0; i < count; ++i) {
            const QString id = members.attribute(QStringLiteral("gUID") + QString::number(i));
            record.assemblyList << state.replacedIds.value(id, id);
        }
        const QDomElement values = e.Child(QStringLiteral("MLVAidPoints"));
        if (!values.isNull()) {
            record.hasMlvaData = true;
            const int n = attributeCount(values, QStringLiteral("NoOfPoints"), QStringLiteral("MLVAidPoint"));
            for (int i = 0; i < n; ++i)
                record.mlvaPoints << QelXMLSection::RealOf(values.attribute(QStringLiteral("MLVAidPoint") + QString::number(i)));
        }
    }

    // A modified object is made only of its shape: without one the element
    // is left out before its faces can take the project's reflective face.
    if (kind == QEL_MODIFIED_OBJECT) {
        ReadShape(state, storedId, record);
        if (!record.shape)
            return;
        // The surface the object was drawn with; the object is made of its
        // shape alone where the part holds none it can use.
        const QDomElement surface = e.Child(QStringLiteral("Polydata"));
        if (!surface.isNull()) {
            vtkPolyData *stored = vtkPolyData::New();
            if (QelGeometryXMLParser::ReadModifiedObjectPolyData(surface, stored)) {
                record.polyData = stored;
            } else {
                stored->Delete();
                logGeometryXMLParserReading(QEL_LOG_GENERAL, QStringLiteral("The surface of ") + QelXMLSection::Printable(record.objectName)
                                         + QStringLiteral(" is no surface; it is drawn from its shape"));
            }
        }
    }

    // An aid's reference point, a coordinate within the properties tab's
    // reach each: another is refused and counted, and the object's centre
    // taken on that axis. Only an aid (a group or a drawing with its aid
    // points) reads it; any other object's point is written from its shape
    // and its reference point, for other readers, and left unread.
    const bool aid = (kind == QEL_GROUPED_OBJECT && e.Has(QStringLiteral("MLVAidPoints")))
                     || (kind == QEL_FREE_DRAW && e.Has(QStringLiteral("MLVAidFDPoints")));
    const char *const pointNames[] = {"px", "py", "pz"};
    const double centre[3] = {x, y, z};
    double point[3] = {x, y, z};
    for (int i = 0; i < 3 && aid; ++i) {
        const QString name = QLatin1String(pointNames[i]);
        const double coordinate = e.DoubleIn(name, -LARGEST_SIZE, LARGEST_SIZE, std::nan(""));
        point[i] = std::isnan(coordinate) ? centre[i] : coordinate * f;
    }
    std::copy(point, point + 3, record.mlvaReferencePoint);

    // A count: another text ("nan", "-1") is refused and counted, and the
    // object meshed again.
    const QString triangleText = e.Text(QStringLiteral("numberoftriangles"));
    int triangles = QelXMLSection::WholeIn(triangleText, 0, INT_MAX, -1, QStringLiteral("numberoftriangles"));
    if (triangles < 0) {
        triangles = 0;
        isMeshed = isMeshed && triangleText.isEmpty();
    }
    // Faces the file holds no element of are left as the object has them.
    const int faces = std::max(0, std::min(e.Integer(QStringLiteral("numberoffaces")), e.FacesPresent()));
    QVector<double> offsets;
    QVector<int> prediction, through, reflective, predictionPartial, throughPartial, reflectivePartial;
    QVector<QString> names;
    for (int j = 0; j < faces; ++j) {
        const QString n = QString::number(j);
        // Within the face table's offset box.
        offsets << e.DoubleIn(QStringLiteral("FacePredictionOffset") + n, -LARGEST_SIZE, LARGEST_SIZE, 0.0);
        // A new face has no listening surface, is not reflective and lets
        // sound pass through.
        prediction << e.State(QStringLiteral("FacePredictionState") + n, 0);
        through << e.State(QStringLiteral("FaceThroughState") + n, QEL_PASSES_THROUGH);
        reflective << e.State(QStringLiteral("FaceReflectiveState") + n, 0);
        predictionPartial << e.State(QStringLiteral("PartialPredictionState") + n, 0);
        throughPartial << e.State(QStringLiteral("PartialThroughState") + n, QEL_PASSES_THROUGH);
        reflectivePartial << e.State(QStringLiteral("PartialReflectiveState") + n, 0);
        names << e.Text(QStringLiteral("FaceName") + n);
        if (kind != QEL_SYSTEM_OBJECT && reflective.last() == 1)
            state.project.SetReflectiveProperty(record.objectGUID, j);
    }

    if (kind == QEL_FREE_DRAW) {
        const QDomElement outline = e.Child(QStringLiteral("FreeDrawPoints"));
        const bool closed = outline.attribute(QStringLiteral("IsClosed")).contains(QLatin1String("true"));
        std::vector<float> points;
        for (QDomElement p = outline.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
            for (const char *axis : {"X", "Y", "Z"})
                points.push_back(float(QelXMLSection::FloatOf(p.attribute(QLatin1String(axis))) * f));
        }
        const QDomElement values = e.Child(QStringLiteral("MLVAidFDPoints"));
        if (!values.isNull()) {
            record.hasMlvaData = true;
            const int n = attributeCount(values, QStringLiteral("NoOfPoints"), QStringLiteral("MLVAidFDPoints"));
            for (int i = 0; i < n; ++i)
                record.mlvaPoints << QelXMLSection::RealOf(values.attribute(QStringLiteral("MLVAidFDPoints") + QString::number(i)));
        }
        // A drawing cannot have more triangles than points: such a count is
        // no mesh of it, and the drawing is meshed again.
        if (triangles < 0 || size_t(triangles) > points.size() / 3) {
            triangles = 0;
            isMeshed = false;
        }
        state.failed = !state.project.CreateFreeDrawObjectsFromProperties(record, true, point, prediction, offsets,
                                                                          through, reflective, points, names, closed,
                                                                          isMeshed, triangles);
        return;
    }
    state.failed = !state.project.CreateObjectsFromProperties(record, true, point, prediction, offsets, through,
                                                              reflective, predictionPartial, throughPartial,
                                                              reflectivePartial, names, isMeshed, nullptr);
}

} // namespace

bool QelGeometryXMLParser::ReadXMLData(QelProject &project, const QString &path, QStringList *unreadable)
{
    logGeometryXMLParserReading(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelGeometryXMLParser:ReadXMLData"));
    QDomDocument document;
    QString parseError;
    if (!QelBoundedXML::ReadFile(path, document, &parseError, QStringLiteral("Geometries"))) {
        logGeometryXMLParserReading(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file geometry.xml: ") + parseError);
        return false;
    }

    ReadStateGeometryXMLParserReading state(project);
    state.folder = QFileInfo(path).absolutePath();
    state.factor =
        QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), METRESGeometryXMLParserReading, QEL_UNIT_DISTANCE);
    state.unreadable = unreadable;

    const QDomNodeList geometries = document.elementsByTagName(QStringLiteral("Geometry"));
    const int count = geometries.count();
    if (count > MAX_GEOMETRY_OBJECTS) {
        const QString what = QStringLiteral("%1 objects, more than the %2 a part may hold; none was read")
                                 .arg(count)
                                 .arg(MAX_GEOMETRY_OBJECTS);
        logGeometryXMLParserReading(QEL_LOG_ERROR, QStringLiteral("geometry.xml: ") + what);
        if (unreadable)
            *unreadable << QStringLiteral("geometry.xml (") + what + QLatin1Char(')');
        return true;
    }
    for (int i = 0; i < count; ++i) {
        const QDomElement element = geometries.item(i).toElement();
        const int before = state.notCreated.size();
        try {
            ReadGeometry(state, element);
        } catch (const Standard_Failure &failure) {
            logGeometryXMLParserReading(QEL_LOG_ERROR, QStringLiteral("An object of the geometry part was not re-created: ") +
                                   QString::fromLocal8Bit(failure.GetMessageString()));
        } catch (const std::exception &e) {
            logGeometryXMLParserReading(QEL_LOG_ERROR, QStringLiteral("An object of the geometry part was not re-created: ") +
                                   QString::fromLocal8Bit(e.what()));
        } catch (...) {
            logGeometryXMLParserReading(QEL_LOG_ERROR, QStringLiteral("An object of the geometry part was not re-created"));
        }
        if (state.notCreated.size() == before && state.failed) {
            state.notCreated << QelXMLSection::Printable(QelXMLSection(element).Text(QStringLiteral("objectName")));
        }
        state.failed = false;
    }
    if (state.replacedCount > GEOMETRY_LOGGED_REFUSALS)
        logGeometryXMLParserReading(QEL_LOG_ERROR, QStringLiteral("%1 identities of the geometry part in all are not braced UUIDs; their "
                                          "objects have fresh ones")
                               .arg(state.replacedCount));

    // An object that could not be made is lost from the design unless the
    // user is told: the open names them with the parts it could not read.
    if (!state.notCreated.isEmpty()) {
        QStringList names = state.notCreated.mid(0, GEOMETRY_LOGGED_REFUSALS);
        if (state.notCreated.size() > names.size())
            names << QStringLiteral("...");
        const QString what = QStringLiteral("%1 objects could not be re-created: %2")
                                 .arg(state.notCreated.size())
                                 .arg(names.join(QStringLiteral(", ")));
        logGeometryXMLParserReading(QEL_LOG_ERROR, QStringLiteral("geometry.xml: ") + what);
        if (unreadable)
            *unreadable << QStringLiteral("geometry.xml (") + what + QLatin1Char(')');
    }

    if (!state.outsideVenue.isEmpty()) {
        QStringList names = state.outsideVenue.mid(0, GEOMETRY_LOGGED_REFUSALS);
        if (state.outsideVenue.size() > names.size())
            names << QStringLiteral("... (%1 in all)").arg(state.outsideVenue.size());
        logGeometryXMLParserReading(QEL_LOG_GENERAL, QStringLiteral("Objects outside the venue limits, not loaded: ") +
                                 names.join(QStringLiteral(", ")));
        QelNotice::Show(QEL_MESSAGE_WARNING,
                                   QStringLiteral("%1 objects lie outside the venue limits and were not loaded.")
                                       .arg(state.outsideVenue.size()),
                                   QString());
    }
    logGeometryXMLParserReading(QEL_LOG_DEBUG, QStringLiteral("End   <- QelGeometryXMLParser:ReadXMLData"));
    return true;
}
