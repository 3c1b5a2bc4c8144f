/*
 * Defines the values behind the names declared in QelConstants.h: single texts and colours, plus
 * lists that take some of those texts in a fixed order. Objects of one translation unit are
 * initialized from top to bottom, so a list has to stay below the texts it uses. Across
 * translation units that order is not fixed, so a global built elsewhere before main cannot count
 * on these being ready. A const at namespace scope has internal linkage unless an extern
 * declaration comes first, so a constant left out of the header cannot be linked from other files.
 */
#include "Application/QelConstants.h"

// All constants live in this one translation unit, so the lists below may be
// built from the single texts defined above them.
namespace QelConst {

// Some names begin with another whole name: "Orbel 616" is also the start of "Orbel 616 AES".
// Compare the full text, since a startsWith or contains test for the plain type matches the AES
// type as well.
const QString PROCESSOR_ORBEL_408 = QStringLiteral("Orbel 408");
const QString PROCESSOR_ORBEL_616 = QStringLiteral("Orbel 616");
const QString PROCESSOR_ORBEL_616_AES = QStringLiteral("Orbel 616 AES");
const QString PROCESSOR_ZEPHAN_616 = QStringLiteral("Zephan 616");
const QString PROCESSOR_ZEPHAN_616_AES = QStringLiteral("Zephan 616 AES");
const QString PROCESSOR_CIRROX_408 = QStringLiteral("CIRROX 408");
const QString PROCESSOR_CIRROX_816 = QStringLiteral("CIRROX 816");
const QString PROCESSOR_CIRROX_816_AES = QStringLiteral("CIRROX 816 AES");
const QString PROCESSOR_KOL_32 = QStringLiteral("KOL 32");
const QString PROCESSOR_KOL_64 = QStringLiteral("KOL 64");
const QString PROCESSOR_KOL_96 = QStringLiteral("KOL 96");
// Positions count from 0, so index 6 is CIRROX 816. An entry added or removed before it shifts the
// preselected type; new types can go at the end without moving the others.
const QStringList PROCESSOR_TYPES = {
    PROCESSOR_ORBEL_408,     PROCESSOR_ORBEL_616,     PROCESSOR_ORBEL_616_AES,  PROCESSOR_ZEPHAN_616,
    PROCESSOR_ZEPHAN_616_AES, PROCESSOR_CIRROX_408,   PROCESSOR_CIRROX_816,     PROCESSOR_CIRROX_816_AES,
    PROCESSOR_KOL_32,        PROCESSOR_KOL_64,        PROCESSOR_KOL_96};

// The numbers in the top and isometric names belong to the texts and are not positions in
// VIEW_NAMES.
const QString VIEW_FRONT = QStringLiteral("Front View");
const QString VIEW_TOP_1 = QStringLiteral("Top View 1");
const QString VIEW_RIGHT = QStringLiteral("Right View");
const QString VIEW_LEFT = QStringLiteral("Left View");
const QString VIEW_ISOMETRIC_1 = QStringLiteral("Isometric View 1");
const QString VIEW_BACK = QStringLiteral("Back View");
const QString VIEW_BOTTOM = QStringLiteral("Bottom View");
const QString VIEW_TOP_2 = QStringLiteral("Top View 2");
const QString VIEW_ISOMETRIC_2 = QStringLiteral("Isometric View 2");
const QString VIEW_ISOMETRIC_3 = QStringLiteral("Isometric View 3");
const QString VIEW_ISOMETRIC_4 = QStringLiteral("Isometric View 4");
// Views of one kind are not adjacent here: Top View 1 is at index 1 and Top View 2 at 7, while the
// isometric views sit at 4, 8, 9 and 10. Look a view up by its text rather than by computing an
// index from its number.
const QStringList VIEW_NAMES = {VIEW_FRONT,  VIEW_TOP_1,  VIEW_RIGHT,      VIEW_LEFT,       VIEW_ISOMETRIC_1, VIEW_BACK,
                                VIEW_BOTTOM, VIEW_TOP_2, VIEW_ISOMETRIC_2, VIEW_ISOMETRIC_3, VIEW_ISOMETRIC_4};

const QString VIEWPORT_1 = QStringLiteral("Viewport 1");
const QString VIEWPORT_2 = QStringLiteral("Viewport 2");
const QString VIEWPORT_3 = QStringLiteral("Viewport 3");
const QString VIEWPORT_4 = QStringLiteral("Viewport 4");
// Here the number in the name is the index plus one, so VIEWPORT_NAMES[2] is "Viewport 3".
// Reordering the list would break that relation.
const QStringList VIEWPORT_NAMES = {VIEWPORT_1, VIEWPORT_2, VIEWPORT_3, VIEWPORT_4};

const QString PANEL_MODEL_VIEW = QStringLiteral("Model View");
const QString PANEL_OBJECT_SETTINGS = QStringLiteral("Object Settings");
const QString PANEL_PROCESSOR_SETTINGS = QStringLiteral("Processor Settings");
const QString PANEL_MEASUREMENT_VIEW = QStringLiteral("Measurement View");

// The N-point text contains "Point Source Array System" whole, so a substring test for the
// point-source name matches both. Equality tells them apart.
const QString NAME_FLOWN_SYSTEM = QStringLiteral("Flown Loudspeaker System");
const QString NAME_GROUND_STACKED_SYSTEM = QStringLiteral("Ground Stacked Loudspeaker System");
const QString NAME_POINT_SOURCE_ARRAY = QStringLiteral("Point Source Array System");
const QString NAME_N_POINT_SOURCE_ARRAY = QStringLiteral("N-Point Source Array System");
const QString NAME_GRADIENT_ARRAY = QStringLiteral("Gradient Flown Subwoofer Array");
const QString NAME_SINGLE_LOUDSPEAKER = QStringLiteral("Individual Loudspeaker");
// Shorter than the matching page title INSERT_PAGE_KOL, which adds the word "System"; the two do
// not compare equal.
const QString NAME_COLUMN_ARRAY = QStringLiteral("KOL Loudspeaker");
const QString NAME_MICROPHONE = QStringLiteral("Microphone");
const QString NAME_SYSTEM_OBJECTS = QStringLiteral("SystemObjects");

// Several of these repeat a NAME_ text letter for letter, but as separate constants. Changing a
// name therefore leaves the page title as it was, and code that compares the two stops matching
// unless both are changed.
const QString INSERT_PAGE_FLOWN = QStringLiteral("Flown Loudspeaker System");
const QString INSERT_PAGE_GROUND_STACKED = QStringLiteral("Groundstacked Loudspeaker System");
const QString INSERT_PAGE_GRADIENT = QStringLiteral("Gradient Flown Subwoofer Array");
const QString INSERT_PAGE_POINT_SOURCE = QStringLiteral("Point Source Array System");
const QString INSERT_PAGE_N_POINT_SOURCE = QStringLiteral("N-Point Source Array System");
const QString INSERT_PAGE_INDIVIDUAL = QStringLiteral("Individual Loudspeaker");
const QString INSERT_PAGE_KOL = QStringLiteral("KOL Loudspeaker System");
const QString INSERT_PAGE_UNCOUPLED = QStringLiteral("Uncoupled Array");
// The gradient page stands third here, at index 2, although its name comes fifth among the NAME_
// constants, so an index from one group does not fit the other. The uncoupled page, at index 7,
// has no NAME_ counterpart.
const QStringList INSERT_PAGE_TITLES = {INSERT_PAGE_FLOWN,         INSERT_PAGE_GROUND_STACKED, INSERT_PAGE_GRADIENT,
                                        INSERT_PAGE_POINT_SOURCE,  INSERT_PAGE_N_POINT_SOURCE, INSERT_PAGE_INDIVIDUAL,
                                        INSERT_PAGE_KOL,           INSERT_PAGE_UNCOUPLED};

// The combined traces end in the text of a processor trace: "Room + Processor Phase" ends with
// "Processor Phase". Suffix or substring tests would mix them up, so a trace has to be found by
// its full name.
const QString TRACE_ROOM_AMPLITUDE = QStringLiteral("Room Amplitude");
const QString TRACE_ROOM_PHASE = QStringLiteral("Room Phase");
const QString TRACE_PROCESSOR_AMPLITUDE = QStringLiteral("Processor Amplitude");
const QString TRACE_PROCESSOR_PHASE = QStringLiteral("Processor Phase");
const QString TRACE_RESULT_AMPLITUDE = QStringLiteral("Result Amplitude");
const QString TRACE_RESULT_PHASE = QStringLiteral("Result Phase");
const QString TRACE_ROOM_PROCESSOR_AMPLITUDE = QStringLiteral("Room + Processor Amplitude");
const QString TRACE_ROOM_PROCESSOR_PHASE = QStringLiteral("Room + Processor Phase");
const QString TRACE_IFFT = QStringLiteral("IFFT");
// The unit is part of the text, and it differs within the group: the pink noise level is in dB(V),
// the other two in dB.
const QString LEVEL_PINK_NOISE = QStringLiteral("Pink Noise - dB(V)");
const QString LEVEL_DASK = QStringLiteral("Dask - dB");
const QString LEVEL_VORL = QStringLiteral("Vorl - dB");
const QString TRACE_HEADROOM = QStringLiteral("HeadRoom Trace");
// The spectrum names are written without spaces, and the _Max forms are the plain names with that
// suffix: "RMSSpectrum" plus "_Max" gives "RMSSpectrum_Max". Keep the pairs in step when a name
// changes.
const QString TRACE_RMS_SPECTRUM = QStringLiteral("RMSSpectrum");
const QString TRACE_PEAK_SPECTRUM = QStringLiteral("PeakSpectrum");
const QString TRACE_RMS_SPECTRUM_MAX = QStringLiteral("RMSSpectrum_Max");
const QString TRACE_PEAK_SPECTRUM_MAX = QStringLiteral("PeakSpectrum_Max");
// Short plot names that also occur inside longer texts: "Room" starts "Room Amplitude", and
// "Phase" starts the axis title "Phase (deg)".
const QString PLOT_IMPULSE = QStringLiteral("Impulse");
const QString PLOT_RESULT = QStringLiteral("Result");
const QString PLOT_ROOM = QStringLiteral("Room");
const QString PLOT_PHASE = QStringLiteral("Phase");
// Axis titles carry their unit in parentheses, so a change of the plotted unit needs a change of
// the text as well.
const QString AXIS_FREQUENCY = QStringLiteral("Frequency (Hz)");
const QString AXIS_GAIN = QStringLiteral("Gain (dB)");
const QString AXIS_PHASE = QStringLiteral("Phase (deg)");
const QString AXIS_TIME = QStringLiteral("Time (ms)");
const QString AXIS_AMPLITUDE_NORMALIZED = QStringLiteral("Amplitude (Normalized)");
const QString AXIS_SPL_PINK_NOISE = QStringLiteral("SPL (dBSPL - Pink Noise)");
const QString AXIS_SPL_DASK = QStringLiteral("SPL (dBSPL - Dask)");
const QString AXIS_SPL_VORL = QStringLiteral("SPL (dBSPL - Vorl)");
const QString MISSING_VALUE = QStringLiteral("--");
// QColor is a plain value type that needs no application object, so it can be built before main,
// which would not hold for a QPixmap.
const QColor PLOT_BACKGROUND_WHITE = QColor(Qt::white);
const QColor PLOT_BACKGROUND_BLACK = QColor(Qt::black);
const QString MV_MENU_OBJECT_NAME = QStringLiteral("MVMenu");
// The selector is the class QMenu, not the object name above, so the font size reaches submenus of
// the menu it is set on too.
const QString MV_MENU_STYLE_SHEET = QStringLiteral("QMenu{font-size:11px;}");

const QString PAGE_DEVICE_OVERVIEW = QStringLiteral("Device Overview");
// The displayed text differs from the constant's name: a search for the page by title has to use
// "TimeLock". The matching control address, CTRL_DELAY_INTEGRATION, is spelled separately.
const QString PAGE_DELAY_INTEGRATION = QStringLiteral("TimeLock");
const QString PAGE_VARSK = QStringLiteral("Varsk");
const QString PAGE_OUTPUT_PROCESSING = QStringLiteral("Output Processing");
const QString PAGE_SNAPSHOT_LIBRARY = QStringLiteral("Snapshot Library");
const QString PAGE_ARRAY_CORRECTION = QStringLiteral("Array Correction");
const QString PAGE_BEAM_CONTROL = QStringLiteral("Beam Control");
const QString PAGE_PROCESSING = QStringLiteral("Processing");
// Index 3 is "Output Processing" and index 7 is "Processing". The second text is contained in the
// first, so indexOf with the exact title finds the right page where a substring search would stop
// at index 3.
const QStringList PROCESSOR_PAGE_TITLES = {PAGE_DEVICE_OVERVIEW,   PAGE_DELAY_INTEGRATION, PAGE_VARSK,
                                           PAGE_OUTPUT_PROCESSING, PAGE_SNAPSHOT_LIBRARY,  PAGE_ARRAY_CORRECTION,
                                           PAGE_BEAM_CONTROL,      PAGE_PROCESSING};

// Both long high-pass names start with a shorter one: "Elliptical High Pass" with "Elliptical",
// and "2nd Order High Pass" with "2nd Order". They are distinct values, and exact comparison keeps
// them apart.
const QString FILTER_BUTTERWORTH_48 = QStringLiteral("Butterworth 48 dB/oct");
const QString FILTER_2ND_ORDER_HIGH_PASS = QStringLiteral("2nd Order High Pass");
const QString FILTER_ELLIPTICAL_HIGH_PASS = QStringLiteral("Elliptical High Pass");
const QString FILTER_ELLIPTICAL = QStringLiteral("Elliptical");
const QString FILTER_2ND_ORDER = QStringLiteral("2nd Order");
const QString FILTER_LOW_PASS = QStringLiteral("Low Pass");

const QString DELAY_MILLISECONDS = QStringLiteral("milliseconds");
const QString DELAY_FEET = QStringLiteral("feet");
const QString DELAY_METERS = QStringLiteral("meters");
// Frame and sample units name their rate because the count depends on it: 10 ms is 480 samples at
// 48 kHz but 960 at 96 kHz, and 40 ms is exactly one frame at 25 fps.
const QString DELAY_FRAMES_24 = QStringLiteral("frames (24fps)");
const QString DELAY_FRAMES_25 = QStringLiteral("frames (25fps)");
const QString DELAY_FRAMES_30 = QStringLiteral("frames (30fps)");
const QString DELAY_SAMPLES_48K = QStringLiteral("samples (48kHz)");
const QString DELAY_SAMPLES_96K = QStringLiteral("samples (96kHz)");
// Starts with the 24 fps unit at index 0 and ends with the 96 kHz unit at index 4. Milliseconds,
// feet and meters are absent, so indexOf returns -1 for them.
const QStringList DELAY_UNITS = {DELAY_FRAMES_24, DELAY_FRAMES_25, DELAY_FRAMES_30, DELAY_SAMPLES_48K,
                                 DELAY_SAMPLES_96K};

// The ":/" prefix points into Qt's compiled-in resources, not the disk. Resource names are
// case-sensitive, so the mixed spelling, "unlock.png" beside "Lock.png", has to match the resource
// entries exactly.
const QString ICON_UNLOCK = QStringLiteral(":/Images/unlock.png");
const QString ICON_LOCK = QStringLiteral(":/Images/Lock.png");
// The arrows cover two directions in two states, so a change of connection state means swapping to
// the other file for the same direction.
const QString ICON_ARROW_RIGHT_DISCONNECTED = QStringLiteral(":/Images/arrow_right_disconnected.png");
const QString ICON_ARROW_LEFT_DISCONNECTED = QStringLiteral(":/Images/arrow_left_disconnected.png");
const QString ICON_ARROW_RIGHT_CONNECTED = QStringLiteral(":/Images/arrow_right_connected.png");
const QString ICON_ARROW_LEFT_CONNECTED = QStringLiteral(":/Images/arrow_left_connected.png");
const QString ICON_DEVICE_CONNECTED = QStringLiteral(":/Images/connected.png");
const QString ICON_DEVICE_ASSIGNED = QStringLiteral(":/Images/assigned.png");
const QString ICON_DEVICE_NOT_ASSIGNED = QStringLiteral(":/Images/not_assigned.png");
const QString ICON_MAXIMIZE = QStringLiteral(":/Images/Maximize.png");
const QString ICON_MINIMIZE = QStringLiteral(":/Images/Minimize.png");

// Parsed from "#RRGGBB" at start-up: "#5A85D7" becomes red 90, green 133, blue 215. A text that
// cannot be parsed yields an invalid QColor without an error, so check the digits when editing.
const QColor STATUS_COLOUR_IDLE = QColor(QStringLiteral("#DFDFDF"));
const QColor STATUS_COLOUR_INACTIVE = QColor(QStringLiteral("#9A9A9A"));
const QColor STATUS_COLOUR_SELECTED = QColor(QStringLiteral("#5A85D7"));
const QColor STATUS_COLOUR_CONNECTED = QColor(QStringLiteral("#00CA88"));
const QColor STATUS_COLOUR_DISCONNECT = QColor(QStringLiteral("#FF0000"));

// A .ttc file is a font collection, which can hold several faces in one file.
const QString FONT_FILE_HELVETICA = QStringLiteral("Helvetica.ttc");
// An absolute folder without a trailing slash, so joining it with a file name needs a separator in
// between.
const QString FONT_FOLDER_ALL_USERS = QStringLiteral("/Library/Fonts");

const QString TEMPLATES_FOLDER = QStringLiteral("Templates");

// Bare file names without a leading slash, because URL_HELP_ROOT already ends in one; a slash here
// would double it.
const QString HELP_TOOLBAR = QStringLiteral("toolbar.html");
const QString HELP_MODEL_VIEW = QStringLiteral("model_view.html");
const QString HELP_OBJECT_SETTINGS = QStringLiteral("object_settings.html");
const QString HELP_PROCESSOR_SETTINGS = QStringLiteral("processor_settings.html");
const QString HELP_MEASUREMENT_VIEW = QStringLiteral("measurement_view.html");
const QString HELP_INVENTORY = QStringLiteral("inventory.html");
const QString HELP_EXPRESS_SETTINGS = QStringLiteral("express_settings.html");
const QString HELP_TOOLS = QStringLiteral("tools.html");
const QString HELP_PRIMITIVES = QStringLiteral("primitives.html");
const QString HELP_MODIFIERS = QStringLiteral("modifiers.html");
const QString HELP_PROPERTIES = QStringLiteral("properties.html");
const QString HELP_LAYERS = QStringLiteral("layers.html");
const QString HELP_VIEWPORTS = QStringLiteral("viewports.html");
const QString HELP_STATUS_BAR = QStringLiteral("status_bar.html");

// The addresses are placeholders of the fictional maker's site; nothing in the
// program or its tests reaches them.
const QString URL_HELP_ROOT = QStringLiteral("https://help.keld3d.invalid/");
// Complete addresses that repeat the help site's host instead of using URL_HELP_ROOT. They are to
// be used as they stand, and a change of the root does not carry over to them.
const QString URL_RIGGING_SAFETY = QStringLiteral("https://help.keld3d.invalid/rigging_safety.html");
const QString URL_RELEASE_NOTES = QStringLiteral("https://help.keld3d.invalid/release_notes.html");
const QString URL_AMPERAGE_CALCULATOR = QStringLiteral("https://www.keld3d.invalid/amperage-btu-calculator/");
// Unlike the help root this has no trailing slash, so a path appended to it has to begin with one.
const QString URL_WEB_SERVICE = QStringLiteral("https://service.keld3d.invalid");

// Setting a widget's style sheet replaces its previous one whole. The idle sheet's "border:none"
// is therefore gone once the active sheet, which names no border, takes its place.
const QString STYLE_TOOL_BUTTON_IDLE =
    QStringLiteral("QPushButton{background-color:#555555;border:none;color:#dedede; }");
const QString STYLE_TOOL_BUTTON_ACTIVE = QStringLiteral("QPushButton{background-color:#262626;color:#ffffff; }");
// The compiler joins adjacent literals with nothing between them, so the space before the closing
// quote is what separates "solid" from the colour.
const QString STYLE_GREY_BUTTON_BORDER_10 =
    QStringLiteral("QPushButton{background-color:#6a6a6a;        border:1px solid "
                   "#404040;color:#dedede;border-radius:3px;font-size:10px;}");
const QString STYLE_GREY_BUTTON_BORDERLESS_10 =
    QStringLiteral("QPushButton{background-color:#535353;        "
                   "border:none;color:#dedede;border-radius:3px;font-size:10px;}");
// A type selector matches a class and its subclasses by meta-object name. The arrow rules name
// QelDoubleSpinBox, so a plain QDoubleSpinBox given this sheet takes the colours but keeps its
// arrows.
const QString STYLE_SPINBOX_NO_ARROWS_QEL = QStringLiteral(
    "QDoubleSpinBox{        background-color:#222222;        color:#dedede;        border:1px solid #000000;        }"
    "                QelDoubleSpinBox::up-button{        width:0px;        }        "
    "QelDoubleSpinBox::down-button{        width:0px;        }");
// Here the arrow rules name QDoubleSpinBox itself. Zero width hides the buttons, while the value
// can still be stepped from the keyboard.
const QString STYLE_SPINBOX_NO_ARROWS = QStringLiteral(
    "QDoubleSpinBox{        background-color:#222222;        color:#dedede;        border:1px solid #000000;        }"
    "                QDoubleSpinBox::up-button{        width:0px;        }        "
    "QDoubleSpinBox::down-button{        width:0px;        }");
const QString STYLE_BUTTON_SELECTED =
    QStringLiteral("QPushButton{background-color:#5a85d6;        color:#ffffff;border:1px solid "
                   "#404040;border-radius:3px;font-size:11px;}");
// The selector has no :disabled state, so this look appears whenever the sheet is set. It does not
// disable the button; that is a separate call.
const QString STYLE_BUTTON_DISABLED =
    QStringLiteral("QPushButton{background-color: #404040;font-size: 10px;color: #dedede;border: 1px solid "
                   "#222222;border-radius: 3px;}");
// Same colours, border and radius as STYLE_GREY_BUTTON_BORDER_10, but with an 11px font, which
// matches the selected sheet so the text keeps its size when a button changes state.
const QString STYLE_BUTTON_UNSELECTED_11 =
    QStringLiteral("QPushButton{background-color:#6a6a6a;color:#dedede;font-size:11px;border-radius:3px;border:1px "
                   "solid #404040;}");
// Dark text stands on the yellow background, and this sheet alone among the button styles also
// sets a height.
const QString STYLE_BUTTON_BYPASS =
    QStringLiteral("QPushButton{border: 1px solid #404040;        border-radius: 3px;background:yellow;color : "
                   "#222222;font-size:11px;height: 28px;}");
const QString STYLE_BUTTON_DELETE =
    QStringLiteral("QPushButton{background-color:#ff3b30;        color:#ffffff;border:1px solid "
                   "#404040;border-radius:3px;font-size:11px;}");
// The two [enabled] rules are more specific than the plain QPushButton rule and override its
// background: an unchecked button is grey #6a6a6a when enabled and #404040 when disabled. Qt may
// not re-evaluate property selectors when the property changes later, so the style may need
// recomputing then.
const QString STYLE_BUTTON_PRESET_CHECKABLE = QStringLiteral(
    "QPushButton:checked{        background-color:#5a85d6;color:#ffffff;border:1px solid "
    "#404040;border-radius:3px;font-size:11px;}QPushButton{background-color:#5a85d6;        color:#ffffff;        "
    "border:1px solid #404040;            border-radius:3px;                                        "
    "font-size:11px;}QPushButton[enabled='false']{    background-color: #404040;font-size: 11px;color: "
    "#dedede;border: 1px solid #222222;border-radius: 3px;}QPushButton[enabled='true']{    background-color: "
    "#6a6a6a;color:#dedede;}");

// Fragments are joined as plain text, with slashes at both ends where a number or name goes
// between them: "/processing/output/", then 2, then "/gain=" makes "/processing/output/2/gain=".
const QString CTRL_OUTPUT = QStringLiteral("/processing/output/");
const QString CTRL_ALLPASS = QStringLiteral("/allpass/");
const QString CTRL_ATMOSPHERIC = QStringLiteral("/atmospheric/");
const QString CTRL_DELAY_INTEGRATION = QStringLiteral("/delay_integration/");
const QString CTRL_HIGHPASS = QStringLiteral("/highpass/");
const QString CTRL_LOWPASS = QStringLiteral("/lowpass/");
const QString CTRL_YSTREL = QStringLiteral("/ystrel/");
const QString CTRL_EQ = QStringLiteral("/eq/");
// Has no trailing slash, so the next part has to bring its own, as "/frequency=" does.
const QString CTRL_BEAM_CONTROL_ALLPASS = QStringLiteral("/beam_control_allpass");
// Setting fragments end in "=", and the value follows directly. The sign also tells similar names
// apart: "/delay=" does not match "/delay_type=".
const QString CTRL_FREQUENCY = QStringLiteral("/frequency=");
const QString CTRL_BANDWIDTH = QStringLiteral("/bandwidth=");
const QString CTRL_GAIN = QStringLiteral("/gain=");
const QString CTRL_BAND_BYPASS = QStringLiteral("/band_bypass=");
// Without a leading slash, for use after a fragment that already ends in one, where CTRL_BYPASS
// would give two. As a search text it also matches inside "/band_bypass=" and
// "/equalization_bypass=".
const QString CTRL_BYPASS_PLAIN = QStringLiteral("bypass=");
const QString CTRL_MUTE = QStringLiteral("/mute=");
const QString CTRL_Q = QStringLiteral("/q=");
// Like "bypass=" and "type=", this fits straight after a part ending in a slash, such as
// "/atmospheric/".
const QString CTRL_DISTANCE = QStringLiteral("distance=");
const QString CTRL_DELAY = QStringLiteral("/delay=");
const QString CTRL_POLARITY_REVERSAL = QStringLiteral("/polarity_reversal=");
const QString CTRL_EQUALIZATION_BYPASS = QStringLiteral("/equalization_bypass=");
const QString CTRL_TYPE = QStringLiteral("type=");
const QString CTRL_SLOPE = QStringLiteral("/slope=");
const QString CTRL_DELAY_TYPE = QStringLiteral("/delay_type=");
// A separate branch beside the outputs under "/processing/".
const QString CTRL_BEAM_CONTROL_ARRAY = QStringLiteral("/processing/beam_control_array/");
const QString CTRL_BEAM_ANGLE = QStringLiteral("/beam_angle=");
const QString CTRL_CONTROL_TYPE = QStringLiteral("/control_type=");
const QString CTRL_ELEMENTS_PER_OUTPUT = QStringLiteral("/elements_per_output=");
const QString CTRL_BYPASS = QStringLiteral("/bypass=");
const QString CTRL_NUMBER_OF_ELEMENTS = QStringLiteral("/number_of_elements=");
const QString CTRL_NAME = QStringLiteral("/name=");
const QString CTRL_PRODUCT_TYPE = QStringLiteral("/product_type=");
const QString CTRL_STARTING_ELEMENT = QStringLiteral("/starting_element=");
const QString CTRL_STARTING_OUTPUT_NUMBER = QStringLiteral("/starting_output_number=");
// Ends like CTRL_OUTPUT but starts at "/device/", so the two are different addresses and not
// interchangeable.
const QString CTRL_DEVICE_OUTPUT = QStringLiteral("/device/output/");
// Two characters, carriage return and line feed, so stripping it from a line means removing two.
const QString CTRL_LINE_END = QStringLiteral("\r\n");

} // namespace QelConst
