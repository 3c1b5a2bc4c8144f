// The project settings dialog driven as a user drives it: the frame, its
// seven button rows, keys with and without a project, the Tab rings, the
// window drag and the body style per tab; the Environment tab's coupled
// fields, altitude presets and typed presets; the Appearance tab's Default
// and Manual limits; and the unit update over every pair of units of each
// kind, leaving the project and the unit manager as they were on Cancel.
#include "Application/QelUnitManager.h"
#include "Dialogs/FocusForwarder.h"
#include "Dialogs/QelProjectPreferences.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

const QStringList kDistanceUnits = {"Meters", "Centimeters", "Millimeters", "Feet", "Inches"};
const QStringList kTemperatureUnits = {"Kelvin", "Celcius", "Farenheit"};
const QStringList kPressureUnits = {"Kilopascals", "Pascals", "Millibars"};
const QStringList kLimitNames = {"XminValue", "XmaxValue", "YminValue", "YmaxValue", "ZminValue", "ZmaxValue"};
const QStringList kLimitUnitNames = {"XMinUnits", "XMaxUnits", "YMinUnits", "YMaxUnits", "ZMinUnits", "ZMaxUnits"};
const QStringList kLimitLabelNames = {"XminLabel", "XmaxLabel", "YminLabel", "YmaxLabel", "ZminLabel", "ZmaxLabel"};

const char *const kPageButtons[7][5] = {
    {"unitsPredictBtn", "MU_cancel", "restoreButton_1", "applyButton_1", "MU_ok"},
    {"naturalEnvPredictBtn", "NE_cancel", "restoreButton_2", "applyButton_2", "NE_ok"},
    {"appearancePredictBtn", "GL_cancel", "restoreButton_3", "applyButton_3", "GL_ok"},
    {"splPredictBtn", "SPL_cancel", "restoreButton_4", "applyButton_4", "SPL_ok"},
    {"processorPredictBtn", "PS_cancel", "PS_revert", "PS_apply", "PS_ok"},
    {"measurementPredictBtn", "MV_cancel", "restoreButton_5", "MVapplyButton", "MV_ok"},
    {"developmentPredictBtn", "devSettingsCancel", "devSettingsRevert", "devSettingsApply", "devSettingsOk"},
};

QString Degrees(char unit)
{
    return QString(QChar(0x00B0)) + QLatin1Char(unit);
}

} // namespace

class TestProjectPreferences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frame();
    void unitsAndEnvironmentForm();
    void appearanceForm();
    void buttonRows_data();
    void buttonRows();
    void predictButtons();
    void tabRings_data();
    void tabRings();
    void keys_data();
    void keys();
    void keysNeedAProject();
    void closeHidesAndSelectsFirstTab();
    void dragging();
    void highlightedEndsTheDrag();
    void bodyStylePerTab();

    void coupling();
    void presets_data();
    void presets();
    void typedPressure_data();
    void typedPressure();
    void clickOnTheCheckedPreset();

    void defaultAndManual_data();
    void defaultAndManual();
    void defaultWithoutProject();

    void distanceUnits_data();
    void distanceUnits();
    void temperatureUnits_data();
    void temperatureUnits();
    void pressureUnits_data();
    void pressureUnits();
    void sameUnitTwice();
    void weightUnitAlone();
    void noProject();
    void cancelLeavesProjectAndUnitManager();
    void screenshot();

private:
    template <typename T>
    T *Child(const QString &name) const
    {
        T *child = dialog->findChild<T *>(name);
        if (!child)
            qFatal("no child %s", qPrintable(name));
        return child;
    }
    QelCustomDoubleSpinBox *Spin(const QString &name) const { return Child<QelCustomDoubleSpinBox>(name); }
    QTabWidget *Tabs() const { return Child<QTabWidget>(QStringLiteral("EC_cancel")); }
    QelProjectSettings *Settings() const
    {
        return QelProjectManager::GetCurrentInstance()->GetActiveProject()->projectSettings;
    }
    // Shows the dialog with the project's units, as a showing does.
    void ShowWithProjectUnits();
    // Picks an item of a combo from its opened list.
    void Pick(const QString &comboName, const QString &text);
    // Commits a typed value in a spin box by leaving it.
    void Type(const QString &spinName, const QString &text);

    std::unique_ptr<QelProjectPreferences> dialog;
    QTemporaryDir home;
};

void TestProjectPreferences::initTestCase()
{
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toUtf8());
}

void TestProjectPreferences::init()
{
    QelUnitManager::ResetToDefaults();
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    // The Development tab is offered in this mode only; the cases that need
    // another mode set it themselves.
    Settings()->applicationMode = 0;
    dialog = std::make_unique<QelProjectPreferences>(nullptr);
}

void TestProjectPreferences::cleanup()
{
    dialog.reset();
    QelProjectManager::DeleteInstance();
    QelUnitManager::ResetToDefaults();
}

void TestProjectPreferences::ShowWithProjectUnits()
{
    // Showing fills every tab from the project, its units first.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QApplication::processEvents();
    const QelProjectSettings *settings = Settings();
    QCOMPARE(Child<QComboBox>("MU_distanceUnitValue")->currentText(), settings->distanceUnit);
    QCOMPARE(Child<QComboBox>("MU_tempUnitValue")->currentText(), settings->temperatureUnit);
    QCOMPARE(Child<QComboBox>("MU_pressureUnitValue")->currentText(), settings->pressureUnit);
}

void TestProjectPreferences::Pick(const QString &comboName, const QString &text)
{
    auto *combo = Child<QComboBox>(comboName);
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    Tabs()->setCurrentIndex(0);
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // The opened list, walked to the item and confirmed with Return.
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), text);
}

void TestProjectPreferences::Type(const QString &spinName, const QString &text)
{
    QelCustomDoubleSpinBox *spin = Spin(spinName);
    // Focus changes only reach an active window: under load the dialog can
    // still be inactive here, and the Tab below would then commit nothing.
    spin->window()->activateWindow();
    QTRY_VERIFY(spin->window()->isActiveWindow());
    spin->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(spin));
    spin->selectAll();
    QTest::keyClicks(spin, text);
    // Leaving the field commits it (Return would also apply and close the dialog).
    QTest::keyClick(spin, Qt::Key_Tab);
}

