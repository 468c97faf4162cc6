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

void Clic(QWidget* w)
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
TEST(BarraAzioni, Agente)
{
    Agente a;
    BarraAzioni& azioni = AccessoFinestra::azioni(*a.f.finestra);
    a.Scrivi("vetrina/carrello.txt", "P1;Penna;;2;1.20;;;;\r\n");
    azioni.ImageCarrelloVetrinaClick();
    EXPECT_EQ(a.s.LivelloNavigazione, 99);
    EXPECT_EQ(a.Testi().front(), "Penna");
    a.navigazione().ChiudiElenchi();

    bool menu = false;
    Quando([&a] { return a.f.stato.host.ModalitaSessione == ModoSessione::Vetrina; }, [&] {
        menu = a.w.LabelLabelTitolo->text() == "Ordini";
        a.w.BtnEsci->click();
    });
    azioni.ImageOrdinaVetrinaClick();
    EXPECT_TRUE(menu);

    // Yesterday's session: the icons say so and open nothing.
    a.Scrivi("vetrina/sessione-AGENTE1.txt", "001  " + DataSistema_GGMMAA(std::time(nullptr) - 86400) + "\r\n");
    RisposteAiMessaggi risposte(a.w);
    for (const auto& icona : {std::function<void()>([&] { azioni.ImageCercaVetrinaClick(); }),
                              std::function<void()>([&] { azioni.ImageCarrelloVetrinaClick(); }),
                              std::function<void()>([&] { azioni.ImageOrdinaVetrinaClick(); }),
                              std::function<void()>([&] { azioni.ImagePreferitiVetrinaClick(); })})
        icona();
    EXPECT_EQ(risposte.avvisi, std::vector<QString>(4, QStringLiteral("Prego eseguire prima il login")));
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());

    bool scelta = false;
    Quando([&a] { return a.f.stato.host.ModalitaSessione == ModoSessione::Vetrina; }, [&] {
        scelta = a.w.LabelLabelTitolo->text() == "Scelta cliente";
        a.w.BtnEsci->click();
    });
    a.w.EditCercaClienteOffline->show();
    Clic(a.w.EditCercaClienteOffline);
    EXPECT_TRUE(scelta);
}

// A customer before the login: every request waits for it, nothing is sent.
TEST(BarraAzioni, ClientePrimaDelLogin)
{
    const std::vector<RecordHost> profili{ProfiloDiProva(u"Cliente", u"127.0.0.1:1", u"CLIENTE", true)};
    FinestraDiProva f(&profili);
    BarraAzioni& azioni = AccessoFinestra::azioni(*f.finestra);
    RisposteAiMessaggi risposte(f.w());
    azioni.ImageCercaVetrinaClick();
    azioni.ImagePreferitiVetrinaClick();
    EXPECT_EQ(risposte.avvisi, std::vector<QString>(2, QStringLiteral("Prego eseguire prima il login")));
    EXPECT_FALSE(f.programma().Connesso());
}
