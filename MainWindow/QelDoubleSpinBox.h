// The single-precision number field of the prediction toolbar and the
// processor window: one or two decimals, typing held to a pattern, values
// clamped to the range with a warning, its own text form per value, and
// stepping only by the Up and Down keys (by a constant amount, or by a
// constant ratio for frequency fields). Owned by its parent widget; GUI thread
// only.
#pragma once

#include <QAbstractSpinBox>

class QLineEdit;
class QRegExpValidator;

class QelDoubleSpinBox : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit QelDoubleSpinBox(QWidget *parent = nullptr);

    // Only 1 and 2 are supported; any other count makes setValue ignore every value.
    void setDecimals(int count);
    int decimals() const { return decimalCount; }
    // Neither revisits the text or the value.
    void setMinimum(float value) { minimumValue = value; }
    void setMaximum(float value) { maximumValue = value; }
    void setSingleStep(float value) { singleStepValue = value; }
    float minimum() const { return minimumValue; }
    float maximum() const { return maximumValue; }
    float singleStep() const { return singleStepValue; }
    float value() const { return currentValue; }
    void setIsLogStep(bool on) { logStep = on; }
    bool getIsLogStep() const { return logStep; }

    // The range warning: entered value, minimum and maximum with 6 significant digits.
    static void ShowOutOfRangeMessageBox(double entered, double minimum, double maximum);

    // Stepping is the Up and Down keys' alone: the arrow buttons do nothing.
    void stepBy(int steps) override;

signals:
    void valueChanged(float value);

public slots:
    void setValue(float value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Scrolling over a form never changes the field: the wheel goes on to the parent.
    void wheelEvent(QWheelEvent *event) override;

private:
    void RestoreText();
    void Commit();
    void StepUp();
    void StepDown();

    int decimalCount = 1;
    float singleStepValue = 1.0f;
    // Users set both before the first value; until then the range is that of a fresh field.
    float maximumValue = 99.99f;
    float minimumValue = 0.0f;
    float currentValue = 2.0f;
    QLineEdit *edit = nullptr;
    QRegExpValidator *validator = nullptr;
    bool logStep = false;
    bool outOfRange = false;
};
