#include "Graphics/QelActor.h"

#include "Application/QelCommonUtils.h"
#include "Graphics/QelActorCallback.h"
#include "Graphics/QelActorEndInteractionCallback.h"
#include "Graphics/QelActorStartInteractionCallback.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"

#include <cmath>

#include <vtkActor2D.h>
#include <vtkAlgorithmOutput.h>
#include <vtkDataSet.h>
#include <vtkDataSetMapper.h>
#include <vtkIntArray.h>
#include <vtkLabelPlacementMapper.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkPointSetToLabelHierarchy.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkStringArray.h>
#include <vtkTextProperty.h>
#include <vtkTransform.h>

namespace {

// An object's name in a view. Every actor of every view has one, and most
// are never shown: the label's pipeline (its point and text, the label
// hierarchy and the placement mapper) is made the first time the label is
// drawn or its mapper is asked for, from the text, place and colour it was
// given until then.
class QelNameLabelActor : public vtkActor2D
{
public:
    static QelNameLabelActor *New();
    vtkTypeMacro(QelNameLabelActor, vtkActor2D);

    void Prepare(const QByteArray &text, int size, const double *point)
    {
        labelText = text;
        labelSize = size;
        SetPoint(point);
    }
    void SetText(const QByteArray &text)
    {
        labelText = text;
        if (texts) {
            texts->SetValue(0, labelText.constData());
            texts->Modified();
        }
    }
    void SetPoint(const double *point)
    {
        for (int i = 0; i < 3; ++i)
            labelPoint[i] = point[i];
        if (points) {
            points->SetPoint(0, labelPoint);
            points->Modified();
        }
    }
    void SetGrey(double grey)
    {
        labelGrey = grey;
        greySet = true;
        if (hierarchy)
            hierarchy->GetTextProperty()->SetColor(grey, grey, grey);
    }

    vtkMapper2D *GetMapper() override
    {
        MakePipeline();
        return Superclass::GetMapper();
    }
    int RenderOverlay(vtkViewport *viewport) override
    {
        MakePipeline();
        return Superclass::RenderOverlay(viewport);
    }
    int RenderOpaqueGeometry(vtkViewport *viewport) override
    {
        MakePipeline();
        return Superclass::RenderOpaqueGeometry(viewport);
    }
    int RenderTranslucentPolygonalGeometry(vtkViewport *viewport) override
    {
        MakePipeline();
        return Superclass::RenderTranslucentPolygonalGeometry(viewport);
    }
    vtkTypeBool HasTranslucentPolygonalGeometry() override
    {
        MakePipeline();
        return Superclass::HasTranslucentPolygonalGeometry();
    }

protected:
    QelNameLabelActor() = default;
    ~QelNameLabelActor() override
    {
        if (hierarchy)
            hierarchy->Delete();
        if (texts)
            texts->Delete();
        if (points)
            points->Delete();
    }

private:
    QelNameLabelActor(const QelNameLabelActor &) = delete;
    void operator=(const QelNameLabelActor &) = delete;

    void MakePipeline()
    {
        if (hierarchy)
            return;
        points = vtkPoints::New();
        points->InsertNextPoint(labelPoint);
        vtkNew<vtkPolyData> labelData;
        labelData->SetPoints(points);
        texts = vtkStringArray::New();
        texts->SetName("labels");
        texts->InsertNextValue(labelText.constData());
        vtkNew<vtkIntArray> sizes;
        sizes->SetName("sizes");
        sizes->InsertNextValue(labelSize);
        labelData->GetPointData()->AddArray(texts);
        labelData->GetPointData()->AddArray(sizes);

        hierarchy = vtkPointSetToLabelHierarchy::New();
        hierarchy->SetInputData(labelData);
        hierarchy->SetLabelArrayName("labels");
        hierarchy->SetPriorityArrayName("sizes");
        QString fontPath;
        if (QelCommonUtils::GetFontFileName(QStringLiteral("Helvetica.ttc"), fontPath)) {
            hierarchy->GetTextProperty()->SetFontFamily(VTK_FONT_FILE);
            hierarchy->GetTextProperty()->SetFontFile(fontPath.toUtf8().constData());
        }
        if (greySet)
            hierarchy->GetTextProperty()->SetColor(labelGrey, labelGrey, labelGrey);
        hierarchy->Update();
        vtkNew<vtkLabelPlacementMapper> labelMapper;
        labelMapper->SetInputConnection(hierarchy->GetOutputPort());
        SetMapper(labelMapper);
    }

    QByteArray labelText;
    int labelSize = 0;
    double labelPoint[3] = {0.0, 0.0, 0.0};
    double labelGrey = 1.0;
    bool greySet = false;
    vtkPoints *points = nullptr;
    vtkStringArray *texts = nullptr;
    vtkPointSetToLabelHierarchy *hierarchy = nullptr;
};

vtkStandardNewMacro(QelNameLabelActor);

QelNameLabelActor *NameLabelOf(vtkActor2D *actor)
{
    return static_cast<QelNameLabelActor *>(actor);
}

} // namespace

