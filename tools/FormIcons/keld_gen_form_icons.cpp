// Draws the small line pictures that the forms name (tool, primitive and
// inventory buttons, the model views' tool cursors, the slider grips, the collapse triangle, the centre-lines
// switch, the check boxes of list rows, the radio buttons of the settings forms, the dimensioned shapes of the properties tab and the processor management windows' state icons and arrows) into a folder. The pictures are committed under
// Resources/Images; run this again after changing one:
//   keld-gen-form-icons Resources/Images
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPair>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

using Draw = std::function<void(QPainter &)>;

// Static storage matters here: the picture lambdas in the tables name colours of this kind without
// capturing anything, and only a lambda without captures converts to the plain function pointers
// the tables hold.
const QColor normalInk(0xde, 0xde, 0xde);
const QColor disabledInk(0x80, 0x80, 0x80);

// The round caps and joins let strokes that are drawn one by one meet at a shared point without a
// notch. The width is in painter units, so it shrinks with the picture when the cursors are
// scaled: 1.6 becomes about 1.23 pixels at 20/26.
QPen Ink(const QColor &colour, qreal width = 1.6)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws into a fresh image through a fresh painter, so a pen, brush or scale set by one picture
// can't leak into the next. The name may hold a subfolder, but that folder has to exist already,
// because nothing is created here. A failed write is reported on stderr and returned as false;
// callers carry on with the next picture.
bool Save(const QString &folder, const QString &name, const QSize &size, const Draw &draw)
{
    // A new QImage holds uninitialised pixels, so the transparent fill has to come before any
    // drawing; otherwise noise would show wherever the picture leaves its background open.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // The painter is ended before the save so that it no longer holds the image when the file is
    // written.
    painter.end();
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Draws the shaft, then two head strokes of length 4 that lie 30 degrees to either side of it. For
// (13, 13) to (13, 3) the strokes run from the tip to about (11, 6.5) and (15, 6.5). The two
// points must differ, as a line of no length gives the head no direction.
void Arrow(QPainter &p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    // The line is reversed so that its first point is the tip: setLength and setAngle keep the
    // first point and move the second, which makes both head strokes start at the tip.
    const QLineF line(to, from);
    for (qreal turn : {-30.0, 30.0}) {
        QLineF head(line);
        head.setLength(4);
        head.setAngle(line.angle() + turn);
        p.drawLine(head);
    }
}

// Shared by both zoom tools. It sets only the pen and relies on the new painter's empty brush to
// keep the glass see-through.
void Lens(QPainter &p, const QColor &c, bool plus)
{
    p.setPen(Ink(c)); p.drawEllipse(QPointF(11, 11), 7, 7);
    // The handle starts at (16, 16), about 7.07 from the centre (11, 11), so it touches the ring
    // of radius 7 instead of cutting into the glass.
    p.setPen(Ink(c, 2.6)); p.drawLine(QPointF(16, 16), QPointF(23, 23));
    p.setPen(Ink(c)); p.drawLine(QPointF(8, 11), QPointF(14, 11));
    if (plus) p.drawLine(QPointF(11, 8), QPointF(11, 14));
}

// One picture per tool and primitive on 26 x 26, drawn once in the normal ink
// and once in the disabled ink. No normal file where a committed picture
// already serves (the pan cursor serves the pan tool button).
struct ToolPicture {
    // May be null, in which case main writes only the disabled picture.
    const char *normalFile;
    // Must be set in every row and be unique, since it is also the key by which the cursor table
    // finds a tool's drawing.
    const char *disabledFile;
    // Takes the ink as a parameter because the same drawing is reused for the normal, disabled and
    // high-contrast colours. It must stay within 26 x 26 units, as the cursors are scaled from
    // that size.
    void (*draw)(QPainter &, const QColor &);
};

const ToolPicture toolPictures[] = {
    {"select.png", "select-disabled.png", [](QPainter &p, const QColor &c) {
        QPainterPath path;
        path.moveTo(8, 4); path.lineTo(8, 20); path.lineTo(12, 16); path.lineTo(15, 22);
        path.lineTo(17, 21); path.lineTo(14, 15); path.lineTo(19, 15); path.closeSubpath();
        // Outline and fill share the ink, so the pointer reads as one solid shape; the thin pen
        // keeps its corners from growing blunt.
        p.setPen(Ink(c, 1.2)); p.setBrush(c); p.drawPath(path);
    }},
    {nullptr, "Pan-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c));
        Arrow(p, {13, 13}, {13, 3}); Arrow(p, {13, 13}, {13, 23});
        Arrow(p, {13, 13}, {3, 13}); Arrow(p, {13, 13}, {23, 13});
    }},
    {"orbit.png", "Orbit-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c)); p.drawEllipse(QPointF(13, 13), 10, 5);
        p.setBrush(c); p.drawEllipse(QPointF(13, 13), 3, 3);
        p.setBrush(Qt::NoBrush); Arrow(p, {16, 8.2}, {20, 9.5});
    }},
    {"tape_measure.png", "tape_measure-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c)); p.drawRoundedRect(QRectF(3, 8, 13, 13), 2, 2);
        p.drawEllipse(QPointF(9.5, 14.5), 3, 3); p.drawLine(QPointF(16, 19), QPointF(24, 19));
        // The loop gives three graduation marks, at x = 18, 21 and 24, standing on the tape's line
        // at y = 19.
        for (int x = 18; x <= 24; x += 3) p.drawLine(QPointF(x, 19), QPointF(x, 16.5));
    }},
    {"scale.png", "scale-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c)); p.drawRect(QRectF(3, 11, 12, 12));
        p.setPen(Ink(c, 1.2)); p.drawRect(QRectF(3, 3, 20, 20)); p.setPen(Ink(c)); Arrow(p, {11, 15}, {21, 5});
    }},
    {"rotate.png", "rotate-disabled.png", [](QPainter &p, const QColor &c) {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc starts at 60 degrees and spans 280, which leaves an 80 degree gap on the right for
        // the arrow.
        p.setPen(Ink(c)); p.drawArc(QRectF(4, 4, 18, 18), 60 * 16, 280 * 16);
        // The shaft starts where the arc does: 60 degrees on a circle of radius 9 around (13, 13)
        // is about (17.5, 5.2). If the arc changes, this point has to move with it.
        Arrow(p, {17.5, 5.2}, {19.5, 7.5});
    }},
    {"align_middle.png", "Align Middle-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c)); p.drawLine(QPointF(13, 2), QPointF(13, 24));
        p.setBrush(c); p.drawRect(QRectF(6, 6, 14, 5)); p.drawRect(QRectF(8, 15, 10, 5));
    }},
    {"mirror.png", "mirror-disabled.png", [](QPainter &p, const QColor &c) {
        // The dashes belong to the mirror axis only, so the solid pen is set again before the two
        // triangles are drawn.
        QPen dashed = Ink(c, 1.2); dashed.setStyle(Qt::DashLine); p.setPen(dashed);
        p.drawLine(QPointF(13, 2), QPointF(13, 24));
        p.setPen(Ink(c)); p.setBrush(c);
        // The left triangle is filled and its reflection about x = 13 is left hollow, which is why
        // the brush is cleared between the two.
        p.drawPolygon(QPolygonF({QPointF(10, 6), QPointF(10, 20), QPointF(3, 20)}));
        p.setBrush(Qt::NoBrush); p.drawPolygon(QPolygonF({QPointF(16, 6), QPointF(16, 20), QPointF(23, 20)}));
    }},
    {"zoom-in.png", "zoom-in-disabled.png", [](QPainter &p, const QColor &c) { Lens(p, c, true); }},
    {"zoom-out.png", "zoom-out-disabled.png", [](QPainter &p, const QColor &c) { Lens(p, c, false); }},
    {"zoomToExtent.png", "zoomToExtent-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c));
        for (QPointF corner : {QPointF(3, 3), QPointF(23, 3), QPointF(3, 23), QPointF(23, 23)}) {
            // The signs turn both strokes towards the middle: corner (3, 3) gets strokes to (8, 3)
            // and (3, 8), and corner (23, 23) gets strokes to (18, 23) and (23, 18).
            const qreal dx = corner.x() < 13 ? 5 : -5, dy = corner.y() < 13 ? 5 : -5;
            p.drawLine(corner, corner + QPointF(dx, 0)); p.drawLine(corner, corner + QPointF(0, dy));
        }
        p.drawRect(QRectF(9, 9, 8, 8));
    }},
    {"array_tool.png", "array_tool-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c)); p.setBrush(c);
        // A step of 7 with squares of 4 puts them at 4, 11 and 18 both ways, so the grid ends at
        // 22 and has the same margin of 4 on each side.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                p.drawRect(QRectF(4 + column * 7, 4 + row * 7, 4, 4));
    }},
    {"rectangle3D.png", "rectangle3D-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c)); p.drawRect(QRectF(3, 9, 14, 14));
        // The open line draws the top and right outlines of the box from the front face's lower
        // edge round the back; the single line after it adds the remaining edge from the front's
        // upper right corner.
        p.drawPolyline(QPolygonF({QPointF(3, 9), QPointF(9, 3), QPointF(23, 3), QPointF(23, 17), QPointF(17, 23)}));
        p.drawLine(QPointF(17, 9), QPointF(23, 3));
    }},
    {"cylinder.png", "cylinder-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c)); p.drawEllipse(QRectF(5, 3, 16, 6));
        p.drawLine(QPointF(5, 6), QPointF(5, 20)); p.drawLine(QPointF(21, 6), QPointF(21, 20));
        // Starting at 180 degrees and spanning 180 draws only the lower half of the ellipse, so
        // the hidden back rim stays out. Its ends lie at y = 20, where the side lines stop.
        p.drawArc(QRectF(5, 17, 16, 6), 180 * 16, 180 * 16);
    }},
    {"trapezoid.png", "trapezoid-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c));
        p.drawPolygon(QPolygonF({QPointF(8, 6), QPointF(18, 6), QPointF(23, 21), QPointF(3, 21)}));
        p.drawLine(QPointF(8, 6), QPointF(11, 3)); p.drawLine(QPointF(18, 6), QPointF(21, 3));
        p.drawLine(QPointF(11, 3), QPointF(21, 3));
    }},
    {"halfOctagon.png", "halfOctagon-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c));
        p.drawPolygon(QPolygonF({QPointF(3, 20), QPointF(3, 13), QPointF(8, 7), QPointF(18, 7), QPointF(23, 13),
                                 QPointF(23, 20)}));
    }},
    {"rectangle.png", "rectangle-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c)); p.drawRect(QRectF(3, 6, 20, 14));
    }},
    {"ellipse.png", "ellipse-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c)); p.drawEllipse(QRectF(3, 6, 20, 14));
    }},
    {"penTool.png", "pen-disabled.png", [](QPainter &p, const QColor &c) {
        p.setPen(Ink(c));
        p.drawPolygon(QPolygonF({QPointF(5, 21), QPointF(7, 15), QPointF(18, 4), QPointF(22, 8), QPointF(11, 19)}));
        p.drawLine(QPointF(15, 7), QPointF(19, 11));
    }},
};

