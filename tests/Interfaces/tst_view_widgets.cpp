// The small widgets of the model views, used as a user would: the export
// frame that the mouse cannot move, the context menu that ignores the right
// button, and the slider that jumps to a click and returns to its default on
// a double click, with its integer truncations.
#include "InteractorEvents.h"
#include "Interfaces/QelBorderWidget.h"
#include "Interfaces/QelCustomMenu.h"
#include "Interfaces/QelCustomSlider.h"

#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>

#include <vtkBorderRepresentation.h>
#include <vtkCommand.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

namespace {

// Slider handles 20 pixels long, whatever the platform style says.
class HandleStyle : public QProxyStyle
{
public:
    // Fusion is named as the base style so that everything this class does not override is the
    // same on each platform.
    HandleStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // The slider rows count on this length: in a 200 pixel slider it gives the 10.5 and 179 of
        // their sums. Other metrics go to Fusion unchanged.
        if (metric == PM_SliderLength)
            return 20;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

class TestViewWidgets : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row;
    // the two slots without such a partner run once.
    void borderIgnoresMouse_data();
    void borderIgnoresMouse();
    void borderRepresentation();
    void borderKeptBySharedOwner();
    void menuRightButton_data();
    void menuRightButton();
    void sliderJump_data();
    void sliderJump();
    void sliderDoubleClick_data();
    void sliderDoubleClick();

private:
    // A member, because setStyle does not take ownership: the style has to outlive each slider
    // that uses it.
    HandleStyle handleStyle;
};

void TestViewWidgets::borderIgnoresMouse_data()
{
    QTest::addColumn<bool>("ours");
    // The control row: it proves that the drag sent below really moves a border widget, so that
    // the second row cannot pass merely because no event arrived.
    QTest::newRow("plain border widget moves") << false;
    QTest::newRow("export frame stays") << true;
}

void TestViewWidgets::borderIgnoresMouse()
{
    QFETCH(bool, ours);
    vtkNew<vtkRenderWindow> window;
    window->SetSize(400, 300);
    vtkNew<vtkRenderer> renderer;
    window->AddRenderer(renderer);
    vtkNew<vtkRenderWindowInteractor> interactor;
    interactor->SetRenderWindow(window);
    interactor->Initialize();
    vtkSmartPointer<vtkBorderWidget> widget;
    if (ours) {
        // New hands over one reference and Take adopts it without adding another; a plain
        // assignment would count it twice and leak the widget.
        widget = vtkSmartPointer<QelBorderWidget>::Take(QelBorderWidget::New());
    } else {
        widget = vtkSmartPointer<vtkBorderWidget>::New();
        widget->CreateDefaultRepresentation();
        auto *rep = vtkBorderRepresentation::SafeDownCast(widget->GetRepresentation());
        // The default system is normalized viewport, in which 100 would mean a hundred viewport
        // widths. In display coordinates the pixel positions set below mean the same for both
        // widgets.
        rep->GetPositionCoordinate()->SetCoordinateSystemToDisplay();
        rep->GetPosition2Coordinate()->SetCoordinateSystemToDisplay();
        rep->SetShowBorderToOn();
        // Unselectable: a drag inside moves it.
        widget->SelectableOff();
    }
    // The interactor has to be set before On, which registers the widget's event observers with
    // it.
    widget->SetInteractor(interactor);
    auto *rep = vtkBorderRepresentation::SafeDownCast(widget->GetRepresentation());
    QVERIFY(rep);
    rep->SetPosition(100, 100);
    // Position2 is relative to the first corner, so it is a size: the frame covers x 100 to 300
    // and y 100 to 200, and its middle is (200, 150).
    rep->SetPosition2(200, 100);
    widget->On();
    window->Render();
    auto send = [&](unsigned long event, int x, int y) { SendEvent(interactor, event, x, y); };
    // Grab the frame in its middle and drag it.
    send(vtkCommand::MouseMoveEvent, 200, 150);
    // The move sent before this press matters: the widget works out on a move whether the pointer
    // is over the frame, and ignores a press while it counts as outside.
    send(vtkCommand::LeftButtonPressEvent, 200, 150);
    send(vtkCommand::MouseMoveEvent, 240, 170);
    send(vtkCommand::MouseMoveEvent, 260, 190);
    send(vtkCommand::LeftButtonReleaseEvent, 260, 190);
    const double *position = rep->GetPosition();
    // A change in either coordinate counts as moved; the distance, 60 and 40 pixels of dragging,
    // is not checked.
    const bool moved = position[0] != 100 || position[1] != 100;
    QCOMPARE(moved, !ours);
    widget->Off();
}

void TestViewWidgets::borderRepresentation()
{
    vtkSmartPointer<QelBorderWidget> widget = vtkSmartPointer<QelBorderWidget>::Take(QelBorderWidget::New());
    vtkBorderRepresentation *rep = widget->GetBorderRep();
    QVERIFY(rep);
    // Both getters must lead to the same object; the cast only gives QCOMPARE two operands of one
    // type.
    QCOMPARE(widget->GetRepresentation(), static_cast<vtkWidgetRepresentation *>(rep));
    QCOMPARE(rep->GetShowBorder(), int(vtkBorderRepresentation::BORDER_ON));
    QCOMPARE(rep->GetProportionalResize(), 1);
    QCOMPARE(rep->GetPositionCoordinate()->GetCoordinateSystem(), VTK_DISPLAY);
    QCOMPARE(rep->GetPosition2Coordinate()->GetCoordinateSystem(), VTK_DISPLAY);
    // The widget holds the only reference besides ours and drops it when it goes.
    QelBorderWidget *deleted = QelBorderWidget::New();
    // The smart pointer adds the second reference, which keeps the representation alive so that
    // its count can still be read after the widget is gone: 2 before, 1 after.
    vtkSmartPointer<vtkBorderRepresentation> kept = deleted->GetBorderRep();
    const int before = kept->GetReferenceCount();
    QCOMPARE(before, 2);
    deleted->Delete();
    QCOMPARE(kept->GetReferenceCount(), before - 1);
}

void TestViewWidgets::borderKeptBySharedOwner()
{
    // One owner letting go leaves the frame whole for the other.
    vtkSmartPointer<QelBorderWidget> widget = vtkSmartPointer<QelBorderWidget>::Take(QelBorderWidget::New());
    vtkBorderRepresentation *rep = widget->GetBorderRep();
    // The count goes from 1 to 2 here and back to 1 with Delete, so the destructor does not run
    // and the smart pointer still owns the widget.
    widget->Register(nullptr);
    widget->Delete();
    QCOMPARE(widget->GetReferenceCount(), 1);
    QCOMPARE(widget->GetBorderRep(), rep);
    QCOMPARE(widget->GetRepresentation(), static_cast<vtkWidgetRepresentation *>(rep));
    // The raw pointer rep adds no reference, so the one counted here is the widget's own.
    QCOMPARE(rep->GetReferenceCount(), 1);
    rep->SetPosition(10, 20);
    QCOMPARE(rep->GetPosition()[0], 10.0);
}

void TestViewWidgets::menuRightButton_data()
{
    QTest::addColumn<bool>("ours");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("triggered");
    QTest::newRow("ours, left") << true << int(Qt::LeftButton) << true;
    QTest::newRow("ours, right") << true << int(Qt::RightButton) << false;
    // The control row: a plain QMenu does trigger on the right button, so the row above shows a
    // real difference.
    QTest::newRow("plain menu, right") << false << int(Qt::RightButton) << true;
}

void TestViewWidgets::menuRightButton()
{
    QFETCH(bool, ours);
    QFETCH(int, button);
    QFETCH(bool, triggered);
    // The menu owns its actions and is deleted on leaving the scope, also when a failed check
    // returns early.
    QScopedPointer<QMenu> menu(ours ? new QelCustomMenu : new QMenu);
    QAction *first = menu->addAction(QStringLiteral("      Select Object"));
    menu->addAction(QStringLiteral("      Select Vertex"));
    QSignalSpy spy(first, &QAction::triggered);
    menu->popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(menu.data()));
    const QPoint at = menu->actionGeometry(first).center();
    // Hovering first makes the entry the active one, as it would be for a user.
    QTest::mouseMove(menu.data(), at);
    QTest::mousePress(menu.data(), static_cast<Qt::MouseButton>(button), Qt::NoModifier, at);
    QTest::mouseRelease(menu.data(), static_cast<Qt::MouseButton>(button), Qt::NoModifier, at);
    QCOMPARE(spy.count(), triggered ? 1 : 0);
    // A triggered entry closes the menu, an ignored button leaves it open; hence the hide at the
    // end.
    QCOMPARE(menu->isVisible(), !triggered);
    menu->hide();
}

