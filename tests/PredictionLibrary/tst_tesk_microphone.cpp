// Microphone prediction of one and two sources against the formulas written
// out here: frequency response, delay, impulse, limits and excess levels,
// compensation, directions, the distance gate, absorption, dithering order,
// the level figures of each signal type and the failures.
//
// Directivity files are written sparse: a version-9 header and only the
// direction records a case reads, the rest of the 133 MB left as holes.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibPol3D.h"
#include "PredictionLibrary/TeskLibRandom.h"
#include "PredictionLibrary/TeskLib_initialize.h"
#include "PredictionLibrary/frequencyTables.h"
#include "PredictionLibrary/getPelmPrediction.h"
#include "PredictionLibrary/getVorlSpl.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <complex>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace {

using cd = std::complex<double>;

// Runs getPelmPrediction on small arrangements of sources and compares each output with the same
// formulas worked out in the test. initTestCase writes two directivity files into a temporary
// directory; a case then fills SourceSpec and Settings, and predict lays them out as the library's
// arrays, makes the call and copies the outputs into a Result. Expected values come from decoded,
// which repeats the rounding of the file format, and from speedOfSound. The library's random
// generator is shared by all cases, so the dithering case starts the library again before it
// relies on the sequence.
struct Directivity {
    // Seconds; it adds to the processor delay of the source.
    double delay = 0.002;
    // Metres; at this distance the spreading factor is 1 and no travel time is added.
    double distance = 4.0;
    // Drive limits in dB for signal types 0, 1 and 2, in that order.
    double gains[3] = {110.0, 120.0, 130.0};
    double peak = 140.0;
    // direction (azimuth, polar) -> per-bin (magnitude dB, phase degrees)
    std::map<std::pair<int, int>, std::function<std::pair<double, double>(int)>> records;
};

// Spreads 0 to 180 dB over 16 bits, about 0.00275 dB a step. The input must not be negative or
// reach 180 dB, since the cast to 16 bits would wrap.
quint16 magnitudeWord(double db)
{
    return quint16(std::lround(db * 65536.0 / 180.0));
}
// Maps -180..180 degrees to 16 bits, so 0 becomes 32768 and 90 becomes 49152. +180 wraps to 0,
// which reads back as -180, the same angle.
quint16 phaseWord(double degrees)
{
    return quint16(std::lround((degrees + 180.0) * 65536.0 / 360.0));
}

// The complex value the reader decodes from the words written for (dB,
// degrees); magnitudes are stored from 0 dB up.
cd decoded(double db, double degrees)
{
    // Taking the value through its stored word puts the rounding into the expectation: 6.0206 dB
    // is stored as 2192 and reads back as 6.0205 dB. Without this, tolerances of 1e-9 could not
    // hold.
    const double m = std::pow(10.0, (magnitudeWord(db) * 180.0 / 65536.0) / 20.0);
    const double p = (phaseWord(degrees) * 360.0 / 65536.0 - 180.0) * M_PI / 180.0;
    return std::polar(m, p);
}

// Writes the header, then only the listed records, each at its place in the full grid. Directions
// left out read as zero words, which decode to 0 dB at -180 degrees rather than to silence, so a
// case must list every direction it uses.
bool writeSparsePol3D(const QString &path, const Directivity &d)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> head(12288, '\0');
    const quint64 version = 9;
    std::memcpy(head.data() + 1024, &version, 8);
    auto put = [&head](int offset, double v) { std::memcpy(head.data() + offset, &v, 8); };
    put(1040, d.delay);
    put(1048, d.distance);
    put(1072, d.gains[0]);
    put(1080, d.gains[1]);
    put(1088, d.gains[2]);
    put(1096, d.peak);
    for (int i = 0; i < 512; ++i) {
        // 48 bins per octave around 500 Hz at bin 256, which puts 1000 Hz at bin 304. The 512
        // floats fill the header exactly up to byte 12288.
        const float hz = float(500.0 * std::pow(2.0, (i - 256) / 48.0));
        std::memcpy(head.data() + 10240 + 4 * i, &hz, 4);
    }
    if (out.write(head.data(), 12288) != 12288)
        return false;
    for (const auto &entry : d.records) {
        // The polar angle runs fastest, with 181 values for each azimuth: (0, 90) is record 90 and
        // (270, 90) is record 48960.
        const int index = 181 * entry.first.first + entry.first.second;
        std::vector<quint16> record(1024);
        for (int b = 0; b < 512; ++b) {
            const auto v = entry.second(b);
            record[2 * b] = magnitudeWord(v.first);
            record[2 * b + 1] = phaseWord(v.second);
        }
        // Seeking beyond the current end is allowed; the following write extends the file and
        // leaves the gap unwritten.
        if (!out.seek(12288 + 2048LL * index) || out.write(reinterpret_cast<const char *>(record.data()), 2048) != 2048)
            return false;
    }
    out.close();
    // The full size is 12288 + 360 * 181 * 2048 bytes, so the file has its complete length
    // whatever records were written.
    return QFile::resize(path, 133459968);
}

