// Test helper for the older-project reader's loudspeaker sections: scenario
// documents written element by element, a project to read them into (the
// default layer current, a second layer "Stage", every message answered and
// recorded), and a system's build held against the build of the add
// operation from arguments worked out by hand (same cabinets, a copy of the
// record filed first, as the reader files it).
#pragma once

#include "Import/QelKeldXTParser.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Project/LoudspeakerPartFields.h"
#include "tests/Project/SystemSnapshot.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using OlderDocFields = QList<QPair<QByteArray, QByteArray>>;

// <tag><name>value</name>...</tag>; a value that is a null array leaves its
// child out.
inline QByteArray OlderDocElement(const QByteArray &tag, const OlderDocFields &children)
{
    QByteArray out = "<" + tag + ">";
    for (const auto &child : children)
        if (!child.second.isNull())
            out += "<" + child.first + ">" + child.second + "</" + child.first + ">";
    return out + "</" + tag + ">";
}

inline QByteArray OlderDocument(const QByteArray &sections)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ns2:scenario xmlns:ns2=\"urn:older\">" + sections +
           "</ns2:scenario>\n";
}

// The processors at the given addresses, created in that order ("Addr "
// and the address plus 10), each output j labelled "<address>:<j>".
inline QByteArray OlderDocProcessors(const QList<int> &addresses, int labels = 6)
{
    QByteArray out = "<deviceConfiguration><snapShot>";
    for (int address : addresses) {
        out += "<processorConfiguration><processorAddressIndex>" + QByteArray::number(address) +
               "</processorAddressIndex><processorType>cirrox</processorType><processorChannels>";
        for (int j = 0; j < labels; ++j)
            out += "<processorChannel><name>" + QByteArray::number(address) + ":" + QByteArray::number(j) +
                   "</name></processorChannel>";
        out += "</processorChannels></processorConfiguration>";
    }
    return out + "</snapShot></deviceConfiguration>";
}

inline QByteArray OlderDocUtf8(const QString &text)
{
    return text.toUtf8();
}

// A copy of a record with copies of its anchors and cabinets, of the same kind.
inline QelSystemLoudSpeakerArray *OlderDocCloneRecord(const QelSystemLoudSpeakerArray *r)
{
    auto *anchor = new QelSystemLoudSpeakerAnchor(*r->getAnchor());
    QList<QelSystemLoudSpeakerElement *> cabinets;
    for (const QelSystemLoudSpeakerElement *e : r->getLsSystemelement())
        cabinets << new QelSystemLoudSpeakerElement(e->getModel(), e->getSplayAngle(), e->getIsCenterLine(),
                                                    e->getProcessorName(), e->getOutputChannel());
    const QMap<QString, int> counts = r->getCountModel();
    if (auto *s = dynamic_cast<const QelIndividualLoudSpeakerArray *>(r))
        return new QelIndividualLoudSpeakerArray(anchor, new QelIndividualLoudSpeakerAnchor(*s->getIndividualAnchor()),
                                                 cabinets, counts);
    if (auto *k = dynamic_cast<const QelKolLoudSpeakerArray *>(r))
        return new QelKolLoudSpeakerArray(anchor, new QelKolLoudSpeakerAnchor(*k->getKolAnchor()), cabinets, counts);
    if (auto *f = dynamic_cast<const QelFlownLoudSpeakerArray *>(r))
        return new QelFlownLoudSpeakerArray(anchor, new QelFlownLoudSpeakerAnchor(*f->getFlownAnchor()), cabinets,
                                            counts);
    if (auto *g = dynamic_cast<const QelGroundLoudSpeakerArray *>(r))
        return new QelGroundLoudSpeakerArray(anchor, new QelGroundLoudSpeakerAnchor(*g->getGroundAnchor()), cabinets,
                                             counts);
    if (auto *p = dynamic_cast<const QelPointSourceLoudSpeakerArray *>(r))
        return new QelPointSourceLoudSpeakerArray(
            anchor, new QelPointSourceLoudSpeakerAnchor(*p->getPointSourceAnchor()), cabinets, counts);
    if (auto *n = dynamic_cast<const QelNPointSourceLoudSpeakerArray *>(r))
        return new QelNPointSourceLoudSpeakerArray(
            anchor, new QelNPointSourceLoudSpeakerAnchor(*n->getNPointSourceAnchor()), cabinets, counts);
    if (auto *g = dynamic_cast<const QelGradientLoudSpeakerArray *>(r)) {
        auto *copy = new QelGradientLoudSpeakerArray(
            anchor, new QelGradientLoudSpeakerAnchor(*g->getGradientAnchor()), cabinets, counts);
        copy->setQuantity(g->getQuantity());
        copy->setRearIsCenterLine(g->getRearIsCenterLine());
        copy->setRearOutputChannel(g->getRearOutputChannel());
        copy->setRearProcessorName(g->getRearProcessorName());
        return copy;
    }
    return new QelSystemLoudSpeakerArray(anchor, cabinets, counts);
}

