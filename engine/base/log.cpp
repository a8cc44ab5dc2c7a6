// Formatting and routing of the log channels.
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>

namespace lume {

namespace {

// Built on first use, so logging from another file's static initializer still finds a working
// sink. The reference lets setLogSink() replace it in place.
LogSink& debugSink() {
    static LogSink sink = [](const std::string& line) { std::cout << line << '\n' << std::flush; };
    return sink;
}
LogSink& traceSink() {
    static LogSink sink;
    return sink;
}
LogSink& errorSink() {
    static LogSink sink = [](const std::string& line) { std::cerr << line << '\n' << std::flush; };
    return sink;
}

// Formats in two passes: the first only measures, the second writes into a string of exactly that
// length.
std::string vformat(const char* format, va_list args) {
    va_list copy;
    // Measuring consumes the argument list, so it runs on a copy and leaves args intact for the
    // second pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Negative means a formatting error, zero an empty result; both become an empty line, which
    // log() still emits.
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    // The extra byte is the string's own terminator: "abc" gives n = 3 and a limit of 4.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

void emit(const LogSink& sink, const std::string& line) {
    if (sink) sink(line);
}

char priorityLetter(AndroidLogPriority p) {
    switch (p) {
        case AndroidLogPriority::Verbose: return 'V';
        case AndroidLogPriority::Debug: return 'D';
        case AndroidLogPriority::Info: return 'I';
        case AndroidLogPriority::Warn: return 'W';
        case AndroidLogPriority::Error: return 'E';
    }
    return 'D';
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = vformat(format, args);
    va_end(args);
    emit(debugSink(), line);
}

void androidLog(AndroidLogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string message = vformat(format, args);
    va_end(args);
    // Warn with tag "Game" and message "low" becomes "W/Game: low".
    emit(debugSink(), std::string(1, priorityLetter(priority)) + "/" + tag + ": " + message);
}

void trace(const char* format, ...) {
    // With no sink set, the cost of formatting is skipped.
    if (!traceSink()) return;
    va_list args;
    va_start(args, format);
    const std::string line = vformat(format, args);
    va_end(args);
    emit(traceSink(), line);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = vformat(format, args);
    va_end(args);
    emit(errorSink(), line);
}

void setLogSink(LogSink sink) { debugSink() = std::move(sink); }
void setTraceSink(LogSink sink) { traceSink() = std::move(sink); }
void setErrorSink(LogSink sink) { errorSink() = std::move(sink); }

bool checkAssert(bool condition, const char* message) {
    // The message goes in as an argument, so a % in the condition's text prints literally.
    if (!condition) log("Assert failed: %s", message);
    return condition;
}

}  // namespace lume
