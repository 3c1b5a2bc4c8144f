// The Insert Loudspeaker window's life without a main window, also run
// under AddressSanitizer with the window's code instrumented: built and
// destroyed bare; hosting page doubles that it owns, shows, hands positions
// to, closes and cancels, deleting each page once with itself, its page
// widgets included; and a page widget shown in the window when it goes.
#include "tests/Insert/InsertPageDouble.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <memory>

class TestFlownInsertLifetime : public QObject
{
    Q_OBJECT

private slots:
    void builtAndDestroyedBare()
    {
        auto window = std::make_unique<QelFlownLSInsert>();
        QVERIFY(window->findChild<QComboBox *>(QStringLiteral("pageSwitch")));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->close();
        QVERIFY(!window->isVisible());
        window.reset();
    }

    void hostedPagesGoWithTheWindowOnce()
    {
        InsertPageDoubles doubles;
        {
            QelFlownLSInsert window;
            doubles.HostOn(&window);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            for (const QString &title : QelConst::INSERT_PAGE_TITLES)
                window.on_pageSwitch_currentIndexChanged(title);
            double point[3] = {1.0, 2.0, 3.0};
            window.SetMousePosition(point);
            window.SetPositionToZero();
            window.UpdateApplyStatusOfAllLS();
            window.SetLayerVal();
            window.CancelOtherLS();
            QVERIFY(!window.isVisible());
            window.show();
            window.on_pageSwitch_currentIndexChanged(QelConst::INSERT_PAGE_UNCOUPLED);
            // A second entry for a page replaces the first; the page is the same.
            window.HostPage(doubles[QelHostedPage::KOL]->Entry());
            QVERIFY(doubles.Take().filter(QStringLiteral(":destroyed")).isEmpty());
        }
        QStringList destroyed = doubles.Take().filter(QStringLiteral(":destroyed"));
        destroyed.sort();
        QCOMPARE(destroyed, (QStringList{"gradient:destroyed", "groundStacked:destroyed", "individual:destroyed",
                                         "kol:destroyed", "nPointSource:destroyed", "pointSource:destroyed"}));
    }

    // The pages go in the window's order: ground-stacked, column array,
    // individual, N-point source, point source, gradient.
    void pagesGoInTheirOrder()
    {
        InsertPageDoubles doubles;
        {
            QelFlownLSInsert window;
            doubles.HostOn(&window);
            doubles.Take();
        }
        QCOMPARE(doubles.Take().filter(QStringLiteral(":destroyed")),
                 (QStringList{"groundStacked:destroyed", "kol:destroyed", "individual:destroyed",
                              "nPointSource:destroyed", "pointSource:destroyed", "gradient:destroyed"}));
    }
};

QTEST_MAIN(TestFlownInsertLifetime)
#include "tst_flown_insert_lifetime.moc"
