#include "Graphics/QelViewPropRemovals.h"

#include "Graphics/QelViewPropAppend.h"

#include <vtkGarbageCollector.h>
#include <vtkObjectBase.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkWeakPointer.h>
#include <vtkWindow.h>

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

struct PendingOfRenderer
{
    // The renderer may go before the scope ends; its props then went with it.
    vtkWeakPointer<vtkRenderer> renderer;
    // Held, so that a prop whose owner let go of it lives until it is out.
    std::unordered_map<vtkProp *, vtkSmartPointer<vtkProp>> props;
};

struct Removals
{
    int depth = 0;
    std::unordered_map<vtkRenderer *, PendingOfRenderer> pending;
    // The references let go of at the end of the scope.
    std::vector<vtkObjectBase *> released;
};

Removals &State()
{
    static Removals removals;
    return removals;
}

// The renderer's own removal of one prop, with its walk only for a prop it holds.
void RemoveNow(vtkRenderer *renderer, vtkProp *prop)
{
    if (prop->IsConsumer(renderer))
        renderer->RemoveActor(prop);
}

} // namespace

QelViewPropRemovals::QelViewPropRemovals() { ++State().depth; }

QelViewPropRemovals::~QelViewPropRemovals()
{
    Removals &state = State();
    if (--state.depth == 0)
        TakeOut();
}

void QelViewPropRemovals::TakeOut()
{
    Removals &state = State();
    // Taken first: releasing a prop's resources may start another scope.
    std::unordered_map<vtkRenderer *, PendingOfRenderer> pending;
    pending.swap(state.pending);
    std::vector<vtkObjectBase *> released;
    released.swap(state.released);
    // The props taken out and the objects released go with the collection
    // of their references deferred to the end.
    vtkGarbageCollector::DeferredCollectionPush();
    for (auto &entry : pending) {
        vtkRenderer *renderer = entry.second.renderer;
        if (!renderer || entry.second.props.empty())
            continue;
        vtkPropCollection *props = renderer->GetViewProps();
        std::vector<vtkSmartPointer<vtkProp>> kept;
        kept.reserve(size_t(props->GetNumberOfItems()));
        std::vector<vtkProp *> gone;
        vtkCollectionSimpleIterator at;
        props->InitTraversal(at);
        while (vtkProp *prop = props->GetNextProp(at)) {
            if (entry.second.props.count(prop))
                gone.push_back(prop);
            else
                kept.emplace_back(prop);
        }
        if (gone.empty())
            continue;
        // As the renderer's own removal lets go of each prop.
        vtkWindow *window = renderer->GetVTKWindow();
        for (vtkProp *prop : gone) {
            prop->ReleaseGraphicsResources(window);
            prop->RemoveConsumer(renderer);
        }
        props->RemoveAllItems();
        for (const vtkSmartPointer<vtkProp> &prop : kept)
            props->AddItem(prop);
        // The renderer's lists of its actors are filled from its props.
        renderer->GetActors();
        renderer->GetActors2D();
        renderer->Modified();
    }
    pending.clear();
    for (vtkObjectBase *object : released)
        object->UnRegister(nullptr);
    vtkGarbageCollector::DeferredCollectionPop();
}

void QelViewPropRemovals::Release(vtkObjectBase *object)
{
    if (!object)
        return;
    Removals &state = State();
    if (state.depth == 0)
        object->UnRegister(nullptr);
    else
        state.released.push_back(object);
}

void QelViewPropRemovals::Add(vtkRenderer *renderer, vtkProp *prop)
{
    if (!renderer || !prop)
        return;
    Removals &state = State();
    if (state.depth > 0) {
        auto found = state.pending.find(renderer);
        if (found != state.pending.end() && found->second.props.erase(prop) > 0)
            return;
    }
    AppendViewProp(renderer, prop);
}

void QelViewPropRemovals::Remove(vtkRenderer *renderer, vtkProp *prop)
{
    if (!renderer || !prop || !prop->IsConsumer(renderer))
        return;
    Removals &state = State();
    if (state.depth == 0) {
        RemoveNow(renderer, prop);
        return;
    }
    PendingOfRenderer &of = state.pending[renderer];
    if (!of.renderer)
        of.renderer = renderer;
    of.props.emplace(prop, prop);
}

bool QelViewPropRemovals::Pending(vtkRenderer *renderer, vtkProp *prop)
{
    const Removals &state = State();
    auto found = state.pending.find(renderer);
    return found != state.pending.end() && found->second.props.count(prop) > 0;
}
