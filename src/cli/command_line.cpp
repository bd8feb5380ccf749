#include "cli/command_line.h"

#include "batch/batch_run.h"
#include "batch/options.h"
#include "cli/help.h"
#include "cli/messages.h"
#include "cli/progress.h"
#include "files/encoding.h"
#include "files/io/files.h"
#include "files/io/interruption.h"
#include "files/output.h"
#include "interval/interval_run.h"
#include "months/months_run.h"
#include "program/version.h"

#include <cerrno>
#include <functional>
#include <new>
#include <ostream>

namespace kandelo::cli {

namespace {

constexpr std::string_view ProgramName = "kandelo";

// Writes text to standard output as the terminal shows it; a failed write is an error.
void writeOut(std::ostream& out, std::string_view text)
{
    if (!files::writeText(out, text))
        throw files::FileError(files::message::cannotWriteStandardOutput(errno));
}

// A console, which shows characters: the result goes to it as text, a
// character cut between two writes held back until it is whole.
class ConsoleOutput final : public files::ByteSink {
public:
    explicit ConsoleOutput(std::function<void(std::string_view)> show)
        : show_(std::move(show))
    {
    }
    void write(std::string_view bytes) override
    {
        pending_ += bytes;
        const std::size_t whole = files::wholeCharactersLength(pending_);
        show_(std::string_view(pending_).substr(0, whole));
        pending_.erase(0, whole);
    }
    void commit() override
    {
        show_(pending_);
        pending_.clear();
    }

private:
    std::function<void(std::string_view)> show_;
    std::string pending_;
};

void writeError(std::ostream& err, const files::Text& message, files::Language language)
{
    files::writeText(err, std::string(ProgramName) + ": " + message.in(language) + '\n');
}

// What a run over the files tells of itself.
struct Outcome {
    bool anyRefused = false;
    std::size_t replacedCharacters = 0;
};

// Opens the output (a file, else standard output) and the input, runs over
// them, commits the output once the run is complete, and tells what CP932
// could not hold. The run takes the encoding of the result, the input and
// the output: a console gets the result as text, whatever encoding a file
// or a pipe would get.
template <typename Run>
int runOverFiles(const Invocation& invocation, std::istream& in, std::ostream& out, std::ostream& err,
    files::Language language, const Run& run)
{
    const bool consoleNamed = invocation.output && files::namesConsole(*invocation.output);
    const bool console = consoleNamed || (!invocation.output && files::isConsole(out));
    const files::Encoding encoding = console ? files::Encoding::Utf8 : invocation.encoding;
    const std::unique_ptr<files::ByteSink> file =
        invocation.output && !consoleNamed ? files::openOutputFile(*invocation.output) : nullptr;
    files::StreamOutput standardOutput(out);
    ConsoleOutput consoleOutput([&](std::string_view text) {
        if (!consoleNamed)
            writeOut(out, text);
        else if (!files::writeConsoleText(text))
            throw files::FileError(files::message::cannotWrite(*invocation.output, files::lastSystemError()));
    });
    files::ByteSink& output = file ? *file : console ? static_cast<files::ByteSink&>(consoleOutput) : standardOutput;
    const std::unique_ptr<files::ByteSource> input = files::openInput(*invocation.input, in);
    const Outcome outcome = run(encoding, *input, output);
    output.commit();
    if (outcome.replacedCharacters > 0)
        writeError(err, files::message::writtenAsQuestionMarks(outcome.replacedCharacters), language);
    // A character written as "?" is a change to what the user gave: told by
    // the status as well as on standard error.
    return outcome.anyRefused || outcome.replacedCharacters > 0 ? SomeRowsRefused : AllRowsComputed;
}

int run(const Invocation& invocation, std::istream& in, std::ostream& out, std::ostream& err, files::Language language)
{
    const std::string& name = *invocation.input;
    switch (invocation.mode) {
    case Mode::Help:
        writeOut(out, helpText());
        return AllRowsComputed;
    case Mode::Version:
        writeOut(out, std::string(ProgramName) + ' ' + std::string(program::Version) + '\n');
        return AllRowsComputed;
    case Mode::Months:
        return runOverFiles(invocation, in, out, err, language, [&](files::Encoding encoding, auto& input, auto& output) {
            const months::RunSettings settings{
                name, encoding, invocation.inputEncoding, invocation.target, invocation.frequency};
            const months::MonthsSummary summary = months::runMonths(settings, input, output);
            return Outcome{summary.anyRefused, summary.replacedCharacters};
        });
    case Mode::Interval:
        return runOverFiles(invocation, in, out, err, language, [&](files::Encoding encoding, auto& input, auto& output) {
            interval::RunSettings settings;
            settings.read.encoding = invocation.inputEncoding;
            settings.read.circuit = invocation.circuit;
            settings.read.mark = invocation.mark;
            settings.read.assignments = invocation.columns;
            settings.analysis.frequency = invocation.frequency;
            settings.analysis.installed = invocation.installed.value_or("");
            settings.bank = invocation.bank;
            settings.encoding = encoding;
            const interval::RunSummary summary = interval::runInterval(name, settings, input, output);
            return Outcome{summary.anyProblem, summary.replacedCharacters};
        });
    case Mode::Batch:
        break;
    case Mode::Screens:
    case Mode::MonthsWindow:
    case Mode::IntervalWindow:
        return UsageOrFileError; // the windows' own, never run here
    }
    TerminalProgress progress(err);
    return runOverFiles(invocation, in, out, err, language, [&](files::Encoding encoding, auto& input, auto& output) {
        const batch::Options options{name, encoding, invocation.inputEncoding};
        const batch::RunSummary summary = batch::runBatch(options, input, output, &progress);
        return Outcome{summary.anyRefused, summary.replacedCharacters};
    });
}

} // namespace

int runCommandLine(
    const Reading& reading, std::istream& in, std::ostream& out, std::ostream& err, files::Language language)
{
    files::prepareStandardStreams();
    try {
        if (const files::Text* usage = std::get_if<files::Text>(&reading))
            throw files::FileError(*usage);
        return run(std::get<Invocation>(reading), in, out, err, language);
    } catch (const files::Interrupted&) {
        files::endAsInterrupted();
    } catch (const files::FileError& failure) {
        writeError(err, failure.message(), language);
    } catch (const std::bad_alloc&) {
        writeError(err, files::message::outOfMemory(), language);
    } catch (const std::exception& failure) {
        files::writeText(err, std::string(ProgramName) + ": " + failure.what() + '\n');
    }
    return UsageOrFileError;
}

int runCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err,
    files::Language language)
{
    return runCommandLine(readArguments(arguments), in, out, err, language);
}

int refuseWindowWithoutDisplay(const Invocation& asked, std::ostream& err, files::Language language)
{
    writeError(err,
        asked.mode == Mode::IntervalWindow ? message::noDisplayForInterval(asked.input) : message::noDisplay(asked.input),
        language);
    return UsageOrFileError;
}

} // namespace kandelo::cli
