// The ground-stack walk: element 0 at the bottom, lifted by its base offset,
// each further element set with its foot point on the top point of the one
// below. A rear-hang flag passes from an element to the next when the next
// cabinet stands on the rear of the one below it.
#include "Systems/QelCabinetChain.h"
#include "Systems/QelCabinetChainWalk.h"

#include "Rigging/QelRigConstraints.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"

#include <vtkNew.h>
#include <vtkTransform.h>

namespace {

// Foot point of a cabinet (not a frame) set on the element below.
Point FootPoint(QelSpeakerMathModel *e, const QString &cur, int i, const LoudSpeakerData *d,
                const QelRigConstraints *c, bool rearHang, float s, float &r, float &m)
{
    // The branches go from most to least binding: a pending rear hang overrides both constraint
    // flags. Within a branch a later model test overwrites the point chosen before it, so the
    // order of the tests is part of the rule. r and m arrive as s and -s and stay so unless a
    // model group below swaps them.
    const QelChainModelGroups &g = QelChainModelGroups::Get();
    Point p{{0.0, 0.0, 0.0}};
    if (rearHang) {
        p = PointOf(d->lrpFcb);
        e->SetRefPoint(d->lrpFcb);
        if (g.In(g.cabinet[2], cur)) {
            p = PointOf(d->lrpDdfRp1);
            SetBoth(e, d->lrpDdfRp1);
        }
    } else if (c->getDiffRotPoint()) {
        // Both rotation points go to the entry, but the cabinet is placed on only one: -8 degrees
        // picks lrpDdfRp2, while -6 itself still picks lrpDdfRp1.
        p = PointOf(s < -6.0f ? d->lrpDdfRp2 : d->lrpDdfRp1);
        e->SetRotPoint1(d->lrpDdfRp1);
        e->SetRotPoint2(d->lrpDdfRp2);
    } else if (c->getIsRearBottomRigPoint()) {
        p = PointOf(d->lrpRcb);
        e->SetRefPoint(d->lrpRcb);
        if (g.In(g.cabinet[7], cur)) {
            p = PointOf(d->lrpFcb);
            e->SetRefPoint(d->lrpFcb);
            // Turn and stored splay trade signs for this group: s = -4 gives r = 4 and m = -4
            // instead of r = -4 and m = 4. Change both together, since r places the cabinet and m
            // goes to its entry.
            r = -s;
            m = s;
        }
    } else {
        p = PointOf(d->lrpFcb);
        e->SetRefPoint(d->lrpFcb);
        // Applies only to the cabinet directly on the bottom element, and only at exactly -8; -7.9
        // keeps the front point.
        if (i == 1 && g.In(g.cabinet[4], cur) && s == -8.0f) {
            p = PointOf(d->lrpRcb);
            e->SetRefPoint(d->lrpRcb);
        }
        if (g.In(g.cabinet[2], cur) || g.In(g.cabinet[8], cur)) {
            p = PointOf(d->lrpDdfRp1);
            SetBoth(e, d->lrpDdfRp1);
        }
        if (g.In(g.stackSubwoofer, cur)) {
            p = PointOf(d->lrpDdfRp3);
            SetBoth(e, d->lrpDdfRp3);
            // Nested on purpose: a model listed only in stackSubwooferRear and not in
            // stackSubwoofer never gets here, so it keeps the unswapped angles.
            if (g.In(g.stackSubwooferRear, cur)) {
                p = PointOf(d->lrpDdfRp1);
                SetBoth(e, d->lrpDdfRp1);
                r = -s;
                m = s;
            }
        }
    }
    return p;
}

// Top point of a cabinet (not a frame) for the element set on it; sets the
// rear-hang flag for the next element.
Point TopPoint(const QelCabinetChain::Walk &walk, QelSpeakerMathModel *e, int i, const LoudSpeakerData *d,
               const QelRigConstraints *c, bool &rearHang)
{
    // The choice depends on the element above as much as on this one: its rig-point flag picks the
    // branch, its model and splay refine it. As in FootPoint, the last matching test wins.
    const QelChainModelGroups &g = QelChainModelGroups::Get();
    const QString cur = walk.ModelOf(i);
    Point a = PointOf(c->getIsRearBottomRigPoint() ? d->lrpRct : d->lrpFct);
    // The last element, and one below a frame or below an element without constraints, keeps this
    // default; its entry and the rear-hang flag are left untouched.
    if (i + 1 >= walk.Count())
        return a;
    const QelRigConstraints *next = walk.ConstraintsOf(i + 1);
    if (!next || next->isGridModel())
        return a;
    const QString nextModel = walk.ModelOf(i + 1);
    if (!next->getIsRearBottomRigPoint()) {
        a = PointOf(d->lrpFct);
        if (g.In(g.cabinet[2], cur) || g.In(g.cabinet[1], cur))
            e->SetRefPoint(d->lrpFct);
        if (g.In(g.k6.value("a"), cur) && g.In(g.cabinet[2], nextModel)) {
            SetBoth(e, d->lrpRcb);
            e->SetRefPoint(d->lrpFct);
        }
        if (g.In(g.cabinet[8], cur))
            e->SetRefPoint(d->lrpFct);
        if (g.In(g.stackSubwoofer, cur)) {
            a = PointOf(d->lrpRct);
            e->SetRefPoint(d->lrpRct);
            // A stack subwoofer offers its rear top point, except under a cabinet[8] model or when
            // it is itself in stackSubwooferRear; then the front top point is restored.
            if (g.In(g.cabinet[8], nextModel) || g.In(g.stackSubwooferRear, cur)) {
                a = PointOf(d->lrpFct);
                e->SetRefPoint(d->lrpFct);
            }
        }
        if (g.In(g.cabinet[4], nextModel)) {
            // The limit belongs to the upper cabinet's splay: -10 still uses lrpFcRp1, -12 uses
            // lrpFcRp2. This test comes last, so it also replaces the point picked for a stack
            // subwoofer.
            a = PointOf(walk.SplayOf(i + 1) >= -10.0f ? d->lrpFcRp1 : d->lrpFcRp2);
            e->SetRotPoint1(d->lrpFcRp1);
            e->SetRotPoint2(d->lrpFcRp2);
        }
    } else {
        a = PointOf(d->lrpRcRp1);
        SetBoth(e, d->lrpRcRp1);
        if (g.In(g.cabinet[4], nextModel) || g.In(g.k7a, cur)) {
            a = PointOf(d->lrpFcRp1);
            SetBoth(e, d->lrpFcRp1);
        }
        // Tested after the cabinet[4] and k7a rule so that k7b wins when both match.
        if (g.In(g.k7b, cur)) {
            a = K7bRotationPoint(d);
            SetBoth(e, a.data());
        }
        // Read by FootPoint on the next pass of the stack loop, where it moves the foot of the
        // next cabinet to the front bottom point or, for cabinet[2], to lrpDdfRp1.
        rearHang = g.In(g.cabinet[4], nextModel) || g.In(g.cabinet[2], nextModel);
    }
    return a;
}

} // namespace

