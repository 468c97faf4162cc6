/*
 * Fills ListView1 with showcase article lists: a brand and category's articles, the cart with its
 * totals, or a search in the code or description file, each priced for the current customer. Every
 * list takes the same path: addRow appends the rows and queues the pictures they lack, keepRows
 * saves them as the last list, and downloadMissingPictures fetches the queued pictures.
 * ElencoArticoli opens the list screens, EditCercaModificato runs the search again as the user
 * types, and TornaAllaVetrina undoes that screen state and shows the showcase again.
 */
#include "ui/catalogue/article_list.h"
#include "ui/app/screen_layers.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableWidget>

#include "catalogue/article_lists.h"
#include "catalogue/prices.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "hostlink/ssh_session.h"
#include "orders/cart.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/catalogue/showcase.h"
#include "ui/screen/host_list_view.h"
#include "ui/screen/host_pictures.h"
#include "ui/screen/host_program.h"
#include "ui/screen/host_screen.h"
#include "ui/screen/host_tables.h"
#include "ui/screen/terminal_room.h"

namespace {

// Resolved under the data folder by dataPath, like every file read here.
const char* const kTmpgrid = "vetrina/tmpgrid.txt";

}  // namespace

std::string ArticleList::dataPath(const char* relativo) const
{
    return vista_.LocalPath(relativo);
}

CustomerPrices ArticleList::prices() const
{
    const CurrentCustomer& c = vetrina_.Customer;
    return {c.Code(), c.PriceList(), vetrina_.flag, &c.Discounts()};
}

std::string ArticleList::searchFile() const
{
    // TipoRicerca 2 searches the description file; any other value searches the code file.
    return dataPath(vetrina_.TipoRicerca == 2 ? "vetrina/art-x-des.txt" : "vetrina/art-x-cod.txt");
}

void ArticleList::keepRows(const std::vector<ArticleItem>& voci)
{
    std::vector<std::string> righe;
    righe.reserve(voci.size());
    for (const ArticleItem& v : voci)
        righe.push_back(v.riga);
    // Only the article rows are saved, not the heading or totals rows. A write that succeeds
    // clears the flag, so a later failure is told again.
    if (vetrina_.LastList.Replace(dataPath(kTmpgrid), std::move(righe))) {
        unwritableTold_ = false;
        return;
    }
    // The list is shown and its articles open all the same: the user hears
    // once why, not on every key of a search.
    pannelli_.ScriviLog(QStringLiteral("tmpgrid.txt not written whole"));
    if (!unwritableTold_)
        pannelli_.MostraMessaggio(QString::fromLatin1(kUnwritableDataFolder));
    unwritableTold_ = true;
}

void ArticleList::addRow(const std::vector<ArticleItem>& voci, bool hostPictures)
{
    HostListModel* modello = hostListModel(terminal_.ListView1());
    if (hostPictures) {
        // An article item's picture is its article's, named by the code that
        // begins its detail line; the rows around the articles have none.
        const int primo = modello->size();
        const int oltre = primo + static_cast<int>(voci.size());
        modello->setPictureResolver([this, primo, oltre](int riga, const HostListItem& voce) {
            if (riga < primo || riga >= oltre)
                return QString();
            const std::string dettaglio = PerHost(voce.detail);
            // The code runs up to the first space; a detail line with no space is taken whole.
            return immagini_.ImmagineArticoloElenco(dettaglio.substr(0, dettaglio.find(' ')));
        });
    }
    // Pictures are queued only while NrScaricoFotoGrid is above ImmaginiScaricate.
    const bool download = hostPictures && shell_.NrScaricoFotoGrid > host_.ImmaginiScaricate;
    std::vector<HostListItem> righe;
    righe.reserve(voci.size());
    for (const ArticleItem& v : voci) {
        if (download && !v.codice.empty()) {
            const QString immagine = immagini_.ImmagineArticoloElenco(v.codice);
            if (!immagine.isEmpty() && !QFileInfo::exists(immagine))
                tabelle_.PictureToDownload(modello->size() + static_cast<int>(righe.size()), v.codice);
        }
        righe.push_back({DaHost(v.testo), DaHost(v.dettaglio), {}});
    }
    modello->appendItems(std::move(righe));
}

void ArticleList::downloadMissingPictures()
{
    if (!tabelle_.PicturesToDownload())
        return;
    // A connection opened here only for the pictures is closed again, unless the host program is
    // connected.
    const bool aperta = sessione_.SftpAttivo == SftpState::Active;
    if (!aperta)
        programma_.RiattivaSftp();
    tabelle_.DownloadMissingPictures();
    if (!aperta && !programma_.Connected()) {
        sessione_.DisconnectAll();
    }
}

