#include "ui/catalogue/catalogue_refresh.h"

#include <optional>

#include "catalogue/catalogue_files.h"
#include "catalogue/refresh_plan.h"
#include "core/text_helpers.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "ui/catalogue/showcase.h"
#include "ui/screen/host_program.h"

bool AggiornamentoCatalogo::SincronizzaDatabaseLocale()
{
    // Files only: no shell is started on the host, which saves its start-up.
    if (!programma_.ConnessioneSoloFile())
        return false;
    try {
        eseguiPiano();
        if (confrontaImmaginiVetrina())
            vista_.MostraAvvisoImmaginiVetrina();
    } catch (const ErroreSsh& e) {
        // The files fetched so far are whole; the others stay as they were.
        pannelli_.ScriviLog(QStringLiteral("Catalogue refresh interrupted: ") + QString::fromUtf8(e.what()));
        chiudiConnessione();
        return false;
    }
    chiudiConnessione();
    return true;
}

void AggiornamentoCatalogo::eseguiPiano()
{
    const bool agente = vista_.ModoAgente();
    for (const PassoSincronizzazione& p :
         PianoSincronizzazione(agente, vetrina_.CodAgente, vetrina_.flag.Attivo(3))) {
        switch (p.tipo) {
        case PassoSincronizzazione::Tipo::Attesa:
            pannelli_.MostraAttesa(DaHost(p.testo));
            break;
        case PassoSincronizzazione::Tipo::Avviso:
            pannelli_.MostraMessaggio(DaHost(p.testo));
            break;
        case PassoSincronizzazione::Tipo::Scarica:
            sftp_.Scarica_File_Da_Host(NomeFileDaHost(p.host), NomeFileDaHost(p.locale), p.sempre);
            break;
        }
    }
}

// Every active cell is loaded from its local picture; true when the host has
// a picture of another date for any of them.
bool AggiornamentoCatalogo::confrontaImmaginiVetrina()
{
    bool diverse = false;
    for (const CellaVetrina& c : LeggiCelleVetrina(vista_.PercorsoLocale("vetrina/cat-x-img.txt"))) {
        if (!c.attiva)
            continue;
        vista_.CaricaImmagineCella(c.nome, c.tipo, c.codice);
        if (ImmagineVetrinaDaAggiornare(c.tipo, c.codice))
            diverse = true;
    }
    return diverse;
}

void AggiornamentoCatalogo::chiudiConnessione()
{
    sessione_.DisconnectAll();
    host_.HostConnesso = false;
}

bool AggiornamentoCatalogo::VerificaSincronizzazione()
{
    if (!shell_.SincronizzazioneRichiesta)
        return true;
    pannelli_.MostraAttesa(QStringLiteral("Sincronizzazione con server in corso..."));
    if (SincronizzaDatabaseLocale()) {
        shell_.SincronizzazioneRichiesta = false;
        pannelli_.NascondiAttesa();
        return true;
    }
    pannelli_.NascondiAttesa();
    pannelli_.MostraMessaggio(DaHost("ATTENZIONE: Non e' possibile collegarsi al server " + collegamento_.NomeServer +
                                     " in questo momento"));
    return false;
}

bool AggiornamentoCatalogo::ImmagineVetrinaDaAggiornare(char tipo, const std::string& codice)
{
    if (sessione_.SftpAttivo != StatoSftp::Attivo)
        return false;
    const std::optional<std::string> relativo = PercorsoImmagineCella(tipo, codice);
    if (!relativo)
        return false;
    return sftp_.DateDiverse(NomeFileDaHost(*relativo), vista_.PercorsoLocale(*relativo)).value_or(false);
}

void AggiornamentoCatalogo::ScaricaImmagineVetrina(char tipo, const std::string& codice)
{
    const std::optional<std::string> relativo = PercorsoImmagineCella(tipo, MinuscoloAscii(codice));
    if (relativo)
        sftp_.Scarica_Se_Diverso(NomeFileDaHost(*relativo), vista_.PercorsoLocale(*relativo), std::string());
}

bool AggiornamentoCatalogo::AggiornaImmaginiVetrina()
{
    bool trovata = false;
    for (const CellaVetrina& c : LeggiCelleVetrina(vista_.PercorsoLocale("vetrina/cat-x-img.txt"))) {
        if (!c.attiva)
            continue;
        trovata = true;
        if (ImmagineVetrinaDaAggiornare(c.tipo, c.codice))
            ScaricaImmagineVetrina(c.tipo, c.codice);
        vista_.CaricaImmagineCella(c.nome, c.tipo, c.codice);
    }
    return trovata;
}
