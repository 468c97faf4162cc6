// The libssh module's entry (see transport_loader.h).
#include "hostlink/libssh_transport.h"
#include "hostlink/transport_loader.h"

extern "C" __attribute__((visibility("default"))) TrasportoSsh* razide_nuovo_trasporto_libssh()
{
    return new TrasportoLibssh();
}
