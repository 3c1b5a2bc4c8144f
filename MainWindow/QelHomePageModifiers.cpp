#include "MainWindow/QelHomePageModifiers.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelOffsetModifierProperties.h"
#include "Graphics/QelObject.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelPropertiesTab.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QCursor>
#include <QPixmap>
#include <QPushButton>

namespace {

const char normalModifierStyle[] = "QPushButton{background-color:#6a6a6a;color:#dedede;font-size:11px;"
                                   "border-radius:3px;border:1px solid #404040;}";

void Log(QEL_LOG_LEVELS level, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}

void Warn(const QString &text)
{
    QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, text, QString());
}

QelProject *ActiveProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

QelModelSpaceView *FirstView()
{
    return QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION_FIRST);
}

// The render actor of the picked object, when it is one of ours.
QelActor *PickedActor(const QelProject *project, const QString &id)
{
    QelObject *object = project->layerManager->GetObjectWithId(id);
    return object ? QelActor::SafeDownCast(object->GetActor()) : nullptr;
}

} // namespace

QelHomePageModifiers::QelHomePageModifiers(Ui_QelHomePageSideBarWidget *form, QelPropertiesTab *tab)
    : QWidget(nullptr), sideBarForm(form), propertiesTab(tab)
{
    setObjectName(QStringLiteral("modifiersController"));
    modifierPageOpen = false;
    trimValidation = false;
    if (sideBarForm) {
        connect(sideBarForm->extrudeBtn, &QPushButton::clicked, this, &QelHomePageModifiers::onExtrudeBtnClicked);
        connect(sideBarForm->offsetBtn, &QPushButton::clicked, this, &QelHomePageModifiers::onOffsetBtnClicked);
        connect(sideBarForm->unionBtn, &QPushButton::clicked, this, &QelHomePageModifiers::onUnionBtnClicked);
        connect(sideBarForm->intersectBtn, &QPushButton::clicked, this, &QelHomePageModifiers::onIntersectBtnClicked);
        connect(sideBarForm->subtractBtn, &QPushButton::clicked, this, &QelHomePageModifiers::onSubtractBtnClicked);
        connect(sideBarForm->trimBtn, &QPushButton::clicked, this, &QelHomePageModifiers::onTrimBtnClicked);
    }
    if (propertiesTab) {
        connect(propertiesTab, &QelPropertiesTab::applyExtrude, this, &QelHomePageModifiers::ApplyExtrude);
        connect(propertiesTab, &QelPropertiesTab::applyOffset, this, &QelHomePageModifiers::ApplyOffset);
        connect(propertiesTab, &QelPropertiesTab::modExtrudePropsUpdated, this,
                &QelHomePageModifiers::OnExtrudeModifierPropsChanged);
        connect(propertiesTab, &QelPropertiesTab::modOffsetPropsUpdated, this,
                &QelHomePageModifiers::OnOffsetModifierPropsChanged);
    }
}

QWidget *QelHomePageModifiers::TabWidget(QelPropertiesTab *tab, Ui_QelHomePageSideBarWidget *form, const char *name)
{
    if (!tab)
        return nullptr;
    const QString objectName = QLatin1String(name);
    if (QWidget *widget = tab->findChild<QWidget *>(objectName))
        return widget;
    return form && form->propertiesWidget ? form->propertiesWidget->findChild<QWidget *>(objectName) : nullptr;
}

void QelHomePageModifiers::HidePropertyPages(QelPropertiesTab *tab, Ui_QelHomePageSideBarWidget *form)
{
    for (const char *name : {"extrudeWidget", "propertiesWidget", "offsetWidget", "freeDrawWidget"}) {
        if (QWidget *page = TabWidget(tab, form, name))
            page->hide();
    }
}

QelTools QelHomePageModifiers::FirstViewTool()
{
    const QelModelSpaceView *view = FirstView();
    return view ? view->GetCurrentTool() : QEL_TOOLS_NONE;
}

void QelHomePageModifiers::HideAllProperties()
{
    HidePropertyPages(propertiesTab, sideBarForm);
}

void QelHomePageModifiers::ResetActiveButton()
{
    emit setModelButtonState(nullptr, true, false);
}

void QelHomePageModifiers::HideTransformPagesUnder(QelTools tool)
{
    if (!IsTransformTool(tool))
        return;
    for (const char *name : {"RotateWidget", "ScaleWidget"}) {
        if (QWidget *page = Tab(name))
            page->hide();
    }
}

