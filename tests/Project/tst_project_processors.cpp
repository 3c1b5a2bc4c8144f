// Processors of a project: creation and renaming with every refusal and its
// exact warning, the creation order and the network link kept over a rename,
// the cabinets of every system kind renamed (a flown array's frame passed
// over only when it is one), the link question of the response viewer, and
// the layer identity of a system or microphone object kept in its record.
#include "tests/Project/ProcessorLinkDesign.h"

#include "Graphics/QelObjectAssembly.h"
#include "Network/QelCirroxNode.h"
#include "Processor/QelProcessorValueCheck.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"

#include <QPointer>
#include <QTest>

#include <memory>

#ifndef KELD_TEST_METATYPE_SYSTEMKIND
#define KELD_TEST_METATYPE_SYSTEMKIND
// Registers the enum so that addColumn and QFETCH can carry it in test tables. The macro
// specialises a template, so it has to stand at global scope, outside the unnamed namespace below.
// The guard keeps it to one specialisation per translation unit, since a second one would not
// compile.
Q_DECLARE_METATYPE(SystemKind)
#endif

namespace {

QString Taken(const QString &name)
{
    return QStringLiteral("Processor with name ") + name + QStringLiteral(" already exists");
}

// Compared character for character, like the text from Taken, so a change of wording in the
// project has to be made here as well. Both the creation and the rename tables use it.
const QString isTypeText = QStringLiteral("Processor name cannot be identical to processor type");

// What the hub announced to the inventory, one line per announcement:
// "speaker name/type/visible/kind" or "mic name/visible/kind".
struct Announcements {
    // Filled in the order the signals arrive. The tests compare the whole list, so a missing,
    // doubled or reordered announcement fails just as a wrong text does.
    QStringList lines;
    QMetaObject::Connection speakers, mics;
    // Listens from construction on, so a test builds it after its setup when the announcements of
    // the setup are not to count. Both lambdas hold this pointer, so the object has to stay where
    // it was built and must not be copied.
    Announcements()
    {
        QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
        speakers = QObject::connect(hub, &QelObjectPropertiesMapper::LSInserted,
                                    [this](QString name, QString type, bool visible, QEL_INVENTORY_TYPE kind) {
                                        // The visibility goes in as 1 or 0 and the kind as its
                                        // number. A group announced on a hidden layer therefore
                                        // reads "speaker Group 1/Grouped Loudspeakers/0/9".
                                        lines << QStringLiteral("speaker %1/%2/%3/%4")
                                                     .arg(name, type)
                                                     .arg(visible)
                                                     .arg(int(kind));
                                    });
        mics = QObject::connect(hub, &QelObjectPropertiesMapper::micInserted,
                                [this](QString name, bool visible, QEL_INVENTORY_TYPE kind) {
                                    lines << QStringLiteral("mic %1/%2/%3").arg(name).arg(visible).arg(int(kind));
                                });
    }
    // The connections have no receiver object that would end them. Without the disconnects the
    // shared hub would go on calling the lambdas after this object is gone, and they would write
    // into a dead list.
    ~Announcements()
    {
        QObject::disconnect(speakers);
        QObject::disconnect(mics);
    }
};

} // namespace

