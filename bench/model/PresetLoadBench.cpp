// Presets at instance creation: hosts build dozens of instances when they
// open a project, and each reads the preset files.
//
// The user file holds 1,000 presets written as this program writes them
// (all 28 values, a note and a settings url), beside the shipped factory
// file. Measured: the plain load of both files (reading, checks, parsing,
// the rules), the preset controller's loadPresets (the same plus the
// catalogue's JUCE strings and the re-selection), and building a whole
// processor with its services and destroying it.
//
// Saving a new preset into that file runs on the message thread while the
// save dialog waits: BM_SaveNewPreset measures the whole operation (lock,
// read, edit, write with fsync, rename, reload, selection). The pair
// BM_WriteUserFileSizedText / ...AndFsync writes the same number of bytes
// without and with fsync, so their difference is the share of fsync.
//
//   taskset -c 2 bench_preset_load

#include "model/presets/KilnPresetController.h"
#include "model/presets/KilnPresetLoader.h"
#include "model/presets/KilnPresetText.h"
#include "plugin/KilnPluginServicesFactory.h"
#include "processor/KilnAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
/** A user file of `count` presets in a temporary folder, removed at exit. */
class UserFile
{
public:
    explicit UserFile (int count)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "swivel-bench-XXXXXX").string();
        folder = ::mkdtemp (pattern.data());
        path = folder / "LyrUserPresets.json";

        auto presets = nlohmann::json::array();
        for (int i = 0; i < count; ++i)
        {
            nlohmann::json values = nlohmann::json::object();
            for (int v = 0; v < 28; ++v)
                values[std::to_string (v)] = static_cast<double> (0.1f * float (v));
            presets.push_back ({ { "name", "Preset " + std::to_string (i) },
                                 { "note", "A note of ordinary length." },
                                 { "url", std::string (320, 'u') },
                                 { "uuid", "0b0c7a4e-3f1d-4d8e-9a6b-" + std::to_string (100000000000 + i) },
                                 { "values", values } });
        }
        const nlohmann::json document = { { "RQ4M", { { "sections", { { { "section", "User" }, { "presets", presets } } } } } } };
        std::ofstream (path, std::ios::binary) << KilnPresetText::written (document);
    }

    ~UserFile() { std::filesystem::remove_all (folder); }

    std::filesystem::path folder, path;
};

const UserFile& thousandPresets()
{
    static const UserFile file (1000);
    return file;
}

KilnPresetLocations locations()
{
    return { thousandPresets().path, SWIVEL_FACTORY_PRESET_FILE };
}

void BM_LoadPresetFiles (benchmark::State& state)
{
    const std::vector<KilnPresetSourceFile> sources { { 1, locations().userFile }, { 0, locations().factoryFile } };
    for (auto _ : state)
        benchmark::DoNotOptimize (KilnPresetLoader::load (sources, {}, {}));
    state.counters["file_MB"] = double (std::filesystem::file_size (thousandPresets().path)) / 1e6;
}
BENCHMARK (BM_LoadPresetFiles)->Unit (benchmark::kMillisecond);

void BM_ControllerLoadPresets (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    KilnPluginServicesFactory services (locations());
    juce::KilnAudioProcessor processor (&services);
    auto controller = processor.getPresetController();
    for (auto _ : state)
        controller->loadPresets();
}
BENCHMARK (BM_ControllerLoadPresets)->Unit (benchmark::kMillisecond);

/** Builds and destroys whole processors reading the files at `files`. */
void buildInstances (benchmark::State& state, const KilnPresetLocations& files)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    KilnPluginServicesFactory services (files);
    for (auto _ : state)
    {
        auto processor = std::make_unique<juce::KilnAudioProcessor> (&services);
        benchmark::DoNotOptimize (processor.get());
    }
}

void BM_BuildInstance (benchmark::State& state)
{
    buildInstances (state, locations());
}
BENCHMARK (BM_BuildInstance)->Unit (benchmark::kMillisecond);

void BM_BuildInstanceWithoutPresetFiles (benchmark::State& state)
{
    buildInstances (state, { thousandPresets().folder / "missing.json", thousandPresets().folder / "none.json" });
}
BENCHMARK (BM_BuildInstanceWithoutPresetFiles)->Unit (benchmark::kMillisecond);

void BM_SaveNewPreset (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    KilnPluginServicesFactory services (locations());
    juce::KilnAudioProcessor processor (&services);
    auto controller = processor.getPresetController();
    KilnPresetController::PlainValues values {};
    int saved = 0;

    for (auto _ : state)
    {
        const auto uuid = controller->saveNewPreset ("Saved " + juce::String (saved++), "", "", values);
        state.PauseTiming();
        if (uuid.isEmpty() || ! controller->deleteUserPreset (controller->findPresetIndex (uuid).get()))
            state.SkipWithError ("the save failed");
        state.ResumeTiming();
    }
}
BENCHMARK (BM_SaveNewPreset)->Unit (benchmark::kMillisecond);

void writeUserFileSizedText (benchmark::State& state, bool sync)
{
    const auto text = std::string (std::filesystem::file_size (thousandPresets().path), 'x');
    const auto path = thousandPresets().folder / "written.json";
    for (auto _ : state)
    {
        const int fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write (fd, text.data(), text.size()) != ssize_t (text.size()) || (sync && ::fsync (fd) != 0))
            state.SkipWithError ("the write failed");
        ::close (fd);
    }
}

void BM_WriteUserFileSizedText (benchmark::State& state)
{
    writeUserFileSizedText (state, false);
}
BENCHMARK (BM_WriteUserFileSizedText)->Unit (benchmark::kMillisecond);

void BM_WriteUserFileSizedTextAndFsync (benchmark::State& state)
{
    writeUserFileSizedText (state, true);
}
BENCHMARK (BM_WriteUserFileSizedTextAndFsync)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
