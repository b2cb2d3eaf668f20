// GameAssembly: every part of the game, created in its order and wired.
#include "app/GameAssembly.h"

#include "app/GameLook.h"
#include "app/assets/GameAssets.h"
#include "ball/Ball.h"
#include "ball/BallAutomaton.h"
#include "ball/DeadState.h"
#include "ball/FireState.h"
#include "ball/InitialState.h"
#include "ball/LevelCollisionHandler.h"
#include "ball/SmokeState.h"
#include "ball/VictoryState.h"
#include "control/Follow.h"
#include "control/GameController.h"
#include "control/GravityController.h"
#include "control/ReducedMotion.h"
#include "devtools/DebugLabel.h"
#include "devtools/DeveloperOverlaySwitch.h"
#include "devtools/FPSDisplay.h"
#include "devtools/ScreenshotHandler.h"
#include "feedback/AudioManager.h"
#include "feedback/ConfettiShooter.h"
#include "feedback/EffectTint.h"
#include "feedback/FeedbackManager.h"
#include "feedback/ParticleSystemPlayer.h"
#include "flow/GameLostState.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/GameWonState.h"
#include "flow/PreGameState.h"
#include "level/LevelBuilder.h"
#include "level/ThemeManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SystemPreferences.h"
#include "platform/fx/CameraShaker.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/GeneratedSprites.h"
#include "platform/render/Camera.h"
#include "progress/PlayerDataManager.h"
#include "services/SDKInitializer.h"
#include "ui/FeverProgressionUI.h"
#include "ui/RestHint.h"
#include "ui/TouchDownButton.h"

