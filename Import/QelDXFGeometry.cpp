#include "Import/QelDXFGeometry.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"

#include <vtkAOSDataArrayTemplate.h>
#include <vtkBuffer.h>
#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace QelDXFGeometry {

namespace {

vtkPolyData *NewEmptyData()
{
    vtkPolyData *data = vtkPolyData::New();
    vtkPoints *points = vtkPoints::New();
    points->SetDataTypeToDouble();
    data->SetPoints(points);
    points->Delete();
    vtkFloatArray *scalars = vtkFloatArray::New();
    data->GetPointData()->SetScalars(scalars);
    scalars->Delete();
    return data;
}

void SetCells(vtkPolyData *data, CellKind kind)
{
    vtkCellArray *cells = vtkCellArray::New();
    // Point ids of 32 bits halve what the cells take; an entry that would
    // pass them goes over to 64 bits (AppendCells).
    cells->Use32BitStorage();
    switch (kind) {
    case VERTICES:
        data->SetVerts(cells);
        break;
    case LINES:
        data->SetLines(cells);
        break;
    case POLYGONS:
        data->SetPolys(cells);
        break;
    }
    cells->Delete();
}

// Room for count more values at the end of the array, which grows as its
// inserts grow it; the new values are to be written through the pointer.
// (Its write pointer would drop the array's value lookup on every call.)
// The multiple of what an array holds that it is expected to hold at the
// end of the read under way (SetGrowthProjection).
double growthProjection = 1.0;

constexpr std::uintptr_t kGeometryPage = 4096;

// Takes the pages of the arrays' new room (each a page fault at its first
// write otherwise) on a thread of its own while the file is read, a piece at
// a time from the front, so that the read's own writes mostly find them
// taken. Taking a page changes nothing in memory: a range that an array has
// left meanwhile (it grew again, and moved) is simply given up, and its
// newest room is taken instead. Where the system has no call for it the
// pages are faulted in as they are written.
class QelDXFGeometryRoomTaker
{
public:
    ~QelDXFGeometryRoomTaker() { Stop(); }

    void Take(const void *array, std::uintptr_t from, std::uintptr_t to)
    {
#ifdef MADV_POPULATE_WRITE
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!worker.joinable()) {
                stopping = false;
                try {
                    worker = std::thread([this] { Run(); });
                } catch (const std::system_error &) {
                    // No thread to be had: the read takes the pages itself.
                    madvise(reinterpret_cast<void *>(from), size_t(to - from), MADV_POPULATE_WRITE);
                    return;
                }
            }
            auto same = std::find_if(pending.begin(), pending.end(),
                                     [array](const Range &range) { return range.array == array; });
            if (same != pending.end())
                *same = Range{array, from, to};
            else
                pending.push_back(Range{array, from, to});
        }
        wake.notify_one();
#else
        (void)array;
        (void)from;
        (void)to;
#endif
    }

    // At the end of a read: what is not taken yet is left to the writes.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            pending.clear();
        }
        wake.notify_one();
        if (worker.joinable())
            worker.join();
    }

private:
    struct Range {
        const void *array;
        std::uintptr_t from, to;
    };

    void Run()
    {
#ifdef MADV_POPULATE_WRITE
        // Sixteen pages at a time: the read's own calls on its memory (an
        // array that grows) wait for no more than a piece, and a range given
        // up is left soon after.
        constexpr std::uintptr_t piece = 16 * kGeometryPage;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !pending.empty(); });
            if (stopping)
                return;
            Range &range = pending.front();
            const std::uintptr_t from = range.from;
            const std::uintptr_t to = std::min(range.to, from + piece);
            range.from = to;
            if (range.from >= range.to)
                pending.erase(pending.begin());
            lock.unlock();
            // A range freed meanwhile is refused, and one reused is only taken early.
            madvise(reinterpret_cast<void *>(from), size_t(to - from), MADV_POPULATE_WRITE);
            lock.lock();
        }
#endif
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Range> pending;
    bool stopping = false;
    std::thread worker;
};

QelDXFGeometryRoomTaker &RoomTaker()
{
    static QelDXFGeometryRoomTaker taker;
    return taker;
}

// The array's count of values, set straight where its room suffices: the
// insert that would set it checks and converts as for a single value, and a
// drawing appends millions of short runs.
struct QelDXFGeometryMaxId : vtkAbstractArray {
    static vtkIdType vtkAbstractArray::*Member() { return &QelDXFGeometryMaxId::MaxId; }
};

