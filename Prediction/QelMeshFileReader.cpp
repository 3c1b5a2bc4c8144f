#include "Prediction/QelMeshFileReader.h"

#include <QFile>
#include <QFileInfo>

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkGenericDataObjectReader.h>
#include <vtkGeometryFilter.h>
#include <vtkIdTypeArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

namespace {

// gmsh's legacy VTK text, read word by word. Every word must end at white
// space or at the end; a number is read whole by std::from_chars, which
// rounds as the C library's strtod that VTK's stream reading uses.
class MeshText
{
public:
    MeshText(const char *begin, const char *end) : at(begin), end(end) {}

    // The rest of the line, without its end.
    bool Line(const char *&begin, size_t &length)
    {
        if (at >= end)
            return false;
        begin = at;
        while (at < end && *at != '\n')
            ++at;
        length = size_t(at - begin);
        if (length > 0 && begin[length - 1] == '\r')
            --length;
        if (at < end)
            ++at;
        return true;
    }
    bool Word(const char *expected)
    {
        Space();
        const size_t length = std::strlen(expected);
        if (size_t(end - at) < length || std::memcmp(at, expected, length) != 0)
            return false;
        at += length;
        return Ended();
    }
    template <typename T>
    bool Number(T &value)
    {
        Space();
        const std::from_chars_result read = std::from_chars(at, end, value);
        if (read.ec != std::errc())
            return false;
        at = read.ptr;
        return Ended();
    }
    bool AtEnd()
    {
        Space();
        return at == end;
    }
    size_t Left() const { return size_t(end - at); }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    void Space()
    {
        while (at < end && IsSpace(*at))
            ++at;
    }
    bool Ended() const { return at == end || IsSpace(*at); }

    const char *at;
    const char *end;
};

bool LineIs(MeshText &text, const char *expected)
{
    const char *line = nullptr;
    size_t length = 0;
    return text.Line(line, length) && length == std::strlen(expected) && std::memcmp(line, expected, length) == 0;
}

bool LineStartsWith(MeshText &text, const char *expected)
{
    const char *line = nullptr;
    size_t length = 0;
    const size_t wanted = std::strlen(expected);
    return text.Line(line, length) && length >= wanted && std::memcmp(line, expected, wanted) == 0;
}

// One kind of cell (vertices, lines or triangles) as VTK's cell array holds it.
struct Cells {
    std::vector<vtkIdType> offsets{0};
    std::vector<vtkIdType> connectivity;

