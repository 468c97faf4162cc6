// The settings screen on the real window: the profiles paged with the
// table's keys, a new one added at the end, one made active, the file saved
// on leaving with the restart asked for a change that needs it, a write that
// fails, an address refused, the passwords masked, and the maintenance
// buttons when it is opened from the showcase.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "support/message_answers.h"
#include "support/showcase_agent.h"
#include "ui/screen/host_answers.h"
#include "ui/screen/settings_screen.h"

namespace {

struct WithSettings {
    // On a new data folder (no profiles file) or on one with two profiles.
    explicit WithSettings(bool cartellaNuova = false) : cartellaNuova(cartellaNuova) {}

    const bool cartellaNuova;
    std::vector<RecordHost> profili{TestProfile(u"Primo", u"10.0.0.1", u"ZUDEZE", true),
                                    TestProfile(u"Secondo", u"10.0.0.2:2222", u"CLIENTE", false)};
    TestWindow f{cartellaNuova ? nullptr : &profili};
    Widgets& w = f.w();
    MessageAnswers answers{w};
    bool terminato = false;
    int mostraLogin = 0;
    // The window's own screen would end the test's process: this one only notes it.
    SettingsScreen screen{WindowAccess::shellRoom(*f.finestra),
                          WindowAccess::terminalWidgets(*f.finestra),
                                f.stato.shell,
                                f.stato.host,
                                f.stato.showcase,
                                WindowAccess::panels(*f.finestra),
                                WindowAccess::layers(*f.finestra),
                                WindowAccess::video(*f.finestra),
                                WindowAccess::tables(*f.finestra),
                                WindowAccess::answers(*f.finestra),
                                [this] { ++mostraLogin; },
                                [this] { terminato = true; }};
    std::string percorso = f.stato.shell.percorsi.PercorsoHosts;
    std::string prima = Read(percorso);

    // Runs the screen; each step runs once the screen waits for a key.
    void Execute(std::vector<std::function<void()>> passi, bool daVetrina = false)
    {
        nextStep(std::move(passi));
        screen.Impostazioni(daVetrina);
    }
    void nextStep(std::vector<std::function<void()>> passi)
    {
        if (passi.empty())
            return;
        When(
                // Until the screen has taken the last key or exit (a box just
                // answered may still be on its way out).
                [this] {
                    const auto& r = WindowAccess::answers(*f.finestra).Answer();
                    return w.RectangleImpostazioni->isVisible() && !QApplication::activeModalWidget() &&
                           r.TastoPremuto.empty() && !r.UscitaRichiesta;
                },
                [this, passi] {
                    passi.front()();
                    nextStep(std::vector<std::function<void()>>(passi.begin() + 1, passi.end()));
                });
    }
    std::vector<RecordHost> OnFile() const
    {
        const ListaHost l = LeggiTuttiHost(percorso);
        return {l.begin(), l.end()};
    }
};

QString Field(const RecordHost& r, int n)
{
    return QString::fromStdU16String(CampoInTesto(r, n)).trimmed();
}

}  // namespace

// Paging: the first profile, the second, the end of the list asks for a new
// one (No, then Yes); the start of the list says so. Checking the third's
// active box (after its address) and leaving saves three profiles with only
// the third active, says where, asks for the restart and ends the program.
TEST(Impostazioni, PagingAndActiveProfile)
{
    WithSettings t;
    t.answers.siNo = {false, true};
    Widgets& w = t.w;
    QString primoMostrato, secondoMostrato;
    t.Execute({
            [&] { primoMostrato = w.EditIP->text(); w.ButtonSeguenti->click(); },
            [&] { secondoMostrato = w.EditIP->text(); w.ButtonSeguenti->click(); },  // No
            [&] { w.ButtonSeguenti->click(); },                                       // Yes
            [&] {
                EXPECT_EQ(w.EditIP->text(), "");
                w.EditIP->setText("host.example.it:2200");  // more than the field holds
                EXPECT_EQ(w.EditIP->text(), "host.example.it:");
                w.EditIP->setText("demo.host:2200");
                w.EditCerca->setText("Terzo");
                w.EditCerca->textEdited("Terzo");
                w.CheckBoxConnessioneAttiva->setChecked(true);
                w.ButtonIndietro->click();
            },
            [&] { w.ButtonIndietro->click(); },
            [&] {
                EXPECT_EQ(w.EditCerca->text().trimmed(), "Primo");
                EXPECT_FALSE(w.CheckBoxConnessioneAttiva->isChecked());  // the third took the mark
                w.ButtonIndietro->click();
            },
            // Escape leaves, as the back key does.
            [&] {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(w.EditIP, &escape);
            },
    });
    EXPECT_EQ(primoMostrato, "10.0.0.1");
    EXPECT_EQ(secondoMostrato, "10.0.0.2:2222");
    const std::vector<QString> avvisi = {"FINE TABELLA RAGGIUNTA: INSERIRE UN NUOVO DATO ?",
                                         "FINE TABELLA RAGGIUNTA: INSERIRE UN NUOVO DATO ?",
                                         "INIZIO TABELLA RAGGIUNTO",
                                         QString::fromStdString("Salvo in: " + t.percorso),
                                         "Riavviare l'App per rendere effettive le nuove impostazioni"};
    EXPECT_EQ(t.answers.avvisi, avvisi);
    EXPECT_TRUE(t.terminato);
    const std::vector<RecordHost> salvati = t.OnFile();
    ASSERT_EQ(salvati.size(), 3u);
    EXPECT_EQ(Field(salvati[2], 1), "Terzo");
    EXPECT_EQ(Field(salvati[2], 2), "demo.host:2200");
    EXPECT_EQ(Field(salvati[2], 4), "0");                 // an empty system password
    std::vector<bool> attivi;
    for (const RecordHost& r : salvati)
        attivi.push_back(ActiveProfile(r));
    EXPECT_EQ(attivi, (std::vector<bool>{false, false, true}));
}

