// The older-project reader's single loudspeakers: one system of one cabinet
// per entry, a column system for the column models, a substitute asked for
// once per model the loudspeaker data lacks.
#include "Import/QelKeldXTParser.h"

#include "Import/QelKeldXTReading.h"
#include "Import/QelKeldXTSystemReading.h"
#include "Layers/QelLayer.h"
#include "Project/QelMissingModelQuestion.h"
#include "Project/QelProject.h"
#include "Project/QelXMLSection.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerAnchor.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QApplication>
#include <QDomElement>
#include <QSet>

namespace {

const char kKeldXTSinglesSection[] = "single loudspeakers";

// The older product's column names with their blanks taken out name our
// column models, whose names keep a blank: the name without blanks is
// matched against each column model's name without blanks.
QString KeldXTColumnModel(QString model)
{
    if (!model.contains(QLatin1String("KOL"), Qt::CaseSensitive))
        return model;
    model.remove(QLatin1Char(' '));
    for (const QString &column : QelProductDefinition::BuiltIn().List(QStringLiteral("column")))
        if (QString(column).remove(QLatin1Char(' ')) == model)
            return column;
    return model;
}

} // namespace

void QelKeldXTParser::ReadIndividualLoudSpeakersData(QDomElement loudspeakers, QelProject &project)
{
    using namespace QelKeldXTSystemReading;
    QelKeldXTReading::Trace(true, "ReadIndividualLoudSpeakersData");
    int n = 0;
    for (QDomElement e = loudspeakers.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ++n;
    if (n > 0)
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                            QStringLiteral("Number of Loudspeakers fetched") + QString::number(n));

    const QelProductNames names;
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    // Missing model -> the substitute chosen for it; a model whose question
    // was turned down is asked about once only, and every loudspeaker of it
    // is named in the open's summary.
    QMap<QString, QString> substitutes;
    QSet<QString> declined;
    for (QDomElement entry = loudspeakers.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QString name = QelKeldXTReading::Text(entry, QStringLiteral("loudspeakerName")).trimmed();
        if (!NameAvailable(project, name, kKeldXTSinglesSection, &leftOut))
            continue;
        const bool horizontal = project.getIsPlaneView();
        double position[3];
        QelKeldXTReading::Place(horizontal, QelKeldXTReading::Double(entry, QStringLiteral("x")),
                                QelKeldXTReading::Double(entry, QStringLiteral("y")), position);
        const bool centreLine = QelKeldXTReading::Flag(entry, QStringLiteral("centerLine"));
        const double angle = QelKeldXTReading::Double(entry, QStringLiteral("angle"));
        const bool inverted = QelKeldXTReading::Flag(entry, QStringLiteral("inverted"));
        const QString orientation = QelKeldXTReading::Text(entry, QStringLiteral("orientation"));
        QString layerName;
        QelLayer *layer = SystemLayer(project, QelKeldXTReading::Text(entry, QStringLiteral("layerName")), layerName);
        if (!layer) {
            LogError(QStringLiteral("%1: \"%2\" was left out: there is no layer to place it on")
                         .arg(QLatin1String(kKeldXTSinglesSection), QelXMLSection::Printable(name)));
            leftOut.LeftOut(name, QStringLiteral("no layer to place it on"));
            continue;
        }

        QString model = QelKeldXTReading::Text(entry, QStringLiteral("loudspeakerModel"));
        model.remove(QStringLiteral("\u00B0H"));
        model.remove(QStringLiteral("\u00B0V"));
        model = KeldXTColumnModel(Translated(modelTranslation, model));
        model = substitutes.value(model, model);
        if (!HasPhysicalData(names, model)) {
            if (declined.contains(model)) {
                LogError(QStringLiteral("%1: \"%2\" was left out: no installed model was chosen for its model \"%3\"")
                             .arg(QLatin1String(kKeldXTSinglesSection), QelXMLSection::Printable(name),
                                  QelXMLSection::Printable(model)));
                leftOut.Declined(name, model);
                continue;
            }
            const auto notInstalled = [&] {
                LogError(QStringLiteral("%1: \"%2\" was left out: its model \"%3\" is not installed")
                             .arg(QLatin1String(kKeldXTSinglesSection), QelXMLSection::Printable(name),
                                  QelXMLSection::Printable(model)));
                leftOut.LeftOut(name, QStringLiteral("its model %1 is not installed and no installed model can "
                                                     "stand in")
                                          .arg(QelXMLSection::Printable(model)));
            };
            // Without a widget application (a reading run headless) there
            // is nobody to ask.
            if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
                notInstalled();
                continue;
            }
            QelMissingModelQuestion *dialog = DefaultInsert();
            if (!dialog || dialog->ModelCount() < 2) {
                notInstalled();
                continue;
            }
            if (dialog->AskStandIn(model) != QelMissingModelQuestion::TAKEN || dialog->GetChosenModelName().isEmpty()) {
                LogError(QStringLiteral("%1: \"%2\" was left out: no installed model was chosen for its model \"%3\"")
                             .arg(QLatin1String(kKeldXTSinglesSection), QelXMLSection::Printable(name),
                                  QelXMLSection::Printable(model)));
                declined.insert(model);
                leftOut.Declined(name, model);
                continue;
            }
            substitutes.insert(model, dialog->GetChosenModelName());
            model = dialog->GetChosenModelName();
        }

        const bool column = definition.IsColumnArrayModel(model);
        QString processor, channel;
        if (column) {
            processor = QStringLiteral("Direct");
            channel = QStringLiteral("N/A");
        } else {
            ProcessorLink(project, QelKeldXTReading::Integer(entry, QStringLiteral("processorAddressIndex")),
                          QelKeldXTReading::Integer(entry, QStringLiteral("processorChannelIndex")), processor,
                          channel);
        }
        const QList<QelSystemLoudSpeakerElement *> cabinets{
            new QelSystemLoudSpeakerElement(model, QString(), centreLine, processor, channel)};
        const QMap<QString, int> counts{{model, 1}};

        auto *anchor = new QelSystemLoudSpeakerAnchor(
            name, column ? QStringLiteral("KOL Loudspeaker System") : QStringLiteral("Individual Loudspeaker"),
            position[0], position[1], position[2], 0.0, 0.0, 0.0, centreLine, true, QEL_FOS_STANDARD_BGV_C1,
            QEL_PICKUP_POINTS_0);
        QelSystemLoudSpeakerArray *record = nullptr;
        if (column) {
            record = new QelKolLoudSpeakerArray(anchor, new QelKolLoudSpeakerAnchor(inverted, layer->GetGUID()),
                                                cabinets, counts);
            project.AddKolArrayToMapList(record);
            ++project.kolCount;
        } else {
            record = new QelIndividualLoudSpeakerArray(
                anchor, new QelIndividualLoudSpeakerAnchor(inverted, layer->GetGUID()), cabinets, counts);
            project.singleArrays.insert(name, record);
            ++project.singleCount;
        }
        record->getAnchor()->setAnchorPoint(QEL_ANCHOR_ACCESSORY);

        const double rotation[3] = {
            (horizontal ? orientation == QLatin1String("vertical") : orientation == QLatin1String("horizontal"))
                ? -90.0
                : 0.0,
            horizontal ? 0.0 : -angle, horizontal ? angle : 0.0};
        if (!project.AddLoudSpeaker(position, rotation, {model}, {0.0}, layerName.toStdString(), true, name,
                                    centreLine, {centreLine}, 0.0, 0.0, 0.0, QList<QList<double>>(), true,
                                    QEL_ANCHOR_ACCESSORY, QEL_SPEAKER_SINGLE, false, false, true, false)) {
            if (column)
                Withdraw(project.kolArrays, project.kolCount, record, name, &leftOut);
            else
                Withdraw(project.singleArrays, project.singleCount, record, name, &leftOut);
            continue;
        }
        // Hung from its accessory point, the cabinet keeps that point as its
        // reference point, as the single insert page leaves it: a save and
        // reopen then finds it where it was placed.
        const LoudSpeakerData *data = QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model);
        if (data && record->GetModelObject()) {
            double point[3];
            data->GetAnchorPoint(QEL_ANCHOR_ACCESSORY, point);
            for (double &v : point)
                v *= 0.001;
            record->GetModelObject()->SetReferencePoint(point);
        }
        PlaceInLayer(project, name, layer);
    }
    QelKeldXTReading::Trace(false, "ReadIndividualLoudSpeakersData");
}
