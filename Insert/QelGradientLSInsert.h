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

    // Joins with the preview, rig calculation and adding of the page.
    void RigCalculator();
    void UpdatePreviewData();
    void UpdateModelReferencePosition();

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
