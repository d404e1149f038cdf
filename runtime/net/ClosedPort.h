#pragma once
// A port on 127.0.0.1 that refuses every connection for as long as this process runs.
//
// The process binds it once, on first use, and never listens on it nor lets it go: no other program
// can listen there meanwhile, so an address on it is closed by construction, whatever else the
// machine has open. Port 9 would be closed only by convention.
namespace rt {

// 9 (with one "[RUNTIME]:" line) when no socket could be bound at all.
int closedLoopbackPort();

} // namespace rt
