#pragma once
// A shell and an SFTP channel opened together on one libssh session: the two
// channels' requests cross the link side by side (their openings, then the
// terminal and the subsystem, then the shell and SFTP's greeting), three
// round trips where one channel after the other takes six.
#include <chrono>
#include <string>

#include <libssh/libssh.h>
#include <libssh/sftp.h>

struct ShellAndSftp {
    ssh_channel shell = nullptr;  // open, with its terminal and its shell
    sftp_session sftp = nullptr;  // greeted; none when SFTP could not be opened
    bool scaduto = false;         // the shell did not open within the time allowed
};

// Blocks until both are settled; a channel not open within `limite` counts as
// failed. Nothing is left open when the shell fails (its error is the
// session's, or `scaduto`); a failed SFTP leaves the shell alone. The session
// is blocking before and after.
ShellAndSftp OpenShellAndSftp(ssh_session sessione, const std::string& tipoTerminale, std::chrono::seconds limite);
