// The headless commands as a user waits for them: the whole process of `neumora --export` (PDF, SVG,
// PNG, GABC, MIDI) and `neumora --info` on Populus Sion, from the launcher's start to its exit, with
// the process's peak resident memory. The chant is imported from GABC once, before the runs; every run
// has a settings folder of its own under a fresh temporary one and the platform the program chooses.
// NEUMORA_HEADLESS_BASELINE names another build's neumora, measured beside each (before and after).
#include "Process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path g_dir;

std::string Dir(const std::string& name)
{
    return (g_dir / name).string();
}

std::vector<std::string> Env()
{
    return {"XDG_CONFIG_HOME=" + Dir("config"), "XDG_DATA_HOME=" + Dir("data")};
}

// Runs the launcher with args until it ends; the wall time as the iteration's, and as counters the
// median time ("ms") and the highest peak of resident memory over the runs ("peak_MiB").
void Command(benchmark::State& state, const std::string& program, const std::vector<std::string>& args)
{
    std::vector<double> times;
    double peak = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        bench::Process p(program, args, Env(), true);
        double mib = 0;
        if (p.Wait(&mib) != 0) {
            state.SkipWithError("the command failed");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        times.push_back(ms);
        peak = std::max(peak, mib);
    }
    std::sort(times.begin(), times.end());
    state.counters["ms"] = times[times.size() / 2];
    state.counters["peak_MiB"] = peak;
}

} // namespace

int main(int argc, char** argv)
{
    char tmpl[] = "/tmp/neumora-headless-XXXXXX";
    if (!mkdtemp(tmpl))
        return 1;
    g_dir = tmpl;
    const std::string chant = Dir("populus-sion.nma");
    bench::Process import(NEUMORA_BINARY, {"--import", NEUMORA_BENCH_GABC, chant}, Env());
    if (import.Wait() != 0) {
        std::fprintf(stderr, "cannot import %s\n", NEUMORA_BENCH_GABC);
        return 1;
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> commands{
        {"export_pdf", {"--export", chant, Dir("out.pdf")}},
        {"export_svg", {"--export", chant, Dir("out.svg")}},
        {"export_png", {"--export", chant, Dir("out.png")}},
        {"export_gabc", {"--export", chant, Dir("out.gabc")}},
        {"export_midi", {"--export", chant, Dir("out.mid")}},
        {"info", {"--info", chant}},
    };
    const char* baseline = std::getenv("NEUMORA_HEADLESS_BASELINE");
    std::vector<std::pair<std::string, std::string>> programs{{"", NEUMORA_BINARY}};
    if (baseline && *baseline)
        programs.emplace_back("baseline/", baseline);
    for (const auto& [name, args] : commands)
        for (const auto& [which, program] : programs)
            benchmark::RegisterBenchmark(("Headless/" + which + "populus_sion/" + name).c_str(),
                                         [program = program, args = args](benchmark::State& s) { Command(s, program, args); })
                ->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_dir);
    return 0;
}
