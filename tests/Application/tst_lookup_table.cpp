/*
 * Builds the colour tables by name through the shared instance and compares their entries with
 * known colours. A table is created by BuildLookupTable() and then fetched by the same name; the
 * instance keeps it until it is rebuilt or the instance is reset. cleanup() drops all tables after
 * each test, so each test has to build what it reads. Depending on the name, the requested number
 * of colours is followed or ignored, and several tests settle which.
 */
#include "Application/QelLookupTable.h"
#include "Prediction/QelCalculation.h"

#include <QTest>

#include <vtkLookupTable.h>

using Rgb = QVector<double>;
// Lets Rgb serve as a column type in the data slots. Expected colours have three components,
// entries read from a table have four.
Q_DECLARE_METATYPE(Rgb)

// The shared colour lookup tables: their values and their build-once rules.
class TestLookupTable : public QObject
{
    Q_OBJECT

    static vtkLookupTable *table(const std::string &name)
    {
        return vtkLookupTable::SafeDownCast(QelLookupTable::GetInstance()->GetLookupTable(name));
    }

    static Rgb entry(vtkLookupTable *t, int i)
    {
        double rgba[4];
        t->GetTableValue(i, rgba);
        return Rgb{rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    // VTK keeps 8 bits per component: a stored value is within half a step.
    static constexpr double stored = 0.5 / 255.0 + 1e-9;

    // Compares red, green and blue. The table entry has to come first, because opacity is checked
    // on the first argument only, and only when it has four components; it must then be exactly 1.
    static bool near(const Rgb &a, const Rgb &b, double tolerance = stored)
    {
        for (int c = 0; c < 3; ++c)
            if (std::fabs(a[c] - b[c]) > tolerance)
                return false;
        return a.size() < 4 || a[3] == 1.0;
    }

private slots:
    // Runs after failed tests too, so no table is left for the next one. builtOnceUnlessRebuilt()
    // depends on this, as it starts by expecting no table.
    void cleanup()
    {
        QelLookupTable::ResetInstance();
        QelCalculation::DeleteCalculationInstance();
    }

    // From 10 to 249 the tens choose the hue in steps of 15 degrees and the last digit the shade,
    // with odd digits half way to white. Index 94 has hue (9 - 1) * 15 = 120 degrees, green, at
    // brightness 0.5. Index 23 has hue 15 degrees, (1, 0.25, 0); half way to white and times 0.65,
    // its green is 0.40625, rounded to 0.4063.
    void dxfColours_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Rgb>("rgb");
        QTest::newRow("0 black") << 0 << Rgb{0, 0, 0};
        QTest::newRow("1 red") << 1 << Rgb{1, 0, 0};
        QTest::newRow("2 yellow") << 2 << Rgb{1, 1, 0};
        QTest::newRow("5 blue") << 5 << Rgb{0, 0, 1};
        QTest::newRow("7 white") << 7 << Rgb{1, 1, 1};
        QTest::newRow("8 grey") << 8 << Rgb{0.5, 0.5, 0.5};
        QTest::newRow("9 light grey") << 9 << Rgb{0.75, 0.75, 0.75};
        QTest::newRow("10") << 10 << Rgb{1, 0, 0};
        QTest::newRow("11 pale") << 11 << Rgb{1, 0.5, 0.5};
        QTest::newRow("20") << 20 << Rgb{1, 0.25, 0};
        QTest::newRow("23 rounded half up") << 23 << Rgb{0.65, 0.4063, 0.325};
        QTest::newRow("50 yellow") << 50 << Rgb{1, 1, 0};
        QTest::newRow("94 green 0.5") << 94 << Rgb{0, 0.5, 0};
        QTest::newRow("99 green darkest pale") << 99 << Rgb{0.075, 0.15, 0.075};
        QTest::newRow("130 cyan") << 130 << Rgb{0, 1, 1};
        QTest::newRow("172 blue 0.65") << 172 << Rgb{0, 0, 0.65};
        QTest::newRow("214 magenta 0.5") << 214 << Rgb{0.5, 0, 0.5};
        QTest::newRow("249") << 249 << Rgb{0.15, 0.075, 0.0938};
        QTest::newRow("250") << 250 << Rgb{0.33, 0.33, 0.33};
        QTest::newRow("253") << 253 << Rgb{0.732, 0.732, 0.732};
        QTest::newRow("255") << 255 << Rgb{1, 1, 1};
    }
    void dxfColours()
    {
        QFETCH(int, index);
        QFETCH(Rgb, rgb);
        QelLookupTable::GetInstance()->BuildLookupTable("dxfLookupTable", 0, false);
        vtkLookupTable *dxf = table("dxfLookupTable");
        QVERIFY(dxf);
        // The requested count of 0 is ignored here: this table has one entry for each of the 256
        // colour numbers.
        QCOMPARE(dxf->GetNumberOfTableValues(), vtkIdType(256));
        // The colour computed to four decimals, and the table holding it.
        double exact[3];
        // The computed colour must agree to 1e-12, while the table entry may be off by half of an
        // 8-bit step. Comparing only the table would hide a missing rounding to four decimals.
        QelLookupTable::GetDxfColour(index, exact);
        QVERIFY2(near(Rgb{exact[0], exact[1], exact[2]}, rgb, 1e-12),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(exact[0]).arg(exact[1]).arg(exact[2])));
        QVERIFY(near(entry(dxf, index), rgb));
    }

