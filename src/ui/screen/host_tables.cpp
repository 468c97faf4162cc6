/*
 * Lays out and fills the host's table grid and list view, and sends the user's choices from them
 * back to the host. Apri_Tabella opens the grid, recording and hiding the widgets it covers, and
 * Chiudi_Tabella puts back what was recorded. While the stream is read, the list is driven by
 * Prepara_Lista_Host, then Aggiungi_Voce_Lista for each line, then ShowHostList or
 * Nascondi_Lista_Host. Missing item pictures are queued meanwhile and fetched later by
 * DownloadMissingPictures. A tap on a row or item is handled by mode: in Host mode a choice row is
 * sent on the session, in Showcase mode code and text are stored in the session state. Either way
 * HostAnswers::ChoiceFromList follows.
 */
#include "ui/screen/host_tables.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableWidget>

#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "core/text_helpers.h"
#include "ui/app/waits.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/screen/screen_widgets.h"
#include "hostlink/ssh_session.h"
#include "ui/screen/host_list_view.h"
#include "ui/screen/host_answers.h"
#include "ui/screen/host_pictures.h"
#include "screen/host_lists.h"

void HostTables::Apri_Tabella(const std::string& tracciato)
{
    TerminalWidgets& w = w_;
    const bool modoHost = host_.ModalitaSessione == SessionMode::Host;
    const int titolo = w.LabelTitolo->height();
    const int larghezzaClient = finestra_->width();
    // The host screen shrinks to a 34-pixel strip so the grid can lie below it; Chiudi_Tabella
    // gives it back the window's height.
    w.ImageZudezeHost->resize(w.ImageZudezeHost->width(), 34);

    w.LabelCerca->setGeometry(0, titolo, w.LabelCerca->width(), shellRoom_.TestoInsegnaVetrina()->height());
    w.EditCerca->setGeometry(w.LabelCerca->width() + 4, titolo, w.EditCerca->width(), w.LabelCerca->height());
    // Only in Host mode does the search field stretch to leave room for Avanti at the right edge;
    // otherwise Avanti is not shown here.
    if (modoHost)
        w.EditCerca->resize(larghezzaClient - w.EditCerca->x() - w.ButtonAvantiGrid->width(), w.EditCerca->height());
    w.EditCerca->clear();
    // Read-only until a row is tapped: ButtonAvantiGridClick sends nothing while the field is
    // read-only.
    w.EditCerca->setReadOnly(true);
    if (modoHost) {
        w.ButtonAvantiGrid->move(w.EditCerca->x() + w.EditCerca->width(), w.EditCerca->y());
        w.ButtonAvantiGrid->show();
    }

    // Half of what is left after the title, the search line, the exit key, the Avanti key and a
    // 12-pixel margin: a 700-pixel window with 40, 30, 30 and 30 gives (700-40-30-30-12-30)/2 =
    // 279.
    const int altezza = (finestra_->height() - titolo - w.LabelCerca->height() - w.BtnEsci->height() - 12 -
                         w.ButtonAvantiGrid->height()) /
                        2;
    w.StringGrid1->setGeometry(0, titolo + w.LabelCerca->height(), shellRoom_.PanelVetrina()->width(), altezza);
    w.StringGrid1->setRowCount(0);
    w.StringGrid1->show();

    placePagingButtons();

    w.LabelCerca->show();
    w.EditCerca->show();
    for (QWidget* x : std::initializer_list<QWidget*>{w.StringGrid1, w.LabelCerca, w.EditCerca, w.ButtonAvantiGrid,
                                                      w.ButtonIndietro, w.ButtonSeguenti})
        x->raise();
    w.LabelRiga[0]->hide();
    w.Label6->hide();

    w.StringGrid1->setColumnCount(TableColumns(tracciato));
    w.StringGrid1->verticalHeader()->setDefaultSectionSize(TableRowHeight(tracciato));

    // Every opening saves what is on screen now, and hides it.
    salvate_.clear();
    std::vector<QWidget*> nascosti{w.BtnConferma, w.BtnNuovo, w.BtnModifica, w.PanelImage, w.LabelRiga[12],
                                   w.LabelRiga[13]};
    // Indices 12 to 23 are fields 13 to 24, the lower part of the screen that the grid covers, as
    // rows 13 and 14 are.
    for (int i = 12; i < 24; ++i)
        nascosti.push_back(w.EditCampo[i]);
    for (QWidget* x : nascosti) {
        salvate_.push_back({x, !x->isHidden()});
        x->hide();
    }
    // The search picture is not hidden, only its state kept; Chiudi_Tabella restores it only when
    // something was recorded.
    cercaVisibile_ = !w.ImageCerca->isHidden();
    host_.ImmaginiScaricate = 0;
}

