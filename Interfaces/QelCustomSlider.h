// A slider that jumps to a left click outside its handle and returns to a
// stored default value on a double click. Owned by its Qt parent. GUI thread
// only.
#pragma once

#include <QSlider>

class QelCustomSlider : public QSlider
{
    Q_OBJECT
public:
    explicit QelCustomSlider(QWidget *parent = nullptr);

    double getCustomSliderDefaultValue() const { return customSliderDefaultValue; }
    void setCustomSliderDefaultValue(double value) { customSliderDefaultValue = value; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    double customSliderDefaultValue = 0.0;
};
