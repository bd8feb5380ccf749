/*
 * Builds the command line's usage messages, each as a Text of two strings: a Japanese wording
 * first and an English one second, with the offending argument, option or value spliced into both.
 * Each function only joins strings, and none of them keeps state between calls. Only
 * targetNotTaken reads its value, through core::readTypedNumber, to pick between two wordings. The
 * two no-display messages build a whole command to suggest, and they use the file name when one is
 * known.
 */
#include "cli/messages.h"

#include "core/number_parse.h"
#include "interval/captions.h"
#include "months/captions.h"

#include <string>

namespace kandelo::cli::message {

namespace {

// A string literal and a std::string_view have no operator+ between them, so every piece goes
// through a std::string first and the chain of + works on std::string.
std::string str(std::string_view text)
{
    return std::string(text);
}

} // namespace

// The argument is quoted as given, with a pointer to the help text.
Text unknownOption(std::string_view argument)
{
    return {"不明なオプションです：" + str(argument) + "（kandelo --help を参照）",
        "unknown option " + str(argument) + " (see kandelo --help)"};
}

// This is for a bare argument that is not an option. The wording says the input file belongs after
// --batch.
Text unexpectedArgument(std::string_view argument)
{
    return {"オプションではない引数です：" + str(argument)
            + "（入力ファイルは --batch で指定します。kandelo --help を参照）",
        "unexpected argument " + str(argument) + " (the input file goes after --batch; see kandelo --help)"};
}

Text missingValue(std::string_view option)
{
    return {"オプション " + str(option) + " には値が必要です（kandelo --help を参照）",
        "option " + str(option) + " needs a value (see kandelo --help)"};
}

Text givenTwice(std::string_view option)
{
    return {"オプション " + str(option) + " が二度指定されています（kandelo --help を参照）",
        "option " + str(option) + " is given twice (see kandelo --help)"};
}

// choices is inserted in both languages as the list of accepted names, in parentheses.
Text unknownEncoding(std::string_view name, std::string_view choices)
{
    return {"不明な文字コードです：" + str(name) + "（" + str(choices) + "）",
        "unknown encoding " + str(name) + " (" + str(choices) + ")"};
}

Text nothingToDo()
{
    return {"することがありません：--batch 入力.csv（kandelo --help を参照）",
        "nothing to do: --batch IN.csv (see kandelo --help)"};
}

// The two option names appear in the order given, in both languages.
Text notTogether(std::string_view first, std::string_view second)
{
    return {str(first) + " と " + str(second) + " は一緒に使えません",
        str(first) + " and " + str(second) + " do not go together"};
}

// An empty otherMode, which is the default in the header, gives the one-mode wording, for example
// "--x goes with --batch". A non-empty one gives "--x goes with --batch or --months".
Text goesWith(std::string_view option, std::string_view mode, std::string_view otherMode)
{
    if (otherMode.empty())
        return {str(option) + " は " + str(mode) + " と一緒に使います", str(option) + " goes with " + str(mode)};
    return {str(option) + " は " + str(mode) + " か " + str(otherMode) + " と一緒に使います",
        str(option) + " goes with " + str(mode) + " or " + str(otherMode)};
}

// Both texts say that "-" stands for standard input.
Text inputNeeded(std::string_view mode)
{
    return {str(mode) + " には入力のファイルが要ります（標準入力は「-」）",
        str(mode) + " needs an input file (\"-\" for standard input)"};
}

// argument is the surplus file name, the one past the single input the mode accepts.
Text oneFile(std::string_view mode, std::string_view argument)
{
    return {str(mode) + " の入力ファイルは一つです：" + str(argument) + "（kandelo --help を参照）",
        str(mode) + " takes one input file: " + str(argument) + " is one too many (see kandelo --help)"};
}

Text frequencyNeeded()
{
    return {"周波数を --frequency 50 か --frequency 60 で指定してください",
        "give the frequency with --frequency 50 or --frequency 60"};
}

Text unknownFrequency(std::string_view value)
{
    return {"周波数「" + str(value) + "」は 50 か 60 です", "the frequency \"" + str(value) + "\" is 50 or 60"};
}

// A value that readTypedNumber reads as Kind::TooSmall, a number whose digits are too small to
// tell from 0, gets its own wording. Every other kind falls through to the general wording, which
// states the accepted range.
Text targetNotTaken(std::string_view value)
{
    if (core::readTypedNumber(value).kind == core::TypedNumber::Kind::TooSmall)
        return {"目標力率「" + str(value) + "」は 0 に近すぎて扱えない数字です",
            "the target power factor \"" + str(value) + "\" is too near 0 to work with"};
    return {"目標力率「" + str(value) + "」は読めません：0 より大きく 100 以下の半角数字で指定してください",
        "the target power factor \"" + str(value) + "\" is not a half-width number above 0 and at most 100"};
}

Text notACircuit(std::string_view value)
{
    return {"回路「" + str(value) + "」は読めません：1 以上の半角の整数で指定してください",
        "the circuit \"" + str(value) + "\" is not a half-width whole number of 1 or more"};
}

// option names the figure in the message, so one function serves several options. Both texts state
// the limit of six decimals.
Text figureNotTaken(std::string_view option, std::string_view value)
{
    return {str(option) + "「" + str(value) + "」は読めません：0 以上の半角数字（小数は 6 桁まで）で指定してください",
        str(option) + " \"" + str(value) + "\" is not a half-width figure of 0 or more (at most 6 decimals)"};
}

// problem is spliced into the Japanese text only. The English text spells out the accepted form
// itself: up to twelve units joined by +, or auto.
Text stepsNotTaken(std::string_view value, std::string_view problem)
{
    return {"--steps「" + str(value) + "」は読めません：" + str(problem),
        "--steps \"" + str(value) + "\" cannot be read: up to 12 standard units joined by + (50+100+100), or auto"};
}

Text notAColumn(std::string_view value)
{
    return {"--column「" + str(value) + "」は読めません：役割=見出し（役割は kandelo --help を参照）",
        "--column \"" + str(value) + "\" is not ROLE=HEADING (the roles are in kandelo --help)"};
}

// With no file, "FILE" stands in the suggested command and the English says "a file" rather than
// "the file".
Text noDisplay(const std::optional<std::string>& file)
{
    // The command ends after "--target ", so each language appends its own placeholder for the
    // power factor, followed by "-o -".
    const std::string command = "kandelo --months " + file.value_or("FILE") + " --frequency 50|60 --target ";
    return {"画面がないため" + str(months::WindowTitle) + "の窓を開けません。窓なしで計算するには：" + command
            + "目標力率 -o -（ファイルにある周波数と目標力率は省けます。kandelo --help を参照）",
        "there is no display for the window " + str(months::WindowTitle) + "; to work " + (file ? "the" : "a")
            + " file out without it: " + command
            + "PF -o - (the frequency and the target may be left out where the file has them; see kandelo --help)"};
}

// This has the same shape as noDisplay, with --interval, no --target, and "-o -" already in the
// command.
Text noDisplayForInterval(const std::optional<std::string>& file)
{
    const std::string command = "kandelo --interval " + file.value_or("FILE") + " --frequency 50|60 -o -";
    return {"画面がないため" + str(interval::WindowTitle) + "の窓を開けません。窓なしで計算するには：" + command
            + "（kandelo --help を参照）",
        "there is no display for the window " + str(interval::WindowTitle) + "; to work " + (file ? "the" : "a")
            + " file out without it: " + command + " (see kandelo --help)"};
}

} // namespace kandelo::cli::message
