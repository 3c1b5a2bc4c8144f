/*
 * Runs the project preferences dialog: tabbed pages that each have their own OK, Apply, Cancel and
 * Revert buttons, tied to one shared handler per kind. Showing the dialog loads the stored values
 * into the fields; OK, Apply and the OK keys write them back through DoUpdateSettings, whose false
 * result keeps the dialog open. OK and Cancel both end in close(), and closeEvent hides the
 * dialog, returns to the first tab and sets the distance unit back to the project's. One instance
 * can thus serve many openings.
 */
#include "Dialogs/QelProjectPreferences.h"

#include "Application/QelUnitManager.h"
#include "Dialogs/FocusForwarder.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelOkKeys.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelProjectPreferences.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

// The window's flags are given at construction: set once the form is built, they re-parent the
// dialog, which walks every widget of the form again for its font and palette.
QelProjectPreferences::QelProjectPreferences(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                          | Qt::WindowCloseButtonHint)
    , ui(new Ui::QelProjectPreferences)
    , isDragging(false)
    , pressPosition(0, 0)
    , temperatureScaleValues{-40, -30, -20, -10, 0, 10, 20, 30, 40, 50, 60, 70, 75}
    , pressureRangeValues{500, 600, 700, 800, 900, 1000, 1100}
{
    ui->setupUi(this);
    resize(780, 483);
    setFixedSize(780, 483);

    ui->enableWindowCentering->setChecked(true);
    ui->MV_vtResValue->setCurrentIndex(4);
    ui->MV_ifftWinSizeValue->setCurrentIndex(1);

    for (QComboBox *combo : {static_cast<QComboBox *>(ui->MU_distanceUnitValue),
                             static_cast<QComboBox *>(ui->MU_pressureUnitValue),
                             static_cast<QComboBox *>(ui->MU_tempUnitValue),
                             static_cast<QComboBox *>(ui->MU_weightUnitValue),
                             static_cast<QComboBox *>(ui->MV_headroomMaxValue),
                             static_cast<QComboBox *>(ui->MV_htRangeValue),
                             static_cast<QComboBox *>(ui->MV_ifftWinSizeValue),
                             static_cast<QComboBox *>(ui->MV_vtRangeValue),
                             static_cast<QComboBox *>(ui->MV_vtResValue)}) {
        // The dialog keeps the delegates in comboDelegates, one for each combo box, and hands the
        // combo box a plain pointer.
        comboDelegates.push_back(std::make_unique<QelComboBoxDelegate>());
        combo->setItemDelegate(comboDelegates.back().get());
    }

    // Slider and number field of temperature and humidity follow each other through these signals
    // of the dialog, which carry a double to the field and an int to the slider. The string form
    // is matched at run time: a changed signature shows up as a warning and a dead link, not as a
    // compile error.
    connect(this, SIGNAL(tempSliderSignal(double)), ui->NE_tempValue, SLOT(setValue(double)));
    connect(this, SIGNAL(tempSpinBoxSignal(int)), ui->temperatureSlider, SLOT(setValue(int)));
    connect(this, SIGNAL(humiditySliderSignal(double)), ui->NE_humidityValue, SLOT(setValue(double)));
    connect(this, SIGNAL(humiditySpinBoxSignal(int)), ui->humiditySlider, SLOT(setValue(int)));
    for (QPushButton *button : OkButtons())
        connect(button, &QPushButton::clicked, this, &QelProjectPreferences::okButtonClicked);
    for (QPushButton *button : ApplyButtons())
        connect(button, &QPushButton::clicked, this, &QelProjectPreferences::applyButtonClicked);
    for (QPushButton *button : CancelButtons())
        connect(button, &QPushButton::clicked, this, &QelProjectPreferences::cancelButtonClicked);
    for (QPushButton *button : RevertButtons())
        connect(button, &QPushButton::clicked, this, &QelProjectPreferences::restoreButtonClicked);

    defaultAxisLimits = true;
    defaultLimitsZoomed = true;
    previousTemperatureUnit = QStringLiteral("Celcius");
    previousPressureUnit = QStringLiteral("Millibars");
    previousDistanceUnit.clear();
    currentPressure = 1013.25;

    // Runs when control is back in the event loop, after the constructor has finished.
    QTimer::singleShot(0, this, &QelProjectPreferences::TweakUi);

    for (QWidget *field : {static_cast<QWidget *>(ui->SPL_MaxValue), static_cast<QWidget *>(ui->attenuationRange),
                           static_cast<QWidget *>(ui->SPL_Range), static_cast<QWidget *>(ui->XminValue),
                           static_cast<QWidget *>(ui->XmaxValue), static_cast<QWidget *>(ui->YminValue),
                           static_cast<QWidget *>(ui->YmaxValue), static_cast<QWidget *>(ui->ZminValue),
                           static_cast<QWidget *>(ui->ZmaxValue), static_cast<QWidget *>(ui->NE_tempValue),
                           static_cast<QWidget *>(ui->NE_humidityValue), static_cast<QWidget *>(ui->NE_pressureValue)})
        field->setAttribute(Qt::WA_MacShowFocusRect, false);

    // Push buttons in a QDialog are auto-default, so Enter in a field could click one of them.
    // With that off, the key is left to keyPressEvent.
    for (QPushButton *button : {ui->NE_cancel, ui->NE_ok, ui->restoreButton_2, ui->applyButton_2, ui->GL_cancel,
                                ui->GL_ok, ui->restoreButton_3, ui->applyButton_3, ui->SPL_cancel, ui->SPL_ok,
                                ui->restoreButton_4, ui->applyButton_4}) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }

    PopulateDitherValues();
    ui->widget->setFocusPolicy(Qt::ClickFocus);
    CircularTabingOnTabKeyPress();

    // The geometry divides by the decimation value: it never reaches zero.
    ui->decimationValue->setDecimals(1);
    // The decimals are set first because the spin box rounds its limits to them: 0.1f is slightly
    // above 0.1 as a double and is stored as 0.1.
    ui->decimationValue->setMinimum(0.1f);
    ui->decimationValue->setMaximum(10.0f);
    ui->decimationValue->setSingleStep(0.01f);
    ui->decimationValue->setValue(4.0f);
    ui->chunkSize->setValue(5.0);
    ui->showSPLValues->setChecked(false);

    // The precision properties have to stand before the loop below sets each value again, which is
    // what brings the shown text to the new number of decimals.
    ui->NE_pressureValue->setProperty("PrecisionValue", QStringLiteral("2"));
    for (QWidget *field : {static_cast<QWidget *>(ui->NE_tempValue), static_cast<QWidget *>(ui->SPL_MaxValue),
                           static_cast<QWidget *>(ui->SPL_Range), static_cast<QWidget *>(ui->attenuationRange)})
        field->setProperty("PrecisionValue", QStringLiteral("0"));
    // The form's values were set before the fields knew their decimals.
    for (QelCustomDoubleSpinBox *field : {ui->NE_pressureValue, ui->NE_tempValue, ui->SPL_MaxValue, ui->SPL_Range,
                                          ui->attenuationRange})
        field->setValue(field->value());
}

