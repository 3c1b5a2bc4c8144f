// The side bar's modifier buttons clicked as a user clicks them, with the
// main window stood in for by recording slots: what each hands on (and in
// which order) for every size of selection and the tool of the first view,
// the warnings as the user reads them, the log lines of each operation
// (also where a refusal leaves out the last one), the trim armed only on a
// validation of this pick, the extrusion's group check before its count, the
// pages of the properties tab each leaves shown, and the Apply buttons of the
// offset and extrusion pages.
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/MainWindow/SideBarPanels.h"
#include "tests/Panels/PanelDriving.h"

#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelOffsetModifierProperties.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProjectManager.h"

#include <QBitmap>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {


const char normalModifierStyle[] = "QPushButton{background-color:#6a6a6a;color:#dedede;font-size:11px;"
                                   "border-radius:3px;border:1px solid #404040;}";

// Only the operation lines of the log, with signals and warnings.
QStringList WithOperationLines(const QStringList &entries)
{
    QStringList out;
    for (const QString &entry : entries) {
        if (!entry.startsWith(QLatin1String("log ")) || entry.contains(QLatin1String("Operation "))
            || entry.contains(QLatin1String("Begin -> onOffsetBtnClicked")))
            out << entry;
    }
    return out;
}

} // namespace

#ifndef KELD_TEST_METATYPE_QEL_MODIFIERS
#define KELD_TEST_METATYPE_QEL_MODIFIERS
Q_DECLARE_METATYPE(QEL_MODIFIERS)
#endif

class TestSideBarModifiers : public QObject
{
    Q_OBJECT

    std::unique_ptr<SideBarPanels> p;

    QStringList Take() { return WithOperationLines(p->Take({"emit", "warn", "canvas", "log"})); }

    QList<QelObject *> PickNew(int count, QEL_OBJECT_TYPE kind) { return p->PickNew(count, kind); }
    void DropProject() { QVERIFY(p->DropProject()); }

    QelObject *GroupOf(const QList<QelObject *> &members)
    {
        QelLayer *layer = members.first()->GetLayer();
        const std::vector<QelObject *> before = layer->GetObjectList();
        p->Pick(members);
        if (p->project->GroupPickedObjects() != 0)
            return nullptr;
        for (QelObject *object : layer->GetObjectList()) {
            if (QelObjectAssembly::IsGroupKind(object->GetPrimitiveType())
                && std::find(before.begin(), before.end(), object) == before.end())
                return object;
        }
        return nullptr;
    }

private slots:
    void initTestCase() { qRegisterMetaType<QEL_MODIFIERS>("QEL_MODIFIERS"); }

    void init()
    {
        // That test brings the whole main window.
        if (QTest::currentTestFunction() == QLatin1String("inTheMainWindow"))
            return;
        p.reset(new SideBarPanels);
        p->SetToolUnseen(QEL_TOOLS_SELECT);
        p->Take();
    }

    void cleanup() { p.reset(); }

