#include "MainWindow/QelColourWidget.h"

#include "MainWindow/QelColorPallete.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

QelColourWidget::QelColourWidget(QWidget *parent, const QelColourDisplayType &type)
    : QPushButton(parent)
    , popup(new QelColorPallete(nullptr))
    , displayType(type)
{
    popup->setObjectName(QStringLiteral("popup"));
    popup->setFrameShape(QFrame::StyledPanel);
    popup->setFrameShadow(QFrame::Plain);
    // The palette is a child of no widget: the slot's name alone would not
    // reach it through auto-connection.
    connect(popup, &QelColorPallete::selected, this, &QelColourWidget::on_popup_selected);
    setMinimumSize(40, 18);
    setMaximumSize(40, 18);
}

QelColourWidget::~QelColourWidget()
{
    delete popup;
}

QRect QelColourWidget::SwatchRect() const
{
    // Corners (3, 3) and (width - 20, height - 4), both inclusive.
    return QRect(QPoint(3, 3), QPoint(width() - 20, height() - 4));
}

void QelColourWidget::on_popup_selected(const QColor &colour)
{
    previousColour = currentColour;
    currentColour = colour;
    emit colorSelected(colour);
    repaint();
}

void QelColourWidget::mouseReleaseEvent(QMouseEvent *)
{
    popup->move(mapToGlobal(rect().bottomLeft()));
    popup->setWindowFlags(popup->windowFlags() | Qt::Popup);
    popup->show();
}

void QelColourWidget::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::Flat | QStyleOptionButton::HasMenu;
    option.state |= QStyle::State_Sunken;
    option.rect = rect();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(currentColour);
    // drawRect's outline covers one pixel more than the rectangle; the
    // swatch's corners are inclusive, so the size is one less.
    const QRect swatch = SwatchRect();
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