void QelHomePageModifiers::RedisplayFields(std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (auto *field = qobject_cast<QelCustomDoubleSpinBox *>(Tab(name)))
            field->setValue(field->value());
    }
}

void QelHomePageModifiers::ApplyBoolean(const QString &name, const QString &warning, QEL_MODIFIERS modifier)
{
    Log(QEL_LOG_GENERAL, name + QStringLiteral(" Operation Invoked"));
    emit resetModifiersMenuOptions(false);
    QelProject *project = ActiveProject();
    if (project && FirstView()) {
        if (project->GetNumberOfHighlightedItems() != 2)
            Warn(warning);
        else if (FirstViewTool() == QEL_TOOLS_SELECT)
            emit doApplyModifiers(modifier);
        ResetActiveButton();
    }
    Log(QEL_LOG_GENERAL, name + QStringLiteral(" Operation Performed"));
}

void QelHomePageModifiers::onUnionBtnClicked()
{
    ApplyBoolean(QStringLiteral("Union"), QStringLiteral("Select two objects to perform union"),
                 QEL_MODIFIERS_UNION);
}

void QelHomePageModifiers::onIntersectBtnClicked()
{
    ApplyBoolean(QStringLiteral("Intersect"), QStringLiteral("Select two objects to perform Intersect"),
                 QEL_MODIFIERS_INTERSECTION);
}

void QelHomePageModifiers::onSubtractBtnClicked()
{
    Log(QEL_LOG_GENERAL, QStringLiteral("Subtract Operation Invoked"));
    ResetActiveButton();
    emit resetModifiersMenuOptions(false);
    emit setModifiersButtonState(sideBarForm ? sideBarForm->subtractBtn : nullptr);
    QelProject *project = ActiveProject();
    if (project && FirstView()) {
        if (project->GetNumberOfHighlightedItems() != 2) {
            Warn(QStringLiteral("Subtract can only be performed on 2 intersecting 3D objects"));
            emit selectPrimitiveTool(QEL_TOOLS_SELECT);
            return;
        }
        if (FirstViewTool() == QEL_TOOLS_SELECT) {
            // The views finish the subtraction under this tool.
            QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentTool(QEL_TOOLS_SUBTRACT);
            emit doApplyModifiers(QEL_MODIFIERS_SUBTRACTION);
        }
    }
    Log(QEL_LOG_GENERAL, QStringLiteral("Subtract Operation Performed"));
}

void QelHomePageModifiers::onTrimBtnClicked()
{
    Log(QEL_LOG_GENERAL, QStringLiteral("Trim Operation Invoked"));
    ResetActiveButton();
    emit resetModifiersMenuOptions(false);
    HideTransformPagesUnder(FirstViewTool());
    emit setModifiersButtonState(sideBarForm ? sideBarForm->trimBtn : nullptr);
    QelProject *project = ActiveProject();
    if (project && project->layerManager) {
        const QList<QString> ids = project->getPickedIdList();
        if (ids.isEmpty() || ids.size() > 2) {
            Warn(QStringLiteral("Select two intersecting 2D objects to perform Trim"));
            emit selectPrimitiveTool(QEL_TOOLS_SELECT);
            if (ids.isEmpty()) {
                if (QelModelSpaceView *view = FirstView())
                    view->FinaliseTrim(true);
            }
            emit escapeKeyPressed();
            return;
        }
        // Only this pick's validation may arm the tool: an answer left from an
        // earlier trim must not stand for objects nobody validated.
        trimValidation = false;
        QelActor *first = PickedActor(project, ids.at(0));
        if (ids.size() == 1)
            emit enableSingleTrim(first);
        else
            emit enableMultipleTrim(first, PickedActor(project, ids.at(1)));
        if (trimValidation) {
            const QPixmap picture(QStringLiteral(":/Images/trim.png"));
            QCursor cursor(picture, picture.width() / 2, picture.height() / 2);
            QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(nullptr);
            canvases->SetCursor(cursor, false);
            canvases->SetCurrentTool(QEL_TOOLS_TRIM);
        }
    }
    Log(QEL_LOG_GENERAL, QStringLiteral("Trim Operation Performed"));
}

