"""The demo company's fixed tables: brands, categories, products, customers' names
and towns, payment terms, the showcase grid. company.py builds the catalogue from them.

Texts are what the files carry; letters beyond ASCII are all in Latin-1's range,
so that Windows-1252 bytes sort like the letters themselves.
"""

COMPANY_NAME = "Emporio Lariano S.r.l."

# Brand code, description (at most 30 characters), colour of its picture,
# categories it sells. Codes are digits: the client also looks a grid picture
# up by the code in lower case, which for digits is the same file.
BRANDS = [
    ("7", "Lario Carte", (30, 110, 170), ["210", "215", "220", "225"]),
    ("12", "Scrivo", (200, 40, 50), ["110", "115", "120", "125"]),
    ("15", "Punta Fine", (40, 60, 140), ["110", "115", "130"]),
    ("18", "Colorè", (230, 120, 20), ["120", "125", "130"]),
    ("21", "Archivia", (90, 90, 100), ["310", "315", "320", "230"]),
    ("24", "Ufficio Più", (0, 130, 120), ["410", "415", "420", "425", "430", "315"]),
    ("27", "Cartotecnica dell'Adda", (120, 80, 40), ["220", "225", "230", "215"]),
    ("30", "Tagliaferro", (70, 70, 70), ["410", "415", "420"]),
    ("33", "Numerica", (20, 20, 90), ["425", "430"]),
    ("40", "Casa Serena", (60, 150, 60), ["510", "515", "530"]),
    ("43", "Brillò", (20, 150, 210), ["510", "515"]),
    ("46", "Morbidì", (230, 140, 170), ["520", "525"]),
    ("49", "Tavola Allegra", (210, 60, 120), ["525", "520"]),
    ("52", "Ecosacco", (100, 140, 40), ["530", "515"]),
    ("55", "Torrefazione Vesuvio", (110, 60, 30), ["6010"]),
    ("1050", "Linea Scuola", (150, 50, 160), ["210", "120", "130", "415", "315"]),
]

# Category code, description (at most 30 characters), prefix of its article
# codes (unique), colour of its picture, shape of its pictures.
CATEGORIES = [
    ("110", "Penne a sfera", "PS", (40, 70, 170), "triangle"),
    ("115", "Penne gel e roller", "PG", (20, 120, 190), "triangle"),
    ("120", "Matite e gomme", "MT", (200, 150, 30), "bars"),
    ("125", "Evidenziatori", "EV", (240, 200, 0), "diamond"),
    ("130", "Pennarelli e marcatori", "PN", (220, 60, 60), "bars"),
    ("210", "Quaderni", "QD", (50, 130, 200), "rect"),
    ("215", "Blocchi e block notes", "BL", (240, 180, 40), "rect"),
    ("220", "Carta per stampanti", "CS", (150, 150, 160), "rect"),
    ("225", "Buste e spedizioni", "BU", (190, 160, 110), "diamond"),
    ("230", "Etichette", "ET", (120, 180, 60), "circle"),
    ("310", "Raccoglitori", "RC", (60, 60, 140), "rect"),
    ("315", "Cartelline e buste a U", "CT", (230, 90, 40), "rect"),
    ("320", "Scatole archivio", "SA", (160, 110, 60), "rect"),
    ("410", "Cucitrici e punti", "CU", (90, 90, 90), "ring"),
    ("415", "Forbici e taglierini", "FO", (200, 40, 40), "triangle"),
    ("420", "Nastri adesivi", "NA", (170, 130, 70), "ring"),
    ("425", "Calcolatrici", "CA", (40, 40, 50), "rect"),
    ("430", "Timbri e tamponi", "TI", (120, 40, 120), "circle"),
    ("510", "Detersivi", "DE", (30, 150, 220), "circle"),
    ("515", "Pulizia della casa", "PU", (60, 180, 120), "diamond"),
    ("520", "Carta per la casa", "CC", (150, 200, 230), "ring"),
    ("525", "Stoviglie monouso", "SM", (240, 130, 150), "circle"),
    ("530", "Sacchi e contenitori", "SC", (90, 130, 60), "triangle"),
    ("6010", "Caffè, tè e zucchero", "CF", (100, 60, 30), "circle"),
]

