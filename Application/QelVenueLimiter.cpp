/*
 * Holds one axis-aligned box and tells whether points, bounds or transformed data sets lie inside
 * it. The box is six numbers, a minimum and a maximum for x, y and z in turn. SetUserDefinedLimits
 * stores them and derives a centre and extent; points are tested against the raw limits, bounds
 * against the derived pair. IsValidLimits judges a proposed box by its size and returns a code
 * that GetLimitsMessage puts into words. Storing does not run that check, so a caller has to do it
 * first.
 */
#include "Application/QelVenueLimiter.h"

#include "Application/QelCommonUtils.h"

#include <vtkDataSet.h>
#include <vtkNew.h>
#include <vtkPointSet.h>
#include <vtkPoints.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

#include <cmath>

QelVenueLimiter *QelVenueLimiter::s_instance = nullptr;

// Until limits are set the box is the single point at the origin, so IsValidPosition accepts (0,
// 0, 0) and nothing else. The size limits are in metres, as the messages show.
QelVenueLimiter::QelVenueLimiter()
    : m_minSize{0.5, 0.5, 0.5}
    , m_maxSize{1000.0, 1000.0, 1000.0}
    , m_limits{0, 0, 0, 0, 0, 0}
    , m_centre{0, 0, 0}
    , m_extent{0, 0, 0}
{
}

// Made on the first call and owned by this class; callers must not delete the pointer.
QelVenueLimiter *QelVenueLimiter::GetLimiterInstance()
{
    if (!s_instance)
        s_instance = new QelVenueLimiter();
    return s_instance;
}

// Pointers handed out earlier dangle after this call. Clearing s_instance lets the next
// GetLimiterInstance build a new limiter, which starts without the user's limits.
void QelVenueLimiter::DeleteLimiterInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// The texts spell out 0.5 m and 1 km, so they must change along with m_minSize and m_maxSize.
// LIMITS_VALID and unknown codes give an empty string.
QString QelVenueLimiter::GetLimitsMessage(int code)
{
    switch (code) {
    case X_MIN_ABOVE_MAX:
        return QStringLiteral("Minimum x value is greater than maximum x value");
    case Y_MIN_ABOVE_MAX:
        return QStringLiteral("Minimum y value is greater than maximum y value");
    case Z_MIN_ABOVE_MAX:
        return QStringLiteral("Minimum z value is greater than maximum z value");
    case X_MIN_BEYOND_1KM:
        return QStringLiteral("Minimum x-value exceeds maximum allowed limit of 1 km");
    case X_MAX_BEYOND_1KM:
        return QStringLiteral("Maximum x-value exceeds maximum allowed limit of 1 km");
    case Y_MIN_BEYOND_1KM:
        return QStringLiteral("Minimum y-value exceeds maximum allowed limit of 1 km");
    case Y_MAX_BEYOND_1KM:
        return QStringLiteral("Maximum y-value exceeds maximum allowed limit of 1 km");
    case Z_MIN_BEYOND_1KM:
        return QStringLiteral("Minimum z-value exceeds maximum allowed limit of 1 km");
    case Z_MAX_BEYOND_1KM:
        return QStringLiteral("Maximum z-value exceeds maximum allowed limit of 1 km");
    case WIDTH_BELOW_MIN:
        return QStringLiteral("Width exceeds the minimum limit of 0.5 m");
    case WIDTH_ABOVE_MAX:
        return QStringLiteral("Width exceeds the maximum limit of 1 km");
    case DEPTH_BELOW_MIN:
        return QStringLiteral("Depth exceeds the minimum limit of 0.5 m");
    case DEPTH_ABOVE_MAX:
        return QStringLiteral("Depth exceeds the maximum limit of 1 km");
    case HEIGHT_BELOW_MIN:
        return QStringLiteral("Height exceeds the minimum limit of 0.5 m");
    case HEIGHT_ABOVE_MAX:
        return QStringLiteral("Height exceeds the maximum limit of 1 km");
    default:
        return QString();
    }
}

// Expects six values, stored as given. Example: x from -10 to 30 gives centre 10 and extent 40. A
// reversed pair still gets a positive extent, but then no point can satisfy the raw limits, so the
// pairs must be in order.
void QelVenueLimiter::SetUserDefinedLimits(double *limits)
{
    for (int i = 0; i < 6; ++i)
        m_limits[i] = limits[i];
    for (int axis = 0; axis < 3; ++axis) {
        const double lo = m_limits[2 * axis];
        const double hi = m_limits[2 * axis + 1];
        m_centre[axis] = (lo + hi) * 0.5;
        m_extent[axis] = std::fabs(hi - lo);
    }
    m_hasLimits = true;
}

void QelVenueLimiter::GetUserDefinedLimits(double *out) const
{
    for (int i = 0; i < 6; ++i)
        out[i] = m_limits[i];
}

// The counter tells which axes are inside: x adds 1, y adds 2, z adds 5, and every combination has
// its own sum. Example: 6 means x and z are inside and y is not. The value is added to what the
// caller passes, so it must start at 0.
bool QelVenueLimiter::IsValidPosition(double *point, int &counter) const
{
    static const int kAxisWeight[3] = {1, 2, 5};
    bool valid = true;
    for (int axis = 0; axis < 3; ++axis) {
        // Both ends belong to the box. The loop carries on after a failing axis because the
        // counter needs the result of all three.
        if (point[axis] >= m_limits[2 * axis] && point[axis] <= m_limits[2 * axis + 1])
            counter += kAxisWeight[axis];
        else
            valid = false;
    }
    return valid;
}

