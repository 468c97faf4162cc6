// The answers to the host's requests, from anything the user may type or
// paste: the answer keeps its shape (value, FF, key, FF, memo lines each
// with CR, FF), so the host reads back exactly the fields it asked for.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "screen/answer_bytes.h"

namespace {

bool WithoutControls(std::string_view testo)
{
    return std::none_of(testo.begin(), testo.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; });
}

// The keys the window sends.
constexpr const char* kTasti[] = {"", "V", ";", "<", "D", "Q", "R", "N", "M", "  "};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    FuzzedDataProvider p(dati, n);
    UserAction azione;
    azione.UscitaRichiesta = p.ConsumeBool();
    azione.SceltaFatta = p.ConsumeBool();
    azione.ChoiceFromList = p.ConsumeBool();
    azione.TastoPremuto = p.PickValueInArray(kTasti);
    azione.CampoToccato = p.ConsumeIntegral<int>();
    const bool conMemo = p.ConsumeBool();
    const std::string predefinito = p.ConsumeRandomLengthString(64);
    const std::string valore = p.ConsumeBool() ? predefinito : p.ConsumeRandomLengthString(256);
    const std::string testoMemo = p.ConsumeRemainingBytesAsString();

    // The memo's lines, back to its text.
    const std::vector<std::string> righe = MemoLinesOf(testoMemo);
    std::string riunito;
    for (std::size_t i = 0; i < righe.size(); ++i)
        riunito += (i ? "\n" : "") + righe[i];
    FUZZ_CHECK(riunito == testoMemo);

    const std::string tasto = KeyRequestAnswer(azione);
    FUZZ_CHECK(tasto.empty() || tasto == "\x1b" || tasto == "\r" || (tasto.size() == 2 && tasto[0] == '\x1c'));

    const std::string risposta = InputRequestAnswer(azione, valore, predefinito, conMemo ? &righe : nullptr);
    if (azione.UscitaRichiesta) {
        FUZZ_CHECK(risposta == "\x1b");
        return 0;
    }
    // Value FF key FF [line CR ... FF]: the separators are where they belong.
    const std::size_t primo = risposta.find('\f');
    FUZZ_CHECK(primo != std::string::npos);
    const std::string_view inviato = std::string_view(risposta).substr(0, primo);
    FUZZ_CHECK(WithoutControls(inviato));
    FUZZ_CHECK(valore == predefinito ? inviato.empty() : inviato.size() == valore.size());
    const std::size_t secondo = risposta.find('\f', primo + 1);
    FUZZ_CHECK(secondo != std::string::npos);
    FUZZ_CHECK(risposta.substr(primo + 1, secondo - primo - 1).starts_with(azione.TastoPremuto));
    std::string_view resto = std::string_view(risposta).substr(secondo + 1);
    if (!conMemo) {
        FUZZ_CHECK(resto.empty());
        return 0;
    }
    for (const std::string& riga : righe) {
        const std::size_t cr = resto.find('\r');
        FUZZ_CHECK(cr == riga.size() && WithoutControls(resto.substr(0, cr)));
        resto.remove_prefix(cr + 1);
    }
    FUZZ_CHECK(resto == "\f");
    return 0;
}
