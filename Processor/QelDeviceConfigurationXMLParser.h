// Writer and reader of "deviceconfiguration.xml", the processor part of the
// project file: every processor's configuration, then every stored snapshot,
// one element per value, named "Output<n>_<key>[<entry>]". The project file
// makes one parser per save and per open; it keeps nothing between calls but
// the way elements are looked up while reading. GUI thread only (the reader
// may show modal warnings).
#pragma once

#include <QString>

class QXmlStreamWriter;
class QelDeviceConfigurationSettings;
class QelProject;

class QelDeviceConfigurationXMLParser
{
public:
    // How a value element is found among the children of its "SignalProcessor"
    // or "SNAPSHOT" element. Both give the first child of the name; Linear
    // searches the children for every value and is kept only as the measure
    // the indexed read is compared against.
    enum class ElementLookup { Indexed, Linear };

    explicit QelDeviceConfigurationXMLParser(ElementLookup lookup = ElementLookup::Indexed);

    // Writes the whole part through a temporary file that replaces the file at
    // path only when every byte was written: false, with the previous file
    // untouched and the reason in *error (when given) and the log, on any file
    // or stream error. Processors whose name does not resolve, and lists
    // shorter than the count written, are written as far as they exist and
    // logged.
    bool SaveXMLFile(QelProject &project, QString path, QString *error = nullptr);
    // The "SignalProcessor" elements, in the project's creation order.
    void WriteDeviceSettingsForProcessors(QelProject &project, QXmlStreamWriter &xml);
    // The "SNAPSHOT" elements: per processor, its library in order.
    void WriteDeviceSettingsForSnapShots(QelProject &project, QXmlStreamWriter &xml);
    // The per-output elements of one configuration, into the element the caller opened.
    void WriteDeviceSettings(QelProject &project, QXmlStreamWriter &xml, QelDeviceConfigurationSettings *settings);

    // Reads the part into the project: creates or updates one processor per
    // "SignalProcessor" element, then appends the snapshots. A missing file is
    // logged; a file that exists but cannot be read or is not well-formed is
    // logged and shown as a warning naming the part. False when nothing was
    // read. Refusals of single elements are shown as warnings and the rest is read.
    // A number that fails the processors' value check (QelProcessorValueCheck)
    // keeps the record's value; the refusals are counted in one log line.
    // The top element must be "DEVICECONFIGURATION". The part is read whole
    // (in one streaming pass, within the bounds of outside documents, its
    // processor and snapshot elements at any depth counted against
    // MAX_PART_RECORDS) before any of it is applied.
    bool ReadXMLData(QelProject &project, QString path);
    // The numbers the last read refused.
    int RefusedValues() const { return refusedValues; }
    // The values the last read found missing from their records.
    int MissingValues() const { return missingValues; }
    // A "SignalProcessor" or "SNAPSHOT" element as the read found it: its
    // child elements' names and texts (defined with the reading).
    struct Element;
    void ReadProcessorDeviceSettings(const Element &element, QelProject &project);
    void ReadSnapshotSettings(const Element &element, QelProject &project);
    // Fills the configuration's outputs from the element's children. The
    // element type (the file's) and the configuration's own type choose the
    // groups read. Null or without outputs: nothing.
    void ReadDeviceSettings(QelDeviceConfigurationSettings *settings, const Element &element, QString type);

    // The processor-type tests of both directions: exact names, except the
    // high-pass method, which every type without "orbel" (any case) carries.
    static bool IsOrbelType(const QString &type);
    static bool IsZephanType(const QString &type);
    // The column-array processors, with their compact spellings.
    static bool IsColumnArrayType(const QString &type);
    static bool HasFiveParametricBands(const QString &type);
    static bool CarriesHighPassMethod(const QString &type);
    // The older spellings of processor types, as processor elements name them.
    static QString MapOlderType(const QString &type);
    // Whether two type names mean the same processor, older spellings
    // included ("KOL32" is "KOL 32").
    static bool IsSameType(const QString &a, const QString &b);

private:
    ElementLookup lookup;
    int refusedValues = 0;
    QString firstRefusedValue;
    int missingValues = 0;
    QString firstMissingValue;
};
