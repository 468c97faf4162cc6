"""Screens and records of pro7/phone. The same every run, so tests know what comes."""

MENU_TEMPLATE = [
    "1. Clienti",
    "2. Articoli",
    "3. Messaggi",
    "4. Note",
    "5. Esci",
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

# Rows 2 to 5 get the page's articles.
ARTICLES_TEMPLATE = [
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

ARTICLES_PER_PAGE = 4

ARTICLES = [
    ("PEN001", "Penna a sfera blu", "1,20"),
    ("PEN002", "Penna a sfera rossa", "1,20"),
    ("MAT010", "Matita HB", "0,45"),
    ("GOM003", "Gomma bianca", "0,60"),
    ("QUA021", "Quaderno a righe A4", "2,10"),
    ("QUA022", "Quaderno a quadretti", "2,10"),
    ("EVI005", "Evidenziatore giallo", "1,35"),
    ("COL100", "Colla stick 20 g", "1,90"),
    ("FOR050", "Forbici 17 cm", "4,50"),
    ("RIG030", "Righello 30 cm", "1,15"),
]

MEMO_LINES = [
    "Consegna al mattino",
    "Telefonare prima di passare",
]
