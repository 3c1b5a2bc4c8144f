/*
 * Builds the lookup tables between display names and numeric codes, and formats values as text.
 * The constructor fills every table once, two of them partly or wholly from the built-in product
 * definition, and the static lookups then work on whichever table the caller passes in. Names are
 * the keys, so going from name to code is a direct lookup, while going from code to name scans the
 * rows. The instance is shared through a static pointer that is filled on first request and
 * cleared on deletion.
 */
#include "Network/QelControlPointMap.h"

#include "SpeakerData/QelProductDefinition.h"

namespace {

// The Butterworth codes are the slope divided by 6, so 48 dB/oct is 8 and 5 to 7 have no row. As a
// namespace-scope object this list is built at program start, so the map must not be requested
// from another file's static initialisers, which may run earlier.
const QList<QPair<QString, int>> BUTTERWORTH_AND_LINKWITZ_RILEY = {
    {QStringLiteral("Butterworth 6 dB/oct"), 1},      {QStringLiteral("Butterworth 12 dB/oct"), 2},
    {QStringLiteral("Butterworth 18 dB/oct"), 3},     {QStringLiteral("Butterworth 24 dB/oct"), 4},
    {QStringLiteral("Butterworth 48 dB/oct"), 8},     {QStringLiteral("Linkwitz-Riley 12 dB/oct"), 9},
    {QStringLiteral("Linkwitz-Riley 24 dB/oct"), 10},
};

void Fill(QMap<QString, int> &table, const QList<QPair<QString, int>> &rows)
{
    // Clearing first lets a Create method run again without leaving old rows. A name that occurs
    // twice keeps its last code.
    table.clear();
    for (const auto &row : rows)
        table.insert(row.first, row.second);
}

} // namespace

QelControlPointMap *QelControlPointMap::instance = nullptr;

QelControlPointMap *QelControlPointMap::GetControlPointMap()
{
    // Created without a parent, so no other QObject deletes it; it lives until
    // DeleteControlPointMap.
    if (!instance)
        instance = new QelControlPointMap(nullptr);
    return instance;
}

void QelControlPointMap::DeleteControlPointMap()
{
    delete instance;
    // Resetting the pointer lets the next GetControlPointMap build a new instance. Pointers handed
    // out before the deletion are dangling from here on.
    instance = nullptr;
}

QelControlPointMap::QelControlPointMap(QObject *parent) : QObject(parent)
{
    // No call reads a table filled by another, so their order is free.
    CreateDelayIntegrationMap();
    CreateHighPassFilterMap();
    CreateLowPassFilterMap();
    CreateDelayTypeMap();
    CreateShapingSlopeMap();
    CreateVRSKProductTypeMap();
    CreateVRSKControlTypeMap();
    CreateQelPathexNameMap();
    CreateQelDelayIntFreqDefaultValuesMap();
}

// The model presets and their codes are the product line's: the definition
// holds them beside the types the delay-integration pop-up offers.
void QelControlPointMap::CreateDelayIntegrationMap()
{
    // Fill empties the table, so it has to come before the product rows. A product row with one of
    // these two names would replace its code.
    Fill(delayIntegrationMap, {{QStringLiteral("All Pass"), 0}, {QStringLiteral("OFF"), 1}});
    for (const auto &row : QelProductDefinition::BuiltIn().delayIntegrationCodes)
        delayIntegrationMap.insert(row.first, row.second);
}

void QelControlPointMap::CreateHighPassFilterMap()
{
    Fill(highPassFilterMap, BUTTERWORTH_AND_LINKWITZ_RILEY);
    // Code 11 is "2nd Order" here but "Low Pass" in the low-pass table, so a code means something
    // only together with its own table.
    highPassFilterMap.insert(QStringLiteral("2nd Order"), 11);
    highPassFilterMap.insert(QStringLiteral("Elliptical"), 12);
}

void QelControlPointMap::CreateLowPassFilterMap()
{
    Fill(lowPassFilterMap, BUTTERWORTH_AND_LINKWITZ_RILEY);
    lowPassFilterMap.insert(QStringLiteral("Low Pass"), 11);
}

void QelControlPointMap::CreateDelayTypeMap()
{
    Fill(delayTypeMap, {{QStringLiteral("milliseconds"), 0},
                        {QStringLiteral("feet"), 1},
                        {QStringLiteral("meters"), 2},
                        {QStringLiteral("frames (24fps)"), 3},
                        {QStringLiteral("frames (25fps)"), 4},
                        {QStringLiteral("frames (30fps)"), 5},
                        {QStringLiteral("samples (96kHz)"), 6}});
}

