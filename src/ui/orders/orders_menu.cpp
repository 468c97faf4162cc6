#include "ui/orders/orders_menu.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableWidget>
#include <ctime>

#include "catalogue/prices.h"
#include "catalogue/session.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "orders/cart_files.h"
#include "orders/orders.h"
#include "screen/interpreter.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/widgets.h"
#include "ui/catalogue/customer_choice.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/screen/answers.h"
#include "ui/screen/host_list_view.h"
#include "ui/screen/host_program.h"
#include "ui/screen/host_screen.h"
#include "ui/screen/host_tables.h"
#include "ui/screen/screen_widgets.h"

namespace {

const char* const kArchivio = "vetrina/ordini.txt";
const char* const kCopiaArchivio = "vetrina/ordbak.txt";
const char* const kCarrello = "vetrina/carrello.txt";
const char* const kConferma = "vetrina/conferma.txt";
const char* const kOrdineCorrente = "vetrina/ordine-corrente.txt";

}  // namespace

std::string MenuOrdini::percorso(const char* relativo) const
{
    return vista_.PercorsoLocale(relativo);
}

std::string MenuOrdini::utenteHost() const
{
    return MinuscoloAscii(TogliSpazi(collegamento_.UtenteVetrina));
}

bool MenuOrdini::multiOrdine() const
{
    return vetrina_.flag.Attivo(11);
}

void MenuOrdini::voceMenu(const std::string& riga, const std::string& voce)
{
    tabelle_.Aggiungi_Riga_Tabella(riga);
    if (!voce.empty())
        hostListModel(terminale_.ListView1)->append({DaHost(voce), {}, {}});
}

bool MenuOrdini::OrdineDaRecuperare() const
{
    return !multiOrdine() && !FileEsiste(percorso(kCarrello)) && FileEsiste(percorso(kArchivio));
}

void MenuOrdini::RecuperaOrdineNonInviato()
{
    if (!OrdineDaRecuperare())
        return;
    try {
        const std::optional<std::string> cliente = RiportaOrdineNelCarrello(
            {percorso(kCarrello), percorso("vetrina/carrello2.txt"), percorso("vetrina/carrello3.txt")},
            percorso(kArchivio));
        if (!cliente)
            return;
        nuovoCliente(*cliente);
    } catch (const ErroreScrittura& e) {
        pannelli_.MostraMessaggio(QStringLiteral("Errore di scrittura ") + QString::fromStdString(e.Nome()));
        return;
    }
    pannelli_.MostraMessaggio(QStringLiteral(
        "L'invio dell'ultimo ordine non si e' concluso: l'ordine e' tornato nel carrello. La sede potrebbe averlo "
        "gia' ricevuto: prima di confermarlo di nuovo verificare con la sede."));
}

