#pragma once

#include "cli/invocation.h"
#include "files/io/system.h"
#include "files/messages.h"

#include <iosfwd>
#include <string>
#include <vector>

// The program's command line: the batch, the months and the interval data
// over their files, --help and --version (the forms in cli/invocation.h).

namespace kandelo::cli {

// Exit statuses.
inline constexpr int AllRowsComputed = 0;
inline constexpr int SomeRowsRefused = 1;
inline constexpr int UsageOrFileError = 2;

// Runs what the arguments ask for on the command line: a usage error is said
// and ends the run. Standard input is read for the file name "-"; standard
// output is written when there is no -o. A usage, file or input error is one
// line on err, in the language given, and so is any other fault (memory
// running out, a broken invariant), which ends the run: no row is refused
// for it, and OUT is left as it was. Returns the exit status. An
// interruption while the result's temporary file exists removes it and ends
// the program as the signal would have.
int runCommandLine(const Reading& reading, std::istream& in, std::ostream& out, std::ostream& err,
    files::Language language = files::languageOfUser());
int runCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err,
    files::Language language = files::languageOfUser());

// "kandelo --months [FILE]" or "kandelo --interval [FILE]" where the window
// has no display to open on:
// one line on err that says how to work the file out without it. Returns
// the exit status.
int refuseWindowWithoutDisplay(
    const Invocation& asked, std::ostream& err, files::Language language = files::languageOfUser());

} // namespace kandelo::cli