void TestProjectPreferences::frame()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("QelProjectPreferences"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Project Settings"));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->minimumSize(), QSize(780, 483));
    QCOMPARE(dialog->maximumSize(), QSize(780, 483));
    QCOMPARE(dialog->size(), QSize(780, 483));
    QCOMPARE(dialog->styleSheet(), QStringLiteral("background-color: #000000;\n"));
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(Child<QWidget>("widget")->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(Tabs()->focusPolicy(), Qt::NoFocus);

    const QStringList pages = {"pPMUTabWidget", "pPNETabWidget", "pPGLTabWidget", "pPSSTabWidget",
                               "tab_2", "tab", "devSettings"};
    const QStringList titles = {"Units", "Environment", "Appearance", "SPL", "Processor", "Measurement ",
                                "Development"};
    QCOMPARE(Tabs()->count(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(Tabs()->widget(i)->objectName(), pages[i]);
        QCOMPARE(Tabs()->tabText(i), titles[i]);
    }
    // The form ends on the SPL tab; the first turn of the event loop selects Units.
    QCOMPARE(Tabs()->currentIndex(), 3);
    QApplication::processEvents();
    QCOMPARE(Tabs()->currentIndex(), 0);

    QVERIFY(!dialog->IsDragging());
    QVERIFY(dialog->IsDefaultAxisLimits());
    QVERIFY(dialog->IsDefaultLimitsZoomed());
    QCOMPARE(dialog->GetCurrentPressure(), 1013.25);
    QCOMPARE(dialog->GetPreviousTemperatureUnit(), QStringLiteral("Celcius"));
    QCOMPARE(dialog->GetPreviousPressureUnit(), QStringLiteral("Millibars"));
    QVERIFY(dialog->GetPreviousDistanceUnit().isEmpty());
    QCOMPARE(dialog->GetTemperatureScaleValues(),
             (QList<double>{-40, -30, -20, -10, 0, 10, 20, 30, 40, 50, 60, 70, 75}));
    QCOMPARE(dialog->GetPressureRangeValues(), (QList<double>{500, 600, 700, 800, 900, 1000, 1100}));

    QCOMPARE(Spin("NE_pressureValue")->property("PrecisionValue").toString(), QStringLiteral("2"));
    for (const char *name : {"NE_tempValue", "SPL_MaxValue", "SPL_Range", "attenuationRange"})
        QCOMPARE(Spin(name)->property("PrecisionValue").toString(), QStringLiteral("0"));
    for (const char *name : {"NE_cancel", "NE_ok", "restoreButton_2", "applyButton_2", "GL_cancel", "GL_ok",
                             "restoreButton_3", "applyButton_3", "SPL_cancel", "SPL_ok", "restoreButton_4",
                             "applyButton_4"}) {
        QVERIFY2(!Child<QPushButton>(name)->isDefault(), name);
        QVERIFY2(!Child<QPushButton>(name)->autoDefault(), name);
    }
    // Of the form's two default buttons the later one holds the dialog's default.
    QVERIFY(Child<QPushButton>("PS_ok")->isDefault());
    // Each of the nine combos has a delegate of its own.
    QSet<QAbstractItemDelegate *> delegates;
    for (const char *name : {"MU_distanceUnitValue", "MU_weightUnitValue", "MU_tempUnitValue", "MU_pressureUnitValue",
                             "MV_headroomMaxValue", "MV_htRangeValue", "MV_ifftWinSizeValue", "MV_vtRangeValue",
                             "MV_vtResValue"}) {
        QAbstractItemDelegate *delegate = Child<QComboBox>(name)->itemDelegate();
        QVERIFY(delegate);
        QCOMPARE(QString::fromLatin1(delegate->metaObject()->className()), QStringLiteral("QelComboBoxDelegate"));
        delegates.insert(delegate);
    }
    QCOMPARE(delegates.size(), 9);
    // The measurement choices a fresh dialog shows.
    QVERIFY(Child<QCheckBox>("enableWindowCentering")->isChecked());
    QCOMPARE(Child<QComboBox>("MV_vtRangeValue")->currentText(), QStringLiteral("90 dB"));
    QCOMPARE(Child<QComboBox>("MV_vtResValue")->currentText(), QStringLiteral("10 dB"));
    QCOMPARE(Child<QComboBox>("MV_htRangeValue")->currentText(), QStringLiteral("Full Range"));
    QCOMPARE(Child<QComboBox>("MV_ifftWinSizeValue")->currentText(), QStringLiteral("140 ms"));
    QCOMPARE(Child<QComboBox>("MV_headroomMaxValue")->currentText(), QStringLiteral("Auto"));
    // The forwarders: one pixel at the parent's corner, reached by Tab only.
    for (FocusForwarder *forwarder : dialog->findChildren<FocusForwarder *>()) {
        QCOMPARE(forwarder->geometry(), QRect(0, 0, 1, 1));
        QCOMPARE(forwarder->focusPolicy(), Qt::TabFocus);
        QVERIFY(forwarder->GetTarget());
        QCOMPARE(forwarder->parentWidget(), forwarder->GetTarget()->parentWidget());
        QVERIFY(!forwarder->isHidden());
    }
    // Two forwarders per ring, on the rings' parents.
    QCOMPARE(dialog->findChildren<FocusForwarder *>().size(), 10);
}

void TestProjectPreferences::unitsAndEnvironmentForm()
{
    const struct {
        const char *combo;
        const char *label;
        const char *labelText;
        QStringList items;
    } rows[] = {
        {"MU_distanceUnitValue", "distanceLbl", "Distance Unit", kDistanceUnits},
        {"MU_weightUnitValue", "weightUnitLbl", "Weight Unit", {"Metric Tons", "Kilograms", "Grams", "Pounds", "Ounces"}},
        {"MU_tempUnitValue", "tempUnitLbl", "Temperature Unit", kTemperatureUnits},
        {"MU_pressureUnitValue", "pressureLbl", "Pressure Unit", kPressureUnits},
    };
    for (const auto &row : rows) {
        auto *combo = Child<QComboBox>(row.combo);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, row.items);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(combo->size(), QSize(118, 28));
        QCOMPARE(Child<QLabel>(row.label)->text(), QString::fromLatin1(row.labelText));
    }

    QCOMPARE(Child<QGroupBox>("groupBox_4")->title(), QStringLiteral("Atmospheric"));
    QCOMPARE(Child<QGroupBox>("groupBox_5")->title(), QStringLiteral("Electrical"));
    QCOMPARE(Spin("NE_tempValue")->value(), 22.0);
    QCOMPARE(Spin("NE_humidityValue")->value(), 50.0);
    QCOMPARE(Spin("NE_humidityValue")->minimum(), 0.0);
    QCOMPARE(Spin("NE_humidityValue")->maximum(), 100.0);
    QCOMPARE(Spin("NE_pressureValue")->minimum(), 500.0);
    QCOMPARE(Spin("NE_pressureValue")->maximum(), 1100.0);
    QCOMPARE(Spin("NE_pressureValue")->decimals(), 2);
    QCOMPARE(Child<QSlider>("humiditySlider")->value(), 50);
    QCOMPARE(Child<QLabel>("celciusLbl")->text(), QStringLiteral("C") + QChar(0x00B0));
    QCOMPARE(Child<QLabel>("millibarsLbl")->text(), QStringLiteral("mb"));
    for (const char *name : {"NE_800mtrs", "NE_800n2200mtrs", "NE_2200mtrs"})
        QVERIFY2(!Child<QRadioButton>(name)->autoExclusive(), name);
    QVERIFY(Child<QRadioButton>("NE_800mtrs")->isChecked());
    QCOMPARE(Child<QRadioButton>("NE_800mtrs")->text(), QStringLiteral(" Below 800m"));
    QCOMPARE(Child<QRadioButton>("NE_800n2200mtrs")->text(), QStringLiteral("   800-2200m"));
    QCOMPARE(Child<QRadioButton>("NE_2200mtrs")->text(), QStringLiteral("   Above 2200m"));
    QVERIFY(Child<QCheckBox>("NE_useAirAttn")->isChecked());
    QCOMPARE(Child<QCheckBox>("NE_useAirAttn")->text(), QStringLiteral(" Use Air Attenuation"));
    QVERIFY(Child<QRadioButton>("EC_110v")->isChecked());
    QCOMPARE(Child<QRadioButton>("EC_110v")->text(), QStringLiteral(" 100 V"));
    QCOMPARE(Child<QRadioButton>("EC_230v")->text(), QStringLiteral(" 230 V"));
    const QStringList scale = {"-40", "-30", "-20", "-10", "0", "10", "20", "30", "40", "50", "60", "70"};
    const QStringList scaleNames = {"label_30", "label_32", "label_31", "label_29", "label_28", "label_27",
                                    "label_26", "label_25", "label_24", "label_23", "label_22", "label_21"};
    for (int i = 0; i < 12; ++i)
        QCOMPARE(Child<QLabel>(scaleNames[i])->text(), scale[i]);
}

void TestProjectPreferences::appearanceForm()
{
    QCOMPARE(Child<QGroupBox>("groupBox_2")->title(), QStringLiteral("Axis Limits"));
    QCOMPARE(Child<QPushButton>("GridAuto")->text(), QStringLiteral("Default"));
    QCOMPARE(Child<QPushButton>("GridManual")->text(), QStringLiteral("Manual"));
    QVERIFY(Child<QPushButton>("GridAuto")->isCheckable());
    const double initial[] = {-20, 80, -30, 30, -30, 30};
    for (int i = 0; i < 6; ++i) {
        QelCustomDoubleSpinBox *spin = Spin(kLimitNames[i]);
        QCOMPARE(spin->value(), initial[i]);
        QCOMPARE(spin->minimum(), -1000000.0);
        QCOMPARE(spin->maximum(), 9999999.0);
        QCOMPARE(spin->singleStep(), 0.01);
        QCOMPARE(spin->size(), QSize(89, 22));
        QCOMPARE(Child<QLabel>(kLimitUnitNames[i])->text(), QStringLiteral("m"));
    }
    const QStringList opacity = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"};
    for (const char *name : {"gridOpacityCombo", "pressureMapOpacityCombo"}) {
        auto *combo = Child<QComboBox>(name);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, opacity);
        QCOMPARE(combo->currentText(), QStringLiteral("0.1"));
    }
    QCOMPARE(Child<QComboBox>("meshDensityCombo")->count(), 5);
    QCOMPARE(Child<QComboBox>("meshDensityCombo")->currentText(), QStringLiteral("Very Low Res"));
    QCOMPARE(Child<QComboBox>("meshDensityCombo")->focusPolicy(), Qt::NoFocus);
    const struct {
        const char *name;
        const char *text;
        bool checked;
    } checks[] = {{"showGrid", " Show Grid", false}, {"showAxis", " Show Axis", false},
                  {"showGridScale", " Show Grid Scale", false}, {"showAnnotations", " Show Annotations", false},
                  {"showLayerColor", " Show Layer Color", false},
                  {"showListeningSurface", " Show Listening Surface", false},
                  {"centerLineColor", " Center Line Color", false}, {"cogExtendUp", " COG Extends Upward", true},
                  {"cogExtendDown", " COG Extends Downward", false}};
    for (const auto &check : checks) {
        QCOMPARE(Child<QCheckBox>(check.name)->text(), QString::fromLatin1(check.text));
        QCOMPARE(Child<QCheckBox>(check.name)->isChecked(), check.checked);
    }
    for (const char *name : {"normal", "mediumResolution", "parallel", "wireframe", "wireframe_sobj"})
        QVERIFY2(Child<QRadioButton>(name)->isChecked(), name);
    // Each radio group is exclusive by itself: a click in one leaves the
    // others as the showing filled them.
    Tabs()->setCurrentIndex(2);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    Tabs()->setCurrentIndex(2);
    const bool objectsSolid = Child<QRadioButton>("solid_sobj")->isChecked();
    const bool parallel = Child<QRadioButton>("parallel")->isChecked();
    QTest::mouseClick(Child<QRadioButton>("wireframe"), Qt::LeftButton);
    QTest::mouseClick(Child<QRadioButton>("solid"), Qt::LeftButton);
    QVERIFY(Child<QRadioButton>("solid")->isChecked());
    QVERIFY(!Child<QRadioButton>("wireframe")->isChecked());
    QCOMPARE(Child<QRadioButton>("solid_sobj")->isChecked(), objectsSolid);
    QCOMPARE(Child<QRadioButton>("wireframe_sobj")->isChecked(), !objectsSolid);
    QCOMPARE(Child<QRadioButton>("parallel")->isChecked(), parallel);
}

