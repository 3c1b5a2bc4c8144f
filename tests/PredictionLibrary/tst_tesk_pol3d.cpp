// Directivity file readers over the four layouts, and their refusal of bad files.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibFileData.h"
#include "PredictionLibrary/TeskLibPol3D.h"
#include "PredictionLibrary/TeskLib_initialize.h"

#include "Pol3DTestWriter.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {
// The path as the readers take it: UTF-8 bytes with a length rather than a terminator. pad appends
// NUL bytes that count towards that length, so a padded path checks that the readers drop trailing
// NULs before opening the file.
QByteArray rowTeskPol3d(const QString &path, int pad = 0)
{
  return path.toUtf8() + QByteArray(pad, '\0');
}

// The status of -1 means that no reader has run. values and cols are filled only on POL3D_OK;
// values then holds 65160 directions for the first bin, followed by 65160 for the next.
struct BandResult {
  int status = -1;
  double delay = 0, distance = 0, gains[3] = {0, 0, 0};
  std::vector<creal_T> values;
  int cols = 0;
};

// Copies the balloon into a vector and destroys the array before returning, so callers have
// nothing to free, whether the read succeeds or not.
BandResult readBand(QByteArray path, const std::vector<double> &freqs)
{
  BandResult r;
  emxArray_creal_T *balloon = nullptr;
  emxInitArray_creal_T(&balloon, 2);
  const int32_T size[2] = {1, int32_T(path.size())};
  r.status = b_readPol3DFile(path.data(), size, freqs.data(), int32_T(freqs.size()), &r.delay,
                             &r.distance, r.gains, balloon);
  if (r.status == POL3D_OK) {
    r.cols = balloon->size[1];
    r.values.assign(balloon->data, balloon->data + 65160 * balloon->size[1]);
  }
  emxDestroyArray_creal_T(balloon);
  return r;
}

// One direction over all 512 bins. values has no initializer, so read it only after checking that
// status is POL3D_OK.
struct DirectionResult {
  int status = -1;
  double delay = 0, distance = 0, gains[3] = {0, 0, 0}, peak = 0;
  creal_T values[512];
};

DirectionResult readDirection(QByteArray path, double a, double p)
{
  DirectionResult r;
  const int32_T size[2] = {1, int32_T(path.size())};
  r.status = b_readPol3DFileForPelm(path.data(), size, a, p, &r.delay, &r.distance, r.gains, &r.peak,
                                    r.values);
  return r;
}

// Exact comparison is right here because the expected values come from pol3DDecode on the same
// words, so no rounding difference is allowed for.
bool same(const creal_T &a, const creal_T &b) { return a.re == b.re && a.im == b.im; }

// Returns n neighbouring axis frequencies from a 0-based bin. There are 48 bins per octave and bin
// 256 lies at 500 Hz, so bin 304 is 1000 Hz and bin 0 about 12.4 Hz. Nothing stops at bin 511: a
// longer request simply continues the formula past the axis, which the refusal tests rely on.
std::vector<double> band(int firstBin, int n)
{
  std::vector<double> f;
  for (int i = 0; i < n; ++i)
    f.push_back(500.0 * std::pow(2.0, (firstBin + i - 256) / 48.0));
  return f;
}

// A header of 1024 NUL bytes with two texts laid over it. Each replacement has the length of what
// it replaces, so the other offsets do not move as long as the text ends inside the header. An
// empty text changes nothing.
QByteArray textHeader(const QByteArray &a, int atA, const QByteArray &b, int atB)
{
  QByteArray t(1024, '\0');
  t.replace(atA, a.size(), a);
  t.replace(atB, b.size(), b);
  return t;
}
} // namespace

