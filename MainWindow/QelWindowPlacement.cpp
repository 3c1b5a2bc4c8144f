#include "MainWindow/QelWindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// A title bar of the usual desktop themes and a thin border.
constexpr int kExpectedTitleBar = 32;
constexpr int kExpectedBorder = 1;

bool isPlacedWindow(const QWidget *widget)
{
    if (!widget || !widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool)
        return false;
    // The main window is shown maximised and sized by its own rules.
    if (widget->inherits("QelHomePage"))
        return false;
    if (widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    return true;
}

// The program's main window, shown, when it is not the window itself.
const QWidget *mainWindowBeside(const QWidget *window)
{
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible() && top->inherits("QelHomePage"))
            return top;
    }
    return nullptr;
}

QRect availableAreaOf(const QWidget *window)
{
    QScreen *screen = window->screen();
    if (const QWidget *parent = window->parentWidget(); parent && parent->isVisible())
        screen = parent->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void QelWindowPlacement::Install()
{
    static QPointer<QelWindowPlacement> installed;
    if (installed || !qApp)
        return;
    installed = new QelWindowPlacement(qApp);
    qApp->installEventFilter(installed);
}

QRect QelWindowPlacement::FittedFrame(const QRect &frame, const QSize &least, const QRect &available)
{
    if (!available.isValid())
        return frame;
    QSize size = frame.size().expandedTo(least);
    size = size.boundedTo(available.size());
    QRect fitted(frame.topLeft(), size);
    if (fitted.right() > available.right())
        fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom())
        fitted.moveBottom(available.bottom());
    // The title bar last: it is what the user moves the window by.
    if (fitted.left() < available.left())
        fitted.moveLeft(available.left());
    if (fitted.top() < available.top())
        fitted.moveTop(available.top());
    return fitted;
}

QMargins QelWindowPlacement::ExpectedFrameMargins(const QWidget *window)
{
    if (!window || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    if (window->testAttribute(Qt::WA_WState_Visible) && frame != inner)
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    return QMargins(kExpectedBorder, kExpectedTitleBar, kExpectedBorder, kExpectedBorder);
}

void QelWindowPlacement::FitIntoScreen(QWidget *window)
{
    if (!isPlacedWindow(window))
        return;
    const QRect available = availableAreaOf(window);
    if (!available.isValid())
        return;
    const QMargins margins = ExpectedFrameMargins(window);
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (const QLayout *layout = window->layout())
        least = least.expandedTo(layout->totalMinimumSize());
    // A fixed size smaller than what its layout asks (a pixel or two where
    // the fonts are wider than the form's) would squeeze its controls: it
    // grows to the layout's least, within the area.
    if (window->minimumSize() == window->maximumSize()) {
        const QSize fixed = window->minimumSize().expandedTo(least).boundedTo(available.size() - extra);
        if (fixed != window->minimumSize() && fixed.width() >= window->minimumWidth()
            && fixed.height() >= window->minimumHeight())
            window->setFixedSize(fixed);
        least = window->minimumSize();
    }
    least = least.boundedTo(window->maximumSize());
    QRect inner = window->geometry();
    // A window that was never placed opens centred on its parent (a dialog
    // with a parent the toolkit centres itself); one without a parent
    // opens over the program's main window, else centred on the screen.
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!window->testAttribute(Qt::WA_Moved) && (!parent || !qobject_cast<QDialog *>(window))) {
        const QWidget *over = parent ? parent : mainWindowBeside(window);
        inner.moveCenter(over && over->isVisible() ? over->frameGeometry().center() : available.center());
    }
    const QRect frame = inner.marginsAdded(margins);
    const QRect fitted = FittedFrame(frame, least + extra, available);
    if (fitted == frame && inner == window->geometry())
        return;
    const QSize size = (fitted.size() - extra).expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
    // The client area is placed: the window manager puts its frame around
    // it, so the title bar lands where the fitted frame has it.
    window->setGeometry(QRect(fitted.topLeft() + QPoint(margins.left(), margins.top()), size));
}

QWidget *QelWindowPlacement::AskingWindow()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal->window();
    if (QWidget *active = QApplication::activeWindow())
        return active->window();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && qobject_cast<QMainWindow *>(top))
            return top;
    return nullptr;
}

void QelWindowPlacement::PlaceOver(QWidget *window, QWidget *over)
{
    if (!window || !over || window == over)
        return;
    window->winId();
    over->winId();
    if (QWindow *own = window->windowHandle())
        own->setTransientParent(over->windowHandle());
    const QPointer<QWidget> placed(window);
    const QPointer<QWidget> asking(over);
    auto centre = [placed, asking] {
        if (!placed || !asking)
            return;
        QRect frame(QPoint(0, 0), placed->frameGeometry().size().expandedTo(placed->sizeHint().boundedTo(placed->maximumSize())));
        frame.moveCenter(asking->frameGeometry().center());
        placed->move(frame.topLeft());
    };
    centre();
    QTimer::singleShot(0, window, centre);
}

bool QelWindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType())
        FitIntoScreen(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}