void TestProjectPreferences::buttonRows_data()
{
    QTest::addColumn<int>("page");
    const char *const names[] = {"Units", "Environment", "Appearance", "SPL", "Processor", "Measurement", "Development"};
    for (int page = 0; page < 7; ++page)
        QTest::newRow(names[page]) << page;
}

void TestProjectPreferences::buttonRows()
{
    QFETCH(int, page);
    const QStringList texts = {"Predict", "Cancel", "Revert", "Apply", "OK"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(Child<QPushButton>(kPageButtons[page][i])->text(), texts[i]);

    ShowWithProjectUnits();
    const int tabIndex = page == 4 ? 4 : page == 5 ? 5 : page;
    // The row of a page sits on that page.
    QWidget *pageWidget = Tabs()->widget(tabIndex);
    QVERIFY(pageWidget->isAncestorOf(Child<QPushButton>(kPageButtons[page][1])));

    Tabs()->setCurrentIndex(tabIndex);
    QTest::mouseClick(Child<QPushButton>(kPageButtons[page][3]), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QCOMPARE(Tabs()->currentIndex(), tabIndex);

    QTest::mouseClick(Child<QPushButton>(kPageButtons[page][2]), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QCOMPARE(Tabs()->currentIndex(), tabIndex);

    QTest::mouseClick(Child<QPushButton>(kPageButtons[page][1]), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(Tabs()->currentIndex(), 0);

    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    Tabs()->setCurrentIndex(tabIndex);
    QTest::mouseClick(Child<QPushButton>(kPageButtons[page][4]), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(Tabs()->currentIndex(), 0);
}

void TestProjectPreferences::predictButtons()
{
    ShowWithProjectUnits();
    Tabs()->setCurrentIndex(2);
    dialog->UpdatePredictButton(false);
    for (const auto &row : kPageButtons)
        QVERIFY2(!Child<QPushButton>(row[0])->isEnabled(), row[0]);
    dialog->UpdatePredictButton(true);
    for (const auto &row : kPageButtons)
        QVERIFY2(Child<QPushButton>(row[0])->isEnabled(), row[0]);
    dialog->SetSPLActiveTab();
    QCOMPARE(Tabs()->currentIndex(), 3);
}

void TestProjectPreferences::tabRings_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("ring");
    QTest::newRow("environment") << 1 << QStringList{"NE_tempValue", "NE_humidityValue", "NE_pressureValue"};
    QTest::newRow("axis limits") << 2 << kLimitNames;
    QTest::newRow("spl") << 3 << QStringList{"SPL_MaxValue", "SPL_Range"};
    QTest::newRow("attenuation") << 3 << QStringList{"attenuationRange"};
    QTest::newRow("headroom colours") << 6
                                      << QStringList{"lineEditPeakSpecMax", "lineEditRMSSpecMax", "lineEditPeakSpec",
                                                     "lineEditRMSSpec"};
}

void TestProjectPreferences::tabRings()
{
    QFETCH(int, page);
    QFETCH(QStringList, ring);
    ShowWithProjectUnits();
    Tabs()->setCurrentIndex(page);
    // The limits take the focus in Manual mode, the attenuation range on the
    // attenuation scale, as the user chooses them.
    if (ring.first() == QLatin1String("XminValue"))
        QTest::mouseClick(Child<QPushButton>("GridManual"), Qt::LeftButton);
    if (ring.first() == QLatin1String("attenuationRange"))
        QTest::mouseClick(Child<QRadioButton>("attenuationSelect"), Qt::LeftButton);
    dialog->activateWindow();
    QTRY_VERIFY(dialog->isActiveWindow());
    QWidget *first = Child<QWidget>(ring.first());
    first->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    // Forward twice round the ring.
    for (int step = 1; step <= 2 * ring.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), ring[step % ring.size()]);
    }
    // And backwards.
    for (int step = 1; step <= 2 * ring.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        const int expected = ((-step) % ring.size() + ring.size()) % ring.size();
        QCOMPARE(QApplication::focusWidget()->objectName(), ring[expected]);
    }
}

void TestProjectPreferences::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("predicts");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << false;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << false;
    QTest::newRow("Shift+keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier | Qt::ShiftModifier) << true
                                        << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << false;
    QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier) << false << true;
    QTest::newRow("R") << int(Qt::Key_R) << int(Qt::NoModifier) << false << false;
}

void TestProjectPreferences::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);
    QFETCH(bool, predicts);
    ShowWithProjectUnits();
    Tabs()->setCurrentIndex(2);
    QSignalSpy predictions(dialog.get(), &QelProjectPreferences::StartPrediction);
    QTest::keyClick(dialog.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(dialog->isVisible(), !closes);
    QCOMPARE(Tabs()->currentIndex(), closes ? 0 : 2);
    QCOMPARE(predictions.count(), predicts ? 1 : 0);
}

