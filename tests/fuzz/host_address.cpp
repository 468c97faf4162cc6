// Host addresses as a profile may hold them, and the end of a shell reply:
// an address taken as valid names a host that cannot pass for an option and a
// port SSH can use, and written back in its own form it reads the same.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "hostlink/host_address.h"
#include "hostlink/shell_framing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    FuzzedDataProvider p(dati, n);
    const std::string prompt = p.ConsumeRandomLengthString(16);
    const std::string testo = p.ConsumeRemainingBytesAsString();

    const auto a = SplitAddress(testo);
    if (a) {
        FUZZ_CHECK(!a->host.empty());
        FUZZ_CHECK(a->porta >= 1 && a->porta <= 65535);
    }
    if (ValidAddress(testo)) {
        FUZZ_CHECK(a.has_value());
        FUZZ_CHECK(a->host.front() != '-');
        for (const char c : a->host)
            FUZZ_CHECK(static_cast<unsigned char>(c) > ' ' && c != '\'' && c != '"' && c != ';' && c != '$');
        const bool ipv6 = a->host.find(':') != std::string::npos;
        const std::string riscritto =
            (ipv6 ? "[" + a->host + "]" : a->host) + ":" + std::to_string(a->porta);
        const auto ancora = SplitAddress(riscritto);
        FUZZ_CHECK(ancora && ancora->host == a->host && ancora->porta == a->porta);
    }

    FUZZ_CHECK(RispostaCompleta(ReceiveMode::Prompt, testo + prompt, prompt));
    FUZZ_CHECK(RispostaCompleta(ReceiveMode::ScreenEnd, testo + '\x1c', prompt));
    FUZZ_CHECK(RispostaCompleta(ReceiveMode::ScreenEnd, testo + "]$ ", prompt));
    return 0;
}
