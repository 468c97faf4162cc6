/*
 * Lets the agent pick the current customer for the showcase. SceltaCliente first asks
 * cartAllowsChange whether the cart may be left behind. roundChoice then either offers the route
 * menu or, when flag 3 is off, sets the code to "TOT". A route code lists that route's customers
 * through listRound, while "TOT" opens the name search, where each edit of the search field runs
 * CercaClientiPerNome over "vetrina/clienti.txt". The pick arrives in host_.CodiceScelto and
 * host_.TestoScelto after WaitForShowcaseChoice, and chosenCustomer stores it.
 */
#include "ui/catalogue/customer_choice.h"
#include "ui/app/screen_layers.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <stdexcept>

#include "catalogue/catalogue_files.h"
#include "catalogue/customer_choice.h"
#include "catalogue/prices.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "orders/cart.h"
#include "orders/order_book.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/discard_cart.h"
#include "ui/screen/host_answers.h"
#include "ui/screen/host_list_view.h"
#include "ui/screen/host_screen.h"
#include "ui/screen/host_tables.h"
#include "ui/screen/terminal_room.h"

namespace {

const char* const kTracciatoClienti = "1234567|123456789012345678901234567890|1234567|123456789012345678901234567890|";

}  // namespace

std::string CustomerChoice::dataPath(const std::string& relativo) const
{
    // Every customer file named here is resolved through the showcase's LocalPath, so all of them
    // are relative to the same place.
    return vista_.LocalPath(relativo);
}

void CustomerChoice::ImageCercaVetrinaClick()
{
    // Outside agent mode the && stops before Verifica_Sessione, so the session is checked only
    // when the choice could actually open.
    if (vista_.AgentMode() && vista_.Verifica_Sessione(true))
        SceltaCliente();
}

void CustomerChoice::SceltaCliente()
{
    TerminalRoom& t = terminal_;
    // While the lists are up, the host image shrinks to a 34-pixel strip. The last line of this
    // method gives it back the showcase panel's height.
    t.ImageZudezeHost()->resize(t.ImageZudezeHost()->width(), 34);
    vetrina_.ModoElenco = 0;
    layers_.Close(ScreenLayer::List);
    // The showcase panel and the terminal widgets are hidden so that the choice lists have the
    // screen to themselves.
    for (QWidget* x : {static_cast<QWidget*>(shellRoom_.PanelVetrina()), static_cast<QWidget*>(t.GroupBox1()),
                       static_cast<QWidget*>(t.ImageControl1()), t.ImageZudezeHost(), static_cast<QWidget*>(t.Memo1())})
        x->hide();
    // When the cart should not be left, the whole choice is skipped. The restoring steps after
    // this block still run.
    if (cartAllowsChange()) {
        video_.MostraVideoHost();
        video_.ImpostaTitolo(QStringLiteral("Scelta cliente"));
        t.BtnConferma()->hide();
        // roundChoice is false when the route menu is cancelled. In that case nothing is listed,
        // and the table is closed just below.
        if (roundChoice()) {
            tabelle_.Chiudi_Tabella();
            host_.ModalitaSessione = SessionMode::Host;
            tabelle_.Apri_Tabella(kTracciatoClienti);
            t.LabelCerca()->show();
            t.EditCerca()->show();
            t.Label4()->hide();
            t.Label6()->hide();
            t.ButtonAvantiGrid()->hide();  // nothing here is asked of the host
            // The code "TOT" opens the name search. Any other code is a route whose customers are
            // listed.
            if (StripSpaces(host_.CodiceScelto) != "TOT")
                listRound();
            else
                searchByName();
            QListView* listing = t.ListView1();
            listing->show();
            listing->raise();
            // The first entry is selected so the list has a current item. An empty list keeps
            // none.
            if (hostListModel(listing)->size() > 0)
                listing->setCurrentIndex(hostListModel(listing)->index(0));
            // The route menu's answer is cleared so that only a customer picked now can reach
            // chosenCustomer.
            host_.CodiceScelto.clear();
            host_.TestoScelto.clear();
            const bool scelto = risposte_.WaitForShowcaseChoice();
            // After the wait the name search is switched off, so later edits of the field no
            // longer search. A pick with an empty code counts as a cancel.
            vetrina_.RicercaClientiAttiva = false;
            if (scelto && !TestoVuoto(host_.CodiceScelto))
                chosenCustomer();
        }
        tabelle_.Chiudi_Tabella();
        for (QWidget* x : {static_cast<QWidget*>(t.Label6()), static_cast<QWidget*>(t.Label4()),
                           static_cast<QWidget*>(t.ListView1()), t.PanelCercaCliente()})
            x->hide();
    }
    // Whatever happened above, the session mode, the login view and the showcase panel are put
    // back the same way.
    host_.ModalitaSessione = SessionMode::Host;
    video_.MostraLogin();
    shellRoom_.PanelVetrina()->show();
    pannelli_.NascondiAttesa();
    t.Memo1()->hide();  // the log is never shown
    t.ImageZudezeHost()->resize(t.ImageZudezeHost()->width(), shellRoom_.PanelVetrina()->height());
}