// The same magnitude and phase for each bin. Both values are captured by copy, because the
// returned function is called after flat has ended.
std::function<std::pair<double, double>(int)> flat(double db = 0.0, double degrees = 0.0)
{
    return [db, degrees](int) { return std::make_pair(db, degrees); };
}

// One source as a test describes it. The defaults stand for an unrotated source at the origin with
// 0 dB drive and a flat processor.
struct SourceSpec {
    double position[3] = {0, 0, 0};
    double rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    QString path;
    double level = 0.0; // dB, summed into the drive level (as term 1)
    double processorDelay = 0.001;
    std::function<cd(int)> processor = [](int) { return cd(1.0, 0.0); };
};

// The default microphone is 4 m in front of the origin, the reference distance of the flat file,
// so spreading and travel time drop out unless a case moves something.
struct Settings {
    int signalType = 0;
    bool compensate = false;
    double mic[3] = {4, 0, 0};
    bool environment = false;
    bool dithering = false;
    double ditheringAmount = 8.0;
    QString signalPath;
    bool verified = false;
};

// Owns copies of the outputs, so it stays valid after predict has freed the library arrays. Status
// and delay start at -1, which differs from success and from a zero delay.
struct Result {
    int status = -1;
    std::vector<cd> response;
    std::vector<double> impulse = std::vector<double>(131072);
    std::vector<double> time = std::vector<double>(131072);
    double delay = -1;
    std::vector<bool> overload;
    std::vector<double> excess;
    // The first four belong to the predicted response, the last four to the drives at their
    // limits. Within each group, index 2 is the unweighted level and index 3 its peak.
    double levels[8];
    // Rows 0 and 1 are the bands and peak bands of the prediction, rows 2 and 3 those at the
    // limits.
    double spectra[4][33];
};