void QelControlPointMap::CreateShapingSlopeMap()
{
    Fill(shapingSlopeMap, {{QStringLiteral("6 dB/oct"), 1},
                           {QStringLiteral("12 dB/oct"), 2},
                           {QStringLiteral("18 dB/oct"), 3},
                           {QStringLiteral("24 dB/oct"), 4},
                           {QStringLiteral("30 dB/oct"), 5},
                           {QStringLiteral("36 dB/oct"), 6},
                           {QStringLiteral("48 dB/oct"), 8}});
}

// The processor records' steering list, coded by its order.
void QelControlPointMap::CreateVRSKProductTypeMap()
{
    vrskProductTypeMap.clear();
    const QStringList types = QelProductDefinition::BuiltIn().ProcessorSteeringProductTypes();
    // The position is the code, so inserting a type into the middle of the list renumbers all
    // those after it.
    for (int code = 0; code < types.size(); ++code)
        vrskProductTypeMap.insert(types.at(code), code);
}

void QelControlPointMap::CreateVRSKControlTypeMap()
{
    Fill(vrskControlTypeMap, {{QStringLiteral("Beam Spread"), 0}, {QStringLiteral("Steer Up"), 1}});
}

void QelControlPointMap::CreateQelPathexNameMap()
{
    // These codes must stay equal to the QEL_PATHEX_SUBS_DATA values. Through CodeOf, an unlisted
    // name gives 0, which is QEL_PATHEX_NONE.
    Fill(pathexNameMap, {{QStringLiteral("mute"), 1},
                         {QStringLiteral("gain"), 2},
                         {QStringLiteral("delay"), 3},
                         {QStringLiteral("polarity_reversal"), 4},
                         {QStringLiteral("equalization_bypass"), 5},
                         {QStringLiteral("name"), 6},
                         {QStringLiteral("delay_type"), 7},
                         {QStringLiteral("bypass"), 8},
                         {QStringLiteral("highpass"), 9},
                         {QStringLiteral("lowpass"), 10},
                         {QStringLiteral("atmospheric"), 11},
                         {QStringLiteral("delay_integration"), 12},
                         {QStringLiteral("eq"), 13},
                         {QStringLiteral("ystrel"), 14},
                         {QStringLiteral("allpass"), 15},
                         {QStringLiteral("beam_control_allpass"), 16},
                         {QStringLiteral("beam_control_array"), 17}});
}

// The processors' own band frequencies: not a regular series.
void QelControlPointMap::CreateQelDelayIntFreqDefaultValuesMap()
{
    static const int frequencies[] = {32, 62, 128, 256, 362, 512, 724, 1024, 1448, 2048, 2806, 4096, 5793, 400};
    delayIntFreqDefaultValuesMap.clear();
    // The keys are array positions from 0 to 13, so band 5 gives 512. The bound follows the
    // array's size, and a new entry adds a band.
    for (int band = 0; band < int(sizeof(frequencies) / sizeof(frequencies[0])); ++band)
        delayIntFreqDefaultValuesMap.insert(band, frequencies[band]);
}

int QelControlPointMap::CodeOf(const QMap<QString, int> &table, const QString &name)
{
    // In several tables 0 is also a real code, such as "milliseconds" or "All Pass", so the result
    // alone does not tell an unknown name from that row.
    return table.value(name, 0);
}

bool QelControlPointMap::FindName(const QMap<QString, int> &table, int code, QString *name)
{
    // QMap iterates in key order, which decides the result when rows share a code. The name
    // pointer is written without a null test once a row matches.
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() == code) {
            *name = it.key();
            return true;
        }
    }
    return false;
}

QString QelControlPointMap::NameOf(const QMap<QString, int> &table, int code)
{
    QString name;
    // The result can be ignored because the name starts empty and stays so without a match.
    FindName(table, code, &name);
    return name;
}

QString QelControlPointMap::BoolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString QelControlPointMap::RealText(float value)
{
    // Six digits hide the error of widening: 0.1f gives "0.1". Large values turn to exponent form,
    // so 1234567 gives "1.23457e+06".
    return QString::number(static_cast<double>(value), 'g', 6);
}

QString QelControlPointMap::PlainText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Unwanted characters are dropped, not escaped or replaced by a blank. Line feed, carriage
    // return and tab are control characters; the two separator categories cover the Unicode line
    // and paragraph separators.
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control && c.category() != QChar::Separator_Line
            && c.category() != QChar::Separator_Paragraph && c != QLatin1Char('\''))
            out.append(c);
    return out;
}

QString QelControlPointMap::QuotedText(const QString &text)
{
    // The outer quotes are added after filtering, which would remove them too. The text O'Hall
    // becomes 'OHall', and an empty text becomes two quotes.
    return QLatin1Char('\'') + PlainText(text) + QLatin1Char('\'');
}