bool CustomerChoice::cartAllowsChange()
{
    // DiscardCart gets flag 11 as its multi-order switch. "Carrello svuotato" shows only when the
    // cart was really discarded.
    const auto svuota = [&] {
        if (DiscardCart(ordini_, vetrina_.flag.Active(11), pannelli_))
            pannelli_.MostraMessaggio(QStringLiteral("Carrello svuotato"));
    };
    // A reopened order has its own questions, and for it the ordinary cart check below is never
    // reached.
    if (cart_.ReopenedOrder()) {
        if (pannelli_.ChiediSiNoAnnulla(QStringLiteral(
                "Le modifiche all'ordine riaperto non sono state salvate: conferma cambio cliente ?")) != 'S')
            return false;
        // 'A' gives up the change, and 'N' keeps the cart and goes on. Any other answer, 'S'
        // included, empties the cart.
        switch (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Svuotare l'eventuale contenuto del carrello ?"))) {
        case 'A':
            return false;
        case 'N':
            pannelli_.MostraMessaggio(QStringLiteral("Carrello NON svuotato, procedere al cambio cliente"));
            return true;
        default:
            svuota();
            return true;
        }
    }
    // For an ordinary cart, refusing the first question gives up the change. Refusing the second
    // only keeps the cart.
    if (cart_.Exists()) {
        if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Vi sono articoli nel carrello: conferma cambio cliente ?")) !=
            'S')
            return false;
        if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Svuotare carrello ?")) == 'S')
            svuota();
    }
    return true;
}

bool CustomerChoice::roundChoice()
{
    // With flag 3 off there is no route menu: "TOT" is set and the name search follows.
    if (!vetrina_.flag.Active(3)) {
        host_.CodiceScelto = "TOT";
        return true;
    }
    TerminalRoom& t = terminal_;
    host_.ModalitaSessione = SessionMode::Host;
    tabelle_.Apri_Tabella(kTracciatoGiri);
    for (QWidget* x : {static_cast<QWidget*>(t.EditCerca()), static_cast<QWidget*>(t.LabelCerca()),
                       static_cast<QWidget*>(t.ButtonAvantiGrid()), static_cast<QWidget*>(t.ButtonIndietro()),
                       static_cast<QWidget*>(t.ButtonSeguenti()), static_cast<QWidget*>(t.Label4()),
                       static_cast<QWidget*>(t.Label6())})
        x->hide();
    // One table row is added for each line built from the agent code and NMI1.
    for (const std::string& riga : RoundMenuLines(vetrina_.CodAgente, vetrina_.flag.NMI1))
        tabelle_.Aggiungi_Riga_Tabella(riga);
    QTableWidget* tabella = t.StringGrid1();
    // Column widths are counted in widths of 'X' in the grid's font: 5 for the code and 35 for the
    // text. For example, an 8-pixel 'X' gives columns of 40 and 280 pixels.
    const int cell = QFontMetrics(tabella->font()).horizontalAdvance(QLatin1Char('X'));
    tabella->setGeometry(0, t.LabelTitolo()->height(), shellRoom_.PanelVetrina()->width(),
                         shellRoom_.PanelVetrina()->height());
    tabella->setColumnWidth(0, 5 * cell);
    tabella->setColumnWidth(1, 35 * cell);
    // Both fields are cleared before waiting, so whatever is read afterwards was picked in this
    // menu.
    host_.CodiceScelto.clear();
    host_.TestoScelto.clear();
    return risposte_.WaitForShowcaseChoice();
}

