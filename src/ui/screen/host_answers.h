#pragma once
// Answers to the host program's requests: the user fills the field or
// presses a key in the host screen, and the answer goes back in the bytes
// the program expects (value FF key FF, ESC, 0x1C key, CR).
#include <string>
#include <string_view>

#include "screen/answer_bytes.h"

// The user's answer to the request that waits; cleared as each wait begins.
struct AnswerState {
    std::string TastoPremuto;
    bool SceltaFatta = false;      // Enter, or a choice that stands for it
    bool SceltaInviata = false;    // a table or list has sent its own answer line
    bool UscitaRichiesta = false;  // the request is abandoned (escape)
    bool InviaMemo = false;        // the memo's lines follow the answer
    int CampoToccato = 0;          // the read-only field the user last tapped
};

class QWidget;
class ShellRoom;
struct TerminalWidgets;
struct ShellState;
struct HostSessionState;
struct ScreenState;
class Panels;
class SshSession;
class HostTables;
class HostPictures;
struct InterpreterState;
class QLineEdit;

class HostAnswers {
public:
    HostAnswers(QWidget* finestra, ShellRoom& shellRoom, TerminalWidgets& w, ShellState& shell, HostSessionState& host,
                ScreenState& v, Panels& panels, SshSession& hostSession, HostTables& tables, HostPictures& hostPictures,
                InterpreterState& interpreter)
        : finestra_(finestra),
          shellRoom_(shellRoom),
          w_(w),
          shell_(shell),
          host_(host),
          v_(v),
          pannelli_(panels),
          sessione_(hostSession),
          tabelle_(tables),
          immagini_(hostPictures),
          i_(interpreter)
    {
    }

    void Rispondi_Host();
    const AnswerState& Answer() const { return r_; }
    // A showcase list is about to wait: no choice and no escape yet.
    void ResetChoiceAndExit()
    {
        r_.SceltaFatta = false;
        r_.UscitaRichiesta = false;
    }
    void ResetKey() { r_.TastoPremuto.clear(); }
    // Whatever waits for a choice ends, as with the back key.
    void RequestExit() { r_.UscitaRichiesta = true; }
    // Waits, pumping events, for a choice in the showcase's list or table
    // (ModalitaSessione 5) or its cancellation; true for a choice.
    bool WaitForShowcaseChoice();
    // A choice in a table or list; `inviata` when it has sent its own answer
    // line to the host.
    void ChoiceFromList(bool inviata);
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
    QLineEdit* fieldToOpen(bool attesaTasto);
    void Entra_Campo(QLineEdit* campo, const std::string& valore, bool attesaTasto);
    std::string Esci_Campo(QLineEdit* campo, std::size_t lunghezza);
    bool listVisible() const;
    UserAction userAction() const;
    void waitStep(const char* testo);

    QWidget* finestra_;
    ShellRoom& shellRoom_;
    TerminalWidgets& w_;
    ShellState& shell_;
    HostSessionState& host_;
    ScreenState& v_;
    Panels& pannelli_;
    SshSession& sessione_;
    HostTables& tabelle_;
    HostPictures& immagini_;
    InterpreterState& i_;
    AnswerState r_;
};
