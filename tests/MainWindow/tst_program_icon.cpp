// The program's icon as a desktop shows it: legible at every size of the icon theme on a light
// and on a dark panel, and the icon of the program's windows (the _NET_WM_ICON the window
// manager reads), not Qt's generic one.
#include "MainWindow/QelStartup.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// The icon drawn over a panel of the given grey, as a task bar shows it.
QImage overPanelProgramIcon(const QIcon &icon, int size, int grey)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(grey, grey, grey));
    QPainter painter(&image);
    icon.paint(&painter, QRect(0, 0, size, size));
    return image;
}

double greyOfProgramIcon(QRgb pixel)
{
    return qGray(pixel) / 255.0;
}

} // namespace

class TestProgramIcon : public QObject
{
    Q_OBJECT

private slots:
    void hasEveryThemeSize()
    {
        const QIcon icon = QelStartup::ProgramIcon();
        QList<int> sizes;
        for (const QSize &size : icon.availableSizes()) {
            QCOMPARE(size.width(), size.height());
            sizes << size.width();
        }
        QCOMPARE(sizes, (QList<int>{16, 22, 24, 32, 48, 64, 128, 256}));
    }

    // On each panel the icon stands out from the panel (its outline: the tile differs from the
    // panel over most of its area) and its mark from its tile (dark ink on a light tile, even
    // at 16 pixels).
    void legibleOnLightAndDarkPanels_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("panel");
        for (const int size : {16, 24, 48, 256})
            for (const int panel : {255, 236, 48, 0})
                QTest::addRow("%d px on grey %d", size, panel) << size << panel;
    }

    void legibleOnLightAndDarkPanels()
    {
        QFETCH(int, size);
        QFETCH(int, panel);
        const QImage image = overPanelProgramIcon(QelStartup::ProgramIcon(), size, panel);
        const double background = panel / 255.0;
        int differing = 0;
        int dark = 0;
        int light = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const double grey = greyOfProgramIcon(image.pixel(x, y));
                differing += qAbs(grey - background) > 0.25 ? 1 : 0;
                // The inner half: where the mark lies on its tile.
                if (x >= size / 4 && x < 3 * size / 4 && y >= size / 4 && y < 3 * size / 4) {
                    dark += grey < 0.3 ? 1 : 0;
                    light += grey > 0.8 ? 1 : 0;
                }
            }
        }
        const int inner = (size / 2) * (size / 2);
        QVERIFY2(differing > size * size / 8, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(size * size)));
        QVERIFY2(dark > inner / 8 && light > inner / 8, qPrintable(QStringLiteral("dark %1, light %2 of %3").arg(dark).arg(light).arg(inner)));
    }

    // The windows take the program's icon: the application's, and on the X server the window's
    // _NET_WM_ICON holds the theme's sizes.
    void windowsShowTheProgramIcon()
    {
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        QVERIFY(app);
        QelStartup::ApplyLook(*app);
        QCOMPARE(QApplication::windowIcon().availableSizes(), QelStartup::ProgramIcon().availableSizes());
        QWidget window;
        window.setWindowTitle(QStringLiteral("icon"));
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowHandle()->icon().availableSizes(), QelStartup::ProgramIcon().availableSizes());
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the window's X property needs the xcb platform");
        // The property holds every size (256 x 256 alone is 64 K values: xprop's length raised).
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-len"), QStringLiteral("10000000"), QStringLiteral("-id"),
                                              QString::number(window.winId()), QStringLiteral("_NET_WM_ICON")});
        QVERIFY(xprop.waitForFinished(10000));
        const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
        QList<int> sizes;
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("Icon \\((\\d+) x (\\d+)\\)")).globalMatch(out);
        while (it.hasNext())
            sizes << it.next().captured(1).toInt();
        QCOMPARE(sizes, (QList<int>{16, 22, 24, 32, 48, 64, 128, 256}));
    }
};

QTEST_MAIN(TestProgramIcon)
#include "tst_program_icon.moc"
