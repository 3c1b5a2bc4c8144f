// The one-line status strip along the bottom of the main window: hints and
// warnings on the left, the project's name and save confirmations on the
// right. Any code may post a text at the cost of one assignment; a 10 ms timer
// copies the pending texts into the labels, so the labels change at most once
// per tick. Process-wide singleton created by the main window
// (GetStatusBar) and deleted by it (DeleteStatusBar). GUI thread only.
#pragma once

#include <QStatusBar>
#include <QString>

class QLabel;
class QMouseEvent;
class QTimer;

class QelStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    // The first call creates the bar under parent; later calls return it and
    // leave its parent alone.
    static QelStatusBar *GetStatusBar(QWidget *parent);
    static void DeleteStatusBar();

    // rightSide true: the right label's pending text; false: the left one's.
    void SetStatusMessage(QString message, const bool &rightSide);

    // For tests and layouts that look at the labels themselves.
    QLabel *GetLeftLabel() const { return leftLabel; }
    QLabel *GetRightLabel() const { return rightLabel; }
    QTimer *GetRefreshTimer() const { return refreshTimer; }

signals:
    // A right-button press on the left label: the main window opens its help menu there.
    void StatusHelp(QMouseEvent *mouseEvent);

public slots:
    void StatusBarUpdateTask();
    // Never consumes an event.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit QelStatusBar(QWidget *parent);
    ~QelStatusBar() override = default;

    QString pendingLeftText;
    QString pendingRightText;
    QLabel *leftLabel = nullptr;
    QLabel *rightLabel = nullptr;
    QTimer *refreshTimer = nullptr;

    static QelStatusBar *statusBar;
};
