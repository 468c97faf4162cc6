#pragma once
// The program's SSH transport. libssh and its cryptography take milliseconds
// to load, so they live in a module of their own beside the program
// (razide-libssh.so), loaded at the transport's first use: a start that does
// not connect does not pay for them.
#include <memory>
#include <string>

#include "hostlink/ssh_transport.h"

// The name of the module's one entry: `SshTransport* ()`, a new libssh
// transport the caller owns.
inline constexpr const char* kIngressoModuloLibssh = "razide_new_libssh_transport";

// A transport that loads `modulo` (a path) when first used and then does
// what the module's transport does. A module that cannot be loaded makes
// every use raise SshError saying so; closing and asking is harmless.
std::unique_ptr<SshTransport> TransportFromModule(std::string modulo);

// The module beside the running program.
std::string ProgramLibsshModule();
