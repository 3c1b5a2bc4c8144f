/*
 * Works out the mechanical and electrical figures of a loudspeaker array and writes its outline as
 * a drawing script. The hung and the stacked calculation follow the same path: gather weights,
 * currents and link capacities, total the currents, walk the geometry, find the centre of gravity
 * and the loads, then judge the links. Later steps read what earlier ones filled. The current
 * lists and their totals are members, while most other values travel through reference parameters.
 * CalculateFoS takes a separate route through the owned fosLib object.
 */
#include "Rigging/QelRiggingCalculation.h"

#include "Application/QelLogWriter.h"
#include "Application/QelOutputFile.h"
#include "Application/QelUnitManager.h"
#include "Rigging/QelFactorOfSafetyCalc.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelFoSLib.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// Six significant digits, not six decimals: 1234.5678 prints as 1234.57 and 1234567 as
// 1.23457e+06.
QString g6(double value)
{
    return QString::number(value, 'g', 6);
}

// Adds onto the value already in total: with total at 1.5 and currents of 2.0 and 3.0, both total
// and the return value end at 6.5.
double addUp(const QList<double> &currents, double &total, const char *volts)
{
    for (double current : currents)
        total += current;
    QelLogWriter::GetWriter()->WriteLog(
        QEL_LOG_DEBUG, QStringLiteral("Total Electrical Consumption @%1v is : ").arg(QLatin1String(volts)) + g6(total));
    return total;
}

void logExtents(double span, double depth, double width)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Array Span: ") + g6(span)
                                                           + QStringLiteral(" Array Depth: ") + g6(depth)
                                                           + QStringLiteral(" Array Width: ") + g6(width));
}

// Centre of gravity, loads and their class of the placed elements. Without
// elements there is no pick-up spacing to share a load over: the loads stay
// 0 instead of 0/0.
void weigh(const QList<QelSystemLoudSpeakerElement *> &elements, double totalWeight, QList<QVector3D> &centres,
           double &x, double &y, double &z, double &rearLoad, double &frontLoad,
           QelRelativeCenterOfGravity &relativeCog)
{
    if (elements.isEmpty())
        return;
    // CalculateCog fills the two loads that GetRelativeCenterOfGravity classifies, so it has to
    // run first.
    QelFactorOfSafetyCalc::CalculateCog(elements, totalWeight, centres, x, y, z, rearLoad, frontLoad);
    QelFactorOfSafetyCalc::UpdatefactorOfSafetyRules();
    QelFactorOfSafetyCalc::GetRelativeCenterOfGravity(rearLoad, frontLoad, relativeCog);
}

void logCog(double x, double y, double z, double rearLoad, double frontLoad)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("xCog: ") + g6(x) + QStringLiteral(" yCog: ")
                                                           + g6(y) + QStringLiteral(" zCog: ") + g6(z)
                                                           + QStringLiteral(" Rear Rigging Load: ") + g6(rearLoad)
                                                           + QStringLiteral(" Front Rigging Load: ") + g6(frontLoad));
}

} // namespace

// The object owns fosLib until the destructor deletes it. The rules are updated through a static
// call, apart from the new object; weigh makes the matching call on QelFactorOfSafetyCalc.
QelRiggingCalculation::QelRiggingCalculation()
    : fosLib(new QelFoSLib())
{
    QelFoSLib::UpdatefactorOfSafetyRules();
}

QelRiggingCalculation::~QelRiggingCalculation()
{
    delete fosLib;
    fosLib = nullptr;
}

double QelRiggingCalculation::ElectricalConsumptionCalcAt100V()
{
    return addUp(elementCurrents100, totalCurrent100, "100");
}

double QelRiggingCalculation::ElectricalConsumptionCalcAt115V()
{
    return addUp(elementCurrents115, totalCurrent115, "115");
}

double QelRiggingCalculation::ElectricalConsumptionCalcAt230V()
{
    return addUp(elementCurrents230, totalCurrent230, "230");
}

// Sums the member lists that GatherElements fills, so it has to run after it; otherwise the
// elements' currents would be missing from the totals.
void QelRiggingCalculation::TotalCurrents(double &current100, double &current115, double &current230)
{
    current100 = ElectricalConsumptionCalcAt100V();
    current115 = ElectricalConsumptionCalcAt115V();
    current230 = ElectricalConsumptionCalcAt230V();
}

