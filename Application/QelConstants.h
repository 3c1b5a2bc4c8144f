// Shared text constants of KELD 3D: processor and product display names, view,
// panel, trace and axis names, icon paths, style sheets, help pages and the
// fragments of the processors' control addresses. Built once before main runs
// and never changed; their texts are part of the project files and of the
// processor protocol, so they are compared exactly.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace QelConst {

// Processor types, in list order (index 6 is the preselected insert type).
extern const QString PROCESSOR_ORBEL_408;
extern const QString PROCESSOR_ORBEL_616;
extern const QString PROCESSOR_ORBEL_616_AES;
extern const QString PROCESSOR_ZEPHAN_616;
extern const QString PROCESSOR_ZEPHAN_616_AES;
extern const QString PROCESSOR_CIRROX_408;
extern const QString PROCESSOR_CIRROX_816;
extern const QString PROCESSOR_CIRROX_816_AES;
extern const QString PROCESSOR_KOL_32;
extern const QString PROCESSOR_KOL_64;
extern const QString PROCESSOR_KOL_96;
extern const QStringList PROCESSOR_TYPES;

// Named camera views of a model view.
extern const QString VIEW_FRONT;
extern const QString VIEW_TOP_1;
extern const QString VIEW_RIGHT;
extern const QString VIEW_LEFT;
extern const QString VIEW_ISOMETRIC_1;
extern const QString VIEW_BACK;
extern const QString VIEW_BOTTOM;
extern const QString VIEW_TOP_2;
extern const QString VIEW_ISOMETRIC_2;
extern const QString VIEW_ISOMETRIC_3;
extern const QString VIEW_ISOMETRIC_4;
extern const QStringList VIEW_NAMES;

extern const QString VIEWPORT_1;
extern const QString VIEWPORT_2;
extern const QString VIEWPORT_3;
extern const QString VIEWPORT_4;
extern const QStringList VIEWPORT_NAMES;

// Titles of the detachable main tabs.
extern const QString PANEL_MODEL_VIEW;
extern const QString PANEL_OBJECT_SETTINGS;
extern const QString PANEL_PROCESSOR_SETTINGS;
extern const QString PANEL_MEASUREMENT_VIEW;

// Default names of inserted objects.
extern const QString NAME_FLOWN_SYSTEM;
extern const QString NAME_GROUND_STACKED_SYSTEM;
extern const QString NAME_POINT_SOURCE_ARRAY;
extern const QString NAME_N_POINT_SOURCE_ARRAY;
extern const QString NAME_GRADIENT_ARRAY;
extern const QString NAME_SINGLE_LOUDSPEAKER;
extern const QString NAME_COLUMN_ARRAY;
extern const QString NAME_MICROPHONE;
extern const QString NAME_SYSTEM_OBJECTS;

// Titles of the Insert Loudspeaker window's pages, in the order of its page
// switch. The ground-stacked page's title is written "Groundstacked", unlike
// the anchor type NAME_GROUND_STACKED_SYSTEM; the flown, point-source,
// N-point-source and gradient titles equal their anchor types.
extern const QString INSERT_PAGE_FLOWN;
extern const QString INSERT_PAGE_GROUND_STACKED;
extern const QString INSERT_PAGE_GRADIENT;
extern const QString INSERT_PAGE_POINT_SOURCE;
extern const QString INSERT_PAGE_N_POINT_SOURCE;
extern const QString INSERT_PAGE_INDIVIDUAL;
extern const QString INSERT_PAGE_KOL;
extern const QString INSERT_PAGE_UNCOUPLED;
extern const QStringList INSERT_PAGE_TITLES;

