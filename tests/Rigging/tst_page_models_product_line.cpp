// Census of the models the insert pages offer, over the data files a
// default install writes: every model a page's lists offer (and every model
// those offer next) has its mesh, its physical data and its rigging row, and
// every page's default models have their directivity in the install.
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelMessageBox.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Panels/QelNPointSourceRules.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelCabinetChain.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTest>
#include <QVector2D>
#include <QVector3D>

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QelProductDefinition &PageLine()
{
    return QelProductDefinition::BuiltIn();
}

QStringList PageList(const char *kind)
{
    for (const auto &list : PageLine().modelLists)
        if (list.first == QLatin1String(kind))
            return list.second;
    return {};
}

// The models a row offers next in the array kind's table ("flown",
// "groundStack").
QStringList OfferedNext(const QString &model, const char *kind)
{
    QStringList out;
    const QelProductModel *m = PageLine().Model(model);
    if (!m)
        return out;
    for (const QJsonValue &v :
         m->rigging.value(QLatin1String(kind)).toObject().value(QStringLiteral("next")).toArray())
        out << v.toString();
    return out;
}

struct PageModels
{
    QStringList offered;
    QStringList defaults;  // the sound sources the page starts with
};

// What each page offers in a default (non-development) workspace, and its
// default models.
QMap<QString, PageModels> Pages()
{
    QMap<QString, PageModels> pages;
    const QelProductDefinition &d = PageLine();
    // Flown: the frames of the list and what each offers below it.
    PageModels &flown = pages["flown"];
    for (const QString &frame : PageList("flown")) {
        flown.offered << frame;
        for (const QString &next : OfferedNext(frame, "flown"))
            if (!flown.offered.contains(next))
                flown.offered << next;
    }
    const QString flownFrame = d.ModelsWithRole(QStringLiteral("flownDefaultFrame")).value(0);
    flown.defaults << OfferedNext(flownFrame, "flown").value(0);
    // Ground stack: the bases offered outside development, and what stands on them.
    PageModels &stack = pages["groundStack"];
    const QStringList hidden = PageList("groundStackDevelopmentOnly") + PageList("groundStackNeverOffered");
    for (const QString &base : PageList("groundStack")) {
        if (hidden.contains(base))
            continue;
        stack.offered << base;
        for (const QString &next : OfferedNext(base, "groundStack"))
            if (!stack.offered.contains(next))
                stack.offered << next;
    }
    const QString stackBase = stack.offered.value(0);
    stack.defaults << OfferedNext(stackBase, "groundStack").value(0);
    // Point sources, N-point sources, columns, single loudspeakers.
    for (const char *kind : {"pointSource", "nPointSource", "column", "individual"}) {
        PageModels &page = pages[QLatin1String(kind)];
        page.offered = PageList(kind);
    }
    pages["pointSource"].defaults << PageList("pointSource").value(0);
    pages["nPointSource"].defaults << PageList("nPointSource").value(0);
    pages["column"].defaults << PageList("column").value(0);
    pages["individual"].defaults << d.ModelsWithRole(QStringLiteral("individualDefaultModel")).value(0);
    // Gradient arrays: the subwoofers and the frame each hangs from.
    PageModels &gradient = pages["gradient"];
    for (const QString &sub : PageList("gradient")) {
        gradient.offered << sub;
        const QString frame = d.GradientFrame(sub);
        if (!frame.isEmpty() && !gradient.offered.contains(frame))
            gradient.offered << frame;
    }
    gradient.defaults << d.GradientDefaultModel();
    return pages;
}

// The prefix of the files a model is read from: its own, or its base's.
QString FilePrefixOf(const QString &model)
{
    for (const QelProductModel *m = PageLine().Model(model); m; m = m->base.isEmpty() ? nullptr : PageLine().Model(m->base))
        if (!m->FilePrefix().isEmpty())
            return m->FilePrefix();
    return QString();
}

// Models a default install cannot hold: those whose files (or their
// base's) only the catalogue download brings, and the names the catalogue
// offers without any file in the definition.
bool CatalogueOnly(const QString &model)
{
    for (const QelProductModel *m = PageLine().Model(model); m; m = m->base.isEmpty() ? nullptr : PageLine().Model(m->base)) {
        if (m->HasDataFiles())
            return !m->InDefaultInstall();
    }
    return true;
}

} // namespace

