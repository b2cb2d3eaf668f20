// WebRunner: the page's animation frames, its visibility and its storage.
#include "platform/web/WebRunner.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FileStore.h"
#include "platform/core/Scene.h"
#include "platform/desktop/Window.h"
#include "platform/render/Renderer.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/FrameStats.h"

namespace {
WebRunner* g_runner = nullptr;  // the page's one runner, for the page's callbacks

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (g_runner) g_runner->SetPageHidden(event->hidden != 0);
    return EM_FALSE;
}

Engine* g_engine = nullptr;  // the page's one engine, for the file hook

/// A file of the data folder written (a won level's save, the prefs): into
/// the browser's storage at once, as the page may be ended without warning.
/// Only that file: the folder's others have not changed since their own copy.
void OnFileWritten(const std::filesystem::path& file) {
    if (!g_engine) return;
    if (file.parent_path() != g_engine->paths.PersistentDataPath()) return;
    BrowserStorage::PersistFile(file);
    g_engine->paths.SetPersistenceProblem(BrowserStorage::Problem());
}
}  // namespace

// Called by the page (pagehide, pageshow); see the listeners in Run.
extern "C" EMSCRIPTEN_KEEPALIVE void ballgame_web_page_hidden(int hidden) {
    if (g_runner) g_runner->SetPageHidden(hidden != 0);
}

// Called by the page when the canvas loses its GPU context and when it gets
// it back (`hidden`: the page is hidden then); 0 when the game cannot draw
// in the restored context.
extern "C" EMSCRIPTEN_KEEPALIVE void ballgame_web_context_lost() {
    if (g_runner) g_runner->LoseContext();
}
extern "C" EMSCRIPTEN_KEEPALIVE int ballgame_web_context_restored(int hidden) {
    return g_runner && g_runner->RestoreContext(hidden != 0) ? 1 : 0;
}

// clang-format off
EM_JS(void, ballgame_web_listen_to_page, (), {
    // pagehide is the last moment a page that is closed, reloaded or left is
    // sure to run; pageshow brings one back from the browser's page cache.
    window.addEventListener('pagehide', function() { Module['_ballgame_web_page_hidden'](1); });
    window.addEventListener('pageshow', function(e) { if (e.persisted) Module['_ballgame_web_page_hidden'](0); });
    // A phone may take the GPU away (memory pressure). The game pauses with
    // its state kept and writes its progress; asked for the context back
    // (preventDefault), it rebuilds what the GPU held and plays on where it
    // was. Only a context it cannot draw in starts the page again, from the
    // progress written.
    var canvas = Module['canvas'];
    canvas.addEventListener('webglcontextlost', function(e) {
        e.preventDefault();
        console.info('ballgame: the GPU context was taken away; the game waits for it');
        Module['_ballgame_web_context_lost']();
    });
    canvas.addEventListener('webglcontextrestored', function() {
        if (Module['_ballgame_web_context_restored'](document.hidden ? 1 : 0)) {
            console.info('ballgame: the GPU context is back; the game plays on');
        } else {
            location.reload();
        }
    });
});
EM_JS(void, ballgame_web_audio_follows_page, (), {
    // Browsers start every AudioContext suspended until the page is touched,
    // and phones suspend or interrupt it when the page goes to the
    // background. So: suspended while the page is hidden, resumed when it is
    // shown, and resumed by any touch while it waits (the first touch's
    // unlock, and after an interruption). touchend, not touchstart, is what
    // browsers count as a touch; the canvas hears its own touches too, in
    // case a handler on the way stops them.
    function contexts() {
        var all = [];
        if (typeof AL !== 'undefined' && AL.contexts)
            for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) all.push(AL.contexts[id].audioCtx);
        return all;
    }
    function resume() {
        if (document.hidden) return;
        contexts().forEach(function(c) { if (c.state !== 'running' && c.state !== 'closed') c.resume().catch(function() {}); });
    }
    function suspend() {
        contexts().forEach(function(c) { if (c.state === 'running') c.suspend().catch(function() {}); });
    }
    var options = { capture: true, passive: true };
    ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function(name) {
        document.addEventListener(name, resume, options);
        if (Module['canvas']) Module['canvas'].addEventListener(name, resume, options);
    });
    document.addEventListener('visibilitychange', function() { if (document.hidden) suspend(); else resume(); });
    // A device opened later (after the first frame) starts as the page is now.
    var opened = Module['ballgameSoundOpened'];
    Module['ballgameSoundOpened'] = function() {
        if (document.hidden) suspend();
        if (opened) opened();
    };
    window.addEventListener('pagehide', suspend);
    window.addEventListener('pageshow', resume);
});
EM_JS(void, ballgame_web_sound_device_opened, (), {
    // The page's rules for sound (ballgame_web_audio_follows_page, an ad's
    // flow) take the new device's context too.
    if (Module['ballgameSoundOpened']) Module['ballgameSoundOpened']();
});
EM_JS(void, ballgame_web_frames_started, (), {
    // For the page's own glue (an ad's flow): the game can be paused from now on.
    if (Module['ballgameFramesStarted']) Module['ballgameFramesStarted']();
});
EM_JS(void, ballgame_web_start_up_progress, (int done, int count), {
    if (Module['ballgameStartUpProgress']) Module['ballgameStartUpProgress'](done, count);
});
EM_JS(void, ballgame_web_start_up_measure, (const char* steps, double start), {
    // For a profile's reader (tests/web/figures.mjs --tasks): which steps each task of the start-up ran.
    try { performance.measure('ballgame start-up: ' + UTF8ToString(steps), { start: start }); } catch (e) {}
});
// clang-format on

