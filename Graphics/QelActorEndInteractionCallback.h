// Observer of the end of a handle interaction: clears the handle's change
// flag. Created and owned by its QelActor.
#pragma once

#include <QObject>

#include <vtkCommand.h>

class QelActor;

class QelActorEndInteractionCallback : public QObject, public vtkCommand
{
    Q_OBJECT
public:
    static QelActorEndInteractionCallback *New();
    vtkTypeMacro(QelActorEndInteractionCallback, vtkCommand);

    void Delete() override;
    void Execute(vtkObject *caller, unsigned long eventId, void *callData) override;

    void SetActor(QelActor *observed) { actor = observed; }
    QelActor *GetActor() const { return actor; }

protected:
    QelActorEndInteractionCallback();
    ~QelActorEndInteractionCallback() override = default;

private:
    QelActor *actor = nullptr;
};
