// Generated directivity files read back byte by byte: header fields at their
// offsets, the frequency axis, record offsets and the word decoding of the
// format, and the balloon against the radiator description of the product
// definition: on-axis response, -6 dB coverage angles and front-to-back ratio.
// Files are written sparse (only the records a check reads); the full stream is
// only hashed, never stored.
#include "PredictionLibrary/TeskLibPol3D.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelPhyFileParser.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelBalloonModel.h"
#include "SpeakerData/QelPhyFileWriter.h"
#include "SpeakerData/QelPol3dWriter.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <QCryptographicHash>
#include <QSet>
#include <QTest>

#include <sys/stat.h>

#include <cmath>
#include <complex>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr qint64 kFileSize = 133459968;

// The tolerances the generated balloons are held to.
constexpr double kLevelToleranceDb = 0.01;     // on-axis level vs the model
constexpr double kPhaseToleranceDeg = 0.05;    // on-axis phase vs the model
constexpr double kCoverageToleranceDeg = 1.0;  // -6 dB half angle vs half the stated coverage
constexpr double kFrontToBackToleranceDb = 0.05;

struct Pol3d {
  QByteArray bytes;  // whole file (sparse on disk, read into memory as needed)

  quint64 U64(int offset) const
  {
    quint64 v = 0;
    for (int i = 7; i >= 0; --i)
      v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return v;
  }
  double Double(int offset) const
  {
    const quint64 bits = U64(offset);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }
  float Axis(int bin) const
  {
    quint32 bits = 0;
    for (int i = 3; i >= 0; --i)
      bits = (bits << 8) | static_cast<unsigned char>(bytes[10240 + 4 * bin + i]);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  quint16 Word(int direction, int word) const
  {
    const int at = 12288 + 2048 * direction + 2 * word;
    return static_cast<quint16>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
  }
  // The format's decoding: 180 dB and 360 degrees over 16 bits.
  double LevelDb(int a, int p, int bin) const { return Word(181 * a + p, 2 * bin) * 180.0 / 65536.0; }
  double PhaseDeg(int a, int p, int bin) const { return Word(181 * a + p, 2 * bin + 1) * 360.0 / 65536.0 - 180.0; }
};

double AxisHz(int bin)
{
  return 500.0 * std::pow(2.0, (bin - 256) / 48.0);
}

// Butterworth band-pass from the textbook polynomials (orders 2 and 4 used by the
// product line), evaluated at s = j f / fc.
std::complex<double> ButterworthLow(double f, double fc, int order)
{
  const std::complex<double> s(0.0, f / fc);
  if (order == 2)
    return 1.0 / (s * s + std::sqrt(2.0) * s + 1.0);
  if (order == 4)
    return 1.0 / ((s * s + 0.7653668647301796 * s + 1.0) * (s * s + 1.8477590650225735 * s + 1.0));
  return 1.0;
}
std::complex<double> ButterworthHigh(double f, double fc, int order)
{
  // High-pass: the low-pass at fc*fc/f, conjugated (s -> 1/s on the imaginary axis).
  return std::conj(ButterworthLow(fc * fc / f, fc, order));
}

QString Prefix(const QelProductModel* m)
{
  return m ? m->FilePrefix() : QString();
}

double Wrap(double degrees)
{
  degrees = std::fmod(degrees + 180.0, 360.0);
  if (degrees < 0)
    degrees += 360.0;
  return degrees - 180.0;
}

// The -6 dB half angle in one plane, interpolated between grid degrees.
double HalfAngle(const Pol3d& file, int bin, bool vertical)
{
  const double onAxis = file.LevelDb(0, 90, bin);
  double previous = 0.0;
  for (int angle = 1; angle <= 90; ++angle) {
    const double level = vertical ? file.LevelDb(0, 90 - angle, bin) : file.LevelDb(angle, 90, bin);
    const double drop = onAxis - level;
    if (drop >= 6.0)
      return angle - 1 + (6.0 - previous) / (drop - previous);
    previous = drop;
  }
  return 90.0;
}

} // namespace