// Measurement-view traces and plots.
extern const QString TRACE_ROOM_AMPLITUDE;
extern const QString TRACE_ROOM_PHASE;
extern const QString TRACE_PROCESSOR_AMPLITUDE;
extern const QString TRACE_PROCESSOR_PHASE;
extern const QString TRACE_RESULT_AMPLITUDE;
extern const QString TRACE_RESULT_PHASE;
extern const QString TRACE_ROOM_PROCESSOR_AMPLITUDE;
extern const QString TRACE_ROOM_PROCESSOR_PHASE;
extern const QString TRACE_IFFT;
extern const QString LEVEL_PINK_NOISE;
extern const QString LEVEL_DASK;
extern const QString LEVEL_VORL;
extern const QString TRACE_HEADROOM;
extern const QString TRACE_RMS_SPECTRUM;
extern const QString TRACE_PEAK_SPECTRUM;
extern const QString TRACE_RMS_SPECTRUM_MAX;
extern const QString TRACE_PEAK_SPECTRUM_MAX;
extern const QString PLOT_IMPULSE;
extern const QString PLOT_RESULT;
extern const QString PLOT_ROOM;
extern const QString PLOT_PHASE;
extern const QString AXIS_FREQUENCY;
extern const QString AXIS_GAIN;
extern const QString AXIS_PHASE;
extern const QString AXIS_TIME;
extern const QString AXIS_AMPLITUDE_NORMALIZED;
extern const QString AXIS_SPL_PINK_NOISE;
extern const QString AXIS_SPL_DASK;
extern const QString AXIS_SPL_VORL;
extern const QString MISSING_VALUE;
extern const QColor PLOT_BACKGROUND_WHITE;
extern const QColor PLOT_BACKGROUND_BLACK;
extern const QString MV_MENU_OBJECT_NAME;
extern const QString MV_MENU_STYLE_SHEET;

// Processor-window page titles, in page order.
extern const QString PAGE_DEVICE_OVERVIEW;
extern const QString PAGE_DELAY_INTEGRATION;
extern const QString PAGE_VARSK;
extern const QString PAGE_OUTPUT_PROCESSING;
extern const QString PAGE_SNAPSHOT_LIBRARY;
extern const QString PAGE_ARRAY_CORRECTION;
extern const QString PAGE_BEAM_CONTROL;
extern const QString PAGE_PROCESSING;
extern const QStringList PROCESSOR_PAGE_TITLES;

// Filter types of a processor output's high- and low-pass filters.
extern const QString FILTER_BUTTERWORTH_48;
extern const QString FILTER_2ND_ORDER_HIGH_PASS;
extern const QString FILTER_ELLIPTICAL_HIGH_PASS;
extern const QString FILTER_ELLIPTICAL;
extern const QString FILTER_2ND_ORDER;
extern const QString FILTER_LOW_PASS;

// Delay units. The first three are shown beside the processor's delay field;
// the list holds the frame and sample units in their order.
extern const QString DELAY_MILLISECONDS;
extern const QString DELAY_FEET;
extern const QString DELAY_METERS;
extern const QString DELAY_FRAMES_24;
extern const QString DELAY_FRAMES_25;
extern const QString DELAY_FRAMES_30;
extern const QString DELAY_SAMPLES_48K;
extern const QString DELAY_SAMPLES_96K;
extern const QStringList DELAY_UNITS;

// Icons.
extern const QString ICON_UNLOCK;
extern const QString ICON_LOCK;
extern const QString ICON_ARROW_RIGHT_DISCONNECTED;
extern const QString ICON_ARROW_LEFT_DISCONNECTED;
extern const QString ICON_ARROW_RIGHT_CONNECTED;
extern const QString ICON_ARROW_LEFT_CONNECTED;
extern const QString ICON_DEVICE_CONNECTED;
extern const QString ICON_DEVICE_ASSIGNED;
extern const QString ICON_DEVICE_NOT_ASSIGNED;
extern const QString ICON_MAXIMIZE;
extern const QString ICON_MINIMIZE;

// Status colours of the processor and discovered-device lists.
extern const QColor STATUS_COLOUR_IDLE;
extern const QColor STATUS_COLOUR_INACTIVE;
extern const QColor STATUS_COLOUR_SELECTED;
extern const QColor STATUS_COLOUR_CONNECTED;
extern const QColor STATUS_COLOUR_DISCONNECT;

