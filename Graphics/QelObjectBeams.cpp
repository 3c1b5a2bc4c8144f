// Beams of a steered column loudspeaker: per beam a line at the beam's
// steering angle and two edge lines at the angle minus and plus half the
// spread, pivoted about the column's centre line and placed at reference
// points of the column's model. Angles, spreads and the beam layout are the
// processor's that carries the column's name; the three column sizes place
// their beams at different points.

#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObject.h"

#include "Application/QelConstants.h"
#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelDeviceConfigurationXMLParser.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"

#include <vtkCellArray.h>
#include <vtkLinearTransform.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkMapper.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

namespace {

void LogObjectBeams(QEL_LOG_LEVELS level, const QString &message) { QelLogWriter::GetWriter()->WriteLog(level, message); }

using ModelPoint = double (LoudSpeakerData::*)[3];

// Which model points a beam is drawn at: its centre line and its two edges.
struct BeamPoints {
    ModelPoint centre;
    ModelPoint lower;
    ModelPoint upper;
};

// The reference points of one column size and beam layout.
struct BeamLayout {
    BeamPoints first;
    bool twoBeams;
    BeamPoints second;
};

constexpr BeamPoints kNoBeam{nullptr, nullptr, nullptr};

const BeamLayout kSingle32{{&LoudSpeakerData::lbc001, &LoudSpeakerData::lbp001, &LoudSpeakerData::lbp002}, false,
                           kNoBeam};

// The layouts of the two larger columns; null for a layout a size does not
// offer (the processor window offers no bottom split for 64 drivers).
const BeamLayout *LayoutFor(int columnSize, QEL_BEAM_TYPE beamType)
{
    static const BeamLayout single64{
        {&LoudSpeakerData::lbc002, &LoudSpeakerData::lbp001, &LoudSpeakerData::lbp003}, false, kNoBeam};
    static const BeamLayout topSplit64{{&LoudSpeakerData::lbc001, &LoudSpeakerData::lbp001, &LoudSpeakerData::lbp002},
                                       true,
                                       {&LoudSpeakerData::lbc003, &LoudSpeakerData::lbp002, &LoudSpeakerData::lbp003}};
    static const BeamLayout single96{
        {&LoudSpeakerData::lbc003, &LoudSpeakerData::lbp001, &LoudSpeakerData::lbp004}, false, kNoBeam};
    static const BeamLayout topSplit96{{&LoudSpeakerData::lbc001, &LoudSpeakerData::lbp001, &LoudSpeakerData::lbp002},
                                       true,
                                       {&LoudSpeakerData::lbc004, &LoudSpeakerData::lbp002, &LoudSpeakerData::lbp004}};
    static const BeamLayout bottomSplit96{
        {&LoudSpeakerData::lbc002, &LoudSpeakerData::lbp001, &LoudSpeakerData::lbp003},
        true,
        {&LoudSpeakerData::lbc005, &LoudSpeakerData::lbp003, &LoudSpeakerData::lbp004}};
    switch (beamType) {
    case QEL_BEAM_TYPE_SINGLE:
        return columnSize == 64 ? &single64 : &single96;
    case QEL_BEAM_TYPE_TOP_SPLIT:
        return columnSize == 64 ? &topSplit64 : &topSplit96;
    case QEL_BEAM_TYPE_BOTTOM_SPLIT:
        return columnSize == 64 ? nullptr : &bottomSplit96;
    }
    return nullptr;
}

// Entry n - 1 of a processor's list; a beam the list does not reach reads as 0.
double BeamValue(const std::vector<double> &values, int beam)
{
    const size_t index = static_cast<size_t>(beam - 1);
    return index < values.size() ? values[index] : 0.0;
}


} // namespace

void QelObject::MakeBeamGeometry(bool fresh)
{
    auto line = [fresh](vtkSmartPointer<vtkPolyData> &data, vtkSmartPointer<vtkPoints> &points,
                        vtkSmartPointer<vtkCellArray> &cells) {
        if (!fresh && data && points && cells)
            return;
        cells = vtkSmartPointer<vtkCellArray>::New();
        points = vtkSmartPointer<vtkPoints>::New();
        data = vtkSmartPointer<vtkPolyData>::New();
        data->SetPoints(points);
        data->SetLines(cells);
    };
    line(beam1CenterLinePolyData, beam1CenterLinePoints, beam1CenterLineCells);
    line(beam2CenterLinePolyData, beam2CenterLinePoints, beam2CenterLineCells);
    for (vtkSmartPointer<vtkPolyData> *edge :
         {&beamEdge1PolyData, &beamEdge2PolyData, &beamEdge3PolyData, &beamEdge4PolyData}) {
        if (fresh || !*edge)
            *edge = vtkSmartPointer<vtkPolyData>::New();
    }
}

void QelObject::InitializeBeamObject()
{
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("Begin -> InitializeBeamObject"));
    MakeBeamGeometry(true);
    for (std::vector<vtkActor *> *list : {&beamCenterLine1Actor, &beamCenterLine2Actor, &beamEdge1Actor,
                                          &beamEdge2Actor, &beamEdge3Actor, &beamEdge4Actor})
        list->clear();
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("End <- InitializeBeamObject"));
}

