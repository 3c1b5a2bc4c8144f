// The project settings dialog's fill, Apply and Revert driven as a user
// drives them: what each edit makes Apply tell the main window (signals,
// arguments, counts and order), the axis limits refused before anything is
// stored, objects outside new limits, the same values through every distance
// unit, two projects in turn, Revert after a refusal; and the SPL, Processor,
// Measurement and Development tabs: Default and Manual rows, the scale
// choice, the resolution list, the dither list, the workspace-mode tab and
// the development values Apply stores.
#include "tests/Project/DrawnObjects.h"

#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Dialogs/QelProjectPreferences.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectXMLParser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QXmlStreamWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The order, a minimum then a maximum for x, y and z, is also the order of the six numbers that
// ManualLimits, limits and the round-trip tests use, so index i of a typed list belongs to name i
// here. The project's own record is different: it holds a minimum and a length per axis.
const QStringList kApplyLimitNames = {"XminValue", "XmaxValue", "YminValue", "YmaxValue", "ZminValue", "ZmaxValue"};
// Indexed by the number of the tab on which each button stands, as are the OK and Revert tables
// below. PressApply looks up the current tab here, so a tab that moves must move in these three
// tables too. Entry 6 is the Development tab, which is there only when the project's mode is 0.
const char *const kApplyButtons[7] = {"applyButton_1", "applyButton_2", "applyButton_3", "applyButton_4",
                                      "PS_apply", "MVapplyButton", "devSettingsApply"};
const char *const kOkButtons[7] = {"MU_ok", "NE_ok", "GL_ok", "SPL_ok", "PS_ok", "MV_ok", "devSettingsOk"};
const char *const kRevertButtons[7] = {"restoreButton_1", "restoreButton_2", "restoreButton_3", "restoreButton_4",
                                       "PS_revert", "restoreButton_5", "devSettingsRevert"};

// The signals Apply sends the main window, as "name" or "name(arguments)".
QString ApplyFlags(bool a, bool b, bool c)
{
    // The flags become 0 or 1, so a signal with the first flag set is recorded as, for example,
    // UpdateProjectSettings(1,0,0). The expected lists spell the arguments in exactly this form,
    // without spaces.
    return QStringLiteral("(%1,%2,%3)").arg(int(a)).arg(int(b)).arg(int(c));
}

// Builds the signals an accepted Apply sends when nothing was edited, in the order they are sent.
// The flag triples and the voltage index can be replaced for edits that change just an argument;
// index 2 is what a new project has, and picking 115 V gives 1.
QStringList Tail(const QString &spl = QStringLiteral("(0,0,0)"), const QString &project = QStringLiteral("(0,0,0)"),
                 int voltage = 2)
{
    // The position of each entry counts, because applySignals compares whole lists. The voltage
    // has to stay first: TailWith and the axis-limit rows split the list behind it to insert their
    // own signals.
    return {QStringLiteral("ecVoltageChanged(%1)").arg(voltage),
            QStringLiteral("UpdateSPLSettings") + spl,
            QStringLiteral("UpdateProjectSettings") + project,
            QStringLiteral("MeasurementViewerUpdate"),
            QStringLiteral("ProcessorSettingsUpdate"),
            QStringLiteral("ProcessorHandlesUpdate"),
            QStringLiteral("ZaxisLimitValueChanged")};
}

// The tail with what the mesh, the corrected response, the air and the
// headroom colours add after the voltage.
QStringList TailWith(const QStringList &afterVoltage)
{
    // Puts the extra signals between the first entry and the other six.
    // TailWith({"ClearPrediction"}) therefore gives eight entries: ecVoltageChanged(2),
    // ClearPrediction, UpdateSPLSettings(0,0,0) and the rest of the tail.
    const QStringList tail = Tail();
    return QStringList{tail.first()} + afterVoltage + tail.mid(1);
}

// Appends one name behind a whole list, which the "back to default limits" row needs for its
// closing applyZoom. The left operand is copied, so the caller's list keeps its contents.
QStringList operator+(const QStringList &before, const char *name)
{
    QStringList out = before;
    out << QLatin1String(name);
    return out;
}

// One value per kind of edit, carried through the data table as an int. A new value needs both a
// row in applySignals_data and a case in applySignals; without the case, nothing would be edited
// and the row would be checked against an unedited Apply.
enum ApplyEdit {
    EditNothing,
    EditHumidity,
    EditAir,
    EditAirAttenuation,
    EditAltitude,
    EditDithering,
    EditDitherAmount,
    EditAtmosCorrection,
    EditAtmosAndHumidity,
    EditHeadroomColour,
    EditHeadroomEmptied,
    EditProjection,
    EditDistanceUnit,
    EditWeightUnit,
    EditListeningSurfaces,
    EditWhiteScheme,
    EditGridOn,
    EditAxisOff,
    EditAttenuationScale,
    EditSplMax,
    EditResolution,
    EditMapOpacity,
    EditMeshDensity,
    EditMeshType,
    EditCentringOff,
    EditVerticalWindow,
    EditCentringOnAndWindow,
    EditManualLimits,
    EditBackToDefaultLimits,
    EditVoltage,
    EditLateGroup
};

} // namespace

// Qt Test runs init and cleanup around each test function and, for the data-driven ones, around
// each row, so each row gets a new project and a new dialog. The project manager, the limiter, the
// units and the application settings are shared by the whole process, which is why cleanup has to
// put them back.
class TestProjectPreferencesApply : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void applySignals_data();
    void applySignals();
    void applyTwiceUnedited();
    void applyStoresEveryTab();
    void altitudeBoundsStoredWithTheUnit();
    void unitRoundTripsLoseNothing_data();
    void unitRoundTripsLoseNothing();
    void distanceRoundTripsKeepTheLimits_data();
    void distanceRoundTripsKeepTheLimits();
    void limits_data();
    void limits();
    void objectsOutsideNewLimits();
    void revertAfterRejectedApply();
    void fillApplyFill_data();
    void fillApplyFill();
    void twoProjectsInTurn();
    void applyWithoutProject();
    void cancelDiscardsEdits();

    void splRows_data();
    void splRows();
    void splCommittedEntries_data();
    void splCommittedEntries();
    void splOutOfRange();
    void scaleChoice();
    void attenuationDefaultStoresDefault();

    void resolutionList_data();
    void resolutionList();
    void resolutionChoiceDoesNotSurvive();
    void clearMVSettings_data();
    void clearMVSettings();

    void ditherList();
    void ditherStoredNotListed();
    void developmentTabPerMode_data();
    void developmentTabPerMode();
    void developmentValuesInEveryMode_data();
    void developmentValuesInEveryMode();
    void mixedMeshCannotBeClicked();
    void screenshots();

private:
    // Looks a widget up by object name and type, and never returns null: a wrong name ends the
    // whole run through qFatal with that name in the output. Callers can therefore use the result
    // without a check.
    template <typename T>
    T *Child(const QString &name) const
    {
        T *child = dialog->findChild<T *>(name);
        if (!child)
            qFatal("no child %s", qPrintable(name));
        return child;
    }
    QelCustomDoubleSpinBox *Spin(const QString &name) const { return Child<QelCustomDoubleSpinBox>(name); }
    // The tab widget carries the object name EC_cancel, so the lookup has to use that name. Asking
    // for QTabWidget as the type keeps it from matching any other kind of widget.
    QTabWidget *Tabs() const { return Child<QTabWidget>(QStringLiteral("EC_cancel")); }
    // Asks the manager again on each call, so Settings() and Grid() follow a change of active
    // project at once. A pointer taken from them before SetActiveProject keeps pointing to the
    // project it came from.
    QelProject *Project() const { return QelProjectManager::GetCurrentInstance()->GetActiveProject(); }
    QelProjectSettings *Settings() const { return Project()->projectSettings; }
    QelGridLimits *Grid() const { return Project()->gridLimits; }

    void Show();
    void Page(int index);
    // Clicks a check box or radio button on its indicator.
    void Toggle(const QString &name);
    void ClickButton(const QString &name);
    void Pick(const QString &comboName, const QString &text);
    // Types into a number field and commits by leaving it.
    void Type(const QString &spinName, const QString &text);
    void TypeText(const QString &editName, const QString &text);
    // Uses the button of the tab in front, since ClickButton insists that the button is visible.
    // The page a test last opened thus decides which of the seven Apply buttons gets exercised.
    void PressApply() { ClickButton(QLatin1String(kApplyButtons[Tabs()->currentIndex()])); }
    void PressOk() { ClickButton(QLatin1String(kOkButtons[Tabs()->currentIndex()])); }
    void PressRevert() { ClickButton(QLatin1String(kRevertButtons[Tabs()->currentIndex()])); }
    // Gives the project Manual limits (metres) and the limiter the same.
    void ManualLimits(const QList<double> &limits);
    void Record();

    // Made in init once a project exists, and destroyed first in cleanup. It may be closed and
    // shown again within one test, which is how the tests check that a showing fills the fields
    // from the project.
    std::unique_ptr<QelProjectPreferences> dialog;
    QTemporaryDir home;
    // Names and arguments in the order the signals arrived. Show empties it, so that it holds
    // nothing from filling the fields, and a test empties it again right before the Apply it wants
    // to look at.
    QStringList emitted;
    // The last arguments of ZaxisLimitValueChanged, maximum first and minimum second. They are
    // kept apart from the names because they depend on the limits shown, while the expected lists
    // are fixed.
    QList<double> zArguments;
    // What the message box hook received. It is emptied in init and by neither Show nor a button
    // press, so a test that expects one message counts from its own start.
    QList<QelShownMessage> messages;
};

void TestProjectPreferencesApply::initTestCase()
{
    // The temporary directory has to be usable before the environment points to it. Home,
    // configuration and data are all redirected here, before any test asks for the application
    // settings, so that settings written by the tests land in the temporary directory and not in
    // the user's own.
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(".config").toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(".local/share").toUtf8());
}

void TestProjectPreferencesApply::init()
{
    // Starts from default units and a new project. Mode 0 makes the dialog offer its seventh tab,
    // and the last step hands the project's limits to the shared limiter, which several tests read
    // back.
    QelUnitManager::ResetToDefaults();
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    Settings()->applicationMode = 0;
    Project()->UpdateUserDefinedLimits();
    messages.clear();
    // Messages are recorded and answered with Ok, so a refusal cannot stop the test waiting for a
    // click. The hook holds a pointer to this test object, and cleanup takes it out again.
    QelMessageBox::SetHook([this](const QelShownMessage &shown) {
        messages << shown;
        return QMessageBox::Ok;
    });
    // The dialog is created after the project is set up, and Record connects to it before it is
    // first shown. The connections belong to this one dialog, so a new dialog needs a new call to
    // Record.
    dialog = std::make_unique<QelProjectPreferences>(nullptr);
    Record();
}

