// The fanned walks. Point source: the reference cabinet first, then the cabinets after
// it on one chain, then those before it on a second chain that starts again
// at the reference. Neighbours are hinged on their top corners (front or rear
// by the sign of the splay), frames on their attachment points. Records and
// cabinet entries come in walk order; the accessory points end in element order.
// N-point source: the same course over cabinets joined by half-splay plates,
// hinged on rear rotation points and plate rigging points, maybe under a top
// frame; each plate is visited twice, once per half of its angle.
#include "Systems/QelCabinetChain.h"
#include "Systems/QelCabinetChainWalk.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Rigging/QelRigConstraints.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"

#include <vtkNew.h>
#include <vtkTransform.h>

namespace {

const Point kOriginCabinetChainPointSource{{0.0, 0.0, 0.0}};

bool IsGrid(const QelCabinetChain::Walk::Element &e)
{
    return e.data && e.constraints && e.constraints->isGridModel();
}

bool IsOrdinary(const QelCabinetChain::Walk::Element &e)
{
    return e.data && e.constraints && !e.constraints->isGridModel();
}

// Rear-of-line point of an ordinary cabinet: behind its rear face, halfway
// up the rear centre line.
Point RearOfLine(const LoudSpeakerData *d)
{
    const Point mid = Midpoint(d->lrpRct, d->lrpRcb);
    return Point{{-d->depth, mid[1], mid[2]}};
}

void SetCorners(QelSpeakerMathModel *entry, const LoudSpeakerData *d)
{
    entry->SetFrontLeftTop(d->lapFlt);
    entry->SetFrontRightTop(d->lapFrt);
    entry->SetRearLeftTop(d->lapRlt);
    entry->SetRearRightTop(d->lapRrt);
}

// The cabinet entry of one element (one visit of a plate) of a fan; a default
// entry without physical data.
QelSpeakerMathModel *FannedEntry(const QelCabinetChain::Walk::Element &e, const Point &rear, const double *rot1,
                                 const double *rot2, double splay)
{
    auto *entry = new QelSpeakerMathModel();
    if (!e.data)
        return entry;
    entry->modelName = e.data->name;
    entry->SetFol(kOriginCabinetChainPointSource.data());
    entry->SetRol(rear.data());
    entry->SetRotPoint1(rot1);
    entry->SetRotPoint2(rot2);
    entry->SetSplayAngle(splay);
    SetCorners(entry, e.data);
    entry->isGridElement = IsGrid(e);
    return entry;
}

// The entry of an ordinary reference cabinet on its reference point; the
// system told which entry is the reference.
void ReferenceEntry(QelCabinetChain::Walk &walk, const LoudSpeakerData *d, const double *refPoint, double splay, int r)
{
    auto *entry = new QelSpeakerMathModel();
    entry->modelName = d->name;
    entry->SetRefPoint(refPoint);
    SetCorners(entry, d);
    entry->SetSplayAngle(splay);
    entry->isGridElement = false;
    QelSpeakerSystemMathModel *model = walk.result.model.get();
    model->AddSpeaker(entry);
    model->SetPointSourceSpeakerIndex(r);
}

} // namespace

void QelCabinetChain::Walk::Hinge(vtkTransform *chainTransform, float angle, const Point &hinge)
{
    vtkNew<vtkTransform> link;
    link->PreMultiply();
    link->RotateZ(angle);
    link->Translate(-hinge[0], -hinge[1], -hinge[2]);
    link->Update();
    chainTransform->Concatenate(link->GetMatrix());
}

void QelCabinetChain::Walk::ReorderAccessoryPoints()
{
    // A fanned walk makes one record per element, its accessory point beside
    // it, in walk order; the record's element index puts the point back.
    QList<QVector3D> ordered;
    ordered.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        ordered.append(QVector3D());
    for (int k = 0; k < result.records.size() && k < result.accessoryPoints.size(); ++k) {
        const int i = result.records.at(k)->elementIndex;
        if (i >= 0 && i < ordered.size())
            ordered[i] = result.accessoryPoints.at(k);
    }
    result.accessoryPoints = ordered;
}

bool QelCabinetChain::MidwayReference() const
{
    return anchor && (anchor->getAnchorPoint() == 15 || anchor->getAnchorPoint() == 16);
}

