// Test helper for processor links: an active project (SystemObjectFixture)
// whose systems of every kind are built from cabinet descriptions (model
// role, processor, output), processors created through the project, outputs
// muted by label, and every message box answered and recorded. Models are
// taken by role from the rig registry: a rigging frame and a plain cabinet.
#pragma once

#include "tests/Rigging/RegisteredModels.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "MainWindow/QelMessageBox.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Systems/QelGradientLoudSpeakerArray.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

// One cabinet: a rigging frame or a plain cabinet (or a model the registry
// does not know) with the processor and output that feed it.
struct CabinetLink {
    enum Model { PLAIN, FRAME, UNKNOWN } model;
    QString processor;
    QString output;
};

Q_DECLARE_METATYPE(CabinetLink)

inline CabinetLink Plain(const QString &processor = QStringLiteral("Select Processor"),
                         const QString &output = QStringLiteral("Select Channel"))
{
    return {CabinetLink::PLAIN, processor, output};
}

inline CabinetLink Frame(const QString &processor = QStringLiteral("Select Processor"),
                         const QString &output = QStringLiteral("Select Channel"))
{
    return {CabinetLink::FRAME, processor, output};
}

struct ProcessorLinkDesign : SystemObjectFixture {
    QList<QelShownMessage> shown;
    QString plainModel;
    QString frameModel;

    ProcessorLinkDesign()
        : plainModel(FirstRegisteredModel(false)), frameModel(FirstRegisteredModel(true))
    {
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return QMessageBox::Ok;
        });
        project->currentMicrophoneName = QStringLiteral("Mic 1");
    }

    ~ProcessorLinkDesign() { QelMessageBox::SetHook(QelMessageBox::Hook()); }

    QString ModelOf(CabinetLink::Model model) const
    {
        switch (model) {
        case CabinetLink::FRAME: return frameModel;
        case CabinetLink::UNKNOWN: return QStringLiteral("No such model in any catalogue");
        case CabinetLink::PLAIN: break;
        }
        return plainModel;
    }

    // A shown system of the kind whose record lists the cabinets, linked both
    // ways with its scene object.
    QelSystemObject *System(SystemKind kind, const QString &name, const QList<CabinetLink> &cabinets,
                            QelSystemLoudSpeakerArray **made = nullptr)
    {
        QStringList splays;
        for (int i = 0; i < cabinets.size(); ++i)
            splays << QStringLiteral("0\u00B0");
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = AddSystem(kind, name, &record, splays);
        const QList<QelSystemLoudSpeakerElement *> elements = record->getLsSystemelement();
        for (int i = 0; i < cabinets.size(); ++i) {
            elements[i]->setModel(ModelOf(cabinets[i].model));
            elements[i]->setProcessorName(cabinets[i].processor);
            elements[i]->setOutputChannel(cabinets[i].output);
        }
        record->ConnectToModel(object);
        object->ConnectToLsArray(record);
        if (made)
            *made = record;
        return object;
    }

    // Hidden as the counts see it and as the views show it.
    static void Hide(QelSystemObject *object)
    {
        object->SetIsHidden(true);
        object->SetVisible(false);
    }

    QelDeviceConfigurationSettings *Processor(const QString &name, const QString &type = QStringLiteral("Orbel 616"))
    {
        project->CreateProcessor(type, name);
        return project->GetProcessorByName(name);
    }

    static void Mute(QelDeviceConfigurationSettings *processor, const QString &label, bool muted = true)
    {
        QelOutputChannel *output = processor->getOutputProcessing()->GetChannelByName(label);
        QVERIFY(output);
        output->getChannelSettings()->setIsMuted(muted);
    }

    static void MuteBeam(QelDeviceConfigurationSettings *processor)
    {
        QVERIFY(processor->getBeamControlSettings());
        processor->getBeamControlSettings()->setIsMuted(true);
    }

    QStringList ProcessorNamesOfCabinets(QelSystemLoudSpeakerArray *record) const
    {
        QStringList names;
        for (QelSystemLoudSpeakerElement *cabinet : record->getLsSystemelement())
            names << cabinet->getProcessorName();
        return names;
    }
};
