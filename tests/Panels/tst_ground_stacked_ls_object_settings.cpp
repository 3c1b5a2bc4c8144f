// The ground-stacked settings panel driven as a user drives it, over the
// product data's ground-stack rows: a stack shown top first and written back
// bottom first, a stack on a grid, cabinets put on top up to the limit and
// taken away down to two, a splay picked again, every outcome of the upward
// model walk with the splays kept, a model without rig constraints, the rear
// reference point kept for a new bottom cabinet, and the rig read-out with
// roll and tilt about their limits, in millimetres and at each mains
// voltage. No settings signal comes while the panel fills itself.
#include "tests/Panels/ObjectSettingsFixture.h"
#include "tests/Panels/SizeRecords.h"
#include "tests/Project/SystemBuilds.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelGroundStackRules.h"
#include "Insert/QelInsertReadouts.h"
#include "MainWindow/QelProcessorRouting.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QAbstractItemView>
#include <QByteArray>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <memory>

#ifndef KELD_TEST_METATYPE_QELSYSTEMLOUDSPEAKERARRAY
#define KELD_TEST_METATYPE_QELSYSTEMLOUDSPEAKERARRAY
// Each declaration sits behind a macro of its own, as declaring the same type twice in one
// translation unit is a compile error. The array pointers must be known as meta types before a
// signal spy can store signal arguments of these types.
Q_DECLARE_METATYPE(QelSystemLoudSpeakerArray *)
#endif
#ifndef KELD_TEST_METATYPE_QELGROUNDLOUDSPEAKERARRAY
#define KELD_TEST_METATYPE_QELGROUNDLOUDSPEAKERARRAY
Q_DECLARE_METATYPE(QelGroundLoudSpeakerArray *)
#endif

namespace {

// Writes a number the way the splay combos show it, so "-2.5" becomes "-2.5°". Picks and
// comparisons match the whole text, sign and degree mark included.
QString GsPanelDeg(const QString &number)
{
    return number + QChar(0x00B0);
}

// Reads the items in combo order, which the index checks rely on. A null combo gives an empty list
// instead of a crash.
QStringList GsPanelItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The expected choices come from the rule functions and not from a list typed here, so the tests
// check that the panel follows the rules for whatever the product data say.
QStringList GsPanelNext(const QString &model)
{
    return QelGroundStackRules::AllowedNext(QelGroundStackRules::Constraints(model));
}

// A splay list belongs to a pair: the same model can offer other angles on another cabinet below,
// so both names are needed.
QStringList GsPanelSplays(const QString &model, const QString &below)
{
    return QelGroundStackRules::SplayItems(QelGroundStackRules::Constraints(model), below);
}

// Picks the item from the combo's popup with the mouse, as a user does.
void GsPanelPick(QComboBox *box, const QString &text)
{
    // A failing QVERIFY2 returns from this helper alone. The test is marked as failed, but the
    // calling test function runs on with the item not picked.
    QVERIFY2(box, qPrintable(text));
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The message lists what the combo did offer, which tells a misspelt item from a list the
    // panel filled differently.
    QVERIFY2(index >= 0, qPrintable(text + QStringLiteral(" in ") + GsPanelItems(box).join(QLatin1Char(','))));
    box->showPopup();
    QAbstractItemView *view = box->view();
    // The popup may open a moment after showPopup returns, so the check waits; item rectangles
    // mean little before the view is laid out.
    QTRY_VERIFY(view->isVisible());
    // The index is built with the combo's own model column and the view's root index, so it names
    // the same item that findText counted.
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    // An item outside the visible part of a long list has its rectangle outside the viewport, and
    // the click would miss it without this scroll.
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    // The closed popup is the sign that the click was taken, after which the combo's text can be
    // compared.
    QTRY_VERIFY(!view->isVisible());
    // The box is read after the panel's handlers have run, so this helper needs a combo that
    // survives its own pick. Rows above the picked one may go, the picked row has to stay.
    QCOMPARE(box->currentText(), text);
}

// The models whose product data initTestCase loads. A test that needs another model has to add it
// here; the name "Unrigged Cabinet" is left out, and its test first checks that it has no rig
// constraints.
const QStringList &GsPanelModels()
{
    static const QStringList models{QStringLiteral("KS118"),
                                    QStringLiteral("KS118 (front facing)"),
                                    QStringLiteral("KS118 (rear facing)"),
                                    QStringLiteral("KS212"),
                                    QStringLiteral("KS212 (front facing)"),
                                    QStringLiteral("KS212 (rear facing)"),
                                    QStringLiteral("KX10"),
                                    QStringLiteral("KX10-W"),
                                    QStringLiteral("KS Ground Stack Frame")};
    return models;
}

} // namespace

// Runs the panel against a real project. init gives each data row a new project, Open files one
// stack in it as a record and as a scene object and binds the panel to it by name, and the tests
// then click and compare three views of the stack: table rows, record and scene object. Table rows
// count from the top, record elements from the bottom. cleanup must unbind the panel before the
// project goes, since the panel can outlive it.
class TestGroundStackedLSObjectSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<ObjectSettingsFixture> f;
    // Declared after f, so it is destroyed before the fixture if both still live when the test
    // object goes.
    std::unique_ptr<QelGroundStackedLSObjectSettings> panel;
    // The test function the panel was made for.
    QByteArray panelFunction;
    // Points at the record Open filed in the project last; a second Open in one test replaces it.
    // cleanup clears it together with the project.
    QelGroundLoudSpeakerArray *record = nullptr;
    // The scene object built from the same models and angles as the record. It is looked up by
    // name in the project and is not owned here.
    QelSystemObject *scene = nullptr;

    // Finds a child of the panel by its object name and type. The warning matters because most
    // callers use the result unchecked, so it names the widget before a null pointer ends the run.
    template <typename T = QWidget>
    T *Find(const char *name) const
    {
        T *widget = panel->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QString Label(const char *name) const { return Find<QLabel>(name)->text(); }
    QTableWidget *Table() const { return panel->Table(); }
    // The row of the bottom cabinet. Cabinet k, counted from the bottom, is at row Bottom() - k:
    // with 4 rows, cabinet 1 is at row 2. An empty table gives -1, which ends the upward loops at
    // once.
    int Bottom() const { return Table()->rowCount() - 1; }
    QString ModelAt(int row) const { return panel->ModelCombo(row)->currentText(); }
    // The models as the record holds them, bottom first.
    QStringList Elements() const
    {
        QStringList models;
        for (const QelSystemLoudSpeakerElement *element : record->getLsSystemelement())
            models << element->getModel();
        return models;
    }
    // Reads the rows from the last to row 0, so the result has the record's order and compares
    // directly with Elements().
    QStringList ShownBottomUp() const
    {
        QStringList models;
        for (int row = Bottom(); row >= 0; --row)
            models << ModelAt(row);
        return models;
    }
    // Sends a real click, so the button's connection is tested along with the slot behind it.
    void ClickInsert() { QTest::mouseClick(Find<QPushButton>("insertElementGroundStackLS"), Qt::LeftButton); }
    void ClickDelete() { QTest::mouseClick(Find<QPushButton>("deleteElementGroundStackLS"), Qt::LeftButton); }

    // A ground stack of the models (bottom first) with the splay texts given,
    // filed and built as the insert page builds one, on the fixture's layer;
    // the panel shown and bound to it.
    void Open(const QStringList &models, const QStringList &splays = {}, bool rear = false,
              const QString &name = QStringLiteral("Stage Stack"))
    {
        QList<QelSystemLoudSpeakerElement *> cabinets;
        QList<double> angles;
        QList<bool> lines;
        for (int i = 0; i < models.size(); ++i) {
            // The bottom cabinet ignores the splays given: its text is one U+0000 under other
            // cabinets and empty when it stands alone. Further up, value(i) yields an empty text
            // where the list is too short.
            const QString splay = i == 0 ? (models.size() > 1 ? QString(QChar(0)) : QString()) : splays.value(i);
            cabinets << new QelSystemLoudSpeakerElement(models.at(i), splay, true, QStringLiteral("Select Processor"),
                                                        QStringLiteral("Select Channel"));
            // The scene takes numbers with the opposite sign of the text: "-2.5°" loses its last
            // character and becomes 2.5. An empty text counts as zero.
            angles << (i == 0 ? 0.0 : -splay.left(splay.size() - 1).toDouble());
            lines << true;
        }
        // The anchor's position 2, -3, 0 and its 20 are repeated in the arrays passed to the scene
        // object below. Both have to agree, or record and scene would start at different places.
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Ground Stacked Loudspeaker System"), 2.0,
                                                      -3.0, 0.0, 0.0, 20.0, 0.0, true, false, QEL_FOS_STANDARD_5_1,
                                                      QEL_PICKUP_POINTS_0);
        // The panel stores 11 for the rear reference point and 5 for the front one, as the clicks
        // on the two radio buttons confirm. The scene object below gets the same number.
        anchor->setAnchorPoint(QelAnchorPoints(rear ? 11 : 5));
        // The count map starts as the top model times the stack size, which is wrong for a mixed
        // stack. For three different cabinets it says 3 of the top one, so a later count of 1 each
        // shows that the panel counted anew.
        record = new QelGroundLoudSpeakerArray(anchor, new QelGroundLoudSpeakerAnchor(!rear, 0.0, QString()),
                                               cabinets, {{models.last(), models.size()}});
        // The record has to be filed before the panel is bound, because updateGroundStackTab gets
        // nothing but the name.
        f->project->groundStackedArrays.insert(name, record);
        const double position[3] = {2.0, -3.0, 0.0}, rotation[3] = {0.0, 0.0, 20.0};
        QVERIFY(f->project->AddGSLoudSpeaker(position, rotation, models, angles, "Layer 0", true, name, true, lines, 0,
                                             0, 0, {}, false, true, rear ? 11 : 5));
        // A missing name gives a null object, and the check below leaves Open before the layer is
        // read from it.
        scene = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(name, nullptr));
        QVERIFY(scene);
        record->getGroundAnchor()->setCurrLayerGUID(scene->GetLayer()->GetGUID());
        // Drawn, as the insert page leaves it.
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f->project);
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
        panel->resize(950, 754);
        panel->show();
        panel->activateWindow();
        // Typed edits and the loss of focus depend on an active window, so binding and clicking
        // wait for it.
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
        panel->updateGroundStackTab(name);
        // Lets pending layout and paint events finish, so that later clicks meet the widgets where
        // they end up.
        QCoreApplication::processEvents();
        QCOMPARE(Table()->rowCount(), models.size());
    }

    // The panel and the views go (the preview view with the panel it is in).
    void ReleasePanel()
    {
        // The panel has to go before the canvas manager is deleted, because it holds the preview
        // view.
        panel.reset();
        panelFunction.clear();
        QelCanvasManager::DeleteCanvasManager();
    }

