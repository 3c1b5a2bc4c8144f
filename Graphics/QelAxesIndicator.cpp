// The axes handle of a picked object: its parts (shafts, tips, centre),
// colours, renderers and enabling. Its turn and transform are
// QelAxesIndicatorTransform.cpp's; its events QelAxesIndicatorEvents.cpp's.
#include "Graphics/QelAxesIndicator.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewPropRemovals.h"
#include "Graphics/QelViewRequests.h"

#include <QDebug>

#include <vtkActor.h>
#include <vtkCallbackCommand.h>
#include <vtkConeSource.h>
#include <vtkCylinderSource.h>
#include <vtkDataSet.h>
#include <vtkLinearTransform.h>
#include <vtkMapper.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>
#include <vtkObserverMediator.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropPicker.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>
#include <vtkTransform.h>

#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
const double cylinderRadius = 0.02;
const double normalizedShaftLength = 0.8;
const double normalizedTipLength = 0.2;
const double coneRadius = 0.08;
const double sphereRadius = 0.25;
const int resolution = 16;
double yellow[3] = {1.0, 1.0, 0.0};

} // namespace

// The three shapes of a handle (shaft, tip, centre) and their mappers, made
// once for every handle of one interactor (one view, one drawing context)
// and let go with the last of them. Every picked object has a handle in each
// view: with shapes and mappers of its own each handle made and freed six
// pipelines more than its seven actors.
class QelAxesIndicatorShapes
{
public:
    static QelAxesIndicatorShapes *Take(const void *interactor)
    {
        QelAxesIndicatorShapes *&shapes = Kits()[interactor];
        if (!shapes)
            shapes = new QelAxesIndicatorShapes(interactor);
        ++shapes->users;
        return shapes;
    }

    static void Give(QelAxesIndicatorShapes *shapes)
    {
        if (!shapes || --shapes->users > 0)
            return;
        Kits().erase(shapes->interactor);
        delete shapes;
    }

    const void *Interactor() const { return interactor; }

    vtkNew<vtkCylinderSource> shaftSource;
    vtkNew<vtkConeSource> tipSource;
    vtkNew<vtkSphereSource> centreSource;
    vtkNew<vtkPolyDataMapper> shaftMapper;
    vtkNew<vtkPolyDataMapper> tipMapper;
    vtkNew<vtkPolyDataMapper> centreMapper;

private:
    explicit QelAxesIndicatorShapes(const void *interactor) : interactor(interactor)
    {
        shaftSource->SetRadius(cylinderRadius);
        shaftSource->SetHeight(normalizedShaftLength);
        shaftSource->SetCenter(0.0, normalizedShaftLength * 0.5, 0.0);
        shaftSource->SetResolution(resolution);
        tipSource->SetRadius(coneRadius);
        tipSource->SetHeight(normalizedTipLength);
        tipSource->SetDirection(0.0, 1.0, 0.0);
        tipSource->SetCenter(0.0, 0.0, 0.0);
        tipSource->SetResolution(resolution);
        centreSource->SetRadius(sphereRadius);
        centreSource->SetThetaResolution(resolution);
        centreSource->SetPhiResolution(resolution);
        shaftMapper->SetInputConnection(shaftSource->GetOutputPort());
        tipMapper->SetInputConnection(tipSource->GetOutputPort());
        centreMapper->SetInputConnection(centreSource->GetOutputPort());
    }

    static std::unordered_map<const void *, QelAxesIndicatorShapes *> &Kits()
    {
        static std::unordered_map<const void *, QelAxesIndicatorShapes *> kits;
        return kits;
    }

    const void *interactor;
    int users = 0;
};

