// The checks of the four low-mid steering rows together: output claims and the
// conflicts between rows, the checks of each enabled row, the calculation of
// every row that passes and the report in each row's Associated Outputs field.
// No widgets: what holds the rows (the steering tab's controls, or the
// window's record of them while the tab is not made) gives each row's values
// and takes the reports, the two warnings and the outcomes.
#pragma once

#include "Processor/QelVarskCalculation.h"

#include <QList>
#include <QString>
#include <QStringList>

class QelVarskRowCheck
{
public:
    static constexpr int kRows = 4;

    virtual ~QelVarskRowCheck() = default;

    // Checks the enabled rows after a change of row changedRow (-1: none).
    void ValidateOnValueChange(int changedRow);

    // The calculation of one row (0 to 3) from its values; the outcome is
    // the error flag, the row's report and FrequenciesChanged or ErrorOccurred.
    void GetVRSKFreqValue(int row);
    bool CalculationErrorOccurred() const { return calculation.errorOccurred(); }
    float GetAverageFrequency(int n) const { return calculation.GetAverageFrequency(n); }
    float GetWidthOfSpeaker(const QString &type) const { return calculation.GetWidthOfSpeaker(type); }
    const QelVarskCalculation &Calculation() const { return calculation; }
    bool IsElementLocationHidden() const { return elementLocationHidden; }
    // Takes the calculation as another holder of the rows left it (its
    // lists are kept past an error).
    void TakeCalculation(const QelVarskRowCheck &other) { calculation = other.calculation; }

    // The looks of the report field.
    static const QString kNormalLook;
    static const QString kWarningLook;
    static const QString kErrorLook;

    // A row as the tab makes it: its name, status text, lists (start
    // output, element count and location as numbers from first to last),
    // splay and report. The tab and the window's record of the rows start
    // from these.
    static QString DefaultName(int row) { return QStringLiteral("Array %1").arg(row + 1); }
    static const QString kEnabledText;
    static const QString kBypassedText;
    static QStringList ControlTypes();
    static QStringList ElementsPerOutputs();
    static constexpr int kFirstStart = 1;
    static constexpr int kLastStart = 16;
    static constexpr int kFirstCount = 8;
    static constexpr int kLastCount = 32;
    static constexpr int kDefaultCount = 12;
    static constexpr int kFirstLocation = 1;
    static constexpr int kLastLocation = 32;
    static constexpr float kDefaultSplay = 15.0f;
    static const QString kDefaultReport;
    // While the Element Location column is hidden the start outputs past
    // kLastHiddenStart and the counts past kLastHiddenCount leave their
    // lists (from the end down); they come back, in order, with the column.
    static constexpr int kLastHiddenStart = 13;
    static constexpr int kLastHiddenCount = 16;
    // The items of a list of numbers, from first to last.
    static QStringList Numbers(int from, int to);

protected:
    QelVarskRowCheck();

    // The values of one row as the checks read them.
    struct RowValues {
        int start = 1;
        int count = kDefaultCount;
        int perOutput = 1;      // at least 1
        int shownPerOutput = 1; // as shown (0 for none)
        int location = 1;
        float splay = kDefaultSplay;
        QString controlType;
        QString productType;
        QString name;
        int outputs = 0;    // count / perOutput
        int end = 0;        // start + outputs - 1
        int locatedEnd = 0; // end - (location - 1) / perOutput
    };
    // The row's values from what is shown (start, count, per output and
    // location as their texts' numbers); fills the derived members.
    static RowValues Values(int start, int count, int shownPerOutput, int location, float splay,
                            const QString &controlType, const QString &productType, const QString &name);

    virtual RowValues Row(int row) const = 0;
    virtual bool RowEnabled(int row) const = 0;
    // The report field of a row.
    virtual void ClearReport(int row) = 0;
    virtual void SetReportText(int row, const QString &text) = 0;
    virtual void SetReportLook(int row, const QString &look) = 0;
    virtual void ReportFromStart(int row) = 0;
    // The grating-lobe warning and the warning that a steered output was changed by hand.
    virtual void ShowGratingWarning(bool shown) = 0;
    virtual void HideSteeredWarning() = 0;
    // The outcomes.
    virtual void ErrorOccurred() = 0;
    virtual void EndOutputChanged(int endOutput, int row) = 0;
    virtual void FrequenciesChanged(const QList<float> &frequencies, int row) = 0;

    QelVarskCalculation calculation;
    bool elementLocationHidden = false;

private:
    void ShowError(int row, const QString &message);
    void ShowLook(int row, const QString &look, const QString &text);
    bool BeamSpreadMinimum(const RowValues &v) const;
    QString BeamSpreadMinimumMessage(const RowValues &v) const;
    bool SteerUpSplayLimit(const RowValues &v) const;
    QString InUseText(const RowValues &v, int shownEnd, int averageCount) const;
    QString GratingLobeText(const RowValues &v, int shownEnd, int averageCount) const;
    // Handles a conflict; true when it set the conflict flag (go on with the next row).
    bool HandleConflict(int q, int o, bool &othersSeen, bool &conflict);
    // The first steps of both row checks; false when the check stops there.
    bool RowCheckStart(int x, int &shownEnd);
    void RowCheckWithOthers(int x);
    void RowCheckAlone(int r);

    int outputClaims[32];
};
