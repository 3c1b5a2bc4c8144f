/*
 * Turns the rigging record of a hung array into solver input, runs the solver and judges the
 * smallest combined factor. ComputeFactorOfSafety leads the way: it refuses an array whose first
 * model is not in the shared rule list or whose record is too short, then fills the input through
 * the initialise helpers and reads the result back. UpdatefactorOfSafetyRules must run before it,
 * as an empty rule list makes it refuse every model. Front and rear are exchanged on the way in
 * and again on the way out, so the two exchanges must change together.
 */
#include "Rigging/QelFoSLib.h"

#include "Application/QelUnitManager.h"
#include "Rigging/FoSLibrary/fosLibInterface.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelRiggingData.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <cmath>
#include <limits>

QStringList QelFoSLib::factorOfSafetyRules;

namespace {

// Writes the points as x, y, x, y for initialise_coordinates to split again: two points give four
// numbers. The list must hold at least n points.
void appendPoints(const QList<QVector2D> &points, int n, double factor, QList<double> &flat)
{
    for (int i = 0; i < n; ++i) {
        flat.append(double(points.at(i).x()) * factor);
        flat.append(double(points.at(i).y()) * factor);
    }
}

// Whether every list the solver's description is built from holds an entry
// for each element.
bool describesElements(const QelRiggingData &d, int n)
{
    // Longer lists pass, which is why the caller cuts them to n. A further list used for the
    // solver input needs its size added here, since the later at(i) calls rely on an entry at that
    // position.
    for (int size : {d.individualModelWeight.size(), d.elementFrontTensionCapacity.size(),
                     d.elementFrontCompressionCapacity.size(), d.elementRearTensionCapacity.size(),
                     d.elementRearCompressionCapacity.size(), d.elementTotalShearCapacity.size(), d.elementCoG.size(),
                     d.topFrontConnection.size(), d.topRearConnection.size(), d.bottomFrontConnection.size(),
                     d.bottomRearConnection.size(), d.elementAngleOverall.size(),
                     d.elementLinksExtendFromTop.size()}) {
        if (size < n)
            return false;
    }
    return true;
}

} // namespace

QelFoSLib::QelFoSLib() : solver(new fos::fosLibInterface()) {}

// The solver belongs to this object. The destructor is defined here because the header only
// declares the solver's class, and delete needs the full type.
QelFoSLib::~QelFoSLib()
{
    delete solver;
}

void QelFoSLib::UpdatefactorOfSafetyRules()
{
    for (const QString &name : QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames) {
        // Repeated calls do not add a name twice.
        if (!factorOfSafetyRules.contains(name))
            factorOfSafetyRules.append(name);
    }
}

bool QelFoSLib::HasFactorOfSafetyRules(const QString &name)
{
    return factorOfSafetyRules.contains(name, Qt::CaseSensitive);
}

bool QelFoSLib::CapacitiesAvailable(const QList<double> &frontTension, const QList<double> &frontCompression,
                                    const QList<double> &rearTension, const QList<double> &rearCompression,
                                    const QList<double> &totalShear, int n)
{
    // One unusable rating among the first n entries of the five lists rejects the whole array.
    // With n = 0 there is nothing to check and the answer is true.
    for (const QList<double> *list : {&frontTension, &frontCompression, &rearTension, &rearCompression, &totalShear}) {
        if (list->size() < n)
            return false;
        for (int i = 0; i < n; ++i) {
            if (!QelFactorOfSafetyReferences::IsCapacityAvailable(list->at(i)))
                return false;
        }
    }
    return true;
}

// A minimum of 6.2 meets the 5:1 standard and falls short of 7:1.
double QelFoSLib::RequiredFactorOfSafety(QelFactorofSafetyStandard standard)
{
    switch (standard) {
    case QEL_FOS_STANDARD_BGV_C1: return 7.0;
    case QEL_FOS_STANDARD_5_1: return 5.0;
    case QEL_FOS_STANDARD_7_1: return 7.0;
    default: return 0.0;
    }
}