QelProjectPreferences::~QelProjectPreferences()
{
    delete ui;
}

std::vector<QPushButton *> QelProjectPreferences::PredictButtons() const
{
    return {ui->unitsPredictBtn, ui->naturalEnvPredictBtn, ui->appearancePredictBtn, ui->splPredictBtn,
            ui->measurementPredictBtn, ui->processorPredictBtn, ui->developmentPredictBtn};
}

// One button per page. The constructor connects the OK, Apply, Cancel and Revert lists to their
// handlers, so the buttons of a new page do nothing until they are added to them.
std::vector<QPushButton *> QelProjectPreferences::OkButtons() const
{
    return {ui->MU_ok, ui->NE_ok, ui->GL_ok, ui->SPL_ok, ui->MV_ok, ui->PS_ok, ui->devSettingsOk};
}

std::vector<QPushButton *> QelProjectPreferences::ApplyButtons() const
{
    return {ui->applyButton_1, ui->applyButton_2, ui->applyButton_3, ui->applyButton_4,
            ui->MVapplyButton, ui->PS_apply, ui->devSettingsApply};
}

std::vector<QPushButton *> QelProjectPreferences::CancelButtons() const
{
    return {ui->MU_cancel, ui->NE_cancel, ui->GL_cancel, ui->SPL_cancel, ui->MV_cancel, ui->PS_cancel,
            ui->devSettingsCancel};
}

std::vector<QPushButton *> QelProjectPreferences::RevertButtons() const
{
    return {ui->restoreButton_1, ui->restoreButton_2, ui->restoreButton_3, ui->restoreButton_4,
            ui->restoreButton_5, ui->PS_revert, ui->devSettingsRevert};
}

