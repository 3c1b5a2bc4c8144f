// A cabinet of the product line predicted on its own axis: the source stands at
// the model's accessory point (".phy" anchor 13), which is where its balloon's
// phase is referenced, so what the microphone hears beside the balloon's own
// response is the time of flight from the acoustic centre of the definition.
#include "Prediction/QelCalculation.h"
#include "Prediction/QelTeskLib.h"
#include "PredictionLibrary/TeskLibAir.h"
#include "PredictionLibrary/TeskLibPol3D.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelPhyFileParser.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelPhyFileWriter.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <vtkNew.h>
#include <vtkTransform.h>

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <complex>

class TestSourceAtAcousticCentre : public QObject
{
    Q_OBJECT

    const QelProductDefinition &def = QelProductDefinition::BuiltIn();
    QTemporaryDir dir;

private slots:
    void cleanup() { QelCalculation::DeleteCalculationInstance(); }

    void timeOfFlight_data()
    {
        QTest::addColumn<QString>("name");
        QSet<QString> families;
        for (const QelProductModel &m : def.models)
            if (m.HasDirectivity() && !families.contains(m.family)) {
                families.insert(m.family);
                QTest::newRow(qPrintable(m.family + ": " + m.name)) << m.name;
            }
    }
    void timeOfFlight()
    {
        QFETCH(QString, name);
        const QelProductModel *m = def.Model(name);
        QVERIFY(m);
        // The balloon straight ahead only (azimuth 0, polar angle 90).
        const QString path = dir.filePath(m->FilePrefix() + ".pol3d");
        const std::vector<int> ahead{90};
        QString error;
        QVERIFY2(QelSpeakerDataGenerator(def, QByteArray()).WriteDirectivity(*m, path, &ahead, &error),
                 qPrintable(error));
        LoudSpeakerData *record = nullptr;
        QelPhyFileParser::FetchLSData(QelPhyFileWriter::Text(*m), name, record);
        QVERIFY(record);
        double hookMm[3];
        record->GetAnchorPoint(13, hookMm);
        delete record;

        // The cabinet stands somewhere in the room, turned; its source is its
        // accessory point carried by the cabinet's transform.
        vtkNew<vtkTransform> cabinet;
        cabinet->Translate(4.0, -2.0, 6.5);
        cabinet->RotateZ(30.0);
        double source[3];
        const double hook[3] = {hookMm[0] / 1000.0, hookMm[1] / 1000.0, hookMm[2] / 1000.0};
        cabinet->TransformPoint(hook, source);
        double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        QelCalculation::TransformBaseVector(cabinet, axes[0], axes[1], axes[2]);
        // The microphone 10 m ahead of the acoustic centre of the definition.
        const double *centreMm = m->acoustic.acousticCentreMm;
        const double ahead10[3] = {centreMm[0] / 1000.0 + 10.0, centreMm[1] / 1000.0, centreMm[2] / 1000.0};
        double mic[3];
        cabinet->TransformPoint(ahead10, mic);

        QelTeskLib *lib = QelCalculation::GetInstance()->teskLib;
        lib->SetDitheringParameters(8.0, false);
        lib->SetNaturalEnvironmentParameters(20.0, 50.0, 101325.0, false);
        const QVector<double> positions{source[0], source[1], source[2]};
        const QVector<QVector<QVector<double>>> rotations{
            {{axes[0][0], axes[0][1], axes[0][2]}, {axes[1][0], axes[1][1], axes[1][2]}, {axes[2][0], axes[2][1], axes[2][2]}}};
        QVector<std::complex<double>> response;
        std::vector<double> excess;
        std::vector<bool> overloads;
        QVERIFY2(lib->computePelmPrediction(1, &positions, rotations, {path}, {0.0}, {0.0}, {0.0},
                                            {QVector<std::complex<double>>(512, 1.0)}, {0.0}, mic, 343.2, response,
                                            excess, overloads, QString(), &error),
                 qPrintable(error));

        // Beside the balloon's own response, a delay and the spreading remain.
        QByteArray bytes = path.toUtf8();
        const int32_T size[2] = {1, bytes.size()};
        bytes.append('\0');
        double delay = 0.0, distance = 0.0, gains[3], peak = 0.0;
        creal_T balloon[512];
        QCOMPARE(b_readPol3DFileForPelm(bytes.data(), size, 0.0, 90.0, &delay, &distance, gains, &peak, balloon),
                 int(POL3D_OK));
        const double c = getSoundSpeed(20.0, 50.0, 101325.0);
        const double arrival = delay + (10.0 - distance) / c;
        for (int n = 100; n < 500; n += 37) {
            const std::complex<double> b(balloon[n].re, balloon[n].im);
            const std::complex<double> path10 = response[n] / b;
            const double f = QelCalculation::ExactAxisFrequency(n);
            const std::complex<double> want = std::polar(distance / 10.0, -2.0 * M_PI * f * arrival);
            // The ".phy" file gives the accessory point in inches to a few
            // micrometres: a path within 0.01 mm of 10 m is the acoustic centre's.
            const double residual = std::fabs(std::arg(path10 / want));
            QVERIFY2(residual <= 2.0 * M_PI * f * 0.01e-3 / c && std::fabs(std::abs(path10) / std::abs(want) - 1.0) < 1e-5,
                     qPrintable(QString("bin %1: %2 dB, %3 degrees off the 10 m path")
                                    .arg(n)
                                    .arg(20 * std::log10(std::abs(path10)))
                                    .arg(residual * 180 / M_PI)));
        }
        // The header's time is that of its reference distance (taken at
        // 343 m/s): the arrival is the time of flight over the 10 m from the
        // acoustic centre.
        QVERIFY(std::fabs(arrival - 10.0 / c) < 0.05e-3);
    }
};

QTEST_GUILESS_MAIN(TestSourceAtAcousticCentre)
#include "tst_source_at_acoustic_centre.moc"