void QelObject::CalculateBeamSpread(QString processorName)
{
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("Begin -> CalculateBeamSpread"));
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    QelDeviceConfigurationSettings *processor = project ? project->GetProcessorByName(processorName) : nullptr;
    QelBeamControlSettings *beams = processor ? processor->getBeamControlSettings() : nullptr;
    if (beams) {
        beamSpreads = beams->getSpread();
        beamSpreadAngles = beams->getAngle();
        const QString type = processor->getDeviceType();
        if (QelDeviceConfigurationXMLParser::IsSameType(type, QelConst::PROCESSOR_KOL_32)) {
            LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("KOL32"));
            UpdateBeamSpreadFor32(beamSpreadAngles, beamSpreads);
        } else if (QelDeviceConfigurationXMLParser::IsSameType(type, QelConst::PROCESSOR_KOL_64)) {
            LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("KOL64"));
            UpdateBeamSpreadFor64(beamSpreadAngles, beamSpreads, beams->getBeamType());
        } else if (QelDeviceConfigurationXMLParser::IsSameType(type, QelConst::PROCESSOR_KOL_96)) {
            LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("KOL96"));
            UpdateBeamSpreadFor96(beamSpreadAngles, beamSpreads, beams->getBeamType());
        }
    }
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("End   <- CalculateBeamSpread"));
}

void QelObject::UpdateBeamSpreadFor32(std::vector<double> angles, std::vector<double> spreads)
{
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("Begin -> UpdateBeamSpreadFor32"));
    if (faceDataList.isEmpty()) {
        LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("faceDataList is NULL"));
        return;
    }
    if (mathModel && mathModel->GetNumberOfSpeakers() > 0) {
        const LoudSpeakerData *data = ElementData(mathModel, 0);
        if (!data)
            return;
        BeamLine line;
        getCenterLineDataForBeam(line.start, line.end, line.centre);
        DrawBeam(1, line, data->*kSingle32.first.centre, data->*kSingle32.first.lower, data->*kSingle32.first.upper,
                 BeamValue(angles, 1), BeamValue(spreads, 1), true);
    } else {
        LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("mathModel is NULL"));
    }
    ShowSecondBeam(false);
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("End   <- UpdateBeamSpreadFor32"));
}

void QelObject::UpdateBeamSpreadFor64(std::vector<double> angles, std::vector<double> spreads, QEL_BEAM_TYPE beamType)
{
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("Begin -> UpdateBeamSpreadFor64"));
    DrawColumnBeams(64, beamType, angles, spreads, QEL_LOG_ERROR);
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("End   <- UpdateBeamSpreadFor64"));
}

void QelObject::UpdateBeamSpreadFor96(std::vector<double> angles, std::vector<double> spreads, QEL_BEAM_TYPE beamType)
{
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("Begin -> UpdateBeamSpreadFor96"));
    DrawColumnBeams(96, beamType, angles, spreads, QEL_LOG_DEBUG);
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("End   <- UpdateBeamSpreadFor96"));
}

void QelObject::DrawColumnBeams(int columnSize, QEL_BEAM_TYPE beamType, const std::vector<double> &angles,
                                const std::vector<double> &spreads, int emptyLevel)
{
    if (faceDataList.isEmpty()) {
        LogObjectBeams(static_cast<QEL_LOG_LEVELS>(emptyLevel), QStringLiteral("faceDataList is NULL"));
        return;
    }
    if (!mathModel || mathModel->GetNumberOfSpeakers() == 0)
        return;
    const LoudSpeakerData *data = ElementData(mathModel, 0);
    const BeamLayout *layout = LayoutFor(columnSize, beamType);
    if (!data || !layout)
        return;
    // Both beams pivot about the same centre line: one ray test serves them.
    BeamLine line;
    getCenterLineDataForBeam(line.start, line.end, line.centre);
    DrawBeam(1, line, data->*layout->first.centre, data->*layout->first.lower, data->*layout->first.upper,
             BeamValue(angles, 1), BeamValue(spreads, 1), false);
    ShowSecondBeam(layout->twoBeams);
    if (layout->twoBeams)
        DrawBeam(2, line, data->*layout->second.centre, data->*layout->second.lower, data->*layout->second.upper,
                 BeamValue(angles, 2), BeamValue(spreads, 2), false);
}

void QelObject::ShowSecondBeam(bool visible)
{
    for (const std::vector<vtkActor *> *list : {&beamCenterLine2Actor, &beamEdge3Actor, &beamEdge4Actor})
        SetListVisibility(*list, visible);
}

