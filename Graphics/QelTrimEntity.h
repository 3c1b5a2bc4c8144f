// One piece of a planar outline handed to the trim tool: the piece's lines,
// the actor the tool draws it with, and whether it ends at a crossing. Plain
// record; whoever receives it from the trim operations owns it and its poly
// data (DeleteEntities frees both).
#pragma once

#include <QString>

#include <vector>

class vtkActor;
class vtkPolyData;

class QelTrimEntity
{
public:
    QString name;
    // One vtkLine cell per segment, each with two points (x, y, 0) of its own.
    vtkPolyData *polyData = nullptr;
    // Set by the trim tool when it draws the piece; not owned here.
    vtkActor *actor = nullptr;
    // True for pieces that end at a crossing.
    bool trimmable = false;

    // Deletes every entity of the list with its poly data and empties the list.
    static void DeleteEntities(std::vector<QelTrimEntity *> &entities);
};
