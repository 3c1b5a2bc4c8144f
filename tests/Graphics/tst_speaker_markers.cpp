// Rigging markers of a loudspeaker system: front- and rear-of-line markers
// per kind, the base marker under the lowest cabinet (ties to the earlier
// one, the default bottom without data, the position branch and its anchor
// overwrite), the COG line per extension, the COG marker, and the visibility
// rules of the switches, the layer and the kind.

#include "Graphics/QelActor.h"
#include "Graphics/QelCrossLineMarker.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "tests/Graphics/SpeakerTestObject.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <QTest>

#include <cmath>

namespace {

const QString kBox = QStringLiteral("Marker Test Box");
const QString kGrid = QStringLiteral("Marker Test Grid");

// Opens the state that UpdateSpeakerMarkers works on, so a test can set the layer, the switches
// and the loudspeaker flag by plain assignment and read the markers back afterwards.
class SystemObjectSpeakerMarkers : public SpeakerTestObject
{
public:
    explicit SystemObjectSpeakerMarkers(QEL_SPEAKER_TYPE kind) : SpeakerTestObject(kind)
    {
        // The loop runs over the addresses of the four member pointers, so the new markers land in
        // the members themselves and not in copies of the pointers.
        for (QelCrossLineMarker **m : {&folMarker, &rolMarker, &cogMarker, &baseMarker}) {
            *m = new QelCrossLineMarker;
            (*m)->Initialize();
        }
        // One actor is enough here: CogLineActor() reads the front of this list, which therefore
        // must not be empty.
        QelActor *cogActor = QelActor::New();
        cogLineActors.push_back(cogActor);
    }
    // The layer belongs to the test and lives on its stack. This body runs before the base
    // destructor, which thus finds a null layer and has nothing of the test's to touch.
    ~SystemObjectSpeakerMarkers() override { SetLayerOnly(nullptr); }
    void SetLayerOnly(QelLayer *l) { layer = l; }
    void SetLoudspeaker(bool v) { isLoudspeaker = v; }
    void SetSwitches(bool fol, bool rol, bool base, bool cogMarkerOn, bool cogLine)
    {
        showFOLMarker = fol;
        showROLMarker = rol;
        showBaseMarker = base;
        showCOGMarker = cogMarkerOn;
        showCOGLine = cogLine;
    }
    void DropBaseMarker()
    {
        // The pointer is cleared along with the delete, so the next update meets a missing marker
        // and not a dangling one. nothingToPlace() relies on that.
        delete baseMarker;
        baseMarker = nullptr;
    }
    vtkActor *CogLineActor() const { return cogLineActors.front(); }
};

// Cabinets in millimetres placed in the system's frame in metres.
QelFrontRearCenter *CabinetSpeakerMarkers(double x, double y, double z)
{
    auto *r = new QelFrontRearCenter;
    // VTK transforms premultiply by default, so a point is scaled first and moved second. With x =
    // 1 the front point of 200 mm becomes 1 + 0.2 = 1.2 m and the rear point of -300 mm becomes 1
    // - 0.3 = 0.7 m. Swapping the two calls would shrink the translation to millimetres as well.
    r->transform->Translate(x, y, z);
    r->transform->Scale(0.001, 0.001, 0.001);
    r->front[0] = 200.0;
    r->rear[0] = -300.0;
    return r;
}

// Builds a model with one speaker per name, in list order, which has to match the order of the
// face-data records given to the object. A name without loaded data is allowed and is how the
// default bottom is reached. The world transform is calculated last, once the speakers and the
// position are in place.
QelSpeakerSystemMathModel *ModelSpeakerMarkers(const QStringList &models, double px = 0, double py = 0, double pz = 0)
{
    auto *model = new QelSpeakerSystemMathModel;
    for (const QString &name : models) {
        auto *speaker = new QelSpeakerMathModel;
        speaker->modelName = name;
        model->AddSpeaker(speaker);
    }
    model->SetPosition(px, py, pz);
    model->CalculateWorldTransform();
    return model;
}

// Gives the place a marker was moved to, read as the image of its local origin. A marker that was
// never placed gives (0, 0, 0), which nothingToPlace() uses as its sign of "untouched".
QVector3D Origin(QelCrossLineMarker *marker)
{
    double p[3] = {0, 0, 0};
    marker->markerTransform->TransformPoint(p, p);
    return QVector3D(float(p[0]), float(p[1]), float(p[2]));
}

// Compares by distance, as the expected values are floats: near 10 neighbouring floats lie about
// 1e-6 apart, so 1e-5 absorbs the rounding while a 10 mm marker offset still shows.
bool NearSpeakerMarkers(const QVector3D &a, const QVector3D &b) { return (a - b).length() < 1e-5f; }

} // namespace

