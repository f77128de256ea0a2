#pragma once
// A sound clip: a WAV of the built content (<assets>/sound/<name>.wav), named in content by its
// file name without the extension ("soundWin"). A clip whose file is missing keeps its name but
// reads as false, and every play request with it is skipped.

#include <memory>
#include <string>

#include "engine/core/fields.h"

namespace eng {

// The loaded sound of a clip, shared by every field that names it.
struct ClipData {
    std::string name;
    std::string path;
    double seconds = 0;            // length of one play
    std::shared_ptr<void> native;  // the back end's own sample data, made on first play
};

struct SoundClip {
    std::string name;
    std::shared_ptr<ClipData> data;

    SoundClip() = default;
    // The clip of that name from the built content (empty name: no clip).
    static SoundClip named(const std::string& name);

    explicit operator bool() const { return data != nullptr; }
    double seconds() const { return data ? data->seconds : 0; }
    bool operator==(const SoundClip& o) const { return name == o.name && data == o.data; }
};

// The length of a WAV file of the content in seconds, from its header alone (no samples are
// read); negative when it is no WAV that can be read.
double wavSeconds(const std::string& path);

template <>
struct FieldCodec<SoundClip> {
    static constexpr FieldKind kKind = FieldKind::Clip;
    static std::string read(SoundClip& v, const nlohmann::json& j, const FieldContext&);
    static nlohmann::json write(const SoundClip& v) {
        return v.name.empty() ? nlohmann::json() : nlohmann::json(v.name);
    }
};

}  // namespace eng
