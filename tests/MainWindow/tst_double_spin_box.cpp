// The single-precision number field driven as a user drives it: typed texts
// under its pattern, committed with Enter, Return or the loss of focus, the
// text form chosen per value, clamping with the range warning (answered and
// recorded through the message-box hook), the key table, Up and Down steps,
// log stepping and the wheel.
#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "RangeWarnings.h"

#include <QLineEdit>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestDoubleSpinBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedAndCommitted_data();
    void typedAndCommitted();
    void shownDecimals_data();
    void shownDecimals();
    void settingValuesAndSignals();
    void steps_data();
    void steps();
    void keyTable_data();
    void keyTable();
    void wheelChangesNothing();
    void oneLineEditTakingTheFieldsPattern();
    void warningText_data();
    void warningText();

private:
    // A fresh field with the given decimals and range, showing start.
    void Prepare(int decimals, float minimum, float maximum, float start);
    void Type(const QString &text);

    std::unique_ptr<QWidget> host;
    QelDoubleSpinBox *box = nullptr;
    QLineEdit *edit = nullptr;
    QStringList warnings;
};

void TestDoubleSpinBox::init()
{
    RangeWarnings::Record(&warnings);
    host.reset(new QWidget);
    host->resize(200, 60);
    box = new QelDoubleSpinBox(host.get());
    box->setObjectName(QStringLiteral("field"));
    edit = box->findChild<QLineEdit *>();
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
}

void TestDoubleSpinBox::cleanup()
{
    host.reset();
    QelMessageBox::SetHook({});
}

void TestDoubleSpinBox::Prepare(int decimals, float minimum, float maximum, float start)
{
    box->setDecimals(decimals);
    box->setMinimum(minimum);
    box->setMaximum(maximum);
    box->setValue(start);
    warnings.clear();
}

void TestDoubleSpinBox::Type(const QString &text)
{
    edit->clear();
    QTest::keyClicks(box, text);
}

void TestDoubleSpinBox::typedAndCommitted_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("warning");

    // Start: 5 in 0 to maximum.
    QTest::newRow("one decimal") << 1 << 100.f << "12.3" << "Enter" << "12.3" << 12.3f << "";
    QTest::newRow("whole number") << 1 << 100.f << "12" << "Return" << "12" << 12.f << "";
    QTest::newRow("second decimal cannot be typed") << 1 << 100.f << "12.34" << "Enter" << "12.3" << 12.3f << "";
    QTest::newRow("letters and plus cannot be typed") << 1 << 100.f << "1a+2" << "Enter" << "12" << 12.f << "";
    QTest::newRow("two decimals") << 2 << 100.f << "12.25" << "Enter" << "12.25" << 12.25f << "";
    QTest::newRow("two decimals, a tenth") << 2 << 100.f << "12.5" << "Enter" << "12.5" << 12.5f << "";
    QTest::newRow("two decimals, .0 dropped") << 2 << 100.f << "12.0" << "Enter" << "12" << 12.f << "";
    QTest::newRow("trailing decimal zero cannot be typed") << 2 << 100.f << "1.50" << "Enter" << "1.5" << 1.5f << "";
    QTest::newRow("from 100, rounded down") << 1 << 1000.f << "150.4" << "Enter" << "150" << 150.f << "";
    QTest::newRow("from 100, rounded up") << 1 << 1000.f << "150.5" << "Enter" << "151" << 151.f << "";
    QTest::newRow("above the range") << 1 << 100.f << "150.5" << "Enter" << "100" << 100.f
                                     << RangeWarnings::Text("150.5", "0", "100");
    QTest::newRow("clamped bound keeps its decimal") << 2 << 99.5f << "150" << "Enter" << "99.5" << 99.5f
                                                     << RangeWarnings::Text("150", "0", "99.5");
    QTest::newRow("below the range") << 1 << 100.f << "-7" << "Enter" << "0" << 0.f << RangeWarnings::Text("-7", "0", "100");
    QTest::newRow("commit on leaving") << 1 << 100.f << "42.5" << "focus" << "42.5" << 42.5f << "";
    QTest::newRow("leaving above the range") << 1 << 100.f << "300" << "focus" << "100" << 100.f
                                             << RangeWarnings::Text("300", "0", "100");
    QTest::newRow("empty restores") << 1 << 100.f << "" << "Enter" << "5" << 5.f << "";
    QTest::newRow("minus alone restores") << 1 << 100.f << "-" << "Enter" << "5" << 5.f << "";
    QTest::newRow("empty restores on leaving") << 1 << 100.f << "" << "focus" << "5" << 5.f << "";
    QTest::newRow("Escape restores") << 1 << 100.f << "42" << "Escape" << "5" << 5.f << "";
}

