// The project manager's list of open projects and the project's default names.
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QtTest>

class TestProjectManager : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QelProjectManager::DeleteInstance(); }
    void createAndLimit();
    void closeRules();
    void activeProjectBounds();
    void defaultNames();
};

void TestProjectManager::createAndLimit()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    QVERIFY(!manager->GetActiveProject());
    QCOMPARE(manager->CreateProject(QString()), 13);
    QCOMPARE(manager->CreateProject(QString()), 13);
    QCOMPARE(manager->CreateProject(QString()), 13);
    QCOMPARE(manager->GetActiveProjectNumber(), 3);
    QCOMPARE(manager->GetActiveProject()->projectName, QStringLiteral("Project 3"));
    QCOMPARE(manager->GetActiveProject()->creationStamp.size(), 14);
    QCOMPARE(manager->CreateProject(QStringLiteral("Arena")), 13);
    QCOMPARE(manager->CreateProject(QString()), 13);
    QCOMPARE(manager->CreateProject(QString()), 14);
    QCOMPARE(manager->GetNumberOfOpenedProjects(), 5);
    QCOMPARE(manager->GetActiveProjectNumber(), 5);
    QCOMPARE(manager->GetProjectAt(3)->projectName, QStringLiteral("Arena"));
}

void TestProjectManager::closeRules()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    manager->CreateProject(QString());
    manager->CreateProject(QString());
    manager->CreateProject(QString());
    QelProject *third = manager->GetProjectAt(2);
    QVERIFY(manager->SetActiveProject(2));
    QCOMPARE(manager->CloseProject(QString(), true), 15);
    QCOMPARE(manager->GetNumberOfOpenedProjects(), 2);
    QCOMPARE(manager->GetActiveProjectNumber(), 1);
    QCOMPARE(manager->GetProjectAt(1), third);

    manager->CloseAllProjects();
    QCOMPARE(manager->GetNumberOfOpenedProjects(), 0);
    QVERIFY(!manager->GetActiveProject());
    QCOMPARE(QelProject::projectCount, 0);

    manager->CreateProject(QString());
    QCOMPARE(manager->CloseProject(QString(), true), 16);
    QCOMPARE(manager->GetNumberOfOpenedProjects(), 1);
    QCOMPARE(manager->GetActiveProject()->projectName, QStringLiteral("Project 1"));
    QCOMPARE(manager->CloseProject(QString(), false), 15);
    QVERIFY(!manager->GetActiveProject());
}

void TestProjectManager::activeProjectBounds()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    manager->CreateProject(QString());
    manager->CreateProject(QString());
    QVERIFY(!manager->SetActiveProject(3));
    QVERIFY(!manager->SetActiveProject(0));
    QCOMPARE(manager->GetActiveProjectNumber(), 2);
    QVERIFY(!manager->GetProjectAt(-1));
    QVERIFY(!manager->GetProjectAt(2));
}

void TestProjectManager::defaultNames()
{
    QelProject project;
    QCOMPARE(project.GetNameForObjectType(QEL_CUBOID), QStringLiteral("Cuboid 1"));
    project.cuboidCount = 3;
    project.objectNamesByType[QEL_CUBOID].append(QStringLiteral("Cuboid 4"));
    QCOMPARE(project.GetNameForObjectType(QEL_CUBOID), QStringLiteral("Cuboid 5"));
    QCOMPARE(project.GetNameForObjectType(QEL_GROUPED_OBJECT), QStringLiteral("Grouped Object 1"));
    QCOMPARE(project.GetNameForObjectType(QEL_GROUPED_SYSTEM_OBJECT), QStringLiteral("Grouped Object 1"));
    QCOMPARE(project.GetNameForObjectType(QEL_HALF_OCTAGON), QStringLiteral("Half Octagon 1"));
    QCOMPARE(project.GetStringWithTypeAndCount(QEL_LISTENING_OBJECT, 3), QString());
    QCOMPARE(project.GetNumberOfPrimitives(QEL_CUBOID), 3);
    QCOMPARE(project.GetNumberOfPrimitives(QEL_DXF_MODEL), 0);
}

QTEST_GUILESS_MAIN(TestProjectManager)
#include "tst_project_manager.moc"
