// A venue plan as an architect's drawing holds one, for the import benchmarks:
// 50,000 entities on 8 layers in metres (walls and outlines as lines and
// polylines, doors and curved walls as arcs, columns and lights as circles,
// balcony fronts and furniture edges as fit-point and control-point splines,
// room names as text, floor finishes as hatches) and 500 block inserts of
// five furniture blocks (chairs, round tables, a sofa, a lectern, a stage
// riser) at scales from 1 to 1.5, one of them nesting another; and the same
// plan with one chair more inserted at x50. Written once per run into a
// temporary folder.
#pragma once

#include "DxfBenchDrawing.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <string>

namespace DxfPlanDrawing {

inline constexpr int kEntities = 50000;
inline constexpr int kLayers = 8;
inline constexpr int kInserts = 500;

// The plan's file; with largeSeat, one chair more inserted at x50 (an
// enlarged detail) after the others.
inline QString WritePlan(const QString &name, bool largeSeat)
{
    static QTemporaryDir dir;
    {
        std::string text;
        text.reserve(size_t(kEntities) * 200u);
        auto pair = [&text](int code, const std::string &value) { DxfBenchDrawing::AppendPair(text, code, value); };
        auto real = [&pair](int code, double value) { pair(code, std::to_string(value)); };
        const char *layers[kLayers] = {"A-WALL", "A-DOOR", "A-COLS", "A-FURN", "A-GLAZ", "A-TEXT", "A-HATCH",
                                       "A-BALC"};
        pair(0, "SECTION");
        pair(2, "HEADER");
        pair(9, "$INSUNITS");
        pair(70, "6");
        pair(0, "ENDSEC");
        pair(0, "SECTION");
        pair(2, "TABLES");
        pair(0, "TABLE");
        pair(2, "LAYER");
        for (int l = 0; l < kLayers; ++l) {
            pair(0, "LAYER");
            pair(2, layers[l]);
            pair(70, "0");
            pair(62, std::to_string(1 + l));
        }
        pair(0, "ENDTAB");
        pair(0, "ENDSEC");
        // Furniture: the entities of each block on layer "0".
        pair(0, "SECTION");
        pair(2, "BLOCKS");
        auto block = [&](const char *name) {
            pair(0, "BLOCK");
            pair(8, "0");
            pair(2, name);
            pair(70, "0");
            real(10, 0.0);
            real(20, 0.0);
            real(30, 0.0);
        };
        auto line = [&](const std::string &layer, double x0, double y0, double x1, double y1) {
            pair(0, "LINE");
            pair(8, layer);
            real(10, x0);
            real(20, y0);
            real(30, 0.0);
            real(11, x1);
            real(21, y1);
            real(31, 0.0);
        };
        auto arc = [&](const std::string &layer, double x, double y, double r, double from, double to) {
            pair(0, "ARC");
            pair(8, layer);
            real(10, x);
            real(20, y);
            real(30, 0.0);
            real(40, r);
            real(50, from);
            real(51, to);
        };
        auto circle = [&](const std::string &layer, double x, double y, double r) {
            pair(0, "CIRCLE");
            pair(8, layer);
            real(10, x);
            real(20, y);
            real(30, 0.0);
            real(40, r);
        };
        block("CHAIR");
        line("0", -0.25, -0.25, 0.25, -0.25);
        line("0", 0.25, -0.25, 0.25, 0.2);
        line("0", -0.25, -0.25, -0.25, 0.2);
        arc("0", 0.0, 0.2, 0.25, 0.0, 180.0);
        pair(0, "ENDBLK");
        block("TABLE8");
        circle("0", 0.0, 0.0, 0.9);
        for (int k = 0; k < 8; ++k) {
            pair(0, "INSERT");
            pair(8, "0");
            pair(2, "CHAIR");
            real(10, 1.3 * std::cos(k * M_PI / 4));
            real(20, 1.3 * std::sin(k * M_PI / 4));
            real(50, k * 45.0 + 90.0);
        }
        pair(0, "ENDBLK");
        block("SOFA");
        line("0", -1.0, -0.45, 1.0, -0.45);
        arc("0", -1.0, 0.0, 0.45, 90.0, 270.0);
        arc("0", 1.0, 0.0, 0.45, 270.0, 90.0);
        line("0", -1.0, 0.45, 1.0, 0.45);
        pair(0, "ENDBLK");
        block("LECTERN");
        circle("0", 0.0, 0.0, 0.35);
        line("0", -0.3, 0.0, 0.3, 0.0);
        pair(0, "ENDBLK");
        block("RISER");
        line("0", -1.0, -0.5, 1.0, -0.5);
        line("0", 1.0, -0.5, 1.0, 0.5);
        arc("0", 0.0, -3.0, 3.6, 56.3, 123.7);
        line("0", -1.0, 0.5, -1.0, -0.5);
        pair(0, "ENDBLK");
        pair(0, "ENDSEC");
        pair(0, "SECTION");
        pair(2, "ENTITIES");
        const char *blocks[5] = {"CHAIR", "TABLE8", "SOFA", "LECTERN", "RISER"};
        const int drawn = kEntities - kInserts;
        for (int e = 0; e < drawn; ++e) {
            // Rooms on a grid of 5 m cells, 120 a row.
            const double x = (e % 600) * 1.0 + 0.3 * (e % 7), y = (e / 600) * 1.5 + 0.2 * (e % 5);
            const std::string layer = layers[e % kLayers];
            switch (e % 20) {
            case 0: case 1: case 2: case 3:
                line(layer, x, y, x + 2.5, y + 0.1 * (e % 3));
                break;
            case 4: case 5: case 6: case 7: case 8:
                // Doors' swings and curved walls, from 0.8 m to 12 m.
                arc(layer, x, y, 0.8 + (e % 23) * 0.5, double(e % 360), double((e % 360) + 30 + e % 150));
                break;
            case 9: case 10: case 11:
                circle(layer, x, y, 0.15 + (e % 11) * 0.25);
                break;
            case 12:
                // A balcony front through six fit points, with or without end tangents.
                pair(0, "SPLINE");
                pair(8, layer);
                pair(70, "8");
                pair(71, "3");
                pair(74, "6");
                if (e % 40 == 12) {
                    real(12, 1.0);
                    real(22, 0.5);
                    real(32, 0.0);
                    real(13, 1.0);
                    real(23, -0.5);
                    real(33, 0.0);
                }
                for (int k = 0; k < 6; ++k) {
                    real(11, x + 0.9 * k);
                    real(21, y + 0.6 * std::sin(0.9 * k + e));
                    real(31, 0.0);
                }
                break;
            case 13: {
                // A cubic by its control points, clamped.
                pair(0, "SPLINE");
                pair(8, layer);
                pair(70, "8");
                pair(71, "3");
                pair(72, "9");
                pair(73, "5");
                for (double knot : {0.0, 0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 1.0})
                    real(40, knot);
                for (int k = 0; k < 5; ++k) {
                    real(10, x + 0.7 * k);
                    real(20, y + (k % 2 ? 0.8 : 0.0));
                    real(30, 0.0);
                }
                break;
            }
            case 14: case 15:
                // A room's outline, closed.
                pair(0, "LWPOLYLINE");
                pair(8, layer);
                pair(90, "4");
                pair(70, "1");
                real(10, x);
                real(20, y);
                real(10, x + 4.0);
                real(20, y);
                real(10, x + 4.0);
                real(20, y + 3.0);
                real(10, x);
                real(20, y + 3.0);
                break;
            case 16: case 17:
                pair(0, "TEXT");
                pair(8, layer);
                real(10, x);
                real(20, y);
                real(30, 0.0);
                real(40, 0.25);
                pair(1, "Room " + std::to_string(e));
                break;
            default:
                pair(0, "HATCH");
                pair(8, layer);
                real(10, 0.0);
                real(20, 0.0);
                real(30, 0.0);
                pair(2, "ANSI31");
                pair(70, "0");
                pair(71, "0");
                pair(91, "1");
                pair(92, "2");
                pair(72, "0");
                pair(73, "1");
                pair(93, "4");
                for (int k = 0; k < 4; ++k) {
                    real(10, x + (k == 1 || k == 2 ? 3.0 : 0.0));
                    real(20, y + (k >= 2 ? 2.0 : 0.0));
                }
                pair(97, "0");
                pair(75, "0");
                pair(76, "1");
                pair(98, "0");
                break;
            }
        }
        for (int i = 0; i < kInserts; ++i) {
            pair(0, "INSERT");
            pair(8, "A-FURN");
            pair(2, blocks[i % 5]);
            real(10, (i % 50) * 4.0);
            real(20, 800.0 + (i / 50) * 4.0);
            real(30, 0.0);
            const double scale = 1.0 + 0.5 * double(i % 3) / 2.0;
            real(41, scale);
            real(42, scale);
            real(43, 1.0);
            real(50, double(i % 8) * 45.0);
        }
        if (largeSeat) {
            pair(0, "INSERT");
            pair(8, "A-FURN");
            pair(2, "CHAIR");
            real(10, 100.0);
            real(20, 500.0);
            real(30, 0.0);
            real(41, 50.0);
            real(42, 50.0);
            real(43, 50.0);
        }
        pair(0, "ENDSEC");
        pair(0, "EOF");
        const QString file = dir.filePath(name);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), qint64(text.size())) != qint64(text.size()))
            return QString();
        return file;
    }
}

inline const QString &Plan()
{
    static const QString path = WritePlan(QStringLiteral("plan.dxf"), false);
    return path;
}

// The plan with one seat drawn at x50 besides its 500 furniture inserts.
inline const QString &PlanWithLargeSeat()
{
    static const QString path = WritePlan(QStringLiteral("plan-large-seat.dxf"), true);
    return path;
}

} // namespace DxfPlanDrawing
