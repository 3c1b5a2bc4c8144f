// Writing of the geometry part; the reading is in
// QelGeometryXMLParserReading.cpp, the side files and the polydata subtree in
// QelGeometryXMLParserShapes.cpp.
#include "Project/QelGeometryXMLParser.h"

#include "Application/QelNumberText.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelModifiedObject.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelXMLPartFile.h"
#include "Project/QelXMLSection.h"

#include <QFileInfo>
#include <QXmlStreamWriter>

#include <TopoDS_Shape.hxx>
#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The unit manager's index of metres, the unit lengths are kept in.
const int METRESGeometryXMLParser = 2;

// The word of each kind of property record; kinds not listed have none.
QString KindWord(int kind)
{
    switch (kind) {
    case QEL_DXF_MODEL:
        return QStringLiteral("dxfObject");
    case QEL_CUBOID:
        return QStringLiteral("cuboid");
    case QEL_CYLINDER:
        return QStringLiteral("cylinder");
    case QEL_RECTANGLE:
        return QStringLiteral("rectangle");
    case QEL_HALF_OCTAGON:
        return QStringLiteral("halfOctagon");
    case QEL_TRAPEZOID:
        return QStringLiteral("trapezoid");
    case QEL_ELLIPSE:
        return QStringLiteral("ellipse");
    case QEL_LISTENING_OBJECT:
        return QStringLiteral("listeningObject");
    case QEL_MODIFIED_OBJECT:
        return QStringLiteral("modifiedObject");
    case QEL_GROUPED_OBJECT:
        return QStringLiteral("groupedObject");
    case QEL_SYSTEM_OBJECT:
        return QStringLiteral("systemObject");
    case QEL_FREE_DRAW:
        return QStringLiteral("freeDrawObject");
    case QEL_SKP_MODEL:
        return QStringLiteral("skpObject");
    case QEL_GROUPED_SYSTEM_OBJECT:
        return QStringLiteral("groupedSystemObject");
    case QEL_UNSPECIFIED_OBJECT:
        return QStringLiteral("unknownObject");
    default:
        return QString();
    }
}

void writeRealGeometryXMLParser(QXmlStreamWriter &xml, const char *name, double value)
{
    QelXMLSection::WriteReal(xml, QLatin1String(name), value);
}

void writeSwitch(QXmlStreamWriter &xml, const char *name, bool value)
{
    QelXMLSection::WriteSwitch(xml, QLatin1String(name), value);
}

// An element without text whose attributes are the count and then one per
// value, named prefix followed by the value's position.
void writeValueList(QXmlStreamWriter &xml, const char *element, const char *prefix, const QList<double> &values)
{
    xml.writeStartElement(QLatin1String(element));
    xml.writeAttribute(QStringLiteral("NoOfPoints"), QString::number(values.size()));
    for (int i = 0; i < values.size(); ++i)
        xml.writeAttribute(QLatin1String(prefix) + QString::number(i), QelNumberText::Real(values[i]));
    xml.writeEndElement();
}

void writeAssemblyList(QXmlStreamWriter &xml, QelObject *object)
{
    const QelObjectAssembly *group = QelObjectAssembly::FromObject(object);
    const QList<QelObject *> members = group ? group->GetIndependentObjects() : QList<QelObject *>();
    xml.writeStartElement(QStringLiteral("assemblyList"));
    xml.writeAttribute(QStringLiteral("NoOfIds"), QString::number(members.size()));
    for (int i = 0; i < members.size(); ++i)
        xml.writeAttribute(QStringLiteral("gUID") + QString::number(i),
                           members[i] ? members[i]->GetObjectGUID() : QString());
    xml.writeEndElement();
}

