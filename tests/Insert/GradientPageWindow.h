// Test helper for the gradient page inside the Insert Loudspeaker window of
// the main window: the window with its default project (every message box
// answered and recorded through the hook), the gradient models, their frames
// and front-facing variants loaded with meshes (the frames one known depth
// deep), the window opened from the Insert menu and the page picked in its
// page switch, and a user's clicks, typing and picks. One window serves all
// the cases of a program: each case starts with StartNextCase.
#pragma once

#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelGradientLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "ui_QelGradientLSInsert.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <vector>

// The frames' depth, millimetres.
constexpr double kGradientWindowFrameDepth = 400.0;

struct GradientPageWindow
{
    std::unique_ptr<InventoryWindow> f;
    // Records of other systems filed by a case; the maps never own them.
    std::vector<std::unique_ptr<QelSystemLoudSpeakerArray>> others;
    // What a case could see of the insert window as it was built.
    LoudspeakerInsertState::AsBuilt insertAsBuilt;
    // The loaded models' physical data as loaded; a case may change them.
    LoudspeakerInsertState::LoadedModels loaded;

    GradientPageWindow()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        f.reset(new InventoryWindow);
        f->project->projectSettings->applicationMode = 0;
        const QelProductDefinition &products = QelProductDefinition::BuiltIn();
        const double boxMin[3] = {-600.0, -300.0, -300.0}, boxMax[3] = {0.0, 300.0, 300.0};
        for (const QString &model : products.GradientModels(true)) {
            LoadModel(model, boxMin, boxMax);
            const QString frame = products.GradientFrame(model);
            if (LoadModel(frame, boxMin, boxMax)) {
                LoudSpeakerData *data = PhysicalData(frame);
                data->depth = kGradientWindowFrameDepth;
                // The frame's two pick-up points, apart along its depth.
                data->grpFlm[0] = 0.0;
                data->grpRlm[0] = kGradientWindowFrameDepth;
            }
            const QString variant = products.GradientFrontFacingModel(model);
            if (!variant.isEmpty())
                LoadModel(variant, boxMin, boxMax);
        }
        for (const QString &model : products.GradientModels(true))
            loaded.Keep({model, products.GradientFrame(model), products.GradientFrontFacingModel(model)});
        LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
    }

    ~GradientPageWindow()
    {
        if (insertWindow() && insertWindow()->isVisible())
            insertWindow()->close();
        ForgetOthers();
        f.reset();
        QelGradientLSInsert::isAppliedButtonClicked = false;
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    }

    // The records of other systems out of the maps before they go.
    void ForgetOthers()
    {
        for (const auto &record : others) {
            for (auto *map : project()->SystemRecordMaps())
                map->remove(record->getAnchor()->getName());
        }
        others.clear();
    }

    // The window, its insert window, the units and the loaded models'
    // physical data as built, a new project in the development mode the
    // built one had. Fails the case, naming what differs, unless both
    // windows are then as built.
    void StartNextCase()
    {
        if (insertWindow()->isVisible())
            insertWindow()->close();
        ForgetOthers();
        loaded.Restore();
        LoudspeakerInsertState::StartNextCase(
            *f, insertAsBuilt, [](QelProject *project) { project->projectSettings->applicationMode = 0; });
    }

    QelFlownLSInsert *insertWindow() const { return f && f->window ? f->window->loudspeakerInsert : nullptr; }
    QelProject *project() const { return f->project; }
    // The page, a window of its own as long as the insert window lives (the
    // insert window takes only its content): looked for among the windows
    // once, which the cases' many readings of the form would do each time.
    static QelGradientLSInsert *page()
    {
        static QPointer<QelGradientLSInsert> found;
        if (found && found->isWindow())
            return found;
        found = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<QelGradientLSInsert *>(top))
                return found = candidate;
        }
        return nullptr;
    }
    static Ui::QelGradientLSInsert *form() { return page() ? page()->ui : nullptr; }
    QLineEdit *nameField() const { return insertWindow()->findChild<QLineEdit *>(QStringLiteral("insertObjectName")); }
    QComboBox *pageSwitch() const
    {
        // The window's own switch, not the page's.
        for (QComboBox *box : insertWindow()->findChildren<QComboBox *>(QStringLiteral("pageSwitch"))) {
            if (!form() || box != form()->pageSwitch)
                return box;
        }
        return nullptr;
    }
    QTableWidget *table() const { return form()->systemElements_tableWidget; }
    template <class T>
    T *cell(int row, int column) const
    {
        return QelCellFrame::ChildAt<T>(table(), row, column);
    }
    QelSystemObject *preview() const { return project()->GetGradientObjectForPreview(); }
    QelGradientLoudSpeakerArray *gradient(const QString &name) const
    {
        return dynamic_cast<QelGradientLoudSpeakerArray *>(project()->gradientArrays.value(name, nullptr));
    }
    int undoCount() const { return project()->getActionExe()->GetActionHistory()->UndoList().size(); }
    QList<QelShownMessage> messages() const
    {
        QList<QelShownMessage> boxes;
        for (const QelShownMessage &m : f->shown) {
            if (m.kind != QEL_MESSAGE_INFORMATION)
                boxes << m;
        }
        return boxes;
    }

    static void Pick(QComboBox *box, const QString &text)
    {
        QVERIFY2(box, qPrintable(text));
        const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(index >= 0, qPrintable(text));
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(box->currentText(), text);
    }

    bool openPage()
    {
        if (!LoudspeakerInsertState::OpenFromMenu(f->window.get()))
            return false;
        Pick(pageSwitch(), QelConst::INSERT_PAGE_GRADIENT);
        if (QTest::currentTestFailed())
            return false;
        return form() && QTest::qWaitFor([this] { return form()->gradientLSInsertWidget->isVisible(); });
    }
    void switchTo(const QString &title) { Pick(pageSwitch(), title); }

    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void typeName(const QString &text)
    {
        QLineEdit *field = nameField();
        QVERIFY(LoudspeakerInsertState::TakeKeyboardFocus(field));
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // Leaving the field hands the name to the page.
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Typed and left with Tab, which commits the value.
    static void typeValue(QelCustomDoubleSpinBox *field, double value)
    {
        QVERIFY(InsertWindowFocus::TypeValue(field, value));
    }
    // A record of another system filed in the map; the case's to delete.
    void fileOther(QMap<QString, QelSystemLoudSpeakerArray *> &map, const QString &name)
    {
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Other"), 0, 0, 0, 0, 0, 0, false, true,
                                                      QelFactorofSafetyStandard(0), QelPickupPoints(0));
        others.emplace_back(new QelSystemLoudSpeakerArray(anchor, {}, {}));
        map.insert(name, others.back().get());
    }
    // Two processors for the rows, the page's lists refreshed.
    void twoProcessors()
    {
        project()->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Front"));
        project()->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Rear"));
        insertWindow()->UpdateProcessorList();
    }
};
