// The "Insert Free Draw " window: the designer types the corner points of a
// free-drawn outline in the current distance unit, names it, picks a layer
// and inserts it as one free-draw object of the active project (in metres).
// The main window makes the one instance without parent, opens it with
// Synch and keeps it for the whole run; closing only hides it. GUI thread
// only.
#pragma once

#include "MainWindow/QelWindowDrag.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QPoint>
#include <QString>

#include <vector>

class FocusForwarder;

namespace Ui {
class QelGeometryInsert;
}

class QelGeometryInsert : public QMainWindow
{
    Q_OBJECT

public:
    explicit QelGeometryInsert(QWidget *parent = nullptr);
    ~QelGeometryInsert() override;

    // Prepares a new drawing: two rows, (0, 0, 0) and 10 m along x in the
    // display unit (30 ft, 360 in), the default name and the layers that
    // can take a drawing.
    void Synch();
    // A row showing point (display unit) at row (-1: after the last).
    void InsertPoints(const double *point, int row);
    // "Position (<unit abbreviation>)".
    void UpdateLableWithUnit();
    // The row fields join the Tab chain after the table, row by row.
    void OrderTabbing();

    int PointCount() const { return pointCount; }
    int SelectedRow() const { return selectedRow; }

signals:
    void geometryAdded(std::vector<float> &points);

private slots:
    void on_insertElementGeometry_clicked();
    void on_deleteElementGeometry_clicked();
    void on_insertGeometryTable_clicked(const QModelIndex &index);
    void on_cancelButton_clicked();
    void on_insertButton_clicked();
    void on_layerList_highlighted(const QString &text);

public slots:
    // Cancel by another name; nothing in the window connects it.
    void onCloseBtnClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Hides the window, the rows gone, without another reset by the close event.
    void CloseAndReset();
    // The rows gone, the point count back to one.
    void ResetRows();

    Ui::QelGeometryInsert *form = nullptr;
    int pointCount = 1;
    QelWindowDrag windowDrag;
    int selectedRow = -1;
    bool closingHandled = false;
    FocusForwarder *nameForwarder = nullptr;
    FocusForwarder *tableForwarder = nullptr;
};
