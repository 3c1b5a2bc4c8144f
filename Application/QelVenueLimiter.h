// The venue limits of the active project: whether a point, a transformed data
// set or a bounding box lies inside them, and whether proposed limits are
// acceptable (0.5 m to 1000 m along each axis). Process-wide singleton, GUI
// thread only; the main window deletes it at shut-down.
#pragma once

#include <QString>

class vtkDataSet;
class vtkTransform;

class QelVenueLimiter
{
public:
    // Codes of IsValidLimits and of the dialogs that check limits.
    enum LimitsCode {
        X_MIN_ABOVE_MAX = 0,
        Y_MIN_ABOVE_MAX = 1,
        Z_MIN_ABOVE_MAX = 2,
        X_MIN_BEYOND_1KM = 3,
        X_MAX_BEYOND_1KM = 4,
        Y_MIN_BEYOND_1KM = 5,
        Y_MAX_BEYOND_1KM = 6,
        Z_MIN_BEYOND_1KM = 7,
        Z_MAX_BEYOND_1KM = 8,
        WIDTH_BELOW_MIN = 9,
        WIDTH_ABOVE_MAX = 10,
        DEPTH_BELOW_MIN = 11,
        DEPTH_ABOVE_MAX = 12,
        HEIGHT_BELOW_MIN = 13,
        HEIGHT_ABOVE_MAX = 14,
        LIMITS_VALID = 15
    };

    static QelVenueLimiter *GetLimiterInstance();
    static void DeleteLimiterInstance();

    // The message the dialogs show for a limits code; empty for 15 and unknown codes.
    static QString GetLimitsMessage(int code);

    void SetUserDefinedLimits(double *limits);
    void GetUserDefinedLimits(double *out) const;
    bool HasUserDefinedLimits() const { return m_hasLimits; }

    bool IsValidPosition(double *point, int &counter) const;
    bool IsValidPosition(const double &x, const double &y, const double &z) const;
    bool IsValidTransform(vtkDataSet *data, vtkTransform *transform) const;
    // The bounds a transform filter's output of data would have, without
    // building that output: the points alone go through the same transform
    // (cells, normals and attributes are left out). False when data has no
    // points; transform must not be null.
    static bool TransformedBounds(vtkDataSet *data, vtkTransform *transform, double *bounds);
    bool IsValidBounds(double *bounds) const;
    bool IsSameLimits(double *limits) const;
    int IsValidLimits(double *limits) const;

    void GetMinimumSize(double *out) const;
    void GetMaximumSize(double *out) const;
    void GetCentre(double *out) const;
    void GetExtent(double *out) const;

private:
    QelVenueLimiter();

    double m_minSize[3];
    double m_maxSize[3];
    double m_limits[6];
    double m_centre[3];
    double m_extent[3];
    bool m_hasLimits = false;

    static QelVenueLimiter *s_instance;
};
