// Every window and dialog of the program opens inside the screen's available
// area, at least as large as its layout asks (no control clipped), and its
// title bar on the screen: one application-wide event filter that places a
// top-level window when it is shown, installed once by the main window.
// Windows smaller than a laptop's screen keep their size and place; larger
// ones are made as small as their layout allows and moved into the area; a
// window never placed opens centred on its parent (without one, over the
// main window). The main window
// (maximised) and pop-ups (menus, tool tips, combo lists) are left to the
// toolkit. Singleton filter; GUI thread.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

class QelWindowPlacement : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the application (once; later calls do nothing).
    static void Install();

    // The frame geometry (title bar and borders included) a window takes in
    // the available area: its size grown to least and shrunk to the area,
    // then moved so that the whole frame, title bar first, lies inside.
    static QRect FittedFrame(const QRect &frame, const QSize &least, const QRect &available);

    // Places one window as the filter does, against its screen's available
    // area; a window not yet mapped is given a title bar of usual height.
    static void FitIntoScreen(QWidget *window);

    // The frame a window not yet mapped by the window manager is expected
    // to get.
    static QMargins ExpectedFrameMargins(const QWidget *window);

    // The window that asks: the active modal window, else the active window,
    // else the program's main window; null when no window is shown (or the
    // program has no widgets).
    static QWidget *AskingWindow();

    // Centres a top-level window over another window's frame and makes the
    // other its transient parent, so that the window manager keeps it above
    // and over that window; centred again once the window has taken its
    // final size. Without over the toolkit places it.
    static void PlaceOver(QWidget *window, QWidget *over);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
