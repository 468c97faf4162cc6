#pragma once
// Geometry of the host screen's character grid (40 cells wide, 14 rows).
#include <string_view>

#include "screen/screen_model.h"

struct FontMetricsSet {
    int LarghezzaCarattere = 0;    // pixels per cell
    double DimensioneFont = 0;     // host font size
    double AltezzaRiga = 0;        // font size + 2
};

// Cell width, font size and line height for a showcase `larghezzaVetrina`
// pixels wide; widths outside the table start from `fontPredefinito`.
FontMetricsSet ComputeMetrics(int larghezzaVetrina, double fontPredefinito);

struct ScreenGeometry {
    FontMetricsSet metriche;
    int MargineSinistro = 5;
    int MargineSuperiore = 5;
    double ScalaVerticale = 1.0;  // vertical scale of the window content
    int AltezzaTitolo = 34;       // height of the host-screen title bar
};

// Geometry and cursor of the host screen.
struct ScreenState {
    ScreenGeometry geometria;
    double DimensioneFontHost = 0;
    bool VideoPreparato = false;
    ScreenModel modello;  // the cursor and the fields, in cells
};

double ColonnaX(const ScreenGeometry& g, const ScreenCursor& c);
double RigaY(const ScreenGeometry& g, const ScreenCursor& c);

// Width of a field holding `lunghezzaTesto` characters placed at x, cut so that
// it ends 2 pixels before the client area's right edge.
int FieldWidth(int x, int lunghezzaTesto, int larghezzaCarattere, int larghezzaClient);

// The entry number of a menu row ("12. Clienti" gives 12); 0 when the row is
// not a menu entry.
long long MenuItemNumber(std::string_view testo);
