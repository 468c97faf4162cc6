/*
 * Answers the host program's pending request, choosing the path from the interpreter's flags: a
 * key request, a message, a yes/no question, a memo, or a field to fill. Screenalfa opens the
 * right field and pumps events until the click handlers below set the answer state r_. It then
 * closes the field and reads its value. Rispondi_Host turns that state, with the interpreter's
 * prompt and default, into answer bytes sent through the SSH session. The handlers run only inside
 * that wait, and each one only sets r_ and shows a wait text.
 */
#include "ui/screen/host_answers.h"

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
#include "ui/app/shell_room.h"
#include "ui/screen/screen_widgets.h"
#include "hostlink/ssh_session.h"
#include "ui/screen/host_pictures.h"
#include "ui/screen/host_tables.h"
#include "screen/answer_bytes.h"
#include "screen/host_lists.h"
#include "screen/interpreter.h"

namespace {

// Leading and trailing blanks and control characters go.
std::string withoutSpaces(const std::string& testo)
{
    // The leading set counts NUL among the blanks, while the trailing loop drops any byte up to
    // the space; for example "  42\r\n" becomes "42".
    const std::size_t inizio = testo.find_first_not_of(std::string_view(" \t\r\n\f\v\0", 7));
    if (inizio == std::string::npos)
        return {};
    std::size_t fine = testo.size();
    while (fine > inizio && static_cast<unsigned char>(testo[fine - 1]) <= ' ')
        --fine;
    return testo.substr(inizio, fine - inizio);
}

// The field being edited shows bold red text, and a closed field plain black.
void setLook(QLineEdit* campo, bool active)
{
    QFont f = campo->font();
    f.setBold(active);
    campo->setFont(f);
    QPalette p = campo->palette();
    p.setColor(QPalette::Text, active ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
    campo->setPalette(p);
}

}  // namespace

void HostAnswers::waitStep(const char* testo)
{
    pannelli_.MostraAttesa(QString::fromUtf8(testo));
}

bool HostAnswers::listVisible() const
{
    return w_.StringGrid1->isVisible() || w_.ListView1->isVisible();
}

UserAction HostAnswers::userAction() const
{
    // A visible table or list counts the same as a list that has already sent its own answer line.
    return {r_.UscitaRichiesta, r_.SceltaFatta, listVisible() || r_.SceltaInviata, r_.TastoPremuto, r_.CampoToccato};
}

void HostAnswers::Rispondi_Host()
{
    // Screenalfa clears RichiestaTasto through its reference, so the key request is answered only
    // once.
    if (i_.RichiestaTasto) {
        i_.TestoRichiesta.clear();
        i_.ValorePredefinito.clear();
        Screenalfa(i_.TestoRichiesta, i_.RichiestaTasto);
        sessione_.SendAnswer(KeyRequestAnswer(userAction()));
        return;
    }
    if (!i_.RichiestaInput)
        return;

    // A message needs no input: the notice is shown and the answer goes out with no key and no
    // escape.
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
        // 'A' becomes an escape, 'N' becomes "<", and any other reply becomes ";"; for example 'S'
        // sends ";".
        const char risposta = pannelli_.ChiediSiNoAnnulla(DaHost(i_.TestoRichiesta));
        if (risposta == 'A')
            r_.UscitaRichiesta = true;
        else
            r_.TastoPremuto = risposta == 'N' ? "<" : ";";
        i_.RispostaData = true;
    } else if (i_.ModoMemo) {
        i_.ModoMemo = false;
        r_.TastoPremuto.clear();
        r_.UscitaRichiesta = false;
        // The memo reply goes in the first character of the prompt text: 'S', 'A', or NUL for
        // anything else. Only 'S' makes the memo's lines follow the answer.
        const char risposta = pannelli_.PannelloMessaggio(QString(), 3);
        const char primo = risposta == 'S' ? 'S' : risposta == 'A' ? 'A' : '\0';
        if (i_.TestoRichiesta.empty())
            i_.TestoRichiesta.push_back(primo);
        else
            i_.TestoRichiesta[0] = primo;
        r_.InviaMemo = primo == 'S';
    } else {
        Screenalfa(i_.TestoRichiesta, i_.RichiestaTasto);
    }

    // Memo lines go only with an answer that is not an escape, and InviaMemo is cleared after they
    // are sent so the next answer does not repeat them.
    const bool conMemo = r_.InviaMemo && !r_.UscitaRichiesta;
    const std::vector<std::string> memo =
        conMemo ? MemoLinesOf(PerHost(shellRoom_.MemoBox()->toPlainText())) : std::vector<std::string>();
    sessione_.SendAnswer(
        InputRequestAnswer(userAction(), i_.TestoRichiesta, i_.ValorePredefinito, conMemo ? &memo : nullptr));
    if (conMemo)
        r_.InviaMemo = false;
}

