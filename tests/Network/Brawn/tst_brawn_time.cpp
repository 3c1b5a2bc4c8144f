// Timestamps and intervals as text: calendar breakdown and reassembly under fixed time
// zones, date-pattern tokens, the date-and-time text written and read, and interval texts
// printed and parsed. Every case sets the time zone it needs, so the results do not depend
// on the machine's zone.
#include "BrawnZoneScope.h"

#include "Network/Brawn/util/TimeUtilityFunctions.h"

#include <QTest>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

using namespace Brawn;

namespace {

// 2024-03-05 14:07:09 UTC, a Tuesday, plus 123 microseconds.
constexpr quint64 kMarch5 = 1709647629ull * 1000000ull + 123ull;
// Stamps count microseconds. The ull suffix keeps the products in 64 bits, as seconds since 1970
// times a million do not fit in 32.
constexpr quint64 kSecond = 1000000ull;
constexpr quint64 kHour = 3600ull * kSecond;

// Prints month and day as stored, counted from 0, so 5 March appears as 2024-2-4. Weekdays count
// from Sunday as 0.
QString DescribeBrawnTime(const HumanReadableTimeValues& v)
{
  return QString::asprintf("%d-%d-%d w%d %02d:%02d:%02d.%06d", v.GetYear(), v.GetMonth(), v.GetDayOfMonth(),
                           v.GetDayOfWeek(), v.GetHour(), v.GetMinute(), v.GetSecond(), v.GetMicrosecond());
}

QString QBrawnTime(const String& s)
{
  return QString::fromLatin1(s.Cstr());
}

} // namespace

// Slots ending in "_data" supply the rows for the slot of the same name. Texts are compared
// through QBrawnTime, so a failing row prints both values.
class TstBrawnTime : public QObject
{
  Q_OBJECT
private slots:
  // Runs once before the other slots. The C library picks up the new TZ value at tzset(). Tests
  // without a ZoneScope of their own, such as breakdownAndReassemblyFailures, start from this
  // zone.
  void initTestCase()
  {
    qputenv("TZ", "UTC");
    tzset();
  }

  void breakdownAndReassembly_data()
  {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<uint32_t>("zone");
    QTest::addColumn<quint64>("stamp");
    QTest::addColumn<QString>("values");  // year-month-day (from 0) weekday hh:mm:ss.micro

    QTest::newRow("UTC") << QByteArray("UTC") << ZONE_UTC << kMarch5 << "2024-2-4 w2 14:07:09.000123";
    // In a TZ text the sign is the reverse of the usual one: XYZ-3 is three hours ahead of UTC, so
    // 14:07 is shown as 17:07, and ABC+5 is five hours behind.
    QTest::newRow("UTC stamp shown three hours east") << QByteArray("XYZ-3") << ZONE_UTC << kMarch5
                                                      << "2024-2-4 w2 17:07:09.000123";
    QTest::newRow("UTC stamp shown five hours west") << QByteArray("ABC+5") << ZONE_UTC << kMarch5
                                                     << "2024-2-4 w2 09:07:09.000123";
    // A local stamp already holds the wall clock time, so the zone's offset must not be added
    // again.
    QTest::newRow("local stamp taken as it stands") << QByteArray("XYZ-3") << ZONE_LOCAL << kMarch5
                                                    << "2024-2-4 w2 14:07:09.000123";
    // Breaking a stamp down treats 2 like ZONE_LOCAL, whereas parsing a date text treats it as
    // UTC, as a row of dateTextParsing shows.
    QTest::newRow("selector 2 counts as local") << QByteArray("XYZ-3") << 2u << kMarch5
                                                << "2024-2-4 w2 14:07:09.000123";
    QTest::newRow("the epoch, a Thursday") << QByteArray("UTC") << ZONE_UTC << quint64(0)
                                           << "1970-0-0 w4 00:00:00.000000";
    // The stamp is 22:00 UTC on 31 December 2024. Three hours more must carry through day, month
    // and year, and move the weekday to Wednesday.
    QTest::newRow("east of UTC it is already new year") << QByteArray("XYZ-3") << ZONE_UTC
                                                        << 1735682400ull * kSecond << "2025-0-0 w3 01:00:00.000000";
    // Month 1 and day 28, both from 0, are 29 February. One microsecond later it would be March.
    QTest::newRow("leap day, last microsecond") << QByteArray("UTC") << ZONE_UTC
                                                << 1709251199ull * kSecond + 999999ull << "2024-1-28 w4 23:59:59.999999";
    // Summer time all year: two hours ahead, an hour more than standard time.
    QTest::newRow("summer time") << QByteArray("AAA-1BBB,J1/0,J365/25") << ZONE_UTC << kMarch5
                                 << "2024-2-4 w2 16:07:09.000123";
  }

