/*
 * Handles the taps on the showcase's action bar. Most handlers branch on agent mode: a customer's
 * tap becomes a host program request through RichiestaHostCliente. An agent's tap first passes the
 * synchronisation and session checks, then opens local screens. The agent's online functions run
 * the host program for the current customer, with the session mode set to Host for the run. They
 * may then download the agent's customer lists over SFTP.
 */
#include "ui/orders/action_bar.h"
#include "ui/app/screen_layers.h"

#include <QLabel>
#include <QWidget>

#include "core/text_helpers.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "screen/interpreter.h"
#include "ui/app/panels.h"
#include "ui/app/state.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/catalogue/catalogue_refresh.h"
#include "ui/catalogue/customer_choice.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/showcase_browse.h"
#include "ui/orders/cart_grid.h"
#include "ui/orders/orders_menu.h"
#include "ui/screen/host_program.h"
#include "ui/screen/host_screen.h"
#include "ui/screen/settings_screen.h"
#include "ui/screen/terminal_room.h"

void ActionBar::ImageCercaVetrinaClick()
{
    if (vista_.AgentMode())
        sceltaCliente_.ImageCercaVetrinaClick();
    else
        navigazione_.RichiestaHostCliente("pro7/phone pr=fnd");
}

void ActionBar::ImageCarrelloVetrinaClick()
{
    // The synchronisation check comes before the mode branch, so it applies to customers and
    // agents alike.
    if (!catalogo_.VerificaSincronizzazione())
        return;
    if (!vista_.AgentMode())
        navigazione_.RichiestaHostCliente("pro7/phone pr=vid");
    else if (!vista_.Verifica_Sessione(true))
        return;
    else if (vetrina_.flag.Active(4))
        griglia_.Gestione_Carrello_Avanzata();
    else
        navigazione_.CartList();
}

void ActionBar::ImageOrdinaVetrinaClick()
{
    if (!catalogo_.VerificaSincronizzazione())
        return;
    if (!vista_.AgentMode())
        navigazione_.RichiestaHostCliente("pro7/phone pr=ord");
    else if (vista_.Verifica_Sessione(true))
        menuOrdini_.Menu_Ordini();
}

void ActionBar::ImagePreferitiVetrinaClick()
{
    pannelli_.MostraAttesa(QStringLiteral("Prego attendere..."));
    // The list mode is reset and the list layer closed before either branch.
    vetrina_.ModoElenco = 0;
    layers_.Close(ScreenLayer::List);
    if (!vista_.AgentMode()) {
        // A customer needs either an open connection or a completed login.
        if (!programma_.Connected() && !vetrina_.ClienteConnesso) {
            pannelli_.NascondiAttesa();
            pannelli_.MostraMessaggio(QStringLiteral("Prego eseguire prima il login"));
            return;
        }
        navigazione_.RichiestaHostCliente("pro7/phone pr=pre");
        return;
    }
    if (!vista_.Verifica_Sessione(true)) {
        pannelli_.NascondiAttesa();
        return;
    }
    onlineFunctions();
}

void ActionBar::onlineFunctions()
{
    if (!programma_.Esegui_Connessione_Vetrina(true)) {
        pannelli_.NascondiAttesa();
        return;
    }
    // The mode is Host only while the program runs; it returns to Showcase whatever the result.
    host_.ModalitaSessione = SessionMode::Host;
    const std::string cliente = StripSpaces(vetrina_.Customer.Code());
    std::vector<LaunchArgument> valori;
    // The clie argument is sent only when a current customer is chosen.
    if (!cliente.empty())
        valori.push_back({"clie", cliente});
    const bool riuscito = programma_.Esegui_Programma_Vetrina("pro7/phone", collegamento_.CodDitta,
                                                              collegamento_.UtenteVetrina, valori);
    programma_.ReleaseConnection();
    host_.ModalitaSessione = SessionMode::Showcase;
    if (riuscito) {
        shellRoom_.PanelVetrina()->hide();
        video_.MostraVideoHost();
        // Only an 'S' answer refreshes the lists; any other answer goes straight back to the login
        // video.
        if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Riaggiornare elenco clienti sull'app ?")) == 'S')
            refreshCustomers();
        video_.MostraLogin();
        shellRoom_.PanelVetrina()->show();
        terminal_.Label4()->hide();
    }
    programma_.CloseConnection();
}

void ActionBar::refreshCustomers()
{
    pannelli_.MostraAttesa(QStringLiteral("Aggiornamento elenco clienti..."));
    try {
        // SFTP is reactivated when the SSH session is down or its SFTP channel is not active.
        if (!sessione_.IsConnected() || sessione_.SftpAttivo != SftpState::Active)
            programma_.RiattivaSftp();
        const std::string agente = AsciiLower(StripSpaces(vetrina_.CodAgente));
        // The "*" agent receives the shared list. Any other agent gets two files named from the
        // lowercased code: " AB12 " fetches cl ab12 1.txt into vetrina/clienti.txt and cl ab12
        // 2.txt into vetrina/clab122.txt (names without the spaces).
        if (vetrina_.CodAgente != "*") {
            sftp_.Scarica_File_Da_Host("./web/vetrina-app/cl" + agente + "1.txt", "vetrina/clienti.txt", true);
            sftp_.Scarica_File_Da_Host("./web/vetrina-app/cl" + agente + "2.txt", "vetrina/cl" + agente + "2.txt",
                                       true);
        } else {
            sftp_.Scarica_File_Da_Host("./web/vetrina-app/clienti.txt", "vetrina/clienti.txt", true);
        }
    } catch (const SshError& e) {
        pannelli_.ScriviLog(QStringLiteral("Customer list not fetched: ") + QString::fromStdString(e.what()));
    }
    pannelli_.NascondiAttesa();
    pannelli_.MostraMessaggio(QStringLiteral("Elenco clienti aggiornato come richiesto"));
}

void ActionBar::EditFunzioniOnlineClick()
{
    if (!programma_.Esegui_Connessione_Vetrina(true))
        return;
    // The program runs without arguments, and its result is not checked.
    programma_.Esegui_Programma_Vetrina("pro7/phone", collegamento_.CodDitta, collegamento_.UtenteVetrina);
    programma_.CloseConnection();
}

void ActionBar::ImageImpostazioniVetrinaClick()
{
    vetrina_.ModoElenco = 0;
    layers_.Close(ScreenLayer::List);
    // The showcase stays hidden while the settings screen runs and is shown again once
    // Impostazioni returns.
    shellRoom_.PanelVetrina()->hide();
    impostazioni_.Impostazioni(true);
    shellRoom_.PanelVetrina()->show();
    terminal_.Label4()->hide();
}