void TestProjectPreferences::keysNeedAProject()
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QelProjectManager::DeleteInstance();
    QSignalSpy predictions(dialog.get(), &QelProjectPreferences::StartPrediction);
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    QTest::keyClick(dialog.get(), Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier);
    QTest::keyClick(dialog.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(dialog->isVisible());
    QCOMPARE(predictions.count(), 0);
}

void TestProjectPreferences::closeHidesAndSelectsFirstTab()
{
    ShowWithProjectUnits();
    Tabs()->setCurrentIndex(4);
    QVERIFY(!dialog->close());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(Tabs()->currentIndex(), 0);
    QCOMPARE(dialog->result(), 0);
}

void TestProjectPreferences::dragging()
{
    ShowWithProjectUnits();
    const QPoint start = dialog->pos();
    QWidget *target = dialog.get();
    const QPoint pressAt(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, pressAt, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QVERIFY(dialog->IsDragging());
    QMouseEvent move(QEvent::MouseMove, pressAt + QPoint(30, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QCOMPARE(dialog->pos(), start + QPoint(30, 20));
    // Another button's release does not end the drag; the left one does.
    QMouseEvent rightRelease(QEvent::MouseButtonRelease, pressAt, Qt::RightButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &rightRelease);
    QVERIFY(dialog->IsDragging());
    QMouseEvent release(QEvent::MouseButtonRelease, pressAt, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    QVERIFY(!dialog->IsDragging());
    const QPoint after = dialog->pos();
    QApplication::sendEvent(target, &move);
    QCOMPARE(dialog->pos(), after);
    // A right press starts nothing.
    QMouseEvent rightPress(QEvent::MouseButtonPress, pressAt, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(target, &rightPress);
    QVERIFY(!dialog->IsDragging());
}

void TestProjectPreferences::highlightedEndsTheDrag()
{
    ShowWithProjectUnits();
    const char *const combos[] = {"MU_distanceUnitValue", "MU_weightUnitValue", "MU_tempUnitValue",
                                  "MU_pressureUnitValue", "gridOpacityCombo", "meshDensityCombo",
                                  "pressureMapOpacityCombo"};
    for (const char *name : combos) {
        QMouseEvent press(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &press);
        QVERIFY(dialog->IsDragging());
        auto *combo = Child<QComboBox>(name);
        combo->view()->setCurrentIndex(combo->model()->index(1, combo->modelColumn()));
        QVERIFY2(!dialog->IsDragging(), name);
    }
}

void TestProjectPreferences::bodyStylePerTab()
{
    ShowWithProjectUnits();
    QWidget *body = Child<QWidget>("widget");
    for (int index : {5, 0, 1, 2, 3, 4, 6, 5}) {
        QTest::mouseClick(Tabs()->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          Tabs()->tabBar()->tabRect(index).center());
        QCOMPARE(Tabs()->currentIndex(), index);
        QCOMPARE(body->styleSheet(),
                 index == 5 ? QStringLiteral("background:#555555;") : QStringLiteral("background:#404040;"));
    }
}

void TestProjectPreferences::coupling()
{
    ShowWithProjectUnits();
    Tabs()->setCurrentIndex(1);
    auto *humidity = Child<QSlider>("humiditySlider");
    humidity->setFocus();
    humidity->setValue(55);
    QCOMPARE(Spin("NE_humidityValue")->value(), 55.0);
    Type("NE_humidityValue", "57");
    QCOMPARE(humidity->value(), 57);

    auto *temperature = Child<QSlider>("temperatureSlider");
    QCOMPARE(temperature->value(), 20);
    QCOMPARE(Spin("NE_tempValue")->value(), 20.0);
    temperature->setFocus();
    QTest::keyClick(temperature, Qt::Key_Right);
    QCOMPARE(temperature->value(), 25);
    QCOMPARE(Spin("NE_tempValue")->value(), 25.0);
    Type("NE_tempValue", "-13");
    QCOMPARE(temperature->value(), -13);
    // Out of the range: the field clamps after its warning, the slider follows.
    QCOMPARE(temperature->minimum(), -40);
    QCOMPARE(temperature->maximum(), 75);
}

void TestProjectPreferences::presets_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("current");
    QTest::newRow("mb low") << "Millibars" << "NE_800mtrs" << 1013.25 << 1013.25;
    QTest::newRow("mb mid") << "Millibars" << "NE_800n2200mtrs" << 876.46 << 876.46;
    QTest::newRow("mb high") << "Millibars" << "NE_2200mtrs" << 756.29 << 756.29;
    QTest::newRow("Pa low") << "Pascals" << "NE_800mtrs" << 101325.0 << 101325.0;
    QTest::newRow("Pa mid") << "Pascals" << "NE_800n2200mtrs" << 87646.0 << 87646.0;
    QTest::newRow("Pa high") << "Pascals" << "NE_2200mtrs" << 75629.0 << 75629.0;
    QTest::newRow("kPa low") << "Kilopascals" << "NE_800mtrs" << 101.33 << 101.325;
    QTest::newRow("kPa mid") << "Kilopascals" << "NE_800n2200mtrs" << 87.65 << 87.646;
    QTest::newRow("kPa high") << "Kilopascals" << "NE_2200mtrs" << 75.63 << 75.629;
}

void TestProjectPreferences::presets()
{
    QFETCH(QString, unit);
    QFETCH(QString, button);
    QFETCH(double, shown);
    QFETCH(double, current);
    ShowWithProjectUnits();
    Pick("MU_pressureUnitValue", unit);
    Tabs()->setCurrentIndex(1);
    // The other band first, so that the click changes something.
    QTest::mouseClick(Child<QRadioButton>(button == "NE_2200mtrs" ? "NE_800mtrs" : "NE_2200mtrs"), Qt::LeftButton);
    QTest::mouseClick(Child<QRadioButton>(button), Qt::LeftButton);
    QCOMPARE(Spin("NE_pressureValue")->value(), shown);
    QVERIFY(std::fabs(dialog->GetCurrentPressure() - current) < 1e-9);
    for (const char *name : {"NE_800mtrs", "NE_800n2200mtrs", "NE_2200mtrs"})
        QCOMPARE(Child<QRadioButton>(name)->isChecked(), button == QLatin1String(name));
}

void TestProjectPreferences::typedPressure_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("band");
    QTest::addColumn<double>("current");
    QTest::newRow("mb mid") << "Millibars" << "876.46" << 1 << 876.46;
    QTest::newRow("mb high") << "Millibars" << "756.29" << 2 << 756.29;
    QTest::newRow("mb 900") << "Millibars" << "900" << -1 << 900.0;
    QTest::newRow("mb near") << "Millibars" << "876.47" << -1 << 876.47;
    QTest::newRow("kPa low") << "Kilopascals" << "101.33" << 0 << 101.325;
    QTest::newRow("kPa 101.32") << "Kilopascals" << "101.32" << -1 << 101.32;
    QTest::newRow("Pa mid") << "Pascals" << "87646" << 1 << 87646.0;
    QTest::newRow("Pa 90000") << "Pascals" << "90000" << -1 << 90000.0;
}

void TestProjectPreferences::typedPressure()
{
    QFETCH(QString, unit);
    QFETCH(QString, typed);
    QFETCH(int, band);
    QFETCH(double, current);
    ShowWithProjectUnits();
    Pick("MU_pressureUnitValue", unit);
    Tabs()->setCurrentIndex(1);
    Type("NE_pressureValue", typed);
    QVERIFY(std::fabs(dialog->GetCurrentPressure() - current) < 1e-9);
    const char *const names[] = {"NE_800mtrs", "NE_800n2200mtrs", "NE_2200mtrs"};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Child<QRadioButton>(names[i])->isChecked(), band == i);
}

void TestProjectPreferences::clickOnTheCheckedPreset()
{
    ShowWithProjectUnits();
    Tabs()->setCurrentIndex(1);
    Type("NE_pressureValue", "1000");
    QTest::mouseClick(Child<QRadioButton>("NE_800n2200mtrs"), Qt::LeftButton);
    // Typed again without a change of value: the preset button takes it back.
    auto *spin = Spin("NE_pressureValue");
    {
        const QSignalBlocker blocker(spin);
        spin->setValue(880);
    }
    QTest::mouseClick(Child<QRadioButton>("NE_800n2200mtrs"), Qt::LeftButton);
    QVERIFY(Child<QRadioButton>("NE_800n2200mtrs")->isChecked());
    QVERIFY(!Child<QRadioButton>("NE_800mtrs")->isChecked());
    QVERIFY(!Child<QRadioButton>("NE_2200mtrs")->isChecked());
    QCOMPARE(spin->value(), 876.46);
    QCOMPARE(dialog->GetCurrentPressure(), 876.46);
}

void TestProjectPreferences::defaultAndManual_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QList<double>>("defaults");
    QTest::addColumn<int>("decimals");
    QTest::newRow("metres") << "Meters" << QList<double>{-20, 80, -50, 50, -20, 80} << 3;
    QTest::newRow("feet") << "Feet" << QList<double>{-65.62, 262.47, -164.04, 164.04, -65.62, 262.47} << 2;
    QTest::newRow("millimetres") << "Millimeters" << QList<double>{-20000, 80000, -50000, 50000, -20000, 80000} << 0;
    QTest::newRow("inches") << "Inches" << QList<double>{-787.4, 3149.6, -1968.5, 1968.5, -787.4, 3149.6} << 1;
}

void TestProjectPreferences::defaultAndManual()
{
    QFETCH(QString, unit);
    QFETCH(QList<double>, defaults);
    QFETCH(int, decimals);
    ShowWithProjectUnits();
    Pick("MU_distanceUnitValue", unit);
    Tabs()->setCurrentIndex(2);
    auto *manual = Child<QPushButton>("GridManual");
    auto *automatic = Child<QPushButton>("GridAuto");

    QTest::mouseClick(manual, Qt::LeftButton);
    QVERIFY(!dialog->IsDefaultAxisLimits());
    QVERIFY(!dialog->IsDefaultLimitsZoomed());
    QVERIFY(manual->styleSheet().contains("#5a85d6"));
    QVERIFY(automatic->styleSheet().contains("#6a6a6a"));
    for (int i = 0; i < 6; ++i) {
        QVERIFY(Child<QWidget>(kLimitLabelNames[i])->isEnabled());
        QVERIFY(Child<QWidget>(kLimitUnitNames[i])->isEnabled());
        QVERIFY(Spin(kLimitNames[i])->isEnabled());
        QCOMPARE(Spin(kLimitNames[i])->value(), defaults[i]);
    }
    Type("XminValue", "-7");
    QCOMPARE(Spin("XminValue")->value(), -7.0);

    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(automatic, Qt::LeftButton);
        QVERIFY(dialog->IsDefaultAxisLimits());
        // Default leaves the zoom flag for Apply to read.
        QVERIFY(!dialog->IsDefaultLimitsZoomed());
        QVERIFY(automatic->styleSheet().contains("#5a85d6"));
        QVERIFY(manual->styleSheet().contains("#6a6a6a"));
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(Spin(kLimitNames[i])->value(), defaults[i]);
            QCOMPARE(Spin(kLimitNames[i])->decimals(), decimals);
            QVERIFY(!Child<QWidget>(kLimitLabelNames[i])->isEnabled());
            QVERIFY(!Child<QWidget>(kLimitUnitNames[i])->isEnabled());
            QVERIFY(!Spin(kLimitNames[i])->isEnabled());
        }
        QVERIFY(automatic->isEnabled());
        QVERIFY(manual->isEnabled());
    }
    // Exactly the eighteen limit widgets follow the mode.
    QStringList disabled;
    for (QWidget *child : Child<QWidget>("pPGLTabWidget")->findChildren<QWidget *>())
        if (child->testAttribute(Qt::WA_ForceDisabled))
            disabled << child->objectName();
    QStringList expected = kLimitLabelNames + kLimitUnitNames + kLimitNames;
    disabled.sort();
    expected.sort();
    QCOMPARE(disabled, expected);
}

