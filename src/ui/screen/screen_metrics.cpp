#include "ui/screen/screen_metrics.h"

#include <array>

#include "core/text_helpers.h"

namespace {

constexpr int kCelleRiga = 40;
constexpr int kCellaMinima = 8;
// Base font size for cell widths 8 to 24 pixels.
constexpr std::array<double, 17> kFontBase = {12, 14, 15, 16, 18, 20, 21, 22, 24,
                                              26, 27, 28, 29, 30, 32, 34, 36};
// Distance kept between a field's right end and the client area's right edge.
constexpr int kMargineDestro = 2;

}  // namespace

FontMetricsSet ComputeMetrics(int larghezzaVetrina, double fontPredefinito)
{
    FontMetricsSet m;
    m.LarghezzaCarattere = larghezzaVetrina / kCelleRiga;
    const int indice = m.LarghezzaCarattere - kCellaMinima;
    const double base = indice >= 0 && indice < static_cast<int>(kFontBase.size())
                            ? kFontBase[static_cast<std::size_t>(indice)]
                            : fontPredefinito;
    m.DimensioneFont = base + 3;
    m.AltezzaRiga = m.DimensioneFont + 2;
    return m;
}

double ColonnaX(const ScreenGeometry& g, const ScreenCursor& c)
{
    return (c.ColonnaCorrente - 1) * g.metriche.LarghezzaCarattere + g.MargineSinistro;
}

double RigaY(const ScreenGeometry& g, const ScreenCursor& c)
{
    // The line pitch follows the display scale factor.
    const double passo = g.metriche.AltezzaRiga + 7 * g.ScalaVerticale;
    return (c.RigaCorrente - 1) * passo + g.MargineSuperiore + g.AltezzaTitolo;
}

int FieldWidth(int x, int lunghezzaTesto, int larghezzaCarattere, int larghezzaClient)
{
    int larghezza = (lunghezzaTesto + 2) * larghezzaCarattere;
    const int destra = larghezzaClient - kMargineDestro;
    if (x + larghezza > destra)
        larghezza = destra - x;
    // A field placed beyond the edge gets no width rather than a negative one.
    return larghezza > 0 ? larghezza : 0;
}

long long MenuItemNumber(std::string_view testo)
{
    // Only a number of at least one character before the first point counts.
    const std::size_t punto = testo.find('.');
    if (punto == std::string_view::npos || punto == 0)
        return 0;
    const IntegerResult numero = ValoreIntero(PrimaParolaOZero(testo.substr(0, punto)));
    return numero.posizioneErrore == 0 && numero.valore > 0 ? numero.valore : 0;
}