// The library arrays are column-major with one row per source, so element (k, j) is stored at k +
// N * j. No sources is a valid call: N and L are then 0 and the fill loop does not run.
Result predict(const std::vector<SourceSpec> &sources, const Settings &s)
{
    const int N = int(sources.size());
    int L = 0;
    for (const auto &src : sources)
        L = std::max(L, int(src.path.toUtf8().size()));
    emxArray_real_T *positions = emxCreate_real_T(N, 3);
    const int32_T rotExt[3] = {N, 3, 3};
    emxArray_real_T *rotations = emxCreateND_real_T(3, rotExt);
    emxArray_char_T *paths = emxCreate_char_T(N, L);
    emxArray_real_T *t1 = emxCreate_real_T(N, 1);
    emxArray_real_T *t2 = emxCreate_real_T(N, 1);
    emxArray_real_T *t3 = emxCreate_real_T(N, 1);
    emxArray_creal_T *P = emxCreate_creal_T(N, 512);
    emxArray_real_T *delays = emxCreate_real_T(N, 1);
    for (int k = 0; k < N; ++k) {
        const SourceSpec &src = sources[k];
        for (int j = 0; j < 3; ++j)
            positions->data[k + N * j] = src.position[j];
        // With two sources, element (0, 1) of the second one's matrix goes to 1 + 2 * (0 + 3 * 1)
        // = 7. Swapping i and j would pass the transposed matrix, which is the inverse rotation.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                rotations->data[k + N * (i + 3 * j)] = src.rotation[i][j];
        const QByteArray p = src.path.toUtf8();
        // The paths form one rectangular character matrix as wide as the longest path; shorter
        // ones are filled up with '\0'.
        for (int c = 0; c < L; ++c)
            paths->data[k + N * c] = c < p.size() ? p[c] : '\0';
        // The drive level is the sum of three terms, so the other two stay 0 and the first carries
        // the whole level.
        t1->data[k] = src.level;
        t2->data[k] = 0.0;
        t3->data[k] = 0.0;
        for (int n = 0; n < 512; ++n) {
            const cd v = src.processor(n);
            P->data[k + N * n] = creal_T{v.real(), v.imag()};
        }
        delays->data[k] = src.processorDelay;
    }
    // Kept in a named variable because constData below points into it during the call.
    const QByteArray signal = s.signalPath.toUtf8();
    const int32_T signalSize[2] = {1, signal.size()};

    Result r;
    emxArray_creal_T *response = nullptr;
    emxInitArray_creal_T(&response, 1);
    emxArray_boolean_T *overload = nullptr;
    emxInitArray_boolean_T(&overload, 1);
    emxArray_real_T *excess = nullptr;
    emxInitArray_real_T(&excess, 1);
    double *l = r.levels;
    r.status = getPelmPrediction(positions, rotations, paths, s.signalType, t1, t2, t3, P, delays,
                                 s.compensate, s.mic, 20.0, 50.0, 101325.0, s.environment, s.dithering,
                                 s.ditheringAmount, signal.constData(), signalSize, s.verified, response,
                                 r.impulse.data(), r.time.data(), &r.delay, overload, excess, &l[0], &l[1],
                                 &l[2], &l[3], r.spectra[0], r.spectra[1], &l[4], &l[5], &l[6], &l[7],
                                 r.spectra[2], r.spectra[3]);
    // The response is copied with whatever length the library gave it, so a test can check that
    // length even after a failure.
    for (int n = 0; n < emxNumel(response->size, response->dimensionCount); ++n)
        r.response.emplace_back(response->data[n].re, response->data[n].im);
    for (int k = 0; k < overload->size[0]; ++k) {
        r.overload.push_back(overload->data[k] != 0);
        r.excess.push_back(excess->data[k]);
    }
    // Safe only here, after response, overload and excess have been copied.
    for (auto *a : {positions, rotations, t1, t2, t3, delays})
        emxDestroyArray_real_T(a);
    emxDestroyArray_char_T(paths);
    emxDestroyArray_creal_T(P);
    emxDestroyArray_creal_T(response);
    emxDestroyArray_boolean_T(overload);
    emxDestroyArray_real_T(excess);
    return r;
}

// True when every output except the time axis is zero. Empty lists also pass, so the failure cases
// check sizes separately.
bool allZero(const Result &r)
{
    for (const cd &v : r.response)
        if (v != cd(0, 0))
            return false;
    for (double v : r.impulse)
        if (v != 0)
            return false;
    for (double v : r.levels)
        if (v != 0)
            return false;
    for (const auto &s : r.spectra)
        for (double v : s)
            if (v != 0)
                return false;
    for (bool f : r.overload)
        if (f)
            return false;
    for (double e : r.excess)
        if (e != 0)
            return false;
    return r.delay == 0.0;
}

double speedOfSound()
{
    // 20 degrees C, 50 %, 101325 Pa, from the formula of the speed of sound.
    const double T = 293.15;
    // Exponent of the saturation pressure ratio of water vapour at temperature T.
    const double C = -6.8346 * std::pow(273.16 / T, 1.261) + 4.6151;
    // Water vapour content in percent, about 1.15 here. The pressure ratio is left out because
    // 101325 Pa is the reference pressure and the ratio is 1. The result is close to 343.83 m/s.
    const double h = 50.0 * std::pow(10.0, C);
    return 343.2 * (1.0 + 0.0016 * h) * std::sqrt(T / 293.15);
}

} // namespace

// The files are written once and only read afterwards, so the cases can share them; the temporary
// directory removes them when the object is destroyed.
class TstTeskMicrophone : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_flat;   // B = 1 in front (0, 90), 3 behind (180, 90), 5 at 90 degrees (270, 90)
    QString m_other;  // B = 2 (6.02 dB) at 45 degrees in front