namespace {
/// What StartUp runs, between the page's other tasks.
struct PendingStartUp {
    StartUpSteps* steps;
    std::function<int()> play;
    std::function<int(const std::string&)> failed;
    std::string error;  // why a step failed
};
PendingStartUp* g_startUp = nullptr;
}  // namespace

// clang-format off
EM_JS(void, ballgame_web_next_start_up_task, (), {
    // A task of its own, at once: the browser handles input and paints
    // between two, and unlike an animation frame it does not wait for the
    // display (whose rate then does not change how long the start-up takes).
    var channel = Module['ballgameStartUpChannel'];
    if (!channel) {
        channel = Module['ballgameStartUpChannel'] = new MessageChannel();
        channel.port1.onmessage = function() {
            var task = function() { Module['_ballgame_web_start_up_task'](); };
            if (typeof callUserCallback === 'function') callUserCallback(task); else task();
        };
    }
    channel.port2.postMessage(0);
});
// clang-format on

// One task of the start-up: steps for START_UP_BUDGET, then the next task,
// or the game (or the failure) in a task of its own.
extern "C" EMSCRIPTEN_KEEPALIVE void ballgame_web_start_up_task() {
    if (!g_startUp) return;
    PendingStartUp& start = *g_startUp;
    const double began = emscripten_get_now();
    const std::size_t before = start.steps->DoneCount();
    const StepResult result =
        start.steps->RunFor(WebRunner::START_UP_BUDGET, [] { return emscripten_get_now() / 1000.0; }, start.error);
    std::string ran;
    for (std::size_t i = before; i < start.steps->DoneCount(); ++i) ran += (ran.empty() ? "" : ", ") + start.steps->Name(i);
    if (ran.empty()) ran = start.steps->NextName() + " (to be continued)";  // it ran and asked for another call
    ballgame_web_start_up_measure(ran.c_str(), began);
    ballgame_web_start_up_progress(static_cast<int>(start.steps->DoneCount()), static_cast<int>(start.steps->Count()));
    if (result == StepResult::Again) {
        ballgame_web_next_start_up_task();
        return;
    }
    // The runtime's own call wraps the rest: it takes the unwinding of the
    // game's frame loop, and the program's exit.
    if (result == StepResult::Failed) {
        // As the desktop's start-up would: the reason, and the program ends (the page shows it).
        emscripten_async_call(
            [](void* pending) {
                auto& start = *static_cast<PendingStartUp*>(pending);
                emscripten_force_exit(start.failed(start.error));
            },
            g_startUp, 0);
    } else {
        // The game's frames from the next animation frame on.
        emscripten_async_call([](void* pending) { static_cast<PendingStartUp*>(pending)->play(); }, g_startUp, 0);
    }
}

namespace {
std::vector<std::function<void()>>* g_afterFirstFrame = nullptr;  // the page's, in order
bool g_framesStarted = false;  // Run has handed the frames to the browser
bool g_lateTaskPosted = false;  // one task at a time, whoever asks
}  // namespace

