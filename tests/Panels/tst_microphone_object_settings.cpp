// The settings panel of one microphone driven as a user drives it: its form,
// the fill, the preview with its own record (a user's microphone named
// "Preview" stays in the project), positions in the display unit against the
// venue and against the object's own test, the transform bracket and the undo
// record of an accepted move, the layer list with a locked layer and a move by
// the keyboard undone and followed, the renames, the express refresh with its
// one pending prediction timer, the caption, the Tab wrap and the pointer
// entering the panel. Messages are answered by the hook.
#include "tests/Panels/ObjectSettingsFixture.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelCustomComboBox.h"
#include "Panels/QelMicrophoneObjectSettings.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>

#include <vtkRenderer.h>

#include <algorithm>
#include <limits>

// Runs a QelMicrophoneObjectSettings panel through typed text, keys and direct slot calls, and
// checks that the places holding a microphone's state stay in step. These are the QelMicrophone
// record in the project's map, the QelSystemObject in the scene and the panel's preview object.
// init() creates "Mic 1" at (3, 2, 1.5) and binds a new panel to it for each test row; cleanup()
// removes all of it. Edits made in the panel are judged by signals, undo count and messages, while
// edits made outside reach it through slots such as UndoRedoSync() and onExpressSettingsChanged().
Q_DECLARE_METATYPE(QelMicrophone *)
#ifndef KELD_TEST_METATYPE_STD_STRING
#define KELD_TEST_METATYPE_STD_STRING
Q_DECLARE_METATYPE(std::string)
#endif

class TestMicrophoneObjectSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<ObjectSettingsFixture> f;
    // Reads the fixture's project, so it stands after the fixture and is destroyed before it.
    std::unique_ptr<QelMicrophoneObjectSettings> panel;
    // The scene object, set by init() and not deleted here. Its record is a separate thing,
    // reached through Record().
    QelSystemObject *mic = nullptr;

    template<typename T = QWidget>
    T *Find(const char *name) const
    {
        // Takes the object name set in the form; with the default QWidget it finds a widget of any
        // class, as formWidgets() needs.
        T *widget = panel->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QelCustomDoubleSpinBox *Field(const char *name) const { return Find<QelCustomDoubleSpinBox>(name); }
    QelCustomComboBox *Layers() const { return Find<QelCustomComboBox>("layersComboBox"); }
    QLineEdit *NameField() const { return Find<QLineEdit>("microphoneLbl"); }
    // Looks the record up by the key "Mic 1" on each call and gives null if that key is gone.
    // Tests that rename therefore fetch the pointer beforehand.
    QelMicrophone *Record() const { return f->project->microphones.value(QStringLiteral("Mic 1"), nullptr); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QelMicrophone *>();
        qRegisterMetaType<std::string>();
    }

    void init()
    {
        f.reset(new ObjectSettingsFixture);
        f->CanvasesWithFirstView();
        panel.reset(new QelMicrophoneObjectSettings);
        // Passes the transform signal on to the fixture, whose transformSignals the tests read:
        // two for an accepted move, none for a refused one or a mere refresh.
        connect(panel.get(), &QelMicrophoneObjectSettings::microphonePropertiesChangedFromObjectSettings, panel.get(),
                [this](const QString &id, bool begin) { f->RecordTransform(id, begin); });
        // Later tests count on these numbers: the fill expects 3.0 and 1.5, the millimetre test
        // 3000, and the preview box is centred on all three.
        mic = f->Microphone(QStringLiteral("Mic 1"), 3.0f, 2.0f, 1.5f);
        panel->resize(900, 325);
        panel->show();
        panel->activateWindow();
        // Focus and key tests need an active window, since focusWidget() is null without one.
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
        // Binding goes by name through the project's map, so the microphone has to exist by now.
        panel->updatingValues(QStringLiteral("Mic 1"));
        QCOMPARE(panel->GetCurrentMicrophone(), Record());
    }

    void cleanup()
    {
        // Panel before fixture, because the panel still points at the fixture's objects. The
        // shared canvas manager goes last, so that nothing of one row's views reaches the next.
        panel.reset();
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
    }

    void formWidgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("fixedSize");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("accessible");
        QTest::addColumn<QString>("text");
        // Width and height of -1 make the size invalid, which formWidgets() takes as "size not
        // fixed, do not check". A height of -1 likewise skips the height check.
        const QSize free(-1, -1);
        QTest::newRow("title") << "label_49" << free << 33 << "windowTitleBar" << "   Microphone";
        QTest::newRow("preview") << "label_178" << free << 21 << "preview_access" << "Preview";
        QTest::newRow("id") << "label_193" << QSize(78, 22) << 22 << "header_1" << "ID";
        QTest::newRow("id data") << "label_194" << QSize(78, 32) << 32 << "header_1data" << "1";
        QTest::newRow("label header") << "label_195" << free << 22 << "header_1" << "Microphone Label";
        QTest::newRow("name cell") << "widget_2" << free << 32 << "micLabelData" << "";
        QTest::newRow("layer header") << "label_201" << free << 22 << "header_1" << "Layer";
        QTest::newRow("layer cell") << "widget_4" << free << 32 << "micLayerData" << "";
        QTest::newRow("layers") << "layersComboBox" << QSize(180, 25) << 25 << "mos_comboBox" << "";
        QTest::newRow("caption") << "label" << free << 32 << "micReferencepointHeader"
                                 << "Reference Point Position (m)";
        QTest::newRow("position row") << "widget_5" << free << 35 << "micReferencepointData" << "";
        QTest::newRow("button strip") << "widget_42" << free << -1 << "micInsertButtonsBackground" << "";
        for (const char *spin : {"xValue", "yValue", "zValue"})
            QTest::newRow(spin) << spin << QSize(50, 22) << 22 << "mos_doubleSpinBox" << "";
    }

    void formWidgets()
    {
        QFETCH(QString, name);
        QFETCH(QSize, fixedSize);
        QFETCH(int, height);
        QFETCH(QString, accessible);
        QFETCH(QString, text);
        // The temporary byte array lives until the end of the whole expression, so the pointer
        // stays valid during the search.
        QWidget *widget = Find(name.toLatin1().constData());
        QVERIFY(widget);
        if (fixedSize.isValid()) {
            QCOMPARE(widget->minimumSize(), fixedSize);
            QCOMPARE(widget->maximumSize(), fixedSize);
        }
        if (height > 0)
            QCOMPARE(widget->maximumHeight(), height);
        QCOMPARE(widget->accessibleName(), accessible);
        // Only labels have their text compared; the empty text in the rows for other widgets is
        // not looked at.
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            QTextDocument rich;
            rich.setHtml(label->text());
            // Rich text is reduced to what the user reads. Plain text is compared as it stands,
            // because passing it through HTML would swallow leading blanks such as those of "
            // Microphone".
            QCOMPARE(Qt::mightBeRichText(label->text()) ? rich.toPlainText() : label->text(), text);
        }
        if (auto *spin = qobject_cast<QelCustomDoubleSpinBox *>(widget)) {
            // The range is much wider than the venue, so that the panel's check and not the spin
            // box decides: 600000 typed in millimetres still fits below 999999.
            QCOMPARE(spin->minimum(), -999999.0);
            QCOMPARE(spin->maximum(), 999999.0);
            QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
            QVERIFY(spin->alignment() & Qt::AlignRight);
        }
    }

    void formStartState()
    {
        // Never bound, so it still shows the form's own texts, which init() has already replaced
        // in the member panel.
        QelMicrophoneObjectSettings fresh;
        QCOMPARE(fresh.objectName(), QStringLiteral("QelMicrophoneObjectSettings"));
        QCOMPARE(fresh.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(fresh.size(), QSize(900, 325));
        QCOMPARE(fresh.findChild<QLineEdit *>(QStringLiteral("microphoneLbl"))->text(),
                 QStringLiteral("Microphone 1"));
        auto *layers = fresh.findChild<QComboBox *>(QStringLiteral("layersComboBox"));
        // Three entries stand in the form itself before any project layer is listed.
        QCOMPARE(layers->count(), 3);
        QCOMPARE(layers->itemText(2), QStringLiteral("Layer 3"));
        QVERIFY(fresh.GetCurrentMicrophone() == nullptr);
        QVERIFY(fresh.GetPreviewObject() == nullptr);
        // No prediction may be waiting before there has been a change.
        QVERIFY(!fresh.IsPredictionPending());
    }

    void fillsFromTheRecord()
    {
        QCOMPARE(NameField()->text(), QStringLiteral("Mic 1"));
        QCOMPARE(Layers()->currentText(), QString::fromStdString(f->layer->GetLayerName()));
        QCOMPARE(Field("xValue")->value(), 3.0);
        QCOMPARE(Field("zValue")->value(), 1.5);
        // A name not in the map: nothing shown, the fields keep their values.
        panel->updatingValues(QStringLiteral("Nobody"));
        QVERIFY(panel->GetCurrentMicrophone() == nullptr);
        QCOMPARE(Field("xValue")->value(), 3.0);
        // The field still takes the 8 but has no microphone to pass it to, so the record stays at
        // 3 and no transform is opened.
        CommitTyped(Field("xValue"), QStringLiteral("8"));
        QCOMPARE(Record()->x, 3.0f);
        QCOMPARE(f->transformSignals, 0);
    }

    void millimetresAgainstTheVenue()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        panel->UpdateLableWithUnit();
        QCOMPARE(Find<QLabel>("label")->text(), QStringLiteral("Reference Point Position (mm)"));
        // Binding again refills the fields in the new unit: 3.0 m becomes "3000".
        panel->updatingValues(QStringLiteral("Mic 1"));
        // Compares the text and not the value, so the number of decimals shown in millimetres is
        // checked too.
        QCOMPARE(Field("xValue")->text(), QStringLiteral("3000"));
        const int undos = f->UndoCount();
        QSignalSpy updated(panel.get(), &QelMicrophoneObjectSettings::microphoneUpdated);

        // 600000 mm are 600 m, past the 500 m limit.
        CommitTyped(Field("xValue"), QStringLiteral("600000"));

        QCOMPARE(f->Messages(), QStringList({"0 Insert position is outside Model View Axis Limits"}));
        QCOMPARE(Field("xValue")->text(), QStringLiteral("3000"));
        // The focus has to be back in the refused field, so that the user can type again at once.
        QCOMPARE(QApplication::focusWidget(), Field("xValue"));
        QCOMPARE(Record()->x, 3.0f);
        // Record and scene object each keep a position; a refusal must leave both alone.
        QCOMPARE(mic->GetPrimitiveProperties()->getX(), 3.0f);
        QCOMPARE(updated.count(), 0);
        QCOMPARE(f->transformSignals, 0);
        QCOMPARE(f->UndoCount(), undos);

        // Exactly on the limit the point is inside, but the cube is not.
        f->shown.clear();
        // 500000 mm are 500 m. With the 20 cm cube measured in previewHasItsOwnRecord(), the far
        // face would stand at 500.1 m.
        CommitTyped(Field("xValue"), QStringLiteral("500000"));
        QCOMPARE(f->Messages(), QStringList({"0 Insert position is outside Model View Axis Limits"}));
        QCOMPARE(Field("xValue")->text(), QStringLiteral("3000"));
        QCOMPARE(mic->GetPrimitiveProperties()->getX(), 3.0f);
        // This refusal must also come without a transform signal, although the point alone would
        // have passed.
        QCOMPARE(f->transformSignals, 0);
        QCOMPARE(f->UndoCount(), undos);
    }

    void acceptedMove_data()
    {
        QTest::addColumn<bool>("shownInResponses");
        QTest::newRow("the microphone whose responses are shown") << true;
        QTest::newRow("another microphone") << false;
    }

    void acceptedMove()
    {
        QFETCH(bool, shownInResponses);
        // The name is set before the typing, because it decides whether the accepted move also
        // sends MicroPhoneSettingsChanged.
        f->project->SetCurrentMicrophoneName(shownInResponses ? QStringLiteral("Mic 1") : QStringLiteral("Other"));
        QSignalSpy updated(panel.get(), &QelMicrophoneObjectSettings::microphoneUpdated);
        QSignalSpy settings(panel.get(), &QelMicrophoneObjectSettings::MicroPhoneSettingsChanged);
        const int undos = f->UndoCount();

        // -7.25 has an exact binary form, so the checks below see no rounding from text to float.
        CommitTyped(Field("yValue"), QStringLiteral("-7.25"));

        QCOMPARE(Record()->y, -7.25f);
        QCOMPARE(mic->GetPrimitiveProperties()->getY(), -7.25f);
        // The preview has a record of its own, so an accepted move has to be carried over to it as
        // well.
        QCOMPARE(panel->GetPreviewObject()->getMicrophone()->y, -7.25f);
        QCOMPARE(updated.count(), 1);
        // The signal hands out the project's record itself, not a copy.
        QCOMPARE(updated.first().first().value<QelMicrophone *>(), Record());
        QCOMPARE(f->transformSignals, 2);
        // Two transform signals, but one undo step: the pair encloses a single move.
        QCOMPARE(f->UndoCount(), undos + 1);
        QCOMPARE(settings.count(), shownInResponses ? 1 : 0);
        if (shownInResponses)
            QCOMPARE(settings.first().first().toBool(), false);
        QVERIFY(f->Messages().isEmpty());
    }

    void previewHasItsOwnRecord()
    {
        // A user's own microphone called "Preview".
        f->Microphone(QStringLiteral("Preview"), 1.0f, 1.0f, 1.0f);
        // These are copies, so later changes to the project do not reach them and the comparison
        // at the end means something.
        const QStringList names = f->project->microphoneNames;
        const QStringList keys = f->project->microphones.keys();
        QelMicrophone *users = f->project->microphones.value(QStringLiteral("Preview"));

        // Binds again with the user's "Preview" in the project, so that the preview object is set
        // up while its name is already taken.
        panel->updatingValues(QStringLiteral("Mic 1"));
        QelSystemObject *preview = panel->GetPreviewObject();
        QVERIFY(preview);
        QCOMPARE(preview->GetName(), QStringLiteral("Preview"));
        QVERIFY(preview->getMicrophone());
        // Same name but another record: with a shared one, moving the preview would move the
        // user's microphone.
        QVERIFY(preview->getMicrophone() != users);
        QCOMPARE(preview->getMicrophone()->x, 3.0f);
        // The preview, a 20 cm cube, stands where the microphone stands.
        double shownAt[6];
        for (int i = 0; i < 6; ++i)
            shownAt[i] = i % 2 ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
        preview->CalculateBoundingBox(shownAt);
        const double centre[3] = {3.0, 2.0, 1.5};
        // i / 2 picks the axis, and an odd i is the upper side: i = 3 expects 2.0 + 0.1 = 2.1, the
        // largest y. The tolerance allows for float coordinates.
        for (int i = 0; i < 6; ++i)
            QVERIFY2(qAbs(shownAt[i] - (centre[i / 2] + (i % 2 ? 0.1 : -0.1))) < 1e-4,
                     qPrintable(QString::number(i) + QLatin1Char(' ') + QString::number(shownAt[i])));
        QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(nullptr)->previewForObjectSettings;
        QCOMPARE(view->window(), panel.get());
        for (vtkActor *actor : preview->GetViewPort1ActorList())
            QVERIFY(view->GetCurrentRenderer()->HasViewProp(actor));
        // Refreshing, clearing, resetting and binding to other names are run in turn, so that the
        // checks at the end cover each of them. A preview that entered or removed itself under its
        // name would change the lists.
        panel->UpdateObjectForPreview();
        panel->ClearModelSpaceViewForPreview();
        // Clearing the view takes away the picture only; the preview object itself must survive.
        QVERIFY(panel->GetPreviewObject());
        panel->ResetMicrophone();
        panel->updatingValues(QStringLiteral("Preview"));
        // "Preview" as a name to bind means the user's microphone, not the panel's own object.
        QCOMPARE(panel->GetCurrentMicrophone(), users);
        panel->updatingValues(QStringLiteral("Mic 1"));

        QCOMPARE(f->project->microphoneNames, names);
        QCOMPARE(f->project->microphones.keys(), keys);
        // Compares the pointer too, since the key could still be there with another record behind
        // it.
        QCOMPARE(f->project->microphones.value(QStringLiteral("Preview")), users);
        QVERIFY(f->project->microphoneObjects.contains(QStringLiteral("Preview")));
        QCoreApplication::processEvents();
        SaveWidgetPicture(panel.get(), QStringLiteral("microphone_object_settings"));
    }

    void layerListLockedLayerAndUndoneMove()
    {
        QelLayer *home = f->layer;
        QelLayer *second = f->NewLayer();
        const QString homeName = QString::fromStdString(home->GetLayerName());
        const QString secondName = QString::fromStdString(second->GetLayerName());
        QSignalSpy moved(panel.get(), &QelMicrophoneObjectSettings::ObjectLayerChanged);
        // The second layer was made after the panel was bound, so the list is refreshed before it
        // is searched.
        panel->updateLayersList();
        QCOMPARE(Layers()->currentText(), homeName);
        const int undos = f->UndoCount();

        // The user steps to the next layer with the keyboard.
        Layers()->setCurrentIndex(Layers()->findText(homeName));
        Layers()->setFocus(Qt::OtherFocusReason);
        // Steps down until the name appears, without assuming where it stands. The index test ends
        // the loop at the last entry, so a missing name fails the check below instead of hanging
        // the test.
        while (Layers()->currentText() != secondName && Layers()->currentIndex() < Layers()->count() - 1)
            QTest::keyClick(Layers(), Qt::Key_Down);
        QCOMPARE(Layers()->currentText(), secondName);
        QCOMPARE(mic->GetLayer(), second);
        // The record names its layer by GUID while the scene object points to it; both have to
        // follow the move.
        QCOMPARE(Record()->layerGuid, second->GetGUID());
        QCOMPARE(panel->GetPreviewObject()->GetLayer(), second);
        // One signal means one key press: each step onto another layer would be a move of its own,
        // so this also needs the second layer to stand right below the first.
        QCOMPARE(moved.count(), 1);
        QCOMPARE(QString::fromStdString(moved.first().first().value<std::string>()), secondName);
        QCOMPARE(f->UndoCount(), undos + 1);

        QVERIFY(f->project->Undo());
        QCOMPARE(mic->GetLayer(), home);
        // The undo changed the project behind the panel's back; this call brings the list and the
        // preview to the restored layer.
        panel->UndoRedoSync();
        QCOMPARE(Layers()->currentText(), homeName);
        QCOMPARE(panel->GetPreviewObject()->GetLayer(), home);

        // Its layer locked since it was shown: no entry is current.
        home->SetLockLayer(true);
        // Pressing the list makes the panel refill it, which is when the locked layer drops out.
        QTest::mousePress(Layers(), Qt::LeftButton);
        Layers()->hidePopup();
        QVERIFY(Layers()->findText(homeName) < 0);
        QCOMPARE(Layers()->currentIndex(), -1);
        QVERIFY(Layers()->currentText().isEmpty());
        // An emptied selection is only display: the microphone must stay on its locked layer.
        QCOMPARE(mic->GetLayer(), home);
    }

    void renames_data()
    {
        // "name" is what the record must hold afterwards and "field" what the line edit must show.
        // They differ for " Desk ", which is stored trimmed while the field keeps the blanks.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("new name") << " Desk " << "Desk" << " Desk " << QStringList();
        QTest::newRow("trailing blanks") << "Mic 1   " << "Mic 1" << "Mic 1   " << QStringList();
        // An empty text is no rename, and the old name is put back into the field.
        QTest::newRow("empty") << "" << "Mic 1" << "Mic 1" << QStringList();
        QTest::newRow("another microphone's") << "Mic 2" << "Mic 1" << "Mic 1"
                                              << QStringList{"2 Microphone name is already exists."};
        // Names are compared with regard to case, so "mic 2" does not clash with the existing "Mic
        // 2".
        QTest::newRow("letter case") << "mic 2" << "mic 2" << "mic 2" << QStringList();
    }

    void renames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(QStringList, messages);
        f->Microphone(QStringLiteral("Mic 2"), 5.0f, 5.0f, 1.0f);
        // Taken before the rename, because Record() searches by the old name as key.
        QelMicrophone *record = Record();
        QSignalSpy renamed(panel.get(), &QelMicrophoneObjectSettings::microphoneChanged);

        Retype(NameField(), typed);

        QCOMPARE(record->name, name);
        QCOMPARE(NameField()->text(), field);
        QCOMPARE(f->Messages(), messages);
        // A refused, empty or unchanged name must not be announced.
        QCOMPARE(renamed.count(), name == QLatin1String("Mic 1") ? 0 : 1);
        if (!renamed.isEmpty()) {
            QCOMPARE(renamed.first().at(0).toString(), name);
            // The second argument is the old name, which lets a receiver find what was renamed.
            QCOMPARE(renamed.first().at(1).toString(), QStringLiteral("Mic 1"));
        }
        record->name = QStringLiteral("Mic 1");
    }

    void renameFromTheTable()
    {
        QelMicrophone *record = Record();
        // This path trims as well, and unlike typing it leaves the trimmed name in the field.
        panel->MicRename(QStringLiteral(" Stage "));
        QCOMPARE(record->name, QStringLiteral("Stage"));
        QCOMPARE(NameField()->text(), QStringLiteral("Stage"));
        panel->hide();
        // With the panel hidden the record is still renamed but the field is not refilled, so it
        // keeps "Stage".
        panel->MicRename(QStringLiteral("Gallery"));
        QCOMPARE(record->name, QStringLiteral("Gallery"));
        QCOMPARE(NameField()->text(), QStringLiteral("Stage"));
        record->name = QStringLiteral("Mic 1");
    }

    void expressChangesGiveOnePrediction()
    {
        QSignalSpy predicted(panel.get(), &QelMicrophoneObjectSettings::predictOnMicPosChange);
        QSignalSpy settings(panel.get(), &QelMicrophoneObjectSettings::MicroPhoneSettingsChanged);
        f->project->SetCurrentMicrophoneName(QStringLiteral("Mic 1"));
        QElapsedTimer clock;
        clock.start();
        qint64 lastChange = 0;
        for (int change = 0; change < 3; ++change) {
            // z goes through 2, 3 and 4, so the 4.0 expected later can only come from the last
            // change.
            Record()->z = 2.0f + change;
            mic->UpdateMicModelFromSettings();
            // Read before the slot is called, so a timer started by that call cannot be older than
            // this time. That keeps the comparison below strict.
            lastChange = clock.elapsed();
            panel->onExpressSettingsChanged();
            QVERIFY(panel->IsPredictionPending());
            if (change < 2)
                QTest::qWait(100);
        }
        // The burst's one timer still runs from the first change: a timer started again by the
        // last change would have a whole second left after it. Both times come from the same
        // clock, so a loaded machine cannot blur this.
        const QList<QTimer *> timers = panel->findChildren<QTimer *>();
        // Picks the timer by its traits, as the panel may have other child timers: active, single
        // shot and one second long.
        const auto running = std::find_if(timers.begin(), timers.end(), [](QTimer *timer) {
            return timer->isActive() && timer->isSingleShot() && timer->interval() == 1000;
        });
        QVERIFY(running != timers.end());
        // Read before the clock. If the first change at 0 ms started the timer and the last came
        // at 200 ms, then at 210 ms there are about 790 left and 10 gone since, which makes 800. A
        // restarted timer would reach 1000.
        const qint64 left = (*running)->remainingTime();
        const qint64 sinceLast = clock.elapsed() - lastChange;
        QVERIFY2(left + sinceLast < 1000, qPrintable(QStringLiteral("%1 ms left, %2 ms after the last change")
                                                          .arg(left)
                                                          .arg(sinceLast)));
        QCOMPARE(Field("zValue")->value(), 4.0);
        QCOMPARE(panel->GetPreviewObject()->getMicrophone()->z, 4.0f);
        // Each change sends its settings signal at once; only the prediction is gathered into one.
        QCOMPARE(settings.count(), 3);
        QVERIFY(predicted.wait(2000));
        // Never before a second after the first change (a timer never fires early; how late it
        // fires on a loaded machine says nothing).
        const qint64 after = clock.elapsed();
        // The bound lies 50 ms under the interval as slack, yet far above what a prediction sent
        // at once would give.
        QVERIFY2(after >= 950, qPrintable(QString::number(after)));
        // A timer of a later change of the burst would fire a second after
        // that change (a coarse timer up to 5 % late): none has, once that
        // and a margin have passed since the last change.
        QTest::qWait(int(qMax<qint64>(0, lastChange + 1000 + 150 - clock.elapsed())));
        // With the last change at 200 ms the wait above lasts until 1350 ms on the clock; qMax
        // keeps the time from turning negative if that moment has passed.
        QCOMPARE(predicted.count(), 1);
        QVERIFY(!panel->IsPredictionPending());
        // A change after that starts a new timer.
        panel->onExpressSettingsChanged();
        // The fired timer must not block later ones: a new change has to set the pending state
        // again and lead to a second prediction.
        QVERIFY(panel->IsPredictionPending());
        QVERIFY(predicted.wait(2000));
        QCOMPARE(predicted.count(), 2);
        QCOMPARE(f->transformSignals, 0);
    }

    void tabWrapAndPointer()
    {
        // Starts one field before the last, so that the first Tab shows the normal order and the
        // second the wrap.
        Field("yValue")->setFocus(Qt::OtherFocusReason);
        PressTabKey();
        QCOMPARE(QApplication::focusWidget(), Field("zValue"));
        PressTabKey();
        QCOMPARE(QApplication::focusWidget(), Find("widget_2"));
        QSignalSpy enable(panel.get(), &QelMicrophoneObjectSettings::enableToolsForOS);
        // A made-up event sent straight to the child, which keeps the test independent of the real
        // pointer.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(Find("widget"), &enter);
        QCOMPARE(enable.count(), 1);
        QCOMPARE(enable.first().first().toBool(), true);
    }
};

// Gives the program its main() and QApplication; the .moc include that follows brings in the
// meta-object code of the class defined above.
QTEST_MAIN(TestMicrophoneObjectSettings)
#include "tst_microphone_object_settings.moc"
