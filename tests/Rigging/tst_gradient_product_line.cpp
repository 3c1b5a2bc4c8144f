// Census of the product line's gradient columns, over the data files a
// default install writes: every gradient subwoofer at every quantity its page
// offers is drawn one cabinet deep, its cabinets one above the other in one
// footprint, and the sources a prediction takes (each cabinet's accessory
// point, its acoustic centre) stand where a steering delay cancels behind:
// the front-facing ones at the front, the reversed ones c times the model's
// steering delay behind them.
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "Graphics/QelFrontRearCenter.h"
#include "MainWindow/QelMessageBox.h"
#include "PredictionLibrary/TeskLibAir.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelCabinetChain.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QDir>
#include <QJsonArray>
#include <QTest>

#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace {

const QelProductDefinition &Line()
{
    return QelProductDefinition::BuiltIn();
}

// The steering delay (ms) the product data gives a model at a quantity: one
// value, or one per quantity from 3 up.
double SteeringDelayMs(const QString &model, int quantity)
{
    const QJsonValue v = Line().RoleValue(QStringLiteral("gradientModel"), model, QStringLiteral("steeringDelayMs"));
    if (v.isArray()) {
        const QJsonArray list = v.toArray();
        return quantity - 3 >= 0 && quantity - 3 < list.size() ? list.at(quantity - 3).toDouble() : 0.0;
    }
    return v.toDouble();
}

QList<int> Quantities(const QString &model)
{
    QList<int> out;
    for (const QJsonValue &q : Line().RoleValue(QStringLiteral("gradientModel"), model, QStringLiteral("quantities")).toArray())
        out << q.toInt();
    return out;
}

// Level (dB, arbitrary reference) at p of monopoles at the sources (metres),
// each of unit strength, its polarity and delay (s), at f Hz and speed c.
struct Monopole
{
    double x, y, z;
    double polarity;
    double delay;
};
double MonopoleLevel(const QVector<Monopole> &sources, const double p[3], double f, double c)
{
    std::complex<double> sum = 0.0;
    const double w = 2.0 * M_PI * f;
    for (const Monopole &s : sources) {
        const double r = std::sqrt((p[0] - s.x) * (p[0] - s.x) + (p[1] - s.y) * (p[1] - s.y) + (p[2] - s.z) * (p[2] - s.z));
        sum += s.polarity * std::polar(1.0 / r, -w * (r / c + s.delay));
    }
    return 20.0 * std::log10(std::abs(sum));
}

} // namespace

class TestGradientProductLine : public QObject
{
    Q_OBJECT

    QStringList shown;

private slots:
    void initTestCase()
    {
        QelMessageBox::SetHook([this](const QelShownMessage &m) {
            shown.append(m.text);
            return QMessageBox::Ok;
        });
        const QString folder = QelUISettings::GetInstance()->getAppSpeakerDataDir();
        QDir(folder).removeRecursively();
        QelSpeakerDataGenerator generator(Line(), QelInstallation::FilePassword());
        QString error;
        QVERIFY2(generator.Generate(folder, false, QelSpeakerDataGenerator::Directivity::None, true, nullptr, &error),
                 qPrintable(error));
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        QelSystemObjectManager::GetCurrentInstance()->Initialize();
        QelRigConstraintsHash::ResetForTests();
        QelRigConstraintsHash::UpdaterigConstraints();
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        QelMessageBox::SetHook(nullptr);
        QelRigConstraintsHash::ResetForTests();
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    }

    void everyColumnSteers_data()
    {
        QTest::addColumn<QString>("subwoofer");
        QTest::addColumn<int>("quantity");
        for (const QString &sub : Line().GradientModels(true))
            for (int q : Quantities(sub))
                QTest::addRow("%s x %d", qPrintable(sub), q) << sub << q;
    }

