// ABallStateBase: the automaton look-up and the cast shared by every ball state.
#include "ball/ABallStateBase.h"

#include <string>

#include "ball/BallAutomaton.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

// --- lifecycle

void ABallStateBase::Awake() {
    ballAutomaton = GetComponent<BallAutomaton>();
    Log& log = GetEngine().log;
    if (!ballAutomaton)
        log.Error("ball state on \"" + GetGameObject().Name() +
                  "\": no BallAutomaton on its object; it casts nothing");
    // Runs even when the automaton is missing, so one Awake logs that and the unset references
    // together.
    ReportMissingReferences(log);
}

void ABallStateBase::ReportMissing(Log& log, const char* state, const char* what) const {
    log.Error(std::string(state) + " on \"" + GetGameObject().Name() + "\": no " + what +
              "; that part is skipped");
}

// --- moving on

void ABallStateBase::CastEvent(const AutomatonEvent& e) {
    // Without an automaton the event is dropped silently here, since Awake has already logged the
    // lack.
    if (ballAutomaton) ballAutomaton->CastEvent(e);
}

// --- shared effects

void ABallStateBase::TurnAtRandom(Transform& splash) {
    // Space::Self makes the turn add to the splash's present rotation, so repeated calls
    // accumulate and do not start from zero.
    const float degrees = GetEngine().random.Range(0.0f, 359.0f);
    splash.Rotate(glm::vec3(0.0f, 0.0f, degrees), Space::Self);
}
