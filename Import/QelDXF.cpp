#include "Import/QelDXF.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Import/QelDXFGeometry.h"
#include "Import/QelDXFPairReader.h"
#include "Import/QelDXFVTKRenderer.h"

#include <QFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// The first number of a text, as a stream extraction reads it: a leading
// plus sign allowed, trailing text ignored; false when there is none. With
// whole, the number must be all of the text.
template <typename T>
bool LeadingNumber(std::string_view text, T &value, bool &outOfRange, bool whole = false)
{
    // Values come trimmed: the search for blanks is the rare case.
    const bool blankFirst = !text.empty() && std::strchr(" \t\r\n\v\f", text.front()) != nullptr;
    const size_t first = blankFirst || text.empty() ? text.find_first_not_of(" \t\r\n\v\f") : 0;
    if (first == std::string_view::npos)
        return false;
    text.remove_prefix(first);
    if (!text.empty() && text.front() == '+' && (text.size() < 2 || text[1] != '-'))
        text.remove_prefix(1);
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    outOfRange = parsed.ec == std::errc::result_out_of_range;
    if (whole && parsed.ptr != text.data() + text.size())
        return false;
    return parsed.ec == std::errc() || outOfRange;
}

// An integer group's value: all of it an integer (or a real without a
// fraction, as some writers put it), false for anything else. Past the range
// the nearest representable value, as a stream extraction gives.
bool ReadInteger(std::string_view text, int &result)
{
    long long value = 0;
    bool outOfRange = false;
    if (LeadingNumber(text, value, outOfRange, true)) {
        if (outOfRange) {
            const size_t first = text.find_first_not_of(" \t\r\n\v\f");
            result = text[first] == '-' ? INT_MIN : INT_MAX;
        } else {
            result = int(std::clamp<long long>(value, INT_MIN, INT_MAX));
        }
        return true;
    }
    double real = 0.0;
    if (!LeadingNumber(text, real, outOfRange, true) || outOfRange || !std::isfinite(real) || std::floor(real) != real)
        return false;
    result = int(std::clamp<double>(real, double(INT_MIN), double(INT_MAX)));
    return true;
}