class TestPol3dGeneration : public QObject {
  Q_OBJECT

private:
  const QelProductDefinition& def = QelProductDefinition::BuiltIn();
  QTemporaryDir dir;

  const QelProductModel* DefaultModel(const QString& kind, const QString& radiator) const
  {
    for (const QString& prefix : def.defaultModels) {
      const QelProductModel* m = def.ModelByFilePrefix(prefix);
      if (m && m->kind == kind && (radiator.isEmpty() || m->acoustic.radiator == radiator))
        return m;
    }
    return nullptr;
  }
  const QelProductModel* FirstWith(const QString& radiator) const
  {
    for (const QelProductModel& m : def.models)
      if (m.HasDirectivity() && m.acoustic.radiator == radiator)
        return &m;
    return nullptr;
  }

  // The on-axis row, the horizontal and vertical planes up to 90 degrees and the rear.
  static std::vector<int> PlaneDirections()
  {
    std::vector<int> d;
    for (int a = 0; a <= 90; ++a)
      d.push_back(181 * a + 90);
    for (int p = 0; p <= 90; ++p)
      d.push_back(p);
    d.push_back(181 * 180 + 90);
    d.push_back(181 * 1 + 0);
    d.push_back(1);
    d.push_back(181 * 359 + 180);
    return d;
  }

