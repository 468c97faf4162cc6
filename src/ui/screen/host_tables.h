#pragma once
// The host screen's table (StringGrid1) with its search line and paging
// keys, and the answers a choice in it sends to the host.
#include <string>
#include <vector>

#include "ui/screen/host_list_sink.h"

class ShellRoom;
struct TerminalWidgets;
struct ShellState;
struct HostSessionState;
class Panels;
class SshSession;
class HostPictures;
class QWidget;
class HostAnswers;

class HostTables : public HostListSink {
public:
    HostTables(QWidget* finestra, ShellRoom& shellRoom, TerminalWidgets& w, ShellState& shell, HostSessionState& host,
                Panels& panels, SshSession& hostSession, HostPictures& hostPictures, HostAnswers& answers)
        : finestra_(finestra), shellRoom_(shellRoom), w_(w), shell_(shell), host_(host), pannelli_(panels),
          sessione_(hostSession), immagini_(hostPictures), risposte_(answers)
    {
    }

    void Apri_Tabella(const std::string& tracciato);
    void Aggiungi_Riga_Tabella(const std::string& riga);
    // A row of cells as they are: a "|" inside a value stays in its cell.
    void AddCells(const std::vector<std::string>& celle);
    void Svuota_Tabella();
    void Chiudi_Tabella();
    void Adatta_Cerca();

    void StringGrid1CellClick(int riga);
    // "Avanti" beside the search field, or Enter: sends the search to the host.
    void ButtonAvantiGridClick();

    // The host list (ListView1) as the host program fills it.
    void Prepara_Lista_Host(char tipoLista) override;
    void Aggiungi_Voce_Lista(const std::string& riga) override;
    void ShowHostList() override;
    void Nascondi_Lista_Host() override;
    void Svuota_Lista_Host() override;
    // A tap on a list item: the choice goes to the host (a host program's
    // list) or becomes CodiceScelto and TestoScelto (the showcase's lists).
    // The showcase's article lists name their items by the first word of the
    // detail line (or of the text): `firstWord`, `dalDettaglio`. True when
    // the tap was a choice.
    struct ItemRead {
        bool firstWord = false;
        bool dalDettaglio = false;
    };
    bool ListView1ItemClick(int riga, ItemRead lettura);
    // Fetches the article pictures the list's items lack, in the items'
    // order and within the list's download allowance; called once the host's
    // reply is drawn.
    void DownloadMissingPictures();
    // The item of `riga` lacks its article's picture: DownloadMissingPictures
    // fetches it. Whether any item waits for one.
    void PictureToDownload(int riga, const std::string& codice) { immaginiMancanti_.push_back({riga, codice}); }
    bool PicturesToDownload() const { return !immaginiMancanti_.empty(); }
    void InizializzaListView1(bool visualizzaEditCerca, bool mettiDettaglio, bool flagArkArticoli);
    void VisualizzaBottoniAvantiIndietro();

    // Sends one answer line, ended by FF; a failure is only logged (the
    // exchange cycle notices a broken link at its next read).
    void SendChoice(const std::string& riga);

private:
    void placePagingButtons();
    void placeListSearch(int larghezzaPulsante);
    void showHostListSearch();
    void hideListAccessories();

    struct Visibility {
        QWidget* widget;
        bool visibile;
    };
    std::vector<Visibility> salvate_;
    struct MissingPicture {
        int riga;
        std::string codice;
    };
    std::vector<MissingPicture> immaginiMancanti_;
    bool cercaVisibile_ = false;
    char tipoLista_ = ' ';
    bool ricercaLista_ = false;   // the search line shows for a host list
    QWidget* finestra_;
    ShellRoom& shellRoom_;
    TerminalWidgets& w_;
    ShellState& shell_;
    HostSessionState& host_;
    Panels& pannelli_;
    SshSession& sessione_;
    HostPictures& immagini_;
    HostAnswers& risposte_;
};