void writeFreeDrawPoints(QXmlStreamWriter &xml, QelObject *object, double f)
{
    std::vector<float> points;
    if (auto *drawing = dynamic_cast<QelFreeDraw *>(object)) {
        vtkNew<vtkPoints> original;
        drawing->GetOriginalPoints(original);
        points.reserve(size_t(original->GetNumberOfPoints()) * 3);
        for (vtkIdType i = 0; i < original->GetNumberOfPoints(); ++i) {
            const double *p = original->GetPoint(i);
            points.insert(points.end(), {float(p[0]), float(p[1]), float(p[2])});
        }
    }
    xml.writeStartElement(QStringLiteral("FreeDrawPoints"));
    xml.writeAttribute(QStringLiteral("IsClosed"),
                       object->IsClosedSurface() ? QStringLiteral("true") : QStringLiteral("false"));
    xml.writeAttribute(QStringLiteral("PointsCount"), QString::number(points.size() / 3));
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        xml.writeStartElement(QStringLiteral("Point"));
        xml.writeAttribute(QStringLiteral("X"), QelNumberText::Real(points[i] * f));
        xml.writeAttribute(QStringLiteral("Y"), QelNumberText::Real(points[i + 1] * f));
        xml.writeAttribute(QStringLiteral("Z"), QelNumberText::Real(points[i + 2] * f));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// The name of each face, walked once: asked face by face, a surface of many
// faces (one per triangle of a curved modified object) would take a walk of
// every name per face. Where two names give the same face, the first in name
// order is that face's.
std::vector<QString> FaceNames(QelObject *object, int faces)
{
    std::vector<QString> names(size_t(std::max(faces, 0)));
    std::vector<bool> named(names.size(), false);
    QString name;
    int face = -1;
    bool atEnd = false;
    object->GetFirstListeningSurfaceName(name, face);
    while (!atEnd) {
        if (face >= 0 && face < faces && !named[size_t(face)]) {
            names[size_t(face)] = name;
            named[size_t(face)] = true;
        }
        face = -1;
        object->GetNextListeningSurfaceName(name, face, atEnd);
    }
    return names;
}

// The modified object's surface inline and its shape beside the part; false
// when the side file could not be written.
bool writeModifiedObject(QXmlStreamWriter &xml, QelObject *object, const QString &folder, QString *error)
{
    vtkDataSet *data = object->GetData(true);
    auto *surface = vtkPolyData::SafeDownCast(data);
    if (!surface) {
        if (data)
            data->Delete();
        return true;
    }
    QelGeometryXMLParser::SaveModifiedObjectPolyData(xml, surface);
    surface->Delete();

    const TopoDS_Shape *shape = object->GetShape();
    if (!shape || shape->IsNull())
        return true;
    // The shape in the object's own frame; an object not yet placed has
    // none apart from its shape.
    const auto *modified = dynamic_cast<QelModifiedObject *>(object);
    const TopoDS_Shape *reference = modified && modified->GetRefShape() && !modified->GetRefShape()->IsNull()
                                        ? modified->GetRefShape()
                                        : shape;
    const QString id = object->GetObjectGUID();
    if (!QelProject::IsBracedUuid(id)) {
        if (error)
            *error = QStringLiteral("The shape of %1 was not written: its identity is not a braced UUID.")
                         .arg(object->GetName());
        return false;
    }
    return QelGeometryXMLParser::WriteShapeFile(*reference, folder + QLatin1Char('/') + id + QStringLiteral(".brep"),
                                                error);
}

} // namespace

bool QelGeometryXMLParser::SaveXMLFile(QelProject &project, const QString &path, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    bool shapesWritten = true;
    QString shapeError;
    if (!QelXMLPartFile::Write(path, error, [&](QXmlStreamWriter &xml) {
            shapesWritten = WriteRoot(project, xml, folder, &shapeError);
        }))
        return false;
    if (shapesWritten)
        return true;
    if (error)
        *error = shapeError;
    return false;
}

