// An N-point source as a new user builds it: in a fresh home with the default
// install of loudspeaker data, the real main window; Insert > Loudspeaker
// System, the N-Point page with its two default loudspeakers, joined by a
// cluster plate at a splay the plate offers, OK. Stacked (the "KH9 Top
// Bracket" picked as the top rigging, the loudspeakers following one another
// down the grid) and side by side alike, the two drawn cabinets lie one
// beyond the other along their common rear line (the line through the upper
// one's two rear rotation points, on which the lower one's lie too), never
// through each other, and the lower one is turned by the splay about that
// line; the points and aims the prediction takes for the two cabinets are
// those of the drawn ones.
#include "tests/SharedSpeakerData.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "Application/QelUISettings.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObject.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelNPointSourceLSInsert.h"
#include "Panels/QelNPointSourceGrid.h"
#include "Panels/QelNPointSourceRules.h"
#include "Project/QelProject.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVector3D>

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString shots = QStringLiteral(KELD_WORKFLOW_SCREENSHOTS);

QString Deg(double value)
{
    return QString::number(value) + QChar(0x00B0);
}

// A point of the cabinet's model (millimetres) in the world, in millimetres.
QVector3D Placed(vtkTransform *world, const double *p)
{
    double out[3];
    world->TransformPoint(p, out);
    return QVector3D(float(out[0] * 1000.0), float(out[1] * 1000.0), float(out[2] * 1000.0));
}

} // namespace

class TestWorkflowNPointStacked : public QObject
{
    Q_OBJECT

