// Our reader of ASCII DXF drawings: gathers the group-code/value pairs of each
// entity and hands every finished entity, with its colour, lineweight, layer,
// extrusion and elevation, to the DXF renderer as one record. It draws and
// converts nothing itself. A file that is not well-formed DXF is refused
// whole: the read reports file, line and fault and the renderer is left
// empty. Entities of the drawing that cannot be drawn are counted per kind
// and named, with their counts, in the one warning shown after the file and
// in the log. One reader per DXF model object, which owns it; GUI thread only.
#pragma once

#include "Import/QelDXFEntities.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

class QelDXFPairReader;
class QelDXFVTKRenderer;

class QelDXF
{
public:
    // What the groups being gathered belong to.
    enum EntityKind {
        KIND_NONE = 0,
        KIND_LAYER = 1,
        KIND_BLOCK = 2,
        KIND_ENDBLK = 3,
        KIND_SECTION = 4,
        KIND_ENDSEC = 5,
        KIND_HEADER_VARIABLE = 6,
        // An entity of the drawing that is not drawn; counted by its keyword.
        KIND_LEFT_OUT = 7,
        KIND_POINT = 100,
        KIND_LINE = 101,
        KIND_POLYLINE = 102,
        KIND_LWPOLYLINE = 103,
        KIND_VERTEX = 104,
        KIND_ARC = 108,
        KIND_CIRCLE = 109,
        KIND_ELLIPSE = 110,
        KIND_INSERT = 111,
        KIND_3DFACE = 122,
        KIND_SEQEND = 125,
        KIND_SPLINE = 126,
        KIND_DIMENSION = 127
    };

    // Kinds of entities left out that are named one by one; the rest are
    // named together.
    static constexpr int kNamedLeftOutKinds = 32;

    QelDXF();
    ~QelDXF();
    QelDXF(const QelDXF &) = delete;
    QelDXF &operator=(const QelDXF &) = delete;

    void SetVtkRenderer(QelDXFVTKRenderer *renderer);
    // Reads the whole file into the renderer. False when the file cannot be
    // opened, is not well-formed DXF, or holds a drawing larger than one of
    // the renderer's limits (the refusal names the limit) or than memory
    // holds; GetLastError then says why, and the renderer holds nothing of
    // the file.
    bool ReadDxfFile(const QString &path);
    // Names the file, the line and the fault of the last failed read; empty after a success.
    const QString &GetLastError() const { return lastError; }
    // Whether the drawing holds meshes, surfaces or solids, which are not
    // drawn (text, hatches and other kinds not drawn are only named in the warnings).
    bool GetUnSupportedEntityFound() const { return unsupportedEntityFound; }
    // The lines of the warning shown after the last read (arcs too long to
    // draw, negative radii, blocks nested too deep, inserts of blocks not
    // defined, and each kind of entity not drawn with its count, such as
    // "12 TEXT entities are not drawn", and a drawing so far from its origin
    // that single precision loses its detail); empty when none.
    const QStringList &GetWarnings() const { return warnings; }

    void DoGroupProcess(int code, std::string_view value);
    void AddCurrentObject();
    bool HandleLWPolyline();
    bool ContainsGroupValue(int code) const;
    // The group's value, or the default when the entity has no such group.
    // A value that is not wholly a number ("1,5", "0x10", "1.2.3", empty),
    // and a real that is not finite in single precision, are faults of the
    // file: the read fails naming the line.
    int GetGroupValue(int code, int defaultValue);
    double GetGroupValue(int code, double defaultValue);
    std::string GetGroupValue(int code, const std::string &defaultValue) const;

    void AddLayer();
    void AddBlock();
    void EndBlock();
    void AddHeaderParameter();
    void AddPoint();
    void AddLine();
    void AddPolyline();
    void AddVertex();
    void AddArc();
    void AddCircle();
    void AddEllipse();
    void AddInsert();
    void AddSpline();
    void AddDimension();
    void Add3dFace();
    void EndSequence();
    void ResetPolylinePoints();