// The paging keys at the foot of the screen, under the title bar's keys.
void HostTables::placePagingButtons()
{
    TerminalWidgets& w = w_;
    const int larghezzaIndietro = int(1.5 * w.BtnLogout->width());
    const int larghezzaSeguenti = int(1.5 * w.BtnEsci->width());
    const int y = shellRoom_.PanelVetrina()->height() - w.BtnEsci->height();
    w.ButtonIndietro->setGeometry(w.BtnLogout->x(), y, larghezzaIndietro, w.BtnLogout->height());
    // Widened to the left, so its right edge stays aligned with the exit key's: x + width equals
    // the exit key's x plus its width.
    w.ButtonSeguenti->setGeometry(w.BtnEsci->x() - (larghezzaSeguenti - w.BtnEsci->width()), y, larghezzaSeguenti,
                                  w.BtnEsci->height());
    for (QWidget* x : {w.ButtonIndietro, w.ButtonSeguenti}) {
        x->show();
        x->raise();
    }
}

void HostTables::Aggiungi_Riga_Tabella(const std::string& riga)
{
    AddCells(TableRowCells(riga));
}

void HostTables::AddCells(const std::vector<std::string>& celle)
{
    QTableWidget* t = w_.StringGrid1;
    const int n = t->rowCount();
    t->insertRow(n);
    // Cells beyond the grid's column count are dropped, and a short row leaves its last columns
    // empty; the grid owns each new item.
    for (int i = 0; i < int(celle.size()) && i < t->columnCount(); ++i)
        t->setItem(n, i, new QTableWidgetItem(DaHost(celle[std::size_t(i)])));
}

void HostTables::Svuota_Tabella()
{
    w_.StringGrid1->setRowCount(0);
    host_.ImmaginiScaricate = 0;
}

void HostTables::Chiudi_Tabella()
{
    TerminalWidgets& w = w_;
    for (QWidget* x : std::initializer_list<QWidget*>{w.ButtonSeguenti, w.ButtonIndietro, w.StringGrid1,
                                                      w.ButtonAvantiGrid, w.LabelCerca, w.EditCerca})
        x->hide();
    // These come back shown whatever their state was before the table; the recorded widgets get
    // their own earlier visibility.
    w.Label4->show();
    w.Label6->show();
    w.LabelRiga[0]->show();
    for (const Visibility& v : salvate_)
        v.widget->setVisible(v.visibile);
    if (!salvate_.empty())
        w.ImageCerca->setVisible(cercaVisibile_);
    salvate_.clear();
    Svuota_Tabella();
    w.ImageZudezeHost->resize(w.ImageZudezeHost->width(), finestra_->height());
    PumpEvents();
}

void HostTables::Adatta_Cerca()
{
    TerminalWidgets& w = w_;
    const int x = w.LabelCerca->width() + 4;
    w.EditCerca->setGeometry(x, w.EditCerca->y(), finestra_->width() - x - w.ButtonAvantiGrid->width(),
                             w.EditCerca->height());
}

// Called from taps and key presses: a broken link is not thrown into the
// toolkit here; the exchange cycle notices it at its next read.
void HostTables::SendChoice(const std::string& riga)
{
    try {
        sessione_.InviaComando(riga, '\f');
    } catch (const SshError& e) {
        // Only SshError is caught: the failure is logged, and the caller still goes on to
        // ChoiceFromList.
        pannelli_.ScriviLog(QStringLiteral("Answer not sent: ") + QString::fromStdString(e.what()));
    }
}

void HostTables::StringGrid1CellClick(int riga)
{
    QTableWidget* t = w_.StringGrid1;
    // Cleared first, so a tap outside the rows, or in a mode other than Host and Showcase, leaves
    // both empty.
    host_.CodiceScelto.clear();
    host_.TestoScelto.clear();
    const auto cell = [&](int colonna) {
        // A row out of range or a missing item reads as an empty string rather than failing.
        const QTableWidgetItem* item = riga >= 0 && riga < t->rowCount() ? t->item(riga, colonna) : nullptr;
        return item ? PerHost(item->text()) : std::string();
    };
    const std::string colonna0 = cell(0);
    const std::string colonna1 = t->columnCount() > 1 ? cell(1) : std::string();
    w_.EditCerca->setReadOnly(false);
    if (host_.ModalitaSessione == SessionMode::Host) {
        SendChoice(TableChoiceRow(colonna0, colonna1));
    } else if (host_.ModalitaSessione == SessionMode::Showcase) {
        host_.CodiceScelto = colonna0;
        host_.TestoScelto = colonna1;
    }
    // The flag says whether the session is in Host mode, where the choice has already been sent.
    risposte_.ChoiceFromList(host_.ModalitaSessione == SessionMode::Host);
}