// Text rendering in the 3D views.
extern const QString FONT_FILE_HELVETICA;
extern const QString FONT_FOLDER_ALL_USERS;

extern const QString TEMPLATES_FOLDER;

// Help pages, appended to the help site's address.
extern const QString HELP_TOOLBAR;
extern const QString HELP_MODEL_VIEW;
extern const QString HELP_OBJECT_SETTINGS;
extern const QString HELP_PROCESSOR_SETTINGS;
extern const QString HELP_MEASUREMENT_VIEW;
extern const QString HELP_INVENTORY;
extern const QString HELP_EXPRESS_SETTINGS;
extern const QString HELP_TOOLS;
extern const QString HELP_PRIMITIVES;
extern const QString HELP_MODIFIERS;
extern const QString HELP_PROPERTIES;
extern const QString HELP_LAYERS;
extern const QString HELP_VIEWPORTS;
extern const QString HELP_STATUS_BAR;

// Web addresses.
extern const QString URL_HELP_ROOT;
extern const QString URL_RIGGING_SAFETY;
extern const QString URL_RELEASE_NOTES;
extern const QString URL_AMPERAGE_CALCULATOR;
extern const QString URL_WEB_SERVICE;

// Style sheets.
extern const QString STYLE_TOOL_BUTTON_IDLE;
extern const QString STYLE_TOOL_BUTTON_ACTIVE;
extern const QString STYLE_GREY_BUTTON_BORDER_10;
extern const QString STYLE_GREY_BUTTON_BORDERLESS_10;
extern const QString STYLE_SPINBOX_NO_ARROWS_QEL;
extern const QString STYLE_SPINBOX_NO_ARROWS;
extern const QString STYLE_BUTTON_SELECTED;
extern const QString STYLE_BUTTON_DISABLED;
extern const QString STYLE_BUTTON_UNSELECTED_11;
extern const QString STYLE_BUTTON_BYPASS;
extern const QString STYLE_BUTTON_DELETE;
extern const QString STYLE_BUTTON_PRESET_CHECKABLE;

// Processor control-address fragments.
extern const QString CTRL_OUTPUT;
extern const QString CTRL_ALLPASS;
extern const QString CTRL_ATMOSPHERIC;
extern const QString CTRL_DELAY_INTEGRATION;
extern const QString CTRL_HIGHPASS;
extern const QString CTRL_LOWPASS;
extern const QString CTRL_YSTREL;
extern const QString CTRL_EQ;
extern const QString CTRL_BEAM_CONTROL_ALLPASS;
extern const QString CTRL_FREQUENCY;
extern const QString CTRL_BANDWIDTH;
extern const QString CTRL_GAIN;
extern const QString CTRL_BAND_BYPASS;
extern const QString CTRL_BYPASS_PLAIN;
extern const QString CTRL_MUTE;
extern const QString CTRL_Q;
extern const QString CTRL_DISTANCE;
extern const QString CTRL_DELAY;
extern const QString CTRL_POLARITY_REVERSAL;
extern const QString CTRL_EQUALIZATION_BYPASS;
extern const QString CTRL_TYPE;
extern const QString CTRL_SLOPE;
extern const QString CTRL_DELAY_TYPE;
extern const QString CTRL_BEAM_CONTROL_ARRAY;
extern const QString CTRL_BEAM_ANGLE;
extern const QString CTRL_CONTROL_TYPE;
extern const QString CTRL_ELEMENTS_PER_OUTPUT;
extern const QString CTRL_BYPASS;
extern const QString CTRL_NUMBER_OF_ELEMENTS;
extern const QString CTRL_NAME;
extern const QString CTRL_PRODUCT_TYPE;
extern const QString CTRL_STARTING_ELEMENT;
extern const QString CTRL_STARTING_OUTPUT_NUMBER;
extern const QString CTRL_DEVICE_OUTPUT;
extern const QString CTRL_LINE_END;

} // namespace QelConst
