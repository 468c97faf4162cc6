/*
 * Runs the orders menu and the confirming, sending and reopening of orders from the cart.
 * Menu_Ordini first moves back into the cart any order whose sending never finished, then builds
 * the same entries in the terminal's grid and list view, waits for a showcase choice and acts on
 * its code. It ends by calling closeMenu. Conferma_Ordine hands the order book three callbacks
 * (the payment term, the reminder e-mail and sendPacket), and the book decides when to call each
 * one. Sending and the reminder each open a host connection, upload a file by SFTP, run a host
 * program and close the connection. ordiniInMenu_ is rebuilt with each menu and links an archived
 * order's item text to its order.
 */
#include "ui/orders/orders_menu.h"
#include "ui/app/screen_layers.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <ctime>

#include "catalogue/prices.h"
#include "catalogue/session.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "orders/cart_files.h"
#include "orders/cart.h"
#include "orders/order_book.h"
#include "screen/interpreter.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/catalogue/discard_cart.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/showcase_room.h"
#include "ui/screen/host_answers.h"
#include "ui/screen/host_list_view.h"
#include "ui/screen/host_program.h"
#include "ui/screen/host_screen.h"
#include "ui/screen/host_tables.h"
#include "ui/screen/terminal_room.h"

std::string OrdersMenu::hostUser() const
{
    // The result goes into the uploaded file names, so a user " ABC " gives
    // "./web/ordini/app/utente-abc.txt".
    return AsciiLower(StripSpaces(collegamento_.UtenteVetrina));
}

bool OrdersMenu::multiOrder() const
{
    // With this mode the menu also offers the sending (02), the archived orders and the cancelling
    // (99).
    return vetrina_.flag.Active(11);
}

void OrdersMenu::menuItem(const std::string& riga, const std::string& voce)
{
    // The grid always gets the row, but the list view only gets it when voce is non-empty, so
    // blank spacer rows exist in the grid alone.
    tabelle_.Aggiungi_Riga_Tabella(riga);
    if (!voce.empty())
        hostListModel(terminal_.ListView1())->append({DaHost(voce), {}, {}});
}

bool OrdersMenu::OrderToRecover() const
{
    return ordini_.UnsentToRecover(multiOrder());
}

void OrdersMenu::RecoverUnsentOrder()
{
    try {
        // A false result means there was nothing to recover: nothing is shown and the showcase
        // state is left as it is.
        if (!ordini_.RecoverUnsent(multiOrder()))
            return;
    } catch (const CartWriteError& e) {
        // A write error names the file and skips the refresh and the notice.
        pannelli_.MostraMessaggio(QStringLiteral("Errore di scrittura ") + QString::fromStdString(e.Nome()));
        return;
    }
    // The cart holds the order again, so the showcase's cart state is refreshed before the user is
    // told.
    vista_.AggiornaStatoVetrina();
    pannelli_.MostraMessaggio(QStringLiteral(
        "L'invio dell'ultimo ordine non si e' concluso: l'ordine e' tornato nel carrello. La sede potrebbe averlo "
        "gia' ricevuto: prima di confermarlo di nuovo verificare con la sede."));
}

