/*
 * Stops a debug build with a printed message when a caller misuses the runtime, while an NDEBUG
 * build returns without printing and leaves the caller to go on, with a one-time log line as its
 * trace.
 */
#include "Platform/ObjC/RuntimeState.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace Platform::ObjC
{
namespace
{
#ifdef NDEBUG
constexpr bool kStopOnProgrammingErrors = false;
#else
constexpr bool kStopOnProgrammingErrors = true;
#endif
}

void ReportProgrammingError(char const* format, ...)
{
    if (!kStopOnProgrammingErrors)
        return;
    std::va_list arguments;
    va_start(arguments, format);
    std::fputs("Objective-C runtime: ", stderr);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    va_end(arguments);
    std::abort();
}

void LogProgrammingErrorOnce(std::atomic<bool>& logged, char const* message)
{
    // The exchange sets the flag and answers its old value in one step, so of several threads
    // arriving together just one prints.
    if (!logged.exchange(true))
        std::fprintf(stderr, "Objective-C runtime: %s\n", message);
}
}
