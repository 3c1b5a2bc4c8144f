// Writes the built-in template projects (the welcome page's Templates tab):
// a small hall with a balcony, a theatre, an arena and an outdoor stage, each
// a venue of plain blocks whose audience floors are listening surfaces, with
// the default product models hung and stacked in it and every cabinet routed
// to an output of one signal processor. The projects are built through the
// program's own project classes, saved by its project writer, made the same
// from one build to the next (fixed identities and dates) and enciphered whole
// with the installation's file password, as templates are read.
//
//   keld-gen-templates OUTPUT-FOLDER [PLAIN-COPY-FOLDER]
//
// It works in a private home of its own (the loudspeaker meshes and rigging
// data it needs are generated there first), so it never touches the user's.
#include "Application/QelCryptFile.h"
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelStartup.h"
#include "Prediction/QelGmshFaceMesher.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectZipCreator.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The elements and the project's processor list refer to the processor by its name, while the type
// goes in just once, when it is created. Both name strings must match what the product data calls
// them.
const QString kProcessorType = QStringLiteral("CIRROX 816");
const QString kProcessorName = QStringLiteral("CIRROX 816 1");
const QString kGrid = QStringLiteral("KX12 Grid (Forward)");
const QString kLine = QStringLiteral("KX12");
const QString kSub = QStringLiteral("KS218");
const QString kFill = QStringLiteral("KP12");
// The processor's outputs: the line cabinets of both sides share one output
// per position from the top (the lowest ones share the last), the
// subwoofers one, the fills one; the processor has sixteen.
const int kLineChannels = 8;
// Follows directly on the line outputs 1 to 8. Raising kLineChannels means moving this number and
// the next, or line cabinets and subwoofers would share an output.
const int kSubChannel = 9;
const int kFillChannel = 10;
// The top of the map's scale, in dB.
const float kMapMaximum = 80.0f;

// A block of the venue: its extent in metres; listening when its top face
// is an audience area.
struct Block {
    // The lower bound comes first on each axis, because AddBlock uses the differences as the
    // block's dimensions. x runs from the stage into the audience, y across and z upwards. The
    // name is given to the finished object.
    QString name;
    double x0, x1, y0, y1, z0, z1;
    bool listening;
};

// A flown line array from the rated grid: the cabinets' splays (degrees,
// each against the cabinet above; the first against the grid).
struct Flown {
    // The name doubles as the key of the array in the project, so it must be unique among a
    // venue's flown systems. Toe is in degrees, and mirrored pairs carry opposite signs, as 5 at y
    // = -7 and -5 at y = 7 in the theatre. The length of splays sets how many cabinets hang below
    // the grid.
    QString name;
    double x, y, z, toe;
    QList<double> splays;
};

// A ground stack of subwoofers standing on (x, y, z).
struct Stack {
    // The name is the key under which a refused stack is taken out of the project again, so keep
    // it unique within the venue. The count is of cabinets, one on top of another, with no angle
    // between them.
    QString name;
    double x, y, z, toe;
    int count;
};

// A single fill cabinet with its front at (x, y, z).
struct Fill {
    QString name;
    double x, y, z, tilt, toe;
};

// The file name is more than the place to write to: MakeReproducible builds the new identities
// from it, so renaming a template also changes every identity inside it. The title serves as both
// project title and venue name, and the description becomes the project's notes.
struct Venue {
    QString file;
    QString title;
    QString description;
    QList<Block> blocks;
    QList<Flown> flown;
    QList<Stack> stacks;
    QList<Fill> fills;
};

void Say(const QString &text)
{
    std::fprintf(stderr, "keld-gen-templates: %s\n", qPrintable(text));
}

// The system elements take their angles as text, whereas the calls that place loudspeakers take
// numbers. A whole value has no decimals: 2.0 gives 2 and the degree sign.
QString Degrees(double value)
{
    return QString::number(value) + QChar(0x00B0);
}