// Turns the elements into parallel lists. Values are appended, so entry i belongs to element i
// only if the caller passes empty lists; the weights are likewise added to what totalWeight
// already holds.
void QelRiggingCalculation::GatherElements(const QList<QelSystemLoudSpeakerElement *> &elements,
                                           double &totalWeight, QStringList &models, QList<double> &splays,
                                           QList<double> &weights, QList<double> &frontTension,
                                           QList<double> &frontCompression, QList<double> &rearTension,
                                           QList<double> &rearCompression, QList<double> &totalShear)
{
    for (QelSystemLoudSpeakerElement *element : elements) {
        const QString model = element->getModel();
        // An unknown model is a model without constraints, never dereferenced.
        const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(model);
        const LoudSpeakerData *data = QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model);
        // An element without physical data adds no weight and no current, yet it still gets an
        // entry in each output list below; leaving one out would shift all later elements against
        // their entries. The current lists are only summed, so they may be shorter.
        if (data) {
            totalWeight += data->weight;
            elementCurrents100.append(data->ecMc100);
            elementCurrents115.append(data->ecMc115);
            elementCurrents230.append(data->ecMc230);
        }
        models.append(model);
        // The sign turns here: an element splay of 5 reaches the geometry walk as -5.
        splays.append(-element->GetSplayAngleValue());
        weights.append(data ? data->weight : 0.0);
        // Either the constraints or their reference values can be absent; both cases append 0.0 as
        // the capacity. Present values are converted from pounds-force, so the lists hold newtons.
        const QelFactorOfSafetyReferences *references = rig ? rig->getFactorOfSafety() : nullptr;
        frontTension.append(references ? references->getTFront() * NewtonsPerPoundForce : 0.0);
        frontCompression.append(references ? references->getCfront() * NewtonsPerPoundForce : 0.0);
        rearTension.append(references ? references->getTRear() * NewtonsPerPoundForce : 0.0);
        rearCompression.append(references ? references->getCRear() * NewtonsPerPoundForce : 0.0);
        totalShear.append(references ? references->getStot() * NewtonsPerPoundForce : 0.0);
    }
}

// Converts the connection points into the chain of link midpoints, angles and lengths that
// ComputeFactorOfSafety takes. Both callers pass the walk's left connections as the rear points
// and its right connections as the front points.
void QelRiggingCalculation::JudgeLinks(const QList<QelSystemLoudSpeakerElement *> &elements, QelPickupPoints pickup,
                                       QelFactorofSafetyStandard standard, double rearLoad, double frontLoad,
                                       QelFactorOfSafetyResult &result, const QList<double> &frontTension,
                                       const QList<double> &frontCompression, const QList<double> &rearTension,
                                       const QList<double> &rearCompression, const QList<double> &totalShear,
                                       const QList<QVector3D> &centres, const QList<QVector2D> &rearUpper,
                                       const QList<QVector2D> &frontUpper, const QList<QVector2D> &rearLower,
                                       const QList<QVector2D> &frontLower, QList<QVector2D> &elementFOS,
                                       QList<QVector2D> &element_FOS_Overall)
{
    const double f = QelUnitManager::GetUnitFactor(0, 2, QEL_UNIT_DISTANCE);
    // The shortest of the four lists sets the count and keeps at(i) in range: sizes 4, 4, 3 and 4
    // give three elements.
    int n = rearUpper.size();
    for (const QList<QVector2D> *list : {&frontUpper, &rearLower, &frontLower})
        n = std::min(n, list->size());
    QList<QVector3D> scaledCentres;
    QList<double> linkX, linkZ, linkAngles, linkSpacings;
    QList<double> bottomAngles, bottomLengths;
    for (int i = 0; i < n; ++i) {
        const QVector2D &r = rearUpper.at(i), &fr = frontUpper.at(i);
        const QVector2D &rb = rearLower.at(i), &fb = frontLower.at(i);
        // A link's position is the midpoint between its rear and front points: (0, 0) and (2, 1)
        // with f = 1 give (1, 0.5).
        const QVector2D top = (r + fr) * 0.5f * float(f);
        const QVector2D bottom = (rb + fb) * 0.5f * float(f);
        // The angle is in radians, from the rear to the front point; atan2 also copes with an x
        // difference of 0. Rear (0, 0) and front (1, 1) give pi/4, about 0.785.
        const double topAngle = std::atan2((double(fr.y()) - r.y()) * f, (double(fr.x()) - r.x()) * f);
        const double bottomAngle = std::atan2((double(fb.y()) - rb.y()) * f, (double(fb.x()) - rb.x()) * f);
        const double topLength = double(((fr - r) * float(f)).length());
        const double bottomLength = double(((fb - rb) * float(f)).length());
        // The list of centres has a length of its own, so it is checked separately and may yield
        // fewer than n entries.
        if (i < centres.size())
            scaledCentres.append(centres.at(i) * float(f));
        // Only the first element contributes its upper link; after that each element adds its
        // lower one, so n elements give n + 1 positions.
        if (i == 0) {
            linkX.append(top.x());
            linkZ.append(top.y());
            linkAngles.append(topAngle);
            linkSpacings.append(topLength);
        }
        linkX.append(bottom.x());
        linkZ.append(bottom.y());
        bottomAngles.append(bottomAngle);
        bottomLengths.append(bottomLength);
    }
    // Each element's lower link is the next element's upper one.
    for (int i = 0; i + 1 < n; ++i) {
        // For n = 3 the angles are the top of 0, the bottom of 0 and the bottom of 1, one per
        // element, while linkX and linkZ hold four positions.
        linkAngles.append(bottomAngles.at(i));
        linkSpacings.append(bottomLengths.at(i));
    }
    QelFactorOfSafetyCalc::ComputeFactorOfSafety(elements, pickup, standard, rearLoad, frontLoad, result,
                                                 frontTension, frontCompression, rearTension, rearCompression,
                                                 totalShear, scaledCentres, linkX, linkZ, linkAngles, linkSpacings,
                                                 elementFOS, element_FOS_Overall);
}

