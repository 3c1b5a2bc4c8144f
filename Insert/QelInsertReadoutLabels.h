// The current read-outs of a page or panel put into its three labels.
#pragma once

#include "Insert/QelInsertReadouts.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"

#include <QLabel>

// The totals at the project's mains voltage, with and without the margin,
// and the voltage caption; both totals stay empty (and the caption as it
// was) when the project has no known mains setting.
inline void ShowCurrentReadouts(const QelProject *project, double current100, double current115, double current230,
                                QLabel *total, QLabel *caption, QLabel *totalWithMargin)
{
    total->clear();
    totalWithMargin->clear();
    const int mains = project && project->projectSettings ? project->projectSettings->electricalVoltage : -1;
    const QelCurrentReadout currents = CurrentReadout(mains, current100, current115, current230);
    if (!currents.valid)
        return;
    total->setText(currents.total);
    caption->setText(currents.caption);
    totalWithMargin->setText(currents.totalWithMargin);
}
