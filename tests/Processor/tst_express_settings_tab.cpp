// The express settings tab's loudspeaker and microphone pages, driven as a
// user drives them: filled per kind (display unit, captions), moves and turns
// with their signals in order and their transform notices paired, refusals
// that change nothing, fills that are no edits, the layer lock, groups of
// either kind, a refused group turn without an undo step, and the Tab cycle.
#include "tests/Processor/ExpressSettingsCase.h"

// Each test fills a page from a record with one of the Populate calls or an external-update slot,
// then types, clicks or calls a setter, and compares both the record and the lines in
// TabSignalLog. Records come in two forms: made by Loose without a scene object, or by d->System
// with one. That difference decides whether begin and end notices are expected. The group tests
// drop the case's fixture d and bring their own project.
class TestExpressSettingsTab : public QObject, public ExpressCaseBase
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(LoadModels()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    // Runs for every data row as well, so each row starts with a fresh case.
    void init() { StartCase(); }
    void cleanup() { EndCase(); }

    // ---- The loudspeaker and microphone pages.

    void titlesPerKind_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("flown") << SystemKind::Flown << "Flown Loudspeaker System";
        QTest::newRow("gradient") << SystemKind::Gradient << "Gradient Flown Subwoofer Array";
        QTest::newRow("ground-stacked") << SystemKind::GroundStacked << "Groundstacked Loudspeaker System";
        QTest::newRow("point source") << SystemKind::PointSource << "Point Source Array System";
        QTest::newRow("N-point source") << SystemKind::NPointSource << "N-Point Source Array System";
        QTest::newRow("single") << SystemKind::Single << "Individual Loudspeaker";
        QTest::newRow("column") << SystemKind::Column << "KOL Loudspeaker System";
    }
    void titlesPerKind()
    {
        QFETCH(SystemKind, kind);
        QFETCH(QString, title);
        QelSystemLoudSpeakerArray *record = Loose(kind, QStringLiteral("S"), {d->plainModel});
        QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
        // The six numbers all differ, so two swapped fields cannot pass.
        anchor->setX(1.5);
        anchor->setY(-2.0);
        anchor->setZ(3.25);
        // Roll is shown in YZRot, tilt in XZRot and toe in XYRot, the turns about x, y and z.
        anchor->setRollAngle(4.0);
        anchor->setTiltAngle(-6.0);
        anchor->setToeAngle(12.5);
        anchor->setIsCenterLine(true);
        TabSignalLog log(tab());
        // The overload is picked at compile time, so the base pointer has to be cast to its own
        // kind. The cast holds only because Loose made the record from the same value. Columns use
        // a method with a name of its own.
        switch (kind) {
        case SystemKind::Flown: tab()->PopulateExpressLoudspeaker(static_cast<QelFlownLoudSpeakerArray *>(record)); break;
        case SystemKind::Gradient: tab()->PopulateExpressLoudspeaker(static_cast<QelGradientLoudSpeakerArray *>(record)); break;
        case SystemKind::GroundStacked: tab()->PopulateExpressLoudspeaker(static_cast<QelGroundLoudSpeakerArray *>(record)); break;
        case SystemKind::PointSource: tab()->PopulateExpressLoudspeaker(static_cast<QelPointSourceLoudSpeakerArray *>(record)); break;
        case SystemKind::NPointSource: tab()->PopulateExpressLoudspeaker(static_cast<QelNPointSourceLoudSpeakerArray *>(record)); break;
        case SystemKind::Single: tab()->PopulateExpressLoudspeaker(static_cast<QelIndividualLoudSpeakerArray *>(record)); break;
        case SystemKind::Column: tab()->PopulateExpressKOLLoudspeaker(static_cast<QelKolLoudSpeakerArray *>(record)); break;
        }
        QCOMPARE(form().LSType->text(), title);
        QCOMPARE(form().XPos->value(), 1.5);
        QCOMPARE(form().YPos->value(), -2.0);
        QCOMPARE(form().ZPos->value(), 3.25);
        QCOMPARE(form().YZRot->value(), 4.0);
        QCOMPARE(form().XZRot->value(), -6.0);
        QCOMPARE(form().XYRot->value(), 12.5);
        QVERIFY(form().centerLinesToggle->isChecked());
        QCOMPARE(tab()->CurrentSystem(), record);
        // A fill is no edit.
        QCOMPARE(log.Take(), QStringList());
        // The fill must not write the shown value back into the record either.
        QCOMPARE(anchor->getX(), 1.5);
    }

    void feetAndCaption()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, QelUnitManager::ConvertStringToUnits(QStringLiteral("Feet"), QEL_UNIT_DISTANCE));
        QelSystemLoudSpeakerArray *record = Loose(SystemKind::Single, QStringLiteral("S"), {d->plainModel});
        record->getAnchor()->setX(1.0);
        tab()->PopulateExpressLoudspeaker(static_cast<QelIndividualLoudSpeakerArray *>(record));
        // The record stays in metres and only the display converts: 1 / 0.3048 is 3.2808, shown
        // with two decimals.
        QCOMPARE(form().XPos->text(), QStringLiteral("3.28"));
        tab()->UpdateLableWithUnit();
        QCOMPARE(form().label_91->text(), QStringLiteral("Position (ft)"));
        QCOMPARE(form().label_116->text(), QStringLiteral("Position (ft)"));
        // Typed in feet, stored in metres.
        CommitTyped(form().XPos, QStringLiteral("10"));
        // 10 x 0.3048 is 3.048. The tolerance allows for floating-point error only; a value
        // rounded to the two decimals shown, 3.05, would fail.
        QVERIFY(std::fabs(record->getAnchor()->getX() - 3.048) < 1e-9);
    }

    // Edits of a system with its scene object: the notices bracket the
    // change, the centre-line flag tells the switch from the other fields.
    void systemEdits_data()
    {
        QTest::addColumn<bool>("withObject");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("signalLine");
        // The last number of the signal line is the flag: 1 for a position or angle, 0 for the
        // centre-line switch.
        QTest::newRow("Y position") << true << "YPos" << "7" << "system 0 1";
        QTest::newRow("turn about z") << true << "XYRot" << "33" << "system 0 1";
        QTest::newRow("centre lines") << true << "centerLinesToggle" << "" << "system 0 0";
        QTest::newRow("Y position, no scene object") << false << "YPos" << "7" << "system 0 1";
        QTest::newRow("centre lines, no scene object") << false << "centerLinesToggle" << "" << "system 0 0";
    }
    void systemEdits()
    {
        QFETCH(bool, withObject);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, signalLine);
        QVERIFY(host->Show());
        QelSystemLoudSpeakerArray *record = nullptr;
        QString id;
        // Only a scene object has an id to put in the notices, so without one the id stays empty
        // and neither notice is expected.
        if (withObject) {
            QelSystemObject *object = d->System(SystemKind::Single, QStringLiteral("S"), {Plain()}, &record);
            id = object->GetObjectGUID();
        } else {
            record = Loose(SystemKind::Single, QStringLiteral("S"), {d->plainModel});
        }
        tab()->PopulateExpressLoudspeaker(static_cast<QelIndividualLoudSpeakerArray *>(record));
        TabSignalLog log(tab());
        // The switch is clicked; the other fields are found by the object name in the data row and
        // typed into.
        if (field == QLatin1String("centerLinesToggle"))
            QTest::mouseClick(form().centerLinesToggle, Qt::LeftButton);
        else
            CommitTyped(window()->findChild<QelCustomDoubleSpinBox *>(field), typed);
        // The order matters as much as the content: the begin notice comes before the change is
        // announced, and the end notice after the model update.
        const QStringList expected = withObject ? QStringList{"begin " + id, signalLine, "model 0 1", "end " + id}
                                                : QStringList{signalLine, "model 0 1"};
        QCOMPARE(log.Take(), expected);
        const QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
        if (field == QLatin1String("YPos"))
            QCOMPARE(anchor->getY(), 7.0);
        if (field == QLatin1String("XYRot")) {
            QCOMPARE(anchor->getToeAngle(), 33.0);
            // A turn is kept twice, in the anchor and in the scene object's own properties. The
            // model object is reached safely here because the XYRot row is one with a scene
            // object.
            QCOMPARE(record->GetModelObject()->GetPrimitiveProperties()->getRotZ(), 33.0f);
        }
        if (field == QLatin1String("centerLinesToggle"))
            QCOMPARE(anchor->getIsCenterLine(), form().centerLinesToggle->isChecked());
    }

    void venueRefusalIsSilent()
    {
        QVERIFY(host->Show());
        QelSystemLoudSpeakerArray *record = nullptr;
        d->System(SystemKind::Single, QStringLiteral("S"), {Plain()}, &record);
        record->getAnchor()->setX(2.0);
        tab()->PopulateExpressLoudspeaker(static_cast<QelIndividualLoudSpeakerArray *>(record));
        TabSignalLog log(tab());
        CommitTyped(form().XPos, QStringLiteral("900"));
        // The field returns to the stored 2.0; it is not moved to the nearest permitted value.
        QCOMPARE(form().XPos->value(), 2.0);
        QCOMPARE(record->getAnchor()->getX(), 2.0);
        QCOMPARE(log.Take(), QStringList());
        // No message is shown to the user either.
        QVERIFY(d->shown.isEmpty());
    }

    void rotationSetterIsAnEdit()
    {
        QelSystemLoudSpeakerArray *record = nullptr;
        const QString id = d->System(SystemKind::Single, QStringLiteral("S"), {Plain()}, &record)->GetObjectGUID();
        tab()->PopulateExpressLoudspeaker(static_cast<QelIndividualLoudSpeakerArray *>(record));
        TabSignalLog log(tab());
        // Takes the same path as typing into the field: the four lines match those of the "turn
        // about z" row in systemEdits.
        tab()->SetExpressSettingsRotZ(15);
        QCOMPARE(record->getAnchor()->getToeAngle(), 15.0);
        QCOMPARE(log.Take(), (QStringList{"begin " + id, "system 0 1", "model 0 1", "end " + id}));
        // Changes made elsewhere fill the page without an edit.
        record->getAnchor()->setToeAngle(40.0);
        // Unlike the setter above, this only copies 40 from the record into the field, so no line
        // may be logged.
        tab()->on_individual_loudspeaker_updated_externally(static_cast<QelIndividualLoudSpeakerArray *>(record));
        QCOMPARE(form().XYRot->value(), 40.0);
        QCOMPARE(log.Take(), QStringList());
    }

    // On a locked layer the fields of the system's kind go off.
    void lockedLayerDisablesTheFields()
    {
        QelSystemLoudSpeakerArray *record = nullptr;
        d->System(SystemKind::Single, QStringLiteral("S"), {Plain()}, &record);
        tab()->PopulateExpressLoudspeaker(static_cast<QelIndividualLoudSpeakerArray *>(record));
        // On an unlocked layer the call must change nothing, which shows that the lock and not the
        // call itself turns the fields off.
        tab()->DisableExpressSetting();
        QVERIFY(form().XPos->isEnabled());
        d->first->SetLockLayer(true);
        tab()->DisableExpressSetting();
        for (QWidget *field : std::initializer_list<QWidget *>{form().XPos, form().YPos, form().ZPos, form().XYRot,
                                                              form().XZRot, form().YZRot, form().splayTable,
                                                              form().centerLinesToggle})
            QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
        // The selected system is a loudspeaker, so the microphone page keeps its fields.
        QVERIFY(form().x_val_Mic->isEnabled());
        // The layer is still locked at this point: this method turns the fields on without regard
        // to the lock.
        tab()->EnableExpressSettingsData();
        QVERIFY(form().centerLinesToggle->isEnabled());
        d->first->SetLockLayer(false);
    }

    void microphoneEdits_data()
    {
        QTest::addColumn<bool>("withObject");
        QTest::newRow("with its scene object") << true;
        QTest::newRow("record alone") << false;
    }
    void microphoneEdits()
    {
        QFETCH(bool, withObject);
        QVERIFY(host->Show());
        QelMicrophone *record = nullptr;
        QString id;
        if (withObject) {
            // Creating the scene object also registers the record in the project under its name,
            // from where it is fetched; the other branch has to register it by hand.
            QelSystemObject *object = InsertMicrophone(d->project, QStringLiteral("M"), d->first->GetLayerName(), d->first->GetGUID(), 1.0f, 2.0f, 1.5f);
            QVERIFY(object);
            record = d->project->microphones.value(QStringLiteral("M"));
            id = object->GetObjectGUID();
        } else {
            record = new QelMicrophone(QStringLiteral("M"), 2, QString(), 1.0f, 2.0f, 1.5f);
            d->project->microphones.insert(record->name, record);
        }
        QVERIFY(record);
        tab()->PopulateExpressMicrophone(record);
        QCOMPARE(form().y_val_Mic->value(), 2.0);
        TabSignalLog log(tab());
        CommitTyped(form().y_val_Mic, QStringLiteral("4.5"));
        QCOMPARE(record->y, 4.5f);
        // Microphones use their own pair of notices, and a single line between them where a system
        // has two.
        const QStringList expected = withObject ? QStringList{"mic begin " + id, "microphone", "mic end " + id}
                                                : QStringList{"microphone"};
        QCOMPARE(log.Take(), expected);
        // Microphones are not held to the venue limits; only their scene
        // object's own test can refuse a place.
        if (!withObject) {
            CommitTyped(form().x_val_Mic, QStringLiteral("900"));
            QCOMPARE(record->x, 900.0f);
        }
    }

    // The position fields' last field: a Tab is swallowed, the next Tab
    // event puts the focus in front of the group's first field.
    void tabCycle_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("target");
        QTest::newRow("loudspeaker page") << "XYRot" << "widget_78";
        QTest::newRow("microphone page") << "z_val_Mic" << "microphoneWidget";
    }
    void tabCycle()
    {
        QFETCH(QString, last);
        QFETCH(QString, target);
        QVERIFY(host->Show());
        const bool loudspeaker = last == QLatin1String("XYRot");
        // Only the page under test stays visible, so the Tab order holds no fields of the other
        // pages.
        form().LoudspeakerWidget->setVisible(loudspeaker);
        form().microphoneWidget->setVisible(!loudspeaker);
        form().processorWidget->hide();
        auto *field = window()->findChild<QelCustomDoubleSpinBox *>(last);
        field->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        PressTabKey();
        // The focus goes to a container widget, not to a field. The message names the widget
        // actually reached, or "none", since focusWidget can be null.
        QVERIFY2(QApplication::focusWidget() == window()->findChild<QWidget *>(target),
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("none")));
        if (loudspeaker) {
            // From the container the next Tab reaches the first field, which closes the cycle.
            PressTabKey();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form().XPos));
        }
    }

    // ---- Groups (a project of its own with the groups' fixture).

    void groupsFillTheirPage()
    {
        // The case's own project goes away before the groups' fixture creates its project, so the
        // two never exist side by side.
        d.reset();
        ObjectSettingsFixture g;
        QelObject *microphones = g.Group(false, QStringLiteral("Mics"), 3.0);
        QelObject *loudspeakers = g.Group(true, QStringLiteral("Speakers"), 10.0);
        QVERIFY(microphones && loudspeakers);
        TabSignalLog log(tab());
        tab()->on_grouped_object_updated_externally(microphones);
        QCOMPARE(tab()->CurrentGroup(), microphones);
        // Selecting a group clears the single microphone, so a later edit cannot go to both.
        QCOMPARE(tab()->CurrentMicrophone(), nullptr);
        QCOMPARE(form().x_val_Mic->value(), double(microphones->GetPrimitiveProperties()->getX()));
        tab()->on_grouped_object_updated_externally(loudspeakers);
        QCOMPARE(form().LSType->text(), QStringLiteral("Grouped Loudspeakers"));
        QCOMPARE(form().XPos->value(), double(loudspeakers->GetPrimitiveProperties()->getX()));
        QVERIFY(!form().centerLinesToggle->isChecked());
        // An empty group has no member to tell its kind by; the page then treats it as
        // loudspeakers.
        QelObjectAssembly empty(QEL_GROUPED_SYSTEM_OBJECT);
        // The label already shows the expected text from the group before, so it is cleared to
        // prove that the next call writes it.
        form().LSType->clear();
        tab()->on_grouped_object_updated_externally(&empty);
        QCOMPARE(form().LSType->text(), QStringLiteral("Grouped Loudspeakers"));
        QCOMPARE(log.Take(), QStringList());
        // The empty group and the fixture are locals, so the tab has to let go of its pointer
        // before they are destroyed.
        tab()->NullifyCurrentLoudspeaker();
    }

    // A turn the group cannot take: each value back on its own axis, the
    // notices paired, no undo step and no transform left open.
    void refusedGroupTurn()
    {
        d.reset();
        ObjectSettingsFixture g;
        QVERIFY(host->Show());
        QelObject *group = g.Group(true, QStringLiteral("Speakers"), 0.0);
        QVERIFY(group);
        QelPrimitiveProperties *record = group->GetPrimitiveProperties();
        // Flat at the venue's top: any turn about x or y leaves the venue.
        record->setZ(500.0f);
        // Differs from the zero turn about x, so a refusal that puts a value back on the wrong
        // axis is seen.
        record->setRotZ(30.0f);
        QVERIFY(group->ApplyPrimitiveProperties(true, false));
        QelProject *project = g.project;
        // Answers the tab's notices by opening and closing a recorded transform in the project;
        // without this there would be no undo steps to count.
        const auto answer = [project](const QString &id, bool begin) {
            if (begin)
                project->RecordObjectTransformBegin(id, false);
            else
                project->RecordObjectTransformEnd(id, false, true, true, true, false);
        };
        connect(tab(), &QelExpressSettingsTab::loudSpeakerPropertiesChanged, tab(), answer);
        // The grouped panel places the group from its record.
        connect(tab(), &QelExpressSettingsTab::updateModel, tab(),
                [group] { group->ApplyPrimitiveProperties(true, false); });
        tab()->PopulateExpressLoudspeaker(group);
        TabSignalLog log(tab());
        // Taken after the setup, so steps recorded while building the group do not count.
        const int undoBefore = g.UndoCount();
        CommitTyped(form().YZRot, QStringLiteral("45"));
        const QString id = group->GetObjectGUID();
        // Between the notices there is neither a "group" nor a "model" line: the turn was refused
        // before anything was announced, yet the end notice still comes.
        QCOMPARE(log.Take(), (QStringList{"begin " + id, "end " + id}));
        // Record and fields are both checked, on the axis that was typed and on one that was not:
        // x is back at 0 and z still at 30.
        QCOMPARE(record->getRotX(), 0.0f);
        QCOMPARE(record->getRotZ(), 30.0f);
        QCOMPARE(form().YZRot->value(), 0.0);
        QCOMPARE(form().XYRot->value(), 30.0);
        QCOMPARE(g.UndoCount(), undoBefore);
        // The next accepted move is one undo step of its own.
        CommitTyped(form().XPos, QStringLiteral("5"));
        QCOMPARE(log.Take(), (QStringList{"begin " + id, "group", "model 0 1", "end " + id}));
        QCOMPARE(record->getX(), 5.0f);
        // Exactly one more: a transform left open by the refused turn would upset this count.
        QCOMPARE(g.UndoCount(), undoBefore + 1);
        tab()->NullifyCurrentLoudspeaker();
    }

};

// The tests need real widgets, focus and key events, hence the variant with a full QApplication.
QTEST_MAIN(TestExpressSettingsTab)
#include "tst_express_settings_tab.moc"
