// Driving the response viewer's axis menus as a user does: press an axis
// button, let its menu open and click an entry (or close it again), and read
// what a menu offers and checks.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QtTest>

inline QStringList ViewerMenuTexts(const QMenu *menu)
{
    QStringList texts;
    if (menu)
        for (const QAction *action : menu->actions())
            texts << action->text();
    return texts;
}

inline QStringList ViewerMenuChecked(const QMenu *menu)
{
    QStringList texts;
    if (menu)
        for (const QAction *action : menu->actions())
            if (action->isChecked())
                texts << action->text();
    return texts;
}

inline QStringList ViewerMenuVisible(const QMenu *menu)
{
    QStringList texts;
    if (menu)
        for (const QAction *action : menu->actions())
            if (action->isVisible())
                texts << action->text();
    return texts;
}

// Whether all entries of the menu share one exclusive group.
inline bool ViewerMenuExclusive(const QMenu *menu)
{
    if (!menu || menu->actions().isEmpty())
        return false;
    const QActionGroup *group = menu->actions().first()->actionGroup();
    if (!group || !group->isExclusive())
        return false;
    for (const QAction *action : menu->actions())
        if (action->actionGroup() != group)
            return false;
    return true;
}

// Presses button with the mouse; when its menu opens, clicks the visible
// entry named entry, or closes the menu when entry is empty or missing.
// Returns whether a menu opened and, for a named entry, it was clicked.
inline bool ViewerPickFromButtonMenu(QPushButton *button, const QString &entry)
{
    bool opened = false;
    bool clicked = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
        QAction *hit = nullptr;
        for (QAction *action : menu->actions())
            if (!entry.isEmpty() && action->text() == entry && action->isVisible())
                hit = action;
        if (!hit) {
            menu->close();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(hit).center());
        clicked = true;
        if (menu->isVisible())
            menu->close();
    });
    timer.start();
    QTest::mouseClick(button, Qt::LeftButton);
    timer.stop();
    return opened && (entry.isEmpty() || clicked);
}
