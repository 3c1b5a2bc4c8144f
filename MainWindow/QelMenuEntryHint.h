// A menu entry that is disabled until the selection suits it still answers
// a click: it tells what to select instead of doing nothing in silence. An
// event filter on the menu, made and owned by the main window; the entry's
// enabling stays the window's. GUI thread only.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;

class QelMenuEntryHint : public QObject
{
public:
    // A click on entry of menu while entry is disabled shows hint as an
    // information box (the menu closed first).
    QelMenuEntryHint(QMenu *menu, QAction *entry, const QString &hint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenu *menu;
    QAction *entry;
    QString hint;
};
