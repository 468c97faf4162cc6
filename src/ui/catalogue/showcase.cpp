/*
 * Lays out the showcase's two grid pages of nine picture cells each, every page showing its cells
 * or a logo as host flags say, along with the action bar and the status line above it, and checks
 * the agent's session file. Cell pictures come from local files listed in vetrina/cat-x-img.txt.
 * PrefetchPictures can read them on a worker thread for CaricaVetrinaLocale, which otherwise reads
 * them itself. Verifica_Sessione sets or clears the agent code that AggiornaStatoVetrina shows.
 */
#include "ui/catalogue/showcase.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "catalogue/catalogue_files.h"
#include "catalogue/prices.h"
#include "catalogue/session.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/catalogue/showcase_widgets.h"

void Showcase::ImpaginaVetrina()
{
    ShowcaseWidgets& w = w_;
    const int c = cellSide();
    w.PanelImgVetrina1->show();
    const int y = shellRoom_.InsegnaVetrina()->height() + w.LabelRicercheVetrina->height();
    w.PanelImgVetrina1->setGeometry(0, y, finestra_->width(), w.RectangleStatusVetrina->y() - y);
    w.PanelImgVetrina2->setGeometry(w.PanelImgVetrina1->geometry());
    w.PanelImgVetrina2->hide();

    // For example, a 360 wide narrow screen gives c 90, e 90, g 22 and h 11.
    const int e = finestra_->width() - 3 * c;
    const int g = e / 4;
    const int h = g / 2;
    w.ImageLogo1->hide();
    // Page 1 uses cells 0 to 8 and flag 1, page 2 uses cells 9 to 17 and flag 2. The logos hide
    // first, so a page of cells keeps no stale logo.
    layOutPage(0, vetrina_.flag.FLG[1], &Showcase::MostraLogo1);
    w.ImageLogo2->hide();
    layOutPage(9, vetrina_.flag.FLG[2], &Showcase::MostraLogo2);

    // The "more pictures" labels fill the strip under the three rows. With the numbers above,
    // passo is 112, and a 500 high page leaves a 164 high strip at y 336.
    const int passo = c + (shell_.SchermoLargo ? h : g);
    const int altezza = w.PanelImgVetrina1->height() - 3 * passo;
    for (ClickableLabel* l : {w.Panel1AltreImmagini, w.Panel2AltreImmagini})
        l->setGeometry(0, w.PanelImgVetrina1->height() - altezza, w.PanelImgVetrina1->width(), altezza);
}

void Showcase::layOutPage(int primaCella, char layout, void (Showcase::*logo)())
{
    // 'R' places the nine cells three to a row, so i 5 goes to row 2, column 3. 'L' or a blank
    // shows the logo; any other letter leaves the page empty.
    if (layout == 'R') {
        for (int i = 0; i < 9; ++i)
            PosizionaImmagine(primaCella + i, i / 3 + 1, i % 3 + 1);
    } else if (layout == 'L' || layout == ' ') {
        (this->*logo)();
    }
}

int Showcase::cellSide() const
{
    return shell_.SchermoLargo ? 80 : 90;
}

// A cell's picture is kept at the size the cell shows it, in the screen's pixels.
int Showcase::cellPictureSide() const
{
    // A 90 side on a 1.5 ratio screen gives 135 pixels.
    return static_cast<int>(std::ceil(cellSide() * finestra_->devicePixelRatioF()));
}

void Showcase::PosizionaImmagine(int indice, int riga, int colonna)
{
    const int c = cellSide();
    const int g = (finestra_->width() - 3 * c) / 4;
    const int h = g / 2;
    // With c 90 and g 22, column 3 starts at x 246, and on a narrow screen row 2 starts at y 134;
    // wide screens use half the gap between rows.
    const int x = g + (colonna - 1) * (c + g);
    const int y = shell_.SchermoLargo ? h + (riga - 1) * (c + h) : g + (riga - 1) * (c + g);
    PictureBox* cell = w_.Img[indice];
    cell->setGeometry(x, y, c, c);
    cell->show();
}

void Showcase::MostraLogo1()
{
    showLogo(w_.ImageLogo1, "vetrina/logo.png");
}

void Showcase::MostraLogo2()
{
    showLogo(w_.ImageLogo2, "vetrina/logo2.png");
}

// The logo fills most of a grid page, from the local file when there is one.
void Showcase::showLogo(PictureBox* logo, const char* nomeFile)
{
    const QSize area = w_.PanelImgVetrina1->size();
    // The logo takes 95% of the page each way and is centred.
    const QSize fileSize(int(0.95 * area.width()), int(0.95 * area.height()));
    logo->setGeometry((area.width() - fileSize.width()) / 2, (area.height() - fileSize.height()) / 2,
                      fileSize.width(), fileSize.height());
    logo->loadFile(QS(PathLocale(shell_.percorsi, nomeFile)));
    logo->show();
}

