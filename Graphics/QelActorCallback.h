// Observer of a handle's interaction steps: carries the handle's transform to
// the actor and to its owner's main actor and handle, then asks for the views
// to be redrawn (QelViewRequests::RefreshDisplay). Created and owned by its
// QelActor.
#pragma once

#include <QObject>

#include <vtkCommand.h>

class QelActor;

class QelActorCallback : public QObject, public vtkCommand
{
    Q_OBJECT
public:
    static QelActorCallback *New();
    vtkTypeMacro(QelActorCallback, vtkCommand);

    void Delete() override;
    void Execute(vtkObject *caller, unsigned long eventId, void *callData) override;

    void SetActor(QelActor *observed) { actor = observed; }
    QelActor *GetActor() const { return actor; }

signals:
    void refreshDisplay();

protected:
    QelActorCallback();
    ~QelActorCallback() override = default;

private:
    QelActor *actor = nullptr;
};
