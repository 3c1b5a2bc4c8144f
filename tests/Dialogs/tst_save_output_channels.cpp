// The save-output-channels pop-up driven as a user drives it: its form,
// Select All both ways, single channels leaving Select All alone, and Save,
// Cancel and the close button only hiding it with the choices kept.
#include "Dialogs/QelSaveOutputChannels.h"
#include "MainWindow/QelComboBoxDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestSaveOutputChannels : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void form();
    void selectAllBothWays();
    void singleChannelLeavesSelectAll();
    void closingOnlyHides_data();
    void closingOnlyHides();
    void dragging();

private:
    QelSaveOutputChannels *popup = nullptr;
    QCheckBox *Channel(int number) const
    {
        return popup->findChild<QCheckBox *>(QStringLiteral("channel_%1").arg(number));
    }
    QCheckBox *SelectAll() const { return popup->findChild<QCheckBox *>(QStringLiteral("snapshotSelectAllBtn")); }
    QPushButton *Button(const char *name) const { return popup->findChild<QPushButton *>(QString::fromLatin1(name)); }
    QComboBox *Snapshot() const { return popup->findChild<QComboBox *>(QStringLiteral("comboBox")); }
    int CheckedChannels() const
    {
        int count = 0;
        for (int number = 1; number <= 16; ++number)
            count += Channel(number)->isChecked() ? 1 : 0;
        return count;
    }
    void ShowPopup()
    {
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
    }
};

void TestSaveOutputChannels::init()
{
    popup = new QelSaveOutputChannels(nullptr);
}

void TestSaveOutputChannels::cleanup()
{
    delete popup;
    popup = nullptr;
}

