// The double-precision number field of every panel, insert page and form: the
// toolkit's double spin box that ignores the wheel, commits typed values only
// on Enter, on leaving or by the arrow keys when built with a parent, warns
// before it clamps an out-of-range entry, takes its decimals from the
// "PrecisionValue" property, and keeps lengths ("DistanceSpinBox" "True", or a
// non-zero minimum) at the current distance unit's decimals and above the
// scaled remembered minimum. A typed text that is no finite number, and a
// number past a range that stands for "no real limit", are refused with the
// reason and the field keeps its value. Owned by its parent widget; GUI
// thread only.
#pragma once

#include <QDoubleSpinBox>

class QelCustomDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    // Keyboard tracking off: valueChanged only for committed values.
    explicit QelCustomDoubleSpinBox(QWidget *parent);
    // Without parent, keyboard tracking stays on.
    QelCustomDoubleSpinBox();

    // The range warning: entered value, minimum and maximum with 6 significant digits.
    static void ShowOutOfRangeMessageBox(double entered, double minimum, double maximum);

    // Out-of-range numbers are acceptable while typing; the commit deals with them.
    QValidator::State validate(QString &text, int &pos) const override;

    // The minimum the distance rule scales; kept after the minimum goes back to 0.
    double GetBaseMinimum() const { return baseMinimum; }

    // A value the field stepped to was refused (and said so): the steps its
    // key or button would still make, held down, go nowhere until that key
    // or button is let go, so that one refusal shows one box.
    void RefuseFurtherSteps() { stepsRefused = true; }
    void stepBy(int steps) override;

public slots:
    // Replaces the toolkit's setter for every caller that knows this class.
    void setValue(double value);

protected:
    // Undo and Redo are the window's commands, also while the field has the
    // keyboard: the field's own text undo does not take their keys.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Scrolling over a panel never changes the field: the wheel goes on to the parent.
    void wheelEvent(QWheelEvent *event) override;

private:
    // Metres to the current distance unit, or 1 for a field with fixed decimals.
    double LengthFactor() const;
    bool RangeWarnable() const;
    // The commit of a text that is no finite number, or of a number past a
    // wide range: the user is told why, the field keeps its value. False
    // when the typed value is for the usual rules.
    bool RefuseUntakable();

    mutable double enteredValue = 0.0;
    mutable bool emptyText = false;
    mutable bool notANumber = false;
    mutable QString refusedText;
    double baseMinimum = 0.0;
    bool stepsRefused = false;
};
