/*
 * Turns the program's arguments into one Invocation in two passes. split walks the arguments once.
 * It matches each one against the Options table by long name or by letter, and it passes over Qt's
 * window options. It gathers the options with their values and the arguments that are no option.
 * invocationOf then checks that no option repeats, that there is at most one mode and one file,
 * and that each option goes with that mode. It picks the mode, checks and converts each value into
 * its field, and checks steps last because they need the frequency. Every usage error is thrown
 * through refuse as files::FileError, and readArguments turns it into the message it returns.
 */
#include "cli/invocation.h"

#include "cli/messages.h"
#include "interval/setting.h"
#include "interval/steps.h"
#include "months/months_calc.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace kandelo::cli {

namespace {

// There is one value for each row of Options. entry() relies on every value having a row.
enum class Option {
    Batch,
    Months,
    Interval,
    Output,
    Encoding,
    InputEncoding,
    Target,
    Frequency,
    Installed,
    Circuit,
    SlotStart,
    Column,
    Steps,
    Fixed,
    Contract,
    UnitPrice,
    Cost,
    Help,
    Version
};

// The program's options, each once: how it is written, whether it takes a
// value, and the modes it goes with (none named: any).
struct OptionEntry {
    Option option;
    std::string_view name;
    // Entries with 0 have only their long name.
    char letter; // its short name, as in -o; 0 for none
    // When true, split takes the value after "=" or from the next argument. When false, "=" after
    // the name is refused, except for the two modes that take a file.
    bool takesValue;
    // Only --column is true. It alone escapes the given-twice check and may append several
    // assignments.
    bool repeatable;
    // Only the first `modes` elements count. The rest are value-initialized, which is
    // Option::Batch, and must not be read.
    std::array<Option, 2> goesWith;
    int modes; // of goesWith, how many are named
};
// Long names are unique, so find_if in split finds at most one row.
constexpr std::array<OptionEntry, 19> Options{{
    {Option::Batch, "--batch", 0, true, false, {}, 0},
    {Option::Months, "--months", 0, false, false, {}, 0},
    {Option::Interval, "--interval", 0, false, false, {}, 0},
    {Option::Output, "--output", 'o', true, false, {}, 0},
    {Option::Encoding, "--encoding", 0, true, false, {}, 0},
    {Option::InputEncoding, "--input-encoding", 0, true, false, {}, 0},
    {Option::Target, "--target", 0, true, false, {Option::Months, Option::Interval}, 2},
    {Option::Frequency, "--frequency", 0, true, false, {Option::Months, Option::Interval}, 2},
    {Option::Installed, "--installed", 0, true, false, {Option::Interval}, 1},
    {Option::Circuit, "--circuit", 0, true, false, {Option::Interval}, 1},
    {Option::SlotStart, "--slot-start", 0, false, false, {Option::Interval}, 1},
    {Option::Column, "--column", 0, true, true, {Option::Interval}, 1},
    {Option::Steps, "--steps", 0, true, false, {Option::Interval}, 1},
    {Option::Fixed, "--fixed", 0, true, false, {Option::Interval}, 1},
    {Option::Contract, "--contract", 0, true, false, {Option::Interval}, 1},
    {Option::UnitPrice, "--unit-price", 0, true, false, {Option::Interval}, 1},
    {Option::Cost, "--cost", 0, true, false, {Option::Interval}, 1},
    {Option::Help, "--help", 'h', false, false, {}, 0},
    {Option::Version, "--version", 0, false, false, {}, 0},
}};
// Modes are collected in this order, so with "--interval --batch x" the not-together message names
// --batch first.
constexpr std::array<Option, 3> FileModes{Option::Batch, Option::Months, Option::Interval};

// This is a precondition: `option` must have a row, because the result of find_if is dereferenced
// without a check against end.
const OptionEntry& entry(Option option)
{
    return *std::find_if(Options.begin(), Options.end(), [option](const OptionEntry& s) { return s.option == option; });
}

// The modes whose file is the one argument that is no option.
bool takesPositionalFile(Option option)
{
    // --batch is not one of them, because its file is its own value.
    return option == Option::Months || option == Option::Interval;
}

// Qt's documented options of a program with windows (QGuiApplication and
// QApplication), which the windows take from the command line.
struct QtOption {
    std::string_view name;
    bool takesValue;
};
// The options with a value take the next argument as that value. -reverse and -widgetcount take
// none.
constexpr std::array<QtOption, 14> QtOptions{{
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowicon", true},
    {"-qwindowtitle", true},
    {"-session", true},
    {"-display", true},
    {"-geometry", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-reverse", false},
    {"-widgetcount", false},
}};
// Those also written with their value after "=".
constexpr std::array<std::string_view, 3> QtAssignedOptions{"-style=", "-stylesheet=", "-qmljsdebugger="};

// How many arguments a Qt option at `at` takes up, with its value; 0 for none.
std::size_t qtOptionLength(const std::vector<std::string>& arguments, std::size_t at)
{
    // For example, "-style=fusion" returns 1, "-style fusion" returns 2, and "-reverse" returns 1.
    // "-style" as the last argument returns 0 and falls through to the short options, which refuse
    // it as unknown.
    const std::string_view argument = arguments[at];
    for (const std::string_view assigned : QtAssignedOptions)
        if (argument.size() > assigned.size() && argument.starts_with(assigned))
            return 1;
    for (const QtOption& option : QtOptions) {
        if (argument != option.name)
            continue;
        if (!option.takesValue)
            return 1;
        // A Qt option that needs a value but is last counts as 0 rather than reading past the end.
        return at + 1 < arguments.size() ? 2 : 0;
    }
    return 0;
}

// An option as the arguments give it: as it was written ("-o", "--output").
struct Given {
    // This points into the static Options table, so it stays valid, and comparing pointers tells
    // options apart whatever name they were written with.
    const OptionEntry* entry;
    // This is the name without any "=value" part ("--batch", or "-o" for "-ofile"). Usage messages
    // quote it.
    std::string written;
    std::string value;
};

struct Arguments {
    std::vector<Given> options;
    std::vector<std::string> positional;

    // This finds the first occurrence. Options that are not repeatable are refused when given
    // twice, so for them it is the only one.
    const Given* find(Option option) const
    {
        const auto found = std::find_if(
            options.begin(), options.end(), [option](const Given& given) { return given.entry->option == option; });
        return found == options.end() ? nullptr : &*found;
    }
    bool has(Option option) const { return find(option) != nullptr; }
};

// Usage errors share the type of file errors. readArguments is where they are caught.
[[noreturn]] void refuse(files::Text message)
{
    throw files::FileError(std::move(message));
}

Arguments split(const std::vector<std::string>& arguments)
{
    Arguments split;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // This takes the next argument whatever it looks like and moves `at` past it. So "-o
        // --help" writes to a file named "--help". A missing value is refused, naming the option
        // as written.
        const auto valueAfter = [&](const std::string& written) {
            if (at + 1 >= arguments.size())
                refuse(message::missingValue(written));
            return arguments[++at];
        };
        // "-" is standard input, not an option. After "--", every argument is kept as a file, even
        // another "--".
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            split.positional.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument.starts_with("--")) {
            // In "--batch=in.csv" the name is "--batch" and the value is "in.csv". "--batch="
            // gives an empty value, which fileNamed later refuses.
            const std::size_t equals = argument.find('=');
            const std::string name = argument.substr(0, equals);
            const auto found = std::find_if(
                Options.begin(), Options.end(), [&name](const OptionEntry& s) { return s.name == name; });
            if (found == Options.end())
                refuse(message::unknownOption(name));
            if (equals == std::string::npos) {
                split.options.push_back({&*found, name, found->takesValue ? valueAfter(name) : std::string()});
            } else if (found->takesValue) {
                split.options.push_back({&*found, name, argument.substr(equals + 1)});
            } else if (takesPositionalFile(found->option)) { // "--months=FILE"
                split.options.push_back({&*found, name, {}});
                split.positional.push_back(argument.substr(equals + 1));
            } else {
                // For example, "--help=x" is refused, and the message names only "--help".
                refuse(message::unknownOption(name));
            }
        } else if (const std::size_t length = qtOptionLength(arguments, at)) {
            at += length - 1;
        } else {
            // Only the second character is matched. For example, "-ofile.csv" and "-o=file.csv"
            // both give "file.csv". "-hx" is refused because -h takes no value, and "-x" is
            // refused as unknown.
            const auto found = std::find_if(
                Options.begin(), Options.end(), [&argument](const OptionEntry& s) { return s.letter == argument[1]; });
            if (found == Options.end() || (!found->takesValue && argument.size() > 2))
                refuse(message::unknownOption(argument));
            const std::string written = argument.substr(0, 2);
            std::string value;
            if (found->takesValue)
                value = argument.size() > 2 ? argument.substr(argument[2] == '=' ? 3 : 2) : valueAfter(written);
            split.options.push_back({&*found, written, value});
        }
    }
    return split;
}

