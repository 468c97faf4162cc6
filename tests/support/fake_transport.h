#pragma once
// A transport with no network: replies scripted read by read, host files in a
// map, and every byte written to the shell recorded.
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hostlink/ssh_transport.h"

class FakeTransport : public TrasportoSsh {
public:
    struct FileHost {
        std::string contenuto;
        std::int64_t dataMs = 0;
        std::uint64_t dimensioneDichiarata = 0;  // what listings claim instead of the real size, when not 0
        std::uint64_t dimensione() const { return dimensioneDichiarata ? dimensioneDichiarata : contenuto.size(); }
    };

    // Scripted behaviour
    std::deque<std::string> letture;       // one element per LeggiShell; empty deque = nothing arrives
    bool cadeQuandoFinisconoLetture = false;
    std::string erroreConnessione;         // non-empty: Connetti fails with it
    bool nonRaggiungibile = false;         // ... as a host that cannot be reached
    bool chiaveCambiata = false;
    bool chiaveNonMemorizzata = false;
    std::string erroreShell;
    std::string erroreSftp;
    std::string erroreScaricaDopo;         // non-empty: Scarica writes half and fails with it
    int cadeAlloScaricamento = 0;          // > 0: the link drops during that download (counting from 1)
    std::map<std::string, FileHost> fileHost;

    // What happened
    std::string scritto;
    std::vector<std::string> eventi;
    std::string ultimoHost;
    int ultimaPorta = 0;
    std::string ultimoUtente, ultimaPassword, ultimoFileChiavi;
    int scaricamenti = 0;

