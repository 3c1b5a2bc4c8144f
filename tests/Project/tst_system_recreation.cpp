// Re-creating loudspeaker systems and microphones from their property
// records, as undo and redo do: a system of every kind is inserted by its
// builder, recorded, deleted and brought back; its inventory record is held
// against the one before deletion field by field (every field of every
// record class, guarded by the classes' sizes so that a field added later
// fails here until it is compared), and the object keeps its identity, name
// and layer and is registered and announced like an inserted one. Failures
// (missing layer, nothing built, refused by a locked layer) leave the project
// as it was.
#include "tests/Project/InsertionFixture.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/SystemBuilds.h"

#include "Project/QelProjectSettings.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelRiggingData.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelObjectProperties.h"

#include <QTest>

#include <memory>
#include <typeinfo>

// Reaches the project's private re-creation for the tests.
class QelProjectTestAccess
{
public:
    // Gives back null when nothing could be built. With fromFile false the new object is also
    // entered in the project's maps and announced through the hub; with true it is only built and
    // placed on its layer.
    static QelObject *Recreate(QelProject *project, const QelObjectProperties &record, bool fromFile)
    {
        return project->CreateSystemObjectFromProperties(record, fromFile);
    }
    // Meant for an object that Recreate returned with fromFile false: it undoes both the
    // registrations and the place on the layer. The object must not be used afterwards.
    static void Discard(QelProject *project, QelObject *object) { project->DiscardRecreatedSystemObject(object); }
};

