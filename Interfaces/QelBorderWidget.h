// The passive frame that shows the export page area in a model view: always
// drawn, never moved, resized or selected with the mouse; its owner places it
// through GetBorderRep(). Created with New() and reference-counted; owned by
// its model view. GUI thread only.
#pragma once

#include <vtkBorderWidget.h>

class vtkBorderRepresentation;

class QelBorderWidget : public vtkBorderWidget
{
public:
    static QelBorderWidget *New();
    vtkTypeMacro(QelBorderWidget, vtkBorderWidget);

    // The frame's representation, held by the widget for its whole life.
    vtkBorderRepresentation *GetBorderRep() { return GetBorderRepresentation(); }

protected:
    QelBorderWidget();
    ~QelBorderWidget() override = default;

private:
    QelBorderWidget(const QelBorderWidget &) = delete;
    void operator=(const QelBorderWidget &) = delete;
};