class TstSpeakerMarkers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Both models must be loaded before the lines below write through their PhysicalData
        // pointers. The values stay in place for all tests of the class, and the expected numbers
        // in the data tables are worked out from them.
        QVERIFY(LoadModel(kBox) && LoadModel(kGrid));
        // Half of these heights is what counts later: 0.2 m and 0.15 m for the box, 0.05 m and
        // 0.04 m for the grid.
        PhysicalData(kBox)->frontHeight = 400.0;
        PhysicalData(kBox)->rearHeight = 300.0;
        PhysicalData(kGrid)->frontHeight = 100.0;
        PhysicalData(kGrid)->rearHeight = 80.0;
        // The two points act differently in the flown row of lineMarkers_data(). The front one is
        // added to the cabinet's front point: x = 1 + 0.2 + 0.01 = 1.21. The rear one stands in
        // for the rear point: x = 1 - 0.5 = 0.5, with the -300 mm left out. Their z of 50 and 60
        // mm raises the markers to 10.05 and 10.06.
        const double flm[3] = {10.0, 0.0, 50.0};
        const double rlm[3] = {-500.0, 0.0, 60.0};
        std::copy(flm, flm + 3, PhysicalData(kGrid)->grpFlm);
        std::copy(rlm, rlm + 3, PhysicalData(kGrid)->grpRlm);
    }

    void lineMarkers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVector3D>("fol");
        QTest::addColumn<QVector3D>("rol");
        // Object at (0, 0, 10), first cabinet (the grid) at (1, 0, 0):
        // front (200, 0, 0) mm, rear (-300, 0, 0) mm.
        QTest::newRow("flown: the model's marker points")
            << int(QEL_SPEAKER_FLOWN) << QVector3D(1.21f, 0, 10.05f) << QVector3D(0.5f, 0, 10.06f);
        // The grid is the first cabinet, so its heights apply: 10 - 0.1 / 2 = 9.95 at the front
        // and 10 - 0.08 / 2 = 9.96 at the rear. The x values stay those of the plain points.
        QTest::newRow("ground stacked: half the heights below")
            << int(QEL_SPEAKER_GROUND_STACKED) << QVector3D(1.2f, 0, 9.95f) << QVector3D(0.7f, 0, 9.96f);
        QTest::newRow("gradient: the plain points")
            << int(QEL_SPEAKER_GRADIENT) << QVector3D(1.2f, 0, 10) << QVector3D(0.7f, 0, 10);
    }
    void lineMarkers()
    {
        QFETCH(int, kind);
        QFETCH(QVector3D, fol);
        QFETCH(QVector3D, rol);
        SystemObjectSpeakerMarkers object(static_cast<QEL_SPEAKER_TYPE>(kind));
        object.GetTransform()->Translate(0, 0, 10);
        object.SetMathModel(ModelSpeakerMarkers({kGrid, kBox}));
        // The second cabinet hangs 1 m lower and must leave both line markers alone, since they
        // are taken from the first record.
        object.SetSpeakerFaceData({CabinetSpeakerMarkers(1, 0, 0), CabinetSpeakerMarkers(1, 0, -1)});
        object.UpdateSpeakerMarkers(-20, 100, QEL_COG_EXTENSION_BOTH, 0);
        QVERIFY2(NearSpeakerMarkers(Origin(object.GetFOLMarker()), fol), qPrintable(QString::number(Origin(object.GetFOLMarker()).z())));
        QVERIFY(NearSpeakerMarkers(Origin(object.GetROLMarker()), rol));

        // Placements already in the world: the object's transform is left out.
        object.setCabinetTransformsInWorld(true);
        object.UpdateSpeakerMarkers(-20, 100, QEL_COG_EXTENSION_BOTH, 0);
        // The same records now give a marker 10 m lower, exactly the object's translation, which
        // shows that the flag removes that factor and nothing else.
        QVERIFY(NearSpeakerMarkers(Origin(object.GetFOLMarker()), fol - QVector3D(0, 0, 10)));
    }

    void baseMarker_data()
    {
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QList<double>>("heights"); // z of each cabinet's origin
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QVector3D>("expected");
        // Hanging downward: the last cabinet's own bottom, half its height below it.
        QTest::newRow("hanging down") << QStringList{kGrid, kBox, kBox} << QList<double>{0, -1, -2} << 0
                                      << QVector3D(1, 0, -2.2f);
        // A model without data: 141 mm below the cabinet's origin.
        QTest::newRow("no data") << QStringList{kGrid, kBox, "Unknown"} << QList<double>{0, -1, -2} << 0
                                 << QVector3D(1, 0, -2.141f);
        // The second cabinet's bottom level with the first's origin: the first counts,
        // so the stored position (5, 6, 7) plus the lift of the first cabinet's
        // half height (0.05 m for the grid) places it.
        QTest::newRow("tie keeps the first") << QStringList{kGrid, kBox} << QList<double>{0, 0.2} << 0
                                             << QVector3D(5, 6, 7.05f);
        // Anchored at a rear reference point: the object's translation
        // (0, 0, 0 here) replaces the stored position.
        QTest::newRow("anchor 14 follows the object") << QStringList{kGrid} << QList<double>{0} << 14
                                                      << QVector3D(0, 0, 0.05f);
        QTest::newRow("anchor 11 follows the object") << QStringList{kGrid} << QList<double>{0} << 11
                                                      << QVector3D(0, 0, 0.05f);
        // Counterpart of the two rows above: with anchor 3 the stored position survives, so the
        // marker stands at (5, 6, 7) plus the 0.05 m lift.
        QTest::newRow("other anchor keeps the position") << QStringList{kGrid} << QList<double>{0} << 3
                                                         << QVector3D(5, 6, 7.05f);
    }
    void baseMarker()
    {
        QFETCH(QStringList, models);
        QFETCH(QList<double>, heights);
        QFETCH(int, anchor);
        QFETCH(QVector3D, expected);
        SystemObjectSpeakerMarkers object(QEL_SPEAKER_FLOWN);
        // The stored position (5, 6, 7) is kept far from the cabinets at x = 1, so the result
        // tells which branch was taken: x = 1 comes from a cabinet's bottom, x = 5 from the
        // position and x = 0 from the anchor overwrite.
        object.SetMathModel(ModelSpeakerMarkers(models, 5, 6, 7));
        QList<QelFrontRearCenter *> records;
        for (double z : heights)
            records.append(CabinetSpeakerMarkers(1, 0, z));
        object.SetSpeakerFaceData(records);
        object.UpdateSpeakerMarkers(-20, 100, QEL_COG_EXTENSION_BOTH, anchor);
        const QVector3D at = Origin(object.GetBaseMarker());
        QVERIFY2(NearSpeakerMarkers(at, expected), qPrintable(QStringLiteral("%1 %2 %3").arg(at.x()).arg(at.y()).arg(at.z())));
        if (anchor == 11 || anchor == 14)
            QCOMPARE(object.GetMathModel()->GetPosition()[0], 0.0); // the stored position was rewritten
    }

    void cogLine_data()
    {
        QTest::addColumn<int>("extension");
        QTest::addColumn<QList<double>>("ends"); // z of point 0 and point 1; empty: no line
        QTest::newRow("none") << int(QEL_COG_EXTENSION_NONE) << QList<double>{};
        // Point 0 is the upper end in each row that has a line. The top is the first argument plus
        // the second, -20 + 100 = 80, the bottom is the first argument itself, and 4 is the height
        // of the centre of gravity.
        QTest::newRow("up") << int(QEL_COG_EXTENSION_UP) << QList<double>{80, 4};
        QTest::newRow("down") << int(QEL_COG_EXTENSION_DOWN) << QList<double>{4, -20};
        QTest::newRow("both") << int(QEL_COG_EXTENSION_BOTH) << QList<double>{80, -20};
    }
    void cogLine()
    {
        QFETCH(int, extension);
        QFETCH(QList<double>, ends);
        SystemObjectSpeakerMarkers object(QEL_SPEAKER_FLOWN);
        // The centre of gravity is given in millimetres relative to the model's position: (1, 1,
        // 1) + (1000, 2000, 3000) / 1000 = (2, 3, 4). That is why the line stands at x = 2, y = 3.
        object.SetMathModel(ModelSpeakerMarkers({kGrid}, 1, 1, 1));
        object.SetSpeakerFaceData({CabinetSpeakerMarkers(0, 0, 0)});
        const double cog[3] = {1000, 2000, 3000};
        object.SetCOGPosition(cog);
        object.UpdateSpeakerMarkers(-20, 100, static_cast<QelCOGExtension>(extension), 0);
        vtkPolyData *line = object.GetCogLinePolyData();
        // Without an extension the poly data has to hold neither points nor lines, so a line from
        // an earlier update could not linger.
        QCOMPARE(line->GetNumberOfPoints(), vtkIdType(ends.size()));
        QCOMPARE(line->GetNumberOfLines(), vtkIdType(ends.isEmpty() ? 0 : 1));
        for (int i = 0; i < ends.size(); ++i) {
            double p[3];
            line->GetPoints()->GetPoint(i, p);
            QVERIFY(std::fabs(p[0] - 2) < 1e-9 && std::fabs(p[1] - 3) < 1e-9);
            QVERIFY(std::fabs(p[2] - ends.at(i)) < 1e-9);
        }
        // Checked for all four rows, so the marker is placed even when no line is drawn.
        QVERIFY(NearSpeakerMarkers(Origin(object.GetCOGMarker()), QVector3D(2, 3, 4)));
    }

    void visibility_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("layerState"); // 0 none, 1 visible, 2 hidden
        QTest::addColumn<bool>("cogLineOn");
        QTest::addColumn<QString>("shown"); // F, R, B, L (COG line), C (COG marker)
        QTest::newRow("flown, all on") << int(QEL_SPEAKER_FLOWN) << 1 << true << "FRBLC";
        QTest::newRow("gradient, all on") << int(QEL_SPEAKER_GRADIENT) << 1 << true << "FRBLC";
        QTest::newRow("ground stacked: no base") << int(QEL_SPEAKER_GROUND_STACKED) << 1 << true << "FRLC";
        QTest::newRow("point source: none") << int(QEL_SPEAKER_POINT_SOURCE) << 1 << true << "";
        QTest::newRow("N-point source: none") << int(QEL_SPEAKER_N_POINT_SOURCE) << 1 << true << "";
        QTest::newRow("single: none") << int(QEL_SPEAKER_SINGLE) << 1 << true << "";
        // The COG marker's own switch stays on in this row, so the missing C shows that the marker
        // also depends on the line's switch.
        QTest::newRow("COG line off hides the COG marker") << int(QEL_SPEAKER_FLOWN) << 1 << false << "FRB";
        QTest::newRow("hidden layer hides all") << int(QEL_SPEAKER_FLOWN) << 2 << true << "";
        QTest::newRow("no layer") << int(QEL_SPEAKER_FLOWN) << 0 << true << "FRBLC";
    }
    void visibility()
    {
        QFETCH(int, kind);
        QFETCH(int, layerState);
        QFETCH(bool, cogLineOn);
        QFETCH(QString, shown);
        // Declared before the object and therefore destroyed after it, so the object never
        // outlives the layer it points to.
        QelLayer layer("Speakers", "guid-1");
        layer.SetLayerVisibility(layerState != 2, false, false, std::string());
        SystemObjectSpeakerMarkers object(static_cast<QEL_SPEAKER_TYPE>(kind));
        if (layerState != 0)
            object.SetLayerOnly(&layer);
        object.SetMathModel(ModelSpeakerMarkers({kGrid}));
        object.SetSpeakerFaceData({CabinetSpeakerMarkers(0, 0, 0)});
        // The switches are set ahead of the update because that call carries them, the layer and
        // the kind over to the actors read below.
        object.SetSwitches(true, true, true, true, cogLineOn);
        object.UpdateSpeakerMarkers(-20, 100, QEL_COG_EXTENSION_BOTH, 0);
        QCOMPARE(bool(object.GetFOLMarker()->markerActor->GetVisibility()), shown.contains('F'));
        QCOMPARE(bool(object.GetROLMarker()->markerActor->GetVisibility()), shown.contains('R'));
        QCOMPARE(bool(object.GetBaseMarker()->markerActor->GetVisibility()), shown.contains('B'));
        QCOMPARE(bool(object.CogLineActor()->GetVisibility()), shown.contains('L'));
        QCOMPARE(bool(object.GetCOGMarker()->markerActor->GetVisibility()), shown.contains('C'));
    }

    // The COG marker switch alone does not show the marker without a layer's say.
    void cogMarkerSwitch()
    {
        QelLayer layer("Speakers", "guid-2");
        SystemObjectSpeakerMarkers object(QEL_SPEAKER_FLOWN);
        object.SetLayerOnly(&layer);
        object.SetMathModel(ModelSpeakerMarkers({kGrid}));
        object.SetSpeakerFaceData({CabinetSpeakerMarkers(0, 0, 0)});
        // The reverse of the "COG line off" row: here the line's switch is on and the marker's is
        // off. The marker stays hidden and the line shows, so the line does not need the marker's
        // switch.
        object.SetSwitches(false, false, false, false, true);
        object.UpdateSpeakerMarkers(-20, 100, QEL_COG_EXTENSION_UP, 0);
        QVERIFY(!object.GetCOGMarker()->markerActor->GetVisibility());
        QVERIFY(object.CogLineActor()->GetVisibility());
    }

    void nothingToPlace()
    {
        SystemObjectSpeakerMarkers object(QEL_SPEAKER_FLOWN);
        object.SetSwitches(true, true, true, true, true);
        // With nothing to place, a marker must stay invisible even though its switch is on.
        object.UpdateSpeakerMarkers(-20, 100, QEL_COG_EXTENSION_BOTH, 0); // no records, no model
        QVERIFY(!object.GetFOLMarker()->markerActor->GetVisibility());
        object.SetSpeakerFaceData({CabinetSpeakerMarkers(3, 0, 0)});
        object.UpdateSpeakerMarkers(-20, 100, QEL_COG_EXTENSION_BOTH, 0); // no model
        // Had the record been used without a model, the front point would have put the marker near
        // x = 3.2, so the origin proves an early return.
        QVERIFY(NearSpeakerMarkers(Origin(object.GetFOLMarker()), QVector3D(0, 0, 0)));
        object.SetMathModel(ModelSpeakerMarkers({kGrid}));
        // Records and model are both present by now, which leaves the loudspeaker flag as the one
        // reason for placing nothing.
        object.SetLoudspeaker(false); // a microphone
        object.UpdateSpeakerMarkers(-20, 100, QEL_COG_EXTENSION_BOTH, 0);
        QVERIFY(NearSpeakerMarkers(Origin(object.GetFOLMarker()), QVector3D(0, 0, 0)));
        QCOMPARE(object.GetCogLinePolyData()->GetNumberOfPoints(), vtkIdType(0));
        // Without a base marker the COG line is left as it was.
        object.SetLoudspeaker(true);
        object.DropBaseMarker();
        object.UpdateSpeakerMarkers(-20, 100, QEL_COG_EXTENSION_BOTH, 0);
        // The line markers do not depend on the base marker: the front one moves to the cabinet at
        // x = 3 although the COG line gets no points.
        QVERIFY(!NearSpeakerMarkers(Origin(object.GetFOLMarker()), QVector3D(0, 0, 0)));
        QCOMPARE(object.GetCogLinePolyData()->GetNumberOfPoints(), vtkIdType(0));
    }
};

// QTEST_MAIN supplies main() with an application object. The .moc include after it is needed
// because a class with Q_OBJECT is defined in a .cpp file, so its meta-object code has to be
// compiled into this same unit.
QTEST_MAIN(TstSpeakerMarkers)
#include "tst_speaker_markers.moc"
