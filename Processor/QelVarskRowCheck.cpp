/*
 * Checks the steering rows against their limits and against each other, and writes a report for
 * each. ValidateOnValueChange is the entry: it lets enabled rows claim their outputs, sends a
 * clash to HandleConflict, and passes other rows to RowCheckWithOthers, or to RowCheckAlone when a
 * single row is enabled. Both begin with RowCheckStart, and only a row that passes it reaches the
 * frequency calculation. All rows share one calculation object, so a report text quoting the
 * average frequency must be built right after its own row was calculated.
 */
#include "Processor/QelVarskRowCheck.h"

#include "SpeakerData/QelProductDefinition.h"

#include <algorithm>

namespace {

const int kVarskMaxOutput = 16;
// Claims reach further than the 16 outputs a report may show, so rows can also clash on outputs 17
// to 32.
const int kVarskClaimableOutputs = 32;

const char *const kVarskLocationError = "ERROR! Invalid # of Elements for Element Location";
const char *const kVarskTwelveElementError = "ERROR! Atleast 12 Elements required with 2 Elements Per Output";
const char *const kVarskSixOutputError = "ERROR! Beam Spread requires at least 6 Outputs";
const char *const kVarskSteerUpSplayError = "ERROR! Array Splay may not be larger than 45 degrees for Steer Up";
const char *const kVarskBeamSpreadSplayError = "ERROR! Array Splay too large for Beam Spread";
const char *const kVarskOddCountError = "ERROR! Invalid # of Elements for 2 Elements Per Output";

bool VarskIsBeamSpread(const QString &type)
{
    return type == QLatin1String("Beam Spread");
}

bool VarskIsSteerUp(const QString &type)
{
    return type == QLatin1String("Steer Up");
}

QString VarskAverageText(float average)
{
    return QString::number(double(average), 'f', 2);
}

QelVarskCalculation::WidthTable VarskWidthTable()
{
    QelVarskCalculation::WidthTable table;
    for (const auto &row : QelProductDefinition::BuiltIn().ProcessorSteeringElementHeights())
        table.append(row);
    return table;
}

} // namespace

const QString QelVarskRowCheck::kNormalLook = QStringLiteral("QLineEdit{background:#222222;}");
const QString QelVarskRowCheck::kWarningLook = QStringLiteral("QLineEdit{background:#777034;}");
const QString QelVarskRowCheck::kErrorLook = QStringLiteral("QLineEdit{background:#5D0000;}");
const QString QelVarskRowCheck::kEnabledText = QStringLiteral("Enabled");
const QString QelVarskRowCheck::kBypassedText = QStringLiteral("Bypassed");
const QString QelVarskRowCheck::kDefaultReport = QStringLiteral("Device Name-Gradie...");

// These texts are compared exactly by the control type checks and by the calculation; a changed
// spelling here would match neither type.
QStringList QelVarskRowCheck::ControlTypes()
{
    return {QStringLiteral("Beam Spread"), QStringLiteral("Steer Up")};
}

QStringList QelVarskRowCheck::ElementsPerOutputs()
{
    return {QStringLiteral("1"), QStringLiteral("2")};
}

// Both ends are included; a start above the end gives an empty list.
QStringList QelVarskRowCheck::Numbers(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items.append(QString::number(i));
    return items;
}

QelVarskRowCheck::QelVarskRowCheck() : calculation(VarskWidthTable())
{
    // -1 marks an output nobody has claimed; otherwise the entry holds the number of the claiming
    // row.
    for (int &claim : outputClaims)
        claim = -1;
}

QelVarskRowCheck::RowValues QelVarskRowCheck::Values(int start, int count, int shownPerOutput, int location,
                                                     float splay, const QString &controlType,
                                                     const QString &productType, const QString &name)
{
    RowValues v;
    v.start = start;
    v.count = count;
    v.shownPerOutput = shownPerOutput;
    // At least 1, so the divisions below cannot divide by zero; the value as shown is kept beside
    // it.
    v.perOutput = std::max(1, shownPerOutput);
    v.location = location;
    v.splay = splay;
    v.controlType = controlType;
    v.productType = productType;
    v.name = name;
    v.outputs = v.count / v.perOutput;
    v.end = v.start + v.outputs - 1;
    // Start 3 with 8 elements, 2 per output, gives 4 outputs and end 6. Location 5 moves the
    // located end down by 4 / 2 to 4, while location 1 leaves it at the end.
    v.locatedEnd = v.end - (v.location - 1) / v.perOutput;
    return v;
}

