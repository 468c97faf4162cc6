/*
 * Defers loading the libssh-based transport until it is first needed: LoadedTransport forwards
 * each SshTransport call to an object made by a module's exported entry point. Connected,
 * ShellOpen, Disconnect and the Close calls answer false or do nothing while nothing is loaded, so
 * they never load the module. The other calls go through real(), which loads the module on demand
 * and keeps its ContinuaAttesa and PromptInterattivo callbacks in step with this object's.
 * ProgramLibsshModule names the module file that lies beside the running program.
 */
#include "hostlink/transport_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

class LoadedTransport final : public SshTransport {
public:
    explicit LoadedTransport(std::string modulo) : modulo_(std::move(modulo)) {}

    void OpenConnection(const std::string& host, int porta, const std::string& utente, const std::string& password,
                  const std::string& fileChiavi, Compression compressione) override
    {
        real().OpenConnection(host, porta, utente, password, fileChiavi, compressione);
    }
    bool Connected() const override { return reale_ && reale_->Connected(); }
    void Disconnect() override
    {
        if (reale_)
            reale_->Disconnect();
    }

    void OpenShell(const std::string& tipoTerminale) override { real().OpenShell(tipoTerminale); }
    void OpenShellWithSftp(const std::string& tipoTerminale) override { real().OpenShellWithSftp(tipoTerminale); }
    bool ShellOpen() const override { return reale_ && reale_->ShellOpen(); }
    void CloseShell() override
    {
        if (reale_)
            reale_->CloseShell();
    }
    void WriteShell(std::string_view dati) override { real().WriteShell(dati); }
    std::string ReadShell(int attesaMs) override { return real().ReadShell(attesaMs); }

    void InitSftp() override { real().InitSftp(); }
    void CloseSftp() override
    {
        if (reale_)
            reale_->CloseSftp();
    }

    bool OpenFile(const std::string& percorsoHost) override { return real().OpenFile(percorsoHost); }
    std::int64_t FileModificationTime() override { return real().FileModificationTime(); }
    void CloseFile() override
    {
        if (reale_)
            reale_->CloseFile();
    }
    std::optional<std::int64_t> ModificationTime(const std::string& percorsoHost) override
    {
        return real().ModificationTime(percorsoHost);
    }
    void Download(const std::string& percorsoHost, std::ostream& destinazione) override
    {
        real().Download(percorsoHost, destinazione);
    }
    void Load(std::istream& origine, const std::string& percorsoHost) override
    {
        real().Load(origine, percorsoHost);
    }
    std::optional<std::vector<HostFolderEntry>> ListFolder(const std::string& cartellaHost,
                                                                std::size_t massimo) override
    {
        return real().ListFolder(cartellaHost, massimo);
    }
    std::vector<std::optional<std::vector<HostFolderEntry>>> ListFolders(const std::vector<std::string>& cartelleHost,
                                                                         std::size_t massimo) override
    {
        return real().ListFolders(cartelleHost, massimo);
    }
    std::vector<std::optional<HostFolderEntry>> DescribeFile(const std::vector<std::string>& percorsiHost) override
    {
        return real().DescribeFile(percorsiHost);
    }
    void DownloadStream(const NextDownload& prossimo,
                        const std::function<std::ostream&(std::size_t)>& destinazione,
                        const std::function<void(std::size_t, const DownloadOutcome&)>& finito) override
    {
        real().DownloadStream(prossimo, destinazione, finito);
    }

private:
    // The module's transport, loaded now if it is not yet. It calls this one's
    // callbacks as they are when it calls them; its own are set only when one
    // of these comes or goes, never while it may be running one of them (a
    // call made from inside a wait).
    SshTransport& real()
    {
        if (!reale_)
            loadModule();
        // Only whether each callback is present is compared, so swapping one function for another
        // needs no update here. For example, setting ContinuaAttesa before the first call gives
        // the module continueHere(). Clearing it later makes the next forwarded call set the
        // module's to null.
        if (static_cast<bool>(reale_->ContinuaAttesa) != static_cast<bool>(ContinuaAttesa))
            reale_->ContinuaAttesa = ContinuaAttesa ? continueHere() : nullptr;
        if (static_cast<bool>(reale_->PromptInterattivo) != static_cast<bool>(PromptInterattivo))
            reale_->PromptInterattivo = PromptInterattivo ? promptHere() : nullptr;
        return *reale_;
    }

    std::function<bool()> continueHere()
    {
        // An empty ContinuaAttesa at call time means keep waiting, instead of calling an empty
        // std::function, which would throw bad_function_call.
        return [this] { return !ContinuaAttesa || ContinuaAttesa(); };
    }

    std::function<void()> promptHere()
    {
        return [this] {
            // In the same way, an empty PromptInterattivo at call time is skipped.
            if (PromptInterattivo)
                PromptInterattivo();
        };
    }

    void loadModule()
    {
        // Kept loaded to the end: the transport's code and libssh's threads live in it.
        void* modulo = dlopen(modulo_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!modulo)
            throw SshError("cannot load the SSH module: " + std::string(dlerror()));
        using ModuleEntry = SshTransport* (*)();
        // The entry point must take nothing and return a new SshTransport, which reale_ then owns
        // and deletes.
        auto ingresso = reinterpret_cast<ModuleEntry>(dlsym(modulo, kIngressoModuloLibssh));
        if (!ingresso)
            throw SshError("the SSH module " + modulo_ + " has no " + kIngressoModuloLibssh);
        // reale_ is set only after a successful load, so a failed attempt throws and the next call
        // tries to load again.
        reale_.reset(ingresso());
    }

    std::string modulo_;
    std::unique_ptr<SshTransport> reale_;
};

}  // namespace

std::unique_ptr<SshTransport> TransportFromModule(std::string modulo)
{
    return std::make_unique<LoadedTransport>(std::move(modulo));
}

std::string ProgramLibsshModule()
{
    const std::filesystem::path nome = "razide-libssh.so";
    std::error_code ec;
    const std::filesystem::path programma = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When /proc/self/exe cannot be read, the bare name is returned, and dlopen then searches its
    // own library path for it.
    return (ec ? nome : programma.parent_path() / nome).string();
}
