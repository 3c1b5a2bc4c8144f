#include "DataManager/QelReportSettings.h"

#include "DataManager/QelDocSetup.h"
#include "DataManager/QelHFSettings.h"
#include "DataManager/QelSaveReport.h"

QelReportSettings::QelReportSettings()
    : documentSetup(new QelDocSetup)
    , header(new QelHFSettings)
    , footer(new QelHFSettings)
    , saveReport(new QelSaveReport)
{
}

QelReportSettings::~QelReportSettings()
{
    // The same record may have been set twice (a header used as footer):
    // it is deleted once.
    delete documentSetup;
    documentSetup = nullptr;
    if (footer == header)
        footer = nullptr;
    delete header;
    header = nullptr;
    delete footer;
    footer = nullptr;
    delete saveReport;
    saveReport = nullptr;
}
