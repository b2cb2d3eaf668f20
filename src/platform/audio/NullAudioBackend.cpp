// NullAudioBackend: silent voices on a clock of their own, and the record.
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

// --- clips

bool NullAudioBackend::Upload(AudioClip& clip) {
    // Numbers start at 1 and are not handed out again, so 0 stays free to mean no buffer, which is
    // what Release puts back.
    clip.SetBackendBuffer(m_nextBuffer++);
    return true;
}

void NullAudioBackend::Release(AudioClip& clip) {
    clip.SetBackendBuffer(0);
}

// --- voices

AudioBackend::VoiceId NullAudioBackend::Play(const AudioClip& clip, const AudioSource* source, float pitch,
                                             float gain) {
    // At 4096 entries the oldest goes first, so the record stays within the capacity reserved for
    // it while m_total goes on counting.
    if (m_played.size() == kMaxRecorded) m_played.erase(m_played.begin());
    m_played.push_back({&clip, source, pitch, gain});
    ++m_total;

    int slot = 0;
    for (int i = 0; i < kVoices; ++i) {
        // The first voice with no time left ends the search. Until one turns up, slot follows the
        // lowest order, so with orders 5, 3, 4 all sounding the voice with 3 is replaced. Paused
        // voices count as sounding here.
        if (m_voices[i].remaining <= 0.0f) {
            slot = i;
            break;
        }
        if (m_voices[i].order < m_voices[slot].order) slot = i;
    }
    Voice& v = m_voices[slot];
    v.clip = &clip;
    v.source = source;
    // A new generation makes ids given out earlier for this slot stop matching in Find, so their
    // holder cannot change the new sound.
    v.generation = (v.generation + 1) & 0xffffffu;
    v.remaining = clip.Length();
    v.pitch = pitch;
    v.gain = gain;
    v.paused = false;
    v.order = ++m_started;
    return MakeVoiceId(slot, v.generation);
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    const int slot = SlotOf(voice);
    // An id is live only while its slot exists, its generation matches and time remains; the
    // setters below do nothing for other ids.
    if (slot < 0) return nullptr;
    Voice& v = m_voices[slot];
    return v.generation == GenerationOf(voice) && v.remaining > 0.0f ? &v : nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    return const_cast<NullAudioBackend*>(this)->Find(voice);
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = pitch;
}
void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = gain;
}
void NullAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = true;
}
void NullAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}
void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) v->remaining = 0.0f;
}
bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

std::vector<NullAudioBackend::VoiceState> NullAudioBackend::ActiveVoices() const {
    std::vector<const Voice*> live;
    for (const Voice& v : m_voices)
        if (v.remaining > 0.0f) live.push_back(&v);
    // Slots are reused, so their place in the array does not tell their age; order does.
    std::sort(live.begin(), live.end(), [](const Voice* a, const Voice* b) { return a->order < b->order; });
    std::vector<VoiceState> states;
    for (const Voice* v : live) states.push_back({v->clip, v->source, v->pitch, v->gain, v->paused});
    return states;
}

int NullAudioBackend::PlayingCount() const {
    int count = 0;
    for (const Voice& v : m_voices) count += v.remaining > 0.0f ? 1 : 0;
    return count;
}

void NullAudioBackend::Advance(float seconds) {
    // Time left is counted in clip seconds, so pitch scales it: a 2 s clip at pitch 2 loses 1 s
    // per half second and ends after 1 s. It may drop below zero, hence the > 0 tests.
    for (Voice& v : m_voices)
        if (v.remaining > 0.0f && !v.paused) v.remaining -= seconds * v.pitch;
}
