/*
 * Runs the showcase's brand and category browsing on the host-screen list: a first-level list,
 * then a cross-table second level, then the articles of the chosen brand-category pair. An agent
 * sees those articles through ArticleList; a customer gets them from the host program. Each list
 * opens with openList, blocks in waitForChoice and ends with closeList, which restores the saved
 * heading. LivelloNavigazione holds the position shared with the click and back handlers: 2 and 3
 * by brand, 12 and 13 by category, 99 for the cart.
 */
#include "ui/catalogue/showcase_browse.h"
#include "ui/app/screen_layers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>

#include "catalogue/catalogue_files.h"
#include "core/text_helpers.h"
#include "screen/interpreter.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/catalogue/article_list.h"
#include "ui/catalogue/catalogue_refresh.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/showcase_login.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/screen/host_answers.h"
#include "ui/screen/host_list_view.h"
#include "ui/screen/host_program.h"
#include "ui/screen/host_screen.h"
#include "ui/screen/host_tables.h"
#include "ui/screen/terminal_room.h"

namespace {

const char* const kPerMarchio = "Ricerca per marchio";
const char* const kPerCategoria = "Ricerca per categoria";

// Brand lists and category lists: the file of the first level, the cross
// table of the second, and the heading of the second.
const char* secondLevelFile(int tipo)
{
    return tipo == 1 ? "vetrina/cat2-x-cat1.txt" : "vetrina/cat1-x-cat2.txt";
}

const char* secondLevelHeader(int tipo)
{
    return tipo == 1 ? kPerCategoria : kPerMarchio;
}

}  // namespace

std::string ShowcaseBrowse::dataPath(const char* nome) const
{
    return vista_.LocalPath(nome);
}

void ShowcaseBrowse::searchByCategory(int tipo)
{
    // Nothing happens until VerificaSincronizzazione passes. A customer's pair goes straight to
    // the host; an agent's pair needs today's session.
    if (!catalogo_.VerificaSincronizzazione())
        return;
    vetrina_.ModoElenco = 0;
    layers_.Close(ScreenLayer::List);
    if (const std::optional<BrandCategoryPair> coppia = SceltaMarchioCategoria(tipo)) {
        if (!vista_.AgentMode())
            ArticoliSuHost(coppia->marchio, coppia->categoria);
        else if (vista_.Verifica_Sessione(true))
            openPair(*coppia, tipo);
    }
}

void ShowcaseBrowse::openPair(const BrandCategoryPair& coppia, int tipo)
{
    // A failed list leaves the chosen code and the level as they were; from the cart (level 99)
    // the level stays 99.
    if (!elenchi_.ElencoArticoli(1, coppia.marchio, coppia.categoria))
        return;
    if (tipo == 1)
        vetrina_.MarchioScelto = coppia.marchio;
    else
        vetrina_.CategoriaScelta = coppia.categoria;
    if (vetrina_.LivelloNavigazione != 99)
        vetrina_.LivelloNavigazione = tipo == 1 ? 3 : 13;
}

// The host-screen frame titled "Ricerca", with the list under a heading line.
void ShowcaseBrowse::openList(const QString& intestazione)
{
    shellRoom_.PanelVetrina()->hide();
    video_.MostraVideoHost();
    video_.ImpostaTitolo(QStringLiteral("Ricerca"));
    terminal_.BtnConferma()->hide();
    tabelle_.InizializzaListView1(false, false, false);
    QListView* listing = terminal_.ListView1();
    QLabel* titolo = terminal_.LabelCerca();
    // The heading takes the list's top, with the sign text's height. The list moves down and
    // shrinks by the same height, so both fit in the old frame.
    titolo->setGeometry(0, listing->y(), listing->width(), shellRoom_.TestoInsegnaVetrina()->height());
    titolo->setText(intestazione);
    titolo->show();
    titolo->raise();
    listing->setGeometry(0, listing->y() + titolo->height(), listing->width(), listing->height() - titolo->height());
}

