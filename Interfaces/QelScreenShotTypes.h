// What a screenshot export carries from the export dialog to the main window
// and the model views: the file format, the page the picture is fitted to and
// what is pictured. Plain enumerations compared by number (the gap at image
// type 3 is binding), plus the page sizes in whole millimetres.
#pragma once

#include "Application/QelExportResolution.h"

enum QEL_IMAGE_TYPES {
    QEL_IMAGE_TYPES_PNG = 0,
    QEL_IMAGE_TYPES_JPG = 1,
    QEL_IMAGE_TYPES_EPS = 2,
    QEL_IMAGE_TYPES_PDF = 4,
    QEL_IMAGE_TYPES_SVG = 5
};

// With a fixed underlying type every int a file or a caller gives is a value
// of the type, which the switches' defaults answer (without one an unlisted
// value is undefined behaviour).
enum QelScreenShotSize : int {
    // The window as shown, no page.
    QEL_SCREENSHOT_SIZE_VIEW = 0,
    QEL_SCREENSHOT_SIZE_US_LETTER = 1,
    QEL_SCREENSHOT_SIZE_DIN_A4 = 2
};

enum QelScreenShotContents {
    QEL_SCREENSHOT_CONTENTS_MODEL_VIEWS = 0,
    QEL_SCREENSHOT_CONTENTS_RESPONSE_PLOTS = 1,
    QEL_SCREENSHOT_CONTENTS_HEADROOM_PLOT = 2
};

// A page upright (portrait), in whole millimetres; 0 x 0 for the view and for
// values that name no page. US Letter is rounded to 216 x 279 on purpose: the
// frame and page pixels of every export are worked out from these numbers.
struct QelPageMillimetres {
    int width;
    int height;
};

constexpr QelPageMillimetres QelScreenShotPageMillimetres(QelScreenShotSize size)
{
    switch (size) {
    case QEL_SCREENSHOT_SIZE_US_LETTER:
        return {216, 279};
    case QEL_SCREENSHOT_SIZE_DIN_A4:
        return {210, 297};
    default:
        return {0, 0};
    }
}
