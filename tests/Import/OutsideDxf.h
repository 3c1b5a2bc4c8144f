// Drawings for the tests in the form a common outside DXF library writes
// them (release 2010, "AC1024"): a header with the drawing's unit, the
// tables with handles and owners, "*Model_Space" and "*Paper_Space" block
// records and blocks, subclass markers before each entity's own groups,
// lightweight polylines with bulges, splines of fit points only, and an
// OBJECTS section with the root dictionary. Built pair by pair here; the
// entities follow one another as calls to this writer list them.
#pragma once

#include <QByteArray>

#include <vector>

class OutsideDxf
{
public:
    // A block definition's own entities and inserts, written into the BLOCKS section.
    OutsideDxf &BeginBlock(const QByteArray &name)
    {
        blockName = name;
        block.clear();
        target = &block;
        return *this;
    }
    OutsideDxf &EndBlock()
    {
        QByteArray head;
        Put(head, 0, "BLOCK").Put(head, 5, Handle()).Put(head, 330, "1F").Put(head, 100, "AcDbEntity");
        Put(head, 8, "0").Put(head, 100, "AcDbBlockBegin").Put(head, 2, blockName).Put(head, 70, "0");
        PutReal(head, 10, 0).PutReal(head, 20, 0).PutReal(head, 30, 0).Put(head, 3, blockName).Put(head, 1, "");
        blocks += head + block;
        Put(blocks, 0, "ENDBLK").Put(blocks, 5, Handle()).Put(blocks, 330, "1F").Put(blocks, 100, "AcDbEntity");
        Put(blocks, 8, "0").Put(blocks, 100, "AcDbBlockEnd");
        blockNames.push_back(blockName);
        target = &entities;
        return *this;
    }
    OutsideDxf &Insert(const QByteArray &layer, const QByteArray &name, double x, double y, double scale,
                       double rotation = 0.0)
    {
        Entity("INSERT", layer, "AcDbBlockReference").Put(*target, 2, name);
        PutReal(*target, 10, x).PutReal(*target, 20, y).PutReal(*target, 30, 0);
        if (scale != 1.0)
            PutReal(*target, 41, scale).PutReal(*target, 42, scale).PutReal(*target, 43, scale);
        if (rotation != 0.0)
            PutReal(*target, 50, rotation);
        return *this;
    }
    OutsideDxf &Circle(const QByteArray &layer, double x, double y, double radius)
    {
        Entity("CIRCLE", layer, "AcDbCircle").PutReal(*target, 10, x).PutReal(*target, 20, y).PutReal(*target, 30, 0);
        return PutReal(*target, 40, radius);
    }
    OutsideDxf &Arc(const QByteArray &layer, double x, double y, double radius, double from, double to)
    {
        Circle(layer, x, y, radius);
        Put(*target, 100, "AcDbArc");
        return PutReal(*target, 50, from).PutReal(*target, 51, to);
    }
    // Vertices as x, y, bulge after one another.
    OutsideDxf &LwPolyline(const QByteArray &layer, const std::vector<double> &xyb, bool closed = false)
    {
        Entity("LWPOLYLINE", layer, "AcDbPolyline").Put(*target, 90, QByteArray::number(int(xyb.size() / 3)));
        Put(*target, 70, closed ? "1" : "0").PutReal(*target, 43, 0);
        for (size_t i = 0; i + 2 < xyb.size(); i += 3) {
            PutReal(*target, 10, xyb[i]).PutReal(*target, 20, xyb[i + 1]);
            if (xyb[i + 2] != 0.0)
                PutReal(*target, 42, xyb[i + 2]);
        }
        return *this;
    }
    // A cubic spline of fit points (x, y after one another) without control
    // points, knots or end tangents, as the library writes a spline made from
    // fit points alone.
    OutsideDxf &FitSpline(const QByteArray &layer, const std::vector<double> &xy)
    {
        Entity("SPLINE", layer, "AcDbSpline").PutReal(*target, 210, 0).PutReal(*target, 220, 0).PutReal(*target, 230, 1);
        Put(*target, 70, "1064").Put(*target, 71, "3").Put(*target, 72, "0").Put(*target, 73, "0");
        Put(*target, 74, QByteArray::number(int(xy.size() / 2)));
        PutReal(*target, 42, 1e-10).PutReal(*target, 43, 1e-10).PutReal(*target, 44, 1e-10);
        for (size_t i = 0; i + 1 < xy.size(); i += 2)
            PutReal(*target, 11, xy[i]).PutReal(*target, 21, xy[i + 1]).PutReal(*target, 31, 0);
        return *this;
    }
    OutsideDxf &Line(const QByteArray &layer, double x0, double y0, double x1, double y1)
    {
        Entity("LINE", layer, "AcDbLine").PutReal(*target, 10, x0).PutReal(*target, 20, y0).PutReal(*target, 30, 0);
        return PutReal(*target, 11, x1).PutReal(*target, 21, y1).PutReal(*target, 31, 0);
    }
    OutsideDxf &Layer(const QByteArray &name, int colour)
    {
        layers.emplace_back(name, colour);
        return *this;
    }

