"""pro7/phone, face 92: the showcase's requests, by their pr= argument.

    pr=log2 pw=PASSWORD                   an agent logs in (the user is the launch line's)
    pr=log cl=CODE pw=PASSWORD            a customer logs in
    pr=reg                                a new customer asks to be registered
    pr=art cat1=BRAND cat2=CATEGORY cl=CODE pw=PASSWORD
                                          the articles of a brand and category, as a host list
    pr=fnd cl=CODE pw=PASSWORD            the whole catalogue, to search, as a host list
    pr=pre cl=CODE pw=PASSWORD            the customer's favourite articles, as a host list
    pr=vid cl=CODE pw=PASSWORD            the customer's cart on the host, as a host list
    pr=ord cl=CODE pw=PASSWORD            the cart on the host, once confirmed, is ordered
    pr=ord2 age=AGENT                     the orders the client has uploaded are taken in
    pr=mailcli clie=CODE                  the order summary it has uploaded goes to the outbox
    no pr= (clie=CODE optional)           an agent's online functions, a menu
    any other pr=                         success and end

The logins, the orders and the reminder answer with the success mark and the
end command, or without the success mark. The agents' session file goes to
web/vetrina-app/, where the client fetches it. The customers and the catalogue
are the demo company's files in web/vetrina-app/ (company.py writes them); the
orders and reminders received are orders.py's, the customers' carts on the host
and the orders they confirm cart.py's. In the article lists, choosing an
article offers to put it into the cart. Every request is noted in
~/logs/vetrina.log; the dialogues log the bytes they receive like face 91 does,
in ~/logs/vetrina-received.log (and vetrina-received-USER.log).
"""

import heapq
import os
import re
import time
import zlib

import cart
import hostscreen as hs
import orders

HOME = os.path.expanduser("~")
CATALOGUE = os.path.join(HOME, "web", "vetrina-app")
ENCODING = "cp1252"
EOL = b"\r\n"
SAFE_USER = re.compile(r"[A-Za-z0-9_.-]+\Z")
DIGITS = re.compile(r"[0-9]+\Z")
EMAIL = re.compile(r"[^@\s]+@[^@\s]+\.[^@\s]+\Z")
SEARCH_MARK = "-999"
PICTURE_MARK = "+IMGART01"
ARTICLE_PICTURES = os.path.join(HOME, "pict", "arkb", "arti01", "app")
LIST_PER_PAGE = 8
ARTICLE_FIELDS = 15
FAVOURITES = 12
EMPTY_CART = "Il carrello e' vuoto"

# The session options in the order the session file lists them: FLG[1] and
# FLG[2] lay the grid pages out ("R" pictures, "L" the logo), NMI[1] is a
# digit, the others are "S" (on) or "N" (off).
OPTION_NAMES = ["FLG[1]=", "FLG[2]=", "FLG[3]=", "NMI[1]=", "FLG[4]=", "FLG[5]=", "FLG[6]=",
                "FLG[7]=", "FLG[8]=", "FLG[9]=", "FLG[10]=", "FLG[11]=", "FLG[13]=",
                "FLG[14]=", "FLG[15]=", "FLG[16]=", "FLG[17]="]

# The agents: Zudeze user (any case) -> password, agent code (blank: all
# agents), the value of each option in OPTION_NAMES order.
AGENTS = {
    "AGENTE1": ("agente1", "001", "RRS1NSSSSSSSSNNNN"),
    "AGENTE2": ("agente2", "002", "RRN1SNNSNNNNNNNNN"),
    "AGENTE3": ("agente3", "003", "RRS1NSSSNSNSSSSSS"),
    "UFFICIO": ("ufficio", "", "RRS3NSSSSSSSSSNNN"),
    # The program's built-in profile (no hosts.dat yet) logs in as ZUDEZE.
    "ZUDEZE": ("zudeze", "001", "RRS1NSSSSSSSSNNNN"),
}


def customer_password(code):
    """Every demo customer's password: "pw" followed by the customer code."""
    return "pw" + code


