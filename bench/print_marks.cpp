// Printing one long comment of combining marks to a PDF file: N Thai SARA AM (each drawn in
// two glyphs, all of them tied into one shaped cluster) and, for comparison, N Thai letters
// with their vowels, each a cluster of its own. The time of one line, by its length: the
// cost of finding the characters each glyph shows must grow in proportion to the text.
#include <benchmark/benchmark.h>

#include "platform/Code_Page.h"
#include "platform/Files.h"
#include "platform/Printer.h"

#include "Bench_Project.h"

#include <QTemporaryDir>
#include <string>

namespace {

void Print_Line(benchmark::State& state, const std::string& unit)
{
    Bench::Start_Application("print_marks");
    Code_Page::Set_Active(874);
    std::string marks;
    for (int64_t i = 0; i < state.range(0); ++i) marks += unit;
    QTemporaryDir dir;
    const std::string pdf = Files::Join(dir.path().toStdString(), "marks.pdf");
    int64_t run = 0;
    for (auto _ : state) {
        // (A text shaped once is kept: each run prints a line not printed before.)
        const std::string line = "' " + std::to_string(run++) + " " + marks;
        Printer().Use_Pdf(pdf);
        Printer().Begin_Document();
        Printer().FontName = "Arial";
        Printer().FontSize = 10;
        Printer().CurrentX = 720;
        Printer().CurrentY = 720;
        Printer().Print(line);
        Printer().EndDoc();
    }
    state.SetComplexityN(state.range(0));
    Code_Page::Set_Active(1252);
}

// 0xD3: SARA AM.
void BM_Print_Sara_Am(benchmark::State& state) { Print_Line(state, "\xD3"); }
BENCHMARK(BM_Print_Sara_Am)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);

// 0xA1 0xD4: KO KAI with SARA I.
void BM_Print_Thai_Syllables(benchmark::State& state) { Print_Line(state, "\xA1\xD4"); }
BENCHMARK(BM_Print_Thai_Syllables)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return Bench::Run(argc, argv); }
