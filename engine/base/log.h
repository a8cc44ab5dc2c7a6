// The debug log, the Android-style log and the trace channel, all through sinks that hosts and tests replace.
#pragma once
#include <functional>
#include <string>

namespace lume {

// Receives one finished line, without a newline.
using LogSink = std::function<void(const std::string& line)>;

// Game diagnostics ("WIDTH==768.000000"). Default sink: standard output.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setLogSink(LogSink sink);

// Android log line; reaches the debug sink as "D/TAG: MESSAGE" (priority letter from the Android levels).
enum class AndroidLogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };
void androidLog(AndroidLogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Engine trace lines ("[scene] run HelloWorld"). Default sink: none (dropped).
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setTraceSink(LogSink sink);

// Engine errors and warnings (a missing asset, no sound device). Default sink: standard error.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setErrorSink(LogSink sink);

// Logs "Assert failed: MESSAGE" when the condition is false and returns the condition, so the caller
// decides what follows. For conditions the program can meet at run time, not for crashes.
bool checkAssert(bool condition, const char* message);

}  // namespace lume

#define LUME_ASSERT(cond) ::lume::checkAssert(static_cast<bool>(cond), #cond)