def encode(text):
    return text.encode(ENCODING, "replace")


def decode(data):
    return data.decode(ENCODING, "replace")


def fields_of(line):
    """The fields of a semicolon record (only those closed by ';')."""
    return decode(line.rstrip(b"\r\n")).split(";")[:-1]


def parameters(extra):
    """The request's words key=value as a dict; later words win."""
    found = {}
    for word in extra:
        key, _, value = word.partition("=")
        found[key] = value
    return found


def note(text):
    logs = hs.log_dir()
    os.makedirs(logs, exist_ok=True)
    with open(os.path.join(logs, "vetrina.log"), "ab") as log:
        log.write(encode(text) + b"\n")


def session_text(code, options, today):
    """The session file: agent code in 5 characters and the date DDMMYY, then one
    line per option."""
    lines = [code.ljust(5) + today] + [name + value for name, value in zip(OPTION_NAMES, options)]
    return b"".join(encode(line) + EOL for line in lines)


def publish(name, content):
    """Puts a file into web/vetrina-app/ whole: written aside, then renamed."""
    os.makedirs(CATALOGUE, exist_ok=True)
    target = os.path.join(CATALOGUE, name)
    temporary = os.path.join(CATALOGUE, ".%s.tmp-%d" % (name, os.getpid()))
    with open(temporary, "wb") as out:
        out.write(content)
    os.chmod(temporary, 0o644)
    os.replace(temporary, target)


def agent_login(user, params):
    agent = AGENTS.get(user.strip().upper())
    password = params.get("pw", "").strip(" ")
    if agent is None or password != agent[0]:
        note("pr=log2 %s: rifiutato" % user)
        hs.send(hs.end())
        return
    _, code, options = agent
    name = "sessione-%s.txt" % user.strip().lower()
    publish(name, session_text(code, options, time.strftime("%d%m%y")))
    note("pr=log2 %s: S %s" % (user, name))
    hs.send(hs.success() + hs.end())


def records(name):
    """The fields of each record of a semicolon file of web/vetrina-app/ (none
    when the file is missing)."""
    try:
        with open(os.path.join(CATALOGUE, name), "rb") as lines:
            for line in lines:
                yield fields_of(line)
    except FileNotFoundError:
        return


def find_customer(code):
    """The customer's clienti.txt fields, or None."""
    return next((fields for fields in records("clienti.txt")
                 if len(fields) >= 8 and fields[4].strip() == code), None)


def logged_customer(params):
    """The customer whose code and password the request carries, or None."""
    code, password = params.get("cl", "").strip(" "), params.get("pw", "").strip(" ")
    if not code or password != customer_password(code):
        return None
    return find_customer(code)


def customer_login(params):
    customer = logged_customer(params)
    if customer is None:
        note("pr=log %s: rifiutato" % params.get("cl", ""))
        hs.send(hs.end())
        return
    note("pr=log %s: S" % customer[4])
    hs.send(hs.success() + hs.end())


# --- dialogues -------------------------------------------------------------------------

# Registration form: record key, label, width, required, check. Fields in
# reading order; the template puts each at its '@'.
REGISTRATION_FIELDS = [
    ("ragione", "Ragione sociale", 30, True, None),
    ("indirizzo", "Indirizzo", 30, True, None),
    ("cap", "CAP", 5, True, "cap"),
    ("prov", "Provincia", 2, True, "prov"),
    ("citta", "Città", 25, True, None),
    ("telefono", "Telefono", 15, False, "telefono"),
    ("email", "Email", 30, True, "email"),
    ("piva", "Partita IVA", 11, False, "piva"),
]
NUMERIC_CHECKS = ("cap", "telefono", "piva")
REGISTRATION_TEMPLATE = [
    "Richiesta di registrazione",
    "Ragione sociale",
    "@",
    "Indirizzo",
    "@",
    "CAP   @        Prov. @",
    "Città  @",
    "Tel.   @",
    "Email  @",
    "P.IVA  @",
    "",
    "<INVIO>  Campo successivo",
    "<F10>  Invia la richiesta",
]