// The activation key and the interactor's end for every handle attached to
// one interactor at one priority, and the mouse for every enabled one. A
// handle's own command carries each event to it, as VTK's listener would; a
// handle that answers stops the event there, as it would stop VTK's walk of
// the listeners. With a listener of its own for each handle the interactor
// walked its whole list to place a new one and to find one to take off, so
// that picking or deleting n objects (each with a handle in every view) cost
// n squared steps.
class QelAxesIndicatorHub
{
public:
    static void Join(QelAxesIndicator *handle, vtkRenderWindowInteractor *interactor)
    {
        const Key key{interactor, handle->Priority};
        std::map<Key, QelAxesIndicatorHub *> &hubs = Hubs();
        auto found = hubs.find(key);
        QelAxesIndicatorHub *hub = found != hubs.end() ? found->second : nullptr;
        if (!hub) {
            hub = new QelAxesIndicatorHub;
            hub->key = key;
            hub->command = vtkCallbackCommand::New();
            hub->command->SetClientData(hub);
            hub->command->SetCallback(&QelAxesIndicatorHub::Relay);
            // In the order a handle of VTK's adds its own two.
            hub->charTag = interactor->AddObserver(vtkCommand::CharEvent, hub->command, key.second);
            hub->deleteTag = interactor->AddObserver(vtkCommand::DeleteEvent, hub->command, key.second);
            hubs.emplace(key, hub);
        }
        handle->hub = hub;
        handle->hubPrevious = hub->last;
        handle->hubNext = nullptr;
        (hub->last ? hub->last->hubNext : hub->first) = handle;
        hub->last = handle;
    }

    // An enabled handle hears the mouse through the hub's listeners, which
    // the first one puts on the interactor; false when the handle is attached
    // otherwise (then it listens itself).
    static bool Listen(QelAxesIndicator *handle)
    {
        QelAxesIndicatorHub *hub = handle->hub;
        if (!hub || hub->key.second != handle->Priority)
            return false;
        if (handle->hearsMouse)
            return true;
        if (!hub->firstHearing) {
            if (!hub->mouseCommand) {
                hub->mouseCommand = vtkCallbackCommand::New();
                hub->mouseCommand->SetClientData(hub);
                hub->mouseCommand->SetCallback(&QelAxesIndicatorHub::RelayMouse);
            }
            // In the order an enabled handle of VTK's adds its own.
            for (unsigned long event : MouseEvents())
                hub->mouseTags.push_back(hub->key.first->AddObserver(event, hub->mouseCommand, hub->key.second));
        }
        handle->hearsMouse = true;
        handle->mousePrevious = hub->lastHearing;
        handle->mouseNext = nullptr;
        (hub->lastHearing ? hub->lastHearing->mouseNext : hub->firstHearing) = handle;
        hub->lastHearing = handle;
        return true;
    }

    // The last handle to stop takes the mouse listeners off; false when the
    // handle did not hear through the hub.
    static bool StopListening(QelAxesIndicator *handle)
    {
        QelAxesIndicatorHub *hub = handle->hub;
        if (!hub || !handle->hearsMouse)
            return false;
        (handle->mousePrevious ? handle->mousePrevious->mouseNext : hub->firstHearing) = handle->mouseNext;
        (handle->mouseNext ? handle->mouseNext->mousePrevious : hub->lastHearing) = handle->mousePrevious;
        handle->hearsMouse = false;
        handle->mousePrevious = nullptr;
        handle->mouseNext = nullptr;
        if (!hub->firstHearing) {
            for (unsigned long tag : hub->mouseTags)
                hub->key.first->RemoveObserver(tag);
            hub->mouseTags.clear();
        }
        return true;
    }

    // The last handle to leave takes the listeners off the interactor.
    static void Leave(QelAxesIndicator *handle)
    {
        QelAxesIndicatorHub *hub = handle->hub;
        if (!hub)
            return;
        StopListening(handle);
        (handle->hubPrevious ? handle->hubPrevious->hubNext : hub->first) = handle->hubNext;
        (handle->hubNext ? handle->hubNext->hubPrevious : hub->last) = handle->hubPrevious;
        handle->hub = nullptr;
        handle->hubPrevious = nullptr;
        handle->hubNext = nullptr;
        if (hub->first)
            return;
        hub->key.first->RemoveObserver(hub->charTag);
        hub->key.first->RemoveObserver(hub->deleteTag);
        Hubs().erase(hub->key);
        // A hub passing the mouse on ends when it is done.
        if (hub->relaying == 0)
            End(hub);
    }

