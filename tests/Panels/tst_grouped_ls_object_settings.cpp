// The settings panel of a group of loudspeakers driven as a user drives it:
// its form, the bind (a name not found keeps the group), the preview copy in
// the shared view, positions typed in feet and stored in metres, the venue
// check with its focus and its restore path leaving no transform bracket or
// undo record behind, angle edits, the rename refusals, the layer list with a
// locked layer and a move undone and followed, the express refresh, the Tab
// wrap and the pointer entering the panel. Messages are answered by the hook.
#include "tests/Panels/ObjectSettingsFixture.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelCustomComboBox.h"
#include "Panels/QelGroupedLSObjectSettings.h"

#include <QByteArray>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <vtkRenderer.h>

#include <cmath>
#include <limits>

#ifndef KELD_TEST_METATYPE_QELOBJECT
#define KELD_TEST_METATYPE_QELOBJECT
// QVariant needs this declaration to carry the pointer in a spied signal. Declaring the same type
// twice in one translation unit does not compile, hence the guard macro around it, which a header
// using the same macro can set first.
Q_DECLARE_METATYPE(QelObject *)
#endif
#ifndef KELD_TEST_METATYPE_STD_STRING
#define KELD_TEST_METATYPE_STD_STRING
Q_DECLARE_METATYPE(std::string)
#endif

class TestGroupedLSObjectSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<ObjectSettingsFixture> f;
    // The panel may outlive f: cleanup() empties f after each row, while the panel stays for the
    // next row of the same function.
    std::unique_ptr<QelGroupedLSObjectSettings> panel;
    // The test function the panel was made for.
    QByteArray panelFunction;
    // Not owned here. init() sets it again for each row from that row's fixture, so a value from
    // an earlier row must not be used.
    QelObject *group = nullptr;

    // Looks a child up by object name and type together, so null means either that no child has
    // the name or that the child with it is not a T. The warning names the missing widget, because
    // most callers use the result without a check.
    template<typename T = QWidget>
    T *Find(const char *name) const
    {
        T *widget = panel->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QelCustomDoubleSpinBox *Field(const char *name) const { return Find<QelCustomDoubleSpinBox>(name); }
    // The combo class has no meta-object of its own, so findChild matches it as its nearest base
    // that has one and the object name does the choosing. formWidgets() checks the real type with
    // dynamic_cast.
    QelCustomComboBox *Layers() const { return Find<QelCustomComboBox>("indiLS_layersComboBox"); }
    QLineEdit *NameField() const { return Find<QLineEdit>("insertObjectName"); }
    // Reads through group at each call and returns the live record, not a snapshot. A test that
    // needs the values from before an edit has to copy them first.
    QelPrimitiveProperties *Record() const { return group->GetPrimitiveProperties(); }
    // Tests compare this with a count taken just before the edit, so records left by the setup do
    // not matter.
    int Undos() const { return f->UndoCount(); }

    // Binds by name, as the panel does itself, then runs the pending events so that the fields can
    // be read at once.
    void Bind(const QString &name)
    {
        panel->updateGroupedObjectSettingsTab(name);
        QCoreApplication::processEvents();
    }

    // The panel and the views go (the preview view with the panel it is in).
    void ReleasePanel()
    {
        panel.reset();
        // The name and the panel are set together in init() and emptied together here.
        panelFunction.clear();
        QelCanvasManager::DeleteCanvasManager();
    }

private slots:
    void initTestCase()
    {
        // Both types travel as arguments of signals watched by QSignalSpy, which stores arguments
        // as QVariants and needs the types registered.
        qRegisterMetaType<QelObject *>();
        qRegisterMetaType<std::string>();
    }

    // cleanup() keeps the panel for a possible next row, so the last function's panel is still
    // there and has to go while the application object exists.
    void cleanupTestCase() { ReleasePanel(); }

    // Each test function starts with a new panel and new views; the rows of a
    // data-driven function share them, each row with a project of its own, as
    // the program's one panel serves group after group and project after
    // project. A new panel is a new window with a drawing context of its own
    // for the preview, which cost a row most of its time.
    void init()
    {
        // The name comes without the row's tag, so all rows of formWidgets() compare equal and
        // keep one panel, while the next function gets a new one.
        const QByteArray function(QTest::currentTestFunction());
        if (panel && function != panelFunction)
            ReleasePanel();
        f.reset(new ObjectSettingsFixture);
        f->CanvasesWithFirstView();
        if (!panel) {
            panel.reset(new QelGroupedLSObjectSettings);
            panelFunction = function;
            // Connected once per panel, not once per row; otherwise the third row would count each
            // signal three times. The lambda captures this rather than the fixture, so it reports
            // to whichever fixture the current row has, and the panel as context ends the
            // connection with it.
            connect(panel.get(), &QelGroupedLSObjectSettings::individualPropertiesChanged, panel.get(),
                    [this](const QString &id, bool begin) {
                        // Between cleanup() and the next init() the panel can be alive while f is
                        // empty.
                        if (f)
                            f->RecordTransform(id, begin);
                    });
        }
        group = f->Group(true, QStringLiteral("Front Group"));
        // A check that fails in init() keeps the test function from running, which is why the
        // tests use group and panel without testing them again.
        QVERIFY(group);
        panel->resize(950, 754);
        panel->show();
        panel->activateWindow();
        // QApplication::focusWidget() and the key presses depend on an active window; without this
        // wait the focus checks could run too early.
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
        Bind(QStringLiteral("Front Group"));
        QCOMPARE(panel->GetGroupedObject(), group);
    }

    void cleanup()
    {
        // What the main window does before its project closes: the panel lets
        // go of the group and of its preview, the views of the project.
        if (panel) {
            // Both calls come before f.reset(), while the group and the preview's actors still
            // exist. A reused panel would otherwise carry pointers from this row into the next.
            panel->ResetGroupedSystemObject();
            panel->ClearModelSpaceViewForPreview();
        }
        // The views are kept between rows but the project is not, so the manager drops its project
        // pointer before the fixture goes.
        if (QelCanvasManager::Exists())
            QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(nullptr);
        f.reset();
    }

    void formWidgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QSize>("fixedSize");
        QTest::addColumn<QString>("accessible");
        QTest::addColumn<QString>("text");
        // An invalid size marks the rows whose widget has no fixed size; formWidgets() then skips
        // the size checks.
        const QSize free(-1, -1);
        QTest::newRow("header") << "widget_10" << "QWidget" << free << "mainHeader_Background_Obj" << "";
        QTest::newRow("title") << "label_20" << "QLabel" << free << "" << "Grouped Loudspeaker";
        QTest::newRow("name") << "insertObjectName" << "QLineEdit" << QSize(308, 21) << "" << "";
        QTest::newRow("layers") << "indiLS_layersComboBox" << "QelCustomComboBox" << QSize(130, 28) << "" << "";
        QTest::newRow("preview") << "preview_label" << "QLabel" << free << "preview_access" << "Preview";
        QTest::newRow("border") << "onlyForBorder" << "QWidget" << free << "ofbWidget" << "";
        QTest::newRow("ref header") << "label_3" << "QLabel" << free << "table1_header" << "Reference Point";
        QTest::newRow("position header") << "refPosLabel" << "QLabel" << free << "table1_header"
                                         << "Reference Point Position (m)";
        QTest::newRow("rotation header") << "label_12" << "QLabel" << free << "table1_header"
                                         << QString::fromUtf8("Rotation About Reference (\u00b0)");
        QTest::newRow("centre lines") << "label_16" << "QLabel" << free << "table1_centerline_header"
                                      << "Center Lines";
        QTest::newRow("toggle") << "centreLine" << "QPushButton" << QSize(60, 28) << "centerlinesBtn" << "";
        QTest::newRow("filler") << "widget_7" << "QWidget" << free << "table1_background" << "";
        // The row tag doubles as the object name. The loop covers the three position and three
        // angle fields, which share size and class and differ only in range.
        for (const char *spin : {"xRefPos", "yRefPos", "zRefPos", "rollAngle", "tiltAngle", "toeAngle"})
            QTest::newRow(spin) << spin << "QelCustomDoubleSpinBox" << QSize(50, 22) << "" << "";
    }

    void formWidgets()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QSize, fixedSize);
        QFETCH(QString, accessible);
        QFETCH(QString, text);
        QWidget *widget = Find(name.toLatin1().constData());
        QVERIFY(widget);
        // The combo box carries no meta-object of its own.
        if (className == QLatin1String("QelCustomComboBox"))
            QVERIFY(dynamic_cast<QelCustomComboBox *>(widget));
        else
            QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        // A fixed size is one where minimum and maximum are equal, so both are compared with the
        // same value.
        if (fixedSize.isValid()) {
            QCOMPARE(widget->minimumSize(), fixedSize);
            QCOMPARE(widget->maximumSize(), fixedSize);
        }
        QCOMPARE(widget->accessibleName(), accessible);
        // The text column counts for labels alone. For other widgets it stays empty and is not
        // compared, as with the name field, which already shows the bound group's name.
        if (auto *label = qobject_cast<QLabel *>(widget))
            QCOMPARE(label->text(), text);
        if (auto *spin = qobject_cast<QelCustomDoubleSpinBox *>(widget)) {
            // The name decides the range: xRefPos gets ±99999.99, rollAngle gets ±360. The
            // position range is much wider than the venue's limit of 500, so a typed 500.01
            // reaches the venue check instead of being stopped by the spin box.
            const bool angle = !name.endsWith(QLatin1String("RefPos"));
            QCOMPARE(spin->minimum(), angle ? -360.0 : -99999.99);
            QCOMPARE(spin->maximum(), angle ? 360.0 : 99999.99);
            QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
            QVERIFY(spin->styleSheet().contains(QLatin1String("#222222")));
        }
    }

    void formStartState()
    {
        // A second panel, because the shared one was bound in init() and no longer shows its
        // starting texts.
        QelGroupedLSObjectSettings fresh;
        QCOMPARE(fresh.objectName(), QStringLiteral("QelGroupedLSObjectSettings"));
        QCOMPARE(fresh.windowTitle(), QStringLiteral("MainWindow"));
        QCOMPARE(fresh.size(), QSize(950, 754));
        QCOMPARE(fresh.minimumWidth(), 950);
        QCOMPARE(fresh.findChild<QLineEdit *>(QStringLiteral("insertObjectName"))->text(),
                 QStringLiteral("Individual Loudspeaker 1"));
        auto *layers = fresh.findChild<QComboBox *>(QStringLiteral("indiLS_layersComboBox"));
        // Before any bind the list holds one placeholder entry, not the layers of a project.
        QCOMPARE(layers->count(), 1);
        QCOMPARE(layers->itemText(0), QStringLiteral("Layer 0"));
        QVERIFY(!fresh.findChild<QComboBox *>(QStringLiteral("referencePointComboBox"))->isEnabled());
        auto *toggle = fresh.findChild<QPushButton *>(QStringLiteral("centreLine"));
        QVERIFY(toggle->isCheckable());
        QVERIFY(!toggle->isChecked());
        QVERIFY(!toggle->isEnabled());
        QVERIFY(fresh.GetGroupedObject() == nullptr);
    }

    void focusOrderAndTabWrap()
    {
        // The order the user tabs through.
        NameField()->setFocus(Qt::OtherFocusReason);
        // Starts with the name field itself, so five Tab presses give six names.
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 5; ++i) {
            PressTabKey();
            order << QApplication::focusWidget()->objectName();
        }
        // The layer list is absent from the expected order: Tab goes from the name straight to the
        // positions.
        QCOMPARE(order, QStringList({"insertObjectName", "xRefPos", "yRefPos", "zRefPos", "rollAngle",
                                     "tiltAngle"}));
        PressTabKey();
        QCOMPARE(QApplication::focusWidget(), Field("toeAngle"));
        // One Tab press in the last field goes back to the header strip.
        PressTabKey();
        QCOMPARE(QApplication::focusWidget(), Find("widget_10"));
        // Shift+Tab is the toolkit's.
        Field("toeAngle")->setFocus(Qt::OtherFocusReason);
        // Going backwards from the last field must reach its neighbour; the wrap to the header
        // strip belongs to the forward Tab.
        QTest::keyClick(Field("toeAngle"), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), Field("tiltAngle"));
        // Each field left by Tab ends its edit, yet no value was changed, so no transform bracket
        // may have been opened.
        QCOMPARE(f->transformSignals, 0);
    }

    void bindFillsAndAnnouncesOnce()
    {
        // The spies are made after the bind in init(), so the counts below start from zero.
        QSignalSpy updated(panel.get(), &QelGroupedLSObjectSettings::loudspeakerUpdatedFromObjSettings);
        QSignalSpy changed(panel.get(), &QelGroupedLSObjectSettings::GroupedObjectSettingsChanged);
        // Written straight into the record, which leaves the field stale until the next bind reads
        // it. The check on toeAngle below shows that this field is the rotation about Z.
        Record()->setRotZ(30.0f);
        Bind(QStringLiteral("Front Group"));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.first().first().value<QelObject *>(), group);
        // A bind announces the object but does not report a change of settings; a typed edit
        // reports both, as feetShownMetresStored() checks.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(NameField()->text(), QStringLiteral("Front Group"));
        QCOMPARE(Field("toeAngle")->value(), 30.0);
        QCOMPARE(Layers()->currentText(), QString::fromStdString(f->layer->GetLayerName()));

        // A name not found: the layer list is refilled, the group stays bound.
        QelLayer *added = f->NewLayer();
        Bind(QStringLiteral("No Such Group"));
        // Still one: the failed bind announces nothing.
        QCOMPARE(updated.count(), 1);
        QCOMPARE(panel->GetGroupedObject(), group);
        QVERIFY(Layers()->findText(QString::fromStdString(added->GetLayerName())) >= 0);
        QVERIFY(panel->GetPreviewObject());

        // Unbound, the edits do nothing.
        panel->ResetGroupedSystemObject();
        // The record still exists after the panel has let go of the group, so an edit that slipped
        // through would show here.
        const float x = Record()->getX();
        CommitTyped(Field("xRefPos"), QStringLiteral("7"));
        QCOMPARE(Record()->getX(), x);
        QCOMPARE(f->transformSignals, 0);
    }

    void previewCopyDrawnInSharedView()
    {
        QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(nullptr)->previewForObjectSettings;
        QVERIFY(view);
        // The shared view is embedded in the panel, which is why the panel has to release it
        // before the canvas manager is deleted.
        QCOMPARE(view->window(), panel.get());
        QelObject *copy = panel->GetPreviewObject();
        QVERIFY(copy);
        QVERIFY(copy != group);
        QCOMPARE(copy->GetLayer(), group->GetLayer());
        // With an empty list the loop below would pass without checking anything.
        QVERIFY(!copy->GetViewPort1ActorList().empty());
        for (vtkActor *actor : copy->GetViewPort1ActorList())
            QVERIFY(view->GetCurrentRenderer()->HasViewProp(actor));
        // The boxes grow from empty ones.
        double drawn[6], copied[6];
        // Even entries are minima and start at the largest double, odd ones are maxima and start
        // at the lowest, so the first point replaces both. lowest() matters: min() is the smallest
        // positive double, and a box lying wholly below zero would keep it as its maximum.
        for (int i = 0; i < 6; ++i)
            drawn[i] = copied[i] = i % 2 ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
        group->CalculateBoundingBox(drawn);
        copy->CalculateBoundingBox(copied);
        for (int i = 0; i < 6; ++i)
            QVERIFY2(std::fabs(drawn[i] - copied[i]) < 1e-4,
                     qPrintable(QString::number(i) + QLatin1Char(' ') + QString::number(drawn[i]) + QLatin1Char(' ')
                                + QString::number(copied[i])));
        // A rebuild replaces the copy; clearing takes only its actors out.
        panel->UpdateObjectForPreview();
        // Fetched again, since the pointer taken before the rebuild must not be relied on
        // afterwards.
        QelObject *second = panel->GetPreviewObject();
        QVERIFY(second);
        panel->ClearModelSpaceViewForPreview();
        // Clearing empties the view but the panel keeps the copy, so the actor lists can still be
        // read below.
        QCOMPARE(panel->GetPreviewObject(), second);
        for (vtkActor *actor : second->GetViewPort1ActorList())
            QVERIFY(!view->GetCurrentRenderer()->HasViewProp(actor));
        panel->UpdateObjectForPreview();
        QCoreApplication::processEvents();
        SaveWidgetPicture(panel.get(), QStringLiteral("grouped_ls_object_settings"));
    }

    void feetShownMetresStored()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
        panel->UpdateLableWithUnit();
        QCOMPARE(Find<QLabel>("refPosLabel")->text(), QStringLiteral("Reference Point Position (ft)"));
        // The record stays in metres whatever unit is shown: 1 m / 0.3048 = 3.2808 ft, which the
        // field shows as 3.28.
        Record()->setX(1.0f);
        Bind(QStringLiteral("Front Group"));
        QCOMPARE(Field("xRefPos")->text(), QStringLiteral("3.28"));

        // Made after the bind above, whose own announcement would otherwise be counted with the
        // edit's.
        QSignalSpy updated(panel.get(), &QelGroupedLSObjectSettings::loudspeakerUpdatedFromObjSettings);
        QSignalSpy changed(panel.get(), &QelGroupedLSObjectSettings::GroupedObjectSettingsChanged);
        const int undos = Undos();
        CommitTyped(Field("xRefPos"), QStringLiteral("10"));
        // 10 ft × 0.3048 = 3.048 m, worked out in double and then narrowed to float as the record
        // stores it.
        QCOMPARE(Record()->getX(), float(10 * 0.3048));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toBool(), true);
        // One signal opens the bracket and one closes it, and the pair yields the single undo
        // record checked next.
        QCOMPARE(f->transformSignals, 2);
        QCOMPARE(Undos(), undos + 1);
        QVERIFY(f->Messages().isEmpty());
        // The preview copy follows the group.
        QVERIFY(std::fabs(panel->GetPreviewObject()->GetPrimitiveProperties()->getX() - 3.048f) < 1e-5f);
    }

    void positionsAgainstTheVenue_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // False means that the focus is not checked for the row, not that it must be elsewhere.
        QTest::addColumn<bool>("focusBack");
        // The group is a flat 2 m by 1 m plate: its reference point may sit
        // on the ceiling, but not half a metre from a wall.
        QTest::newRow("on the limit") << "zRefPos" << "500" << true << false;
        QTest::newRow("on the lower limit") << "zRefPos" << "-500" << true << false;
        QTest::newRow("just outside") << "zRefPos" << "500.01" << false << true;
        QTest::newRow("far outside in y") << "yRefPos" << "-900" << false << true;
        // The reference point itself is inside the limit of 500 here; it is the extent of the
        // plate that crosses it. The focus is expected back only in the rows where the point
        // itself lies outside.
        QTest::newRow("the plate through a wall") << "xRefPos" << "499.5" << false << false;
        QTest::newRow("turned through a wall") << "toeAngle" << "90" << false << false;
    }

    void positionsAgainstTheVenue()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(bool, focusBack);
        if (field == QLatin1String("toeAngle")) {
            // Next to the wall along y, so that a quarter turn pushes it through.
            Record()->setY(499.4f);
            // Moves the group to the position just written, so that the venue check starts from
            // there. At 499.4 there is 0.6 m left to the limit: half of the 1 m side (0.5 m) fits,
            // half of the 2 m side (1 m) does not.
            group->ApplyPrimitiveProperties(true, false);
            Bind(QStringLiteral("Front Group"));
        }
        QelPrimitiveProperties before;
        // A deep copy, because Record() points to the live values and would follow the edit under
        // test.
        before.DeepCopy(Record());
        const int undos = Undos();
        QSignalSpy updated(panel.get(), &QelGroupedLSObjectSettings::loudspeakerUpdatedFromObjSettings);
        QelCustomDoubleSpinBox *edited = Field(field.toLatin1().constData());
        const QString shownBefore = edited->text();

        CommitTyped(edited, typed);

        if (accepted) {
            // Both accepted rows edit zRefPos, so reading Z is enough. An accepted row for another
            // field would need its own getter here.
            QCOMPARE(Record()->getZ(), typed.toFloat());
            QCOMPARE(Undos(), undos + 1);
            QCOMPARE(f->transformSignals, 2);
            QVERIFY(f->Messages().isEmpty());
            return;
        }
        // The whole list is compared, so a second message for the same edit would fail as well.
        QCOMPARE(f->Messages(), QStringList({"0 Insert position is outside Model View Axis Limits"}));
        // Nothing was begun, so nothing is left open and nothing recorded.
        QCOMPARE(f->transformSignals, 0);
        QCOMPARE(Undos(), undos);
        QCOMPARE(updated.count(), 0);
        // All four values are compared although a row edits one, so a restore that disturbs a
        // neighbouring value is noticed.
        QCOMPARE(Record()->getX(), before.getX());
        QCOMPARE(Record()->getY(), before.getY());
        QCOMPARE(Record()->getZ(), before.getZ());
        QCOMPARE(Record()->getRotZ(), before.getRotZ());
        // The refused text is replaced by what the field showed before the edit.
        QCOMPARE(edited->text(), shownBefore);
        if (focusBack)
            QCOMPARE(QApplication::focusWidget(), edited);
        // A later valid move opens and closes its own bracket: one record.
        CommitTyped(Field("zRefPos"), QStringLiteral("3"));
        QCOMPARE(Undos(), undos + 1);
        // One undo must return to the height from before the refused edit, which shows that the
        // new record holds this move alone.
        QVERIFY(f->project->Undo());
        QCOMPARE(Record()->getZ(), before.getZ());
    }

    void renames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        // What the line edit shows afterwards. It can differ from the group's name: an accepted
        // name is stored trimmed while the field keeps the typed blanks, and a refused one puts
        // the current name back.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("new name") << "Stage Left" << "Stage Left" << "Stage Left" << QStringList();
        QTest::newRow("trimmed") << "  Stage Left " << "Stage Left" << "  Stage Left " << QStringList();
        // Trimmed, this equals the current name, so it is no rename: no signal, no message, and
        // the typed text stays.
        QTest::newRow("blanks around the current name")
            << "  Front Group  " << "Front Group" << "  Front Group  " << QStringList();
        // Only blanks trim to an empty name, which is refused without a message.
        QTest::newRow("empty") << "   " << "Front Group" << "Front Group" << QStringList();
        QTest::newRow("a flown array's, with blanks")
            << " Main Flown " << "Front Group" << "Front Group"
            << QStringList{"2 Loudspeaker with name Main Flown already exists"};
        QTest::newRow("a column's") << "Column 1" << "Front Group" << "Front Group"
                                    << QStringList{"2 Loudspeaker with name Column 1 already exists"};
        QTest::newRow("an N-point source's") << "Fan 1" << "Front Group" << "Front Group"
                                             << QStringList{"2 Loudspeaker with name Fan 1 already exists"};
        QTest::newRow("another group's") << "Rear Group" << "Front Group" << "Front Group"
                                         << QStringList{"2 Loudspeaker with name Rear Group already exists"};
        // Names are compared with regard to letter case, so this does not clash with Main Flown.
        QTest::newRow("letter case of a system") << "main flown" << "main flown" << "main flown" << QStringList();
        QTest::newRow("the type name") << "Grouped Loudspeakers" << "Front Group" << "Front Group"
                                       << QStringList{
                                              "0 Grouped Loudspeakers name cannot be the same as loudspeaker type"};
        QTest::newRow("the type name in other letters")
            << "grouped loudspeakers" << "grouped loudspeakers" << "grouped loudspeakers" << QStringList();
    }

    void renames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(QStringList, messages);
        // One record for each kind of system, as each kind has its own container in the project
        // and the name check has to look in all of them. The test owns the records and deletes
        // them at the end.
        QList<QelSystemLoudSpeakerArray *> records{NewRecord(SystemKind::Flown, QStringLiteral("Main Flown")),
                                                   NewRecord(SystemKind::Column, QStringLiteral("Column 1")),
                                                   NewRecord(SystemKind::NPointSource, QStringLiteral("Fan 1"))};
        f->project->flownArrays.insert(QStringLiteral("Main Flown"), records[0]);
        f->project->kolArrays.insert(QStringLiteral("Column 1"), records[1]);
        f->project->nPointSourceArrays.insert(QStringLiteral("Fan 1"), records[2]);
        QVERIFY(f->Group(true, QStringLiteral("Rear Group"), 10.0));
        QSignalSpy renamed(panel.get(), &QelGroupedLSObjectSettings::groupedObjectNameChanged);

        Retype(NameField(), typed);

        QCOMPARE(group->GetName(), name);
        QCOMPARE(NameField()->text(), field);
        QCOMPARE(f->Messages(), messages);
        if (name != QLatin1String("Front Group")) {
            // One signal per accepted rename, with the new name first and the old one second.
            QCOMPARE(renamed.count(), 1);
            QCOMPARE(renamed.first().at(0).toString(), name);
            QCOMPARE(renamed.first().at(1).toString(), QStringLiteral("Front Group"));
        } else {
            QCOMPARE(renamed.count(), 0);
        }
        // The containers are emptied before the records are deleted, so the project is not left
        // with dangling pointers when cleanup() closes it.
        f->project->flownArrays.clear();
        f->project->kolArrays.clear();
        f->project->nPointSourceArrays.clear();
        qDeleteAll(records);
    }

    void renameFromTheInventory()
    {
        panel->lsRename(QStringLiteral("Grouped Loudspeakers"));
        QCOMPARE(group->GetName(), QStringLiteral("Front Group"));
        // Trimmed like a typed name, but here the field also takes the trimmed text.
        panel->lsRename(QStringLiteral(" Balcony "));
        QCOMPARE(group->GetName(), QStringLiteral("Balcony"));
        QCOMPARE(NameField()->text(), QStringLiteral("Balcony"));
        panel->hide();
        // With the panel hidden the group is still renamed, while the field keeps its older text.
        panel->lsRename(QStringLiteral("Gallery"));
        QCOMPARE(group->GetName(), QStringLiteral("Gallery"));
        QCOMPARE(NameField()->text(), QStringLiteral("Balcony"));
        // A hidden panel takes no edit of its own name field.
        NameField()->setText(QStringLiteral("Typed While Hidden"));
        // Called directly, since a hidden field receives no typing that would end in this slot.
        panel->on_insertObjectName_editingFinished();
        QCOMPARE(group->GetName(), QStringLiteral("Gallery"));
    }

    void layerListLockedLayerAndUndoneMove()
    {
        QelLayer *home = f->layer;
        QelLayer *second = f->NewLayer();
        QelLayer *third = f->NewLayer();
        const QString homeName = QString::fromStdString(home->GetLayerName());
        const QString secondName = QString::fromStdString(second->GetLayerName());
        const QString thirdName = QString::fromStdString(third->GetLayerName());
        QSignalSpy moved(panel.get(), &QelGroupedLSObjectSettings::ObjectLayerChanged);

        // A press on the combo lists the layers with the group's current.
        QTest::mousePress(Layers(), Qt::LeftButton);
        // Closes the popup so that it does not hold the input for the steps below. An open popup
        // has the focus and gets the key; if nothing has the focus, the combo gets it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Layers(), Qt::Key_Escape);
        QVERIFY(Layers()->findText(thirdName) >= 0);
        QCOMPARE(Layers()->currentText(), homeName);
        // Picking that same entry again changes nothing.
        Layers()->setCurrentIndex(Layers()->findText(homeName));
        QCOMPARE(moved.count(), 0);

        const int undos = Undos();
        Layers()->setCurrentIndex(Layers()->findText(secondName));
        QCOMPARE(group->GetLayer(), second);
        // The preview copy has to change layer together with the group.
        QCOMPARE(panel->GetPreviewObject()->GetLayer(), second);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(QString::fromStdString(moved.first().first().value<std::string>()), secondName);
        QCOMPARE(Undos(), undos + 1);

        QVERIFY(f->project->Undo());
        QCOMPARE(group->GetLayer(), home);
        // The undo acts on the project and the group; this call brings the list and the preview
        // copy back in line with them.
        panel->UndoRedoSync();
        QCOMPARE(Layers()->currentText(), homeName);
        QCOMPARE(panel->GetPreviewObject()->GetLayer(), home);
        // Still one: setting the list from code after an undo must not count as the user picking a
        // layer.
        QCOMPARE(moved.count(), 1);

        // The group's layer locked since: the first unlocked layer shows,
        // picking it moves nothing, another one does.
        home->SetLockLayer(true);
        panel->updateLayersList();
        // Locked layers are left out of the list, so the group's own layer has no entry and the
        // entry shown is not the layer the group is on.
        QVERIFY(Layers()->findText(homeName) < 0);
        QCOMPARE(Layers()->currentIndex(), 0);
        QCOMPARE(group->GetLayer(), home);
        Layers()->setCurrentIndex(0);
        QCOMPARE(group->GetLayer(), home);
        Layers()->setCurrentIndex(Layers()->findText(thirdName));
        QCOMPARE(group->GetLayer(), third);
        // One move before the lock and one now; neither refilling the list nor picking the entry
        // already shown added to the count.
        QCOMPARE(moved.count(), 2);
    }

    void expressRefresh()
    {
        QSignalSpy changed(panel.get(), &QelGroupedLSObjectSettings::GroupedObjectSettingsChanged);
        QSignalSpy updated(panel.get(), &QelGroupedLSObjectSettings::loudspeakerUpdatedFromObjSettings);
        // Changes the group behind the panel's back, so the fields are stale until the slot is
        // called.
        Record()->setY(4.0f);
        Record()->setRotX(12.0f);
        group->ApplyPrimitiveProperties(true, false);
        panel->onExpressSettingsChanged(group);
        QCOMPARE(Field("yRefPos")->value(), 4.0);
        QCOMPARE(Field("rollAngle")->value(), 12.0);
        // The reverse of a bind: the change of settings is reported, the object is not announced
        // again, and no bracket opens because the edit was made elsewhere.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toBool(), true);
        QCOMPARE(updated.count(), 0);
        QCOMPARE(f->transformSignals, 0);
        // The rebuilt copy stands where the group now stands.
        QCOMPARE(panel->GetPreviewObject()->GetPrimitiveProperties()->getY(), 4.0f);
        // A null object is ignored and reports nothing.
        panel->onExpressSettingsChanged(nullptr);
        QCOMPARE(changed.count(), 1);
    }

    void pointerEnteringThePanel()
    {
        QSignalSpy enable(panel.get(), &QelGroupedLSObjectSettings::enableToolsForOS);
        // Sent by hand, so the result does not depend on where the real pointer is. sendEvent()
        // does not take ownership, so one event serves both widgets.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(Find("centralwidget"), &enter);
        QCOMPARE(enable.count(), 1);
        QCOMPARE(enable.first().first().toBool(), true);
        QApplication::sendEvent(Find("widget_10"), &enter);
        // Still one: entering the central widget enables the tools, entering a child such as the
        // header strip does not do so again.
        QCOMPARE(enable.count(), 1);
    }
};

// Makes the application object that widgets need and runs the slots. The test class is declared in
// a source file with Q_OBJECT, so its generated moc code has to be included after it.
QTEST_MAIN(TestGroupedLSObjectSettings)
#include "tst_grouped_ls_object_settings.moc"