# Products of each category: noun, whether it comes in colours (then the
# colours are in codalt.txt, not in the description), unit, VAT, price range of
# the smallest pack; then the detail words and the packs, each with its price
# factor. Descriptions never hold ';', '|', '(' or ')'.
PRODUCTS = {
    "110": ([("Penna a sfera", True, "PZ", "22"), ("Penna a sfera a scatto", True, "PZ", "22"),
             ("Penna a sfera cancellabile", True, "PZ", "22"), ("Refill per penna a sfera", True, "PZ", "22")],
            (0.35, 2.40), ["punta fine 0,7 mm", "punta media 1,0 mm", "punta larga 1,6 mm"],
            [("", 1), ("conf. 12 pz", 11), ("conf. 50 pz", 42)]),
    "115": ([("Penna gel", True, "PZ", "22"), ("Roller", True, "PZ", "22"),
             ("Roller a inchiostro liquido", True, "PZ", "22"), ("Penna gel a scatto", True, "PZ", "22")],
            (0.90, 4.50), ["tratto 0,5 mm", "tratto 0,7 mm", "tratto 1,0 mm"],
            [("", 1), ("conf. 12 pz", 11)]),
    "120": ([("Matita in grafite", False, "PZ", "22"), ("Matita colorata", True, "PZ", "22"),
             ("Portamine", True, "PZ", "22"), ("Mine di ricambio", False, "CF", "22"),
             ("Gomma per matita", False, "PZ", "22"), ("Gomma pane", False, "PZ", "22")],
            (0.25, 3.90), ["HB", "2B", "B", "H", "0,5 mm", "0,7 mm", "morbida", "extra qualità"],
            [("", 1), ("conf. 12 pz", 11), ("scatola 24 pz", 21)]),
    "125": ([("Evidenziatore", True, "PZ", "22"), ("Evidenziatore a punta scalpello", True, "PZ", "22"),
             ("Evidenziatore a secco", True, "PZ", "22")],
            (0.70, 2.20), ["punta 1-5 mm", "inchiostro a base acqua", "tappo ventilato"],
            [("", 1), ("astuccio 4 pz", 3.6), ("conf. 10 pz", 9)]),
    "130": ([("Pennarelli punta fine", False, "CF", "22"), ("Pennarelli lavabili", False, "CF", "22"),
             ("Marcatore permanente", True, "PZ", "22"), ("Marcatore per lavagna bianca", True, "PZ", "22")],
            (0.90, 6.50), ["astuccio 12 colori", "astuccio 24 colori", "punta tonda", "punta scalpello"],
            [("", 1), ("conf. 10 pz", 9)]),
    "210": ([("Quaderno A4", True, "PZ", "22"), ("Quaderno A5", True, "PZ", "22"),
             ("Quaderno maxi", True, "PZ", "22"), ("Quaderno ad anelli", True, "PZ", "22")],
            (0.60, 3.20), ["a righe", "a quadretti 5 mm", "a quadretti 4 mm", "rigatura di 1ª",
                           "rigatura di 2ª"],
            [("80 g/m²", 1), ("100 g/m²", 1.3), ("conf. 10 pz 80 g/m²", 9)]),
    "215": ([("Blocco note", False, "PZ", "22"), ("Blocco spiralato", False, "PZ", "22"),
             ("Block notes adesivo", True, "PZ", "22"), ("Blocco appunti", False, "PZ", "22")],
            (0.50, 3.80), ["A4", "A5", "A6", "76x76 mm"],
            [("50 fogli", 1), ("80 fogli", 1.4), ("100 fogli", 1.7)]),
    "220": ([("Carta per fotocopie A4", False, "RS", "22"), ("Carta per stampanti A3", False, "RS", "22"),
             ("Carta riciclata A4", False, "RS", "22"), ("Carta fotografica A4", False, "CF", "22")],
            (3.20, 9.50), ["80 g/m²", "90 g/m²", "bianchissima", "160 g/m²"],
            [("risma 500 fogli", 1), ("scatola 5 risme", 4.8)]),
    "225": ([("Buste bianche", False, "CF", "22"), ("Buste a sacco", False, "CF", "22"),
             ("Buste imbottite", False, "CF", "22"), ("Buste con finestra", False, "CF", "22")],
            (1.20, 6.00), ["11x23 cm", "16x23 cm", "23x33 cm", "formato C4", "formato C5"],
            [("conf. 25 pz", 1), ("conf. 100 pz", 3.6), ("conf. 500 pz", 16)]),
    "230": ([("Etichette adesive", False, "CF", "22"), ("Etichette per indirizzi", False, "CF", "22"),
             ("Etichette removibili", False, "CF", "22"), ("Rotolo di etichette", False, "PZ", "22")],
            (2.50, 12.00), ["24 per foglio", "8 per foglio", "38x21 mm", "99x38 mm"],
            [("conf. 25 fogli", 1), ("conf. 100 fogli", 3.5)]),
    "310": ([("Raccoglitore ad anelli", True, "PZ", "22"), ("Registratore con leva", True, "PZ", "22"),
             ("Raccoglitore a 4 anelli", True, "PZ", "22")],
            (1.60, 4.80), ["dorso 5 cm", "dorso 8 cm", "formato protocollo", "formato A4"],
            [("", 1), ("conf. 10 pz", 9)]),
    "315": ([("Cartellina con elastico", True, "PZ", "22"), ("Cartellina a L", True, "CF", "22"),
             ("Cartella a soffietto", True, "PZ", "22"), ("Busta a U trasparente", False, "CF", "22")],
            (0.45, 6.50), ["formato A4", "formato A3", "in cartoncino", "in polipropilene"],
            [("", 1), ("conf. 10 pz", 9), ("conf. 50 pz", 40)]),
    "320": ([("Scatola archivio", True, "PZ", "22"), ("Scatola progetti", True, "PZ", "22"),
             ("Contenitore archivio", False, "PZ", "22")],
            (1.10, 5.50), ["dorso 8 cm", "dorso 10 cm", "dorso 15 cm"],
            [("cartone riciclato", 1), ("in plastica", 1.8)]),
    "410": ([("Cucitrice da tavolo", True, "PZ", "22"), ("Cucitrice a pinza", False, "PZ", "22"),
             ("Punti metallici", False, "CF", "22"), ("Levapunti", False, "PZ", "22")],
            (0.80, 18.00), ["passo 6", "24/6", "26/6", "n. 10", "fino a 30 fogli"],
            [("", 1), ("conf. 10 pz", 8.5)]),
    "415": ([("Forbici da ufficio", False, "PZ", "22"), ("Forbici per bambini", True, "PZ", "22"),
             ("Taglierino", True, "PZ", "22"), ("Lame di ricambio", False, "CF", "22")],
            (0.90, 7.50), ["13 cm", "17 cm", "21 cm", "lama 18 mm", "lama 9 mm"],
            [("", 1), ("conf. 10 pz", 9)]),
    "420": ([("Nastro adesivo trasparente", False, "PZ", "22"), ("Nastro da pacchi", True, "PZ", "22"),
             ("Nastro biadesivo", False, "PZ", "22"), ("Nastro di carta", False, "PZ", "22")],
            (0.60, 4.50), ["15 mm x 33 m", "19 mm x 33 m", "50 mm x 66 m"],
            [("", 1), ("conf. 6 rotoli", 5.5)]),
    "425": ([("Calcolatrice da tavolo", False, "PZ", "22"), ("Calcolatrice tascabile", True, "PZ", "22"),
             ("Calcolatrice scrivente", False, "PZ", "22"), ("Calcolatrice scientifica", False, "PZ", "22")],
            (4.50, 58.00), ["8 cifre", "10 cifre", "12 cifre"],
            [("solare", 1), ("a batteria", 0.9)]),
    "430": ([("Timbro autoinchiostrante", False, "PZ", "22"), ("Tampone per timbri", True, "PZ", "22"),
             ("Inchiostro per timbri", True, "PZ", "22"), ("Datario", False, "PZ", "22")],
            (2.20, 24.00), ["38x14 mm", "47x18 mm", "flacone 28 ml", "6 righe"],
            [("", 1)]),
    "510": ([("Detersivo per piatti", False, "PZ", "22"), ("Detersivo lavatrice", False, "PZ", "22"),
             ("Ammorbidente", False, "PZ", "22"), ("Detersivo per lavastoviglie", False, "CF", "22")],
            (1.10, 9.80), ["al limone", "delicato", "profumo di lavanda", "più igiene", "ecologico"],
            [("750 ml", 1), ("1 litro", 1.3), ("2 litri", 2.4), ("conf. 30 pastiglie", 3.5)]),
    "515": ([("Sgrassatore universale", False, "PZ", "22"), ("Detergente pavimenti", False, "PZ", "22"),
             ("Anticalcare", False, "PZ", "22"), ("Spugna abrasiva", True, "CF", "22"),
             ("Panno in microfibra", True, "PZ", "22"), ("Guanti in lattice", True, "PZ", "22")],
            (0.80, 5.90), ["con spruzzatore", "al profumo di pino", "igienizzante", "taglia M",
                           "taglia L", "già pronto all'uso"],
            [("", 1), ("conf. 3 pz", 2.7), ("conf. 12 pz", 10)]),
    "520": ([("Carta igienica", False, "CF", "22"), ("Rotoli asciugatutto", False, "CF", "22"),
             ("Tovaglioli di carta", True, "CF", "22"), ("Fazzoletti di carta", False, "CF", "22")],
            (0.90, 7.50), ["2 veli", "3 veli", "33x33 cm", "40x40 cm"],
            [("conf. 4 pz", 1), ("conf. 10 pz", 2.3), ("conf. 50 pz", 9)]),
    "525": ([("Piatti piani", True, "CF", "22"), ("Piatti fondi", True, "CF", "22"),
             ("Bicchieri", True, "CF", "22"), ("Posate assortite", False, "CF", "22"),
             ("Tovaglia in carta", True, "PZ", "22")],
            (0.70, 6.50), ["in carta", "in plastica riciclabile", "compostabili", "in bioplastica"],
            [("conf. 25 pz", 1), ("conf. 50 pz", 1.9), ("conf. 100 pz", 3.6)]),
    "530": ([("Sacchi per rifiuti", True, "CF", "22"), ("Sacchetti gelo", False, "CF", "22"),
             ("Contenitori per alimenti", False, "CF", "22"), ("Pellicola trasparente", False, "PZ", "22"),
             ("Alluminio per alimenti", False, "PZ", "22")],
            (0.90, 6.90), ["50x60 cm", "70x110 cm", "1 litro", "30 m", "con laccio"],
            [("", 1), ("conf. 3 pz", 2.7)]),
    "6010": ([("Caffè macinato", False, "PZ", "22"), ("Caffè in grani", False, "PZ", "22"),
              ("Caffè in capsule", False, "CF", "22"), ("Tè nero", False, "CF", "10"),
              ("Tè verde", False, "CF", "10"), ("Tisana", False, "CF", "10"),
              ("Zucchero semolato", False, "PZ", "10")],
             (1.20, 9.50), ["miscela classica", "miscela arabica", "decaffeinato", "al limone",
                            "biologico"],
             [("250 g", 1), ("500 g", 1.9), ("1 kg", 3.6), ("conf. 20 filtri", 1.1)]),
}

