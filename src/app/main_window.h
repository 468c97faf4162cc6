#pragma once
// The program's one window: owns every widget and the parts that work on them.
#include <QMainWindow>
#include <memory>

#include "app/context.h"
#include "app/host_screen.h"
#include "app/panels.h"
#include "app/startup.h"
#include "app/state.h"
#include "app/waits.h"
#include "app/widgets.h"
#include "hostlink/libssh_transport.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "screen/answers.h"
#include "screen/host_pictures.h"
#include "screen/host_program.h"
#include "screen/host_screen_view.h"
#include "screen/host_tables.h"
#include "screen/interpreter.h"

// The program's font for every widget; set once the application exists.
void ImpostaFontProgramma();

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Without a transport the window talks SSH through libssh.
    explicit MainWindow(StatoApp& stato, std::unique_ptr<TrasportoSsh> trasporto = nullptr);

    Widgets w;
    StatoVideo v;
    Contesto ctx;
    Pannelli pannelli;
    VideoHost video;
    Avvio avvio;
    std::unique_ptr<TrasportoSsh> trasporto;
    AmbienteHostLink ambiente;
    SessioneSsh sessione;
    TrasferimentoSftp sftp;
    InterpreterState statoInterprete;
    VistaSchermoHost vista;
    ScreenInterpreter interprete;
    RisposteHost risposte;
    ProgrammaHost programma;
    TabelleHost tabelle;
    ImmaginiHost immagini;
    FiltroAttesaHost* filtroAttesa = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void collegaSegnali();
    void collegaVideoHost();
    bool tastoDelCampo(int tasto);
    AmbienteHostLink creaAmbiente();
    void BtnEsciVetrinaClick();
};