void TestProjectPreferences::defaultWithoutProject()
{
    // Shown without a project: the form's values stay.
    QelProjectManager::DeleteInstance();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    Tabs()->setCurrentIndex(2);
    QTest::mouseClick(Child<QPushButton>("GridManual"), Qt::LeftButton);
    Type("XmaxValue", "12");
    QTest::mouseClick(Child<QPushButton>("GridAuto"), Qt::LeftButton);
    QVERIFY(dialog->IsDefaultAxisLimits());
    QVERIFY(!Spin("XmaxValue")->isEnabled());
    QCOMPARE(Spin("XmaxValue")->value(), 12.0);
    QCOMPARE(Spin("YminValue")->value(), -30.0);
}

void TestProjectPreferences::distanceUnits_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("manual");
    const QStringList manualNames = {"default", "manual"};
    for (const QString &from : kDistanceUnits)
        for (const QString &to : kDistanceUnits)
            for (int manual = 0; manual < 2; ++manual)
                QTest::addRow("%s to %s, %s", qPrintable(from), qPrintable(to), qPrintable(manualNames[manual]))
                    << from << to << bool(manual);
}

void TestProjectPreferences::distanceUnits()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, manual);
    const QMap<QString, QString> texts = {{"Meters", "m"}, {"Centimeters", "cm"}, {"Millimeters", "mm"},
                                          {"Feet", "ft"}, {"Inches", "in"}};
    const QMap<QString, int> decimals = {{"Meters", 3}, {"Centimeters", 1}, {"Millimeters", 0},
                                         {"Feet", 2}, {"Inches", 1}};
    ShowWithProjectUnits();
    const double manualMetres[] = {-10, 40, -25, 25, -5, 35};
    if (manual) {
        Tabs()->setCurrentIndex(2);
        QTest::mouseClick(Child<QPushButton>("GridManual"), Qt::LeftButton);
        for (int i = 0; i < 6; ++i)
            Spin(kLimitNames[i])->setValue(manualMetres[i]);
    }
    Pick("MU_distanceUnitValue", from);
    Pick("MU_distanceUnitValue", to);

    const double g = QelUnitManager::GetUnitFactor(QStringLiteral("Meters"), to, QEL_UNIT_DISTANCE);
    const double defaultsMetres[] = {-20, 80, -50, 50, -20, 80};
    const double tolerance = 1.5 * std::pow(10.0, -decimals[to]);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(Child<QLabel>(kLimitUnitNames[i])->text(), texts[to]);
        QelCustomDoubleSpinBox *spin = Spin(kLimitNames[i]);
        QCOMPARE(spin->decimals(), decimals[to]);
        const double expected = (manual ? manualMetres[i] : defaultsMetres[i]) * g;
        QVERIFY2(std::fabs(spin->value() - expected) <= tolerance * std::max(1.0, std::fabs(expected) / 1000),
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(kLimitNames[i]).arg(spin->value()).arg(expected)));
    }
    const QString lower = QString::number(800 * g, 'f', 0) + texts[to];
    const QString upper = QString::number(2200 * g, 'f', 0) + texts[to];
    QCOMPARE(Child<QRadioButton>("NE_800mtrs")->text(), QStringLiteral("Below %1 ").arg(lower));
    QCOMPARE(Child<QRadioButton>("NE_800n2200mtrs")->text(), lower + "-" + upper);
    QCOMPARE(Child<QRadioButton>("NE_2200mtrs")->text(), QStringLiteral("Above %1").arg(upper));
    QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, true), to);
    QCOMPARE(dialog->GetPreviousDistanceUnit(), to);
    // The unit update keeps the bounds in the dialog; Apply stores them.
    QCOMPARE(Settings()->alt800Value, 800.0);
    QCOMPARE(Settings()->alt2200Value, 2200.0);
}

