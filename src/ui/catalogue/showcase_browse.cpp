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
#include "ui/app/widgets.h"
#include "ui/catalogue/article_list.h"
#include "ui/catalogue/catalogue_refresh.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/showcase_login.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/screen/answers.h"
#include "ui/screen/host_list_view.h"
#include "ui/screen/host_program.h"
#include "ui/screen/host_screen.h"
#include "ui/screen/host_tables.h"
#include "ui/screen/screen_widgets.h"

namespace {

const char* const kPerMarchio = "Ricerca per marchio";
const char* const kPerCategoria = "Ricerca per categoria";

// Brand lists and category lists: the file of the first level, the cross
// table of the second, and the heading of the second.
const char* fileSecondoLivello(int tipo)
{
    return tipo == 1 ? "vetrina/cat2-x-cat1.txt" : "vetrina/cat1-x-cat2.txt";
}

const char* intestazioneSecondoLivello(int tipo)
{
    return tipo == 1 ? kPerCategoria : kPerMarchio;
}

}  // namespace

std::string NavigazioneVetrina::percorso(const char* nome) const
{
    return vista_.PercorsoLocale(nome);
}

void NavigazioneVetrina::cercaPerCategoria(int tipo)
{
    if (!catalogo_.VerificaSincronizzazione())
        return;
    vetrina_.ModoElenco = 0;
    layers_.Close(ScreenLayer::List);
    if (const std::optional<CoppiaMarchioCategoria> coppia = SceltaMarchioCategoria(tipo)) {
        if (!vista_.ModoAgente())
            ArticoliSuHost(coppia->marchio, coppia->categoria);
        else if (vista_.Verifica_Sessione(true))
            apriCoppia(*coppia, tipo);
    }
}

