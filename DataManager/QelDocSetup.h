// The set-up of the multi-page project report as a whole: its folder, the
// grid view switch, the current and total page counts, the pages by number
// and the number of the last page label. The page map never owns a page:
// whoever made a page deletes it, after taking it out here.
#pragma once

#include <QMap>
#include <QString>

class QelPage;

class QelDocSetup
{
public:
    using PageMap = QMap<int, QelPage *>;

    QString getProjectReportDir() const { return projectReportDir; }
    void setProjectReportDir(const QString &value) { projectReportDir = value; }
    bool getGridView() const { return gridView; }
    void setGridView(bool value) { gridView = value; }
    int getPage() const { return page; }
    void setPage(int value) { page = value; }
    int getTotalNoOfPages() const { return totalNoOfPages; }
    void setTotalNoOfPages(int value) { totalNoOfPages = value; }

    // A copy of the whole map; setting replaces it by a copy of the argument.
    PageMap getListOfPages() const { return listOfPages; }
    void setListOfPages(const PageMap &pages) { listOfPages = pages; }
    // Stores the page under its own number; a page already stored under
    // that number is replaced, not deleted. Null is refused.
    void addPage(QelPage *page);
    // Takes the entry of that number out; an absent number changes nothing.
    void removePage(int pageNumber);
    // The page of that number, or null; never adds an entry.
    QelPage *getPageAt(int pageNumber) const;

    int getLastPgLabelNum() const { return lastPgLabelNum; }
    void setLastPgLabelNum(int value) { lastPgLabelNum = value; }

private:
    QString projectReportDir;
    bool gridView = false;
    int page = 0;
    int totalNoOfPages = 0;
    PageMap listOfPages;
    int lastPgLabelNum = 0;
};
