// The prediction toolbar's form and its own slots, driven as a user drives
// them: the widgets the main window reaches by name with their items, tips,
// sizes and accessible names, the start state (Clear and the electrical
// controls hidden, the level box's range and decimals), Tab kept inside the
// level box while other keys reach it, a new level announced before the
// generator labels' colour is reset, and a noise pick and the power-calculator
// button announced.
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "Panels/QelToolBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Looks a widget up by C++ type and object name, searching nested children too. A missing name, or
// a widget of another type under that name, ends the whole test program through qFatal instead of
// returning null, so the callers use the pointer without checking it.
template <typename T>
T *ChildPredictionToolbar(QelToolBar &bar, const QString &name)
{
    T *child = bar.findChild<T *>(name);
    if (!child)
        qFatal("no widget %s", qPrintable(name));
    return child;
}

// Collects the display texts in index order, so a comparison with an expected list checks both
// wording and order. An empty combo gives an empty list.
QStringList Items(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here. Each test builds its own QelToolBar, so no level, focus or style carries over from one to
// the next.
class TestPredictionToolbar : public QObject
{
    Q_OBJECT
private slots:
    void combos_data();
    void combos();
    void startState();
    void tabStaysInLevelBox();
    void levelChangeAnnouncedAndColoursReset();
    void noiseAndPowerCalculator();
    void screenshot();
};

// Qt Test pairs this table with combos() by the _data suffix and runs combos() once per row. The
// column names and types must match the QFETCH lines there exactly, or the fetch aborts the test.
void TestPredictionToolbar::combos_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("accessible");
    QTest::newRow("noise") << "NoiseComboBox" << QStringList{"Pink Noise - dB(V)", "Dask - dB", "Vorl - dB"}
                           << "Generator Noise Type" << "";
    QTest::newRow("bandwidth") << "bandwidth"
                               << QStringList{"1 Octave", "1/3 Octave", "1/6 Octave", "1/12 Octave", "1/24 Octave"}
                               << "Relative Bandwidth" << "toolBar_comboBox";
    QTest::newRow("range") << "freqRange" << QStringList{"20 Hz to 20 kHz"} << "Octave Range" << "toolBar_comboBox";
    // The one row with no items. It makes combos() expect a current index of -1 and skip the entry
    // height check, which needs an entry at row 0.
    QTest::newRow("frequency") << "predictionFreq" << QStringList{} << "Center Frequency" << "toolBar_comboBox";
    QTest::newRow("voltage") << "electricalConsumption" << QStringList{"100 V", "115 V", "230 V"}
                             << "AC Voltage Range" << "toolBar_comboBox";
}

void TestPredictionToolbar::combos()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    QFETCH(QString, tip);
    QFETCH(QString, accessible);
    // The bar is never shown here; what this test reads must already be in place once the
    // constructor returns.
    QelToolBar bar;
    auto *combo = ChildPredictionToolbar<QelCustomComboBox>(bar, name);
    QCOMPARE(Items(combo), items);
    QCOMPARE(combo->currentIndex(), items.isEmpty() ? -1 : 0);
    QCOMPARE(combo->toolTip(), tip);
    QCOMPARE(combo->accessibleName(), accessible);
    QVERIFY(!combo->isEditable());
    // Every entry of the drop-down list is 25 pixels high.
    if (!items.isEmpty())
        QCOMPARE(combo->view()->itemDelegate()->sizeHint(QStyleOptionViewItem(), combo->model()->index(0, 0)).height(),
                 25);
}

