// The preview view the Insert Loudspeaker window's pages borrow: one view
// for every page, so a page that shows its preview first takes the view
// into its own layout (from whichever page held it) and empties its scene.
#pragma once

#include "Interfaces/QelModelSpaceView.h"

#include <QLayout>
#include <QWidget>

#include <vtkRenderer.h>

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
