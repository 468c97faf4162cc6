#include "hostlink/transport_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

class TrasportoCaricato final : public TrasportoSsh {
public:
    explicit TrasportoCaricato(std::string modulo) : modulo_(std::move(modulo)) {}

    void Connetti(const std::string& host, int porta, const std::string& utente, const std::string& password,
                  const std::string& fileChiavi) override
    {
        reale().Connetti(host, porta, utente, password, fileChiavi);
    }
    bool Connesso() const override { return reale_ && reale_->Connesso(); }
    void Disconnetti() override
    {
        if (reale_)
            reale_->Disconnetti();
    }

    void ApriShell(const std::string& tipoTerminale) override { reale().ApriShell(tipoTerminale); }
    bool ShellAperta() const override { return reale_ && reale_->ShellAperta(); }
    void ChiudiShell() override
    {
        if (reale_)
            reale_->ChiudiShell();
    }
    void ScriviShell(std::string_view dati) override { reale().ScriviShell(dati); }
    std::string LeggiShell(int attesaMs) override { return reale().LeggiShell(attesaMs); }

    void InizializzaSftp() override { reale().InizializzaSftp(); }
    void ChiudiSftp() override
    {
        if (reale_)
            reale_->ChiudiSftp();
    }

    bool ApriFile(const std::string& percorsoHost) override { return reale().ApriFile(percorsoHost); }
    std::int64_t DataModificaFile() override { return reale().DataModificaFile(); }
    void ChiudiFile() override
    {
        if (reale_)
            reale_->ChiudiFile();
    }
    std::optional<std::int64_t> DataModifica(const std::string& percorsoHost) override
    {
        return reale().DataModifica(percorsoHost);
    }
    void Scarica(const std::string& percorsoHost, std::ostream& destinazione) override
    {
        reale().Scarica(percorsoHost, destinazione);
    }
    void Carica(std::istream& origine, const std::string& percorsoHost) override
    {
        reale().Carica(origine, percorsoHost);
    }
    std::optional<std::vector<VoceCartellaHost>> ElencaCartella(const std::string& cartellaHost,
                                                                std::size_t massimo) override
    {
        return reale().ElencaCartella(cartellaHost, massimo);
    }
    std::vector<std::optional<VoceCartellaHost>> DescriviFile(const std::vector<std::string>& percorsiHost) override
    {
        return reale().DescriviFile(percorsiHost);
    }
    void ScaricaInsieme(const std::vector<FileDaScaricare>& files,
                        const std::function<std::ostream&(std::size_t)>& destinazione,
                        const std::function<void(std::size_t, const EsitoScarico&)>& finito) override
    {
        reale().ScaricaInsieme(files, destinazione, finito);
    }

private:
    // The module's transport, loaded now if it is not yet. It calls this one's
    // callbacks as they are when it calls them; its own are set only when one
    // of these comes or goes, never while it may be running one of them (a
    // call made from inside a wait).
    TrasportoSsh& reale()
    {
        if (!reale_)
            carica();
        if (static_cast<bool>(reale_->ContinuaAttesa) != static_cast<bool>(ContinuaAttesa))
            reale_->ContinuaAttesa = ContinuaAttesa ? continuaQui() : nullptr;
        if (static_cast<bool>(reale_->PromptInterattivo) != static_cast<bool>(PromptInterattivo))
            reale_->PromptInterattivo = PromptInterattivo ? promptQui() : nullptr;
        return *reale_;
    }

    std::function<bool()> continuaQui()
    {
        return [this] { return !ContinuaAttesa || ContinuaAttesa(); };
    }

    std::function<void()> promptQui()
    {
        return [this] {
            if (PromptInterattivo)
                PromptInterattivo();
        };
    }

    void carica()
    {
        // Kept loaded to the end: the transport's code and libssh's threads live in it.
        void* modulo = dlopen(modulo_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!modulo)
            throw ErroreSsh("cannot load the SSH module: " + std::string(dlerror()));
        using Ingresso = TrasportoSsh* (*)();
        auto ingresso = reinterpret_cast<Ingresso>(dlsym(modulo, kIngressoModuloLibssh));
        if (!ingresso)
            throw ErroreSsh("the SSH module " + modulo_ + " has no " + kIngressoModuloLibssh);
        reale_.reset(ingresso());
    }

    std::string modulo_;
    std::unique_ptr<TrasportoSsh> reale_;
};

}  // namespace

std::unique_ptr<TrasportoSsh> TrasportoDaModulo(std::string modulo)
{
    return std::make_unique<TrasportoCaricato>(std::move(modulo));
}

std::string ModuloLibsshDelProgramma()
{
    const std::filesystem::path nome = "razide-libssh.so";
    std::error_code ec;
    const std::filesystem::path programma = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? nome : programma.parent_path() / nome).string();
}
