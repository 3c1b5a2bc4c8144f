// The ground-stacked page in the Insert Loudspeaker window, opened from the
// main window's Insert menu and picked in the page switch as a user picks it:
// the default name, the snapshot and the preview (its record's elements
// bottom first), the front and rear reference point of the bottom cabinet,
// OK and Apply with their refusals in order (messages through the hook),
// Apply, Apply, Revert, OK and Cancel with the undo history, the unchanged OK
// that leaves the stack in place, the rig read-outs in several units and
// mains settings, the rigging report's file names and the Tab rule.
#include "tests/Insert/SystemUpdateUndo.h"
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Rigging/GroundStackFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelGroundStackedLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <vtkActor.h>
#include <vtkProperty.h>

#include <cmath>
#include <memory>
#include <vector>

#ifndef KELD_TEST_METATYPE_STD_STRING
#define KELD_TEST_METATYPE_STD_STRING
// A signal argument is read back from a QSignalSpy as a QVariant, which needs the type declared
// here. The guards keep the declaration single when an included header already made it, since a
// second one for the same type does not compile.
Q_DECLARE_METATYPE(std::string)
#endif
#ifndef KELD_TEST_METATYPE_QEL_INVENTORY_TYPE
#define KELD_TEST_METATYPE_QEL_INVENTORY_TYPE
Q_DECLARE_METATYPE(QEL_INVENTORY_TYPE)
#endif

namespace {

// Every model a ground stack of the product data may hold, from the bottom list up.
QStringList GsPageTestStackModels()
{
    // The list grows while the loop walks it: size() is read again on each pass, so a model
    // appended by a later step is visited too, and its own followers are added in turn. The
    // contains() test keeps each follower from being added twice, which also ends the loop when
    // two models allow each other.
    QStringList models = QelProductNames::GetGroundStackLoudpeakerDefault();
    for (int i = 0; i < models.size(); ++i) {
        // A model without constraints gives null here; the loop below then runs over an empty
        // list, and the model stays in the result without followers.
        QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(models.at(i));
        for (const QString &next : constraints ? constraints->GetallowedNextRiggableObjectsGS() : QStringList()) {
            if (!models.contains(next))
                models << next;
        }
    }
    // The default models come first and their followers after them, in the order found.
    // BuildWindow() depends on the list being complete for the stacks a case can pick, because it
    // loads a mesh for these models only.
    return models;
}

// The cabinets and frames of GroundStackFixture.h: a cabinet 400 mm deep,
// 50 kg, 1.25 A, 1.0 A and 0.5 A at 100, 115 and 230 V; a frame 20 kg.
constexpr double kGsPageTestDepthMm = 400.0;

} // namespace

// The cases drive the page by mouse and keyboard and then compare three things: what the page
// shows, what the project has filed and how many undo steps exist. One window serves the cases,
// built by the first init() and brought back to its starting state before each further case; a
// single case gets a window of its own. A helper that fails a QVERIFY returns only from itself, so
// the case goes on after it.
class TestGroundStackedInsertPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // Owns the records that fileOther() puts into the project's maps as plain pointers. They must
    // leave the maps before this vector is cleared, which is the order ForgetOthers() keeps.
    std::vector<std::unique_ptr<QelSystemLoudSpeakerArray>> others;
    // What a case could see of the shared window's insert window as built.
    LoudspeakerInsertState::AsBuilt insertAsBuilt;

    // Read anew on each call, so the helpers keep working after the window is rebuilt. They need f
    // to be set: calling one after f.reset() would go through a null pointer.
    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    QelProject *project() const { return f->project; }
    QelGroundStackedLSInsert *page() const { return insertWindow()->findChild<QelGroundStackedLSInsert *>(); }
    // The page's own widgets (the flown page has widgets of the same names);
    // the header strip stays in the page's hidden window.
    template <typename T>
    T *own(const char *name) const
    {
        // The content widget is searched before the page itself, because findChild() looks at
        // descendants only and the content may be the very widget asked for. A name found in
        // neither place gives null.
        QWidget *content = page()->Content();
        if (content && content->objectName() == QLatin1String(name))
            return qobject_cast<T *>(content);
        T *widget = content ? content->findChild<T *>(QLatin1String(name)) : nullptr;
        return widget ? widget : page()->findChild<T *>(QLatin1String(name));
    }
    template <typename T>
    T *part(const char *name) const
    {
        // Searches the whole insert window, so where both pages have a widget of the same name
        // this may find the flown page's. Use own() for the stacked page's fields.
        return insertWindow()->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *nameField() const { return part<QLineEdit>("insertObjectName"); }
    QTableWidget *table() const { return page()->Content()->findChild<QTableWidget *>(QStringLiteral("systemElements_tableWidget")); }
    QelSystemObject *preview() const { return project()->GetGroundObjecrForPreview(); }
    // Cases compare this number with one taken earlier in the same case and not with a fixed
    // figure, so steps left by earlier work do not matter.
    int undoCount() const { return project()->getActionExe()->GetActionHistory()->UndoList().size(); }
    QelGroundLoudSpeakerArray *stack(const QString &name) const
    {
        // A missing name and a record of another type both give null, so QVERIFY(!stack(name))
        // also holds for a name never filed.
        return dynamic_cast<QelGroundLoudSpeakerArray *>(project()->groundStackedArrays.value(name, nullptr));
    }
    QStringList shownTexts() const
    {
        // Each text is the number of the message kind, a bar and the message, such as
        // "0|Loudspeaker name cannot be empty". Information messages are left out, so an empty
        // list means no other kind was shown, not that nothing was.
        QStringList texts;
        for (const QelShownMessage &m : f->shown) {
            if (m.kind != QEL_MESSAGE_INFORMATION)
                texts << QString::number(int(m.kind)) + QLatin1Char('|') + m.text;
        }
        return texts;
    }

    static void Pick(QComboBox *box, const QString &text)
    {
        QVERIFY2(box, qPrintable(text));
        // findText() gives -1 for a missing text; checking it here names that text in the failure
        // instead of clicking at an invalid index.
        const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(index >= 0, qPrintable(text));
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        // The combo's index counts rows of its own model, so it is turned into an index of the
        // popup's view. Scrolling to it first matters for long lists: the rectangle of a row out
        // of sight lies outside the viewport, and a click there would not reach it.
        const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        // The popup must be gone before the next step, or the following click would land on it and
        // not on the page.
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(box->currentText(), text);
    }
    // A radio button takes clicks on its indicator and text only.
    void click(QAbstractButton *button)
    {
        // For other buttons the empty point makes QTest click the centre. A radio button can be
        // wider than its text, so the click goes 8 pixels in from the left edge at half the
        // height, where the indicator is.
        const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
        QTest::mouseClick(button, Qt::LeftButton, {}, radio ? QPoint(8, button->height() / 2) : QPoint());
    }
    void typeName(const QString &text)
    {
        // Typing needs the keyboard focus, so it is taken first. The old text is selected and
        // deleted before the new one is typed; an empty text then leaves an empty field, which the
        // refusal cases use.
        QLineEdit *field = nameField();
        QVERIFY(LoudspeakerInsertState::TakeKeyboardFocus(field));
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    void typeValue(QelCustomDoubleSpinBox *field, double value)
    {
        QVERIFY(InsertWindowFocus::TypeValue(field, value));
    }
    bool openFromMenu()
    {
        // Opens the window the way a user does and leaves the choice of page to the caller;
        // refusedFlownPositionLeavesThisPageFree() uses it to start on the flown page.
        return LoudspeakerInsertState::OpenFromMenu(f->window.get());
    }
    void openPage()
    {
        // The page is looked up only after it was picked in the switch, and the case waits until
        // its content is visible, because clicks on a hidden widget would do nothing useful.
        QVERIFY(openFromMenu());
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_GROUND_STACKED);
        QVERIFY(page());
        QTRY_VERIFY(own<QWidget>("groundStackedWidget")->isVisible());
    }
    void fileOther(QMap<QString, QelSystemLoudSpeakerArray *> &map, const QString &name)
    {
        // The map key and the anchor's name must be the same text: ForgetOthers() finds the entry
        // again by the anchor's name, and a different key would leave a dangling pointer in the
        // map.
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Other"), 0, 0, 0, 0, 0, 0, false, true,
                                                      QelFactorofSafetyStandard(0), QelPickupPoints(0));
        others.emplace_back(new QelSystemLoudSpeakerArray(anchor, {}, {}));
        map.insert(name, others.back().get());
    }
    QStringList tableModelsBottomFirst() const
    {
        // Row 0 is the top of the stack, whereas the records run from the bottom up, so rows 5 to
        // 0 of a six-row table are read in that order. Column 1 holds the model, column 2 the
        // splay and column 3 the centre line button.
        QStringList models;
        for (int row = table()->rowCount() - 1; row >= 0; --row)
            models << QelCellFrame::ChildAt<QComboBox>(table(), row, 1)->currentText();
        return models;
    }

    static bool WithoutCabinets()
    {
        // The text must equal the slot's name. If the slot is renamed without this line, the case
        // silently runs in the shared window with its cabinets loaded.
        return QLatin1String(QTest::currentTestFunction()) == "refusedByTheProjectThenInserted";
    }
    // The window with the stacks' models loaded (the frames only, without
    // cabinets); a window shared by the cases takes its insert window's
    // description after loading them.
    void BuildWindow(bool withoutCabinets)
    {
        // Unit 2 is metres, as the read-out rows below show. It is set before the window is built,
        // so the window starts in metres even after a case that chose another unit.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        f.reset(new InventoryWindow);
        for (const QString &model : GsPageTestStackModels()) {
            QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model);
            // A model without constraints counts as a cabinet here and is skipped as well; only
            // grid models, the frames, are loaded for the window without cabinets.
            if (withoutCabinets && !(constraints && constraints->isGridModel()))
                continue;
            const bool grid = constraints && constraints->isGridModel();
            // Loading is checked model by model, since a mesh missing here would show up much
            // later as a missing preview or a refused stack.
            QVERIFY2(grid ? LoadStackFrame(model) : LoadStackCabinet(model), qPrintable(model));
        }
        // The description is taken after loading because init() hands it to StartNextCase() as the
        // state to start from. The window without cabinets is used by one case and then closed, so
        // it needs none.
        if (!withoutCabinets)
            LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
    }
    void ForgetOthers()
    {
        // The name is removed from each of the project's maps, as a record does not remember which
        // map it was filed in. A case that files a stack of its own under the same name loses that
        // entry here too.
        for (const auto &record : others) {
            for (auto *map : project()->SystemRecordMaps())
                map->remove(record->getAnchor()->getName());
        }
        others.clear();
    }
    void CloseWindow()
    {
        // Without a window there is nothing to undo, so a second call, such as cleanupTestCase()
        // after a case that closed its own window, does no harm.
        if (!f)
            return;
        if (insertWindow()->isVisible())
            insertWindow()->close();
        // Must come before f.reset(): it reaches the project through f, and the project must not
        // be left with pointers to records that are about to be deleted.
        ForgetOthers();
        f.reset();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    }