void TestProjectPreferencesApply::cleanup()
{
    // The dialog goes first, while the project, the limiter and the settings it works with still
    // exist. The singletons are taken down after it.
    dialog.reset();
    QelMessageBox::SetHook(nullptr);
    QelProjectManager::DeleteInstance();
    QelVenueLimiter::DeleteLimiterInstance();
    // The units a case chose were written to the settings file as chosen:
    // the next case starts from none.
    QFile::remove(QelUISettings::GetInstance()->getAppDataLocalDir() + QStringLiteral("/settings.xml"));
    // The file's path was asked of the settings instance, so the removal stands before this reset.
    // With the order turned round, asking for the path would bring a settings instance back after
    // the reset.
    QelUISettings::ResetInstance();
    QelUnitManager::ResetToDefaults();
    emitted.clear();
    zArguments.clear();
}

void TestProjectPreferencesApply::Record()
{
    QelProjectPreferences *d = dialog.get();
    // Connects a signal whose arguments do not matter and records its name. Qt accepts a slot with
    // fewer parameters than the signal has, so one lambda serves signals of different types. Only
    // the pointer to the name is kept, which is fine for string literals because they live as long
    // as the program.
    const auto plain = [this, d](auto signal, const char *name) {
        connect(d, signal, this, [this, name]() { emitted << QLatin1String(name); });
    };
    plain(&QelProjectPreferences::UpdateGrid, "UpdateGrid");
    plain(&QelProjectPreferences::MeasurementViewerUpdate, "MeasurementViewerUpdate");
    plain(&QelProjectPreferences::UpdateMeasurementViewWindowCenter, "UpdateMeasurementViewWindowCenter");
    plain(&QelProjectPreferences::HeadRoomColorUpdate, "HeadRoomColorUpdate");
    plain(&QelProjectPreferences::ProcessorSettingsUpdate, "ProcessorSettingsUpdate");
    plain(&QelProjectPreferences::ProcessorHandlesUpdate, "ProcessorHandlesUpdate");
    plain(&QelProjectPreferences::ClearPrediction, "ClearPrediction");
    plain(&QelProjectPreferences::UpdateMeshDensity, "UpdateMeshDensity");
    plain(&QelProjectPreferences::StartPrediction, "StartPrediction");
    plain(&QelProjectPreferences::ContrastModeUpdate, "ContrastModeUpdate");
    plain(&QelProjectPreferences::applyZoom, "applyZoom");
    plain(&QelProjectPreferences::measurementViewColorSchemeUpdated, "measurementViewColorSchemeUpdated");
    connect(d, &QelProjectPreferences::RenderObjects, this,
            [this](bool flag) { emitted << QStringLiteral("RenderObjects(%1)").arg(int(flag)); });
    connect(d, &QelProjectPreferences::UpdateAxis, this,
            [this](bool flag) { emitted << QStringLiteral("UpdateAxis(%1)").arg(int(flag)); });
    connect(d, &QelProjectPreferences::ecVoltageChanged, this,
            [this](int index) { emitted << QStringLiteral("ecVoltageChanged(%1)").arg(index); });
    connect(d, &QelProjectPreferences::UpdateSPLSettings, this, [this](const bool &a, const bool &b, const bool &c) {
        emitted << QStringLiteral("UpdateSPLSettings") + ApplyFlags(a, b, c);
    });
    connect(d, &QelProjectPreferences::UpdateProjectSettings, this,
            [this](const bool &a, const bool &b, const bool &c) {
                emitted << QStringLiteral("UpdateProjectSettings") + ApplyFlags(a, b, c);
            });
    // The signal passes the maximum before the minimum, and zArguments keeps that order. The name
    // is recorded without values, so that the same tail fits cases with different Z limits.
    connect(d, &QelProjectPreferences::ZaxisLimitValueChanged, this, [this](double zMax, double zMin) {
        emitted << QStringLiteral("ZaxisLimitValueChanged");
        zArguments = {zMax, zMin};
    });
}

// Shows the dialog and waits until it can take typed keys. As in the other helpers, a failed
// QVERIFY here marks the test as failed but returns from the helper only; the calling test goes on
// to its next line.
void TestProjectPreferencesApply::Show()
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Typed keys go to the focused field only once the dialog is the active window: an
    // activation arriving after a field's text was selected would leave the text unselected
    // and the keys appended to it (seen on a loaded machine).
    QApplication::setActiveWindow(dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QApplication::processEvents();
    // Signals sent while the dialog was being filled and shown are dropped, so a test sees just
    // what its own edits and button presses cause.
    emitted.clear();
}

void TestProjectPreferencesApply::Page(int index)
{
    Tabs()->setCurrentIndex(index);
    // Lets the new page be laid out and shown before anything is clicked on it. The click helpers
    // check isVisible and use the widgets' sizes.
    QApplication::processEvents();
}

