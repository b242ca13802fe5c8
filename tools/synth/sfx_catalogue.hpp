// Every effect clip the game's scenes name, with the recipe that renders it
// and the common finishing: matched loudness, a peak ceiling and clean edges.
#pragma once

#include <span>
#include <string_view>

#include "sample_buffer.hpp"

namespace synth {

// Loudness every clip is matched to (see loudnessOf) and its peak ceiling.
inline constexpr float kClipLoudnessDb = -15.0f;
inline constexpr float kClipCeilingDb = -3.0f;

struct SfxEntry {
    std::string_view name;  // file name without ".wav"; scenes refer to it
    Samples (*render)();
    bool loops = false;  // played on repeat, so its edges are left as rendered
};

std::span<const SfxEntry> sfxCatalogue();

// Renders the clip and finishes it ready to write.
Samples renderClip(const SfxEntry& entry);

}  // namespace synth
