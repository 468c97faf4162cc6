// The host's screen stream, arbitrary bytes in arbitrary pieces: the pieces
// draw exactly what the whole does, and no buffer outgrows its limit.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "support/interpreter_bench.h"

using interpreter_bench::Bench;

namespace {

void LimitsRespected(const InterpreterState& s)
{
    FUZZ_CHECK(s.textBuffer.size() <= kMaxTextBuffer);
    FUZZ_CHECK(s.titleBuffer.size() <= kMaxTitle);
    FUZZ_CHECK(s.lineBuffer.size() <= std::max(kMaxCapturedLine, kMaxTextBuffer));
    FUZZ_CHECK(s.capturedLines.size() <= kMaxCapturedLines);
    FUZZ_CHECK(s.templateLines.size() <= 15);
    FUZZ_CHECK(s.TestoRichiesta.size() <= kMaxRequestText);
    FUZZ_CHECK(s.commandArgument.size() <= kMaxCommandArgument);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    FuzzedDataProvider p(dati, n);
    // The first bytes choose where the stream is cut; the rest is the stream.
    std::vector<std::size_t> pezzi;
    for (int i = p.ConsumeIntegralInRange(0, 8); i > 0; --i)
        pezzi.push_back(p.ConsumeIntegralInRange<std::size_t>(1, 64));
    const std::string flusso = p.ConsumeRemainingBytesAsString();

    Bench intero;
    intero.interpreter.ParseAnswer(flusso);
    LimitsRespected(intero.stato);

    Bench diviso;
    std::size_t inizio = 0;
    for (std::size_t i = 0; inizio < flusso.size(); ++i) {
        const std::size_t pezzo = pezzi.empty() ? 1 : pezzi[i % pezzi.size()];
        ScreenInterpreter nuovo(diviso.stato, diviso.video, diviso.runScreen);
        nuovo.ParseAnswer(std::string_view(flusso).substr(inizio, pezzo));
        LimitsRespected(diviso.stato);
        inizio += pezzo;
    }
    FUZZ_CHECK(diviso.runScreen.calls == intero.runScreen.calls);
    FUZZ_CHECK(diviso.Take() == intero.Take());
    return 0;
}
