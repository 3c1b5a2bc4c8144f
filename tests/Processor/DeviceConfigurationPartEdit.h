// Test helpers for reading the processor part: processors and snapshots put
// into a project as the reader finds them, and a part on disk edited as a
// document. Header only, for the reader's tests.
#pragma once

#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelProcessorSettingsInit.h"
#include "Processor/QelProcessorSnapShot.h"
#include "Project/QelProject.h"

#include <QDomDocument>
#include <QFile>
#include <QString>

namespace DeviceConfigurationPartEdit {

// A processor of the type, put into the project as its reader finds one.
inline QelDeviceConfigurationSettings *Add(QelProject &project, const QString &type, const QString &name)
{
    auto *c = QelProcessorSettingsInit::CreateDeviceObject(type, name);
    project.processors.insert(name, c);
    project.processorNames.append(name);
    return c;
}

// A snapshot of from's values, appended to owner's library.
inline void AddSnapshot(QelDeviceConfigurationSettings *owner, const QelDeviceConfigurationSettings *from, int id,
                        const QString &name)
{
    auto *copy = QelProcessorSettingsInit::CreateDeviceObject(from->getDeviceType(), from->getDeviceName());
    copy->copyFrom(from);
    auto *snapshot = new QelProcessorSnapShot(copy);
    snapshot->setId(id);
    snapshot->setName(name);
    snapshot->setDescription("about " + name);
    auto library = owner->getSnapShotLibrary();
    library.push_back(snapshot);
    owner->setSnapShotLibrary(library);
}

// A part on disk, edited as a document.
class Part
{
public:
    explicit Part(const QString &path) : path(path) {}

    bool Load()
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && doc.setContent(&file);
    }
    bool Store() const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(doc.toByteArray(4)) >= 0;
    }
    QDomElement Element(const QString &tag, int index) const { return doc.elementsByTagName(tag).item(index).toElement(); }
    static void Set(QDomElement parent, const QString &name, const QString &text)
    {
        QDomElement e = parent.firstChildElement(name);
        if (e.isNull()) {
            e = parent.ownerDocument().createElement(name);
            parent.appendChild(e);
        }
        while (e.hasChildNodes())
            e.removeChild(e.firstChild());
        e.appendChild(parent.ownerDocument().createTextNode(text));
    }
    static void Remove(QDomElement parent, const QString &name)
    {
        for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = parent.firstChildElement(name))
            parent.removeChild(e);
    }

    QDomDocument doc;

private:
    QString path;
};

} // namespace DeviceConfigurationPartEdit