    // The whole file; $INSUNITS 6 is metres.
    QByteArray Finish(int insunits = 6)
    {
        QByteArray out;
        Put(out, 0, "SECTION").Put(out, 2, "HEADER").Put(out, 9, "$ACADVER").Put(out, 1, "AC1024");
        Put(out, 9, "$INSUNITS").Put(out, 70, QByteArray::number(insunits));
        // The extents of a drawing whose extents were never worked out.
        Put(out, 9, "$EXTMIN").PutReal(out, 10, 1e20).PutReal(out, 20, 1e20).PutReal(out, 30, 1e20);
        Put(out, 9, "$EXTMAX").PutReal(out, 10, -1e20).PutReal(out, 20, -1e20).PutReal(out, 30, -1e20);
        Put(out, 9, "$HANDSEED").Put(out, 5, "FFFFF").Put(out, 0, "ENDSEC");
        Put(out, 0, "SECTION").Put(out, 2, "CLASSES").Put(out, 0, "ENDSEC");
        Put(out, 0, "SECTION").Put(out, 2, "TABLES");
        Put(out, 0, "TABLE").Put(out, 2, "LAYER").Put(out, 5, "2").Put(out, 330, "0").Put(out, 100, "AcDbSymbolTable");
        Put(out, 70, QByteArray::number(int(layers.size()) + 1));
        WriteLayer(out, "0", 7);
        for (const auto &layer : layers)
            WriteLayer(out, layer.first, layer.second);
        Put(out, 0, "ENDTAB");
        Put(out, 0, "TABLE").Put(out, 2, "BLOCK_RECORD").Put(out, 5, "1").Put(out, 330, "0");
        Put(out, 100, "AcDbSymbolTable").Put(out, 70, QByteArray::number(int(blockNames.size()) + 2));
        for (const QByteArray &name : std::vector<QByteArray>{"*Model_Space", "*Paper_Space"})
            WriteBlockRecord(out, name);
        for (const QByteArray &name : blockNames)
            WriteBlockRecord(out, name);
        Put(out, 0, "ENDTAB").Put(out, 0, "ENDSEC");
        Put(out, 0, "SECTION").Put(out, 2, "BLOCKS");
        for (const QByteArray &space : std::vector<QByteArray>{"*Model_Space", "*Paper_Space"}) {
            Put(out, 0, "BLOCK").Put(out, 5, Handle()).Put(out, 330, "1F").Put(out, 100, "AcDbEntity");
            Put(out, 8, "0").Put(out, 100, "AcDbBlockBegin").Put(out, 2, space).Put(out, 70, "0");
            PutReal(out, 10, 0).PutReal(out, 20, 0).PutReal(out, 30, 0).Put(out, 3, space).Put(out, 1, "");
            Put(out, 0, "ENDBLK").Put(out, 5, Handle()).Put(out, 330, "1F").Put(out, 100, "AcDbEntity");
            Put(out, 8, "0").Put(out, 100, "AcDbBlockEnd");
        }
        out += blocks;
        Put(out, 0, "ENDSEC");
        Put(out, 0, "SECTION").Put(out, 2, "ENTITIES");
        out += entities;
        Put(out, 0, "ENDSEC");
        Put(out, 0, "SECTION").Put(out, 2, "OBJECTS").Put(out, 0, "DICTIONARY").Put(out, 5, "C").Put(out, 330, "0");
        Put(out, 100, "AcDbDictionary").Put(out, 281, "1").Put(out, 0, "ENDSEC");
        Put(out, 0, "EOF");
        return out;
    }

private:
    OutsideDxf &Put(QByteArray &out, int code, const QByteArray &value)
    {
        // Group codes right-aligned in three places, as the library writes them.
        out += QByteArray::number(code).rightJustified(3, ' ') + '\n' + value + '\n';
        return *this;
    }
    OutsideDxf &PutReal(QByteArray &out, int code, double value)
    {
        return Put(out, code, QByteArray::number(value, 'g', 16));
    }
    OutsideDxf &Entity(const char *keyword, const QByteArray &layer, const char *subclass)
    {
        Put(*target, 0, keyword).Put(*target, 5, Handle()).Put(*target, 330, "1F").Put(*target, 100, "AcDbEntity");
        return Put(*target, 8, layer).Put(*target, 100, subclass);
    }
    void WriteLayer(QByteArray &out, const QByteArray &name, int colour)
    {
        Put(out, 0, "LAYER").Put(out, 5, Handle()).Put(out, 330, "2").Put(out, 100, "AcDbSymbolTableRecord");
        Put(out, 100, "AcDbLayerTableRecord").Put(out, 2, name).Put(out, 70, "0");
        Put(out, 62, QByteArray::number(colour)).Put(out, 6, "Continuous").Put(out, 370, "-3");
    }
    void WriteBlockRecord(QByteArray &out, const QByteArray &name)
    {
        Put(out, 0, "BLOCK_RECORD").Put(out, 5, Handle()).Put(out, 330, "1").Put(out, 100, "AcDbSymbolTableRecord");
        Put(out, 100, "AcDbBlockTableRecord").Put(out, 2, name).Put(out, 340, "0").Put(out, 70, "0");
    }
    QByteArray Handle() { return QByteArray::number(++handle, 16).toUpper(); }

    QByteArray entities, blocks, block, blockName;
    QByteArray *target = &entities;
    std::vector<QByteArray> blockNames;
    std::vector<std::pair<QByteArray, int>> layers;
    unsigned handle = 0x30;
};