  bool Generate(const QelProductModel* model, Pol3d* file, QString* path = nullptr)
  {
    const QString p = dir.filePath(model->FilePrefix() + ".pol3d");
    QelSpeakerDataGenerator generator(def, QByteArray());
    const std::vector<int> directions = PlaneDirections();
    QString error;
    if (!generator.WriteDirectivity(*model, p, &directions, &error)) {
      qWarning() << error;
      return false;
    }
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly))
      return false;
    file->bytes = f.readAll();
    if (path)
      *path = p;
    return true;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(def.IsLoaded());
    QVERIFY(dir.isValid());
    QVERIFY(DefaultModel("loudspeaker", "line"));
    QVERIFY(DefaultModel("loudspeaker", "piston"));
    QVERIFY(DefaultModel("column", "line"));
    QVERIFY(FirstWith("cardioid"));
    QVERIFY(FirstWith("monopole"));
  }

  void headerAndLayout()
  {
    const QelProductModel* m = DefaultModel("loudspeaker", "piston");
    Pol3d file;
    QString path;
    QVERIFY(Generate(m, &file, &path));
    QCOMPARE(file.bytes.size(), kFileSize);
    // Sparse: far fewer blocks than bytes on disk.
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QVERIFY2(st.st_blocks * 512LL < kFileSize / 10, "the test file should be sparse");

    QVERIFY(QByteArray(file.bytes.constData(), 100).contains(m->name.toUtf8()));
    QCOMPARE(file.U64(1024), quint64(9));
    const double distance = m->acoustic.referenceDistanceM;
    QCOMPARE(file.Double(1040), distance / 343.0);
    QCOMPARE(file.Double(1048), distance);
    QCOMPARE(file.Double(1072), m->acoustic.gainLimitsDb[0]);
    QCOMPARE(file.Double(1080), m->acoustic.gainLimitsDb[1]);
    QCOMPARE(file.Double(1088), m->acoustic.gainLimitsDb[2]);
    QCOMPARE(file.Double(1096), m->acoustic.peakLimitDb);
    QCOMPARE(file.Axis(256), 500.0f);
    QCOMPARE(file.Axis(400), 4000.0f);
    QVERIFY(std::fabs(file.Axis(0) - 12.401570718501562) < 1e-5);
    QVERIFY(std::fabs(file.Axis(511) - 19869.724993175743) < 1e-2);
    for (int b = 1; b < 512; ++b)
      QVERIFY(file.Axis(b) > file.Axis(b - 1));
    // Records not written stay zero; written ones are not.
    QCOMPARE(file.Word(181 * 2 + 3, 0), quint16(0));
    QVERIFY(file.Word(181 * 1 + 0, 0) != 0);
    QVERIFY(file.Word(1, 0) != 0);
    QVERIFY(file.Word(181 * 359 + 180, 1023) != 0 || file.Word(181 * 359 + 180, 1022) != 0);
  }

  void balloonMatchesItsModel_data()
  {
    QTest::addColumn<QString>("prefix");
    QTest::newRow("line-array cabinet") << Prefix(DefaultModel("loudspeaker", "line"));
    QTest::newRow("point source") << Prefix(DefaultModel("loudspeaker", "piston"));
    QTest::newRow("column array") << Prefix(DefaultModel("column", "line"));
    QTest::newRow("monopole subwoofer") << Prefix(FirstWith("monopole"));
    QTest::newRow("cardioid subwoofer") << Prefix(FirstWith("cardioid"));
    QTest::newRow("omnidirectional source") << Prefix(FirstWith("omni"));
  }
  void balloonMatchesItsModel()
  {
    QFETCH(QString, prefix);
    const QelProductModel* m = def.ModelByFilePrefix(prefix);
    QVERIFY(m);
    const QelProductAcoustic& a = m->acoustic;
    Pol3d file;
    QVERIFY(Generate(m, &file));
    const double c = 343.0;
    double worstLevel = 0.0, worstPhase = 0.0, worstFb = 0.0, worstAngle = 0.0;
    for (int bin : {20, 100, 200, 256, 300, 350, 400, 450, 500}) {
      const double f = AxisHz(bin);
      // On axis: sensitivity plus the band-pass level.
      const std::complex<double> h = ButterworthHigh(f, a.lowHz, a.lowOrder) * ButterworthLow(f, a.highHz, a.highOrder);
      const double expectedDb = a.sensitivityDb + 20.0 * std::log10(std::abs(h));
      const double levelDb = file.LevelDb(0, 90, bin);
      if (expectedDb > 0.0)
        worstLevel = std::max(worstLevel, std::fabs(levelDb - expectedDb));
      if (expectedDb > 0.0)
        QVERIFY2(std::fabs(levelDb - expectedDb) <= kLevelToleranceDb,
                 qPrintable(QString("%1 Hz: %2 dB, model %3 dB").arg(f).arg(levelDb).arg(expectedDb)));
      // Phase: the band-pass phase alone, referenced to the acoustic centre.
      const double expectedPhase = std::arg(h) * 180.0 / kPi;
      worstPhase = std::max(worstPhase, std::fabs(Wrap(file.PhaseDeg(0, 90, bin) - expectedPhase)));
      QVERIFY2(std::fabs(Wrap(file.PhaseDeg(0, 90, bin) - expectedPhase)) <= kPhaseToleranceDeg,
               qPrintable(QString("%1 Hz phase %2, model %3").arg(f).arg(file.PhaseDeg(0, 90, bin)).arg(Wrap(expectedPhase))));

      // Front-to-back ratio.
      double fb = a.frontToBackDb;
      if (a.radiator == "omni") {
        fb = 0.0;
      } else if (a.radiator != "cardioid") {
        const double k = 2.0 * kPi * f / c;
        const double size = 0.5 * std::sqrt(a.radiatorWidthMm * a.radiatorHeightMm) / 1000.0;
        fb = a.frontToBackDb * (k * size) * (k * size) / (1.0 + (k * size) * (k * size));
      }
      const double rear = file.LevelDb(180, 90, bin);
      if (rear > 0.0)
        worstFb = std::max(worstFb, std::fabs(levelDb - rear - fb));
      if (rear > 0.0)
        QVERIFY2(std::fabs(levelDb - rear - fb) <= kFrontToBackToleranceDb,
                 qPrintable(QString("%1 Hz front-to-back %2, model %3").arg(f).arg(levelDb - rear).arg(fb)));
    }

    // Coverage above the pattern-control frequency of the radiator's size.
    auto controlled = [&](double coverage, double sizeMm, double f) {
      const double k = 2.0 * kPi * f / c;
      return k * sizeMm / 2000.0 * std::sin(coverage / 2.0 * kPi / 180.0) >= 1.8954942670339809 * 1.05;
    };
    int checkedAngles = 0;
    for (int bin : {300, 350, 400, 450}) {
      const double f = AxisHz(bin);
      if (a.radiator == "piston" || a.radiator == "line") {
        if (controlled(a.coverageHorizontalDeg, a.radiatorWidthMm, f)) {
          const double half = HalfAngle(file, bin, false);
          worstAngle = std::max(worstAngle, std::fabs(half - a.coverageHorizontalDeg / 2.0));
          QVERIFY2(std::fabs(half - a.coverageHorizontalDeg / 2.0) <= kCoverageToleranceDeg,
                   qPrintable(QString("%1 Hz horizontal half angle %2").arg(f).arg(half)));
          ++checkedAngles;
        }
      }
      if (a.radiator == "piston" && controlled(a.coverageVerticalDeg, a.radiatorHeightMm, f)) {
        const double half = HalfAngle(file, bin, true);
        worstAngle = std::max(worstAngle, std::fabs(half - a.coverageVerticalDeg / 2.0));
        QVERIFY2(std::fabs(half - a.coverageVerticalDeg / 2.0) <= kCoverageToleranceDeg,
                 qPrintable(QString("%1 Hz vertical half angle %2").arg(f).arg(half)));
        ++checkedAngles;
      }
      if (a.radiator == "line") {
        // A line segment of the cabinet's height: far narrower vertically.
        QVERIFY(HalfAngle(file, bin, true) < a.coverageHorizontalDeg / 2.0);
      }
      if (a.radiator == "monopole" || a.radiator == "omni") {
        QCOMPARE(HalfAngle(file, bin, false), 90.0);
      }
    }
    if (a.radiator == "piston" || a.radiator == "line")
      QVERIFY(checkedAngles > 0);
    qInfo("%s: worst on-axis level %.4f dB, phase %.4f deg, front-to-back %.4f dB, half angle %.3f deg",
          qPrintable(m->name), worstLevel, worstPhase, worstFb, worstAngle);
  }

  // The prediction library's one-direction reader takes the generated file as it is
  // and returns the model's response within the word resolution.
  void predictionReaderAgreesWithTheModel()
  {
    const QelProductModel* m = DefaultModel("loudspeaker", "piston");
    Pol3d file;
    QString path;
    QVERIFY(Generate(m, &file, &path));
    const QelBalloon::Model model(QelSpeakerDataGenerator::BalloonParameters(*m));
    QByteArray row = QFile::encodeName(path);
    const int32_T size[2] = {1, static_cast<int32_T>(row.size())};
    for (const auto& direction : {std::make_pair(0, 90), std::make_pair(45, 90), std::make_pair(0, 60),
                                  std::make_pair(180, 90)}) {
      double delay = 0.0, distance = 0.0, gains[3] = {0.0, 0.0, 0.0}, peak = 0.0;
      creal_T values[512];
      QCOMPARE(b_readPol3DFileForPelm(row.data(), size, direction.first, direction.second, &delay, &distance, gains,
                                      &peak, values),
               int(POL3D_OK));
      QCOMPARE(distance, m->acoustic.referenceDistanceM);
      QCOMPARE(delay, m->acoustic.referenceDistanceM / 343.0);
      QCOMPARE(gains[2], m->acoustic.gainLimitsDb[2]);
      QCOMPARE(peak, m->acoustic.peakLimitDb);
      for (int bin = 0; bin < 512; bin += 7) {
        const std::complex<double> expected = model.Response(AxisHz(bin), direction.first, direction.second);
        const std::complex<double> read(values[bin].re, values[bin].im);
        const double expectedDb = 20.0 * std::log10(std::abs(expected));
        if (expectedDb < 1.0)
          continue;
        QVERIFY2(std::fabs(20.0 * std::log10(std::abs(read)) - expectedDb) <= kLevelToleranceDb,
                 qPrintable(QString("bin %1").arg(bin)));
        QVERIFY2(std::fabs(Wrap(std::arg(read / expected) * 180.0 / kPi)) <= kPhaseToleranceDeg,
                 qPrintable(QString("bin %1 phase").arg(bin)));
      }
    }
  }

  // The prediction places a source at its model's accessory point (anchor
  // index 13, read from the generated ".phy"), delays it by the header's time
  // of flight plus the extra distance, and adds the balloon's phase. Ten
  // metres on axis from the radiator's acoustic centre, what remains after the
  // loudspeaker's own band-pass response must be the 10 m time of flight.
  void timeOfFlightFromTheAccessoryPoint_data()
  {
    QTest::addColumn<QString>("name");
    QSet<QString> families;
    for (const QelProductModel& m : def.models)
      if (m.HasDirectivity() && !families.contains(m.family)) {
        families.insert(m.family);
        QTest::newRow(qPrintable(m.family + ": " + m.name)) << m.name;
      }
  }
  void timeOfFlightFromTheAccessoryPoint()
  {
    QFETCH(QString, name);
    const QelProductModel* m = def.Model(name);
    QVERIFY(m);
    LoudSpeakerData* record = nullptr;
    QelPhyFileParser::FetchLSData(QelPhyFileWriter::Text(*m), name, record);
    QVERIFY(record);
    double hookMm[3];
    record->GetAnchorPoint(13, hookMm);
    delete record;

    const double c = 343.0;
    const double* centreMm = m->acoustic.acousticCentreMm;
    const double listener[3] = {centreMm[0] / 1000.0 + 10.0, centreMm[1] / 1000.0, centreMm[2] / 1000.0};
    double distance = 0.0;
    for (int i = 0; i < 3; ++i)
      distance += (listener[i] - hookMm[i] / 1000.0) * (listener[i] - hookMm[i] / 1000.0);
    distance = std::sqrt(distance);
    const QelBalloon::Parameters p = QelSpeakerDataGenerator::BalloonParameters(*m);
    const double headerDelay = p.referenceDistanceM / c;  // what the writer puts into the header
    const double pathDelay = headerDelay + (distance - p.referenceDistanceM) / c;

    // The balloon's on-axis record, less the band-pass: its remaining phase
    // slope in the pass band is a delay the balloon adds to the path.
    const QelBalloon::Model balloon(p);
    std::vector<uint16_t> words(1024);
    balloon.Record(90, words.data());
    int bin = 0;
    const double centreHz = std::sqrt(m->acoustic.lowHz * m->acoustic.highHz);
    while (bin < 500 && AxisHz(bin) < centreHz)
      ++bin;
    auto residualDeg = [&](int b) {
      const double f = AxisHz(b);
      const std::complex<double> h =
          ButterworthHigh(f, m->acoustic.lowHz, m->acoustic.lowOrder) * ButterworthLow(f, m->acoustic.highHz, m->acoustic.highOrder);
      return Wrap(QelBalloon::DecodePhaseDeg(words[2 * b + 1]) - std::arg(h) * 180.0 / kPi);
    };
    const double slope = Wrap(residualDeg(bin + 4) - residualDeg(bin)) / 360.0 / (AxisHz(bin + 4) - AxisHz(bin));
    const double arrival = pathDelay - slope;
    QVERIFY2(std::fabs(arrival - 10.0 / c) < 0.05e-3,
             qPrintable(QString("%1: arrival %2 ms, 10 m take %3 ms").arg(name).arg(arrival * 1e3).arg(10.0 / c * 1e3)));
  }

  void encodingOfTheFormat()
  {
    using namespace QelBalloon;
    QCOMPARE(EncodeMagnitudeDb(0.0), quint16(0));
    QCOMPARE(EncodeMagnitudeDb(-5.0), quint16(0));
    QCOMPARE(EncodeMagnitudeDb(500.0), quint16(65535));
    QCOMPARE(EncodePhaseDeg(0.0), quint16(32768));
    QCOMPARE(EncodePhaseDeg(-180.0), quint16(0));
    QCOMPARE(EncodePhaseDeg(180.0), quint16(0));
    QCOMPARE(EncodePhaseDeg(540.0), quint16(0));
    QCOMPARE(EncodePhaseDeg(-90.0), quint16(16384));
    QVERIFY(std::fabs(DecodePhaseDeg(EncodePhaseDeg(123.456)) - 123.456) <= 180.0 / 65536.0);
    QVERIFY(std::fabs(DecodePhaseDeg(EncodePhaseDeg(-179.999)) + 180.0) <= 180.0 / 65536.0);
    QVERIFY(std::fabs(DecodeMagnitudeDb(EncodeMagnitudeDb(101.3)) - 101.3) <= 90.0 / 65536.0);
  }

  // The whole file twice, hashed as it streams: identical bytes, and the records
  // of a sparse file are the same bytes as in the full stream.
  void regenerationIsByteIdentical()
  {
    const QelProductModel* m = DefaultModel("loudspeaker", "line");
    const QelBalloon::Model model(QelSpeakerDataGenerator::BalloonParameters(*m));
    const std::string text = QelSpeakerDataGenerator::DirectivityHeaderText(*m);
    const qint64 record = 12288 + 2048LL * (181 * 180 + 90);
    QByteArray hashes[2];
    QByteArray captured;
    for (QByteArray& hash : hashes) {
      QCryptographicHash md5(QCryptographicHash::Md5);
      qint64 offset = 0;
      QVERIFY(QelBalloon::Pol3dWriter::Write(model, text, [&](const char* data, size_t size) {
        if (record >= offset && record < offset + static_cast<qint64>(size) && captured.isEmpty())
          captured = QByteArray(data + (record - offset), 2048);
        md5.addData(data, static_cast<int>(size));
        offset += static_cast<qint64>(size);
        return true;
      }));
      QCOMPARE(offset, kFileSize);
      hash = md5.result();
    }
    QCOMPARE(hashes[0], hashes[1]);
    Pol3d sparse;
    QVERIFY(Generate(m, &sparse));
    QCOMPARE(sparse.bytes.mid(static_cast<int>(record), 2048), captured);
    QCOMPARE(sparse.bytes.left(12288), QByteArray(QelBalloon::Pol3dWriter::Header(model, text).data(), 12288));
  }

  void writerRefusesAnUnwritablePath()
  {
    QelSpeakerDataGenerator generator(def, QByteArray());
    const QelProductModel* m = DefaultModel("loudspeaker", "line");
    const std::vector<int> directions = {0};
    QString error;
    QVERIFY(!generator.WriteDirectivity(*m, dir.filePath("missing/x.pol3d"), &directions, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("missing/x.pol3d")));
    // A model without an acoustic description has no directivity file.
    const QelProductModel* grid = def.ModelByFilePrefix(def.gridGroups.first().prefix);
    QVERIFY(!generator.WriteDirectivity(*grid, dir.filePath("grid.pol3d"), &directions, &error));
    QVERIFY(!QFile::exists(dir.filePath("grid.pol3d")));
  }
};

QTEST_GUILESS_MAIN(TestPol3dGeneration)
#include "tst_pol3d_generation.moc"
