// The rotate and scale sliders of the properties tab. The scale sliders
// multiply base dimensions taken when the scale tool was chosen or the object
// activated, never the fields' current values, so a slider back at 0 gives
// the base back; the fields' own slots apply each written value to the
// object. The rotation sliders turn the selected object in whole degrees.
#include "Panels/QelPropertiesTab.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelCustomSlider.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelPointTable.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelPropertiesTab.h"

#include <QSignalBlocker>

#include <initializer_list>

void QelPropertiesTab::SetUpSliders()
{
    connect(ui->ScaleSliderX, &QSlider::valueChanged, this, &QelPropertiesTab::onScaleSliderXChanged);
    connect(ui->ScaleSliderY, &QSlider::valueChanged, this, &QelPropertiesTab::onScaleSliderYChanged);
    connect(ui->ScaleSliderZ, &QSlider::valueChanged, this, &QelPropertiesTab::onScaleSliderZChanged);
    propScalingEnabled = false;
    for (SliderTracker &tracker : scaleTrackers)
        tracker = SliderTracker();
    scaleTrackerShared = SliderTracker();
}

double QelPropertiesTab::setScaleParameterX(double value)
{
    return scaleBaseX = value;
}

double QelPropertiesTab::setScaleParameterY(double value)
{
    return scaleBaseY = value;
}

double QelPropertiesTab::setScaleParameterZ(double value)
{
    return scaleBaseZ = value;
}

double QelPropertiesTab::setScaleRadius(double value)
{
    return scaleBaseRadius = value;
}

double QelPropertiesTab::setScaleRearWidth(double value)
{
    return scaleBaseRearWidth = value;
}

double QelPropertiesTab::setScaleSegmentLength(double value)
{
    return scaleBaseSegmentLength = value;
}

double QelPropertiesTab::setScaleTotalAngle(double value)
{
    return scaleBaseTotalAngle = value;
}

void QelPropertiesTab::setFreeDrawpoints(std::vector<float> points)
{
    freeDrawBasePoints = std::move(points);
}

void QelPropertiesTab::setPropScalingEnabled(bool enabled)
{
    propScalingEnabled = enabled;
}

double QelPropertiesTab::getSliderScaleFactor(int position)
{
    // Right of the middle a step is a tenth, left of it a hundredth: 0.1 to 10.
    return position > 0 ? 1.0 + position / 10.0 : 1.0 + position / 100.0;
}

void QelPropertiesTab::ScaleFreeDrawPoints(double factor)
{
    const double fromMetres = FactorFromMetres();
    for (size_t i = 0; i < freeDrawBasePoints.size(); ++i) {
        const float base = freeDrawBasePoints[i];
        // A flat drawing stays flat.
        if (i % 3 == 2 && base == 0.0f)
            continue;
        QelPointTable::SetCell(ui->freeDrawGeometryTable, int(i / 3), int(1 + i % 3), base * factor * fromMetres,
                               false);
    }
    ApplyPointsOnObject();
}

void QelPropertiesTab::ScaleAlong(int axis, int position)
{
    const double f = getSliderScaleFactor(position);
    const QEL_OBJECT_TYPE kind = primitiveProperties->GetType();
    // A drawing's X and Y sliders scale its points; it has no Z slider.
    if (kind == QEL_FREE_DRAW) {
        if (axis < 2)
            ScaleFreeDrawPoints(f);
        return;
    }
    // The fields each slider writes for the kind, with the value each
    // scales from (taken when the sliders were last reset).
    struct Scaled
    {
        QDoubleSpinBox *field;
        double base;
    };
    const bool box = kind == QEL_CUBOID || kind == QEL_MODIFIED_OBJECT || kind == QEL_GROUPED_OBJECT;
    QVector<Scaled> scaled;
    if (axis == 0) {
        if (box || kind == QEL_RECTANGLE || kind == QEL_TRAPEZOID)
            scaled = {{ui->depthSpinBox, scaleBaseX}};
        else if (kind == QEL_CYLINDER)
            scaled = {{ui->radiusSpinBox, scaleBaseRadius}};
        else if (kind == QEL_HALF_OCTAGON)
            scaled = {{ui->WidthSpinBox, scaleBaseY}};
        else if (kind == QEL_ELLIPSE)
            scaled = {{ui->segmentLenSpinBox, scaleBaseSegmentLength}};
    } else if (axis == 1) {
        if (box || kind == QEL_RECTANGLE || kind == QEL_HALF_OCTAGON)
            scaled = {{ui->WidthSpinBox, scaleBaseY}};
        else if (kind == QEL_TRAPEZOID)
            scaled = {{ui->WidthSpinBox, scaleBaseY}, {ui->rearWidthSpinBox, scaleBaseRearWidth}};
        else if (kind == QEL_CYLINDER)
            scaled = {{ui->radiusSpinBox, scaleBaseRadius}};
        else if (kind == QEL_ELLIPSE)
            scaled = {{ui->totalAngleSpinBox, scaleBaseTotalAngle}};
    } else if (box || kind == QEL_CYLINDER || kind == QEL_HALF_OCTAGON || kind == QEL_TRAPEZOID) {
        scaled = {{ui->heightSpinBox, scaleBaseZ}};
    }
    for (const Scaled &one : scaled)
        one.field->setValue(one.base * f);
}

