// The geometry part's modified objects: the BRep side file of each one's
// shape, the fallback name it is looked for under, and the inline "Polydata"
// subtree of its surface, which only the writer knows.
#include "Project/QelGeometryXMLParser.h"

#include "Application/QelNumberText.h"
#include "Application/QelOutputFile.h"
#include "Application/QelUnitManager.h"

#include <QDomElement>
#include <QFile>
#include <QXmlStreamWriter>

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkDataArray.h>
#include <vtkDoubleArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Unit code of the lengths stored in "Polydata". The writer passes it first to GetUnitFactor and
// the reader second, so the two calls must change together or a saved surface reopens at another
// scale.
const int METRESGeometryXMLParserShapes = 2;

// The 33 characters taken out of an object's name to form its fallback
// side-file name: the blank and every ASCII punctuation character, the
// separators and the dot among them.
const QString REMOVED_FROM_NAME = QStringLiteral(" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");

// The kernel's text can be null or empty; the fixed phrase then keeps the caller's message from
// ending at its colon.
QString kernelReason(const Standard_Failure &failure)
{
    const char *text = failure.GetMessageString();
    return text && *text ? QString::fromLocal8Bit(text) : QStringLiteral("shape kernel failure");
}

// Serves both the "Cells" list and the lists per kind, so every cell has the one form readPointIds
// takes. With a count of 0 nothing is written and ids is not touched.
void writePointIds(QXmlStreamWriter &xml, vtkIdType count, const vtkIdType *ids)
{
    for (vtkIdType i = 0; i < count; ++i) {
        xml.writeStartElement(QStringLiteral("PointIds"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(ids[i]));
        xml.writeEndElement();
    }
}

// One element per cell of the array, each holding its point ids.
void writeCellArray(QXmlStreamWriter &xml, const char *list, const char *cell, vtkCellArray *cells)
{
    xml.writeStartElement(QLatin1String(list));
    if (cells) {
        // NewIterator hands over a reference the caller owns; TakeSmartPointer adopts it without
        // adding another, so the iterator is freed with this block.
        auto it = vtk::TakeSmartPointer(cells->NewIterator());
        for (it->GoToFirstCell(); !it->IsDoneWithTraversal(); it->GoToNextCell()) {
            vtkIdType count = 0;
            const vtkIdType *ids = nullptr;
            // ids is only lent by the iterator and may change once it moves on, so the cell is
            // written out before GoToNextCell.
            it->GetCurrentCell(count, ids);
            xml.writeStartElement(QLatin1String(cell));
            writePointIds(xml, count, ids);
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();
}

// The point ids of one cell element; false for an id that is not one of
// the count points.
bool readPointIds(const QDomElement &cell, vtkIdType count, vtkIdList *ids)
{
    // One list serves a whole run of cells; without the reset a cell would start with the ids of
    // the one before it.
    ids->Reset();
    for (QDomElement id = cell.firstChildElement(QStringLiteral("PointIds")); !id.isNull();
         id = id.nextSiblingElement(QStringLiteral("PointIds"))) {
        bool ok = false;
        const qlonglong value = id.attribute(QStringLiteral("id")).toLongLong(&ok);
        // With 4 points the ids 0 to 3 pass and 4 is refused, so no cell can index past the
        // points. A missing attribute is an empty string, which fails the conversion.
        if (!ok || value < 0 || value >= count)
            return false;
        ids->InsertNextId(vtkIdType(value));
    }
    return true;
}

// The cell elements below list, in order.
QList<QDomElement> cellElements(const QDomElement &parent, const char *list)
{
    // The tag of the cells is not checked, only that of the list. A missing list gives a null
    // element without children, and so counts as a list with no cells.
    QList<QDomElement> out;
    const QDomElement cells = parent.firstChildElement(QLatin1String(list));
    for (QDomElement cell = cells.firstChildElement(); !cell.isNull(); cell = cell.nextSiblingElement())
        out << cell;
    return out;
}

// Reads the half-open range from..to, which lets the polygons be taken as a slice out of the
// "Cells" list. On false, cells keeps what was added before the bad cell, so the caller must drop
// it.
bool readCells(const QList<QDomElement> &elements, int from, int to, vtkIdType points, vtkCellArray *cells)
{
    vtkNew<vtkIdList> ids;
    for (int i = from; i < to; ++i) {
        if (!readPointIds(elements[i], points, ids))
            return false;
        cells->InsertNextCell(ids);
    }
    return true;
}

// One "PointDataN" element as an array of one value per point; true with
// no array for an empty element.
bool readPointArray(const QDomElement &element, vtkIdType points, vtkSmartPointer<vtkDoubleArray> &array)
{
    // The writer leaves NumOfComponents out when a slot had no array, so its absence is a valid
    // state and not an error.
    if (element.isNull() || !element.hasAttribute(QStringLiteral("NumOfComponents")))
        return true;
    bool ok = false;
    const int components = element.attribute(QStringLiteral("NumOfComponents")).toInt(&ok);
    // The count comes from the file and sizes the tuple buffer and the array, so it is bounded
    // before either is made.
    if (!ok || components < 1 || components > 9)
        return false;
    array = vtkSmartPointer<vtkDoubleArray>::New();
    array->SetNumberOfComponents(components);
    const QByteArray name = element.attribute(QStringLiteral("Name")).toUtf8();
    if (!name.isEmpty())
        array->SetName(name.constData());
    std::vector<double> tuple(size_t(components), 0.0);
    for (QDomElement t = element.firstChildElement(QStringLiteral("Tuple")); !t.isNull();
         t = t.nextSiblingElement(QStringLiteral("Tuple"))) {
        // Tested before the append: for 3 points a fourth tuple is refused here, while a file with
        // only 2 gets through the loop and fails the comparison at the end.
        if (array->GetNumberOfTuples() >= points)
            return false;
        for (int k = 0; k < components; ++k) {
            // Attribute names count from 1 and k from 0, as in the writer: Component1 fills
            // tuple[0].
            tuple[size_t(k)] = t.attribute(QStringLiteral("Component") + QString::number(k + 1)).toDouble(&ok);
            if (!ok)
                return false;
        }
        array->InsertNextTuple(tuple.data());
    }
    return array->GetNumberOfTuples() == points;
}

} // namespace

// "Wall-2.a (left)" becomes "Wall2aleft". Letters outside ASCII stay. The result need not be
// unique, as "A-1" and "A1" both give "A1", and it is empty for a name made only of removed
// characters.
QString QelGeometryXMLParser::CleanedShapeName(const QString &objectName)
{
    QString cleaned;
    cleaned.reserve(objectName.size());
    for (const QChar c : objectName) {
        if (!REMOVED_FROM_NAME.contains(c))
            cleaned += c;
    }
    return cleaned;
}

// The shape is turned into text in memory first and the path is touched only by the last step, so
// a kernel failure leaves a file already there as it was.
bool QelGeometryXMLParser::WriteShapeFile(const TopoDS_Shape &shape, const QString &path, QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot write the shape file %1: %2").arg(path, reason);
        return false;
    };
    if (shape.IsNull())
        return fail(QStringLiteral("the shape is empty"));
    std::ostringstream text;
    try {
        // The kernel marks the parts of a shape it has checked; the mark
        // says nothing of the geometry, and with it the same shape would be
        // written one way after the command that made it and another after
        // an open. Cleared, it only lets the kernel check them again.
        TopTools_IndexedMapOfShape parts;
        TopExp::MapShapes(shape, parts);
        // The map counts from 1. The temporary TopoDS_Shape shares its underlying data with the
        // part, so clearing the mark on it reaches the caller's shape, although that is passed as
        // const.
        for (int i = 1; i <= parts.Extent(); ++i)
            TopoDS_Shape(parts(i)).Checked(Standard_False);
        BRepTools::Write(shape, text);
    } catch (const Standard_Failure &failure) {
        return fail(kernelReason(failure));
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    // A stream reports trouble through its state, not by an exception, so the catch blocks above
    // would not see it.
    if (!text)
        return fail(QStringLiteral("the shape kernel could not write the shape"));
    // Has to be a named local: the QByteArray made by fromRawData borrows this buffer without
    // copying, and it must live until WriteAll returns.
    const std::string bytes = text.str();

    QString reason;
    if (!QelOutputFile::WriteAll(path, QByteArray::fromRawData(bytes.data(), int(bytes.size())), &reason))
        return fail(reason);
    return true;
}

// The result is built in a local and assigned only at the end, so on false the caller's shape is
// unchanged.
bool QelGeometryXMLParser::ReadShapeFile(const QString &path, TopoDS_Shape &shape, QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot read the shape file %1: %2").arg(path, reason);
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got even when reading breaks off, so only the file's error state
    // tells a part from the whole.
    if (file.error() != QFile::NoError)
        return fail(file.errorString());

    // The length is passed along, so a zero byte in the content does not cut the text short.
    std::istringstream text(std::string(bytes.constData(), size_t(bytes.size())));
    TopoDS_Shape read;
    try {
        BRep_Builder builder;
        BRepTools::Read(read, text, builder);
    } catch (const Standard_Failure &failure) {
        return fail(kernelReason(failure));
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    // A read that ends without an exception may still have built nothing.
    if (read.IsNull())
        return fail(QStringLiteral("it holds no shape"));
    shape = read;
    return true;
}

// Null data writes no element at all. The reader finds the sections by name, so their order is
// free, but the order of points and cells inside them carries meaning.
void QelGeometryXMLParser::SaveModifiedObjectPolyData(QXmlStreamWriter &xml, vtkPolyData *data)
{
    if (!data)
        return;
    // Applied to the coordinates only; point data goes out unscaled and is read back the same way.
    const double f =
        QelUnitManager::GetUnitFactor(METRESGeometryXMLParserShapes, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    xml.writeStartElement(QStringLiteral("Polydata"));

    xml.writeStartElement(QStringLiteral("Points"));
    // A point's id is its position in this list, so all points are written in order, even those no
    // cell uses.
    for (vtkIdType i = 0; i < data->GetNumberOfPoints(); ++i) {
        double p[3];
        data->GetPoint(i, p);
        xml.writeStartElement(QStringLiteral("Point"));
        xml.writeAttribute(QStringLiteral("X"), QelNumberText::Real(p[0] * f));
        xml.writeAttribute(QStringLiteral("Y"), QelNumberText::Real(p[1] * f));
        xml.writeAttribute(QStringLiteral("Z"), QelNumberText::Real(p[2] * f));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    vtkPointData *pointData = data->GetPointData();
    // All four elements are written, empty where there is no array, with index 0 as PointData1.
    // Arrays after the fourth are not written.
    for (int c = 0; c < 4; ++c) {
        xml.writeStartElement(QStringLiteral("PointData") + QString::number(c + 1));
        vtkDataArray *array = pointData && c < pointData->GetNumberOfArrays() ? pointData->GetArray(c) : nullptr;
        if (array) {
            const int components = array->GetNumberOfComponents();
            xml.writeAttribute(QStringLiteral("Name"),
                               array->GetName() ? QString::fromUtf8(array->GetName()) : QString());
            xml.writeAttribute(QStringLiteral("NumOfComponents"), QString::number(components));
            for (vtkIdType t = 0; t < array->GetNumberOfTuples(); ++t) {
                xml.writeStartElement(QStringLiteral("Tuple"));
                for (int k = 0; k < components; ++k)
                    xml.writeAttribute(QStringLiteral("Component") + QString::number(k + 1),
                                       QelNumberText::Real(array->GetComponent(t, k)));
                xml.writeEndElement();
            }
        }
        xml.writeEndElement();
    }

    // Cells are numbered vertices first, then lines, polygons and strips.
    xml.writeStartElement(QStringLiteral("Cells"));
    vtkNew<vtkIdList> ids;
    for (vtkIdType cell = 0; cell < data->GetNumberOfCells(); ++cell) {
        data->GetCellPoints(cell, ids);
        xml.writeStartElement(QStringLiteral("Cell"));
        writePointIds(xml, ids->GetNumberOfIds(), ids->GetPointer(0));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    // Polygons get no list of their own: the reader takes them as what remains of "Cells" after
    // the other kinds, so these three lists must match the data exactly.
    writeCellArray(xml, "LineCells", "LineCell", data->GetLines());
    writeCellArray(xml, "StripCells", "StripCell", data->GetStrips());
    writeCellArray(xml, "VertsCells", "VertsCell", data->GetVerts());
    xml.writeEndElement();
}

// Empties data first and fills it only after everything has been read and checked, so a refused
// element leaves it empty rather than half built.
bool QelGeometryXMLParser::ReadModifiedObjectPolyData(const QDomElement &polydata, vtkPolyData *data)
{
    if (!data)
        return false;
    data->Initialize();
    const double f =
        QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), METRESGeometryXMLParserShapes, QEL_UNIT_DISTANCE);
    vtkNew<vtkPoints> points;
    // vtkPoints stores floats by default, which would round the coordinates.
    points->SetDataTypeToDouble();
    const QDomElement list = polydata.firstChildElement(QStringLiteral("Points"));
    for (QDomElement p = list.firstChildElement(QStringLiteral("Point")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("Point"))) {
        double xyz[3];
        int axis = 0;
        for (const char *name : {"X", "Y", "Z"}) {
            bool ok = false;
            xyz[axis] = p.attribute(QLatin1String(name)).toDouble(&ok) * f;
            if (!ok || !std::isfinite(xyz[axis]))
                return false;
            ++axis;
        }
        points->InsertNextPoint(xyz);
    }
    const vtkIdType count = points->GetNumberOfPoints();
    // Also catches a missing "Points" element, whose loop simply never runs.
    if (count == 0)
        return false;

    // Every cell is listed under "Cells", vertices first, then lines,
    // polygons and strips; the other lists name the cells of their kind.
    const QList<QDomElement> all = cellElements(polydata, "Cells");
    const QList<QDomElement> lines = cellElements(polydata, "LineCells");
    const QList<QDomElement> strips = cellElements(polydata, "StripCells");
    const QList<QDomElement> verts = cellElements(polydata, "VertsCells");
    // With 10 cells, 1 vertex cell, 2 lines and 3 strips, the polygons run from 3 up to but not
    // including 7, which makes 4 of them.
    const int polygonsFrom = verts.size() + lines.size();
    const int polygonsTo = all.size() - strips.size();
    // Equal bounds mean no polygons; a smaller end means the lists name more cells than "Cells"
    // holds.
    if (polygonsTo < polygonsFrom)
        return false;
    vtkNew<vtkCellArray> vertCells, lineCells, polyCells, stripCells;
    if (!readCells(verts, 0, verts.size(), count, vertCells) || !readCells(lines, 0, lines.size(), count, lineCells)
        || !readCells(all, polygonsFrom, polygonsTo, count, polyCells)
        || !readCells(strips, 0, strips.size(), count, stripCells))
        return false;

    // Gathered here first, so a bad fourth array is noticed before data has received anything.
    std::vector<vtkSmartPointer<vtkDoubleArray>> arrays;
    for (int c = 0; c < 4; ++c) {
        vtkSmartPointer<vtkDoubleArray> array;
        if (!readPointArray(polydata.firstChildElement(QStringLiteral("PointData") + QString::number(c + 1)), count,
                            array))
            return false;
        if (array)
            arrays.push_back(array);
    }

    // VTK objects are reference counted: data takes its own hold on each, and they outlive the
    // local pointers.
    data->SetPoints(points);
    data->SetVerts(vertCells);
    data->SetLines(lineCells);
    data->SetPolys(polyCells);
    data->SetStrips(stripCells);
    for (const auto &array : arrays) {
        // SetNormals marks the array as the active normals and needs 3 components; any other array
        // is merely added. Both count among the point data's arrays, so a later save finds them
        // again.
        if (array->GetName() && std::string(array->GetName()) == "Normals" && array->GetNumberOfComponents() == 3)
            data->GetPointData()->SetNormals(array);
        else
            data->GetPointData()->AddArray(array);
    }
    return true;
}
