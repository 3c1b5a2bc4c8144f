// The prediction-library wrapper: the layouts of its input arrays, the
// statuses of the library reaching the caller, the microphone call and its
// result members, the test-noise check, smoothing, the delayed impulse
// response and the axes of a transform.
#include "Application/QelUISettings.h"
#include "Prediction/QelTeskLib.h"
#include "PredictionLibrary/TeskLibAir.h"
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibPol3D.h"
#include "PredictionLibrary/TeskLibSplMap.h"
#include "PredictionLibrary/getPelmPrediction.h"
#include "SparseDirectivityFile.h"

#include <algorithm>
#include <vtkLookupTable.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

using Rotations = QVector<QVector<QVector<double>>>;
using Band = QVector<QVector<std::complex<double>>>;

// Returns n unturned sources, each with a 3 by 3 unit matrix. The count goes straight to the
// list's constructor, so callers clamp a negative number before they get here.
Rotations identities(int n)
{
    return Rotations(n, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
}

// A flat balloon (0 dB, 0 degrees) in the direction straight ahead (azimuth 0,
// polar angle 90), over all 512 bins.
constexpr int kAhead = 90;
// The same words serve any bin and direction. Level word 0 is 0 dB and phase word 32768, the
// middle of the 16-bit range, is 0 degrees, so a prediction from this balloon shows nothing but
// distance and travel time.
quint16 flatWord(int, int, bool phase)
{
    return phase ? 32768 : 0;
}

// Holds what one microphone call hands back through its arguments. It is returned by value, so a
// result stays comparable after the library object has run another prediction; ok is false until a
// call has succeeded.
struct Microphone {
    QVector<std::complex<double>> response;
    std::vector<double> excess;
    std::vector<bool> overloads;
    QString error;
    bool ok = false;
};

} // namespace

// Qt Test runs the private slots as tests, in the order of their declaration, and a slot ending in
// _data supplies the rows that its namesake fetches. The balloon files are shared by the tests and
// live in the temporary folder, which goes when this object does.
class TestTeskWrapper : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString flatFile;    // flat straight ahead, reference distance 1 m
    QString bandFile;    // pattern words over 1 kHz, a third of an octave
    // Same words as the band file, but written with a length change of -2, which the library must
    // report as a wrong size.
    QString shortFile;
    // Same words again with a length change of 4096; surplus data at the end must not stop the
    // file from being read.
    QString longFile;
    QString foreignFolderFile;

    // Runs the microphone call with neutral inputs, so that only files, positions, microphone and
    // signal differ between tests. The number of paths sets the number of sources, and positions
    // must hold x, y, z for each of them.
    Microphone predict(QelTeskLib &lib, const QVector<QString> &paths, const QVector<double> &positions,
                       const double mic[3], const QString &signal = QString())
    {
        const int n = paths.size();
        Microphone m;
        // The microphone call wants 512 processor values per source, here all 1.0. The 343.2 is
        // not the speed the expected travel times rest on: microphoneOutputs takes that from
        // getSoundSpeed, with the environment set in quietLibrary.
        m.ok = lib.computePelmPrediction(n, &positions, identities(n), paths, QVector<double>(n, 0.0),
                                         QVector<double>(n, 0.0), QVector<double>(n, 0.0),
                                         Band(n, QVector<std::complex<double>>(512, 1.0)), QVector<double>(n, 0.0),
                                         mic, 343.2, m.response, m.excess, m.overloads, signal, &m.error);
        return m;
    }

    // Gives a library without dithering, for repeatable figures. The holder owns the object, so
    // the returned reference is valid only as long as the holder keeps it. The temperature,
    // humidity and pressure here must stay equal to those microphoneOutputs passes to
    // getSoundSpeed.
    static QelTeskLib &quietLibrary(std::unique_ptr<QelTeskLib> &holder)
    {
        holder.reset(new QelTeskLib);
        holder->SetDitheringParameters(8.0, false);
        holder->SetNaturalEnvironmentParameters(20.0, 50.0, 101325.0, false);
        return *holder;
    }