  // Takes a stamp apart and puts it together again with the same selector, so an offset applied
  // one way must be undone the other way.
  void breakdownAndReassembly()
  {
    QFETCH(QByteArray, tz);
    QFETCH(uint32_t, zone);
    QFETCH(quint64, stamp);
    QFETCH(QString, values);
    // Must come before the conversions, and needs a name: an unnamed object would be destroyed at
    // the end of its own statement.
    const ZoneScope scope(tz);
    HumanReadableTimeValues v;
    QCOMPARE(GetHumanReadableTimeValues(stamp, v, zone), STATUS_OK);
    QCOMPARE(DescribeBrawnTime(v), values);
    // Back to the same stamp in whole seconds: the microseconds are not used.
    uint64_t back = 1;
    // back starts at 1 so that the epoch row, whose answer is 0, proves that the value was
    // written.
    QCOMPARE(GetTimeStampFromHumanReadableTimeValues(v, back, zone), STATUS_OK);
    QCOMPARE(quint64(back), stamp - stamp % kSecond);
  }

  void breakdownAndReassemblyFailures()
  {
    // The fields are year, month, day, weekday, hour, minute, second and microsecond. Each has a
    // different value, so a change to any one of them by a failing call shows in the comparison
    // below.
    HumanReadableTimeValues v(2000, 1, 2, 3, 4, 5, 6, 7);
    const HumanReadableTimeValues before = v;
    QCOMPARE(GetHumanReadableTimeValues(TIME_INFINITE, v, ZONE_UTC), STATUS_FAILED);
    QCOMPARE(GetHumanReadableTimeValues(TIME_INFINITE, v, ZONE_LOCAL), STATUS_FAILED);
    QVERIFY(v == before);
    // Before 1970 there is no unsigned timestamp; the last second of 1969 is the error value.
    uint64_t stamp = 42;
    QCOMPARE(GetTimeStampFromHumanReadableTimeValues(HumanReadableTimeValues(1969, 11, 30, 0, 23, 59, 59, 0), stamp,
                                                     ZONE_LOCAL),
             STATUS_FAILED);
    // Years before the epoch are refused for either selector, not wrapped round to a huge unsigned
    // stamp.
    QCOMPARE(GetTimeStampFromHumanReadableTimeValues(HumanReadableTimeValues(1960, 0, 0, 0, 0, 0, 0, 0), stamp,
                                                     ZONE_UTC),
             STATUS_FAILED);
    // Both failed calls must leave the output as it was, so a caller's earlier value survives an
    // error.
    QCOMPARE(stamp, uint64_t(42));
    // Out-of-range fields carry over as the calendar does: month 12 is January of the next year.
    QCOMPARE(GetTimeStampFromHumanReadableTimeValues(HumanReadableTimeValues(2023, 12, 0, 0, 0, 0, 1, 0), stamp,
                                                     ZONE_LOCAL),
             STATUS_OK);
    // One second past midnight on 1 January 2024: month 12 of 2023 carried into the next year.
    QCOMPARE(quint64(stamp), 1704067201ull * kSecond);
  }

