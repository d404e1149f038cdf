/*
 * Turns SIGINT and SIGTERM into a number that take() hands out once. A use count in watch() and
 * unwatch() decides when handlers are swapped.
 */
#include "runtime/app/StopSignals.h"

#include <csignal>

namespace rt::StopSignals {
namespace {

// The type a handler may write safely; a second signal before take() replaces the first.
volatile std::sig_atomic_t pending = 0;
int watchers = 0;
struct sigaction previousInt {
}, previousTerm{};

extern "C" void record(int signal) { pending = signal; }

} // namespace

void watch() {
    if (watchers++ > 0) return;
    pending = 0;
    struct sigaction action {};
    action.sa_handler = record;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

void unwatch() {
    if (watchers == 0 || --watchers > 0) return;
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

int take() {
    int signal = pending;
    pending = 0;
    return signal;
}

const char* name(int signal) {
    if (signal == SIGINT) return "SIGINT";
    if (signal == SIGTERM) return "SIGTERM";
    return "another signal";
}

} // namespace rt::StopSignals
