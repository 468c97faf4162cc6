// The message panel's modes and answers, the wait panel and the platform box.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "ui/app/widget_kinds.h"
#include "support/scaled_run.h"
#include "support/window_fixture.h"

namespace {

// What Reply records from inside the panel's wait. grigliaVisibile starts true, so a test sees
// false only when the grid really was hidden while the panel was up.
struct PanelState {
    QString didascaliaSi;
    bool no = false;
    bool annulla = false;
    bool modificabile = false;
    bool grigliaVisibile = true;
};

// Runs `azione` once, as soon as `widget` is on screen (from inside a wait).
void WhenVisible(QWidget* widget, std::function<void()> azione)
{
    // Parenting the timer to the widget ties its life to the widget. It ticks every millisecond
    // from within the panel's own event loop, because PannelloMessaggio does not return until it
    // is answered.
    auto* timer = new QTimer(widget);
    QObject::connect(timer, &QTimer::timeout, widget, [timer, widget, azione] {
        // Until the widget is on screen, each tick returns and the timer keeps firing.
        if (!widget->isVisible())
            return;
        // The timer is stopped and scheduled for deletion before azione runs, so no further
        // timeout can fire during or after the action, and it runs exactly once.
        timer->stop();
        timer->deleteLater();
        azione();
    });
    timer->start(1);
}

// Answers the panel from inside its wait, noting what the user saw.
char Reply(TestWindow& f, const QString& testo, int modo, QPushButton* tasto, PanelState& visto,
              const QString& digitato = {})
{
    Widgets& w = f.w();
    // f and visto are captured by reference. This holds because PannelloMessaggio below returns
    // only after the click, while Reply's frame is still alive. tasto and digitato are copied.
    WhenVisible(w.PanelMessaggio, [&, tasto, digitato] {
        visto.didascaliaSi = w.LabelButtonSi->text();
        visto.no = w.ButtonNo->isVisible();
        visto.annulla = w.ButtonAnnulla->isVisible();
        visto.modificabile = !w.MemoBox->isReadOnly();
        visto.grigliaVisibile = w.StringGrid1->isVisible();
        // An empty digitato leaves the memo as the panel filled it.
        if (!digitato.isEmpty())
            w.MemoBox->setPlainText(digitato);
        tasto->click();
    });
    // The call blocks in the panel's wait; the scheduled action presses tasto, and the char the
    // panel returns for that key is passed back.
    return f.panels().PannelloMessaggio(testo, modo);
}

TEST(Panel, ModesAndAnswers)
{
    // One row per call: the text and mode given, which key is pressed, what the panel must show
    // (Si caption, No, Annulla, editable memo) and the char it must return.
    struct FileCase {
        const char* testo;
        int modo;
        int tasto;  // 0 Si, 1 No, 2 Annulla
        const char* didascalia;
        bool no, annulla, modificabile;
        char risposta;
    };
    // Mode 1 shows only OK and returns 'S'; mode 2 adds No ('N'); mode 3 adds Annulla ('A'). An
    // empty text turns the panel into an editable memo: in mode 3 the caption becomes "Salva" and
    // No is hidden, and in mode 1 it stays OK.
    const FileCase casi[] = {
        {"Avviso", 1, 0, "OK", false, false, false, 'S'},
        {"Confermi?", 2, 1, "Si", true, false, false, 'N'},
        {"Confermi?", 2, 0, "Si", true, false, false, 'S'},
        {"Salvare?", 3, 2, "Si", true, true, false, 'A'},
        {"", 3, 0, "Salva", false, true, true, 'S'},
        {"", 1, 0, "OK", false, false, true, 'S'},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(testing::Message() << caso.testo << " mode " << caso.modo);
        TestWindow f;
        Widgets& w = f.w();
        QPushButton* tasti[] = {w.ButtonSi, w.ButtonNo, w.ButtonAnnulla};
        PanelState visto;
        EXPECT_EQ(Reply(f, QString::fromUtf8(caso.testo), caso.modo, tasti[caso.tasto], visto), caso.risposta);
        EXPECT_EQ(visto.didascaliaSi, caso.didascalia);
        EXPECT_EQ(visto.no, caso.no);
        EXPECT_EQ(visto.annulla, caso.annulla);
        EXPECT_EQ(visto.modificabile, caso.modificabile);
        // Afterwards: panel folded away, the wait panel announces the work.
        EXPECT_FALSE(w.PanelMessaggio->isVisible());
        // After answering, the panel is folded to a 60x60 size.
        EXPECT_EQ(w.PanelMessaggio->size(), QSize(60, 60));
        EXPECT_TRUE(w.PanelMessaggioVetrina->isVisible());
        EXPECT_EQ(w.LabelMessaggioVetrina->text(), "Elaborazione in corso...");
        // The caption goes back to "Si" and No is hidden, so the next call starts from the same
        // state whatever mode came before.
        EXPECT_EQ(w.LabelButtonSi->text(), "Si");
        EXPECT_FALSE(w.ButtonNo->isVisible());
    }
}

TEST(Panel, EditorKeepsTypedText)
{
    TestWindow f;
    Widgets& w = f.w();
    PanelState visto;
    // An empty-text mode 3 panel is the memo editor; the typed text is still in MemoBox after the
    // answer, where the caller can read it.
    EXPECT_EQ(Reply(f, QString(), 3, w.ButtonSi, visto, QStringLiteral("consegna al mattino")), 'S');
    EXPECT_EQ(w.MemoBox->toPlainText(), "consegna al mattino");

    EXPECT_EQ(Reply(f, QStringLiteral("Testo"), 1, w.ButtonSi, visto), 'S');
    EXPECT_EQ(w.MemoBox->toPlainText(), "");  // a given text is cleared afterwards
}

// At a keyboard: Enter presses the default button, Escape Annulla or No; in
// the memo editor Enter starts a new line and Ctrl+Enter saves.
TEST(Panel, AnswersTheKeyboard)
{
    struct FileCase {
        const char* nome;
        QString testo;
        int modo;
        int tasto;
        Qt::KeyboardModifiers modificatori;
        char risposta;
    };
    // Escape maps to the mildest answer of each mode: 'S' for a notice, 'N' for yes or no, 'A' for
    // yes, no or cancel. Keypad Enter is sent with KeypadModifier as a keypad produces it. In the
    // memo, saving needs Ctrl.
    const FileCase casi[] = {
        {"notice, Enter", QStringLiteral("Avviso"), 1, Qt::Key_Return, Qt::NoModifier, 'S'},
        {"notice, Escape", QStringLiteral("Avviso"), 1, Qt::Key_Escape, Qt::NoModifier, 'S'},
        {"yes or no, Enter", QStringLiteral("Domanda"), 2, Qt::Key_Return, Qt::NoModifier, 'S'},
        {"yes or no, Escape", QStringLiteral("Domanda"), 2, Qt::Key_Escape, Qt::NoModifier, 'N'},
        {"yes, no or cancel, keypad Enter", QStringLiteral("Domanda"), 3, Qt::Key_Enter, Qt::KeypadModifier, 'S'},
        {"yes, no or cancel, Escape", QStringLiteral("Domanda"), 3, Qt::Key_Escape, Qt::NoModifier, 'A'},
        {"memo, Ctrl+Enter", QString(), 3, Qt::Key_Return, Qt::ControlModifier, 'S'},
        {"memo, Escape", QString(), 3, Qt::Key_Escape, Qt::NoModifier, 'A'},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.nome);
        TestWindow f;
        Widgets& w = f.w();
        // In every mode the focus must be on MemoBox, so each key is sent there and the panel has
        // to turn it into an answer.
        WhenVisible(w.PanelMessaggio, [&] {
            QWidget* fuoco = QApplication::focusWidget();
            ASSERT_EQ(fuoco, w.MemoBox);
            QKeyEvent premuto(QEvent::KeyPress, caso.tasto, caso.modificatori);
            QApplication::sendEvent(fuoco, &premuto);
        });
        EXPECT_EQ(f.panels().PannelloMessaggio(caso.testo, caso.modo), caso.risposta);
    }

