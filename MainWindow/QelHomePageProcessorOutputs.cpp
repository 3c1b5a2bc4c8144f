// The main window's part in keeping processor outputs and what they feed in
// step: the pressure map thrown away when a processor that feeds a
// loudspeaker changes, and the processor page's context menu.
#include "MainWindow/QelHomePage.h"

#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"
#include "ui_QelHomePage.h"

#include <QAction>
#include <QCursor>
#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>

void QelHomePage::ClearModelViewPressureMap(const QString &processorName)
{
    // A running prediction draws its own map when it ends; clearing now
    // would only race it.
    if (predictionRunning || !currentProject)
        return;
    if (currentProject->IsProcessorLinkedToSource(processorName))
        QelCanvasManager::GetCanvasManager(this)->ClearPressureMap(true);
}

void QelHomePage::checkPredictButtonStatus()
{
    // No particular channel: the viewer's choice does not decide what the
    // cabinets are fed.
    EnablePredictButton(currentProject && currentProject->IsConfigurationPredictable(QString(), false));
}

void QelHomePage::InsertProcessorMenu(QMouseEvent *event)
{
    auto *menu = new QMenu;
    menu->setObjectName(QStringLiteral("insertProcessorMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The group lives as long as its menu.
    auto *group = new QActionGroup(this);
    group->setObjectName(QStringLiteral("insertProcessorActions"));
    group->setExclusive(true);
    auto *insert = new QAction(QStringLiteral("Insert Processor"), group);
    menu->addAction(insert);
    // The menu command's own action, so both run whatever handles it.
    connect(insert, &QAction::triggered, ui->actionSignal_Processor, &QAction::trigger);
    connect(menu, &QObject::destroyed, group, &QObject::deleteLater);
    const QPointF at = event ? event->screenPos() : QPointF(QCursor::pos());
    menu->popup(QPoint(qRound(at.x()), qRound(at.y())));
    helpPage = QStringLiteral("processor_settings.html");
    helpAction = menu->addAction(QStringLiteral("Help"));
    connect(helpAction, &QAction::triggered, this, &QelHomePage::HomePageHelp);
}
