// The colour button and its palette, clicked as a user clicks them: the
// named colours in their cells, presses between cells and outside, the full
// colour dialog (answered through its hook), the previous colour, the
// swatch's pixels; and the two small helpers of the program's combo boxes.
#include "MainWindow/QelColorPallete.h"
#include "MainWindow/QelColourDialog.h"
#include "MainWindow/QelColourWidget.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

class TestColourWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paletteLayout();
    void cellChoices_data();
    void cellChoices();
    void pressesThatChooseNothing();
    void moreColours_data();
    void moreColours();
    void previousColourFollowsTheChoices();
    void swatchPixels();
    void comboBoxHelpers();

private:
    // Opens the palette as the user does: a release on the button.
    QelColorPallete *OpenPalette();

    std::unique_ptr<QWidget> host;
    QelColourWidget *button = nullptr;
    QList<QColor> dialogAsked;
};

void TestColourWidget::init()
{
    dialogAsked.clear();
    host.reset(new QWidget);
    host->resize(200, 100);
    button = new QelColourWidget(host.get(), QEL_COLOUR_SWATCH);
    button->move(10, 10);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
}

void TestColourWidget::cleanup()
{
    host.reset();
    QelColourDialog::SetHook(QelColourDialog::Hook());
}

QelColorPallete *TestColourWidget::OpenPalette()
{
    QTest::mouseClick(button, Qt::LeftButton);
    QelColorPallete *palette = button->GetPalette();
    if (palette && !QTest::qWaitForWindowExposed(palette))
        return nullptr;
    return palette;
}

void TestColourWidget::paletteLayout()
{
    QCOMPARE(button->size(), QSize(40, 18));
    QCOMPARE(button->GetCurrentColour(), QColor(Qt::black));
    QVERIFY(!button->GetPreviousColour().isValid());
    QCOMPARE(button->GetDisplayType(), int(QEL_COLOUR_SWATCH));
    QelColorPallete *palette = OpenPalette();
    QVERIFY(palette);
    QCOMPARE(palette->objectName(), QStringLiteral("popup"));
    QCOMPARE(palette->size(), QSize(152, 195));
    QVERIFY(palette->windowFlags() & Qt::Popup);
    // Below the button, left edges together.
    QCOMPARE(palette->pos(), button->mapToGlobal(QPoint(0, button->height() - 1)));
    QCOMPARE(palette->GetColours().size(), 45);
    QCOMPARE(palette->MoreButtonRect(), QRectF(4, 168, 144, 20));
    QCOMPARE(QelColorPallete::CellRect(44), QRectF(48, 143, 16, 16));
    if (!qgetenv("KELD_SCREENSHOT_DIR").isEmpty())
        palette->grab().save(QString::fromLocal8Bit(qgetenv("KELD_SCREENSHOT_DIR")) + QStringLiteral("/colour_palette.png"));
    palette->close();
}

void TestColourWidget::cellChoices_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("colourName");
    QTest::newRow("first cell, top left") << 0 << QStringLiteral("aliceblue");
    QTest::newRow("end of the first row") << 6 << QStringLiteral("bisque");
    QTest::newRow("start of the second row") << 7 << QStringLiteral("black");
    QTest::newRow("45th cell, third of the seventh row") << 44 << QStringLiteral("dodgerblue");
}

void TestColourWidget::cellChoices()
{
    QFETCH(int, cell);
    QFETCH(QString, colourName);
    QSignalSpy chosen(button, &QelColourWidget::colorSelected);
    QelColorPallete *palette = OpenPalette();
    QVERIFY(palette);
    // A cell's edge belongs to it as well as its middle.
    const QRectF rect = QelColorPallete::CellRect(cell);
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, rect.topLeft().toPoint() + QPoint(1, 1));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).value<QColor>(), QColor(colourName));
    QCOMPARE(button->GetCurrentColour(), QColor(colourName));
    QTRY_VERIFY(!palette->isVisible());
}

