// A DXF spline evaluated as a B-spline (rational where its weights say so): over its knots'
// domain, through its fit points when it holds no control points (natural end conditions, or
// the tangents the file gives), cut as arcs are: each segment turns by about a degree at most,
// and no chord lies farther from the curve than the tolerance.
#include "Import/QelDXFSplinePoints.h"

#include "Import/QelDXFEntities.h"

#include <algorithm>
#include <cmath>

namespace {

// Knots a spline can be evaluated over: as many as its control points plus
// its order, never decreasing, with a domain of some length.
bool UsableKnots(const std::vector<double> &knots, size_t controls, int degree)
{
    if (degree < 1 || controls < size_t(degree) + 1 || knots.size() != controls + size_t(degree) + 1)
        return false;
    for (size_t i = 0; i + 1 < knots.size(); ++i) {
        if (!std::isfinite(knots[i]) || knots[i + 1] < knots[i])
            return false;
    }
    return std::isfinite(knots.back()) && knots[controls] > knots[size_t(degree)];
}

// Control points in homogeneous coordinates: x, y, z times the weight, and the weight.
using Homogeneous = std::array<double, 4>;

// The point of the (rational) B-spline at t by de Boor's algorithm, in the
// span [knots[span], knots[span + 1]).
std::array<double, 3> DeBoor(const std::vector<Homogeneous> &controls, const std::vector<double> &u, int degree,
                             size_t span, double t)
{
    std::vector<Homogeneous> d(size_t(degree) + 1);
    for (int j = 0; j <= degree; ++j)
        d[size_t(j)] = controls[span - size_t(degree) + size_t(j)];
    for (int r = 1; r <= degree; ++r) {
        for (int j = degree; j >= r; --j) {
            const size_t i = span - size_t(degree) + size_t(j);
            const double denominator = u[i + size_t(degree) + 1 - size_t(r)] - u[i];
            const double alpha = denominator > 0.0 ? (t - u[i]) / denominator : 0.0;
            for (int k = 0; k < 4; ++k)
                d[size_t(j)][size_t(k)] = (1.0 - alpha) * d[size_t(j) - 1][size_t(k)] + alpha * d[size_t(j)][size_t(k)];
        }
    }
    const auto &h = d[size_t(degree)];
    const double w = h[3] != 0.0 ? h[3] : 1.0;
    return {h[0] / w, h[1] / w, h[2] / w};
}

// The values of the degree + 1 basis functions that do not vanish at t in
// the span [u[span], u[span + 1]) (Cox and de Boor).
std::vector<double> BasisValues(const std::vector<double> &u, int degree, size_t span, double t)
{
    std::vector<double> n(size_t(degree) + 1, 0.0), left(size_t(degree) + 1), right(size_t(degree) + 1);
    n[0] = 1.0;
    for (int j = 1; j <= degree; ++j) {
        left[size_t(j)] = t - u[span + 1 - size_t(j)];
        right[size_t(j)] = u[span + size_t(j)] - t;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            const double denominator = right[size_t(r) + 1] + left[size_t(j - r)];
            const double term = denominator != 0.0 ? n[size_t(r)] / denominator : 0.0;
            n[size_t(r)] = saved + right[size_t(r) + 1] * term;
            saved = left[size_t(j - r)] * term;
        }
        n[size_t(j)] = saved;
    }
    return n;
}

// The knot span that holds t: the last one for the domain's end.
size_t SpanOf(const std::vector<double> &u, int degree, size_t controls, double t)
{
    if (t >= u[controls])
        return controls - 1;
    size_t low = size_t(degree), high = controls;
    while (high - low > 1) {
        const size_t middle = (low + high) / 2;
        if (t < u[middle])
            high = middle;
        else
            low = middle;
    }
    return low;
}

