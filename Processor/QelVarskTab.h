// The low-mid steering page of the processor window: a table of four arrays
// (name, status, control type, elements per output, start output, element
// count, element location, product type, splay and a read-only report), the
// validation of the four rows together and the calculation of each row's
// all-pass centre frequencies. The processor window creates one tab without
// parent, embeds the form's varskWidget, fills the rows and turns every signal
// into a change of its configuration; the tab keeps no model of its own.
// The controls belong to the table's cell frames; the Element Location
// controls made while that column is hidden belong to the tab.
#pragma once

#include "Processor/QelVarskCalculation.h"

#include <QList>
#include <QMainWindow>
#include <QVector>

class QLayout;
class QLineEdit;
class QPushButton;
class QelCustomComboBox;
class QelDoubleSpinBox;
class Ui_QelVarskTab;

class QelVarskTab : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 10;
    static constexpr int kElementLocationColumn = 6;

    explicit QelVarskTab(QWidget *parent = nullptr);
    // The form's table widget goes into the host layout before its cells are
    // built, so that the cells are styled once, in their final place.
    explicit QelVarskTab(QLayout *host, QWidget *parent = nullptr);
    ~QelVarskTab() override;

    Ui_QelVarskTab *ui;

    // One array per column, indexed by row; the processor window reads and
    // writes the controls directly.
    QVector<QLineEdit *> arrayNames;
    QVector<QPushButton *> arrayEnabled;
    QVector<QelCustomComboBox *> controlType;
    QVector<QelCustomComboBox *> elementsPerOut;
    QVector<QelCustomComboBox *> startOnOutput;
    QVector<QelCustomComboBox *> noOfElements;
    QVector<QelCustomComboBox *> elementLocation;
    QVector<QelCustomComboBox *> productType;
    QVector<QelDoubleSpinBox *> beamAngle;
    QVector<QLineEdit *> associatedOutputs;

    void SetOLdArrayName(int row, const QString &name);
    void HideElementLocation();
    void ShowElementLocation();
    void AddElementLocation();
    bool IsElementLocationHidden() const { return elementLocationHidden; }

    void ProcessOnLowMidStatusChanged(QPushButton *button);
    void ValidateOnValueChange(int row);

    // The calculation of one row (0 to 3) from its controls; the outcome is
    // the error flag, the row's report field and VRSKFreqChanged or
    // LowMidErrorOccured.
    void GetVRSKFreqValue(int row);
    bool CalculationErrorOccurred() const { return calculation.errorOccurred(); }
    float GetAverageFrequency(int n) const { return calculation.GetAverageFrequency(n); }
    float GetWidthOfSpeaker(const QString &type) const { return calculation.GetWidthOfSpeaker(type); }
    const QelVarskCalculation &Calculation() const { return calculation; }

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The looks of the report field.
    static const QString kNormalLook;
    static const QString kWarningLook;
    static const QString kErrorLook;
    static const QString kEnabledButtonStyle;
    static const QString kBypassedButtonStyle;
    static const QString kDropDownStyle;

signals:
    void LowMidStatusChanged(int row, bool enabled);
    void LowMidElePerOutChanged(int row, int elementsPerOutput);
    void LowMidNoOfElementChanged(int row, int elementCount);
    void LowMidElementLocChanged(int row, int elementLocation);
    void BeamAngleChanged(int row, float splay);
    void VRSK_ArrayNameChanged(int row, const QString &name);
    void ProductTypeChanged(int row, const QString &productType);
    void StartOnOutputChanged(int row, int startOutput);
    void ControlTypeChanged(int row, const QString &controlType);
    void VRSKFreqChanged(const QList<float> &frequencies, int row);
    void OnEndOutputChanged(int endOutput, int row);
    void LowMidErrorOccured();

private slots:
    void OnLowMidStatusChanged(bool checked);
    void OnControlTypeChanged(const QString &text);
    void OnLowMidEleChanged(int index);
    void OnStartOnOutputChanged(int index);
    void OnLowMidNoOfEleChanged(int index);
    void OnLowMidElementLocChanged(int index);
    void OnProductTypeChanged(const QString &text);
    void OnBeamAngleChanged(float value);
    void OnArrayNameChanged();

private:
    // The values of one row as the validation reads them.
    struct RowValues {
        int start = 1;
        int count = 12;
        int perOutput = 1;
        int location = 1;
        float splay = 15.0f;
        QString controlType;
        QString name;
        int outputs = 0;    // count / perOutput
        int end = 0;        // start + outputs - 1
        int locatedEnd = 0; // end - (location - 1) / perOutput
    };
    RowValues Row(int row) const;
    bool RowEnabled(int row) const;
    int RowOf(const QObject *sender, const char *property) const;
    QelCustomComboBox *NewCombo(const QStringList &items, const char *property, int row, int height,
                                QWidget *parent = nullptr);
    void ConnectElementLocation(QelCustomComboBox *combo);
    void SetKeyOrder();

    // Validation steps (QelVarskTabValidation.cpp).
    void ShowError(int row, const QString &message);
    void ShowLook(int row, const QString &look, const QString &text);
    bool BeamSpreadMinimum(const RowValues &v) const;
    QString BeamSpreadMinimumMessage(const RowValues &v) const;
    bool SteerUpSplayLimit(const RowValues &v) const;
    QString InUseText(const RowValues &v, int shownEnd, int averageCount) const;
    QString GratingLobeText(const RowValues &v, int shownEnd, int averageCount) const;
    // Handles a conflict; true when it set the conflict flag (go on with the next row).
    bool HandleConflict(int q, int o, bool &othersSeen, bool &conflict);
    // Steps 1 to 6 of both row checks; false when the check stops there.
    bool RowCheckStart(int x, int &shownEnd);
    void RowCheckWithOthers(int x);
    void RowCheckAlone(int r);

    QelVarskCalculation calculation;
    bool elementLocationHidden = false;
    bool tabPending = false;
    // Element Location controls not placed in the table (made while the
    // column is hidden): owned here, released when replaced.
    QList<QelCustomComboBox *> unplacedElementLocations;
    int outputClaims[32];
};
