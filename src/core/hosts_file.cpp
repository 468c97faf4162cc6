/*
 * Reads, writes and interprets the connection profiles file, whose records are arrays of UTF-16
 * code units split into eleven fixed-width, blank-padded fields. Position turns a field number
 * into an offset and width from kLarghezze; Field, TestoInCampo, CampoInTesto and CampoVuoto build
 * on it, and ProfileOptions slices the eleventh field further for the option readers at the end.
 * Reading goes through ForEachRecord, which converts each 516-byte chunk with ByteInRecord.
 * SalvaHost turns the kept records back into bytes with RecordInByte and hands them to
 * WriteFileAtomically as one string. ConnectionFromProfile and ProfileSshAccess turn a record's
 * fields into UTF-8 strings for a connection.
 */
#include "core/hosts_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <initializer_list>
#include <span>

#include "core/file_helpers.h"
#include "core/text_helpers.h"

namespace {

constexpr char16_t kBlank = u' ';
// The options field, whose characters ProfileOptions addresses by 1-based position.
constexpr int kCampoOpzioni = 11;

// Offset and width of one field, both in code units rather than bytes.
struct FieldPosition {
    int inizio;     // first code unit of the field within the record
    int larghezza;  // code units
};

// Widths of fields 1..11 in order; they add up to 258 code units, the 516 bytes of a record, which
// the static_assert below checks.
constexpr std::array<int, kNumeroCampiHost> kLarghezze = {30, 16, 20, 20, 40, 2, 20, 20, 20, 20, 50};

// The offset is the sum of the widths before the field: field 2 starts at 30 with width 16, and
// field 11 at 208 with width 50. An out-of-range number gives {0, 0}, which makes Field return an
// empty span instead of reaching outside the array.
constexpr FieldPosition Position(int campo)
{
    if (campo < 1 || campo > kNumeroCampiHost)
        return {0, 0};
    int inizio = 0;
    for (int i = 1; i < campo; ++i)
        inizio += kLarghezze[i - 1];
    return {inizio, kLarghezze[campo - 1]};
}

// Fails the build if the widths stop filling a record exactly.
static_assert(Position(kNumeroCampiHost).inizio + Position(kNumeroCampiHost).larghezza ==
              kByteRecordHost / 2);

// The field's code units; empty for a field number out of range.
std::span<char16_t> Field(RecordHost& r, int campo)
{
    const FieldPosition p = Position(campo);
    return std::span(r.unita).subspan(p.inizio, p.larghezza);
}

std::span<const char16_t> Field(const RecordHost& r, int campo)
{
    const FieldPosition p = Position(campo);
    return std::span(r.unita).subspan(p.inizio, p.larghezza);
}

// Characters `da`..`a` (1-based, inclusive) of the options field.
std::u16string_view ProfileOptions(const RecordHost& r, int da, int a)
{
    const auto campo = Field(r, kCampoOpzioni);
    // Positions are 1-based, so da 38 and a 41 cover offsets 37..40 of the field, four characters.
    return std::u16string_view(campo.data() + da - 1, static_cast<std::size_t>(a - da + 1));
}

bool Si(char16_t c)
{
    // Accepts either case, unlike ActiveProfile, which only takes an upper-case S.
    return c == u'S' || c == u's';
}

// True as soon as one listed field holds a non-blank character; an empty list gives false.
bool HasContent(const RecordHost& r, std::initializer_list<int> campi)
{
    for (int campo : campi) {
        if (!CampoVuoto(r, campo))
            return true;
    }
    return false;
}

// Far more profiles than anyone keeps: a larger file is no profiles file.
constexpr std::size_t kMaxProfili = 10000;

// Calls `receive` with each whole record of the file, in file order. Returns
// false when the file cannot be read (a folder, a FIFO or a device included).
template <typename Ricevi>
bool ForEachRecord(const std::string& percorso, Ricevi receive)
{
    // The read is capped at kMaxProfili records' worth of bytes.
    const std::optional<std::string> byte = ReadRegularFile(percorso, kMaxProfili * kByteRecordHost);
    if (!byte)
        return false;
    // A trailing partial record is dropped.
    for (std::size_t inizio = 0; inizio + kByteRecordHost <= byte->size(); inizio += kByteRecordHost)
        receive(ByteInRecord(byte->data() + inizio));
    return true;
}

}  // namespace

// Drops every blank wherever it is, so " 1 2 " becomes "12"; other whitespace is kept.
std::u16string WithoutBlanks(std::u16string_view testo)
{
    std::u16string risultato;
    for (char16_t c : testo) {
        if (c != kBlank)
            risultato += c;
    }
    return risultato;
}

