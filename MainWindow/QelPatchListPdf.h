// The processor patch list as a PDF document: one page per processor page
// (HTML), laid out on A4 at 96 dots an inch. Needs no widget. Static only;
// GUI thread, since the text layout uses the application's fonts.
#pragma once

#include <QString>
#include <QStringList>

class QelPatchListPdf
{
public:
    QelPatchListPdf() = delete;

    // Writes the pages, in order, to path. The document is painted into a
    // file of its own first and put in path's place only once painting has
    // begun and ended, so on failure (false, with the reason in error) a
    // file already at path is as it was and no partial file is left there.
    static bool Write(const QStringList &pages, const QString &path, QString *error);
    // The text width of a page in printer pixels: the page's width less 70.
    static int TextWidth();
};