    static const std::vector<unsigned long> &MouseEvents()
    {
        static const std::vector<unsigned long> events{
            vtkCommand::MouseMoveEvent,          vtkCommand::LeftButtonPressEvent,
            vtkCommand::LeftButtonReleaseEvent,  vtkCommand::MiddleButtonPressEvent,
            vtkCommand::MiddleButtonReleaseEvent, vtkCommand::RightButtonPressEvent,
            vtkCommand::RightButtonReleaseEvent};
        return events;
    }

private:
    using Key = std::pair<vtkRenderWindowInteractor *, float>;

    // Never destroyed: a handle may let go of its interactor while the
    // program's statics are being destroyed.
    static std::map<Key, QelAxesIndicatorHub *> &Hubs()
    {
        static auto *hubs = new std::map<Key, QelAxesIndicatorHub *>;
        return *hubs;
    }

    static void Relay(vtkObject *caller, unsigned long event, void *clientData, void *callData)
    {
        auto *hub = static_cast<QelAxesIndicatorHub *>(clientData);
        // The handles attached when the event came, as VTK calls only the
        // listeners it had then.
        std::vector<QelAxesIndicator *> handles;
        for (QelAxesIndicator *handle = hub->first; handle; handle = handle->hubNext)
            handles.push_back(handle);
        if (event == vtkCommand::CharEvent) {
            for (QelAxesIndicator *handle : handles) {
                if (handle->hub != hub)
                    continue;
                vtkCallbackCommand *own = handle->KeyPressCallbackCommand;
                own->SetAbortFlag(0);
                own->Execute(caller, event, callData);
                if (own->GetAbortFlag()) {
                    hub->command->SetAbortFlag(1);
                    return;
                }
            }
        } else if (event == vtkCommand::DeleteEvent) {
            // Each handle lets go; the last one ends the hub, which is not
            // touched again here.
            vtkObject *interactor = hub->key.first;
            for (QelAxesIndicator *handle : handles) {
                if (handle->Interactor == interactor)
                    handle->KeyPressCallbackCommand->Execute(caller, event, callData);
            }
        }
    }

    static void End(QelAxesIndicatorHub *hub)
    {
        // An event being passed on holds the command until it returns.
        hub->command->Delete();
        if (hub->mouseCommand)
            hub->mouseCommand->Delete();
        delete hub;
    }

    // The enabled handles when the event came, as VTK calls only the
    // listeners it had then; each held until the walk is done, and passed
    // over when it stopped listening meanwhile.
    static void RelayMouse(vtkObject *caller, unsigned long event, void *clientData, void *callData)
    {
        auto *hub = static_cast<QelAxesIndicatorHub *>(clientData);
        std::vector<vtkSmartPointer<QelAxesIndicator>> handles;
        for (QelAxesIndicator *handle = hub->firstHearing; handle; handle = handle->mouseNext)
            handles.emplace_back(handle);
        ++hub->relaying;
        for (const vtkSmartPointer<QelAxesIndicator> &handle : handles) {
            if (handle->hub != hub || !handle->hearsMouse)
                continue;
            vtkCallbackCommand *own = handle->EventCallbackCommand;
            own->SetAbortFlag(0);
            own->Execute(caller, event, callData);
            if (own->GetAbortFlag()) {
                hub->mouseCommand->SetAbortFlag(1);
                break;
            }
        }
        handles.clear();
        if (--hub->relaying == 0 && !hub->first)
            End(hub);
    }

    Key key{nullptr, 0.0f};
    vtkCallbackCommand *command = nullptr;
    vtkCallbackCommand *mouseCommand = nullptr;
    std::vector<unsigned long> mouseTags;
    QelAxesIndicator *firstHearing = nullptr;
    QelAxesIndicator *lastHearing = nullptr;
    // Mouse events being passed on.
    int relaying = 0;
    unsigned long charTag = 0;
    unsigned long deleteTag = 0;
    QelAxesIndicator *first = nullptr;
    QelAxesIndicator *last = nullptr;
};