// The flat face that lies highest, where the audience stands.
int TopFace(QelObject *object)
{
    // Stays -1 if the object has no shape or no level face, which AddBlock reports as a failure.
    // The index counts faces in the order of NthFace and is later handed to
    // SetFaceAsListeningSurface, so both must number them alike.
    int best = -1;
    double bestZ = -1e300;
    for (int face = 0; object->GetShape() && face < object->GetNumberOfFaces(); ++face) {
        TopoDS_Shape shape;
        if (!QelGmshFaceMesher::NthFace(*object->GetShape(), face, shape))
            continue;
        Bnd_Box box;
        BRepBndLib::Add(shape, box);
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        // A level face has almost no height, but the bounding box is widened by the shape's
        // tolerance, so the test allows 1e-6 instead of asking for zero. For a floor block from
        // -0.1 to 0 the sides span 0.1 and drop out, the underside gives -0.1, and the top wins
        // with 0.
        if (z1 - z0 < 1e-6 && z1 > bestZ) {
            bestZ = z1;
            best = face;
        }
    }
    return best;
}

// Fills one project with the parts of one venue. The processor has to be made before the systems,
// whose elements name it and its outputs. Each public step reports its own failure and returns
// false, after which Build gives the whole project up. The project is borrowed, not owned, and
// must outlive the builder.
class Builder
{
public:
    explicit Builder(QelProject *p) : project(p)
    {
        // The layer is remembered both ways because primitives and loudspeakers are put on it by
        // name, while the anchors of the arrays hold its GUID. With no layer both stay empty, so
        // the project needs one before a Builder is made.
        const std::vector<QelLayer *> layers = project->layerManager->GetLayerList();
        QelLayer *first = layers.empty() ? nullptr : layers.front();
        layerName = first ? first->GetLayerName() : std::string();
        layerGuid = first ? first->GetGUID() : QString();
    }

    bool Processor()
    {
        // A processor already present under this name counts as success, so calling this twice
        // does not make a second one.
        if (!project->processors.contains(kProcessorName) && !project->CreateProcessor(kProcessorType, kProcessorName))
            return Fail(QStringLiteral("the processor could not be made"));
        return true;
    }

    bool AddBlock(const Block &b)
    {
        QelLayer *layer = project->layerManager->GetLayerWithName(layerName);
        // AddPrimitive reports success but does not hand back the object it made. The identities
        // on the layer are noted beforehand, and the one that was not there before is the new
        // block.
        const std::vector<QString> before = layer->GetObjectIDList();
        // A cuboid is given by its centre and its three edge lengths; the other four entries stay
        // zero. The small hall's floor, 0 to 24 by -8 to 8 by -0.1 to 0, becomes 24 by 16 by 0.1
        // around (12, 0, -0.05).
        double dimensions[7] = {b.x1 - b.x0, b.y1 - b.y0, b.z1 - b.z0, 0, 0, 0, 0};
        double rotation[3] = {0, 0, 0};
        const double cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2, cz = (b.z0 + b.z1) / 2;
        if (!project->AddPrimitive(cx, cy, cz, QEL_CUBOID, layerName, nullptr, false, nullptr, QString(), true, 0, 0,
                                   0, nullptr, {}, false, 0, QEL_SPEAKER_FLOWN, false, true, false, true, rotation,
                                   dimensions, true))
            return Fail(QStringLiteral("block %1 refused").arg(b.name));
        QelObject *object = nullptr;
        for (const QString &id : layer->GetObjectIDList())
            if (std::find(before.begin(), before.end(), id) == before.end())
                object = layer->GetObjectWithId(id);
        if (!object)
            return Fail(QStringLiteral("block %1 not on its layer").arg(b.name));
        object->SetName(b.name);
        if (b.listening) {
            const int face = TopFace(object);
            if (face < 0)
                return Fail(QStringLiteral("block %1 has no top face").arg(b.name));
            // The face to mark comes from TopFace, and the call's own outcome is not read here.
            // Asking the object afterwards whether it contains a prediction is what tells that the
            // surface was taken.
            object->SetFaceAsListeningSurface(face, 1, object->GetLSOffsetForFace(face), true, false);
            if (!object->ContainsPrediction())
                return Fail(QStringLiteral("block %1 took no listening surface").arg(b.name));
        }
        return true;
    }