void TestViewWidgets::sliderJump_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("expected");
    const int h = Qt::Horizontal;
    const int v = Qt::Vertical;
    const int left = Qt::LeftButton;
    // 200 x 30 pixels, 0 to 100, handle 20 pixels long.
    QTest::newRow("x 110") << h << false << left << 0 << 110 << 55;        // (110 - 10.5) / 179 x 100 = 55.6
    // Not held, this would give 184.5 / 179 x 100 = 103; the held end comes out as 99, not 100.
    QTest::newRow("x 195: far end held") << h << false << left << 0 << 195 << 99;
    // Starting at 50 puts the handle in the middle, away from the click, and makes the drop to 0
    // visible.
    QTest::newRow("x 3: near end held") << h << false << left << 50 << 3 << 0;
    QTest::newRow("x 60") << h << false << left << 0 << 60 << 27;          // 49.5 / 179 x 100 = 27.65
    QTest::newRow("on the handle") << h << false << left << 0 << 12 << 0;
    QTest::newRow("right button") << h << false << int(Qt::RightButton) << 0 << 110 << 0;
    // Truncated first, then mirrored: 100 - 55 = 45, whereas mirroring 55.6 first would give 44.
    // The start of 100 puts the handle at the left end, away from the click.
    QTest::newRow("x 110 inverted") << h << true << left << 100 << 110 << 45;
    // 30 x 200 pixels: (100 x (200 - y)) / 200 in integers.
    QTest::newRow("y 50") << v << false << left << 0 << 50 << 75;
    QTest::newRow("y 133") << v << false << left << 0 << 133 << 33;        // 6700 / 200 = 33.5
    // 100 x 150 / 200 = 75, mirrored to 25.
    QTest::newRow("y 50 inverted") << v << true << left << 100 << 50 << 25;
}

