// The actor of a drawing's mid-point snap targets (the "MID_POINT" vertex
// set of a drawing layer: the middle of each line, arc and polyline segment):
// a scene actor that is picked as any other, but drawn only in the views
// whose drawing snap is on. Its vertices lie on the drawing's own lines, where
// they add nothing to the picture while no snap is wanted, and hundreds of
// thousands of them cost a software renderer as much as the lines. The
// "POINT" set stays an ordinary actor: it also holds the drawing's own point
// entities. Made by
// the drawing actors' record, one per view, and owned like every drawing
// actor. GUI thread only.
#pragma once

#include "Graphics/QelActor.h"

#include <string>

class vtkInformationIntegerKey;
class vtkRenderer;

class QelSnapTargetActor : public QelActor
{
public:
    static QelSnapTargetActor *New();
    vtkTypeMacro(QelSnapTargetActor, QelActor);

    // Whether a drawing's geometry entry of that name is a snap-target set.
    static bool IsSnapTargetEntry(const std::string &entryName);
    // Whether the view of that renderer draws snap targets: while its
    // drawing snap is on. Views start without.
    static void SetDrawnIn(vtkRenderer *renderer, bool drawn);
    static bool DrawnIn(vtkRenderer *renderer);

    // A new one (the caller's) as QelActor::GetDuplicate makes a copy.
    QelSnapTargetActor *GetSnapTargetDuplicate();

    int RenderOpaqueGeometry(vtkViewport *viewport) override;
    int RenderTranslucentPolygonalGeometry(vtkViewport *viewport) override;

protected:
    QelSnapTargetActor() = default;
    ~QelSnapTargetActor() override = default;

private:
    QelSnapTargetActor(const QelSnapTargetActor &) = delete;
    void operator=(const QelSnapTargetActor &) = delete;

    static vtkInformationIntegerKey *SNAP_TARGETS_DRAWN();
};
