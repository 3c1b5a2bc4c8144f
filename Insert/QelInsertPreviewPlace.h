// The preview view the Insert Loudspeaker window's pages borrow: one view
// for every page, so a page that shows its preview first takes the view
// into its own layout (from whichever page held it) and empties its scene;
// then it puts its preview's actors in and colours them with the layer.
#pragma once

#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Systems/QelSystemObject.h"

#include <QLayout>
#include <QWidget>

#include <vtkActor.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <functional>

inline void PlaceInsertPreviewView(QelModelSpaceView *view, QLayout *layout)
{
    if (!view || !layout)
        return;
    if (layout->indexOf(view) < 0) {
        if (QWidget *holder = view->parentWidget()) {
            if (holder->layout())
                holder->layout()->removeWidget(view);
        }
        layout->addWidget(view);
    }
    if (vtkRenderer *renderer = view->GetCurrentRenderer())
        renderer->RemoveAllViewProps();
}

// The preview's actors of the first viewport into the view's scene.
inline void ShowInsertPreviewActors(QelModelSpaceView *view, QelSystemObject *preview)
{
    if (!view || !preview)
        return;
    if (vtkRenderer *renderer = view->GetCurrentRenderer()) {
        for (vtkActor *actor : preview->GetViewPort1ActorList())
            renderer->AddActor(actor);
    }
}

// Every actor of the preview in the layer's colour, except the centre of
// gravity and cross lines; the centre lines are the page's own to redo.
inline void ColourInsertPreviewWithLayer(QelSystemObject *preview, const double *colour,
                                         const std::function<void()> &redoCentreLines)
{
    for (vtkActor *actor : preview->GetViewPort1ActorList()) {
        auto *own = dynamic_cast<QelActor *>(actor);
        if (!own)
            continue;
        const QString actorName = own->GetName();
        if (actorName == QLatin1String("centerLines")) {
            redoCentreLines();
        } else if (actorName != QLatin1String("COGLine") && actorName != QLatin1String("CrossLines")) {
            if (colour && own->GetProperty())
                own->GetProperty()->SetColor(colour[0], colour[1], colour[2]);
        }
    }
}
