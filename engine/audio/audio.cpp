/*
 * Keeps the sound state of the current engine context: one back end, the clips loaded so far by
 * name, the names that failed to load, and the record of started sounds. A clip lookup asks the
 * back end to load the file and remembers success and failure alike, until forgetClips empties
 * both. Switching between silence and a device goes through State::replace, which drops the cached
 * clips' sample data while the old back end still exists. Sound sources report to notePlayed, and
 * the state dump reads that record.
 */
#include "engine/audio/audio.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "engine/audio/audio_classes.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/asset_root.h"
#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/debug/state_dump.h"

namespace eng {
namespace {

struct Played {
    std::string name;
    uint64_t frame;
    std::string source;
};

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    bool device = false;
    std::map<std::string, std::shared_ptr<ClipData>, std::less<>> clips;
    std::set<std::string, std::less<>> missing;
    std::vector<Played> record;
    std::vector<std::string> names;  // the record's names, for the dump

    // Sample data belongs to the back end that made it: drop it before the back end goes.
    void dropSamples() {
        // Voices stop first, since they may still be playing the samples released next. Only
        // `native` goes: the ClipData stays cached with its path and length, so clips already
        // handed out remain valid for the next back end.
        backend->stopAll();
        for (auto& [name, c] : clips) c->native.reset();
    }
    void replace(std::unique_ptr<AudioBackend> b, bool isDevice) {
        dropSamples();
        backend = std::move(b);
        device = isDevice;
    }
    // Fields holding a SoundClip can keep a ClipData alive after this map is gone, so `native` is
    // reset explicitly while the back end still exists.
    ~State() { dropSamples(); }
};

State& state() {
    return EngineContext::current().state<State>();
}

uint64_t currentFrame() {
    return Runtime::exists() ? Runtime::current().clock().frame() : 0;
}

bool hookDump() {
    // The callback looks the state up at each dump, so it reports the engine context that is
    // current then.
    StateDump::addRootExtension([](nlohmann::json& j) {
        nlohmann::json sounds = nlohmann::json::array();
        for (const Played& p : state().record)
            sounds.push_back({{"frame", p.frame}, {"clip", p.name}, {"source", p.source}});
        j["sounds"] = std::move(sounds);
        j["soundsThisFrame"] = Audio::playedThisFrame();
        j["audioBackend"] = Audio::backend().name();
    });
    return true;
}

}  // namespace

// Once per program, from the module's registration function.
void addAudioDump() {
    // The static's initialiser runs on the first call only, so calling again adds no second
    // extension.
    static const bool hooked = hookDump();
    (void)hooked;
}

bool Audio::openDevice() {
    State& s = state();
    // An open device is kept, with its voices; after a failed attempt a later call tries again.
    if (s.device) return true;
    const char* env = std::getenv("LEAPLING_AUDIO");
    std::string why;
    std::unique_ptr<SdlMixerBackend> b;
    if (env && std::string_view(env) == "null")
        why = "LEAPLING_AUDIO=null";
    else
        b = SdlMixerBackend::open(&why);
    if (!b) {
        log("Audio: no sound device (" + why + "), the game runs muted");
        return false;
    }
    s.replace(std::move(b), true);
    return true;
}

void Audio::useSilentBackend(std::function<double()> now) {
    state().replace(std::make_unique<NullAudioBackend>(std::move(now)), false);
}

void Audio::shutdown() {
    useSilentBackend();
}

AudioBackend& Audio::backend() {
    return *state().backend;
}
bool Audio::hasDevice() {
    return state().device;
}

SoundClip Audio::clip(const std::string& name) {
    SoundClip c;
    c.name = name;
    if (name.empty()) return c;
    State& s = state();
    if (auto it = s.clips.find(name); it != s.clips.end()) {
        c.data = it->second;
        return c;
    }
    // Remembered failures return before the load, which keeps a missing file to one log line
    // however often it is asked for.
    if (s.missing.contains(name)) return c;
    auto data = std::make_shared<ClipData>();
    data->name = name;
    data->path = assetPath("sound/" + name + ".wav");
    if (!s.backend->load(*data)) {
        s.missing.insert(name);
        log("Audio: no clip '" + name + "' (" + data->path + ")");
        return c;
    }
    s.clips.emplace(name, data);
    c.data = std::move(data);
    return c;
}

void Audio::setPaused(bool paused) {
    state().backend->setPaused(paused);
}

void Audio::forgetClips() {
    State& s = state();
    s.dropSamples();
    s.clips.clear();
    s.missing.clear();
}

void Audio::notePlayed(std::string_view name, std::string_view source) {
    State& s = state();
    s.record.push_back({std::string(name), currentFrame(), std::string(source)});
    s.names.emplace_back(name);
    if (s.record.size() > kRecordLimit) {
        // Both lists grow and shrink together, oldest first: at 10001 entries one is dropped from
        // each.
        size_t drop = s.record.size() - kRecordLimit;
        s.record.erase(s.record.begin(), s.record.begin() + drop);
        s.names.erase(s.names.begin(), s.names.begin() + drop);
    }
}

const std::vector<std::string>& Audio::played() {
    return state().names;
}

std::vector<std::string> Audio::playedThisFrame() {
    std::vector<std::string> out;
    uint64_t frame = currentFrame();
    const auto& rec = state().record;
    // Entries are in frame order, so the walk from the newest end stops at the first other frame.
    // With frames 6, 7, 7 at frame 7 it visits two entries, and inserting at the front restores
    // their playing order.
    for (auto it = rec.rbegin(); it != rec.rend() && it->frame == frame; ++it)
        out.insert(out.begin(), it->name);
    return out;
}

void Audio::clearRecord() {
    state().record.clear();
    state().names.clear();
}

SoundClip SoundClip::named(const std::string& name) {
    return Audio::clip(name);
}

std::string FieldCodec<SoundClip>::read(SoundClip& v, const nlohmann::json& j,
                                        const FieldContext&) {
    // Null is what write() stores for an empty name, so it reads back as no clip.
    if (j.is_null()) {
        v = SoundClip{};
        return {};
    }
    if (!j.is_string()) return codec_detail::typeError(j, "a clip name");
    // A clip whose file is missing is no content error: it is skipped when played.
    v = Audio::clip(j.get<std::string>());
    return {};
}

}  // namespace eng
