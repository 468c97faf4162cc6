/*
 * Resets the session switches: every value character blank and the agent count 1.
 */
#include "catalogue/session_flags.h"

void AzzeraFlagSessione(SessionFlags& f)
{
    f.FLG.fill(' ');
    f.NMI1 = 1;
}
