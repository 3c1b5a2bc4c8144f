// The express settings' splay table of every array kind, from the rigging
// rules of models taken by their rules and by role: numbers and drop-downs,
// ground stacks bottom up, grid models and the frame that keeps its
// drop-down, a model the registry does not know, the point-source pair about
// its mid-point, the total-splay cap, and the N-point source's negations.
#include "tests/Processor/ExpressSettingsCase.h"

// Builds arrays from models picked out of the rigging rules, loads them into the express tab's
// splay table, and compares row numbers, drop-down items and stored splays with texts computed
// from those same rules. Tests that only read the table use loose records and call LoadSplayTable
// alone. Tests that choose an angle show the host, file the record, populate the tab with it and
// then load the table. The choice travels from the drop-down into the record, where the tests read
// it back, and the signal log shows what the tab sent for it.
class TestExpressSplayTable : public QObject, public ExpressCaseBase
{
    Q_OBJECT

private slots:
    // Qt Test runs no test function when this check fails, so the tests below can look models up
    // without checking the load again.
    void initTestCase() { QVERIFY(LoadModels()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    // Runs before each data row as well as each plain test, so the two totalSplayCap rows do not
    // share a case.
    void init() { StartCase(); }
    void cleanup() { EndCase(); }

    // ---- The splay table.

    void flownRows()
    {
        // Two contexts under the model's own name are needed because the second one, at index 1,
        // becomes the stored angle of a cabinet.
        const QString model = ModelWithOwnAngles([](QelRigConstraints *c) { return c->getrigContextMap(); }, 2);
        QVERIFY(!model.isEmpty());
        QelSystemLoudSpeakerArray *record = Loose(SystemKind::Flown, QStringLiteral("F"), {model, model, model, model});
        // Stored before the table is loaded, so the load itself has to find the matching item: the
        // second angle of the list must come back as index 1 in row 2.
        record->getLsSystemelement()[2]->setSplayAngle(
            DegreesExpressTest(QelRigConstraintsHash::getRigConstraints(model)->getrigContextMap().value(model).at(1).getSplayAngleDegrees()));
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        QCOMPARE(table->rowCount(), 4);
        const QStringList expected =
            ContextTexts(QelRigConstraintsHash::getRigConstraints(model)->getrigContextMap().value(model), 1.0);
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(NumberAt(table, row), QString::number(row + 1));
            QelCustomComboBox *combo = SplayComboAt(table, row);
            QVERIFY(combo);
            QCOMPARE(combo->size(), QSize(76, 28));
            QCOMPARE(combo->property("FlownSplay").toInt(), row);
            // The items of a flown row depend on the model above it. Row 0 has none and stays
            // empty; rows 1 to 3 hang under the same model and share one list.
            QCOMPARE(ItemsOf(combo), row == 0 ? QStringList() : expected);
        }
        QCOMPARE(SplayComboAt(table, 2)->currentIndex(), 1);
        // A null system empties the table.
        tab()->LoadSplayTable(nullptr, table);
        QCOMPARE(table->rowCount(), 0);
    }

    void groundStackBottomUp()
    {
        QVERIFY(host->Show());
        const QString model = ModelWithOwnAngles([](QelRigConstraints *c) { return c->GetRigContextMapGS(); }, 2);
        QVERIFY(!model.isEmpty());
        QelSystemLoudSpeakerArray *record = Filed(SystemKind::GroundStacked, QStringLiteral("G"), {model, model, model});
        tab()->PopulateExpressLoudspeaker(static_cast<QelGroundLoudSpeakerArray *>(record));
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        QCOMPARE(table->rowCount(), 3);
        // Cabinet 0 in the bottom row has nothing below it.
        QCOMPARE(ItemsOf(SplayComboAt(table, 2)), QStringList());
        // The property holds the cabinet's index, not the row. With three cabinets stacked bottom
        // up, row 0 shows cabinet 2 and row 2 shows cabinet 0.
        QCOMPARE(SplayComboAt(table, 0)->property("FlownSplay").toInt(), 2);
        const QStringList angles =
            ContextTexts(QelRigConstraintsHash::getRigConstraints(model)->GetRigContextMapGS().value(model), 1.0);
        QCOMPARE(ItemsOf(SplayComboAt(table, 0)), angles);
        // Created after the table is loaded, so the comparison covers what the choice sends and
        // not the filling of the tab.
        TabSignalLog log(tab());
        // The choice has to differ from the stored splay, or nothing would be sent. If the last
        // angle is the one already stored, the first is taken instead.
        const QString chosen = angles.last() == Splays(record).last() ? angles.first() : angles.last();
        ChooseExpressItem(SplayComboAt(table, 0), chosen);
        // The top row writes to the last cabinet of the record; the two below it keep their zero.
        QCOMPARE(Splays(record), (QStringList{"0\u00B0", "0\u00B0", chosen}));
        QCOMPARE(log.Take(), (QStringList{"system 1 1", "model 1 0"}));
        // The same angle again: nothing stored, nothing sent.
        ChooseExpressItem(SplayComboAt(table, 0), chosen);
        QCOMPARE(log.Take(), QStringList());
    }

    // A grid model shows its name and no number; the flying frame that keeps
    // its drop-down keeps it; a model the registry does not know gets an
    // empty number and an empty drop-down.
    void gridAndUnknownRows()
    {
        const QString frame = RoleModelExpress("flownDefaultFrame");
        QelRigConstraints *frameRig = QelRigConstraintsHash::getRigConstraints(frame);
        // The pointer is tested first, so a model missing from the registry fails here instead of
        // being dereferenced.
        QVERIFY(frameRig && frameRig->isGridModel());
        const QString below = frameRig->getallowedNextRiggableObjectsVt().value(0);
        const QString keeping = RoleModelExpress("splayKeepingFrame");
        QelRigConstraints *keepingRig = QelRigConstraintsHash::getRigConstraints(keeping);
        QVERIFY(keepingRig && keepingRig->isGridModel());
        // The keys of a context map are the models that may sit above. Any key will do, as the
        // same one is placed in the record and used for the expected items.
        const QString above = keepingRig->getrigContextMap().keys().value(0);
        QVERIFY(!above.isEmpty());
        const QString unknown = QStringLiteral("A model of no catalogue");
        // The order sets up one case per row: a frame on top, a cabinet under the frame, a cabinet
        // under its own kind, the model that goes above the second frame, that frame, and the
        // unknown model.
        QelSystemLoudSpeakerArray *record =
            Loose(SystemKind::Flown, QStringLiteral("F"), {frame, below, below, above, keeping, unknown});
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        QCOMPARE(table->rowCount(), 6);
        QCOMPARE(NumberAt(table, 0), QString());
        QVERIFY(!SplayComboAt(table, 0));
        const QLabel *name = QelCellFrame::ChildAt<QLabel>(table, 0, 1);
        QVERIFY(name);
        QCOMPARE(name->text(), frame);
        QCOMPARE(name->toolTip(), frame);
        // Numbers count cabinets and not rows: the frame in row 0 uses none up, so rows 1, 2 and 3
        // show 1, 2 and 3.
        QCOMPARE(NumberAt(table, 1), QStringLiteral("1"));
        QCOMPARE(NumberAt(table, 2), QStringLiteral("2"));
        // The list comes from the lower model's rules, looked up under the model directly above
        // it, here the frame.
        QCOMPARE(ItemsOf(SplayComboAt(table, 1)),
                 ContextTexts(QelRigConstraintsHash::getRigConstraints(below)->getrigContextMap().value(frame), 1.0));
        QCOMPARE(NumberAt(table, 3), QStringLiteral("3"));
        QCOMPARE(NumberAt(table, 4), QString());
        QVERIFY(SplayComboAt(table, 4));
        QCOMPARE(ItemsOf(SplayComboAt(table, 4)), ContextTexts(keepingRig->getrigContextMap().value(above), 1.0));
        QCOMPARE(NumberAt(table, 5), QString());
        QVERIFY(SplayComboAt(table, 5));
        QCOMPARE(ItemsOf(SplayComboAt(table, 5)), QStringList());
    }

    // The reference tied to cabinets 2 and 3: half the angles about it.
    void pointSourcePair()
    {
        QVERIFY(host->Show());
        const QString model = ModelWithOwnAngles(
            [](QelRigConstraints *c) { return c->GetRigContextMapPS(); }, 3,
            [](const QString &name, const QList<QelRigContext> &own) {
                // The last angle is the one chosen later. Being over one degree, its half still
                // differs from the zero splay, so the choice is a real change.
                return QelProductDefinition::BuiltIn().PointSourceSplayCapDeg(name) == 320.0
                       && std::fabs(own.last().getSplayAngleDegrees()) > 1.0;
            });
        QVERIFY(!model.isEmpty());
        QelSystemLoudSpeakerArray *record =
            Filed(SystemKind::PointSource, QStringLiteral("P"), {model, model, model, model, model});
        // The anchor is set before the table is loaded because it decides which rows are halved
        // and where the sign turns. For a map angle of 4, rows 0 and 1 offer -4, row 2 offers -2,
        // row 3 offers 2 and row 4 offers 4.
        record->getAnchor()->setAnchorPoint(QEL_ANCHOR_MIDPOINT_FRONT_REFERENCE);
        record->getAnchor()->setSpeakerIndex(2);
        tab()->PopulateExpressLoudspeaker(static_cast<QelPointSourceLoudSpeakerArray *>(record));
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        const QList<QelRigContext> own = QelRigConstraintsHash::getRigConstraints(model)->GetRigContextMapPS().value(model);
        QCOMPARE(ItemsOf(SplayComboAt(table, 0)), ContextTexts(own, -1.0));
        QCOMPARE(ItemsOf(SplayComboAt(table, 1)), ContextTexts(own, -1.0));
        QCOMPARE(ItemsOf(SplayComboAt(table, 2)), ContextTexts(own, -0.5));
        QCOMPARE(ItemsOf(SplayComboAt(table, 3)), ContextTexts(own, 0.5));
        QCOMPARE(ItemsOf(SplayComboAt(table, 4)), ContextTexts(own, 1.0));
        TabSignalLog log(tab());
        const int pick = own.size() - 1;
        ChooseExpressItem(SplayComboAt(table, 2), ContextTexts(own, -0.5).at(pick));
        // The partner row follows by index, not by text, since the same position holds opposite
        // signs in the two lists.
        QCOMPARE(SplayComboAt(table, 3)->currentIndex(), pick);
        QCOMPARE(Splays(record).mid(2, 2), (QStringList{ContextTexts(own, -0.5).at(pick), ContextTexts(own, 0.5).at(pick)}));
        SaveWidgetPicture(form().LoudspeakerWidget, QStringLiteral("express_point_source_splays"));
        // Two cabinets changed, yet the choice is announced once.
        QCOMPARE(log.Take(), (QStringList{"system 1 1", "model 1 0"}));
    }

    // The total splay of a point source stops short of its cap.
    void totalSplayCap_data()
    {
        QTest::addColumn<bool>("atCap");
        QTest::newRow("reaching the cap") << true;
        QTest::newRow("half a degree below") << false;
    }
    void totalSplayCap()
    {
        QFETCH(bool, atCap);
        QVERIFY(host->Show());
        // A 320-degree model offering a half-degree step.
        const QString model = ModelWithOwnAngles(
            [](QelRigConstraints *c) { return c->GetRigContextMapPS(); }, 3,
            [](const QString &name, const QList<QelRigContext> &own) {
                if (QelProductDefinition::BuiltIn().PointSourceSplayCapDeg(name) != 320.0)
                    return false;
                for (const QelRigContext &context : own) {
                    const double a = std::fabs(context.getSplayAngleDegrees());
                    // Accepts angles ending in a half: 2.5 leaves 0 after the subtraction, while 3
                    // leaves -0.5 and is passed over. The tolerance absorbs rounding in the stored
                    // value.
                    if (a > 1.0 && std::fabs(a - std::floor(a) - 0.5) < 1e-9)
                        return true;
                }
                return false;
            });
        QVERIFY(!model.isEmpty());
        // Cannot stay zero, because the model was picked for having such an angle. The sign is
        // kept, as the drop-down text is derived from it further down.
        double half = 0.0;
        for (const QelRigContext &context :
             QelRigConstraintsHash::getRigConstraints(model)->GetRigContextMapPS().value(model)) {
            const double a = std::fabs(context.getSplayAngleDegrees());
            if (a > 1.0 && std::fabs(a - std::floor(a) - 0.5) < 1e-9)
                half = context.getSplayAngleDegrees();
        }
        // The others add up to the cap less the half-degree angle; a stored
        // text without its degree sign is read whole.
        const double others = 320.0 - std::fabs(half);
        QelSystemLoudSpeakerArray *record = Filed(SystemKind::PointSource, QStringLiteral("P"), {model, model, model},
                                                  {DegreesExpressTest(-others / 2), QString::number(others / 2)});
        tab()->PopulateExpressLoudspeaker(static_cast<QelPointSourceLoudSpeakerArray *>(record));
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        TabSignalLog log(tab());
        // Items of a point source are the map's angles negated; below the
        // cap, any smaller angle the model offers.
        double chosen = -half;
        if (!atCap) {
            for (const QelRigContext &context :
                 QelRigConstraintsHash::getRigConstraints(model)->GetRigContextMapPS().value(model)) {
                const double a = std::fabs(context.getSplayAngleDegrees());
                if (a > 0.0 && a < std::fabs(half))
                    chosen = -context.getSplayAngleDegrees();
            }
            // Without a smaller non-zero angle the row would repeat the choice made at the cap, so
            // the test stops here. With 2 in place of 2.5 the total is 319.5 and the choice is
            // accepted.
            QVERIFY(chosen != -half);
        }
        const QString text = DegreesExpressTest(chosen);
        ChooseExpressItem(SplayComboAt(table, 2), text);
        if (atCap) {
            // A refused choice gives exactly one warning, leaves the stored splay at zero, puts
            // the drop-down back to match it and sends no signal. The spaces ending the message
            // are part of the comparison.
            QCOMPARE(d->shown.size(), 1);
            QCOMPARE(d->shown[0].kind, QEL_MESSAGE_WARNING);
            QCOMPARE(d->shown[0].text, QStringLiteral("Maximum angle exceeded      "));
            QCOMPARE(Splays(record).last(), QStringLiteral("0\u00B0"));
            QCOMPARE(SplayComboAt(table, 2)->currentText(), QStringLiteral("0\u00B0"));
            QCOMPARE(log.Take(), QStringList());
        } else {
            QVERIFY(d->shown.isEmpty());
            QCOMPARE(Splays(record).last(), text);
            QCOMPARE(log.Take(), (QStringList{"system 1 1", "model 1 0"}));
        }
    }

    // Under the top bracket: the stored text is the chosen one negated.
    void nPointSourceNegates()
    {
        QVERIFY(host->Show());
        const QString top = RoleModelExpress("nPointSourceTopFrame");
        QelRigConstraints *topRig = QelRigConstraintsHash::getRigConstraints(top);
        QVERIFY(topRig);
        const QString cabinet = topRig->getallowedNextRiggableObjectsVt().value(0);
        QelSystemLoudSpeakerArray *record = Filed(SystemKind::NPointSource, QStringLiteral("N"), {top, cabinet, cabinet});
        record->getAnchor()->setType(QelConst::NAME_N_POINT_SOURCE_ARRAY);
        tab()->PopulateExpressLoudspeaker(static_cast<QelNPointSourceLoudSpeakerArray *>(record));
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        QVERIFY(!SplayComboAt(table, 0));
        // The angles come from the bracket's own entry in its own map, not from the rules of the
        // cabinet below it. Only the first cabinet gets them; the next one is offered zero alone.
        const QStringList items = ContextTexts(topRig->getrigContextMap().value(top), 1.0);
        QCOMPARE(ItemsOf(SplayComboAt(table, 1)), items);
        QCOMPARE(ItemsOf(SplayComboAt(table, 2)), QStringList{DegreesExpressTest(0)});
        QString chosen;
        // Keeps the last item that is not zero, since a negated zero would not show that the sign
        // was turned.
        for (const QString &item : items) {
            if (item != DegreesExpressTest(0))
                chosen = item;
        }
        ChooseExpressItem(SplayComboAt(table, 1), chosen);
        // The degree sign is cut off before the text is read as a number: an item of 5 degrees
        // must be stored as -5 degrees.
        QCOMPARE(Splays(record).at(1), DegreesExpressTest(-chosen.chopped(1).toDouble()));
        // Reselected from the stored (negated) text.
        SplayComboAt(table, 1)->setCurrentIndex(-1);
        tab()->UpdateLSSplayTable(record);
        QCOMPARE(SplayComboAt(table, 1)->currentText(), chosen);
    }

    // Without the top bracket on top: a cluster plate takes its own angles
    // and a number, the other cabinets none, and each even cabinet resets
    // the third row to "0°", as the rule stands.
    void nPointSourceWithoutTopBracket()
    {
        const QString top = RoleModelExpress("nPointSourceTopFrame");
        const QString plate = RoleModelExpress("halfSplayPlate");
        QelRigConstraints *plateRig = QelRigConstraintsHash::getRigConstraints(plate);
        QVERIFY(plateRig && plateRig->isGridModel());
        const QString cabinet = QelRigConstraintsHash::getRigConstraints(top)->getallowedNextRiggableObjectsVt().value(0);
        QelSystemLoudSpeakerArray *record = Loose(SystemKind::NPointSource, QStringLiteral("N"), {cabinet, plate, cabinet});
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        QCOMPARE(NumberAt(table, 0), QStringLiteral("1"));
        // The plate is a grid model but is counted here, so the cabinet after it is 3. In a flown
        // array a grid model's number stays empty.
        QCOMPARE(NumberAt(table, 1), QStringLiteral("2"));
        QCOMPARE(NumberAt(table, 2), QStringLiteral("3"));
        QCOMPARE(ItemsOf(SplayComboAt(table, 0)), QStringList{DegreesExpressTest(0)});
        QCOMPARE(ItemsOf(SplayComboAt(table, 1)), ContextTexts(plateRig->getrigContextMap().value(plate), 1.0));
        QCOMPARE(ItemsOf(SplayComboAt(table, 2)), QStringList{DegreesExpressTest(0)});
    }

};

// The tests work on real widgets, so a full application object is needed. The include after it
// supplies the meta-object code for a Q_OBJECT class defined in a source file.
QTEST_MAIN(TestExpressSplayTable)
#include "tst_express_splay_table.moc"
