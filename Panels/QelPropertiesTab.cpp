/*
 * Edits the selected object's position, rotation and size through a form backed by one record,
 * primitiveProperties. Updates from the properties mapper are copied into the record, the rows for
 * the object's kind are shown, and the record is written to the fields with their signals blocked.
 * An edit runs the other way: a field's slot calls UpdatePropertiesFromUI, which writes metres to
 * the focused object, checks it, and takes the edit back if it is refused. Between calls the
 * record's lengths are in the display unit, since the fields show them unscaled. A Tab key filter
 * moves the focus between the groups of fields.
 */
#include "Panels/QelPropertiesTab.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelOffsetModifierProperties.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelWindowTeardown.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelPointTable.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "ui_QelPropertiesTab.h"

#include <QIcon>
#include <QKeyEvent>

#include <initializer_list>
#include <memory>

namespace {

// The tool of the first model view; none while the views do not exist.
QelTools FirstViewTool()
{
    if (!QelCanvasManager::Exists())
        return QEL_TOOLS_NONE;
    QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    return view ? view->GetCurrentTool() : QEL_TOOLS_NONE;
}

} // namespace

// The two conversions swap the units, so they are inverse: lengths read from the fields are
// multiplied by this one, lengths for the fields by FactorFromMetres. The unit is asked for on
// each call, so a unit change needs no refresh here.
double QelPropertiesTab::FactorToMetres()
{
    return QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), 2, QEL_UNIT_DISTANCE);
}