namespace {

// Numbers, flags and enum values all pass through here as double, so true prints as 1 and false as
// 0. Seventeen significant digits are enough to tell any two different doubles apart, so equal
// text means equal values: 1.5 prints as 1.5, while 0.1 prints as 0.10000000000000001.
QString NumSystemRecreation(double v)
{
    return QString::number(v, 'g', 17);
}

// Writes each point as x,y with a space between points, so the two sample centres of gravity
// become "10,-20 11,-21". An empty list gives empty text, which still differs from a list holding
// one zero point, "0,0".
QString PointsSystemRecreation(const QList<QVector2D> &points)
{
    QStringList texts;
    for (const QVector2D &p : points)
        texts << NumSystemRecreation(p.x()) + QLatin1Char(',') + NumSystemRecreation(p.y());
    return texts.join(QLatin1Char(' '));
}

// Works for any element type that converts to double. A list of flags such as {true, false}
// becomes "1 0", so order and length are compared along with the values.
template <typename T>
QString Values(const QList<T> &values)
{
    QStringList texts;
    for (const T &v : values)
        texts << NumSystemRecreation(double(v));
    return texts.join(QLatin1Char(' '));
}

// Every field of each record class, read through its getters, one line per
// field. The sizes below are those of the classes with exactly these fields
// (Debian x86-64): a class that grows fails the size check until its new
// field is read here and carried by the re-creation.
QStringList RigLines(const QelRiggingData &d)
{
    // Four single numbers and eighteen lists make 22 lines, the same four and eighteen that the
    // size check for this class adds up. A new field needs a line here, a value in SampleRigging
    // and a new size there.
    return {QStringLiteral("totalWeight=") + NumSystemRecreation(d.totalWeight),
            QStringLiteral("arraySpan=") + NumSystemRecreation(d.arraySpan),
            QStringLiteral("arrayDepth=") + NumSystemRecreation(d.arrayDepth),
            QStringLiteral("arrayWidth=") + NumSystemRecreation(d.arrayWidth),
            QStringLiteral("individualModelWeight=") + Values(d.individualModelWeight),
            QStringLiteral("elementFrontTensionCapacity=") + Values(d.elementFrontTensionCapacity),
            QStringLiteral("elementFrontCompressionCapacity=") + Values(d.elementFrontCompressionCapacity),
            QStringLiteral("elementRearTensionCapacity=") + Values(d.elementRearTensionCapacity),
            QStringLiteral("elementRearCompressionCapacity=") + Values(d.elementRearCompressionCapacity),
            QStringLiteral("elementTotalShearCapacity=") + Values(d.elementTotalShearCapacity),
            QStringLiteral("elementCoG=") + PointsSystemRecreation(d.elementCoG),
            QStringLiteral("topFrontConnection=") + PointsSystemRecreation(d.topFrontConnection),
            QStringLiteral("topRearConnection=") + PointsSystemRecreation(d.topRearConnection),
            QStringLiteral("bottomFrontConnection=") + PointsSystemRecreation(d.bottomFrontConnection),
            QStringLiteral("bottomRearConnection=") + PointsSystemRecreation(d.bottomRearConnection),
            QStringLiteral("elementIsFacingLeft=") + Values(d.elementIsFacingLeft),
            QStringLiteral("elementAngleOverall=") + Values(d.elementAngleOverall),
            QStringLiteral("spareFlags=") + Values(d.spareFlags),
            QStringLiteral("sparePoints=") + PointsSystemRecreation(d.sparePoints),
            QStringLiteral("elementLinksExtendFromTop=") + Values(d.elementLinksExtendFromTop),
            QStringLiteral("elementFOS=") + PointsSystemRecreation(d.elementFOS),
            QStringLiteral("elementFOSOverall=") + PointsSystemRecreation(d.elementFOSOverall)};
}

// An anchor gives 17 lines of its own and the 22 rigging lines, 39 in all. The prefixes add up
// along the way: the total weight ends as "anchor.rig.totalWeight=123.5" once RecordLines has
// added its part, so a mismatch names the exact field.
QStringList AnchorLines(const QelSystemLoudSpeakerAnchor *a)
{
    // A missing anchor becomes a single line instead of a crash, so a record that lost its anchor
    // shows up as a difference in the number of lines.
    if (!a)
        return {QStringLiteral("anchor=none")};
    QStringList lines{QStringLiteral("name=") + a->getName(),
                      QStringLiteral("type=") + a->getType(),
                      QStringLiteral("x=") + NumSystemRecreation(a->getX()),
                      QStringLiteral("y=") + NumSystemRecreation(a->getY()),
                      QStringLiteral("z=") + NumSystemRecreation(a->getZ()),
                      QStringLiteral("tilt=") + NumSystemRecreation(a->getTiltAngle()),
                      QStringLiteral("toe=") + NumSystemRecreation(a->getToeAngle()),
                      QStringLiteral("roll=") + NumSystemRecreation(a->getRollAngle()),
                      QStringLiteral("centreLine=") + NumSystemRecreation(a->getIsCenterLine()),
                      QStringLiteral("soloed=") + NumSystemRecreation(a->getIsSoloed()),
                      QStringLiteral("factorOfSafety=") + NumSystemRecreation(a->getFactorofSafety()),
                      QStringLiteral("pickUpPoint=") + NumSystemRecreation(a->getPickUpPoint()),
                      QStringLiteral("ec100=") + NumSystemRecreation(a->getecTotal_100()),
                      QStringLiteral("ec115=") + NumSystemRecreation(a->getEcTotal_115()),
                      QStringLiteral("ec230=") + NumSystemRecreation(a->getEcTotal_230()),
                      QStringLiteral("anchorPoint=") + NumSystemRecreation(a->getAnchorPoint()),
                      QStringLiteral("speakerIndex=") + NumSystemRecreation(a->getSpeakerIndex())};
    for (const QString &line : RigLines(a->getRigData()))
        lines << QStringLiteral("rig.") + line;
    return lines;
}

// The splay angle is text in the record and is compared as text, so "5" and "5.0" would count as
// different. Nothing is parsed or rounded here.
QStringList CabinetLines(const QelSystemLoudSpeakerElement *e)
{
    return {QStringLiteral("model=") + e->getModel(), QStringLiteral("splay=") + e->getSplayAngle(),
            QStringLiteral("centreLine=") + NumSystemRecreation(e->getIsCenterLine()),
            QStringLiteral("processor=") + e->getProcessorName(), QStringLiteral("output=") + e->getOutputChannel()};
}

// Adds the fields that only one kind of record has. The casts are tried in turn and the first that
// fits returns, so a record gives the lines of one kind only. The typed anchor is read directly,
// so a record passed here must already have the one that belongs to its class.
QStringList TypedLines(QelSystemLoudSpeakerArray *record)
{
    if (auto *r = dynamic_cast<QelFlownLoudSpeakerArray *>(record)) {
        const auto *t = r->getFlownAnchor();
        return {QStringLiteral("flown.isFront=") + NumSystemRecreation(t->getIsFront()),
                QStringLiteral("flown.bottomBoxAngle=") + NumSystemRecreation(t->getBottomBoxAngle()),
                QStringLiteral("flown.layer=") + t->getCurrLayerGUID()};
    }
    if (auto *r = dynamic_cast<QelGroundLoudSpeakerArray *>(record)) {
        const auto *t = r->getGroundAnchor();
        return {QStringLiteral("ground.isFront=") + NumSystemRecreation(t->getIsFront()),
                QStringLiteral("ground.topBoxAngle=") + NumSystemRecreation(t->getTopBoxAngle()),
                QStringLiteral("ground.layer=") + t->getCurrLayerGUID()};
    }
    if (auto *r = dynamic_cast<QelPointSourceLoudSpeakerArray *>(record)) {
        const auto *t = r->getPointSourceAnchor();
        return {QStringLiteral("ps.isFront=") + NumSystemRecreation(t->getIsFront()),
                QStringLiteral("ps.topSplayAngle=") + NumSystemRecreation(t->getTopSplayAngle()),
                QStringLiteral("ps.layer=") + t->getCurrLayerGUID(),
                QStringLiteral("ps.referenceLs=") + t->getReferenceLs()};
    }
    if (auto *r = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(record)) {
        const auto *t = r->getNPointSourceAnchor();
        return {QStringLiteral("nps.isFront=") + NumSystemRecreation(t->getIsFront()),
                QStringLiteral("nps.topSplayAngle=") + NumSystemRecreation(t->getTopSplayAngle()),
                QStringLiteral("nps.layer=") + t->getCurrLayerGUID(),
                QStringLiteral("nps.referenceLs=") + t->getReferenceLs()};
    }
    if (auto *r = dynamic_cast<QelKolLoudSpeakerArray *>(record))
        return {QStringLiteral("kol.inverted=") + NumSystemRecreation(r->getKolAnchor()->getIsInverted()),
                QStringLiteral("kol.layer=") + r->getKolAnchor()->getCurrLayerGUID()};
    if (auto *r = dynamic_cast<QelIndividualLoudSpeakerArray *>(record))
        return {QStringLiteral("single.inverted=") + NumSystemRecreation(r->getIndividualAnchor()->getIsInverted()),
                QStringLiteral("single.layer=") + r->getIndividualAnchor()->getCurrLayerGUID()};
    // This kind keeps part of its settings in the record itself, not in its anchor: the quantity
    // and everything about the rear cabinet. Both places have to be read for a full comparison.
    if (auto *r = dynamic_cast<QelGradientLoudSpeakerArray *>(record)) {
        const auto *t = r->getGradientAnchor();
        return {QStringLiteral("gradient.isFront=") + NumSystemRecreation(t->getIsFront()),
                QStringLiteral("gradient.isNormal=") + NumSystemRecreation(t->getIsNormal()),
                QStringLiteral("gradient.layer=") + t->getCurrLayerGUID(),
                QStringLiteral("gradient.quantity=") + r->getQuantity(),
                QStringLiteral("gradient.rearProcessor=") + r->getRearProcessorName(),
                QStringLiteral("gradient.rearOutput=") + r->getRearOutputChannel(),
                QStringLiteral("gradient.rearCentreLine=") + NumSystemRecreation(r->getRearIsCenterLine()),
                QStringLiteral("gradient.steered=") + NumSystemRecreation(r->getSteered())};
    }
    // Reached when the record is none of the seven kinds above. The line keeps such a record
    // visibly different from every typed one.
    return {QStringLiteral("typed=none")};
}

// Flattens a record and all it holds into named lines, so that two records can be compared after
// the first is gone. Everything is copied into text; no pointer into the record is kept. The
// record must not be null, because its class is asked for first.
QStringList RecordLines(QelSystemLoudSpeakerArray *record)
{
    // The class name comes from the object's real type, not from the pointer's, so a system
    // brought back with a record of the wrong kind fails on the very first line. The linked line
    // only says whether a model object is set: the object itself is a new one after re-creation,
    // and the tests compare that pointer separately.
    QStringList lines{QStringLiteral("class=") + QString::fromLatin1(typeid(*record).name()),
                      QStringLiteral("inventoryType=") + NumSystemRecreation(record->GetInventoryType()),
                      QStringLiteral("ownsAnchor=") + NumSystemRecreation(record->getOwnsAnchor()),
                      QStringLiteral("ownsCabinets=") + NumSystemRecreation(record->getOwnsCabinets()),
                      QStringLiteral("linked=") + NumSystemRecreation(record->GetModelObject() != nullptr)};
    for (const QString &line : AnchorLines(record->getAnchor()))
        lines << QStringLiteral("anchor.") + line;
    lines << TypedLines(record);
    const QList<QelSystemLoudSpeakerElement *> cabinets = record->getLsSystemelement();
    // The position is part of each line's name, as in "cabinet0.model=", so swapped cabinets are
    // noticed as well as lost ones. The number is filled in before the cabinet's text is appended,
    // which keeps a percent sign in that text from being taken for a placeholder.
    for (int i = 0; i < cabinets.size(); ++i)
        for (const QString &line : CabinetLines(cabinets[i]))
            lines << QStringLiteral("cabinet%1.").arg(i) + line;
    // A QMap is walked in key order, so the order in which models were counted does not matter.
    // Entries with a count of 0 are written too, and FillRecord adds one to make sure they are
    // carried.
    const QMap<QString, int> counts = record->getCountModel();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        lines << QStringLiteral("count.") + it.key() + QLatin1Char('=') + NumSystemRecreation(it.value());
    return lines;
}

// Leaves out the link to the system object, which is a different object after re-creation and is
// checked by the test itself. Of the member list only the size is compared.
QStringList MicrophoneLines(const QelMicrophone *m)
{
    return {QStringLiteral("x=") + NumSystemRecreation(m->x),
            QStringLiteral("y=") + NumSystemRecreation(m->y),
            QStringLiteral("z=") + NumSystemRecreation(m->z),
            QStringLiteral("name=") + m->name,
            QStringLiteral("layerIndex=") + NumSystemRecreation(m->layerIndex),
            QStringLiteral("layerGuid=") + m->layerGuid,
            QStringLiteral("inventoryType=") + NumSystemRecreation(m->GetInventoryType()),
            QStringLiteral("belongsToKMic=") + NumSystemRecreation(m->belongsToKMic),
            QStringLiteral("isKMic=") + NumSystemRecreation(m->isKMic),
            QStringLiteral("kMicMembers=") + NumSystemRecreation(m->kMicMembers.size())};
}

// Rigging results with every list filled, the factor-of-safety verdicts included.
QelRiggingData SampleRigging()
{
    // No two lists hold the same values, so a copy that swaps two fields, such as front and rear
    // capacities, fails the comparison just like one that drops a field. The fractions are all
    // halves or quarters, which float and double both hold exactly, so storage in either cannot
    // change the printed text.
    QelRiggingData d;
    d.totalWeight = 123.5;
    d.arraySpan = 2.5;
    d.arrayDepth = 0.75;
    d.arrayWidth = 1.25;
    d.individualModelWeight = {40.0, 41.5};
    d.elementFrontTensionCapacity = {1000.0, 1100.0};
    d.elementFrontCompressionCapacity = {900.0, 950.0};
    d.elementRearTensionCapacity = {800.0, 850.0};
    d.elementRearCompressionCapacity = {700.0, 750.0};
    d.elementTotalShearCapacity = {600.0, 650.0};
    d.elementCoG = {QVector2D(10, -20), QVector2D(11, -21)};
    d.topFrontConnection = {QVector2D(1, 2)};
    d.topRearConnection = {QVector2D(3, 4)};
    d.bottomFrontConnection = {QVector2D(5, 6)};
    d.bottomRearConnection = {QVector2D(7, 8)};
    d.elementIsFacingLeft = {true, false};
    d.elementAngleOverall = {-2.0, -5.0};
    d.spareFlags = {true};
    d.sparePoints = {QVector2D(9, 10)};
    d.elementLinksExtendFromTop = {false, true};
    d.elementFOS = {QVector2D(9.0, 8.0), QVector2D(7.0, 6.0)};
    d.elementFOSOverall = {QVector2D(5.5, 4.5), QVector2D(3.5, 2.5)};
    return d;
}

// Sets every field of a live record away from what a new record would hold.
void FillRecord(QelSystemLoudSpeakerArray *record, SystemKind kind, const QString &layerGuid)
{
    // Works on the live record, through the anchor and cabinet pointers it holds, so the record
    // must already have been built. Position, angles, cabinet models and the isFront flags are
    // left as the builder set them.
    QelSystemLoudSpeakerAnchor *a = record->getAnchor();
    a->setIsSoloed(true);
    a->setFactorofSafety(QEL_FOS_STANDARD_7_1);
    a->setPickUpPoint(QEL_PICKUP_POINTS_3);
    a->setecTotal_100(1.5);
    a->setEcTotal_115(2.25);
    a->setEcTotal_230(3.125);
    a->setRigData(SampleRigging());
    // The reference cabinet of the fans (the one the builder turned them about).
    a->setSpeakerIndex(kind == SystemKind::PointSource ? 1 : kind == SystemKind::NPointSource ? 0 : 5);
    // The list holds pointers, so the setters below change the record's own cabinets even though
    // the list is a local variable.
    const QList<QelSystemLoudSpeakerElement *> cabinets = record->getLsSystemelement();
    for (int i = 0; i < cabinets.size(); ++i) {
        // Processors count from 0 and outputs from 1: the first cabinet gets "Amp 0" and "Out 1",
        // the second "Amp 1" and "Out 2". Each cabinet thus has its own pair, and a mix-up between
        // cabinets is seen.
        cabinets[i]->setProcessorName(QStringLiteral("Amp %1").arg(i));
        cabinets[i]->setOutputChannel(QStringLiteral("Out %1").arg(i + 1));
    }
    // The map is a local copy, so it has to be handed back with setCountModel to take effect. No
    // cabinet has the added model, so its entry survives only if the counts are carried as stored;
    // counting the cabinets again would lose it.
    QMap<QString, int> counts = record->getCountModel();
    counts.insert(QStringLiteral("Unused model"), 0);
    record->setCountModel(counts);
    // Only the cast matching the record's class succeeds, so one of these blocks runs for a
    // record. Each also writes the layer's GUID, which the typed anchors hold separately from the
    // object's own layer.
    if (auto *r = dynamic_cast<QelFlownLoudSpeakerArray *>(record)) {
        r->getFlownAnchor()->setBottomBoxAngle(-7.5);
        r->getFlownAnchor()->setCurrLayerGUID(layerGuid);
    }
    if (auto *r = dynamic_cast<QelGroundLoudSpeakerArray *>(record)) {
        r->getGroundAnchor()->setTopBoxAngle(4.25);
        r->getGroundAnchor()->setCurrLayerGUID(layerGuid);
    }
    if (auto *r = dynamic_cast<QelPointSourceLoudSpeakerArray *>(record)) {
        r->getPointSourceAnchor()->setTopSplayAngle(12.0);
        r->getPointSourceAnchor()->setReferenceLs(QStringLiteral("Cabinet 2"));
        r->getPointSourceAnchor()->setCurrLayerGUID(layerGuid);
    }
    if (auto *r = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(record)) {
        r->getNPointSourceAnchor()->setTopSplayAngle(-3.0);
        r->getNPointSourceAnchor()->setReferenceLs(QStringLiteral("Cabinet 2"));
        r->getNPointSourceAnchor()->setCurrLayerGUID(layerGuid);
    }
    if (auto *r = dynamic_cast<QelKolLoudSpeakerArray *>(record)) {
        r->getKolAnchor()->setIsInverted(true);
        r->getKolAnchor()->setCurrLayerGUID(layerGuid);
    }
    if (auto *r = dynamic_cast<QelIndividualLoudSpeakerArray *>(record)) {
        r->getIndividualAnchor()->setIsInverted(true);
        r->getIndividualAnchor()->setCurrLayerGUID(layerGuid);
    }
    // Sets the fields of the rear cabinet to values of their own: "Amp B" and "Out 3" match no
    // name that the loop above hands to a cabinet of a one- or two-cabinet system, so front and
    // rear settings cannot be confused there.
    if (auto *r = dynamic_cast<QelGradientLoudSpeakerArray *>(record)) {
        r->getGradientAnchor()->setIsNormal(false);
        r->getGradientAnchor()->setCurrLayerGUID(layerGuid);
        r->setQuantity(QStringLiteral("Quantity 2"));
        r->setRearProcessorName(QStringLiteral("Amp B"));
        r->setRearOutputChannel(QStringLiteral("Out 3"));
        r->setRearIsCenterLine(true);
        r->setSteered(true);
    }
}

// What the re-creation told the user interface through the hub, one line per
// signal, while the listener lives.
class HubHeard
{
public:
    // The functions are connected without a receiver object, so they run directly inside the emit
    // and the lines stand in the order in which the signals were sent. Qt cannot end such
    // connections when this listener goes away, so each one is kept for the destructor.
    HubHeard()
    {
        QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
        connections << QObject::connect(hub, &QelObjectPropertiesMapper::LSInserted,
                                        [this](QString name, QString type, bool visible, QEL_INVENTORY_TYPE kind) {
                                            // Name and type are filled in together; each later arg
                                            // takes the lowest placeholder still left, so visible
                                            // goes to %3 as 1 or 0 and the kind to %4 as a number.
                                            // The expected texts in the tests rely on this form.
                                            lines << QStringLiteral("LSInserted(%1,%2,%3,%4)")
                                                         .arg(name, type)
                                                         .arg(visible)
                                                         .arg(int(kind));
                                        });
        connections << QObject::connect(hub, &QelObjectPropertiesMapper::micInserted,
                                        [this](QString name, bool visible, QEL_INVENTORY_TYPE kind) {
                                            lines << QStringLiteral("micInserted(%1,%2,%3)")
                                                         .arg(name)
                                                         .arg(visible)
                                                         .arg(int(kind));
                                        });
        connections << QObject::connect(hub, &QelObjectPropertiesMapper::insertKOLProcessor,
                                        [this](QString type, QString name) {
                                            lines << QStringLiteral("insertKOLProcessor(%1,%2)").arg(type, name);
                                        });
    }
    // The connected functions write to this listener's lines, so they must be cut off before it
    // dies. Otherwise the next signal from the shared hub, which outlives a single test, would
    // write to freed memory.
    ~HubHeard()
    {
        for (const QMetaObject::Connection &c : connections)
            QObject::disconnect(c);
    }
    // A copy would hold the same connections while the functions still wrote to the first
    // listener, and whichever died first would disconnect both.
    HubHeard(const HubHeard &) = delete;
    HubHeard &operator=(const HubHeard &) = delete;

