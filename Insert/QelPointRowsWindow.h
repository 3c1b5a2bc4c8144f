// What the Insert Free Draw window and the multilevel visual aid window
// have in common as classes: the point rows' count and selection, the
// window dragged by the mouse, Cancel and the close that only hides the
// window (each resets its own rows, ResetRows), and the two focus
// forwarders that close the Tab loop. A base of the two window classes only;
// each makes its form and its rows. GUI thread only.
#pragma once

#include "MainWindow/QelWindowDrag.h"

#include <QMainWindow>
#include <QString>

class FocusForwarder;

class QelPointRowsWindow : public QMainWindow
{
    Q_OBJECT

public:
    using QMainWindow::QMainWindow;

    int PointCount() const { return pointCount; }
    int SelectedRow() const { return selectedRow; }

public slots:
    // Cancel by another name; nothing in the window connects it.
    void onCloseBtnClicked();

protected slots:
    void on_cancelButton_clicked();
    void on_layerList_highlighted(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Hides the window, its rows reset, without another reset by the close event.
    void CloseAndReset();
    // The window's own reset of its rows and state.
    virtual void ResetRows() = 0;

    int pointCount = 1;
    QelWindowDrag windowDrag;
    int selectedRow = -1;
    bool closingHandled = false;
    FocusForwarder *nameForwarder = nullptr;
    FocusForwarder *tableForwarder = nullptr;
};
