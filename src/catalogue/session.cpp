/*
 * Parses and builds session and login data: the session file's first line (agent code plus six
 * more characters), option lines that set SessionFlags, the current date as six digits, and a
 * fixed-size login record of UTF-16 characters stored low byte first. ReadSession reads only the
 * first line of a file, while LeggiParametriHost walks every line and applies each recognised
 * option in file order, so a later line for the same flag wins. EncodeLogin and DecodeLogin share
 * one layout: code field, password field, then a saved-password flag.
 */
#include "catalogue/session.h"

#include <algorithm>
#include <array>

#include "catalogue/records.h"
#include "core/text_helpers.h"

namespace {

// The first line must be exactly 11 characters: five for the agent code, six after it.
constexpr std::size_t kLunghezzaPrimaRiga = 11;
// kLunghezzaLogin counts bytes; each UTF-16 character takes two, so this is the record length in
// characters.
constexpr std::size_t kCaratteriLogin = kLunghezzaLogin / 2;
constexpr std::size_t kCampoLogin = 10;

// An option line: its name with "=", and the flag it sets (0 for NMI[1]).
struct Option {
    std::string_view nome;
    int flag;
};

// OptionLine takes the first name that prefixes the line; no name here is a prefix of another,
// since "FLG[1]=" and "FLG[10]=" already differ at their sixth character.
constexpr std::array<Option, 17> kOpzioni = {{
    {"FLG[1]=", 1}, {"FLG[2]=", 2}, {"FLG[3]=", 3}, {"NMI[1]=", 0}, {"FLG[4]=", 4}, {"FLG[5]=", 5},
    {"FLG[6]=", 6}, {"FLG[7]=", 7}, {"FLG[8]=", 8}, {"FLG[9]=", 9}, {"FLG[10]=", 10}, {"FLG[11]=", 11},
    {"FLG[13]=", 13}, {"FLG[14]=", 14}, {"FLG[15]=", 15}, {"FLG[16]=", 16}, {"FLG[17]=", 17},
}};

// Flags 1 and 2 keep the character as written; every other flag becomes 'S' or a space.
void setOption(SessionFlags& f, int flag, char valore)
{
    if (flag == 0) {
        // Any other character leaves the number of agents at 0 too.
        f.NMI1 = valore >= '1' && valore <= '9' ? valore - '0' : 0;
    } else if (flag == 1 || flag == 2) {
        f.FLG[static_cast<std::size_t>(flag)] = valore;
    } else {
        f.FLG[static_cast<std::size_t>(flag)] = valore == 'S' ? 'S' : ' ';
    }
}

// Writes exactly lunghezza characters, low byte then high byte, padding with spaces: u"A" with
// lunghezza 2 gives 'A', 0, ' ', 0.
void appendUtf16(std::string& byte, std::u16string_view testo, std::size_t lunghezza)
{
    for (std::size_t i = 0; i < lunghezza; ++i) {
        const char16_t c = i < testo.size() ? testo[i] : u' ';
        byte += static_cast<char>(c & 0xFF);
        byte += static_cast<char>(c >> 8);
    }
}

}  // namespace

std::string HostSessionFile(std::string_view utente)
{
    return "./web/vetrina-app/sessione-" + AsciiLower(StripSpaces(utente)) + ".txt";
}

std::string LocalSessionFile(std::string_view utente)
{
    return "vetrina/sessione-" + StripSpaces(utente) + ".txt";
}

std::optional<SessionFirstLine> ReadSessionFirstLine(std::string_view riga)
{
    if (riga.size() != kLunghezzaPrimaRiga)
        return std::nullopt;
    std::string agente = StripSpaces(riga.substr(0, 5));
    // A blank code field stands for "*", the value SyncPlan treats as no single agent.
    if (agente.empty())
        agente = "*";
    return SessionFirstLine{agente, std::string(riga.substr(5, 6)), AgentCodeDefect(agente)};
}