    // Read by the tests as a whole list, so an extra, repeated or misplaced signal fails as surely
    // as a missing one.
    QStringList lines;

private:
    QList<QMetaObject::Connection> connections;
};

} // namespace

// A typical test inserts a system, fills and records it, deletes it, and then calls Recreate with
// the record. Every data row gets a new project, while the models are loaded once and shared by
// all rows.
class TestSystemRecreation : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    // Owns the undo records handed out by Record. Tests may change a record's fields to provoke a
    // failure but must not delete the record itself.
    QList<QelObjectProperties *> taken;
    SystemModels models;

    // Looks the layer up by name at every call, so it follows the project that init has just made
    // and no layer pointer outlives it.
    QelLayer *Open() const { return f->project->layerManager->GetLayerWithName("Open"); }

    // Inserts a system of the kind as its insert page does: its record filed
    // under its name, then its builder.
    QelSystemObject *Insert(SystemKind kind, const QString &name, QelSystemLoudSpeakerArray **filed = nullptr)
    {
        // When filed is given it receives the live inventory record, which InsertRecordDelete
        // needs in order to fill it before the object is recorded.
        return InsertSystem(f->project, models, kind, name, "Open", filed);
    }

    // Deletes a system object as the main window does: its names out of the
    // maps first, then the object with the records it owns.
    bool Delete(QelSystemObject *object)
    {
        // Name and kind are read from the object here, while it still exists. A microphone is
        // passed as QEL_SPEAKER_MICROPHONE instead of by its own speaker type.
        f->project->ClearSystemObjectData(object->GetName(),
                                          object->IsLoudspeaker() ? object->getSpeakerType() : QEL_SPEAKER_MICROPHONE,
                                          object->getIsKOL());
        return f->project->DeleteObject(object, false);
    }

    // The undo record of the object, as a deletion takes it; kept until cleanup.
    QelObjectProperties *Record(QelObject *object)
    {
        // Asks the undo machinery for the records of one object and expects one back. Any other
        // number counts as a failure: what was returned is freed and the caller gets null, which
        // the tests check before going on.
        QelObjectOperands records;
        f->project->getActionExe()->UpdateInHistory(object, records, false);
        if (records.size() != 1) {
            qDeleteAll(records);
            return nullptr;
        }
        // From here on the list owns the record, so it is freed by cleanup even when the test
        // stops at a failed check.
        taken << records.first();
        return records.first();
    }

    // An inserted system of the kind with every record field set, recorded
    // and deleted; the lines of its record before the deletion.
    QelObjectProperties *InsertRecordDelete(SystemKind kind, const QString &name, QStringList *lines = nullptr)
    {
        // The order of steps matters. The record is filled first, so that the undo record is taken
        // from the filled state; its lines are read next; and the system is deleted last, since
        // its inventory record goes with it. Null means that one of the steps failed.
        QelSystemLoudSpeakerArray *live = nullptr;
        QelSystemObject *object = Insert(kind, name, &live);
        if (!object)
            return nullptr;
        FillRecord(live, kind, Open()->GetGUID());
        if (lines)
            *lines = RecordLines(live);
        QelObjectProperties *record = Record(object);
        // If only the deletion fails, the undo record is not lost: Record has already put it on
        // the list that cleanup frees.
        if (!record || !Delete(object))
            return nullptr;
        return record;
    }