vtkStandardNewMacro(QelAxesIndicator);

QelAxesIndicator::QelAxesIndicator()
{
    // The handle sees the interactor's events before the style does, so
    // that a press on a part can keep it from the style.
    EventCallbackCommand->SetCallback(QelAxesIndicator::ProcessEvents);
    Priority = 1.0f;
    placementTransform = vtkTransform::New();
    transform = vtkTransform::New();
    double bounds[6] = {-0.5, 0.5, -0.5, 0.5, -0.5, 0.5};
    PlaceWidget(bounds);
}

QelAxesIndicator::~QelAxesIndicator()
{
    // Off the shared listeners before VTK's own detaching runs, which knows
    // nothing of them.
    SetInteractor(nullptr);
    ReleaseParts();
    if (placementTransform)
        placementTransform->Delete();
    if (transform)
        transform->Delete();
}

void QelAxesIndicator::Delete()
{
    // The owning actor disables the handle and forgets it after this call, so
    // the parts go now and the handle's own reference with them.
    ReleaseParts();
    Superclass::Delete();
}

void QelAxesIndicator::ReleaseParts()
{
    if (Enabled)
        SetEnabled(0);
    vtkActor **actors[7] = {&xShaftActor, &yShaftActor, &zShaftActor, &xTipActor, &yTipActor, &zTipActor, &centreActor};
    // Within a delete of many objects the parts go together at its end.
    for (vtkActor **a : actors) {
        QelViewPropRemovals::Release(*a);
        *a = nullptr;
    }
    QelAxesIndicatorShapes::Give(shapes);
    shapes = nullptr;
    QelViewPropRemovals::Release(partPicker);
    partPicker = nullptr;
    partsBuilt = false;
    geometryInitialised = false;
}

void QelAxesIndicator::TakeShapesOfInteractor()
{
    // A handle leaving its view keeps the shapes it has: they go with it.
    if (!partsBuilt || !shapes || !Interactor || shapes->Interactor() == Interactor)
        return;
    QelAxesIndicatorShapes *now = QelAxesIndicatorShapes::Take(Interactor);
    for (vtkActor *shaft : {xShaftActor, yShaftActor, zShaftActor})
        shaft->SetMapper(now->shaftMapper);
    for (vtkActor *tip : {xTipActor, yTipActor, zTipActor})
        tip->SetMapper(now->tipMapper);
    centreActor->SetMapper(now->centreMapper);
    QelAxesIndicatorShapes::Give(shapes);
    shapes = now;
}

vtkActor *QelAxesIndicator::Part(int index) const
{
    vtkActor *actors[7] = {xShaftActor, yShaftActor, zShaftActor, xTipActor, yTipActor, zTipActor, centreActor};
    return (index >= 0 && index < 7) ? actors[index] : nullptr;
}

void QelAxesIndicator::PlaceWidget(double bounds[6])
{
    double adjusted[6];
    double centre[3];
    AdjustBounds(bounds, adjusted, centre);
}

void QelAxesIndicator::SetInteractor(vtkRenderWindowInteractor *interactor)
{
    // VTK's steps, in its order, with the shared listeners for its own.
    if (interactor == Interactor)
        return;
    if (ObserverMediator) {
        ObserverMediator->RemoveAllCursorShapeRequests(this);
        ObserverMediator = nullptr;
    }
    if (Interactor) {
        SetEnabled(0);
        if (hub) {
            QelAxesIndicatorHub::Leave(this);
        } else {
            // Attached by VTK's own step.
            Interactor->RemoveObserver(CharObserverTag);
            Interactor->RemoveObserver(DeleteObserverTag);
        }
        CharObserverTag = 0;
        DeleteObserverTag = 0;
    }
    Interactor = interactor;
    TakeShapesOfInteractor();
    if (interactor) {
        QelAxesIndicatorHub::Join(this, interactor);
        RegisterPickers();
    }
    Modified();
}

