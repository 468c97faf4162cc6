#pragma once
// The settings screen: the connection profiles of the profiles file, one at
// a time on the host screen, paged with the table's keys, a new one added at
// the end, one marked active; leaving saves them, and a change that matters
// to the connection ends the program so that it starts again with it. From
// the showcase it also offers the operating mode and the data maintenance.
#include <functional>

#include "core/hosts_file.h"

class Pannelli;
class ScreenLayers;
class QString;
class RisposteHost;
class TabelleHost;
class VideoHost;
struct ShellWidgets;
struct TerminalWidgets;
struct StatoShell;
struct StatoSessioneHost;
struct StatoVetrina;

class SchermoImpostazioni {
public:
    // `mostraParametriLogin` refreshes the terminal login screen from the
    // active profile; `termina` ends the program.
    SchermoImpostazioni(ShellWidgets& frame, TerminalWidgets& w, StatoShell& shell, StatoSessioneHost& host,
                        StatoVetrina& vetrina, Pannelli& pannelli, ScreenLayers& layers, VideoHost& video, TabelleHost& tabelle,
                        RisposteHost& risposte, std::function<void()> mostraParametriLogin,
                        std::function<void()> termina)
        : frame_(frame), w_(w), shell_(shell), host_(host), vetrina_(vetrina), pannelli_(pannelli), layers_(layers), video_(video),
          tabelle_(tabelle), risposte_(risposte), mostraParametriLogin_(std::move(mostraParametriLogin)),
          termina_(std::move(termina))
    {
    }

    // The whole screen; returns when it is left without a change that needs
    // a restart. The caller sets the session mode for it.
    void Impostazioni(bool daVetrina);
    void MostraRecordHost();
    void AcquisisciRecordHost();
    // The profile's name is typed in the search line, captioned "Server:".
    void EditCercaModificato(const QString& testo);

private:
    void schermo(bool daVetrina);
    void disponi();
    void disponiManutenzione();
    void nascondiManutenzione();
    void attendiTasto();
    // A kept profile with an address that names no host: the screen shows
    // it and says so. True when every address may be saved.
    bool indirizziValidi();
    void salva();

    ShellWidgets& frame_;
    TerminalWidgets& w_;
    StatoShell& shell_;
    StatoSessioneHost& host_;
    StatoVetrina& vetrina_;
    Pannelli& pannelli_;
    ScreenLayers& layers_;
    VideoHost& video_;
    TabelleHost& tabelle_;
    RisposteHost& risposte_;
    std::function<void()> mostraParametriLogin_;
    std::function<void()> termina_;

    ListaHost lista_;
    ListaHost::iterator corrente_;
    bool cambiato_ = false;
};
