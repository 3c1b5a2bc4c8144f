/*
 * Turns a left press outside the handle into a value by its place along the slider, then lets
 * QSlider handle the press with that value already set.
 */
#include "Interfaces/QelCustomSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

QelCustomSlider::QelCustomSlider(QWidget *parent)
    : QSlider(parent)
{
}

void QelCustomSlider::mouseDoubleClickEvent(QMouseEvent *)
{
    // Truncated toward zero; the event goes no further.
    setValue(static_cast<int>(customSliderDefaultValue));
}

void QelCustomSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        if (!handle.contains(event->pos())) {
            int value = 0;
            if (orientation() == Qt::Vertical) {
                // Integer arithmetic: the bottom edge is the minimum, the top the maximum.
                const int h = height();
                const int y = event->pos().y();
                // With a height of 200 and a range of 0 to 100, a press at y = 50 gives 100 * 150
                // / 200 = 75.
                value = minimum() + ((maximum() - minimum()) * (h - y)) / h;
            } else {
                // The handle's centre cannot reach the edges, so half a handle is left out at both
                // ends. For a handle 10 wide, half is 5.5; in a width of 111 with range 0 to 100,
                // x = 30 gives 24.5, cut to 24.
                const double half = handle.width() * 0.5 + 0.5;
                int p = event->pos().x();
                if (p < half)
                    p = static_cast<int>(half);
                if (p > width() - half)
                    p = static_cast<int>(width() - half);
                value = static_cast<int>(minimum()
                                         + (maximum() - minimum()) * (p - half) / (width() - half - half));
            }
            setValue(invertedAppearance() ? maximum() - value : value);
            event->accept();
        }
    }
    QSlider::mousePressEvent(event);
}