// The model views' tool cursors on 20 x 20, drawn from the tool's picture
// (found by its disabled file): in the normal ink for the dark background
// where no button picture serves already, and in a dark ink for the white
// background of the high-contrast scheme.
const QColor highContrastInk(0x1a, 0x1a, 0x1a);

// Names a drawing in toolPictures instead of holding one, so a change to a tool's picture reaches
// its cursors too.
struct CursorPicture {
    // Must equal a disabledFile in toolPictures exactly, case included. When no row matches, main
    // stops with exit code 1 and the pictures after that point are not written.
    const char *toolPicture;
    // May be null, and then only the high-contrast cursor is written. The high-contrast name has
    // no such check and must be set.
    const char *normalFile;
    const char *highContrastFile;
};

const CursorPicture cursorPictures[] = {
    {"Pan-disabled.png", nullptr, "Pan-HC.png"},
    {"Orbit-disabled.png", nullptr, "Orbit-HC.png"},
    {"scale-disabled.png", nullptr, "scale-HC.png"},
    {"rotate-disabled.png", nullptr, "rotate-HC.png"},
    {"zoom-in-disabled.png", nullptr, "zoom-in-HC.png"},
    {"zoom-out-disabled.png", nullptr, "zoom-out-HC.png"},
    {"pen-disabled.png", "pen.png", "Pen-HC.png"},
};

