#pragma once
// The device link's own texts: the captions and messages of its windows and the lines of the
// communication log. The link is part of both the field logger and the cone database program, so it
// loads no program's language library; it keeps the words here instead.
//
// Each table is named as the field logger's language export that holds the same words and is indexed
// by the same slots (conelink_texts_test holds every slot against libVardexLNG.so), so a text is
// addressed the same way in either. Windows-1250 bytes, like a language library's texts: decode them
// for display with lang::lng (lang/Text.h).
namespace conelink::texts {

// The wait and abort windows.
inline constexpr const char* LfABORTFRM[2] = {"Wait", "ABORT"};
inline constexpr const char* LfDELAYFRM[1] = {"Wait"};
inline constexpr const char* LfDELFRM[1] = {"Countdown status"};

// The interface command layer's messages and its "COM Port Monitor" window.
inline constexpr const char* LuCOMFRM[18] = {
    "Connected",
    "Error: could not connect. Check COM port settings and try again.",
    "Disconnected",
    "Please wait, for ",
    " prompt...",
    "Send command \"",
    "\" error",
    "Waiting for \"OK\"",
    "Please wait for test result...",
    "Please wait for test result...",
    "Interface test false",
    "Make sure that cone is connected!",
    "Clear interface false",
    "Scan prompt error",
    "Stop SCAN prompt error",
    "DOFF prompt error...",
    "Pause prompt error...",
    "Please wait for CPT interface version",
};
inline constexpr const char* LfCOMFRM[5] = {"COM Port Monitor", "Disconnected", "&Con", "&Dis", "&Quit"};

// The port options window.
inline constexpr const char* LuCOMOPT[4] = {
    "Use current options",
    "Connected",
    "Error: could not connect. Check COM port settings and try again.",
    "Disconnected",
};
inline constexpr const char* LfCOMOPT[25] = {
    "COMM port options",
    " COM &Port ",
    " Baud rate ",
    " Data bits ",
    " Parity ",
    "none",
    "odd",
    "even",
    "mark",
    "space",
    " Handshaking ",
    "none",
    "RTS/CTS",
    "XON/XOFF",
    "RTS/CTS + XON/XOFF",
    "Disconnected",
    "SET DTR",
    "CLEAR DTR",
    "SET RTS",
    "CLEAR RTS",
    "To test press Connect.",
    "After test press Disconnect.",
    "&Quit",
    "&CONNECT",
    "&DISCONNECT",
};

// The power-on synchronisation.
inline constexpr const char* LfPowerOn[1] = {
    "Connect the probe with transmitter\rand press firmly against microphone."};

// The lines that frame a test in the communication log.
inline constexpr const char* LuTESTLOG[5] = {
    "======== BEGIN OF TEST ========", "DATE ", "<Transmited Data>", "<Received Data>", "======== END OF TEST ========",
};

}  // namespace conelink::texts
