// The settings panel of a group of microphones, where it differs from the
// loudspeaker groups' panel: a name not found unbinds it, there are no
// rotations, the preview is zoomed four times closer, the response trace is
// cleared only for the microphone shown in the responses, renames share the
// microphones' name space with their error, and a layer no longer listed
// leaves no entry current. Positions, the venue check without a transform
// bracket left open, the layer move undone and followed, the express refresh
// and the Tab wrap as a user meets them. Messages are answered by the hook.
#include "tests/Panels/ObjectSettingsFixture.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelCustomComboBox.h"
#include "Panels/QelGroupedMicObjectSettings.h"

#include <QLabel>
#include <QSignalSpy>

#include <vtkCamera.h>
#include <vtkRenderer.h>

#include <limits>

#ifndef KELD_TEST_METATYPE_QELOBJECT
#define KELD_TEST_METATYPE_QELOBJECT
// Types into a QelGroupedMicObjectSettings panel, presses keys in it and sends it mouse events,
// then compares the group's record, the preview copy, the signals, the undo count and the messages
// shown. init() builds a new fixture, panel and microphone group for each test row and binds the
// panel to the group by name, so a test starts from a bound panel; cleanup() takes everything down
// again. The panel's transform signal runs into the fixture, where the tests read how often it
// came. Refused input is checked as closely as accepted input: record, undo count and transform
// signals must stay as they were.
Q_DECLARE_METATYPE(QelObject *)
#endif
#ifndef KELD_TEST_METATYPE_STD_STRING
#define KELD_TEST_METATYPE_STD_STRING
Q_DECLARE_METATYPE(std::string)
#endif

class TestGroupedMicObjectSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<ObjectSettingsFixture> f;
    // Declared after the fixture, so that it is also destroyed before it if cleanup() has not run.
    std::unique_ptr<QelGroupedMicObjectSettings> panel;
    // Not owned here: init() takes it from the fixture, and it is not to be used after cleanup().
    QelObject *group = nullptr;

    // Searches the whole child tree. A missing widget gives null, which callers such as
    // Field("xValue")->value() dereference at once, so the warning is what tells which name was
    // wrong.
    template<typename T = QWidget>
    T *Find(const char *name) const
    {
        T *widget = panel->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QelCustomDoubleSpinBox *Field(const char *name) const { return Find<QelCustomDoubleSpinBox>(name); }
    QelCustomComboBox *Layers() const { return Find<QelCustomComboBox>("layersComboBox"); }
    QLineEdit *NameField() const { return Find<QLineEdit>("microphoneLbl"); }
    // Asks the group each time and not the panel, so the record can still be read after the panel
    // is unbound.
    QelPrimitiveProperties *Record() const { return group->GetPrimitiveProperties(); }

private slots:
    void initTestCase()
    {
        // Makes the types known at run time before a test creates its first signal spy;
        // initTestCase() runs once, ahead of the first init().
        qRegisterMetaType<QelObject *>();
        qRegisterMetaType<std::string>();
    }

    void init()
    {
        f.reset(new ObjectSettingsFixture);
        f->CanvasesWithFirstView();
        panel.reset(new QelGroupedMicObjectSettings);
        // The panel is sender and context object at once, so the connection ends with it and the
        // lambda cannot run on a destroyed panel.
        connect(panel.get(), &QelGroupedMicObjectSettings::microphonePropertiesChangedFromObjectSettings, panel.get(),
                [this](const QString &id, bool begin) { f->RecordTransform(id, begin); });
        // False asks for a group of microphones; bindAndUnbind() passes true to get loudspeakers.
        group = f->Group(false, QStringLiteral("Choir Mics"));
        QVERIFY(group);
        panel->resize(900, 325);
        panel->show();
        panel->activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks in positions() and in the Tab test depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
        panel->updatingValues(QStringLiteral("Choir Mics"));
        // A failure in init() makes Qt Test skip the test function, so no test runs on an unbound
        // panel.
        QCOMPARE(panel->GetGroupedObject(), group);
    }

    void cleanup()
    {
        // The panel goes first, while the project it is bound to still exists. The canvas manager
        // is shared by the whole process and is deleted so that the next row gets new views.
        panel.reset();
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
    }

    void formAndStartState()
    {
        // A second panel that is never bound: the member panel has had its form texts overwritten
        // by the binding in init().
        QelGroupedMicObjectSettings fresh;
        QCOMPARE(fresh.objectName(), QStringLiteral("QelGroupedMicObjectSettings"));
        QCOMPARE(fresh.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(fresh.size(), QSize(900, 325));
        QCOMPARE(fresh.findChild<QLabel *>(QStringLiteral("label_49"))->text(),
                 QStringLiteral("   Grouped Microphones"));
        QCOMPARE(fresh.findChild<QLineEdit *>(QStringLiteral("microphoneLbl"))->text(),
                 QStringLiteral("Grouped Object 1"));
        QVERIFY(fresh.findChild<QLabel *>(QStringLiteral("label_195"))->text().contains(
            QLatin1String("Grouped Microphones Label")));
        auto *layers = fresh.findChild<QComboBox *>(QStringLiteral("layersComboBox"));
        QCOMPARE(layers->count(), 3);
        QCOMPARE(layers->minimumSize(), QSize(180, 25));
        QCOMPARE(layers->accessibleName(), QStringLiteral("mos_comboBox"));
        for (const char *name : {"xValue", "yValue", "zValue"}) {
            auto *spin = fresh.findChild<QelCustomDoubleSpinBox *>(QString::fromLatin1(name));
            QVERIFY(spin);
            QCOMPARE(spin->maximumSize(), QSize(50, 22));
            QCOMPARE(spin->minimum(), -999999.0);
            QCOMPARE(spin->accessibleName(), QStringLiteral("mos_doubleSpinBox"));
            QVERIFY(spin->alignment() & Qt::AlignHCenter);
            QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
        }
        // A group of microphones is moved, never turned here.
        QVERIFY(!fresh.findChild<QelCustomDoubleSpinBox *>(QStringLiteral("toeAngle")));
        QVERIFY(fresh.GetGroupedObject() == nullptr);
    }

    void bindAndUnbind()
    {
        QCOMPARE(NameField()->text(), QStringLiteral("Choir Mics"));
        // The record keeps a float and the field a double; QCOMPARE wants both sides of one type.
        QCOMPARE(Field("xValue")->value(), double(Record()->getX()));
        QCOMPARE(Layers()->currentText(), QString::fromStdString(f->layer->GetLayerName()));
        QVERIFY(panel->GetPreviewObject());
        // A group of loudspeakers is not this panel's, nor is an unknown name.
        QVERIFY(f->Group(true, QStringLiteral("Speaker Pair"), 10.0));
        panel->updatingValues(QStringLiteral("Speaker Pair"));
        QVERIFY(panel->GetGroupedObject() == nullptr);
        // Binds again first, so that the null after "Nobody" comes from that call and is not left
        // over from the loudspeaker group.
        panel->updatingValues(QStringLiteral("Choir Mics"));
        panel->updatingValues(QStringLiteral("Nobody"));
        QVERIFY(panel->GetGroupedObject() == nullptr);
        // The field still takes typing while nothing is bound, but the 9 must reach neither the
        // record nor the transform signal.
        const float x = Record()->getX();
        CommitTyped(Field("xValue"), QStringLiteral("9"));
        QCOMPARE(Record()->getX(), x);
        QCOMPARE(f->transformSignals, 0);
    }

    void previewZoomedFourTimesCloser()
    {
        QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(nullptr)->previewForObjectSettings;
        QVERIFY(view);
        // window() gives the top-level ancestor, so equality means that the shared preview view
        // now sits inside this panel.
        QCOMPARE(view->window(), panel.get());
        QelObject *copy = panel->GetPreviewObject();
        for (vtkActor *actor : copy->GetViewPort1ActorList())
            QVERIFY(view->GetCurrentRenderer()->HasViewProp(actor));
        vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
        // The panel's own zoom is read first; then the same view is fitted plainly to the same
        // object and the two scales are compared.
        panel->ApplyZoomToExtent();
        const double zoomed = camera->GetParallelScale();
        double bounds[6];
        // An inside-out box: even entries are minima and start at the largest double, odd entries
        // are maxima and start at the lowest, so any real extent replaces them.
        for (int i = 0; i < 6; ++i)
            bounds[i] = i % 2 ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
        copy->CalculateBoundingBox(bounds);
        view->ResetPreviewCanvas(view->GetCurrentRenderer(), bounds, false, false);
        // The parallel scale sets the picture's size only in parallel projection; in perspective
        // the ratio below would mean nothing.
        QVERIFY(camera->GetParallelProjection());
        // The scale is half the visible height in world units, so a smaller one is closer: a fit
        // of 2.0 against a zoom of 0.5 gives the expected 4.
        const double fitted = camera->GetParallelScale();
        QVERIFY2(qAbs(fitted / zoomed - 4.0) < 1e-6, qPrintable(QString::number(fitted) + QLatin1Char('/')
                                                                    + QString::number(zoomed)));
        // The plain fit above moved the camera, so the panel's zoom is put back before the picture
        // is saved.
        panel->ApplyZoomToExtent();
        QCoreApplication::processEvents();
        SaveWidgetPicture(panel.get(), QStringLiteral("grouped_mic_object_settings"));
    }

    void positions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("shownInResponses");
        // The limit itself counts as inside for z: 500 is taken and 501 refused.
        QTest::newRow("on the ceiling, shown in the responses") << "500" << true << true;
        QTest::newRow("on the ceiling, another microphone's") << "500" << true << false;
        QTest::newRow("outside") << "501" << false << false;
    }

    void positions()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(bool, shownInResponses);
        // The group's own name as the current microphone is what makes an accepted move send
        // MicroPhoneSettingsChanged.
        f->project->SetCurrentMicrophoneName(shownInResponses ? QStringLiteral("Choir Mics") : QStringLiteral("Mic"));
        QSignalSpy updated(panel.get(), &QelGroupedMicObjectSettings::microphoneUpdated);
        QSignalSpy settings(panel.get(), &QelGroupedMicObjectSettings::MicroPhoneSettingsChanged);
        const float z = Record()->getZ();
        const int undos = f->UndoCount();

        CommitTyped(Field("zValue"), typed);

        QCOMPARE(Record()->getZ(), accepted ? typed.toFloat() : z);
        QCOMPARE(updated.count(), accepted ? 1 : 0);
        // One signal opens the transform and one closes it. A refused value must send neither,
        // since an opening signal alone would leave the bracket open.
        QCOMPARE(f->transformSignals, accepted ? 2 : 0);
        QCOMPARE(f->UndoCount(), undos + (accepted ? 1 : 0));
        // The refused row has shownInResponses false, so this also expects no signal from it.
        QCOMPARE(settings.count(), shownInResponses ? 1 : 0);
        if (accepted) {
            QVERIFY(f->Messages().isEmpty());
            QCOMPARE(panel->GetPreviewObject()->GetPrimitiveProperties()->getZ(), typed.toFloat());
        } else {
            QCOMPARE(f->Messages(), QStringList({"0 Insert position is outside Model View Axis Limits"}));
            // After a refusal the focus is back in the field, which shows the old value again.
            QCOMPARE(QApplication::focusWidget(), Field("zValue"));
            QCOMPARE(Field("zValue")->value(), double(z));
        }
    }

    void invalidRecordLeavesNothingOpen()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
        panel->UpdateLableWithUnit();
        QCOMPARE(Find<QLabel>("label")->text(), QStringLiteral("Reference Point Position (ft)"));
        // Binding again refills the fields, so that they show feet before their text is noted.
        panel->updatingValues(QStringLiteral("Choir Mics"));
        const QString shown = Field("xValue")->text();
        const float x = Record()->getX();
        const int undos = f->UndoCount();
        // 1640 ft is 499.87 m: the point is inside, the 2 m wide group is not.
        CommitTyped(Field("xValue"), QStringLiteral("1640"));
        QCOMPARE(f->Messages(), QStringList({"0 Insert position is outside Model View Axis Limits"}));
        QCOMPARE(Record()->getX(), x);
        QCOMPARE(Field("xValue")->text(), shown);
        QCOMPARE(f->transformSignals, 0);
        QCOMPARE(f->UndoCount(), undos);
        // Feet shown, metres stored.
        f->shown.clear();
        CommitTyped(Field("xValue"), QStringLiteral("10"));
        // 10 ft are stored as 3.048 m.
        QCOMPARE(Record()->getX(), float(10 * 0.3048));
        QCOMPARE(f->UndoCount(), undos + 1);
    }

    void renames_data()
    {
        // The second column is the name the group must have afterwards, which is the old one when
        // the text is refused or comes to nothing.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");
        const QStringList taken{"2 Microphone name is already exists."};
        QTest::newRow("new name") << " Band Mics " << "Band Mics" << QStringList();
        QTest::newRow("a microphone's") << "Solo" << "Choir Mics" << taken;
        QTest::newRow("another group's") << "Drum Mics" << "Choir Mics" << taken;
        QTest::newRow("the type name") << "Grouped Microphones" << "Grouped Microphones" << QStringList();
        QTest::newRow("a loudspeaker's") << "Main Flown" << "Main Flown" << QStringList();
        // Trimming leaves the current name, so this is neither a rename nor a clash with itself.
        QTest::newRow("blanks around the current name") << " Choir Mics " << "Choir Mics" << QStringList();
        QTest::newRow("empty") << "  " << "Choir Mics" << QStringList();
    }

    void renames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QStringList, messages);
        // Both owners of taken names exist before the typing: a single microphone and another
        // group, which must be refused alike.
        f->Microphone(QStringLiteral("Solo"), 20.0f, 0.0f, 1.0f);
        QVERIFY(f->Group(false, QStringLiteral("Drum Mics"), 30.0));
        QSignalSpy renamed(panel.get(), &QelGroupedMicObjectSettings::microphoneChanged);
        Retype(NameField(), typed);
        QCOMPARE(group->GetName(), name);
        QCOMPARE(f->Messages(), messages);
        QCOMPARE(renamed.count(), name == QLatin1String("Choir Mics") ? 0 : 1);
        if (!messages.isEmpty())
            QCOMPARE(NameField()->text(), QStringLiteral("Choir Mics"));
        // MicRename takes every name.
        panel->MicRename(QStringLiteral(" Grouped Microphones "));
        // The blanks are trimmed here as well. In the row "the type name" the group already has
        // this name, and the check holds all the same.
        QCOMPARE(group->GetName(), QStringLiteral("Grouped Microphones"));
    }

    void layerMoveUndoneAndLockedLayer()
    {
        QelLayer *home = f->layer;
        QelLayer *second = f->NewLayer();
        const QString homeName = QString::fromStdString(home->GetLayerName());
        const QString secondName = QString::fromStdString(second->GetLayerName());
        QSignalSpy moved(panel.get(), &QelGroupedMicObjectSettings::ObjectLayerChanged);
        // The second layer is newer than the binding in init(); were it not in the list,
        // findText() would give -1 and the selection would be cleared instead of moved.
        panel->updateLayersList();
        const int undos = f->UndoCount();
        Layers()->setCurrentIndex(Layers()->findText(secondName));
        QCOMPARE(group->GetLayer(), second);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(f->UndoCount(), undos + 1);
        QVERIFY(f->project->Undo());
        QCOMPARE(group->GetLayer(), home);
        // Undo works on the project, so the panel is told separately to bring its list and its
        // preview copy back in line.
        panel->UndoRedoSync();
        QCOMPARE(Layers()->currentText(), homeName);
        QCOMPARE(panel->GetPreviewObject()->GetLayer(), home);

        home->SetLockLayer(true);
        QTest::mousePress(Layers(), Qt::LeftButton);
        // Closes the popup that the press opened, so that it does not stay in the way of later
        // input.
        Layers()->hidePopup();
        QCOMPARE(Layers()->currentIndex(), -1);
        QVERIFY(Layers()->currentText().isEmpty());
        QCOMPARE(group->GetLayer(), home);
        // Still the one signal of the first move: the undo, the sync and the emptied selection
        // must not count as layer moves.
        QCOMPARE(moved.count(), 1);
    }

    void expressRefreshTabWrapAndPointer()
    {
        QSignalSpy settings(panel.get(), &QelGroupedMicObjectSettings::MicroPhoneSettingsChanged);
        // Changes the record past the panel, as an edit made elsewhere would; the panel learns of
        // it only through the slot called below.
        Record()->setY(6.0f);
        group->ApplyPrimitiveProperties(true, false);
        panel->onExpressSettingsChanged(group);
        QCOMPARE(Field("yValue")->value(), 6.0);
        QCOMPARE(settings.count(), 1);
        QCOMPARE(settings.first().first().toBool(), false);
        QCOMPARE(panel->GetPreviewObject()->GetPrimitiveProperties()->getY(), 6.0f);
        // A refresh only takes over values, so it must not open a transform of its own.
        QCOMPARE(f->transformSignals, 0);

        NameField()->setFocus(Qt::OtherFocusReason);
        PressTabKey();
        PressTabKey();
        PressTabKey();
        QCOMPARE(QApplication::focusWidget(), Field("zValue"));
        PressTabKey();
        // Tab on the last position field goes round to widget_2.
        QCOMPARE(QApplication::focusWidget(), Find("widget_2"));

        QSignalSpy enable(panel.get(), &QelGroupedMicObjectSettings::enableToolsForOS);
        // The event is sent directly to the child, so the test does not depend on where the real
        // pointer is.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(Find("widget"), &enter);
        QCOMPARE(enable.count(), 1);
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestGroupedMicObjectSettings)
#include "tst_grouped_mic_object_settings.moc"