void QelFoSLib::SetFactorOfSafetyResult(QelFactorOfSafetyResult &result, const double &rearRiggingLoad,
                                        const double &frontRiggingLoad, double minimumFos,
                                        QelFactorofSafetyStandard standard)
{
    result.setMinimumSafetyFactor(minimumFos);
    QelFactorOfSafetyStatus status;
    // The loads are tested first, so a negative one outweighs any minimum, however high. A NaN
    // minimum fails the >= test and ends in the last branch; ComputeFactorOfSafety then replaces
    // that status.
    if (frontRiggingLoad < 0 || rearRiggingLoad < 0)
        status = QEL_FOS_COG_OUTSIDE_PICKUPS;
    else if (minimumFos >= RequiredFactorOfSafety(standard))
        status = QEL_FOS_WITHIN_CAPACITY;
    else
        status = QEL_FOS_EXCEEDS_CAPACITY;
    result.setFactorOfSafetyStatus(status);
    result.setTotalSafetyFactor(0.0);
}

// The two loads are read, not computed, so the caller must supply them. The two output lists are
// appended to and not cleared here, so a reused list still holds its earlier factors.
double QelFoSLib::ComputeFactorOfSafety(QelSystemLoudSpeakerArray *array, QList<QVector2D> &elementFOS,
                                        QList<QVector2D> &element_FOS_Overall, QelFactorOfSafetyResult &result,
                                        double &rearRiggingLoad, double &frontRiggingLoad,
                                        QelFactorofSafetyStandard standard)
{
    const QList<QelSystemLoudSpeakerElement *> elements = array->getLsSystemelement();
    // The result keeps whatever it held, unlike at the next two exits, which set its status but
    // leave its factors alone.
    if (elements.isEmpty())
        return 0.0;
    if (!HasFactorOfSafetyRules(elements.first()->getModel())) {
        result.setFactorOfSafetyStatus(QEL_FOS_NOT_AVAILABLE);
        return 0.0;
    }
    const int n = elements.size();
    const QelRiggingData rig = array->getAnchor() ? array->getAnchor()->getRigData() : QelRiggingData();
    // Data of an earlier calculation with fewer elements cannot be judged.
    if (!describesElements(rig, n)) {
        result.setFactorOfSafetyStatus(QEL_FOS_NOT_AVAILABLE);
        return 0.0;
    }

    fos::struct0_T settings;
    initialise_struct0_T(&settings);
    // One factor scales all five point lists; scaling only some would distort the geometry between
    // joints and centres of gravity.
    const double toMetres = QelUnitManager::GetUnitFactor(0, 2, QEL_UNIT_DISTANCE);

    QStringList names;
    QList<double> angles;
    QList<double> cog, topFront, topRear, bottomFront, bottomRear;
    for (int i = 0; i < n; ++i) {
        names.append(elements.at(i)->getModel());
        angles.append(-rig.elementAngleOverall.at(i));
    }
    appendPoints(rig.elementCoG, n, toMetres, cog);
    appendPoints(rig.topFrontConnection, n, toMetres, topFront);
    appendPoints(rig.topRearConnection, n, toMetres, topRear);
    appendPoints(rig.bottomFrontConnection, n, toMetres, bottomFront);
    appendPoints(rig.bottomRearConnection, n, toMetres, bottomRear);

    fos::struct1_T input;
    input.elementNumber = initialiseRealArray(n);
    input.elementModel = initialiseModelNames(names);
    // Cutting with mid(0, n) gives these arrays the same length as the element numbers, even where
    // the record holds more entries.
    input.elementWeight = initialiseWeightArray(rig.individualModelWeight.mid(0, n));
    input.linksExtendFromTop = initialiseBooleanArray(rig.elementLinksExtendFromTop.mid(0, n));
    // The list holds the negated degrees, so the radians keep their sign.
    input.elementAngle = initialiseAngleArray(angles);
    const fos::struct2_T cogXZ = initialise_coordinates(cog);
    const fos::struct2_T topFrontXZ = initialise_coordinates(topFront);
    const fos::struct2_T topRearXZ = initialise_coordinates(topRear);
    const fos::struct2_T bottomFrontXZ = initialise_coordinates(bottomFront);
    const fos::struct2_T bottomRearXZ = initialise_coordinates(bottomRear);
    input.cogX = cogXZ.x, input.cogZ = cogXZ.z;
    // The first corner lists hold the elements' rear corners (the geometry's
    // "left" side): the solver's front is the array's rear side.
    input.topFrontX = topFrontXZ.x, input.topFrontZ = topFrontXZ.z;
    input.topRearX = topRearXZ.x, input.topRearZ = topRearXZ.z;
    input.bottomFrontX = bottomFrontXZ.x, input.bottomFrontZ = bottomFrontXZ.z;
    input.bottomRearX = bottomRearXZ.x, input.bottomRearZ = bottomRearXZ.z;
    // So each link's ratings go to the solver's side that carries that link.
    input.frontTensionCapacity = initialiseDoubleArray(rig.elementRearTensionCapacity.mid(0, n));
    input.frontCompressionCapacity = initialiseDoubleArray(rig.elementRearCompressionCapacity.mid(0, n));
    input.rearTensionCapacity = initialiseDoubleArray(rig.elementFrontTensionCapacity.mid(0, n));
    input.rearCompressionCapacity = initialiseDoubleArray(rig.elementFrontCompressionCapacity.mid(0, n));
    input.totalShearCapacity = initialiseDoubleArray(rig.elementTotalShearCapacity.mid(0, n));
    // No element gets a pullback: the flags are false and the six related arrays zero, yet all
    // have n entries like the other arrays.
    input.pullbackOnElement = initialiseBooleanArray(QVector<bool>(n, false).toList());
    for (fos::RealArray *a : {&input.pullbackX, &input.pullbackZ, &input.pullbackCapacityUp, &input.pullbackCapacityRear,
                              &input.pullbackCapacityDown, &input.pullbackCapacityForward})
        fos::fill(*a, n, 0.0);

    double scalar = 0.0;
    fos::struct3_T output;
    solver->getFactorOfSafety(&settings, &input, &scalar, &output);

    // Starting from NaN lets fmin take the first usable factor: 6.2, NaN, 4.8 moves the minimum to
    // 6.2, 6.2, 4.8. A start of 0 could not be replaced by a positive factor.
    double minimum = std::numeric_limits<double>::quiet_NaN();
    // All three evaluations are handed back, but the first alone sets the minimum and the status,
    // matching the one case enabled in the settings.
    for (int k = 0; k < 3; ++k) {
        const fos::evaluationResult_T &entry = output.evaluations[k];
        for (int i = 0; i < entry.frontFos.numel(); ++i) {
            // Handed back as the physical (front, rear) pair: the solver's
            // rear link is the array's front link.
            elementFOS.append(QVector2D(float(entry.rearFos[i]), float(entry.frontFos[i])));
            element_FOS_Overall.append(QVector2D(float(entry.overallFos[i]), float(entry.shearFos[i])));
            // std::fmin passes over a NaN factor: one that cannot be worked
            // out never governs.
            if (k == 0)
                minimum = std::fmin(minimum, entry.overallFos[i]);
        }
        if (k == 0) {
            SetFactorOfSafetyResult(result, rearRiggingLoad, frontRiggingLoad, minimum, standard);
            // Not one factor could be worked out: nothing was judged.
            if (std::isnan(minimum) && result.getFactorOfSafetyStatus() == QEL_FOS_EXCEEDS_CAPACITY)
                result.setFactorOfSafetyStatus(QEL_FOS_NOT_AVAILABLE);
            // Comes last because it must override every earlier status, even the one for a centre
            // of gravity outside the pick-ups. The minimum stays stored, so it has to be read
            // together with the status.
            if (!CapacitiesAvailable(rig.elementFrontTensionCapacity, rig.elementFrontCompressionCapacity,
                                     rig.elementRearTensionCapacity, rig.elementRearCompressionCapacity,
                                     rig.elementTotalShearCapacity, n))
                result.setFactorOfSafetyStatus(QEL_FOS_NOT_AVAILABLE);
        }
    }
    return scalar;
}

