// Draws the picture under the low-mid steering table: a vertical column of
// elements, the arcs its steered low-mid wavefront follows and the edges of
// the covered splay. Committed under Resources/Images; run this again after
// changing it:
//   keld-gen-varsk-picture Resources/Images
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: keld-gen-varsk-picture FOLDER\n");
        return 2;
    }
    const QSize size(300, 120);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor ink(0xde, 0xde, 0xde);
    const QColor element(0x5a, 0x85, 0xd6);
    const QColor splay(0x77, 0x70, 0x34);
    const int elements = 12;
    const QPointF centre(34.0, 60.0);

    // The splay edges, then the wavefront arcs about a centre of curvature
    // behind the column, then the elements on top.
    painter.setPen(QPen(splay, 1.2, Qt::DashLine));
    painter.drawLine(centre, QPointF(292.0, 60.0));
    painter.drawLine(centre, QPointF(284.0, 14.0));
    painter.drawLine(centre, QPointF(284.0, 106.0));
    painter.setPen(QPen(ink, 1.4));
    const QPointF curvature(centre.x() - 60.0, centre.y());
    for (int i = 0; i < 3; ++i) {
        const double radius = 130.0 + 60.0 * i;
        const QRectF box(curvature.x() - radius, curvature.y() - radius, 2.0 * radius, 2.0 * radius);
        const int half = 20 - 4 * i;
        painter.drawArc(box, -half * 16, 2 * half * 16);
    }
    painter.setPen(QPen(ink, 1.0));
    painter.setBrush(element);
    for (int i = 0; i < elements; ++i)
        painter.drawRect(QRectF(20.0, 6.0 + 9.0 * i, 14.0, 7.0));
    painter.end();

    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath("Varsk Control Asset.png");
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