    // A flown system is described twice: as an array of elements with anchor, splay texts and
    // routing, and as the lists from which AddLoudSpeaker places the models. Both are built in one
    // loop so that they agree. The lists models, splays and lines run in parallel with the grid at
    // index 0, so six cabinets give seven entries in each.
    bool AddFlown(const Flown &f)
    {
        QList<QelSystemLoudSpeakerElement *> elements;
        QStringList models{kGrid};
        QList<double> splays{0.0};
        QList<bool> lines{false};
        // The grid is an element like the cabinets but carries no signal, so its processor and
        // channel are left empty.
        elements << new QelSystemLoudSpeakerElement(kGrid, Degrees(0), false, QString(), QString());
        for (int i = 0; i < f.splays.size(); ++i) {
            const double splay = f.splays[i];
            // The index counts from 0 at the top and the outputs from 1. In the arena's array of
            // twelve, cabinets 1 to 7 get outputs 1 to 7, and cabinets 8 to 12 all get output 8,
            // since qMin holds the index at 7.
            elements << new QelSystemLoudSpeakerElement(kLine, Degrees(splay), false, kProcessorName,
                                                        Channel(1 + qMin(i, kLineChannels - 1)));
            models << kLine;
            // The sign differs between the two descriptions: a splay of 4 is the text for 4
            // degrees in the element but -4 in the list for AddLoudSpeaker. Changing one without
            // the other would make the array and its placed models disagree.
            splays << -splay;
            lines << false;
        }
        // Quantities by model, with the grid counted as one piece. They must match the elements
        // built above.
        QMap<QString, int> counts{{kGrid, 1}, {kLine, f.splays.size()}};
        auto *anchor = new QelSystemLoudSpeakerAnchor(f.name, QStringLiteral("Flown Loudspeaker System"), f.x, f.y,
                                                      f.z, 0.0, f.toe, 0.0, false, true, QelFactorofSafetyStandard(0),
                                                      QelPickupPoints(0));
        anchor->setAnchorPoint(QelAnchorPoints(0));
        auto *array = new QelFlownLoudSpeakerArray(anchor, new QelFlownLoudSpeakerAnchor(true, 0.0, layerGuid),
                                                   elements, counts);
        // The array is entered under its name and counted before the loudspeakers are placed. From
        // here on, a refusal has to undo both steps.
        project->AddFlownArrayToMapList(array);
        ++project->flownCount;
        const double at[3] = {f.x, f.y, f.z};
        const double rotation[3] = {0.0, 0.0, f.toe};
        if (!project->AddLoudSpeaker(at, rotation, models, splays, layerName, true, f.name, false, lines, 0, 0, 0, {},
                                     false, 0, QEL_SPEAKER_TYPE(0), false, true, false, true)) {
            // Taken out of the map before it is deleted, so that the project keeps no pointer to a
            // freed array. On success the array is not deleted here, as the project goes on using
            // it.
            project->flownArrays.remove(f.name);
            --project->flownCount;
            delete array;
            return Fail(QStringLiteral("flown system %1 refused").arg(f.name));
        }
        // Recorded last, once the loudspeakers are in place, so a refused system does not turn up
        // in the inventory.
        project->getInventoryRecorder()->AddAsInventory(f.name, QEL_INVENTORY_TYPE_FLOWN);
        return true;
    }