struct OlderProjectFixture
{
    std::unique_ptr<InsertionFixture> f;
    QTemporaryDir dir;

    QelProject *P() const { return f->project; }
    QelLayer *Layer(const char *name) const { return P()->layerManager->GetLayerWithName(name); }
    QelSystemObject *Object(const QString &name) const
    {
        return QelSystemObject::FromObject(P()->loudspeakerObjects.value(name, nullptr));
    }

    // A new project as the main window makes it, with a second layer; the
    // default layer is current.
    void NewProject()
    {
        f.reset();
        f.reset(new InsertionFixture);
        if (!Layer("Layer 0"))
            NewNamedLayer(P()->layerManager, "Layer 0");
        NewNamedLayer(P()->layerManager, "Stage");
        P()->layerManager->SetCurrentLayer(Layer("Layer 0"));
    }

    // leftOut (when given) gets what the read says of the systems it left out.
    bool Read(const QByteArray &bytes, bool horizontal = true, QStringList *leftOut = nullptr)
    {
        P()->setIsPlaneView(horizontal);
        const QString path = dir.filePath(QStringLiteral("scenario.xml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return false;
        file.close();
        QelKeldXTParser parser;
        const bool read = parser.ReadXMLData(*P(), path);
        if (leftOut)
            *leftOut = parser.leftOut.Texts();
        return read;
    }

    // The record's fields with the layers' identities by name.
    QString Fields(const QelSystemLoudSpeakerArray *record) const
    {
        if (!record)
            return QStringLiteral("(no record)");
        QString text = recordFields(const_cast<QelSystemLoudSpeakerArray *>(record));
        for (const char *name : {"Layer 0", "Stage"})
            if (QelLayer *layer = Layer(name))
                text.replace(layer->GetGUID(), QLatin1String(name));
        return text;
    }

    struct Built
    {
        SystemSnapshot shape;
        QStringList fields;
    };
    Built Take(const QString &name) const
    {
        QelSystemObject *o = Object(name);
        return {TakeSnapshot(o), objectFields(P(), o)};
    }

    // The read system against the one build(project) makes in a new project
    // whose map (chosen by file) holds a copy of the read record. Leaves the
    // new project behind.
    QString DifferenceFromBuild(const QString &name,
                                const std::function<void(QelProject &, QelSystemLoudSpeakerArray *)> &file,
                                const std::function<bool(QelProject &)> &build)
    {
        QelSystemObject *read = Object(name);
        if (!read || !read->GetLsArray())
            return QStringLiteral("nothing read under ") + name;
        const Built fromDocument = Take(name);
        QelSystemLoudSpeakerArray *copy = OlderDocCloneRecord(read->GetLsArray());
        NewProject();
        file(*P(), copy);
        if (!build(*P()))
            return QStringLiteral("the add operation refused ") + name;
        QelSystemObject *built = Object(name);
        if (!built)
            return QStringLiteral("the add operation built no object");
        // Built as the reader builds, without adding it to its layer: the
        // layer takes it, as the reader's last step does.
        if (QelLayer *layer = built->GetLayer())
            layer->InsertObject(built);
        const QString shape = SnapshotDifference(fromDocument.shape, TakeSnapshot(built), 1e-9);
        if (!shape.isEmpty())
            return shape;
        const QStringList fields = objectFields(P(), built);
        if (fields != fromDocument.fields)
            return QStringLiteral("read: ") + fromDocument.fields.join(QLatin1String("; ")) +
                   QStringLiteral("\nbuilt: ") + fields.join(QLatin1String("; "));
        return QString();
    }
};
