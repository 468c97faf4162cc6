#pragma once
// SFTP (protocol version 3) spoken directly on a channel, so that many
// requests are in flight at once: a folder's listing in a few round trips,
// and many files downloading together, each answer taken as it comes. Over
// a link of tens of milliseconds this is what keeps thousands of small
// files from costing a round trip or three each.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hostlink/ssh_transport.h"

// The channel's bytes both ways.
class FlussoSftp {
public:
    virtual ~FlussoSftp() = default;
    virtual void Scrivi(std::string_view dati) = 0;
    // What has arrived within `attesaMs` milliseconds, possibly nothing;
    // raises ErroreConnessioneInterrotta once the channel is gone.
    virtual std::string Leggi(int attesaMs) = 0;
};

class SftpInParallelo {
public:
    // Greets the server (INIT / VERSION); raises ErroreSsh when it does not
    // answer as SFTP. On a channel where SFTP already runs (`giaAperto`) the
    // greeting is skipped, and the request numbers keep clear of the other
    // user's.
    explicit SftpInParallelo(FlussoSftp& flusso, bool giaAperto = false);

    std::optional<std::vector<VoceCartellaHost>> Elenca(const std::string& cartella,
                                                        std::size_t massimo = SIZE_MAX);
    std::vector<std::optional<VoceCartellaHost>> Descrivi(const std::vector<std::string>& percorsi);
    // As TrasportoSsh::ScaricaInsieme.
    void Scarica(const std::vector<FileDaScaricare>& files,
                 const std::function<std::ostream&(std::size_t)>& destinazione,
                 const std::function<void(std::size_t, const EsitoScarico&)>& finito);

    // Takes in the answers still on their way (the handles' closings), so
    // that nothing of ours is left on the channel.
    void Completa();

    // How many files may be open at once, and how many reads in flight for each.
    static constexpr std::size_t kFileInVolo = 256;
    static constexpr std::size_t kLettureInVoloPerFile = 16;
    static constexpr std::uint32_t kBlocco = 32 * 1024;

private:
    struct Pacchetto {
        std::uint8_t tipo = 0;
        std::uint32_t id = 0;
        std::string corpo;  // what follows the id
    };

    std::uint32_t invia(std::uint8_t tipo, const std::string& corpo);
    // The next answer someone waits for; and the next of any.
    Pacchetto ricevi();
    Pacchetto prossimoPacchetto();

    FlussoSftp& flusso_;
    std::string ricevuti_;
    std::string inUscita_;
    std::set<std::uint32_t> daScartare_;
    std::uint32_t prossimoId_ = 1;
};

// The packets' pieces, exposed for the tests of the codec.
namespace sftp_codec {
void AggiungiU32(std::string& s, std::uint32_t v);
void AggiungiU64(std::string& s, std::uint64_t v);
void AggiungiTesto(std::string& s, std::string_view t);

// Reads a packet body field by field; any read past the end raises ErroreSsh.
class Lettore {
public:
    explicit Lettore(std::string_view dati) : dati_(dati) {}
    std::uint8_t U8();
    std::uint32_t U32();
    std::uint64_t U64();
    std::string_view Testo();
    bool Finito() const { return dati_.empty(); }

private:
    std::string_view dati_;
};

struct Attributi {
    std::optional<std::uint64_t> dimensione;
    std::optional<std::uint32_t> permessi;
    std::optional<std::uint32_t> mtime;
};
Attributi LeggiAttributi(Lettore& l);
}  // namespace sftp_codec
