// Test helper for the side bar's modifiers and tools panels: the side-bar
// form set up on a plain window, the properties tab whose pages then move
// into the side bar's Properties page (as the main window moves them, after
// the panels exist), an active project bound to the canvas manager's model
// views, and the two panels wired to a stand-in for the main window that
// does what the panels rely on of it (the armed button, the trim validation,
// the inventory selection). Everything the panels do outward lands in one
// journal in the order it happened: signals ("emit ..."), warnings ("warn
// ..."), canvas-manager requests ("canvas ...") and the log lines written
// meanwhile ("log ...").
#pragma once

#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/SpeakerData/LogTail.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Interfaces/QelArrayRectangle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelReturnValue.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePageModifiers.h"
#include "MainWindow/QelHomePageTools.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelPropertiesTab.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// One text per list, so that a difference shows whole.
inline QString Lines(const QStringList &entries)
{
    return entries.join(QLatin1Char('\n'));
}

class SideBarPanels
{
public:
    std::unique_ptr<InsertionFixture> f;
    QelProject *project = nullptr;
    QMainWindow host;
    Ui::QelHomePageSideBarWidget form;
    std::unique_ptr<QelAdvancedProperties> advanced;
    std::unique_ptr<QelPropertiesTab> tab;
    std::unique_ptr<QelArrayRectangle> arrayDialog;
    std::unique_ptr<QelHomePageModifiers> modifiers;
    std::unique_ptr<QelHomePageTools> tools;
    LogTail log;
    QStringList journal;

    // What the stand-in answers to a trim validation, and whether it
    // answers at all.
    bool singleTrimValid = true;
    bool multipleTrimValid = true;
    bool validating = true;
    // The object selected in the inventory tables.
    QelObject *inventorySelection = nullptr;