// Two locals link one element to the next: a, the point in the current element's own coordinates
// where the next one sits, and rearHang. The placement itself accumulates in walk.t, so the
// elements must be visited strictly from bottom to top.
QelCabinetChainResult QelCabinetChain::BuildGroundStack() const
{
    Walk walk(*this);
    const int count = elements.size();
    if (count == 0)
        return walk.Finish();
    const QelChainModelGroups &g = QelChainModelGroups::Get();
    QelSpeakerSystemMathModel *model = walk.result.model.get();

    // Bottom element.
    const Walk::Element bottom = walk.Look(0, true);
    const LoudSpeakerData *d0 = bottom.data;
    Point a{{0.0, 0.0, 0.0}};
    bool rearHang = false;
    if (!d0) {
        model->AddSpeaker(new QelSpeakerMathModel());
    } else if (!bottom.constraints) {
        walk.AddEntryForMissingConstraints(bottom, "bottom");
    } else if (bottom.constraints->isGridModel()) {
        a = PointOf(d0->grpTAp1);
        // The second top point is taken only when the first cabinet is a cabinet[4] model at
        // exactly -8 degrees. It must be settled before AddFrameEntry, which is given the final
        // point.
        if (g.In(g.loweredBaseTopSwitch, d0->name) && count >= 2 && g.In(g.cabinet[4], walk.ModelOf(1)) &&
            walk.SplayOf(1) == -8.0f)
            a = PointOf(d0->grpTAp2);
        walk.AddFrameEntry(bottom, a.data());
    } else {
        auto *entry = new QelSpeakerMathModel();
        entry->isGridElement = false;
        if (!bottom.constraints->getIsRearBottomRigPoint()) {
            a = PointOf(d0->lrpFct);
            entry->SetRefPoint(a.data());
            if (g.In(g.stackSubwooferPlain, d0->name)) {
                a = PointOf(d0->lrpRct);
                entry->SetRefPoint(a.data());
                if (count >= 2 && g.In(g.cabinet[8], walk.ModelOf(1))) {
                    a = PointOf(d0->lrpFct);
                    entry->SetRefPoint(a.data());
                }
            }
        } else if (count >= 2) {
            // With a single element this branch is skipped and a stays at the origin, as nothing
            // follows to be set on it.
            const QelRigConstraints *next = walk.ConstraintsOf(1);
            const QString nextModel = walk.ModelOf(1);
            if (next && !next->isGridModel()) {
                if (next->getIsRearBottomRigPoint()) {
                    a = PointOf(d0->lrpRcRp1);
                    entry->SetRotPoint1(d0->lrpRcRp1);
                    entry->SetRotPoint2(d0->lrpRcRp2);
                } else {
                    a = PointOf(d0->lrpFct);
                    if (g.In(g.cabinet[2], nextModel) || g.In(g.cabinet[1], nextModel))
                        entry->SetRefPoint(a.data());
                    // Consumed by the first FootPoint call, for element 1.
                    rearHang = g.In(g.cabinet[4], nextModel) || g.In(g.cabinet[2], nextModel);
                    if (g.In(g.cabinet[4], nextModel)) {
                        a = PointOf(d0->lrpFcRp1);
                        entry->SetRotPoint1(d0->lrpFcRp1);
                        entry->SetRotPoint2(d0->lrpFcRp2);
                    }
                }
            }
        }
        entry->modelName = d0->name;
        entry->SetSplayAngle(0.0);
        model->AddSpeaker(entry);
    }

    // Base offset: the stack stands on the bottom model's front centre bottom
    // point, a lowered frame on half its front height below its origin.
    walk.t->Identity();
    // Applied before the scaling below, hence the explicit 0.001. A lowered base with a front
    // height of 500 gets v[2] = -250 and is raised by 0.25.
    if (isLoudspeaker && d0 && anchor) {
        double v[3];
        d0->GetAnchorPoint(5, v);
        if (g.In(g.loweredBase, d0->name))
            v[2] = -0.5 * d0->frontHeight;
        vtkNew<vtkTransform> base;
        base->Translate(-0.001 * v[0], -0.001 * v[1], -0.001 * v[2]);
        walk.t->Concatenate(base->GetMatrix());
    }
    const double f = Walk::UnitFactor();
    walk.t->RotateY(bottom.splay);
    walk.t->Update();
    walk.t->Scale(f, f, f);
    // Mesh and record are added before Attach, so that the bottom element is placed by its own
    // transform and not by the point meant for the next one.
    walk.AddMesh(bottom);
    walk.AddRecord(bottom, 0, d0 ? Point{{-d0->depth, 0.0, 0.0}} : Point{{0.0, 0.0, 0.0}});
    walk.Attach(a);

    // The stack.
    for (int i = 1; i < count; ++i) {
        const Walk::Element e = walk.Look(i, false);
        const LoudSpeakerData *d = e.data;
        const QelRigConstraints *c = e.constraints;
        auto *entry = new QelSpeakerMathModel();
        // r is the turn handed to Place, m the splay stored in the entry; they start with opposite
        // signs, and FootPoint may swap them.
        float r = e.splay, m = -e.splay;
        Point p{{0.0, 0.0, 0.0}};
        Point rearOfLine{{0.0, 0.0, 0.0}};
        if (d && c) {
            if (c->isGridModel()) {
                p = PointOf(d->grpBAp1);
            } else {
                rearOfLine = Midpoint(d->lrpRct, d->lrpRcb);
                p = FootPoint(entry, e.model, i, d, c, rearHang, e.splay, r, m);
                // Cleared once used, so that a rear hang affects one cabinet only; TopPoint may
                // set it again further down for the next one.
                rearHang = false;
            }
        }
        walk.Place(i, r, p);
        walk.AddRecord(e, i, rearOfLine);
        walk.AddMesh(e);

        if (!d) {
            // The unused entry is dropped for a default one, which keeps one entry per element, so
            // entry positions still match element indices.
            delete entry;
            a = Point{{0.0, 0.0, 0.0}};
            model->AddSpeaker(new QelSpeakerMathModel());
        } else {
            entry->modelName = d->name;
            entry->isGridElement = false;
            const double origin[3] = {0.0, 0.0, 0.0};
            entry->SetFol(origin);
            entry->SetRol(rearOfLine.data());
            entry->SetSplayAngle(m);
            // The entry is still written to after this call, here and in TopPoint, so the model
            // has to hold this same object and not a copy.
            model->AddSpeaker(entry);
            if (c) {
                if (c->isGridModel()) {
                    a = PointOf(d->grpTAp1);
                    entry->SetRefPoint(a.data());
                } else {
                    a = TopPoint(walk, entry, i, d, c, rearHang);
                }
            }
        }
        walk.Attach(a);
    }
    return walk.Finish();
}
