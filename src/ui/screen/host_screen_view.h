#pragma once
// The host screen as the stream interpreter draws it: rows, fields, key
// buttons, title, memo, the host list and the picture panel on the window's
// widgets. The interpreter calls it while it parses the host's stream, so it
// only draws: it reads the screen model and never writes it, and it knows
// nothing that reaches the host (no session, no transfer: scripts/check-layers
// keeps it so). The picture in the panel comes later, once the reply is read
// (HostPictures::LoadHostPicture).
#include "screen/screen_sink.h"

class ShellRoom;
struct TerminalWidgets;
struct ScreenState;
class VideoHost;
class HostListSink;
class QPushButton;

class HostScreenView : public HostScreenSink {
public:
    HostScreenView(ShellRoom& shellRoom, TerminalWidgets& w, const ScreenState& v, VideoHost& video,
                     HostListSink& lista)
        : shellRoom_(shellRoom), w_(w), v_(v), video_(video), lista_(lista)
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
    void Mostra_Immagine_Host(const ScreenPicture& immagine) override;

private:
    QPushButton* keyAt(KeyButton k) const;

    ShellRoom& shellRoom_;
    TerminalWidgets& w_;
    const ScreenState& v_;
    VideoHost& video_;
    HostListSink& lista_;
};
