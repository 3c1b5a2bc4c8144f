/*
 * Checks the helpers of QelCommonUtils by feeding them fixed inputs and comparing the results:
 * file names, tolerant number and point comparison, cleaning of flat point lists, polygon
 * direction, image resolution and SVG tinting. Tests with a table pair a _data slot, which fills
 * named columns, with a slot of the same name that Qt Test runs once per row. File tests work in
 * temporary folders, except the font test, which uses the user's application-data location and the
 * shared QelUISettings instance and so resets that instance before and after its checks.
 */
#include "Application/QelCommonUtils.h"
#include "Application/QelUISettings.h"

#include <QStandardPaths>
#include <QTest>

#include <vtkNew.h>
#include <vtkPoints.h>

#include <cmath>

#ifndef KELD_TEST_METATYPE_STD_VECTOR_FLOAT
#define KELD_TEST_METATYPE_STD_VECTOR_FLOAT
// QTest::addColumn and QFETCH pass values through the meta-type system, which needs this type
// declared. The guard keeps the declaration from being repeated in one translation unit, which
// would not compile.
Q_DECLARE_METATYPE(std::vector<float>)
#endif

class TestCommonUtils : public QObject
{
    Q_OBJECT

    static void touch(const QString &path)
    {
        QFile f(path);
        // A failed QVERIFY returns from this helper only: the test is marked as failed, but the
        // calling slot carries on. WriteOnly creates the file or empties an existing one, and the
        // destructor closes it.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void fontFileName()
    {
        // The user's font folder: "Fonts" beside the application-data folder.
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        QVERIFY(QDir().mkpath(data));
        // absolutePath resolves the "..", so /x/App gives /x/Fonts, the form the comparisons below
        // expect.
        const QString userFonts = QDir(data + QStringLiteral("/../Fonts")).absolutePath();
        QVERIFY(QDir().mkpath(userFonts));
        touch(userFonts + QStringLiteral("/KeldTest.ttf"));
        QelUISettings::ResetInstance();
        QCOMPARE(QelUISettings::GetInstance()->GetCurrentUserFontDirectory(), userFonts);

        QString path;
        QVERIFY(QelCommonUtils::GetFontFileName(QStringLiteral("KeldTest.ttf"), path));
        QCOMPARE(path, userFonts + QStringLiteral("/KeldTest.ttf"));

        path = QStringLiteral("untouched?");
        // On a miss the path is overwritten all the same, with the place in the user's folder
        // where the font would be. Callers must go by the return value, not by whether the path
        // was filled.
        QVERIFY(!QelCommonUtils::GetFontFileName(QStringLiteral("NoSuchFont.ttc"), path));
        QCOMPARE(path, userFonts + QStringLiteral("/NoSuchFont.ttc"));

        // A font in the system folder is found first.
        const QString system = QelUISettings::GetInstance()->GetSystemFontDirectory();
        // A machine without a system font folder, or with an empty one, passes without this check.
        if (!system.isEmpty() && QDir(system).exists()) {
            const QStringList files = QDir(system).entryList(QDir::Files);
            if (!files.isEmpty()) {
                QVERIFY(QelCommonUtils::GetFontFileName(files.first(), path));
                QCOMPARE(path, system + QLatin1Char('/') + files.first());
            }
        }
        QelUISettings::ResetInstance();
    }

    void nextFileName()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString p = dir.path();
        // A name that is not taken comes back unchanged; a number is added only once the file
        // exists, and it counts up past numbered names that exist too.
        QCOMPARE(QelCommonUtils::GetNextFileName(p + "/show.keld"), p + "/show.keld");
        touch(p + "/show.keld");
        QCOMPARE(QelCommonUtils::GetNextFileName(p + "/show.keld"), p + "/show 1.keld");
        touch(p + "/show 1.keld");
        QCOMPARE(QelCommonUtils::GetNextFileName(p + "/show.keld"), p + "/show 2.keld");
        // Base name up to the first dot, suffix after the last.
        touch(p + "/a.b.keld");
        QCOMPARE(QelCommonUtils::GetNextFileName(p + "/a.b.keld"), p + "/a 1.keld");
        // No suffix: a trailing dot.
        touch(p + "/show");
        QCOMPARE(QelCommonUtils::GetNextFileName(p + "/show"), p + "/show 1.");
    }

