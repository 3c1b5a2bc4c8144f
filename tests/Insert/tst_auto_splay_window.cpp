// The auto-splay window driven as a user drives it: flown systems in the main
// window's project, prediction planes cut by hand, choices made in the row
// combos with the keyboard, every message answered and recorded through the
// hook. The form and its limits, the element counts (top and intermediate
// frames left out), the sharing of cabinets across rows, the aiming and
// splay-limit lists and their cross-filtering, the plane order across rows,
// the two warnings, Apply and OK, the keys, Tab, dragging, closing, the
// answer to a position edit, the menu command and the project letting go.
#include "tests/MainWindow/ConversionWindow.h"
#include "tests/Project/SystemBuilds.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "Insert/QelAutoSplay.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/LSIntersectionData.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "ui_QelHomePage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A cut of the given length, straight down the system's plane, named
// "<surface> - Face 1".
LSIntersectionData AutoSplayWindowCut(const QString &surface, double top, double length)
{
    // Both ends are set to x = 10, so the cut's length is the difference in z alone and equals the
    // length asked for. The coverage checks depend on that.
    LSIntersectionData cut;
    cut.firstPoint[0] = 10.0;
    cut.firstPoint[2] = top;
    cut.secondPoint[0] = 10.0;
    // With top 20 and length 12 the cut runs from z 20 down to z 8.
    cut.secondPoint[2] = top - length;
    cut.name = surface + QStringLiteral(" - Face 1");
    return cut;
}

// Each plane starts 3 lower than the one before: 20, 17, 14 and so on, while the names count from
// 1. everySystemInTheMap uses the start heights to tell the cuts apart, so Plane 2 must begin at
// 17.
std::vector<LSIntersectionData> AutoSplayWindowCuts(int count, double length = 12.0)
{
    std::vector<LSIntersectionData> cuts;
    for (int i = 0; i < count; ++i)
        cuts.push_back(AutoSplayWindowCut(QStringLiteral("Plane %1").arg(i + 1), 20.0 - 3.0 * i, length));
    return cuts;
}

