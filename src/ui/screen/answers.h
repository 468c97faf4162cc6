#pragma once
// Answers to the host program's requests: the user fills the field or
// presses a key in the host screen, and the answer goes back in the bytes
// the program expects (value FF key FF, ESC, 0x1C key, CR).
#include <string>
#include <string_view>

#include "screen/answer_bytes.h"

struct Contesto;
struct InterpreterState;
class QLineEdit;

class RisposteHost {
public:
    RisposteHost(Contesto& c, InterpreterState& interprete) : c_(c), i_(interprete) {}

    void Rispondi_Host();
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
    void BtnEsciClick();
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

    Contesto& c_;
    InterpreterState& i_;
};