// Every test writes its own file through writePol3D into the shared temporary directory and reads
// it back through the path helpers above. Expected values come from pol3DPatternWord, so a value
// taken from the wrong bin, direction or half of the file shows up as a mismatch.
class TstTeskPol3D : public QObject
{
  Q_OBJECT
  QTemporaryDir dir;
  QString bandFile; // written by the first band-check row, read by the others

private slots:
  // Runs before all other slots: without the directory no fixture can be written, and the library
  // is initialized before the first reader is called.
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    TeskLib_initialize();
  }

  void decoding()
  {
    // Magnitude word 0 is 0 dB, a factor of 1, and phase word 0 is -180 degrees, hence -1. The
    // sine of pi is not exactly zero in doubles, so the imaginary part needs a tolerance.
    const creal_T zero = pol3DDecode(0, 0);
    QCOMPARE(zero.re, -1.0);
    QVERIFY(std::fabs(zero.im) < 1e-15);
    const creal_T ref = pol3DDecode(0, 32768);
    QCOMPARE(ref.re, 1.0);
    QCOMPARE(ref.im, 0.0);
    // 20 dB at 0 degrees: word 20 * 65536 / 180.
    const creal_T twenty = pol3DDecode(quint16(std::lround(20.0 * 65536.0 / 180.0)), 32768);
    // The exact word would be 7281.78, so it is rounded to 7282, which decodes to about 20.0006
    // dB. The expected value uses the rounded word; comparing with a plain factor of 10 would fail
    // at this tolerance.
    QVERIFY(std::fabs(twenty.re - std::pow(10.0, (7282.0 * 180.0 / 65536.0) / 20.0)) < 1e-12);
    // 90 degrees: 270 * 65536 / 360 = 49152.
    const creal_T quarter = pol3DDecode(0, 49152);
    QVERIFY(std::fabs(quarter.re) < 1e-15);
    QCOMPARE(quarter.im, 1.0);
  }

  // One balloon in each layout reads back identically through every reader.
  void everyLayoutReadsTheSameBalloon()
  {
    const std::vector<double> freqs = band(299, 4); // bins 300..303 (1-based)
    std::vector<creal_T> expected(size_t(65160 * 4));
    for (int k = 0; k < 4; ++k)
      for (int d = 0; d < 65160; ++d)
        expected[size_t(d + 65160 * k)] =
            pol3DDecode(pol3DPatternWord(299 + k, d, false), pol3DPatternWord(299 + k, d, true));

    // What the readers must report for each version word. The fixture sets the same delay,
    // distance, peak and text every time, so the differences show where a layout takes its fields
    // from: version 9 returns the stored peak of 91 and the others 85, while version 7 takes
    // 0.0125 and 8 from the text.
    struct Layout { quint64 version; double delay, distance, g0, g1, g2, peak; };
    const Layout layouts[4] = {
        {9, 0.002, 1.5, 110, 120, 130, 91},
        {8, 0.002, 1.5, 110, 120, 130, 85},
        {6, 0.0, 1.5, 55, 65, 75, 85},
        {7, 0.0125, 8.0, 35, 40, 45, 85},
    };
    for (const Layout &l : layouts) {
      Pol3DFixture f;
      f.versionWord = l.version;
      f.delay = 0.002;
      f.distance = 1.5;
      f.peak = 91.0;
      f.text = textHeader("Dly = 0.0125", 3, "Distance = 8", 700);
      f.word = pol3DPatternWord;
      const QString path = dir.filePath(QString("layout%1.pol3d").arg(l.version));
      QVERIFY(writePol3D(path, f));

      const BandResult r = readBand(rowTeskPol3d(path, 20), freqs);
      QCOMPARE(r.status, int(POL3D_OK));
      QCOMPARE(r.cols, 4);
      if (l.version == 6) {
        // The version word's own bits read as a double: a denormal of about 3e-323.
        quint64 bits = 6;
        // Copying the bytes reinterprets the integer as a double without breaking the aliasing
        // rules, as a pointer cast would.
        double expectedDelay;
        std::memcpy(&expectedDelay, &bits, 8);
        QCOMPARE(r.delay, expectedDelay);
      } else {
        QCOMPARE(r.delay, l.delay);
      }
      QCOMPARE(r.distance, l.distance);
      QCOMPARE(r.gains[0], l.g0);
      QCOMPARE(r.gains[1], l.g1);
      QCOMPARE(r.gains[2], l.g2);
      // Counting the differences turns 260640 comparisons into a single check.
      int mismatches = 0;
      for (size_t i = 0; i < expected.size(); ++i)
        mismatches += same(r.values[i], expected[i]) ? 0 : 1;
      QCOMPARE(mismatches, 0);

      // The SPL map's split, direction-major form of the same band.
      {
        // Here the four bins of a direction lie together, so bin k of direction d is at d * 4 + k,
        // while expected keeps it at d + 65160 * k.
        std::vector<double> re(65160 * 4), im(65160 * 4);
        Pol3DHeader h;
        QByteArray p = rowTeskPol3d(path, 3);
        const int32_T size[2] = {1, int32_T(p.size())};
        QCOMPARE(readPol3DBandSplit(p.data(), size, freqs.data(), 4, &h, re.data(), im.data()), int(POL3D_OK));
        QCOMPARE(h.distance, l.distance);
        QCOMPARE(h.gainLimits[1], l.g1);
        for (int d = 0; d < 65160; ++d)
          for (int k = 0; k < 4; ++k) {
            const creal_T &e = expected[size_t(d + 65160 * k)];
            if (re[size_t(d * 4 + k)] != e.re || im[size_t(d * 4 + k)] != e.im)
              ++mismatches;
          }
        QCOMPARE(mismatches, 0);
      }

      // The same band as the file's own words, direction-major: magnitudes, then phases.
      {
        // Eight words per direction: for direction 1 the magnitudes are at 8 to 11 and the phases
        // at 12 to 15.
        std::vector<quint16> words(65160 * 8);
        Pol3DHeader h;
        QByteArray p = rowTeskPol3d(path, 5);
        const int32_T size[2] = {1, int32_T(p.size())};
        QCOMPARE(readPol3DBandWords(p.data(), size, freqs.data(), 4, &h, words.data()), int(POL3D_OK));
        QCOMPARE(h.distance, l.distance);
        QCOMPARE(h.gainLimits[2], l.g2);
        for (int d = 0; d < 65160; ++d)
          for (int k = 0; k < 4; ++k)
            if (words[size_t(d * 8 + k)] != pol3DPatternWord(299 + k, d, false)
                || words[size_t(d * 8 + 4 + k)] != pol3DPatternWord(299 + k, d, true))
              ++mismatches;
        QCOMPARE(mismatches, 0);
      }

      // Directions (a=1, p=0) -> 181 and (a=0, p=1) -> 1, plus the grid's corners.
      const int dirs[4][2] = {{1, 0}, {0, 1}, {359, 180}, {0, 0}};
      for (const auto &ap : dirs) {
        // There are 181 values of the second index for each first one, so (359, 180) gives 65159,
        // the last of the 65160 directions.
        const int d = 181 * ap[0] + ap[1];
        const DirectionResult dr = readDirection(rowTeskPol3d(path), ap[0], ap[1]);
        QCOMPARE(dr.status, int(POL3D_OK));
        QCOMPARE(dr.peak, l.peak);
        QCOMPARE(dr.distance, l.distance);
        QCOMPARE(dr.gains[2], l.g2);
        for (int b = 0; b < 512; ++b)
          QVERIFY(same(dr.values[b], pol3DDecode(pol3DPatternWord(b, d, false), pol3DPatternWord(b, d, true))));
        // The band reader and the one-direction reader agree.
        for (int k = 0; k < 4; ++k)
          QVERIFY(same(dr.values[299 + k], r.values[size_t(d + 65160 * k)]));
      }
      // Each fixture takes about 133 MB, so it is deleted before the next layout is written.
      QVERIFY(QFile::remove(path));
    }
  }

  void textHeaderFields_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("delay");
    QTest::addColumn<double>("distance");
    // Without keys the distance is 4 and the delay 4/343. The last row shows that this delay is a
    // fixed default: it stays the same when the text gives another distance.
    QTest::newRow("no keys: defaults") << QByteArray(1024, '\0') << 4.0 / 343.0 << 4.0;
    QTest::newRow("keys in NUL text") << textHeader("Dly = 0.0125", 0, "Distance = 8", 300) << 0.0125 << 8.0;
    // The delay field is read at a fixed width, so it takes in the start of the next key and is no
    // longer a number, giving NaN. The distance key is searched for separately and is still found.
    QTest::newRow("next key inside the field")
        << textHeader("Dly = 0.01 Distance = 2", 10, "", 0) << qQNaN() << 2.0;
    QTest::newRow("line ends") << textHeader("Dly = 0.0125\r\n", 0, "Distance = 16\r\n", 40) << 0.0125 << 16.0;
    // The key and its " = " fill bytes 1012 to 1022, so only the "1" at byte 1023 lies inside the
    // 1024-byte header and the distance is 1, not 123.
    QTest::newRow("field cut at the header end") << textHeader("Distance = 123", 1012, "", 0) << 4.0 / 343.0 << 1.0;
  }
  void textHeaderFields()
  {
    QFETCH(QByteArray, text);
    QFETCH(double, delay);
    QFETCH(double, distance);
    Pol3DFixture f;
    f.versionWord = 0;
    f.text = text;
    // Only the header matters in this test, so every data word is zero.
    f.word = [](int, int, bool) { return quint16(0); };
    const QString path = dir.filePath("text.pol3d");
    QVERIFY(writePol3D(path, f));
    const DirectionResult r = readDirection(rowTeskPol3d(path), 10, 20);
    QCOMPARE(r.status, int(POL3D_OK));
    // NaN is not equal to itself, so this row needs its own check.
    if (std::isnan(delay))
      QVERIFY(std::isnan(r.delay));
    else
      QCOMPARE(r.delay, delay);
    QCOMPARE(r.distance, distance);
    // The text carries neither gains nor a peak, so these are the fixed values for text files.
    QCOMPARE(r.gains[0], 35.0);
    QCOMPARE(r.peak, 85.0);
    QVERIFY(QFile::remove(path));
  }

  void bandMatchesOnlyTheFirstFrequency()
  {
    Pol3DFixture f;
    f.word = pol3DPatternWord;
    const QString path = dir.filePath("band.pol3d");
    QVERIFY(writePol3D(path, f));
    std::vector<double> freqs = band(299, 3);
    // Bin 299 lies near 930 Hz, where neighbouring floats are about 6.1e-5 apart, so this shift is
    // smaller than one float step.
    freqs[0] += 5e-5; // within the single-precision tolerance
    freqs[1] = 1.0;   // later values are not looked at
    freqs[2] = -7.0;
    const BandResult r = readBand(rowTeskPol3d(path), freqs);
    QCOMPARE(r.status, int(POL3D_OK));
    // The third column is bin 301 although freqs[2] is -7: the first frequency sets the starting
    // bin and the count does the rest.
    QVERIFY(same(r.values[65160 * 2 + 5], pol3DDecode(pol3DPatternWord(301, 5, false), pol3DPatternWord(301, 5, true))));

    // The last bins of the axis are reachable; one bin more is refused.
    QCOMPARE(readBand(rowTeskPol3d(path), band(509, 3)).status, int(POL3D_OK));
    QCOMPARE(readBand(rowTeskPol3d(path), band(510, 3)).status, int(POL3D_BAND_OUT_OF_AXIS));
    // 501 Hz falls between bin 256 at 500 Hz and bin 257 at about 507.3 Hz, so it must be refused
    // rather than moved to the nearest bin.
    QCOMPARE(readBand(rowTeskPol3d(path), {501.0}).status, int(POL3D_FREQUENCY_NOT_ON_AXIS));
    QCOMPARE(readDirection(rowTeskPol3d(path), 360, 0).status, int(POL3D_DIRECTION_OUT_OF_GRID));
    QCOMPARE(readDirection(rowTeskPol3d(path), 0, 181).status, int(POL3D_DIRECTION_OUT_OF_GRID));
    QCOMPARE(readDirection(rowTeskPol3d(path), -1, 0).status, int(POL3D_DIRECTION_OUT_OF_GRID));
    // NaN fails every ordered comparison, so a check that only looks for values below 0 or above
    // the limit would let it through.
    QCOMPARE(readDirection(rowTeskPol3d(path), std::nan(""), 0).status, int(POL3D_DIRECTION_OUT_OF_GRID));
    QVERIFY(QFile::remove(path));
  }

  // Bytes past the layout are ignored: a longer file gives the balloon of the exact one.
  void longerFileReadsWithTheTailIgnored_data()
  {
    QTest::addColumn<int>("version");
    QTest::addColumn<qint64>("extra");
    QTest::newRow("interleaved, one byte more") << 9 << qint64(1);
    // One block is 65160 words of 2 bytes, the magnitudes or the phases of one bin. The 2048 bytes
    // of the next row are one direction: 512 bins with two words each.
    QTest::newRow("bin-major, a block more") << 6 << qint64(130320);
    QTest::newRow("text layout, a record more") << 7 << qint64(2048);
  }
  void longerFileReadsWithTheTailIgnored()
  {
    QFETCH(int, version);
    QFETCH(qint64, extra);
    Pol3DFixture f;
    f.versionWord = quint64(version);
    // Set here and in the text as well, so that the expected distance is 2.5 whichever of the two
    // the layout reads.
    f.distance = 2.5;
    f.text = textHeader("Distance = 2.5", 40, "", 0);
    f.sizeChange = extra;
    f.word = pol3DPatternWord;
    const QString path = dir.filePath("longer.pol3d");
    QVERIFY(writePol3D(path, f));
    // All three layouts have the same exact size: 65160 directions * 512 bins * 4 bytes =
    // 133447680, plus 12288 bytes. This check makes sure that the writer really added the tail.
    QCOMPARE(QFileInfo(path).size(), 133459968 + extra);

    // The last three bins, the ones nearest the end in a bin-major file, where an offset counted
    // back from the file size would go wrong.
    const BandResult r = readBand(rowTeskPol3d(path), band(509, 3));
    QCOMPARE(r.status, int(POL3D_OK));
    QCOMPARE(r.distance, 2.5);
    int mismatches = 0;
    for (int k = 0; k < 3; ++k)
      for (int d = 0; d < 65160; ++d)
        mismatches += same(r.values[size_t(d + 65160 * k)],
                           pol3DDecode(pol3DPatternWord(509 + k, d, false), pol3DPatternWord(509 + k, d, true)))
                          ? 0 : 1;
    QCOMPARE(mismatches, 0);

    // The last direction, whose record or phase run ends where the layout ends.
    const DirectionResult dr = readDirection(rowTeskPol3d(path), 359, 180);
    QCOMPARE(dr.status, int(POL3D_OK));
    for (int b = 0; b < 512; ++b)
      QVERIFY(same(dr.values[b], pol3DDecode(pol3DPatternWord(b, 65159, false), pol3DPatternWord(b, 65159, true))));
    QVERIFY(QFile::remove(path));
  }

  // A band that does not fit the axis is refused for any first bin and any count up to the
  // largest int, by every band reader, and none of the reader's outputs is touched.
  void bandPastTheAxisIsRefusedWithoutWriting_data()
  {
    QTest::addColumn<int>("firstBin"); // 0-based axis bin of the first requested frequency
    QTest::addColumn<int>("count");
    // With a count this large, first + count overflows an int for every first bin but 0, and the
    // sum would look small. The limit has to be tested without forming it, for instance as count >
    // 512 - first.
    const int largest = std::numeric_limits<int>::max();
    for (int first : {0, 1, 255, 510, 511}) {
      QTest::addRow("bin %d, one bin past the end", first) << first << 512 - first + 1;
      QTest::addRow("bin %d, 2^30 bins", first) << first << (1 << 30);
      QTest::addRow("bin %d, largest int - 1", first) << first << largest - 1;
      QTest::addRow("bin %d, largest int", first) << first << largest;
    }
  }
  void bandPastTheAxisIsRefusedWithoutWriting()
  {
    QFETCH(int, firstBin);
    QFETCH(int, count);
    // Whichever row runs first writes the file, so a single row can also be run by itself. It is
    // not removed here; it goes with the temporary directory when the test object is destroyed.
    if (bandFile.isEmpty()) {
      Pol3DFixture f;
      f.word = pol3DPatternWord;
      bandFile = dir.filePath("band-check.pol3d");
      QVERIFY(writePol3D(bandFile, f));
    }
    // Only the first requested frequency is ever looked at.
    const std::vector<double> freqs = band(firstBin, 1);
    // Every output is filled with this value before the call, so a reader that writes anything
    // before refusing the band is caught.
    const double mark = -12345.0;

    {
      QByteArray p = rowTeskPol3d(bandFile);
      const int32_T size[2] = {1, int32_T(p.size())};
      // Deliberately not the shape of a real balloon: a reader that resizes its output before
      // checking the band would change the 2 by 3.
      emxArray_creal_T *balloon = emxCreate_creal_T(2, 3);
      for (int i = 0; i < 6; ++i)
        balloon->data[i] = creal_T{mark, double(i)};
      double delay = mark, distance = mark, gains[3] = {mark, mark, mark};
      QCOMPARE(b_readPol3DFile(p.data(), size, freqs.data(), count, &delay, &distance, gains, balloon),
               int(POL3D_BAND_OUT_OF_AXIS));
      QCOMPARE(balloon->size[0], 2);
      QCOMPARE(balloon->size[1], 3);
      for (int i = 0; i < 6; ++i)
        QVERIFY(balloon->data[i].re == mark && balloon->data[i].im == double(i));
      QCOMPARE(delay, mark);
      QCOMPARE(distance, mark);
      for (double g : gains)
        QCOMPARE(g, mark);
      emxDestroyArray_creal_T(balloon);
    }
    {
      QByteArray p = rowTeskPol3d(bandFile);
      const int32_T size[2] = {1, int32_T(p.size())};
      // Eight elements are enough only because the refusal must come before the first write; a
      // band of 2^30 bins would run far past them.
      std::vector<double> re(8, mark), im(8, mark);
      Pol3DHeader h;
      h.delay = h.distance = h.peakLimit = mark;
      QCOMPARE(readPol3DBandSplit(p.data(), size, freqs.data(), count, &h, re.data(), im.data()),
               int(POL3D_BAND_OUT_OF_AXIS));
      QCOMPARE(re, std::vector<double>(8, mark));
      QCOMPARE(im, std::vector<double>(8, mark));
      QCOMPARE(h.delay, mark);
      QCOMPARE(h.distance, mark);
      QCOMPARE(h.peakLimit, mark);
      // The gain limits were not marked, so they must still hold the zero that a new header starts
      // with.
      QCOMPARE(h.gainLimits[0], 0.0);
    }
    {
      QByteArray p = rowTeskPol3d(bandFile);
      const int32_T size[2] = {1, int32_T(p.size())};
      // The words are 16-bit unsigned and cannot hold the negative mark, so they get a marker of
      // their own.
      std::vector<quint16> words(8, 0xBEEF);
      Pol3DHeader h;
      h.delay = mark;
      QCOMPARE(readPol3DBandWords(p.data(), size, freqs.data(), count, &h, words.data()),
               int(POL3D_BAND_OUT_OF_AXIS));
      QCOMPARE(words, std::vector<quint16>(8, 0xBEEF));
      QCOMPARE(h.delay, mark);
    }
    {
      QByteArray p = rowTeskPol3d(bandFile);
      const int32_T size[2] = {1, int32_T(p.size())};
      // This reader returns no balloon and takes a single gain, but it must refuse the same bands.
      double delay = mark, distance = mark, g0 = mark;
      QCOMPARE(readPol3DFile(p.data(), size, freqs.data(), count, &delay, &distance, &g0),
               int(POL3D_BAND_OUT_OF_AXIS));
      QCOMPARE(delay, mark);
      QCOMPARE(distance, mark);
      QCOMPARE(g0, mark);
    }
    // The largest band that fits is still read.
    QCOMPARE(readBand(rowTeskPol3d(bandFile), band(firstBin, qMin(49, 512 - firstBin))).status, int(POL3D_OK));
  }

  void badFilesGiveAClearError_data()
  {
    QTest::addColumn<int>("version");
    QTest::addColumn<qint64>("sizeChange");
    QTest::newRow("interleaved, one byte short") << 9 << qint64(-1);
    // The phases take 65160 * 512 * 2 = 66723840 bytes; this removes half of them. In the last row
    // all data words go and 12288 bytes remain.
    QTest::newRow("bin-major, half the phases missing") << 6 << qint64(-33361920);
    QTest::newRow("text layout, one byte short") << 0 << qint64(-1);
    QTest::newRow("only the head") << 9 << qint64(-133447680);
  }
  void badFilesGiveAClearError()
  {
    QFETCH(int, version);
    QFETCH(qint64, sizeChange);
    Pol3DFixture f;
    f.versionWord = quint64(version);
    f.sizeChange = sizeChange;
    // The content does not matter, because the size check has to reject the file before any word
    // is used.
    f.word = [](int, int, bool) { return quint16(1); };
    const QString path = dir.filePath("bad.pol3d");
    QVERIFY(writePol3D(path, f));
    QCOMPARE(readBand(rowTeskPol3d(path), band(0, 49)).status, int(POL3D_WRONG_SIZE));
    QCOMPARE(readDirection(rowTeskPol3d(path), 0, 0).status, int(POL3D_WRONG_SIZE));
    QVERIFY(QString(pol3DStatusText(POL3D_WRONG_SIZE)).contains("size"));
    QVERIFY(QFile::remove(path));

    // Shorter than any header, so the size must be checked before header fields are read, even
    // though the text begins like a valid key.
    QFile tiny(path);
    QVERIFY(tiny.open(QIODevice::WriteOnly));
    tiny.write("Dly = 1");
    tiny.close();
    QCOMPARE(readBand(rowTeskPol3d(path), band(0, 1)).status, int(POL3D_WRONG_SIZE));
    // A file that is not there must be reported as an open failure, not as a wrong size.
    QCOMPARE(readBand(rowTeskPol3d(dir.filePath("missing.pol3d")), band(0, 1)).status, int(POL3D_OPEN_FAILED));
    // Every reader closed its file: the table is free again.
    for (int id = 3; id <= 22; ++id)
      QVERIFY(fileManager(id) == nullptr);
  }
};

QTEST_GUILESS_MAIN(TstTeskPol3D)
#include "tst_tesk_pol3d.moc"
