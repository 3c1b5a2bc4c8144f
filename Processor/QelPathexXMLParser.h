// Writer of "patheximport.xml", the project file of the processors' control
// software: every processor of the project as a "Device" whose control points
// are pairs of an address and a value, in the address vocabulary of its
// family (the networked processors' control paths, the Zephan labels, the
// shorter labels of every other type). Setting texts that the control software
// knows by number (filter types, slopes, delay units, delay-integration
// presets) go through five code maps, refilled at each write from the live
// link's tables (QelControlPointMap). Nothing reads the file back. Callers make
// one writer per file; GUI thread only, no lock.
#pragma once

#include <QMap>
#include <QString>

class QelProject;

class QelPathexXMLParser
{
public:
    // Five empty code maps.
    QelPathexXMLParser();

    // Writes the document for the project at path through a temporary file
    // that replaces the file there only when every byte is on disk. False,
    // with the previous file untouched and the reason in *error (when given)
    // and the log, on any open, stream or commit error. A listed name
    // without configuration, an output without its channel and lists
    // shorter than what is written are written as far as they exist and
    // logged at level 0.
    bool SaveXMLFile(QelProject &project, const QString &path, QString *error = nullptr);

    // Each empties its map and fills it from the live link's table of the
    // same kind ("All Pass", which only the link needs, stays out).
    void CreateDelayIntegrationMap();
    void CreateHighPassFilterMap();
    void CreateLowPassFilterMap();
    void CreateShapingSlopeMap();
    void CreateDelayTypeMap();

    // The code of the text in its map (exact, case-sensitive); 0 for a text
    // the map does not hold.
    int GetDelayIntegrationIndex(const QString &text) const;
    int GetHighPassFilterIndex(const QString &text) const;
    int GetLowPassFilterIndex(const QString &text) const;
    int GetShapeSlopeIndex(const QString &text) const;
    int GetDelayTypeIndex(const QString &text) const;

    // The maps as the last write or Create call left them.
    const QMap<QString, int> &DelayIntegrationMap() const { return delayIntegrationMap; }
    const QMap<QString, int> &HighPassFilterMap() const { return highPassFilterMap; }
    const QMap<QString, int> &LowPassFilterMap() const { return lowPassFilterMap; }
    const QMap<QString, int> &ShapingSlopeMap() const { return shapingSlopeMap; }
    const QMap<QString, int> &DelayTypeMap() const { return delayTypeMap; }

private:
    QMap<QString, int> delayIntegrationMap;
    QMap<QString, int> highPassFilterMap;
    QMap<QString, int> lowPassFilterMap;
    QMap<QString, int> shapingSlopeMap;
    QMap<QString, int> delayTypeMap;
};
