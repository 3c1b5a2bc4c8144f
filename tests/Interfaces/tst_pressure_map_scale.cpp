// The pressure map's scale as the project settings ask for it (range,
// colours, legend title, label format and count per palette, the bottom
// lowered at most five times) and the legend placement rule for both layouts
// and both pixel scales.
#include "Interfaces/QelColourLegendPlacement.h"
#include "Interfaces/QelPressureMapScale.h"

#include <QTest>

// Checks two pure calculations against tables of expected numbers, with no window or project. Each
// _data slot fills the rows, and Qt Test runs the slot of the same name once per row. The scale
// rows feed QelPressureMapScale::Compute and compare the six values it returns. The placement rows
// do the same for QelColourLegendPlacement::Compute with one window size, both layouts and both
// pixel ratios. Columns are matched by name and type, so a new column needs the same name and type
// where it is fetched.
class TestPressureMapScale : public QObject
{
    Q_OBJECT
private slots:
    void scale_data();
    void scale();
    void placement_data();
    void placement();
};

void TestPressureMapScale::scale_data()
{
    // Row values are streamed in column order and must have exactly the column's type: a dB value
    // is written 110.0, because a plain 110 is an int and Qt Test stops on it.
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("attenuation");
    QTest::addColumn<int>("palette");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("labels");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("format");
    const QString spl = QStringLiteral("SPL ");
    const QString att = QStringLiteral("ATT ");
    const QString whole = QStringLiteral("  %3.0f ");
    const QString wholeAtt = QStringLiteral("  %3.0f  ");
    const QString decimal = QStringLiteral("  %0.1f  ");
    QTest::newRow("6 dB, 42 divides") << 0 << 110.0 << 42.0 << 12.0 << 4 << 68.0 << 110.0 << 7 << 8 << spl << whole;
    // 110 - 40 gives a bottom of 70, but 40 is no multiple of 3. Two steps of 1 dB make it 68, so
    // 42 / 3 = 14 colours. The label counts all fit one per full 6 dB plus one: 42 / 6 + 1 = 8.
    QTest::newRow("3 dB, 40 lowered twice") << 0 << 110.0 << 40.0 << 12.0 << 3 << 68.0 << 110.0 << 14 << 8 << spl << whole;
    QTest::newRow("1 dB") << 0 << 110.0 << 42.0 << 12.0 << 2 << 68.0 << 110.0 << 42 << 8 << spl << whole;
    QTest::newRow("1 dB is not lowered") << 0 << 110.0 << 40.0 << 12.0 << 2 << 70.0 << 110.0 << 40 << 7 << spl << whole;
    QTest::newRow("64 colours") << 0 << 100.0 << 37.0 << 12.0 << 1 << 63.0 << 100.0 << 64 << 7 << spl << whole;
    QTest::newRow("256 colours") << 0 << 110.0 << 42.0 << 12.0 << 0 << 68.0 << 110.0 << 256 << 8 << spl << whole;
    QTest::newRow("unknown palette") << 0 << 110.0 << 42.0 << 12.0 << 9 << 68.0 << 110.0 << 256 << 8 << spl << whole;
    // Five steps take 41.5 to 46.5, still no multiple of 3. The bottom stays at 63.5 and 46.5 / 3
    // is cut to 15 colours.
    QTest::newRow("fifth lowering stands") << 0 << 110.0 << 41.5 << 12.0 << 3 << 63.5 << 110.0 << 15 << 8 << spl << whole;
    QTest::newRow("fifth lowering divides") << 0 << 110.0 << 43.0 << 12.0 << 4 << 62.0 << 110.0 << 8 << 9 << spl << whole;
    QTest::newRow("bottom below 5 dB") << 0 << 10.0 << 6.0 << 12.0 << 0 << 4.0 << 10.0 << 256 << 2 << spl << decimal;
    QTest::newRow("bottom at 5 dB") << 0 << 47.0 << 42.0 << 12.0 << 0 << 5.0 << 47.0 << 256 << 8 << spl << whole;
    // The test looks at the bottom as set, before the palette lowers it.
    QTest::newRow("lowered below 5 dB") << 0 << 46.0 << 40.0 << 12.0 << 4 << 4.0 << 46.0 << 7 << 8 << spl << whole;
    QTest::newRow("attenuation 12") << 1 << 110.0 << 42.0 << 12.0 << 0 << -12.0 << 0.0 << 256 << 3 << att << wholeAtt;
    // Attenuation runs from minus its value up to 0, so top and span have no influence here.
    QTest::newRow("attenuation 4") << 1 << 110.0 << 42.0 << 4.0 << 0 << -4.0 << 0.0 << 256 << 1 << att << decimal;
    QTest::newRow("attenuation 4, 6 dB") << 1 << 110.0 << 42.0 << 4.0 << 4 << -6.0 << 0.0 << 1 << 2 << att << decimal;
}

void TestPressureMapScale::scale()
{
    QFETCH(int, kind);
    QFETCH(double, top);
    QFETCH(double, span);
    QFETCH(double, attenuation);
    QFETCH(int, palette);
    const QelPressureMapScale s = QelPressureMapScale::Compute(kind, top, span, attenuation, palette);
    // QTEST compares with the named column of the current row, which saves fetching the expected
    // values.
    QTEST(s.minimum, "minimum");
    QTEST(s.maximum, "maximum");
    QTEST(s.colours, "colours");
    QTEST(s.labels, "labels");
    QTEST(s.title, "title");
    QTEST(s.labelFormat, "format");
}

void TestPressureMapScale::placement_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("maxHeight");
    QTest::newRow("grid, ratio 2") << 1000 << 800 << true << 2 << 0.8496 << 0.52025 << 90 << 337;
    // The legend is 45 pixels wide and 168.75 high here; the pixel limit drops the fraction,
    // giving 168. x and y are fractions of the window: the right edge is at 0.9248 + 45 / 1000 =
    // 0.9698.
    QTest::newRow("grid, ratio 1") << 1000 << 800 << true << 1 << 0.9248 << 0.760125 << 45 << 168;
    QTest::newRow("single, ratio 1") << 1000 << 800 << false << 1 << 0.91 << 0.6875 << 50 << 225;
    QTest::newRow("single, ratio 2") << 1000 << 800 << false << 2 << 0.82 << 0.375 << 100 << 450;
}

void TestPressureMapScale::placement()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, grid);
    QFETCH(int, scale);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, maxWidth);
    QFETCH(int, maxHeight);
    QelColourLegendPlacement p;
    QVERIFY(QelColourLegendPlacement::Compute(width, height, grid, scale, p));
    QVERIFY(qAbs(p.x - x) < 1e-12);
    QVERIFY(qAbs(p.y - y) < 1e-12);
    QCOMPARE(p.maximumWidth, maxWidth);
    QCOMPARE(p.maximumHeight, maxHeight);
    // For a screenshot the same size relative to the picture.
    QVERIFY(qAbs(p.width * width - (grid ? 45.0 : 50.0) * scale) < 1e-9);
    QVERIFY(qAbs(p.height * height - (grid ? 168.75 : 225.0) * scale) < 1e-9);
    // A window without size places nothing.
    QVERIFY(!QelColourLegendPlacement::Compute(0, height, grid, scale, p));
    QVERIFY(!QelColourLegendPlacement::Compute(width, 0, grid, scale, p));
}

QTEST_GUILESS_MAIN(TestPressureMapScale)
#include "tst_pressure_map_scale.moc"