bool QelGeometryXMLParser::WriteRoot(QelProject &project, QXmlStreamWriter &xml, const QString &folder,
                                     QString *error)
{
    bool ok = true;
    const auto write = [&](QelObject *object) {
        QString reason;
        if (SaveGeometry(object, xml, folder, &reason))
            return;
        // The first failure is the one reported; every object is still written.
        if (ok && error)
            *error = reason;
        ok = false;
    };
    xml.writeStartElement(QStringLiteral("Geometries"));
    if (project.layerManager) {
        const QList<QelObject *> objects = project.layerManager->GetInsertionList();
        for (QelObject *object : objects) {
            if (!object || object->IsGrouped())
                continue;
            const int kind = object->GetPrimitiveType();
            if (kind == QEL_SYSTEM_OBJECT || kind == QEL_DXF_MODEL || kind == QEL_SKP_MODEL)
                continue;
            // The members of a venue group come right before it; those of a
            // group with loudspeakers or microphones belong to their own parts.
            if (kind == QEL_GROUPED_OBJECT) {
                const QelObjectAssembly *group = QelObjectAssembly::FromObject(object);
                if (group && !group->HasSystemObject()) {
                    for (QelObject *member : group->GetIndependentObjects())
                        if (member)
                            write(member);
                }
            }
            write(object);
        }
    }
    xml.writeEndElement();
    return ok;
}