void TestDoubleSpinBox::typedAndCommitted()
{
    QFETCH(int, decimals);
    QFETCH(float, maximum);
    QFETCH(QString, typed);
    QFETCH(QString, commit);
    QFETCH(QString, text);
    QFETCH(float, value);
    QFETCH(QString, warning);
    Prepare(decimals, 0.f, maximum, 5.f);
    QSignalSpy changed(box, &QelDoubleSpinBox::valueChanged);
    Type(typed);
    if (commit == QLatin1String("Enter"))
        QTest::keyClick(box, Qt::Key_Enter);
    else if (commit == QLatin1String("Return"))
        QTest::keyClick(box, Qt::Key_Return);
    else if (commit == QLatin1String("Escape"))
        QTest::keyClick(box, Qt::Key_Escape);
    else {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    QCOMPARE(edit->text(), text);
    QCOMPARE(box->value(), value);
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    // A restored text changes no value and says nothing.
    QCOMPARE(changed.count(), value == 5.f ? 0 : 1);
}

void TestDoubleSpinBox::shownDecimals_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<float>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");

    QTest::newRow("one decimal") << 1 << 0.f << 100.f << 12.3f << "12.3" << 12.3f;
    QTest::newRow("two decimals, hundredths") << 2 << 0.f << 100.f << 12.25f << "12.25" << 12.25f;
    QTest::newRow("two decimals, a tenth") << 2 << 0.f << 100.f << 12.3f << "12.3" << 12.3f;
    QTest::newRow("whole") << 2 << 0.f << 100.f << 7.f << "7" << 7.f;
    QTest::newRow("from 100, made whole") << 2 << 0.f << 1000.f << 150.75f << "151" << 151.f;
    QTest::newRow("from 100, rounding up would leave the range") << 1 << 0.f << 100.7f << 100.6f << "100" << 100.f;
    QTest::newRow("clamped at 100 or more keeps the bound") << 1 << 0.f << 150.7f << 200.f << "151" << 150.7f;
    QTest::newRow("clamped below, negative bound") << 1 << -20.5f << 0.f << -30.f << "-20.5" << -20.5f;
    QTest::newRow("negative, one decimal, tenths") << 1 << -100.f << 100.f << -3.5f << "-3.5" << -3.5f;
    QTest::newRow("negative, one decimal, small fraction") << 1 << -100.f << 100.f << -3.04f << "-3" << -3.04f;
    QTest::newRow("negative, two decimals, hundredths") << 2 << -100.f << 100.f << -3.25f << "-3.25" << -3.25f;
    QTest::newRow("negative, two decimals, a tenth") << 2 << -100.f << 100.f << -3.5f << "-3.5" << -3.5f;
    QTest::newRow("negative, two decimals, whole") << 2 << -100.f << 100.f << -3.f << "-3" << -3.f;
    QTest::newRow("negative, two decimals, from -100") << 2 << -1000.f << 0.f << -150.5f << "-151" << -151.f;
}

void TestDoubleSpinBox::shownDecimals()
{
    QFETCH(int, decimals);
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    QFETCH(float, set);
    QFETCH(QString, text);
    QFETCH(float, value);
    Prepare(decimals, minimum, maximum, 50.f);
    box->setValue(set);
    QCOMPARE(edit->text(), text);
    QCOMPARE(box->value(), value);
    // Programmatic values warn about nothing, clamped or not.
    QVERIFY(warnings.isEmpty());
}

