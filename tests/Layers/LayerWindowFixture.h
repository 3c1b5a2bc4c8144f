// Set-up shared by the Layer Management window tests: an active project with
// its side-bar tree, the window built and attached as the main window builds
// and attaches it (signals recorded as events), the opening command, and the
// row and widget lookups a user's eye would make. Every message is recorded;
// questions get the answer set in `answer`.
#pragma once

#include "Layers/QelLayer.h"
#include "Dialogs/QelLayerManagement.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelLayerSnapshotManager.h"
#include "Layers/QelTreeWidget.h"
#include "LayerTestObjects.h"
#include "LayerTreeSetup.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

struct LayerWindowFixture
{
    // Each message as "title|text"; questions are answered with `answer`.
    QStringList messages;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // The window's three signals as the main window would receive them.
    QStringList events;
    QelProject *project = nullptr;
    QelLayerManager *manager = nullptr;
    QelLayerSnapshotManager *store = nullptr;
    std::unique_ptr<QelTreeWidget> tree;
    std::unique_ptr<QelLayerManagement> window;

    void Start(QObject *context)
    {
        messages.clear();
        events.clear();
        answer = QMessageBox::Yes;
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            messages << message.title + QLatin1Char('|') + message.text;
            return message.kind == QEL_MESSAGE_QUESTION ? answer : QMessageBox::Ok;
        });
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        manager = project->layerManager;
        store = manager->GetLayerSnapshotManager();
        tree.reset(new QelTreeWidget);
        tree->resize(150, 400);
        AttachTree(manager, tree.get(), true);

        window.reset(new QelLayerManagement(nullptr));
        QObject::connect(window.get(), &QelLayerManagement::RenderObject, context,
                         [this](bool flag) { events << QStringLiteral("RenderObject(%1)").arg(flag ? "true" : "false"); });
        QObject::connect(window.get(), &QelLayerManagement::SynchInventory, context,
                         [this]() { events << QStringLiteral("SynchInventory"); });
        QObject::connect(window.get(), &QelLayerManagement::ClearPredictionOnLayerChange, context,
                         [this](const std::string &name) {
                             events << QStringLiteral("Clear:") + QString::fromStdString(name);
                         });
        Attach();
    }

    // The main window's part when a project becomes the active one.
    void Attach()
    {
        window->SetLayerManager(manager);
        store->SetLayerSnapshotUI(window.get());
        window->SetLayerSnapshotManager(store);
        store->Synch();
    }

    void Finish()
    {
        window.reset();
        QelProjectManager::DeleteInstance();
        tree.reset();
        QelMessageBox::SetHook(QelMessageBox::Hook());
        QelCanvasManager::DeleteCanvasManager();
    }

    // The main window's Layer Management command.
    bool Open()
    {
        window->showNormal();
        if (QelProjectManager::GetCurrentInstance()->GetActiveProject()) {
            window->ApplicationModesVisibility();
            window->LayerMemoryButtonsEnabled(false);
            window->SetLayerCounter(manager->GetLayerCounter());
            store->Synch();
            window->IndicateSnapShotMemoryUpdate();
        }
        return QTest::qWaitForWindowExposed(window.get());
    }

    QelLayer *NewLayer(const std::string &name) { return NewNamedLayer(manager, name); }

    TestObject *PutObject(QelLayer *layer, const QString &name)
    {
        auto *object = new TestObject(QEL_CUBOID, name);
        manager->AddObjectToLayer(layer, object);
        object->SetLayer(layer);
        return object;
    }

    QTreeWidget *Table() const { return window->findChild<QTreeWidget *>(QStringLiteral("treeWidget")); }

    template <class T>
    T *Child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    QTreeWidgetItem *Row(const QString &name) const
    {
        QTreeWidget *table = Table();
        for (int i = 0; i < table->topLevelItemCount(); ++i) {
            if (table->topLevelItem(i)->text(1) == name)
                return table->topLevelItem(i);
        }
        return nullptr;
    }

    QStringList RowNames() const
    {
        QStringList names;
        for (int i = 0; i < Table()->topLevelItemCount(); ++i)
            names << Table()->topLevelItem(i)->text(1);
        return names;
    }

    QString Header() const { return Child<QLineEdit>("lineEdit")->text(); }

    void Press(const char *buttonName) { QTest::mouseClick(Child<QPushButton>(buttonName), Qt::LeftButton); }

    // A click in a row's cell of the given column, as the user makes a row current.
    void ClickCell(QTreeWidgetItem *row, int column)
    {
        const QRect cell = Table()->visualItemRect(row);
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(Table()->columnViewportPosition(column) + 5, cell.center().y()));
    }

    // Ticks or unticks the row's check box.
    void Tick(QTreeWidgetItem *row) { ClickBox(qobject_cast<QCheckBox *>(Table()->itemWidget(row, 0))); }

    // A click on the box's indicator, wherever the style puts it.
    static void ClickBox(QCheckBox *box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
    }

    int Lock(QTreeWidgetItem *row) const { return window->LockButtonOf(row)->property("Lock").toInt(); }
    int Shown(QTreeWidgetItem *row) const { return window->VisibilityButtonOf(row)->property("Visibility").toInt(); }
};
