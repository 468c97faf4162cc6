#pragma once
// An agent's window on a small catalogue, for the tests of the showcase's
// lists and of the customer choice: today's session, a current customer,
// brands 10 and 20 with brand 10's categories 1 and 2, a few articles.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/session.h"
#include "support/window_fixture.h"
#include "ui/catalogue/article_list.h"
#include "ui/catalogue/customer_choice.h"
#include "ui/screen/host_list_view.h"

// Runs `azione` once `pronto` holds, looking again every few milliseconds.
inline void Quando(std::function<bool()> pronto, std::function<void()> azione)
{
    QTimer::singleShot(5, [pronto, azione] {
        if (pronto())
            azione();
        else
            Quando(pronto, azione);
    });
}

// Does `azione` whenever `pronto` holds, looking every few milliseconds,
// until `fatto`.
inline void Finche(std::function<bool()> fatto, std::function<bool()> pronto, std::function<void()> azione)
{
    QTimer::singleShot(5, [fatto, pronto, azione] {
        if (fatto())
            return;
        if (pronto())
            azione();
        Finche(fatto, pronto, azione);
    });
}

inline std::string Leggi(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline std::string Fisso(const std::string& testo, std::size_t n)
{
    return (testo + std::string(n, ' ')).substr(0, n);
}

// An agent with today's session and a current customer, on a small catalogue:
// brands 10 and 20, brand 10's categories 1 and 2.
struct Agente {
    std::vector<RecordHost> profili{ProfiloDiProva(u"Agente", u"127.0.0.1:1", u"AGENTE1", true)};
    FinestraDiProva f{&profili};
    Widgets& w = f.w();
    StatoVetrina& s = f.stato.vetrina;

    Agente()
    {
        Scrivi("vetrina/sessione-AGENTE1.txt", "001  " + DataSistema_GGMMAA(std::time(nullptr)) + "\r\n");
        Scrivi("vetrina/cat1.txt", Fisso("10", 4) + "Penne stilo\r\n" + Fisso("20", 4) + "Quaderni\r\n");
        Scrivi("vetrina/cat2-x-cat1.txt", Fisso("10", 4) + Fisso("1", 4) + Fisso("Sfere", 30) + "\r\n" +
                                              Fisso("10", 4) + Fisso("2", 4) + Fisso("Gel", 30) + "\r\n");
        Scrivi("vetrina/art-x-cat1.txt",
               "10;1;P1;Penna;  blu;1.20;5;;;;;;;22;9;\r\n10;2;G1;Gel;;2.00;;;;;;;;22;9;\r\n"
               "10;1;P2;Penna;  rossa;1.30;0;;;;;;;22;9;\r\n");
        Scrivi("vetrina/art-x-cod.txt", "ABC1;Abaco;;20;1;3.00;;;;;;;;22;1;\r\nABC2;Abaco grande;;20;1;4.00;;;;;;;;22;1;\r\n"
                                        "ABD;Abbecedario;;20;1;5.00;;;;;;;;22;1;\r\n");
        Scrivi("vetrina/clienti.txt", "Rossi;;Via A;;100;001;RB;1;\r\n");
        Scrivi("vetrina/cliente.txt", "100\r\nRossi\r\n");
        s.Cliente.LeggiClienteCorrente();
        f.vetrina().Verifica_Sessione(false);
    }

    void Scrivi(const std::string& nome, const std::string& byte)
    {
        std::filesystem::create_directories(std::filesystem::path(f.cartella.File(nome)).parent_path());
        WriteBytes(f.cartella.File(nome), byte);
    }
    NavigazioneVetrina& navigazione() { return AccessoFinestra::navigazione(*f.finestra); }
    ElenchiArticoli& elenchi() { return AccessoFinestra::elenchi(*f.finestra); }
    SceltaClienteVetrina& sceltaCliente() { return AccessoFinestra::sceltaCliente(*f.finestra); }
    HostListModel* elenco() { return hostListModel(w.ListView1); }
    std::vector<QString> Testi()
    {
        std::vector<QString> t;
        for (int i = 0; i < elenco()->size(); ++i)
            t.push_back(elenco()->item(i).text);
        return t;
    }
    std::vector<QString> Dettagli()
    {
        std::vector<QString> t;
        for (int i = 0; i < elenco()->size(); ++i)
            t.push_back(elenco()->item(i).detail);
        return t;
    }
    std::string Tmpgrid() { return Leggi(f.cartella.File("vetrina/tmpgrid.txt")); }
    // Taps the items of `righe` one after the other, each in the list that is
    // waiting for a choice when its turn comes.
    void TocchiInAttesa(std::vector<int> righe)
    {
        if (righe.empty())
            return;
        QTimer::singleShot(0, [this, righe] {
            navigazione().ListView1ItemClick(righe.front());
            TocchiInAttesa(std::vector<int>(righe.begin() + 1, righe.end()));
        });
    }
    void Tasto(int tasto, const QString& testo)
    {
        QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
        QApplication::sendEvent(w.EditCerca, &giu);
    }
};

