// The "Insert Free Draw Geometry(Multilevel Visual Aid)" window: a list of
// levels (distance, elevation, width) seen from a reference point with an
// azimuth, turned into closed four-corner free-draw segments between every
// two consecutive levels, grouped under the aid's name from three levels on.
// Insert keeps the window open and later Inserts edit the aid just made
// (rename, compare, delete and rebuild); OK inserts or edits and closes. The
// main window makes the one instance without parent, opens it with Synch
// and also calls the rebuild (advanced-properties apply, mirror). An aid is
// made whole or not at all. GUI thread only.
#pragma once

#include "Insert/QelPointRowsWindow.h"

#include <QList>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

class QelObject;
class QelProject;

namespace Ui {
class QelMultilevelVisualAidInsert;
}

class QelMultilevelVisualAidInsert : public QelPointRowsWindow
{
    Q_OBJECT

public:
    explicit QelMultilevelVisualAidInsert(QWidget *parent = nullptr);
    ~QelMultilevelVisualAidInsert() override;

    // The outline (metres, four corners x, y, z) between two levels
    // (distance, elevation in degrees, width; lengths in the display unit)
    // seen from the reference point (display unit); toMetres turns display
    // lengths into metres. Pi is taken as 3.14285; values are stored as float.
    static std::vector<float> SegmentOutline(const double *level, const double *next, const double *reference,
                                             double toMetres);

    // Prepares a new aid: two rows (distance 0 and 10 m in the display unit,
    // 30 ft, 360 in), the default name and the layers that can take it.
    void Synch();
    // A row showing point (distance, elevation, width) at row (-1: last).
    void InsertPoints(const double *point, int row);
    void UpdateLableWithUnit();
    // The row fields join the Tab chain after the table, row by row.
    void OrderTabbing();

    // The row values, three per row; empty after a duplicate-rows warning.
    QList<double> FetchTableValues();
    // The outline between point row row and the next, from the table and
    // the reference fields.
    std::vector<float> calculateMultilevelVisualAidPoints(int row);
    // The outline between the row whose values start at offset and the
    // next one; row only counts.
    std::vector<float> calculateMultilevelVisualAidTablePoints(int row, QList<double> &values, int offset,
                                                               double *reference);
    // The rename step of the edit path.
    void addMultiLevelPoints(std::vector<float> &points);
    // Whether the rows differ from the aid's stored levels, and the reference
    // point or azimuth from the aid's, compared at the shown precision.
    bool CompareTableValuesWithDataStructure();
    bool ComparePosRotTableValues();
    // Stores rows, reference point, azimuth and level count on the aid named
    // in the name field.
    void setMLVAPointsInfo();
    // Makes an aid of that name from the values (three per row, display
    // unit), turned by rotationZ and rotationX (degrees) about the reference
    // point (display unit), on the project's current layer.
    void on_advancedPropertiesApplyBtn_clicked(QList<double> values, QString name, double rotationZ,
                                               double rotationX, double *reference);

    bool IsInserted() const { return inserted; }
    QString CurrentName() const { return currentName; }

signals:
    void geometryAdded(std::vector<float> &points);
    void GeometryNameChanged(QString newName, QString oldName);
    void groupObject(QString name);
    void deleteObject();

private slots:
    void on_insertElementGeometry_clicked();
    void on_deleteElementGeometry_clicked();
    void on_insertGeometryTable_clicked(const QModelIndex &index);
    void on_insertButton_clicked();
    void on_okBtn_clicked();

protected:
    // Return, or Shift+Enter, inserts.
    void keyPressEvent(QKeyEvent *event) override;
    // The rows gone, the point count back to one, the inserted flag cleared.
    void ResetRows() override;

private:
    enum class FirstInsertion { Stopped, NameTaken, Inserted };
    // Insert's and OK's first insertion, up to the selection highlighted.
    FirstInsertion InsertNewAid();
    // Insert's and OK's edit of the aid inserted last.
    void EditInsertedAid(const QList<double> &values);
    // Makes the segments named names with the outlines on the layer (empty:
    // the current one), as one whole: true when all were made; otherwise
    // every segment made is gone again with its undo entries. Each new
    // segment is left unselected; levels above 0 mark them as aid segments.
    bool MakeSegments(QelProject *project, const std::string &layerName, const QStringList &names,
                      const QList<std::vector<float>> &outlines, const double *reference, int levels);
    // Takes the segments MakeSegments made last out of the project again,
    // with their undo entries and counter numbers.
    void TakeBackSegments(QelProject *project);
    // Groups the segments made last under the aid's name; when the group
    // command leaves them loose they are taken back (false).
    bool GroupSegments(QelProject *project, const QString &name);
    // The checks every segment must pass before the first is made: the
    // layer that would take them and every corner inside the axis limits.
    bool SegmentsAcceptable(QelProject *project, const std::string &layerName,
                            const QList<std::vector<float>> &outlines) const;
    // The segments' names: the aid's, or the aid's with the time, distinct.
    QStringList SegmentNames(QelProject *project, const QString &name, int count) const;
    void ReferenceValues(double *reference) const;

    Ui::QelMultilevelVisualAidInsert *form = nullptr;
    bool inserted = false;
    QString currentName;
    // The segments of the aid being made and their undo entries.
    QList<QelObject *> madeSegments;
    int madeUndoEntries = 0;
};
