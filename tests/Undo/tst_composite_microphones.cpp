// Composite microphones (K-Microphones) made from picked microphones, their
// refusals, and the undo and redo of their creation and deletion: names
// numbered by a counter that never goes down, member marks, members behind
// a locked layer, a hidden layer that holds a step back, and a step that
// finds no member.
#include "tests/Undo/HubSignalLog.h"
#include "tests/Undo/UndoSceneCase.h"

#include "Undo/QelAction.h"
#include "Undo/QelObjectProperties.h"

#include <QTest>

class TestCompositeMicrophones : public QObject, public UndoSceneCase
{
    Q_OBJECT

    QList<QelSystemObject *> mics;

    static bool Marked(QelSystemObject *mic) { return mic->getMicrophone() && mic->getMicrophone()->belongsToKMic; }
    void Pick(const QList<QelObject *> &objects)
    {
        QList<QString> ids;
        for (QelObject *o : objects)
            ids << o->GetObjectGUID();
        P()->setPickedIdList(ids);
    }
    // The project's composite-microphone state as one comparable text.
    QString KMicState() const
    {
        QStringList parts{QString::number(P()->kMicrophoneCount), QStringList(P()->kMicrophones.keys()).join(','),
                          QStringList(P()->microphones.keys()).join(','), P()->microphoneNames.join(','),
                          QString::number(f->UndoCount()), QString::number(P()->isModified)};
        for (QelSystemObject *mic : mics)
            parts << QString::number(Marked(mic));
        return parts.join('|');
    }
    QelLayer *AddLayer(const std::string &name) { return NewNamedLayer(P()->layerManager, name); }

private slots:
    void initTestCase() { LoadSceneModels(); }
    void cleanupTestCase() { ReleaseSceneModels(); }
    void init()
    {
        Start();
        mics.clear();
        for (int i = 0; i < 2; ++i)
            mics << InsertMicrophone(QStringLiteral("Mic %1").arg(i + 1), 2.0 * i);
        QVERIFY(mics[0] && mics[1]);
    }
    void cleanup() { Finish(); }

    // Every refusal leaves the project as it was: no mark, counter, record,
    // undo step or modified flag.
    void refusals_data()
    {
        QTest::addColumn<QString>("picks");  // m microphone, M microphone on "Other", L on "Locked", c cuboid, s loudspeaker
        QTest::addColumn<int>("code");
        QTest::newRow("two microphones and a cuboid") << "mmc" << 1;
        QTest::newRow("loudspeaker first") << "sm" << 1;
        QTest::newRow("loudspeaker last") << "ms" << 1;
        QTest::newRow("different layers") << "mM" << 38;
        QTest::newRow("one on a locked layer") << "mL" << 59;
        QTest::newRow("one microphone") << "m" << 59;
        QTest::newRow("nothing picked") << "" << 59;
    }
    void refusals()
    {
        QFETCH(QString, picks);
        QFETCH(int, code);
        QelLayer *other = AddLayer("Other");
        QelLayer *locked = AddLayer("Locked");
        QelSystemObject *onOther = InsertMicrophone(QStringLiteral("Mic O"), 4.0, "Other");
        QelSystemObject *onLocked = InsertMicrophone(QStringLiteral("Mic L"), 6.0, "Locked");
        QVERIFY(other && onOther && onLocked);
        locked->SetLockLayer(true);
        mics << onOther << onLocked;
        QelObject *cuboid = Insert(QEL_CUBOID, -4.0);
        auto *speaker = new QelSystemObject();
        speaker->SetName(QStringLiteral("Flown 1"));
        speaker->SetLayer(open);
        open->InsertObject(speaker);
        QVERIFY(speaker->IsLoudspeaker());

        QList<QelObject *> picked;
        int nextMic = 0;
        for (const QChar c : picks) {
            if (c == 'm')
                picked << mics[nextMic++];
            else if (c == 'M')
                picked << onOther;
            else if (c == 'L')
                picked << onLocked;
            else if (c == 'c')
                picked << cuboid;
            else
                picked << speaker;
        }
        Pick(picked);
        P()->isModified = false;
        const QString before = KMicState();
        HubSignalLog hub;
        QCOMPARE(P()->CreateK_Microphone(), code);
        QCOMPARE(KMicState(), before);
        QVERIFY(hub.lines.isEmpty());
    }

