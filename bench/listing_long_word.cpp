// Laying out a line of one word of 100,000 characters, against a line of 100,000
// characters of ordinary words: the long word is broken piece by piece at the right limit
// and should cost about what the ordinary words cost. Reports the pages stored and the peak
// memory of the process while each layout ran (run one benchmark per process, with
// --benchmark_filter, for the peak of each alone).
#include <benchmark/benchmark.h>

#include "Bench_Project.h"
#include "settings/Print_Settings.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "project/Project_Model.h"

#include <QGuiApplication>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr size_t Characters = 100000;

// One word of dotted calls with their arguments written without blanks, as a long
// generated expression is: break characters now and then, runs without any between them.
std::string One_Word()
{
    std::string w;
    Generator::Random r(11);
    while (w.size() < Characters) {
        const int run = 4 + r.Below(120);
        for (int i = 0; i < run; ++i)
            w += static_cast<char>('a' + r.Below(26));
        w += ".,()"[r.Below(4)];
    }
    w.resize(Characters);
    return w;
}

// Ordinary words of two to twelve letters, one blank between them.
std::string Ordinary_Words()
{
    std::string s;
    Generator::Random r(12);
    while (s.size() < Characters) {
        if (!s.empty())
            s += ' ';
        const int n = 2 + r.Below(11);
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('a' + r.Below(26));
    }
    s.resize(Characters);
    return s;
}

// The peak resident memory since the last reset, in megabytes.
double Peak_Since_Reset_MB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return Bench::Peak_MB();
}

void Reset_Peak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void Lay_Out_Line(benchmark::State& state, const std::string& text)
{
    Bench::One_Module module("x = " + text + "\r\n", "tamberlox-long-word-bench");
    size_t pages = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        module.Prepare();
        Reset_Peak();
        state.ResumeTiming();
        Printing::Build_Listing();
        state.PauseTiming();
        peak = std::max(peak, Peak_Since_Reset_MB());
        if (Listing().Run_Failed)
            state.SkipWithError("the layout run failed");
        pages = Listing().PageArray.size() - 1;
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(text.size());
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["peak_MB"] = peak;
}

void BM_Layout_One_Long_Word(benchmark::State& state) { Lay_Out_Line(state, One_Word()); }
void BM_Layout_Ordinary_Words(benchmark::State& state) { Lay_Out_Line(state, Ordinary_Words()); }

BENCHMARK(BM_Layout_One_Long_Word)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Layout_Ordinary_Words)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