void OrdersMenu::Menu_Ordini()
{
    // This runs before the menu is built, so a recovered order already makes the cart exist and
    // entry 01 appear.
    RecoverUnsentOrder();
    TerminalRoom& t = terminal_;
    vetrina_.ModoElenco = 0;
    layers_.Close(ScreenLayer::List);
    layers_.Open(ScreenLayer::Orders);
    vetrina_.LivelloNavigazione = 0;  // a choice here is no step of the showcase's browsing
    shellRoom_.PanelVetrina()->hide();
    video_.MostraVideoHost();
    video_.PulisciVideo();
    video_.ImpostaTitolo(QStringLiteral("Ordini"));
    t.BtnConferma()->hide();
    host_.ModalitaSessione = SessionMode::Host;
    // The template's fields are 5 and 30 characters wide, matching the code column and the text
    // column.
    tabelle_.Apri_Tabella("12345|123456789012345678901234567890|");
    for (QWidget* x : {static_cast<QWidget*>(t.EditCerca()), static_cast<QWidget*>(t.ButtonAvantiGrid()),
                       static_cast<QWidget*>(t.ButtonIndietro()), static_cast<QWidget*>(t.ButtonSeguenti())})
        x->hide();
    t.LabelCerca()->setText(QStringLiteral("Scelta procedura"));
    // Widths are counted in the width of 'X', so with a 10-pixel 'X' the columns are 50 and 350
    // pixels.
    const int cell = QFontMetrics(t.StringGrid1()->font()).horizontalAdvance(QLatin1Char('X'));
    t.StringGrid1()->setColumnWidth(0, 5 * cell);
    t.StringGrid1()->setColumnWidth(1, 35 * cell);
    tabelle_.InizializzaListView1(false, false, false);

    // This is cleared before rebuilding, so the text of an order from an earlier menu can no
    // longer match a choice.
    ordiniInMenu_.clear();
    if (cart_.Exists())
        menuItem("01    |Conferma ordine articoli carrello", "Conferma ordine articoli carrello (01)");
    if (multiOrder()) {
        const std::string n = std::to_string(ordini_.ArchiveLines());
        // The count comes back as text, and "0" means the archive has no lines, so there is
        // nothing to send and no entry 02.
        if (n != "0")
            menuItem("02    |Trasmissione ordini a sede (" + n + " items)",
                     "Trasmissione ordini a sede," + n + " items (02)");
        menuItem("      |", "");
        // Each archived order needs its customer's name looked up, so a wait panel covers the
        // loop.
        pannelli_.MostraAttesa(QStringLiteral("Elaborazione in corso..."));
        for (const ArchivedOrder& o : ordini_.Orders()) {
            const std::string testo = "Ordine " + RiempiSpazi(o.data, 6) + " " + RiempiSpazi(o.ora, 4) + " " +
                                      ordini_.CustomerName(o.cliente);
            // The grid row has an empty code column, so choosing it leaves the code empty. The
            // list entry is the same text with six leading spaces, and that text is also the key
            // stored just below.
            menuItem("      |" + testo, "      " + testo);
            ordiniInMenu_.emplace_back("      " + testo, o);
        }
        pannelli_.NascondiAttesa();
        menuItem("      |", "");
    }
    menuItem("98    |Svuotamento carrello", "Svuotamento carrello (98)");
    if (multiOrder())
        menuItem("99    |Annullamento ordini non trasmessi", "Annullamento ordini non trasmessi (99)");

    t.StringGrid1()->hide();
    t.ListView1()->show();
    t.ListView1()->raise();
    // Both are cleared before waiting, so an earlier choice cannot be read as this one.
    host_.CodiceScelto.clear();
    host_.TestoScelto.clear();
    const bool scelta = risposte_.WaitForShowcaseChoice();
    t.LabelCerca()->clear();
    // Codes are padded in their column (for example "01    "), so spaces are stripped before
    // comparing.
    const std::string codice = StripSpaces(host_.CodiceScelto);
    if (scelta) {
        for (QWidget* x : {static_cast<QWidget*>(t.StringGrid1()), static_cast<QWidget*>(t.ListView1()),
                           t.PanelCercaCliente()})
            x->hide();
        pannelli_.NascondiAttesa();
        if (codice == "01") {
            // A confirmation needs a chosen customer, because the question names that customer.
            if (!vetrina_.Customer.Chosen()) {
                pannelli_.MostraMessaggio(QStringLiteral("SELEZIONARE PRIMA UN CLIENTE"));
            } else if (pannelli_.ChiediSiNoAnnulla(
                               QStringLiteral("Conferma ordine per articoli nel carrello,  per cliente ") +
                               DaHost(vetrina_.Customer.Name())) == 'S') {
                pannelli_.NascondiAttesa();
                Conferma_Ordine();
            }
        } else if (codice == "02") {
            // Sending is refused while the cart has content: it must be confirmed as an order or
            // emptied first.
            if (cart_.Exists())
                pannelli_.MostraMessaggio(QStringLiteral(
                    "Attenzione: il carrello non e' vuoto; confermare ordine per il contenuto oppure svuotarlo."));
            else if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma invio ordini confermati")) == 'S')
                Trasmetti_Ordini();
        } else if (codice == "98") {
            // Because of the short-circuit, DiscardCart runs only after a yes, and success is
            // reported only when it returns true.
            if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma svuotamento carrello")) == 'S' &&
                DiscardCart(ordini_, multiOrder(), pannelli_))
                pannelli_.MostraMessaggio(QStringLiteral("Carrello svuotato come richiesto"));
        } else if (codice == "99") {
            if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma annullamento ordini non trasmessi")) == 'S') {
                try {
                    ordini_.CancelAll();
                    pannelli_.MostraMessaggio(QStringLiteral("Ordini non trasmessi annullati come richiesto"));
                } catch (const CartWriteError& e) {
                    pannelli_.MostraMessaggio(QStringLiteral("Errore di scrittura ") +
                                              QString::fromStdString(e.Nome()));
                }
            }
        } else if (codice.empty() && !TestoVuoto(host_.TestoScelto)) {
            const std::string voce = host_.TestoScelto;
            const auto ordine = std::find_if(ordiniInMenu_.begin(), ordiniInMenu_.end(),
                                             [&](const auto& o) { return o.first == voce; });
            if (ordine == ordiniInMenu_.end()) {
                pannelli_.MostraMessaggio(QStringLiteral("Errore inatteso in riapertura ordine"));
            } else if (cart_.Exists()) {
                pannelli_.MostraMessaggio(QStringLiteral("Per riaprire un ordine occorre che il carrello sia vuoto"));
            } else if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma riaprire ") + DaHost(voce)) == 'S') {
                Riapri_Ordine(ordine->second);
            }
        }
    }
    closeMenu();
}

