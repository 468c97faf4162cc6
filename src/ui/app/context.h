#pragma once
// What every part of the window works on: the widgets, the unit-level state
// and the other parts it calls.
class QWidget;
struct Widgets;
struct StatoApp;
struct StatoVideo;
class Pannelli;
class VideoHost;
class Avvio;
class SessioneSsh;
class TrasferimentoSftp;
class TabelleHost;
class ImmaginiHost;

struct Contesto {
    QWidget* finestra;
    Widgets& w;
    StatoApp& s;
    StatoVideo& v;
    Pannelli* pannelli = nullptr;
    VideoHost* video = nullptr;
    Avvio* avvio = nullptr;
    SessioneSsh* sessione = nullptr;
    TrasferimentoSftp* sftp = nullptr;
    TabelleHost* tabelle = nullptr;
    ImmaginiHost* immagini = nullptr;
};