    // Enter in the memo editor is a new line, not an answer.
    TestWindow f;
    Widgets& w = f.w();
    // With the cursor at the end, Return adds a line break there: "prima" becomes "prima\n", the
    // text checked after the answer.
    WhenVisible(w.PanelMessaggio, [&] {
        w.MemoBox->setPlainText(QStringLiteral("prima"));
        w.MemoBox->moveCursor(QTextCursor::End);
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.MemoBox, &invio);
        // The panel is still up, so Return did not answer.
        EXPECT_TRUE(w.PanelMessaggio->isVisible());
        w.ButtonSi->click();
    });
    EXPECT_EQ(f.panels().PannelloMessaggio(QString(), 3), 'S');
    EXPECT_EQ(w.MemoBox->toPlainText(), QStringLiteral("prima\n"));
}

TEST(Panel, HidesAndShowsTheGridAgain)
{
    TestWindow f;
    Widgets& w = f.w();
    // The host screen is shown first so that the grid, shown next, is actually visible.
    f.video().MostraVideoHost();
    w.StringGrid1->show();
    PanelState visto;
    Reply(f, QStringLiteral("Cancellare la riga?"), 2, w.ButtonSi, visto);
    EXPECT_FALSE(visto.grigliaVisibile);
    EXPECT_TRUE(w.StringGrid1->isVisible());
}