    void everyColumnSteers()
    {
        QFETCH(QString, subwoofer);
        QFETCH(int, quantity);
        QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
        const LoudSpeakerData *data = manager->GetLoudSpeakerInfo(subwoofer);
        QVERIFY(data);
        const double depthMm = data->depth;
        QList<QelSystemLoudSpeakerElement *> elements;
        elements << new QelSystemLoudSpeakerElement(Line().GradientFrame(subwoofer), QString(), false, QString(), QString());
        elements << new QelSystemLoudSpeakerElement(subwoofer, QString(), true, QString(), QString());
        QelCabinetChain chain(elements, nullptr);
        const QelCabinetChainResult built = chain.BuildGradient(quantity, false);
        qDeleteAll(elements);
        QCOMPARE(built.records.size(), quantity + 1);
        QCOMPARE(built.missingMeshes, 0);

        // Drawn: the subwoofers' outlines (system frame, metres) one cabinet
        // deep and one wide, one above the other.
        const double *bounds = manager->Getval(subwoofer)->bounds;
        double lo[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
        double hi[2] = {-lo[0], -lo[1]};
        for (int k = 1; k <= quantity; ++k)
            for (int corner = 0; corner < 8; ++corner) {
                const double p[3] = {bounds[corner & 1], bounds[2 + ((corner >> 1) & 1)], bounds[4 + ((corner >> 2) & 1)]};
                double out[3];
                built.records.at(k)->transform->TransformPoint(p, out);
                for (int a = 0; a < 2; ++a) {
                    lo[a] = std::min(lo[a], out[a] * 1000.0);
                    hi[a] = std::max(hi[a], out[a] * 1000.0);
                }
            }
        QVERIFY2(std::fabs((hi[0] - lo[0]) - depthMm) < 1.0,
                 qPrintable(QStringLiteral("the column is drawn %1 mm deep (x %2 .. %3), one cabinet is %4 mm")
                                .arg(hi[0] - lo[0]).arg(lo[0]).arg(hi[0]).arg(depthMm)));
        QVERIFY2(std::fabs((hi[1] - lo[1]) - (bounds[3] - bounds[2])) < 1.0,
                 qPrintable(QStringLiteral("the column is drawn %1 mm wide").arg(hi[1] - lo[1])));

        // The sources: front-facing ones at one x, the reversed ones c tau
        // behind (c at the default project's 20 degrees, 50 %, 101.325 kPa).
        const double c = getSoundSpeed(20.0, 50.0, 101325.0);
        const double spacingMm = c * SteeringDelayMs(subwoofer, quantity);
        double frontX = 0.0, rearX = 0.0;
        int fronts = 0, rears = 0;
        QString where;
        for (int k = 1; k <= quantity; ++k) {
            const double hook[3] = {built.accessoryPoints.at(k).x(), built.accessoryPoints.at(k).y(),
                                    built.accessoryPoints.at(k).z()};
            double out[3];
            built.records.at(k)->transform->TransformPoint(hook, out);
            const bool rear = QelSpeakerSystemMathModel::GradientFacesRear(k, quantity);
            where += QStringLiteral(" %1%2 (%3, %4, %5)").arg(k).arg(rear ? "R" : "F").arg(out[0] * 1000.0, 0, 'f', 1)
                         .arg(out[1] * 1000.0, 0, 'f', 1).arg(out[2] * 1000.0, 0, 'f', 1);
            QVERIFY2(std::fabs(out[1]) < 1e-6, qPrintable(where));
            if (rear) {
                rearX += out[0] * 1000.0;
                ++rears;
            } else {
                frontX += out[0] * 1000.0;
                ++fronts;
            }
        }
        QVERIFY(fronts > 0 && rears > 0);
        frontX /= fronts;
        rearX /= rears;
        QVERIFY2(std::fabs(frontX - hi[0]) < 0.05 * depthMm, qPrintable(where + QStringLiteral(", front at %1").arg(hi[0])));
        QVERIFY2(std::fabs((frontX - rearX) - spacingMm) < 0.03 * spacingMm,
                 qPrintable(QStringLiteral("the reversed sources are %1 mm behind the front ones, c tau is %2 mm:")
                                .arg(frontX - rearX).arg(spacingMm) + where));
    }

    // A column of as many reversed as front-facing cabinets (two of each,
    // alternating) at the sources the chain places, the reversed ones
    // delayed by the model's steering delay and reversed in polarity:
    // monopoles that sum to at least 15 dB more in front than behind, 20 m
    // out, over 50 to 80 Hz.
    void equalColumnCancelsBehind_data()
    {
        QTest::addColumn<QString>("subwoofer");
        for (const QString &sub : Line().GradientModels(true))
            QTest::newRow(qPrintable(sub)) << sub;
    }

    void equalColumnCancelsBehind()
    {
        QFETCH(QString, subwoofer);
        QList<QelSystemLoudSpeakerElement *> elements;
        elements << new QelSystemLoudSpeakerElement(Line().GradientFrame(subwoofer), QString(), false, QString(), QString());
        elements << new QelSystemLoudSpeakerElement(subwoofer, QString(), true, QString(), QString());
        QelCabinetChain chain(elements, nullptr);
        const int quantity = 4;
        const QelCabinetChainResult built = chain.BuildGradient(quantity, false);
        qDeleteAll(elements);
        QCOMPARE(built.records.size(), quantity + 1);
        const double tau = SteeringDelayMs(subwoofer, Quantities(subwoofer).first()) / 1000.0;
        QVERIFY(tau > 0.0);
        QVector<Monopole> sources;
        int rears = 0;
        for (int k = 1; k <= quantity; ++k) {
            const double hook[3] = {built.accessoryPoints.at(k).x(), built.accessoryPoints.at(k).y(),
                                    built.accessoryPoints.at(k).z()};
            double out[3];
            built.records.at(k)->transform->TransformPoint(hook, out);
            const bool rear = QelSpeakerSystemMathModel::GradientFacesRear(k, quantity);
            rears += rear ? 1 : 0;
            sources << Monopole{out[0], out[1], out[2], rear ? -1.0 : 1.0, rear ? tau : 0.0};
        }
        QCOMPARE(rears * 2, quantity);
        const double c = getSoundSpeed(20.0, 50.0, 101325.0);
        const double front[3] = {20.0, 0.0, -1.0}, back[3] = {-20.0, 0.0, -1.0};
        for (double f = 50.0; f <= 80.0; f += 5.0) {
            const double ratio = MonopoleLevel(sources, front, f, c) - MonopoleLevel(sources, back, f, c);
            QVERIFY2(ratio >= 15.0, qPrintable(QStringLiteral("%1 Hz: %2 dB front to back").arg(f).arg(ratio)));
        }
    }
};

QTEST_MAIN(TestGradientProductLine)
#include "tst_gradient_product_line.moc"