void QelAxesIndicator::SetEnabled(int enabling)
{
    if (enabling) {
        if (!Interactor) {
            qDebug() << "Must set Interector before enabling";
            return;
        }
        if (Enabled)
            return;
        if (!CurrentRenderer) {
            SetCurrentRenderer(Interactor->FindPokedRenderer(Interactor->GetLastEventPosition()[0],
                                                             Interactor->GetLastEventPosition()[1]));
            if (!CurrentRenderer)
                return;
        }
        Enabled = 1;
        InvokeEvent(vtkCommand::EnableEvent, nullptr);
        if (!QelAxesIndicatorHub::Listen(this)) {
            for (unsigned long event : QelAxesIndicatorHub::MouseEvents())
                Interactor->AddObserver(event, EventCallbackCommand, Priority);
        }
        if (geometryInitialised) {
            BuildParts();
            for (int i = 0; i < 7; ++i)
                QelViewPropRemovals::Add(CurrentRenderer, Part(i));
        }
        QelViewRequests::RequestRenderOf(Interactor);
    } else {
        if (!Enabled)
            return;
        Enabled = 0;
        if (Interactor && !QelAxesIndicatorHub::StopListening(this))
            Interactor->RemoveObserver(EventCallbackCommand);
        if (CurrentRenderer) {
            for (int i = 0; i < 7; ++i) {
                QelViewPropRemovals::Remove(CurrentRenderer, Part(i));
            }
        }
        InvokeEvent(vtkCommand::DisableEvent, nullptr);
        SetCurrentRenderer(nullptr);
        if (Interactor)
            QelViewRequests::RequestRenderOf(Interactor);
    }
}

void QelAxesIndicator::InitializeGeomtery()
{
    if (geometryInitialised)
        return;
    highlightedPart = -1;
    // The sphere keeps the colour handles have now, also when its parts are
    // made later.
    for (int i = 0; i < 3; ++i)
        centreColour[i] = yellow[i];
    geometryInitialised = true;

    if (Prop3D) {
        const double *centre = Prop3D->GetCenter();
        for (int i = 0; i < 3; ++i) {
            objectCentre[i] = centre[i];
            position[i] = centre[i];
            pivot[i] = centre[i];
            previousScaleFactors[i] = 1.0;
            scaleFactors[i] = 1.0;
        }
    }
    ApplyTransform();
}

// Every object's actor in every view has a handle, and only a picked one is
// ever seen: its seven parts (sources, mappers, actors, their picker) are
// made the first time they are needed, placed as the handle's placement
// stands then.
void QelAxesIndicator::BuildParts()
{
    if (partsBuilt || !geometryInitialised)
        return;

    shapes = QelAxesIndicatorShapes::Take(Interactor);
    vtkPolyDataMapper *shaftMapper = shapes->shaftMapper;
    vtkPolyDataMapper *tipMapper = shapes->tipMapper;
    vtkPolyDataMapper *centreMapper = shapes->centreMapper;

    const double *colours[3] = {xColour, yColour, zColour};
    vtkActor **shafts[3] = {&xShaftActor, &yShaftActor, &zShaftActor};
    vtkActor **tips[3] = {&xTipActor, &yTipActor, &zTipActor};
    for (int axis = 0; axis < 3; ++axis) {
        *shafts[axis] = vtkActor::New();
        (*shafts[axis])->SetMapper(shaftMapper);
        (*shafts[axis])->GetProperty()->SetColor(const_cast<double *>(colours[axis]));
        *tips[axis] = vtkActor::New();
        (*tips[axis])->SetMapper(tipMapper);
        (*tips[axis])->GetProperty()->SetColor(const_cast<double *>(colours[axis]));
    }
    centreActor = vtkActor::New();
    centreActor->SetMapper(centreMapper);
    centreActor->GetProperty()->SetColor(centreColour);

    partPicker = vtkPropPicker::New();
    partPicker->PickFromListOn();
    for (int i = 0; i < 7; ++i) {
        partPicker->AddPickList(Part(i));
        Part(i)->SetVisibility(visibility ? 1 : 0);
    }
    partsBuilt = true;
    PlaceActors(placementTransform, true);
}