// What the lookups per append read, read straight: an array's values (as
// its GetPointer gives them), the index of a point data's scalars and its
// table of arrays (as IsArrayAnAttribute and GetAbstractArray find them).
template <typename T>
struct QelDXFGeometryStorage : vtkAOSDataArrayTemplate<T> {
    static vtkBuffer<T> *vtkAOSDataArrayTemplate<T>::*BufferMember() { return &QelDXFGeometryStorage::Buffer; }
};
struct QelDXFGeometryAttributes : vtkDataSetAttributes {
    static int (vtkDataSetAttributes::*IndicesMember())[vtkDataSetAttributes::NUM_ATTRIBUTES]
    {
        return &QelDXFGeometryAttributes::AttributeIndices;
    }
};
struct QelDXFGeometryFields : vtkFieldData {
    static vtkAbstractArray **vtkFieldData::*DataMember() { return &QelDXFGeometryFields::Data; }
};

template <typename T>
T *ValuesFrom(vtkAOSDataArrayTemplate<T> *array, vtkIdType index)
{
    return (array->*QelDXFGeometryStorage<T>::BufferMember())->GetBuffer() + index;
}

template <typename Array>
typename Array::ValueType *ExtendArray(Array *array, vtkIdType count)
{
    const vtkIdType used = array->GetNumberOfValues();
    if (used + count <= array->GetSize()) {
        array->*QelDXFGeometryMaxId::Member() = used + count - 1;
        return ValuesFrom(array, used);
    }
    const vtkIdType components = std::max(1, array->GetNumberOfComponents());
    const vtkIdType tuples = array->GetSize() / components;
    const vtkIdType needed = (used + count + components - 1) / components;
    if (needed > tuples && growthProjection > 2.0) {
        // Room for the array's share of the rest of the drawing at once,
        // rather than a copy at every doubling; a resize past twice the
        // present room adds what it is given to that room.
        const vtkIdType target = std::max(2 * tuples + 1, vtkIdType(double(needed) * growthProjection));
        array->Resize(target - tuples);
        // The pages wholly inside the new room are taken ahead of the writes.
        const std::uintptr_t page = kGeometryPage;
        const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(array->GetPointer(0) + used) + page - 1) & ~(page - 1);
        const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(array->GetPointer(0) + array->GetSize()) & ~(page - 1);
        if (to >= from + 16 * page)
            RoomTaker().Take(array, from, to);
    }
    array->InsertValue(used + count - 1, typename Array::ValueType());
    return array->GetPointer(used);
}

// Appends count points (x, y, z after one another) with their colour
// numbers (one each, or all the one given when colours is null), written
// straight into the arrays, which grow as their inserts would; returns the
// id of the first.
vtkIdType AppendPoints(vtkPolyData *data, const double *xyz, vtkIdType count, const float *colours, float colour)
{
    vtkPoints *points = data->GetPoints();
    // The renderer's data hold their colour numbers as their only array:
    // found there without the checked cast of the scalars' lookup.
    vtkPointData *pointData = data->GetPointData();
    const bool firstIsScalars =
        (pointData->*QelDXFGeometryAttributes::IndicesMember())[vtkDataSetAttributes::SCALARS] == 0 &&
        pointData->GetNumberOfArrays() > 0;
    vtkFloatArray *scalars =
        firstIsScalars ? vtkFloatArray::FastDownCast((pointData->*QelDXFGeometryFields::DataMember())[0]) : nullptr;
    if (!scalars)
        scalars = static_cast<vtkFloatArray *>(pointData->GetScalars());
    const vtkIdType first = points->GetNumberOfPoints();
    if (count <= 0)
        return first;
    if (auto *coordinates = vtkDoubleArray::FastDownCast(points->GetData())) {
        std::memcpy(ExtendArray(coordinates, 3 * count), xyz, sizeof(double) * size_t(3 * count));
    } else {
        for (vtkIdType i = 0; i < count; ++i)
            points->InsertNextPoint(xyz + 3 * i);
    }
    float *to = ExtendArray(scalars, count);
    for (vtkIdType i = 0; i < count; ++i)
        to[i] = colours ? colours[i] : colour;
    return first;
}