private slots:
    void initTestCase()
    {
        // Registered before any spy is made, as a spy looks up the argument types of its signal
        // when it is constructed.
        qRegisterMetaType<QelSystemLoudSpeakerArray *>();
        qRegisterMetaType<QelGroundLoudSpeakerArray *>();
        LoadChainRegistry();
        // Product data are loaded once for the whole run. A model without its rows stops the run
        // here, with its name, and not later as a puzzling empty combo.
        for (const QString &model : GsPanelModels()) {
            QVERIFY2(LoadModel(model), qPrintable(model));
            FillPoints(PhysicalData(model));
        }
    }
    void cleanupTestCase()
    {
        // cleanup leaves the last function's panel alive, so it is released here, before the chain
        // registry is.
        ReleasePanel();
        ReleaseChainRegistry();
    }

    // Each test function starts with a new panel and new views; the rows of a
    // data-driven function share them, each row with a project of its own, as
    // the program's one panel serves system after system and project after
    // project. A new panel is a new window with a drawing context of its own
    // for the preview, which cost a row most of its time.
    void init()
    {
        // The function name is the same for each data row of one test function, which is how the
        // rows come to share a panel.
        const QByteArray function(QTest::currentTestFunction());
        if (panel && function != panelFunction)
            ReleasePanel();
        // The new project and its first view come before the panel, so a panel made below finds
        // them in place. A shared panel meets them when Open binds it.
        f = std::make_unique<ObjectSettingsFixture>();
        f->CanvasesWithFirstView();
        f->project->projectSettings->applicationMode = 0;
        if (!panel) {
            panel = std::make_unique<QelGroundStackedLSObjectSettings>();
            panelFunction = function;
        }
    }

    void cleanup()
    {
        // What the main window does before its project closes: the panel lets
        // go of the system and of its preview, the views of the project.
        if (panel) {
            panel->ResetGSArray();
            panel->ClearModelSpaceViewForPreview();
        }
        if (QelCanvasManager::Exists())
            QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(nullptr);
        // The project may go now that the panel and the canvas manager have let go of it. The two
        // raw pointers would dangle after this line and are cleared.
        f.reset();
        record = nullptr;
        scene = nullptr;
        // The units are global state and some tests switch the distance to millimetres; without
        // the reset the next test would read its positions in that unit.
        QelUnitManager::ResetToDefaults();
    }

    // ---- Binding and write-back.

    void stackShownTopFirstAndWrittenBack_data()
    {
        QTest::addColumn<QStringList>("models");
        // A cabinet alone is a case of its own: no splay combo in the table, and an empty bottom
        // splay where a taller stack has U+0000.
        QTest::newRow("one cabinet") << QStringList{"KS118"};
        QTest::newRow("three cabinets") << QStringList{"KS118", "KS118 (front facing)", "KS118 (rear facing)"};
        QTest::newRow("four cabinets") << QStringList{"KS212", "KS212 (front facing)", "KS212 (front facing)", "KX10"};
    }
    void stackShownTopFirstAndWrittenBack()
    {
        QFETCH(QStringList, models);
        // Each cabinet on the last splay its model offers on the one below.
        QStringList splays{QString()};
        // value(0) takes the first item offered, or an empty text where nothing is offered.
        for (int i = 1; i < models.size(); ++i)
            splays << GsPanelSplays(models.at(i), models.at(i - 1)).value(0);
        // The spy exists before Open, so the signals of the first filling would be counted too.
        QSignalSpy settings(panel.get(), &QelGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged);
        Open(models, splays);
        QCOMPARE(settings.count(), 0);
        const int n = models.size();
        for (int k = 0; k < n; ++k) {
            // k counts from the bottom and row from the top: with three cabinets, k = 0 is row 2
            // and k = 2 is row 0.
            const int row = n - 1 - k;
            QCOMPARE(ModelAt(row), models.at(k));
            // The widgets carry the cabinet's number from the bottom, not their row. A cabinet
            // added on top moves the rows down but leaves these numbers valid.
            QCOMPARE(panel->ModelCombo(row)->property("ColumnNumber").toInt(), k);
            QCOMPARE(panel->CentreButton(row)->property("id").toInt(), k);
            QCOMPARE(panel->ProcessorCombo(row)->property("processorName").toInt(), k);
            QCOMPARE(panel->OutputCombo(row)->property("outputChannel").toInt(), k);
            if (k == 0) {
                // The bottom cabinet has nothing below it to be angled against, so its row has no
                // splay combo, and its models come from the general ground-stack list.
                QVERIFY(!panel->SplayCombo(row));
                QCOMPARE(GsPanelItems(panel->ModelCombo(row)), QelProductNames::GetGroundStackLoudpeakerDefault());
                QVERIFY(panel->ModelCombo(row)->toolTip().isEmpty());
            } else {
                // Further up the choice depends on the cabinet directly below, for the models as
                // well as for the splays.
                QCOMPARE(GsPanelItems(panel->ModelCombo(row)), GsPanelNext(models.at(k - 1)));
                QCOMPARE(panel->ModelCombo(row)->toolTip(), models.at(k));
                QCOMPARE(GsPanelItems(panel->SplayCombo(row)), GsPanelSplays(models.at(k), models.at(k - 1)));
                QCOMPARE(panel->SplayCombo(row)->currentText(), splays.at(k));
            }
        }
        QCOMPARE(panel->RowCount(), n);
        // The main window's model push writes the rows back, bottom first.
        const QList<QelSystemLoudSpeakerElement *> before = record->getLsSystemelement();
        // Called without any edit before it: writing back what was read must leave the models,
        // splays and routing texts as they were.
        panel->UpdateModel(true, false);
        const QList<QelSystemLoudSpeakerElement *> after = record->getLsSystemelement();
        QCOMPARE(Elements(), models);
        QCOMPARE(after.size(), n);
        // The write-back puts new elements in place of the old ones, so a pointer kept across it
        // is stale. The old pointers are compared here and not followed.
        for (QelSystemLoudSpeakerElement *element : after)
            QVERIFY(!before.contains(element));
        // The bottom splay: one U+0000 under other cabinets, empty alone.
        QCOMPARE(after.first()->getSplayAngle(), n > 1 ? QString(QChar(0)) : QString());
        // A text holding one U+0000 has the length 1 and is not an empty text, and the length
        // keeps the two cases apart.
        QCOMPARE(after.first()->getSplayAngle().size(), n > 1 ? 1 : 0);
        for (int k = 1; k < n; ++k)
            QCOMPARE(after.at(k)->getSplayAngle(), splays.at(k));
        for (const QelSystemLoudSpeakerElement *element : after) {
            QCOMPARE(element->getProcessorName(), QStringLiteral("Select Processor"));
            QCOMPARE(element->getOutputChannel(), QStringLiteral("Select Channel"));
        }
        QMap<QString, int> counts;
        // Counts each model from the input: two front-facing cabinets among four give 2 for that
        // name and 1 for each of the others.
        for (const QString &model : models)
            counts[model] += 1;
        QCOMPARE(record->getCountModel(), counts);
        // The scene object's splay options: top row first, items negated, [0] at the bottom.
        const QList<QList<double>> options = scene->GetAllowedSplayLists();
        QCOMPARE(options.size(), n);
        QCOMPARE(options.last(), QList<double>{0.0});
        if (n > 1) {
            QList<double> top;
            // Items and scene angles have opposite signs, so "-5°" in the combo is 5 in the scene
            // object's list.
            for (const QString &item : GsPanelItems(panel->SplayCombo(0)))
                top << -item.left(item.size() - 1).toDouble();
            QCOMPARE(options.first(), top);
        }
        QCOMPARE(settings.count(), 0);
    }

    void stackOnAGridNumbersTheCabinetsAbove()
    {
        const QString frame = QStringLiteral("KS Ground Stack Frame");
        Open({frame, "KX10", "KX10"}, {QString(), GsPanelSplays("KX10", frame).value(0),
                                       GsPanelSplays("KX10", "KX10").value(0)});
        // The rest of the test holds for a grid at the bottom, so a change in the product data
        // shows up here first.
        QVERIFY(QelGroundStackRules::IsGrid(frame));
        QVERIFY(panel->IdLabel(2)->isHidden());
        QVERIFY(panel->CentreButton(2)->isHidden());
        QVERIFY(panel->ProcessorCombo(2)->isHidden());
        QVERIFY(panel->OutputCombo(2)->isHidden());
        // The grid takes no number: the cabinet on it is 1, the next one 2, and the following
        // insert would get 3.
        QCOMPARE(panel->IdLabel(1)->text(), QStringLiteral("1"));
        QCOMPARE(panel->IdLabel(0)->text(), QStringLiteral("2"));
        QVERIFY(!panel->IdLabel(0)->isHidden());
        QCOMPARE(panel->NextId(), 3);
        // The grid's hidden switch is on, its record's flag is stored off.
        QVERIFY(panel->CentreButton(2)->isChecked());
        panel->UpdateModel(true, false);
        QVERIFY(!record->getLsSystemelement().at(0)->getIsCenterLine());
        QVERIFY(record->getLsSystemelement().at(1)->getIsCenterLine());
    }

    void unknownNameEmptiesTheTableOnly()
    {
        Open({"KS118", "KS118 (front facing)"}, {QString(), GsPanelDeg("0")});
        QSignalSpy updated(panel.get(), &QelGroundStackedLSObjectSettings::loudspeakerUpdatedFromObjSettings);
        QSignalSpy bracket(panel.get(), &QelGroundStackedLSObjectSettings::groundStackedPropertiesChanged);
        panel->updateGroundStackTab(QStringLiteral("No such stack"));
        QCOMPARE(Table()->rowCount(), 0);
        QCOMPARE(Find<QLineEdit>("insertObjectName")->text(), QStringLiteral("Stage Stack"));
        QCOMPARE(GsPanelItems(Find<QComboBox>("layersComboBox")), f->project->GetLayerNames());
        // The unknown name clears the rows but leaves the earlier record bound, along with its
        // name and layers in the fields.
        QCOMPARE(panel->GetBoundSystem(), record);
        // Neither count can be negative, so a sum of 0 means that both signals stayed silent.
        QCOMPARE(updated.count() + bracket.count(), 0);
        // Bound again: one row per cabinet, and no transform bracket (its end
        // would take the scene object's placement into the anchor).
        panel->updateGroundStackTab(QStringLiteral("Stage Stack"));
        QCOMPARE(Table()->rowCount(), 2);
        QCOMPARE(bracket.count(), 0);
    }

    // ---- Insert and delete.

    void insertStopsAtTheRowLimit()
    {
        Open({"KS118", "KS118 (front facing)"}, {QString(), GsPanelDeg("0")});
        QSignalSpy settings(panel.get(), &QelGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged);
        // A click that adds no row fails the comparison and leaves the function, so the loop
        // cannot run on without end.
        while (Table()->rowCount() < 39) {
            const int rows = Table()->rowCount();
            ClickInsert();
            QCOMPARE(Table()->rowCount(), rows + 1);
        }
        // From 2 rows to 39 takes 37 inserts, with one signal for each.
        QCOMPARE(settings.count(), 37);
        ClickInsert();
        QCOMPARE(Table()->rowCount(), QelGroundStackedLSObjectSettings::kMostRows);
        // The fortieth cabinet has the number 39 because the bottom one is 0.
        QCOMPARE(panel->ModelCombo(0)->property("ColumnNumber").toInt(), 39);
        // Scrolled down first, so that the value 0 after the next click proves that the refused
        // insert brought the top row into view.
        Table()->verticalScrollBar()->setValue(Table()->verticalScrollBar()->maximum());
        QVERIFY(Table()->verticalScrollBar()->value() > 0);
        ClickInsert();
        QCOMPARE(Table()->rowCount(), 40);
        QCOMPARE(Table()->verticalScrollBar()->value(), 0);
        // The fortieth row added one signal to the 37, and the refused click added none.
        QCOMPARE(settings.count(), 38);
        QCOMPARE(Elements(), ShownBottomUp());
        QCOMPARE(record->getLsSystemelement().size(), 40);
    }

    void insertOnACabinetTakesItOver()
    {
        // Both processors exist before the stack is opened, so the row's combo offers them from
        // the start.
        f->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small"));
        f->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Large"));
        const QString front = QStringLiteral("KS118 (front facing)");
        // The second splay is chosen because a new row could show the first one by default; the
        // carried-over value can be told from that.
        const QString splay = GsPanelSplays(front, "KS118").value(1);
        Open({"KS118", front}, {QString(), splay});
        GsPanelPick(panel->ProcessorCombo(0), QStringLiteral("Large"));
        GsPanelPick(panel->OutputCombo(0), panel->OutputCombo(0)->itemText(3));
        // The text is kept now, since after the insert row 0 is the new cabinet and the old one
        // has moved to row 1.
        const QString output = panel->OutputCombo(0)->currentText();
        // The switch starts on, so turning it off gives the new row a value to take over that
        // differs from the start value.
        QTest::mouseClick(panel->CentreButton(0), Qt::LeftButton);
        QVERIFY(!panel->CentreButton(0)->isChecked());
        ClickInsert();
        QCOMPARE(Table()->rowCount(), 3);
        const QString first = GsPanelNext(front).first();
        QCOMPARE(GsPanelItems(panel->ModelCombo(0)), GsPanelNext(front));
        QCOMPARE(ModelAt(0), first);
        const QStringList offered = GsPanelSplays(first, front);
        // The splay is taken over if the new model offers it on this cabinet; otherwise the first
        // item offered is shown.
        QCOMPARE(panel->SplayCombo(0)->currentText(), offered.contains(splay) ? splay : offered.value(0));
        QVERIFY(!panel->CentreButton(0)->isChecked());
        QCOMPARE(panel->ProcessorCombo(0)->currentText(), QStringLiteral("Large"));
        QCOMPARE(panel->OutputCombo(0)->currentText(), output);
        QCOMPARE(panel->IdLabel(0)->text(), QStringLiteral("3"));
        // The top row is the last element of the record, which has to hold the same values as the
        // combos.
        const QelSystemLoudSpeakerElement *top = record->getLsSystemelement().last();
        QCOMPARE(top->getModel(), first);
        QCOMPARE(top->getProcessorName(), QStringLiteral("Large"));
        QCOMPARE(top->getOutputChannel(), output);
        QVERIFY(!top->getIsCenterLine());
    }

    void insertOnAGridKeepsItsOwnStart()
    {
        f->project->CreateProcessor(QelConst::PROCESSOR_KOL_32, QStringLiteral("Column"));
        f->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small"));
        const QString frame = QStringLiteral("KS Ground Stack Frame");
        // A grid alone has no cabinet whose settings the insert could copy, so the new row gets
        // starting values.
        Open({frame});
        ClickInsert();
        QCOMPARE(Table()->rowCount(), 2);
        QCOMPARE(ModelAt(0), GsPanelNext(frame).first());
        // Every processor is offered, the column's too, and the first one is taken.
        QCOMPARE(GsPanelItems(panel->ProcessorCombo(0)),
                 (QStringList{QStringLiteral("Select Processor"), QStringLiteral("Column"), QStringLiteral("Small")}));
        // The row is routed at once to the processor created first, where a row on an unrouted
        // cabinet stays on "Select Processor".
        QCOMPARE(panel->ProcessorCombo(0)->currentText(), QStringLiteral("Column"));
        QVERIFY(panel->CentreButton(0)->isChecked());
        QCOMPARE(panel->IdLabel(0)->text(), QStringLiteral("1"));
        QVERIFY(panel->IdLabel(1)->isHidden());
    }

    void insertWithoutProcessorsStillRoutesALaterPick()
    {
        const QString frame = QStringLiteral("KS Ground Stack Frame");
        // No processor exists yet, so the cabinet to copy from is itself unrouted.
        Open({frame, "KX10"}, {QString(), GsPanelSplays("KX10", frame).value(0)});
        ClickInsert();
        QCOMPARE(Table()->rowCount(), 3);
        QCOMPARE(panel->ProcessorCombo(0)->currentText(), QStringLiteral("Select Processor"));
        QCOMPARE(GsPanelItems(panel->OutputCombo(0)), QStringList{QStringLiteral("Select Channel")});
        QCOMPARE(record->getLsSystemelement().last()->getProcessorName(), QStringLiteral("Select Processor"));
        // A processor made later reaches the row, and the row's output pick the record.
        f->project->CreateProcessor(QelConst::PROCESSOR_ORBEL_408, QStringLiteral("Later"));
        // The panel is told of the new processor here, as a processor created in the project has
        // to reach combos that were filled before it.
        panel->UpdateProcessorList();
        GsPanelPick(panel->ProcessorCombo(0), QStringLiteral("Later"));
        QCOMPARE(panel->OutputCombo(0)->count(), 9);
        // Picking the processor also moves the output to item 1. The pick of item 4 that follows
        // is therefore a real change and has to reach the record.
        QCOMPARE(panel->OutputCombo(0)->currentIndex(), 1);
        GsPanelPick(panel->OutputCombo(0), panel->OutputCombo(0)->itemText(4));
        const QelSystemLoudSpeakerElement *top = record->getLsSystemelement().last();
        QCOMPARE(top->getProcessorName(), QStringLiteral("Later"));
        QCOMPARE(top->getOutputChannel(), panel->OutputCombo(0)->itemText(4));
    }

    void insertAboveAModelThatCarriesNothingDoesNothing()
    {
        const QString frame = QStringLiteral("KS Ground Stack Frame");
        // The product data allow nothing on top of KX10-W. The insert then has no first model to
        // take, and table, record and signal count stay as they are.
        Open({frame, "KX10-W"}, {QString(), GsPanelSplays("KX10-W", frame).value(0)});
        QSignalSpy settings(panel.get(), &QelGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged);
        ClickInsert();
        QCOMPARE(Table()->rowCount(), 2);
        QCOMPARE(record->getLsSystemelement().size(), 2);
        QCOMPARE(settings.count(), 0);
    }

    void deleteTakesTheTopDownToTwo()
    {
        Open({"KS118", "KS118 (front facing)", "KX10"},
             {QString(), GsPanelSplays("KS118 (front facing)", "KS118").value(0),
              GsPanelSplays("KX10", "KS118 (front facing)").value(0)});
        QSignalSpy settings(panel.get(), &QelGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged);
        ClickDelete();
        QCOMPARE(Table()->rowCount(), 2);
        QCOMPARE(ModelAt(0), QStringLiteral("KS118 (front facing)"));
        QCOMPARE(Elements(), (QStringList{"KS118", "KS118 (front facing)"}));
        QCOMPARE(settings.count(), 1);
        // At two rows the delete button does nothing, so the signal count stays at the 1 of the
        // first click.
        ClickDelete();
        QCOMPARE(Table()->rowCount(), 2);
        QCOMPARE(panel->RowCount(), 2);
        QCOMPARE(record->getLsSystemelement().size(), 2);
        QCOMPARE(settings.count(), 1);
    }

    // ---- Splays and the model walk.

    void splayPickedAgainWritesNothing()
    {
        const QString front = QStringLiteral("KS118 (front facing)");
        const QStringList offered = GsPanelSplays(front, front);
        // The test picks the current item and then another one, so the pair of cabinets has to
        // offer at least two.
        QVERIFY(offered.size() >= 2);
        Open({"KS118", front, front}, {QString(), GsPanelSplays(front, "KS118").value(0), offered.at(0)});
        QSignalSpy settings(panel.get(), &QelGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged);
        const QList<QelSystemLoudSpeakerElement *> before = record->getLsSystemelement();
        GsPanelPick(panel->SplayCombo(0), offered.at(0));
        // The lists are compared by pointer. A write-back creates new elements, so equal pointers
        // show that the record was not written at all, not just written with the same values.
        QCOMPARE(record->getLsSystemelement(), before);
        QCOMPARE(settings.count(), 0);
        GsPanelPick(panel->SplayCombo(0), offered.at(1));
        // A different splay does write, and with it the elements are replaced.
        QVERIFY(record->getLsSystemelement() != before);
        QCOMPARE(record->getLsSystemelement().last()->getSplayAngle(), offered.at(1));
        QCOMPARE(settings.count(), 1);
    }

    // A splay picked in the table rebuilds the stack; its size records take
    // the new mesh's size.
    void splayPickResizesTheObject()
    {
        const QString front = QStringLiteral("KS118 (front facing)");
        const QStringList offered = GsPanelSplays(front, front);
        QVERIFY(offered.size() >= 2);
        Open({"KS118", front, front}, {QString(), GsPanelSplays(front, "KS118").value(0), offered.first()});
        // An empty text from Stale means that no size record differs from the mesh. It is checked
        // before the pick too, so a later failure belongs to the pick.
        QCOMPARE(sizerecords::Stale(scene), QString());
        const QList<float> before = sizerecords::MeshSize(scene);
        // The pick goes from the first item to the last, the two ends of the offered list.
        GsPanelPick(panel->SplayCombo(0), offered.last());
        QCOMPARE(record->getLsSystemelement().last()->getSplayAngle(), offered.last());
        // Without a real change in the mesh the size records could not be out of date, and the
        // last comparison would prove nothing.
        QVERIFY2(sizerecords::MeshSize(scene) != before, "the splay did not change the stack");
        QCOMPARE(sizerecords::Stale(scene), QString());
    }

    void modelWalk_data()
    {
        // The lists run bottom first and element is the cabinet whose model is picked. In
        // splaysAfter "00" stands for the bottom row, which has no splay combo, and a null text at
        // the end asks modelWalk to work out the top splay by the rule. An empty but non-null text
        // is compared as it stands.
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QStringList>("splays");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("splaysAfter");
        const QString front = QStringLiteral("KS118 (front facing)");
        // The front-facing cabinet is still allowed on the rear-facing one, so the walk leaves the
        // models and splays above as they were.
        QTest::newRow("rows above kept")
            << QStringList{"KS118", front, front, front}
            << QStringList{"", GsPanelDeg("-1.25"), GsPanelDeg("-2.5"), GsPanelDeg("-5")} << 1 << "KS118 (rear facing)"
            << QStringList{"KS118", "KS118 (rear facing)", front, front}
            << QStringList{"00", GsPanelDeg("-1.25"), GsPanelDeg("-2.5"), GsPanelDeg("-5")};
        // Nothing may stand on KX10-W, so the two cabinets above the picked one go and four rows
        // become two.
        QTest::newRow("rows above removed")
            << QStringList{"KS Ground Stack Frame", "KX10", "KX10", "KX10"}
            << QStringList{"", GsPanelDeg("0"), GsPanelDeg("-2"), GsPanelDeg("-3")} << 1 << "KX10-W"
            << QStringList{"KS Ground Stack Frame", "KX10-W"} << QStringList{"00", GsPanelDeg("0")};
        // A front-facing cabinet may not stand on KX10, so each one above is replaced in turn by
        // KX10. The splays are judged row by row: the top keeps -5°, the row below it falls from
        // -1.25° to 0°, and the picked row shows no text.
        QTest::newRow("rows above replaced upwards")
            << QStringList{"KS118", front, front, front}
            << QStringList{"", GsPanelDeg("-2.5"), GsPanelDeg("-1.25"), GsPanelDeg("-5")} << 1 << "KX10"
            << QStringList{"KS118", "KX10", "KX10", "KX10"} << QStringList{"00", "", GsPanelDeg("0"), GsPanelDeg("-5")};
        // A new bottom model makes both cabinets above invalid; each becomes the front-facing
        // KS118 and starts at 0°.
        QTest::newRow("bottom cabinet") << QStringList{"KS212", "KS212 (front facing)", "KX10"}
                                        << QStringList{"", GsPanelDeg("-1.6"), GsPanelDeg("-2")} << 0 << "KS118"
                                        << QStringList{"KS118", front, front}
                                        << QStringList{"00", GsPanelDeg("0"), GsPanelDeg("0")};
        // With nothing above the picked row no walk follows, and the row's own splay is the one in
        // question.
        QTest::newRow("top row") << QStringList{"KS118", front, front}
                                 << QStringList{"", GsPanelDeg("-2.5"), GsPanelDeg("-5")} << 2 << "KS118 (rear facing)"
                                 << QStringList{"KS118", front, "KS118 (rear facing)"}
                                 << QStringList{"00", GsPanelDeg("-2.5"), QString()};
        QTest::newRow("one cabinet") << QStringList{"KS118"} << QStringList{""} << 0 << "KS212"
                                     << QStringList{"KS212"} << QStringList{"00"};
    }
    void modelWalk()
    {
        QFETCH(QStringList, models);
        QFETCH(QStringList, splays);
        QFETCH(int, element);
        QFETCH(QString, choice);
        QFETCH(QStringList, after);
        QFETCH(QStringList, splaysAfter);
        Open(models, splays);
        // Confirms the starting splays. A splay the data do not offer would not be shown, and the
        // walk would then start from another state than the row describes.
        for (int i = 1; i < models.size(); ++i)
            QCOMPARE(panel->SplayCombo(Bottom() - i)->currentText(), splays.at(i));
        QSignalSpy settings(panel.get(), &QelGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged);
        QSignalSpy modelChanged(panel.get(), &QelGroundStackedLSObjectSettings::ModelChanged);
        // With four rows, element 1 is row 2. The row is worked out before the pick, as the walk
        // may change the number of rows.
        GsPanelPick(panel->ModelCombo(Bottom() - element), choice);
        QCOMPARE(ShownBottomUp(), after);
        QStringList splaysNow;
        for (int row = Bottom(); row >= 0; --row)
            splaysNow << (panel->SplayCombo(row) ? panel->SplayCombo(row)->currentText() : QStringLiteral("00"));
        // The top row's splay: the previous one where offered, else the last 0 degree item, else the first.
        if (splaysAfter.last().isNull()) {
            // The fallback is computed from the items now shown: the old splay stays if it is
            // among them, otherwise DefaultSplayIndex chooses.
            const QStringList items = GsPanelItems(panel->SplayCombo(0));
            splaysAfter.last() = items.contains(splays.last())
                                     ? splays.last()
                                     : items.value(QelGroundStackRules::DefaultSplayIndex(items));
        }
        QCOMPARE(splaysNow, splaysAfter);
        QCOMPARE(panel->RowCount(), after.size());
        // Above the bottom, each row's choices must match the cabinet now below it, including rows
        // whose own model did not change.
        for (int row = 0; row < Bottom(); ++row) {
            QCOMPARE(GsPanelItems(panel->ModelCombo(row)), GsPanelNext(ModelAt(row + 1)));
            QCOMPARE(GsPanelItems(panel->SplayCombo(row)), GsPanelSplays(ModelAt(row), ModelAt(row + 1)));
        }
        // Written: the record is what the rows show, the rows below untouched.
        QCOMPARE(Elements(), after);
        // The record has just been found equal to after, so this shows that the cabinets below the
        // picked one kept their models.
        for (int i = 0; i < element; ++i)
            QCOMPARE(after.at(i), models.at(i));
        // One pick gives one signal of each kind, however many rows the walk changed or removed.
        QCOMPARE(settings.count(), 1);
        QCOMPARE(modelChanged.count(), 1);
        // The same model again: nothing.
        GsPanelPick(panel->ModelCombo(Bottom() - qMin(element, Bottom())), ModelAt(Bottom() - qMin(element, Bottom())));
        QCOMPARE(settings.count(), 1);
        QCOMPARE(modelChanged.count(), 1);
    }

    void modelWithoutRigConstraintsCarriesNothing()
    {
        const QString front = QStringLiteral("KS118 (front facing)");
        Open({"KS118", front, front}, {QString(), GsPanelDeg("-2.5"), GsPanelDeg("-5")});
        const QString unrigged = QStringLiteral("Unrigged Cabinet");
        // The test rests on this name having no constraints, so it is checked and not assumed.
        QVERIFY(!QelRigConstraintsHash::getRigConstraints(unrigged));
        // The rules do not offer this model, so it is added to the combo by hand; row 1 is the
        // middle one of three cabinets.
        panel->ModelCombo(1)->addItem(unrigged);
        GsPanelPick(panel->ModelCombo(1), unrigged);
        // Without constraints there is no list of allowed models above, so the walk takes away the
        // top cabinet and keeps the picked one, whose splay list is empty as well.
        QCOMPARE(Table()->rowCount(), 2);
        QCOMPARE(Elements(), (QStringList{"KS118", unrigged}));
        QCOMPARE(GsPanelItems(panel->SplayCombo(0)), QStringList());
        // The numbering stops at the row of the model without constraints.
        QCOMPARE(panel->NextId(), 2);
    }

    void rearReferencePointFollowsANewBottomCabinet_data()
    {
        QTest::addColumn<bool>("rear");
        QTest::newRow("rear") << true;
        QTest::newRow("front") << false;
    }
    void rearReferencePointFollowsANewBottomCabinet()
    {
        QFETCH(bool, rear);
        // The depths are given in millimetres and set before Open, since the stack is built from
        // them. They differ, so the rear point of the new cabinet cannot be mistaken for that of
        // the old one.
        PhysicalData(QStringLiteral("KS118"))->depth = 600.0;
        PhysicalData(QStringLiteral("KS212"))->depth = 800.0;
        const QString front = QStringLiteral("KS118 (front facing)");
        Open({"KS118", front}, {QString(), GsPanelDeg("0")}, rear);
        QCOMPARE(Find<QRadioButton>("rearRefPt")->isChecked(), rear);
        if (rear) {
            // Onto the rear point of the bottom cabinet: one depth behind the front.
            QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 11);
        }
        // Read before the pick, to show that a new bottom cabinet does not move the stack's
        // reference position in the fields.
        const double shown[3] = {Find<QelCustomDoubleSpinBox>("xRefPos")->value(),
                                 Find<QelCustomDoubleSpinBox>("yRefPos")->value(),
                                 Find<QelCustomDoubleSpinBox>("zRefPos")->value()};
        const double stored = scene->GetReferencePoint(false)[0];
        // Row 1 is the bottom of two cabinets.
        GsPanelPick(panel->ModelCombo(1), QStringLiteral("KS212"));
        QCOMPARE(Elements().first(), QStringLiteral("KS212"));
        // The shown point stays; the stored one is the new cabinet's rear.
        QCOMPARE(Find<QelCustomDoubleSpinBox>("xRefPos")->value(), shown[0]);
        QCOMPARE(Find<QelCustomDoubleSpinBox>("yRefPos")->value(), shown[1]);
        QCOMPARE(Find<QelCustomDoubleSpinBox>("zRefPos")->value(), shown[2]);
        // The reference point is in metres along the cabinet's own axis: a depth of 800 mm puts
        // the rear at -0.8. The front point does not depend on the depth and stays.
        QCOMPARE(scene->GetReferencePoint(false)[0], rear ? -0.8 : stored);
    }

    // A position typed and left open in its field: the panel closed takes it
    // as the field loses the focus; the panel destroyed while shown (its
    // owner gone) lets it go, and nothing reaches the half-destroyed panel
    // (the field's rig read-out read the freed form).
    void openPositionEditAtTheEnd_data()
    {
        // The column metres holds the x expected at the end: 2.0 is the value from Open, 4.5 the
        // typed 4500 mm.
        QTest::addColumn<bool>("destroyed");
        QTest::addColumn<double>("metres");
        QTest::newRow("destroyed") << true << 2.0;
        QTest::newRow("closed") << false << 4.5;
    }

    void openPositionEditAtTheEnd()
    {
        QFETCH(bool, destroyed);
        QFETCH(double, metres);
        // The unit is set before the panel is filled, so that the typed 4500 means millimetres and
        // would be stored as 4.5 metres.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        Open({"KS118", "KS118 (front facing)"}, {QString(), GsPanelDeg("0")});
        TypeLeftOpen(Find<QelCustomDoubleSpinBox>("xRefPos"), QStringLiteral("4500"));
        // Typing alone must not write; the record still has the old position while the edit is
        // open.
        QCOMPARE(record->getAnchor()->getX(), 2.0);
        if (destroyed)
            ReleasePanel();
        else
            panel->close();
        // The record belongs to the project's side and can be read after the panel has gone. The
        // small tolerance allows for the conversion from millimetres.
        QVERIFY2(qAbs(record->getAnchor()->getX() - metres) < 1e-6,
                 qPrintable(QString::number(record->getAnchor()->getX())));
    }

    void frontAndRearClicksMoveThePointOneDepth()
    {
        PhysicalData(QStringLiteral("KS118"))->depth = 600.0;
        Open({"KS118", "KS118 (front facing)"}, {QString(), GsPanelDeg("0")});
        auto *x = Find<QelCustomDoubleSpinBox>("xRefPos");
        // Taken at the front point, as the base for both moves.
        const double stored = scene->GetReferencePoint(false)[0];
        QSignalSpy updated(panel.get(), &QelGroundStackedLSObjectSettings::loudspeakerUpdatedFromObjSettings);
        // The front button is already checked, so the click changes nothing and no update may be
        // sent.
        QTest::mouseClick(Find<QRadioButton>("frontRefPt"), Qt::LeftButton);
        QCOMPARE(updated.count(), 0);
        QTest::mouseClick(Find<QRadioButton>("rearRefPt"), Qt::LeftButton);
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 11);
        QVERIFY(!record->getGroundAnchor()->getIsFront());
        QCOMPARE(updated.count(), 1);
        // One depth back along the cabinet's own x axis, shown where the stack stands.
        QCOMPARE(scene->GetReferencePoint(false)[0], stored - 0.6);
        // The field shows a rounded value, so it is compared with the record within a thousandth.
        QVERIFY(qAbs(record->getAnchor()->getX() - x->value()) < 1e-3);
        QTest::mouseClick(Find<QRadioButton>("frontRefPt"), Qt::LeftButton);
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 5);
        // QCOMPARE compares doubles by relative difference, which breaks down next to zero. Adding
        // 1.0 to both sides keeps the comparison usable when the front point is at 0.
        QCOMPARE(scene->GetReferencePoint(false)[0] + 1.0, stored + 1.0);
        QCOMPARE(updated.count(), 2);
    }

    // ---- Read-out.

    void readoutRollAndTiltLimits_data()
    {
        QTest::addColumn<double>("roll");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<bool>("loads");
        // The rows stand on both sides of the limits: a roll of 5 switches the loads off, a tilt
        // of 89 leaves them on, and 90 in either direction switches them off.
        QTest::newRow("level") << 0.0 << 0.0 << true;
        QTest::newRow("rolled") << 5.0 << 0.0 << false;
        QTest::newRow("tilt below 90") << 0.0 << 89.0 << true;
        QTest::newRow("tilt 90") << 0.0 << 90.0 << false;
        QTest::newRow("tilt -90") << 0.0 << -90.0 << false;
    }
    void readoutRollAndTiltLimits()
    {
        QFETCH(double, roll);
        QFETCH(double, tilt);
        QFETCH(bool, loads);
        Open({"KS118", "KS118 (front facing)"}, {QString(), GsPanelDeg("0")});
        // A changed value in the spin box takes the panel's usual path, so the record is written
        // and the read-out run without a call from the test.
        Find<QelCustomDoubleSpinBox>("rollAngle")->setValue(roll);
        Find<QelCustomDoubleSpinBox>("tiltAngle")->setValue(tilt);
        QCOMPARE(record->getAnchor()->getRollAngle(), roll);
        QCOMPARE(record->getAnchor()->getTiltAngle(), tilt);
        const QString notAvailable = QStringLiteral("N/A");
        // Compares two truths: the label says N/A exactly when no loads are expected, so a wrong
        // N/A fails as much as a missing one.
        QCOMPARE(Label("rearRiggingLoadLabel") == notAvailable, !loads);
        QCOMPARE(Label("frontRiggingLoadLabel") == notAvailable, !loads);
        if (loads) {
            QCOMPARE(Label("rearRiggingLoadLabel"), ReadoutWithUnit(rearRiggingLoad_GroundLS_OS, "kg"));
            QCOMPARE(Label("frontRiggingLoadLabel"), ReadoutWithUnit(frontRiggingLoad_GroundLS_OS, "kg"));
            QVERIFY(Label("COGLabel") != notAvailable);
        } else {
            QCOMPARE(Label("COGLabel"), notAvailable);
        }
        // The total weight does not depend on how the stack is turned and is shown in the N/A
        // cases too.
        QVERIFY(totalWeight_GroundLS_OS > 0.0);
        QCOMPARE(Label("totalWeightLabel"), ReadoutWithUnit(totalWeight_GroundLS_OS, "kg"));
    }

    void readoutInMillimetresAndEachMainsVoltage()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false), QStringLiteral("mm"));
        const QString front = QStringLiteral("KS118 (front facing)");
        const QStringList offered = GsPanelSplays(front, front);
        Open({"KS118", front, front}, {QString(), GsPanelSplays(front, "KS118").value(0), offered.value(1)});
        // The stack stands at x = 2.0 metres, which the field must show as 2000.
        QCOMPARE(Find<QelCustomDoubleSpinBox>("xRefPos")->value(), 2000.0);
        QCOMPARE(Label("RefPosLabel"), QStringLiteral("Reference Point Position (mm)"));
        for (const char *name : {"arraySpanLabel", "arrayDepthLabel", "arrayWidthLabel", "relCOGPosLabel",
                                 "absCOGPosLabel"})
            QVERIFY2(Label(name).endsWith(QStringLiteral(" mm")), name);
        // Each text loses its degree mark before it is read as a number, and the two are added:
        // "-2.5°" and "-5°" would make -7.5. The bottom cabinet has no splay and adds nothing.
        const double sum = GsPanelSplays(front, "KS118").value(0).chopped(1).toDouble() + offered.value(1).chopped(1).toDouble();
        QCOMPARE(Label("topBoxAngle"), ReadoutSplaySum(sum));
        QCOMPARE(Label("ecCountTotal"), QStringLiteral("3"));
        QCOMPARE(Label("ecCountTotal_30Percent"), QStringLiteral("3"));
        // Pointers to the totals and not copies, since RigCalculator writes these globals anew
        // within the loop.
        const double *totals[] = {&ecTotalVal_100_GroundLS_OS, &ecTotalVal_115_GroundLS_OS, &ecTotalVal_230_GroundLS_OS};
        for (int index = 0; index < 3; ++index) {
            // The settings dialog's relabelling, then the toolbar's re-run.
            f->project->projectSettings->electricalVoltage = index;
            // The caption can change before the figures do, so it is checked once after the
            // relabelling and once more after the calculation, which must not put back another
            // one.
            panel->UpdateVoltageCaption(index);
            QCOMPARE(Label("groundEcLabel"), QelObjectSettingsSupport::VoltageCaption(index));
            panel->RigCalculator();
            QCOMPARE(Label("groundEcLabel"), QelObjectSettingsSupport::VoltageCaption(index));
            QCOMPARE(Label("ecTotals"), ReadoutNumber(*totals[index]));
            // The second figure is the total plus 0.3 of it, so a total of 10 reads as 13.
            QCOMPARE(Label("ecTotals_30_percent"), ReadoutNumber(*totals[index] + 0.3 * *totals[index]));
        }
        // A second run writes the same texts.
        QStringList first;
        // The object name goes in front of the text, so a difference between the two runs tells
        // which label changed.
        for (QLabel *label : panel->findChildren<QLabel *>())
            first << label->objectName() + QLatin1Char('=') + label->text();
        panel->RigCalculator();
        QStringList second;
        for (QLabel *label : panel->findChildren<QLabel *>())
            second << label->objectName() + QLatin1Char('=') + label->text();
        QCOMPARE(second, first);
    }

    // The centre of gravity, loads and class are those of the stack bound,
    // never of a stack named in the field before the name was taken; with
    // none bound they are not available.
    void readoutComesFromTheBoundStackOnly()
    {
        // The panel is new and nothing has been bound, so the read-out must cope without a record.
        panel->RigCalculator();
        QCOMPARE(Label("relCOGPosLabel"), QStringLiteral("N/A"));
        QCOMPARE(Label("rearRiggingLoadLabel"), QStringLiteral("N/A"));
        QCOMPARE(Label("COGLabel"), QStringLiteral("N/A"));
        // Both stacks end up in the same project, and the second Open binds the panel to the
        // second one. The first stays available under its name for the check with the name field.
        Open({"KS212", "KS212 (front facing)", "KS212 (front facing)", "KS212 (front facing)"},
             {QString(), GsPanelDeg("0"), GsPanelDeg("0"), GsPanelDeg("0")}, false, QStringLiteral("Other Stack"));
        const QString otherRelative = Label("relCOGPosLabel");
        Open({"KS118", "KS118 (front facing)"}, {QString(), GsPanelDeg("0")});
        const QString relative = Label("relCOGPosLabel");
        const QString rear = Label("rearRiggingLoadLabel");
        QVERIFY(relative != QStringLiteral("N/A"));
        // The two stacks must read differently, or the comparison after the name change could not
        // tell which one was used.
        QVERIFY2(relative != otherRelative, qPrintable(relative));
        auto *name = Find<QLineEdit>("insertObjectName");
        // setText does not raise editingFinished, so the field names the other stack while the
        // panel has not taken the name.
        name->setText(QStringLiteral("Other Stack"));
        panel->RigCalculator();
        QCOMPARE(Label("relCOGPosLabel"), relative);
        QCOMPARE(Label("rearRiggingLoadLabel"), rear);
    }

    void noSettingsSignalWhileFilling()
    {
        f->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small"));
        // Both spies are made before Open, so they cover the first filling as well as the second
        // binding.
        QSignalSpy settings(panel.get(), &QelGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged);
        QSignalSpy routed(panel.get(), &QelGroundStackedLSObjectSettings::SpeakerProcessorChannelChange);
        Open({"KS118", "KS118 (front facing)"}, {QString(), GsPanelDeg("0")}, true);
        // The rows' stored links, when the project has them, fill the combos.
        const QString label = QelProcessorRouting::OutputLabels(f->project, QStringLiteral("Small")).value(2);
        // The link is written straight into the record, past the panel, and the second binding has
        // to bring it into the combos.
        record->getLsSystemelement().at(1)->setProcessorName(QStringLiteral("Small"));
        record->getLsSystemelement().at(1)->setOutputChannel(label);
        panel->updateGroundStackTab(QStringLiteral("Stage Stack"));
        QCOMPARE(panel->ProcessorCombo(0)->currentText(), QStringLiteral("Small"));
        QCOMPARE(panel->OutputCombo(0)->currentText(), label);
        QCOMPARE(record->getLsSystemelement().at(1)->getOutputChannel(), label);
        QCOMPARE(settings.count(), 0);
        // Filling does announce the routing, in contrast to the settings signal, which stays at 0.
        QVERIFY(routed.count() > 0);
        // Filled, the panel speaks again.
        GsPanelPick(panel->OutputCombo(0), panel->OutputCombo(0)->itemText(1));
        QCOMPARE(settings.count(), 1);
    }

    void defaultSplay_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("chosen");
        // The last 0° item wins: index 1 in the first two rows, where the second holds 0° twice.
        // With no 0° at all the result is index 0.
        QTest::newRow("-5, 0, 5") << QStringList{GsPanelDeg("-5"), GsPanelDeg("0"), GsPanelDeg("5")} << 1;
        QTest::newRow("0, 0") << QStringList{GsPanelDeg("0"), GsPanelDeg("0")} << 1;
        QTest::newRow("5, 10") << QStringList{GsPanelDeg("5"), GsPanelDeg("10")} << 0;
    }
    void defaultSplay()
    {
        QFETCH(QStringList, items);
        QFETCH(int, chosen);
        QCOMPARE(QelGroundStackRules::DefaultSplayIndex(items), chosen);
    }

    // ---- Name and layer.

    void layerPickMovesTheStackWithOneUndoStep()
    {
        Open({"KS118", "KS118 (front facing)"}, {QString(), GsPanelDeg("0")});
        QelLayer *home = scene->GetLayer();
        QelLayer *other = f->NewLayer();
        // The new layer was made outside the panel, so the combo has to be refreshed before it can
        // be picked.
        panel->updateLayersList();
        auto *layers = Find<QComboBox>("layersComboBox");
        QCOMPARE(layers->currentText(), QString::fromStdString(home->GetLayerName()));
        QSignalSpy moved(panel.get(), &QelGroundStackedLSObjectSettings::ObjectLayerChanged);
        // Counted after the layer was made, so that any undo step of the preparation stays out of
        // the comparison.
        const int undos = f->UndoCount();
        GsPanelPick(layers, QString::fromStdString(other->GetLayerName()));
        // The layer is kept in several places, and a pick has to move them together: the scene
        // object, the object in the preview and the identifier in the record.
        QCOMPARE(scene->GetLayer(), other);
        QCOMPARE(panel->GetPreviewObject()->GetLayer(), other);
        QCOMPARE(record->getGroundAnchor()->getCurrLayerGUID(), other->GetGUID());
        QCOMPARE(moved.count(), 1);
        QCOMPARE(f->UndoCount(), undos + 1);
    }

    void nameEditRefusesTheTypeWordAndRenames()
    {
        Open({"KS118", "KS118 (front facing)"}, {QString(), GsPanelDeg("0")});
        QSignalSpy renamed(panel.get(), &QelGroundStackedLSObjectSettings::groundNameChanged);
        auto *name = Find<QLineEdit>("insertObjectName");
        // The type word is refused: the field goes back to the old name, a warning is raised and
        // no rename is announced.
        Retype(name, QStringLiteral("Ground Stacked Loudspeaker System"));
        QCOMPARE(name->text(), QStringLiteral("Stage Stack"));
        // A message is recorded as its severity number, two spaces and the text.
        QCOMPARE(f->Messages().value(0),
                 QString::number(QEL_MESSAGE_WARNING) + QStringLiteral("  Loudspeaker name cannot be the same as loudspeaker type"));
        QCOMPARE(renamed.count(), 0);
        Retype(name, QStringLiteral("Left Stack"));
        QCOMPARE(record->getAnchor()->getName(), QStringLiteral("Left Stack"));
        QCOMPARE(renamed.count(), 1);
        // The signal carries the new name first and the old one second.
        QCOMPARE(renamed.at(0).at(0).toString(), QStringLiteral("Left Stack"));
        QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("Stage Stack"));
    }

    // A placement edit is one undo step; after its undo the panel's sync
    // writes the rows back without putting the edit back.
    void placementUndoneStaysUndone()
    {
        Open({"KS118", "KS118 (front facing)"}, {QString(), GsPanelDeg("0")});
        // Stands in for the receiver of the transform bracket, which records the placement before
        // and after the edit as one undo step.
        connect(panel.get(), &QelGroundStackedLSObjectSettings::groundStackedPropertiesChanged, this,
                [this](const QString &id, bool begin) {
                    // The panel and this connection live on after cleanup has dropped the fixture,
                    // so f can be null when the signal comes.
                    if (f)
                        f->RecordTransform(id, begin);
                });
        const int undos = f->UndoCount();
        const double before = record->getAnchor()->getY();
        Find<QelCustomDoubleSpinBox>("yRefPos")->setValue(-1.0);
        QCOMPARE(record->getAnchor()->getY(), -1.0);
        // The begin and the end of the bracket together make one step, not two.
        QCOMPARE(f->UndoCount(), undos + 1);
        QVERIFY(f->project->Undo());
        const double undone = record->getAnchor()->getY();
        QCOMPARE(undone, before);
        // The field may still hold -1.0 at this point. The sync has to refresh it from the record
        // and must not write it back, which would cancel the undo.
        panel->UndoRedoSync();
        QCOMPARE(record->getAnchor()->getY(), undone);
        QVERIFY(qAbs(Find<QelCustomDoubleSpinBox>("yRefPos")->value() - undone) < 1e-3);
    }

    // The express-settings tab's edit: placement and the splays of the
    // record shown, row r showing element count - 1 - r.
    void expressTakeOverShowsTheRecordsSplays()
    {
        const QString front = QStringLiteral("KS118 (front facing)");
        const QStringList offered = GsPanelSplays(front, front);
        QVERIFY(offered.size() >= 2);
        // The two upper splays start equal, so a changed text in row 0 can come from the edit of
        // the top element alone.
        Open({"KS118", front, front, front}, {QString(), GsPanelSplays(front, "KS118").value(0), offered.at(0),
                                              offered.at(0)});
        QSignalSpy settings(panel.get(), &QelGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged);
        // Element 3 of four is the top one and is shown in row 0. The record is changed behind the
        // panel's back, as the other tab does.
        record->getLsSystemelement().at(3)->setSplayAngle(offered.at(1));
        record->getAnchor()->setY(-2.0);
        panel->onExpressSettingsChanged(record, true, true);
        QCOMPARE(panel->SplayCombo(0)->currentText(), offered.at(1));
        QCOMPARE(panel->SplayCombo(1)->currentText(), offered.at(0));
        QVERIFY(!panel->SplayCombo(3));
        QCOMPARE(Find<QelCustomDoubleSpinBox>("yRefPos")->value(), -2.0);
        // The third argument decides about the signal: true sends one, and the call with false
        // below leaves the count at 1 while the fields are filled again.
        QCOMPARE(settings.count(), 1);
        panel->onExpressSettingsChanged(record, true, false);
        QCOMPARE(settings.count(), 1);
    }

    // What the user sees: the rows top first under the red "ID" header, the
    // grid's row without number; saved for a look.
    void screenshot()
    {
        Open({"KS Ground Stack Frame", "KX10", "KX10"},
             {QString(), GsPanelSplays("KX10", "KS Ground Stack Frame").value(0), GsPanelSplays("KX10", "KX10").value(0)});
        const QImage shot = panel->grab().toImage();
        // The fixed name in the temporary directory means that each run replaces the picture of
        // the one before.
        const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("ground-stacked-panel.png"));
        QVERIFY(shot.save(file));
        QHeaderView *header = Table()->horizontalHeader();
        // The point lies 4 pixels inside the left edge of the section at half its height, on the
        // background and not on the text. mapTo turns it into panel coordinates, which match the
        // pixels of the picture at a device pixel ratio of 1.
        const QPoint idHeader = header->mapTo(panel.get(), QPoint(header->sectionPosition(0) + 4, header->height() / 2));
        // Red under the style's shading; the other headers are not.
        const QColor id = shot.pixelColor(idHeader);
        // The limits are wide, as the style shades the red; the colour found is printed on
        // failure.
        QVERIFY2(id.red() > 200 && id.green() < 130 && id.blue() < 130, qPrintable(id.name()));
        const QPoint modelHeader =
            header->mapTo(panel.get(), QPoint(header->sectionPosition(1) + 4, header->height() / 2));
        // The next header is sampled in the same way, so a style that paints the whole header red
        // would fail.
        const QColor model = shot.pixelColor(modelHeader);
        QVERIFY2(!(model.red() > 200 && model.green() < 130), qPrintable(model.name()));
        QCOMPARE(Table()->horizontalHeaderItem(0)->text(), QStringLiteral("ID"));
        QCOMPARE(Table()->horizontalHeaderItem(5)->text(), QStringLiteral("Output Channel"));
    }
};

// Creates the application object that the widgets need and runs the slots. The moc output is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestGroundStackedLSObjectSettings)
#include "tst_ground_stacked_ls_object_settings.moc"
