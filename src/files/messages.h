#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

// What is said of files and their contents, on standard error or in a
// window, in the user's language: Japanese under a Japanese locale, English
// otherwise.

namespace kandelo::files {

enum class Language { Japanese, English };

// One message, in both languages.
struct Text {
    std::string japanese;
    std::string english;

    const std::string& in(Language language) const { return language == Language::Japanese ? japanese : english; }
};

// A usage or file error: one line on standard error and exit status 2.
class FileError : public std::exception {
public:
    explicit FileError(Text message)
        : message_(std::move(message))
    {
    }
    const Text& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.english.c_str(); }

private:
    Text message_;
};

namespace message {

// Files. `error` is the errno of the failed call.
Text cannotRead(std::string_view file, int error);
Text cannotWrite(std::string_view file, int error);
Text cannotWriteStandardOutput(int error);
Text readOnly(std::string_view file);
Text isAFolder(std::string_view file);
Text noSpool(int error);

// The input's contents.
Text notInEncoding(std::string_view file, std::size_t line, unsigned char byte, std::string_view encoding);
Text inNeitherEncoding(std::string_view file, std::size_t line, unsigned char byte);
Text utf16(std::string_view file);
Text unclosedQuote(std::string_view file, std::size_t line);
Text noHeading(std::string_view file);

// A fault that is no row's: memory ran out.
Text outOfMemory();

// Told once at the end of a run whose result was written in CP932.
Text writtenAsQuestionMarks(std::size_t characters);

} // namespace message

} // namespace kandelo::files
