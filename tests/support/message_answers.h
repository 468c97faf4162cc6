#pragma once
// Answers what the window asks while a test runs: every platform message box
// is recorded and acknowledged (a Yes/No box with the next answer of
// `siNo`, Yes once it is empty), every question of the message panel is
// recorded and gets the next answer of a queue ('S', 'N' or 'A'; 'S' once the
// queue is empty).
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <vector>

#include "support/all_widgets.h"

class MessageAnswers {
public:
    explicit MessageAnswers(Widgets& w, std::deque<char> answers = {}) : w_(w), risposte_(std::move(answers))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { reply(); });
        timer_.start(5);
    }

    std::vector<QString> avvisi;   // the message boxes' texts, in order
    std::vector<QString> domande;  // the panel's questions, in order
    std::deque<bool> siNo;         // answers to the Yes/No boxes, Yes being true

    // The answers to the next questions ('S', 'N', 'A'; Si once they run out).
    void Reply(std::deque<char> answers) { risposte_ = std::move(answers); }

private:
    void reply()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            avvisi.push_back(box->text());
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
                return;
            }
            const bool si = siNo.empty() || siNo.front();
            if (!siNo.empty())
                siNo.pop_front();
            box->button(si ? QMessageBox::Yes : QMessageBox::No)->click();
            return;
        }
        if (!w_.PanelMessaggio->isVisible() || !w_.ButtonSi->isVisible() || domandaAperta_)
            return;
        domandaAperta_ = true;
        domande.push_back(w_.MemoBox->toPlainText());
        const char r = risposte_.empty() ? 'S' : risposte_.front();
        if (!risposte_.empty())
            risposte_.pop_front();
        QPushButton* tasto = r == 'S' ? w_.ButtonSi : r == 'N' ? w_.ButtonNo : w_.ButtonAnnulla;
        // Once the answer is taken the panel folds away; the next question opens it again.
        QTimer::singleShot(0, [this, tasto] {
            tasto->click();
            domandaAperta_ = false;
        });
    }

    Widgets& w_;
    std::deque<char> risposte_;
    bool domandaAperta_ = false;
    QTimer timer_;
};