void TestProjectPreferencesApply::Toggle(const QString &name)
{
    auto *button = Child<QAbstractButton>(name);
    QVERIFY2(button->isVisible(), qPrintable(name));
    // Without a position the click would go to the middle of the widget. A check box or radio
    // button stretched by its layout can be much wider than its text, and the empty part does not
    // react, so the click is placed 6 pixels from the left edge, at half the height.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

void TestProjectPreferencesApply::ClickButton(const QString &name)
{
    auto *button = Child<QPushButton>(name);
    QVERIFY2(button->isVisible(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Chooses an entry through the opened list as a user does, so the combo box reports an activation
// as well as a changed index. Setting the index from code would leave the activation out, and
// slots connected to it would not run.
void TestProjectPreferencesApply::Pick(const QString &comboName, const QString &text)
{
    auto *combo = Child<QComboBox>(comboName);
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    QVERIFY2(combo->isVisible(), qPrintable(comboName));
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // This only highlights the row in the open list; the Return key below is what makes the
    // choice. Waiting for the list to close before going on keeps later clicks and keys from
    // landing in it.
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), text);
}

void TestProjectPreferencesApply::Type(const QString &spinName, const QString &text)
{
    QelCustomDoubleSpinBox *spin = Spin(spinName);
    // A user types into the active window: after a drop-down's popup closes, a loaded X server
    // gives the dialog its activation back a little later, and keys typed before then reach a
    // field without focus, which never interprets them.
    QVERIFY(QTest::qWaitForWindowActive(spin->window()));
    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    // With the old text selected, the first typed key replaces it. Otherwise "70" would be added
    // to the text already in the field.
    spin->selectAll();
    QTest::keyClicks(spin, text);
    // Tab moves the focus away, which makes the spin box read its text and report that editing is
    // finished. Until then the typed text may not have reached value().
    QTest::keyClick(spin, Qt::Key_Tab);
}

// Replaces the text of a line edit and leaves the focus there; unlike Type, it needs no committing
// key, since text() is up to date after each key.
void TestProjectPreferencesApply::TypeText(const QString &editName, const QString &text)
{
    auto *edit = Child<QLineEdit>(editName);
    QVERIFY(QTest::qWaitForWindowActive(edit->window()));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // The selection is replaced by the first key typed. For an empty text there is no such key, so
    // the Delete key below removes the selection; typing an empty string would leave the old text
    // standing.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Takes six metre values in the order of kApplyLimitNames and turns each maximum into a length:
// {-10, 40} becomes a minimum of -10 and a length of 50. There is no check on the list, so it must
// hold six numbers with each maximum above its minimum.
void TestProjectPreferencesApply::ManualLimits(const QList<double> &limits)
{
    QelGridLimits *grid = Grid();
    // 1 stands for Manual and 0 for Default, as limits and objectsOutsideNewLimits check after an
    // accepted and a refused Apply.
    grid->autoGrid = 1;
    grid->xMin = limits[0];
    grid->xLength = limits[1] - limits[0];
    grid->yMin = limits[2];
    grid->yLength = limits[3] - limits[2];
    grid->zMin = limits[4];
    grid->zLength = limits[5] - limits[4];
    // The limiter keeps limits of its own. Without this call it would still hold those of the
    // project as it was in init, and the dialog would be tested against two different sets.
    Project()->UpdateUserDefinedLimits();
}

// ---- Apply: what changed, and what the main window hears of it.

void TestProjectPreferencesApply::applySignals_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QStringList>("expected");
    // The unedited tail serves as the expected list in the rows where an edit must cause no signal
    // of its own, so those rows still check the complete list.
    const QStringList none = Tail();
    const QString f = QStringLiteral("(0,0,0)");
    QTest::newRow("nothing") << int(EditNothing) << none;
    QTest::newRow("humidity") << int(EditHumidity) << TailWith({"ClearPrediction"});
    // Several atmospheric values changed: the prediction is cleared once.
    QTest::newRow("temperature, humidity, pressure") << int(EditAir) << TailWith({"ClearPrediction"});
    QTest::newRow("air attenuation") << int(EditAirAttenuation) << TailWith({"ClearPrediction"});
    QTest::newRow("altitude preset") << int(EditAltitude) << TailWith({"ClearPrediction"});
    QTest::newRow("dithering") << int(EditDithering) << TailWith({"ClearPrediction"});
    QTest::newRow("dither amount") << int(EditDitherAmount) << TailWith({"ClearPrediction"});
    QTest::newRow("atmospheric correction") << int(EditAtmosCorrection)
                                            << TailWith({"ClearPrediction"});
    // The corrected response clears at once, the air once more after it.
    QTest::newRow("atmospheric correction and humidity")
        << int(EditAtmosAndHumidity) << TailWith({"ClearPrediction", "ClearPrediction"});
    QTest::newRow("headroom colour") << int(EditHeadroomColour) << TailWith({"HeadRoomColorUpdate"});
    // Emptying a colour field does not count as a new colour, so neither the headroom signal nor
    // anything else joins the tail.
    QTest::newRow("headroom colour emptied") << int(EditHeadroomEmptied) << none;
    // This row and the two other rows that raise a flag of UpdateProjectSettings fix the meaning
    // of its arguments: the first is the projection, the second the distance unit, the third the
    // listening surfaces.
    QTest::newRow("projection") << int(EditProjection) << Tail(f, QStringLiteral("(1,0,0)"));
    QTest::newRow("distance unit") << int(EditDistanceUnit) << Tail(f, QStringLiteral("(0,1,0)"));
    QTest::newRow("weight unit alone") << int(EditWeightUnit) << none;
    QTest::newRow("listening surfaces") << int(EditListeningSurfaces) << Tail(f, QStringLiteral("(0,0,1)"));
    // The view signals of this row and the next two come before the tail, ahead of the voltage,
    // whereas the mesh and the air report after it.
    QTest::newRow("white scheme") << int(EditWhiteScheme)
                                  << QStringList{"ContrastModeUpdate", "measurementViewColorSchemeUpdated"} + Tail();
    QTest::newRow("grid switched on") << int(EditGridOn) << QStringList{"UpdateGrid"} + Tail();
    QTest::newRow("axis hidden") << int(EditAxisOff) << QStringList{"UpdateAxis(0)"} + Tail();
    // Changing the scale raises the first two flags of UpdateSPLSettings, while a new maximum
    // raises the second alone. The third flag covers the colour resolution and the map's opacity,
    // although the opacity is set on a different tab.
    QTest::newRow("attenuation scale") << int(EditAttenuationScale) << Tail(QStringLiteral("(1,1,0)"));
    QTest::newRow("SPL maximum") << int(EditSplMax) << Tail(QStringLiteral("(0,1,0)"));
    QTest::newRow("resolution") << int(EditResolution) << Tail(QStringLiteral("(0,0,1)"));
    QTest::newRow("pressure-map opacity") << int(EditMapOpacity) << Tail(QStringLiteral("(0,0,1)"));
    // Density and mesh type sit on different tabs but lead to the same signal, so the two rows
    // expect equal lists.
    QTest::newRow("mesh density") << int(EditMeshDensity) << TailWith({"UpdateMeshDensity"});
    QTest::newRow("mesh type") << int(EditMeshType) << TailWith({"UpdateMeshDensity"});
    QTest::newRow("window centring off") << int(EditCentringOff)
                                         << QStringList{"UpdateMeasurementViewWindowCenter"} + Tail();
    QTest::newRow("vertical window") << int(EditVerticalWindow)
                                     << QStringList{"UpdateMeasurementViewWindowCenter"} + Tail();
    // Switching centring on and choosing another window each send the signal, so it is expected
    // twice. Merging the two into one would fail here.
    QTest::newRow("centring on and window")
        << int(EditCentringOnAndWindow)
        << QStringList{"UpdateMeasurementViewWindowCenter", "UpdateMeasurementViewWindowCenter"} + Tail();
    // RenderObjects(1) comes straight after the voltage, so the voltage entry is written out and
    // mid(1) supplies the other six entries of the tail.
    QTest::newRow("manual limits") << int(EditManualLimits) << QStringList{"ecVoltageChanged(2)", "RenderObjects(1)"}
                                                                   + Tail().mid(1);
    // Going back to Default also redraws, and it adds applyZoom at the very end, behind the Z
    // limits. A plain change to Manual limits, as in the row above, has no applyZoom.
    QTest::newRow("back to default limits")
        << int(EditBackToDefaultLimits)
        << (QStringList{"ecVoltageChanged(2)", "RenderObjects(1)"} + Tail().mid(1) + "applyZoom");
    QTest::newRow("voltage") << int(EditVoltage) << Tail(f, f, 1);
    // After the voltage, in this order: the mesh, the corrected response, the
    // air, the headroom colours.
    QTest::newRow("mesh, correction, air and colour")
        << int(EditLateGroup)
        << TailWith({"UpdateMeshDensity", "ClearPrediction", "ClearPrediction", "HeadRoomColorUpdate"});
}

// Each row runs in the same steps: prepare the project, show the dialog, make one kind of edit,
// press Apply on the tab last opened, and compare the complete list of signals. A signal too many,
// too few or out of place fails the row.
void TestProjectPreferencesApply::applySignals()
{
    QFETCH(int, edit);
    QFETCH(QStringList, expected);
    // What the project holds before the dialog is shown, where the edit needs it.
    if (edit == EditGridOn)
        Grid()->showGrid = false;
    if (edit == EditCentringOnAndWindow)
        Settings()->enableWindowCentering = false;
    if (edit == EditBackToDefaultLimits)
        ManualLimits({-10, 40, -10, 40, 0, 30});
    // Filling happens when the dialog is shown, so what the project must hold beforehand is set
    // above this line. Set afterwards, it would not be in the fields, and Apply would compare the
    // edit with something else.
    Show();

    switch (edit) {
    case EditNothing:
        break;
    case EditHumidity:
        Page(1);
        Type("NE_humidityValue", "70");
        break;
    case EditAir:
        Page(1);
        Type("NE_tempValue", "25");
        Type("NE_humidityValue", "70");
        Type("NE_pressureValue", "950");
        break;
    case EditAirAttenuation:
        Page(1);
        Toggle("NE_useAirAttn");
        break;
    case EditAltitude:
        Page(1);
        Toggle("NE_800n2200mtrs");
        break;
    case EditDithering:
        Page(6);
        Toggle("UseDithering");
        break;
    case EditDitherAmount:
        Page(6);
        // A new project shows 0% here, so 8.0% is a real change. It is also the entry the dialog
        // has selected before its first fill, which means this row would send nothing extra if the
        // fill had not happened.
        Pick("ditherValue", "8.0%");
        break;
    case EditAtmosCorrection:
        Page(4);
        Toggle("atmosCorrResp");
        break;
    case EditAtmosAndHumidity:
        // The correction is switched on before the humidity is typed, and both end in a
        // ClearPrediction. The expected list has two of them, while the "temperature, humidity,
        // pressure" row has one for three changed values.
        Page(4);
        Toggle("atmosCorrResp");
        Page(1);
        Type("NE_humidityValue", "70");
        break;
    case EditHeadroomColour:
        Page(6);
        TypeText("lineEditPeakSpec", "00FF00");
        break;
    case EditHeadroomEmptied:
        Page(6);
        TypeText("lineEditPeakSpec", QString());
        break;
    case EditProjection:
        Page(2);
        Toggle("projection");
        break;
    case EditDistanceUnit:
        Page(0);
        Pick("MU_distanceUnitValue", "Feet");
        break;
    case EditWeightUnit:
        Page(0);
        Pick("MU_weightUnitValue", "Pounds");
        break;
    case EditListeningSurfaces:
        Page(2);
        Toggle("showListeningSurface");
        break;
    case EditWhiteScheme:
        Page(2);
        Toggle("highContrast");
        break;
    case EditGridOn:
        Page(2);
        // Confirms that the box shows the value the project was given above. If it were still
        // checked, the click would switch the grid off and the row would test the wrong direction.
        QVERIFY(!Child<QCheckBox>("showGrid")->isChecked());
        Toggle("showGrid");
        break;
    case EditAxisOff:
        Page(2);
        Toggle("showAxis");
        break;
    case EditAttenuationScale:
        Page(3);
        Toggle("attenuationSelect");
        break;
    case EditSplMax:
        Page(3);
        Type("SPL_MaxValue", "120");
        break;
    case EditResolution:
        Page(3);
        Toggle("SPL_1dBonColors");
        break;
    case EditMapOpacity:
        Page(2);
        Pick("pressureMapOpacityCombo", "0.5");
        break;
    case EditMeshDensity:
        Page(2);
        Pick("meshDensityCombo", "High Res");
        break;
    case EditMeshType:
        Page(6);
        Toggle("recursiveMesh");
        break;
    case EditCentringOff:
        Page(5);
        Toggle("enableWindowCentering");
        break;
    case EditVerticalWindow:
        Page(5);
        Pick("MV_vtRangeValue", "45 dB");
        break;
    case EditCentringOnAndWindow:
        Page(5);
        // The project was given centring off before the showing, so this click turns it on. In the
        // "window centring off" row the same click works the other way, because a new project has
        // it on.
        Toggle("enableWindowCentering");
        Pick("MV_vtRangeValue", "45 dB");
        break;
    case EditManualLimits:
        Page(2);
        ClickButton("GridManual");
        // The x minimum stays at -20, so the new width is 110 m, well within the permitted 0.5 m
        // to 1 km. 90 also has two significant digits and is not changed by the rounding.
        Type("XmaxValue", "90");
        break;
    case EditBackToDefaultLimits:
        Page(2);
        // The Manual limits given to the project must have reached the dialog; otherwise pressing
        // Default would change nothing, and neither the redraw nor applyZoom could be expected.
        QVERIFY(!dialog->IsDefaultAxisLimits());
        ClickButton("GridAuto");
        break;
    case EditVoltage:
        Page(1);
        Toggle("EC_115v");
        break;
    case EditLateGroup:
        Page(6);
        // The four edits are made in the reverse of the order in which their signals are expected:
        // colour, air, correction, mesh. A match therefore shows that Apply sets the order, not
        // the user.
        TypeText("lineEditRMSSpec", "123456");
        Page(1);
        Toggle("NE_useAirAttn");
        Page(4);
        Toggle("atmosCorrResp");
        Page(2);
        Pick("meshDensityCombo", "Low Res");
        break;
    }
    // Edits may send signals before Apply is pressed. Dropping them here leaves just those of the
    // Apply.
    emitted.clear();
    PressApply();
    QCOMPARE(emitted, expected);
    QVERIFY(messages.isEmpty());
    QVERIFY(dialog->isVisible());
    // The Z limits as the boxes show them.
    QCOMPARE(zArguments, (QList<double>{Spin("ZmaxValue")->value(), Spin("ZminValue")->value()}));
}

void TestProjectPreferencesApply::applyTwiceUnedited()
{
    Show();
    Page(1);
    Type("NE_humidityValue", "70");
    Page(0);
    Pick("MU_distanceUnitValue", "Feet");
    Page(2);
    ClickButton("GridManual");
    // Typed in feet, since the unit was picked before. 300 ft are 91.44 m, kept as 91 m, so the
    // second Apply also shows that the rounding of the first is not taken for another change.
    Type("XmaxValue", "300");
    PressApply();
    QVERIFY(emitted.contains(QStringLiteral("ClearPrediction")));
    QVERIFY(emitted.contains(QStringLiteral("UpdateProjectSettings(0,1,0)")));
    QVERIFY(emitted.contains(QStringLiteral("RenderObjects(1)")));
    emitted.clear();
    PressApply();
    // The first Apply has become the state that later edits are compared with. If one of the three
    // edits were not taken over into the project, its signal would turn up here again.
    QCOMPARE(emitted, Tail());
}

// Edits fields on six of the seven tabs, then presses one Apply on the last of them. This shows
// that an Apply button stores the whole dialog and not just the page it stands on.
void TestProjectPreferencesApply::applyStoresEveryTab()
{
    Show();
    Page(0);
    Pick("MU_weightUnitValue", "Pounds");
    Pick("MU_tempUnitValue", "Farenheit");
    Pick("MU_pressureUnitValue", "Kilopascals");
    Page(1);
    Type("NE_humidityValue", "65");
    Toggle("NE_useAirAttn");
    Toggle("EC_115v");
    Page(2);
    Toggle("coarseResolution");
    Toggle("solid");
    Toggle("wireframe_sobj");
    Toggle("cogExtendDown");
    Toggle("showAnnotations");
    Toggle("showLayerColor");
    Toggle("centerLineColor");
    Toggle("showGridScale");
    Pick("gridOpacityCombo", "0.7");
    Page(3);
    ClickButton("SPL_rangeManualBtn");
    Type("SPL_Range", "60");
    Toggle("SPL_3dBonColors");
    Page(5);
    Pick("MV_htRangeValue", "2 kHz to 20 kHz");
    Pick("MV_ifftWinSizeValue", "560 ms");
    Pick("MV_headroomMaxValue", "120");
    Page(6);
    // The blanks around the text are there on purpose: the project must hold ABCDEF without them,
    // and the next showing must show it that way.
    TypeText("lineEditRMSSpecMax", "  ABCDEF ");
    PressApply();
    QVERIFY(messages.isEmpty());

    const QelProjectSettings *s = Settings();
    QCOMPARE(s->weightUnit, QStringLiteral("Pounds"));
    QCOMPARE(s->temperatureUnit, QStringLiteral("Farenheit"));
    QCOMPARE(s->pressureUnit, QStringLiteral("Kilopascals"));
    QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, true), QStringLiteral("Pounds"));
    QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_TEMPERATURE, true), QStringLiteral("Farenheit"));
    QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_PRESSURE, true), QStringLiteral("Kilopascals"));
    // A chosen unit has three holders: the project, the unit manager used for conversions, and the
    // application settings. Checking just the project would miss a choice that the rest of the
    // program never hears of.
    QCOMPARE(QelUISettings::GetInstance()->getWeightUnit(), QStringLiteral("Pounds"));
    QCOMPARE(QelUISettings::GetInstance()->getPressureUnit(), QStringLiteral("Kilopascals"));
    // The project holds the air in degrees Celsius and millibars whatever
    // the units shown: a unit switch alone changes neither.
    QCOMPARE(s->temperature, 20.0f);
    QCOMPARE(s->pressure, 1013.25f);
    QCOMPARE(s->relativeHumidity, 65.0f);
    QVERIFY(!s->useAirAttenuation);
    QCOMPARE(s->electricalVoltage, 1);
    QCOMPARE(Grid()->resolutionType, 2);
    QCOMPARE(s->geometryRepresentation, QEL_SURFACE);
    QCOMPARE(s->objectRepresentation, QEL_WIREFRAME);
    QCOMPARE(s->cogExtentionSetting, 3);
    QVERIFY(s->showAnnotations);
    QVERIFY(!s->showLayerColour);
    QVERIFY(!s->showCentreLineColour);
    QVERIFY(Grid()->showGridScale);
    QCOMPARE(Grid()->gridOpacity, 0.7f);
    // Only the range row was switched to Manual. The maximum has a mode of its own and must stay
    // in Default with its 110.
    QVERIFY(!s->splRangeAuto);
    QVERIFY(s->splMaxValueAuto);
    QCOMPARE(s->splRange, 60.0f);
    // This field takes the value in use, whatever the mode of the row: here it is the manual 60
    // and not the 42 that the row shows in Default mode.
    QCOMPARE(s->splRangeDefault, 60.0);
    QCOMPARE(s->splMaxValueDefault, 110.0);
    QCOMPARE(s->colorPalette, 4);
    QCOMPARE(s->horizontalAxisRange, QStringLiteral("2 kHz to 20 kHz"));
    QCOMPARE(s->ifftWindowSize, QStringLiteral("560 ms"));
    QCOMPARE(s->headroomMaxSpl, QStringLiteral("120"));
    // Half of the vertical window. The window was not touched and is still 90 dB, which gives 45.
    QCOMPARE(s->windowCenterRange, 45);
    // Entry 1 belongs to the field that was typed into, while entry 0 must keep its old colour.
    // Together they show that Apply does not mix up the positions in the list.
    QCOMPARE(s->traceColours.value(1), QStringLiteral("ABCDEF"));
    QCOMPARE(s->traceColours.value(0), QStringLiteral("FF5800"));
    // The scale labels are read back in the unit shown.
    QCOMPARE(dialog->GetTemperatureScaleValues().first(), -40.0);
    // -40 is the same number in Celsius and Fahrenheit, so the first label alone could not tell
    // the units apart. This one can: 0 °C has to read as 32.
    QCOMPARE(dialog->GetTemperatureScaleValues().at(4), 32.0);

    // The next showing shows what was stored.
    dialog->close();
    Show();
    QCOMPARE(Child<QComboBox>("MU_weightUnitValue")->currentText(), QStringLiteral("Pounds"));
    QCOMPARE(Spin("NE_humidityValue")->value(), 65.0);
    QVERIFY(Child<QRadioButton>("EC_115v")->isChecked());
    QVERIFY(Child<QRadioButton>("coarseResolution")->isChecked());
    QCOMPARE(Child<QComboBox>("gridOpacityCombo")->currentText(), QStringLiteral("0.7"));
    QCOMPARE(Spin("SPL_Range")->value(), 60.0);
    QVERIFY(!dialog->IsSplRangeAuto());
    QVERIFY(Child<QRadioButton>("SPL_3dBonColors")->isChecked());
    QCOMPARE(Child<QComboBox>("MV_headroomMaxValue")->currentText(), QStringLiteral("120"));
    QCOMPARE(Child<QLineEdit>("lineEditRMSSpecMax")->text(), QStringLiteral("ABCDEF"));
}

