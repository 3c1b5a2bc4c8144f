// The window every loudspeaker-system settings panel is built on: a main
// window that owns the panel's SystemPanelRoad and carries the members the
// panels share word for word: the placement fields' slots (connected by name
// when the panel's form is set up), the name field's commit, the inventory
// rename, the layer list refill, the preview's zoom and clearing, the
// lost-record test, the event filter with the Tab wrap, and one undo step
// per committed edit of the bound system (QelSystemPanelEditStep). Each panel
// hands the road its form's fields and its hooks in its constructor. GUI
// thread only.
#pragma once

#include "Panels/QelObjectSettingsSupport.h"

#include <QMainWindow>
#include <QString>

class QEvent;
class QObject;
class QelSystemObject;
class QelSystemPanelEditStep;

class QelSystemSettingsWindow : public QMainWindow
{
    Q_OBJECT
public:
    ~QelSystemSettingsWindow() override;

    // The layer combo refilled; the system's layer current when listed.
    void updateLayersList();
    // The preview camera fitted to the preview copy.
    void ApplyZoomToExtent();
    void ClearModelSpaceViewForPreview();
    // The bound record is gone from the project (see SystemPanelRoad::LostBound).
    bool LostBoundRecord() const { return road.LostBound(); }
    QelSystemObject *GetPreviewObject() const { return road.PreviewObject(); }

public slots:
    // The inventory renamed the bound system: the name field and the road's
    // name follow (see SystemPanelRoad::LsRename).
    virtual void lsRename(QString renamedLsName);

protected:
    // typeWord is the panel's own type word, which no system may be named;
    // duplicateBox the box a taken name is reported in; applyWithoutMathModel
    // whether a placement edit reaches a scene object without a math model.
    QelSystemSettingsWindow(QWidget *parent, const QString &typeWord, QelMessageType duplicateBox,
                            bool applyWithoutMathModel);

    // The road's filter: the Tab wrap from the toe field to the header, and
    // the pointer entering the central widget enables the tools
    // (hooks.enableTools).
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The bound system, the names, the updating flag, the Tab wrap and the preview.
    QelObjectSettingsSupport::SystemPanelRoad road;
    // Each committed edit of the bound system one undo step.
    QelSystemPanelEditStep *editStep = nullptr;

private slots:
    void on_insertObjectName_editingFinished();
    void on_xRefPos_valueChanged(double value);
    void on_yRefPos_valueChanged(double value);
    void on_zRefPos_valueChanged(double value);
    void on_rollAngle_valueChanged(double value);
    void on_tiltAngle_valueChanged(double value);
    void on_toeAngle_valueChanged(double value);
};
