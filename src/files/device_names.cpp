/*
 * Tells a Windows device name from the text of a path alone. baseName keeps the last component
 * after any slash, backslash or colon, drops everything from its first dot and upper-cases ASCII
 * letters. windowsDeviceName compares that name with a fixed list, and windowsDevice sorts the
 * result into console, other device or file.
 */
#include "files/device_names.h"

#include <array>
#include <string>

namespace kandelo::files {

namespace {

// The name of the file a path ends in, without its extension, in capitals.
std::string baseName(std::string_view path)
{
    const auto slash = path.find_last_of("\\/:");
    std::string name(path.substr(slash == std::string_view::npos ? 0 : slash + 1));
    // The name is cut at the first dot, not the last, so "con.tar.gz" still gives "CON".
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return name;
}

constexpr auto DeviceNames =
    std::to_array<std::string_view>({"CON", "CONOUT$", "NUL", "AUX", "PRN", "COM1", "COM2", "COM3", "COM4", "COM5",
        "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"});

} // namespace

std::string_view windowsDeviceName(std::string_view path)
{
    const std::string name = baseName(path);
    for (const std::string_view device : DeviceNames)
        if (name == device)
            return device;
    return {};
}

WindowsDevice windowsDevice(std::string_view path)
{
    const std::string_view device = windowsDeviceName(path);
    if (device.empty())
        return WindowsDevice::None;
    return device == "CON" || device == "CONOUT$" ? WindowsDevice::Console : WindowsDevice::Other;
}

} // namespace kandelo::files
