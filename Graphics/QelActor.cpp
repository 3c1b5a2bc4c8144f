#include "Graphics/QelActor.h"

#include "Application/QelCommonUtils.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelActorCallback.h"
#include "Interfaces/QelActorEndInteractionCallback.h"
#include "Interfaces/QelActorStartInteractionCallback.h"
#include "Interfaces/QelAxesIndicator.h"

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
    if (nameLabelHierarchy) {
        nameLabelHierarchy->Delete();
        nameLabelHierarchy = nullptr;
    }
    if (nameLabelText) {
        nameLabelText->Delete();
        nameLabelText = nullptr;
    }
    if (nameLabelPoints) {
        nameLabelPoints->Delete();
        nameLabelPoints = nullptr;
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
            // Placed at its record position with the pivot there.
            double p[3] = {props->getX(), props->getY(), props->getZ()};
            vtkNew<vtkTransform> t;
            t->Translate(p);
            SetTransform(t);
            for (int i = 0; i < 3; ++i)
                axisIndicator->pivot[i] = p[i];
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

        for (int i = 0; i < 3; ++i)
            nameLabelBase[i] = centre[i];
        if (preview)
            actorName = QStringLiteral("ObjectSettingsPreviewActor");
        else
            ownerObject->ValidateNamePosition(nameLabelBase);
        BuildNameLabel();
    }

    axisIndicator->AddObserver(vtkCommand::StartInteractionEvent, startInteractionCallback);
}

void QelActor::BuildNameLabel()
{
    const QByteArray name = ownerObject->GetName().toUtf8();
    nameLabelPoints = vtkPoints::New();
    nameLabelPoints->InsertNextPoint(nameLabelBase);
    vtkNew<vtkPolyData> labelData;
    labelData->SetPoints(nameLabelPoints);
    nameLabelText = vtkStringArray::New();
    nameLabelText->SetName("labels");
    nameLabelText->InsertNextValue(name.constData());
    vtkNew<vtkIntArray> sizes;
    sizes->SetName("sizes");
    sizes->InsertNextValue(ownerObject->GetName().size());
    labelData->GetPointData()->AddArray(nameLabelText);
    labelData->GetPointData()->AddArray(sizes);

    nameLabelHierarchy = vtkPointSetToLabelHierarchy::New();
    nameLabelHierarchy->SetInputData(labelData);
    nameLabelHierarchy->SetLabelArrayName("labels");
    nameLabelHierarchy->SetPriorityArrayName("sizes");
    QString fontPath;
    if (QelCommonUtils::GetFontFileName(QStringLiteral("Helvetica.ttc"), fontPath)) {
        nameLabelHierarchy->GetTextProperty()->SetFontFamily(VTK_FONT_FILE);
        nameLabelHierarchy->GetTextProperty()->SetFontFile(fontPath.toUtf8().constData());
    }
    nameLabelHierarchy->Update();
    vtkNew<vtkLabelPlacementMapper> labelMapper;
    labelMapper->SetInputConnection(nameLabelHierarchy->GetOutputPort());
    nameActor = vtkActor2D::New();
    nameActor->SetMapper(labelMapper);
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
    if (!t || !nameLabelPoints)
        return;
    double p[3];
    t->TransformPoint(nameLabelBase, p);
    nameLabelPoints->SetPoint(0, p);
    nameLabelPoints->Modified();
}

void QelActor::UpdateNameActor(bool setColour, bool darkLabel)
{
    if (!ownerObject)
        return;
    if (nameLabelText) {
        nameLabelText->SetValue(0, ownerObject->GetName().toUtf8().constData());
        nameLabelText->Modified();
    }
    if (setColour && nameLabelHierarchy) {
        const double c = darkLabel ? 0.0 : 1.0;
        nameLabelHierarchy->GetTextProperty()->SetColor(c, c, c);
    }
    if (nameActor)
        nameActor->Modified();
}
