// The rigging report of a loudspeaker system, written without widgets for
// every page and panel that offers one: the workbook (its first pass), the
// side-view outline script beside it, the factor of safety of hung arrays
// and the workbook's second pass with those factors. The caller builds the
// system record with its rigging data, chooses the file and shows the result;
// whether an existing outline may be replaced is asked through the caller's
// question. Stateless functions.
#pragma once

#include "Rigging/QelFactorOfSafetyResult.h"
#include "Systems/QelRiggingData.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"

#include <QString>

#include <functional>

class QelProject;
class QelSystemLoudSpeakerArray;

// The outline script's path for a workbook, without the ".scr" the outline
// writer adds: the workbook's absolute folder, "/" and its complete base name
// (the name up to its last dot: "a.b.xls" gives "<folder>/a.b").
QString RiggingOutlinePath(const QString &workbookPath);

// The point lists in the left-facing form the report and the factor of
// safety take: each centre of gravity mirrored in x, the top and bottom
// connection points mirrored and exchanged left for right, each element
// facing right. Only the first element_Is_Facing_Left-many entries change.
void MirrorRiggingPointsToLeftFacing(QelRiggingData &data);

struct QelRiggingReportRequest
{
    QelProject *project = nullptr;
    // The system whose anchor carries the rigging data (left-facing points).
    QelSystemLoudSpeakerArray *system = nullptr;
    // The workbook chosen by the user, handed to the workbook writer as chosen.
    QString workbookPath;
    // Hung arrays: the factor of safety is worked out against this standard
    // and its factors go into the workbook's second pass.
    bool withFactorOfSafety = true;
    QelFactorofSafetyStandard standard = QEL_FOS_STANDARD_BGV_C1;
    // The loads on the rear and front pick-up points of the last rig
    // calculation (kg); the solver judges with them.
    double rearRiggingLoad = 0.0;
    double frontRiggingLoad = 0.0;
    // Asked with the outline's full path when it exists already; only true
    // replaces it. Without a question an existing outline is kept.
    std::function<bool(const QString &outlineFile)> replaceOutline;
};

struct QelRiggingReportOutcome
{
    enum Status { Written, KeptExisting, Failed };
    Status status = Failed;
    // The failure to show; empty otherwise.
    QString message;
    // What the factor-of-safety pass left (hung arrays).
    QelFactorOfSafetyResult factorOfSafety;
    double rearRiggingLoad = 0.0;
    double frontRiggingLoad = 0.0;
    bool ok() const { return status == Written; }
};

// Asks about an existing outline before anything is written (No writes
// nothing and reports KeptExisting); then the workbook's first pass, the
// outline, the factor of safety and the second pass, each only after the one
// before succeeded. The first failure stops the report and is returned; the
// second pass confirms the saved report itself, so "Rigging Report Saved" is
// shown only when every file was written. The system's rigging data gets the
// solver's factors on the way.
QelRiggingReportOutcome WriteRiggingReport(const QelRiggingReportRequest &request);
