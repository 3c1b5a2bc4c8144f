// One page of the multi-page project report: its number, title and the
// contents of its text editor. A plain record; the document set-up lists
// pages by number without owning them.
#pragma once

#include <QString>

class QelPage
{
public:
    int getPageNum() const { return pageNum; }
    void setPageNum(int value) { pageNum = value; }
    QString getPageTitle() const { return pageTitle; }
    void setPageTitle(const QString &value) { pageTitle = value; }
    QString getTextEditData() const { return textEditData; }
    void setTextEditData(const QString &value) { textEditData = value; }

private:
    int pageNum = 0;
    QString pageTitle;
    QString textEditData;
};