void MenuOrdini::Menu_Ordini()
{
    RecuperaOrdineNonInviato();
    TerminalWidgets& t = terminale_;
    vetrina_.ModoElenco = 0;
    vetrina_.LivelloNavigazione = 0;  // a choice here is no step of the showcase's browsing
    frame_.PanelVetrina->hide();
    video_.MostraVideoHost();
    video_.PulisciVideo();
    video_.ImpostaTitolo(QStringLiteral("Ordini"));
    t.BtnConferma->hide();
    host_.ModalitaSessione = ModoSessione::Host;
    tabelle_.Apri_Tabella("12345|123456789012345678901234567890|");
    for (QWidget* x : {static_cast<QWidget*>(t.EditCerca), static_cast<QWidget*>(t.ButtonAvantiGrid),
                       static_cast<QWidget*>(t.ButtonIndietro), static_cast<QWidget*>(t.ButtonSeguenti)})
        x->hide();
    t.LabelCerca->setText(QStringLiteral("Scelta procedura"));
    const int cella = QFontMetrics(t.StringGrid1->font()).horizontalAdvance(QLatin1Char('X'));
    t.StringGrid1->setColumnWidth(0, 5 * cella);
    t.StringGrid1->setColumnWidth(1, 35 * cella);
    tabelle_.InizializzaListView1(false, false, false);

    ordiniInMenu_.clear();
    if (FileEsiste(percorso(kCarrello)))
        voceMenu("01    |Conferma ordine articoli carrello", "Conferma ordine articoli carrello (01)");
    if (multiOrdine()) {
        const std::string n = std::to_string(Conta_Righe_Ordini(percorso(kArchivio)));
        if (n != "0")
            voceMenu("02    |Trasmissione ordini a sede (" + n + " items)", "Trasmissione ordini a sede," + n + " items (02)");
        voceMenu("      |", "");
        pannelli_.MostraAttesa(QStringLiteral("Elaborazione in corso..."));
        const std::string clienti = percorso("vetrina/clienti.txt");
        for (const OrdineInArchivio& o : ElencaOrdini(percorso(kArchivio))) {
            const std::string testo =
                "Ordine " + RiempiSpazi(o.data, 6) + " " + RiempiSpazi(o.ora, 4) + " " + Nome_Cliente(clienti, o.cliente);
            voceMenu("      |" + testo, "      " + testo);
            ordiniInMenu_.emplace_back("      " + testo, o);
        }
        pannelli_.NascondiAttesa();
        voceMenu("      |", "");
    }
    voceMenu("98    |Svuotamento carrello", "Svuotamento carrello (98)");
    if (multiOrdine())
        voceMenu("99    |Annullamento ordini non trasmessi", "Annullamento ordini non trasmessi (99)");

    t.StringGrid1->hide();
    t.ListView1->show();
    t.ListView1->raise();
    host_.CodiceScelto.clear();
    host_.TestoScelto.clear();
    const bool scelta = risposte_.AttendiSceltaVetrina();
    t.LabelCerca->clear();
    const std::string codice = TogliSpazi(host_.CodiceScelto);
    if (scelta) {
        for (QWidget* x : {static_cast<QWidget*>(t.StringGrid1), static_cast<QWidget*>(t.ListView1),
                           t.PanelCercaCliente})
            x->hide();
        pannelli_.NascondiAttesa();
        const QString nomeCliente = DaHost(vetrina_.NomeCliente);
        if (codice == "01") {
            if (TestoVuoto(vetrina_.CodCliente)) {
                pannelli_.MostraMessaggio(QStringLiteral("SELEZIONARE PRIMA UN CLIENTE"));
            } else if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma ordine per articoli nel carrello,  per cliente ") +
                                                   nomeCliente) == 'S') {
                pannelli_.NascondiAttesa();
                const FileCarrello carrello{percorso(kCarrello), percorso("vetrina/carrello2.txt"),
                                            percorso("vetrina/carrello3.txt")};
                const std::string cliente = vetrina_.CodCliente;
                try {
                    Salva_Copia_Carrello(carrello);
                } catch (const ErroreScrittura& e) {
                    pannelli_.MostraMessaggio(QStringLiteral("Errore di scrittura ") + QString::fromStdString(e.Nome()));
                }
                if (Conferma_Ordine() && !multiOrdine() && !Trasmetti_Ordini()) {
                    // Not sent: the cart comes back as it was, with its customer.
                    try {
                        Ripristina_Copia_Carrello(carrello);
                    } catch (const ErroreScrittura& e) {
                        pannelli_.MostraMessaggio(QStringLiteral("Errore di scrittura ") +
                                                  QString::fromStdString(e.Nome()));
                    }
                    nuovoCliente(cliente);
                }
            }
        } else if (codice == "02") {
            if (FileEsiste(percorso(kCarrello)))
                pannelli_.MostraMessaggio(QStringLiteral(
                    "Attenzione: il carrello non e' vuoto; confermare ordine per il contenuto oppure svuotarlo."));
            else if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma invio ordini confermati")) == 'S')
                Trasmetti_Ordini();
        } else if (codice == "98") {
            if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma svuotamento carrello")) == 'S') {
                Svuota_Carrello({percorso(kCarrello), percorso("vetrina/carrello2.txt"), percorso("vetrina/carrello3.txt")});
                pannelli_.MostraMessaggio(QStringLiteral("Carrello svuotato come richiesto"));
            }
        } else if (codice == "99") {
            if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma annullamento ordini non trasmessi")) == 'S') {
                CancellaFileSeEsiste(percorso(kArchivio));
                pannelli_.MostraMessaggio(QStringLiteral("Ordini non trasmessi annullati come richiesto"));
            }
        } else if (codice.empty() && !TestoVuoto(host_.TestoScelto)) {
            const std::string voce = host_.TestoScelto;
            const auto ordine = std::find_if(ordiniInMenu_.begin(), ordiniInMenu_.end(),
                                             [&](const auto& o) { return o.first == voce; });
            if (ordine == ordiniInMenu_.end()) {
                pannelli_.MostraMessaggio(QStringLiteral("Errore inatteso in riapertura ordine"));
            } else if (FileEsiste(percorso(kCarrello))) {
                pannelli_.MostraMessaggio(QStringLiteral("Per riaprire un ordine occorre che il carrello sia vuoto"));
            } else if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma riaprire ") + DaHost(voce)) == 'S') {
                Riapri_Ordine(ordine->second);
            }
        }
    }
    chiudiMenu();
}

