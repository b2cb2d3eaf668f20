// BotAssembly: the bot's senses and feel, from the assembled game and its tuning.
#include "app/BotAssembly.h"

#include "app/GameAssembly.h"
#include "app/assets/GameAssets.h"
#include "ball/BallAutomaton.h"
#include "ball/FireState.h"
#include "ball/SmokeState.h"
#include "bot/Bot.h"
#include "level/BlockPool.h"
#include "platform/core/Scene.h"

// The game must be assembled first, since its tracker, block pools, ball and buttons are read
// here. The senses hold the addresses of the level settings inside `assets` and of the caller's
// finger, not copies of them.
Bot& AssembleBot(Scene& scene, const Game& game, const GameAssets& assets, GeneratedTouchSource& finger,
                 float strength) {
    Bot& bot = scene.CreateObject("Bot").AddComponent<Bot>();
    Bot::Senses senses;
    senses.finger = &finger;
    senses.settings = &assets.levels.settings;
    senses.tracker = game.field.level.tracker;
    senses.neutralBlocks = &game.field.level.NeutralBlockPool();
    senses.deathBlocks = &game.field.level.DeathBlockPool();
    senses.ball = game.field.ballBody;
    senses.ballAutomaton = game.ballAutomaton;
    senses.smoke = game.smokeState;
    senses.fire = game.fireState;
    senses.startButton = game.ui.startButton;
    senses.nextButton = game.ui.nextButton;
    senses.retryButton = game.ui.retryButton;
    bot.SetSenses(senses);

    // The feel is worked out once, here, from the game's tuning; later changes to the tuning need
    // another SetFeel.
    const Tuning& t = assets.tuning;
    Bot::Feel feel;
    feel.maxDragWidth = t.gameController.maxDragWidth;
    feel.gravityPerSteer = t.gravityController.magnitude;
    // The midpoint of the drag range stands for the whole of it: drags of 1 and 3 give 2.
    feel.damping = 0.5f * (t.gravityController.minDrag + t.gravityController.maxDrag);
    feel.topMargin = t.inputManager.topMargin;
    bot.SetFeel(feel);
    bot.SetStrength(strength);
    return bot;
}
