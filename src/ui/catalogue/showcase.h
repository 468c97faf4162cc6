#pragma once
// The showcase: its picture-grid pages with their logos, and its action bar.
class QWidget;
class PictureBox;
struct ShellWidgets;
struct ShowcaseWidgets;
struct StatoShell;
struct StatoVetrina;

class Vetrina {
public:
    Vetrina(QWidget* finestra, ShellWidgets& frame, ShowcaseWidgets& w, StatoShell& shell, StatoVetrina& vetrina)
        : finestra_(finestra), frame_(frame), w_(w), shell_(shell), vetrina_(vetrina)
    {
    }

    void ImpaginaVetrina();
    void MostraLogo1();
    void MostraLogo2();
    void ImpostaMenuAzioni();

private:
    void PosizionaImmagine(int indice, int riga, int colonna);
    void mostraLogo(PictureBox* logo, const char* nomeFile);
    void disponiPagina(int primaCella, char layout, void (Vetrina::*logo)());

    QWidget* finestra_;
    ShellWidgets& frame_;
    ShowcaseWidgets& w_;
    StatoShell& shell_;
    StatoVetrina& vetrina_;
};
