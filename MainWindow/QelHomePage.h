// The main window. Built once by main with no parent and shown maximised; its
// orderly exit (closing the window) saves the settings, closes the log and
// ends the event loop, and its destructor removes the application's
// temporary folder. The panels, views and dialogs arrive with their own parts.
#pragma once

#include <QMainWindow>

class QelHomePage : public QMainWindow
{
    Q_OBJECT

public:
    explicit QelHomePage(QWidget *parent = nullptr);
    ~QelHomePage() override;

    // Opens the welcome page when the ShowWelcomePage setting is on, otherwise
    // the properties of a new project.
    void ShowWelcomeOnLaunch();

protected:
    void closeEvent(QCloseEvent *event) override;
};