template <typename Ids>
void AppendCellIds(Ids *offsets, Ids *connectivity, vtkIdType firstPoint, vtkIdType cellCount, vtkIdType size)
{
    using Id = typename Ids::ValueType;
    const vtkIdType idCount = connectivity->GetNumberOfValues();
    Id *offset = ExtendArray(offsets, cellCount);
    for (vtkIdType c = 0; c < cellCount; ++c)
        offset[c] = Id(idCount + (c + 1) * size);
    Id *id = ExtendArray(connectivity, cellCount * size);
    for (vtkIdType k = 0; k < cellCount * size; ++k)
        id[k] = Id(firstPoint + k);
}

// Appends cellCount cells of size points each over the points from firstPoint on, in order.
void AppendCells(vtkCellArray *cells, vtkIdType firstPoint, vtkIdType cellCount, vtkIdType size)
{
    if (cellCount <= 0)
        return;
    if (!cells->IsStorage64Bit()) {
        const vtkIdType largest = std::max(firstPoint + cellCount * size, cells->GetNumberOfConnectivityIds() + cellCount * size);
        if (largest < vtkIdType(std::numeric_limits<vtkTypeInt32>::max())) {
            AppendCellIds(cells->GetOffsetsArray32(), cells->GetConnectivityArray32(), firstPoint, cellCount, size);
            return;
        }
        cells->ConvertTo64BitStorage();
    }
    AppendCellIds(cells->GetOffsetsArray64(), cells->GetConnectivityArray64(), firstPoint, cellCount, size);
}
} // namespace

vtkPolyData *NewData(CellKind kind)
{
    vtkPolyData *data = NewEmptyData();
    SetCells(data, kind);
    return data;
}

vtkPolyData *NewBlockData()
{
    vtkPolyData *data = NewEmptyData();
    SetCells(data, VERTICES);
    SetCells(data, LINES);
    SetCells(data, POLYGONS);
    return data;
}

CellKind KindOfEntry(const char *name)
{
    if (std::strcmp(name, "POINT") == 0 || std::strcmp(name, "MID_POINT") == 0)
        return VERTICES;
    if (std::strcmp(name, "QUAD") == 0)
        return POLYGONS;
    return LINES;
}

void AddVertex(vtkPolyData *data, const double point[3], float colour)
{
    AppendCells(data->GetVerts(), AppendPoints(data, point, 1, nullptr, colour), 1, 1);
}

void AddSegment(vtkPolyData *data, const double start[3], const double end[3], float startColour, float endColour)
{
    const double ends[6] = {start[0], start[1], start[2], end[0], end[1], end[2]};
    const float colours[2] = {startColour, endColour};
    AppendCells(data->GetLines(), AppendPoints(data, ends, 2, colours, 0.0f), 1, 2);
}

void AddSegments(vtkPolyData *data, const double *points, size_t count, float colour)
{
    const vtkIdType pairs = vtkIdType(count / 2);
    AppendCells(data->GetLines(), AppendPoints(data, points, 2 * pairs, nullptr, colour), pairs, 2);
}

void AddSegments(vtkPolyData *data, const double *points, const float *colours, size_t count)
{
    const vtkIdType pairs = vtkIdType(count / 2);
    if (pairs > 0)
        AppendCells(data->GetLines(), AppendPoints(data, points, 2 * pairs, colours, 0.0f), pairs, 2);
}

void AddVertices(vtkPolyData *data, const double *points, size_t count, float colour)
{
    if (count > 0)
        AppendCells(data->GetVerts(), AppendPoints(data, points, vtkIdType(count), nullptr, colour), vtkIdType(count), 1);
}

void AddQuad(vtkPolyData *data, const double corners[4][3], float colour)
{
    AppendCells(data->GetPolys(), AppendPoints(data, &corners[0][0], 4, nullptr, colour), 1, 4);
}

vtkPolyData *NewSegments(const double (*points)[3], size_t count, float colour)
{
    const vtkIdType pointCount = vtkIdType(count - count % 2);
    vtkPolyData *data = vtkPolyData::New();
    vtkPoints *coordinates = vtkPoints::New();
    coordinates->SetDataTypeToDouble();
    coordinates->SetNumberOfPoints(pointCount);
    for (vtkIdType i = 0; i < pointCount; ++i)
        coordinates->SetPoint(i, points[i]);
    data->SetPoints(coordinates);
    coordinates->Delete();
    vtkFloatArray *scalars = vtkFloatArray::New();
    scalars->SetNumberOfValues(pointCount);
    scalars->FillValue(colour);
    data->GetPointData()->SetScalars(scalars);
    scalars->Delete();
    // The cell array's own storage, sized once.
    vtkCellArray *cells = vtkCellArray::New();
    cells->AllocateExact(pointCount / 2, pointCount);
    for (vtkIdType i = 0; i < pointCount; i += 2) {
        const vtkIdType ids[2] = {i, i + 1};
        cells->InsertNextCell(2, ids);
    }
    data->SetLines(cells);
    cells->Delete();
    return data;
}

