// The Insert Loudspeaker window's life without a main window, also run
// under AddressSanitizer with the window's code instrumented: built and
// destroyed bare; hosting page doubles that it owns, shows, hands positions
// to, closes and cancels, deleting each page once with itself, its page
// widgets included; and a page widget shown in the window when it goes.
#include "tests/Insert/InsertPageDouble.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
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

    // The element rows' widgets, made by the default table, adding, model
    // changes that remove rows (some while their own combo reports) and
    // rebuilds, each go once: with their row, with a rebuild or with the window.
    void elementRowsGoOnce()
    {
        SystemObjectFixture fixture;
        fixture.project->CreateProcessor(QStringLiteral("CIRROX 408"), QStringLiteral("Small"));
        QList<QelSystemLoudSpeakerElement *> kept;
        {
            QelFlownLSInsert window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.UpdateProcessorList();
            auto *table = window.findChild<QTableWidget *>(QStringLiteral("systemElements_tableWidget"));
            auto *add = window.findChild<QPushButton *>(QStringLiteral("insertElementFlownLS"));
            auto *remove = window.findChild<QPushButton *>(QStringLiteral("deleteElementFlownLS"));
            for (int i = 0; i < 30; ++i)
                QTest::mouseClick(add, Qt::LeftButton);
            QCOMPARE(table->rowCount(), 40);
            for (int i = 0; i < 5; ++i)
                QTest::mouseClick(remove, Qt::LeftButton);
            // Every frame of the list heads the table once, from the frame row's own combo.
            auto *frames = table->cellWidget(0, 1)->findChild<QComboBox *>();
            for (int i = 0; i < frames->count(); ++i) {
                frames->setCurrentIndex(i);
                emit frames->activated(i);
                QApplication::processEvents();
            }
            for (int row = 0; row < table->rowCount(); ++row) {
                auto *model = table->cellWidget(row, 1)->findChild<QComboBox *>();
                kept << new QelSystemLoudSpeakerElement(model->currentText(), QString(), true, QStringLiteral("Small"),
                                                        QString());
            }
            window.UpdateElementsTable(kept.size(), kept);
            QApplication::processEvents();
            window.UpdateElementsTable(kept.size(), kept);
        }
        QApplication::processEvents();
        qDeleteAll(kept);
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