// The altitude bounds stay in the dialog until Apply stores them with the
// distance unit they are held in.
void TestProjectPreferencesApply::altitudeBoundsStoredWithTheUnit()
{
    Show();
    Page(0);
    Pick("MU_distanceUnitValue", "Feet");
    // Picking Feet changes the dialog only. The project still has 800 together with its old unit
    // until Apply stores both; a bound in feet next to a unit of metres would be read wrongly
    // later.
    QCOMPARE(Settings()->alt800Value, 800.0);
    PressApply();
    const double f = QelUnitManager::GetUnitFactor(QStringLiteral("Meters"), QStringLiteral("Feet"), QEL_UNIT_DISTANCE);
    QCOMPARE(Settings()->distanceUnit, QStringLiteral("Feet"));
    QVERIFY(qAbs(Settings()->alt800Value - 800 * f) < 1e-9);
    QVERIFY(qAbs(Settings()->alt2200Value - 2200 * f) < 1e-9);
    dialog->close();
    Show();
    // 800 m are 2624.67 ft and 2200 m are 7217.85 ft, shown as whole numbers. The blank at the end
    // is part of the button's text and has to be matched.
    QCOMPARE(Child<QRadioButton>("NE_800mtrs")->text(), QStringLiteral("Below 2625ft "));
    QCOMPARE(Child<QRadioButton>("NE_800n2200mtrs")->text(), QStringLiteral("2625ft-7218ft"));
    // Back to metres: the bounds are metres again.
    Page(0);
    Pick("MU_distanceUnitValue", "Meters");
    PressApply();
    // The bound has been multiplied by a factor on the way to feet and by another on the way back,
    // so it is compared with a tolerance.
    QVERIFY(qAbs(Settings()->alt800Value - 800.0) < 1e-9);
    QCOMPARE(Child<QRadioButton>("NE_2200mtrs")->text(), QStringLiteral("Above 2200m"));
}

// Two round trips through another unit, each unit applied and the dialog
// shown again between them: the project still holds what was typed, to the
// bit, the dialog shows it in the units chosen, and the project file holds
// it in its named units and reads back the same.
void TestProjectPreferencesApply::unitRoundTripsLoseNothing_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("home");
    QTest::newRow("temperature via Fahrenheit") << "MU_tempUnitValue" << "Farenheit" << "Celcius";
    QTest::newRow("temperature via Kelvin") << "MU_tempUnitValue" << "Kelvin" << "Celcius";
    QTest::newRow("pressure via kilopascals") << "MU_pressureUnitValue" << "Kilopascals" << "Millibars";
    QTest::newRow("pressure via pascals") << "MU_pressureUnitValue" << "Pascals" << "Millibars";
}

void TestProjectPreferencesApply::unitRoundTripsLoseNothing()
{
    QFETCH(QString, combo);
    QFETCH(QString, other);
    // This local name hides the member that holds the temporary directory. Inside this test, home
    // means the unit the field started in.
    QFETCH(QString, home);
    Show();
    Page(1);
    Type("NE_tempValue", "22");
    // 987.65 has two decimals on purpose: a value that was stored again from a converted and
    // rounded field would be likely to lose them.
    Type("NE_pressureValue", "987.65");
    PressApply();
    QCOMPARE(Settings()->temperature, 22.0f);
    QCOMPARE(Settings()->pressure, 987.65f);
    // Two trips, because an error that depends on rounding can grow with each pass. The project is
    // checked after each single unit change, so a failure points to the step that caused it.
    for (int trip = 0; trip < 2; ++trip) {
        for (const QString &unit : {other, home}) {
            Page(0);
            Pick(combo, unit);
            PressApply();
            QVERIFY(messages.isEmpty());
            dialog->close();
            // Closing and showing again fills the fields from the project, so what follows does
            // not rest on values left over in the widgets.
            Show();
            QCOMPARE(Child<QComboBox>(combo)->currentText(), unit);
            QCOMPARE(Settings()->temperature, 22.0f);
            QCOMPARE(Settings()->pressure, 987.65f);
        }
    }
    // Shown in the units it started in, as typed.
    QCOMPARE(Spin("NE_tempValue")->value(), 22.0);
    QCOMPARE(Spin("NE_pressureValue")->value(), 987.65);

    // The other unit once more: shown converted, held as it was.
    Page(0);
    Pick(combo, other);
    PressApply();
    const bool temperature = combo == QLatin1String("MU_tempUnitValue");
    // Temperature scales have different zero points, so the value goes through ConvertTemperature;
    // a factor is enough for pressure. 22 °C should show as 71.6 in Fahrenheit and as 295.15 in
    // Kelvin.
    const double shown = temperature ? QelUnitManager::ConvertTemperature(QStringLiteral("Celcius"), other, 22.0)
                                     : 987.65 * QelUnitManager::GetUnitFactor(QStringLiteral("Millibars"), other,
                                                                              QEL_UNIT_PRESSURE);
    // Shown to the field's decimals.
    QelCustomDoubleSpinBox *field = Spin(temperature ? QStringLiteral("NE_tempValue") : QStringLiteral("NE_pressureValue"));
    // The expected number is rounded to the decimals of the field, as the field can show no more
    // than that. The project, checked next, must still hold the value that was typed.
    QCOMPARE(field->value(), QString::number(shown, 'f', field->decimals()).toDouble());
    QCOMPARE(Settings()->temperature, 22.0f);
    QCOMPARE(Settings()->pressure, 987.65f);
    // The file names that unit and holds the value in it; read back, the
    // project holds what it held.
    QByteArray bytes;
    {
        // The writer lives in a block of its own, so it is finished and gone before the bytes are
        // parsed.
        QXmlStreamWriter xml(&bytes);
        xml.writeStartDocument();
        QelProjectXMLParser::WriteRoot(*Project(), xml);
        xml.writeEndDocument();
    }
    // The file is first read as plain XML, independently of the project's own reader. A matching
    // error in writing and reading would cancel out in the second check below, but not in this
    // one.
    QDomDocument document;
    QVERIFY(document.setContent(bytes));
    const QDomElement air = document.documentElement().firstChildElement(QStringLiteral("naturalEnvironment"));
    QVERIFY(!air.isNull());
    const double filed = air.firstChildElement(temperature ? QStringLiteral("temperature") : QStringLiteral("pressure"))
                             .text()
                             .toDouble();
    // The tolerance grows with the value: for 98765 Pa it is about 0.1, for 71.6 °F about 0.00007.
    // Below 1 it stays at 0.000001, so it never shrinks to nothing.
    QVERIFY2(qAbs(filed - shown) < 1e-6 * qMax(1.0, qAbs(shown)), qPrintable(QString::number(filed, 'g', 17)));
    // The same project is read back into, so both values are overwritten first. Without this the
    // checks would pass even if the reader skipped them.
    Settings()->temperature = 0.0f;
    Settings()->pressure = 0.0f;
    QelProjectXMLParser reader;
    QVERIFY(reader.ReadXMLBytes(*Project(), bytes));
    QCOMPARE(Settings()->temperature, 22.0f);
    QCOMPARE(Settings()->pressure, 987.65f);
}