// Whether the eight bytes of the word (read from memory: the first byte
// lowest) are all ASCII digits; their value as a decimal number, the first
// byte the most significant digit.
bool EightDigits(std::uint64_t word)
{
    return (((word & 0xF0F0F0F0F0F0F0F0ULL) | (((word + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) ==
            0x3333333333333333ULL);
}

std::uint64_t EightDigitsValue(std::uint64_t word)
{
    word -= 0x3030303030303030ULL;
    // Pairs, then fours, then all eight, each step on halves of the word.
    word = word * 10 + (word >> 8);
    word = (((word & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
            (((word >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >>
           32;
    return word & 0xFFFFFFFFULL;
}

// A real written as plain decimals ("-12.345", "7"), the whole text, with
// few enough digits that the value is their integer divided by a power of
// ten, both exact in double precision: the quotient is then the correctly
// rounded value, the one std::from_chars gives. False for anything else
// (signs other than a leading minus, exponents, blanks, long mantissas),
// which takes the general road.
bool PlainDecimal(std::string_view text, double &value)
{
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char *p = text.data();
    const char *const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t mantissa = 0;
    int digits = 0;
    const char *const integerStart = p;
    while (p != end && unsigned(*p - '0') < 10u) {
        mantissa = mantissa * 10u + unsigned(*p - '0');
        ++digits;
        ++p;
    }
    if (p == integerStart)
        return false;
    int decimals = 0;
    if (p != end && *p == '.') {
        ++p;
        const char *const fractionStart = p;
        const size_t left = size_t(end - p);
        std::uint64_t word = 0;
        if (left >= 1 && left <= 8 && text.size() >= 8) {
            // The decimals end the text: its last eight bytes, the bytes
            // before the decimals made '0', read at once where all are digits.
            std::memcpy(&word, end - 8, 8);
            const std::uint64_t kept = ~std::uint64_t(0) << (8 * (8 - left));
            word = (word & kept) | (0x3030303030303030ULL & ~kept);
        }
        if (word != 0 && EightDigits(word)) {
            static constexpr std::uint64_t kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
            mantissa = mantissa * kScales[left] + EightDigitsValue(word);
            digits += int(left);
            p = end;
        } else {
            while (p != end && unsigned(*p - '0') < 10u) {
                mantissa = mantissa * 10u + unsigned(*p - '0');
                ++digits;
                ++p;
            }
        }
        decimals = int(p - fractionStart);
        if (decimals == 0)
            return false;
    }
    // 19 digits cannot overflow 64 bits; 2^53 keeps the integer exact.
    if (p != end || digits > 19 || decimals > 22 || mantissa > (std::uint64_t(1) << 53))
        return false;
    const double quotient = double(mantissa) / kPowersOfTen[decimals];
    value = negative ? -quotient : quotient;
    return true;
}

// Whether a real that is out of range is too small (rather than too large).
bool Underflows(std::string_view text)
{
    const size_t exponent = text.find_first_of("eE");
    return exponent != std::string_view::npos && exponent + 1 < text.size() && text[exponent + 1] == '-';
}

struct KeywordKind {
    const char *keyword;
    int kind;
};

// In the order the keywords are tried.
const KeywordKind kKeywords[] = {
    {"LAYER", QelDXF::KIND_LAYER},       {"BLOCK", QelDXF::KIND_BLOCK},      {"ENDBLK", QelDXF::KIND_ENDBLK},
    {"POINT", QelDXF::KIND_POINT},       {"LINE", QelDXF::KIND_LINE},        {"POLYLINE", QelDXF::KIND_POLYLINE},
    {"LWPOLYLINE", QelDXF::KIND_LWPOLYLINE}, {"VERTEX", QelDXF::KIND_VERTEX}, {"ARC", QelDXF::KIND_ARC},
    {"ELLIPSE", QelDXF::KIND_ELLIPSE},   {"CIRCLE", QelDXF::KIND_CIRCLE},    {"INSERT", QelDXF::KIND_INSERT},
    {"3DFACE", QelDXF::KIND_3DFACE},     {"SEQEND", QelDXF::KIND_SEQEND},    {"SPLINE", QelDXF::KIND_SPLINE},
    {"DIMENSION", QelDXF::KIND_DIMENSION}, {"SECTION", QelDXF::KIND_SECTION}, {"ENDSEC", QelDXF::KIND_ENDSEC}};

// Entities the drawing may hold but the import cannot show.
const char *const kUnsupported[] = {"MESH",           "POLYFACE MESH",    "EXTRUDED SURFACE", "LOFTED SURFACE",
                                    "REVOLVED SURFACE", "SWEPT SURFACE", "3DSOLID"};

} // namespace

QelDXF::QelDXF() = default;

QelDXF::~QelDXF() = default;

void QelDXF::SetVtkRenderer(QelDXFVTKRenderer *receiver)
{
    renderer = receiver;
}

void QelDXF::Fail(long long line, const QString &fault)
{
    if (readFault.isEmpty())
        readFault = QStringLiteral("line %1: %2").arg(line).arg(fault);
}

bool QelDXF::ReadPairs(QelDXFPairReader &reader)
{
    int code = 0;
    std::string_view value;
    const double fileBytes = double(reader.RemainingBytes());
    for (unsigned pairCount = 0;; ++pairCount) {
        // What is left of the file tells the geometry how far it will still grow.
        if (pairCount % 4096 == 0 && pairCount > 0) {
            const double read = fileBytes - double(reader.RemainingBytes());
            QelDXFGeometry::SetGrowthProjection(read > 0.0 ? fileBytes / read : 1.0);
        }
        const QelDXFPairReader::Status status = reader.Next(code, value);
        if (status == QelDXFPairReader::FAULT) {
            readFault = reader.Fault();
            break;
        }
        if (status == QelDXFPairReader::END)
            break;
        currentLine = reader.ValueLine();
        // Most pairs are groups of the entity being read, kept for it as
        // DoGroupProcess keeps them, without the call.
        if (code != 0 && code != 9 && code < kDirectCodes && currentKind != KIND_LWPOLYLINE &&
            currentKind != KIND_SPLINE) {
            StoreGroup(code, value);
            continue;
        }
        DoGroupProcess(code, value);
        // A drawing past the renderer's limits is refused at the entity
        // that reached them.
        if (code == 0 && readFault.isEmpty() && !renderer->Refusal().isEmpty()) {
            Fail(currentLine, renderer->Refusal());
            faultKind = FAULT_LIMIT;
        }
        if (!readFault.isEmpty())
            break;
        if (code == 0 && value == "EOF")
            return true;
    }
    return false;
}

bool QelDXF::ReadDxfFile(const QString &path)
{
    currentKind = KIND_NONE;
    lastError.clear();
    readFault.clear();
    faultKind = FAULT_MALFORMED;
    ClearGroups();
    variableName.clear();
    inDrawingSection = false;
    leftOut.clear();
    warnings.clear();
    farthestCoordinate = 0.0;
    if (!renderer) {
        lastError = QStringLiteral("The DXF file %1 was not read: there is no renderer for it").arg(path);
        return false;
    }
    QelDXFPairReader reader;
    bool opened = false;
    try {
        opened = reader.Open(path);
    } catch (const std::bad_alloc &) {
        lastError = QStringLiteral("The DXF file %1 was not read: there is not enough memory for it").arg(path);
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, lastError);
        return false;
    }
    if (!opened) {
        lastError = reader.Fault();
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, lastError);
        return false;
    }
    const double factorBefore = renderer->GetConversionFactor();
    pairs = &reader;
    bool endMarker = false;
    ScanInsertScales(reader);
    // Memory running out anywhere in the read refuses the file like any
    // other fault, and frees what it had taken.
    try {
        endMarker = ReadPairs(reader);
    } catch (const std::bad_alloc &) {
        readFault = QStringLiteral("line %1: there is not enough memory to read the drawing").arg(currentLine);
        faultKind = FAULT_MEMORY;
        endMarker = true;
    }
    pairs = nullptr;
    // The groups' values lie in the reader's copy of the file, which goes now.
    ClearGroups();
    QelDXFGeometry::EndGrowth();
    if (readFault.isEmpty() && !endMarker) {
        readFault = reader.ValueLine() == 0
                        ? QStringLiteral("line 1: the file holds no group codes")
                        : QStringLiteral("line %1: the file ends before its EOF marker").arg(reader.ValueLine());
    }
    if (!readFault.isEmpty()) {
        // A well-formed drawing past a limit, or past the memory, is not
        // called malformed: the refusal says what it passed.
        if (faultKind == FAULT_LIMIT)
            lastError = QStringLiteral("The DXF file %1 holds a drawing larger than the program draws: %2")
                            .arg(path, readFault);
        else if (faultKind == FAULT_MEMORY)
            lastError = QStringLiteral("The DXF file %1 was not read: %2").arg(path, readFault);
        else
            lastError = QStringLiteral("The DXF file %1 is not a well-formed DXF drawing: %2").arg(path, readFault);
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, lastError);
        // Nothing of a refused file stays: the model shows no part of it.
        renderer->Clear();
        renderer->SetConversionFactor(factorBefore);
        ClearGroups();
        variableName.clear();
        currentKind = KIND_NONE;
        leftOut.clear();
        return false;
    }
    renderer->SqueezeGeometry();
#ifdef __GLIBC__
    // What the read let go (the file's copy, the room its arrays grew into,
    // the points' double copies) goes back to the system rather than waiting
    // in the allocator: a drawing's read passes through hundreds of megabytes.
    malloc_trim(0);
#endif
    ReportWarnings();
    return true;
}

void QelDXF::ClearGroups()
{
    for (size_t i = 0; i < groupCount; ++i) {
        const int code = groups[i].code;
        if (code >= 0 && code < kDirectCodes)
            groupIndex[size_t(code)] = 0;
    }
    groupCount = 0;
}

inline const QelDXF::Group *QelDXF::FindGroup(int code) const
{
    if (code >= 0 && code < kDirectCodes) {
        const size_t index = groupIndex[size_t(code)];
        return index ? &groups[index - 1] : nullptr;
    }
    for (size_t i = 0; i < groupCount; ++i) {
        if (groups[i].code == code)
            return &groups[i];
    }
    return nullptr;
}

inline void QelDXF::StoreGroup(int code, std::string_view value)
{
    Group *slot = const_cast<Group *>(FindGroup(code));
    if (!slot) {
        if (groupCount == groups.size())
            groups.emplace_back();
        slot = &groups[groupCount++];
        slot->code = code;
        if (code >= 0 && code < kDirectCodes)
            groupIndex[size_t(code)] = groupCount;
    }
    slot->value = value;
    slot->line = currentLine;
}

bool QelDXF::ContainsGroupValue(int code) const
{
    return FindGroup(code) != nullptr;
}

int QelDXF::ReadIntegerValue(std::string_view text, int code, long long line)
{
    int value = 0;
    if (!ReadInteger(text, value)) {
        Fail(line, QStringLiteral("the value \"%1\" of group %2 is not an integer")
                       .arg(QelDXFPairReader::Shown(text))
                       .arg(code));
        return 0;
    }
    return value;
}

int QelDXF::GetGroupValue(int code, int defaultValue)
{
    const Group *group = FindGroup(code);
    return group ? ReadIntegerValue(group->value, code, group->line) : defaultValue;
}

inline double QelDXF::ReadReal(std::string_view text, int code, long long line)
{
    double value = 0.0;
    if (PlainDecimal(text, value)) {
        NoteCoordinate(code, value);
        return value;
    }
    bool outOfRange = false;
    // The whole value must be the number: "1,5", "0x10", "1.2.3" or nothing
    // at all are faults of the file, not 1, 0, 1.2 and 0.
    if (!LeadingNumber(text, value, outOfRange, true)) {
        Fail(line, QStringLiteral("the value \"%1\" of group %2 is not a number")
                       .arg(QelDXFPairReader::Shown(text))
                       .arg(code));
        return 0.0;
    }
    if (outOfRange && Underflows(text))
        return 0.0;
    // Coordinates travel in single precision: a real past its range would
    // become infinite there and poison every computation after it.
    if (outOfRange || !std::isfinite(value) || std::fabs(value) > FLT_MAX) {
        Fail(line, QStringLiteral("the real value \"%1\" of group %2 reads as infinite")
                       .arg(QelDXFPairReader::Shown(text))
                       .arg(code));
        return 0.0;
    }
    NoteCoordinate(code, value);
    return value;
}

double QelDXF::GetGroupValue(int code, double defaultValue)
{
    const Group *group = FindGroup(code);
    return group ? ReadReal(group->value, code, group->line) : defaultValue;
}

std::string QelDXF::GetGroupValue(int code, const std::string &defaultValue) const
{
    const Group *group = FindGroup(code);
    return group ? std::string(group->value) : defaultValue;
}

void QelDXF::ReadTriple(int code, float &x, float &y, float &z, double defaultZ)
{
    // As GetGroupValue reads each, found and read here at once.
    const Group *gx = FindGroup(code);
    const Group *gy = FindGroup(code + 10);
    const Group *gz = FindGroup(code + 20);
    x = float(gx ? ReadReal(gx->value, code, gx->line) : 0.0);
    y = float(gy ? ReadReal(gy->value, code + 10, gy->line) : 0.0);
    z = float(gz ? ReadReal(gz->value, code + 20, gz->line) : defaultZ);
}

void QelDXF::DoGroupProcess(int code, std::string_view value)
{
    currentCode = code;
    if (code != 0 && code != 9) {
        // Extended data and beyond belong to other applications.
        if (code > 1099)
            return;
        if (currentKind == KIND_LWPOLYLINE || currentKind == KIND_SPLINE) {
            // The collector reads the current pair.
            currentValue = value;
            const bool consumed = currentKind == KIND_LWPOLYLINE ? HandleLWPolyline() : HandleSpline();
            currentValue = std::string_view();
            if (consumed)
                return;
        }
        StoreGroup(code, value);
        return;
    }

    // A layer without a name is layer "0". Kept in one string from entity
    // to entity, which holds any name of the usual lengths without a copy
    // of its own.
    const Group *layerGroup = FindGroup(8);
    if (layerGroup && !layerGroup->value.empty())
        entityLayer.assign(layerGroup->value.data(), layerGroup->value.size());
    else
        entityLayer.assign(1, '0');
    const int lineweight = GetGroupValue(370, -1);
    const int colour = GetGroupValue(62, 256);
    if (renderer)
        renderer->SetCurrentAttributes(colour, lineweight, entityLayer);
    if (GetGroupValue(60, 0) != 1) {
        const float extrusion[3] = {float(GetGroupValue(210, 0.0)), float(GetGroupValue(220, 0.0)),
                                    float(GetGroupValue(230, 1.0))};
        const double elevation = GetGroupValue(currentKind == KIND_LWPOLYLINE ? 38 : 30, 0.0);
        if (renderer)
            renderer->SetCurrentPlacement(extrusion, elevation);
        if (readFault.isEmpty())
            AddCurrentObject();
    }
    ClearGroups();
    variableName.clear();

    if (!value.empty() && value.front() == '$') {
        currentKind = KIND_HEADER_VARIABLE;
        variableName.assign(value.data(), value.size());
        return;
    }
    for (const KeywordKind &entry : kKeywords) {
        // Most keywords differ from the value in their first letter already.
        if (value.empty() || value.front() != entry.keyword[0])
            continue;
        if (value == entry.keyword) {
            currentKind = entry.kind;
            if (currentKind == KIND_SPLINE) {
                splineBuffer.controlPoints.clear();
                splineBuffer.fitPoints.clear();
                splineBuffer.knots.clear();
                splineBuffer.weights.clear();
            }
            return;
        }
    }
    for (const char *keyword : kUnsupported) {
        if (value == keyword)
            unsupportedEntityFound = true;
    }
    currentKind = KIND_NONE;
    // Any other keyword among the drawing's entities is an entity left out,
    // counted once it is known to belong to model space.
    if (inDrawingSection && value != "EOF") {
        currentKind = KIND_LEFT_OUT;
        leftOutKeyword.assign(value.data(), value.size());
    }
}

void QelDXF::AddCurrentObject()
{
    if (!renderer)
        return;
    if (GetGroupValue(67, 0) == 1)
        return;
    switch (currentKind) {
    case KIND_LAYER:
        AddLayer();
        break;
    case KIND_BLOCK:
        AddBlock();
        break;
    case KIND_ENDBLK:
        EndBlock();
        break;
    case KIND_HEADER_VARIABLE:
        AddHeaderParameter();
        break;
    case KIND_POINT:
        AddPoint();
        break;
    case KIND_LINE:
        AddLine();
        break;
    case KIND_POLYLINE:
    case KIND_LWPOLYLINE:
        AddPolyline();
        break;
    case KIND_VERTEX:
        AddVertex();
        break;
    case KIND_ARC:
        AddArc();
        break;
    case KIND_CIRCLE:
        AddCircle();
        break;
    case KIND_ELLIPSE:
        AddEllipse();
        break;
    case KIND_INSERT:
        AddInsert();
        break;
    case KIND_3DFACE:
        Add3dFace();
        break;
    case KIND_SEQEND:
        EndSequence();
        break;
    case KIND_SPLINE:
        AddSpline();
        break;
    case KIND_DIMENSION:
        AddDimension();
        break;
    case KIND_SECTION: {
        const std::string name = GetGroupValue(2, std::string());
        inDrawingSection = name == "ENTITIES" || name == "BLOCKS";
        break;
    }
    case KIND_ENDSEC:
        inDrawingSection = false;
        break;
    case KIND_LEFT_OUT:
        CountLeftOut(leftOutKeyword);
        break;
    default:
        break;
    }
}

bool QelDXF::HandleSpline()
{
    std::vector<QelDXFPoint> *points = nullptr;
    switch (currentCode) {
    case 10:
    case 20:
    case 30:
        points = &splineBuffer.controlPoints;
        break;
    case 11:
    case 21:
    case 31:
        points = &splineBuffer.fitPoints;
        break;
    case 40:
        splineBuffer.knots.push_back(ReadReal(currentValue, 40, currentLine));
        return true;
    case 41:
        splineBuffer.weights.push_back(ReadReal(currentValue, 41, currentLine));
        return true;
    default:
        return false;
    }
    const float v = float(ReadReal(currentValue, currentCode, currentLine));
    // An x begins a point; a y or z before any x is dropped.
    if (currentCode == 10 || currentCode == 11) {
        QelDXFPoint point;
        point.x = v;
        points->push_back(point);
    } else if (!points->empty()) {
        (currentCode < 30 ? points->back().y : points->back().z) = v;
    }
    return true;
}

bool QelDXF::HandleLWPolyline()
{
    const bool inside = vertexIndex >= 0 && vertexIndex < vertexCount;
    switch (currentCode) {
    case 90: {
        const int count = ReadIntegerValue(currentValue, 90, currentLine);
        if (count > 0) {
            // Every vertex needs at least its x group ("10", a line end and one
            // digit): a count past that is not a drawing and must not size memory.
            const qint64 room = pairs ? pairs->RemainingBytes() / 4 + 1 : qint64(INT_MAX);
            if (count > room) {
                Fail(currentLine, QStringLiteral("the vertex count %1 is larger than the rest of the file could hold")
                                      .arg(count));
                return true;
            }
            vertexCount = count;
            ResetPolylinePoints();
        } else {
            vertexCount = count;
        }
        vertexIndex = -1;
        return true;
    }
    case 10: {
        if (vertexIndex < vertexCount - 1)
            ++vertexIndex;
        const double x = ReadReal(currentValue, 10, currentLine);
        if (vertexIndex >= 0 && vertexIndex < vertexCount)
            vertexBuffer[size_t(vertexIndex) * 4] = x;
        return true;
    }
    case 20:
    case 42: {
        const double v = ReadReal(currentValue, currentCode, currentLine);
        if (inside)
            vertexBuffer[size_t(vertexIndex) * 4 + (currentCode == 20 ? 1 : 3)] = v;
        return true;
    }
    case 30:
        // Not a group of lightweight polylines: their vertices lie at their elevation (group 38).
        return true;
    default:
        return false;
    }
}

void QelDXF::ResetPolylinePoints()
{
    vertexBuffer.assign(size_t(std::max(vertexCount, 0)) * 4, 0.0);
}

bool QelDXF::IsWithinLimits(const QString &path, const QString &unitName, QList<double> &extents)
{
    double values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    extents.clear();
    for (double v : values)
        extents.append(v);
    const double factor = QelUnitManager::GetUnitFactor(
        unitName, QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, true), QEL_UNIT_DISTANCE);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    auto readLine = [&file](QByteArray &line) {
        if (file.atEnd())
            return false;
        line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        return true;
    };
    QByteArray line;
    bool header = false;
    while (!header && readLine(line))
        header = line.startsWith("HEADER");
    if (!header)
        return false;
    int found = 0;
    while (found < 2) {
        if (!readLine(line))
            return false;
        const bool minimum = line.startsWith("$EXTMIN");
        if (!minimum && !line.startsWith("$EXTMAX"))
            continue;
        for (int i = 0; i < 3; ++i) {
            QByteArray value;
            if (!readLine(line) || !readLine(value))
                return false;
            double number = 0.0;
            bool outOfRange = false;
            if (LeadingNumber(std::string_view(value.constData(), size_t(value.size())), number, outOfRange) &&
                (outOfRange || !std::isfinite(number)))
                return false;
            values[2 * i + (minimum ? 0 : 1)] = number * factor;
        }
        ++found;
    }
    for (int i = 0; i < 6; ++i) {
        QelCommonUtils::CheckZero(values[i]);
        if (values[i] == 0.0)
            values[i] = (i % 2 == 0) ? -0.5 : 0.5;
        extents[i] = values[i];
    }
    return QelVenueLimiter::GetLimiterInstance()->IsValidLimits(values) == QelVenueLimiter::LIMITS_VALID;
}