// Counts from 1: a count of 3 gives 1, 2, 3. A negative count gives an empty array.
fos::RealArray QelFoSLib::initialiseRealArray(int count)
{
    fos::RealArray a;
    a.set_size(count > 0 ? count : 0);
    for (int i = 0; i < a.numel(); ++i)
        a[i] = i + 1.0;
    return a;
}

fos::RealArray QelFoSLib::initialiseDoubleArray(const QList<double> &values)
{
    fos::RealArray a;
    a.set_size(values.size());
    for (int i = 0; i < values.size(); ++i)
        a[i] = values.at(i);
    return a;
}

// The input must be in kilograms: 50 becomes 50 * 9.807 = 490.35 newtons.
fos::RealArray QelFoSLib::initialiseWeightArray(const QList<double> &kilograms)
{
    fos::RealArray a = initialiseDoubleArray(kilograms);
    for (int i = 0; i < a.numel(); ++i)
        a[i] *= Gravity;
    return a;
}

// An overall angle of 10 degrees arrives here as -10 and leaves as about 0.1745 radians. The minus
// in this factor and the one in ComputeFactorOfSafety cancel, so removing just one would tilt the
// elements the other way.
fos::RealArray QelFoSLib::initialiseAngleArray(const QList<double> &degrees)
{
    fos::RealArray a = initialiseDoubleArray(degrees);
    for (int i = 0; i < a.numel(); ++i)
        a[i] *= -0.017453292519943295;
    return a;
}