    // Works like AddFlown, but without a grid, with all angles zero and through the project's
    // separate call for ground stacks. There is no counter to raise, and so none to lower on
    // refusal.
    bool AddStack(const Stack &s)
    {
        QList<QelSystemLoudSpeakerElement *> elements;
        QStringList models;
        QList<double> splays;
        QList<bool> lines;
        for (int i = 0; i < s.count; ++i) {
            // Every subwoofer of both sides goes to the same output, so left and right stacks are
            // driven as one.
            elements << new QelSystemLoudSpeakerElement(kSub, Degrees(0), false, kProcessorName,
                                                        Channel(kSubChannel));
            models << kSub;
            splays << 0.0;
            lines << false;
        }
        auto *anchor = new QelSystemLoudSpeakerAnchor(s.name, QStringLiteral("Ground Stacked Loudspeaker System"),
                                                      s.x, s.y, s.z, 0.0, s.toe, 0.0, false, true,
                                                      QelFactorofSafetyStandard(0), QelPickupPoints(0));
        anchor->setAnchorPoint(QelAnchorPoints(0));
        auto *array = new QelGroundLoudSpeakerArray(anchor, new QelGroundLoudSpeakerAnchor(true, 0.0, layerGuid),
                                                    elements, {{kSub, s.count}});
        project->AddGSArrayToMapList(array);
        const double at[3] = {s.x, s.y, s.z};
        const double rotation[3] = {0.0, 0.0, s.toe};
        if (!project->AddGSLoudSpeaker(at, rotation, models, splays, layerName, true, s.name, false, lines, 0, 0, 0,
                                       {}, false, true, 0, false, true)) {
            // As with flown systems, the map entry goes first and the array after it.
            project->groundStackedArrays.remove(s.name);
            delete array;
            return Fail(QStringLiteral("ground stack %1 refused").arg(s.name));
        }
        project->getInventoryRecorder()->AddAsInventory(s.name, QEL_INVENTORY_TYPE_GROUND_STACKED);
        return true;
    }

    // A fill is an array with a single element, so the lists passed to AddLoudSpeaker have one
    // entry each. It counts towards singleCount, which a refusal lowers again.
    bool AddFill(const Fill &f)
    {
        QList<QelSystemLoudSpeakerElement *> elements{
            new QelSystemLoudSpeakerElement(kFill, Degrees(0), false, kProcessorName, Channel(kFillChannel))};
        auto *anchor = new QelSystemLoudSpeakerAnchor(f.name, QStringLiteral("Individual Loudspeaker"), f.x, f.y, f.z,
                                                      f.tilt, f.toe, 0.0, false, true, QelFactorofSafetyStandard(0),
                                                      QelPickupPoints(0));
        // The same anchor point is given to the anchor here and to AddLoudSpeaker below. Both must
        // say front, or the array and the placed cabinet would refer (x, y, z) to different
        // points.
        anchor->setAnchorPoint(QEL_ANCHOR_FRONT_OF_LOUDSPEAKER);
        auto *array = new QelIndividualLoudSpeakerArray(anchor, new QelIndividualLoudSpeakerAnchor(false, layerGuid),
                                                        elements, {{kFill, 1}});
        project->AddIndividualArrayToMapList(array);
        ++project->singleCount;
        const double at[3] = {f.x, f.y, f.z};
        // Tilt is the second rotation and toe the third, whereas the anchor above takes tilt and
        // toe directly after the position. Take care with the order when changing either.
        const double rotation[3] = {0.0, f.tilt, f.toe};
        if (!project->AddLoudSpeaker(at, rotation, {kFill}, {0.0}, layerName, true, f.name, false, {false}, 0, 0, 0,
                                     {}, true, QEL_ANCHOR_FRONT_OF_LOUDSPEAKER, QEL_SPEAKER_SINGLE, false, true, false,
                                     true)) {
            project->singleArrays.remove(f.name);
            --project->singleCount;
            delete array;
            return Fail(QStringLiteral("fill %1 refused").arg(f.name));
        }
        project->getInventoryRecorder()->AddAsInventory(f.name, QEL_INVENTORY_TYPE_SINGLE);
        return true;
    }

private:
    // Elements are routed by the output's name as text, numbered from 1, not by an index.
    static QString Channel(int number) { return QStringLiteral("Output Channel %1").arg(number); }
    // Returning false lets a caller report and leave in one statement.
    static bool Fail(const QString &text)
    {
        Say(text);
        return false;
    }

    QelProject *project;
    std::string layerName;
    QString layerGuid;
};

// Gives the nested brace lists in Venues a definite type, and lets whole numbers stand for the
// angles.
QList<double> Splays(std::initializer_list<double> values)
{
    return QList<double>(values);
}

