// The scale in which the pressure map is shown; the project settings hold it
// and the prediction state copies it before each run.
#pragma once

enum QEL_SPL_ATT : int {
    // Predicted levels in dB.
    QEL_SPL = 0,
    // Levels relative to the map's maximum (points without result excepted).
    QEL_ATTENUATION = 1
};