fos::BoolArray QelFoSLib::initialiseBooleanArray(const QList<bool> &values)
{
    fos::BoolArray a;
    a.set_size(values.size());
    for (int i = 0; i < values.size(); ++i)
        a[i] = values.at(i);
    return a;
}

// The names "AB" and "ABCD" give two rows of four, the first filled up with two zero characters.
fos::CharMatrix QelFoSLib::initialiseModelNames(const QStringList &names)
{
    QList<std::string> bytes;
    int longest = 0;
    for (const QString &name : names) {
        bytes.append(name.toStdString());
        longest = std::max(longest, name.size());
    }
    // Column width in characters, as the names are counted; a name whose
    // bytes outnumber its characters is cut at the column width.
    fos::CharMatrix m;
    const int rows = names.size();
    m.set_size(rows, longest);
    for (int i = 0; i < rows; ++i) {
        const std::string &b = bytes.at(i);
        for (int j = 0; j < longest; ++j)
            m.at(i, j) = j < int(b.size()) ? b[j] : '\0';
    }
    return m;
}

// Undoes the layout of appendPoints: 1, 2, 3, 4 gives x = 1, 3 and z = 2, 4. A lone last number is
// dropped, as the division by 2 rounds down.
fos::struct2_T QelFoSLib::initialise_coordinates(const QList<double> &flat)
{
    fos::struct2_T p;
    const int n = flat.size() / 2;
    p.x.set_size(n);
    p.z.set_size(n);
    for (int i = 0; i < n; ++i) {
        p.x[i] = flat.at(2 * i);
        p.z[i] = flat.at(2 * i + 1);
    }
    return p;
}

void QelFoSLib::initialise_struct0_T(fos::struct0_T *settings)
{
    settings->computeOverall = true;
    settings->caseEnabled[0] = true;
    settings->caseEnabled[1] = false;
    settings->caseEnabled[2] = false;
    // The outer values are 10 degrees in radians, either side of zero.
    const double angles[3] = {-0.17453292519943295, 0.0, 0.17453292519943295};
    for (int k = 0; k < 3; ++k) {
        settings->frontPivotPullbackAngles[k] = angles[k];
        settings->rearPivotPullbackAngles[k] = angles[k];
    }
    settings->spare1 = 5.0;
    settings->spare2 = 10.0;
    settings->caseCount = 3.0;
    settings->evaluationCount = 0.0;
}
