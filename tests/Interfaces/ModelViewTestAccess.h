// Test helper: the model view's viewport as a test sets it up before the
// view's own camera operations exist to do it, a GL surface format for the
// views, and a fixed-size window grab.
#pragma once

#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"

#include <QDir>
#include <QImage>
#include <QSurfaceFormat>
#include <QTest>

#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

class ModelViewTestAccess
{
public:
    static void SetViewport(QelModelSpaceView &view, QelViewport *viewport) { view.currentViewSettings = viewport; }
    static const float *MouseUpPosition(const QelModelSpaceView &view) { return view.mouseUpPosition; }
    static bool ZoomAll(const QelModelSpaceView &view) { return view.zoomAll; }
    static const double *DisplayExtent(const QelModelSpaceView &view) { return view.boundingBoxLimits; }
    static vtkPropCollection *PickList(const QelModelSpaceView &view) { return view.pickList; }
    static QelActor *CurrentActor(const QelModelSpaceView &view) { return view.currentActor; }
    static void SetCurrentActor(QelModelSpaceView &view, QelActor *actor) { view.currentActor = actor; }
    // The vertex marker as picking leaves it: in the renderer, owned by the view.
    static void SetVertexHighlight(QelModelSpaceView &view, QelActor *marker)
    {
        view.vertexHighlightActor = marker;
        view.vertexHighlighted = true;
        view.GetCurrentRenderer()->AddActor(marker);
    }
    static QelActor *VertexHighlight(const QelModelSpaceView &view) { return view.vertexHighlightActor; }
    static bool VertexHighlighted(const QelModelSpaceView &view) { return view.vertexHighlighted; }

    // Shows the view at a fixed size and returns what it draws.
    static QImage Grab(QelModelSpaceView &view, const QString &screenshotName = QString())
    {
        if (!view.isVisible()) {
            view.show();
            if (!QTest::qWaitForWindowExposed(&view))
                return QImage();
        }
        view.renderWindow()->Render();
        QImage image = view.grabFramebuffer();
        // Screenshots for a person to look at, only when asked for.
        const QString folder = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!folder.isEmpty() && !screenshotName.isEmpty())
            image.save(QDir(folder).filePath(screenshotName + QStringLiteral(".png")));
        return image;
    }

    // The transient markers of picking, snapping and the tape.
    static QelActor *TapeStartMarker(const QelModelSpaceView &view) { return view.distanceTapeStartMarker; }
    static QelActor *TapeEndMarker(const QelModelSpaceView &view) { return view.distanceTapeEndMarker; }
    static QelActor *TapeHoverMarker(const QelModelSpaceView &view) { return view.distanceTapeHoverMarker; }
    static vtkActor *TapeLine(const QelModelSpaceView &view) { return view.distanceTapeLineActor; }
    static vtkActor2D *TapeLabel(const QelModelSpaceView &view) { return view.distanceTapeLabelActor; }
    static bool TapeCleared(const QelModelSpaceView &view) { return view.distanceTapeCleared; }
    static vtkActor *SnapMarker(const QelModelSpaceView &view) { return view.snappedProp; }
    static vtkActor2D *SnapLabel(const QelModelSpaceView &view) { return view.snapLabelActor; }
    static bool LastPrimitiveAdded(const QelModelSpaceView &view) { return view.lastPrimitiveAdded; }
    // The holds of the keys and the wheel.
    static bool FreeDrawActive(const QelModelSpaceView &view) { return view.freeDrawActive; }
    static void SetFreeDrawActive(QelModelSpaceView &view, bool active) { view.freeDrawActive = active; }
    static bool TemporaryPanActive(const QelModelSpaceView &view) { return view.temporaryPanActive; }
    static int WheelDelta(const QelModelSpaceView &view) { return view.wheelDelta; }
    static bool AcceptKeyPress(const QelModelSpaceView &view) { return view.acceptKeyPress; }
    static Qt::CursorShape ViewCursorShape(const QelModelSpaceView &view) { return view.viewCursor.shape(); }
    static void SetLastPrimitiveAdded(QelModelSpaceView &view, bool added) { view.lastPrimitiveAdded = added; }
};

// VTK's native widget needs its surface format before the application starts.
#define KELD_VTK_WIDGET_TEST_BODY(TestObject)                                                                          \
    {                                                                                                                  \
        QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());                                     \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
#ifdef KELD_TEST_BATCH_H
// In a batch of test objects (tests/KeldTestBatch.h) the entry point is registered under the
// source's name, as the QTEST_* entry points are.
#define KELD_VTK_WIDGET_TEST_MAIN(TestObject)                                                                          \
    static int KELD_TEST_BATCH_ENTRY(int argc, char **argv) KELD_VTK_WIDGET_TEST_BODY(TestObject)                     \
    KELD_TEST_BATCH_REGISTER(KELD_TEST_BATCH_ENTRY)
#else
#define KELD_VTK_WIDGET_TEST_MAIN(TestObject) int main(int argc, char **argv) KELD_VTK_WIDGET_TEST_BODY(TestObject)
#endif