void OrdersMenu::closeMenu()
{
    // Undoes what Menu_Ordini set up: the orders layer and table are closed, the showcase panel is
    // shown again, and the search label gets its usual text back.
    TerminalRoom& t = terminal_;
    layers_.Close(ScreenLayer::Orders);
    tabelle_.Chiudi_Tabella();
    for (QWidget* x : {static_cast<QWidget*>(t.ListView1()), t.PanelCercaCliente(), static_cast<QWidget*>(t.Label6()),
                       static_cast<QWidget*>(t.Label4())})
        x->hide();
    host_.ModalitaSessione = SessionMode::Host;
    video_.MostraLogin();
    shellRoom_.PanelVetrina()->show();
    pannelli_.NascondiAttesa();
    t.LabelCerca()->setText(QStringLiteral("Cerca:"));
    // The host picture is stretched to the showcase panel's height again.
    t.ImageZudezeHost()->resize(t.ImageZudezeHost()->width(), shellRoom_.PanelVetrina()->height());
}

std::optional<std::string> OrdersMenu::paymentChoice()
{
    // Builds the payment list on the grid and waits for a choice. The result has a value only when
    // a code is chosen and then confirmed with a yes.
    const std::string& pagamenti = ordini_.Files().pagamenti;
    const CustomerPayment predefinito = Pagamento_Cliente(ordini_.Files().clienti, pagamenti, vetrina_.Customer.Code());
    QTableWidget* tabella = terminal_.StringGrid1();
    // With a customer default, the grid gets a "PREDEFINITO:" heading, the default row, and an
    // "ALTERNATIVI:" heading before the full list.
    if (!TestoVuoto(predefinito.codice)) {
        tabelle_.Aggiungi_Riga_Tabella("|PREDEFINITO:");
        tabelle_.AddCells({predefinito.codice, predefinito.descrizione});
        // orderPayment emptied the table just before, so the heading is row 0 and the default is
        // row 1, which is selected and scrolled into view.
        tabella->selectRow(1);
        tabella->scrollToItem(tabella->item(1, 0));
        tabelle_.Aggiungi_Riga_Tabella("|ALTERNATIVI:");
    }
    for (const CustomerPayment& p : Payments(pagamenti))
        tabelle_.AddCells({p.codice, p.descrizione});
    tabelle_.Aggiungi_Riga_Tabella(" | ");
    tabelle_.Aggiungi_Riga_Tabella(" | ");
    // Codes may share a long start: while the list is up the column is as
    // wide as the longest, so that no two show as the same cut code.
    const int larghezzaCodici = tabella->columnWidth(0);
    tabella->resizeColumnToContents(0);
    // Taking the larger width means the column only ever grows here, and the saved width is put
    // back at the end.
    tabella->setColumnWidth(0, std::max(larghezzaCodici, tabella->columnWidth(0)));
    // The heading is longer than the search line's label: it takes the line
    // while the list is up.
    QLabel* intestazione = terminal_.LabelCerca();
    // The label's width is kept so that it can be shrunk back once the list closes.
    const int larghezza = intestazione->width();
    intestazione->resize(shellRoom_.PanelVetrina()->width(), intestazione->height());
    intestazione->setText(QStringLiteral("Modalita'/scadenza pagamento"));
    std::optional<std::string> codice;
    for (;;) {
        host_.CodiceScelto.clear();
        host_.TestoScelto.clear();
        // Leaving the list gives up the payment, so the result is empty and the order is not
        // confirmed.
        if (!risposte_.WaitForShowcaseChoice())
            break;
        if (TestoVuoto(host_.CodiceScelto)) {
            pannelli_.MostraMessaggio(QStringLiteral("Selezionare un codice pagamento"));
            continue;
        }
        // Only 'S' keeps the code. Any other answer also ends the loop, with no code.
        if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma ordine con pagamento ") + DaHost(host_.TestoScelto)) ==
            'S')
            codice = StripSpaces(host_.CodiceScelto);
        break;
    }
    intestazione->clear();
    intestazione->resize(larghezza, intestazione->height());
    tabella->setColumnWidth(0, larghezzaCodici);
    return codice;
}