private slots:
    // Runs once before all tests. If the models cannot be loaded, Qt Test skips every test, so the
    // others need not check for them.
    void initTestCase() { QVERIFY(models.Load()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void init()
    {
        // The second layer gives the layer checks something to tell apart: an object brought back
        // on the wrong layer would not be found on "Open".
        f.reset(new InsertionFixture);
        NewNamedLayer(f->project->layerManager, "Open");
        NewNamedLayer(f->project->layerManager, "Other");
    }
    // Qt Test calls this after every row, also after a failed one. The project goes first and the
    // undo records after it, so a record is still there while the objects built from it are being
    // destroyed.
    void cleanup()
    {
        f.reset();
        qDeleteAll(taken);
        taken.clear();
    }

    // The classes' sizes with the fields the comparison reads: a new field
    // changes a size and must be added to the lines above (and carried by
    // the re-creation) before this passes again.
    void recordClassesAreFullyCompared()
    {
        // 32 bytes are the four numbers at 8 bytes each and 18 * 8 the lists, each taking 8 bytes
        // in the class itself: 176 in all, matching the 22 lines of RigLines.
        QCOMPARE(sizeof(QelRiggingData), size_t(32 + 18 * 8));
        QCOMPARE(sizeof(QelSystemLoudSpeakerAnchor), size_t(296));
        QCOMPARE(sizeof(QelSystemLoudSpeakerElement), size_t(40));
        QCOMPARE(sizeof(QelSystemLoudSpeakerArray), size_t(56));
        QCOMPARE(sizeof(QelFlownLoudSpeakerAnchor), size_t(24));
        QCOMPARE(sizeof(QelGroundLoudSpeakerAnchor), size_t(24));
        QCOMPARE(sizeof(QelPointSourceLoudSpeakerAnchor), size_t(32));
        QCOMPARE(sizeof(QelNPointSourceLoudSpeakerAnchor), size_t(32));
        QCOMPARE(sizeof(QelKolLoudSpeakerAnchor), size_t(16));
        QCOMPARE(sizeof(QelIndividualLoudSpeakerAnchor), size_t(16));
        QCOMPARE(sizeof(QelGradientLoudSpeakerAnchor), size_t(16));
        // 64 is the base record's 56 bytes and 8 more, room for the pointer to the typed anchor.
        // The same holds for the other kinds of this size.
        QCOMPARE(sizeof(QelFlownLoudSpeakerArray), size_t(64));
        QCOMPARE(sizeof(QelGroundLoudSpeakerArray), size_t(64));
        QCOMPARE(sizeof(QelPointSourceLoudSpeakerArray), size_t(64));
        QCOMPARE(sizeof(QelNPointSourceLoudSpeakerArray), size_t(64));
        QCOMPARE(sizeof(QelKolLoudSpeakerArray), size_t(64));
        QCOMPARE(sizeof(QelIndividualLoudSpeakerArray), size_t(64));
        // Larger than the other kinds because the quantity and the rear cabinet's settings are
        // stored in the record itself; TypedLines reads them there.
        QCOMPARE(sizeof(QelGradientLoudSpeakerArray), size_t(104));
        QCOMPARE(sizeof(QelMicrophone), size_t(64));
    }

    // Undo of a deletion: the system comes back with its identity, name and
    // layer, a new inventory record equal field by field to the one before
    // the deletion, linked both ways, registered in the maps and announced
    // to the inventory as an inserted system is.
    void systemComesBack_data() { SystemKindRows(); }
    void systemComesBack()
    {
        // Runs once for each row of SystemKindRows, so a new kind of system is covered as soon as
        // it has a row and the helpers know it.
        QFETCH(SystemKind, kind);
        const QString name = QStringLiteral("Main");
        QStringList before;
        QelObjectProperties *record = InsertRecordDelete(kind, name, &before);
        QVERIFY(record);
        // Makes sure that the deletion emptied both maps. Without this, an entry left over from
        // the first insertion could pass for one made by the re-creation.
        QVERIFY(!f->project->loudspeakerObjects.contains(name));
        QVERIFY(!MapOf(f->project, kind).contains(name));
        const QString id = record->objectGUID;
        QVERIFY(!id.isEmpty());

        // Created only now, so that the signals of the first insertion and deletion are not among
        // the lines compared at the end.
        HubHeard heard;
        const int systemCount = f->project->systemObjectCount;
        QelObject *made = QelProjectTestAccess::Recreate(f->project, *record, false);
        QVERIFY(made);
        auto *object = dynamic_cast<QelSystemObject *>(made);
        QVERIFY(object);
        QCOMPARE(object->GetObjectGUID(), id);
        QCOMPARE(object->GetName(), name);
        QCOMPARE(object->GetLayer(), Open());
        QCOMPARE(Open()->GetObjectWithId(id), made);
        QCOMPARE(object->getSpeakerType(), SpeakerTypeOf(kind));
        QCOMPARE(object->getIsKOL(), kind == SystemKind::Column);
        // The counter moves only while a file is read.
        QCOMPARE(f->project->systemObjectCount, systemCount);

        // The object and its record point at each other, and the project's maps lead to both by
        // name. A size of 1 also rules out a second entry under another name.
        QelSystemLoudSpeakerArray *rebuilt = object->GetLsArray();
        QVERIFY(rebuilt);
        QCOMPARE(rebuilt->GetModelObject(), object);
        QCOMPARE(QelSystemObject::FromObject(f->project->loudspeakerObjects.value(name)), object);
        QCOMPARE(MapOf(f->project, kind).value(name), rebuilt);
        QCOMPARE(MapOf(f->project, kind).size(), 1);
        // Nothing shared with the stored copy the property record keeps.
        QelSystemLoudSpeakerArray *stored = nullptr;
        // The property record has one pointer for each kind of system. The loop picks the one that
        // is set, so the checks below need not know the kind.
        for (QelSystemLoudSpeakerArray *copy : QList<QelSystemLoudSpeakerArray *>{
                 record->flownArray, record->groundStackedArray, record->pointSourceArray, record->nPointSourceArray,
                 record->individualArray, record->kolArray, record->gradientArray})
            if (copy)
                stored = copy;
        // The object owns its record, and the undo record keeps its own copy for a later undo or
        // redo. An anchor or cabinet shared by the two would be changed or freed through one while
        // the other still used it.
        QVERIFY(stored && stored != rebuilt);
        QVERIFY(stored->getAnchor() != rebuilt->getAnchor());
        for (QelSystemLoudSpeakerElement *cabinet : rebuilt->getLsSystemelement())
            QVERIFY(!stored->getLsSystemelement().contains(cabinet));

        // The sizes are compared first so that the index stays within both lists. Comparing line
        // by line then reports the first field that differs by name.
        const QStringList after = RecordLines(rebuilt);
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(after[i], before[i]);

        // Only a column array asks for its processor, with its first model
        // and its name; every system is announced as an inserted one is.
        QStringList expected;
        // The request for the processor has to come before the announcement of the system, since
        // the two lines are compared in that order. The 1 in the announcement is the visible flag.
        if (kind == SystemKind::Column)
            expected << QStringLiteral("insertKOLProcessor(%1,%2)").arg(models.column, name);
        expected << QStringLiteral("LSInserted(%1,%2,1,%3)").arg(name, KindTypeText(kind)).arg(int(InventoryTypeOf(kind)));
        QCOMPARE(heard.lines, expected);
    }

    // While a file is read the object is built and placed but entered in no
    // map and announced to nobody: the project file's reader does that.
    void fileRoadRegistersNothing()
    {
        // The deletion has already taken the name out of the maps, so finding them empty at the
        // end shows that the re-creation entered nothing.
        QelObjectProperties *record = InsertRecordDelete(SystemKind::Flown, QStringLiteral("Read"));
        QVERIFY(record);
        HubHeard heard;
        auto *object = dynamic_cast<QelSystemObject *>(QelProjectTestAccess::Recreate(f->project, *record, true));
        QVERIFY(object);
        // The object is complete on this road as well: it stands on its layer under its old
        // identity and is linked with its record. Only the registrations and signals are left out.
        QCOMPARE(Open()->GetObjectWithId(record->objectGUID), object);
        QVERIFY(object->GetLsArray());
        QCOMPARE(object->GetLsArray()->GetModelObject(), object);
        QVERIFY(f->project->loudspeakerObjects.isEmpty());
        QVERIFY(f->project->flownArrays.isEmpty());
        QCOMPARE(heard.lines, QStringList());
    }

    // A microphone comes back at its place with a new record carrying its
    // name, position and layer; off the file road it is listed and announced
    // again, once.
    void microphoneComesBack_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("undo") << false;
        QTest::newRow("project file") << true;
    }
    void microphoneComesBack()
    {
        QFETCH(bool, fromFile);
        const QString name = QStringLiteral("Mic 1");
        // The microphone record is filed under its name before the object is inserted. The
        // insertion then uses this record and does not make another, which the check of
        // getMicrophone confirms.
        auto *live = new QelMicrophone(name, 2, Open()->GetGUID(), 1.5f, -2.0f, 1.25f);
        f->project->microphones.insert(name, live);
        f->project->microphoneNames << name;
        // The same place as in the record above. All three coordinates can be held exactly by
        // float and double, so they print alike before and after.
        const double at[3] = {1.5, -2.0, 1.25}, zero[3] = {0.0, 0.0, 0.0};
        QVERIFY(f->project->AddLoudSpeaker(at, zero, {QStringLiteral("Microphone")}, {0.0}, "Open", false, name,
                                           false, {false}, 0, 0, 0, {}, false, 0, QEL_SPEAKER_MICROPHONE));
        QelSystemObject *object = QelSystemObject::FromObject(f->project->microphoneObjects.value(name));
        QVERIFY(object);
        QCOMPARE(object->getMicrophone(), live);
        // Read now because the deletion below takes the microphone's record along with the object.
        QStringList before = MicrophoneLines(live);
        QelObjectProperties *record = Record(object);
        QVERIFY(record);
        QVERIFY(!record->isLoudspeaker);
        QVERIFY(Delete(object));
        QVERIFY(!f->project->microphones.contains(name));

        HubHeard heard;
        auto *made = dynamic_cast<QelSystemObject *>(QelProjectTestAccess::Recreate(f->project, *record, fromFile));
        QVERIFY(made);
        QCOMPARE(made->GetObjectGUID(), record->objectGUID);
        QCOMPARE(made->GetName(), name);
        QCOMPARE(made->GetLayer(), Open());
        QVERIFY(!made->IsLoudspeaker());
        QelMicrophone *rebuilt = made->getMicrophone();
        QVERIFY(rebuilt);
        QVERIFY(rebuilt != live);
        QCOMPARE(rebuilt->systemObject, made);
        // Re-creation passes the layer's own index where the insert page passed 2.
        before.replaceInStrings(QStringLiteral("layerIndex=2"),
                                QStringLiteral("layerIndex=") + QString::number(Open()->GetLayerIndex()));
        QCOMPARE(MicrophoneLines(rebuilt), before);
        // Both roads build the same object and record; they differ only in what the project and
        // the hub learn. On the file road the maps, the list of names and the signals must all
        // stay untouched.
        if (fromFile) {
            QVERIFY(!f->project->microphones.contains(name));
            QVERIFY(!f->project->microphoneNames.contains(name));
            QVERIFY(!f->project->microphoneObjects.contains(name));
            QCOMPARE(heard.lines, QStringList());
        } else {
            QCOMPARE(f->project->microphones.value(name), rebuilt);
            // The names are a plain list that would accept a second entry, so the count is checked
            // and not just the presence. In the line heard, the first 1 after the name is the
            // visible flag and the 0 the inventory type.
            QCOMPARE(f->project->microphoneNames.count(name), 1);
            QCOMPARE(QelSystemObject::FromObject(f->project->microphoneObjects.value(name)), made);
            QCOMPARE(heard.lines, QStringList{QStringLiteral("micInserted(Mic 1,1,0)")});
        }
    }

    // A call that makes nothing leaves the project as it was: no object, no
    // new record or microphone record left in a map, counters unchanged, an
    // earlier record filed under the name back in its place.
    void failureTakesEverythingBack_data()
    {
        QTest::addColumn<int>("failure");  // 1 missing layer, 2 no mesh, 3 locked layer, 4 unknown kind, 5 no copy
        QTest::addColumn<bool>("microphone");
        QTest::newRow("missing layer") << 1 << false;
        QTest::newRow("cabinet without a mesh") << 2 << false;
        QTest::newRow("locked layer") << 3 << false;
        QTest::newRow("speaker kind outside 0 to 5") << 4 << false;
        QTest::newRow("no stored copy") << 5 << false;
        QTest::newRow("microphone, missing layer") << 1 << true;
        QTest::newRow("microphone, locked layer") << 3 << true;
    }
    void failureTakesEverythingBack()
    {
        // Each row first gets a good record from a system that was really inserted and deleted,
        // then spoils one thing, and only then calls the re-creation. The failure therefore comes
        // from that one change.
        QFETCH(int, failure);
        QFETCH(bool, microphone);
        QelObjectProperties *record = nullptr;
        const QString name = QStringLiteral("Gone");
        if (microphone) {
            const double at[3] = {0.0, 0.0, 1.0}, zero[3] = {0.0, 0.0, 0.0};
            QVERIFY(f->project->AddLoudSpeaker(at, zero, {QStringLiteral("Microphone")}, {0.0}, "Open", false, name,
                                               false, {false}, 0, 0, 0, {}, false, 0, QEL_SPEAKER_MICROPHONE));
            QelSystemObject *object = QelSystemObject::FromObject(f->project->microphoneObjects.value(name));
            QVERIFY(object);
            record = Record(object);
            QVERIFY(Delete(object));
        } else {
            // A column array is used for all loudspeaker rows, which is why the map, the counter
            // and the stored copy looked at below are those of that kind.
            record = InsertRecordDelete(SystemKind::Column, name);
        }
        QVERIFY(record);
        // A record filed under the name by someone else, which must stay.
        std::unique_ptr<QelSystemLoudSpeakerArray> earlier(NewRecord(SystemKind::Column, name));
        std::unique_ptr<QelMicrophone> earlierMicrophone(new QelMicrophone(name, 2, QString(), 0, 0, 0));
        if (microphone)
            f->project->microphones.insert(name, earlierMicrophone.get());
        else
            f->project->kolArrays.insert(name, earlier.get());
        // The change is made after the deletion, so it cannot disturb the steps that prepared the
        // record; a layer locked earlier, for example, could have refused them.
        switch (failure) {
        case 1: record->layerGUID = QStringLiteral("{no-such-layer}"); break;
        case 2:
            record->models = QStringList{ModelBySpec(QStringLiteral("unknown"))};
            break;
        case 3: Open()->SetLockLayer(true); break;
        // The kinds run from 0 to 5, so 9 matches none of them and no builder can be chosen.
        case 4: record->speakerType = 9; break;
        case 5:
            // Clearing the pointer matters as much as the deletion: the undo record lives on until
            // cleanup and must not reach the freed copy again.
            delete record->kolArray;
            record->kolArray = nullptr;
            break;
        }
        // Taken after the record is spoiled and the earlier record filed, so that those
        // preparations belong to the state that has to be kept.
        const QString state = f->State();
        const int counts[] = {f->project->systemObjectCount, f->project->kolCount, f->project->microphoneCount};
        HubHeard heard;

        QVERIFY(!QelProjectTestAccess::Recreate(f->project, *record, false));
        QCOMPARE(f->State(), state);
        QCOMPARE(f->project->systemObjectCount, counts[0]);
        QCOMPARE(f->project->kolCount, counts[1]);
        QCOMPARE(f->project->microphoneCount, counts[2]);
        // A failure late in the work, such as a refusal by the locked layer, must not leave a
        // half-made object behind under the old identity.
        QVERIFY(Open()->GetObjectWithId(record->objectGUID) == nullptr);
        QCOMPARE(heard.lines, QStringList());
        if (microphone) {
            // The same pointer must be back in the map, not merely some entry with that name. It
            // is then taken out because the unique_ptr frees the record at the end of this
            // function, while the project lives on until cleanup.
            QCOMPARE(f->project->microphones.value(name), earlierMicrophone.get());
            f->project->microphones.remove(name);
        } else {
            QCOMPARE(f->project->kolArrays.value(name), earlier.get());
            // The earlier record belongs to somebody else, so the failed attempt must not have
            // tied it to an object that no longer exists.
            QVERIFY(!earlier->GetModelObject());
            f->project->kolArrays.remove(name);
        }
    }

    // Taking a re-created system back (a later step of the caller failed)
    // removes its registrations and its place on the layer; the records go
    // with the object.
    void discardTakesRegistrationsBack()
    {
        QelObjectProperties *record = InsertRecordDelete(SystemKind::Flown, QStringLiteral("Back"));
        QVERIFY(record);
        // Off the file road, so that there are registrations to take back; the check of the map
        // below confirms that there was one before Discard is called.
        QelObject *made = QelProjectTestAccess::Recreate(f->project, *record, false);
        QVERIFY(made);
        QVERIFY(f->project->flownArrays.contains(QStringLiteral("Back")));
        QelProjectTestAccess::Discard(f->project, made);
        // Looked up by identity, because the pointer to the object is no longer valid after
        // Discard.
        QVERIFY(!Open()->GetObjectWithId(record->objectGUID));
        QVERIFY(f->project->loudspeakerObjects.isEmpty());
        QVERIFY(f->project->flownArrays.isEmpty());
    }
};

// Runs the tests without a graphical application, so no display is needed. The moc file is
// included below because the test class, with its Q_OBJECT macro, is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestSystemRecreation)
#include "tst_system_recreation.moc"
