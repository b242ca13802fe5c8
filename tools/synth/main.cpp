// farm_synth: renders every sound effect and music loop of the game into a
// folder of WAV files. With --check it reads each file back and fails the
// build if one is silent, clipped, too loud or quiet, or clicks at its edges.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "clip_check.hpp"
#include "game_tune.hpp"
#include "menu_tune.hpp"
#include "sfx_catalogue.hpp"
#include "song.hpp"
#include "wav_file.hpp"

namespace {

using namespace synth;

// Both the target given to renderLoop and the level the check expects, so the two stay in step
// when it is retuned.
constexpr float kMusicRmsDb = -14.0f;
constexpr float kMusicCeilingDb = -1.0f;

// One file that was written, with the rules to judge it by once everything has been rendered.
struct Job {
    std::string name;
    CheckRules rules;
};

struct Options {
    std::filesystem::path outDir;
    bool check = false;
    std::string only;  // render just this one, for listening while tuning
};

// Returns false on an unknown flag, a second directory or no directory at all. A trailing --only
// with no value fails the second test and, as it starts with a dash, the third too, so it is
// rejected. Otherwise the word after --only is taken as it stands, even one that begins with a
// dash.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--check") {
            options.check = true;
        } else if (arg == "--only" && i + 1 < argc) {
            options.only = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && options.outDir.empty()) {
            options.outDir = arg;
        } else {
            return false;
        }
    }
    return !options.outDir.empty();
}

bool wanted(const Options& options, std::string_view name) {
    return options.only.empty() || options.only == name;
}

// Prints one row of measurements to stdout and sends problems to stderr. A file that cannot be
// read back counts as a failure and gets no row.
bool report(const std::filesystem::path& path, const CheckRules& rules) {
    const WavRead read = readWav(path);
    if (!read.data) {
        std::fprintf(stderr, "farm_synth: %s\n", read.error.c_str());
        return false;
    }
    const CheckReport r = checkSound(*read.data, rules);
    std::printf("  %-22s %6.2f s  peak %6.1f dBFS  %s %6.1f dB  %s\n", path.stem().string().c_str(),
                r.seconds, r.peakDb, rules.levelIsRms ? "rms " : "loud", r.levelDb,
                r.problems.empty() ? "ok" : "FAILED");
    for (const std::string& problem : r.problems)
        std::fprintf(stderr, "farm_synth: %s: %s\n", path.string().c_str(), problem.c_str());
    return r.problems.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: farm_synth [--check] [--only NAME] OUTPUT_DIR\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options.outDir, error);
    if (error) {
        std::fprintf(stderr, "farm_synth: %s: %s\n", options.outDir.string().c_str(),
                     error.message().c_str());
        return 1;
    }

    std::vector<Job> jobs;
    bool ok = true;
    // Generic in `sound` so that mono clips and stereo loops each pick their own writeWav
    // overload. A failed write clears `ok` but lets the remaining sounds render, and it queues no
    // job, so the check does not judge an older file left under that name.
    auto write = [&](const std::string& name, const auto& sound, const CheckRules& rules) {
        const auto path = options.outDir / (name + ".wav");
        if (const auto failure = writeWav(path, sound)) {
            std::fprintf(stderr, "farm_synth: %s\n", failure->c_str());
            ok = false;
            return;
        }
        jobs.push_back({name, rules});
    };

    for (const SfxEntry& entry : sfxCatalogue()) {
        if (!wanted(options, entry.name)) continue;
        CheckRules rules;
        rules.levelDb = kClipLoudnessDb;
        // With the clip ceiling at -3 dB this allows peaks up to -2.9, a little slack over the
        // limit the clip was rendered to.
        rules.maxPeakDb = kClipCeilingDb + 0.1f;
        // A loop is judged by its seam, not by silence at its ends.
        rules.edgesSilent = !entry.loops;
        rules.seamless = entry.loops;
        write(std::string(entry.name), renderClip(entry), rules);
    }

    struct Tune {
        const char* name;
        // A plain function pointer: the captureless lambdas below convert to it, and a score is
        // built only once its tune is wanted.
        Score (*score)();
    };
    const Tune tunes[] = {{"music_menu", menuTune},
                          {"music_game", [] { return gameTune(TuneRegion::Meadow); }},
                          {"music_game_orchard", [] { return gameTune(TuneRegion::OrchardHills); }},
                          {"music_game_lakeside", [] { return gameTune(TuneRegion::Lakeside); }}};
    for (const Tune& tune : tunes) {
        if (!wanted(options, tune.name)) continue;
        CheckRules rules;
        rules.channels = 2;
        rules.minSeconds = 30.0;
        rules.maxSeconds = 120.0;
        rules.maxPeakDb = kMusicCeilingDb + 0.1f;
        rules.levelDb = kMusicRmsDb;
        rules.levelTolerance = 1.0f;
        // Must agree with how renderLoop sets the level; clips leave this unset because they are
        // matched on perceived loudness.
        rules.levelIsRms = true;
        rules.edgesSilent = false;
        rules.seamless = true;
        write(tune.name, renderLoop(tune.score(), kMusicRmsDb, kMusicCeilingDb), rules);
    }

    if (jobs.empty() && !options.only.empty()) {
        std::fprintf(stderr, "farm_synth: no sound named %s\n", options.only.c_str());
        return 2;
    }
    if (options.check) {
        std::printf("farm_synth: checking %zu sounds in %s\n", jobs.size(),
                    options.outDir.string().c_str());
        // The call stands left of `&& ok` so that it runs for every job; the other way round, one
        // failure would skip all later reports.
        for (const Job& job : jobs)
            ok = report(options.outDir / (job.name + ".wav"), job.rules) && ok;
    }
    return ok ? 0 : 1;
}