void Showcase::ImpostaMenuAzioni()
{
    ShowcaseWidgets& w = w_;
    const int larghezza = finestra_->width();
    const int b = larghezza / 5;
    w.AzioniVetrina->setGeometry(0, shellRoom_.PanelVetrina()->height() - b, larghezza, b);
    if (vetrina_.flag.Active(8)) {
        // Five icons are b-sided squares; without favourites, four icons share the width in
        // quarters.
        const std::initializer_list<PictureBox*> icone{w.ImageCercaVetrina, w.ImageCarrelloVetrina,
                                                       w.ImagePreferitiVetrina, w.ImageOrdinaVetrina,
                                                       w.ImageImpostazioniVetrina};
        int x = 0;
        for (PictureBox* i : icone) {
            i->setGeometry(x, 0, b, b);
            x += b;
        }
        w.ImagePreferitiVetrina->show();
    } else {
        const int q = larghezza / 4;
        int x = 0;
        for (PictureBox* i : {w.ImageCercaVetrina, w.ImageCarrelloVetrina, w.ImageOrdinaVetrina,
             w.ImageImpostazioniVetrina}) {
            i->setGeometry(x, 0, q, b);
            x += q;
        }
        w.ImagePreferitiVetrina->hide();
    }
    // The small captions sit at the foot of the search and favourites icons;
    // without the favourites, "ON LINE" goes under the order icon.
    const int altezzaDidascalia = 16;
    // isHidden reflects the show or hide just above, so this line must stay after the branch.
    const PictureBox* online = w.ImagePreferitiVetrina->isHidden() ? w.ImageOrdinaVetrina : w.ImagePreferitiVetrina;
    w.EditCercaClienteOffline->setGeometry(w.ImageCercaVetrina->x() + 4, b - altezzaDidascalia - 1,
                                           w.ImageCercaVetrina->width() - 8, altezzaDidascalia);
    w.EditFunzioniOnline->setGeometry(online->x() + 4, b - altezzaDidascalia - 1, online->width() - 8,
                                      altezzaDidascalia);
    // The status rectangle stays right above the action bar, and ImpaginaVetrina ends the grid
    // pages at its top.
    w.RectangleStatusVetrina->move(0, w.AzioniVetrina->y() - w.RectangleStatusVetrina->height());
}


bool Showcase::AgentMode() const
{
    return collegamento_.UtenteVetrina != "CLIENTE";
}

std::string Showcase::LocalPath(const std::string& relativo) const
{
    return PathLocale(shell_.percorsi, NomeFileDaHost(relativo));
}

std::string Showcase::SessionFile() const
{
    return LocalPath(LocalSessionFile(collegamento_.UtenteVetrina));
}