vtkStandardNewMacro(QelActor);

QelActor::QelActor()
{
    Transform = vtkTransform::New();
    GetProperty()->LightingOff();
}

bool QelActor::IsLineActor() const
{
    return actorName == QLatin1String("centerLines") || actorName == QLatin1String("BeamLine")
           || actorName == QLatin1String("COGLine") || actorName == QLatin1String("CrossLines");
}

QelActor::~QelActor()
{
    ReleaseHandle();
    if (Transform) {
        Transform->UnRegister(this);
        Transform = nullptr;
    }
    if (nameActor) {
        nameActor->Delete();
        nameActor = nullptr;
    }
}

void QelActor::ReleaseHandle()
{
    if (axisIndicator) {
        if (axisIndicator->GetEnabled())
            axisIndicator->SetEnabled(0);
        axisIndicator->RemoveAllObservers();
        axisIndicator->SetProp3D(nullptr);
        axisIndicator->Delete();
        axisIndicator = nullptr;
    }
    if (myCallback) {
        myCallback->Delete();
        myCallback = nullptr;
    }
    if (endInteractionCallback) {
        endInteractionCallback->Delete();
        endInteractionCallback = nullptr;
    }
    if (startInteractionCallback) {
        startInteractionCallback->Delete();
        startInteractionCallback = nullptr;
    }
}

void QelActor::Delete()
{
    ReleaseHandle();
    if (Transform) {
        Transform->UnRegister(this);
        Transform = nullptr;
    }
    Superclass::Delete();
}

void QelActor::SetmyCallback(QelActorCallback *callback)
{
    if (myCallback == callback)
        return;
    if (callback)
        callback->Register(this);
    if (myCallback)
        myCallback->UnRegister(this);
    myCallback = callback;
    Modified();
}

void QelActor::SetTransform(vtkTransform *t)
{
    if (Transform == t)
        return;
    if (t)
        t->Register(this);
    if (Transform)
        Transform->UnRegister(this);
    Transform = t;
    Modified();
}

void QelActor::SetPicked(int picked)
{
    if (gripper == picked)
        return;
    gripper = picked;
    Modified();
}

void QelActor::Update(vtkRenderWindowInteractor *interactor, bool preview)
{
    if (axisIndicator)
        return;

    axisIndicator = QelAxesIndicator::New();
    axisIndicator->SetProp3D(this);
    axisIndicator->InitializeGeomtery();
    axisIndicator->SetInteractor(interactor);
    axisIndicator->SetEnabled(0);

    myCallback = QelActorCallback::New();
    myCallback->SetActor(this);
    axisIndicator->AddObserver(vtkCommand::InteractionEvent, myCallback);
    endInteractionCallback = QelActorEndInteractionCallback::New();
    endInteractionCallback->SetActor(this);
    axisIndicator->AddObserver(vtkCommand::EndInteractionEvent, endInteractionCallback);
    startInteractionCallback = QelActorStartInteractionCallback::New();
    startInteractionCallback->SetActor(this);

    if (ownerObject) {
        axisIndicator->SetScaleConstraint(static_cast<QEL_SCALE_CONSTRAINTS>(ownerObject->GetConstraint()));

        double centre[3] = {0.0, 0.0, 0.0};
        QelPrimitiveProperties *props = ownerObject->GetPrimitiveProperties();
        if (ownerObject->getSpeakerType() == 6 && props) {
            // Placed at its record position. The pivot is a point of the
            // object's own data, which the placement carries to the record's
            // position: a microphone's mesh is built around its capsule at
            // its own origin, so the pivot is that origin. The record's
            // position taken as the pivot would be carried once more by
            // every placement (drawn at the origin, saved at twice the place).
            double p[3] = {props->getX(), props->getY(), props->getZ()};
            vtkNew<vtkTransform> t;
            t->Translate(p);
            SetTransform(t);
            for (int i = 0; i < 3; ++i)
                axisIndicator->pivot[i] = 0.0;
        } else {
            vtkActor *main = ownerObject->GetActor();
            {
                const double *c = (main ? static_cast<vtkProp3D *>(main) : this)->GetCenter();
                for (int i = 0; i < 3; ++i)
                    centre[i] = c[i];
            }
        }
        double *ref = ownerObject->GetReferencePoint(false);
        for (int i = 0; i < 3; ++i)
            ref[i] = centre[i];

        // The spot is taken where the label stands in the venue, once the
        // owner's placement is known (UpdateNamePosition): here the centre is
        // still in the owner's own frame, alike for every object of one model.
        for (int i = 0; i < 3; ++i)
            nameLabelBase[i] = centre[i];
        if (preview)
            actorName = QStringLiteral("ObjectSettingsPreviewActor");
        else
            nameSpotWanted = true;
        BuildNameLabel();
    }

    axisIndicator->AddObserver(vtkCommand::StartInteractionEvent, startInteractionCallback);
}