    // The drawing's extents from its header, in the current distance unit,
    // as x min, x max, y min, y max, z min, z max; true when they make valid
    // venue limits.
    bool IsWithinLimits(const QString &path, const QString &unitName, QList<double> &extents);

private:
    // A value is a view into the file's copy in memory, valid while it is read.
    struct Group {
        int code = 0;
        std::string_view value;
        long long line = 0;
    };

    // Reads the file's pairs into the renderer up to its EOF marker (true),
    // its end or a fault (readFault then says which).
    bool ReadPairs(QelDXFPairReader &reader);
    // A first pass over the pairs that tells the renderer the scale of
    // every block insert and dimension, in and outside blocks, so that the
    // blocks' curves are cut for the scales they are drawn at; the reader is
    // rewound after it. A fault is left to the read that follows.
    void ScanInsertScales(QelDXFPairReader &reader);
    // Defined, inline, where the reader is; the entity handlers
    // (QelDXFEntities.cpp) reach the groups through GetGroupValue and ReadTriple.
    inline const Group *FindGroup(int code) const;
    // Forgets the groups of the entity read.
    void ClearGroups();
    bool HandleSpline();
    void CountLeftOut(std::string_view keyword);
    void ReportWarnings();
    // The reals of groups code, code + 10 and code + 20 (x, y, z), 0 when absent but for z.
    void ReadTriple(int code, float &x, float &y, float &z, double defaultZ = 0.0);
    inline void StoreGroup(int code, std::string_view value);
    inline double ReadReal(std::string_view text, int code, long long line);
    // Keeps the farthest coordinate of the drawing's entities and blocks
    // (groups 10 to 38; the header's extents are not the drawing).
    void NoteCoordinate(int code, double value)
    {
        if (code >= 10 && code <= 38 && currentKind != KIND_HEADER_VARIABLE)
            farthestCoordinate = std::max(farthestCoordinate, std::fabs(value));
    }
    // An integer group's value; a value that is not an integer is a fault
    // of the file (0 is returned).
    int ReadIntegerValue(std::string_view text, int code, long long line);
    void Fail(long long line, const QString &fault);

    QelDXFVTKRenderer *renderer = nullptr;
    // The groups of the entity being read, a repeated code keeping its last
    // value.
    std::vector<Group> groups;
    size_t groupCount = 0;
    // For the codes 0 to kDirectCodes - 1, one more than the index of the
    // code's group among groups, 0 when the entity has none.
    static constexpr int kDirectCodes = 1100;
    std::vector<size_t> groupIndex = std::vector<size_t>(kDirectCodes, 0);
    int currentKind = KIND_NONE;
    // The layer name of the entity just read.
    std::string entityLayer;
    std::string variableName;
    int currentCode = 0;
    // Valid while the pair is processed.
    std::string_view currentValue;
    bool unsupportedEntityFound = false;
    std::vector<double> vertexBuffer;
    int vertexCount = 0;
    int vertexIndex = 0;
    // The control and fit points, knots and weights of the spline being read.
    QelDXFSpline splineBuffer;
    // Inside the ENTITIES or BLOCKS section, where unknown keywords are entities.
    bool inDrawingSection = false;
    // Keyword and count of each kind of entity left out, in order of first
    // appearance; the entry past kNamedLeftOutKinds gathers the others.
    std::vector<std::pair<std::string, int>> leftOut;
    // The keyword of the entity being read when it is left out.
    std::string leftOutKeyword;
    QStringList warnings;

    // The read under way; null outside ReadDxfFile.
    QelDXFPairReader *pairs = nullptr;
    long long currentLine = 0;
    QString lastError;
    QString readFault;
    // The largest coordinate without sign read so far, in the file's units.
    double farthestCoordinate = 0.0;
    // What readFault says: the file is not well-formed DXF, the drawing is
    // larger than a limit of the renderer, or memory ran out reading it.
    enum FaultKind { FAULT_MALFORMED, FAULT_LIMIT, FAULT_MEMORY };
    FaultKind faultKind = FAULT_MALFORMED;
};
