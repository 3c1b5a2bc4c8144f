// The prediction band chosen in the toolbar as the main window stores it: the
// centre frequency only when value and index both changed (a NaN always
// counts as changed), bandwidth and octave range when changed, each store
// dropping the pressure map with its surfaces and none marking the project
// modified; a bandwidth chosen in the toolbar reaching both slots; and the
// amperage calculator page opened through the URL hook only on a network.
#include "InventoryWindow.h"
#include "CanvasCallLog.h"
#include "tests/SpeakerData/LogTail.h"

#include "Application/QelInstallation.h"
#include "Panels/QelToolBar.h"
#include "Prediction/QelPrediction.h"

#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// QCOMPARE on the whole take() list means exactly one clear after a store; a second clear or
// another canvas call would fail as well.
const QString cleared = QStringLiteral("ClearPressureMap(true)");

// The log lines that name the text.
QStringList Lines(const QStringList &lines, const QString &text)
{
    QStringList out;
    for (const QString &line : lines) {
        if (line.contains(text))
            out << line;
    }
    return out;
}

} // namespace

class TestMainWindowPredictionBand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void frequencyStoredWhenBothChange_data();
    void frequencyStoredWhenBothChange();
    void bandwidthStoredWhenChanged_data();
    void bandwidthStoredWhenChanged();
    void octaveRangeStoredWhenChanged_data();
    void octaveRangeStoredWhenChanged();
    void bandwidthChosenInTheToolbar();
    void calculatorPage_data();
    void calculatorPage();
    void calculatorAddressFromTheInstallation();
    void withoutProjectOnlyTheLogLines();

private:
    // Dereferences w, so it works only between initTestCase() and cleanupTestCase().
    QelHomePage *Window() const { return w->window.get(); }
    QelToolBar *ToolBar() const { return Window()->predictionToolBar; }

    // One window serves every test, so the project keeps its frequency, bandwidth and range from
    // row to row. Each test therefore sets its own starting values first.
    std::unique_ptr<InventoryWindow> w;
    LogTail tail;
};

void TestMainWindowPredictionBand::initTestCase()
{
    tail.open();
    w.reset(new InventoryWindow);
    // The tests read project->prediction without a null check, so one has to exist before the
    // first row runs.
    if (!w->project->prediction)
        w->project->prediction = new QelPrediction;
}

void TestMainWindowPredictionBand::cleanupTestCase()
{
    w.reset();
}

// Qt Test calls this before every data row, not just once per test function.
void TestMainWindowPredictionBand::init()
{
    w->shown.clear();
    w->opened.clear();
    w->project->isModified = false;
    // Off the network unless a test says otherwise; this also replaces the hook left by the
    // previous row.
    QelNetworkCheck::SetHook([] { return false; });
}

void TestMainWindowPredictionBand::frequencyStoredWhenBothChange_data()
{
    QTest::addColumn<double>("storedFrequency");
    QTest::addColumn<int>("storedIndex");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("stored");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("both changed") << 1000.0 << 10 << 2000.0 << 11 << true;
    QTest::newRow("only the index changed") << 1000.0 << 10 << 1000.0 << 11 << false;
    QTest::newRow("only the frequency changed") << 1000.0 << 10 << 2000.0 << 10 << false;
    QTest::newRow("nothing changed") << 31.5 << 3 << 31.5 << 3 << false;
    // NaN compares unequal to everything, so the frequency half of the test holds and the index
    // alone decides: 10 to 12 stores, while 10 to 10 in the next row does not.
    QTest::newRow("a NaN with a new index") << 1000.0 << 10 << nan << 12 << true;
    QTest::newRow("a NaN with the same index") << 1000.0 << 10 << nan << 10 << false;
    QTest::newRow("after a stored NaN, a frequency with a new index") << nan << 12 << 500.0 << 7 << true;
}

void TestMainWindowPredictionBand::frequencyStoredWhenBothChange()
{
    QFETCH(double, storedFrequency);
    QFETCH(int, storedIndex);
    QFETCH(double, frequency);
    QFETCH(int, index);
    QFETCH(bool, stored);
    // Set before the canvas log is created and after which the tail is marked, so that only the
    // effects of the signal are compared.
    w->project->SetCurrentFrequency(storedFrequency, storedIndex);
    tail.mark();
    CanvasCallLog log;
    // Emitting the toolbar's signal covers the connection as well as the slot. The checks follow
    // at once without an event loop, so the slot has to run synchronously.
    emit ToolBar()->CurrentFrequencyChanged(frequency, index);
    QCOMPARE(log.take(), stored ? QStringList{cleared} : QStringList());
    const double expectedFrequency = stored ? frequency : storedFrequency;
    const double now = double(w->project->getCurrentFrequency());
    // NaN-ness is compared first and the value only for real numbers, because a NaN does not equal
    // itself.
    QCOMPARE(std::isnan(now), std::isnan(expectedFrequency));
    if (!std::isnan(expectedFrequency))
        QCOMPARE(now, double(float(expectedFrequency)));
    QCOMPARE(w->project->getCurrentIndex(), stored ? index : storedIndex);
    // The prediction is told the stored frequency.
    const double told = w->project->prediction->GetFrequencyValue();
    // Unlike the project's value, this one is compared without narrowing to float. In the rows
    // that store nothing it must still be storedFrequency, which the test passes only to the
    // project.
    QCOMPARE(std::isnan(told), std::isnan(expectedFrequency));
    if (!std::isnan(expectedFrequency))
        QCOMPARE(told, expectedFrequency);
    QVERIFY(!w->project->isModified);
    // Both lines are expected in every row, so a slot that returned early on an unchanged value
    // without its End line would fail.
    QCOMPARE(Lines(tail.messages(), QStringLiteral("OnFrequencyValueChanged")),
             (QStringList{QStringLiteral("On frequency Changed... Method QelHomePage::OnFrequencyValueChanged Start"),
                          QStringLiteral("Method QelHomePage::OnFrequencyValueChanged End")}));
}