    // Made from the picked microphones in picking order, filed in three
    // places, announced, recorded; undo takes it out and the members' marks
    // with it; redo brings it back under its name, counting on.
    void createUndoRedo()
    {
        Pick({mics[1], mics[0]});
        P()->isModified = false;
        HubSignalLog hub;
        QCOMPARE(P()->CreateK_Microphone(), 0);
        const QString name = QStringLiteral("K-Microphone 1");
        QelMicrophone *made = P()->kMicrophones.value(name);
        QVERIFY(made);
        QCOMPARE(P()->microphones.value(name), made);
        QCOMPARE(P()->microphoneNames.last(), name);
        QVERIFY(made->isKMic);
        QCOMPARE(made->kMicMembers, (QList<QelSystemObject *>{mics[1], mics[0]}));
        QCOMPARE(made->layerGuid, open->GetGUID());
        QVERIFY(!made->systemObject);
        QVERIFY(Marked(mics[0]) && Marked(mics[1]));
        QVERIFY(P()->isModified);
        QCOMPARE(hub.lines, QStringList{QStringLiteral("micInserted(K-Microphone 1,1,0)")});
        const QelAction *action = f->History()->UndoList().first();
        QCOMPARE(action->GetKind(), QEL_MODEL_SPACE_OPERATOR_K_MIC_ADD);
        const QelObjectProperties *record = action->GetObjectOperands().first();
        QCOMPARE(record->objectName, name);
        QCOMPARE(record->layerGUID, open->GetGUID());
        QCOMPARE(record->microphoneObjectGUIDs,
                 (QVector<QString>{mics[1]->GetObjectGUID(), mics[0]->GetObjectGUID()}));

        hub.lines.clear();
        QVERIFY(P()->Undo());
        QCOMPARE(hub.lines, QStringList{QStringLiteral("removeKmic(K-Microphone 1)")});
        QVERIFY(!P()->kMicrophones.contains(name) && !P()->microphones.contains(name));
        QVERIFY(!P()->microphoneNames.contains(name));
        QVERIFY(!Marked(mics[0]) && !Marked(mics[1]));
        QCOMPARE(P()->kMicrophoneCount, 1);

        hub.lines.clear();
        QVERIFY(P()->Redo());
        QCOMPARE(hub.lines, QStringList{QStringLiteral("micInserted(K-Microphone 1,1,0)")});
        made = P()->kMicrophones.value(name);
        QVERIFY(made);
        QCOMPARE(made->kMicMembers, (QList<QelSystemObject *>{mics[1], mics[0]}));
        QCOMPARE(P()->microphoneNames.count(name), 1);
        QVERIFY(Marked(mics[0]) && Marked(mics[1]));
        QCOMPARE(P()->kMicrophoneCount, 2);

        Pick({mics[0], mics[1]});
        QCOMPARE(P()->CreateK_Microphone(), 0);
        QVERIFY(P()->kMicrophones.contains(QStringLiteral("K-Microphone 3")));
    }

    // Removing a composite never lowers the counter.
    void createUndoCreate()
    {
        Pick({mics[0], mics[1]});
        QCOMPARE(P()->CreateK_Microphone(), 0);
        QVERIFY(P()->Undo());
        Pick({mics[0], mics[1]});
        QCOMPARE(P()->CreateK_Microphone(), 0);
        QCOMPARE(QStringList(P()->kMicrophones.keys()), QStringList{QStringLiteral("K-Microphone 2")});
    }

    // Members on a free layer after a locked one are still found.
    void membersBehindLockedLayer()
    {
        QelLayer *back = AddLayer("Back");
        QelSystemObject *a = InsertMicrophone(QStringLiteral("Mic A"), 4.0, "Back");
        QelSystemObject *b = InsertMicrophone(QStringLiteral("Mic B"), 6.0, "Back");
        QVERIFY(a && b);
        Pick({a, b});
        QCOMPARE(P()->CreateK_Microphone(), 0);
        QCOMPARE(P()->kMicrophones.first()->layerGuid, back->GetGUID());
        open->SetLockLayer(true);
        QVERIFY(P()->Undo());
        QVERIFY(!Marked(a) && !Marked(b));
        QVERIFY(P()->Redo());
        QCOMPARE(P()->kMicrophones.first()->kMicMembers, (QList<QelSystemObject *>{a, b}));
        QVERIFY(Marked(a) && Marked(b));
    }

    // While the composite's layer is hidden neither direction does
    // anything: the step stays where it is until the layer is shown.
    void hiddenLayerRetried()
    {
        Pick({mics[0], mics[1]});
        QCOMPARE(P()->CreateK_Microphone(), 0);
        const QString name = QStringLiteral("K-Microphone 1");
        const int steps = f->UndoCount();
        open->SetLayerVisibility(false, false, false, std::string());
        HubSignalLog hub;
        QVERIFY(!P()->Undo());
        QVERIFY(!P()->Undo());
        QCOMPARE(f->UndoCount(), steps);
        QCOMPARE(f->History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_K_MIC_ADD);
        QVERIFY(P()->kMicrophones.contains(name));
        QVERIFY(Marked(mics[0]));
        QVERIFY(hub.lines.isEmpty());
        open->SetLayerVisibility(true, false, false, std::string());
        QVERIFY(P()->Undo());
        QVERIFY(!P()->kMicrophones.contains(name));

        open->SetLayerVisibility(false, false, false, std::string());
        QVERIFY(!P()->Redo());
        QCOMPARE(f->History()->RedoList().size(), 1);
        QVERIFY(!P()->kMicrophones.contains(name));
        open->SetLayerVisibility(true, false, false, std::string());
        QVERIFY(P()->Redo());
        QVERIFY(P()->kMicrophones.contains(name));
    }

