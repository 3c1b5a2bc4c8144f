// The gradient (cardioid) flown subwoofer page of the Insert Loudspeaker
// window: one subwoofer model in a chosen quantity hung from its model's
// rigging frame, a front-facing and a rear-facing element row, the reference
// point, position and rotation, the centre-line switch, the array polarity and
// the steering delay of the rear cabinets. A QMainWindow that is never shown
// itself: the insert window makes it once without parent, places its content
// widget gradientLSInsertWidget into its own layout, points the form's
// layersComboBox at its shared layer combo and keeps the dynamic property
// "InsertObjectName" of the content widget equal to its shared name field.
//
// The rows' cell widgets are found through the table (QelCellFrame); the
// routing of the two rows keeps the front and rear cabinets on different
// outputs when both rows drive processors of one type. GUI thread only.
#pragma once

#include "Insert/QelFlownLSInsert.h"
#include "Systems/QelInventoriesBase.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <string>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QelCustomComboBox;
class QelGradientLoudSpeakerArray;
class QelModelSpaceView;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;

namespace Ui {
class QelGradientLSInsert;
}

class QelGradientLSInsert : public QMainWindow
{
    Q_OBJECT

public:
    explicit QelGradientLSInsert(QWidget *parent = nullptr);
    ~QelGradientLSInsert() override;

    // The page's array was added by Apply during the current opening.
    static bool isAppliedButtonClicked;

    // The form; the insert window reaches its content widget, its fields and
    // repoints its layersComboBox.
    Ui::QelGradientLSInsert *ui = nullptr;

    QelGradientLoudSpeakerArray *appliedLsArray = nullptr;
    QelGradientLoudSpeakerArray *revertLsArray = nullptr;
    QString layerId;
    QelModelSpaceView *previewView = nullptr;
    // Written and read by the insert window only.
    QString layerName;

    // Steering delay (ms) of the model and quantity the combos show.
    double GetDelayVal();
    // The number at the end of a quantity text: the longest numeric tail, 0
    // when there is none.
    int getSpeakerval(QString text);
    // The rigging frame hung with the subwoofer model.
    QString GetModelName(QString model);
    // "Gradient Flown Subwoofer Array" and the project's gradient counter plus 1.
    QString defaultGradientLsName();
    // Refills the model combo from the gradient model list; the window calls
    // it each time the page is shown.
    void UpdateGradientLsModelList();
    // Refills both processor combos after the project's processors changed
    // (column-array processors left out).
    void UpdateProcessorList();
    // Rebuilds both rows, the quantity list and the steering delay from an
    // array (the revert).
    void UpdateElementsTable(QelGradientLoudSpeakerArray *array);

    // The whole result of the page's last rig calculation.
    QelRigCalculatorResult rigResult;

    // Which of the subwoofers 1 to q face the rear: for 6, 9, 12 and 15
    // groups of front, rear, front; for any other q front and rear in turn,
    // beginning with front. Entry k - 1 is position k; empty for q below 1.
    static QList<bool> GradientRearPositions(int quantity);
    // The record's element list: the model's rigging frame at position 0,
    // then q subwoofers of the model, the front ones with the front row's
    // centre line, processor and channel, the rear ones with the rear row's.
    // q = 0 gives the frame alone, a negative q nothing. The caller owns them.
    struct RowValues
    {
        QString model;
        QString facing;
        bool centreLine = false;
        QString processor;
        QString output;
    };
    QList<QelSystemLoudSpeakerElement *> GradientElements(const QString &subwoofer, const RowValues &front,
                                                          const RowValues &rear, int quantity);

