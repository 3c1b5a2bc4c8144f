// The steered beams of a column array (KOL family) in the model views: the
// "BeamLine" actors of both beams and which of them a switch shows. The
// second beam's axis shows only while the column's processor runs two beams.
#include "Systems/QelSystemObject.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <vtkDataSetMapper.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>

namespace {
vtkSmartPointer<QelActor> BeamActor(vtkPolyData *data, bool axis, bool visible)
{
    auto actor = vtkSmartPointer<QelActor>::Take(QelActor::New());
    vtkNew<vtkDataSetMapper> mapper;
    mapper->SetInputData(data);
    actor->SetMapper(mapper);
    actor->SetName(QStringLiteral("BeamLine"));
    actor->SetPickable(0);
    actor->SetIsHightlightable(false);
    // Axes are grey; VTK 9 draws no line stipple, so they stay solid.
    if (axis)
        actor->GetProperty()->SetColor(0.8, 0.8, 0.8);
    actor->SetVisibility(visible);
    return actor;
}
} // namespace

void QelSystemObject::BuildBeamActors(const std::function<void(QelActor *, std::vector<vtkActor *> &)> &distribute)
{
    if (!isKOL)
        return;
    // The beam geometry may not be placed yet: the actors get its empty
    // data, which the beam placement fills in place.
    MakeBeamGeometry(false);
    struct Beam {
        vtkPolyData *data;
        std::vector<vtkActor *> *list;
        bool axis;
        bool visible;
    };
    const Beam beams[6] = {{beam1CenterLinePolyData, &beamCenterLine1Actor, true, true},
                           {beamEdge1PolyData, &beamEdge1Actor, false, true},
                           {beamEdge2PolyData, &beamEdge2Actor, false, true},
                           {beam2CenterLinePolyData, &beamCenterLine2Actor, true, false},
                           {beamEdge3PolyData, &beamEdge3Actor, false, false},
                           {beamEdge4PolyData, &beamEdge4Actor, false, false}};
    for (const Beam &beam : beams)
        distribute(BeamActor(beam.data, beam.axis, beam.visible), *beam.list);
}

bool QelSystemObject::HasSecondBeam() const
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project)
        return false;
    QelDeviceConfigurationSettings *processor = project->GetProcessorByName(GetName());
    QelBeamControlSettings *beams = processor ? processor->getBeamControlSettings() : nullptr;
    return beams && beams->getBeamType() != QEL_BEAM_TYPE_SINGLE;
}

void QelSystemObject::SetBeamAxesVisibility(bool visible)
{
    SetListVisibility(beamCenterLine1Actor, visible);
    if (HasSecondBeam())
        SetListVisibility(beamCenterLine2Actor, visible);
}

void QelSystemObject::ToggleBeamLines(const bool &visible)
{
    if (!isLoudspeaker || !isKOL)
        return;
    for (auto *list : {&beamEdge1Actor, &beamEdge2Actor, &beamEdge3Actor, &beamEdge4Actor})
        SetListVisibility(*list, visible);
    ShowCenterLine(showCenterLine);
}
