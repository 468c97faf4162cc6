#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QPushButton>

#include "app/widget_kinds.h"

// The pictures and the style sheet live in the window's library: make sure
// the linker keeps them (the macro cannot be used inside a namespace).
static void caricaRisorse()
{
    Q_INIT_RESOURCE(razide);
}

namespace {

QString foglioStile()
{
    QFile f(QStringLiteral(":/style.qss"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

MainWindow::MainWindow(StatoApp& stato)
    : ctx{this, w, stato, v},
      pannelli(ctx),
      video(ctx),
      avvio(ctx),
      ambiente(creaAmbiente()),
      sessione(trasporto, stato, ambiente),
      sftp(trasporto, stato, ambiente, sessione)
{
    ctx.pannelli = &pannelli;
    ctx.video = &video;
    ctx.avvio = &avvio;
    ctx.sessione = &sessione;
    ctx.sftp = &sftp;
    caricaRisorse();

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Razide3000Doredar"));
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    setCentralWidget(panel1);
    setStyleSheet(foglioStile());
    CostruisciWidget(w, panel1);
    collegaSegnali();
    avvio.FormCreate();
}

AmbienteHostLink MainWindow::creaAmbiente()
{
    AmbienteHostLink a;
    a.ScriviLog = [this](const std::string& riga) { pannelli.ScriviLog(QString::fromStdString(riga)); };
    a.MostraMessaggio = [this](const std::string& m) { pannelli.MostraMessaggio(QString::fromStdString(m)); };
    a.MostraAttesa = [this](const std::string& m) { pannelli.MostraAttesa(QString::fromStdString(m)); };
    // While the host is awaited the window repaints, but takes no input.
    a.ContinuaAttesa = [this] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !ctx.s.ChiusuraFinestra;
    };
    a.PulisciImmagine = [this] { w.Image1->clearToWhite(); };
    return a;
}

void MainWindow::collegaSegnali()
{
    connect(w.ButtonSi, &QPushButton::clicked, this, [this] { pannelli.ButtonSiClick(); });
    connect(w.ButtonNo, &QPushButton::clicked, this, [this] { pannelli.ButtonNoClick(); });
    connect(w.ButtonAnnulla, &QPushButton::clicked, this, [this] { pannelli.ButtonAnnullaClick(); });
    connect(w.BtnEsciVetrina, &QPushButton::clicked, this, [this] { BtnEsciVetrinaClick(); });
}

void MainWindow::BtnEsciVetrinaClick()
{
    pannelli.MostraAttesa(QStringLiteral("Chiusura in corso..."));
    avvio.TerminaProgramma();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    avvio.FormClose();
    // A message box still open would keep the program alive behind the closed window.
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x != this && x->isVisible())
            x->close();
    e->accept();
}