// Runs the whole calculation for a hung array. The weight and capacity lists are appended to and
// should come in empty, whereas the span, centre of gravity and load outputs are overwritten.
void QelRiggingCalculation::CalculateLoudspeakerProperties(
    QelSystemLoudSpeakerAnchor *anchor, QList<QelSystemLoudSpeakerElement *> elements, double &totalWeight,
    double &arraySpan, double &arrayDepth, double &arrayWidth, double &xCog, double &yCog, double &zCog,
    double &rearRiggingLoad, double &frontRiggingLoad, double &ecTotalVal_100, double &ecTotalVal_115,
    double &ecTotalVal_230, QList<double> &individualModelWeight, QList<double> &element_Front_Tension_Capacity,
    QList<double> &element_Front_Compression_Capacity, QList<double> &element_Rear_Tension_Capacity,
    QList<double> &element_Rear_Compression_Capacity, QList<double> &element_Total_Shear_Capacity,
    QList<QVector2D> &elementCoG, QList<QVector2D> &topLeftConnection, QList<QVector2D> &topRightConnection,
    QList<QVector2D> &bottomLeftConnection, QList<QVector2D> &bottomRightConnection,
    QList<bool> &element_Is_Facing_Left, QList<double> &element_Angel_Overall, QelPickupPoints pickup,
    QelFactorofSafetyStandard standard, QelRelativeCenterOfGravity &relativeCog, QelFactorOfSafetyResult &result,
    QList<QVector2D> &elementFOS, QList<QVector2D> &element_FOS_Overall, QList<bool> &element_Links_Extend_from_Top)
{
    QStringList models;
    QList<double> splays;
    GatherElements(elements, totalWeight, models, splays, individualModelWeight, element_Front_Tension_Capacity,
                   element_Front_Compression_Capacity, element_Rear_Tension_Capacity,
                   element_Rear_Compression_Capacity, element_Total_Shear_Capacity);
    for (QelSystemLoudSpeakerElement *element : elements) {
        const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(element->getModel());
        const QelFactorOfSafetyReferences *references = rig ? rig->getFactorOfSafety() : nullptr;
        // False covers three cases: no constraints, no reference values, or a stored value of 0.
        element_Links_Extend_from_Top.append(references && references->getLinksExtendFrom() != 0);
    }

    TotalCurrents(ecTotalVal_100, ecTotalVal_115, ecTotalVal_230);

    // A missing anchor counts as unrotated. The array order is roll, tilt, toe.
    double angles[3] = {anchor ? anchor->getRollAngle() : 0.0, anchor ? anchor->getTiltAngle() : 0.0,
                        anchor ? anchor->getToeAngle() : 0.0};
    double span = 0.0, depth = 0.0, width = 0.0;
    QList<QVector3D> centres;
    // The hung walk is given no position, unlike the stacked one. Its connection points and
    // centres are the input of weigh and JudgeLinks, so it has to come before both.
    CalculateLoudspeakerSWD(nullptr, angles, models, splays, span, depth, width, centres, elementCoG,
                            topLeftConnection, topRightConnection, bottomLeftConnection, bottomRightConnection,
                            element_Is_Facing_Left, element_Angel_Overall);
    arraySpan = span;
    arrayDepth = depth;
    arrayWidth = width;

    // The zeros matter for an empty array: weigh then returns early, and these values become the
    // reported centre and loads.
    double x = 0.0, y = 0.0, z = 0.0, rearLoad = 0.0, frontLoad = 0.0;
    weigh(elements, totalWeight, centres, x, y, z, rearLoad, frontLoad, relativeCog);
    logExtents(span, depth, width);

    JudgeLinks(elements, pickup, standard, rearLoad, frontLoad, result, element_Front_Tension_Capacity,
               element_Front_Compression_Capacity, element_Rear_Tension_Capacity, element_Rear_Compression_Capacity,
               element_Total_Shear_Capacity, centres, topLeftConnection, topRightConnection, bottomLeftConnection,
               bottomRightConnection, elementFOS, element_FOS_Overall);
    xCog = x;
    yCog = y;
    zCog = z;
    rearRiggingLoad = rearLoad;
    frontRiggingLoad = frontLoad;
    logCog(x, y, z, rearLoad, frontLoad);
}