void SetGrowthProjection(double factor)
{
    growthProjection = std::isfinite(factor) ? std::clamp(factor, 1.0, 64.0) : 1.0;
}

void EndGrowth()
{
    RoomTaker().Stop();
    growthProjection = 1.0;
}

void Squeeze(vtkPolyData *data)
{
    if (!data)
        return;
    if (vtkPoints *points = data->GetPoints())
        points->Squeeze();
    if (vtkDataArray *scalars = data->GetPointData()->GetScalars())
        scalars->Squeeze();
    // Only the cell arrays it has: asking for one that is missing would add it.
    if (data->GetNumberOfVerts() > 0)
        data->GetVerts()->Squeeze();
    if (data->GetNumberOfLines() > 0)
        data->GetLines()->Squeeze();
    if (data->GetNumberOfPolys() > 0)
        data->GetPolys()->Squeeze();
}

bool SinglePrecisionHolds(vtkPolyData *data)
{
    vtkPoints *points = data ? data->GetPoints() : nullptr;
    if (!points)
        return false;
    if (vtkFloatArray::FastDownCast(points->GetData()))
        return true;
    const double reach = kSinglePrecisionReachMetres * QelUnitManager::GetUnitFactor(
                                                           QelUnitManager::GetCurrentUnit(QEL_UNIT_DXF), QEL_UNIT_DXF);
    double bounds[6];
    points->GetBounds(bounds);
    for (double bound : bounds) {
        if (!(std::fabs(bound) <= reach))
            return false;
    }
    return true;
}

void ToSinglePrecision(vtkPolyData *data)
{
    vtkPoints *points = data ? data->GetPoints() : nullptr;
    auto *doubles = points ? vtkDoubleArray::FastDownCast(points->GetData()) : nullptr;
    if (!doubles || !SinglePrecisionHolds(data))
        return;
    const vtkIdType values = doubles->GetNumberOfValues();
    vtkFloatArray *floats = vtkFloatArray::New();
    floats->SetNumberOfComponents(3);
    floats->SetNumberOfValues(values);
    std::copy(doubles->GetPointer(0), doubles->GetPointer(0) + values, floats->GetPointer(0));
    points->SetData(floats);
    floats->Delete();
}

void Trace(const QString &line)
{
    // Written only with the debug log on: asked first, as a drawing traces every entity.
    if (QelUISettings::IsDebugLogEnabled())
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, line);
}

namespace {

void Cross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

bool Normalise(double v[3])
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    for (int i = 0; i < 3; ++i)
        v[i] /= length;
    return true;
}

} // namespace

Frame FrameOf(double x, double y, double z)
{
    Frame frame;
    double n[3] = {x, y, z};
    if (!Normalise(n) || (n[0] == 0.0 && n[1] == 0.0 && n[2] > 0.0))
        return frame;
    // The arbitrary axis algorithm: near the z axis the x axis is taken
    // from the world's y axis, elsewhere from its z axis.
    const double limit = 1.0 / 64.0;
    const double worldY[3] = {0.0, 1.0, 0.0};
    const double worldZ[3] = {0.0, 0.0, 1.0};
    Cross(std::fabs(n[0]) < limit && std::fabs(n[1]) < limit ? worldY : worldZ, n, frame.ax);
    Normalise(frame.ax);
    Cross(n, frame.ax, frame.ay);
    Normalise(frame.ay);
    for (int i = 0; i < 3; ++i)
        frame.az[i] = n[i];
    frame.identity = false;
    return frame;
}

void ToWorld(const Frame &frame, double point[3])
{
    if (frame.identity)
        return;
    const double x = point[0], y = point[1], z = point[2];
    for (int i = 0; i < 3; ++i)
        point[i] = x * frame.ax[i] + y * frame.ay[i] + z * frame.az[i];
}

