// The SPL map of a run from the processor-channel records to the levels on a
// listening surface's mesh, held against a literal computation of the map
// formula (tests/PredictionLibrary/SplMapReference.h) with the sources worked
// out here by hand: positions, axes from plain rotation matrices, files,
// levels, delays and band responses.
#include "Application/QelUISettings.h"
#include "Prediction/ProcessorChannelDetails.h"
#include "Prediction/ProcessorChannelResponse.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelTeskLib.h"
#include "SpeakerData/QelProductNames.h"
#include "SparseDirectivityFile.h"
#include "tests/PredictionLibrary/SplMapReference.h"

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkIntArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkStringArray.h>
#include <vtkTransform.h>

#include <QTest>

#include <array>
#include <cmath>
#include <limits>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Plain row-by-column product. With column vectors the right-hand factor acts first, so
// multiply(aboutZ(t), aboutY(s)) tilts and then turns.
Matrix multiply(const Matrix &a, const Matrix &b)
{
    // The braces zero the matrix, which the += below relies on.
    Matrix m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                m[i][j] += a[i][k] * b[k][j];
    return m;
}

// Counter-clockwise turn seen from above. Column c holds the image of axis c: aboutZ(90) sends x
// to (0, 1, 0).
Matrix aboutZ(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return {{{std::cos(a), -std::sin(a), 0.0}, {std::sin(a), std::cos(a), 0.0}, {0.0, 0.0, 1.0}}};
}

// A positive angle dips the x axis: aboutY(20) sends x to (0.940, 0, -0.342). A source 4 m up with
// a tilt of 20 degrees therefore aims at the floor about 11 m ahead.
Matrix aboutY(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return {{{std::cos(a), 0.0, std::sin(a)}, {0.0, 1.0, 0.0}, {-std::sin(a), 0.0, std::cos(a)}}};
}

// One loudspeaker element of a case.
struct Element {
    int model = 0;                     // fixture file
    std::array<double, 3> position{};  // metres
    double turn = 0.0;                 // about z, degrees
    double tilt = 0.0;                 // about y, degrees
    // Selects the entry of responses(), 0 or 1. A value of -1 means the element has no output and
    // is left out of the sources altogether, unlike a muted one.
    int responseIndex = 0;
    // A muted element stays a source with a zero response, so it adds no sound but still clears
    // the points within 1 m of it.
    bool muted = false;
    double delayMs = 0.0;
    double gain = 1.0;                 // linear
    bool mirrored = false;             // a mirror source in the floor z = 0
};

// Input of one map run, read by both run() and expected() so that the two describe the same scene.
// The centre is in Hz and the divisor is the fraction of an octave: 3 is a third. Any band used
// here needs its bins in the fixture files written by initTestCase().
struct Case {
    QVector<Element> elements;
    double centre = 1000.0;
    int divisor = 3;
    double generatorLevel = 0.0;
    std::vector<std::array<double, 3>> points;
};

// The element's axes after turn and tilt (and the floor's reflection for a mirror).
Matrix elementMatrix(const Element &e, bool mirror)
{
    Matrix m = multiply(aboutZ(e.turn), aboutY(e.tilt));
    // The reflection multiplies from the left so that it acts after the rotation. With a tilt of
    // 20 degrees the x axis (0.940, 0, -0.342) becomes (0.940, 0, 0.342). The result has
    // determinant -1, so it is no longer a pure rotation.
    if (mirror)
        m = multiply(Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}, m);
    return m;
}

// The same placement as elementMatrix(), as a VTK transform that also carries the position. The
// caller owns the returned object and must call Delete() on it.
vtkTransform *elementTransform(const Element &e, bool mirror)
{
    vtkTransform *t = vtkTransform::New();
    if (mirror) {
        // vtkTransform pre-multiplies by default, so the call made last acts first on a point:
        // tilt, turn, translation, then this reflection. Placed after Translate(), the scale would
        // no longer flip the height, and the mirror would stay at z = 4 instead of going to z =
        // -4.
        t->Scale(1.0, 1.0, -1.0);
        t->Translate(e.position[0], e.position[1], e.position[2]);
    } else {
        t->Translate(e.position[0], e.position[1], e.position[2]);
    }
    t->RotateZ(e.turn);
    t->RotateY(e.tilt);
    return t;
}

// Synthetic response of an output, with a magnitude and phase that change from bin to bin and
// differ between outputs, so that a wrong bin or a swapped output changes the levels. At bin 296
// the magnitudes are 0.896 and about 1.093. Both stay positive over the 512 bins, as std::polar
// requires of a magnitude.
std::complex<double> responseValue(int output, int bin)
{
    return output == 0 ? std::polar(0.6 + 0.001 * bin, 0.013 * bin) : std::polar(1.3 - 0.0007 * bin, -0.021 * bin + 0.4);
}