void QelObject::DrawBeam(int beam, const BeamLine &beamLine, const double *centrePoint, const double *lowerEdge, const double *upperEdge,
                         double angle, double spread, bool trace)
{
    MakeBeamGeometry(false);
    const bool first = beam == 1;
    vtkPolyData *line = first ? beam1CenterLinePolyData : beam2CenterLinePolyData;
    vtkPoints *points = first ? beam1CenterLinePoints : beam2CenterLinePoints;
    vtkCellArray *cells = first ? beam1CenterLineCells : beam2CenterLineCells;
    const std::vector<vtkActor *> &lineActors = first ? beamCenterLine1Actor : beamCenterLine2Actor;
    const std::vector<vtkActor *> *edgeActors[2] = {first ? &beamEdge1Actor : &beamEdge3Actor,
                                                    first ? &beamEdge2Actor : &beamEdge4Actor};
    vtkPolyData *edgeData[2] = {first ? beamEdge1PolyData : beamEdge3PolyData,
                                first ? beamEdge2PolyData : beamEdge4PolyData};

    const double *start = beamLine.start, *end = beamLine.end, *centre = beamLine.centre;
    points->Reset();
    cells->Reset();
    points->InsertPoint(0, start);
    points->InsertPoint(1, end);
    const vtkIdType ids[2] = {0, 1};
    cells->InsertNextCell(2, ids);
    line->Modified();

    // One transform per line; every view's actor of that line shares it.
    auto place = [this, centre](const std::vector<vtkActor *> &actors, const double *point, double degrees) {
        double p[3] = {point[0], point[1], point[2]};
        double c[3] = {centre[0], centre[1], centre[2]};
        vtkSmartPointer<vtkTransform> t;
        t.TakeReference(CalculateBeamLineTransformation(p, degrees, c));
        for (vtkActor *a : actors) {
            if (QelActor *actor = QelActor::SafeDownCast(a)) {
                actor->SetUserTransform(t);
                actor->Modified();
            }
        }
    };
    place(lineActors, centrePoint, angle);
    if (trace)
        LogObjectBeams(QEL_LOG_GENERAL, QStringLiteral("beamCenterLine Transformation updated"));

    const double *edgePoints[2] = {lowerEdge, upperEdge};
    const double edgeAngles[2] = {angle - spread / 2.0, angle + spread / 2.0};
    for (int e = 0; e < 2; ++e) {
        if (trace)
            LogObjectBeams(QEL_LOG_GENERAL, QStringLiteral("Edges number") + QString::number(e));
        if (lineActors.empty())
            continue;
        if (trace)
            LogObjectBeams(QEL_LOG_GENERAL, QStringLiteral("beamCenterLine1Actor Not NULL"));
        // The edges draw what the beam's centre line shows, turned their own way.
        vtkMapper *shownBy = lineActors.front() ? lineActors.front()->GetMapper() : nullptr;
        vtkDataObject *shown = shownBy ? shownBy->GetInputDataObject(0, 0) : nullptr;
        edgeData[e]->DeepCopy(shown ? shown : line);
        for (vtkActor *a : *edgeActors[e]) {
            if (QelActor *actor = QelActor::SafeDownCast(a)) {
                if (vtkMapper *mapper = actor->GetMapper())
                    mapper->Modified();
            }
        }
        place(*edgeActors[e], edgePoints[e], edgeAngles[e]);
        if (trace)
            LogObjectBeams(QEL_LOG_GENERAL, e == 0 ? QStringLiteral("Edge 1 Transformation updated")
                                        : QStringLiteral("Edge 2 Transformation updated"));
    }
}

vtkTransform *QelObject::CalculateBeamLineTransformation(double *point, double angle, double *centre)
{
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("Begin -> CalculateBeamLineTransformation"));
    vtkTransform *t = vtkTransform::New();
    t->PreMultiply();
    // The object's placement as it is now: later moves reach the beams
    // through UpdateBeamSpreadTransformation or a new CalculateBeamSpread.
    if (transform)
        t->Concatenate(transform->GetMatrix());
    t->Translate(0.001 * point[0], 0.001 * point[1], 0.001 * point[2]);
    t->Translate(-centre[0], -centre[1], -centre[2]);
    t->RotateY(angle);
    t->Translate(centre[0], centre[1], centre[2]);
    t->Update();
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("End   <- CalculateBeamLineTransformation"));
    return t;
}

void QelObject::UpdateBeamSpreadTransformation()
{
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("Begin -> UpdateBeamSpreadTransformation"));
    for (const std::vector<vtkActor *> *list : {&beamCenterLine1Actor, &beamCenterLine2Actor, &beamEdge1Actor,
                                                &beamEdge2Actor, &beamEdge3Actor, &beamEdge4Actor}) {
        for (vtkActor *a : *list) {
            QelActor *actor = QelActor::SafeDownCast(a);
            if (!actor)
                continue;
            // A new transform per actor: the views' actors of one line share
            // theirs, which must not take the object's transform once per view.
            vtkNew<vtkTransform> t;
            t->PreMultiply();
            if (vtkLinearTransform *user = actor->GetUserTransform())
                t->Concatenate(user->GetMatrix());
            if (transform)
                t->Concatenate(transform->GetMatrix());
            actor->SetUserTransform(t);
            actor->Modified();
        }
    }
    LogObjectBeams(QEL_LOG_DEBUG, QStringLiteral("End   <- UpdateBeamSpreadTransformation"));
}