// Only writes the report; a caller that must also signal the failure calls ErrorOccurred itself.
void QelVarskRowCheck::ShowError(int row, const QString &message)
{
    ClearReport(row);
    SetReportText(row, message);
    SetReportLook(row, kErrorLook);
    // A report written after its row's turn is shown from its start too.
    ReportFromStart(row);
}

void QelVarskRowCheck::ShowLook(int row, const QString &look, const QString &text)
{
    SetReportLook(row, look);
    SetReportText(row, text);
    ReportFromStart(row);
}

void QelVarskRowCheck::GetVRSKFreqValue(int row)
{
    if (row < 0 || row >= kRows)
        return;
    const RowValues v = Row(row);
    QelVarskRowInput input;
    input.elementCount = v.count;
    // The value as shown goes in, not the one raised to 1: with 0 and a positive splay the spacing
    // is 0, and the calculation ends in its "too high" error.
    input.elementsPerOutput = v.shownPerOutput;
    input.splay = v.splay;
    input.productType = v.productType;
    input.controlType = v.controlType;
    const QelVarskOutcome outcome = calculation.Calculate(input);
    // On an error the row's frequencies are not passed on. The calculation keeps its error flag,
    // which callers test before they write a normal report over this one.
    if (outcome.error) {
        ShowError(row, outcome.errorText);
        ErrorOccurred();
        return;
    }
    FrequenciesChanged(outcome.frequencies, row);
}

bool QelVarskRowCheck::BeamSpreadMinimum(const RowValues &v) const
{
    return VarskIsBeamSpread(v.controlType) && v.count < 12 && v.perOutput == 2;
}

QString QelVarskRowCheck::BeamSpreadMinimumMessage(const RowValues &v) const
{
    // 11 elements are one short of the 12 needed, so that count gets the element message; lower
    // counts get the one about outputs.
    return QString::fromLatin1(v.count == 11 ? kVarskTwelveElementError : kVarskSixOutputError);
}

// The splay limit of a row: Steer Up above 45 degrees, and a Beam Spread
// splay whose tangent (with the calculation's pi) is no longer positive, for
// which the radius of curvature would turn negative.
bool QelVarskRowCheck::SteerUpSplayLimit(const RowValues &v) const
{
    if (VarskIsSteerUp(v.controlType))
        return v.splay > 45.0f;
    // 90 degrees becomes 1.571425 with this pi, just past a quarter turn, so its tangent is
    // negative and it is refused. The negated comparison refuses NaN as well.
    return VarskIsBeamSpread(v.controlType) && !(calculation.GetTotalSplayAngle(v.splay, false) > 0.0f);
}

// The average covers the first averageCount frequencies of the latest calculation, so callers pass
// the number of outputs, not of elements.
QString QelVarskRowCheck::InUseText(const RowValues &v, int shownEnd, int averageCount) const
{
    return QStringLiteral("Outputs %1-%2, Fill Sys APF Freq:%3Hz Q:0.64)")
        .arg(v.start)
        .arg(shownEnd)
        .arg(VarskAverageText(calculation.GetAverageFrequency(averageCount)));
}

QString QelVarskRowCheck::GratingLobeText(const RowValues &v, int shownEnd, int averageCount) const
{
    return QStringLiteral("WARNING - Grating lobes will occur (Outputs %1-%2), Fill Sys APF Freq:%3Hz Q:0.64)")
        .arg(v.start)
        .arg(shownEnd)
        .arg(VarskAverageText(calculation.GetAverageFrequency(averageCount)));
}

