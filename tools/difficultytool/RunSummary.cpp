// RunSummary: one pass over a run report.
#include "RunSummary.h"

#include <nlohmann/json.hpp>

// Replays a report's events in order as a small state machine: entering play opens an attempt, and
// a win, a death or the end of the report closes it. Time is booked only when a ball state or an
// attempt ends, from the stamps kept since its start. Playing at 2, smoke at 5, fire at 9 and dead
// at 12 give 10 seconds of play, 4 of smoke and 3 of fire.
bool SummarizeRun(std::istream& report, std::string_view name, RunSummary& out, std::string& error) {
    out = RunSummary{};
    bool inAttempt = false;
    float attemptStart = 0.0f;
    std::string ballState = "initial";
    float stateSince = 0.0f;
    float lastT = 0.0f;

    auto closeState = [&](float t) {
        if (!inAttempt) return;
        if (ballState == "smoke") out.smokeSeconds += t - stateSince;
        if (ballState == "fire") out.fireSeconds += t - stateSince;
        stateSince = t;
    };
    auto endAttempt = [&](float t) {
        if (!inAttempt) return;
        // Must come before the flag is cleared, or closeState would return early and lose the last
        // stretch of smoke or fire.
        closeState(t);
        out.playSeconds += t - attemptStart;
        inAttempt = false;
    };

    std::string line;
    int number = 0;
    while (std::getline(report, line)) {
        // Counts blank lines too, so the number in an error matches the file.
        ++number;
        if (line.empty()) continue;
        // With exceptions turned off, bad JSON yields a discarded value, tested next.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("event") || !j["event"].is_string() ||
            !j.contains("t") || !j["t"].is_number()) {
            error = std::string(name) + ":" + std::to_string(number) + ": not a run report line";
            return false;
        }
        const std::string event = j["event"];
        const float t = j["t"];
        lastT = t;
        if (event == "game_state" && j.value("state", "") == "playing") {
            inAttempt = true;
            ++out.attempts;
            attemptStart = t;
            stateSince = t;
            ballState = "initial";
        } else if (event == "ball_state") {
            closeState(t);
            ballState = j.value("state", "");
        } else if (event == "broken" && inAttempt) {
            ++out.blocksBroken;
        } else if (event == "dead") {
            ++out.deaths;
            endAttempt(t);
        } else if (event == "won") {
            if (out.attempts == 1) {
                out.firstAttemptWon = true;
                out.firstWinSeconds = t - attemptStart;
            }
            out.won = true;
            endAttempt(t);
            break;  // the run is about its own level only
        }
    }
    // Closes an attempt still open when the events stop; after a win or death it does nothing.
    endAttempt(lastT);
    return true;
}
