#pragma once
// The showcase's login: the panel and its buttons in both flavours (an
// agent's login publishes the session file, a customer's is checked by the
// host), the remembered login of "login.dat" and the registration request.
#include <string>
#include <vector>

#include "screen/launch_line.h"

class Pannelli;
class ProgrammaHost;
class SessioneSsh;
class TrasferimentoSftp;
class Vetrina;
class AggiornamentoCatalogo;
class ManutenzioneDati;
struct ShellWidgets;
struct TerminalWidgets;
struct ShowcaseWidgets;
struct StatoShell;
struct StatoVetrina;
struct StatoSessioneHost;
struct DatiCollegamento;

class LoginVetrina {
public:
    LoginVetrina(ShellWidgets& frame, TerminalWidgets& terminale, ShowcaseWidgets& w, StatoShell& shell,
                 StatoVetrina& vetrina, StatoSessioneHost& host, DatiCollegamento& collegamento,
                 Pannelli& pannelli, Vetrina& vista, AggiornamentoCatalogo& catalogo,
                 ManutenzioneDati& manutenzione, ProgrammaHost& programma, SessioneSsh& sessione,
                 TrasferimentoSftp& sftp)
        : frame_(frame), terminale_(terminale), w_(w), shell_(shell), vetrina_(vetrina), host_(host),
          collegamento_(collegamento), pannelli_(pannelli), vista_(vista),
          catalogo_(catalogo), manutenzione_(manutenzione), programma_(programma), sessione_(sessione), sftp_(sftp)
    {
    }

    void MostraLoginVetrina();
    void LeggiLoginSalvato();
    void SalvaLogin();
    void BtnLoginVetrinaClick();
    void BtnEntraVetrinaClick();
    void BtnEsciLoginVetrinaClick();
    void LabelRegistratiClick();
    // The first login's refresh, cut off by the program's end, starts again
    // while the agent's session holds.
    void RiprendiPrimoAggiornamento();
    bool PrimoAggiornamentoInSospeso() const;

private:
    void loginAgente(const std::string& password);
    void loginCliente(const std::string& codice, const std::string& password);
    void primoAggiornamento();
    bool eseguiRichiesta(const std::string& programma, const std::vector<ArgomentoLancio>& valori = {});
    std::string fileLogin() const;

    bool nuovaImpaginazione_ = false;  // the session brought another layout of the pages
    ShellWidgets& frame_;
    TerminalWidgets& terminale_;
    ShowcaseWidgets& w_;
    StatoShell& shell_;
    StatoVetrina& vetrina_;
    StatoSessioneHost& host_;
    DatiCollegamento& collegamento_;
    Pannelli& pannelli_;
    Vetrina& vista_;
    AggiornamentoCatalogo& catalogo_;
    ManutenzioneDati& manutenzione_;
    ProgrammaHost& programma_;
    SessioneSsh& sessione_;
    TrasferimentoSftp& sftp_;
};