// Reports a clash between q, which holds an output, and o, which wants it. The first rule that
// fails decides the message; if none does, both rows get a range conflict. True tells the caller
// to go on to the next row without checking o further; false lets that check run unless an earlier
// conflict still stands.
bool QelVarskRowCheck::HandleConflict(int q, int o, bool &othersSeen, bool &conflict)
{
    const RowValues vq = Row(q);
    const RowValues vo = Row(o);
    const int dq = std::min(vq.locatedEnd, kVarskMaxOutput);
    const int dOther = std::min(vo.locatedEnd, kVarskMaxOutput);
    // Holds when o's clipped end is exactly one below q's, such as 15 and 16; it does not compare
    // the starts.
    const bool adjacent = dOther == dq - 1;

    // A wrong location does not stop the caller, and with ends one apart it also lifts a conflict
    // recorded earlier.
    auto locationRule = [&](int row) {
        ShowError(row, QString::fromLatin1(kVarskLocationError));
        if (adjacent)
            conflict = false;
        return false;
    };
    // Stops the caller and records a conflict only when the ends are one apart; otherwise the
    // message is shown and the caller continues.
    auto stopRule = [&](int row, const QString &message) {
        ShowError(row, message);
        if (!adjacent)
            return false;
        ErrorOccurred();
        othersSeen = true;
        conflict = true;
        return true;
    };

    if (vo.location > vo.count)
        return locationRule(o);
    if (vq.location > vq.count)
        return locationRule(q);
    if (BeamSpreadMinimum(vq))
        return stopRule(q, BeamSpreadMinimumMessage(vq));
    if (BeamSpreadMinimum(vo))
        return stopRule(o, BeamSpreadMinimumMessage(vo));
    if (SteerUpSplayLimit(vo))
        return stopRule(o, QString::fromLatin1(VarskIsSteerUp(vo.controlType) ? kVarskSteerUpSplayError
                                                                              : kVarskBeamSpreadSplayError));

    // The name is filled in last, so a percent sign in it cannot be taken for a place. Each row's
    // report names the other row.
    ShowError(q, QStringLiteral("Error! Range %1-%2 Conflicts with %3").arg(vq.start).arg(dq).arg(vo.name));
    ShowError(o, QStringLiteral("Error! Range %1-%2 Conflicts with %3").arg(vo.start).arg(dOther).arg(vq.name));
    ErrorOccurred();
    // A row checked earlier in the same pass may have raised this warning.
    ShowGratingWarning(false);
    othersSeen = true;
    conflict = true;
    return true;
}

// Clears the row's report and gives the end output to show, clipped to 16. False means an error
// has been reported and the row must not be calculated; the end is still announced through
// EndOutputChanged.
bool QelVarskRowCheck::RowCheckStart(int x, int &shownEnd)
{
    ClearReport(x);
    const RowValues v = Row(x);
    bool failed = false;
    if (v.location > v.count) {
        ShowError(x, QString::fromLatin1(kVarskLocationError));
        ErrorOccurred();
        failed = true;
        // The located end has no meaning for a location beyond the elements, so the plain end is
        // shown.
        shownEnd = v.end;
    } else {
        shownEnd = v.locatedEnd;
        // Reached with an odd count, for example: start 1, 9 elements, 2 per output and location 9
        // give end 4 and located end 4 - 4 = 0.
        if (shownEnd <= 0) {
            ShowError(x, QString::fromLatin1(kVarskLocationError));
            ErrorOccurred();
            failed = true;
        }
    }
    if (shownEnd > kVarskMaxOutput) {
        // Start 13 with 8 single outputs and location 1 ends at 20: an error while the element
        // location is hidden, otherwise just clipped to 16.
        if (elementLocationHidden) {
            ShowError(x, QStringLiteral("ERROR! Invalid Output Range %1-%2").arg(v.start).arg(shownEnd));
            ErrorOccurred();
            failed = true;
        }
        shownEnd = kVarskMaxOutput;
    }
    EndOutputChanged(shownEnd, x);
    if (SteerUpSplayLimit(v)) {
        ShowError(x, QString::fromLatin1(VarskIsSteerUp(v.controlType) ? kVarskSteerUpSplayError
                                                                      : kVarskBeamSpreadSplayError));
        ErrorOccurred();
        return false;
    }
    return !failed;
}

void QelVarskRowCheck::RowCheckWithOthers(int x)
{
    int shownEnd = 0;
    if (!RowCheckStart(x, shownEnd))
        return;
    const RowValues v = Row(x);
    if (v.perOutput == 2) {
        if (VarskIsSteerUp(v.controlType) || (VarskIsBeamSpread(v.controlType) && v.count > 11)) {
            GetVRSKFreqValue(x);
            // The calculation has already written its error into the report; going on would
            // replace it with the warning text.
            if (calculation.errorOccurred())
                return;
            // Two elements share an output, so the average runs over half the element count.
            ShowLook(x, kWarningLook, GratingLobeText(v, shownEnd, v.count / 2));
            ShowGratingWarning(true);
        } else if (BeamSpreadMinimum(v)) {
            ShowError(x, BeamSpreadMinimumMessage(v));
        }
        return;
    }
    if (v.perOutput == 1) {
        GetVRSKFreqValue(x);
        if (calculation.errorOccurred())
            return;
        ShowLook(x, kNormalLook, InUseText(v, shownEnd, v.count));
    }
}