QelCabinetChainResult QelCabinetChain::BuildPointSource(int r) const
{
    Walk walk(*this);
    const int n = elements.size();
    if (n == 0 || r < 0 || r >= n) {
        if (n > 0)
            QelLogWriter::GetWriter()->WriteLog(
                QEL_LOG_ERROR, QStringLiteral("Cabinet chain: reference %1 outside the %2 cabinets").arg(r).arg(n));
        return walk.Finish();
    }
    QelSpeakerSystemMathModel *model = walk.result.model.get();
    const double f = Walk::UnitFactor();
    const bool midway = MidwayReference();

    // The reference cabinet.
    const Walk::Element ref = walk.Look(r, false);
    const float sr = ref.splay;
    Point x{{0.0, 0.0, 0.0}};
    if (!ref.data) {
        model->AddSpeaker(new QelSpeakerMathModel());
    } else if (!ref.constraints) {
        walk.AddEntryForMissingConstraints(ref, "reference");
    } else if (ref.constraints->isGridModel()) {
        x = PointOf(ref.data->grpTAp1);
        walk.AddFrameEntry(ref, x.data());
    } else {
        const LoudSpeakerData *d = ref.data;
        x = PointOf(r == n - 1 || walk.SplayOf(r + 1) <= 0.0f ? d->lapRrt : d->lapFrt);
        ReferenceEntry(walk, d, x.data(), -sr, r);
    }
    walk.t->RotateZ(sr);
    walk.t->Scale(f, f, f);
    walk.AddMesh(ref);
    walk.AddRecord(ref, r, ref.data ? Point{{-ref.data->depth, 0.0, 0.0}} : Point{{SINGLE_REAR_OF_LINE_MM, 0.0, 0.0}});
    walk.Attach(x);
    if (midway) {
        // The reference lies between this cabinet and the next: its own turn
        // is undone, so the next cabinet ends with its absolute splay.
        walk.t->RotateZ(-sr);
    }

    // Down the list.
    for (int i = r + 1; i < n; ++i) {
        const Walk::Element e = walk.Look(i, false);
        const float s = e.splay;
        Point h = kOriginCabinetChainPointSource, rear = kOriginCabinetChainPointSource;
        if (IsGrid(e)) {
            h = PointOf(e.data->grpBAp1);
        } else if (IsOrdinary(e)) {
            h = PointOf(s > 0.0f ? e.data->lapFlt : e.data->lapRlt);
            rear = RearOfLine(e.data);
        }
        Walk::Hinge(walk.t, s, h);
        walk.AddRecord(e, i, rear);
        walk.AddMesh(e);
        const double *turn = e.data ? e.data->lapRlt : kOriginCabinetChainPointSource.data();
        QelSpeakerMathModel *entry = FannedEntry(e, rear, turn, turn, midway && i == r + 1 ? -s + sr : -s);
        if (e.data) {
            const LoudSpeakerData *d = e.data;
            if (IsGrid(e))
                x = PointOf(d->grpTAp1);
            else if (IsOrdinary(e))
                x = PointOf(i == n - 1 || walk.SplayOf(i + 1) <= 0.0f ? d->lapRrt : d->lapFrt);
            if (e.constraints)
                entry->SetRefPoint(x.data());
        } else {
            x = kOriginCabinetChainPointSource;
        }
        model->AddSpeaker(entry);
        walk.Attach(x);
    }

    // Up the list, on a chain that starts again at the reference.
    if (r > 0) {
        Point y = kOriginCabinetChainPointSource;
        if (IsGrid(ref))
            y = PointOf(ref.data->grpTAp1);
        else if (IsOrdinary(ref))
            y = PointOf(walk.SplayOf(r - 1) < 0.0f ? ref.data->lapFlt : ref.data->lapRlt);
        walk.t->Identity();
        walk.t->RotateZ(midway ? sr : -sr);
        walk.t->Scale(f, f, f);
        walk.Attach(y);
        for (int j = r - 1; j >= 0; --j) {
            const Walk::Element e = walk.Look(j, false);
            const float s = e.splay;
            Point h = kOriginCabinetChainPointSource, rear = kOriginCabinetChainPointSource;
            if (IsGrid(e)) {
                h = PointOf(e.data->grpBAp1);
            } else if (IsOrdinary(e)) {
                h = PointOf(s < 0.0f ? e.data->lapFrt : e.data->lapRrt);
                rear = RearOfLine(e.data);
            }
            Walk::Hinge(walk.t, s, h);
            walk.AddRecord(e, j, rear);
            walk.AddMesh(e);
            const double *turn = e.data ? e.data->lapRrt : kOriginCabinetChainPointSource.data();
            QelSpeakerMathModel *entry = FannedEntry(e, rear, turn, turn, s);
            if (e.data) {
                const LoudSpeakerData *d = e.data;
                if (IsGrid(e))
                    y = PointOf(d->grpTAp1);
                else if (IsOrdinary(e))
                    y = PointOf(j == 0 || walk.SplayOf(j - 1) >= 0.0f ? d->lapRlt : d->lapFlt);
                if (e.constraints)
                    entry->SetRefPoint(y.data());
            } else {
                y = kOriginCabinetChainPointSource;
            }
            model->AddSpeaker(entry);
            walk.Attach(y);
        }
    }
    walk.ReorderAccessoryPoints();
    return walk.Finish();
}

