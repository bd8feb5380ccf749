#pragma once

#include <string_view>

// The names Windows keeps for its devices, in every folder and with any
// extension: "NUL", "CON", "C:\out\con.csv", "COM1"; and "CONOUT$", the
// console's screen. Told apart from the text of a path alone, so that the
// command line decides alike on every system what such a path means there.

namespace kandelo::files {

enum class WindowsDevice {
    None,    // a file
    Console, // the console: CON, CONOUT$
    Other    // NUL, AUX, PRN, COM1 to COM9, LPT1 to LPT9
};

WindowsDevice windowsDevice(std::string_view path);

// The name of the device a path names, in capitals ("CON" for
// "C:\out\con.csv"); empty for a file.
std::string_view windowsDeviceName(std::string_view path);

} // namespace kandelo::files
