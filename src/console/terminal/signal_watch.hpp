// The signals the terminal device answers. Interactive signals only raise a flag and wake the
// input wait; signals that end the program restore the terminal first.
#pragma once

#include <signal.h>

namespace oq::console::terminal {

// What happened since the last take_signal_events(), as bits.
enum SignalEvent : unsigned {
    kBreakSignal = 1,     // SIGINT: Ctrl-C, read as Ctrl-Break
    kResizeSignal = 2,    // SIGWINCH
    kSuspendSignal = 4,   // SIGTSTP: Ctrl-Z
    kContinueSignal = 8,  // SIGCONT: resumed after a stop
};

// Installs the handlers (and remembers the ones they replace). Returns false if the wake-up pipe
// cannot be made.
bool install_signal_handlers();
void remove_signal_handlers();

// Becomes readable when a signal arrived: wait on it beside the terminal input.
int signal_wake_fd();

// True when a signal event waits; cheap enough to ask before every write.
bool signal_events_pending();

// The events since the last call; clears them and empties the wake-up pipe.
unsigned take_signal_events();

// Stops the process as Ctrl-Z does by default (the caller gave the terminal back first) and
// returns once it is continued.
void stop_process_for_suspend();

// Holds back the asynchronous signals for its lifetime, so a frame is never cut in half.
class SignalBlock {
  public:
    SignalBlock();
    ~SignalBlock();
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

  private:
    sigset_t previous_;
};

}  // namespace oq::console::terminal