void QelPropertiesTab::ScaleXSliderChanged(int position)
{
    ScaleAlong(0, position);
}

void QelPropertiesTab::ScaleYSliderChanged(int position)
{
    ScaleAlong(1, position);
}

void QelPropertiesTab::ScaleZSliderChanged(int position)
{
    ScaleAlong(2, position);
}

void QelPropertiesTab::onScaleSliderXChanged(int position)
{
    OnScaleSliderMoved(0, position);
}

void QelPropertiesTab::onScaleSliderYChanged(int position)
{
    OnScaleSliderMoved(1, position);
}

void QelPropertiesTab::onScaleSliderZChanged(int position)
{
    OnScaleSliderMoved(2, position);
}

void QelPropertiesTab::OnScaleSliderMoved(int axis, int position)
{
    const auto write = [this](int which, int at) {
        if (which == 0)
            ScaleXSliderChanged(at);
        else if (which == 1)
            ScaleYSliderChanged(at);
        else
            ScaleZSliderChanged(at);
    };
    write(axis, position);
    scaleTrackers[axis].Move(position);
    scaleTrackerShared.Move(position);

    const QEL_OBJECT_TYPE kind = primitiveProperties->GetType();
    // The members of a modified or grouped object scale only all together.
    const bool together = kind == QEL_MODIFIED_OBJECT || kind == QEL_GROUPED_OBJECT;
    if (!propScalingEnabled && !together)
        return;
    QSlider *const sliders[3] = {ui->ScaleSliderX, ui->ScaleSliderY, ui->ScaleSliderZ};
    int others[2];
    for (int which = 0, n = 0; which < 3; ++which)
        if (which != axis)
            others[n++] = which;
    // A drawing's X and Y sliders both scale all its points: written once,
    // an event stays one check and one undoable step.
    if (kind != QEL_FREE_DRAW)
        for (int other : others)
            write(other, position);
    // Both other sliders standing where the last event left the moved one
    // follow it by that event's step; otherwise by the moved slider's own.
    const bool atShared = sliders[others[0]]->value() == scaleTrackerShared.previous
                          && sliders[others[1]]->value() == scaleTrackerShared.previous;
    const int step = together || atShared ? scaleTrackerShared.step : scaleTrackers[axis].step;
    for (int other : others) {
        const QSignalBlocker blocker(sliders[other]);
        sliders[other]->setValue(sliders[other]->value() + step);
    }
}

