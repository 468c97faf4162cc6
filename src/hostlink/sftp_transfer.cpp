#include "hostlink/sftp_transfer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/file_helpers.h"
#include "app/hosts_file.h"
#include "app/state.h"
#include "app/text_helpers.h"

namespace fs = std::filesystem;

namespace {

std::int64_t millisecondi(fs::file_time_type t)
{
    const auto sistema = std::chrono::file_clock::to_sys(t);
    return std::chrono::duration_cast<std::chrono::milliseconds>(sistema.time_since_epoch()).count();
}

fs::file_time_type dataFile(std::int64_t ms)
{
    const std::chrono::sys_time<std::chrono::milliseconds> sistema{std::chrono::milliseconds(ms)};
    return std::chrono::file_clock::from_sys(sistema);
}

std::string testoCampo(const RecordHost& r, int campo)
{
    return Utf8(CampoInTesto(r, campo));
}

}  // namespace

bool NomeRelativoSicuro(const std::string& nome)
{
    if (nome.empty() || nome.front() == '/' || nome.front() == '\\')
        return false;
    std::size_t inizio = 0;
    while (inizio <= nome.size()) {
        std::size_t fine = nome.find_first_of("/\\", inizio);
        if (fine == std::string::npos)
            fine = nome.size();
        if (nome.compare(inizio, fine - inizio, "..") == 0)
            return false;
        inizio = fine + 1;
    }
    return true;
}

bool TrasferimentoSftp::percorsoHostAmmesso(const std::string& percorsoHost)
{
    if (NomeRelativoSicuro(percorsoHost))
        return true;
    a_.ScriviLog("Refused host path outside the home folder: " + percorsoHost);
    return false;
}

bool TrasferimentoSftp::percorsoLocaleAmmesso(const std::string& percorsoLocale)
{
    const Percorsi& p = s_.percorsi;
    std::string relativo = percorsoLocale;
    if (p.ModoPercorsi == 2) {
        const std::string cartella = p.CartellaDati + "/";
        relativo = percorsoLocale.compare(0, cartella.size(), cartella) == 0 ? percorsoLocale.substr(cartella.size())
                                                                              : std::string();
    }
    if (NomeRelativoSicuro(relativo))
        return true;
    a_.ScriviLog("Refused local path outside the data folder: " + percorsoLocale);
    return false;
}

void TrasferimentoSftp::ScaricaFile(const std::string& percorsoHost, const std::string& percorsoLocale)
{
    if (!percorsoHostAmmesso(percorsoHost) || !percorsoLocaleAmmesso(percorsoLocale))
        throw ErroreSsh("path refused: " + percorsoHost + " -> " + percorsoLocale);
    const std::string temporaneo = percorsoLocale + ".part";
    try {
        {
            std::ofstream uscita(temporaneo, std::ios::binary | std::ios::trunc);
            if (!uscita)
                throw ErroreSsh("cannot create " + temporaneo);
            t_.Scarica(percorsoHost, uscita);
            uscita.close();
            if (!uscita)
                throw ErroreSsh("cannot write " + temporaneo);
        }
        std::error_code ec;
        fs::rename(temporaneo, percorsoLocale, ec);
        if (ec)
            throw ErroreSsh("cannot replace " + percorsoLocale + ": " + ec.message());
    } catch (...) {
        std::error_code ec;
        fs::remove(temporaneo, ec);
        throw;
    }
}

void TrasferimentoSftp::CaricaFile(const std::string& percorsoLocale, const std::string& percorsoHost)
{
    if (!percorsoHostAmmesso(percorsoHost) || !percorsoLocaleAmmesso(percorsoLocale))
        throw ErroreSsh("path refused: " + percorsoLocale + " -> " + percorsoHost);
    std::ifstream ingresso(percorsoLocale, std::ios::binary);
    if (!ingresso)
        throw ErroreSsh("cannot open " + percorsoLocale);
    t_.Carica(ingresso, percorsoHost);
}

// A link that is gone answers as a file that is not there: callers need no
// error path of their own, and the log tells what happened.
bool TrasferimentoSftp::ApriFileHost(const std::string& percorsoHost)
{
    if (!percorsoHostAmmesso(percorsoHost))
        return false;
    try {
        return t_.ApriFile(percorsoHost);
    } catch (const ErroreSsh& e) {
        a_.ScriviLog("Error on checking host file " + percorsoHost + ": " + e.what());
        return false;
    }
}

void TrasferimentoSftp::ChiudiFileHost()
{
    t_.ChiudiFile();
}

void TrasferimentoSftp::LeggiDataLocale(const std::string& percorsoLocale)
{
    std::error_code ec;
    const fs::file_time_type t = fs::last_write_time(percorsoLocale, ec);
    DataLocale = ec || !fs::is_regular_file(percorsoLocale, ec) ? kNessunaData : millisecondi(t);
}