void ShowcaseBrowse::listArticles(const std::vector<CatalogueItem>& voci)
{
    std::vector<HostListItem> righe;
    righe.reserve(voci.size());
    for (const CatalogueItem& v : voci)
        righe.push_back({DaHost(ItemText(v)), QString(), QString()});
    QListView* listing = terminal_.ListView1();
    // Rows are appended to what the model already holds, so a caller replacing a list clears it
    // first; the first row is selected when there is any.
    hostListModel(listing)->appendItems(std::move(righe));
    listing->show();
    listing->raise();
    if (hostListModel(listing)->size() > 0)
        listing->setCurrentIndex(hostListModel(listing)->index(0));
}

std::optional<std::string> ShowcaseBrowse::waitForChoice()
{
    // Both are cleared before waiting, so a choice from an earlier list cannot count. False from
    // the wait, or an empty code, gives no choice.
    host_.CodiceScelto.clear();
    host_.TestoScelto.clear();
    if (!risposte_.WaitForShowcaseChoice() || TestoVuoto(host_.CodiceScelto))
        return std::nullopt;
    return host_.CodiceScelto;
}

void ShowcaseBrowse::closeList(const QString& intestazione)
{
    // The session mode goes back to Host and the list widgets hide. The showcase returns, with the
    // heading text saved before the list opened.
    host_.ModalitaSessione = SessionMode::Host;
    terminal_.ListView1()->hide();
    terminal_.PanelCercaCliente()->hide();
    terminal_.ListBoxCat1()->hide();
    video_.MostraLogin();
    shellRoom_.PanelVetrina()->show();
    terminal_.Label4()->hide();
    terminal_.LabelCerca()->setText(intestazione);
}

std::optional<BrandCategoryPair> ShowcaseBrowse::SceltaMarchioCategoria(int tipo)
{
    vetrina_.ModoElenco = 0;
    layers_.Close(ScreenLayer::List);
    const QString intestazione = terminal_.LabelCerca()->text();
    // Brands list vetrina/cat1.txt and categories vetrina/cat2.txt. An agent also gets a leading
    // "*" row for the article search by code or by description.
    const char* primoLivello = tipo == 1 ? "vetrina/cat1.txt" : "vetrina/cat2.txt";
    openList(QString::fromLatin1(tipo == 1 ? kPerMarchio : kPerCategoria));
    std::vector<CatalogueItem> voci;
    if (vista_.AgentMode())
        voci.push_back({"*", tipo == 1 ? " Cerca articolo per codice" : " Cerca articolo per descrizione"});
    const std::vector<CatalogueItem> categorie = ReadCategories(dataPath(primoLivello));
    voci.insert(voci.end(), categorie.begin(), categorie.end());
    listArticles(voci);
    terminal_.EditCerca()->setReadOnly(false);

    std::optional<BrandCategoryPair> coppia;
    const std::optional<std::string> primo = waitForChoice();
    if (primo == "*") {
        // The search entry: the search screen stays up for the article search.
        if (!vista_.Verifica_Sessione(true)) {
            closeList(intestazione);
            return std::nullopt;
        }
        // The search kind goes to TipoRicerca, the session turns to Showcase mode and ListView1 is
        // set up again. An empty pair comes back without closeList.
        vetrina_.TipoRicerca = tipo;
        vetrina_.RicercaArticoliAttiva = true;
        host_.ModalitaSessione = SessionMode::Showcase;
        tabelle_.InizializzaListView1(true, true, false);
        return BrandCategoryPair{};
    }
    if (primo) {
        // The chosen text is copied before the list clears; its PrimaParolaOZero form heads the
        // second list.
        const std::string testo = host_.TestoScelto;
        hostListModel(terminal_.ListView1())->clear();
        openList(DaHost(PrimaParolaOZero(testo) + ": " + secondLevelHeader(tipo)));
        listArticles(ReadCross(dataPath(secondLevelFile(tipo)), *primo));
        if (const std::optional<std::string> secondo = waitForChoice()) {
            // The pair is ordered by kind. With kind 2, a first choice of category 0012 and a
            // second of brand 0034 give marchio 0034 and categoria 0012.
            coppia = tipo == 1 ? BrandCategoryPair{*primo, *secondo} : BrandCategoryPair{*secondo, *primo};
        }
    }
    closeList(intestazione);
    return coppia;
}

