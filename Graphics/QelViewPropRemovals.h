// Taking many props out of views' renderers with one walk of each renderer's
// props instead of one walk a prop. A renderer finds a prop to take out by
// walking its list from the top; taking out the parts of a thousand move
// handles one at a time (a deselection, a delete) cost a million steps.
// While a QelViewPropRemovals lives (on the stack of the code that takes many
// out), Remove only notes the prop, still in its renderer and still drawn,
// and the last of the nested scopes to end takes every noted prop out of its
// renderer in one walk, the others keeping their order; Add cancels a prop's
// pending removal, so that a prop taken out and put back within a scope stays
// where it is. Outside a scope both act at once, as the renderer's own
// AddActor and RemoveActor do, without the walk for a prop that is (or is
// not) there already. Release lets go of a reference the same way: in a
// scope the objects released go at its end, with VTK's garbage collection
// deferred over them all. GUI thread only.
#pragma once

class vtkObjectBase;
class vtkProp;
class vtkRenderer;

class QelViewPropRemovals
{
public:
    QelViewPropRemovals();
    ~QelViewPropRemovals();
    QelViewPropRemovals(const QelViewPropRemovals &) = delete;
    QelViewPropRemovals &operator=(const QelViewPropRemovals &) = delete;

    // Puts the prop at the end of the renderer's props unless it is there
    // already (or only waits to be taken out: then it stays).
    static void Add(vtkRenderer *renderer, vtkProp *prop);
    // Takes the prop out of the renderer, now or at the end of the scope; a
    // prop the renderer does not hold is left alone.
    static void Remove(vtkRenderer *renderer, vtkProp *prop);
    // Whether the prop waits to be taken out of the renderer.
    static bool Pending(vtkRenderer *renderer, vtkProp *prop);
    // Lets go of the caller's reference to object, now or at the end of the
    // scope. Each actor going lets go of its mapper, and VTK looks through
    // every object a mapper reaches as a reference to it goes: the parts of
    // a thousand move handles share three mappers a view, and released
    // together they cost one such look a mapper instead of one a part.
    static void Release(vtkObjectBase *object);

private:
    void TakeOut();
};