def check_value(check, value):
    """(value as kept, error message or None)."""
    if check == "cap" and not re.fullmatch(r"[0-9]{5}", value):
        return value, "CAP non valido: " + value
    if check == "prov":
        value = value.upper()
        if not re.fullmatch(r"[A-Z]{2}", value):
            return value, "Provincia non valida: " + value
    if check == "telefono" and (not re.fullmatch(r"[0-9 +/.]+", value)
                                or sum(c.isdigit() for c in value) < 6):
        return value, "Telefono non valido: " + value
    if check == "email" and not EMAIL.match(value):
        return value, "Indirizzo email non valido: " + value
    if check == "piva" and not re.fullmatch(r"[0-9]{11}", value):
        return value, "Partita IVA non valida: " + value
    return value, None


class Registration(hs.Dialogue):
    def __init__(self, terminal):
        super().__init__(terminal)
        self.values = {key: "" for key, *_ in REGISTRATION_FIELDS}

    def field_value(self, number):
        key, _, width, _, _ = REGISTRATION_FIELDS[number - 1]
        return self.values[key].ljust(width)

    def queue_form(self):
        fields = b"".join(hs.field_text(n, self.field_value(n))
                          for n in range(1, len(REGISTRATION_FIELDS) + 1))
        self.queued += (hs.clear_screen() + hs.title("Registrazione nuovo cliente")
                        + hs.confirm_caption("Invia")
                        + hs.template("REGISTRAZIONE", REGISTRATION_TEMPLATE) + fields)

    def store(self, number, value):
        """Keeps a typed value; False (and a message) when it is not valid."""
        key, _, width, _, check = REGISTRATION_FIELDS[number - 1]
        value = value.strip().replace(";", ",")
        if value and check:
            value, error = check_value(check, value)
            if error:
                self.queued += hs.field_text(number, self.field_value(number))
                self.tell(error)
                return False
        self.values[key] = value[:width]
        self.queued += hs.field_text(number, self.field_value(number))
        return True

    def run(self):
        self.queue_form()
        field, count = 1, len(REGISTRATION_FIELDS)
        while True:
            numeric = REGISTRATION_FIELDS[field - 1][4] in NUMERIC_CHECKS
            self.send(hs.numeric_keypad() if numeric else b"", hs.select_field(field),
                      hs.input_request(self.field_value(field)))
            answer = self.term.read_input()
            if answer is None:
                note("pr=reg: annullata")
                return self.finish()
            value, key = answer
            if value and not self.store(field, value):
                continue
            if key == "D":
                missing = next((n for n, (k, _, _, required, _) in
                                enumerate(REGISTRATION_FIELDS, start=1)
                                if required and not self.values[k]), None)
                if missing is not None:
                    self.tell("Campo obbligatorio: " + REGISTRATION_FIELDS[missing - 1][1])
                    field = missing
                    continue
                choice = self.ask("Confermi l'invio della richiesta di registrazione ?")
                if choice == "S":
                    self.save()
                    self.tell("Richiesta inviata: riceverà codice cliente e password per email",
                              before=hs.success())
                    return self.finish()
                field = 1 if choice == "N" else field
            elif key == "" or key == "Q":
                field = field % count + 1
            elif key == "I":
                field = (field - 2) % count + 1
            elif key.startswith("V") and DIGITS.match(key[1:]) and 1 <= int(key[1:]) <= count:
                field = int(key[1:])

    def save(self):
        logs = hs.log_dir()
        os.makedirs(logs, exist_ok=True)
        values = [time.strftime("%d%m%y"), time.strftime("%H%M")]
        values += [self.values[key] for key, *_ in REGISTRATION_FIELDS]
        with open(os.path.join(logs, "registrazioni.txt"), "ab") as out:
            out.write(encode("".join(v + ";" for v in values)) + EOL)
        note("pr=reg: S %s" % self.values["ragione"])


