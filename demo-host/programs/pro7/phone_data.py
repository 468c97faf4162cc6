"""Screens and records of pro7/phone. The same every run, so tests know what comes."""

# Fourteen rows, the most a screen shows: a new choice needs a row freed first.
MENU_TEMPLATE = [
    "1. Clienti",
    "2. Articoli",
    "3. Messaggi",
    "4. Note",
    "5. Esci",
    "6. Elenco clienti",
    "7. Tabella pagamenti",
    "8. Immagini",
    "9. Listino",
    "10. Fornitori",
    "",
    "Scelta @",
    "",
    "<F10>  Fine lavoro",
]

# Fields in reading order: 1 codice, 2 listino, 3 ragione sociale, 4 città,
# 5 provincia, 6 fido (the numeric one).
FORM_TEMPLATE = [
    "+--------------------------------------+",
    "|Codice  @        Listino @            |",
    "|Ragione sociale                       |",
    "|@                                     |",
    "|Città   @                Prov @       |",
    "|Fido    @                             |",
    "+--------------------------------------+",
    "<INVIO>  Campo successivo",
    "<F10>  Salva il cliente",
    "<NUOVO>  Nuovo cliente",
    "<MODIFICA>  Ragione sociale",
    "<PGDN>    Cliente successivo",
    "<PGUP>    Cliente precedente",
]

# (record key, width, numeric) of each form field, by field number.
FORM_FIELDS = [
    ("codice", 6, False),
    ("listino", 1, False),
    ("ragione", 30, False),
    ("citta", 15, False),
    ("prov", 2, False),
    ("fido", 8, True),
]

CUSTOMERS = [
    {"codice": "000101", "listino": "1", "ragione": "ROSSI MARIO SRL",
     "citta": "MILANO", "prov": "MI", "fido": "5000"},
    {"codice": "000102", "listino": "2", "ragione": "BIANCHI FORNITURE SPA",
     "citta": "TORINO", "prov": "TO", "fido": "12000"},
    {"codice": "000103", "listino": "1", "ragione": "BAR CAFFÈ DEL CORSO",
     "citta": "NAPOLI", "prov": "NA", "fido": "0"},
]

# The price list's pages: rows 2 to 5 get the page's articles.
PRICE_LIST_TEMPLATE = [
    "Codice  Descrizione             Prezzo",
    "",
    "",
    "",
    "",
    "",
    "<PGDN>    Pagina successiva",
    "<PGUP>    Pagina precedente",
    "<INVIO>  Torna al menu",
    "<F10>  Torna al menu",
]

PRICE_LIST_PER_PAGE = 4

# Code, description, unit, price, record number. Descriptions hold no '(': the
# client finds the code of a list item between its parentheses.
ARTICLES = [
    ("A00001", "Penna a sfera blu", "PZ", "1,20", 1),
    ("A00002", "Penna a sfera rossa", "PZ", "1,20", 2),
    ("A00003", "Matita HB", "PZ", "0,45", 3),
    ("A00004", "Gomma bianca", "PZ", "0,60", 4),
    ("A00005", "Quaderno a righe A4", "PZ", "2,10", 5),
    ("A00006", "Quaderno a quadretti", "PZ", "2,10", 6),
    ("A00007", "Evidenziatore giallo", "PZ", "1,35", 7),
    ("A00008", "Colla stick 20 g", "PZ", "1,90", 8),
    ("A00009", "Forbici 17 cm", "PZ", "4,50", 9),
    ("A00010", "Righello 30 cm", "PZ", "1,15", 10),
    ("A00011", "Temperamatite", "PZ", "0,80", 11),
    ("A00012", "Cucitrice da tavolo", "PZ", "9,90", 12),
    ("A00013", "Punti metallici 6/4", "CF", "1,60", 13),
    ("A00014", "Graffette 28 mm", "CF", "0,95", 14),
    ("A00015", "Nastro adesivo 15 mm", "PZ", "1,10", 15),
    ("A00016", "Blocco note A5", "PZ", "1,75", 16),
    ("A00017", "Cartella con elastico", "PZ", "2,80", 17),
    ("A00018", "Raccoglitore ad anelli", "PZ", "3,40", 18),
    ("A00019", "Buste bianche 11x23", "CF", "4,20", 19),
    ("A00020", "Penna gel nera", "PZ", "1,50", 20),
]

