// Cabinet positions of a loudspeaker system's scene object: ownership of the
// face-data records, world positions (plain, point-source order, records in
// world frame, a group's transform), the seven per-kind queries with the
// linked test and the grid filter, the transform queries and the plane
// projection.

#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObject.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "tests/Graphics/SpeakerTestObject.h"

#include <vtkNew.h>
#include <vtkTransform.h>

#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

using SystemObjectSpeakerPositions = SpeakerTestObject;

// Cabinet i hangs 1 m below the one before it in the system's frame.
QelFrontRearCenter *Record(double dz, int elementIndex = 0)
{
    // Unlike a real cabinet in millimetres, this record has no scale, so its transform is a plain
    // shift in metres and dz can be read straight off a result's z. The element index matters for
    // the point-source kinds; the other tests leave it at 0 and go by list order.
    auto *r = new QelFrontRearCenter;
    r->transform->Translate(0, 0, dz);
    r->elementIndex = elementIndex;
    return r;
}

// Each inner list holds model name, processor and channel, in that order, and must have all three
// entries because they are read with at(). The caller receives the array as a raw pointer and has
// to hold on to it; queries() does so with a unique_ptr.
QelSystemLoudSpeakerArray *System(const QString &name, const QList<QStringList> &cabinets)
{
    QList<QelSystemLoudSpeakerElement *> elements;
    for (const QStringList &c : cabinets)
        elements.append(new QelSystemLoudSpeakerElement(c.at(0), QStringLiteral("0\u00B0"), true, c.at(1), c.at(2)));
    auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Flown"), 0, 0, 0, 0, 0, 0, true, false,
                                                  static_cast<QelFactorofSafetyStandard>(0),
                                                  static_cast<QelPickupPoints>(0));
    return new QelSystemLoudSpeakerArray(anchor, elements, {});
}

// QCOMPARE returns from this helper alone on a mismatch. The loop thus never runs over lists of
// different length, while the calling test carries on and is still reported as failed.
void CompareVectors(const QList<QVector3D> &actual, const QList<QVector3D> &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        // qFuzzyCompare works relative to the size of its operands and would reject 6e-17 against
        // 0, which a rotation by 90 degrees readily produces. Adding 1 to both sides moves zeros
        // away from that case. An expected component of -1 becomes 0 by the same step and so has
        // to match exactly.
        QVERIFY2(qFuzzyCompare(actual.at(i) + QVector3D(1, 1, 1), expected.at(i) + QVector3D(1, 1, 1)),
                 qPrintable(QStringLiteral("entry %1: (%2, %3, %4)")
                                .arg(i)
                                .arg(actual.at(i).x())
                                .arg(actual.at(i).y())
                                .arg(actual.at(i).z())));
    }
}

using MapPtr = QMap<QString, QelSystemLoudSpeakerArray *> QelProject::*;

} // namespace

#ifndef KELD_TEST_METATYPE_QLIST_QVECTOR3D
#define KELD_TEST_METATYPE_QLIST_QVECTOR3D
// The guard lets this declaration share a translation unit with another one under the same macro;
// declaring the metatype twice would not compile.
Q_DECLARE_METATYPE(QList<QVector3D>)
#endif