// Manual axis limits through two applied round trips of the distance unit:
// the project's limits (metres) and the altitude bands come back as they
// were. The weight unit converts no field of the dialog.
void TestProjectPreferencesApply::distanceRoundTripsKeepTheLimits_data()
{
    QTest::addColumn<QString>("other");
    QTest::newRow("feet") << "Feet";
    QTest::newRow("inches") << "Inches";
    QTest::newRow("centimetres") << "Centimeters";
    QTest::newRow("millimetres") << "Millimeters";
}

void TestProjectPreferencesApply::distanceRoundTripsKeepTheLimits()
{
    QFETCH(QString, other);
    Show();
    Page(2);
    ClickButton("GridManual");
    // Limits are kept to two significant digits.
    const QList<double> typed = {-12, 81, -4.5, 47, -3.2, 33};
    // The six numbers have at most two significant digits, so Apply stores them as typed: -12 and
    // 81 become a minimum of -12 and a length of 93.
    for (int i = 0; i < 6; ++i)
        Type(kApplyLimitNames[i], QString::number(typed[i]));
    PressApply();
    QVERIFY(messages.isEmpty());
    // A copy of the record and not a pointer to it, so the later Apply calls cannot change what
    // the result is compared with.
    const QelGridLimits applied = *Grid();
    QCOMPARE(applied.xMin, -12.0);
    QCOMPARE(applied.yMin, -4.5);
    for (int trip = 0; trip < 2; ++trip) {
        // Each unit is applied and then shown afresh, so the limits travel from the project to the
        // fields and back four times. -12 m, about -39.37 ft, has to come back as -12 and not as a
        // neighbouring value.
        for (const QString &unit : {other, QStringLiteral("Meters")}) {
            Page(0);
            Pick("MU_distanceUnitValue", unit);
            PressApply();
            QVERIFY(messages.isEmpty());
            dialog->close();
            Show();
        }
    }
    QCOMPARE(Grid()->xMin, applied.xMin);
    QCOMPARE(Grid()->xLength, applied.xLength);
    QCOMPARE(Grid()->yMin, applied.yMin);
    QCOMPARE(Grid()->yLength, applied.yLength);
    QCOMPARE(Grid()->zMin, applied.zMin);
    QCOMPARE(Grid()->zLength, applied.zLength);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(Spin(kApplyLimitNames[i])->value(), typed[i]);
    // The bounds are kept in the project's distance unit and converted with it, unlike the limits,
    // which stay in metres. Last digits may differ after the conversions, hence the tolerance.
    QVERIFY2(qAbs(Settings()->alt800Value - 800.0) < 1e-9, qPrintable(QString::number(Settings()->alt800Value, 'g', 17)));
    QVERIFY2(qAbs(Settings()->alt2200Value - 2200.0) < 1e-9, qPrintable(QString::number(Settings()->alt2200Value, 'g', 17)));
}

// ---- The axis limits: refused before anything is stored.

void TestProjectPreferencesApply::limits_data()
{
    // Typed holds minimum and maximum per axis in the row's unit; stored holds minimum and length
    // per axis in metres. A row has either a message or a stored list, and the test takes its
    // branch from whether the message is empty.
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QList<double>>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<double>>("stored");
    const QList<double> none;
    // Both ends are rounded to two significant digits before the width is taken: 10.4 becomes 10,
    // and 10 to 10 leaves a width of 0.
    QTest::newRow("width 10 to 10.4 rounds to nothing")
        << "Meters" << QList<double>{10, 10.4, -50, 50, -20, 80} << "Width exceeds the minimum limit of 0.5 m" << none;
    // The smallest permitted size is itself accepted. The y range of -50 to 50 is stored as -50
    // and a length of 100, the z range of -20 to 80 as -20 and 100.
    QTest::newRow("width of exactly 0.5") << "Meters" << QList<double>{0, 0.5, -50, 50, -20, 80} << QString()
                                          << QList<double>{0, 0.5, -50, 100, -20, 100};
    // 1040 is above the limit as typed but rounds to 1000, which is exactly the greatest size
    // permitted. The check therefore has to come after the rounding.
    QTest::newRow("1040 rounds to a width of 1000")
        << "Meters" << QList<double>{0, 1040, -50, 50, -20, 80} << QString()
        << QList<double>{0, 1000, -50, 100, -20, 100};
    // 1100 already has two significant digits and stays above 1000, so rounding cannot bring it
    // back into range.
    QTest::newRow("width 1100") << "Meters" << QList<double>{0, 1100, -50, 50, -20, 80}
                                << "Width exceeds the maximum limit of 1 km" << none;
    QTest::newRow("x min above x max") << "Meters" << QList<double>{30, 20, -50, 50, -20, 80}
                                       << "Minimum x value is greater than maximum x value" << none;
    QTest::newRow("y min above y max") << "Meters" << QList<double>{-20, 80, 10, 5, -20, 80}
                                       << "Minimum y value is greater than maximum y value" << none;
    QTest::newRow("z min above z max") << "Meters" << QList<double>{-20, 80, -50, 50, 10, 5}
                                       << "Minimum z value is greater than maximum z value" << none;
    QTest::newRow("depth 0.3") << "Meters" << QList<double>{-20, 80, 0, 0.3, -20, 80}
                               << "Depth exceeds the minimum limit of 0.5 m" << none;
    QTest::newRow("height 0.2") << "Meters" << QList<double>{-20, 80, -50, 50, 0, 0.2}
                                << "Height exceeds the minimum limit of 0.5 m" << none;
    QTest::newRow("depth 1100") << "Meters" << QList<double>{-20, 80, 0, 1100, -20, 80}
                                << "Depth exceeds the maximum limit of 1 km" << none;
    QTest::newRow("height 1100") << "Meters" << QList<double>{-20, 80, -50, 50, 0, 1100}
                                 << "Height exceeds the maximum limit of 1 km" << none;
    // Every minimum size is checked before any maximum size.
    QTest::newRow("low height before wide width") << "Meters" << QList<double>{0, 1100, -50, 50, 0, 0.2}
                                                  << "Height exceeds the minimum limit of 0.5 m" << none;
    // 123 becomes 120, and with a minimum of -20 the stored length is 140.
    QTest::newRow("123 m kept as 120 m") << "Meters" << QList<double>{-20, 123, -50, 50, -20, 80} << QString()
                                         << QList<double>{-20, 140, -50, 100, -20, 100};
    // 1 ft is 0.3048 m, rounded to 0.3 m, which is below the smallest width. The message states
    // the limit in metres even though feet are shown.
    QTest::newRow("1 ft is 0.3 m") << "Feet" << QList<double>{0, 1, -100, 100, -50, 200}
                                   << "Width exceeds the minimum limit of 0.5 m" << none;
    // The rounding is done in metres: 2 ft are 0.6096 m, kept as 0.61. -50 ft and 200 ft become
    // -15 and 61, a length of 76; -100 ft and 100 ft become -30 and 30, a length of 60.
    QTest::newRow("2 ft are 0.61 m") << "Feet" << QList<double>{0, 2, -100, 100, -50, 200} << QString()
                                     << QList<double>{0, 0.61, -30, 60, -15, 76};
}

void TestProjectPreferencesApply::limits()
{
    QFETCH(QString, unit);
    QFETCH(QList<double>, typed);
    QFETCH(QString, message);
    QFETCH(QList<double>, stored);
    Show();
    // Copies of what a refused Apply must leave alone: the limits record here, then the project's
    // unit, the application's unit and the limiter's six numbers.
    const QelGridLimits gridBefore = *Grid();
    const QString unitBefore = Settings()->distanceUnit;
    const QString applicationUnitBefore = QelUISettings::GetInstance()->getDistanceUnit();
    double limiterBefore[6];
    QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(limiterBefore);
    // The unit is picked before the limits are typed, because picking another unit converts the
    // numbers in the fields. Picked afterwards, it would change what was typed.
    if (unit != QLatin1String("Meters")) {
        Page(0);
        Pick("MU_distanceUnitValue", unit);
    }
    Page(2);
    ClickButton("GridManual");
    for (int i = 0; i < 6; ++i)
        Type(kApplyLimitNames[i], QString::number(typed[i]));
    // The fields are not checked against each other while typing: a minimum of 30 above a maximum
    // of 20 has to stay in place until OK is pressed. This loop shows that the refusal below is
    // about exactly the numbers of the row.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(Spin(kApplyLimitNames[i])->value(), typed[i]);
    emitted.clear();
    // OK: it closes only when the limits were applied.
    PressOk();
    // For a refused row the dialog must show one error, stay open on the same tab and send no
    // signal. A unit picked in the same session must not be stored either, as it belongs to the
    // same Apply.
    if (!message.isEmpty()) {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().kind, QEL_MESSAGE_ERROR);
        QCOMPARE(messages.first().title, QStringLiteral("ERROR"));
        QCOMPARE(messages.first().text, message);
        QVERIFY(dialog->isVisible());
        QCOMPARE(Tabs()->currentIndex(), 2);
        QVERIFY(emitted.isEmpty());
        // Nothing stored: the project's records, the limiter, the settings.
        QCOMPARE(Grid()->autoGrid, gridBefore.autoGrid);
        QCOMPARE(Grid()->xMin, gridBefore.xMin);
        QCOMPARE(Grid()->xLength, gridBefore.xLength);
        QCOMPARE(Grid()->yLength, gridBefore.yLength);
        QCOMPARE(Grid()->zLength, gridBefore.zLength);
        QCOMPARE(Settings()->distanceUnit, unitBefore);
        QCOMPARE(QelUISettings::GetInstance()->getDistanceUnit(), applicationUnitBefore);
        double limiterAfter[6];
        QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(limiterAfter);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(limiterAfter[i], limiterBefore[i]);
        // The typed values stay for the user to mend.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(Spin(kApplyLimitNames[i])->value(), typed[i]);
        return;
    }
    QVERIFY(messages.isEmpty());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(Grid()->autoGrid, 1);
    // The same order as the row's stored list, minimum and length in turn, so that one loop can
    // compare them and name the index that is off.
    const QList<double> record = {Grid()->xMin, Grid()->xLength, Grid()->yMin,
                                  Grid()->yLength, Grid()->zMin, Grid()->zLength};
    for (int i = 0; i < 6; ++i)
        QVERIFY2(qAbs(record[i] - stored[i]) < 1e-9,
                 qPrintable(QStringLiteral("%1: %2, not %3").arg(i).arg(record[i]).arg(stored[i])));
    QCOMPARE(Settings()->distanceUnit, unit);
    QCOMPARE(QelUISettings::GetInstance()->getDistanceUnit(), unit);
    QVERIFY(emitted.contains(QStringLiteral("RenderObjects(1)")));
    // The next showing shows the rounded limits.
    Show();
    const double shown = QelUnitManager::GetUnitFactor(QStringLiteral("Meters"), unit, QEL_UNIT_DISTANCE);
    // The project keeps a length, so the maximum is the minimum plus that length, turned into the
    // shown unit. For the 2 ft row, 0.61 m are about 2.001 ft, which is why the comparison allows
    // 0.01.
    QVERIFY(qAbs(Spin("XmaxValue")->value() - (stored[0] + stored[1]) * shown) < 0.01);
}

