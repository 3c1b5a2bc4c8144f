/*
 * Builds the bar's two labels and copies the pending texts into them on a repeating timer. A
 * posted text shows at the next tick, and of several posted to one side between two ticks only the
 * last is seen. The single instance sits in a static pointer, which GetStatusBar fills and
 * DeleteStatusBar clears.
 */
#include "MainWindow/QelStatusBar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

QelStatusBar *QelStatusBar::statusBar = nullptr;

namespace {
const int refreshIntervalMs = 10;
// Keeps the right text off the window's resize corner.
const QString rightPadding = QStringLiteral("     ");
} // namespace

QelStatusBar *QelStatusBar::GetStatusBar(QWidget *parent)
{
    if (!statusBar)
        statusBar = new QelStatusBar(parent);
    return statusBar;
}

void QelStatusBar::DeleteStatusBar()
{
    // The pointer is cleared before the delete, so it does not refer to a bar under destruction.
    // With no bar this deletes null, which does nothing.
    QelStatusBar *bar = statusBar;
    statusBar = nullptr;
    delete bar;
}

QelStatusBar::QelStatusBar(QWidget *parent)
    : QStatusBar(parent)
    , leftLabel(new QLabel(this))
    , rightLabel(new QLabel(this))
    , refreshTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("QelStatusBar"));
    leftLabel->setObjectName(QStringLiteral("statusLeftLabel"));
    rightLabel->setObjectName(QStringLiteral("statusRightLabel"));
    // Permanent widgets stay visible while QStatusBar shows a temporary message.
    addPermanentWidget(leftLabel, 1);
    rightLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addPermanentWidget(rightLabel, 0);
    setContentsMargins(0, 0, 0, 0);
    setFixedHeight(25);
    setStyleSheet(QStringLiteral("QStatusBar::item{border: 2px solid #404040;}"
                                 "QStatusBar{background: #404040; border-top: 2px solid #222222;}"));
    // Mouse presses go to the label, not to the bar, so the bar has to watch it for StatusHelp.
    leftLabel->installEventFilter(this);
    pendingRightText = rightPadding;

    refreshTimer->setInterval(refreshIntervalMs);
    connect(refreshTimer, &QTimer::timeout, this, &QelStatusBar::StatusBarUpdateTask);
    refreshTimer->start();
}

void QelStatusBar::SetStatusMessage(QString message, const bool &rightSide)
{
    if (rightSide)
        pendingRightText = message + rightPadding;
    else
        pendingLeftText = std::move(message);
}

void QelStatusBar::StatusBarUpdateTask()
{
    leftLabel->setText(pendingLeftText);
    rightLabel->setText(pendingRightText);
}

bool QelStatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == leftLabel && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::RightButton)
            emit StatusHelp(press);
    }
    // False lets the label handle the event as usual, also after StatusHelp was emitted.
    return false;
}
