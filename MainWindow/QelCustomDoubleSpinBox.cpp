#include "MainWindow/QelCustomDoubleSpinBox.h"

#include "Application/QelUnitManager.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

const char precisionProperty[] = "PrecisionValue";
const char distanceProperty[] = "DistanceSpinBox";
// Angles run from -360; they are never lengths.
const double angleMinimum = -360.0;
// Wide ranges mean "no real limit": typing past them is clamped without a warning.
const double warningLimit = 200000.0;

int distanceDecimals(int unit, int current)
{
    switch (unit) {
    case 0: return 0; // millimetres
    case 1: return 1; // centimetres
    case 2: return 3; // metres
    case 4: return 1; // inches
    case 5: return 2; // feet
    default: return current;
    }
}

} // namespace

QelCustomDoubleSpinBox::QelCustomDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
    , enteredValue(value())
    , baseMinimum(minimum())
{
    setKeyboardTracking(false);
}

QelCustomDoubleSpinBox::QelCustomDoubleSpinBox()
    : QDoubleSpinBox()
    , enteredValue(value())
    , baseMinimum(minimum())
{
}

void QelCustomDoubleSpinBox::ShowOutOfRangeMessageBox(double entered, double minimum, double maximum)
{
    QelDoubleSpinBox::ShowOutOfRangeMessageBox(entered, minimum, maximum);
}

QValidator::State QelCustomDoubleSpinBox::validate(QString &text, int &pos) const
{
    QString number = text;
    if (!prefix().isEmpty() && number.startsWith(prefix()))
        number = number.mid(prefix().size());
    else if (number.startsWith(QLatin1String("0:")))
        number = number.mid(2);
    // A unit suffix would make every typed number read as 0.
    if (!suffix().isEmpty() && number.endsWith(suffix()))
        number.chop(suffix().size());
    number = number.trimmed();
    bool ok = false;
    double read = locale().toDouble(number, &ok);
    if (!ok)
        read = number.toDouble(&ok);
    emptyText = number.isEmpty();
    // A text that is no number (yet), or not a finite one ("nan", "inf"),
    // stays in the field as typed; the commit refuses it and says why, and
    // the field goes back to its value.
    notANumber = !emptyText && (!ok || !std::isfinite(read));
    if (notANumber) {
        refusedText = number;
        enteredValue = value();
        return QValidator::Intermediate;
    }
    enteredValue = ok ? read : 0.0;
    if (ok && (read < minimum() || read > maximum()))
        return QValidator::Acceptable;
    return QDoubleSpinBox::validate(text, pos);
}

bool QelCustomDoubleSpinBox::RefuseUntakable()
{
    // The field reads as before it tells why: the box takes the focus, and
    // the field losing it must find nothing more to refuse (one box).
    if (notANumber) {
        notANumber = false;
        const QString refused = refusedText;
        enteredValue = value();
        setValue(value());
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("Entered value ") + refused
                                       + QStringLiteral(" is not a number. The value stays ")
                                       + textFromValue(value()),
                                   QString());
        return true;
    }
    // A wide range stands for "no real limit": a value past it is no size
    // or position the field can keep, so it is refused rather than clamped
    // to a limit the user never chose.
    const double e = enteredValue;
    if (!RangeWarnable() && (e > maximum() || e < minimum())) {
        enteredValue = value();
        setValue(value());
        ShowOutOfRangeMessageBox(e, minimum(), maximum());
        return true;
    }
    return false;
}