    void builtOnceUnlessRebuilt()
    {
        QelLookupTable *tables = QelLookupTable::GetInstance();
        QCOMPARE(tables->GetLookupTable("dxfLookupTable"), static_cast<vtkScalarsToColors *>(nullptr));
        tables->BuildLookupTable("dxfLookupTable", 0, false);
        vtkScalarsToColors *first = tables->GetLookupTable("dxfLookupTable");
        tables->BuildLookupTable("dxfLookupTable", 0, false);
        QCOMPARE(tables->GetLookupTable("dxfLookupTable"), first);

        // The rebuild flag does no harm when the name has no table yet; the first one is simply
        // built.
        tables->BuildLookupTable("jetMatlabColorMap", 64, true);
        vtkScalarsToColors *old = tables->GetLookupTable("jetMatlabColorMap");
        // The extra reference keeps the old table alive through the rebuild. Without it the object
        // could be freed, and a new table at the same address would make the pointer comparison
        // meaningless.
        old->Register(nullptr); // a mapper's own reference
        QCOMPARE(old->GetReferenceCount(), 2);
        tables->BuildLookupTable("jetMatlabColorMap", 256, true);
        QVERIFY(tables->GetLookupTable("jetMatlabColorMap") != old);
        QCOMPARE(old->GetReferenceCount(), 1); // the stored reference was released
        // Gives back the reference taken above, the last one, which frees the old table.
        old->UnRegister(nullptr);
        QCOMPARE(table("jetMatlabColorMap")->GetNumberOfTableValues(), vtkIdType(256));

        // Any other name gets an empty table of VTK's defaults.
        tables->BuildLookupTable("someOtherMap", 12, false);
        QVERIFY(table("someOtherMap"));
        // The 12 colours asked for have no effect on an unknown name.
        QCOMPARE(table("someOtherMap")->GetNumberOfTableValues(), vtkIdType(256));
    }

    void parula()
    {
        // The count of 0 is ignored, as the table has 256 rows of its own; the checks take the
        // first two, the quarter points and the last.
        QelLookupTable::GetInstance()->BuildLookupTable("parulacolormap", 0, false);
        vtkLookupTable *p = table("parulacolormap");
        QCOMPARE(p->GetNumberOfTableValues(), vtkIdType(256));
        QVERIFY(near(entry(p, 0), {0.2081, 0.1663, 0.5292}));
        QVERIFY(near(entry(p, 1), {0.2091, 0.1721, 0.5411}));
        QVERIFY(near(entry(p, 64), {0.0795, 0.5169, 0.8324}));
        QVERIFY(near(entry(p, 128), {0.2033, 0.7223, 0.6281}));
        QVERIFY(near(entry(p, 192), {0.8325, 0.7315, 0.3438}));
        QVERIFY(near(entry(p, 255), {0.9763, 0.9831, 0.0538}));
    }

