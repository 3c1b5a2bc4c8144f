// Test helper for the loudspeaker builders: what a scene object shows after a
// build (face transforms, cabinet entries, the system model's placement, mesh
// bounds) in comparable numbers, so that an inserted object can be held
// against its rebuild from its record; and the frame of a test case, a fresh
// project with the layer "Open", the records the case filed, and the
// refusals of the insertion gate it can stage.
#pragma once

#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"

#include "Graphics/QelFrontRearCenter.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemObject.h"

#include <QList>
#include <QTest>
#include <QVector3D>
#include <QStringList>
#include <QVector>

#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <cmath>
#include <memory>

struct SystemSnapshot
{
    QList<QVector<double>> transforms;
    QStringList entries;
    QVector<double> placement;  // the system model's position and rotation
    QVector<double> bounds;
};

inline SystemSnapshot TakeSnapshot(QelSystemObject *o)
{
    SystemSnapshot s;
    for (QelFrontRearCenter *r : o->GetSpeakerFaceData()) {
        QVector<double> m;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                m << r->transform->GetMatrix()->GetElement(i, j);
        s.transforms << m;
    }
    if (QelSpeakerSystemMathModel *model = o->GetMathModel()) {
        for (unsigned long i = 0; i < model->GetNumberOfSpeakers(); ++i)
            s.entries << model->GetSpeakerMathModel(i)->modelName;
        s.placement = QVector<double>(model->GetPosition(), model->GetPosition() + 3)
                      + QVector<double>(model->GetRotation(), model->GetRotation() + 3);
    }
    double b[6] = {0, 0, 0, 0, 0, 0};
    if (vtkPolyData *mesh = vtkPolyData::SafeDownCast(o->GetDataAsItIs()))
        mesh->GetBounds(b);
    s.bounds = QVector<double>(b, b + 6);
    return s;
}

// Equal in length and within 1e-9 entry by entry.
inline bool CloseTo(const QVector<double> &a, const QVector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-9)
            return false;
    return true;
}

// The rebuild against the insertion: entries, placement, every face
// transform and the mesh bounds.
#define COMPARE_SNAPSHOTS(rebuilt, inserted)                                                                 \
    do {                                                                                                     \
        QCOMPARE((rebuilt).entries, (inserted).entries);                                                     \
        QVERIFY(CloseTo((rebuilt).placement, (inserted).placement));                                         \
        QCOMPARE((rebuilt).transforms.size(), (inserted).transforms.size());                                 \
        for (int i_ = 0; i_ < (rebuilt).transforms.size(); ++i_)                                             \
            QVERIFY2(CloseTo((rebuilt).transforms[i_], (inserted).transforms[i_]),                          \
                     qPrintable(QString::number(i_)));                                                       \
        QVERIFY(CloseTo((rebuilt).bounds, (inserted).bounds));                                               \
    } while (false)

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
    void Finish()
    {
        for (int i = records.size() - 1; i >= 0; --i)
            if (records[i]->GetModelObject())
                records.removeAt(i);
        f.reset();
        qDeleteAll(records);
        records.clear();
    }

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
