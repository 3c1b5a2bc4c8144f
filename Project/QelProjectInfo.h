// The project's properties shown in its information dialog and reports.
// Owned by its project. Plain record.
#pragma once

#include <QString>

class QelProjectInfo
{
public:
    QString projectTitle = QStringLiteral("Unnamed");
    QString venue;
    QString designer;
    QString date;
    QString notes;
    // Opened from a template: saving behaves as Save As.
    bool templateFlag = false;
};
