/*
 * Decides from the whole buffer collected so far whether a shell reply has ended, either at the
 * prompt or at the screen-end mark.
 */
#include "hostlink/shell_framing.h"

bool RispostaCompleta(ReceiveMode modo, std::string_view buffer, std::string_view prompt)
{
    if (modo == ReceiveMode::Prompt)
        return buffer.size() >= prompt.size() && buffer.ends_with(prompt);
    if (!buffer.empty() && buffer.back() == kFineSchermo)
        return true;
    return buffer.size() >= 3 && buffer.ends_with("]$ ");
}
