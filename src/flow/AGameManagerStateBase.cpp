// AGameManagerStateBase: finding the game manager and casting through it.
#include "flow/AGameManagerStateBase.h"

#include <stdexcept>
#include <string>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// Looks up the GameManager on the state's own object once, then routes each cast through it. A
// failed lookup is only logged at this point.
void AGameManagerStateBase::Awake() {
    gameManager = GetComponent<GameManager>();
    if (!gameManager)
        GetEngine().log.Error("game state on \"" + GetGameObject().Name() +
                              "\": no GameManager on its object");
}

void AGameManagerStateBase::CastEvent(const AutomatonEvent& e) {
    // A failed lookup surfaces here, at the first cast, as an exception rather than a null
    // dereference.
    if (!gameManager)
        throw std::logic_error("game state on \"" + GetGameObject().Name() +
                               "\" cast an event without a GameManager");
    gameManager->CastEvent(e);
}