// Each test drives the project of a fresh design directly and then reads its tables. The list
// processorNames carries the creation order, the map processors finds a record by name, and
// d->shown collects the messages the project raised. A change to a processor has to keep the list
// and the map in step, which is why the checks look at both.
class TestProjectProcessors : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorLinkDesign> d;

    // The refused call changed nothing and showed exactly the expected
    // warning (none when the text is empty).
    void CheckRefusal(const QString &text, const QStringList &names)
    {
        // A failing QCOMPARE returns from this helper and not from the test that called it. The
        // test is still reported as failed, but its remaining lines run.
        QCOMPARE(d->project->processorNames, names);
        // The map hands out its keys sorted, while the list keeps the creation order, so a sorted
        // copy is compared. Names created as P2, P10 come out of the map as P10, P2.
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(QStringList(d->project->processors.keys()), sorted);
        if (text.isEmpty()) {
            QVERIFY(d->shown.isEmpty());
            return;
        }
        // The count has to come first: it ends the helper when nothing was shown, before shown[0]
        // would read past an empty list. It also catches a refusal that warns twice.
        QCOMPARE(d->shown.size(), 1);
        QCOMPARE(d->shown[0].kind, QEL_MESSAGE_WARNING);
        // Warnings carry their fixed title; the project passes none.
        QCOMPARE(d->shown[0].title, QStringLiteral("WARNING"));
        QCOMPARE(d->shown[0].text, text);
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // processors, systems or messages left by another.
    void init() { d.reset(new ProcessorLinkDesign); }
    // Runs after a failed test too, so the design is destroyed within its own row. A test that has
    // already reset the design itself loses nothing, because resetting an empty pointer does
    // nothing.
    void cleanup() { d.reset(); }

    void createRefusals_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty name") << "Orbel 616" << "" << "Processor Name cannot be empty";
        QTest::newRow("name taken") << "Zephan 616" << "Front" << Taken("Front");
        // The name is a type other than the one being created, so the refusal covers known types
        // in general and not just a name equal to its own type.
        QTest::newRow("name is a type") << "Orbel 616" << "CIRROX 816" << isTypeText;
        // Both arguments are bad here, and the warning shows which check speaks first: the name is
        // looked up among the taken ones before the type is looked for.
        QTest::newRow("taken before type") << "Nonsense" << "Front" << Taken("Front");
        QTest::newRow("unknown type") << "Orbel 999" << "Delays" << "Processor not found";
        QTest::newRow("type differs in case") << "orbel 616" << "Delays" << "Processor not found";
    }
    void createRefusals()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, text);
        // Front has to exist before the refused call, or the two rows with a taken name would
        // succeed. The messages are then cleared so that CheckRefusal counts those of the refused
        // call alone.
        QVERIFY(d->project->CreateProcessor(QStringLiteral("Orbel 616"), QStringLiteral("Front")));
        d->shown.clear();
        QVERIFY(!d->project->CreateProcessor(type, name));
        CheckRefusal(text, {QStringLiteral("Front")});
    }

    // A project holds a bounded number of processors, however they come:
    // the one past the bound is refused with the bound, and a freed place
    // takes the next.
    void createStopsAtTheProcessorBound()
    {
        // Taken from the constant the project is held to, so the test follows when the bound
        // changes. The loop then creates P0 up to P followed by bound - 1, which is exactly the
        // bound.
        const int bound = QelProcessorValueCheck::MAX_PROCESSORS;
        QStringList names;
        for (int i = 0; i < bound; ++i) {
            names << QStringLiteral("P%1").arg(i);
            QVERIFY(d->project->CreateProcessor(QStringLiteral("CIRROX 408"), names.last()));
        }
        // Reaching the bound is still silent. The warning belongs to the first processor beyond
        // it.
        QVERIFY(d->shown.isEmpty());
        QVERIFY(!d->project->CreateProcessor(QStringLiteral("CIRROX 408"), QStringLiteral("One Too Many")));
        CheckRefusal(QStringLiteral("A project holds at most %1 processors").arg(bound), names);
        d->shown.clear();
        // Any place will do: with P0 gone the project holds bound - 1 processors, and the name
        // refused a moment ago brings it back to the bound. That also shows the refused attempt
        // left no trace of its name behind.
        QVERIFY(d->project->DeleteProcessor(QStringLiteral("P0")));
        QVERIFY(d->project->CreateProcessor(QStringLiteral("CIRROX 408"), QStringLiteral("One Too Many")));
        QCOMPARE(d->project->processorNames.size(), bound);
        QVERIFY(d->shown.isEmpty());
    }

    // Creation compares the name as given: a blank makes it another name.
    void createKeepsTheNameUntrimmed()
    {
        // The trailing blank keeps this name from being equal to the type "KOL 32", so the check
        // against types lets it pass, and it is stored with the blank. Renaming differs: there
        // "KOL 64  " is trimmed before the comparison and refused.
        QVERIFY(d->project->CreateProcessor(QStringLiteral("KOL 32"), QStringLiteral("KOL 32 ")));
        QVERIFY(d->project->CreateProcessor(QStringLiteral("CIRROX 408"), QStringLiteral("Zone")));
        QCOMPARE(d->project->processorNames, QStringList({"KOL 32 ", "Zone"}));
        QCOMPARE(d->project->GetProcessorByName(QStringLiteral("KOL 32 "))->getDeviceType(), QStringLiteral("KOL 32"));
        QCOMPARE(d->project->GetProcessorByName(QStringLiteral("Zone"))->getDeviceName(), QStringLiteral("Zone"));
        QVERIFY(d->shown.isEmpty());
    }

    void renameRefusals_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("text");
        // An empty new name and an unknown old name are refused in silence. The return value is
        // the one sign of it, and the empty text makes CheckRefusal insist that no message was
        // shown.
        QTest::newRow("empty") << "" << "Front" << "";
        // Renaming to the present name is no quiet success: the name is found among the taken
        // ones, though it belongs to the processor being renamed.
        QTest::newRow("own name") << "Front" << "Front" << Taken("Front");
        QTest::newRow("other's name") << "Rear" << "Front" << Taken("Rear");
        QTest::newRow("type after trimming") << "KOL 64  " << "Front" << isTypeText;
        QTest::newRow("unknown old name") << "Side" << "Nowhere" << "";
    }
    void renameRefusals()
    {
        QFETCH(QString, newName);
        QFETCH(QString, oldName);
        QFETCH(QString, text);
        // The record is kept so that its own name can be checked at the end. A rename that changed
        // the record and then gave up would leave list and map untouched and pass CheckRefusal.
        QelDeviceConfigurationSettings *front = d->Processor(QStringLiteral("Front"));
        d->Processor(QStringLiteral("Rear"));
        d->shown.clear();
        QVERIFY(!d->project->RenameProcessor(newName, oldName));
        CheckRefusal(text, {QStringLiteral("Front"), QStringLiteral("Rear")});
        QCOMPARE(front->getDeviceName(), QStringLiteral("Front"));
    }

    void renameKeepsOrderAndNetworkLink_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("network");
        // The flag tells whether the node filed under the old name has to follow the rename. It
        // does for the three CIRROX types, while for the Zephan the node stays where it was.
        QTest::newRow("CIRROX 408") << "CIRROX 408" << true;
        QTest::newRow("CIRROX 816") << "CIRROX 816" << true;
        QTest::newRow("CIRROX 816 AES") << "CIRROX 816 AES" << true;
        QTest::newRow("Zephan 616") << "Zephan 616" << false;
    }
    void renameKeepsOrderAndNetworkLink()
    {
        QFETCH(QString, type);
        QFETCH(bool, network);
        d->Processor(QStringLiteral("A"));
        // Placed between two others so that the order can be judged: the new name has to take the
        // old one's place. Removing M and appending B would give A, Z, B instead of A, B, Z.
        QelDeviceConfigurationSettings *middle = d->Processor(QStringLiteral("M"), type);
        d->Processor(QStringLiteral("Z"));
        // The node is entered in the map but not given a record. When it points to one after the
        // rename, the rename has set that link. The project deletes the node along with its other
        // nodes.
        auto *node = new QelCirroxNode;
        d->project->cirroxNodes.insert(QStringLiteral("M"), node);

        QVERIFY(d->project->RenameProcessor(QStringLiteral("B"), QStringLiteral("M")));
        QCOMPARE(d->project->processorNames, QStringList({"A", "B", "Z"}));
        // The same record under a new key. Pointers held elsewhere stay valid, since the rename
        // does not build a new record.
        QCOMPARE(d->project->GetProcessorByName(QStringLiteral("B")), middle);
        QVERIFY(!d->project->GetProcessorByName(QStringLiteral("M")));
        QCOMPARE(middle->getDeviceName(), QStringLiteral("B"));
        QVERIFY(d->shown.isEmpty());
        if (network) {
            QCOMPARE(d->project->GetCirroxNodeByName(QStringLiteral("B")), node);
            QVERIFY(!d->project->GetCirroxNodeByName(QStringLiteral("M")));
            QCOMPARE(node->GetCirroxDeviceConfigurationSettings(), middle);
        } else {
            // For a type without a network link the node is neither moved to the new name nor tied
            // to the renamed record, so its link is still null.
            QCOMPARE(d->project->GetCirroxNodeByName(QStringLiteral("M")), node);
            QVERIFY(!d->project->GetCirroxNodeByName(QStringLiteral("B")));
            QVERIFY(!node->GetCirroxDeviceConfigurationSettings());
        }
    }

    // The node goes first, while the record it reports into still stands.
    void deletingAProcessorDeletesItsNodeFirst()
    {
        d->Processor(QStringLiteral("A"), QStringLiteral("CIRROX 816"));
        d->Processor(QStringLiteral("B"), QStringLiteral("CIRROX 408"));
        // The pointer turns null when the node is destroyed, which lets the test ask afterwards
        // without touching freed memory.
        QPointer<QelCirroxNode> node = new QelCirroxNode;
        node->SetCirroxDeviceConfigurationSettings(d->project->GetProcessorByName(QStringLiteral("A")));
        d->project->cirroxNodes.insert(QStringLiteral("A"), node);
        QelProject *project = d->project;
        // Starts as false, so the test also fails when the node is not destroyed at all and the
        // lambda below does not run.
        bool recordStood = false;
        connect(node, &QObject::destroyed,
                [&] { recordStood = project->processors.contains(QStringLiteral("A")); });

        // An unknown name is refused and must not disturb the others. The last line of the test
        // repeats this for A, which by then has become unknown.
        QVERIFY(!d->project->DeleteProcessor(QStringLiteral("C")));
        QVERIFY(d->project->DeleteProcessor(QStringLiteral("A")));
        QVERIFY(node.isNull());
        QVERIFY(recordStood);
        QCOMPARE(d->project->processorNames, QStringList{"B"});
        QVERIFY(!d->project->GetProcessorByName(QStringLiteral("A")));
        QVERIFY(!d->project->GetCirroxNodeByName(QStringLiteral("A")));
        QVERIFY(d->project->GetProcessorByName(QStringLiteral("B")));
        QVERIFY(!d->project->DeleteProcessor(QStringLiteral("A")));
    }

    void aProjectDeletesItsNodesBeforeItsProcessors()
    {
        d->Processor(QStringLiteral("A"), QStringLiteral("CIRROX 816"));
        QPointer<QelCirroxNode> node = new QelCirroxNode;
        node->SetCirroxDeviceConfigurationSettings(d->project->GetProcessorByName(QStringLiteral("A")));
        d->project->cirroxNodes.insert(QStringLiteral("A"), node);
        // The lambda needs its own copy of the pointer. During d.reset() the unique_ptr is already
        // empty while the design is being destroyed, so going through d there would follow a null
        // pointer.
        QelProject *project = d->project;
        // Three outcomes can be told apart: -1 when the node was not destroyed, 0 when the records
        // went first, and 1 when the record of A was still there, as it has to be.
        int recordsAtNodeEnd = -1;
        connect(node, &QObject::destroyed, [&] { recordsAtNodeEnd = project->processors.size(); });
        d.reset();
        QVERIFY(node.isNull());
        QCOMPARE(recordsAtNodeEnd, 1);
    }

    void deviceObjectIsNotStored()
    {
        // The object is filed nowhere in the project, so the caller owns it and has to delete it.
        // An unknown type gives null.
        std::unique_ptr<QelDeviceConfigurationSettings> made(
            d->project->GetDeviceObject(QStringLiteral("Zephan 616 AES"), QStringLiteral("Snapshot")));
        QVERIFY(made);
        QCOMPARE(made->getDeviceName(), QStringLiteral("Snapshot"));
        QCOMPARE(made->getDeviceType(), QStringLiteral("Zephan 616 AES"));
        QVERIFY(!d->project->GetDeviceObject(QStringLiteral("Zephan 999"), QStringLiteral("Snapshot")));
        QVERIFY(d->project->processors.isEmpty());
        QVERIFY(d->project->processorNames.isEmpty());
    }

    // Every kind, with and without a rigging frame on top: only a flown
    // array's frame keeps its old link; a gradient's rear link follows.
    void renameCabinetLinks_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<bool>("frameOnTop");
        QTest::addColumn<QStringList>("expected");
        // The cabinets start as Old, Old, Other. Links to Old become Amp and the link to Other
        // stays, except that under a flown frame the first entry keeps Old.
        const QStringList all{"Amp", "Amp", "Other"};
        const QStringList frameKept{"Old", "Amp", "Other"};
        for (bool frame : {false, true}) {
            const char *suffix = frame ? " under a frame" : " without a frame";
            QTest::newRow(qPrintable(QStringLiteral("flown") + suffix)) << SystemKind::Flown << frame
                                                                          << (frame ? frameKept : all);
            QTest::newRow(qPrintable(QStringLiteral("single") + suffix)) << SystemKind::Single << frame << all;
            QTest::newRow(qPrintable(QStringLiteral("column") + suffix)) << SystemKind::Column << frame << all;
            QTest::newRow(qPrintable(QStringLiteral("ground-stacked") + suffix))
                << SystemKind::GroundStacked << frame << all;
            QTest::newRow(qPrintable(QStringLiteral("point source") + suffix))
                << SystemKind::PointSource << frame << all;
            QTest::newRow(qPrintable(QStringLiteral("n-point source") + suffix))
                << SystemKind::NPointSource << frame << all;
            QTest::newRow(qPrintable(QStringLiteral("gradient") + suffix)) << SystemKind::Gradient << frame << all;
        }
    }
    void renameCabinetLinks()
    {
        QFETCH(SystemKind, kind);
        QFETCH(bool, frameOnTop);
        QFETCH(QStringList, expected);
        // The rows differ by the model of the top cabinet. Without both models the frame rows
        // would prove nothing, so the test stops here.
        QVERIFY(!d->frameModel.isEmpty() && !d->plainModel.isEmpty());
        d->Processor(QStringLiteral("Old"));
        d->Processor(QStringLiteral("Other"));
        const QString out = QStringLiteral("Output Channel 1");
        QelSystemLoudSpeakerArray *record = nullptr;
        // The second cabinet names the processor but has no channel chosen, and it has to follow
        // the rename all the same. The third belongs to another processor and shows that the old
        // name is compared.
        d->System(kind, QStringLiteral("S"),
                  {frameOnTop ? Frame(QStringLiteral("Old"), out) : Plain(QStringLiteral("Old"), out),
                   Plain(QStringLiteral("Old"), QStringLiteral("Select Channel")), Plain(QStringLiteral("Other"), out)},
                  &record);
        // Null for the other kinds. The rear link of a gradient is a field beside the cabinets and
        // does not appear in the list of cabinet names, so it is set and checked on its own.
        auto *gradient = dynamic_cast<QelGradientLoudSpeakerArray *>(record);
        if (gradient)
            gradient->setRearProcessorName(QStringLiteral("Old"));

        // The rename works in two steps. RenameProcessor changes the processor and leaves the
        // cabinets at Old, and RenameLSProcessorName then carries the new name into them. A caller
        // that leaves out the second step keeps links to a name that no longer exists.
        QVERIFY(d->project->RenameProcessor(QStringLiteral("Amp"), QStringLiteral("Old")));
        QCOMPARE(d->ProcessorNamesOfCabinets(record), QStringList({"Old", "Old", "Other"}));
        d->project->RenameLSProcessorName(QStringLiteral("Amp"), QStringLiteral("Old"));
        QCOMPARE(d->ProcessorNamesOfCabinets(record), expected);
        if (gradient)
            QCOMPARE(gradient->getRearProcessorName(), QStringLiteral("Amp"));
    }

    void renameLinksNeedsProcessors()
    {
        QelSystemLoudSpeakerArray *record = nullptr;
        d->System(SystemKind::Single, QStringLiteral("S"), {Plain(QStringLiteral("Old"), QStringLiteral("Output Channel 1"))},
                  &record);
        // The project holds no processors here, and the call then leaves the cabinets alone, even
        // though one of them carries the old name.
        d->project->RenameLSProcessorName(QStringLiteral("Amp"), QStringLiteral("Old"));
        QCOMPARE(d->ProcessorNamesOfCabinets(record), QStringList({"Old"}));
    }

    void linkedToSource_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<QList<CabinetLink>>("cabinets");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("linked");
        const QString out = QStringLiteral("Output Channel 2");
        QTest::newRow("single cabinet") << SystemKind::Single << QList<CabinetLink>{Plain("P", out)} << false << "P"
                                        << true;
        QTest::newRow("another processor") << SystemKind::Single << QList<CabinetLink>{Plain("Q", out)} << false
                                           << "P" << false;
        // A processor name alone makes no link: the placeholder "Select Channel" and, in the next
        // row, an empty channel both count as no output.
        QTest::newRow("no output chosen") << SystemKind::PointSource
                                          << QList<CabinetLink>{Plain("P", "Select Channel")} << false << "P" << false;
        QTest::newRow("empty output") << SystemKind::GroundStacked << QList<CabinetLink>{Plain("P", "")} << false
                                      << "P" << false;
        // The frame on top of a flown array is passed over, and the cabinet below it has no link
        // to P, so the answer is no. In the two rows that follow the top is not known to be a
        // frame, and its link counts.
        QTest::newRow("flown frame only") << SystemKind::Flown << QList<CabinetLink>{Frame("P", out), Plain()}
                                          << false << "P" << false;
        QTest::newRow("flown top cabinet without frame")
            << SystemKind::Flown << QList<CabinetLink>{Plain("P", out), Plain()} << false << "P" << true;
        QTest::newRow("flown unknown model on top")
            << SystemKind::Flown << QList<CabinetLink>{{CabinetLink::UNKNOWN, "P", out}} << false << "P" << true;
        // A cabinet set to Direct is matched by the name of its array. The system is called S, so
        // asking for S gives yes, although its channel is "N/A", and asking for P gives no.
        QTest::newRow("direct, processor of the array's name")
            << SystemKind::Column << QList<CabinetLink>{Plain("Direct", "N/A")} << false << "S" << true;
        QTest::newRow("direct, other processor")
            << SystemKind::Column << QList<CabinetLink>{Plain("Direct", "N/A")} << false << "P" << false;
        QTest::newRow("gradient rear link not looked at")
            << SystemKind::Gradient << QList<CabinetLink>{Plain()} << false << "Rear" << false;
        // Visibility decides for the whole project and not for each system: once any system is
        // shown, the links of hidden ones count as well. Hiding the sole system turns the answer
        // to no, as notLinkedWithoutShownSystem checks.
        QTest::newRow("hidden system beside a shown one")
            << SystemKind::NPointSource << QList<CabinetLink>{Plain("P", out)} << true << "P" << true;
    }
    void linkedToSource()
    {
        QFETCH(SystemKind, kind);
        QFETCH(QList<CabinetLink>, cabinets);
        QFETCH(bool, hidden);
        QFETCH(QString, asked);
        QFETCH(bool, linked);
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = d->System(kind, QStringLiteral("S"), cabinets, &record);
        if (auto *gradient = dynamic_cast<QelGradientLoudSpeakerArray *>(record)) {
            gradient->setRearProcessorName(QStringLiteral("Rear"));
            gradient->setRearOutputChannel(QStringLiteral("Output Channel 1"));
        }
        if (hidden) {
            ProcessorLinkDesign::Hide(object);
            // The shown system has no link to P, so the expected yes can come only from the hidden
            // one.
            d->System(SystemKind::Single, QStringLiteral("Shown"), {Plain()});
        }
        QCOMPARE(d->project->IsProcessorLinkedToSource(asked), linked);
    }

    void notLinkedWithoutShownSystem()
    {
        QelSystemObject *object =
            d->System(SystemKind::Single, QStringLiteral("S"), {Plain("P", QStringLiteral("Output Channel 1"))});
        // Asked before hiding as well, so that the later no is due to the hiding and not to a link
        // that was not there.
        QVERIFY(d->project->IsProcessorLinkedToSource(QStringLiteral("P")));
        ProcessorLinkDesign::Hide(object);
        QVERIFY(!d->project->IsProcessorLinkedToSource(QStringLiteral("P")));
    }

    void layerIdentityIntoRecord_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::newRow("flown") << SystemKind::Flown;
        QTest::newRow("ground-stacked") << SystemKind::GroundStacked;
        QTest::newRow("point source") << SystemKind::PointSource;
        QTest::newRow("n-point source") << SystemKind::NPointSource;
        QTest::newRow("single") << SystemKind::Single;
        QTest::newRow("column") << SystemKind::Column;
        QTest::newRow("gradient") << SystemKind::Gradient;
    }
    void layerIdentityIntoRecord()
    {
        QFETCH(SystemKind, kind);
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = d->System(kind, QStringLiteral("S"), {Plain()}, &record);
        // The record has to start with an outdated identity. Otherwise the comparison after the
        // update would hold even if nothing had been written.
        QCOMPARE(RecordLayerGUID(record), QStringLiteral("{old-layer}"));
        d->project->UpdateSystemObjectLayerGUID(object);
        QCOMPARE(RecordLayerGUID(record), d->first->GetGUID());
    }

    void layerIdentityIntoMicrophoneRecord()
    {
        QelMicrophone *record = nullptr;
        QelSystemObject *object = d->AddMicrophone(QStringLiteral("Mic 1"), &record, 0, 0, 0);
        record->layerGuid = QStringLiteral("{old-layer}");
        d->project->UpdateSystemObjectLayerGUID(object);
        QCOMPARE(record->layerGuid, d->first->GetGUID());

        // A loudspeaker without a record and a null object change nothing.
        auto *orphan = d->AddSystem(SystemKind::Single, QStringLiteral("Orphan"));
        // The take removes the record from the map without deleting it, which leaves the object
        // with no record to be found. The test owns the record from here on and deletes it after
        // checking that it was not touched.
        QelSystemLoudSpeakerArray *filed = d->project->singleArrays.take(QStringLiteral("Orphan"));
        d->project->UpdateSystemObjectLayerGUID(orphan);
        QCOMPARE(RecordLayerGUID(filed), QStringLiteral("{old-layer}"));
        delete filed;
        // There is nothing to compare: the call just has to return without following the null
        // pointer.
        d->project->UpdateSystemObjectLayerGUID(nullptr);
    }

    // An object made outside the insertion (a pasted or placed copy) entered
    // in the project's tables: a loudspeaker system in loudspeakerObjects and
    // its kind's map, announced with its anchor, type text, the layer's
    // visibility and its inventory kind.
    void loudspeakerTable_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<bool>("layerShown");
        QTest::addColumn<int>("inventoryKind");
        // Single and column systems share the inventory kind 2, while the other kinds have one of
        // their own. The numbers are written out, so renumbering the inventory kinds fails here.
        QTest::newRow("flown, hidden layer") << SystemKind::Flown << false << 1;
        QTest::newRow("ground-stacked") << SystemKind::GroundStacked << true << 4;
        QTest::newRow("point source") << SystemKind::PointSource << false << 5;
        QTest::newRow("n-point source") << SystemKind::NPointSource << true << 6;
        QTest::newRow("single") << SystemKind::Single << false << 2;
        QTest::newRow("column") << SystemKind::Column << true << 2;
        QTest::newRow("gradient") << SystemKind::Gradient << false << 3;
    }
    void loudspeakerTable()
    {
        QFETCH(SystemKind, kind);
        QFETCH(bool, layerShown);
        QFETCH(int, inventoryKind);
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = d->System(kind, QStringLiteral("Copy"), {Plain()}, &record);
        QMap<QString, QelSystemLoudSpeakerArray *> &map = MapOf(d->project, kind);
        // Setting up the system has already entered it. Both entries are taken out again, so that
        // finding them later proves the call put them back, with the same record and not a copy.
        map.remove(QStringLiteral("Copy"));
        d->project->loudspeakerObjects.remove(QStringLiteral("Copy"));
        // The object was set up on the first layer, while the call is given the second. The
        // visibility announced has to be that of the layer passed in.
        d->second->SetLayerVisibility(layerShown, false, false, std::string());
        Announcements announced;

        d->project->UpdateLoudSpekaerTable(object, d->second);
        QCOMPARE(d->project->loudspeakerObjects.value(QStringLiteral("Copy")), object);
        QCOMPARE(map.value(QStringLiteral("Copy")), record);
        QCOMPARE(d->project->microphoneObjects.size(), 0);
        QCOMPARE(announced.lines, QStringList{QStringLiteral("speaker Copy/%1/%2/%3")
                                                  .arg(record->getAnchor()->getType())
                                                  .arg(layerShown)
                                                  .arg(inventoryKind)});
    }

    void microphoneTable()
    {
        QelMicrophone *record = nullptr;
        QelSystemObject *object = d->AddMicrophone(QStringLiteral("Mic 7"), &record, 0, 0, 0);
        QCOMPARE(object->getMicrophone(), record);
        d->project->microphones.clear();
        d->project->microphoneNames.clear();
        d->project->microphoneObjects.clear();
        Announcements announced;

        d->project->UpdateLoudSpekaerTable(object, d->first);
        // Called twice on purpose. The two maps replace an equal key by themselves, but the list
        // of names would grow if the name were not looked for first. The announcement is made both
        // times.
        d->project->UpdateLoudSpekaerTable(object, d->first);
        QCOMPARE(d->project->microphoneObjects.value(QStringLiteral("Mic 7")), object);
        QCOMPARE(d->project->microphones.value(QStringLiteral("Mic 7")), record);
        // Entered twice, named once.
        QCOMPARE(d->project->microphoneNames, QStringList{QStringLiteral("Mic 7")});
        QCOMPARE(d->project->loudspeakerObjects.size(), 0);
        QCOMPARE(announced.lines, QStringList({"mic Mic 7/1/0", "mic Mic 7/1/0"}));
    }

    // A group of systems is entered in the name map of its first member's
    // kind and announced as that kind.
    void groupedSystemsAnnounced_data()
    {
        QTest::addColumn<QString>("firstMember"); // "mic", "speaker" or none
        QTest::addColumn<bool>("asMicrophones");
        // How the group goes again: deleted (members stay) or discarded as a
        // refused copy (members go with it).
        QTest::addColumn<bool>("discarded");
        QTest::newRow("microphone first") << "mic" << true << false;
        QTest::newRow("loudspeaker first") << "speaker" << false << false;
        // A group with no members has no first one to go by and is treated as a loudspeaker group.
        // It is also the row that leaves through DiscardDuplicate, where there are no members to
        // be taken along.
        QTest::newRow("no members") << "" << false << true;
    }
    void groupedSystemsAnnounced()
    {
        QFETCH(QString, firstMember);
        QFETCH(bool, asMicrophones);
        QFETCH(bool, discarded);
        QList<QelObject *> members;
        // Both systems are made in each row, whether or not they join the group, so neither map is
        // empty and a call that replaced or cleared entries would show.
        QelSystemObject *mic = d->AddMicrophone(QStringLiteral("Mic 1"), nullptr, 0, 0, 0);
        QelSystemObject *speaker = d->System(SystemKind::Single, QStringLiteral("S"), {Plain()});
        if (firstMember == QLatin1String("mic"))
            members << mic << speaker;
        else if (firstMember == QLatin1String("speaker"))
            members << speaker << mic;
        auto *group = new QelObjectAssembly(QEL_GROUPED_SYSTEM_OBJECT);
        group->SetName(QStringLiteral("Group 1"));
        group->AssignObjects(members);
        group->SetLayer(d->second);
        d->second->InsertObject(group);
        d->second->SetLayerVisibility(false, false, false, std::string());
        // Copies of the whole maps. The test later expects exactly these plus the group, and after
        // its removal exactly these again, so the entries of the members have to outlast it.
        const auto speakersBefore = d->project->loudspeakerObjects;
        const auto micsBefore = d->project->microphoneObjects;
        Announcements announced;

        d->project->UpdateLoudSpekaerTable(group, d->second);
        // The group is entered under its name in the map of its first
        // member's kind, beside the systems already there.
        auto speakersAfter = speakersBefore;
        auto micsAfter = micsBefore;
        (asMicrophones ? micsAfter : speakersAfter).insert(QStringLiteral("Group 1"), group);
        QCOMPARE(d->project->loudspeakerObjects, speakersAfter);
        QCOMPARE(d->project->microphoneObjects, micsAfter);
        // A group's name is taken for systems from then on.
        QVERIFY(!asMicrophones || !d->project->IsLoudspeakerNameTaken(QStringLiteral("Group 1")));
        QVERIFY(asMicrophones || d->project->IsLoudspeakerNameTaken(QStringLiteral("Group 1")));
        // Renamed since, and gone without its actor ever leaving a view: its
        // entry goes all the same.
        group->SetName(QStringLiteral("Renamed"));
        if (discarded)
            d->project->DiscardDuplicate(group);
        else
            QVERIFY(d->project->DeleteObject(group, false));
        QCOMPARE(d->project->loudspeakerObjects, speakersBefore);
        QCOMPARE(d->project->microphoneObjects, micsBefore);
        // Compared after the group has gone, so the single line also shows that neither the
        // renaming nor the removal announced anything. The 0 is the hidden second layer.
        QCOMPARE(announced.lines, QStringList{asMicrophones ? QStringLiteral("mic Group 1/0/10")
                                                            : QStringLiteral("speaker Group 1/Grouped Loudspeakers/0/9")});
    }

    // Other kinds, a loudspeaker of no speaker kind and null enter nothing
    // and announce nothing.
    void otherObjectsEnterNothing()
    {
        // Listens before the objects are made, so the empty list at the end covers their setup as
        // well as the calls.
        Announcements announced;
        auto *venueGroup = new QelObjectAssembly(QEL_GROUPED_OBJECT);
        venueGroup->SetName(QStringLiteral("Venue group"));
        venueGroup->SetLayer(d->first);
        d->first->InsertObject(venueGroup);
        d->project->UpdateLoudSpekaerTable(venueGroup, d->first);
        d->project->UpdateLoudSpekaerTable(nullptr, d->first);
        QVERIFY(d->project->loudspeakerObjects.isEmpty() && d->project->microphoneObjects.isEmpty());

        // A loudspeaker whose speaker kind names no system map is listed as
        // an object only.
        QelSystemObject *odd = d->System(SystemKind::Single, QStringLiteral("Odd"), {Plain()});
        d->project->singleArrays.remove(QStringLiteral("Odd"));
        d->project->loudspeakerObjects.clear();
        // Matches no system map, so the call has no record to file and no kind to announce. The
        // object still goes into loudspeakerObjects, unlike the venue group above, which is
        // entered nowhere.
        odd->setSpeakerType(QEL_SPEAKER_MICROPHONE);
        d->project->UpdateLoudSpekaerTable(odd, d->first);
        QCOMPARE(d->project->loudspeakerObjects.value(QStringLiteral("Odd")), odd);
        QVERIFY(d->project->singleArrays.isEmpty());
        QVERIFY(announced.lines.isEmpty());
    }
};

// Runs the tests on a QCoreApplication, so no display is needed and nothing here may create a
// widget. The moc output is included below because the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_GUILESS_MAIN(TestProjectProcessors)
#include "tst_project_processors.moc"