void TestPredictionToolbar::startState()
{
    QelToolBar bar;
    bar.show();
    // Sizes are compared only after the window is exposed, when the layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.height(), 39);
    QCOMPARE(ChildPredictionToolbar<QWidget>(bar, "toolBarWidget_2")->accessibleName(), QStringLiteral("toolbarwidget"));
    for (const char *separator : {"widget_5", "widget_2", "widget_3", "widget", "widget_4"})
        QCOMPARE(ChildPredictionToolbar<QWidget>(bar, separator)->accessibleName(), QStringLiteral("toolBar_Widget"));

    auto *predict = ChildPredictionToolbar<QPushButton>(bar, "predict");
    QVERIFY(predict->isVisible());
    QCOMPARE(predict->text(), QStringLiteral("Predict"));
    QCOMPARE(predict->accessibleName(), QStringLiteral("toolBar_PBtn"));
    QCOMPARE(predict->size(), QSize(100, 28));
    // isHidden() is true only for a widget that is itself hidden, whereas isVisible() also depends
    // on every ancestor. That is why the start state checks isHidden() for these controls.
    QVERIFY(ChildPredictionToolbar<QPushButton>(bar, "clear")->isHidden());
    QCOMPARE(ChildPredictionToolbar<QPushButton>(bar, "BtuCalculator")->text(), QStringLiteral("Power Calc"));
    QVERIFY(ChildPredictionToolbar<QWidget>(bar, "EcWidget")->isHidden());
    QVERIFY(ChildPredictionToolbar<QWidget>(bar, "ElectricalValues")->isHidden());
    QVERIFY(ChildPredictionToolbar<QPushButton>(bar, "VoltageOutOfRange")->isHidden());

    QStringList readOuts;
    // The names follow the order of the expected texts below: label_11 gives "Max:", then
    // maxSPLValue gives "0". A name added or moved here needs the same change in that list.
    for (const char *name : {"label", "label_11", "maxSPLValue", "label_7", "minSPLValue", "label_4", "deltaSPLValue",
                             "label_3", "ecMaxValue", "label_9", "label_5", "ecMaxVal_Plus_30Percent", "label_8"})
        readOuts << ChildPredictionToolbar<QLabel>(bar, name)->text();
    QCOMPARE(readOuts, QStringList({"SPL (dB):", "Max:", "0", "| Min:", "0", "| \u0394:", "0", "Max Cont:", "0.00",
                                    "A", "Max Cont (+30 %):", "0.00", "A "}));

    auto *level = ChildPredictionToolbar<QelDoubleSpinBox>(bar, "genLevelValue");
    QCOMPARE(level->minimum(), -90.0f);
    QCOMPARE(level->maximum(), 50.0f);
    QCOMPARE(level->decimals(), 1);
    QCOMPARE(level->singleStep(), 0.1f);
    QCOMPARE(level->value(), 0.0f);
    // With one decimal the box still shows a whole value without its fraction: 0 reads "0", while
    // 0.1 reads "0.1".
    QCOMPARE(level->text(), QStringLiteral("0"));
    QCOMPARE(level->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(level->size(), QSize(60, 26));
}

void TestPredictionToolbar::tabStaysInLevelBox()
{
    QelToolBar bar;
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.activateWindow();
    // Activation is asynchronous and a widget has keyboard focus only in the active window, so the
    // test polls before it clicks.
    QTRY_VERIFY(bar.isActiveWindow());
    auto *level = ChildPredictionToolbar<QelDoubleSpinBox>(bar, "genLevelValue");
    QTest::mouseClick(level->findChild<QLineEdit *>(), Qt::LeftButton);
    QTRY_VERIFY(level->hasFocus());
    // Tab would otherwise pass the focus on along the bar.
    QVERIFY(level->nextInFocusChain() != level);
    // Keys go to whichever widget has the focus, not straight to the box. If the first Tab let the
    // focus escape, the next key would follow it there as it would for a user.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(level->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(level->hasFocus());
    // Only Tab is held: other keys pass the filter to the box, and Shift+Tab
    // moves the focus back out of it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(level->value(), 0.2f);
    // Qt reports Shift+Tab as Key_Backtab, a key code of its own, so holding Key_Tab does not hold
    // this one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(!level->hasFocus());
    QVERIFY(bar.isAncestorOf(QApplication::focusWidget()));
}

void TestPredictionToolbar::levelChangeAnnouncedAndColoursReset()
{
    QelToolBar bar;
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto *level = ChildPredictionToolbar<QelDoubleSpinBox>(bar, "genLevelValue");
    QLabel *gen = ChildPredictionToolbar<QLabel>(bar, "label_2");
    QLabel *levelLabel = ChildPredictionToolbar<QLabel>(bar, "label_6");
    // The main window marks the level in red.
    gen->setStyleSheet(QStringLiteral("color:red;"));
    levelLabel->setStyleSheet(QStringLiteral("color:red;"));
    // The main window's slot runs while the marking is still there.
    QList<float> levels;
    QStringList stylesWhenAnnounced;
    // The connection is direct, so the lambda runs inside the emit and records the styles as a
    // receiver sees them at that moment. Reading them after the key press would show only the
    // final state.
    connect(&bar, &QelToolBar::onGenLevelValueChanged, &bar, [&](float value) {
        levels << value;
        stylesWhenAnnounced << gen->styleSheet() << levelLabel->styleSheet();
    });

    level->setFocus();
    QTest::keyClick(level, Qt::Key_Up);
    // One Up step takes the level from 0 to 0.1, and a list of exactly one entry also proves that
    // the step is announced once.
    QCOMPARE(levels, QList<float>{0.1f});
    QCOMPARE(stylesWhenAnnounced, QStringList({"color:red;", "color:red;"}));
    // The reset reaches the level box as well as the two labels. The casts give the braced list a
    // single element type.
    for (QWidget *w : {static_cast<QWidget *>(gen), static_cast<QWidget *>(levelLabel), static_cast<QWidget *>(level)})
        QCOMPARE(w->styleSheet(), QStringLiteral("color:#dedede;"));
    QCOMPARE(level->text(), QStringLiteral("0.1"));
}

void TestPredictionToolbar::noiseAndPowerCalculator()
{
    QelToolBar bar;
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // The spies are attached before any input, because a spy records only what is emitted after
    // its creation.
    QSignalSpy noise(&bar, &QelToolBar::onNoiseComboBoxCurrentIndexChanged);
    QSignalSpy power(&bar, &QelToolBar::onBtuCalculatorButtonClicked);
    auto *combo = ChildPredictionToolbar<QComboBox>(bar, "NoiseComboBox");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(noise.size(), 1);
    // Down moves the selection from index 0 to 1. The signal carries the entry's text, not its
    // index.
    QCOMPARE(noise.at(0).at(0).toString(), QStringLiteral("Dask - dB"));
    QTest::mouseClick(ChildPredictionToolbar<QPushButton>(bar, "BtuCalculator"), Qt::LeftButton);
    QCOMPARE(power.size(), 1);
}

void TestPredictionToolbar::screenshot()
{
    QelToolBar bar;
    bar.resize(1752, 39);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage image = bar.grab().toImage();
    // A grabbed image is measured in device pixels: at a ratio of 2 the 39 pixel bar gives 78
    // rows.
    QCOMPARE(image.height(), 39 * int(bar.devicePixelRatioF()));
    // The picture is written only when this variable names a directory; a failed save then fails
    // the test.
    const QString dir = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(image.save(QDir(dir).filePath(QStringLiteral("prediction-toolbar.png"))));
    // The Predict button's blue face shows at its centre.
    QPushButton *predict = ChildPredictionToolbar<QPushButton>(bar, "predict");
    // The sample lies 8 pixels in from the button's left edge at half its height, so (8, 14) for a
    // height of 28, translated into the bar's coordinates.
    const QPoint centre = predict->mapTo(&bar, QPoint(8, predict->height() / 2));
    const QColor face = image.pixelColor(centre);
    // Both limits are needed: a light grey such as #dedede has a blue of 222 but fails on its red
    // of 222. On failure the sampled colour is printed.
    QVERIFY2(face.blue() > 150 && face.red() < 130, qPrintable(face.name()));
}

// Supplies main() with a QApplication, which widgets require. The .moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestPredictionToolbar)
#include "tst_prediction_toolbar.moc"