// Pattern value of a fixture file, used both to write the file and to build the reference balloon,
// so the two cannot drift apart. Model 1 reads the pattern at seven times the direction index,
// wrapped round, which gives the two files different balloons: its direction 10 holds what model 0
// has at 70.
quint16 modelWord(int model, int bin, int direction, bool phase)
{
    return sparsepol::patternWord(bin, model == 0 ? direction : (direction * 7) % sparsepol::kDirections, phase);
}

// Reference distance in metres of each fixture model, written into its file by initTestCase() and
// given to the reference model in expected().
const double kDistances[2] = {1.0, 2.0};

} // namespace

// Each map test builds a Case, lets run() take it through the calculation singleton onto a mesh,
// and compares the mesh with expected() or with fixed values. The fixture files are written once
// for the whole class, while cleanup() drops the singleton after every test row, so prepared
// sources, the cancel flag and the generator level do not carry over to the next row.
class TestSplMapPrediction : public QObject
{
    Q_OBJECT

    QString devFolder;
    // Searched after devFolder: when both hold a file of the same name, the development copy is
    // used, as the row "development folder first" checks.
    QString userFolder;

    static QVector<ProcessorChannelResponse> responses()
    {
        // One entry per output, each with 512 bins. The list position is what
        // Element::responseIndex refers to.
        QVector<ProcessorChannelResponse> list(2);
        for (int o = 0; o < 2; ++o)
            for (int b = 0; b < 512; ++b)
                list[o].response.append(responseValue(o, b));
        return list;
    }

    // The order matters: levelsOnTheMesh_data() names the cases by index, and other tests take 0
    // and 2 directly. A new case belongs at the end, together with a new row there.
    static QVector<Case> cases()
    {
        QVector<Case> list;
        // Seven points, some on the floor and some above it, the last one behind the sources. The
        // first and third are the ones the muted and unlinked elements of case 2 are placed at.
        const std::vector<std::array<double, 3>> floor = {{6, -3, 0}, {6, 0, 0}, {6, 3, 0}, {10, -2, 1.2},
                                                          {10, 2, 1.2}, {15, 0, 0.5}, {-8, 1, 0}};
        {
            Case c; // one source
            Element e;
            e.position = {0.0, 0.0, 4.0};
            e.tilt = 20.0;
            e.delayMs = 1.5;
            e.gain = 2.0;
            c.elements = {e};
            c.points = floor;
            c.generatorLevel = 3.0;
            list.append(c);
        }
        {
            Case c; // two interfering sources of two files and two outputs
            Element a;
            a.position = {0.0, -1.0, 4.0};
            a.turn = 10.0;
            a.tilt = 15.0;
            Element b;
            b.model = 1;
            b.position = {0.0, 1.2, 3.0};
            b.turn = -25.0;
            b.responseIndex = 1;
            b.delayMs = 2.25;
            b.gain = 0.5;
            c.elements = {a, b};
            c.points = floor;
            list.append(c);
        }
        {
            Case c; // a muted element still gates its surroundings; an unlinked one is left out
            Element a;
            a.position = {0.0, 0.0, 4.0};
            a.tilt = 10.0;
            Element muted;
            // Half a metre above the third point (6, 3, 0), well inside the 1 m limit, while the
            // other points stay more than 1 m away.
            muted.position = {6.0, 3.0, 0.5};
            muted.muted = true;
            Element unlinked;
            unlinked.model = 1;
            unlinked.position = {6.0, -3.0, 0.0}; // on a point: passed, it would clear that point
            unlinked.responseIndex = -1;
            c.elements = {a, muted, unlinked};
            c.points = floor;
            list.append(c);
        }
        {
            Case c; // a source and its mirror in the floor
            Element e;
            e.position = {0.0, 0.5, 3.0};
            e.turn = 5.0;
            e.tilt = 12.0;
            e.mirrored = true;
            c.elements = {e};
            c.points = floor;
            list.append(c);
        }
        // The bands are cut off by the ends of the axis and shifted onto it: 12.5 Hz uses bins 0
        // to 16 and 20 kHz uses bins 495 to 511. They become cases 4 and 5.
        for (double centre : {12.5, 20000.0}) {
            Case c; // third-octave bands at both ends of the axis
            Element e;
            e.position = {0.0, 0.0, 4.0};
            e.tilt = 20.0;
            c.elements = {e};
            c.centre = centre;
            c.points = floor;
            list.append(c);
        }
        return list;
    }

