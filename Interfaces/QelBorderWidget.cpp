#include "Interfaces/QelBorderWidget.h"

#include <vtkBorderRepresentation.h>
#include <vtkCoordinate.h>
#include <vtkObjectFactory.h>

vtkStandardNewMacro(QelBorderWidget);

QelBorderWidget::QelBorderWidget()
    : borderRep(vtkBorderRepresentation::New())
{
    borderRep->SetShowBorderToOn();
    borderRep->ProportionalResizeOn();
    // The owner places the frame in pixels: lower-left corner and size.
    borderRep->GetPositionCoordinate()->SetCoordinateSystemToDisplay();
    borderRep->GetPosition2Coordinate()->SetCoordinateSystemToDisplay();
    SetRepresentation(borderRep);
    // No event reaches the widget's own handlers: the mouse cannot move,
    // resize or select the frame.
    ProcessEventsOff();
}

QelBorderWidget::~QelBorderWidget()
{
    if (borderRep)
        borderRep->Delete();
}

void QelBorderWidget::Delete()
{
    if (borderRep) {
        borderRep->Delete();
        borderRep = nullptr;
    }
    Superclass::Delete();
}
