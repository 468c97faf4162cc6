#pragma once
// The settings screen: the connection profiles of the profiles file, one at
// a time on the host screen, paged with the table's keys, a new one added at
// the end, one marked active; leaving (the back key, or closing the window)
// saves them when they changed, and a change that matters to the connection
// ends the program so that it starts again with it. From the showcase it
// also offers the operating mode and the data maintenance.
#include <functional>

#include "core/hosts_file.h"

class Panels;
class ScreenLayers;
class QString;
class HostAnswers;
class HostTables;
class VideoHost;
class ShellRoom;
struct TerminalWidgets;
struct ShellState;
struct HostSessionState;
struct ShowcaseState;

class SettingsScreen {
public:
    // `mostraParametriLogin` refreshes the terminal login screen from the
    // active profile; `termina` ends the program.
    SettingsScreen(ShellRoom& shellRoom, TerminalWidgets& w, ShellState& shell, HostSessionState& host,
                   ShowcaseState& showcase, Panels& panels, ScreenLayers& layers, VideoHost& video, HostTables& tables,
                   HostAnswers& answers, std::function<void()> mostraParametriLogin, std::function<void()> termina)
        : shellRoom_(shellRoom),
          w_(w),
          shell_(shell),
          host_(host),
          vetrina_(showcase),
          pannelli_(panels),
          layers_(layers),
          video_(video),
          tabelle_(tables),
          risposte_(answers),
          mostraParametriLogin_(std::move(mostraParametriLogin)),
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
    void runScreen(bool daVetrina);
    void layOut();
    void layOutMaintenance();
    void hideMaintenance();
    // Until the screen is left with every address good (true, the edits
    // taken), or the window has gone from under it (false, nothing taken).
    bool waitForKey();
    // A kept profile with an address that names no host: the screen shows
    // it and says so. True when every address may be saved.
    bool validAddresses();
    // Saves what leaving asks for, against the profiles the screen opened
    // with; true when the saved change needs a restart.
    bool saveOnLeaving(const ListaHost& aperti);

    ShellRoom& shellRoom_;
    TerminalWidgets& w_;
    ShellState& shell_;
    HostSessionState& host_;
    ShowcaseState& vetrina_;
    Panels& pannelli_;
    ScreenLayers& layers_;
    VideoHost& video_;
    HostTables& tabelle_;
    HostAnswers& risposte_;
    std::function<void()> mostraParametriLogin_;
    std::function<void()> termina_;

    ListaHost lista_;
    ListaHost::iterator corrente_;
};