void TestProjectPreferences::temperatureUnits_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QStringList>("scale");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<QString>("symbol");
    const QStringList celsius = {"-40", "-30", "-20", "-10", "0", "10", "20", "30", "40", "50", "60", "70"};
    const QStringList kelvin = {"233", "243", "253", "263", "273", "283", "293", "303", "313", "323", "333", "343"};
    const QStringList fahrenheit = {"-40", "-22", "-4", "14", "32", "50", "68", "86", "104", "122", "140", "158"};
    // 22 degrees Celsius typed: the dialog holds it and shows it in the
    // last unit, to the field's whole degrees (71.6 F shows 72); the first
    // unit takes nothing off it (through Fahrenheit it is still 22 C).
    QTest::newRow("C to C") << "Celcius" << "Celcius" << 22 << celsius << -40 << 75 << Degrees('C');
    QTest::newRow("C to K") << "Celcius" << "Kelvin" << 295 << kelvin << 233 << 348 << "K";
    QTest::newRow("C to F") << "Celcius" << "Farenheit" << 72 << fahrenheit << -40 << 167 << Degrees('F');
    QTest::newRow("K to C") << "Kelvin" << "Celcius" << 22 << celsius << -40 << 75 << Degrees('C');
    QTest::newRow("K to K") << "Kelvin" << "Kelvin" << 295 << kelvin << 233 << 348 << "K";
    QTest::newRow("K to F") << "Kelvin" << "Farenheit" << 72 << fahrenheit << -40 << 167 << Degrees('F');
    QTest::newRow("F to C") << "Farenheit" << "Celcius" << 22 << celsius << -40 << 75 << Degrees('C');
    QTest::newRow("F to K") << "Farenheit" << "Kelvin" << 295 << kelvin << 233 << 348 << "K";
    QTest::newRow("F to F") << "Farenheit" << "Farenheit" << 72 << fahrenheit << -40 << 167 << Degrees('F');
}

