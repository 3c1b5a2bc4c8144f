// The ground-plane window: up to four ground planes (a name, a position and
// three rotations each), which of them takes part in the prediction as a
// reflecting ground, which are previewed, and a preview of the enabled one in
// the four model views. Planes are stored in the active project: positions in
// metres, shown in the current distance unit. The main window creates the one
// window without a parent and keeps it until the process ends; closing it only
// hides it. GUI thread only.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QelActor;
class QelCustomDoubleSpinBox;
class QelModelSpaceView;
class vtkPolyData;
class vtkTransform;

namespace Ui {
class QelGroundPlanePrediction;
}

class QelGroundPlanePrediction : public QMainWindow
{
    Q_OBJECT
public:
    explicit QelGroundPlanePrediction(QWidget *parent = nullptr);
    ~QelGroundPlanePrediction() override;

    // The widgets from the active project; "applyBtn" disabled after. Nothing
    // without an active project.
    void Synch();
    // "Position (<unit>)" in the current distance unit's short name.
    void UpdateLabelWithUnit();
    // The widgets into the active project (positions back to metres; the last
    // checked row is the enabled plane), then the preview rebuilt. Nothing
    // without an active project.
    void ApplyGroundPlaneProperties();
    // A new 10 m square centred on the origin in the plane z = 0; the caller
    // owns it.
    static vtkPolyData *CreateGroundPlane();
    // A new transform (the caller owns it) with the pose of the active
    // project's enabled plane; null when there is no project or the stored
    // planes do not reach the enabled one.
    vtkTransform *ApplyTransformationGroundPlane() const;
    // Shows the enabled plane in model views 1 to 4 when it is also visible.
    void RenderGroundPlane();
    // Takes the preview out of the views it was shown in.
    void ClearGroundPlane();

    // For tests and the main window: the preview actor of model view 1 to 4
    // (index 0 to 3); null until the first preview.
    QelActor *GetPreviewActor(int view) const;

signals:
    void GroundPlanePredictBtnClicked();
    void clearPrediction();
    void predictButtonNameUpdate();

public slots:
    void on_OkBtn_clicked();
    void on_CancelBtn_clicked();
    void on_applyBtn_clicked();
    void on_groundPlanePredict_clicked();
    void OnGroundPlaneEnabledClicked(bool checked);
    void OnVisibilityCheckBoxClicked(bool checked);
    void OnGroundPlaneLineEditChanged();
    void OnSpinBoxValueChanged(double value);

private:
    // A frame with a horizontal box layout around widget, put into cell
    // (row, column) of the table; frame and layout are kept.
    QFrame *PutInCell(int row, int column, QWidget *widget, const QMargins &margins, Qt::Alignment alignment);
    void BuildRow(int row);

    Ui::QelGroundPlanePrediction *ui = nullptr;
    // Row-major: plane r uses 6r to 6r+5 for x, y, z, rotation x, y, z.
    QList<QelCustomDoubleSpinBox *> positionRotationSpinBoxes;
    QList<QCheckBox *> enableCheckBoxes;
    QList<QLineEdit *> nameLineEdits;
    QList<QCheckBox *> visibilityCheckBoxes;
    QList<QFrame *> cellFrames;
    QList<QHBoxLayout *> cellLayouts;
    // Made on the first preview and reused by every later one.
    QelActor *previewActors[4] = {};
    // The views the actors were put in; guarded, since the canvas manager may
    // go first.
    QPointer<QelModelSpaceView> previewViews[4];
};