std::string AgentCodeDefect(std::string_view codice)
{
    const std::string prefisso = "File di sessione non valido: codice agente ";
    // The checks run in this order and the first one that fails gives the message; an empty result
    // means the code is acceptable.
    if (std::ranges::any_of(codice, [](unsigned char c) { return c < 32 || c == 127; }))
        return prefisso + "con caratteri di controllo";
    if (codice.find(';') != std::string_view::npos)
        return prefisso + "con il separatore \";\"";
    if (codice.find(' ') != std::string_view::npos)
        return prefisso + "con spazi all'interno";
    return {};
}

std::optional<SessionFirstLine> ReadSession(const std::string& percorso)
{
    LineReader file(percorso);
    std::string riga;
    if (!file.NextLine(riga))
        return std::nullopt;
    return ReadSessionFirstLine(riga);
}

void LeggiParametriHost(const std::string& percorso, SessionFlags& flag)
{
    LineReader file(percorso);
    std::string riga;
    while (file.NextLine(riga)) {
        if (const std::optional<SessionOption> o = OptionLine(riga))
            setOption(flag, o->flag, o->valore);
    }
}

std::optional<SessionOption> OptionLine(std::string_view riga)
{
    // The shortest name, "FLG[1]=", is seven characters, plus one for the value.
    if (riga.size() < 8)
        return std::nullopt;
    for (const Option& o : kOpzioni) {
        // Requires a value character after "=", which is the only character read.
        if (riga.size() > o.nome.size() && riga.substr(0, o.nome.size()) == o.nome)
            return SessionOption{o.flag, riga[o.nome.size()]};
    }
    return std::nullopt;
}

std::string DataSistema_GGMMAA(std::time_t adesso)
{
    std::tm t{};
    localtime_r(&adesso, &t);
    std::string testo;
    // tm_year counts from 1900, so % 100 leaves the year's last two digits; each number is written
    // as two digits.
    for (const int n : {t.tm_mday, t.tm_mon + 1, t.tm_year % 100}) {
        testo += static_cast<char>('0' + n / 10 % 10);
        testo += static_cast<char>('0' + n % 10);
    }
    return testo;
}

std::string EncodeLogin(std::u16string_view codice, std::u16string_view password, bool salvaPassword)
{
    std::string byte;
    byte.reserve(kLunghezzaLogin);
    // The code and the password fill kCampoLogin characters each, longer text being cut; without
    // salvaPassword the password field is all spaces.
    appendUtf16(byte, codice.substr(0, std::min(codice.size(), kCampoLogin)), kCampoLogin);
    appendUtf16(byte, salvaPassword ? password.substr(0, std::min(password.size(), kCampoLogin)) : u"",
                  kCampoLogin);
    // The remaining characters hold 'S' when the password is saved, spaces otherwise.
    appendUtf16(byte, salvaPassword ? u"S" : u"", kCaratteriLogin - 2 * kCampoLogin);
    return byte;
}

std::optional<SavedLogin> DecodeLogin(std::string_view byte)
{
    // A shorter record yields nothing; bytes past kLunghezzaLogin are ignored.
    if (byte.size() < kLunghezzaLogin)
        return std::nullopt;
    auto carattere = [&](std::size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(byte[2 * i]) |
                                     static_cast<unsigned char>(byte[2 * i + 1]) << 8);
    };
    SavedLogin l;
    // The code keeps its padding spaces as stored.
    for (std::size_t i = 0; i < kCampoLogin; ++i)
        l.codice += carattere(i);
    // The flag is the first character after the two fields, index 2 * kCampoLogin; the password is
    // read only when it is 'S'.
    l.passwordSalvata = carattere(2 * kCampoLogin) == u'S';
    if (l.passwordSalvata) {
        for (std::size_t i = kCampoLogin; i < 2 * kCampoLogin; ++i)
            l.password += carattere(i);
    }
    return l;
}
