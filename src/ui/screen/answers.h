#pragma once
// Answers to the host program's requests: the user fills the field or
// presses a key in the host screen, and the answer goes back in the bytes
// the program expects (value FF key FF, ESC, 0x1C key, CR).
#include <string>
#include <string_view>

#include "screen/answer_bytes.h"

// The user's answer to the request that waits; cleared as each wait begins.
struct StatoRisposta {
    std::string TastoPremuto;
    bool SceltaFatta = false;      // Enter, or a choice that stands for it
    bool SceltaInviata = false;    // a table or list has sent its own answer line
    bool UscitaRichiesta = false;  // the request is abandoned (escape)
    bool InviaMemo = false;        // the memo's lines follow the answer
    int CampoToccato = 0;          // the read-only field the user last tapped
};

class QWidget;
struct ShellWidgets;
struct TerminalWidgets;
struct StatoShell;
struct StatoSessioneHost;
struct StatoVideo;
class Pannelli;
class SessioneSsh;
class TabelleHost;
class ImmaginiHost;
struct InterpreterState;
class QLineEdit;

class RisposteHost {
public:
    RisposteHost(QWidget* finestra, ShellWidgets& frame, TerminalWidgets& w, StatoShell& shell, StatoSessioneHost& host,
                 StatoVideo& v, Pannelli& pannelli, SessioneSsh& sessione, TabelleHost& tabelle, ImmaginiHost& immagini,
                 InterpreterState& interprete)
        : finestra_(finestra), frame_(frame), w_(w), shell_(shell), host_(host), v_(v), pannelli_(pannelli),
          sessione_(sessione), tabelle_(tabelle), immagini_(immagini), i_(interprete)
    {
    }

    void Rispondi_Host();
    const StatoRisposta& Risposta() const { return r_; }
    // A showcase list is about to wait: no choice and no escape yet.
    void AzzeraSceltaEUscita()
    {
        r_.SceltaFatta = false;
        r_.UscitaRichiesta = false;
    }
    void AzzeraTasto() { r_.TastoPremuto.clear(); }
    // Whatever waits for a choice ends, as with the back key.
    void RichiediUscita() { r_.UscitaRichiesta = true; }
    // Waits, pumping events, for a choice in the showcase's list or table
    // (ModalitaSessione 5) or its cancellation; true for a choice.
    bool AttendiSceltaVetrina();
    // A choice in a table or list; `inviata` when it has sent its own answer
    // line to the host.
    void SceltaDaElenco(bool inviata);
    void Screenalfa(std::string& valore, bool& attesaTasto);

    // Keys and taps of the host screen: each only sets the answer state.
    void BtnConfermaClick();
    void ButtonInvioClick();
    void ImageCercaClick();
    void BtnModificaClick();
    void BtnNuovoClick();
    void ButtonSeguentiClick();
    void ButtonIndietroClick();
    void BtnPgdnClick() { ButtonSeguentiClick(); }
    void BtnPgUpClick() { ButtonIndietroClick(); }
    // The back key: an enlarged picture is put back, and that is all (false);
    // otherwise the wait text shows (unless `senzaAttesa`) and whatever waits
    // for a choice ends.
    bool BtnEsciClick(bool senzaAttesa);
    void EditCampoEnter(int campo);
    void LabelRigaClick(int riga);
    void BtnLogoutClick();

private:
    QLineEdit* campoDaAprire(bool attesaTasto);
    void Entra_Campo(QLineEdit* campo, const std::string& valore, bool attesaTasto);
    std::string Esci_Campo(QLineEdit* campo, std::size_t lunghezza);
    bool elencoVisibile() const;
    AzioneUtente azione() const;
    void attesa(const char* testo);

    QWidget* finestra_;
    ShellWidgets& frame_;
    TerminalWidgets& w_;
    StatoShell& shell_;
    StatoSessioneHost& host_;
    StatoVideo& v_;
    Pannelli& pannelli_;
    SessioneSsh& sessione_;
    TabelleHost& tabelle_;
    ImmaginiHost& immagini_;
    InterpreterState& i_;
    StatoRisposta r_;
};