// clang-format off
EM_JS(void, ballgame_web_next_late_task, (int afterFrame), {
    // A task of its own; with `afterFrame`, after the next animation frame
    // (asked for before the game's own, its callback runs just before the
    // game's frame, and the task it posts comes after that frame).
    var post = function() {
        setTimeout(function() {
            var task = function() { Module['_ballgame_web_late_task'](); };
            if (typeof callUserCallback === 'function') callUserCallback(task); else task();
        }, 0);
    };
    if (afterFrame) requestAnimationFrame(post); else post();
});
// clang-format on

namespace {
void PostLateTask(bool afterFrame) {
    if (g_lateTaskPosted) return;
    g_lateTaskPosted = true;
    ballgame_web_next_late_task(afterFrame ? 1 : 0);
}
}  // namespace

// One piece of the work left until the first frame; the next in a task of its own.
extern "C" EMSCRIPTEN_KEEPALIVE void ballgame_web_late_task() {
    g_lateTaskPosted = false;
    if (!g_afterFirstFrame || g_afterFirstFrame->empty()) return;
    const std::function<void()> work = std::move(g_afterFirstFrame->front());
    g_afterFirstFrame->erase(g_afterFirstFrame->begin());
    const double began = emscripten_get_now();
    work();
    ballgame_web_start_up_measure("after the first frame", began);
    if (!g_afterFirstFrame->empty()) PostLateTask(false);
}