std::u16string TrimBlanks(std::u16string_view testo)
{
    // An empty or all-blank text has no first non-blank and gives an empty result.
    const std::size_t primo = testo.find_first_not_of(kBlank);
    if (primo == std::u16string_view::npos)
        return {};
    const std::size_t ultimo = testo.find_last_not_of(kBlank);
    return std::u16string(testo.substr(primo, ultimo - primo + 1));
}

int HostFieldWidth(int campo)
{
    return Position(campo).larghezza;
}

void InizializzaRecordHost(RecordHost& r)
{
    // Every code unit becomes a blank, so every field then reads as empty to CampoVuoto.
    r.unita.fill(kBlank);
}

void TestoInCampo(RecordHost& r, int campo, std::u16string_view testo)
{
    const auto destinazione = Field(r, campo);
    std::fill(destinazione.begin(), destinazione.end(), kBlank);
    const std::size_t n = std::min(testo.size(), destinazione.size());
    std::copy_n(testo.begin(), n, destinazione.begin());
}

std::u16string CampoInTesto(const RecordHost& r, int campo)
{
    const auto origine = Field(r, campo);
    return std::u16string(origine.begin(), origine.end());
}

bool CampoVuoto(const RecordHost& r, int campo)
{
    const auto origine = Field(r, campo);
    return std::all_of(origine.begin(), origine.end(), [](char16_t c) { return c == kBlank; });
}

std::string RecordInByte(const RecordHost& r)
{
    std::string byte;
    byte.reserve(kByteRecordHost);
    for (char16_t c : r.unita) {
        // Low byte first, so the 258 units give exactly kByteRecordHost bytes in UTF-16LE order.
        byte += static_cast<char>(c & 0xFF);
        byte += static_cast<char>(c >> 8);
    }
    return byte;
}

RecordHost ByteInRecord(const char* byte)
{
    // Reads exactly kByteRecordHost bytes from `byte`, so the caller must have that many; every
    // unit is assigned below.
    RecordHost r;
    for (std::size_t i = 0; i < r.unita.size(); ++i) {
        const auto basso = static_cast<unsigned char>(byte[2 * i]);
        const auto alto = static_cast<unsigned char>(byte[2 * i + 1]);
        // Each pair is recombined as low | high << 8, the inverse of RecordInByte.
        r.unita[i] = static_cast<char16_t>(basso | (alto << 8));
    }
    return r;
}

RecordHost DefaultRecordHost()
{
    RecordHost r;
    InizializzaRecordHost(r);
    TestoInCampo(r, 1, u"Demo");
    TestoInCampo(r, 2, u"127.0.0.1:2222");
    TestoInCampo(r, 3, u"zudeze");
    TestoInCampo(r, 4, u"zudeze");
    TestoInCampo(r, 5, u"pro7/phone");
    TestoInCampo(r, 6, u"01");
    TestoInCampo(r, 7, u"ZUDEZE");
    TestoInCampo(r, 8, u"zudeze");
    // Only the first character of field 10 matters to ActiveProfile; field 9 and the options field
    // stay blank.
    TestoInCampo(r, 10, u"S");
    return r;
}

bool ActiveProfile(const RecordHost& r)
{
    // Field 10 is 20 units wide, so front() always has a character to read.
    return Field(r, 10).front() == u'S';
}

std::optional<RecordHost> LeggiHostAttivo(const std::string& percorsoHosts)
{
    std::error_code ec;
    // Only a path that does not exist gets the built-in profile. Any other outcome, a status error
    // included, goes on to the read, which then either fills the result or leaves it empty.
    if (std::filesystem::status(percorsoHosts, ec).type() == std::filesystem::file_type::not_found)
        return DefaultRecordHost();

    // The first record unless a later one is active: the last active one wins.
    std::optional<RecordHost> risultato;
    // The read's false result is not checked: an unreadable file simply leaves risultato empty.
    // With records inactive, active, active, the third one is returned.
    ForEachRecord(percorsoHosts, [&](const RecordHost& r) {
        if (!risultato || ActiveProfile(r))
            risultato = r;
    });
    return risultato;
}

ListaHost LeggiTuttiHost(const std::string& percorsoHosts)
{
    ListaHost lista;
    // An unreadable file leaves the list empty, since ForEachRecord's result is not looked at.
    ForEachRecord(percorsoHosts, [&](const RecordHost& r) { lista.push_back(r); });
    return lista;
}