// Over a list, the search line opens read-only unless the list type can be searched. Outside a
// list, a field position from 1 to NumCampi opens that field, except positions above 24, which
// have no widget and open nothing. Any other position shows an error and closes the window.
QLineEdit* HostAnswers::fieldToOpen(bool attesaTasto)
{
    TerminalWidgets& w = w_;
    if (listVisible()) {
        w.EditCerca->setReadOnly(!SearchableList(i_.TipoLista));
        return attesaTasto ? w.EditReadKbd : w.EditCerca;
    }
    if (attesaTasto)
        return w.EditReadKbd;
    if (i_.Ult_Posizione >= 1 && i_.Ult_Posizione <= i_.NumCampi)
        return i_.Ult_Posizione <= 24 ? w.EditCampo[i_.Ult_Posizione - 1] : nullptr;
    pannelli_.MostraMessaggio(QStringLiteral("Screenalfa(): Errore in Ult_Posizione"));
    finestra_->close();
    return nullptr;
}

void HostAnswers::Screenalfa(std::string& valore, bool& attesaTasto)
{
    shellRoom_.PanelMessaggioVetrina()->hide();
    QLineEdit* campo = fieldToOpen(attesaTasto);
    // A closing window counts as an escape, with no wait.
    if (shell_.ChiusuraFinestra) {
        r_.UscitaRichiesta = true;
        return;
    }
    if (campo)
        Entra_Campo(campo, valore, attesaTasto);
    // Over a list that can be searched, what the user types goes to its search line.
    if (listVisible() && w_.EditCerca->isVisible() && !w_.EditCerca->isReadOnly())
        w_.EditCerca->setFocus();
    // Stale answers are cleared after the field opens and before the wait, so only input given
    // during this wait counts.
    r_.UscitaRichiesta = false;
    r_.SceltaFatta = false;
    r_.SceltaInviata = false;
    r_.TastoPremuto.clear();
    // The returned text is padded back to the prompt's length; for example, a prompt of "ABC  "
    // (5) with the input "X" gives "X    ".
    const std::size_t lunghezza = valore.size();
    pannelli_.ScriviLog(attesaTasto ? QStringLiteral("Screenalfa: Ciclo attesa iniziato (readkbd su host)")
                                       : QStringLiteral("Screenalfa: Ciclo attesa iniziato (screenalfa su host)"));
    // Any key, escape or choice ends the wait.
    WaitUntil(shell_, [this] { return !r_.TastoPremuto.empty() || r_.UscitaRichiesta || r_.SceltaFatta; });
    if (shell_.ChiusuraFinestra)
        r_.UscitaRichiesta = true;

    // A list returns its search text unless the request was escaped. A field's text replaces the
    // value only for an input request, not for a key wait.
    if (listVisible()) {
        if (!r_.UscitaRichiesta)
            valore = Esci_Campo(w_.EditCerca, lunghezza);
    } else if (i_.Ult_Posizione >= 1 && i_.Ult_Posizione <= 24) {
        const std::string testo = Esci_Campo(w_.EditCampo[i_.Ult_Posizione - 1], lunghezza);
        if (!attesaTasto)
            valore = testo;
    }
    if (attesaTasto)
        Esci_Campo(w_.EditReadKbd, 0);
    attesaTasto = false;
}

// In a key wait, the keyboard field takes focus without the active look or the search image.
void HostAnswers::Entra_Campo(QLineEdit* campo, const std::string& valore, bool attesaTasto)
{
    campo->setText(DaHost(withoutSpaces(valore)));
    campo->setReadOnly(false);
    campo->setFocus();
    if (attesaTasto) {
        w_.ImageCerca->hide();
        return;
    }
    // The numeric keyboard hint is used once, then TastieraNumerica is reset for the next field.
    campo->setInputMethodHints(i_.TastieraNumerica ? Qt::ImhDigitsOnly : Qt::ImhNone);
    i_.TastieraNumerica = false;
    setLook(campo, true);
    const int cell = v_.geometria.metriche.LarghezzaCarattere;
    // The search image covers the last character cell at the field's right edge.
    w_.ImageCerca->setGeometry(campo->x() + campo->width() - cell, campo->y(), w_.ImageCerca->width(),
                                 campo->height());
    w_.ImageCerca->show();
    w_.ImageCerca->raise();
    campo->end(false);
}

// The field is made read-only again, so EditCampoEnter treats later taps on it as taps.
std::string HostAnswers::Esci_Campo(QLineEdit* campo, std::size_t lunghezza)
{
    std::string risultato = PerHost(campo->text());
    if (risultato.size() < lunghezza)
        risultato.append(lunghezza - risultato.size(), ' ');
    campo->setReadOnly(true);
    setLook(campo, false);
    w_.ImageCerca->hide();
    return risultato;
}

