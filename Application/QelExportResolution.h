// The raster resolution chosen for an exported picture, carried from the
// export dialog to the views, plots and image helpers. Values are stored and
// compared by number.
#pragma once

enum QelExportResolution {
    QEL_RESOLUTION_72_DPI = 0,
    QEL_RESOLUTION_150_DPI = 1,
    QEL_RESOLUTION_300_DPI = 2,
    QEL_RESOLUTION_600_DPI = 3,
    // Vector formats: no raster resolution of their own.
    QEL_RESOLUTION_NONE = 4
};
