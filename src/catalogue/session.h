#pragma once
// The agent's session: the session file the host publishes at login (its
// first line names the agent and the day, the option lines set the
// showcase's switches) and the login remembered in "login.dat".
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/session_flags.h"

// The session file's names: on the host "./web/vetrina-app/sessione-" + the
// user trimmed and in lower case + ".txt"; locally "vetrina/sessione-" +
// the user trimmed + ".txt".
std::string HostSessionFile(std::string_view utente);
std::string LocalSessionFile(std::string_view utente);

// The first line of a session file, exactly 11 characters: the agent code
// (characters 1-5 trimmed, "*" when blank) and the day (6-11, DDMMYY).
// The code travels in order records (";" separated) and as one word of the
// host's launch lines, so one that does not fit its field is refused:
// `difetto` then tells why, in the words of the login's message, and the
// session gives no agent.
struct SessionFirstLine {
    std::string CodAgente;
    std::string data;
    std::string difetto;  // empty when the code fits
};
std::optional<SessionFirstLine> ReadSessionFirstLine(std::string_view riga);
// Why an agent code (trimmed) does not fit its field: the whole message for
// the user; empty when it fits.
std::string AgentCodeDefect(std::string_view codice);
// The first line of the session file at `percorso`; none when the file is
// missing, empty or its first line is not 11 characters long.
std::optional<SessionFirstLine> ReadSession(const std::string& percorso);

// Reads the option lines of the session file into `flag`; options without a
// line keep their value, a later line overrides an earlier one.
void LeggiParametriHost(const std::string& percorso, SessionFlags& flag);

// What one line of a session file sets: the flag (1 to 17, 0 for NMI[1])
// and its value character; none for a line that is no option line.
struct SessionOption {
    int flag = 0;
    char valore = ' ';
};
std::optional<SessionOption> OptionLine(std::string_view riga);

// Today as six digits, day, month and the year's last two.
std::string DataSistema_GGMMAA(std::time_t adesso);

// "login.dat": one 80-byte record of 40 UTF-16LE characters.
struct SavedLogin {
    std::u16string codice;    // characters 1-10 as stored, padding included
    std::u16string password;  // characters 11-20 as stored; empty unless kept
    bool passwordSalvata = false;
};
inline constexpr std::size_t kLunghezzaLogin = 80;
// The record: code and password cut after 10 characters and blank-padded;
// the password blank and character 21 blank unless it is kept ("S").
std::string EncodeLogin(std::u16string_view codice, std::u16string_view password, bool salvaPassword);
// The first record of the file's bytes; none when they are shorter.
std::optional<SavedLogin> DecodeLogin(std::string_view byte);