// Follows the sequence of CalculateLoudspeakerProperties, but uses the ground-stack walk, collects
// no flags for where the links extend from and returns no factors per link.
void QelRiggingCalculation::CalculateLSPropertiesGroundStacked(
    QelSystemLoudSpeakerAnchor *anchor, QList<QelSystemLoudSpeakerElement *> elements, double &totalWeight,
    double &arraySpan, double &arrayDepth, double &arrayWidth, double &xCog, double &yCog, double &zCog,
    double &rearRiggingLoad, double &frontRiggingLoad, double &ecTotalVal_100, double &ecTotalVal_115,
    double &ecTotalVal_230, QList<double> &individualModelWeight, QList<double> &element_Front_Tension_Capacity,
    QList<double> &element_Front_Compression_Capacity, QList<double> &element_Rear_Tension_Capacity,
    QList<double> &element_Rear_Compression_Capacity, QList<double> &element_Total_Shear_Capacity,
    QList<QVector2D> &elementCoG, QList<QVector2D> &topLeftConnection, QList<QVector2D> &topRightConnection,
    QList<QVector2D> &bottomLeftConnection, QList<QVector2D> &bottomRightConnection,
    QList<bool> &element_Is_Facing_Left, QList<double> &element_Angel_Overall, QelPickupPoints pickup,
    QelFactorofSafetyStandard standard, QelRelativeCenterOfGravity &relativeCog, QelFactorOfSafetyResult &result)
{
    QStringList models;
    QList<double> splays;
    GatherElements(elements, totalWeight, models, splays, individualModelWeight, element_Front_Tension_Capacity,
                   element_Front_Compression_Capacity, element_Rear_Tension_Capacity,
                   element_Rear_Compression_Capacity, element_Total_Shear_Capacity);

    TotalCurrents(ecTotalVal_100, ecTotalVal_115, ecTotalVal_230);

    double angles[3] = {anchor ? anchor->getRollAngle() : 0.0, anchor ? anchor->getTiltAngle() : 0.0,
                        anchor ? anchor->getToeAngle() : 0.0};
    // A stack hands its anchor's x, y and z to the walk; a missing anchor puts it at the origin.
    double position[3] = {anchor ? anchor->getX() : 0.0, anchor ? anchor->getY() : 0.0,
                          anchor ? anchor->getZ() : 0.0};
    double span = 0.0, depth = 0.0, width = 0.0;
    QList<QVector3D> centres;
    CalculateGSLoudspeakerSWD(position, angles, models, splays, span, depth, width, centres, elementCoG,
                              topLeftConnection, topRightConnection, bottomLeftConnection, bottomRightConnection,
                              element_Is_Facing_Left, element_Angel_Overall);
    arraySpan = span;
    arrayDepth = depth;
    arrayWidth = width;

    double x = 0.0, y = 0.0, z = 0.0, rearLoad = 0.0, frontLoad = 0.0;
    weigh(elements, totalWeight, centres, x, y, z, rearLoad, frontLoad, relativeCog);
    logExtents(span, depth, width);

    // The per-link factors are the hung array's report; a stack keeps only
    // the verdict.
    QList<QVector2D> linkFactors, combinedFactors;
    JudgeLinks(elements, pickup, standard, rearLoad, frontLoad, result, element_Front_Tension_Capacity,
               element_Front_Compression_Capacity, element_Rear_Tension_Capacity, element_Rear_Compression_Capacity,
               element_Total_Shear_Capacity, centres, topLeftConnection, topRightConnection, bottomLeftConnection,
               bottomRightConnection, linkFactors, combinedFactors);
    xCog = x;
    yCog = y;
    zCog = z;
    rearRiggingLoad = rearLoad;
    frontRiggingLoad = frontLoad;
    logCog(x, y, z, rearLoad, frontLoad);
}

