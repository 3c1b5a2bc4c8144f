#include "tests/MainWindow/InventoryWindow.h"

#include "MainWindow/QelExpressSwitchBatch.h"
#include "Processor/QelExpressSettingsTab.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "ui_QelExpressSettings.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTableWidget>

#ifndef KELD_TEST_METATYPE_SYSTEMKIND
#define KELD_TEST_METATYPE_SYSTEMKIND
Q_DECLARE_METATYPE(SystemKind)
#endif

// The inventory's refill lists every system, and each one listed switched
// the express-settings selector to itself, filling its page; the switches are
// now made once the systems are in, the last to each kind only. The window
// must end as it ended with every switch made: every widget of the express
// pages (shown or hidden, enabled, size policy, text, value, check, drop-down
// items, table rows and cell widgets), the splay table's spacer, the system
// or group the page edits, the selector's entries and the entry it shows, and
// the loudspeaker table's selection. Designs: systems of one kind, and all
// kinds interleaved, so that every page and look is written by more than one
// switch (a gradient array's switch leaves a look the others do not touch).
class TestMainWindowExpressRefill : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // Switches the handler made (not held) during the last refill.
    int madeSwitches = 0;

    QelHomePage *window() const { return f->window.get(); }
    Ui_QelHomePage *ui() const { return f->ui(); }

    static QString WidgetLine(const QWidget *widget)
    {
        const QSizePolicy policy = widget->sizePolicy();
        QString line = QStringLiteral("%1 %2 hidden%3 enabled%4 policy%5,%6")
                           .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                           .arg(widget->isHidden())
                           .arg(widget->isEnabled())
                           .arg(int(policy.horizontalPolicy()))
                           .arg(int(policy.verticalPolicy()));
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            line += QStringLiteral(" text ") + label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            line += QStringLiteral(" text %1 checked%2").arg(button->text()).arg(button->isChecked());
        if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
            line += QStringLiteral(" value ") + spin->text();
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            line += QStringLiteral(" edit ") + edit->text();
        if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            line += QStringLiteral(" items [%1] current %2").arg(items.join(QLatin1Char('|'))).arg(combo->currentIndex());
        }
        if (const auto *table = qobject_cast<const QTableWidget *>(widget))
            line += QStringLiteral(" rows %1 columns %2").arg(table->rowCount()).arg(table->columnCount());
        return line;
    }

    // The window as the refill left it.
    QStringList Shown() const
    {
        QStringList lines;
        Ui_QelExpressSettings *form = window()->expressSettingsUi;
        for (const QWidget *page : {form->processorWidget, form->LoudspeakerWidget, form->microphoneWidget}) {
            lines << WidgetLine(page);
            for (const QWidget *widget : page->findChildren<QWidget *>())
                lines << WidgetLine(widget);
        }
        QTableWidget *splays = form->splayTable;
        for (int row = 0; row < splays->rowCount(); ++row) {
            for (int column = 0; column < splays->columnCount(); ++column) {
                const QWidget *cell = splays->cellWidget(row, column);
                lines << QStringLiteral("splay cell %1,%2 %3").arg(row).arg(column).arg(cell ? WidgetLine(cell) : QStringLiteral("none"));
            }
        }
        const QSizePolicy spacer = form->splayTableSpacer->sizePolicy();
        lines << QStringLiteral("spacer %1,%2 hint %3x%4")
                     .arg(int(spacer.horizontalPolicy()))
                     .arg(int(spacer.verticalPolicy()))
                     .arg(form->splayTableSpacer->sizeHint().width())
                     .arg(form->splayTableSpacer->sizeHint().height());
        QelExpressSettingsTab *tab = window()->expressSettingsTab;
        lines << QStringLiteral("editing system %1 group %2")
                     .arg(tab->CurrentSystem() && tab->CurrentSystem()->getAnchor() ? tab->CurrentSystem()->getAnchor()->getName()
                                                                                  : QStringLiteral("none"))
                     .arg(tab->CurrentGroup() ? tab->CurrentGroup()->GetName() : QStringLiteral("none"));
        QComboBox *selector = ui()->comboBoxSwitch;
        lines << WidgetLine(selector) + QStringLiteral(" text ") + selector->currentText();
        const QelInventoryRecorder *recorder = window()->currentProject->getInventoryRecorder();
        for (int i = 0; i < selector->count(); ++i)
            lines << QStringLiteral("entry %1 kind %2").arg(i).arg(int(recorder->GetInventoryTypeAtIndex(i)));
        lines << QStringLiteral("loudspeaker rows %1 current %2")
                     .arg(ui()->LoudSpeakerTable->rowCount())
                     .arg(ui()->LoudSpeakerTable->currentRow());
        return lines;
    }

    QStringList Refilled(bool holding)
    {
        QelExpressSwitchBatch::SetHolding(holding);
        window()->ClearInventory();
        // Both refills start from one page, unlike any a switch leaves, so
        // that what an earlier switch left behind shows.
        Ui_QelExpressSettings *form = window()->expressSettingsUi;
        form->splayTable->setRowCount(0);
        form->widget_119->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        for (QLabel *label : form->LoudspeakerWidget->findChildren<QLabel *>(QStringLiteral("LSType")))
            label->setText(QStringLiteral("(before the refill)"));
        madeSwitches = 0;
        const QMetaObject::Connection counting =
            connect(ui()->comboBoxSwitch, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    [this] { ++madeSwitches; });
        window()->LoadInventory();
        disconnect(counting);
        QelExpressSwitchBatch::SetHolding(true);
        // The cell widgets of tables filled again go at the next turn of the loop.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return Shown();
    }

    void Design(const QList<SystemKind> &kinds)
    {
        f->ShowFreshProject();
        double x = 0.0;
        int number = 0;
        for (SystemKind kind : kinds) {
            f->System(QStringLiteral("System %1").arg(++number), kind, nullptr, x);
            x += 2.0;
        }
    }