double QelPropertiesTab::FactorFromMetres()
{
    return QelUnitManager::GetUnitFactor(2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
}

QelPropertiesTab::QelPropertiesTab(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::QelPropertiesTab)
{
    ui->setupUi(this);
    // The delegate has no parent; the list view of the combo box takes it over.
    auto *delegate = new QelComboBoxDelegate;
    // setItemDelegate takes no ownership, so the combo box as parent is what deletes the delegate.
    delegate->setParent(ui->linearExtrudeRB);
    ui->linearExtrudeRB->setItemDelegate(delegate);

    for (QWidget *hidden : std::initializer_list<QWidget *>{
             ui->positionNrotation, ui->lengthWidget, ui->widthWidget, ui->heightWidget, ui->rearWidthWidget,
             ui->radiusWidget, ui->segmentWidget, ui->totAngleWidget, ui->depthWidget, ui->xyzWidget,
             ui->freeDrawWidget, ui->imageWidget})
        hidden->hide();

    primitiveProperties = new QelPrimitiveProperties;
    // The mapper holds the same record, not a copy, which is why the destructor withdraws the
    // pointer.
    QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties = primitiveProperties;
    extrudeProperties = new QelExtrudeModifierProperties;
    offsetProperties = new QelOffsetModifierProperties;

    ui->label_31->hide();
    ui->extrudeRefPointZValue->hide();
    ui->extrudeRefPointZLabel->hide();

    ReflectPropertiesOnUI();

    // Direct, so the slot copies the values while the sender is still inside its emit and the
    // passed pointer is in use.
    connect(QelObjectPropertiesMapper::GetSharedInstance(), &QelObjectPropertiesMapper::objectPropertiesUpdated, this,
            &QelPropertiesTab::onObjectPropertiesUpdated, Qt::DirectConnection);
    connect(ui->applyPrimitive, &QPushButton::clicked, this, &QelPropertiesTab::onApplyPrimitiveClicked);

    UpdateUnits();
    onLinearExtrudeRBToggled(true);
    ui->extrudeAlongLenthLineEdit->setProperty("DistanceSpinBox", QStringLiteral("True"));

    for (QWidget *watched : std::initializer_list<QWidget *>{
             ui->heightSpinBox, ui->totalAngleSpinBox, ui->WidthSpinBox, ui->lineEditZRot, ui->extrudeRefPointYValue,
             ui->extrudeAlongAzimuthLineEdit, ui->offsetZLineEdit, ui->freeDrawGeometryTable})
        watched->installEventFilter(this);
    // Off, so the table does not use Tab to step through its own cells.
    ui->freeDrawGeometryTable->setTabKeyNavigation(false);

    previousUnitName = QStringLiteral("Meters");
    ui->RotateWidget->hide();
    ui->ScaleWidget->hide();
    SetUpPointTable();
    SetUpSliders();
}

QelPropertiesTab::~QelPropertiesTab()
{
    // A shown window destroyed hides in QWidget's destructor, after this body:
    // a field with the focus then commits its open edit, and the free-drawing
    // point cells' slot would run on this half-destroyed window and its
    // deleted form.
    QelWindowTeardown::DisconnectChildren(this);
    // New primitives must not read a record that is gone.
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    // Another tab may have registered its own record since, and that one must stay.
    if (hub->currentPrimitiveProperties == primitiveProperties)
        hub->currentPrimitiveProperties = nullptr;
    delete ui;
    delete primitiveProperties;
    delete extrudeProperties;
    delete offsetProperties;
}

void QelPropertiesTab::setPrimitivePropertiesOnUI(QelPrimitiveProperties *properties)
{
    if (!properties)
        return;
    primitiveProperties->SetType(properties->GetType());
    primitiveProperties->DeepCopy(properties);
}

void QelPropertiesTab::SetPropertiesOnUI(QelPrimitiveProperties *properties)
{
    if (!properties)
        return;
    setPrimitivePropertiesOnUI(properties);
    ReflectPropertiesOnUI();
    emit propertiesChanged(primitiveProperties);
}

// The order counts: the record is filled first, because the rows and the ellipse's fields are
// chosen by type. The last ReflectPropertiesOnUI covers the kinds for which
// EnableFieldsForPrimitive returns before UpdateUnits.
void QelPropertiesTab::onObjectPropertiesUpdated(QelPrimitiveProperties *properties, const bool &)
{
    if (!properties)
        return;
    setPrimitivePropertiesOnUI(properties);
    EnableFieldsForPrimitive(properties->GetType());
    ReflectPropertiesOnUI();
    if (FirstViewTool() == QEL_TOOLS_ROTATE)
        UpdateRotateSliderFromUI();
}

// Takes the coordinates in the display unit, as they go to the fields unscaled. A directly
// connected listener of propertiesChanged runs before the fields are refreshed, so it finds the
// new values in the record, not in the form.
void QelPropertiesTab::SetPosition(float x, float y, float z, const bool &emitChange)
{
    primitiveProperties->setX(x);
    primitiveProperties->setY(y);
    primitiveProperties->setZ(z);
    if (emitChange)
        emit propertiesChanged(primitiveProperties);
    ReflectPropertiesOnUI();
}

void QelPropertiesTab::SetRotation(float x, float y, float z, const bool &emitChange)
{
    primitiveProperties->setRotX(x);
    primitiveProperties->setRotY(y);
    primitiveProperties->setRotZ(z);
    if (emitChange)
        emit propertiesChanged(primitiveProperties);
    ReflectPropertiesOnUI();
}

// For an ellipse the two ellipse sizes replace width and depth, and the plain ones are ignored.
// kind only picks the source: the record's type stays, and ReflectPropertiesOnUI chooses the
// fields by that type, so the two should agree.
void QelPropertiesTab::setDimensions(double depth, double width, double height, double radius, double width2,
                                     double ellipseDepth, double ellipseWidth, QEL_OBJECT_TYPE kind,
                                     const bool &emitChange)
{
    if (kind == QEL_ELLIPSE) {
        primitiveProperties->setWidth(float(ellipseWidth));
        primitiveProperties->setDepth(float(ellipseDepth));
    } else {
        primitiveProperties->setDepth(float(depth));
        primitiveProperties->setWidth(float(width));
    }
    primitiveProperties->setHeight(float(height));
    primitiveProperties->setRadius(float(radius));
    primitiveProperties->SetWidth2(float(width2));
    if (emitChange)
        emit propertiesChanged(primitiveProperties);
    ReflectPropertiesOnUI();
}

void QelPropertiesTab::ShowPicture(const QString &path)
{
    ui->propertyImage->setIcon(QIcon(path));
    ui->propertyImage->setIconSize(QSize(75, 75));
}

// Works in three passes: hide the size rows, let the first view's tool choose the pane, then let
// the kind add its rows and picture. Without the first pass, rows of the previous kind would stay
// visible.
void QelPropertiesTab::EnableFieldsForPrimitive(QEL_OBJECT_TYPE kind)
{
    for (QWidget *row : std::initializer_list<QWidget *>{ui->lengthWidget, ui->widthWidget, ui->heightWidget,
                                                         ui->rearWidthWidget, ui->radiusWidget, ui->segmentWidget,
                                                         ui->totAngleWidget, ui->depthWidget})
        row->hide();
    ui->positionNrotation->show();
    ui->extrudeWidget->hide();
    ui->offsetWidget->hide();
    ui->freeDrawWidget->hide();
    ui->propertyImage->show();

    // Back to the plain texts, as a trapezoid renames the width label to W1. The ellipse's labels
    // need no reset because no other kind shows those rows.
    ui->widthLabel->setText(QStringLiteral("W"));
    ui->rearWidthLabel->setText(QStringLiteral("W2"));
    ui->depthlabel->setText(QStringLiteral("D"));
    ui->linearExtrudeRB->setCurrentText(QStringLiteral("Z_Axis"));

    primitiveProperties->SetType(kind);
    UpdateRotationUI(false);

    const QelTools tool = FirstViewTool();
    const bool system = kind == QEL_SYSTEM_OBJECT || kind == QEL_GROUPED_SYSTEM_OBJECT;
    if (tool == QEL_TOOLS_ROTATE) {
        ui->RotateWidget->show();
        ui->propertiesWidget->hide();
        ui->ScaleWidget->hide();
    } else if (tool == QEL_TOOLS_MOVE) {
        ui->ScaleWidget->show();
        ui->propertiesWidget->hide();
        ui->RotateWidget->hide();
    } else {
        // Without the rotate or move tool this pane shows, except for systems, which get no size
        // rows below, and free drawings, which use the point table.
        ui->propertiesWidget->setVisible(!system && kind != QEL_FREE_DRAW);
        ui->RotateWidget->hide();
        ui->ScaleWidget->hide();
    }

    auto showRows = [this](std::initializer_list<QWidget *> rows) {
        for (QWidget *row : rows)
            row->show();
        ui->imageWidget->show();
        ui->xyzWidget->show();
    };
    switch (kind) {
    case QEL_CUBOID:
        showRows({ui->depthWidget, ui->widthWidget, ui->heightWidget});
        ShowPicture(QStringLiteral(":/Images/3D Properties/box.png"));
        break;
    case QEL_CYLINDER:
        showRows({ui->heightWidget, ui->radiusWidget});
        ShowPicture(QStringLiteral(":/Images/3D Properties/cylinder.png"));
        break;
    case QEL_RECTANGLE:
        showRows({ui->widthWidget, ui->depthWidget});
        ShowPicture(QStringLiteral(":/Images/2D properties/rectangle.png"));
        break;
    case QEL_HALF_OCTAGON:
        showRows({ui->widthWidget, ui->heightWidget});
        ShowPicture(QStringLiteral(":/Images/3D Properties/half_octagon.png"));
        break;
    case QEL_TRAPEZOID:
        showRows({ui->widthWidget, ui->heightWidget, ui->rearWidthWidget, ui->depthWidget});
        ui->widthLabel->setText(QStringLiteral("W1"));
        ui->rearWidthLabel->setText(QStringLiteral("W2"));
        ShowPicture(QStringLiteral(":/Images/3D Properties/trapezoid.png"));
        break;
    case QEL_ELLIPSE:
        // An ellipse borrows the segment and total-angle rows: D1 carries the width and D2 the
        // depth, as in ReflectPropertiesOnUI and UpdatePropertiesFromUI.
        showRows({ui->segmentWidget, ui->totAngleWidget});
        ui->segmentLenlabel->setText(QStringLiteral("D1"));
        ui->totalAngleLabel->setText(QStringLiteral("D2"));
        ShowPicture(QStringLiteral(":/Images/2D properties/elipse.png"));
        break;
    case QEL_GROUPED_OBJECT:
        ui->propertiesWidget->show();
        updateMVAidUI();
        ui->propertyImage->hide();
        ui->xyzWidget->hide();
        break;
    case QEL_MODIFIED_OBJECT:
        ui->propertyImage->hide();
        ui->xyzWidget->hide();
        break;
    case QEL_SYSTEM_OBJECT:
    case QEL_GROUPED_SYSTEM_OBJECT:
        break;
    case QEL_FREE_DRAW:
        if (tool != QEL_TOOLS_ROTATE && tool != QEL_TOOLS_MOVE) {
            ui->propertiesWidget->hide();
            ui->propertyImage->hide();
            ui->positionNrotation->hide();
            ui->xyzWidget->hide();
            ui->freeDrawWidget->show();
        }
        // Must follow the hiding above, since it brings the position and properties panes back for
        // a multilevel visual aid.
        updateMVAidUI();
        break;
    default:
        ui->propertiesWidget->hide();
        return;
    }

    if (system && tool == QEL_TOOLS_MOVE) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Scaling for system object is not available"),
                                   QString());
        emit escKeyEnabled();
        return;
    }
    UpdateUnits();
}

