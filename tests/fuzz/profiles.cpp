// The profiles file (hosts.dat) and the remembered login (login.dat), from
// any bytes: whole records read back byte for byte, a profile taken through
// the settings form settles at once, a save reads back as what was saved,
// and the login record decodes to what encodes it again.
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "catalogue/session.h"
#include "core/hosts_file.h"
#include "core/profile_form.h"
#include "fuzz/fuzz_support.h"

namespace {

void ProfiloStabile(const RecordHost& r)
{
    RecordHost una = r;
    ModuloInRecord(ModuloDaRecord(r), una);
    const ModuloProfilo m = ModuloDaRecord(una);
    RecordHost due = una;
    FUZZ_CHECK(!ModuloInRecord(m, due));
    FUZZ_CHECK(due == una);

    const auto scala = FattoreScalaDaRecord(r);
    FUZZ_CHECK(!scala || (*scala >= 1 && *scala <= 3));
    FUZZ_CHECK(NrScaricoFotoDaRecord(r) >= 0 && NrScaricoFotoDaRecord(r) <= 9);
    AccessoSshDelProfilo(r);
}

bool SenzaContenuto(const RecordHost& r)
{
    for (int campo = 1; campo <= 10; ++campo)
        if (!CampoVuoto(r, campo))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    const std::string byte(reinterpret_cast<const char*>(dati), n);

    const std::string hosts = fuzz::File("hosts.dat", byte);
    const ListaHost lista = LeggiTuttiHost(hosts);
    FUZZ_CHECK(lista.size() == n / kByteRecordHost);
    std::size_t i = 0;
    for (const RecordHost& r : lista) {
        FUZZ_CHECK(RecordInByte(r) == byte.substr(i, kByteRecordHost));
        ProfiloStabile(r);
        i += kByteRecordHost;
    }
    const auto attivo = LeggiHostAttivo(hosts);
    FUZZ_CHECK(attivo.has_value() == !lista.empty());

    // Saved and read again: the records with content, in order.
    ListaHost daSalvare = lista;
    std::vector<RecordHost> attesi;
    for (const RecordHost& r : lista)
        if (!SenzaContenuto(r))
            attesi.push_back(r);
    const std::string copia = fuzz::Assente("hosts-salvato.dat");
    if (SalvaHost(daSalvare, copia, {})) {
        const ListaHost riletti = LeggiTuttiHost(copia);
        FUZZ_CHECK(std::vector<RecordHost>(riletti.begin(), riletti.end()) == attesi);
    }

    const auto login = DecodificaLogin(byte);
    FUZZ_CHECK(login.has_value() == (n >= kLunghezzaLogin));
    if (login) {
        const std::string record = CodificaLogin(login->codice, login->password, login->passwordSalvata);
        FUZZ_CHECK(record.size() == kLunghezzaLogin);
        const auto ancora = DecodificaLogin(record);
        FUZZ_CHECK(ancora && ancora->codice == login->codice && ancora->password == login->password &&
                   ancora->passwordSalvata == login->passwordSalvata);
    }
    return 0;
}
