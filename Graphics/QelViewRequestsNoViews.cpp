// What the model's requests to the views come to in a program that links no
// views (the model alone, as keld_model): nothing to draw, refresh or clear,
// no view, interactor or current project to give, no tool switched. The
// program's views replace it from the moment their library is loaded.
#include "Graphics/QelViewRequests.h"

namespace {

class QelNoViews final : public QelViewRequests
{
public:
    void Render(const bool &, const bool &, const bool &) override {}
    void Refresh() override {}
    void RefreshDisplay() override {}
    void ActOnListeningSurface(QelActor *, int, int) override {}
    void ClearByPrimitiveIds(const std::vector<QString> &) override {}
    void ClearViews(const bool &, const bool &) override {}
    void RemoveActor(vtkActor *) override {}
    void ClearHighlights(QString) override {}
    void ClearPressureMap(const bool &) override {}
    void ClearPressureMapForObject(QList<QString>) override {}
    void InsertNewView(QelViewport *) override {}
    QelProject *GetCurrentProject() const override { return nullptr; }
    void ShowObjectInViews(QelObject *, bool, bool) override {}
    vtkRenderWindowInteractor *GetCanvasInteractor(const QEL_CANVAS_POSITION &) const override { return nullptr; }
    bool SwitchCanvasTool(const QEL_CANVAS_POSITION &, QelTools, QelTools) override { return false; }
    void AppendViewId(const QString &) override {}
    bool IsGridViewShown() const override { return false; }
    void AddViewpoint(QelCameraObject *) override {}
    void RemoveViewpointObject(QelCameraObject *) override {}
    void SetViewportToCanvas(const QString &, const QEL_CANVAS_POSITION &) override {}
    void DeleteViewport(QString) override {}
    QelViewport *CaptureViewport(QString, bool, QEL_CANVAS_POSITION) override { return nullptr; }
    void UpdateViewWithSettingAtCanvas(QelViewport *, bool, QEL_CANVAS_POSITION) override {}
};

} // namespace

QelViewRequests *QelViewRequests::NoViews()
{
    static QelNoViews none;
    return &none;
}
