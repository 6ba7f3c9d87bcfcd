// Measuring and drawing words on the preview picture and the printer, and decoding source
// text: the platform calls a layout run makes for every word.
#include <benchmark/benchmark.h>

#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/Surface.h"

#include "Bench_Project.h"

#include <QTemporaryDir>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& Words()
{
    static const std::vector<std::string> words = {
        "Private", " Sub", " cmdSave_Click", "()", "    Dim", " strName", " As", " String",
        "    If", " Len(strName)", " >", " 0", " Then", "' keep the caf\xe9 ledger", "End", " If"};
    return words;
}

// Two fonts in turn, as code and comment words alternate on a line.
void Use_Font(Surface& s, size_t i)
{
    // Every fourth word (i = 3, 7, 11, ...) takes the italic 9-point comment font and the rest the
    // 10-point code font, so the calls keep switching fonts.
    bool comment = i % 4 == 3;
    s.FontName = comment ? "Times New Roman" : "Courier New";
    s.FontSize = comment ? 9 : 10;
    s.FontItalic = comment;
}

void BM_Picture_TextWidth(benchmark::State& state)
{
    Bench::Start_Application("platform_surface");
    Picture_Surface picture(12240, 15840);
    size_t i = 0;
    for (auto _ : state) {
        Use_Font(picture, i);
        // DoNotOptimize keeps the unused width from being optimized away; i modulo the list size
        // cycles through the words.
        benchmark::DoNotOptimize(picture.TextWidth(Words()[i % Words().size()]));
        ++i;
    }
    state.SetItemsProcessed(int64_t(i));
}
BENCHMARK(BM_Picture_TextWidth);

void BM_Picture_Print(benchmark::State& state)
{
    Bench::Start_Application("platform_surface");
    Picture_Surface picture(12240, 15840);
    size_t i = 0;
    for (auto _ : state) {
        Use_Font(picture, i);
        if (i % 8 == 0) {
            picture.CurrentX = 720;
            picture.CurrentY = 720 + double((i / 8) % 60) * 240;
        }
        picture.Print(Words()[i % Words().size()]);
        ++i;
    }
    state.SetItemsProcessed(int64_t(i));
}
BENCHMARK(BM_Picture_Print);

void BM_Printer_TextWidth(benchmark::State& state)
{
    Bench::Start_Application("platform_surface");
    QTemporaryDir dir;
    // The printer writes to a PDF in a temporary folder that is removed when dir goes out of
    // scope.
    Printer().Use_Pdf(Files::Join(dir.path().toStdString(), "bench.pdf"));
    size_t i = 0;
    for (auto _ : state) {
        Use_Font(Printer(), i);
        benchmark::DoNotOptimize(Printer().TextWidth(Words()[i % Words().size()]));
        ++i;
    }
    state.SetItemsProcessed(int64_t(i));
}
BENCHMARK(BM_Printer_TextWidth);

void BM_Decode_Line(benchmark::State& state)
{
    const std::string line = "    strCaption = \"Caf\xe9 \x93ledger\x94 \x80 100\" ' a comment with \x85 in it";
    for (auto _ : state) benchmark::DoNotOptimize(Files::Decode(line));
    // Bytes processed are the iterations times the line's length, so the rate reflects the decoded
    // input size.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(line.size()));
}
BENCHMARK(BM_Decode_Line);

} // namespace

int main(int argc, char** argv) { return Bench::Run(argc, argv); }
