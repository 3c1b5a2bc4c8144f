// An invisible one-pixel stop in a Tab chain that hands the focus it gets on
// to another widget, so that Tab on a group's last field comes back to its
// first and Shift+Tab on the first goes to the last. Placed on the target's
// parent at its top-left corner; it paints nothing but stays shown, since a
// hidden widget cannot take the focus. Owned by that parent; GUI thread only.
#pragma once

#include <QPointer>
#include <QWidget>

class FocusForwarder : public QWidget
{
    Q_OBJECT
public:
    explicit FocusForwarder(QWidget *target);

    QWidget *GetTarget() const { return target; }

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    QPointer<QWidget> target;
};
