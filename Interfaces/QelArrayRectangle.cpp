/*
 * Two generated forms share one window, and the type list swaps which of their field groups is
 * shown. OK starts a thread whose queued signals first open a modal waiting dialog and then,
 * inside that dialog's event loop, call the project's array operation on the GUI thread. Ending
 * the thread hides the waiting dialog and deletes the thread object. The distance fields hold
 * their values in currentUnit, so limits, values and that name have to change together, as
 * UpdateUnits does.
 */
#include "Interfaces/QelArrayRectangle.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "MainWindow/QelOkKeys.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelArrayPolar.h"
#include "ui_QelArrayRectangle.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QThread>

namespace {

// Null when there is no project manager, so every caller checks the result before use.
QelProject *ActiveProjectArrayRectangle()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

// The project must not be null. Without settings the unit is taken as Meters, the name currentUnit
// starts with, and trimming keeps stray blanks from looking like a change of unit in UnitUpdate.
QString ProjectUnit(const QelProject *project)
{
    return project->projectSettings ? project->projectSettings->distanceUnit.trimmed() : QStringLiteral("Meters");
}

void Log(QEL_LOG_LEVELS level, const char *message)
{
    QelLogWriter::GetWriter()->WriteLog(level, QString::fromLatin1(message));
}

// What the field shows, not its unrounded value: the user entered what he sees.
int ShownCount(const QDoubleSpinBox *field)
{
    // Only a plain whole number converts: "3" gives 3, while text such as "3.5" or one with a
    // suffix gives 0, so these fields have to show no decimals.
    return field->text().toInt(nullptr, 10);
}

float ShownNumber(const QDoubleSpinBox *field)
{
    return field->text().toFloat();
}

} // namespace

QelArrayRectangle::QelArrayRectangle(QWidget *parent)
    : QDialog(parent)
    , rectangleForm(new Ui::QelArrayRectangle)
    , polarForm(new Ui::QelArrayPolar)
{
    // The polar form names the dialog, the main form gives it its size and look.
    polarForm->setupUi(this);
    rectangleForm->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Array"));
    polarForm->arrayPolarWidget->hide();
    rectangularMode = true;
    // With default and auto-default off, Enter on a focused button is not taken as a click and
    // goes on to keyPressEvent.
    for (QPushButton *button : {rectangleForm->ok, rectangleForm->cancel}) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    rectangleForm->ok->setFocus();

    connect(rectangleForm->cancel, &QPushButton::clicked, this, &QelArrayRectangle::onCancelClicked);
    connect(rectangleForm->ok, &QPushButton::clicked, this, &QelArrayRectangle::onOkClicked);
    connect(rectangleForm->arraySelection, QOverload<int>::of(&QComboBox::activated), this,
            &QelArrayRectangle::onArraySelectionActivated);
    connect(rectangleForm->arraySelection, QOverload<int>::of(&QComboBox::highlighted), this,
            &QelArrayRectangle::onArraySelectionHighlighted);
}

QelArrayRectangle::~QelArrayRectangle()
{
    // A QThread must not be destroyed while it runs, so its event loop is told to end and is
    // waited for first. The form objects hold only pointers; the widgets are children of the
    // dialog and go with it.
    if (triggerThread) {
        triggerThread->quit();
        triggerThread->wait();
        delete triggerThread;
    }
    delete rectangleForm;
    delete polarForm;
}

void QelArrayRectangle::onOkClicked()
{
    InvokeArrayOperation();
}

void QelArrayRectangle::onCancelClicked()
{
    close();
}

// Entry 0 is the rectangular form and entry 1 the polar one; another index changes nothing. The
// signal also fires when the current entry is picked again, and the steps then repeat with the
// same result.
void QelArrayRectangle::onArraySelectionActivated(int index)
{
    if (index == 1) {
        rectangleForm->arrayRectangleWidget->hide();
        rectangleForm->arraySwapLayout->addWidget(polarForm->arrayPolarWidget);
        polarForm->arrayPolarWidget->show();
        rectangularMode = false;
    } else if (index == 0) {
        polarForm->arrayPolarWidget->hide();
        rectangleForm->arraySwapLayout->addWidget(rectangleForm->arrayRectangleWidget);
        rectangleForm->arrayRectangleWidget->show();
        rectangularMode = true;
    }
}