void TestMainWindowPredictionBand::bandwidthStoredWhenChanged_data()
{
    QTest::addColumn<int>("storedIndex");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("divisor");
    // Index 1 stands for a third of an octave. The divisor is checked here too, although the slot
    // stores nothing, so setting the index on the project must be enough to give 3.
    QTest::newRow("the same again") << 1 << 1 << false << 3;
    QTest::newRow("1/12 octave") << 1 << 3 << true << 12;
    QTest::newRow("one octave") << 4 << 0 << true << 1;
    // An index outside the list is kept as it is, not clamped: 7 reads back as 7, and only the
    // divisor falls back to 24.
    QTest::newRow("outside the list: stored, divisor 24") << 0 << 7 << true << 24;
    QTest::newRow("negative: stored, divisor 24") << 2 << -1 << true << 24;
}

void TestMainWindowPredictionBand::bandwidthStoredWhenChanged()
{
    QFETCH(int, storedIndex);
    QFETCH(int, index);
    QFETCH(bool, stored);
    QFETCH(int, divisor);
    w->project->SetBandwidthIndex(storedIndex);
    CanvasCallLog log;
    // Called directly rather than through the combo box, which could not offer an index such as 7.
    Window()->OnBandwidthChanged(index);
    QCOMPARE(log.take(), stored ? QStringList{cleared} : QStringList());
    // Holds for both outcomes, since in the unchanged row index equals storedIndex.
    QCOMPARE(w->project->GetBandwidthIndex(), index);
    QCOMPARE(w->project->prediction->GetBandwidthDenominatorValue(), divisor);
    QVERIFY(!w->project->isModified);
}

void TestMainWindowPredictionBand::octaveRangeStoredWhenChanged_data()
{
    QTest::addColumn<int>("storedIndex");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("stored");
    QTest::newRow("the same again") << 4 << 4 << false;
    QTest::newRow("another band") << 4 << 9 << true;
    // Index 0 is a choice like the others: going from 6 to 0 must store and clear.
    QTest::newRow("back to the first") << 6 << 0 << true;
}

void TestMainWindowPredictionBand::octaveRangeStoredWhenChanged()
{
    QFETCH(int, storedIndex);
    QFETCH(int, index);
    QFETCH(bool, stored);
    w->project->SetOctaveRangeIndex(storedIndex);
    CanvasCallLog log;
    Window()->OnOctaveRangeChanged(index);
    QCOMPARE(log.take(), stored ? QStringList{cleared} : QStringList());
    QCOMPARE(w->project->GetOctaveRangeIndex(), index);
    QVERIFY(!w->project->isModified);
}

void TestMainWindowPredictionBand::bandwidthChosenInTheToolbar()
{
    auto *bandwidth = ToolBar()->findChild<QComboBox *>(QStringLiteral("bandwidth"));
    auto *ranges = ToolBar()->findChild<QComboBox *>(QStringLiteral("freqRange"));
    // The box is looked for under the toolbar first and then in the whole window, so the test does
    // not depend on which of them is its parent.
    if (!bandwidth)
        bandwidth = Window()->findChild<QComboBox *>(QStringLiteral("bandwidth"));
    if (!ranges)
        ranges = Window()->findChild<QComboBox *>(QStringLiteral("freqRange"));
    QVERIFY(bandwidth && ranges);
    // A combo box signals only when its index changes, so it has to start away from 4 or the later
    // selection would do nothing.
    bandwidth->setCurrentIndex(0);
    w->project->SetOctaveRangeIndex(0);
    tail.mark();
    CanvasCallLog log;
    // "1/24 Octave": the toolbar refills the ranges and reports both, in order.
    bandwidth->setCurrentIndex(4);
    QCOMPARE(w->project->GetBandwidthIndex(), 4);
    QCOMPARE(w->project->prediction->GetBandwidthDenominatorValue(), 24);
    QCOMPARE(ranges->count(), 10);
    // Compared with whatever range the box shows after the refill, so the project and the toolbar
    // must agree without the test fixing the index.
    QCOMPARE(w->project->GetOctaveRangeIndex(), ranges->currentIndex());
    // Only contains() here, because the bandwidth and the range may each clear the map and the
    // number of clears depends on whether the range index moved.
    QVERIFY(log.take().contains(cleared));
    QStringList order;
    // Reduces "Method QelHomePage::OnBandwidthChanged Start" to "OnBandwidthChanged Start",
    // leaving the slots in the order they were entered.
    for (const QString &line : tail.messages()) {
        if (line.endsWith(QStringLiteral("Start")) && line.contains(QStringLiteral("QelHomePage::On")))
            order << line.section(QStringLiteral("::"), 1);
    }
    // Checked by itself because a missing entry gives -1, which would pass the order check below
    // as smaller than any position found.
    QVERIFY2(order.indexOf(QStringLiteral("OnBandwidthChanged Start")) >= 0, qPrintable(order.join('|')));
    // The last range report is used, so one made earlier during the refill does no harm; if there
    // is none, -1 makes this fail.
    QVERIFY2(order.indexOf(QStringLiteral("OnBandwidthChanged Start"))
                 < order.lastIndexOf(QStringLiteral("OnOctaveRangeChanged Start")),
             qPrintable(order.join('|')));
    QVERIFY(!w->project->isModified);
}

