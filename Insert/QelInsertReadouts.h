// Widget-free pieces shared by every page of the Insert Loudspeaker window:
// the check of a typed system name and the formatting of the rigging and
// electrical read-outs. Numbers are written with a full stop whatever the
// locale. The pages only put the texts into their labels.
#pragma once

#include "Rigging/QelFactorOfSafetyResult.h"

#include <QString>
#include <QStringList>

class QelProject;

// The verdict on a typed loudspeaker-system name, in the order the pages
// check: empty, the kind's own type text, then taken by the project's one
// name rule (every system map and the loudspeaker objects).
enum class QelInsertNameVerdict { Accepted, Empty, TypeText, Taken };

struct QelInsertNameCheck
{
    QelInsertNameVerdict verdict = QelInsertNameVerdict::Accepted;
    // Message kind for the message box: 0 warning, 2 error; -1 when accepted.
    int messageKind = -1;
    // The refusal text; empty when accepted.
    QString text;
    bool Refused() const { return verdict != QelInsertNameVerdict::Accepted; }
};

// name is taken without its surrounding white space. ownName (the array's
// name before an update or rename) is not reported taken. A null project
// reports no name taken.
QelInsertNameCheck CheckInsertName(const QelProject *project, const QString &name, const QString &typeText,
                                   const QString &ownName = QString());

// Two decimals, fixed notation, full stop.
QString ReadoutNumber(double value);
// Two decimals, a blank and the unit text ("12.50 kg").
QString ReadoutWithUnit(double value, const QString &unit);
// "(x,y,\nz) unit", each coordinate with two decimals.
QString ReadoutPoint(double x, double y, double z, const QString &unit);
// General notation with six significant digits ("12.5").
QString ReadoutSplaySum(double degrees);

// The load-status text and its style sheet; a status that is not one of the
// known ones reads as "not available" (never a pass).
struct QelLoadStatusReadout
{
    QString text;
    QString styleSheet;
};
QelLoadStatusReadout LoadStatusReadout(int factorOfSafetyStatus);
// The same, but a factor that is not available because a cabinet's links
// carry no ratings says so: "Load Status:<model> has no rated links".
QelLoadStatusReadout LoadStatusReadout(int factorOfSafetyStatus, const QString &unratedCabinet);
// The first cabinet of an array (frame first) under a frame with
// factor-of-safety rules whose links carry no ratings (a tension or shear
// capacity that is not a positive number); empty when every one is rated or
// the frame has no rules.
QString UnratedCabinet(const QStringList &models);
// The status shown for a configuration whose centre of gravity cannot be placed.
QelLoadStatusReadout NotSupportedStatusReadout();
// The centre-of-gravity label for a relative position; "N/A" for 0 and unknown values.
QString RelativeCogReadout(int relativeCog);

// The current read-outs for the project's mains-voltage index (0 100 V,
// 1 115 V, 2 230 V). valid false for any other index (the caption then stays).
struct QelCurrentReadout
{
    bool valid = false;
    QString caption;
    QString total;
    QString totalWithMargin;
};
QelCurrentReadout CurrentReadout(int mainsIndex, double current100, double current115, double current230);