private slots:
    void initTestCase()
    {
        // Both types are registered at run time before a spy is created, so that arguments of
        // these types can be copied out of a signal.
        qRegisterMetaType<QEL_INVENTORY_TYPE>();
        qRegisterMetaType<std::string>();
        // Runs before the first init(), where BuildWindow() already looks up constraints by model.
        QelRigConstraintsHash::UpdaterigConstraints();
    }

    void cleanupTestCase() { CloseWindow(); }

    void init()
    {
        // One case starts with the cabinets' files missing: it checks what a
        // window built without them refuses, so it has a window of its own.
        if (WithoutCabinets()) {
            // Closes the shared window first, so that two windows never exist side by side; f is
            // null again when the new one is built.
            CloseWindow();
            BuildWindow(true);
            return;
        }
        // Null before the first case and again after the case with its own window. In both
        // situations the shared window is built here, whichever case comes next.
        if (!f)
            BuildWindow(false);
        LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt);
    }

    void cleanup()
    {
        // Needs the window, so it stands before the CloseWindow() at the end of this method.
        ForgetOthers();
        // The report case's hook holds references to variables of that case. It has to go when the
        // case ends, also when it ended early on a failed check.
        QelFileDialog::SetHook({});
        // Two cases set limits on the one shared limiter. Left in place, they would refuse
        // positions in later cases that never asked for limits.
        QelVenueLimiter::DeleteLimiterInstance();
        // The window of its own goes; the next case builds the shared one.
        if (WithoutCabinets())
            CloseWindow();
    }

    // ---- Opening: name, snapshot and preview.

    void openingShowsTheDefaultRowsWithTheirPreview()
    {
        openPage();
        QCOMPARE(nameField()->text(), QStringLiteral("Ground Stacked Loudspeaker System 1"));
        QCOMPARE(own<QWidget>("groundStackedWidget")->property("InsertObjectName").toString(),
                 QStringLiteral("Ground Stacked Loudspeaker System 1"));
        QVERIFY(!own<QComboBox>("pageSwitch_2")->isVisible());
        QVERIFY(!own<QLabel>("insertxyz")->isVisible());
        // Six rows stand for one frame with five cabinets on it. Later cases build on this number:
        // one "+" gives 7 rows and one "-" gives 5.
        QCOMPARE(table()->rowCount(), 6);
        QVERIFY(page()->RevertSnapshot());
        QVERIFY(preview());
        QCOMPARE(preview()->GetName(), QStringLiteral("Ground_Preview"));
        // Kept as a pointer and read again after the "+" click below, so the case also shows that
        // the page changes this record in place and does not replace it.
        QelSystemLoudSpeakerArray *record = page()->PreviewRecord();
        QVERIFY(record);
        QCOMPARE(record->getAnchor()->getName(), QStringLiteral("GROUND_PREVIEW"));
        // Anchor point 5 is the front reference point and 11 the rear one, as
        // referencePointFollowsTheBottomCabinet() shows; a page just opened stands on the front.
        QCOMPARE(record->getAnchor()->getAnchorPoint(), QelAnchorPoints(5));
        // The record's elements run from the bottom row up, as the snapshot's.
        QStringList recordModels;
        for (const QelSystemLoudSpeakerElement *element : record->getLsSystemelement())
            recordModels << element->getModel();
        QCOMPARE(recordModels, tableModelsBottomFirst());
        QStringList snapshotModels;
        for (const QelSystemLoudSpeakerElement *element : page()->RevertSnapshot()->getLsSystemelement())
            snapshotModels << element->getModel();
        QCOMPARE(snapshotModels, recordModels);
        // The bottom element's splay text is the one U+0000 character.
        QCOMPARE(page()->RevertSnapshot()->getLsSystemelement().first()->getSplayAngle(), QString(QChar(0)));
        // Neither name is a system of the project.
        for (const auto *map : project()->SystemRecordMaps()) {
            // The preview's object and its record spell the name differently, so both spellings
            // are looked for. Either one among the systems would mean the preview had been filed
            // as a real stack.
            QVERIFY(!map->contains(QStringLiteral("Ground_Preview")));
            QVERIFY(!map->contains(QStringLiteral("GROUND_PREVIEW")));
        }
        QVERIFY(!project()->loudspeakerObjects.contains(QStringLiteral("Ground_Preview")));
        // A row added redraws the preview's record.
        click(own<QPushButton>("insertElementGroundStackLS"));
        // Six default rows plus the one just added. The pointer was taken before the click, so the
        // count proves the update reached the same record.
        QCOMPARE(record->getLsSystemelement().size(), 7);
        // The read-outs left their sample texts.
        QCOMPARE(own<QLabel>("ecCountTotal")->text(), QStringLiteral("7"));
        QCOMPARE(own<QLabel>("ecCountTotal_30Percent")->text(), QStringLiteral("7"));
        QCOMPARE(own<QLabel>("RefPosLabel")->text(), QStringLiteral("Reference Point Position (m)"));
        const QString shot = QDir::temp().filePath(QStringLiteral("ground-stacked-page.png"));
        // The picture is for a person to look at; its result is not checked, and a failed save
        // does not fail the case.
        insertWindow()->grab().save(shot);
        qInfo("screenshot: %s", qPrintable(shot));
        // Closing drops the snapshot and the preview.
        insertWindow()->close();
        QVERIFY(!preview());
        QVERIFY(!page()->RevertSnapshot());
    }

    void showingAgainKeepsTheOnePreview()
    {
        openPage();
        // The addresses of the preview and the snapshot are compared after a change to the flown
        // page and back. Equal contents would not be enough: a second preview or a fresh snapshot
        // is what this case rules out.
        QelSystemObject *first = preview();
        const QelGroundLoudSpeakerArray *snapshot = page()->RevertSnapshot();
        QVERIFY(first);
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_FLOWN);
        QTRY_VERIFY(!own<QWidget>("groundStackedWidget")->isVisible());
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_GROUND_STACKED);
        QTRY_VERIFY(own<QWidget>("groundStackedWidget")->isVisible());
        QCOMPARE(preview(), first);
        QCOMPARE(page()->RevertSnapshot(), snapshot);
    }

    // A layer chosen in the combo recolours the preview, not the project.
    void layerChoiceRecoloursThePreview()
    {
        // The layer is made before the window opens, so that the combo lists it when the case
        // picks it.
        QelLayer *second = NewNamedLayer(project()->layerManager, "Tinted");
        second->SetLayerColor(0.25, 0.5, 0.75, 1.0);
        openPage();
        Pick(part<QComboBox>("layersComboBox"), QStringLiteral("Tinted"));
        QCOMPARE(preview()->GetLayer(), second);
        int coloured = 0;
        for (vtkActor *actor : preview()->GetViewPort1ActorList()) {
            // This local variable hides the own() helper inside the loop, so the helper cannot be
            // called there. Actors of another class, or without a property, are passed over.
            auto *own = dynamic_cast<QelActor *>(actor);
            if (!own || !own->GetProperty())
                continue;
            // The centre, centre-of-gravity and cross lines are left out by name, so the case does
            // not say what colour they take. A new helper line with a colour of its own would need
            // its name added here.
            const QString actorName = own->GetName();
            if (actorName == QLatin1String("centerLines") || actorName == QLatin1String("COGLine")
                || actorName == QLatin1String("CrossLines"))
                continue;
            double rgb[3];
            own->GetProperty()->GetColor(rgb);
            QVERIFY2(std::abs(rgb[0] - 0.25) < 1e-9 && std::abs(rgb[1] - 0.5) < 1e-9 && std::abs(rgb[2] - 0.75) < 1e-9,
                     qPrintable(actorName));
            ++coloured;
        }
        // Without this check a preview with no actors, or with skipped ones only, would pass the
        // loop without a single comparison.
        QVERIFY(coloured > 0);
        QVERIFY(project()->groundStackedArrays.isEmpty());
    }

    // A row's centre line reaches the applied array only.
    void rowCentreLineReachesOnlyTheAppliedArray()
    {
        openPage();
        // Row 0 is the top cabinet, and the record runs bottom first, so its counterpart is the
        // last element. The same holds for the applied array below.
        auto *line = QelCellFrame::ChildAt<QPushButton>(table(), 0, 3);
        click(line);
        QVERIFY(!line->isChecked());
        QVERIFY(project()->groundStackedArrays.isEmpty());
        QVERIFY(!page()->PreviewRecord()->getLsSystemelement().last()->getIsCenterLine());
        typeName(QStringLiteral("Lines"));
        click(own<QPushButton>("apply"));
        QelGroundLoudSpeakerArray *array = stack(QStringLiteral("Lines"));
        QVERIFY(array);
        QVERIFY(!array->getLsSystemelement().last()->getIsCenterLine());
        // No second Apply follows: once the stack is applied, the button changes its array at
        // once. Before the first Apply the project has no stack to change, as checked above.
        click(line);
        QVERIFY(array->getLsSystemelement().last()->getIsCenterLine());
    }

    // ---- The reference point.

    void referencePointFollowsTheBottomCabinet()
    {
        openPage();
        QelSystemLoudSpeakerAnchor *anchor = page()->PreviewRecord()->getAnchor();
        // The sum to follow: the front point is typed at 2.0 m and the cabinet is 400 mm deep, so
        // the rear point must read 2.0 - 0.4 = 1.6 m. The tolerance of 0.002 allows for rounding
        // in the field.
        typeValue(own<QelCustomDoubleSpinBox>("xRefPos"), 2.0);
        QCOMPARE(anchor->getX(), 2.0);
        const double depth = kGsPageTestDepthMm * 0.001;
        click(own<QRadioButton>("rearRefPt"));
        QCOMPARE(anchor->getAnchorPoint(), QelAnchorPoints(11));
        // One bottom-cabinet depth behind the front point.
        QVERIFY(std::abs(own<QelCustomDoubleSpinBox>("xRefPos")->value() - (2.0 - depth)) < 0.002);
        QVERIFY(std::abs(anchor->getX() - (2.0 - depth)) < 0.002);
        // A repeated click changes nothing.
        const double x = own<QelCustomDoubleSpinBox>("xRefPos")->value();
        click(own<QRadioButton>("rearRefPt"));
        QCOMPARE(own<QelCustomDoubleSpinBox>("xRefPos")->value(), x);
        QCOMPARE(anchor->getAnchorPoint(), QelAnchorPoints(11));
        // Going back to the front adds the depth again, so the typed 2.0 must return; a shift in
        // one direction only would show here.
        click(own<QRadioButton>("frontRefPt"));
        QCOMPARE(anchor->getAnchorPoint(), QelAnchorPoints(5));
        QVERIFY(std::abs(own<QelCustomDoubleSpinBox>("xRefPos")->value() - 2.0) < 0.002);
    }

    // ---- Refusals, in order, through the message hook.

    void insertionRefusals_data()
    {
        // The column "takenIn" either names the map in which the name is already filed or says "no
        // layer". The number before the bar in each expected text is the message kind, as
        // shownTexts() writes it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("takenIn");
        QTest::addColumn<QStringList>("texts");
        // Three spaces count as an empty name, so the name is judged after trimming.
        QTest::newRow("empty") << "   " << "" << QStringList{"0|Loudspeaker name cannot be empty"};
        // Two messages are expected here: the empty name does not stop the check for a layer. In
        // the next row the name "Left" is taken, yet only the missing layer is told, so the
        // look-up of taken names comes after the layer check.
        QTest::newRow("empty, no layer") << "" << "no layer"
                                         << QStringList{"0|Loudspeaker name cannot be empty",
                                                        "0|At least one layer should be unlocked"};
        QTest::newRow("taken, no layer") << "Left" << "no layer"
                                         << QStringList{"0|At least one layer should be unlocked"};
        QTest::newRow("type text") << "Ground Stacked Loudspeaker System" << ""
                                   << QStringList{"0|Loudspeaker name cannot be the same as loudspeaker type"};
        QTest::newRow("flown name") << "Left" << "flown"
                                    << QStringList{"2|Loudspeaker with name Left already exists"};
        QTest::newRow("N-point-source name")
            << "Left" << "nPoint" << QStringList{"2|Loudspeaker with name Left already exists"};
    }
    void insertionRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, takenIn);
        QFETCH(QStringList, texts);
        // The other system is filed before the page opens, so it is already in the project when
        // the page makes its default name and takes its snapshot.
        if (takenIn == QLatin1String("flown"))
            fileOther(project()->flownArrays, name);
        else if (takenIn == QLatin1String("nPoint"))
            fileOther(project()->nPointSourceArrays, name);
        openPage();
        const int before = undoCount();
        if (takenIn == QLatin1String("no layer")) {
            fileOther(project()->flownArrays, QStringLiteral("Left"));
            // The signals are blocked so that emptying the combo does not run the code connected
            // to it; the page finds an empty list only when OK asks for the layer. The blocker
            // ends with this block, before the name is typed.
            const QSignalBlocker blocker(part<QComboBox>("layersComboBox"));
            part<QComboBox>("layersComboBox")->clear();
        }
        typeName(name);
        // Cleared right before the click, so the exact comparison below sees the messages of this
        // OK alone.
        f->shown.clear();
        click(own<QPushButton>("okBtn"));
        QCOMPARE(shownTexts(), texts);
        QVERIFY(insertWindow()->isVisible());
        // A refusal must leave no trace: no stack, no count that would shift the next default
        // name, and no undo step.
        QVERIFY(project()->groundStackedArrays.isEmpty());
        QCOMPARE(project()->groundStackedCount, 0);
        QCOMPARE(undoCount(), before);
        // After a refused name the snapshot's name is shown again; a name
        // that is only taken is not told without a layer, and stays.
        const bool nameTold = texts.first().contains(QLatin1String("name"));
        QCOMPARE(nameField()->text(), nameTold ? QStringLiteral("Ground Stacked Loudspeaker System 1") : name);
    }

    void outsideTheLimitsNothingHappens()
    {
        openPage();
        // The X value of 30 typed below is larger than any of the six limits, so it is refused
        // whichever pair belongs to X.
        double limits[6] = {-20, 20, -20, 20, -5, 10};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        typeValue(own<QelCustomDoubleSpinBox>("xRefPos"), 30.0);
        f->shown.clear();
        click(own<QPushButton>("apply"));
        QCOMPARE(shownTexts(), QStringList{"0|Insert position is outside Model View Axis Limits"});
        // The focus goes to the X field, so the user can correct the position at once.
        QVERIFY(own<QelCustomDoubleSpinBox>("xRefPos")->hasFocus());
        QVERIFY(project()->groundStackedArrays.isEmpty());
    }

    // A position the flown page refused and still shows is the flown page's
    // alone: the stacked page's OK judges its own fields.
    void refusedFlownPositionLeavesThisPageFree()
    {
        QVERIFY(openFromMenu());
        QCOMPARE(insertWindow()->CurrentPageTitle(), QelConst::INSERT_PAGE_FLOWN);
        double limits[6] = {-20, 20, -20, 20, -5, 10};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        // Both pages have an xRefPos field. The visibility check below makes sure this is the
        // flown page's, since the stacked page is not shown yet.
        auto *flownX = part<QelCustomDoubleSpinBox>("xRefPos");
        QVERIFY(flownX && flownX->isVisible());
        typeValue(flownX, 30.0);
        f->shown.clear();
        click(part<QPushButton>("okBtn"));
        QCOMPARE(shownTexts(), QStringList{"0|Insert position is outside Model View Axis Limits"});
        QVERIFY(insertWindow()->isVisible());
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_GROUND_STACKED);
        QTRY_VERIFY(own<QWidget>("groundStackedWidget")->isVisible());
        // A valid value of its own, different from both the 30 and the default 0, so a field
        // shared between the pages would be noticed in either direction.
        typeValue(own<QelCustomDoubleSpinBox>("xRefPos"), 2.0);
        // The flown page, shown again, still refuses its own position.
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_FLOWN);
        QTRY_VERIFY(flownX->isVisible());
        QCOMPARE(flownX->value(), 30.0);
        f->shown.clear();
        click(part<QPushButton>("okBtn"));
        QCOMPARE(shownTexts(), QStringList{"0|Insert position is outside Model View Axis Limits"});
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_GROUND_STACKED);
        QTRY_VERIFY(own<QWidget>("groundStackedWidget")->isVisible());
        // The value typed before the change of page is still there: showing the flown page and its
        // refusal did not touch it.
        QCOMPARE(own<QelCustomDoubleSpinBox>("xRefPos")->value(), 2.0);
        typeName(QStringLiteral("Free"));
        f->shown.clear();
        click(own<QPushButton>("okBtn"));
        QCOMPARE(shownTexts(), QStringList());
        QVERIFY(stack(QStringLiteral("Free")));
        QVERIFY(!insertWindow()->isVisible());
    }

    // ---- Apply, Apply, Revert, OK and Cancel.

    void applyApplyRevertOk()
    {
        openPage();
        // The spy is made before the first Apply and counts insertions. Its fourth argument is the
        // inventory type, which tells the receiver that a ground stack was inserted.
        QSignalSpy inserted(insertWindow(), &QelFlownLSInsert::groundLoudspeakerInserted);
        const int before = undoCount();
        // The spaces around the name are there on purpose: the stack must be filed as "Stage L",
        // without them.
        typeName(QStringLiteral(" Stage L "));
        click(own<QPushButton>("apply"));
        QVERIFY(shownTexts().isEmpty());
        QelGroundLoudSpeakerArray *array = stack(QStringLiteral("Stage L"));
        QVERIFY(array);
        QVERIFY(QelGroundStackedLSInsert::isAppliedButtonClicked);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(3).value<QEL_INVENTORY_TYPE>(), QEL_INVENTORY_TYPE_GROUND_STACKED);
        QCOMPARE(project()->groundStackedCount, 1);
        const int afterInsert = undoCount();
        // Object, record and layer of a new stack are together one undo step. The checks further
        // down count from this number, so afterInsert + 2 means two updates since.
        QCOMPARE(afterInsert, before + 1);
        QVERIFY(array->GetModelObject());
        QCOMPARE(array->getLsSystemelement().size(), 6);
        // The lists went in from the bottom row; the bottom's splay record is U+0000.
        QCOMPARE(array->getLsSystemelement().first()->getSplayAngle(), QString(QChar(0)));
        QStringList models;
        for (const QelSystemLoudSpeakerElement *element : array->getLsSystemelement())
            models << element->getModel();
        QCOMPARE(models, tableModelsBottomFirst());
        // The bottom element offers the single splay 0.0, as there is no cabinet below it to splay
        // against.
        QCOMPARE(array->GetModelObject()->GetAllowedSplayLists().first(), QList<double>{0.0});
        // A second Apply on the same layer updates: no message, one undo
        // step for the update (no layer record of its own).
        typeValue(own<QelCustomDoubleSpinBox>("yRefPos"), 3.0);
        click(own<QPushButton>("apply"));
        QVERIFY(shownTexts().isEmpty());
        QCOMPARE(project()->groundStackedArrays.size(), 1);
        // The same array pointer is used throughout: an update changes the filed stack and must
        // not put a new one in its place.
        QCOMPARE(undoCount(), afterInsert + 1);
        QVERIFY(std::abs(array->getAnchor()->getY() - 3.0) < 1e-9);
        // A rename is checked against every system; then taken.
        typeName(QStringLiteral("Stage R"));
        click(own<QPushButton>("apply"));
        // After the rename the same record is found under the new name and no longer under the old
        // one, so the map was given the new key and did not gain a second entry.
        QCOMPARE(array->getAnchor()->getName(), QStringLiteral("Stage R"));
        QCOMPARE(stack(QStringLiteral("Stage R")), array);
        QVERIFY(!stack(QStringLiteral("Stage L")));
        QCOMPARE(undoCount(), afterInsert + 2);
        // Revert shows the applied state, its name included.
        typeValue(own<QelCustomDoubleSpinBox>("yRefPos"), 7.0);
        click(own<QPushButton>("deleteElementGroundStackLS"));
        QCOMPARE(table()->rowCount(), 5);
        typeName(QStringLiteral("Something else"));
        click(own<QPushButton>("revert"));
        QCOMPARE(own<QelCustomDoubleSpinBox>("yRefPos")->value(), 3.0);
        QCOMPARE(table()->rowCount(), 6);
        QCOMPARE(nameField()->text(), QStringLiteral("Stage R"));
        // OK after that: updates, closes, drops the applied state.
        click(own<QPushButton>("okBtn"));
        QTRY_VERIFY(!insertWindow()->isVisible());
        // The flag is static and outlives the page's visit. Left set, the next opening would take
        // its first Apply for an update of this stack.
        QVERIFY(!QelGroundStackedLSInsert::isAppliedButtonClicked);
        QVERIFY(!page()->RevertSnapshot());
        QCOMPARE(array->getAnchor()->getName(), QStringLiteral("Stage R"));
        QCOMPARE(project()->groundStackedArrays.size(), 1);
        // The reverted page is the applied stack: OK changed nothing.
        QCOMPARE(undoCount(), afterInsert + 2);
    }

    // An update is one undo step: after a second Apply that moves and
    // shortens the stack, Undo gives back the first Apply's stack and Redo
    // the second's; the stack never disappears. (A rename and a layer move
    // within the update: the gradient page's case.)
    void updateUndoesAsOneStep()
    {
        openPage();
        Pick(part<QComboBox>("layersComboBox"), QString::fromStdString(f->FirstLayer()->GetLayerName()));
        typeName(QStringLiteral("Stack"));
        const int before = undoCount();
        click(own<QPushButton>("apply"));
        QCOMPARE(undoCount(), before + 1);
        // The stack is written out as text now because the update below changes the record itself;
        // a pointer kept here would show the new state later.
        const QStringList applied = SystemUpdateUndo::Describe(stack(QStringLiteral("Stack")));
        typeValue(own<QelCustomDoubleSpinBox>("xRefPos"), 4.0);
        click(own<QPushButton>("deleteElementGroundStackLS"));
        click(own<QPushButton>("apply"));
        QCOMPARE(undoCount(), before + 2);
        QVERIFY(stack(QStringLiteral("Stack")));
        const QStringList updated = SystemUpdateUndo::Describe(stack(QStringLiteral("Stack")));
        // Guards the comparisons below: if both descriptions were equal, Undo and Redo would pass
        // without doing anything.
        QVERIFY2(updated != applied, qPrintable(updated.join('\n')));
        click(own<QPushButton>("okBtn"));
        QTRY_VERIFY(!insertWindow()->isVisible());
        QCOMPARE(undoCount(), before + 2);

        SystemUpdateUndo::Undo(f->window.get());
        QCOMPARE(SystemUpdateUndo::Describe(stack(QStringLiteral("Stack"))), applied);
        QVERIFY(project()->loudspeakerObjects.contains(QStringLiteral("Stack")));
        SystemUpdateUndo::Redo(f->window.get());
        QCOMPARE(SystemUpdateUndo::Describe(stack(QStringLiteral("Stack"))), updated);
        // The first Undo of this pair takes back the update just redone, the second the insertion.
        // That makes the two steps counted above, so no stack is left.
        SystemUpdateUndo::Undo(f->window.get());
        SystemUpdateUndo::Undo(f->window.get());
        QVERIFY(project()->groundStackedArrays.isEmpty());
        QVERIFY2(shownTexts().isEmpty(), qPrintable(shownTexts().join("; ")));
    }

    void renameRefusalsKeepTheAppliedName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("texts");
        // An empty name on an applied stack gives no message, unlike the first insertion. The OK
        // is refused all the same: the window stays open and the applied name returns.
        QTest::newRow("empty") << "" << QStringList{};
        // The text begins with a space after the bar, which the message on first insertion does
        // not have. The comparison is exact, so the space must stay.
        QTest::newRow("type text") << "Ground Stacked Loudspeaker System"
                                   << QStringList{"0| Loudspeaker name cannot be the same as loudspeaker type"};
        QTest::newRow("flown name") << "Left" << QStringList{"2|Loudspeaker with name Left already exists"};
    }
    void renameRefusalsKeepTheAppliedName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, texts);
        fileOther(project()->flownArrays, QStringLiteral("Left"));
        openPage();
        typeName(QStringLiteral("Stack"));
        // This Apply makes the following OK an update of a filed stack, which has its own refusals
        // and its own name to fall back on.
        click(own<QPushButton>("apply"));
        typeName(name);
        f->shown.clear();
        click(own<QPushButton>("okBtn"));
        QCOMPARE(shownTexts(), texts);
        QVERIFY(insertWindow()->isVisible());
        QCOMPARE(nameField()->text(), QStringLiteral("Stack"));
        QVERIFY(stack(QStringLiteral("Stack")));
    }

    void layerChangeIsMovedAndRecordedOnce()
    {
        QelLayer *second = NewNamedLayer(project()->layerManager, "Second");
        openPage();
        // The starting layer is picked by name, so the later choice of "Second" is a real change
        // whatever the combo showed on opening.
        Pick(part<QComboBox>("layersComboBox"), QString::fromStdString(f->FirstLayer()->GetLayerName()));
        typeName(QStringLiteral("Moved"));
        click(own<QPushButton>("apply"));
        QCOMPARE(stack(QStringLiteral("Moved"))->getGroundAnchor()->getCurrLayerGUID(), f->FirstLayer()->GetGUID());
        const int afterInsert = undoCount();
        QSignalSpy moved(page(), &QelGroundStackedLSInsert::LoudspeakerLayerChanged);
        Pick(part<QComboBox>("layersComboBox"), QStringLiteral("Second"));
        click(own<QPushButton>("apply"));
        // The move to another layer is signalled once and shares the undo step of the update. The
        // Apply after it finds the layer already set, so neither number rises again.
        QCOMPARE(moved.count(), 1);
        QCOMPARE(undoCount(), afterInsert + 1);
        QCOMPARE(stack(QStringLiteral("Moved"))->getGroundAnchor()->getCurrLayerGUID(), second->GetGUID());
        QCOMPARE(stack(QStringLiteral("Moved"))->GetModelObject()->GetLayer(), second);
        click(own<QPushButton>("apply"));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(undoCount(), afterInsert + 1);
    }

    // Without the cabinets' files the page has no preview and the project
    // refuses the stack, saying which model has no 3D model: nothing is left
    // of the attempt, and the next OK,
    // with the files there, counts the rows afresh.
    void refusedByTheProjectThenInserted()
    {
        openPage();
        QVERIFY(!preview());
        // The model of the top row, a cabinet; the next line makes sure that its mesh is really
        // absent, or the refusal would have no cause.
        const QString top = QelCellFrame::ChildAt<QComboBox>(table(), 0, 1)->currentText();
        QVERIFY(!PhysicalData(top));
        typeName(QStringLiteral("Twice"));
        const int before = undoCount();
        f->shown.clear();
        click(own<QPushButton>("okBtn"));
        QVERIFY(insertWindow()->isVisible());
        // The user is told which model lacks its 3D model.
        QCOMPARE(shownTexts().size(), 1);
        // Only the model's name is looked for, so the wording of the message can change without
        // breaking the case.
        QVERIFY2(shownTexts().first().contains(top), qPrintable(shownTexts().first()));
        QVERIFY(project()->groundStackedArrays.isEmpty());
        QCOMPARE(project()->groundStackedCount, 0);
        QCOMPARE(undoCount(), before);
        QVERIFY(own<QelCustomDoubleSpinBox>("xRefPos")->hasFocus());
        // From here the same open page can succeed: its rows are untouched, and only the missing
        // mesh is supplied before OK is clicked again.
        QVERIFY(LoadStackCabinet(top));
        click(own<QPushButton>("okBtn"));
        QTRY_VERIFY(!insertWindow()->isVisible());
        QelGroundLoudSpeakerArray *array = stack(QStringLiteral("Twice"));
        QVERIFY(array);
        QMap<QString, int> counts;
        // The expected counts come from the rows shown. If the refused attempt had left its counts
        // behind, a model in five rows would be counted 10 times and not 5.
        for (const QString &model : tableModelsBottomFirst())
            counts[model] += 1;
        QCOMPARE(array->getCountModel(), counts);
        QCOMPARE(project()->groundStackedCount, 1);
    }

    void cancelAfterApplyKeepsTheStack()
    {
        openPage();
        typeName(QStringLiteral("Kept"));
        // A height other than the default, so the check after Cancel proves that the applied
        // position was kept and not just that some stack exists.
        typeValue(own<QelCustomDoubleSpinBox>("zRefPos"), 1.5);
        click(own<QPushButton>("apply"));
        click(own<QPushButton>("cancel"));
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(!QelGroundStackedLSInsert::isAppliedButtonClicked);
        QVERIFY(stack(QStringLiteral("Kept")));
        QVERIFY(std::abs(stack(QStringLiteral("Kept"))->getAnchor()->getZ() - 1.5) < 1e-9);
        QVERIFY(!preview());
    }

    void revertBeforeApplyRestoresTheShownPage()
    {
        openPage();
        // X is typed before the rear point is chosen, so the field stands at neither 4.0 nor 0.0
        // when Revert is clicked. With no Apply so far, Revert uses the snapshot taken on opening:
        // X 0.0, front point, six rows.
        typeValue(own<QelCustomDoubleSpinBox>("xRefPos"), 4.0);
        click(own<QRadioButton>("rearRefPt"));
        click(own<QPushButton>("insertElementGroundStackLS"));
        click(own<QPushButton>("revert"));
        QCOMPARE(own<QelCustomDoubleSpinBox>("xRefPos")->value(), 0.0);
        QVERIFY(own<QRadioButton>("frontRefPt")->isChecked());
        QCOMPARE(table()->rowCount(), 6);
        QCOMPARE(nameField()->text(), QStringLiteral("Ground Stacked Loudspeaker System 1"));
        QVERIFY(project()->groundStackedArrays.isEmpty());
    }

    // Apply, then OK with nothing changed: the stack stays where it stands.
    void unchangedOkLeavesTheStackInPlace_data()
    {
        QTest::addColumn<bool>("rear");
        QTest::newRow("front") << false;
        QTest::newRow("rear") << true;
    }
    void unchangedOkLeavesTheStackInPlace()
    {
        QFETCH(bool, rear);
        openPage();
        typeValue(own<QelCustomDoubleSpinBox>("xRefPos"), 1.25);
        // The stack is turned so that an unwanted shift shows clearly: 0.4 m along a direction
        // turned by 30 degrees is about 0.35 m on one axis and 0.2 m on the other.
        typeValue(own<QelCustomDoubleSpinBox>("toeAngle"), 30.0);
        if (rear)
            click(own<QRadioButton>("rearRefPt"));
        typeName(QStringLiteral("Still"));
        click(own<QPushButton>("apply"));
        QelGroundLoudSpeakerArray *array = stack(QStringLiteral("Still"));
        QVERIFY(array);
        // The numbers are copied before OK, because OK works on the same array and a pointer would
        // only compare it with itself.
        const double at[3] = {array->getAnchor()->getX(), array->getAnchor()->getY(), array->getAnchor()->getZ()};
        click(own<QPushButton>("okBtn"));
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(std::abs(array->getAnchor()->getX() - at[0]) < 1e-9);
        QVERIFY(std::abs(array->getAnchor()->getY() - at[1]) < 1e-9);
        QVERIFY(std::abs(array->getAnchor()->getZ() - at[2]) < 1e-9);
        // The front flag and the anchor point tell the same thing twice and must agree after OK:
        // front with 5, or rear with 11.
        QCOMPARE(array->getGroundAnchor()->getIsFront(), !rear);
        QCOMPARE(array->getAnchor()->getAnchorPoint(), QelAnchorPoints(rear ? 11 : 5));
    }

    // ---- Read-outs.

    void readoutsFollowUnitsAndMains_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("unitText");
        QTest::addColumn<int>("mains");
        QTest::addColumn<QString>("caption");
        // Unit 2 is metres, 0 millimetres and 4 inches. The mains setting is an index too: 0, 1
        // and 2 stand for 100, 115 and 230 V, and it also picks the row of the table worked out by
        // hand below.
        QTest::newRow("m, 100 V") << 2 << "m" << 0 << "Current @ 100 V";
        QTest::newRow("mm, 115 V") << 0 << "mm" << 1 << "Current @ 115 V";
        QTest::newRow("in, 230 V") << 4 << "in" << 2 << "Current @ 230 V";
    }
    void readoutsFollowUnitsAndMains()
    {
        QFETCH(int, unit);
        QFETCH(QString, unitText);
        QFETCH(int, mains);
        QFETCH(QString, caption);
        // Unit and mains are set before the page opens, so the captions and figures are made with
        // them from the start.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        project()->projectSettings->electricalVoltage = mains;
        openPage();
        page()->RigCalculator();
        // A reference to the page's own result, not a copy: the labels are compared with the
        // figures they were filled from.
        const QelRigCalculatorResult &r = page()->RigResult();
        QCOMPARE(own<QLabel>("RefPosLabel")->text(), QStringLiteral("Reference Point Position (") + unitText + ")");
        QCOMPARE(own<QLabel>("arraySpanLabel")->text(), QString::number(r.arraySpan, 'f', 2) + " " + unitText);
        QCOMPARE(own<QLabel>("arrayDepthLabel")->text(), QString::number(r.arrayWidth, 'f', 2) + " " + unitText);
        QCOMPARE(own<QLabel>("arrayWidthLabel")->text(), QString::number(r.arrayDepth, 'f', 2) + " " + unitText);
        QVERIFY(own<QLabel>("relCOGPosLabel")->text().endsWith(") " + unitText));
        QVERIFY(own<QLabel>("relCOGPosLabel")->text().contains(QLatin1Char('\n')));
        QCOMPARE(own<QLabel>("label_85")->text(), caption);
        // The default rows: one frame (20 kg) under five cabinets (50 kg each).
        QCOMPARE(own<QLabel>("totalWeightLabel")->text(), QStringLiteral("270.00 kg"));
        // Five cabinets draw 5 * 1.25 = 6.25 A at 100 V, 5.00 A at 115 V and 2.50 A at 230 V; the
        // frame draws nothing. The second figure adds 30 percent, for example 5.00 * 1.3 = 6.50.
        const QString hand[3][2] = {{"6.25", "8.13"}, {"5.00", "6.50"}, {"2.50", "3.25"}};
        QCOMPARE(own<QLabel>("ecTotals")->text(), hand[mains][0]);
        // At 100 V the sum is 8.125, exactly between two roundings, so the last digit depends on
        // how the sum is formed. That value is checked below with the calculated current instead.
        if (mains > 0)
            QCOMPARE(own<QLabel>("ecTotals_30_percent")->text(), hand[mains][1]);
        const double current = mains == 0 ? r.ecTotalVal_100 : mains == 1 ? r.ecTotalVal_115 : r.ecTotalVal_230;
        QCOMPARE(own<QLabel>("ecTotals")->text(), QString::number(current, 'f', 2));
        QCOMPARE(own<QLabel>("ecTotals_30_percent")->text(), QString::number(current * 0.3 + current, 'f', 2));
        // The splays of the rows above the bottom, as shown.
        double splay = 0.0;
        for (int row = 0; row < table()->rowCount() - 1; ++row)
            splay += QelCellFrame::ChildAt<QComboBox>(table(), row, 2)->currentText().chopped(1).toDouble();
        QCOMPARE(own<QLabel>("topBoxAngle")->text(), QString::number(splay, 'g', 6));
    }

    // The "+" and "-" buttons change the stack as a model change does: every
    // press recomputes the rig figures and redraws the preview, and without a
    // preview (a model whose mesh is not installed leaves none) the figures
    // still follow. With the gradient page's subwoofer at the bottom, four
    // presses of "-" leave two rows.
    void buttonsRecomputeTheFiguresAndThePreview_data()
    {
        QTest::addColumn<bool>("withPreview");
        QTest::newRow("with its preview") << true;
        QTest::newRow("without a preview") << false;
    }
    void buttonsRecomputeTheFiguresAndThePreview()
    {
        QFETCH(bool, withPreview);
        openPage();
        // value(0) gives an empty text for an empty list, which the next line reports; at(0) would
        // stop the program.
        const QString sub = QelProductDefinition::BuiltIn().List(QStringLiteral("gradient")).value(0);
        QVERIFY(!sub.isEmpty());
        QComboBox *bottom = QelCellFrame::ChildAt<QComboBox>(table(), table()->rowCount() - 1, 1);
        QVERIFY(bottom);
        // Picked only when the bottom row shows another model, so the case does not depend on what
        // the default rows hold.
        if (bottom->currentText() != sub)
            Pick(bottom, sub);
        QelSystemLoudSpeakerArray *record = page()->PreviewRecord();
        QVERIFY(record);
        if (!withPreview) {
            // Removes the preview while the page stays open. The record goes with it, so the
            // pointer is set to null before the lambda below copies it, and the lambda then skips
            // the record's check.
            page()->ClearModelViewData();
            QVERIFY(!preview());
            record = nullptr;
        }
        // What the figures of a stack are, worked out by hand from the
        // fixture's weights: 50 kg a cabinet, 20 kg a frame.
        auto expectFigures = [this, record](const char *step) {
            const QStringList models = tableModelsBottomFirst();
            double weight = 0.0;
            for (const QString &model : models) {
                QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model);
                weight += constraints && constraints->isGridModel() ? 20.0 : 50.0;
            }
            QVERIFY2(own<QLabel>("ecCountTotal")->text() == QString::number(models.size()), step);
            QVERIFY2(own<QLabel>("totalWeightLabel")->text() == QString::number(weight, 'f', 2) + QStringLiteral(" kg"),
                     qPrintable(QString::fromLatin1(step) + QLatin1Char(' ') + own<QLabel>("totalWeightLabel")->text()));
            if (record) {
                QStringList recordModels;
                for (const QelSystemLoudSpeakerElement *element : record->getLsSystemelement())
                    recordModels << element->getModel();
                QVERIFY2(recordModels == models, step);
            }
            // The span is the one a typed change would show.
            const QString span = own<QLabel>("arraySpanLabel")->text();
            page()->RigCalculator();
            QVERIFY2(own<QLabel>("arraySpanLabel")->text() == span, step);
        };
        expectFigures("before");
        const int rows = table()->rowCount();
        QVERIFY(rows > 2);
        for (int press = 1; press <= 4; ++press) {
            const QString spanBefore = own<QLabel>("arraySpanLabel")->text();
            const int rowsBefore = table()->rowCount();
            click(own<QPushButton>("deleteElementGroundStackLS"));
            // Two rows is the floor. Starting from six, the presses leave 5, 4, 3 and 2; from five
            // they would leave 4, 3, 2 and again 2.
            QCOMPARE(table()->rowCount(), qMax(2, rows - press));
            expectFigures(qPrintable(QStringLiteral("after - %1").arg(press)));
            // A lower stack is a shorter one.
            if (table()->rowCount() < rowsBefore)
                QVERIFY(own<QLabel>("arraySpanLabel")->text() != spanBefore);
        }
        QCOMPARE(table()->rowCount(), 2);
        // One "+" from the floor shows that the page still grows after "-" reached its limit.
        click(own<QPushButton>("insertElementGroundStackLS"));
        QCOMPARE(table()->rowCount(), 3);
        expectFigures("after +");
    }

    void loadsNotAvailableWhenRolledOrTipped_data()
    {
        QTest::addColumn<double>("roll");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<bool>("available");
        // The rows mark the edges of the rule: a roll of only 0.01 already takes the loads away,
        // while a tilt of 89.9 keeps them and one of -90 does not.
        QTest::newRow("straight") << 0.0 << 0.0 << true;
        QTest::newRow("rolled") << 0.01 << 0.0 << false;
        QTest::newRow("tilt 89.9") << 0.0 << 89.9 << true;
        QTest::newRow("tilt -90") << 0.0 << -90.0 << false;
    }
    void loadsNotAvailableWhenRolledOrTipped()
    {
        QFETCH(double, roll);
        QFETCH(double, tilt);
        QFETCH(bool, available);
        openPage();
        typeValue(own<QelCustomDoubleSpinBox>("rollAngle"), roll);
        typeValue(own<QelCustomDoubleSpinBox>("tiltAngle"), tilt);
        const QelRigCalculatorResult &r = page()->RigResult();
        // A load that is not finite would be printed as text and could match the label below, so
        // the numbers themselves are checked first.
        if (available)
            QVERIFY(std::isfinite(r.rearRiggingLoad) && std::isfinite(r.frontRiggingLoad));
        const bool shown = available;
        const QString weight = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, false);
        QCOMPARE(own<QLabel>("rearRiggingLoadLabel")->text(),
                 shown ? QString::number(r.rearRiggingLoad, 'f', 2) + " " + weight : QStringLiteral("N/A"));
        QCOMPARE(own<QLabel>("frontRiggingLoadLabel")->text(),
                 shown ? QString::number(r.frontRiggingLoad, 'f', 2) + " " + weight : QStringLiteral("N/A"));
        // The centre of gravity is checked only in the unavailable rows, where it goes the same
        // way as the two loads.
        if (!available)
            QCOMPARE(own<QLabel>("COGLabel")->text(), QStringLiteral("N/A"));
    }

    // ---- The rigging report.

    void reportWritesTheOutlineBesideTheWorkbook_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("outline");
        QTest::newRow("plain") << "out.xls" << "out.scr";
        // Only the last suffix is replaced. Cutting the name at its first dot would give
        // "plan.scr" and fail this row.
        QTest::newRow("several dots") << "plan.final.xls" << "plan.final.scr";
    }
    void reportWritesTheOutlineBesideTheWorkbook()
    {
        QFETCH(QString, file);
        QFETCH(QString, outline);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Set before the page opens; the case then expects the report button to be visible.
        project()->projectSettings->applicationMode = 0;
        QStringList captions;
        // The hook answers in place of the file dialog and notes each caption, so the comparison
        // below also shows that the user was asked once. It captures variables of this case by
        // reference; cleanup() removes it.
        QelFileDialog::SetHook([&](const QelFileDialogRequest &request) {
            captions << request.caption;
            return folder.filePath(file);
        });
        openPage();
        QVERIFY(own<QPushButton>("riggingReport")->isVisible());
        f->shown.clear();
        click(own<QPushButton>("riggingReport"));
        QCOMPARE(captions, QStringList{QStringLiteral("Export Options")});
        QVERIFY(QFileInfo::exists(folder.filePath(outline)));
        QVERIFY(QFileInfo::exists(folder.filePath(file)));
        for (const QelShownMessage &m : f->shown)
            QVERIFY2(m.kind != QEL_MESSAGE_ERROR, qPrintable(m.text));
        // A cancelled dialog writes nothing more.
        QelFileDialog::SetHook([](const QelFileDialogRequest &) { return QString(); });
        // The outline of the first report is removed, so its absence after the click proves that
        // nothing was written. The workbook is left there and is therefore not looked at again.
        QFile::remove(folder.filePath(outline));
        f->shown.clear();
        click(own<QPushButton>("riggingReport"));
        QVERIFY(!QFileInfo::exists(folder.filePath(outline)));
        QVERIFY(shownTexts().isEmpty());
        // A workbook that cannot be written is told, and no outline appears.
        const QString missing = folder.filePath(QStringLiteral("missing/") + file);
        QelFileDialog::SetHook([missing](const QelFileDialogRequest &) { return missing; });
        click(own<QPushButton>("riggingReport"));
        // The messages were cleared before the cancelled dialog and none came since, so this one
        // belongs to the failed report. Its kind is fixed by the "2|" at the start, its wording is
        // left open.
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY(shownTexts().first().startsWith(QStringLiteral("2|")));
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("missing/") + outline)));
    }

    // ---- Keys.

    void tabInTheToeFieldReturnsToThePositionPanel()
    {
        openPage();
        own<QelCustomDoubleSpinBox>("xRefPos")->setFocus();
        // The casts give the list one element type, which the loop needs. The order is that of the
        // panel: X, Y and Z, then roll, tilt and toe.
        for (QWidget *next : {static_cast<QWidget *>(own<QelCustomDoubleSpinBox>("yRefPos")), static_cast<QWidget *>(own<QelCustomDoubleSpinBox>("zRefPos")),
                              static_cast<QWidget *>(own<QelCustomDoubleSpinBox>("rollAngle")), static_cast<QWidget *>(own<QelCustomDoubleSpinBox>("tiltAngle")),
                              static_cast<QWidget *>(own<QelCustomDoubleSpinBox>("toeAngle"))}) {
            // The key goes to whatever has the focus, as it would for a user, so a wrong step
            // shows at the field where the order breaks.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), next);
        }
        // From the toe field Tab does not go on to the next widget of the page but to widget_11.
        QTest::keyClick(own<QelCustomDoubleSpinBox>("toeAngle"), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), own<QWidget>("widget_11"));
    }
};

// Runs the private slots in the order they are declared, with init() and cleanup() around each
// data row. The class has Q_OBJECT in a .cpp file, so the .moc file has to be included after it,
// or its meta-object code would be missing when linking.
QTEST_MAIN(TestGroundStackedInsertPage)
#include "tst_ground_stacked_insert_page.moc"