# Suppliers, listed like customers (the same record keys, no fido); a blank
# listino means none.
SUPPLIERS = [
    {"codice": "F00001", "listino": "1", "ragione": "CARTIERA DELL'ADDA SPA",
     "citta": "LECCO", "prov": "LC"},
    {"codice": "F00002", "listino": "", "ragione": "FRATELLI BRAMBILLA SNC",
     "citta": "MONZA", "prov": "MB"},
    {"codice": "F00003", "listino": "1", "ragione": "GRAFICHE ESPOSITO SRL",
     "citta": "CASERTA", "prov": "CE"},
    {"codice": "F00004", "listino": "", "ragione": "TIPOGRAFIA MORETTI SAS",
     "citta": "BERGAMO", "prov": "BG"},
    {"codice": "F00005", "listino": "1", "ragione": "CANCELLERIA FERRARI SRL",
     "citta": "MODENA", "prov": "MO"},
    {"codice": "F00006", "listino": "", "ragione": "COLORIFICIO RUSSO SPA",
     "citta": "SALERNO", "prov": "SA"},
    {"codice": "F00007", "listino": "1", "ragione": "PLASTICHE GALLO SRL",
     "citta": "VICENZA", "prov": "VI"},
    {"codice": "F00008", "listino": "1", "ragione": "INCHIOSTRI COLOMBO SPA",
     "citta": "COMO", "prov": "CO"},
    {"codice": "F00009", "listino": "", "ragione": "IMBALLAGGI RICCI SNC",
     "citta": "PADOVA", "prov": "PD"},
    {"codice": "F00010", "listino": "1", "ragione": "ARTI GRAFICHE MARINO SRL",
     "citta": "BARI", "prov": "BA"},
    {"codice": "F00011", "listino": "", "ragione": "LEGATORIA GRECO SAS",
     "citta": "PALERMO", "prov": "PA"},
    {"codice": "F00012", "listino": "1", "ragione": "METALLURGICA CONTI SPA",
     "citta": "BRESCIA", "prov": "BS"},
]

# Customers and suppliers share one row layout, so one heading.
COMPANY_HEADING = "Codice|Ragione sociale|Listino|Citta'|||Rec."

# Host lists, by list type: the noun of the choice message, the title and the
# heading line (which only prepares the client's list).
LIST_KINDS = {
    "A": ("articolo", "DEMO - Elenco articoli", "Codice|Descrizione|Um|Prezzo|||Rec."),
    "C": ("cliente", "DEMO - Elenco clienti", COMPANY_HEADING),
    "F": ("fornitore", "DEMO - Elenco fornitori", COMPANY_HEADING),
    "T": ("codice", "DEMO - Tabella pagamenti", "Codice|Descrizione|"),
}

LIST_PER_PAGE = 8

# No <INVIO> row: while a list is shown the client sends nothing for Enter.
LIST_TEMPLATE = [
    "",
    "<PGDN>    Pagina successiva",
    "<PGUP>    Pagina precedente",
    "<F10>  Torna al menu",
]

# Table codes: code, description. Codes shorter than 4 come back padded.
PAYMENT_TERMS = [
    ("BB", "Bonifico bancario"),
    ("CON", "Contrassegno"),
    ("RB30", "Ricevuta bancaria 30 gg"),
    ("RB60", "Ricevuta bancaria 60 gg"),
    ("RB3060", "Ricevuta bancaria 30-60 gg"),
    ("RD", "Rimessa diretta"),
]

# Article pictures, in the host folder PICTURE_FOLDER as CODE.png: setup makes
# them (colour of the square, fixed modification time or None for the time they
# were made) and removes the pictures of every other article.
PICTURE_FOLDER = "pict/arkb/arti01/app/"
OLD_PICTURE_TIME = 1577880000  # 2020-01-01 12:00 UTC
HOST_PICTURES = {
    "A00001": ((200, 40, 40), None),
    "A00002": ((40, 150, 60), None),
    "A00004": ((40, 80, 200), OLD_PICTURE_TIME),
    "A00017": ((220, 170, 20), None),
}

# Follows the code of an article with a picture in its list row; the client
# cuts it off.
PICTURE_MARK = "+IMGART01"

# The picture form: its articles in paging order (picture present, dated 2020,
# missing). Fields: 1 code, 2 the picture's anchor (the picture goes from the
# row above it to the right edge), 3 description, 4 price, 5 picture state.
PICTURE_FORM_CODES = ["A00001", "A00004", "A00003"]
PICTURE_TEMPLATE = [
    "Codice  @",
    "Descrizione             @",
    "@",
    "Prezzo  @",
    "Foto    @",
    "",
    "<PGDN>    Successivo",
    "<PGUP>    Precedente",
    "<F10>  Menu",
]

MEMO_LINES = [
    "Consegna al mattino",
    "Telefonare prima di passare",
]
