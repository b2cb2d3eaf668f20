// OpenALBackend: voices on OpenAL sources.
#include "platform/audio/OpenALBackend.h"

#include "platform/audio/OpenALLibrary.h"

#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace {
ALCdevice* Device(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Context(void* p) {
    return static_cast<ALCcontext*>(p);
}
}  // namespace

// --- the device's buffer

std::string OpenALBackend::ApplyDeviceConfig(const std::filesystem::path& shippedConfig) {
    // The player's own settings outrank the game's, so they are looked for before the environment
    // is touched. An empty variable counts as not set.
    if (const char* own = std::getenv("ALSOFT_CONF"); own && *own)
        return std::string("the player's OpenAL configuration (ALSOFT_CONF=") + own + ")";
    std::error_code error;
    std::vector<std::filesystem::path> userFiles;
    if (const char* home = std::getenv("HOME"); home && *home) userFiles.push_back(std::filesystem::path(home) / ".alsoftrc");
    // An unset or empty XDG_CONFIG_HOME means ~/.config.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        userFiles.push_back(std::filesystem::path(config) / "alsoft.conf");
    else if (const char* home = std::getenv("HOME"); home && *home)
        userFiles.push_back(std::filesystem::path(home) / ".config" / "alsoft.conf");
    // With the error argument a path that cannot be examined counts as absent instead of throwing.
    for (const auto& file : userFiles)
        if (std::filesystem::exists(file, error)) return "the player's OpenAL configuration (" + file.string() + ")";
    if (!std::filesystem::is_regular_file(shippedConfig, error))
        return "OpenAL's defaults (" + shippedConfig.string() + " is missing)";
    setenv("ALSOFT_CONF", shippedConfig.string().c_str(), 0);
    return "the game's OpenAL configuration (" + shippedConfig.string() + ")";
}

OpenALBackend::DeviceBuffer OpenALBackend::QueryBuffer() const {
    DeviceBuffer buffer;
    ALCdevice* device = Device(m_device);
    ALCint frequency = 0, refresh = 0;
    m_al->alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    m_al->alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    buffer.frequency = frequency;
    // Whole-number division makes this approximate: 44100 Hz with a refresh of 43 gives 1025
    // frames. A refresh of 0 leaves the period at 0 rather than dividing by it.
    buffer.periodFrames = refresh > 0 ? frequency / refresh : 0;
    if (m_al->alcIsExtensionPresent(device, "ALC_SOFT_device_clock")) {
        // Extension functions are asked of the device at run time, so this one is not in the
        // table. The latency comes in nanoseconds: 20000000 becomes 0.02 s.
        auto get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(m_al->alcGetProcAddress(device, "alcGetInteger64vSOFT"));
        ALCint64SOFT latency = 0;
        if (get) get(device, ALC_DEVICE_LATENCY_SOFT, 1, &latency);
        buffer.latencySeconds = static_cast<double>(latency) * 1e-9;
    }
    return buffer;
}

// --- lifetime

std::unique_ptr<OpenALBackend> OpenALBackend::Open(std::string& error, const char* deviceName) {
    const OpenALLibrary* al = LoadOpenAL(error);
    if (!al) return nullptr;
    ALCdevice* device = al->alcOpenDevice(deviceName);
    if (!device) {
        error = deviceName ? std::string("cannot open the sound device \"") + deviceName + "\""
                           : "no sound device could be opened";
        return nullptr;
    }
    ALCcontext* context = al->alcCreateContext(device, nullptr);
    if (!context || !al->alcMakeContextCurrent(context)) {
        // What was made is undone in reverse, the context before its device.
        if (context) al->alcDestroyContext(context);
        al->alcCloseDevice(device);
        error = "the sound device would not start";
        return nullptr;
    }
    // The constructor is private, out of reach of make_unique. Once the three pointers below are
    // set, the destructor does the cleaning up on every way out.
    std::unique_ptr<OpenALBackend> backend(new OpenALBackend());
    backend->m_al = al;
    backend->m_device = device;
    backend->m_context = context;
    if (const ALCchar* name = al->alcGetString(device, ALC_DEVICE_SPECIFIER)) backend->m_deviceName = name;

    // OpenAL holds an error until it is read; clearing it here makes the check in the loop speak
    // for alGenSources alone.
    al->alGetError();
    for (Voice& v : backend->m_voices) {
        ALuint source = 0;
        al->alGenSources(1, &source);
        if (al->alGetError() != AL_NO_ERROR) {
            error = "the sound device has too few voices";
            return nullptr;  // the destructor frees what was made
        }
        v.source = source;
        // Every sound is heard as it was made, centred: no distance, no placement.
        al->alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        al->alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        al->alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
#ifdef __EMSCRIPTEN__
        // Nor a 3D panner, which the browser's OpenAL otherwise builds for a
        // voice at its first mono clip (in the frame that plays it: the fire's).
        constexpr ALenum SOURCE_SPATIALIZE = 0x1214;  // AL_SOURCE_SPATIALIZE_SOFT
        al->alSourcei(source, SOURCE_SPATIALIZE, AL_FALSE);
#endif
    }
    return backend;
}

OpenALBackend::~OpenALBackend() {
    if (!m_context) return;
    // AL calls act on the current context, so ours must be current before its sources can be
    // deleted.
    m_al->alcMakeContextCurrent(Context(m_context));
    for (Voice& v : m_voices) {
        // A source of 0 was never made: Open gave up partway through the pool.
        if (!v.source) continue;
        ALuint source = v.source;
        m_al->alSourceStop(source);
        m_al->alSourcei(source, AL_BUFFER, 0);
        m_al->alDeleteSources(1, &source);
    }
    // A context must not be current when it is destroyed, and the device can be closed only after
    // its contexts are gone.
    m_al->alcMakeContextCurrent(nullptr);
    m_al->alcDestroyContext(Context(m_context));
    m_al->alcCloseDevice(Device(m_device));
}