// For input, "utf-8-bom" is accepted but read as Utf8, even though the message for input lists
// only "utf-8, cp932".
files::Encoding encodingValue(const std::string& name, bool forInput)
{
    const auto encoding = files::encodingNamed(name);
    if (!encoding)
        refuse(message::unknownEncoding(name, forInput ? "utf-8, cp932" : "utf-8-bom, utf-8, cp932"));
    return forInput && *encoding == files::Encoding::Utf8WithBom ? files::Encoding::Utf8 : *encoding;
}

int circuitValue(const std::string& value)
{
    int circuit = 0;
    // The whole text must parse. For example, "3" gives 3, "02" gives 2, and "+2", " 2", "2a" and
    // "0" are refused. A number too large for int gives result_out_of_range and is refused as
    // well.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), circuit);
    if (error != std::errc() || end != value.data() + value.size() || circuit < 1)
        refuse(message::notACircuit(value));
    return circuit;
}

interval::Assignment columnValue(const std::string& value)
{
    // This splits at the first "=", so a heading may itself contain "=". For example, "kwh=電力量"
    // gives the kwh role. "kwh=" with no heading, or text with no "=", is refused.
    const std::size_t equals = value.find('=');
    const std::optional<interval::ColumnMeaning> meaning =
        equals == std::string::npos ? std::nullopt : interval::roleNamed(value.substr(0, equals));
    if (!meaning || equals + 1 == value.size())
        refuse(message::notAColumn(value));
    return {*meaning, value.substr(equals + 1)};
}