// Must list each field ReflectPropertiesOnUI sets: one left out would fire its slot halfway
// through the fill, and UpdatePropertiesFromUI would write the half-filled form to the object.
// blockSignals does not nest, so a call with false lifts an outer block too.
void QelPropertiesTab::BlockSignalsForFields(const bool &on)
{
    for (QWidget *field : std::initializer_list<QWidget *>{
             ui->lineEditXPos, ui->lineEditYPos, ui->lineEditZPos, ui->lengthSpinBox, ui->WidthSpinBox,
             ui->rearWidthSpinBox, ui->heightSpinBox, ui->depthSpinBox, ui->radiusSpinBox, ui->segmentLenSpinBox,
             ui->totalAngleSpinBox, ui->lineEditXRot, ui->lineEditYRot, ui->lineEditZRot})
        field->blockSignals(on);
}

void QelPropertiesTab::ReflectPropertiesOnUI()
{
    const QelPrimitiveProperties *p = primitiveProperties;
    BlockSignalsForFields(true);
    ui->lineEditXPos->setValue(p->getX());
    ui->lineEditYPos->setValue(p->getY());
    ui->lineEditZPos->setValue(p->getZ());
    ui->lengthSpinBox->setValue(p->getLength());
    if (p->GetType() == QEL_ELLIPSE) {
        ui->segmentLenSpinBox->setValue(p->getWidth());
        ui->totalAngleSpinBox->setValue(p->getDepth());
    } else {
        ui->WidthSpinBox->setValue(p->getWidth());
        ui->depthSpinBox->setValue(p->getDepth());
    }
    ui->rearWidthSpinBox->setValue(p->GetWidth2());
    ui->heightSpinBox->setValue(p->getHeight());
    ui->radiusSpinBox->setValue(p->getRadius());
    ui->lineEditXRot->setValue(p->getRotX());
    ui->lineEditYRot->setValue(p->getRotY());
    ui->lineEditZRot->setValue(p->getRotZ());
    BlockSignalsForFields(false);
}

