/*
 * Moves a profile record to and from the texts of the settings screen and decides what leaving the
 * screen must do. ModuloDaRecord and ModuloInRecord use 0-based offsets into the options field,
 * one less than the 1-based positions the record's readers use, and ModuloInRecord rewrites only
 * what the form shows, so the other options survive. ProfilesToEdit supplies the starting list.
 * OnLeaving filters that list and the edited one through ProfilesToSave and uses ConnectionChanged
 * to tell a name-only change from one that needs a restart.
 */
#include "core/profile_form.h"

#include <algorithm>

namespace {

constexpr char16_t kBlank = u' ';
constexpr int kOpzioni = 11;

std::u16string firstWord(std::u16string_view t)
{
    const std::size_t primo = t.find_first_not_of(kBlank);
    if (primo == std::u16string_view::npos)
        return {};
    t.remove_prefix(primo);
    return std::u16string(t.substr(0, t.find(kBlank)));
}

// `testo` cut or padded to `n` characters.
std::u16string largo(std::u16string testo, std::size_t n)
{
    // Shorter text is padded with blanks and longer text is cut: largo(u"1.5", 4) gives "1.5 ".
    testo.resize(n, kBlank);
    return testo;
}

}  // namespace

ProfileForm ModuloDaRecord(const RecordHost& r)
{
    const auto campo = [&r](int n) { return TrimBlanks(CampoInTesto(r, n)); };
    const std::u16string opzioni = CampoInTesto(r, kOpzioni);
    ProfileForm m;
    m.server = campo(1);
    m.ip = campo(2);
    m.utente = campo(3);
    m.password = campo(4);
    m.utenteZudeze = campo(7);
    m.passwordZudeze = campo(8);
    m.attiva = ActiveProfile(r);
    // Offsets 0-15, 37-40, 41 and 42 are positions 1-16, 38-41, 42 and 43 of the options.
    m.ipInterno = TrimBlanks(opzioni.substr(0, 16));
    m.fattoreScala = WithoutBlanks(opzioni.substr(37, 4));
    m.nrScaricoFoto = TrimBlanks(opzioni.substr(41, 1));
    m.scaricoAut = TrimBlanks(opzioni.substr(42, 1));
    return m;
}

void ModuloInRecord(const ProfileForm& m, RecordHost& r)
{
    TestoInCampo(r, 1, firstWord(m.server));
    TestoInCampo(r, 2, TrimBlanks(m.ip));
    TestoInCampo(r, 3, firstWord(m.utente));
    const std::u16string password = firstWord(m.password);
    // An empty password is stored as "0", which ProfileToSave ignores because it skips field 4.
    TestoInCampo(r, 4, password.empty() ? u"0" : password);
    TestoInCampo(r, 7, firstWord(m.utenteZudeze));
    TestoInCampo(r, 8, firstWord(m.passwordZudeze));
    // The whole 20-wide field 10 is rewritten, unlike SingleActive, which blanks only its first
    // character.
    TestoInCampo(r, 10, m.attiva ? u"S" : u"");
    std::u16string opzioni = CampoInTesto(r, kOpzioni);
    opzioni.replace(0, 16, largo(TrimBlanks(m.ipInterno), 16));
    opzioni.replace(37, 4, largo(firstWord(m.fattoreScala), 4));
    // An empty edit gives a blank character; a longer word keeps only its first character.
    opzioni[41] = largo(firstWord(m.nrScaricoFoto), 1)[0];
    opzioni[42] = largo(firstWord(m.scaricoAut), 1)[0];
    TestoInCampo(r, kOpzioni, opzioni);
}

bool ConnectionChanged(const RecordHost& prima, const RecordHost& dopo)
{
    const auto trim = [](const RecordHost& x, int n) { return TrimBlanks(CampoInTesto(x, n)); };
    for (int n = 2; n <= 9; ++n) {
        if (trim(prima, n) != trim(dopo, n))
            return true;
    }
    return ActiveProfile(prima) != ActiveProfile(dopo) ||
           CampoInTesto(prima, kOpzioni).substr(0, 43) != CampoInTesto(dopo, kOpzioni).substr(0, 43);
}

void SingleActive(ListaHost& lista, ListaHost::iterator active)
{
    for (auto it = lista.begin(); it != lista.end(); ++it) {
        if (it == active)
            continue;
        std::u16string campo = CampoInTesto(*it, 10);
        // Field 10 is 20 wide, so campo[0] exists; the `active` record itself is left as it is,
        // not marked.
        campo[0] = kBlank;
        TestoInCampo(*it, 10, campo);
    }
}

ListaHost ProfilesToEdit(const std::string& percorsoHosts)
{
    ListaHost lista = LeggiTuttiHost(percorsoHosts);
    if (lista.empty()) {
        RecordHost vuoto;
        InizializzaRecordHost(vuoto);
        // A file that exists but is empty or unreadable gives no active profile, so the blank
        // record is used.
        lista.push_back(LeggiHostAttivo(percorsoHosts).value_or(vuoto));
    }
    return lista;
}

bool ProfileToSave(const RecordHost& r)
{
    for (int campo = 1; campo <= 10; ++campo) {
        if (campo != 4 && !CampoVuoto(r, campo))
            return true;
    }
    return false;
}

ListaHost ProfilesToSave(ListaHost lista)
{
    lista.remove_if([](const RecordHost& r) { return !ProfileToSave(r); });
    return lista;
}

SettingsLeave OnLeaving(const ListaHost& aperti, const ListaHost& lasciati)
{
    const ListaHost prima = ProfilesToSave(aperti);
    const ListaHost dopo = ProfilesToSave(lasciati);
    // Exact comparison of the lists as they would be saved, padding included.
    if (prima == dopo)
        return SettingsLeave::Nothing;
    // Same count and no pair differing in a connection field means only names changed.
    const bool soloNomi = prima.size() == dopo.size() &&
                          std::equal(prima.begin(), prima.end(), dopo.begin(), [](const auto& a, const auto& b) {
                              return !ConnectionChanged(a, b);
                          });
    return soloNomi ? SettingsLeave::Save : SettingsLeave::SaveAndRestart;
}
