// The control-point vocabulary of the networked processors: the tables between
// the program's names for filter types, delay units, slopes, delay-integration
// presets and beam-control settings and the processors' numeric codes, the
// parameter-name table that classifies reports, the default frequencies of the
// delay-integration bands, and the value forms of a control line. Process-wide
// (GetControlPointMap), built on first use; GUI thread only, no lock.
#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class QelControlPointMap : public QObject
{
public:
    static QelControlPointMap *GetControlPointMap();
    static void DeleteControlPointMap();

    explicit QelControlPointMap(QObject *parent = nullptr);

    // Each empties its table and fills it again.
    void CreateDelayIntegrationMap();
    void CreateHighPassFilterMap();
    void CreateLowPassFilterMap();
    void CreateDelayTypeMap();
    void CreateShapingSlopeMap();
    void CreateVRSKProductTypeMap();
    void CreateVRSKControlTypeMap();
    void CreateQelPathexNameMap();
    void CreateQelDelayIntFreqDefaultValuesMap();

    // Exact lookup; a name without a row gives 0.
    static int CodeOf(const QMap<QString, int> &table, const QString &name);
    // The first name (in the table's text order) whose code is the given one;
    // false, leaving the name alone, when no row has it.
    static bool FindName(const QMap<QString, int> &table, int code, QString *name);
    // The same, with the empty text for a code without a row.
    static QString NameOf(const QMap<QString, int> &table, int code);

    // Value forms of a line: "true"/"false"; a real widened to double with six
    // significant digits in printf's %g form, C locale; a text in single
    // quotes, without line ends, other control characters or quotes of its own,
    // so that no text can end a line or a value early.
    static QString BoolText(bool value);
    static QString RealText(float value);
    static QString PlainText(const QString &text);
    static QString QuotedText(const QString &text);

    QMap<QString, int> delayIntegrationMap;
    QMap<QString, int> highPassFilterMap;
    QMap<QString, int> lowPassFilterMap;
    QMap<QString, int> delayTypeMap;
    QMap<QString, int> shapingSlopeMap;
    QMap<QString, int> vrskProductTypeMap;
    QMap<QString, int> vrskControlTypeMap;
    QMap<QString, int> pathexNameMap;
    QMap<int, int> delayIntFreqDefaultValuesMap;

private:
    static QelControlPointMap *instance;
};