    // Feeds a case through the two production steps: preparing the sources, then computing the
    // levels on the mesh. On failure ok is false and error holds the text. The maximum and minimum
    // are passed in and out, so their starting values matter to callers that expect them
    // unchanged.
    static void run(const Case &c, vtkPolyData *mesh, double &maximum, double &minimum, QString &error, bool &ok)
    {
        QelCalculation *calc = QelCalculation::GetInstance();
        calc->teskLib->SetDitheringParameters(8.0, false);
        calc->generatorLevel = c.generatorLevel;
        QVector<ProcessorChannelDetails> details;
        // Both lists belong to the singleton, and preparation appends the mirror positions to the
        // first one, so they are emptied before being filled.
        calc->mapSpeakerPositions->clear();
        calc->virtualSpeakerPositions->clear();
        std::vector<vtkTransform *> speakers;
        std::vector<vtkTransform *> mirrors;
        // Mirrors are handed over for all elements or for none. The mirror lists are thus either
        // empty or in step with the speaker lists, index by index.
        bool anyMirror = false;
        for (const Element &e : c.elements)
            anyMirror = anyMirror || e.mirrored;
        for (const Element &e : c.elements) {
            ProcessorChannelDetails d;
            d.polFileName = prefixFile(e.model);
            d.responseIndex = e.responseIndex;
            d.isMuted = e.muted;
            d.delay = e.delayMs;
            d.gain = e.gain;
            details.append(d);
            *calc->mapSpeakerPositions << e.position[0] << e.position[1] << e.position[2];
            speakers.push_back(elementTransform(e, false));
            if (anyMirror) {
                *calc->virtualSpeakerPositions << e.position[0] << e.position[1] << -e.position[2];
                mirrors.push_back(elementTransform(e, true));
            }
        }
        QEL_SPL_ATT scale = QEL_SPL;
        double range[2] = {0.0, 0.0};
        double base = 0.0;
        ok = calc->preRequisiteForSplMapPrediction(calc->mapSpeakerPositions, details, responses(), c.centre,
                                                   c.divisor, scale, range, base, 0.0, speakers, mirrors, nullptr,
                                                   &error);
        // The map is computed only from a successful preparation; otherwise the error text of the
        // first step is kept.
        if (ok)
            ok = calc->MultiPointSourceCalculation(mesh, maximum, nullptr, base, 0.0, minimum, &error);
        // The transforms are needed until both steps are over and are released here whether or not
        // they succeeded.
        for (vtkTransform *t : speakers)
            t->Delete();
        for (vtkTransform *t : mirrors)
            t->Delete();
    }

    // File prefixes of the product models, filled by initTestCase(). A function-local static lets
    // the static helpers reach the list; prefixFile() indexes it directly, so it must be filled
    // first.
    static QStringList &sharedPrefixes()
    {
        static QStringList list;
        return list;
    }
    static QString prefixFile(int model) { return sharedPrefixes()[model] + ".pol3d"; }

    // The map of a case worked out from the formula, source by source.
    splref::Result expected(const Case &c) const
    {
        int start = 0;
        int count = 0;
        // The band comes from the code under test, so the reference covers the same bins. The band
        // itself is checked against fixed numbers in band().
        QelCalculation::SplMapBand(QelCalculation::GetInstance()->frequencyVector, c.centre, c.divisor, &start, &count);
        // Static because each source keeps a pointer to its model until compute() has run. The
        // contents are rebuilt on every call, since the band differs between cases.
        static splref::Model models[2];
        for (int m = 0; m < 2; ++m) {
            models[m].delay = sparsepol::binMajorDelay();
            models[m].distance = kDistances[m];
            models[m].limits[0] = 55.0;
            models[m].limits[1] = 65.0;
            models[m].limits[2] = 75.0;
            // One value per direction and band bin, directions running fastest: direction d of the
            // k-th bin sits at d + 65160 * k. A third-octave band of 17 bins takes 1,107,720
            // values per model.
            models[m].balloon.assign(std::size_t(65160) * std::size_t(count), {});
            for (int k = 0; k < count; ++k)
                for (int d = 0; d < 65160; ++d)
                    models[m].balloon[std::size_t(d) + 65160 * std::size_t(k)] = splref::decodeWord(
                        modelWord(m, start + k, d, false), modelWord(m, start + k, d, true));
        }
        splref::Settings s;
        // The frequency axis has 48 bins per octave with 500 Hz at bin 256. Bin 304 is 1000 Hz,
        // and the third around it starts at bin 296, about 890.9 Hz. The exact value is used, not
        // a rounded one, because phase over the path depends on it.
        for (int k = 0; k < count; ++k)
            s.freqs.push_back(500.0 * std::pow(2.0, (start + k - 256) / 48.0));
        s.signalType = 0;
        s.environment = true;
        std::vector<splref::Source> sources;
        // The first pass collects the direct sources, the second the floor mirrors of the elements
        // that have one. Elements without an output are skipped in both.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Element &e : c.elements) {
                if (e.responseIndex < 0 || (pass == 1 && !e.mirrored))
                    continue;
                splref::Source src;
                src.path = prefixFile(e.model).toStdString();
                src.model = &models[e.model];
                src.position[0] = e.position[0];
                src.position[1] = e.position[1];
                src.position[2] = pass == 1 ? -e.position[2] : e.position[2];
                const Matrix m = elementMatrix(e, pass == 1);
                for (int r = 0; r < 3; ++r)
                    for (int col = 0; col < 3; ++col)
                        src.rows[r][col] = m[col][r]; // row r: the image of axis r
                // Zeros instead of a missing source keep a muted element in the list, so its 1 m
                // zone still applies.
                for (int k = 0; k < count; ++k)
                    src.band.push_back(e.muted ? std::complex<double>() : responseValue(e.responseIndex, start + k));
                // The processor delay is given in milliseconds and the reference takes seconds:
                // 2.25 becomes 0.00225.
                src.processorDelay = e.delayMs / 1000.0;
                src.terms[0] = c.generatorLevel;
                // The linear gain as a level in dB: 2.0 gives +6.02 and 0.5 gives -6.02. A gain of
                // zero would give minus infinity, so silence is expressed by muting.
                src.terms[2] = 20.0 * std::log10(e.gain);
                sources.push_back(src);
            }
        }
        return splref::compute(sources, c.points, s);
    }

    // A surface of bare points without cells; point i of the list becomes point i of the mesh,
    // which the comparisons rely on. The caller must Delete() the result. The points object
    // outlives this function because the mesh holds its own reference.
    static vtkPolyData *mesh(const std::vector<std::array<double, 3>> &points)
    {
        vtkPolyData *poly = vtkPolyData::New();
        vtkNew<vtkPoints> p;
        for (const auto &q : points)
            p->InsertNextPoint(q[0], q[1], q[2]);
        poly->SetPoints(p);
        return poly;
    }