// clang-format off
EM_JS(void, ballgame_web_after_frame_task, (), {
    // A task of its own after the frame's (its paint and its hand-over to
    // the compositor included), before the next animation frame. A timer:
    // it costs nothing to set up, where a message channel's first message
    // took milliseconds of a throttled frame.
    setTimeout(function() {
        var task = function() { Module['_ballgame_web_after_frame'](); };
        if (typeof callUserCallback === 'function') callUserCallback(task); else task();
    }, 0);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void ballgame_web_after_frame() {
    if (g_runner) g_runner->RunAfterFrame();
}

void WebRunner::Post(Work work, void* context) {
    for (const auto& [w, c] : m_afterFrame)
        if (w == work && c == context) return;
    m_afterFrame.emplace_back(work, context);
    if (m_afterFramePosted) return;
    m_afterFramePosted = true;
    ballgame_web_after_frame_task();
}

void WebRunner::Cancel(void* context) {
    std::erase_if(m_afterFrame, [context](const auto& pending) { return pending.second == context; });
}

void WebRunner::RunAfterFrame() {
    m_afterFramePosted = false;
    // Work posted while this runs waits for its own task. The two lists
    // swap, so neither gives up its room: a pulse's frame allocates nothing.
    m_running.swap(m_afterFrame);
    for (const auto& [work, context] : m_running) work(context);
    m_running.clear();
    if (!m_afterFrame.empty() && !m_afterFramePosted) {
        m_afterFramePosted = true;
        ballgame_web_after_frame_task();
    }
}

void WebRunner::SoundDeviceOpened() { ballgame_web_sound_device_opened(); }

void WebRunner::AfterFirstFrame(std::function<void()> work) {
    if (!g_afterFirstFrame) g_afterFirstFrame = new std::vector<std::function<void()>>();  // kept for the page's life
    g_afterFirstFrame->push_back(std::move(work));
    if (g_framesStarted) PostLateTask(false);
}

int WebRunner::StartUp(StartUpSteps& steps, const std::function<int()>& play,
                       const std::function<int(const std::string&)>& failed) {
    // Kept for the page's life: the tasks below run after this call has unwound.
    g_startUp = new PendingStartUp{&steps, play, failed, {}};
    ballgame_web_start_up_progress(0, static_cast<int>(steps.Count()));
    ballgame_web_next_start_up_task();
    // Unwinds without returning: what the caller made stays alive for the tasks.
    emscripten_exit_with_live_runtime();
    return 0;  // not reached
}

WebRunner::WebRunner(Window& window, Engine& engine) : m_events(window, engine), m_window(&window), m_engine(&engine) {
    g_engine = &engine;
    SetFileWrittenHook(&OnFileWritten);
    // Room for a frame's posts (the save, its sounds, its pulses), so none allocates in play.
    m_afterFrame.reserve(AFTER_FRAME_ROOM);
    m_running.reserve(AFTER_FRAME_ROOM);
    engine.Register<AfterFrame>(this);
}

WebRunner::~WebRunner() {
    if (g_runner == this) g_runner = nullptr;
    if (m_engine->Get<AfterFrame>() == this) m_engine->Register<AfterFrame>(nullptr);
    if (g_engine == m_engine) {
        SetFileWrittenHook(nullptr);
        g_engine = nullptr;
    }
}

long WebRunner::Run(Scene& scene, long maxFrames) {
    m_scene = &scene;
    m_maxFrames = maxFrames;
    g_runner = this;
    scene.AddSystem(m_screenText);
    m_window->Refresh(&m_engine->screen);
    m_engine->paths.SetPersistenceProblem(BrowserStorage::Problem());  // as the page's restore found it
    if (!scene.Started()) scene.Start();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    ballgame_web_listen_to_page();
    ballgame_web_audio_follows_page();
    ballgame_web_frames_started();
    g_framesStarted = true;
    if (g_afterFirstFrame && !g_afterFirstFrame->empty()) PostLateTask(true);
    m_last = emscripten_get_now();
    // 0: at the browser's animation frames. The last argument unwinds this
    // call without returning, so nothing on the caller's stack is destroyed.
    emscripten_set_main_loop_arg(&WebRunner::FrameCallback, this, 0, 1);
    return m_frames;  // not reached
}

void WebRunner::FrameCallback(void* runner) {
    static_cast<WebRunner*>(runner)->Frame();
}

void WebRunner::Frame() {
    if (!m_events.PumpEvents(*m_scene)) {
        Stop();
        return;
    }
    if (m_contextLost) {
        // Nothing can be drawn, and no game time passes unseen.
        m_last = emscripten_get_now();
        return;
    }
    if (m_events.Paused()) {
        // Focus lost, or the page hidden: written once, then nothing runs.
        if (!m_persistedPause) Persist();
        m_last = emscripten_get_now();
        return;
    }
    m_persistedPause = false;
    const double now = emscripten_get_now();
    const float delta = std::clamp(static_cast<float>((now - m_last) / 1000.0), 0.0f, MAX_FRAME);
    m_last = now;
    m_scene->RunFrame(delta);
    ++m_frames;
    FrameStats::Record(m_frames, emscripten_get_now() - now, m_engine->clock.Time());
    if (m_maxFrames >= 0 && m_frames >= m_maxFrames) Stop();
}

void WebRunner::SetPageHidden(bool hidden) {
    if (!m_scene) return;
    SDL_Event event{};
    event.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    m_events.HandleEvent(*m_scene, event);
    // While hidden, Frame runs nothing and draws nothing (the browser mostly
    // stops asking for frames too). The compiler's own pause of the main loop
    // is not used: its resume unwinds the caller, and its paused loop lets the
    // runtime wind down and drop every event handler.
    if (hidden) {
        Persist();  // at once: after pagehide the page may never run another frame
    } else {
        // The time hidden is not the game's: the first frame after showing is one frame long.
        m_last = emscripten_get_now();
    }
}

void WebRunner::LoseContext() {
    if (!m_scene || m_contextLost) return;
    m_contextLost = true;
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;  // the game pauses, as for a hidden page
    m_events.HandleEvent(*m_scene, event);
    Persist();
    // The context took its objects with it: their names go, so that none
    // outlives it to be mistaken for a new one.
    if (Renderer* renderer = m_engine->Get<Renderer>()) renderer->DropGpuObjects();
}

bool WebRunner::RestoreContext(bool hidden) {
    if (!m_scene || !m_contextLost) return true;
    std::string error;
    Renderer* renderer = m_engine->Get<Renderer>();
    if (renderer && !renderer->RebuildGpuObjects(error)) {
        m_engine->log.Warning("ballgame: the restored GPU context cannot draw the game (" + error +
                              "); the page starts again from the progress written");
        return false;
    }
    m_contextLost = false;
    if (!hidden) SetPageHidden(false);
    m_last = emscripten_get_now();
    return true;
}

void WebRunner::Persist() {
    BrowserStorage::Persist(m_engine->paths.PersistentDataPath());
    m_engine->paths.SetPersistenceProblem(BrowserStorage::Problem());
    m_persistedPause = true;
}

void WebRunner::Stop() {
    SetPageHidden(true);
    emscripten_cancel_main_loop();
    m_engine->log.Info("ballgame: stopped after " + std::to_string(m_frames) + " frames");
}