TEST(Panel, ClosingTheWindowCancels)
{
    TestWindow f;
    // Closing the window during the wait answers 'A' and raises the shell's closing flag.
    WhenVisible(f.w().PanelMessaggio, [&] { f.finestra->close(); });
    EXPECT_EQ(f.panels().ChiediSiNoAnnulla(QStringLiteral("Uscire?")), 'A');
    EXPECT_TRUE(f.stato.shell.ChiusuraFinestra);
}

TEST(WaitLoops, TwoWaitsThenHideLeavesTheModeHidden)
{
    TestWindow f;
    Widgets& w = f.w();
    w.LabelModalitaOperativa->show();
    w.BtnCambiaModalita->show();

    // Showing the wait panel hides the operating-mode label.
    f.panels().MostraAttesa(QStringLiteral("Prego attendere ..."));
    EXPECT_TRUE(w.PanelMessaggioVetrina->isVisible());
    EXPECT_FALSE(w.LabelModalitaOperativa->isVisible());
    // Square, centred, just below the first row of showcase cells.
    const QRect r = w.PanelMessaggioVetrina->geometry();
    // A 117-pixel square, centred across 320 pixels: x = (320 - 117) / 2 = 101.
    EXPECT_EQ(r.width(), 117);
    EXPECT_EQ(r.height(), 117);
    EXPECT_EQ(r.x(), (320 - 117) / 2);
    // Img[0] lies inside PanelImgVetrina1, so its bottom in window coordinates is the panel's top
    // plus the image's own y and height.
    EXPECT_EQ(r.y(), w.PanelImgVetrina1->y() + w.Img[0]->y() + w.Img[0]->height());

    // One show followed by one hide brings the mode label back and clears the text.
    f.panels().NascondiAttesa();
    EXPECT_TRUE(w.LabelModalitaOperativa->isVisible());
    EXPECT_EQ(w.LabelMessaggioVetrina->text(), "");

    // The second MostraAttesa finds the mode widgets already hidden by the first. The test expects
    // the single NascondiAttesa that follows to leave them hidden.
    f.panels().MostraAttesa(QStringLiteral("uno"));
    f.panels().MostraAttesa(QStringLiteral("due"));
    f.panels().NascondiAttesa();
    EXPECT_FALSE(w.PanelMessaggioVetrina->isVisible());
    EXPECT_FALSE(w.LabelModalitaOperativa->isVisible());
    EXPECT_FALSE(w.BtnCambiaModalita->isVisible());

    f.panels().MostraAttesa(QStringLiteral("tre"));
    // TogliAttesa also takes the wait panel down.
    f.panels().TogliAttesa();
    EXPECT_FALSE(w.PanelMessaggioVetrina->isVisible());
}

// A silent host puts up the wait panel and takes it away once it answers;
// a wait text already up (the caller's) is left as it is.
TEST(WaitLoops, ASilentHostShowsTheWait)
{
    TestWindow f;
    Widgets& w = f.w();
    // With no wait up, a silent host puts up its own "Prego attendere..." and HostSilent(false)
    // removes it.
    f.panels().HostSilent(true);
    EXPECT_TRUE(w.PanelMessaggioVetrina->isVisible());
    EXPECT_EQ(w.LabelMessaggioVetrina->text(), "Prego attendere...");
    f.panels().HostSilent(false);
    EXPECT_FALSE(w.PanelMessaggioVetrina->isVisible());

    // A wait text put up by the caller is left unchanged by both calls.
    f.panels().MostraAttesa(QStringLiteral("Verifica credenziali..."));
    f.panels().HostSilent(true);
    f.panels().HostSilent(false);
    EXPECT_TRUE(w.PanelMessaggioVetrina->isVisible());
    EXPECT_EQ(w.LabelMessaggioVetrina->text(), "Verifica credenziali...");
}

