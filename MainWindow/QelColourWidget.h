// A small push button that shows a colour swatch and drops down its palette
// when released on; it remembers the colour shown before the last choice so
// that its owner can tell which colour was replaced. Owns its palette.
// GUI thread only.
#pragma once

#include <QColor>
#include <QPushButton>

class QelColorPallete;

// The button's display kind; the swatch is the only one in use.
enum QelColourDisplayType {
    QEL_COLOUR_SWATCH = 0
};

class QelColourWidget : public QPushButton
{
    Q_OBJECT
public:
    QelColourWidget(QWidget *parent, const QelColourDisplayType &type);
    ~QelColourWidget() override;

    // Set directly by the owner, who repaints afterwards.
    QColor GetCurrentColour() const { return currentColour; }
    void SetCurrentColour(const QColor &colour) { currentColour = colour; }
    QColor GetPreviousColour() const { return previousColour; }
    void SetPreviousColour(const QColor &colour) { previousColour = colour; }
    int GetDisplayType() const { return displayType; }
    QelColorPallete *GetPalette() const { return popup; }

    // The swatch's rectangle: leaves 20 pixels on the right for the menu indicator.
    QRect SwatchRect() const;

signals:
    void colorSelected(const QColor &color);

public slots:
    void on_popup_selected(const QColor &colour);

protected:
    // Shows the palette below the button instead of clicking it.
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QelColorPallete *popup = nullptr;
    QColor currentColour = Qt::black;
    QColor previousColour;
    int displayType = QEL_COLOUR_SWATCH;
};
