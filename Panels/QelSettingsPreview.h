// The preview of an object-settings panel: the canvas manager's shared
// object-settings view, borrowed (never owned) and put into the panel's own
// layout, and the panel's copy of the edited object drawn in it (owned and
// replaced by every rebuild). GUI thread only.
#pragma once

#include <QPointer>

class QBoxLayout;
class QelModelSpaceView;
class QelObject;

class QelSettingsPreview
{
public:
    QelSettingsPreview() = default;
    ~QelSettingsPreview();
    QelSettingsPreview(const QelSettingsPreview &) = delete;
    QelSettingsPreview &operator=(const QelSettingsPreview &) = delete;

    // Takes the shared view the first time, puts it into layout (out of the
    // panel that held it), empties its renderer and shows it.
    void Attach(QBoxLayout *layout);
    // Takes the copy's actors out of the view and deletes it.
    void Discard();
    // Discards the copy held and draws this one (the preview's from now on).
    void Show(QelObject *copy);
    // Takes the copy's actors out of the view; the copy stays.
    void ClearView();
    void Render();
    // Fits the camera to the copy; zoomIn brings it four times closer.
    void Zoom(bool zoomIn);

    QelModelSpaceView *View() const;
    QelObject *Copy() const { return copy; }

private:
    // Guarded: the canvas manager may delete its views first at shut-down.
    QPointer<QelModelSpaceView> view;
    QelObject *copy = nullptr;
};