def number(text):
    """A decimal text as a float; a comma counts as the point, anything else as 0."""
    try:
        return float(text.strip().replace(",", ".") or 0)
    except ValueError:
        return 0.0


def money(value):
    return ("%.2f" % value).replace(".", ",")


def discount_text(discounts):
    """The discounts in force as "10+5" (no decimals when they are whole); empty for none."""
    return "+".join(("%g" % number(d)).replace(".", ",") for d in discounts if number(d) != 0)


def chain(discounts):
    remainder = 100.0
    for d in discounts:
        remainder -= number(d) * remainder / 100
    return 100 - remainder


def describe(table, code):
    """The description of a code in cat1.txt or cat2.txt (fixed columns)."""
    try:
        with open(os.path.join(CATALOGUE, table), "rb") as lines:
            for line in lines:
                text = decode(line.rstrip(b"\r\n"))
                if text[:4].strip() == code:
                    return text[4:34].strip()
    except FileNotFoundError:
        pass
    return code


def catalogue_lines(start=b""):
    """The lines of art-x-cat1.txt that start with start, in the file's order.
    They stay bytes until they are shown: the catalogue may hold a million."""
    try:
        with open(os.path.join(CATALOGUE, "art-x-cat1.txt"), "rb") as articles:
            for line in articles:
                if line.startswith(start) and line.count(b";") >= ARTICLE_FIELDS:
                    yield line
    except FileNotFoundError:
        return


def favourites(customer):
    """The customer's favourite articles: the dozen of the catalogue whose code,
    after the customer's, gives the lowest CRC-32 (so the same ones at every
    request, and another dozen for another customer), in the catalogue's order."""
    seed = encode(customer)
    picked = heapq.nsmallest(FAVOURITES, enumerate(catalogue_lines()),
                             key=lambda entry: zlib.crc32(seed + entry[1].split(b";", 3)[2]))
    return [line for _, line in sorted(picked)]


def description(article):
    """Both description parts of an art-x-cat1.txt record."""
    return (article[3] + article[4]).strip()


def customer_terms(customer):
    """The customer's price list, discount records (brand, category, the three
    discounts; an empty brand or category stands for any) and net prices by article."""
    code = customer[4].strip()
    listino = int(customer[7]) if customer[7].strip() in ("2", "3", "4", "5", "6") else 1
    discounts = [(f[1], f[2], f[3:6]) for f in records("sconti.txt")
                 if len(f) >= 6 and f[0].strip() == code]
    nets = {f[1]: (f[2], f[3]) for f in records("netti.txt")
            if len(f) >= 4 and f[0].strip() == code}
    return listino, discounts, nets


PRICE_FIELD = {1: 5, 2: 7, 3: 9, 4: 10, 5: 11, 6: 12}
DISCOUNT_FIELD = {1: 6, 2: 8}


def offer(article, terms):
    """(price, discount text, net unit price, is a net price) of one article on
    the customer's terms: his net price, else his price list with his first
    discount record for the article's brand and category, or without one the
    article's own discount of lists 1 and 2."""
    listino, discount_records, nets = terms
    code = article[2]
    if code in nets:
        net, discount = nets[code]
        net_price = number(net)
        return net_price, discount_text([discount]), net_price * (1 - chain([discount]) / 100), True
    list_price = number(article[PRICE_FIELD[listino]])
    discounts = next((found for brand, category, found in discount_records
                      if brand in ("", article[0]) and category in ("", article[1])), None)
    if discounts is None:
        discounts = [article[DISCOUNT_FIELD[listino]]] if listino in DISCOUNT_FIELD else []
    return list_price, discount_text(discounts), list_price * (1 - chain(discounts) / 100), False


def picture_code(code):
    """An article's code as a list row starts with it: marked when the host has its picture."""
    has_picture = os.path.isfile(os.path.join(ARTICLE_PICTURES, code + ".png"))
    return code + PICTURE_MARK if has_picture else code


def articles_text(count):
    return "%d articol%s" % (count, "o" if count == 1 else "i")


def list_template(back):
    return ["", "<PGDN>    Pagina successiva", "<PGUP>    Pagina precedente", back]


