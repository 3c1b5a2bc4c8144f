// The report layout settings of one project: the document set-up, a header,
// a footer and the save options. Owned by its project, created and deleted
// with it. It owns the four records it points to and deletes whatever it
// holds when it goes; the setters store the new pointer and leave the one
// held before to its caller.
#pragma once

class QelDocSetup;
class QelHFSettings;
class QelSaveReport;

class QelReportSettings
{
public:
    // Makes a document set-up, a header, a footer and save options, in that
    // order, each with its defaults.
    QelReportSettings();
    ~QelReportSettings();
    QelReportSettings(const QelReportSettings &) = delete;
    QelReportSettings &operator=(const QelReportSettings &) = delete;

    QelDocSetup *getDocumentSetup() const { return documentSetup; }
    void setDocumentSetup(QelDocSetup *value) { documentSetup = value; }
    QelHFSettings *getHeader() const { return header; }
    void setHeader(QelHFSettings *value) { header = value; }
    QelHFSettings *getFooter() const { return footer; }
    void setFooter(QelHFSettings *value) { footer = value; }
    QelSaveReport *getSaveReport() const { return saveReport; }
    void setSaveReport(QelSaveReport *value) { saveReport = value; }

private:
    QelDocSetup *documentSetup = nullptr;
    QelHFSettings *header = nullptr;
    QelHFSettings *footer = nullptr;
    QelSaveReport *saveReport = nullptr;
};