void QelPropertiesTab::UpdateScaleSliderFromUI()
{
    emit selectedObject();
    if (!objSelected)
        return;
    QSlider *const sliders[3] = {ui->ScaleSliderX, ui->ScaleSliderY, ui->ScaleSliderZ};
    // The trackers start again with their sliders, so that the next step is
    // measured from 0 and the sliders moved along stay with the fields.
    const auto reset = [&](int axes) {
        for (int axis = 0; axis < axes; ++axis) {
            const QSignalBlocker blocker(sliders[axis]);
            sliders[axis]->setValue(0);
            scaleTrackers[axis] = SliderTracker();
        }
        scaleTrackerShared = SliderTracker();
    };
    const auto showZRow = [this](bool show) {
        for (QWidget *widget : std::initializer_list<QWidget *>{ui->ScaleSliderZ, ui->ZAxisTitle_2, ui->xAxisLabel_16,
                                                                ui->xAxisLabel_17, ui->xAxisLabel_18})
            widget->setVisible(show);
    };
    const QelPrimitiveProperties *p = primitiveProperties;
    const QEL_OBJECT_TYPE kind = objSelected->GetPrimitiveType();
    // Solids scale on three sliders, flat kinds on two.
    int sliderCount = 3;
    switch (kind) {
    case QEL_CUBOID:
    case QEL_MODIFIED_OBJECT:
    case QEL_GROUPED_OBJECT:
    case QEL_TRAPEZOID:
        setScaleParameterX(p->getDepth());
        setScaleParameterY(p->getWidth());
        setScaleParameterZ(p->getHeight());
        if (kind == QEL_TRAPEZOID)
            setScaleRearWidth(p->GetWidth2());
        break;
    case QEL_CYLINDER:
        setScaleRadius(p->getRadius());
        setScaleParameterZ(p->getHeight());
        break;
    case QEL_HALF_OCTAGON:
        setScaleParameterX(p->getWidth());
        setScaleParameterY(p->getWidth());
        setScaleParameterZ(p->getHeight());
        break;
    case QEL_RECTANGLE:
        sliderCount = 2;
        setScaleParameterX(p->getDepth());
        setScaleParameterY(p->getWidth());
        break;
    case QEL_ELLIPSE:
        sliderCount = 2;
        setScaleSegmentLength(p->getWidth());
        setScaleTotalAngle(ui->totalAngleSpinBox->value());
        break;
    case QEL_FREE_DRAW: {
        sliderCount = 2;
        const std::vector<double> typed = QelPointTable::RowValues(ui->freeDrawGeometryTable);
        const double toMetres = FactorToMetres();
        std::vector<float> metres;
        metres.reserve(typed.size());
        for (double value : typed)
            metres.push_back(float(value * toMetres));
        setFreeDrawpoints(std::move(metres));
        break;
    }
    default:
        return;
    }
    reset(sliderCount);
    showZRow(sliderCount == 3);
}

void QelPropertiesTab::on_horizontalSlider_valueChanged(int degrees)
{
    OnRotateSliderMoved(0, degrees);
}

void QelPropertiesTab::on_horizontalSlider_3_valueChanged(int degrees)
{
    OnRotateSliderMoved(1, degrees);
}

void QelPropertiesTab::on_horizontalSlider_2_valueChanged(int degrees)
{
    OnRotateSliderMoved(2, degrees);
}

void QelPropertiesTab::OnRotateSliderMoved(int axis, int degrees)
{
    emit selectedObject();
    if (!objSelected)
        return;
    const QEL_OBJECT_TYPE kind = objSelected->GetPrimitiveType();
    if (kind == QEL_SYSTEM_OBJECT || kind == QEL_GROUPED_SYSTEM_OBJECT) {
        // The main window turns the system itself.
        if (axis == 0)
            emit yzRotateValue(degrees);
        else if (axis == 1)
            emit xzRotateValue(degrees);
        else
            emit xyRotateValue(degrees);
        return;
    }
    if (kind == QEL_FREE_DRAW) {
        static const char *const names[3] = {"roll", "tilt", "toe"};
        if (auto *field = advancedProperties
                              ? advancedProperties->findChild<QelCustomDoubleSpinBox *>(QLatin1String(names[axis]))
                              : nullptr)
            field->setValue(degrees);
        return;
    }
    QelCustomDoubleSpinBox *const fields[3] = {ui->lineEditXRot, ui->lineEditYRot, ui->lineEditZRot};
    fields[axis]->setValue(degrees);
}

void QelPropertiesTab::UpdateRotateSliderFromUI()
{
    emit selectedObject();
    if (!objSelected)
        return;
    if (objSelected->GetPrimitiveType() == QEL_SYSTEM_OBJECT) {
        auto *system = dynamic_cast<QelSystemObject *>(objSelected);
        emit selectedSystemObjectRotUpdate(system ? system->GetLsArray() : nullptr);
        return;
    }
    // int() truncates toward zero; the handlers write the whole degrees back.
    ui->horizontalSlider->setValue(int(primitiveProperties->getRotX()));
    ui->horizontalSlider_3->setValue(int(primitiveProperties->getRotY()));
    ui->horizontalSlider_2->setValue(int(primitiveProperties->getRotZ()));
}