bool SalvaHost(ListaHost& lista, const std::string& percorsoHosts,
               const std::function<void(const std::string&)>& annuncio)
{
    // A system password alone does not make the file worth writing...
    const bool daScrivere = std::any_of(lista.begin(), lista.end(), [](const RecordHost& r) {
        // Field 4 is left out here, and field 11 in both checks: a list whose only text is a
        // system password, or only options, writes nothing.
        return HasContent(r, {1, 2, 3, 5, 6, 7, 8, 9, 10});
    });
    if (!daScrivere)
        return false;
    if (annuncio)
        annuncio("Salvo in: " + percorsoHosts);

    // ...but it does keep its record once the file is written.
    std::string dati;
    for (const RecordHost& r : lista) {
        // Each record with text in any of fields 1..10 is written whole, options included; the
        // others are skipped.
        if (HasContent(r, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
            dati += RecordInByte(r);
    }
    WriteFileAtomically(percorsoHosts, dati);
    // Reached only when WriteFileAtomically returns, so a throwing write leaves the list as it
    // was.
    lista.clear();
    return true;
}

SshAccess ProfileSshAccess(const RecordHost& r)
{
    // Blanks pad the fields; a password keeps any leading blank it has.
    return {StripSpaces(Utf8(CampoInTesto(r, 2))), StripSpaces(Utf8(CampoInTesto(r, 3))),
            StripTrailingSpaces(Utf8(CampoInTesto(r, 4)))};
}

ProfileConnection ConnectionFromProfile(const std::optional<RecordHost>& profilo)
{
    ProfileConnection c;
    // An absent or inactive profile leaves every default in place.
    if (!profilo || !ActiveProfile(*profilo))
        return c;
    const RecordHost& r = *profilo;
    // A blank field keeps the default; soloInCoda strips only the trailing padding, so a leading
    // blank stays part of the value.
    const auto sostituisci = [&](std::string& valore, int campo, bool soloInCoda) {
        if (!CampoVuoto(r, campo))
            valore = soloInCoda ? StripTrailingSpaces(Utf8(CampoInTesto(r, campo)))
                                : StripSpaces(Utf8(CampoInTesto(r, campo)));
    };
    sostituisci(c.indirizzo, 2, false);
    // Unlike ProfileSshAccess, the user here keeps its leading blanks.
    sostituisci(c.utente, 3, true);
    sostituisci(c.password, 4, true);
    sostituisci(c.UtenteVetrina, 7, false);
    sostituisci(c.PasswordZudeze, 8, true);
    return c;
}

std::u16string InternalAddressFromRecord(const RecordHost& r)
{
    // Blanks inside the address are dropped as well, not only the padding.
    return WithoutBlanks(ProfileOptions(r, 1, 16));
}

bool TelnetOnInternalAddress(const RecordHost& r)
{
    return Si(ProfileOptions(r, 17, 17).front());
}

std::u16string BridgeUser(const RecordHost& r)
{
    return TrimBlanks(ProfileOptions(r, 18, 27));
}

std::u16string BridgePassword(const RecordHost& r)
{
    return TrimBlanks(ProfileOptions(r, 28, 37));
}

std::optional<double> ScaleFactorFromRecord(const RecordHost& r)
{
    std::string testo;
    // Blanks are dropped and a comma is read as a decimal point, so "1,5 " becomes "1.5"; any
    // non-ASCII character gives no value.
    for (char16_t c : WithoutBlanks(ProfileOptions(r, 38, 41))) {
        if (c > 0x7F)
            return std::nullopt;
        testo += c == u',' ? '.' : static_cast<char>(c);
    }
    double x = 0;
    const char* fine = testo.data() + testo.size();
    const auto [letto, errore] = std::from_chars(testo.data(), fine, x, std::chars_format::fixed);
    // Empty text, leftover characters such as in "1.5x", or a value outside 1..3 give no value;
    // the negated range test also rejects a NaN.
    if (testo.empty() || errore != std::errc{} || letto != fine || !(x >= 1 && x <= 3))
        return std::nullopt;
    return x;
}

int PictureDownloadCountFromRecord(const RecordHost& r)
{
    const char16_t c = ProfileOptions(r, 42, 42).front();
    // '0', a blank or any other non-digit gives 0; '7' gives 7.
    return c >= u'1' && c <= u'9' ? c - u'0' : 0;
}

bool AutoDownloadFromRecord(const RecordHost& r)
{
    return Si(ProfileOptions(r, 43, 43).front());
}