class TestPageModelsProductLine : public QObject
{
    Q_OBJECT

    QStringList shown;
    QStringList directivity;

private slots:
    void initTestCase()
    {
        QelMessageBox::SetHook([this](const QelShownMessage &m) {
            shown.append(m.text);
            return QMessageBox::Ok;
        });
        const QString folder = QelUISettings::GetInstance()->getAppSpeakerDataDir();
        QDir(folder).removeRecursively();
        QelSpeakerDataGenerator generator(PageLine(), QelInstallation::FilePassword());
        QString error;
        QVERIFY2(generator.Generate(folder, false, QelSpeakerDataGenerator::Directivity::None, true, nullptr, &error),
                 qPrintable(error));
        // The directivity files a default install writes (too large to write here).
        directivity = generator.DirectivityFiles(QelSpeakerDataGenerator::Directivity::Defaults);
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

    // Every gradient subwoofer of the page builds its column, frame
    // included, with every mesh in a default install (a missing one makes
    // the project refuse the array).
    void everyGradientColumnHasItsMeshes_data()
    {
        QTest::addColumn<QString>("subwoofer");
        for (const QString &sub : PageList("gradient"))
            QTest::newRow(qPrintable(sub)) << sub;
    }
    void everyGradientColumnHasItsMeshes()
    {
        QFETCH(QString, subwoofer);
        const QString frame = PageLine().GradientFrame(subwoofer);
        QVERIFY(!frame.isEmpty());
        QList<QelSystemLoudSpeakerElement *> elements;
        elements << new QelSystemLoudSpeakerElement(frame, QString(), false, QString(), QString());
        elements << new QelSystemLoudSpeakerElement(subwoofer, QString(), true, QString(), QString());
        QelCabinetChain chain(elements, nullptr);
        const QelCabinetChainResult built = chain.BuildGradient(4, false);
        qDeleteAll(elements);
        QCOMPARE(built.records.size(), 5);
        QCOMPARE(built.missingMeshes, 0);
    }

    // The N-point page's side-by-side array hangs its loudspeakers one below
    // the other, joined at their rear rotation points through a cluster
    // plate, each turned about that vertical line by half the joint's splay
    // (the plate by one half, the loudspeaker below by the other): the lower
    // loudspeaker's rear rotation point lies straight below the upper one's
    // and its front faces the splay away, never sideways of it. Every
    // loudspeaker the page offers, under each plate at each splay it offers.
    void nPointSourceJointsTurnAboutTheRearLine_data()
    {
        QTest::addColumn<QString>("loudspeaker");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<double>("splay");
        const QStringList plates = QelNPointSourceRules::ClusterPlates(PageLine());
        QCOMPARE(plates.size(), 2);
        for (const QString &loudspeaker : QelProductNames::GetNPointSourceLoudpeakerDefault())
            for (const QString &plate : plates)
                for (double splay : QelNPointSourceRules::Angles(PageLine(), plate))
                    QTest::addRow("%s / %s / %g", qPrintable(loudspeaker), qPrintable(plate), splay)
                        << loudspeaker << plate << splay;
    }
    void nPointSourceJointsTurnAboutTheRearLine()
    {
        QFETCH(QString, loudspeaker);
        QFETCH(QString, plate);
        QFETCH(double, splay);
        const LoudSpeakerData *d = QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(loudspeaker);
        QVERIFY(d && QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(plate));
        // As the page records a joint: its splay negated.
        QList<QelSystemLoudSpeakerElement *> elements;
        elements << new QelSystemLoudSpeakerElement(loudspeaker, QStringLiteral("0\u00B0"), false, QString(), QString());
        elements << new QelSystemLoudSpeakerElement(plate, QString::number(-splay) + QChar(0x00B0), false, QString(),
                                                    QString());
        elements << new QelSystemLoudSpeakerElement(loudspeaker, QStringLiteral("0\u00B0"), false, QString(), QString());
        const QelCabinetChainResult built = QelCabinetChain(elements, nullptr).BuildNPointSource(0);
        qDeleteAll(elements);
        QCOMPARE(built.records.size(), 3);
        QCOMPARE(built.missingMeshes, 0);
        // Millimetres of the system frame.
        const auto at = [&built](int record, const double *point) {
            double out[3];
            built.records.at(record)->transform->TransformPoint(point, out);
            return QVector3D(float(out[0] * 1000.0), float(out[1] * 1000.0), float(out[2] * 1000.0));
        };
        const QVector3D upperRear = at(0, d->lrpRcRp1), lowerRear = at(2, d->lrpRcRp1);
        QVERIFY2(QVector2D(lowerRear - upperRear).length() < 1.0 && lowerRear.z() < upperRear.z() - d->frontHeight * 0.5,
                 qPrintable(QStringLiteral("the lower rear rotation point at (%1, %2, %3) mm, the upper one at (%4, %5, %6) mm")
                                .arg(lowerRear.x()).arg(lowerRear.y()).arg(lowerRear.z())
                                .arg(upperRear.x()).arg(upperRear.y()).arg(upperRear.z())));
        // The fronts' horizontal directions differ by the splay.
        const double front[3] = {0.0, 0.0, 0.0}, back[3] = {-d->depth, 0.0, 0.0};
        const QVector3D upperFacing = at(0, front) - at(0, back), lowerFacing = at(2, front) - at(2, back);
        const double turned = std::fabs(std::atan2(double(lowerFacing.y()), double(lowerFacing.x())) -
                                        std::atan2(double(upperFacing.y()), double(upperFacing.x()))) * 180.0 / M_PI;
        QVERIFY2(std::fabs(turned - splay) < 0.01, qPrintable(QStringLiteral("turned by %1 degrees").arg(turned)));
    }

    // The N-point page's stacked array, under its top frame: the cabinets
    // hang a quarter turn about their depth below the frame, so that their
    // rear line (the line of their rear rotation points) runs level, and the
    // cluster plate joins them along that line as side by side. The lower
    // loudspeaker's rear rotation points lie on the upper one's rear line,
    // the two meshes lie one beyond the other along it (never through each
    // other), the lower one's front is turned by the splay about that line,
    // and in the upper cabinet's own frame the lower one stands exactly where
    // a side-by-side joint of the same turn puts it. Every loudspeaker the
    // page offers, under each plate at each splay it offers, with the page's
    // top splay 0 and a top splay of 5 on the first plate.
    void nPointSourceStackedTurnsAboutTheRearLine_data()
    {
        QTest::addColumn<QString>("loudspeaker");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<double>("splay");
        QTest::addColumn<double>("topSplay");
        const QStringList plates = QelNPointSourceRules::ClusterPlates(PageLine());
        QCOMPARE(plates.size(), 2);
        QVERIFY(!QelNPointSourceRules::TopFrame(PageLine()).isEmpty());
        for (const QString &loudspeaker : QelProductNames::GetNPointSourceLoudpeakerDefault())
            for (const QString &plate : plates)
                for (double splay : QelNPointSourceRules::Angles(PageLine(), plate))
                    for (double topSplay : {0.0, 5.0})
                        if (topSplay == 0.0 || plate == plates.first())
                            QTest::addRow("%s / %s / %g / top %g", qPrintable(loudspeaker), qPrintable(plate), splay,
                                          topSplay)
                                << loudspeaker << plate << splay << topSplay;
    }
    void nPointSourceStackedTurnsAboutTheRearLine()
    {
        QFETCH(QString, loudspeaker);
        QFETCH(QString, plate);
        QFETCH(double, splay);
        QFETCH(double, topSplay);
        QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
        const QString frame = QelNPointSourceRules::TopFrame(PageLine());
        const LoudSpeakerData *d = manager->GetLoudSpeakerInfo(loudspeaker);
        const systemObject *mesh = manager->Getval(loudspeaker);
        QVERIFY(d && manager->GetLoudSpeakerInfo(plate) && manager->GetLoudSpeakerInfo(frame));
        QVERIFY(mesh && mesh->polyData && mesh->polyData->GetNumberOfPoints() > 0);
        // As the page records a stacked array: the top frame first, the first
        // loudspeaker with the top splay negated, the joint's splay negated.
        QList<QelSystemLoudSpeakerElement *> elements;
        elements << new QelSystemLoudSpeakerElement(frame, QStringLiteral("0\u00B0"), false, QString(), QString());
        elements << new QelSystemLoudSpeakerElement(loudspeaker, QString::number(-topSplay) + QChar(0x00B0), false,
                                                    QString(), QString());
        elements << new QelSystemLoudSpeakerElement(plate, QString::number(-splay) + QChar(0x00B0), false, QString(),
                                                    QString());
        elements << new QelSystemLoudSpeakerElement(loudspeaker, QStringLiteral("0\u00B0"), false, QString(), QString());
        const QelCabinetChainResult built = QelCabinetChain(elements, nullptr).BuildNPointSource(0);
        qDeleteAll(elements);
        QCOMPARE(built.records.size(), 4);
        QCOMPARE(built.missingMeshes, 0);
        QCOMPARE(built.records.at(1)->elementIndex, 1);
        QCOMPARE(built.records.at(3)->elementIndex, 3);
        // Millimetres of the system frame.
        const auto at = [&built](int record, const double *point) {
            double out[3];
            built.records.at(record)->transform->TransformPoint(point, out);
            return QVector3D(float(out[0] * 1000.0), float(out[1] * 1000.0), float(out[2] * 1000.0));
        };
        // The upper loudspeaker's rear line, through its two rear rotation points.
        const QVector3D upperRear = at(1, d->lrpRcRp1);
        const QVector3D along = (at(1, d->lrpRcRp2) - upperRear).normalized();
        QVERIFY2(std::fabs(along.z()) < 1e-3, qPrintable(QStringLiteral("the rear line rises by %1").arg(along.z())));
        const auto offLine = [&](const QVector3D &p) {
            const QVector3D v = p - upperRear;
            return (v - QVector3D::dotProduct(v, along) * along).length();
        };
        const QVector3D lowerRear = at(3, d->lrpRcRp1);
        QVERIFY2(offLine(lowerRear) < 1.0 && offLine(at(3, d->lrpRcRp2)) < 1.0,
                 qPrintable(QStringLiteral("the lower rear rotation point lies %1 mm off the upper rear line")
                                .arg(offLine(lowerRear))));
        // Each mesh's reach along the line.
        const auto reach = [&](int record, double &from, double &to) {
            from = std::numeric_limits<double>::max();
            to = -from;
            for (vtkIdType k = 0; k < mesh->polyData->GetNumberOfPoints(); ++k) {
                double p[3];
                mesh->polyData->GetPoint(k, p);
                const double s = QVector3D::dotProduct(at(record, p) - upperRear, along);
                from = std::min(from, s);
                to = std::max(to, s);
            }
        };
        double upperFrom, upperTo, lowerFrom, lowerTo;
        reach(1, upperFrom, upperTo);
        reach(3, lowerFrom, lowerTo);
        const double gap = lowerFrom - upperTo;
        QVERIFY2(gap > 0.0,
                 qPrintable(QStringLiteral("along the rear line the upper mesh reaches %1 to %2 mm, the lower one %3 "
                                           "to %4 mm, the rear rotation points %5 mm apart")
                                .arg(upperFrom).arg(upperTo).arg(lowerFrom).arg(lowerTo)
                                .arg((lowerRear - upperRear).length())));
        // The fronts face across the line and differ by the splay about it.
        const double front[3] = {0.0, 0.0, 0.0}, back[3] = {-d->depth, 0.0, 0.0};
        const QVector3D upperFacing = (at(1, front) - at(1, back)).normalized();
        const QVector3D lowerFacing = (at(3, front) - at(3, back)).normalized();
        QVERIFY(std::fabs(QVector3D::dotProduct(upperFacing, along)) < 1e-3);
        QVERIFY(std::fabs(QVector3D::dotProduct(lowerFacing, along)) < 1e-3);
        const double turned =
            std::atan2(double(QVector3D::dotProduct(QVector3D::crossProduct(upperFacing, lowerFacing), along)),
                       double(QVector3D::dotProduct(upperFacing, lowerFacing))) * 180.0 / M_PI;
        QVERIFY2(std::fabs(std::fabs(turned) - splay) < 0.01, qPrintable(QStringLiteral("turned by %1 degrees").arg(turned)));
        // The side-by-side joint that turns the same way: the lower cabinet
        // in the upper one's frame, stacked and side by side.
        QList<QelSystemLoudSpeakerElement *> sideBySide;
        sideBySide << new QelSystemLoudSpeakerElement(loudspeaker, QStringLiteral("0\u00B0"), false, QString(), QString());
        sideBySide << new QelSystemLoudSpeakerElement(plate, QString::number(splay) + QChar(0x00B0), false, QString(),
                                                      QString());
        sideBySide << new QelSystemLoudSpeakerElement(loudspeaker, QStringLiteral("0\u00B0"), false, QString(), QString());
        const QelCabinetChainResult side = QelCabinetChain(sideBySide, nullptr).BuildNPointSource(0);
        qDeleteAll(sideBySide);
        QCOMPARE(side.records.size(), 3);
        const auto relative = [](const QelCabinetChainResult &r, int upper, int lower, vtkMatrix4x4 *out) {
            vtkNew<vtkMatrix4x4> inverse;
            vtkMatrix4x4::Invert(r.records.at(upper)->transform->GetMatrix(), inverse);
            vtkMatrix4x4::Multiply4x4(inverse, r.records.at(lower)->transform->GetMatrix(), out);
        };
        vtkNew<vtkMatrix4x4> stackedJoint, sideJoint;
        relative(built, 1, 3, stackedJoint);
        relative(side, 0, 2, sideJoint);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) {
                // Turns compared as they are, moves in millimetres.
                const double tolerance = column == 3 ? 1e-3 : 1e-9;
                QVERIFY2(std::fabs(stackedJoint->GetElement(row, column) - sideJoint->GetElement(row, column)) < tolerance,
                         qPrintable(QStringLiteral("row %1, column %2: stacked %3, side by side %4")
                                        .arg(row).arg(column)
                                        .arg(stackedJoint->GetElement(row, column))
                                        .arg(sideJoint->GetElement(row, column))));
            }
    }

