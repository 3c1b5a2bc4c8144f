// Props taken out of a renderer within a removal scope stay, drawn, until the
// outermost scope ends, then go in one walk with the others keeping their
// order; a prop put back within the scope stays where it was; outside a scope
// a prop goes at once, and one the renderer does not hold is left alone.
// References released within a scope go at its end, outside one at once.
#include "Graphics/QelViewPropRemovals.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkWeakPointer.h>

#include <vector>

namespace {

std::vector<vtkProp *> PropsInOrderOf(vtkRenderer *renderer)
{
    std::vector<vtkProp *> props;
    vtkCollectionSimpleIterator at;
    renderer->GetViewProps()->InitTraversal(at);
    while (vtkProp *prop = renderer->GetViewProps()->GetNextProp(at))
        props.push_back(prop);
    return props;
}

} // namespace

class TestViewPropRemovals : public QObject
{
    Q_OBJECT

private slots:
    void takenOutAtTheEndOfTheOuterScope()
    {
        vtkNew<vtkRenderer> renderer, other;
        std::vector<vtkSmartPointer<vtkActor>> actors;
        for (int i = 0; i < 6; ++i) {
            actors.push_back(vtkSmartPointer<vtkActor>::New());
            QelViewPropRemovals::Add(renderer, actors.back());
        }
        // Put in twice, held once.
        QelViewPropRemovals::Add(renderer, actors[0]);
        QCOMPARE(renderer->GetViewProps()->GetNumberOfItems(), 6);
        {
            const QelViewPropRemovals outer;
            QelViewPropRemovals::Remove(renderer, actors[1]);
            {
                const QelViewPropRemovals inner;
                QelViewPropRemovals::Remove(renderer, actors[3]);
                QelViewPropRemovals::Remove(renderer, actors[4]);
                // Not the other renderer's.
                QelViewPropRemovals::Remove(other, actors[5]);
            }
            // Still there after the inner scope, and waiting.
            QCOMPARE(renderer->GetViewProps()->GetNumberOfItems(), 6);
            QVERIFY(QelViewPropRemovals::Pending(renderer, actors[3]));
            // Put back: it stays where it is.
            QelViewPropRemovals::Add(renderer, actors[4]);
            QVERIFY(!QelViewPropRemovals::Pending(renderer, actors[4]));
            // The renderer's owner lets go of one waiting: it lives until it is out.
            actors[1] = nullptr;
        }
        const std::vector<vtkProp *> expected{actors[0], actors[2], actors[4], actors[5]};
        QCOMPARE(PropsInOrderOf(renderer), expected);
        QVERIFY(!actors[3]->IsConsumer(renderer));
        QVERIFY(actors[4]->IsConsumer(renderer));
        QCOMPARE(other->GetViewProps()->GetNumberOfItems(), 0);
        QCOMPARE(renderer->GetActors()->GetNumberOfItems(), 4);

        // Outside a scope at once.
        QelViewPropRemovals::Remove(renderer, actors[2]);
        QCOMPARE(PropsInOrderOf(renderer), (std::vector<vtkProp *>{actors[0], actors[4], actors[5]}));
        QVERIFY(!actors[2]->IsConsumer(renderer));
    }

    void rendererGoneBeforeTheScopeEnds()
    {
        vtkNew<vtkActor> actor;
        {
            const QelViewPropRemovals scope;
            auto renderer = vtkSmartPointer<vtkRenderer>::New();
            QelViewPropRemovals::Add(renderer, actor);
            QelViewPropRemovals::Remove(renderer, actor);
            QVERIFY(actor->GetReferenceCount() > 1);
            renderer = nullptr;
        }
        // Let go by the renderer and by the scope.
        QCOMPARE(actor->GetReferenceCount(), 1);
        QCOMPARE(actor->GetNumberOfConsumers(), 0);
    }

    // Actors released in a scope (each the only holder of its own, sharing
    // one mapper) live until the outermost scope ends, still drawing, and
    // then go with their references to the mapper; outside a scope a
    // release lets go at once.
    void releasedAtTheEndOfTheOuterScope()
    {
        vtkNew<vtkPolyDataMapper> mapper;
        const int mapperHolders = mapper->GetReferenceCount();
        std::vector<vtkWeakPointer<vtkActor>> released;
        {
            const QelViewPropRemovals outer;
            {
                const QelViewPropRemovals inner;
                for (int i = 0; i < 3; ++i) {
                    vtkActor *actor = vtkActor::New();
                    actor->SetMapper(mapper);
                    released.emplace_back(actor);
                    QelViewPropRemovals::Release(actor);
                }
            }
            for (const vtkWeakPointer<vtkActor> &actor : released)
                QVERIFY(actor && actor->GetMapper() == mapper.GetPointer());
            QCOMPARE(mapper->GetReferenceCount(), mapperHolders + 3);
        }
        for (const vtkWeakPointer<vtkActor> &actor : released)
            QVERIFY(!actor);
        QCOMPARE(mapper->GetReferenceCount(), mapperHolders);

        vtkWeakPointer<vtkActor> alone = vtkActor::New();
        alone->SetMapper(mapper);
        QelViewPropRemovals::Release(alone);
        QVERIFY(!alone);
        QCOMPARE(mapper->GetReferenceCount(), mapperHolders);
        QelViewPropRemovals::Release(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestViewPropRemovals)
#include "tst_view_prop_removals.moc"