void CustomerChoice::listRound()
{
    TerminalRoom& t = terminal_;
    const std::string codice = StripSpaces(host_.CodiceScelto);
    // When the agent code is not "*", that agent is paired with the chosen code as the day. With
    // "*", RoundFromCode takes both the agent and the day from the code itself.
    const ChosenRound giro =
            vetrina_.CodAgente != "*" ? ChosenRound{vetrina_.CodAgente, codice} : RoundFromCode(codice);
    const std::vector<std::string> righe =
        CustomersOfTheRound(dataPath("vetrina/" + AgentRoundsFile(giro.agente)), giro.giorno);
    // The list is built from the route's lines themselves: a file that
    // cannot be written only goes to the log.
    if (!vetrina_.LastList.Replace(dataPath("vetrina/tmpgrid.txt"), righe))
        pannelli_.ScriviLog(QStringLiteral("tmpgrid.txt not written"));
    t.LabelCerca()->setText(QStringLiteral("Cerca:"));
    tabelle_.Adatta_Cerca();
    t.EditCerca()->setText(DaHost(RoundHeader(codice)));  // none for the per-agent codes
    tabelle_.InizializzaListView1(false, true, false);
    // The route's heading stays in sight above its customers.
    QListView* listing = t.ListView1();
    const int sotto = t.EditCerca()->geometry().bottom() + 1;
    // The list starts just below the search field and shrinks by the same amount, so its bottom
    // edge stays put. For example, with the list at y 40 and the field ending at 60, the list
    // moves to 61 and loses 21 pixels.
    listing->setGeometry(0, sotto, listing->width(), listing->height() - (sotto - listing->y()));
    std::vector<HostListItem> voci;
    RecordFields campi;
    // One RecordFields is reused for every line. Each record becomes a customer entry, and its
    // text and detail pass through DaHost.
    for (const std::string& r : righe) {
        campi.Read(r);
        const CustomerItem v = CustomerEntry(CustomerFromRecord(campi));
        voci.push_back({DaHost(v.testo), DaHost(v.dettaglio), {}});
    }
    hostListModel(listing)->appendItems(std::move(voci));
}

void CustomerChoice::searchByName()
{
    TerminalRoom& t = terminal_;
    // The field becomes editable and empty. RicercaClientiAttiva then lets EditCercaModificato
    // search on each edit until the wait in SceltaCliente ends.
    t.EditCerca()->setReadOnly(false);
    t.EditCerca()->clear();
    t.LabelCerca()->setText(QStringLiteral("Cerca:"));
    vetrina_.RicercaClientiAttiva = true;
    tabelle_.Adatta_Cerca();
    tabelle_.InizializzaListView1(true, true, false);
    t.ListView1()->show();
    t.EditCerca()->setFocus();
}

void CustomerChoice::EditCercaModificato(const QString& testo)
{
    // Edits count only in Showcase session mode while the name search is on. Otherwise the field's
    // text is ignored.
    if (host_.ModalitaSessione != SessionMode::Showcase || !vetrina_.RicercaClientiAttiva)
        return;
    const std::string t = PerHost(testo);
    // The grid and the list are emptied on every edit, so an empty text leaves an empty list
    // rather than all customers.
    terminal_.StringGrid1()->setRowCount(0);
    hostListModel(terminal_.ListView1())->clear();
    if (!TestoVuoto(t))
        CercaClientiPerNome(t);
}

void CustomerChoice::CercaClientiPerNome(const std::string& testo)
{
    std::vector<HostListItem> voci;
    // The free function of the same name does the matching over clienti.txt. This member only
    // turns its results into list items.
    for (const Customer& c : ::CercaClientiPerNome(dataPath("vetrina/clienti.txt"), testo)) {
        const CustomerItem v = CustomerEntry(c);
        voci.push_back({DaHost(v.testo), DaHost(v.dettaglio), {}});
    }
    HostListModel* modello = hostListModel(terminal_.ListView1());
    // With no match the list shows "Nessun risultato" instead of staying blank.
    if (voci.empty())
        modello->setEmptyNotice(QStringLiteral("Nessun risultato"));
    modello->appendItems(std::move(voci));
}

void CustomerChoice::chosenCustomer()
{
    CurrentCustomer& cliente = vetrina_.Customer;
    // Another customer's cart is a new order: a reopened one stays in the
    // archive as it was.
    if (!SameCustomer(host_.CodiceScelto, cliente.Code())) {
        try {
            ordini_.CustomerChanging();
        } catch (const CartWriteError& e) {
            pannelli_.ScriviLog(QStringLiteral("Reopened order's mark not removed: ") +
                                QString::fromStdString(e.what()));
        }
    }
    try {
        // If saving the choice fails, that is only logged: the message and the showcase refresh
        // still run with whatever the customer object holds.
        cliente.Choose(host_.CodiceScelto, host_.TestoScelto);
    } catch (const std::exception& e) {
        pannelli_.ScriviLog(QStringLiteral("cliente.txt not written: ") + QString::fromStdString(e.what()));
    }
    pannelli_.MostraMessaggio(QStringLiteral("Selezionato cliente: ") + DaHost(cliente.Name()));
    vista_.AggiornaStatoVetrina();
    // Any price list other than 1 is pointed out, right-aligned in two characters, so list 3 shows
    // as " 3".
    if (cliente.PriceList() != 1)
        pannelli_.MostraMessaggio(QString::fromUtf8("Nota: al cliente è assegnato il listino nr.") +
                                  QStringLiteral("%1").arg(cliente.PriceList(), 2));
}
