/*
 * Keeps at most one object copy drawn in a borrowed preview view: Show discards the old copy
 * before taking the new one, and Discard removes a copy's actors while it still exists, then
 * deletes it. Discard itself does not redraw; Show and ClearView render once their changes are
 * done.
 */
#include "Panels/QelSettingsPreview.h"

#include "Graphics/QelObject.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "Panels/QelObjectSettingsSupport.h"

namespace Support = QelObjectSettingsSupport;

QelSettingsPreview::~QelSettingsPreview()
{
    Discard();
}

QelModelSpaceView *QelSettingsPreview::View() const
{
    return view;
}

void QelSettingsPreview::Attach(QBoxLayout *layout)
{
    if (!view && QelCanvasManager::Exists())
        view = QelCanvasManager::GetCanvasManager(nullptr)->previewForObjectSettings;
    Support::AttachPreview(view, layout);
}

void QelSettingsPreview::Discard()
{
    if (!copy)
        return;
    Support::RemoveActors(view, copy);
    delete copy;
    copy = nullptr;
}

void QelSettingsPreview::Show(QelObject *made)
{
    Discard();
    copy = made;
    Support::AddActors(view, copy);
    Render();
}

void QelSettingsPreview::ClearView()
{
    if (!view || !copy)
        return;
    // The copy stays set, so a later Discard asks for its actors' removal again.
    Support::RemoveActors(view, copy);
    Render();
}

void QelSettingsPreview::Render()
{
    Support::Render(view);
}

void QelSettingsPreview::Zoom(bool zoomIn)
{
    if (view && copy)
        Support::Zoom(view, copy, zoomIn);
}
