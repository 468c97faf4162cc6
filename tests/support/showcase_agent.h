#pragma once
// An agent's window on a small catalogue, for the tests of the showcase's
// lists and of the customer choice: today's session, a current customer,
// brands 10 and 20 with brand 10's categories 1 and 2, a few articles.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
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
inline void When(std::function<bool()> pronto, std::function<void()> azione)
{
    QTimer::singleShot(5, [pronto, azione] {
        if (pronto())
            azione();
        else
            When(pronto, azione);
    });
}

// Does `azione` whenever `pronto` holds, looking every few milliseconds,
// until `fatto`.
inline void Until(std::function<bool()> fatto, std::function<bool()> pronto, std::function<void()> azione)
{
    QTimer::singleShot(5, [fatto, pronto, azione] {
        if (fatto())
            return;
        if (pronto())
            azione();
        Until(fatto, pronto, azione);
    });
}

inline std::string Read(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline std::string Fixed(const std::string& testo, std::size_t n)
{
    return (testo + std::string(n, ' ')).substr(0, n);
}

// An agent with today's session and a current customer, on a small catalogue:
// brands 10 and 20, brand 10's categories 1 and 2.
struct Agent {
    std::vector<RecordHost> profili{TestProfile(u"Agente", u"127.0.0.1:1", u"AGENTE1", true)};
    TestWindow f{&profili};
    Widgets& w = f.w();
    ShowcaseState& s = f.stato.showcase;

    Agent()
    {
        WriteFileData("vetrina/sessione-AGENTE1.txt", "001  " + DataSistema_GGMMAA(std::time(nullptr)) + "\r\n");
        WriteFileData("vetrina/cat1.txt", Fixed("10", 4) + "Penne stilo\r\n" + Fixed("20", 4) + "Quaderni\r\n");
        WriteFileData("vetrina/cat2-x-cat1.txt", Fixed("10", 4) + Fixed("1", 4) + Fixed("Sfere", 30) + "\r\n" +
                                              Fixed("10", 4) + Fixed("2", 4) + Fixed("Gel", 30) + "\r\n");
        WriteFileData("vetrina/art-x-cat1.txt",
               "10;1;P1;Penna;  blu;1.20;5;;;;;;;22;9;\r\n10;2;G1;Gel;;2.00;;;;;;;;22;9;\r\n"
               "10;1;P2;Penna;  rossa;1.30;0;;;;;;;22;9;\r\n");
        WriteFileData("vetrina/art-x-cod.txt",
                      "ABC1;Abaco;;20;1;3.00;;;;;;;;22;1;\r\nABC2;Abaco grande;;20;1;4.00;;;;;;;;22;1;\r\n"
                      "ABD;Abbecedario;;20;1;5.00;;;;;;;;22;1;\r\n");
        WriteFileData("vetrina/clienti.txt", "Rossi;;Via A;;100;001;RB;1;\r\n");
        WriteFileData("vetrina/cliente.txt", "100\r\nRossi\r\n");
        s.Customer.LeggiClienteCorrente();
        f.showcase().Verifica_Sessione(false);
    }

    void WriteFileData(const std::string& nome, const std::string& byte)
    {
        std::filesystem::create_directories(std::filesystem::path(f.cartella.File(nome)).parent_path());
        WriteBytes(f.cartella.File(nome), byte);
    }
    ShowcaseBrowse& browse() { return WindowAccess::browse(*f.finestra); }
    // A tap on a list item or a table row, as the window takes it.
    void TapList(int riga) { WindowAccess::tapList(*f.finestra, riga); }
    void TapTable(int riga) { WindowAccess::tapTable(*f.finestra, riga); }
    ArticleList& lists() { return WindowAccess::lists(*f.finestra); }
    CustomerChoice& customerChoice() { return WindowAccess::customerChoice(*f.finestra); }
    HostListModel* listing() { return hostListModel(w.ListView1); }
    // The line that stands in the list's place while it has no item.
    QLabel* EmptyNotice() { return w.ListView1->viewport()->findChild<QLabel*>("EmptyListNotice"); }
    std::vector<QString> Texts()
    {
        std::vector<QString> t;
        for (int i = 0; i < listing()->size(); ++i)
            t.push_back(listing()->item(i).text);
        return t;
    }
    std::vector<QString> Details()
    {
        std::vector<QString> t;
        for (int i = 0; i < listing()->size(); ++i)
            t.push_back(listing()->item(i).detail);
        return t;
    }
    std::string Tmpgrid() { return Read(f.cartella.File("vetrina/tmpgrid.txt")); }
    // Taps the items of `righe` one after the other, each in the list that is
    // waiting for a choice when its turn comes.
    void PendingTouches(std::vector<int> righe)
    {
        if (righe.empty())
            return;
        QTimer::singleShot(0, [this, righe] {
            TapList(righe.front());
            PendingTouches(std::vector<int>(righe.begin() + 1, righe.end()));
        });
    }
    void PressKey(int tasto, const QString& testo)
    {
        QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
        QApplication::sendEvent(w.EditCerca, &giu);
    }
};