void TestProjectPreferencesApply::objectsOutsideNewLimits()
{
    QVERIFY(Project()->CreateDefaultLayer() == 0);
    // The cuboid stands at x = 30, inside the default x range of -20 to 80. The check two lines
    // below makes sure the limits accept it before the dialog is opened.
    QelObject *object = AddDrawn(Project(), QEL_CUBOID, 30, 0, 1, Project()->GetCurrentLayerName().toStdString());
    QVERIFY(object && object->GetActor());
    QVERIFY(!Project()->IsObjFallsBeyondGridLimit());
    Show();
    Page(2);
    ClickButton("GridManual");
    // An upper x limit of 20 leaves the object at 30 outside. The limits themselves are valid,
    // with a width of 40 m, so the refusal can come only from the object.
    Type("XmaxValue", "20");
    emitted.clear();
    PressOk();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().kind, QEL_MESSAGE_WARNING);
    QCOMPARE(messages.first().title, QStringLiteral("WARNING"));
    QCOMPARE(messages.first().text,
             QStringLiteral("Updated axis limits cannot be applied because,\nthere are some object(s) in visible or "
                            "hidden layer\nwhich are falling outside the axis limit"));
    QVERIFY(dialog->isVisible());
    QVERIFY(emitted.isEmpty());
    double limiter[6];
    QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(limiter);
    // Index 1 is the x maximum, as the limiter lists minimum and maximum per axis. It must hold 80
    // again and not the 20 that was tried.
    QCOMPARE(limiter[1], 80.0);
    // Here the field goes back to the old limit as well. That differs from limits that are wrong
    // in themselves, where the typed numbers stay in the fields.
    QCOMPARE(Spin("XmaxValue")->value(), 80.0);
    QCOMPARE(Grid()->xLength, 100.0);
    QCOMPARE(Grid()->autoGrid, 0);
    QVERIFY(QelUISettings::GetInstance()->getDistanceUnit() != QStringLiteral("Feet"));
}

void TestProjectPreferencesApply::revertAfterRejectedApply()
{
    Show();
    Page(2);
    ClickButton("GridManual");
    // The x limits are made invalid on one tab and a valid humidity is typed on another. One bad
    // entry must hold back the complete Apply, so the humidity may not reach the project either.
    Type("XminValue", "30");
    Type("XmaxValue", "20");
    Page(1);
    Type("NE_humidityValue", "80");
    PressApply();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(Settings()->relativeHumidity, 50.0f);
    // Revert is pressed on the humidity's tab, and the checks below look at the limits on another
    // tab too: it refills the whole dialog from the project. The mode goes back to Default, in
    // which the limit fields are disabled.
    PressRevert();
    QVERIFY(dialog->isVisible());
    QCOMPARE(Tabs()->currentIndex(), 1);
    QCOMPARE(Spin("NE_humidityValue")->value(), 50.0);
    QCOMPARE(Spin("XminValue")->value(), -20.0);
    QCOMPARE(Spin("XmaxValue")->value(), 80.0);
    QVERIFY(dialog->IsDefaultAxisLimits());
    QVERIFY(!Spin("XmaxValue")->isEnabled());
}

void TestProjectPreferencesApply::fillApplyFill_data()
{
    QTest::addColumn<QString>("unit");
    for (const char *unit : {"Meters", "Centimeters", "Millimeters", "Feet", "Inches"})
        QTest::newRow(unit) << QString::fromLatin1(unit);
}

// A project kept in each distance unit: shown, applied and shown again, it
// keeps its limits (already at two significant digits) and altitude bounds.
void TestProjectPreferencesApply::fillApplyFill()
{
    QFETCH(QString, unit);
    const double f = QelUnitManager::GetUnitFactor(QStringLiteral("Meters"), unit, QEL_UNIT_DISTANCE);
    Settings()->distanceUnit = unit;
    Settings()->alt800Value = 800 * f;
    Settings()->alt2200Value = 2200 * f;
    // The project's unit and the unit manager's current one are set to the same unit before the
    // dialog is shown, as they would be for an open project. The altitude bounds above were
    // converted to that unit too.
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
    const QList<double> limits = {-12, 45, -30, 30, -5.5, 25};
    ManualLimits(limits);
    // The second round starts from what the first one stored, so a value that is changed by being
    // shown and applied would be caught there, even if the first showing looked right.
    for (int round = 0; round < 2; ++round) {
        Show();
        // The limits are given in metres and shown in the row's unit, so the tolerance follows the
        // factor: 0.01 for metres, 10 for millimetres, about 0.03 for feet.
        for (int i = 0; i < 6; ++i)
            QVERIFY2(qAbs(Spin(kApplyLimitNames[i])->value() - limits[i] * f) < 0.01 * std::max(1.0, f),
                     qPrintable(kApplyLimitNames[i]));
        QVERIFY(!dialog->IsDefaultAxisLimits());
        QCOMPARE(dialog->GetAltitudeLowerBound(), 800 * f);
        PressOk();
        QVERIFY(!dialog->isVisible());
        QVERIFY(messages.isEmpty());
        // The same limits: nothing to draw again.
        QVERIFY(!emitted.contains(QStringLiteral("RenderObjects(1)")));
        QCOMPARE(Settings()->distanceUnit, unit);
        QCOMPARE(Settings()->alt800Value, 800 * f);
        QCOMPARE(Settings()->alt2200Value, 2200 * f);
        QCOMPARE(Grid()->xMin, -12.0);
        // The range of -12 to 45 gives a length of 57; for z, -5.5 to 25 gives 30.5.
        QCOMPARE(Grid()->xLength, 57.0);
        QCOMPARE(Grid()->zMin, -5.5);
        QCOMPARE(Grid()->zLength, 30.5);
    }
}

// Two open projects in different units, the dialog shown for each in turn:
// neither project's bounds nor limits move, and each showing shows its own.
void TestProjectPreferencesApply::twoProjectsInTurn()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    // The manager counts its projects from 1, so slot 0 stays empty and the same number can be
    // used for SetActiveProject and for this array. The first project is taken here, before a
    // second one becomes active.
    QelProject *projects[3] = {nullptr, Project(), nullptr};
    QCOMPARE(manager->CreateProject(QString()), int(QelProjectManager::PROJECT_CREATED));
    QVERIFY(manager->SetActiveProject(2));
    projects[2] = Project();
    QVERIFY(projects[1] != projects[2]);
    const double f = QelUnitManager::GetUnitFactor(QStringLiteral("Meters"), QStringLiteral("Feet"), QEL_UNIT_DISTANCE);
    // init gave mode 0 to the first project only. The second gets its own mode, unit, bounds in
    // feet and Manual limits before the first is made active again.
    Settings()->applicationMode = 0;
    Settings()->distanceUnit = QStringLiteral("Feet");
    Settings()->alt800Value = 800 * f;
    Settings()->alt2200Value = 2200 * f;
    ManualLimits({-10, 40, -10, 40, 0, 30});
    QVERIFY(manager->SetActiveProject(1));
    // Whole copies of both projects' settings and limits, compared at the very end. They are taken
    // after the preparation, so any difference comes from the four showings.
    const QelProjectSettings first = *projects[1]->projectSettings;
    const QelProjectSettings second = *projects[2]->projectSettings;
    const QelGridLimits firstGrid = *projects[1]->gridLimits;
    const QelGridLimits secondGrid = *projects[2]->gridLimits;
    for (int active : {1, 2, 1, 2}) {
        QVERIFY(manager->SetActiveProject(active));
        // The limiter is shared by the open projects. It has to be given the limits of the active
        // project before each showing, or it would still hold those of the other one.
        Project()->UpdateUserDefinedLimits();
        Show();
        const bool feet = active == 2;
        QCOMPARE(Child<QRadioButton>("NE_800mtrs")->text(),
                 feet ? QStringLiteral("Below 2625ft ") : QStringLiteral("Below 800m "));
        // The second project's maximum of 40 m shows as about 131.23 ft, the first project's as 80
        // m. Fields left over from the previous showing would fail here.
        QVERIFY(qAbs(Spin("XmaxValue")->value() - (feet ? 40 * f : 80.0)) < 0.01);
        // Cancel, and OK with nothing edited.
        if (active == 1)
            ClickButton("MU_cancel");
        else
            PressOk();
        QVERIFY(!dialog->isVisible());
        // The current unit of the application follows the project the dialog was last shown for,
        // whether it was left by Cancel or by OK.
        QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, true),
                 feet ? QStringLiteral("Feet") : QStringLiteral("Meters"));
    }
    for (int number : {1, 2}) {
        const QelProjectSettings &was = number == 1 ? first : second;
        const QelGridLimits &wasGrid = number == 1 ? firstGrid : secondGrid;
        const QelProject *project = projects[number];
        QCOMPARE(project->projectSettings->alt800Value, was.alt800Value);
        QCOMPARE(project->projectSettings->alt2200Value, was.alt2200Value);
        QCOMPARE(project->projectSettings->distanceUnit, was.distanceUnit);
        QCOMPARE(project->gridLimits->xMin, wasGrid.xMin);
        QCOMPARE(project->gridLimits->xLength, wasGrid.xLength);
        QCOMPARE(project->gridLimits->autoGrid, wasGrid.autoGrid);
    }
}

void TestProjectPreferencesApply::applyWithoutProject()
{
    Show();
    // The manager and its projects go away while the dialog is open. From here on the test must
    // not use Project(), Settings() or Grid().
    QelProjectManager::DeleteInstance();
    emitted.clear();
    const double decimation = QelUISettings::GetInstance()->decimationValue;
    // Called directly to get at the return value: with no project it reports true, yet sends no
    // signal, shows no message and leaves the application's decimation value as it was.
    QVERIFY(dialog->DoUpdateSettings());
    QVERIFY(emitted.isEmpty());
    QVERIFY(messages.isEmpty());
    QCOMPARE(QelUISettings::GetInstance()->decimationValue, decimation);
    // Revert has nothing to fill from and changes nothing.
    const double shown = Spin("NE_humidityValue")->value();
    // The number is read before and after, as there is no project left to compare with. The same
    // field keeping its value shows that Revert left it alone.
    PressRevert();
    QCOMPARE(Spin("NE_humidityValue")->value(), shown);
}

void TestProjectPreferencesApply::cancelDiscardsEdits()
{
    Show();
    Page(3);
    // Mode and value are both changed, so that Cancel has to bring back both: 110 and Default at
    // the next showing, without the project ever having held 150.
    ClickButton("SPL_MaxManualBtn");
    Type("SPL_MaxValue", "150");
    Page(5);
    Pick("MV_vtRangeValue", "20 dB");
    ClickButton("MV_cancel");
    QVERIFY(!dialog->isVisible());
    // Cancel also returns to the first tab, so the next showing does not open on the page that was
    // left.
    QCOMPARE(Tabs()->currentIndex(), 0);
    QCOMPARE(Settings()->splMaxValue, 110.0f);
    Show();
    QCOMPARE(Spin("SPL_MaxValue")->value(), 110.0);
    QVERIFY(dialog->IsSplMaxAuto());
    QCOMPARE(Child<QComboBox>("MV_vtRangeValue")->currentText(), QStringLiteral("90 dB"));
}