// The front edge of each stage lies at x = 0, left is negative y, and the main audience floor has
// its top at z = 0, where the subwoofers stand. Fills sit 0.2 m ahead of the stage edge at the
// height of its top. The sizes in the descriptions are written by hand, so they must be changed
// together with the blocks.
QList<Venue> Venues()
{
    // The hall's splays add up to 23 degrees between the grid and the lowest cabinet. Its six
    // cabinets per side use outputs 1 to 6, leaving 7 and 8 without a cabinet.
    QList<Venue> venues;
    // Stages face +x; the audience lies ahead of them.
    venues << Venue{QStringLiteral("Small Hall with Balcony.keld"),
                    QStringLiteral("Small Hall with Balcony"),
                    QStringLiteral("A hall of 24 m by 16 m with a balcony; left and right KX12 arrays, KS218 stacks "
                                   "and KP12 front fills."),
                    {{QStringLiteral("Stage"), -6, 0, -8, 8, 0, 1, false},
                     {QStringLiteral("Floor"), 0, 24, -8, 8, -0.1, 0, true},
                     {QStringLiteral("Balcony"), 16, 24, -8, 8, 4.7, 5, true}},
                    {{QStringLiteral("Main Left"), 0.3, -6, 7.5, 0, Splays({0, 2, 3, 4, 6, 8})},
                     {QStringLiteral("Main Right"), 0.3, 6, 7.5, 0, Splays({0, 2, 3, 4, 6, 8})}},
                    {{QStringLiteral("Subs Left"), 0.5, -4, 0, 0, 2}, {QStringLiteral("Subs Right"), 0.5, 4, 0, 0, 2}},
                    {{QStringLiteral("Front Fill"), 0.2, 0, 1, 0, 0}}};
    // The rake of the stalls is a step between two level blocks, with tops at 0 and 0.8 m, because
    // TopFace accepts level faces only. Eight cabinets per side use each of the eight line outputs
    // once, and their splays add up to 38 degrees.
    venues << Venue{QStringLiteral("Theatre.keld"),
                    QStringLiteral("Theatre"),
                    QStringLiteral("A theatre of 20 m by 18 m: raked stalls and a circle; left and right KX12 arrays "
                                   "with KS218 stacks and KP12 front fills."),
                    {{QStringLiteral("Stage"), -8, 0, -9, 9, 0, 1.1, false},
                     {QStringLiteral("Stalls Front"), 0, 10, -9, 9, -0.1, 0, true},
                     {QStringLiteral("Stalls Rear"), 10, 20, -9, 9, 0.6, 0.8, true},
                     {QStringLiteral("Circle"), 13, 20, -9, 9, 5.3, 5.6, true}},
                    {{QStringLiteral("Proscenium Left"), 0.3, -7, 8, 5, Splays({0, 2, 3, 4, 5, 6, 8, 10})},
                     {QStringLiteral("Proscenium Right"), 0.3, 7, 8, -5, Splays({0, 2, 3, 4, 5, 6, 8, 10})}},
                    {{QStringLiteral("Subs Left"), 0.5, -5, 0, 0, 2}, {QStringLiteral("Subs Right"), 0.5, 5, 0, 0, 2}},
                    {{QStringLiteral("Front Fill Left"), 0.2, -3, 1.1, 0, 10},
                     {QStringLiteral("Front Fill Right"), 0.2, 3, 1.1, 0, -10}}};
    // The stands are plain blocks too, level at 3 m along the sides and 4 m at the end, which
    // begins where the floor stops at x = 44. The empty last list means no fills, and Build's loop
    // over them then does nothing.
    venues << Venue{QStringLiteral("Arena.keld"),
                    QStringLiteral("Arena"),
                    QStringLiteral("An arena floor of 44 m by 30 m with raised side and end stands; left and right "
                                   "KX12 arrays of twelve at 14 m and KS218 stacks."),
                    {{QStringLiteral("Stage"), -12, 0, -10, 10, 0, 1.8, false},
                     {QStringLiteral("Arena Floor"), 0, 44, -15, 15, -0.1, 0, true},
                     {QStringLiteral("Stand Left"), 4, 40, -25, -15, 0, 3, true},
                     {QStringLiteral("Stand Right"), 4, 40, 15, 25, 0, 3, true},
                     {QStringLiteral("End Stand"), 44, 54, -15, 15, 0, 4, true}},
                    {{QStringLiteral("Main Left"), 0.3, -9, 14, 0, Splays({0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 8, 10})},
                     {QStringLiteral("Main Right"), 0.3, 9, 14, 0, Splays({0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 8, 10})}},
                    {{QStringLiteral("Subs Left"), 0.5, -6, 0, 0, 3}, {QStringLiteral("Subs Right"), 0.5, 6, 0, 0, 3}},
                    {}};
    // With ten cabinets per side, the lowest three share output 8. The splays add up to 32
    // degrees.
    venues << Venue{QStringLiteral("Outdoor Stage.keld"),
                    QStringLiteral("Outdoor Stage"),
                    QStringLiteral("An open-air stage before a field of 60 m by 40 m; left and right KX12 arrays of "
                                   "ten at 12 m, KS218 stacks and KP12 front fills."),
                    {{QStringLiteral("Stage"), -12, 0, -9, 9, 0, 1.6, false},
                     {QStringLiteral("Field"), 0, 60, -20, 20, -0.1, 0, true}},
                    {{QStringLiteral("Main Left"), 0.3, -10, 12, 0, Splays({0, 1, 1, 2, 2, 3, 4, 5, 6, 8})},
                     {QStringLiteral("Main Right"), 0.3, 10, 12, 0, Splays({0, 1, 1, 2, 2, 3, 4, 5, 6, 8})}},
                    {{QStringLiteral("Subs Left"), 0.5, -7, 0, 0, 3}, {QStringLiteral("Subs Right"), 0.5, 7, 0, 0, 3}},
                    {{QStringLiteral("Front Fill Left"), 0.2, -4, 1.6, 0, 10},
                     {QStringLiteral("Front Fill Right"), 0.2, 4, 1.6, 0, -10}}};
    return venues;
}

