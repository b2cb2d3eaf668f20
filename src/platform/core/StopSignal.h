// StopSignal: SIGTERM and SIGINT turned into a request that every frame loop
// sees, so a run asked to stop ends as it does on quit (the game saves, the
// report is closed whole, the editor keeps its unsaved edits), never cut off.
#pragma once

namespace stop_signal {
/// Catches SIGTERM and SIGINT from now on and forgets any earlier request.
/// Called once at the start of a run, before the window library starts (it
/// then leaves the signals to us).
void Install();
/// A stop was asked for since Install.
bool Requested();
/// The signal that asked, for messages ("SIGTERM"); "" when none did.
const char* Name();
}  // namespace stop_signal