// Keeps Tab inside the group of fields on a page. Each ring is chained as before, fields, after,
// where the two forwarders pass the focus on: Tab from pressure reaches "after" and goes to
// temperature, Shift+Tab from temperature reaches "before" and goes to pressure. A ring of one
// field leads back to itself.
void QelProjectPreferences::CircularTabingOnTabKeyPress()
{
    const std::vector<std::vector<QWidget *>> rings = {
        {ui->NE_tempValue, ui->NE_humidityValue, ui->NE_pressureValue},
        {ui->XminValue, ui->XmaxValue, ui->YminValue, ui->YmaxValue, ui->ZminValue, ui->ZmaxValue},
        {ui->SPL_MaxValue, ui->SPL_Range},
        {ui->attenuationRange},
        {ui->lineEditPeakSpecMax, ui->lineEditRMSSpecMax, ui->lineEditPeakSpec, ui->lineEditRMSSpec},
    };
    for (const std::vector<QWidget *> &ring : rings) {
        auto *before = new FocusForwarder(ring.back());
        auto *after = new FocusForwarder(ring.front());
        QWidget *previous = before;
        for (QWidget *field : ring) {
            // setTabOrder links just two widgets, so the chain is built pair by pair in ring
            // order.
            QWidget::setTabOrder(previous, field);
            previous = field;
        }
        QWidget::setTabOrder(previous, after);
    }
}

void QelProjectPreferences::UpdatePredictButton(bool enabled)
{
    for (QPushButton *button : PredictButtons())
        button->setEnabled(enabled);
}

void QelProjectPreferences::SetSPLActiveTab()
{
    // EC_cancel is the tab widget, in spite of its name. The page is chosen by position, as in
    // on_EC_cancel_currentChanged, so both numbers depend on the order of the tabs in the form.
    ui->EC_cancel->setCurrentIndex(3);
}

void QelProjectPreferences::TweakUi()
{
    // Finds the page by its widget, so this choice holds when tabs are reordered.
    ui->EC_cancel->setCurrentIndex(ui->EC_cancel->indexOf(ui->pPMUTabWidget));
}

void QelProjectPreferences::on_EC_cancel_currentChanged(int index)
{
    // Setting a style sheet repolishes every widget of the page, even when it is the one set
    // already: a tab change between two pages of the same background sets nothing.
    const QString look = index == 5 ? QStringLiteral("background:#555555;") : QStringLiteral("background:#404040;");
    if (ui->widget->styleSheet() != look)
        ui->widget->setStyleSheet(look);
}

// When the settings are not accepted, the dialog stays open on the same page with the input kept.
void QelProjectPreferences::okButtonClicked()
{
    if (!DoUpdateSettings())
        return;
    ui->EC_cancel->setCurrentIndex(0);
    close();
}

void QelProjectPreferences::applyButtonClicked()
{
    // The result is not needed: the dialog stays open either way.
    DoUpdateSettings();
}

// Stores nothing. The edited values remain in the hidden fields until showEvent loads the stored
// ones over them.
void QelProjectPreferences::cancelButtonClicked()
{
    ui->EC_cancel->setCurrentIndex(0);
    close();
}

void QelProjectPreferences::restoreButtonClicked()
{
    SetToPreviousValues();
}

// The current distance unit belongs to the whole program; the microphone window, for one, converts
// its fields by it. Without an active project or its settings the unit stays as it is.
void QelProjectPreferences::RestoreProjectDistanceUnit()
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (project && project->projectSettings)
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, project->projectSettings->distanceUnit);
}

// Keys do nothing without an active project. QDialog's handler is not called, so its own treatment
// of Escape and Enter does not apply to keys that arrive here.
void QelProjectPreferences::keyPressEvent(QKeyEvent *event)
{
    if (!QelProjectManager::GetCurrentInstance()->GetActiveProject())
        return;
    if (QelOkKeys::IsOk(event)) {
        if (DoUpdateSettings()) {
            ui->EC_cancel->setCurrentIndex(0);
            close();
        }
    }
    // Tests for Ctrl among the modifiers, not for Ctrl alone, so Ctrl+Shift+R starts a prediction
    // too.
    if (event->key() == Qt::Key_R && (event->modifiers() & Qt::ControlModifier))
        emit StartPrediction();
}

// OK, Cancel and the title bar all come through here. The tab is reset after hiding, so the page
// change is not seen.
void QelProjectPreferences::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
    ui->EC_cancel->setCurrentIndex(0);
    RestoreProjectDistanceUnit();
}

// The values are loaded before the base class handles the event, so edits dropped by an earlier
// Cancel do not reappear.
void QelProjectPreferences::showEvent(QShowEvent *event)
{
    SetToPreviousValues();
    ApplicationModesVisibility();
    QDialog::showEvent(event);
}

void QelProjectPreferences::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    isDragging = true;
    pressPosition = QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
}

void QelProjectPreferences::mouseMoveEvent(QMouseEvent *event)
{
    // Moves by the offset from the press point: pressed at (200, 15) and now at (190, 25), the
    // dialog goes 10 left and 10 down.
    if (isDragging)
        move(pos() + event->pos() - pressPosition);
}

void QelProjectPreferences::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    isDragging = false;
    pressPosition = QPoint(0, 0);
}