// The dimensioned shapes of the properties tab on 75 x 75: the outline in the
// normal ink, the dimension letters the tab's captions use in blue.
const QColor dimensionInk(0x5a, 0x85, 0xd6);

// Centres the text in a 20 x 14 box: a centre of (36, 63) gives the box from (26, 56) to (46, 70).
// The font and the blue pen stay set on the painter afterwards, so a shape draws its outline
// first, or sets its pen again before drawing more lines.
void Letter(QPainter &p, QPointF centre, const QString &text)
{
    QFont font = p.font();
    // A size in pixels, not points, keeps the letters the same height whatever resolution the
    // paint device reports.
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(dimensionInk);
    p.drawText(QRectF(centre.x() - 10, centre.y() - 7, 20, 14), Qt::AlignCenter, text);
}

// The file carries its subfolder, so main has to create that folder before saving. A new subfolder
// in the table also needs an entry in main's list of folders. The drawing takes no ink, because
// shapes come in one colouring only.
struct ShapePicture {
    const char *file;
    void (*draw)(QPainter &);
};

const ShapePicture shapePictures[] = {
    {"3D Properties/box.png", [](QPainter &p) {
        p.setPen(Ink(normalInk)); p.drawRect(QRectF(12, 28, 34, 34));
        p.drawPolyline(QPolygonF({QPointF(12, 28), QPointF(28, 12), QPointF(62, 12), QPointF(62, 46), QPointF(46, 62)}));
        p.drawLine(QPointF(46, 28), QPointF(62, 12));
        Letter(p, QPointF(29, 69), QStringLiteral("W")); Letter(p, QPointF(5, 45), QStringLiteral("H"));
        Letter(p, QPointF(60, 58), QStringLiteral("D"));
    }},
    {"3D Properties/cylinder.png", [](QPainter &p) {
        p.setPen(Ink(normalInk)); p.drawEllipse(QRectF(14, 10, 42, 14));
        p.drawArc(QRectF(14, 50, 42, 14), 180 * 16, 180 * 16);
        // The sides run between the middles of the two ellipses, where these are widest: y = 17
        // for the top one (10 to 24) and y = 57 for the bottom one (50 to 64).
        p.drawLine(QPointF(14, 17), QPointF(14, 57)); p.drawLine(QPointF(56, 17), QPointF(56, 57));
        // Marks the radius, from the top ellipse's centre (35, 17) to its right rim at x = 56.
        p.setPen(QPen(dimensionInk, 1.2)); p.drawLine(QPointF(35, 17), QPointF(56, 17));
        Letter(p, QPointF(45, 31), QStringLiteral("R")); Letter(p, QPointF(65, 37), QStringLiteral("H"));
    }},
    {"3D Properties/half_octagon.png", [](QPainter &p) {
        p.setPen(Ink(normalInk));
        p.drawPolygon(QPolygonF({QPointF(10, 56), QPointF(10, 36), QPointF(24, 18), QPointF(50, 18),
                                 QPointF(64, 36), QPointF(64, 56)}));
        Letter(p, QPointF(37, 66), QStringLiteral("W")); Letter(p, QPointF(37, 38), QStringLiteral("H"));
    }},
    {"3D Properties/trapezoid.png", [](QPainter &p) {
        p.setPen(Ink(normalInk));
        p.drawPolygon(QPolygonF({QPointF(8, 54), QPointF(22, 24), QPointF(52, 24), QPointF(66, 54)}));
        Letter(p, QPointF(37, 64), QStringLiteral("W1")); Letter(p, QPointF(37, 14), QStringLiteral("W2"));
        Letter(p, QPointF(37, 40), QStringLiteral("D")); Letter(p, QPointF(67, 36), QStringLiteral("H"));
    }},
    {"2D properties/rectangle.png", [](QPainter &p) {
        p.setPen(Ink(normalInk)); p.drawRect(QRectF(12, 16, 48, 36));
        Letter(p, QPointF(36, 63), QStringLiteral("W")); Letter(p, QPointF(67, 34), QStringLiteral("D"));
    }},
    {"2D properties/elipse.png", [](QPainter &p) {
        p.setPen(Ink(normalInk)); p.drawEllipse(QRectF(8, 18, 56, 36));
        p.setPen(QPen(dimensionInk, 1.0, Qt::DashLine));
        // The two dashed axes cross at the ellipse's centre (36, 36) and end on its outline, so
        // they move together with the ellipse's rectangle.
        p.drawLine(QPointF(8, 36), QPointF(64, 36)); p.drawLine(QPointF(36, 18), QPointF(36, 54));
        Letter(p, QPointF(22, 64), QStringLiteral("D1")); Letter(p, QPointF(46, 28), QStringLiteral("D2"));
    }},
};

} // namespace

