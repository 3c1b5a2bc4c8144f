// Library start and end: non-finite constants, empty file table, the random sequence.
#include "PredictionLibrary/TeskLibFileData.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibRandom.h"
#include "PredictionLibrary/TeskLib_initialize.h"

#include <QTest>

#include <random>

// Checks the global state that TeskLib_initialize sets up; each case calls it first, as the random
// sequence is shared.
class TstTeskLibraryStart : public QObject
{
  Q_OBJECT
private slots:
  void startSetsTheLibraryState()
  {
    TeskLib_initialize();
    QVERIFY(rtIsNaN(rtNaN));
    QVERIFY(rtIsInf(rtMinusInf));
    for (int id = 3; id <= 22; ++id)
      QVERIFY(fileManager(id) == nullptr);
    // The first value after seeding, so nothing may draw before this line.
    QCOMPARE(b_rand(), 0.8147236863931789);
  }

  void randMatchesMersenneTwister()
  {
    TeskLib_initialize(); // a second start re-seeds
    std::mt19937 reference(5489U);
    for (int i = 0; i < 2000; ++i) { // crosses two regenerations of the state
      // Two words, drawn in this order, give 27 and 26 high bits; together they form a 53-bit
      // fraction.
      const quint32 a = reference() >> 5;
      const quint32 b = reference() >> 6;
      const double expected = (double(a) * 67108864.0 + double(b)) * 1.1102230246251565e-16;
      QCOMPARE(b_rand(), expected);
    }
  }

  void terminateKeepsStateInPlace()
  {
    TeskLib_initialize();
    const double first = b_rand();
    TeskLib_initialize();
    TeskLib_terminate();
    // The second start re-seeds, and terminate must neither advance nor clear the generator.
    QCOMPARE(b_rand(), first);
    QVERIFY(rtIsNaN(rtGetNaN()));
    const double v = b_rand();
    QVERIFY(v > 0.0 && v < 1.0);
  }
};

QTEST_GUILESS_MAIN(TstTeskLibraryStart)
#include "tst_tesk_library_start.moc"
