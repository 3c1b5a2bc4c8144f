#include "Interfaces/QelBorderWidget.h"

#include <vtkBorderRepresentation.h>
#include <vtkCoordinate.h>
#include <vtkObjectFactory.h>

vtkStandardNewMacro(QelBorderWidget);

QelBorderWidget::QelBorderWidget()
{
    vtkBorderRepresentation *rep = vtkBorderRepresentation::New();
    rep->SetShowBorderToOn();
    rep->ProportionalResizeOn();
    // The owner places the frame in pixels: lower-left corner and size.
    rep->GetPositionCoordinate()->SetCoordinateSystemToDisplay();
    rep->GetPosition2Coordinate()->SetCoordinateSystemToDisplay();
    SetRepresentation(rep);
    // The widget keeps its own reference for as long as it lives.
    rep->Delete();
    // No event reaches the widget's own handlers: the mouse cannot move,
    // resize or select the frame.
    ProcessEventsOff();
}
