/*
 * Turns the command line into an Invocation: Qt's window options are dropped and --months=FILE is
 * split in two, and the rest goes to QCommandLineParser. Every failure becomes a BatchError that
 * names the argument as the user wrote it. The checks run in a fixed order, so a usage error wins
 * over --help and --version, and --help wins over --version. Only after these checks are the
 * input, target, frequency, output and encodings read into Options.
 */
#include "batch/io/arguments.h"

#include "batch/messages.h"
#include "months/messages.h"
#include "months/months_calc.h"
#include "months/sheet.h"

#include <QCommandLineParser>

#include <algorithm>

namespace kandelo::batch {

namespace {

// An option as it was written: "--output" for the long name, "-o" for the short one.
std::string written(const QString& name)
{
    // A one-letter name is always taken as the short form: "o" gives "-o", "output" gives
    // "--output".
    return (name.size() == 1 ? "-" : "--") + name.toStdString();
}

// The argument where the parser met an option it does not know: the whole
// argument, as it was written ("-batch", "--help" of "--help=yes").
std::string unknownArgument(const std::vector<std::string>& arguments, const QString& unknown)
{
    for (const std::string& argument : arguments) {
        if (argument.starts_with("--")) {
            // With no '=', find gives npos and the length wraps to cover the rest of the argument;
            // with "--foo=1" the name is "foo" and "--foo" is returned.
            if (argument.substr(2, argument.find('=') - 2) == unknown.toStdString())
                return argument.substr(0, argument.find('='));
        } else if (argument.size() > 1 && argument[0] == '-'
            && argument.find(unknown.toStdString(), 1) != std::string::npos) {
            // With compacted short options, "-batch" reaches the parser as the letters b, a, t, c,
            // h, so the first single-dash argument holding the unknown letter anywhere after its
            // dash is named whole.
            return argument;
        }
    }
    return written(unknown);
}

// What the parser found wrong besides an unknown option: a value given to a
// flag ("--help=yes", which names no option), or a value missing at the end.
BatchError valueError(const std::vector<std::string>& arguments)
{
    // A flag given a value is reported as an unknown option under the name before '=', such as
    // "--help".
    for (const std::string& argument : arguments)
        if (argument.starts_with("--help=") || argument.starts_with("--version="))
            return BatchError(message::unknownOption(argument.substr(0, argument.find('='))));
    // Anything else is taken to be an option at the end still waiting for its value, so arguments
    // must not be empty here. "-xo" is named "-o" after its last letter; a long option is named as
    // written.
    const std::string& last = arguments.back();
    return BatchError(message::missingValue(last.starts_with("--") ? last : std::string("-") + last.back()));
}

} // namespace

Invocation parseArguments(const std::vector<std::string>& given)
{
    // "--months=F" already arrives as "--months" "F", so the months' file reaches the parser as a
    // positional argument.
    const std::vector<std::string> arguments = withoutQtOptions(given);
    // parse takes the first item as the program's name, so one is put in front.
    QStringList list{QStringLiteral("kandelo")};
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);

    QCommandLineParser parser;
    // "-oOUT" is read as -o with the value OUT.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // The help text is the program's own (batch/help.h): the options need none here.
    const QString none;
    const QCommandLineOption batch(QStringLiteral("batch"), none, QStringLiteral("IN"));
    const QCommandLineOption output(
        QStringList{QStringLiteral("o"), QStringLiteral("output")}, none, QStringLiteral("OUT"));
    const QCommandLineOption encoding(QStringLiteral("encoding"), none, QStringLiteral("ENCODING"));
    const QCommandLineOption inputEncoding(QStringLiteral("input-encoding"), none, QStringLiteral("ENCODING"));
    // With no value name, --months is a flag; its file is a positional argument.
    const QCommandLineOption months(QStringLiteral("months"));
    const QCommandLineOption target(QStringLiteral("target"), none, QStringLiteral("PF"));
    const QCommandLineOption frequency(QStringLiteral("frequency"), none, QStringLiteral("HZ"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({batch, output, encoding, inputEncoding, months, target, frequency, help, version});

    if (!parser.parse(list)) {
        if (!parser.unknownOptionNames().isEmpty())
            throw BatchError(message::unknownOption(unknownArgument(arguments, parser.unknownOptionNames().front())));
        throw valueError(arguments);
    }
    // Each option once, in any of its names.
    QStringList seen;
    // optionNames lists each name in the order met, repeats included. So "-o a --output b" meets
    // "output" a second time and is refused as "--output".
    for (const QString& name : parser.optionNames()) {
        const QString option = name == u"o" ? QStringLiteral("output") : name == u"h" ? QStringLiteral("help") : name;
        if (seen.contains(option))
            throw BatchError(message::givenTwice(written(name)));
        seen << option;
    }
    // The months take their file as the one argument that is no option.
    const QStringList positional = parser.positionalArguments();
    // Arguments after "--" are positional as well. With --months only one may stand, and the last
    // is named; without --months none may.
    if (parser.isSet(months) && positional.size() > 1)
        throw BatchError(months::message::oneFile(positional.back().toStdString()));
    if (!parser.isSet(months) && !positional.isEmpty())
        throw BatchError(message::unexpectedArgument(positional.front().toStdString()));
    if (parser.isSet(batch) && parser.isSet(months))
        throw BatchError(months::message::notWithBatch());
    // Example: --target without --months is refused, named "--target" from names().front().
    for (const QCommandLineOption* monthsOnly : {&target, &frequency})
        if (!parser.isSet(months) && parser.isSet(*monthsOnly))
            throw BatchError(months::message::onlyWithMonths(written(monthsOnly->names().front())));

    if (parser.isSet(help))
        return {Invocation::Kind::Help, {}};
    if (parser.isSet(version))
        return {Invocation::Kind::Version, {}};
    if (!parser.isSet(batch) && !parser.isSet(months))
        throw BatchError(message::nothingToDo());
    if (parser.isSet(months) && positional.isEmpty())
        throw BatchError(months::message::inputNeeded());
    Options options;
    // --batch and --months were refused together above, so the input is the --batch value or else
    // the single positional file.
    options.input = (parser.isSet(batch) ? parser.value(batch) : positional.front()).toStdString();
    if (parser.isSet(target)) {
        options.target = parser.value(target).toStdString();
        if (!months::isTarget(*options.target))
            throw BatchError(months::message::targetNotTaken(*options.target));
    }
    if (parser.isSet(frequency)) {
        options.frequency = parser.value(frequency).toStdString();
        if (!months::frequencyNamed(*options.frequency))
            throw BatchError(months::message::unknownFrequency(*options.frequency));
    }
    // "-o -" leaves output empty, which means standard output.
    if (parser.isSet(output) && parser.value(output) != u"-")
        options.output = parser.value(output).toStdString();
    if (parser.isSet(encoding))
        options.encoding = encodingValue(parser.value(encoding).toStdString(), false);
    // For the input, the name of UTF-8 with a byte-order mark is taken as plain UTF-8.
    if (parser.isSet(inputEncoding))
        options.inputEncoding = encodingValue(parser.value(inputEncoding).toStdString(), true);
    return {parser.isSet(months) ? Invocation::Kind::Months : Invocation::Kind::Batch, options};
}

} // namespace kandelo::batch