// The B-spline through the fit points (in model units), clamped, with
// parameters by chord length; its control points solved from the banded
// system the points make. With end tangents (unit directions, given both or
// neither) it is the cubic that also leaves the first point and reaches the
// last along them, their derivatives the curve's chord length, with its
// inner knots at the fit points' own inner parameters ("natural" knots): the
// control points the DXF writer's own reader gives such a spline, which it
// states a CAD program's are. Without tangents it is of the wanted degree
// (less when there are too few points) with knots by averages of the
// parameters. parameter gets each point's parameter on it. The points
// follow one another without repeats. False when they do not make a curve.
bool InterpolateFitPoints(const std::vector<std::array<double, 3>> &q, int wanted, const double *startTangent,
                          const double *endTangent, std::vector<double> &knots, std::vector<Homogeneous> &controls,
                          int &degree, std::vector<double> &parameter)
{
    const size_t count = q.size();
    if (count < 2)
        return false;
    const bool tangents = startTangent && endTangent;
    const size_t unknowns = count + (tangents ? 2 : 0);
    degree = tangents ? 3 : std::max(1, std::min(wanted, int(unknowns) - 1));
    parameter.assign(count, 0.0);
    double total = 0.0;
    for (size_t k = 1; k < count; ++k) {
        total += std::hypot(q[k][0] - q[k - 1][0], q[k][1] - q[k - 1][1], q[k][2] - q[k - 1][2]);
        parameter[k] = total;
    }
    if (!(total > 0.0) || !std::isfinite(total))
        return false;
    for (double &t : parameter)
        t /= total;
    parameter.back() = 1.0;
    const size_t p = size_t(degree);
    knots.assign(unknowns + p + 1, 0.0);
    for (size_t k = unknowns; k < knots.size(); ++k)
        knots[k] = 1.0;
    if (tangents) {
        // The natural knots: 0 four times, the inner parameters, 1 four times.
        for (size_t k = 1; k + 1 < count; ++k)
            knots[p + k] = parameter[k];
    } else {
        // Each inner knot the average of p parameters from the second on.
        for (size_t j = 1; j + p < count; ++j) {
            double sum = 0.0;
            for (size_t i = j; i < j + p; ++i)
                sum += parameter[i];
            knots[j + p] = sum / double(p);
        }
    }
    // The rows: a fit point's basis values (columns span - p to span), or a
    // tangent's difference of two control points; stored by their first
    // column, in order of it. Gauss elimination without pivoting keeps the band.
    const size_t width = 2 * p + 1;
    std::vector<double> band(unknowns * width, 0.0);
    std::vector<size_t> firstColumn(unknowns, 0);
    std::vector<std::array<double, 3>> rhs(unknowns);
    size_t row = 0;
    auto pointRow = [&](size_t k) {
        const size_t span = SpanOf(knots, degree, unknowns, parameter[k]);
        const std::vector<double> n = BasisValues(knots, degree, span, parameter[k]);
        firstColumn[row] = span - p;
        for (size_t j = 0; j <= p; ++j)
            band[row * width + j] = n[j];
        rhs[row++] = q[k];
    };
    auto tangentRow = [&](size_t first, const double *direction, double scale) {
        firstColumn[row] = first;
        band[row * width] = -1.0;
        band[row * width + 1] = 1.0;
        for (int a = 0; a < 3; ++a)
            rhs[row][size_t(a)] = direction[a] * total * scale;
        ++row;
    };
    pointRow(0);
    if (tangents)
        tangentRow(0, startTangent, knots[p + 1] / double(p));
    for (size_t k = 1; k + 1 < count; ++k)
        pointRow(k);
    if (tangents)
        tangentRow(unknowns - 2, endTangent, (1.0 - knots[unknowns - 1]) / double(p));
    pointRow(count - 1);
    auto at = [&](size_t r, size_t column) -> double * {
        if (column < firstColumn[r] || column >= firstColumn[r] + width)
            return nullptr;
        return &band[r * width + (column - firstColumn[r])];
    };
    for (size_t k = 0; k < unknowns; ++k) {
        const double *pivot = at(k, k);
        if (!pivot || !(std::fabs(*pivot) > 1e-14))
            return false;
        for (size_t r = k + 1; r < unknowns && firstColumn[r] <= k; ++r) {
            const double factor = *at(r, k) / *pivot;
            if (factor == 0.0)
                continue;
            for (size_t c = k; c < firstColumn[k] + width && c < unknowns; ++c) {
                const double *source = at(k, c);
                double *target = at(r, c);
                if (!source || *source == 0.0)
                    continue;
                if (!target)
                    return false;
                *target -= factor * *source;
            }
            for (int a = 0; a < 3; ++a)
                rhs[r][size_t(a)] -= factor * rhs[k][size_t(a)];
        }
    }
    controls.assign(unknowns, Homogeneous{0.0, 0.0, 0.0, 1.0});
    for (size_t k = unknowns; k-- > 0;) {
        std::array<double, 3> value = rhs[k];
        for (size_t c = k + 1; c < unknowns && c < firstColumn[k] + width; ++c)
            for (int a = 0; a < 3; ++a)
                value[size_t(a)] -= *at(k, c) * controls[c][size_t(a)];
        for (int a = 0; a < 3; ++a)
            controls[k][size_t(a)] = value[size_t(a)] / *at(k, k);
    }
    for (const Homogeneous &c : controls)
        if (!std::isfinite(c[0]) || !std::isfinite(c[1]) || !std::isfinite(c[2]))
            return false;
    return true;
}

