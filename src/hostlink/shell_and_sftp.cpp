#include "hostlink/shell_and_sftp.h"

#include <poll.h>

namespace {

// Where a channel's opening stands. Each step is asked without waiting and
// asked again (libssh takes up the request on its way) until it is answered.
enum class Step { Opening, FirstRequest, SecondRequest, Asked, Ready, Failed };

// Moves `passo` on to `dopo` when libssh's step answered, to Failed when it failed.
bool Advance(int esito, Step& passo, Step dopo)
{
    if (esito == SSH_AGAIN)
        return false;
    passo = esito == SSH_OK ? dopo : Step::Failed;
    return true;
}

// The steps that can be taken now, for both channels; true when one moved.
// The shell's last request is only sent here: its answer is collected after.
bool StepsNow(ssh_channel shell, Step& passoShell, ssh_channel canale, Step& passoSftp, const std::string& tipo)
{
    bool mosso = false;
    switch (passoShell) {
    case Step::Opening:
        mosso = Advance(ssh_channel_open_session(shell), passoShell, Step::FirstRequest);
        break;
    case Step::FirstRequest:
        mosso = Advance(ssh_channel_request_pty_size(shell, tipo.c_str(), 80, 24), passoShell, Step::SecondRequest);
        break;
    case Step::SecondRequest: {
        const int esito = ssh_channel_request_shell(shell);
        passoShell = esito == SSH_AGAIN ? Step::Asked : esito == SSH_OK ? Step::Ready : Step::Failed;
        mosso = true;
        break;
    }
    default:
        break;
    }
    switch (passoSftp) {
    case Step::Opening:
        mosso = Advance(ssh_channel_open_session(canale), passoSftp, Step::FirstRequest) || mosso;
        break;
    case Step::FirstRequest:
        mosso = Advance(ssh_channel_request_subsystem(canale, "sftp"), passoSftp, Step::Ready) || mosso;
        break;
    default:
        break;
    }
    return mosso;
}

bool Settled(Step passo)
{
    return passo == Step::Asked || passo == Step::Ready || passo == Step::Failed;
}

}  // namespace

ShellAndSftp OpenShellAndSftp(ssh_session sessione, const std::string& tipoTerminale, std::chrono::seconds limite)
{
    ssh_channel shell = ssh_channel_new(sessione);
    ssh_channel canale = ssh_channel_new(sessione);
    Step passoShell = shell != nullptr ? Step::Opening : Step::Failed;
    Step passoSftp = canale != nullptr ? Step::Opening : Step::Failed;

    ShellAndSftp aperti;
    const auto scadenza = std::chrono::steady_clock::now() + limite;
    ssh_set_blocking(sessione, 0);
    while (passoShell != Step::Failed && !(Settled(passoShell) && Settled(passoSftp))) {
        // Asking for one channel's step takes in what came for the other: a
        // second look before waiting, for an answer that came meanwhile.
        if (StepsNow(shell, passoShell, canale, passoSftp, tipoTerminale) ||
            StepsNow(shell, passoShell, canale, passoSftp, tipoTerminale))
            continue;
        if (ssh_is_connected(sessione) == 0) {
            passoShell = Step::Failed;
            break;
        }
        if (std::chrono::steady_clock::now() >= scadenza) {
            aperti.scaduto = !Settled(passoShell);
            passoShell = Settled(passoShell) ? passoShell : Step::Failed;
            passoSftp = Settled(passoSftp) ? passoSftp : Step::Failed;
            break;
        }
        pollfd p{ssh_get_fd(sessione), POLLIN, 0};
        ::poll(&p, 1, 50);
    }
    ssh_set_blocking(sessione, 1);

    // SFTP's greeting goes out while the shell's answer is on its way.
    if (passoShell != Step::Failed && passoSftp == Step::Ready) {
        aperti.sftp = sftp_new_channel(sessione, canale);
        if (aperti.sftp != nullptr)
            canale = nullptr;  // the SFTP session's from here
        if (aperti.sftp != nullptr && sftp_init(aperti.sftp) != SSH_OK) {
            sftp_free(aperti.sftp);
            aperti.sftp = nullptr;
        }
    }
    if (canale != nullptr)
        ssh_channel_free(canale);
    if (passoShell == Step::Asked)
        passoShell = ssh_channel_request_shell(shell) == SSH_OK ? Step::Ready : Step::Failed;
    if (passoShell != Step::Ready) {
        if (aperti.sftp != nullptr)
            sftp_free(aperti.sftp);
        if (shell != nullptr)
            ssh_channel_free(shell);
        return {nullptr, nullptr, aperti.scaduto};
    }
    aperti.shell = shell;
    return aperti;
}
