/*
 * Builds the lists of filter and slope names by sorting a processor type into one of three groups:
 * Orbel, Zephan or everything else. The group tests compare whole strings, so a type that matches
 * neither family, even an unknown one, gets the full lists. Each call builds a new list, which the
 * caller may change freely.
 */
#include "Processor/QelProcessorFilterNames.h"

#include "Application/QelConstants.h"

namespace {

bool FilterNamesOrbel(const QString &type)
{
    return type == QelConst::PROCESSOR_ORBEL_408 || type == QelConst::PROCESSOR_ORBEL_616 ||
           type == QelConst::PROCESSOR_ORBEL_616_AES;
}

bool FilterNamesZephan(const QString &type)
{
    return type == QelConst::PROCESSOR_ZEPHAN_616 || type == QelConst::PROCESSOR_ZEPHAN_616_AES;
}

// The steepest Butterworth type, which the Zephan family does not offer.
const QString STEEPEST_BUTTERWORTH = QStringLiteral("Butterworth 48 dB/oct");

QStringList FilterNamesSharedTypes()
{
    return {QStringLiteral("Butterworth 6 dB/oct"),     QStringLiteral("Butterworth 12 dB/oct"),
            QStringLiteral("Butterworth 18 dB/oct"),    QStringLiteral("Butterworth 24 dB/oct"),
            STEEPEST_BUTTERWORTH,                       QStringLiteral("Linkwitz-Riley 12 dB/oct"),
            QStringLiteral("Linkwitz-Riley 24 dB/oct")};
}

QStringList FilterNamesForFamily(QStringList names, const QString &type)
{
    // removeAll compares the text exactly, which is why the shared list and this removal use the
    // same constant.
    if (FilterNamesZephan(type))
        names.removeAll(STEEPEST_BUTTERWORTH);
    return names;
}

} // namespace

namespace QelProcessorFilterNames {

QStringList HighPassNames(const QString &type)
{
    if (FilterNamesOrbel(type))
        return {};
    // Two own names and seven shared ones give nine entries; a Zephan type loses one and gets
    // eight.
    return FilterNamesForFamily(QStringList{QStringLiteral("2nd Order"), QStringLiteral("Elliptical")}
                                    + FilterNamesSharedTypes(),
                                type);
}

QStringList LowPassNames(const QString &type)
{
    if (FilterNamesOrbel(type))
        return {QStringLiteral("Low Pass"), QStringLiteral("2nd Order High Pass"),
                QStringLiteral("Elliptical High Pass")};
    // One own name and the seven shared ones give eight entries, or seven for a Zephan type.
    return FilterNamesForFamily(QStringList{QStringLiteral("Low Pass")} + FilterNamesSharedTypes(), type);
}

QStringList SlopeNames(const QString &type, int corner)
{
    if (FilterNamesOrbel(type))
        return {};
    // Ordered from shallow to steep, because the cut for the Zephan family keeps entries by
    // position. Corner 0 gives seven slopes for either group; corner 2 gives six, or the first
    // four for a Zephan type.
    QStringList slopes = {QStringLiteral("6 dB/oct"),  QStringLiteral("12 dB/oct"), QStringLiteral("18 dB/oct"),
                          QStringLiteral("24 dB/oct"), QStringLiteral("30 dB/oct"), QStringLiteral("36 dB/oct")};
    // The first two corners reach 48 dB/oct; the Zephan family's last two
    // stop at 24 dB/oct.
    if (corner < 2)
        slopes << QStringLiteral("48 dB/oct");
    else if (FilterNamesZephan(type))
        slopes = slopes.mid(0, 4);
    return slopes;
}

} // namespace QelProcessorFilterNames