  void tokens_data()
  {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("dayOfWeek");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // 5 March 2024, a Tuesday, 14:07:09 and 123 microseconds, unless the row changes a field.
    QTest::newRow("date") << 2 << 2 << "%Y-%M-%D" << "2024-03-05";
    QTest::newRow("names") << 2 << 2 << "%q, %Q" << "Tuesday, March";
    QTest::newRow("percent") << 2 << 2 << "100%%" << "100%";
    QTest::newRow("plain") << 2 << 2 << "plain" << "plain";
    QTest::newRow("empty") << 2 << 2 << "" << "";
    // A percent sign that starts no known token is copied as it stands, and so is the letter after
    // it.
    QTest::newRow("lone percent and unknown letters stay") << 2 << 2 << "50% %Z %" << "50% %Z %";
    QTest::newRow("%T") << 2 << 2 << "%T" << "March 05 2024 14:07:09";
    QTest::newRow("%t") << 2 << 2 << "%t" << "2024/03/05 14:07:09";
    QTest::newRow("%f, for file names") << 2 << 2 << "log_%f.txt" << "log_2024-03-05_14h07m09.txt";
    // Both letter cases give the same number, counted from 1: stored day 4 prints as 05 and stored
    // weekday 2 as 03.
    QTest::newRow("both day and weekday letters") << 2 << 2 << "%d %D %w %W" << "05 05 03 03";
    // Case matters here: %m is the minute, while %M in the first row is the month.
    QTest::newRow("time and microseconds") << 2 << 2 << "%h:%m:%s.%x" << "14:07:09.000123";
    QTest::newRow("every occurrence") << 2 << 2 << "%Y %Y" << "2024 2024";
    // "%%" turns into "%" first, which then forms a token with the letter after it.
    QTest::newRow("escaped percent joins a token") << 2 << 2 << "%%Y" << "2024";
    // Each pair is replaced once. The two signs that remain are not taken as a new pair, or only
    // one would be left.
    QTest::newRow("two escaped percents") << 2 << 2 << "%%%%" << "%%";
    // Only the name is clamped to the table of twelve. The number is the stored 15 plus 1, so the
    // two can disagree for a value out of range.
    QTest::newRow("month name clamped high") << 15 << 2 << "%Q %M" << "December 16";
    QTest::newRow("month name clamped low") << -3 << 2 << "%Q" << "January";
    // The same split for weekdays: 9 gives the last name, but the number prints as 10.
    QTest::newRow("day name clamped") << 2 << 9 << "%q %w" << "Saturday 10";
    QTest::newRow("day name clamped low") << 2 << -1 << "%q" << "Sunday";
  }

  void tokens()
  {
    QFETCH(int, month);
    QFETCH(int, dayOfWeek);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    const HumanReadableTimeValues v(2024, month, 4, dayOfWeek, 14, 7, 9, 123);
    QCOMPARE(QBrawnTime(v.ExpandTokens(String(pattern.toLatin1().constData()))), expected);
  }

  void toStringIsTheLongPattern()
  {
    const HumanReadableTimeValues v(2024, 2, 4, 2, 14, 7, 9, 123);
    QCOMPARE(QBrawnTime(v.ToString()), QString("March 05 2024 14:07:09"));
  }

  // The same seed is used twice, first to work out the number and then to let ExpandTokens draw
  // it. Both %r in the pattern must show the same number, so it is drawn once for a call, not once
  // for each token.
  void randomTokenIsOneNumberFromTwoDraws()
  {
    std::srand(7);
    // The first draw forms the upper 32 bits. Two separate statements fix the order, since C++
    // does not say which operand of | would be evaluated first.
    const unsigned long long high = static_cast<unsigned int>(std::rand());
    const unsigned long long low = static_cast<unsigned int>(std::rand());
    const QString number = QString::number((high << 32) | low);
    std::srand(7);
    const HumanReadableTimeValues v;
    QCOMPARE(QBrawnTime(v.ExpandTokens(String("%r-%r"))), number + "-" + number);
  }

  void dateTexts_data()
  {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<uint32_t>("zone");
    QTest::addColumn<quint64>("stamp");
    QTest::addColumn<QString>("text");

    QTest::newRow("UTC") << QByteArray("UTC") << ZONE_UTC << kMarch5 << "2024/03/05 14:07:09";
    QTest::newRow("shown three hours east") << QByteArray("XYZ-3") << ZONE_UTC << kMarch5 << "2024/03/05 17:07:09";
    QTest::newRow("local stamp as it stands") << QByteArray("XYZ-3") << ZONE_LOCAL << kMarch5
                                              << "2024/03/05 14:07:09";
    QTest::newRow("the epoch") << QByteArray("UTC") << ZONE_UTC << quint64(0) << "1970/01/01 00:00:00";
    // The offset includes minutes: 14:07 less 9:30 is 04:37. Code working in whole hours would
    // fail here.
    QTest::newRow("half-hour zone") << QByteArray("YST+9:30") << ZONE_UTC << kMarch5 << "2024/03/05 04:37:09";
    // Summer time in effect on that date: the text shows it and reads back to the same
    // instant.
    QTest::newRow("summer time") << QByteArray("AAA-1BBB,J1/0,J365/25") << ZONE_UTC << kMarch5
                                 << "2024/03/05 16:07:09";
    // The parser looks for "never" inside the text, so the bracketed form reads back to the same
    // special stamp.
    QTest::newRow("never") << QByteArray("UTC") << ZONE_UTC << quint64(TIME_INFINITE) << "(never)";
  }