    // A redo that finds no member makes nothing and waits; a layer that is
    // gone drops the step.
    void membersGone()
    {
        Pick({mics[0], mics[1]});
        QCOMPARE(P()->CreateK_Microphone(), 0);
        QVERIFY(P()->Undo());
        for (QelSystemObject *mic : mics) {
            P()->ClearSystemObjectData(mic->GetName(), QEL_SPEAKER_MICROPHONE, false);
            QVERIFY(P()->DeleteObject(mic, false));
        }
        mics.clear();
        const int counter = P()->kMicrophoneCount;
        QVERIFY(!P()->Redo());
        QCOMPARE(f->History()->RedoList().size(), 1);
        QVERIFY(P()->kMicrophones.isEmpty());
        QCOMPARE(P()->kMicrophoneCount, counter);

        QCOMPARE(P()->layerManager->RemoveLayer("Open"), QEL_LAYER_REMOVED);
        QVERIFY(!P()->Redo());
        QVERIFY(f->History()->RedoList().isEmpty());
    }

    // A member that goes away (the undo of its addition) leaves its
    // composite's member list: nothing may reach the freed object later.
    void memberRemovedLeavesComposite()
    {
        P()->CreatekMicrophoneFromProperties(QStringLiteral("K-Microphone 1"),
                                             P()->layerManager->GetLayerWithName("Open")->GetGUID(),
                                             {mics[0], mics[1]});
        QelMicrophone *made = P()->kMicrophones.value(QStringLiteral("K-Microphone 1"));
        QVERIFY(made);
        const QelSystemObject *gone = mics[1];
        QVERIFY(P()->Undo());
        QVERIFY(!P()->microphoneObjects.contains(QStringLiteral("Mic 2")));
        mics.removeLast();
        QCOMPARE(made->kMicMembers, (QList<QelSystemObject *>{mics[0]}));
        QVERIFY(!made->kMicMembers.contains(const_cast<QelSystemObject *>(gone)));
    }

    // The deletion of a composite from the inventory, recorded as the main
    // window records it, is undone by making it again; the undo of its
    // creation then takes it away again.
    void deletionUndone()
    {
        Pick({mics[0], mics[1]});
        QCOMPARE(P()->CreateK_Microphone(), 0);
        const QString name = QStringLiteral("K-Microphone 1");
        Exe()->RecordK_MicObject(P()->GetMicrophoneByName(name), true);
        QCOMPARE(f->History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_K_MIC_DELETE);
        for (QelSystemObject *mic : mics)
            mic->getMicrophone()->belongsToKMic = false;
        QVERIFY(P()->RemoveKMicrophone(name));
        QVERIFY(!P()->RemoveKMicrophone(name));

        QVERIFY(P()->Undo());
        QVERIFY(P()->kMicrophones.contains(name));
        QVERIFY(Marked(mics[0]) && Marked(mics[1]));
        QVERIFY(P()->Undo());
        QVERIFY(!P()->kMicrophones.contains(name));
        QVERIFY(!Marked(mics[0]) && !Marked(mics[1]));
        QVERIFY(P()->Redo());
        QVERIFY(P()->Redo());
        QVERIFY(!P()->kMicrophones.contains(name));

        Exe()->RecordK_MicObject(nullptr, false);
        QVERIFY(f->History()->UndoList().first()->GetKind() == QEL_MODEL_SPACE_OPERATOR_K_MIC_DELETE);
    }

    // Built from a name, a layer and members: no signal, no undo step, no
    // modified flag; null members are passed over; the counter rises.
    void fromProperties()
    {
        P()->isModified = false;
        const int steps = f->UndoCount();
        HubSignalLog hub;
        P()->CreatekMicrophoneFromProperties(QStringLiteral("K-Microphone 7"), open->GetGUID(),
                                             {mics[0], nullptr, mics[1]});
        QVERIFY(hub.lines.isEmpty());
        QCOMPARE(f->UndoCount(), steps);
        QVERIFY(!P()->isModified);
        QCOMPARE(P()->kMicrophoneCount, 1);
        QelMicrophone *made = P()->GetMicrophoneByName(QStringLiteral("K-Microphone 7"));
        QVERIFY(made && made->isKMic);
        QCOMPARE(made->kMicMembers.size(), 3);
        QVERIFY(Marked(mics[0]) && Marked(mics[1]));
        // The same name again replaces the record instead of filing it twice.
        P()->CreatekMicrophoneFromProperties(QStringLiteral("K-Microphone 7"), open->GetGUID(), {mics[0]});
        QCOMPARE(P()->microphoneNames.count(QStringLiteral("K-Microphone 7")), 1);
        QCOMPARE(P()->kMicrophones.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCompositeMicrophones)
#include "tst_composite_microphones.moc"