void MenuOrdini::chiudiMenu()
{
    TerminalWidgets& t = terminale_;
    tabelle_.Chiudi_Tabella();
    for (QWidget* x : {static_cast<QWidget*>(t.ListView1), t.PanelCercaCliente, static_cast<QWidget*>(t.Label6),
                       static_cast<QWidget*>(t.Label4)})
        x->hide();
    host_.ModalitaSessione = ModoSessione::Host;
    video_.MostraLogin();
    frame_.PanelVetrina->show();
    pannelli_.NascondiAttesa();
    t.LabelCerca->setText(QStringLiteral("Cerca:"));
    t.ImageZudezeHost->resize(t.ImageZudezeHost->width(), frame_.PanelVetrina->height());
}

std::optional<std::string> MenuOrdini::sceltaPagamento()
{
    const std::string pagamenti = percorso("vetrina/pagamenti.txt");
    const PagamentoCliente predefinito =
        Pagamento_Cliente(percorso("vetrina/clienti.txt"), pagamenti, vetrina_.CodCliente);
    QTableWidget* tabella = terminale_.StringGrid1;
    if (!TestoVuoto(predefinito.codice)) {
        tabelle_.Aggiungi_Riga_Tabella("|PREDEFINITO:");
        tabelle_.Aggiungi_Riga_Tabella(predefinito.codice + "|" + predefinito.descrizione);
        tabella->selectRow(1);
        tabella->scrollToItem(tabella->item(1, 0));
        tabelle_.Aggiungi_Riga_Tabella("|ALTERNATIVI:");
    }
    for (const PagamentoCliente& p : Pagamenti(pagamenti))
        tabelle_.Aggiungi_Riga_Tabella(p.codice + "|" + p.descrizione);
    tabelle_.Aggiungi_Riga_Tabella(" | ");
    tabelle_.Aggiungi_Riga_Tabella(" | ");
    // The heading is longer than the search line's label: it takes the line
    // while the list is up.
    QLabel* intestazione = terminale_.LabelCerca;
    const int larghezza = intestazione->width();
    intestazione->resize(frame_.PanelVetrina->width(), intestazione->height());
    intestazione->setText(QStringLiteral("Modalita'/scadenza pagamento"));
    std::optional<std::string> codice;
    for (;;) {
        host_.CodiceScelto.clear();
        host_.TestoScelto.clear();
        if (!risposte_.AttendiSceltaVetrina())
            break;
        if (TestoVuoto(host_.CodiceScelto)) {
            pannelli_.MostraMessaggio(QStringLiteral("Selezionare un codice pagamento"));
            continue;
        }
        if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma ordine con pagamento ") + DaHost(host_.TestoScelto)) ==
            'S')
            codice = TogliSpazi(host_.CodiceScelto);
        break;
    }
    intestazione->clear();
    intestazione->resize(larghezza, intestazione->height());
    return codice;
}

