// The POSIX side of the command line's interruptions (files/io/interruption.h):
// SIGINT, SIGTERM and SIGHUP.
#include "files/io/interruption.h"

#include <array>
#include <csignal>
#include <cstdlib>

namespace kandelo::files {

namespace {

constexpr std::array<int, 3> EndingSignals{SIGINT, SIGTERM, SIGHUP};
// Zero means no signal came. noteSignal stores the number of the last one to arrive, and
// endAsInterrupted raises that signal again.
volatile std::sig_atomic_t interruptedBy = 0;
std::array<struct sigaction, 3> previousActions;
// Indexed like EndingSignals. It is false for a signal the caller had set to SIG_IGN, and the
// guard neither replaces nor restores that signal's action.
std::array<bool, 3> handled{};

extern "C" void noteSignal(int signal)
{
    interruptedBy = signal;
}

} // namespace

InterruptionGuard::InterruptionGuard()
{
    for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(EndingSignals[i], nullptr, &previousActions[i]);
        // The current action is read before anything is installed, so that the destructor can put
        // it back as it was.
        handled[i] = previousActions[i].sa_handler != SIG_IGN;
        if (handled[i])
            ::sigaction(EndingSignals[i], &action, nullptr);
    }
}

InterruptionGuard::~InterruptionGuard()
{
    for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        if (handled[i])
            ::sigaction(EndingSignals[i], &previousActions[i], nullptr);
}

bool interrupted() noexcept
{
    return interruptedBy != 0;
}

void endAsInterrupted()
{
    const int signal = interruptedBy;
    // The default action is put back first, so raising the signal ends the process as it would
    // have ended without the guard.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal); // should the signal be blocked
}

} // namespace kandelo::files
