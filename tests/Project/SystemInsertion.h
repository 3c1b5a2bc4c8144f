// Test helper for the loudspeaker builders: the frame of a test case, a fresh
// project with the layer "Open", the records the case filed, and the
// refusals of the insertion gate it can stage. What an inserted object shows
// is compared through SystemSnapshot.h.
#pragma once

#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Project/SystemSnapshot.h"

#include "Systems/QelSystemLoudSpeakerArray.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QVector3D>

#include <memory>

// Base of a builder's test class (after QObject): call Start from init and
// Finish from cleanup.
class SystemInsertionCase
{
protected:
    std::unique_ptr<InsertionFixture> f;
    // Records a case filed; those linked to an inserted object go with it.
    QList<QelSystemLoudSpeakerArray *> records;

    void Start()
    {
        f.reset(new InsertionFixture);
        NewNamedLayer(f->project->layerManager, "Open");
    }
    void Finish() { ReleaseFixtureAndRecords(f, records); }

    QelLayer *Open() const { return f->project->layerManager->GetLayerWithName("Open"); }

    // The refusals of the insertion gate after the chain is built.
    static void GateRefusalRows()
    {
        QTest::addColumn<int>("refusal");  // 1 locked layer, 2 outside the limits, 3 hidden layer declined
        QTest::newRow("locked layer") << 1;
        QTest::newRow("outside the limits") << 2;
        QTest::newRow("hidden layer declined") << 3;
    }
    // Stages the refusal on "Open"; the x to insert at.
    double StageGateRefusal(int refusal)
    {
        if (refusal == 1)
            Open()->SetLockLayer(true);
        if (refusal == 3) {
            Open()->SetLayerVisibility(false, false, false, std::string());
            f->answer = QMessageBox::No;
        }
        return refusal == 2 ? 900.0 : 1.0;
    }
    // After a refused insertion of name, the last record filed: one message,
    // nothing registered, the record unlinked, the acoustic centres and the
    // objects on "Open" as before.
    void CheckGateRefused(const QString &name, const QList<QList<QVector3D>> &centresBefore, int objectsBefore)
    {
        QCOMPARE(f->shown.size(), 1);
        QVERIFY(!f->project->loudspeakerObjects.contains(name));
        QVERIFY(!records.last()->GetModelObject());
        QCOMPARE(f->project->speakerPositionList, centresBefore);
        QCOMPARE(Open()->GetNumberOfObjects(), objectsBefore);
    }
};
