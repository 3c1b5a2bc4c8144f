// The settings panels of a single loudspeaker and of a column array driven
// as a user drives them: a committed coordinate's signals in their order with
// one undo step, none for a refusal; a coordinate on and just outside the
// venue; feet and millimetres shown, metres stored; the reference codes with
// the cabinet kept still; every rename rule and a layer move after a rename;
// a layer move undone and the current layer picked again; processor lists per
// type family, after a rename and a deletion; an unknown processor left as it
// is by the binding; the column's beam lines following its processor; the
// read-out at each voltage in kilograms and pounds and without physical
// data; and a saved preview picture in the new layer's colour. Messages are
// answered by the hook.
#include "tests/Panels/ObjectSettingsFixture.h"
#include "tests/Project/SystemBuilds.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelIndividualLSObjectSettings.h"
#include "Panels/QelKOLLSObjectSettings.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QByteArray>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <vtkActor.h>
#include <vtkDataSet.h>
#include <vtkLinearTransform.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkRenderWindow.h>
#include <vtkTransform.h>

#include <cmath>
#include <memory>

#ifndef KELD_TEST_METATYPE_QELSYSTEMLOUDSPEAKERARRAY
#define KELD_TEST_METATYPE_QELSYSTEMLOUDSPEAKERARRAY
// Q_DECLARE_METATYPE specialises a template, and a second specialisation for the same type in one
// translation unit does not compile. The guard macro lets another header that uses the same macro
// name declare the type as well.
Q_DECLARE_METATYPE(QelSystemLoudSpeakerArray *)
#endif
#ifndef KELD_TEST_METATYPE_STD_STRING
#define KELD_TEST_METATYPE_STD_STRING
Q_DECLARE_METATYPE(std::string)
#endif

class TestSingleLSObjectSettings : public QObject
{
    Q_OBJECT

    SystemModels models;
    // Renewed by init for each row and released by cleanup. The panels outlive it, so between two
    // rows they exist while f is null.
    std::unique_ptr<ObjectSettingsFixture> f;
    // Made and released together with column, so init and cleanup test this pointer alone to learn
    // whether both panels exist.
    std::unique_ptr<QelIndividualLSObjectSettings> single;
    std::unique_ptr<QelKOLLSObjectSettings> column;
    // The test function the panels were made for.
    QByteArray panelsFunction;
    // The panel a case drives, and what it calls the user's events in order.
    QMainWindow *panel = nullptr;
    // Filled by the connections made in Listen, for both panels alike: "updated", "bracket 1" or
    // "bracket 0", and "settings 1" or "settings 0", where the digit is the signal's bool. Cases
    // clear the list just before the step they measure, so that what the binding sent does not
    // count.
    QStringList events;
    // The drawn side of the system under test, while record below is its data side. Many cases
    // check both, because an edit has to reach the two of them.
    QelSystemObject *scene = nullptr;
    QelSystemLoudSpeakerArray *record = nullptr;

    // Searches the whole child tree of the current panel, so panel has to be set first. The
    // warning puts the name asked for into the log, which tells a renamed widget from one of
    // another class or place.
    template<typename T = QWidget>
    T *Find(const char *name) const
    {
        T *widget = panel->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QelCustomDoubleSpinBox *Field(const char *name) const { return Find<QelCustomDoubleSpinBox>(name); }
    QelCustomComboBox *Layers() const { return Find<QelCustomComboBox>("indiLS_layersComboBox"); }
    QLineEdit *NameField() const { return Find<QLineEdit>("insertObjectName"); }
    QString Label(const char *name) const { return Find<QLabel>(name)->text(); }
    QelCustomComboBox *ProcessorCombo() const
    {
        // Falls to the column panel for any panel other than the single one, so a case has to
        // choose its panel before it uses this.
        return single && panel == single.get() ? single->GetProcessorCombo() : column->GetProcessorCombo();
    }
    QelCustomComboBox *OutputCombo() const
    {
        return single && panel == single.get() ? single->GetOutputChannelCombo() : column->GetOutputChannelCombo();
    }
    QelSystemObject *Preview() const
    {
        return panel == single.get() ? single->GetPreviewObject() : column->GetPreviewObject();
    }
    // The systems built here are read through their first element. first() needs a list that is
    // not empty, so call this only after InsertSystem has filled record.
    QelSystemLoudSpeakerElement *Cabinet() const { return record->getLsSystemelement().first(); }
    bool IsColumn() const { return panel == column.get(); }

    void Bind(const QString &name)
    {
        if (IsColumn())
            column->updateIndividualTab(name);
        else
            single->updateIndividualTab(name);
        // Delivers posted events before the caller looks at the widgets, so that work the binding
        // left to the event loop is done as well.
        QCoreApplication::processEvents();
    }

    // The panel of the kind on screen, bound to a new system of the kind.
    void Open(bool isColumn, const QString &name = QStringLiteral("Stage Left"))
    {
        // The two get() calls return unrelated pointer types, and the conditional operator needs a
        // common one. Casting one side to the base is enough, as the other then converts by
        // itself.
        panel = isColumn ? static_cast<QMainWindow *>(column.get()) : single.get();
        // Gives both handles at once: the drawn object as the result and the data record through
        // the last argument.
        scene = InsertSystem(f->project, models, isColumn ? SystemKind::Column : SystemKind::Single, name, "Layer 0",
                             &record);
        QVERIFY(scene);
        // Filed on its layer and drawn, as the insert page leaves it.
        SetLayerOfRecord(record, scene->GetLayer()->GetGUID());
        // The views are given the project and rendered before the panel is shown and bound, so the
        // system is already drawn when the panel first reads it.
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f->project);
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
        panel->resize(950, 754);
        panel->show();
        panel->activateWindow();
        // The cases type, move the focus and ask for hasFocus(), and Qt gives keyboard focus only
        // within an active window. Without the wait these checks would depend on the window
        // system's timing.
        QVERIFY(QTest::qWaitForWindowActive(panel));
        // Bound after the panel is visible, since visibility changes what the panel does: a
        // processor picked while it is hidden does not reach the cabinet. Cases that must prepare
        // the record before its first binding do these steps themselves instead of calling Open.
        Bind(name);
    }

    // The branches differ only in the class, because a connection by member pointer has to name
    // the class that declares the signal. To be called once per panel made: a second call would
    // enter each signal twice in events.
    void Listen(QMainWindow *which)
    {
        if (which == single.get()) {
            auto *p = single.get();
            connect(p, &QelIndividualLSObjectSettings::loudspeakerUpdatedFromObjSettings, this,
                    [this] { events << QStringLiteral("updated"); });
            connect(p, &QelIndividualLSObjectSettings::individualPropertiesChanged, this,
                    [this](const QString &id, bool begin) {
                        events << QStringLiteral("bracket %1").arg(begin);
                        // The bracket signals are passed on to the fixture's recording, begin
                        // first and end second, and the placement cases expect one undo step from
                        // the pair. The test on f covers signals sent while no fixture exists.
                        if (f)
                            f->RecordTransform(id, begin);
                    });
            connect(p, &QelIndividualLSObjectSettings::IndividualSpeakerSettingsChanged, this,
                    [this](bool clear) { events << QStringLiteral("settings %1").arg(clear); });
        } else {
            auto *p = column.get();
            connect(p, &QelKOLLSObjectSettings::loudspeakerUpdatedFromObjSettings, this,
                    [this] { events << QStringLiteral("updated"); });
            connect(p, &QelKOLLSObjectSettings::individualPropertiesChanged, this,
                    [this](const QString &id, bool begin) {
                        events << QStringLiteral("bracket %1").arg(begin);
                        if (f)
                            f->RecordTransform(id, begin);
                    });
            connect(p, &QelKOLLSObjectSettings::IndividualSpeakerSettingsChanged, this,
                    [this](bool clear) { events << QStringLiteral("settings %1").arg(clear); });
        }
    }