std::optional<std::string> OrdersMenu::orderPayment()
{
    ShellRoom& f = shellRoom_;
    QTableWidget* tabella = terminal_.StringGrid1();
    // The table is emptied so the payment rows start from row 0.
    tabella->setRowCount(0);
    // The height is what the showcase panel leaves below its sign, search label, status bar and
    // actions. For example, 800 - 60 - 30 - 20 - 50 gives 640 pixels.
    tabella->resize(tabella->width(), f.PanelVetrina()->height() - f.InsegnaVetrina()->height() -
                                              showcaseRoom_.LabelRicercheVetrina()->height() -
                                              showcaseRoom_.RectangleStatusVetrina()->height() -
                                              showcaseRoom_.AzioniVetrina()->height());
    tabella->show();
    tabella->raise();
    // Without the payment choice the order carries the customer's own term.
    const std::optional<std::string> codice =
        vetrina_.flag.Active(9) ? paymentChoice()
                                : std::optional<std::string>(Pagamento_Cliente(ordini_.Files().clienti,
                                                                               ordini_.Files().pagamenti,
                                                                               vetrina_.Customer.Code())
                                                                 .codice);
    tabella->hide();
    return codice;
}

void OrdersMenu::Conferma_Ordine()
{
    // An agent code of "*" goes to the order book as an empty string. sendPacket turns an empty
    // agent back into "*".
    const ConfirmRequest richiesta{vetrina_.CodAgente == "*" ? std::string() : vetrina_.CodAgente, multiOrder()};
    const OrderOutcome esito = ordini_.ConfirmOrder(
        richiesta, [this] { return orderPayment(); },
        [this] {
            if (vetrina_.flag.Active(10) &&
                pannelli_.ChiediSiNoAnnulla(QStringLiteral("Ordine confermato. Inviare EMail di promemoria ?")) == 'S')
                Invia_Promemoria_Email();
        },
        [this] { return sendPacket(); });
    // The cart may have changed whatever the outcome, so the showcase state is refreshed before
    // any message.
    vista_.AggiornaStatoVetrina();
    switch (esito.confirm) {
    case ConfirmOutcome::BackupFailed:
        pannelli_.MostraMessaggio(QStringLiteral("Errore di scrittura carrello.bak"));
        return;
    case ConfirmOutcome::NotConfirmed:
        pannelli_.MostraMessaggio(QStringLiteral("Ordine non confermato"));
        return;
    case ConfirmOutcome::EmptyCart:
        pannelli_.MostraMessaggio(QStringLiteral("Il Carrello e' vuoto"));
        return;
    case ConfirmOutcome::SummaryNotWritten:
        pannelli_.MostraMessaggio(QStringLiteral("Errore imprevisto scrivendo \"conferma.txt\""));
        return;
    case ConfirmOutcome::ArchiveNotWritten:
        pannelli_.MostraMessaggio(QStringLiteral("Errore inatteso in file ordini.txt"));
        return;
    case ConfirmOutcome::Confirmed:
        break;
    }
    // A send outcome is present only when the order book sent the order as part of the
    // confirmation.
    if (esito.send)
        showSendOutcome(*esito.send);
}

