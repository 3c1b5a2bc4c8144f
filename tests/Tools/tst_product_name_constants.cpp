// The committed display-name constants of QelProductNames are exactly what the
// product definition generates: a changed definition without regenerated
// constants fails here.
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "tools/ProductData/QelProductNameConstantsWriter.h"

#include <QTest>

class TestProductNameConstants : public QObject {
  Q_OBJECT

private slots:
  void committedFilesMatchTheDefinition_data()
  {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("declarations");
    QTest::newRow("declarations") << "SpeakerData/QelProductNameConstants.inc" << true;
    QTest::newRow("definitions") << "SpeakerData/QelProductNameConstants.cpp" << false;
  }
  // Compares whole files byte for byte. They are opened without text mode, so different line
  // endings or a hand edit fail just like a changed name.
  void committedFilesMatchTheDefinition()
  {
    QFETCH(QString, file);
    QFETCH(bool, declarations);
    const QelProductDefinition& def = QelProductDefinition::BuiltIn();
    // KELD_SOURCE_DIR is joined to the slash at compile time, so the files are read from the
    // source tree, whatever the working directory.
    QFile f(QStringLiteral(KELD_SOURCE_DIR "/") + file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray expected = declarations ? QelProductNameConstantsWriter::Declarations(def)
                                             : QelProductNameConstantsWriter::Definitions(def);
    QVERIFY2(f.readAll() == expected, "regenerate with: keld-speaker-data names --out SpeakerData");
  }

  // Spot checks that a constant's value finds its model: KS221 must lead to the model with
  // identifier "KS221". The result of Model() is dereferenced directly, so these names must exist
  // in the definition.
  void constantsCarryTheDisplayNames()
  {
    const QelProductDefinition& def = QelProductDefinition::BuiltIn();
    QCOMPARE(def.Model(QelProductNames::KX12_GRID_FORWARD)->identifier, QStringLiteral("KX12_GRID_FORWARD"));
    QCOMPARE(def.Model(QelProductNames::KS221)->identifier, QStringLiteral("KS221"));
    QCOMPARE(def.Model(QelProductNames::OMNI_SOURCE)->kind, QStringLiteral("omni"));
  }
};

QTEST_GUILESS_MAIN(TestProductNameConstants)
#include "tst_product_name_constants.moc"
