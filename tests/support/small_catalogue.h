/*
 * Holds a small catalogue in memory as two maps: catalogue files by name, each a list of lines,
 * and picture files by path relative to the root, each with its bytes. A test changes it through
 * Lines, Remove, RemovePicture and RenamePicture, then calls Write once to put it all on disk.
 * Nothing reaches the disk before Write.
 */
#pragma once
// A small catalogue with nothing wrong in it, laid out as a data folder:
// the files under "vetrina/" and the pictures under "pict/". Tests break one
// record of it and look for what the check tells.
#include <filesystem>
#include <map>
#include <string>

#include "support/scratch_dir.h"

class SmallCatalogue {
public:
    explicit SmallCatalogue(const std::filesystem::path& radice) : radice_(radice)
    {
        // Pads each part with blanks to a fixed width (4, 4 and 30) and cuts any longer part, so
        // fisso("AB", "1", "Sfere") gives "AB  1   Sfere" followed by 25 blanks, 38 characters in
        // all.
        const auto fisso = [](std::string a, std::string b, std::string c) {
            a.resize(4, ' ');
            b.resize(4, ' ');
            c.resize(30, ' ');
            return a + b + c;
        };
        file_ = {
                {"cat1.txt", {"AB  Penne", "CD  Matite"}},
                {"cat2.txt", {"1   Sfere", "2   Gel"}},
                {"cat2-x-cat1.txt", {fisso("AB", "1", "Sfere"), fisso("AB", "2", "Gel"), fisso("CD", "1", "Sfere")}},
                {"cat1-x-cat2.txt", {fisso("1", "AB", "Penne"), fisso("1", "CD", "Matite"), fisso("2", "AB", "Penne")}},
                {"cat-x-img.txt", {"A11AB  S", "A221   S"}},
                {"art-x-cat1.txt",
                 {"AB;1;P1;Penna;blu;1.50;10;1.40;5;1.30;1.20;1.10;1.00;22;9;",
                  "AB;1;P2;Penna;rossa;1,60;;1.50;;;;;;22;3;", "CD;1;P3;Sfera;;0.90;;;;;;;;22;;"}},
                {"art-x-cod.txt",
                 {"P1;Penna;blu;AB;1;1.50;10;1.40;5;1.30;1.20;1.10;1.00;22;9;",
                  "P2;Penna;rossa;AB;1;1,60;;1.50;;;;;;22;3;", "P3;Sfera;;CD;1;0.90;;;;;;;;22;;"}},
                {"art-x-des.txt",
                 {"P1;Penna;blu;AB;1;1.50;10;1.40;5;1.30;1.20;1.10;1.00;22;9;",
                  "P2;Penna;rossa;AB;1;1,60;;1.50;;;;;;22;3;", "P3;Sfera;;CD;1;0.90;;;;;;;;22;;"}},
                {"sconti.txt", {"100;AB;1;10;5;;", "200;;;3;;;"}},
                {"netti.txt", {"100;P1;1.20;0;", "200;P2;1.10;2;"}},
                {"codalt.txt", {"P1;x;ROSSO;", "P2;x;BLU;"}},
                {"clienti.txt", {"Bianchi;;Via B;20100 Milano;200;;RB;2;", "Rossi;;Via A;;100;;RB;1;"}},
                {"pagamenti.txt", {"RB;Ricevuta bancaria;"}},
                {"sessione-zudeze.txt", {"001  141226", "FLG[1]=R", "FLG[5]=S", "NMI[1]=2", "FLG[10]=N"}},
        };
        // Picture paths are relative to the root, not to "vetrina/", and each picture's content is
        // just the three characters "PNG".
        for (const char* p : {"pict/arkb/tcat01/app/ab.png", "pict/arkb/tct201/app/1.png",
                              "pict/arkb/arti01/app/P1.png", "pict/arkb/arti01/app/P2.png"})
            immagini_.emplace(p, "PNG");
    }

    // The lines of one file, to change before Write.
    std::vector<std::string>& Lines(const std::string& nome) { return file_[nome]; }
    // Erasing a name that is not there does nothing, whereas Lines on an unknown name adds it,
    // empty, so Write then makes an empty file.
    void Remove(const std::string& nome) { file_.erase(nome); }
    void RemovePicture(const std::string& percorso) { immagini_.erase(percorso); }
    void RenamePicture(const std::string& da, const std::string& a)
    {
        // at throws std::out_of_range when `da` is missing. emplace leaves an existing picture at
        // `a` untouched, so its old bytes stay while `da` is still erased. With `da` equal to `a`
        // the picture is simply removed.
        immagini_.emplace(a, immagini_.at(da));
        immagini_.erase(da);
    }

    // Writes every file, CR LF ended; returns the catalogue's folder.
    std::filesystem::path Write() const
    {
        const std::filesystem::path vetrina = radice_ / "vetrina";
        std::filesystem::create_directories(vetrina);
        // Files are written in the map's name order, each line followed by CR LF.
        for (const auto& [nome, righe] : file_) {
            std::string testo;
            for (const std::string& r : righe)
                testo += r + "\r\n";
            WriteBytes((vetrina / nome).string(), testo);
        }
        for (const auto& [percorso, byte] : immagini_) {
            // Each picture's folders are made first, since every picture lives in a subfolder of
            // the root.
            std::filesystem::create_directories((radice_ / percorso).parent_path());
            WriteBytes((radice_ / percorso).string(), byte);
        }
        return vetrina;
    }

private:
    std::filesystem::path radice_;
    // File name to its lines, without line ends.
    std::map<std::string, std::vector<std::string>> file_;
    // Picture path under the root to its bytes.
    std::map<std::string, std::string> immagini_;
};