void TestProjectPreferences::temperatureUnits()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, slider);
    QFETCH(QStringList, scale);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(QString, symbol);
    ShowWithProjectUnits();
    Tabs()->setCurrentIndex(1);
    Type("NE_tempValue", "22");
    QCOMPARE(Child<QSlider>("temperatureSlider")->value(), 22);
    Pick("MU_tempUnitValue", from);
    Pick("MU_tempUnitValue", to);
    const QStringList scaleNames = {"label_30", "label_32", "label_31", "label_29", "label_28", "label_27",
                                    "label_26", "label_25", "label_24", "label_23", "label_22", "label_21"};
    for (int i = 0; i < 12; ++i)
        QCOMPARE(Child<QLabel>(scaleNames[i])->text(), scale[i]);
    QCOMPARE(Child<QSlider>("temperatureSlider")->value(), slider);
    QCOMPARE(Spin("NE_tempValue")->value(), double(slider));
    QCOMPARE(Child<QSlider>("temperatureSlider")->minimum(), lowest);
    QCOMPARE(Child<QSlider>("temperatureSlider")->maximum(), highest);
    QCOMPARE(Spin("NE_tempValue")->minimum(), double(lowest));
    QCOMPARE(Spin("NE_tempValue")->maximum(), double(highest));
    QCOMPARE(Child<QLabel>("celciusLbl")->text(), symbol);
    QCOMPARE(dialog->GetPreviousTemperatureUnit(), to);
}

void TestProjectPreferences::pressureUnits_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QString>("text");
    const struct {
        const char *unit;
        double lowest, highest, shown;
        const char *text;
    } units[] = {{"Kilopascals", 50, 110, 101.33, "kPa"},
                 {"Pascals", 50000, 110000, 101325, "Pa"},
                 {"Millibars", 500, 1100, 1013.25, "mb"}};
    for (const auto &from : units)
        for (const auto &to : units)
            QTest::addRow("%s to %s", from.unit, to.unit)
                << QString::fromLatin1(from.unit) << QString::fromLatin1(to.unit) << to.lowest << to.highest
                << to.shown << QString::fromLatin1(to.text);
}

void TestProjectPreferences::pressureUnits()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    QFETCH(double, shown);
    QFETCH(QString, text);
    ShowWithProjectUnits();
    QVERIFY(Child<QRadioButton>("NE_800mtrs")->isChecked());
    Pick("MU_pressureUnitValue", from);
    Pick("MU_pressureUnitValue", to);
    QelCustomDoubleSpinBox *spin = Spin("NE_pressureValue");
    QVERIFY(std::fabs(spin->minimum() - lowest) < 1e-6);
    QVERIFY(std::fabs(spin->maximum() - highest) < 1e-6);
    QCOMPARE(spin->value(), shown);
    QCOMPARE(spin->decimals(), 2);
    QCOMPARE(Child<QLabel>("millibarsLbl")->text(), text);
    QVERIFY(Child<QRadioButton>("NE_800mtrs")->isChecked());
    QVERIFY(!Child<QRadioButton>("NE_800n2200mtrs")->isChecked());
    QCOMPARE(dialog->GetPreviousPressureUnit(), to);

    // A typed pressure off the presets travels through the units too.
    Type("NE_pressureValue", QString::number(900 * lowest / 500, 'f', 2));
    QVERIFY(!Child<QRadioButton>("NE_800mtrs")->isChecked());
    Pick("MU_pressureUnitValue", "Pascals");
    QCOMPARE(spin->value(), 90000.0);
    for (const char *name : {"NE_800mtrs", "NE_800n2200mtrs", "NE_2200mtrs"})
        QVERIFY2(!Child<QRadioButton>(name)->isChecked(), name);
}

