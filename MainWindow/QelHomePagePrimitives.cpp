#include "MainWindow/QelHomePagePrimitives.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelPrimitivePropertiesSnapshot.h"
#include "Graphics/QelViewTypes.h"
#include "MainWindow/QelCanvasManager.h"
#include "Panels/QelPropertiesTab.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QPushButton>

#include <memory>

namespace {

struct Primitive
{
    QelTools tool;
    QEL_OBJECT_TYPE kind;
    // As the trace lines name the button and the slot.
    const char *logName;
    const char *slot;
};

enum Entry { CUBOID, CYLINDER, TRAPEZOID, HALF_OCTAGON, RECTANGLE, ELLIPSE, FREE_DRAW };

const Primitive primitives[] = {
    {QEL_TOOLS_CUBOID, QEL_CUBOID, "Cuboid Primitive", "onCuboidPrimitiveBtnClicked"},
    {QEL_TOOLS_CYLINDER, QEL_CYLINDER, "Cylinder Primitive", "onCylinderPrimitiveBtnClicked"},
    {QEL_TOOLS_TRAPEZOID, QEL_TRAPEZOID, "Trapezoid", "onTrapezoidBtnClicked"},
    {QEL_TOOLS_HALF_OCTAGON, QEL_HALF_OCTAGON, "Half Octagon", "onHalfOctagonBtnClicked"},
    {QEL_TOOLS_RECTANGLE, QEL_RECTANGLE, "Rectangle", "onRectangleBtnClicked"},
    {QEL_TOOLS_ELLIPSE, QEL_ELLIPSE, "Ellipse", "onEllipseBtnClicked"},
    {QEL_TOOLS_FREE_DRAW, QEL_FREE_DRAW, "Free Draw", "onFreeDrawClicked"},
};

const char *const propertyPageNames[] = {"extrudeWidget", "propertiesWidget", "offsetWidget", "freeDrawWidget"};

// Brackets a slot with its two trace lines.
class SlotTrace
{
public:
    explicit SlotTrace(const Primitive &primitive) : slot(QLatin1String(primitive.slot))
    {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("On ") + QLatin1String(primitive.logName)
                                                               + QStringLiteral(" Button Clicked... Method "
                                                                                "QelHomePagePrimitives::")
                                                               + slot + QStringLiteral(" Start"));
    }
    ~SlotTrace()
    {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                            QStringLiteral("Method QelHomePagePrimitives::") + slot
                                                + QStringLiteral(" End"));
    }
    SlotTrace(const SlotTrace &) = delete;
    SlotTrace &operator=(const SlotTrace &) = delete;

private:
    QString slot;
};

QelCanvasManager *canvases()
{
    return QelCanvasManager::GetCanvasManager(nullptr);
}

void setShown(QWidget *widget, bool shown)
{
    if (widget)
        widget->setVisible(shown);
}

} // namespace

QelHomePagePrimitives::QelHomePagePrimitives(Ui_QelHomePageSideBarWidget *sideBarForm,
                                             QelPropertiesTab *propertiesTab)
    : propertiesTab(propertiesTab)
    , sideBarForm(sideBarForm)
{
    setObjectName(QStringLiteral("primitivesController"));
    for (int i = 0; i < 4; ++i)
        propertyPages[i] = TabWidget(propertyPageNames[i]);
    applyPrimitive = TabWidget("applyPrimitive");
    insertElementGeometry = TabWidget("insertElementGeometry");
    deleteElementGeometry = TabWidget("deleteElementGeometry");
    if (sideBarForm) {
        connect(sideBarForm->cuboidPrimitiveBtn, &QPushButton::clicked, this,
                &QelHomePagePrimitives::onCuboidPrimitiveBtnClicked);
        connect(sideBarForm->cylinderPrimitiveBtn, &QPushButton::clicked, this,
                &QelHomePagePrimitives::onCylinderPrimitiveBtnClicked);
        connect(sideBarForm->trapezoidBtn, &QPushButton::clicked, this, &QelHomePagePrimitives::onTrapezoidBtnClicked);
        connect(sideBarForm->halfOctagonBtn, &QPushButton::clicked, this,
                &QelHomePagePrimitives::onHalfOctagonBtnClicked);
        connect(sideBarForm->rectangleBtn, &QPushButton::clicked, this, &QelHomePagePrimitives::onRectangleBtnClicked);
        connect(sideBarForm->ellipseBtn, &QPushButton::clicked, this, &QelHomePagePrimitives::onEllipseBtnClicked);
        connect(sideBarForm->freeDraw, &QPushButton::clicked, this, &QelHomePagePrimitives::onFreeDrawClicked);
    }
    HideAllProperties();
    // Nothing is filtered: the page's events all pass.
    if (sideBarForm && sideBarForm->primitivesWidget)
        sideBarForm->primitivesWidget->installEventFilter(this);
}