# Names of the series the brands sell their products under.
SERIES = ["Aria", "Onda", "Vela", "Stella", "Prima", "Linea", "Flex", "Eco", "Plus", "Maxi",
          "Mini", "Soft", "Classica", "Futura", "Brio", "Sprint", "Quadra", "Luce", "Perla",
          "Zefiro", "Tempo", "Arco", "Nota", "Ritmo", "Delta", "Sigma", "Gioia", "Solare"]

# Colour codes of codalt.txt.
COLOURS = ["BLU", "NERO", "ROSSO", "VERDE", "GIALLO", "ARANCIO", "ROSA", "AZZURRO", "VIOLA",
           "GRIGIO", "BIANCO", "MARRONE"]

# Code and description of each payment term (pagamenti.txt).
PAYMENT_TERMS = [
    ("BB", "Bonifico bancario"),
    ("BB30", "Bonifico bancario 30 gg d.f."),
    ("CON", "Contrassegno"),
    ("RB30", "Ricevuta bancaria 30 gg"),
    ("RB60", "Ricevuta bancaria 60 gg"),
    ("RB3060", "Ricevuta bancaria 30-60 gg"),
    ("RB306090", "Ricevuta bancaria 30-60-90 gg f.m."),
    ("RD", "Rimessa diretta"),
    ("CC", "Carta di credito"),
]