private slots:
    // Runs once before the tests. If a check fails here, Qt Test skips them all, so no test has to
    // ask whether its balloon file exists.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        flatFile = dir.filePath("flat.pol3d");
        QVERIFY(sparsepol::write(flatFile, 1.0, sparsepol::binRange(0, 512), {kAhead}, flatWord));
        // Seventeen bins from 296 on, at 48 bins per octave with 500 Hz at bin 256: bin 296 is
        // about 891 Hz, bin 304 is 1000 Hz and bin 312 about 1122 Hz. The 16 steps between the
        // ends make the third of an octave.
        const std::vector<int> third = sparsepol::binRange(296, 17);
        bandFile = dir.filePath("band.pol3d");
        QVERIFY(sparsepol::write(bandFile, 1.0, third, {}, sparsepol::patternWord));
        shortFile = dir.filePath("short.pol3d");
        QVERIFY(sparsepol::write(shortFile, 1.0, third, {}, sparsepol::patternWord, -2));
        longFile = dir.filePath("long.pol3d");
        QVERIFY(sparsepol::write(longFile, 1.0, third, {}, sparsepol::patternWord, 4096));
        // The folder has to exist first, because QFile::copy does not create one. Its name mixes
        // characters of one, two and three UTF-8 bytes, so a path cut or converted wrongly on its
        // way to the library cannot open the copy.
        QVERIFY(QDir(dir.path()).mkpath(QString::fromUtf8("Größe €")));
        foreignFolderFile = dir.filePath(QString::fromUtf8("Größe €/band.pol3d"));
        QVERIFY(QFile::copy(bandFile, foreignFolderFile));
    }

    void positionAndLevelLayouts()
    {
        // Nine different values, so that a swapped row and column shows up. The caller lists x, y,
        // z source by source, while the library's array runs through all x first: source 0's y,
        // positions[1] = 2, lands in data[0 + 3 * 1], which is data[3].
        const QVector<double> positions{1, 2, 3, 4, 5, 6, 7, 8, 9};
        // The initialise functions hand ownership to the caller. The deleter frees the array also
        // when a failed QCOMPARE leaves the method early.
        std::unique_ptr<emxArray_real_T, void (*)(emxArray_real_T *)> p(
            QelTeskLib::initialiseSpeakerPosition(3, positions), emxDestroyArray_real_T);
        QCOMPARE(p->dimensionCount, 2);
        QCOMPARE(p->size[0], 3);
        QCOMPARE(p->size[1], 3);
        for (int i = 0; i < 3; ++i)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(p->data[i + 3 * c], positions[3 * i + c]);

        // A list shorter than the count leaves zeros, never reads past it.
        std::unique_ptr<emxArray_real_T, void (*)(emxArray_real_T *)> v(
            QelTeskLib::initialiseDoubleArray(4, {0.5, -1.5}), emxDestroyArray_real_T);
        QCOMPARE(v->dimensionCount, 1);
        QCOMPARE(v->size[0], 4);
        QCOMPARE(v->data[1], -1.5);
        QCOMPARE(v->data[3], 0.0);

        // With no source the array still has two dimensions, 0 by 3, so code reading the column
        // count finds the usual shape.
        std::unique_ptr<emxArray_real_T, void (*)(emxArray_real_T *)> none(
            QelTeskLib::initialiseSpeakerPosition(0, {}), emxDestroyArray_real_T);
        QCOMPARE(none->dimensionCount, 2);
        QCOMPARE(none->size[0], 0);
        QCOMPARE(none->size[1], 3);
    }

    void rotationLayout()
    {
        // Each value spells its own indices: 120 is source 1, row 2, column 0. Any exchange of the
        // three dimensions therefore gives a wrong number and not a chance match.
        Rotations r(2, QVector<QVector<double>>(3, QVector<double>(3)));
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    r[i][j][k] = 100 * i + 10 * j + k;
        std::unique_ptr<emxArray_real_T, void (*)(emxArray_real_T *)> a(
            QelTeskLib::initialiseSpeakerRotationMatrix(2, r), emxDestroyArray_real_T);
        QCOMPARE(a->dimensionCount, 3);
        QCOMPARE(a->size[0], 2);
        QCOMPARE(a->size[1], 3);
        QCOMPARE(a->size[2], 3);
        // The source index runs fastest, then the row, then the column, giving strides of 1, 2 and
        // 2 * 3 = 6. Value 120 is expected at 1 + 2 * 2 + 0 = 5, and its transposed partner 102 at
        // 1 + 0 + 6 * 2 = 13.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    QCOMPARE(a->data[i + 2 * j + 6 * k], double(100 * i + 10 * j + k));
    }

    void processorLayout()
    {
        // The real part carries the source and the imaginary part the bin. Source 1, bin 2 must
        // come out at 1 + 2 * 2 = 5 as (1, 2), which checks the order of the entries and that the
        // two parts are not exchanged.
        Band values(2);
        for (int i = 0; i < 2; ++i)
            for (int b = 0; b < 3; ++b)
                values[i].append(std::complex<double>(i, b));
        std::unique_ptr<emxArray_creal_T, void (*)(emxArray_creal_T *)> a(
            QelTeskLib::initialiseProcessorData(2, 3, values), emxDestroyArray_creal_T);
        QCOMPARE(a->size[0], 2);
        QCOMPARE(a->size[1], 3);
        for (int i = 0; i < 2; ++i)
            for (int b = 0; b < 3; ++b) {
                QCOMPARE(a->data[i + 2 * b].re, double(i));
                QCOMPARE(a->data[i + 2 * b].im, double(b));
            }
    }

    // Paths enter as their whole UTF-8 text, padded with NUL to the longest.
    void pathLayout_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("plain") << QStringList{"/a/b.pol3d", "/abc/long-name.pol3d"};
        // The first path has 20 characters but 25 UTF-8 bytes. An array sized by characters would
        // cut off its last five bytes. The second path has 8 bytes and gets 17 NULs.
        QTest::newRow("non-ASCII folder") << QStringList{QString::fromUtf8("/tmp/Größe €/ü.pol3d"), "/x.pol3d"};
        // An empty path still takes a row, filled with NULs to the 9 bytes of its neighbour.
        QTest::newRow("empty path") << QStringList{"", QString::fromUtf8("/ß.pol3d")};
        QTest::newRow("no sources") << QStringList{};
    }
    void pathLayout()
    {
        QFETCH(QStringList, paths);
        const int n = paths.size();
        std::unique_ptr<emxArray_char_T, void (*)(emxArray_char_T *)> a(
            QelTeskLib::initialisePolFilesPaths(n, paths.toVector()), emxDestroyArray_char_T);
        // The width is counted in UTF-8 bytes, not in QString characters, since bytes are what the
        // array holds.
        int longest = 0;
        for (const QString &p : paths)
            longest = std::max(longest, p.toUtf8().size());
        QCOMPARE(a->dimensionCount, 2);
        QCOMPARE(a->size[0], n);
        QCOMPARE(a->size[1], longest);
        // Rows are interleaved, so the characters of one path lie n apart. Each row is put
        // together again, then its text and its padding are compared separately.
        for (int i = 0; i < n; ++i) {
            QByteArray row;
            for (int c = 0; c < longest; ++c)
                row.append(a->data[i + n * c]);
            const QByteArray bytes = paths[i].toUtf8();
            QCOMPARE(row.left(bytes.size()), bytes);
            QCOMPARE(row.mid(bytes.size()), QByteArray(longest - bytes.size(), '\0'));
        }
    }

    void inputsRefused_data()
    {
        QTest::addColumn<int>("sources");
        QTest::addColumn<int>("bins");
        QTest::addColumn<int>("positionValues");
        // The band array below has 50 entries to match this row, so the refusal is about the count
        // and not about a list that is too short.
        QTest::newRow("band of 50 bins") << 1 << 50 << 3;
        QTest::newRow("negative count") << -1 << 3 << 3;
        // Two sources need six position values; five are given.
        QTest::newRow("positions short") << 2 << 3 << 5;
    }
    void inputsRefused()
    {
        QFETCH(int, sources);
        QFETCH(int, bins);
        QFETCH(int, positionValues);
        QelTeskLib lib;
        // A list cannot be built with a negative size, so the lists are made empty while the
        // library itself still receives the -1.
        const int n = std::max(sources, 0);
        const QVector<double> positions(positionValues, 1.0);
        const double band[50] = {};
        QString error;
        QVERIFY(!lib.initialisationOfPreRequisites(sources, bins, &positions, identities(n),
                                                   QVector<QString>(n, bandFile), QVector<double>(n),
                                                   QVector<double>(n), QVector<double>(n),
                                                   Band(n, QVector<std::complex<double>>(std::max(bins, 0))),
                                                   QVector<double>(n), band, 343.2, &error));
        // A refused call has to leave a reason and no half-built state: the library reports no
        // prerequisites, and a map asked for afterwards fails too.
        QVERIFY(!error.isEmpty());
        QVERIFY(!lib.hasPreRequisites());
        // One complete point, so the map call cannot fail for want of points; what it lacks is the
        // prerequisites.
        std::vector<double> points{5, 0, 0};
        std::vector<double> spl;
        QVERIFY(!lib.computeSplMapPrediction(points, spl));
        QVERIFY(spl.empty());
    }

    // Each status of the map call reaches the caller with the library's text;
    // nothing is written into the caller's levels.
    void mapStatus_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("bins");
        QTest::addColumn<double>("firstFrequency");
        QTest::addColumn<int>("status");
        // The frequency of bin 296, about 890.9 Hz, where the band file starts. The next bin is
        // some 13 Hz higher, so the row that adds 0.5 Hz is off the axis though far closer to this
        // bin than to its neighbour.
        const double f = 500.0 * std::pow(2.0, (296 - 256) / 48.0);
        QTest::newRow("read") << "band" << 17 << f << int(SPLMAP_OK);
        QTest::newRow("longer than its layout") << "long" << 17 << f << int(SPLMAP_OK);
        QTest::newRow("non-ASCII folder") << "foreign" << 17 << f << int(SPLMAP_OK);
        QTest::newRow("missing file") << "missing" << 17 << f << int(POL3D_OPEN_FAILED);
        QTest::newRow("shorter than its layout") << "short" << 17 << f << int(POL3D_WRONG_SIZE);
        QTest::newRow("band off the axis") << "band" << 17 << f + 0.5 << int(POL3D_FREQUENCY_NOT_ON_AXIS);
        // Zero bins pass the initialisation and are turned down by the map call, unlike the 50
        // bins in inputsRefused.
        QTest::newRow("no band bin") << "band" << 0 << f << int(SPLMAP_BAD_INPUT);
    }
    void mapStatus()
    {
        QFETCH(QString, file);
        QFETCH(int, bins);
        QFETCH(double, firstFrequency);
        QFETCH(int, status);
        // A name not listed here falls through to a file that does not exist, so a new row with
        // its own file needs a branch here, or it will test the missing file.
        const QString path = file == "band"      ? bandFile
                             : file == "long"    ? longFile
                             : file == "short"   ? shortFile
                             : file == "foreign" ? foreignFolderFile
                                                 : dir.filePath("missing.pol3d");
        QelTeskLib lib;
        lib.SetDitheringParameters(8.0, false);
        // Filled to the end whatever the row's bin count, which is 17 at most.
        double band[49];
        for (int j = 0; j < 49; ++j)
            band[j] = firstFrequency * std::pow(2.0, j / 48.0);
        const QVector<double> positions{0.0, 0.0, 4.0};
        QString error;
        // This must succeed in every row, even for a missing file or a band off the axis. Only
        // then does the status checked below come from the map call.
        QVERIFY2(lib.initialisationOfPreRequisites(1, bins, &positions, identities(1), {path}, {0.0}, {0.0}, {0.0},
                                                   Band(1, QVector<std::complex<double>>(bins, 1.0)), {0.0}, band,
                                                   343.2, &error),
                 qPrintable(error));
        std::vector<double> points{6, 0, 0, 8, 1, 0};
        // The marks of -1 cannot be mistaken for results, as the levels expected here are above 0.
        // After a failure both must still be there.
        std::vector<double> spl{-1.0, -1.0};
        const bool ok = lib.computeSplMapPrediction(points, spl, &error);
        QCOMPARE(ok, status == SPLMAP_OK);
        if (ok) {
            QVERIFY(spl[0] > 0.0 && std::isfinite(spl[0]));
            QVERIFY(spl[1] > 0.0 && std::isfinite(spl[1]));
        } else {
            QCOMPARE(error, "SPL map: " + QString::fromUtf8(splMapStatusText(status)));
            QCOMPARE(spl, (std::vector<double>{-1.0, -1.0}));
        }
    }

    // The levels come back in the caller's order, the list made long enough,
    // a trailing partial point ignored; a point at the origin gets a level.
    void mapPoints()
    {
        QelTeskLib lib;
        lib.SetDitheringParameters(8.0, false);
        const double f = 500.0 * std::pow(2.0, (296 - 256) / 48.0);
        double band[17];
        for (int j = 0; j < 17; ++j)
            band[j] = f * std::pow(2.0, j / 48.0);
        const QVector<double> positions{0.0, 0.0, 4.0};
        QVERIFY(lib.initialisationOfPreRequisites(1, 17, &positions, identities(1), {bandFile}, {0.0}, {0.0}, {0.0},
                                                  Band(1, QVector<std::complex<double>>(17, 1.0)), {0.0}, band, 343.2));
        // One point computed alone gives the reference for the same point in the longer list,
        // where its level must not depend on its neighbours.
        std::vector<double> one{6, 0, 0};
        std::vector<double> single;
        QVERIFY(lib.computeSplMapPrediction(one, single));
        // Eleven values make three points and a remainder of two, so three levels are expected.
        // The point at (6, 0, 0) is the second one, which is why spl[1] is compared with the
        // single result.
        std::vector<double> points{0, 0, 0, 6, 0, 0, 0, 0, 0.5, 9, 9};
        std::vector<double> spl;
        QVERIFY(lib.computeSplMapPrediction(points, spl));
        QCOMPARE(spl.size(), std::size_t(3));
        QVERIFY(std::isfinite(spl[0]) && spl[0] != 0.0);
        QCOMPARE(spl[1], single[0]);
        QVERIFY(std::isfinite(spl[2]) && spl[2] != 0.0);
        // Freeing twice in a row must be harmless, so the second call comes when nothing is held
        // any more.
        lib.freePreRequisites();
        QVERIFY(!lib.hasPreRequisites());
        lib.freePreRequisites();
    }

    // A chunk size below 1 would sum no source at all: it is taken as 1, and
    // the dithered map has levels.
    void chunkSizeBelowOne_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<double>("used");
        QTest::newRow("zero") << 0 << 1.0;
        QTest::newRow("negative") << -4 << 1.0;
        QTest::newRow("default") << 5 << 5.0;
    }
    void chunkSizeBelowOne()
    {
        QFETCH(int, setting);
        QFETCH(double, used);
        // The settings object is shared by the whole process, and the value has to be in place
        // before the library takes its chunk size from it.
        QelUISettings::GetInstance()->chunkSize = setting;
        QelTeskLib lib;
        lib.SetDitheringParameters(8.0, true);
        const double f = 500.0 * std::pow(2.0, (296 - 256) / 48.0);
        double band[3] = {f, f * std::pow(2.0, 1.0 / 48.0), f * std::pow(2.0, 2.0 / 48.0)};
        const QVector<double> positions{0.0, 0.0, 4.0, 1.0, 0.0, 4.0};
        QVERIFY(lib.initialisationOfPreRequisites(2, 3, &positions, identities(2), {bandFile, bandFile}, {0.0, 0.0},
                                                  {0.0, 0.0}, {0.0, 0.0},
                                                  Band(2, QVector<std::complex<double>>(3, 1.0)), {0.0, 0.0}, band,
                                                  343.2));
        std::vector<double> points{6, 0, 0};
        std::vector<double> spl;
        QVERIFY(lib.computeSplMapPrediction(points, spl));
        // Restored ahead of the checks below, because a failing check leaves the method at once
        // and the tests after this one use the same settings object.
        QelUISettings::GetInstance()->chunkSize = 5;
        QCOMPARE(lib.sourceGroupParameter, used);
        QVERIFY(std::isfinite(spl[0]) && spl[0] > 0.0);
    }

    // The jet colours: dark blue, through cyan, yellow and red, to dark red.
    void colourMap()
    {
        QelTeskLib lib;
        vtkNew<vtkLookupTable> table;
        // One entry more than the 256 asked for. The extra one gets a grey with alpha 0.5 as a
        // mark, since the map writes alpha 1.0 into its own entries and an overrun would show.
        table->SetNumberOfTableValues(257);
        table->SetTableValue(256, 0.25, 0.25, 0.25, 0.5);
        lib.getColorMap(256, table);
        double rgba[4];
        for (int i = 0; i < 256; ++i) {
            table->GetTableValue(i, rgba);
            QCOMPARE(rgba[3], 1.0);
            for (int c = 0; c < 3; ++c)
                QVERIFY(rgba[c] >= 0.0 && rgba[c] <= 1.0);
        }
        // The two ends use one colour channel each, and that only in part: entry 0 is a dark blue
        // and entry 255 a dark red, so neither reaches 1.0.
        table->GetTableValue(0, rgba);
        QVERIFY(rgba[0] == 0.0 && rgba[1] == 0.0 && rgba[2] > 0.5 && rgba[2] < 1.0);
        table->GetTableValue(255, rgba);
        QVERIFY(rgba[0] > 0.5 && rgba[0] < 1.0 && rgba[1] == 0.0 && rgba[2] == 0.0);
        table->GetTableValue(96, rgba); // cyan-green
        QVERIFY(rgba[1] == 1.0 && rgba[0] < rgba[2]);
        table->GetTableValue(160, rgba); // yellow-orange
        QVERIFY(rgba[0] == 1.0 && rgba[1] > rgba[2]);
        // Entries past n are left as they were.
        table->GetTableValue(256, rgba);
        // Half of 255 is no whole number; stored as 127 or 128 it reads back as about 0.498 or
        // 0.502, and both lie within the tolerance.
        QVERIFY(std::fabs(rgba[3] - 0.5) < 0.01); // stored as a byte
    }

    // One flat source straight ahead of the microphone: the response is the
    // spreading and the travel time, the delay that time to 0.01 ms.
    void microphoneOutputs_data()
    {
        QTest::addColumn<double>("delayMs");
        QTest::addColumn<double>("shownMs");
        // The two rows lie on either side of 12.345, so cutting off digits instead of rounding
        // would fail the second one.
        QTest::newRow("rounded down") << 12.344 << 12.34;
        QTest::newRow("rounded up") << 12.346 << 12.35;
        QTest::newRow("whole") << 20.0 << 20.0;
    }
    void microphoneOutputs()
    {
        QFETCH(double, delayMs);
        QFETCH(double, shownMs);
        std::unique_ptr<QelTeskLib> holder;
        QelTeskLib &lib = quietLibrary(holder);
        const double c = getSoundSpeed(20.0, 50.0, 101325.0);
        // Solves for the distance that gives the wanted delay. The file's data refer to 1 m, so
        // only the way beyond that metre costs travel time, and the delay that belongs to the file
        // layout is taken off first. At about 343 m/s, 20 ms alone would be roughly 6.9 m beyond
        // the first metre.
        const double r = 1.0 + (delayMs / 1000.0 - sparsepol::binMajorDelay()) * c;
        const double mic[3] = {r, 0.0, 0.0};
        const Microphone m = predict(lib, {flatFile}, {0.0, 0.0, 0.0}, mic);
        QVERIFY2(m.ok, qPrintable(m.error));
        QCOMPARE(m.response.size(), 512);
        // Samples the axis from bin 0, about 12.4 Hz, to bin 511, about 19.9 kHz, where the phase
        // reacts most to a timing error.
        for (int n : {0, 100, 300, 511}) {
            const double f = 500.0 * std::pow(2.0, (n - 256) / 48.0);
            // Level falls as 1 / r and the phase follows the exact delay, not the shown one.
            // Taking 12.34 for 12.344 ms would turn the phase at bin 511 by nearly 29 degrees, far
            // outside the tolerance.
            const std::complex<double> want = std::polar(1.0 / r, -2.0 * M_PI * f * delayMs / 1000.0);
            QVERIFY2(std::abs(m.response[n] - want) < 1e-9 * (1.0 + std::abs(want)),
                     qPrintable(QString("bin %1").arg(n)));
        }
        QCOMPARE(lib.impulseDelay, shownMs);
        QCOMPARE(lib.peakImpulse, shownMs);
        // The axis has 2^17 samples at 48 per millisecond with time zero in the middle, so it
        // starts at -65536 / 48, about -1365.3 ms, and index 65537 is one sample after zero.
        QCOMPARE(lib.timeAxis.size(), 131072);
        QCOMPARE(lib.timeAxis[0], float(-65536.0 / 48.0));
        QCOMPARE(lib.timeAxis[65536], 0.0f);
        QCOMPARE(lib.timeAxis[65537], float(1.0 / 48.0));
        QCOMPARE(lib.impulseResponse.size(), 131072);
        // Straight after a prediction the two are equal; they part only when a delay is applied.
        QCOMPARE(lib.rawImpulseResponse, lib.impulseResponse);
        // Searched by magnitude, because the strongest sample may be negative. It can only fall on
        // a whole sample, hence the tolerance of one sample period, about 0.021 ms.
        const int peak = int(std::max_element(lib.impulseResponse.begin(), lib.impulseResponse.end(),
                                              [](float a, float b) { return std::fabs(a) < std::fabs(b); })
                             - lib.impulseResponse.begin());
        QVERIFY(std::fabs(lib.timeAxis[peak] - delayMs) < 1000.0 / 48000.0);
        for (const QVector<float> *s : {&lib.rmsSpectrum, &lib.peakSpectrum, &lib.rmsSpectrumMax, &lib.peakSpectrumMax})
            QCOMPARE(s->size(), 33);
        // The peak figures are the RMS ones plus 12.5 dB.
        QVERIFY(std::fabs(lib.peakSpectrum[20] - lib.rmsSpectrum[20] - 12.5f) < 1e-3f);
        QVERIFY(lib.avgSplZ != 0.0);
        QVERIFY(lib.maxLinearPeakSpl != 0.0);
        // Signal type 0: the limit of the bin-major layout is 55 dB, the drive 0 dB.
        QCOMPARE(m.excess, std::vector<double>{-55.0});
        QCOMPARE(m.overloads, std::vector<bool>{false});
    }

    // Each status of the microphone call reaches the caller, and no figure of
    // the previous call survives it. A source within 1 m is no failure: the
    // call gives the library's zeros and names that source's row.
    void microphoneStatus_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("distance");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing file") << "missing" << 5.0 << QString(pol3DStatusText(POL3D_OPEN_FAILED));
        QTest::newRow("shorter than its layout") << "short" << 5.0 << QString(pol3DStatusText(POL3D_WRONG_SIZE));
        // An empty text marks the row in which the call is expected to succeed.
        QTest::newRow("source too close") << "flat" << 0.8 << QString();
    }
    void microphoneStatus()
    {
        QFETCH(QString, file);
        QFETCH(double, distance);
        QFETCH(QString, text);
        std::unique_ptr<QelTeskLib> holder;
        QelTeskLib &lib = quietLibrary(holder);
        // A good prediction comes first to fill the result members. Without it the zeros checked
        // after the failure would prove nothing, as they might never have been set.
        const double far[3] = {10.0, 0.0, 0.0};
        QVERIFY(predict(lib, {flatFile}, {0, 0, 0}, far).ok);
        QVERIFY(lib.impulseDelay != 0.0);
        QVERIFY(lib.avgSplZ != 0.0);

        const QString path = file == "flat" ? flatFile : file == "short" ? shortFile : dir.filePath("missing.pol3d");
        const double mic[3] = {10.0, 0.0, 0.0};
        // Source 0 is always good and 10 m away; the source under test is row 1, placed on the x
        // axis at the wanted distance from the microphone. For 0.8 m it stands at x = 9.2, and
        // tooCloseSource must then be 1.
        const Microphone m = predict(lib, {flatFile, path}, {0, 0, 0, 10.0 - distance, 0, 0}, mic);
        if (text.isEmpty()) {
            QVERIFY2(m.ok, qPrintable(m.error));
            QCOMPARE(lib.tooCloseSource, 1);
            QCOMPARE(m.response.size(), 512);
            QVERIFY(std::all_of(m.response.cbegin(), m.response.cend(),
                                [](const std::complex<double> &v) { return v == std::complex<double>(); }));
            QCOMPARE(lib.avgSplZ, 0.0);
            return;
        }
        // A failure empties the lists, sets the figures to 0 and puts tooCloseSource at -1, which
        // tells it apart from a failure that names a row.
        QVERIFY(!m.ok);
        QCOMPARE(m.error, "Microphone prediction: " + text);
        QVERIFY(m.response.isEmpty());
        QVERIFY(m.excess.empty());
        QCOMPARE(lib.tooCloseSource, -1);
        QCOMPARE(lib.impulseDelay, 0.0);
        QVERIFY(lib.impulseResponse.isEmpty());
        QVERIFY(lib.timeAxis.isEmpty());
        QCOMPARE(lib.avgSplZ, 0.0);
        QCOMPARE(lib.maxLinearPeakSpl, 0.0);
    }

    void microphoneInputsRefused()
    {
        std::unique_ptr<QelTeskLib> holder;
        QelTeskLib &lib = quietLibrary(holder);
        const QVector<double> positions{0, 0, 0};
        const double mic[3] = {5, 0, 0};
        Microphone m;
        // 511 processor values where the microphone needs 512.
        QVERIFY(!lib.computePelmPrediction(1, &positions, identities(1), {flatFile}, {0.0}, {0.0}, {0.0},
                                           Band(1, QVector<std::complex<double>>(511, 1.0)), {0.0}, mic, 343.2,
                                           m.response, m.excess, m.overloads, QString(), &m.error));
        QVERIFY(!m.error.isEmpty());
        // Here the 512 values are right and the null microphone position is the only bad input.
        // The error argument is left out too, so the refusal must also work without a place for
        // its text.
        QVERIFY(!lib.computePelmPrediction(1, &positions, identities(1), {flatFile}, {0.0}, {0.0}, {0.0},
                                           Band(1, QVector<std::complex<double>>(512, 1.0)), {0.0}, nullptr, 343.2,
                                           m.response, m.excess, m.overloads, QString()));
    }

    // The digest is that of the test noise the build generated and embedded.
    void testNoiseDigest()
    {
        const QString digest = QelTeskLib::testNoiseDigest();
        // An MD5 digest is 16 bytes, or 32 hex digits. Lower case matters because toHex gives
        // lower case and the strings are compared exactly.
        QCOMPARE(digest.size(), 32);
        QCOMPARE(digest, digest.toLower());
        QFile builtIn(":/Audio Data/vorl_48.bin");
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(builtIn.readAll(), QCryptographicHash::Md5).toHex()),
                 digest);

        const QString copy = dir.filePath("vorl_48.bin");
        // QFile::copy does not overwrite, so a copy left from before would make the next step
        // fail.
        QFile::remove(copy);
        QVERIFY(QFile::copy(":/Audio Data/vorl_48.bin", copy));
        // A file copied out of the Qt resources is read-only, and it has to be opened for writing
        // further down.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QelTeskLib::isTestNoiseFile(copy));
        QVERIFY(!QelTeskLib::isTestNoiseFile(dir.filePath("no-such-file.bin")));
        QFile altered(copy);
        QVERIFY(altered.open(QIODevice::ReadWrite));
        // Overwrites a single byte and keeps the length, so a check of the size alone would still
        // accept the file. Closing it flushes the byte to disk before the check reads the file
        // again.
        altered.seek(1000);
        altered.write("x", 1);
        altered.close();
        QVERIFY(!QelTeskLib::isTestNoiseFile(copy));
    }

    // Signal type 2 with a file that is not the test noise: the prediction
    // runs, and the test-noise levels stay 0.
    void alteredTestNoise()
    {
        std::unique_ptr<QelTeskLib> holder;
        QelTeskLib &lib = quietLibrary(holder);
        lib.SetInputSignalType(2);
        const QString fake = dir.filePath("fake_noise.bin");
        QFile out(fake);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(8 * 2544004, '\1'));
        out.close();
        const double mic[3] = {10.0, 0.0, 0.0};
        const Microphone m = predict(lib, {flatFile}, {0, 0, 0}, mic, fake);
        QVERIFY2(m.ok, qPrintable(m.error));
        QCOMPARE(lib.avgSplZ, 0.0);
        QCOMPARE(lib.linearPeakSpl, 0.0);
        // The delay does not depend on the noise file and must still be computed, which shows that
        // the prediction went on and only the noise levels were left out.
        QVERIFY(lib.impulseDelay > 0.0);
    }

    void delayedImpulseResponse()
    {
        std::unique_ptr<QelTeskLib> holder;
        QelTeskLib &lib = quietLibrary(holder);
        // With no prediction yet there is nothing to shift, and the call must leave the response
        // empty.
        lib.applyPelmDelayToImpulseResponse(1.0);
        QVERIFY(lib.impulseResponse.isEmpty());

        const double mic[3] = {10.0, 0.0, 0.0};
        QVERIFY(predict(lib, {flatFile}, {0, 0, 0}, mic).ok);
        const QVector<float> raw = lib.rawImpulseResponse;
        // Three samples at 48 kHz are 0.0625 ms. A positive delay moves the response towards
        // earlier times, so index i takes the raw sample i + 3; 131068 is the last index for which
        // that needs no wrap.
        lib.applyPelmDelayToImpulseResponse(1000.0 / 48000.0 * 3.0); // three samples earlier
        QCOMPARE(lib.impulseResponse.size(), raw.size());
        for (int i : {0, 1000, 65536, 131068})
            QCOMPARE(lib.impulseResponse[i], raw[i + 3]);
        // The shift is circular: 131071 + 3 is 131074, and less the length of 131072 that is index
        // 2. The raw response itself stays as it was.
        QCOMPARE(lib.impulseResponse[131071], raw[2]);
        QCOMPARE(lib.rawImpulseResponse, raw);
    }

    void smoothing()
    {
        QelTeskLib lib;
        // A single odd value serves as a mark: the refused call with 511 bins must not resize the
        // output, while the accepted one must bring it to 512.
        QVector<std::complex<double>> output{{7.0, 7.0}};
        QVERIFY(!lib.calculateSmoothfreqResponse(QVector<std::complex<double>>(511, 1.0), output, 3));
        QCOMPARE(output.size(), 1);
        // A flat magnitude with a steady phase slope survives smoothing.
        QVector<std::complex<double>> input;
        // At -0.05 rad per bin the phase runs through about four full turns over the 512 bins.
        // Smoothing that averaged wrapped angles would go wrong at each jump, and the comparison
        // with the input would show it.
        for (int i = 0; i < 512; ++i)
            input.append(std::polar(2.0, -0.05 * i));
        QVERIFY(lib.calculateSmoothfreqResponse(input, output, 3));
        QCOMPARE(output.size(), 512);
        // Bins 20 to 443 are checked, which leaves out the ends, where a smoothing window has
        // neighbours on one side only.
        for (int i = 20; i < 490; i += 47) {
            QVERIFY(std::fabs(std::abs(output[i]) - 2.0) < 1e-9);
            QVERIFY(std::abs(output[i] - input[i]) < 1e-9);
        }
    }

    void baseVectors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVector<double>>("expected"); // x, y, z rows
        QTest::newRow("translation only") << "translate" << QVector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1};
        // A quarter turn about z takes x to (0, 1, 0) and y to (-1, 0, 0), so a turn in the wrong
        // direction fails.
        QTest::newRow("turn about z") << "turn" << QVector<double>{0, 1, 0, -1, 0, 0, 0, 0, 1};
        // Directions come back with length 1 whatever the scale, but in the mirrored row the sign
        // of z must survive that.
        QTest::newRow("scaled") << "scale" << QVector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1};
        QTest::newRow("mirrored") << "mirror" << QVector<double>{1, 0, 0, 0, 1, 0, 0, 0, -1};
        QTest::newRow("no transform") << "none" << QVector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1};
    }
    void baseVectors()
    {
        QFETCH(QString, kind);
        QFETCH(QVector<double>, expected);
        vtkNew<vtkTransform> t;
        // Present in every kind, since moving an object must not change its axes. Treated as a
        // point, x would come out as (4, -4, 12).
        t->Translate(3.0, -4.0, 12.0);
        if (kind == "turn")
            t->RotateZ(90.0);
        if (kind == "scale")
            t->Scale(2.0, 3.0, 0.5);
        if (kind == "mirror")
            t->Scale(1.0, 1.0, -1.0);
        double x[3] = {1, 0, 0};
        double y[3] = {0, 1, 0};
        double z[3] = {0, 0, 1};
        // The vectors are changed in place. For a null transform they must keep the unit axes they
        // start with.
        QelTeskLib::transformBaseVector(kind == "none" ? nullptr : t.Get(), x, y, z);
        const double *got[3] = {x, y, z};
        // Compared with a tolerance because the cosine of 90 degrees is not exactly zero in
        // floating point.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                QVERIFY2(std::fabs(got[r][c] - expected[3 * r + c]) < 1e-12, qPrintable(QString("%1 %2").arg(r).arg(c)));
    }
};

// Supplies main with a QCoreApplication only, so the tests run without a display. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestTeskWrapper)
#include "tst_tesk_wrapper.moc"