bool MenuOrdini::Conferma_Ordine()
{
    ShellWidgets& f = frame_;
    QTableWidget* tabella = terminale_.StringGrid1;
    tabella->setRowCount(0);
    tabella->resize(tabella->width(), f.PanelVetrina->height() - f.InsegnaVetrina->height() -
                                          w_.LabelRicercheVetrina->height() - w_.RectangleStatusVetrina->height() -
                                          w_.AzioniVetrina->height());
    tabella->show();
    tabella->raise();
    // Without the payment choice the order carries the customer's own term.
    const std::optional<std::string> pagamento =
        vetrina_.flag.Attivo(9) ? sceltaPagamento()
                                : std::optional<std::string>(Pagamento_Cliente(percorso("vetrina/clienti.txt"),
                                                                               percorso("vetrina/pagamenti.txt"),
                                                                               vetrina_.CodCliente)
                                                                 .codice);
    tabella->hide();
    if (!pagamento) {
        pannelli_.MostraMessaggio(QStringLiteral("Ordine non confermato"));
        return false;
    }
    const std::string archivio = percorso(kArchivio);
    std::optional<OrdineInArchivio> riaperto = OrdineCorrente(percorso(kOrdineCorrente));
    if (riaperto)
        riaperto->cliente = vetrina_.CodCliente;
    const std::time_t adesso = std::time(nullptr);
    TestataOrdine testata{vetrina_.CodCliente, vetrina_.CodAgente == "*" ? std::string() : vetrina_.CodAgente,
                          *pagamento, DataSistema_GGMMAA(adesso), OraSistema_HHMM(adesso)};
    if (multiOrdine())
        testata.ora = OraLibera(archivio, testata.cliente, testata.data, testata.ora);
    const FileCarrello carrello{percorso(kCarrello), percorso("vetrina/carrello2.txt"),
                                percorso("vetrina/carrello3.txt")};
    const std::optional<OrdineComposto> ordine = ComponiOrdine(carrello, testata, percorso("vetrina/pagamenti.txt"));
    if (!ordine) {
        pannelli_.MostraMessaggio(QStringLiteral("Il Carrello e' vuoto"));
        return false;
    }
    try {
        ScriviRighe(percorso(kConferma), ordine->righeConferma);
    } catch (const ErroreScrittura&) {
        pannelli_.MostraMessaggio(QStringLiteral("Errore imprevisto scrivendo \"conferma.txt\""));
        return false;
    }
    try {
        ScriviOrdineInArchivio(archivio, percorso(kCopiaArchivio), ordine->righeArchivio, !multiOrdine(),
                               multiOrdine() ? riaperto : std::nullopt);
    } catch (const ErroreScrittura&) {
        pannelli_.MostraMessaggio(QStringLiteral("Errore inatteso in file ordini.txt"));
        return false;
    }
    Svuota_Carrello(carrello);
    CancellaFileSeEsiste(percorso(kOrdineCorrente));
    if (vetrina_.flag.Attivo(10) &&
        pannelli_.ChiediSiNoAnnulla(QStringLiteral("Ordine confermato. Inviare EMail di promemoria ?")) == 'S')
        Invia_Promemoria_Email();
    CancellaFileSeEsiste(percorso(kConferma));
    CancellaFileSeEsiste(percorso("vetrina/cliente.txt"));
    nuovoCliente(std::string());
    return true;
}

// The current customer becomes `codice` (none when empty), with his name,
// price list and discounts, on the status line and in "cliente.txt".
void MenuOrdini::nuovoCliente(const std::string& codice)
{
    vetrina_.CodCliente = codice;
    vetrina_.NomeCliente = codice.empty() ? std::string() : Nome_Cliente(percorso("vetrina/clienti.txt"), codice);
    vetrina_.Listino = codice.empty() ? 1 : ListinoCliente(percorso("vetrina/clienti.txt"), codice);
    vista_.CaricaScontiCliente();
    vista_.AggiornaStatoVetrina();
    if (!codice.empty())
        sceltaCliente_.SalvaClienteCorrente();
}