// The host is asked once the text is complete (Enter, or "Avanti"): each
// search redraws the list and gives the field the host's text, which would
// swallow keys typed meanwhile.
void HostTables::ButtonAvantiGridClick()
{
    const std::string testo = PerHost(w_.EditCerca->text());
    // Nothing goes for a text TestoVuoto finds empty, outside Host mode, or while the field is
    // still read-only after Apri_Tabella.
    if (TestoVuoto(testo) || host_.ModalitaSessione != SessionMode::Host || w_.EditCerca->isReadOnly())
        return;
    SendChoice(SearchRow(testo));
    risposte_.ChoiceFromList(true);
}

void HostTables::InizializzaListView1(bool visualizzaEditCerca, bool mettiDettaglio, bool flagArkArticoli)
{
    TerminalWidgets& w = w_;
    const int titolo = shellRoom_.TestoInsegnaVetrina()->height();
    w.ListView1->setGeometry(0, titolo, shellRoom_.PanelVetrina()->width(),
                             shellRoom_.PanelVetrina()->height() - titolo);
    ::InizializzaListView1(w.ListView1, visualizzaEditCerca, mettiDettaglio, flagArkArticoli);
    // Without a search line the list keeps the whole height below the strip.
    if (!visualizzaEditCerca)
        return;
    // A button width of 0 gives the field the full four fifths of the row, and Avanti stays
    // hidden.
    placeListSearch(0);
    w.EditCerca->clear();
    w.ButtonAvantiGrid->hide();
    if (!flagArkArticoli) {
        // The customer search panel covers the strip left of the field, unless flagArkArticoli is
        // set.
        w.PanelCercaCliente->setGeometry(0, titolo, w.EditCerca->x(), titolo);
        w.PanelCercaCliente->show();
        w.PanelCercaCliente->raise();
    }
    for (QWidget* x : std::initializer_list<QWidget*>{w.LabelCerca, w.EditCerca, w.ListView1}) {
        x->show();
        x->raise();
    }
}

// The search line over the list ("Cerca:", the field, then a button of
// `larghezzaPulsante` at the right end); the list moves down under it.
void HostTables::placeListSearch(int larghezzaPulsante)
{
    TerminalWidgets& w = w_;
    const int y = w.ListView1->y();
    const int altezza = shellRoom_.TestoInsegnaVetrina()->height();
    const int larghezza = shellRoom_.PanelVetrina()->width();
    // The label takes a fifth of the panel and the field the rest less the button: a 400-pixel
    // panel with an 80-pixel button gives label 80, field 240 from x 80, button from x 320.
    w.LabelCerca->setGeometry(0, y, larghezza / 5, altezza);
    w.LabelCerca->setText(QStringLiteral("Cerca:"));
    w.EditCerca->setGeometry(larghezza / 5, y, larghezza * 4 / 5 - larghezzaPulsante, altezza);
    // Moved down and shortened by the same height, so its bottom edge stays where it was.
    w.ListView1->setGeometry(0, y + altezza, larghezza, w.ListView1->height() - altezza);
}

// Lists the host can search get the search line, with "Avanti" to send it.
void HostTables::showHostListSearch()
{
    TerminalWidgets& w = w_;
    QPushButton* avanti = w.ButtonAvantiGrid;
    placeListSearch(avanti->width());
    avanti->setGeometry(w.EditCerca->x() + w.EditCerca->width(), w.EditCerca->y(), avanti->width(),
                        w.EditCerca->height());
    for (QWidget* x : std::initializer_list<QWidget*>{w.LabelCerca, w.EditCerca, avanti}) {
        x->show();
        x->raise();
    }
    // Lets hideListAccessories hide and clear the search line only when a list placed it.
    ricercaLista_ = true;
}

// What the host list brought with it goes with it: its paging keys and its
// search line, which would otherwise stay over the screens that follow.
void HostTables::hideListAccessories()
{
    w_.ButtonIndietro->hide();
    w_.ButtonSeguenti->hide();
    // Otherwise the search widgets are left as they are, since the table grid uses the same
    // widgets.
    if (!ricercaLista_)
        return;
    for (QWidget* x : std::initializer_list<QWidget*>{w_.LabelCerca, w_.EditCerca, w_.ButtonAvantiGrid})
        x->hide();
    // The search belonged to the list: the next list starts without it.
    w_.EditCerca->clear();
    ricercaLista_ = false;
}

void HostTables::VisualizzaBottoniAvantiIndietro()
{
    placePagingButtons();
    QListView* lista = w_.ListView1;
    lista->resize(lista->width(), lista->height() - w_.ButtonIndietro->height());
}

