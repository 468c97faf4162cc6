// The libssh module's entry (see transport_loader.h).
#include "hostlink/libssh_transport.h"
#include "hostlink/transport_loader.h"

extern "C" __attribute__((visibility("default"))) SshTransport* razide_new_libssh_transport()
{
    return new LibsshTransport();
}
