// The product line's generated data set read by the program's own readers:
// every ".phy" file parses without a format message or a weight warning, and
// "catalog.json" keeps every entry with the prefixes and checksums it lists.
#include "SpeakerData/FileProperties.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelPhyFileParser.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelRiggingFileDetails.h"
#include "SpeakerData/QelSpeakerCatalogData.h"
#include "SpeakerData/QelSpeakerCatalogFile.h"
#include "SpeakerData/QelSpeakerFamilyItem.h"
#include "SpeakerData/QelSpeakerFileDetails.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include "LogTail.h"

#include <QCryptographicHash>
#include <QTest>

#include <cmath>
#include <memory>

// Generates the data set once into a temporary folder, then reads it back through the program's
// parsers and compares the results with the product definition. Both tests share that folder and
// depend on initTestCase() having filled it. The catalogue test adds small files to it before it
// builds the JSON. The log mark set after generation lets the physical data test see just the
// readers' messages.
class TestGeneratedDataFiles : public QObject
{
    Q_OBJECT

    LogTail log;
    QTemporaryDir folder;
    const QelProductDefinition &def = QelProductDefinition::BuiltIn();

private slots:
    void initTestCase()
    {
        log.open();
        QVERIFY(def.IsLoaded());
        QVERIFY(folder.isValid());
        // Plain files, as in the development folder.
        QelSpeakerDataGenerator generator(def, QByteArray());
        QString error;
        QVERIFY2(generator.Generate(folder.path(), true, QelSpeakerDataGenerator::Directivity::None, false, nullptr,
                                    &error),
                 qPrintable(error));
        log.mark();
    }

    void physicalData()
    {
        int read = 0;
        for (const QelProductModel &m : def.models) {
            if (!m.HasDataFiles())
                continue;
            LoudSpeakerData *record = nullptr;
            QelPhyFileParser::FetchLSData(QDir(folder.path()).filePath(m.FilePrefix() + ".phy"), record);
            // The parser hands the record back through the pointer reference; from here the
            // unique_ptr owns it, and a null record fails the next check.
            std::unique_ptr<LoudSpeakerData> data(record);
            QVERIFY2(data, qPrintable(m.name));
            // Units: the outline in millimetres, the weight in kilograms.
            QVERIFY2(std::fabs(data->depth - m.depth) < 0.01, qPrintable(m.name));
            QVERIFY2(std::fabs(data->frontHeight - m.frontHeight) < 0.01, qPrintable(m.name));
            for (const auto &entry : m.phy) {
                // The definition gives the weight in pounds: an entry of 100 must be read back as
                // about 45.36 kg.
                if (entry.first == QStringLiteral("Weight"))
                    QVERIFY(std::fabs(data->weight - entry.second.value(0) / 2.2046232402) < 1e-9);
                // The centre of gravity is defined in inches and read in millimetres, so 2 becomes
                // 50.8; the first coordinate alone is compared.
                if (entry.first == QStringLiteral("CoG"))
                    QVERIFY(std::fabs(data->cog[0] - entry.second.value(0) * 25.4) < 1e-9);
            }
            ++read;
        }
        // Without this the test would pass even if no model had data files.
        QVERIFY(read > 0);
        // A single line logged since the mark, whatever its kind, fails the test.
        QCOMPARE(log.messages(), QStringList());
    }

    void catalogue()
    {
        // Directivity files are large; small stand-ins carry checksums as well.
        for (const QelProductModel &m : def.models) {
            QFile pol3d(QDir(folder.path()).filePath(m.FilePrefix() + ".pol3d"));
            // Generation ran with Directivity::None, so these files are filled in here; one that
            // already exists is kept. Each holds its model's name as content.
            if (m.HasDataFiles() && !pol3d.exists()) {
                QVERIFY(pol3d.open(QIODevice::WriteOnly));
                pol3d.write(m.name.toUtf8());
            }
        }
        QelSpeakerDataGenerator generator(def, QByteArray());
        QByteArray json;
        QString error;
        QVERIFY2(generator.CatalogJson(folder.path(), &json, &error), qPrintable(error));
        QStringList refused;
        std::unique_ptr<QelSpeakerCatalogData> catalog(QelSpeakerCatalogFile::Parse(json, &refused));
        QVERIFY(catalog);
        QCOMPARE(refused, QStringList());
        QCOMPARE(catalog->getRiggingFileDetails().size(), def.catalogRiggingParts.size());
        // The loop below indexes the definition's families by position in the parsed list, so the
        // two sizes must agree first.
        QCOMPARE(catalog->getFamilyList().size(), def.catalogFamilies.size());

        // Works the checksum out afresh from the file on disk: the first four hex digits of its
        // MD5, so a digest starting "9a3f07" gives "9a3f". An unreadable file gives a null string,
        // which does not match a four-character checksum.
        auto checksumOf = [&](const QString &file) {
            QFile f(QDir(folder.path()).filePath(file));
            if (!f.open(QIODevice::ReadOnly))
                return QString();
            return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex().left(4));
        };
        int files = 0;
        for (const QelRiggingFileDetails *part : catalog->getRiggingFileDetails()) {
            QCOMPARE(part->getPhyDetails()->checksum, checksumOf(part->getPrefixName() + ".phy"));
            ++files;
        }
        for (int i = 0; i < catalog->getFamilyList().size(); ++i) {
            const QelSpeakerFamilyItem *family = catalog->getFamilyList().at(i);
            // Compared by index, so the families must also keep the order of the definition.
            QCOMPARE(family->getspeakerFamilyName(), def.catalogFamilies.at(i).name);
            for (const QelSpeakerFileDetails *speaker : family->getSpeakerFileDetails()) {
                QVERIFY(QelSpeakerCatalogFile::IsValidPrefix(speaker->getPrefixName()));
                QCOMPARE(speaker->getObjDetails()->checksum, checksumOf(speaker->getPrefixName() + ".obj"));
                QCOMPARE(speaker->getPhyDetails()->checksum, checksumOf(speaker->getPrefixName() + ".phy"));
                QVERIFY(speaker->getPhyDetails()->size > 0);
                ++files;
            }
        }
        // Counts rigging parts and speakers together, so that empty lists cannot pass unnoticed.
        QVERIFY(files > 0);
    }
};

// Runs on a QCoreApplication, without a display. The moc output is included below because the
// Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestGeneratedDataFiles)
#include "tst_generated_data_files.moc"