void HostTables::Prepara_Lista_Host(char tipoLista)
{
    // Kept for Aggiungi_Voce_Lista, which reads each line by this type.
    tipoLista_ = tipoLista;
    const bool cercabile = SearchableList(tipoLista);
    // A list without search drops a search line left by the one before; a searchable one gets it
    // placed again below.
    if (!cercabile)
        hideListAccessories();
    switch (tipoLista) {
    case 'A':
        InizializzaListView1(false, true, true);
        break;
    case 'C':
    case 'F':
        InizializzaListView1(false, true, false);
        break;
    case 'T':
        InizializzaListView1(false, false, false);
        break;
    // Any other type keeps the list view as the previous list left it.
    default:
        break;
    }
    VisualizzaBottoniAvantiIndietro();
    QListView* lista = w_.ListView1;
    lista->resize(lista->width(), lista->height() - w_.ButtonIndietro->height());
    if (cercabile)
        showHostListSearch();
}

// The item shows its picture file from the data folder; pictures not there
// yet are fetched once the host's reply is drawn (DownloadMissingPictures):
// nothing goes over the network while the stream is read.
void HostTables::Aggiungi_Voce_Lista(const std::string& riga)
{
    const ListItem v = ItemFromLine(tipoLista_, riga);
    const QString immagine = v.codice.empty() ? QString() : immagini_.ImmagineArticoloElenco(v.codice);
    HostListModel* modello = hostListModel(w_.ListView1);
    // Queued only with a picture path, NrScaricoFotoGrid above zero and SFTP active. The row is
    // the model's size before the append, which is this item's row.
    if (!immagine.isEmpty() && shell_.NrScaricoFotoGrid > 0 && sessione_.SftpAttivo == SftpState::Active)
        immaginiMancanti_.push_back({modello->size(), v.codice});
    modello->append({DaHost(v.testo), DaHost(v.dettaglio), immagine});
}

void HostTables::DownloadMissingPictures()
{
    HostListModel* modello = hostListModel(w_.ListView1);
    std::vector<std::string> codici;
    for (const MissingPicture& m : immaginiMancanti_)
        codici.push_back(m.codice);
    // Once the allowance is used up the rest keep what they have.
    const std::vector<bool> arrivate = immagini_.DownloadArticlePictures(codici);
    for (std::size_t i = 0; i < arrivate.size(); ++i) {
        if (arrivate[i])
            modello->pictureChanged(immaginiMancanti_[i].riga);
    }
    // The queue is emptied whatever arrived, so the next call starts from the next list's items.
    immaginiMancanti_.clear();
}

void HostTables::ShowHostList()
{
    TerminalWidgets& w = w_;
    w.ListView1->show();
    w.ListView1->raise();
    // The host screen shrinks to the title bar's height so the list shows below it;
    // Nascondi_Lista_Host gives it back the window's height.
    w.ImageZudezeHost->resize(w.ImageZudezeHost->width(), w.LabelTitolo->height());
    w.Label6->hide();
}

void HostTables::Nascondi_Lista_Host()
{
    TerminalWidgets& w = w_;
    w.ListView1->hide();
    hideListAccessories();
    w.ImageZudezeHost->resize(w.ImageZudezeHost->width(), finestra_->height());
    w.Label6->show();
}

void HostTables::Svuota_Lista_Host()
{
    host_.ImmaginiScaricate = 0;
    // Emptied with the model, so DownloadMissingPictures never names rows of items that are gone.
    immaginiMancanti_.clear();
    hostListModel(w_.ListView1)->clear();
}

bool HostTables::ListView1ItemClick(int riga, ItemRead lettura)
{
    const HostListModel* modello = hostListModel(w_.ListView1);
    host_.CodiceScelto.clear();
    host_.TestoScelto.clear();
    // The choices are already cleared, so a tap outside the items leaves them empty and returns
    // false.
    if (riga < 0 || riga >= modello->size())
        return false;
    const std::string testo = PerHost(modello->item(riga).text);
    const std::string dettaglio = PerHost(modello->item(riga).detail);
    // With firstWord set, the code comes from the detail or the text as dalDettaglio says;
    // otherwise ChoiceFromItem reads both.
    const std::optional<ItemChoice> scelta =
        lettura.firstWord ? ChoiceFromArticle(lettura.dalDettaglio ? dettaglio : testo, testo)
                            : ChoiceFromItem(testo, dettaglio);
    if (!scelta)
        return false;  // totals and malformed items are no choice
    w_.ListView1->hide();
    w_.PanelCercaCliente->hide();
    hideListAccessories();
    w_.EditCerca->setReadOnly(false);
    if (host_.ModalitaSessione == SessionMode::Host) {
        SendChoice(ItemChoiceRow(*scelta));
    } else if (host_.ModalitaSessione == SessionMode::Showcase) {
        // Showcase keeps the code without its spaces and the item's whole text.
        host_.CodiceScelto = StripSpaces(scelta->codice);
        host_.TestoScelto = testo;
    }
    risposte_.ChoiceFromList(host_.ModalitaSessione == SessionMode::Host);
    return true;
}
