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

void StableProfile(const RecordHost& r)
{
    RecordHost una = r;
    ModuloInRecord(ModuloDaRecord(r), una);
    const ProfileForm m = ModuloDaRecord(una);
    RecordHost due = una;
    ModuloInRecord(m, due);
    FUZZ_CHECK(!ConnectionChanged(una, due));
    FUZZ_CHECK(due == una);

    const auto scala = ScaleFactorFromRecord(r);
    FUZZ_CHECK(!scala || (*scala >= 1 && *scala <= 3));
    FUZZ_CHECK(PictureDownloadCountFromRecord(r) >= 0 && PictureDownloadCountFromRecord(r) <= 9);
    ProfileSshAccess(r);
}

bool WithoutContent(const RecordHost& r)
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
        StableProfile(r);
        i += kByteRecordHost;
    }
    const auto active = LeggiHostAttivo(hosts);
    FUZZ_CHECK(active.has_value() == !lista.empty());

    // Saved and read again: the records with content, in order.
    ListaHost daSalvare = lista;
    std::vector<RecordHost> attesi;
    for (const RecordHost& r : lista)
        if (!WithoutContent(r))
            attesi.push_back(r);
    const std::string copia = fuzz::Missing("hosts-salvato.dat");
    if (SalvaHost(daSalvare, copia, {})) {
        const ListaHost riletti = LeggiTuttiHost(copia);
        FUZZ_CHECK(std::vector<RecordHost>(riletti.begin(), riletti.end()) == attesi);
    }

    const auto login = DecodeLogin(byte);
    FUZZ_CHECK(login.has_value() == (n >= kLunghezzaLogin));
    if (login) {
        const std::string record = EncodeLogin(login->codice, login->password, login->passwordSalvata);
        FUZZ_CHECK(record.size() == kLunghezzaLogin);
        const auto ancora = DecodeLogin(record);
        FUZZ_CHECK(ancora && ancora->codice == login->codice && ancora->password == login->password &&
                   ancora->passwordSalvata == login->passwordSalvata);
    }
    return 0;
}