// Changes the unit texts only; the record's numbers are not converted, so they must already be in
// the new unit when this runs.
void QelPropertiesTab::UpdateUnits()
{
    const QString unit = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false);
    ui->label_10->setText(QStringLiteral("Position (") + unit + QLatin1Char(')'));
    for (QLabel *label : {ui->lengthUnitLabel, ui->widthUnitLabel, ui->heightUnitLabel, ui->rearWidthUnitLabel,
                          ui->segmentLengthUnitLabel, ui->depthUnitLabel, ui->radiusUnitLabel,
                          ui->totalAngleUnitLabel, ui->extrudeAlongLenthLabel, ui->offsetXLabel, ui->offsetYLabel,
                          ui->offsetZLabel, ui->extrudeRefPointXLabel, ui->extrudeRefPointYLabel,
                          ui->extrudeRefPointZLabel})
        label->setText(unit);
    // Shows the record with the fields' signals blocked.
    ReflectPropertiesOnUI();
}

// Takes the whole form, not just the edited field, to the object the advanced window has in focus,
// and does nothing without one. The record changes units on the way: metres for the object, then
// back to the display unit for the listeners of propertiesChanged.
void QelPropertiesTab::UpdatePropertiesFromUI()
{
    QelObject *object = advancedProperties ? advancedProperties->GetCurFocusObject() : nullptr;
    QelPrimitiveProperties *own = object ? object->GetPrimitiveProperties() : nullptr;
    if (!own)
        return;
    const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
    QelPrimitiveProperties backup;
    backup.DeepCopy(primitiveProperties);
    backup.SetType(kind);
    // The object's own values, so that a refused edit gives them back exactly,
    // free of the round trip through the display unit.
    QelPrimitiveProperties previous;
    previous.DeepCopy(own);

    const double toMetres = FactorToMetres();
    QelPrimitiveProperties *p = primitiveProperties;
    const bool ellipse = kind == QEL_ELLIPSE;
    p->setHeight(float(ui->heightSpinBox->value() * toMetres));
    // Width and depth come from the ellipse's own fields when the object is one, because the plain
    // width and depth rows are then hidden and may hold old numbers.
    p->setWidth(float((ellipse ? ui->segmentLenSpinBox : ui->WidthSpinBox)->value() * toMetres));
    p->setDepth(float((ellipse ? ui->totalAngleSpinBox : ui->depthSpinBox)->value() * toMetres));
    p->setLength(float(ui->lengthSpinBox->value() * toMetres));
    p->SetWidth2(float(ui->rearWidthSpinBox->value() * toMetres));
    p->setRadius(float(ui->radiusSpinBox->value() * toMetres));
    p->setX(float(ui->lineEditXPos->value() * toMetres));
    p->setY(float(ui->lineEditYPos->value() * toMetres));
    p->setZ(float(ui->lineEditZPos->value() * toMetres));
    p->setRotX(float(ui->lineEditXRot->value()));
    p->setRotY(float(ui->lineEditYRot->value()));
    p->setRotZ(float(ui->lineEditZRot->value()));

    // The check works on the object itself, so the values have to be written before they can be
    // judged. This must also happen while the record is still in metres.
    own->DeepCopy(p);
    if (!object->ArePropertiesValid()) {
        // A refused edit restores the record, the object and the fields, and returns before
        // propertiesChanged, the map clearing and the preview.
        primitiveProperties->SetType(backup.GetType());
        primitiveProperties->DeepCopy(&backup);
        own->DeepCopy(&previous);
        ReflectPropertiesOnUI();
        return;
    }

    // With feet on display, 10 typed becomes 3.048 for the object and 10 again here, so the fields
    // and the record agree once more.
    p->ApplyFactor(FactorFromMetres());
    emit propertiesChanged(p);

    // An edit makes the pressure maps computed for the object outdated, so they are cleared here.
    // A group with a system clears through the signal, and only if it contains a loudspeaker;
    // other groups clear by id.
    if (kind == QEL_GROUPED_OBJECT) {
        if (auto *group = dynamic_cast<QelObjectAssembly *>(object)) {
            if (group->HasSystemObject()) {
                if (group->HasLoudSpeaker())
                    emit clearPressureMap();
            } else {
                group->ClearIndependetObjectsID();
                if (group->ContainsPrediction()) {
                    QList<QString> ids = group->GetIndependetObjectsID();
                    ids << group->GetObjectGUID();
                    QelCanvasManager::GetCanvasManager(nullptr)->ClearPressureMapForObject(ids);
                }
            }
        }
    } else if (object->ContainsPrediction()) {
        QelCanvasManager::GetCanvasManager(nullptr)->ClearPressureMapForObject({object->GetObjectGUID()});
    }
    advancedProperties->RenderPreview();
}