double QelCustomDoubleSpinBox::LengthFactor() const
{
    if (!property(precisionProperty).toString().isEmpty() || minimum() == angleMinimum)
        return 1.0;
    return QelUnitManager::GetUnitFactor(2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
}

bool QelCustomDoubleSpinBox::RangeWarnable() const
{
    return minimum() > -warningLimit && maximum() < warningLimit;
}

void QelCustomDoubleSpinBox::setValue(double v)
{
    const QString precision = property(precisionProperty).toString();
    if (!precision.isEmpty()) {
        setDecimals(precision.toInt());
        baseMinimum = minimum();
    }
    const QString distance = property(distanceProperty).toString();
    if (minimum() != 0.0)
        baseMinimum = minimum();
    const double b = baseMinimum;
    if ((b != 0.0 || distance == QLatin1String("True")) && minimum() != angleMinimum && precision.isEmpty()) {
        const int unit = QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE);
        const double f = QelUnitManager::GetUnitFactor(2, unit, QEL_UNIT_DISTANCE);
        setDecimals(distanceDecimals(unit, decimals()));
        if (v <= f * b)
            v = f * b;
    }
    QDoubleSpinBox::setValue(v);
}

bool QelCustomDoubleSpinBox::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            return true;
        }
    }
    return QDoubleSpinBox::event(event);
}

void QelCustomDoubleSpinBox::stepBy(int steps)
{
    if (stepsRefused)
        return;
    QDoubleSpinBox::stepBy(steps);
}

void QelCustomDoubleSpinBox::keyReleaseEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat())
        stepsRefused = false;
    QDoubleSpinBox::keyReleaseEvent(event);
}

void QelCustomDoubleSpinBox::mousePressEvent(QMouseEvent *event)
{
    stepsRefused = false;
    QDoubleSpinBox::mousePressEvent(event);
}

void QelCustomDoubleSpinBox::keyPressEvent(QKeyEvent *event)
{
    // A new press, not a repeat of the key whose step was refused.
    if (!event->isAutoRepeat())
        stepsRefused = false;
    // A minimum the form gave is the floor even before the first setValue.
    if (minimum() != 0.0)
        baseMinimum = minimum();
    const double step = singleStep();
    const double e = enteredValue;
    const double floor = LengthFactor() * baseMinimum;
    switch (event->key()) {
    case Qt::Key_Escape:
        setValue(value());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (RefuseUntakable()) {
            QDoubleSpinBox::keyPressEvent(event);
            return;
        }
        if (emptyText) {
            emptyText = false;
            setValue(value());
        } else {
            setValue(e);
            // Taken (clamped) before the box, which takes the focus.
            enteredValue = value();
            if ((e > maximum() || e < minimum()) && RangeWarnable())
                ShowOutOfRangeMessageBox(e, minimum(), maximum());
        }
        break;
    case Qt::Key_Up:
        if (emptyText) {
            emptyText = false;
            if (value() + step > maximum()) {
                setValue(value());
                ShowOutOfRangeMessageBox(value() + step, minimum(), maximum());
            }
        } else if (e + step > maximum() || e + step < minimum()) {
            setValue(e);
            ShowOutOfRangeMessageBox(e + step, minimum(), maximum());
        }
        break;
    case Qt::Key_Down:
        if (emptyText) {
            emptyText = false;
            if (value() - step < minimum()) {
                setValue(value());
                ShowOutOfRangeMessageBox(value() - step, minimum(), maximum());
            }
        } else if (e - step < floor || e - step > maximum()) {
            setValue(e);
            ShowOutOfRangeMessageBox(e - step, floor, maximum());
            return;
        }
        break;
    default:
        break;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

void QelCustomDoubleSpinBox::focusOutEvent(QFocusEvent *event)
{
    if (RefuseUntakable()) {
        QDoubleSpinBox::focusOutEvent(event);
        return;
    }
    if (emptyText) {
        emptyText = false;
        setValue(value());
    } else {
        if (minimum() != 0.0)
            baseMinimum = minimum();
        const double e = enteredValue;
        if (e > maximum() || e < LengthFactor() * baseMinimum) {
            setValue(e);
            enteredValue = value();
            if (RangeWarnable())
                ShowOutOfRangeMessageBox(e, minimum(), maximum());
        }
    }
    QDoubleSpinBox::focusOutEvent(event);
}

void QelCustomDoubleSpinBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