vtkActor *QelAxesIndicator::GetPartActor(int index)
{
    BuildParts();
    return Part(index);
}

void QelAxesIndicator::SetVisibility(bool visible)
{
    visibility = visible;
    if (!partsBuilt)
        return;
    for (int i = 0; i < 7; ++i)
        Part(i)->SetVisibility(visible ? 1 : 0);
}

void QelAxesIndicator::SetPosition(double x, double y, double z)
{
    position[0] = x;
    position[1] = y;
    position[2] = z;
}

void QelAxesIndicator::GetPosition(double *out) const
{
    for (int i = 0; i < 3; ++i)
        out[i] = position[i];
}

void QelAxesIndicator::SetScale(double x, double y, double z)
{
    scale[0] = x;
    scale[1] = y;
    scale[2] = z;
}

void QelAxesIndicator::SetEulerRotation(double x, double y, double z)
{
    eulerRotation[0] = x;
    eulerRotation[1] = y;
    eulerRotation[2] = z;
}

void QelAxesIndicator::GetEulerRotation(double *out) const
{
    for (int i = 0; i < 3; ++i)
        out[i] = eulerRotation[i];
}

void QelAxesIndicator::GetScaleFactors(double *out) const
{
    for (int i = 0; i < 3; ++i)
        out[i] = scaleFactors[i];
}

void QelAxesIndicator::SetTool(QelTools newTool)
{
    tool = newTool;
    switch (newTool) {
    case QEL_TOOLS_PAN:
    case QEL_TOOLS_ORBIT:
    case QEL_TOOLS_MOVE:
    case QEL_TOOLS_ROTATE:
    case QEL_TOOLS_SELECT:
        break;
    default:
        SetEnabled(0);
        break;
    }
}

void QelAxesIndicator::ComputeObjectSize()
{
    auto *actor = QelActor::SafeDownCast(Prop3D);
    if (!actor || !actor->GetMapper() || !actor->GetMapper()->GetInput())
        return;
    double bounds[6];
    actor->GetMapper()->GetInput()->GetBounds(bounds);
    double lo[3] = {bounds[0], bounds[2], bounds[4]};
    double hi[3] = {bounds[1], bounds[3], bounds[5]};
    if (vtkLinearTransform *user = vtkLinearTransform::SafeDownCast(actor->GetUserTransform())) {
        user->TransformPoint(lo, lo);
        user->TransformPoint(hi, hi);
    }
    const double half = 0.5 * std::sqrt(vtkMath::Distance2BetweenPoints(lo, hi));
    scale[0] = scale[1] = scale[2] = half;
}

void QelAxesIndicator::PlaceParts(const double *partScale, bool shaftsToo)
{
    vtkNew<vtkTransform> base;
    base->Translate(position);
    base->Scale(partScale[0], partScale[1], partScale[2]);
    base->RotateWXYZ(rotationAngle, rotationAxis);
    placementTransform->DeepCopy(base);
    if (partsBuilt)
        PlaceActors(base, shaftsToo);
}

void QelAxesIndicator::PlaceActors(vtkTransform *base, bool shaftsToo)
{
    vtkActor *shafts[3] = {xShaftActor, yShaftActor, zShaftActor};
    vtkActor *tips[3] = {xTipActor, yTipActor, zTipActor};
    for (int axis = 0; axis < 3; ++axis) {
        vtkNew<vtkTransform> t;
        t->DeepCopy(base);
        if (axis == 0)
            t->RotateZ(-90.0);
        else if (axis == 2)
            t->RotateX(90.0);
        if (shaftsToo) {
            shafts[axis]->SetPosition(t->GetPosition());
            shafts[axis]->SetOrientation(t->GetOrientation());
            shafts[axis]->SetScale(t->GetScale());
            if (axis == 1) {
                centreActor->SetPosition(t->GetPosition());
                centreActor->SetOrientation(t->GetOrientation());
                centreActor->SetScale(t->GetScale());
            }
        }
        t->Translate(0.0, normalizedShaftLength, 0.0);
        tips[axis]->SetPosition(t->GetPosition());
        tips[axis]->SetOrientation(t->GetOrientation());
        tips[axis]->SetScale(t->GetScale());
    }
}