void TestViewWidgets::sliderJump()
{
    QFETCH(int, orientation);
    QFETCH(bool, inverted);
    QFETCH(int, button);
    QFETCH(int, start);
    QFETCH(int, click);
    QFETCH(int, expected);
    QelCustomSlider slider;
    // Style, range and fixed size have to match the figures behind the rows, or the expected
    // values no longer hold.
    slider.setStyle(&handleStyle);
    slider.setOrientation(static_cast<Qt::Orientation>(orientation));
    slider.setRange(0, 100);
    slider.setInvertedAppearance(inverted);
    if (orientation == Qt::Horizontal)
        slider.setFixedSize(200, 30);
    else
        slider.setFixedSize(30, 200);
    slider.setValue(start);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    const QPoint at = orientation == Qt::Horizontal ? QPoint(click, 15) : QPoint(15, click);
    QTest::mousePress(&slider, static_cast<Qt::MouseButton>(button), Qt::NoModifier, at);
    QTest::mouseRelease(&slider, static_cast<Qt::MouseButton>(button), Qt::NoModifier, at);
    QCOMPARE(slider.value(), expected);
}

void TestViewWidgets::sliderDoubleClick_data()
{
    QTest::addColumn<double>("defaultValue");
    QTest::addColumn<int>("expected");
    QTest::newRow("7.9") << 7.9 << 7;
    // Truncation gives -7, where rounding down would give -8.
    QTest::newRow("-7.9 toward zero") << -7.9 << -7;
    QTest::newRow("unset") << 0.0 << 0;
}

void TestViewWidgets::sliderDoubleClick()
{
    QFETCH(double, defaultValue);
    QFETCH(int, expected);
    QelCustomSlider slider;
    QCOMPARE(slider.getCustomSliderDefaultValue(), 0.0);
    slider.setOrientation(Qt::Horizontal);
    // The range reaches below zero so that -7 is not clamped.
    slider.setRange(-50, 50);
    slider.setFixedSize(200, 30);
    // The unset row skips the setter, so it tests the initial default checked above.
    if (defaultValue != 0.0)
        slider.setCustomSliderDefaultValue(defaultValue);
    slider.setValue(30);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    // The click lies near the low end of the range and the slider stands at 30, both far from each
    // expected value, so neither a jump nor an ignored click can pass as a reset.
    QTest::mouseDClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(20, 15));
    QCOMPARE(slider.value(), expected);
}

QTEST_MAIN(TestViewWidgets)
#include "tst_view_widgets.moc"