class TstSpeakerPositions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The constraints are static state, so they are emptied before being filled and again in
        // cleanupTestCase(), which keeps entries from leaking in or out.
        QelRigConstraintsHash::ResetForTests();
        // One model is marked as a grid and one is not. "Unknown Model" in queries() has no entry
        // on purpose, to cover a name the table does not know.
        QelRigConstraintsHash::UpdaterigConstraints(
            {{QStringLiteral("Grid G"), QJsonObject{{QStringLiteral("grid"), true}}},
             {QStringLiteral("Box A"), QJsonObject{{QStringLiteral("grid"), false}}}});
    }
    void cleanupTestCase() { QelRigConstraintsHash::ResetForTests(); }
    // Qt Test calls this after each test function and each data row, so every row of queries()
    // starts without a project, as its first check expects.
    void cleanup() { QelProjectManager::DeleteInstance(); }

    // An element counts as linked when processor and channel are both set. An empty string and the
    // "Select ..." placeholder text both mean not set, and one such value is enough to break the
    // link.
    void linkedRule_data()
    {
        QTest::addColumn<QString>("processor");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<bool>("linked");
        QTest::newRow("both set") << "P1" << "Out 1" << true;
        QTest::newRow("channel placeholder") << "P1" << "Select Channel" << false;
        QTest::newRow("processor placeholder") << "Select Processor" << "Out 1" << false;
        QTest::newRow("empty processor") << "" << "Out 1" << false;
        QTest::newRow("empty channel") << "P1" << "" << false;
    }
    void linkedRule()
    {
        QFETCH(QString, processor);
        QFETCH(QString, channel);
        QFETCH(bool, linked);
        // The rule is checked through the static function and through an element built from the
        // same strings, so the two cannot drift apart.
        QCOMPARE(QelSystemLoudSpeakerElement::IsLinked(processor, channel), linked);
        QelSystemLoudSpeakerElement e(QStringLiteral("Box A"), QString(), true, processor, channel);
        QCOMPARE(e.IsLinked(), linked);
    }

    void faceDataOwnership()
    {
        // A deleted record lets go of its transform: the count held here
        // falls back to one.
        auto *a = new QelFrontRearCenter;
        auto *b = new QelFrontRearCenter;
        auto *c = new QelFrontRearCenter;
        // These smart pointers add one reference to each transform. A count of 2 therefore means
        // that the record is still alive, and 1 that it has been deleted, which can be read
        // without touching a deleted record.
        vtkSmartPointer<vtkTransform> ta = a->transform, tb = b->transform, tc = c->transform;
        {
            // The inner scope ends the object's life before the last two checks, which look at
            // what its destructor did.
            SystemObjectSpeakerPositions object;
            object.SetSpeakerFaceData({a, b});
            QCOMPARE(object.GetSpeakerFaceData(), (QList<QelFrontRearCenter *>{a, b}));
            // b is handed back in the new list: only a is gone.
            object.SetSpeakerFaceData({b, c});
            // The record missing from the new list is deleted, so just the test's own reference is
            // left.
            QCOMPARE(ta->GetReferenceCount(), 1);
            // b is in the old list and in the new one. Deleting the whole old list before taking
            // the new one would leave a dangling pointer here.
            QCOMPARE(tb->GetReferenceCount(), 2);
            object.SetSpeakerFaceData({b, c}); // the same list again deletes nothing
            QCOMPARE(tb->GetReferenceCount(), 2);
            QCOMPARE(tc->GetReferenceCount(), 2);
        }
        // The object's destructor deletes what it holds.
        QCOMPARE(tb->GetReferenceCount(), 1);
        QCOMPARE(tc->GetReferenceCount(), 1);
    }

    void worldPositions()
    {
        SystemObjectSpeakerPositions object;
        object.GetTransform()->Translate(10, 0, 5);
        QList<QVector3D> local = {{1, 0, 0}, {1, 0, 0}, {2, 0, 0}};
        object.SetSpeakerPosition(local);
        // Setting the positions computes nothing by itself; handing over the face data below is
        // what triggers the calculation.
        QVERIFY(object.GetSpeakerWorldPositions().isEmpty()); // nothing recomputed yet
        object.SetSpeakerFaceData({Record(0), Record(-1), Record(-2)});
        // Third cabinet as an example: its position (2, 0, 0) is lowered by its record to (2, 0,
        // -2) and then moved by the object's (10, 0, 5) to (12, 0, 3).
        CompareVectors(object.GetSpeakerWorldPositions(), {{11, 0, 5}, {11, 0, 4}, {12, 0, 3}});

        // A rotated object: the cabinet transform is applied first.
        object.GetTransform()->Identity();
        object.GetTransform()->RotateZ(90);
        // A null argument stands for the object's own transform. Third cabinet again: (2, 0, -2)
        // turned by 90 degrees about z gives (0, 2, -2).
        object.UpdateSpeakerPositions(nullptr);
        CompareVectors(object.GetSpeakerWorldPositions(), {{0, 1, 0}, {0, 1, -1}, {0, 2, -2}});

        // Records already in world frame: the object's transform is ignored.
        object.setCabinetTransformsInWorld(true);
        object.UpdateSpeakerPositions(nullptr);
        CompareVectors(object.GetSpeakerWorldPositions(), {{1, 0, 0}, {1, 0, -1}, {2, 0, -2}});

        // A group passes its own product of transforms in place of the object's.
        object.setCabinetTransformsInWorld(false);
        vtkNew<vtkTransform> group;
        group->Translate(0, 100, 0);
        // The object is still rotated by 90 degrees at this point. The first result is (1, 100, 0)
        // and not (0, 101, 0), so the group's transform replaces the object's and is not combined
        // with it.
        object.UpdateSpeakerPositions(group);
        CompareVectors(object.GetSpeakerWorldPositions(), {{1, 100, 0}, {1, 100, -1}, {2, 100, -2}});
    }

    void emptyInputs()
    {
        SystemObjectSpeakerPositions object;
        object.SetSpeakerFaceData({Record(0)});
        // One record but no position to go with it: the result stays empty.
        QVERIFY(object.GetSpeakerWorldPositions().isEmpty()); // no positions
        QList<QVector3D> none;
        object.SetSpeakerPosition(none);
        object.setSpeakerType(QEL_SPEAKER_POINT_SOURCE);
        // The point-source path looks positions up by element index. With an empty list even index
        // 0 is out of range, and the record set above still asks for it.
        object.UpdateSpeakerPositions(nullptr);
        QVERIFY(object.GetSpeakerWorldPositions().isEmpty());
    }

    void pointSourceOrder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("point source") << int(QEL_SPEAKER_POINT_SOURCE);
        QTest::newRow("N-point source") << int(QEL_SPEAKER_N_POINT_SOURCE);
    }
    void pointSourceOrder()
    {
        QFETCH(int, kind);
        SystemObjectSpeakerPositions object;
        object.setSpeakerType(static_cast<QEL_SPEAKER_TYPE>(kind));
        QList<QVector3D> local = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        // The three positions are alike, so the z of a result comes from its record alone and
        // shows which record landed where.
        object.SetSpeakerPosition(local);
        // Records in reverse element order: results land at their element.
        object.SetSpeakerFaceData({Record(-3, 2), Record(-2, 1), Record(-1, 0)});
        CompareVectors(object.GetSpeakerWorldPositions(), {{0, 0, -1}, {0, 0, -2}, {0, 0, -3}});

        vtkNew<vtkTransform> t;
        // Filled with a shift beforehand, so that a result added on top of the old content would
        // show up as x = 5.
        t->Translate(5, 5, 5);
        // The argument is an element index, not a place in the list: element 2 belongs to the
        // first record with z = -3, while the third record would give -1.
        object.GetPSAccessoryPointTransform(2, t);
        double p[3] = {0, 0, 0};
        t->TransformPoint(p, p);
        QCOMPARE(p[2], -3.0);
        QCOMPARE(p[0], 0.0); // reset first
    }

    // A record pointing past the positions is skipped, never read.
    void badIndicesSkipped()
    {
        SystemObjectSpeakerPositions object;
        object.setSpeakerType(QEL_SPEAKER_POINT_SOURCE);
        QList<QVector3D> local = {{1, 0, 0}, {2, 0, 0}};
        object.SetSpeakerPosition(local);
        object.SetSpeakerFaceData({Record(0, 1), Record(0, 7), Record(0, -1)});
        // The result has one entry per record, three here, although there are two positions.
        // Record(0, 1) fills entry 1 with position 1, indices 7 and -1 fill nothing, and the
        // entries nobody filled stay at zero.
        CompareVectors(object.GetSpeakerWorldPositions(), {{0, 0, 0}, {2, 0, 0}, {0, 0, 0}});

        SystemObjectSpeakerPositions flown;
        QList<QVector3D> one = {{1, 0, 0}};
        flown.SetSpeakerPosition(one);
        flown.SetSpeakerFaceData({Record(0), Record(-1)});
        // In list order the second record has no position of its own. It still gets an entry, so
        // the size follows the records here too.
        QCOMPARE(flown.GetSpeakerWorldPositions().size(), 2);
        QCOMPARE(flown.GetSpeakerWorldPositions().at(0), QVector3D(1, 0, 0));
    }

    // The number in a row is the index into both tables of queries(), so rows and tables must keep
    // the same order. The last two kinds return grids as well.
    void queries_data()
    {
        QTest::addColumn<int>("query");
        QTest::addColumn<bool>("filtersGrids");
        QTest::newRow("flown") << 0 << true;
        QTest::newRow("gradient") << 1 << true;
        QTest::newRow("ground stacked") << 2 << true;
        QTest::newRow("point source") << 3 << true;
        QTest::newRow("N-point source") << 4 << true;
        QTest::newRow("single") << 5 << false;
        QTest::newRow("KOL") << 6 << false;
    }
    void queries()
    {
        QFETCH(int, query);
        QFETCH(bool, filtersGrids);
        // Pointers to members let one test body cover the seven kinds: maps[i] is the project map
        // that queries[i] has to read.
        const MapPtr maps[7] = {&QelProject::flownArrays,        &QelProject::gradientArrays,
                                &QelProject::groundStackedArrays, &QelProject::pointSourceArrays,
                                &QelProject::nPointSourceArrays,  &QelProject::singleArrays,
                                &QelProject::kolArrays};
        using Query = QList<QVector3D> (QelObject::*)() const;
        const Query queries[7] = {&QelObject::GetSpeakerPosition,    &QelObject::GetGradientSpeakerPosition,
                                  &QelObject::GetGSSpeakerPosition,  &QelObject::GetPSSpeakerPosition,
                                  &QelObject::GetNPSSpeakerPosition, &QelObject::GetIndividualSpeakerPosition,
                                  &QelObject::GetKolSpeakerPosition};
        SystemObjectSpeakerPositions object;
        QList<QVector3D> local = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        object.SetSpeakerPosition(local);
        // Cabinet i lies at z = -i, so each returned vector names the element it came from.
        object.SetSpeakerFaceData({Record(0), Record(-1), Record(-2), Record(-3), Record(-4), Record(-5)});

        QVERIFY((object.*queries[query])().isEmpty()); // no project

        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        QVERIFY(project);
        QVERIFY((object.*queries[query])().isEmpty()); // name not in the map

        // The test owns this system, while two project maps hold plain pointers to it. Both maps
        // are cleared at the end of the test, before the unique_ptr deletes it.
        std::unique_ptr<QelSystemLoudSpeakerArray> system(System(
            object.GetName(), {{"Grid G", "P1", "Out 1"},
                               {"Box A", "P1", "Out 2"},
                               {"Box A", "P1", "Select Channel"},
                               {"Box A", "Select Processor", "Out 3"},
                               {"Unknown Model", "P1", "Out 4"},
                               {"Box A", "P2", "Out 1"}}));
        (project->*maps[query]).insert(object.GetName(), system.get());
        // Another kind's map never answers for this query.
        (project->*maps[(query + 1) % 7]).insert(QStringLiteral("Other"), system.get());

        // Elements 2 and 3 drop out everywhere because a placeholder leaves them unlinked. Element
        // 0 is linked but a grid, so it remains just for the kinds without the filter. Element 4
        // has no constraints entry and is kept, as an unknown model does not count as a grid.
        const QList<QVector3D> expected = filtersGrids
                                              ? QList<QVector3D>{{0, 0, -1}, {0, 0, -4}, {0, 0, -5}}
                                              : QList<QVector3D>{{0, 0, 0}, {0, 0, -1}, {0, 0, -4}, {0, 0, -5}};
        CompareVectors((object.*queries[query])(), expected);
        // The neighbouring map is not empty but holds the system under the name "Other", so its
        // query also has to look for the object's own name to come back empty.
        for (int other = 0; other < 7; ++other) {
            if (other != query)
                QVERIFY2((object.*queries[other])().isEmpty(), qPrintable(QString::number(other)));
        }
        (project->*maps[query]).clear();
        (project->*maps[(query + 1) % 7]).clear();
    }

    void accessoryTransform()
    {
        SystemObjectSpeakerPositions object;
        object.GetTransform()->Translate(1, 2, 3);
        object.SetSpeakerFaceData({Record(0), Record(-1)});
        vtkNew<vtkTransform> t;
        t->Translate(9, 9, 9);
        object.GetAccessoryPointTransform(2, t); // index equal to the count: unchanged
        double p[3] = {0, 0, 0};
        t->TransformPoint(p, p);
        QCOMPARE(p[0], 9.0);
        // A negative index and a null target must both be accepted without effect. The next call
        // then starts from the old shift by 9.
        object.GetAccessoryPointTransform(-1, t);
        object.GetAccessoryPointTransform(1, nullptr);
        object.GetAccessoryPointTransform(1, t);
        double q[3] = {0, 0, 0};
        t->TransformPoint(q, q);
        // The old shift is replaced, not extended: x is 1 and not 10. In z the object's 3 and the
        // record's -1 add up to 2.
        QCOMPARE(q[0], 1.0);
        QCOMPARE(q[1], 2.0);
        QCOMPARE(q[2], 2.0);
        // The result is a copy: moving the object later does not move it.
        object.GetTransform()->Translate(100, 0, 0);
        double later[3] = {0, 0, 0};
        t->TransformPoint(later, later);
        QCOMPARE(later[0], 1.0);
        object.setCabinetTransformsInWorld(true);
        object.GetAccessoryPointTransform(1, t);
        double r[3] = {0, 0, 0};
        t->TransformPoint(r, r);
        // The object stands at x = 101 by now, so 0 shows that its transform is left out and the
        // record's shift of -1 is all that remains.
        QCOMPARE(r[0], 0.0);
        QCOMPARE(r[2], -1.0);
    }

    void projectOnPlane_data()
    {
        QTest::addColumn<QVector3D>("point");
        QTest::addColumn<QVector3D>("expected");
        QTest::newRow("in the plane") << QVector3D(3, -2, 1) << QVector3D(3, -2, 1);
        QTest::newRow("above") << QVector3D(3, -2, 7) << QVector3D(3, -2, 1);
        QTest::newRow("below") << QVector3D(0, 0, -4) << QVector3D(0, 0, 1);
    }
    void projectOnPlane()
    {
        QFETCH(QVector3D, point);
        QFETCH(QVector3D, expected);
        // The plane is z = 1. Its origin lies away from the tested points in x and y, which must
        // not pull the result sideways.
        const double origin[3] = {5, 5, 1};
        const double normal[3] = {0, 0, 1};
        const double p[3] = {point.x(), point.y(), point.z()};
        double out[3];
        // The signed distance along the unit normal is taken off the point: for z = 7 it is 7 - 1
        // = 6, for z = -4 it is -5, and both end at z = 1.
        ProjectOnPlane(origin, normal, p, out);
        QCOMPARE(QVector3D(out[0], out[1], out[2]), expected);
    }
};

// These tests need no window system, so the variant with a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstSpeakerPositions)
#include "tst_speaker_positions.moc"