// ---- The SPL tab.

void TestProjectPreferencesApply::splRows_data()
{
    QTest::addColumn<QString>("autoButton");
    QTest::addColumn<QString>("manualButton");
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("defaultValue");
    QTest::addColumn<QString>("manualValue");
    QTest::newRow("SPL maximum") << "SPL_MaxAutoBtn" << "SPL_MaxManualBtn" << "SPL_MaxValue" << 110.0 << "150";
    QTest::newRow("SPL range") << "SPL_rangeAutoBtn" << "SPL_rangeManualBtn" << "SPL_Range" << 42.0 << "60";
    QTest::newRow("attenuation range") << "attenuationAutoBtn" << "attenuationManualBtn" << "attenuationRange" << 42.0
                                       << "30";
}

// Manual with a value, then Default: the default shows, Default is marked
// and the row stays in Default mode.
void TestProjectPreferencesApply::splRows()
{
    QFETCH(QString, autoButton);
    QFETCH(QString, manualButton);
    QFETCH(QString, box);
    QFETCH(double, defaultValue);
    QFETCH(QString, manualValue);
    // On the SPL scale the attenuation row is disabled and its buttons would not react. The scale
    // is read when the dialog is shown, so it has to be set before that; 1 means attenuation.
    if (box == QLatin1String("attenuationRange"))
        Settings()->splOrAttenuation = 1;
    Show();
    Page(3);
    // Each row has its own mode query in the dialog, and the box name picks the right one. The
    // lambda asks anew at each call, so it can be used before and after each click.
    const auto isAuto = [this, &box]() {
        return box == QLatin1String("SPL_MaxValue") ? dialog->IsSplMaxAuto()
               : box == QLatin1String("SPL_Range")  ? dialog->IsSplRangeAuto()
                                                    : dialog->IsAttenuationRangeAuto();
    };
    QVERIFY(isAuto());
    QCOMPARE(Spin(box)->value(), defaultValue);
    ClickButton(manualButton);
    QVERIFY(!isAuto());
    // The button of the active mode is marked by a blue in its style sheet, the other by a grey.
    // Both are checked each time, since a marked pair or an unmarked pair would be just as
    // misleading.
    QVERIFY(Child<QPushButton>(manualButton)->styleSheet().contains(QLatin1String("#5a85d6")));
    QVERIFY(Child<QPushButton>(autoButton)->styleSheet().contains(QLatin1String("#6a6a6a")));
    Type(box, manualValue);
    QCOMPARE(Spin(box)->value(), manualValue.toDouble());
    ClickButton(autoButton);
    QVERIFY(isAuto());
    QCOMPARE(Spin(box)->value(), defaultValue);
    QVERIFY(Child<QPushButton>(autoButton)->styleSheet().contains(QLatin1String("#5a85d6")));
    QVERIFY(Child<QPushButton>(manualButton)->styleSheet().contains(QLatin1String("#6a6a6a")));
    // Unlike the axis limits, the field stays enabled in Default mode. Typing a new value there is
    // a way into Manual mode, which splCommittedEntries checks.
    QVERIFY(Spin(box)->isEnabled());
}

void TestProjectPreferencesApply::splCommittedEntries_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<double>("shown");
    // Typing the number already shown is not an edit, so the row stays in Default. The next row
    // types 120 in place of 110 and has to end in Manual.
    QTest::newRow("the value it shows") << "SPL_MaxValue" << int(Qt::Key_Tab) << "110" << false << 110.0;
    QTest::newRow("another value") << "SPL_MaxValue" << int(Qt::Key_Tab) << "120" << true << 120.0;
    // The Up key acts at once, without typed text: one step of 3 takes the range from 42 to 45 and
    // switches it to Manual.
    QTest::newRow("arrow step") << "SPL_Range" << int(Qt::Key_Up) << QString() << true << 45.0;
}

void TestProjectPreferencesApply::splCommittedEntries()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(bool, manual);
    QFETCH(double, shown);
    Show();
    Page(3);
    QelCustomDoubleSpinBox *spin = Spin(box);
    spin->setFocus();
    if (!typed.isEmpty()) {
        spin->selectAll();
        QTest::keyClicks(spin, typed);
    }
    // Tab reads the typed text and leaves the field; the Up key changes the value directly. In
    // both cases the value and the mode are settled before Return is pressed.
    QTest::keyClick(spin, Qt::Key(key));
    QCOMPARE(spin->value(), shown);
    const bool isAuto = box == QLatin1String("SPL_MaxValue") ? dialog->IsSplMaxAuto() : dialog->IsSplRangeAuto();
    QCOMPARE(isAuto, !manual);
    // Return applies and closes: the project holds what was committed.
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    if (box == QLatin1String("SPL_MaxValue")) {
        QCOMPARE(Settings()->splMaxValueAuto, !manual);
        QCOMPARE(Settings()->splMaxValue, float(shown));
        // The value in use is stored in this field in either mode, so it follows a manual 120 just
        // as it follows the default 110.
        QCOMPARE(Settings()->splMaxValueDefault, shown);
    } else {
        QCOMPARE(Settings()->splRangeAuto, !manual);
        QCOMPARE(Settings()->splRangeDefault, shown);
    }
}

void TestProjectPreferencesApply::splOutOfRange()
{
    Show();
    Page(3);
    QVERIFY(dialog->IsSplMaxAuto());
    Type("SPL_MaxValue", "200");
    QCOMPARE(messages.size(), 1);
    // 200 is above the largest value the field takes, so it ends at 180 after a single message.
    // The corrected value differs from the default of 110, and the row therefore counts as Manual.
    QCOMPARE(Spin("SPL_MaxValue")->value(), 180.0);
    QVERIFY(!dialog->IsSplMaxAuto());
}

void TestProjectPreferencesApply::scaleChoice()
{
    const QStringList splWidgets = {"SPL_MaxAutoBtn", "SPL_MaxManualBtn", "SPL_rangeAutoBtn",
                                    "SPL_rangeManualBtn", "SPL_MaxValue", "SPL_Range"};
    const QStringList attenuationWidgets = {"attenuationAutoBtn", "attenuationManualBtn", "attenuationRange"};
    // Returns whether each named widget has the given state, stopping at the first that does not.
    // A group that is half enabled fails for either value of the flag.
    const auto enabled = [this](const QStringList &names, bool on) {
        for (const QString &name : names) {
            if (Child<QWidget>(name)->isEnabled() != on)
                return false;
        }
        return true;
    };
    Show();
    Page(3);
    QVERIFY(enabled(splWidgets, true));
    QVERIFY(enabled(attenuationWidgets, false));
    ClickButton("SPL_MaxManualBtn");
    // A manual 150 is entered before the scale is switched, so that the checks below can tell a
    // row that is merely disabled from one that was put back to its default.
    Type("SPL_MaxValue", "150");
    Toggle("attenuationSelect");
    QVERIFY(!Child<QRadioButton>("splSelect")->isChecked());
    QVERIFY(enabled(splWidgets, false));
    QVERIFY(enabled(attenuationWidgets, true));
    // Values and modes stay.
    QCOMPARE(Spin("SPL_MaxValue")->value(), 150.0);
    QVERIFY(!dialog->IsSplMaxAuto());
    // The checked button again: the same states.
    Toggle("attenuationSelect");
    QVERIFY(Child<QRadioButton>("attenuationSelect")->isChecked());
    QVERIFY(enabled(splWidgets, false));
    Toggle("splSelect");
    QVERIFY(enabled(splWidgets, true));
    QVERIFY(enabled(attenuationWidgets, false));
    QCOMPARE(Spin("SPL_MaxValue")->value(), 150.0);
    // Without a project only the radio buttons change.
    QelProjectManager::DeleteInstance();
    // The project is gone at this point. The click still moves the selection, but the rows stay as
    // they were for the SPL scale, which is why the two checks below expect the reverse of the
    // earlier click.
    Toggle("attenuationSelect");
    QVERIFY(Child<QRadioButton>("attenuationSelect")->isChecked());
    QVERIFY(enabled(splWidgets, true));
    QVERIFY(enabled(attenuationWidgets, false));
}

// A new project keeps 12 dB with the attenuation row in Default mode: the
// box shows 42 and Apply on the attenuation scale stores 42; the SPL values
// used stay.
void TestProjectPreferencesApply::attenuationDefaultStoresDefault()
{
    Settings()->splOrAttenuation = 1;
    // 30 is neither the 42 of the default nor the 12 of the attenuation range, so a value wrongly
    // written here by Apply could not go unnoticed.
    Settings()->splRangeDefault = 30.0;
    QCOMPARE(Settings()->attenuationRange, 12.0f);
    Show();
    Page(3);
    QCOMPARE(Spin("attenuationRange")->value(), 42.0);
    QVERIFY(Child<QRadioButton>("attenuationSelect")->isChecked());
    PressApply();
    QCOMPARE(Settings()->attenuationRange, 42.0f);
    QCOMPARE(Settings()->splRangeDefault, 30.0);
}

// ---- The Measurement tab.

void TestProjectPreferencesApply::resolutionList_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("items");
    // Larger windows get coarser steps. Two windows often share a list, and a few steps occur in
    // several lists, so the complete list is compared and not just its first entry.
    const QStringList coarse = {"30 dB", "20 dB", "15 dB", "12 dB", "10 dB"};
    const QStringList medium = {"15 dB", "12 dB", "10 dB", "6 dB"};
    const QStringList fine = {"10 dB", "6 dB", "3 dB"};
    const QStringList finest = {"3 dB", "1 dB"};
    QTest::newRow("60 dB") << "60 dB" << coarse;
    QTest::newRow("45 dB") << "45 dB" << medium;
    QTest::newRow("30 dB") << "30 dB" << medium;
    QTest::newRow("20 dB") << "20 dB" << fine;
    QTest::newRow("15 dB") << "15 dB" << fine;
    QTest::newRow("10 dB") << "10 dB" << finest;
    QTest::newRow("6 dB") << "6 dB" << finest;
}

void TestProjectPreferencesApply::resolutionList()
{
    QFETCH(QString, window);
    QFETCH(QStringList, items);
    Show();
    Page(5);
    Pick("MV_vtRangeValue", window);
    auto *resolution = Child<QComboBox>("MV_vtResValue");
    QStringList shown;
    for (int i = 0; i < resolution->count(); ++i)
        shown << resolution->itemText(i);
    QCOMPARE(shown, items);
    // A new window selects the first and coarsest entry of its list.
    QCOMPARE(resolution->currentText(), items.first());
    // Apply stores the texts themselves, and the half window.
    PressApply();
    QCOMPARE(Settings()->verticalAxisRange, window);
    QCOMPARE(Settings()->verticalAxisResolution, items.first());
    // The number in front of the blank is halved as an integer, so odd windows round down: 45 dB
    // gives 22 and 15 dB gives 7.
    QCOMPARE(Settings()->windowCenterRange, window.split(QLatin1Char(' ')).first().toInt() / 2);
}

