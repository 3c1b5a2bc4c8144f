// Hand-written ASCII DXF drawings for the tests: layers with colour numbers,
// lines, arcs and one block with its inserts, as group-code pairs.
#pragma once

#include <QByteArray>

#include <initializer_list>
#include <utility>

class DxfText
{
public:
    DxfText &Pair(int code, const QByteArray &value)
    {
        text += QByteArray::number(code) + '\n' + value + '\n';
        return *this;
    }
    DxfText &Real(int code, double value) { return Pair(code, QByteArray::number(value, 'g', 12)); }
    DxfText &Section(const QByteArray &name) { return Pair(0, "SECTION").Pair(2, name); }
    DxfText &End() { return Pair(0, "ENDSEC"); }
    // A LAYER table of (name, colour number) entries; a negative colour is off.
    DxfText &Layers(std::initializer_list<std::pair<const char *, int>> layers)
    {
        Section("TABLES").Pair(0, "TABLE").Pair(2, "LAYER");
        for (const auto &layer : layers)
            Pair(0, "LAYER").Pair(2, layer.first).Pair(70, "0").Pair(62, QByteArray::number(layer.second));
        return Pair(0, "ENDTAB").End();
    }
    DxfText &Line(const char *layer, double x0, double y0, double z0, double x1, double y1, double z1)
    {
        Pair(0, "LINE").Pair(8, layer).Real(10, x0).Real(20, y0).Real(30, z0);
        return Real(11, x1).Real(21, y1).Real(31, z1);
    }
    DxfText &Arc(const char *layer, double x, double y, double radius, double from, double to)
    {
        Pair(0, "ARC").Pair(8, layer).Real(10, x).Real(20, y).Real(30, 0).Real(40, radius);
        return Real(50, from).Real(51, to);
    }
    DxfText &Insert(const char *layer, const char *block, double x, double y)
    {
        return Pair(0, "INSERT").Pair(8, layer).Pair(2, block).Real(10, x).Real(20, y).Real(30, 0);
    }
    QByteArray Finish() { return Pair(0, "EOF").text; }

private:
    QByteArray text;
};
