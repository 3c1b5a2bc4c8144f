#include "MainWindow/QelStartPages.h"

#include <QWidget>

namespace {
QelStartPages::Pages *&installed()
{
    static QelStartPages::Pages *pages = nullptr;
    return pages;
}
} // namespace

void QelStartPages::SetPages(Pages *pages)
{
    installed() = pages;
}

QelStartPages::Pages *QelStartPages::Current()
{
    return installed();
}

QWidget *QelStartPages::WelcomePage()
{
    return installed() ? installed()->WelcomePage() : nullptr;
}

bool QelStartPages::IsWelcomePageActive()
{
    const QWidget *page = WelcomePage();
    return page && page->isActiveWindow();
}

void QelStartPages::CloseWelcomePage()
{
    QWidget *page = WelcomePage();
    if (!page)
        return;
    installed()->SetCloseTriggered(true);
    page->close();
}

void QelStartPages::ResetWelcomePage(bool hideLists)
{
    if (!installed())
        return;
    installed()->UncheckChoices();
    if (hideLists)
        installed()->HideLists();
}

bool QelStartPages::ShowNewProjectProperties(bool createFile)
{
    QWidget *dialog = installed() ? installed()->ProjectProperties() : nullptr;
    if (!dialog)
        return false;
    if (createFile)
        installed()->SetFileCreateNew(true);
    installed()->SetNewProjectFlag(true);
    dialog->show();
    return true;
}
