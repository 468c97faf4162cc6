/*
 * Builds the user-facing progress texts of the picture download. It also writes and reads the
 * one-line resume file that holds the line number to restart from.
 */
#include "catalogue/picture_download.h"

#include "core/text_helpers.h"

std::string ProgressText(long long i, long long n)
{
    if (n <= 0)
        return {};
    // For i 42 and n 100 this gives 42, right-aligned in 3 as " 42"; i above n gives more than
    // 100.
    const double percento = static_cast<double>(i) / static_cast<double>(n) * 100.0;
    return "Avanzamento " + FormattaNumero(percento, 3, 0) + "%, prego attendere ...";
}

std::string ArticleDownloadText(std::string_view codice, long long i, long long totale)
{
    // PrimaParola strips the padding that the width of 5 adds, so the numbers show with no leading
    // blanks.
    return "Download per " + std::string(codice) + ", " + PrimaParola(FormattaNumero(static_cast<double>(i), 5, 0)) +
           " su " + PrimaParola(FormattaNumero(static_cast<double>(totale), 5, 0)) + " in corso...";
}

std::string ResumePointLine(long long n)
{
    return FormattaNumero(static_cast<double>(n), 10, 0);
}

long long ResumePointFromLine(std::string_view riga)
{
    const std::string parola = PrimaParola(riga);
    if (parola.empty())
        return 0;
    const IntegerResult v = ValoreIntero(parola);
    // A word that does not parse in full, or a value of 0 or below, gives 0, so the download
    // starts again from the top.
    return v.posizioneErrore == 0 && v.valore > 0 ? v.valore : 0;
}