# The showcase grid: cell, picture kind (1 brand, 2 category), code, shown.
GRID = [
    ("A1", "1", "12", "S"), ("A2", "1", "7", "S"), ("A3", "1", "15", "S"),
    ("B1", "2", "110", "S"), ("B2", "1", "24", "S"), ("B3", "2", "520", "S"),
    ("C1", "1", "1050", "S"), ("C2", "1", "55", "S"), ("C3", "2", "310", "S"),
    ("D1", "1", "18", "S"), ("D2", "1", "21", "S"), ("D3", "2", "125", "S"),
    ("E1", "1", "43", "S"), ("E2", "1", "46", "N"), ("E3", "2", "6010", "S"),
    ("F1", "1", "27", "S"), ("F2", "2", "415", "S"), ("F3", "1", "52", "N"),
]

# Brand and category pictures the host keeps with an old date (see OLD_PICTURE_TIME).
OLD_BRAND_PICTURES = {"15", "43"}
OLD_CATEGORY_PICTURES = {"125"}

# Customers' names: kinds of shop, family names, shop names.
SHOP_KINDS = ["Cartoleria", "Cartolibreria", "Tabaccheria", "Ferramenta", "Emporio", "Bazar",
              "Drogheria", "Market", "Minimarket", "Studio", "Bar", "Ristorante", "Albergo",
              "Farmacia", "Edicola", "Copisteria", "Scuola Materna", "Casalinghi"]