    WorkflowWindow w;
    QelProject *P() const { return w.Project(); }
    QelFlownLSInsert *Insert() const { return w.window->loudspeakerInsert; }
    QelNPointSourceLSInsert *Page() const { return Insert()->findChild<QelNPointSourceLSInsert *>(); }
    QPushButton *PageButton(const char *name) const
    {
        QWidget *content = Insert()->findChild<QWidget *>(QStringLiteral("nPointSourceArrayWidget"));
        return content ? content->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
    }

private slots:
    void initTestCase()
    {
        const QString speakerData = QelUISettings::GetInstance()->getAppSpeakerDataDir();
        QVERIFY(QDir(speakerData).entryList(QDir::Files).isEmpty());
        const QString error = WorkflowWindow::InstallDefaultLoudspeakerData();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(w.Start());
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // Stacked and side by side, each plate at the smallest and the largest
    // splay it offers and one between.
    void twoCabinetsJoinOnTheirRearLine_data()
    {
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<double>("splay");
        const QelProductDefinition &line = QelProductDefinition::BuiltIn();
        const QStringList plates = QelNPointSourceRules::ClusterPlates(line);
        QVERIFY(plates.size() == 2);
        for (bool stacked : {true, false})
            for (const QString &plate : plates) {
                const QVector<double> angles = QelNPointSourceRules::Angles(line, plate);
                QVERIFY(angles.size() >= 3);
                for (double splay : {angles.first(), angles.at(angles.size() / 2), angles.last()})
                    QTest::addRow("%s, %s, %g", stacked ? "stacked" : "side by side", qPrintable(plate), splay)
                        << stacked << plate << splay;
            }
    }
    void twoCabinetsJoinOnTheirRearLine()
    {
        QFETCH(bool, stacked);
        QFETCH(QString, plate);
        QFETCH(double, splay);

        // Insert > Loudspeaker System, the N-Point page.
        QVERIFY(w.Open("actionLoudspeaker_System", Insert()));
        auto *pages = WorkflowWindow::In<QComboBox>(Insert(), "pageSwitch");
        QVERIFY(pages);
        QVERIFY(WorkflowWindow::Pick(pages, QelConst::INSERT_PAGE_N_POINT_SOURCE));
        QTRY_COMPARE(Insert()->CurrentPageTitle(), QelConst::INSERT_PAGE_N_POINT_SOURCE);
        QVERIFY(Page());
        QelNPointSourceGrid *grid = Page()->Grid();
        QVERIFY(grid);
        // The top rigging, two loudspeakers (one added while the page shows
        // fewer), the plate that joins them and its splay.
        if (stacked) {
            const QString frame = QelNPointSourceRules::TopFrame(QelProductDefinition::BuiltIn());
            QCOMPARE(frame, QStringLiteral("KH9 Top Bracket"));
            QVERIFY(WorkflowWindow::Pick(grid->CellByKind(0, 2, QelNPointSourceGrid::kTopRiggingFrame), frame));
            QVERIFY(grid->IsStacked());
            for (int k = 0; k < 3 && grid->LoudspeakerCount() < 2; ++k)
                QTest::mouseClick(PageButton("addRowButton"), Qt::LeftButton);
            QCOMPARE(grid->LoudspeakerCount(), 2);
            QVERIFY(WorkflowWindow::Pick(grid->CellByKind(5, 2, QelNPointSourceGrid::kTopClusterFrame), plate));
            QVERIFY(WorkflowWindow::Pick(grid->CellByKind(6, 2, QelNPointSourceGrid::kSplayAngleFrame), Deg(splay)));
        } else {
            // No top rigging: the page leaves the last case's choice.
            QVERIFY(WorkflowWindow::Pick(grid->CellByKind(0, 2, QelNPointSourceGrid::kTopRiggingFrame),
                                         QString::fromLatin1(QelNPointSourceGrid::kNone)));
            QVERIFY(!grid->IsStacked());
            for (int k = 0; k < 3 && grid->LoudspeakerCount() < 2; ++k)
                QTest::mouseClick(PageButton("addColumnButton"), Qt::LeftButton);
            QCOMPARE(grid->LoudspeakerCount(), 2);
            QVERIFY(WorkflowWindow::Pick(grid->CellByKind(0, 3, QelNPointSourceGrid::kTopClusterFrame), plate));
            QVERIFY(WorkflowWindow::Pick(grid->CellByKind(1, 3, QelNPointSourceGrid::kSplayAngleFrame), Deg(splay)));
        }
        const QStringList before = InventoryWindow::Names(w.ui()->LoudSpeakerTable);
        QVERIFY(WorkflowWindow::ClickIn(Insert(), "okBtn"));
        QTRY_VERIFY(!Insert()->isVisible());
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QString name;
        for (const QString &row : InventoryWindow::Names(w.ui()->LoudSpeakerTable))
            if (!before.contains(row))
                name = row;
        QVERIFY(!name.isEmpty());
        QelSystemLoudSpeakerArray *array = P()->nPointSourceArrays.value(name);
        QelObject *object = P()->loudspeakerObjects.value(name);
        QVERIFY(array && object);

        // The record: (frame,) loudspeaker, plate, loudspeaker.
        const QList<QelSystemLoudSpeakerElement *> elements = array->getLsSystemelement();
        const int upper = stacked ? 1 : 0, lower = upper + 2;
        QCOMPARE(elements.size(), lower + 1);
        QCOMPARE(elements.at(upper + 1)->getModel(), plate);
        const QString model = elements.at(upper)->getModel();
        QCOMPARE(elements.at(lower)->getModel(), model);
        QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
        const LoudSpeakerData *d = manager->GetLoudSpeakerInfo(model);
        const systemObject *mesh = manager->Getval(model);
        QVERIFY(d && mesh && mesh->polyData && mesh->polyData->GetNumberOfPoints() > 0);

        // The drawn cabinets: the object's records of the two loudspeakers.
        const QList<QelFrontRearCenter *> records = object->GetSpeakerFaceData();
        int upperRecord = -1, lowerRecord = -1;
        for (int k = 0; k < records.size(); ++k) {
            if (records.at(k)->elementIndex == upper)
                upperRecord = k;
            if (records.at(k)->elementIndex == lower)
                lowerRecord = k;
        }
        QVERIFY(upperRecord >= 0 && lowerRecord >= 0);
        vtkNew<vtkTransform> upperWorld, lowerWorld;
        object->GetAccessoryPointTransform(upperRecord, upperWorld);
        object->GetAccessoryPointTransform(lowerRecord, lowerWorld);

        // The common rear line.
        const QVector3D upperRear = Placed(upperWorld, d->lrpRcRp1);
        const QVector3D along = (Placed(upperWorld, d->lrpRcRp2) - upperRear).normalized();
        const auto offLine = [&](const QVector3D &p) {
            const QVector3D v = p - upperRear;
            return (v - QVector3D::dotProduct(v, along) * along).length();
        };
        const QVector3D lowerRear = Placed(lowerWorld, d->lrpRcRp1);
        QVERIFY2(offLine(lowerRear) < 1.0 && offLine(Placed(lowerWorld, d->lrpRcRp2)) < 1.0,
                 qPrintable(QStringLiteral("the lower rear rotation point lies %1 mm off the upper rear line")
                                .arg(offLine(lowerRear))));
        // Stacked, the line runs level (the cabinets hang a quarter turn
        // below the bracket); side by side it stands upright, the lower
        // cabinet below the upper one.
        if (stacked)
            QVERIFY2(std::fabs(along.z()) < 1e-3, qPrintable(QStringLiteral("rear line rises %1").arg(along.z())));
        else
            QVERIFY2(along.z() < -0.999f && lowerRear.z() < upperRear.z(),
                     qPrintable(QStringLiteral("rear line falls %1").arg(along.z())));

        // The two meshes one beyond the other along the line.
        const auto reach = [&](vtkTransform *world, double &from, double &to) {
            from = std::numeric_limits<double>::max();
            to = -from;
            for (vtkIdType k = 0; k < mesh->polyData->GetNumberOfPoints(); ++k) {
                double p[3];
                mesh->polyData->GetPoint(k, p);
                const double s = QVector3D::dotProduct(Placed(world, p) - upperRear, along);
                from = std::min(from, s);
                to = std::max(to, s);
            }
        };
        double upperFrom, upperTo, lowerFrom, lowerTo;
        reach(upperWorld, upperFrom, upperTo);
        reach(lowerWorld, lowerFrom, lowerTo);
        QVERIFY2(lowerFrom > upperTo,
                 qPrintable(QStringLiteral("along the rear line the upper cabinet reaches %1 to %2 mm, the lower "
                                           "one %3 to %4 mm; their rear rotation points lie %5 mm apart")
                                .arg(upperFrom).arg(upperTo).arg(lowerFrom).arg(lowerTo)
                                .arg((lowerRear - upperRear).length())));

        // Turned by the splay about the line.
        const double front[3] = {0.0, 0.0, 0.0}, back[3] = {-d->depth, 0.0, 0.0};
        const QVector3D upperFacing = (Placed(upperWorld, front) - Placed(upperWorld, back)).normalized();
        const QVector3D lowerFacing = (Placed(lowerWorld, front) - Placed(lowerWorld, back)).normalized();
        QVERIFY(std::fabs(QVector3D::dotProduct(upperFacing, along)) < 1e-3);
        QVERIFY(std::fabs(QVector3D::dotProduct(lowerFacing, along)) < 1e-3);
        const double turned =
            std::acos(std::max(-1.0, std::min(1.0, double(QVector3D::dotProduct(upperFacing, lowerFacing))))) * 180.0 /
            M_PI;
        QVERIFY2(std::fabs(turned - splay) < 0.01, qPrintable(QStringLiteral("turned by %1 degrees").arg(turned)));

        // What the prediction takes: each loudspeaker's source point lies in
        // its drawn cabinet, and its aim is the drawn cabinet's.
        const QList<QVector3D> sources = object->GetSpeakerWorldPositions();
        QVERIFY(sources.size() > lower);
        double bounds[6];
        mesh->polyData->GetBounds(bounds);
        for (int element : {upper, lower}) {
            vtkNew<vtkTransform> drawn, aimed;
            object->GetAccessoryPointTransform(element == upper ? upperRecord : lowerRecord, drawn);
            object->GetPSAccessoryPointTransform(element, aimed);
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    QCOMPARE(aimed->GetMatrix()->GetElement(row, column), drawn->GetMatrix()->GetElement(row, column));
            vtkNew<vtkMatrix4x4> inverse;
            vtkMatrix4x4::Invert(drawn->GetMatrix(), inverse);
            const QVector3D s = sources.at(element);
            const double world[4] = {s.x(), s.y(), s.z(), 1.0};
            double local[4];
            inverse->MultiplyPoint(world, local);
            for (int axis = 0; axis < 3; ++axis)
                QVERIFY2(local[axis] > bounds[2 * axis] - 1.0 && local[axis] < bounds[2 * axis + 1] + 1.0,
                         qPrintable(QStringLiteral("element %1's source at %2 mm on axis %3 of its cabinet, which "
                                                   "spans %4 to %5 mm")
                                        .arg(element).arg(local[axis]).arg(axis).arg(bounds[2 * axis])
                                        .arg(bounds[2 * axis + 1])));
        }
        QVERIFY((sources.at(lower) - sources.at(upper)).length() * 1000.0 > 0.5 * (lowerFrom - upperFrom));
        w.Screenshot(shots, QStringLiteral("npoint-%1-%2.png").arg(stacked ? "stacked" : "side").arg(splay));
    }
};

KELD_WORKFLOW_TEST_MAIN(TestWorkflowNPointStacked)
#include "tst_workflow_npoint_stacked.moc"