void TestDoubleSpinBox::settingValuesAndSignals()
{
    Prepare(1, 0.f, 100.f, 5.f);
    QStringList order;
    connect(box, &QAbstractSpinBox::editingFinished, this, [&order] { order << QStringLiteral("editingFinished"); });
    connect(box, &QelDoubleSpinBox::valueChanged, this,
            [&order](float v) { order << QStringLiteral("valueChanged %1").arg(double(v)); });
    box->setValue(7.f);
    QCOMPARE(order, (QStringList{QStringLiteral("editingFinished"), QStringLiteral("valueChanged 7")}));

    // The value it has: nothing emitted, the typed text left alone.
    order.clear();
    Type(QStringLiteral("33"));
    box->setValue(7.f);
    QVERIFY(order.isEmpty());
    QCOMPARE(edit->text(), QStringLiteral("33"));

    // A decimal count other than 1 or 2 makes it ignore every value.
    box->setDecimals(0);
    box->setValue(9.f);
    QCOMPARE(box->value(), 7.f);
    QVERIFY(order.isEmpty());
    QCOMPARE(box->decimals(), 0);
}

void TestDoubleSpinBox::steps_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("step");
    QTest::addColumn<bool>("logStep");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("stepAfter");
    QTest::addColumn<QString>("warning");

    // Range 0 to maximum.
    QTest::newRow("up below 100 keeps the step") << 1 << 1000.f << 50.f << 5.f << false << int(Qt::Key_Up) << "55" << 5.f << "";
    QTest::newRow("up from 100 takes step 1") << 1 << 1000.f << 150.f << 5.f << false << int(Qt::Key_Up) << "151" << 1.f << "";
    QTest::newRow("down to 100 takes a tenth") << 1 << 1000.f << 50.f << 5.f << false << int(Qt::Key_Down) << "49.9" << 0.1f << "";
    QTest::newRow("down to 100 takes a hundredth") << 2 << 1000.f << 50.f << 5.f << false << int(Qt::Key_Down) << "49.99" << 0.01f << "";
    QTest::newRow("down above 100 keeps the step") << 1 << 1000.f << 150.f << 5.f << false << int(Qt::Key_Down) << "145" << 5.f << "";
    QTest::newRow("up past the maximum") << 1 << 100.f << 100.f << 1.f << false << int(Qt::Key_Up) << "100" << 1.f
                                         << RangeWarnings::Text("101", "0", "100");
    QTest::newRow("down past the minimum") << 1 << 100.f << 0.f << 1.f << false << int(Qt::Key_Down) << "0" << 0.1f
                                           << RangeWarnings::Text("-0.1", "0", "100");
    QTest::newRow("log up") << 1 << 20000.f << 1000.f << 1.f << true << int(Qt::Key_Up) << "1008" << 1.f << "";
    QTest::newRow("log down") << 1 << 20000.f << 1000.f << 1.f << true << int(Qt::Key_Down) << "992" << 1.f << "";
    QTest::newRow("log up past the maximum, no warning") << 1 << 1000.f << 1000.f << 1.f << true << int(Qt::Key_Up)
                                                         << "1000" << 1.f << "";
}

void TestDoubleSpinBox::steps()
{
    QFETCH(int, decimals);
    QFETCH(float, maximum);
    QFETCH(float, start);
    QFETCH(float, step);
    QFETCH(bool, logStep);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(float, stepAfter);
    QFETCH(QString, warning);
    Prepare(decimals, 0.f, maximum, start);
    box->setSingleStep(step);
    box->setIsLogStep(logStep);
    QCOMPARE(box->getIsLogStep(), logStep);
    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(edit->text(), text);
    QCOMPARE(box->singleStep(), stepAfter);
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
}