bool QelVenueLimiter::IsValidPosition(const double &x, const double &y, const double &z) const
{
    double p[3] = {x, y, z};
    int counter = 0;
    return IsValidPosition(p, counter);
}

bool QelVenueLimiter::IsValidTransform(vtkDataSet *data, vtkTransform *transform) const
{
    // Nothing to place means nothing can leave the box.
    if (!data || data->GetNumberOfPoints() == 0)
        return true;
    double bounds[6];
    if (transform) {
        // The result needs no test: missing and empty data returned above, so bounds is filled
        // here.
        TransformedBounds(data, transform, bounds);
    } else {
        // Without a transform the filter makes nothing: the empty output's
        // bounds are refused, as they always were.
        vtkNew<vtkTransformFilter> filter;
        filter->SetInputData(data);
        filter->SetTransform(transform);
        filter->Update();
        filter->GetOutput()->GetBounds(bounds);
    }
    return IsValidBounds(bounds);
}

// Returns false and leaves bounds untouched when there is no data or no points. The transform must
// not be null, since the point-set path calls it directly.
bool QelVenueLimiter::TransformedBounds(vtkDataSet *data, vtkTransform *transform, double *bounds)
{
    if (!data || data->GetNumberOfPoints() == 0)
        return false;
    vtkPointSet *set = vtkPointSet::SafeDownCast(data);
    if (!set || !set->GetPoints()) {
        // Data sets without explicit points (images, grids): the filter's
        // own conversion decides their points.
        vtkNew<vtkTransformFilter> filter;
        filter->SetInputData(data);
        filter->SetTransform(transform);
        filter->Update();
        filter->GetOutput()->GetBounds(bounds);
        return true;
    }
    // The filter keeps the points' precision and moves them with the
    // transform's point routine; a point set's bounds are those of its points.
    vtkPoints *in = set->GetPoints();
    // Only the points are transformed, which spares the copying of cells and attributes that the
    // whole filter would do.
    vtkNew<vtkPoints> out;
    // Must come before Allocate, because changing the type replaces the underlying array. Without
    // it the points would be held as float, VTK's default, and double coordinates would be rounded
    // before the bounds are taken.
    out->SetDataType(in->GetDataType());
    out->Allocate(in->GetNumberOfPoints());
    // TransformPoints appends to its output, so out has to be empty; Allocate reserves room
    // without adding points.
    transform->TransformPoints(in, out);
    out->GetBounds(bounds);
    return true;
}

// Each face may lie at most half the extent from the centre. With centre 10 and extent 40, a face
// at 30 is 20 away and passes, while 31 is 21 away and fails. As centre and extent are computed
// values, rounding can decide a face exactly on a limit differently from IsValidPosition.
bool QelVenueLimiter::IsValidBounds(double *bounds) const
{
    for (int axis = 0; axis < 3; ++axis) {
        const double half = m_extent[axis] * 0.5;
        if (std::fabs(m_centre[axis] - bounds[2 * axis]) > half)
            return false;
        if (std::fabs(m_centre[axis] - bounds[2 * axis + 1]) > half)
            return false;
    }
    return true;
}

// Compares with the stored box, which is all zeros before any limits are set.
bool QelVenueLimiter::IsSameLimits(double *limits) const
{
    for (int i = 0; i < 6; ++i) {
        if (!QelCommonUtils::IsEqual(limits[i], m_limits[i]))
            return false;
    }
    return true;
}

// Returns the first problem found, in the order reversed, too small, too large, and x, y, z within
// each. The stored limits are neither read nor changed.
int QelVenueLimiter::IsValidLimits(double *limits) const
{
    static const int kMinAboveMax[3] = {X_MIN_ABOVE_MAX, Y_MIN_ABOVE_MAX, Z_MIN_ABOVE_MAX};
    static const int kBelowMin[3] = {WIDTH_BELOW_MIN, DEPTH_BELOW_MIN, HEIGHT_BELOW_MIN};
    static const int kAboveMax[3] = {WIDTH_ABOVE_MAX, DEPTH_ABOVE_MAX, HEIGHT_ABOVE_MAX};
    // All axes are checked for reversal before any size, since a reversed pair has a negative size
    // and would otherwise be reported as too small. Example: x 0 to 0.2 with z 5 to 1 reports the
    // z reversal, not the width.
    for (int axis = 0; axis < 3; ++axis) {
        if (limits[2 * axis] > limits[2 * axis + 1])
            return kMinAboveMax[axis];
    }
    for (int axis = 0; axis < 3; ++axis) {
        // Exactly 0.5 passes. Equal minimum and maximum get through the loop above and are caught
        // here with size 0.
        if (limits[2 * axis + 1] - limits[2 * axis] < m_minSize[axis])
            return kBelowMin[axis];
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (limits[2 * axis + 1] - limits[2 * axis] > m_maxSize[axis])
            return kAboveMax[axis];
    }
    return LIMITS_VALID;
}

// This and the getters below copy three values in x, y, z order into an array the caller provides.
void QelVenueLimiter::GetMinimumSize(double *out) const
{
    for (int i = 0; i < 3; ++i)
        out[i] = m_minSize[i];
}

void QelVenueLimiter::GetMaximumSize(double *out) const
{
    for (int i = 0; i < 3; ++i)
        out[i] = m_maxSize[i];
}

void QelVenueLimiter::GetCentre(double *out) const
{
    for (int i = 0; i < 3; ++i)
        out[i] = m_centre[i];
}

// Full side lengths, not half; IsValidBounds does the halving itself.
void QelVenueLimiter::GetExtent(double *out) const
{
    for (int i = 0; i < 3; ++i)
        out[i] = m_extent[i];
}