// Segments per knot span of an evaluated spline at least, and the most in
// all (as many as an arc may take). Within a span the curve is cut as arcs
// are: so that its direction turns by about a degree per segment at most,
// and so that no chord lies farther from the curve than the tolerance.
constexpr int kSplineSpanSteps = 8;
constexpr size_t kSplineMaxSegments = 14999;
constexpr int kSplineTurnSamples = 128;
constexpr double kSplineStepDegrees = 1.0;

// The segments a span needs: by a fine sampling of it, as many as the turn
// (in steps of kSplineStepDegrees) and the chord rule ask where the curve
// asks the most, taken over the whole span. At a sample the curve bends
// through the angle between its chords in and out, over their mean length:
// a circle of radius length / angle there, whose chords over an angle d lie
// r (1 - cos d/2) from it, as an arc's do.
double SpanSteps(const std::vector<Homogeneous> &controls, const std::vector<double> &u, int degree, size_t span,
                 double tolerance)
{
    double fastestTurn = 0.0, fastestChord = 0.0;
    std::array<double, 3> previous = DeBoor(controls, u, degree, span, u[span]);
    std::array<double, 3> lastChord{0.0, 0.0, 0.0};
    double lastLength = 0.0;
    bool haveChord = false;
    for (int k = 1; k <= kSplineTurnSamples; ++k) {
        const double t = k == kSplineTurnSamples ? u[span + 1]
                                                 : u[span] + (u[span + 1] - u[span]) * double(k) / kSplineTurnSamples;
        const std::array<double, 3> next = DeBoor(controls, u, degree, span, t);
        const std::array<double, 3> chord{next[0] - previous[0], next[1] - previous[1], next[2] - previous[2]};
        const double length = std::hypot(chord[0], chord[1], chord[2]);
        if (length > 0.0) {
            if (haveChord) {
                const double dot = chord[0] * lastChord[0] + chord[1] * lastChord[1] + chord[2] * lastChord[2];
                const double cross = std::hypot(chord[1] * lastChord[2] - chord[2] * lastChord[1],
                                                chord[2] * lastChord[0] - chord[0] * lastChord[2],
                                                chord[0] * lastChord[1] - chord[1] * lastChord[0]);
                const double turn = std::atan2(cross, dot);
                fastestTurn = std::max(fastestTurn, turn * 180.0 / M_PI);
                const double radius = turn > 0.0 ? (length + lastLength) / 2.0 / turn : 0.0;
                if (turn > 0.0 && tolerance > 0.0 && std::isfinite(radius) && radius > tolerance) {
                    const double widest = 2.0 * std::acos(1.0 - tolerance / radius);
                    fastestChord = std::max(fastestChord, turn / widest);
                }
            }
            lastChord = chord;
            lastLength = length;
            haveChord = true;
        }
        previous = next;
    }
    // The samples' chords turn a little less than the curve where it turns
    // fastest: a tenth more keeps each segment within its degree and its
    // tolerance.
    const double byTurn = 1.1 * fastestTurn * kSplineTurnSamples / kSplineStepDegrees;
    const double byChord = 1.1 * fastestChord * kSplineTurnSamples;
    return std::max(byTurn, byChord);
}

