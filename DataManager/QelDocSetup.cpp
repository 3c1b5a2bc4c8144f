#include "DataManager/QelDocSetup.h"

#include "DataManager/QelPage.h"

void QelDocSetup::addPage(QelPage *page)
{
    if (!page)
        return;
    listOfPages.insert(page->getPageNum(), page);
}

void QelDocSetup::removePage(int pageNumber)
{
    listOfPages.remove(pageNumber);
}

QelPage *QelDocSetup::getPageAt(int pageNumber) const
{
    // value() on a const map: operator[] would insert a null entry.
    return listOfPages.value(pageNumber, nullptr);
}