void TestProjectPreferencesApply::resolutionChoiceDoesNotSurvive()
{
    Show();
    Page(5);
    Pick("MV_vtRangeValue", "45 dB");
    // 6 dB is in the list of both 45 dB and 30 dB. It is still not kept when the window changes;
    // the selection returns to the first entry, 15 dB.
    Pick("MV_vtResValue", "6 dB");
    Pick("MV_vtRangeValue", "30 dB");
    QCOMPARE(Child<QComboBox>("MV_vtResValue")->currentText(), QStringLiteral("15 dB"));
    // Highlighting without choosing changes nothing but a drag.
    auto *combo = Child<QComboBox>("MV_htRangeValue");
    QTest::mouseClick(combo, Qt::LeftButton);
    QTRY_VERIFY(combo->view()->isVisible());
    // Down only moves the highlight, and Escape closes the list without choosing, so the combo box
    // keeps its entry.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentText(), QStringLiteral("Full Range"));
}

void TestProjectPreferencesApply::clearMVSettings_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("centring");
    QTest::newRow("45 dB showing") << "45 dB" << false;
    QTest::newRow("90 dB showing") << "90 dB" << true;
}

void TestProjectPreferencesApply::clearMVSettings()
{
    QFETCH(QString, window);
    QFETCH(bool, centring);
    Settings()->enableWindowCentering = centring;
    Show();
    Page(5);
    // The second row picks the 90 dB that is already shown, so the clearing is tried both with and
    // without a change of the window and its list of resolutions.
    Pick("MV_vtRangeValue", window);
    Pick("MV_htRangeValue", "200 Hz to 4 kHz");
    Pick("MV_ifftWinSizeValue", "1120 ms");
    Pick("MV_headroomMaxValue", "80");
    // A copy of the project's settings as they are before the call. The edits were never applied,
    // and clearing must not write to the project either.
    const QelProjectSettings before = *Settings();
    dialog->ClearMVSettings();
    QCOMPARE(Child<QComboBox>("MV_vtRangeValue")->currentText(), QStringLiteral("90 dB"));
    QCOMPARE(Child<QComboBox>("MV_vtResValue")->count(), 5);
    QCOMPARE(Child<QComboBox>("MV_vtResValue")->currentText(), QStringLiteral("10 dB"));
    QCOMPARE(Child<QComboBox>("MV_htRangeValue")->currentText(), QStringLiteral("Full Range"));
    QCOMPARE(Child<QComboBox>("MV_ifftWinSizeValue")->currentText(), QStringLiteral("140 ms"));
    QCOMPARE(Child<QComboBox>("MV_headroomMaxValue")->currentText(), QStringLiteral("Auto"));
    // Centring is the one setting on this page that clearing passes over, so the box must still
    // show what the project was given, in both rows.
    QCOMPARE(Child<QCheckBox>("enableWindowCentering")->isChecked(), centring);
    QCOMPARE(Settings()->verticalAxisRange, before.verticalAxisRange);
    QCOMPARE(Settings()->headroomMaxSpl, before.headroomMaxSpl);
}

// ---- The Development tab.

void TestProjectPreferencesApply::ditherList()
{
    // The list is read before the dialog is shown, in the state in which the constructor left it.
    // At that point 8.0% is selected; the first showing replaces it with the project's amount.
    auto *dither = Child<QComboBox>("ditherValue");
    // 0% and thirty steps of a half per cent up to 15.0%. Zero is written without a decimal while
    // the others have one, a form the lookup of a stored amount has to match.
    QCOMPARE(dither->count(), 31);
    QCOMPARE(dither->itemText(0), QStringLiteral("0%"));
    for (int i = 1; i <= 30; ++i)
        QCOMPARE(dither->itemText(i), QString::number(i * 0.5, 'f', 1) + QLatin1Char('%'));
    QCOMPARE(dither->itemText(2), QStringLiteral("1.0%"));
    QCOMPARE(dither->itemText(30), QStringLiteral("15.0%"));
    QCOMPARE(dither->currentText(), QStringLiteral("8.0%"));
    // A new project's amount is "0".
    Show();
    QCOMPARE(dither->currentText(), QStringLiteral("0%"));
}

void TestProjectPreferencesApply::ditherStoredNotListed()
{
    // The project stores the amount without the per cent sign, and the list shows it with one.
    Settings()->ditherPercent = QStringLiteral("2.5");
    Show();
    QCOMPARE(Child<QComboBox>("ditherValue")->currentText(), QStringLiteral("2.5%"));
    dialog->close();
    Settings()->ditherPercent = QStringLiteral("7.3");
    Show();
    // 7.3 has no entry in the list, so the selection from the previous showing stays at 2.5%.
    QCOMPARE(Child<QComboBox>("ditherValue")->currentText(), QStringLiteral("2.5%"));
    PressApply();
    // Apply stores what the list shows, so the 7.3 in the project gives way to 2.5 although the
    // user chose nothing.
    QCOMPARE(Settings()->ditherPercent, QStringLiteral("2.5"));
}

void TestProjectPreferencesApply::developmentTabPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tabs");
    QTest::newRow("DEVELOPMENT") << 0 << 7;
    QTest::newRow("IN_HOUSE") << 1 << 6;
    QTest::newRow("PUBLIC") << 2 << 6;
}

void TestProjectPreferencesApply::developmentTabPerMode()
{
    QFETCH(int, mode);
    QFETCH(int, tabs);
    Settings()->applicationMode = mode;
    // Shown twice in the same mode, because the tab is added or removed when the dialog is shown.
    // A second showing must not remove another page or add the tab again.
    for (int showing = 0; showing < 2; ++showing) {
        Show();
        QCOMPARE(Tabs()->count(), tabs);
        if (tabs == 7) {
            QCOMPARE(Tabs()->widget(6)->objectName(), QStringLiteral("devSettings"));
            QCOMPARE(Tabs()->tabText(6), QStringLiteral("Development"));
        }
        QVERIFY(Tabs()->styleSheet().contains(QLatin1String("width:128px")));
        dialog->close();
    }
    // Another mode takes effect at the next showing.
    Settings()->applicationMode = mode == 0 ? 2 : 0;
    Show();
    // The change of mode is tried in both directions: a dialog that had the tab loses it, and one
    // that had lost it gets it back.
    QCOMPARE(Tabs()->count(), mode == 0 ? 6 : 7);
    dialog->close();
    // A mode outside the three changes nothing, not even the look.
    Settings()->applicationMode = 7;
    // The style sheet is emptied so that any write to it would be seen. With an unknown mode, the
    // number of tabs and the empty sheet must both survive the showing.
    Tabs()->setStyleSheet(QString());
    const int count = Tabs()->count();
    Show();
    QCOMPARE(Tabs()->count(), count);
    QVERIFY(Tabs()->styleSheet().isEmpty());
}

void TestProjectPreferencesApply::developmentValuesInEveryMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("DEVELOPMENT") << 0;
    QTest::newRow("IN_HOUSE") << 1;
    QTest::newRow("PUBLIC") << 2;
}

// The decimation value and the chunk size (truncated) are stored in every
// mode; the debug logs and the spherical harmonics only in DEVELOPMENT.
void TestProjectPreferencesApply::developmentValuesInEveryMode()
{
    QFETCH(int, mode);
    // Entered while the tab was offered.
    Show();
    Page(6);
    auto *decimation = Child<QelDoubleSpinBox>("decimationValue");
    QCOMPARE(decimation->value(), 4.0f);
    QVERIFY(decimation->minimum() > 0.0f);
    QCOMPARE(decimation->maximum(), 10.0f);
    decimation->setValue(2.5f);
    auto *chunk = Child<QDoubleSpinBox>("chunkSize");
    QCOMPARE(chunk->value(), 5.0);
    // The box rounds to its decimals, so without one decimal place 7.6 would be held as 8. With
    // it, the 7 expected in the settings shows that Apply cuts the fraction off and does not
    // round.
    chunk->setDecimals(1);
    chunk->setValue(7.6);
    Toggle("enableDebugLogs");
    Toggle("sphericalHarmonics");
    dialog->close();
    Settings()->applicationMode = mode;
    // The stored flag is put back to false, so that a true at the end can come only from the Apply
    // below.
    QelUISettings::GetInstance()->SetEnableDebugLogs(false);
    Show();
    // Not filled from anywhere: what was entered stays.
    QCOMPARE(decimation->value(), 2.5f);
    // This box, in contrast to the decimation value, is filled from the settings at each showing,
    // so the earlier click is gone and it has to be switched on again.
    QVERIFY(!Child<QCheckBox>("enableDebugLogs")->isChecked());
    if (mode == 0) {
        Page(6);
        Toggle("enableDebugLogs");
    } else {
        // Out of the user's reach on the removed tab: Apply leaves it alone.
        Child<QCheckBox>("enableDebugLogs")->setChecked(true);
    }
    // The first tab exists in each of the three modes, so its Apply button can be used for every
    // row, even where the Development tab has been removed.
    Page(0);
    PressApply();
    QCOMPARE(QelUISettings::GetInstance()->decimationValue, 2.5);
    QCOMPARE(QelUISettings::GetInstance()->chunkSize.load(), 7);
    QCOMPARE(QelUISettings::GetInstance()->GetEnableDebugLogs(), mode == 0);
    // The box was switched on while the tab was there and has not been touched since, yet the
    // choice takes effect in mode 0 only.
    QCOMPARE(dialog->GetUseSphericalHarmonics(), mode == 0);
}

void TestProjectPreferencesApply::mixedMeshCannotBeClicked()
{
    Show();
    Page(6);
    QVERIFY(!Child<QRadioButton>("mixedMesh")->isEnabled());
    // A disabled radio button ignores the click, so the traditional mesh stays selected.
    Toggle("mixedMesh");
    QVERIFY(Child<QRadioButton>("traditionalMesh")->isChecked());
    dialog->close();
    Settings()->meshType = QEL_MIXED_MESH;
    Show();
    // A project that already has the mixed type must still show it: the button is closed to the
    // user but not to the fill.
    QVERIFY(Child<QRadioButton>("mixedMesh")->isChecked());
}

void TestProjectPreferencesApply::screenshots()
{
    Show();
    // Without this variable the string is empty and no picture is written; the size and colour
    // checks below run in either case.
    const QString folder = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    for (int index : {3, 4, 5, 6}) {
        Page(index);
        const QImage image = dialog->grab().toImage();
        // The picture is measured in device pixels, so this expects a display scale of 1 as well
        // as a dialog of fixed size.
        QCOMPARE(image.size(), QSize(780, 483));
        // The page's own grey inside its frame.
        const QWidget *page = Tabs()->widget(index);
        // A point 4 pixels in from the lower right corner of the page. It is converted to the
        // dialog's coordinates because the picture was taken of the whole dialog.
        const QPoint inside = page->mapTo(dialog.get(), QPoint(page->width() - 4, page->height() - 4));
        QCOMPARE(QColor(image.pixel(inside)).name(), QStringLiteral("#555555"));
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(QStringLiteral("preferences_apply_%1.png").arg(index)));
    }
}

// Supplies main with a QApplication, which the widgets need. The include after it brings in the
// generated code for the class, because a class with Q_OBJECT that is declared in a .cpp file has
// no header from which that code could be built.
QTEST_MAIN(TestProjectPreferencesApply)
#include "tst_project_preferences_apply.moc"