    // The rows are others' work: their origin and licence travel with the
    // source, in the notices file; the table's own comment names no product.
    void parulaRowsCarryTheirNotice()
    {
        // KELD_SOURCE_DIR must be a string literal defined by the build, since it is joined with
        // the file name at compile time. The test therefore needs the source tree on the machine
        // where it runs.
        QFile notices(QStringLiteral(KELD_SOURCE_DIR "/THIRD-PARTY-NOTICES.md"));
        QVERIFY(notices.open(QIODevice::ReadOnly));
        const QByteArray text = notices.readAll();
        // Each part is searched byte for byte, so a phrase broken over two lines counts as
        // missing. The failure message names the part.
        for (const char *part : {"Application/QelLookupTable.cpp", "parula", "https://github.com/yuki-koyama/tinycolormap",
                                 "Copyright (c) 2018-2020 Yuki Koyama", "Permission is hereby granted, free of charge",
                                 "THE SOFTWARE IS PROVIDED \"AS IS\""})
            QVERIFY2(text.contains(part), part);
        QFile source(QStringLiteral(KELD_SOURCE_DIR "/Application/QelLookupTable.cpp"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray code = source.readAll();
        QVERIFY(code.contains("THIRD-PARTY-NOTICES.md"));
        // The search is case-sensitive and covers the whole source file, string literals as well
        // as comments.
        for (const char *name : {"MATLAB", "tinycolormap", "MathWorks"})
            QVERIFY2(!code.contains(name), name);
    }

    // Rows are picked from 256 in steps of 256 / colours, in whole numbers. Four colours give a
    // step of 64; for 300 the step is 0, so each entry repeats row 0.
    void jet_data()
    {
        QTest::addColumn<int>("colours");
        QTest::addColumn<QVector<Rgb>>("expected");
        QTest::newRow("4 colours: rows 0, 64, 128, 192")
            << 4 << QVector<Rgb>{{0, 0, 0.515625}, {0, 0.515625, 1}, {0.515625, 1, 0.484375}, {1, 0.484375, 0}};
        QTest::newRow("300 colours: all row 0") << 300 << QVector<Rgb>(300, Rgb{0, 0, 0.515625});
        // VTK keeps at least two colours: rows 0 and 128.
        QTest::newRow("no colours: two entries") << 0 << QVector<Rgb>{{0, 0, 0.515625}, {0.515625, 1, 0.484375}};
        QTest::newRow("one colour: two entries") << 1 << QVector<Rgb>{{0, 0, 0.515625}, {0.515625, 1, 0.484375}};
    }
    void jet()
    {
        QFETCH(int, colours);
        QFETCH(QVector<Rgb>, expected);
        QelLookupTable::GetInstance()->BuildLookupTable("jetcolormap", colours, true);
        vtkLookupTable *j = table("jetcolormap");
        // The size is checked before the loop, which uses the same index for the table and the
        // expected list.
        QCOMPARE(j->GetNumberOfTableValues(), vtkIdType(expected.size()));
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(near(entry(j, i), expected[i]), qPrintable(QString::number(i)));
    }

    void jetFullRows()
    {
        QelLookupTable::GetInstance()->BuildLookupTable("jetcolormap", 256, false);
        vtkLookupTable *j = table("jetcolormap");
        // Components move by 1/64 per row. Blue starts at 33/64 in row 0 and is full at row 31,
        // green is full at row 95 and red at row 159. Red then falls from 63/64 in row 224 to
        // 32/64 in row 255. These rows are the corners, where a shift by one would show.
        QVERIFY(near(entry(j, 31), {0, 0, 1}));
        QVERIFY(near(entry(j, 95), {0, 1, 1}));
        QVERIFY(near(entry(j, 159), {1, 1, 0}));
        QVERIFY(near(entry(j, 224), {63.0 / 64, 0, 0}));
        QVERIFY(near(entry(j, 255), {0.5, 0, 0}));
    }

    void jetOfThePredictionLibrary()
    {
        QelLookupTable::GetInstance()->BuildLookupTable("jetMatlabColorMap", 64, true);
        vtkLookupTable *m = table("jetMatlabColorMap");
        QCOMPARE(m->GetNumberOfTableValues(), vtkIdType(64));
        QVERIFY(near(entry(m, 0), {0, 0, 0.5625}));
        QVERIFY(near(entry(m, 31), {0.5, 1, 0.5})); // the 32nd row
        QVERIFY(near(entry(m, 63), {0.5, 0, 0}));

        QelLookupTable::GetInstance()->BuildLookupTable("jetMatlabColorMap", 8, true);
        // The rebuild has replaced the table, so the earlier pointer must not be used any more.
        m = table("jetMatlabColorMap");
        const QVector<Rgb> eight{{0, 0, 1}, {0, 0.5, 1}, {0, 1, 1}, {0.5, 1, 0.5},
                                 {1, 1, 0}, {1, 0.5, 0}, {1, 0, 0}, {0.5, 0, 0}};
        for (int i = 0; i < 8; ++i)
            QVERIFY2(near(entry(m, i), eight[i]), qPrintable(QString::number(i)));
    }

    // With 4 colours the table is not filled from rows as with 8 or 64; VTK spreads the hue evenly
    // from 0.667 down to 0.
    void jetMatlabSmallCountsAreAHueRamp()
    {
        QelLookupTable::GetInstance()->BuildLookupTable("jetMatlabColorMap", 4, true);
        vtkLookupTable *m = table("jetMatlabColorMap");
        QCOMPARE(m->GetNumberOfTableValues(), vtkIdType(4));
        double range[2];
        m->GetHueRange(range);
        QCOMPARE(range[0], 0.667);
        QCOMPARE(range[1], 0.0);
        const Rgb first = entry(m, 0);
        // Hue 0.667 lies slightly above two thirds, pure blue, so a trace of red of about 0.002
        // remains and the check allows for it.
        QVERIFY(first[2] == 1.0 && first[1] == 0.0 && first[0] < 0.01); // blue
        QVERIFY(near(entry(m, 3), {1, 0, 0}));                           // red
        const Rgb second = entry(m, 1);
        // One third of the way along, the hue is about 0.445, where green is full and blue about
        // two thirds.
        QVERIFY(second[1] > 0.9 || second[2] > 0.9);                      // between: cyan side
    }
};

QTEST_GUILESS_MAIN(TestLookupTable)
#include "tst_lookup_table.moc"