// ---------------------------------------------------------------- N-point source

namespace {

bool IsPlate(const QelCabinetChain::Walk &walk, int i)
{
    return QelChainModelGroups::Get().halfSplayPlate.contains(walk.ModelOf(i));
}

Point Flipped(const double *p)
{
    return Point{{p[0], p[1], -p[2]}};
}

} // namespace

QelCabinetChainResult QelCabinetChain::BuildNPointSource(int r) const
{
    Walk walk(*this);
    const int n = elements.size();
    // The reference index counts cabinets (the top frame as 0): with a top
    // frame the element at 2r is a plate, a grid model.
    int e = 0;
    if (r > 0) {
        const QelRigConstraints *c = walk.ConstraintsOf(2 * r);
        e = 2 * r - (c && c->isGridModel() ? 1 : 0);
    }
    if (n == 0 || r < 0 || e >= n) {
        if (n > 0)
            QelLogWriter::GetWriter()->WriteLog(
                QEL_LOG_ERROR, QStringLiteral("Cabinet chain: reference %1 outside the %2 elements").arg(r).arg(n));
        return walk.Finish();
    }
    QelSpeakerSystemMathModel *model = walk.result.model.get();
    const double f = Walk::UnitFactor();

    // The reference element.
    const Walk::Element ref = walk.Look(e, false);
    Point x = kOriginCabinetChainPointSource;
    bool frame = false;
    if (!ref.data) {
        model->AddSpeaker(new QelSpeakerMathModel());
    } else if (!ref.constraints) {
        walk.AddEntryForMissingConstraints(ref, "reference");
    } else if (ref.constraints->isGridModel()) {
        walk.AddFrameEntry(ref, ref.data->crpRl1);
        x = Flipped(ref.data->crpRl1);
        frame = true;
    } else {
        const LoudSpeakerData *d = ref.data;
        const double *p = nullptr;
        if (e < n - 1)
            p = walk.SplayOf(e + 1) >= 0.0f || e != 0 ? d->lrpRcRp1 : d->lrpRcRp2;
        else
            p = e == 0 ? d->lrpRcRp1 : d->lrpRcRp2;
        ReferenceEntry(walk, d, p, 0.0, r);
        x = PointOf(p);
    }
    if (frame) {
        // A top frame hangs a little below the anchor.
        walk.t->Translate(0.0, 0.0, -0.0142);
    }
    walk.t->RotateZ(-ref.splay);
    walk.t->Scale(f, f, f);
    walk.AddMesh(ref);
    walk.AddRecord(ref, e, ref.data ? Point{{-ref.data->depth, 0.0, 0.0}} : Point{{SINGLE_REAR_OF_LINE_MM, 0.0, 0.0}});
    walk.Attach(x);
    const double refFrontHeight = ref.data ? ref.data->frontHeight : 0.0;

    // Down the list; a plate twice, one half of its angle each.
    constexpr double kPlateSpacing = 566.674;
    for (int i = e + 1; i < n; ++i) {
        const Walk::Element el = walk.Look(i, false);
        const float s = el.splay;
        const bool plate = IsPlate(walk, i);
        for (int visit = 0; visit < (plate ? 2 : 1); ++visit) {
            const bool firstHalf = plate && visit == 0, secondHalf = plate && visit == 1;
            Point h = kOriginCabinetChainPointSource, rear = kOriginCabinetChainPointSource;
            if (IsGrid(el)) {
                h = PointOf(frame ? el.data->crpRr2 : el.data->crpRl2);
                if (!secondHalf)
                    h[2] = -h[2];
            } else if (IsOrdinary(el)) {
                // The cabinet under the frame hangs on its own lower rear
                // rotation point; every cabinet below a plate hangs from the
                // plate as side by side, by the mirror of its upper one.
                h = frame && i == e + 1 ? PointOf(el.data->lrpRcRp2) : Flipped(el.data->lrpRcRp1);
                rear = RearOfLine(el.data);
            }
            if (i == e + 1 && frame) {
                // The cabinets hang below the frame, a quarter turn about their X axis.
                vtkNew<vtkTransform> hang;
                hang->PreMultiply();
                hang->Translate(0.0, 0.0, 14.2);
                hang->RotateX(-90.0);
                hang->Update();
                walk.t->Concatenate(hang->GetMatrix());
            }
            double half = 0.0;
            if (firstHalf)
                half = 0.5 * s;
            else if (!secondHalf && i != e + 1)
                half = 0.5 * walk.SplayOf(i - 1);
            if (frame)
                half = -half;
            const double a = i == e + 1 && frame && !plate ? -s : half;
            Walk::Hinge(walk.t, static_cast<float>(a), h);
            if (!secondHalf)
                walk.AddRecord(el, i, rear);
            walk.AddMesh(el);
            QelSpeakerMathModel *entry =
                FannedEntry(el, rear, el.data ? el.data->lrpRcRp1 : kOriginCabinetChainPointSource.data(),
                            el.data ? (IsGrid(el) ? h.data() : el.data->lrpRcRp2) : kOriginCabinetChainPointSource.data(), -s);
            if (!el.data) {
                x = kOriginCabinetChainPointSource;
            } else if (IsGrid(el) && plate) {
                // The first half lets the chain down by the plate spacing along
                // the rear line, the second half leaves on the plate's own
                // point; stacked the same, so that the cabinet below lies one
                // cabinet and the plates' gap further along the line, as side
                // by side, instead of the halves cancelling.
                const double *p = firstHalf == frame ? el.data->crpRr2 : el.data->crpRl2;
                x = firstHalf ? Point{{p[0], p[1], -kPlateSpacing - p[2]}} : PointOf(p);
                entry->SetRefPoint(p);
            } else if (IsOrdinary(el)) {
                const double *p = i < n - 1 ? (frame ? el.data->lrpRcRp1 : el.data->lrpRcRp2)
                                            : (frame ? el.data->lapRrt : el.data->lapRlt);
                x = PointOf(p);
                entry->SetRefPoint(p);
            }
            model->AddSpeaker(entry);
            walk.Attach(x);
        }
    }

    // Up the list, on a chain that starts again at the reference.
    if (e > 0) {
        Point y = kOriginCabinetChainPointSource;
        if (IsGrid(ref))
            y = PointOf(ref.data->crpFl1);
        else if (IsOrdinary(ref))
            y = PointOf(ref.data->lrpRcRp1);
        walk.t->Identity();
        walk.t->RotateZ(-ref.splay);
        walk.t->Scale(f, f, f);
        walk.Attach(y);
        for (int j = e - 1; j >= 0; --j) {
            const Walk::Element el = walk.Look(j, false);
            const float s = el.splay;
            const bool plate = IsPlate(walk, j);
            for (int visit = 0; visit < (plate ? 2 : 1); ++visit) {
                const bool firstHalf = plate && visit == 0, secondHalf = plate && visit == 1;
                Point h = kOriginCabinetChainPointSource, rear = kOriginCabinetChainPointSource;
                if (IsGrid(el)) {
                    h = PointOf(el.data->crpRr2);
                    if (!secondHalf)
                        h[2] = -h[2];
                } else if (IsOrdinary(el)) {
                    h = Flipped(el.data->lrpRcRp2);
                    rear = RearOfLine(el.data);
                }
                const double angle = firstHalf ? -0.5 * s : secondHalf ? 0.0 : -0.5 * walk.SplayOf(j + 1);
                Walk::Hinge(walk.t, static_cast<float>(angle), h);
                if (!secondHalf)
                    walk.AddRecord(el, j, rear);
                walk.AddMesh(el);
                const double *corner = el.data ? el.data->lapRrt : kOriginCabinetChainPointSource.data();
                QelSpeakerMathModel *entry = FannedEntry(el, rear, corner, corner, s);
                if (!el.data) {
                    y = kOriginCabinetChainPointSource;
                } else if (IsGrid(el) && plate) {
                    if (firstHalf) {
                        const double *p = el.data->crpRr2;
                        y = Point{{p[0], p[1], -p[2] - refFrontHeight}};
                        entry->SetRefPoint(p);
                    } else {
                        y = PointOf(el.data->crpRl2);
                        entry->SetRefPoint(el.data->crpRl2);
                    }
                } else if (IsOrdinary(el)) {
                    const double *p =
                        j == 0 ? el.data->lapRrt : walk.SplayOf(j - 1) > 0.0f ? el.data->lapFlt : el.data->lrpRcRp1;
                    y = PointOf(p);
                    entry->SetRefPoint(p);
                }
                model->AddSpeaker(entry);
                walk.Attach(y);
            }
        }
    }
    walk.ReorderAccessoryPoints();
    return walk.Finish();
}
