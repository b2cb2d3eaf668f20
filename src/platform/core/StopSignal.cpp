// StopSignal: a flag set by the signal handler and read by the loops.
#include "platform/core/StopSignal.h"

#include <csignal>

namespace stop_signal {
namespace {
volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnStopSignal(int number) { g_signal = number; }
}  // namespace

void Install() {
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a write in progress finishes; the loop stops at its next check
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool Requested() { return g_signal != 0; }

const char* Name() {
    switch (g_signal) {
        case 0:
            return "";
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "a signal";
    }
}
}  // namespace stop_signal