// The two directions differ: hiding closes all four panes, while showing opens the properties pane
// alone and leaves the tool and point panes to EnableFieldsForPrimitive.
void QelPropertiesTab::ShowPropertiesWidget(const bool &show)
{
    if (show) {
        ui->propertiesWidget->show();
        return;
    }
    ui->propertiesWidget->hide();
    ui->freeDrawWidget->hide();
    ui->ScaleWidget->hide();
    ui->RotateWidget->hide();
}

// Called after the kind has set its rows, and adds to them: a multilevel visual aid gets the point
// table besides position and rotation, where only Z remains, and loses the button that would
// insert a new primitive.
void QelPropertiesTab::updateMVAidUI()
{
    QelObject *object = advancedProperties ? advancedProperties->GetCurFocusObject() : nullptr;
    if (!object || !object->getIsMultiLevelVA())
        return;
    ui->propertiesWidget->show();
    ui->applyPrimitive->hide();
    ui->positionNrotation->show();
    ui->freeDrawWidget->show();
    UpdateRotationUI(true);
}

void QelPropertiesTab::UpdateRotationUI(bool hideXY)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->label_7, ui->label_8, ui->lineEditXRot,
                                                            ui->lineEditYRot})
        widget->setVisible(!hideXY);
}

void QelPropertiesTab::onApplyPrimitiveClicked()
{
    const double position[3] = {ui->lineEditXPos->value(), ui->lineEditYPos->value(), ui->lineEditZPos->value()};
    double rotation[3] = {ui->lineEditXRot->value(), ui->lineEditYRot->value(), ui->lineEditZRot->value()};
    // The order is part of the call to AddPrimitive: depth, width, height, radius, rear width,
    // then the segment and total-angle fields, which hold an ellipse's width and depth.
    double dimensions[7] = {ui->depthSpinBox->value(),      ui->WidthSpinBox->value(),
                            ui->heightSpinBox->value(),     ui->radiusSpinBox->value(),
                            ui->rearWidthSpinBox->value(),  ui->segmentLenSpinBox->value(),
                            ui->totalAngleSpinBox->value()};
    const double toMetres = FactorToMetres();
    const double x = position[0] * toMetres;
    const double y = position[1] * toMetres;
    const double z = position[2] * toMetres;
    // The limits are checked in metres, before anything is added, so a refused position leaves the
    // project unchanged.
    if (!QelVenueLimiter::GetLimiterInstance()->IsValidPosition(x, y, z)) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("Primitives cannot be inserted outside Model View Axis Limits"),
                                   QString());
        return;
    }
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project)
        return;
    // The project places new objects in metres; the dimensions it converts
    // from the display unit itself.
    const bool inserted = project->AddPrimitive(
        x, y, z, primitiveProperties->GetType(), std::string(), nullptr, false, nullptr, QString(), true, 0.0, 0.0, 0.0,
        nullptr, QList<QList<double>>(), false, 0, QEL_SPEAKER_FLOWN, false, true, false, false, rotation, dimensions,
        true);
    if (!inserted)
        return;
    QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
    emit selectObject();
    ReflectPropertiesOnUI();
}

