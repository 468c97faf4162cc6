#pragma once
// What the stream interpreter does to the host screen, told as it happens
// (the screen model holds the result). The window implements it on its
// widgets; the interpreter never sees a widget. The calls come while the
// stream is parsed: they draw, and never reach the host (no transfer, no
// waiting), so that a reply is parsed in one go.
// Texts are bytes of the host's single-byte code page.
#include <string>
#include <vector>

#include "screen/screen_model.h"

class HostScreenSink {
public:
    virtual ~HostScreenSink() = default;

    // LabelRiga<n> (1..14) shows the text, becomes visible and gets the
    // menu-row style (StileVoceMenu).
    virtual void ShowRow(int n, const std::string& testo) = 0;
    // EditCampo<campo> (1..24) placed at the cursor with its text.
    virtual void PosizionaCampo(int campo, const std::string& testo) = 0;
    virtual void PulisciVideo() = 0;
    virtual void ImpostaTitolo(const std::string& testo) = 0;

    // The button becomes visible on row `riga`, from the cell where its
    // marker starts (`colonna`, 1 = first cell).
    virtual void ShowKeyButton(KeyButton tasto, int riga, int colonna) = 0;
    // A new template: hide every key button and PanelImage, clear Image1.
    virtual void HideKeysAndPicture() = 0;
    // LabelBtnConferma, the caption of the confirm key.
    virtual void SetConfirmCaption(const std::string& testo) = 0;

    // MemoBox is emptied and gets these lines.
    virtual void SetMemoLines(const std::vector<std::string>& righe) = 0;

    // The host list (ListView1): set up for a list type, with the heading line.
    virtual void Prepara_Lista_Host(char tipoLista, const std::string& intestazione) = 0;
    virtual void Aggiungi_Voce_Lista(const std::string& riga) = 0;
    // Refresh and show ListView1, shrink ImageZudezeHost to the title bar,
    // hide Label6.
    virtual void ShowHostList() = 0;
    virtual void Nascondi_Lista_Host() = 0;
    virtual void Svuota_Lista_Host() = 0;

    // A field text holding "$PICT=" (Mostra_Immagine_Host): the
    // picture panel at the picture's place, empty. Like every call here it
    // only draws: the picture itself is looked up and fetched by the window
    // once the reply is read (InterpreterState::ImmagineRichiesta).
    virtual void Mostra_Immagine_Host(const ScreenPicture& immagine) = 0;
};
