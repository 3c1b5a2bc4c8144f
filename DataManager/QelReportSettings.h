// The report settings of one project. Owned by its project, created and
// deleted with it; its layout records arrive with the report window.
#pragma once

class QelReportSettings
{
public:
    QelReportSettings() = default;
    QelReportSettings(const QelReportSettings &) = delete;
    QelReportSettings &operator=(const QelReportSettings &) = delete;
};
