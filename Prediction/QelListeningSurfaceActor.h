// One listening surface drawn in one model view: the coloured surface, the
// level labels over it (only while labels are shown), and the layer, object
// and face it belongs to. Plain record; the prediction state (QelPrediction)
// owns it and one reference of each actor once the renderer hands it over.
#pragma once

#include <QString>

class vtkActor;
class vtkActor2D;

struct QelListeningSurfaceActor
{
    vtkActor *actor = nullptr;
    QString layerName;
    vtkActor2D *labelActor = nullptr;
    QString objectId;
    int faceId = 0;
};

// What QelPrediction::UpdateActor does to the records of one view.
enum QEL_ACTOR_OPERATION : int {
    // Release every record; the list ends empty.
    QEL_ACTOR_DELETE_ALL = 0,
    // Records of the named layer: out of the model views, released, removed.
    QEL_ACTOR_REMOVE_LAYER = 1,
    // Records of the object: released and removed (the caller has taken the
    // actors out of the views).
    QEL_ACTOR_REMOVE_OBJECT = 2,
    // Label actors shown or hidden, while labels may be shown at all.
    QEL_ACTOR_LABEL_VISIBILITY = 3,
    // Records of the named layer: actor visibility set (labels untouched).
    QEL_ACTOR_LAYER_VISIBILITY = 4
};
