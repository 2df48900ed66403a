#pragma once
// A request to end the program from outside (SIGINT from a terminal, SIGTERM
// from the session or a process manager), turned into a readable pipe so
// that an event loop can close the program in order instead of dying in the
// middle of its work.
namespace platform {

// Starts catching SIGINT and SIGTERM. Each one that arrives writes one byte
// to a pipe; the reading end (non-blocking) is returned, -1 when the pipe or
// the handlers cannot be set up. Later calls return the same descriptor.
int CatchTerminationSignals();

// Reads every pending byte from `fd`; true when at least one request was
// pending.
bool TakeTerminationRequests(int fd);

}  // namespace platform
