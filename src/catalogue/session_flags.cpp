#include "catalogue/session_flags.h"

void AzzeraFlagSessione(FlagSessione& f)
{
    f.FLG.fill(' ');
    f.NMI1 = 1;
}