void TestDoubleSpinBox::keyTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    // The field shows "12" with the cursor at its end; after the key, "5" is typed.
    QTest::newRow("Home swallowed") << int(Qt::Key_Home) << 0 << "125";
    QTest::newRow("End swallowed") << int(Qt::Key_End) << 0 << "125";
    QTest::newRow("Page Up swallowed") << int(Qt::Key_PageUp) << 0 << "125";
    QTest::newRow("select all swallowed") << int(Qt::Key_A) << int(Qt::ControlModifier) << "125";
    QTest::newRow("letter swallowed") << int(Qt::Key_X) << 0 << "125";
    QTest::newRow("Left passed on") << int(Qt::Key_Left) << 0 << "152";
    QTest::newRow("Backspace passed on") << int(Qt::Key_Backspace) << 0 << "15";
    QTest::newRow("Shift and Left passed on, selecting") << int(Qt::Key_Left) << int(Qt::ShiftModifier)
                                                                       << "15";
}

void TestDoubleSpinBox::keyTable()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    Prepare(1, 0.f, 1000.f, 12.f);
    edit->end(false);
    QSignalSpy changed(box, &QelDoubleSpinBox::valueChanged);
    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::keyClick(box, Qt::Key_5);
    QCOMPARE(edit->text(), text);
    QCOMPARE(box->value(), 12.f);
    QCOMPARE(changed.count(), 0);
}

void TestDoubleSpinBox::wheelChangesNothing()
{
    Prepare(1, 0.f, 100.f, 50.f);
    QSignalSpy changed(box, &QelDoubleSpinBox::valueChanged);
    for (int delta : {120, -120}) {
        QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        // Left to the parent, which may scroll.
        QVERIFY(!wheel.isAccepted());
    }
    QCOMPARE(box->value(), 50.f);
    QCOMPARE(edit->text(), QStringLiteral("50"));
    QCOMPARE(changed.count(), 0);
    // Nor do the arrow buttons step.
    box->stepBy(1);
    QCOMPARE(box->value(), 50.f);
}

// The field types into the spin box's own line edit: one line edit, under
// the spin box's name for it, with the field's pattern, focus going to the
// field, no context menu and no drops.
void TestDoubleSpinBox::oneLineEditTakingTheFieldsPattern()
{
    const QList<QLineEdit *> edits = box->findChildren<QLineEdit *>();
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits.first(), edit);
    QCOMPARE(edit->parentWidget(), box);
    QCOMPARE(edit->objectName(), QStringLiteral("qt_spinbox_lineedit"));
    QCOMPARE(box->property("_q_spinbox_lineedit").value<QWidget *>(), edit);
    auto *pattern = qobject_cast<const QRegExpValidator *>(edit->validator());
    QVERIFY(pattern);
    QCOMPARE(pattern->parent(), box);
    QCOMPARE(edit->focusProxy(), box);
    QCOMPARE(edit->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!edit->acceptDrops());
    QVERIFY(edit->isVisible());
    QVERIFY(box->rect().contains(edit->geometry()));
    // Two decimals at most once set so; a third is refused as typed.
    Prepare(2, 0.f, 100.f, 1.f);
    Type(QStringLiteral("12.345"));
    QCOMPARE(edit->text(), QStringLiteral("12.34"));
}

void TestDoubleSpinBox::warningText_data()
{
    QTest::addColumn<double>("entered");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << 150.5 << 0.0 << 100.0 << RangeWarnings::Text("150.5", "0", "100");
    QTest::newRow("six significant digits") << 1234567.0 << -0.000012345678 << 1e7
                                            << RangeWarnings::Text("1.23457e+06", "-1.23457e-05", "1e+07");
    QTest::newRow("rounded to six digits") << 20.0000004 << 20.0 << 20000.0 << RangeWarnings::Text("20", "20", "20000");
}

void TestDoubleSpinBox::warningText()
{
    QFETCH(double, entered);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(QString, text);
    QList<QelShownMessage> shown;
    QelMessageBox::SetHook([&shown](const QelShownMessage &message) {
        shown << message;
        return QMessageBox::Ok;
    });
    QelDoubleSpinBox::ShowOutOfRangeMessageBox(entered, minimum, maximum);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, QEL_MESSAGE_WARNING);
    QCOMPARE(shown.at(0).title, QStringLiteral("WARNING"));
    QCOMPARE(shown.at(0).text, text);
}

QTEST_MAIN(TestDoubleSpinBox)
#include "tst_double_spin_box.moc"
