// The gradient walk: a flown column of one subwoofer model under its flying
// grid, generated from the model, the quantity and the facing pattern rather
// than read from the elements. Every subwoofer that faces the other way than
// the one above it is given a half turn about a vertical axis through its mesh
// centre, so the turns themselves make the pattern. Which grid, which points
// and which turn a model takes come from the gradient rows of the product
// definition's role table; a model without rows of its own hangs from the
// grid and turns like the last of those models and is hinged and joined by
// the role's fallback.
#include "Systems/QelCabinetChain.h"
#include "Systems/QelCabinetChainWalk.h"

#include "Application/QelLogWriter.h"
#include "Rigging/QelRigConstraints.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelPhyFileParser.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <vtkNew.h>
#include <vtkTransform.h>

namespace {

const QString kGeometryRole = QStringLiteral("gradientGeometry");
const Point kOrigin{{0.0, 0.0, 0.0}};

// The model at a position (1 to 4) of the gradient geometry rows.
QString ModelAtPosition(const QelProductDefinition &def, int position)
{
    for (const QelProductRoleRow &row : def.roles) {
        if (row.role == kGeometryRole && row.values.value(QStringLiteral("position")).toInt() == position)
            return row.model;
    }
    return QString();
}

// Per-model rules of one subwoofer model.
struct GradientRules
{
    QString grid;        // its flying grid's model
    QString gridPoint;   // physical-data key of the grid point the first subwoofer hangs from
    QString hinge;       // physical-data keys of the hinge points
    QString firstHinge;  // of the first subwoofer
    QString joint;       // of the joint to the next one; "rigging" by the rigging constraints
    QString turnRow;     // the model whose turn row applies
};

GradientRules RulesOf(const QString &model)
{
    const QelProductDefinition &def = QelProductDefinition::BuiltIn();
    const QString last = ModelAtPosition(def, 4);
    const bool own = def.RoleRow(kGeometryRole, model) != nullptr;
    GradientRules r;
    const QString gridRow = own ? model : last;
    r.grid = def.GradientFrame(gridRow);
    r.gridPoint = def.RoleValue(kGeometryRole, gridRow, QStringLiteral("gridPoint")).toString();
    r.hinge = def.RoleValue(kGeometryRole, model, QStringLiteral("hinge")).toString();
    r.firstHinge = def.RoleValue(kGeometryRole, model, QStringLiteral("firstHinge")).toString();
    if (r.firstHinge.isEmpty())
        r.firstHinge = r.hinge;
    r.joint = def.RoleValue(kGeometryRole, model, QStringLiteral("joint")).toString();
    r.turnRow = def.RoleRow(QStringLiteral("gradientTurnRow"), model) ? model : last;
    return r;
}

// A named point of the data; the origin when the data lacks it.
Point Named(const LoudSpeakerData *d, const QString &key)
{
    const double *p = QelPhyFileParser::Point(d, key);
    return p ? PointOf(p) : kOrigin;
}

} // namespace

QelCabinetChainResult QelCabinetChain::BuildGradient(int quantity, bool rearCenterLine) const
{
    Walk walk(*this);
    if (elements.size() < 2) {
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR, QStringLiteral("Cabinet chain: a gradient array of %1 elements names no subwoofer model")
                               .arg(elements.size()));
        return walk.Finish();
    }
    QelSpeakerSystemMathModel *model = walk.result.model.get();
    const double f = Walk::UnitFactor();
    const QString subwoofer = walk.ModelOf(1);
    const bool frontCenterLine = walk.At(1) && walk.At(1)->getIsCenterLine();
    const GradientRules rules = RulesOf(subwoofer);

    // The grid, at position 0.
    const Walk::Element grid = Walk::LookModel(rules.grid);
    Point x = kOrigin;
    if (!grid.data) {
        model->AddSpeaker(new QelSpeakerMathModel());
    } else if (!grid.constraints) {
        walk.AddEntryForMissingConstraints(grid, "grid");
    } else if (!grid.constraints->isGridModel()) {
        // Not hung as a grid, but still one entry per position.
        auto *entry = new QelSpeakerMathModel();
        entry->modelName = grid.data->name;
        model->AddSpeaker(entry);
    } else {
        x = Named(grid.data, rules.gridPoint);
        walk.AddFrameEntry(grid, x.data());
    }
    walk.t->Scale(f, f, f);
    walk.AddMesh(grid);
    walk.AddRecord(grid, 0, grid.data ? Point{{-grid.data->depth, 0.0, 0.0}} : kOrigin, false);
    walk.Attach(x);

    // The subwoofers, at positions 1 to quantity.
    const Walk::Element sub = Walk::LookModel(subwoofer);
    const double *bounds = sub.geometry && sub.geometry->polyData ? sub.geometry->bounds : nullptr;
    const bool ordinary = sub.data && sub.constraints && !sub.constraints->isGridModel();
    for (int k = 1; k <= quantity; ++k) {
        const Point tableHinge = Named(sub.data, k == 1 ? rules.firstHinge : rules.hinge);
        Point h = kOrigin, rear = kOrigin;
        if (sub.data && sub.constraints && sub.constraints->isGridModel()) {
            h = PointOf(sub.data->grpTAp2);
        } else if (ordinary) {
            h = tableHinge;
            rear = Midpoint(sub.data->lrpRct, sub.data->lrpRcb);
        }
        vtkNew<vtkTransform> link;
        link->PreMultiply();
        if (QelSpeakerSystemMathModel::GradientTurnsBefore(k, quantity))
            QelSpeakerSystemMathModel::AppendGradientHalfTurn(link, rules.turnRow, bounds);
        link->Translate(-h[0], -h[1], -h[2]);
        link->Update();
        walk.t->Concatenate(link->GetMatrix());
        walk.AddRecord(sub, k, rear, QelSpeakerSystemMathModel::GradientFacesRear(k, quantity) ? rearCenterLine : frontCenterLine);
        walk.AddMesh(sub);

        auto *entry = new QelSpeakerMathModel();
        if (!sub.data) {
            x = kOrigin;
        } else {
            entry->modelName = sub.data->name;
            entry->SetFol(kOrigin.data());
            entry->SetRol(rear.data());
            SetBoth(entry, tableHinge.data());
            entry->SetSplayAngle(0.0);
            if (ordinary) {
                if (rules.joint == QLatin1String("rigging"))
                    x = PointOf(sub.constraints->getIsRearBottomRigPoint() ? sub.data->lrpRcb : sub.data->lrpFcb);
                else
                    x = Named(sub.data, rules.joint);
                entry->SetRefPoint(x.data());
            }
        }
        model->AddSpeaker(entry);
        walk.Attach(x);
    }
    return walk.Finish();
}
