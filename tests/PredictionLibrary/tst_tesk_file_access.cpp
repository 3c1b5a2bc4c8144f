// The library's file table, its reads and seeks, and the header text operations.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibFileData.h"
#include "PredictionLibrary/TeskLibText.h"
#include "PredictionLibrary/TeskLib_initialize.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Passes the explicit length as a 1-by-n size instead of relying on a terminator, so a text with
// embedded NULs reaches str2double whole.
creal_T s2d(const std::string &s)
{
  const int32_T size[2] = {1, int32_T(s.size())};
  return str2double(s.data(), size);
}

// The size is the count of UTF-8 bytes, not of characters. A file that can't be opened gives -1,
// and an opened one an id of 3 or more.
signed char openPath(const QString &path)
{
  const QByteArray utf8 = path.toUtf8();
  const int32_T size[2] = {1, int32_T(utf8.size())};
  return cfopen(utf8.constData(), size, "rb");
}

// The file is closed, and so fully written, when f goes out of scope on return. A failed open
// gives an empty path, and writing a name again replaces the old content.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
  const QString path = dir.filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    return QString();
  f.write(bytes);
  return path;
}

// Builds n consecutive 16-bit words, low byte first: 1000 is 0x03E8 and becomes E8 03. Values wrap
// past 65535.
QByteArray words16(int n, int start)
{
  QByteArray b;
  for (int i = 0; i < n; ++i) {
    const quint16 w = quint16(start + i);
    b.append(char(w & 0xFF));
    b.append(char(w >> 8));
  }
  return b;
}
} // namespace