    SideBarPanels()
    {
        f.reset(new InsertionFixture);
        project = f->project;
        // As the main window's default project has it.
        if (!project->layerManager->GetLayerWithName("Layer 0"))
            project->CreateDefaultLayer();
        // The hook of the fixture records; the journal keeps the order.
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            f->shown << message;
            Add(QStringLiteral("warn ") + message.text);
            return message.kind == QEL_MESSAGE_QUESTION ? QMessageBox::Yes : QMessageBox::Ok;
        });
        log.open();
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(project);
        form.setupUi(&host);
        advanced.reset(new QelAdvancedProperties);
        tab.reset(new QelPropertiesTab);
        tab->SetAdvancedProperties(advanced.get());
        advanced->SetPrimitivePropertyTab(tab.get());
        arrayDialog.reset(new QelArrayRectangle);
        modifiers.reset(new QelHomePageModifiers(&form, tab.get()));
        tools.reset(new QelHomePageTools(&form, tab.get(), arrayDialog.get(), modifiers.get()));
        MovePropertyPages();
        WireStandIn();
        // The main window starts with the select tool armed.
        tools->activeButton = form.arrowBtn;
        host.resize(420, 1100);
        host.show();
        if (!QTest::qWaitForWindowExposed(&host))
            qWarning("SideBarPanels: the host was not exposed");
        QelCanvasManager::SetCallRecorder([this](const QString &request, const QVariantList &arguments) {
            QStringList texts;
            for (const QVariant &argument : arguments)
                texts << argument.toString();
            Add(QStringLiteral("canvas ") + request + QLatin1Char('(') + texts.join(QStringLiteral(", "))
                + QLatin1Char(')'));
        });
        journal.clear();
        log.mark();
    }

    ~SideBarPanels()
    {
        QelCanvasManager::SetCallRecorder(nullptr);
        tools.reset();
        modifiers.reset();
        arrayDialog.reset();
        tab.reset();
        advanced.reset();
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(nullptr);
        QelCanvasManager::DeleteCanvasManager();
        f.reset();
    }

    SideBarPanels(const SideBarPanels &) = delete;
    SideBarPanels &operator=(const SideBarPanels &) = delete;

    // The log lines since the last entry go in first, so that the journal
    // keeps the order in which things happened.
    void Add(const QString &entry)
    {
        for (const QString &line : log.messages())
            journal << QStringLiteral("log ") + line;
        journal << entry;
    }

    // The journal's entries of these kinds ("emit", "warn", "canvas",
    // "log"), with the log lines written up to now; the journal starts afresh.
    QStringList Take(const QStringList &kinds = {QStringLiteral("emit"), QStringLiteral("warn"),
                                                 QStringLiteral("canvas")})
    {
        for (const QString &line : log.messages())
            journal << QStringLiteral("log ") + line;
        QStringList out;
        for (const QString &entry : qAsConst(journal)) {
            if (kinds.contains(entry.section(QLatin1Char(' '), 0, 0)))
                out << entry;
        }
        journal.clear();
        return out;
    }

    static QelCanvasManager *Canvases() { return QelCanvasManager::GetCanvasManager(nullptr); }
    static QelModelSpaceView *View(int position)
    {
        return Canvases()->GetCanvas(static_cast<QEL_CANVAS_POSITION>(position));
    }
    // Every model view on the tool, without the journal seeing it.
    static void SetToolUnseen(QelTools tool)
    {
        for (int k = 0; k < 4; ++k)
            View(k)->SetCurrentTool(tool);
    }
    static QList<int> ViewTools()
    {
        QList<int> out;
        for (int k = 0; k < 4; ++k)
            out << int(View(k)->GetCurrentTool());
        return out;
    }
    static QList<int> Everywhere(QelTools tool) { return {int(tool), int(tool), int(tool), int(tool)}; }

    // A widget of the properties tab's form, now in the side bar.
    template <typename T = QWidget>
    T *TabField(const char *name) const
    {
        T *widget = form.propertiesWidget->findChild<T *>(QLatin1String(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QWidget *Page(const char *name) const { return TabField(name); }
    // Pages a user sees: shown explicitly (their window is on screen).
    QStringList ShownPages() const
    {
        QStringList out;
        for (const char *name :
             {"extrudeWidget", "offsetWidget", "propertiesWidget", "freeDrawWidget", "RotateWidget", "ScaleWidget"}) {
            if (Page(name) && Page(name)->isVisible())
                out << QLatin1String(name);
        }
        return out;
    }
    void ShowPages(const QStringList &names)
    {
        for (const char *name :
             {"extrudeWidget", "offsetWidget", "propertiesWidget", "freeDrawWidget", "RotateWidget", "ScaleWidget"})
            Page(name)->setVisible(names.contains(QLatin1String(name)));
    }

    QelLayer *FirstLayer() const { return project->layerManager->GetLayerWithName("Layer 0"); }
    QelLayer *NewLayer()
    {
        QelReturnValue result;
        return project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    }

    // A venue object on the layer, filed under its name as the main window
    // files an object whose actor reached the first view.
    QelObject *Venue(QEL_OBJECT_TYPE kind, const QString &name, QelLayer *layer = nullptr)
    {
        QelObject *object = QelObjectFactory::CreateObject(kind, false);
        QelLayer *holder = layer ? layer : FirstLayer();
        object->SetName(name);
        object->SetLayer(holder);
        object->SetConversionFactor(1.0);
        object->Initialize();
        // Its actors, drawn without a view.
        object->Update({nullptr, nullptr, nullptr, nullptr}, false);
        holder->InsertObject(object);
        project->geometryObjects.insert(name, object);
        return object;
    }

    // A loudspeaker system's or microphone's scene object on the first layer.
    QelObject *System(QEL_SPEAKER_TYPE speakerType, const QString &name)
    {
        auto *object = new QelSystemObject();
        object->SetName(name);
        object->setSpeakerType(speakerType);
        object->SetIsLoudspeaker(speakerType != QEL_SPEAKER_MICROPHONE);
        object->SetLayer(FirstLayer());
        FirstLayer()->InsertObject(object);
        return object;
    }

    // Count new objects of the kind, picked.
    QList<QelObject *> PickNew(int count, QEL_OBJECT_TYPE kind)
    {
        QList<QelObject *> made;
        for (int i = 0; i < count; ++i)
            made << Venue(kind, QStringLiteral("Object %1").arg(i + 1));
        Pick(made);
        return made;
    }

    // The project goes; the manager stays, with no project active. The
    // journal starts afresh.
    bool DropProject()
    {
        Canvases()->SetCurrentProject(nullptr);
        QelProjectManager::DeleteInstance();
        project = nullptr;
        Take();
        return !QelProjectManager::GetCurrentInstance()->GetActiveProject();
    }

    void Pick(const QList<QelObject *> &objects)
    {
        QList<QString> ids;
        for (QelObject *object : objects)
            ids << object->GetObjectGUID();
        project->setPickedIdList(ids);
    }

    static void Click(QPushButton *button)
    {
        QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(button->objectName()));
        QTest::mouseClick(button, Qt::LeftButton);
    }

private:
    void MovePropertyPages()
    {
        auto *layout = new QVBoxLayout;
        for (const char *name :
             {"extrudeWidget", "offsetWidget", "propertiesWidget", "freeDrawWidget", "RotateWidget", "ScaleWidget"})
            layout->addWidget(tab->findChild<QWidget *>(QLatin1String(name)));
        form.propertiesWidget->setLayout(layout);
    }

    static QString Name(const QObject *object) { return object ? object->objectName() : QStringLiteral("null"); }

    void WireStandIn()
    {
        QelHomePageModifiers *m = modifiers.get();
        QelHomePageTools *t = tools.get();
        // The main window's button state: the armed button moves, a modifier
        // page open by the modifiers panel counts as closed.
        const auto buttonState = [this, m, t](const char *signal, QPushButton *button, bool disable, bool cursor) {
            Add(QStringLiteral("emit %1(%2, %3, %4)")
                    .arg(QLatin1String(signal), Name(button), QString::number(disable), QString::number(cursor)));
            t->activeButton = button;
            m->modifierPageOpen = false;
        };
        QObject::connect(m, &QelHomePageModifiers::setModelButtonState, m,
                         [buttonState](QPushButton *b, bool d, const bool &c) { buttonState("setModelButtonState", b, d, c); });
        QObject::connect(t, &QelHomePageTools::setModelButtonStateTools, t,
                         [buttonState](QPushButton *b, bool d, const bool &c) {
                             buttonState("setModelButtonStateTools", b, d, c);
                         });
        QObject::connect(m, &QelHomePageModifiers::setModifiersButtonState, m, [this](QPushButton *button) {
            Add(QStringLiteral("emit setModifiersButtonState(%1)").arg(Name(button)));
        });
        QObject::connect(m, &QelHomePageModifiers::doApplyModifiers, m, [this](const QEL_MODIFIERS &modifier) {
            Add(QStringLiteral("emit doApplyModifiers(%1)").arg(int(modifier)));
        });
        QObject::connect(m, &QelHomePageModifiers::resetModifiersMenuOptions, m, [this](bool extrude) {
            Add(QStringLiteral("emit resetModifiersMenuOptions(%1)").arg(int(extrude)));
        });
        QObject::connect(m, &QelHomePageModifiers::enableSingleTrim, m, [this, m](QelActor *actor) {
            Add(QStringLiteral("emit enableSingleTrim(%1)").arg(actor ? "actor" : "null"));
            if (validating)
                m->setTrimValidation(singleTrimValid);
        });
        QObject::connect(m, &QelHomePageModifiers::enableMultipleTrim, m, [this, m](QelActor *a, QelActor *b) {
            Add(QStringLiteral("emit enableMultipleTrim(%1, %2)").arg(a ? "actor" : "null", b ? "actor" : "null"));
            if (validating)
                m->setTrimValidation(multipleTrimValid);
        });
        QObject::connect(m, &QelHomePageModifiers::selectPrimitiveTool, m, [this](QelTools tool) {
            Add(QStringLiteral("emit selectPrimitiveTool(%1)").arg(int(tool)));
        });
        QObject::connect(m, &QelHomePageModifiers::escapeKeyPressed, m,
                         [this] { Add(QStringLiteral("emit escapeKeyPressed()")); });
        QObject::connect(t, &QelHomePageTools::enableRotatePan, t,
                         [this] { Add(QStringLiteral("emit enableRotatePan()")); });
        QObject::connect(t, &QelHomePageTools::escKeyEnabled, t,
                         [this] { Add(QStringLiteral("emit escKeyEnabled()")); });
        QObject::connect(t, &QelHomePageTools::selectedObject, t, [this, t] {
            Add(QStringLiteral("emit selectedObject()"));
            t->setCurrentObj(inventorySelection);
            // The main window hands the tab the same object.
            if (inventorySelection)
                tab->setObjSelected(inventorySelection);
        });
        QObject::connect(tab.get(), &QelPropertiesTab::selectedObject, tab.get(), [this] {
            if (inventorySelection)
                tab->setObjSelected(inventorySelection);
        });
        for (const auto &mirror : {QPair<const char *, void (QelHomePageTools::*)()>("xMirrorTool", &QelHomePageTools::xMirrorTool),
                                   QPair<const char *, void (QelHomePageTools::*)()>("yMirrorTool", &QelHomePageTools::yMirrorTool),
                                   QPair<const char *, void (QelHomePageTools::*)()>("zMirrorTool", &QelHomePageTools::zMirrorTool),
                                   QPair<const char *, void (QelHomePageTools::*)()>("flipMirrorTool", &QelHomePageTools::flipMirrorTool)}) {
            const QString text = QStringLiteral("emit %1()").arg(QLatin1String(mirror.first));
            QObject::connect(t, mirror.second, t, [this, text] { Add(text); });
        }
    }
};
