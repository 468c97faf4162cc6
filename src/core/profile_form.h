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
// refused as typed; the fields without an edit keep their values.
void ModuloInRecord(const ProfileForm& m, RecordHost& r);

// Whether `dopo` differs from `prima` in what the connection uses: fields 2
// to 9 (trimmed), the active mark and the options; the name does not count.
bool ConnectionChanged(const RecordHost& prima, const RecordHost& dopo);

// Only `active` keeps the active mark.
void SingleActive(ListaHost& lista, ListaHost::iterator active);

// The profiles the settings screen opens with: those of the file; when it
// holds none, the one the program runs on (the built-in one when there is
// no file), else a blank one.
ListaHost ProfilesToEdit(const std::string& percorsoHosts);

// Whether the settings save the profile: it holds something besides the
// system password, which an empty edit turns into "0".
bool ProfileToSave(const RecordHost& r);
// The profiles of `lista` the settings save.
ListaHost ProfilesToSave(ListaHost lista);

// What leaving the settings asks for, from the profiles the screen opened
// with and those it leaves, compared as they would be saved: nothing when
// they are the same; a save when only names changed; a save and a restart
// when anything the connection uses changed.
enum class SettingsLeave { Nothing, Save, SaveAndRestart };
SettingsLeave OnLeaving(const ListaHost& aperti, const ListaHost& lasciati);
