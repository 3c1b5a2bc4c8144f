// keld-gen-app-icons: draws the program's logo mark (Resources/Images/keld_logo.svg) at the
// sizes of the desktop's icon theme, as <out>/<size>x<size>/apps/keld3d.png, for the install
// rules (share/icons/hicolor). Run by the build.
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
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: keld-gen-app-icons LOGO.svg OUTPUT-FOLDER\n";
        return 2;
    }
    QSvgRenderer logo(args.at(1));
    if (!logo.isValid()) {
        QTextStream(stderr) << "keld-gen-app-icons: cannot read " << args.at(1) << '\n';
        return 1;
    }
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            logo.render(&painter, QRectF(0, 0, size, size));
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
        const QString file = folder + QStringLiteral("/keld3d.png");
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            QTextStream(stderr) << "keld-gen-app-icons: cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
