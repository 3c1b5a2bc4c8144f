// The drop-down grid of 45 named colours under a colour button, with a
// "More..." button that opens the full colour dialog. Owned by its
// QelColourWidget, which shows it; it closes itself after a choice or a
// press outside. GUI thread only.
#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QStringList>

class QPainter;

class QelColorPallete : public QFrame
{
    Q_OBJECT
public:
    explicit QelColorPallete(QWidget *parent = nullptr);

    // The colour under the pointer or chosen last.
    QColor GetColour() const { return colour; }
    QList<QColor> GetColours() const { return colours; }
    // Cell of colour i (its 16 x 16 square) and the "More..." button, in palette coordinates.
    static QRectF CellRect(int index);
    QRectF MoreButtonRect() const;

    // A flat text button: blue pen and yellow fill when highlighted, black and light grey otherwise.
    static void paintButton(QPainter *painter, const QRectF &rect, const QString &text, bool highlighted);

signals:
    void selected(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Choose(const QColor &chosen);

    QColor colour;
    QStringList colourNames;
    QList<QColor> colours;
    QList<QPair<QColor, QRectF>> cells;
    QRectF moreButton;
};
