// The context menu of the model views: the right mouse button neither
// triggers an entry nor closes the menu; other buttons act as in any menu.
// Owned by its Qt parent. GUI thread only.
#pragma once

#include <QMenu>

class QelCustomMenu : public QMenu
{
    Q_OBJECT
public:
    QelCustomMenu();
    explicit QelCustomMenu(QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
