#include "MainWindow/QelDoubleSpinBox.h"

#include "MainWindow/QelMessageBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QWheelEvent>

#include <cmath>

namespace {

const QString oneDecimalPattern = QStringLiteral("^\\-?[0]?[1-9]*[0-9]*(\\.[0-9])$");
const QString twoDecimalPattern = QStringLiteral("^\\-?[0]?[1-9]*[0-9]*(\\.[0-9][1-9])$");

// A ratio of about 1.00783 per step, so a frequency field crosses an octave in about 89 steps.
const double logStepExponent = 0.0078;

QString generalText(double value)
{
    return QString::asprintf("%g", value);
}

// Decimals shown for a fractional part of magnitude m with the decimal count d:
// none for a whole number, one where a single decimal says it all.
int decimalsForFraction(double m, int d)
{
    if (m == 0.0)
        return 0;
    if (d == 1)
        return 1;
    for (int tenth = 1; tenth <= 9; ++tenth) {
        if (std::fabs(m - tenth / 10.0) <= 0.00001)
            return 1;
    }
    return 2;
}

// Makes a whole number of s, halves away from zero.
double wholeOf(double s)
{
    const double magnitude = std::fabs(s);
    const double rounded = magnitude - std::floor(magnitude) < 0.5 ? std::floor(magnitude) : std::ceil(magnitude);
    return s < 0 ? -rounded : rounded;
}

} // namespace

QelDoubleSpinBox::QelDoubleSpinBox(QWidget *parent)
    : QAbstractSpinBox(parent)
    , edit(lineEdit())
    , validator(new QRegExpValidator(QRegExp(oneDecimalPattern), this))
{
    // The field types into the line edit the spin box made for itself (named
    // "qt_spinbox_lineedit"), a second one would only replace it. The spin
    // box installed its own validator on it; ours replaces that, and
    // setDecimals changes its pattern.
    edit->setValidator(validator);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

void QelDoubleSpinBox::setDecimals(int count)
{
    decimalCount = count;
    if (count != 1 && count != 2)
        return;
    validator->setRegExp(QRegExp(count == 2 ? twoDecimalPattern : oneDecimalPattern));
}

void QelDoubleSpinBox::ShowOutOfRangeMessageBox(double entered, double minimum, double maximum)
{
    QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                               QStringLiteral("Entered value ") + generalText(entered)
                                   + QStringLiteral(" is out of range. Valid range is between ")
                                   + generalText(minimum) + QStringLiteral(" and ") + generalText(maximum),
                               QString());
}

void QelDoubleSpinBox::stepBy(int)
{
}

void QelDoubleSpinBox::setValue(float v)
{
    if (v == currentValue) {
        outOfRange = false;
        return;
    }
    if (decimalCount != 1 && decimalCount != 2)
        return;

    float stored = v;
    outOfRange = false;
    if (v < minimumValue) {
        stored = minimumValue;
        outOfRange = true;
    } else if (v > maximumValue) {
        stored = maximumValue;
        outOfRange = true;
    }

    int shown = 0;
    const double fraction = stored - std::trunc(stored);
    if (!outOfRange && std::fabs(stored) >= 100.0f && (stored >= 0 || decimalCount == 2)) {
        // Whole numbers from 100 on (from -100 down with two decimals); a
        // rounding that would leave the range takes the other whole number.
        float whole = float(wholeOf(stored));
        if (whole > maximumValue || whole < minimumValue)
            whole = float(std::trunc(stored));
        stored = whole;
    } else if (outOfRange && stored >= 100.0f) {
        shown = 0;
    } else if (stored < 0 && decimalCount == 1 && !outOfRange) {
        shown = fraction >= -0.99 && fraction <= -0.07 ? 1 : 0;
    } else {
        // In range from 0 to 100, a negative value with two decimals (the
        // same rule mirrored) and a clamped bound below 100 of either sign.
        shown = decimalsForFraction(std::fabs(fraction), decimalCount);
    }
    currentValue = stored;
    edit->setText(QString::number(double(stored), 'f', shown));

    emit editingFinished();
    emit valueChanged(currentValue);
}

void QelDoubleSpinBox::RestoreText()
{
    edit->setText(generalText(currentValue));
}

void QelDoubleSpinBox::Commit()
{
    const QString text = edit->text();
    if (text.isEmpty() || text == QLatin1String("-")) {
        RestoreText();
        return;
    }
    setValue(text.toFloat());
    if (outOfRange)
        ShowOutOfRangeMessageBox(text.toDouble(), minimumValue, maximumValue);
}

void QelDoubleSpinBox::StepUp()
{
    const float t = edit->text().toFloat();
    if (logStep) {
        // No ratio of an empty, zero or negative text: the key changes nothing.
        if (t > 0)
            setValue(float(std::exp(std::log(double(t)) + logStepExponent)));
        return;
    }
    if (currentValue >= 100.0f)
        singleStepValue = 1.0f;
    const float next = t + singleStepValue;
    setValue(next);
    if (next > maximumValue || next < minimumValue)
        ShowOutOfRangeMessageBox(next, minimumValue, maximumValue);
}

void QelDoubleSpinBox::StepDown()
{
    const float t = edit->text().toFloat();
    if (logStep) {
        if (t > 0)
            setValue(float(std::exp(std::log(double(t)) - logStepExponent)));
        return;
    }
    if (currentValue <= 100.0f)
        singleStepValue = decimalCount == 1 ? 0.1f : 0.01f;
    const float next = t - singleStepValue;
    setValue(next);
    if (next < minimumValue || next > maximumValue)
        ShowOutOfRangeMessageBox(next, minimumValue, maximumValue);
}

void QelDoubleSpinBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_0:
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
    case Qt::Key_6:
    case Qt::Key_7:
    case Qt::Key_8:
    case Qt::Key_9:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
    case Qt::Key_Period:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Left:
    case Qt::Key_Right:
        QAbstractSpinBox::keyPressEvent(event);
        return;
    case Qt::Key_Escape:
        RestoreText();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Commit();
        return;
    case Qt::Key_Up:
        StepUp();
        return;
    case Qt::Key_Down:
        StepDown();
        return;
    default:
        // Home, End, the page keys and the clipboard shortcuts included.
        event->accept();
        return;
    }
}

void QelDoubleSpinBox::focusOutEvent(QFocusEvent *event)
{
    Commit();
    QAbstractSpinBox::focusOutEvent(event);
}

void QelDoubleSpinBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
