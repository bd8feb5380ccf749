// The POSIX side of what the command line needs of the system (batch/io/system.h).
#include "files/io/system.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ostream>

namespace kandelo::files {

std::vector<std::string> commandLineArguments(int argc, char* argv[])
{
    // argv[0], the program's name, is skipped, and the other arguments' bytes are kept as the
    // system gave them.
    return std::vector<std::string>(argv + 1, argv + argc);
}

void prepareStandardStreams()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        // fcntl fails with EBADF only for a descriptor that is not open; any other outcome leaves
        // the descriptor alone.
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        // open takes the lowest free descriptor, normally this very one. dup2 moves it there only
        // when it landed elsewhere, and a failed open leaves the descriptor closed.
        if (opened >= 0 && opened != descriptor) {
            ::dup2(opened, descriptor);
            ::close(opened);
        }
    }
}

Language languageOfUser()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and non-empty decides, even when it names neither
        // language: LANG=ja_JP.UTF-8 alone gives Japanese, but LC_ALL=C with that LANG gives
        // English.
        if (value && *value)
            return std::string_view(value).substr(0, 2) == "ja" ? Language::Japanese : Language::English;
    }
    return Language::English;
}

int lastSystemError()
{
    return errno;
}

bool isDeviceName(const std::string&)
{
    return false;
}

std::string devicePath(const std::string& path)
{
    return path;
}

bool namesConsole(const std::string&)
{
    return false;
}

bool writeConsoleText(std::string_view)
{
    errno = ENOTTY; // no path names the console here
    return false;
}

bool hasDisplay(const std::vector<std::string>& arguments)
{
    // Only an argument exactly equal to "-platform" counts.
    if (std::find(arguments.begin(), arguments.end(), "-platform") != arguments.end())
        return true;
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

bool standardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

bool isConsole(std::ostream&)
{
    return false;
}

bool writeText(std::ostream& stream, std::string_view utf8)
{
    // The stream is flushed before it is tested, so a failure to write buffered bytes shows in its
    // state.
    stream.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
    stream.flush();
    return static_cast<bool>(stream);
}

} // namespace kandelo::files