void ShowcaseBrowse::ApriCellaVetrina(const std::string& cell)
{
    vetrina_.ModoElenco = 0;
    layers_.Close(ScreenLayer::List);
    if (!catalogo_.VerificaSincronizzazione())
        return;
    const std::optional<ShowcaseCell> riga = LastCell(ReadShowcaseCells(dataPath("vetrina/cat-x-img.txt")), cell);
    if (!riga || TestoVuoto(riga->codice)) {
        pannelli_.MostraMessaggio(
                QStringLiteral("Nessuna chiave di ricerca risulta associata a questa immagine"));
        return;
    }
    // Kinds other than '1' and '2' return without a message; '1' becomes kind 1 by subtracting
    // '0'.
    if (riga->tipo != '1' && riga->tipo != '2')
        return;
    const int tipo = riga->tipo - '0';
    const std::string& chiave = riga->codice;
    const std::optional<std::string> descrizione =
            CrossDescription(dataPath(tipo == 1 ? "vetrina/cat1-x-cat2.txt" : "vetrina/cat2-x-cat1.txt"), chiave);

    const QString intestazione = terminal_.LabelCerca()->text();
    openList(DaHost(PrimaParola(descrizione.value_or(std::string())) + ": " + secondLevelHeader(tipo)));
    for (QWidget* x :
         {static_cast<QWidget*>(terminal_.EditCerca()), static_cast<QWidget*>(terminal_.ButtonAvantiGrid()),
          static_cast<QWidget*>(terminal_.ButtonIndietro()), static_cast<QWidget*>(terminal_.ButtonSeguenti())})
        x->hide();
    const std::vector<CatalogueItem> voci = ReadCross(dataPath(secondLevelFile(tipo)), chiave);
    listArticles(voci);
    std::optional<std::string> scelto;
    // An empty list closes at once without waiting, and nothing opens.
    if (!voci.empty())
        scelto = waitForChoice();
    closeList(intestazione);
    if (!scelto)
        return;
    const BrandCategoryPair coppia =
        tipo == 1 ? BrandCategoryPair{chiave, *scelto} : BrandCategoryPair{*scelto, chiave};
    if (!vista_.AgentMode())
        ArticoliSuHost(coppia.marchio, coppia.categoria);
    else
        openPair(coppia, tipo);
}

void ShowcaseBrowse::ArticoliSuHost(const std::string& marchio, const std::string& categoria)
{
    // Without a connected program or customer, the pair waits in CoppiaInSospeso while the login
    // panel shows.
    if (!programma_.Connected() && !vetrina_.ClienteConnesso) {
        pannelli_.MostraMessaggio(QStringLiteral("Per vedere articoli e prezzi eseguire prima il login, grazie"));
        login_.MostraLoginVetrina();
        vetrina_.CoppiaInSospeso = BrandCategoryPair{marchio, categoria};
        return;
    }
    if (!runForCustomer("pro7/phone pr=art", {{"cat1", marchio}, {"cat2", categoria}}))
        programma_.TellShowcaseConnectFailure();
}

void ShowcaseBrowse::RichiestaHostCliente(const std::string& riga)
{
    if (!programma_.Connected() && !vetrina_.ClienteConnesso) {
        pannelli_.MostraMessaggio(QStringLiteral("Prego eseguire prima il login"));
        return;
    }
    runForCustomer(riga);
}

bool ShowcaseBrowse::runForCustomer(const std::string& riga, std::vector<LaunchArgument> valori)
{
    pannelli_.MostraAttesa(QStringLiteral("Prego attendere..."));
    // The customer's code and password go after the caller's arguments, and on failure only the
    // waiting panel hides. CloseConnection runs either way, so each request opens and closes its
    // own connection.
    const bool connesso = programma_.Esegui_Connessione_Vetrina(true);
    if (connesso) {
        valori.push_back({"cl", vetrina_.CodiceClienteConnesso});
        valori.push_back({"pw", vetrina_.PasswordClienteConnesso});
        programma_.Esegui_Programma_Vetrina(riga, collegamento_.CodDitta, collegamento_.UtenteVetrina, valori);
    } else {
        pannelli_.NascondiAttesa();
    }
    programma_.CloseConnection();
    return connesso;
}