void HostAnswers::BtnConfermaClick()
{
    // While a picture is enlarged the key only puts it back.
    if (immagini_.ImmagineIngrandita()) {
        immagini_.Ripristina_Immagine();
        return;
    }
    w_.ImageCerca->hide();
    if (!shellRoom_.PanelMessaggio()->isVisible())
        waitStep("Elaborazione in corso...");
    r_.TastoPremuto = "D";
}

// Over a table or a list, Enter is no choice (a choice is a tap on a row):
// it sends the search typed so far, and nothing when there is none.
bool HostAnswers::WaitForShowcaseChoice()
{
    // The session switches to Showcase mode while it waits, and an escape outweighs a choice.
    ResetChoiceAndExit();
    host_.ModalitaSessione = SessionMode::Showcase;
    WaitUntil(shell_, [this] { return r_.SceltaFatta || r_.UscitaRichiesta; });
    return r_.SceltaFatta && !r_.UscitaRichiesta;
}

void HostAnswers::ChoiceFromList(bool inviata)
{
    r_.SceltaFatta = true;
    // SceltaInviata stays true once any choice has sent its line, until Screenalfa clears it.
    r_.SceltaInviata = r_.SceltaInviata || inviata;
}

void HostAnswers::ButtonInvioClick()
{
    // Over a table or list, Enter goes to the tables' forward handler instead of making a choice.
    if (listVisible()) {
        tabelle_.ButtonAvantiGridClick();
        return;
    }
    r_.SceltaFatta = true;
}

void HostAnswers::ImageCercaClick()
{
    w_.ImageCerca->hide();
    waitStep("Ricerca in corso...");
    r_.TastoPremuto = "=";
    // Focus leaves the field for the search label.
    w_.LabelCerca->setFocus();
}

void HostAnswers::BtnModificaClick()
{
    w_.ImageCerca->hide();
    waitStep("Prego attendere...");
    r_.TastoPremuto = ">";
}

void HostAnswers::BtnNuovoClick()
{
    w_.ImageCerca->hide();
    waitStep("Prego attendere...");
    r_.TastoPremuto = "R";
}

void HostAnswers::ButtonSeguentiClick()
{
    // The wait text shows only in Host mode; the key is set in every mode.
    if (host_.ModalitaSessione == SessionMode::Host)
        waitStep("Ricerca in corso...");
    r_.TastoPremuto = "Q";
}

void HostAnswers::ButtonIndietroClick()
{
    if (host_.ModalitaSessione == SessionMode::Host)
        waitStep("Ricerca in corso...");
    r_.TastoPremuto = "I";
}

// "Indietro" abandons the request: the host program gets an escape. While a
// picture is enlarged it only puts the picture back.
bool HostAnswers::BtnEsciClick(bool senzaAttesa)
{
    if (immagini_.ImmagineIngrandita()) {
        immagini_.Ripristina_Immagine();
        return false;
    }
    w_.ImageCerca->hide();
    PumpEvents();
    if (!senzaAttesa && !shellRoom_.PanelMessaggio()->isVisible())
        waitStep("Prego attendere...");
    r_.UscitaRichiesta = true;
    return true;
}

void HostAnswers::EditCampoEnter(int campo)
{
    // An editable field is being typed in, so only taps on read-only fields answer "V" with their
    // 1-based index.
    if (!w_.EditCampo[campo - 1]->isReadOnly())
        return;
    r_.TastoPremuto = "V";
    r_.CampoToccato = campo;
}

void HostAnswers::LabelRigaClick(int riga)
{
    // A row whose text gives no positive menu number is not a choice and is ignored.
    const long long numero = MenuItemNumber(SS(w_.LabelRiga[riga - 1]->text()));
    if (numero <= 0)
        return;
    // The chosen number is written into the current field when its position has a widget (1 to
    // 24).
    if (i_.Ult_Posizione >= 1 && i_.Ult_Posizione <= 24)
        w_.EditCampo[i_.Ult_Posizione - 1]->setText(QS(FormattaNumero(double(numero), 2, 0)));
    r_.SceltaFatta = true;
    shellRoom_.PanelMessaggioVetrina()->show();
    shellRoom_.PanelMessaggioVetrina()->raise();
}

void HostAnswers::BtnLogoutClick()
{
    immagini_.Ripristina_Immagine();
    // Only 'S' logs out, by flagging the logout and escaping the pending wait; any other reply
    // removes the wait text and leaves the session open.
    if (pannelli_.ChiediSiNoAnnulla(QStringLiteral("Conferma chiusura incondizionata della sessione ?")) == 'S') {
        host_.RichiestaLogout = true;
        r_.UscitaRichiesta = true;
        return;
    }
    pannelli_.TogliAttesa();
    PumpEvents();
}