// The canvas manager is the main window's to delete, with its views.
QelHomePagePrimitives::~QelHomePagePrimitives() = default;

QWidget *QelHomePagePrimitives::TabWidget(const char *name) const
{
    return propertiesTab ? propertiesTab->findChild<QWidget *>(QLatin1String(name)) : nullptr;
}

void QelHomePagePrimitives::onCuboidPrimitiveBtnClicked()
{
    ArmPrimitive(sideBarForm->cuboidPrimitiveBtn, CUBOID);
}

void QelHomePagePrimitives::onCylinderPrimitiveBtnClicked()
{
    ArmPrimitive(sideBarForm->cylinderPrimitiveBtn, CYLINDER);
}

void QelHomePagePrimitives::onTrapezoidBtnClicked()
{
    ArmPrimitive(sideBarForm->trapezoidBtn, TRAPEZOID);
}

void QelHomePagePrimitives::onHalfOctagonBtnClicked()
{
    ArmPrimitive(sideBarForm->halfOctagonBtn, HALF_OCTAGON);
}

void QelHomePagePrimitives::onRectangleBtnClicked()
{
    ArmPrimitive(sideBarForm->rectangleBtn, RECTANGLE);
}

void QelHomePagePrimitives::onEllipseBtnClicked()
{
    ArmPrimitive(sideBarForm->ellipseBtn, ELLIPSE);
}

void QelHomePagePrimitives::ArmPrimitive(QPushButton *button, int entry)
{
    const Primitive &primitive = primitives[entry];
    const SlotTrace traced(primitive);
    // Disabled as well: a second click waits until another button takes over.
    emit setModelButtonState(button, true, false);
    HideAllProperties();
    setShown(propertyPages[1], true);
    setShown(applyPrimitive, true);
    canvases()->SetCurrentTool(primitive.tool);
    emit showPropertiesTabOnPrimitivesClick();
    propertiesTab->EnableFieldsForPrimitive(primitive.kind);
    ShowDefaultProperties(primitive.kind);
}

void QelHomePagePrimitives::onFreeDrawClicked()
{
    const Primitive &primitive = primitives[FREE_DRAW];
    const SlotTrace traced(primitive);
    canvases()->SetCurrentTool(primitive.tool);
    // Stays enabled, with the drawing cursor.
    emit setModelButtonState(sideBarForm->freeDraw, false, true);
    HideAllProperties();
    setShown(propertyPages[3], true);
    propertiesTab->ClearFreedrawPoints(false, 0, 0, 0);
    emit showPropertiesTabOnPrimitivesClick();
    canvases()->freeDrawClicked(true);
    propertiesTab->EnableFieldsForPrimitive(primitive.kind);
    for (QWidget *button : {insertElementGeometry.data(), deleteElementGeometry.data()}) {
        if (button)
            button->setEnabled(false);
    }
    // The model view enables them again when the outline is finished.
    emit enableTools(false);
    ShowDefaultProperties(primitive.kind);
}

void QelHomePagePrimitives::ShowDefaultProperties(QEL_OBJECT_TYPE kind)
{
    const std::unique_ptr<QelPrimitiveProperties> defaults(
        QelPrimitivePropertiesSnapshot::GetDefaultPropertiesForPrimitive(kind));
    const int metres = 2;
    defaults->ApplyFactor(QelUnitManager::GetUnitFactor(
        metres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE));
    // The tab keeps a copy.
    propertiesTab->SetPropertiesOnUI(defaults.get());
}

void QelHomePagePrimitives::UpdatePrimitivePropertiesTab(const QEL_OBJECT_TYPE &kind)
{
    if (propertiesTab)
        propertiesTab->EnableFieldsForPrimitive(kind);
}

void QelHomePagePrimitives::HideAllProperties()
{
    for (const QPointer<QWidget> &page : propertyPages)
        setShown(page, false);
}