TEST(MessagePanel, PlatformBoxWithSingleOk)
{
    TestWindow f;
    QString testoVisto;
    int tasti = 0;
    // MostraMessaggio blocks in the box's modal loop, so a zero-delay shot runs inside it, and
    // activeModalWidget is the box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        testoVisto = box->text();
        // The box must hold exactly one button, OK.
        tasti = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    f.panels().MostraMessaggio(QStringLiteral("Invio dati a host eseguito regolarmente"));
    EXPECT_EQ(testoVisto, "Invio dati a host eseguito regolarmente");
    EXPECT_EQ(tasti, 1);
}

// The longest notices of the program fit in the window, text and key: the
// box lies over the window and within it, its text wrapped whole in its
// label, OK within reach; so does a path too long for a line.
TEST(MessagePanel, LongNoticesFitTheWindow)
{
    TestWindow f;
    const QString testi[] = {
            "Scarico clienti agente \"001\", file=\"0011.txt\"",
            "Selezionato cliente: Cartoleria Rossi e Figli di Rossi Mario & C. s.n.c. (100)",
            "Attenzione: Errore nel formato di un campo numerico inserito",
            "L'invio dell'ultimo ordine non si e' concluso: l'ordine e' tornato nel carrello. La sede potrebbe averlo "
            "gia' ricevuto: prima di confermarlo di nuovo verificare con la sede.",
            "Indirizzo non valido: \"host..name\". Scrivere il nome dell'host o il suo indirizzo IP, seguito se occorre "
            "da \":\" e dalla porta. Nessuna impostazione salvata.",
            "Salvo in: /home/agente/.local/share/Razide3000Doredar/dati/hosts.dat",
    };
    const QRect finestra = f.finestra->geometry();
    for (const QString& testo : testi) {
        SCOPED_TRACE(testo.toStdString());
        QRect box, ok;
        bool textWhole = false;
        // Once the box has settled: Qt lays it out again after showing it.
        QTimer::singleShot(50, [&] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(b, nullptr);
            box = b->frameGeometry();
            QAbstractButton* tasto = b->button(QMessageBox::Ok);
            // Mapped to global coordinates, like frameGeometry and the window's geometry, so all
            // three rectangles can be compared.
            ok = QRect(tasto->mapToGlobal(QPoint(0, 0)), tasto->size());
            // "qt_msgbox_label" is the object name Qt gives to QMessageBox's text label.
            const auto* label = b->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            // A height of 10000 leaves room for any number of wrapped lines. The label must be at
            // least as wide and as tall as the wrapped text needs, and must hold the text
            // unchanged, so the long path cannot be cut off.
            const QRect serve = QFontMetrics(label->font())
                                        .boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, testo);
            textWhole = label->text() == testo && serve.width() <= label->width() && serve.height() <= label->height();
            tasto->click();
        });
        f.panels().MostraMessaggio(testo);
        EXPECT_TRUE(finestra.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
        EXPECT_TRUE(finestra.contains(ok));
        EXPECT_TRUE(textWhole);
    }
}

// The same at the display scales of a profile.
TEST(MessagePanel, LongNoticesFitTheWindowAtTheDisplayScale)
{
    // Each scale string is passed to RunAtScale together with the name of the test above.
    for (const char* scala : {"1.5", "2"})
        RunAtScale("MessagePanel.LongNoticesFitTheWindow", scala);
}

TEST(Log, LinesAppendedToTheMemo)
{
    TestWindow f;
    // The memo already holds a heading line, and ScriviLog appends the new line below it.
    f.panels().ScriviLog(QStringLiteral("after connect"));
    EXPECT_EQ(f.w().Memo1->toPlainText(), "VETRINA PER CLIENTE FINALE\nafter connect");
}

}  // namespace