void TestSaveOutputChannels::form()
{
    QVERIFY(!popup->isVisible());
    QCOMPARE(popup->objectName(), QStringLiteral("QelSaveOutputChannels"));
    QCOMPARE(popup->windowModality(), Qt::WindowModal);
    QCOMPARE(popup->minimumSize(), QSize(717, 393));
    QCOMPARE(popup->maximumHeight(), 426);
    QVERIFY(popup->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Save Output Channels"));
    QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("label_2"))->text(), QStringLiteral("Snapshot"));
    QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("label_3"))->text(), QStringLiteral("Select Channels"));
    QCOMPARE(SelectAll()->text(), QStringLiteral(" Select All"));
    QVERIFY(!SelectAll()->isChecked());
    for (int number = 1; number <= 16; ++number) {
        QVERIFY2(Channel(number), qPrintable(QString::number(number)));
        QCOMPARE(Channel(number)->text(), QStringLiteral(" Channel %1").arg(number));
        QVERIFY(!Channel(number)->isChecked());
    }
    QVERIFY(!Channel(17));
    QCOMPARE(Snapshot()->count(), 12);
    QCOMPARE(Snapshot()->itemText(0), QStringLiteral("  Active Snapshot"));
    for (int number = 1; number <= 11; ++number)
        QCOMPARE(Snapshot()->itemText(number), QStringLiteral("  Snapshot %1").arg(number));
    QCOMPARE(Snapshot()->currentText(), QStringLiteral("  Active Snapshot"));
    QVERIFY(qobject_cast<QelComboBoxDelegate *>(Snapshot()->itemDelegate()));
    QCOMPARE(Button("saveBtn")->text(), QStringLiteral("Save"));
    QCOMPARE(Button("CancelBtn")->text(), QStringLiteral("Cancel"));
    QVERIFY(Button("saveBtn")->isCheckable());
    QVERIFY(Button("CancelBtn")->isCheckable());
    QVERIFY(Button("popUpCloseBtn")->text().isEmpty());
    QCOMPARE(Button("popUpCloseBtn")->size(), QSize(20, 20));

    // Under the application's style sheet, as the user sees it.
    QFile sheet(QStringLiteral(":/QSS/MacStylesheet.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    QTest::mouseClick(Channel(3), Qt::LeftButton);
    ShowPopup();
    const QImage picture = popup->grab().toImage();
    const QByteArray folder = qgetenv("KELD_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + QStringLiteral("/save_output_channels.png"));
    qApp->setStyleSheet(QString());
    // The grey body, and Cancel's blue.
    const QPoint body = Channel(1)->mapTo(popup, QPoint(-20, 5));
    QCOMPARE(QColor(picture.pixel(body)), QColor(0x55, 0x55, 0x55));
    const QPoint cancel = Button("CancelBtn")->mapTo(popup, QPoint(6, 6));
    QCOMPARE(QColor(picture.pixel(cancel)), QColor(0x5a, 0x85, 0xd6));
    // The close cross is drawn in light ink at the right end of the title bar.
    const QRect cross(Button("popUpCloseBtn")->mapTo(popup, QPoint(0, 0)), QSize(20, 20));
    QVERIFY2(cross.right() > popup->width() - 40, qPrintable(QStringLiteral("%1").arg(cross.right())));
    int light = 0;
    for (int x = cross.left(); x <= cross.right(); ++x)
        for (int y = cross.top(); y <= cross.bottom(); ++y)
            light += QColor(picture.pixel(x, y)).lightness() > 0xb0 ? 1 : 0;
    QVERIFY2(light > 10, qPrintable(QString::number(light)));
}

void TestSaveOutputChannels::selectAllBothWays()
{
    ShowPopup();
    QTest::mouseClick(Channel(2), Qt::LeftButton);
    QTest::mouseClick(Channel(11), Qt::LeftButton);
    QCOMPARE(CheckedChannels(), 2);
    QTest::mouseClick(SelectAll(), Qt::LeftButton);
    QVERIFY(SelectAll()->isChecked());
    QCOMPARE(CheckedChannels(), 16);
    // Clearing clears also the channels that were checked one by one before.
    QTest::mouseClick(SelectAll(), Qt::LeftButton);
    QVERIFY(!SelectAll()->isChecked());
    QCOMPARE(CheckedChannels(), 0);
    // The space bar on the focused box does the same.
    SelectAll()->setFocus();
    QTest::keyClick(SelectAll(), Qt::Key_Space);
    QCOMPARE(CheckedChannels(), 16);
}

void TestSaveOutputChannels::singleChannelLeavesSelectAll()
{
    ShowPopup();
    QTest::mouseClick(SelectAll(), Qt::LeftButton);
    QTest::mouseClick(Channel(7), Qt::LeftButton);
    QVERIFY(!Channel(7)->isChecked());
    QVERIFY(SelectAll()->isChecked());
    QCOMPARE(CheckedChannels(), 15);
    // Checking every channel by hand does not check Select All either.
    QTest::mouseClick(SelectAll(), Qt::LeftButton);
    for (int number = 1; number <= 16; ++number)
        QTest::mouseClick(Channel(number), Qt::LeftButton);
    QCOMPARE(CheckedChannels(), 16);
    QVERIFY(!SelectAll()->isChecked());
}

void TestSaveOutputChannels::closingOnlyHides_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Save") << QStringLiteral("saveBtn");
    QTest::newRow("Cancel") << QStringLiteral("CancelBtn");
    QTest::newRow("close button") << QStringLiteral("popUpCloseBtn");
}

void TestSaveOutputChannels::closingOnlyHides()
{
    QFETCH(QString, button);
    ShowPopup();
    QTest::mouseClick(Channel(5), Qt::LeftButton);
    QTest::mouseClick(Channel(16), Qt::LeftButton);
    Snapshot()->setCurrentIndex(4);
    QSignalSpy destroyed(popup, &QObject::destroyed);
    QTest::mouseClick(popup->findChild<QPushButton *>(button), Qt::LeftButton);
    QVERIFY(!popup->isVisible());
    QCOMPARE(destroyed.count(), 0);
    // Shown again, the choices are still there and the buttons are not stuck down.
    ShowPopup();
    QVERIFY(Channel(5)->isChecked());
    QVERIFY(Channel(16)->isChecked());
    QCOMPARE(CheckedChannels(), 2);
    QCOMPARE(Snapshot()->currentText(), QStringLiteral("  Snapshot 4"));
    QVERIFY(!Button("saveBtn")->isChecked());
    QVERIFY(!Button("CancelBtn")->isChecked());
}

void TestSaveOutputChannels::dragging()
{
    ShowPopup();
    const QPoint start = popup->pos();
    QWidget *title = popup->findChild<QLabel *>(QStringLiteral("label"));
    const QPoint grip = title->mapTo(popup, QPoint(2, 2));
    QTest::mousePress(popup, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent moveBy(QEvent::MouseMove, grip + QPoint(30, 12), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(popup, &moveBy);
    QTRY_COMPARE(popup->pos(), start + QPoint(30, 12));
    QTest::mouseRelease(popup, Qt::LeftButton, Qt::NoModifier, grip + QPoint(30, 12));
    // After the release a move does not drag.
    const QPoint after = popup->pos();
    QMouseEvent stray(QEvent::MouseMove, grip + QPoint(80, 40), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(popup, &stray);
    QTest::qWait(20);
    QCOMPARE(popup->pos(), after);
}

QTEST_MAIN(TestSaveOutputChannels)
#include "tst_save_output_channels.moc"