class HostList:
    """A host list a dialogue shows: pages of eight rows, its search field (the
    items whose code or description holds the text, any case) and the choice of
    an item, by its code and record number (its position in the list, from 1).

    Each kind of list says what an item's code and description are (identity),
    how its row reads (row) and what choosing it does (chosen)."""

    kind = "A"
    heading = "Codice|Descrizione|IVA|Prezzo|||Rec."
    noun = "articolo"
    caption, back = "Vetrina", "<F10>  Torna alla vetrina"

    def __init__(self, dialogue, title, items, empty):
        self.dialogue, self.title, self.items, self.empty = dialogue, title, items, empty

    def search(self, text):
        """The positions of the items that hold text in their code or description."""
        text = text.lower()
        return [n for n, item in enumerate(self.items)
                if any(text in part.lower() for part in self.identity(item))]

    def find(self, code, record):
        n = int(record) - 1 if DIGITS.match(record) else -1
        if 0 <= n < len(self.items) and self.identity(self.items[n])[0] == code:
            return self.items[n]
        return None

    def show(self):
        """The list until the user leaves it, then hidden; a list without items
        is only its empty text in a message."""
        if not self.items:
            return self.dialogue.tell(self.empty)
        shown, search, page = range(len(self.items)), "", 0
        emptying = hs.empty_list()
        while True:
            pages = max(1, (len(shown) + LIST_PER_PAGE - 1) // LIST_PER_PAGE)
            rows = [self.row(self.items[n], n + 1)
                    for n in shown[page * LIST_PER_PAGE:(page + 1) * LIST_PER_PAGE]]
            searched = ' "%s"' % search if search else ""
            self.dialogue.send(hs.clear_screen(),
                               hs.title("%s%s %d/%d" % (self.title, searched, page + 1, pages)),
                               hs.confirm_caption(self.caption),
                               hs.template("ELENCO", list_template(self.back)),
                               emptying, hs.host_list(self.kind, self.heading, rows),
                               hs.key_request())
            emptying = hs.empty_list()
            answer = self.dialogue.term.read_list_answer()
            if isinstance(answer, tuple) and len(answer) == 3 and answer[2] == SEARCH_MARK:
                text = answer[0].strip()
                found = self.search(text)
                if not found:
                    self.dialogue.tell("Nessun %s trovato: %s" % (self.noun, text))
                    continue
                shown, search, page = found, text, 0
                emptying = hs.empty_list(self.kind)
            elif isinstance(answer, tuple) and len(answer) == 3:
                code = answer[0].strip()
                item = self.find(code, answer[2].strip())
                if item is None:
                    self.dialogue.tell("%s non trovato: %s" % (self.noun.capitalize(), code))
                else:
                    self.chosen(item)
            elif answer in (hs.ENTER, hs.ESCAPE, "D"):
                break
            elif answer == "Q":
                page = min(page + 1, pages - 1)
            elif answer == "I":
                page = max(page - 1, 0)
        self.dialogue.queued += hs.hide_list() + hs.empty_list()


class ArticleList(HostList):
    """Catalogue lines with the customer's prices. Choosing one tells its prices
    and offers to put it into the customer's cart on the host."""

    def __init__(self, dialogue, title, lines, customer, empty):
        super().__init__(dialogue, title, lines, empty)
        self.customer = customer[4].strip()
        self.terms = customer_terms(customer)

    def identity(self, line):
        article = fields_of(line)
        return article[2], description(article)

    def row(self, line, record):
        article = fields_of(line)
        price, discount, net, is_net = offer(article, self.terms)
        if is_net:
            detail = "netto " + money(price)
        elif discount:
            detail = "%s sc.%s = %s" % (money(price), discount, money(net))
        else:
            detail = money(price)
        return "%s|%s|%s|%s|||%d" % (picture_code(article[2]), description(article), article[13],
                                     detail, record)

    def chosen(self, line):
        article = fields_of(line)
        code, text, vat = article[2], description(article), article[13]
        price, discount, net, is_net = offer(article, self.terms)
        if is_net:
            prices = "prezzo netto %s" % money(price)
        else:
            prices = "listino %d %s" % (self.terms[0], money(price))
            if discount:
                prices += ", sconto %s, netto %s" % (discount, money(net))
        self.dialogue.tell("%s %s: %s + IVA %s%%, disponibili %s" % (
            code, text, prices, vat, article[14]))
        if self.dialogue.ask("Aggiungere al carrello ?") == "S":
            quantity = cart.add(self.customer, code, text, net, vat)
            self.dialogue.tell("%s aggiunto al carrello, quantità %d" % (code, quantity))


def amount(line):
    return "%d x %s = %s" % (line.quantity, money(line.price), money(line.quantity * line.price))


class CartList(HostList):
    """The lines of a customer's cart on the host; choosing one tells its amount."""

    heading = "Codice|Descrizione|Qta|Importo|||Rec."

    def identity(self, line):
        return line.code, line.description

    def row(self, line, record):
        return "%s|%s|%d|%s|||%d" % (picture_code(line.code), line.description, line.quantity,
                                     amount(line), record)

    def chosen(self, line):
        self.dialogue.tell("%s %s: %s + IVA %s%%" % (line.code, line.description, amount(line),
                                                      line.vat))


class ReceivedOrders(HostList):
    """Orders received, each (customer code, name, time HH:MM, its articles as
    (code, quantity)); choosing one tells its articles."""

    kind, noun = "C", "ordine"
    heading = "Cliente|Ragione sociale||Ordine|||Rec."
    caption, back = "Menu", "<F10>  Torna al menu"

    def identity(self, order):
        return order[0], order[1]

    def row(self, order, record):
        code, name, at, articles = order
        return "%s|%s||ore %s, %s|||%d" % (code, name, at, articles_text(len(articles)), record)

    def chosen(self, order):
        code, name, at, articles = order
        self.dialogue.tell("Ordine di %s (%s) delle %s: %s" % (
            name, code, at, ", ".join("%s x %s" % article for article in articles)))


def turn_down(terminal, text):
    """Tells the user why the request was not done, then ends without the success mark."""
    dialogue = hs.Dialogue(terminal)
    dialogue.tell(text)
    dialogue.finish()


# --- a logged-in customer's requests ------------------------------------------------------

def article_list(dialogue, customer, params):
    """pr=art: the articles of a brand and category."""
    brand, category = params.get("cat1", "").strip(), params.get("cat2", "").strip()
    note("pr=art %s %s %s" % (customer[4].strip(), brand, category))
    title = "%s - %s" % (describe("cat1.txt", brand), describe("cat2.txt", category))
    lines = list(catalogue_lines(encode("%s;%s;" % (brand, category))))
    ArticleList(dialogue, title, lines, customer,
                "Nessun articolo per il marchio %s e la categoria %s" % (brand, category)).show()


def catalogue_search(dialogue, customer, params):
    """pr=fnd: the whole catalogue, for the list's search field."""
    note("pr=fnd " + customer[4].strip())
    ArticleList(dialogue, "Catalogo", list(catalogue_lines()), customer,
                "Nessun articolo in catalogo").show()


def favourite_articles(dialogue, customer, params):
    """pr=pre: the customer's favourite articles."""
    code = customer[4].strip()
    note("pr=pre " + code)
    ArticleList(dialogue, "Preferiti", favourites(code), customer,
                "Nessun articolo preferito").show()


def cart_list(dialogue, customer, params):
    """pr=vid: the customer's cart on the host."""
    code = customer[4].strip()
    lines = cart.lines(code)
    note("pr=vid %s: %s" % (code, articles_text(len(lines))))
    total = sum(line.quantity * line.price for line in lines)
    CartList(dialogue, "Carrello, totale " + money(total), lines, EMPTY_CART).show()


def cart_order(dialogue, customer, params):
    """pr=ord: the cart on the host, once confirmed, goes to the orders received."""
    code = customer[4].strip()
    lines = cart.lines(code)
    if not lines:
        note("pr=ord %s: carrello vuoto" % code)
        dialogue.tell(EMPTY_CART)
    elif dialogue.ask("Confermare l'ordine di %s ?" % articles_text(len(lines))) == "S":
        cart.place_order(code, lines)
        note("pr=ord %s: S %s" % (code, articles_text(len(lines))))
        dialogue.tell("Ordine ricevuto, grazie", before=hs.success())
    else:
        note("pr=ord %s: non confermato" % code)


CUSTOMER_REQUESTS = {"art": article_list, "fnd": catalogue_search, "pre": favourite_articles,
                     "vid": cart_list, "ord": cart_order}


def customer_request(terminal, request, params):
    """A request of a logged-in customer, whose code and password are checked as
    pr=log checks them; a wrong pair is turned down."""
    customer = logged_customer(params)
    if customer is None:
        note("pr=%s %s: rifiutato" % (request, params.get("cl", "").strip()))
        return turn_down(terminal, "Accesso non consentito: codice cliente o password errati")
    dialogue = hs.Dialogue(terminal)
    CUSTOMER_REQUESTS[request](dialogue, customer, params)
    return dialogue.finish()


# --- an agent's online functions -------------------------------------------------------

ONLINE_MENU = ["1. Situazione cliente", "2. Ordini ricevuti oggi", "3. Fine", "", "Scelta @", "",
               "<F10>  Fine"]
MENU_CHOICE_WIDTH = 2
SITUATION_ROWS = 12
SITUATION_TEMPLATE = [""] * SITUATION_ROWS + ["<F10>  Torna al menu"]
ROW_WIDTH = 40


def discount_scope(brand, category):
    """What a discount record applies to, in words."""
    scope = ([describe("cat1.txt", brand)] if brand else []) + (
        [describe("cat2.txt", category)] if category else [])
    return ", ".join(scope) or "tutti gli articoli"


def situation_rows(customer):
    """A customer's data as the online functions show them: name, address, agent
    and price list, payment, discounts, net prices."""
    name, name2, address, town, code, agent, payment = (f.strip() for f in customer[:7])
    listino, discounts, nets = customer_terms(customer)
    payments = {f[0]: f[1] for f in records("pagamenti.txt") if len(f) >= 2}
    rows = ["%s %s" % (code, name), name2, address, town,
            "Agente %s, listino %d" % (agent or "nessuno", listino),
            "Pagamento " + payments.get(payment, payment),
            "Sconti:" if discounts else "Sconti: nessuno"]
    rows += ["  %s: %s" % (discount_scope(brand, category), discount_text(found))
             for brand, category, found in discounts]
    rows.append("Prezzi netti: " + (articles_text(len(nets)) if nets else "nessuno"))
    return [row for row in rows if row]


class OnlineFunctions(hs.Dialogue):
    """An agent's online functions: the situation of the customer the app has
    chosen (clie=) and the orders received today. Whatever way the agent leaves,
    the end comes with the success mark."""

    def __init__(self, terminal, customer):
        super().__init__(terminal)
        self.customer = customer

    def run(self):
        while True:
            self.send(hs.menu("Funzioni on line", "Fine", ONLINE_MENU, MENU_CHOICE_WIDTH))
            answer = self.term.read_input()
            if answer is None or answer[1] == "D":
                break
            choice, key = answer[0].strip(), answer[1]
            if key:
                continue
            if choice == "3":
                break
            if choice == "1":
                self.situation()
            elif choice == "2":
                self.todays_orders()
            else:
                self.tell("Scelta non valida")
        self.send(hs.success(), hs.end())

    def situation(self):
        customer = find_customer(self.customer) if self.customer else None
        if not self.customer:
            self.tell("Scegliere prima un cliente")
        elif customer is None:
            self.tell("Cliente sconosciuto: " + self.customer)
        else:
            rows = situation_rows(customer)[:SITUATION_ROWS]
            self.send(hs.clear_screen(), hs.title("Situazione cliente " + self.customer),
                      hs.confirm_caption("Menu"), hs.template("SITUAZIONE", SITUATION_TEMPLATE),
                      hs.rows_mode(),
                      *(hs.row_text(n, row[:ROW_WIDTH]) for n, row in enumerate(rows, start=1)),
                      hs.fields_mode(), hs.key_request())
            self.term.read_key()

    def todays_orders(self):
        try:
            received = orders.received_on(encode(time.strftime("%d%m%y")))
        except orders.Refused as refusal:
            self.tell(str(refusal))
            return
        names = {f[4].strip(): f[0] for f in records("clienti.txt") if len(f) >= 8}
        items = []
        for (customer, _, at), lines in received:
            code, at = decode(customer).strip(), decode(at)
            articles = [(f[orders.ARTICLE_CODE], f[orders.QUANTITY].strip())
                        for f in map(fields_of, lines) if f[orders.ARTICLE_CODE]]
            items.append((code, names.get(code, code), at[:2] + ":" + at[2:], articles))
        ReceivedOrders(self, "Ordini ricevuti oggi", items, "Nessun ordine ricevuto oggi").show()


def received_logs(user):
    """Where a dialogue records the bytes it receives."""
    logs = hs.log_dir()
    paths = [os.path.join(logs, "vetrina-received.log")]
    if SAFE_USER.match(user):
        paths.append(os.path.join(logs, "vetrina-received-%s.log" % user))
    return paths


def break_off(text):
    """Goes away as a program that crashed would: no success mark, no end command."""
    note(text)
    os.close(1)
    os._exit(1)


def order_transmission(user, params):
    """pr=ord2: the uploaded orders taken in (success), or refused with a message
    (the switch ~/ordini-ricevuti/modo can make it refuse or break off)."""
    request = "pr=ord2 %s age=%s" % (user, params.get("age", ""))
    mode = orders.switch()
    if mode == "cade-prima":
        break_off(request + ": cade-prima")
    try:
        if mode == "rifiuta":
            raise orders.Refused("Ordini rifiutati dalla sede")
        new, known = orders.take_in(user)
    except orders.Refused as refusal:
        note("%s: rifiutato, %s" % (request, refusal))
        with hs.Terminal(received_logs(user)) as terminal:
            return turn_down(terminal, str(refusal))
    outcome = "%d nuovi, %d già ricevuti" % (new, known)
    if mode == "cade-dopo":
        break_off("%s: %s, cade-dopo" % (request, outcome))
    note("%s: S %s" % (request, outcome))
    hs.send(hs.success() + hs.end())


def reminder_mail(user, params):
    """pr=mailcli: the uploaded order summary put into the outbox (success)."""
    customer = params.get("clie", "").strip()
    request = "pr=mailcli %s clie=%s" % (user, customer)
    try:
        orders.post_reminder(user, customer)
    except orders.Refused as refusal:
        note("%s: rifiutato, %s" % (request, refusal))
        return hs.send(hs.end())
    note(request + ": S")
    hs.send(hs.success() + hs.end())


def run(user, extra):
    """Answers one showcase request."""
    params = parameters(extra)
    request = params.get("pr")
    try:
        if request == "log2":
            return agent_login(user, params)
        if request == "log":
            return customer_login(params)
        if request == "ord2":
            return order_transmission(user, params)
        if request == "mailcli":
            return reminder_mail(user, params)
        if request is not None and request != "reg" and request not in CUSTOMER_REQUESTS:
            note("pr=%s %s: S" % (request, user))
            return hs.send(hs.success() + hs.end())
        with hs.Terminal(received_logs(user)) as terminal:
            if request == "reg":
                Registration(terminal).run()
            elif request is None:
                customer = params.get("clie", "").strip()
                note("pr= %s clie=%s: funzioni on line" % (user, customer))
                OnlineFunctions(terminal, customer).run()
            else:
                customer_request(terminal, request, params)
    except (hs.SessionClosed, OSError):  # the client has gone
        pass