bool ArticleList::ElencoArticoli(int modo, const std::string& marchio, const std::string& categoria)
{
    TerminalRoom& t = terminal_;
    // Without a customer there are no prices: the search entry goes back to the showcase, and any
    // other entry hides the grid, the list and the customer search.
    if (!vetrina_.Customer.Chosen()) {
        pannelli_.MostraMessaggio(QStringLiteral("SELEZIONARE PRIMA UN CLIENTE"));
        if (host_.CodiceScelto == "*") {
            TornaAllaVetrina();
        } else {
            t.StringGrid1()->hide();
            t.ListView1()->hide();
            t.PanelCercaCliente()->hide();
        }
        return false;
    }
    vetrina_.ModoElenco = modo;
    layers_.Open(ScreenLayer::List);
    shellRoom_.PanelVetrina()->hide();
    video_.MostraVideoHost();
    video_.ImpostaTitolo(modo == 2 ? QStringLiteral("Carrello") : QStringLiteral("Cerca articolo"));
    // The search entry only sets up the screen: its list is built later, by EditCercaModificato,
    // so false is returned.
    if (host_.CodiceScelto == "*") {
        tabelle_.InizializzaListView1(true, true, true);
        t.StringGrid1()->hide();
        t.ImageZudezeHost()->resize(t.ImageZudezeHost()->width(), t.LabelTitolo()->height());
        t.Label6()->hide();
        t.EditCerca()->setReadOnly(false);
        t.EditCerca()->setFocus();
        unwritableTold_ = false;
        // Whether the file allows the binary search is found out now, while
        // the user types the first characters.
        ordine_.Sorted(searchFile(), vetrina_.TipoRicerca == 2 ? 2 : 1);
        return false;
    }
    tabelle_.InizializzaListView1(false, true, true);
    t.LabelCerca()->hide();
    t.EditCerca()->hide();
    vetrina_.UltimoIndiceToccato = -1;
    vetrina_.ElencoCarrelloAperto = false;
    unwritableTold_ = false;
    pannelli_.MostraAttesa(QStringLiteral("Ricerca in corso..."));
    std::vector<ArticleItem> voci;
    if (modo == 1) {
        voci = PairArticles({dataPath("vetrina/art-x-cat1.txt"), dataPath("vetrina/sconti.txt"),
                             dataPath("vetrina/netti.txt")},
                            prices(), StripSpaces(marchio), StripSpaces(categoria));
        addRow(voci, true);
    } else {
        CartList contenuto = CartArticles(cart_.Files().articoli, vetrina_.flag);
        // The heading of a reopened order comes before the articles; addRow counts it, because it
        // takes the first picture row from the model's size.
        if (const std::optional<ArchivedOrder> riaperto = cart_.ReopenedOrder())
            hostListModel(t.ListView1())
                    ->append({DaHost("Ordine " + vetrina_.Customer.Name() + " " + riaperto->data + " " +
                                     riaperto->ora),
                              {},
                              {}});
        voci = std::move(contenuto.articoli);
        addRow(voci, true);
        // Missing totals mean a malformed number; the articles stay listed all the same.
        if (const std::optional<CartTotals>& totali = contenuto.totali) {
            std::vector<HostListItem> righe{{DaHost(totali->imponibile), DaHost(totali->dettaglio), {}},
                                            {DaHost(totali->ivato), {}, {}}};
            if (totali->lordo)
                righe.push_back({DaHost(*totali->lordo), {}, {}});
            hostListModel(t.ListView1())->appendItems(std::move(righe));
        } else {
            pannelli_.MostraMessaggio(QStringLiteral("Attenzione: Errore nel formato di un campo numerico inserito"));
        }
        vetrina_.ElencoCarrelloAperto = true;
    }
    keepRows(voci);
    pannelli_.NascondiAttesa();
    // A brand and category list goes one level deeper; the cart sets level 99.
    vetrina_.LivelloNavigazione = modo == 1 ? vetrina_.LivelloNavigazione + 1 : 99;
    t.ImageZudezeHost()->resize(t.ImageZudezeHost()->width(), t.LabelTitolo()->height());
    t.Label6()->hide();
    t.ListView1()->show();
    t.ListView1()->raise();
    host_.ModalitaSessione = SessionMode::Showcase;
    downloadMissingPictures();
    return true;
}

void ArticleList::CercaArticoli(const std::string& testo)
{
    SearchRequest richiesta;
    richiesta.testo = testo;
    search(richiesta);
}

