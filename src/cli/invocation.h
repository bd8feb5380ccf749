#pragma once

#include "files/encoding.h"
#include "files/messages.h"
#include "interval/bank.h"
#include "interval/columns.h"
#include "months/sheet.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// What one run of the program is asked for, read once from its arguments
// (the program's name not among them) by one table of options:
//   kandelo                                       the screens
//   kandelo --months [FILE]                       the window of the months
//   kandelo --interval [FILE]                     the window of the interval data
//   kandelo --batch IN [-o OUT] …                 the batch
//   kandelo --months IN --frequency HZ [--target PF] [-o OUT] …
//   kandelo --interval IN --frequency HZ [--installed KVAR] [--circuit N]
//           [--slot-start] [--column ROLE=HEADING]… [--steps STEPS|auto [--target PF]
//           [--fixed KVAR] [--contract KW --unit-price YEN] [--cost YEN]]
//           [-o OUT] …
//   kandelo --help | --version
// An option's value is the argument after it whatever it looks like, or
// follows "=" ("--batch=IN", "-oOUT", "-o=OUT"); "--" ends the options. Qt's
// own options for the windows (-platform NAME, -style NAME, -reverse, …) are
// passed over where an option may stand.

namespace kandelo::cli {

enum class Mode { Screens, MonthsWindow, IntervalWindow, Help, Version, Batch, Months, Interval };

struct Invocation {
    Mode mode = Mode::Screens;
    std::optional<std::string> input;  // "-" is standard input; the window's file, if any
    std::optional<std::string> output; // standard output without it, or for "-"
    files::Encoding encoding = files::Encoding::Utf8WithBom;
    std::optional<files::Encoding> inputEncoding;
    std::optional<std::string> target; // the months' plan's, as typed
    std::optional<months::Frequency> frequency;
    std::optional<std::string> installed; // the interval data's connected capacitor, as typed
    std::optional<int> circuit;
    interval::SlotMark mark = interval::SlotMark::End; // what the interval data's time stamps mark
    std::vector<interval::Assignment> columns;
    interval::BankSettings bank; // the interval data's automatic bank: no bank without steps
};

// Whether the mode opens a window rather than runs on the command line.
bool opensWindow(Mode mode);

// The invocation the arguments ask for, or the usage error, in one line.
using Reading = std::variant<Invocation, files::Text>;
Reading readArguments(const std::vector<std::string>& arguments);

} // namespace kandelo::cli