// Unlike the check beside other rows, this one also refuses odd counts with 2 elements per output,
// and signals each message it writes itself through ErrorOccurred.
void QelVarskRowCheck::RowCheckAlone(int r)
{
    int shownEnd = 0;
    if (!RowCheckStart(r, shownEnd))
        return;
    const RowValues v = Row(r);
    auto calculateInUse = [&]() {
        GetVRSKFreqValue(r);
        if (!calculation.errorOccurred())
            ShowLook(r, kNormalLook, InUseText(v, shownEnd, v.count));
    };
    auto rowError = [&](const QString &message) {
        ShowError(r, message);
        ErrorOccurred();
    };
    if (v.perOutput == 2 && v.count % 2 == 0) {
        if (VarskIsSteerUp(v.controlType) || (VarskIsBeamSpread(v.controlType) && v.count > 11)) {
            GetVRSKFreqValue(r);
            if (!calculation.errorOccurred()) {
                ShowLook(r, kWarningLook, GratingLobeText(v, shownEnd, v.count / 2));
                ShowGratingWarning(true);
            }
        } else if (BeamSpreadMinimum(v)) {
            rowError(BeamSpreadMinimumMessage(v));
        }
        return;
    }
    if (VarskIsBeamSpread(v.controlType)) {
        // With 2 per output only odd counts get here: 7 fails the minimum, 13 gets the odd count
        // message.
        if (v.perOutput == 2)
            rowError(v.count < 12 ? BeamSpreadMinimumMessage(v) : QString::fromLatin1(kVarskOddCountError));
        else
            calculateInUse();
        return;
    }
    // With 1 per output the remainder is 0, so such a row always goes on to the calculation.
    if (v.count % v.perOutput != 0)
        rowError(QString::fromLatin1(kVarskOddCountError));
    else
        calculateInUse();
}

void QelVarskRowCheck::ValidateOnValueChange(int changedRow)
{
    ShowGratingWarning(false);
    HideSteeredWarning();
    // Claims are cleared once per validation, not per row, so rows meet the claims made in earlier
    // passes of the loop.
    std::fill(std::begin(outputClaims), std::end(outputClaims), -1);
    bool conflict = false;
    bool othersSeen = false;
    bool anyEnabled = false;

    for (int r = kRows - 1; r >= 0; --r) {
        if (RowEnabled(r)) {
            anyEnabled = true;
            for (int o = kRows - 1; o >= 0; --o) {
                if (o == r || !RowEnabled(o))
                    continue;
                const RowValues vo = Row(o);
                bool nextOther = false;
                bool conflicted = false;
                // A row without a start (its list holds no such output) claims none.
                if (vo.start >= 1 && vo.start + vo.outputs <= kVarskClaimableOutputs + 1 && vo.outputs > 0) {
                    for (int output = vo.start; output <= vo.end; ++output) {
                        int &holder = outputClaims[output - 1];
                        // The same row is visited again for each other enabled row, so finding its
                        // own claim is no conflict.
                        if (holder < 0 || holder == o) {
                            holder = o;
                            continue;
                        }
                        conflicted = true;
                        nextOther = HandleConflict(holder, o, othersSeen, conflict);
                        // One clash is enough; the outputs claimed before it stay with this row.
                        break;
                    }
                }
                if (nextOther)
                    continue;
                othersSeen = true;
                // A standing conflict skips the check, which would begin by clearing the conflict
                // messages.
                if (conflict)
                    continue;
                // After a conflict the row's clipped located end stands in for its end.
                const int end = conflicted ? std::min(vo.locatedEnd, kVarskMaxOutput) : vo.end;
                // End 8 with location 9 and 1 per output gives 9 - 9 = 0, so r is checked instead
                // of o; a positive result checks o.
                RowCheckWithOthers(end + 1 - vo.location / vo.perOutput <= 0 ? r : o);
            }
            // Stays false only while no other row is enabled, so this check serves a single
            // enabled row.
            if (!othersSeen)
                RowCheckAlone(r);
        }
        ReportFromStart(r);
    }

    if (!anyEnabled && changedRow >= 0 && changedRow < kRows) {
        // With no row enabled, the changed row's frequencies are still refreshed. The report is
        // cleared afterwards because the calculation may have written an error into it.
        GetVRSKFreqValue(changedRow);
        SetReportLook(changedRow, kNormalLook);
        ClearReport(changedRow);
        ReportFromStart(changedRow);
    }
}
