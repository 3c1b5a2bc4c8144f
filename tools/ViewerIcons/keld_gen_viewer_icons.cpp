// Draws the pictures of the response viewer's form (maximise and minimise,
// axis range and resolution, processor state, live and stored trace marks)
// into a folder.
// The pictures are committed under Resources/Images; run this again after
// changing one:
//   keld-gen-viewer-icons Resources/Images
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

using ViewerIconDraw = std::function<void(QPainter &)>;

// Shared by the four toolbar drawings below; the processor curves and trace marks take their
// colour as an argument instead.
const QColor kViewerIconInk(0xde, 0xde, 0xde);

// Runs draw on a blank antialiased canvas of the given size and stores the result as a PNG. The
// folder must already exist, since saving does not create it. A failed save is reported on stderr
// and returned as false, so the caller can go on with the other pictures.
bool SaveViewerIcon(const QString &folder, const QString &name, const QSize &size, const ViewerIconDraw &draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this fill the background around the
    // strokes would be garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // The painter must let go of the image before it is saved.
    painter.end();
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QPen ViewerInk(const QColor &colour, qreal width = 1.6)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Four corner brackets pointing outwards.
void DrawMaximize(QPainter &p)
{
    p.setPen(ViewerInk(kViewerIconInk));
    // The values mirror about 9, the middle of the 18-pixel icon: 3.5 + 14.5 and 8.5 + 9.5 both
    // give 18. Move them in pairs to keep the brackets symmetric.
    const qreal a = 3.5, b = 8.5, c = 14.5, d = 9.5;
    p.drawPolyline(QPolygonF({{a, b}, {a, a}, {b, a}}));
    p.drawPolyline(QPolygonF({{d, a}, {c, a}, {c, b}}));
    p.drawPolyline(QPolygonF({{c, d}, {c, c}, {d, c}}));
    p.drawPolyline(QPolygonF({{b, c}, {a, c}, {a, d}}));
}

// Four corner brackets pointing inwards.
void DrawMinimize(QPainter &p)
{
    p.setPen(ViewerInk(kViewerIconInk));
    // Here the corners sit at the inner values b and d, and the arms run out to a and c.
    const qreal a = 3.5, b = 7.5, c = 14.5, d = 10.5;
    p.drawPolyline(QPolygonF({{a, b}, {b, b}, {b, a}}));
    p.drawPolyline(QPolygonF({{d, a}, {d, b}, {c, b}}));
    p.drawPolyline(QPolygonF({{c, d}, {d, d}, {d, c}}));
    p.drawPolyline(QPolygonF({{b, c}, {b, d}, {a, d}}));
}

// A magnifier with a plus.
void DrawZoom(QPainter &p)
{
    p.setPen(ViewerInk(kViewerIconInk));
    p.drawEllipse(QPointF(7.5, 7.5), 5.0, 5.0);
    // The rim crosses the diagonal at about 7.5 + 5 * 0.707 = 11.04, so a handle starting at 11.2
    // joins the ring's stroke.
    p.drawLine(QPointF(11.2, 11.2), QPointF(16.0, 16.0));
    p.drawLine(QPointF(5.0, 7.5), QPointF(10.0, 7.5));
    p.drawLine(QPointF(7.5, 5.0), QPointF(7.5, 10.0));
}

// Three ruler marks of growing spacing.
void DrawResolution(QPainter &p)
{
    p.setPen(ViewerInk(kViewerIconInk));
    p.drawLine(QPointF(3, 15), QPointF(15, 15));
    // The gaps between the marks are 3, 4 and 5.
    for (qreal x : {3.0, 6.0, 10.0, 15.0})
        p.drawLine(QPointF(x, 15), QPointF(x, 8));
    p.drawLine(QPointF(3, 4), QPointF(15, 4));
}

// A response curve: rising for the normal processor, falling when inverted.
void DrawProcessorCurve(QPainter &p, bool inverted, const QColor &colour)
{
    p.setPen(ViewerInk(colour, 1.8));
    QPainterPath path;
    // Image y grows downwards, so sign 1 starts low at y = 14 and ends high at y = 4; sign -1
    // swaps the two. Each control point shares the height of its nearer end, which makes the curve
    // leave and arrive level.
    const qreal sign = inverted ? -1.0 : 1.0;
    path.moveTo(2, 9 + 5 * sign);
    path.cubicTo(7, 9 + 5 * sign, 11, 9 - 5 * sign, 16, 9 - 5 * sign);
    p.drawPath(path);
}

// A filled disc in the row's colour, with a ring for the live trace.
void DrawTraceMark(QPainter &p, const QColor &colour, bool live)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(8, 8), live ? 4.0 : 5.0, live ? 4.0 : 5.0);
    if (live) {
        // Without clearing the brush, the larger ellipse would fill the gap between disc and ring.
        // The ring covers radii 5.8 to 7.2, clear of the disc's 4 and inside the 16-pixel mark.
        p.setBrush(Qt::NoBrush);
        p.setPen(ViewerInk(colour, 1.4));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Qt takes the options it recognises, such as -platform, out of argc and argv here, so the
    // check below counts only what is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: keld-gen-viewer-icons <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const QSize icon(18, 18);
    bool ok = true;
    // Unlike &&, &= still evaluates the call after an earlier failure, so every picture is
    // attempted and one failure is enough for exit status 1.
    ok &= SaveViewerIcon(folder, QStringLiteral("Maximize.png"), icon, DrawMaximize);
    ok &= SaveViewerIcon(folder, QStringLiteral("Minimize.png"), icon, DrawMinimize);
    ok &= SaveViewerIcon(folder, QStringLiteral("Zoom.png"), icon, DrawZoom);
    ok &= SaveViewerIcon(folder, QStringLiteral("resolution.png"), icon, DrawResolution);
    ok &= SaveViewerIcon(folder, QStringLiteral("processorNormal.png"), icon,
                         [](QPainter &p) { DrawProcessorCurve(p, false, QColor(202, 116, 0)); });
    ok &= SaveViewerIcon(folder, QStringLiteral("processorInverted.png"), icon,
                         [](QPainter &p) { DrawProcessorCurve(p, true, QColor(0, 130, 0)); });
    const QSize mark(16, 16);
    ok &= SaveViewerIcon(folder, QStringLiteral("liveTrace.png"), mark,
                         [](QPainter &p) { DrawTraceMark(p, QColor(0x5a, 0x85, 0xd6), true); });
    const QColor rowColours[4] = {QColor(255, 0, 0), QColor(153, 51, 0), QColor(0, 204, 255), QColor(255, 0, 255)};
    // Rows count from 1 in the file names, storeTrace1.png to storeTrace4.png, but from 0 in the
    // array; the loop limit must match the array's size.
    for (int row = 1; row <= 4; ++row) {
        const QColor colour = rowColours[row - 1];
        ok &= SaveViewerIcon(folder, QStringLiteral("storeTrace%1.png").arg(row), mark,
                             [colour](QPainter &p) { DrawTraceMark(p, colour, false); });
    }
    return ok ? 0 : 1;
}
