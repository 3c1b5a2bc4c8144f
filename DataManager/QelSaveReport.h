// How and where the multi-page project report is saved, its templates, and
// a text or file item placed on the pages with rotation, scale, opacity and
// vertical and horizontal distances. A plain record; every field has its
// get and set operation and nothing else.
#pragma once

#include <QString>
#include <QStringList>

class QelSaveReport
{
public:
    QString getReportSaveAs() const { return reportSaveAs; }
    void setReportSaveAs(const QString &value) { reportSaveAs = value; }
    QString getReportDir() const { return reportDir; }
    void setReportDir(const QString &value) { reportDir = value; }
    QStringList getTemplateList() const { return templateList; }
    void setTemplateList(const QStringList &value) { templateList = value; }
    QString getCurrentTemplate() const { return currentTemplate; }
    void setCurrentTemplate(const QString &value) { currentTemplate = value; }
    bool getTemplateForAllPages() const { return templateForAllPages; }
    void setTemplateForAllPages(bool value) { templateForAllPages = value; }
    QString getNumOfPagesForTemplate() const { return numOfPagesForTemplate; }
    void setNumOfPagesForTemplate(const QString &value) { numOfPagesForTemplate = value; }
    bool getIsText() const { return isText; }
    void setIsText(bool value) { isText = value; }
    QString getText() const { return text; }
    void setText(const QString &value) { text = value; }
    QString getFile() const { return file; }
    void setFile(const QString &value) { file = value; }
    double getRotation() const { return rotation; }
    void setRotation(double value) { rotation = value; }
    double getScale() const { return scale; }
    void setScale(double value) { scale = value; }
    int getOpacity() const { return opacity; }
    void setOpacity(int value) { opacity = value; }
    double getVDistValue() const { return vDistValue; }
    void setVDistValue(double value) { vDistValue = value; }
    QString getVDistUnit() const { return vDistUnit; }
    void setVDistUnit(const QString &value) { vDistUnit = value; }
    QString getVDistPosition() const { return vDistPosition; }
    void setVDistPosition(const QString &value) { vDistPosition = value; }
    double getHDistValue() const { return hDistValue; }
    void setHDistValue(double value) { hDistValue = value; }
    QString getHDistUnit() const { return hDistUnit; }
    void setHDistUnit(const QString &value) { hDistUnit = value; }
    QString getHDistPosition() const { return hDistPosition; }
    void setHDistPosition(const QString &value) { hDistPosition = value; }

private:
    QString reportSaveAs;
    QString reportDir;
    QStringList templateList;
    QString currentTemplate;
    bool templateForAllPages = false;
    QString numOfPagesForTemplate;
    bool isText = false;
    QString text;
    QString file;
    double rotation = 0.0;
    double scale = 0.0;
    int opacity = 100;
    double vDistValue = 0.0;
    QString vDistUnit;
    QString vDistPosition;
    double hDistValue = 0.0;
    QString hDistUnit;
    QString hDistPosition;
};
