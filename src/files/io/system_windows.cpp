// The Windows side of what the command line needs of the system (batch/io/system.h).
#include "files/io/system.h"

#include "files/device_names.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <iostream>
#include <string>

namespace kandelo::files {

namespace {

std::string utf8Of(const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring wideOf(std::string_view utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// Text in the code page of the program's console, as the console's own tools
// (more, type) and a text editor read it; with no console, the code page a
// console would have. A character the code page lacks becomes "?".
std::string inConsoleCodePage(std::string_view utf8)
{
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0)
        codePage = GetOEMCP();
    if (codePage == CP_UTF8)
        return std::string(utf8);
    const std::wstring wide = wideOf(utf8);
    const int size =
        WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The console behind a standard stream, or nothing when it goes elsewhere.
HANDLE consoleOf(std::ostream& stream)
{
    const DWORD which = &stream == &std::cout ? STD_OUTPUT_HANDLE : &stream == &std::cerr ? STD_ERROR_HANDLE : 0;
    if (which == 0)
        return nullptr;
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    return handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// Writes UTF-8 text to a console as its characters.
bool writeToConsole(HANDLE console, std::string_view utf8)
{
    const std::wstring wide = wideOf(utf8);
    DWORD written = 0;
    return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
}

} // namespace

std::vector<std::string> commandLineArguments(int, char*[])
{
    // The wide arguments: those of char are in the ANSI code page, which
    // cannot hold every file name.
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int at = 1; wide && at < count; ++at)
        arguments.push_back(utf8Of(wide[at], static_cast<int>(wcslen(wide[at]))));
    LocalFree(wide);
    return arguments;
}

void prepareStandardStreams()
{
    for (int descriptor = 0; descriptor <= 2; ++descriptor)
        _setmode(descriptor, _O_BINARY);
}

Language languageOfUser()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese : Language::English;
}

int lastSystemError()
{
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_DIRECTORY:
        return EISDIR;
    default:
        return errno != 0 ? errno : EIO;
    }
}

bool isDeviceName(const std::string& path)
{
    return windowsDevice(path) != WindowsDevice::None;
}

std::string devicePath(const std::string& path)
{
    return isDeviceName(path) ? "\\\\.\\" + std::string(windowsDeviceName(path)) : path;
}

bool namesConsole(const std::string& path)
{
    return windowsDevice(path) == WindowsDevice::Console;
}

bool writeConsoleText(std::string_view utf8)
{
    // The console's screen, wherever standard output goes.
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return false;
    const bool written = writeToConsole(console, utf8);
    const DWORD error = GetLastError();
    CloseHandle(console);
    SetLastError(error);
    return written;
}

bool hasDisplay(const std::vector<std::string>&)
{
    return true;
}

bool standardErrorIsTerminal()
{
    return consoleOf(std::cerr) != nullptr;
}

bool isConsole(std::ostream& stream)
{
    return consoleOf(stream) != nullptr;
}

bool writeText(std::ostream& stream, std::string_view utf8)
{
    stream.flush();
    if (const HANDLE console = consoleOf(stream))
        return writeToConsole(console, utf8);
    const bool standard = &stream == &std::cout || &stream == &std::cerr;
    const std::string bytes = standard ? inConsoleCodePage(utf8) : std::string(utf8);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.flush();
    return static_cast<bool>(stream);
}

} // namespace kandelo::files