    // The snapshot of the page's fields taken at the first switch of an
    // opening, with the preview object; a later switch re-shows the preview.
    void UpdateGradientRevertData();
    void SetRevertPointerNull();
    // The reference fields lie within the venue limits (limits included).
    bool ValidatePositions();
    // Adds the page's array to the project; keepOpen makes the page applied.
    void AddLoudSpeaker(bool keepOpen);
    void MoveLoudSpeakerTodifferentLayer();
    // Writes the page into the applied array's record (nothing while not applied).
    void UpdateLsData();
    // The preview object follows the fields.
    void UpdatePreviewData();
    void UpdateSpeakerReferencePoint();
    void UpdatePreviewForLayerChange();
    void ApplyZoomToExtent();
    void ClearModelViewData();
    // The rig figures of the frame and the chosen quantity of subwoofers.
    void RigCalculator();

public slots:
    void on_okBtn_clicked();

signals:
    void gradientLoudspeakerInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void updateLStransform(QString name);
    void GradientLSCancel();
    void LoudspeakerUpdatedFromObjSettingsGradient(QelSystemLoudSpeakerArray *loudSpeakersettings);
    void UpdateApplySettingsGradient();
    void ModelsChangedUpdateGradient(QelSystemLoudSpeakerArray *loudSpeakersettings);
    void ElectricalConsumptionValueChangedGradient(int Index);
    void LoudspeakerLayerChanged(std::string layerName);
    void GradientSpeakerSettingsChanged(bool clearPressureMap = true);
    void LoudSpeakerNameChanged(QString speakerCurrentName);
    void GradientSpeakerNameChanged(QString oldName, QString existingName);
    // Declared for the program's other parts; never emitted.
    void UpdateGradientName(QString name);
    void SetNormalButton(bool isChecked, int indexRow1, int indexRow2);
    void DelayCheckBoxClicked(bool state, double gradientDelay, QString processor, QString outputChannel,
                              QString normalProcessor, QString normalOutputChannel);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void setspeakercount();
    void on_quantityComboBox_currentIndexChanged(int index);
    void on_riggingReport_clicked();
    void populateOutputChannels(QString processorName);
    void onCancelClicked();
    void setModelForPreview();
    void setModels(int index);
    void on_apply_clicked();
    void RigcalculatorSlot();
    void onRevertClicked();
    void updateOutputChannel(QString opChName);
    void GradientModelComboTextChanged(QString value);
    void onIndividualCenterlineToggled(bool toggled);
    void on_centreLine_toggled(bool checked);
    void on_normal_toggled(bool checked);
    void on_refresh_clicked();
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);

private:
    void SpeakerRows(int row);
    // The quantity texts a model offers.
    QStringList QuantityTexts(const QString &model) const;
    QString SteeringDelayText();
    // The first combo inside cell (row, column); null when none.
    QComboBox *CellCombo(int row, int column) const;
    // Whether the project holds a processor of the name, and its device type.
    QString ProcessorType(const QString &name) const;
    // The cell frames and their contents made by the rows and the rebuild.
    QFrame *NewCell(QWidget *child, const char *key, const QMargins &margins, Qt::Alignment alignment);

    void UpdateModelReferencePosition();
    // Reads one row of the table; a cell without its widget keeps the value.
    void ReadRow(int row, RowValues &values) const;
    // Whether the array may be steered as the delay box asks: not when
    // another steered array keeps another steering on the reversed row's
    // output (the user is told so).
    bool SteeringGranted(const QelGradientLoudSpeakerArray *requester);
    // The steering-delay request for the processor window, after the array's
    // steering was settled.
    void EmitDelayRequest();
    // The update path of Apply and OK: false when the rename was refused.
    bool UpdateAppliedArray(bool fromOk);
    // The rename check of an update; true when the new name may be used.
    bool AcceptRename(const QString &newName, const QString &oldName);
    void RenderPreview();
    QString InsertObjectName() const;

public:
    QelCustomComboBox *modelComboBox = nullptr;
    QLabel *frontPolarityLabel = nullptr;
    QLabel *rearPolarityLabel = nullptr;
    int rowCount = 0;
    // Every row widget made; guarded, so one the table already deleted when
    // a rebuild replaced its cell is skipped on destruction.
    QList<QPointer<QLabel>> rowLabels;
    QList<QPointer<QHBoxLayout>> rowLayouts;
    QList<QPointer<QFrame>> rowFrames;
    QList<QPointer<QComboBox>> rowComboBoxes;
    QList<QPointer<QPushButton>> rowButtons;
    QList<QelSystemLoudSpeakerElement *> elementList;
    QString modelName;
    QString facingText;
    bool centreLineOn = false;
    QString processorName;
    QString outputChannel;
    QMap<QString, int> modelCount;
    bool outputChannelsReady = false;
    bool tabWrapPending = false;

private:
    // The row builder's last-made widgets.
    QLabel *currentIdLabel = nullptr;
    QLabel *currentFacingLabel = nullptr;
    QPushButton *currentCentreButton = nullptr;
    QComboBox *currentProcessorCombo = nullptr;
    QComboBox *currentChannelCombo = nullptr;
    QFrame *currentFrame = nullptr;
    QHBoxLayout *currentLayout = nullptr;
};
