// Speed as a user feels it, measured on the real programs under an X server (Xvfb): from the
// start of the process to its main window drawn, the editor against a bare Qt main window in the
// same run, with and without a JACK server, and the memory at that moment; a note letter typed
// and a MIDI note-on, from the X or MIDI event to the window's redraw (the headless commands are
// bench_headless's). NEUMORA_FEEL_BASELINE names another build's program whose start is measured
// beside, in the same run (before and after a change). Every start uses a settings folder of its
// own under a fresh temporary one.
// Run it through bench/feel.sh, which gives it an X server.
#include "ChantFile.h"
#include "JackKeys.h"
#include "NMADoc.h"
#include "Process.h"
#include "XWatch.h"

#include <QSettings>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::Clock;
using namespace std::chrono_literals;

std::filesystem::path g_dir;
std::map<std::string, std::vector<double>> g_ms;   // benchmark -> its times, for the ratios
std::map<std::string, double> g_mib;               // start benchmark -> its mean resident memory

std::string Dir(const char* name)
{
    return (g_dir / name).string();
}

// The settings of the run's own; a window on this X server, or (headless) the platform the program
// chooses itself, as on a desktop.
std::vector<std::string> Env(bool window = true)
{
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + Dir("config"), "XDG_DATA_HOME=" + Dir("data")};
    if (window)
        env.push_back("QT_QPA_PLATFORM=xcb");
    return env;
}

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string g_current;                            // the benchmark running

void Record(benchmark::State& state, double ms)
{
    state.SetIterationTime(ms / 1000.0);
    g_ms[g_current].push_back(ms);
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A chant one note short of full, every note on the page's strip: a letter typed fills it.
bool WriteFullChant(const std::string& path)
{
    auto doc = std::make_unique<CNMADoc>();
    CNotation& n = doc->m_notation;
    n.m_nSpacing = 0;
    for (int i = 0; i < MAX_NOTES - 1; ++i) {
        n.m_notes[i].glyph = GLYPH_PUNCTUM;
        n.m_notes[i].step = i % 11 - 6;
    }
    n.m_nCount = MAX_NOTES - 1;
    n.Layout();
    return neumora::WriteChantFile(QString::fromStdString(path), *doc).ok;
}

struct Program {
    std::string binary;
    std::string title;   // a part of its main window's title
    std::vector<std::string> args;
};

// The editor of this build, or the one NEUMORA_FEEL_BINARY names (another build, to compare).
std::string EditorBinary()
{
    const char* other = std::getenv("NEUMORA_FEEL_BINARY");
    return other && *other ? other : NEUMORA_BINARY;
}

// Another build's program whose start is measured beside this one's in the same run, when
// NEUMORA_FEEL_BASELINE names it (the before of a change); empty without.
std::string BaselineBinary()
{
    const char* baseline = std::getenv("NEUMORA_FEEL_BASELINE");
    return baseline ? baseline : "";
}

Program Editor(std::vector<std::string> args = {})
{
    return {EditorBinary(), "Neumora", std::move(args)};
}

void Start(benchmark::State& state, const Program& program, bool withJack)
{
    std::unique_ptr<bench::JackServer> jack;
    if (withJack && !(jack = std::make_unique<bench::JackServer>())->Running()) {
        state.SkipWithError("jackd does not start");
        return;
    }
    bench::XWatch x;
    if (!x.Ok()) {
        state.SkipWithError("no X server with the damage extension");
        return;
    }
    double mib = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        bench::Process p(program.binary, program.args, Env());
        const auto drawn = x.WaitForDrawnWindow(program.title, 10s);
        if (!drawn) {
            state.SkipWithError("no window drawn");
            return;
        }
        mib += p.ResidentMiB();
        Record(state, Ms(drawn->second - start));
    }
    state.counters["MiB"] = mib / double(state.iterations());
    g_mib[g_current] = mib / double(state.iterations());
}

// The editor started on the chant and ready for keys; its main window, or none with the run skipped.
std::optional<bench::Window> OpenEditor(benchmark::State& state, bench::XWatch& x, const std::string& chant)
{
    static std::unique_ptr<bench::Process> process;
    process = std::make_unique<bench::Process>(EditorBinary(), std::vector<std::string>{chant}, Env());
    const auto drawn = x.WaitForDrawnWindow("Neumora", 20s);
    if (!drawn) {
        state.SkipWithError("no window");
        return std::nullopt;
    }
    x.Focus(drawn->first);
    x.Settle(drawn->first, 300ms);
    return drawn->first;
}

void Keystroke(benchmark::State& state, const std::string& chant)
{
    bench::XWatch x;
    const auto window = OpenEditor(state, x, chant);
    if (!window)
        return;
    for (auto _ : state) {
        const auto sent = x.Key("c");
        const auto drawn = x.WaitForDamage(*window, 2s);
        if (!drawn) {
            state.SkipWithError("the letter drew nothing");
            return;
        }
        Record(state, Ms(*drawn - sent));
        x.Settle(*window, 20ms);
        x.Key("BackSpace");
        x.Settle(*window, 30ms);
    }
    // On a shared machine a few keys wait for the processor: the median says what a key costs.
    state.counters["median_ms"] = Median(g_ms[g_current]);
}