    // Picks by name, not by index, so the layer has to be in the combo already. Cases that make a
    // new layer call updateLayersList first.
    void PickLayer(const QString &name)
    {
        QelCustomComboBox *combo = Layers();
        const int index = combo->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        // What a user's pick in the open list sends.
        combo->setCurrentIndex(index);
        // Qt sends activated only for a user's choice, never for setCurrentIndex, so it is sent by
        // hand. The index is set before it, so a slot that reads the combo's current text finds
        // the new layer.
        emit combo->activated(index);
        QCoreApplication::processEvents();
    }

    // The panels and the views go (the preview view with the panel it is in).
    void ReleasePanels()
    {
        // The panels go before the canvas manager does. With single null again, the next init
        // builds and connects a new pair.
        single.reset();
        column.reset();
        panelsFunction.clear();
        QelCanvasManager::DeleteCanvasManager();
    }

private slots:
    void initTestCase()
    {
        // The string-based spy on ObjectLayerChanged(std::string) and the invokeMethod calls look
        // argument types up by name at run time, which works only for registered types.
        qRegisterMetaType<std::string>();
        qRegisterMetaType<QelSystemLoudSpeakerArray *>();
        // Loaded once and shared by all test functions. Cases that need certain physical values
        // write them into the loaded data themselves and do so before Open.
        QVERIFY(models.Load());
    }

    void cleanupTestCase()
    {
        // Panels and views go first, while the registry they may still use exists.
        ReleasePanels();
        ReleaseChainRegistry();
    }

    // Each test function starts with new panels and new views; the rows of a
    // data-driven function share them, each row with a project of its own, as
    // the program's panels serve system after system and project after
    // project. A new panel is a new window with a drawing context of its own
    // for the preview, which cost a row much of its time.
    void init()
    {
        // All rows of a data-driven function report the same function name, so a changed name
        // means that a new function has begun.
        const QByteArray function(QTest::currentTestFunction());
        if (single && function != panelsFunction)
            ReleasePanels();
        // Fixture and canvases come before the panels, so a panel made below finds the views in
        // place. On later rows of a function only this part is renewed and the panels are kept.
        f.reset(new ObjectSettingsFixture);
        f->CanvasesWithFirstView();
        if (!single) {
            single.reset(new QelIndividualLSObjectSettings);
            column.reset(new QelKOLLSObjectSettings);
            panelsFunction = function;
            // Inside the branch that makes the panels, so that kept panels are not connected
            // again. Connected per row, a third row would see each event three times.
            Listen(single.get());
            Listen(column.get());
        }
        // Cleared last, so nothing that making the panels or the project sent is counted in the
        // case.
        events.clear();
    }

    void cleanup()
    {
        // What the main window does before its project closes: the panels let
        // go of the systems and of their previews, the views of the project.
        if (single) {
            single->ResetIndividual();
            single->ClearModelSpaceViewForPreview();
            column->ResetIndividual();
            column->ClearModelSpaceViewForPreview();
        }
        if (QelCanvasManager::Exists())
            QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(nullptr);
        // The project goes only after the panels and the views have dropped it. The panels stay
        // for the next row, which is why they had to be reset above and not merely hidden.
        f.reset();
        panel = nullptr;
    }

    // ---- Form.

