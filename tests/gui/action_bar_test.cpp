// The showcase's action bar on the real window, without a host: an agent's
// icons open the local functions behind the session check; a customer's ask
// for the login first.
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>

#include "support/message_answers.h"
#include "support/showcase_agent.h"
#include "ui/orders/action_bar.h"

namespace {

void ClickOn(QWidget* w)
{
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

}  // namespace

// An agent: the cart icon lists the cart, the order icon opens the menu and
// the search icon the customer choice, each only with today's session; the
// "CLIENTE" field opens the choice without it.
TEST(ActionBar, Agent)
{
    Agent a;
    ActionBar& actionBar = WindowAccess::actionBar(*a.f.finestra);
    a.WriteFileData("vetrina/carrello.txt", "P1;Penna;;2;1.20;;;;\r\n");
    actionBar.ImageCarrelloVetrinaClick();
    EXPECT_EQ(a.s.LivelloNavigazione, 99);
    EXPECT_EQ(a.Texts().front(), "Penna");
    a.browse().CloseLists();

    bool menu = false;
    When([&a] { return a.f.stato.host.ModalitaSessione == SessionMode::Showcase; }, [&] {
        menu = a.w.LabelLabelTitolo->text() == "Ordini";
        a.w.BtnEsci->click();
    });
    actionBar.ImageOrdinaVetrinaClick();
    EXPECT_TRUE(menu);

    // Yesterday's session: the icons say so and open nothing.
    a.WriteFileData("vetrina/sessione-AGENTE1.txt", "001  " + DataSistema_GGMMAA(std::time(nullptr) - 86400) + "\r\n");
    MessageAnswers answers(a.w);
    for (const auto& icona : {std::function<void()>([&] { actionBar.ImageCercaVetrinaClick(); }),
                              std::function<void()>([&] { actionBar.ImageCarrelloVetrinaClick(); }),
                              std::function<void()>([&] { actionBar.ImageOrdinaVetrinaClick(); }),
                              std::function<void()>([&] { actionBar.ImagePreferitiVetrinaClick(); })})
        icona();
    EXPECT_EQ(answers.avvisi, std::vector<QString>(4, QStringLiteral("Prego eseguire prima il login")));
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());

    bool scelta = false;
    When([&a] { return a.f.stato.host.ModalitaSessione == SessionMode::Showcase; }, [&] {
        scelta = a.w.LabelLabelTitolo->text() == "Scelta cliente";
        a.w.BtnEsci->click();
    });
    a.w.EditCercaClienteOffline->show();
    ClickOn(a.w.EditCercaClienteOffline);
    EXPECT_TRUE(scelta);
}

// A customer before the login: every request waits for it, nothing is sent.
TEST(ActionBar, CustomerBeforeLogin)
{
    const std::vector<RecordHost> profili{TestProfile(u"Cliente", u"127.0.0.1:1", u"CLIENTE", true)};
    TestWindow f(&profili);
    ActionBar& actionBar = WindowAccess::actionBar(*f.finestra);
    MessageAnswers answers(f.w());
    actionBar.ImageCercaVetrinaClick();
    actionBar.ImagePreferitiVetrinaClick();
    EXPECT_EQ(answers.avvisi, std::vector<QString>(2, QStringLiteral("Prego eseguire prima il login")));
    EXPECT_FALSE(f.programma().Connected());
}
