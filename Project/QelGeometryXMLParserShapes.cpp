// The geometry part's modified objects: the BRep side file of each one's
// shape, the fallback name it is looked for under, and the inline "Polydata"
// subtree of its surface, which only the writer knows.
#include "Project/QelGeometryXMLParser.h"

#include "Application/QelNumberText.h"
#include "Application/QelUnitManager.h"

#include <QFile>
#include <QSaveFile>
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
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <exception>
#include <sstream>
#include <string>

namespace {

const int METRES = 2;

// The 33 characters taken out of an object's name to form its fallback
// side-file name: the blank and every ASCII punctuation character, the
// separators and the dot among them.
const QString REMOVED_FROM_NAME = QStringLiteral(" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");

QString kernelReason(const Standard_Failure &failure)
{
    const char *text = failure.GetMessageString();
    return text && *text ? QString::fromLocal8Bit(text) : QStringLiteral("shape kernel failure");
}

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
        auto it = vtk::TakeSmartPointer(cells->NewIterator());
        for (it->GoToFirstCell(); !it->IsDoneWithTraversal(); it->GoToNextCell()) {
            vtkIdType count = 0;
            const vtkIdType *ids = nullptr;
            it->GetCurrentCell(count, ids);
            xml.writeStartElement(QLatin1String(cell));
            writePointIds(xml, count, ids);
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();
}

} // namespace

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
        for (int i = 1; i <= parts.Extent(); ++i)
            TopoDS_Shape(parts(i)).Checked(Standard_False);
        BRepTools::Write(shape, text);
    } catch (const Standard_Failure &failure) {
        return fail(kernelReason(failure));
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    if (!text)
        return fail(QStringLiteral("the shape kernel could not write the shape"));
    const std::string bytes = text.str();

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    return true;
}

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
    if (file.error() != QFile::NoError)
        return fail(file.errorString());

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
    if (read.IsNull())
        return fail(QStringLiteral("it holds no shape"));
    shape = read;
    return true;
}

void QelGeometryXMLParser::SaveModifiedObjectPolyData(QXmlStreamWriter &xml, vtkPolyData *data)
{
    if (!data)
        return;
    const double f =
        QelUnitManager::GetUnitFactor(METRES, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    xml.writeStartElement(QStringLiteral("Polydata"));

    xml.writeStartElement(QStringLiteral("Points"));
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

    writeCellArray(xml, "LineCells", "LineCell", data->GetLines());
    writeCellArray(xml, "StripCells", "StripCell", data->GetStrips());
    writeCellArray(xml, "VertsCells", "VertsCell", data->GetVerts());
    xml.writeEndElement();
}
