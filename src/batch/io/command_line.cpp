#include "batch/io/command_line.h"

#include "batch/batch_run.h"
#include "batch/encoding.h"
#include "batch/help.h"
#include "batch/io/arguments.h"
#include "batch/io/files.h"
#include "batch/io/interruption.h"
#include "batch/io/progress.h"
#include "batch/output.h"
#include "months/months_run.h"
#include "program/version.h"

#include <cerrno>
#include <new>
#include <ostream>
#include <string>

namespace kandelo::batch {

namespace {

constexpr std::string_view ProgramName = "kandelo";

// Writes text to standard output as the terminal shows it; a failed write is an error.
void writeOut(std::ostream& out, std::string_view text)
{
    if (!writeText(out, text))
        throw BatchError(message::cannotWriteStandardOutput(errno));
}

// Standard output that is a console, which shows characters: the result goes
// to it as text, a character cut between two writes held back until it is
// whole.
class ConsoleOutput final : public ByteSink {
public:
    explicit ConsoleOutput(std::ostream& out)
        : out_(out)
    {
    }
    void write(std::string_view bytes) override
    {
        pending_ += bytes;
        const std::size_t whole = wholeCharactersLength(pending_);
        writeOut(out_, std::string_view(pending_).substr(0, whole));
        pending_.erase(0, whole);
    }
    void commit() override
    {
        writeOut(out_, pending_);
        pending_.clear();
    }

private:
    std::ostream& out_;
    std::string pending_;
};

// Opens the output (a file, else standard output) and the input, runs over
// them, commits the output once the run is complete, and tells what CP932
// could not hold. The run takes the options, the input and the output, and
// returns a summary with anyRefused and replacedCharacters. A console gets
// the result as text, whatever encoding a file or a pipe would get.
template <typename Run>
int runOverFiles(
    Options options, std::istream& in, std::ostream& out, std::ostream& err, Language language, const Run& run)
{
    const bool console = !options.output && isConsole(out);
    if (console)
        options.encoding = Encoding::Utf8;
    const std::unique_ptr<ByteSink> file = options.output ? openOutputFile(*options.output) : nullptr;
    StreamOutput standardOutput(out);
    ConsoleOutput consoleOutput(out);
    ByteSink& output = file ? *file : console ? static_cast<ByteSink&>(consoleOutput) : standardOutput;
    const std::unique_ptr<ByteSource> input = openInput(options.input, in);
    const auto summary = run(options, *input, output);
    output.commit();
    if (summary.replacedCharacters > 0)
        writeText(err,
            std::string(ProgramName) + ": " + message::writtenAsQuestionMarks(summary.replacedCharacters).in(language)
                + '\n');
    return summary.anyRefused ? SomeRowsRefused : AllRowsComputed;
}

} // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err,
    Language language)
{
    prepareStandardStreams();
    try {
        const Invocation invocation = parseArguments(arguments);
        switch (invocation.kind) {
        case Invocation::Kind::Help:
            writeOut(out, helpText());
            return AllRowsComputed;
        case Invocation::Kind::Version:
            writeOut(out, std::string(ProgramName) + ' ' + std::string(program::Version) + '\n');
            return AllRowsComputed;
        case Invocation::Kind::Months:
            return runOverFiles(invocation.options, in, out, err, language,
                [](const Options& options, ByteSource& input, ByteSink& output) {
                    return months::runMonths(options, input, output);
                });
        case Invocation::Kind::Batch:
            break;
        }
        TerminalProgress progress(err);
        return runOverFiles(invocation.options, in, out, err, language,
            [&progress](const Options& options, ByteSource& input, ByteSink& output) {
                return runBatch(options, input, output, &progress);
            });
    } catch (const Interrupted&) {
        endAsInterrupted();
    } catch (const BatchError& failure) {
        writeText(err, std::string(ProgramName) + ": " + failure.message().in(language) + '\n');
    } catch (const std::bad_alloc&) {
        writeText(err, std::string(ProgramName) + ": " + message::outOfMemory().in(language) + '\n');
    } catch (const std::exception& failure) {
        writeText(err, std::string(ProgramName) + ": " + failure.what() + '\n');
    }
    return UsageOrFileError;
}

} // namespace kandelo::batch
