// keld-gen-app-icons: draws the program's icon (Resources/Images/keld3d_icon.svg, and for 16 to
// 24 pixels its bolder drawing keld3d_icon_small.svg) at the sizes of the desktop's icon theme,
// as <out>/<size>x<size>/apps/keld3d.png, for the install rules (share/icons/hicolor). Run by
// the build.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: keld-gen-app-icons ICON.svg SMALL-ICON.svg OUTPUT-FOLDER\n";
        return 2;
    }
    QSvgRenderer icon(args.at(1));
    QSvgRenderer small(args.at(2));
    for (const QSvgRenderer *renderer : {&icon, &small}) {
        if (!renderer->isValid()) {
            QTextStream(stderr) << "keld-gen-app-icons: cannot read " << args.at(renderer == &icon ? 1 : 2) << '\n';
            return 1;
        }
    }
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            (size <= 24 ? small : icon).render(&painter, QRectF(0, 0, size, size));
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(3)).arg(size);
        const QString file = folder + QStringLiteral("/keld3d.png");
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            QTextStream(stderr) << "keld-gen-app-icons: cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