    void booleans_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QStringList>("outcome");
        const struct {
            const char *button;
            const char *name;
            const char *warning;
            int modifier;
        } kinds[] = {{"unionBtn", "Union", "Select two objects to perform union", 0},
                     {"intersectBtn", "Intersect", "Select two objects to perform Intersect", 1}};
        for (const auto &kind : kinds) {
            const QString warn = QStringLiteral("warn ") + QLatin1String(kind.warning);
            const QString apply = QStringLiteral("emit doApplyModifiers(%1)").arg(kind.modifier);
            const auto row = [&](const char *what, int picked, QelTools tool, const QStringList &outcome) {
                QStringList all{QStringLiteral("log %1 Operation Invoked").arg(QLatin1String(kind.name)),
                                QStringLiteral("emit resetModifiersMenuOptions(0)")};
                all << outcome;
                all << QStringLiteral("log %1 Operation Performed").arg(QLatin1String(kind.name));
                QTest::addRow("%s, %s", kind.name, what) << QString::fromLatin1(kind.button) << picked << int(tool)
                                                         << all;
            };
            const QString reset = QStringLiteral("emit setModelButtonState(null, 1, 0)");
            row("none picked", 0, QEL_TOOLS_SELECT, {warn, reset});
            row("one picked", 1, QEL_TOOLS_SELECT, {warn, reset});
            row("two picked", 2, QEL_TOOLS_SELECT, {apply, reset});
            row("two picked under the scale tool", 2, QEL_TOOLS_MOVE, {reset});
            row("three picked", 3, QEL_TOOLS_SELECT, {warn, reset});
            // Without a project only the menu marks change.
            row("no project", -1, QEL_TOOLS_SELECT, {});
        }
    }

    void booleans()
    {
        QFETCH(QString, button);
        QFETCH(int, picked);
        QFETCH(int, tool);
        QFETCH(QStringList, outcome);
        if (picked < 0)
            DropProject();
        else
            PickNew(picked, QEL_CUBOID);
        p->SetToolUnseen(QelTools(tool));
        p->Click(p->host.findChild<QPushButton *>(button));
        QCOMPARE(Lines(Take()), Lines(outcome));
        QCOMPARE(p->ViewTools(), p->Everywhere(QelTools(tool)));
        // Every warning is the modal one the user reads under "WARNING".
        for (const QelShownMessage &message : qAsConst(p->f->shown)) {
            QCOMPARE(message.kind, QEL_MESSAGE_WARNING);
            QCOMPARE(message.title, QStringLiteral("WARNING"));
        }
    }

    void subtract_data()
    {
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QStringList>("outcome");
        QTest::addColumn<int>("toolAfter");
        const QStringList start{"log Subtract Operation Invoked", "emit setModelButtonState(null, 1, 0)",
                                "emit resetModifiersMenuOptions(0)", "emit setModifiersButtonState(subtractBtn)"};
        const QString refusal = QStringLiteral("warn Subtract can only be performed on 2 intersecting 3D objects");
        const QString done = QStringLiteral("log Subtract Operation Performed");
        // A refusal brings the select tool back and writes no last line.
        QTest::newRow("three picked") << 3 << int(QEL_TOOLS_SELECT)
                                      << start + QStringList{refusal, "emit selectPrimitiveTool(12)"}
                                      << int(QEL_TOOLS_SELECT);
        QTest::newRow("one picked") << 1 << int(QEL_TOOLS_ROTATE)
                                    << start + QStringList{refusal, "emit selectPrimitiveTool(12)"}
                                    << int(QEL_TOOLS_ROTATE);
        // The views take the subtract tool before the main window applies.
        QTest::newRow("two picked") << 2 << int(QEL_TOOLS_SELECT)
                                    << start + QStringList{"canvas SetCurrentTool(25)", "emit doApplyModifiers(2)", done}
                                    << int(QEL_TOOLS_SUBTRACT);
        QTest::newRow("two picked under the rotate tool") << 2 << int(QEL_TOOLS_ROTATE) << start + QStringList{done}
                                                          << int(QEL_TOOLS_ROTATE);
        QTest::newRow("no project") << -1 << int(QEL_TOOLS_SELECT) << start + QStringList{done}
                                    << int(QEL_TOOLS_SELECT);
    }

    void subtract()
    {
        QFETCH(int, picked);
        QFETCH(int, tool);
        QFETCH(QStringList, outcome);
        QFETCH(int, toolAfter);
        if (picked < 0)
            DropProject();
        else
            PickNew(picked, QEL_CUBOID);
        p->SetToolUnseen(QelTools(tool));
        p->Click(p->form.subtractBtn);
        QCOMPARE(Lines(Take()), Lines(outcome));
        QCOMPARE(p->ViewTools(), p->Everywhere(QelTools(toolAfter)));
    }

    void trim_data()
    {
        QTest::addColumn<int>("picked");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("outcome");
        QTest::addColumn<bool>("armed");
        const QStringList start{"log Trim Operation Invoked", "emit setModelButtonState(null, 1, 0)",
                                "emit resetModifiersMenuOptions(0)", "emit setModifiersButtonState(trimBtn)"};
        const QString refusal = QStringLiteral("warn Select two intersecting 2D objects to perform Trim");
        const QString done = QStringLiteral("log Trim Operation Performed");
        const QStringList arming{"canvas SetCursor(24, false)", "canvas SetCurrentTool(10)"};
        // Nothing picked ends the first view's trim mode before the Escape
        // handling; three picked do not.
        QTest::newRow("none picked") << 0 << true
                                     << start + QStringList{refusal, "emit selectPrimitiveTool(12)", "FinaliseTrim",
                                                            "emit escapeKeyPressed()"}
                                     << false;
        QTest::newRow("three picked") << 3 << true
                                      << start + QStringList{refusal, "emit selectPrimitiveTool(12)",
                                                             "emit escapeKeyPressed()"}
                                      << false;
        QTest::newRow("one picked, valid") << 1 << true << start + QStringList{"emit enableSingleTrim(actor)"} + arming
                                                                 + QStringList{done}
                                           << true;
        QTest::newRow("one picked, refused") << 1 << false
                                             << start + QStringList{"emit enableSingleTrim(actor)", done} << false;
        QTest::newRow("two picked, valid") << 2 << true
                                           << start + QStringList{"emit enableMultipleTrim(actor, actor)"} + arming
                                                  + QStringList{done}
                                           << true;
        QTest::newRow("two picked, refused") << 2 << false
                                             << start + QStringList{"emit enableMultipleTrim(actor, actor)", done}
                                             << false;
    }

    void trim()
    {
        QFETCH(int, picked);
        QFETCH(bool, valid);
        QFETCH(QStringList, outcome);
        QFETCH(bool, armed);
        PickNew(picked, QEL_RECTANGLE);
        p->singleTrimValid = p->multipleTrimValid = valid;
        // A trim in progress in the first view writes this line as it ends.
        QStringList seen;
        p->Click(p->form.trimBtn);
        for (const QString &entry : p->Take({"emit", "warn", "canvas", "log"})) {
            if (entry.contains(QLatin1String("Method QelModelSpaceView::FinaliseTrim Start")))
                seen << QStringLiteral("FinaliseTrim");
            else if (!entry.startsWith(QLatin1String("log ")) || entry.contains(QLatin1String("Operation ")))
                seen << entry;
        }
        QCOMPARE(Lines(seen), Lines(outcome));
        QCOMPARE(p->ViewTools(), p->Everywhere(armed ? QEL_TOOLS_TRIM : QEL_TOOLS_SELECT));
        QCOMPARE(p->View(0)->cursor().shape() == Qt::BitmapCursor, armed);
        if (armed) {
            // The trim picture, held at its centre.
            const QCursor cursor = p->View(3)->cursor();
            QVERIFY(!cursor.pixmap().isNull());
            QCOMPARE(cursor.pixmap().size(), QPixmap(QStringLiteral(":/Images/trim.png")).size());
            QCOMPARE(cursor.hotSpot(), QPoint(cursor.pixmap().width() / 2, cursor.pixmap().height() / 2));
        }
    }

    // The pick's actors: a second id the project no longer has stands for
    // nothing; the validation is the main window's.
    void trimHandsOnTheActorsOfThePick()
    {
        QList<QelObject *> picked = PickNew(1, QEL_RECTANGLE);
        QList<QString> ids{picked.first()->GetObjectGUID(), QStringLiteral("{00000000-0000-0000-0000-000000000009}")};
        p->project->setPickedIdList(ids);
        QelActor *first = nullptr;
        QelActor *second = reinterpret_cast<QelActor *>(quintptr(1));
        connect(p->modifiers.get(), &QelHomePageModifiers::enableMultipleTrim, this,
                [&](QelActor *a, QelActor *b) { first = a, second = b; });
        p->multipleTrimValid = false;
        p->Click(p->form.trimBtn);
        QCOMPARE(first, QelActor::SafeDownCast(picked.first()->GetActor()));
        QVERIFY(first);
        QCOMPARE(second, static_cast<QelActor *>(nullptr));
    }

    // An answer left from an earlier trim does not arm the tool for a pick
    // nobody validated.
    void trimNeedsThisPicksValidation()
    {
        const QList<QelObject *> pair = PickNew(2, QEL_RECTANGLE);
        p->Click(p->form.trimBtn);
        QCOMPARE(p->ViewTools(), p->Everywhere(QEL_TOOLS_TRIM));
        QVERIFY(p->modifiers->getTrimValidation());
        // The same two again, the trim tool given up meanwhile.
        p->SetToolUnseen(QEL_TOOLS_SELECT);
        p->Pick(pair);
        p->validating = false;
        p->Click(p->form.trimBtn);
        QVERIFY(p->Take().contains(QStringLiteral("emit enableMultipleTrim(actor, actor)")));
        QCOMPARE(p->ViewTools(), p->Everywhere(QEL_TOOLS_SELECT));
        QVERIFY(!p->modifiers->getTrimValidation());
    }

    // The rotate and scale pages go when the trim replaces their tool.
    void trimLeavesTheTransformPages_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("rotate") << int(QEL_TOOLS_ROTATE) << QStringList{"RotateWidget"} << QStringList();
        QTest::newRow("scale") << int(QEL_TOOLS_MOVE) << QStringList{"ScaleWidget"} << QStringList();
        QTest::newRow("select") << int(QEL_TOOLS_SELECT) << QStringList{"propertiesWidget"}
                                << QStringList{"propertiesWidget"};
    }

    void trimLeavesTheTransformPages()
    {
        QFETCH(int, tool);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        PickNew(2, QEL_RECTANGLE);
        p->multipleTrimValid = false;
        p->SetToolUnseen(QelTools(tool));
        p->ShowPages(before);
        p->Click(p->form.trimBtn);
        QCOMPARE(p->ShownPages(), after);
    }

    void offset_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("outcome");
        QTest::addColumn<QStringList>("after");
        const QStringList start{"log Begin -> onOffsetBtnClicked", "emit setModelButtonState(null, 1, 0)",
                                "emit resetModifiersMenuOptions(0)"};
        const QString done = QStringLiteral("log Offset Operation Performed");
        const QStringList page{"propertiesWidget"};
        QTest::newRow("nothing picked") << "none" << int(QEL_TOOLS_SELECT) << page
                                        << start + QStringList{"warn Select at least one object to offset", done}
                                        << page;
        QTest::newRow("two picked") << "two" << int(QEL_TOOLS_SELECT) << page
                                    << start + QStringList{"warn Select only one object to offset", done} << page;
        QTest::newRow("a loudspeaker system")
            << "system" << int(QEL_TOOLS_SELECT) << page
            << start + QStringList{"warn Modifier operation can't be performed on System object", done} << page;
        QTest::newRow("an object the project no longer has")
            << "gone" << int(QEL_TOOLS_SELECT) << page << start + QStringList{done} << page;
        QTest::newRow("a cuboid") << "cuboid" << int(QEL_TOOLS_SELECT) << QStringList{"propertiesWidget", "ScaleWidget"}
                                  << start + QStringList{"emit setModifiersButtonState(offsetBtn)", done}
                                  << QStringList{"offsetWidget", "ScaleWidget"};
        QTest::newRow("a cuboid under the rotate tool")
            << "cuboid" << int(QEL_TOOLS_ROTATE) << QStringList{"RotateWidget"}
            << start + QStringList{"emit setModifiersButtonState(offsetBtn)", done} << QStringList{"offsetWidget"};
        QTest::newRow("no project") << "no project" << int(QEL_TOOLS_SELECT) << page << start + QStringList{done}
                                    << page;
    }

    void offset()
    {
        QFETCH(QString, selection);
        QFETCH(int, tool);
        QFETCH(QStringList, before);
        QFETCH(QStringList, outcome);
        QFETCH(QStringList, after);
        if (selection == QLatin1String("two"))
            PickNew(2, QEL_CUBOID);
        else if (selection == QLatin1String("cuboid"))
            PickNew(1, QEL_CUBOID);
        else if (selection == QLatin1String("system"))
            p->Pick({p->System(QEL_SPEAKER_FLOWN, QStringLiteral("Main L"))});
        else if (selection == QLatin1String("gone"))
            p->project->setPickedIdList({QStringLiteral("{00000000-0000-0000-0000-000000000009}")});
        else if (selection == QLatin1String("no project"))
            DropProject();
        auto *x = p->TabField<QelCustomDoubleSpinBox>("offsetXLineEdit");
        x->setValue(1.25);
        p->SetToolUnseen(QelTools(tool));
        p->ShowPages(before);
        p->Click(p->form.offsetBtn);
        QCOMPARE(Lines(Take()), Lines(outcome));
        QCOMPARE(p->ShownPages(), after);
        QCOMPARE(p->modifiers->modifierPageOpen, after.contains(QLatin1String("offsetWidget")));
        QCOMPARE(x->value(), 1.25);
    }

    void extrude_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("outcome");
        QTest::addColumn<bool>("opened");
        const QStringList start{"log Extrude Operation Invoked", "emit resetModifiersMenuOptions(0)",
                                "emit setModelButtonState(null, 1, 0)"};
        const auto refused = [&start](const char *warning) {
            return start + QStringList{QStringLiteral("warn ") + QLatin1String(warning),
                                       "emit resetModifiersMenuOptions(0)"};
        };
        QTest::newRow("nothing picked") << "" << refused("Select at least one object to extrude") << false;
        QTest::newRow("a cuboid") << "cuboid" << refused("Extrude operation can be perfomed only on 2D primitives")
                                  << false;
        // The first pick's kind is judged before the count.
        QTest::newRow("a group, then a rectangle")
            << "group,rectangle" << refused("Extrude operation cannot be perfomed on Grouped objects") << false;
        QTest::newRow("a rectangle, then a group")
            << "rectangle,group" << refused("Select only one object to extrude") << false;
        QTest::newRow("two rectangles") << "rectangle,rectangle" << refused("Select only one object to extrude")
                                        << false;
        QTest::newRow("one rectangle")
            << "rectangle"
            << start + QStringList{"emit setModifiersButtonState(extrudeBtn)", "emit resetModifiersMenuOptions(1)",
                                   "log Extrude Operation Performed"}
            << true;
        QTest::newRow("no project") << "no project" << start + QStringList{"log Extrude Operation Performed"}
                                    << false;
    }

    void extrude()
    {
        QFETCH(QString, selection);
        QFETCH(QStringList, outcome);
        QFETCH(bool, opened);
        if (selection == QLatin1String("no project")) {
            DropProject();
        } else {
            QList<QelObject *> picks;
            for (const QString &kind : selection.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QString name = QStringLiteral("Object %1").arg(picks.size() + 1);
                if (kind == QLatin1String("group")) {
                    QelObject *group = GroupOf({p->Venue(QEL_RECTANGLE, name + QStringLiteral("a")),
                                                p->Venue(QEL_RECTANGLE, name + QStringLiteral("b"))});
                    QVERIFY(group);
                    picks << group;
                } else {
                    picks << p->Venue(kind == QLatin1String("cuboid") ? QEL_CUBOID : QEL_RECTANGLE, name);
                }
            }
            p->Pick(picks);
        }
        p->Take();
        // Under the scale tool with its page shown.
        p->SetToolUnseen(QEL_TOOLS_MOVE);
        p->ShowPages({"propertiesWidget", "ScaleWidget"});
        p->Click(p->form.extrudeBtn);
        QCOMPARE(Lines(Take()), Lines(outcome));
        QCOMPARE(p->modifiers->modifierPageOpen, opened);
        if (opened) {
            // Only the first view, directly: the canvas manager saw no tool.
            QCOMPARE(p->ViewTools(), (QList<int>{QEL_TOOLS_SELECT, QEL_TOOLS_MOVE, QEL_TOOLS_MOVE, QEL_TOOLS_MOVE}));
            QCOMPARE(p->ShownPages(), QStringList{"extrudeWidget"});
        } else {
            QCOMPARE(p->ViewTools(), p->Everywhere(QEL_TOOLS_MOVE));
            QCOMPARE(p->ShownPages(), (QStringList{"propertiesWidget", "ScaleWidget"}));
        }
    }

    // The Apply buttons of the two pages: the record reaches the project,
    // the modifier the main window only under the select tool, and the
    // modifier button gets its normal look back either way.
    void applyFromThePage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QStringList>("outcome");
        QTest::newRow("offset, select tool") << "offset" << int(QEL_TOOLS_SELECT)
                                             << QStringList{"emit doApplyModifiers(4)"};
        QTest::newRow("offset, scale tool") << "offset" << int(QEL_TOOLS_MOVE) << QStringList();
        QTest::newRow("extrusion, select tool") << "extrude" << int(QEL_TOOLS_SELECT)
                                                << QStringList{"emit doApplyModifiers(3)"};
        QTest::newRow("extrusion, rotate tool") << "extrude" << int(QEL_TOOLS_ROTATE) << QStringList();
    }

    void applyFromThePage()
    {
        QFETCH(QString, page);
        QFETCH(int, tool);
        QFETCH(QStringList, outcome);
        const bool offset = page == QLatin1String("offset");
        PickNew(1, QEL_RECTANGLE);
        p->Click(offset ? p->form.offsetBtn : p->form.extrudeBtn);
        QPushButton *modifierButton = offset ? p->form.offsetBtn : p->form.extrudeBtn;
        modifierButton->setStyleSheet(QStringLiteral("QPushButton{background-color:#5a85d6;}"));
        p->SetToolUnseen(QelTools(tool));
        QSignalSpy applied(p->modifiers.get(), &QelHomePageModifiers::doApplyModifiers);
        p->Take();

        CommitTyped(p->TabField<QelCustomDoubleSpinBox>(offset ? "offsetXLineEdit" : "extrudeAlongLenthLineEdit"),
                    QStringLiteral("2.5"));
        p->Click(p->TabField<QPushButton>(offset ? "applyOffset" : "applyExtrude"));

        QCOMPARE(Lines(p->Take({"emit", "warn"})), Lines(outcome));
        QCOMPARE(applied.count(), outcome.size());
        QCOMPARE(modifierButton->styleSheet(), QLatin1String(normalModifierStyle));
        if (offset)
            QCOMPARE(p->project->getOffsetModifierProps()->getXPos(), 2.5);
        else
            QCOMPARE(p->project->getExtrudeModifierProps()->getLengthInZ(), 2.5);
    }

    // Edits of the page reach the project as a copy it keeps; without a
    // project nothing is written anywhere.
    void parametersCopiedToTheProject()
    {
        QelOffsetModifierProperties edited;
        edited.setXPos(1.0);
        edited.setYPos(-2.0);
        edited.setZPos(0.5);
        emit p->tab->modOffsetPropsUpdated(&edited);
        edited.setXPos(7.0);
        QCOMPARE(p->project->getOffsetModifierProps()->getXPos(), 1.0);
        QCOMPARE(p->project->getOffsetModifierProps()->getYPos(), -2.0);
        QCOMPARE(p->project->getOffsetModifierProps()->getZPos(), 0.5);
        QVERIFY(p->project->getOffsetModifierProps() != &edited);
        QelExtrudeModifierProperties extrusion;
        extrusion.setLengthInZ(4.0);
        emit p->tab->modExtrudePropsUpdated(&extrusion);
        QCOMPARE(p->project->getExtrudeModifierProps()->getLengthInZ(), 4.0);
        emit p->tab->modExtrudePropsUpdated(nullptr);
        QCOMPARE(p->project->getExtrudeModifierProps()->getLengthInZ(), 4.0);
        DropProject();
        emit p->tab->modOffsetPropsUpdated(&edited);
        emit p->tab->modExtrudePropsUpdated(&extrusion);
    }

    // The panel owns nothing: the canvas manager stays for the main window.
    void deletingThePanelLeavesTheCanvasManager()
    {
        p->tools.reset();
        p->modifiers.reset();
        QVERIFY(QelCanvasManager::Exists());
        QVERIFY(p->View(0));
    }

    // The main window makes both panels on its side bar, where the tab's
    // pages end up, and its Modifiers menu reaches the modifier slots.
    void inTheMainWindow()
    {
        InventoryWindow w;
        QelHomePage *window = w.window.get();
        QVERIFY(window->modifiersController && window->toolsController);
        // The Array dialog waits for the command's first opening.
        QVERIFY(!window->arrayToolDialog);
        QelObject *box = w.Venue(QEL_CUBOID, QStringLiteral("Box"));
        w.project->setPickedIdList({box->GetObjectGUID()});
        w.ui()->actionUnion->trigger();
        QCOMPARE(w.shown.size(), 1);
        QCOMPARE(w.shown.first().text, QStringLiteral("Select two objects to perform union"));
        w.ui()->actionOffset->trigger();
        QVERIFY(!window->sideBarUi->propertiesWidget->findChild<QWidget *>(QStringLiteral("offsetWidget"))->isHidden());
        QVERIFY(window->modifiersController->modifierPageOpen);
        window->sideBarUi->orbitBtn->click();
        QCOMPARE(w.Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST)->GetCurrentTool(), QEL_TOOLS_ORBIT);
        // The modifier page gives way to the next tool.
        QVERIFY(window->sideBarUi->propertiesWidget->findChild<QWidget *>(QStringLiteral("offsetWidget"))->isHidden());
        // The side bar's Array button, one object picked, makes and opens the
        // dialog; a second click shows the same one.
        w.project->setPickedIdList({box->GetObjectGUID()});
        QTest::mouseClick(window->sideBarUi->arrayBtn, Qt::LeftButton);
        QTRY_VERIFY(window->arrayToolDialog && window->arrayToolDialog->isVisible());
        QPointer<QelArrayRectangle> dialog = window->arrayToolDialog;
        QVERIFY(!dialog->parent());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->hide();
        w.project->setPickedIdList({box->GetObjectGUID()});
        QTest::mouseClick(window->sideBarUi->arrayBtn, Qt::LeftButton);
        QTRY_VERIFY(dialog && dialog->isVisible());
        QCOMPARE(window->arrayToolDialog, dialog.data());
        dialog->hide();
    }

    void picture()
    {
        PickNew(1, QEL_RECTANGLE);
        p->Click(p->form.offsetBtn);
        SaveWidgetPicture(&p->host, QStringLiteral("side_bar_offset_page"));
    }
};

QTEST_MAIN(TestSideBarModifiers)
#include "tst_side_bar_modifiers.moc"