// --- clips

bool OpenALBackend::Upload(AudioClip& clip) {
    // Drops an error left by an earlier call, which would otherwise be taken for a failure to make
    // the buffer.
    m_al->alGetError();
    ALuint buffer = 0;
    m_al->alGenBuffers(1, &buffer);
    if (m_al->alGetError() != AL_NO_ERROR) return false;
    const auto& samples = clip.Samples();
    m_al->alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip.SampleRate());
    // On failure the new buffer is deleted and the clip keeps the buffer number it had; the number
    // is stored only once the samples are in.
    if (m_al->alGetError() != AL_NO_ERROR) {
        m_al->alDeleteBuffers(1, &buffer);
        return false;
    }
    clip.SetBackendBuffer(buffer);
    return true;
}

void OpenALBackend::Release(AudioClip& clip) {
    ALuint buffer = clip.BackendBuffer();
    // Releasing a clip without a buffer, or a second time, does nothing.
    if (!buffer) return;
    // A buffer still attached to a source cannot be deleted: detach it first.
    for (Voice& v : m_voices) {
        ALint attached = 0;
        // Every voice is asked, not just the busy ones, because a source keeps its buffer attached
        // after the sound has ended. A voice still playing this clip is cut off.
        m_al->alGetSourcei(v.source, AL_BUFFER, &attached);
        if (static_cast<ALuint>(attached) == buffer) {
            m_al->alSourceStop(v.source);
            m_al->alSourcei(v.source, AL_BUFFER, 0);
        }
    }
    m_al->alDeleteBuffers(1, &buffer);
    clip.SetBackendBuffer(0);
}

// --- voices

bool OpenALBackend::Busy(const Voice& v) const {
    ALint state = AL_STOPPED;
    m_al->alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // Paused counts as busy, so Play does not take a waiting voice for a free one.
    return state == AL_PLAYING || state == AL_PAUSED;
}

AudioBackend::VoiceId OpenALBackend::Play(const AudioClip& clip, const AudioSource*, float pitch,
                                          float gain) {
    // A clip that was not uploaded gets the id 0 and takes no voice from another sound.
    if (!clip.BackendBuffer()) return 0;
    int slot = 0;
    for (int i = 0; i < kVoices; ++i) {
        // The device is asked whether a voice has ended, as no time is kept here. With none free,
        // slot ends at the lowest order, the sound started longest ago.
        if (!Busy(m_voices[i])) {
            slot = i;
            break;
        }
        if (m_voices[i].order < m_voices[slot].order) slot = i;
    }
    Voice& v = m_voices[slot];
    // Ids given out earlier for this slot stop matching from here on, so SourceOf and IsPlaying
    // turn them away.
    v.generation = (v.generation + 1) & 0xffffffu;
    v.order = ++m_started;
    // OpenAL refuses to change the buffer of a playing or paused source, so a voice taken over
    // must be stopped first.
    m_al->alSourceStop(v.source);
    m_al->alSourcei(v.source, AL_BUFFER, static_cast<ALint>(clip.BackendBuffer()));
    m_al->alSourcef(v.source, AL_PITCH, pitch);
    m_al->alSourcef(v.source, AL_GAIN, gain);
    m_al->alSourcePlay(v.source);
    return MakeVoiceId(slot, v.generation);
}

unsigned OpenALBackend::SourceOf(VoiceId voice) const {
    const int slot = SlotOf(voice);
    // A matching id still gives its source after the sound has ended, until Play reuses the slot.
    // Changes made then do not carry over, since Play sets pitch and gain anew.
    if (slot < 0 || m_voices[slot].generation != GenerationOf(voice)) return 0;
    return m_voices[slot].source;
}

void OpenALBackend::SetPitch(VoiceId voice, float pitch) {
    if (ALuint s = SourceOf(voice)) m_al->alSourcef(s, AL_PITCH, pitch);
}
void OpenALBackend::SetGain(VoiceId voice, float gain) {
    if (ALuint s = SourceOf(voice)) m_al->alSourcef(s, AL_GAIN, gain);
}
void OpenALBackend::Pause(VoiceId voice) {
    ALuint s = SourceOf(voice);
    if (!s) return;
    ALint state = AL_STOPPED;
    m_al->alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) m_al->alSourcePause(s);
}
void OpenALBackend::Resume(VoiceId voice) {
    ALuint s = SourceOf(voice);
    if (!s) return;
    ALint state = AL_STOPPED;
    m_al->alGetSourcei(s, AL_SOURCE_STATE, &state);
    // alSourcePlay on a playing or stopped source starts it from the beginning, so only a paused
    // one may be resumed.
    if (state == AL_PAUSED) m_al->alSourcePlay(s);
}
void OpenALBackend::Stop(VoiceId voice) {
    if (ALuint s = SourceOf(voice)) m_al->alSourceStop(s);
}
bool OpenALBackend::IsPlaying(VoiceId voice) const {
    const int slot = SlotOf(voice);
    // The generation is checked before the device is asked, as the slot may be busy with a later
    // sound.
    if (slot < 0 || m_voices[slot].generation != GenerationOf(voice)) return false;
    return Busy(m_voices[slot]);
}

void OpenALBackend::SetMasterGain(float gain) {
    // Values outside 0..1 are cut to the nearer end, so 1.5 plays at 1.
    m_al->alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}