    void everyOfferedModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("pageDefault");
        QTest::addColumn<bool>("rigged");
        const QMap<QString, PageModels> pages = Pages();
        int rows = 0;
        for (auto it = pages.constBegin(); it != pages.constEnd(); ++it) {
            QVERIFY2(!it.value().offered.isEmpty(), qPrintable(it.key()));
            QVERIFY2(it.value().defaults.size() == 1 && !it.value().defaults.first().isEmpty(), qPrintable(it.key()));
            for (const QString &model : it.value().offered) {
                // Catalogue-only models are offered once the catalogue
                // installed them (the gradient frames, which every gradient
                // array needs, a default install carries); single
                // loudspeakers need no rigging row.
                if (CatalogueOnly(model) && it.key() != QLatin1String("gradient"))
                    continue;
                QTest::addRow("%s: %s", qPrintable(it.key()), qPrintable(model))
                    << model << it.value().defaults.contains(model) << (it.key() != QLatin1String("individual"));
                ++rows;
            }
            // A default the page's lists do not name is a fault of its own.
            for (const QString &model : it.value().defaults)
                QVERIFY2(it.value().offered.contains(model), qPrintable(it.key() + ": " + model));
        }
        QVERIFY(rows > 100);
    }

    void everyOfferedModel()
    {
        QFETCH(QString, model);
        QFETCH(bool, pageDefault);
        QFETCH(bool, rigged);
        QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
        QStringList lacks;
        const systemObject *mesh = manager->Getval(model);
        if (!mesh || !mesh->polyData || mesh->polyData->GetNumberOfPoints() == 0)
            lacks << QStringLiteral("a mesh");
        if (!manager->GetLoudSpeakerInfo(model))
            lacks << QStringLiteral("physical data");
        if (rigged && !QelRigConstraintsHash::getRigConstraints(model))
            lacks << QStringLiteral("a rigging row");
        if (pageDefault && !directivity.contains(FilePrefixOf(model) + QStringLiteral(".pol3d")))
            lacks << QStringLiteral("its directivity in a default install");
        QVERIFY2(lacks.isEmpty(), qPrintable(QStringLiteral("lacks ") + lacks.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestPageModelsProductLine)
#include "tst_page_models_product_line.moc"