namespace {
// --- feedback and themes

void AssembleFeedback(Scene& scene, const GameAssets& assets, Game& g) {
    // Later steps copy g.audioManager and g.feedback as plain pointers, so both must be filled
    // before the ball's states, the interface and the flow are wired. A step moved ahead of this
    // one would still compile and would pass on null.
    GameObject& object = scene.CreateObject("Feedback");
    g.audioManager = &object.AddComponent<AudioManager>();
    // Both sources have the same type and sit on the same object, so a lookup by type could not
    // tell them apart. Each is handed to its own setter by address instead.
    AudioSource& shortSounds = object.AddComponent<AudioSource>();
    AudioSource& scale = object.AddComponent<AudioSource>();
    g.audioManager->SetShortSounds(&shortSounds);
    g.audioManager->SetScale(&scale);
    g.audioManager->SetChromaticScaleDecayTime(assets.tuning.audioManager.chromaticScaleDecayTime);
    // Audio is optional: with none registered in the engine, no clip is set here. The clips are
    // looked up once, at this moment, so sounds loaded after assembly reach the manager only
    // through another call to WireGameClips.
    if (const Audio* audio = scene.GetEngine().Get<Audio>()) WireGameClips(*g.audioManager, *audio);
    g.feedback = &object.AddComponent<FeedbackManager>();
    g.feedback->SetAudioManager(g.audioManager);
    g.feedback->SetMinSecondsInterval(assets.tuning.feedbackManager.minSecondsInterval);
}

void AssembleThemes(Scene& scene, const GameAssets& assets, GameLook& look, Game& g) {
    // The theme manager is not a component. Game owns it on the heap, so its address survives a
    // move of Game, and the pre-game state can keep the raw pointer from g.themes.get(). The scene
    // must therefore go before the Game does, which is the order GameHost::DropScene follows. It
    // draws from the engine's shared generator, the one a given seed sets.
    g.themes = std::make_unique<ThemeManager>(scene.GetEngine().random);
    std::vector<Theme> themes;
    for (const Tuning::Theme& t : assets.tuning.themeManager.themes) {
        // The values are matched by position, here and for tempReplacement below, so their order
        // must follow the members of Theme. Two colours swapped by mistake would still compile.
        themes.push_back(Theme{t.BackgroundTopColor, t.BackgroundBottomColor, t.FloorColor, t.BordersColor,
                               t.ObstaclesColor, t.ObstaclesSplatColor, t.UI});
    }
    g.themes->SetThemes(std::move(themes));
    const Tuning::Theme& r = assets.tuning.themeManager.tempReplacement;
    g.themes->tempReplacement = Theme{r.BackgroundTopColor, r.BackgroundBottomColor, r.FloorColor, r.BordersColor,
                                      r.ObstaclesColor, r.ObstaclesSplatColor, r.UI};
    // These setters receive addresses inside the look, which ties this Game to that one look. A
    // new look needs a newly assembled game, as GameHost::Assemble does it.
    g.themes->SetBackground(&look.background);
    g.themes->SetFloor(&look.floor);
    g.themes->SetBorders(&look.border);
    g.themes->SetObstacles(&look.neutralBlock);
    g.themes->SetObstaclesSplat(&look.neutralSplat);
    g.themes->SetSpritesUI(&look.interfaceTint);
    // None of the seven theme colours is for the death blocks, so their colour comes straight from
    // the tuning, together with the material.
    g.themes->SetDeathBlocks(&look.deathBlock, assets.tuning.themeManager.deathBlocksColor);
}

// --- the ball's effects and its fever automaton

ParticleSystem& AddEffect(Scene& scene, Transform& parent, const char* name, const ParticleSystem::Settings& s) {
    GameObject& object = scene.CreateObject(name, &parent);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    // The settings are copied into the system, so a later change to the look's data does not reach
    // an effect already made.
    system.settings = s;
    return system;
}

// Puts several particle systems on one child object and hands them to one player as a group: the
// smoke has two layers, the fire four. The settings come as pointers because an initializer list
// cannot hold references.
ParticleSystemPlayer& AddPlayer(Scene& scene, Transform& parent, const char* name,
                                std::initializer_list<const ParticleSystem::Settings*> effects) {
    GameObject& object = scene.CreateObject(name, &parent);
    std::vector<ParticleSystem*> systems;
    for (const ParticleSystem::Settings* s : effects) {
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.settings = *s;
        // The address is kept while further components join the same object, so this relies on
        // components staying where they were created.
        systems.push_back(&system);
    }
    ParticleSystemPlayer& player = object.AddComponent<ParticleSystemPlayer>();
    player.SetParticleSystems(std::move(systems));
    return player;
}

/// A splat left on the floor under the ball, hidden until a win or a death shows it.
Transform& AddSplash(Scene& scene, GameLook& look, const GameAssets& assets, Transform& ball, const char* name,
                     int variant) {
    GameObject& object = scene.CreateObject(name, &ball);
    // The splash is the ball's child, so the ball's scale multiplies its offset and size; dividing
    // by that scale cancels it. At a ball scale of 0.5 the local offset is -0.78, which comes out
    // as -0.39 again. A scale of zero or less counts as 1, which avoids a division by zero. Only x
    // is read, so the ball is taken to be scaled evenly.
    const float ballScale = ball.LocalScale().x > 0.0f ? ball.LocalScale().x : 1.0f;
    // The rendered ball's centre is 0.1 above the ground plane's 0; the floor is at -0.5.
    object.GetTransform().SetLocalPosition(glm::vec3(0.0f, -0.39f / ballScale, 0.0f));
    // A quarter turn about x lays the upright sprite flat.
    object.GetTransform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    object.GetTransform().SetLocalScale(glm::vec3(assets.look.ball.splashSize / ballScale));
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite(&look.Sprites().Splat(variant));
    // The victory and death splashes share this one material, so a change to its colour shows on
    // both.
    sprite.SetSharedMaterial(&look.ballSplat);
    object.SetActive(false);
    return object.GetTransform();
}

void AssembleBallAutomaton(Scene& scene, const GameAssets& assets, GameLook& look, Game& g) {
    Playfield& f = g.field;
    Transform& ball = *f.renderedBall;
    const Look::Ball& fx = assets.look.ball;
    ParticleSystemPlayer& smoke = AddPlayer(scene, ball, "Smoke", {&fx.smokeTrail, &fx.smokeWisps});
    ParticleSystemPlayer& fire =
        AddPlayer(scene, ball, "Fire", {&fx.fireGlow, &fx.fireFlames, &fx.fireTrail, &fx.fireBurst});
    // The ball itself shows its fever while the fever's effect plays.
    EffectTint& tint = ball.GetGameObject().AddComponent<EffectTint>();
    tint.SetMaterial(&look.ball, fx.color);
    // The tint refers to the two players made above, so they have to exist before it is set up.
    // Each effect brings its own colour, while the ball's plain colour goes in with the material.
    tint.AddEffect(&fire, fx.fireColor);
    tint.AddEffect(&smoke, fx.smokeColor);
    tint.SetFadeSeconds(fx.feverFade);
    ParticleSystemPlayer& victory = AddPlayer(scene, ball, "VictoryEffect", {&fx.victoryBurst});
    ParticleSystem& death = AddEffect(scene, ball, "DeathEffect", fx.deathBurst);
    Transform& victorySplash = AddSplash(scene, look, assets, ball, "VictorySplash", 2);
    Transform& deathSplash = AddSplash(scene, look, assets, ball, "DeathSplash", 3);

    GameObject& confetti = scene.CreateObject("Confetti", &ball);
    confetti.AddComponent<ParticleSystem>().settings = assets.look.confetti.burst;
    // The shooter shares its object with the particle system, and AssembleReducedMotion later
    // finds that system through g.confetti. Splitting them over two objects would make that lookup
    // fail.
    g.confetti = &confetti.AddComponent<ConfettiShooter>();

    // Unlike the effects, the automaton has no parent, so it does not move with the ball. Its
    // states are added to the same object after it, and that order is also their hook order.
    GameObject& object = scene.CreateObject("BallAutomaton");
    g.ballAutomaton = &object.AddComponent<BallAutomaton>();
    g.initialState = &object.AddComponent<InitialState>();
    g.smokeState = &object.AddComponent<SmokeState>();
    g.fireState = &object.AddComponent<FireState>();
    g.victoryState = &object.AddComponent<VictoryState>();
    g.deadState = &object.AddComponent<DeadState>();
    g.ballAutomaton->SetInitialState(g.initialState);
    g.ballAutomaton->SetSmokeState(g.smokeState);
    g.ballAutomaton->SetFireState(g.fireState);
    g.ballAutomaton->SetVictoryState(g.victoryState);
    g.ballAutomaton->SetDeadState(g.deadState);

    g.initialState->SetFeedbackManager(g.feedback);
    g.smokeState->SetSmoke(&smoke);
    g.smokeState->SetLevelCollisionHandler(f.collision);
    g.smokeState->SetFeedbackManager(g.feedback);
    g.fireState->SetExplosionRadius(assets.tuning.fireState.explosionRadius);
    g.fireState->SetFire(&fire);
    g.fireState->SetLevelCollisionHandler(f.collision);
    g.fireState->SetCameraShaker(f.shaker);
    g.fireState->SetFovModifier(f.fov);
    g.fireState->SetTimeManager(f.timeManager);
    g.fireState->SetFeedbackManager(g.feedback);
    g.victoryState->SetVictoryEffect(&victory);
    g.victoryState->SetCameraShaker(f.shaker);
    // The victory and dead states hold the same ball mesh, so whatever one of them changes on it
    // is what the other finds.
    g.victoryState->SetMesh(f.renderedBallMesh);
    g.victoryState->SetVictorySplash(&victorySplash);
    g.deadState->SetMesh(f.renderedBallMesh);
    g.deadState->SetDeathEffect(&death);
    g.deadState->SetDeathSplash(&deathSplash);
    g.deadState->SetFeedbackManager(g.feedback);

    f.ball->SetBallAutomaton(g.ballAutomaton);
    f.gravity->SetBallAutomaton(g.ballAutomaton);
    // Player data is connected last here but was created first, and creation order is what decides
    // whose hooks run first. Reordering these three calls does not replace keeping the order in
    // AssembleGame.
    g.playerData->SetBallAutomaton(g.ballAutomaton);
}

// --- interface and flow

/// The reduced-motion switch and what it calms.
void AssembleReducedMotion(Scene& scene, const GameAssets& assets, GameLook& look, Game& g) {
    const Look::ReducedMotion& calm = assets.look.reducedMotion;
    g.reducedMotion = &scene.CreateObject("ReducedMotion").AddComponent<ReducedMotion>();
    // The preference is read once, during assembly. Without registered SystemPreferences the
    // component keeps its own default.
    if (const SystemPreferences* system = scene.GetEngine().Get<SystemPreferences>())
        g.reducedMotion->SetSystemPrefersReducedMotion(system->prefersReducedMotion);
    g.reducedMotion->SetCameraShaker(g.field.shaker);
    // At full motion too, the blast's jolts stay slower than a flash.
    if (g.field.shaker) g.field.shaker->SetMaxRoughness(assets.look.cameraShake.maxRoughness);
    g.reducedMotion->SetFovModifier(g.field.fov, calm.fovShare);
    g.reducedMotion->SetLevelController(g.field.levelController, calm.tiltEaseSeconds);
    // Confetti is passed as null if the shooter has not been made yet. Calling this step before
    // AssembleBallAutomaton would therefore leave the confetti out without any error.
    g.reducedMotion->SetConfetti(g.confetti ? g.confetti->GetComponent<ParticleSystem>() : nullptr, calm.confettiShare);
    g.reducedMotion->SetDeathBlocks(&look.deathBlock, &look.WarningStripes(), &look.CalmWarningStripes());
}

// Gathers the settings, builds the interface from them, then reaches back to parts made earlier
// that need a piece of it. It has to follow the feedback, playfield, automaton and reduced-motion
// steps, whose pointers it reads.
void AssembleInterface(Scene& scene, const GameAssets& assets, GameLook& look, Game& g) {
    const Tuning& t = assets.tuning;
    GameInterfaceSettings s;
    s.sprites = &look.Sprites();
    s.uiMaterial = &look.interfaceTint;
    s.feedbackManager = g.feedback;
    s.reducedMotion = g.reducedMotion;
    if (const SystemPreferences* system = scene.GetEngine().Get<SystemPreferences>())
        s.showVibration = system->canVibrate;
    // These brace lists are positional as well: the tuning values must stand in the order of the
    // members they fill.
    s.canvasFader = {t.canvasFader.disableWhenTransparent, t.canvasFader.duration, t.canvasFader.filter};
    s.feverProgressionUI = {t.feverProgressionUI.startAlpha, t.feverProgressionUI.duration,
                            t.feverProgressionUI.filter};
    s.floatingTextManager = {t.floatingTextManager.startingY, t.floatingTextManager.targetY};
    s.textAnimator = {t.textAnimator.color, t.textAnimator.slideTime, t.textAnimator.slideFilter,
                      t.textAnimator.alphaFilter};
    g.ui = BuildGameInterface(scene, s);
    // The rest hint is used directly, so BuildGameInterface has to supply one; the buttons in
    // AssembleFlow, by contrast, may be absent.
    g.ui.restHint->SetGameController(g.field.gameController);
    // The states were created before the interface existed, so the fever display reaches them only
    // now. The initial and dead states are given none.
    g.smokeState->SetFeverUI(g.ui.feverProgression);
    g.fireState->SetFeverUI(g.ui.feverProgression);
    g.victoryState->SetFeverUI(g.ui.feverProgression);
}

// Comes after the other wiring steps because its states draw on nearly all of them: playfield,
// interface, player data, themes, audio, feedback and automaton. A pointer still null at this
// point would be copied as null.
void AssembleFlow(Scene& scene, const GameAssets& assets, Game& g) {
    Playfield& f = g.field;
    GameObject& object = scene.CreateObject("GameManager");
    g.manager = &object.AddComponent<GameManager>();
    g.preGame = &object.AddComponent<PreGameState>();
    g.playing = &object.AddComponent<GameState>();
    g.won = &object.AddComponent<GameWonState>();
    g.lost = &object.AddComponent<GameLostState>();
    g.manager->SetPreGameState(g.preGame);
    g.manager->SetGameState(g.playing);
    g.manager->SetGameWonState(g.won);
    g.manager->SetGameLostState(g.lost);

    // The members are named, in the order their struct declares them, as C++ requires. A member
    // added there but not here compiles and keeps its default. The level database goes in by
    // address, so the assets object must stay in place while the scene lives.
    g.preGame->SetReferences({.m_gameController = f.gameController,
                              .m_levelBuilder = f.level.builder,
                              .m_ball = f.ball,
                              .m_cameraFollow = f.follow,
                              .m_progressionUI = g.ui.levelProgression,
                              .m_dataManager = g.playerData,
                              .m_themeManager = g.themes.get(),
                              .m_databse = &assets.levels.database,
                              .m_audioManager = g.audioManager});
    g.playing->SetReferences({.m_mainMenuWindow = g.ui.mainMenuWindow,
                              .m_gameController = f.gameController,
                              .m_audioManager = g.audioManager,
                              .m_gameWonWindow = g.ui.gameWonWindow,
                              .m_gameLostWindow = g.ui.gameLostWindow});
    g.won->SetReferences({.m_gameWonWindow = g.ui.gameWonWindow,
                          .m_gameController = f.gameController,
                          .m_cameraFollow = f.follow,
                          .m_dataManager = g.playerData,
                          .m_gameWonUI = g.ui.gameWonUI,
                          .m_ballAutomaton = g.ballAutomaton,
                          .m_ball = f.ball,
                          .m_feedbackManager = g.feedback});
    // Only the pre-game and won states receive the player data; the playing and lost states are
    // given no handle to it.
    g.lost->SetReferences({.m_gameLostWindow = g.ui.gameLostWindow,
                           .m_levelBuilder = f.level.builder,
                           .m_ball = f.ball,
                           .m_cameraFollow = f.follow});

    // The touch controls carry the player's three commands.
    GameManager* manager = g.manager;
    // The callbacks capture a copy of the manager's pointer, not `g`. That Game is a local of
    // AssembleGame and is handed to the caller, so a reference to it would dangle by the first
    // touch.
    if (g.ui.startButton) g.ui.startButton->AddCallback([manager] { manager->StartLevel(); });
    if (g.ui.nextButton) g.ui.nextButton->AddCallback([manager] { manager->NextLevel(); });
    if (g.ui.retryButton) g.ui.retryButton->AddCallback([manager] { manager->RetryLevel(); });
}
}  // namespace