// A null box gives an empty list instead of a crash, so a missing cell shows up as a failed
// comparison with the expected entries.
QStringList AutoSplayWindowItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; box && i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Both ends are included: 0 to 4 gives five entries, "0" to "4". That matches a count list in
// which "none" is a choice.
QStringList AutoSplayWindowNumbers(int from, int to)
{
    QStringList numbers;
    for (int i = from; i <= to; ++i)
        numbers << QString::number(i);
    return numbers;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and all cases share one main window, so
// order matters. menuCommand has to come before any case that flies a system, and
// keysWithoutProject has to stay last because it leaves f->project null.
class TestAutoSplayWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConversionWindow> f;
    SystemModels models;
    // Empty until initTestCase() has looked it up; flown() puts it in place of a plain cabinet at
    // the index given as transitionAt.
    QString transitionFrame;
    // Goes up with every flown() call and is never reset. cleanup() removes no system, so the ones
    // from earlier cases stay in the project, and flownArrays is looked up by name.
    int serial = 0;

    // Reads the pointer from the main window on each call and keeps no copy. It needs f, so it
    // works only between initTestCase() and cleanupTestCase().
    QelAutoSplay *dialog() const { return f->window->autoSplayDialog; }
    QTableWidget *planeTable() const { return dialog()->findChild<QTableWidget *>(QStringLiteral("predictionPlaneTable")); }
    QTableWidget *systemTable() const { return dialog()->findChild<QTableWidget *>(QStringLiteral("loudspeakerTable")); }
    // The table's cell widget is a frame with the combo inside it, hence the child search. Columns
    // 0 to 4 are plane, assigned elements, aiming factor, smallest limit and largest limit. The
    // result is null if the row or column has no widget.
    QelCustomComboBox *cell(int row, int column) const
    {
        QWidget *frame = planeTable()->cellWidget(row, column);
        return frame ? frame->findChild<QelCustomComboBox *>() : nullptr;
    }
    // Column 5 is the one plane column that holds a label and not a combo, so cell() would return
    // null for it.
    QLabel *coverage(int row) const
    {
        QWidget *frame = planeTable()->cellWidget(row, 5);
        return frame ? frame->findChild<QLabel *>() : nullptr;
    }
    QComboBox *systemCombo() const { return systemTable()->cellWidget(0, 0)->findChild<QComboBox *>(); }
    // Column 1 shows the cabinets still unassigned and column 2 the system's total. With 6 of 10
    // given out they read "4" and "10".
    QString count(int column) const { return systemTable()->cellWidget(0, column)->findChild<QLabel *>()->text(); }
    QPushButton *button(const char *name) const { return dialog()->findChild<QPushButton *>(QLatin1String(name)); }
    QelCustomDoubleSpinBox *field(const char *name) const
    {
        return dialog()->findChild<QelCustomDoubleSpinBox *>(QLatin1String(name));
    }
    // Puts the message kind's integer value in front of the text, so one string comparison checks
    // both, as in "0 No speakers are assigned to the selected surfaces".
    QStringList shownWarnings() const
    {
        QStringList texts;
        for (const QelShownMessage &message : f->shown)
            texts << QString::number(int(message.kind)) + QLatin1Char(' ') + message.text;
        return texts;
    }

    // A flown system of the given cabinet entries (plain models unless named).
    QelSystemObject *flown(const QString &name, int entries, int transitionAt = -1)
    {
        QStringList cabinetModels;
        QList<double> splays;
        for (int i = 0; i < entries; ++i) {
            // The default transitionAt of -1 equals no index, so every entry is then a plain
            // model.
            cabinetModels << (i == transitionAt ? transitionFrame : models.plain);
            splays << 0.0;
        }
        // The number makes the name unique, for example "Main 7". Callers must therefore use
        // GetName() and not the name they passed in, both for the plane map and for comparisons.
        const QString unique = name + QLatin1Char(' ') + QString::number(++serial);
        QelSystemObject *system = f->InsertArray(QStringLiteral("flown"), unique, cabinetModels, splays);
        // Only an unrolled array is offered for auto-splay.
        if (system) {
            // The roll is held in two places, the array's anchor and the scene object's
            // properties. Both are cleared so that they agree whichever one is read.
            f->project->flownArrays.value(unique)->getAnchor()->setRollAngle(0.0);
            system->GetPrimitiveProperties()->setRotX(0.0f);
        }
        return system;
    }

    // The map is taken by value so that callers can write it in braces while PopulateData() still
    // gets a named object. A failed QVERIFY in here returns from this helper only; the failure is
    // recorded, but the calling case runs on.
    void populate(const ListOfObjects &systems, SpeakerSysLSIntersectionDataMap planes)
    {
        dialog()->PopulateData(systems, planes);
        dialog()->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog()));
        // Keyboard focus needs an active window, and both choose() and typeInto() set focus before
        // they send keys.
        dialog()->activateWindow();
    }

    // One system of n cabinet entries with the given cuts, shown.
    QelSystemObject *shownSystem(int entries, int planes, double length = 12.0)
    {
        QelSystemObject *system = flown(QStringLiteral("Main"), entries);
        if (!system)
            return nullptr;
        // The cuts are filed under the system's own name, which is the key that links a system to
        // its planes.
        populate({system}, {{system->GetName(), AutoSplayWindowCuts(planes, length)}});
        return system;
    }

    // The arrow keys on the closed list, as a user steps through it.
    static bool choose(QComboBox *box, const QString &text)
    {
        // The text has to match an entry exactly. A null box or a text not on offer gives -1 and
        // so false, which means that QVERIFY(choose(...)) also proves that the entry was offered.
        const int target = box ? box->findText(text) : -1;
        if (target < 0)
            return false;
        box->setFocus(Qt::MouseFocusReason);
        // Each key moves one entry, so the values in between are really selected on the way and
        // the window reacts to them too. Going from "0" to "3" passes through "1" and "2". This
        // works because a box's own choice does not shorten its own list, so target stays the
        // right index.
        while (box->currentIndex() < target)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > target)
            QTest::keyClick(box, Qt::Key_Up);
        return box->currentIndex() == target;
    }

    static void typeInto(QelCustomDoubleSpinBox *box, const QString &text)
    {
        box->setFocus(Qt::MouseFocusReason);
        // Selecting everything first makes the typed text replace the old value; without it the
        // digits would be added to what is there. Return then commits the number, and the event
        // loop runs once so that queued work is done before the caller looks.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(models.Load());
        // value(0) gives an empty string when no model has this role, so the next line reports a
        // missing frame before anything tries to load it.
        transitionFrame = def().ModelsWithRole(QStringLiteral("transitionFrame")).value(0);
        QVERIFY(!transitionFrame.isEmpty());
        QVERIFY(LoadModel(transitionFrame));
        FillPoints(PhysicalData(transitionFrame));
        // Built after the models are loaded, and kept for all cases. The checks below run from
        // left to right, so Open() is called only once the window is exposed and has a project.
        f.reset(new ConversionWindow);
        QVERIFY(f->exposed && f->project && f->Open());
    }
    // One main window for the program (the cabinet data lives as long as
    // it); each case leaves the window hidden and its own connections gone.
    void init() { f->shown.clear(); }
    void cleanup()
    {
        // The cases connect lambdas that capture their local variables by reference, with this
        // object as the context. Those locals are gone once the case ends, so every such
        // connection has to be cut before the next case makes the window emit again.
        disconnect(dialog(), nullptr, this, nullptr);
        // Disconnecting first leaves exactly one link to the main window.
        // positionEditKeepsOrResetsRows() removes the link and the other cases leave it in place,
        // so connecting alone would make the main window answer twice after most cases.
        disconnect(dialog(), &QelAutoSplay::UpdateSpeakerFromAutosplay, f->window.get(), nullptr);
        connect(dialog(), &QelAutoSplay::UpdateSpeakerFromAutosplay, f->window.get(),
                &QelHomePage::UpdateSpeakerFromAutosplay);
        dialog()->hide();
        QelUnitManager::ResetToDefaults();
    }
    void cleanupTestCase()
    {
        // The window goes first, so the chain registry is still there while the window and its
        // projects are torn down.
        f.reset();
        ReleaseChainRegistry();
    }

    // The window as the main window builds it, and its size limits.
    void formAsBuilt()
    {
        QelAutoSplay *window = dialog();
        QVERIFY(window);
        // A null parent makes it a top-level window of its own, which the position checks in
        // dragAndClose() also rely on.
        QVERIFY(!window->parent());
        QVERIFY(!window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Auto-Splay"));
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QCOMPARE(window->size(), QSize(718, 484));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::Window);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QCOMPARE(window->accessibleName(), QStringLiteral("autoSplay_Widget"));
        // Minimum and maximum height are equal, so only the width can change, up to 758.
        QCOMPARE(window->minimumHeight(), 484);
        QCOMPARE(window->maximumHeight(), 484);
        QCOMPARE(window->maximumWidth(), 758);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Both directions ask for more than is allowed, and the result is cut to 758 by 484. The
        // smaller resize that follows checks the height alone.
        window->resize(1200, 700);
        QApplication::processEvents();
        QCOMPARE(window->size(), QSize(758, 484));
        window->resize(300, 200);
        QApplication::processEvents();
        QCOMPARE(window->height(), 484);
        // The window is shared, so its built size is put back: onePlane() later measures both
        // tables at a width of 614.
        window->resize(718, 484);

        QStringList headers;
        for (int c = 0; c < planeTable()->columnCount(); ++c)
            headers << planeTable()->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"Prediction Plane", "Assigned\nElements", "Aiming\nFactor",
                                       "Smallest\nSplay Limit", "Largest\nSplay Limit", "Elements\nLinear Coverage"}));
        QCOMPARE(planeTable()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(planeTable()->maximumHeight(), 224);
        QCOMPARE(systemTable()->columnWidth(0), 300);
        QCOMPARE(systemTable()->columnWidth(1), 161);
        QCOMPARE(count(1), QStringLiteral("0"));
        QCOMPARE(count(2), QStringLiteral("0"));
        QCOMPARE(systemCombo()->size(), QSize(292, 28));
        // The window is on screen at this point, so isVisible() being false means that the note
        // itself is hidden and not just its parent.
        QVERIFY(!dialog()->findChild<QLabel *>(QStringLiteral("rearReferenceNote"))->isVisible());
        QVERIFY(!dialog()->findChild<QWidget *>(QStringLiteral("errorMessageWidget"))->isVisible());
        QVERIFY(button("okBtn")->isDefault());
        for (const char *name : {"cancelBtn", "applyBtn", "okBtn"})
            QCOMPARE(button(name)->accessibleName(), QStringLiteral("Push_Btn"));
        QCOMPARE(field("xPos")->maximum(), 99999.0);
        QCOMPARE(field("zRot")->minimum(), -360.0);
        // -1 is the index while no system is shown, before the first population and again after
        // the project has let go.
        QCOMPARE(dialog()->CurrentSystemIndex(), -1);
    }

    // Tools > Auto-Splay...: nothing without a flown system; with one (and no
    // listening surface) the window shows it without rows. Predict asks the
    // main window for a prediction (refused here: no plane).
    void menuCommand()
    {
        f->window->ui->actionAuto_Splay->setEnabled(true);
        f->window->ui->actionAuto_Splay->trigger();
        // This holds only while the project has no flown system, and so does the exact comparison
        // with {system} below. A case placed earlier that flies one would break both.
        QVERIFY(!dialog()->isVisible());
        QelSystemObject *system = flown(QStringLiteral("Menu"), 4);
        QVERIFY(system);
        f->window->ui->actionAuto_Splay->trigger();
        QVERIFY(dialog()->isVisible());
        QCOMPARE(dialog()->Systems(), (ListOfObjects{system}));
        QCOMPARE(systemCombo()->currentText(), system->GetName());
        // Four cabinet entries, less the top frame, leave three elements.
        QCOMPARE(count(2), QStringLiteral("3"));
        QCOMPARE(planeTable()->rowCount(), 0);
        QVERIFY(!button("applyBtn")->isEnabled());
        // Cleared so that the comparison after Return sees that key's message and nothing older.
        f->shown.clear();
        // Return is refused with the same message as a click on OK, even though there are no rows
        // at all and Apply is disabled.
        QTest::keyClick(dialog(), Qt::Key_Return);
        QCOMPARE(shownWarnings(), QStringList{"0 No surfaces are selected. Please select at least one surface to splay"});
        f->shown.clear();
        QTest::mouseClick(button("autoSplayPredict"), Qt::LeftButton);
        // Only the fact that Predict was answered with a message is checked here, not its wording.
        QVERIFY(!f->shown.isEmpty());
    }

    // One plane: one row offering the placeholder and the plane; OK and
    // Apply enabled; the cell widgets carry their row. A picture for review.
    void onePlane()
    {
        QelSystemObject *system = shownSystem(4, 1);
        QVERIFY(system);
        QCOMPARE(planeTable()->rowCount(), 1);
        QCOMPARE(AutoSplayWindowItems(cell(0, 0)), (QStringList{"Select Prediction Plane", "Plane 1 - Face 1"}));
        QCOMPARE(cell(0, 0)->currentIndex(), 0);
        QVERIFY(button("okBtn")->isEnabled());
        QVERIFY(button("applyBtn")->isEnabled());
        for (int column = 0; column < 5; ++column)
            QCOMPARE(cell(0, column)->property("Row").toInt(), 0);
        QCOMPARE(coverage(0)->property("Row").toInt(), 0);
        QCOMPARE(cell(0, 1)->size(), QSize(72, 28));
        QCOMPARE(systemCombo()->currentText(), system->GetName());
        // The outer index of PlaneSettings() is the system and the inner one is the row, so
        // at(0)[0] is the first row of the first system.
        QCOMPARE(dialog()->PlaneSettings().at(0).size(), size_t(1));
        // The record holds the length of the whole cut, from z 20 down to z 8. The per-element
        // figure appears only in the coverage label.
        QCOMPARE(dialog()->PlaneSettings().at(0)[0].linearCoverage, 12.0);
        QVERIFY(choose(cell(0, 0), QStringLiteral("Plane 1 - Face 1")));
        QVERIFY(choose(cell(0, 1), QStringLiteral("2")));
        // The tables take the room the window gives them, up to their limit.
        QCOMPARE(planeTable()->width(), 614);
        QCOMPARE(systemTable()->width(), 614);
        // The picture is taken only when this environment variable names a folder; a normal run
        // skips the whole block. If the style sheet cannot be opened, the picture is still saved,
        // without it.
        const QString folder = qEnvironmentVariable("KELD_INSERT_SHOTS");
        if (!folder.isEmpty()) {
            QFile style(QStringLiteral(":/QSS/MacStylesheet.qss"));
            if (style.open(QIODevice::ReadOnly))
                qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
            QApplication::processEvents();
            dialog()->grab().save(folder + QStringLiteral("/auto_splay.png"));
            // The style sheet applies to the whole application and would change sizes in the later
            // cases, so it is taken off again.
            qApp->setStyleSheet(QString());
        }
    }

    // The note on rear-referenced systems follows the flag at the next population.
    void rearReferenceNote()
    {
        QelSystemObject *system = flown(QStringLiteral("Rear"), 4);
        QVERIFY(system);
        QLabel *note = dialog()->findChild<QLabel *>(QStringLiteral("rearReferenceNote"));
        QCOMPARE(note->text(), QStringLiteral("Note: Rear Referenced loudspeaker is not considered for Auto Splay"));
        // Setting the flag leaves the label alone; PopulateData() is what shows or hides it. The
        // checks therefore go in pairs: flag on, note still hidden until the next population, then
        // flag off, note still shown until the one after. The flag ends as false for the cases
        // that follow.
        dialog()->SetIsRearLoudspeakerFound(true);
        QVERIFY(!note->isVisible());
        populate({system}, {{system->GetName(), AutoSplayWindowCuts(1)}});
        QVERIFY(note->isVisible());
        dialog()->SetIsRearLoudspeakerFound(false);
        QVERIFY(note->isVisible());
        populate({system}, {{system->GetName(), AutoSplayWindowCuts(1)}});
        QVERIFY(!note->isVisible());
    }

    // Cabinet entries minus the top frame and the intermediate frames.
    void elementCounts_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("transitionAt");
        QTest::addColumn<int>("elements");
        // 12 entries, less the top frame and the transition frame at index 6, give 10. In the next
        // row -1 means no transition frame, so only the top frame comes off: 4 - 1 = 3.
        QTest::newRow("twelve with a top and an intermediate frame") << 12 << 6 << 10;
        QTest::newRow("four with the top frame only") << 4 << -1 << 3;
    }
    void elementCounts()
    {
        QFETCH(int, entries);
        QFETCH(int, transitionAt);
        QFETCH(int, elements);
        QelSystemObject *system = flown(QStringLiteral("Counted"), entries, transitionAt);
        QVERIFY(system);
        // The math model counts every entry, frames included, while ElementCountOf() leaves the
        // frames out. Checking both shows that the frames are really in the system and were not
        // dropped when it was built.
        QCOMPARE(int(system->GetMathModel()->GetNumberOfSpeakers()), entries);
        QCOMPARE(QelAutoSplay::ElementCountOf(system), elements);
        populate({system}, {{system->GetName(), AutoSplayWindowCuts(2)}});
        // Nothing is assigned yet, so each row is offered the full count. Ten elements give eleven
        // entries, 0 to 10.
        QCOMPARE(AutoSplayWindowItems(cell(0, 1)), AutoSplayWindowNumbers(0, elements));
        QCOMPARE(AutoSplayWindowItems(cell(1, 1)), AutoSplayWindowNumbers(0, elements));
        QCOMPARE(count(1), QString::number(elements));
        QCOMPARE(count(2), QString::number(elements));
    }

    // Cabinets shared out across rows: no row is offered more than is left;
    // the unassigned count and the coverage per element follow.
    void assignmentAcrossRows()
    {
        // The same build as in elementCounts: 12 entries with 10 elements to share out.
        QelSystemObject *system = flown(QStringLiteral("Big"), 12, 6);
        QVERIFY(system);
        populate({system}, {{system->GetName(), AutoSplayWindowCuts(2, 12.0)}});
        QVERIFY(choose(cell(0, 1), QStringLiteral("6")));
        // A row's limit is the total less what the other rows hold. Row 0 keeps 0 to 10 because
        // row 1 holds nothing, while row 1 gets 10 - 6 = 4.
        QCOMPARE(AutoSplayWindowItems(cell(0, 1)), AutoSplayWindowNumbers(0, 10));
        QCOMPARE(AutoSplayWindowItems(cell(1, 1)), AutoSplayWindowNumbers(0, 4));
        QCOMPARE(count(1), QStringLiteral("4"));
        QCOMPARE(count(2), QStringLiteral("10"));
        // The cut's length divided by the row's elements: 12 / 6 = 2. A row without elements shows
        // 0, so nothing is divided by zero.
        QCOMPARE(coverage(0)->text(), QStringLiteral("2"));
        QCOMPARE(coverage(1)->text(), QStringLiteral("0"));
        QVERIFY(choose(cell(1, 1), QStringLiteral("1")));
        // One element also shows 0 and not 12; the figure starts with two elements.
        QCOMPARE(coverage(1)->text(), QStringLiteral("0"));
        // Row 1 now holds one, so row 0 may go up to 10 - 1 = 9.
        QCOMPARE(AutoSplayWindowItems(cell(0, 1)), AutoSplayWindowNumbers(0, 9));
        QCOMPARE(count(1), QStringLiteral("3"));
        QVERIFY(choose(cell(1, 1), QStringLiteral("4")));
        // 12 / 4 = 3. With 6 + 4 = 10 nothing is left over, and row 0 is offered at most 10 - 4 =
        // 6, which is what it already holds.
        QCOMPARE(coverage(1)->text(), QStringLiteral("3"));
        QCOMPARE(count(1), QStringLiteral("0"));
        QCOMPARE(AutoSplayWindowItems(cell(0, 1)), AutoSplayWindowNumbers(0, 6));
        const std::vector<QelAutoSplayPlaneSetting> &records = dialog()->PlaneSettings().at(0);
        QCOMPARE(records[0].assignedElements, 6);
        QCOMPARE(records[1].assignedElements, 4);
        QCOMPARE(dialog()->ElementCounts().at(0).assignedElements, 10);
    }

    // Ten fixed steps of 0.5 from 0 to 4.5. The chosen text is stored in the row's record as a
    // number.
    void aimingEntries()
    {
        QVERIFY(shownSystem(4, 1));
        QCOMPARE(AutoSplayWindowItems(cell(0, 2)),
                 (QStringList{"0", "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5"}));
        QVERIFY(choose(cell(0, 2), QStringLiteral("2.5")));
        QCOMPARE(dialog()->PlaneSettings().at(0)[0].aimingFactor, 2.5);
    }

    // The limit lists from the cabinets' allowed splays (stored negated).
    void splayLimitLists_data()
    {
        QTest::addColumn<QList<QList<double>>>("allowed");
        QTest::addColumn<QStringList>("smallest");
        QTest::addColumn<QStringList>("largest");
        // There is one inner list per cabinet. The list holding only 0 is skipped, and the others
        // join to 0, 1, 2 and 5. "Smallest" leaves out the top value and "largest" the bottom one,
        // so the two limits can never be equal. The -0.0 must read "0" and not "-0".
        QTest::newRow("0, 1, 2 and 5 with a lone 0")
            << QList<QList<double>>{{0.0}, {-0.0, -1.0}, {-2.0, -5.0}, {}} << QStringList{"0", "1", "2"}
            << QStringList{"1", "2", "5"};
        // The skipped 0 is really absent: the joined angles are 1 and 2, leaving one entry in each
        // list.
        QTest::newRow("a lone 0 adds nothing") << QList<QList<double>>{{0.0}, {-1.0, -2.0}} << QStringList{"1"}
                                               << QStringList{"2"};
        // Nothing is left to join, so both lists are empty and both recorded limits fall back to
        // 0.
        QTest::newRow("only lone zeros") << QList<QList<double>>{{0.0}, {0.0}} << QStringList{} << QStringList{};
    }
    void splayLimitLists()
    {
        QFETCH(QList<QList<double>>, allowed);
        QFETCH(QStringList, smallest);
        QFETCH(QStringList, largest);
        QelSystemObject *system = flown(QStringLiteral("Limits"), 4);
        QVERIFY(system);
        // Has to come before populate(), which fills the limit lists from these angles.
        system->SetAllowedSplayLists(allowed);
        populate({system}, {{system->GetName(), AutoSplayWindowCuts(1)}});
        QCOMPARE(AutoSplayWindowItems(cell(0, 3)), smallest);
        QCOMPARE(AutoSplayWindowItems(cell(0, 4)), largest);
        QCOMPARE(cell(0, 3)->currentText(), smallest.value(0));
        QCOMPARE(cell(0, 4)->currentText(), largest.isEmpty() ? QString() : largest.last());
        const QelAutoSplayPlaneSetting &record = dialog()->PlaneSettings().at(0)[0];
        QCOMPARE(record.smallestSplayLimit, smallest.value(0).toDouble());
        QCOMPARE(record.largestSplayLimit, largest.isEmpty() ? 0.0 : largest.last().toDouble());
    }

    // Choosing one limit leaves the other list only the angles beyond it.
    void splayLimitCrossFiltering()
    {
        QelSystemObject *system = flown(QStringLiteral("Limits"), 4);
        QVERIFY(system);
        system->SetAllowedSplayLists({{0.0}, {0.0, -1.0}, {-2.0, -5.0}});
        populate({system}, {{system->GetName(), AutoSplayWindowCuts(1)}});
        // The union keeps the stored negative sign; only the lists on screen show the angles as
        // positive numbers.
        QCOMPARE(dialog()->SplayAngleUnion(), (QList<double>{0.0, -1.0, -2.0, -5.0}));
        // The largest limit starts at 5, so one step up reaches 2. The smallest list then keeps
        // only the angles below 2, and its current choice of 0 survives.
        QVERIFY(choose(cell(0, 4), QStringLiteral("2")));
        QCOMPARE(AutoSplayWindowItems(cell(0, 3)), (QStringList{"0", "1"}));
        QCOMPARE(cell(0, 3)->currentText(), QStringLiteral("0"));
        QVERIFY(choose(cell(0, 3), QStringLiteral("1")));
        // The 5 is on offer again: this list is cut only by the smallest limit, now 1, and not by
        // its own current choice of 2.
        QCOMPARE(AutoSplayWindowItems(cell(0, 4)), (QStringList{"2", "5"}));
        QCOMPARE(cell(0, 4)->currentText(), QStringLiteral("2"));
        const QelAutoSplayPlaneSetting &record = dialog()->PlaneSettings().at(0)[0];
        QCOMPARE(record.smallestSplayLimit, 1.0);
        QCOMPARE(record.largestSplayLimit, 2.0);
    }

    // Rows map to planes top to bottom; a plane chosen in one row is offered
    // in no other.
    void planeOrderAcrossRows()
    {
        QVERIFY(shownSystem(12, 5));
        QVERIFY(choose(cell(0, 0), QStringLiteral("Plane 3 - Face 1")));
        const QStringList all{"Select Prediction Plane", "Plane 1 - Face 1", "Plane 2 - Face 1", "Plane 3 - Face 1",
                              "Plane 4 - Face 1", "Plane 5 - Face 1"};
        // Row 0 still sees every plane, since no other row has chosen one and its own choice does
        // not limit it. The rows below are left with the planes after Plane 3.
        QCOMPARE(AutoSplayWindowItems(cell(0, 0)), all);
        for (int row = 1; row < 5; ++row)
            QCOMPARE(AutoSplayWindowItems(cell(row, 0)),
                     (QStringList{"Select Prediction Plane", "Plane 4 - Face 1", "Plane 5 - Face 1"}));
        // Row 1 lies between Plane 3 in row 0 and Plane 5 in row 2, so only Plane 4 is left for
        // it. Row 3 comes after the last plane and gets the placeholder alone.
        QVERIFY(choose(cell(2, 0), QStringLiteral("Plane 5 - Face 1")));
        QCOMPARE(AutoSplayWindowItems(cell(1, 0)), (QStringList{"Select Prediction Plane", "Plane 4 - Face 1"}));
        QCOMPARE(AutoSplayWindowItems(cell(3, 0)), (QStringList{"Select Prediction Plane"}));
        // mid(0, 5) is the placeholder with Planes 1 to 4: row 0 has to stay above the Plane 5
        // that row 2 holds.
        QCOMPARE(AutoSplayWindowItems(cell(0, 0)), all.mid(0, 5));
        QCOMPARE(dialog()->PlaneSettings().at(0)[2].planeName, QStringLiteral("Plane 5 - Face 1"));
    }

    // The placeholder chosen again sets the row's count to 0.
    void placeholderResetsTheRow()
    {
        QVERIFY(shownSystem(8, 2));
        QVERIFY(choose(cell(0, 0), QStringLiteral("Plane 1 - Face 1")));
        QVERIFY(choose(cell(0, 1), QStringLiteral("3")));
        // Eight entries give 7 elements, and 7 - 3 = 4 are left. Once the row is reset all 7 are
        // free again.
        QCOMPARE(count(1), QStringLiteral("4"));
        QVERIFY(choose(cell(0, 0), QStringLiteral("Select Prediction Plane")));
        QCOMPARE(cell(0, 1)->currentText(), QStringLiteral("0"));
        QCOMPARE(count(1), QStringLiteral("7"));
        const QelAutoSplayPlaneSetting &record = dialog()->PlaneSettings().at(0)[0];
        // The record stores the placeholder's text as the plane name and not an empty string, so a
        // check for "no plane chosen" has to compare with that text.
        QCOMPARE(record.planeName, QStringLiteral("Select Prediction Plane"));
        QCOMPARE(record.assignedElements, 0);
    }

    // Both refusals leave the window open and ask for nothing.
    void warnings_data()
    {
        QTest::addColumn<bool>("choosePlane");
        QTest::addColumn<QString>("text");
        // With no plane chosen in any row the first message appears. The second row of data
        // chooses a plane but leaves its count at 0, which gets past the first check and stops at
        // the second.
        QTest::newRow("no plane") << false << "No surfaces are selected. Please select at least one surface to splay";
        QTest::newRow("no cabinet") << true << "No speakers are assigned to the selected surfaces";
    }
    void warnings()
    {
        QFETCH(bool, choosePlane);
        QFETCH(QString, text);
        QVERIFY(shownSystem(4, 2));
        if (choosePlane)
            QVERIFY(choose(cell(1, 0), QStringLiteral("Plane 2 - Face 1")));
        // Counts how often the window asks for a splay. The lambda refers to this local, which is
        // why cleanup() has to cut the connection.
        int requests = 0;
        connect(dialog(), &QelAutoSplay::PerformAutosplay, this, [&requests] { ++requests; });
        f->shown.clear();
        QTest::mouseClick(button("applyBtn"), Qt::LeftButton);
        QTest::mouseClick(button("okBtn"), Qt::LeftButton);
        // One message per button, in the order of the clicks: Apply and OK run the same checks.
        QCOMPARE(shownWarnings(), (QStringList{"0 " + text, "0 " + text}));
        QCOMPARE(requests, 0);
        QVERIFY(dialog()->isVisible());
        QVERIFY(button("applyBtn")->isEnabled());
    }

    // Apply hands over and disables itself until something changes; OK after
    // an unchanged Apply only hides.
    void applyThenOk()
    {
        QelSystemObject *system = shownSystem(6, 1);
        QVERIFY(system);
        QVERIFY(choose(cell(0, 0), QStringLiteral("Plane 1 - Face 1")));
        // Six entries give 5 elements, so this row takes all of them.
        QVERIFY(choose(cell(0, 1), QStringLiteral("5")));
        int requests = 0;
        connect(dialog(), &QelAutoSplay::PerformAutosplay, this, [&requests] { ++requests; });
        // Cleared first, so that finding it set after the click can only come from what Apply
        // started.
        f->project->isModified = false;
        QTest::mouseClick(button("applyBtn"), Qt::LeftButton);
        QCOMPARE(requests, 1);
        QVERIFY(f->project->isModified); // the main window splayed it
        QVERIFY(!button("applyBtn")->isEnabled());
        QVERIFY(dialog()->IsApplied());
        QVERIFY(dialog()->isVisible());
        // Any change to a row makes Apply available again. The second Apply then brings the window
        // back to the unchanged state that the OK below needs.
        QVERIFY(choose(cell(0, 2), QStringLiteral("1")));
        QVERIFY(button("applyBtn")->isEnabled());
        QTest::mouseClick(button("applyBtn"), Qt::LeftButton);
        QCOMPARE(requests, 2);
        QTest::mouseClick(button("okBtn"), Qt::LeftButton);
        // The settings were already applied, so OK sends no third request and just hides the
        // window. Hiding also clears the applied state, ready for the next showing.
        QCOMPARE(requests, 2);
        QVERIFY(!dialog()->isVisible());
        QVERIFY(!dialog()->IsApplied());
        QVERIFY(button("applyBtn")->isEnabled());
        QVERIFY(f->shown.isEmpty());
    }

    // Every system's settings go into the map; only the shown one is splayed.
    void everySystemInTheMap()
    {
        QelSystemObject *first = flown(QStringLiteral("First"), 6);
        QelSystemObject *second = flown(QStringLiteral("Second"), 8);
        QVERIFY(first && second);
        second->SetAllowedSplayLists({{0.0, -1.0, -2.0, -5.0}});
        populate({first, second}, {{first->GetName(), AutoSplayWindowCuts(2)}, {second->GetName(), AutoSplayWindowCuts(3)}});
        // After a population the last system of the list is the one shown, not the first.
        QCOMPARE(systemCombo()->currentText(), second->GetName());
        QCOMPARE(planeTable()->rowCount(), 3);
        // Row 0 gets the second plane on purpose, so that the checks below can tell a result filed
        // by row from one filed by plane.
        QVERIFY(choose(cell(0, 0), QStringLiteral("Plane 2 - Face 1")));
        QVERIFY(choose(cell(0, 1), QStringLiteral("4")));
        QVERIFY(choose(cell(0, 2), QStringLiteral("1.5")));
        QVERIFY(choose(cell(0, 4), QStringLiteral("2")));
        // Changing the system swaps the rows, while the choices made for the second system stay in
        // its own records. The map checked below still has them.
        QVERIFY(choose(systemCombo(), first->GetName()));
        QCOMPARE(planeTable()->rowCount(), 2);
        QCOMPARE(count(2), QStringLiteral("5"));
        QVERIFY(choose(cell(1, 0), QStringLiteral("Plane 2 - Face 1")));
        QVERIFY(choose(cell(1, 1), QStringLiteral("3")));

        ListOfObjects splayed;
        SpeakerSysLSIntersectionDataMap handed;
        // Both arguments are references that belong to the emitter, so they are copied here and
        // compared after the click.
        connect(dialog(), &QelAutoSplay::PerformAutosplay, this,
                [&](const ListOfObjects &systems, SpeakerSysLSIntersectionDataMap &map) {
                    splayed = systems;
                    handed = map;
                });
        QTest::mouseClick(button("applyBtn"), Qt::LeftButton);
        // The shown system is the only one in the list to splay, although the map carries the
        // settings of both.
        QCOMPARE(splayed, (ListOfObjects{first}));
        QCOMPARE(handed.size(), size_t(2));
        const std::vector<LSIntersectionData> &a = handed.at(first->GetName());
        // autoSplayIndex carries the number of elements assigned to the plane, and autoSplayValue
        // the aiming factor. A plane that no row chose gets 0.
        QCOMPARE(a[0].autoSplayIndex, 0);
        QCOMPARE(a[1].name, QStringLiteral("Plane 2 - Face 1"));
        QCOMPARE(a[1].autoSplayIndex, 3);
        QCOMPARE(a[1].autoSplayValue, 0.0);
        // No cabinet of the first system has a choice of splay: both limits 0.
        QCOMPARE(a[1].autoSplayFactor1, 0.0);
        QCOMPARE(a[1].autoSplayFactor2, 0.0);
        const std::vector<LSIntersectionData> &b = handed.at(second->GetName());
        QCOMPARE(b[0].autoSplayIndex, 0);
        QCOMPARE(b[2].autoSplayIndex, 0);
        // The choice made in row 0 arrives at index 1, the position of Plane 2: results are filed
        // by plane and not by row.
        QCOMPARE(b[1].autoSplayIndex, 4);
        QCOMPARE(b[1].autoSplayValue, 1.5);
        // Factor 1 is the smallest limit, left at its default of 0, and factor 2 the largest, set
        // to 2.
        QCOMPARE(b[1].autoSplayFactor1, 0.0);
        QCOMPARE(b[1].autoSplayFactor2, 2.0);
        // Plane 2 starts at 20 - 3 = 17, so the cut's geometry comes through together with the
        // choices.
        QCOMPARE(b[1].firstPoint[2], 17.0);
    }

    // Return and Shift with Enter act as OK; Enter alone, and any key without
    // a project, do nothing.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("acts");
        // The modifiers have to fit the key: Return acts only without Shift and Enter only with
        // it. The keypad modifier is what Qt reports for the Enter key of the number pad.
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift with Enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << true;
        QTest::newRow("Enter alone") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
        QTest::newRow("Shift with Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, acts);
        QVERIFY(shownSystem(4, 1));
        QVERIFY(choose(cell(0, 0), QStringLiteral("Plane 1 - Face 1")));
        QVERIFY(choose(cell(0, 1), QStringLiteral("2")));
        int requests = 0;
        connect(dialog(), &QelAutoSplay::PerformAutosplay, this, [&requests] { ++requests; });
        // Sent to the window itself and not to a field inside it, so that the window's own key
        // handling is what is tested.
        QTest::keyClick(dialog(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(requests, acts ? 1 : 0);
        // A key that acts also hides the window, as a click on OK does; one that does not act
        // leaves it open.
        QCOMPARE(dialog()->isVisible(), !acts);
    }

    // Every Tab in the rotation field ends in X.
    void tabInRotation()
    {
        QVERIFY(shownSystem(4, 1));
        // Focus moves only inside an active window, so this has to be settled before the first
        // setFocus().
        QApplication::setActiveWindow(dialog());
        QVERIFY(QTest::qWaitForWindowActive(dialog()));
        // The second round shows that the jump from the rotation back to X happens each time and
        // not just once.
        for (int round = 0; round < 2; ++round) {
            field("zRot")->setFocus(Qt::OtherFocusReason);
            // Focus may arrive a little later, so the macro keeps trying until it does or a time
            // limit runs out.
            QTRY_VERIFY(field("zRot")->hasFocus());
            QTest::keyClick(field("zRot"), Qt::Key_Tab);
            QTRY_VERIFY(field("xPos")->hasFocus());
        }
    }

    // A position edit through the main window: the system moves in the
    // project (display unit to metres) and the window shows what the project
    // collects now (no listening surface: no row, OK and Apply off).
    void positionEditThroughTheMainWindow()
    {
        QelSystemObject *system = shownSystem(4, 2);
        QVERIFY(system);
        QString name;
        double values[4] = {0, 0, 0, 0};
        // This lambda comes on top of the main window's own connection, so the edit is recorded
        // and also really carried out.
        connect(dialog(), &QelAutoSplay::UpdateSpeakerFromAutosplay, this,
                [&](QString n, double x, double y, double z, double r) {
                    name = n;
                    values[0] = x, values[1] = y, values[2] = z, values[3] = r;
                });
        typeInto(field("xPos"), QStringLiteral("4.5"));
        QCOMPARE(name, system->GetName());
        QCOMPARE(values[0], 4.5);
        // Only X was typed, but the signal carries all four values, so the rotation must be the
        // system's present one.
        QCOMPARE(values[3], system->GetPrimitiveProperties()->getRotZ());
        QCOMPARE(f->project->flownArrays.value(name)->getAnchor()->getX(), 4.5);
        QCOMPARE(double(system->GetPrimitiveProperties()->getX()), 4.5);
        QCOMPARE(systemCombo()->currentText(), name);
        // The two cuts given by hand are gone: the main window's answer populates the window again
        // from the project, which has no surface to cut.
        QCOMPARE(planeTable()->rowCount(), 0);
        QVERIFY(!button("okBtn")->isEnabled());
        QCOMPARE(field("xPos")->value(), 4.5);
    }

    // The answer to a position edit re-populates the window: the same number
    // of planes keeps every choice, another number brings the defaults back.
    void positionEditKeepsOrResetsRows_data()
    {
        QTest::addColumn<int>("planesAfter");
        QTest::addColumn<bool>("kept");
        QTest::newRow("same count") << 2 << true;
        QTest::newRow("another count") << 3 << false;
    }
    void positionEditKeepsOrResetsRows()
    {
        QFETCH(int, planesAfter);
        QFETCH(bool, kept);
        QelSystemObject *system = flown(QStringLiteral("Moved"), 8);
        QVERIFY(system);
        system->SetAllowedSplayLists({{0.0, -1.0, -2.0, -5.0}});
        // The main window would answer with the project's own planes, and there are none. Its link
        // is removed so that the lambda below can answer with a chosen number of planes; cleanup()
        // puts the link back.
        disconnect(dialog(), &QelAutoSplay::UpdateSpeakerFromAutosplay, f->window.get(), nullptr);
        connect(dialog(), &QelAutoSplay::UpdateSpeakerFromAutosplay, this, [&] {
            f->window->setCreateAutoSplayUI(false);
            // The new cuts are 9 long where the first ones were 12, so the check on linearCoverage
            // shows that fresh geometry was taken in.
            SpeakerSysLSIntersectionDataMap planes{{system->GetName(), AutoSplayWindowCuts(planesAfter, 9.0)}};
            dialog()->PopulateData({system}, planes);
        });
        populate({system}, {{system->GetName(), AutoSplayWindowCuts(2)}});
        QVERIFY(choose(cell(1, 0), QStringLiteral("Plane 2 - Face 1")));
        QVERIFY(choose(cell(1, 1), QStringLiteral("3")));
        QVERIFY(choose(cell(1, 2), QStringLiteral("2")));
        QVERIFY(choose(cell(1, 4), QStringLiteral("2")));
        // Chosen after the largest limit was lowered to 2; by then this list offers 0 and 1.
        QVERIFY(choose(cell(1, 3), QStringLiteral("1")));
        typeInto(field("zRot"), QStringLiteral("12"));
        QCOMPARE(planeTable()->rowCount(), planesAfter);
        const QStringList row1{cell(1, 0)->currentText(), cell(1, 1)->currentText(), cell(1, 2)->currentText(),
                               cell(1, 3)->currentText(), cell(1, 4)->currentText()};
        if (kept)
            QCOMPARE(row1, (QStringList{"Plane 2 - Face 1", "3", "2", "1", "2"}));
        else
            QCOMPARE(row1, (QStringList{"Select Prediction Plane", "0", "0", "0", "5"}));
        const QelAutoSplayPlaneSetting &record = dialog()->PlaneSettings().at(0)[1];
        QCOMPARE(record.assignedElements, kept ? 3 : 0);
        // Holds in both cases: keeping the choices does not keep the old length.
        QCOMPARE(record.linearCoverage, 9.0);
        // Eight entries give 7 elements, so 7 - 3 = 4 are left when the choice is kept, and all 7
        // when it is not.
        QCOMPARE(count(1), kept ? QStringLiteral("4") : QStringLiteral("7"));
    }

    // The window follows a drag; closing it only hides it.
    void dragAndClose()
    {
        QVERIFY(shownSystem(4, 1));
        const QPoint start = dialog()->pos();
        const QPoint grip(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog(), &press);
        // The pointer is 30 right and 15 down from where it gripped the window, and the window has
        // to move by just that much.
        QMouseEvent move(QEvent::MouseMove, grip + QPoint(30, 15), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog(), &move);
        QCOMPARE(dialog()->pos(), start + QPoint(30, 15));
        QMouseEvent release(QEvent::MouseButtonRelease, grip + QPoint(30, 15), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(dialog(), &release);
        const QPoint rest = dialog()->pos();
        // No button is held any more, so this large movement must leave the window where it is;
        // the release has ended the drag.
        QMouseEvent after(QEvent::MouseMove, grip + QPoint(80, 80), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(dialog(), &after);
        QCOMPARE(dialog()->pos(), rest);

        QVERIFY(choose(cell(0, 0), QStringLiteral("Plane 1 - Face 1")));
        QVERIFY(choose(cell(0, 1), QStringLiteral("1")));
        // Applied first so that IsApplied() is true; otherwise the check that closing clears it
        // would prove nothing.
        QTest::mouseClick(button("applyBtn"), Qt::LeftButton);
        QVERIFY(dialog()->IsApplied());
        // close() returns false because the window refuses the close event and hides itself, so
        // the object lives on and can be shown again.
        QVERIFY(!dialog()->close());
        QVERIFY(!dialog()->isVisible());
        QVERIFY(!dialog()->IsApplied());
        QVERIFY(button("applyBtn")->isEnabled());
        dialog()->show();
        QTest::mouseClick(button("cancelBtn"), Qt::LeftButton);
        QVERIFY(!dialog()->isVisible());
    }

    // A switch to another project empties the window too, and the next
    // rebuild forgets the rows' choices.
    void switchedProjectLetsGo()
    {
        QelSystemObject *system = shownSystem(4, 2);
        QVERIFY(system);
        QVERIFY(choose(cell(0, 0), QStringLiteral("Plane 1 - Face 1")));
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        const int first = manager->GetActiveProjectNumber();
        f->window->CreateNewProject();
        QVERIFY(manager->GetNumberOfOpenedProjects() >= 2);
        // Project numbers start at 1 and at least two projects are open, so this always names a
        // project other than the first.
        const int other = first == 1 ? 2 : 1;
        // Switches only if the new project did not become the active one by itself; either way the
        // active project has changed by the next check.
        if (manager->GetActiveProjectNumber() == first)
            f->window->SwitchToNextProject(other);
        QCOMPARE(manager->GetActiveProjectNumber(), other);
        f->window->SwitchToNextProject(first);
        QCOMPARE(manager->GetActiveProjectNumber(), first);
        // The first project is active again, yet the window stays empty: a switch lets go of the
        // systems and does not bring them back.
        QVERIFY(dialog()->Systems().empty());
        QVERIFY(dialog()->IntersectionMap().empty());
        QVERIFY(dialog()->PlaneSettings().empty());
        QCOMPARE(dialog()->CurrentSystemIndex(), -1);
        QCOMPARE(systemCombo()->count(), 0);
        // The wish to forget the rows' choices stays pending until the next rebuild, which the
        // menu command below triggers and which clears it.
        QVERIFY(dialog()->ResetsSelections());
        f->window->ui->actionAuto_Splay->trigger();
        QVERIFY(dialog()->isVisible());
        QVERIFY(!dialog()->ResetsSelections());
        // A search and not an exact comparison, because the project still holds the systems flown
        // by earlier cases.
        QVERIFY(std::find(dialog()->Systems().begin(), dialog()->Systems().end(), system) != dialog()->Systems().end());
    }

    // The systems belong to the project: closing it empties the window.
    void closedProjectLetsGo()
    {
        QVERIFY(shownSystem(4, 2));
        f->window->CloseProject();
        QVERIFY(dialog()->Systems().empty());
        QVERIFY(dialog()->IntersectionMap().empty());
        QVERIFY(dialog()->PlaneSettings().empty());
        QVERIFY(dialog()->ElementCounts().empty());
        QCOMPARE(dialog()->CurrentSystemIndex(), -1);
        QCOMPARE(systemCombo()->count(), 0);
        QCOMPARE(planeTable()->rowCount(), 0);
        QVERIFY(!dialog()->isVisible());
        // OK and Return must both cope with a window that has no systems and no rows.
        QTest::mouseClick(button("okBtn"), Qt::LeftButton);
        dialog()->show();
        QTest::keyClick(dialog(), Qt::Key_Return);
        // Either silence or the "No surfaces" message is accepted here.
        QVERIFY(f->shown.isEmpty() || f->shown.last().text.startsWith(QLatin1String("No surfaces")));
        // The helper's pointer still refers to the closed project. It is taken afresh from the
        // main window and prepared again, so that the next case can fly a system.
        f->project = f->window->currentProject;
        f->PrepareProject();
    }

    // Without a project no key acts and the menu command shows nothing.
    void keysWithoutProject()
    {
        QVERIFY(shownSystem(4, 1));
        f->window->CloseAllOpenProjects();
        // flown() uses this pointer, so no case that builds a system may follow this one.
        f->project = nullptr;
        QVERIFY(!QelProjectManager::GetCurrentInstance()->GetActiveProject());
        QVERIFY(dialog()->Systems().empty());
        // Shown directly, because without a project the menu command would not bring the window
        // up.
        dialog()->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog()));
        f->window->ui->actionAuto_Splay->trigger();
        f->shown.clear();
        QTest::keyClick(dialog(), Qt::Key_Return);
        // With a project, Return on an empty window gives the "No surfaces" message, as in
        // menuCommand(). No message at all shows that the key was dropped before those checks.
        QVERIFY(f->shown.isEmpty());
        QVERIFY(dialog()->isVisible());
    }
};

// Supplies main() with a QApplication and runs the slots above. The .moc include has to follow
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAutoSplayWindow)
#include "tst_auto_splay_window.moc"