Matrix Multiply(const Matrix &a, const Matrix &b)
{
    Matrix product;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[4 * r + k] * b.m[4 * k + c];
            product.m[4 * r + c] = sum;
        }
    }
    return product;
}

Matrix Translation(double x, double y, double z)
{
    Matrix matrix;
    matrix.m[3] = x;
    matrix.m[7] = y;
    matrix.m[11] = z;
    return matrix;
}

Matrix Placement(const Frame &frame, const double position[3], double degrees, const double scale[3])
{
    Matrix axes;
    for (int r = 0; r < 3; ++r) {
        axes.m[4 * r + 0] = frame.ax[r];
        axes.m[4 * r + 1] = frame.ay[r];
        axes.m[4 * r + 2] = frame.az[r];
    }
    const double radians = degrees * M_PI / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    Matrix turn;
    turn.m[0] = c * scale[0];
    turn.m[1] = -s * scale[1];
    turn.m[4] = s * scale[0];
    turn.m[5] = c * scale[1];
    turn.m[10] = scale[2];
    return Multiply(axes, Multiply(Translation(position[0], position[1], position[2]), turn));
}

void Apply(const Matrix &matrix, const double in[3], double out[3])
{
    const double x = in[0], y = in[1], z = in[2];
    for (int r = 0; r < 3; ++r)
        out[r] = matrix.m[4 * r] * x + matrix.m[4 * r + 1] * y + matrix.m[4 * r + 2] * z + matrix.m[4 * r + 3];
}

void AppendPlaced(vtkPolyData *target, vtkPolyData *source, const Matrix &matrix, float byBlock,
                  float byInsertLayer)
{
    vtkPoints *from = source->GetPoints();
    vtkDataArray *colours = source->GetPointData()->GetScalars();
    if (!from || !colours)
        return;
    vtkPoints *to = target->GetPoints();
    auto *toColours = static_cast<vtkFloatArray *>(target->GetPointData()->GetScalars());
    const vtkIdType offset = to->GetNumberOfPoints();
    const vtkIdType count = from->GetNumberOfPoints();
    for (vtkIdType i = 0; i < count; ++i) {
        double p[3];
        from->GetPoint(i, p);
        Apply(matrix, p, p);
        to->InsertNextPoint(p);
        float colour = float(colours->GetTuple1(i));
        if (colour == kByBlockColour)
            colour = byBlock;
        else if (colour == kByInsertLayerColour)
            colour = byInsertLayer;
        toColours->InsertNextValue(colour);
    }
    vtkCellArray *const sources[3] = {source->GetVerts(), source->GetLines(), source->GetPolys()};
    vtkCellArray *const targets[3] = {target->GetVerts(), target->GetLines(), target->GetPolys()};
    for (int k = 0; k < 3; ++k) {
        if (!sources[k] || !targets[k])
            continue;
        sources[k]->InitTraversal();
        vtkIdType size = 0;
        const vtkIdType *ids = nullptr;
        // The renderer's cells have at most four points.
        vtkIdType few[4];
        std::vector<vtkIdType> many;
        while (sources[k]->GetNextCell(size, ids)) {
            vtkIdType *moved = few;
            if (size > 4) {
                many.resize(size_t(size));
                moved = many.data();
            }
            for (vtkIdType i = 0; i < size; ++i)
                moved[i] = ids[i] + offset;
            targets[k]->InsertNextCell(size, moved);
        }
    }
}

bool HoldsInsertColours(vtkPolyData *data)
{
    vtkDataArray *colours = data ? data->GetPointData()->GetScalars() : nullptr;
    for (vtkIdType i = 0; colours && i < colours->GetNumberOfTuples(); ++i) {
        const double colour = colours->GetTuple1(i);
        if (colour == kByBlockColour || colour == kByInsertLayerColour)
            return true;
    }
    return false;
}

} // namespace QelDXFGeometry

long long QelDXFGeometry::ChordPieces(double radius, double sweep, double tolerance, long long most)
{
    radius = std::fabs(radius);
    if (!(radius > tolerance) || !(sweep > 0.0) || !std::isfinite(radius) || !std::isfinite(sweep) ||
        !(tolerance > 0.0))
        return 1;
    const double widest = 2.0 * std::acos(1.0 - tolerance / radius);
    const double pieces = std::ceil(sweep / widest - 1e-9);
    if (!(pieces < double(most)))
        return most;
    return std::max(1LL, (long long)pieces);
}
