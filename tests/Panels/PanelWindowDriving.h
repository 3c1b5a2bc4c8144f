// Test helper: the settings panels of the main window reached as a user
// reaches them. A system of a page's kind inserted from the Insert
// Loudspeaker window with the page's defaults and OK, its row clicked in the
// inventory over the model view, the Object Settings tab shown, and the panel
// the window shows for that kind. Qt and the main window's members only; the
// window (InventoryWindow or the started program) is the caller's.
#pragma once

#include "tests/Insert/InsertWindowFocus.h"
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelConstants.h"
#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelHomePage.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Panels/QelGradientLSObjectSettings.h"
#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Panels/QelIndividualLSObjectSettings.h"
#include "Panels/QelKOLLSObjectSettings.h"
#include "Panels/QelNPointSourceLSObjectSettings.h"
#include "Panels/QelPointSourceLSObjectSettings.h"
#include "ui_QelHomePage.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

namespace PanelWindowDriving {

// The shown child of that name under root, else the first one.
template <typename T = QWidget>
T *Visible(QWidget *root, const char *name)
{
    T *found = nullptr;
    for (T *candidate : root->findChildren<T *>(QLatin1String(name)))
        if (!found || (candidate->isVisible() && !found->isVisible()))
            found = candidate;
    return found;
}

// The panel the window shows for a system of the insert page's kind.
inline QWidget *Panel(const QelHomePage *window, const QString &page)
{
    if (page == QelConst::INSERT_PAGE_FLOWN)
        return window->flownSettings;
    if (page == QelConst::INSERT_PAGE_GROUND_STACKED)
        return window->groundStackedSettings;
    if (page == QelConst::INSERT_PAGE_POINT_SOURCE)
        return window->pointSourceSettings;
    if (page == QelConst::INSERT_PAGE_N_POINT_SOURCE)
        return window->nPointSourceSettings;
    if (page == QelConst::INSERT_PAGE_GRADIENT)
        return window->gradientSettings;
    if (page == QelConst::INSERT_PAGE_INDIVIDUAL)
        return window->individualSettings;
    if (page == QelConst::INSERT_PAGE_KOL)
        return window->kolSettings;
    return nullptr;
}

// Insert > Loudspeaker System, the page picked, OK with its defaults: the
// name of the one system added; empty (with a warning) when the window does
// not offer the page or nothing, or more than one system, was added.
inline QString InsertDefault(QelHomePage *window, const QString &page)
{
    QelFlownLSInsert *insert = window->loudspeakerInsert;
    if (!InsertWindowFocus::OpenFromMenu(window)) {
        qWarning("InsertDefault: the insert window did not open");
        return QString();
    }
    insert = window->loudspeakerInsert;
    auto *pages = insert->findChild<QComboBox *>(QStringLiteral("pageSwitch"));
    if (!pages || pages->findText(page) < 0) {
        qWarning("InsertDefault: no page %s", qPrintable(page));
        return QString();
    }
    pages->setCurrentIndex(pages->findText(page));
    QApplication::processEvents();
    const QStringList before = InventoryWindow::Names(window->ui->LoudSpeakerTable);
    auto *ok = Visible<QPushButton>(insert, "okBtn");
    if (insert->CurrentPageTitle() != page || !ok || !ok->isVisible()) {
        qWarning("InsertDefault: page %s not shown", qPrintable(page));
        return QString();
    }
    QTest::mouseClick(ok, Qt::LeftButton);
    if (!QTest::qWaitFor([insert] { return !insert->isVisible(); })) {
        qWarning("InsertDefault: the insert window stayed open");
        return QString();
    }
    QStringList added = InventoryWindow::Names(window->ui->LoudSpeakerTable);
    for (const QString &name : before)
        added.removeAll(name);
    if (added.size() != 1)
        qWarning("InsertDefault: %d systems added", int(added.size()));
    return added.size() == 1 ? added.first() : QString();
}

// A click on the central page's tab of that title ("Model View").
inline bool ShowCentralTab(QelHomePage *window, const QString &title)
{
    QTabBar *bar = window->centralTabs ? window->centralTabs->tabBar() : nullptr;
    for (int i = 0; bar && i < bar->count(); ++i) {
        if (bar->tabText(i) != title)
            continue;
        if (bar->currentIndex() != i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        QApplication::processEvents();
        return bar->currentIndex() == i;
    }
    qWarning("ShowCentralTab: no tab %s", qPrintable(title));
    return false;
}

// The system's row clicked in the inventory over the model view, then the
// Object Settings tab shown.
inline bool Pick(QelHomePage *window, const QString &name)
{
    if (!ShowCentralTab(window, QStringLiteral("Model View")))
        return false;
    QTableWidget *table = window->ui->LoudSpeakerTable;
    const int row = InventoryWindow::RowOf(table, name);
    if (row < 0) {
        qWarning("Pick: no row %s", qPrintable(name));
        return false;
    }
    QTableWidgetItem *cell = table->item(row, 0);
    table->scrollToItem(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(cell).center());
    QApplication::processEvents();
    return ShowCentralTab(window, QStringLiteral("Object Settings"));
}

} // namespace PanelWindowDriving