  void dateTexts()
  {
    QFETCH(QByteArray, tz);
    QFETCH(uint32_t, zone);
    QFETCH(quint64, stamp);
    QFETCH(QString, text);
    const ZoneScope scope(tz);
    QCOMPARE(QBrawnTime(GetHumanReadableTimeString(stamp, zone)), text);
    // The text shows whole seconds, so the 123 microseconds of kMarch5 cannot come back.
    // TIME_INFINITE is a marker, not a time, and rounding it down would turn it into an ordinary
    // stamp.
    const quint64 whole = (stamp == TIME_INFINITE) ? stamp : stamp - stamp % kSecond;
    QCOMPARE(quint64(ParseHumanReadableTimeString(String(text.toLatin1().constData()), zone)), whole);
  }

  void dateTextParsing_data()
  {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<uint32_t>("zone");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("expected");

    const quint64 march5 = 1709596800ull * kSecond;  // 2024-03-05 00:00:00 UTC
    QTest::newRow("date only") << QByteArray("UTC") << ZONE_UTC << "2024/03/05" << march5;
    // A run of spaces, slashes or colons counts as one separator. 1:2:3 is 3600 + 120 + 3 = 3723
    // seconds.
    QTest::newRow("unpadded, runs of separators") << QByteArray("UTC") << ZONE_UTC << "  2024//3/5   1:2:3"
                                                  << march5 + 3723 * kSecond;
    QTest::newRow("tokens beyond six ignored") << QByteArray("UTC") << ZONE_UTC << "2024/03/05 00:00:07 99"
                                               << march5 + 7 * kSecond;
    // A missing day counts as 0: the last day of the month before.
    QTest::newRow("year only") << QByteArray("UTC") << ZONE_UTC << "2024" << 1703980800ull * kSecond;
    // The text is wall clock time three hours ahead of UTC, so 03:00 there is midnight UTC.
    QTest::newRow("text read as local wall clock") << QByteArray("XYZ-3") << ZONE_UTC << "2024/03/05 03:00:00"
                                                   << march5;
    // A local stamp keeps the clock reading as written, hence three hours more than the row above
    // for the same text.
    QTest::newRow("local selector keeps the wall clock") << QByteArray("XYZ-3") << ZONE_LOCAL
                                                         << "2024/03/05 03:00:00" << march5 + 3 * kHour;
    // Only selector 1 asks for a local stamp here; every other one gives UTC.
    QTest::newRow("selector 2 gives UTC") << QByteArray("XYZ-3") << 2u << "2024/03/05 03:00:00" << march5;
    QTest::newRow("never, any case") << QByteArray("UTC") << ZONE_UTC << "NeVeR" << quint64(TIME_INFINITE);
    // Any text containing the word counts, unlike the interval parser, where "never" must be the
    // whole text.
    QTest::newRow("never inside a word") << QByteArray("UTC") << ZONE_LOCAL << "whenever" << quint64(TIME_INFINITE);
    // Nothing given is the year 1900, which no unsigned stamp reaches.
    QTest::newRow("empty") << QByteArray("UTC") << ZONE_UTC << "" << quint64(0);
    // Dates too early for an unsigned stamp give 0, which is also the stamp of the epoch itself,
    // so the result alone cannot tell the two apart.
    QTest::newRow("before 1970") << QByteArray("UTC") << ZONE_LOCAL << "1969/12/31 23:59:59" << quint64(0);
  }

  void dateTextParsing()
  {
    QFETCH(QByteArray, tz);
    QFETCH(uint32_t, zone);
    QFETCH(QString, text);
    QFETCH(quint64, expected);
    const ZoneScope scope(tz);
    QCOMPARE(quint64(ParseHumanReadableTimeString(String(text.toLatin1().constData()), zone)), expected);
  }

