/*
 * Answers the host program's pending request, held in i_, on behalf of the user. Rispondi_Host
 * chooses a message notice, a yes/no/cancel question, a memo or a field input. Screenalfa opens
 * the right field and spins the event loop until a click handler sets a key, an exit or a choice
 * in r_, then reads the field back. The click handlers only set r_ and show a wait panel, and the
 * reply itself always goes out from Rispondi_Host through sessione_. AttendiSceltaVetrina uses the
 * same flags to wait for a choice in showcase mode.
 */
#include "ui/screen/answers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/screen/screen_metrics.h"
#include "ui/app/state.h"
#include "core/text_helpers.h"
#include "ui/app/waits.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/widgets.h"
#include "ui/screen/screen_widgets.h"
#include "hostlink/ssh_session.h"
#include "ui/screen/host_pictures.h"
#include "ui/screen/host_tables.h"
#include "screen/answer_bytes.h"
#include "screen/host_lists.h"
#include "screen/interpreter.h"

namespace {

// Leading and trailing blanks and control characters go.
std::string senzaSpazi(const std::string& testo)
{
    // The view is given length 7 so that '\0' is among the skipped characters, which a plain C
    // string would cut off. At the end, every byte up to a space is dropped, so "  ab\t" gives
    // "ab".
    const std::size_t inizio = testo.find_first_not_of(std::string_view(" \t\r\n\f\v\0", 7));
    if (inizio == std::string::npos)
        return {};
    std::size_t fine = testo.size();
    while (fine > inizio && static_cast<unsigned char>(testo[fine - 1]) <= ' ')
        --fine;
    return testo.substr(inizio, fine - inizio);
}

void impostaAspetto(QLineEdit* campo, bool attivo)
{
    QFont f = campo->font();
    // A field open for input shows bold red text, and a closed one normal black text.
    f.setBold(attivo);
    campo->setFont(f);
    QPalette p = campo->palette();
    p.setColor(QPalette::Text, attivo ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
    campo->setPalette(p);
}

}  // namespace

void RisposteHost::attesa(const char* testo)
{
    pannelli_.MostraAttesa(QString::fromUtf8(testo));
}

bool RisposteHost::elencoVisibile() const
{
    return w_.StringGrid1->isVisible() || w_.ListView1->isVisible();
}

AzioneUtente RisposteHost::azione() const
{
    // A choice counts as sent whenever a list is up, as well as when it was flagged.
    return {r_.UscitaRichiesta, r_.SceltaFatta, elencoVisibile() || r_.SceltaInviata, r_.TastoPremuto, r_.CampoToccato};
}

void RisposteHost::Rispondi_Host()
{
    // A key request clears the prompt and the default, waits for a key, and sends only the key
    // reply.
    if (i_.RichiestaTasto) {
        i_.TestoRichiesta.clear();
        i_.ValorePredefinito.clear();
        Screenalfa(i_.TestoRichiesta, i_.RichiestaTasto);
        sessione_.InviaRisposta(RispostaRichiestaTasto(azione()));
        return;
    }
    if (!i_.RichiestaInput)
        return;

    if (i_.ModoMessaggio) {
        i_.ModoMessaggio = false;
        pannelli_.AvvisoPannello(DaHost(i_.TestoRichiesta));
        r_.TastoPremuto.clear();
        r_.UscitaRichiesta = false;
        i_.TestoRichiesta.clear();
        i_.RispostaData = true;
    } else if (i_.ModoDomanda) {
        i_.ModoDomanda = false;
        r_.TastoPremuto.clear();
        r_.UscitaRichiesta = false;
        const char risposta = pannelli_.ChiediSiNoAnnulla(DaHost(i_.TestoRichiesta));
        // Cancel becomes an exit, No becomes the key "<", and any other answer becomes ";".
        if (risposta == 'A')
            r_.UscitaRichiesta = true;
        else
            r_.TastoPremuto = risposta == 'N' ? "<" : ";";
        i_.RispostaData = true;
    } else if (i_.ModoMemo) {
        i_.ModoMemo = false;
        r_.TastoPremuto.clear();
        r_.UscitaRichiesta = false;
        const char risposta = pannelli_.PannelloMessaggio(QString(), 3);
        // Only 'S' and 'A' survive into the first character of the answer, and anything else
        // becomes '\0'. Only 'S' asks for the memo to be sent.
        const char primo = risposta == 'S' ? 'S' : risposta == 'A' ? 'A' : '\0';
        if (i_.TestoRichiesta.empty())
            i_.TestoRichiesta.push_back(primo);
        else
            i_.TestoRichiesta[0] = primo;
        r_.InviaMemo = primo == 'S';
    } else {
        Screenalfa(i_.TestoRichiesta, i_.RichiestaTasto);
    }

    const bool conMemo = r_.InviaMemo && !r_.UscitaRichiesta;
    // The vector lives outside the call so that the pointer passed to RispostaRichiestaInput stays
    // valid during it.
    const std::vector<std::string> memo =
        conMemo ? RigheMemo(PerHost(frame_.MemoBox->toPlainText())) : std::vector<std::string>();
    sessione_.InviaRisposta(
        RispostaRichiestaInput(azione(), i_.TestoRichiesta, i_.ValorePredefinito, conMemo ? &memo : nullptr));
    // InviaMemo is cleared once the memo has gone, so the next reply does not carry it again.
    if (conMemo)
        r_.InviaMemo = false;
}

QLineEdit* RisposteHost::campoDaAprire(bool attesaTasto)
{
    TerminalWidgets& w = w_;
    if (elencoVisibile()) {
        // The search line takes typing only when the list type can be searched.
        w.EditCerca->setReadOnly(!ListaCercabile(i_.TipoLista));
        return attesaTasto ? w.EditReadKbd : w.EditCerca;
    }
    if (attesaTasto)
        return w.EditReadKbd;
    if (i_.Ult_Posizione >= 1 && i_.Ult_Posizione <= i_.NumCampi)
        return i_.Ult_Posizione <= 24 ? w.EditCampo[i_.Ult_Posizione - 1] : nullptr;
    // An out-of-range position closes the window, and Screenalfa then sees ChiusuraFinestra and
    // answers with an exit.
    pannelli_.MostraMessaggio(QStringLiteral("Screenalfa(): Errore in Ult_Posizione"));
    finestra_->close();
    return nullptr;
}

void RisposteHost::Screenalfa(std::string& valore, bool& attesaTasto)
{
    frame_.PanelMessaggioVetrina->hide();
    QLineEdit* campo = campoDaAprire(attesaTasto);
    if (shell_.ChiusuraFinestra) {
        r_.UscitaRichiesta = true;
        return;
    }
    if (campo)
        Entra_Campo(campo, valore, attesaTasto);
    // Over a list that can be searched, what the user types goes to its search line.
    if (elencoVisibile() && w_.EditCerca->isVisible() && !w_.EditCerca->isReadOnly())
        w_.EditCerca->setFocus();
    // These are cleared before waiting, so an earlier click cannot end the wait at once.
    r_.UscitaRichiesta = false;
    r_.SceltaFatta = false;
    r_.SceltaInviata = false;
    r_.TastoPremuto.clear();
    // The read-back is padded to the incoming length, so a value "AB   " edited to "X" returns "X
    // ".
    const std::size_t lunghezza = valore.size();
    pannelli_.ScriviLog(attesaTasto ? QStringLiteral("Screenalfa: Ciclo attesa iniziato (readkbd su host)")
                                       : QStringLiteral("Screenalfa: Ciclo attesa iniziato (screenalfa su host)"));
    AttendiFinche(shell_, [this] { return !r_.TastoPremuto.empty() || r_.UscitaRichiesta || r_.SceltaFatta; });
    if (shell_.ChiusuraFinestra)
        r_.UscitaRichiesta = true;

    if (elencoVisibile()) {
        if (!r_.UscitaRichiesta)
            valore = Esci_Campo(w_.EditCerca, lunghezza);
    } else if (i_.Ult_Posizione >= 1 && i_.Ult_Posizione <= 24) {
        const std::string testo = Esci_Campo(w_.EditCampo[i_.Ult_Posizione - 1], lunghezza);
        if (!attesaTasto)
            valore = testo;
    }
    if (attesaTasto)
        Esci_Campo(w_.EditReadKbd, 0);
    // The flag is passed by reference, so this also marks the caller's key request as served.
    attesaTasto = false;
}

void RisposteHost::Entra_Campo(QLineEdit* campo, const std::string& valore, bool attesaTasto)
{
    campo->setText(DaHost(senzaSpazi(valore)));
    campo->setReadOnly(false);
    campo->setFocus();
    if (attesaTasto) {
        w_.ImageCerca->hide();
        return;
    }
    // The numeric keyboard hint is one-shot: it is cleared as soon as it is applied.
    campo->setInputMethodHints(i_.TastieraNumerica ? Qt::ImhDigitsOnly : Qt::ImhNone);
    i_.TastieraNumerica = false;
    impostaAspetto(campo, true);
    const int cella = v_.geometria.metriche.LarghezzaCarattere;
    // The search icon sits one character cell inside the field's right end, so a field at x 100
    // and 200 wide with a 10-pixel cell puts it at 290.
    w_.ImageCerca->setGeometry(campo->x() + campo->width() - cella, campo->y(), w_.ImageCerca->width(),
                                 campo->height());
    w_.ImageCerca->show();
    w_.ImageCerca->raise();
    // The cursor goes to the end of the text without selecting it.
    campo->end(false);
}

std::string RisposteHost::Esci_Campo(QLineEdit* campo, std::size_t lunghezza)
{
    std::string risultato = PerHost(campo->text());
    if (risultato.size() < lunghezza)
        risultato.append(lunghezza - risultato.size(), ' ');
    campo->setReadOnly(true);
    impostaAspetto(campo, false);
    w_.ImageCerca->hide();
    return risultato;
}

void RisposteHost::BtnConfermaClick()
{
    // While a picture is enlarged the key only puts it back.
    if (immagini_.ImmagineIngrandita()) {
        immagini_.Ripristina_Immagine();
        return;
    }
    w_.ImageCerca->hide();
    if (!frame_.PanelMessaggio->isVisible())
        attesa("Elaborazione in corso...");
    // Each button sets one key in TastoPremuto and the wait loop sends it: "D" here, then "=",
    // ">", "R", "Q" and "I" below.
    r_.TastoPremuto = "D";
}

// Over a table or a list, Enter is no choice (a choice is a tap on a row):
// it sends the search typed so far, and nothing when there is none.
bool RisposteHost::AttendiSceltaVetrina()
{
    // The choice and exit are reset before waiting, and the result is true only for a choice made
    // without an exit.
    AzzeraSceltaEUscita();
    host_.ModalitaSessione = ModoSessione::Vetrina;
    AttendiFinche(shell_, [this] { return r_.SceltaFatta || r_.UscitaRichiesta; });
    return r_.SceltaFatta && !r_.UscitaRichiesta;
}

void RisposteHost::SceltaDaElenco(bool inviata)
{
    r_.SceltaFatta = true;
    // SceltaInviata only turns on here. Screenalfa clears it before each wait.
    r_.SceltaInviata = r_.SceltaInviata || inviata;
}

void RisposteHost::ButtonInvioClick()
{
    if (elencoVisibile()) {
        tabelle_.ButtonAvantiGridClick();
        return;
    }
    r_.SceltaFatta = true;
}

void RisposteHost::ImageCercaClick()
{
    w_.ImageCerca->hide();
    attesa("Ricerca in corso...");
    r_.TastoPremuto = "=";
    w_.LabelCerca->setFocus();
}

void RisposteHost::BtnModificaClick()
{
    w_.ImageCerca->hide();
    attesa("Prego attendere...");
    r_.TastoPremuto = ">";
}

void RisposteHost::BtnNuovoClick()
{
    w_.ImageCerca->hide();
    attesa("Prego attendere...");
    r_.TastoPremuto = "R";
}

void RisposteHost::ButtonSeguentiClick()
{
    // Paging shows a wait panel only in host mode.
    if (host_.ModalitaSessione == ModoSessione::Host)
        attesa("Ricerca in corso...");
    r_.TastoPremuto = "Q";
}

void RisposteHost::ButtonIndietroClick()
{
    if (host_.ModalitaSessione == ModoSessione::Host)
        attesa("Ricerca in corso...");
    r_.TastoPremuto = "I";
}

// "Indietro" abandons the request: the host program gets an escape. While a
// picture is enlarged it only puts the picture back.
bool RisposteHost::BtnEsciClick(bool senzaAttesa)
{
    if (immagini_.ImmagineIngrandita()) {
        immagini_.Ripristina_Immagine();
        return false;
    }
    w_.ImageCerca->hide();
    // Pending events are handled before the exit is flagged.
    PompaEventi();
    if (!senzaAttesa && !frame_.PanelMessaggio->isVisible())
        attesa("Prego attendere...");
    r_.UscitaRichiesta = true;
    return true;
}

void RisposteHost::EditCampoEnter(int campo)
{
    // Only a field that is not open for input turns Enter into the key "V", together with its
    // 1-based number.
    if (!w_.EditCampo[campo - 1]->isReadOnly())
        return;
    r_.TastoPremuto = "V";
    r_.CampoToccato = campo;
}

void RisposteHost::LabelRigaClick(int riga)
{
    // A row whose label carries no menu number above zero is ignored.
    const long long numero = NumeroVoceMenu(SS(w_.LabelRiga[riga - 1]->text()));
    if (numero <= 0)
        return;
    if (i_.Ult_Posizione >= 1 && i_.Ult_Posizione <= 24)
        w_.EditCampo[i_.Ult_Posizione - 1]->setText(QS(FormattaNumero(double(numero), 2, 0)));
    r_.SceltaFatta = true;
    frame_.PanelMessaggioVetrina->show();
    frame_.PanelMessaggioVetrina->raise();
}

void RisposteHost::BtnLogoutClick()
{
    immagini_.Ripristina_Immagine();
    // The picture is restored first. A yes flags the logout and an exit, and any other answer only
    // removes the wait panel.
    if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma chiusura incondizionata della sessione ?")) == 'S') {
        host_.RichiestaLogout = true;
        r_.UscitaRichiesta = true;
        return;
    }
    pannelli_.TogliAttesa();
    PompaEventi();
}