bool QelGeometryXMLParser::SaveGeometry(QelObject *object, QXmlStreamWriter &xml, const QString &folder,
                                        QString *error)
{
    const double f =
        QelUnitManager::GetUnitFactor(METRESGeometryXMLParser, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    // An object no view has drawn yet has no actor: it still stands where it
    // was read or made.
    const QVector3D made = object->GetCenterPosition();
    double position[3] = {made.x(), made.y(), made.z()};
    if (vtkActor *actor = object->GetActor()) {
        const double *centre = actor->GetCenter();
        position[0] = centre[0];
        position[1] = centre[1];
        position[2] = centre[2];
    }
    double reference[3] = {0.0, 0.0, 0.0};
    if (object->getIsMultiLevelVA()) {
        if (const double *stored = object->GetReferencePoint(false))
            std::copy(stored, stored + 3, reference);
    } else {
        const std::unique_ptr<double[]> pivot(object->GetReferencePoint(true));
        if (pivot)
            std::copy(pivot.get(), pivot.get() + 3, reference);
    }
    const QelActor *actor = QelActor::SafeDownCast(object->GetActor());
    const long long referencePointId = actor ? actor->GetRefPointId() : -1;
    const QelLayer *layer = object->GetLayer();
    const QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    const QString word = p ? KindWord(p->GetType()) : QString();

    xml.writeStartElement(QStringLiteral("Geometry"));
    QelXMLSection::WriteText(xml, QStringLiteral("gUID"), object->GetObjectGUID());
    QelXMLSection::WriteText(xml, QStringLiteral("objectName"), object->GetName());
    QelXMLSection::WriteText(xml, QStringLiteral("layerName"),
                             layer ? QString::fromStdString(layer->GetLayerName()) : QString());
    writeSwitch(xml, "isOffset", object->getIsOffset());
    writeSwitch(xml, "isGrouped", object->IsGrouped());
    writeSwitch(xml, "isMultiLevelVA", object->getIsMultiLevelVA());
    QelXMLSection::WriteInteger(xml, QStringLiteral("objectType"), object->GetPrimitiveType());
    QelXMLSection::WriteInteger(xml, QStringLiteral("colorIndex"), layer ? layer->GetColourIndex() : 0);
    xml.writeTextElement(QStringLiteral("primitiveType"), word);
    xml.writeTextElement(QStringLiteral("dimension"), object->getIs2D() ? QStringLiteral("2D") : QStringLiteral("3D"));
    writeRealGeometryXMLParser(xml, "x", position[0] * f);
    writeRealGeometryXMLParser(xml, "y", position[1] * f);
    writeRealGeometryXMLParser(xml, "z", position[2] * f);
    writeRealGeometryXMLParser(xml, "rotX", p ? p->getRotX() : 0.0);
    writeRealGeometryXMLParser(xml, "rotY", p ? p->getRotY() : 0.0);
    writeRealGeometryXMLParser(xml, "rotZ", p ? p->getRotZ() : 0.0);
    writeRealGeometryXMLParser(xml, "length", p ? p->getLength() * f : 0.0);
    writeRealGeometryXMLParser(xml, "width", p ? p->getWidth() * f : 0.0);
    writeRealGeometryXMLParser(xml, "height", p ? p->getHeight() * f : 0.0);
    writeRealGeometryXMLParser(xml, "depth", p ? p->getDepth() * f : 0.0);
    writeRealGeometryXMLParser(xml, "radius", p ? p->getRadius() * f : 0.0);
    writeRealGeometryXMLParser(xml, "rearWidth", p ? p->GetWidth2() * f : 0.0);
    writeRealGeometryXMLParser(xml, "totalAngle", p ? p->getTotalAngle() : 0.0);
    writeRealGeometryXMLParser(xml, "px", reference[0] * f);
    writeRealGeometryXMLParser(xml, "py", reference[1] * f);
    writeRealGeometryXMLParser(xml, "pz", reference[2] * f);
    xml.writeTextElement(QStringLiteral("refPointId"), QString::number(referencePointId));

    bool ok = true;
    if (word == QLatin1String("modifiedObject")) {
        ok = writeModifiedObject(xml, object, folder, error);
    } else if (word == QLatin1String("groupedObject") || word == QLatin1String("groupedSystemObject")) {
        writeAssemblyList(xml, object);
        if (object->getIsMultiLevelVA())
            writeValueList(xml, "MLVAidPoints", "MLVAidPoint", object->getMLVAidPoints());
    } else if (word == QLatin1String("freeDrawObject")) {
        writeFreeDrawPoints(xml, object, f);
        if (object->getIsMultiLevelVA())
            writeValueList(xml, "MLVAidFDPoints", "MLVAidFDPoints", object->getMLVAidPoints());
    }

    const int faces = object->GetNumberOfFaces();
    const std::vector<QString> faceNames = FaceNames(object, faces);
    QelXMLSection::WriteInteger(xml, QStringLiteral("numberoftriangles"), object->GetNoOfTriangles());
    QelXMLSection::WriteInteger(xml, QStringLiteral("numberoffaces"), faces);
    xml.writeTextElement(QStringLiteral("isMeshed"), object->GetIsMeshed() ? QStringLiteral("1") : QStringLiteral("0"));
    for (int i = 0; i < faces; ++i) {
        const QString n = QString::number(i);
        QelXMLSection::WriteReal(xml, QStringLiteral("FacePredictionOffset") + n, object->GetLSOffsetForFace(i));
        QelXMLSection::WriteInteger(xml, QStringLiteral("FacePredictionState") + n, object->GetFacePredictionState(i));
        QelXMLSection::WriteInteger(xml, QStringLiteral("FaceThroughState") + n, object->GetFaceThroughState(i));
        QelXMLSection::WriteInteger(xml, QStringLiteral("FaceReflectiveState") + n, object->GetReflectiveProperty(i));
        QelXMLSection::WriteInteger(xml, QStringLiteral("PartialPredictionState") + n,
                                    object->GetPredictionPartialValues(i));
        QelXMLSection::WriteInteger(xml, QStringLiteral("PartialThroughState") + n, object->GetThroughPartialValues(i));
        QelXMLSection::WriteInteger(xml, QStringLiteral("PartialReflectiveState") + n,
                                    object->GetReflectivePartialValues(i));
        QelXMLSection::WriteText(xml, QStringLiteral("FaceName") + n, faceNames[size_t(i)]);
    }
    xml.writeEndElement();
    return ok;
}