FAMILY_NAMES = ["Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo", "Ricci",
                "Marino", "Greco", "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa",
                "Giordano", "Rizzo", "Lombardi", "Moretti", "Barbieri", "Fontana", "Santoro",
                "Mariani", "Rinaldi", "Caruso", "Ferrara", "Galli", "Martini", "Leone", "Longo",
                "Gentile", "Martinelli", "Vitale", "Serra", "Coppola", "De Santis", "D'Angelo",
                "Marchetti", "Parisi", "Villa", "Conte", "Fabbri", "Marini", "Grasso", "Sala",
                "Gatti", "Pellegrini", "Cattaneo", "Brambilla", "Mauri", "Sormani", "Frigerio",
                "Nava", "Redaelli", "Crippa", "Pozzi", "Mapelli"]
SHOP_NAMES = ["Caffè Centrale", "Città Alta", "del Corso", "La Matita", "Il Quaderno",
              "Arcobaleno", "Girasole", "Primavera", "San Marco", "Al Duomo", "Più Casa",
              "Belvedere", "La Perla", "Il Faro", "La Bottega", "Sole e Luna", "Bella Vista",
              "Niccolò", "Santa Lucia", "Lungolago", "Le Tre Fontane", "Caffè dello Sport"]
SECOND_NAMES = ["", "", "", "snc", "sas", "srl", "di {first} {family}", "& C. snc",
                "di {family} {first}"]
FIRST_NAMES = ["Mario", "Giuseppe", "Luca", "Anna", "Giulia", "Paolo", "Francesca", "Marco",
               "Laura", "Andrea", "Chiara", "Stefano", "Elena", "Nicolò", "Lucia", "Davide"]
STREETS = ["Via Roma", "Via Garibaldi", "Corso Matteotti", "Via Manzoni", "Piazza Duomo",
           "Viale Europa", "Via Mazzini", "Via Dante", "Via Cavour", "Via XX Settembre",
           "Via Volta", "Piazza Libertà", "Via della Repubblica", "Via San Francesco",
           "Via Trieste", "Lungolago Trento", "Via Leopardi", "Via Verdi", "Corso Italia"]
# Postcode, town, province. The two without a postcode are abroad.
TOWNS = [("20121", "Milano", "MI"), ("22100", "Como", "CO"), ("23900", "Lecco", "LC"),
         ("24121", "Bergamo", "BG"), ("25121", "Brescia", "BS"), ("20900", "Monza", "MB"),
         ("21100", "Varese", "VA"), ("27100", "Pavia", "PV"), ("26100", "Cremona", "CR"),
         ("46100", "Mantova", "MN"), ("23100", "Sondrio", "SO"), ("26900", "Lodi", "LO"),
         ("28100", "Novara", "NO"), ("10121", "Torino", "TO"), ("16121", "Genova", "GE"),
         ("37121", "Verona", "VR"), ("35121", "Padova", "PD"), ("40121", "Bologna", "BO"),
         ("22063", "Cantù", "CO"), ("20831", "Seregno", "MB"), ("21013", "Gallarate", "VA"),
         ("24047", "Treviglio", "BG"), ("23807", "Merate", "LC"), ("22036", "Erba", "CO"),
         ("20013", "Magenta", "MI"), ("21052", "Busto Arsizio", "VA"), ("24068", "Seriate", "BG"),
         ("23022", "Chiavenna", "SO"), ("38122", "Trento", "TN"), ("00118", "Roma", "RM")]
TOWNS_ABROAD = ["CH-6900 Lugano", "CH-6830 Chiasso"]

WEEKDAYS = ["LUN", "MAR", "MER", "GIO", "VEN", "SAB", "DOM"]
AGENT_CODES = ["001", "002", "003"]

# Colour of an article's picture, by its first colour code.
COLOUR_RGB = {
    "BLU": (30, 70, 200), "NERO": (35, 35, 35), "ROSSO": (210, 40, 40), "VERDE": (40, 160, 70),
    "GIALLO": (235, 200, 20), "ARANCIO": (240, 140, 30), "ROSA": (235, 110, 165),
    "AZZURRO": (60, 165, 230), "VIOLA": (130, 60, 170), "GRIGIO": (125, 125, 125),
    "BIANCO": (200, 200, 205), "MARRONE": (120, 75, 40),
}
