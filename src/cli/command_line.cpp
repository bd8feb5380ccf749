#include "cli/command_line.h"

#include "batch/batch_run.h"
#include "batch/encoding.h"
#include "batch/io/files.h"
#include "batch/io/interruption.h"
#include "cli/progress.h"
#include "batch/options.h"
#include "batch/output.h"
#include "cli/help.h"
#include "cli/messages.h"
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
    if (!batch::writeText(out, text))
        throw batch::BatchError(batch::message::cannotWriteStandardOutput(errno));
}

// A console, which shows characters: the result goes to it as text, a
// character cut between two writes held back until it is whole.
class ConsoleOutput final : public batch::ByteSink {
public:
    explicit ConsoleOutput(std::function<void(std::string_view)> show)
        : show_(std::move(show))
    {
    }
    void write(std::string_view bytes) override
    {
        pending_ += bytes;
        const std::size_t whole = batch::wholeCharactersLength(pending_);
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

void writeError(std::ostream& err, const batch::Text& message, batch::Language language)
{
    batch::writeText(err, std::string(ProgramName) + ": " + message.in(language) + '\n');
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
    batch::Language language, const Run& run)
{
    const bool consoleNamed = invocation.output && batch::namesConsole(*invocation.output);
    const bool console = consoleNamed || (!invocation.output && batch::isConsole(out));
    const batch::Encoding encoding = console ? batch::Encoding::Utf8 : invocation.encoding;
    const std::unique_ptr<batch::ByteSink> file =
        invocation.output && !consoleNamed ? batch::openOutputFile(*invocation.output) : nullptr;
    batch::StreamOutput standardOutput(out);
    ConsoleOutput consoleOutput([&](std::string_view text) {
        if (!consoleNamed)
            writeOut(out, text);
        else if (!batch::writeConsoleText(text))
            throw batch::BatchError(batch::message::cannotWrite(*invocation.output, batch::lastSystemError()));
    });
    batch::ByteSink& output = file ? *file : console ? static_cast<batch::ByteSink&>(consoleOutput) : standardOutput;
    const std::unique_ptr<batch::ByteSource> input = batch::openInput(*invocation.input, in);
    const Outcome outcome = run(encoding, *input, output);
    output.commit();
    if (outcome.replacedCharacters > 0)
        writeError(err, batch::message::writtenAsQuestionMarks(outcome.replacedCharacters), language);
    return outcome.anyRefused ? SomeRowsRefused : AllRowsComputed;
}

int run(const Invocation& invocation, std::istream& in, std::ostream& out, std::ostream& err, batch::Language language)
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
        return runOverFiles(invocation, in, out, err, language, [&](batch::Encoding encoding, auto& input, auto& output) {
            const months::RunSettings settings{
                name, encoding, invocation.inputEncoding, invocation.target, invocation.frequency};
            const months::MonthsSummary summary = months::runMonths(settings, input, output);
            return Outcome{summary.anyRefused, summary.replacedCharacters};
        });
    case Mode::Interval:
        return runOverFiles(invocation, in, out, err, language, [&](batch::Encoding encoding, auto& input, auto& output) {
            interval::RunSettings settings;
            settings.read.encoding = invocation.inputEncoding;
            settings.read.circuit = invocation.circuit;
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
    return runOverFiles(invocation, in, out, err, language, [&](batch::Encoding encoding, auto& input, auto& output) {
        const batch::Options options{name, encoding, invocation.inputEncoding};
        const batch::RunSummary summary = batch::runBatch(options, input, output, &progress);
        return Outcome{summary.anyRefused, summary.replacedCharacters};
    });
}

} // namespace

int runCommandLine(
    const Reading& reading, std::istream& in, std::ostream& out, std::ostream& err, batch::Language language)
{
    batch::prepareStandardStreams();
    try {
        if (const batch::Text* usage = std::get_if<batch::Text>(&reading))
            throw batch::BatchError(*usage);
        return run(std::get<Invocation>(reading), in, out, err, language);
    } catch (const batch::Interrupted&) {
        batch::endAsInterrupted();
    } catch (const batch::BatchError& failure) {
        writeError(err, failure.message(), language);
    } catch (const std::bad_alloc&) {
        writeError(err, batch::message::outOfMemory(), language);
    } catch (const std::exception& failure) {
        batch::writeText(err, std::string(ProgramName) + ": " + failure.what() + '\n');
    }
    return UsageOrFileError;
}

int runCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err,
    batch::Language language)
{
    return runCommandLine(readArguments(arguments), in, out, err, language);
}

int refuseWindowWithoutDisplay(const Invocation& asked, std::ostream& err, batch::Language language)
{
    writeError(err,
        asked.mode == Mode::IntervalWindow ? message::noDisplayForInterval(asked.input) : message::noDisplay(asked.input),
        language);
    return UsageOrFileError;
}

} // namespace kandelo::cli
