// Speed and memory of the full range: 200,000 rows, 1,000,000 cells.
#include "table/Tabelle.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

// --von 1,00 --bis 1.000.000,00 --obergrenze "keine (BAT / TVöD)"
void VolleSpanne(benchmark::State& state, const char* jahr)
{
    for (auto _ : state) {
        auto zeilen = zm::BerechneZeilen(jahr, true, true, 70, 5, 1000000);
        benchmark::DoNotOptimize(zeilen.data());
    }
    state.counters["cells"] = 1000000;
}
BENCHMARK_CAPTURE(VolleSpanne, 2008_2010, "2008-2010")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(VolleSpanne, 2005_2007, "2005-2007")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(VolleSpanne, 2004, "2004")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(VolleSpanne, 2003, "2003")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(VolleSpanne, 2002, "2002")->Unit(benchmark::kMillisecond)->UseRealTime();

// One thread on 200,000 cells, in CPU time: the calculators' own cost, steady
// even when other work shares the machine. The table is computed without a
// trace; this is the figure a trace must not slow down.
void EinFaden(benchmark::State& state, const char* jahr)
{
    for (auto _ : state) {
        auto zeilen = zm::BerechneZeilen(jahr, true, true, 70, 5, 200000, 1);
        benchmark::DoNotOptimize(zeilen.data());
    }
    state.counters["cells"] = 200000;
}
BENCHMARK_CAPTURE(EinFaden, 2008_2010, "2008-2010")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EinFaden, 2005_2007, "2005-2007")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EinFaden, 2002, "2002")->Unit(benchmark::kMillisecond);

// The whole input-to-rows path of "Berechnen", texts included.
void Berechne(benchmark::State& state)
{
    zm::Eingaben e;
    e.von = "1,00";
    e.bis = "1.000.000,00";
    e.begrenzung = std::string(zm::kOhneBegrenzung);
    for (auto _ : state) {
        auto r = zm::Berechne(e);
        benchmark::DoNotOptimize(r.zeilen.data());
    }
}
BENCHMARK(Berechne)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs mindestnetto-cli once with `args` (its own path first) and stdout on
// /dev/null, and keeps the peak memory of the process. False, with the
// benchmark's error set, when it did not start or did not end with status 0.
bool CliLauf(benchmark::State& state, std::vector<std::string> args, long& peakKb)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int gestartet = posix_spawn(&pid, MN_CLI, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (gestartet != 0) {
        state.SkipWithError("mindestnetto-cli did not start");
        return false;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("mindestnetto-cli failed");
        return false;
    }
    peakKb = std::max(peakKb, usage.ru_maxrss);
    return true;
}

std::vector<std::string> VollerBereich(std::initializer_list<std::string> ausgabe)
{
    std::vector<std::string> args{MN_CLI};
    args.insert(args.end(), ausgabe);
    args.insert(args.end(),
                {"--von", "1,00", "--bis", "1.000.000,00", "--obergrenze", std::string(zm::kOhneBegrenzung)});
    return args;
}

// mindestnetto-cli --csv writing the whole table: wall time and peak memory of the process.
void CliCsv(benchmark::State& state)
{
    const auto args = VollerBereich({"--csv"});
    long peakKb = 0;
    for (auto _ : state)
        if (!CliLauf(state, args, peakKb))
            break;
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(CliCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// mindestnetto-cli --pdf writing the whole table, into a file of a folder of
// its own: the CLI writes beside the target and renames, which /dev/null
// does not allow. Wall time, peak memory and the file's size.
void CliPdf(benchmark::State& state)
{
    std::error_code fehler;
    std::string muster = (std::filesystem::temp_directory_path() / "mindestnetto-bench-XXXXXX").string();
    if (mkdtemp(muster.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path ordner = muster;
    const std::string datei = (ordner / "tabelle.pdf").string();
    const auto args = VollerBereich({"--pdf", datei});
    long peakKb = 0;
    for (auto _ : state)
        if (!CliLauf(state, args, peakKb))
            break;
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["pdf_MB"] = static_cast<double>(std::filesystem::file_size(datei, fehler)) / (1024.0 * 1024.0);
    std::filesystem::remove_all(ordner, fehler);
}
BENCHMARK(CliPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