private slots:
    void initTestCase()
    {
        // Comes before the predictions of every case, since it sets up the library's global state.
        TeskLib_initialize();
        QVERIFY(m_dir.isValid());
        Directivity d;
        d.records[{0, 90}] = flat();
        d.records[{180, 90}] = flat(20.0 * std::log10(3.0), 0.0);
        d.records[{270, 90}] = flat(20.0 * std::log10(5.0), 90.0);
        // The flat file also answers at 45 degrees with a gain of 1, so a case that mixes up the
        // two files finds 1 here instead of 2.
        d.records[{45, 90}] = flat();
        m_flat = m_dir.filePath("b-flat.pol3d");
        QVERIFY(writeSparsePol3D(m_flat, d));
        Directivity e;
        // No delay and a reference distance of 1 m, unlike the flat file, so taking either value
        // from the wrong file changes the result.
        e.delay = 0.0;
        e.distance = 1.0;
        e.records[{45, 90}] = flat(20.0 * std::log10(2.0), 0.0);
        e.records[{0, 90}] = flat(20.0 * std::log10(2.0), 0.0);
        // The name sorts before "b-flat", which lets a case tell the processing order by path from
        // the caller's order.
        m_other = m_dir.filePath("a-other.pol3d");
        QVERIFY(writeSparsePol3D(m_other, e));
    }
    void cleanupTestCase() { TeskLib_terminate(); }

    // One source on axis at its reference distance: the response is the pure
    // delay of file and processor, and the delay output is that delay.
    void oneSourceOnAxis()
    {
        SourceSpec src;
        src.path = m_flat;
        const Result r = predict({src}, Settings());
        QCOMPARE(r.status, int(PELM_OK));
        QCOMPARE(int(r.response.size()), 512);
        const double *f = processorFrequencyAxis();
        const double total = 0.002 + 0.001;
        for (int n = 0; n < 512; ++n) {
            // The microphone is at the reference distance, so the spreading 4 / 4 is 1 and the
            // travel time (4 - 4) / c is 0; only the two fixed delays remain.
            const cd expected = std::polar(1.0, -2.0 * M_PI * f[n] * total);
            QVERIFY2(std::abs(r.response[n] - expected) < 1e-12, qPrintable(QString::number(n)));
        }
        QVERIFY2(std::fabs(r.delay - total) < 1e-6, qPrintable(QString::number(r.delay)));
        QCOMPARE(r.time[65536], 0.0);
        const double peak = *std::max_element(r.impulse.begin(), r.impulse.end());
        QVERIFY(std::fabs(peak - 1.0) < 1e-12);
        // |X| = 1 on every bin: 0 dB unweighted; at the limit 110 dB more.
        QCOMPARE(r.levels[2], 0.0);
        QCOMPARE(r.levels[3], 12.5);
        QCOMPARE(r.levels[6], 110.0);
        QCOMPARE(r.levels[7], 122.5);
        QVERIFY(std::fabs(r.spectra[0][16] - 10.0 * std::log10(16.0 / 512.0)) < 1e-9);
        QVERIFY(std::fabs(r.spectra[2][16] - 110.0 - 10.0 * std::log10(16.0 / 512.0)) < 1e-9);
        QCOMPARE(r.overload, std::vector<bool>{false});
        // The excess is drive level minus limit, 0 - 110 dB. It is negative while there is
        // headroom.
        QCOMPARE(r.excess, std::vector<double>{-110.0});
    }

    void distanceGate_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("runs");
        // The gate includes its edge: exactly 1 m is refused and the slightest distance more is
        // accepted.
        QTest::newRow("exactly 1 m") << 1.0 << false;
        QTest::newRow("1.000001 m") << 1.000001 << true;
        QTest::newRow("at the source") << 0.0 << false;
    }
    void distanceGate()
    {
        QFETCH(double, distance);
        QFETCH(bool, runs);
        SourceSpec src;
        src.path = m_flat;
        // At 200 dB a source that got past the gate would set its overload flag. The zeros
        // expected below show that a refused call reports nothing of the sort.
        src.level = 200.0; // would overload
        Settings s;
        s.mic[0] = distance;
        const Result r = predict({src}, s);
        QCOMPARE(r.status, runs ? int(PELM_OK) : int(PELM_SOURCE_TOO_CLOSE));
        QCOMPARE(pelmTooCloseSource(r.status), runs ? -1 : 0);
        QCOMPARE(!allZero(r), runs);
        if (!runs) {
            // A refused call still returns its arrays at full size, filled with zeros, so a caller
            // can index them without looking at the status first.
            QCOMPARE(int(r.response.size()), 512);
            QCOMPARE(r.overload, std::vector<bool>{false});
        }
    }

    // Several sources within the gate: the status names the first of them in the caller's
    // order (not the processing order, which goes by file), and tells it from success.
    void tooCloseNamesTheFirstSource()
    {
        SourceSpec far;
        far.path = m_flat;
        far.position[0] = 20.0;
        SourceSpec nearFlat = far;
        // The two near sources sit at index 1 and 3. By path the one at index 3 is processed
        // first, so an answer of 3 would reveal the wrong order.
        nearFlat.position[0] = 4.5; // 0.5 m from the microphone at (4, 0, 0)
        SourceSpec nearOther = nearFlat;
        nearOther.path = m_other; // sorts before the flat file
        nearOther.position[0] = 3.2;
        const Result r = predict({far, nearFlat, far, nearOther}, Settings());
        // The source index is added to the base code, so index 1 gives PELM_SOURCE_TOO_CLOSE + 1.
        QCOMPARE(r.status, int(PELM_SOURCE_TOO_CLOSE) + 1);
        QCOMPARE(pelmTooCloseSource(r.status), 1);
        QVERIFY(r.status != int(PELM_OK));
        QVERIFY(allZero(r));
        QCOMPARE(int(r.overload.size()), 4);
        QVERIFY(QString(pelmStatusText(r.status)).contains("within 1 m"));
        // Codes outside the too-close range have to give -1, since 0 is a valid source index.
        QCOMPARE(pelmTooCloseSource(PELM_OK), -1);
        QCOMPARE(pelmTooCloseSource(PELM_BAD_INPUT), -1);
        QCOMPARE(pelmTooCloseSource(int(POL3D_OPEN_FAILED)), -1);

        const Result ok = predict({far, far}, Settings());
        QCOMPARE(ok.status, int(PELM_OK));
        QVERIFY(!allZero(ok));
    }

    // Drive level against the limit of the signal type, with rounding of the
    // excess to 0.1 dB, halves away from zero.
    void limits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("level");
        QTest::addColumn<bool>("compensate");
        QTest::addColumn<bool>("overload");
        QTest::addColumn<double>("excess");
        QTest::newRow("equal to the limit") << 0 << 110.0 << false << false << 0.0;
        // The flag compares the unrounded values, so 0.01 dB counts as an overload although the
        // reported excess rounds to 0.0.
        QTest::newRow("0.01 dB above") << 0 << 110.01 << false << true << 0.0;
        QTest::newRow("-0.25 dB rounds away from zero") << 0 << 109.75 << false << false << -0.3;
        QTest::newRow("+0.25 dB rounds away from zero") << 0 << 110.25 << false << true << 0.3;
        QTest::newRow("+0.04 dB") << 0 << 110.04 << false << true << 0.0;
        QTest::newRow("Dask limit") << 1 << 125.0 << false << true << 5.0;
        // A compensated peak of 2 adds 6.02 dB: 100 + 6.02 - 110 = -3.98, reported as -4.0.
        QTest::newRow("compensated boost of 2") << 0 << 100.0 << true << false << -4.0;
        QTest::newRow("uncompensated") << 0 << 100.0 << false << false << -10.0;
        QTest::newRow("no limit for other types") << 3 << 500.0 << true << false << 0.0;
    }
    void limits()
    {
        QFETCH(int, type);
        QFETCH(double, level);
        QFETCH(bool, compensate);
        QFETCH(bool, overload);
        QFETCH(double, excess);
        SourceSpec src;
        src.path = m_flat;
        src.level = level;
        // Bin 100 alone has magnitude 2, with a quarter turn of phase. Compensation has to find
        // the largest magnitude over the bins, not the real part or the first bin.
        src.processor = [](int n) { return n == 100 ? cd(0.0, 2.0) : cd(1.0, 0.0); };
        Settings s;
        s.signalType = type;
        s.compensate = compensate;
        const Result r = predict({src}, s);
        QCOMPARE(r.overload, std::vector<bool>{overload});
        QCOMPARE(r.excess[0], excess);
        // The predicted level never passes the limit: at bin 0 the processor is 1.
        const double limit = type == 1 ? 120.0 : 110.0;
        // The cut at the limit comes after compensation. 100 dB becomes 106.02 dB with it, while
        // 125 dB of type 1 is held at 120. Types above 2 take the level as it is, without
        // compensation or limit.
        const double expected = type > 2 ? level : std::min(level + (compensate ? 20.0 * std::log10(2.0) : 0.0), limit);
        QVERIFY2(std::fabs(20.0 * std::log10(std::abs(r.response[0])) - expected) < 1e-9,
                 qPrintable(QString::number(20.0 * std::log10(std::abs(r.response[0])))));
        if (type == 3) {
            // A flat unit spectrum whatever the response.
            QCOMPARE(r.levels[2], 27.1);
            QCOMPARE(r.levels[6], 27.1);
        }
    }

    // The rotation turns world directions into the source's own frame.
    void directions_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("turned");
        QTest::addColumn<double>("magnitude");
        QTest::addColumn<double>("phaseDeg");
        QTest::newRow("in front") << 4.0 << 0.0 << false << 1.0 << 0.0;
        QTest::newRow("straight behind") << -4.0 << 0.0 << false << 3.0 << 0.0;
        QTest::newRow("turned, in front at +y") << 0.0 << 4.0 << true << 1.0 << 0.0;
        QTest::newRow("turned, +x at azimuth 270") << 4.0 << 0.0 << true << 5.0 << 90.0;
        // The azimuth of -179.6 rounds to -180, which must wrap to record 180 instead of becoming
        // a negative index.
        QTest::newRow("-179.6 degrees rounds to 180") << -4.0 * std::cos(0.4 * M_PI / 180) << -4.0 * std::sin(0.4 * M_PI / 180) << false << 3.0 << 0.0;
    }
    void directions()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, turned);
        QFETCH(double, magnitude);
        QFETCH(double, phaseDeg);
        SourceSpec src;
        src.path = m_flat;
        src.processorDelay = 0.0;
        if (turned) {
            // Takes world +y to the source's +x, its front: (0, 4, 0) becomes (4, 0, 0). World +x
            // becomes (0, -4, 0), which is azimuth 270, where the file holds gain 5 at 90 degrees;
            // the transposed matrix would lead to azimuth 90 instead.
            const double R[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
            std::memcpy(src.rotation, R, sizeof R);
        }
        Settings s;
        s.mic[0] = x;
        s.mic[1] = y;
        const Result r = predict({src}, s);
        QCOMPARE(r.status, int(PELM_OK));
        const cd b = decoded(20.0 * std::log10(magnitude), phaseDeg);
        // At 500 Hz, bin 256, the file delay of 2 ms is one full turn, so the phase left over is
        // that of the directivity.
        const cd expected = b * std::polar(1.0, -2.0 * M_PI * 500.0 * 0.002);
        QVERIFY2(std::abs(r.response[256] - expected) < 1e-9,
                 qPrintable(QString("%1 %2").arg(std::abs(r.response[256])).arg(std::arg(r.response[256]))));
    }

    // Two sources with different files, distances and delays: the complex sum
    // of their terms, with spreading D/r and the delay (r - D)/c.
    void twoSources()
    {
        SourceSpec near;
        near.path = m_flat;
        near.level = 3.0;
        near.processorDelay = 0.0005;
        SourceSpec far;
        far.path = m_other;
        // The offset to the microphone is (7, 7), which gives azimuth 45 degrees and a distance of
        // about 9.9 m.
        far.position[0] = -3.0;
        far.position[1] = -7.0;
        far.level = -2.0;
        far.processorDelay = 0.0;
        Settings s;
        s.mic[0] = 4.0;
        s.mic[1] = 0.0;
        const Result r = predict({near, far}, s);
        QCOMPARE(r.status, int(PELM_OK));
        const double c = speedOfSound();
        const double rFar = std::hypot(7.0, 7.0); // direction 45 degrees
        const double *f = processorFrequencyAxis();
        const cd bFar = decoded(20.0 * std::log10(2.0), 0.0);
        double worst = 0.0;
        for (int n = 0; n < 512; ++n) {
            const cd a = std::pow(10.0, 3.0 / 20.0) * std::polar(1.0, -2.0 * M_PI * f[n] * (0.002 + 0.0005));
            // The reference distance of this file is 1 m, so the spreading is 1 / r and the travel
            // time counts from 1 m on: about 8.9 m, or 25.9 ms.
            const cd b = bFar * std::pow(10.0, -2.0 / 20.0) * (1.0 / rFar)
                         * std::polar(1.0, -2.0 * M_PI * f[n] * (rFar - 1.0) / c);
            worst = std::max(worst, std::abs(r.response[n] - (a + b)));
        }
        QVERIFY2(worst < 1e-9, qPrintable(QString::number(worst)));
        // The louder, nearer source sets the delay.
        QVERIFY2(std::fabs(r.delay - 0.0025) < 2e-5, qPrintable(QString::number(r.delay)));
        // Headroom reference: in-phase sum of magnitudes at the limits.
        const double top = std::pow(10.0, 110.0 / 20.0) + std::abs(bFar) * std::pow(10.0, 110.0 / 20.0) / rFar;
        QVERIFY(std::fabs(r.levels[6] - std::round(10.0 * 20.0 * std::log10(top)) / 10.0) < 1e-9);
        // The excess is counted for each source against its own limit, 3 - 110 and -2 - 110, in
        // the caller's order.
        QCOMPARE(r.excess, (std::vector<double>{-107.0, -112.0}));
    }

    // With the environment on, the whole distance is absorbed: at 1 kHz
    // (4.66 dB/km at 20 degrees C and 50 %) over 100 m, 0.466 dB.
    void airAbsorption()
    {
        SourceSpec src;
        src.path = m_flat;
        Settings s;
        s.mic[0] = 100.0;
        s.environment = true;
        const Result r = predict({src}, s);
        const double db = 20.0 * std::log10(std::abs(r.response[304]));
        // Spreading from 4 m to 100 m costs 27.96 dB, so about -28.43 dB is expected with
        // absorption.
        QVERIFY2(std::fabs(db - (20.0 * std::log10(4.0 / 100.0) - 0.466)) < 0.01, qPrintable(QString::number(db)));
        // The same arrangement without the environment leaves spreading alone, which ties the
        // difference to absorption.
        s.environment = false;
        const Result dry = predict({src}, s);
        QVERIFY(std::fabs(20.0 * std::log10(std::abs(dry.response[304])) - 20.0 * std::log10(4.0 / 100.0)) < 1e-9);
    }

    // Dithering draws 512 numbers per source in processing order: the source
    // whose path sorts first ("a-other") takes the first 512.
    void ditheringOrder()
    {
        SourceSpec b;
        b.path = m_flat;
        b.processorDelay = 0.0;
        SourceSpec a;
        a.path = m_other;
        a.position[0] = -3.0;
        a.position[1] = -7.0;
        a.processorDelay = 0.0;
        Settings s;
        s.dithering = true;
        s.ditheringAmount = 8.0;
        // Puts the generator back to its seed, so that the prediction starts with the first number
        // whatever ran before.
        TeskLib_initialize();
        const Result r = predict({b, a}, s);
        // The second start replays the same sequence for the reference draws.
        TeskLib_initialize();
        std::vector<double> draws(1024);
        for (double &u : draws)
            u = b_rand();
        const double c = speedOfSound();
        const double rFar = std::hypot(7.0, 7.0);
        const double *f = processorFrequencyAxis();
        const cd bFar = decoded(20.0 * std::log10(2.0), 0.0);
        double worst = 0.0;
        for (int n = 0; n < 512; ++n) {
            // An amount of 8 percent adds a vector 0.08 times as long as the directivity value, at
            // an angle of 2 pi times the draw. It is added before spreading and delay are applied.
            const cd dA = bFar + 0.08 * std::abs(bFar) * std::polar(1.0, 2.0 * M_PI * draws[n]);
            // The flat file comes second in processing order and takes draws 512 to 1023, although
            // its source is first in the call.
            const cd dB = 1.0 + 0.08 * std::polar(1.0, 2.0 * M_PI * draws[512 + n]);
            const cd expected = dB * std::polar(1.0, -2.0 * M_PI * f[n] * 0.002)
                                + dA * (1.0 / rFar) * std::polar(1.0, -2.0 * M_PI * f[n] * (rFar - 1.0) / c);
            worst = std::max(worst, std::abs(r.response[n] - expected));
        }
        QVERIFY2(worst < 1e-9, qPrintable(QString::number(worst)));
    }

    // The branded test noise: levels come from the simulated signal chain.
    void testNoiseLevels()
    {
        const QString signalPath = m_dir.filePath("vorl_48.bin");
        std::vector<double> x(VORL_SIGNAL_LENGTH);
        std::mt19937 gen(1);
        std::normal_distribution<double> d(0.0, 0.084);
        for (double &v : x)
            v = d(gen);
        // At more than eight standard deviations this sample stands far above the noise around it
        // and gives the signal a distinct peak.
        x[500000] = 0.7;
        QFile f(signalPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The signal file is plain doubles with no header, so its size is 8 bytes a sample.
        QCOMPARE(f.write(reinterpret_cast<const char *>(x.data()), qint64(x.size() * 8)), qint64(x.size() * 8));
        f.close();

        SourceSpec src;
        src.path = m_flat;
        src.level = 100.0;
        Settings s;
        s.signalType = 2;
        s.signalPath = signalPath;
        const Result unverified = predict({src}, s);
        QCOMPARE(unverified.status, int(PELM_OK));
        // An unverified signal yields no level figures, yet the call succeeds and the response is
        // still computed.
        for (double v : unverified.levels)
            QCOMPARE(v, 0.0);
        QVERIFY(std::abs(unverified.response[0]) > 0.0);
        QCOMPARE(unverified.excess[0], -30.0); // the limit of type 2 is 130 dB

        s.verified = true;
        const Result r = predict({src}, s);
        QCOMPARE(r.status, int(PELM_OK));
        // With this signal type only the unweighted level and its peak are filled; the weighted
        // levels and those at the limits stay 0.
        for (int i : {0, 1, 4, 5, 6, 7})
            QCOMPARE(r.levels[i], 0.0);
        // Flat directivity and processor at the reference distance: the sum is
        // the noise, +18 dB, times the drive gain of 100 dB.
        double top = 0.0;
        // The last 32260 samples are left out of the peak search.
        for (int i = 0; i + 32260 < VORL_SIGNAL_LENGTH; ++i)
            top = std::max(top, std::fabs(x[i]));
        // 7.943 is 10^(18 / 20) and 1e5 is the drive of 100 dB. A largest sample of 0.7 would give
        // -3.1 + 18 + 100 = 114.9 dB.
        const double peak = 20.0 * std::log10(top * 7.943282347242816 * 1e5);
        QCOMPARE(r.levels[3], std::round(10.0 * peak) / 10.0);
        // The mean level has to lie below the peak but within 30 dB of it, a loose range that
        // still catches a wrong scale.
        QVERIFY(r.levels[2] < r.levels[3] && r.levels[2] > r.levels[3] - 30.0);
        QVERIFY(std::isfinite(r.spectra[0][19]) && r.spectra[0][19] != 0.0);
        QVERIFY(r.spectra[1][19] > r.spectra[0][19]);

        s.signalPath = m_dir.filePath("missing.bin");
        const Result missing = predict({src}, s);
        // The reader's own error is added to a base code, so the status tells both that the signal
        // file failed and why.
        QCOMPARE(missing.status, int(PELM_SIGNAL_FILE_FAILED + VORL_OPEN_FAILED));
        QCOMPARE(missing.levels[2], 0.0);
    }

    void failures()
    {
        SourceSpec src;
        src.path = m_dir.filePath("nothing.pol3d");
        // 200 dB would overload, so the zeros expected below also cover the flags when a
        // directivity file cannot be read.
        src.level = 200.0;
        Result r = predict({src}, Settings());
        QCOMPARE(r.status, int(POL3D_OPEN_FAILED));
        QVERIFY(allZero(r));
        QVERIFY(QString(pelmStatusText(r.status)).contains("cannot be opened"));

        // No sources is not an error: the response has its 512 bins, all of them zero.
        const Result none = predict({}, Settings());
        QCOMPARE(none.status, int(PELM_OK));
        QVERIFY(allZero(none));
        QCOMPARE(int(none.response.size()), 512);
    }
};

QTEST_GUILESS_MAIN(TstTeskMicrophone)
#include "tst_tesk_microphone.moc"