  // The columns are the interval, the most clauses to print, the rest that may be ignored, whether
  // to round, the text, and whether that text states the interval in full.
  void intervalTexts_data()
  {
    QTest::addColumn<quint64>("micros");
    QTest::addColumn<uint32_t>("clauses");
    QTest::addColumn<quint64>("precision");
    QTest::addColumn<bool>("roundUp");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exact");

    const uint32_t all = UNLIMITED;
    QTest::newRow("0") << quint64(0) << all << quint64(0) << false << "0 microseconds" << true;
    QTest::newRow("1") << quint64(1) << all << quint64(0) << false << "1 microsecond" << true;
    QTest::newRow("999") << quint64(999) << all << quint64(0) << false << "999 microseconds" << true;
    QTest::newRow("1000") << quint64(1000) << all << quint64(0) << false << "1 millisecond" << true;
    // The 500 milliseconds left out make the text inexact.
    QTest::newRow("1.5 s, one clause") << quint64(1500000) << 1u << quint64(0) << false << "1 second" << false;
    QTest::newRow("1.5 s, two clauses") << quint64(1500000) << 2u << quint64(0) << false
                                        << "1 second, 500 milliseconds" << true;
    // The rest is exactly half a second, and half rounds up. The next row is one microsecond short
    // of that and stays at 1.
    QTest::newRow("1.5 s, one clause rounded") << quint64(1500000) << 1u << quint64(0) << true << "2 seconds"
                                               << false;
    QTest::newRow("just under half a unit not rounded") << quint64(1499999) << 1u << quint64(0) << true
                                                        << "1 second" << false;
    // A limit of 0 still prints one clause, with the same result as a limit of 1.
    QTest::newRow("no clause limit, zero clauses") << quint64(1500000) << 0u << quint64(0) << false << "1 second"
                                                   << false;
    // A rest within the precision ends the text; a rest above it gets its own clause.
    QTest::newRow("rest within the precision") << quint64(1500000) << all << quint64(500000) << false
                                               << "1 second" << false;
    QTest::newRow("rest within the precision, rounded") << quint64(1500000) << all << quint64(500000) << true
                                                        << "2 seconds" << false;
    // The rest of 500000 is one above the precision, so it is printed. Nothing is left over, so
    // the rounding flag has no effect and the text is exact.
    QTest::newRow("rest above the precision") << quint64(1500000) << all << quint64(499999) << true
                                              << "1 second, 500 milliseconds" << true;
    // 90061 seconds is 86400 + 3600 + 60 + 1, one of each unit.
    QTest::newRow("day, hour, minute, second") << quint64(90061000000ull) << 4u << quint64(0) << false
                                               << "1 day, 1 hour, 1 minute, 1 second" << true;
    // The later clauses are never rounded.
    QTest::newRow("two clauses of four") << quint64(90061000000ull) << 2u << quint64(0) << true
                                         << "1 day, 1 hour" << false;
    QTest::newRow("an hour and a half") << 5400000000ull << all << quint64(0) << false << "1 hour, 30 minutes"
                                        << true;
    QTest::newRow("weeks") << 1209600000000ull << all << quint64(0) << false << "2 weeks" << true;
    QTest::newRow("a month is 30 days") << 2592000000000ull << all << quint64(0) << false << "1 month" << true;
    // Twelve months of 30 days are 360, and the 4 days left are too few for a week.
    QTest::newRow("364 days") << 31449600000000ull << all << quint64(0) << false << "12 months, 4 days" << true;
    // A year is a unit of its own, not twelve months, which would come to only 360 days.
    QTest::newRow("a year is 365 days") << 31536000000000ull << all << quint64(0) << false << "1 year" << true;
    // Units with a count of zero are left out, so the text goes straight from hours to
    // microseconds.
    QTest::newRow("skipped units") << 3600000001ull << all << quint64(0) << false << "1 hour, 1 microsecond"
                                   << true;
    QTest::newRow("milliseconds rounded") << quint64(1500) << 1u << quint64(0) << true << "2 milliseconds"
                                          << false;
    // The whole years leave a little over 152 days: five months of 30 days, plus a rest that the
    // limit of two clauses drops.
    QTest::newRow("largest finite") << 0xFFFFFFFFFFFFFFFEull << 2u << quint64(0) << false
                                    << "584942 years, 5 months" << false;
    QTest::newRow("forever") << quint64(TIME_INFINITE) << all << quint64(0) << false << "forever" << true;
  }

