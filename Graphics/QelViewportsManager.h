// The registry of one view manager's viewports: every viewport by its id (it
// owns them) and which viewport each of the four canvases shows (it does not
// own those pointers again). GUI thread only.
#pragma once

#include "Graphics/QelViewTypes.h"

#include <QMap>
#include <QString>

class QelViewport;

class QelViewportsManager
{
public:
    QelViewportsManager() = default;
    // Deletes every viewport, and with them their camera markers.
    ~QelViewportsManager();
    QelViewportsManager(const QelViewportsManager &) = delete;
    QelViewportsManager &operator=(const QelViewportsManager &) = delete;

    // Takes ownership. A null viewport or one whose id is already present is
    // refused (false) and stays the caller's.
    bool AddViewport(QelViewport *viewport);
    QelViewport *GetViewPort(const QString &id) const { return viewportsById.value(id, nullptr); }
    // Puts viewport under an id already present (the registry owns it from
    // then on) and hands back the one it replaces, which the caller now owns;
    // null and nothing stored for an id that is not present.
    QelViewport *SetViewPort(const QString &id, QelViewport *viewport);
    // Deletes the viewport, erases its id and clears every canvas that
    // showed it; false when the id is not present.
    bool RemoveViewport(const QString &id);
    bool RemoveViewport(const QelViewport *viewport);
    bool HasViewport(const QString &id) const { return viewportsById.contains(id); }
    // Whether any viewport's display name equals name exactly.
    bool HasViewportWithName(const QString &name) const;

    // The viewport a canvas shows, or null.
    QelViewport *GetViewPortAt(QEL_CANVAS_POSITION position) const
    {
        return viewportsByPosition.value(position, nullptr);
    }
    void SetViewPortAt(QEL_CANVAS_POSITION position, QelViewport *viewport);
    // The lowest canvas showing a viewport of the same id, else
    // QEL_CANVAS_POSITION_NONE.
    QEL_CANVAS_POSITION GetPositionOfViewport(const QelViewport *viewport) const;

    bool IsGridViewShown() const { return gridViewShown; }
    void SetGridView(bool shown) { gridViewShown = shown; }

private:
    // Ordered by id, as the file and the lookups expect.
    QMap<QString, QelViewport *> viewportsById;
    QMap<QEL_CANVAS_POSITION, QelViewport *> viewportsByPosition;
    bool gridViewShown = false;
};