void MidiNoteOn(benchmark::State& state, const std::string& chant)
{
    bench::JackServer jack;
    bench::JackKeys keys;
    if (!jack.Running() || !keys.Ok()) {
        state.SkipWithError("no JACK server or keyboard");
        return;
    }
    // A player of a JACK keyboard has chosen it once (the start looks at the JACK server only then).
    {
        QSettings settings(QString::fromStdString(Dir("config") + "/Copper Kettle/Neumora.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("MIDI/Input API"), QStringLiteral("JACK"));
        settings.setValue(QStringLiteral("MIDI/Input Port"), QStringLiteral("bench-keyboard:keys"));
    }
    bench::XWatch x;
    const auto window = OpenEditor(state, x, chant);
    if (!window)
        return;
    // The keyboard's port found and opened; the caret blinks every half second meanwhile.
    std::this_thread::sleep_for(1s);
    x.Settle(*window, 300ms);
    for (auto _ : state) {
        const auto sent = keys.Play(60, true);
        const auto drawn = sent ? x.WaitForDamage(*window, 2s) : std::nullopt;
        if (!drawn) {
            state.SkipWithError("the note-on drew nothing");
            return;
        }
        Record(state, Ms(*drawn - *sent));
        keys.Play(60, false);
        x.Settle(*window, 20ms);
        x.Key("BackSpace");
        x.Settle(*window, 30ms);
    }
}

void Ratio(const char* what, const std::string& a, const std::string& b)
{
    if (g_ms.count(a) && g_ms.count(b))
        std::printf("%-44s %6.2f  (%.2f ms / %.2f ms)\n", what, Median(g_ms[a]) / Median(g_ms[b]), Median(g_ms[a]),
                    Median(g_ms[b]));
}

void MemoryRatio(const char* what, const std::string& a, const std::string& b)
{
    if (g_mib.count(a) && g_mib.count(b))
        std::printf("%-44s %6.2f  (%.1f MiB / %.1f MiB)\n", what, g_mib[a] / g_mib[b], g_mib[a], g_mib[b]);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    char tmpl[] = "/tmp/neumora-feel-XXXXXX";
    if (!mkdtemp(tmpl))
        return 1;
    g_dir = tmpl;
    const std::string full = Dir("full.nma");
    const std::string imported = Dir("populus-sion.nma");
    if (!WriteFullChant(full)) {
        std::fprintf(stderr, "cannot write %s\n", full.c_str());
        return 1;
    }
    bench::Process import(EditorBinary(), {"--import", NEUMORA_BENCH_GABC, imported}, Env(false));
    if (import.Wait() != 0) {
        std::fprintf(stderr, "cannot import %s\n", NEUMORA_BENCH_GABC);
        return 1;
    }
    const Program bare{NEUMORA_BARE_WINDOW, "Bare Qt", {}};
    auto add = [](const std::string& name, auto fn, int iterations) {
        benchmark::RegisterBenchmark(name.c_str(), [name, fn](benchmark::State& s) { g_current = name; fn(s); })
            ->Iterations(iterations)->UseManualTime()->Unit(benchmark::kMillisecond);
    };
    add("Start/bare_qt", [&](benchmark::State& s) { Start(s, bare, false); }, 20);
    add("Start/neumora", [&](benchmark::State& s) { Start(s, Editor(), false); }, 20);
    add("Start/bare_qt/jack", [&](benchmark::State& s) { Start(s, bare, true); }, 20);
    add("Start/neumora/jack", [&](benchmark::State& s) { Start(s, Editor(), true); }, 20);
    const Program baseline{BaselineBinary(), "Neumora", {}};
    if (!baseline.binary.empty()) {
        add("Start/baseline", [&](benchmark::State& s) { Start(s, baseline, false); }, 20);
        add("Start/baseline/jack", [&](benchmark::State& s) { Start(s, baseline, true); }, 20);
    }
    add("Keystroke/full_chant", [&](benchmark::State& s) { Keystroke(s, full); }, 100);
    add("Keystroke/imported_with_lyrics", [&](benchmark::State& s) { Keystroke(s, imported); }, 100);
    add("MidiNoteOn/full_chant", [&](benchmark::State& s) { MidiNoteOn(s, full); }, 100);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nMedians as ratios:\n");
    Ratio("start, editor / bare Qt main window", "Start/neumora", "Start/bare_qt");
    Ratio("start with JACK, editor / bare Qt", "Start/neumora/jack", "Start/bare_qt/jack");
    Ratio("start, baseline / bare Qt main window", "Start/baseline", "Start/bare_qt");
    Ratio("start with JACK, baseline / bare Qt", "Start/baseline/jack", "Start/bare_qt/jack");
    MemoryRatio("memory at first draw, editor / bare Qt", "Start/neumora", "Start/bare_qt");
    MemoryRatio("memory with JACK, editor / bare Qt", "Start/neumora/jack", "Start/bare_qt/jack");
    MemoryRatio("memory, baseline / bare Qt", "Start/baseline", "Start/bare_qt");
    MemoryRatio("memory with JACK, baseline / bare Qt", "Start/baseline/jack", "Start/bare_qt/jack");
    std::filesystem::remove_all(g_dir);
    return 0;
}
