// The "Array" dialog: copies of the one selected object on a rectangular grid
// (rows along X, columns along Y, levels along Z) or about a vertical axis
// through a reference point. Distances are shown in the project's distance
// unit and handed to the project in metres; the copying runs on the GUI
// thread under a modal waiting dialog, which a short-lived thread opens first
// through its queued started signal. Made once by the main window and kept for
// its whole life; closing only hides it. Application-modal. GUI thread only.
#pragma once

#include "MainWindow/QelWindowDrag.h"

#include <QDialog>
#include <QString>

class QProgressDialog;
class QThread;

namespace Ui {
class QelArrayRectangle;
class QelArrayPolar;
}

class QelArrayRectangle : public QDialog
{
    Q_OBJECT
public:
    explicit QelArrayRectangle(QWidget *parent = nullptr);
    ~QelArrayRectangle() override;

    // The distance fields follow the project's distance unit: limits and
    // values rescaled, unit labels renewed.
    void UpdateUnits();
    // Before showing: catch up with a changed project unit and give every
    // distance field the unit's decimals.
    void UnitUpdate();

    bool IsRectangularMode() const { return rectangularMode; }
    QString GetCurrentUnit() const { return currentUnit; }
    // A run is under way from the OK until its trigger thread is deleted.
    bool IsRunning() const { return triggerThread != nullptr; }

public slots:
    void onOkClicked();
    void onCancelClicked();
    void onArraySelectionActivated(int index);
    void onArraySelectionHighlighted(int index);

    void InvokeArrayOperation();
    void ArrayOperationProgressStarted();
    void CreateArrayObject();
    void ArrayOperationProgressFinished();
    void ProgressThreadDelete();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Ui::QelArrayRectangle *rectangleForm = nullptr;
    Ui::QelArrayPolar *polarForm = nullptr;
    bool rectangularMode = true;
    // A left press on the background moves the dialog; choosing a type ends it.
    QelWindowDrag drag;
    QProgressDialog *progressDialog = nullptr;
    QThread *triggerThread = nullptr;
    QString currentUnit = QStringLiteral("Meters");
};