// Hands the array to fosLib and returns its number. The currents gathered in this object play no
// part, so neither of the property calculations has to run first.
double QelRiggingCalculation::CalculateFoS(QelSystemLoudSpeakerArray *array, QList<QVector2D> &elementFOS,
                                           QList<QVector2D> &element_FOS_Overall, QelFactorOfSafetyResult &result,
                                           double &rearRiggingLoad, double &frontRiggingLoad,
                                           QelFactorofSafetyStandard standard)
{
    return fosLib->ComputeFactorOfSafety(array, elementFOS, element_FOS_Overall, result, rearRiggingLoad,
                                         frontRiggingLoad, standard);
}

// Builds the outline in memory and writes it in one call; a failure is logged and returned as
// false. Each element becomes a box with both diagonals meeting at its centre of gravity, then
// neighbours are joined. Without elements the file still gets the two opening lines.
bool QelRiggingCalculation::CreateSrcFile(QList<QVector2D> cog, QList<QVector2D> topLeft, QList<QVector2D> topRight,
                                          QList<QVector2D> bottomLeft, QList<QVector2D> bottomRight,
                                          const QString &path)
{
    const QString fileName = path + QStringLiteral(".scr");
    // A list shorter than the centres would be read past: draw only the
    // elements every list describes.
    int n = cog.size();
    for (const QList<QVector2D> *list : {&topLeft, &topRight, &bottomLeft, &bottomRight})
        n = std::min(n, list->size());
    const double f = QelUnitManager::GetUnitFactor(0, 2, QEL_UNIT_DISTANCE);
    QByteArray text;
    const auto line = [&text](const QString &content) {
        text.append(content.toUtf8());
        text.append('\n');
    };
    // Adding 0.0 turns a negative zero into 0, which prints without a sign.
    const auto point = [&line, f](const QVector2D &p) {
        // QString::number writes a decimal point whatever the system locale, so the comma can only
        // separate x from y: (1.5, 2) with f = 1 gives 1.500000,2.000000.
        line(QString::number(double(p.x()) * f + 0.0, 'f', 6) + QLatin1Char(',')
             + QString::number(double(p.y()) * f + 0.0, 'f', 6));
    };
    // Object snap goes off before any point is given; otherwise points could be pulled to geometry
    // already drawn nearby.
    line(QStringLiteral("-OSNAP"));
    line(QStringLiteral("off"));
    for (int i = 0; i < n; ++i) {
        // One unbroken stroke runs round the four corners back to the top left, then through the
        // centre to the bottom right.
        line(QStringLiteral("line"));
        point(topLeft.at(i));
        point(topRight.at(i));
        point(bottomRight.at(i));
        point(bottomLeft.at(i));
        point(topLeft.at(i));
        point(cog.at(i));
        point(bottomRight.at(i));
        // The empty line ends the running line command; without it the next word would be taken as
        // input for a further point.
        line(QString());
        line(QStringLiteral("line"));
        point(topRight.at(i));
        point(cog.at(i));
        point(bottomLeft.at(i));
        line(QString());
    }
    // Starts at 1 because each pass reaches back to element j - 1: three elements give two passes
    // of two joining strokes, a single element gives none.
    for (int j = 1; j < n; ++j) {
        line(QStringLiteral("line"));
        point(bottomLeft.at(j - 1));
        point(topLeft.at(j));
        line(QString());
        line(QStringLiteral("line"));
        point(bottomRight.at(j - 1));
        point(topRight.at(j));
        line(QString());
    }
    QString reason;
    if (!QelOutputFile::WriteAll(fileName, text, &reason)) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("The outline script \"%1\" could not be written: %2")
                                                               .arg(fileName, reason));
        return false;
    }
    return true;
}
