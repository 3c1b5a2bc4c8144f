// The canvas manager's recording seam: each request reaches the recorder once,
// by name and with its arguments, also without any model view, and nothing is
// recorded once the recorder is gone.
#include "CanvasCallLog.h"
#include "MainWindow/QelCanvasManager.h"

#include <QTest>


class TestCanvasManagerCalls : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QelCanvasManager::DeleteCanvasManager(); }
    void requestsAreRecordedInOrder();
    void recordingEnds();
};

void TestCanvasManagerCalls::requestsAreRecordedInOrder()
{
    CanvasCallLog log;
    QelCanvasManager *canvas = QelCanvasManager::GetCanvasManager(nullptr);
    canvas->Render(true, false, true);
    canvas->Refresh();
    canvas->RefreshDisplay();
    canvas->ClearByPrimitiveIds({QStringLiteral("{a}"), QStringLiteral("{b}")});
    canvas->ActOnListeningSurface(nullptr, 1, 3);
    canvas->ClearHighlights(QStringLiteral("Layer 2"));
    // Internal re-renders are not requests of their own.
    QCOMPARE(log.take(), (QStringList{QStringLiteral("Render(true, false, true)"), QStringLiteral("Refresh()"),
                                      QStringLiteral("RefreshDisplay()"),
                                      QStringLiteral("ClearByPrimitiveIds({a}|{b})"),
                                      QStringLiteral("ActOnListeningSurface(0, 1, 3)"),
                                      QStringLiteral("ClearHighlights(Layer 2)")}));
}

void TestCanvasManagerCalls::recordingEnds()
{
    QStringList seen;
    {
        CanvasCallLog log;
        QelCanvasManager::GetCanvasManager(nullptr)->Refresh();
        seen = log.take();
    }
    QelCanvasManager::GetCanvasManager(nullptr)->Refresh();
    QCOMPARE(seen, QStringList{QStringLiteral("Refresh()")});
}

QTEST_GUILESS_MAIN(TestCanvasManagerCalls)
#include "tst_canvas_manager_calls.moc"
