#pragma once
// The connection profiles file: a sequence of 516-byte records of eleven
// fixed-width UTF-16LE fields, blank-padded, no header.
#include <array>
#include <functional>
#include <list>
#include <optional>
#include <string>

constexpr int kByteRecordHost = 516;
constexpr int kNumeroCampiHost = 11;

struct RecordHost {
    std::array<char16_t, kByteRecordHost / 2> unita{};  // code units, fields back to back

    bool operator==(const RecordHost&) const = default;
};

// Width in characters of field 1..11.
int HostFieldWidth(int campo);

// Fills all eleven fields with blanks.
void InizializzaRecordHost(RecordHost& r);
// Field filled with blanks, then the text's first `width` characters stored.
void TestoInCampo(RecordHost& r, int campo, std::u16string_view testo);
// The width characters of the field, trailing blanks included.
std::u16string CampoInTesto(const RecordHost& r, int campo);
// A field's text without any blank, or without the blanks at its ends.
std::u16string WithoutBlanks(std::u16string_view testo);
std::u16string TrimBlanks(std::u16string_view testo);
// True when every character of the field is a blank.
bool CampoVuoto(const RecordHost& r, int campo);

// Little-endian bytes of a record and back (exactly kByteRecordHost bytes).
std::string RecordInByte(const RecordHost& r);
RecordHost ByteInRecord(const char* byte);

// The built-in default profile used when no profiles file exists.
RecordHost DefaultRecordHost();

// The profile's active mark: character 1 of field 10 is "S".
bool ActiveProfile(const RecordHost& r);

// The profile to use now: the last active record, else the first; the
// built-in default when no file exists; none when the file cannot be read or
// holds no whole record.
std::optional<RecordHost> LeggiHostAttivo(const std::string& percorsoHosts);

using ListaHost = std::list<RecordHost>;
// Every whole record of the file, in file order (empty when unreadable).
ListaHost LeggiTuttiHost(const std::string& percorsoHosts);

// Rewrites the file from the list. Returns false without touching the file
// when no record has content in fields 1,2,3,5..10. `annuncio` (may be empty)
// is called with "Salvo in: <path>" before writing. Records blank in fields
// 1..10 are dropped. The list is empty after a write; on an I/O failure it
// throws std::runtime_error, the old file stays whole and the list is kept.
bool SalvaHost(ListaHost& lista, const std::string& percorsoHosts,
               const std::function<void(const std::string&)>& annuncio);

// The SSH access a profile names: address (field 2), user (field 3) and
// password (field 4), in UTF-8, without the fields' padding. The address may
// carry a port.
struct SshAccess {
    std::string indirizzo;
    std::string utente;
    std::string password;
};
SshAccess ProfileSshAccess(const RecordHost& r);
// The connection a start-up takes from the profile: the built-in
// demonstration host's values, each replaced by the active profile's field
// when that is not blank (an inactive profile replaces none).
struct ProfileConnection {
    std::string indirizzo = "127.0.0.1:2222";
    std::string utente = "zudeze";
    std::string password = "zudeze";
    std::string UtenteVetrina = "CLIENTE";
    std::string PasswordZudeze;
};
ProfileConnection ConnectionFromProfile(const std::optional<RecordHost>& profilo);

// Sub-fields of field 11 (the packed options).
std::u16string InternalAddressFromRecord(const RecordHost& r);   // non-blank chars of 1-16
bool TelnetOnInternalAddress(const RecordHost& r);              // position 17 "S"/"s"
std::u16string BridgeUser(const RecordHost& r);                 // positions 18-27, trimmed
std::u16string BridgePassword(const RecordHost& r);               // positions 28-37, trimmed
std::optional<double> ScaleFactorFromRecord(const RecordHost& r); // 38-41, valid 1..3
int PictureDownloadCountFromRecord(const RecordHost& r);                  // 42: digit 1-9, else 0
bool AutoDownloadFromRecord(const RecordHost& r);             // 43 "S"/"s"