// Returns 0 when every picture was written, 1 when a folder, a lookup or a write failed, and 2 for
// a wrong argument count. Existing files of the same names are overwritten.
int main(int argc, char **argv)
{
    // Has to be set before the application object is built, as that is when Qt picks its platform
    // plugin. With the offscreen plugin the tool needs no display, and a value set in the
    // environment is overridden.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pictures with text need this object even though no window opens, because Qt's fonts rely on
    // a running QGuiApplication.
    QGuiApplication app(argc, argv);
    // Checked after the application is built because Qt takes the options it recognises out of
    // argc and argv, leaving the tool's own argument to be counted.
    if (argc != 2) {
        std::fprintf(stderr, "usage: keld-gen-form-icons <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too and also succeeds when the folder is already there, so
    // repeated runs work.
    if (!QDir().mkpath(folder))
        return 1;
    // Gathered with &=, which, unlike &&, always evaluates its right side: one failed write leaves
    // the others to be made and still yields exit code 1.
    bool ok = true;
    const QSize icon(26, 26);
    for (const ToolPicture &picture : toolPictures) {
        const auto draw = picture.draw;
        // The null test comes first because the name is turned into a string right after it.
        if (picture.normalFile)
            ok &= Save(folder, QString::fromLatin1(picture.normalFile), icon, [draw](QPainter &p) { draw(p, normalInk); });
        ok &= Save(folder, QString::fromLatin1(picture.disabledFile), icon,
                   [draw](QPainter &p) { draw(p, disabledInk); });
    }
    const QSize cursor(20, 20);
    for (const CursorPicture &picture : cursorPictures) {
        // Compares the text of the names, not the pointers. The search runs on after a hit, so if
        // two tools shared a disabled name the later row would win.
        const ToolPicture *tool = nullptr;
        for (const ToolPicture &candidate : toolPictures)
            if (QLatin1String(candidate.disabledFile) == QLatin1String(picture.toolPicture))
                tool = &candidate;
        if (!tool) {
            std::fprintf(stderr, "no tool picture %s\n", picture.toolPicture);
            return 1;
        }
        const auto draw = tool->draw;
        // Takes an ink and returns the callback that Save runs. Everything is captured by value,
        // so the inner callback still holds its own copies once this outer call has returned.
        const auto scaled = [draw, icon, cursor](const QColor &ink) {
            return [draw, ink, icon, cursor](QPainter &p) {
                // Scales before drawing so that the 26-unit picture fills the 20-pixel cursor: the
                // centre 13 lands on 10. The qreal conversion is needed because 20 / 26 in whole
                // numbers would be 0.
                p.scale(qreal(cursor.width()) / icon.width(), qreal(cursor.height()) / icon.height());
                draw(p, ink);
            };
        };
        if (picture.normalFile)
            ok &= Save(folder, QString::fromLatin1(picture.normalFile), cursor, scaled(normalInk));
        ok &= Save(folder, QString::fromLatin1(picture.highContrastFile), cursor, scaled(highContrastInk));
    }

    // Inventory buttons: a cube, a processor rack, a cabinet and a microphone.
    ok &= Save(folder, QStringLiteral("geometry.png"), icon, [](QPainter &p) {
        p.setPen(Ink(normalInk)); p.drawRect(QRectF(4, 10, 12, 12));
        p.drawPolyline(QPolygonF({QPointF(4, 10), QPointF(10, 4), QPointF(22, 4), QPointF(22, 16), QPointF(16, 22)}));
        p.drawLine(QPointF(16, 10), QPointF(22, 4));
    });
    ok &= Save(folder, QStringLiteral("signal_processors.png"), icon, [](QPainter &p) {
        p.setPen(Ink(normalInk)); p.drawRoundedRect(QRectF(3, 7, 20, 12), 2, 2);
        p.setBrush(normalInk);
        for (int x = 7; x <= 15; x += 4) p.drawEllipse(QPointF(x, 13), 1.2, 1.2);
        p.drawRect(QRectF(18, 11, 2, 4));
    });
    ok &= Save(folder, QStringLiteral("loudspeakers.png"), icon, [](QPainter &p) {
        p.setPen(Ink(normalInk)); p.drawRoundedRect(QRectF(6, 3, 14, 20), 2, 2);
        p.drawEllipse(QPointF(13, 8), 2, 2); p.drawEllipse(QPointF(13, 16), 4.5, 4.5);
    });
    ok &= Save(folder, QStringLiteral("microphones.png"), icon, [](QPainter &p) {
        p.setPen(Ink(normalInk)); p.drawRoundedRect(QRectF(10, 3, 6, 12), 3, 3);
        // The lower half of an ellipse forms the cradle; its lowest point is (13, 18), where the
        // stand's line begins.
        p.drawArc(QRectF(7, 8, 12, 10), 180 * 16, 180 * 16);
        p.drawLine(QPointF(13, 18), QPointF(13, 23)); p.drawLine(QPointF(9, 23), QPointF(17, 23));
    });
    // The grip of the column sliders and the collapse triangle of the groups.
    ok &= Save(folder, QStringLiteral("slider_asset.png"), icon, [](QPainter &p) {
        p.setPen(Qt::NoPen); p.setBrush(normalInk);
        // Gives four dots, at y = 7, 11, 15 and 19, evenly spread around the centre 13.
        for (int y = 7; y <= 19; y += 4) p.drawEllipse(QPointF(13, y), 1.3, 1.3);
    });
    ok &= Save(folder, QStringLiteral("Expanded_Triangle.png"), QSize(9, 9), [](QPainter &p) {
        p.setPen(Qt::NoPen); p.setBrush(normalInk);
        p.drawPolygon(QPolygonF({QPointF(0.5, 2), QPointF(8.5, 2), QPointF(4.5, 7.5)}));
    });
    // The same triangle pointing at the header text: the group is collapsed.
    ok &= Save(folder, QStringLiteral("Collapsed_Triangle.png"), QSize(9, 9), [](QPainter &p) {
        p.setPen(Qt::NoPen); p.setBrush(normalInk);
        p.drawPolygon(QPolygonF({QPointF(2, 0.5), QPointF(2, 8.5), QPointF(7.5, 4.5)}));
    });
    // The check boxes of list rows: an empty grey box, and a blue one with a tick.
    for (bool ticked : {false, true}) {
        ok &= Save(folder, ticked ? QStringLiteral("Checkbox-selected.png") : QStringLiteral("check_box_without_tick.png"),
                   QSize(12, 12), [ticked](QPainter &p) {
                       p.setPen(QPen(ticked ? QColor(0x5a, 0x85, 0xd6) : QColor(0x9a, 0x9a, 0x9a), 1));
                       p.setBrush(ticked ? QColor(0x5a, 0x85, 0xd6) : QColor(0x40, 0x40, 0x40));
                       // With a pen of width 1, the half-pixel offsets put the straight edges on
                       // whole pixels, from 0 to 11, so they stay crisp under antialiasing. At
                       // whole coordinates each edge would blur over two pixels.
                       p.drawRoundedRect(QRectF(0.5, 0.5, 11, 11), 2, 2);
                       if (ticked) {
                           p.setPen(Ink(QColor(0xff, 0xff, 0xff), 1.6));
                           p.drawPolyline(QPolygonF({QPointF(2.8, 6.2), QPointF(5.0, 8.6), QPointF(9.2, 3.4)}));
                       }
                   });
    }
    // The radio buttons of the settings forms: an empty grey ring, and a blue one with a dot.
    for (bool active : {false, true}) {
        ok &= Save(folder, active ? QStringLiteral("radial-button-active.png") : QStringLiteral("radial-button-inactive.png"),
                   QSize(13, 13), [active](QPainter &p) {
                       p.setPen(QPen(active ? QColor(0x5a, 0x85, 0xd6) : QColor(0x9a, 0x9a, 0x9a), 1.2));
                       p.setBrush(QColor(0x22, 0x22, 0x22));
                       // The radius 5.6 plus half the pen, 0.6, reaches 6.2, just inside the 6.5
                       // available from the centre, so the ring isn't clipped at the image's edge.
                       p.drawEllipse(QPointF(6.5, 6.5), 5.6, 5.6);
                       if (active) {
                           p.setPen(Qt::NoPen);
                           p.setBrush(QColor(0x5a, 0x85, 0xd6));
                           p.drawEllipse(QPointF(6.5, 6.5), 3, 3);
                       }
                   });
    }
    // The centre-lines switch: a pill with its knob left (off, grey) or right (on, blue).
    for (bool on : {false, true}) {
        ok &= Save(folder, on ? QStringLiteral("Toggle_button_ON.png") : QStringLiteral("Toggle_button_OFF.png"),
                   QSize(60, 28), [on](QPainter &p) {
                       p.setPen(QPen(QColor(0x22, 0x22, 0x22), 1));
                       p.setBrush(on ? QColor(0x5a, 0x85, 0xd6) : QColor(0x6a, 0x6a, 0x6a));
                       // The corner radius is half the height of 21, which turns both ends into
                       // full half circles.
                       p.drawRoundedRect(QRectF(1.5, 3.5, 57, 21), 10.5, 10.5);
                       p.setBrush(QColor(0xde, 0xde, 0xde));
                       // Both knob positions lie 11 from their end of the pill: 12.5 - 1.5 when
                       // off and 58.5 - 47.5 when on. The dark pen is still set, so the knob gets
                       // the same outline as the pill.
                       p.drawEllipse(QPointF(on ? 47.5 : 12.5, 14), 8, 8);
                   });
    }
    // The express settings' output rows: the polarity button (a slashed ring,
    // light for normal polarity, yellow when reversed) and the mute button (a
    // loudspeaker, crossed out on a red ground when muted).
    for (bool normal : {false, true}) {
        ok &= Save(folder, normal ? QStringLiteral("nor_mute.png") : QStringLiteral("rev_mute.png"), QSize(26, 24),
                   [normal](QPainter &p) {
                       const QColor ink = normal ? normalInk : QColor(0xf0, 0xc8, 0x30);
                       p.setPen(Ink(ink, 1.8));
                       p.setBrush(Qt::NoBrush);
                       p.drawEllipse(QPointF(13, 12), 6.5, 6.5);
                       // The slash runs through the centre and about 3.4 past the ring on both
                       // sides, which keeps it visible as a slash and not as a chord.
                       p.drawLine(QPointF(6, 19), QPointF(20, 5));
                   });
    }
    for (bool muted : {false, true}) {
        ok &= Save(folder, muted ? QStringLiteral("Act_mute.png") : QStringLiteral("inact_mute.png"), QSize(26, 24),
                   [muted](QPainter &p) {
                       // The red ground goes down first so that the loudspeaker and cross are
                       // painted on top of it.
                       if (muted) {
                           p.setPen(Qt::NoPen);
                           p.setBrush(QColor(0xc8, 0x32, 0x32));
                           p.drawRoundedRect(QRectF(1, 1, 24, 22), 3, 3);
                       }
                       QPainterPath speaker;
                       speaker.moveTo(5, 9);
                       speaker.lineTo(9, 9);
                       speaker.lineTo(14, 5);
                       speaker.lineTo(14, 19);
                       speaker.lineTo(9, 15);
                       speaker.lineTo(5, 15);
                       speaker.closeSubpath();
                       p.setPen(Ink(normalInk, 1.4));
                       p.setBrush(Qt::NoBrush);
                       p.drawPath(speaker);
                       if (muted) {
                           p.drawLine(QPointF(17, 9), QPointF(22, 15));
                           p.drawLine(QPointF(22, 9), QPointF(17, 15));
                       } else {
                           // Starts 60 degrees below three o'clock and spans 120, giving a sound
                           // wave that bulges to the right of the loudspeaker.
                           p.drawArc(QRectF(13, 7, 7, 10), -60 * 16, 120 * 16);
                       }
                   });
    }
    // The properties tab: its shapes, in two subfolders, and the grip of its sliders.
    for (const char *sub : {"3D Properties", "2D properties"})
        ok &= QDir(folder).mkpath(QString::fromLatin1(sub));
    // Comes after the subfolders are made, since a save into a missing folder fails.
    for (const ShapePicture &picture : shapePictures) {
        const auto draw = picture.draw;
        ok &= Save(folder, QString::fromLatin1(picture.file), QSize(75, 75), [draw](QPainter &p) { draw(p); });
    }
    ok &= Save(folder, QStringLiteral("slider.png"), QSize(16, 45), [](QPainter &p) {
        p.setPen(QPen(QColor(0x22, 0x22, 0x22), 1)); p.setBrush(normalInk);
        // The grip is centred in the taller image: it spans 15.5 to 29.5 around y = 22.5 and 3.5
        // to 12.5 around x = 8. The rest stays transparent.
        p.drawRoundedRect(QRectF(3.5, 15.5, 9, 14), 2, 2);
    });
    // The trim cursor: open scissors over a dashed cut line, the hot spot (the
    // blades' crossing) at the centre. Dark outline so it reads on light and dark views.
    ok &= Save(folder, QStringLiteral("trim.png"), QSize(32, 32), [](QPainter &p) {
        // The whole figure is drawn twice, first dark at 3.4 and then white at 1.6, which leaves a
        // dark rim of 0.9 on each side. Finishing the dark pass first keeps its strokes from
        // covering white ones where the lines cross.
        for (const auto &stroke : {QPair<QColor, qreal>(QColor(0x22, 0x22, 0x22), 3.4),
                                   QPair<QColor, qreal>(QColor(0xff, 0xff, 0xff), 1.6)}) {
            p.setPen(Ink(stroke.first, stroke.second)); p.setBrush(Qt::NoBrush);
            // The blades and handles all start at (16, 16), the centre of the 32 x 32 image;
            // moving this point would move the crossing away from the hot spot.
            p.drawLine(QPointF(16, 16), QPointF(28, 5));
            p.drawLine(QPointF(16, 16), QPointF(28, 27));
            p.drawLine(QPointF(16, 16), QPointF(10, 21));
            p.drawLine(QPointF(16, 16), QPointF(10, 11));
            p.drawEllipse(QPointF(7, 8), 3.5, 3.5);
            p.drawEllipse(QPointF(7, 24), 3.5, 3.5);
        }
        QPen cut(QColor(0x5a, 0x85, 0xd6), 1.2, Qt::DashLine);
        p.setPen(cut); p.drawLine(QPointF(16, 1), QPointF(16, 31));
    });
    // The About box: the product's word mark over a row of three stacked
    // cabinets, and the maker's mark, a ring around a stylised wave.
    ok &= Save(folder, QStringLiteral("AboutKELD3DLogo.png"), QSize(240, 80), [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5a, 0x85, 0xd6));
        // Each cabinet is 8 narrower than the one above and starts 4 further right, so the widths
        // 44, 36 and 28 all stay centred on x = 28.
        for (int cabinet = 0; cabinet < 3; ++cabinet)
            p.drawRoundedRect(QRectF(6 + cabinet * 4, 10 + cabinet * 20, 44 - cabinet * 8, 16), 3, 3);
        // No family is named, so the letters take Qt's default font and their shapes depend on the
        // fonts of the machine that runs the tool.
        QFont font;
        font.setBold(true);
        font.setPixelSize(32);
        p.setFont(font);
        p.setPen(QColor(0xff, 0xff, 0xff));
        p.drawText(QRectF(62, 0, 178, 80), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("KELD 3D"));
    });
    ok &= Save(folder, QStringLiteral("brell-sound-logo.png"), QSize(110, 80), [](QPainter &p) {
        p.setPen(Ink(QColor(0xde, 0xde, 0xde), 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(55, 40), 34, 34);
        QPainterPath wave;
        wave.moveTo(27, 40);
        // Two full waves of 28 steps each, fading to the right. The minus sign lifts the first
        // crest, as y grows downwards: step 7 gives 40 - 14 * 0.9 = 27.4, while the last trough at
        // step 49 is only 4.2 deep. Step 56 ends back on y = 40.
        for (int step = 1; step <= 56; ++step)
            wave.lineTo(27 + step, 40 - 14 * qSin(step * M_PI / 14.0) * (1.0 - step / 70.0));
        p.setPen(Ink(QColor(0x5a, 0x85, 0xd6), 4));
        p.drawPath(wave);
    });
    // The beam-type buttons of the processor window's beam control page: a
    // column loudspeaker with its beam, or its two beams with the named one
    // drawn in blue (lit 3: both, the centre split; -1: the single beam
    // greyed); the chosen type is framed in blue. Its refresh arrow is the
    // insert pages' picture.
    const auto beamPicture = [](int lit, bool chosen = false) {
        // Captures by value because Save calls the result after this lambda has returned. A lit
        // value other than those listed above would draw two grey beams.
        return [lit, chosen](QPainter &p) {
            if (chosen) {
                p.setPen(Ink(QColor(0x5a, 0x85, 0xd6), 2.0));
                p.setBrush(Qt::NoBrush);
                // The frame's inner edge is at x = 69.5 and the beams' outlines end at 68.7, so
                // the two don't touch; a wider beam or thicker pen would use up that gap.
                p.drawRoundedRect(QRectF(1.5, 1.5, 69, 114), 4, 4);
            }
            p.setPen(Ink(normalInk, 1.4));
            p.setBrush(QColor(0x40, 0x40, 0x40));
            p.drawRoundedRect(QRectF(6.5, 8.5, 12, 100), 2, 2);
            // A triangle with its point at the column and its open side at x = 68. The point sits
            // halfway between the two heights: 22 and 95 give 58.5, the middle of both the column
            // and the image. It leaves its own pen and brush set, so the column has to be drawn
            // before it.
            const auto wedge = [&p](qreal from, qreal to, const QColor &colour) {
                QPainterPath path;
                path.moveTo(19, (from + to) / 2);
                path.lineTo(68, from);
                path.lineTo(68, to);
                path.closeSubpath();
                QColor fill(colour);
                // Only the fill is made translucent, about 35 percent; the outline keeps the full
                // colour.
                fill.setAlpha(90);
                p.setPen(Ink(colour, 1.4));
                p.setBrush(fill);
                p.drawPath(path);
            };
            if (lit == 0 || lit == -1) {
                wedge(22, 95, lit == 0 ? QColor(0x5a, 0x85, 0xd6) : disabledInk);
            } else {
                wedge(6, 52, lit == 1 || lit == 3 ? QColor(0x5a, 0x85, 0xd6) : disabledInk);
                wedge(65, 111, lit == 2 || lit == 3 ? QColor(0x5a, 0x85, 0xd6) : disabledInk);
            }
        };
    };
    // The split pictures come in pairs that differ only by the blue frame. The single beam
    // differs: its two pictures are both unframed and are told apart by blue or grey.
    ok &= Save(folder, QStringLiteral("singleBeam.png"), QSize(72, 117), beamPicture(0));
    ok &= Save(folder, QStringLiteral("topSplitNotSelected.png"), QSize(72, 117), beamPicture(1));
    ok &= Save(folder, QStringLiteral("bottomSplitNotSelected.png"), QSize(72, 117), beamPicture(2));
    ok &= Save(folder, QStringLiteral("singelBeamNotSelected.png"), QSize(72, 117), beamPicture(-1));
    ok &= Save(folder, QStringLiteral("topSplitSelected.png"), QSize(72, 117), beamPicture(1, true));
    ok &= Save(folder, QStringLiteral("bottomSplitSelected.png"), QSize(72, 117), beamPicture(2, true));
    ok &= Save(folder, QStringLiteral("centerSplit.png"), QSize(72, 117), beamPicture(3, true));
    ok &= Save(folder, QStringLiteral("centerSplitNotSelected.png"), QSize(72, 117), beamPicture(3));
    // The unticked box of the pop-ups' channel lists, and the pop-ups' close cross.
    ok &= Save(folder, QStringLiteral("Check-box.png"), QSize(12, 12), [](QPainter &p) {
        p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 1));
        p.setBrush(QColor(0x40, 0x40, 0x40));
        // Uses the same colours and geometry as the unticked box of the list rows, so a change to
        // one has to be made in the other if they are to stay alike.
        p.drawRoundedRect(QRectF(0.5, 0.5, 11, 11), 2, 2);
    });
    ok &= Save(folder, QStringLiteral("close_icon.png"), QSize(20, 20), [](QPainter &p) {
        p.setPen(Ink(normalInk, 1.8));
        p.drawLine(QPointF(5, 5), QPointF(15, 15));
        p.drawLine(QPointF(15, 5), QPointF(5, 15));
    });
    // The date button of the project-properties form: a calendar leaf.
    ok &= Save(folder, QStringLiteral("calendar.png"), QSize(25, 25), [](QPainter &p) {
        p.setPen(Ink(normalInk, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(3.5, 5.5, 18, 16), 2, 2);
        p.drawLine(QPointF(3.5, 10), QPointF(21.5, 10));
        p.drawLine(QPointF(8, 3), QPointF(8, 7.5));
        p.drawLine(QPointF(17, 3), QPointF(17, 7.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5a, 0x85, 0xd6));
        // Six day marks: columns at x = 6.5, 11 and 15.5 and rows at y = 12.5 and 16.5. The last
        // ends at (18.5, 19), inside the leaf and below its header line at y = 10.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                p.drawRect(QRectF(6.5 + column * 4.5, 12.5 + row * 4, 3, 2.5));
    });
    // The processor management windows: a device's state beside its name
    // (connected, assigned to a processor, free), the push (right) and pull
    // (left) arrows of a link's status, green while connected, and the
    // "Add processor" plus.
    const QColor connectedInk(0x00, 0xca, 0x88);
    const QColor linkInk(0x5a, 0x85, 0xd7);
    // Capturing by reference works here because Save runs the callback before it returns, while
    // main's colours are still alive.
    ok &= Save(folder, QStringLiteral("connected.png"), QSize(40, 40), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(connectedInk);
        p.drawEllipse(QPointF(20, 20), 16, 16);
        p.setPen(Ink(QColor(0x2d, 0x2d, 0x2d), 3.0));
        // The tick is two strokes that share the point (18, 26.5), where the round caps close the
        // corner.
        p.drawLine(QPointF(12, 20.5), QPointF(18, 26.5));
        p.drawLine(QPointF(18, 26.5), QPointF(28.5, 14));
    });
    ok &= Save(folder, QStringLiteral("assigned.png"), QSize(40, 40), [&](QPainter &p) {
        p.setPen(Ink(linkInk, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(20, 20), 15, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(linkInk);
        p.drawEllipse(QPointF(20, 20), 7, 7);
    });
    ok &= Save(folder, QStringLiteral("not_assigned.png"), QSize(40, 40), [](QPainter &p) {
        p.setPen(Ink(QColor(0x9a, 0x9a, 0x9a), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(20, 20), 15, 15);
    });
    // Builds both directions from one drawing, mirrored about x = 20, the middle of the 40-pixel
    // image. The colour is copied into the callback, so it doesn't depend on the reference passed
    // in.
    const auto linkArrow = [](const QColor &colour, bool right) {
        return [colour, right](QPainter &p) {
            p.setPen(Ink(colour, 2.4));
            const qreal tip = right ? 36 : 4;
            const qreal tail = right ? 4 : 36;
            // The head's strokes start 7 behind the tip, on the shaft's side: x = 29 for a right
            // arrow with its tip at 36, and x = 11 for a left one with its tip at 4.
            const qreal back = right ? tip - 7 : tip + 7;
            p.drawLine(QPointF(tail, 10), QPointF(tip, 10));
            p.drawLine(QPointF(back, 4), QPointF(tip, 10));
            p.drawLine(QPointF(back, 16), QPointF(tip, 10));
        };
    };
    ok &= Save(folder, QStringLiteral("arrow_right_connected.png"), QSize(40, 20), linkArrow(connectedInk, true));
    ok &= Save(folder, QStringLiteral("arrow_left_connected.png"), QSize(40, 20), linkArrow(connectedInk, false));
    ok &= Save(folder, QStringLiteral("arrow_right_disconnected.png"), QSize(40, 20), linkArrow(linkInk, true));
    ok &= Save(folder, QStringLiteral("arrow_left_disconnected.png"), QSize(40, 20), linkArrow(linkInk, false));
    ok &= Save(folder, QStringLiteral("plus.png"), QSize(30, 30), [&](QPainter &p) {
        p.setPen(Ink(linkInk, 2.4));
        p.drawLine(QPointF(15, 7), QPointF(15, 23));
        p.drawLine(QPointF(7, 15), QPointF(23, 15));
    });
    // Reports a failure from any earlier step, so a script that runs the tool can notice an
    // incomplete set of pictures.
    return ok ? 0 : 1;
}
