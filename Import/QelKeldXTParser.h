// Reader of a project document of the older sibling product (KELD XT): one
// XML file with the root "ns2:scenario", whose sections become layers,
// processors, loudspeaker systems, microphones, the prediction plane, the
// atmosphere, the project details and visual aids of a project of ours. Made for one import, used for one
// ReadXMLData call and destroyed after it; it keeps no reference to the
// project. GUI thread only (it changes layers and inserts scene objects).
#pragma once

#include "Import/QelKeldXTMicrophoneChannel.h"
#include "Project/QelLeftOutSystems.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

class QDomElement;
class QelMissingModelQuestion;
class QelProject;

class QelKeldXTParser
{
public:
    explicit QelKeldXTParser(const QString &path = QString());
    ~QelKeldXTParser();
    QelKeldXTParser(const QelKeldXTParser &) = delete;
    QelKeldXTParser &operator=(const QelKeldXTParser &) = delete;

    // Reads the document at path into project. False, with the reason in
    // *error and nothing of the project changed, when the file cannot be read,
    // is not well-formed, goes past the bounded reader's limits or its root is
    // not "ns2:scenario". A section that is missing adds nothing.
    bool ReadXMLData(QelProject &project, const QString &path, QString *error = nullptr);

    // The sections, in the order ReadXMLData reads them.
    void ReadLayersData(QDomElement layers, QelProject &project);
    void ReadActiveLayerData(QDomElement activeLayerName, QelProject &project);
    void ReadDeviceConfigurationData(QDomElement configurations, QDomElement filters, QelProject &project);
    void ReadPredictionPlaneData(QDomElement plane, QelProject &project);
    // Loudspeaker systems, linked to the processor outputs the document
    // names: single loudspeakers and column systems, loudspeaker arrays of
    // four kinds and gradient arrays. An entry that cannot be built is left
    // out alone (a warning for an unsupported model, a level-0 line
    // otherwise) and leaves nothing of itself in the project.
    void ReadIndividualLoudSpeakersData(QDomElement loudspeakers, QelProject &project);
    void ReadVirtualLoudspeakerArrayData(QDomElement arrays, QelProject &project);
    void ReadCardioidArrayData(QDomElement arrays, QelProject &project);
    void ReadMicrophonesData(QDomElement microphones, QelProject &project);
    void ReadEnvironmentsData(QDomElement environment, QelProject &project);
    void ReadProjDetailsData(QDomElement details, QelProject &project);
    void ReadMultiLevelVisualAidData(QDomElement aids, QelProject &project);
    void ReadArchitecturalVisualAidData(QDomElement aids, QelProject &project);

    QString path;
    // Handed out to processors' array-correction rows, per configuration.
    int arrayCorrectionCounter = 0;
    // Older model, frame and variant designations to the current catalogue's
    // names, from the product definition (several keys may share a name).
    QMap<QString, QString> modelTranslation;
    // Filled from the processor configurations; names the microphones.
    QList<QelKeldXTMicrophoneChannel> microphoneChannels;
    // The loudspeaker systems the read left out, each with why, for the
    // open's summary.
    QelLeftOutSystems leftOut;

    // The question which installed model stands in for a model the catalogue
    // lacks (the default-loudspeaker dialog asks it); made when a read first
    // needs it (an open without a widget application makes none) and released
    // with the reader; null where no window can ask it.
    QelMissingModelQuestion *DefaultInsert();

private:
    std::unique_ptr<QelMissingModelQuestion> defaultInsert;
};
