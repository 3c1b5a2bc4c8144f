// Test helper: waits, bounded, until a project switch or load that runs
// behind the loading dialog is over, the view layout's button included.
#pragma once

#include "MainWindow/QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QPushButton>
#include <QTest>

#include <algorithm>

// True once the loading dialog's thread is gone, no switch is under way and
// the layout button's animated click is over: an animated click holds its
// button down until it clicks, so once no view button is down every click
// the switch started has come (a wrong one as well as the right one).
// Polled every 10 ms, as qWaitFor does, not every 50 ms as QTRY_* does.
inline bool SwitchSettled(const QelHomePage *window, int timeoutMs = 5000)
{
    if (!QTest::qWaitFor([window] { return !window->progressThread && !window->projectChanging; }, timeoutMs))
        return false;
    const Ui_QelHomePageSideBarWidget *bar = window->sideBarUi;
    const QPushButton *const buttons[] = {bar->isoBtn, bar->topBtn, bar->frontBtn, bar->sideBtn, bar->gridViewBtn};
    return QTest::qWaitFor(
        [&buttons] {
            return std::none_of(std::begin(buttons), std::end(buttons), [](const QPushButton *b) { return b->isDown(); });
        },
        3000);
}