  void intervalTexts()
  {
    QFETCH(quint64, micros);
    QFETCH(uint32_t, clauses);
    QFETCH(quint64, precision);
    QFETCH(bool, roundUp);
    QFETCH(QString, text);
    QFETCH(bool, exact);
    // Starts as the opposite of the expected value, so the check below fails if the function never
    // sets it.
    bool isExact = !exact;
    QCOMPARE(QBrawnTime(GetHumanReadableTimeIntervalString(micros, clauses, precision, &isExact, roundUp)), text);
    QCOMPARE(isExact, exact);
    // The flag is optional: passing null must be accepted and must give the same text.
    QCOMPARE(QBrawnTime(GetHumanReadableTimeIntervalString(micros, clauses, precision, nullptr, roundUp)), text);
    // An exact text reads back to the same interval.
    if (exact) {
      // Only exact rows can be read back, since an inexact text has lost part of the interval. The
      // units used for printing and parsing must therefore stay the same size.
      QCOMPARE(quint64(ParseHumanReadableTimeIntervalString(String(text.toLatin1().constData()))), micros);
    }
  }

  void signedIntervalTexts_data()
  {
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<QString>("text");

    QTest::newRow("negative") << qint64(-5000000) << "-5 seconds";
    QTest::newRow("minus one") << qint64(-1) << "-1 microsecond";
    QTest::newRow("zero") << qint64(0) << "0 microseconds";
    QTest::newRow("positive") << qint64(90000000) << "1 minute, 30 seconds";
    // The largest signed value stands for forever, so the longest interval printed in units is one
    // microsecond shorter.
    QTest::newRow("largest is forever") << qint64(0x7FFFFFFFFFFFFFFFll) << "forever";
    QTest::newRow("one below the largest") << qint64(0x7FFFFFFFFFFFFFFEll)
      << "292471 years, 2 months, 2 weeks, 2 days, 4 hours, 54 seconds, 775 milliseconds, 806 microseconds";
    // The magnitude here is 2^63, which a signed 64-bit value cannot hold, so it must be formed as
    // unsigned. It ends in 808, two more than the 806 of the row above.
    QTest::newRow("most negative")
      << qint64(std::numeric_limits<qint64>::min())
      << "-292471 years, 2 months, 2 weeks, 2 days, 4 hours, 54 seconds, 775 milliseconds, 808 microseconds";
  }

  void signedIntervalTexts()
  {
    QFETCH(qint64, micros);
    QFETCH(QString, text);
    bool exact = false;
    QCOMPARE(QBrawnTime(GetHumanReadableSignedTimeIntervalString(micros, UNLIMITED, 0, &exact, false)), text);
    QVERIFY(exact);
    // Every text here is exact, so it reads back, sign included.
    if (micros != std::numeric_limits<qint64>::min()) {
      // The most negative value is left out because its magnitude is one past the largest qint64,
      // and signedIntervalParsing expects texts beyond that range to stop at plus or minus the
      // largest.
      QCOMPARE(qint64(ParseHumanReadableSignedTimeIntervalString(String(text.toLatin1().constData()))), micros);
    }
  }

  void intervalParsing_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("expected");