void QelArrayRectangle::onArraySelectionHighlighted(int)
{
    drag.End();
}

// Without a project the key does nothing at all, whereas the OK button still goes through a run
// that makes nothing.
void QelArrayRectangle::keyPressEvent(QKeyEvent *event)
{
    // Nothing reaches the dialog's own handling, so Escape never closes it.
    if (!ActiveProjectArrayRectangle())
        return;
    if (QelOkKeys::IsOk(event))
        InvokeArrayOperation();
}

void QelArrayRectangle::mousePressEvent(QMouseEvent *event)
{
    drag.Press(event);
}

void QelArrayRectangle::mouseMoveEvent(QMouseEvent *event)
{
    drag.Move(this, event);
}

void QelArrayRectangle::mouseReleaseEvent(QMouseEvent *event)
{
    drag.Release(event);
}

void QelArrayRectangle::closeEvent(QCloseEvent *event)
{
    // Kept for the next use, with its values, mode and unit.
    hide();
    // Qt hides, and if so set deletes, a window whose close event is accepted; ignoring it leaves
    // hide() as the only effect.
    event->ignore();
}

void QelArrayRectangle::UpdateUnits()
{
    const QString abbreviation = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false);
    rectangleForm->arrayUnits->setText(abbreviation);
    polarForm->polarUnits->setText(QLatin1Char('(') + abbreviation + QLatin1Char(')'));
    QelProject *project = ActiveProjectArrayRectangle();
    if (!project)
        return;
    const QString unit = ProjectUnit(project);
    // The factor runs from the unit the fields hold now to the project's, so it has to be fetched
    // before currentUnit is overwritten.
    const double g = QelUnitManager::GetUnitFactor(currentUnit, unit, QEL_UNIT_DISTANCE);
    currentUnit = unit;
    for (QelCustomDoubleSpinBox *field : {rectangleForm->xSpacing, rectangleForm->ySpacing, rectangleForm->zSpacing,
                                          polarForm->xRef, polarForm->yRef, polarForm->zRef}) {
        // Read before the limits move, because a spin box clamps its value to new limits. With g =
        // 0.01, a field at 250 with maximum 1000 gets the maximum 10 and is clamped to 10; the
        // saved 250 gives the right 2.5.
        const double old = field->value();
        field->setMinimum(field->minimum() * g);
        field->setMaximum(field->maximum() * g);
        field->setValue(old * g);
    }
}

void QelArrayRectangle::UnitUpdate()
{
    QelProject *project = ActiveProjectArrayRectangle();
    if (project && ProjectUnit(project) != currentUnit)
        UpdateUnits();
    // The custom setter gives each length field the unit's decimals.
    for (QelCustomDoubleSpinBox *field : {rectangleForm->xSpacing, rectangleForm->ySpacing, rectangleForm->zSpacing,
                                          polarForm->xRef, polarForm->yRef, polarForm->zRef})
        field->setValue(field->value());
}

void QelArrayRectangle::InvokeArrayOperation()
{
    Log(QEL_LOG_DEBUG, "Begin -> InvokeArrayOperation");
    if (!triggerThread) {
        // The thread runs nothing of its own: its started signal, queued to this
        // dialog, opens the waiting dialog and then does the work inside it.
        triggerThread = new QThread;
        connect(triggerThread, &QThread::started, this, &QelArrayRectangle::ArrayOperationProgressStarted);
        connect(triggerThread, &QThread::started, this, &QelArrayRectangle::CreateArrayObject);
        connect(triggerThread, &QThread::finished, this, &QelArrayRectangle::ArrayOperationProgressFinished);
        connect(triggerThread, &QThread::finished, this, &QelArrayRectangle::ProgressThreadDelete);
    }
    Log(QEL_LOG_GENERAL, "ArrayOperation progress thread - start");
    // Starting a thread that already runs does nothing, so a second OK during a run adds no second
    // run.
    triggerThread->start(QThread::InheritPriority);
    Log(QEL_LOG_DEBUG, "End   <- InvokeArrayOperation");
}

