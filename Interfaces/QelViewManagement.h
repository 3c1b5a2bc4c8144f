// The "Camera Management" window: the cameras saved in the active project, one
// row each, renamed in place, ticked and deleted. Renames and deletions go
// through the canvas manager, which keeps the view manager, the view lists
// and the views in step. Made once by the main window and kept for its whole
// life; closing only hides it. Application-modal. GUI thread only.
#pragma once

#include "MainWindow/QelWindowDrag.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

class QTableWidget;
class QTableWidgetItem;

namespace Ui {
class QelViewManagement;
}

class QelViewManagement : public QMainWindow
{
    Q_OBJECT
public:
    explicit QelViewManagement(QWidget *parent = nullptr);
    ~QelViewManagement() override;

    // Appends the row of a saved camera.
    void AddNewViewport(const QString &name, const QString &id);
    // No rows, no ids.
    void ClearAllEntries();
    // The ticked rows lose their tick (the list of ticked rows is kept).
    void UncheckAllChkBoxes();

    // What the rows stand for, read by the main window and tests.
    QStringList GetCameraIds() const { return cameraIds; }
    QList<int> GetTickedRows() const { return tickedRows; }
    int GetRowCount() const { return rowCount; }

public slots:
    // Deletes the cameras of the ticked rows, the highest row first.
    void on_deleteButton_clicked();
    // The header box ticks or unticks every row.
    void on_checkBox_clicked(bool checked);
    void on_okButton_clicked();
    void onCloseWindowClicked();
    void OnItemClicked(QTableWidgetItem *item);
    void OnItemDoubleClicked(QTableWidgetItem *item);
    void OnItemChanged(QTableWidgetItem *item);

protected:
    // Hides instead of closing; a close from outside unticks the rows first.
    void closeEvent(QCloseEvent *event) override;
    // Return alone and Shift+Enter act as OK while a project is active.
    void keyPressEvent(QKeyEvent *event) override;
    // OK, the default button, would click itself on every Return and Enter;
    // those keys follow the window's own rule instead.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Moving the window by its background.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The header box, without announcing it, ticked exactly when every row is.
    void RefreshHeaderBox();
    void SetHeaderBox(bool checked);
    QTableWidget *Table() const;

    Ui::QelViewManagement *ui = nullptr;
    // The cameraViewId of each row, in row order.
    QStringList cameraIds;
    // Rows whose box is ticked, in the order they were ticked.
    QList<int> tickedRows;
    int rowCount = 0;
    // Set while the window closes itself (OK, the keys, onCloseWindowClicked).
    bool closing = false;
    QelWindowDrag drag;
};