void QelActor::BuildNameLabel()
{
    QelNameLabelActor *label = QelNameLabelActor::New();
    label->Prepare(ownerObject->GetName().toUtf8(), ownerObject->GetName().size(), nameLabelBase);
    nameActor = label;
    nameActor->SetVisibility(ownerObject->GetShowNames() ? 1 : 0);
}

QelActor *QelActor::GetDuplicate()
{
    QelActor *copy = QelActor::New();
    vtkNew<vtkDataSetMapper> mapper;
    if (vtkMapper *own = GetMapper()) {
        // A mapper fed by a pipeline (a clip, a filter) shares the pipeline:
        // whichever view renders first brings the data up to date for all.
        if (vtkAlgorithmOutput *source = own->GetNumberOfInputConnections(0) > 0 ? own->GetInputConnection(0, 0)
                                                                                 : nullptr)
            mapper->SetInputConnection(source);
        else
            mapper->SetInputData(own->GetInput());
        mapper->SetColorMode(own->GetColorMode());
        mapper->SetScalarVisibility(own->GetScalarVisibility());
        mapper->SetScalarRange(own->GetScalarRange());
        mapper->SetLookupTable(own->GetLookupTable());
    }
    copy->SetMapper(mapper);
    copy->SetProperty(GetProperty());
    copy->ownerObject = ownerObject;
    copy->actorId = actorId;
    copy->SetVisibility(GetVisibility());
    copy->SetPickable(GetPickable());
    copy->actorName = actorName;
    copy->SetUserTransform(GetUserTransform());
    copy->isHighlightable = isHighlightable;
    return copy;
}

void QelActor::SetInteractor(vtkRenderWindowInteractor *interactor)
{
    if (axisIndicator)
        axisIndicator->SetInteractor(interactor);
}

void QelActor::SetGripper(const int &g)
{
    if (isLocked) {
        if (axisIndicator)
            axisIndicator->SetEnabled(0);
        return;
    }
    if (axisIndicator)
        axisIndicator->SetEnabled(g);
    SetPicked(g);
}

void QelActor::ToggleVisibility(const bool &visible)
{
    SetVisibility(visible ? 1 : 0);
    if (nameActor && ownerObject)
        nameActor->SetVisibility((visible && ownerObject->GetShowNames()) ? 1 : 0);
}

void QelActor::SetRefPointId(long long id)
{
    refPointId = id;
    vtkMapper *mapper = GetMapper();
    vtkDataSet *data = mapper ? mapper->GetInput() : nullptr;
    if (!data || !ownerObject)
        return;
    double point[3];
    if (id < 0)
        data->GetCenter(point);
    else if (id < data->GetNumberOfPoints())
        data->GetPoint(id, point);
    else
        return;
    ownerObject->SetReferencePoint(point);
}

void QelActor::SetTransformToAxisIndicator(vtkTransform *t)
{
    if (axisIndicator) {
        axisIndicator->SetTransform(t);
        Transform->DeepCopy(axisIndicator->GetTransform());
    } else if (t) {
        // Without a handle (a view without interactor) the placement is taken
        // as given, so the actor still follows its object.
        Transform->DeepCopy(t);
    }
    SetUserTransform(Transform);
}

void QelActor::UpdateNamePosition(vtkTransform *t)
{
    if (!t || !nameActor)
        return;
    double p[3];
    t->TransformPoint(nameLabelBase, p);
    p[2] += NameRaiseAt(p);
    NameLabelOf(nameActor)->SetPoint(p);
}

double QelActor::NameRaiseAt(const double *world)
{
    if (!nameSpotWanted || !ownerObject)
        return 0.0;
    // Every view's actor of the owner draws one label: the raise is held by
    // the owner's main actor, so that all views show it at the same point.
    QelActor *holder = QelActor::SafeDownCast(ownerObject->GetActor());
    if (!holder || holder->ownerObject != ownerObject || !holder->nameSpotWanted)
        holder = this;
    if (!holder->nameSpotTaken && ownerObject->GetLayer()) {
        double spot[3] = {world[0], world[1], world[2]};
        ownerObject->ValidateNamePosition(spot);
        const double raise = spot[2] - world[2];
        holder->nameRaise = std::isfinite(raise) ? raise : 0.0;
        holder->nameSpotTaken = true;
    }
    return holder->nameSpotTaken ? holder->nameRaise : 0.0;
}

void QelActor::UpdateNameActor(bool setColour, bool darkLabel)
{
    if (!ownerObject)
        return;
    if (!nameActor)
        return;
    NameLabelOf(nameActor)->SetText(ownerObject->GetName().toUtf8());
    if (setColour)
        NameLabelOf(nameActor)->SetGrey(darkLabel ? 0.0 : 1.0);
    nameActor->Modified();
}
