#pragma once
// The host screen as the stream interpreter draws it: rows, fields, key
// buttons, title and memo on the window's widgets.
#include "screen/screen_sink.h"

struct ShellWidgets;
struct TerminalWidgets;
struct StatoVideo;
class VideoHost;
class TabelleHost;
class ImmaginiHost;
class QPushButton;

class VistaSchermoHost : public HostScreenSink {
public:
    VistaSchermoHost(ShellWidgets& frame, TerminalWidgets& w, StatoVideo& v, VideoHost& video, TabelleHost& tabelle,
                     ImmaginiHost& immagini)
        : frame_(frame), w_(w), v_(v), video_(video), tabelle_(tabelle), immagini_(immagini)
    {
    }

    void ShowRow(int n, const std::string& testo) override;
    void PosizionaCampo(int campo, const std::string& testo) override;
    void PulisciVideo() override;
    void ImpostaTitolo(const std::string& testo) override;
    void ShowKeyButton(KeyButton tasto, int riga, int colonna) override;
    void HideKeysAndPicture() override;
    void SetConfirmCaption(const std::string& testo) override;
    void SetMemoLines(const std::vector<std::string>& righe) override;

    void Prepara_Lista_Host(char tipoLista, const std::string& intestazione) override;
    void Aggiungi_Voce_Lista(const std::string& riga) override;
    void ShowHostList() override;
    void Nascondi_Lista_Host() override;
    void Svuota_Lista_Host() override;
    void Mostra_Immagine_Host(const std::string& nome) override;

private:
    QPushButton* tasto(KeyButton k) const;

    ShellWidgets& frame_;
    TerminalWidgets& w_;
    StatoVideo& v_;
    VideoHost& video_;
    TabelleHost& tabelle_;
    ImmaginiHost& immagini_;
};