// The names must match those the sounds were loaded under. Whatever FindClip returns is passed on
// as it is.
void WireGameClips(AudioManager& manager, const Audio& audio) {
    manager.SetLevelCompletedClip(audio.FindClip("win"));
    manager.SetLevelFailedClip(audio.FindClip("death"));
    manager.SetFireballClip(audio.FindClip("fire"));
    manager.SetExitFeverClip(audio.FindClip("feverLost"));
    manager.SetBlockDestroyedClip(audio.FindClip("note"));
}

// The four members are defaulted here because the header only declares ThemeManager, and
// destroying its unique_ptr needs the full type. Moving a Game copies the raw handles and
// transfers the themes; the components themselves stay in the scene.
Game::Game() = default;
Game::Game(Game&&) noexcept = default;
Game& Game::operator=(Game&&) noexcept = default;
Game::~Game() = default;

Game AssembleGame(Scene& scene, const GameAssets& assets, GameLook& look, const GameOptions& options) {
    Game g;
    scene.BeginBuild();  // everything is wired before anything wakes
    g.playerData = &scene.CreateObject("PlayerData").AddComponent<PlayerDataManager>();
    // Set before anything wakes, so the first level built is already the chosen one. A value of 5
    // starts on level 5; 0 or a negative number leaves the save's level.
    if (options.startLevel > 0) g.playerData->StartOnLevel(options.startLevel);
    AssembleFeedback(scene, assets, g);
    AssembleThemes(scene, assets, look, g);
    // This replaces the whole of g.field, so nothing may write to it earlier, and each step below
    // that reads it has to stay below.
    g.field = AssemblePlayfield(scene, assets, look);
    AssembleBallAutomaton(scene, assets, look, g);
    AssembleReducedMotion(scene, assets, look, g);
    AssembleInterface(scene, assets, look, g);
    AssembleFlow(scene, assets, g);
    // GameHost turns this on only when it has created its services, which the initializer needs.
    if (options.serviceStartUp) scene.CreateObject("SDKInitializer").AddComponent<SDKInitializer>();
#ifndef BALLGAME_PLAYABLE_AD  // an ad carries no developer tools
    {
        // Always there, shown only for developers; F2 toggles them.
        FPSDisplay& fps = scene.CreateObject("FPSDisplay").AddComponent<FPSDisplay>();
        DebugLabel& label = scene.CreateObject("DebugLabel").AddComponent<DebugLabel>();
        // In a playable ad this block is compiled out and g.overlays stays null, so code that uses
        // the handle must allow for that.
        g.overlays = &scene.CreateObject("DeveloperOverlays").AddComponent<DeveloperOverlaySwitch>();
        g.overlays->SetOverlays({&fps, &label});
        g.overlays->SetShown(options.developerOverlays);
    }
    g.field.camera->GetGameObject().AddComponent<ScreenshotHandler>();
#endif
    // Closes the build opened at the top. Wiring that has to be in place when components wake
    // belongs above this line, and an early return added in between would leave the build open.
    scene.EndBuild();
    return g;
}
