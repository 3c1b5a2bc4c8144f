// The small enumerations shared by the processor network link and the
// processor window: the link status of a processor node, the kinds of change
// a report announces, and the selectors of the set-line operations. The
// values are fixed: they are the codes of the control-point vocabulary's
// parameter-name table and the numbers the processor window passes.
#pragma once

enum QelConnectionStatus {
    QEL_CONNECTION_READY = 0,        // an address is set, not connected
    QEL_CONNECTION_NO_ADDRESS = 1,   // no processor address yet
    QEL_CONNECTION_CONNECTING = 2,
    QEL_CONNECTION_CONNECTED = 3,
    QEL_CONNECTION_DISCONNECTING = 4 // only while the session is being closed
};

// What a report changed: the codes of the parameter-name table.
enum QEL_PATHEX_SUBS_DATA {
    QEL_PATHEX_NONE = 0,
    QEL_PATHEX_MUTE = 1,
    QEL_PATHEX_GAIN = 2,
    QEL_PATHEX_DELAY = 3,
    QEL_PATHEX_POLARITY = 4,
    QEL_PATHEX_EQUALIZATION_BYPASS = 5,
    QEL_PATHEX_NAME = 6,
    QEL_PATHEX_DELAY_TYPE = 7,
    QEL_PATHEX_BYPASS = 8,
    QEL_PATHEX_HIGHPASS = 9,
    QEL_PATHEX_LOWPASS = 10,
    QEL_PATHEX_ATMOSPHERIC = 11,
    QEL_PATHEX_DELAY_INTEGRATION = 12,
    QEL_PATHEX_EQ = 13,
    QEL_PATHEX_YSTREL = 14,
    QEL_PATHEX_ALLPASS = 15,
    QEL_PATHEX_BEAM_CONTROL_ALLPASS = 16,
    QEL_PATHEX_BEAM_CONTROL_ARRAY = 17
};

// Which bypass switch of an output a set line carries.
enum QEL_FILTER_BYPASS {
    QEL_BYPASS_EQUALISATION = 0,
    QEL_BYPASS_PARAMETRIC = 1,
    QEL_BYPASS_ALLPASS = 2,
    QEL_BYPASS_YSTREL = 3,
    QEL_BYPASS_DELAY_INTEGRATION = 4,
    QEL_BYPASS_LOWPASS = 5,
    QEL_BYPASS_HIGHPASS = 6,
    QEL_BYPASS_ATMOSPHERIC = 7,
    QEL_BYPASS_NONE = 8
};

enum QEL_PARAMETRIC_FILTER {
    QEL_PARAMETRIC_FREQUENCY = 0,
    QEL_PARAMETRIC_BANDWIDTH = 1,
    QEL_PARAMETRIC_GAIN = 2,
    QEL_PARAMETRIC_ENABLE = 3,
    QEL_PARAMETRIC_NONE = 4
};

// Fields of an all-pass band and of the delay-integration settings.
enum QEL_ALLPASS_FILTER {
    QEL_ALLPASS_FREQUENCY = 0,
    QEL_ALLPASS_Q = 1,
    QEL_ALLPASS_ENABLE = 2,
    QEL_ALLPASS_DI_TYPE = 3,
    QEL_ALLPASS_DI_POLARITY = 4,
    QEL_ALLPASS_NONE = 5
};

enum QEL_YSTREL_FILTER {
    QEL_YSTREL_FREQUENCY = 0,
    QEL_YSTREL_GAIN = 1,
    QEL_YSTREL_SLOPE = 2,
    QEL_YSTREL_NONE = 3
};

// Fields of a beam-control row.
enum QEL_VRSK_ARRAY {
    QEL_VRSK_NAME = 0,
    QEL_VRSK_PRODUCT_TYPE = 1,
    QEL_VRSK_BEAM_ANGLE = 2,
    QEL_VRSK_CONTROL_TYPE = 3,
    QEL_VRSK_ENABLED = 4,
    QEL_VRSK_ELEMENTS_PER_OUTPUT = 5,
    QEL_VRSK_STARTING_OUTPUT = 6,
    QEL_VRSK_NUMBER_OF_ELEMENTS = 7,
    QEL_VRSK_STARTING_ELEMENT = 8,
    QEL_VRSK_NONE = 9
};

// Which value of an output the processor window and the express settings
// changed for each other.
enum QEL_CHANNEL_SETTINGS {
    QEL_CHANNEL_POLARITY = 0,
    QEL_CHANNEL_DELAY = 1,
    QEL_CHANNEL_GAIN = 2,
    QEL_CHANNEL_MUTE = 3
};
