/*
 * Draws a row counter on standard error, and only when standard error is a terminal. Calls to row
 * are throttled by the row count and by the clock, and done ends the line only after something was
 * printed.
 */
#include "cli/progress.h"

#include "files/io/system.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace kandelo::cli {

TerminalProgress::TerminalProgress(std::ostream& err)
    : err_(err)
    , shown_(files::standardErrorIsTerminal())
{
}

void TerminalProgress::row(std::size_t rows)
{
    // Only every 1024th count reads the clock, which keeps the check cheap.
    if (!shown_ || rows % 1024 != 0)
        return;
    const auto now = Clock::now();
    // Nothing is shown in the first second, and after that at most once every 200 ms.
    if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(200))
        return;
    last_ = now;
    printed_ = true;
    show(rows, "");
}

void TerminalProgress::done(std::size_t rows)
{
    if (printed_)
        show(rows, "\n");
}

// The line is written whole, so a terminal never shows half of it.
void TerminalProgress::show(std::size_t rows, const char* end)
{
    char line[64];
    const int length = std::snprintf(line, sizeof line, "\r%zu 行 / rows%s", rows, end);
    // When snprintf truncates, it returns the full length, so the length is clamped to what the
    // buffer holds.
    files::writeText(err_, std::string_view(line, static_cast<std::size_t>(std::min<int>(length, sizeof line - 1))));
}

} // namespace kandelo::cli