private slots:
    // Writes the directivity files of models 0 and 1 into the development folder. Qt Test runs
    // this before the data functions, which already need the prefixes to build file names.
    void initTestCase()
    {
        const QString appData = QelUISettings::GetInstance()->getAppDataLocalDir();
        devFolder = appData + "/Development Speaker Data";
        userFolder = appData + "/Speaker Data";
        QVERIFY(QDir().mkpath(devFolder));
        QVERIFY(QDir().mkpath(userFolder));
        const QelProductNames names;
        sharedPrefixes() = names.filePrefixMap.keys();
        // Prefixes 0 and 1 name the fixture files and prefix 2 is the one
        // unusableDirectivityFile() creates and removes, so that test leaves the shared files
        // alone.
        QVERIFY(sharedPrefixes().size() >= 4);
        // Bins of a third of an octave at 1 kHz and at both ends of the axis.
        std::vector<int> bins = sparsepol::binRange(296, 17);
        for (int b : sparsepol::binRange(0, 17))
            bins.push_back(b);
        for (int b : sparsepol::binRange(495, 17))
            bins.push_back(b);
        for (int m = 0; m < 2; ++m)
            QVERIFY(sparsepol::write(devFolder + "/" + prefixFile(m), kDistances[m], bins, {},
                                     [m](int b, int d, bool phase) { return modelWord(m, b, d, phase); }));
    }

    // Removes both folders with everything in them, not just the files written here.
    void cleanupTestCase()
    {
        QDir(devFolder).removeRecursively();
        QDir(userFolder).removeRecursively();
    }

    // Qt Test calls this after every test function and every data row, so the next GetInstance()
    // starts from a new object.
    void cleanup() { QelCalculation::DeleteCalculationInstance(); }

    void levelsOnTheMesh_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("one source") << 0;
        QTest::newRow("two interfering sources") << 1;
        QTest::newRow("muted and unlinked elements") << 2;
        QTest::newRow("mirror source") << 3;
        QTest::newRow("band at the low end") << 4;
        QTest::newRow("band at the high end") << 5;
    }
    void levelsOnTheMesh()
    {
        QFETCH(int, index);
        const Case c = cases()[index];
        vtkPolyData *poly = mesh(c.points);
        // Both starting values lie far outside the expected levels, so the checks at the end fail
        // if either extreme is left untouched.
        double maximum = -1000.0;
        double minimum = 12345.0;
        QString error;
        bool ok = false;
        run(c, poly, maximum, minimum, error, ok);
        QVERIFY2(ok, qPrintable(error));
        const splref::Result want = expected(c);

        vtkDataArray *scalars = poly->GetPointData()->GetScalars();
        QVERIFY(scalars);
        QCOMPARE(scalars->GetNumberOfTuples(), vtkIdType(c.points.size()));
        double top = -1000.0;
        double bottom = std::numeric_limits<double>::infinity();
        int withLevel = 0;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const double level = want.levels[i];
            const double got = scalars->GetTuple1(vtkIdType(i));
            // The reference gives 0 where a source is within 1 m and minus infinity where nothing
            // is heard. The mesh stores the same marker, 9999.99, for both, and such points do not
            // count towards the extremes.
            if (level == 0.0 || std::isinf(level)) {
                QCOMPARE(got, 9999.99);
                continue;
            }
            ++withLevel;
            top = std::max(top, level);
            bottom = std::min(bottom, level);
            QVERIFY2(std::fabs(got - level) < 1e-6,
                     qPrintable(QString("point %1: %2 dB, expected %3 dB").arg(i).arg(got, 0, 'f', 9).arg(level, 0, 'f', 9)));
        }
        // Guards against a run that passes only because nearly every point was skipped as having
        // no level.
        QVERIFY(withLevel >= 5);
        QVERIFY(std::fabs(maximum - top) < 1e-6);
        QVERIFY(std::fabs(minimum - bottom) < 1e-6);
        poly->Delete();
    }

    // The muted element's point lies within 1 m of it: no result there, and
    // the unlinked element's point has a level since that element is left out.
    void mutedGatesUnlinkedDoesNot()
    {
        const Case c = cases()[2];
        vtkPolyData *poly = mesh(c.points);
        double maximum = 0.0;
        double minimum = 0.0;
        QString error;
        bool ok = false;
        run(c, poly, maximum, minimum, error, ok);
        QVERIFY2(ok, qPrintable(error));
        // Point 2 is (6, 3, 0), 0.5 m below the muted element. Point 0 is (6, -3, 0), exactly
        // where the unlinked element stands.
        QCOMPARE(poly->GetPointData()->GetScalars()->GetTuple1(2), 9999.99);
        QVERIFY(poly->GetPointData()->GetScalars()->GetTuple1(0) < 9999.0);
        // The sounding and the muted element count as sources; the unlinked one does not.
        QCOMPARE(QelCalculation::GetInstance()->numberOfSources, 2);
        poly->Delete();
    }

    // The expected widths follow 2 * (24 / divisor) + 1 bins in whole numbers, centred on the bin
    // nearest the centre: at 4 kHz, bin 400, a divisor of 3 gives 8 bins on either side, hence 392
    // to 408.
    void band_data()
    {
        QTest::addColumn<double>("centre");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::newRow("third at 4 kHz") << 4000.0 << 3 << 392 << 17;
        QTest::newRow("octave at 4 kHz") << 4000.0 << 1 << 376 << 49;
        QTest::newRow("sixth") << 4000.0 << 6 << 396 << 9;
        QTest::newRow("twelfth") << 4000.0 << 12 << 398 << 5;
        QTest::newRow("twenty-fourth") << 4000.0 << 24 << 399 << 3;
        QTest::newRow("one bin") << 4000.0 << 48 << 400 << 1;
        QTest::newRow("near a bin") << 4010.0 << 48 << 400 << 1;
        // 12.5 Hz lies exactly between the rounded 12.4 and 12.6 Hz.
        QTest::newRow("tie takes the lower") << 12.5 << 48 << 0 << 1;
        // Bands that would pass an end move onto the axis, same width.
        QTest::newRow("low end") << 12.5 << 3 << 0 << 17;
        // 14 Hz is nearest to bin 8, and an octave reaches 24 bins to each side. The band would
        // start at -16, so it moves to 0 and keeps its 49 bins.
        QTest::newRow("just inside the low end") << 14.0 << 1 << 0 << 49;
        QTest::newRow("high end") << 20000.0 << 3 << 495 << 17;
        QTest::newRow("high end octave") << 19000.0 << 1 << 463 << 49;
        // The centre is taken as the last bin, 511, and the band of 9 ends there: 503 to 511.
        QTest::newRow("beyond the axis") << 50000.0 << 6 << 503 << 9;
    }
    void band()
    {
        QFETCH(double, centre);
        QFETCH(int, divisor);
        QFETCH(int, start);
        QFETCH(int, count);
        int first = -1;
        int bins = -1;
        QVERIFY(QelCalculation::SplMapBand(QelCalculation::GetInstance()->frequencyVector, centre, divisor, &first,
                                           &bins));
        QCOMPARE(first, start);
        QCOMPARE(bins, count);
    }

    void bandWithoutMeaning_data()
    {
        QTest::addColumn<int>("divisor");
        QTest::addColumn<bool>("emptyAxis");
        QTest::newRow("divisor 0") << 0 << false;
        QTest::newRow("negative divisor") << -3 << false;
        QTest::newRow("no axis") << 3 << true;
    }
    void bandWithoutMeaning()
    {
        QFETCH(int, divisor);
        QFETCH(bool, emptyAxis);
        int first = -1;
        int bins = -1;
        const QVector<float> axis = emptyAxis ? QVector<float>() : QelCalculation::GetInstance()->frequencyVector;
        // A refusal must also leave the output as it was, which the starting value of -1 makes
        // visible.
        QVERIFY(!QelCalculation::SplMapBand(axis, 1000.0, divisor, &first, &bins));
        QCOMPARE(first, -1);
    }

    // Directivity files that cannot be used stop the preparation with the
    // file's name in the error text.
    void unusableDirectivityFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("userFile");  // written into "Speaker Data": "", "short" or "good"
        QTest::addColumn<bool>("devGood");     // a good copy in "Development Speaker Data"
        QTest::addColumn<bool>("accepted");
        const QString third = sharedPrefixes().value(2) + ".pol3d";
        QTest::newRow("no such file") << third << "" << false << false;
        QTest::newRow("shorter than its layout") << third << "short" << false << false;
        QTest::newRow("in the user folder") << third << "good" << false << true;
        QTest::newRow("development folder first") << third << "short" << true << true;
        QTest::newRow("parent folder") << "../" + third << "" << false << false;
        QTest::newRow("sub-folder") << "sub/" + third << "" << false << false;
        QTest::newRow("not a product file name") << "unknown-model.pol3d" << "" << false << false;
        QTest::newRow("another suffix") << sharedPrefixes().value(2) + ".phy" << "" << false << false;
    }
    void unusableDirectivityFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, userFile);
        QFETCH(bool, devGood);
        QFETCH(bool, accepted);
        const QString file = sharedPrefixes().value(2) + ".pol3d";
        const std::vector<int> bins = sparsepol::binRange(296, 17);
        auto word = [](int b, int d, bool phase) { return modelWord(0, b, d, phase); };
        // The last argument of -2 makes the file shorter than its layout; 0 leaves it whole.
        if (!userFile.isEmpty())
            QVERIFY(sparsepol::write(userFolder + "/" + file, 1.0, bins, {}, word, userFile == "short" ? -2 : 0));
        if (devGood)
            QVERIFY(sparsepol::write(devFolder + "/" + file, 1.0, bins, {}, word));
        // Everywhere a file of that name could be reached from a bad name.
        QVERIFY(sparsepol::write(QFileInfo(userFolder).path() + "/" + file, 1.0, bins, {}, word));
        // With good copies in the parent folder and in a sub-folder, the rows with a path in the
        // name can only fail because the name is refused, not because there is nothing to find.
        QVERIFY(QDir().mkpath(devFolder + "/sub"));
        QVERIFY(sparsepol::write(devFolder + "/sub/" + file, 1.0, bins, {}, word));

        QelCalculation *calc = QelCalculation::GetInstance();
        QVector<ProcessorChannelDetails> details(1);
        details[0].polFileName = name;
        details[0].responseIndex = 0;
        QVector<double> positions{0.0, 0.0, 4.0};
        std::vector<vtkTransform *> none;
        QEL_SPL_ATT scale = QEL_SPL;
        double base = 0.0;
        // The text already present must survive: a failure appends its message and a success adds
        // nothing.
        QString error = "Before. ";
        const bool ok = calc->preRequisiteForSplMapPrediction(&positions, details, responses(), 1000.0, 3, scale,
                                                              nullptr, base, 0.0, none, none, nullptr, &error);
        // The files go before the first comparison, because a failing QCOMPARE leaves the function
        // at once and the leftovers would change the outcome of the following rows.
        QFile::remove(userFolder + "/" + file);
        QFile::remove(devFolder + "/" + file);
        QFile::remove(QFileInfo(userFolder).path() + "/" + file);
        QDir(devFolder + "/sub").removeRecursively();
        QCOMPARE(ok, accepted);
        // A missing file's message names its model (by the product names)
        // and where to get it.
        auto missingAdvice = [](const QString &fileName) {
            // The suffix ".pol3d" is 6 characters long. Names with a folder in front or with
            // another suffix do not match a product prefix, so the advice then speaks of "this
            // model".
            const QString model = QelProductNames().filePrefixMap.value(
                fileName.endsWith(".pol3d") ? fileName.chopped(6) : fileName);
            return QStringLiteral(" The loudspeaker data of %1 can be installed from Help > Check For Updates...")
                .arg(model.isEmpty() ? QStringLiteral("this model") : model);
        };
        // A file that is there but cut short is told as such, not as missing.
        const QString told = userFile == "short"
                                 ? name + " speaker file cannot be used: The directivity file has the wrong size "
                                          "(truncated or not a directivity file)."
                                 : name + " speaker file is not found." + missingAdvice(name);
        QCOMPARE(error, accepted ? QString("Before. ") : "Before. " + told);
        // A refused file must leave nothing prepared, so a later map cannot run on half a set of
        // sources.
        QCOMPARE(calc->teskLib->hasPreRequisites(), accepted);
    }

    // Three elements with their three mirrors: every mirror position joins the
    // list; the element without output is left out with its mirror.
    void mirrorsJoinThePositions()
    {
        QelCalculation *calc = QelCalculation::GetInstance();
        // The middle element has no output. Of the six sources, three elements and three mirrors,
        // it takes two away, which leaves the four checked below.
        QVector<ProcessorChannelDetails> details(3);
        for (int k = 0; k < 3; ++k) {
            details[k].polFileName = prefixFile(k % 2);
            details[k].responseIndex = k == 1 ? -1 : 0;
        }
        // Three coordinates per element. Preparation appends the nine mirror values to this
        // caller-owned list, making 18, including those of the element that is left out as a
        // source.
        QVector<double> positions{0, 0, 4, 1, 0, 4, 2, 0, 4};
        *calc->virtualSpeakerPositions = {0, 0, -4, 1, 0, -4, 2, 0, -4};
        std::vector<vtkTransform *> none;
        QEL_SPL_ATT scale = QEL_SPL;
        double base = 10.0;
        QVector<QPair<int, QString>> progress;
        auto callback = [&progress](int value, const QString &text) {
            progress.append({value, text});
            return true;
        };
        QString error;
        QVERIFY2(calc->preRequisiteForSplMapPrediction(&positions, details, responses(), 1000.0, 3, scale, nullptr,
                                                       base, 40.0, none, none, callback, &error),
                 qPrintable(error));
        QCOMPARE(positions.size(), 18);
        QCOMPARE(positions.mid(9), (QVector<double>{0, 0, -4, 1, 0, -4, 2, 0, -4}));
        QCOMPARE(calc->numberOfSources, 4);
        QCOMPARE(calc->teskLib->bandFrequencyCount, 17);
        // Compared with the exact frequency of bin 296, about 890.9 Hz, the first of the 17 bins
        // of the third around 1 kHz.
        QCOMPARE(calc->teskLib->bandFrequencies[0], QelCalculation::ExactAxisFrequency(296));
        QCOMPARE(progress.size(), 1);
        QCOMPARE(progress[0], qMakePair(40, QString("Pressure map prediction...")));
    }

    void nothingToPrepare_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("no elements") << true << false;
        QTest::newRow("cancelled") << false << true;
    }
    void nothingToPrepare()
    {
        QFETCH(bool, empty);
        QFETCH(bool, cancelled);
        QelCalculation *calc = QelCalculation::GetInstance();
        QVector<ProcessorChannelDetails> details(empty ? 0 : 1);
        if (!empty) {
            details[0].polFileName = prefixFile(0);
            details[0].responseIndex = 0;
        }
        // The flag is set on the singleton before preparation starts; cleanup() discards it
        // together with the object.
        calc->cancelRequested = cancelled;
        QVector<double> positions{0, 0, 4};
        std::vector<vtkTransform *> none;
        QEL_SPL_ATT scale = QEL_SPL;
        double base = 0.0;
        QString error;
        QVERIFY(!calc->preRequisiteForSplMapPrediction(&positions, details, responses(), 1000.0, 3, scale, nullptr,
                                                       base, 0.0, none, none, nullptr, &error));
        // Having nothing to do and being cancelled both return false without a message, so a
        // caller can tell them from a real failure by the empty text.
        QVERIFY(error.isEmpty());
        QVERIFY(!calc->teskLib->hasPreRequisites());
    }

    // Every element muted: the library gives minus infinity everywhere. The
    // mesh carries no result, "-inf" labels, and the extremes stay as they were.
    void noLevelAnywhere()
    {
        // A changed copy of case 0: its only source is muted, so every band value is zero and the
        // level is minus infinity at each point.
        Case c = cases()[0];
        c.elements[0].muted = true;
        vtkPolyData *poly = mesh(c.points);
        double maximum = 85.0;
        double minimum = 40.0;
        QString error;
        bool ok = false;
        run(c, poly, maximum, minimum, error, ok);
        QVERIFY2(ok, qPrintable(error));
        // Points without a level must not touch the extremes, so the values passed in come back
        // unchanged.
        QCOMPARE(maximum, 85.0);
        QCOMPARE(minimum, 40.0);
        auto *labels = vtkStringArray::SafeDownCast(poly->GetPointData()->GetAbstractArray("labels"));
        auto *sizes = vtkIntArray::SafeDownCast(poly->GetPointData()->GetArray("sizes"));
        QVERIFY(labels && sizes);
        for (vtkIdType i = 0; i < poly->GetNumberOfPoints(); ++i) {
            QCOMPARE(poly->GetPointData()->GetScalars()->GetTuple1(i), 9999.99);
            QCOMPARE(QString::fromStdString(labels->GetValue(i)), QString("-inf"));
            // The size is the length of the label, and "-inf" has four characters.
            QCOMPARE(sizes->GetValue(i), 4);
        }
        poly->Delete();
    }

    // What a surface carries besides its levels: labels of six significant
    // digits ("0" where a source is within 1 m), their lengths, one vertex cell
    // per point after the cells already there, and the distance array.
    void labelsSizesAndCells()
    {
        Case c = cases()[0];
        // This point is about 0.36 m from the source at (0, 0, 4). Being last, it is the one the
        // loop treats separately.
        c.points.push_back({0.3, 0.0, 4.2}); // within 1 m of the source
        vtkPolyData *poly = mesh(c.points);
        // A vertex cell that exists beforehand shows that the calculation adds its cells instead
        // of replacing them: 8 points give 9 cells.
        vtkNew<vtkCellArray> verts;
        const vtkIdType first = 0;
        verts->InsertNextCell(1, &first);
        poly->SetVerts(verts);
        double maximum = 0.0;
        double minimum = 0.0;
        QString error;
        bool ok = false;
        run(c, poly, maximum, minimum, error, ok);
        QVERIFY2(ok, qPrintable(error));
        const vtkIdType n = poly->GetNumberOfPoints();
        QCOMPARE(poly->GetVerts()->GetNumberOfCells(), n + 1);
        QCOMPARE(poly->GetNumberOfCells(), n + 1);
        auto *labels = vtkStringArray::SafeDownCast(poly->GetPointData()->GetAbstractArray("labels"));
        auto *sizes = vtkIntArray::SafeDownCast(poly->GetPointData()->GetArray("sizes"));
        auto *distances = vtkDoubleArray::SafeDownCast(poly->GetPointData()->GetArray("distanceArray"));
        QVERIFY(labels && sizes && distances);
        QCOMPARE(distances->GetNumberOfTuples(), n);
        QCOMPARE(labels->GetNumberOfValues(), n);
        for (vtkIdType i = 0; i < n; ++i) {
            const QString label = QString::fromStdString(labels->GetValue(i));
            QCOMPARE(sizes->GetValue(i), label.size());
            const double level = poly->GetPointData()->GetScalars()->GetTuple1(i);
            if (i == n - 1) {
                QCOMPARE(level, 9999.99);
                QCOMPARE(label, QString("0"));
                continue;
            }
            QCOMPARE(label, QString::number(level, 'g', 6));
            QString digits = label;
            // Counts the digits without point and sign. The check for a point also rules out
            // labels cut to whole numbers.
            QVERIFY(label.contains('.') && digits.remove('.').remove('-').size() <= 6);
        }
        poly->Delete();
    }

    // An empty surface is a success: it gets an empty level array, no cells, and the extremes stay
    // as passed in.
    void surfaceWithoutPoints()
    {
        Case c = cases()[0];
        c.points.clear();
        vtkPolyData *poly = mesh(c.points);
        double maximum = 1.0;
        double minimum = 2.0;
        QString error;
        bool ok = false;
        run(c, poly, maximum, minimum, error, ok);
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(poly->GetPointData()->GetScalars()->GetNumberOfTuples(), vtkIdType(0));
        QCOMPARE(poly->GetNumberOfCells(), vtkIdType(0));
        QCOMPARE(maximum, 1.0);
        QCOMPARE(minimum, 2.0);
        poly->Delete();

        double base = 0.0;
        // run() has just prepared this instance, so it is the null mesh alone that causes the
        // refusal.
        QVERIFY(!QelCalculation::GetInstance()->MultiPointSourceCalculation(nullptr, maximum, nullptr, base, 0.0,
                                                                            minimum));
    }

    // Without prepared sources the surface gets no level, and says why.
    void surfaceWithoutSources()
    {
        // The singleton is new here because cleanup() ran after the previous test, so no sources
        // are prepared.
        vtkPolyData *poly = mesh({{1, 2, 3}});
        double maximum = 0.0;
        double minimum = 0.0;
        double base = 0.0;
        QString error;
        QVERIFY(!QelCalculation::GetInstance()->MultiPointSourceCalculation(poly, maximum, nullptr, base, 0.0,
                                                                            minimum, &error));
        QVERIFY(error.contains("not prepared"));
        // The refusal comes before anything is attached to the mesh.
        QVERIFY(!poly->GetPointData()->GetAbstractArray("labels"));
        poly->Delete();
    }
};

// Supplies main() with a QCoreApplication, so the test runs without a display. The moc include
// after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSplMapPrediction)
#include "tst_spl_map_prediction.moc"