void NavigazioneVetrina::apriCoppia(const CoppiaMarchioCategoria& coppia, int tipo)
{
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
void NavigazioneVetrina::apriElenco(const QString& intestazione)
{
    frame_.PanelVetrina->hide();
    video_.MostraVideoHost();
    video_.ImpostaTitolo(QStringLiteral("Ricerca"));
    terminale_.BtnConferma->hide();
    tabelle_.InizializzaListView1(false, false, false);
    QListView* elenco = terminale_.ListView1;
    QLabel* titolo = terminale_.LabelCerca;
    titolo->setGeometry(0, elenco->y(), elenco->width(), frame_.TestoInsegnaVetrina->height());
    titolo->setText(intestazione);
    titolo->show();
    titolo->raise();
    elenco->setGeometry(0, elenco->y() + titolo->height(), elenco->width(), elenco->height() - titolo->height());
}

void NavigazioneVetrina::elenca(const std::vector<VoceCatalogo>& voci)
{
    std::vector<HostListItem> righe;
    righe.reserve(voci.size());
    for (const VoceCatalogo& v : voci)
        righe.push_back({DaHost(TestoVoce(v)), QString(), QString()});
    QListView* elenco = terminale_.ListView1;
    hostListModel(elenco)->appendItems(std::move(righe));
    elenco->show();
    elenco->raise();
    if (hostListModel(elenco)->size() > 0)
        elenco->setCurrentIndex(hostListModel(elenco)->index(0));
}

std::optional<std::string> NavigazioneVetrina::attendiScelta()
{
    host_.CodiceScelto.clear();
    host_.TestoScelto.clear();
    if (!risposte_.AttendiSceltaVetrina() || TestoVuoto(host_.CodiceScelto))
        return std::nullopt;
    return host_.CodiceScelto;
}

void NavigazioneVetrina::chiudiElenco(const QString& intestazione)
{
    host_.ModalitaSessione = ModoSessione::Host;
    terminale_.ListView1->hide();
    terminale_.PanelCercaCliente->hide();
    terminale_.ListBoxCat1->hide();
    video_.MostraLogin();
    frame_.PanelVetrina->show();
    terminale_.Label4->hide();
    terminale_.LabelCerca->setText(intestazione);
}

std::optional<CoppiaMarchioCategoria> NavigazioneVetrina::SceltaMarchioCategoria(int tipo)
{
    vetrina_.ModoElenco = 0;
    layers_.Close(ScreenLayer::List);
    const QString intestazione = terminale_.LabelCerca->text();
    const char* primoLivello = tipo == 1 ? "vetrina/cat1.txt" : "vetrina/cat2.txt";
    apriElenco(QString::fromLatin1(tipo == 1 ? kPerMarchio : kPerCategoria));
    std::vector<VoceCatalogo> voci;
    if (vista_.ModoAgente())
        voci.push_back({"*", tipo == 1 ? " Cerca articolo per codice" : " Cerca articolo per descrizione"});
    const std::vector<VoceCatalogo> categorie = LeggiCategorie(percorso(primoLivello));
    voci.insert(voci.end(), categorie.begin(), categorie.end());
    elenca(voci);
    terminale_.EditCerca->setReadOnly(false);

    std::optional<CoppiaMarchioCategoria> coppia;
    const std::optional<std::string> primo = attendiScelta();
    if (primo == "*") {
        // The search entry: the search screen stays up for the article search.
        if (!vista_.Verifica_Sessione(true)) {
            chiudiElenco(intestazione);
            return std::nullopt;
        }
        vetrina_.TipoRicerca = tipo;
        vetrina_.RicercaArticoliAttiva = true;
        host_.ModalitaSessione = ModoSessione::Vetrina;
        tabelle_.InizializzaListView1(true, true, false);
        return CoppiaMarchioCategoria{};
    }
    if (primo) {
        const std::string testo = host_.TestoScelto;
        hostListModel(terminale_.ListView1)->clear();
        apriElenco(DaHost(PrimaParolaOZero(testo) + ": " + intestazioneSecondoLivello(tipo)));
        elenca(LeggiIncrocio(percorso(fileSecondoLivello(tipo)), *primo));
        if (const std::optional<std::string> secondo = attendiScelta()) {
            coppia = tipo == 1 ? CoppiaMarchioCategoria{*primo, *secondo} : CoppiaMarchioCategoria{*secondo, *primo};
        }
    }
    chiudiElenco(intestazione);
    return coppia;
}

void NavigazioneVetrina::ApriCellaVetrina(const std::string& cella)
{
    vetrina_.ModoElenco = 0;
    layers_.Close(ScreenLayer::List);
    if (!catalogo_.VerificaSincronizzazione())
        return;
    const std::optional<CellaVetrina> riga = UltimaCella(LeggiCelleVetrina(percorso("vetrina/cat-x-img.txt")), cella);
    if (!riga || TestoVuoto(riga->codice)) {
        pannelli_.MostraMessaggio(
                QStringLiteral("Nessuna chiave di ricerca risulta associata a questa immagine"));
        return;
    }
    if (riga->tipo != '1' && riga->tipo != '2')
        return;
    const int tipo = riga->tipo - '0';
    const std::string& chiave = riga->codice;
    const std::optional<std::string> descrizione =
            DescrizioneDaIncrocio(percorso(tipo == 1 ? "vetrina/cat1-x-cat2.txt" : "vetrina/cat2-x-cat1.txt"), chiave);

    const QString intestazione = terminale_.LabelCerca->text();
    apriElenco(DaHost(PrimaParolaOZero(descrizione.value_or(std::string())) + ": " +
                      intestazioneSecondoLivello(tipo)));
    for (QWidget* x : {static_cast<QWidget*>(terminale_.EditCerca), static_cast<QWidget*>(terminale_.ButtonAvantiGrid),
                       static_cast<QWidget*>(terminale_.ButtonIndietro),
                       static_cast<QWidget*>(terminale_.ButtonSeguenti)})
        x->hide();
    const std::vector<VoceCatalogo> voci = LeggiIncrocio(percorso(fileSecondoLivello(tipo)), chiave);
    elenca(voci);
    std::optional<std::string> scelto;
    if (!voci.empty())
        scelto = attendiScelta();
    chiudiElenco(intestazione);
    if (!scelto)
        return;
    const CoppiaMarchioCategoria coppia =
        tipo == 1 ? CoppiaMarchioCategoria{chiave, *scelto} : CoppiaMarchioCategoria{*scelto, chiave};
    if (!vista_.ModoAgente())
        ArticoliSuHost(coppia.marchio, coppia.categoria);
    else
        apriCoppia(coppia, tipo);
}

void NavigazioneVetrina::ArticoliSuHost(const std::string& marchio, const std::string& categoria)
{
    if (!programma_.Connesso() && !vetrina_.ClienteConnesso) {
        pannelli_.MostraMessaggio(QStringLiteral("Per vedere articoli e prezzi eseguire prima il login, grazie"));
        login_.MostraLoginVetrina();
        vetrina_.CoppiaInSospeso = CoppiaMarchioCategoria{marchio, categoria};
        return;
    }
    if (!eseguiPerCliente("pro7/phone pr=art", {{"cat1", marchio}, {"cat2", categoria}}))
        pannelli_.MostraMessaggio(QStringLiteral("Errore nella connessione al server"));
}

void NavigazioneVetrina::RichiestaHostCliente(const std::string& riga)
{
    if (!programma_.Connesso() && !vetrina_.ClienteConnesso) {
        pannelli_.MostraMessaggio(QStringLiteral("Prego eseguire prima il login"));
        return;
    }
    eseguiPerCliente(riga);
}

bool NavigazioneVetrina::eseguiPerCliente(const std::string& riga, std::vector<ArgomentoLancio> valori)
{
    pannelli_.MostraAttesa(QStringLiteral("Prego attendere..."));
    const bool connesso = programma_.Esegui_Connessione_Vetrina(true);
    if (connesso) {
        valori.push_back({"cl", vetrina_.CodiceClienteConnesso});
        valori.push_back({"pw", vetrina_.PasswordClienteConnesso});
        programma_.Esegui_Programma_Vetrina(riga, collegamento_.CodDitta, collegamento_.UtenteVetrina, valori);
    } else {
        pannelli_.NascondiAttesa();
    }
    programma_.ChiudiConnessione();
    return connesso;
}

void NavigazioneVetrina::ElencoSecondoLivello(int tipo)
{
    const std::string& codice = tipo == 1 ? vetrina_.MarchioScelto : vetrina_.CategoriaScelta;
    const std::optional<std::string> descrizione =
        DescrizioneCategoria(percorso(tipo == 1 ? "vetrina/cat1.txt" : "vetrina/cat2.txt"), RiempiSpazi(codice, 4));
    apriElenco(DaHost(PrimaParola(descrizione.value_or(std::string())) + ": " + intestazioneSecondoLivello(tipo)));
    elenca(LeggiIncrocio(percorso(fileSecondoLivello(tipo)), codice));
    pannelli_.NascondiAttesa();
}

void NavigazioneVetrina::ListView1ItemClick(int riga)
{
    const int livello = vetrina_.LivelloNavigazione;
    // In the articles of a brand or a category the first tap selects, the
    // second on the same item chooses it.
    if ((livello == 3 || livello == 13) && riga != vetrina_.UltimoIndiceToccato) {
        vetrina_.UltimoIndiceToccato = riga;
        return;
    }
    const bool articoli = livello == 3 || livello == 13 || livello == 99 || vetrina_.RicercaArticoliAttiva;
    const bool dettaglio = hostListModel(terminale_.ListView1)->isArticleList() && vetrina_.ModoElenco != 0;
    if (!tabelle_.ListView1ItemClick(riga, {articoli, dettaglio}))
        return;
    proseguiScelta();
    if (vetrina_.RicercaArticoliAttiva)
        apriDettaglioArticolo();
}

void NavigazioneVetrina::StringGrid1CellClick(int riga)
{
    tabelle_.StringGrid1CellClick(riga);
    proseguiScelta();
}

void NavigazioneVetrina::proseguiScelta()
{
    if (vetrina_.ModoElenco <= 0 || TestoVuoto(host_.CodiceScelto))
        return;
    const std::string codice = host_.CodiceScelto;
    const int livello = vetrina_.LivelloNavigazione;
    if (livello == 2)
        elenchi_.ElencoArticoli(1, vetrina_.MarchioScelto, codice);
    else if (livello == 12)
        elenchi_.ElencoArticoli(1, codice, vetrina_.CategoriaScelta);
    else if (livello == 3 || livello == 13 || livello == 99)
        apriDettaglioArticolo();
}

void NavigazioneVetrina::apriDettaglioArticolo()
{
    if (apriDettaglio_)
        apriDettaglio_();
}

void NavigazioneVetrina::ElencoCarrello()
{
    host_.CodiceScelto.clear();
    if (elenchi_.ElencoArticoli(2, "", ""))
        vetrina_.LivelloNavigazione = 99;
}

void NavigazioneVetrina::IndietroDaElenco()
{
    int& livello = vetrina_.LivelloNavigazione;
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
        ChiudiElenchi();
}

void NavigazioneVetrina::ChiudiElenchi()
{
    vetrina_.LivelloNavigazione = 0;
    elenchi_.TornaAllaVetrina();
    vetrina_.MarchioScelto.clear();
    vetrina_.CategoriaScelta.clear();
}
