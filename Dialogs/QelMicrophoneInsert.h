// The Insert Microphone window: proposes a name, takes the layer and the
// position of the microphone's reference point in the current distance
// unit, shows the microphone in a small live preview and, on Insert, checks
// the input and makes the microphone through the active project (one undo
// step). The main window makes one instance without parent, shows it for
// every insertion and deletes it; closing only hides it. The window never
// calls the main window: it tells it through its three signals.
//
// The preview is a microphone scene object the project makes in preview
// mode (no layer holds it) with a record of its own, "InsertPreview", in the
// project's microphone map and name list while it exists. The view it is
// drawn in is the canvas manager's shared insert preview, borrowed and
// never deleted here. GUI thread only.
#pragma once

#include "Interfaces/QelModelSpaceView.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QString>

class QelMicrophone;
class QelProject;

namespace Ui {
class QelMicrophoneInsert;
}

class QelMicrophoneInsert : public QMainWindow
{
    Q_OBJECT

public:
    explicit QelMicrophoneInsert(QWidget *parent = nullptr);
    ~QelMicrophoneInsert() override;

    // The name of the preview's record and scene object.
    static QString PreviewName() { return QStringLiteral("InsertPreview"); }

    // Shows the point (metres) in the three fields in the current distance
    // unit, without the preview reacting.
    void SetMousePosition(const double *point);
    // True when the fields' point lies inside the venue limits; the fields
    // then re-apply their own precision.
    bool ValidatePositions();
    // "Reference Point Position (<unit abbreviation>)".
    void UpdateLableWithUnit();
    // The opening's values that Revert brings back.
    void UpdateRevertData();
    void SetPositionToZero();
    // Makes the preview microphone at the fields' point and draws it in the
    // borrowed view; the window opens all the same when the project makes
    // none.
    void CreateAndUpdatePreview();
    // Fits the preview camera to the preview microphone.
    void ApplyZoomToExtent();
    // Takes the preview out of the view and the project and deletes it.
    void ClearPreviewData();

    // The preview view while borrowed (null before the first preview or
    // once the canvas manager deleted it).
    QelModelSpaceView *PreviewView() const { return previewView; }

signals:
    void microPhoneInserted(QString micName, bool isLayerVisible);
    void micIndex();
    void micInsertedFromInsertMicMenu(bool isClicked = false);

public slots:
    // The unlocked layers without drawings, the project's current one chosen.
    void UpdateLayersList();
    // "Microphone <counter + 1>", skipping names the project's microphones
    // hold; the counter rises by one.
    void DefaultMicName();
    void UpdatePreview();

private slots:
    void on_cancelButton_clicked();
    void on_insertButton_clicked();
    void on_revertButton_clicked();
    void on_layersComboBox_currentIndexChanged(int index);
    void on_refresh_clicked();
    void on_layersComboBox_highlighted(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Factor from the current distance unit to metres, taken afresh.
    static double ToMetres();
    // The three fields' displayed texts as single-precision metres.
    void FieldsInMetres(float *metres) const;
    void UpdatePreviewForLayerChange();
    void RenderPreview();

    Ui::QelMicrophoneInsert *form = nullptr;
    bool dragging = false;
    QPoint pressPosition;
    double revertX = 0.0;
    double revertY = 0.0;
    double revertZ = 0.0;
    QString revertName;
    QString revertLayerName;
    // Guarded: the canvas manager may delete its views first at shut-down.
    QPointer<QelModelSpaceView> previewView;
    QelMicrophone *previewRecord = nullptr;
    bool tabArmed = false;
};
