#pragma once
// A connection profile as the settings screen shows and edits it: one text
// per edit (and the active mark), read from a record and taken back into it.
#include <string>

#include "core/hosts_file.h"

struct ProfileForm {
    std::u16string server;
    std::u16string ip;
    std::u16string utente;
    std::u16string password;
    std::u16string utenteZudeze;
    std::u16string passwordZudeze;
    bool attiva = false;
    std::u16string ipInterno;
    std::u16string fattoreScala;
    std::u16string nrScaricoFoto;
    std::u16string scaricoAut;
};

// What the edits show: the fields trimmed, the in-house address trimmed, the
// scale's non-blank characters, the two photo options' single characters.
ProfileForm ModuloDaRecord(const RecordHost& r);

// Takes each edit's first word into its field (an empty system password
// becomes "0"), the two addresses whole, trimmed, so that a wrong one is
// refused as typed; the fields without an edit keep their values. True when a
// field that matters to the connection changed: 2 to 9, the active mark and
// the options; the profile's name alone does not count.
bool ModuloInRecord(const ProfileForm& m, RecordHost& r);

// Only `active` keeps the active mark.
void SingleActive(ListaHost& lista, ListaHost::iterator active);