// The end tangents of a curve through fit points whose file gives none: the
// five-point estimate (The NURBS Book, 9.3, after Akima), which the DXF
// writer's own reader draws such a spline with by default. The tangent at a
// point blends the chords q(k) into and q(k + 1) out of it, leaning away
// from the side where the chords turn the more: (1 - a) q(k) + a q(k + 1) with
// a = |q(k - 1) x q(k)| / (|q(k - 1) x q(k)| + |q(k + 1) x q(k + 2)|), a
// half where both products vanish. Past an open curve's ends the chords
// are carried on (q(0) = 2 q(1) - q(2), and so on); a closed curve (its last
// point the first) takes the chords round its seam. Unit directions; false
// when they have none.
bool EstimatedTangents(const std::vector<std::array<double, 3>> &q, double start[3], double end[3])
{
    const size_t n = q.size();
    if (n < 2)
        return false;
    auto unit = [](double v[3]) {
        const double length = std::hypot(v[0], v[1], v[2]);
        if (!(length > 0.0) || !std::isfinite(length))
            return false;
        for (int i = 0; i < 3; ++i)
            v[i] /= length;
        return true;
    };
    using Vector = std::array<double, 3>;
    auto difference = [](const Vector &a, const Vector &b) { return Vector{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    auto carried = [](const Vector &a, const Vector &b) { return Vector{2 * a[0] - b[0], 2 * a[1] - b[1], 2 * a[2] - b[2]}; };
    auto crossLength = [](const Vector &a, const Vector &b) {
        return std::hypot(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
    };
    // The tangent between the chords in and out, with the chords before and after them.
    auto blend = [&](const Vector &before, const Vector &in, const Vector &out, const Vector &after, double v[3]) {
        const double bend = crossLength(before, in), next = crossLength(out, after);
        const double a = bend + next > 0.0 ? bend / (bend + next) : 0.5;
        for (int i = 0; i < 3; ++i)
            v[i] = (1.0 - a) * in[size_t(i)] + a * out[size_t(i)];
    };
    if (n == 2) {
        const Vector chord = difference(q[1], q[0]);
        std::copy(chord.begin(), chord.end(), start);
        std::copy(chord.begin(), chord.end(), end);
        return unit(start) && unit(end);
    }
    // chords[k] runs from point k - 1 to point k (k = 1 .. n - 1).
    std::vector<Vector> chords(n);
    for (size_t k = 1; k < n; ++k)
        chords[k] = difference(q[k], q[k - 1]);
    if (n > 3 && q.front() == q.back()) {
        // Round the seam: into the first point runs the last chord.
        const size_t last = n - 1;
        blend(chords[last - 1], chords[last], chords[1], chords[2], start);
        std::copy(start, start + 3, end);
        return unit(start) && unit(end);
    }
    const size_t last = n - 1;
    const Vector before0 = carried(chords[1], chords[2]);
    const Vector before1 = carried(before0, chords[1]);
    blend(before1, before0, chords[1], chords[2], start);
    const Vector after0 = carried(chords[last], chords[last - 1]);
    const Vector after1 = carried(after0, chords[last]);
    blend(chords[last - 1], chords[last], after0, after1, end);
    return unit(start) && unit(end);
}

} // namespace

std::vector<std::array<double, 3>> QelDXFSplinePoints::Run(const QelDXFSpline &spline, double f, double tolerance)
{
    std::vector<std::array<double, 3>> run;
    const size_t controlCount = spline.controlPoints.size();
    int degree = spline.degree;
    std::vector<Homogeneous> controls;
    std::vector<double> knots;
    // The parameters of the fit points a curve is made through.
    std::vector<double> through;
    if (controlCount >= 2 && UsableKnots(spline.knots, controlCount, degree)) {
        bool positive = spline.weights.size() == controlCount;
        for (size_t i = 0; positive && i < controlCount; ++i)
            positive = std::isfinite(spline.weights[i]) && spline.weights[i] > 0.0;
        for (size_t i = 0; i < controlCount; ++i) {
            const QelDXFPoint &p = spline.controlPoints[i];
            const double w = positive ? spline.weights[i] : 1.0;
            controls.push_back({p.x * f * w, p.y * f * w, p.z * f * w, w});
        }
        knots = spline.knots;
    } else if (controlCount < 2 && spline.fitPoints.size() >= 2) {
        // Repeated points give no direction: they are passed over.
        std::vector<std::array<double, 3>> fit;
        for (const QelDXFPoint &p : spline.fitPoints) {
            const std::array<double, 3> q{p.x * f, p.y * f, p.z * f};
            if (fit.empty() || q != fit.back())
                fit.push_back(q);
        }
        // A closed spline's fit points return to the first.
        if ((spline.flags & 1) && fit.size() > 2 && fit.front() != fit.back())
            fit.push_back(fit.front());
        if (fit.size() < 2)
            return run;
        // End tangents count when both are given and have a direction;
        // otherwise they are estimated from the fit points at each end.
        double start[3] = {spline.startTangent.x, spline.startTangent.y, spline.startTangent.z};
        double end[3] = {spline.endTangent.x, spline.endTangent.y, spline.endTangent.z};
        const double startLength = std::hypot(start[0], start[1], start[2]);
        const double endLength = std::hypot(end[0], end[1], end[2]);
        bool tangents = spline.tangents && startLength > 0.0 && endLength > 0.0 && std::isfinite(startLength) &&
                        std::isfinite(endLength);
        for (int a = 0; tangents && a < 3; ++a) {
            start[a] /= startLength;
            end[a] /= endLength;
        }
        if (!tangents)
            tangents = EstimatedTangents(fit, start, end);
        // With its end tangents, given or estimated, the curve is the cubic
        // whatever degree the file stores (2 among them), as the writer's
        // reader draws it; only a curve without them keeps the file's degree.
        const int wanted = degree >= 1 ? std::min(degree, 11) : 3;
        if (!InterpolateFitPoints(fit, wanted, tangents ? start : nullptr, tangents ? end : nullptr, knots, controls,
                                  degree, through) &&
            !(tangents && InterpolateFitPoints(fit, wanted, nullptr, nullptr, knots, controls, degree, through))) {
            controls.clear();
            through.clear();
            run = fit;
        }
    }
    if (!controls.empty()) {
        const size_t first = size_t(degree), last = controls.size(); // the domain [u[first], u[last]]
        std::vector<size_t> steps;
        size_t total = 0;
        for (size_t i = first; i < last; ++i) {
            size_t n = 0;
            if (knots[i + 1] > knots[i]) {
                const double needed = std::min(double(kSplineMaxSegments), SpanSteps(controls, knots, degree, i, tolerance));
                n = std::max<size_t>(kSplineSpanSteps, size_t(std::ceil(needed - 1e-9)));
            }
            steps.push_back(n);
            total += n;
        }
        // Past the most segments, every span gives up its share.
        if (total > kSplineMaxSegments) {
            for (size_t &n : steps)
                n = n ? std::max<size_t>(1, n * kSplineMaxSegments / total) : 0;
        }
        // The curve passes its fit points: their parameters are points of
        // the run too.
        size_t next = 0;
        std::vector<double> ts;
        for (size_t i = first; i < last; ++i) {
            const size_t n = steps[i - first];
            if (n == 0)
                continue;
            ts.clear();
            for (size_t k = run.empty() ? 0 : 1; k <= n; ++k)
                ts.push_back(k == n ? knots[i + 1] : knots[i] + (knots[i + 1] - knots[i]) * double(k) / double(n));
            while (next < through.size() && through[next] <= knots[i + 1]) {
                if (through[next] > knots[i])
                    ts.push_back(through[next]);
                ++next;
            }
            std::sort(ts.begin(), ts.end());
            ts.erase(std::unique(ts.begin(), ts.end()), ts.end());
            for (double t : ts)
                run.push_back(DeBoor(controls, knots, degree, i, t));
        }
        return run;
    }
    if (!run.empty())
        return run;
    const std::vector<QelDXFPoint> &points = controlCount >= 2 ? spline.controlPoints : spline.fitPoints;
    for (const QelDXFPoint &p : points)
        run.push_back({p.x * f, p.y * f, p.z * f});
    if ((spline.flags & 1) && run.size() > 2)
        run.push_back(run.front());
    return run;
}