// The saved archive made the same from one build to the next: the identities the project gave
// its objects and layers (random UUIDs) replaced, everywhere alike, by UUIDs named after the
// template and their order of first appearance, and every member dated 1 January 1980 (the zip
// format's first day) instead of the hour of the build. Members, their order and their bytes
// otherwise stay as the project writer wrote them.
bool MakeReproducible(const QString &archive, const QString &templateName, QString *error)
{
    // The whole archive is held in memory, because it is written back to the path it was read
    // from.
    struct Member {
        QString name;
        QByteArray bytes;
    };
    QVector<Member> members;
    {
        // The inner block ends the reading archive's life before the same file is opened for
        // writing below.
        QuaZip in(archive);
        if (!in.open(QuaZip::mdUnzip)) {
            *error = QStringLiteral("cannot read ") + archive;
            return false;
        }
        for (bool more = in.goToFirstFile(); more; more = in.goToNextFile()) {
            QuaZipFile file(&in);
            if (!file.open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("cannot read a member of ") + archive;
                return false;
            }
            members.append({file.getActualFileName(), file.readAll()});
        }
        in.close();
    }

    // Matches by shape alone, in either case and without braces. Where an identity is written in
    // braces, they stay around the new one.
    static const QRegularExpression uuid(
        QStringLiteral("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}"));
    // The fixed namespace for the name-based UUIDs. Another value here would change every identity
    // in all the templates.
    static const QUuid ns(QStringLiteral("{6f1c1d3e-5b0a-4f57-9a43-2f1b7c8d9e10}"));
    // One table serves all members and their names, so an object referred to from several members
    // keeps one identity throughout, and references between them still match.
    QHash<QString, QString> renamed;
    auto rename = [&](const QString &text) {
        QString out;
        int last = 0;
        for (QRegularExpressionMatchIterator it = uuid.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString old = match.captured().toLower();
            // The key is in lower case, so the same identity in capitals elsewhere finds the same
            // entry. The number is the table's size before the insertion: the first identity met
            // in the theatre is made from "Theatre.keld/0", the second from "Theatre.keld/1". Old
            // and new are both 36 characters long, so no member changes its length.
            if (!renamed.contains(old))
                renamed.insert(old, QUuid::createUuidV5(ns, templateName + QLatin1Char('/') +
                                                                  QString::number(renamed.size()))
                                        .toString(QUuid::WithoutBraces));
            out += text.mid(last, match.capturedStart() - last) + renamed.value(old);
            last = match.capturedEnd();
        }
        // Adds what follows the last match; a text without any identity comes back unchanged.
        return out + text.mid(last);
    };
    for (Member &member : members) {
        // The name is handled before the contents, and members in archive order. This order
        // decides which identity gets which number, so changing it would change the templates.
        member.name = rename(member.name);
        // Latin-1 both ways keeps every byte of a member, text or not.
        member.bytes = rename(QString::fromLatin1(member.bytes)).toLatin1();
    }

    // Creating the archive replaces the file just read, and from here the list in memory is the
    // only copy. A failure below can leave a partial file, which is why Build stops on it and
    // enciphers nothing.
    QuaZip out(archive);
    if (!out.open(QuaZip::mdCreate)) {
        *error = QStringLiteral("cannot write ") + archive;
        return false;
    }
    for (const Member &member : members) {
        QuaZipNewInfo info(member.name);
        // A new entry would otherwise be stamped with the current time. The permissions are fixed
        // as well (0644), since they too are stored in the archive.
        info.dateTime = QDateTime(QDate(1980, 1, 1), QTime(0, 0));
        info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
        QuaZipFile file(&out);
        // No zip password is given, because Build enciphers the archive as a whole later. Method
        // and level are fixed, as the compressed bytes depend on them; they also depend on the
        // zlib in use.
        if (!file.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION) ||
            file.write(member.bytes) != member.bytes.size()) {
            *error = QStringLiteral("cannot write ") + archive;
            return false;
        }
        file.close();
    }
    out.close();
    // Closing writes the archive's central directory, so an error in that last part can be seen
    // only after it.
    if (out.getZipError() != UNZ_OK) {
        *error = QStringLiteral("cannot write ") + archive;
        return false;
    }
    return true;
}