private slots:
    void initTestCase() { f.reset(new InventoryWindow); }
    void cleanupTestCase()
    {
        QelExpressSwitchBatch::SetHolding(true);
        f.reset();
    }

    void refillEndsAsWithEverySwitch_data()
    {
        QTest::addColumn<QList<SystemKind>>("kinds");
        QTest::addColumn<int>("entries");
        QTest::newRow("flown only") << QList<SystemKind>{SystemKind::Flown, SystemKind::Flown, SystemKind::Flown,
                                                        SystemKind::Flown}
                                    << 4;
        QTest::newRow("every kind, interleaved")
            << QList<SystemKind>{SystemKind::Flown,         SystemKind::Single,       SystemKind::Gradient,
                                 SystemKind::Flown,         SystemKind::GroundStacked, SystemKind::Column,
                                 SystemKind::PointSource,   SystemKind::Single,       SystemKind::NPointSource,
                                 SystemKind::GroundStacked, SystemKind::Flown}
            << 11;
        QTest::newRow("gradient first, single last")
            << QList<SystemKind>{SystemKind::Gradient, SystemKind::Flown, SystemKind::Single} << 3;
    }
    void refillEndsAsWithEverySwitch()
    {
        QFETCH(QList<SystemKind>, kinds);
        QFETCH(int, entries);
        Design(kinds);
        const QStringList everySwitch = Refilled(false);
        QCOMPARE(madeSwitches, entries);
        const QStringList held = Refilled(true);
        QCOMPARE(ui()->comboBoxSwitch->count(), entries);
        // The selector shows the last system listed, on its kind's page.
        QCOMPARE(ui()->comboBoxSwitch->currentText(), QStringLiteral("System %1").arg(entries));
        QVERIFY(!window()->expressSettingsUi->LoudspeakerWidget->isHidden());
        for (int line = 0; line < std::max(everySwitch.size(), held.size()); ++line) {
            const QString one = everySwitch.value(line, QStringLiteral("(none)"));
            const QString other = held.value(line, QStringLiteral("(none)"));
            QVERIFY2(one == other, qPrintable(QStringLiteral("line %1:\n every switch %2\n held         %3").arg(line).arg(one, other)));
        }
        // Listed again over a shown selector, the same.
        QCOMPARE(Refilled(true), held);
    }

    // A switch asked for outside a refill, or to another selector, is made
    // at once; a batch inside a batch holds nothing itself.
    void onlyTheRefillHolds()
    {
        Design({SystemKind::Flown, SystemKind::Single});
        window()->ClearInventory();
        window()->LoadInventory();
        QComboBox *selector = ui()->comboBoxSwitch;
        QComboBox other;
        QVERIFY(!QelExpressSwitchBatch::Hold(selector, 0));
        QList<int> made;
        {
            QelExpressSwitchBatch outer(selector, [&made](int index) { made << index; }, [](int) { return 1; });
            QVERIFY(!QelExpressSwitchBatch::Hold(&other, 0));
            {
                QelExpressSwitchBatch inner(selector, [&made](int index) { made << -100 - index; }, [](int) { return 1; });
                QVERIFY(QelExpressSwitchBatch::Hold(selector, 0));
                QVERIFY(QelExpressSwitchBatch::Hold(selector, 1));
            }
            QVERIFY(made.isEmpty());
        }
        // One kind: only its last switch is made.
        QCOMPARE(made, QList<int>{1});
        QVERIFY(!QelExpressSwitchBatch::Hold(selector, 0));
    }
};

QTEST_MAIN(TestMainWindowExpressRefill)
#include "tst_main_window_express_refill.moc"
