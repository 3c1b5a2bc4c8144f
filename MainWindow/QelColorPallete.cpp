/*
 * Paints a popup grid of colour squares and turns pointer positions into a colour. Painting and
 * hit testing both take their geometry from CellRect and MoreButtonRect, so a press hits what is
 * drawn. A pointer move repaints, and the paint itself stores the hovered square's colour, so the
 * current colour changes without a press. A press on a square, or a colour accepted in the full
 * dialog, goes through Choose, which emits selected and then closes the popup.
 */
#include "MainWindow/QelColorPallete.h"

#include "MainWindow/QelColourDialog.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const int colourCount = 45;
const int cellsPerRow = 7;
} // namespace

QelColorPallete::QelColorPallete(QWidget *parent)
    : QFrame(parent, Qt::Popup)
    , colourNames(QColor::colorNames())
{
    for (int i = 0; i < colourCount && i < colourNames.size(); ++i)
        colours.append(QColor(colourNames.at(i)));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    // With 45 colours, 45 / 7 = 6 gives 20 * 6 + 75 = 195 pixels of height; the "More..." button
    // ends at 168 + 20 = 188.
    resize(152, 20 * (colours.size() / cellsPerRow) + 75);
    // Without tracking, moves arrive only while a mouse button is held, and hovering would mark
    // nothing.
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("QFrame{background-color: rgb(255, 255, 255);border-color: rgb(0, 0, 0);}"));
}

QRectF QelColorPallete::CellRect(int index)
{
    // Index 44 is row 6, column 2: x = 8 + 40 = 48, y = 23 + 120 = 143.
    return QRectF(8 + 20 * (index % cellsPerRow), 23 + 20 * (index / cellsPerRow), 16, 16);
}

QRectF QelColorPallete::MoreButtonRect() const
{
    const int y = colours.isEmpty() ? 28 : 20 * ((colours.size() - 1) / cellsPerRow) + 48;
    return QRectF(4, y, width() - 8, 20);
}

void QelColorPallete::paintButton(QPainter *painter, const QRectF &rect, const QString &text, bool highlighted)
{
    painter->save();
    painter->setPen(highlighted ? QColor(Qt::blue) : QColor(Qt::black));
    painter->setBrush(highlighted ? QColor(Qt::yellow) : QColor(Qt::lightGray));
    painter->drawRect(rect);
    painter->drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, text);
    painter->restore();
}

void QelColorPallete::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawRect(0, 0, width() - 2, height() - 2);
    painter.drawText(QRect(10, 1, width(), 19), Qt::AlignLeft | Qt::AlignVCenter, tr("Standard"));

    cells.clear();
    for (int i = 0; i < colours.size(); ++i) {
        const QRectF cell = CellRect(i);
        painter.fillRect(cell, QBrush(colours.at(i), Qt::SolidPattern));
        cells.append(qMakePair(colours.at(i), cell));
    }
    moreButton = MoreButtonRect();
    const QPointF pointer = mapFromGlobal(QCursor::pos());
    paintButton(&painter, moreButton, tr("More..."), moreButton.contains(pointer));

    for (const auto &cell : qAsConst(cells)) {
        if (!cell.second.contains(pointer))
            continue;
        // Hovering replaces the colour chosen last, so the full dialog starts from the square last
        // hovered.
        colour = cell.first;
        painter.setPen(QPen(Qt::blue, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.second.adjusted(-2, -2, 2, 2));
    }
}

void QelColorPallete::mouseMoveEvent(QMouseEvent *)
{
    repaint();
}

void QelColorPallete::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->pos();
    // A popup also receives presses outside its own area.
    if (!rect().contains(at)) {
        close();
        return;
    }
    // The cells are those of the last paint; before any paint they are the
    // squares the paint would draw.
    for (int i = 0; i < colours.size(); ++i) {
        if (CellRect(i).contains(at)) {
            Choose(colours.at(i));
            return;
        }
    }
    if (MoreButtonRect().contains(at)) {
        const QColor picked = QelColourDialog::GetColour(colour, this);
        if (picked.isValid())
            Choose(picked);
    }
}

void QelColorPallete::Choose(const QColor &chosen)
{
    colour = chosen;
    emit selected(colour);
    close();
}