// Takes one venue from an empty project to the enciphered template. It stops at the first failure,
// and main then goes on with the next venue.
bool Build(const Venue &venue, const QString &workFolder, const QString &outFolder)
{
    // A fresh manager for each venue, so that no project, layer or system name from the one before
    // is carried over.
    QelProjectManager::DeleteInstance();
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    if (manager->CreateProject(QString()) <= 0)
        return false;
    QelProject *project = manager->GetActiveProject();
    project->projectInfo->projectTitle = venue.title;
    project->projectInfo->venue = venue.title;
    project->projectInfo->notes = venue.description;
    // The map's scale fits the level these systems give at the generator's
    // default level (the automatic maximum of 110 dB would leave most of a
    // first map below the scale's floor).
    project->projectSettings->splMaxValueAuto = false;
    project->projectSettings->splMaxValue = kMapMaximum;
    // A lower and an upper bound for each axis, set before any block is added. The four venues lie
    // well inside: x from -12 to 60, y from -25 to 25, and nothing placed higher than 14 m.
    double limits[6] = {-200, 200, -200, 200, -50, 100};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);

    // Must come before the Builder, whose constructor picks up the first layer and does not look
    // again.
    if (project->layerManager->GetLayerList().empty())
        project->CreateDefaultLayer();
    Builder build(project);
    if (!build.Processor())
        return false;
    for (const Block &b : venue.blocks)
        if (!build.AddBlock(b))
            return false;
    for (const Flown &f : venue.flown)
        if (!build.AddFlown(f))
            return false;
    for (const Stack &s : venue.stacks)
        if (!build.AddStack(s))
            return false;
    for (const Fill &f : venue.fills)
        if (!build.AddFill(f))
            return false;

    // The unenciphered project goes to the work folder under the same file name as the template.
    // The two folders must therefore differ if the plain copy is to remain.
    const QString plain = QDir(workFolder).filePath(venue.file);
    const QelProjectFileResult saved = manager->SaveProject(plain, false);
    if (!saved.ok) {
        Say(QStringLiteral("save failed: ") + saved.message);
        return false;
    }
    QString error;
    // Has to run before enciphering, since it reads the file as a zip. The plain copy is rewritten
    // in place, so it holds exactly the bytes that are then enciphered.
    if (!MakeReproducible(plain, venue.file, &error)) {
        Say(error);
        return false;
    }
    QFile file(plain);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    // A failed read also gives an empty array, so this keeps an empty template from being written
    // in either case.
    if (content.isEmpty()) {
        Say(venue.title + QStringLiteral(": the saved project is empty"));
        return false;
    }
    if (!QelCryptFile::WriteWholeFile(QDir(outFolder).filePath(venue.file), QelInstallation::FilePassword(),
                                      content, &error)) {
        Say(error);
        return false;
    }
    return true;
}

} // namespace