    vtkSmartPointer<vtkCellArray> Array() const
    {
        vtkNew<vtkIdTypeArray> o, c;
        o->SetNumberOfValues(vtkIdType(offsets.size()));
        std::copy(offsets.begin(), offsets.end(), o->GetPointer(0));
        c->SetNumberOfValues(vtkIdType(connectivity.size()));
        std::copy(connectivity.begin(), connectivity.end(), c->GetPointer(0));
        auto cells = vtkSmartPointer<vtkCellArray>::New();
        cells->SetData(o, c);
        return cells;
    }
};

// The poly data of gmsh's form, or null: the header gmsh writes, the points
// in double precision, then cells that are vertices, lines or triangles only,
// each of the size its type has, every point used by a cell (VTK's geometry
// filter drops unused points), and nothing after the cell types. The poly
// data then equals the geometry filter's: the points in file order, the
// vertices, lines and triangles each in file order.
vtkPolyData *ParseGmshForm(const char *begin, const char *end)
{
    MeshText text(begin, end);
    if (!LineStartsWith(text, "# vtk DataFile Version ") || !LineStartsWith(text, "") || !LineIs(text, "ASCII") ||
        !LineIs(text, "DATASET UNSTRUCTURED_GRID"))
        return nullptr;
    long long points = 0;
    if (!text.Word("POINTS") || !text.Number(points) || !text.Word("double") || points < 0 ||
        size_t(points) > text.Left() / 6)
        return nullptr;
    auto coordinates = vtkSmartPointer<vtkDoubleArray>::New();
    coordinates->SetNumberOfComponents(3);
    coordinates->SetNumberOfTuples(vtkIdType(points));
    double *xyz = coordinates->GetPointer(0);
    for (long long i = 0; i < 3 * points; ++i) {
        double v = 0.0;
        // A value the C library would round below the normal range fails
        // VTK's reader; VTK's road tells what becomes of it.
        if (!text.Number(v) || !std::isfinite(v) || (v != 0.0 && std::fabs(v) < DBL_MIN))
            return nullptr;
        xyz[i] = v;
    }
    long long count = 0, size = 0;
    // Every cell takes at least two numbers of two characters each.
    if (!text.Word("CELLS") || !text.Number(count) || !text.Number(size) || count < 0 || size < 0 || count > size / 2 ||
        size_t(size) > text.Left() / 2)
        return nullptr;
    std::vector<int> sizes(static_cast<size_t>(count));
    std::vector<vtkIdType> ids;
    ids.reserve(size_t(size));
    std::vector<bool> used(size_t(points), false);
    long long read = 0;
    for (long long c = 0; c < count; ++c) {
        int n = 0;
        if (!text.Number(n) || n < 1 || n > 3)
            return nullptr;
        read += n + 1;
        if (read > size)
            return nullptr;
        sizes[size_t(c)] = n;
        for (int k = 0; k < n; ++k) {
            long long id = -1;
            if (!text.Number(id) || id < 0 || id >= points)
                return nullptr;
            used[size_t(id)] = true;
            ids.push_back(vtkIdType(id));
        }
    }
    long long types = 0;
    if (read != size || !text.Word("CELL_TYPES") || !text.Number(types) || types != count)
        return nullptr;
    Cells verts, lines, polys;
    const vtkIdType *next = ids.data();
    for (long long c = 0; c < count; ++c) {
        int type = 0;
        if (!text.Number(type))
            return nullptr;
        const int n = sizes[size_t(c)];
        Cells *cells = type == VTK_VERTEX && n == 1     ? &verts
                       : type == VTK_LINE && n == 2     ? &lines
                       : type == VTK_TRIANGLE && n == 3 ? &polys
                                                        : nullptr;
        if (!cells)
            return nullptr;
        cells->connectivity.insert(cells->connectivity.end(), next, next + n);
        cells->offsets.push_back(vtkIdType(cells->connectivity.size()));
        next += n;
    }
    if (!text.AtEnd())
        return nullptr;
    for (bool u : used)
        if (!u)
            return nullptr;
    vtkNew<vtkPoints> coordinatesAsPoints;
    coordinatesAsPoints->SetData(coordinates);
    vtkPolyData *mesh = vtkPolyData::New();
    mesh->SetPoints(coordinatesAsPoints);
    mesh->SetVerts(verts.Array());
    mesh->SetLines(lines.Array());
    mesh->SetPolys(polys.Array());
    mesh->SetStrips(Cells().Array());
    return mesh;
}

} // namespace

vtkPolyData *QelMeshFileReader::ReadGmshForm(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        return nullptr;
    try {
        return ParseGmshForm(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const std::exception &) {
        return nullptr;
    }
}

vtkPolyData *QelMeshFileReader::ReadThroughVtk(const QString &path)
{
    vtkNew<vtkGenericDataObjectReader> reader;
    reader->SetFileName(path.toUtf8().constData());
    reader->Update();
    vtkPolyData *mesh = nullptr;
    if (reader->GetOutput() && reader->GetOutput()->GetDataObjectType() == VTK_UNSTRUCTURED_GRID) {
        vtkNew<vtkGeometryFilter> geometry;
        geometry->SetInputConnection(reader->GetOutputPort(0));
        geometry->Update();
        mesh = vtkPolyData::New();
        mesh->DeepCopy(geometry->GetOutput());
    } else if (reader->GetOutput() && reader->GetOutput()->GetDataObjectType() == VTK_POLY_DATA) {
        mesh = vtkPolyData::New();
        mesh->DeepCopy(reader->GetPolyDataOutput());
    }
    return mesh;
}

vtkPolyData *QelMeshFileReader::Read(const QString &path)
{
    if (!QFileInfo::exists(path))
        return nullptr;
    if (vtkPolyData *mesh = ReadGmshForm(path))
        return mesh;
    return ReadThroughVtk(path);
}
