#pragma once
// The local copy of the catalogue brought up to date from the host, and the
// showcase grid's pictures compared with the host's and fetched.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "hostlink/sftp_transfer.h"

class Pannelli;
class ProgrammaHost;
class SessioneSsh;
class TrasferimentoSftp;
class Vetrina;
struct StatoShell;
struct StatoVetrina;
struct StatoSessioneHost;
struct DatiCollegamento;

class AggiornamentoCatalogo {
public:
    AggiornamentoCatalogo(StatoShell& shell, StatoVetrina& vetrina, StatoSessioneHost& host,
                          DatiCollegamento& collegamento, Pannelli& pannelli, Vetrina& vista, ProgrammaHost& programma,
                          SessioneSsh& sessione, TrasferimentoSftp& sftp)
        : shell_(shell), vetrina_(vetrina), host_(host), collegamento_(collegamento), pannelli_(pannelli),
          vista_(vista), programma_(programma), sessione_(sessione), sftp_(sftp)
    {
    }

    // The twelve steps over a connection of its own: true when the host
    // could be reached, false when it could not (or the link broke on the
    // way). The last step text stays in the wait panel.
    bool SincronizzaDatabaseLocale();
    // Customer mode refreshes once per run before the catalogue is used:
    // false (with a message) when that is not possible now.
    bool VerificaSincronizzazione();
    // What a failed refresh tells the user: a data folder that is full or
    // read-only, or else a host that cannot be reached.
    QString MessaggioAggiornamentoFallito() const;

    // Every active grid cell: its picture fetched when the host's has
    // another date, then loaded. True when "vetrina/cat-x-img.txt" had an
    // active cell.
    bool AggiornaImmaginiVetrina();

private:
    void eseguiPiano();
    bool confrontaImmaginiVetrina();
    std::vector<CellaVetrina> celleAttive() const;
    std::vector<std::optional<FileDaAggiornare>> immaginiCelle(const std::vector<CellaVetrina>& celle,
                                                               bool minuscolo) const;
    std::vector<bool> celleDaAggiornare(const std::vector<CellaVetrina>& celle);
    void chiudiConnessione();

    StatoShell& shell_;
    StatoVetrina& vetrina_;
    StatoSessioneHost& host_;
    DatiCollegamento& collegamento_;
    Pannelli& pannelli_;
    Vetrina& vista_;
    ProgrammaHost& programma_;
    SessioneSsh& sessione_;
    TrasferimentoSftp& sftp_;
};