    void Connetti(const std::string& host, int porta, const std::string& utente, const std::string& password,
                  const std::string& fileChiavi) override
    {
        ultimoHost = host;
        ultimaPorta = porta;
        ultimoUtente = utente;
        ultimaPassword = password;
        ultimoFileChiavi = fileChiavi;
        eventi.push_back("connect");
        if (chiaveCambiata)
            throw ErroreChiaveCambiata("host key mismatch");
        if (chiaveNonMemorizzata)
            throw ErroreChiaveNonMemorizzata("known_hosts not written");
        if (!erroreConnessione.empty() && nonRaggiungibile)
            throw ErroreHostNonRaggiungibile(erroreConnessione);
        if (!erroreConnessione.empty())
            throw ErroreSsh(erroreConnessione);
        connesso_ = true;
    }
    bool Connesso() const override { return connesso_; }
    void Disconnetti() override
    {
        if (connesso_)
            eventi.push_back("disconnect");
        connesso_ = false;
        shell_ = false;
    }
    void ApriShell(const std::string& tipo) override
    {
        eventi.push_back("shell " + tipo);
        if (!erroreShell.empty())
            throw ErroreSsh(erroreShell);
        shell_ = true;
    }
    bool ShellAperta() const override { return shell_; }
    void ChiudiShell() override { shell_ = false; }
    void ScriviShell(std::string_view dati) override { scritto += dati; }
    std::string LeggiShell(int) override
    {
        if (letture.empty()) {
            if (cadeQuandoFinisconoLetture || !connesso_)
                throw ErroreConnessioneInterrotta("channel closed");
            return {};
        }
        std::string d = letture.front();
        letture.pop_front();
        return d;
    }
    void InizializzaSftp() override
    {
        eventi.push_back("sftp");
        if (!erroreSftp.empty())
            throw ErroreSsh(erroreSftp);
    }
    void ChiudiSftp() override {}
    bool ApriFile(const std::string& p) override
    {
        if (!connesso_)
            throw ErroreConnessioneInterrotta("not connected");
        aperto_ = fileHost.count(p) ? p : std::string();
        return !aperto_.empty();
    }
    std::int64_t DataModificaFile() override
    {
        if (aperto_.empty())
            throw ErroreSsh("no file open");
        return fileHost.at(aperto_).dataMs;
    }
    void ChiudiFile() override { aperto_.clear(); }
    std::optional<std::int64_t> DataModifica(const std::string& p) override
    {
        if (!connesso_)
            throw ErroreConnessioneInterrotta("not connected");
        const auto it = fileHost.find(p);
        return it == fileHost.end() ? std::nullopt : std::optional<std::int64_t>(it->second.dataMs);
    }
    void Scarica(const std::string& p, std::ostream& out) override
    {
        ++scaricamenti;
        if (scaricamenti == cadeAlloScaricamento) {
            connesso_ = false;
            throw ErroreConnessioneInterrotta("connection lost");
        }
        const auto it = fileHost.find(p);
        if (it == fileHost.end())
            throw ErroreFileAssente("no such file");
        if (!erroreScaricaDopo.empty()) {
            out << it->second.contenuto.substr(0, it->second.contenuto.size() / 2);
            throw ErroreSsh(erroreScaricaDopo);
        }
        out << it->second.contenuto;
    }
    void Carica(std::istream& in, const std::string& p) override
    {
        std::ostringstream s;
        s << in.rdbuf();
        fileHost[p] = {s.str(), 0};
    }
    // The map's files directly in the folder (a leading "./" counts for nothing).
    std::optional<std::vector<VoceCartellaHost>> ElencaCartella(const std::string& cartella,
                                                                std::size_t massimo) override
    {
        if (!connesso_)
            throw ErroreConnessioneInterrotta("not connected");
        ++elenchi;
        const std::string dentro = senzaPunto(cartella) + "/";
        std::vector<VoceCartellaHost> voci;
        for (const auto& [percorso, file] : fileHost) {
            const std::string p = senzaPunto(percorso);
            if (p.compare(0, dentro.size(), dentro) == 0 && p.find('/', dentro.size()) == std::string::npos)
                voci.push_back({p.substr(dentro.size()), file.dataMs, file.dimensione(), true});
        }
        if (voci.empty())
            return std::nullopt;
        if (voci.size() > massimo)
            voci.resize(massimo + 1);
        return voci;
    }
    std::vector<std::optional<VoceCartellaHost>> DescriviFile(const std::vector<std::string>& percorsi) override
    {
        if (!connesso_)
            throw ErroreConnessioneInterrotta("not connected");
        ++descrizioni;
        std::vector<std::optional<VoceCartellaHost>> voci;
        for (const std::string& p : percorsi) {
            const auto it = fileHost.find(p);
            if (it == fileHost.end())
                voci.emplace_back();
            else
                voci.push_back(VoceCartellaHost{p.substr(p.rfind('/') + 1), it->second.dataMs,
                                                it->second.dimensione(), true});
        }
        return voci;
    }
    int descrizioni = 0;  // files asked after one by one, in batches
    // One file after the other, with the same failures as Scarica.
    void ScaricaInsieme(const std::vector<FileDaScaricare>& percorsi,
                        const std::function<std::ostream&(std::size_t)>& destinazione,
                        const std::function<void(std::size_t, const EsitoScarico&)>& finito) override
    {
        for (std::size_t i = 0; i < percorsi.size(); ++i) {
            ++scaricamenti;
            if (scaricamenti == cadeAlloScaricamento) {
                connesso_ = false;
                throw ErroreConnessioneInterrotta("connection lost");
            }
            const auto it = fileHost.find(percorsi[i].percorso);
            if (it == fileHost.end()) {
                finito(i, {EsitoScarico::Tipo::Assente, "no such file"});
                continue;
            }
            std::ostream& out = destinazione(i);
            if (!erroreScaricaDopo.empty() || scaricoFallisce.count(percorsi[i].percorso)) {
                out << it->second.contenuto.substr(0, it->second.contenuto.size() / 2);
                finito(i, {EsitoScarico::Tipo::Errore, "read failed"});
                continue;
            }
            out << it->second.contenuto;
            finito(i, {});
        }
    }
    int elenchi = 0;                       // listings asked for
    std::set<std::string> scaricoFallisce;  // downloads of several that fail half-way

private:
    static std::string senzaPunto(const std::string& p) { return p.compare(0, 2, "./") == 0 ? p.substr(2) : p; }
    bool connesso_ = false;
    bool shell_ = false;
    std::string aperto_;
};
