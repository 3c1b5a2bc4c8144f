// Test helper for the view's context menu and commands: the picking scene
// (a top view over an active project, every message answered and recorded)
// with loudspeaker systems and microphones inserted as their insert pages
// insert them, the selection set as the user picks, and the menu read as
// built, its entries by label and by object name.
#pragma once

#include "tests/Interfaces/ViewPickingScene.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/SystemBuilds.h"

#include "Interfaces/QelCustomMenu.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Project/QelProjectSettings.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <memory>
#include <string>

#ifndef KELD_TEST_METATYPE_QEL_CANVAS_POSITION
#define KELD_TEST_METATYPE_QEL_CANVAS_POSITION
Q_DECLARE_METATYPE(QEL_CANVAS_POSITION)
#endif

struct ViewMenuScene : ViewPickingScene
{
    ViewMenuScene()
    {
        qRegisterMetaType<QEL_CANVAS_POSITION>();
        // Systems and microphones go to a named layer, as the insert pages ask.
        if (!P()->layerManager->GetCurrentLayer())
            P()->layerManager->SetCurrentLayer(NewNamedLayer(P()->layerManager, "Open"));
    }
    ~ViewMenuScene()
    {
        // A menu left open by a failed check goes before the view.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    QelProject *P() const { return f.project; }
    // A venue primitive listed in the project's geometry map, as the main
    // window's inventory lists every object shown in the first view.
    QelObject *Geometry(QEL_OBJECT_TYPE kind, double x, double y)
    {
        QelObject *object = Insert(kind, x, y);
        if (object)
            P()->geometryObjects.insert(object->GetName(), object);
        return object;
    }
    QelLayer *Current() const { return P()->layerManager->GetCurrentLayer(); }
    std::string CurrentName() const { return Current()->GetLayerName(); }
    QelInteractorStyle *Style() const { return view->GetInteractorStyle(); }

    QelSystemObject *System(const SystemModels &models, SystemKind kind, const QString &name)
    {
        return InsertSystem(P(), models, kind, name, CurrentName());
    }
    QelSystemObject *Microphone(const QString &name)
    {
        return InsertMicrophone(P(), name, CurrentName(), Current()->GetGUID(), 1.0f, 2.0f, 1.5f);
    }
    // The selection becomes exactly these objects, in this order.
    void Pick(const QList<QelObject *> &objects)
    {
        P()->setPickedIdList({});
        for (QelObject *o : objects)
            P()->AddToPickedList(o->GetObjectGUID(), false);
    }
    // A drawing of the kind on a new layer of its own, shown or hidden and
    // locked or not; the current layer stays the one it was.
    QelLayer *DrawingLayer(bool shown, bool locked, QEL_OBJECT_TYPE kind = QEL_DXF_MODEL)
    {
        QelLayer *current = Current();
        auto *drawing = new TestDrawing(kind);
        drawing->AddLayers({"0"});
        QelLayer *layer = PlaceTestDrawing(P()->layerManager, drawing);
        if (!layer)
            return nullptr;
        if (!shown)
            layer->SetLayerVisibility(false, kind == QEL_DXF_MODEL, kind == QEL_SKP_MODEL, std::string());
        if (locked)
            layer->SetLockLayer(true);
        P()->layerManager->SetCurrentLayer(current);
        return layer;
    }

    // The menu a request builds, owned by the caller.
    std::unique_ptr<QelCustomMenu> Build(bool showNow = true, bool *shownAtOnce = nullptr)
    {
        bool atOnce = false;
        std::unique_ptr<QelCustomMenu> menu(view->BuildContextMenu(showNow, atOnce));
        if (shownAtOnce)
            *shownAtOnce = atOnce;
        return menu;
    }

    // Labels of a menu's entries in order (a sub-menu by its title).
    static QStringList Labels(const QMenu *menu)
    {
        QStringList labels;
        if (!menu)
            return labels;
        for (const QAction *action : menu->actions())
            labels << action->text();
        return labels;
    }
    static const QMenu *SubMenu(const QMenu *menu, const QString &title)
    {
        for (const QAction *action : menu->actions())
            if (action->menu() && action->text() == title)
                return action->menu();
        return nullptr;
    }
    // The entry with that object name in the menu or its sub-menus.
    static QAction *Entry(const QMenu *menu, const QString &name)
    {
        return menu ? menu->findChild<QAction *>(name) : nullptr;
    }
    // A right press at the world point (x, y, 0): the menu it popped up.
    QelCustomMenu *RightClickAt(double x, double y)
    {
        int p[2];
        ToDisplay(x, y, 0, p);
        Send(vtkCommand::RightButtonPressEvent, p[0], p[1]);
        return Shown();
    }
    // A click with the button on the shown menu's entry of that object name;
    // false without such an entry.
    static bool Choose(QMenu *menu, const QString &name, Qt::MouseButton button = Qt::LeftButton)
    {
        QAction *entry = Entry(menu, name);
        if (!menu || !entry)
            return false;
        QTest::mouseClick(menu, button, Qt::NoModifier, menu->actionGeometry(entry).center());
        return true;
    }
    // The menu the view popped up, if one is up.
    static QelCustomMenu *Shown() { return qobject_cast<QelCustomMenu *>(QApplication::activePopupWidget()); }
};