    void formWidgets_data()
    {
        QTest::addColumn<bool>("isColumn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("fixedSize");
        QTest::addColumn<QString>("accessible");
        QTest::addColumn<QString>("text");
        // A size of -1 by -1 is not valid in Qt's sense, which formWidgets takes as its sign to
        // skip the size check for that widget.
        const QSize free(-1, -1);
        for (bool isColumn : {false, true}) {
            const char *kind = isColumn ? "column" : "single";
            // Builds tags such as "single, title". The QByteArray converts to the const char
            // pointer newRow takes and lives to the end of the statement, by which time Qt Test
            // has its own copy.
            const auto row = [kind](const char *what) { return QByteArray(kind) + ", " + what; };
            QTest::newRow(row("title")) << isColumn << "label_20" << free << ""
                                        << (isColumn ? "KOL Loudspeaker" : "Individual Loudspeaker");
            QTest::newRow(row("header")) << isColumn << "widget_10" << free << "mainHeader_Background_Obj" << "";
            QTest::newRow(row("name")) << isColumn << "insertObjectName" << QSize(308, 21) << ""
                                       << (isColumn ? "KOL Loudspeaker 1" : "Individual Loudspeaker 1");
            QTest::newRow(row("layers")) << isColumn << "indiLS_layersComboBox" << QSize(130, 28) << "" << "";
            QTest::newRow(row("toggle")) << isColumn << "centreLine" << QSize(60, 28) << "centerlinesBtn" << "";
            QTest::newRow(row("position caption")) << isColumn << "refPos" << free << "table1_header"
                                                   << "Reference Point Position (m)";
            QTest::newRow(row("elements")) << isColumn << "label" << free << "loudspeakerSystemLabel"
                                           << "Loudspeaker System Elements";
            QTest::newRow(row("weight caption")) << isColumn << "label_10" << QSize(350, 37) << "totalWeightHeaderSmall"
                                                 << "Total Weight";
            // Six fields with equal geometry, so with the eight rows above each kind has 14 rows,
            // 28 in all.
            for (const char *spin : {"xRefPos", "yRefPos", "zRefPos", "rollAngle", "tiltAngle", "toeAngle"})
                QTest::newRow(row(spin)) << isColumn << spin << QSize(50, 22) << "" << "";
        }
    }
    void formWidgets()
    {
        QFETCH(bool, isColumn);
        QFETCH(QString, name);
        QFETCH(QSize, fixedSize);
        QFETCH(QString, accessible);
        QFETCH(QString, text);
        // Nothing is inserted or bound here, so the texts are those of a panel without a system.
        // Rows after the first meet the panel after cleanup has called ResetIndividual, so the
        // reset has to bring back the default name too.
        panel = isColumn ? static_cast<QMainWindow *>(column.get()) : single.get();
        QCOMPARE(panel->objectName(), QString::fromLatin1(isColumn ? "QelKOLLSObjectSettings" : "QelIndividualLSObjectSettings"));
        QWidget *widget = Find(name.toLatin1().constData());
        QVERIFY(widget);
        if (fixedSize.isValid()) {
            // Equal minimum and maximum are what makes a size fixed; checking one alone would let
            // the widget stretch or shrink.
            QCOMPARE(widget->minimumSize(), fixedSize);
            QCOMPARE(widget->maximumSize(), fixedSize);
        }
        QCOMPARE(widget->accessibleName(), accessible);
        // The text column is compared for labels and line edits only. For other widgets both casts
        // give null and the column's empty text means nothing.
        if (auto *label = qobject_cast<QLabel *>(widget))
            QCOMPARE(label->text(), text);
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            QCOMPARE(edit->text(), text);
    }

    void referencePointListAndCellCombos()
    {
        auto *points = single->findChild<QComboBox *>(QStringLiteral("referencePointComboBox"));
        QVERIFY(points);
        // Indexes 0 to 13. The index of an entry is the code stored in the anchor, as
        // referenceCodesKeepTheCabinetStill shows for 1 to 13, so the order of the entries must
        // not change.
        QCOMPARE(points->count(), 14);
        QCOMPARE(points->itemText(0), QStringLiteral("Front of Loudspeaker"));
        QCOMPARE(points->itemText(12), QStringLiteral("Rear Right Bottom"));
        auto *table = single->findChild<QTableWidget *>(QStringLiteral("systemElements_tableWidget"));
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Model"));
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Output Channel"));
        QCOMPARE(single->GetProcessorCombo()->property("processorName").toInt(), 1);
        QCOMPARE(single->GetOutputChannelCombo()->property("outputChannel").toInt(), 0);
        QCOMPARE(single->GetOutputChannelCombo()->itemText(0), QStringLiteral("Select Channel"));
        // The column starts with the text it also shows for a directly driven cabinet, while the
        // single panel starts with its placeholder.
        QCOMPARE(column->GetOutputChannelCombo()->itemText(0), QStringLiteral("N/A"));
    }

    // ---- Placement.

    void typedCoordinateIsStoredInMetres_data()
    {
        QTest::addColumn<bool>("isColumn");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("metres");
        QTest::newRow("single, millimetres") << false << 0 << "2500" << 2.5;
        // Unit index 0 is millimetres and 5 is feet. 10 ft times 0.3048 gives 3.048 m, and 3.5 ft
        // in the last row gives 1.0668 m.
        QTest::newRow("single, feet") << false << 5 << "10" << 3.048;
        QTest::newRow("column, millimetres") << true << 0 << "-1250" << -1.25;
        QTest::newRow("column, feet") << true << 5 << "3.5" << 1.0668;
    }
    void typedCoordinateIsStoredInMetres()
    {
        QFETCH(bool, isColumn);
        QFETCH(int, unit);
        QFETCH(QString, typed);
        QFETCH(double, metres);
        // Set before Open, so the binding already fills the fields in this unit. The stored 2 m
        // must then read 2000 in millimetres and about 6.56 in feet; the tolerance of 0.01 leaves
        // room for the field's rounding.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        Open(isColumn);
        // The stored 2 m shown in the display unit.
        QVERIFY(std::abs(Field("xRefPos")->value() - 2.0 * QelUnitManager::GetUnitFactor(2, unit, QEL_UNIT_DISTANCE))
                < 0.01);
        // The binding and its signals are over here, so the list below holds the commit's signals
        // alone.
        events.clear();
        const int undos = f->UndoCount();
        CommitTyped(Field("xRefPos"), typed);
        // Compares the whole list, so an extra signal, a lacking one or a changed order fails. The
        // bracket has to open and close before the settings signal goes out.
        QCOMPARE(events, QStringList({"updated", "bracket 1", "bracket 0", "settings 1"}));
        QVERIFY(std::abs(record->getAnchor()->getX() - metres) < 1e-5);
        // Record and drawn object have to agree after the edit. The cast brings the record's value
        // to the float precision that the drawn object is compared in.
        QCOMPARE(scene->GetPrimitiveProperties()->getX(), float(record->getAnchor()->getX()));
        QCOMPARE(f->UndoCount(), undos + 1);
    }

    void coordinateOnAndOutsideTheVenue_data()
    {
        QTest::addColumn<bool>("isColumn");
        QTest::addColumn<double>("beyond");
        QTest::addColumn<bool>("accepted");
        // The limit itself belongs to the venue. 0.01 is the smallest step the two typed decimals
        // can express, so the rows type 500.00 and 500.01, with a minus sign where the cabinet
        // lies on the other side.
        QTest::newRow("single, on the limit") << false << 0.0 << true;
        QTest::newRow("single, just outside") << false << 0.01 << false;
        QTest::newRow("column, on the limit") << true << 0.0 << true;
        QTest::newRow("column, just outside") << true << 0.01 << false;
    }
    void coordinateOnAndOutsideTheVenue()
    {
        QFETCH(bool, isColumn);
        QFETCH(double, beyond);
        QFETCH(bool, accepted);
        Open(isColumn);
        // Unturned, the cabinet lies on one side of its front point in x:
        // the limit on the other side is reachable by the point itself.
        CommitTyped(Field("tiltAngle"), QStringLiteral("0"));
        CommitTyped(Field("toeAngle"), QStringLiteral("0"));
        // Starts inside out, each minimum above its maximum, so the first real extent replaces
        // both. If the call added nothing, the check below would still find the minimum the larger
        // one and fail.
        double bounds[6] = {1e300, -1e300, 1e300, -1e300, 1e300, -1e300};
        scene->CalculateBoundingBox(bounds);
        QVERIFY(bounds[0] <= bounds[1]);
        // Picks the side on which the anchor is the outermost point. With the anchor at 2 and a
        // box from 1.6 to 2.0, the minimum lies below the anchor, so side is 1; moved to 500 the
        // box then spans 499.6 to 500 and stays inside. The 1 mm margin absorbs rounding in the
        // box.
        const double side = bounds[0] < record->getAnchor()->getX() - 1e-3 ? 1.0 : -1.0;
        // The two rotation commits above have sent signals and made undo steps of their own, so
        // the counts start only here.
        events.clear();
        const double before = record->getAnchor()->getX();
        const int undos = f->UndoCount();
        f->shown.clear();
        QelCustomDoubleSpinBox *x = Field("xRefPos");
        CommitTyped(x, QString::number(side * (500.0 + beyond), 'f', 2));
        if (accepted) {
            QCOMPARE(record->getAnchor()->getX(), side * 500.0);
            QVERIFY(f->shown.isEmpty());
            QCOMPARE(f->UndoCount(), undos + 1);
            return;
        }
        QCOMPARE(f->Messages(), QStringList({"0 Insert position is outside Model View Axis Limits"}));
        QCOMPARE(record->getAnchor()->getX(), before);
        QCOMPARE(x->value(), before);
        // A refusal puts the old value back in the field and returns the focus to it, so the user
        // can type again at once. Neither signals nor an undo step may come from it.
        QVERIFY(x->hasFocus());
        QVERIFY(events.isEmpty());
        QCOMPARE(f->UndoCount(), undos);
    }

    void rotationsAreTheAnchorsAngles_data()
    {
        QTest::addColumn<QString>("field");
        // The slot picks the getter on the record and is also the index RecordValue takes for the
        // drawn object, so both sides are checked for the same angle.
        QTest::addColumn<int>("slot");
        QTest::newRow("roll about x") << "rollAngle" << 3;
        QTest::newRow("tilt about y") << "tiltAngle" << 4;
        QTest::newRow("toe about z") << "toeAngle" << 5;
    }
    void rotationsAreTheAnchorsAngles()
    {
        QFETCH(QString, field);
        QFETCH(int, slot);
        Open(false);
        events.clear();
        // A full negative turn has to be stored as typed. Reducing it to 0 would leave the cabinet
        // looking the same but lose the user's number, and only the comparison with -360 would
        // notice.
        CommitTyped(Field(field.toLatin1().constData()), QStringLiteral("-360"));
        const QelSystemLoudSpeakerAnchor *a = record->getAnchor();
        const double stored = slot == 3 ? a->getRollAngle() : slot == 4 ? a->getTiltAngle() : a->getToeAngle();
        QCOMPARE(stored, -360.0);
        QCOMPARE(QelObjectSettingsSupport::RecordValue(*scene->GetPrimitiveProperties(), slot), -360.0f);
        QCOMPARE(events, QStringList({"updated", "bracket 1", "bracket 0", "settings 1"}));
    }

    void referenceCodesKeepTheCabinetStill_data()
    {
        QTest::addColumn<int>("code");
        for (int code = 1; code <= 13; ++code)
            QTest::newRow(qPrintable(QStringLiteral("code %1").arg(code))) << code;
    }
    void referenceCodesKeepTheCabinetStill()
    {
        QFETCH(int, code);
        // Each corner its own point (millimetres), the accessory's as loaded.
        LoudSpeakerData *data = PhysicalData(models.plain);
        QVERIFY(data);
        double *corners[12] = {data->lapFlt, data->lapFct, data->lapFrt, data->lapFlb, data->lapFcb, data->lapFrb,
                               data->lapRlt, data->lapRct, data->lapRrt, data->lapRlb, data->lapRcb, data->lapRrb};
        // The x values differ for all twelve, so no two codes can share a point and a mixed-up
        // corner cannot pass unnoticed. For k = 4 the point is (-150, 0, 150), for k = 11 it is
        // (-360, 20, -150).
        for (int k = 0; k < 12; ++k) {
            corners[k][0] = -30.0 * (k + 1);
            corners[k][1] = 20.0 * (k % 3 - 1);
            corners[k][2] = k < 6 ? 150.0 : -150.0;
        }
        Open(false);
        double point[3];
        data->GetAnchorPoint(code, point);
        // A point at the origin would make the case prove little, since the anchor could then stay
        // where it is and still pass.
        QVERIFY(point[0] != 0.0 || point[1] != 0.0 || point[2] != 0.0);
        vtkNew<vtkMatrix4x4> before;
        // Copied by value: the pointer leads to the matrix in use, which may change with the pick,
        // and comparing it with itself would always succeed.
        before->DeepCopy(scene->GetTransform()->GetMatrix());
        double world[3];
        // The corners are in millimetres and the scene in metres. Sent through the old matrix, the
        // point gives the place in the room where that corner is now, which is where the anchor
        // has to be after the pick.
        const double metres[3] = {point[0] * 0.001, point[1] * 0.001, point[2] * 0.001};
        QelObject::GetTransformedPoint(before, metres, world);
        events.clear();
        // A changed index is enough here, unlike for the layer and model combos, where the cases
        // send activated themselves.
        Find<QComboBox>("referencePointComboBox")->setCurrentIndex(code);
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), code);
        // Runs over the 4 by 4 matrix with i / 4 as row and i % 4 as column, so i = 7 is row 1,
        // column 3, the y translation. Only the anchor's coordinates may change, not the cabinet's
        // placement.
        for (int i = 0; i < 16; ++i)
            QVERIFY(std::abs(scene->GetTransform()->GetMatrix()->GetElement(i / 4, i % 4) - before->GetElement(i / 4, i % 4))
                    < 1e-9);
        QVERIFY(std::abs(record->getAnchor()->getX() - world[0]) < 1e-6);
        QVERIFY(std::abs(record->getAnchor()->getY() - world[1]) < 1e-6);
        QVERIFY(std::abs(record->getAnchor()->getZ() - world[2]) < 1e-6);
        // No bracket and no settings signal: changing the reference point moves nothing, so it is
        // not announced as a move.
        QCOMPARE(events, QStringList({"updated"}));
        // The fields show the new point; picking the same code again does nothing.
        QVERIFY(std::abs(Field("xRefPos")->value() - world[0]) < 1e-3);
        events.clear();
        Find<QComboBox>("referencePointComboBox")->setCurrentIndex(code);
        QVERIFY(events.isEmpty());
    }

    void splayOf180ShowsAsTilt_data()
    {
        QTest::addColumn<QString>("splay");
        QTest::addColumn<double>("tilt");
        QTest::newRow("180") << "180" << 180.0;
        // Only the bare text "180" counts. With a degree sign after it the field shows the stored
        // tilt of -5.
        QTest::newRow("anything else") << QString::fromUtf8("180\u00B0") << -5.0;
    }
    void splayOf180ShowsAsTilt()
    {
        QFETCH(QString, splay);
        QFETCH(double, tilt);
        // Open is not used, because the splay has to be in the cabinet before the first binding
        // reads it.
        panel = single.get();
        scene = InsertSystem(f->project, models, SystemKind::Single, QStringLiteral("Stage Left"), "Layer 0", &record);
        QVERIFY(scene);
        Cabinet()->setSplayAngle(splay);
        panel->show();
        Bind(QStringLiteral("Stage Left"));
        QCOMPARE(Field("tiltAngle")->value(), tilt);
        // The 180 is for display only. The binding must not write it back into the record, which
        // keeps its -5 in both rows.
        QCOMPARE(record->getAnchor()->getTiltAngle(), -5.0);
    }

    // ---- Name.

    void renameRules_data()
    {
        QTest::addColumn<bool>("isColumn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        // How often individualNameChanged is expected: once for an accepted new name, not at all
        // for a refusal or for the name the system already has.
        QTest::addColumn<int>("nameSignals");
        const QString own = QStringLiteral("Stage Left");
        // The typed text is trimmed before it is compared, so this is no change. The field keeps
        // the blanks as typed; only an emptied or refused entry is replaced by the stored name.
        QTest::newRow("own name with blanks") << false << "  Stage Left " << own << "  Stage Left " << QStringList()
                                              << 0;
        QTest::newRow("free name with blanks") << false << " Fill 2 " << "Fill 2" << " Fill 2 " << QStringList() << 1;
        QTest::newRow("emptied") << false << "   " << own << own << QStringList() << 0;
        QTest::newRow("taken by another system")
            << false << "Taken" << own << own << QStringList({"2 Loudspeaker with name Taken already exists"}) << 0;
        QTest::newRow("other letter case is free") << false << "taken" << "taken" << "taken" << QStringList() << 1;
        QTest::newRow("single type word") << false << "Individual" << own << own
                                          << QStringList({"0  Loudspeaker name cannot be the same as loudspeaker type"})
                                          << 0;
        QTest::newRow("column type word") << true << "KOL" << own << own
                                          << QStringList({"0  Loudspeaker name cannot be the same as loudspeaker type"})
                                          << 0;
        // Each panel refuses the type word of its own kind only, so a column may bear the word
        // that a single loudspeaker may not.
        QTest::newRow("single's type word on a column") << true << "Individual" << "Individual" << "Individual"
                                                       << QStringList() << 1;
    }
    void renameRules()
    {
        QFETCH(bool, isColumn);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        QFETCH(int, nameSignals);
        // The taken name belongs to a system of a third kind, so the rows prove that names are
        // unique across kinds and not just within the panel's own.
        QVERIFY(InsertSystem(f->project, models, SystemKind::Flown, QStringLiteral("Taken"), "Layer 0"));
        Open(isColumn);
        // The string form of the signal is needed because panel is a plain QMainWindow pointer
        // here and the class behind it is known only at run time.
        QSignalSpy named(panel, SIGNAL(individualNameChanged(QString, QString)));
        f->shown.clear();
        Retype(NameField(), typed);
        // A line edit that loses the focus reports that editing has finished. The count below must
        // still be one at most, so a rename may not be sent again on leaving the field.
        NameField()->clearFocus();
        QCOMPARE(record->getAnchor()->getName(), stored);
        QCOMPARE(NameField()->text(), shown);
        QCOMPARE(f->Messages(), messages);
        QCOMPARE(named.count(), nameSignals);
        // The arguments are the new name first, then the old one.
        if (nameSignals)
            QCOMPARE(named.first(), QList<QVariant>({stored, QStringLiteral("Stage Left")}));
    }

    void layerMoveAfterARename()
    {
        Open(false);
        Retype(NameField(), QStringLiteral("Fill 2"));
        // The inventory moves the record to its new key, as the main window does.
        f->project->singleArrays.insert(QStringLiteral("Fill 2"), f->project->singleArrays.take("Stage Left"));
        QelLayer *other = f->NewLayer();
        // The combo lists the new layer only after this call, and PickLayer fails for a name it
        // cannot find. The move after it has to reach the renamed system and leave one undo step.
        single->updateLayersList();
        const int undos = f->UndoCount();
        PickLayer(QString::fromStdString(other->GetLayerName()));
        QCOMPARE(scene->GetLayer(), other);
        QCOMPARE(f->UndoCount(), undos + 1);
    }

    void renameFromTheInventory_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("field");
        // A name given from outside is trimmed in the record and in the field, whereas a name
        // typed into the field keeps its blanks on screen.
        QTest::newRow("shown, with blanks") << true << "  Fill 3 " << "Fill 3" << "Fill 3";
        // On a hidden panel the record still takes the name, but the field keeps the old text.
        QTest::newRow("hidden") << false << "Fill 3" << "Fill 3" << "Stage Left";
        QTest::newRow("the type word") << true << "Individual" << "Stage Left" << "Stage Left";
    }
    void renameFromTheInventory()
    {
        QFETCH(bool, shown);
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QFETCH(QString, field);
        Open(false);
        if (!shown)
            panel->hide();
        QSignalSpy named(single.get(), &QelIndividualLSObjectSettings::individualNameChanged);
        single->lsRename(given);
        QCOMPARE(record->getAnchor()->getName(), stored);
        QCOMPARE(NameField()->text(), field);
        // The rename came from outside the panel, so the panel must not announce it; the signal is
        // for names typed into it.
        QCOMPARE(named.count(), 0);
    }

    // ---- Keys, pointer and express settings.

    void tabFromTheToeFieldWrapsToTheHeader()
    {
        Open(false);
        Field("toeAngle")->setFocus(Qt::OtherFocusReason);
        QVERIFY(Field("toeAngle")->hasFocus());
        PressTabKey();
        QCOMPARE(QApplication::focusWidget(), Find("widget_10"));
    }

    void pointerEnteringThePanelEnablesTheTools()
    {
        Open(false);
        QSignalSpy tools(single.get(), &QelIndividualLSObjectSettings::enableToolsForOS);
        // Delivered synchronously to the central widget, so the spy can be read straight after it
        // without running the event loop.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(Find("centralwidget"), &enter);
        QCOMPARE(tools.count(), 1);
        QCOMPARE(tools.first().first().toBool(), true);
    }

    void expressSettingsTakeOver_data()
    {
        QTest::addColumn<bool>("centreLineFlag");
        QTest::addColumn<int>("settingsSignals");
        QTest::newRow("centre-line flag set") << true << 1;
        QTest::newRow("centre-line flag clear") << false << 0;
    }
    void expressSettingsTakeOver()
    {
        QFETCH(bool, centreLineFlag);
        QFETCH(int, settingsSignals);
        Open(false);
        // Changes the record behind the panel's back, as another editor of the same system would.
        // The panel then has to show the value without recording a step of its own.
        record->getAnchor()->setX(7.25);
        events.clear();
        const int undos = f->UndoCount();
        // Called by name through the meta-object, which also reaches slots that are not public.
        QMetaObject::invokeMethod(single.get(), "onExpressSettingsChanged", Q_ARG(QelSystemLoudSpeakerArray *, record),
                                  Q_ARG(bool, false), Q_ARG(bool, centreLineFlag));
        QCOMPARE(Field("xRefPos")->value(), 7.25);
        QCOMPARE(events.count(QStringLiteral("settings 1")), settingsSignals);
        QVERIFY(!events.contains(QStringLiteral("bracket 1")));
        // No bracket and no undo step may arise, whether or not the flag makes the panel send its
        // settings signal.
        QCOMPARE(f->UndoCount(), undos);
        // The two-argument form is the flag set.
        events.clear();
        QVERIFY(QMetaObject::invokeMethod(single.get(), "onExpressSettingsChanged",
                                          Q_ARG(QelSystemLoudSpeakerArray *, record), Q_ARG(bool, false)));
        QCOMPARE(events.count(QStringLiteral("settings 1")), 1);
    }

    // ---- Model.

    void modelPickedOnceAfterRepeatedBindings()
    {
        // Open binds once and the two calls below bind twice more. A binding that connected the
        // combo anew each time would handle one pick three times, which the counts of one at the
        // end rule out.
        Open(false);
        Bind(QStringLiteral("Stage Left"));
        Bind(QStringLiteral("Stage Left"));
        QelCustomComboBox *combo = single->GetModelCombo();
        QVERIFY(combo->count() >= 1);
        events.clear();
        // The model the cabinet has: nothing.
        emit combo->activated(combo->currentIndex());
        QVERIFY(events.isEmpty());
        combo->addItem(QStringLiteral("Other Model"));
        QSignalSpy consumption(single.get(), &QelIndividualLSObjectSettings::electricalConsumptionValueChanged);
        // Only activated is sent and the combo's current index stays as it was, so the model has
        // to be taken from the index the signal carries.
        emit combo->activated(combo->findText(QStringLiteral("Other Model")));
        QCOMPARE(Cabinet()->getModel(), QStringLiteral("Other Model"));
        QCOMPARE(events.count(QStringLiteral("settings 1")), 1);
        QCOMPARE(consumption.count(), 1);
    }

    void columnModelPickAsksForItsProcessor()
    {
        Open(true);
        QSignalSpy asked(column.get(), &QelKOLLSObjectSettings::kolModelChanged);
        QelCustomComboBox *combo = column->GetModelCombo();
        QCOMPARE(combo->count(), 3);
        // Any index other than the current one, so that the pick is a real change whichever model
        // the column started with.
        const int other = combo->currentIndex() == 0 ? 1 : 0;
        // Sets the text without finishing an edit, so no rename takes place. The blanks check that
        // the signal carries the trimmed name.
        NameField()->setText(QStringLiteral(" Stage Left "));
        emit combo->activated(other);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first(), QList<QVariant>({combo->itemText(other), QStringLiteral("Stage Left")}));
        QCOMPARE(Cabinet()->getModel(), combo->itemText(other));
    }

    // ---- Layers.

    void layerMoveUndoneAndTheSameLayerPickedAgain_data()
    {
        QTest::addColumn<bool>("isColumn");
        QTest::newRow("single") << false;
        QTest::newRow("column") << true;
    }
    void layerMoveUndoneAndTheSameLayerPickedAgain()
    {
        QFETCH(bool, isColumn);
        Open(isColumn);
        QelLayer *home = scene->GetLayer();
        QelLayer *other = f->NewLayer();
        other->SetLayerColor(0.0, 0.0, 1.0, 1.0);
        if (isColumn)
            column->updateLayersList();
        else
            single->updateLayersList();
        QSignalSpy moved(panel, SIGNAL(ObjectLayerChanged(std::string)));
        const int undos = f->UndoCount();
        PickLayer(QString::fromStdString(other->GetLayerName()));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(scene->GetLayer(), other);
        // The preview is an object of its own, so it has to be moved to the new layer along with
        // the system in the scene.
        QCOMPARE(Preview()->GetLayer(), other);
        QCOMPARE(f->UndoCount(), undos + 1);
        // The layer the system is on again: nothing moves, nothing is recorded.
        PickLayer(QString::fromStdString(other->GetLayerName()));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(f->UndoCount(), undos + 1);
        QVERIFY(f->project->Undo());
        QCOMPARE(scene->GetLayer(), home);
        // Undo changes the project only. The panel's combo and preview follow when they are told
        // to, which is what this call does after an undo or redo.
        if (isColumn)
            column->UndoRedoSync();
        else
            single->UndoRedoSync();
        QCOMPARE(Preview()->GetLayer(), home);
        QCOMPARE(Layers()->currentText(), QString::fromStdString(home->GetLayerName()));
        // Catching up with an undo is not a new move, so the signal count stays at the one from
        // the user's pick.
        QCOMPARE(moved.count(), 1);
    }

    void layerMoveWithAnUnresolvedLayerChangesNothing()
    {
        Open(false);
        QelLayer *home = scene->GetLayer();
        QelLayer *other = f->NewLayer();
        single->updateLayersList();
        // The record names a layer the project does not have.
        SetLayerOfRecord(record, QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
        QSignalSpy moved(single.get(), &QelIndividualLSObjectSettings::ObjectLayerChanged);
        // The target picked below is a valid layer; it is the layer the record comes from that
        // cannot be found. The move has to be given up whole, leaving drawn object, record, signal
        // and undo step as they were.
        const int undos = f->UndoCount();
        PickLayer(QString::fromStdString(other->GetLayerName()));
        QCOMPARE(scene->GetLayer(), home);
        QCOMPARE(QelObjectSettingsSupport::SystemLayerGuid(record),
                 QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
        QCOMPARE(moved.count(), 0);
        QCOMPARE(f->UndoCount(), undos);
    }

    void lockedLayerIsNotOffered()
    {
        Open(false);
        QelLayer *locked = f->NewLayer();
        locked->SetLockLayer(true);
        // The case opens the list with a real click and does not call updateLayersList. The popup
        // is closed again, as an open one would take the input meant for other widgets.
        QTest::mouseClick(Layers(), Qt::LeftButton);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QCOMPARE(Layers()->findText(QString::fromStdString(locked->GetLayerName())), -1);
        QVERIFY(Layers()->findText(QString::fromStdString(scene->GetLayer()->GetLayerName())) >= 0);
    }

    void previewPictureTakesTheNewLayersColour()
    {
        Open(false);
        QelLayer *other = f->NewLayer();
        // Pure blue, so the cabinet's pixels can be told from the rest of the picture by a simple
        // test on their channels.
        other->SetLayerColor(0.0, 0.0, 1.0, 1.0);
        single->updateLayersList();
        PickLayer(QString::fromStdString(other->GetLayerName()));
        QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(nullptr)->previewForObjectSettings;
        QVERIFY(view && view->isVisible());
        view->renderWindow()->Render();
        QCoreApplication::processEvents();
        SaveWidgetPicture(panel, QStringLiteral("single-panel-after-layer-move"));
        const QImage image = view->grabFramebuffer();
        int blue = 0;
        // Looks at every second pixel in both directions, a quarter of the picture, so more than
        // 20 hits stand for roughly 80 blue pixels or more.
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                // The comparison adds 1 or 0. Shading darkens the faces, so any blue above 100
                // counts if red and green stay low: (0, 0, 140) is a hit, (80, 80, 200) is not.
                blue += c.blue() > 100 && c.red() < 60 && c.green() < 60;
            }
        }
        QVERIFY2(blue > 20, "the preview does not show the cabinet in the new layer's colour");
    }

    // ---- Processors.

    void processorListsPerTypeFamily_data()
    {
        QTest::addColumn<bool>("isColumn");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("outputs");
        QTest::newRow("single, Orbel 408") << false << "Orbel 408" << true << 8;
        QTest::newRow("single, CIRROX 816 AES") << false << "CIRROX 816 AES" << true << 16;
        QTest::newRow("single, KOL 64") << false << "KOL 64" << false << 0;
        QTest::newRow("column, CIRROX 408") << true << "CIRROX 408" << true << 8;
        QTest::newRow("column, Zephan 616") << true << "Zephan 616" << true << 16;
        QTest::newRow("column, KOL 32") << true << "KOL 32" << false << 0;
    }
    void processorListsPerTypeFamily()
    {
        QFETCH(bool, isColumn);
        QFETCH(QString, type);
        QFETCH(bool, listed);
        QFETCH(int, outputs);
        // Created before Open, so that the binding itself has to list it.
        QVERIFY(f->project->CreateProcessor(type, QStringLiteral("Rack A")));
        Open(isColumn);
        QStringList expected{QStringLiteral("Select Processor")};
        // The column has one fixed entry more than the single panel, between the placeholder and
        // the processors. A column with a KOL 32 in the project therefore lists just "Select
        // Processor" and "Direct".
        if (isColumn)
            expected << QStringLiteral("Direct");
        if (listed)
            expected << QStringLiteral("Rack A");
        QStringList items;
        for (int i = 0; i < ProcessorCombo()->count(); ++i)
            items << ProcessorCombo()->itemText(i);
        QCOMPARE(items, expected);
        if (!listed)
            return;
        ProcessorCombo()->setCurrentText(QStringLiteral("Rack A"));
        // One entry more than there are outputs, for the placeholder at index 0: a processor with
        // 8 outputs gives 9 entries.
        QCOMPARE(OutputCombo()->count(), outputs + 1);
        QCOMPARE(OutputCombo()->itemText(0), QStringLiteral("Select Channel"));
        // The cabinet holds what the combos show.
        QCOMPARE(Cabinet()->getProcessorName(), QStringLiteral("Rack A"));
        QCOMPARE(Cabinet()->getOutputChannel(), OutputCombo()->currentText());
        // Picking a processor also picks its first output, so the cabinet is never left with a
        // processor and the placeholder for a channel.
        QCOMPARE(OutputCombo()->currentIndex(), 1);
    }

    void processorPickOnAHiddenPanelChangesNothing()
    {
        QVERIFY(f->project->CreateProcessor(QStringLiteral("Orbel 408"), QStringLiteral("Rack A")));
        Open(false);
        // Hiding comes after the binding, so the lists are filled and the pick itself works. The
        // combo takes it, but the cabinet, the output list and the signals must not follow.
        panel->hide();
        events.clear();
        const QString before = Cabinet()->getProcessorName();
        ProcessorCombo()->setCurrentText(QStringLiteral("Rack A"));
        QCOMPARE(ProcessorCombo()->currentText(), QStringLiteral("Rack A"));
        QCOMPARE(Cabinet()->getProcessorName(), before);
        QCOMPARE(OutputCombo()->count(), 1);
        QVERIFY(events.isEmpty());
    }

    void columnDirectShowsNoOutput()
    {
        QVERIFY(f->project->CreateProcessor(QStringLiteral("Orbel 616"), QStringLiteral("Rack A")));
        Open(true);
        ProcessorCombo()->setCurrentText(QStringLiteral("Direct"));
        // With "Direct" the list holds this single text, and the cabinet stores it as its channel,
        // too.
        QCOMPARE(OutputCombo()->count(), 1);
        QCOMPARE(OutputCombo()->currentText(), QStringLiteral("N/A"));
        QCOMPARE(Cabinet()->getProcessorName(), QStringLiteral("Direct"));
        QCOMPARE(Cabinet()->getOutputChannel(), QStringLiteral("N/A"));
    }

    void processorListsAfterARenameAndADeletion_data()
    {
        QTest::addColumn<bool>("isColumn");
        QTest::newRow("single") << false;
        QTest::newRow("column") << true;
    }
    void processorListsAfterARenameAndADeletion()
    {
        QFETCH(bool, isColumn);
        QVERIFY(f->project->CreateProcessor(QStringLiteral("Orbel 408"), QStringLiteral("Rack A")));
        QVERIFY(f->project->CreateProcessor(QStringLiteral("Orbel 616"), QStringLiteral("Rack B")));
        Open(isColumn);
        ProcessorCombo()->setCurrentText(QStringLiteral("Rack B"));
        // The third output, since index 0 is the placeholder. An output other than the preselected
        // first one shows whether the later updates keep the choice or merely fall back to the
        // default.
        OutputCombo()->setCurrentIndex(3);
        const QString output = OutputCombo()->currentText();
        const int position = ProcessorCombo()->currentIndex();
        // A rename: the list first, keeping positions; then the cabinets (as the window orders it).
        QVERIFY(f->project->RenameProcessor(QStringLiteral("Rack Bee"), QStringLiteral("Rack B")));
        // The cabinet still holds "Rack B" at this moment, so a search by its name would find
        // nothing. The list therefore has to keep the pick by position.
        if (isColumn)
            column->UpdateProcessorList();
        else
            single->UpdateProcessorList();
        QCOMPARE(ProcessorCombo()->currentIndex(), position);
        QCOMPARE(ProcessorCombo()->currentText(), QStringLiteral("Rack Bee"));
        QCOMPARE(OutputCombo()->currentText(), output);
        // Both rename calls take the new name first and the old one second. From here on the
        // cabinet's text matches the list again, which the search by text after the deletion
        // depends on.
        f->project->RenameLSProcessorName(QStringLiteral("Rack Bee"), QStringLiteral("Rack B"));
        // Another processor goes: the pick stays, found by its text.
        QVERIFY(f->project->DeleteProcessor(QStringLiteral("Rack A")));
        if (isColumn)
            column->DeleteFromProcessorList();
        else
            single->DeleteFromProcessorList();
        QCOMPARE(ProcessorCombo()->currentText(), QStringLiteral("Rack Bee"));
        QCOMPARE(OutputCombo()->currentText(), output);
        QCOMPARE(Cabinet()->getProcessorName(), QStringLiteral("Rack Bee"));
        QCOMPARE(Cabinet()->getOutputChannel(), output);
        // The cabinet's own processor goes: the placeholders.
        QVERIFY(f->project->DeleteProcessor(QStringLiteral("Rack Bee")));
        if (isColumn)
            column->DeleteFromProcessorList();
        else
            single->DeleteFromProcessorList();
        QCOMPARE(ProcessorCombo()->currentText(), QStringLiteral("Select Processor"));
        QCOMPARE(OutputCombo()->currentText(), QStringLiteral("Select Channel"));
        // Unlike a binding, the deletion is written back: the cabinet takes the placeholder's text
        // as its processor name.
        QCOMPARE(Cabinet()->getProcessorName(), QStringLiteral("Select Processor"));
    }

    void bindingLeavesAnUnknownProcessorAlone_data()
    {
        QTest::addColumn<bool>("isColumn");
        QTest::addColumn<QString>("processor");
        QTest::newRow("single, unknown") << false << "Gone Rack";
        // This processor does exist in the project, but it is of a type the single panel does not
        // list, so for this panel it counts as unknown.
        QTest::newRow("single, a column's own") << false << "Column Rack";
        QTest::newRow("column, unknown") << true << "Gone Rack";
    }
    void bindingLeavesAnUnknownProcessorAlone()
    {
        QFETCH(bool, isColumn);
        QFETCH(QString, processor);
        QVERIFY(f->project->CreateProcessor(QStringLiteral("KOL 32"), QStringLiteral("Column Rack")));
        panel = isColumn ? static_cast<QMainWindow *>(column.get()) : single.get();
        scene = InsertSystem(f->project, models, isColumn ? SystemKind::Column : SystemKind::Single,
                             QStringLiteral("Stage Left"), "Layer 0", &record);
        QVERIFY(scene);
        SetLayerOfRecord(record, scene->GetLayer()->GetGUID());
        // Written before the first binding, which Open would already have done. The combos then
        // show placeholders while the cabinet keeps both texts, so merely looking at a system does
        // not lose its wiring.
        Cabinet()->setProcessorName(processor);
        Cabinet()->setOutputChannel(QStringLiteral("Output Channel 3"));
        panel->show();
        events.clear();
        Bind(QStringLiteral("Stage Left"));
        QCOMPARE(Cabinet()->getProcessorName(), processor);
        QCOMPARE(Cabinet()->getOutputChannel(), QStringLiteral("Output Channel 3"));
        QCOMPARE(ProcessorCombo()->currentText(), QStringLiteral("Select Processor"));
        QCOMPARE(OutputCombo()->currentText(), QStringLiteral("Select Channel"));
        // A settings signal here would mean that filling the combos had been taken for a user's
        // pick.
        QVERIFY(!events.contains(QStringLiteral("settings 1")));
    }

    void columnBeamLinesFollowItsProcessor()
    {
        // The column's own processor bears its name.
        QVERIFY(f->project->CreateProcessor(QStringLiteral("KOL 32"), QStringLiteral("Stage Left")));
        // The beam settings are reached through the processor's name, which has to equal the
        // column's for the preview to find them.
        QelBeamControlSettings *beams = f->project->GetProcessorByName(QStringLiteral("Stage Left"))->getBeamControlSettings();
        QVERIFY(beams);
        Open(true);
        QVERIFY(Preview());
        // Where the preview's lines point: every placed actor's transform.
        const auto placement = [this]() {
            QStringList turns;
            // Actors without a user transform are skipped. The others add the upper three rows of
            // their matrix, twelve numbers each, as the last row is the same for each affine
            // transform. Six decimals keep rounding noise out of the text comparison.
            for (vtkActor *actor : Preview()->GetViewPort1ActorList()) {
                if (vtkLinearTransform *t = actor ? actor->GetUserTransform() : nullptr) {
                    vtkMatrix4x4 *m = t->GetMatrix();
                    for (int i = 0; i < 12; ++i)
                        turns << QString::number(m->GetElement(i / 4, i % 4), 'f', 6);
                }
            }
            return turns.join(QLatin1Char(','));
        };
        const QString before = placement();
        // Two empty texts would be equal for want of lines, not because the lines stood still, so
        // there has to be something to compare.
        QVERIFY(!before.isEmpty());
        std::vector<double> angles = beams->getAngle();
        // Every angle is changed, so the case does not depend on which of the beams the preview
        // draws.
        for (double &angle : angles)
            angle += 12.0;
        beams->setAngle(angles);
        column->UpdateKOLPreviewBeamLines();
        QVERIFY2(placement() != before, "the preview's beam lines do not follow the column's processor");
    }

    // ---- Read-out.

    void readoutAtEachVoltage_data()
    {
        QTest::addColumn<bool>("isColumn");
        QTest::addColumn<int>("voltage");
        // Index 1 is kilograms and 3 is pounds. In the voltage column 0, 1 and 2 stand for 100,
        // 115 and 230 V.
        QTest::addColumn<int>("weightUnit");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("current30");
        QTest::addColumn<QString>("weight");
        // 20 kg is 44.09 lb; 30 % more of 1.5, 1.8 and 2.1 A is 1.95, 2.34 and 2.73 A.
        QTest::newRow("single, 100 V, kg") << false << 0 << 1 << "Current @ 100 V" << "1.50" << "1.95" << "20.00 kg";
        QTest::newRow("single, 115 V, lb") << false << 1 << 3 << "Current @ 115 V" << "1.80" << "2.34" << "44.09 lb";
        QTest::newRow("single, 230 V, kg") << false << 2 << 1 << "Current @ 230 V" << "2.10" << "2.73" << "20.00 kg";
        QTest::newRow("column, 230 V, lb") << true << 2 << 3 << "Current @ 230 V" << "2.10" << "2.73" << "44.09 lb";
    }
    void readoutAtEachVoltage()
    {
        QFETCH(bool, isColumn);
        QFETCH(int, voltage);
        QFETCH(int, weightUnit);
        QFETCH(QString, caption);
        QFETCH(QString, current);
        QFETCH(QString, current30);
        QFETCH(QString, weight);
        // Voltage, unit and physical data are all set before Open, because the labels are read
        // straight after it and have to come from the binding alone.
        f->project->projectSettings->electricalVoltage = voltage;
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, weightUnit);
        LoudSpeakerData *data = PhysicalData(isColumn ? models.column : models.plain);
        QVERIFY(data);
        data->weight = 20.0;
        // Three different currents, so a read-out that took the value of another voltage would
        // show the wrong number.
        data->ecMc100 = 1.5;
        data->ecMc115 = 1.8;
        data->ecMc230 = 2.1;
        Open(isColumn);
        QCOMPARE(Label("indivEcLabel"), caption);
        QCOMPARE(Label("ec_Max"), current);
        QCOMPARE(Label("ec_Max_30"), current30);
        QCOMPARE(Label("ec_Qty_Total"), QStringLiteral("1"));
        QCOMPARE(Label("ec_Qty_Tot_30"), QStringLiteral("1"));
        QCOMPARE(Label("weight"), weight);
    }

    void readoutOfACabinetOnAHiddenLayer()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
        Open(false);
        scene->GetLayer()->SetLayerVisibility(false, false, false, std::string());
        // Works the read-out out again after the layer was hidden. The cells become empty, not
        // zero, while the position caption still names the display unit.
        single->RigCalculator();
        for (const char *cell : {"weight", "ec_Qty_Total", "ec_Qty_Tot_30", "ec_Max", "ec_Max_30"})
            QVERIFY2(Label(cell).isEmpty(), cell);
        QCOMPARE(Label("refPos"), QStringLiteral("Reference Point Position (ft)"));
    }

    void voltageCaptionFollowsTheProjectSetting_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::newRow("100 V") << 0 << "Current @ 100 V";
        QTest::newRow("115 V") << 1 << "Current @ 115 V";
        QTest::newRow("230 V") << 2 << "Current @ 230 V";
        QTest::newRow("no such index") << 7 << "Current @ 115 V";
    }
    void voltageCaptionFollowsTheProjectSetting()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        Open(false);
        // Starts from a known caption, so the rows for 0 and 2 need a real change. An index
        // outside 0 to 2 has to give the 115 V text.
        single->UpdateVoltageCaption(1);
        single->UpdateVoltageCaption(index);
        QCOMPARE(Label("indivEcLabel"), caption);
    }

    void readoutWithoutPhysicalData()
    {
        Open(false);
        QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
        // A marker value: with no physical data the totals cannot be worked out, and the stored
        // one must stay at 7.5 and not be overwritten with zero.
        anchor->setEcTotal_230(7.5);
        // A model whose data files are not loaded.
        single->GetModelCombo()->addItem(QStringLiteral("Unloaded Model"));
        const int index = single->GetModelCombo()->findText(QStringLiteral("Unloaded Model"));
        QSignalSpy consumption(single.get(), &QelIndividualLSObjectSettings::electricalConsumptionValueChanged);
        emit single->GetModelCombo()->activated(index);
        QCOMPARE(Label("weight"), QStringLiteral("N/A"));
        QCOMPARE(Label("ec_Max"), QStringLiteral("N/A"));
        QCOMPARE(anchor->getEcTotal_230(), 7.5);
        // The signal is still sent once, so listeners hear of the model change although no new
        // totals were stored.
        QCOMPARE(consumption.count(), 1);
    }
};

// Creates the QApplication that the widgets need and runs the private slots. The class with
// Q_OBJECT is defined in a source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestSingleLSObjectSettings)
#include "tst_single_ls_object_settings.moc"