std::optional<Showcase::CellFile> Showcase::cellFile(const std::string& cell, char tipo,
                                                     const std::string& codice) const
{
    // None when the kind has no path, the cell name has no index, or the file is not a regular
    // file. With the error_code form, a filesystem error counts as absent instead of throwing.
    const std::optional<std::string> relativo = CellPicturePath(tipo, codice);
    if (!relativo)
        return std::nullopt;
    std::string file = LocalPath(*relativo);
    const std::optional<int> indice = CellIndex(cell);
    std::error_code ec;
    if (!indice || !std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    return CellFile{static_cast<std::size_t>(*indice), std::move(file)};
}

std::vector<Showcase::CellFile> Showcase::activeCellsFile() const
{
    std::vector<CellFile> celle;
    for (const ShowcaseCell& c : ReadShowcaseCells(LocalPath("vetrina/cat-x-img.txt"))) {
        if (!c.attiva)
            continue;
        if (std::optional<CellFile> f = cellFile(c.nome, c.tipo, c.codice))
            celle.push_back(std::move(*f));
    }
    return celle;
}

void Showcase::showCellPicture(std::size_t indice, QImage immagine)
{
    PictureBox* cell = w_.Img[indice];
    cell->showImage(std::move(immagine));
    cell->show();
}

void Showcase::CaricaImmagineCella(const std::string& cell, char tipo, const std::string& codice)
{
    if (const std::optional<CellFile> f = cellFile(cell, tipo, codice))
        showCellPicture(f->indice, PictureBox::readFile(QS(f->file), cellPictureSide()));
}

void Showcase::PrefetchPictures()
{
    // The list and the side are taken here on the calling thread, so the worker only reads files
    // and touches no widget.
    std::vector<CellFile> celle = activeCellsFile();
    auto leggi = [celle = std::move(celle), lato = cellPictureSide()] {
        std::vector<std::pair<std::size_t, QImage>> hostPictures;
        for (const CellFile& c : celle)
            hostPictures.emplace_back(c.indice, PictureBox::readFile(QS(c.file), lato));
        return hostPictures;
    };
    try {
        immaginiLette_ = std::async(std::launch::async, std::move(leggi));
    } catch (const std::system_error&) {
        // No thread to spare: CaricaVetrinaLocale reads them itself.
    }
}

void Showcase::CaricaVetrinaLocale()
{
    // get() waits for the worker and consumes the future, so the next call reads the files again
    // here. Prefetched pictures follow the cell list as it was when PrefetchPictures ran.
    if (immaginiLette_.valid()) {
        for (auto& [indice, immagine] : immaginiLette_.get())
            showCellPicture(indice, std::move(immagine));
        return;
    }
    for (const CellFile& c : activeCellsFile())
        showCellPicture(c.indice, PictureBox::readFile(QS(c.file), cellPictureSide()));
}

void Showcase::Panel1AltreImmaginiClick()
{
    w_.PanelImgVetrina1->hide();
    w_.PanelImgVetrina2->show();
}

void Showcase::Panel2AltreImmaginiClick()
{
    w_.PanelImgVetrina2->hide();
    w_.PanelImgVetrina1->show();
}

void Showcase::ShowShowcasePicturesNotice()
{
    QWidget* avviso = w_.PanelMessaggioAggiornaVetrina;
    const int larghezza = w_.PanelImgVetrina1->width() - 20;
    // The notice sits 10 pixels inside page 1 and is 150 high, with the text in its top 110 and
    // the close label at 118. Panel1AltreImmagini stays hidden until the close click.
    avviso->setGeometry(10, 10, larghezza, 150);
    w_.LabelMessaggioAggiornaVetrina->setGeometry(6, 4, larghezza - 12, 110);
    w_.LabelChiudiMessaggioAggiornaVetrina->setGeometry(6, 118, larghezza - 12, 26);
    w_.LabelMessaggioAggiornaVetrina->setText(DaHost(
            "ATTENZIONE: alcune immagini della vetrina devono essere aggiornate. questo puo' essere fatto tramite "
            "l'apposito bottone presente nella funzione \"impostazione\". Grazie"));
    w_.Panel1AltreImmagini->hide();
    avviso->show();
    avviso->raise();
}

void Showcase::LabelChiudiMessaggioAggiornaVetrinaClick()
{
    w_.PanelMessaggioAggiornaVetrina->hide();
    w_.Panel1AltreImmagini->show();
}

void Showcase::ShowFirstPage()
{
    w_.PanelLoginVetrina->hide();
    w_.PanelImgVetrina2->hide();
    w_.PanelImgVetrina1->show();
}

void Showcase::AggiornaStatoVetrina()
{
    if (!AgentMode())
        return;
    std::string testo = TestoVuoto(vetrina_.CodAgente) ? std::string("login non effettuato")
                                                       : "Utente:" + collegamento_.UtenteVetrina;
    if (!TestoVuoto(vetrina_.Customer.Name()))
        testo += " - Cliente:" + vetrina_.Customer.Name();
    w_.LabelStatusVetrina->setText(DaHost(testo));
}

bool Showcase::Verifica_Sessione(bool avvisa)
{
    // Cleared first, so every failing path leaves the agent code empty.
    vetrina_.CodAgente.clear();
    const std::optional<SessionFirstLine> hostSession = ReadSession(SessionFile());
    // Valid only when the first line parses, has no defect and carries today's date in
    // day-month-year form.
    if (hostSession && hostSession->difetto.empty() && hostSession->data == DataSistema_GGMMAA(std::time(nullptr))) {
        vetrina_.CodAgente = hostSession->CodAgente;
        return true;
    }
    // The button reading "Logout" is the mark of a logged-in showcase; only then are the button,
    // the customer, the status line and the session file reset.
    if (w_.LabelBtnLoginVetrina->text() == QStringLiteral("Logout")) {
        w_.LabelBtnLoginVetrina->setText(QStringLiteral("Login"));
        vetrina_.Customer.Clear();
        AggiornaStatoVetrina();  // after the customer is forgotten, so the line does not name them
        CancellaFileSeEsiste(SessionFile());
    }
    if (avvisa)
        pannelli_.MostraMessaggio(QStringLiteral("Prego eseguire prima il login"));
    return false;
}

void Showcase::LeggiParametriHost()
{
    // The leading :: calls the free function, which fills vetrina_.flag from the session file;
    // with no user there is no session file to name.
    if (!TestoVuoto(collegamento_.UtenteVetrina))
        ::LeggiParametriHost(SessionFile(), vetrina_.flag);
}