bool TrasferimentoSftp::provaric_filehost_diverso()
{
    DataHost = -1;
    DataHost = t_.DataModificaFile();
    return DataHost != DataLocale;
}

// One request per file: a picture folder of thousands of files is checked
// at the pace of the network, not of three round trips each.
std::optional<bool> TrasferimentoSftp::dateDiverse(const std::string& percorsoHost, const std::string& percorsoLocale)
{
    if (!percorsoHostAmmesso(percorsoHost))
        return std::nullopt;
    std::optional<std::int64_t> data;
    try {
        data = t_.DataModifica(percorsoHost);
    } catch (const ErroreSsh& e) {
        a_.ScriviLog("Error on checking host file " + percorsoHost + ": " + e.what());
        return std::nullopt;
    }
    if (!data)
        return std::nullopt;
    LeggiDataLocale(percorsoLocale);
    DataHost = *data;
    return DataHost != DataLocale;
}

void TrasferimentoSftp::Scarica_Se_Diverso(const std::string& percorsoHost, const std::string& percorsoLocale,
                                           const std::string& messaggio)
{
    Scaricato = false;
    GiaAggiornato = false;
    a_.PulisciImmagine();
    if (s_.SftpAttivo != 1 || !percorsoLocaleAmmesso(percorsoLocale))
        return;
    const std::optional<bool> diverso = dateDiverse(percorsoHost, percorsoLocale);
    if (!diverso)
        return;
    if (!*diverso) {
        GiaAggiornato = true;
        return;
    }
    if (!messaggio.empty() && messaggio.find_first_not_of(' ') != std::string::npos)
        a_.MostraAttesa(messaggio);
    CreaPathLocale(percorsoLocale);
    try {
        ScaricaFile(percorsoHost, percorsoLocale);
    } catch (const ErroreFileAssente&) {
        return;  // listed but not readable: as if it were not there
    }
    Scaricato = true;
    std::error_code ec;
    fs::last_write_time(percorsoLocale, dataFile(DataHost), ec);
}

void TrasferimentoSftp::Scarica_File_Da_Host(const std::string& percorsoHost, const std::string& nomeLocale)
{
    if (s_.SftpAttivo != 1)
        return;
    if (!NomeRelativoSicuro(nomeLocale)) {
        a_.ScriviLog("Refused local path outside the data folder: " + nomeLocale);
        return;
    }
    const std::string percorsoLocale = PathLocale(s_.percorsi, nomeLocale);
    if (dateDiverse(percorsoHost, percorsoLocale) != true)
        return;
    CreaPathLocale(percorsoLocale);
    try {
        ScaricaFile(percorsoHost, percorsoLocale);
    } catch (const ErroreFileAssente&) {
        // listed but not readable: as if it were not there
    }
}

void TrasferimentoSftp::Carica_File_Su_Host(const std::string& percorsoLocale, const std::string& percorsoHost)
{
    if (s_.SftpAttivo == 1)
        CaricaFile(percorsoLocale, percorsoHost);
}

bool TrasferimentoSftp::EsisteFileHost(const std::string& percorsoHost)
{
    if (!ApriFileHost(percorsoHost))
        return false;
    ChiudiFileHost();
    return true;
}

bool TrasferimentoSftp::EsisteFileLocale(const std::string& percorsoLocale)
{
    std::error_code ec;
    return fs::is_regular_file(percorsoLocale, ec);
}

// Every folder of the path is made; the last component is the file's name.
void TrasferimentoSftp::CreaPathLocale(const std::string& percorsoLocale)
{
    std::string cartelle = percorsoLocale;
    for (char& c : cartelle)
        if (c == '\\')
            c = '/';
    const std::size_t ultimo = cartelle.rfind('/');
    if (ultimo == std::string::npos || ultimo == 0)
        return;
    std::error_code ec;
    fs::create_directories(cartelle.substr(0, ultimo), ec);
}

void TrasferimentoSftp::RiattivaSftp()
{
    if (s_.SftpAttivo == 1)
        return;
    const std::optional<RecordHost> profilo = LeggiHostAttivo(s_.percorsi.PercorsoHosts);
    if (!profilo)
        return;
    // A shell at work keeps its connection (and the session with the host
    // program): SFTP is opened on it.
    const bool shellAlLavoro = sessione_.Connessa() && t_.ShellAperta();
    if (!shellAlLavoro &&
        !sessione_.Connetti(testoCampo(*profilo, 2), testoCampo(*profilo, 3),
                            TogliSpaziFinali(testoCampo(*profilo, 4))))
        return;
    sessione_.InizializzaSftp(true);
}