void TestProjectPreferences::sameUnitTwice()
{
    ShowWithProjectUnits();
    Tabs()->setCurrentIndex(2);
    QTest::mouseClick(Child<QPushButton>("GridManual"), Qt::LeftButton);
    Type("YmaxValue", "12.5");
    Pick("MU_distanceUnitValue", "Meters");
    Pick("MU_tempUnitValue", "Celcius");
    Pick("MU_pressureUnitValue", "Millibars");
    QCOMPARE(Spin("YmaxValue")->value(), 12.5);
    QCOMPARE(Child<QSlider>("temperatureSlider")->value(), 20);
    QCOMPARE(Spin("NE_pressureValue")->value(), 1013.25);
    QCOMPARE(dialog->GetAltitudeLowerBound(), 800.0);
    QCOMPARE(Child<QRadioButton>("NE_800mtrs")->text(), QStringLiteral("Below 800m "));
    QCOMPARE(dialog->GetPressureRangeValues().first(), 500.0);
}

void TestProjectPreferences::weightUnitAlone()
{
    ShowWithProjectUnits();
    Tabs()->setCurrentIndex(2);
    QTest::mouseClick(Child<QPushButton>("GridManual"), Qt::LeftButton);
    Type("ZminValue", "-3");
    Type("NE_pressureValue", "950");
    for (const QString &unit : QStringList{"Pounds", "Ounces", "Grams", "Metric Tons"}) {
        Pick("MU_weightUnitValue", unit);
        QCOMPARE(Spin("ZminValue")->value(), -3.0);
        QCOMPARE(Spin("NE_pressureValue")->value(), 950.0);
        QCOMPARE(Child<QSlider>("temperatureSlider")->value(), 20);
        QCOMPARE(Child<QLabel>("XMinUnits")->text(), QStringLiteral("m"));
    }
    // In default mode the limits are set to the defaults again.
    QTest::mouseClick(Child<QPushButton>("GridAuto"), Qt::LeftButton);
    Spin("XminValue")->setValue(1);
    Pick("MU_weightUnitValue", "Kilograms");
    QCOMPARE(Spin("XminValue")->value(), -20.0);
}

void TestProjectPreferences::noProject()
{
    // Shown without a project: the form's values stay.
    QelProjectManager::DeleteInstance();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    Pick("MU_tempUnitValue", "Farenheit");
    QCOMPARE(Child<QLabel>("celciusLbl")->text(), Degrees('F'));
    QCOMPARE(Child<QLabel>("label_30")->text(), QStringLiteral("-40"));
    QCOMPARE(Child<QLabel>("label_21")->text(), QStringLiteral("70"));
    QCOMPARE(Child<QSlider>("temperatureSlider")->value(), 20);
    QCOMPARE(Child<QSlider>("temperatureSlider")->maximum(), 80);
    Pick("MU_distanceUnitValue", "Feet");
    QCOMPARE(Child<QLabel>("ZMaxUnits")->text(), QStringLiteral("ft"));
    QCOMPARE(Spin("ZmaxValue")->value(), 30.0);
    QCOMPARE(Child<QRadioButton>("NE_2200mtrs")->text(), QStringLiteral("   Above 2200m"));
    QVERIFY(dialog->GetPreviousDistanceUnit().isEmpty());
    QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, true), QStringLiteral("Meters"));
    Pick("MU_pressureUnitValue", "Pascals");
    QCOMPARE(Child<QLabel>("millibarsLbl")->text(), QStringLiteral("Pa"));
    QCOMPARE(Spin("NE_pressureValue")->maximum(), 1100.0);
}

void TestProjectPreferences::cancelLeavesProjectAndUnitManager()
{
    ShowWithProjectUnits();
    const QelProjectSettings before = *Settings();
    Pick("MU_distanceUnitValue", "Feet");
    Pick("MU_tempUnitValue", "Farenheit");
    Pick("MU_pressureUnitValue", "Pascals");
    Pick("MU_weightUnitValue", "Pounds");
    QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, true), QStringLiteral("Feet"));
    QTest::mouseClick(Child<QPushButton>("MU_cancel"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    const QelProjectSettings *after = Settings();
    QCOMPARE(after->distanceUnit, before.distanceUnit);
    QCOMPARE(after->temperatureUnit, before.temperatureUnit);
    QCOMPARE(after->pressureUnit, before.pressureUnit);
    QCOMPARE(after->weightUnit, before.weightUnit);
    QCOMPARE(after->alt800Value, before.alt800Value);
    QCOMPARE(after->alt2200Value, before.alt2200Value);
    QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, true), QStringLiteral("Meters"));
    QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_TEMPERATURE, true), QStringLiteral("Celcius"));
    QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_PRESSURE, true), QStringLiteral("Millibars"));
    // The dialog still holds its values in the picked units, so the next
    // showing converts them back.
    ShowWithProjectUnits();
    QCOMPARE(Child<QRadioButton>("NE_800n2200mtrs")->text(), QStringLiteral("800m-2200m"));
    QCOMPARE(Spin("NE_pressureValue")->value(), 1013.25);
}

void TestProjectPreferences::screenshot()
{
    ShowWithProjectUnits();
    const QString folder = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    for (int index : {0, 1, 2}) {
        Tabs()->setCurrentIndex(index);
        QApplication::processEvents();
        const QImage image = dialog->grab().toImage();
        QCOMPARE(image.size(), QSize(780, 483));
        // The selected tab wears the page grey, the others the frame's.
        QTabBar *bar = Tabs()->tabBar();
        for (int tab = 0; tab < 3; ++tab) {
            const QPoint corner = bar->mapTo(dialog.get(), bar->tabRect(tab).topLeft() + QPoint(4, 6));
            QCOMPARE(QColor(image.pixel(corner)).name(),
                     tab == index ? QStringLiteral("#555555") : QStringLiteral("#404040"));
        }
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(QStringLiteral("preferences_%1.png").arg(index)));
    }
}

QTEST_MAIN(TestProjectPreferences)
#include "tst_project_preferences.moc"