void ArticleList::search(const SearchRequest& r)
{
    const std::string file = searchFile();
    SearchRequest richiesta = r;
    // The type matches the file that searchFile chose: 2 for descriptions, 1 otherwise.
    richiesta.tipo = vetrina_.TipoRicerca == 2 ? 2 : 1;
    const std::vector<ArticleItem> voci =
        SearchedArticles(file, ordine_.Sorted(file, richiesta.tipo), richiesta, prices());
    // Pictures are shown in search lists only when flag 5 is active.
    addRow(voci, vetrina_.flag.Active(5));
    if (voci.empty())
        hostListModel(terminal_.ListView1())->setEmptyNotice(QStringLiteral("Nessun risultato"));
    keepRows(voci);
    downloadMissingPictures();
}

void ArticleList::ListForGrid(bool soloNetti)
{
    shellRoom_.PanelVetrina()->hide();
    video_.MostraVideoHost();
    video_.ImpostaTitolo(QStringLiteral("Cerca articolo"));
    tabelle_.InizializzaListView1(false, true, true);
    terminal_.LabelCerca()->hide();
    terminal_.EditCerca()->hide();
    unwritableTold_ = false;
    SearchRequest richiesta;
    // A limit of 0 with no text lists the whole search file.
    richiesta.massimo = 0;
    richiesta.soloNetti = soloNetti;
    search(richiesta);
    ShowGridList();
}

void ArticleList::ShowGridList()
{
    TerminalRoom& t = terminal_;
    shellRoom_.PanelVetrina()->hide();
    video_.MostraVideoHost();
    video_.ImpostaTitolo(QStringLiteral("Cerca articolo"));
    vetrina_.UltimoIndiceToccato = -1;
    t.ImageZudezeHost()->resize(t.ImageZudezeHost()->width(), t.LabelTitolo()->height());
    t.Label6()->hide();
    t.ListView1()->show();
    t.ListView1()->raise();
    host_.ModalitaSessione = SessionMode::Showcase;
}

std::optional<ListRow> ArticleList::ArticleOfCode(const std::string& codice)
{
    // A blank code returns nothing without reading the file.
    const std::string chiave = StripSpaces(codice);
    if (chiave.empty())
        return std::nullopt;
    const std::string file = dataPath("vetrina/art-x-cod.txt");
    SearchRequest richiesta;
    richiesta.testo = chiave;
    // In a sorted file the code itself comes first among the codes it
    // begins (a few more allow for blanks after it); otherwise every line
    // that begins with it is looked at.
    const bool ordinato = ordine_.Sorted(file, 1);
    richiesta.massimo = ordinato ? 8 : 0;
    for (const ArticleItem& v : SearchedArticles(file, ordinato, richiesta, prices())) {
        // The trimmed codes must be equal, so a longer code that begins with the key is passed
        // over: key "AB1" skips "AB12".
        if (StripSpaces(v.codice) == chiave)
            return ListRowFromRecord(RecordFields(v.riga));
    }
    return std::nullopt;
}

void ArticleList::EditCercaModificato(const QString& testo)
{
    // Changes to the field count only on an active search screen; TornaAllaVetrina turns
    // RicercaArticoliAttiva off.
    if (host_.ModalitaSessione != SessionMode::Showcase || !vetrina_.RicercaArticoliAttiva)
        return;
    const std::string t = PerHost(testo);
    // Both lists are cleared on every change, so results of two texts never mix, and text too
    // short to search leaves the list empty.
    terminal_.StringGrid1()->setRowCount(0);
    hostListModel(terminal_.ListView1())->clear();
    // Below three characters there is no search, and no list of a longer text.
    if (StripSpaces(t).size() > 2)
        CercaArticoli(t);
}

void ArticleList::TornaAllaVetrina()
{
    TerminalRoom& t = terminal_;
    tabelle_.Chiudi_Tabella();
    t.Label6()->hide();
    t.Label4()->hide();
    shellRoom_.PanelVetrina()->show();
    pannelli_.NascondiAttesa();
    vetrina_.ModoElenco = 0;
    // Closes the List layer that ElencoArticoli opened; ModoElenco and TipoRicerca go back to 0,
    // so the next search starts from the code file.
    layers_.Close(ScreenLayer::List);
    vetrina_.RicercaArticoliAttiva = false;
    vetrina_.TipoRicerca = 0;
    video_.MostraLogin();
    // The picture gets back the showcase panel's height; the list screens shrink it to the title's
    // height.
    t.ImageZudezeHost()->resize(t.ImageZudezeHost()->width(), shellRoom_.PanelVetrina()->height());
    t.ListView1()->hide();
    t.PanelCercaCliente()->hide();
}