// One Tab stroke reaches a field as ShortcutOverride, then KeyPress, then KeyRelease, so
// HandleTabKey can prepare on the first and move on the second. Shift+Tab arrives as Key_Backtab
// and is left to Qt, as are other keys.
bool QelPropertiesTab::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab)
            return HandleTabKey(watched, event);
    }
    return QWidget::eventFilter(watched, event);
}

// Works in two steps with one flag per target. Leaving the height field: ShortcutOverride finds no
// flag set, sets tabToPropertiesPending and is consumed; the KeyPress that follows finds the flag,
// clears it and moves the focus. A true result keeps Qt's own tab order from acting.
bool QelPropertiesTab::HandleTabKey(QObject *watched, QEvent *event)
{
    auto moveTo = [](bool &flag, QWidget *target) {
        flag = false;
        target->setFocus(Qt::OtherFocusReason);
        return true;
    };
    if (event->type() == QEvent::KeyPress) {
        if (tabToPointTablePending) {
            tabToPointTablePending = false;
            if (QWidget *first = QelPointTable::Cell(ui->freeDrawGeometryTable, 0, 1))
                first->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (tabToAngularPending)
            return moveTo(tabToAngularPending, ui->angleSpinBox);
        if (tabToLinearPending)
            return moveTo(tabToLinearPending, ui->extrudeAlongLenthLineEdit);
        if (tabToOffsetPending)
            return moveTo(tabToOffsetPending, ui->offsetXLineEdit);
    }
    // Unlike the flags above, this one is acted on by any Tab event, not just KeyPress.
    if (tabToPropertiesPending)
        return moveTo(tabToPropertiesPending, ui->propertiesWidget);

    const QEL_OBJECT_TYPE kind = primitiveProperties->GetType();
    bool *arm = nullptr;
    // The last field differs by kind: a rectangle shows no height and an ellipse only its own two
    // rows, while groups and modified objects show no sizes and end at the Z rotation.
    if (watched == ui->heightSpinBox || (watched == ui->totalAngleSpinBox && kind == QEL_ELLIPSE)
        || (watched == ui->WidthSpinBox && kind == QEL_RECTANGLE)
        || (watched == ui->lineEditZRot && (kind == QEL_MODIFIED_OBJECT || kind == QEL_GROUPED_OBJECT)))
        arm = &tabToPropertiesPending;
    else if (lastFreeDrawZCell && watched == lastFreeDrawZCell && kind == QEL_FREE_DRAW)
        arm = &tabToPointTablePending;
    else if (watched == ui->extrudeRefPointYValue)
        arm = &tabToAngularPending;
    else if (watched == ui->extrudeAlongAzimuthLineEdit)
        arm = &tabToLinearPending;
    else if (watched == ui->offsetZLineEdit)
        arm = &tabToOffsetPending;
    if (arm) {
        *arm = true;
        return true;
    }
    // A selected row of the visible point table keeps the focus.
    QTableWidget *points = ui->freeDrawGeometryTable;
    // item gives null for row -1 or one past the end, so without a current row the Tab goes on to
    // Qt.
    const QTableWidgetItem *label = points->item(freeDrawCurrentRow, 0);
    return points->isVisible() && label && label->isSelected();
}

// ---- Fields connected by name: a committed value reaches the object at once.

void QelPropertiesTab::on_lineEditXPos_valueChanged(double)
{
    // Reached by user edits and not by ReflectPropertiesOnUI, which blocks the field's signals.
    // The value argument is not needed, since the whole form is read again.
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_lineEditYPos_valueChanged(double)
{
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_lineEditZPos_valueChanged(double)
{
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_lineEditXRot_valueChanged(double value)
{
    // The slider only follows: blocked, it cannot send its own change back. It takes whole
    // numbers, and int cuts towards zero (12.7 gives 12, -12.7 gives -12), while the object
    // receives the field's value with its decimals.
    const QSignalBlocker blocker(ui->horizontalSlider);
    ui->horizontalSlider->setValue(int(value));
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_lineEditYRot_valueChanged(double value)
{
    // The slider numbers do not follow the axes: Y has horizontalSlider_3 and Z
    // horizontalSlider_2.
    const QSignalBlocker blocker(ui->horizontalSlider_3);
    ui->horizontalSlider_3->setValue(int(value));
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_lineEditZRot_valueChanged(double value)
{
    const QSignalBlocker blocker(ui->horizontalSlider_2);
    ui->horizontalSlider_2->setValue(int(value));
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_WidthSpinBox_valueChanged(double)
{
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_lengthSpinBox_valueChanged(double)
{
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_heightSpinBox_valueChanged(double)
{
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_depthSpinBox_valueChanged(double)
{
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_radiusSpinBox_valueChanged(double)
{
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_totalAngleSpinBox_valueChanged(double)
{
    // Despite its name the field carries an ellipse's depth; for other kinds its number is not
    // read.
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_rearWidthSpinBox_valueChanged(double)
{
    UpdatePropertiesFromUI();
}

void QelPropertiesTab::on_segmentLenSpinBox_valueChanged(double)
{
    // Carries an ellipse's width in the same way, and is ignored for other kinds.
    UpdatePropertiesFromUI();
}
