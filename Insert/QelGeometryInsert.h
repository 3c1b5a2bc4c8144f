// The "Insert Free Draw " window: the designer types the corner points of a
// free-drawn outline in the current distance unit, names it, picks a layer
// and inserts it as one free-draw object of the active project (in metres).
// The main window makes the one instance without parent, opens it with
// Synch and keeps it for the whole run; closing only hides it. GUI thread
// only.
#pragma once

#include "Insert/QelPointRowsWindow.h"

#include <QModelIndex>
#include <QPoint>
#include <QString>

#include <vector>

namespace Ui {
class QelGeometryInsert;
}

class QelGeometryInsert : public QelPointRowsWindow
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

signals:
    void geometryAdded(std::vector<float> &points);

private slots:
    void on_insertElementGeometry_clicked();
    void on_deleteElementGeometry_clicked();
    void on_insertGeometryTable_clicked(const QModelIndex &index);
    void on_insertButton_clicked();

protected:
    // Return, or Shift+Enter, inserts.
    void keyPressEvent(QKeyEvent *event) override;
    // The rows gone, the point count back to one.
    void ResetRows() override;

private:
    Ui::QelGeometryInsert *form = nullptr;
};