    QTest::newRow("fraction of an hour") << "1.5h" << 5400000000ull;
    QTest::newRow("milliseconds") << "250ms" << quint64(250000);
    QTest::newRow("bare number is seconds") << "10" << quint64(10000000);
    QTest::newRow("bare fraction is seconds") << "1.5" << quint64(1500000);
    // A known unit without a number counts as one of it, while an unknown word alone gives 0, as
    // "bogus" shows.
    QTest::newRow("unit word alone") << "hour" << 3600000000ull;
    // Units are told apart by how they begin. "micro", "milli" and "mo" have meanings of their
    // own, and other words starting with m, like this one, fall back to minutes.
    QTest::newRow("mic is minutes") << "mic" << quint64(60000000);
    QTest::newRow("INFINITE") << "INFINITE" << quint64(TIME_INFINITE);
    QTest::newRow("inf prefix") << "inf and beyond" << quint64(TIME_INFINITE);
    QTest::newRow("forever, any case") << "ForEver" << quint64(TIME_INFINITE);
    QTest::newRow("never") << "never" << quint64(TIME_INFINITE);
    // Not being the whole text, "never" is just an unknown word without a number, hence 0.
    QTest::newRow("never is only the whole text") << "never more" << quint64(0);
    QTest::newRow("empty") << "" << quint64(0);
    QTest::newRow("unknown word alone") << "bogus" << quint64(0);
    // The number still counts, in seconds, as if no unit had been written.
    QTest::newRow("unknown word after a number is seconds") << "5 bogus" << quint64(5000000);
    QTest::newRow("us") << "7us" << quint64(7);
    QTest::newRow("micro, long form") << "7 Microseconds" << quint64(7);
    QTest::newRow("milli, long form") << "7 millis" << quint64(7000);
    QTest::newRow("mo is months") << "1 mo" << 2592000000000ull;
    QTest::newRow("m is minutes") << "2 m" << quint64(120000000);
    QTest::newRow("days and weeks") << "1 w 2 d" << (604800000000ull + 2 * 86400000000ull);
    QTest::newRow("years") << "2y" << 2 * 31536000000000ull;
    // A digit after a unit starts the next clause, so no comma or space is needed between them.
    QTest::newRow("clauses without separators") << "1h30m" << 5400000000ull;
    QTest::newRow("text before the number") << "about 3 seconds" << quint64(3000000);
    QTest::newRow("fraction below one") << "0.25 s" << quint64(250000);
    QTest::newRow("a sum of clauses") << "1 day, 1 hour, 1 minute, 1 second" << 90061000000ull;
    // Out of range: forever, never a wrapped small value.
    QTest::newRow("product beyond range") << "999999999999 years" << quint64(TIME_INFINITE);
    // The value must be checked before it is turned into an integer: in C++ converting a
    // floating-point number too large for the integer type is undefined.
    QTest::newRow("fraction beyond range") << "1.0e30 s" << quint64(TIME_INFINITE);
    // Each clause fits by itself, but after 584942 years less than one more year remains in 64
    // bits, so the addition needs its own check. The next row adds only a second and still fits.
    QTest::newRow("sum beyond range") << "584942 years, 1 year" << quint64(TIME_INFINITE);
    QTest::newRow("largest sum in range") << "584942 years, 1 s" << (18446730912000000000ull + 1000000ull);
  }

  void intervalParsing()
  {
    QFETCH(QString, text);
    QFETCH(quint64, expected);
    QCOMPARE(quint64(ParseHumanReadableTimeIntervalString(String(text.toLatin1().constData()))), expected);
  }

  void signedIntervalParsing_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("negative") << "-5s" << qint64(-5000000);
    QTest::newRow("positive") << "5s" << qint64(5000000);
    QTest::newRow("minus zero") << "-0" << qint64(0);
    QTest::newRow("forever") << "forever" << qint64(0x7FFFFFFFFFFFFFFFll);
    // Minus forever is the negated largest value, one above the most negative qint64, so the two
    // forevers mirror each other.
    QTest::newRow("minus forever") << "-forever" << -qint64(0x7FFFFFFFFFFFFFFFll);
    QTest::newRow("only the first minus counts") << "--5s" << qint64(-5000000);
    // About 1.2e19 microseconds fits in an unsigned 64-bit value but not in a signed one, so this
    // row reaches the signed limit without first hitting the unsigned one.
    QTest::newRow("beyond the signed range") << "20000000 weeks" << qint64(0x7FFFFFFFFFFFFFFFll);
    QTest::newRow("beyond the signed range, negative") << "-20000000 weeks" << -qint64(0x7FFFFFFFFFFFFFFFll);
  }

  void signedIntervalParsing()
  {
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QCOMPARE(qint64(ParseHumanReadableSignedTimeIntervalString(String(text.toLatin1().constData()))), expected);
  }
};

// Runs on a core application, without a GUI. The .moc include must follow because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TstBrawnTime)
#include "tst_brawn_time.moc"