// Blocks in exec() until ArrayOperationProgressFinished hides the dialog. The queued
// CreateArrayObject call is delivered by the event loop that exec() runs, which is why this slot
// is connected ahead of it.
void QelArrayRectangle::ArrayOperationProgressStarted()
{
    Log(QEL_LOG_DEBUG, "Array Operation... Method QelArrayRectangle::ArrayOperationProgressStarted Start");
    if (!progressDialog)
        progressDialog = new QProgressDialog(QString(), QString(), 0, 1, parentWidget());
    progressDialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto *label = new QLabel(QStringLiteral("     Please wait. Array Objects are being created...    "));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The dialog takes ownership of the label and deletes the one from the run before.
    progressDialog->setLabel(label);
    progressDialog->setStyleSheet(QStringLiteral(
        "QProgressBar{height:15px; border: 2px solid grey;border-radius: 3px;text-align: center;}"
        "QProgressBar::chunk {background-color: #5a85d6;width: 15px;}"));
    progressDialog->setFixedHeight(65);
    progressDialog->setMinimum(0);
    progressDialog->setValue(0);
    progressDialog->exec();
    Log(QEL_LOG_DEBUG, "Method QelArrayRectangle::ArrayOperationProgressStarted End");
}

void QelArrayRectangle::CreateArrayObject()
{
    Log(QEL_LOG_DEBUG, "Create Array Objects... Method QelArrayRectangle::CreateArrayObject Start");
    // Stays false without a project, and the window then remains open.
    bool done = false;
    if (QelProject *project = ActiveProjectArrayRectangle()) {
        // The project's array operations place copies by their property records, which hold
        // positions in the display unit: spacings and the reference point go over as shown.
        if (rectangularMode) {
            project->PerformRectangularArrayOnSelectedObjects(
                ShownCount(rectangleForm->xQty), ShownCount(rectangleForm->yQty), ShownCount(rectangleForm->zQty),
                ShownNumber(rectangleForm->xSpacing), ShownNumber(rectangleForm->ySpacing),
                ShownNumber(rectangleForm->zSpacing), done, false);
        } else {
            project->PerformPolarArrayOnSelectedObjects(
                ShownCount(polarForm->noOfItems), ShownNumber(polarForm->angle), ShownNumber(polarForm->xRef),
                ShownNumber(polarForm->yRef), ShownNumber(polarForm->zRef), polarForm->isRotAbtRef->isChecked(),
                done, false);
        }
    }
    // Without a project nothing is made, but the waiting dialog must close all the same.
    if (triggerThread && triggerThread->isRunning())
        triggerThread->quit();
    // Closing only hides the window, so the thread's finished signal still finds this object and
    // the clean-up completes.
    if (done)
        close();
    Log(QEL_LOG_DEBUG, "Method QelArrayRectangle::CreateArrayObject End");
}

void QelArrayRectangle::ArrayOperationProgressFinished()
{
    if (progressDialog && !progressDialog->isHidden())
        progressDialog->hide();
}

void QelArrayRectangle::ProgressThreadDelete()
{
    Log(QEL_LOG_DEBUG, "Begin -> Array Operation ProgressThreadDelete");
    if (triggerThread) {
        // finished is emitted before the thread has quite ended.
        triggerThread->wait();
        delete triggerThread;
        // Null again, it tells InvokeArrayOperation to make and connect a new thread next time.
        triggerThread = nullptr;
    }
    Log(QEL_LOG_DEBUG, "End   <- Array Operation ProgressThreadDelete");
}