void QelAxesIndicator::Refresh()
{
    if (Enabled && Interactor)
        QelViewRequests::RequestRenderOf(Interactor);
}

const double *QelAxesIndicator::PartColour(int index) const
{
    switch (index) {
    case 0: case 3: return xColour;
    case 1: case 4: return yColour;
    case 2: case 5: return zColour;
    default: return yellow;
    }
}

void QelAxesIndicator::HighLightAxis(vtkActor *part)
{
    selectedAxis = -1;
    if (partsBuilt && highlightedPart >= 0 && highlightedPart <= 3) {
        // Both actors of an axis, or the sphere, get their colour back.
        vtkActor *previous[2] = {Part(highlightedPart == 3 ? 6 : highlightedPart),
                                 highlightedPart == 3 ? nullptr : Part(highlightedPart + 3)};
        for (vtkActor *a : previous) {
            if (a)
                a->GetProperty()->SetColor(const_cast<double *>(PartColour(highlightedPart == 3 ? 6 : highlightedPart)));
        }
    }
    if (partsBuilt && part) {
        for (int i = 0; i < 7; ++i) {
            if (Part(i) != part)
                continue;
            selectedAxis = i == 6 ? 3 : i % 3;
            break;
        }
    }
    if (selectedAxis >= 0) {
        const int colourIndex = selectedAxis == 3 ? 6 : selectedAxis;
        const double *c = PartColour(colourIndex);
        const double dark[3] = {c[0] * 0.6, c[1] * 0.6, c[2] * 0.6};
        if (selectedAxis == 3) {
            centreActor->GetProperty()->SetColor(dark[0], dark[1], dark[2]);
        } else {
            Part(selectedAxis)->GetProperty()->SetColor(dark[0], dark[1], dark[2]);
            Part(selectedAxis + 3)->GetProperty()->SetColor(dark[0], dark[1], dark[2]);
        }
    }
    highlightedPart = selectedAxis;
}

void QelAxesIndicator::SetColor(int part, double r, double g, double b)
{
    double *target = nullptr;
    switch (part) {
    case 0: target = xColour; break;
    case 1: target = yColour; break;
    case 2: target = zColour; break;
    case 3: target = yellow; break;
    default: return;
    }
    target[0] = r;
    target[1] = g;
    target[2] = b;
    if (part == 3) {
        centreColour[0] = r;
        centreColour[1] = g;
        centreColour[2] = b;
    }
    if (!partsBuilt)
        return;
    if (part == 3) {
        centreActor->GetProperty()->SetColor(r, g, b);
    } else {
        Part(part)->GetProperty()->SetColor(r, g, b);
        Part(part + 3)->GetProperty()->SetColor(r, g, b);
    }
}

void QelAxesIndicator::AddToRenderer(vtkRenderer *renderer)
{
    if (!geometryInitialised || !renderer)
        return;
    BuildParts();
    for (int i = 0; i < 7; ++i)
        QelViewPropRemovals::Add(renderer, Part(i));
    renderers.push_back(renderer);
}

void QelAxesIndicator::RemoveFromRenderer(vtkRenderer *renderer)
{
    if (!partsBuilt || !renderer)
        return;
    for (int i = 0; i < 7; ++i)
        QelViewPropRemovals::Remove(renderer, Part(i));
}

void QelAxesIndicator::SetPickableOff()
{
    if (!geometryInitialised)
        return;
    BuildParts();
    for (int i = 0; i < 7; ++i)
        Part(i)->PickableOff();
}