SendOutcome OrdersMenu::sendPacket()
{
    // If the connection is refused, nothing was uploaded, so the orders stay on the device.
    if (!programma_.Esegui_Connessione_Vetrina(true))
        return SendOutcome::Refused;
    bool caricato = false;
    try {
        sftp_.CaricaFile(ordini_.Files().archivio, "./web/ordini/app/utente-" + hostUser() + ".txt");
        caricato = true;
    } catch (const SshError& e) {
        // An upload failure is only logged. The host program is then not run, and the result is
        // Refused.
        pannelli_.ScriviLog(QStringLiteral("Orders not uploaded: ") + QString::fromStdString(e.what()));
    }
    bool riuscito = false;
    if (caricato) {
        const std::string agente = StripSpaces(vetrina_.CodAgente).empty() ? "*" : StripSpaces(vetrina_.CodAgente);
        riuscito = programma_.Esegui_Programma_Vetrina("pro7/phone pr=ord2", collegamento_.CodDitta,
                                                       collegamento_.UtenteVetrina, {{"age", agente}});
    }
    // Once connected, the connection is closed on every path that reaches here, whatever the
    // upload or the program did.
    programma_.CloseConnection();
    if (riuscito)
        return SendOutcome::Sent;
    // If the file reached the host but the intake did not answer with success, headquarters may
    // already have the orders, so the outcome is Unknown rather than Refused.
    return caricato ? SendOutcome::Unknown : SendOutcome::Refused;
}

void OrdersMenu::showSendOutcome(SendOutcome esito)
{
    switch (esito) {
    case SendOutcome::Sent:
        pannelli_.MostraMessaggio(QStringLiteral("Invio dati a host eseguito regolarmente"));
        break;
    case SendOutcome::Refused:
        pannelli_.MostraMessaggio(QStringLiteral("Invio ordini non riuscito: gli ordini restano sul dispositivo"));
        break;
    case SendOutcome::Unknown:
        pannelli_.MostraMessaggio(QStringLiteral(
            "Invio ordini senza conferma dalla sede: la sede potrebbe averli gia' ricevuti. Gli ordini restano sul "
            "dispositivo: prima di inviarli di nuovo verificare con la sede."));
        break;
    }
}

bool OrdersMenu::Trasmetti_Ordini()
{
    // The order book decides whether anything is sent and what becomes of the archive, and
    // sendPacket does the transfer.
    const SendOutcome esito = ordini_.SendOrders([this] { return sendPacket(); });
    showSendOutcome(esito);
    return esito == SendOutcome::Sent;
}

void OrdersMenu::Invia_Promemoria_Email()
{
    // Two connections are used: the first (opened with false) uploads the summary, and the second
    // (opened with true) runs the mail program.
    if (!programma_.Esegui_Connessione_Vetrina(false))
        return;
    try {
        sftp_.CaricaFile(ordini_.Files().conferma, "./web/ordini/app/utente-" + hostUser() + "-conford.txt");
    } catch (const SshError& e) {
        // A failed upload is only logged, and the mail program is still run afterwards.
        pannelli_.ScriviLog(QStringLiteral("Summary not uploaded: ") + QString::fromStdString(e.what()));
    }
    programma_.CloseConnection();
    if (programma_.Esegui_Connessione_Vetrina(true))
        programma_.Esegui_Programma_Vetrina("pro7/phone pr=mailcli", collegamento_.CodDitta,
                                            collegamento_.UtenteVetrina, {{"clie", vetrina_.Customer.Code()}});
    programma_.CloseConnection();
}

void OrdersMenu::Riapri_Ordine(const ArchivedOrder& ordine)
{
    switch (ordini_.Reopen(ordine)) {
    case ReopenOutcome::NotInArchive:
        pannelli_.MostraMessaggio(QStringLiteral("Ordine non piu' presente nell'archivio: nulla da riaprire"));
        return;
    case ReopenOutcome::WriteError:
        pannelli_.MostraMessaggio(QStringLiteral("Errore inatteso ricreando file carrello (1)"));
        return;
    case ReopenOutcome::Reopened:
        break;
    }
    // The showcase is refreshed only when the order is really back in the cart.
    vista_.AggiornaStatoVetrina();
    pannelli_.MostraMessaggio(QStringLiteral("Ordine riaperto come richiesto: gestire gli articoli nel carrello"));
}
