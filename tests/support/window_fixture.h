#pragma once
// A real window on a scratch data folder, built the way the program builds it.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "core/hosts_file.h"
#include "ui/app/main_window.h"
#include "hostlink/transport_loader.h"
#include "support/scratch_dir.h"

#ifndef RAZIDE_LIBSSH_MODULE
#error "the window fixture loads the libssh module of the build tree: build with raz_window_fixture()"
#endif

// The way in to the window's parts, for the tests and the benchmarks only.
struct AccessoFinestra {
    static Widgets& w(MainWindow& f) { return f.w; }
    static StatoVideo& v(MainWindow& f) { return f.v; }
    static Pannelli& pannelli(MainWindow& f) { return f.pannelli; }
    static ScreenLayers& layers(MainWindow& f) { return f.layers; }
    static AmbienteHostLink& ambiente(MainWindow& f) { return f.ambiente; }
    static VideoHost& video(MainWindow& f) { return f.video; }
    static Avvio& avvio(MainWindow& f) { return f.avvio; }
    static Vetrina& vetrina(MainWindow& f) { return f.vetrina; }
    static LoginVetrina& login(MainWindow& f) { return f.login; }
    static ManutenzioneDati& manutenzione(MainWindow& f) { return f.manutenzione; }
    static AggiornamentoCatalogo& catalogo(MainWindow& f) { return f.catalogo; }
    static NavigazioneVetrina& navigazione(MainWindow& f) { return f.navigazione; }
    static ElenchiArticoli& elenchi(MainWindow& f) { return f.elenchi; }
    static SceltaClienteVetrina& sceltaCliente(MainWindow& f) { return f.sceltaCliente; }
    static DettaglioArticolo& dettaglio(MainWindow& f) { return f.dettaglio; }
    static ColoriArticolo& colori(MainWindow& f) { return f.colori; }
    static MenuOrdini& menuOrdini(MainWindow& f) { return f.menuOrdini; }
    static GrigliaCarrello& griglia(MainWindow& f) { return f.griglia; }
    static BarraAzioni& azioni(MainWindow& f) { return f.azioni; }
    static std::unique_ptr<TrasportoSsh>& trasporto(MainWindow& f) { return f.trasporto; }
    static SessioneSsh& sessione(MainWindow& f) { return f.sessione; }
    static TrasferimentoSftp& sftp(MainWindow& f) { return f.sftp; }
    static InterpreterState& statoInterprete(MainWindow& f) { return f.statoInterprete; }
    static VistaSchermoHost& vista(MainWindow& f) { return f.vista; }
    static ScreenInterpreter& interprete(MainWindow& f) { return f.interprete; }
    static RisposteHost& risposte(MainWindow& f) { return f.risposte; }
    static ProgrammaHost& programma(MainWindow& f) { return f.programma; }
    static TabelleHost& tabelle(MainWindow& f) { return f.tabelle; }
    static ImmaginiHost& immagini(MainWindow& f) { return f.immagini; }
};

struct FinestraDiProva {
    ScratchDir cartella;
    StatoApp stato;
    std::unique_ptr<MainWindow> finestra;

    // Writes hosts.dat (when `profili` is given) and extra files, then builds the window.
    explicit FinestraDiProva(const std::vector<RecordHost>* profili = nullptr,
                             const std::vector<std::string>& fileVuoti = {},
                             std::unique_ptr<TrasportoSsh> trasporto = nullptr)
    {
        if (profili) {
            std::string byte;
            for (const RecordHost& r : *profili)
                byte += RecordInByte(r);
            WriteBytes(cartella.File("hosts.dat"), byte);
        }
        for (const std::string& nome : fileVuoti) {
            std::filesystem::create_directories(std::filesystem::path(cartella.File(nome)).parent_path());
            WriteBytes(cartella.File(nome), "File di flag\r\n");
        }
        InizializzaStato(stato, "/nonexistent-documents", cartella.Path().string());
        if (!trasporto)
            trasporto = TrasportoDaModulo(RAZIDE_LIBSSH_MODULE);
        finestra = std::make_unique<MainWindow>(stato, LeggiHostAttivo(stato.shell.percorsi.PercorsoHosts),
                                                std::move(trasporto));
        finestra->show();
        finestra->CompletaFinestra();
    }
    Widgets& w() { return AccessoFinestra::w(*finestra); }
    StatoVideo& v() { return AccessoFinestra::v(*finestra); }
    Pannelli& pannelli() { return AccessoFinestra::pannelli(*finestra); }
    VideoHost& video() { return AccessoFinestra::video(*finestra); }
    Avvio& avvio() { return AccessoFinestra::avvio(*finestra); }
    Vetrina& vetrina() { return AccessoFinestra::vetrina(*finestra); }
    std::unique_ptr<TrasportoSsh>& trasporto() { return AccessoFinestra::trasporto(*finestra); }
    SessioneSsh& sessione() { return AccessoFinestra::sessione(*finestra); }
    TrasferimentoSftp& sftp() { return AccessoFinestra::sftp(*finestra); }
    InterpreterState& statoInterprete() { return AccessoFinestra::statoInterprete(*finestra); }
    VistaSchermoHost& vista() { return AccessoFinestra::vista(*finestra); }
    ScreenInterpreter& interprete() { return AccessoFinestra::interprete(*finestra); }
    RisposteHost& risposte() { return AccessoFinestra::risposte(*finestra); }
    ProgrammaHost& programma() { return AccessoFinestra::programma(*finestra); }
    TabelleHost& tabelle() { return AccessoFinestra::tabelle(*finestra); }
    ImmaginiHost& immagini() { return AccessoFinestra::immagini(*finestra); }

};

inline RecordHost ProfiloDiProva(std::u16string_view nome, std::u16string_view indirizzo,
                                 std::u16string_view utenteZudeze, bool attivo,
                                 std::u16string_view opzioni = u"")
{
    RecordHost r;
    InizializzaRecordHost(r);
    TestoInCampo(r, 1, nome);
    TestoInCampo(r, 2, indirizzo);
    TestoInCampo(r, 3, u"sshuser");
    TestoInCampo(r, 4, u"sshpass");
    TestoInCampo(r, 7, utenteZudeze);
    if (attivo)
        TestoInCampo(r, 10, u"S");
    TestoInCampo(r, 11, opzioni);
    return r;
}