// Left without a change: nothing is written or said, nothing ends, the
// terminal login comes back; a new name alone is no change that needs a
// restart, but is written.
TEST(Impostazioni, ExitWithoutChanges)
{
    WithSettings t;
    t.Execute({[&] { t.w.BtnEsci->click(); }});
    EXPECT_FALSE(t.terminato);
    EXPECT_EQ(t.mostraLogin, 1);
    EXPECT_EQ(t.answers.avvisi, std::vector<QString>{});
    EXPECT_EQ(Read(t.percorso), t.prima);
    EXPECT_FALSE(t.w.RectangleImpostazioni->isVisible());
    EXPECT_TRUE(t.w.Button1->isVisible());
    EXPECT_EQ(t.w.LabelCerca->text(), "Cerca:");

    t.Execute({[&] {
        t.w.EditCerca->setText("Nuovo nome");
        t.w.EditCerca->textEdited("Nuovo nome");
        t.w.BtnEsci->click();
    }});
    EXPECT_FALSE(t.terminato);
    EXPECT_EQ(t.answers.avvisi, std::vector<QString>{QString::fromStdString("Salvo in: " + t.percorso)});
    EXPECT_EQ(Field(t.OnFile()[0], 1), "Nuovo");  // the first word
}

// On a new data folder the screen shows the built-in profile the program
// runs on, active. Left as it is, nothing is written, said or ended; changed,
// it is written, and the program ends for the restart.
TEST(Impostazioni, NewDataFolder)
{
    const struct {
        const char* nome;
        const char* password;  // typed over the built-in one; nullptr: untouched
        bool salvato;
    } casi[] = {{"untouched", nullptr, false}, {"new password", "nuova", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        WithSettings t(true);
        const RecordHost demo = DefaultRecordHost();
        std::vector<QString> mostrati;
        bool attivo = false;
        t.Execute({[&] {
            for (const QLineEdit* e : {t.w.EditCerca, t.w.EditIP, t.w.EditUtente, t.w.EditUtenteZudeze})
                mostrati.push_back(e->text().trimmed());
            attivo = t.w.CheckBoxConnessioneAttiva->isChecked();
            if (c.password)
                t.w.EditPassword->setText(c.password);
            t.w.BtnEsci->click();
        }});
        EXPECT_EQ(mostrati, (std::vector<QString>{Field(demo, 1), Field(demo, 2), Field(demo, 3), Field(demo, 7)}));
        EXPECT_TRUE(attivo);
        EXPECT_EQ(t.terminato, c.salvato);
        if (!c.salvato) {
            EXPECT_EQ(t.answers.avvisi, std::vector<QString>{});
            EXPECT_FALSE(std::filesystem::exists(t.percorso));
            EXPECT_EQ(t.mostraLogin, 1);
            continue;
        }
        const std::vector<QString> avvisi = {QString::fromStdString("Salvo in: " + t.percorso),
                                             "Riavviare l'App per rendere effettive le nuove impostazioni"};
        EXPECT_EQ(t.answers.avvisi, avvisi);
        ASSERT_EQ(t.OnFile().size(), 1u);
        EXPECT_EQ(Field(t.OnFile()[0], 4), c.password);
        EXPECT_EQ(Field(t.OnFile()[0], 2), Field(demo, 2));
        EXPECT_TRUE(ActiveProfile(t.OnFile()[0]));
    }
}

// An address that names no host keeps the screen open on its profile, says
// so with the address as typed, whole, and saves nothing; put right, it is
// saved.
TEST(Impostazioni, InvalidAddress)
{
    for (const char* errato : {"host:99999", "not a host!", "host..name", "a:b:c"}) {
        SCOPED_TRACE(errato);
        WithSettings t;
        t.Execute({
                [&] { t.w.ButtonSeguenti->click(); },
                [&] {
                    t.w.EditIP->setText(errato);
                    t.w.ButtonIndietro->click();
                },
                [&] { t.w.BtnEsci->click(); },
                [&] {
                    EXPECT_EQ(t.w.EditIP->text(), errato);  // the profile to put right is shown
                    EXPECT_EQ(Read(t.percorso), t.prima);
                    t.w.EditIP->setText("host:2222");
                    t.w.BtnEsci->click();
                },
        });
        ASSERT_GE(t.answers.avvisi.size(), 1u);
        EXPECT_TRUE(t.answers.avvisi[0].startsWith(QStringLiteral("Indirizzo non valido: \"%1\"").arg(errato)))
                << t.answers.avvisi[0].toStdString();
        EXPECT_TRUE(t.terminato);
        EXPECT_EQ(Field(t.OnFile()[1], 2), "host:2222");
    }
}

// Closing the window leaves the screen as its back key does: an address
// that names no host refuses the close, says so and saves nothing; put right,
// the close saves it and ends the program for the restart. Left unchanged,
// the screen goes and the window closes.
TEST(Impostazioni, CloseTheWindow)
{
    {
        WithSettings t;
        bool aperta = false;
        t.Execute({
                [&] {
                    t.w.EditIP->setText("not a host!");
                    t.f.finestra->close();
                },
                [&] {
                    aperta = t.f.finestra->isVisible();
                    EXPECT_EQ(Read(t.percorso), t.prima);
                    t.w.EditIP->setText("10.0.0.9");
                    t.f.finestra->close();
                },
        });
        EXPECT_TRUE(aperta);
        const std::vector<QString> avvisi = {
                "Indirizzo non valido: \"not a host!\". Scrivere il nome dell'host o il suo indirizzo IP, seguito se "
                "occorre da \":\" e dalla porta. Nessuna impostazione salvata.",
                QString::fromStdString("Salvo in: " + t.percorso),
                "Riavviare l'App per rendere effettive le nuove impostazioni"};
        EXPECT_EQ(t.answers.avvisi, avvisi);
        EXPECT_TRUE(t.terminato);
        EXPECT_EQ(Field(t.OnFile()[0], 2), "10.0.0.9");
    }
    WithSettings t;
    t.Execute({[&] { t.f.finestra->close(); }});
    EXPECT_FALSE(t.terminato);
    EXPECT_EQ(t.answers.avvisi, std::vector<QString>{});
    EXPECT_FALSE(t.w.RectangleImpostazioni->isVisible());
    EXPECT_FALSE(t.f.finestra->isVisible());
    EXPECT_EQ(Read(t.percorso), t.prima);
}

// A save that fails says so and leaves the old file whole; nothing ends.
TEST(Impostazioni, SaveThatFails)
{
    WithSettings t;
    std::filesystem::create_directory(t.percorso + ".tmp");
    t.Execute({[&] {
        t.w.EditUtente->setText("altro");
        t.w.BtnEsci->click();
    }});
    EXPECT_FALSE(t.terminato);
    EXPECT_EQ(Read(t.percorso), t.prima);
    EXPECT_EQ(t.answers.avvisi.back(), "Errore di scrittura hosts.dat: impostazioni non salvate");
}

// Passwords show as dots until the eye is pressed; the maintenance buttons
// and the mode line show under the profiles when the screen is opened from
// an agent's showcase, and go when it is left.
TEST(Impostazioni, PasswordAndMaintenance)
{
    WithSettings t;
    t.f.stato.showcase.CatalogoCompleto = true;
    bool visibili = false;
    QLineEdit::EchoMode prima = QLineEdit::Normal, dopo = QLineEdit::Password;
    t.Execute(
            {[&] {
                prima = t.w.EditPassword->echoMode();
                t.w.EditPassword->findChild<QAction*>("EditPasswordMostra")->trigger();
                dopo = t.w.EditPassword->echoMode();
                visibili = t.w.BtnAggiornaDbLocale->isVisible() && t.w.BtnAggiornaImgArticoli->isVisible() &&
                           t.w.BtnAggiornaImgVetrina->isVisible() && t.w.LabelModalitaOperativa->isVisible() &&
                           t.w.BtnCambiaModalita->isVisible() &&
                           t.w.BtnAggiornaDbLocale->y() > t.w.RectangleImpostazioni->geometry().bottom();
                t.w.BtnEsci->click();
            }},
            true);
    EXPECT_EQ(prima, QLineEdit::Password);
    EXPECT_EQ(dopo, QLineEdit::Normal);
    EXPECT_TRUE(visibili);
    EXPECT_FALSE(t.w.BtnAggiornaDbLocale->isVisible());
    EXPECT_FALSE(t.w.LabelModalitaOperativa->isVisible());
}
