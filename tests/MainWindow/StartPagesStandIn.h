// Test helper: the start pages the main window reaches through
// QelStartPages, stood in by two plain dialogs that record what the window
// asked of them. The welcome page carries a checkable "recentBtn" whose
// clicks are counted with the state they reported. Installed while it
// lives; reset between cases with Reset.
#pragma once

#include "MainWindow/QelStartPages.h"

#include <QDialog>
#include <QPushButton>
#include <QStringList>

class StartPagesStandIn : public QelStartPages::Pages
{
public:
    QDialog welcome;
    QPushButton *recentBtn = nullptr;
    QDialog properties;
    // Every request, in order: "closeTriggered=1", "uncheckChoices",
    // "hideLists", "fileCreateNew=1", "newProjectFlag=1".
    QStringList requests;
    // The states recentBtn's clicked signal reported.
    QList<bool> recentClicks;
    // Whether the pages exist for the window (false: as if not built).
    bool welcomeExists = true;
    bool propertiesExist = true;

    StartPagesStandIn()
    {
        welcome.setObjectName(QStringLiteral("welcomePageStandIn"));
        recentBtn = new QPushButton(QStringLiteral("Recent"), &welcome);
        recentBtn->setObjectName(QStringLiteral("recentBtn"));
        recentBtn->setCheckable(true);
        QObject::connect(recentBtn, &QPushButton::clicked, [this](bool checked) { recentClicks << checked; });
        properties.setObjectName(QStringLiteral("projectPropertiesStandIn"));
        QelStartPages::SetPages(this);
    }
    ~StartPagesStandIn() override { QelStartPages::SetPages(nullptr); }
    StartPagesStandIn(const StartPagesStandIn &) = delete;
    StartPagesStandIn &operator=(const StartPagesStandIn &) = delete;

    void Reset()
    {
        welcome.hide();
        welcome.setWindowModality(Qt::NonModal);
        welcome.resize(200, 100);
        recentBtn->setChecked(false);
        properties.hide();
        requests.clear();
        recentClicks.clear();
        welcomeExists = true;
        propertiesExist = true;
    }

    QWidget *WelcomePage() override { return welcomeExists ? &welcome : nullptr; }
    QAbstractButton *RecentButton() override { return welcomeExists ? recentBtn : nullptr; }
    void SetCloseTriggered(bool byProgram) override
    {
        requests << QStringLiteral("closeTriggered=%1").arg(int(byProgram));
    }
    void UncheckChoices() override { requests << QStringLiteral("uncheckChoices"); }
    void HideLists() override { requests << QStringLiteral("hideLists"); }
    QWidget *ProjectProperties() override { return propertiesExist ? &properties : nullptr; }
    void SetFileCreateNew(bool createNew) override
    {
        requests << QStringLiteral("fileCreateNew=%1").arg(int(createNew));
    }
    void SetNewProjectFlag(bool newProject) override
    {
        requests << QStringLiteral("newProjectFlag=%1").arg(int(newProject));
    }
};