void QelHomePageModifiers::onOffsetBtnClicked()
{
    Log(QEL_LOG_DEBUG, QStringLiteral("Begin -> onOffsetBtnClicked"));
    ResetActiveButton();
    emit resetModifiersMenuOptions(false);
    if (QelProject *project = ActiveProject()) {
        const int picked = project->GetNumberOfHighlightedItems();
        if (picked >= 2) {
            Warn(QStringLiteral("Select only one object to offset"));
        } else if (picked == 0) {
            Warn(QStringLiteral("Select at least one object to offset"));
        } else if (project->layerManager) {
            const QelObject *object = project->layerManager->GetObjectWithId(project->getPickedIdList().first());
            if (object && object->GetPrimitiveType() == QEL_SYSTEM_OBJECT) {
                Warn(QStringLiteral("Modifier operation can't be performed on System object"));
            } else if (object) {
                HideAllProperties();
                HideTransformPagesUnder(FirstViewTool());
                emit setModifiersButtonState(sideBarForm ? sideBarForm->offsetBtn : nullptr);
                RedisplayFields({"offsetXLineEdit", "offsetYLineEdit", "offsetZLineEdit"});
                if (QWidget *page = Tab("offsetWidget"))
                    page->show();
                modifierPageOpen = true;
            }
        }
    }
    Log(QEL_LOG_GENERAL, QStringLiteral("Offset Operation Performed"));
}

void QelHomePageModifiers::onExtrudeBtnClicked()
{
    Log(QEL_LOG_GENERAL, QStringLiteral("Extrude Operation Invoked"));
    emit resetModifiersMenuOptions(false);
    ResetActiveButton();
    if (QelProject *project = ActiveProject()) {
        const auto refuse = [this](const char *warning) {
            Warn(QLatin1String(warning));
            emit resetModifiersMenuOptions(false);
        };
        const int picked = project->GetNumberOfHighlightedItems();
        if (picked <= 0)
            return refuse("Select at least one object to extrude");
        // The kind of the first picked object is judged before the count, so a
        // group picked first is named as such.
        const int kind = project->ExtrudeOperation2DPrimitiveCheck();
        if (kind == 29)
            return refuse("Extrude operation can be perfomed only on 2D primitives");
        if (kind == 27)
            return refuse("Extrude operation cannot be perfomed on Grouped objects");
        if (picked >= 2)
            return refuse("Select only one object to extrude");

        HideTransformPagesUnder(FirstViewTool());
        if (QelModelSpaceView *view = FirstView())
            view->SetCurrentTool(QEL_TOOLS_SELECT);
        HideAllProperties();
        emit setModifiersButtonState(sideBarForm ? sideBarForm->extrudeBtn : nullptr);
        RedisplayFields(
            {"extrudeAlongLenthLineEdit", "extrudeRefPointXValue", "extrudeRefPointYValue", "extrudeRefPointZValue"});
        if (QWidget *page = Tab("extrudeWidget"))
            page->show();
        emit resetModifiersMenuOptions(true);
        modifierPageOpen = true;
    }
    Log(QEL_LOG_GENERAL, QStringLiteral("Extrude Operation Performed"));
}

void QelHomePageModifiers::ApplyFromPage(QEL_MODIFIERS modifier, QPushButton *button)
{
    if (!FirstView())
        return;
    if (FirstViewTool() == QEL_TOOLS_SELECT)
        emit doApplyModifiers(modifier);
    if (button)
        button->setStyleSheet(QLatin1String(normalModifierStyle));
}

void QelHomePageModifiers::ApplyOffset()
{
    ApplyFromPage(QEL_MODIFIERS_OFFSET, sideBarForm ? sideBarForm->offsetBtn : nullptr);
}

void QelHomePageModifiers::ApplyExtrude()
{
    ApplyFromPage(QEL_MODIFIERS_EXTRUSION, sideBarForm ? sideBarForm->extrudeBtn : nullptr);
}

void QelHomePageModifiers::OnOffsetModifierPropsChanged(QelOffsetModifierProperties *properties)
{
    QelProject *project = ActiveProject();
    if (properties && project)
        project->SetOffsetPropsToPickedObjects(properties);
}

void QelHomePageModifiers::OnExtrudeModifierPropsChanged(QelExtrudeModifierProperties *properties)
{
    QelProject *project = ActiveProject();
    if (properties && project)
        project->SetExtrudePropsToPickedObjects(properties);
}