    void equality_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("equal");
        // The rows place the tolerance between 9e-6 and about 1e-5, as an absolute difference.
        QTest::newRow("1e-5 apart is not equal") << 1.0 << 1.00001 << false;
        QTest::newRow("9e-6 apart") << 1.0 << 1.000009 << true;
        QTest::newRow("same") << -3.5 << -3.5 << true;
        QTest::newRow("negative side") << -1.0 << -1.000011 << false;
    }
    void equality()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(bool, equal);
        QCOMPARE(QelCommonUtils::IsEqual(a, b), equal);
        // Swapping the arguments changes the sign of the difference, which must not change the
        // answer.
        QCOMPARE(QelCommonUtils::IsEqual(b, a), equal);
    }

    void pointsEqualIgnoreZ()
    {
        double a[3] = {1, 2, 3};
        double b[3] = {1.000001, 1.999999, 100};
        double c[3] = {1.0001, 2, 3};
        // x and y differ by 1e-6, within tolerance, while z differs by 97 and is ignored. The next
        // check has equal z but x off by 1e-4, which is enough to fail.
        QVERIFY(QelCommonUtils::ArePointsEqual(a, b));
        QVERIFY(!QelCommonUtils::ArePointsEqual(a, c));
    }

    void checkZero()
    {
        double v[3] = {9e-9, -9e-9, 2e-8};
        QelCommonUtils::CheckZero(v);
        // QCOMPARE compares doubles relatively, so against 0.0 it accepts nothing but zero; a
        // leftover 9e-9 would fail. The cut-off lies between 9e-9 and 2e-8.
        QCOMPARE(v[0], 0.0);
        QCOMPARE(v[1], 0.0);
        QCOMPARE(v[2], 2e-8);
        double s = -1e-9;
        QelCommonUtils::CheckZero(s);
        QCOMPARE(s, 0.0);
        // -0.0 compares equal to 0.0, so the sign has to be checked on its own.
        QVERIFY(!std::signbit(s));
    }

    void removeDuplicates_data()
    {
        QTest::addColumn<std::vector<float>>("input");
        QTest::addColumn<bool>("dropLast");
        QTest::addColumn<std::vector<float>>("expected");
        // Values are x, y, z triples. Dropping the last point leaves (0,0,0), (0,0,5), (1,0,0);
        // the second equals the first when z is ignored, so (0,0,0), (1,0,0) remain.
        QTest::newRow("example") << std::vector<float>{0, 0, 0, 0, 0, 5, 1, 0, 0, 0, 0, 0} << true
                                 << std::vector<float>{0, 0, 0, 1, 0, 0};
        QTest::newRow("run of three keeps the first")
            << std::vector<float>{1, 1, 0, 1, 1, 1, 1.000001f, 1, 2, 2, 2, 0} << false
            << std::vector<float>{1, 1, 0, 2, 2, 0};
        QTest::newRow("equal but not neighbours stay")
            << std::vector<float>{0, 0, 0, 1, 0, 0, 0, 0, 0} << false << std::vector<float>{0, 0, 0, 1, 0, 0, 0, 0, 0};
        QTest::newRow("last point dropped whatever it holds")
            << std::vector<float>{0, 0, 0, 1, 0, 0, 7, 7, 7} << true << std::vector<float>{0, 0, 0, 1, 0, 0};
        QTest::newRow("one point") << std::vector<float>{3, 3, 3} << false << std::vector<float>{3, 3, 3};
        QTest::newRow("one point dropped") << std::vector<float>{3, 3, 3} << true << std::vector<float>{};
        QTest::newRow("empty, drop requested") << std::vector<float>{} << true << std::vector<float>{};
        // Two floats do not make a whole point; with the drop requested the list ends up empty
        // rather than being indexed below its start.
        QTest::newRow("shorter than a point, drop requested") << std::vector<float>{1, 2} << true
                                                              << std::vector<float>{};
        QTest::newRow("all equal") << std::vector<float>{5, 5, 0, 5, 5, 1, 5, 5, 2} << false
                                   << std::vector<float>{5, 5, 0};
    }
    void removeDuplicates()
    {
        QFETCH(std::vector<float>, input);
        QFETCH(bool, dropLast);
        QFETCH(std::vector<float>, expected);
        QelCommonUtils::RemoveDuplicates(input, dropLast);
        QCOMPARE(input, expected);
    }

    void orientation_data()
    {
        QTest::addColumn<QVector<double>>("xy");
        QTest::addColumn<int>("expected");
        // The expected number is not the area but fits the cross product of the two edges meeting
        // at the lowest vertex, cut to an int: positive for counter-clockwise, negative for
        // clockwise. Here it is 10 * 10 = 100.
        QTest::newRow("square ccw") << QVector<double>{0, 0, 10, 0, 10, 10, 0, 10} << 100;
        QTest::newRow("square cw") << QVector<double>{0, 0, 0, 10, 10, 10, 10, 0} << -100;
        // The cross product is 0.5 * 0.433 = 0.2165, which becomes 0, so a small polygon gives no
        // direction.
        QTest::newRow("small triangle undecided") << QVector<double>{0, 0, 0.5, 0, 0.25, 0.433} << 0;
        // At (5,-5) the edges are (5,-15) and (5,15), giving 5 * 15 + 15 * 5 = 150. Its neighbours
        // are found by wrapping round the end of the list.
        QTest::newRow("lowest vertex last") << QVector<double>{10, 10, 0, 10, 5, -5} << 150;
        QTest::newRow("two points") << QVector<double>{0, 0, 1, 1} << 0;
        QTest::newRow("no points") << QVector<double>{} << 0;
    }
    void orientation()
    {
        QFETCH(QVector<double>, xy);
        QFETCH(int, expected);
        vtkNew<vtkPoints> points;
        for (int i = 0; i + 1 < xy.size(); i += 2)
            points->InsertNextPoint(xy[i], xy[i + 1], 0.0);
        QCOMPARE(QelCommonUtils::OrientationOfPolygon(points), expected);
    }

    void imageDpi_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("dpm");
        // Dots per metre are cut, not rounded: 72 / 0.0254 = 2834.6 gives 2834. The last row shows
        // that value 4 gets the same result as 72 dpi.
        QTest::newRow("72") << 0 << 2834;
        QTest::newRow("150") << 1 << 5905;
        QTest::newRow("300") << 2 << 11811;
        QTest::newRow("600") << 3 << 23622;
        QTest::newRow("none") << 4 << 2834;
    }
    void imageDpi()
    {
        QFETCH(int, resolution);
        QFETCH(int, dpm);
        QTemporaryDir dir;
        const QString path = dir.path() + "/shot.png";
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(path));
        QelCommonUtils::UpdateImageDPI(path, QelExportResolution(resolution));
        // The file is loaded afresh, so the checks see what was written to disk. PNG is lossless,
        // so the pixel must still be exactly red.
        QImage back(path);
        QCOMPARE(back.dotsPerMeterX(), dpm);
        QCOMPARE(back.dotsPerMeterY(), dpm);
        QCOMPARE(back.pixelColor(3, 3), QColor(Qt::red));
    }

    void imageDpiLeavesOtherFilesAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/notes.png";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not an image");
        f.close();
        // The name ends in .png but the content cannot be decoded; the file must keep its bytes.
        QelCommonUtils::UpdateImageDPI(path, QEL_RESOLUTION_300_DPI);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("not an image"));
    }

    void millimeterToPixel()
    {
        // 254 mm are 10 inches, so 10 * 300 = 3000. The second case, about 28.35, shows that the
        // result keeps its fraction.
        QCOMPARE(QelCommonUtils::MillimeterToPixel(254, 300), 3000.0);
        QCOMPARE(QelCommonUtils::MillimeterToPixel(10, 72), 720 / 25.4);
    }

    void tintedSvg()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/box.svg";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A 10 x 20 drawing filled black: fitted into 40 x 40 it is 20 wide, centred.
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20'>"
                "<rect x='0' y='0' width='10' height='20' fill='black'/></svg>");
        f.close();
        const QImage img = QelCommonUtils::TintedImageFromSVG(path, QSize(40, 40), QColor(0, 0, 255));
        QCOMPARE(img.size(), QSize(40, 40));
        QCOMPARE(img.pixelColor(20, 20), QColor(0, 0, 255));
        // The drawing is scaled by 2 to 20 x 40 and covers x from 10 to 30, so 2 and 37 lie in the
        // margins.
        QCOMPARE(img.pixelColor(2, 20).alpha(), 0);   // left margin stays transparent
        QCOMPARE(img.pixelColor(37, 20).alpha(), 0);  // right margin too

        // An invalid colour means no tint, and the drawing keeps its own black.
        const QImage untinted = QelCommonUtils::TintedImageFromSVG(path, QSize(40, 40), QColor());
        QCOMPARE(untinted.pixelColor(20, 20), QColor(0, 0, 0));

        // A missing file gives a transparent image of the requested size, not a null one; only the
        // empty size below yields a null image.
        const QImage missing = QelCommonUtils::TintedImageFromSVG(dir.path() + "/none.svg", QSize(4, 4), Qt::red);
        QCOMPARE(missing.size(), QSize(4, 4));
        QCOMPARE(missing.pixelColor(1, 1).alpha(), 0);
        QVERIFY(QelCommonUtils::TintedImageFromSVG(path, QSize(0, 0), Qt::red).isNull());
    }
};

// The application object this creates exists before the slots run; QStandardPaths builds the
// application-data folder from its name.
QTEST_MAIN(TestCommonUtils)
#include "tst_common_utils.moc"
