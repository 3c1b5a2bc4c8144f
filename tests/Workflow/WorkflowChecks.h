// Checks the whole-workflow tests make on a design: a canonical text of a
// project (to prove that a reopened project is the one saved), the levels of
// the current pressure map at every mesh point (to prove that a second
// prediction gives the same map), and the colours of a rendered view against
// the colours of the map's legend. Plain functions over the live objects; GUI
// thread only (they read scene objects, the prediction's surfaces and VTK
// actors).
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

class QImage;
class QelHomePage;
class QelObject;
class QelProject;

// The object's flat face (no height of its own) that lies highest, as its
// face table numbers it; -1 when it has none.
int TopFace(QelObject *object);

// The canonical text of a project: one line per value, "where: value", where
// `where` names the value by identity or name (never by pointer or insertion
// order) and the lines are sorted. A value the project file keeps to six
// significant digits is marked "~" and compared to that precision.
struct ProjectSnapshot {
    QStringList lines;
};

// Everything a reopen must give back: the scene objects and their geometry,
// the loudspeaker systems with their cabinets, the microphones, the
// listening surfaces, layers, processors and links, the project and
// prediction settings and the saved views, both as the live objects hold
// them and as each part of the project file writes them (the program's own
// part writers, run into a temporary folder; they normalise no more than a
// save does, and the project's name and files are left alone).
ProjectSnapshot TakeProjectSnapshot(QelProject *project);
// One text per value that differs, is missing or was added, naming it; empty
// when the two are equal.
QStringList SnapshotDifferences(const ProjectSnapshot &saved, const ProjectSnapshot &reopened);

struct MapSample {
    // The listening surface: its object's name, identity and face.
    QString surface;
    int point = 0;
    double level = 0.0;
};

// The current map's level at every mesh point of every listening surface of
// the project's prediction, surfaces in name order, points in mesh order.
// Empty without a prediction or a map.
QVector<MapSample> MapSamples(QelProject *project);
// One text per point whose levels differ by more than toleranceDb (naming
// surface and point), per surface found on one side only and per surface
// whose point counts differ; empty when the maps agree.
QStringList MapDifferences(const QVector<MapSample> &a, const QVector<MapSample> &b, double toleranceDb);

struct MapPixelReport {
    // Pixels drawn in map colours (saturated pixels other than the background).
    int mapPixels = 0;
    // Map pixels whose colour is no colour of the legend nor a blend of
    // neighbouring legend colours, counted only inside a patch of such
    // pixels at least five pixels across: the map's anti-aliased rim, lines
    // and glyphs drawn over it are passed by.
    int pixelsOffLegend = 0;
    // The worst pixels found, for a failure message.
    QString detail;
};

// The map colours a rendered view uses against the legend's colours (in the
// legend's order, bottom to top) and the view's background colour. The map's
// colours are the legend's colours at the mesh points, blended across each
// triangle, so a map pixel passes when it lies near the line through the
// legend's colours; a map drawn in foreign colours (a wrong table, no
// colouring) gives pixels off that line, or no map pixels at all, so a caller
// also asks for a share of map pixels. Pixels of the background colour never
// count; greys (a gradient background, shaded venue surfaces, text) and pale
// layer colours are no map colours either, while a surface in a strong layer
// colour reads as map and fails: check pictures with layer colours pale or off.
MapPixelReport CheckMapPixels(const QImage &viewImage, const QVector<QColor> &legendColours, const QColor &background);
// The colours the window's pressure-map legend shows now, bottom to top: the
// below-scale cap, the scale's colours, the above-scale cap. Empty while no
// legend is shown. The legends are those of the canvas manager's views (the
// window's own); a null window reads them all the same, for tests without one.
QVector<QColor> LegendColours(QelHomePage *window);
