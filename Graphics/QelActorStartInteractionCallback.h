// Observer of the start of a handle interaction: clears the handle's change
// flag and puts the handle's transform on the actor and on its owner's main
// actor. Created and owned by its QelActor.
#pragma once

#include <QObject>

#include <vtkCommand.h>

class QelActor;

class QelActorStartInteractionCallback : public QObject, public vtkCommand
{
    Q_OBJECT
public:
    static QelActorStartInteractionCallback *New();
    vtkTypeMacro(QelActorStartInteractionCallback, vtkCommand);

    void Delete() override;
    void Execute(vtkObject *caller, unsigned long eventId, void *callData) override;

    void SetActor(QelActor *observed) { actor = observed; }
    QelActor *GetActor() const { return actor; }

protected:
    QelActorStartInteractionCallback();
    ~QelActorStartInteractionCallback() override = default;

private:
    QelActor *actor = nullptr;
};