void ShowcaseBrowse::ElencoSecondoLivello(int tipo)
{
    const std::string& codice = tipo == 1 ? vetrina_.MarchioScelto : vetrina_.CategoriaScelta;
    const std::optional<std::string> descrizione =
        CategoryDescription(dataPath(tipo == 1 ? "vetrina/cat1.txt" : "vetrina/cat2.txt"), RiempiSpazi(codice, 4));
    openList(DaHost(PrimaParola(descrizione.value_or(std::string())) + ": " + secondLevelHeader(tipo)));
    listArticles(ReadCross(dataPath(secondLevelFile(tipo)), codice));
    pannelli_.NascondiAttesa();
}

bool ShowcaseBrowse::ListView1ItemClick(int riga)
{
    const int livello = vetrina_.LivelloNavigazione;
    // In the articles of a brand or a category the first tap selects, the
    // second on the same item chooses it.
    if ((livello == 3 || livello == 13) && riga != vetrina_.UltimoIndiceToccato) {
        // A tap on row 4 after row 2 only records 4 and returns false; a second tap on row 4 goes
        // on. The index is not reset after a choice, so later taps on the same row choose again.
        vetrina_.UltimoIndiceToccato = riga;
        return false;
    }
    const bool articoli = livello == 3 || livello == 13 || livello == 99 || vetrina_.RicercaArticoliAttiva;
    const bool dettaglio = hostListModel(terminal_.ListView1())->isArticleList() && vetrina_.ModoElenco != 0;
    if (!tabelle_.ListView1ItemClick(riga, {articoli, dettaglio}))
        return false;
    return continueChoice() || vetrina_.RicercaArticoliAttiva;
}

bool ShowcaseBrowse::StringGrid1CellClick(int riga)
{
    tabelle_.StringGrid1CellClick(riga);
    return continueChoice();
}

bool ShowcaseBrowse::continueChoice()
{
    // Nothing goes on in mode 0 or below, or without a chosen code. At level 2 the code is the
    // category for MarchioScelto, at 12 it is the brand for CategoriaScelta; the result is true
    // only at article levels.
    if (vetrina_.ModoElenco <= 0 || TestoVuoto(host_.CodiceScelto))
        return false;
    const std::string codice = host_.CodiceScelto;
    const int livello = vetrina_.LivelloNavigazione;
    if (livello == 2)
        elenchi_.ElencoArticoli(1, vetrina_.MarchioScelto, codice);
    else if (livello == 12)
        elenchi_.ElencoArticoli(1, codice, vetrina_.CategoriaScelta);
    return livello == 3 || livello == 13 || livello == 99;
}

void ShowcaseBrowse::CartList()
{
    host_.CodiceScelto.clear();
    // The cart is list kind 2 with no pair; level 99 is set only when it opens.
    if (elenchi_.ElencoArticoli(2, "", ""))
        vetrina_.LivelloNavigazione = 99;
}

void ShowcaseBrowse::BackFromList()
{
    int& livello = vetrina_.LivelloNavigazione;
    // Levels 2, 12 and 99 go back to the showcase, while 3 and 13 go back to their second-level
    // list. Any other level is left as it is, and nothing closes unless it is already 0.
    if (livello == 2 || livello == 12 || livello == 99) {
        livello = 0;
    } else if (livello == 3) {
        livello = 2;
        ElencoSecondoLivello(1);
    } else if (livello == 13) {
        livello = 12;
        ElencoSecondoLivello(2);
    }
    if (livello == 0)
        CloseLists();
}

void ShowcaseBrowse::CloseLists()
{
    // The level is zeroed before TornaAllaVetrina runs, and the chosen brand and category are
    // cleared after.
    vetrina_.LivelloNavigazione = 0;
    elenchi_.TornaAllaVetrina();
    vetrina_.MarchioScelto.clear();
    vetrina_.CategoriaScelta.clear();
}
