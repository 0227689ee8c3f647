// The monthly list: persons per second through the reader, the computation
// and the writer (one option set, in memory), and the CLI's peak memory for
// 1 and 10 million persons streamed through a pipe.
#include "anwendung/Liste.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Person i of a made-up list: gross from 1.000,00 to 8.999,95, every class.
void Person(std::string& aus, std::size_t i)
{
    const std::size_t cent = 100000 + (i * 7919) % 800000;
    aus += std::to_string(i) + ';' + std::to_string(cent / 100) + ',' + char('0' + cent % 100 / 10)
           + char('0' + cent % 10) + ';' + char('1' + i % 6) + ';' + std::to_string(cent / 200) + ",00;"
           + std::to_string(cent / 300) + ",00\n";
}

constexpr const char* kKopf = "Personalnummer;Vollzeitbrutto;Steuerklasse;Regelarbeitsentgelt;Teilzeitnetto\n";

void BM_ListeJePerson(benchmark::State& state)
{
    std::string liste = kKopf;
    for (std::size_t i = 0; i < std::size_t(state.range(0)); ++i)
        Person(liste, i);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bool gelesen = false;
        zm::BerechneListe(
            [&]() -> std::string_view {
                if (gelesen)
                    return {};
                gelesen = true;
                return liste;
            },
            [&](std::string_view s) { bytes += s.size(); }, {}, [](const zm::ListenMeldung&) {});
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListeJePerson)->Arg(100000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The CLI reading `personen` persons from a pipe: its peak resident memory.
void BM_ListeCliSpeicher(benchmark::State& state)
{
    const std::size_t personen = std::size_t(state.range(0));
    long spitze = 0;
    for (auto _ : state) {
        int ein[2];
        if (pipe(ein) != 0)
            state.SkipWithError("pipe");
        const pid_t kind = fork();
        if (kind == 0) {
            dup2(ein[0], 0);
            close(ein[1]);
            if (!std::freopen("/dev/null", "w", stdout))
                _exit(127);
            execl(MN_CLI, MN_CLI, "--liste", "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ein[0]);
        std::signal(SIGPIPE, SIG_IGN);
        std::string stueck = kKopf;
        for (std::size_t i = 0; i < personen; ++i) {
            Person(stueck, i);
            if (stueck.size() > (1 << 16) || i + 1 == personen) {
                if (write(ein[1], stueck.data(), stueck.size()) < 0)
                    break;
                stueck.clear();
            }
        }
        close(ein[1]);
        int status = 0;
        rusage r{};
        wait4(kind, &status, 0, &r);
        spitze = r.ru_maxrss;
    }
    state.counters["Spitze_KB"] = double(spitze);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListeCliSpeicher)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