// The order of the setup matters: private folders, then the application, then the generated
// loudspeaker data, then the objects that rely on it, and last the venues. The exit code is 2 for
// wrong usage, 1 for any failure and 0 when every template was written.
int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: keld-gen-templates OUTPUT-FOLDER [PLAIN-COPY-FOLDER]\n");
        return 2;
    }
    const QString outFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // A home of our own, made before the application reads its folders.
    QTemporaryDir home;
    // The folder is declared before the application object, so it is removed with all its contents
    // after the application has gone.
    if (!home.isValid())
        return 1;
    // Setting HOME alone would not do, because XDG variables already in the user's environment
    // take precedence over it. HOME becomes the temporary folder itself, and the others become
    // hidden folders in it named after the variable, such as .XDG_DATA_HOME.
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QFile::encodeName(home.path() + (qstrcmp(name, "HOME") ? QStringLiteral("/.") + name : QString())));
    // Lets the tool run on a build machine without a display, while a platform chosen by the
    // caller is kept. It must be set before QApplication is constructed, which is when the
    // platform plugin is loaded.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QelStartup::BeforeApplication();
    QApplication app(argc, argv);
    // Nobody is there to click, so messages go to stderr and are answered at once: Yes to a
    // question, Ok to anything else. Set before the first step that might raise one.
    QelMessageBox::SetHook([](const QelShownMessage &message) {
        Say(QStringLiteral("message: ") + message.title + QStringLiteral(": ") + message.text);
        return message.kind == QEL_MESSAGE_QUESTION ? QMessageBox::Yes : QMessageBox::Ok;
    });

    // Asked for after the variables above are set, so that the speaker data folder it gives lies
    // in the private home.
    QelUISettings *settings = QelUISettings::GetInstance();
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    QString error;
    // No directivity is generated, as the projects are built and saved here without calculating a
    // map. This must come before the two calls below it.
    if (!QelSpeakerDataGenerator(definition, QelInstallation::FilePassword())
             .Generate(settings->getAppSpeakerDataDir(), false, QelSpeakerDataGenerator::Directivity::None, true,
                       nullptr, &error)) {
        Say(QStringLiteral("loudspeaker data: ") + error);
        return 1;
    }
    QelSystemObjectManager::GetCurrentInstance()->Initialize();
    QelRigConstraintsHash::UpdaterigConstraints();

    if (!QDir().mkpath(outFolder)) {
        Say(QStringLiteral("cannot make ") + outFolder);
        return 1;
    }
    // The archives before enciphering stay in the second folder, for a look.
    QTemporaryDir scratch;
    // Without a second folder the plain archives go to a temporary one and vanish at the end of
    // the run.
    const QString work = argc == 3 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() : scratch.path();
    QDir().mkpath(work);
    int failed = 0;
    // One venue's failure does not keep the others from being written, but it does make the exit
    // code 1.
    for (const Venue &venue : Venues()) {
        if (!Build(venue, work, outFolder)) {
            Say(venue.file + QStringLiteral(" not written"));
            ++failed;
        }
    }
    // The singletons are taken down while the application object still exists, in the reverse
    // order of their use. The message hook goes last, so anything raised while they are deleted is
    // still answered without a window.
    QelProjectManager::DeleteInstance();
    QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    QelMessageBox::SetHook({});
    return failed ? 1 : 0;
}