void TestColourWidget::pressesThatChooseNothing()
{
    QSignalSpy chosen(button, &QelColourWidget::colorSelected);
    QelColorPallete *palette = OpenPalette();
    QVERIFY(palette);
    // Between two cells, in the caption, right of the last cell of the last row.
    for (const QPoint &at : {QPoint(26, 30), QPoint(60, 8), QPoint(120, 150)}) {
        QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(palette->isVisible());
    }
    QCOMPARE(chosen.count(), 0);
    // Outside the palette: it closes without a choice.
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, QPoint(160, 100));
    QTRY_VERIFY(!palette->isVisible());
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(button->GetCurrentColour(), QColor(Qt::black));
}

void TestColourWidget::moreColours_data()
{
    QTest::addColumn<QColor>("answer");
    QTest::newRow("accepted") << QColor(12, 34, 56);
    QTest::newRow("cancelled") << QColor();
}

void TestColourWidget::moreColours()
{
    QFETCH(QColor, answer);
    QelColourDialog::SetHook([this, answer](const QColor &initial) {
        dialogAsked << initial;
        return answer;
    });
    QSignalSpy chosen(button, &QelColourWidget::colorSelected);
    QelColorPallete *palette = OpenPalette();
    QVERIFY(palette);
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, palette->MoreButtonRect().center().toPoint());
    QCOMPARE(dialogAsked.size(), 1);
    if (answer.isValid()) {
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(button->GetCurrentColour(), answer);
        QTRY_VERIFY(!palette->isVisible());
    } else {
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(button->GetCurrentColour(), QColor(Qt::black));
        QVERIFY(palette->isVisible());
        palette->close();
    }
}

void TestColourWidget::previousColourFollowsTheChoices()
{
    for (int cell : {3, 21}) {
        QelColorPallete *palette = OpenPalette();
        QVERIFY(palette);
        QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, QelColorPallete::CellRect(cell).center().toPoint());
        QTRY_VERIFY(!palette->isVisible());
    }
    QCOMPARE(button->GetPreviousColour(), QColor(QStringLiteral("aquamarine")));
    QCOMPARE(button->GetCurrentColour(), QColor(QStringLiteral("darkblue")));
    // Setting them directly, as the layer window does, emits nothing.
    QSignalSpy chosen(button, &QelColourWidget::colorSelected);
    button->SetPreviousColour(QColor(Qt::red));
    button->SetCurrentColour(QColor(Qt::green));
    QCOMPARE(chosen.count(), 0);
}

void TestColourWidget::swatchPixels()
{
    button->SetCurrentColour(QColor(255, 0, 0));
    QCOMPARE(button->SwatchRect(), QRect(QPoint(3, 3), QPoint(20, 14)));
    const QImage image = button->grab().toImage();
    QCOMPARE(image.size(), QSize(40, 18));
    // Outline black from x 3 to 20 and y 3 to 14, red inside; the indicator's
    // 20 pixels on the right are not the swatch.
    QCOMPARE(QColor(image.pixel(3, 3)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(20, 14)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(20, 8)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(10, 8)), QColor(255, 0, 0));
    QCOMPARE(QColor(image.pixel(19, 13)), QColor(255, 0, 0));
    QVERIFY(QColor(image.pixel(22, 8)) != QColor(255, 0, 0));
}

void TestColourWidget::comboBoxHelpers()
{
    QelComboBoxDelegate delegate;
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QString(200, QLatin1Char('W'))));
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0)), QSize(10, 25));

    // In a combo box's drop-down list every entry is 25 pixels high, long texts included.
    QComboBox listed(host.get());
    QelComboBoxDelegate listDelegate;
    listed.setItemDelegate(&listDelegate);
    listed.addItems({QStringLiteral("Flown"), QString(120, QLatin1Char('W')), QStringLiteral("Single")});
    listed.show();
    listed.showPopup();
    QTRY_VERIFY(listed.view()->isVisible());
    for (int row = 0; row < listed.count(); ++row)
        QCOMPARE(listed.view()->visualRect(listed.model()->index(row, 0)).height(), 25);
    listed.hidePopup();

    auto *combo = new QelCustomComboBox(host.get());
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    combo->setCurrentIndex(1);
    combo->show();
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentIndex(), 1);
}

QTEST_MAIN(TestColourWidget)
#include "tst_colour_widget.moc"