// A figure of 0 or more as an option gives it, as typed.
std::string figureValue(const std::string& option, const std::string& value)
{
    // An empty value is refused here whatever readSetting says about it. A value that is taken is
    // returned exactly as typed.
    if (const std::optional<std::string> problem = interval::readSetting(value, option, interval::AtLeastZero).problem;
        problem || value.empty())
        refuse(message::figureNotTaken(option, value));
    return value;
}

Invocation invocationOf(const Arguments& given)
{
    // Each option once, in any of its names.
    for (auto at = given.options.begin(); at != given.options.end(); ++at)
        if (!at->entry->repeatable
            && std::any_of(given.options.begin(), at, [&at](const Given& before) { return before.entry == at->entry; }))
            refuse(message::givenTwice(at->written));

    std::vector<Option> modes;
    for (const Option mode : FileModes)
        if (given.has(mode))
            modes.push_back(mode);
    if (modes.size() > 1)
        refuse(message::notTogether(entry(modes[0]).name, entry(modes[1]).name));
    const bool positionalFile = !modes.empty() && takesPositionalFile(modes.front());
    // With "--months a.csv b.csv", the message names b.csv.
    if (positionalFile && given.positional.size() > 1)
        refuse(message::oneFile(entry(modes.front()).name, given.positional.back()));
    // Without --months or --interval, any file left over is refused. For example, "kandelo in.csv"
    // is refused because --batch's file must be its value.
    if (!positionalFile && !given.positional.empty())
        refuse(message::unexpectedArgument(given.positional.front()));
    // This runs before the --help check, so "--help --installed 5" is a usage error rather than
    // help. An option that needs a mode is refused when no mode is given.
    for (const Given& option : given.options) {
        const OptionEntry& s = *option.entry;
        const auto goesWith = s.goesWith.begin() + s.modes;
        if (s.modes > 0 && (modes.empty() || std::find(s.goesWith.begin(), goesWith, modes.front()) == goesWith))
            refuse(message::goesWith(s.name, entry(s.goesWith[0]).name, s.modes > 1 ? entry(s.goesWith[1]).name : ""));
    }

    Invocation invocation;
    // Reached only when there are no options and, from the checks above, no files either. This
    // includes a command line with only Qt options.
    if (given.options.empty())
        return invocation; // the screens
    // A file of no name ("", "--batch=") is none.
    const auto fileNamed = [&](const std::string& name) {
        if (name.empty())
            refuse(message::inputNeeded(entry(modes.front()).name));
        return name;
    };
    // Only when the mode option is the one option given. For example, "--months" opens an empty
    // window and "--months m.csv" opens it on that file. "--months m.csv -o r.csv" falls through
    // and computes instead.
    if (given.options.size() == 1 && positionalFile) {
        invocation.mode = modes.front() == Option::Months ? Mode::MonthsWindow : Mode::IntervalWindow;
        if (!given.positional.empty())
            invocation.input = fileNamed(given.positional.front());
        return invocation;
    }
    // --help wins over --version and over any mode. For example, "--batch x --help" prints the
    // help, and the batch file is never checked.
    if (given.has(Option::Help)) {
        invocation.mode = Mode::Help;
        return invocation;
    }
    if (given.has(Option::Version)) {
        invocation.mode = Mode::Version;
        return invocation;
    }
    // For example, "-o out.csv" on its own.
    if (modes.empty())
        refuse(message::nothingToDo());
    // For example, "--months --frequency 50" has a mode but no file.
    if (positionalFile && given.positional.empty())
        refuse(message::inputNeeded(entry(modes.front()).name));
    invocation.mode = modes.front() == Option::Batch ? Mode::Batch
        : modes.front() == Option::Months            ? Mode::Months
                                                     : Mode::Interval;
    // find(Option::Batch) cannot be null here, because the Batch mode was found among the options.
    invocation.input = fileNamed(positionalFile ? given.positional.front() : given.find(Option::Batch)->value);

    // The options are handled in the order given. Since none repeats except --column, no field is
    // overwritten, and the column assignments keep their order.
    for (const Given& option : given.options) {
        const std::string& value = option.value;
        switch (option.entry->option) {
        case Option::Target:
            if (!months::isTarget(value))
                refuse(message::targetNotTaken(value));
            invocation.target = value;
            // The same target serves both the months' plan and the interval data's automatic bank.
            invocation.bank.target = value;
            break;
        case Option::Frequency:
            invocation.frequency = months::frequencyNamed(value);
            if (!invocation.frequency)
                refuse(message::unknownFrequency(value));
            break;
        case Option::Output:
            // An empty value can only come from "--output=", "-o=", or an empty next argument.
            if (value.empty())
                refuse(message::missingValue(option.written));
            // "-o -" leaves output empty, which means standard output.
            if (value != "-")
                invocation.output = value;
            break;
        case Option::Encoding:
        case Option::InputEncoding:
            if (value.empty())
                refuse(message::missingValue(option.written));
            if (option.entry->option == Option::Encoding)
                invocation.encoding = encodingValue(value, false);
            else
                invocation.inputEncoding = encodingValue(value, true);
            break;
        case Option::Installed:
            invocation.installed = figureValue(option.written, value);
            break;
        case Option::Fixed:
            invocation.bank.fixedPart = figureValue(option.written, value);
            break;
        case Option::Contract:
            invocation.bank.contractKw = figureValue(option.written, value);
            break;
        case Option::UnitPrice:
            invocation.bank.unitPrice = figureValue(option.written, value);
            break;
        case Option::Cost:
            invocation.bank.cost = figureValue(option.written, value);
            break;
        case Option::Steps:
            // These are kept as typed. They are checked after the loop because reading them needs
            // the frequency, which may come later on the command line.
            invocation.bank.steps = value;
            break;
        case Option::Circuit:
            invocation.circuit = circuitValue(value);
            break;
        case Option::SlotStart:
            invocation.mark = interval::SlotMark::Start;
            break;
        case Option::Column:
            invocation.columns.push_back(columnValue(value));
            break;
        case Option::Batch:
        case Option::Months:
        case Option::Interval:
        case Option::Help:
        case Option::Version:
            break;
        }
    }
    // Only --interval requires the frequency on the command line. --months may take it from its
    // file.
    if (invocation.mode == Mode::Interval && !invocation.frequency)
        refuse(message::frequencyNeeded());
    if (invocation.mode == Mode::Interval && given.has(Option::Steps)) {
        // *invocation.frequency is set, because the check just above refuses its absence. When
        // readSteps gives no problem of its own, the fallback message asks for standard units
        // joined by "+".
        const interval::StepsRequest steps = interval::readSteps(invocation.bank.steps, *invocation.frequency);
        if (steps.kind == interval::StepsRequest::Kind::None)
            refuse(message::stepsNotTaken(
                invocation.bank.steps, steps.problem.value_or("標準容量を + でつないで指定してください")));
    }
    return invocation;
}

} // namespace

// The three modes are the screens and the two windows. Help, version and the three computing modes
// run on the command line.
bool opensWindow(Mode mode)
{
    return mode == Mode::Screens || mode == Mode::MonthsWindow || mode == Mode::IntervalWindow;
}

Reading readArguments(const std::vector<std::string>& arguments)
{
    // Only files::FileError becomes the returned message. Any other exception thrown while reading
    // passes on to the caller.
    try {
        return invocationOf(split(arguments));
    } catch (const files::FileError& usage) {
        return usage.message();
    }
}

} // namespace kandelo::cli