// "opens" is what the URL hook answers and "asked" is whether it is called at all, so in the
// off-network row the value of "opens" plays no part.
void TestMainWindowPredictionBand::calculatorPage_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("message");
    QTest::newRow("on a network") << true << true << true << QString();
    QTest::newRow("the browser fails") << true << false << true << "Unable to open the BTU Calculator Link.";
    QTest::newRow("off the network: nothing tried, nothing said") << false << true << false << QString();
}

void TestMainWindowPredictionBand::calculatorPage()
{
    QFETCH(bool, network);
    QFETCH(bool, opens);
    QFETCH(bool, asked);
    QFETCH(QString, message);
    QelNetworkCheck::SetHook([network] { return network; });
    // opens is captured by value because the hook stays installed after this function returns, and
    // a later click can still reach it.
    QelUrlOpener::SetHook([this, opens](const QUrl &url) {
        w->opened << url;
        return opens;
    });
    auto *button = Window()->findChild<QPushButton *>(QStringLiteral("BtuCalculator"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(w->opened.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(w->opened.first(), QUrl(QelInstallation::AmperageCalculatorAddress()));
        // The path is also checked literally, so the comparison above cannot pass merely because
        // both sides use the same wrong page.
        QCOMPARE(w->opened.first().path(), QStringLiteral("/amperage-btu-calculator/"));
    }
    QCOMPARE(w->shown.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(w->shown.first().text, message);
        QCOMPARE(w->shown.first().kind, QEL_MESSAGE_ERROR);
    }
}

void TestMainWindowPredictionBand::calculatorAddressFromTheInstallation()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The inner block ends the life of the QSettings object, which writes its values to disk at
    // the latest in its destructor; Reload(file) needs them there.
    const QString file = folder.filePath(QStringLiteral("installation.ini"));
    {
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Tools/AmperageCalculator"),
                     QStringLiteral("https://tools.example.invalid/amperage-btu-calculator/"));
    }
    QelInstallation::Reload(file);
    QelNetworkCheck::SetHook([] { return true; });
    auto *button = Window()->findChild<QPushButton *>(QStringLiteral("BtuCalculator"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // Put back before the checks, since a failing QCOMPARE returns from the function and would
    // leave later tests with the temporary address.
    QelInstallation::Reload();
    QCOMPARE(w->opened, QList<QUrl>{QUrl(QStringLiteral("https://tools.example.invalid/amperage-btu-calculator/"))});
    QVERIFY(w->shown.isEmpty());
}

void TestMainWindowPredictionBand::withoutProjectOnlyTheLogLines()
{
    QelProject *project = Window()->currentProject;
    // The values passed to the slots below (2000 with 11, 3 and 5) all differ from these, so a
    // store that reached the project would show.
    project->SetCurrentFrequency(1000.0, 10);
    project->SetBandwidthIndex(1);
    project->SetOctaveRangeIndex(0);
    Window()->currentProject = nullptr;
    tail.mark();
    CanvasCallLog log;
    Window()->OnFrequencyValueChanged(2000.0, 11);
    Window()->OnBandwidthChanged(3);
    Window()->OnOctaveRangeChanged(5);
    const QStringList calls = log.take();
    const QStringList lines = tail.messages();
    // Restored before the first QCOMPARE, because a failure returns at once and the shared window
    // would stay without a project.
    Window()->currentProject = project;
    QCOMPARE(calls, QStringList());
    // Three slots with a Start and an End line each make 6.
    QCOMPARE(Lines(lines, QStringLiteral("Method QelHomePage::On")).size(), 6);
    QCOMPARE(project->getCurrentIndex(), 10);
    QCOMPARE(project->GetBandwidthIndex(), 1);
    QCOMPARE(project->GetOctaveRangeIndex(), 0);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it; without that its meta-object would be undefined at link time.
QTEST_MAIN(TestMainWindowPredictionBand)
#include "tst_main_window_prediction_band.moc"
