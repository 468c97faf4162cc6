#pragma once
// The host list (ListView1) as the stream fills it: the face of the host
// tables that the host screen view draws the stream's lists through. Like
// the view's other calls these come while the stream is parsed, so they
// only draw: the article pictures an item lacks are fetched by the tables
// once the reply is read (HostTables::DownloadMissingPictures). The view
// knows the tables by this face alone (scripts/check-layers).
#include <string>

class HostListSink {
public:
    // Set up for a list type (Prepara_Lista_Host).
    virtual void Prepara_Lista_Host(char tipoLista) = 0;
    virtual void Aggiungi_Voce_Lista(const std::string& riga) = 0;
    // Refresh and show ListView1, shrink ImageZudezeHost to the title bar, hide Label6.
    virtual void ShowHostList() = 0;
    virtual void Nascondi_Lista_Host() = 0;
    virtual void Svuota_Lista_Host() = 0;

protected:
    ~HostListSink() = default;
};
