#pragma once
// Recorded host traffic played back: each host reply is handed over only
// after the program has written something since the previous one (its
// command or its answer), unless it is listed among the continuations (the
// rest of a screen the host is still sending); every byte written is kept
// for comparison.
#include <set>
#include <string>
#include <vector>

#include "support/fake_transport.h"

class ReplayTransport : public FakeTransport {
public:
    explicit ReplayTransport(std::vector<std::string> answers) : risposte_(std::move(answers))
    {
        cadeQuandoFinisconoLetture = false;
    }

    // Bytes written since the launch line (the answers to the screens).
    std::string AnswersAfter(const std::string& marcatore) const
    {
        const std::size_t p = scritto.find(marcatore);
        return p == std::string::npos ? std::string() : scritto.substr(p + marcatore.size());
    }

    std::string ReadShell(int) override
    {
        if (!Connected())
            throw ConnectionLostError("channel closed");
        const bool subito = prossima_ == 0 || continuazioni.count(prossima_) != 0;
        if (prossima_ < risposte_.size() && (subito || scritto.size() > scrittoAllaConsegna_)) {
            scrittoAllaConsegna_ = scritto.size();
            return risposte_[prossima_++];
        }
        if (prossima_ == risposte_.size() && cadeQuandoFinisconoLetture && scritto.size() > scrittoAllaConsegna_)
            throw ConnectionLostError("connection lost");
        return {};
    }

    std::set<std::size_t> continuazioni;  // indices of replies that follow the previous one at once

private:
    std::vector<std::string> risposte_;
    std::size_t prossima_ = 0;
    std::size_t scrittoAllaConsegna_ = 0;
};