// The tests share one temporary directory but not the file table: init() resets the table before
// each test and each data row. Checks for exact ids, such as 3 for the first open, depend on that
// reset.
class TstTeskFileAccess : public QObject
{
  Q_OBJECT
  QTemporaryDir dir;

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    TeskLib_initialize();
  }
  void init() { filedata_init(); }

  void identifiers_data()
  {
    QTest::addColumn<double>("id");
    QTest::addColumn<int>("slot");
    QTest::newRow("3") << 3.0 << 0;
    // The slot is the id minus 3, because ids 0 to 2 belong to the standard streams. The last of
    // the 20 slots is therefore 19.
    QTest::newRow("22") << 22.0 << 19;
    QTest::newRow("3.4") << 3.4 << -1;
    // Only whole ids are accepted. Rounding would turn 2.5 into the valid id 3, so the lookup has
    // to refuse a value that differs from its rounded form.
    QTest::newRow("2.5 rounds to 3") << 2.5 << -1;
    // Beyond the range of a signed 32-bit integer, so the id has to be refused without relying on
    // a plain conversion to int32.
    QTest::newRow("2.5e9") << 2.5e9 << -1;
    QTest::newRow("nan") << std::nan("") << -1;
    QTest::newRow("23") << 23.0 << -1;
    QTest::newRow("1") << 1.0 << -1;
  }
  void identifiers()
  {
    QFETCH(double, id);
    QFETCH(int, slot);
    QCOMPARE(fileSlotOf(id), slot);
  }

  void tableFillsAndReusesLowestSlot()
  {
    const QString path = writeFile(dir, "small.bin", QByteArray(16, 'x'));
    std::vector<signed char> ids;
    // Opening one file twenty times gives twenty separate ids, 3 to 22, and fills the table.
    for (int i = 0; i < 20; ++i) {
      ids.push_back(openPath(path));
      QCOMPARE(int(ids.back()), i + 3);
    }
    QCOMPARE(int(openPath(path)), -1);
    // Frees the only slot in a full table, so the next open has to return the same id, 7.
    b_fclose(7.0);
    QCOMPARE(int(openPath(path)), 7);
    // Id 7 is in the list once and now stands for the reopened file, so this loop closes all
    // twenty.
    for (signed char id : ids)
      b_fclose(id);
    QVERIFY(fileManager(3.0) == nullptr);
    QVERIFY(fileManager(0.0) == stdin);
    QVERIFY(fileManager(2.0) == stderr);
    QCOMPARE(int(openPath(dir.filePath("missing.bin"))), -1);
  }

  void nonAsciiPathAndPaddedRow()
  {
    // The two characters after the hyphen take two and three bytes in UTF-8, so the byte length
    // differs from the character count and the name survives only if it is handled as UTF-8.
    const QString path = writeFile(dir, QString::fromUtf8("Lautsprecher-\xC3\xA9\xE2\x82\xAC.bin"), QByteArray(8, '\1'));
    QVERIFY(!path.isEmpty());
    signed char id = openPath(path);
    QCOMPARE(int(id), 3);
    double v = 0, n = 0;
    b_fread(id, &v, &n);
    QCOMPARE(n, 1.0);
    // b_fread takes eight bytes as an integer and converts its value to double. All bytes are
    // equal, so byte order plays no part here.
    QCOMPARE(v, double(0x0101010101010101ULL));
    b_fclose(id);
    // A NUL inside the row ends the name.
    QByteArray padded = path.toUtf8() + QByteArray(5, '\0') + "junk";
    // The size covers the NULs and the trailing "junk" as well, so the open succeeds only if the
    // name is cut at the first NUL.
    const int32_T size[2] = {1, int32_T(padded.size())};
    id = cfopen(padded.constData(), size, "rb");
    QCOMPARE(int(id), 3);
    b_fclose(id);
  }

  void standardStreamsAreRefused()
  {
    double v = 5.0, n = 9.0;
    // The standard streams and -1, the result of a failed open, are all refused: the count becomes
    // 0, the value keeps its earlier 5.0 and a seek returns -1.
    for (double id : {0.0, 1.0, 2.0, -1.0}) {
      b_fread(id, &v, &n);
      QCOMPARE(n, 0.0);
      QCOMPARE(v, 5.0);
      QCOMPARE(cfseek(id, 0.0, -1.0), -1.0);
    }
    emxArray_real_T *a = nullptr;
    emxInitArray_real_T(&a, 1);
    // A refused array read still sets the size, leaving an empty array rather than an error.
    f_fread(1.0, a);
    QCOMPARE(a->size[0], 0);
    emxDestroyArray_real_T(a);
  }

  void seeks()
  {
    QByteArray bytes;
    for (int i = 0; i < 64; ++i)
      bytes.append(char(i));
    const QString path = writeFile(dir, "seek.bin", bytes);
    const signed char id = openPath(path);
    // Origin -1 counts from the start of the file and 1 from its end. The result is 0 on success
    // and -1 on refusal.
    QCOMPARE(cfseek(id, 8.0, -1.0), 0.0);
    // Fractional, infinite and NaN offsets are refused before the position moves, which the read
    // below confirms.
    QCOMPARE(cfseek(id, 0.5, -1.0), -1.0);
    QCOMPARE(cfseek(id, std::numeric_limits<double>::infinity(), -1.0), -1.0);
    QCOMPARE(cfseek(id, std::nan(""), 0.0), -1.0);
    double v = 0, n = 0;
    c_fread(id, &v, &n); // still at 8
    quint64 bits;
    // Unlike b_fread, c_fread takes the eight bytes as the bit pattern of a double, so the bits
    // are compared: bytes 08 to 0F, lowest first.
    std::memcpy(&bits, &v, 8);
    QCOMPARE(bits, Q_UINT64_C(0x0F0E0D0C0B0A0908));
    QCOMPARE(cfseek(id, 16.0, 7.0), 0.0); // unknown origin counts from the start
    b_fread(id, &v, &n);
    QCOMPARE(v, double(Q_UINT64_C(0x1716151413121110)));
    // The file has 64 bytes, so -8 from the end lands on offset 56, where the byte values start at
    // 0x38.
    QCOMPARE(cfseek(id, -8.0, 1.0), 0.0); // from the end
    b_fread(id, &v, &n);
    QCOMPARE(v, double(Q_UINT64_C(0x3F3E3D3C3B3A3938)));
    // Reading at the end sets the value to 0, whereas a refused id leaves it untouched.
    b_fread(id, &v, &n); // at the end
    QCOMPARE(n, 0.0);
    QCOMPARE(v, 0.0);
    b_fclose(id);
  }

  void arrayReadsStopAtTheEnd()
  {
    emxArray_real_T *a = nullptr;
    emxInitArray_real_T(&a, 1);

    // Bytes are read as unsigned: 200 must not come back as -56. The array starts empty and is
    // resized by each read below.
    signed char id = openPath(writeFile(dir, "f100.bin", QByteArray(100, char(200))));
    f_fread(id, a);
    QCOMPARE(a->size[0], 100);
    QCOMPARE(a->data[99], 200.0);
    b_fclose(id);

    QByteArray doubles;
    for (int i = 0; i < 2500; ++i) {
      const double d = i * 0.5;
      doubles.append(reinterpret_cast<const char *>(&d), 8);
    }
    // Three spare bytes do not make up a double, so 20003 bytes still give 2500 values.
    doubles.append("abc");
    id = openPath(writeFile(dir, "h.bin", doubles));
    h_fread(id, a);
    QCOMPARE(a->size[0], 2500);
    QCOMPARE(a->data[2499], 1249.5);
    b_fclose(id);

    // The odd last byte is dropped: 1401 bytes hold 700 words, the last being 1000 + 699 = 1699.
    id = openPath(writeFile(dir, "e.bin", words16(700, 1000) + "z"));
    e_fread(id, a);
    QCOMPARE(a->size[0], 700);
    QCOMPARE(a->data[699], 1699.0);
    b_fclose(id);

    id = openPath(writeFile(dir, "i.bin", words16(3000, 0)));
    i_fread(id, 2000.0, a);
    QCOMPARE(a->size[0], 2000);
    // An infinite count reads whatever is left. The position carries on from the first read, so
    // 1000 of the 3000 words remain, starting with value 2000.
    i_fread(id, std::numeric_limits<double>::infinity(), a);
    QCOMPARE(a->size[0], 1000);
    QCOMPARE(a->data[0], 2000.0);
    b_fclose(id);

    QByteArray floats;
    for (int i = 0; i < 300; ++i) {
      const float f = float(i) + 0.25F;
      floats.append(reinterpret_cast<const char *>(&f), 4);
    }
    id = openPath(writeFile(dir, "g.bin", floats));
    double fixed[512];
    double n = 0;
    // g_fread fills a fixed block of 512 and reports how many values came from the file. The block
    // is not initialised here, so the zeros from index 300 on must come from the read itself.
    g_fread(id, fixed, &n);
    QCOMPARE(n, 300.0);
    QCOMPARE(fixed[299], 299.25);
    QCOMPARE(fixed[300], 0.0);
    QCOMPARE(fixed[511], 0.0);
    b_fclose(id);

    emxDestroyArray_real_T(a);
  }

  void stridedRead()
  {
    // Three strided words: the file ends during the third skip.
    QByteArray bytes(2 * 130320 + 2, '\0');
    // Words start 130320 bytes apart: two bytes of data, then a skip of 130318. The file stops
    // right after the third word, which must still count although its skip cannot be completed.
    for (int k = 0; k < 3; ++k) {
      bytes[k * 130320] = char(10 + k);
      // A high byte of 1 adds 256, so the words are 266, 267 and 268.
      bytes[k * 130320 + 1] = char(1);
    }
    const signed char id = openPath(writeFile(dir, "strided.bin", bytes));
    double values[512];
    double n = 0;
    d_fread(id, values, &n);
    QCOMPARE(n, 3.0);
    QCOMPARE(values[0], 266.0);
    QCOMPARE(values[2], 268.0);
    for (int i = 3; i < 512; ++i)
      QCOMPARE(values[i], 0.0);
    b_fclose(id);
  }

  void str2doubleTable_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    const double qnan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("blanks, -12.5e2, blank") << QByteArray("  -12.5e2 ") << -1250.0 << 0.0;
    // Signs accumulate, so two minus signs cancel out.
    QTest::newRow("--5") << QByteArray("--5") << 5.0 << 0.0;
    // Commas are dropped as thousands separators.
    QTest::newRow("1,000.5") << QByteArray("1,000.5") << 1000.5 << 0.0;
    // Text that is not exactly one number gives NaN in the real part and 0 in the imaginary part,
    // as the failing rows below also expect.
    QTest::newRow("1.2.3") << QByteArray("1.2.3") << qnan << 0.0;
    QTest::newRow("5abc") << QByteArray("5abc") << qnan << 0.0;
    QTest::newRow("two numbers") << QByteArray("1 2") << qnan << 0.0;
    QTest::newRow("lone e") << QByteArray("e") << qnan << 0.0;
    QTest::newRow("empty") << QByteArray("") << qnan << 0.0;
    QTest::newRow("inf") << QByteArray("inf") << inf << 0.0;
    QTest::newRow("-Inf") << QByteArray("-Inf") << -inf << 0.0;
    QTest::newRow("-NaN") << QByteArray("-NaN") << qnan << 0.0;
    QTest::newRow("3i") << QByteArray("3i") << 0.0 << 3.0;
    QTest::newRow("2+3j") << QByteArray("2+3j") << 2.0 << 3.0;
    // Blanks around the sign and a "*" before the unit are accepted, and the minus applies to the
    // imaginary part.
    QTest::newRow("2 - 3 * i") << QByteArray("2 - 3 * i") << 2.0 << -3.0;
    QTest::newRow("i") << QByteArray("i") << 0.0 << 1.0;
    // Only lower-case i and j mark an imaginary part.
    QTest::newRow("3I") << QByteArray("3I") << qnan << 0.0;
    QTest::newRow("3i+2i") << QByteArray("3i+2i") << qnan << 0.0;
    // The explicit length keeps the four NULs in the text; after the number they count as blanks.
    QTest::newRow("4 and NULs") << QByteArray("4\0\0\0\0", 5) << 4.0 << 0.0;
    QTest::newRow("0.0125 newline") << QByteArray("0.0125\r\n") << 0.0125 << 0.0;
    QTest::newRow("1e") << QByteArray("1e") << qnan << 0.0;
    QTest::newRow(".5") << QByteArray(".5") << 0.5 << 0.0;
    QTest::newRow("only sign") << QByteArray(" - ") << qnan << 0.0;
  }
  void str2doubleTable()
  {
    QFETCH(QByteArray, text);
    QFETCH(double, re);
    QFETCH(double, im);
    const creal_T v = s2d(text.toStdString());
    // NaN does not equal itself, so it is tested with isnan.
    if (std::isnan(re))
      QVERIFY2(std::isnan(v.re), qPrintable(QString::number(v.re)));
    else
      QCOMPARE(v.re, re);
    QCOMPARE(v.im, im);
  }

  void strfind()
  {
    std::vector<char> header(1024, '\0');
    std::memcpy(header.data(), "Dly = 0.01", 10);
    std::memcpy(header.data() + 500, "Dly = 2", 7);
    // 1013 + 11 = 1024, so a search that stops one position early would miss this match.
    std::memcpy(header.data() + 1013, "Distance = ", 11); // fits exactly at the end
    emxArray_real_T *pos = nullptr;
    emxInitArray_real_T(&pos, 2);
    string_strfind(header.data(), pos);
    // The result is a row of one-based positions: offsets 0 and 500 become 1 and 501. Without a
    // match the row has length 0.
    QCOMPARE(pos->size[0], 1);
    QCOMPARE(pos->size[1], 2);
    QCOMPARE(pos->data[0], 1.0);
    QCOMPARE(pos->data[1], 501.0);
    b_string_strfind(header.data(), pos);
    QCOMPARE(pos->size[1], 1);
    QCOMPARE(pos->data[0], 1014.0);
    std::memcpy(header.data() + 1013, "distance = ", 11); // case-sensitive
    b_string_strfind(header.data(), pos);
    QCOMPARE(pos->size[1], 0);
    emxDestroyArray_real_T(pos);
  }

  void charAndEquality()
  {
    // Fractions are cut off and whole values wrap modulo 256: 65.9 gives 65 ('A'), -1 gives 255
    // and 322 gives 66 ('B'). NaN and minus infinity give 0.
    const double x[5] = {65.9, -1.0, std::nan(""), 256.0 + 66.0, -std::numeric_limits<double>::infinity()};
    const int32_T xs[2] = {1, 5};
    char y[5];
    int32_T ys[2];
    b_char(x, xs, y, ys);
    QCOMPARE(ys[0], 1);
    QCOMPARE(ys[1], 5);
    QCOMPARE(y[0], 'A');
    QCOMPARE(int(static_cast<unsigned char>(y[1])), 255);
    QCOMPARE(int(y[2]), 0);
    QCOMPARE(y[3], 'B');
    QCOMPARE(int(y[4]), 0);

    const int32_T s5[2] = {1, 5};
    const int32_T s6[2] = {1, 6};
    const int32_T s0[2] = {1, 0};
    // Sizes are part of the comparison, so a matching prefix is not enough, while two empty rows
    // are equal.
    QVERIFY(!isequal("abcde", s5, "abcdef", s6));
    QVERIFY(isequal("abcde", s5, "abcde", s5));
    QVERIFY(!isequal("abcde", s5, "abcdf", s5));
    QVERIFY(isequal("", s0, "", s0));
  }
};

QTEST_GUILESS_MAIN(TstTeskFileAccess)
#include "tst_tesk_file_access.moc"