bool MenuOrdini::Trasmetti_Ordini()
{
    if (!programma_.Esegui_Connessione_Vetrina(true)) {
        pannelli_.MostraMessaggio(QStringLiteral("Invio ordini non riuscito: gli ordini restano sul dispositivo"));
        return false;
    }
    bool caricato = false;
    try {
        sftp_.CaricaFile(percorso(kArchivio), "./web/ordini/app/utente-" + utenteHost() + ".txt");
        caricato = true;
    } catch (const ErroreSsh& e) {
        pannelli_.ScriviLog(QStringLiteral("Orders not uploaded: ") + QString::fromStdString(e.what()));
    }
    bool riuscito = false;
    if (caricato) {
        interprete_.RispostaHost = ' ';
        const std::string agente = TogliSpazi(vetrina_.CodAgente).empty() ? "*" : TogliSpazi(vetrina_.CodAgente);
        programma_.Esegui_Programma_Vetrina("pro7/phone pr=ord2 age=" + agente, collegamento_.CodDitta,
                                            collegamento_.UtenteVetrina);
        riuscito = interprete_.RispostaHost == 'S';
    }
    programma_.ChiudiConnessione();
    if (riuscito) {
        CancellaFileSeEsiste(percorso(kArchivio));
        pannelli_.MostraMessaggio(QStringLiteral("Invio dati a host eseguito regolarmente"));
        return true;
    }
    if (!caricato)
        pannelli_.MostraMessaggio(QStringLiteral("Invio ordini non riuscito: gli ordini restano sul dispositivo"));
    else
        pannelli_.MostraMessaggio(QStringLiteral(
            "Invio ordini senza conferma dalla sede: la sede potrebbe averli gia' ricevuti. Gli ordini restano sul "
            "dispositivo: prima di inviarli di nuovo verificare con la sede."));
    return false;
}

void MenuOrdini::Invia_Promemoria_Email()
{
    if (!programma_.Esegui_Connessione_Vetrina(false))
        return;
    try {
        sftp_.CaricaFile(percorso(kConferma), "./web/ordini/app/utente-" + utenteHost() + "-conford.txt");
    } catch (const ErroreSsh& e) {
        pannelli_.ScriviLog(QStringLiteral("Summary not uploaded: ") + QString::fromStdString(e.what()));
    }
    programma_.ChiudiConnessione();
    if (programma_.Esegui_Connessione_Vetrina(true))
        programma_.Esegui_Programma_Vetrina("pro7/phone pr=mailcli clie=" + vetrina_.CodCliente, collegamento_.CodDitta,
                                            collegamento_.UtenteVetrina);
    programma_.ChiudiConnessione();
}

void MenuOrdini::Riapri_Ordine(const OrdineInArchivio& ordine)
{
    const std::optional<CarrelloRiaperto> r = RiapriOrdine(percorso(kArchivio), ordine);
    if (!r) {
        pannelli_.MostraMessaggio(QStringLiteral("Ordine non piu' presente nell'archivio: nulla da riaprire"));
        return;
    }
    const std::pair<const char*, const std::vector<std::string>*> file[] = {
        {kCarrello, &r->articoli}, {"vetrina/carrello2.txt", &r->colori}, {"vetrina/carrello3.txt", &r->note}};
    const auto togliCarrello = [&] {
        for (const auto& [nome, contenuto] : file)
            CancellaFileSeEsiste(percorso(nome));
    };
    for (std::size_t i = 0; i < std::size(file); ++i) {
        try {
            ScriviRighe(percorso(file[i].first), *file[i].second);
        } catch (const ErroreScrittura&) {
            togliCarrello();
            pannelli_.MostraMessaggio(
                QStringLiteral("Errore inatteso ricreando file carrello (%1)").arg(static_cast<int>(i) + 1));
            return;
        }
    }
    nuovoCliente(ordine.cliente);
    try {
        ScriviRighe(percorso(kOrdineCorrente), {ordine.data + " " + ordine.ora});
    } catch (const ErroreScrittura&) {
        togliCarrello();
        CancellaFileSeEsiste(percorso(kOrdineCorrente));
        pannelli_.MostraMessaggio(QStringLiteral("Errore inatteso ricreando file carrello (4)"));
        return;
    }
    pannelli_.MostraMessaggio(QStringLiteral("Ordine riaperto come richiesto: gestire gli articoli nel carrello"));
}
